// The NAV log window's resend, out-of-turn query and annulment against the stand-in service:
// the rows the window writes are what the invoice data and annulment documents are built from.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "invoice/navfeladasszamla.h"
#include "nav/navlognezet.h"
#include "nav/navnaplo.h"
#include "nav/navstatusz.h"
#include "tests/common/navhelyettes.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

class NavLogMuveletek : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(nav.fut());
        db = k.ceg;
        kornyezet.db = db;
        // The run and the poll load the account from the company's settings, as the program does.
        ASSERT_TRUE(nav.Beallitas(db));
        SetRegFuggo(true, u"NAVONLINEZODODO"_s, u"XML helye"_s, mappa.path());
        // The program's own routines: the run of the one invoice and its poll, both past the
        // outage check.
        kornyezet.horgok.GetNAVStatusAllapot = GetNAVStatusAllapot;
        kornyezet.horgok.NAVLOGBejegyzes = NAVLOGBejegyzes;
        kornyezet.horgok.ZododoFeladas = [this](int id) {
            NavKliens kl = nav.Kliens(db);
            NavZododoFeladas(kl, id, true);
        };
        kornyezet.horgok.NAVSTATUSLekerdezesFrissites = [this](int id) {
            NavKliens kl = nav.Kliens(db);
            NAVSTATUSLekerdezesFrissites(kl, id, false, true);
            // The next poll is not held back by this one's claim.
            k.Sql(u"update NAVLOG set LOGDATUM = LOGDATUM - interval '2 minutes' where STATUS = 'QSTATUSBEGIN'"_s);
        };
    }

    int Szamla(int navstatus)
    {
        const int afakod = k.Sql(u"select ID from AFAKULCS where ROVIDNEV = '27%'"_s).toInt();
        const int id
            = k.Sql(u"insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, "
                    "UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, TIZEDESBEALLITASOK, "
                    "NYELVELSO, NYELVMASOD, DEVIZANEM, NETTO, AFA, BRUTTO, FIZETENDO, NAVSTATUS) values "
                    "('NL2024/00001', 2024, 1, 'Teszt Kft.', '1051 Budapest', 'Vevő Bt.', '7621 Pécs', 2, "
                    "'átutalás', '2024-06-10', '2024-06-08', '2024-06-18', '2222', 1, 1, 'Ft', 1000, 270, 1270, "
                    "1270, ?) returning ID"_s,
                    {navstatus})
                  .toInt();
        k.Sql(u"insert into ZODODOTETEL (FEJID, TERMEKNEV, MEE, MENNYISEG, EGYSEGARNETTO, EGYSEGARBRUTTO, NETTO, AFA, "
              "BRUTTO, AFAKOD) values (?, 'Áru', 'db', 1, 1000, 1270, 1000, 270, 1270, ?)"_s,
              {id, afakod});
        k.Sql(
            u"insert into CIMBONTAS (FEJID, FEJTIPUS, KIALLADATOK, VEVOADATOK, KIALL_ORSZAG, KIALL_IRSZ, KIALL_VAROS, "
            "KIALL_UTCA, KIALL_ADOSZAM, VEVO_ORSZAG, VEVO_IRSZ, VEVO_VAROS, VEVO_UTCA, VEVO_ADOSZAM) values (?, "
            "'S', 'T', 'T', 'Magyarország', '1051', 'Budapest', 'Fő utca 1.', '12345676-2-41', 'Magyarország', "
            "'7621', 'Pécs', 'Király u. 5.', '10773381-2-44')"_s,
            {id});
        return id;
    }


    TNavLogAdatok Olvas(int id) { return GenerateQuery(db, id, kornyezet.horgok, u"https://portal"_s); }

    QStringList Esemenyek(int id)
    {
        QStringList l;
        for (const TNavLogSor& s : Olvas(id).Sorok)
            l << s.CalcStatus;
        return l;
    }

    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;
    teszt::NavHelyettes nav;
    QSqlDatabase db;
    QTemporaryDir mappa;
    TNavLogKornyezet kornyezet;
};

TEST_F(NavLogMuveletek, UjrakuldesLekerdezesEsErvenytelenites)
{
    const int id = Szamla(500);
    teszt::UzenetFigyelo uzenetek;

    // Resend after a refused processing: the invoice goes in again.
    ASSERT_TRUE(NavLogUjrakuldes(kornyezet, Olvas(id)));
    ASSERT_EQ(nav.Keresek(u"manageInvoice"_s).size(), 1);
    EXPECT_EQ(nav.Keresek(u"manageInvoice"_s)[0].valaszKod, u"OK"_s);
    EXPECT_EQ(Olvas(id).AllapotFelirat, u"Vizsgálatra beküldve"_s);

    // The status out of turn.
    ASSERT_TRUE(NavLogAllapotLekerdezes(kornyezet, Olvas(id)));
    EXPECT_EQ(nav.Keresek(u"queryTransactionStatus"_s).size(), 1);
    TNavLogAdatok a = Olvas(id);
    EXPECT_EQ(a.NavStatus, 1000);
    EXPECT_TRUE(ElerhetoMenukBeallitasa(a).ErvAdattartalom);

    // The annulment for wrong data reaches the service with its reason.
    ASSERT_TRUE(Adatszolgaltataservenytelenitese(kornyezet, a, u"DATA"_s,
                                                 u"Adatszolgáltatás érvénytelenítése téves &adattartalom miatt"_s));
    const auto annul = nav.Keresek(u"manageAnnulment"_s);
    ASSERT_EQ(annul.size(), 1);
    EXPECT_EQ(annul[0].valaszKod, u"OK"_s);
    ASSERT_EQ(annul[0].dokumentumok.size(), 1);
    EXPECT_TRUE(annul[0].dokumentumok[0].contains(u"<annulmentReference>NL2024/00001</annulmentReference>"_s));
    EXPECT_TRUE(annul[0].dokumentumok[0].contains(u"<annulmentCode>ERRATIC_DATA</annulmentCode>"_s));
    EXPECT_TRUE(annul[0].dokumentumok[0].contains(
        u"<annulmentReason>Adatszolgáltatás érvénytelenítése téves adattartalom miatt</annulmentReason>"_s));
    EXPECT_EQ(Olvas(id).AllapotFelirat, u"Érvénytelenítés beküldve"_s);

    // The annulment waits for the taxpayer's approval: nothing to offer.
    ASSERT_TRUE(NavLogAllapotLekerdezes(kornyezet, Olvas(id)));
    a = Olvas(id);
    EXPECT_EQ(a.NavStatus, 360);
    EXPECT_FALSE(ElerhetoMenukBeallitasa(a).Egyeb());

    // The run's attempt rows and the poll's query rows come with their results.
    EXPECT_EQ(Esemenyek(id),
              (QStringList{u"Küldési kísérlet"_s, u"Vizsgálatra beküldve"_s, u"Állapot lekérdezés"_s, u"Sikeres"_s,
                           u"Érvénytelenítés jelölés"_s, u"Küldési kísérlet"_s, u"Érvénytelenítés beküldve"_s,
                           u"Állapot lekérdezés"_s, u"Érvénytelenítésre vár"_s}));
    EXPECT_EQ(k.Sql(u"select BUILDNO from ZODODO where ID = ?"_s, {id}).toInt(), 6)
        << "resend and annulment, the two submissions and the two polls";
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
    EXPECT_TRUE(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).empty()) << uzenetek.Szovegek().join(u'|').toStdString();
}

TEST_F(NavLogMuveletek, SikertelenUjrakuldesUzenete)
{
    const int id = Szamla(1020);
    nav.Hiba(u"manageInvoice"_s, {teszt::NavHibaMod::Statusz, 500, u"OPERATION_FAILED"_s});
    teszt::UzenetFigyelo uzenetek;
    EXPECT_TRUE(NavLogUjrakuldes(kornyezet, Olvas(id)));
    // The API client marks the failed submission, journals its error and tells the user.
    EXPECT_EQ(Olvas(id).NavStatus, 80);
    EXPECT_TRUE(Esemenyek(id).contains(u"Hiba"_s)) << Esemenyek(id).join(u'|').toStdString();
    EXPECT_FALSE(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).empty());
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");

    // An error of the run itself reaches the window, which asks for another try.
    kornyezet.horgok.ZododoFeladas = [](int) { throw AdatbazisHiba(u"kapcsolat megszakadt"_s); };
    LekerdezesFuttatas(db, u"update ZODODO set NAVSTATUS = 1020 where ID = ?"_s, {id});
    EXPECT_TRUE(NavLogUjrakuldes(kornyezet, Olvas(id)));
    EXPECT_EQ(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).back().szoveg,
              u"Hiba történt a számla újraküldés alatt, próbálja újra!"_s);
}

} // namespace
