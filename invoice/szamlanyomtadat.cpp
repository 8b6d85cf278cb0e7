/*
 * Gathers what one printed invoice needs and turns it into the texts of the print.
 * SzamlaNyomtAdatokBetoltese fills one TSzamlaNyomtAdatok in a fixed order: settings and header,
 * then lines, VAT breakdown, languages, currency texts, captions and copies, because later steps
 * read what earlier ones stored. The text functions then take that structure and no connection,
 * and give an empty string for a text that is not printed. The SzamlaNyomtTabla value picks the
 * table names and the line filter, so a stored invoice and an edit session share the same queries.
 * PeldanyszamMentes is the one write.
 */
#include "invoice/szamlanyomtadat.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/beallitasok.h"
#include "core/cimbontas.h"
#include "core/datamodule.h"
#include "core/forditas.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/szinek.h"
#include "invoice/szamlafej.h"
#include "nav/afaesetek.h"

using namespace Qt::StringLiterals;

namespace {

// Caption tags of the print.
constexpr int kTagFizetendo = 20;
constexpr int kTagOsszesen = 22;
constexpr int kTagModosito = 25;
constexpr int kTagErvenytelenito = 26;
constexpr int kTagModositott = 29;
constexpr int kTagErvenytelenitett = 30;
constexpr int kTagAfaTartalom = 32;
constexpr int kTagKeszitette = 49;
constexpr int kTagForditott = 61;
constexpr int kTagMentes = 80;
constexpr int kTagAfakoronKivul = 81;

// These two select one language in GetSpecForditas. An empty selector is a third mode there, which
// joins both languages.
const QString kNyelvElso = u"NYELVELSO"_s;
const QString kNyelvMasod = u"NYELVMASOD"_s;
// HufSorokKellenek compares the whole setting text with this, so it must match the stored value to
// the letter, accents included.
const QString kCsakAfason = u"Árfolyam csak ÁFA-son"_s;

// The header table in SQL ("zododo", "tempszamla"); the line table is this name followed by
// "tetel".
QString FejTabla(SzamlaNyomtTabla t)
{
    // The session's name starts with "#", and TempTablaNev turns it into the name used in SQL. A
    // table name cannot be bound as a parameter, so it is concatenated; the enum limits it to two
    // fixed names.
    return TempTablaNev(SzamlaNyomtTablaNev(t));
}

QString TetelTabla(SzamlaNyomtTabla t)
{
    return FejTabla(t) + u"tetel"_s;
}

// The lines of the invoice. The session's tables hold one invoice only, and its lines may still
// carry the key of their source (or none) while the header has an id of its own, so there every
// line belongs to the print.
QString TetelFeltetel(SzamlaNyomtTabla t)
{
    return t == SzamlaNyomtTabla::Tarolt ? u"szt.fejid = ?"_s : u"true"_s;
}

// Must stay in step with TetelFeltetel: the stored condition has one placeholder and gets one
// value, the session's "true" has none and gets an empty list. Change one alone and the bound
// values no longer match the SQL.
QVariantList TetelErtekek(SzamlaNyomtTabla t, int id)
{
    return t == SzamlaNyomtTabla::Tarolt ? QVariantList{id} : QVariantList{};
}

// Just the exact text "1" switches a setting on; "0", an empty text or a word such as "true" all
// count as off.
bool Beallitas01(QSqlDatabase db, const QString& kulcs, const QString& alap)
{
    return GetBeallitasKapcsolattal(db, kulcs, alap) == u"1"_s;
}

Decimal FejDecimal(const TSzamlaNyomtAdatok& a, const QString& mezo)
{
    return Decimal::FromVariant(FejErtek(a, mezo));
}

QString FejSzoveg(const TSzamlaNyomtAdatok& a, const QString& mezo)
{
    return FejErtek(a, mezo).toString();
}

// Step 6 of the print: a breakdown row of the short name "FAD", or an exemption case whose code
// holds "FAD" (the domestic and the EU reverse charges).
bool ForditottAdozasE(const std::vector<TAfaBontasSor>& bontas)
{
    // One matching row is enough to mark the whole invoice, so a 27% line next to a "FAD" line
    // gives true. The name pass comes first and needs no case lookup.
    for (const TAfaBontasSor& s : bontas) {
        if (s.RovidNev.compare(u"FAD"_s, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const TAfaBontasSor& s : bontas) {
        if (s.NavCaseId > 0 && GetAfaCaseReason(s.NavCaseId, false, true, false).contains(u"FAD"_s))
            return true;
    }
    return false;
}

void FeliratokBetoltese(QSqlDatabase db, TSzamlaNyomtAdatok& a)
{
    // Both languages come in one query, and an id listed twice still returns its rows once. This
    // has to run after NyelvElso and NyelvMasod are set and before GetSpecForditas is called,
    // which reads captions from this hash alone.
    QSqlQuery q = LekerdezesFuttatas(db,
                                     u"select nyelvid, megnevezes, tag from forditas where nyelvid in (?, ?) "
                                     "order by nyelvid, tag"_s,
                                     {a.NyelvElso, a.NyelvMasod});
    while (q.next())
        a.Feliratok[q.value(0).toInt()].insert(q.value(2).toInt(), q.value(1).toString());
}

void LogoBetoltese(QSqlDatabase db, TSzamlaNyomtAdatok& a)
{
    // A null, empty or non-numeric logoid converts to 0, which means no logo, so the query is
    // skipped.
    const int logoId = FejErtek(a, u"logoid"_s).toInt();
    if (logoId <= 0)
        return;
    QSqlQuery q = LekerdezesFuttatas(db, u"select logokep from logo where id = ?"_s, {logoId});
    // A missing row, or bytes that QImage cannot decode, leaves the picture null without an error.
    if (q.next())
        a.Logo = QImage::fromData(q.value(0).toByteArray());
}

// Step 28: the quantities summed per unit; printed only when every line has the same unit.
void MennyisegOsszegBetoltese(QSqlDatabase db, TSzamlaNyomtAdatok& a)
{
    // With a single line the sum would only repeat its quantity, so at least two lines are needed.
    // The lines must be loaded before this step, since their count is taken from a.Tetelek.
    if (!a.Beallitas.MennyisegOsszegzes || !a.Tetelek || a.Tetelek->SorokSzama() <= 1)
        return;
    QSqlQuery q = LekerdezesFuttatas(db,
                                     u"select sum(szt.mennyiseg) summennyiseg, szt.mee from "_s + TetelTabla(a.Tabla)
                                         + u" szt where "_s + TetelFeltetel(a.Tabla) + u" group by szt.mee"_s,
                                     TetelErtekek(a.Tabla, a.Id));
    if (!q.next())
        return;
    // Read the first group before calling next() again, which moves the query to the following
    // row. A second group means mixed units: 1 db and 2 kg give two rows, and no sum is printed.
    const Decimal osszeg = Decimal::FromVariant(q.value(0));
    const QString mee = q.value(1).toString();
    if (q.next())
        return;
    a.VanMennyisegOsszeg = true;
    a.MennyisegOsszeg = NyomtSzam(osszeg, a.Tizedes.Mennyiseg);
    a.MennyisegOsszegMee = mee;
}

// The split-address row that tells "Ft" from "HUF".
TCimbontasSor CimbontasSora(QSqlDatabase db, const TSzamlaNyomtAdatok& a)
{
    // The session has its own split-address row. In the stored table the letter 'S' is part of the
    // key, because another kind of document may carry the same id.
    if (a.Tabla == SzamlaNyomtTabla::Munkamenet)
        return SzamlaCimbontasSor(db, a.Id);
    return TCimbontasSor{u"CIMBONTAS"_s, a.Id, u'S'};
}

// The part of a breakdown row's caption in one language of the invoice.
QString AfaForditasResz(const TSzamlaNyomtAdatok& a, const TAfaBontasSor& sor, int tag, const QString& nyelvOszlop)
{
    // Hungarian takes the row's own words, the case's text or else the rate's long name; other
    // languages take the caption of the tag. Case 13 with languages 2 and 1 thus gives "Reverse
    // charge" for the first part and "Belföldi fordított adózás" for the second.
    const int nyelv = nyelvOszlop == kNyelvMasod ? a.NyelvMasod : a.NyelvElso;
    if (nyelv != MagyarNyelvId)
        return GetSpecForditas(a, tag, nyelvOszlop);
    return sor.NavCaseId > 0 ? GetAfaCaseReason(sor.NavCaseId, false, false, true) : sor.HosszuNev;
}

QString AfaForditasKiiras(const TSzamlaNyomtAdatok& a, const TAfaBontasSor& sor, int tag)
{
    // Each part names its language explicitly. An empty selector would already join both captions
    // on a bilingual invoice and print them twice.
    QString s = AfaForditasResz(a, sor, tag, kNyelvElso);
    if (a.Ketnyelvu)
        s += u" / "_s + AfaForditasResz(a, sor, tag, kNyelvMasod);
    return u'(' + s + u')';
}

// Step 3 of the payable block: the HUF VAT content and the rate line.
bool HufSorokKellenek(const TSzamlaNyomtAdatok& a)
{
    // The HUF lines need a rate above 0, a currency other than forint and NincsHufAfa false. With
    // the setting kCsakAfason the VAT must also differ from zero; other setting values print the
    // lines even for zero VAT.
    if (FejDecimal(a, u"arfolyam"_s) <= Decimal(0) || IsForintDeviza(a.DevizaSzoveg) || a.NincsHufAfa)
        return false;
    return a.Beallitas.HufVegosszeg != kCsakAfason || !FejDecimal(a, u"afa"_s).IsZero();
}

} // namespace

QString SzamlaNyomtTablaNev(SzamlaNyomtTabla t)
{
    return t == SzamlaNyomtTabla::Tarolt ? QStringLiteral("zododo") : QStringLiteral("#tempszamla");
}

bool SzamlaNyomtTablaErtelmezes(const QString& nev, SzamlaNyomtTabla& t)
{
    // t is written only on a match and keeps its old value when the result is false. Case is
    // ignored but the whole name counts, so "tempszamla" without the "#" is refused.
    if (nev.compare(u"zododo", Qt::CaseInsensitive) == 0) {
        t = SzamlaNyomtTabla::Tarolt;
        return true;
    }
    if (nev.compare(u"#tempszamla", Qt::CaseInsensitive) == 0) {
        t = SzamlaNyomtTabla::Munkamenet;
        return true;
    }
    return false;
}

TSzamlaNyomtBeallitasok SzamlaNyomtBeallitasokBetoltese(QSqlDatabase db)
{
    TSzamlaNyomtBeallitasok b;
    const auto szoveg = [&](const QString& kulcs, const QString& alap) {
        return GetBeallitasKapcsolattal(db, kulcs, alap);
    };
    b.FejlecMindenOldalon = Beallitas01(db, u"Fejléc minden oldalon"_s, u"0"_s);
    b.TetelnevVastag = Beallitas01(db, u"Tételnév vastag kiemelés"_s, u"1"_s);
    b.MegjegyzesDolt = Beallitas01(db, u"Tétel megjegyzés italic"_s, u"1"_s);
    b.Racsozas = Beallitas01(db, u"Bizonylat rácsozás"_s, u"1"_s);
    b.Keret = szoveg(u"Keret megjelenitese"_s, u"0"_s).trimmed().toInt();
    b.ArMegjelenites = szoveg(u"Számlán eredeti egységár feltüntetése"_s, u"1"_s);
    b.HufVegosszeg = szoveg(u"Devizás számlán végösszeg forintban is"_s, u"0"_s);
    b.Sorszamozas = Beallitas01(db, u"Bizonylat sorok sorszamozasa"_s, u"1"_s);
    b.Termekkod = Beallitas01(db, u"Termékkód nyomtatása a számlán"_s, u"0"_s);
    b.Vtsz = Beallitas01(db, u"VTSZ nyomtatása a számlán"_s, u"0"_s);
    b.Keszito = Beallitas01(db, u"Keszito nyomtatása a bizonylaton"_s, u"0"_s);
    // The colour has two fallbacks: the text for a setting without a value, and the QColor for a
    // text that cannot be read. They must agree: 32768 is 0x008000, so blue 0, green 128, red 0.
    b.FizetvePecsetSzin = WindowsSzin(szoveg(u"Fizetve pecsét color"_s, u"32768"_s), QColor(0, 128, 0));
    b.FooterJogszabaly = Beallitas01(db, u"Számla footer jogszabály megjelenítése"_s, u"1"_s);
    // 16309203 is 0xF8DBD3 with blue in the highest byte, the same colour as the QColor beside it.
    b.Ecset = WindowsSzin(szoveg(u"Bizonylat nyomtatás brush"_s, u"16309203"_s), QColor(0xD3, 0xDB, 0xF8));
    b.Alairas1 = szoveg(u"Számla aláírás1"_s, QString());
    b.Alairas2 = szoveg(u"Számla aláírás2"_s, QString());
    b.MennyisegOsszegzes = Beallitas01(db, u"Mennyisegek osszegzese"_s, u"0"_s);
    // An installation value, as the other places that name the maker's site read it.
    b.Weboldal = GetRegFuggo(false, QString(), u"Weboldal"_s, QString()).trimmed();
    return b;
}

QColor WindowsSzin(const QString& szam, QColor alap)
{
    // The marker for an unreadable text lies outside the range 0x00BBGGRR, so it cannot be
    // mistaken for a colour, not even for white, 0x00FFFFFF.
    constexpr TColor kNincs = 0xFFFFFFFFu;
    const TColor c = SzinErtekOlvasasa(szam, kNincs);
    if (c == kNincs)
        return alap;
    // $00BBGGRR: red in the lowest byte.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// The database does the summing, one row for each rate and exemption case. A NULL case counts as 0
// in both the select and the grouping, so such lines fall into one row. The "2" in the order is
// the second selected column, the case. Short names sort as text, which puts "27%" before "5%".
std::vector<TAfaBontasSor> AfaBontas(QSqlDatabase db, SzamlaNyomtTabla tabla, int id)
{
    // The tax authority's VAT summary takes the same rows, so the rate (KULCS) travels with them.
    QSqlQuery q = LekerdezesFuttatas(
        db,
        u"select szt.afakod, coalesce(szt.navcaseid, 0), a.rovidnev, a.hosszunev, a.kulcs, sum(szt.netto) sumnetto, "
        "sum(szt.afa) sumafa, sum(szt.brutto) sumbrutto from "_s
            + TetelTabla(tabla) + u" szt, afakulcs a where szt.afakod = a.id and "_s + TetelFeltetel(tabla)
            + u" group by szt.afakod, coalesce(szt.navcaseid, 0), a.rovidnev, a.hosszunev, a.kulcs "
              "order by a.rovidnev, 2"_s,
        TetelErtekek(tabla, id));
    std::vector<TAfaBontasSor> sorok;
    while (q.next()) {
        TAfaBontasSor s;
        s.AfaKod = q.value(0).toInt();
        s.NavCaseId = q.value(1).toInt();
        s.RovidNev = q.value(2).toString();
        s.HosszuNev = q.value(3).toString();
        s.Kulcs = Decimal::FromVariant(q.value(4));
        s.Netto = Decimal::FromVariant(q.value(5));
        s.Afa = Decimal::FromVariant(q.value(6));
        s.Brutto = Decimal::FromVariant(q.value(7));
        sorok.push_back(s);
    }
    return sorok;
}

TSzamlaNyomtAdatok SzamlaNyomtAdatokBetoltese(QSqlDatabase db, SzamlaNyomtTabla tabla, int id, bool minta)
{
    TSzamlaNyomtAdatok a;
    a.Id = id;
    a.Tabla = tabla;
    a.Minta = minta;
    a.Beallitas = SzamlaNyomtBeallitasokBetoltese(db);

    QSqlQuery fej = LekerdezesFuttatas(db, u"select sz.* from "_s + FejTabla(tabla) + u" sz where sz.id = ?"_s, {id});
    a.Fej = std::make_shared<SqlQueryAdatforras>(fej);
    a.Talalt = a.Fej->SorokSzama() > 0;
    // Without a header the settings are filled but Tetelek stays null, so a caller has to test
    // Talalt before touching the lines.
    if (!a.Talalt)
        return a;

    // The short name comes from a subselect, so a line whose rate row is missing is still
    // returned, with an empty afabetukod; an inner join would drop it.
    QSqlQuery tetelek = LekerdezesFuttatas(
        db,
        u"select szt.*, (select a.rovidnev from afakulcs a where a.id = szt.afakod) afabetukod from "_s
            + TetelTabla(tabla) + u" szt where "_s + TetelFeltetel(tabla) + u" order by szt.id"_s,
        TetelErtekek(tabla, id));
    a.Tetelek = std::make_shared<SqlQueryAdatforras>(tetelek);
    a.Bontas = AfaBontas(db, tabla, id);
    a.ForditottAdozas = ForditottAdozasE(a.Bontas);

    a.Tizedes = TizedesBeallitasBontas(FejSzoveg(a, u"tizedesbeallitasok"_s));
    a.NyelvElso = FejErtek(a, u"nyelvelso"_s).toInt();
    a.NyelvMasod = FejErtek(a, u"nyelvmasod"_s).toInt();
    // A second language of 0 (none chosen) is no second language.
    a.Ketnyelvu = a.NyelvMasod > 0 && a.NyelvElso != a.NyelvMasod;
    a.Eszamla = !FejSzoveg(a, u"ezododofile"_s).trimmed().isEmpty();
    a.NincsHufAfa = !Main().OktatasiCeg && GetBeallitasKapcsolattal(db, u"NAVONLINE-USER"_s, QString()).isEmpty();

    // The home text comes first because a forint invoice prints it in place of its stored code. A
    // stored "HUF" becomes "Ft" between two Hungarian parties, and a stored "Ft" becomes "HUF" for
    // a foreign buyer when the split address asks for it.
    a.HazaiSzoveg = IntelligensHUFFormatum(db, Main().FoDevizaNev, CimbontasSora(db, a));
    const QString deviza = FejSzoveg(a, u"devizanem"_s);
    a.DevizaSzoveg = IsForintDeviza(deviza) ? a.HazaiSzoveg : deviza;

    const QString partner = FejSzoveg(a, u"ugyfelnev"_s).trimmed();
    a.DokumentumNev = minta ? u"Minta - "_s + partner
                            : u"Számla ("_s + FejSzoveg(a, u"zododoszam"_s) + u") - "_s + partner;

    LogoBetoltese(db, a);
    FeliratokBetoltese(db, a);

    // The user's full name is read over the system connection, not the company's db. The caption
    // in front of it needs Feliratok, so this block must follow FeliratokBetoltese.
    const QString login = FejSzoveg(a, u"felhasznalonev"_s).trimmed();
    if (a.Beallitas.Keszito && !login.isEmpty()) {
        const QString nev = GetFelhasznaloTeljesNev(DataModule1().RendszerConnection(), login);
        if (!nev.isEmpty())
            a.KeszitoSzoveg = GetSpecForditas(a, kTagKeszitette) + u": "_s + nev;
    }

    MennyisegOsszegBetoltese(db, a);

    // The stored count is kept beside the computed one. A sample or an invoice that already has a
    // count prints once; otherwise ZododoPeldanyszam decides.
    a.TaroltPeldanyszam = FejErtek(a, u"peldanyszam"_s).toInt();
    if (minta || a.TaroltPeldanyszam > 0)
        a.Peldanyszam = 1;
    else
        a.Peldanyszam = ZododoPeldanyszam(db, FejSzoveg(a, u"fizmodkod"_s), a.Eszamla);
    return a;
}

QVariant FejErtek(const TSzamlaNyomtAdatok& a, const QString& mezo)
{
    // With no source or no row the result is an invalid variant, which converts to an empty text
    // or 0, so the text functions need no check of their own.
    return a.Fej && a.Fej->SorokSzama() > 0 ? a.Fej->Ertek(0, mezo) : QVariant();
}

QString GetSpecForditas(const TSzamlaNyomtAdatok& a, int tag, const QString& nyelvOszlop)
{
    // A selector other than NYELVMASOD, the empty one included, starts from the first language.
    // value() gives an empty text for an unknown language or tag and inserts nothing into the
    // hash.
    const int nyelv = nyelvOszlop.compare(kNyelvMasod, Qt::CaseInsensitive) == 0 ? a.NyelvMasod : a.NyelvElso;
    QString s = a.Feliratok.value(nyelv).value(tag);
    if (nyelvOszlop.isEmpty() && a.Ketnyelvu) {
        const auto masod = a.Feliratok.value(a.NyelvMasod);
        if (masod.contains(tag))
            s += u" / "_s + masod.value(tag);
    }
    return s;
}

QString KettospontosFelirat(const QString& felirat)
{
    // A colon anywhere in the text counts, not just one at its end.
    return felirat.contains(u':') ? felirat : felirat + u':';
}

int ZododoPeldanyszam(QSqlDatabase db, const QString& fizmodKod, bool eszamla)
{
    if (eszamla)
        return 1;
    bool szam = false;
    // The flag tells an empty or non-numeric code apart from a real number; such a code goes
    // straight to the setting.
    const int fizmod = fizmodKod.trimmed().toInt(&szam);
    if (szam) {
        // SZLAPELDANY comes with a schema upgrade: a database without it has no copies per method.
        QSqlQuery q = LekerdezesFuttatas(db, u"select * from fizmod where id = ?"_s, {fizmod});
        // Because the query selects *, a database without the column gives index -1 here instead
        // of an SQL error. The record can be asked before the first next().
        const int mezo = q.record().indexOf(u"szlapeldany"_s);
        if (mezo >= 0 && q.next() && q.value(mezo).toInt() > 0)
            return q.value(mezo).toInt();
    }
    // At least one copy, whatever the setting holds.
    return qMax(1, GetBeallitasKapcsolattal(db, u"Számla példányszáma"_s, u"2"_s).trimmed().toInt());
}

QString NyomtSzam(const Decimal& x, int tizedes)
{
    return SzamFormazas(tizedes, x);
}

QString KedvezmenyCellaSzoveg(const Decimal& kedvezmeny)
{
    return kedvezmeny > Decimal(0) ? NyomtSzam(kedvezmeny, 2) + u'%' : QString();
}

QString KedvezmenyFeliratSzoveg(const Decimal& kedvezmeny, bool magyarEgynyelvu)
{
    const bool kedv = kedvezmeny > Decimal(0);
    // The sign is dropped because the word or the prefix carries it: -10 becomes "10,00% felár" or
    // "+10,00%".
    const QString szazalek = NyomtSzam(kedvezmeny.Abs(), 2);
    if (magyarEgynyelvu)
        return szazalek + (kedv ? u"% kedv."_s : u"% felár"_s);
    return (kedv ? u"-"_s : u"+"_s) + szazalek + u'%';
}

bool MagyarEgynyelvu(const TSzamlaNyomtAdatok& a)
{
    return !a.Ketnyelvu && a.NyelvElso == MagyarNyelvId;
}

QString AfaSorFelirat(const TSzamlaNyomtAdatok& a, const TAfaBontasSor& sor)
{
    // An exemption case outranks the rate's names: case 13 on a "27%" rate still gets the reverse
    // charge caption. A case that is neither reverse charge nor out of scope is captioned as
    // exempt.
    if (sor.NavCaseId >= 1) {
        if (GetAfaCaseReason(sor.NavCaseId, false, true, false).contains(u"FAD"_s))
            return AfaForditasKiiras(a, sor, kTagForditott);
        if (GetAfaCaseReason(sor.NavCaseId, true, false, false).compare(u"vatOutOfScope"_s, Qt::CaseInsensitive) == 0)
            return AfaForditasKiiras(a, sor, kTagAfakoronKivul);
        return AfaForditasKiiras(a, sor, kTagMentes);
    }
    const QString rovid = sor.RovidNev.trimmed();
    // From here the names decide. The long name is upper-cased first, so "Tárgyi adómentes"
    // matches although its short name says nothing about exemption.
    if (sor.HosszuNev.toUpper().contains(u"MENTES"_s))
        return AfaForditasKiiras(a, sor, kTagMentes);
    if (rovid.compare(u"AKK"_s, Qt::CaseInsensitive) == 0 || rovid.compare(u"ÁKK"_s, Qt::CaseInsensitive) == 0)
        return AfaForditasKiiras(a, sor, kTagAfakoronKivul);
    if (rovid.compare(u"FAD"_s, Qt::CaseInsensitive) == 0)
        return AfaForditasKiiras(a, sor, kTagForditott);
    // A plain rate has no caption tag, so its long name is printed just when both languages are
    // Hungarian.
    if (a.NyelvElso == MagyarNyelvId && a.NyelvMasod == MagyarNyelvId)
        return u'(' + sor.HosszuNev + u')';
    return {};
}

QString AlcimSzoveg(const TSzamlaNyomtAdatok& a)
{
    const QString jelzo = FejSzoveg(a, u"hivatkozasjelzo"_s).trimmed().toUpper();
    if (jelzo == u"H"_s)
        return GetSpecForditas(a, kTagModosito);
    if (jelzo == u"S"_s)
        return GetSpecForditas(a, kTagErvenytelenito);
    return {};
}

QString HivatkozasSzoveg(const TSzamlaNyomtAdatok& a)
{
    const QString jelzo = FejSzoveg(a, u"hivatkozasjelzo"_s).trimmed().toUpper();
    int tag = 0;
    if (jelzo == u"H"_s)
        tag = kTagModositott;
    else if (jelzo == u"S"_s)
        tag = kTagErvenytelenitett;
    else
        return {};
    return GetSpecForditas(a, tag) + u": "_s + FejSzoveg(a, u"hivatkozasiszam"_s);
}

int FizetendoTizedes(const TSzamlaNyomtAdatok& a)
{
    return GetDevizaTizedes(a.Tizedes.Vegosszeg, a.DevizaSzoveg);
}

QString KerekitesSzoveg(const TSzamlaNyomtAdatok& a)
{
    const Decimal brutto = FejDecimal(a, u"brutto"_s);
    const Decimal fizetendo = FejDecimal(a, u"fizetendo"_s);
    // The comparison uses the exact amounts, before formatting. A gross of 1002 with 1000 payable
    // prints "-2,00" at two decimals.
    if (brutto == fizetendo)
        return {};
    return NyomtSzam(fizetendo - brutto, a.Tizedes.Reszosszeg);
}

QString FizetendoSzoveg(const TSzamlaNyomtAdatok& a)
{
    return GetSpecForditas(a, kTagFizetendo) + u": "_s + NyomtSzam(FejDecimal(a, u"fizetendo"_s), FizetendoTizedes(a))
           + u' ' + a.DevizaSzoveg;
}

QString AfaTartalomSzoveg(const TSzamlaNyomtAdatok& a)
{
    if (!HufSorokKellenek(a))
        return {};
    const Decimal arfolyam = FejDecimal(a, u"arfolyam"_s);
    // Rounding comes after the multiplication: 68.7898 EUR at 392.5 is 26999.9965 and prints as 27
    // 000. Rounding the VAT to 68.79 first would shift the result.
    QString s = GetSpecForditas(a, kTagAfaTartalom) + u' ' + NyomtSzam(FejDecimal(a, u"afa"_s) * arfolyam, 0) + u' '
                + a.HazaiSzoveg;
    if (a.Beallitas.HufVegosszeg == u"1"_s)
        s += u", "_s + GetSpecForditas(a, kTagOsszesen) + u' ' + NyomtSzam(FejDecimal(a, u"fizetendo"_s) * arfolyam, 0)
             + u' ' + a.HazaiSzoveg;
    return s + u'.';
}

QString ArfolyamSzoveg(const TSzamlaNyomtAdatok& a)
{
    if (!HufSorokKellenek(a))
        return {};
    return u"( 1 "_s + a.DevizaSzoveg + u'=' + NyomtSzam(FejDecimal(a, u"arfolyam"_s), 4) + u' ' + a.HazaiSzoveg
           + u" )"_s;
}

QString BetuvelSzoveg(const TSzamlaNyomtAdatok& a)
{
    if (a.Ketnyelvu || a.NyelvElso != MagyarNyelvId)
        return {};
    const QString szavak = SzamBetuvel(FejDecimal(a, u"fizetendo"_s));
    // "HUF" counts as forint too, so the word "forint" is printed whichever home text the invoice
    // uses.
    if (IsForintDeviza(a.DevizaSzoveg))
        return u'(' + szavak + u" forint)"_s;
    return u'(' + szavak + u' ' + a.DevizaSzoveg + u')';
}

void PeldanyszamMentes(QSqlDatabase db, SzamlaNyomtTabla tabla, int id, int peldanyszam)
{
    LekerdezesFuttatas(db, u"update "_s + FejTabla(tabla) + u" set peldanyszam = ? where id = ?"_s, {peldanyszam, id});
}
