/*
 * Works the change window as a cashier would: opens it for a payable, enters the amount received
 * and checks the texts and how the window closes. It is opened with show() instead of exec(), so
 * the test keeps control while it is on the screen. The fixture sets global settings for this and
 * restores the whole global state at the end.
 */
#include "invoice/ui/visszajaro.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

class VisszajaroAblak : public ::testing::Test {
protected:
    // Saves the shared state before changing it. The window member already exists when this body
    // runs, which does no harm to ForintTizedes: it is read in showEvent, when the calculation is
    // built.
    VisszajaroAblak() : m_mentett(Main())
    {
        Main().EnterNavigacio = false;
        Main().ForintTizedes = 0;
    }
    ~VisszajaroAblak() override { Main() = m_mentett; }

    // Fills the fields before show(), since showEvent takes them over. The payable is written with
    // a decimal point, unlike the comma shown in the window.
    void Nyitas(const char* deviza, int tizedes, const char* fizetendo)
    {
        f.Devizanem = QString::fromLatin1(deviza);
        f.TizedesVeg = tizedes;
        f.FizetendoOsszeg = Decimal::FromString(QString::fromLatin1(fizetendo));
        f.show();
    }

    MainAllapot m_mentett;
    TVisszajaroForm f;
};

TEST_F(VisszajaroAblak, ShowsThePayableAndTheChangeWhileTyping)
{
    Nyitas("Ft", 0, "1000");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Visszajáró számítása"));
    EXPECT_EQ(f.FizetendoFelirat->text(), QStringLiteral("Fizetendő végösszeg:"));
    EXPECT_EQ(f.AtvettFelirat->text(), QStringLiteral("Átvett összeg:"));
    EXPECT_EQ(f.VisszajaroFelirat->text(), QStringLiteral("Visszajáró:"));
    EXPECT_EQ(f.MegseGomb()->text(), QStringLiteral("Bezárás"));
    EXPECT_EQ(f.Fizetendo->text(), QStringLiteral("1 000 Ft"));
    EXPECT_TRUE(f.Fizetendo->isReadOnly());
    EXPECT_EQ(f.Fizetendo->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(f.Visszajaro->isReadOnly());
    EXPECT_EQ(f.Visszajaro->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f.Atvett->maxLength(), 14);
    EXPECT_TRUE(f.RendbenGomb()->isDefault());

    EXPECT_EQ(f.Atvett->text(), QStringLiteral("0"));
    // Nothing received yet counts as 0, so the change starts at 0 - 1000.
    EXPECT_EQ(f.Visszajaro->text(), QStringLiteral("-1 000 Ft"));
    EXPECT_EQ(f.Atvett->selectedText(), QStringLiteral("0"));
    f.Atvett->insert(QStringLiteral("5000")); // replaces the selected 0
    EXPECT_EQ(f.Atvett->text(), QStringLiteral("5000"));
    EXPECT_EQ(f.Visszajaro->text(), QStringLiteral("4 000 Ft"));
    ASSERT_TRUE(f.grab().save(teszt::KimenetFajl(QStringLiteral("visszajaro.png"))));
    f.Atvett->clear();
    // insert() is checked by the validator as typing is, while setText() would bypass it.
    f.Atvett->insert(QStringLiteral("-900"));
    EXPECT_FALSE(f.Atvett->text().contains(u'-')); // no sign gets in
}

TEST_F(VisszajaroAblak, OkRefusesTooLittleAndClosesOtherwise)
{
    Nyitas("Ft", 0, "1000");
    f.Atvett->setText(QStringLiteral("900"));
    EXPECT_EQ(f.Visszajaro->text(), QStringLiteral("-100 Ft"));
    {
        // Lives only in this block, around the one click that has to warn.
        teszt::UzenetFigyelo u;
        f.RendbenGomb()->click();
        EXPECT_EQ(u.Szovegek(),
                  QStringList{QStringLiteral("Figyelem! Az átvett pénz összege kisebb, mint a fizetendő végösszeg!")});
    }
    EXPECT_TRUE(f.isVisible());
    // The exact payable is enough: a change of zero lets OK close the window.
    f.Atvett->setText(QStringLiteral("1000"));
    EXPECT_EQ(f.Visszajaro->text(), QStringLiteral("0 Ft"));
    f.RendbenGomb()->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

TEST_F(VisszajaroAblak, AEuroInvoiceShowsTwoDecimals)
{
    Nyitas("EUR", 2, "100.57");
    EXPECT_EQ(f.Fizetendo->text(), QStringLiteral("100,57 EUR"));
    f.Atvett->setText(QStringLiteral("150"));
    // 150 - 100,57 = 49,43, in the invoice's two decimals although the forint setting is 0.
    EXPECT_EQ(f.Visszajaro->text(), QStringLiteral("49,43 EUR"));
    f.MegseGomb()->click();
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
}

} // namespace
