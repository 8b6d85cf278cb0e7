/*
 * Tests the code that loads, checks, saves and helps fill in a company's address and tax data,
 * against a PostgreSQL database. The fixture keeps the connections in one environment object;
 * tests put rows into beallitasok, call the functions under test and read the rows back. Saving
 * must be all or nothing. A check reports its first finding as a result object, either a message
 * or a question, and a question is passed by calling the check again with that question in the
 * list of yes answers. Message boxes that the code shows itself are caught by a watcher, so tests
 * can also require silence.
 */
#include "shell/cimadatoklogika.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// With no length given, fromUtf16 reads up to the terminating zero. This lets the case tables hold
// plain pointers to accented literals and build the QString only when a case runs.
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// GoogleTest builds a new fixture object for each test, so k is constructed afresh and the helpers
// work on that test's own connections.
class Cimadatok : public ::testing::Test {
protected:
    // Loading needs the system database and the company id besides the settings, because the
    // company name does not come from beallitasok: it is there even when that table is empty.
    TCimadatok Betoltes() { return CimadatokBetoltese(k.ceg, k.rendszer.db, k.CegId); }
    // The fallback is a marker that no test expects as a value, so a missing key cannot pass for
    // one stored with empty text.
    QString Ertek(const QString& kulcs) { return GetBeallitasKapcsolattal(k.ceg, kulcs, QStringLiteral("<nincs>")); }
    // Every stored row, "key=value", in key order.
    QStringList Sorok()
    {
        QStringList l;
        QSqlQuery q(k.ceg);
        // Without coalesce a NULL value would read as empty text and look the same as a stored
        // empty string. The fixed order lets two snapshots be compared with ==.
        EXPECT_TRUE(q.exec(QStringLiteral("select cim, coalesce(ertek, '<null>') from beallitasok order by cim")));
        while (q.next())
            l << q.value(0).toString() + u'=' + q.value(1).toString();
        return l;
    }
    // A statement that cannot be prepared (DDL).
    void Ddl(const QString& sql)
    {
        // exec with the text given directly sends the statement without a prepare step. A failure
        // is reported with the driver's error text and the test goes on.
        QSqlQuery q(k.ceg);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // Data that passes every check of a company without an online-invoice account.
    static TCimadatok Ervenyes()
    {
        TCimadatok a;
        a.Szla = {QStringLiteral("Teszt Kft."), U(u"Magyarország"), QStringLiteral("6720"), QStringLiteral("Szeged"),
                  U(u"Kárász utca 1.")};
        a.Pos = a.Szla;
        // The eighth digit is a check digit that must fit. Weights 9, 7, 3, 1, 9, 7, 3 on 1234567
        // give 9+14+9+4+45+42+21 = 144, and 10 - 4 = 6. The tests use 12345675 as the number that
        // fails this.
        a.Adoszam = QStringLiteral("12345676-2-06");
        return a;
    }
    // By default the original number equals the one in Ervenyes(), so the tax number counts as
    // unchanged unless a test alters one of them. An empty online argument means no online
    // service, and igenek lists the questions already answered with yes.
    TCimadatokEllenorzes Ellenorzes(const TCimadatok& a, const QString& eredeti = QStringLiteral("12345676-2-06"),
                                    bool oktatasi = false, const AdoszamOnlineLekerdezes& online = {},
                                    const QList<CimadatokKerdes>& igenek = {})
    {
        return CimadatokEllenorzese(k.ceg, a, eredeti, oktatasi, online, igenek);
    }
    // A company that has had a tax number: the NAV connection question is not asked.
    void TaroltAdoszam() { k.Beallitas(QStringLiteral("CEG_ADOSZAM"), QStringLiteral("12345676-2-06")); }
    // This key decides which way a tax number is handled: with it a changed number is checked for
    // validity, and the question about connecting to NAV is not asked.
    void NavFiok() { k.Beallitas(QStringLiteral("NAVONLINE-USER"), QStringLiteral("techuser1")); }

    teszt::TorzsKornyezet k;
};

// With no settings stored, both address groups still get the default country, the flags are off
// and the other texts are empty.
TEST_F(Cimadatok, BetoltesAlapertekekkelEsACegnevvel)
{
    const TCimadatok a = Betoltes();
    // The {} fields are null strings. Qt treats null and empty strings as equal, so this
    // comparison does not tell the two apart.
    EXPECT_EQ(a.Szla, (TPartnerCim{QStringLiteral("Teszt Kft."), U(u"Magyarország"), {}, {}, {}}));
    // An empty postal name shows the company's name.
    EXPECT_EQ(a.Pos, (TPartnerCim{QStringLiteral("Teszt Kft."), U(u"Magyarország"), {}, {}, {}}));
    EXPECT_TRUE(a.Adoszam.isEmpty());
    EXPECT_TRUE(a.EUAdoszam.isEmpty());
    EXPECT_TRUE(a.EgyebAdatok.isEmpty());
    EXPECT_TRUE(a.ListaSor1.isEmpty());
    EXPECT_TRUE(a.ListaSor2.isEmpty());
    EXPECT_FALSE(a.OrszagMegjelenites);
    EXPECT_FALSE(a.Kata);
    EXPECT_FALSE(a.KeszitoNyomtatasa);
    EXPECT_TRUE(Sorok().isEmpty()); // loading writes nothing
}

// Round trip of the whole structure. The blanks around the values are there to show that saving
// trims the single-line fields, while the multi-line text keeps its blanks.
TEST_F(Cimadatok, MindenKulcsMentveEsVisszaolvasva)
{
    TCimadatok a;
    a.Szla = {QStringLiteral("Teszt Kft."), U(u" Ausztria "), QStringLiteral(" 1010 "), U(u" Wien "), U(u" Ring 1. ")};
    a.Pos = {U(u" Posta Bt. "), U(u" Magyarország "), QStringLiteral(" 6720 "), QStringLiteral(" Szeged "),
             U(u" Pf. 12. ")};
    a.Adoszam = QStringLiteral(" 12345676-2-06 ");
    a.EUAdoszam = QStringLiteral(" HU12345676 ");
    a.OrszagMegjelenites = true;
    // Line breaks are \n in memory and \r\n in the table. The blanks before the breaks and the
    // closing break must survive, so this field must not be trimmed like the others.
    a.EgyebAdatok = QStringLiteral(" EV-szám: 123 \nBank: 11111111-22222222 \n");
    a.ListaSor1 = QStringLiteral(" Teszt Kft. ");
    a.ListaSor2 = QStringLiteral(" Adószám: 12345676-2-06 ");
    a.Kata = true;
    a.KeszitoNyomtatasa = true;
    ASSERT_TRUE(CimadatokMentese(k.ceg, a));

    struct Eset {
        const char16_t* kulcs;
        const char16_t* ertek;
    } const esetek[] = {
        {u"CEG_ORSZAG", u"Ausztria"},
        {u"CEG_IRSZ", u"1010"},
        {u"CEG_VAROS", u"Wien"},
        {u"CEG_CIM", u"Ring 1."},
        {u"CEG_ADOSZAM", u"12345676-2-06"},
        {u"CEG_EUADOSZAM", u"HU12345676"},
        {u"Bizonylaton ország megjelenítése", u"1"},
        {u"Számlakiállító egyéb adatok", u" EV-szám: 123 \r\nBank: 11111111-22222222 \r\n"}, // as typed
        {u"CEG_POSNEV", u"Posta Bt."},
        {u"CEG_POSORSZAG", u"Magyarország"},
        {u"CEG_POSIRSZ", u"6720"},
        {u"CEG_POSVAROS", u"Szeged"},
        {u"CEG_POSCIM", u"Pf. 12."},
        {u"Lista 1.sor", u"Teszt Kft."},
        {u"Lista 2.sor", u"Adószám: 12345676-2-06"},
        {u"KATA alany", u"1"},
        {u"Keszito nyomtatasa a bizonylaton", u"1"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(Ertek(U(e.kulcs)), U(e.ertek)) << U(e.kulcs).toStdString();
    // The row count has to match the table as well, so a key written in addition would fail here.
    // The billing name has no key among them: it is not saved as a setting.
    EXPECT_EQ(Sorok().size(), static_cast<qsizetype>(std::size(esetek)));

    const TCimadatok b = Betoltes();
    EXPECT_EQ(b.Szla, (TPartnerCim{QStringLiteral("Teszt Kft."), QStringLiteral("Ausztria"), QStringLiteral("1010"),
                                   QStringLiteral("Wien"), QStringLiteral("Ring 1.")}));
    EXPECT_EQ(b.Pos.Nev, QStringLiteral("Posta Bt."));
    // Equality with the text before saving shows that loading turns the stored \r\n back into \n.
    EXPECT_EQ(b.EgyebAdatok, a.EgyebAdatok);
    EXPECT_TRUE(b.OrszagMegjelenites && b.Kata && b.KeszitoNyomtatasa);

    // Flags cleared are stored as "0"; an empty postal name on loading is saved as the name shown.
    TCimadatok c = b;
    // Starts from a structure with all three flags on, so the "0" values below prove that a
    // cleared flag overwrites the stored "1" and is not just skipped.
    c.OrszagMegjelenites = c.Kata = c.KeszitoNyomtatasa = false;
    ASSERT_TRUE(CimadatokMentese(k.ceg, c));
    EXPECT_EQ(Ertek(U(u"Bizonylaton ország megjelenítése")), QStringLiteral("0"));
    EXPECT_EQ(Ertek(QStringLiteral("KATA alany")), QStringLiteral("0"));
    EXPECT_EQ(Ertek(QStringLiteral("Keszito nyomtatasa a bizonylaton")), QStringLiteral("0"));
    k.Beallitas(QStringLiteral("CEG_POSNEV"), QString());
    ASSERT_TRUE(CimadatokMentese(k.ceg, Betoltes()));
    EXPECT_EQ(Ertek(QStringLiteral("CEG_POSNEV")), QStringLiteral("Teszt Kft."));
}

// All keys are written in one transaction: when one write fails, the keys written before it must
// go back to their old values.
TEST_F(Cimadatok, EgyMentesEgyTranzakcio_HibasIrasNemHagyValtozottKulcsot)
{
    TCimadatok a = Ervenyes();
    a.ListaSor1 = QStringLiteral("Régi sor");
    ASSERT_TRUE(CimadatokMentese(k.ceg, a));
    // Snapshot of the good state, taken before the trigger exists, to compare with after the
    // failed save.
    const QStringList elotte = Sorok();
    // A write of the second list line fails on the server, after the keys before it were written.
    Ddl(QStringLiteral("create function zt_tiltas() returns trigger language plpgsql as $$ begin "
                       "if new.cim = 'Lista 2.sor' then raise exception 'tiltva'; end if; return new; end $$"));
    // Covers insert and update, so the write is refused whether or not a row for the key exists
    // already.
    Ddl(QStringLiteral("create trigger zt_tiltas before insert or update on beallitasok for each row "
                       "execute function zt_tiltas()"));

    TCimadatok b = a;
    // Several keys are changed, among them ones written before the failing key, so that a partly
    // kept save would show up in the row comparison.
    b.Szla.Cim = QStringLiteral("Új utca 2.");
    b.Adoszam = QStringLiteral("10773381-2-41");
    b.ListaSor1 = QStringLiteral("Új sor");
    b.ListaSor2 = QStringLiteral("Második");
    b.Kata = true;
    teszt::UzenetFigyelo f;
    EXPECT_FALSE(CimadatokMentese(k.ceg, b));
    EXPECT_EQ(f.Szovegek(), QStringList{U(u"A beállítást (Lista 2.sor) nem sikerült elmenteni!")});
    // ASSERT rather than EXPECT, because the next line indexes the first message and must not run
    // on an empty list.
    ASSERT_EQ(f.uzenetek.size(), 1u);
    EXPECT_EQ(f.uzenetek[0].cim, U(u"Figyelmeztetés"));
    EXPECT_EQ(Sorok(), elotte);
    // The connection is usable again afterwards.
    Ddl(QStringLiteral("drop trigger zt_tiltas on beallitasok"));
    // PostgreSQL refuses further statements in a failed transaction until it is rolled back. That
    // this save works on the same connection shows that the failed one ended its transaction.
    EXPECT_TRUE(CimadatokMentese(k.ceg, b));
    EXPECT_EQ(Ertek(QStringLiteral("CEG_CIM")), U(u"Új utca 2."));
    EXPECT_EQ(Ertek(QStringLiteral("Lista 2.sor")), U(u"Második"));
}

// The order of the checks is postcode, city, address, tax number, other data. The cases with
// several faults pin it down, since only the first failing check is reported.
TEST_F(Cimadatok, EllenorzesekSorrendbenUzenettelEsMezovel)
{
    // Without a stored number the valid data below would come back with the NAV connection
    // question instead of passing.
    TaroltAdoszam();
    struct Eset {
        const char* nev;
        // Applied to a fresh copy of the valid data, so only the fields a case touches can fail.
        std::function<void(TCimadatok&)> valtoztatas;
        CimadatokMezo hely;
        const char16_t* uzenet;
    };
    const Eset esetek[] = {
        {"irányítószám", [](TCimadatok& a) { a.Szla.Irsz = QStringLiteral("  "); }, CimadatokMezo::Irsz,
         u"Kérem, adja meg a számlázási címhez tartozó irányítószámot!"},
        {"város", [](TCimadatok& a) { a.Szla.Varos.clear(); }, CimadatokMezo::Varos,
         u"Kérem, adja meg a számlázási címhez tartozó várost!"},
        {"cím", [](TCimadatok& a) { a.Szla.Cim = QStringLiteral(" "); }, CimadatokMezo::Cim,
         u"Kérem, adja meg a számlázási címet!"},
        {"adószám", [](TCimadatok& a) { a.Adoszam = QStringLiteral("   "); }, CimadatokMezo::Adoszam,
         u"Kérem, adja meg az adószámot!"},
        {"8 sor", [](TCimadatok& a) { a.EgyebAdatok = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"); },
         CimadatokMezo::EgyebAdatok, u"A helyes számlakép érdekében az egyéb adatok maximum 7 sorból állhatnak!"},
        // The first failing check is told.
        {"mind üres",
         [](TCimadatok& a) {
             a.Szla.Irsz.clear();
             a.Szla.Varos.clear();
             a.Szla.Cim.clear();
             a.Adoszam.clear();
         },
         CimadatokMezo::Irsz, u"Kérem, adja meg a számlázási címhez tartozó irányítószámot!"},
        {"város és adószám",
         [](TCimadatok& a) {
             a.Szla.Varos.clear();
             a.Adoszam.clear();
         },
         CimadatokMezo::Varos, u"Kérem, adja meg a számlázási címhez tartozó várost!"},
        {"adószám és 8 sor",
         [](TCimadatok& a) {
             a.Adoszam.clear();
             a.EgyebAdatok = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8");
         },
         CimadatokMezo::Adoszam, u"Kérem, adja meg az adószámot!"},
    };
    // Proves that the starting data passes, so each result in the loop comes from the change made
    // by that case.
    EXPECT_TRUE(Ellenorzes(Ervenyes()).Ervenyes());
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        TCimadatok a = Ervenyes();
        e.valtoztatas(a);
        teszt::UzenetFigyelo f;
        const TCimadatokEllenorzes r = Ellenorzes(a);
        EXPECT_EQ(r.Eredmeny, TCimadatokEllenorzes::Fajta::Uzenet);
        EXPECT_EQ(r.Hely, e.hely);
        EXPECT_EQ(r.Szoveg, U(e.uzenet));
        // Megjelent tells the caller whether the text has been shown already. Here it is false, so
        // the caller still has to display Szoveg and go to the field in Hely.
        EXPECT_FALSE(r.Megjelent);
        EXPECT_TRUE(f.uzenetek.empty()); // the window shows it
    }
}

// A line break closes a line, and text after the last break counts as one more.
// "1\n2\n3\n4\n5\n6\n7\n" has seven breaks and nothing after them, so 7 lines; eight bare breaks
// make 8. A \r\n pair is one break.
TEST_F(Cimadatok, EgyebAdatokHetSoraMehetNyolcNem)
{
    TaroltAdoszam();
    struct Eset {
        const char* szoveg;
        int sorok;
        bool mehet;
    } const esetek[] = {
        {"", 0, true},
        {"1", 1, true},
        {"1\n2\n3\n4\n5\n6\n7", 7, true},
        {"1\n2\n3\n4\n5\n6\n7\n", 7, true}, // a closing line break opens no eighth line
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", 7, true},
        {"1\n2\n3\n4\n5\n6\n7\n8", 8, false},
        {"\n\n\n\n\n\n\n\n", 8, false}, // empty lines count
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.szoveg);
        const QString szoveg = QString::fromLatin1(e.szoveg);
        EXPECT_EQ(EgyebAdatokSorai(szoveg), e.sorok);
        TCimadatok a = Ervenyes();
        a.EgyebAdatok = szoveg;
        EXPECT_EQ(Ellenorzes(a).Ervenyes(), e.mehet);
    }
    // 255 stored characters fit, a line break taking two.
    EXPECT_TRUE(EgyebAdatokBelefer(QString(255, u'x')));
    EXPECT_FALSE(EgyebAdatokBelefer(QString(256, u'x')));
    // 251 characters and two breaks stored as \r\n take 251 + 4 = 255, which just fits. One more
    // character makes 256 and is refused.
    EXPECT_TRUE(EgyebAdatokBelefer(QString(251, u'x') + QStringLiteral("\n\n")));
    EXPECT_FALSE(EgyebAdatokBelefer(QString(252, u'x') + QStringLiteral("\n\n")));
}

// With an online-invoice account a changed tax number is checked; blanks around it are no
// change, letter case is.
TEST_F(Cimadatok, AdoszamValtozasSzabalyaiEsAzEllenorzes)
{
    // The account makes a changed tax number subject to the validity check, which is what the rest
    // of this test relies on.
    NavFiok();
    int hivas = 0;
    const AdoszamOnlineLekerdezes online = [&](const QString& alap, bool csendes, TNAVAdoszambolCim&) {
        ++hivas;
        EXPECT_FALSE(csendes); // messages on
        return std::optional<QString>(alap == u"10773381" ? QStringLiteral("0") : QStringLiteral("1"));
    };
    struct Eset {
        const char16_t* eredeti;
        const char16_t* uj;
        bool valtozott;
    } const esetek[] = {
        {u"12345676-2-06", u"  12345676-2-06 ", false},
        {u" 12345676-2-06", u"12345676-2-06", false},
        {u"hu12345676", u"HU12345676", true},
        {u"12345676-2-06", u"12345676-2-41", true},
        {u"", u"12345676-2-06", true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(U(e.uj).toStdString());
        // The function takes the new number first and the original second, the reverse of the
        // column order in the table.
        EXPECT_EQ(AdoszamValtozott(U(e.uj), U(e.eredeti)), e.valtozott);
    }

    TCimadatok a = Ervenyes();
    a.Adoszam = QStringLiteral("  12345676-2-06 ");
    teszt::UzenetFigyelo f;
    // The number differs from the original only in blanks, so it counts as unchanged and the
    // service must not be called.
    EXPECT_TRUE(Ellenorzes(a, QStringLiteral("12345676-2-06"), false, online).Ervenyes());
    EXPECT_EQ(hivas, 0);

    // Changed and valid: asked online once.
    a.Adoszam = QStringLiteral("12345676-2-41");
    EXPECT_TRUE(Ellenorzes(a, QStringLiteral("12345676-2-06"), false, online).Ervenyes());
    EXPECT_EQ(hivas, 1);
    EXPECT_TRUE(f.uzenetek.empty());

    // The service says not valid: its message has been shown, the tax number is the field.
    a.Adoszam = QStringLiteral("10773381-2-41");
    // This number passes the check digit (9+21+7+27+21+24 = 109, 10 - 9 = 1), so the refusal can
    // only come from the service's "0".
    TCimadatokEllenorzes r = Ellenorzes(a, QStringLiteral("12345676-2-06"), false, online);
    EXPECT_EQ(r.Eredmeny, TCimadatokEllenorzes::Fajta::Uzenet);
    EXPECT_EQ(r.Hely, CimadatokMezo::Adoszam);
    EXPECT_TRUE(r.Megjelent);
    EXPECT_EQ(f.Szovegek(),
              QStringList{U(u"NAV online ellenőrzés alapján a megadott adószám (10773381-2-41) nem érvényes!")});
    EXPECT_EQ(hivas, 2);

    // Without the online service the offline check runs with its message; "HU" is not accepted.
    f.uzenetek.clear();
    // The check digit for 1234567 is 6, so the 5 here makes the number false.
    a.Adoszam = QStringLiteral("12345675-2-41");
    r = Ellenorzes(a, QStringLiteral("12345676-2-06"), false, {});
    EXPECT_TRUE(r.Megjelent);
    EXPECT_EQ(r.Hely, CimadatokMezo::Adoszam);
    EXPECT_EQ(f.Szovegek(), QStringList{U(u"A megadott adószám (12345675-2-41) nem valódi!")});
    f.uzenetek.clear();
    // With the account stored, the "HU" form is refused with a message. The next test runs without
    // the account, where the same form leads to a question.
    a.Adoszam = QStringLiteral("HU12345676");
    r = Ellenorzes(a, QStringLiteral("12345676-2-06"), false, {});
    EXPECT_EQ(r.Eredmeny, TCimadatokEllenorzes::Fajta::Uzenet);
    EXPECT_EQ(f.Szovegek(),
              QStringList{U(u"A megadott adószám (HU12345676) formátuma alapján nem magyar adóalanyhoz tartozik!")});

    // An unchanged number is not checked, however it looks.
    f.uzenetek.clear();
    // A number that would fail the check digit if it were checked. It equals the original after
    // trimming, so it passes without a message.
    a.Adoszam = QStringLiteral("12345675");
    EXPECT_TRUE(Ellenorzes(a, QStringLiteral(" 12345675 "), false, {}).Ervenyes());
    EXPECT_TRUE(f.uzenetek.empty());
}

// Without a NAV account a changed number beginning with "HU" is not refused but has to be
// confirmed. The prefix counts in either letter case and with a blank after it.
TEST_F(Cimadatok, HuKezdetuAdoszamAzEuKerdestKerdezi)
{
    TaroltAdoszam();
    const QString kerdes = U(
        u"Figyelem! Az adószám mezőben csak akkor adjon meg magyar EU adószámot, ha nem rendelkezik belföldi "
        u"adószámmal!\nEbben az esetben a számlák nem kerülnek feladásra a NAV-nak, mivel az adatszolgáltatás "
        u"csak a belföldi adószámmal kiállított számlákra vonatkozik!\nBiztosan folytatja?");
    for (const char* adoszam : {"hu12345676", "HU12345676", "Hu 12345676"}) {
        SCOPED_TRACE(adoszam);
        TCimadatok a = Ervenyes();
        a.Adoszam = QString::fromLatin1(adoszam);
        const TCimadatokEllenorzes r = Ellenorzes(a);
        EXPECT_EQ(r.Eredmeny, TCimadatokEllenorzes::Fajta::Kerdes);
        EXPECT_EQ(r.Kerdes, CimadatokKerdes::EuAdoszam);
        EXPECT_EQ(r.Hely, CimadatokMezo::Adoszam);
        EXPECT_EQ(r.Szoveg, kerdes);
        // Yes lets it pass.
        EXPECT_TRUE(Ellenorzes(a, QStringLiteral("12345676-2-06"), false, {}, {CimadatokKerdes::EuAdoszam}).Ervenyes());
        // Unchanged, it is not asked again.
        EXPECT_TRUE(Ellenorzes(a, a.Adoszam).Ervenyes());
    }
}

// The question is asked when the company has no stored tax number, is not a training company, has
// a Hungarian or empty country, gives a number of Hungarian form and has no NAV account. Each
// negative case breaks one of these conditions.
TEST_F(Cimadatok, ElsoMagyarAdoszamNavBekotesKerdes)
{
    const QString kerdes = U(
        u"Figyelem! A NAV bekötés gombbal tudja összekötni a programot a NAV-val! Ameddig nem köti össze a "
        u"programot a NAV-val, addig nem fog tudni számlát kiállítani!\nBiztosan folytatja?");
    struct Eset {
        const char* nev;
        const char16_t* adoszam;
        const char16_t* tarolt; // CEG_ADOSZAM already stored (nullptr: none)
        const char16_t* orszag;
        bool oktatasi;
        bool navFiok;
        bool kerdez;
    } const esetek[] = {
        {"első magyar 11 jegy", u"12345676-2-06", nullptr, u"Magyarország", false, false, true},
        {"első magyar 8 jegy", u"12345676", nullptr, u"", false, false, true},
        {"üres tárolt", u"12345676", u"  ", u"Magyarország", false, false, true},
        {"volt már adószám", u"12345676-2-06", u"10773381-2-41", u"Magyarország", false, false, false},
        {"oktatási cég", u"12345676-2-06", nullptr, u"Magyarország", true, false, false},
        {"külföldi cím", u"12345676-2-06", nullptr, u"Ausztria", false, false, false},
        {"nem magyar forma", u"ATU12345678", nullptr, u"Magyarország", false, false, false},
        {"van NAV fiók", u"12345676-2-06", nullptr, u"Magyarország", false, true, false},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Rows left by an earlier case would change the next one: the number stored for "volt már
        // adószám" would silence the question afterwards.
        k.Sql(QStringLiteral("delete from beallitasok"));
        // A null pointer stores no row at all, while a text of blanks stores one that must still
        // count as no tax number.
        if (e.tarolt)
            k.Beallitas(QStringLiteral("CEG_ADOSZAM"), U(e.tarolt));
        if (e.navFiok)
            NavFiok();
        TCimadatok a = Ervenyes();
        a.Adoszam = U(e.adoszam);
        a.Szla.Orszag = U(e.orszag);
        teszt::UzenetFigyelo f;
        // The original is the same as the entered number, so neither the EU question nor the
        // validity check can interfere. It also shows that this question depends on the stored key
        // and not on the original passed in.
        const TCimadatokEllenorzes r = Ellenorzes(a, U(e.adoszam), e.oktatasi);
        if (e.kerdez) {
            EXPECT_EQ(r.Eredmeny, TCimadatokEllenorzes::Fajta::Kerdes);
            EXPECT_EQ(r.Kerdes, CimadatokKerdes::NavBekotes);
            EXPECT_EQ(r.Szoveg, kerdes);
            EXPECT_TRUE(Ellenorzes(a, U(e.adoszam), e.oktatasi, {}, {CimadatokKerdes::NavBekotes}).Ervenyes());
        } else {
            EXPECT_TRUE(r.Ervenyes());
        }
        EXPECT_TRUE(f.uzenetek.empty());
    }
    // Both questions: the EU question comes first.
    TCimadatok a = Ervenyes();
    a.Adoszam = QStringLiteral("HU12345676");
    const TCimadatokEllenorzes r = Ellenorzes(a, QString());
    EXPECT_EQ(r.Kerdes, CimadatokKerdes::EuAdoszam);
}

// Leaving the postcode field looks up the city, leaving the city field looks up the postcode, and
// both then fill the postal fields that are still empty.
TEST_F(Cimadatok, IranyitoszamEsVarosKeresese)
{
    // Szentendre has two postcodes on purpose, so that the search by city has to choose between
    // them.
    k.Sql(QStringLiteral("insert into irsz (irsz, varos) values ('6720', 'Szeged'), ('2000', 'Szentendre'), "
                         "('2003', 'Szentendre')"));
    struct Eset {
        const char* nev;
        const char16_t* orszag;
        const char16_t* irsz;
        // The postcode as it was when the field was entered. The lookup runs only if it has
        // changed since.
        const char16_t* belepeskor;
        const char16_t* posIrsz;
        const char16_t* posVaros;
        const char16_t* varosUtana;
        const char16_t* posIrszUtana;
        const char16_t* posVarosUtana;
    } const esetek[] = {
        {"új magyar", u"Magyarország", u"6720", u"", u"", u"", u"Szeged", u"6720", u"Szeged"},
        {"üres ország magyar", u"", u"2000", u"6720", u"", u"", u"Szentendre", u"2000", u"Szentendre"},
        {"kitöltött postai marad", u"Magyarország", u"6720", u"", u"1011", u"Budapest", u"Szeged", u"1011",
         u"Budapest"},
        // Re-entering the same postcode leaves a hand-corrected city alone.
        {"ugyanaz", u"Magyarország", u"6720", u"6720", u"", u"", u"Kézi", u"", u""},
        {"külföldi", u"Ausztria", u"6720", u"", u"", u"", u"Kézi", u"", u""},
        {"ismeretlen", u"Magyarország", u"9999", u"", u"", u"", u"Kézi", u"", u""},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        TCimadatok a;
        a.Szla.Orszag = U(e.orszag);
        a.Szla.Irsz = U(e.irsz);
        // Stands for a city typed by hand. Where it is still there afterwards, no lookup result
        // was written, and in those cases the postal fields stay empty too.
        a.Szla.Varos = QStringLiteral("Kézi");
        a.Pos.Irsz = U(e.posIrsz);
        a.Pos.Varos = U(e.posVaros);
        CegIrszElhagyasa(k.ceg, a, U(e.belepeskor));
        EXPECT_EQ(a.Szla.Varos, U(e.varosUtana));
        EXPECT_EQ(a.Pos.Irsz, U(e.posIrszUtana));
        EXPECT_EQ(a.Pos.Varos, U(e.posVarosUtana));
    }

    // A city without a postcode gets one in any country, then the postal group is filled.
    TCimadatok a;
    a.Szla.Orszag = QStringLiteral("Ausztria");
    // Lower case on purpose: the search ignores letter case and finds 2000 and 2003, of which 2000
    // is used. The city keeps its typed spelling, also in the postal group.
    a.Szla.Varos = QStringLiteral("szentendre");
    CegVarosElhagyasa(k.ceg, a);
    EXPECT_EQ(a.Szla.Irsz, QStringLiteral("2000"));
    EXPECT_EQ(a.Pos.Irsz, QStringLiteral("2000"));
    EXPECT_EQ(a.Pos.Varos, QStringLiteral("szentendre"));
    // A postcode given stays.
    a.Szla.Irsz = QStringLiteral("2003");
    // Emptied because only empty postal fields are filled; otherwise the 2000 from the step before
    // would stay.
    a.Pos = {};
    CegVarosElhagyasa(k.ceg, a);
    EXPECT_EQ(a.Szla.Irsz, QStringLiteral("2003"));
    EXPECT_EQ(a.Pos.Irsz, QStringLiteral("2003"));

    // One variable goes through all three calls: an empty source leaves it empty, the first value
    // fills it, and a later value does not overwrite it.
    QString postai;
    PostaiMezoKitoltese(QString(), postai);
    EXPECT_TRUE(postai.isEmpty());
    PostaiMezoKitoltese(QStringLiteral("Ausztria"), postai);
    EXPECT_EQ(postai, QStringLiteral("Ausztria"));
    PostaiMezoKitoltese(QStringLiteral("Német"), postai);
    EXPECT_EQ(postai, QStringLiteral("Ausztria"));
}

// Connecting to NAV needs a Hungarian number with a correct check digit, in the 8-digit or the
// full form. The "HU" form and an empty number are refused.
TEST_F(Cimadatok, NavBekotesCsakValosAdoszammal)
{
    struct Eset {
        const char* adoszam;
        const char* vagott;
        bool rendben;
    } const esetek[] = {
        {" 12345676-2-06 ", "12345676-2-06", true},
        {"10773381", "10773381", true},
        {"12345675-2-06", "12345675-2-06", false},
        {"HU12345676", "HU12345676", false},
        {"  ", "", false},
    };
    teszt::UzenetFigyelo f;
    for (const Eset& e : esetek) {
        // Must be a variable, since the function trims it in place. The trimmed text is expected
        // even when the number is refused.
        QString a = QString::fromLatin1(e.adoszam);
        EXPECT_EQ(NavBekotesAdoszamRendben(a), e.rendben) << e.adoszam;
        EXPECT_EQ(a, QString::fromLatin1(e.vagott));
    }
    EXPECT_TRUE(f.uzenetek.empty()); // silent
}

} // namespace
