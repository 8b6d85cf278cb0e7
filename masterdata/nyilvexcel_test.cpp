/*
 * Checks the money format and the export folder text, neither of which needs a model or a
 * database.
 */
#include "masterdata/nyilvexcel.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(NyilvExcel, PenzFormatumDevizanevvel)
{
    struct Eset {
        int tizedes;
        const char* nev;
        const char* formatum;
    };
    // Zero decimals must drop the point, and an empty name must leave no trailing space or
    // brackets.
    const Eset esetek[] = {
        {2, "Ft", "#,##0.00 [$Ft]"},
        {0, "Ft", "#,##0 [$Ft]"},
        {3, "EUR", "#,##0.000 [$EUR]"},
        {2, "", "#,##0.00"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(ExcelPenzFormatum(e.tizedes, QString::fromUtf8(e.nev)), QString::fromUtf8(e.formatum)) << e.nev;
}

TEST(NyilvExcel, MappaZaroElvalasztoval)
{
    // Built with the platform's separators, so the comparison also holds on Windows.
    const QString vart = QDir::toNativeSeparators(QStringLiteral("/tmp/export/masik")) + QDir::separator();
    EXPECT_EQ(XlsMappa(QStringLiteral("/tmp/export/masik/Partnerek.xls")), vart);
}

} // namespace
