/*
 * Checks what the user sees during and after a price recalculation. The call blocks, so the
 * fixture installs a message handler that takes a snapshot of the screen at the moment the failure
 * is reported. A successful run leaves no snapshot and is judged by its effect in the database;
 * both tests end with Vege().
 */
#include <QApplication>
#include <QLabel>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/ui/arujraszamolasfolyamat.h"
#include "core/ui/folyamatban.h"
#include "core/uzenet.h"
#include "tests/common/testdb.h"

namespace {

// What the screen showed when the logic spoke (its failure message comes while it runs).
struct Pillanat {
    // The defaults are the opposite of what the test expects, so a value that was not recorded
    // makes it fail.
    bool ablakLathato = false;
    QString ablakSzoveg;
    bool hivoEngedelyezett = true;
    bool homokora = false;
    QString uzenet;
};

class ArUjraszamolasFolyamatTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        FolyamatbanForm()->close();
        hivo.show();
        // The handler captures this, so TearDown has to restore the former one before the fixture
        // is destroyed.
        m_regi = SetUzenetMegjelenito([this](UzenetTipus, const QString&, const QString& szoveg, AlapValasz) {
            Pillanat p;
            p.ablakLathato = FolyamatbanForm()->isVisible();
            p.ablakSzoveg = FolyamatbanForm()->UzenetLabel->text();
            p.hivoEngedelyezett = hivo.isEnabled();
            // overrideCursor() is null when no override is set, hence the test before shape().
            p.homokora = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            p.uzenet = szoveg;
            pillanatok.push_back(p);
            return true;
        });
    }
    void TearDown() override
    {
        SetUzenetMegjelenito(m_regi);
        FolyamatbanForm()->close();
        // Override cursors form a stack, so one restore may not be enough.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    void Vege()
    {
        EXPECT_FALSE(FolyamatbanForm()->isVisible());
        EXPECT_TRUE(hivo.isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    QWidget hivo;
    std::vector<Pillanat> pillanatok;

private:
    UzenetMegjelenito m_regi;
};

TEST_F(ArUjraszamolasFolyamatTeszt, AProgressWindowStandsAroundTheRecalculation)
{
    // A database without products' tables: the recalculation fails and says so while it runs.
    teszt::TesztAdatbazis adatbazis;
    EXPECT_FALSE(TermekArakUjraszamitasaFolyamatban(&hivo, adatbazis.kapcsolat(), false, 2, false));
    ASSERT_EQ(pillanatok.size(), 1u);
    EXPECT_EQ(pillanatok[0].uzenet, QStringLiteral("Az egységárak újraszámítása nem sikerült!"));
    EXPECT_TRUE(pillanatok[0].ablakLathato);
    EXPECT_EQ(pillanatok[0].ablakSzoveg, QStringLiteral("Egységárak újraszámítása..."));
    EXPECT_FALSE(pillanatok[0].hivoEngedelyezett);
    EXPECT_TRUE(pillanatok[0].homokora);
    Vege();
}

TEST_F(ArUjraszamolasFolyamatTeszt, SuccessClosesTheWindowToo)
{
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    ASSERT_TRUE(CegesTablakLetrehozasa(db));
    QSqlQuery q(db);
    // Starts at 4 decimals; the call passes 2 with saving switched on, so the row must hold 2
    // afterwards.
    ASSERT_TRUE(q.exec(QStringLiteral("insert into devizanem (id, megnevezes, tizedesear) values (1, 'Ft', 4)")));
    EXPECT_TRUE(TermekArakUjraszamitasaFolyamatban(&hivo, db, false, 2, true));
    EXPECT_TRUE(pillanatok.empty());
    ASSERT_TRUE(q.exec(QStringLiteral("select tizedesear from devizanem where id=1")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    Vege();
}

} // namespace
