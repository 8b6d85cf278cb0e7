/*
 * Tests the status poll, the outage detection and the number checks against a real test database,
 * with the companion program that talks to the service replaced by a function. A test inserts
 * invoices and back-dated journal rows, sets valaszado to the reply it wants, runs the function
 * and compares the journal, the invoice's NAVSTATUS and BUILDNO, and the transactions that were
 * asked about. Ages are given in seconds before the server's clock, so the one-minute,
 * three-minute and 2592-second limits are tested without waiting.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/base64.h"
#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/navtitok.h"
#include "nav/navkliens.h"
#include "nav/navnaplo.h"
#include "nav/navstatusz.h"
#include "tests/common/navvalaszfajl.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// Google Test prints a std::string readably when a comparison fails, which matters for the long
// accented messages.
std::string S(const QString& s)
{
    return s.toStdString();
}

using teszt::NavHibaTorzs;
using teszt::NavValaszFajl;

// A status reply with the invoice status and the validation messages as the service nests them.
QByteArray StatuszTorzs(const QString& belso)
{
    // The inner part goes into the one processingResult, so callers supply just the status
    // elements and the messages that vary.
    return (u"<QueryTransactionStatusResponse xmlns=\"http://schemas.nav.gov.hu/OSA/3.0/api\" "
            "xmlns:common=\"http://schemas.nav.gov.hu/NTCA/1.0/common\"><common:result><common:funcCode>OK"
            "</common:funcCode></common:result><processingResults><processingResult><index>1</index>"_s
            + belso + u"</processingResult></processingResults></QueryTransactionStatusResponse>"_s)
        .toUtf8();
}

QByteArray SzamlaStatusz(const char* statusz, const QString& uzenetek = {})
{
    return NavValaszFajl(
        200, StatuszTorzs(u"<invoiceStatus>"_s + QString::fromLatin1(statusz) + u"</invoiceStatus>"_s + uzenetek));
}

// An annulment reply carries two statuses. The invoice status is DONE throughout, so the expected
// codes show that the verification word is the one that decides.
QByteArray ErvenytelenitesStatusz(const char* statusz)
{
    return NavValaszFajl(200, StatuszTorzs(u"<invoiceStatus>DONE</invoiceStatus><annulmentVerificationStatus>"_s
                                           + QString::fromLatin1(statusz) + u"</annulmentVerificationStatus>"_s));
}

// A business warning reaches the poll as a text with "Üzenet: ", which turns DONE into 1005.
const QString kFigyelmeztetes
    = u"<businessValidationMessages><validationResultCode>WARN</validationResultCode><validationErrorCode>"
      "INVALID_VAT_DATA</validationErrorCode><message>Rossz kulcs</message></businessValidationMessages>"_s;
// A technical error reaches the poll as "XML hiba: ". It does not hold "Üzenet: ", so a DONE reply
// with it still gives 1000.
const QString kHiba = u"<technicalValidationMessages><validationResultCode>ERROR</validationResultCode>"
                      "<validationErrorCode>SCHEMA_VIOLATION</validationErrorCode><message>Hibás elem"
                      "</message></technicalValidationMessages>"_s;

// Holds one test database, one client and the recorders the tests read. The client's runner calls
// valaszado and notes in kerdezett what was asked, so a test changes the service's behaviour by
// assigning valaszado, even between two polls.
class NavStatuszTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        ASSERT_TRUE(SetBeallitas(db, u"NAVONLINE-USER"_s, Base64Kodol("tesztuser01")));
        ASSERT_TRUE(SetBeallitas(db, u"CEG_ADOSZAM"_s, u"12345678-2-41"_s));
        ASSERT_TRUE(NavTitokMentes(db, kNavAlairoKulcs, u"ce-8f5e-215119fa7dd621DLMRHRLH2S"_s));
        ASSERT_TRUE(NavTitokMentes(db, kNavCsereKulcs, u"1234567890ABCDEF"_s));
        kliens = Kliens(db);
        // Main() is shared by the whole process and either flag stops the poll at once, so both
        // are set to a known value for every test.
        Main().OktatasiCeg = false;
        Main().HelpdeskGep = false;
    }
    // The displayer installed by a test refers to that test's local vector, so it must not outlive
    // the test.
    void TearDown() override { SetNavUzemszunetMegjelenito({}); }

    // A client whose companion answers with valaszado and records the transaction asked for.
    NavKliens Kliens(QSqlDatabase kapcsolat)
    {
        NavKliens k = NavKliensLetrehozas(kapcsolat);
        k.programUtvonal = mappa.path();
        k.programVerzio = u"3.8.8.124"_s;
        // Stands in for starting the companion program. The second parameter holds the path of the
        // request file, from which the test reads what is being asked.
        k.futtato = [this](const QString&, const QString&, const QList<TarsParameter>& p, const QByteArray&, int) {
            const QString fajl = p.at(1).ertek;
            QString keres;
            QFile kf(fajl);
            if (kf.open(QIODevice::ReadOnly))
                keres = QString::fromUtf8(kf.readAll());
            // The transaction asked about, or the invoice number looked for.
            QString tranzakcio = ReadTagFromStr(keres, u"<transactionId>"_s);
            if (tranzakcio.isEmpty())
                tranzakcio = ReadTagFromStr(keres, u"<invoiceNumber>"_s);
            // Noted before the reply is chosen, so a request that gets no answer is recorded too.
            // A request with neither tag adds an empty string.
            kerdezett << tranzakcio;
            TarsProgramEredmeny e;
            // The program is reported as started and finished in every case. A missing reply file
            // is therefore the one sign of "no answer".
            e.elindult = e.lefutott = true;
            const std::optional<QByteArray> v = valaszado ? valaszado(tranzakcio) : std::nullopt;
            if (v) {
                // The reply is expected beside the request under a derived name: "x.xml" is
                // answered in "x-ok.xml".
                QFile vf(QString(fajl).replace(u".xml"_s, u"-ok.xml"_s));
                if (vf.open(QIODevice::WriteOnly))
                    vf.write(*v);
            }
            return e;
        };
        return k;
    }

    int UjSzamla(const QString& szam, int navStatus)
    {
        // BUILDNO starts at 3, so a recorded new code shows as 4 and an untouched invoice as 3.
        // The serial is 1 for every invoice; a test that needs another one updates the row.
        QSqlQuery q = LekerdezesFuttatas(
            db,
            u"insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, "
            "UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, TIZEDESBEALLITASOK, NYELVELSO, "
            "NYELVMASOD, DEVIZANEM, NAVSTATUS, BUILDNO) values (?, 2024, 1, 'K', 'K', 'U', 'U', 1, 'készpénz', "
            "'2024-01-02', '2024-01-02', '2024-01-10', '0000', 1, 2, 'Ft', ?, 3) returning ID"_s,
            {szam, navStatus});
        return q.next() ? q.value(0).toInt() : 0;
    }
    // A journal row written that many seconds ago on the server's clock.
    void Naplo(int zododoId, const QString& statusz, const QString& tranzakcio, int mpEzelott, int trIndex = 0)
    {
        // Both timestamps are moved back by the same number of seconds. A trIndex of 0 is stored
        // as null, which the outage query treats as a refusal and not as a service failure.
        LekerdezesFuttatas(db,
                           u"insert into NAVLOG (TRINDEX, TRANSACTIONID, ZODODOID, LOGDATUM, LOGDATUMUTC, STATUS) "
                           "values (?, ?, ?, localtimestamp - make_interval(secs => ?), "
                           "now() at time zone 'utc' - make_interval(secs => ?), ?)"_s,
                           {trIndex == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(trIndex),
                            SzovegVagyNull(tranzakcio), zododoId, mpEzelott, mpEzelott, statusz});
    }
    // NAVSTATUS and BUILDNO.
    std::pair<int, int> Allapot(int id)
    {
        // A missing invoice gives -1, -1, a pair that no expected state can match.
        QSqlQuery q = LekerdezesFuttatas(db, u"select NAVSTATUS, BUILDNO from ZODODO where ID = ?"_s, {id});
        return q.next() ? std::pair{q.value(0).toInt(), q.value(1).toInt()} : std::pair{-1, -1};
    }
    // The invoice's journal after its first sent row: STATUS values in order.
    QStringList Sorok(int id, const QString& mezo = u"STATUS"_s)
    {
        QStringList l;
        // A column name cannot be bound as a parameter, so it is joined into the text. Null
        // becomes "-", which lets the expected lists tell a null from an empty text.
        QSqlQuery q = LekerdezesFuttatas(
            db, u"select coalesce(cast("_s + mezo + u" as text), '-') from NAVLOG where ZODODOID = ? order by ID"_s,
            {id});
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    teszt::TesztBeallitasok beallitasok;
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    // Collects the messages that would be shown, so tests can check both their text and their
    // absence.
    teszt::UzenetFigyelo uzenetek;
    // The client's program folder, removed with its files when the test ends.
    QTemporaryDir mappa;
    NavKliens kliens;
    // Gets the transaction id or the invoice number. No value, or no function set, means that the
    // service gives no answer.
    std::function<std::optional<QByteArray>(const QString& tranzakcio)> valaszado;
    QStringList kerdezett;
};

} // namespace

// The answer word decides the journal row, the code and whether the poll goes on.
TEST(NavStatuszLepes, ValaszSzavakTablaja)
{
    struct Eset {
        const char* szo;
        const char* szoveg;
        bool ervenytelenites;
        const char* naplo;
        int kod;
        bool fuggo;
    };
    // The rows cover each word, the lower-case spelling, the two kinds of transaction where they
    // differ and the text that splits DONE. The last two rows hold the defaults: nothing written,
    // code unchanged, still pending.
    const Eset esetek[] = {
        {"NOT_VERIFIABLE", "", true, "ANNULABORTED", 510, false},
        {"VERIFICATION_PENDING", "", true, "ANNULWAITING", 360, true},
        {"VERIFICATION_REJECTED", "", true, "DONE", 1005, false},
        {"verification_done", "", true, "ANNULDONE", 1020, false},
        {"RECEIVED", "", false, "RECEIVED", 300, true},
        {"RECEIVED", "", true, "RECEIVED", 0, true},
        {"PROCESSING", "", false, "PROCESSING", 350, true},
        {"SAVED", "", false, "PROCESSING", 350, true},
        {"PROCESSING", "", true, "PROCESSING", 0, true},
        {"ABORTED", "XML hiba: \r\n", false, "ABORTED", 500, false},
        {"DONE", "", false, "DONE", 1000, false},
        {"DONE", "Hiba: \r\nx\r\nXML hiba: \r\n", false, "DONE", 1000, false},
        {"DONE", "Üzenet: \r\nNem megfelelő ÁFA kulccsal", false, "DONE", 1005, false},
        {"DONE", "ÜZENET: \r\n", false, "DONE", 1005, false},
        {"UNKNOWN", "", false, "", 0, true},
        {"", "", false, "", 0, true},
    };
    for (const Eset& e : esetek) {
        // The words are plain ASCII, but the texts hold accented letters and need UTF-8 for the
        // search for "ÜZENET: " to work.
        const NavStatuszLepes l = NavStatuszValaszLepes(QString::fromLatin1(e.szo), QString::fromUtf8(e.szoveg),
                                                        e.ervenytelenites);
        EXPECT_EQ(S(l.naploStatusz), e.naplo) << e.szo << " " << e.szoveg;
        EXPECT_EQ(l.ujKod, e.kod) << e.szo << " " << e.szoveg;
        EXPECT_EQ(l.fuggo, e.fuggo) << e.szo << " " << e.szoveg;
    }
}

// One poll per reply: the journal rows and the invoice's state that each answer leaves.
TEST_F(NavStatuszTeszt, ValaszokRogzitese)
{
    const QString kerdes = u"QSTATUSBEGIN"_s;
    // One reply and what it must leave behind. buildnoNo is the rise of BUILDNO: 1 when a new code
    // was written, 0 when the code stayed.
    struct Eset {
        const char* nev;
        int kezdo;
        const char* bekuldes; // SENT or ANNULSENT
        // No value stands for a service that does not answer.
        std::optional<QByteArray> valasz;
        QStringList sorok;  // the rows after the submission
        // Empty means that the remark is not compared, "-" that it must be null.
        QString megjegyzes; // of the last row
        int kod;
        int buildnoNo;
        bool fuggo;
    };
    // In the four cases with a rise of 0 the poll writes no code: an annulment that is merely
    // received, an unknown word, a service error and no answer. The ERROR rows of the last two
    // come from the client's call, since an empty answer word makes the poll record nothing
    // itself.
    const Eset esetek[] = {
        {"DONE", 200, "SENT", SzamlaStatusz("DONE"), {kerdes, u"DONE"_s}, {}, 1000, 1, false},
        {"DONE hibákkal",
         300,
         "SENT",
         SzamlaStatusz("DONE", kHiba),
         {kerdes, u"DONE"_s},
         u"XML hiba: \r\nHibás elem\r\nHibakód: SCHEMA_VIOLATION"_s,
         1000,
         1,
         false},
        {"DONE figyelmeztetéssel",
         350,
         "SENT",
         SzamlaStatusz("DONE", kFigyelmeztetes),
         {kerdes, u"DONE"_s},
         u"Üzenet: \r\nNem megfelelő ÁFA kulccsal állította ki a számlát!\r\n\r\nEredeti NAV üzenet: Rossz kulcs"
         "\r\n\r\nÜzenetkód:\r\nINVALID_VAT_DATA"_s,
         1005,
         1,
         false},
        {"ABORTED",
         200,
         "SENT",
         SzamlaStatusz("ABORTED", kHiba),
         {kerdes, u"ABORTED"_s},
         u"XML hiba: \r\nHibás elem\r\nHibakód: SCHEMA_VIOLATION"_s,
         500,
         1,
         false},
        {"RECEIVED", 200, "SENT", SzamlaStatusz("RECEIVED"), {kerdes, u"RECEIVED"_s}, u"-"_s, 300, 1, true},
        {"SAVED", 200, "SENT", SzamlaStatusz("SAVED"), {kerdes, u"PROCESSING"_s}, u"-"_s, 350, 1, true},
        {"érvénytelenítés RECEIVED",
         210,
         "ANNULSENT",
         SzamlaStatusz("RECEIVED"),
         {kerdes, u"RECEIVED"_s},
         u"-"_s,
         210,
         0,
         true},
        {"érvénytelenítés vár",
         210,
         "ANNULSENT",
         ErvenytelenitesStatusz("VERIFICATION_PENDING"),
         {kerdes, u"ANNULWAITING"_s},
         u"A technikai érvénytelenítés elfogadásra vár!"_s,
         360,
         1,
         true},
        {"érvénytelenítés elfogadva",
         360,
         "ANNULSENT",
         ErvenytelenitesStatusz("VERIFICATION_DONE"),
         {kerdes, u"ANNULDONE"_s},
         u"A technikai érvénytelenítés elfogadásra került!"_s,
         1020,
         1,
         false},
        {"érvénytelenítés elutasítva",
         360,
         "ANNULSENT",
         ErvenytelenitesStatusz("VERIFICATION_REJECTED"),
         {kerdes, u"DONE"_s},
         u"A technikai érvénytelenítést a felhasználó elutasította!"_s,
         1005,
         1,
         false},
        {"érvénytelenítés nem ellenőrizhető",
         210,
         "ANNULSENT",
         ErvenytelenitesStatusz("NOT_VERIFIABLE"),
         {kerdes, u"ANNULABORTED"_s},
         u"A technikai érvénytelenítés nem ellenőrizhető!"_s,
         510,
         1,
         false},
        {"ismeretlen szó", 200, "SENT", SzamlaStatusz("SOMETHING"), {kerdes}, {}, 200, 0, true},
        {"szolgáltatás hiba",
         200,
         "SENT",
         NavValaszFajl(503, NavHibaTorzs("OPERATION_FAILED")),
         {kerdes, u"ERROR"_s},
         u"A NAV Online számla rendszer jelenleg nem elérhető, próbálja később!"_s,
         200,
         0,
         true},
        {"nincs válasz", 300, "SENT", std::nullopt, {kerdes, u"ERROR"_s}, {}, 300, 0, true},
    };
    int sorszam = 0;
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        const int id = UjSzamla(u"S-"_s + QString::number(++sorszam), e.kezdo);
        // Ten minutes old, so neither the one-minute nor the three-minute limit applies. The id is
        // built from the invoice's own, which lets each case check that its own transaction was
        // asked about.
        Naplo(id, QString::fromLatin1(e.bekuldes), u"TR"_s + QString::number(id), 600, 1);
        valaszado = [&e](const QString&) { return e.valasz; };
        kerdezett.clear();
        // Forced, so ERROR rows left in the shared journal by the cases cannot stop a later one as
        // an outage.
        const NavStatuszLekerdezesEredmeny r = NAVSTATUSLekerdezesFrissites(kliens, id, false, true);
        EXPECT_EQ(kerdezett, QStringList{u"TR"_s + QString::number(id)});
        QStringList sorok = Sorok(id);
        // removeFirst needs a non-empty list, hence the assertion that ends the test instead of
        // going on.
        ASSERT_FALSE(sorok.isEmpty());
        sorok.removeFirst();
        EXPECT_EQ(sorok, e.sorok);
        if (!e.megjegyzes.isEmpty()) {
            EXPECT_EQ(S(Sorok(id, u"MEGJEGYZES"_s).constLast()), S(e.megjegyzes));
        }
        // The second row is the claim, which names the transaction. value() gives an empty string
        // if the row is missing, so the check fails without ending the run.
        EXPECT_EQ(Sorok(id, u"MEGJEGYZES"_s).value(1), u"Tranzakció azonosító: TR"_s + QString::number(id));
        EXPECT_EQ(Allapot(id), std::pair(e.kod, 3 + e.buildnoNo));
        EXPECT_EQ(r.fuggo, e.fuggo);
    }
    // The poll never shows a message.
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

// What the poll leaves alone: the throttles and the codes it does not take.
TEST_F(NavStatuszTeszt, KihagyottSzamlak)
{
    valaszado = [](const QString&) { return SzamlaStatusz("DONE"); };
    // Submitted two minutes ago: the scheduled poll waits three, the forced one asks.
    const int friss = UjSzamla(u"F-1"_s, 200);
    Naplo(friss, u"SENT"_s, u"TRFRISS"_s, 120, 1);
    // The poll reports pending although it asked nothing, because the invoice was deferred and has
    // to be asked later.
    EXPECT_TRUE(NAVSTATUSLekerdezesFrissites(kliens, 0, true, false).fuggo);
    EXPECT_TRUE(kerdezett.isEmpty());
    EXPECT_EQ(Allapot(friss).first, 200);

    // 200 without a submission row: passed over without a query.
    const int nincs = UjSzamla(u"F-2"_s, 200);
    // TRYSEND is not a submission status, so the search through the journal ends without a
    // transaction id.
    Naplo(nincs, u"TRYSEND"_s, {}, 900);
    // A final code is not polled even by id.
    const int kesz = UjSzamla(u"F-3"_s, 1000);
    Naplo(kesz, u"SENT"_s, u"TRKESZ"_s, 900, 1);
    // The id narrows the list but does not replace the condition on the codes, so 1000 is not
    // selected.
    NAVSTATUSLekerdezesFrissites(kliens, kesz, false, false);
    EXPECT_TRUE(kerdezett.isEmpty());
    EXPECT_EQ(Sorok(kesz), QStringList{u"SENT"_s});

    // An unscheduled poll is not bound by the three minutes, so the two-minute-old submission is
    // asked about now. The invoice with just a TRYSEND row is selected but yields no id.
    NAVSTATUSLekerdezesFrissites(kliens, 0, false, false);
    EXPECT_EQ(kerdezett, QStringList{u"TRFRISS"_s});
    EXPECT_EQ(Allapot(friss).first, 1000);
    // No QSTATUSBEGIN row was added, so the invoice was left before the claim.
    EXPECT_EQ(Sorok(nincs), QStringList{u"TRYSEND"_s});

    // Any poll of the company within the minute holds the scheduled poll back.
    const int masik = UjSzamla(u"F-4"_s, 200);
    Naplo(masik, u"SENT"_s, u"TRMASIK"_s, 900, 1);
    // The fresh row belongs to an invoice that is already final. The scheduled poll looks at the
    // whole company's journal, so it holds back the other invoice as well.
    Naplo(friss, u"QSTATUSBEGIN"_s, {}, 30);
    kerdezett.clear();
    EXPECT_TRUE(NAVSTATUSLekerdezesFrissites(kliens, 0, true, false).fuggo);
    EXPECT_TRUE(kerdezett.isEmpty());
    // The forced poll still skips an invoice polled within the minute, not the others.
    Naplo(masik, u"QSTATUSBEGIN"_s, {}, 30);
    const int harmadik = UjSzamla(u"F-5"_s, 350);
    Naplo(harmadik, u"SENT"_s, u"TRHARMADIK"_s, 900, 1);
    // Being forced lifts the outage check, not the one-minute limit of a single invoice. That
    // limit holds back the second invoice, while the third has no fresh claim and is asked.
    NAVSTATUSLekerdezesFrissites(kliens, 0, false, true);
    EXPECT_EQ(kerdezett, QStringList{u"TRHARMADIK"_s});
    EXPECT_EQ(Allapot(masik).first, 200);

    // Nothing at all in a training company.
    Naplo(harmadik, u"SENT"_s, u"TRUJ"_s, 900, 1);
    // The previous poll made this invoice final, so it is set back to a code the poll selects.
    LekerdezesFuttatas(db, u"update ZODODO set NAVSTATUS = 200 where ID = ?"_s, {harmadik});
    kerdezett.clear();
    Main().OktatasiCeg = true;
    NAVSTATUSLekerdezesFrissites(kliens, 0, false, true);
    // Reset before the expectation, so that the shared flag is right again whatever the result is.
    Main().OktatasiCeg = false;
    EXPECT_TRUE(kerdezett.isEmpty());
}

// Four communication failures end the poll; the invoices after them wait.
TEST_F(NavStatuszTeszt, NegyKommunikaciosHibaUtanMegall)
{
    valaszado = [](const QString&) { return std::nullopt; };
    // Five invoices, one more than the limit, all with submissions old enough to be asked about.
    for (int i = 1; i <= 5; ++i)
        Naplo(UjSzamla(u"K-"_s + QString::number(i), 200), u"SENT"_s, u"TRK"_s + QString::number(i), 900, 1);
    const NavStatuszLekerdezesEredmeny r = NAVSTATUSLekerdezesFrissites(kliens, 0, false, true);
    // The list is ordered by id, so the first four are asked in the order of insertion and the
    // fifth is left.
    EXPECT_EQ(kerdezett, (QStringList{u"TRK1"_s, u"TRK2"_s, u"TRK3"_s, u"TRK4"_s}));
    EXPECT_EQ(r.kommunikaciosHibak, 4);
    // A failed call counts as an unfinished transaction, so the timer would go on.
    EXPECT_TRUE(r.fuggo);
}

// Two workstations polling the same transaction record its answer once.
TEST_F(NavStatuszTeszt, KetMunkaallomasEgyszerRogzit)
{
    // A second connection to the same database plays the other workstation, with its own
    // transactions and locks.
    QSqlDatabase masikDb = adatbazis.ujKapcsolat(u"masik"_s);
    // Built by the same fixture, so both clients use the same valaszado and add to the same
    // kerdezett.
    NavKliens masik = Kliens(masikDb);
    const int id = UjSzamla(u"P-1"_s, 200);
    Naplo(id, u"SENT"_s, u"TRP1"_s, 900, 1);

    // While the first waits for the service, the second polls the same invoice.
    int belso = 0;
    // The second poll runs inside the first one's service call, after the first claim was
    // committed. The counter lets this happen once; without it, a second poll that did reach the
    // service would call itself again.
    valaszado = [&](const QString&) -> std::optional<QByteArray> {
        if (belso++ == 0)
            NAVSTATUSLekerdezesFrissites(masik, 0, false, true);
        return SzamlaStatusz("DONE");
    };
    NAVSTATUSLekerdezesFrissites(kliens, 0, false, true);
    // One entry: the second poll met the fresh QSTATUSBEGIN row and did not ask.
    EXPECT_EQ(kerdezett, QStringList{u"TRP1"_s});
    EXPECT_EQ(Sorok(id), (QStringList{u"SENT"_s, u"QSTATUSBEGIN"_s, u"DONE"_s}));
    // BUILDNO went from 3 to 4 once, so the answer was written a single time.
    EXPECT_EQ(Allapot(id), std::pair(1000, 4));

    // Another workstation recorded an answer while this one waited: this one writes nothing.
    const int id2 = UjSzamla(u"P-2"_s, 200);
    Naplo(id2, u"SENT"_s, u"TRP2"_s, 900, 1);
    valaszado = [&](const QString&) -> std::optional<QByteArray> {
        // The change comes between claim and answer. The claim holds 200 and 3, the row now has
        // 300 and 4, so the comparison in ValaszRogzitese fails.
        LekerdezesFuttatas(masikDb, u"update ZODODO set NAVSTATUS = 300, BUILDNO = BUILDNO + 1 where ID = ?"_s, {id2});
        return SzamlaStatusz("PROCESSING");
    };
    NAVSTATUSLekerdezesFrissites(kliens, id2, false, true);
    // The claim's row stays because it was committed on its own; the row for PROCESSING is
    // missing.
    EXPECT_EQ(Sorok(id2), (QStringList{u"SENT"_s, u"QSTATUSBEGIN"_s}));
    // These are the other workstation's values. Had the answer been recorded, the code would be
    // 350.
    EXPECT_EQ(Allapot(id2), std::pair(300, 4));
}

// Outage: more than two service or transport failures of the watched operations within 0.03
// day, after the service's last answer; refusals (a mistyped password) never count.
TEST_F(NavStatuszTeszt, UzemszunetANaplobol)
{
    // One journal row. A trIndex of 0 becomes null, which marks a refusal, while the service
    // failure index marks an outage row.
    struct Sor {
        const char* statusz;
        const char* tranzakcio;
        int mpEzelott;
        int trIndex;
        int zododoId;
    };
    struct Eset {
        const char* nev;
        std::vector<Sor> sorok;
        // The expected results for MANAGEINVOICE, for QUERYTRANSACTIONSTATUS and for the empty
        // name, in the order in which they are asked below.
        bool kezeles, lekerdezes, ures;
    };
    const int j = kNavSzolgaltatasHibaIndex;
    // The limits are tested from both sides: two failures against three, and 2600 against 2580
    // seconds around the window of 2592. In the last two cases the order of the rows counts,
    // because the query compares ids: a SENT row after three failures ends the outage, while three
    // failures after a SENT row and a refusal make a new one.
    const Eset esetek[] = {
        {"kettő", {{"ERROR", "TOKENEXCHANGE", 60, j, 1}, {"ERROR", "MANAGEINVOICE", 60, j, 1}}, false, false, false},
        {"három",
         {{"ERROR", "TOKENEXCHANGE", 60, j, 1},
          {"ERROR", "MANAGEINVOICE", 60, j, 1},
          {"ERROR", "MANAGEINVOICE", 60, j, 2}},
         true,
         false,
         true},
        {"három lekérdezés",
         {{"ERROR", "QUERYTRANSACTIONSTATUS", 60, j, 1},
          {"ERROR", "QUERYTRANSACTIONSTATUS", 60, j, 1},
          {"ERROR", "TOKENEXCHANGE", 60, j, 2}},
         false,
         true,
         true},
        {"elgépelt jelszó háromszor",
         {{"ERROR", "TOKENEXCHANGE", 60, 0, 0},
          {"ERROR", "TOKENEXCHANGE", 50, 0, 0},
          {"ERROR", "TOKENEXCHANGE", 40, 0, 0}},
         false,
         false,
         false},
        {"elutasított számlák",
         {{"ERROR", "MANAGEINVOICE", 60, 0, 1},
          {"ERROR", "MANAGEINVOICE", 60, 0, 2},
          {"ERROR", "MANAGEINVOICE", 60, 0, 3}},
         false,
         false,
         false},
        {"régiek",
         {{"ERROR", "MANAGEINVOICE", 2600, j, 1},
          {"ERROR", "MANAGEINVOICE", 2600, j, 1},
          {"ERROR", "MANAGEINVOICE", 60, j, 1}},
         false,
         false,
         false},
        {"még épp friss",
         {{"ERROR", "MANAGEINVOICE", 2580, j, 1},
          {"ERROR", "MANAGEINVOICE", 2580, j, 1},
          {"ERROR", "MANAGEINVOICE", 60, j, 1}},
         true,
         false,
         true},
        {"más műveletek",
         {{"ERROR", "MANAGEANNULMENT", 60, j, 1},
          {"ERROR", "QUERYTAXPAYER", 60, j, 1},
          {"ERROR", "MANAGEINVOICE", 60, j, 1}},
         false,
         false,
         false},
        {"a szolgáltatás újra válaszolt",
         {{"ERROR", "MANAGEINVOICE", 300, j, 1},
          {"ERROR", "MANAGEINVOICE", 300, j, 1},
          {"ERROR", "MANAGEINVOICE", 300, j, 1},
          {"SENT", "TR1", 200, 1, 2}},
         false,
         false,
         false},
        {"válasz után újra kiesés",
         {{"SENT", "TR1", 400, 1, 2},
          {"ERROR", "MANAGEINVOICE", 300, 0, 1},
          {"ERROR", "MANAGEINVOICE", 200, j, 1},
          {"ERROR", "TOKENEXCHANGE", 100, j, 1},
          {"ERROR", "MANAGEINVOICE", 60, j, 1}},
         true,
         false,
         true},
    };
    std::vector<bool> panel;
    // Records each call, so the test sees both how often the panel was set and to what.
    SetNavUzemszunetMegjelenito([&panel](bool b) { panel.push_back(b); });
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Rows of an earlier case would be counted too, as all of them lie within the same hour.
        LekerdezesFuttatas(db, u"delete from NAVLOG"_s);
        for (const Sor& s : e.sorok)
            Naplo(s.zododoId, QString::fromLatin1(s.statusz), QString::fromLatin1(s.tranzakcio), s.mpEzelott,
                  s.trIndex);
        panel.clear();
        // The three calls keep this order because the expected panel list is built in the same
        // order.
        EXPECT_EQ(NavlogSzerintUzemszunet(db, u"MANAGEINVOICE"_s), e.kezeles);
        EXPECT_EQ(NavlogSzerintUzemszunet(db, u"QUERYTRANSACTIONSTATUS"_s), e.lekerdezes);
        EXPECT_EQ(NavlogSzerintUzemszunet(db, {}), e.ures);
        // The panel is shown by every outage found and set either way only by the empty name.
        std::vector<bool> vart;
        if (e.kezeles)
            vart.push_back(true);
        if (e.lekerdezes)
            vart.push_back(true);
        // The empty name sets the panel on every call. For three invoice failures the list is
        // true, true; for two failures it is a single false.
        vart.push_back(e.ures);
        EXPECT_EQ(panel, vart);
    }
}

// The client's own rows: three unreachable token exchanges are an outage, three mistyped
// passwords in the credential test are not.
TEST_F(NavStatuszTeszt, UzemszunetAKliensSoraibol)
{
    valaszado = [](const QString&) { return NavValaszFajl(401, NavHibaTorzs("INVALID_SECURITY_USER")); };
    // Three refusals would reach the limit if they were counted. They carry no service failure
    // index, so they are taken as answers.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Tokentesztbeall(kliens, u"12345678"_s, u"tesztuser01"_s, u"elgepelt"_s,
                                  u"ce-8f5e-215119fa7dd621DLMRHRLH2S"_s, u"1234567890ABCDEF"_s),
                  0);
    // The credential test belongs to no invoice, so its rows are found under id 0.
    EXPECT_EQ(Sorok(0), (QStringList{u"ERROR"_s, u"ERROR"_s, u"ERROR"_s}));
    EXPECT_FALSE(NavlogSzerintUzemszunet(db, {}));

    valaszado = [](const QString&) { return NavValaszFajl(503, NavHibaTorzs("OPERATION_FAILED")); };
    for (int i = 0; i < 2; ++i)
        Tokentesztbeall(kliens, u"12345678"_s, u"tesztuser01"_s, u"jo"_s, u"ce-8f5e-215119fa7dd621DLMRHRLH2S"_s,
                        u"1234567890ABCDEF"_s);
    // Two service failures after the refusals are still not more than two.
    EXPECT_FALSE(NavlogSzerintUzemszunet(db, {}));
    // The third failure is of the other kind, a request without a reply. It counts together with
    // the two 503 replies and makes three.
    valaszado = [](const QString&) { return std::nullopt; };
    Tokentesztbeall(kliens, u"12345678"_s, u"tesztuser01"_s, u"jo"_s, u"ce-8f5e-215119fa7dd621DLMRHRLH2S"_s,
                    u"1234567890ABCDEF"_s);
    EXPECT_TRUE(NavlogSzerintUzemszunet(db, {}));
    // A refusal is an answer: the service is there again.
    valaszado = [](const QString&) { return NavValaszFajl(401, NavHibaTorzs("INVALID_SECURITY_USER")); };
    Tokentesztbeall(kliens, u"12345678"_s, u"tesztuser01"_s, u"elgepelt"_s, u"ce-8f5e-215119fa7dd621DLMRHRLH2S"_s,
                    u"1234567890ABCDEF"_s);
    // The refusal has a higher id than the three failures, so they are over, although they are
    // still within the time window.
    EXPECT_FALSE(NavlogSzerintUzemszunet(db, {}));
}

namespace {

// The service replies OK in both cases. Just the auditData part tells an existing invoice from a
// missing one.
QByteArray SzamlaAdat(bool van)
{
    return NavValaszFajl(200,
                         QByteArray("<QueryInvoiceDataResponse><common:result><common:funcCode>OK</common:funcCode>"
                                    "</common:result><invoiceDataResult>")
                             + (van ? "<auditData><transactionId>T1</transactionId></auditData>" : "")
                             + "</invoiceDataResult></QueryInvoiceDataResponse>");
}

} // namespace

// The next number of each invoice pad must still be free at the service.
TEST_F(NavStatuszTeszt, KovetkezoSorszamEllenorzese)
{
    // The check reads pads of type 'S', so every pad here has that type.
    const auto tomb = [this](const char* elotag, int nyito) {
        LekerdezesFuttatas(db, u"insert into BIZONYLATTOMB (TIPUS, ELOTAG, NYITOSORSZAM) values ('S', ?, ?)"_s,
                           {QString::fromLatin1(elotag), nyito});
    };
    const auto kiallitott = [this](const QString& szam, int sorszam) {
        const int id = UjSzamla(szam, 1000);
        // UjSzamla writes serial 1 for every invoice, so the real serial is set afterwards; the
        // next number of the pad is derived from it.
        LekerdezesFuttatas(db, u"update ZODODO set TIPUSINFO = 'G', ZODODOSORSZAM = ? where ID = ?"_s, {sorszam, id});
    };
    // Runs the check from a known setting. An empty argument deletes the row, which tests the
    // default "1", and the recorders are cleared so that each run is compared on its own.
    const auto ellenorzes = [this](const QString& beallitas) {
        LekerdezesFuttatas(db, u"delete from BEALLITASOK where lower(CIM) = lower('NAVONLINE-KOVSORSZAMCHECK')"_s);
        if (!beallitas.isEmpty()) {
            EXPECT_TRUE(SetBeallitas(db, u"NAVONLINE-KOVSORSZAMCHECK"_s, beallitas));
        }
        kerdezett.clear();
        uzenetek.uzenetek.clear();
        return OnlineKovSorszamEllenorzesMehet(kliens, 2024);
    };
    // "?" is a value the program does not store, so it shows that no setting was written.
    const auto beallitas = [this] { return GetBeallitasKapcsolattal(db, u"NAVONLINE-KOVSORSZAMCHECK"_s, u"?"_s); };
    const QString vege = u"kezdő sorszáma nincs megfelelően beállítva, mert a soron következő sorszám ("_s;
    const QString menu = u"már létezik a NAV szerverén!\nA Főképernyő\\Beállítások\\Számlázási beállítások"
                         "\\Számlatömbök kezelése menüpontban változtassa meg a számlatömb előtagját"_s;

    // One pad at its opening serial, taken at the service.
    tomb("A", 1);
    valaszado = [](const QString&) { return SzamlaAdat(true); };
    EXPECT_FALSE(ellenorzes({}));
    // The number is the prefix, the year, a slash and the serial padded to five digits.
    EXPECT_EQ(kerdezett, QStringList{u"A2024/00001"_s});
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].cim, u"Figyelmeztetés"_s);
    // With a single pad the message names no prefix, and as the next serial is still the opening
    // one it also offers to correct that.
    EXPECT_EQ(S(uzenetek.uzenetek[0].szoveg), S(u"FONTOS FIGYELMEZTETÉS!\n\nA számlatömb "_s + vege + u"A2024/00001) "_s
                                                + menu + u" vagy adja meg a helyes kezdősorszámot!"_s));
    // A conflict leaves the setting alone, so the check runs again next time.
    EXPECT_EQ(beallitas(), u"?"_s);

    // Two pads: the blank one is free, the second's next number past its issued ones is taken.
    LekerdezesFuttatas(db, u"update BIZONYLATTOMB set ELOTAG = '' where ELOTAG = 'A'"_s);
    tomb("B", 1);
    kiallitott(u"B2024/00003"_s, 3);
    // Numbers that start with B exist at the service, the ones of the blank prefix do not.
    valaszado = [](const QString& szam) { return SzamlaAdat(szam.startsWith(u'B')); };
    EXPECT_FALSE(ellenorzes(u"1"_s));
    // The blank prefix sorts first and is free, so the check goes on to B, where serial 3 is
    // issued and 4 comes next.
    EXPECT_EQ(kerdezett, (QStringList{u"2024/00001"_s, u"B2024/00004"_s}));
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    // With two pads the prefix is named. The next serial is 4 and the opening one 1, so the advice
    // on the opening serial is left out.
    EXPECT_EQ(S(uzenetek.uzenetek[0].szoveg),
              S(u"FONTOS FIGYELMEZTETÉS!\n\nA számlatömb (előtag: B) "_s + vege + u"B2024/00004) "_s + menu + u"!"_s));

    // No answer: the check stays due, without a word.
    valaszado = [](const QString&) { return std::nullopt; };
    EXPECT_TRUE(ellenorzes({}));
    // The first unanswered number ends the check, so B is not asked about.
    EXPECT_EQ(kerdezett, QStringList{u"2024/00001"_s});
    EXPECT_TRUE(uzenetek.uzenetek.empty());
    // True is returned without storing "0": the caller may go on, but the numbers have not been
    // checked.
    EXPECT_EQ(beallitas(), u"?"_s);

    // All free: done until a backup sets it due again.
    valaszado = [](const QString&) { return SzamlaAdat(false); };
    EXPECT_TRUE(ellenorzes({}));
    // Both pads were asked about and found free, which is the condition for storing "0".
    EXPECT_EQ(kerdezett.size(), 2);
    EXPECT_EQ(beallitas(), u"0"_s);
    kerdezett.clear();
    // Called directly, because the helper would delete the stored "0" that this call is meant to
    // find.
    EXPECT_TRUE(OnlineKovSorszamEllenorzesMehet(kliens, 2024));
    EXPECT_TRUE(kerdezett.isEmpty());
}

TEST_F(NavStatuszTeszt, LetezoSzamla)
{
    // Three numbers give the three outcomes: one exists, one is free and one gets no answer.
    valaszado = [](const QString& szam) -> std::optional<QByteArray> {
        if (szam == u"NINCS"_s)
            return std::nullopt;
        return SzamlaAdat(szam == u"VAN"_s);
    };
    EXPECT_EQ(LetezoZododo(kliens, 0, u"VAN"_s, false), u"1"_s);
    EXPECT_EQ(LetezoZododo(kliens, 0, u"UJ"_s, false), u"0"_s);
    EXPECT_TRUE(uzenetek.uzenetek.empty());
    // The quiet call returns the same empty result but leaves the message list empty; the next
    // call, with the flag off, adds the one warning.
    EXPECT_EQ(LetezoZododo(kliens, 0, u"NINCS"_s, true), QString());
    EXPECT_TRUE(uzenetek.uzenetek.empty());
    EXPECT_EQ(LetezoZododo(kliens, 0, u"NINCS"_s, false), QString());
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, u"Nem sikerült a NAV Online Számla rendszerből lekérdezni a NINCS számla "
                                           "adatait!"_s);
    // The queries of a number are not journaled.
    EXPECT_EQ(Sorok(0), QStringList());
}
