/*
 * Tests the e-invoice download, from name cleaning and address building as plain functions to the
 * whole flow against a local HTTPS server and a test database. The fixture points the page address
 * setting at that server, whose reply is chosen with Oldal, and inserts invoices with Szamla.
 * Tests then look at four things: the file on disk, the requests the server logged, the messages
 * caught by UzenetFigyelo and Main().UtolsoPDFFajl. The fixture changes global state and the
 * environment, so TearDown puts back what SetUp saved.
 */
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "companions/common/teszt/httpsteszt.h"
#include "core/cegessema.h"
#include "core/ekszamlaletoltes.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// The marker for a file that cannot be opened keeps a missing file apart from an empty one in a
// failed comparison.
QByteArray Tartalom(const QString& fajl)
{
    QFile f(fajl);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nincs>");
}

// A failed ASSERT leaves this helper but not the calling test, which goes on with the failure
// recorded. The file is closed, and so flushed, on return.
void Iras(const QString& fajl, const QByteArray& tartalom)
{
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << fajl.toStdString();
    f.write(tartalom);
}

// ---------------------------------------------------------------------------------------------
// Names and the request

TEST(EszamlaNev, FeltoltottAllapot)
{
    struct Eset {
        const char* nev;
        bool feltoltve;
    };
    // The last row shows that the whole name is compared, not its beginning: "ELECTRONIC2" is an
    // ordinary stored name.
    const Eset esetek[] = {{"", false},           {"   ", false},          {"ELECTRONIC", false},
                           {"electronic", false}, {" Electronic ", false}, {"HASHABC.pdf", true},
                           {"ELECTRONIC2", true}};
    for (const Eset& e : esetek)
        EXPECT_EQ(EszamlaFeltoltve(QString::fromLatin1(e.nev)), e.feltoltve) << e.nev;
}

TEST(EszamlaNev, SimaFajlnevreSzukul)
{
    struct Eset {
        const char* tarolt;
        const char* nev;
    };
    // Covers both separators, replaced characters, dropped control characters and names that leave
    // nothing. "C:x.pdf" shows that a colon does not cut the name as a slash does; it is replaced
    // instead.
    const Eset esetek[] = {
        {"HASH0123ABCD.pdf", "HASH0123ABCD.pdf"},
        {"../x", "x"},
        {"a/b", "b"},
        {"..\\..\\x.pdf", "x.pdf"},
        {"/etc/passwd", "passwd"},
        // Not a path on the disk: stays a literal name (and is encoded in the address).
        {"%2e%2e", "%2e%2e"},
        {"a\"b'.pdf", "a_b'.pdf"},
        {"C:x.pdf", "C_x.pdf"},
        {"x\ty\n.pdf", "xy.pdf"},
        {"..", ""},
        {".", ""},
        {"a/..", ""},
        {"a/", ""},
        {"", ""},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(EszamlaFajlNev(QString::fromLatin1(e.tarolt)), QString::fromLatin1(e.nev)) << e.tarolt;
}

TEST(EszamlaNev, LetoltesiCim)
{
    const QString oldal = QStringLiteral("https://eszamla.example/eszamladownload.php");
    // Issued on 5 March 2024: year 2024 and month 3.
    EXPECT_EQ(
        EszamlaLetoltesCim(oldal, QStringLiteral("HASHABC.pdf"), QDate(2024, 3, 5)),
        QStringLiteral("https://eszamla.example/eszamladownload.php?celfilename=HASHABC.pdf&ev=2024&ho=3&dir=pdf"));
    EXPECT_EQ(EszamlaLetoltesCim(oldal, QStringLiteral("x.pdf"), QDate(2023, 12, 31)),
              QStringLiteral("https://eszamla.example/eszamladownload.php?celfilename=x.pdf&ev=2023&ho=12&dir=pdf"));
    // A name cannot add to the query.
    EXPECT_EQ(EszamlaLetoltesCim(oldal, QStringLiteral("a b&dir=x\"%2e"), QDate(2024, 1, 2)),
              QStringLiteral("https://eszamla.example/eszamladownload.php?celfilename=a%20b%26dir%3Dx%22%252e&ev=2024&"
                             "ho=1&dir=pdf"));
    // The address already has a "?", so the parameters are joined with "&".
    EXPECT_EQ(EszamlaLetoltesCim(QStringLiteral("https://h/d.php?k=1"), QStringLiteral("n"), QDate(2024, 7, 1)),
              QStringLiteral("https://h/d.php?k=1&celfilename=n&ev=2024&ho=7&dir=pdf"));
}

// ---------------------------------------------------------------------------------------------
// The download against the local HTTPS server and a company database

class EszamlaLetoltesTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old values must be read before they are overwritten below, as TearDown restores
        // them.
        m_regiUtvonal = Main().ProgramUtvonal;
        m_regiCa = qgetenv("ZODODO_CA_BUNDLE");
        Main().ProgramUtvonal = qEnvironmentVariable("ZODODO_PROGRAM_DIR");
        Main().UtolsoPDFFajl.clear();
        qputenv("ZODODO_CA_BUNDLE", teszt::Tanusitvanyok().ca.toLocal8Bit());
        // The server has to run before Oldal is called, because the page address is built from its
        // url.
        szerver = teszt::HttpsSzerver();
        ASSERT_NE(szerver->port(), 0);
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        Oldal(200, kPdf);
        // A subfolder of the temporary folder, so that a test can put a file next to it and see
        // whether a download escapes upwards.
        cel = QDir(mappa.path()).filePath(QStringLiteral("cel"));
        ASSERT_TRUE(QDir().mkpath(cel));
    }
    void TearDown() override
    {
        Main().ProgramUtvonal = m_regiUtvonal;
        Main().UtolsoPDFFajl.clear();
        // qgetenv gives an empty array for an unset variable, so an empty old value is restored by
        // unsetting it.
        if (m_regiCa.isEmpty())
            qunsetenv("ZODODO_CA_BUNDLE");
        else
            qputenv("ZODODO_CA_BUNDLE", m_regiCa);
    }

    // The page answers every request with this status and body.
    void Oldal(int statusz, const QByteArray& torzs)
    {
        // The address has a query of its own, so each download here also goes through the "&"
        // branch of EszamlaLetoltesCim. The setting's name is spelled out, so a change to
        // kEszamlaOldalBeallitas makes these tests fail.
        SetRegFuggo(false, QString(), QStringLiteral("E-számla letöltő oldal"),
                    szerver->url(QStringLiteral("/v/%1?torzs=").arg(statusz))
                        + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(torzs))));
    }
    // An invoice issued on 5 March 2024 with the stored file name (NULL for a null text).
    int Szamla(const QString& eszamlaFajl)
    {
        // Items of a braced list are evaluated from left to right, so the number raised for the
        // first parameter is the one passed as the second: the first call stores "E2024/1" and 1.
        // The raised number keeps the invoices of one test apart.
        QSqlQuery q = LekerdezesFuttatas(
            db,
            QStringLiteral("insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, "
                           "ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, "
                           "tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, ezododofile) values (?, 2024, ?, "
                           "'K', 'K', 'U', 'U', 1, 'átutalás', '2024-03-05 10:30', '2024-03-05', '2024-03-13', "
                           "'0000', 1, 2, 'HUF', ?) returning id"),
            {QStringLiteral("E2024/%1").arg(++m_sorszam), m_sorszam,
             eszamlaFajl.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(eszamlaFajl)});
        return q.next() ? q.value(0).toInt() : 0;
    }
    // The query items of the last request.
    QUrlQuery UtolsoKeres() const
    {
        // Without requests the result is an empty query, so a later comparison fails cleanly where
        // last() on an empty list would not be allowed.
        const auto k = szerver->keresek();
        return k.isEmpty() ? QUrlQuery() : QUrlQuery(k.last().value(QStringLiteral("lekerdezes")).toString());
    }
    static QString Ertek(const QUrlQuery& q, const char* nev)
    {
        // Fully decoded, so values compare as the plain names that were sent: "%252e" in the
        // address reads back as "%2e".
        return q.queryItemValue(QString::fromLatin1(nev), QUrl::FullyDecoded);
    }

    static constexpr char kPdf[] = "%PDF-1.4 minta";

    teszt::TesztBeallitasok beallitasok;
    QTemporaryDir mappa;
    QString cel;
    std::unique_ptr<teszt::TesztSzerver> szerver;
    teszt::TesztAdatbazis adatbazis;
    // Declared after adatbazis and therefore destroyed before it, so this handle does not outlive
    // the object it came from.
    QSqlDatabase db;

private:
    QString m_regiUtvonal;
    QByteArray m_regiCa;
    int m_sorszam = 0;
};

// The plain successful case: the file has the served body, its path is published, no message
// appears, and one request carries the four parameters. The month is "3", without a leading zero.
TEST_F(EszamlaLetoltesTeszt, AutomatikusanAMappabaToltiLe)
{
    const int id = Szamla(QStringLiteral("HASHABC123.pdf"));
    teszt::UzenetFigyelo uzenetek;
    EXPECT_TRUE(EszamlaPDFLetoltes(db, id, true, cel));
    const QString fajl = QDir(cel).filePath(QStringLiteral("HASHABC123.pdf"));
    EXPECT_EQ(Tartalom(fajl), QByteArray(kPdf));
    EXPECT_EQ(Main().UtolsoPDFFajl, fajl);
    EXPECT_TRUE(uzenetek.uzenetek.empty());

    ASSERT_EQ(szerver->keresek().size(), 1);
    const QUrlQuery q = UtolsoKeres();
    EXPECT_EQ(Ertek(q, "celfilename"), QStringLiteral("HASHABC123.pdf"));
    EXPECT_EQ(Ertek(q, "ev"), QStringLiteral("2024"));
    EXPECT_EQ(Ertek(q, "ho"), QStringLiteral("3"));
    EXPECT_EQ(Ertek(q, "dir"), QStringLiteral("pdf"));
}

TEST_F(EszamlaLetoltesTeszt, AutomatikusMappaSorrendje)
{
    const int id = Szamla(QStringLiteral("HASHMAPPA.pdf"));
    QTemporaryDir kenyszer;
    struct Eset {
        const char* nev;
        QString megadott, kenyszeritett, vartMappa;
    };
    // Each row removes the source that won before it: first the given folder beats the setting,
    // then the setting beats the temporary folder, which is left for last.
    const Eset esetek[] = {
        {"megadott", cel, kenyszer.path(), cel},
        {"Force temp path", QString(), kenyszer.path(), kenyszer.path()},
        {"ideiglenes", QString(), QString(), QDir::tempPath()},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Force temp path"), e.kenyszeritett);
        const QString vart = QDir(e.vartMappa).filePath(QStringLiteral("HASHMAPPA.pdf"));
        EXPECT_TRUE(EszamlaPDFLetoltes(db, id, true, e.megadott));
        // Both sides are normalised, so a doubled or differently written separator does not count
        // as a difference.
        EXPECT_EQ(QDir::cleanPath(Main().UtolsoPDFFajl), QDir::cleanPath(vart));
        EXPECT_EQ(Tartalom(vart), QByteArray(kPdf));
        // The last row writes into the system's temporary folder, which no QTemporaryDir here
        // cleans up.
        QFile::remove(vart);
    }
}

TEST_F(EszamlaLetoltesTeszt, HibaValaszNemHagyRegiFajlt)
{
    const int id = Szamla(QStringLiteral("HASH404.pdf"));
    const QString fajl = QDir(cel).filePath(QStringLiteral("HASH404.pdf"));
    // A file from an earlier download must not pass for this one.
    Iras(fajl, "regi");
    Oldal(404, "nincs ilyen fajl");
    // Watches both halves of the test, so the single message counted at the end must come from the
    // interactive call.
    teszt::UzenetFigyelo uzenetek;
    EXPECT_FALSE(EszamlaPDFLetoltes(db, id, true, cel));
    EXPECT_FALSE(QFile::exists(fajl));
    EXPECT_TRUE(uzenetek.uzenetek.empty());
    EXPECT_EQ(szerver->keresek().size(), 1);

    // Interactive: the failure is reported, the chosen folder remembered.
    const QString valasztott = QDir(cel).filePath(QStringLiteral("sajat nev.pdf"));
    // The same stale content at the chosen path: it must be gone after the failure as well.
    Iras(valasztott, "regi");
    EXPECT_FALSE(
        EszamlaPDFLetoltes(db, id, false, QString(), [&](const QString&, const QString&) { return valasztott; }));
    EXPECT_FALSE(QFile::exists(valasztott));
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    EXPECT_EQ(uzenetek.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              QStringLiteral("A kiválasztott elektronikus számla PDF letöltése nem sikerült!"));
    // The folder is stored before the download starts, so it is remembered although this one
    // failed.
    EXPECT_EQ(QDir::cleanPath(EszamlaMentesMappa()), QDir::cleanPath(cel));
}

TEST_F(EszamlaLetoltesTeszt, ElleneseFajlnevNemLepKiAMappabol)
{
    struct Eset {
        const char* tarolt;
        const char* sima; // empty: no request at all
    };
    const Eset esetek[] = {
        {"../x", "x"},      {"a/b", "b"}, {"..\\..\\x", "x"}, {"%2e%2e", "%2e%2e"}, {"q\"u'o\"te.pdf", "q_u'o_te.pdf"},
        {"/tmp/../x", "x"}, {"..", ""},   {"a/..", ""},
    };
    // A file outside the target folder with the name the hostile value points at.
    const QString kint = QDir(mappa.path()).filePath(QStringLiteral("x"));
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.tarolt);
        // Written anew in each round, so damage done by one row does not show up under the next.
        Iras(kint, "kinti fajl");
        const int id = Szamla(QString::fromLatin1(e.tarolt));
        // The server's log grows over the rows, so a refused name is checked against the count
        // from before the call.
        const qsizetype elotte = szerver->keresek().size();
        // Cleared so that the path left by the previous row cannot be taken for this one's.
        Main().UtolsoPDFFajl.clear();
        const bool sikeres = EszamlaPDFLetoltes(db, id, true, cel);
        EXPECT_EQ(Tartalom(kint), QByteArray("kinti fajl"));
        // No plain name is left, so the call must stop before it publishes a path or sends a
        // request.
        if (*e.sima == '\0') {
            EXPECT_FALSE(sikeres);
            EXPECT_EQ(szerver->keresek().size(), elotte);
            EXPECT_TRUE(Main().UtolsoPDFFajl.isEmpty());
            continue;
        }
        EXPECT_TRUE(sikeres);
        const QString fajl = QDir(cel).filePath(QString::fromLatin1(e.sima));
        EXPECT_EQ(Main().UtolsoPDFFajl, fajl);
        EXPECT_EQ(Tartalom(fajl), QByteArray(kPdf));
        // The request has to carry the cleaned name as well, not just the path on disk.
        EXPECT_EQ(Ertek(UtolsoKeres(), "celfilename"), QString::fromLatin1(e.sima));
        EXPECT_EQ(Ertek(UtolsoKeres(), "dir"), QStringLiteral("pdf"));
        QFile::remove(fajl);
    }
    // The expected files were removed row by row, so whatever is left was written under an
    // unexpected name.
    EXPECT_EQ(QDir(cel).entryList(QDir::Files), QStringList());
}

TEST_F(EszamlaLetoltesTeszt, MegNemFeltoltottSzamla)
{
    // The first two differ in the database: Szamla stores the null text as NULL and the other as
    // an empty string.
    const QString nevek[] = {QString(), QString(QStringLiteral("")), QStringLiteral("ELECTRONIC"),
                             QStringLiteral("electronic")};
    for (const QString& nev : nevek) {
        SCOPED_TRACE(nev.isNull() ? "NULL" : nev.toStdString());
        const int id = Szamla(nev);
        // A new watcher per round starts the count from zero, so the one message below belongs to
        // this name.
        teszt::UzenetFigyelo uzenetek;
        EXPECT_FALSE(EszamlaPDFLetoltes(db, id, true, cel));
        EXPECT_TRUE(uzenetek.uzenetek.empty());
        // Shows that the upload state is checked before the dialog: the user is not asked for a
        // place for a file that cannot be had yet.
        bool valasztoHivva = false;
        EXPECT_FALSE(EszamlaPDFLetoltes(db, id, false, QString(), [&](const QString&, const QString&) {
            valasztoHivva = true;
            return QString();
        }));
        EXPECT_FALSE(valasztoHivva);
        ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
        EXPECT_EQ(uzenetek.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
        EXPECT_EQ(
            uzenetek.uzenetek[0].szoveg,
            QStringLiteral("A kiválasztott elektronikus számla PDF letöltése még nem elérhető (feltöltés alatt)!"));
    }
    // A missing invoice is not available either.
    EXPECT_FALSE(EszamlaPDFLetoltes(db, 999999, true, cel));
    // Covers the whole test: none of the calls above reached the server or published a path.
    EXPECT_TRUE(szerver->keresek().isEmpty());
    EXPECT_TRUE(Main().UtolsoPDFFajl.isEmpty());
}

TEST_F(EszamlaLetoltesTeszt, InteraktivLetoltesMegnyitasa)
{
    const int id = Szamla(QStringLiteral("HASHINTER.pdf"));
    const QString valasztott = QDir(cel).filePath(QStringLiteral("letoltott.pdf"));
    // The order matters: the first round must find no remembered folder and see the default, and
    // its choice is what the second round is offered.
    for (const bool igen : {true, false}) {
        SCOPED_TRACE(igen);
        // The flag is the answer to the question about viewing the file.
        teszt::UzenetFigyelo uzenetek(igen);
        QString kapottMappa, kapottNev, megnyitott;
        const bool ok = EszamlaPDFLetoltes(
            db, id, false, QString(),
            [&](const QString& m, const QString& n) {
                kapottMappa = m;
                kapottNev = n;
                return valasztott;
            },
            [&](const QString& f) {
                megnyitott = f;
                return true;
            });
        // True in both rounds, since declining to view the file does not undo the download.
        EXPECT_TRUE(ok);
        EXPECT_EQ(kapottNev, QStringLiteral("HASHINTER.pdf"));
        EXPECT_EQ(Tartalom(valasztott), QByteArray(kPdf));
        ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
        EXPECT_EQ(uzenetek.uzenetek[0].tipus, UzenetTipus::Kerdes);
        EXPECT_EQ(uzenetek.uzenetek[0].cim, QStringLiteral("Kérdés"));
        EXPECT_EQ(uzenetek.uzenetek[0].szoveg, QStringLiteral("Szeretné most megtekinteni az elektronikus számlát?"));
        // After a no the opener is not called, so the text stays empty.
        EXPECT_EQ(megnyitott, igen ? valasztott : QString());
        // The folder of the program the first time, then the folder chosen before.
        EXPECT_EQ(QDir::cleanPath(kapottMappa),
                  QDir::cleanPath(igen ? qEnvironmentVariable("ZODODO_PROGRAM_DIR") : cel));
    }
    // A cancelled dialog downloads nothing.
    const qsizetype elotte = szerver->keresek().size();
    EXPECT_FALSE(
        EszamlaPDFLetoltes(db, id, false, QString(), [](const QString&, const QString&) { return QString(); }));
    EXPECT_EQ(szerver->keresek().size(), elotte);
}

TEST_F(EszamlaLetoltesTeszt, BeallitatlanOldalcimmelNincsKeres)
{
    const int id = Szamla(QStringLiteral("HASHX.pdf"));
    // Overwrites the address set by SetUp, leaving the state of an installation where it was never
    // entered.
    SetRegFuggo(false, QString(), QStringLiteral("E-számla letöltő oldal"), QString());
    QString hiba;
    // Calls the inner function directly, because EszamlaPDFLetoltes does not pass the reason on.
    // Dereferencing is fine as the row was inserted just above.
    EXPECT_FALSE(
        EszamlaLetoltesFajlba(*EszamlaForrasOlvasas(db, id), QDir(cel).filePath(QStringLiteral("x.pdf")), &hiba));
    EXPECT_FALSE(hiba.isEmpty());
    EXPECT_TRUE(szerver->keresek().isEmpty());
}

} // namespace
