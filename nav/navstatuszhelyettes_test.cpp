// The status poll, the outage detection and the searches for an earlier submission against the
// stand-in service, through the real xmlkuldo.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "nav/navmuveletek.h"
#include "nav/navnaplo.h"
#include "nav/navstatusz.h"
#include "nav/szamlaxml.h"
#include "tests/common/navhelyettes.h"
#include "tests/common/navszamlaminta.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

std::string S(const QString& s)
{
    return s.toStdString();
}

TNavSzamlaAdat Szamla(const QString& szam)
{
    return teszt::NavMintaSzamla(szam);
}

class NavStatuszHelyettes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(nav.fut());
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The poll loads the account from the company's settings, as the program does.
        ASSERT_TRUE(nav.Beallitas(db));
        SetRegFuggo(true, u"NAVONLINEZODODO"_s, u"XML helye"_s, mappa.path());
        kliens = nav.Kliens(db);
    }

    // An invoice in 200 whose submission the service holds, as the reporting run leaves it.
    int Bekuldott(const QString& szam)
    {
        QSqlQuery q = LekerdezesFuttatas(
            db,
            u"insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, "
            "UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, TIZEDESBEALLITASOK, NYELVELSO, "
            "NYELVMASOD, DEVIZANEM, NAVSTATUS, BRUTTO) values (?, 2024, 1, 'K', 'K', 'U', 'U', 1, 'készpénz', "
            "'2024-06-10', '2024-06-10', '2024-06-10', '0000', 1, 2, 'Ft', 200, 1270) returning ID"_s,
            {szam});
        EXPECT_TRUE(q.next());
        const int id = q.value(0).toInt();
        NavHivas token;
        token.muvelet = u"tokenExchange"_s;
        token.azonosito = szam;
        token.csendes = true;
        NavBekuldes b{FuncXMLKULDO(kliens, token).eredmeny,
                      u"CREATE"_s,
                      InvoiceDataXml(Szamla(szam)).split(u"\r\n"_s, Qt::SkipEmptyParts),
                      {}};
        NavHivas h = ManageInvoiceHivas(b, szam, id);
        h.csendes = true;
        const NavHivasEredmeny e = FuncXMLKULDO(kliens, h);
        EXPECT_TRUE(e.sikeres) << S(e.uzenet);
        tranzakciok[id] = e.eredmeny;
        NAVLOGBejegyzes(db, 1, e.eredmeny, id, u"SENT"_s, u"Tranzakció azonosító: "_s + e.eredmeny);
        return id;
    }
    // The poll of one invoice as the NAV log window asks for it.
    void Lekerdezes(int id, const NavKliens* k = nullptr)
    {
        NavKliens kl = k ? *k : kliens;
        NAVSTATUSLekerdezesFrissites(kl, id, false, true);
        // The next poll is not held back by this one's claim.
        LekerdezesFuttatas(db, u"update NAVLOG set LOGDATUM = LOGDATUM - interval '2 minutes' "
                               "where STATUS = 'QSTATUSBEGIN'"_s);
    }
    int Statusz(int id)
    {
        QSqlQuery q = LekerdezesFuttatas(db, u"select NAVSTATUS from ZODODO where ID = ?"_s, {id});
        return q.next() ? q.value(0).toInt() : -1;
    }
    // The newest journal row of the invoice: STATUS, MEGJEGYZES, TRINDEX.
    std::tuple<QString, QString, QVariant> Utolso(int id)
    {
        QSqlQuery q = LekerdezesFuttatas(
            db, u"select STATUS, MEGJEGYZES, TRINDEX from NAVLOG where ZODODOID = ? order by ID desc limit 1"_s, {id});
        if (!q.next())
            return {};
        return {q.value(0).toString(), q.value(1).toString(), q.value(2)};
    }

    teszt::TesztBeallitasok beallitasok;
    teszt::TesztAdatbazis adatbazis;
    teszt::UzenetFigyelo uzenetek;
    teszt::NavHelyettes nav;
    QTemporaryDir mappa;
    QSqlDatabase db;
    NavKliens kliens;
    std::map<int, QString> tranzakciok;
};

} // namespace

// The answers of the service end to end: processed, warned, aborted, still in processing.
TEST_F(NavStatuszHelyettes, FeldolgozasEredmenyei)
{
    struct Eset {
        const char* nev;
        teszt::NavFeldolgozas feldolgozas;
        std::vector<std::pair<int, QString>> lepesek; // NAVSTATUS and journal STATUS after each poll
        QString megjegyzes;                           // of the last row
    };
    const Eset esetek[] = {
        {"kész", {{u"DONE"_s}, {}}, {{1000, u"DONE"_s}}, {}},
        {"figyelmeztetés",
         {{u"DONE"_s}, {{u"WARN"_s, u"INVALID_VAT_DATA"_s, u"Rossz kulcs"_s}}},
         {{1005, u"DONE"_s}},
         u"Üzenet: \r\nNem megfelelő ÁFA kulccsal állította ki a számlát!\r\n\r\nEredeti NAV üzenet: Rossz kulcs\r\n"
         "\r\nÜzenetkód:\r\nINVALID_VAT_DATA"_s},
        {"megszakítva",
         {{u"ABORTED"_s}, {{u"ERROR"_s, u"SCHEMA_VIOLATION"_s, u"Hibás elem"_s, true}}},
         {{500, u"ABORTED"_s}},
         u"XML hiba: \r\nHibás elem\r\nHibakód: SCHEMA_VIOLATION"_s},
        {"lépésenként",
         {{u"RECEIVED"_s, u"PROCESSING"_s, u"DONE"_s}, {}},
         {{300, u"RECEIVED"_s}, {350, u"PROCESSING"_s}, {1000, u"DONE"_s}},
         {}},
    };
    int n = 0;
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        nav.Feldolgozas(e.feldolgozas);
        const int id = Bekuldott(u"E-"_s + QString::number(++n));
        for (const auto& [kod, naplo] : e.lepesek) {
            Lekerdezes(id);
            EXPECT_EQ(Statusz(id), kod);
            EXPECT_EQ(std::get<0>(Utolso(id)), naplo);
        }
        if (!e.megjegyzes.isEmpty()) {
            EXPECT_EQ(S(std::get<1>(Utolso(id))), S(e.megjegyzes));
        }
    }
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

// A 5xx and a silent service leave the invoice for a later poll and make an outage, which ends
// when the service answers again.
TEST_F(NavStatuszHelyettes, SzolgaltatasHibaEsUzemszunet)
{
    const int id = Bekuldott(u"H-1"_s);
    nav.Hiba(u"queryTransactionStatus"_s, {teszt::NavHibaMod::Statusz, 503, u"OPERATION_FAILED"_s});
    Lekerdezes(id);
    EXPECT_EQ(Statusz(id), 200);
    EXPECT_EQ(Utolso(id),
              std::tuple(u"ERROR"_s, u"A NAV Online számla rendszer jelenleg nem elérhető, próbálja később!"_s,
                         QVariant(kNavSzolgaltatasHibaIndex)));

    nav.Hiba(u"queryTransactionStatus"_s, {teszt::NavHibaMod::Statusz, 502});
    Lekerdezes(id);
    EXPECT_FALSE(NavlogSzerintUzemszunet(db, u"QUERYTRANSACTIONSTATUS"_s));

    // Silent: the wait ends before the companion's own time-out.
    nav.RovidVarakozas(2000);
    const NavKliens rovid = nav.Kliens(db);
    nav.Hiba(u"queryTransactionStatus"_s, {teszt::NavHibaMod::Csend});
    Lekerdezes(id, &rovid);
    EXPECT_EQ(Statusz(id), 200);
    EXPECT_EQ(std::get<2>(Utolso(id)).toInt(), kNavSzolgaltatasHibaIndex);
    EXPECT_TRUE(NavlogSzerintUzemszunet(db, u"QUERYTRANSACTIONSTATUS"_s));

    // The scheduled poll waits out the outage; the user's retry reaches the service.
    LekerdezesFuttatas(db, u"update NAVLOG set LOGDATUM = LOGDATUM - interval '5 minutes'"_s);
    NavKliens k = kliens;
    const int elotte = int(nav.Keresek(u"queryTransactionStatus"_s).size());
    NAVSTATUSLekerdezesFrissites(k, 0, true, false);
    EXPECT_EQ(int(nav.Keresek(u"queryTransactionStatus"_s).size()), elotte);
    Lekerdezes(id);
    EXPECT_EQ(Statusz(id), 1000);
    EXPECT_FALSE(NavlogSzerintUzemszunet(db, {}));
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

// What the service already holds of an invoice, asked before any resend.
TEST_F(NavStatuszHelyettes, KorabbiBekuldesKeresese)
{
    const int id = Bekuldott(u"K-1"_s);
    const QString tid = tranzakciok[id];
    const NavBekuldottSzamla sor{u"K-1"_s, {2024, 6, 10}, {2024, 6, 10}, Decimal(1270), {}};
    NavBekuldottSzamla masik = sor;
    masik.brutto = Decimal(1271);

    const auto keres = [this](const NavHivas& h) { return FuncXMLKULDO(kliens, h).eredmeny; };
    const auto elfogad = [](const NavBekuldottSzamla& s) {
        return [s](const QByteArray& xml) { return BekuldottZododoEllenorzesOk(xml, s); };
    };
    EXPECT_EQ(keres(QueryInvoiceDataHivas(u"K-1"_s, id, elfogad(sor))), tid);
    EXPECT_EQ(keres(QueryInvoiceDataHivas(u"K-1"_s, id, elfogad(masik))), QString());
    EXPECT_EQ(keres(QueryInvoiceCheckHivas(u"K-1"_s, id)), u"1"_s);
    EXPECT_EQ(keres(QueryInvoiceCheckHivas(u"K-2"_s, id)), u"0"_s);
    EXPECT_EQ(keres(QueryInvoiceChainDigestHivas(u"K-1"_s, id)), u"availablePage:1;K-1|CREATE"_s);
    EXPECT_EQ(keres(QueryTransactionStatusHivas(u"RETURNORIGINALREQUEST:"_s + tid, u"K-1"_s, id, false, elfogad(sor))),
              u"1"_s);

    // The transaction list around a failed send, once five minutes have passed.
    NAVLOGBejegyzes(db, 0, u"MANAGEINVOICE"_s, id, u"ERROR"_s, u"x"_s);
    EXPECT_FALSE(QueryTransactionListNaplobol(db, u"K-1"_s, id));
    LekerdezesFuttatas(db, u"update NAVLOG set LOGDATUM = LOGDATUM - interval '5 minutes', "
                           "LOGDATUMUTC = LOGDATUMUTC - interval '5 minutes' where STATUS = 'ERROR'"_s);
    const std::optional<NavHivas> lista = QueryTransactionListNaplobol(db, u"K-1"_s, id);
    ASSERT_TRUE(lista);
    EXPECT_TRUE(keres(*lista).split(u';').contains(tid)) << S(keres(*lista));
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}
