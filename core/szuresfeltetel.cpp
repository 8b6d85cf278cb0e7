/*
 * Turns the user's filter choices into two lists that grow side by side: SQL fragments to hang
 * behind an existing where condition, and description lines for people to read. The builders check
 * or escape the input first and append last, so a refused criterion leaves both lists as they
 * were. The later functions fill the check-list arrays and move ticks in and out of them;
 * CsoportSzuresFeltetel then turns the ticked entries into an OR group. Closing the description
 * comes after the last builder, since it replaces the final comma.
 */
#include "core/szuresfeltetel.h"

#include <functional>
#include <optional>

#include <QSqlError>
#include <QSqlQuery>

#include "core/beallitasok.h"
#include "core/datumrutinok.h"
#include "core/lekerdezes.h"
#include "core/decimal.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"

namespace {

// Because each criterion opens with this, the fragments can follow any where clause that already
// holds a condition, whichever criteria were given.
const QString kAnd = QStringLiteral(" AND ");

QString IdezoJelben(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The number as SQL reads it; nothing for text that is not a number.
std::optional<QString> SQLSzam(const QString& szoveg)
{
    const std::optional<Decimal> d = Decimal::Parse(szoveg.trimmed());
    if (!d)
        return std::nullopt;
    // Written from the parsed value and not from the typed text: "1,5" comes out as "1.5", and
    // nothing else the user typed can travel along.
    return d->ToString();
}

// The format ends in a dot of its own, which SzuresLeirasLezarasa has to allow for.
QString DatumLeiras(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd."));
}

// Shared by the column match and the ID-list match, so both describe "starts with" in the same
// words.
QString KezdodikLeiras(const QString& ertek, const QString& felirat)
{
    return felirat + QLatin1Char(' ') + IdezoJelben(ertek) + QStringLiteral(" részlettel kezdődik,");
}

QString TartalmazzaLeiras(const QString& ertek, const QString& felirat)
{
    return felirat + QLatin1Char(' ') + IdezoJelben(ertek) + QStringLiteral(" részletet tartalmazza,");
}

void KezdodikFeltetel(QStringList& feltetelek, QStringList& leiras, const QString& ertek, const QString& felirat,
                      const QString& oszlop)
{
    // The true flag also escapes the pattern characters in the value: "50%" becomes 50\%, so only
    // the % added here works as a wildcard.
    feltetelek << kAnd + oszlop + QStringLiteral(" ilike '") + CorrectApostrof(ertek, true) + QStringLiteral("%'");
    leiras << KezdodikLeiras(ertek, felirat);
}

void TartalmazzaFeltetel(QStringList& feltetelek, QStringList& leiras, const QString& ertek, const QString& felirat,
                         const QString& oszlop)
{
    feltetelek << kAnd + oszlop + QStringLiteral(" ilike '%") + CorrectApostrof(ertek, true) + QStringLiteral("%'");
    leiras << TartalmazzaLeiras(ertek, felirat);
}

// The common read loop of the list fillers; sorbol builds one entry from the current row. The old
// content goes first, so a failed read cannot leave stale entries behind.
bool Olvasas(QSqlDatabase db, const QString& sql, TSzuresCsopArray& tomb,
             const std::function<TSzuresCsopRecord(const QSqlQuery&)>& sorbol)
{
    tomb.clear();
    QSqlQuery q = PontosLekerdezes(db);
    // Has to be set before the query runs; the rows are walked just once, so nothing needs to be
    // cached for going back.
    q.setForwardOnly(true);
    if (!LekerdezesProbalas(q, sql)) {
        HibaUzenet(AdatbazisHiba(q.lastError()).Szoveg());
        return false;
    }
    while (q.next())
        tomb.append(sorbol(q));
    // next() returns false at the end of the rows and on an error alike, so the error is asked for
    // here. A half-read list is dropped rather than shown as complete.
    if (q.lastError().isValid()) {
        tomb.clear();
        HibaUzenet(AdatbazisHiba(q.lastError()).Szoveg());
        return false;
    }
    return true;
}

} // namespace

// Both bounds are converted before either is appended. With "5" and "abc" the valid lower bound is
// therefore not added either.
bool SzuresTolIgFeltetel(QStringList& feltetelek, QStringList& leiras, const QString& tol, const QString& felirat,
                         const QString& oszlop, const QString& ig)
{
    const QString t = tol.trimmed();
    const QString i = ig.trimmed();
    if (t.isEmpty() && i.isEmpty())
        return false;
    std::optional<QString> tSql, iSql;
    // The conversion is stored inside the condition. A blank bound skips it and leaves tSql empty,
    // which the lines below read as "not given".
    if (!t.isEmpty() && !(tSql = SQLSzam(t)))
        return false;
    if (!i.isEmpty() && !(iSql = SQLSzam(i)))
        return false;
    if (tSql)
        feltetelek << kAnd + oszlop + QStringLiteral(">=") + *tSql;
    if (iSql)
        feltetelek << kAnd + oszlop + QStringLiteral("<=") + *iSql;
    QString sor = felirat + QLatin1Char(' ');
    // The description shows the trimmed text as the user typed it, so it may read "1,5 - 2.25"
    // where SQL gets 1.5.
    if (tSql && iSql)
        sor += t + QStringLiteral(" - ") + i;
    else if (tSql)
        sor += QStringLiteral("nagyobb egyenlő, mint ") + t;
    else
        sor += QStringLiteral("kisebb egyenlő, mint ") + i;
    leiras << sor + QLatin1Char(',');
    return true;
}

// Both ends are inclusive. The column comes before the caption here, the reverse of
// SzuresTolIgFeltetel; as both are strings, the compiler will not notice a swap.
bool SzuresDatumFeltetel(QStringList& feltetelek, QStringList& leiras, const QString& oszlop, const QString& felirat,
                         const QDate& tol, const QDate& ig)
{
    const bool vanTol = tol.isValid();
    const bool vanIg = ig.isValid();
    if (!vanTol && !vanIg)
        return false;
    if (vanTol)
        feltetelek << kAnd + oszlop + QStringLiteral(">=") + SQLDatum(tol);
    if (vanIg)
        feltetelek << kAnd + oszlop + QStringLiteral("<=") + SQLDatum(ig);
    QString sor = felirat + QLatin1Char(' ');
    if (vanTol && vanIg)
        sor += DatumLeiras(tol) + QStringLiteral(" - ") + DatumLeiras(ig);
    else if (vanTol)
        sor += DatumLeiras(tol) + QStringLiteral(" dátumtól");
    else
        sor += DatumLeiras(ig) + QStringLiteral(" dátumig");
    leiras << sor + QLatin1Char(',');
    return true;
}

bool SzuresSzovegFeltetel(QStringList& feltetelek, QStringList& leiras, const QString& ertek, const QString& felirat,
                          const QString& oszlop, int mod)
{
    // The value is not trimmed, so one made of blanks still counts as given and is searched for as
    // it stands.
    if (ertek.isEmpty())
        return false;
    switch (mod) {
    case 0: KezdodikFeltetel(feltetelek, leiras, ertek, felirat, oszlop); break;
    case 1:
        // Lower-casing both sides on the server makes the match ignore case. An equality has no
        // wildcards, so only the string literal needs care and the pattern flag is false.
        feltetelek << kAnd + QStringLiteral("lower(") + oszlop + QStringLiteral(") = lower('")
                          + CorrectApostrof(ertek, false) + QStringLiteral("')");
        leiras << felirat + QStringLiteral(": ") + IdezoJelben(ertek) + QStringLiteral(" ,");
        break;
    case 2: TartalmazzaFeltetel(feltetelek, leiras, ertek, felirat, oszlop); break;
    default: break;
    }
    return true;
}

// The mode numbers are not those of SzuresSzovegFeltetel: "contains" is 1 here and 2 there, so a
// mode must not be handed from one to the other unchanged.
bool SzuresSzovegFeltetel2(QStringList& feltetelek, QStringList& leiras, const QString& ertek, const QString& felirat,
                           const QString& oszlop, int mod)
{
    if (ertek.isEmpty())
        return false;
    if (mod == 0)
        KezdodikFeltetel(feltetelek, leiras, ertek, felirat, oszlop);
    else if (mod == 1)
        TartalmazzaFeltetel(feltetelek, leiras, ertek, felirat, oszlop);
    return true;
}

// The match runs in memory over each row with a value, so its cost grows with the table. The
// resulting condition is a fixed list of IDs, taken at the moment of the call.
bool SzuresAzonositoListaFeltetel(QSqlDatabase db, QStringList& feltetelek, QStringList& leiras, const QString& ertek,
                                  const QString& felirat, const QString& aliasOszlop, const QString& tabla, int mod)
{
    if (ertek.isEmpty() || (mod != 0 && mod != 1))
        return false;
    // "u.megjegyzes" splits into "u" and "megjegyzes". Without a dot pont is -1, so mid(0) keeps
    // the whole name, the alias is empty and the condition uses a bare id.
    const qsizetype pont = aliasOszlop.lastIndexOf(u'.');
    const QString alias = pont < 0 ? QString() : aliasOszlop.left(pont);
    const QString oszlop = aliasOszlop.mid(pont + 1);
    const QString keresett = ertek.toUpper();
    // With no match the condition becomes "in (0)", valid SQL, where an empty list would be a
    // syntax error.
    QStringList azonositok{QStringLiteral("0")};
    try {
        // These names go into the SQL text itself and cannot be bound as values, so they are
        // checked before the query is put together.
        if (!alias.isEmpty())
            SqlNevEllenorzes(alias);
        SqlNevEllenorzes(oszlop);
        SqlNevEllenorzes(tabla);
        QSqlQuery q = PontosLekerdezes(db);
        q.setForwardOnly(true);
        LekerdezesFuttatas(q,
                           QStringLiteral("select ID,%1 from %2 where %1 is not null order by ID").arg(oszlop, tabla));
        while (q.next()) {
            // The stored text is trimmed but the searched value is not, so a value with a leading
            // blank cannot match in mode 0.
            const QString sima = RtfSimaSzoveg(q.value(1).toString()).trimmed().toUpper();
            if (mod == 0 ? sima.startsWith(keresett) : sima.contains(keresett))
                azonositok << QString::number(q.value(0).toLongLong());
        }
        // A read that breaks off midway goes to the catch below, and the IDs gathered so far are
        // thrown away.
        if (q.lastError().isValid())
            throw AdatbazisHiba(q.lastError());
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return false;
    }
    const QString id = alias.isEmpty() ? QStringLiteral("id") : alias + QStringLiteral(".id");
    feltetelek << kAnd + id + QStringLiteral(" in (") + azonositok.join(QLatin1Char(',')) + QLatin1Char(')');
    leiras << (mod == 0 ? KezdodikLeiras(ertek, felirat) : TartalmazzaLeiras(ertek, felirat));
    return true;
}

// The group spans several list items that make sense only together and in order: " AND (", one
// item per ticked entry, ")". Joining must put whitespace between them, or OR would run into the
// next column name.
bool CsoportSzuresFeltetel(QStringList& feltetelek, QStringList& leiras, const TSzuresCsopArray& tomb,
                           const QString& felirat, const QString& oszlop)
{
    QStringList sorok;
    QStringList feliratok;
    for (const TSzuresCsopRecord& r : tomb) {
        if (!r.Kijelolt)
            continue;
        // In SQL a comparison with = NULL is never true, so this marker value needs its own form.
        if (r.Ertek == QLatin1String("NULL"))
            sorok << oszlop + QStringLiteral(" is NULL OR");
        else
            sorok << oszlop + QStringLiteral(" = '") + CorrectApostrof(r.Ertek, false) + QStringLiteral("' OR");
        feliratok << IdezoJelben(r.Felirat);
    }
    // Leaving before the bracket is written keeps an empty "()" out of the query.
    if (sorok.isEmpty())
        return false;
    // Each item was written with a closing OR; the last one loses it: "u.csop = '0' OR" becomes
    // "u.csop = '0'".
    sorok.last().chop(2);
    sorok.last() = sorok.last().trimmed();
    feltetelek << kAnd + QLatin1Char('(');
    feltetelek << sorok;
    feltetelek << QStringLiteral(")");
    leiras << felirat + QLatin1Char(' ') + feliratok.join(QStringLiteral(", ")) + QLatin1Char(',');
    return true;
}

void SzuresLeirasLezarasa(QStringList& leiras)
{
    if (leiras.isEmpty())
        return;
    QString& sor = leiras.last();
    // Removes the last character unseen, so the line must still end in the builder's comma.
    sor.chop(1);
    // A line that ends in a date already has its dot: "kelt 2024.03.05.," loses the comma and gets
    // no second dot.
    if (!sor.endsWith(QLatin1Char('.')))
        sor += QLatin1Char('.');
}

bool CsoportListaFeltoltes(QSqlDatabase db, const QString& tabla, const QString& feltetel, const QString& rendezes,
                           bool uressel, TSzuresCsopArray& tomb, const QString& feliratOszlop,
                           const QString& ertekOszlop)
{
    // When one column serves as both value and caption it is selected once, and the caption is
    // read from position 0 too.
    const bool egyOszlop = ertekOszlop.compare(feliratOszlop, Qt::CaseInsensitive) == 0;
    QString sql = QStringLiteral("select ") + ertekOszlop;
    if (!egyOszlop)
        sql += QLatin1Char(',') + feliratOszlop;
    sql += QStringLiteral(" from ") + tabla + QLatin1Char(' ');
    if (!feltetel.isEmpty())
        sql += QStringLiteral("where ") + feltetel + QLatin1Char(' ');
    sql += QStringLiteral("order by ") + (rendezes.isEmpty() ? feliratOszlop : rendezes);
    const bool ok = Olvasas(db, sql, tomb, [egyOszlop](const QSqlQuery& q) {
        TSzuresCsopRecord r;
        r.Ertek = q.value(0).toString();
        r.Felirat = q.value(egyOszlop ? 0 : 1).toString();
        return r;
    });
    // Added after the query, so it stands last whatever the sort order, and only on success, so a
    // failed read leaves the array empty.
    if (ok && uressel)
        tomb.append(TSzuresCsopRecord{QStringLiteral("0"), SzuresUresFelirat, false});
    return ok;
}

bool FelhasznaloListaFeltoltes(QSqlDatabase rendszerDb, int aktualisFelhasznaloId, TSzuresCsopArray& tomb)
{
    const bool adminNezet = aktualisFelhasznaloId == 1;
    return Olvasas(rendszerDb,
                   QStringLiteral("select loginname,fullname from felhasznalok "
                                  "where loginname not like '%-DELETED-%' order by loginname"),
                   tomb, [adminNezet](const QSqlQuery& q) {
                       TSzuresCsopRecord r;
                       const QString login = q.value(0).toString();
                       const QString teljes = q.value(1).toString();
                       if (login.compare(QLatin1String("RENDSZERGAZDA"), Qt::CaseInsensitive) == 0) {
                           // Ticking this entry makes CsoportSzuresFeltetel look for rows where
                           // the user column is null.
                           r.Ertek = QStringLiteral("NULL");
                           r.Felirat = login;
                       } else {
                           r.Ertek = login;
                           r.Felirat = adminNezet ? login + QStringLiteral(" (") + teljes + QLatin1Char(')') : teljes;
                       }
                       return r;
                   });
}

void ArkategoriaListaFeltoltes(QSqlDatabase cegDb, TSzuresCsopArray& tomb)
{
    // Built aside and assigned at the end, so an exception from the settings leaves the caller's
    // array as it was.
    TSzuresCsopArray uj;
    for (int i = 1; i <= 3; ++i) {
        const QString n = QString::number(i);
        uj.append(TSzuresCsopRecord{
            n, GetBeallitasKapcsolattal(cegDb, n + QStringLiteral(".egységár név"), n + QStringLiteral(". egységár")),
            false});
    }
    tomb = uj;
}

QStringList CsoportListaMasolas(const TSzuresCsopArray& tomb)
{
    QStringList ki;
    ki.reserve(tomb.size());
    for (const TSzuresCsopRecord& r : tomb)
        ki << r.Felirat;
    return ki;
}

void CsoportListaAllapotBeolvasas(TSzuresCsopArray& tomb, const QList<bool>& allapotok)
{
    for (qsizetype i = 0; i < tomb.size(); ++i)
        tomb[i].Kijelolt = i < allapotok.size() && allapotok.at(i);
}

void CsoportListaAllapotBeallitas(const TSzuresCsopArray& tomb, QList<bool>& allapotok)
{
    for (qsizetype i = 0; i < allapotok.size(); ++i)
        allapotok[i] = i < tomb.size() && tomb.at(i).Kijelolt;
}

// Entries are paired by value and not by position, so ticks can be carried over to a list that was
// refilled in another order.
void CsoportListaAllapotAtvetel(const TSzuresCsopArray& forras, TSzuresCsopArray& cel)
{
    for (const TSzuresCsopRecord& f : forras) {
        if (!f.Kijelolt)
            continue;
        for (TSzuresCsopRecord& c : cel)
            if (c.Ertek == f.Ertek)
                c.Kijelolt = true;
    }
}

bool CsoportListaNincsKijelolve(const TSzuresCsopArray& tomb)
{
    for (const TSzuresCsopRecord& r : tomb)
        if (r.Kijelolt)
            return false;
    return true;
}

void CsoportListaMindenKijelol(QList<bool>& allapotok)
{
    for (bool& b : allapotok)
        b = true;
}

void CsoportListaKijelolesForditas(QList<bool>& allapotok)
{
    for (bool& b : allapotok)
        b = !b;
}

// ki holds the last ticked caption seen, which is the answer only when the count ends at one.
QString EgyetlenKijeloltElem(const TSzuresCsopArray& tomb)
{
    QString ki;
    int db = 0;
    for (const TSzuresCsopRecord& r : tomb) {
        if (r.Kijelolt) {
            ++db;
            ki = r.Felirat;
        }
    }
    return db == 1 ? ki : QString();
}
