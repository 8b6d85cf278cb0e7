// The reporting run end to end: the real xmlkuldo against the stand-in of the service.
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "invoice/navfeladasszamla.h"
#include "nav/navnaplo.h"
#include "nav/navstatusz.h"
#include "tests/common/navhelyettes.h"
#include "tests/common/navszamla_tesztadat.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

const teszt::NavTetel kAlma{"Alma", "kg", "2", "100", "200", "54", "27%"};

class NavFeladasVegigTeszt : public ::testing::Test {
protected:
    NavFeladasVegigTeszt()
    {
        db = k.ceg;
        EXPECT_TRUE(nav.fut());
        EXPECT_TRUE(nav.Beallitas(db));
        SetRegFuggo(true, u"NAVONLINEZODODO"_s, u"XML helye"_s, mappa.path());
        horgok = NavFeladasSzamlaHorgok();
        horgok.NavStatusTimerInditas = [this] { ++idozitoInditasok; };
    }

    // The run as the program wires it: the outage check of the journal included.
    void ProgramFuttatas(int zododoId, bool kenyszeritett)
    {
        NavKliens kliens = nav.Kliens(db);
        NavZododoFeladas(kliens, zododoId, kenyszeritett, [this] { ++idozitoInditasok; });
    }
    // The status poll of one invoice as the NAV log window asks for it; true while pending.
    bool Lekerdezes(int zododoId)
    {
        NavKliens kliens = nav.Kliens(db);
        const bool fuggo = NAVSTATUSLekerdezesFrissites(kliens, zododoId, false, true).fuggo;
        // The next poll is not held back by this one's claim.
        k.Sql(u"update navlog set logdatum = logdatum - interval '2 minutes' where status = 'QSTATUSBEGIN'"_s);
        return fuggo;
    }
    void Futtatas(int zododoId = 0, QSqlDatabase kapcsolat = {})
    {
        NavKliens kliens = nav.Kliens(kapcsolat.isValid() ? kapcsolat : db);
        if (futtato)
            kliens.futtato = [elso = kliens.futtato, this](const QString& u, const QString& n,
                                                           const QList<TarsParameter>& p, const QByteArray& b, int ms) {
                futtato(p.value(2).ertek.section(u'/', -1));
                return elso(u, n, p, b, ms);
            };
        ZododoFeladas(kliens, zododoId, false, horgok);
    }
    int Szamla(const QString& szam, const QVariantHash& mezok = {})
    {
        return teszt::NavTesztSzamla(k, szam, {kAlma}, teszt::kNavHazaiVevo, mezok);
    }
    // The next submission is stored by the service but answered after the client gave up.
    void KesoValasz(const QString& muvelet = u"manageInvoice"_s)
    {
        nav.RovidVarakozas(2500);
        teszt::NavHiba kesik(teszt::NavHibaMod::Kesleltetes);
        kesik.ms = 6000;
        nav.Hiba(muvelet, kesik);
    }
    // The user chose the technical annulment of the invoice with a reason.
    void Annulalasra(int id)
    {
        k.Sql(u"update zododo set navstatus = 90 where id = ?"_s, {id});
        k.Sql(u"insert into navlog (zododoid, logdatum, logdatumutc, status, transactionid, megjegyzes) values (?, "
              "localtimestamp, now() at time zone 'utc', 'ANNULSELECTED', 'DATA', 'Adattartalom hiba')"_s,
              {id});
    }
    // An invoice sent and recorded (code 200).
    int BekuldottSzamla(const QString& szam)
    {
        const int id = Szamla(szam);
        Futtatas(id);
        EXPECT_EQ(Statusz(id), 200);
        return id;
    }
    // An invoice whose first submission the service refused (code 80).
    int ElutasitottSzamla(const QString& szam)
    {
        nav.Hiba(u"manageInvoice"_s, {teszt::NavHibaMod::FuncError, 200, u"OPERATION_FAILED"_s});
        const int id = Szamla(szam);
        Futtatas();
        EXPECT_EQ(Statusz(id), 80);
        return id;
    }
    int Statusz(int id) { return k.Sql(u"select navstatus from zododo where id = ?"_s, {id}).toInt(); }
    QStringList Naplo(int id)
    {
        QStringList l;
        QSqlQuery q = LekerdezesFuttatas(
            db, u"select status, coalesce(transactionid, '') from navlog where zododoid = ? order by id"_s, {id});
        while (q.next())
            l << q.value(0).toString() + (q.value(1).toString().isEmpty() ? QString() : u'|' + q.value(1).toString());
        return l;
    }
    // As if the attempts of the invoice had been made that many seconds earlier.
    void Oregites(int id, int mp)
    {
        k.Sql(u"update navlog set logdatum = logdatum - cast(? as interval), logdatumutc = logdatumutc - "
              "cast(? as interval) where zododoid = ?"_s,
              {u"%1 seconds"_s.arg(mp), u"%1 seconds"_s.arg(mp), id});
    }
    QStringList Bekuldesek(const QString& muvelet = u"manageInvoice"_s)
    {
        QStringList l;
        for (const teszt::NavKapottKeres& r : nav.Keresek(muvelet))
            l << r.valaszKod;
        return l;
    }
    // A delayed answer is logged by the stand-in when it is written.
    void Naplozasig(const QString& muvelet, int db, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (nav.Keresek(muvelet).size() < db && t.elapsed() < ms)
            QThread::msleep(100);
    }
    // The invalid requests, without the stand-in's complaint that the companion stopped
    // waiting while it held back its answer.
    std::string Ervenytelen() const
    {
        QStringList l = QString::fromStdString(nav.ErvenytelenKeresek()).split(u'\n', Qt::SkipEmptyParts);
        l.removeIf([](const QString& s) { return s.startsWith(u" : kiszolgálási hiba: "_s); });
        return l.join(u'\n').toStdString();
    }
    QString ElsoTranzakcio() const
    {
        const auto r = nav.Keresek(u"manageInvoice"_s);
        return r.isEmpty() ? QString() : r.first().transactionId;
    }

    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;
    teszt::NavHelyettes nav;
    QSqlDatabase db;
    QTemporaryDir mappa;
    TNavFeladasHorgok horgok;
    std::function<void(const QString& muvelet)> futtato;
    int idozitoInditasok = 0;
};

TEST_F(NavFeladasVegigTeszt, QueuedInvoiceIsSentAndItsTransactionRecorded)
{
    teszt::UzenetFigyelo uzenetek;
    const int id = Szamla(u"KT2024/00001"_s);
    Futtatas();
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
    ASSERT_EQ(Bekuldesek(), QStringList{u"OK"_s});
    const QString tr = ElsoTranzakcio();
    ASSERT_FALSE(tr.isEmpty());
    EXPECT_EQ(Statusz(id), 200);
    EXPECT_EQ(Naplo(id), (QStringList{u"TRYSEND"_s, u"SENT|"_s + tr}));
    EXPECT_EQ(k.Sql(u"select megjegyzes from navlog where status = 'SENT' and zododoid = ?"_s, {id}).toString(),
              u"Tranzakció azonosító: "_s + tr);
    EXPECT_EQ(k.Sql(u"select trindex from navlog where status = 'SENT' and zododoid = ?"_s, {id}).toInt(), 1);
    EXPECT_TRUE(nav.Keresek(u"manageInvoice"_s).first().dokumentumok.value(0).contains(u"KT2024/00001"_s));
    EXPECT_EQ(idozitoInditasok, 1);
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u'|').toStdString();

    // Sent once: a later run has nothing to do.
    Futtatas();
    EXPECT_EQ(Bekuldesek().size(), 1);
    EXPECT_EQ(nav.Keresek(u"tokenExchange"_s).size(), 1);
}

// The service aborted the processing and the user sent the invoice again: that is a new
// submission, not a repetition of the recorded one.
TEST_F(NavFeladasVegigTeszt, AResendAfterAnAbortedProcessingIsANewSubmission)
{
    teszt::UzenetFigyelo uzenetek;
    const int id = BekuldottSzamla(u"KT2024/00013"_s);
    k.Sql(u"update zododo set navstatus = 1 where id = ?"_s, {id});
    Oregites(id, 400);
    Futtatas();
    EXPECT_TRUE(nav.Keresek(u"queryInvoiceData"_s).isEmpty());
    const auto kuldesek = nav.Keresek(u"manageInvoice"_s);
    ASSERT_EQ(kuldesek.size(), 2);
    EXPECT_EQ(Statusz(id), 200);
    EXPECT_EQ(Naplo(id).last(), u"SENT|"_s + kuldesek[1].transactionId);
}

// An annulment whose answer was lost is found among the transactions, not sent again.
TEST_F(NavFeladasVegigTeszt, ALostAnnulmentAnswerIsFoundNotSentAgain)
{
    teszt::UzenetFigyelo uzenetek;
    const int id = BekuldottSzamla(u"KT2024/00014"_s);
    Annulalasra(id);
    KesoValasz(u"manageAnnulment"_s);
    Futtatas(id);
    EXPECT_EQ(Statusz(id), 90);
    Naplozasig(u"manageAnnulment"_s, 1);
    Oregites(id, 330);
    Futtatas(id);
    EXPECT_EQ(Ervenytelen(), "");
    const auto kuldesek = nav.Keresek(u"manageAnnulment"_s);
    ASSERT_EQ(kuldesek.size(), 1);
    EXPECT_EQ(Statusz(id), 210);
    EXPECT_EQ(Naplo(id).last(), u"ANNULSENT|"_s + kuldesek[0].transactionId);
}

// The service stored the invoice but its answer came too late: the next run finds the stored
// submission instead of sending the invoice again.
TEST_F(NavFeladasVegigTeszt, ALostAnswerIsFoundAtTheServiceNotSentAgain)
{
    teszt::UzenetFigyelo uzenetek;
    KesoValasz();
    const int id = Szamla(u"KT2024/00002"_s);
    Futtatas();
    EXPECT_EQ(Statusz(id), 80);
    EXPECT_EQ(Naplo(id), (QStringList{u"TRYSEND"_s, u"ERROR|MANAGEINVOICE"_s}));

    // Retried at once, but the service is asked first.
    Futtatas();
    Naplozasig(u"manageInvoice"_s, 1);
    EXPECT_EQ(Ervenytelen(), "");
    EXPECT_EQ(Bekuldesek().size(), 1);
    EXPECT_EQ(nav.Keresek(u"queryInvoiceData"_s).size(), 1);
    EXPECT_EQ(Statusz(id), 200);
    EXPECT_EQ(Naplo(id).last(), u"SENT|"_s + ElsoTranzakcio());
}

// The stored invoice not found by its number: the transactions around the earlier attempt
// are read back with their original requests.
TEST_F(NavFeladasVegigTeszt, TheTransactionListFindsTheEarlierSubmission)
{
    teszt::UzenetFigyelo uzenetek;
    // Another invoice's transaction in the same minutes.
    BekuldottSzamla(u"KT2024/00010"_s);
    KesoValasz();
    const int id = Szamla(u"KT2024/00011"_s);
    Futtatas();
    ASSERT_EQ(Statusz(id), 80);
    nav.Hiba(u"queryInvoiceData"_s, {teszt::NavHibaMod::FuncError, 200, u"OPERATION_FAILED"_s});
    Oregites(id, 330);
    Futtatas(id);
    Naplozasig(u"manageInvoice"_s, 2);
    EXPECT_EQ(Ervenytelen(), "");
    EXPECT_EQ(nav.Keresek(u"queryTransactionList"_s).size(), 1);
    EXPECT_GE(nav.Keresek(u"queryTransactionStatus"_s).size(), 1);
    EXPECT_EQ(Bekuldesek().size(), 2);
    EXPECT_EQ(Statusz(id), 200);
    const auto k2 = nav.Keresek(u"manageInvoice"_s);
    QString sajat;
    for (const auto& r : k2)
        if (r.dokumentumok.value(0).contains(u"KT2024/00011"_s))
            sajat = r.transactionId;
    EXPECT_EQ(Naplo(id).last(), u"SENT|"_s + sajat);
}

// A refused submission is sent again only after the service was asked, and not within five
// minutes of the refusal, when the service would not list it yet.
TEST_F(NavFeladasVegigTeszt, ARefusedSubmissionWaitsForTheListBeforeItIsSentAgain)
{
    teszt::UzenetFigyelo uzenetek;
    const int id = ElutasitottSzamla(u"KT2024/00003"_s);
    ASSERT_EQ(Bekuldesek().size(), 1);

    Oregites(id, 120);
    Futtatas();
    EXPECT_EQ(nav.Keresek(u"queryInvoiceData"_s).size(), 1);
    EXPECT_TRUE(nav.Keresek(u"queryTransactionList"_s).isEmpty());
    EXPECT_EQ(Bekuldesek().size(), 1);
    EXPECT_EQ(Statusz(id), 80);

    Oregites(id, 310);
    Futtatas();
    EXPECT_EQ(nav.Keresek(u"queryTransactionList"_s).size(), 1);
    EXPECT_EQ(Bekuldesek(), (QStringList{u"OPERATION_FAILED"_s, u"OK"_s}));
    EXPECT_EQ(Statusz(id), 200);
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

// No answer to the lookup: the invoice waits for a later run instead of being sent blind.
TEST_F(NavFeladasVegigTeszt, ALostLookupLeavesTheInvoiceForLater)
{
    teszt::UzenetFigyelo uzenetek;
    const int id = ElutasitottSzamla(u"KT2024/00012"_s);
    nav.RovidVarakozas(2000);
    nav.Hiba(u"queryInvoiceData"_s, {teszt::NavHibaMod::Csend});
    Oregites(id, 400);
    Futtatas();
    EXPECT_EQ(nav.Keresek(u"queryInvoiceData"_s).size(), 1);
    EXPECT_TRUE(nav.Keresek(u"queryTransactionList"_s).isEmpty());
    EXPECT_EQ(Bekuldesek().size(), 1);
    EXPECT_EQ(Statusz(id), 80);
    EXPECT_EQ(Naplo(id).last(), u"TRYSEND"_s);
}

// Two workstations run at once; the second starts while the first is sending (for longer than
// the minute of the journal's spacing): each invoice goes once.
TEST_F(NavFeladasVegigTeszt, TwoConnectionsSendEachInvoiceOnce)
{
    teszt::UzenetFigyelo uzenetek;
    const int a = Szamla(u"KT2024/00004"_s);
    const int b = Szamla(u"KT2024/00005"_s);
    QSqlDatabase masik = teszt::Kapcsolat(u"masik-gep"_s, db.databaseName());
    bool egyszer = false;
    futtato = [&](const QString& muvelet) {
        if (muvelet != u"manageInvoice"_s || egyszer)
            return;
        egyszer = true;
        // Past the spacing of the journal and the five minutes before a lookup too: only the
        // lock keeps the second one off.
        Oregites(a, 400);
        Futtatas(0, masik);
    };
    Futtatas();
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
    const auto kuldesek = nav.Keresek(u"manageInvoice"_s);
    ASSERT_EQ(kuldesek.size(), 2);
    EXPECT_TRUE(kuldesek[0].dokumentumok.value(0).contains(u"KT2024/00005"_s));
    EXPECT_TRUE(kuldesek[1].dokumentumok.value(0).contains(u"KT2024/00004"_s));
    EXPECT_EQ(Statusz(a), 200);
    EXPECT_EQ(Statusz(b), 200);
    EXPECT_EQ(Naplo(a).filter(u"SENT"_s).size(), 1);
    EXPECT_EQ(Naplo(b).filter(u"SENT"_s).size(), 1);
    masik.close();
}

// The service answers slowly while it throttles: the answer still counts.
TEST_F(NavFeladasVegigTeszt, AThrottledAnswerIsStillTheAnswer)
{
    teszt::UzenetFigyelo uzenetek;
    teszt::NavHiba lassu(teszt::NavHibaMod::Kesleltetes);
    lassu.ms = 1500;
    lassu.tartos = true;
    nav.Hiba(u"*"_s, lassu);
    const int id = Szamla(u"KT2024/00006"_s);
    Futtatas();
    EXPECT_EQ(Statusz(id), 200);
    EXPECT_EQ(Bekuldesek(), QStringList{u"OK"_s});
}

// The transaction id could not be stored: the user may repeat it; refusing shows the data to
// note, and the next run finds the submission instead of sending it again.
TEST_F(NavFeladasVegigTeszt, AFailedStoreOfTheTransactionIsRepeatedOrNoted)
{
    int hibak = 1;
    const auto iras = horgok.NAVLOGBejegyzes;
    horgok.NAVLOGBejegyzes = [&](QSqlDatabase d, int tri, const QString& trid, int id, const QString& st,
                                 const QString& m) {
        if (st == u"SENT"_s && hibak > 0) {
            --hibak;
            throw AdatbazisHiba(u"próba"_s);
        }
        iras(d, tri, trid, id, st, m);
    };
    const int ujra = Szamla(u"KT2024/00007"_s);
    {
        teszt::UzenetFigyelo uzenetek({true});
        Futtatas(ujra);
        const auto kerdesek = uzenetek.Tipusu(UzenetTipus::Kerdes);
        ASSERT_EQ(kerdesek.size(), 1u);
        EXPECT_EQ(kerdesek[0].cim, u"Figyelem"_s);
        EXPECT_EQ(kerdesek[0].szoveg,
                  u"A számla feladása a NAV-nak megtörtént, de a tranzakció azonosító letárolása nem sikerült!\r"
                  "Kívánja újra megismételni az azonosító letárolását? (javasolt)"_s);
        EXPECT_EQ(Statusz(ujra), 200);
        EXPECT_EQ(Naplo(ujra).filter(u"SENT"_s).size(), 1);
    }

    hibak = 3;
    const int nem = Szamla(u"KT2024/00008"_s);
    {
        teszt::UzenetFigyelo uzenetek({true, false});
        Futtatas(nem);
        EXPECT_EQ(uzenetek.Tipusu(UzenetTipus::Kerdes).size(), 2u);
        const auto figy = uzenetek.Tipusu(UzenetTipus::Figyelmeztetes);
        ASSERT_EQ(figy.size(), 1u);
        const auto kuldesek = nav.Keresek(u"manageInvoice"_s);
        ASSERT_EQ(kuldesek.size(), 2);
        EXPECT_EQ(figy[0].szoveg,
                  u"A számla feladása a NAV-nak megtörtént, de a tranzakció azonosító letárolása nem sikerült!\r"
                  "Jegyezze fel a következő adatokat és hívja fel ügyfélszolgálatunkat: \r\rAzonosító: "_s
                      + kuldesek[1].transactionId + u"\rSzámla bizonylatszáma: KT2024/00008"_s);
        EXPECT_EQ(figy[0].cim, u"Figyelmeztetés"_s);
        EXPECT_EQ(Statusz(nem), 1);
    }
    hibak = 0;
    Oregites(nem, 330);
    teszt::UzenetFigyelo uzenetek;
    Futtatas(nem);
    EXPECT_EQ(nav.Keresek(u"manageInvoice"_s).size(), 2);
    EXPECT_EQ(Statusz(nem), 200);
    EXPECT_EQ(Naplo(nem).last(), u"SENT|"_s + nav.Keresek(u"manageInvoice"_s)[1].transactionId);
}

// A correction of a base the service refused is reported without its master; one of a
// processed base with it; an annulment goes with manageAnnulment.
TEST_F(NavFeladasVegigTeszt, CorrectionsFollowTheBasesRealStateAndAnnulmentsGoAsSuch)
{
    teszt::UzenetFigyelo uzenetek;
    const teszt::NavTetel minusz{"Alma", "kg", "-2", "100", "-200", "-54", "27%"};
    struct Eset {
        int alapStatusz;
        const char* alapNelkul;
    };
    const Eset esetek[] = {{500, "true"}, {1000, "false"}};
    int n = 0;
    for (const Eset& e : esetek) {
        const QString alap = u"KT2024/0010%1"_s.arg(++n);
        const int alapId = BekuldottSzamla(alap);
        // What the status poll found meanwhile.
        k.Sql(u"update zododo set navstatus = ? where id = ?"_s, {e.alapStatusz, alapId});
        const int m = teszt::NavTesztSzamla(
            k, u"KT2024/0020%1"_s.arg(n), {minusz, kAlma}, teszt::kNavHazaiVevo,
            {{u"hivatkozasjelzo"_s, u"H"_s}, {u"hivatkozasiszam"_s, alap}, {u"kelt"_s, u"2024-06-11"_s}});
        Futtatas(m);
        EXPECT_EQ(Statusz(m), 200) << e.alapStatusz;
        const auto r = nav.Keresek(u"manageInvoice"_s);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_TRUE(r.last().dokumentumok.value(0).contains(
            u"<modifyWithoutMaster>"_s + QString::fromLatin1(e.alapNelkul) + u"</modifyWithoutMaster>"_s))
            << r.last().dokumentumok.value(0).toStdString();
    }

    const int an = BekuldottSzamla(u"KT2024/00300"_s);
    Annulalasra(an);
    Futtatas(an);
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
    EXPECT_EQ(nav.Keresek(u"manageAnnulment"_s).size(), 1);
    EXPECT_EQ(Statusz(an), 210);
    EXPECT_EQ(Naplo(an).last().section(u'|', 0, 0), u"ANNULSENT"_s);
    EXPECT_EQ(nav.Keresek(u"manageInvoice"_s).size(), 5);
}

} // namespace

namespace {

// Queued, sent, polled and recorded: the service's verdict reaches ZODODO.NAVSTATUS and the
// journal, with the messages of a warning or an abort.
TEST_F(NavFeladasVegigTeszt, SentInvoiceIsPolledToItsVerdict)
{
    teszt::UzenetFigyelo uzenetek;
    struct Eset {
        const char* nev;
        teszt::NavFeldolgozas feldolgozas;
        int kod;
        QString naplo;
        QString megjegyzes;
    };
    const Eset esetek[] = {
        {"DONE", {{u"DONE"_s}, {}}, 1000, u"DONE"_s, {}},
        {"WARN",
         {{u"DONE"_s}, {{u"WARN"_s, u"INVALID_VAT_DATA"_s, u"Rossz kulcs"_s}}},
         1005,
         u"DONE"_s,
         u"Üzenet: \r\nNem megfelelő ÁFA kulccsal állította ki a számlát!\r\n\r\nEredeti NAV üzenet: Rossz kulcs\r\n"
         "\r\nÜzenetkód:\r\nINVALID_VAT_DATA"_s},
        {"ABORTED",
         {{u"ABORTED"_s}, {{u"ERROR"_s, u"SCHEMA_VIOLATION"_s, u"Hibás elem"_s, true}}},
         500,
         u"ABORTED"_s,
         u"XML hiba: \r\nHibás elem\r\nHibakód: SCHEMA_VIOLATION"_s},
    };
    int n = 0;
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        nav.Feldolgozas(e.feldolgozas);
        const int id = Szamla(u"KT2024/0010"_s + QString::number(++n));
        ProgramFuttatas(0, false);
        ASSERT_EQ(Statusz(id), 200);
        const QString tr = nav.Keresek(u"manageInvoice"_s).last().transactionId;
        EXPECT_FALSE(Lekerdezes(id));
        EXPECT_EQ(Statusz(id), e.kod);
        EXPECT_EQ(Naplo(id), (QStringList{u"TRYSEND"_s, u"SENT|"_s + tr, u"QSTATUSBEGIN"_s, e.naplo}));
        EXPECT_EQ(
            k.Sql(u"select megjegyzes from navlog where status = 'QSTATUSBEGIN' and zododoid = ?"_s, {id}).toString(),
            u"Tranzakció azonosító: "_s + tr);
        if (!e.megjegyzes.isEmpty()) {
            EXPECT_EQ(k.Sql(u"select megjegyzes from navlog where zododoid = ? order by id desc limit 1"_s, {id})
                          .toString()
                          .toStdString(),
                      e.megjegyzes.toStdString());
        }
        // A finished invoice is neither sent nor polled again.
        const qsizetype kuldesek = nav.Keresek(u"manageInvoice"_s).size();
        const qsizetype lekerdezesek = nav.Keresek(u"queryTransactionStatus"_s).size();
        ProgramFuttatas(id, false);
        Lekerdezes(id);
        EXPECT_EQ(nav.Keresek(u"manageInvoice"_s).size(), kuldesek);
        EXPECT_EQ(nav.Keresek(u"queryTransactionStatus"_s).size(), lekerdezesek);
    }
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u'|').toStdString();
}

// Three failed submissions make an outage: the next run sends nothing and the main window's
// panel shows it; the user's retry reaches the service, and its answer clears the outage and
// hides the panel.
TEST_F(NavFeladasVegigTeszt, AnOutageStopsTheRunUntilTheServiceAnswersAgain)
{
    teszt::UzenetFigyelo uzenetek;
    std::vector<bool> panel;
    const NavUzemszunetMegjelenito elozo = SetNavUzemszunetMegjelenito([&panel](bool l) { panel.push_back(l); });
    struct Eset {
        const char* nev;
        teszt::NavHiba hiba;
    };
    const Eset esetek[] = {
        {"5xx", {teszt::NavHibaMod::Statusz, 503, u"OPERATION_FAILED"_s}},
        {"silence", {teszt::NavHibaMod::Csend}},
    };
    nav.RovidVarakozas(2000);
    int n = 0;
    for (Eset e : esetek) {
        SCOPED_TRACE(e.nev);
        panel.clear();
        e.hiba.tartos = true;
        nav.Hiba(u"manageInvoice"_s, e.hiba);
        for (int i = 0; i < 3; ++i) {
            const int id = Szamla(u"KU2024/000"_s + QString::number(++n));
            ProgramFuttatas(id, false);
            EXPECT_EQ(Statusz(id), 80);
        }
        EXPECT_TRUE(panel.empty());

        // The run waits out the outage and shows it.
        const int uj = Szamla(u"KU2024/000"_s + QString::number(++n));
        const qsizetype elotte = nav.Keresek(u"manageInvoice"_s).size();
        ProgramFuttatas(uj, false);
        EXPECT_EQ(nav.Keresek(u"manageInvoice"_s).size(), elotte);
        EXPECT_EQ(Statusz(uj), 1);
        EXPECT_EQ(panel, std::vector<bool>{true});

        // The service is back; the retry skips the check and is answered.
        nav.Torles();
        ProgramFuttatas(uj, true);
        EXPECT_EQ(Statusz(uj), 200);
        EXPECT_FALSE(NavlogSzerintUzemszunet(db, QString()));
        EXPECT_EQ(panel.back(), false);
        uzenetek.uzenetek.clear();
    }
    SetNavUzemszunetMegjelenito(elozo);
}

// A crash right after the send leaves nothing but the attempt row: before any resend the
// transaction list around that attempt finds what the service holds.
TEST_F(NavFeladasVegigTeszt, AnAttemptWithoutAnyAnswerIsLookedUpBeforeAResend)
{
    const int id = BekuldottSzamla(u"KT2024/00021"_s);
    const QString tr = ElsoTranzakcio();
    k.Sql(u"delete from navlog where zododoid = ? and status = 'SENT'"_s, {id});
    k.Sql(u"update zododo set navstatus = 1 where id = ?"_s, {id});
    // The stored invoice is not found by number: only the list can find it.
    teszt::NavHiba nincs(teszt::NavHibaMod::FuncError, 200, u"OPERATION_FAILED"_s);
    nincs.tartos = true;
    nav.Hiba(u"queryInvoiceData"_s, nincs);
    // Three minutes on, too soon for the list: nothing is sent, the invoice waits.
    Oregites(id, 180);
    Futtatas(id);
    EXPECT_TRUE(nav.Keresek(u"queryTransactionList"_s).isEmpty());
    EXPECT_EQ(Bekuldesek().size(), 1);
    EXPECT_EQ(Statusz(id), 1);
    // More than five minutes after the attempt, the service's record still inside the window.
    Oregites(id, 150);
    Futtatas(id);
    EXPECT_EQ(Ervenytelen(), "");
    EXPECT_EQ(nav.Keresek(u"queryTransactionList"_s).size(), 1);
    EXPECT_EQ(Bekuldesek().size(), 1);
    EXPECT_EQ(Statusz(id), 200);
    EXPECT_EQ(Naplo(id).last(), u"SENT|"_s + tr);
}

} // namespace
