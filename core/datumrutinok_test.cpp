#include <gtest/gtest.h>

#include "core/datumrutinok.h"

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}
// Texts compared as UTF-8, so a failure prints them readably.
std::string S(const QString& s)
{
    return s.toStdString();
}
// A text that is not a real ISO date gives a null QDate, so a mistyped expected value fails
// against a valid result.
QDate Nap(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

TEST(SQLDatum, WritesAnIsoLiteralWithApostrophes)
{
    EXPECT_EQ(S(SQLDatum(QDate(2024, 3, 5))), "'2024-03-05'");
    EXPECT_EQ(S(SQLDatum(QDate(2025, 1, 9))), "'2025-01-09'");
    EXPECT_EQ(S(SQLDatum(QDate(2024, 12, 31))), "'2024-12-31'");
    // NULL comes without apostrophes, since quoted it would be a text and not an SQL null.
    EXPECT_EQ(S(SQLDatum(QDate())), "NULL");
    EXPECT_EQ(GetEv(QDate(2024, 3, 5)), 2024);
}

// One row: the code, the incoming tol and the expected bounds. tol and ig must be nullptr
// together, because the test looks only at tol before it parses both.
struct IdoszakEset {
    const char* kod;
    const char* referencia;
    const char* tol; // nullptr: unchanged
    const char* ig;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IdoszakEset. Without it a failing row would be shown as raw bytes.
void PrintTo(const IdoszakEset& e, std::ostream* os)
{
    *os << e.kod << " " << e.referencia;
}

class IdoszakDatumokTeszt : public ::testing::TestWithParam<IdoszakEset> {};

TEST_P(IdoszakDatumokTeszt, GivesTheFirstAndLastDayOfThePeriod)
{
    const IdoszakEset& e = GetParam();
    // A value that no row expects as its last day, so an ig left unwritten by a known code is
    // noticed.
    const QDate regiIg(2000, 1, 1);
    QDate tol = Nap(e.referencia);
    QDate ig = regiIg;
    // "today" is a different year, so a wrong reference shows.
    IdoszakDatumok(tol, ig, U(e.kod), QDate(1999, 6, 15));
    if (e.tol) {
        EXPECT_EQ(tol, Nap(e.tol)) << e.kod << " " << e.referencia;
        EXPECT_EQ(ig, Nap(e.ig)) << e.kod << " " << e.referencia;
    } else {
        // For an unknown code tol must still be the reference and not the "today" argument, and ig
        // must keep its old value.
        EXPECT_EQ(tol, Nap(e.referencia)) << e.kod;
        EXPECT_EQ(ig, regiIg) << e.kod;
    }
}

// The reference is mid-month and mid-week, so both ends have to move for nearly every code. HO5
// and HO13 fall back to May, the month of the reference, while "ev" shows that codes are
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(Kodok, IdoszakDatumokTeszt,
                         ::testing::Values(
                             // 15 May 2024 is a Wednesday.
                             IdoszakEset{"EV", "2024-05-15", "2024-01-01", "2024-12-31"},
                             IdoszakEset{"F1", "2024-05-15", "2024-01-01", "2024-06-30"},
                             IdoszakEset{"F2", "2024-05-15", "2024-07-01", "2024-12-31"},
                             IdoszakEset{"N1", "2024-05-15", "2024-01-01", "2024-03-31"},
                             IdoszakEset{"N2", "2024-05-15", "2024-04-01", "2024-06-30"},
                             IdoszakEset{"N3", "2024-05-15", "2024-07-01", "2024-09-30"},
                             IdoszakEset{"N4", "2024-05-15", "2024-10-01", "2024-12-31"},
                             IdoszakEset{"HO01", "2024-05-15", "2024-01-01", "2024-01-31"},
                             IdoszakEset{"HO04", "2024-05-15", "2024-04-01", "2024-04-30"},
                             IdoszakEset{"HO11", "2024-05-15", "2024-11-01", "2024-11-30"},
                             IdoszakEset{"HO12", "2024-05-15", "2024-12-01", "2024-12-31"},
                             IdoszakEset{"HO", "2024-05-15", "2024-05-01", "2024-05-31"},
                             IdoszakEset{"HONAP", "2024-09-10", "2024-09-01", "2024-09-30"},
                             IdoszakEset{"HO5", "2024-05-15", "2024-05-01", "2024-05-31"},
                             IdoszakEset{"HO13", "2024-05-15", "2024-05-01", "2024-05-31"},
                             IdoszakEset{"HET", "2024-05-15", "2024-05-13", "2024-05-19"},
                             IdoszakEset{"NAP", "2024-05-15", "2024-05-15", "2024-05-15"},
                             // Anything before the first "_" is ignored.
                             IdoszakEset{"SZURO_EV", "2023-02-10", "2023-01-01", "2023-12-31"},
                             IdoszakEset{"X_HO03", "2023-08-10", "2023-03-01", "2023-03-31"},
                             IdoszakEset{"A_B_EV", "2024-05-15", nullptr, nullptr},
                             IdoszakEset{"XYZ", "2024-05-15", nullptr, nullptr},
                             IdoszakEset{"", "2024-05-15", nullptr, nullptr},
                             IdoszakEset{"ev", "2024-05-15", nullptr, nullptr}));

// Month lengths and week borders. February has 29 days in 2024 and 2000 but 28 in 2023 and 1900,
// as a century year is a leap year only when divisible by 400. The last row crosses a year: 1
// January 2025 is a Wednesday (3), so 1 - 3 goes back two days to 30 December, and six days on is
// 5 January.
INSTANTIATE_TEST_SUITE_P(Szelek, IdoszakDatumokTeszt,
                         ::testing::Values(IdoszakEset{"HO02", "2024-07-01", "2024-02-01", "2024-02-29"},
                                           IdoszakEset{"HO02", "2023-07-01", "2023-02-01", "2023-02-28"},
                                           IdoszakEset{"HO02", "2000-07-01", "2000-02-01", "2000-02-29"},
                                           IdoszakEset{"HO02", "1900-07-01", "1900-02-01", "1900-02-28"},
                                           IdoszakEset{"HO", "2024-02-10", "2024-02-01", "2024-02-29"},
                                           // A Sunday belongs to the week that began the Monday before.
                                           IdoszakEset{"HET", "2024-05-19", "2024-05-13", "2024-05-19"},
                                           IdoszakEset{"HET", "2024-05-13", "2024-05-13", "2024-05-19"},
                                           IdoszakEset{"HET", "2024-05-18", "2024-05-13", "2024-05-19"},
                                           IdoszakEset{"HET", "2025-01-01", "2024-12-30", "2025-01-05"}));

TEST(IdoszakDatumok, ANullReferenceMeansToday)
{
    struct Eset {
        const char* kod;
        const char* tol;
        const char* ig;
    };
    // All rows count from 4 July 2023, a Tuesday (2), so HET goes back 1 - 2 = -1 day to 3 July.
    const Eset esetek[] = {
        {"EV", "2023-01-01", "2023-12-31"},
        {"NAP", "2023-07-04", "2023-07-04"},
        {"HO", "2023-07-01", "2023-07-31"},
        {"HET", "2023-07-03", "2023-07-09"},
    };
    for (const auto& e : esetek) {
        // Declared inside the loop so that each code starts with a null tol. A tol kept from the
        // row before would be valid and would become the reference instead of ma.
        QDate tol;
        QDate ig;
        IdoszakDatumok(tol, ig, U(e.kod), QDate(2023, 7, 4));
        EXPECT_EQ(tol, Nap(e.tol)) << e.kod;
        EXPECT_EQ(ig, Nap(e.ig)) << e.kod;
    }

    // An unknown code must not put the fallback day into tol: it stays null even though a
    // reference was worked out from ma.
    QDate tol;
    QDate ig(2000, 1, 1);
    IdoszakDatumok(tol, ig, U("XYZ"), QDate(2023, 7, 4));
    EXPECT_FALSE(tol.isValid());
    EXPECT_EQ(ig, QDate(2000, 1, 1));

    const int ev = QDate::currentDate().year();
    // tol is still null from the call above, which is what makes this overload count from the
    // current date.
    IdoszakDatumok(tol, ig, U("EV"));
    EXPECT_EQ(tol, QDate(ev, 1, 1));
    EXPECT_EQ(ig, QDate(ev, 12, 31));
}

// The least that IdoszakBeallitas asks of a picker, date() and setDate(), with the date held in a
// plain field that the test can read back.
struct ProbaValaszto {
    QDate d;
    int irasok = 0;
    QDate date() const { return d; }
    void setDate(const QDate& uj)
    {
        d = uj;
        ++irasok;
    }
};

TEST(IdoszakDatumok, IdoszakBeallitasUsesTheFromPickerAsReference)
{
    ProbaValaszto tol{QDate(2024, 8, 20)};
    ProbaValaszto ig{QDate(2024, 1, 1)};
    // N3 takes only the year from the reference, so 20 August 2024 gives July to September 2024
    // and the old date in ig is replaced.
    IdoszakBeallitas(tol, ig, U("N3"));
    EXPECT_EQ(tol.d, QDate(2024, 7, 1));
    EXPECT_EQ(ig.d, QDate(2024, 9, 30));

    // Starts from the bounds set by the first call. The template still calls setDate on both
    // pickers for an unknown code, but with the dates it read from them.
    IdoszakBeallitas(tol, ig, U("NINCS"));
    EXPECT_EQ(tol.d, QDate(2024, 7, 1));
    EXPECT_EQ(ig.d, QDate(2024, 9, 30));
}

TEST(HonapNev, GivesFullAndAbbreviatedNames)
{
    const char* teljes[] = {"január", "február",   "március",    "április", "május",    "június",
                            "július", "augusztus", "szeptember", "október", "november", "december"};
    // The lengths differ: three letters as a rule, four for February and March, five for
    // September, each with a full stop.
    const char* rovid[] = {"jan.", "febr.", "márc.",  "ápr.", "máj.", "jún.",
                           "júl.", "aug.",  "szept.", "okt.", "nov.", "dec."};
    for (int h = 1; h <= 12; ++h) {
        EXPECT_EQ(S(HonapNev(h, false)), teljes[h - 1]) << h;
        EXPECT_EQ(S(HonapNev(h, true)), rovid[h - 1]) << h;
    }
    // Zero and 13 are the nearest values outside the range on either side, and both name forms
    // have to reject them.
    for (int h : {0, 13, -1}) {
        EXPECT_TRUE(HonapNev(h, false).isEmpty()) << h;
        EXPECT_TRUE(HonapNev(h, true).isEmpty()) << h;
    }
}

TEST(NapNev, CountsFromSunday)
{
    // Entry n - 1 belongs to day n, so "vasárnap" is expected for both 1 and 8.
    const char* nevek[] = {"vasárnap", "hétfő", "kedd", "szerda", "csütörtök", "péntek", "szombat", "vasárnap"};
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(S(NapNev(n)), nevek[n - 1]) << n;
    EXPECT_TRUE(NapNev(0).isEmpty());
    EXPECT_TRUE(NapNev(9).isEmpty());
}

TEST(DatumStamp, GivesYearMonthDayDigits)
{
    // Month and day are padded to two digits, which keeps the stamp at eight characters for
    // four-digit years and makes text order equal date order.
    EXPECT_EQ(S(DatumStamp(QDate(2024, 3, 5))), "20240305");
    EXPECT_EQ(S(DatumStamp(QDate(2025, 12, 31))), "20251231");
    EXPECT_TRUE(DatumStamp(QDate()).isEmpty());
}

} // namespace
