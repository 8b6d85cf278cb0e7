/*
 * Checks the pickers' range and display, the empty state of the emptiable ones, the period codes
 * on a pair of pickers and the period menu. Pickers are built on a local parent widget, which also
 * deletes them, and are never shown.
 */
#include "core/ui/datummezo.h"

#include <QAction>
#include <QDateEdit>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(DatumMezo, ShowsTheDottedDateWithinItsRange)
{
    QWidget szulo;
    QDateEdit* d = DatumMezo(&szulo, u"DBKelt"_s);
    EXPECT_EQ(d->objectName(), u"DBKelt"_s);
    EXPECT_EQ(d->parent(), &szulo);
    EXPECT_TRUE(d->calendarPopup());
    EXPECT_EQ(d->minimumDate(), QDate(1980, 1, 1));
    EXPECT_EQ(d->maximumDate(), QDate(2099, 12, 31));
    d->setDate(QDate(2024, 3, 5));
    EXPECT_EQ(d->text(), u"2024.03.05."_s);
    // One day below the minimum: Qt moves the date up to the bound instead of refusing it.
    d->setDate(QDate(1979, 12, 31));
    EXPECT_EQ(d->date(), QDate(1980, 1, 1)) << "no date before the first";
}

// The empty day is the one before the earliest, whatever that is.
class UresithetoDatum : public ::testing::TestWithParam<QDate> {};

// Goes from empty to the earliest date, to the last one and back to empty. The earliest date
// matters most, being only one day away from the value that means empty.
TEST_P(UresithetoDatum, StartsEmptyAndEmptiesWithANullDate)
{
    const QDate elso = GetParam();
    QWidget szulo;
    QDateEdit* d = UresithetoDatumMezo(&szulo, u"kelttol"_s, elso);
    EXPECT_FALSE(DatumMezoErtek(d).isValid());
    EXPECT_EQ(d->text(), u" "_s) << "an empty picker shows blank";

    SetDatumMezoErtek(d, elso);
    EXPECT_EQ(DatumMezoErtek(d), elso) << "the earliest date is a date, not empty";
    EXPECT_EQ(d->text(), elso.toString(u"yyyy.MM.dd."_s));
    SetDatumMezoErtek(d, QDate(2099, 12, 31));
    EXPECT_EQ(DatumMezoErtek(d), QDate(2099, 12, 31));
    SetDatumMezoErtek(d, QDate());
    EXPECT_FALSE(DatumMezoErtek(d).isValid());
    EXPECT_EQ(d->text(), u" "_s);
}

// Two different starts show that the empty day follows the argument: 1979.12.31 for the first,
// 1899.12.31 for the second.
INSTANTIATE_TEST_SUITE_P(Legkorabbi, UresithetoDatum, ::testing::Values(QDate(1980, 1, 1), QDate(1900, 1, 1)));

TEST(DatumMezoIdoszak, TheFromDateNamesTheYearAndAnEmptyOneToday)
{
    QWidget szulo;
    QDateEdit* tol = UresithetoDatumMezo(&szulo, u"tol"_s, QDate(1980, 1, 1));
    QDateEdit* ig = UresithetoDatumMezo(&szulo, u"ig"_s, QDate(1980, 1, 1));
    // The N1 case starts with an empty from date, so its expected year has to be taken from today.
    const int ev = QDate::currentDate().year();
    // elotte is the from date before the call, tol and ig the pair expected after it. Only its
    // year counts in these cases: 2024.11.05 with HO02 gives 2024.02.01 to 2024.02.29, a leap
    // year's end. That case also shows that a menu item's full object name is accepted as a code.
    struct Eset {
        const char* kod;
        QDate elotte;
        QDate tol, ig;
    } esetek[] = {
        {"N1", QDate(), QDate(ev, 1, 1), QDate(ev, 3, 31)},
        {"DatumPopup_HO02", QDate(2024, 11, 5), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"F2", QDate(2023, 1, 1), QDate(2023, 7, 1), QDate(2023, 12, 31)},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.kod);
        SetDatumMezoErtek(tol, e.elotte);
        // Emptied in each round, so that an end date left from the previous case cannot pass for a
        // result.
        SetDatumMezoErtek(ig, QDate());
        DatumMezoIdoszak(tol, ig, QString::fromLatin1(e.kod));
        EXPECT_EQ(DatumMezoErtek(tol), e.tol);
        EXPECT_EQ(DatumMezoErtek(ig), e.ig);
    }
    // An unknown code leaves both as they were, the empty one empty.
    SetDatumMezoErtek(tol, QDate(2024, 5, 6));
    SetDatumMezoErtek(ig, QDate());
    DatumMezoIdoszak(tol, ig, u"NINCS"_s);
    EXPECT_EQ(DatumMezoErtek(tol), QDate(2024, 5, 6));
    EXPECT_FALSE(DatumMezoErtek(ig).isValid());
}

TEST(IdoszakMenuFeltoltes, ItemsInOrderGroupedOnlyWhenAsked)
{
    // Month names are expected with a capital first letter, which the menu sets itself.
    const QStringList feliratok{u"Január"_s,      u"Február"_s,  u"Március"_s,     u"Április"_s,     u"Május"_s,
                                u"Június"_s,      u"Július"_s,   u"Augusztus"_s,   u"Szeptember"_s,  u"Október"_s,
                                u"November"_s,    u"December"_s, u"1. negyedév"_s, u"2. negyedév"_s, u"3. negyedév"_s,
                                u"4. negyedév"_s, u"1. félév"_s, u"2. félév"_s,    u"Teljes év"_s};
    for (const bool tagolt : {false, true}) {
        SCOPED_TRACE(tagolt);
        QMenu menu;
        QStringList valasztott;
        IdoszakMenuFeltoltes(&menu, tagolt, [&](const QString& kod) { valasztott << kod; });
        QStringList szovegek;
        int elvalasztok = 0;
        for (QAction* a : menu.actions()) {
            if (a->isSeparator())
                ++elvalasztok;
            else
                szovegek << a->text();
        }
        EXPECT_EQ(szovegek, feliratok);
        // Four kinds of period have three gaps between them.
        EXPECT_EQ(elvalasztok, tagolt ? 3 : 0);
        for (const char* kod : {"HO01", "HO12", "N4", "F1", "EV"})
            menu.findChild<QAction*>(u"DatumPopup_"_s + QString::fromLatin1(kod))->trigger();
        // The items were found by object name, so this also proves that name and code belong
        // together, without the prefix in the code handed over.
        EXPECT_EQ(valasztott, (QStringList{u"HO01"_s, u"HO12"_s, u"N4"_s, u"F1"_s, u"EV"_s}));
    }
}

} // namespace
