/*
 * Tests drive the user windows on a test system database: the user list, the user dialog, the
 * rights window and the main window that obeys the stored rights. A fixture creates the accounts
 * and logs in user 1; a derived one adds two companies. Each test sets a window's public ids first
 * and then shows it, since loading happens on show. It presses keys or calls the public methods,
 * and compares collected messages, widget state and database rows. Main() is shared global state,
 * so SetUp puts back the values the tests rely on.
 */
#include "shell/ui/felhasznalok.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

#include "core/jelszo.h"
#include "core/jogosultsag.h"
#include "core/jogosultsagkodok.h"
#include "core/regbeallitas.h"
#include "shell/bejelentkezeslogika.h"
#include "shell/jogosultsaglogika.h"
#include "shell/ui/felhasznalomod.h"
#include "shell/ui/jogosultsagok.h"
#include "shell/ui/mainform.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/shell_tesztadat.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Sends the key press straight to the widget with sendEvent, which returns after it has been
// handled. The tests can therefore look at messages and results on the next line without running
// the event loop.
void F10(QWidget* cel)
{
    QKeyEvent le(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(cel, &le);
}

// Runs the event loop until the window hides itself. This is for dialogs that close through a
// timer: the timer fires only while events are processed. After 5 seconds it gives up and returns,
// so a window that stays open cannot hang the run.
void Megvar(QWidget& w)
{
    QElapsedTimer ido;
    ido.start();
    while (w.isVisible() && ido.elapsed() < 5000)
        QApplication::processEvents();
}

// Gives every test the same three accounts besides the administrator: kovacs, nagy and a retired
// one. The message watcher gathers all messages from the start of the test, so a test that
// compares exact lists clears it between its steps.
class FelhasznaloAblakok : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.SzerverBeallitasa();
        // User 1 is the administrator. Tests that need an ordinary user overwrite this after SetUp
        // and before the window is shown.
        Main().AktualisFelhasznaloId = 1;
        Main().AblakPoziciok.clear();
        // The stored form is made from "alma", the current password that OwnPasswordChangeOfAUser
        // has to type.
        kovacs = k.Felhasznalo(QStringLiteral("kovacs"), JelszoTaroltFormaja(QStringLiteral("alma"), 1000),
                               QStringLiteral("Kovács Éva"));
        nagy = k.Felhasznalo(QStringLiteral("nagy"), QString(), QStringLiteral("Nagy Béla"));
        // The retired account is marked by the ending of its login name. Its full name would sort
        // before "Kovács Éva", so if a list let it through it would turn up in the first row.
        k.Felhasznalo(QStringLiteral("regi-DELETED-"), QString(), QStringLiteral("Aladár Régi"));
    }
    QStringList Uzenetek() const { return figyelo.Szovegek(); }
    // Reads the password column directly, past the dialog and the login logic, so a test can look
    // at the form in which it was stored.
    QString Tarolt(int id)
    {
        return teszt::ShellSql(k.db, QStringLiteral("select password from felhasznalok where id = ?"), {id}).toString();
    }
    // Collects one column in row order. Comparing the result with a QStringList thus checks the
    // sorting as well as the content.
    static QStringList Lista(TFelhasznalokForm& f, const QString& mezo)
    {
        QStringList l;
        for (int r = 0; r < f.Modell()->rowCount(); ++r)
            l << f.Modell()->Ertek(r, mezo).toString();
        return l;
    }

    teszt::RendszerKornyezet k;
    teszt::UzenetFigyelo figyelo;
    int kovacs = 0;
    int nagy = 0;
};

TEST_F(FelhasznaloAblakok, UsersWindowListsDeletesAndGuardsTheAdministrator)
{
    // This row exists so that the count of 0 after the deletion below means something: without it
    // the count would be 0 anyway.
    k.Tilt(3, kovacs, QStringLiteral("ZODODO_UJ"));
    TFelhasznalokForm f;
    // Starts at -1 because a new account is passed as 0; the later check for 0 then also proves
    // that the editor was called.
    int szerkesztett = -1;
    // Replaces the modal dialog. It notes the id it was given and fills MentettId as a save would:
    // the same id for an existing account, a freshly inserted "toth" for a new one. The list uses
    // MentettId to find its row again.
    f.SzerkesztoFuttatas = [&](TFelhasznalokModForm& szerk) {
        szerkesztett = szerk.ModositandoId;
        szerk.MentettId = szerk.ModositandoId != 0
                              ? szerk.ModositandoId
                              : k.Felhasznalo(QStringLiteral("toth"), QString(), QStringLiteral("Tóth Ödön"));
        return int(QDialog::Accepted);
    };
    // Set only when the rights window is asked for. It is compared with null and never
    // dereferenced, so the window's lifetime does not matter here.
    TJogosultsagokForm* jogAblak = nullptr;
    f.JogosultsagFuttatas = [&](TJogosultsagokForm& j) {
        jogAblak = &j;
        EXPECT_EQ(j.FelhasznaloId, nagy);
        EXPECT_EQ(j.FelhasznaloNev, QStringLiteral("Nagy Béla"));
        return int(QDialog::Rejected);
    };
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Felhasználói fiókok karbantartása"));
    // By full name, the retired left out.
    EXPECT_EQ(
        Lista(f, QStringLiteral("FULLNAME")),
        (QStringList{QStringLiteral("Kovács Éva"), QStringLiteral("Nagy Béla"), QStringLiteral("Rendszergazda")}));
    const QAbstractItemModel* m = f.Racs()->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bejelentkezési név"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Teljes név"));
    // The minimum width is given for 96 dpi and scaled with integer division: 601 at 96 dpi, 601 *
    // 120 / 96 = 751 at 120 dpi.
    EXPECT_EQ(f.minimumWidth(), 601 * f.logicalDpiX() / 96);
    EXPECT_LT(f.width(), 1024 * f.logicalDpiX() / 96);
    f.grab().save(teszt::KimenetFajl(QStringLiteral("felhasznalok.png")));

    // The grid's popup menu: its title, then modify, delete and rights.
    emit f.Racs()->customContextMenuRequested(QPoint(5, 5));
    QStringList menu;
    for (QAction* a : f.HelyiMenu()->actions()) {
        // Separators have no text to compare. In a menu text the part after a tab is the shortcut
        // hint, so "Törlés" followed by a tab and a key name is compared as "Törlés" alone.
        if (!a->isSeparator())
            menu << a->text().section(u'\t', 0, 0);
    }
    f.HelyiMenu()->hide();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Felhasználóhoz kapcsolódó műveletek:"), QStringLiteral("Módosítás"),
                                 QStringLiteral("Törlés"), QStringLiteral("Jogosultság")}));

    // The administrator: neither deleted nor restricted.
    ASSERT_TRUE(f.Pozicionalas(1));
    f.Torles();
    f.Jogosultsag();
    // The exact list shows that the refusal comes before the delete question, and the null pointer
    // below that no rights window was made.
    EXPECT_EQ(Uzenetek(), (QStringList{QStringLiteral("A Rendszergazda felhasználói fiók nem törölhető!"),
                                       QStringLiteral("A Rendszergazda jogosultságai nem korlátozhatóak!")}));
    EXPECT_EQ(jogAblak, nullptr);
    figyelo.uzenetek.clear();

    // Another account: asked, then deleted with its rights.
    ASSERT_TRUE(f.Pozicionalas(kovacs));
    f.Torles();
    // An ASSERT, because the next lines index the first message. The watcher also answers the
    // question, and the shorter list below shows that the answer let the deletion go on.
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Kerdes);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Törlés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("Biztos benne, hogy törölni szeretné ezt a felhasználói fiókot?"));
    // The order still follows the full name, not the login name shown here: "Nagy Béla" comes
    // before "Rendszergazda".
    EXPECT_EQ(Lista(f, QStringLiteral("LOGINNAME")),
              (QStringList{QStringLiteral("nagy"), QStringLiteral("Rendszergazda")}));
    EXPECT_EQ(
        teszt::ShellSql(k.db, QStringLiteral("select count(*) from jogosultsagok where felhasznaloid = ?"), {kovacs})
            .toInt(),
        0);

    ASSERT_TRUE(f.Pozicionalas(nagy));
    f.Jogosultsag();
    EXPECT_NE(jogAblak, nullptr);

    // New account: the list is read again and stands on the saved one.
    f.UjFiok();
    EXPECT_EQ(szerkesztett, 0);
    // Two accounts were left after the deletion and "toth" makes three, so the list was read again
    // after the editor returned Accepted.
    EXPECT_EQ(f.Modell()->rowCount(), 3);
    EXPECT_EQ(f.AktualisErtek(QStringLiteral("LOGINNAME")).toString(), QStringLiteral("toth"));
    // The id is taken from the row the list stands on. Modifying has to hand over this id and must
    // come back to the same row after the refresh.
    const int toth = f.AktualisId();
    f.Modositas();
    EXPECT_EQ(szerkesztett, toth);
    EXPECT_EQ(f.AktualisId(), toth);
}

// ModositandoId stays 0 in the first dialog, which makes it a new account. The second dialog opens
// the administrator's own account, where even he cannot change the names.
TEST_F(FelhasznaloAblakok, UserDialogOfTheAdministrator)
{
    TFelhasznalokModForm f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Új felhasználói fiók rögzítése"));
    EXPECT_EQ(QApplication::focusWidget(), f.DBLoginname);
    EXPECT_TRUE(f.CBJelszoMod->isVisible());
    EXPECT_TRUE(f.CBJelszoMod->isChecked());
    EXPECT_EQ(f.CBJelszoMod->text(), QStringLiteral("A jelszót a felhasználó szabadon módosíthatja"));
    EXPECT_FALSE(f.JelenlegiPassword->isVisible());
    EXPECT_EQ(f.DBPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.IsmetPassword->maxLength(), 30);
    EXPECT_EQ(f.OKBtn->text(), QStringLiteral("&Mentés"));
    f.DBLoginname->setText(QStringLiteral("Anna"));
    f.DBFullname->setText(QStringLiteral("Kiss Anna"));
    f.DBPassword->setText(QStringLiteral("titok"));
    // Differs from the password on purpose, so the first F10 is refused. Correcting this one field
    // must then be enough for the save.
    f.IsmetPassword->setText(QStringLiteral("titkos"));
    f.CBJelszoMod->setChecked(false);
    f.grab().save(teszt::KimenetFajl(QStringLiteral("felhasznalomod.png")));
    F10(&f);
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("A két jelszó mező tartalma nem egyezik!")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.DBPassword);
    EXPECT_EQ(f.DBLoginname->text(), QStringLiteral("Anna")); // the input stays
    f.IsmetPassword->setText(QStringLiteral("titok"));
    F10(&f);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_GT(f.MentettId, nagy);
    // The account was saved as "Anna" and logs in as "anna", so the case of the login name must
    // not matter.
    const auto belepett = Bejelentkezes(k.db, QStringLiteral("anna"), QStringLiteral("titok"));
    ASSERT_TRUE(belepett.has_value());
    EXPECT_EQ(belepett->Id, f.MentettId);
    // The cleared checkbox ends up as a bar on the password-change right under company 0, not
    // under a real company. The last argument keeps the check silent, so it adds no message.
    EXPECT_FALSE(JogosultsagEllenorzesCegFelhasznalo(k.db, JogJelszoModositas, 0, f.MentettId, true));

    // The administrator's own account: only the password, after the current one.
    TFelhasznalokModForm sajat;
    // The edited id equals the logged-in id, and this is what turns the dialog into a password
    // change with the current password asked.
    sajat.ModositandoId = 1;
    sajat.show();
    QApplication::processEvents();
    EXPECT_EQ(sajat.windowTitle(), QStringLiteral("Felhasználói fiók módosítása"));
    EXPECT_FALSE(sajat.DBLoginname->isEnabled());
    EXPECT_FALSE(sajat.DBFullname->isEnabled());
    EXPECT_FALSE(sajat.CBJelszoMod->isVisible());
    EXPECT_TRUE(sajat.JelenlegiPassword->isVisible());
}

// The logged-in user and the edited account are the same, kovacs. He gets locked names and must
// prove the current password; a wrong one keeps the dialog open, the right one stores the new
// password.
TEST_F(FelhasznaloAblakok, OwnPasswordChangeOfAUser)
{
    Main().AktualisFelhasznaloId = kovacs;
    TFelhasznalokModForm f;
    f.ModositandoId = kovacs;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Felhasználói fiók módosítása"));
    EXPECT_EQ(f.DBLoginname->text(), QStringLiteral("kovacs"));
    EXPECT_TRUE(f.DBPassword->text().isEmpty()); // the stored form is never shown
    EXPECT_FALSE(f.DBLoginname->isEnabled());
    EXPECT_FALSE(f.DBFullname->isEnabled());
    EXPECT_FALSE(f.CBJelszoMod->isVisible());
    EXPECT_TRUE(f.JelenlegiPassword->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.JelenlegiPassword);
    f.grab().save(teszt::KimenetFajl(QStringLiteral("jelszomodositas.png")));

    f.JelenlegiPassword->setText(QStringLiteral("korte"));
    f.DBPassword->setText(QStringLiteral("uj jelszo"));
    f.IsmetPassword->setText(QStringLiteral("uj jelszo"));
    F10(&f);
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("A jelenlegi jelszó nem megfelelő!")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.JelenlegiPassword);
    // Only the current password is typed again. The save succeeds because the refusal left the new
    // password and its repetition in their fields.
    f.JelenlegiPassword->setText(QStringLiteral("alma"));
    F10(&f);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.MentettId, kovacs);
    // The column must hold the hashed form and not the typed text; the login on the next line
    // proves that this hash belongs to the new password.
    EXPECT_TRUE(IsJelszoHash(Tarolt(kovacs)));
    EXPECT_TRUE(Bejelentkezes(k.db, QStringLiteral("kovacs"), QStringLiteral("uj jelszo")).has_value());

    // Another user's account does not open for him.
    figyelo.uzenetek.clear();
    TFelhasznalokModForm masik;
    masik.ModositandoId = nagy;
    masik.show();
    // The refusal happens during show, but the closing is left to a timer, so the events have to
    // run before the result is final.
    Megvar(masik);
    EXPECT_EQ(masik.result(), QDialog::Rejected);
    EXPECT_EQ(Uzenetek(), QStringList{NincsJogosultsagUzenet});
}

// Covers three moments of a conflict, each with its own message: the account changed while the
// dialog was open, deleted while it was open, and already gone when it opens. The first two leave
// the dialog open, the third closes it.
TEST_F(FelhasznaloAblakok, UserDialogAfterAnotherWorkstation)
{
    {
        TFelhasznalokModForm f;
        f.ModositandoId = nagy;
        f.show();
        QApplication::processEvents();
        // Acts as a save from elsewhere. The dialog loaded the row with the earlier buildno, so
        // its own save now meets a number one higher and must not overwrite the row.
        teszt::ShellSql(k.db, QStringLiteral("update felhasznalok set buildno = buildno + 1 where id = ?"), {nagy});
        f.DBFullname->setText(QStringLiteral("Nagy Béla Ádám"));
        F10(&f);
        EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral(
                                  "A felhasználói fiók adatait egy másik felhasználó módosította, így a mentés nem "
                                  "lehetséges!")});
        EXPECT_TRUE(f.isVisible());
        figyelo.uzenetek.clear();
        teszt::ShellSql(k.db, QStringLiteral("delete from felhasznalok where id = ?"), {nagy});
        F10(&f);
        EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral(
                                  "Ezt a felhasználói fiókot egy másik felhasználó kitörölte, így a mentés nem "
                                  "lehetséges!")});
    }
    figyelo.uzenetek.clear();
    TFelhasznalokModForm f;
    f.ModositandoId = nagy;
    f.show();
    Megvar(f);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Uzenetek(),
              QStringList{QStringLiteral("Ezt a felhasználói fiókot egy másik felhasználó törölte a rendszerből!")});
}

// Adds two companies to the accounts. The current one is "Béta Kft.", second by name, so a window
// that merely took the first company of its list would be noticed.
class JogosultsagAblak : public FelhasznaloAblakok {
protected:
    void SetUp() override
    {
        FelhasznaloAblakok::SetUp();
        alfa = k.Ceg(QStringLiteral("Alfa Bt."));
        beta = k.Ceg(QStringLiteral("Béta Kft."));
        Main().AktualisCegId = beta;
    }
    // Returns the codes whose box is not ticked. A stored row is a prohibition, so this set can be
    // compared directly with LetiltottKodok. It needs a box for every code of the window, as it
    // dereferences each one.
    static QSet<QString> Nemjelolt(const TJogosultsagokForm& f)
    {
        QSet<QString> s;
        for (const QString& kod : AblakJogosultsagKodok()) {
            if (!f.Doboz(kod)->isChecked())
                s.insert(kod);
        }
        return s;
    }
    int alfa = 0;
    int beta = 0;
};

TEST_F(JogosultsagAblak, LoadsSwitchesSavesAndCopies)
{
    // The two bars differ in company, user and code, so rows loaded for the wrong company or the
    // wrong user would show at once.
    k.Tilt(beta, kovacs, QStringLiteral("TIG_UJ"));
    k.Tilt(alfa, nagy, QStringLiteral("CEG_BELEPES"));
    TJogosultsagokForm f;
    f.FelhasznaloId = kovacs;
    f.FelhasznaloNev = QStringLiteral("Kovács Éva");
    f.show();
    QApplication::processEvents();
    // The name in the title comes from FelhasznaloNev, which the caller has to set besides the id.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Jogosultságok (Kovács Éva)"));
    // A box for every code of the window, named by its code.
    EXPECT_EQ(f.findChildren<QCheckBox*>().size(), 125);
    for (const QString& kod : AblakJogosultsagKodok()) {
        ASSERT_NE(f.Doboz(kod), nullptr) << kod.toStdString();
        EXPECT_EQ(f.Doboz(kod)->objectName(), kod);
    }
    EXPECT_EQ(f.Doboz(QStringLiteral("CEG_BELEPES"))->text(), QStringLiteral("Belépés engedélyezve"));
    EXPECT_EQ(f.Lapok->count(), 5);
    EXPECT_EQ(f.Lapok->tabText(1), QStringLiteral("Számlázás [ Alt+S ]"));
    EXPECT_EQ(f.CegCombo->currentText(), QStringLiteral("Béta Kft."));
    EXPECT_EQ(f.SzerkesztettCegId(), beta);
    EXPECT_EQ(Nemjelolt(f), QSet<QString>{QStringLiteral("TIG_UJ")});
    // isHidden tells whether the group itself was hidden. With two companies and two users there
    // is something to copy from, so it stays.
    EXPECT_FALSE(f.AtvetelCsoport->isHidden());
    EXPECT_EQ(f.ForrasFelhasznaloCombo->currentIndex(), -1);
    EXPECT_EQ(f.ForrasFelhasznaloCombo->count(), 2); // not the administrator nor the retired
    f.grab().save(teszt::KimenetFajl(QStringLiteral("jogosultsagok.png")));
    // Starts at 1 because page 0 was already saved above; the events are run so that the newly
    // chosen page is laid out before it is grabbed.
    for (int lap = 1; lap < f.Lapok->count(); ++lap) {
        f.Lapok->setCurrentIndex(lap);
        QApplication::processEvents();
        f.grab().save(teszt::KimenetFajl(QStringLiteral("jogosultsagok_%1.png").arg(lap)));
    }

    // A changed company asks; Yes saves it before the other is loaded.
    f.Doboz(QStringLiteral("PARTNER_UJ"))->click();
    EXPECT_TRUE(f.Valtozott());
    // Chosen by the company's id, not by its place in the list. The question, the save and the
    // reload all happen inside this call.
    f.CegCombo->setCurrentIndex(f.CegCombo->findData(alfa));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelem, az adatok megváltoztak!"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Szeretné elmenteni az eddig megadott beállításokat?"));
    // The change belongs to the company being left: TIG_UJ was barred before and PARTNER_UJ joins
    // it. Saving after the switch would put both under the wrong company.
    EXPECT_EQ(LetiltottKodok(k.db, beta, kovacs),
              (QSet<QString>{QStringLiteral("TIG_UJ"), QStringLiteral("PARTNER_UJ")}));
    EXPECT_EQ(f.SzerkesztettCegId(), alfa);
    EXPECT_TRUE(Nemjelolt(f).isEmpty());
    EXPECT_FALSE(f.Valtozott());
    figyelo.uzenetek.clear();

    // Copying: a source user and company first.
    f.Atvetel();
    // The first copy attempt had no user and the next one has a user but no company, so the two
    // warnings come in this order.
    f.ForrasFelhasznaloCombo->setCurrentIndex(f.ForrasFelhasznaloCombo->findData(nagy));
    f.Atvetel();
    EXPECT_EQ(Uzenetek(),
              (QStringList{QStringLiteral("Kérem, adja meg annak a felhasználónak a nevét, akinek a jogosultságait át "
                                          "szeretné venni!"),
                           QStringLiteral("Kérem, válassza ki azt a céget, melyből a jogosultságokat át szeretné "
                                          "venni!")}));
    // The source is nagy in the same company that is being edited for kovacs, so after the copy
    // only the user differs.
    f.ForrasCegCombo->setCurrentIndex(f.ForrasCegCombo->findData(alfa));
    f.Atvetel();
    EXPECT_EQ(Nemjelolt(f), QSet<QString>{QStringLiteral("CEG_BELEPES")});
    EXPECT_TRUE(f.Valtozott());
    // Nothing stored yet; the save stores for the company of the list and the edited user.
    EXPECT_TRUE(LetiltottKodok(k.db, alfa, kovacs).isEmpty());
    F10(&f);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(LetiltottKodok(k.db, alfa, kovacs), QSet<QString>{QStringLiteral("CEG_BELEPES")});
    // The source keeps its own row: the rights are copied, not moved.
    EXPECT_EQ(LetiltottKodok(k.db, alfa, nagy), QSet<QString>{QStringLiteral("CEG_BELEPES")});
}

// Ticking everything changes the boxes alone. After cancelling, both bars must still be stored,
// just as they were before.
TEST_F(JogosultsagAblak, FullRightsAndCancelStoreNothing)
{
    k.Tilt(beta, kovacs, QStringLiteral("TIG_UJ"));
    k.Tilt(beta, kovacs, QStringLiteral("IRSZ_TOROL"));
    TJogosultsagokForm f;
    f.FelhasznaloId = kovacs;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.TeljesJogGomb->text(), QStringLiteral("&Teljes jog"));
    f.TeljesJog();
    EXPECT_TRUE(Nemjelolt(f).isEmpty());
    EXPECT_TRUE(f.Valtozott());
    f.reject();
    EXPECT_EQ(LetiltottKodok(k.db, beta, kovacs),
              (QSet<QString>{QStringLiteral("TIG_UJ"), QStringLiteral("IRSZ_TOROL")}));
}

TEST_F(FelhasznaloAblakok, CopyGroupHiddenWithOneCompanyAndOneUser)
{
    // Leaves kovacs as the one user who can be a source. With a single company as well, copying
    // has no choice to offer and the group hides itself.
    teszt::ShellSql(k.db, QStringLiteral("delete from felhasznalok where id = ?"), {nagy});
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    TJogosultsagokForm f;
    f.FelhasznaloId = kovacs;
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.AtvetelCsoport->isHidden());
    // Even in the hidden group the single company and the single user are preselected, whereas
    // with several users the list starts at -1.
    EXPECT_EQ(f.ForrasCegCombo->currentData().toInt(), alfa);
    EXPECT_FALSE(f.ForrasCegCombo->isEnabled());
    EXPECT_EQ(f.ForrasFelhasznaloCombo->currentData().toInt(), kovacs);
    EXPECT_EQ(f.SzerkesztettCegId(), alfa); // the current company 0 is not listed: the first one
}

// The rights reach the main window: its items ask the stored rows through its checker.
TEST_F(FelhasznaloAblakok, ABarredUserIsBarredInTheMainWindow)
{
    Main().ProgramUtvonal = qEnvironmentVariable("ZODODO_PROGRAM_DIR");
    for (const char* ertek : {"Felbontás ellenőrzés", "DPI ellenőrzés", "Dátumformátum vizsgálat induláskor"})
        SetRegFuggo(true, QStringLiteral("Beállítások"), QString::fromUtf8(ertek), QStringLiteral("0"));
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    JogosultsagokMentese(k.db, alfa, kovacs, {QStringLiteral("INFOPULT_MEGTEKINTES")});
    // Rows for the administrator have no effect.
    k.Tilt(alfa, 1, QStringLiteral("INFOPULT_MEGTEKINTES"));

    auto f = std::make_unique<TMainForm>();
    // The startup sequence sets this same checker on the main window. The test creates the window
    // directly, so it has to set it itself.
    f->JogosultsagEllenorzo = [](const QString& kod, int cegId, int felhasznaloId, bool csendes) {
        return JogosultsagEllenorzesCegFelhasznalo(kod, cegId, felhasznaloId, csendes);
    };
    Main().AktualisCegId = alfa;
    Main().AktualisFelhasznaloId = kovacs;
    // Hidden beforehand, so that a panel still hidden after the call means the function was
    // stopped.
    f->InfoPanel->hide();
    f->FunkcioInditasa(QStringLiteral("InfoPultMegjelenitesMenu"));
    EXPECT_TRUE(f->InfoPanel->isHidden());
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});

    // The administrator's links refuse anybody else; the own password asks its right.
    figyelo.uzenetek.clear();
    // This link is refused for not being the administrator, whatever rights are stored. The next
    // one depends on the right barred under company 0, hence the two different messages.
    f->FunkcioInditasa(QStringLiteral("LabelUserKarb"));
    k.Tilt(0, kovacs, JogJelszoModositas);
    f->FunkcioInditasa(QStringLiteral("LabelJelszoMod"));
    EXPECT_EQ(Uzenetek(), (QStringList{TNyilvantartasAblak::RendszergazdaUzenet(),
                                       QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")}));

    figyelo.uzenetek.clear();
    Main().AktualisFelhasznaloId = 1;
    f->FunkcioInditasa(QStringLiteral("InfoPultMegjelenitesMenu"));
    EXPECT_FALSE(f->InfoPanel->isHidden());
    // Looks for the one refusal text instead of an empty list, since other messages are of no
    // interest here.
    EXPECT_FALSE(Uzenetek().contains(QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")));
}

// Every right the main window asks is a code of the right-code table.
TEST(FoAblakJogkodok, EveryRightOfTheMainWindowIsACode)
{
    for (const TMainForm::Funkcio& fn : TMainForm::Funkciok()) {
        // A function's rights are a comma-separated list of steps, each with codes separated by
        // "|". "A|B,C" gives the steps "A|B" and "C", so A, B and C are all looked up; an empty
        // list checks nothing.
        for (const QString& lepes : QString::fromLatin1(fn.jogok).split(u',', Qt::SkipEmptyParts)) {
            for (const QString& kod : lepes.split(u'|', Qt::SkipEmptyParts))
                EXPECT_NE(JogosultsagKodKeresese(kod), nullptr) << fn.nev << ": " << kod.toStdString();
        }
    }
}

} // namespace
