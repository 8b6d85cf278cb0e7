/*
 * Pins down how the answer file's name follows from the document's path, with a table of cases for
 * PdfKuldoValaszFajl and one direct call of TarsValaszFajlNev with other endings.
 */
#include <gtest/gtest.h>

#include "core/tarsvalasz.h"

TEST(TarsValaszFajlNev, AFajlSajatNevebol)
{
    struct Eset {
        const char* keres;
        const char* valasz;
    };
    const Eset esetek[] = {
        {"/h/SSL/A2024_00012.pdf", "/h/SSL/A2024_00012-ok.dat"},
        // A folder holding ".pdf" is left alone.
        {"/h/x.pdf/A.pdf", "/h/x.pdf/A-ok.dat"},
        {"C:\\a.pdf\\b c.pdf", "C:\\a.pdf\\b c-ok.dat"},
        {"/h/x.pdf/A", "/h/x.pdf/A-ok.dat"},
        // Only the first, and only in lower case.
        {"a.pdf.pdf", "a-ok.dat.pdf"},
        {"/h/b.PDF", "/h/b.PDF-ok.dat"},
        {"", "-ok.dat"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(PdfKuldoValaszFajl(QString::fromLatin1(e.keres)), QString::fromLatin1(e.valasz)) << e.keres;
    // The folder "/m.xml" holds the ending too, yet only "k.xml" after the last slash changes.
    EXPECT_EQ(TarsValaszFajlNev(QStringLiteral("/m.xml/k.xml"), QStringLiteral(".xml"), QStringLiteral("-ok.xml")),
              QStringLiteral("/m.xml/k-ok.xml"));
}
