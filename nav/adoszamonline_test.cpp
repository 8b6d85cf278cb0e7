// The online taxpayer query through the real xmlkuldo against the stand-in service.
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "nav/adoszamonline.h"
#include "nav/navnaplo.h"
#include "tests/common/navhelyettes.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// The full text is compared, so a change of wording in the check must be repeated here.
const QString kNemElerheto = u"A NAV online adószám ellenőrző szolgáltatás jelenleg nem elérhető!"_s;

class AdoszamOnlineTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The assertions stop the set-up at the first failure, since the later steps build on the
        // earlier ones: the settings go into the company tables.
        ASSERT_TRUE(nav.fut());
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        ASSERT_TRUE(nav.Beallitas(db));
        // The base numbers must pass the check digit, or the validity check would refuse them
        // before asking. For 11111111 the weighted sum is 39, so 10 - 9 = 1 fits. 33333333 fits
        // too (117 gives 3) but is not registered here, which lets a test use it as the unknown
        // number.
        nav.Adozo({u"11111111"_s});
        teszt::NavAdozo ervenytelen;
        ervenytelen.adoszam = u"22222222"_s;
        ervenytelen.ervenyes = false;
        nav.Adozo(ervenytelen);
    }
    // The program's own client, with the stand-in's shorter wait.
    TAdoszamOnlineKornyezet Kornyezet()
    {
        TAdoszamOnlineKornyezet k;
        // Captures the fixture, so the environment must not outlive the test. The outage check
        // keeps its default, the program's own.
        k.Kliens = [this](QSqlDatabase d) { return nav.Kliens(d); };
        return k;
    }

    teszt::TesztBeallitasok beallitasok;
    teszt::TesztAdatbazis adatbazis;
    teszt::UzenetFigyelo uzenetek;
    teszt::NavHelyettes nav;
    // Declared last and therefore destroyed first: this handle is gone before adatbazis is torn
    // down.
    QSqlDatabase db;
};

TEST_F(AdoszamOnlineTeszt, ValidTaxpayerGivesNameAndRegisteredAddress)
{
    // Uses the default environment, so the client is built from the connection alone, as in the
    // program.
    const TNAVAdoszambolCim c = ValosAdoszamEllenorzes(u"11111111-2-41"_s, false, false, NavAdoszamOnline(db));
    EXPECT_TRUE(c.Ervenyes);
    EXPECT_EQ(c.AfaKod, u"2"_s);
    EXPECT_EQ(c.MegyeKod, u"41"_s);
    EXPECT_EQ(c.Nev, u"TESZT Kft."_s);
    EXPECT_EQ(c.Orszag, u"Magyarország"_s);
    EXPECT_EQ(c.Irsz, u"1011"_s);
    EXPECT_EQ(c.Varos, u"BUDAPEST"_s);
    EXPECT_EQ(c.Cim, u"FŐ U. 1."_s);
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u" / "_s).toStdString();
    const auto keresek = nav.Keresek(u"queryTaxpayer"_s);
    // Exactly one request may go out, and the assertion also guards the index below. The body must
    // carry the base number only, although "11111111-2-41" was given.
    ASSERT_EQ(keresek.size(), 1);
    EXPECT_TRUE(keresek[0].torzs.contains(u"<taxNumber>11111111</taxNumber>"_s)) << keresek[0].torzs.toStdString();
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

// What the check makes of each answer; the texts are only a valid answer's.
TEST_F(AdoszamOnlineTeszt, AnswersAndFailuresOfTheService)
{
    struct Eset {
        const char* nev;
        QString adoszam;
        // Empty for an ordinary answer. The two rows without a fault come first, so no fault set
        // for another row can reach them.
        std::optional<teszt::NavHiba> hiba;
        bool ervenyes;
        QString uzenet;
    };
    teszt::NavHiba csend(teszt::NavHibaMod::Csend);
    const Eset esetek[] = {
        {"not valid", u"22222222"_s, std::nullopt, false,
         u"NAV online ellenőrzés alapján a megadott adószám (22222222) nem érvényes!"_s},
        {"unknown", u"33333333-2-13"_s, std::nullopt, false,
         u"NAV online ellenőrzés alapján a megadott adószám (33333333-2-13) nem létezik!"_s},
        {"5xx", u"11111111"_s, teszt::NavHiba(teszt::NavHibaMod::Statusz, 503, u"MAINTANCE_MODE"_s), true,
         kNemElerheto},
        {"half answer", u"11111111"_s, teszt::NavHiba(teszt::NavHibaMod::FelValasz), true, kNemElerheto},
        {"time-out", u"11111111"_s, csend, true, kNemElerheto},
    };
    // Keeps the time-out row short; the shortened wait is why this test passes Kornyezet() rather
    // than the default environment.
    nav.RovidVarakozas(2000);
    for (const Eset& e : esetek) {
        // The fault has to be in place before the check runs, because the query is sent within
        // that call.
        if (e.hiba)
            nav.Hiba(u"queryTaxpayer"_s, *e.hiba);
        const TNAVAdoszambolCim c = ValosAdoszamEllenorzes(e.adoszam, true, false, NavAdoszamOnline(db, Kornyezet()));
        EXPECT_EQ(c.Ervenyes, e.ervenyes) << e.nev;
        EXPECT_EQ(c.Uzenet, e.uzenet) << e.nev;
        EXPECT_EQ(c.Nev, QString()) << e.nev;
        // The joined text is empty only if each of the five parts is, so one comparison covers
        // them all.
        EXPECT_EQ(c.Irsz + c.Varos + c.Cim + c.AfaKod + c.MegyeKod, QString()) << e.nev;
    }
    // Silent: no box at all.
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u" / "_s).toStdString();
    // One request per row, failures included: a repeated or a skipped query would change the
    // count.
    EXPECT_EQ(nav.Keresek(u"queryTaxpayer"_s).size(), std::size(esetek));
}

// Not silent: the client's own warning of the failure, then the check's.
TEST_F(AdoszamOnlineTeszt, UnreachableServiceWarnsAndLeavesTheNumberValid)
{
    nav.Hiba(u"queryTaxpayer"_s, {teszt::NavHibaMod::Statusz, 500, u"OPERATION_FAILED"_s});
    const TNAVAdoszambolCim c = ValosAdoszamEllenorzes(u"11111111"_s, false, false, NavAdoszamOnline(db));
    EXPECT_TRUE(c.Ervenyes);
    const QStringList sz = uzenetek.Szovegek();
    // Stops here unless there are two boxes, as both are indexed below.
    ASSERT_EQ(sz.size(), 2) << sz.join(u" / "_s).toStdString();
    // Only the beginning is compared, so the details of the failure after the colon are left open.
    EXPECT_TRUE(sz[0].startsWith(u"NAV ONLINE SZÁMLA KAPCSOLAT HIBA (queryTaxpayer):"_s)) << sz[0].toStdString();
    EXPECT_EQ(sz[1], kNemElerheto);
    EXPECT_EQ(uzenetek.uzenetek[1].cim, u"Figyelmeztetés"_s);
}

// No account, or an outage: the service is not asked and nothing is said.
TEST_F(AdoszamOnlineTeszt, NoRequestWithoutAccountOrDuringAnOutage)
{
    struct Eset {
        const char* nev;
        bool fiok;
        bool uzemszunet;
    };
    for (const Eset e : {Eset{"no account", false, false}, Eset{"outage", true, true}}) {
        // Any non-empty text would do as the account: the query only tests it for emptiness before
        // the outage check ends the call.
        ASSERT_TRUE(SetBeallitas(db, u"NAVONLINE-USER"_s, e.fiok ? u"eA=="_s : QString())) << e.nev;
        TAdoszamOnlineKornyezet k;
        QStringList kerdezett;
        // Takes the place of the journal check and records the operation name it was asked with.
        k.NavlogSzerintUzemszunet = [&](QSqlDatabase, const QString& muvelet) {
            kerdezett << muvelet;
            return e.uzemszunet;
        };
        TNAVAdoszambolCim c;
        EXPECT_EQ(NavAdoszamLekerdezes(db, u"11111111"_s, false, c, k), std::nullopt) << e.nev;
        // With an account the list holds one element, an empty name; without one it has no
        // elements, which proves the account is tested before the outage. This must stand before
        // the next check, whose hook carries a copy of k and would add to the same list.
        EXPECT_EQ(kerdezett, e.fiok ? QStringList{QString()} : QStringList()) << e.nev;
        const TNAVAdoszambolCim v = ValosAdoszamEllenorzes(u"11111111"_s, false, false, NavAdoszamOnline(db, k));
        // A query that was not made leaves the offline verdict, and 11111111 is right by form and
        // check digit.
        EXPECT_TRUE(v.Ervenyes) << e.nev;
        EXPECT_EQ(v.Nev, QString()) << e.nev;
    }
    EXPECT_TRUE(nav.Keresek().isEmpty());
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u" / "_s).toStdString();
}

// The program's own outage check: three unanswered calls in the journal keep the query away.
TEST_F(AdoszamOnlineTeszt, TheJournalsOutageKeepsTheQueryAway)
{
    // The three entries are of two different operations and none is a taxpayer query, so the
    // outage is recognised across operations.
    for (const QString& muvelet : {u"TOKENEXCHANGE"_s, u"MANAGEINVOICE"_s, u"MANAGEINVOICE"_s})
        NAVLOGBejegyzes(db, kNavSzolgaltatasHibaIndex, muvelet, 1, u"ERROR"_s, u"nincs válasz"_s);
    TAdoszamOnlineKornyezet k = Kornyezet();
    TNAVAdoszambolCim c;
    EXPECT_EQ(NavAdoszamLekerdezes(db, u"11111111"_s, true, c, k), std::nullopt);
    // The returned nothing could also come from a missing account; the set-up provides one, and
    // the empty request list confirms that the service was left alone.
    EXPECT_TRUE(nav.Keresek().isEmpty());
}

// The partner fill: an 8-digit number becomes its full form; only blank fields are filled.
TEST_F(AdoszamOnlineTeszt, PartnerFillFromTheService)
{
    // All address fields and the name start blank, so both parts are open to filling.
    QString eredmeny, adoszam = u"11111111"_s, cim, varos, irsz, orszag, nev;
    AdoszambolCimkitoltes(db, eredmeny, adoszam, false, cim, varos, irsz, orszag, nev, NavAdoszamOnline(db));
    EXPECT_EQ(eredmeny, u"1"_s);
    // The full form joins the base with the answer's tax code "2" and county code "41".
    EXPECT_EQ(adoszam, u"11111111-2-41"_s);
    EXPECT_EQ(nev, u"TESZT Kft."_s);
    EXPECT_EQ(orszag, u"Magyarország"_s);
    EXPECT_EQ(irsz, u"1011"_s);
    EXPECT_EQ(varos, u"BUDAPEST"_s);
    EXPECT_EQ(cim, u"FŐ U. 1."_s);

    // Here the postcode alone is given. The address counts as one unit, so a single filled field
    // keeps all of it from being overwritten, while the blank name is still filled.
    QString e2, sz2 = u"11111111"_s, cim2, varos2, irsz2 = u"9999"_s, orszag2, nev2;
    AdoszambolCimkitoltes(db, e2, sz2, false, cim2, varos2, irsz2, orszag2, nev2, NavAdoszamOnline(db));
    EXPECT_EQ(e2, u"1"_s);
    EXPECT_EQ(nev2, u"TESZT Kft."_s);
    // Equals "9999" only if the town and street stayed blank; filling the gaps would have mixed
    // this postcode with "BUDAPEST".
    EXPECT_EQ(irsz2 + varos2 + cim2, u"9999"_s);
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u" / "_s).toStdString();
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

} // namespace
