/*
 * Checks the progress window and the FolyamatbanMunka operations that drive it. The window, the
 * nesting count and the override cursor are shared by the whole process, so the fixture resets the
 * window and the cursor around the tests. The cases go from the bare window to a single operation,
 * one ended by an exception, and two nested ones.
 */
#include "core/ui/folyamatban.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Closes the window before and after a test, so that each starts with it hidden whatever the
// previous one did.
class FolyamatbanTeszt : public ::testing::Test {
protected:
    void SetUp() override { FolyamatbanForm()->close(); }
    void TearDown() override
    {
        FolyamatbanForm()->close();
        // The cursors are a stack and overrideCursor() is null once it is empty, so this also
        // removes several left behind.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

TEST_F(FolyamatbanTeszt, EgyetlenPeldany)
{
    TFolyamatbanForm* f = FolyamatbanForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FolyamatbanForm(), f);
    // The window exists by now, so the creating call has to return it instead of making a second
    // one.
    EXPECT_EQ(FolyamatbanFormLetrehozasa(nullptr), f);
    EXPECT_EQ(f->size(), QSize(376, 97));
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(f->isModal());
}

TEST_F(FolyamatbanTeszt, MegjelenitesEsBezarasProtokoll)
{
    TFolyamatbanForm* f = FolyamatbanForm();
    // Stands for text left by an earlier user; show() has to replace it with the default.
    f->UzenetLabel->setText(QStringLiteral("előző hívó szövege"));
    f->show();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->UzenetLabel->text(), QStringLiteral("Kis türelmét kérem..."));
    // Needs a loadable Homokora picture, which keptar.cpp takes from the icon themes on the
    // machine running the test.
    EXPECT_FALSE(f->Image1->pixmap().isNull());
    EXPECT_FALSE(f->ProgressBar1->isVisible());

    f->SavBeallitasa(10);
    EXPECT_TRUE(f->ProgressBar1->isVisible());
    EXPECT_EQ(f->ProgressBar1->maximum(), 10);
    EXPECT_EQ(f->ProgressBar1->value(), 0);
    f->UzenetBeallitasa(QStringLiteral("Partnerek törlése folyamatban..."));
    EXPECT_EQ(f->UzenetLabel->text(), QStringLiteral("Partnerek törlése folyamatban..."));
    f->SavPozicio(4);
    EXPECT_EQ(f->ProgressBar1->value(), 4);

    f->close();
    EXPECT_FALSE(f->isVisible());
    // The next user starts without the bar and with the default message.
    f->show();
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_EQ(f->UzenetLabel->text(), QStringLiteral("Kis türelmét kérem..."));
}

TEST_F(FolyamatbanTeszt, MunkaTiltjaEsVisszaadjaAHivot)
{
    QWidget hivo;
    hivo.show();
    {
        // The braces end the operation before the last three checks, which look at what its
        // destructor restored.
        FolyamatbanMunka munka(&hivo, QStringLiteral("Egységárak újraszámítása..."), 3);
        TFolyamatbanForm* f = FolyamatbanForm();
        EXPECT_FALSE(hivo.isEnabled());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->UzenetLabel->text(), QStringLiteral("Egységárak újraszámítása..."));
        EXPECT_TRUE(f->ProgressBar1->isVisible());
        EXPECT_EQ(f->ProgressBar1->maximum(), 3);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        for (int i = 1; i <= 3; ++i)
            munka.Lepes(i);
        // Positions count finished steps, so the last one equals the maximum and fills the bar.
        EXPECT_EQ(f->ProgressBar1->value(), 3);
    }
    EXPECT_TRUE(hivo.isEnabled());
    EXPECT_FALSE(FolyamatbanForm()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FolyamatbanTeszt, HibaUtanIsHelyreall)
{
    QWidget hivo;
    hivo.show();
    try {
        // No step count is given, so the bar stays hidden. The throw unwinds the stack and runs
        // the destructor before the catch block; hivo is declared outside the try and is still
        // there for the checks.
        FolyamatbanMunka munka(&hivo, QStringLiteral("Mentés..."));
        EXPECT_FALSE(FolyamatbanForm()->ProgressBar1->isVisible());
        throw std::runtime_error("hiba");
    } catch (const std::runtime_error&) {}
    EXPECT_TRUE(hivo.isEnabled());
    EXPECT_FALSE(FolyamatbanForm()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The nesting count goes 1, 2, 1, 0. The window must survive the step from 2 to 1 and close at 0.
TEST_F(FolyamatbanTeszt, BeagyazottMunkaAKulsovelZarul)
{
    QWidget hivo;
    hivo.show();
    QWidget tiltott;
    // Disabled before the operation starts, so the inner one must not mark it as its own to enable
    // again.
    tiltott.setEnabled(false);
    tiltott.show();
    {
        FolyamatbanMunka kulso(&hivo, QStringLiteral("Külső"), 5);
        {
            FolyamatbanMunka belso(&tiltott, QStringLiteral("Belső"));
            EXPECT_EQ(FolyamatbanForm()->UzenetLabel->text(), QStringLiteral("Belső"));
            // The outer bar stays.
            EXPECT_TRUE(FolyamatbanForm()->ProgressBar1->isVisible());
        }
        EXPECT_TRUE(FolyamatbanForm()->isVisible());
        EXPECT_FALSE(hivo.isEnabled());
        // A caller that was disabled before stays disabled.
        EXPECT_FALSE(tiltott.isEnabled());
    }
    EXPECT_FALSE(FolyamatbanForm()->isVisible());
    EXPECT_TRUE(hivo.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
