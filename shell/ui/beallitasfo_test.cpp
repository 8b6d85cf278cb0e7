/*
 * Drives the settings window through its own widgets with clicks and with key and focus events
 * sent straight to them, then checks the visible panel, the message boxes and the stored settings.
 * The window w, the test company k and the reader Ertek come from the fixture's base class. A
 * panel fills its fields when its category is chosen, so settings written beforehand show up in
 * it, and a return to the menu ends the visit. UzenetFigyelo collects the message texts and
 * supplies scripted answers, so it has to exist before the step that may raise a box. Modal
 * windows are handled by a timer queued before the blocking call.
 */
#include "shell/ui/beallitasfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "core/jogosultsagkodok.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/sugo.h"
#include "nav/ui/navonlineszamlabeall.h"
#include "shell/ui/mainform.h"
#include "tests/common/beallitasablak_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using Panel = TBeallitasFoForm::Panel;

// The text is read up to its terminating zero, so the literal needs no length and the accented
// letters arrive as UTF-16.
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The event is delivered synchronously, so the handlers have finished when this returns and the
// caller can check the result on its next line.
void Billentyu(QWidget* w, int kulcs, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent le(QEvent::KeyPress, kulcs, mod);
    QApplication::sendEvent(w, &le);
}

// Moves the focus away from the field as Tab would, so that its exit runs.
void Elhagyas(QWidget* mezo)
{
    // This delivers the event alone: the application's focus widget does not change, so hasFocus()
    // gives no answer about the simulated exit.
    QFocusEvent ki(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(mezo, &ki);
}

// Counterpart of Elhagyas. For the postcode fields it has to come before the text is changed,
// because the exit compares the new postcode with the one present on entry.
void Belepes(QWidget* mezo)
{
    QFocusEvent be(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(mezo, &be);
}

// Adds to the base fixture a shortcut to a filled-in company panel, for tests that need a save to
// succeed unless they spoil something themselves.
class BeallitasAblak : public teszt::BeallitasAblakAlap {
protected:
    // The company data panel of a company that has its data.
    void CegPanel()
    {
        // These go into the store before the click because the click loads the panel. CEG_ORSZAG
        // is not among them: it reads "<nincs>" until a save writes the default country, which
        // lets the tests tell whether a save took place.
        k.Beallitas(QStringLiteral("CEG_IRSZ"), QStringLiteral("6720"));
        k.Beallitas(QStringLiteral("CEG_VAROS"), QStringLiteral("Szeged"));
        k.Beallitas(QStringLiteral("CEG_CIM"), U(u"Kárász utca 1."));
        k.Beallitas(QStringLiteral("CEG_ADOSZAM"), QStringLiteral("12345676-2-06"));
        w->CegesBeallBtn->click();
        // A fatal assertion leaves only this helper, not the test that called it, so the calling
        // test still runs on after a failure here.
        ASSERT_EQ(w->AktualisPanel(), Panel::Cimadatok);
    }
};

// Checks the freshly opened window: the menu is showing, nothing is barred, and the bottom band
// offers no save.
TEST_F(BeallitasAblak, MenuKategoriakkal_MindenKategoriaValaszthato)
{
    EXPECT_EQ(w->windowTitle(), U(u"Beállítások"));
    EXPECT_EQ(w->AblakFejFelirat->text(), U(u"Beállítások"));
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_TRUE(w->FoPanel->isVisible());
    EXPECT_FALSE(w->CimadatokPanel->isVisible());
    EXPECT_EQ(w->KategoriaFelirat->text(), U(u"Válasszon kategóriát!"));
    EXPECT_EQ(w->FoBeallitasokCsoport->title(), U(u"Fő beállítási lehetőségek"));
    EXPECT_EQ(w->GepiBeallitasokCsoport->title(), U(u"Gépre vonatkozó (egyéni) beállítások"));
    // The label has no member of its own in the window's class, so it is looked up by object name
    // inside the frame; renaming it breaks this line.
    EXPECT_EQ(w->FigyelemPanel->findChild<QLabel*>(QStringLiteral("FigyelemLabel"))->text(),
              U(u"A beállítások érvénybe lépéséhez nincs szükség a program újraindítására!"));
    struct Eset {
        TAlakosGomb* gomb;
        const char16_t* felirat;
    } const esetek[] = {
        {w->CegesBeallBtn, u"Céges címadatok"},
        {w->AltBeallBtn, u"Általános beállítások"},
        {w->ZododozasBeallBtn, u"Számlázási beállítások"},
        {w->AjanlatBeallBtn, u"Árajánlat beállításai"},
        {w->DijbekeroBeallBtn, u"Díjbekérő beállításai"},
        {w->EgyebBeallBtn, u"Egyéb beállítások"}, // only opens its menu
        {w->KezelesBeallBtn, u"Kezelési beállítások"},
        {w->NyomtBeallBtn, u"Nyomtató beállítások"},
        {w->SzinBeallBtn, u"Színek testre szabása"},
    };
    // The loop compares captions without clicking, so no category is loaded and the window stays
    // on the menu for the checks that follow.
    for (const Eset& e : esetek) {
        EXPECT_EQ(e.gomb->text(), U(e.felirat));
        EXPECT_TRUE(e.gomb->isEnabled()) << U(e.felirat).toStdString();
        EXPECT_TRUE(e.gomb->isVisible());
    }
    QStringList menu;
    // A disabled entry would get the suffix " (tiltva)", so one list comparison covers the order,
    // the captions and the enabled state together.
    for (QAction* a : w->EgyebBeallMenu->actions())
        menu << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (tiltva)"));
    EXPECT_EQ(menu, (QStringList{U(u"Kattintson a kívánt beállításra:"), U(u"Szállítólevél beállításai"),
                                 U(u"Teljesítési igazolás beállításai"), U(u"Házipénztár beállítások")}));
    // The first entry is the bold prompt above the three selectable settings.
    EXPECT_TRUE(w->EgyebBeallMenu->actions().first()->font().bold());
    // Every one of the twelve panels is there.
    for (int p = 0; p <= static_cast<int>(Panel::Szin); ++p)
        EXPECT_NE(w->PanelWidget(static_cast<Panel>(p)), nullptr) << p;

    // The bottom band of the menu: only "Bezárás".
    EXPECT_EQ(w->MegseBtn->text(), U(u"Bezárás"));
    EXPECT_EQ(w->MegseBtn->BillentyuFelirat(), QStringLiteral("[ Esc ]"));
    // With no panel open there is nothing to save and no tax number to connect, so both buttons
    // are hidden rather than disabled.
    EXPECT_FALSE(w->OkBtn->isVisible());
    EXPECT_FALSE(w->NavFeladasBtn->isVisible());
    EXPECT_TRUE(w->CegesBeallBtn->hasFocus());
    // F10 does nothing on the menu.
    Billentyu(w->CegesBeallBtn, Qt::Key_F10);
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_TRUE(w->isVisible());

    // The picture goes to the test output folder for viewing; the assertion covers that it could
    // be written, not how it looks.
    ASSERT_TRUE(w->grab().save(teszt::KimenetFajl(QStringLiteral("beallitasok-menu.png"))));
}

// JogKodok is static, so this runs without the fixture and without opening a window.
TEST(BeallitasAblakJogok, EveryCodeIsOneOfTheRightsWindow)
{
    // A code the rights window does not list could never be barred.
    const QStringList kodok = TBeallitasFoForm::JogKodok();
    // Panel has twelve values; without the menu itself that leaves eleven categories, and the NAV
    // connection's right makes twelve again. A new category changes this number.
    EXPECT_EQ(kodok.size(), 12);
    for (const QString& kod : kodok)
        EXPECT_NE(JogosultsagKodKeresese(kod), nullptr) << kod.toStdString();
}

TEST_F(BeallitasAblak, JogokNelkulAMenuLatszikDeMindenKategoriaElutasit)
{
    // All eleven category rights are barred at once. The invoicing panel needs both its own right
    // and BEALLIT_KEZELES on the list, since holding either one would let it open.
    k.KorlatozottFelhasznalo(
        {QStringLiteral("BEALLIT_CEGESCIMADATOK"), QStringLiteral("BEALLIT_ALTALANOS"),
         QStringLiteral("BEALLIT_ZODODOZAS"), QStringLiteral("BEALLIT_ARAJANLAT"), QStringLiteral("BEALLIT_DIJBEKERO"),
         QStringLiteral("BEALLIT_TIG"), QStringLiteral("BEALLIT_HAZIPENZTAR"), QStringLiteral("BEALLIT_SZALLITOLEVEL"),
         QStringLiteral("BEALLIT_KEZELES"), QStringLiteral("BEALLIT_NYOMTATO"), QStringLiteral("BEALLIT_SZINEK")});
    EXPECT_TRUE(w->FoPanel->isVisible());
    // Counting starts at 1 because 0 is the menu, which needs no right. The direct call also
    // reaches the three categories that have a menu entry instead of a button.
    for (int p = 1; p <= static_cast<int>(Panel::Szin); ++p) {
        SCOPED_TRACE(p);
        // A fresh watcher in each round keeps the list down to that round's messages, so a second
        // box for the same category would fail the comparison.
        teszt::UzenetFigyelo f;
        w->KategoriaValasztas(static_cast<Panel>(p));
        // The invoicing panel asks its right silently and then the handling right, aloud: one box.
        EXPECT_EQ(f.Szovegek(), QStringList{U(u"Nincs jogosultsága ehhez a funkcióhoz!")});
        EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
        EXPECT_TRUE(w->FoPanel->isVisible());
    }
    // The same refusal again through a real button, to show that the click takes the path with the
    // rights check.
    teszt::UzenetFigyelo f;
    w->CegesBeallBtn->click();
    EXPECT_EQ(f.Szovegek(), QStringList{U(u"Nincs jogosultsága ehhez a funkcióhoz!")});
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
}

// Covers the one category with two acceptable rights, and that barring one category leaves the
// others open.
TEST_F(BeallitasAblak, SzamlazasiPanelJogaAKezelesiJoggalIsMegvan)
{
    // Barred from invoicing only: the handling right lets the panel pass, silently.
    k.KorlatozottFelhasznalo({QStringLiteral("BEALLIT_ZODODOZAS")});
    teszt::UzenetFigyelo f;
    // The user lacks BEALLIT_ZODODOZAS but still has BEALLIT_KEZELES, so the first check fails
    // without a box and the second one succeeds.
    w->KategoriaValasztas(Panel::Zododozas);
    EXPECT_TRUE(f.uzenetek.empty());
    // A right of another category bars only that one.
    k.rendszer.Tilt(k.CegId, Main().AktualisFelhasznaloId, QStringLiteral("BEALLIT_ALTALANOS"));
    // The right was withdrawn while the window was open, and the refusal comes at once: rights are
    // asked at each choice, not remembered from the opening.
    w->KategoriaValasztas(Panel::AltBeall);
    EXPECT_EQ(f.Szovegek(), QStringList{U(u"Nincs jogosultsága ehhez a funkcióhoz!")});
    // The same watcher stays in use, so the refusal just checked has to be cleared before the next
    // check for silence.
    f.uzenetek.clear();
    // click() needs the button to be enabled, not visible, so it works here whichever panel is
    // showing.
    w->CegesBeallBtn->click();
    EXPECT_TRUE(f.uzenetek.empty());
    EXPECT_EQ(w->AktualisPanel(), Panel::Cimadatok);
}

// Follows one full visit to the company panel: load, edit, copy the address, save with F10, then a
// second visit that is cancelled.
TEST_F(BeallitasAblak, CegesAdatokBetoltveMentveVisszaAMenure)
{
    k.Beallitas(QStringLiteral("CEG_ADOSZAM"), QStringLiteral("12345676-2-06"));
    // The store separates lines with "\r\n" while the memo uses "\n". The value is read as
    // "EV-szám: 1\nTel: 2" below and must be back to "\r\n" after the save.
    k.Beallitas(QStringLiteral("Számlakiállító egyéb adatok"), QStringLiteral("EV-szám: 1\r\nTel: 2"));
    k.Beallitas(QStringLiteral("KATA alany"), QStringLiteral("1"));
    // Measured on the menu, before the panel changes the size. The later limit of 2 is the sum of
    // both axes, so a shift of one pixel across and one down still passes.
    const QPoint kozep = BeallitasAblakKozeppont(w.get());
    teszt::UzenetFigyelo f;
    w->CegesBeallBtn->click();
    ASSERT_EQ(w->AktualisPanel(), Panel::Cimadatok);
    EXPECT_TRUE(f.uzenetek.empty());
    EXPECT_TRUE(w->CimadatokPanel->isVisible());
    EXPECT_FALSE(w->FoPanel->isVisible());
    EXPECT_EQ(w->AblakFejFelirat->text(), U(u"Céges címadatok"));
    EXPECT_EQ(w->windowTitle(), U(u"Beállítások"));
    EXPECT_EQ(w->MegseBtn->text(), U(u"Mégse"));
    EXPECT_TRUE(w->OkBtn->isVisible());
    EXPECT_EQ(w->OkBtn->text(), U(u"&Mentés"));
    EXPECT_EQ(w->OkBtn->BillentyuFelirat(), QStringLiteral("[ F10 ]"));
    EXPECT_TRUE(w->NavFeladasBtn->isVisible());
    EXPECT_EQ(w->NavFeladasBtn->text(), U(u"&NAV bekötés"));
    EXPECT_EQ(w->NavFeladasBtn->BillentyuFelirat(), QStringLiteral("[ Alt+N ]"));
    EXPECT_TRUE(w->NavFeladasBtn->isEnabled()); // opens the account window
    // The window grew about its centre.
    EXPECT_LE((BeallitasAblakKozeppont(w.get()) - kozep).manhattanLength(), 2);
    EXPECT_GT(w->width(), w->FoPanel->minimumWidth());

    // Loaded with the defaults and the company's name.
    EXPECT_EQ(w->EditCegNev->text(), QStringLiteral("Teszt Kft."));
    EXPECT_TRUE(w->EditCegNev->isReadOnly());
    EXPECT_EQ(w->EditCegOrszag->text(), U(u"Magyarország"));
    EXPECT_EQ(w->EditPosOrszag->text(), U(u"Magyarország"));
    EXPECT_EQ(w->EditPosNev->text(), QStringLiteral("Teszt Kft."));
    EXPECT_EQ(w->EditAdoszam->text(), QStringLiteral("12345676-2-06"));
    EXPECT_EQ(w->EredetiAdoszam, QStringLiteral("12345676-2-06"));
    EXPECT_EQ(w->EditKiallitoMemo->toPlainText(), QStringLiteral("EV-szám: 1\nTel: 2"));
    EXPECT_TRUE(w->CBKATA->isChecked());
    EXPECT_FALSE(w->CBKiallitoOrszag->isChecked());
    // The company name above is read-only, so typing starts at the country.
    EXPECT_TRUE(w->EditCegOrszag->hasFocus());
    struct Hossz {
        QLineEdit* mezo;
        int hossz;
    } const hosszak[] = {
        {w->EditCegOrszag, 40}, {w->EditCegIrsz, 10},   {w->EditCegVaros, 40}, {w->EditCegCim, 100},
        {w->EditAdoszam, 20},   {w->EditEUAdoszam, 20}, {w->EditPosNev, 100},  {w->EditPosOrszag, 40},
        {w->EditPosIrsz, 10},   {w->EditPosVaros, 40},  {w->EditPosCim, 100},  {w->EditListaSor1, 80},
        {w->EditListaSor2, 35},
    };
    // Going through the fields by table lets a failure name the field by its object name.
    for (const Hossz& h : hosszak)
        EXPECT_EQ(h.mezo->maxLength(), h.hossz) << h.mezo->objectName().toStdString();
    // The limits quoted in the two tooltips, 80 and 35, are the maxLength values checked above, so
    // a changed limit has to be changed in both places.
    EXPECT_EQ(w->EditListaSor1->toolTip(), U(u"Az 1. sor maximum 80 karakter lehet!"));
    EXPECT_EQ(w->EditListaSor2->toolTip(), U(u"A 2. sor maximum 35 karakter lehet!"));
    EXPECT_EQ(w->CBKATA->text(), U(u"KATA (kisadózók tételes adója) szerint adózik a cég"));
    EXPECT_EQ(w->CBFelhasznaloNyomt->text(), U(u"Felhasználói fiók (teljes név) megjelenítése a bizonylatokon"));
    EXPECT_EQ(w->CBKiallitoOrszag->text(), U(u"Ország megjelenítése a számlán"));
    EXPECT_EQ(w->BtnCimatvet->text(), U(u"Számlázási &cím átvétele >>"));

    w->EditCegIrsz->setText(QStringLiteral("6720"));
    w->EditCegVaros->setText(QStringLiteral("Szeged"));
    w->EditCegCim->setText(U(u"Kárász utca 1."));
    // The blanks around the text are there to be removed: the stored value is expected as "Teszt
    // Kft." without them.
    w->EditListaSor1->setText(QStringLiteral(" Teszt Kft. "));
    w->CBFelhasznaloNyomt->setChecked(true);
    ASSERT_TRUE(w->grab().save(teszt::KimenetFajl(QStringLiteral("beallitasok-cimadatok.png"))));

    // The postal group takes the billing one, name included.
    w->EditPosCim->setText(QStringLiteral("Pf. 1."));
    // The button overwrites a postal address that is already filled, here "Pf. 1.", whereas
    // leaving the billing address field fills an empty one.
    w->BtnCimatvet->click();
    EXPECT_EQ(w->EditPosNev->text(), QStringLiteral("Teszt Kft."));
    EXPECT_EQ(w->EditPosIrsz->text(), QStringLiteral("6720"));
    EXPECT_EQ(w->EditPosVaros->text(), QStringLiteral("Szeged"));
    EXPECT_EQ(w->EditPosCim->text(), U(u"Kárász utca 1."));

    // The key is sent to an edit field, not to the window, so this also shows that F10 saves from
    // inside the form.
    Billentyu(w->EditListaSor1, Qt::Key_F10);
    EXPECT_TRUE(f.uzenetek.empty()) << f.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    // Back on the menu the focus is on the button of the category just left, so the keyboard user
    // continues from the same place.
    EXPECT_TRUE(w->CegesBeallBtn->hasFocus());
    EXPECT_EQ(w->AblakFejFelirat->text(), U(u"Beállítások"));
    EXPECT_EQ(w->MegseBtn->text(), U(u"Bezárás"));
    // The menu is smaller than the panel, so the window shrinks again, about the same centre it
    // had at the start.
    EXPECT_LE((BeallitasAblakKozeppont(w.get()) - kozep).manhattanLength(), 2);
    EXPECT_EQ(Ertek(QStringLiteral("CEG_IRSZ")), QStringLiteral("6720"));
    EXPECT_EQ(Ertek(QStringLiteral("CEG_POSCIM")), U(u"Kárász utca 1."));
    EXPECT_EQ(Ertek(QStringLiteral("Lista 1.sor")), QStringLiteral("Teszt Kft."));
    EXPECT_EQ(Ertek(QStringLiteral("Keszito nyomtatasa a bizonylaton")), QStringLiteral("1"));
    EXPECT_EQ(Ertek(U(u"Számlakiállító egyéb adatok")), QStringLiteral("EV-szám: 1\r\nTel: 2"));

    // Each visit reloads: an edit that was not saved is gone.
    w->CegesBeallBtn->click();
    // The edit stays in the field alone; cancelling writes nothing, and the next click loads the
    // stored address over it.
    w->EditCegCim->setText(QStringLiteral("Eldobott"));
    w->MegseBtn->click();
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    w->CegesBeallBtn->click();
    EXPECT_EQ(w->EditCegCim->text(), U(u"Kárász utca 1."));
}

// Each row spoils one thing in an otherwise valid panel, expects exactly one warning with the
// focus on the culprit, then repairs it before the next row.
TEST_F(BeallitasAblak, MentesEllenorzeseiAMezotFokuszaljak)
{
    CegPanel();
    // A null uritendo marks the memo row, where the fault is too many lines rather than an empty
    // field.
    struct Eset {
        QLineEdit* uritendo;
        QWidget* fokusz;
        const char16_t* uzenet;
    } const esetek[] = {
        {w->EditCegIrsz, w->EditCegIrsz, u"Kérem, adja meg a számlázási címhez tartozó irányítószámot!"},
        {w->EditCegVaros, w->EditCegVaros, u"Kérem, adja meg a számlázási címhez tartozó várost!"},
        {w->EditCegCim, w->EditCegCim, u"Kérem, adja meg a számlázási címet!"},
        {w->EditAdoszam, w->EditAdoszam, u"Kérem, adja meg az adószámot!"},
        {nullptr, w->EditKiallitoMemo, u"A helyes számlakép érdekében az egyéb adatok maximum 7 sorból állhatnak!"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(U(e.uzenet).toStdString());
        QString regi;
        if (e.uritendo) {
            regi = e.uritendo->text();
            // Two blanks instead of an empty text: a field holding nothing but spaces has to count
            // as not filled in.
            e.uritendo->setText(QStringLiteral("  "));
        } else {
            // Eight lines, one over the limit of seven.
            w->EditKiallitoMemo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
        }
        teszt::UzenetFigyelo f;
        w->OkBtn->click();
        // Fatal, because the next lines index the first message.
        ASSERT_EQ(f.uzenetek.size(), 1u);
        EXPECT_EQ(f.uzenetek[0].szoveg, U(e.uzenet));
        EXPECT_EQ(f.uzenetek[0].cim, U(u"Figyelmeztetés"));
        EXPECT_EQ(w->AktualisPanel(), Panel::Cimadatok);
        EXPECT_TRUE(e.fokusz->hasFocus());
        // The memo gets exactly seven lines back, so the successful save at the end also proves
        // that the limit itself is accepted.
        if (e.uritendo)
            e.uritendo->setText(regi);
        else
            w->EditKiallitoMemo->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
    }
    // Nothing was written by the failed saves; now all is well.
    EXPECT_EQ(Ertek(QStringLiteral("CEG_ORSZAG")), QStringLiteral("<nincs>"));
    teszt::UzenetFigyelo f;
    w->OkBtn->click();
    EXPECT_TRUE(f.uzenetek.empty()) << f.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_EQ(Ertek(QStringLiteral("CEG_ORSZAG")), U(u"Magyarország"));
}

// A number starting with HU raises a question instead of a refusal, so the user can insist on it.
TEST_F(BeallitasAblak, HuAdoszamKerdesNemreMaradIgenreMent)
{
    CegPanel();
    // Lower case on purpose of the check: the prefix is recognised in either case.
    w->EditAdoszam->setText(QStringLiteral("hu12345676"));
    {
        // The scripted false answers the question with No. The block ends this watcher before the
        // next one, with its Yes, is created.
        teszt::UzenetFigyelo v({false});
        w->OkBtn->click();
        ASSERT_EQ(v.uzenetek.size(), 1u);
        EXPECT_EQ(v.uzenetek[0].tipus, UzenetTipus::Kerdes);
        EXPECT_EQ(v.uzenetek[0].cim, U(u"Kérdés"));
        EXPECT_TRUE(v.uzenetek[0].szoveg.startsWith(
            U(u"Figyelem! Az adószám mezőben csak akkor adjon meg magyar EU adószámot")));
        EXPECT_EQ(w->AktualisPanel(), Panel::Cimadatok);
        EXPECT_TRUE(w->EditAdoszam->hasFocus());
        EXPECT_EQ(Ertek(QStringLiteral("CEG_ADOSZAM")), QStringLiteral("12345676-2-06"));
    }
    teszt::UzenetFigyelo v({true});
    w->OkBtn->click();
    EXPECT_EQ(v.uzenetek.size(), 1u);
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    // The number is stored as typed, with the prefix still in lower case.
    EXPECT_EQ(Ertek(QStringLiteral("CEG_ADOSZAM")), QStringLiteral("hu12345676"));
}

TEST_F(BeallitasAblak, AzOnlineEllenorzesAHorgonAtFut)
{
    k.Beallitas(QStringLiteral("NAVONLINE-USER"), QStringLiteral("techuser1"));
    QStringList kerdezett;
    // The hook replaces the network query. It notes what was asked and returns "-1", which the
    // window reports as a number that does not exist.
    w->OnlineAdoszamLekerdezes = [&](const QString& alap, bool, TNAVAdoszambolCim&) {
        kerdezett << alap;
        return std::optional<QString>(QStringLiteral("-1"));
    };
    CegPanel();
    // Blanks only: no change, no query.
    w->EditAdoszam->setText(QStringLiteral(" 12345676-2-06 "));
    teszt::UzenetFigyelo f;
    // Both sides are compared without surrounding blanks, so " 12345676-2-06 " equals the loaded
    // number and the save goes through unasked.
    w->OkBtn->click();
    EXPECT_TRUE(kerdezett.isEmpty());
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    w->CegesBeallBtn->click();
    w->EditAdoszam->setText(QStringLiteral("10773381-2-41"));
    w->OkBtn->click();
    // The query receives the first eight digits alone: 10773381-2-41 is asked as 10773381, while
    // the message quotes the whole number.
    EXPECT_EQ(kerdezett, QStringList{QStringLiteral("10773381")});
    EXPECT_EQ(f.Szovegek(),
              QStringList{U(u"NAV online ellenőrzés alapján a megadott adószám (10773381-2-41) nem létezik!")});
    EXPECT_EQ(w->AktualisPanel(), Panel::Cimadatok);
    EXPECT_TRUE(w->EditAdoszam->hasFocus());
}

TEST_F(BeallitasAblak, CimKeresesekAMezokElhagyasakor)
{
    // The lookups use this table, so the rows have to be there before the first field is left.
    k.Sql(QStringLiteral("insert into irsz (irsz, varos) values ('6720', 'Szeged'), ('2000', 'Szentendre')"));
    w->CegesBeallBtn->click();
    Belepes(w->EditCegIrsz);
    // The trailing blank is dropped: "6720 " finds Szeged and reaches the empty postal group as
    // "6720".
    w->EditCegIrsz->setText(QStringLiteral("6720 "));
    Elhagyas(w->EditCegIrsz);
    EXPECT_EQ(w->EditCegVaros->text(), QStringLiteral("Szeged"));
    EXPECT_EQ(w->EditPosIrsz->text(), QStringLiteral("6720"));
    EXPECT_EQ(w->EditPosVaros->text(), QStringLiteral("Szeged"));
    // A hand-corrected city stays when the same postcode is left again.
    w->EditCegVaros->setText(QStringLiteral("Szeged-Tápé"));
    // Entered and left without a change, so the postcode equals the one remembered on entry and no
    // lookup replaces the city.
    Belepes(w->EditCegIrsz);
    Elhagyas(w->EditCegIrsz);
    EXPECT_EQ(w->EditCegVaros->text(), U(u"Szeged-Tápé"));
    // The address fills the empty postal address.
    w->EditCegCim->setText(QStringLiteral("Fő tér 1."));
    // No entry event is needed here, since the address is copied according to the postal field
    // being empty, not to what changed.
    Elhagyas(w->EditCegCim);
    EXPECT_EQ(w->EditPosCim->text(), QStringLiteral("Fő tér 1."));
    // Postal group: a postcode gives the postal city only.
    w->EditPosVaros->clear();
    Belepes(w->EditPosIrsz);
    w->EditPosIrsz->setText(QStringLiteral("2000"));
    Elhagyas(w->EditPosIrsz);
    EXPECT_EQ(w->EditPosVaros->text(), QStringLiteral("Szentendre"));
    // The lookup in the postal group does not reach back into the billing group.
    EXPECT_EQ(w->EditCegVaros->text(), U(u"Szeged-Tápé"));
    // Abroad a postcode gives no city, but a city gives a postcode.
    w->EditCegOrszag->setText(QStringLiteral("Ausztria"));
    w->EditCegVaros->setText(QStringLiteral("Wien"));
    Belepes(w->EditCegIrsz);
    w->EditCegIrsz->setText(QStringLiteral("2000"));
    Elhagyas(w->EditCegIrsz);
    EXPECT_EQ(w->EditCegVaros->text(), QStringLiteral("Wien"));
    // The postcode is emptied first so that the reverse lookup has a field to fill: Szentendre
    // gives 2000 although the country is still Ausztria.
    w->EditCegIrsz->clear();
    w->EditCegVaros->setText(QStringLiteral("Szentendre"));
    Elhagyas(w->EditCegVaros);
    EXPECT_EQ(w->EditCegIrsz->text(), QStringLiteral("2000"));
}

TEST_F(BeallitasAblak, BezarasCsakAMenun_EscVisszater)
{
    CegPanel();
    // On a panel the close request is turned down and the panel stays, so unsaved edits are not
    // lost; leaving goes through cancel or save.
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->AktualisPanel(), Panel::Cimadatok);
    Billentyu(w->EditCegCim, Qt::Key_Escape);
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_TRUE(w->isVisible());
    // Esc inside the memo cancels too.
    w->CegesBeallBtn->click();
    w->EditKiallitoMemo->setFocus();
    // The memo is a multi-line editor with key handling of its own, so it is tested separately
    // from the line edits.
    Billentyu(w->EditKiallitoMemo, Qt::Key_Escape);
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    // On the menu the window closes, saving nothing.
    EXPECT_EQ(Ertek(QStringLiteral("CEG_ORSZAG")), QStringLiteral("<nincs>"));
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
}

// Enter either steps to the next field or saves, depending on EnterNavigacio; both settings are
// tried on a new window.
TEST_F(BeallitasAblak, EnterNavigacioBekapcsolvaSosemMent)
{
    // The old window is destroyed first; assigning the new one directly would construct it while
    // the old one still existed.
    w.reset();
    Main().EnterNavigacio = true;
    w = std::make_unique<TBeallitasFoForm>();
    w->show();
    // hasFocus() is true only in the active window, so the window is activated and the pending
    // events processed before the focus checks.
    w->activateWindow();
    QApplication::processEvents();
    CegPanel();
    EXPECT_FALSE(w->OkBtn->isDefault());
    // ClickFocus takes the widget out of the Tab order, while a mouse click can still focus it.
    EXPECT_EQ(w->BtnCimatvet->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(w->EditKiallitoMemo->focusPolicy(), Qt::ClickFocus);
    ASSERT_TRUE(w->EditCegOrszag->hasFocus());
    Billentyu(w->EditCegOrszag, Qt::Key_Return);
    EXPECT_FALSE(w->EditCegOrszag->hasFocus());
    EXPECT_EQ(w->AktualisPanel(), Panel::Cimadatok);
    EXPECT_EQ(Ertek(QStringLiteral("CEG_ORSZAG")), QStringLiteral("<nincs>"));

    w.reset();
    Main().EnterNavigacio = false;
    w = std::make_unique<TBeallitasFoForm>();
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    CegPanel();
    // In a dialog Enter in a line edit presses the default button, so with the navigation off the
    // same key saves and returns to the menu.
    EXPECT_TRUE(w->OkBtn->isDefault());
    EXPECT_EQ(w->EditKiallitoMemo->focusPolicy(), Qt::StrongFocus);
    teszt::UzenetFigyelo f;
    Billentyu(w->EditCegOrszag, Qt::Key_Return);
    EXPECT_TRUE(f.uzenetek.empty()) << f.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_EQ(Ertek(QStringLiteral("CEG_ORSZAG")), U(u"Magyarország"));
}

TEST_F(BeallitasAblak, NavBekotesJogEsValosAdoszam)
{
    int hivas = 0;
    // The hook counts the calls and returns false, as for a cancelled account window.
    w->NavFiokBeallitas = [&](TBeallitasFoForm& a) {
        ++hivas;
        EXPECT_EQ(&a, BeallitasFoForm());
        return false;
    };
    CegPanel();
    EXPECT_TRUE(w->NavFeladasBtn->isEnabled());
    teszt::UzenetFigyelo f;
    // The eighth digit is a check digit. With weights 9, 7, 3, 1 repeating, 1234567 gives
    // 9+14+9+4+45+42+21 = 144, and 10-4 = 6, so 12345676 is valid and 12345675 is not.
    w->EditAdoszam->setText(QStringLiteral(" 12345675-2-06 "));
    w->NavFeladasBtn->click();
    EXPECT_EQ(f.Szovegek(), QStringList{U(u"A NAV Online Számla fiók beállítása előtt adja meg valós adószámát!")});
    // The field is trimmed even when the number is refused.
    EXPECT_EQ(w->EditAdoszam->text(), QStringLiteral("12345675-2-06"));
    EXPECT_TRUE(w->EditAdoszam->hasFocus());
    EXPECT_EQ(hivas, 0);
    f.uzenetek.clear();
    w->EditAdoszam->setText(QStringLiteral("12345676-2-06 "));
    w->NavFeladasBtn->click();
    EXPECT_TRUE(f.uzenetek.empty());
    EXPECT_EQ(hivas, 1);
    EXPECT_EQ(w->EditAdoszam->text(), QStringLiteral("12345676-2-06"));
    // Barred from the connection: the rights message, no window.
    hivas = 0;
    // The right is asked at the click, so the button can still be pressed and answers with the
    // message.
    k.KorlatozottFelhasznalo({QStringLiteral("NAVBEKOTES")});
    w->NavFeladasBtn->click();
    EXPECT_EQ(f.Szovegek(), QStringList{U(u"Nincs jogosultsága ehhez a funkcióhoz!")});
    EXPECT_EQ(hivas, 0);
}

// Without a hook of the test's own the button opens the account window for the panel's number;
// cancelled, the loaded number stays.
TEST_F(BeallitasAblak, NavBekotesAFiokAblakotNyitja)
{
    CegPanel();
    w->EditAdoszam->setText(QStringLiteral(" 10773381-2-41 "));
    QString adoszam;
    bool megnyilt = false;
    // The click below blocks in the account window's own event loop. The timer is queued
    // beforehand and fires inside that loop, where the window is the active modal widget.
    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<TNAVOnlineszamlaBeallForm*>(QApplication::activeModalWidget())) {
            megnyilt = true;
            adoszam = f->Adoszam;
            // Ends the modal loop; without it the click would not return.
            f->reject();
        }
    });
    teszt::UzenetFigyelo f;
    w->NavFeladasBtn->click();
    EXPECT_TRUE(megnyilt);
    EXPECT_EQ(adoszam, QStringLiteral("10773381-2-41"));
    EXPECT_EQ(w->EredetiAdoszam, QStringLiteral("12345676-2-06"));
    EXPECT_TRUE(f.uzenetek.empty()) << f.Szovegek().join(u'|').toStdString();
}

// The account window stores the tax number and sets the loaded one: the same number is then no
// change, so the next save asks nothing online.
TEST_F(BeallitasAblak, SikeresNavBekotesUtanNincsOnlineEllenorzes)
{
    int online = 0;
    w->OnlineAdoszamLekerdezes = [&](const QString&, bool, TNAVAdoszambolCim&) {
        ++online;
        return std::optional<QString>(QStringLiteral("1"));
    };
    // Does what a successful setup does: stores the number and moves EredetiAdoszam along with it.
    // The save then compares 10773381-2-41 with itself and sees no change.
    w->NavFiokBeallitas = [&](TBeallitasFoForm& a) {
        k.Beallitas(QStringLiteral("NAVONLINE-USER"), QStringLiteral("techuser1"));
        k.Beallitas(QStringLiteral("CEG_ADOSZAM"), a.EditAdoszam->text().trimmed());
        a.EredetiAdoszam = a.EditAdoszam->text().trimmed();
        return true;
    };
    CegPanel();
    w->EditAdoszam->setText(QStringLiteral("10773381-2-41"));
    teszt::UzenetFigyelo f;
    w->NavFeladasBtn->click();
    w->OkBtn->click();
    EXPECT_TRUE(f.uzenetek.empty()) << f.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(online, 0);
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_EQ(Ertek(QStringLiteral("CEG_ADOSZAM")), QStringLiteral("10773381-2-41"));
}

TEST_F(BeallitasAblak, SugoALathatoPanelOldalat)
{
    std::vector<QUrl> megnyitott;
    // The previous opener is kept and put back before the assertions, because a fatal one would
    // leave the test with an opener that refers to the local list.
    const SugoMegnyito regi = SetSugoMegnyito([&](const QUrl& u) {
        megnyitott.push_back(u);
        return true;
    });
    teszt::UzenetFigyelo f;
    Billentyu(w->CegesBeallBtn, Qt::Key_F1);
    w->CegesBeallBtn->click();
    // The second request uses the help button instead of F1, and comes after the panel change, so
    // the page has to follow the visible panel.
    w->SugoGomb->click();
    SetSugoMegnyito(regi);
    EXPECT_TRUE(f.uzenetek.empty()) << f.Szovegek().join(u'|').toStdString(); // the pages exist
    ASSERT_EQ(megnyitott.size(), 2u);
    EXPECT_EQ(megnyitott[0].fileName(), QStringLiteral("beallitasok.htm"));
    EXPECT_EQ(megnyitott[1].fileName(), QStringLiteral("beallitasok_cimadatok.htm"));
}

// The main window's "Beállítások" button hides the settings reminder and opens the window.
TEST_F(BeallitasAblak, FoablakGombjaElrejtiAFigyelmeztetest)
{
    // Destroys the fixture's window first, so the global instance checked below is the one the
    // main window opens.
    w.reset();
    TMainForm f;
    f.FigyelemShapeTag = 1;
    f.FigyelemShape->show();
    bool latta = false;
    QTimer::singleShot(0, [&] {
        auto* b = qobject_cast<TBeallitasFoForm*>(QApplication::activeModalWidget());
        latta = b && b == BeallitasFoForm();
        // isHidden() reports the widget's own state. The main window is not shown in this test, so
        // isVisible() would be false even if the reminder had not been hidden.
        EXPECT_TRUE(f.FigyelemShape->isHidden());
        if (b)
            b->MegseBtn->click();
    });
    teszt::UzenetFigyelo u;
    f.FunkcioInditasa(QStringLiteral("BeallBtn"));
    EXPECT_TRUE(latta);
    // The call returns after the modal window has closed, and by then the global instance has to
    // be cleared.
    EXPECT_EQ(BeallitasFoForm(), nullptr);
    EXPECT_TRUE(f.BeallBtn->isEnabled());
}

} // namespace
