/*
 * Checks the document helper routines in two ways: against a test database for those that read
 * settings, address rows and supplier profiles, and by plain calls for the rules that need no
 * database. The fixture builds the company tables before each test and fills in settings, one
 * address row and three profiles. A test calls a routine, compares the text it returns and, where
 * it matters, reads the address row back to see what was written. Texts are compared character for
 * character, so line breaks and punctuation belong to the expected result.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/bizonylatrutinok.h"
#include "core/cegesseed.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// Must name the row that SetUp inserts (fejid 12, fejtipus 'S'); KiallitoMezok reads back the same
// fejid.
const TCimbontasSor kSor{u"CIMBONTAS"_s, 12, u'S'};

// Each test gets its own fixture object, so settings changed in one test body start again from the
// values of SetUp in the next.
class KiallitoTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        // The tables come first because the language, translation, setting and profile rows below
        // are stored in them.
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        ASSERT_TRUE(NyelvekFeltoltese(db));
        ASSERT_TRUE(ForditasFeltoltese(db));
        // The second name line heads the issuer's text and the "egyéb adatok" value follows the
        // tax numbers; the expected texts below rely on these exact values.
        const std::pair<const char16_t*, const char16_t*> beallitasok[] = {
            {u"CEG_IRSZ", u"1111"},
            {u"CEG_VAROS", u"Budapest"},
            {u"CEG_CIM", u"Fő utca 1."},
            {u"CEG_ADOSZAM", u"12345678-2-41"},
            {u"CEG_EUADOSZAM", u"HU12345678"},
            {u"CEGNEV_MASODIK_SOR", u"Ügyfélszolgálat"},
            {u"Számlakiállító egyéb adatok", u"Tel: 1234"},
        };
        for (const auto& [k, e] : beallitasok)
            ASSERT_TRUE(SetBeallitas(db, QString::fromUtf16(k), QString::fromUtf16(e)));
        // Only the key columns are filled, so an empty issuer column read back later means that
        // nothing was written to it.
        Futtat(u"insert into cimbontas (fejid, fejtipus) values (12, 'S')"_s);
        // Three shapes of profile: 1 has a foreign country and a null upper text, 2 a Hungarian
        // address with an empty tax number, 3 nulls for country, postcode and tax number.
        Futtat(u"insert into szallitoiprofil (id, megnevezes, kiall_orszag, kiall_irsz, kiall_varos, kiall_utca, "
               "kiall_adoszam, kiall_egyebfent, kiall_egyeblent) values "
               "(1, 'Bécsi iroda', 'Ausztria', '1010', 'Wien', 'Ring 2', 'ATU1234', null, 'Fent nincs'), "
               "(2, 'Győri telep', 'Magyarország', '9021', 'Győr', 'Híd u. 3.', '', 'Győri telep', ''), "
               "(3, 'Régi profil', null, null, 'Szeged', 'Kárász u. 1.', null, null, null)"_s);
    }
    // A failed assertion here leaves only this helper. In SetUp that is enough, because gtest
    // skips the test body after a fatal failure in SetUp.
    void Futtat(const QString& sql) { ASSERT_NO_THROW(LekerdezesFuttatas(db, sql)) << sql.toStdString(); }
    // The positions are used as indexes in the tests: 0 is the profile id, 1 kialladatok, 2 the
    // country, 8 the upper and 9 the lower text. A null column reads as an empty string.
    QStringList KiallitoMezok()
    {
        QSqlQuery q = LekerdezesFuttatas(db, u"select kprofilid, kialladatok, kiall_orszag, kiall_irsz, kiall_varos, "
                                             "kiall_utca, kiall_adoszam, kiall_euadoszam, kiall_egyebfent, "
                                             "kiall_egyeblent from cimbontas where fejid = 12"_s);
        // Stays empty when the row is missing; value(i) on it then gives an empty string instead
        // of failing.
        QStringList l;
        if (q.next()) {
            // The limit has to follow the number of columns in the select above.
            for (int i = 0; i < 10; ++i)
                l << q.value(i).toString();
        }
        return l;
    }

    // Declared before db, so the handle in db is destroyed first and the test database after it.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(KiallitoTeszt, CegesAdatokKetNyelvenBankadatokkal)
{
    // Has to be in place before the call, or a message raised by it would go unseen.
    teszt::UzenetFigyelo figyelo;
    // Language 1 gives the Hungarian half of the labels and 3 the German half; profile 0 means the
    // company's own settings.
    const QString szoveg = KiallitoAdatokFeltoltese(db, 1, 3, u"11111111-22222222"_s, u"TESTHUHB"_s, u"Teszt Bank"_s, 0,
                                                    &kSor);
    // The country is left out of the text, since it is the default one, though the row below still
    // stores it.
    EXPECT_EQ(szoveg, u"Ügyfélszolgálat\r\n1111 Budapest\r\nFő utca 1.\r\n"
                      "Adószám / Steuernummer: 12345678-2-41\r\nEU adószám / USt-IdNr.: HU12345678\r\n"
                      "Tel: 1234\r\nBankszámlaszám / Kontonummer:\r\nTeszt Bank\r\n11111111-22222222\r\n"
                      "SWIFT: TESTHUHB"_s);
    EXPECT_TRUE(figyelo.uzenetek.empty());
    // The bank block has no column of its own: it is appended to the lower text. Field 1 turns to
    // 'T' with the write.
    EXPECT_EQ(KiallitoMezok(),
              (QStringList{u"0"_s, u"T"_s, u"Magyarország"_s, u"1111"_s, u"Budapest"_s, u"Fő utca 1."_s,
                           u"12345678-2-41"_s, u"HU12345678"_s, u"Ügyfélszolgálat"_s,
                           u"Tel: 1234\r\nBankszámlaszám / Kontonummer:\r\nTeszt Bank\r\n11111111-22222222\r\n"
                           "SWIFT: TESTHUHB"_s}));
}

TEST_F(KiallitoTeszt, CegesAdatokOrszaggalEsBankNevvelSzamlaNelkul)
{
    // With this setting on, even the default country is printed, after the city.
    ASSERT_TRUE(SetBeallitas(db, u"Bizonylaton ország megjelenítése"_s, u"1"_s));
    // An empty EU tax number drops its whole line, label included.
    ASSERT_TRUE(SetBeallitas(db, u"CEG_EUADOSZAM"_s, u""_s));
    // Second language 0 gives labels in one language. A bank name without an account number or
    // SWIFT code is printed alone, without the account heading.
    EXPECT_EQ(KiallitoAdatokFeltoltese(db, 1, 0, {}, {}, u"Teszt Bank"_s, 0, nullptr),
              u"Ügyfélszolgálat\r\n1111 Budapest, Magyarország\r\nFő utca 1.\r\nAdószám: 12345678-2-41\r\n"
              "Tel: 1234\r\nTeszt Bank"_s);
    EXPECT_EQ(KiallitoMezok().value(1), QString()); // no row asked: nothing written
}

TEST_F(KiallitoTeszt, SzallitoiProfilbol)
{
    struct Eset {
        int profil;
        // Profile 2 shows that an empty tax number removes its line, while the break after the
        // street stays even with no lower text.
        const char* vart;
    } esetek[] = {
        // Another country than the default one is printed; the lower text stays as stored.
        {1, "1010 Wien, Ausztria\r\nRing 2\r\nTax number / Adószám: ATU1234\r\nFent nincs"},
        {2, "Győri telep\r\n9021 Győr\r\nHíd u. 3.\r\n"},
        {3, " Szeged\r\nKárász u. 1.\r\n"},
    };
    for (const Eset& e : esetek) {
        // The account number 999 is passed in but appears in none of the expected texts: with a
        // profile chosen, the company's bank data is not printed.
        EXPECT_EQ(KiallitoAdatokFeltoltese(db, 2, 1, u"999"_s, {}, {}, e.profil, &kSor), QString::fromUtf8(e.vart))
            << e.profil;
        // The same row is written again in each round, so the id has to follow the profile just
        // used.
        EXPECT_EQ(KiallitoMezok().value(0), QString::number(e.profil));
    }
    // The last profile has a null country, so an empty field shows that no country of an earlier
    // profile was left behind.
    EXPECT_EQ(KiallitoMezok().value(2), QString());
}

// The record dialog formats a profile's address before it is saved: the same text as the
// stored profile gives, and nothing is written anywhere.
TEST_F(KiallitoTeszt, MentetlenProfilCimFormazasa)
{
    // The same data as stored profile 1, so the text must equal the first case of
    // SzallitoiProfilbol. The order is country, postcode, city, street, tax number, EU tax number,
    // upper text, lower text.
    const TCimAdatok becs{u"Ausztria"_s, u"1010"_s, u"Wien"_s, u"Ring 2"_s, u"ATU1234"_s, {}, {}, u"Fent nincs"_s};
    EXPECT_EQ(KiallitoSzovegFormazasa(db, 2, 1, becs, ProfilOrszagKiirasa(db, becs.Orszag)),
              u"1010 Wien, Ausztria\r\nRing 2\r\nTax number / Adószám: ATU1234\r\nFent nincs"_s);
    // Fills all eight fields, so every optional line appears; the country is the default one and
    // stays out of the text.
    const TCimAdatok pecs{u"Magyarország"_s,  u"7621"_s,       u"Pécs"_s,       u"Király u. 5."_s,
                          u"87654321-1-02"_s, u"HU87654321"_s, u"Pécsi bolt"_s, u"Tel: 72/123"_s};
    EXPECT_EQ(KiallitoSzovegFormazasa(db, 1, 0, pecs, ProfilOrszagKiirasa(db, pecs.Orszag)),
              u"Pécsi bolt\r\n7621 Pécs\r\nKirály u. 5.\r\nAdószám: 87654321-1-02\r\nEU adószám: HU87654321\r\n"
              "Tel: 72/123"_s);
    // Field 1 would read 'T' if formatting had written to the address row.
    EXPECT_EQ(KiallitoMezok().value(1), QString());

    // The comparison with the default country ignores letter case and surrounding spaces, and a
    // blank country is never printed.
    const std::pair<const char16_t*, bool> orszagok[] = {
        {u"Ausztria", true}, {u" magyarország ", false}, {u"", false}, {u"  ", false}};
    for (const auto& [orszag, kiirja] : orszagok)
        EXPECT_EQ(ProfilOrszagKiirasa(db, QString::fromUtf16(orszag)), kiirja)
            << QString::fromUtf16(orszag).toStdString();
    // Changing the default turns both answers round. It comes after the loop, which counts on
    // Hungary being the default.
    ASSERT_TRUE(SetBeallitas(db, u"Alapértelmezett ország"_s, u"Ausztria"_s));
    EXPECT_FALSE(ProfilOrszagKiirasa(db, u"Ausztria"_s));
    EXPECT_TRUE(ProfilOrszagKiirasa(db, u"Magyarország"_s));
}

TEST_F(KiallitoTeszt, HianyzoCimsorEsetenUresEsFigyelmeztet)
{
    teszt::UzenetFigyelo figyelo;
    // No row with fejid 99 exists, so the write has no target; the result is then empty even
    // though the company data could be formatted.
    const TCimbontasSor nincs{u"CIMBONTAS"_s, 99, u'S'};
    EXPECT_EQ(KiallitoAdatokFeltoltese(db, 1, 0, {}, {}, {}, 0, &nincs), QString());
    EXPECT_EQ(KiallitoAdatokFeltoltese(db, 1, 0, {}, {}, {}, 77, nullptr), QString()); // unknown profile
    // One warning for each failing call. The assertion is fatal because the next lines index into
    // the list.
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, u"A cím adatok betöltése nem sikerült!"_s);
    EXPECT_EQ(figyelo.uzenetek[0].cim, u"Figyelmeztetés"_s);
}

TEST_F(KiallitoTeszt, CegCimEllenorzes)
{
    EXPECT_TRUE(CegCimEllenorzes(db));
    // A value of blanks only counts as missing.
    ASSERT_TRUE(SetBeallitas(db, u"CEG_VAROS"_s, u"  "_s));
    // Created after the successful check, so the list holds just the message of the failing one.
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(CegCimEllenorzes(db));
    EXPECT_EQ(figyelo.Szovegek(),
              QStringList{u"Kérem, adja meg a beállításoknál a cég számlázási címét és adószámát!"_s});
}

TEST_F(KiallitoTeszt, SzallitoiProfilMenuFigyelmeztetHianyosProfilra)
{
    const TSzallitoiProfilMenu m = SzallitoiProfilMenu(db);
    // The three stored profiles and, in front of them, the company's own data under id 0.
    ASSERT_EQ(m.Elemek.size(), 4);
    EXPECT_EQ(m.Elemek[0], std::make_pair(u"Alapbeállítás (Céges címadatok) szerint"_s, 0));
    EXPECT_EQ(m.Elemek[1], std::make_pair(u"Bécsi iroda"_s, 1));
    // Only profile 3 is listed. The empty tax number of profile 2 is not enough for the warning;
    // the nulls of profile 3 are.
    EXPECT_EQ(m.Figyelmeztetes,
              u"Jogszabályváltozás miatt szükségessé vált a programban használt szállítói profilok (kiállítói "
              "adatok) pontos beazonosítása!\r\n\r\nÉrintett szállítói profilok:\r\n - Régi profil\r\n\r\n"
              "A Főképernyő\\Törzsadatok\\Szállítói profil menüpontban a Módosítás gombra kattintva adja meg a "
              "pontos címzést és adószámot!"_s);
}

TEST_F(KiallitoTeszt, PartnerUtolsoBizonylata)
{
    Futtat(u"insert into arajanlat (id, kiallitonev, kiallitoadatok, ugyfelid, ugyfelnev, ugyfeladatok, kelt, "
           "esedekesseg, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem) "
           "values (5, 'K', '', 3, 'V', '', '2024-03-01', '2024-03-09', '2222', 2, 1, 'EUR')"_s);
    // The first argument is a comma-separated list of tables. The invoice table is empty here, so
    // the row found is the quote of customer 3.
    QSqlQuery q = PartnerUtolsoBizonylatAdatai(db, u"ZODODO,ARAJANLAT"_s, 3);
    ASSERT_TRUE(q.isActive());
    ASSERT_TRUE(q.next());
    // The upper-case name works because Qt looks up field names without regard to case.
    EXPECT_EQ(q.value(u"DEVIZANEM"_s).toString(), u"EUR"_s);
    // A name that is not a plain table name is refused with an inactive query, not with an
    // exception.
    EXPECT_FALSE(PartnerUtolsoBizonylatAdatai(db, u"ZODODO;drop"_s, 3).isActive());
}

// ---- pure rules ----------------------------------------------------------------------------

TEST(BizonylatRutinok, UtvonalVegeEsTipusBetu)
{
    // The year and the serial after the slash are cut off, leaving the prefix; a number without a
    // prefix leaves an empty text.
    EXPECT_EQ(UtvonalVegeLevagas(u"A2024/00012"_s), u"A"_s);
    EXPECT_EQ(UtvonalVegeLevagas(u"2024/00012"_s), QString());
    // With two slashes the cut still starts at the four-digit year, before the first slash.
    EXPECT_EQ(UtvonalVegeLevagas(u"DB-2024/7/1"_s), u"DB-"_s);
    // Without a slash no year can be told apart, so the answer is empty and not the input.
    EXPECT_EQ(UtvonalVegeLevagas(u"A202400012"_s), QString());
    EXPECT_EQ(BizonylatTipusBetu(u"ZODODO"_s), u"S"_s);
    EXPECT_EQ(BizonylatTipusBetu(u"ARAJANLAT"_s), u"A"_s);
    EXPECT_EQ(BizonylatTipusBetu(u"DIJBEKERO"_s), u"D"_s);
    EXPECT_EQ(BizonylatTipusBetu(u"TELJIGAZOLAS"_s), u"I"_s);
    EXPECT_EQ(BizonylatTipusBetu(u"SZALLITOLEVEL"_s), u"Z"_s);
    // Names outside the known kinds give no letter, and the comparison is case-sensitive, as the
    // next line shows.
    EXPECT_EQ(BizonylatTipusBetu(u"BEJOVOZODODO"_s), QString());
    EXPECT_EQ(BizonylatTipusBetu(u"zododo"_s), QString());
    EXPECT_EQ(KisadozoFelirat(true), u" (Kisadózó)"_s);
    EXPECT_EQ(KisadozoFelirat(false), QString());
    EXPECT_EQ(BizonylatLablecSzoveg(u"1.2.3"_s, u"www.pelda.hu"_s), u"ZELMORAVIT Lendvor 1.2.3 - (www.pelda.hu)"_s);
}

TEST(BizonylatRutinok, ZododoAllapotEsSzin)
{
    // A fixed day in place of the clock keeps the day counts in the texts constant.
    const QDate ma(2024, 5, 10);
    const MainAllapot m;
    // The starting state is printed once, 1000 outstanding and due today; a case changes only what
    // it is about.
    TZododoAllapot alap;
    alap.NyomtatottPeldany = 1;
    alap.Kintlevoseg = Decimal(1000);
    alap.Esedekesseg = ma;
    struct Eset {
        // A std::function and not a function pointer, because some of the cases capture the date.
        std::function<void(TZododoAllapot&)> allit;
        const char* szoveg;
        TColor szin;
    } esetek[] = {
        {[](TZododoAllapot& a) { a.NyomtatottPeldany = 0; }, "Még nincs kinyomtatva!", m.SzinZododoNincsNyomtatva},
        {[](TZododoAllapot& a) { a.EZododo = true; }, "E-számla még nincs kiküldve!", m.SzinZododoNincsNyomtatva},
        {[](TZododoAllapot& a) {
             // A sent e-invoice needs no printed copy: with 0 copies the text goes on to the
             // outstanding amount.
             a.EZododo = true;
             a.Kikuldve = true;
             a.NyomtatottPeldany = 0;
         },
         "Kintlévőség (ma határidős)", m.SzinZododoKintlevoseg},
        {[](TZododoAllapot& a) {
             // The reference mark outranks the debt: 1000 is still outstanding, yet the text names
             // the other document.
             a.HivatkozasJelzo = u"S"_s;
             a.HivatkozasiSzam = u"A2024/1"_s;
         },
         "Érvénytelenített számla: A2024/1", m.SzinZododoStorno},
        {[](TZododoAllapot& a) {
             a.HivatkozasJelzo = u"H"_s;
             a.HivatkozasiSzam = u"A2024/2"_s;
         },
         "Módosított számla: A2024/2", m.SzinZododoHelyesbito},
        {[](TZododoAllapot& a) { a.Kintlevoseg = Decimal(-5); }, "Túlfizetés", m.SzinZododoKintlevoseg},
        {[&](TZododoAllapot& a) { a.Esedekesseg = ma.addDays(-1); }, "Lejárt kintlévőség (1 nap)",
         m.SzinZododoLejartKintlevoseg},
        {[&](TZododoAllapot& a) { a.Esedekesseg = ma.addDays(8); }, "Kintlévőség (határidő még 8 nap)",
         m.SzinZododoKintlevoseg},
        {[&](TZododoAllapot& a) {
             // A payment date on the due date gives no text, although the outstanding amount is
             // left at 1000: the payment date decides.
             a.Esedekesseg = ma.addDays(-30);
             a.Kiegyenlites = ma.addDays(-30);
         },
         "", m.SzinZododoNormal},
        {[&](TZododoAllapot& a) {
             // Due 30 days ago and paid 27 days ago, so 30 - 27 = 3 days late, counted to the
             // payment and not to today.
             a.Esedekesseg = ma.addDays(-30);
             a.Kiegyenlites = ma.addDays(-27);
         },
         "Késedelmesen kiegyenlített (3 nap)", m.SzinZododoKesedelmesFizeto},
        {[](TZododoAllapot& a) {
             // This status changes only the colour; the text still follows from the missing print.
             a.NavStatusz = 500;
             a.NyomtatottPeldany = 0;
         },
         "Még nincs kinyomtatva!", m.SzinStatuszSikertelen},
    };
    for (const Eset& e : esetek) {
        // A fresh copy for each case, so that one case's changes do not reach the next.
        TZododoAllapot a = alap;
        e.allit(a);
        EXPECT_EQ(ZododoAllapotSzoveg(a, ma), QString::fromUtf8(e.szoveg));
        EXPECT_EQ(ZododoSorSzinezes(a, ma, m), e.szin) << e.szoveg;
    }
    EXPECT_TRUE(MindigIgaz(QDate(1990, 1, 1)));
}

} // namespace
