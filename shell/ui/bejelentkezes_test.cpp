/*
 * Drives the real login window with key events and checks its two modes, name with password and
 * company choice, against the shared login state. Each test prepares its rows through k, sets
 * BelepesTipus before show(), and runs processEvents() so that showing is finished before texts
 * and focus are read. Results are looked up in Main(), in the remembered settings and in the
 * messages gathered by figyelo. Company choice works for the user whose ID is in Main(), so those
 * tests set it directly instead of logging in.
 */
#include "shell/ui/bejelentkezes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

#include "core/jelszo.h"
#include "core/regbeallitas.h"
#include "tests/common/billentyu.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using teszt::Billentyu;

void Gepel(QWidget* cel, const QString& szoveg)
{
    for (const QChar c : szoveg) {
        // Key code 0 is enough, because a QLineEdit inserts the text carried by the event. One
        // event is sent per character, as in real typing.
        QKeyEvent le(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(cel, &le);
    }
}

class BejelentkezesAblak : public ::testing::Test {
protected:
    // Entries left in AblakPoziciok by an earlier window must not reach the form of the next test.
    void SetUp() override { Main().AblakPoziciok.clear(); }
    QStringList Uzenetek() const { return figyelo.Szovegek(); }

    teszt::RendszerKornyezet k;
    teszt::UzenetFigyelo figyelo;
};

TEST_F(BejelentkezesAblak, LoginModeTypedAndConfirmedWithF10)
{
    // The row says "Kovacs" while the remembered name is "kovacs", so the login below also proves
    // that the name is matched without regard to case.
    const int kovacs = k.Felhasznalo(QStringLiteral("Kovacs"), JelszoTaroltFormaja(QStringLiteral("alma"), 1000),
                                     QStringLiteral("Kovács Anna"));
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Legutolsó felhasználó"), QStringLiteral("kovacs"));

    TBejelentkezesForm f;
    f.BelepesTipus = QStringLiteral("FELHASZNALOK");
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Bejelentkezés"));
    EXPECT_EQ(f.AblakFejFelirat->text(), QStringLiteral("Bejelentkezés"));
    EXPECT_TRUE(f.JelszoPanel->isVisible());
    EXPECT_FALSE(f.CegvalPanel->isVisible());
    EXPECT_EQ(f.EditLogin->text(), QStringLiteral("kovacs"));
    EXPECT_EQ(f.EditLogin->maxLength(), 30);
    EXPECT_EQ(f.EditPassword->maxLength(), 30);
    EXPECT_EQ(f.EditPassword->echoMode(), QLineEdit::Password);
    // The name is already filled in from the remembered setting, so the focus waits in the
    // password field.
    EXPECT_EQ(QApplication::focusWidget(), f.EditPassword);
    EXPECT_EQ(f.OKBtn->text(), QStringLiteral("&Rendben"));
    EXPECT_EQ(f.OKBtn->BillentyuFelirat(), QStringLiteral("[ F10 ]"));
    EXPECT_EQ(f.MegseBtn->BillentyuFelirat(), QStringLiteral("[ Esc ]"));

    // A wrong password: the one message, the focus on the name, the window stays.
    Gepel(f.EditPassword, QStringLiteral("korte"));
    EXPECT_EQ(f.EditPassword->text(), QStringLiteral("korte"));
    f.grab().save(teszt::KimenetFajl(QStringLiteral("bejelentkezes.png")));
    Billentyu(&f, Qt::Key_F10);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("A felhasználónév és jelszó páros nem megfelelő!")});
    EXPECT_EQ(QApplication::focusWidget(), f.EditLogin);
    EXPECT_EQ(Main().AktualisFelhasznaloId, 0);

    // Again, right: the login state from the row, the typed name remembered.
    f.EditPassword->clear();
    // The field is emptied first, otherwise leftover text would give "kortealma" instead of
    // "alma".
    Gepel(f.EditPassword, QStringLiteral("alma"));
    Billentyu(&f, Qt::Key_F10);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Main().AktualisFelhasznaloId, kovacs);
    // Main() takes the spelling of the row, "Kovacs", while the remembered setting checked below
    // keeps the typed "kovacs".
    EXPECT_EQ(Main().FelhasznaloLoginNev, QStringLiteral("Kovacs"));
    EXPECT_EQ(Main().FelhasznaloTeljesNev, QStringLiteral("Kovács Anna"));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Legutolsó felhasználó"), {}),
              QStringLiteral("kovacs"));
    // Still the one message from the wrong password: the successful login added none.
    EXPECT_EQ(figyelo.uzenetek.size(), 1u);
}

TEST_F(BejelentkezesAblak, EscCancelsWithoutLoggingIn)
{
    TBejelentkezesForm f;
    f.BelepesTipus = QStringLiteral("FELHASZNALOK");
    f.show();
    QApplication::processEvents();
    Billentyu(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Main().AktualisFelhasznaloId, 0);
}

TEST_F(BejelentkezesAblak, CompanyModeListsPreselectsAndChecksTheRight)
{
    const int kovacs = k.Felhasznalo(QStringLiteral("kovacs"), QString(), QStringLiteral("Kovács Anna"));
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    const int beta = k.Ceg(QStringLiteral("Béta Kft."));
    const int gamma = k.Ceg(QStringLiteral("Gamma Zrt."));
    k.Tilt(gamma, kovacs, QStringLiteral("CEG_BELEPES"));
    // The list is filtered by this user's rights, so the ID has to be set before the window is
    // shown.
    Main().AktualisFelhasznaloId = kovacs;
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Legutolsó cég"), QString::number(beta));

    TBejelentkezesForm f;
    f.BelepesTipus = QStringLiteral("CEGEK");
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cég kiválasztása"));
    EXPECT_EQ(f.FejlecKepNev(), QStringLiteral("BigCegek"));
    EXPECT_FALSE(f.JelszoPanel->isVisible());
    EXPECT_TRUE(f.CegvalPanel->isVisible());
    // ASSERT stops the test here on a wrong count, because item(1) would be null in a shorter
    // list.
    ASSERT_EQ(f.CegekLista->count(), 2); // the barred company is not offered
    EXPECT_EQ(f.CegekLista->item(0)->text(), QStringLiteral("Alfa Bt."));
    EXPECT_EQ(f.CegekLista->item(1)->text(), QStringLiteral("Béta Kft."));
    EXPECT_EQ(f.KivalasztottCegId(), beta);
    EXPECT_EQ(QApplication::focusWidget(), f.CegekLista);
    f.grab().save(teszt::KimenetFajl(QStringLiteral("cegvalasztas.png")));

    // Barred between the listing and OK: the rights message, the window stays.
    k.Tilt(beta, kovacs, QStringLiteral("CEG_BELEPES"));
    Billentyu(&f, Qt::Key_F10);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
    EXPECT_EQ(Main().AktualisCegId, 0);

    // Nothing selected.
    f.CegekLista->clearSelection();
    // Selection and current row are separate in a QListWidget; both are cleared so that no company
    // remains chosen in either sense.
    f.CegekLista->setCurrentRow(-1);
    Billentyu(&f, Qt::Key_F10);
    EXPECT_EQ(Uzenetek().last(), QStringLiteral("Kérem, válasszon ki egy céget!"));

    // A double click on an allowed company runs OK.
    f.CegekLista->setCurrentRow(0);
    // Emitting the signal by hand avoids working out mouse coordinates for the item.
    emit f.CegekLista->itemDoubleClicked(f.CegekLista->item(0));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Main().AktualisCegId, alfa);
    // The remembered company was beta before; the successful OK replaces it with alfa.
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Legutolsó cég"), {}),
              QString::number(alfa));
}

TEST_F(BejelentkezesAblak, RememberedCompanyThatIsGoneIsNotPreselected)
{
    k.Ceg(QStringLiteral("Alfa Bt."));
    // The one company created here must not have the ID 999, so the remembered value matches no
    // list item.
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Legutolsó cég"), QStringLiteral("999"));
    Main().AktualisFelhasznaloId = 1;
    TBejelentkezesForm f;
    f.BelepesTipus = QStringLiteral("CEGEK");
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.CegekLista->count(), 1);
    // A lone company is not chosen automatically either; the user still has to pick it.
    EXPECT_EQ(f.KivalasztottCegId(), 0);
}

} // namespace
