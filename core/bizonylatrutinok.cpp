/*
 * Builds the texts, colours and queries that document windows have in common. The issuer block
 * takes the longest path: the address comes from the company settings or a supplier profile into a
 * TKiallito, is formatted as text, and can also be stored with the document through
 * KiallitoCimIras. An empty text stands for failure on that path. The status text and row colour
 * of an invoice are worked out from the same TZododoAllapot by ordered tests where the first match
 * wins, so the order of the tests is part of the result.
 */
#include "core/bizonylatrutinok.h"

#include <QStringList>
#include <QVariant>

#include "core/beallitasok.h"
#include "core/forditas.h"
#include "core/lekerdezes.h"
#include "core/uzenet.h"

using namespace Qt::StringLiterals;

namespace {

// Caption tags for ForditasLekerdezes, which is given both document languages with them.
constexpr int FeliratBankszamla = 33;
constexpr int FeliratAdoszam = 34;
constexpr int FeliratEUAdoszam = 35;
const QString kSortores = u"\r\n"_s;

QString Beallitas(QSqlDatabase db, const QString& kulcs, const QString& alap = {})
{
    return GetBeallitasKapcsolattal(db, kulcs, alap);
}

// Null, empty and blank-only strings all count as missing.
bool Ures(const QString& s)
{
    return s.trimmed().isEmpty();
}

// The issuer's split address and whether its country is printed.
struct TKiallito {
    // Stays false only when the profile row does not exist, which leads to an empty issuer text
    // and the warning.
    bool Talalt = false;
    TCimAdatok Cim;
    bool OrszagKiirasa = false;
};

// Reads the address from the settings and appends the bank details to EgyebLent, so they are
// stored with the split address as well as printed. With all three given the lines added are the
// caption with a colon, the bank name, the account number and the SWIFT line. The caption is left
// out when there is no account number.
TKiallito CegAdatok(QSqlDatabase db, const QString& bankszamla, const QString& swift, const QString& bankNev,
                    const QString& bankFelirat)
{
    TKiallito k;
    k.Talalt = true;
    TCimAdatok& c = k.Cim;
    c.Orszag = Beallitas(db, u"CEG_ORSZAG"_s, u"Magyarország"_s);
    c.Irsz = Beallitas(db, u"CEG_IRSZ"_s);
    c.Varos = Beallitas(db, u"CEG_VAROS"_s);
    c.Utca = Beallitas(db, u"CEG_CIM"_s);
    c.Adoszam = Beallitas(db, u"CEG_ADOSZAM"_s);
    c.EUAdoszam = Beallitas(db, u"CEG_EUADOSZAM"_s);
    c.EgyebFent = Beallitas(db, u"CEGNEV_MASODIK_SOR"_s);
    c.EgyebLent = Beallitas(db, u"Számlakiállító egyéb adatok"_s);
    if (!Ures(bankszamla)) {
        c.EgyebLent += kSortores + bankFelirat + u":"_s;
        if (!Ures(bankNev))
            c.EgyebLent += kSortores + bankNev;
        c.EgyebLent += kSortores + bankszamla;
    } else if (!Ures(bankNev)) {
        c.EgyebLent += kSortores + bankNev;
    }
    if (!Ures(swift))
        c.EgyebLent += kSortores + u"SWIFT: "_s + swift;
    // Only the exact value 1 turns the country on; for a profile ProfilOrszagKiirasa decides
    // instead.
    k.OrszagKiirasa = Beallitas(db, u"Bizonylaton ország megjelenítése"_s, u"0"_s) == u"1";
    return k;
}

// The values are read by position, so the column list and the indexes 0 to 7 must change together.
TKiallito ProfilAdatok(QSqlDatabase db, int profilId)
{
    TKiallito k;
    QSqlQuery q = LekerdezesFuttatas(db,
                                     u"select KIALL_ORSZAG, KIALL_IRSZ, KIALL_VAROS, KIALL_UTCA, KIALL_ADOSZAM, "
                                     "KIALL_EUADOSZAM, KIALL_EGYEBFENT, KIALL_EGYEBLENT from SZALLITOIPROFIL "
                                     "where ID = ?"_s,
                                     {profilId});
    if (!q.next())
        return k;
    k.Talalt = true;
    TCimAdatok& c = k.Cim;
    c.Orszag = q.value(0).toString();
    c.Irsz = q.value(1).toString();
    c.Varos = q.value(2).toString();
    c.Utca = q.value(3).toString();
    c.Adoszam = q.value(4).toString();
    c.EUAdoszam = q.value(5).toString();
    c.EgyebFent = q.value(6).toString();
    c.EgyebLent = q.value(7).toString();
    k.OrszagKiirasa = ProfilOrszagKiirasa(db, c.Orszag);
    return k;
}

// Updates an existing address row and never inserts one. A statement that runs but matches no row
// also counts as failure, hence the test for exactly one affected row. The table name has to be
// joined into the text because SQL cannot bind names; the values are bound.
bool KiallitoCimIras(QSqlDatabase db, const TCimbontasSor& sor, int profilId, const TCimAdatok& c)
{
    QSqlQuery q = PontosLekerdezes(db);
    const QString tabla = CimbontasTablaNev(sor);
    return LekerdezesProbalas(q,
                              u"update "_s + tabla
                                  + u" set KPROFILID = ?, KIALLADATOK = 'T', KIALL_ORSZAG = ?, KIALL_IRSZ = ?, "
                                    "KIALL_VAROS = ?, KIALL_UTCA = ?, KIALL_ADOSZAM = ?, KIALL_EUADOSZAM = ?, "
                                    "KIALL_EGYEBFENT = ?, KIALL_EGYEBLENT = ? where FEJID = ? and FEJTIPUS = ?"_s,
                              {profilId, SzovegErtek(c.Orszag), SzovegErtek(c.Irsz), SzovegErtek(c.Varos),
                               SzovegErtek(c.Utca), SzovegErtek(c.Adoszam), SzovegErtek(c.EUAdoszam),
                               SzovegErtek(c.EgyebFent), SzovegErtek(c.EgyebLent), sor.FejId, QString(sor.FejTipus)})
           && q.numRowsAffected() == 1;
}

} // namespace

// Puts the block together from top to bottom. Postcode, space and city are written even when
// empty, so the result is never empty and callers can use an empty text as their sign of failure.
QString KiallitoSzovegFormazasa(QSqlDatabase db, int nyelv1, int nyelv2, const TCimAdatok& c, bool orszagKiirasa)
{
    // Called only for a tax number that is filled in, so no caption is read for a line that is not
    // printed.
    const auto felirat = [&](int tag) { return ForditasLekerdezes(db, tag, nyelv1, nyelv2); };
    QString szoveg;
    if (!Ures(c.EgyebFent))
        szoveg += c.EgyebFent + kSortores;
    szoveg += c.Irsz + u" "_s + c.Varos;
    if (orszagKiirasa)
        szoveg += u", "_s + c.Orszag;
    szoveg += kSortores + c.Utca;
    if (!Ures(c.Adoszam))
        szoveg += kSortores + felirat(FeliratAdoszam) + u": "_s + c.Adoszam;
    if (!Ures(c.EUAdoszam))
        szoveg += kSortores + felirat(FeliratEUAdoszam) + u": "_s + c.EUAdoszam;
    szoveg += kSortores + c.EgyebLent;
    return szoveg;
}

// Blanks at the ends and letter case are ignored, so " magyarország" equals the default
// Magyarország and is not printed.
bool ProfilOrszagKiirasa(QSqlDatabase db, const QString& orszag)
{
    // A profile without a country would print a dangling ", ".
    return !Ures(orszag)
           && orszag.trimmed().compare(Beallitas(db, u"Alapértelmezett ország"_s, u"Magyarország"_s).trimmed(),
                                       Qt::CaseInsensitive)
                  != 0;
}

// A positive profilId selects the profile and the bank arguments are then ignored; 0 or less
// selects the company settings. The row is written after formatting, and a failed write discards
// the finished text, so a caller never gets a text whose address was not stored.
QString KiallitoAdatokFeltoltese(QSqlDatabase db, int nyelv1, int nyelv2, const QString& bankszamla,
                                 const QString& swift, const QString& bankNev, int profilId,
                                 const TCimbontasSor* cimsor)
{
    const TKiallito k = profilId > 0 ? ProfilAdatok(db, profilId)
                                     : CegAdatok(db, bankszamla, swift, bankNev,
                                                 ForditasLekerdezes(db, FeliratBankszamla, nyelv1, nyelv2));
    QString szoveg;
    if (k.Talalt) {
        szoveg = KiallitoSzovegFormazasa(db, nyelv1, nyelv2, k.Cim, k.OrszagKiirasa);
        // A negative id is stored as 0, the value for the company's own data.
        if (cimsor && !KiallitoCimIras(db, *cimsor, qMax(profilId, 0), k.Cim))
            szoveg.clear();
    }
    if (szoveg.isEmpty())
        FigyelmeztetoUzenet(u"A cím adatok betöltése nem sikerült!"_s);
    return szoveg;
}

// Stops at the first missing value, so the user gets one warning however many are blank.
bool CegCimEllenorzes(QSqlDatabase db)
{
    for (const QString& kulcs : {u"CEG_CIM"_s, u"CEG_IRSZ"_s, u"CEG_VAROS"_s, u"CEG_ADOSZAM"_s}) {
        if (Ures(Beallitas(db, kulcs))) {
            FigyelmeztetoUzenet(u"Kérem, adja meg a beállításoknál a cég számlázási címét és adószámát!"_s);
            return false;
        }
    }
    return true;
}

TSzallitoiProfilMenu SzallitoiProfilMenu(QSqlDatabase db)
{
    TSzallitoiProfilMenu m;
    // Tag 0 can be passed on as profilId, where it selects the company settings.
    m.Elemek.append({u"Alapbeállítás (Céges címadatok) szerint"_s, 0});
    // ID as second key keeps profiles of the same name in a fixed order.
    QSqlQuery q = LekerdezesFuttatas(
        db, u"select ID, MEGNEVEZES, KIALL_IRSZ from SZALLITOIPROFIL order by MEGNEVEZES, ID"_s);
    QString hianyos;
    while (q.next()) {
        m.Elemek.append({q.value(1).toString(), q.value(0).toInt()});
        // Profiles without a postcode are still offered in the menu; they are only named in the
        // warning.
        if (Ures(q.value(2).toString()))
            hianyos += u" - "_s + q.value(1).toString() + kSortores;
    }
    if (!hianyos.isEmpty())
        m.Figyelmeztetes
            = u"Jogszabályváltozás miatt szükségessé vált a programban használt szállítói profilok "
              "(kiállítói adatok) pontos beazonosítása!\r\n\r\nÉrintett szállítói profilok:\r\n"_s
              + hianyos + kSortores
              + u"A Főképernyő\\Törzsadatok\\Szállítói profil menüpontban a Módosítás gombra kattintva adja meg a "
                "pontos címzést és adószámot!"_s;
    return m;
}

// The query is returned before its first row, so the caller has to call next(). For a list, each
// table gets its position as UNIONPRIO, which decides between documents of the same KELT: with
// "ZODODO,DIJBEKERO" the ZODODO row comes first. That branch returns all documents of the partner,
// while the BEJOVOZODODO branch returns one at most.
QSqlQuery PartnerUtolsoBizonylatAdatai(QSqlDatabase db, const QString& tablaLista, int ugyfelId)
{
    QSqlQuery q = PontosLekerdezes(db);
    try {
        if (tablaLista.trimmed().toUpper() == u"BEJOVOZODODO") {
            LekerdezesFuttatas(q,
                               u"select DEVIZANEM, FIZMODKOD from BEJOVOZODODO where UGYFELID = ? "
                               "order by KELT desc, ID desc limit 1"_s,
                               {ugyfelId});
            return q;
        }
        QStringList sorok;
        QVariantList ertekek;
        const QStringList tablak = tablaLista.split(u',', Qt::SkipEmptyParts);
        for (int i = 0; i < tablak.size(); ++i) {
            const QString tabla = tablak[i].trimmed();
            // Must run before the name is joined into the statement, where it cannot be bound as a
            // value.
            SqlNevEllenorzes(tabla);
            sorok << u"select %1 as UNIONPRIO, KELT, ID, NYELVELSO, NYELVMASOD, DEVIZANEM from %2 where UGYFELID = ?"_s
                         .arg(i + 1)
                         .arg(tabla);
            // One value for each select, to match its question mark.
            ertekek << ugyfelId;
        }
        LekerdezesFuttatas(q, sorok.join(u" union "_s) + u" order by KELT desc, UNIONPRIO, ID desc"_s, ertekek);
    } catch (const AdatbazisHiba&) {
        q = QSqlQuery();
    }
    return q;
}

// The S returned for ZODODO is a table letter and has nothing to do with the cancel mark S in
// HivatkozasJelzo.
QString BizonylatTipusBetu(const QString& tablaNev)
{
    static const QList<std::pair<QString, QString>> betuk = {
        {u"ARAJANLAT"_s, u"A"_s},     {u"DIJBEKERO"_s, u"D"_s}, {u"TELJIGAZOLAS"_s, u"I"_s},
        {u"SZALLITOLEVEL"_s, u"Z"_s}, {u"ZODODO"_s, u"S"_s},
    };
    for (const auto& [tabla, betu] : betuk) {
        if (tabla == tablaNev)
            return betu;
    }
    return {};
}

// An invoice not yet printed or sent reports just that, even if it is overdue or cancels another
// one. Electronic invoices are judged by Kikuldve alone and paper ones by the number of printed
// copies.
QString ZododoAllapotSzoveg(const TZododoAllapot& a, const QDate& ma)
{
    if (!a.EZododo && a.NyomtatottPeldany <= 0)
        return u"Még nincs kinyomtatva!"_s;
    if (a.EZododo && !a.Kikuldve)
        return u"E-számla még nincs kiküldve!"_s;
    if (a.HivatkozasJelzo == u"S")
        return u"Érvénytelenített számla: "_s + a.HivatkozasiSzam;
    if (a.HivatkozasJelzo == u"H")
        return u"Módosított számla: "_s + a.HivatkozasiSzam;
    const bool kiegyenlitett = a.Kiegyenlites.isValid();
    // Has to precede the overdue test, or an overpaid invoice past its due date would be shown as
    // a debt.
    if (a.Kintlevoseg < Decimal(0) && !kiegyenlitett)
        return u"Túlfizetés"_s;
    // Due on 10 March and viewed on 15 March gives 5 days.
    if (!kiegyenlitett && a.Esedekesseg < ma)
        return u"Lejárt kintlévőség (%1 nap)"_s.arg(a.Esedekesseg.daysTo(ma));
    if (kiegyenlitett) {
        // Payment on the due date itself is still on time and gives no text.
        if (a.Kiegyenlites <= a.Esedekesseg)
            return {};
        return u"Késedelmesen kiegyenlített (%1 nap)"_s.arg(a.Esedekesseg.daysTo(a.Kiegyenlites));
    }
    if (a.Esedekesseg == ma)
        return u"Kintlévőség (ma határidős)"_s;
    // Only due dates after ma get here, so the number of days is at least 1.
    return u"Kintlévőség (határidő még %1 nap)"_s.arg(ma.daysTo(a.Esedekesseg));
}

// Follows the order of ZododoAllapotSzoveg, except that a failed NavStatusz comes before
// everything else. Overpaid invoices have no colour of their own and are coloured by their due
// date like other unsettled ones.
TColor ZododoSorSzinezes(const TZododoAllapot& a, const QDate& ma, const MainAllapot& m)
{
    static const int sikertelen[] = {40, 60, 80, 500, 510};
    for (int s : sikertelen) {
        if (a.NavStatusz == s)
            return m.SzinStatuszSikertelen;
    }
    // The same condition as the first two tests in ZododoAllapotSzoveg; change them together so
    // that text and colour agree.
    if ((!a.EZododo && a.NyomtatottPeldany <= 0) || (a.EZododo && !a.Kikuldve))
        return m.SzinZododoNincsNyomtatva;
    if (a.HivatkozasJelzo == u"S")
        return m.SzinZododoStorno;
    if (a.HivatkozasJelzo == u"H")
        return m.SzinZododoHelyesbito;
    // An invoice due today is not overdue yet.
    if (!a.Kiegyenlites.isValid())
        return a.Esedekesseg < ma ? m.SzinZododoLejartKintlevoseg : m.SzinZododoKintlevoseg;
    return a.Kiegyenlites <= a.Esedekesseg ? m.SzinZododoNormal : m.SzinZododoKesedelmesFizeto;
}

// Cuts at the first slash and drops the four digits of the year before it: in "ABC2024/15" the
// slash is at 7, so 3 characters remain, "ABC".
QString UtvonalVegeLevagas(const QString& bizonylatszam)
{
    const int perjel = bizonylatszam.indexOf(u'/');
    if (perjel < 0)
        return {};
    // With fewer than four characters before the slash the length would be negative, and left()
    // would then return the whole number; the lower bound of 0 gives an empty prefix.
    return bizonylatszam.left(qMax(perjel - 4, 0));
}

QString BizonylatLablecSzoveg(const QString& programVerzio, const QString& webcim)
{
    return u"ZELMORAVIT Lendvor "_s + programVerzio + u" - ("_s + webcim + u")"_s;
}

// The leading space lets the caption be appended directly to another text, and the empty result
// adds nothing.
QString KisadozoFelirat(bool kisadozo)
{
    return kisadozo ? u" (Kisadózó)"_s : QString();
}

bool MindigIgaz(const QDate&)
{
    return true;
}
