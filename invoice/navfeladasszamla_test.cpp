/*
 * Checks what the reporting run decides before and around its first call to the service. The
 * fixture replaces the client's futtato with a recorder that returns a default result, so a run
 * that gets as far as sending stops at tokenExchange and hivasok shows it tried. The tests create
 * invoices with chosen statuses, call Futtatas, then read navstatus and the navlog rows back from
 * the database. Where a case needs an outage or another document, the test swaps a hook in horgok
 * before the run.
 */
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/base64.h"
#include "core/beallitasok.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "invoice/navfeladasszamla.h"
#include "tests/common/navszamla_tesztadat.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

const teszt::NavTetel kAlma{"Alma", "kg", "2", "100", "200", "54", "27%"};

// The run on a company with an account, before any answer of the service is needed: the
// companion cannot be started, so every call that is made fails as a lost answer.
class NavFeladasTeszt : public ::testing::Test {
protected:
    NavFeladasTeszt()
    {
        db = k.ceg;
        k.Beallitas(u"NAVONLINE-USER"_s, Base64Kodol("tesztuser01"));
        k.Beallitas(u"CEG_ADOSZAM"_s, u"12345676-2-41"_s);
        kliens = NavKliensLetrehozas(db);
        kliens.programUtvonal = mappa.path();
        kliens.futtato = [this](const QString&, const QString&, const QList<TarsParameter>& p, const QByteArray&, int) {
            // Keeps only what follows the last slash of the third parameter, so an address ending
            // in "/tokenExchange" is recorded as "tokenExchange". With fewer parameters value(2)
            // yields a default element instead of failing.
            hivasok << p.value(2).ertek.section(u'/', -1);
            return TarsProgramEredmeny{};
        };
        // These hooks come without an outage check, so a run here asks about none until a test
        // sets NavlogSzerintUzemszunet.
        horgok = NavFeladasSzamlaHorgok();
        horgok.NavStatusTimerInditas = [this] { ++idozitoInditasok; };
    }
    ~NavFeladasTeszt() override
    {
        // The flags belong to the object behind Main(), which outlives the fixture; a test left
        // early would otherwise pass them on to the next one.
        Main().OktatasiCeg = false;
        Main().HelpdeskGep = false;
    }

    void Futtatas(int zododoId = 0, bool kenyszeritett = false)
    {
        // Calls the run directly, not through NavZododoFeladas, which would build its own hooks
        // and ignore those a test has changed.
        ZododoFeladas(kliens, zododoId, kenyszeritett, horgok);
    }
    // Without a navstatus among mezok the invoice is queued with status 1; the given fields
    // override such defaults.
    int Szamla(const QString& szam, const QVariantHash& mezok = {})
    {
        return teszt::NavTesztSzamla(k, szam, {kAlma}, teszt::kNavHazaiVevo, mezok);
    }
    QVariant Statusz(int id) { return k.Sql(u"select navstatus from zododo where id = ?"_s, {id}); }
    int Buildno(int id) { return k.Sql(u"select buildno from zododo where id = ?"_s, {id}).toInt(); }
    // The journal of the invoice in order: status, and the remark or operation after a "|".
    QStringList Naplo(int id)
    {
        QStringList l;
        QSqlQuery q = LekerdezesFuttatas(
            db,
            u"select status, coalesce(transactionid, ''), coalesce(megjegyzes, '') from navlog where zododoid = ? "
            "order by id"_s,
            {id});
        while (q.next()) {
            QString s = q.value(0).toString();
            // The operation takes precedence over the remark: a row with status ERROR and
            // transactionid TOKENEXCHANGE gives "ERROR|TOKENEXCHANGE" even if it has a remark too.
            // The coalesce in the query makes null count as empty.
            if (!q.value(1).toString().isEmpty())
                s += u'|' + q.value(1).toString();
            else if (!q.value(2).toString().isEmpty())
                s += u'|' + q.value(2).toString();
            l << s;
        }
        return l;
    }

    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;
    QSqlDatabase db;
    teszt::UzenetFigyelo uzenetek;
    QTemporaryDir mappa;
    NavKliens kliens;
    TNavFeladasHorgok horgok;
    QStringList hivasok;
    int idozitoInditasok = 0;
};

TEST_F(NavFeladasTeszt, OnlyQueuedInvoicesOfAReportingCompanyAreTaken)
{
    struct Eset {
        const char* nev;
        QVariant statusz;
    };
    const Eset esetek[] = {
        {"not concerned", QVariant(QMetaType::fromType<int>())},
        {"zero", 0},
        {"submitted", 200},
        {"received", 300},
        {"done", 1000},
    };
    int n = 0;
    for (const Eset& e : esetek) {
        const int id = Szamla(u"N%1"_s.arg(++n), {{u"navstatus"_s, e.statusz}});
        Futtatas(id);
        EXPECT_TRUE(hivasok.isEmpty()) << e.nev;
        EXPECT_TRUE(Naplo(id).isEmpty()) << e.nev;
        // Null is compared separately because toInt() turns it into 0, so a null overwritten with
        // zero would pass the next check alone.
        EXPECT_EQ(Statusz(id).isNull(), e.statusz.isNull()) << e.nev;
        EXPECT_EQ(Statusz(id).toInt(), e.statusz.toInt()) << e.nev;
    }
    EXPECT_EQ(idozitoInditasok, 0);

    // This invoice stays queued through the rest of the test, so each run below has something it
    // could send and an empty hivasok means the run was really held back.
    const int sor = Szamla(u"Q1"_s);
    Main().OktatasiCeg = true;
    Futtatas();
    Main().OktatasiCeg = false;
    Main().HelpdeskGep = true;
    Futtatas();
    Main().HelpdeskGep = false;
    EXPECT_TRUE(hivasok.isEmpty());
    EXPECT_TRUE(Naplo(sor).isEmpty());
    EXPECT_TRUE(uzenetek.uzenetek.empty());

    k.Beallitas(u"NAVONLINE-USER"_s, QString());
    Futtatas();
    EXPECT_TRUE(hivasok.isEmpty());
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              u"A Beállításoknál nem adta meg a NAV Online számla rendszer kapcsolódáshoz szükséges adatokat!"_s);
    EXPECT_EQ(Statusz(sor).toInt(), 1);

    // The outage check stops the run unless the caller skips it.
    k.Beallitas(u"NAVONLINE-USER"_s, Base64Kodol("tesztuser01"));
    QStringList kerdezett;
    horgok.NavlogSzerintUzemszunet = [&kerdezett](const QString& m) {
        kerdezett << m;
        return true;
    };
    Futtatas();
    EXPECT_EQ(kerdezett, QStringList{u"MANAGEINVOICE"_s});
    EXPECT_TRUE(hivasok.isEmpty());
    Futtatas(0, true);
    // Still one question after two runs: the forced run did not consult the hook at all.
    EXPECT_EQ(kerdezett.size(), 1);
    EXPECT_EQ(hivasok, QStringList{u"tokenExchange"_s});
    // Only the forced run found its way to an invoice; the runs stopped by status, flags, missing
    // account or outage started no timer.
    EXPECT_EQ(idozitoInditasok, 1);
}

// A correction waits while its base is unfinished at the service; a cancellation of a
// modifying invoice waits for the invoice that one modified.
TEST_F(NavFeladasTeszt, CorrectionWaitsForItsBase)
{
    struct Eset {
        QVariant alapStatusz; // invalid: no base in the register
        bool var;
    };
    // A typed null is still a valid QVariant, so it creates a base whose navstatus is null, while
    // the plain QVariant() at the end of the table creates no base.
    const QVariant nulla(QMetaType::fromType<int>());
    // The listed statuses up to 360 hold the correction back; those from 500 up, a null status and
    // a missing base let it go.
    const Eset esetek[] = {{1, true},     {40, true},     {60, true},         {80, true},    {90, true},
                           {200, true},   {210, true},    {300, true},        {350, true},   {360, true},
                           {500, false},  {510, false},   {1000, false},      {1005, false}, {1010, false},
                           {1020, false}, {nulla, false}, {QVariant(), false}};
    int n = 0;
    for (const Eset& e : esetek) {
        const QString alap = u"B%1"_s.arg(++n);
        if (e.alapStatusz.isValid())
            Szamla(alap, {{u"navstatus"_s, e.alapStatusz}});
        const int m = Szamla(u"H%1"_s.arg(n), {{u"hivatkozasjelzo"_s, u"H"_s}, {u"hivatkozasiszam"_s, alap}});
        // Calls of the previous case would otherwise be counted here. Corrections left waiting by
        // earlier cases do not interfere, since the run is given one id.
        hivasok.clear();
        Futtatas(m);
        const QString tag = alap + u" "_s + e.alapStatusz.toString();
        if (e.var) {
            EXPECT_EQ(Naplo(m), QStringList{u"TRYSEND|Várakozik, mert az érvénytelenítés/helyesbítés "
                                            "alapbizonylatának ("_s
                                            + alap + u") NAV adatszolgáltatása még nincs feldolgozva!"_s})
                << tag.toStdString();
            EXPECT_TRUE(hivasok.isEmpty()) << tag.toStdString();
            EXPECT_EQ(Statusz(m).toInt(), 1);
        } else {
            EXPECT_EQ(hivasok, QStringList{u"tokenExchange"_s}) << tag.toStdString();
            // Only the first row is compared, because the lost answer adds an error row after it.
            EXPECT_EQ(Naplo(m).value(0), u"TRYSEND"_s) << tag.toStdString();
        }
    }

    // STO cancels MOD, which is finished (1000), but MOD modified ALAP, which is not (200). The
    // remark naming ALAP shows that the run looked past the direct reference.
    Szamla(u"ALAP"_s, {{u"navstatus"_s, 200}});
    Szamla(u"MOD"_s, {{u"navstatus"_s, 1000}, {u"hivatkozasjelzo"_s, u"H"_s}, {u"hivatkozasiszam"_s, u"ALAP"_s}});
    const int s = Szamla(u"STO"_s, {{u"hivatkozasjelzo"_s, u"S"_s}, {u"hivatkozasiszam"_s, u"MOD"_s}});
    hivasok.clear();
    Futtatas(s);
    EXPECT_TRUE(hivasok.isEmpty());
    ASSERT_EQ(Naplo(s).size(), 1);
    EXPECT_TRUE(Naplo(s)[0].contains(u"(ALAP)"_s)) << Naplo(s)[0].toStdString();
}

TEST_F(NavFeladasTeszt, DocumentErrorsAreJournalledAndAnAnnulmentIsNeverSentAsAnInvoice)
{
    // An invoice without items yields no usable document: the status goes from 1 to 40 and buildno
    // rises by one, with the attempt journalled before the error.
    const int uresId = teszt::NavTesztSzamla(k, u"URES"_s, {});
    const int b = Buildno(uresId);
    Futtatas(uresId);
    EXPECT_EQ(Statusz(uresId).toInt(), 40);
    EXPECT_EQ(Buildno(uresId), b + 1);
    EXPECT_EQ(Naplo(uresId), (QStringList{u"TRYSEND"_s, u"XMLGENERROR"_s}));

    // Marked for annulment without the chosen reason: nothing goes out and the mark stays.
    const int an = Szamla(u"AN1"_s, {{u"navstatus"_s, 90}});
    Futtatas(an);
    EXPECT_EQ(Statusz(an).toInt(), 90);
    EXPECT_EQ(Naplo(an),
              (QStringList{u"TRYSEND"_s,
                           u"XMLGENERROR|Technikai érvénytelenítés XML összeállítás, hiányzó LOG bejegyzés!"_s}));

    // A document that comes out as an invoice for the mark is refused the same way.
    const int an2 = Szamla(u"AN2"_s, {{u"navstatus"_s, 90}});
    // Stands in for the document routine and reports CREATE, although status 90 calls for an
    // annulment.
    horgok.NavOnlineZododoXMLGenerate = [](QSqlDatabase, int, const QString&) {
        return TNavFeladasXml{u"CREATE"_s, u"<InvoiceData/>"_s, {}};
    };
    Futtatas(an2);
    EXPECT_EQ(Statusz(an2).toInt(), 90);
    EXPECT_EQ(Naplo(an2).value(1),
              u"XMLGENERROR|Technikai érvénytelenítésre jelölt számla nem küldhető be számlaként!"_s);
    EXPECT_TRUE(hivasok.isEmpty());
}

// Retries are a minute apart by the database server's clock, whatever the workstation's says.
TEST_F(NavFeladasTeszt, RetriesAreSpacedByTheServersClock)
{
    const int friss = Szamla(u"F1"_s);
    const int regi = Szamla(u"R1"_s);
    const auto kiserlet = [this](int id, const char* kor) {
        // Both time columns are set back by the same age, counted from the server's clock.
        k.Sql(u"insert into navlog (zododoid, logdatum, logdatumutc, status) values (?, localtimestamp - cast(? as "
              "interval), now() at time zone 'utc' - cast(? as interval), 'TRYSEND')"_s,
              {id, QString::fromLatin1(kor), QString::fromLatin1(kor)});
    };
    kiserlet(friss, "30 seconds");
    kiserlet(regi, "2 minutes");
    // Puts the workstation an hour ahead. By that clock both attempts would be old enough, so F1
    // staying back shows that it is not the one used.
    kliens.most = [] { return QDateTime::currentDateTime().addSecs(3600); };
    Futtatas();
    // The single row is the one inserted above; for R1 the second row is the new attempt.
    EXPECT_EQ(Naplo(friss).size(), 1);
    EXPECT_EQ(Naplo(regi).value(1), u"TRYSEND"_s);
    EXPECT_EQ(hivasok, QStringList{u"tokenExchange"_s});
}

// The invoice row locked by another connection is being sent there: it is passed over.
TEST_F(NavFeladasTeszt, AnInvoiceLockedByAnotherConnectionIsPassedOver)
{
    const int zart = Szamla(u"Z1"_s);
    const int szabad = Szamla(u"Z2"_s);
    QSqlDatabase masik = teszt::Kapcsolat(u"masik-munkaallomas"_s, db.databaseName());
    // The row lock lasts only as long as this transaction, so without one it would be gone before
    // the run starts.
    ASSERT_TRUE(masik.transaction());
    LekerdezesFuttatas(masik, u"select id from zododo where id = ? for no key update"_s, {zart});
    // The lock is released further down on this same thread, so a run that waited for it would
    // never return.
    Futtatas();
    EXPECT_TRUE(Naplo(zart).isEmpty());
    EXPECT_EQ(Statusz(zart).toInt(), 1);
    EXPECT_EQ(Naplo(szabad).value(0), u"TRYSEND"_s);
    EXPECT_EQ(hivasok.size(), 1);
    ASSERT_TRUE(masik.rollback());
    // With the lock gone the same invoice is taken, so nothing but the lock kept it out before.
    Futtatas(zart);
    EXPECT_EQ(Naplo(zart).value(0), u"TRYSEND"_s);
    masik.close();
}

// Each invoice adds at most one lost answer; the fourth ends the run.
TEST_F(NavFeladasTeszt, FourLostAnswersEndTheRun)
{
    QList<int> idk;
    for (int i = 1; i <= 5; ++i)
        idk << Szamla(u"K%1"_s.arg(i));
    Futtatas();
    // Five invoices are queued but only four calls are made: K1 to K4 end at status 60, while K5
    // keeps status 1 and has no journal row.
    EXPECT_EQ(hivasok, QStringList(4, u"tokenExchange"_s));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Statusz(idk[i]).toInt(), 60);
        EXPECT_EQ(Naplo(idk[i]), (QStringList{u"TRYSEND"_s, u"ERROR|TOKENEXCHANGE"_s}));
    }
    EXPECT_EQ(Statusz(idk[4]).toInt(), 1);
    EXPECT_TRUE(Naplo(idk[4]).isEmpty());
    // The timer is started once for the run, not once for each invoice.
    EXPECT_EQ(idozitoInditasok, 1);
}

} // namespace
