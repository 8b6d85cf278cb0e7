/*
 * Collects a partner's invoices or payment requests for a reminder, a demand or a balance letter,
 * and lays that letter out as a Riport. TFelszolitasKeres drives it: its letter type and document
 * type choose the query, the wording and the checks. FelszolitasLista reads the rows;
 * FelszolitasTizedes and FelszolitasOsszesites derive the decimals and the total from them. These
 * travel in a TFelszolitasLevel, together with the translated captions and the issuer text, to
 * FelszolitasRiport, where LevelEpito builds the bands without touching the database. The row
 * order matters beyond display, because the letter takes the partner's name and address from the
 * last row.
 */
#include "register/felszolitas.h"

#include <QSqlQuery>
#include <algorithm>

#include "core/bizonylatrutinok.h"
#include "core/datumrutinok.h"
#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "core/report/riportadat.h"
#include "core/report/riportoldal.h"
#include "core/szamrutinok.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSzakasz = QStringLiteral("Beállítások");
// Day zero of the stored cut-off date, which is kept as a count of days. Changing it would shift
// the dates users have already saved.
const QDate kNulladikNap(1899, 12, 30);
constexpr double kSzel = 196; // A4 less the margins

// Everything but "F" gives the reminder word, so callers that may get a balance letter test
// FelszolitasEgyenlegkozlo first.
QString Szo(const TFelszolitasKeres& k)
{
    return k.LevelTipus == u"F" ? QStringLiteral("Felszólítás") : QStringLiteral("Emlékeztető");
}

} // namespace

bool FelszolitasEgyenlegkozlo(const TFelszolitasKeres& k)
{
    return k.LevelTipus == u"E";
}

// Independent of the letter type: it chooses the source table and the wording.
bool FelszolitasDijbekero(const TFelszolitasKeres& k)
{
    return k.BizonylatTipus == u"DIJBEKERO";
}

// Assembles one select from the letter type, the document type and the filter. Both branches
// return the same 16 columns in the same order and end in a where clause, so that conditions can
// be appended with "and" and the rows read by position. Values must be added to ertekek in the
// order in which their question marks appear in the text.
QList<TFelszolitasSor> FelszolitasLista(QSqlDatabase db, const TFelszolitasLekerdezes& l)
{
    const TFelszolitasKeres& k = l.Keres;
    const bool egyenleg = FelszolitasEgyenlegkozlo(k);
    // A balance letter ignores the filter setting, so the single-document case can arise only for
    // the other letters.
    const bool kivalasztott = !egyenleg && l.Szures == FelszolitasSzures::Kivalasztott;
    const bool fordulo = egyenleg && l.Fordulonap.isValid();
    QString sql;
    QVariantList ertekek;
    if (FelszolitasDijbekero(k)) {
        // Payment requests have no settled amount here: subtracting fizetendo from itself gives
        // zero in that column's own type and keeps the column count equal to the invoice query.
        sql = QStringLiteral("select b.id, cast(b.id as varchar(13)) as hivszam, b.kiallitonev, b.kiallitoadatok, "
                             "b.ugyfelid, b.ugyfelnev, b.ugyfeladatok, b.fizmodnyomt, b.kelt as datum, b.esedekesseg, "
                             "b.devizanem, b.fizetendo, (b.fizetendo-b.fizetendo) as kiegyenlitve, "
                             "b.tizedesbeallitasok, b.nyelvelso, b.nyelvmasod from dijbekero b where id>0 ");
        // A document picked by the user is listed whatever its status; the partner-wide lists take
        // only those with a null statusz.
        if (!kivalasztott)
            sql += QStringLiteral("and b.statusz is null ");
    } else {
        sql = QStringLiteral("select b.id, b.zododoszam as hivszam, b.kiallitonev, b.kiallitoadatok, b.ugyfelid, "
                             "b.ugyfelnev, b.ugyfeladatok, b.fizmodnyomt, ")
              + (egyenleg && l.TeljesitesSzerint ? QStringLiteral("b.teljesites as datum, ")
                                                 : QStringLiteral("b.kelt as datum, "))
              + QStringLiteral("b.esedekesseg, b.devizanem, b.fizetendo, ");
        // With a cut-off date the settled amount is summed again from the payments up to that day,
        // since b.kiegyenlitve is not tied to the date. An invoice without payments gets 0 through
        // coalesce.
        if (fordulo) {
            sql += QStringLiteral("coalesce((select sum(pm.bevetel-pm.kiadas) from penzmozgasok pm where "
                                  "pm.zododotipus='K' and pm.zododoid=b.id and pm.datum<?), 0) as kiegyenlitve, ");
            // The limit is the start of the next day and the comparison is "less than", so
            // payments at any time on the cut-off day still count. This is the first question mark
            // in the text and so the first value.
            ertekek << l.Fordulonap.addDays(1).startOfDay();
        } else {
            sql += QStringLiteral("b.kiegyenlitve, ");
        }
        sql += QStringLiteral("b.tizedesbeallitasok, b.nyelvelso, b.nyelvmasod from zododo b "
                              "where (tipusinfo='G' or tipusinfo='K' or tipusinfo='E') ");
        // A balance letter keeps settled invoices too, and a picked invoice is shown even if it is
        // settled.
        if (!egyenleg && !kivalasztott)
            sql += QStringLiteral("and b.kiegyenlites is null ");
        if (fordulo) {
            sql += l.TeljesitesSzerint ? QStringLiteral("and b.teljesites<? ") : QStringLiteral("and b.kelt<? ");
            // Keeps invoices that were still open when the cut-off day ended: one settled five
            // days later stays in, one settled on the day itself drops out.
            sql += QStringLiteral("and (b.kiegyenlites>=? or b.kiegyenlites is null) ");
            ertekek << l.Fordulonap.addDays(1).startOfDay() << l.Fordulonap.addDays(1).startOfDay();
        }
    }
    // Removed rows are left out by id. The ids are integers, so they go into the text directly,
    // and the whole condition is skipped for an empty list because "in ()" is not valid in
    // standard SQL.
    if (!l.Torolt.isEmpty()) {
        QStringList idk;
        for (int id : l.Torolt)
            idk << QString::number(id);
        sql += QStringLiteral("and b.id not in (") + idk.join(u',') + QStringLiteral(") ");
    }
    // Either the one document or everything of the partner; the conditions added so far stay in
    // force in both cases.
    if (kivalasztott) {
        sql += QStringLiteral("and b.id=? ");
        ertekek << k.BizonylatId;
    } else {
        sql += QStringLiteral("and b.ugyfelid=? ");
        ertekek << k.UgyfelId;
    }
    // A document due today is not yet overdue: it fails this test and passes the one for
    // NemLejart. A null due date matches neither comparison.
    if (!egyenleg && l.Szures == FelszolitasSzures::Lejart) {
        sql += QStringLiteral("and ?>esedekesseg ");
        ertekek << l.Ma.startOfDay();
    } else if (!egyenleg && l.Szures == FelszolitasSzures::NemLejart) {
        sql += QStringLiteral("and ?<=esedekesseg ");
        ertekek << l.Ma.startOfDay();
    }
    // Payment requests are always ordered by kelt, as their query does not use teljesites. The id
    // settles ties, which also fixes which row is the last one.
    sql += egyenleg && l.TeljesitesSzerint && !FelszolitasDijbekero(k) ? QStringLiteral("order by teljesites, id")
                                                                       : QStringLiteral("order by kelt, id");
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql, ertekek);
    QList<TFelszolitasSor> l2;
    while (q.next()) {
        TFelszolitasSor s;
        s.Id = q.value(0).toInt();
        s.Hivszam = q.value(1).toString().trimmed();
        s.Kiallitonev = q.value(2).toString();
        s.Kiallitoadatok = q.value(3).toString();
        s.UgyfelId = q.value(4).toInt();
        s.Ugyfelnev = q.value(5).toString();
        s.Ugyfeladatok = q.value(6).toString();
        s.Fizmodnyomt = q.value(7).toString();
        // Holds kelt or teljesites, whichever the select above named as datum.
        s.Datum = q.value(8).toDate();
        s.Esedekesseg = q.value(9).toDate();
        s.Devizanem = q.value(10).toString();
        s.Fizetendo = Decimal::FromVariant(q.value(11));
        s.Kiegyenlitve = Decimal::FromVariant(q.value(12));
        s.Tizedesbeallitasok = q.value(13).toString();
        s.Nyelvelso = q.value(14).toInt();
        s.Nyelvmasod = q.value(15).toInt();
        l2 << s;
    }
    return l2;
}

// Gives one decimal count for the whole letter, starting from 0 for an empty list. Each row whose
// stored digit is above the running value replaces it with the result of GetDevizaTizedes for that
// digit and currency.
int FelszolitasTizedes(const QList<TFelszolitasSor>& sorok)
{
    int t = 0;
    for (const TFelszolitasSor& s : sorok) {
        // The digit is the fourth character, hence the length check first. A character that is not
        // a digit gives -1 and can never exceed the running value.
        const int jegy = s.Tizedesbeallitasok.size() >= 4 ? s.Tizedesbeallitasok.at(3).digitValue() : 0;
        if (jegy > t)
            t = GetDevizaTizedes(jegy, s.Devizanem);
    }
    return t;
}

// Sums only rows of one currency. An empty Devizanem in the result means that there is no total,
// and OsszesitoSav uses it to leave the total line out.
TFelszolitasOsszesen FelszolitasOsszesites(const QList<TFelszolitasSor>& sorok)
{
    TFelszolitasOsszesen o;
    if (sorok.isEmpty())
        return o;
    o.Devizanem = sorok.front().Devizanem;
    for (const TFelszolitasSor& s : sorok) {
        // Case and surrounding spaces do not make a different currency. At the first real
        // difference the partial sums are thrown away, because adding unlike currencies would mean
        // nothing.
        if (s.Devizanem.trimmed().toUpper() != o.Devizanem.trimmed().toUpper())
            return {};
        o.Fizetendo += s.Fizetendo;
        o.Kiegyenlitve += s.Kiegyenlitve;
        o.Tartozas += s.Tartozas();
    }
    return o;
}

// The e-mail flag changes only the balance title. For the others the word from Szo is lower-cased
// in mid-sentence, for example "Fizetési felszólítás számla alapján".
QString FelszolitasCim(const TFelszolitasKeres& k)
{
    if (FelszolitasEgyenlegkozlo(k))
        return k.EmailKuldes ? QStringLiteral("Egyenlegközlő küldése") : QStringLiteral("Egyenlegközlő nyomtatása");
    return QStringLiteral("Fizetési ") + Szo(k).toLower()
           + (FelszolitasDijbekero(k) ? QStringLiteral(" díjbekérő alapján") : QStringLiteral(" számla alapján"));
}

QString FelszolitasSablonFelirat(const TFelszolitasKeres& k)
{
    return (FelszolitasEgyenlegkozlo(k) ? QStringLiteral("Egyenlegközlő") : Szo(k)) + QStringLiteral(" sablon:");
}

// The ampersand is Qt's mark for a keyboard shortcut letter; here it falls on "előtt" and in the
// lower caption on "után", so the two shortcuts differ.
QString FelszolitasFelsoFelirat(const TFelszolitasKeres& k)
{
    return (FelszolitasEgyenlegkozlo(k) ? QStringLiteral("Egyenlegközlő") : Szo(k))
           + QStringLiteral(" szövege a tételek felsorolása &előtt (formázás dupla kattintással!)");
}

QString FelszolitasAlsoFelirat(const TFelszolitasKeres& k)
{
    return (FelszolitasEgyenlegkozlo(k) ? QStringLiteral("Egyenlegközlő") : Szo(k))
           + QStringLiteral(" szövege a tételek felsorolása &után (formázás dupla kattintással!)");
}

// Only the first caption depends on the document type; the other three speak of the partner's
// claims in general.
QStringList FelszolitasSzuresFeliratok(const TFelszolitasKeres& k)
{
    return {FelszolitasDijbekero(k) ? QStringLiteral("Díjbekérők áttekintése ablakban kiválasztott díjbekérő")
                                    : QStringLiteral("Számlák áttekintése ablakban kiválasztott számla"),
            QStringLiteral("Partner összes lejárt kintlévősége"),
            QStringLiteral("Partner összes még nem lejárt kintlévősége"),
            QStringLiteral("Partner összes kintlévősége")};
}

QString FelszolitasTorlesKerdes(const TFelszolitasKeres& k)
{
    return QStringLiteral("Biztos benne, hogy nem szeretné szerepeltetni a táblázatban ezt a ")
           + (FelszolitasDijbekero(k) ? QStringLiteral("díjbekérőt") : QStringLiteral("számlát")) + u'?';
}

// Here only "1" gives the reminder and whatever remains is the balance letter, whereas Szo treats
// everything but "F" as a reminder. A new letter type has to be considered in both places.
QString FelszolitasDokumentumNev(const TFelszolitasKeres& k, const QString& ugyfelnev)
{
    const QString elo = k.LevelTipus == u"F"   ? QStringLiteral("Fizetési felszólítás - ")
                        : k.LevelTipus == u"1" ? QStringLiteral("Fizetési emlékeztető - ")
                                               : QStringLiteral("Egyenlegközlő - ");
    return elo + ugyfelnev.trimmed();
}

QString FelszolitasEmailTargy(const TFelszolitasKeres& k)
{
    return k.LevelTipus == u"F"   ? QStringLiteral("Fizetési felszólítás")
           : k.LevelTipus == u"1" ? QStringLiteral("Fizetési emlékeztető")
                                  : QStringLiteral("Egyenlegközlő");
}

// Built on the subject text, so the function name follows the letter type in the same way as
// FelszolitasEmailTargy.
QString FelszolitasEmailFunkcio(const TFelszolitasKeres& k)
{
    return FelszolitasEmailTargy(k) + QStringLiteral(" küldése");
}

QString FelszolitasNincsSablonUzenet()
{
    return QStringLiteral("A funkció használatához vigyen fel legalább 1 sablont a Törzsadatok\\Megjegyzés sablonok "
                          "ablakban!");
}

QString FelszolitasTorolveUzenet()
{
    return QStringLiteral("Ezt a bizonylatot egy másik felhasználó törölte a rendszerből!");
}

// Returns the first problem found, with the field it belongs to; a default-constructed result
// means that the letter can go ahead. The cut-off date is checked only for a balance letter.
TFelszolitasHiba FelszolitasEllenorzes(const TFelszolitasKeres& k, int sorok, bool szuresLathato, const QDate& kelt,
                                       const QDate& fordulonap)
{
    // With no rows the problem is attached to the filter if that is visible, otherwise to the
    // list, so it never points at a hidden filter.
    if (sorok == 0)
        return szuresLathato ? TFelszolitasHiba{FelszolitasMezo::Szures,
                                                QStringLiteral("A Szűrés gomb segítségével szűrjön be legalább egy "
                                                               "tételt a táblázatba!")}
                             : TFelszolitasHiba{FelszolitasMezo::Lista,
                                                QStringLiteral("A táblázatban egyetlen tétel sem található!")};
    if (!kelt.isValid())
        return {FelszolitasMezo::Kelt, QStringLiteral("Kérem, adja meg a kelt dátumát!")};
    if (FelszolitasEgyenlegkozlo(k)) {
        if (!fordulonap.isValid())
            return {FelszolitasMezo::Fordulonap, QStringLiteral("Kérem, adja meg a fordulónapot!")};
        // Reached only when both dates are valid. A cut-off day equal to the letter's date is
        // accepted.
        if (fordulonap > kelt)
            return {FelszolitasMezo::Fordulonap,
                    QStringLiteral("A fordulónap nem lehet későbbi, mint az egyenlegközlő kelte!")};
    }
    return {};
}

// Returns the templates of one letter type by name. Column 3 (felsosablon) is handed over before
// column 2 (alsosablon), the reverse of their order in the select, so a change to one side needs
// the other too.
QList<TMegjegySablon> FelszolitasSablonok(QSqlDatabase db, const QString& levelTipus)
{
    QSqlQuery q = LekerdezesFuttatas(db,
                                     QStringLiteral("select id, megnevezes, alsosablon, felsosablon, alapertelmezett "
                                                    "from megjegysablon where tipus=? order by megnevezes"),
                                     {levelTipus});
    QList<TMegjegySablon> l;
    while (q.next())
        l << TMegjegySablon{q.value(0).toInt(), q.value(1).toString(), q.value(3).toString(), q.value(2).toString(),
                            q.value(4).toString().trimmed() == u"T"};
    return l;
}

// Reads the day count and adds it to day zero, so a stored 1 would give 31 December 1899. A
// missing or non-numeric value makes the conversion fail and today is returned.
QDate FelszolitasFordulonap(const QDate& ma)
{
    bool ok = false;
    const qint64 nap
        = GetRegFuggo(true, kSzakasz, QStringLiteral("Egyenlegkozlo fordulonap"), QString()).toLongLong(&ok);
    return ok ? kNulladikNap.addDays(nap) : ma;
}

// Only the exact text "TELJESITES" selects the fulfilment date; a missing or different value means
// the issue date.
bool FelszolitasTeljesitesSzerint()
{
    return GetRegFuggo(true, kSzakasz, QStringLiteral("Egyenlegkozlo fordulonapmode"), QStringLiteral("KELT"))
           == u"TELJESITES";
}

// Writes both entries in the form the two readers above expect: a day count counted from
// kNulladikNap and one of the two mode words.
void FelszolitasFordulonapMentes(const QDate& fordulonap, bool teljesites)
{
    SetRegFuggo(true, kSzakasz, QStringLiteral("Egyenlegkozlo fordulonap"),
                QString::number(kNulladikNap.daysTo(fordulonap)));
    SetRegFuggo(true, kSzakasz, QStringLiteral("Egyenlegkozlo fordulonapmode"),
                teljesites ? QStringLiteral("TELJESITES") : QStringLiteral("KELT"));
}

// Loads the captions of both languages at once, grouped by language id and then by tag. Two equal
// ids are no problem, since the "in" condition simply matches that language once.
TFeliratok FelszolitasFeliratok(QSqlDatabase db, int nyelv1, int nyelv2)
{
    QSqlQuery q = LekerdezesFuttatas(
        db,
        QStringLiteral("select nyelvid, megnevezes, tag from forditas where nyelvid in (?, ?) order by nyelvid, tag"),
        {nyelv1, nyelv2});
    TFeliratok f;
    while (q.next())
        f[q.value(0).toInt()].insert(q.value(2).toInt(), q.value(1).toString());
    return f;
}

// Picks one language when nyelv names it, otherwise joins the two as "first / second" if the
// languages differ. A missing language or tag gives an empty string instead of an error.
QString FelszolitasForditas(const TFeliratok& f, int nyelv1, int nyelv2, int tag, const QString& nyelv)
{
    const QString elso = f.value(nyelv1).value(tag);
    const QString masod = f.value(nyelv2).value(tag);
    if (nyelv == u"NYELVELSO")
        return elso;
    if (nyelv == u"NYELVMASOD")
        return masod;
    return nyelv1 != nyelv2 ? elso + QStringLiteral(" / ") + masod : elso;
}

QList<std::pair<int, QString>> FelszolitasNyelvek(QSqlDatabase db)
{
    QSqlQuery q = LekerdezesFuttatas(db, u"select id, megnevezes from nyelvek order by sorrend, megnevezes"_s);
    QList<std::pair<int, QString>> l;
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toString()});
    return l;
}

// When the trial query reports failure the result is an empty list, so the caller cannot tell that
// case from having no profiles.
QList<std::pair<int, QString>> FelszolitasProfilok(QSqlDatabase db)
{
    QList<std::pair<int, QString>> l;
    QSqlQuery q = PontosLekerdezes(db);
    if (!LekerdezesProbalas(q, u"select id, megnevezes from szallitoiprofil order by megnevezes"_s))
        return l;
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toString()});
    return l;
}

// Chooses the issuer text by the sign of valasztas: 0 keeps the text stored with the row, a
// negative value builds it with the bank data of the row's currency, and a positive one is a
// profile id.
QString FelszolitasKiallitoAdatok(QSqlDatabase db, int valasztas, const TFelszolitasSor& sor, int nyelv1, int nyelv2)
{
    if (valasztas == 0)
        return sor.Kiallitoadatok;
    if (valasztas < 0) {
        QSqlQuery q = LekerdezesFuttatas(
            db, u"select bankzododoszam, bankneve, swift from devizanem where megnevezes=?"_s, {sor.Devizanem});
        // The name comes from column 1 and the swift code from column 2, but they are passed the
        // other way round. With no row for the currency all three bank fields stay empty.
        const bool van = q.next();
        return KiallitoAdatokFeltoltese(db, nyelv1, nyelv2, van ? q.value(0).toString() : QString(),
                                        van ? q.value(2).toString() : QString(),
                                        van ? q.value(1).toString() : QString(), 0, nullptr);
    }
    QSqlQuery q = LekerdezesFuttatas(db, u"select id from szallitoiprofil where id=?"_s, {valasztas});
    // The chosen profile may no longer exist; the text stored with the row is used then.
    if (!q.next())
        return sor.Kiallitoadatok;
    return KiallitoAdatokFeltoltese(db, nyelv1, nyelv2, QString(), QString(), QString(), valasztas, nullptr);
}

namespace {

// Keeps only a reference to the letter, so the letter must outlive the builder. What is left in
// the finished Riport must not refer back to the builder, because that is gone once
// FelszolitasRiport returns.
class LevelEpito {
public:
    explicit LevelEpito(const TFelszolitasLevel& l) : m_l(l) {}

    // Fills the data source first and then adds the bands from title to summary. The column names
    // given here are the ones ReszletSav binds its fields to, so the two lists have to match, and
    // the values of each row must follow the same order.
    Riport Epites()
    {
        Riport r;
        // An empty list is allowed; the name then has no partner after the dash.
        r.DokumentumNev = FelszolitasDokumentumNev(m_l.Keres,
                                                   m_l.Sorok.isEmpty() ? QString() : m_l.Sorok.last().Ugyfelnev);
        // On a 210 mm wide page the two margins of 7 mm leave the 196 mm of kSzel, so these change
        // together.
        r.Oldal.Margo = Margok{10, 10, 7, 7};
        auto adat = std::make_shared<TablaAdatforras>(QStringList{u"HIVSZAM"_s, u"DATUM"_s, u"ESEDEKESSEG"_s,
                                                                  u"DEVIZANEM"_s, u"FIZETENDO"_s, u"KIEGYENLITVE"_s,
                                                                  u"TARTOZAS"_s});
        for (const TFelszolitasSor& s : m_l.Sorok)
            adat->SorHozzaadas({s.Hivszam, s.Datum, s.Esedekesseg, s.Devizanem, s.Fizetendo.ToVariant(),
                                s.Kiegyenlitve.ToVariant(), s.Tartozas().ToVariant()});
        r.Adat = adat;
        CimSav(r);
        FejlecSav(r);
        ReszletSav(r);
        LablecSav(r);
        OsszesitoSav(r);
        return r;
    }

private:
    RiportBetu Betu(double pt, bool felkover = false, bool dolt = false) const
    {
        RiportBetu b;
        b.Csalad = m_l.Betutipus;
        b.Meret = pt;
        b.Felkover = felkover;
        b.Dolt = dolt;
        return b;
    }
    QString F(int tag, const QString& nyelv = {}) const
    {
        return FelszolitasForditas(m_l.Feliratok, m_l.Nyelv1, m_l.Nyelv2, tag, nyelv);
    }
    // Equal language ids mean a letter in one language, with single captions and a single header
    // row.
    bool Ketnyelvu() const { return m_l.Nyelv1 != m_l.Nyelv2; }
    Elem& Szoveg(Sav& s, const QRectF& hely, const QString& szoveg, const RiportBetu& b, const char* nev)
    {
        Elem& e = s.Szoveg(hely, szoveg);
        e.Betu = b;
        e.Neve(QString::fromLatin1(nev));
        return e;
    }
    // The stored note spans the full width at the given height; both the upper and the lower text
    // of the letter go through here.
    Elem& Jegyzet(Sav& s, const char* nev, double y, const QString& tarolt)
    {
        return TaroltJegyzet(s, QString::fromLatin1(nev), 0, y, kSzel, tarolt, Betu(10));
    }

    // The height of 10 is only a starting value, replaced by Befoglalas at the end. Positions
    // below the title frame are counted from its height, since a balance letter has one more line.
    void CimSav(Riport& r)
    {
        Sav& s = r.SavHozzaadas(SavTipus::Cim, 10);
        s.Nyujthato = true;
        const bool egyenleg = FelszolitasEgyenlegkozlo(m_l.Keres);
        // The extra 5 mm holds the cut-off date, printed at 17 mm just under the letter's own date
        // at 12.
        const double cimMagas = egyenleg ? 22 : 17;
        s.Keret(QRectF(0, 0, kSzel, cimMagas), m_l.Ecset).Tolla(TollStilus::Atlatszo).Neve(u"CimKeret"_s);
        Szoveg(s, QRectF(2, 1, 40, 5), F(253) + u':', Betu(10, false, true), "TargyLabel");
        // These captions follow the same split as FelszolitasDokumentumNev: "F", then "1", then
        // everything else.
        const int tag = m_l.Keres.LevelTipus == u"F" ? 250 : m_l.Keres.LevelTipus == u"1" ? 245 : 240;
        Szoveg(s, QRectF(0, 5, kSzel, 7), F(tag), Betu(14, true), "CimLabel").Igazit(Qt::AlignHCenter | Qt::AlignTop);
        Szoveg(s, QRectF(kSzel - 80, 12, 78, 5), F(251) + QStringLiteral(": ") + DatumSzoveg(m_l.Kelt), Betu(10),
               "KeltLabel")
            .Igazit(Qt::AlignRight | Qt::AlignTop);
        if (egyenleg)
            Szoveg(s, QRectF(kSzel - 80, 17, 78, 5), F(241) + QStringLiteral(": ") + DatumSzoveg(m_l.Fordulonap),
                   Betu(10), "FordulonapLabel")
                .Igazit(Qt::AlignRight | Qt::AlignTop);
        // issuer and partner side by side
        const double y = cimMagas + 3;
        // Half of the width less 1 mm: 196 / 2 - 1 = 97. The right-hand column then starts at 97 +
        // 2 = 99.
        const double fel = kSzel / 2 - 1;
        s.Keret(QRectF(0, y, kSzel, 32), m_l.Ecset).Tolla(TollStilus::Atlatszo).Neve(u"CimBlokk"_s);
        Szoveg(s, QRectF(2, y + 1, fel, 5), F(151) + u':', Betu(10, false, true), "KiallitoLabel");
        Szoveg(s, QRectF(2, y + 6, fel - 2, 5), m_l.KiallitoNev, Betu(10, true), "KiallitoNev").Tordel();
        Szoveg(s, QRectF(2, y + 11, fel - 2, 5), m_l.KiallitoAdatok, Betu(10), "KiallitoAdatok").Tordel();
        // Without rows the partner fields are printed empty instead of reading a last row that
        // does not exist.
        const TFelszolitasSor* utolso = m_l.Sorok.isEmpty() ? nullptr : &m_l.Sorok.last();
        Szoveg(s, QRectF(fel + 2, y + 1, fel, 5), F(3) + u':', Betu(10, false, true), "VevoLabel");
        Szoveg(s, QRectF(fel + 2, y + 6, fel - 2, 5), utolso ? utolso->Ugyfelnev : QString(), Betu(10, true), "VevoNev")
            .Tordel();
        Szoveg(s, QRectF(fel + 2, y + 11, fel - 2, 5), utolso ? utolso->Ugyfeladatok : QString(), Betu(10),
               "VevoAdatok")
            .Tordel();
        // The block is 32 mm high, so the note begins 3 mm under it: at 20 + 35 = 55 mm, or at 60
        // mm in a balance letter.
        Jegyzet(s, "FelsoSzoveg", y + 35, m_l.FelsoSzoveg);
        Befoglalas(s);
    }

    // The band reaches under its lowest element (a growing one grows it further).
    static void Befoglalas(Sav& s)
    {
        // Must run after the last element has been added, as later ones would not be counted. A
        // lowest edge at 60 mm gives a band of 62 mm.
        double also = 0;
        for (const Elem& e : s.Elemek)
            also = std::max(also, e.Hely.bottom());
        s.Magassag = also + 2;
    }

    QString DatumSzoveg(const QDate& d) const { return d.isValid() ? d.toString(u"yyyy.MM.dd."_s) : QString(); }

    // In a balance letter by fulfilment date, the fixed Hungarian words replace caption 251 when
    // the last row's first language is 1. FejlecSav asks for this only in the first header row.
    QString DatumFejlec(const QString& nyelv) const
    {
        if (FelszolitasEgyenlegkozlo(m_l.Keres) && m_l.TeljesitesSzerint && !m_l.Sorok.isEmpty()
            && m_l.Sorok.last().Nyelvelso == 1)
            return Ketnyelvu() ? QStringLiteral("Dátum") : QStringLiteral("Teljesítés");
        return F(251, nyelv);
    }

    // Left edges in mm, used together with the widths below by both the header and the rows. Each
    // column ends 1 mm before the next (0 + 35 = 35, then 36), and the last ends at 168 + 28 =
    // 196, the full width. Both lists need one entry for each column.
    QList<double> Oszlopok() const { return {0, 36, 62, 92, 110, 140, 168}; }
    QList<double> Szelessegek() const { return {35, 25, 29, 17, 29, 27, 28}; }

    void FejlecSav(Riport& r)
    {
        const double sorMagas = 5;
        // One row needs 5 + 1 = 6 mm and two rows 11 mm; the frame behind them is half a
        // millimetre lower.
        Sav& s = r.SavHozzaadas(SavTipus::OldalFejlec, Ketnyelvu() ? 2 * sorMagas + 1 : sorMagas + 1);
        s.Keret(QRectF(0, 0, kSzel, Ketnyelvu() ? 2 * sorMagas + 0.5 : sorMagas + 0.5), m_l.Ecset)
            .Tolla(TollStilus::Atlatszo)
            .Neve(u"FejlecKeret"_s);
        const QList<double> x = Oszlopok(), w = Szelessegek();
        // The first pass prints the first language and the second pass the other one beneath it. A
        // letter in one language stops after the first.
        for (int sor = 0; sor < (Ketnyelvu() ? 2 : 1); ++sor) {
            const QString nyelv = sor == 0 ? u"NYELVELSO"_s : u"NYELVMASOD"_s;
            const QStringList cimek{F(FelszolitasDijbekero(m_l.Keres) ? 101 : 1, nyelv),
                                    sor == 0 ? DatumFejlec(nyelv) : F(251, nyelv),
                                    F(7, nyelv),
                                    F(252, nyelv),
                                    F(254, nyelv),
                                    F(255, nyelv),
                                    F(256, nyelv)};
            for (int c = 0; c < cimek.size(); ++c)
                Szoveg(s, QRectF(x[c] + 1, sor * sorMagas + 0.5, w[c] - 1, sorMagas), cimek[c], Betu(9, true), "Fejlec")
                    .Igazit(c >= 4 ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        }
        // up to the page where the summary starts, not after it
        s.Elokeszites = [](Sav& sav, const SavHelyzet& h) {
            // The check for a positive page keeps the header visible while no starting page is
            // given. If the summary starts on page 3, pages 1 to 3 keep the header and it
            // disappears from page 4.
            if (h.OsszesitoKezdoOldal > 0 && h.Oldal > h.OsszesitoKezdoOldal)
                sav.Lathato = false;
        };
    }

    RiportFormazo Osszeg() const
    {
        const int t = m_l.Tizedes;
        // The decimal count is captured by value, because the formatter stays in the report after
        // the builder has been destroyed.
        return [t](const QVariant& v) { return SzamFormazas(t, Decimal::FromVariant(v)); };
    }

    void ReszletSav(Riport& r)
    {
        Sav& s = r.SavHozzaadas(SavTipus::Reszletek, 5);
        const QList<double> x = Oszlopok(), w = Szelessegek();
        const QStringList mezok{u"HIVSZAM"_s,   u"DATUM"_s,        u"ESEDEKESSEG"_s, u"DEVIZANEM"_s,
                                u"FIZETENDO"_s, u"KIEGYENLITVE"_s, u"TARTOZAS"_s};
        // An invalid date becomes an empty string, so a row without a due date prints an empty
        // cell.
        const RiportFormazo datum = [](const QVariant& v) { return v.toDate().toString(u"yyyy.MM.dd."_s); };
        for (int c = 0; c < mezok.size(); ++c) {
            // The same 1 mm inset as in the header keeps captions and values in line. Columns 1
            // and 2 are dates, 4 to 6 amounts, and the rest are printed without a formatter.
            Elem& e = s.Mezo(QRectF(x[c] + 1, 0.5, w[c] - 1, 4.5), mezok[c],
                             c == 1 || c == 2 ? datum
                             : c >= 4         ? Osszeg()
                                              : RiportFormazo());
            e.Betu = Betu(9, c == 6);
            e.Neve(u"Sor_"_s + mezok[c]);
            if (c >= 4)
                e.Igazit(Qt::AlignRight | Qt::AlignTop);
        }
    }

    // The pieces are laid out from the right edge: the caption ends at 177 mm, the page number
    // takes 178 to 186, the slash 186 to 188 and the page count 188 to 196.
    void LablecSav(Riport& r)
    {
        Sav& s = r.SavHozzaadas(SavTipus::OldalLablec, 6);
        Szoveg(s, QRectF(kSzel - 79, 1, 60, 4), F(19) + u':', Betu(8), "OldalLabel")
            .Igazit(Qt::AlignRight | Qt::AlignTop);
        // page number "/" page count
        Elem& e = s.Rendszer(QRectF(kSzel - 18, 1, 8, 4), RendszerErtek::OldalSzam);
        e.Betu = Betu(8);
        e.Neve(u"OldalSzam"_s);
        e.Igazit(Qt::AlignRight | Qt::AlignTop);
        Szoveg(s, QRectF(kSzel - 10, 1, 2, 4), u"/"_s, Betu(8), "OldalPer").Igazit(Qt::AlignHCenter | Qt::AlignTop);
        Elem& n = s.Rendszer(QRectF(kSzel - 8, 1, 8, 4), RendszerErtek::OldalakSzama);
        n.Betu = Betu(8);
        n.Neve(u"OldalakSzama"_s);
    }

    void OsszesitoSav(Riport& r)
    {
        Sav& s = r.SavHozzaadas(SavTipus::Osszesito, 10);
        s.Nyujthato = true;
        double y = 1;
        // An empty currency comes from FelszolitasOsszesites for no rows or mixed currencies. The
        // line and the total are then left out and the closing note moves up from 8 mm to 1 mm.
        if (!m_l.Osszesen.Devizanem.isEmpty()) {
            s.Vonal(QRectF(110, 0.5, kSzel - 110, 0));
            Szoveg(s, QRectF(60, y, 107, 5),
                   F(22) + QStringLiteral(" (") + m_l.Osszesen.Devizanem + QStringLiteral("):"), Betu(9, true),
                   "OsszesenLabel")
                .Igazit(Qt::AlignRight | Qt::AlignTop);
            // Placed over the last column, so that its right edge at 168 + 28 = 196 lines up with
            // the debts listed above.
            Szoveg(s, QRectF(168, y, 28, 5), SzamFormazas(m_l.Tizedes, m_l.Osszesen.Tartozas), Betu(9, true),
                   "OsszesenTartozas")
                .Igazit(Qt::AlignRight | Qt::AlignTop);
            y += 7;
        }
        Jegyzet(s, "AlsoSzoveg", y, m_l.AlsoSzoveg);
        Befoglalas(s);
    }

    // Held by reference to avoid copying the rows and captions.
    const TFelszolitasLevel& m_l;
};

} // namespace

Riport FelszolitasRiport(const TFelszolitasLevel& l)
{
    // The builder is a temporary that lives until the end of this statement, long enough for
    // Epites to return the finished report by value.
    return LevelEpito(l).Epites();
}
