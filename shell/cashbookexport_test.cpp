#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

#include "core/mainallapot.h"
#include "shell/cashbookexport.h"

namespace {

// PDF bytes with the high and zero bytes that a text conversion would damage.
const QByteArray kPdf("%PDF-1.4\n\xff\x00\x80\xe1", 13);
// The 13 bytes make four groups of three and one byte over, hence 20 characters ending in "==".
const QString kPdfBase64 = QStringLiteral("JVBERi0xLjQK/wCA4Q==");

class CashBookTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        pdf = QDir(mappa.path()).filePath(QStringLiteral("szamla.pdf"));
        // The file is closed when `f` goes out of scope at the end of SetUp, so the bytes are on
        // disk before a test reads them.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kPdf);
    }
    // The path is shared by the whole program, so it must not be left for the next test.
    void TearDown() override { Main().UtolsoPDFFajl.clear(); }

    // A routine that leaves `fajl` as the PDF's path and answers `eredmeny`; counts its calls.
    std::function<bool(int)> Keszito(int& hivasok, QString fajl, bool eredmeny = true)
    {
        // The counter is captured by reference and has to outlive the routine, while the path and
        // the answer are copied.
        return [&hivasok, fajl, eredmeny, this](int id) {
            ++hivasok;
            kapottId = id;
            Main().UtolsoPDFFajl = fajl;
            return eredmeny;
        };
    }

    QTemporaryDir mappa;
    QString pdf;
    int kapottId = 0;
};

TEST_F(CashBookTeszt, FeltoltottLetoltodikAtobbiNyomtatodik)
{
    struct Eset {
        const char* eszamlaFajl;
        bool letoltes;
    };
    const Eset esetek[] = {
        {"HASHABC.pdf", true}, {" HASHABC.pdf ", true}, {"ELECTRONIC", false},
        {"electronic", false}, {"Electronic", false},   {"", false},
        {"   ", false},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.eszamlaFajl);
        int letoltve = 0;
        int nyomtatva = 0;
        kapottId = 0;
        const QString b64 = CashBookZododoPDFExport(42, QStringLiteral("G"), QString::fromLatin1(e.eszamlaFajl),
                                                    Keszito(letoltve, pdf), Keszito(nyomtatva, pdf));
        EXPECT_EQ(b64, kPdfBase64);
        EXPECT_EQ(letoltve, e.letoltes ? 1 : 0);
        EXPECT_EQ(nyomtatva, e.letoltes ? 0 : 1);
        EXPECT_EQ(kapottId, 42);
        EXPECT_EQ(Main().UtolsoPDFFajl, pdf);
    }
}

TEST_F(CashBookTeszt, PDFNelkulUresAzEredmeny)
{
    int n = 0;
    const QString hianyzo = QDir(mappa.path()).filePath(QStringLiteral("nincs.pdf"));
    struct Eset {
        const char* nev;
        const char* eszamlaFajl;
        ZododoPDFLetolto letolto;
        ZododoPDFNyomtato nyomtato;
        // True only where the routine succeeds but its file cannot be opened: the result is empty,
        // yet the path stays.
        bool utvonalMarad;
    };
    const Eset esetek[] = {
        // A failed download leaves no path behind, even one the routine set.
        {"sikertelen letoltes", "HASHABC.pdf", Keszito(n, pdf, false), {}, false},
        {"sikertelen nyomtatas", "ELECTRONIC", {}, Keszito(n, pdf, false), false},
        // The invoice print is not there yet: no file.
        {"nincs nyomtatas", "ELECTRONIC", {}, {}, false},
        {"hibat dob", "", {}, [](int) -> bool { throw std::runtime_error("nyomtatási hiba"); }, false},
        {"letoltes hibat dob",
         "HASHABC.pdf",
         [](int) -> bool { throw std::runtime_error("adatbázis hiba"); },
         {},
         false},
        {"hianyzo fajl", "HASHABC.pdf", Keszito(n, hianyzo), {}, true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // A path left by an earlier call is never read.
        Main().UtolsoPDFFajl = pdf;
        // A starting text that the export cannot return, so an empty result proves that the
        // assignment took place.
        QString b64 = QStringLiteral("<nem futott>");
        EXPECT_NO_THROW(
            b64 = CashBookZododoPDFExport(7, QString(), QString::fromLatin1(e.eszamlaFajl), e.letolto, e.nyomtato));
        EXPECT_EQ(b64, QString());
        EXPECT_EQ(Main().UtolsoPDFFajl, e.utvonalMarad ? hianyzo : QString());
    }
}

} // namespace
