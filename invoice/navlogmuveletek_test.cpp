// The NAV log window's resend, out-of-turn query and annulment against the stand-in service:
// the rows the window writes are what the invoice data and annulment documents are built from.
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "invoice/navszamlaadat.h"
#include "invoice/szamlamentes.h"
#include "nav/navlognezet.h"
#include "nav/navmuveletek.h"
#include "tests/common/navallapotfelirat.h"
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
        kliens = nav.Kliens(db);
        kornyezet.db = db;
        kornyezet.horgok.GetNAVStatusAllapot = teszt::NavAllapotFelirat;
        kornyezet.horgok.NAVLOGBejegyzes = NAVLOGBejegyzes;
        // Stand-ins of the reporting run and the status poll: one submission, one query.
        kornyezet.horgok.ZododoFeladas = [this](int id) { Feladas(id); };
        kornyezet.horgok.NAVSTATUSLekerdezesFrissites = [this](int id) { Lekerdezes(id); };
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

    QString Szam(int id) { return k.Sql(u"select ZODODOSZAM from ZODODO where ID = ?"_s, {id}).toString(); }

    void Feladas(int id)
    {
        const TNavSzamlaXml x = NavOnlineZododoXMLGenerate(db, id, Szam(id));
        if (!x.Rendben())
            throw AdatbazisHiba(x.Eredmeny);
        NavHivas t;
        t.muvelet = u"tokenExchange"_s;
        t.azonosito = u"T"_s;
        t.csendes = true;
        QStringList sorok = x.Dokumentum.split(u"\r\n"_s);
        if (!sorok.isEmpty() && sorok.last().isEmpty())
            sorok.removeLast();
        const NavBekuldes b{FuncXMLKULDO(kliens, t).eredmeny, x.Eredmeny, sorok, x.EszamlaHash};
        const bool annul = x.Eredmeny == u"ANNUL";
        NavHivas h = annul ? ManageAnnulmentHivas(b, Szam(id), id) : ManageInvoiceHivas(b, Szam(id), id);
        h.csendes = true;
        const NavHivasEredmeny e = FuncXMLKULDO(kliens, h);
        if (!e.sikeres)
            throw AdatbazisHiba(e.uzenet);
        LekerdezesFuttatas(db, u"update ZODODO set NAVSTATUS = ? where ID = ?"_s, {annul ? 210 : 200, id});
        NAVLOGBejegyzes(db, 1, e.eredmeny, id, annul ? u"ANNULSENT"_s : u"SENT"_s,
                        u"Tranzakció azonosító: "_s + e.eredmeny);
    }

    void Lekerdezes(int id)
    {
        const QString tid = k.Sql(u"select TRANSACTIONID from NAVLOG where ZODODOID = ? and STATUS in ('SENT', "
                                  "'ANNULSENT') order by ID desc limit 1"_s,
                                  {id})
                                .toString();
        const QString r = FuncXMLKULDO(kliens, QueryTransactionStatusHivas(tid, Szam(id), id, false)).eredmeny;
        lekerdezesek << r;
        if (r.startsWith(u"DONE|")) {
            LekerdezesFuttatas(db, u"update ZODODO set NAVSTATUS = 1000 where ID = ?"_s, {id});
            NAVLOGBejegyzes(db, 0, {}, id, u"DONE"_s, r.mid(5));
        } else if (r.startsWith(u"VERIFICATION_PENDING|")) {
            LekerdezesFuttatas(db, u"update ZODODO set NAVSTATUS = 360 where ID = ?"_s, {id});
            NAVLOGBejegyzes(db, 0, {}, id, u"ANNULWAITING"_s, r.section(u'|', 1));
        }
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
    NavKliens kliens;
    TNavLogKornyezet kornyezet;
    QStringList lekerdezesek;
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
    EXPECT_EQ(lekerdezesek, QStringList{u"DONE|"_s});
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

    EXPECT_EQ(Esemenyek(id), (QStringList{u"Vizsgálatra beküldve"_s, u"Sikeres"_s, u"Érvénytelenítés jelölés"_s,
                                          u"Érvénytelenítés beküldve"_s, u"Érvénytelenítésre vár"_s}));
    EXPECT_EQ(k.Sql(u"select BUILDNO from ZODODO where ID = ?"_s, {id}).toInt(), 2) << "resend and annulment";
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
    EXPECT_TRUE(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).empty()) << uzenetek.Szovegek().join(u'|').toStdString();
}

TEST_F(NavLogMuveletek, SikertelenUjrakuldesUzenete)
{
    const int id = Szamla(1020);
    nav.Hiba(u"manageInvoice"_s, {teszt::NavHibaMod::Statusz, 500, u"OPERATION_FAILED"_s});
    teszt::UzenetFigyelo uzenetek;
    EXPECT_TRUE(NavLogUjrakuldes(kornyezet, Olvas(id)));
    EXPECT_EQ(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).back().szoveg,
              u"Hiba történt a számla újraküldés alatt, próbálja újra!"_s);
    // The API client marks the failed submission and journals its error.
    EXPECT_EQ(Olvas(id).NavStatus, 80);
    EXPECT_TRUE(Esemenyek(id).contains(u"Hiba"_s)) << Esemenyek(id).join(u'|').toStdString();
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

} // namespace
