/*
 * Checks the invoice header rules against a seeded company database. A fixture case starts from a
 * forint invoice without lines, issued on 2024-03-01 and payable in 8 days, with its header saved
 * and its split-address row created. It then changes the state as the window would, calls a rule
 * and compares the state, the session tables or the messages caught by UzenetFigyelo. Expected
 * dates, amounts and texts are written out as literals, not computed with the rules under test.
 * The two cases that need no database stand outside the fixture.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/cegesseed.h"
#include "core/cimbontas.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "invoice/bizonylattetel.h"
#include "invoice/szamlafej.h"
#include "invoice/szamlamunkamenet.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Amounts are given as text, so a value such as 390.25 does not pass through a double.
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// An empty string gives an invalid QDate, which the case tables use for a missing date.
QDate D(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Decodes UTF-8, which the Hungarian literals need: read as Latin-1, a letter such as ő would turn
// into two wrong characters.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Settings from which the company's issuer text is built. SzallitoiProfilok blanks the tax number
// to provoke the refusal, then restores it.
const std::pair<const char*, const char*> kCegCim[] = {
    {"CEG_IRSZ", "7400"}, {"CEG_VAROS", "Kaposvár"}, {"CEG_CIM", "Fő u. 9."}, {"CEG_ADOSZAM", "22222222-2-14"}};

// Expected when a line cannot be converted and the lines therefore keep their old values.
const QString kAtvaltasHiba = U("A tételek automatikus átváltása nem sikerült! Kézi átváltás szükséges!");

// A company with languages, captions, EUR beside the forint and a payment method of 8 days; a
// fresh edit session whose header is written and whose split-address row exists.
class SzamlaFejTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = k.ceg;
        ASSERT_TRUE(NyelvekFeltoltese(db));
        ASSERT_TRUE(ForditasFeltoltese(db));
        // Becomes the first digit of TizedesBeallitasok, so a forint invoice is expected to show
        // "2000" and an EUR invoice "2222".
        Main().MennyisegTizedes = 2;
        for (const auto& [kulcs, ertek] : kCegCim)
            k.Beallitas(U(kulcs), U(ertek));
        euro = k.Sql(U("insert into devizanem (megnevezes, tizedesear, tizedesresz, tizedesveg, bankzododoszam) "
                       "values ('EUR', 2, 2, 2, 'HU11 1111 EUR') returning id"))
                   .toInt();
        // A different account from the EUR row's, so the issuer text reveals which currency's bank
        // data went into it.
        k.Sql(U("update devizanem set bankzododoszam = '11111111-22222222' where megnevezes = 'Ft'"));
        nyolcNap
            = k.Sql(U("insert into fizmod (megnevezes, esedekesseg) values ('Nyolc nap', 8) returning id")).toInt();
        afa27 = k.Sql(U("select id from afakulcs where kulcs = 27")).toInt();
        // Creates the session tables, so it has to run before the header is saved and the address
        // row is added.
        ASSERT_NO_THROW(SzamlaMunkamenetLetrehozasa(db, 0));
        a.Fej.Devizanem = U("Ft");
        a.Fej.FizmodKod = nyolcNap;
        a.Fej.Kelt = D("2024-03-01");
        a.Fej.Teljesites = D("2024-03-01");
        a.Fej.Esedekesseg = D("2024-03-01");
        a.Fej.ZododoEv = 2024;
        ASSERT_NO_THROW(SzamlaFejMentese(db, a.Fej));
        // While the address table is empty, SzamlaCimbontasSor answers with the header's own id
        // and 'S', and the row is created under that key.
        ASSERT_TRUE(CimbontasLetrehozas(db, SzamlaCimbontasSor(db, a)));
    }

    // Stores the undiscounted price as the unit price too, and net as quantity times that price.
    // The discount therefore shows first after a conversion: 10.5 with 10 percent at rate 400
    // becomes 4200 and a unit price of 3780.
    int Tetel(const char* mennyiseg, const char* orig, const char* kedvezmeny = "0")
    {
        TBizonylatTetel t;
        t.TermekNev = U("Csavar");
        t.Mee = U("db");
        t.Mennyiseg = P(mennyiseg);
        t.OrigEgysegarNetto = P(orig);
        t.Kedvezmeny = P(kedvezmeny);
        t.EgysegarNetto = P(orig);
        t.Netto = P(mennyiseg) * P(orig);
        t.AfaKod = afa27;
        return TetelBeszurasa(db, TempSzamlaTetel, t);
    }

    // Stores a rate for EUR on one day; a day without such a call has no rate of its own.
    void Arfolyam(const char* datum, const char* ertek)
    {
        k.Sql(U("insert into arfolyam (devizanem, datum, ertek) values ('EUR', ?, ?)"),
              {D(datum), P(ertek).ToVariant()});
    }

    // Column list and values must agree in number and order, as one placeholder is made for each
    // value. Columns left out keep the table's defaults. Returns the new partner's id.
    int Partner(const QString& oszlopok, const QVariantList& ertekek)
    {
        QStringList jelek(ertekek.size(), U("?"));
        return k
            .Sql(U("insert into ugyfel (") + oszlopok + U(") values (") + jelek.join(u',') + U(") returning id"),
                 ertekek)
            .toInt();
    }

    // A partner in Pécs with both tax numbers.
    int PecsiPartner(const QVariant& posNev = {}, const QVariant& posOrszag = {}, const QVariant& posIrsz = {},
                     const QVariant& posVaros = {}, const QVariant& posCim = {}, const QVariant& megjegyzes = {})
    {
        // The blanks around the country and after the postcode are deliberate: they show whether
        // the address is trimmed before it is stored.
        return Partner(U("szlanev, szlaorszag, szlairsz, szlavaros, szlacim, adoszam, euadoszam, posnev, posorszag, "
                         "posirsz, posvaros, poscim, megjegyzesszla"),
                       {U("Vevő Kft."), U(" Magyarország "), U("7621 "), U("Pécs"), U("Király u. 1."),
                        U("12345678-2-02"), U("HU12345678"), posNev, posOrszag, posIrsz, posVaros, posCim, megjegyzes});
    }

    teszt::TorzsKornyezet k;
    QSqlDatabase db;
    // The state handed to the rules. gtest builds a new fixture object for each test, so no change
    // here reaches another case.
    TSzamlaAllapot a;
    int euro = 0;
    int nyolcNap = 0;
    int afa27 = 0;
};

// --- Dates

TEST_F(SzamlaFejTeszt, EsedekessegSzabalyok)
{
    // The payment method gives 8 days. Counted from the issue date 2024-03-01 the due date is
    // 2024-03-09; just TELJBOLFIZHAT counts from the performance date 2024-03-05 and gives
    // 2024-03-13. The last row shows that a rule of blanks works like an empty one.
    struct Eset {
        const char* szabaly;
        const char* teljesites; // before; empty: none
        const char* vartEsedekesseg;
        const char* vartTeljesites;
    } esetek[] = {
        {"ESEDEKESSEG", "2024-03-05", "2024-03-09", "2024-03-09"},
        {"KELT", "2024-03-05", "2024-03-09", "2024-03-01"},
        {"TELJBOLFIZHAT", "2024-03-05", "2024-03-13", "2024-03-05"},
        {"", "2024-03-05", "2024-03-09", "2024-03-05"},
        {"", "", "2024-03-09", "2024-03-01"},
        {" ", "", "2024-03-09", "2024-03-01"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(std::string(e.szabaly) + " / " + e.teljesites);
        a.TeljesitesSzabaly = U(e.szabaly);
        a.Fej.Kelt = D("2024-03-01");
        a.Fej.Teljesites = D(e.teljesites);
        // Cleared each time, so a due date left by the previous row cannot pass as a result.
        a.Fej.Esedekesseg = QDate();
        ZododoEsedekessegBeallitas(db, a);
        EXPECT_EQ(a.Fej.Esedekesseg, D(e.vartEsedekesseg));
        EXPECT_EQ(a.Fej.Teljesites, D(e.vartTeljesites));
    }
}

TEST_F(SzamlaFejTeszt, ErvenytelenitoEsModositoSzamlaDatumaiMaradnak)
{
    for (KiallitasMod mod : {KiallitasMod::Storno, KiallitasMod::Modosito}) {
        a.Nyitas.Mod = mod;
        a.Fej.Teljesites = D("2024-02-20");
        a.Fej.Esedekesseg = D("2024-02-25");
        ZododoEsedekessegBeallitas(db, a);
        FizmodValtozas(db, a);
        // The entry date differs from the present issue date, so the call does not stop at its
        // unchanged check; the dates hold because of the invoice mode.
        KeltKilepes(db, a, D("2024-02-01"));
        EXPECT_EQ(a.Fej.Teljesites, D("2024-02-20"));
        EXPECT_EQ(a.Fej.Esedekesseg, D("2024-02-25"));
        // only an emptied due date is refilled
        a.Fej.Esedekesseg = QDate();
        // This function does not look at the mode, so the emptied box gets 2024-03-01 plus 8 days.
        EsedekessegKilepes(db, a);
        EXPECT_EQ(a.Fej.Esedekesseg, D("2024-03-09"));
    }
}

TEST_F(SzamlaFejTeszt, DatumdobozokElhagyasa)
{
    // TELJBOLFIZHAT: a new issue date leaves the due date alone, a new performance date moves it.
    a.TeljesitesSzabaly = U("TELJBOLFIZHAT");
    // A consistent start for the rule: performance on 2024-03-05 plus 8 days is the due date
    // 2024-03-13.
    a.Fej.Teljesites = D("2024-03-05");
    a.Fej.Esedekesseg = D("2024-03-13");
    a.Fej.Kelt = D("2024-03-02");
    KeltKilepes(db, a, D("2024-03-01"));
    EXPECT_EQ(a.Fej.Esedekesseg, D("2024-03-13"));
    a.Fej.Teljesites = D("2024-03-10");
    // The due date is counted again from the new performance date: 2024-03-10 plus 8 days is
    // 2024-03-18.
    TeljesitesKilepes(db, a, D("2024-03-05"));
    EXPECT_EQ(a.Fej.Esedekesseg, D("2024-03-18"));
    // an emptied performance date becomes the issue date, an emptied due date performance + days
    a.Fej.Teljesites = QDate();
    // The box was emptied, so the issue date 2024-03-02 stands in and the later due date of
    // 2024-03-10 is counted from it.
    TeljesitesKilepes(db, a, D("2024-03-10"));
    EXPECT_EQ(a.Fej.Teljesites, D("2024-03-02"));
    a.Fej.Esedekesseg = QDate();
    EsedekessegKilepes(db, a);
    EXPECT_EQ(a.Fej.Esedekesseg, D("2024-03-10"));

    // ESEDEKESSEG: leaving an unchanged issue date changes nothing; a changed one moves both.
    a.TeljesitesSzabaly = U("ESEDEKESSEG");
    a.Fej.Kelt = D("2024-03-01");
    a.Fej.Teljesites = D("2024-03-04");
    // The entry date equals the present one. 2024-03-04 is not what the rule would give, so its
    // survival proves that nothing was recalculated.
    KeltKilepes(db, a, D("2024-03-01"));
    EXPECT_EQ(a.Fej.Teljesites, D("2024-03-04"));
    a.Fej.Kelt = D("2024-03-03");
    // 2024-03-03 plus 8 days is 2024-03-11, and under this rule the performance date takes the
    // same day.
    KeltKilepes(db, a, D("2024-03-01"));
    EXPECT_EQ(a.Fej.Esedekesseg, D("2024-03-11"));
    EXPECT_EQ(a.Fej.Teljesites, D("2024-03-11"));
    // an emptied performance date takes the due date under this rule
    a.Fej.Teljesites = QDate();
    TeljesitesKilepes(db, a, D("2024-03-11"));
    EXPECT_EQ(a.Fej.Teljesites, D("2024-03-11"));
    // an emptied issue date becomes today
    a.Fej.Kelt = QDate();
    // ZododoEv is still 2024, so on a day outside that year this step also passes through the
    // renumbering.
    KeltKilepes(db, a, D("2024-03-03"));
    EXPECT_EQ(a.Fej.Kelt, QDate::currentDate());
    EXPECT_EQ(a.Fej.Esedekesseg, QDate::currentDate().addDays(8));
}

TEST_F(SzamlaFejTeszt, FizetesiModValtozasaEsedekesseget)
{
    // A seeded method with 0 days, so the due date falls on the issue date and a switch to the
    // 8-day method is visible.
    const int keszpenz = k.Sql(U("select id from fizmod where esedekesseg = 0 order by id limit 1")).toInt();
    a.TeljesitesSzabaly = U("KELT");
    a.Fej.FizmodKod = keszpenz;
    FizmodValtozas(db, a);
    EXPECT_EQ(a.Fej.Esedekesseg, D("2024-03-01"));
    a.Fej.FizmodKod = nyolcNap;
    FizmodValtozas(db, a);
    EXPECT_EQ(a.Fej.Esedekesseg, D("2024-03-09"));
    // a payment method that is gone counts 0 days
    a.Fej.FizmodKod = 9999;
    FizmodValtozas(db, a);
    EXPECT_EQ(a.Fej.Esedekesseg, D("2024-03-01"));

    // the partner's payment method comes with the partner only when asked
    const int p = Partner(U("szlanev, fizmodkod"), {U("Nyolcnapos Bt."), nyolcNap});
    a.Fej.FizmodKod = keszpenz;
    // With both flags off the partner brings its name and address but not its payment method, so
    // the due date stays as well.
    UgyfelAdatokBeallitasa(db, a, p, false, false);
    EXPECT_EQ(a.Fej.FizmodKod, keszpenz);
    EXPECT_EQ(a.Fej.Esedekesseg, D("2024-03-01"));
    // With the flag on, the 8-day method is taken over and the date rule runs, which moves the due
    // date from 2024-03-01 to 2024-03-09.
    UgyfelAdatokBeallitasa(db, a, p, true, false);
    EXPECT_EQ(a.Fej.FizmodKod, nyolcNap);
    EXPECT_EQ(a.Fej.Esedekesseg, D("2024-03-09"));
}

TEST_F(SzamlaFejTeszt, KeltModositasTiltasUzenete)
{
    {
        // The block ends this watcher before the next one is created, so the two messages are
        // caught separately.
        teszt::UzenetFigyelo f;
        KeltModositasTiltva(db);
        EXPECT_EQ(f.Szovegek(), QStringList{U("A számla kelte módosítása nincs engedélyezve!")});
    }
    // Any non-empty value switches the message to the one about the online connection.
    k.Beallitas(U("NAVONLINE-USER"), U("techuser"));
    teszt::UzenetFigyelo f;
    KeltModositasTiltva(db);
    EXPECT_EQ(f.Szovegek(),
              QStringList{U("A NAV online kapcsolat miatt a számla kelte módosítása nem engedélyezett!")});
}

// --- Rates

TEST_F(SzamlaFejTeszt, ArfolyamSzabalyok)
{
    // Two stored days with a gap between them, so an exact lookup and one that may reach back give
    // different answers.
    Arfolyam("2024-02-28", "380.5");
    Arfolyam("2024-03-04", "390.25");
    a.Fej.Devizanem = U("EUR");
    // With the issue date 2024-03-02, KELT finds no rate and gives 0, while KELT-ELOTTI goes back
    // to 2024-02-28. The TELJESITES rules do the same from the performance date; from 2024-03-20
    // the last known day is 2024-03-04, hence 390.25.
    struct Eset {
        const char* szabaly;
        const char* teljesites;
        const char* vart;
    } esetek[] = {
        {"KELT", "2024-03-04", "0"},
        {"KELT-ELOTTI", "2024-03-04", "380.5"},
        {"TELJESITES", "2024-03-04", "390.25"},
        {"TELJESITES", "2024-03-03", "0"},
        {"TELJESITES-ELOTTI", "2024-03-03", "380.5"},
        {"TELJESITES-ELOTTI", "2024-03-20", "390.25"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(std::string(e.szabaly) + " " + e.teljesites);
        a.Fej.Kelt = D("2024-03-02");
        a.Fej.Teljesites = D(e.teljesites);
        // Starts from 1, so an expected 0 has to be written by the call and cannot be left over.
        a.Arfolyam = P("1");
        ArfolyamSzabalyValasztas(db, a, U(e.szabaly));
        EXPECT_EQ(a.Arfolyam, P(e.vart));
        EXPECT_EQ(a.ArfolyamSzabaly, U(e.szabaly));
    }
    // the rule's date box left offers again; the other date does not
    a.ArfolyamSzabaly = U("KELT");
    a.Fej.Kelt = D("2024-03-04");
    // The issue date has moved to 2024-03-04, a day with a stored rate, so leaving the box brings
    // 390.25.
    KeltKilepes(db, a, D("2024-03-02"));
    EXPECT_EQ(a.Arfolyam, P("390.25"));
    // This day has a rate of 380.5, so an unchanged 390.25 shows that the performance date plays
    // no part under KELT.
    a.Fej.Teljesites = D("2024-02-28");
    TeljesitesKilepes(db, a, D("2024-03-04"));
    EXPECT_EQ(a.Arfolyam, P("390.25"));

    // the home currency shows 1; a disabled currency group keeps the box
    a.Fej.Devizanem = U("Ft");
    ArfolyamErtekadasa(db, a, U("KELT"));
    EXPECT_EQ(a.Arfolyam, P("1"));
    a.Fej.Devizanem = U("EUR");
    a.PenznemValaszthato = false;
    // 401 is not in the table, so it can survive the call just by being left alone.
    a.Arfolyam = P("401");
    ArfolyamErtekadasa(db, a, U("KELT-ELOTTI"));
    EXPECT_EQ(a.Arfolyam, P("401"));
}

TEST(ArfolyamSzabalyMenu, FeliratokEsSzabalyok)
{
    const QList<std::pair<QString, QString>> vart = {
        {U("Árfolyam a számla kelte szerint"), U("KELT")},
        {U("Árfolyam a számla teljesítés dátuma szerint"), U("TELJESITES")},
        {U("Árfolyam a számla kelte vagy azelőtti utolsó ismert árfolyam szerint"), U("KELT-ELOTTI")},
        {U("Árfolyam a számla teljesítése vagy azelőtti utolsó ismert árfolyam szerint"), U("TELJESITES-ELOTTI")},
    };
    // Compares the order as well as the captions and rules, since the list is given in menu order.
    EXPECT_EQ(ArfolyamSzabalyMenuElemek(), vart);
}

TEST_F(SzamlaFejTeszt, ArfolyamRogzites)
{
    const QDate ma = D("2024-03-10");
    a.Fej.Devizanem = U("EUR");
    a.Fej.Kelt = D("2024-03-02");
    // Two days after ma, so the TELJESITES rule points to a future day while the KELT rules point
    // to 2024-03-02.
    a.Fej.Teljesites = D("2024-03-12");
    a.Arfolyam = P("395");
    // A rate is recorded when the box held 0 on entry, recording is not forbidden and the rate's
    // day is not after ma. Rows two to four break one of these conditions each.
    struct Eset {
        const char* szabaly;
        const char* belepesi;
        bool tiltott;
        bool vart;
    } esetek[] = {
        {"KELT", "0", false, true},        {"KELT", "390", false, false},
        {"KELT", "0", true, false},        {"TELJESITES", "0", false, false}, // the day is after today
        {"KELT-ELOTTI", "0", false, true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(std::string(e.szabaly) + " " + e.belepesi);
        a.ArfolyamSzabaly = U(e.szabaly);
        a.ArfolyamRogzitesTiltott = e.tiltott;
        EXPECT_EQ(GepeltArfolyamRogzitendo(a, P(e.belepesi), ma), e.vart);
    }
    a.ArfolyamRogzitesTiltott = false;
    a.Arfolyam = P("0");
    // The box held 0 on entry and still holds 0, so there is no rate to record.
    EXPECT_FALSE(GepeltArfolyamRogzitendo(a, P("0"), ma)) << "nothing typed";

    a.ArfolyamSzabaly = U("KELT");
    {
        teszt::UzenetFigyelo f;
        EXPECT_TRUE(ArfolyamRogzitesEllenorzes(a, ma));
        EXPECT_TRUE(f.uzenetek.empty());
    }
    a.ArfolyamSzabaly = U("TELJESITES");
    {
        teszt::UzenetFigyelo f;
        EXPECT_FALSE(ArfolyamRogzitesEllenorzes(a, ma));
        EXPECT_EQ(f.Szovegek(), QStringList{U("Az árfolyamtörzsben jővőbeli dátumra nem rögzíthető árfolyam!")});
    }
    // From here the user lacks the right ARFOLYAM_UJ. The rule goes back to KELT, whose day would
    // be accepted, so the refusal comes from the right alone.
    k.KorlatozottFelhasznalo({U("ARFOLYAM_UJ")});
    a.ArfolyamSzabaly = U("KELT");
    teszt::UzenetFigyelo f;
    EXPECT_FALSE(ArfolyamRogzitesEllenorzes(a, ma));
    EXPECT_EQ(f.Szovegek(), QStringList{U("Nincs jogosultsága ehhez a funkcióhoz!")});
}

// --- Currency change and the conversion of the lines

struct TetelErtekek {
    // The amounts of a line that a conversion rewrites; the defaulted comparison lets a whole line
    // be checked in one expectation.
    Decimal orig, origBrutto, egysegar, netto, afa, brutto;
    bool operator==(const TetelErtekek&) const = default;
};

TetelErtekek Ertekek(const TBizonylatTetel& t)
{
    return {t.OrigEgysegarNetto, t.OrigEgysegarBrutto, t.EgysegarNetto, t.Netto, t.Afa, t.Brutto};
}

// gtest finds this overload by the argument's type and prints the amounts of a failed comparison
// in readable form.
void PrintTo(const TetelErtekek& e, std::ostream* os)
{
    for (const Decimal& d : {e.orig, e.origBrutto, e.egysegar, e.netto, e.afa, e.brutto})
        *os << d.ToString().toStdString() << ' ';
}

TEST_F(SzamlaFejTeszt, EurobolForintraADobozArfolyamavalKerdesNelkul)
{
    a.Fej.Devizanem = U("EUR");
    a.Arfolyam = P("400");
    // The first line has a 10 percent discount; the second has a negative quantity and none.
    const int t1 = Tetel("2", "10.5", "10");
    const int t2 = Tetel("-1", "3");
    int kerdesek = 0;
    TSzamlaFejAblakok ablakok;
    // Counts its calls and would cancel if asked. From EUR to forint the 400 in the box is the
    // factor, so no question is expected.
    ablakok.ArfolyamMegadas = [&](const ArfolyamKerdes&) -> std::optional<ArfolyamEredmeny> {
        ++kerdesek;
        return std::nullopt;
    };
    teszt::UzenetFigyelo f;
    ASSERT_TRUE(DevizanemValtozas(db, a, U("Ft"), ablakok));
    EXPECT_EQ(kerdesek, 0);
    EXPECT_TRUE(f.uzenetek.empty());
    // orig 4200, gross 5334; unit 3780; net 7560, VAT 2041.2 -> 2041
    EXPECT_EQ(Ertekek(*TetelBetoltese(db, TempSzamlaTetel, t1)),
              (TetelErtekek{P("4200"), P("5334"), P("3780"), P("7560"), P("2041"), P("9601")}));
    // The sign stays with the quantity: 3 times 400 is a unit price of 1200, so net is -1200, VAT
    // at 27 percent -324 and gross -1524.
    EXPECT_EQ(Ertekek(*TetelBetoltese(db, TempSzamlaTetel, t2)),
              (TetelErtekek{P("1200"), P("1524"), P("1200"), P("-1200"), P("-324"), P("-1524")}));
    EXPECT_EQ(a.Fej.Devizanem, U("Ft"));
    EXPECT_EQ(a.ElozoDevizanem, U("Ft"));
    // The rate of 400 has done its work in the lines; in the forint the box goes back to 1.
    EXPECT_EQ(a.Arfolyam, P("1"));
    EXPECT_EQ(a.Fej.TizedesBeallitasok, U("2000"));
}

TEST_F(SzamlaFejTeszt, ForintbolEurobaMegszakitvaSemmiNemValtozik)
{
    // Gives the prompt a stored rate to suggest, which is checked below in the question's first
    // value.
    Arfolyam("2024-03-01", "395");
    const int t1 = Tetel("2", "4000");
    const TetelErtekek elotte = Ertekek(*TetelBetoltese(db, TempSzamlaTetel, t1));
    a.Arfolyam = P("1");
    a.Fej.TizedesBeallitasok = U("2000");
    std::optional<ArfolyamKerdes> kerdes;
    TSzamlaFejAblakok ablakok;
    // Keeps a copy of the question for the checks below, then answers as a user who cancels.
    ablakok.ArfolyamMegadas = [&](const ArfolyamKerdes& q) -> std::optional<ArfolyamEredmeny> {
        kerdes = q;
        return std::nullopt;
    };
    // The whole header is copied, so the comparison also notices a change in a field this case
    // does not name.
    const TSzamlaFej fejElotte = a.Fej;
    EXPECT_FALSE(DevizanemValtozas(db, a, U("EUR"), ablakok));
    ASSERT_TRUE(kerdes);
    EXPECT_EQ(kerdes->Felirat1, U("1 EUR mennyi Ft?"));
    EXPECT_EQ(kerdes->Ertek1, P("395"));
    EXPECT_EQ(Ertekek(*TetelBetoltese(db, TempSzamlaTetel, t1)), elotte);
    EXPECT_EQ(a.Fej, fejElotte);
    EXPECT_EQ(a.Arfolyam, P("1"));
    // without a prompt at all nothing changes either
    EXPECT_FALSE(DevizanemValtozas(db, a, U("EUR"), {}));
    EXPECT_EQ(a.Fej, fejElotte);
}

TEST_F(SzamlaFejTeszt, ForintbolEurobaAKerdesArfolyamaval)
{
    const int t1 = Tetel("3", "4000", "10");
    TSzamlaFejAblakok ablakok;
    // Answers with a typed rate of 400, from which ArfolyamSzorzo makes the factor for the lines:
    // 4000 Ft becomes 10 EUR.
    ablakok.ArfolyamMegadas = [](const ArfolyamKerdes& q) { return ArfolyamSzorzo(q, P("400"), {}); };
    ASSERT_TRUE(DevizanemValtozas(db, a, U("EUR"), ablakok));
    // orig 10, gross 12.7; unit 9; net 27, VAT 7.29
    EXPECT_EQ(Ertekek(*TetelBetoltese(db, TempSzamlaTetel, t1)),
              (TetelErtekek{P("10"), P("12.7"), P("9"), P("27"), P("7.29"), P("34.29")}));
    EXPECT_EQ(a.Fej.Devizanem, U("EUR"));
    // No rate is stored in this case, so a table lookup after the prompt would have left 0 here.
    EXPECT_EQ(a.Arfolyam, P("400")) << "the prompt's rate, not the table's";
    EXPECT_EQ(a.Fej.TizedesBeallitasok, U("2222"));

    // between two foreign currencies the box keeps the new currency's rate
    k.Sql(U("insert into devizanem (megnevezes, tizedesear, tizedesresz, tizedesveg) values ('USD', 3, 2, 1)"));
    ablakok.ArfolyamMegadas = [](const ArfolyamKerdes& q) {
        // Neither currency is the forint, so the question takes two rates. 400 over 320 is a
        // factor of 1.25, which turns the price of 10 into 12.5 and, less 10 percent, into 11.25.
        EXPECT_TRUE(q.KetArfolyam());
        return ArfolyamSzorzo(q, P("400"), P("320"));
    };
    ASSERT_TRUE(DevizanemValtozas(db, a, U("USD"), ablakok));
    EXPECT_EQ(a.Arfolyam, P("320"));
    // orig 12.5, unit 11.25, net 33.75
    EXPECT_EQ(Ertekek(*TetelBetoltese(db, TempSzamlaTetel, t1)).netto, P("33.75"));
    EXPECT_EQ(Ertekek(*TetelBetoltese(db, TempSzamlaTetel, t1)).egysegar, P("11.25"));
    EXPECT_EQ(a.Fej.TizedesBeallitasok, U("2321"));
}

TEST_F(SzamlaFejTeszt, AtvaltasMindenTetelreVagyEgyikreSem)
{
    a.Fej.Devizanem = U("EUR");
    a.Arfolyam = P("400");
    // One good line stands before the failing one and one after it, so a conversion that stops
    // halfway would show in either of them.
    const int t1 = Tetel("2", "10");
    const int t2 = Tetel("0", "5"); // a zero quantity cannot give unit prices
    const int t3 = Tetel("1", "7");
    std::vector<TetelErtekek> elotte;
    for (int id : {t1, t2, t3})
        elotte.push_back(Ertekek(*TetelBetoltese(db, TempSzamlaTetel, id)));
    teszt::UzenetFigyelo f;
    // Returns true although no line was converted, because false is kept for a cancelled prompt.
    // The currency is Ft afterwards and the user is told to convert by hand.
    EXPECT_TRUE(DevizanemValtozas(db, a, U("Ft"), {}));
    EXPECT_EQ(f.Szovegek(), QStringList{kAtvaltasHiba});
    std::vector<TetelErtekek> utana;
    for (int id : {t1, t2, t3})
        utana.push_back(Ertekek(*TetelBetoltese(db, TempSzamlaTetel, id)));
    // The three lines are compared as a whole with their values from before the call, so a
    // half-done conversion fails here.
    EXPECT_EQ(utana, elotte);
    EXPECT_EQ(a.Fej.Devizanem, U("Ft"));
}

TEST_F(SzamlaFejTeszt, UresSzamlaPenznemeKerdesNelkulArfolyamotKinal)
{
    Arfolyam("2024-03-01", "395");
    TSzamlaFejAblakok ablakok;
    // Fails the test if it is called, since an invoice without lines has nothing to convert.
    ablakok.ArfolyamMegadas = [](const ArfolyamKerdes&) -> std::optional<ArfolyamEredmeny> {
        ADD_FAILURE() << "no lines, no prompt";
        return std::nullopt;
    };
    ASSERT_TRUE(DevizanemValtozas(db, a, U("EUR"), ablakok));
    EXPECT_EQ(a.Arfolyam, P("395"));
    EXPECT_TRUE(ArfolyamSzerkesztheto(a));
    EXPECT_EQ(TetelOszlopFormatum(2, a.Fej.Devizanem), U("#,###0.00 EUR"));
    EXPECT_EQ(TetelOszlopFormatum(0, U("Ft")), U("#,###0 Ft"));
    // loading calls it with the header's own currency: no conversion, the rate offered
    a.Arfolyam = P("0");
    ASSERT_TRUE(DevizanemValtozas(db, a, U("EUR"), ablakok));
    EXPECT_EQ(a.Arfolyam, P("395"));
    // EUR is a foreign currency, yet the rate box closes once the currency group is disabled.
    a.PenznemValaszthato = false;
    EXPECT_FALSE(ArfolyamSzerkesztheto(a));
}

// --- Buyer

TEST_F(SzamlaFejTeszt, VevoAdatokSzovegeEgyEsKetNyelven)
{
    const int p = PecsiPartner();
    UgyfelAdatokBeallitasa(db, a, p, false, false);
    EXPECT_EQ(a.Fej.UgyfelId, p);
    EXPECT_EQ(a.Fej.UgyfelNev, U("Vevő Kft."));
    EXPECT_EQ(a.Fej.UgyfelAdatok, U("7621 Pécs\r\nKirály u. 1.\r\nAdószám: 12345678-2-02\r\nEU adószám: HU12345678"));
    // Reads the stored row itself, as the text alone would not show that country and postcode were
    // trimmed on the way in.
    const TCimbontasCim c = CimbontasCimOlvasas(db, SzamlaCimbontasSor(db, a), CimTipusVevo);
    EXPECT_TRUE(c.Kitoltott);
    EXPECT_EQ(c.Cim.Orszag, U("Magyarország")) << "trimmed";
    EXPECT_EQ(c.Cim.Irsz, U("7621"));

    a.Fej.NyelvMasod = 2;
    // The tax captions are written anew from the split address, so the numbers stay and the
    // captions gain their second language.
    NyelvValtozas(db, a);
    EXPECT_EQ(a.Fej.UgyfelAdatok, U("7621 Pécs\r\nKirály u. 1.\r\nAdószám / Tax number: 12345678-2-02\r\n"
                                    "EU adószám / EU tax number: HU12345678"));
    a.Fej.NyelvMasod = 1;
    // When both languages are the same the caption appears once, so switching back restores the
    // first text exactly.
    NyelvValtozas(db, a);
    EXPECT_EQ(a.Fej.UgyfelAdatok, U("7621 Pécs\r\nKirály u. 1.\r\nAdószám: 12345678-2-02\r\nEU adószám: HU12345678"));

    // a partner that is gone leaves the buyer as it was
    UgyfelAdatokBeallitasa(db, a, 99999, true, true);
    EXPECT_EQ(a.Fej.UgyfelId, p);
    EXPECT_EQ(a.Fej.UgyfelNev, U("Vevő Kft."));
}

TEST_F(SzamlaFejTeszt, ForrasbolMasoltCimbontasSor)
{
    // a conversion's split address still keyed by its delivery note
    k.Sql(U("delete from tempszamlacimbontas"));
    // Replaces the fixture's 'S' row with one that still carries the key of another record type.
    k.Sql(U("insert into tempszamlacimbontas (fejid, fejtipus, kprofilid) values (7, 'Z', 0)"));
    const TCimbontasSor sor = SzamlaCimbontasSor(db, a);
    EXPECT_EQ(sor.FejId, 7);
    EXPECT_EQ(sor.FejTipus, u'Z');
    UgyfelAdatokBeallitasa(db, a, PecsiPartner(), false, false);
    EXPECT_EQ(k.Sql(U("select vevo_varos from tempszamlacimbontas where fejid = 7")).toString(), U("Pécs"));
    // The buyer was written under the key 7 and 'Z'; a second row would mean that the header's own
    // key had been used.
    EXPECT_EQ(k.Sql(U("select count(*) from tempszamlacimbontas")).toInt(), 1);
    // an empty table: the header's own key
    k.Sql(U("delete from tempszamlacimbontas"));
    EXPECT_EQ(SzamlaCimbontasSor(db, a).FejId, a.Fej.Id);
    EXPECT_EQ(SzamlaCimbontasSor(db, a).FejTipus, u'S');
}

TEST_F(SzamlaFejTeszt, OrszagPontosEgyezessel)
{
    // The second row differs from the default in letter case alone and still prints the country;
    // the last has none, so no ", " may dangle after the town.
    struct Eset {
        const char* alapOrszag;
        const char* orszag;
        const char* elsoSor;
    } esetek[] = {
        {"Magyarország", "Magyarország", "7621 Pécs"},
        {"MAGYARORSZÁG", "Magyarország", "7621 Pécs, Magyarország"},
        {"Magyarország", "Ausztria", "7621 Pécs, Ausztria"},
        {"Magyarország", "", "7621 Pécs"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.alapOrszag + std::string(" / ") + e.orszag);
        k.Beallitas(U("Alapértelmezett ország"), U(e.alapOrszag));
        const int p = Partner(U("szlanev, szlaorszag, szlairsz, szlavaros, szlacim"),
                              {U("Vevő"), U(e.orszag), U("7621"), U("Pécs"), U("Király u. 1.")});
        UgyfelAdatokBeallitasa(db, a, p, false, false);
        EXPECT_EQ(a.Fej.UgyfelAdatok, U(e.elsoSor) + U("\r\nKirály u. 1."));
    }
}

TEST_F(SzamlaFejTeszt, SzallitasiCim)
{
    // The text without a note or a shipping block. A case either expects just this or appends its
    // own ending to it.
    const QString alap = U("7621 Pécs\r\nKirály u. 1.\r\nAdószám: 12345678-2-02\r\nEU adószám: HU12345678");
    // In the first case two line breaks stand before the caption, one from joining the lines and
    // one from the block itself. With a note the join stands before the note, so a single break is
    // left. The last case keeps the note's leading blanks.
    struct Eset {
        const char* nev;
        const char* nyomtatas;
        QVariant posNev, posOrszag, posIrsz, posVaros, posCim, megjegyzes;
        QString vart;
    } esetek[] = {
        {"other address",
         "1",
         U("Raktár Kft."),
         U("Magyarország"),
         U("7630"),
         U("Pécs"),
         U("Gyár u. 2."),
         {},
         alap + U("\r\n\r\nPostázási (szállítási) cím:\r\nRaktár Kft.\r\n7630 Pécs\r\nGyár u. 2.")},
        {"same name, foreign country, invoice note", "1", U(" vevő kft. "), U("Ausztria"), U("7630"), U("Pécs"),
         U("Gyár u. 2."), U("Csak előre utalással"),
         alap + U("\r\nCsak előre utalással\r\nPostázási (szállítási) cím:\r\n7630 Pécs, Ausztria\r\nGyár u. 2.")},
        {"same address but case and blanks",
         "1",
         U("VEVŐ KFT. "),
         U("magyarország"),
         U(" 7621"),
         U("PÉCS"),
         U("király u. 1. "),
         {},
         alap},
        {"setting off", "0", U("Raktár Kft."), U("Magyarország"), U("7630"), U("Pécs"), U("Gyár u. 2."), {}, alap},
        {"no street", "1", U("Raktár Kft."), U("Magyarország"), U("7630"), U("Pécs"), U(" "), {}, alap},
        {"invoice note alone",
         "1",
         {},
         {},
         {},
         {},
         {},
         U("  Csak előre utalással"),
         alap + U("\r\n  Csak előre utalással")},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        k.Beallitas(U("Szállítási cím nyomtatása a számlán"), U(e.nyomtatas));
        // A new partner for each case, so no address or note is carried over from the row before.
        const int p = PecsiPartner(e.posNev, e.posOrszag, e.posIrsz, e.posVaros, e.posCim, e.megjegyzes);
        UgyfelAdatokBeallitasa(db, a, p, false, false);
        EXPECT_EQ(a.Fej.UgyfelAdatok, e.vart);
    }
}

TEST_F(SzamlaFejTeszt, SzallitasiCimFeliratNyelvvaltaskor)
{
    k.Beallitas(U("Szállítási cím nyomtatása a számlán"), U("1"));
    const int p = PecsiPartner(U("Raktár Kft."), U("Magyarország"), U("7630"), U("Pécs"), U("Gyár u. 2."));
    UgyfelAdatokBeallitasa(db, a, p, false, false);
    EXPECT_EQ(a.SzallitasiCimFelirat, U("Postázási (szállítási) cím:"));
    a.Fej.NyelvMasod = 2;
    // The shipping caption is stored inside the address row's free text, so it is swapped there;
    // the tax captions are produced again with the text.
    NyelvValtozas(db, a);
    EXPECT_EQ(a.Fej.UgyfelAdatok,
              U("7621 Pécs\r\nKirály u. 1.\r\nAdószám / Tax number: 12345678-2-02\r\nEU adószám / EU tax number: "
                "HU12345678\r\n\r\nPostázási (szállítási) cím / Mailing (delivery) address:\r\nRaktár Kft.\r\n"
                "7630 Pécs\r\nGyár u. 2."));
    EXPECT_EQ(a.SzallitasiCimFelirat, U("Postázási (szállítási) cím / Mailing (delivery) address:"));
}

TEST_F(SzamlaFejTeszt, KorabbanGepeltVevoAdatokFeliratcsereje)
{
    // buyer data of an earlier version: no split address, the captions swapped in the text
    a.AdoszamFelirat = U("Adószám:");
    // Blank captions must not be searched for. This one and the cleared shipping caption below
    // leave the text alone and stay as they are.
    a.EUAdoszamFelirat = U("   ");
    a.SzallitasiCimFelirat.clear();
    // The lower-case "adószám:" must not match, and of the two exact matches just the first one
    // changes.
    a.Fej.UgyfelAdatok = U("Pécs\r\nadószám: 1\r\nAdószám: 12345678-2-02\r\nAdószám: 2");
    a.Fej.NyelvMasod = 3;
    // The fixture's address row exists but holds no buyer data, so the call takes the branch that
    // swaps captions in the header text.
    NyelvValtozas(db, a);
    EXPECT_EQ(a.Fej.UgyfelAdatok, U("Pécs\r\nadószám: 1\r\nAdószám / Steuernummer: 12345678-2-02\r\nAdószám: 2"));
    EXPECT_EQ(a.AdoszamFelirat, U("Adószám / Steuernummer:"));
    EXPECT_EQ(a.EUAdoszamFelirat, U("   "));
}

TEST_F(SzamlaFejTeszt, SzamlazasiMod)
{
    // "E" and "P" set the type, and "X" leaves it as it was. The last two rows show that "E" has
    // no effect when the type cannot be chosen or the caller did not ask for it.
    struct Eset {
        const char* mod;
        bool valaszthato;
        bool elotte;
        bool kert;
        bool vart;
    } esetek[] = {
        {"E", true, false, true, true},   {"P", true, true, true, false},   {"X", true, true, true, true},
        {"E", false, false, true, false}, {"E", true, false, false, false},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(std::string(e.mod) + (e.valaszthato ? " shown" : " hidden") + (e.kert ? " asked" : ""));
        const int p = Partner(U("szlanev, zododozasimod"), {U("Vevő"), U(e.mod)});
        a.TipusValaszthato = e.valaszthato;
        a.EszamlaTipus = e.elotte;
        UgyfelAdatokBeallitasa(db, a, p, false, e.kert);
        EXPECT_EQ(a.EszamlaTipus, e.vart);
    }
}

TEST_F(SzamlaFejTeszt, PartnerAdatlapEsCimszerkeszto)
{
    // Id 5 needs no partner row, because the function looks at the id and the user's right, not at
    // the register.
    struct Eset {
        int id;
        const char* nev;
        bool vart;
        const char* uzenet;
    } esetek[] = {
        {0, "Gépelt Bt.", false,
         "A partner nevét szabadon gépelte be és nem a törzsből választotta ki, emiatt a partnernek nincs "
         "adatlapja!"},
        {0, " ", false, "A Keresés gombra kattintva előbb válasszon ki egy partnert!"},
        {5, "Vevő", true, nullptr},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        a.Fej.UgyfelId = e.id;
        a.Fej.UgyfelNev = U(e.nev);
        teszt::UzenetFigyelo f;
        EXPECT_EQ(PartnerAdatlapNyithato(a), e.vart);
        EXPECT_EQ(f.Szovegek(), e.uzenet ? QStringList{U(e.uzenet)} : QStringList{});
    }

    a.Fej.UgyfelNev = U("  ");
    bool megnyitva = false;
    // Stands in for the address editor: it notes that it was opened, fills in an address and
    // confirms.
    const CimSzerkesztoAblak ablak = [&](const QString&, int, TCimAdatok& c) {
        megnyitva = true;
        c.Irsz = U("1011");
        c.Varos = U("Budapest");
        c.Utca = U("Fő u. 1.");
        return true;
    };
    {
        teszt::UzenetFigyelo f;
        EXPECT_FALSE(UgyfelCimSzerkesztes(db, a, ablak));
        EXPECT_EQ(f.Szovegek(), QStringList{U("Kérem, először adja meg a partner nevét!")});
        // The name consists of blanks, so the warning has to come before the editor opens.
        EXPECT_FALSE(megnyitva);
    }
    a.Fej.UgyfelNev = U("Gépelt Bt.");
    // Emptied first, so the expected text can come just from the address the editor returned. It
    // has no tax numbers, hence no caption lines.
    a.Fej.UgyfelAdatok.clear();
    EXPECT_TRUE(UgyfelCimSzerkesztes(db, a, ablak));
    EXPECT_EQ(a.Fej.UgyfelAdatok, U("1011 Budapest\r\nFő u. 1."));
}

// --- Offers from the partner's last document

TEST_F(SzamlaFejTeszt, IntelligensFelajanlas)
{
    Arfolyam("2024-03-01", "395");
    const int p = PecsiPartner();
    // The partner's earlier invoice in languages 1 and 2. Its currency is written "eur", to show
    // that the name is taken over as stored while decimals and rate are still found.
    k.Sql(U("insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, ugyfelid, "
            "ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, netto, afa, brutto, "
            "fizetendo, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, arfolyam) values ('A/1', 2024, 1, "
            "'Teszt', 'Bp', ?, 'Vevő', 'Pécs', 1, 'x', '2024-02-01', '2024-02-01', '2024-02-01', 0, 0, 0, 0, "
            "'2222', 1, 2, 'eur', 395)"),
          {p});
    TSzamlaFejAblakok ablakok;
    // setting off, or a copied invoice: nothing offered
    for (const auto& [beallitas, forrasId] : {std::pair{"0", 0}, std::pair{"1", 12}}) {
        k.Beallitas(U("EU adomentes eszleles"), U(beallitas));
        a.Nyitas.ForrasId = forrasId;
        EXPECT_FALSE(IntelligensFelajanlasFunkcio(db, a, p, ablakok));
        EXPECT_EQ(a.Fej.Devizanem, U("Ft"));
        EXPECT_EQ(a.Fej.NyelvMasod, 1);
    }
    a.Nyitas.ForrasId = 0;
    UgyfelAdatokBeallitasa(db, a, p, false, false);
    // The language offer comes after the buyer text is built, so the check for "Tax number" below
    // also proves that the captions were rewritten.
    EXPECT_FALSE(UgyfelValasztas(db, a, p, ablakok)) << "a rate is stored: the box needs no focus";
    EXPECT_EQ(a.Fej.NyelvMasod, 2);
    EXPECT_EQ(a.Fej.Devizanem, U("eur"));
    EXPECT_EQ(a.Arfolyam, P("395"));
    EXPECT_TRUE(a.Fej.UgyfelAdatok.contains(U("Adószám / Tax number: 12345678-2-02")));

    // no rate for the day: the rate box asks for the focus
    a.Fej.Devizanem = U("Ft");
    a.Fej.Kelt = D("2024-03-05");
    EXPECT_TRUE(IntelligensFelajanlasFunkcio(db, a, p, ablakok));
    EXPECT_EQ(a.Arfolyam, P("0"));
}

// --- Issuer

TEST_F(SzamlaFejTeszt, SzallitoiProfilok)
{
    const int profil = k.Sql(U("insert into szallitoiprofil (megnevezes, kiall_irsz, kiall_varos, kiall_utca, "
                               "kiall_adoszam) values ('Bolt', '1011', 'Budapest', 'Fő u. 1.', '11111111-2-41') "
                               "returning id"))
                           .toInt();
    SzallitoiprofilBeallitasa(db, a, profil);
    EXPECT_EQ(a.SzallitoiProfilId, profil);
    EXPECT_EQ(a.Fej.KiallitoAdatok, U("1011 Budapest\r\nFő u. 1.\r\nAdószám: 11111111-2-41\r\n"));
    // The profile's id is also stored in the split-address row.
    EXPECT_EQ(k.Sql(U("select kprofilid from tempszamlacimbontas")).toInt(), profil);

    // a profile that is gone is only remembered
    SzallitoiprofilBeallitasa(db, a, 9999);
    EXPECT_EQ(a.SzallitoiProfilId, 9999);
    EXPECT_EQ(a.Fej.KiallitoAdatok, U("1011 Budapest\r\nFő u. 1.\r\nAdószám: 11111111-2-41\r\n"));

    // the company's data need its address and tax number
    k.Beallitas(U("CEG_ADOSZAM"), U(""));
    {
        teszt::UzenetFigyelo f;
        // The text is cleared before the company's data are checked, so it ends up empty and does
        // not keep the profile's address.
        SzallitoiprofilBeallitasa(db, a, 0);
        EXPECT_EQ(a.SzallitoiProfilId, 0);
        EXPECT_EQ(a.Fej.KiallitoAdatok, QString());
        EXPECT_EQ(f.Szovegek(),
                  QStringList{U("Kérem, adja meg a beállításoknál a cég számlázási címét és adószámát!")});
    }
    k.Beallitas(U("CEG_ADOSZAM"), U("22222222-2-14"));
    SzallitoiprofilBeallitasa(db, a, 0);
    EXPECT_TRUE(a.Fej.KiallitoAdatok.startsWith(U("7400 Kaposvár\r\nFő u. 9.\r\nAdószám: 22222222-2-14\r\n")));
    EXPECT_TRUE(a.Fej.KiallitoAdatok.contains(U("11111111-22222222")));
    // the bank account follows the currency
    Arfolyam("2024-03-01", "395");
    // The invoice has no lines, so an empty set of dialogs is enough and the change goes through.
    ASSERT_TRUE(DevizanemValtozas(db, a, U("EUR"), {}));
    EXPECT_TRUE(a.Fej.KiallitoAdatok.contains(U("HU11 1111 EUR")));
    EXPECT_FALSE(a.Fej.KiallitoAdatok.contains(U("11111111-22222222")));
    // while the loading settles the issuer nothing is rebuilt
    a.KiallitoBetoltesFolyamatban = true;
    // A marker text that any rebuild would replace, used again in the checks below.
    a.Fej.KiallitoAdatok = U("betöltött");
    KiallitoAdatokErtekadasa(db, a);
    EXPECT_EQ(a.Fej.KiallitoAdatok, U("betöltött"));
    a.KiallitoBetoltesFolyamatban = false;

    // a language change rebuilds the issuer, except issuer data left as loaded
    a.Fej.NyelvMasod = 2;
    NyelvValtozas(db, a);
    EXPECT_TRUE(a.Fej.KiallitoAdatok.contains(U("Adószám / Tax number: 22222222-2-14")));
    // -1 marks an issuer text to be kept; the language change to 3 below would otherwise rebuild
    // it.
    a.SzallitoiProfilId = -1;
    a.Fej.KiallitoAdatok = U("betöltött");
    a.Fej.NyelvMasod = 3;
    NyelvValtozas(db, a);
    EXPECT_EQ(a.Fej.KiallitoAdatok, U("betöltött"));

    // while the invoice loads, neither a currency nor a language change rebuilds the issuer
    a.SzallitoiProfilId = 0;
    a.BetoltesFolyamatban = true;
    ASSERT_TRUE(DevizanemValtozas(db, a, U("Ft"), {}));
    NyelvValtozas(db, a);
    EXPECT_EQ(a.Fej.KiallitoAdatok, U("betöltött"));
    a.BetoltesFolyamatban = false;
    a.SzallitoiProfilId = -1;

    // a cancelling invoice keeps its profile
    a.Nyitas.Mod = KiallitasMod::Storno;
    teszt::UzenetFigyelo f;
    EXPECT_FALSE(SzallitoiProfilValasztas(db, a, profil));
    EXPECT_EQ(f.Szovegek(),
              QStringList{U("Érvénytelenítő számla kiállítása esetén a szállítói profil nem változtatható meg!")});
    // A refused choice does not even remember the new id; the same call succeeds below once the
    // mode is Uj.
    EXPECT_EQ(a.SzallitoiProfilId, -1);
    a.Nyitas.Mod = KiallitasMod::Uj;
    EXPECT_TRUE(SzallitoiProfilValasztas(db, a, profil));
    EXPECT_EQ(a.SzallitoiProfilId, profil);
}

TEST(NyelviFeliratCsere, ElsoPontosEgyezes)
{
    // The first row changes one of two matches. The second differs in case and the last two have
    // blank captions, so there both text and remembered caption stay as they were.
    struct Eset {
        const char* szoveg;
        const char* felirat;
        const char* vartSzoveg;
        const char* vartFelirat;
    } esetek[] = {
        {"Adószám: 1\r\nAdószám: 2", "Adószám:", "Tax: 1\r\nAdószám: 2", "Tax:"},
        {"adószám: 1", "Adószám:", "adószám: 1", "Adószám:"},
        {"Adószám: 1", "  ", "Adószám: 1", "  "},
        {"Adószám: 1", "", "Adószám: 1", ""},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.szoveg);
        QString szoveg = U(e.szoveg), felirat = U(e.felirat);
        NyelviFeliratCsere(szoveg, felirat, U("Tax:"));
        EXPECT_EQ(szoveg, U(e.vartSzoveg));
        EXPECT_EQ(felirat, U(e.vartFelirat));
    }
}

} // namespace
