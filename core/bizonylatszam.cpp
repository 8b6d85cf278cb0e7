/*
 * Works out document numbers either from a pad's prefix and year or from a table's id column, and
 * offers the pads to choose from. No counter is stored: the next number comes from the highest one
 * among the saved documents, so concurrent savers have to be kept apart by locks.
 * BizonylatszamKiadas joins the steps of the pad route: lock the pad, check the transaction, find
 * the serial, format it, measure it. The menu routines take no lock, so a pad chosen there can be
 * gone by the time a number is asked for.
 */
#include "core/bizonylatszam.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/beallitasok.h"
#include "core/lekerdezes.h"

namespace {

// The first key of the server's advisory locks of id numbering; the second is made from the
// table name.
constexpr int kSorszamZarKulcs = 0x4253535a;

// The legacy menu held no more pads.
constexpr int kMenuLegfeljebb = 255;

// These names are pasted into SQL text, so they must come from the constants in Tabla and not from
// a caller.
struct Bizonylattabla {
    QString tabla;
    QString sorszamMezo;
    QString szamMezo;
    QString csakKiallitott; // only the program's own invoices advance a pad
};

// The caller's name only selects between two fixed sets, so it never reaches the SQL itself.
Bizonylattabla Tabla(const QString& tabla)
{
    if (tabla.compare(QStringLiteral("SZALLITOLEVEL"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("szallitolevel"), QStringLiteral("sorszam"), QStringLiteral("bizonylatszam"), {}};
    return {QStringLiteral("zododo"), QStringLiteral("zododosorszam"), QStringLiteral("zododoszam"),
            QStringLiteral(" and sz.tipusinfo = 'G'")};
}

// The text taken literally in a LIKE pattern (backslash is the server's escape).
QString LikeSzo(const QString& s)
{
    QString e;
    for (const QChar c : s) {
        // The backslash is escaped too, or it would act on the character after it. Prefix "A_"
        // becomes "A\_".
        if (c == u'\\' || c == u'%' || c == u'_')
            e += u'\\';
        e += c;
    }
    return e;
}

// The declared width of the number column (0 when unlimited).
int SzamMezoHossz(QSqlDatabase db, const Bizonylattabla& t)
{
    QSqlQuery q = LekerdezesFuttatas(db,
                                     QStringLiteral("select character_maximum_length from information_schema.columns "
                                                    "where table_schema = current_schema() and table_name = ? "
                                                    "and column_name = ?"),
                                     {t.tabla, t.szamMezo});
    // An unlimited column has a null length, which toInt turns into 0, the same answer as for a
    // column not found.
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

int UtolsoBizonylatszam(QSqlDatabase db, const QString& tabla, int ev, const QString& elotag, int nyitoSorszam)
{
    const Bizonylattabla t = Tabla(tabla);
    // For prefix "A" and 2024 the pattern is "A2024/%", so a pad without prefix ("2024/%") does
    // not see A's numbers. Both sides are lowered, so "a" and "A" share one series. Sorting is by
    // the serial column: as text, 100000 would come before 99999.
    QSqlQuery q = LekerdezesFuttatas(
        db,
        QStringLiteral("select sz.%1 from %2 sz where lower(sz.%3) like lower(?)%4 order by sz.%1 desc limit 1")
            .arg(t.sorszamMezo, t.tabla, t.szamMezo, t.csakKiallitott),
        {LikeSzo(elotag + QString::number(ev) + u'/') + u'%'});
    return q.next() ? q.value(0).toInt() + 1 : nyitoSorszam;
}

QString SorszamFormazas(int ev, int sorszam, const QString& elotag)
{
    return elotag + QString::number(ev) + u'/' + QStringLiteral("%1").arg(sorszam, 5, 10, QChar(u'0'));
}

int KovetkezoSorszam(QSqlDatabase db, const QString& tabla, const QString& mezo)
{
    // Table and column names cannot be bound as parameters, so they are checked before they are
    // joined into the SQL.
    SqlNevEllenorzes(tabla);
    SqlNevEllenorzes(mezo);
    // There is no pad row to lock for these kinds, hence an advisory lock. It must come before the
    // highest id is read, or two savers could read the same one. Lowering the name gives one lock
    // whatever the spelling.
    LekerdezesFuttatas(db, QStringLiteral("select pg_advisory_xact_lock(?, hashtext(lower(?)))"),
                       {kSorszamZarKulcs, tabla});
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select %1 from %2 order by %1 desc limit 1").arg(mezo, tabla));
    if (q.next())
        return q.value(0).toInt() + 1;
    // The key holds the table name as the caller spelled it, such as "Kezdő sorszám (ARAJANLAT)".
    const QString kulcs = QStringLiteral("Kezdő sorszám (") + tabla + u')';
    const QString kezdo = GetBeallitasKapcsolattal(db, kulcs, QStringLiteral("1"));
    bool ok = false;
    const int szam = kezdo.trimmed().toInt(&ok);
    // A failed toInt leaves 0, so without this check a bad setting would start the numbering at 0.
    if (!ok)
        throw AdatbazisHiba(QStringLiteral("A(z) \"%1\" beállítás értéke (%2) nem szám!").arg(kulcs, kezdo));
    return szam;
}

int AlapertelmezettBizonylattomb(QSqlDatabase db, const QString& tombTipus, const QString& felajanlasTipus, int id)
{
    QString sql = QStringLiteral("select id from bizonylattomb where felajanlastipus = ? "
                                 "and felajanlasidk like ?");
    // Ids are stored with a comma on both sides, such as ",15,25,". Searching for ",5," therefore
    // does not hit 15 or 25.
    QVariantList ertekek{felajanlasTipus, QStringLiteral("%,") + QString::number(id) + QStringLiteral(",%")};
    if (!tombTipus.isEmpty()) {
        sql += QStringLiteral(" and tipus = ?");
        ertekek << tombTipus;
    }
    // PostgreSQL puts nulls last in ascending order; "nulls first" brings the pad without a prefix
    // to the front.
    QSqlQuery q = LekerdezesFuttatas(db, sql + QStringLiteral(" order by elotag nulls first limit 1"), ertekek);
    return q.next() ? q.value(0).toInt() : 0;
}

QString BizonylattombFelirat(const QString& elotag, const QString& megjegyzes)
{
    QString f = elotag.isEmpty() ? QStringLiteral("Előtag nélkül") : elotag + QStringLiteral(" előtag");
    if (!megjegyzes.isEmpty())
        f += QStringLiteral(" (") + megjegyzes + u')';
    return f;
}

TBizonylattombMenu BizonylattombMenu(QSqlDatabase db, const QString& tombTipus)
{
    TBizonylattombMenu m;
    m.Fejlec = tombTipus == SzamlaTombTipus ? QStringLiteral("Választható számlatömbök:")
                                            : QStringLiteral("Választható bizonylattömbök:");
    QSqlQuery q = LekerdezesFuttatas(db,
                                     QStringLiteral("select id, elotag, megjegyzes, alapertelmezett from bizonylattomb "
                                                    "where tipus = ? order by elotag nulls first"),
                                     {tombTipus});
    int elso = 0;
    while (q.next()) {
        const int id = q.value(0).toInt();
        if (elso == 0)
            elso = id;
        // With several pads marked 'T', the first in prefix order wins.
        if (m.AlapId == 0 && q.value(3).toString() == u"T")
            m.AlapId = id;
        // Only the list is cut at the limit. Reading goes on, so a default pad further down is
        // still found.
        if (m.Tetelek.size() < kMenuLegfeljebb)
            m.Tetelek.append({id, BizonylattombFelirat(q.value(1).toString(), q.value(2).toString())});
    }
    if (m.AlapId == 0)
        m.AlapId = elso;
    return m;
}

int BizonylattombValasztas(QSqlDatabase db, const TBizonylattombMenu& menu, const QString& tombTipus, int profilId,
                           int devizaId, int fizmodId)
{
    const std::pair<QString, int> kerdesek[] = {
        {FelajanlasProfil, profilId}, {FelajanlasDeviza, devizaId}, {FelajanlasFizmod, fizmodId}};
    for (const auto& [felajanlas, id] : kerdesek) {
        if (id <= 0)
            continue;
        const int tomb = AlapertelmezettBizonylattomb(db, tombTipus, felajanlas, id);
        // A pad counts only if the menu holds it; otherwise the next question is asked, and at the
        // end the menu's own default is used.
        for (const TBizonylattombMenu::Tetel& t : menu.Tetelek) {
            if (tomb != 0 && t.Id == tomb)
                return tomb;
        }
    }
    return menu.AlapId;
}

QString BizonylatszamTulHosszuUzenet(const QString& szam, int hossz)
{
    return QStringLiteral("A következő bizonylatszám (%1) hosszabb %2 karakternél, így nem adható ki! "
                          "Nyisson új bizonylattömböt más előtaggal, vagy válasszon másik tömböt!")
        .arg(szam)
        .arg(hossz);
}

TBizonylatszam BizonylatszamKiadas(QSqlDatabase db, const QString& tabla, int tombId, const QDate& kelt)
{
    TBizonylatszam b;
    // The pad's row stays locked until the saving transaction ends: another workstation's
    // number of this pad waits for this document to be stored or rolled back.
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select elotag, nyitosorszam from bizonylattomb where id = ? for update"), {tombId});
    if (!q.next()) {
        b.Hiba = BizonylattombToroltUzenet;
        return b;
    }
    const QString elotag = q.value(0).toString();
    // Outside a transaction the row lock is gone with the statement: two workstations could
    // take one number.
    QSqlQuery tr = LekerdezesFuttatas(db, QStringLiteral("select pg_current_xact_id_if_assigned() is not null"));
    // The "for update" above gives the transaction its id, so this check works only after it:
    // asked earlier, it could find none even inside a transaction. In autocommit mode this select
    // is a transaction of its own, without an id.
    if (!tr.next() || !tr.value(0).toBool())
        throw AdatbazisHiba(QStringLiteral("A bizonylatszám csak a mentés tranzakciójában adható ki!"));
    // The year is taken from the document's date, not from today's.
    b.Ev = kelt.year();
    b.Sorszam = UtolsoBizonylatszam(db, tabla, b.Ev, elotag, q.value(1).toInt());
    b.Szam = SorszamFormazas(b.Ev, b.Sorszam, elotag);
    const int hossz = SzamMezoHossz(db, Tabla(tabla));
    // A length of 0 means no limit and skips the check.
    if (hossz > 0 && b.Szam.size() > hossz) {
        b.Hiba = BizonylatszamTulHosszuUzenet(b.Szam, hossz);
        // Clearing it keeps the number and the error from being set together; Ev and Sorszam keep
        // their values.
        b.Szam.clear();
    }
    return b;
}
