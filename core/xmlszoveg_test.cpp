/*
 * Pins the text, date, number and field conversions with tables of inputs and expected results.
 * Encoding is checked against hand-written bytes and then, for all 256 byte values, against a
 * table built from the escape rules and an iconv reference; decoding is checked alone and as the
 * inverse of encoding. The later tables put inputs that must be rejected beside the accepted ones.
 * The tests share only the helpers B and D and keep no state between them, so a new case can be
 * added to one table without touching the others.
 */
#include <QByteArray>
#include <gtest/gtest.h>

#include "core/xmlszoveg.h"
#include "tests/common/iconvreferencia.h"

namespace {

// Takes the bytes up to the first NUL, so an input that contains a zero byte can't come through
// here; such a case builds its QByteArray with an explicit length.
QByteArray B(const char* s)
{
    return QByteArray(s);
}

// Expected amounts are written as text with "." and compared as Decimal values, so the tests check
// the number and not the way it is printed.
Decimal D(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// ---------------------------------------------------------------------------------------------
// Escaping and encoding

TEST(NAVSzovegTisztitas, PeldakBajtonkent)
{
    // "be" holds the code page 1250 input and "ki" the UTF-8 bytes expected for it, which is why
    // the same letter is one byte on the left and two on the right.
    struct Eset {
        QByteArray be;
        QByteArray ki;
    };
    // Literals are split after a hex escape when the next letter is itself a hex digit: in
    // "\xe1cs" the compiler would take the "c" into the escape, while "T\xe1rsa" needs no split
    // because "r" is no hex digit.
    const Eset esetek[] = {
        // Kovács & Társa "Kft" in code page 1250 (á = 0xE1).
        {B("Kov\xe1"
           "cs & T\xe1rsa \"Kft\""),
         B("Kov\xc3\xa1"
           "cs &amp; T\xc3\xa1rsa &quot;Kft&quot;")},
        {B("<a href='x'>"), B("&lt;a href=&apos;x&apos;&gt;")},
        // A user's own entity is escaped again.
        {B("&lt;"), B("&amp;lt;")},
        // Tab and carriage return become "?", a line feed stays.
        {B("a\tb\rc\nd"), B("a?b?c\nd")},
        {QByteArray("\x00\x01\x1f\x20", 4), B("??? ")},
        // ő, ű, the euro sign.
        {B("\xf5\xfb\x80"), B("\xc5\x91\xc5\xb1\xe2\x82\xac")},
        // The five bytes the code page leaves undefined.
        {B("\x81\x83\x88\x90\x98"), B("?????")},
        {QByteArray(), QByteArray()},
    };
    // The failing input is printed in hex because many of these bytes are control characters or
    // not valid UTF-8 by themselves.
    for (const Eset& e : esetek)
        EXPECT_EQ(NAVSzovegTisztitas(e.be), e.ki) << e.be.toHex().toStdString();
}

// Builds the expected value of each byte separately. The order of the branches matters: the five
// escaped characters lie between 34 and 62 and the line feed is 10, so they must be picked out
// before the "below 32" and "below 128" ranges would claim them.
TEST(NAVSzovegTisztitas, MindenBajtertek)
{
    for (int b = 0; b < 256; ++b) {
        // The count of 1 makes this a one-byte array even for b = 0, which a C string could not
        // express.
        const QByteArray be(1, static_cast<char>(b));
        QByteArray vart;
        if (b == '&')
            vart = B("&amp;");
        else if (b == '<')
            vart = B("&lt;");
        else if (b == '>')
            vart = B("&gt;");
        else if (b == '\'')
            vart = B("&apos;");
        else if (b == '"')
            vart = B("&quot;");
        else if (b == 10)
            vart = B("\n");
        else if (b < 32)
            vart = B("?");
        else if (b < 128)
            vart = be;
        else
            vart = teszt::IconvCp1250Utf8(static_cast<unsigned char>(b));
        // The reference gives an empty result for a byte that the code page leaves undefined, and
        // the conversion must write "?" for it.
        if (vart.isEmpty())
            vart = B("?");
        // An assertion and not an expectation: when the reference answers with kNincsIconv there
        // is nothing to compare with, so the test stops at that byte instead of reporting a
        // mismatch for each one after it.
        ASSERT_NE(vart, teszt::kNincsIconv);
        EXPECT_EQ(NAVSzovegTisztitas(be), vart) << "bájt " << b;
    }
}

// Covers the QString overload, which has to agree with the byte overload once its result is turned
// into UTF-8.
TEST(NAVSzovegTisztitas, ProgramSzoveg)
{
    EXPECT_EQ(NAVSzovegTisztitas(QStringLiteral("Kovács & Társa \"Kft\"")),
              QStringLiteral("Kovács &amp; Társa &quot;Kft&quot;"));
    // Compared as UTF-8 bytes, since this is the form that ties the two overloads together: "á"
    // must come out as C3 A1 here too.
    EXPECT_EQ(NAVSzovegTisztitas(QStringLiteral("Kovács")).toUtf8(), B("Kov\xc3\xa1"
                                                                       "cs"));
    EXPECT_EQ(NAVSzovegTisztitas(QStringLiteral("ő ű €")).toUtf8(), B("\xc5\x91 \xc5\xb1 \xe2\x82\xac"));
    // A character that code page 1250 lacks becomes "?", as the undefined bytes do.
    EXPECT_EQ(NAVSzovegTisztitas(QStringLiteral("a\u4e2db\tc")), QStringLiteral("a?b?c"));
}

// ---------------------------------------------------------------------------------------------
// Decoding

TEST(XMLSzovegDekodolas, Peldak)
{
    // The reverse direction of the encoding table: "be" is UTF-8 with entities, "ki" the code page
    // 1250 bytes.
    struct Eset {
        QByteArray be;
        QByteArray ki;
    };
    // The order of decoding shows in "&amp;lt;": the search for "&lt;" finds nothing in it, then
    // "&amp;" becomes "&" and leaves "&lt;". Decoding "&amp;" first would go on to turn that into
    // "<" and lose what the user typed.
    const Eset esetek[] = {
        {B("Kov\xc3\xa1"
           "cs &amp; T\xc3\xa1rsa &quot;Kft&quot;"),
         B("Kov\xe1"
           "cs & T\xe1rsa \"Kft\"")},
        {B("&lt;&gt;&apos;&quot;"), B("<>'\"")},
        // "&amp;" last: the entity a user typed survives.
        {B("&amp;lt;"), B("&lt;")},
        {B("&amp;amp;"), B("&amp;")},
        {B("\xe2\x82\xac\xc5\x91\xc5\xb1"), B("\x80\xf5\xfb")},
        // Sequences of other characters stay as they are (a CJK letter, a lone lead byte).
        {B("\xe4\xb8\xad\xc3"), B("\xe4\xb8\xad\xc3")},
        // A replaced character is never matched again: Ă (C4 82) is the byte C3, which with the
        // A1 after it would read as á.
        {B("\xc4\x82\xa1"), B("\xc3\xa1")},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(XMLSzovegDekodolas(e.be), e.ki) << e.be.toHex().toStdString();
    // The QString overload leaves "á" alone, as the text is already decoded from UTF-8, and
    // follows the same entity order.
    EXPECT_EQ(XMLSzovegDekodolas(QStringLiteral("&lt;b&gt; &amp;lt; Társa")), QStringLiteral("<b> &lt; Társa"));
}

// Decoding has to undo encoding for every input that encoding doesn't reduce to "?". Bytes
// replaced by "?" are left out because their original value can't be recovered.
TEST(XMLSzovegDekodolas, VisszaadjaATisztitasBemenetet)
{
    // Every byte but the control characters (a line feed stays) and the undefined ones.
    QByteArray minden("\n");
    for (int b = 32; b < 256; ++b)
        if (b != 0x81 && b != 0x83 && b != 0x88 && b != 0x90 && b != 0x98)
            minden.append(static_cast<char>(b));
    // All the bytes go through in one array, so sequences standing next to each other are checked
    // as well as single characters.
    EXPECT_EQ(XMLSzovegDekodolas(NAVSzovegTisztitas(minden)), minden);
    // Texts that already look like entities are the risky ones: "&amp;&&;" is encoded as
    // "&amp;amp;&amp;&amp;;" and must come back with each "&amp;" decoded just once.
    const QByteArray szovegek[] = {B("&lt;"),
                                   B("Kov\xe1"
                                     "cs & T\xe1rsa \"Kft\""),
                                   B("&amp;&&;"), B("<'>")};
    for (const QByteArray& s : szovegek)
        EXPECT_EQ(XMLSzovegDekodolas(NAVSzovegTisztitas(s)), s) << s.toStdString();
    // Every letter here exists in code page 1250; one that doesn't would become "?" and could not
    // make the round trip.
    const QString szoveg = QStringLiteral("Árvíztűrő tükörfúrógép &lt; \"€\" 'x' <y>");
    EXPECT_EQ(XMLSzovegDekodolas(NAVSzovegTisztitas(szoveg)), szoveg);
}

// ---------------------------------------------------------------------------------------------
// Dates and padding

TEST(XMLErtekek, NullakkalKitoltes)
{
    struct Eset {
        int szam, szelesseg;
        const char* vart;
    };
    // Width is a minimum and never cuts: 123 at width 2 stays "123". Widths 1 and 4 show that
    // padding is done for 2 and 3 only, so 5 at width 4 stays "5".
    const Eset esetek[] = {
        {0, 2, "00"},   {5, 2, "05"},    {10, 2, "10"},     {123, 2, "123"}, {0, 3, "000"}, {7, 3, "007"},
        {45, 3, "045"}, {100, 3, "100"}, {1234, 3, "1234"}, {5, 1, "5"},     {5, 4, "5"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(NullakkalKitoltes(e.szam, e.szelesseg), QString::fromLatin1(e.vart)) << e.szam << "/" << e.szelesseg;
}

TEST(XMLErtekek, ISODatumok)
{
    EXPECT_EQ(ISODatum(QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
    EXPECT_EQ(ISODatum(QDate(2024, 12, 31)), QStringLiteral("2024-12-31"));
    // Each part is padded to its own width: hour 9 gives "09", second 2 gives "02" and 45
    // milliseconds give "045", not "45", which would read as 450.
    EXPECT_EQ(ISODatumIdo(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2, 45))), QStringLiteral("2024-03-05T09:07:02.045"));
    EXPECT_EQ(ISODatumIdo(QDateTime(QDate(2024, 11, 25), QTime(23, 59, 59, 999))),
              QStringLiteral("2024-11-25T23:59:59.999"));
    // Midnight still writes the whole time part, zero milliseconds included, so the text has the
    // same length for every moment.
    EXPECT_EQ(ISODatumIdo(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0, 0))), QStringLiteral("2025-01-01T00:00:00.000"));
}

TEST(XMLErtekek, ISODatumErtelmezes)
{
    struct Eset {
        const char* szoveg;
        QDate vart;
    };
    // Positions are fixed, so an unpadded date fails: in "2024-3-5" characters 6-7 are "3-", which
    // are not digits. February 29 passes for 2024, a leap year, and gives a null date for 2023.
    const Eset esetek[] = {
        {"2024-03-05", QDate(2024, 3, 5)},
        {"2024-02-29", QDate(2024, 2, 29)},
        // Whatever follows the tenth character is ignored, and so are the separators.
        {"2024-03-05T09:07:02.045Z", QDate(2024, 3, 5)},
        {"2024.03.05", QDate(2024, 3, 5)},
        {"2024-02-30", QDate()},
        {"2023-02-29", QDate()},
        {"2024-13-01", QDate()},
        {"2024-00-10", QDate()},
        {"2024-3-5", QDate()},
        {"2024-03-0", QDate()},
        {"abcd-03-05", QDate()},
        {"", QDate()},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(ISODatumErtelmezes(QString::fromLatin1(e.szoveg)), e.vart) << e.szoveg;
}

// ---------------------------------------------------------------------------------------------
// Numbers

TEST(XMLErtekek, VesszoPontra)
{
    EXPECT_EQ(VesszoPontra(QStringLiteral("1234,56")), QStringLiteral("1234.56"));
    // The replacement doesn't judge whether the result is a number; that is left to the parsing
    // routines.
    EXPECT_EQ(VesszoPontra(QStringLiteral("1,2,3")), QStringLiteral("1.2.3"));
    EXPECT_EQ(VesszoPontra(QStringLiteral("12")), QStringLiteral("12"));
}

TEST(XMLErtekek, NAVSzamErtelmezes)
{
    struct Eset {
        const char* szoveg;
        const char* vart;
    };
    // Two separators make the text no number, even in the grouped form "1.234,56". A sign is
    // accepted here, unlike in SzamErtelmezes. A result of 0 can mean either a real zero or
    // unreadable text, so callers can't tell them apart.
    const Eset esetek[] = {
        {"1234.56", "1234.56"}, {"1234,56", "1234.56"}, {"-0.5", "-0.5"}, {"42", "42"},   {"", "0"},
        {"abc", "0"},           {"1.234,56", "0"},      {"1,2,3", "0"},   {"1.2.3", "0"}, {" 7.25 ", "7.25"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(NAVSzamErtelmezes(QString::fromLatin1(e.szoveg)), D(e.vart)) << e.szoveg;
}

TEST(XMLErtekek, SzamErtelmezesMindkettoTizedesJellel)
{
    struct Eset {
        const char* szoveg;
        const char* vesszovel; // the locale writes ","
        const char* ponttal;   // the locale writes "."
    };
    // "  1 234,5 Ft " is trimmed, loses its inner blanks and is cut before "F", leaving "1234,5".
    // With "," that is read at once; with "." the first reading fails and the fallback takes the
    // comma as separator. "-12" is cut before its sign, so nothing is left and the result is 0.
    const Eset esetek[] = {
        {"  1 234,5 Ft ", "1234.5", "1234.5"},
        {"1234.5", "1234.5", "1234.5"},
        {"-12", "0", "0"},
        {"Ft 12", "0", "0"},
        {"", "0", "0"},
        {"   ", "0", "0"},
        {"12abc3", "12", "12"},
        // Both separators: only the locale's reading could take it, and it takes neither.
        {"1.234,5", "0", "0"},
        {"1,234.5", "0", "0"},
        {"1,2,3", "0", "0"},
        {"1.2.3", "0", "0"},
        {",5", "0.5", "0.5"},
    };
    // Each text is read with both separators, because a user's input should give the same amount
    // whatever the locale.
    for (const Eset& e : esetek) {
        EXPECT_EQ(SzamErtelmezes(QString::fromUtf8(e.szoveg), u','), D(e.vesszovel)) << e.szoveg;
        EXPECT_EQ(SzamErtelmezes(QString::fromUtf8(e.szoveg), u'.'), D(e.ponttal)) << e.szoveg;
    }
}

// ---------------------------------------------------------------------------------------------
// Small field routines

TEST(XMLErtekek, SzovegElofordulas)
{
    struct Eset {
        const char* minta;
        const char* szoveg;
        bool kisNagy;
        int vart;
    };
    // In "aabb" the inner "ab" goes first, the remaining "ab" is found next, and the count is 2.
    // Occurrences don't overlap: "aaaa" holds "aa" twice, not three times.
    const Eset esetek[] = {
        {"ab", "abXabYab", true, 3},
        {"AB", "abXaBYab", false, 3},
        {"AB", "abXaBYab", true, 0},
        // Removing the inner "ab" brings the outer letters together: counted too.
        {"ab", "aabb", true, 2},
        {"aa", "aaaa", true, 2},
        {"x", "", true, 0},
        {"", "abc", true, 0},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(SzovegElofordulas(QString::fromLatin1(e.minta), QString::fromLatin1(e.szoveg), e.kisNagy), e.vart)
            << e.minta << " / " << e.szoveg;
}

TEST(XMLErtekek, NedikMezo)
{
    struct Eset {
        const char* szoveg;
        int n;
        const char* vart;
    };
    // An empty field keeps its place, so "c" is the third field of "a;;c". The fourth field of
    // "a;b;c;" exists but is empty and that of "a;b;c" is missing; both give an empty text.
    // Trimming is done before the split, hence "b" from " a;b ".
    const Eset esetek[] = {
        {"a;b;c", 1, "a"}, {"a;b;c", 2, "b"}, {"a;b;c", 3, "c"}, {"a;b;c", 4, ""},  {"a;b;c;", 3, "c"},
        {"a;b;c;", 4, ""}, {"a;b;c", 0, ""},  {"a;b;c", -1, ""}, {" a;b ", 2, "b"}, {"a;;c", 2, ""},
        {"a;;c", 3, "c"},  {"", 1, ""},       {"abc", 1, "abc"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(NedikMezo(QString::fromLatin1(e.szoveg), u';', e.n), QString::fromLatin1(e.vart))
            << e.szoveg << " " << e.n;
}

} // namespace
