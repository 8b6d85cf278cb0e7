/*
 * Prints a report to a printer that does not exist and expects a prompt refusal with exactly one
 * error message, leaving the report's settings as they were.
 */
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "core/report/riportteszt.h"
#include "core/report/ui/nyomtatocel.h"
#include "tests/common/uzenetfigyelo.h"

using namespace riportteszt;

TEST(NyomtatoCel, PrintingWithoutThePrinterFailsWithAMessage)
{
    teszt::UzenetFigyelo figyelo;
    Riport r = BizonylatRiport();
    r.Nyomtato.NyomtatoNev = U("Nincs ilyen nyomtató 4711");
    r.Nyomtato.Peldanyszam = 2;
    QElapsedTimer ido;
    ido.start();
    EXPECT_FALSE(ReportPeldanyszam(r));
    // In milliseconds: looking up an unknown printer must not hang.
    EXPECT_LT(ido.elapsed(), 20000);
    // The failed print must not alter the copy count or leave the report switched to the printer.
    EXPECT_EQ(r.Nyomtato.Peldanyszam, 2);
    EXPECT_EQ(r.EszkozTipus, QStringLiteral("Screen"));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Hiba);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              U("A nyomtatás nem sikerült: a(z) \"Nincs ilyen nyomtató 4711\" nyomtató nem érhető el!"));
}
