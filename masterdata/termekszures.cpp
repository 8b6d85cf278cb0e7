/*
 * Turns the product filter's state into two parallel outputs: SQL fragments over TERMEK under the
 * alias t, and Hungarian lines that tell the user what is filtered. TermekSzuresFeltetelek does
 * this by appending to the caller's two lists in a fixed order and reporting whether anything
 * filters. The fragments written here open with AND, so the caller's query needs a predicate in
 * front of them. Text, range and check-list criteria go through shared helpers, while the special
 * lists and the three-way choices are built in place.
 */
#include "masterdata/termekszures.h"

#include "masterdata/partnerszures.h"

namespace {

// The index counts from 0 but the fallback label from 1: with no name for i = 0 the result is "1.
// egységár". A short list and an empty entry are treated alike.
QString ArNev(const TTermekSzuresKornyezet& k, int i)
{
    if (i < k.ArNevek.size() && !k.ArNevek.at(i).isEmpty())
        return k.ArNevek.at(i);
    return QString::number(i + 1) + QStringLiteral(". egységár");
}

} // namespace

// The position in the list is the value kept in Statusz, and entries 0 and 1 also serve as
// description lines, so reordering or rewording them affects the filter as well as the combo.
QStringList TermekStatuszValasztasok()
{
    return {QStringLiteral("csak aktív (nem rejtett) termékek megjelenítése"),
            QStringLiteral("csak inaktív (rejtett) termékek megjelenítése"),
            QStringLiteral("minden termék megjelenítése")};
}

QStringList TermekFenykepValasztasok()
{
    return {QStringLiteral("csak fényképes termékek megjelenítése"),
            QStringLiteral("csak fénykép nélküli termékek megjelenítése"),
            QStringLiteral("minden termék megjelenítése")};
}

QStringList TermekNincsKedvezmenyValasztasok()
{
    return {QStringLiteral("kikapcsolva"), QStringLiteral("engedélyezve"),
            QStringLiteral("minden termék megjelenítése")};
}

void TermekSzuresTorlese(TTermekSzuroAdatok& a)
{
    const bool kitoltve = a.Kitoltve;
    // The defaults come from the member initialisers of TTermekSzuroAdatok, so a newly added field
    // is reset without a change here.
    a = TTermekSzuroAdatok{};
    a.Kitoltve = kitoltve;
}

QString TermekIdListaAzonositok(const QString& termekIdLista)
{
    // Only the part before the first bar holds ids: "1|2,3" yields "1".
    const QString lista = termekIdLista.section(QLatin1Char('|'), 0, 0);
    QStringList ki;
    for (const QString& darab : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        // The conversion fails on fractions, stray text and values beyond int, so such pieces drop
        // out, while " 05 " becomes 5.
        const int id = darab.trimmed().toInt(&ok);
        // Rewritten from the integer, so nothing of the text itself reaches SQL.
        if (ok)
            ki << QString::number(id);
    }
    return ki.join(QLatin1Char(','));
}

bool TermekSzuresFeltetelek(const TTermekSzuroAdatok& a, const TSzuresCsopArray& csoportok,
                            const TSzuresCsopArray& afakulcsok, const TTermekElore& elore,
                            const TTermekSzuresKornyezet& k, QStringList& feltetelek, QStringList& leiras)
{
    bool szur = false;
    if (!elore.TermekIdLista.isEmpty()) {
        const QString idk = TermekIdListaAzonositok(elore.TermekIdLista);
        // A list with no usable id shows nothing rather than everything.
        feltetelek << (idk.isEmpty() ? QStringLiteral(" AND 1=0 ")
                                     : QStringLiteral(" AND t.id in (") + idk + QStringLiteral(") "));
        leiras << elore.TermekIdLista.section(QLatin1Char('|'), 1) + QStringLiteral(" törzsben szereplő termékei,");
        szur = true;
    }
    // Names and codes that differ only in case count as the same, as users see them.
    if (elore.DuplaMegnevezes) {
        // The subquery counts over the whole table, hidden products included, so a product is
        // listed even when its only namesake is hidden or excluded by another criterion.
        feltetelek << QStringLiteral(" AND lower(t.megnevezes) in (select lower(megnevezes) from termek "
                                     "group by lower(megnevezes) having count(*)>1) ");
        leiras << QStringLiteral("többször szereplő megnevezések,");
        szur = true;
    }
    if (elore.DuplaTermekkod) {
        // Empty codes are left out, or products stored with an empty code would count as
        // duplicates of one another.
        feltetelek << QStringLiteral(" AND length(t.termekkod)>0 and lower(t.termekkod) in (select lower(termekkod) "
                                     "from termek where length(termekkod)>0 group by lower(termekkod) "
                                     "having count(*)>1) ");
        leiras << QStringLiteral("többször szereplő termékkódok,");
        szur = true;
    }

    // The results are joined with |= because it evaluates its right side every time; a
    // short-circuiting || would stop adding conditions after the first active filter.
    szur |= SzuresTolIgFeltetel(feltetelek, leiras, a.Kodtol, QStringLiteral("sorszám"), QStringLiteral("t.id"),
                                a.Kodig);
    szur |= SzuresSzovegFeltetel(feltetelek, leiras, a.Megnevezes, QStringLiteral("a megnevezés"),
                                 QStringLiteral("t.megnevezes"), a.MegnevezesSzurmod);
    szur |= SzuresSzovegFeltetel(feltetelek, leiras, a.Termekkod, QStringLiteral("a termékkód"),
                                 QStringLiteral("t.termekkod"), a.TermekkodSzurmod);
    szur |= SzuresSzovegFeltetel(feltetelek, leiras, a.Mee, QStringLiteral("a mennyiségi egység"),
                                 QStringLiteral("t.mee"), a.MeeSzurmod);
    szur |= SzuresSzovegFeltetel(feltetelek, leiras, a.Vtsz, QStringLiteral("a Vtsz/Szj/Teszor"),
                                 QStringLiteral("t.vtsz"), a.VtszSzurmod);
    szur |= SzuresSzovegFeltetel2(feltetelek, leiras, a.Megjegyzesszla, QStringLiteral("a számla megjegyzés"),
                                  QStringLiteral("t.megjegyzesszla"), a.MegjegyzesszlaSzurmod);
    szur |= SzuresSzovegFeltetel2(feltetelek, leiras, a.Megjegyzes, QStringLiteral("a megjegyzés"),
                                  QStringLiteral("t.megjegyzes"), a.MegjegyzesSzurmod);

    // The first price column carries no number, the others end in 2 and 3: with Brutto set, i = 2
    // compares t.bruttoar3 and is described by the third price name. The two pointer arrays must
    // keep this order.
    const QString arOszlop = k.Brutto ? QStringLiteral("t.bruttoar") : QStringLiteral("t.nettoar");
    const QString arFelirat = k.Brutto ? QStringLiteral("a bruttó egységár (") : QStringLiteral("a nettó egységár (");
    const QString* const tol[] = {&a.Eartol, &a.Eartol2, &a.Eartol3};
    const QString* const ig[] = {&a.Earig, &a.Earig2, &a.Earig3};
    for (int i = 0; i < 3; ++i)
        szur |= SzuresTolIgFeltetel(feltetelek, leiras, SzuroSzamSzoveg(*tol[i]),
                                    arFelirat + ArNev(k, i) + QLatin1Char(')'),
                                    i == 0 ? arOszlop : arOszlop + QString::number(i + 1), SzuroSzamSzoveg(*ig[i]));

    // The flag is tested as 'T' or null. The choice 2 matches neither branch and adds nothing.
    if (a.NincsKedvezmeny == 0) {
        feltetelek << QStringLiteral(" AND t.nincskedvezmeny='T' ");
        leiras << QStringLiteral("kedvezmény kikapcsolva,");
        szur = true;
    } else if (a.NincsKedvezmeny == 1) {
        feltetelek << QStringLiteral(" AND t.nincskedvezmeny is null ");
        leiras << QStringLiteral("kedvezmény engedélyezve,");
        szur = true;
    }
    // Having a row in FENYKEPEK counts as having a photo; the picture column is not looked at.
    if (a.Fenykep == 0) {
        feltetelek << QStringLiteral(" AND t.id in (select termekid from fenykepek) ");
        leiras << QStringLiteral("fényképes termékek,");
        szur = true;
    } else if (a.Fenykep == 1) {
        feltetelek << QStringLiteral(" AND t.id not in (select termekid from fenykepek) ");
        leiras << QStringLiteral("fénykép nélküli termékek,");
        szur = true;
    }
    szur |= CsoportSzuresFeltetel(feltetelek, leiras, csoportok, QStringLiteral("a csoport besorolás"),
                                  QStringLiteral("t.csoport1"));
    szur |= CsoportSzuresFeltetel(feltetelek, leiras, afakulcsok, QStringLiteral("a termékhez rendelt ÁFA kulcs"),
                                  QStringLiteral("t.afakod"));
    if (a.Statusz == 0) {
        feltetelek << QStringLiteral(" AND t.torolt is null ");
        leiras << TermekStatuszValasztasok().at(0) + QLatin1Char(',');
        szur = true;
    } else if (a.Statusz == 1) {
        feltetelek << QStringLiteral(" AND t.torolt='T' ");
        leiras << TermekStatuszValasztasok().at(1) + QLatin1Char(',');
        szur = true;
    }
    return szur;
}
