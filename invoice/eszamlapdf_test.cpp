/*
 * Tests the PDF made for the upload and the two hooks built on it, with a fake print function and
 * a fake upload runner in place of the real ones. The fake print records the options and the last
 * path it sees at the moment it is called, which is how the tests look inside the call. The second
 * test takes a stored invoice through a failed print and then a successful upload, and reads the
 * hash back from the saved file name.
 */
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/report/riportnyomtatas.h"
#include "invoice/eszamlapdf.h"
#include "tests/common/eszamla_tesztadat.h"
#include "tests/common/testdb.h"

using namespace Qt::StringLiterals;

namespace {

class EszamlaPdfTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        regi = ExtraOptions1();
        // Differs from the upload's 108 and unembedded fonts, so both the switch and the restoring
        // show up in the checks.
        ExtraOptions1() = PdfBeallitasok{true, 300, false};
        pdf = dir.filePath(u"A2024_00012.pdf"_s);
        nyomtatas = [this](int id) {
            nyomtatott = id;
            beallitasNyomtataskor = ExtraOptions1();
            uresVoltElotte = Main().UtolsoPDFFajl.isEmpty();
            if (!nyomtatasSikeres)
                return false;
            QFile f(pdf);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(5000, 'P'));
            Main().UtolsoPDFFajl = pdf;
            return true;
        };
        // A leftover path, so that uresVoltElotte proves the clearing before the print.
        Main().UtolsoPDFFajl = u"/regi.pdf"_s;
    }
    // The options are global and would otherwise leak into later tests.
    void TearDown() override { ExtraOptions1() = regi; }

    PdfBeallitasok regi;
    QTemporaryDir dir;
    QString pdf;
    SzamlaPdfNyomtatas nyomtatas;
    int nyomtatott = 0;
    PdfBeallitasok beallitasNyomtataskor;
    bool uresVoltElotte = false;
    bool nyomtatasSikeres = true;
};

TEST_F(EszamlaPdfTeszt, RogzitettBeallitasokkalKeszulMajdVisszaallnak)
{
    // The failing round starts with the path left by the successful one, so an empty result there
    // can't be a stale path.
    for (const bool sikeres : {true, false}) {
        nyomtatasSikeres = sikeres;
        EXPECT_EQ(EszamlaPdfKeszites(nyomtatas, 42), sikeres ? pdf : QString());
        EXPECT_EQ(nyomtatott, 42);
        EXPECT_TRUE(uresVoltElotte);
        EXPECT_EQ(beallitasNyomtataskor.Felbontas, 108);
        EXPECT_FALSE(beallitasNyomtataskor.BetuBeagyazas);
        // The user's options are back.
        EXPECT_EQ(ExtraOptions1().Felbontas, 300);
        EXPECT_TRUE(ExtraOptions1().BetuBeagyazas);
        EXPECT_FALSE(ExtraOptions1().RichTextKepkent);
    }
    // An empty print function counts as a failed print and is not called.
    EXPECT_EQ(EszamlaPdfKeszites({}, 42), QString());
}

TEST_F(EszamlaPdfTeszt, HorgokAFeltoltessel)
{
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    ASSERT_TRUE(CegesTablakLetrehozasa(db));
    ASSERT_TRUE(SetBeallitas(db, u"CEG_ADOSZAM"_s, u"12345676-2-06"_s));
    const int id = teszt::FeltoltetlenEszamla(db);
    ASSERT_GT(id, 0);

    int feltoltesek = 0;
    const auto kornyezet = [&] {
        PdfFeltoltesKornyezet k;
        k.feltoltesCim = u"https://e.example/eszamlaupload.php"_s;
        k.checksumKulcs = u"k"_s;
        k.futtato = [&](const QString&, const QString&, const QList<TarsParameter>& p, const QByteArray&, int) {
            ++feltoltesek;
            QFile f(dir.filePath(u"A2024_00012-ok.dat"_s));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            // The reply builds the target file name from the fifth parameter it was given, so the
            // hash in the stored name comes from the call itself.
            f.write("UPLOADRESULTCODE 300 <targetfile>A2024_00012HASH" + p.at(4).ertek.toLatin1()
                    + ".pdf</targetfile>");
            TarsProgramEredmeny e;
            e.elindult = e.lefutott = true;
            return e;
        };
        return k;
    };
    TNavSzamlaXmlHorgok h;
    EszamlaHorgokBeallitasa(h, db, nyomtatas, kornyezet);
    ASSERT_TRUE(h.EszamlaHashFajlnevbol);
    ASSERT_TRUE(h.EszamlaElokeszites);
    // The marker before the hash is found in lower case too, and the hash comes back in upper
    // case.
    EXPECT_EQ(h.EszamlaHashFajlnevbol(u"A2024_00012hashab12.pdf"_s), u"AB12"_s);

    nyomtatasSikeres = false;
    QString hash;
    QString uzenet;
    // A failed print ends the preparation with its own message, and the upload runner is never
    // reached.
    EXPECT_FALSE(h.EszamlaElokeszites(id, hash, uzenet));
    EXPECT_EQ(uzenet, u"Az elektronikus számla PDF létrehozása nem sikerült!"_s);
    EXPECT_EQ(feltoltesek, 0);

    nyomtatasSikeres = true;
    ASSERT_TRUE(h.EszamlaElokeszites(id, hash, uzenet)) << uzenet.toStdString();
    EXPECT_EQ(feltoltesek, 1);
    EXPECT_EQ(beallitasNyomtataskor.Felbontas, 108);
    EXPECT_EQ(hash, u"FD1436275DD2E88E049C3B3B38DBFC624C2F8C151BF6418E2E568DF322B1FC21"_s);
    // The stored name carries the hash back for the later reports.
    QSqlQuery r = LekerdezesFuttatas(db, u"select EZODODOFILE from ZODODO where ID = ?"_s, {id});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(h.EszamlaHashFajlnevbol(r.value(0).toString()), hash);
    // After the successful upload the local PDF is gone.
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
