#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "nav/eszamlafeltoltes.h"
#include "tests/common/eszamla_tesztadat.h"
#include "tests/common/tarsprogramkornyezet.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"

using namespace Qt::StringLiterals;

namespace {

// SHA-256 of "test".
const QString kTestHash = u"9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08"_s;

using teszt::Iras;

TEST(EszamlaHash, TaroltNevbol)
{
    struct Eset {
        const char* nev;
        const char* hash;
    };
    // The marker and the full stop are both needed: "A2024_00012.pdf" has only the stop and
    // "A2024_00012HASH9F86" only the marker, so both give an empty string. In "xHASHaHASHb.pdf"
    // the text after the first marker is "aHASHb", and the second marker stays part of the result.
    const Eset esetek[] = {
        {"A2024_00012HASH9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08.pdf",
         "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08"},
        // Any letter case is found, and the hash goes out upper-case.
        {"a2024_00012hash9f86d081884c7d65.pdf", "9F86D081884C7D65"},
        {"xHaSh0A1b.PDF", "0A1B"},
        // Only the first "HASH", up to the next full stop.
        {"HASHAB.CD.pdf", "AB"},
        {"xHASHaHASHb.pdf", "AHASHB"},
        {"A2024_00012.pdf", ""},
        {"A2024_00012HASH9F86", ""},
        {"   ", ""},
        {"", ""},
        {"ELECTRONIC", ""},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(GetHashFromEszamlafilename(QString::fromLatin1(e.nev)), QString::fromLatin1(e.hash)) << e.nev;
}

TEST(EszamlaHash, FajlTartalmabol)
{
    QTemporaryDir dir;
    // The content is a QByteArray and not a C string because one case holds a zero byte.
    struct Eset {
        QByteArray tartalom;
        QString hash;
    };
    // The "%PDF" case passes its length of 6 (four letters and two control bytes), since a plain
    // literal would end at the zero byte. It gets a hash because visible characters stand beside
    // the control bytes; the blank cases have none and yield an empty string.
    const Eset esetek[] = {
        {"test", kTestHash},
        // Blanks around content are part of the file.
        {" test\r\n", u"6DC1A78A01CA43508E2FB3B9211053666D6217E48B0727EA399A36BD88290818"_s},
        {QByteArray("%PDF\x00\x01", 6), u"58206C18940E7B9718E690ABC2B7DBB78E7370358B1FBCB6BC2C14E37409CE8B"_s},
        // Blanks and control characters only: no hash.
        {"  \r\n\t\x01 ", QString()},
        {"", QString()},
    };
    for (size_t i = 0; i < std::size(esetek); ++i) {
        const QString f = dir.filePath(u"e%1.pdf"_s.arg(i));
        Iras(f, esetek[i].tartalom);
        EXPECT_EQ(GetSHA256FromFile(f), esetek[i].hash) << i;
    }
    // A missing file, a blank name and a directory all end in the same empty string, so a caller
    // needs only one test for "no hash".
    EXPECT_EQ(GetSHA256FromFile(dir.filePath(u"nincs.pdf"_s)), QString());
    EXPECT_EQ(GetSHA256FromFile(u"  "_s), QString());
    EXPECT_EQ(GetSHA256FromFile(dir.path()), QString());
}

// The service recomputes the checksum: these values are HMAC-SHA256 computed apart.
TEST(EszamlaFeltoltesChecksum, SzolgaltatasSzamitasaval)
{
    // The result is negative because the value is read as signed: -69733927 is the byte sequence
    // FB D7 F1 D9, whose top bit is set.
    EXPECT_EQ(EszamlaFeltoltesChecksum(kTestHash, u"A2024_00012"_s, u"12345676"_s, u"titkos-kulcs"_s), -69733927);
    // The "ő" in the key takes two bytes in UTF-8, so this value holds only if the key is encoded
    // that way.
    EXPECT_EQ(EszamlaFeltoltesChecksum(u"AB"_s, u"X_1"_s, u"12345678"_s, u"kulcs-ő"_s), -1499546451);
    // Every input counts.
    const qint32 alap = EszamlaFeltoltesChecksum(kTestHash, u"A2024_00012"_s, u"12345676"_s, u"titkos-kulcs"_s);
    // Against alap, each of these three calls alters one character of one argument: the document
    // number, the tax number, then the key.
    EXPECT_NE(EszamlaFeltoltesChecksum(kTestHash, u"A2024_00013"_s, u"12345676"_s, u"titkos-kulcs"_s), alap);
    EXPECT_NE(EszamlaFeltoltesChecksum(kTestHash, u"A2024_00012"_s, u"12345677"_s, u"titkos-kulcs"_s), alap);
    EXPECT_NE(EszamlaFeltoltesChecksum(kTestHash, u"A2024_00012"_s, u"12345676"_s, u"titkos-kulcz"_s), alap);
}

// Gives each test its own folder, a PDF in it and a complete environment whose runner is a lambda.
// A test sets valasz, elindul and hibaKimenet to choose what the "program" does, calls Feltoltes,
// and reads hivasok to see how it was called.
class PdfFeltoltesTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdf = dir.filePath(u"A2024_00012.pdf"_s);
        Iras(pdf, QByteArray(5000, 'P'));
        k.programUtvonal = dir.path();
        k.feltoltesCim = u"https://eszamla.example/eszamlaupload.php"_s;
        k.checksumKulcs = u"titkos-kulcs"_s;
        // A fake pdfkuldo: writes the answer file the case asks for.
        k.futtato = [this](const QString& utvonal, const QString& nev, const QList<TarsParameter>& p,
                           const QByteArray& bemenet, int idokorlatMs) {
            hivasok.push_back({utvonal, nev, p, idokorlatMs});
            EXPECT_TRUE(bemenet.isEmpty());
            // Looked up before the new answer is written, so true would mean that the caller
            // started the program with an old answer still in place.
            regiValaszMegvolt = QFile::exists(dir.filePath(u"A2024_00012-ok.dat"_s));
            if (valasz)
                Iras(dir.filePath(u"A2024_00012-ok.dat"_s), *valasz);
            // A program that did not start cannot have finished, so both flags follow elindul.
            TarsProgramEredmeny e;
            e.elindult = elindul;
            e.lefutott = elindul;
            e.hibaKimenet = hibaKimenet;
            return e;
        };
    }
    QString Feltoltes()
    {
        // The hash is passed in and not taken from the file: kTestHash belongs to the text "test",
        // while the PDF of this fixture holds 5000 letters P, and the command line must still
        // carry kTestHash.
        return ZododoPDFFeltoltese(k, pdf, u"12345676"_s, QDate(2024, 3, 15), u"A2024_00012"_s, kTestHash, 1);
    }
    QString Hiba() const { return u"HIBA|Az elektronikus számla PDF ("_s + pdf + u") feltöltése nem sikerült!"_s; }

    struct Hivas {
        QString utvonal;
        QString nev;
        QList<TarsParameter> parameterek;
        int idokorlatMs;
    };
    QTemporaryDir dir;
    QString pdf;
    PdfFeltoltesKornyezet k;
    std::vector<Hivas> hivasok;
    // Without a value no answer file is written at all, which differs from an answer that reports
    // a failure.
    std::optional<QByteArray> valasz;
    bool elindul = true;
    bool regiValaszMegvolt = false;
    QString hibaKimenet;
};

TEST_F(PdfFeltoltesTeszt, ParancssorASzolgaltatasSorrendjeben)
{
    // The result code is in lower case here and in capitals in other cases; both must be
    // recognised.
    valasz = "Response Code: 200\r\nResponse Text: HTTP/1.1 200 OK\r\n<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n"
             "uploadresultcode 300 <targetfile>A2024_00012HASH9F86.pdf</targetfile>\r\n";
    // An answer left from before is not taken for this run's.
    Iras(dir.filePath(u"A2024_00012-ok.dat"_s), "UPLOADRESULTCODE 300 <targetfile>regi.pdf</targetfile>");
    EXPECT_EQ(Feltoltes(), u"OK|A2024_00012HASH9F86.pdf"_s);
    // An assertion that ends the test, because the lines below index the first call.
    ASSERT_EQ(hivasok.size(), 1u);
    EXPECT_FALSE(regiValaszMegvolt);
    EXPECT_EQ(hivasok[0].utvonal, dir.path());
    EXPECT_EQ(hivasok[0].nev, u"pdfkuldo"_s);
    // The fixture never sets a time limit, so this is the default of the environment passed
    // through to the runner.
    EXPECT_EQ(hivasok[0].idokorlatMs, 120000);
    // Name and value are joined into one text per parameter, so a single comparison covers names,
    // values and their order. The month goes out without a leading zero, and the checksum equals
    // the one in the checksum test because its four inputs are the same.
    QStringList p;
    for (const TarsParameter& t : hivasok[0].parameterek)
        p << t.nev + u':' + t.ertek;
    EXPECT_EQ(p, (QStringList{u"file:"_s + pdf, u"url:https://eszamla.example/eszamlaupload.php"_s,
                              u"adoszam:12345676"_s, u"bizonylatszam:A2024_00012"_s, u"hash:"_s + kTestHash,
                              u"ev:2024"_s, u"ho:3"_s, u"fileformat:1"_s, u"checksum:-69733927"_s}));
    // The answer is read once and removed; the PDF is the caller's.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"A2024_00012-ok.dat"_s)));
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(PdfFeltoltesTeszt, HibakOkkal)
{
    const QString valaszNev = dir.filePath(u"A2024_00012-ok.dat"_s);
    // The expected text names the full path of the answer file and separates its parts with bare
    // carriage returns, which the comparison takes literally.
    const QString tuzfal = u" OKA: A válaszfájl megnyitása nem sikerült: "_s + valaszNev
                           + u"\r\rEllenőrizze az internetkapcsolatot, valamint, hogy a program SSL mappájában lévő "
                             "pdfkuldo.exe alkalmazás át van-e engedve a tűzfalon!"_s;
    struct Eset {
        const char* nev;
        std::optional<QByteArray> valasz;
        bool elindul;
        QString hibaKimenet;
        QString oka; // after the common beginning
    };
    // Only code 300 together with a file name counts as success. Code 300 without a name gets a
    // reason of its own, while code 500 is refused even with a name and adds no reason. An
    // ErrorMessage alone is given as it stands; with an HTTP error the status goes before it, as
    // in "HTTP 500 - tele a lemez".
    const Eset esetek[] = {
        {"nev nelkul",
         "Response Code: 200\r\nResponse Text: HTTP/1.1 200 OK\r\n<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n"
         "UPLOADRESULTCODE 300\r\n",
         true,
         {},
         u" OKA: A feltöltött fájl neve nem elérhető!"_s},
        {"mas kod",
         "Response Code: 200\r\nResponse Text: HTTP/1.1 200 OK\r\n<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n"
         "UPLOADRESULTCODE 500 <targetfile>x.pdf</targetfile>\r\n",
         true,
         {},
         QString()},
        {"elutasitva",
         "ErrorMessage: Hibás paraméterezés! Az év (EV) nem 2020 és 2099 közötti: 2019.\r\n"
         "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n\r\n",
         true,
         {},
         u" OKA: Hibás paraméterezés! Az év (EV) nem 2020 és 2099 közötti: 2019."_s},
        {"http hiba",
         "Errorcode: 500\r\nMessage: HTTP/1.1 500 Internal Server Error\r\nErrorMessage: tele a lemez\r\n"
         "Response Code: 500\r\nResponse Text: HTTP/1.1 500 Internal Server Error\r\n"
         "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n\r\n",
         true,
         {},
         u" OKA: HTTP 500 - tele a lemez"_s},
        {"nincs valasz", std::nullopt, true, {}, tuzfal},
        {"nincs valasz, a tars oka", std::nullopt, true, u"A feltöltés nem sikerült: Időtúllépés"_s,
         tuzfal + u"\rA feltöltés nem sikerült: Időtúllépés"_s},
        {"nem indult", std::nullopt, false, {}, u" OKA: A pdfkuldo alkalmazás indítása nem sikerült"_s},
    };
    for (const auto& e : esetek) {
        valasz = e.valasz;
        elindul = e.elindul;
        hibaKimenet = e.hibaKimenet;
        // Compared as UTF-8 strings so that a mismatch prints readable text.
        EXPECT_EQ(Feltoltes().toStdString(), (Hiba() + e.oka).toStdString()) << e.nev;
        // The answer file must be gone after a failure too, or the next row would begin with it.
        EXPECT_FALSE(QFile::exists(valaszNev)) << e.nev;
    }
}

TEST_F(PdfFeltoltesTeszt, IndulasElottiHibak)
{
    struct Eset {
        const char* nev;
        QString fajl;
        QString cim;
        QString kulcs;
        QString oka;
    };
    const QString nincs = dir.filePath(u"nincs.pdf"_s);
    // Each row has a single fault, so the reason can come only from that one. An address of blanks
    // counts as not set.
    const Eset esetek[] = {
        {"nincs pdf", nincs, k.feltoltesCim, k.checksumKulcs,
         u" OKA: Az elektronikus számla PDF ("_s + nincs + u") megnyitása nem sikerült!"_s},
        {"nincs cim", pdf, u"  "_s, k.checksumKulcs,
         u" OKA: Az e-számla feltöltő oldal címe (\"E-számla feltöltő oldal\") nincs beállítva!"_s},
        {"nincs kulcs", pdf, k.feltoltesCim, QString(),
         u" OKA: Az e-számla feltöltés kulcsa (\"E-számla feltöltés kulcs\") nincs beállítva!"_s},
    };
    for (const auto& e : esetek) {
        // Both values are set again for every row. The table copied them before the loop, so the
        // blank address of the second row does not reach the third.
        k.feltoltesCim = e.cim;
        k.checksumKulcs = e.kulcs;
        EXPECT_EQ(ZododoPDFFeltoltese(k, e.fajl, u"12345676"_s, QDate(2024, 3, 15), u"A2024_00012"_s, kTestHash, 1),
                  u"HIBA|Az elektronikus számla PDF ("_s + e.fajl + u") feltöltése nem sikerült!"_s + e.oka)
            << e.nev;
    }
    // All three faults are found before the program is started, so the runner was not called once.
    EXPECT_TRUE(hivasok.empty());
}

TEST(PdfFeltoltesBeallitasok, TelepitesiErtekekbol)
{
    teszt::TesztBeallitasok b;
    // Stored with a blank on both sides; the loaded address is expected without them.
    SetRegFuggo(false, QString(), u"E-számla feltöltő oldal"_s, u" https://e.example/eszamlaupload.php "_s);
    SetRegFuggo(false, QString(), u"E-számla feltöltés kulcs"_s, u"k1"_s);
    Main().ProgramUtvonal = u"/opt/zododo"_s;
    const PdfFeltoltesKornyezet k = PdfFeltoltesKornyezetBetoltes();
    EXPECT_EQ(k.feltoltesCim, u"https://e.example/eszamlaupload.php"_s);
    EXPECT_EQ(k.checksumKulcs, u"k1"_s);
    EXPECT_EQ(k.programUtvonal, u"/opt/zododo"_s);
}

// The real pdfkuldo over HTTPS to a local server.
TEST(PdfFeltoltesValodi, PdfkuldovelHttpsSzerverre)
{
    teszt::TarsProgramKornyezet tarsProgramok;
    QTemporaryDir dir;
    // The folder name contains a blank, so the path must reach the real program as one argument.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"pdf mappa"_s));
    const QString pdf = dir.filePath(u"pdf mappa/A2024_00012.pdf"_s);
    Iras(pdf, "test");
    auto szerver = teszt::HttpsSzerver();
    ASSERT_NE(szerver->port(), 0);
    // No runner is put in here, so the upload goes through the real one.
    PdfFeltoltesKornyezet k;
    k.programUtvonal = Main().ProgramUtvonal;
    k.checksumKulcs = u"titkos-kulcs"_s;
    struct Eset {
        const char* ut;
        QString eredmeny;
    };
    // Both the status and the body of the answer are chosen in the address:
    // "/v/503?torzs=karbantartas" must come back as the reason "HTTP 503 - karbantartas". The
    // first body is percent-encoded because it contains angle brackets, a slash and a blank.
    const Eset esetek[] = {
        {"/v/200?torzs=%3Chtml%3EUPLOADRESULTCODE%20300%3Ctargetfile%3EA2024_00012HASH9F86D081884C7D65.pdf%3C%2F"
         "targetfile%3E%3C%2Fhtml%3E",
         u"OK|A2024_00012HASH9F86D081884C7D65.pdf"_s},
        {"/v/503?torzs=karbantartas",
         u"HIBA|Az elektronikus számla PDF ("_s + pdf + u") feltöltése nem sikerült! OKA: HTTP 503 - karbantartas"_s},
    };
    for (const auto& e : esetek) {
        k.feltoltesCim = szerver->url(QString::fromLatin1(e.ut));
        EXPECT_EQ(ZododoPDFFeltoltese(k, pdf, u"12345676"_s, QDate(2024, 3, 15), u"A2024_00012"_s, kTestHash, 1),
                  e.eredmeny)
            << e.ut;
        EXPECT_FALSE(QFile::exists(dir.filePath(u"pdf mappa/A2024_00012-ok.dat"_s)));
    }
    const auto r = szerver->keresek();
    // One request per row; a repeated upload after the 503 would raise the count.
    ASSERT_EQ(r.size(), 2);
    const QString torzs = r[0].value(u"torzs"_s).toString();
    EXPECT_TRUE(torzs.contains(u"name=\"checksum\""_s)) << torzs.toStdString();
    // In a multipart body a field's value stands between an empty line and a line end, so this
    // finds the whole value with its minus sign. It is the known checksum again, as key, hash and
    // numbers are the same.
    EXPECT_TRUE(torzs.contains(u"\r\n\r\n-69733927\r\n"_s)) << torzs.toStdString();
    EXPECT_TRUE(torzs.contains(u"filename=\"A2024_00012.pdf\""_s)) << torzs.toStdString();
    EXPECT_TRUE(torzs.contains(u"\r\n\r\ntest\r\n"_s)) << torzs.toStdString();
}

// Adds to the upload fixture what preparation needs: an invoice row, the company's tax number and
// a PDF maker driven by pdfTartalom. Szamla reads the row back to show whether it was changed.
class EszamlaElokeszitesTeszt : public PdfFeltoltesTeszt {
protected:
    void SetUp() override
    {
        // Has to come first: it sets the PDF path and the runner that the rest relies on.
        PdfFeltoltesTeszt::SetUp();
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The full tax number is stored; the upload is expected to carry only "12345676" of it.
        ASSERT_TRUE(SetBeallitas(db, u"CEG_ADOSZAM"_s, u"12345676-2-06"_s));
        zododoId = teszt::FeltoltetlenEszamla(db);
        ASSERT_GT(zododoId, 0);
        QSqlQuery q = LekerdezesFuttatas(db, u"select BUILDNO from ZODODO where ID = ?"_s, {zododoId});
        ASSERT_TRUE(q.next());
        // Kept as the starting point, so the tests check the increase and not an absolute number.
        buildno = q.value(0).toInt();
        // The file is written only when preparation asks for it. Without content the maker returns
        // an empty path, its sign of failure.
        pdfKeszito = [this](int id) {
            EXPECT_EQ(id, zododoId);
            if (pdfTartalom)
                Iras(pdf, *pdfTartalom);
            return pdfTartalom ? pdf : QString();
        };
    }
    std::pair<QString, int> Szamla()
    {
        QSqlQuery q = LekerdezesFuttatas(db, u"select EZODODOFILE, BUILDNO from ZODODO where ID = ?"_s, {zododoId});
        // If the row is missing, -1 cannot equal an expected build number, so the comparison fails
        // instead of passing by chance.
        return q.next() ? std::pair{q.value(0).toString(), q.value(1).toInt()} : std::pair{QString(), -1};
    }

    // Declared before db: members are destroyed in reverse order, so the handle is released before
    // the object that gave it out.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    int zododoId = 0;
    int buildno = 0;
    // Above the 4096 bytes that still count as no file.
    std::optional<QByteArray> pdfTartalom = QByteArray(5000, 'P');
    EszamlaPdfKeszito pdfKeszito;
};

TEST_F(EszamlaElokeszitesTeszt, FeltoltesUtanATaroltNev)
{
    valasz = "Response Code: 200\r\n<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n"
             "UPLOADRESULTCODE 300 <targetfile>A2024_00012HASHABC.pdf</targetfile>\r\n";
    QString hash;
    // Starts with a text to show that success empties the message.
    QString uzenet = u"x"_s;
    EXPECT_TRUE(EszamlaElokeszites(db, zododoId, pdfKeszito, k, hash, uzenet));
    // SHA-256 of the 5000 bytes the PDF maker wrote.
    EXPECT_EQ(hash, u"FD1436275DD2E88E049C3B3B38DBFC624C2F8C151BF6418E2E568DF322B1FC21"_s);
    EXPECT_EQ(uzenet, QString());
    // The stored name is taken from the answer as it is, and the build number rises by exactly
    // one.
    EXPECT_EQ(Szamla(), (std::pair{u"A2024_00012HASHABC.pdf"_s, buildno + 1}));
    ASSERT_EQ(hivasok.size(), 1u);
    // The tax number's first 8 characters, the number with "_" for "/", the year and month.
    const auto& p = hivasok[0].parameterek;
    // The positions follow the parameter order fixed by the command line test: file and address
    // are 0 and 1, the tax number is 2.
    EXPECT_EQ(p.at(2).ertek, u"12345676"_s);
    EXPECT_EQ(p.at(3).ertek, u"A2024_00012"_s);
    EXPECT_EQ(p.at(4).ertek, hash);
    EXPECT_EQ(p.at(5).ertek, u"2024"_s);
    EXPECT_EQ(p.at(6).ertek, u"3"_s);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(EszamlaElokeszitesTeszt, SikertelenElokeszitesNemIrSemmit)
{
    struct Eset {
        const char* nev;
        std::optional<QByteArray> pdf;
        std::optional<QByteArray> valasz;
        QString uzenet;
    };
    const QByteArray jo = "Response Code: 200\r\n<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n"
                          "UPLOADRESULTCODE 300 <targetfile>A2024_00012HASHABC.pdf</targetfile>\r\n";
    // The rows fail one step later each time: no file, too small a file, a file of 5000 blanks
    // that passes the size limit but has no hash, an upload without an answer, and an upload that
    // succeeds but whose name of 204 characters cannot be stored.
    const Eset esetek[] = {
        {"nincs pdf", std::nullopt, jo, u"Az elektronikus számla PDF létrehozása nem sikerült!"_s},
        // 4096 bytes count as no file.
        {"kicsi pdf", QByteArray(4096, 'P'), jo, u"Az elektronikus számla PDF létrehozása nem sikerült!"_s},
        {"ures pdf", QByteArray(5000, ' '), jo, u"Az elektronikus számla hitelesítése nem sikerült: "_s + pdf},
        {"feltoltes", QByteArray(5000, 'P'), std::nullopt, QString()},
        // A name longer than the column is refused by the server: the caller's default message.
        {"hosszu nev", QByteArray(5000, 'P'),
         "UPLOADRESULTCODE 300 <targetfile>" + QByteArray(200, 'n') + ".pdf</targetfile>", QString()},
    };
    for (const auto& e : esetek) {
        // Clears what an earlier row may have left, so the final check speaks for this row alone.
        QFile::remove(pdf);
        pdfTartalom = e.pdf;
        valasz = e.valasz;
        // Starts filled to show that failure clears the hash, while the message starts empty, so
        // an empty one at the end means that none was set.
        QString hash = u"x"_s;
        QString uzenet;
        EXPECT_FALSE(EszamlaElokeszites(db, zododoId, pdfKeszito, k, hash, uzenet)) << e.nev;
        EXPECT_EQ(hash, QString()) << e.nev;
        // Only the beginning is compared here, because the reason that follows is the long text
        // checked in the upload tests.
        if (QString::fromLatin1(e.nev) == u"feltoltes"_s)
            EXPECT_TRUE(
                uzenet.startsWith(u"Az elektronikus számla PDF ("_s + pdf + u") feltöltése nem sikerült! OKA: "_s))
                << uzenet.toStdString();
        else
            EXPECT_EQ(uzenet, e.uzenet) << e.nev;
        // The row must be exactly as before, build number included, so that the invoice still
        // counts as not uploaded.
        EXPECT_EQ(Szamla(), (std::pair{u"ELECTRONIC"_s, buildno})) << e.nev;
        EXPECT_FALSE(QFile::exists(pdf)) << e.nev;
    }
}

} // namespace
