/*
 * Opens the closing dialog as different document windows would and checks its texts, which boxes
 * it offers and which choices it stores. Each case builds a Panel, calls show() and then clicks
 * the real boxes and buttons. The remembered choices live in a settings file that outlasts a
 * dialog, so a later Panel sees what an earlier one stored, and the tests that check them clear
 * their keys before and after.
 */
#include "core/ui/simplepanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QSettings>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "tests/common/tesztfajl.h"

namespace {

const QString Szakasz = QStringLiteral("Beállítások");

// The "-" default tells a missing key from a stored "0" or "1", so a comparison with "-" shows
// that nothing was written.
QString Ertek(const QString& nev)
{
    return GetRegFuggo(true, Szakasz, nev, QStringLiteral("-"));
}

void Torles(const QStringList& nevek)
{
    QSettings s(RegFajlNev(true), QSettings::IniFormat);
    s.beginGroup(Szakasz);
    for (const QString& n : nevek)
        s.remove(n);
    // Writes the removals to the file at once, so that whoever reads it next starts without the
    // keys.
    s.sync();
}

class Panel : public TSimplePanelForm {
public:
    // The inputs have to be in place before show(). The right check gives the same answer
    // whichever right is asked for, and Beallitas returns the default it is handed, as if the
    // company had stored no setting of its own.
    Panel(const char* hivo, const char* parameterek, bool jog = true)
    {
        PanelTipus = QStringLiteral("BizonylatZarPanel");
        HivoForm = QString::fromLatin1(hivo);
        Parameterek = QString::fromLatin1(parameterek);
        Jog = [jog](const QString&) { return jog; };
        Beallitas = [](const QString&, const QString& alap) { return alap; };
    }
};

TEST(SimplePanel, ElectronicInvoiceHasNoPrintBoxAndRemembersItsOwnEmailChoice)
{
    const QStringList nevek{QStringLiteral("SimplePanelForm CBEmailKell EZODODO"),
                            QStringLiteral("SimplePanelForm CBNyomtatasKell EZODODO"),
                            QStringLiteral("SimplePanelForm CBEmailKell"),
                            QStringLiteral("SimplePanelForm CBNyomtatasKell")};
    Torles(nevek);
    {
        Panel p("ZododoKiallitForm", "|EZODODO|");
        p.show();
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Számla véglegesítése"));
        EXPECT_FALSE(p.CBNyomtatasKell->isVisible());
        // The hidden box has to be unticked too, or code reading only isChecked() would take it as
        // a request to print.
        EXPECT_FALSE(p.CBNyomtatasKell->isChecked());
        EXPECT_EQ(p.CBEmailKell->text(), QStringLiteral("Elektronikus számla azonnali küldése e-mailben"));
        EXPECT_TRUE(p.CBEmailKell->isChecked());
        EXPECT_FALSE(p.CBKieg1->isVisible());
        EXPECT_FALSE(p.SugoGomb->isVisible());
        EXPECT_EQ(p.focusWidget(), p.RendbenGomb());
        // The box starts ticked, so this click unticks it and OK has "0" to store.
        p.CBEmailKell->click();
        p.RendbenGomb()->click();
        EXPECT_EQ(p.result(), int(QDialog::Accepted));
    }
    // The electronic invoice stores its e-mail choice under a key ending in EZODODO. The plain key
    // of the paper invoice stays missing, and so does the key of the print box that was not
    // offered.
    EXPECT_EQ(Ertek(QStringLiteral("SimplePanelForm CBEmailKell EZODODO")), QStringLiteral("0"));
    EXPECT_EQ(Ertek(QStringLiteral("SimplePanelForm CBNyomtatasKell EZODODO")), QStringLiteral("-"));
    EXPECT_EQ(Ertek(QStringLiteral("SimplePanelForm CBEmailKell")), QStringLiteral("-"));
    {
        // A paper invoice: print ticked, e-mail not, by default.
        Panel p("ZododoKiallitForm", "");
        p.show();
        EXPECT_TRUE(p.CBNyomtatasKell->isVisible());
        EXPECT_TRUE(p.CBNyomtatasKell->isChecked());
        EXPECT_FALSE(p.CBEmailKell->isChecked());
        EXPECT_EQ(p.Label1->text(), QStringLiteral("Véglegesíthető a számla kiállítása?"));
        // Both boxes are turned away from their defaults, print from ticked to "0" and e-mail from
        // unticked to "1", so the stored values cannot be mistaken for defaults.
        p.CBNyomtatasKell->click();
        p.CBEmailKell->click();
        p.RendbenGomb()->click();
    }
    EXPECT_EQ(Ertek(QStringLiteral("SimplePanelForm CBNyomtatasKell")), QStringLiteral("0"));
    EXPECT_EQ(Ertek(QStringLiteral("SimplePanelForm CBEmailKell")), QStringLiteral("1"));
    {
        // The paper invoice has just stored "1" for e-mail, yet this box opens unticked because it
        // reads the "0" saved under the EZODODO key in the first block.
        Panel p("ZododoKiallitForm", "|EZODODO|");
        p.show();
        EXPECT_FALSE(p.CBEmailKell->isChecked()); // its own remembered choice
    }
    Torles(nevek);
}

TEST(SimplePanel, QuoteHideOptionNeedsTheRightAndModificationRemembersNothing)
{
    // For a quote the keys carry the opener's name in upper case before the name of the box.
    const QStringList nevek{QStringLiteral("SimplePanelForm AJANLATKIALLITFORM CBNyomtatasKell"),
                            QStringLiteral("SimplePanelForm AJANLATKIALLITFORM CBEmailKell")};
    Torles(nevek);
    {
        // With the right refused, Kieg1Ertek() is empty and not "0", which keeps "not offered"
        // apart from "offered but left unticked".
        Panel p("AjanlatKiallitForm", "", false);
        p.show();
        EXPECT_FALSE(p.CBKieg1->isVisible());
        EXPECT_EQ(p.Kieg1Ertek(), QString());
    }
    {
        Panel p("AjanlatKiallitForm", "|MODOSITASMODE|");
        p.show();
        EXPECT_TRUE(p.CBKieg1->isVisible());
        EXPECT_EQ(p.CBKieg1->text(), QStringLiteral("Árajánlat végösszesen értékének elrejtése"));
        EXPECT_TRUE(p.CBKieg1->toolTip().startsWith(QStringLiteral("Akkor használja ezt az opciót")));
        // All three boxes are clicked before OK, yet both keys must still be missing afterwards,
        // because a modification stores no choices. The hide option can still be read once the
        // dialog is closed.
        p.CBKieg1->click();
        p.CBNyomtatasKell->click();
        p.CBEmailKell->click();
        p.RendbenGomb()->click();
        EXPECT_EQ(p.result(), int(QDialog::Accepted));
        EXPECT_EQ(p.Kieg1Ertek(), QStringLiteral("1"));
    }
    EXPECT_EQ(Ertek(nevek.at(0)), QStringLiteral("-"));
    EXPECT_EQ(Ertek(nevek.at(1)), QStringLiteral("-"));
    {
        // Not a modification this time: the keys must stay missing because the dialog is
        // cancelled.
        Panel p("AjanlatKiallitForm", "");
        p.show();
        p.MegseGomb()->click();
        EXPECT_EQ(p.result(), int(QDialog::Rejected));
    }
    EXPECT_EQ(Ertek(nevek.at(0)), QStringLiteral("-"));
    Torles(nevek);
}

TEST(SimplePanel, DeliveryNoteWithoutPrintOrEmailHidesThePriceOption)
{
    Panel p("SzallitolevelKiallitForm", "|MODOSITASMODE|");
    p.show();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Szállítólevél véglegesítése"));
    EXPECT_EQ(p.CBKieg1->text(), QStringLiteral("Árak elrejtése a bizonylaton"));
    // The starting state of the boxes is not assumed. These conditional clicks bring print to
    // ticked and e-mail to unticked, from where the price option can be followed.
    if (!p.CBNyomtatasKell->isChecked())
        p.CBNyomtatasKell->click();
    EXPECT_TRUE(p.CBKieg1->isVisible());
    if (p.CBEmailKell->isChecked())
        p.CBEmailKell->click();
    // Unticking print leaves both boxes off, so the price option disappears and its value is
    // empty. Ticking e-mail alone brings it back with "0": either box is enough to offer it.
    p.CBNyomtatasKell->click();
    EXPECT_FALSE(p.CBKieg1->isVisible());
    EXPECT_EQ(p.Kieg1Ertek(), QString());
    p.CBEmailKell->click();
    EXPECT_TRUE(p.CBKieg1->isVisible());
    EXPECT_EQ(p.Kieg1Ertek(), QStringLiteral("0"));
    p.grab().save(teszt::KimenetFajl(QStringLiteral("simplepanel.png")));
}

TEST(SimplePanel, CertificateAsksToFinishRecording)
{
    Panel p("TigkiallitForm", "|MODOSITASMODE|");
    p.show();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Teljesítési igazolás rögzítése"));
    EXPECT_EQ(p.Label1->text(), QStringLiteral("Befejezi a teljesítési igazolás rögzítését?"));
    // The comparison is exact, down to the space at the end of the text.
    EXPECT_EQ(p.Label2->text(), QStringLiteral("( Alább kiválaszthatja, hogy mi történjen a rögzítést követően! ) "));
    EXPECT_EQ(p.CBNyomtatasKell->text(), QStringLiteral("Teljesítési igazolás azonnali nyomtatása"));
    EXPECT_FALSE(p.CBKieg1->isVisible());
}

} // namespace
