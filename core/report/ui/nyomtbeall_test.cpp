/*
 * Drives the printer settings dialog through its public fields, with invented printers and trays
 * in place of the installed ones. The fixture swaps the two global list functions before each test
 * and puts them back afterwards; a test fills the lists first, because the dialog reads them
 * through those functions. Mezok() makes the starting fields from a sample report, and each test
 * then sets values, clicks or sends keys and reads the widgets back. Tests about focus, keys or
 * closing show the window first. UzenetFigyelo collects the messages, so no test waits for a user.
 */
#include "core/report/ui/nyomtbeall.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/report/riportteszt.h"
#include "tests/common/billentyu.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

using namespace riportteszt;

namespace {

// The entries are returned in list order, so one comparison covers the texts, their count and
// their order.
QStringList Elemek(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

class NyomtBeallTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_nyomtatok = TelepitettNyomtatok;
        m_talcak = NyomtatoTalcai;
        // The lambda reads the member at call time, so a test may fill the list after SetUp, as
        // long as it does so before building its dialog.
        TelepitettNyomtatok = [this] { return nyomtatok; };
        NyomtatoTalcai = [this](const QString& nyomtato) {
            // A printer without an entry in the map still has one tray, "Default", which the
            // dialog shows as "Alapértelmezett".
            return talcak.value(nyomtato, {QStringLiteral("Default")});
        };
    }
    void TearDown() override
    {
        TelepitettNyomtatok = m_nyomtatok;
        NyomtatoTalcai = m_talcak;
    }

    // Both margins start at 8, inside the 1 to 50 range of the buttons, so a dialog opened with
    // them raises no margin question by itself. The argument is the page selection as text, such
    // as "2-5"; leaving it out selects all pages.
    static NyomtBeallMezok Mezok(const QString& oldalak = {})
    {
        Riport r = BizonylatRiport();
        r.Oldal.Margo.Felso = 8;
        r.Oldal.Margo.Also = 8;
        return NyomtBeallMezokRiportbol(r, oldalak);
    }

    // The field loses the focus to the copies field (or, leaving that, to the printer list).
    static void Elhagyas(TNyomtBeallForm& d, QWidget* mezo)
    {
        // Only the active window can hold the keyboard focus, so the dialog must be shown and
        // activated before the field can gain the focus and lose it again.
        d.activateWindow();
        mezo->setFocus();
        QApplication::processEvents();
        // Proves that the field really had the focus, since without that there is no leaving to
        // test. A failed ASSERT ends only this helper; the calling test goes on to its own check.
        ASSERT_EQ(QApplication::focusWidget(), mezo->focusProxy() ? mezo->focusProxy() : mezo);
        (mezo == d.EditPeldanyszam ? static_cast<QWidget*>(d.NyomtatoCombo) : d.EditPeldanyszam)->setFocus();
        QApplication::processEvents();
    }

    QStringList nyomtatok;
    QMap<QString, QStringList> talcak;

private:
    std::function<QStringList()> m_nyomtatok;
    std::function<QStringList(const QString&)> m_talcak;
};

} // namespace

TEST_F(NyomtBeallTeszt, CaptionsAndLimits)
{
    TNyomtBeallForm d(Mezok());
    EXPECT_EQ(d.windowTitle(), U("Nyomtató beállítások"));
    QStringList feliratok;
    for (const QLabel* l : d.findChildren<QLabel*>())
        feliratok << l->text();
    for (const char* f : {"Nyomtató:", "Tálca:", "Duplex (kétoldalas) nyomtatás:", "Példányszám:", "Felső margó:",
                          "Alsó margó:", "mm", "oldaltól", "oldalig"})
        EXPECT_TRUE(feliratok.contains(U(f))) << f;
    // ASSERT rather than EXPECT, because the next line indexes the list and would read past its
    // end if no group box were found.
    ASSERT_EQ(d.findChildren<QGroupBox*>().size(), 1);
    EXPECT_EQ(d.findChildren<QGroupBox*>().at(0)->title(), U("Nyomtatandó oldalak:"));
    EXPECT_EQ(d.RBOsszes->text(), U("Összes oldal"));
    EXPECT_EQ(d.RBAktualis->text(), U("Aktuális oldal"));
    EXPECT_EQ(d.RBResz->text(), U("Rész:"));
    EXPECT_EQ(Elemek(d.ComboDuplex), (QStringList{U("Letiltva"), U("Engedélyezve")}));
    EXPECT_EQ(d.RendbenGomb()->text(), U("&Rendben"));
    EXPECT_EQ(d.RendbenGomb()->Billentyu(), QKeySequence(Qt::Key_F10));
    EXPECT_EQ(d.MegseGomb()->text(), U("Mégse"));
    EXPECT_EQ(d.MegseGomb()->Billentyu(), QKeySequence(Qt::Key_Escape));
    EXPECT_EQ(d.SugoGomb->text(), U("Segítség [F1]"));

    // Digits allowed and the limits of the spin buttons. Copies and margins start at 1, page
    // numbers at 0.
    const struct {
        TLeptetoMezo* mezo;
        int jegyek;
        const char* also;
        const char* felso;
    } mezok[] = {
        {d.EditPeldanyszam, 3, "1", "999"}, {d.FelsoMargo, 2, "1", "50"},    {d.Alsomargo, 2, "1", "50"},
        {d.EditOldaltol, 4, "0", "9999"},   {d.EditOldalig, 4, "0", "9999"},
    };
    for (const auto& m : mezok) {
        const QString nev = m.mezo->objectName();
        EXPECT_EQ(m.mezo->findChild<QLineEdit*>()->maxLength(), m.jegyek) << nev.toStdString();
        // The page numbers start disabled when all pages are selected, so each field is enabled
        // before it is stepped.
        m.mezo->setEnabled(true);
        m.mezo->SetSzoveg(U(m.felso));
        // A step beyond the limit leaves the value where it is: 999 copies stay 999, and below a
        // step down from 1 stays 1.
        m.mezo->stepBy(1);
        EXPECT_EQ(m.mezo->Szoveg(), U(m.felso)) << nev.toStdString();
        m.mezo->SetSzoveg(U(m.also));
        m.mezo->stepBy(-1);
        EXPECT_EQ(m.mezo->Szoveg(), U(m.also)) << nev.toStdString();
        // Two steps up from the lower limit: 1 becomes 3 for copies and margins, 0 becomes 2 for
        // page numbers.
        m.mezo->stepBy(2);
        EXPECT_EQ(m.mezo->Szoveg(), QString::number(QString(U(m.also)).toInt() + 2)) << nev.toStdString();
        // Only digits are typed.
        QString szoveg = U("1a");
        int poz = 0;
        EXPECT_EQ(m.mezo->validate(szoveg, poz), QValidator::Invalid) << nev.toStdString();
        // The minus sign is refused as a character, whatever the range of the field.
        szoveg = U("-1");
        EXPECT_EQ(m.mezo->validate(szoveg, poz), QValidator::Invalid) << nev.toStdString();
        // Empty must be acceptable, or the user could not clear a field before typing a new
        // number; LeavingAFieldMendsIt covers what becomes of it afterwards.
        szoveg = QString();
        EXPECT_EQ(m.mezo->validate(szoveg, poz), QValidator::Acceptable) << nev.toStdString();
    }
}

TEST_F(NyomtBeallTeszt, PrintersAndTrays)
{
    // Without any printer only the default is offered.
    {
        TNyomtBeallForm d(Mezok());
        EXPECT_EQ(Elemek(d.NyomtatoCombo), QStringList{U("Alapértelmezett")});
        EXPECT_EQ(Elemek(d.TalcaCombo), QStringList{U("Alapértelmezett")});
        EXPECT_EQ(d.Mezok().Nyomtato, U("Alapértelmezett"));
    }
    nyomtatok = {U("Irodai HP"), U("Raktár Brother")};
    talcak[U("Irodai HP")] = {U("Default"), U("Upper"), U("Manual")};
    // The trays of the system's default printer are looked up under "Default", not under the
    // caption shown in the list.
    talcak[U("Default")] = {U("Default"), U("Lower")};
    NyomtBeallMezok m = Mezok();
    m.Nyomtato = U("Irodai HP");
    m.Talca = U("Manual");
    TNyomtBeallForm d(m);
    // The default printer comes first, followed by the installed ones in the order they were
    // given.
    EXPECT_EQ(Elemek(d.NyomtatoCombo), (QStringList{U("Alapértelmezett"), U("Irodai HP"), U("Raktár Brother")}));
    EXPECT_EQ(d.NyomtatoCombo->currentText(), U("Irodai HP"));
    EXPECT_EQ(Elemek(d.TalcaCombo), (QStringList{U("Alapértelmezett"), U("Upper"), U("Manual")}));
    EXPECT_EQ(d.TalcaCombo->currentText(), U("Manual"));
    // Another printer lists its own trays; the default printer's are asked for as "Default".
    d.NyomtatoCombo->setCurrentIndex(0);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // has to emit it to have the trays listed again.
    emit d.NyomtatoCombo->activated(0);
    EXPECT_EQ(Elemek(d.TalcaCombo), (QStringList{U("Alapértelmezett"), U("Lower")}));
    // "Manual" is not among the new printer's trays, so the choice falls back to the default tray.
    EXPECT_EQ(d.TalcaCombo->currentText(), U("Alapértelmezett"));
}

TEST_F(NyomtBeallTeszt, PageSelectionOpensTheChoice)
{
    // Pointers to members let the table name a radio button before any dialog exists; each row is
    // bound to its own dialog in the loop.
    struct Eset {
        const char* oldalak;
        QRadioButton* TNyomtBeallForm::*valasztas;
        const char* tol;
        const char* ig;
    } esetek[] = {
        {"", &TNyomtBeallForm::RBOsszes, "", ""},
        {"3", &TNyomtBeallForm::RBAktualis, "", ""},
        {"2-5", &TNyomtBeallForm::RBResz, "2", "5"},
        {"2-", &TNyomtBeallForm::RBResz, "2", ""},
    };
    for (const Eset& e : esetek) {
        TNyomtBeallForm d(Mezok(U(e.oldalak)));
        EXPECT_TRUE((d.*e.valasztas)->isChecked()) << e.oldalak;
        EXPECT_EQ(d.EditOldaltol->Szoveg(), U(e.tol)) << e.oldalak;
        EXPECT_EQ(d.EditOldalig->Szoveg(), U(e.ig)) << e.oldalak;
        // Only a range opens the number fields. "3" selects the current page and leaves both
        // empty, while "2-" is a range that has a start but no end yet.
        const bool resz = e.valasztas == &TNyomtBeallForm::RBResz;
        EXPECT_EQ(d.EditOldaltol->isEnabled(), resz) << e.oldalak;
        EXPECT_EQ(d.EditOldalig->isEnabled(), resz) << e.oldalak;
        EXPECT_TRUE(d.RBAktualis->isEnabled());
        EXPECT_TRUE(d.RBResz->isEnabled());
    }
}

TEST_F(NyomtBeallTeszt, RadioButtonsEnableThePageNumbers)
{
    TNyomtBeallForm d(Mezok());
    // click() acts as the user would and emits clicked, which setChecked does not.
    d.RBResz->click();
    EXPECT_TRUE(d.EditOldaltol->isEnabled());
    EXPECT_TRUE(d.EditOldalig->isEnabled());
    d.RBAktualis->click();
    EXPECT_FALSE(d.EditOldaltol->isEnabled());
    EXPECT_FALSE(d.EditOldalig->isEnabled());
}

TEST_F(NyomtBeallTeszt, ChangingAMarginSelectsAllPages)
{
    for (bool felso : {true, false}) {
        // Starting from a range makes the effect visible: the choice must move from "Rész" to all
        // pages, and the open number fields must be disabled again.
        TNyomtBeallForm d(Mezok(U("2-5")));
        d.show();
        TLeptetoMezo* m = felso ? d.FelsoMargo : d.Alsomargo;
        d.activateWindow();
        m->setFocus();
        QApplication::processEvents();
        // The key goes to the inner line edit, because a value set with SetSzoveg does not count
        // as a change by the user.
        teszt::Billentyu(m->findChild<QLineEdit*>(), Qt::Key_9, U("9"));
        EXPECT_TRUE(d.RBOsszes->isChecked());
        EXPECT_FALSE(d.RBAktualis->isEnabled());
        EXPECT_FALSE(d.RBResz->isEnabled());
        EXPECT_FALSE(d.EditOldaltol->isEnabled());
        // A spin step is a change too.
        TNyomtBeallForm d2(Mezok(U("3")));
        (felso ? d2.FelsoMargo : d2.Alsomargo)->stepBy(1);
        EXPECT_TRUE(d2.RBOsszes->isChecked());
        EXPECT_FALSE(d2.RBResz->isEnabled());
        d.reject();
    }
}

TEST_F(NyomtBeallTeszt, LeavingAFieldMendsIt)
{
    // Empty or zero copies become 1 and a zero start page becomes 1. An emptied margin becomes 0,
    // which is below the 1 where its spin buttons stop, and an empty end page is left empty.
    struct Eset {
        TLeptetoMezo* TNyomtBeallForm::*mezo;
        const char* be;
        const char* ki;
    } esetek[] = {
        {&TNyomtBeallForm::EditPeldanyszam, "", "1"},  {&TNyomtBeallForm::EditPeldanyszam, "0", "1"},
        {&TNyomtBeallForm::EditPeldanyszam, "4", "4"}, {&TNyomtBeallForm::FelsoMargo, "", "0"},
        {&TNyomtBeallForm::Alsomargo, "", "0"},        {&TNyomtBeallForm::FelsoMargo, "15", "15"},
        {&TNyomtBeallForm::EditOldaltol, "0", "1"},    {&TNyomtBeallForm::EditOldalig, "", ""},
        {&TNyomtBeallForm::EditOldalig, "7", "7"},
    };
    for (const Eset& e : esetek) {
        // The range "1-2" keeps the page number fields enabled; a disabled field could not take
        // the focus, and Elhagyas would fail.
        TNyomtBeallForm d(Mezok(U("1-2")));
        d.show();
        TLeptetoMezo* m = d.*e.mezo;
        m->SetSzoveg(U(e.be));
        Elhagyas(d, m);
        EXPECT_EQ(m->Szoveg(), U(e.ki)) << m->objectName().toStdString() << " '" << e.be << "'";
        d.reject();
    }
}

TEST_F(NyomtBeallTeszt, ConfirmRules)
{
    const QString kerdes = U("A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy elfogadja "
                             "a beállításokat?");
    // Margins of 30 and 80 raise the question, and the answer decides whether the dialog closes.
    // 50 and 50 are accepted without asking.
    struct Eset {
        const char* felso;
        const char* also;
        bool valasz; // to the question
        bool zar;
        int kerdesek;
    } esetek[] = {
        {"30", "80", false, false, 1},
        {"30", "80", true, true, 1},
        {"50", "50", false, true, 0},
    };
    for (const Eset& e : esetek) {
        // Must exist before the click, since it gives the answer to the question raised while the
        // click is being handled.
        teszt::UzenetFigyelo valaszolo(e.valasz);
        TNyomtBeallForm d(Mezok());
        d.show();
        d.FelsoMargo->SetSzoveg(U(e.felso));
        d.Alsomargo->SetSzoveg(U(e.also));
        d.RendbenGomb()->click();
        EXPECT_EQ(d.isVisible(), !e.zar) << e.felso << "+" << e.also;
        // A dialog that is still open also reports Rejected, so the result means something only
        // together with the visibility checked above.
        EXPECT_EQ(d.result(), e.zar ? QDialog::Accepted : QDialog::Rejected) << e.felso << "+" << e.also;
        // Guards the indexing below: with a different number of messages, element 0 might not
        // exist.
        ASSERT_EQ(static_cast<int>(valaszolo.uzenetek.size()), e.kerdesek);
        if (e.kerdesek) {
            EXPECT_EQ(valaszolo.uzenetek[0].tipus, UzenetTipus::Kerdes);
            EXPECT_EQ(valaszolo.uzenetek[0].cim, U("Figyelmeztetés"));
            EXPECT_EQ(valaszolo.uzenetek[0].szoveg, kerdes);
        }
        d.reject();
    }
}

TEST_F(NyomtBeallTeszt, PageRangeChecksBeforeClosing)
{
    // Two empty or two zero page numbers mean all pages and close the dialog. One missing number,
    // or a start after the end such as 5 and 2, keeps it open with a warning and puts the focus on
    // the field to correct.
    struct Eset {
        const char* tol;
        const char* ig;
        const char* uzenet;
        bool zar;
        QRadioButton* TNyomtBeallForm::*valasztas;
        TLeptetoMezo* TNyomtBeallForm::*fokusz;
    } esetek[] = {
        {"", "", "", true, &TNyomtBeallForm::RBOsszes, nullptr},
        {"0", "0", "", true, &TNyomtBeallForm::RBOsszes, nullptr},
        {"2", "4", "", true, &TNyomtBeallForm::RBResz, nullptr},
        {"2", "", "Kérem, adja meg a nyomtatandó oldalak kezdő és záró oldalszámát is!", false,
         &TNyomtBeallForm::RBResz, &TNyomtBeallForm::EditOldalig},
        {"", "3", "Kérem, adja meg a nyomtatandó oldalak kezdő és záró oldalszámát is!", false,
         &TNyomtBeallForm::RBResz, &TNyomtBeallForm::EditOldaltol},
        {"5", "2", "A kezdő oldalszám nem lehet nagyobb a záró oldalszámnál!", false, &TNyomtBeallForm::RBResz,
         &TNyomtBeallForm::EditOldaltol},
    };
    for (const Eset& e : esetek) {
        teszt::UzenetFigyelo figyelo;
        TNyomtBeallForm d(Mezok());
        d.show();
        d.activateWindow();
        d.RBResz->click();
        d.EditOldaltol->SetSzoveg(U(e.tol));
        d.EditOldalig->SetSzoveg(U(e.ig));
        d.RendbenGomb()->click();
        QApplication::processEvents();
        const std::string nev = std::string(e.tol) + "-" + e.ig;
        EXPECT_EQ(d.isVisible(), !e.zar) << nev;
        EXPECT_TRUE((d.*e.valasztas)->isChecked()) << nev;
        // Rows without a message have no focus field either, so the null member pointer is never
        // followed.
        if (*e.uzenet) {
            ASSERT_EQ(figyelo.uzenetek.size(), 1u) << nev;
            EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
            EXPECT_EQ(figyelo.uzenetek[0].cim, U("Figyelmeztetés"));
            EXPECT_EQ(figyelo.uzenetek[0].szoveg, U(e.uzenet));
            TLeptetoMezo* f = d.*e.fokusz;
            // The focus may be held by the spin box or by the line edit inside it; both count as
            // being in the field.
            EXPECT_TRUE(f->hasFocus() || f->findChild<QLineEdit*>()->hasFocus()) << nev;
        } else {
            EXPECT_TRUE(figyelo.uzenetek.empty()) << nev;
            EXPECT_EQ(d.result(), QDialog::Accepted) << nev;
        }
        d.reject();
    }
}

TEST_F(NyomtBeallTeszt, F10ConfirmsAndTheFocusStartsOnThePrinter)
{
    TNyomtBeallForm d(Mezok());
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), d.NyomtatoCombo);
    // The key is sent to the printer list, not to the dialog, so this also shows that F10 confirms
    // from within a field.
    teszt::Billentyu(d.NyomtatoCombo, Qt::Key_F10);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(NyomtBeallTeszt, Screenshot)
{
    nyomtatok = {U("Irodai HP LaserJet 400")};
    TNyomtBeallForm d(Mezok(U("2-3")));
    d.show();
    QApplication::processEvents();
    // The picture is for viewing; the test itself fails only if the file cannot be saved.
    EXPECT_TRUE(d.grab().save(teszt::KimenetFajl(U("nyomtbeall_onallo.png"))));
}
