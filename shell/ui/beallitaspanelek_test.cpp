/*
 * Drives the settings panels through the real settings window: a test chooses a panel, sets its
 * controls, runs the window's save and reads the stored values back. Stored keys come back through
 * two readers, Ertek and Gepi, and which one a test uses shows where that key is kept. Values a
 * panel must have in its store are written before the panel is chosen, because choosing it is what
 * loads them. Saving also changes the global Main() state, so the fixture keeps a copy and puts it
 * back after each test.
 */
#include "shell/ui/beallitaspanelek.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

#include "core/beallitasok.h"
#include "core/regbeallitas.h"
#include "core/ui/ablakmemoria.h"
#include "shell/ui/mainform.h"
#include "tests/common/shell_tesztadat.h"
#include "tests/common/beallitasablak_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using Panel = TBeallitasFoForm::Panel;

// Reads up to the terminating zero, so it is meant for u"" literals, which keep the accented
// letters whatever the narrow encoding is.
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// Types the text into the field as the keyboard would.
void Gepeles(QWidget* mezo, const QString& szoveg)
{
    // One key press per character, with key code 0: a line edit takes the character from the
    // event's text. Unlike setText, this goes the way of user input, so typing limits and letter
    // conversion apply. sendEvent returns after delivery, so the text can be checked at once.
    for (QChar c : szoveg) {
        QKeyEvent le(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(mezo, &le);
    }
}

// Sends the field a focus-out event so that its exit handling runs. The real focus does not move,
// so hasFocus() tells nothing about this call.
void Elhagyas(QWidget* mezo)
{
    QFocusEvent ki(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(mezo, &ki);
}

// Fixture around the settings window of the base class: fixed printer names, readers for stored
// values and a restored Main() after each test.
class BeallitasPanelAblak : public teszt::BeallitasAblakAlap {
protected:
    void SetUp() override
    {
        // Copied before the base class starts, so changes made to Main() during its set-up are
        // undone as well.
        m_elotte = std::make_unique<MainAllapot>(Main());
        BeallitasAblakAlap::SetUp();
    }
    // Needs the window w to exist already, since the panels object is taken from it.
    void Elokeszites() override
    {
        p = w->Panelek;
        // A fixed list in place of the computer's own printers, so the combo contents can be
        // compared exactly. "Screen" is there to prove that it is left out of the combo.
        p->NyomtatoLista = [] {
            return QStringList{QStringLiteral("Default"), QStringLiteral("Screen"), QStringLiteral("HP LaserJet")};
        };
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the base class finishes first, so whatever it still changes in
        // Main() is overwritten by the saved copy.
        BeallitasAblakAlap::TearDown();
        Main() = *m_elotte;
    }

    // The fallback "<nincs>" tells a key that was never written from one stored as empty text;
    // tests compare with it to prove that a save did or did not happen.
    static QString Gepi(const QString& szakasz, const QString& nev)
    {
        return GetRegFuggo(true, szakasz, nev, QStringLiteral("<nincs>"));
    }
    // Finds a control by object name and type. A wrong name or type records a failure but does not
    // end the test, and null is returned, so a caller that can go on without the control has to
    // check for it.
    template <class T> T* Mezo(const char* nev)
    {
        auto* m = w->findChild<T*>(QString::fromLatin1(nev));
        EXPECT_NE(m, nullptr) << nev;
        return m;
    }
    // The panel opened by its button or menu item; its header shows the caption.
    void Megnyitas(Panel panel, const char16_t* felirat)
    {
        // Goes straight to the window's panel choice; the buttons and menu items leading there are
        // covered by MenuGombjaiEsEgyebMenuMukodik.
        w->KategoriaValasztas(panel);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(w->AktualisPanel(), panel);
        EXPECT_TRUE(w->PanelWidget(panel)->isVisible());
        EXPECT_EQ(w->AblakFejFelirat->text(), U(felirat));
    }
    // Saves a picture of the whole window for people to look at. The test fails only if the file
    // cannot be written; the picture is not compared with anything.
    void Kep(const char* nev) { ASSERT_TRUE(w->grab().save(teszt::KimenetFajl(QString::fromLatin1(nev)))); }

    // Set in Elokeszites from the window; the fixture does not delete it.
    TBeallitasPanelek* p = nullptr;

private:
    // A pointer, so that the copy is made in SetUp and not when the fixture is constructed.
    std::unique_ptr<MainAllapot> m_elotte;
};

// What a control shows: a check box "1"/"0", a field its text, a combo its item.
QString Mutat(QWidget* m)
{
    if (auto* c = qobject_cast<QCheckBox*>(m))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* e = qobject_cast<QLineEdit*>(m))
        return e->text();
    // With no item selected this is empty text.
    if (auto* c = qobject_cast<QComboBox*>(m))
        return c->currentText();
    // Radio buttons are shown like check boxes, so each button of a pair gets its own expected
    // value, as with HaziLapA4 "1" and HaziLapA5 "0".
    if (auto* r = qobject_cast<QRadioButton*>(m))
        return r->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // No expected value is "?", so a control of another type fails the comparison instead of
    // passing unnoticed.
    return QStringLiteral("?");
}

// One panel's expected state on opening: its header caption, object names paired with the text
// Mutat must give, the control that gets the focus, and the file name of the picture.
struct AlapEset {
    Panel panel;
    const char16_t* felirat;
    std::vector<std::pair<const char*, const char16_t*>> mezok;
    const char* fokusz;
    const char* kep;
};

// Every panel is opened without the test storing anything first, so the table holds the values
// that appear by default.
TEST_F(BeallitasPanelAblak, MindenPanelAlapertekekkelFeliratokkalKepekkel)
{
    // Combos are listed with the text the user sees, not with the stored value. Hidden controls
    // can be listed too, because lookup by name does not depend on visibility: EditAjanlatKepmeret
    // is expected to hold 50 while pictures are off. The colour boxes are left out, as Mutat has
    // no text for them; one appears only as the focus of its panel.
    const AlapEset esetek[] = {
        {Panel::Ajanlat,
         u"Árajánlat beállításai",
         {{"EditAjanlatIndulo", u"1"},
          {"EditAjanlatLejarat", u"14"},
          {"CBAjanlatOsszevon", u"1"},
          {"EditAjanlatPeldany", u"1"},
          {"CBTelefonAjanlat", u"0"},
          {"CBTermekkodAjanlat", u"0"},
          {"CBKepAjanlat", u"0"},
          {"EditAjanlatKepmeret", u"50"},
          {"CBSumRejtAjanlat", u"0"},
          {"CBAjanlatEarCombo", u"Kedvezményes és eredeti nettó ár"}},
         "EditAjanlatIndulo",
         "beallitasok-ajanlat.png"},
        {Panel::Dijbekero,
         u"Díjbekérő beállításai",
         {{"EditDijbekeroIndulo", u"1"},
          {"EditDijbekeroPeldany", u"1"},
          {"CBTermekkodDijbekero", u"0"},
          {"CBDijbekeroEarCombo", u"Kedvezményes és eredeti nettó ár"}},
         "EditDijbekeroIndulo",
         "beallitasok-dijbekero.png"},
        {Panel::Szallitolevel,
         u"Szállítólevél beállításai",
         {{"CBSzallitolevelKelteModosithato", u"1"},
          {"CBSzallitolevelSzigoru", u"0"},
          {"CBSzallitolevelnelOsszevon", u"1"},
          {"CBSzallitoPartnerTel", u"0"},
          {"CBSzallitoMegrendelesszama", u"0"},
          {"CBSzallitoMegnemszamlazott", u"0"},
          {"EditSzallitolevelPeldany", u"2"},
          {"CBTermekkodNyomtSzallitolevel", u"0"},
          {"CBVTSZNyomtSzallitolevel", u"0"},
          {"CBArNyomtSzallitolevel", u"1"},
          {"CBSzallitolevelEarCombo", u"Kedvezményes nettó ár"},
          {"EditAlairas1Szallitolevel", u""},
          {"EditAlairas2Szallitolevel", u""}},
         "CBSzallitolevelKelteModosithato",
         "beallitasok-szallitolevel.png"},
        {Panel::TIG,
         u"Teljesítési igazolás beállításai",
         {{"EditTIGIndulo", u"1"},
          {"EditTIGPeldany", u"1"},
          {"CBTermekkodTIG", u"0"},
          {"CBTIGEarCombo", u"Kedvezményes és eredeti nettó ár"},
          {"CBMarszamlazottTIG", u"0"}},
         "EditTIGIndulo",
         "beallitasok-tig.png"},
        {Panel::Hazipenztar,
         u"Házipénztár beállítások",
         {{"CBHazipenztarKell", u"1"},
          {"HaziLapA4", u"1"},
          {"HaziLapA5", u"0"},
          {"EditHPBevPLD", u"3"},
          {"EditHPKiaPLD", u"2"},
          {"HPTelephelyElotag", u""},
          {"CBHaziBizonylatraCegnev", u"1"}},
         "CBHazipenztarKell",
         "beallitasok-hazipenztar.png"},
        {Panel::Nyomt,
         u"Nyomtató beállítások",
         {{"NyomtatoCombo", u"Alapértelmezett"},
          {"TalcaCombo", u"Alapértelmezett"},
          {"ComboDuplex", u"Kikapcsolva"},
          {"BoritekNyomtatoCombo", u"Alapértelmezett"},
          {"BoritekTalcaCombo", u"Alapértelmezett"},
          {"PDFCombo", u"Beágyazott betűkkel (nagy fájlméret)"},
          {"PDFComboQual", u"Gyors"},
          {"EditListaFelsoMargo", u"8"},
          {"EditListaAlsoMargo", u"8"},
          {"EditZododoFelsoMargo", u"8"},
          {"EditZododoAlsoMargo", u"8"}},
         "NyomtatoCombo",
         "beallitasok-nyomtato.png"},
        {Panel::Szin,
         u"Színek testre szabása",
         {{"EditTablazatBetuMeret", u"8"}},
         "CO_szamlanormal",
         "beallitasok-szinek.png"},
    };
    for (const AlapEset& e : esetek) {
        SCOPED_TRACE(U(e.felirat).toStdString());
        // Made before the panel is opened, so a message raised while loading is caught too.
        teszt::UzenetFigyelo f;
        Megnyitas(e.panel, e.felirat);
        EXPECT_TRUE(f.uzenetek.empty()) << f.Szovegek().join(u'|').toStdString();
        for (const auto& [nev, ertek] : e.mezok) {
            if (QWidget* m = Mezo<QWidget>(nev)) {
                EXPECT_EQ(Mutat(m), U(ertek)) << nev;
            }
        }
        EXPECT_TRUE(Mezo<QWidget>(e.fokusz)->hasFocus());
        EXPECT_TRUE(w->OkBtn->isVisible());
        Kep(e.kep);
        // Cancelling must lead back to the main panel, from which the next row starts.
        w->MegseBtn->click();
        EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    }
}

TEST_F(BeallitasPanelAblak, MenuGombjaiEsEgyebMenuMukodik)
{
    for (TAlakosGomb* g : {w->AjanlatBeallBtn, w->DijbekeroBeallBtn, w->NyomtBeallBtn, w->SzinBeallBtn})
        EXPECT_TRUE(g->isEnabled()) << g->text().toStdString();
    // The menu has four items and the first is not tried here, hence the i + 1 below: i = 0 pairs
    // the second item with Szallitolevel, i = 2 the fourth with Hazipenztar.
    const QList<QAction*> menu = w->EgyebBeallMenu->actions();
    ASSERT_EQ(menu.size(), 4);
    const Panel panelek[] = {Panel::Szallitolevel, Panel::TIG, Panel::Hazipenztar};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(menu[i + 1]->isEnabled());
        menu[i + 1]->trigger();
        EXPECT_EQ(w->AktualisPanel(), panelek[i]);
        // Holds only while the menu texts and the panel captions are the same, letter for letter.
        EXPECT_EQ(w->AblakFejFelirat->text(), menu[i + 1]->text());
        w->MegseBtn->click();
    }
    w->AjanlatBeallBtn->click();
    EXPECT_EQ(w->AktualisPanel(), Panel::Ajanlat);
}

// Covers the checks of the quote panel, the normalising of saved numbers and the picture size,
// which depends on its check box.
TEST_F(BeallitasPanelAblak, AjanlatKepmeretEllenorzesekEsMentes)
{
    // Stored before the panel is opened, as opening is what reads it.
    k.Beallitas(U(u"Árajánlat kép max méret"), QStringLiteral("40"));
    Megnyitas(Panel::Ajanlat, u"Árajánlat beállításai");
    // The size field shows only while pictures are printed.
    EXPECT_FALSE(p->EditAjanlatKepmeret->isVisible());
    p->CBKepAjanlat->setChecked(true);
    EXPECT_TRUE(p->EditAjanlatKepmeret->isVisible());
    for (QLabel* c : p->KepmeretCimkek)
        EXPECT_TRUE(c->isVisible());
    Kep("beallitasok-ajanlat-kep.png");

    struct Eset {
        const char* mezo;
        const char16_t* ertek;
        const char16_t* uzenet;
    } const hibak[] = {
        {"EditAjanlatKepmeret", u"71", u"A kép méretének 25-70 milliméter közé kell esnie!"},
        {"EditAjanlatPeldany", u"0", u"A példányszám nem lehet 1-nél kisebb érték!"},
        {"EditAjanlatIndulo", u"0", u"Az árajánlat kezdő sorszámának legalább 1-től kell indulnia!"},
    };
    // The wrong values pile up: in the second row the size is still 71, and in the third the
    // copies are still 0 as well. Since each save must give exactly one message, the rows also fix
    // the order of the checks: starting number, then copies, then picture size, stopping at the
    // first failure.
    for (const Eset& e : hibak) {
        SCOPED_TRACE(e.mezo);
        // setText does not make the field lose the focus, so a starting number of "0" reaches the
        // check instead of being replaced by "1" on exit.
        Mezo<QLineEdit>(e.mezo)->setText(U(e.ertek));
        teszt::UzenetFigyelo f;
        w->RendbenActExecute();
        EXPECT_EQ(f.Szovegek(), QStringList{U(e.uzenet)});
        EXPECT_EQ(w->AktualisPanel(), Panel::Ajanlat);
        EXPECT_TRUE(Mezo<QLineEdit>(e.mezo)->hasFocus());
    }
    p->EditAjanlatIndulo->setText(QStringLiteral("0042"));
    p->EditAjanlatPeldany->setText(QStringLiteral("3"));
    // 25 is the lowest size allowed, so this also proves that the limit itself is accepted.
    p->EditAjanlatKepmeret->setText(QStringLiteral("25"));
    p->CBAjanlatEarCombo->setCurrentIndex(2);
    teszt::UzenetFigyelo f;
    w->RendbenActExecute();
    EXPECT_TRUE(f.uzenetek.empty()) << f.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    // The number is stored without its leading zeros: "0042" becomes "42".
    EXPECT_EQ(Ertek(U(u"Kezdő sorszám (ARAJANLAT)")), QStringLiteral("42"));
    EXPECT_EQ(Ertek(U(u"Árajánlat példányszáma")), QStringLiteral("3"));
    EXPECT_EQ(Ertek(U(u"Kép nyomtatása ajánlaton")), QStringLiteral("1"));
    EXPECT_EQ(Ertek(U(u"Árajánlat kép max méret")), QStringLiteral("25"));
    EXPECT_EQ(Ertek(U(u"Árajánlat eredeti egységár feltüntetése")), QStringLiteral("2"));

    // Without pictures the hidden size is not written.
    Megnyitas(Panel::Ajanlat, u"Árajánlat beállításai");
    EXPECT_EQ(p->EditAjanlatIndulo->text(), QStringLiteral("42"));
    p->CBKepAjanlat->setChecked(false);
    // 99 differs from the stored 25, so writing the hidden field would show in the check below.
    p->EditAjanlatKepmeret->setText(QStringLiteral("99"));
    w->RendbenActExecute();
    EXPECT_EQ(Ertek(U(u"Árajánlat kép max méret")), QStringLiteral("25"));
}

// What an emptied or zeroed number field turns into on exit. Starting numbers and petty-cash
// copies become 1, while quote copies, validity, margins and font size become 0; a 0 in the quote
// copies is then left for the save to refuse.
TEST_F(BeallitasPanelAblak, SzamMezokElhagyasakor)
{
    struct Eset {
        Panel panel;
        const char* mezo;
        const char16_t* beirt;
        const char16_t* utana;
    } const esetek[] = {
        {Panel::Ajanlat, "EditAjanlatIndulo", u"", u"1"},     {Panel::Ajanlat, "EditAjanlatIndulo", u"0", u"1"},
        {Panel::Ajanlat, "EditAjanlatLejarat", u"", u"0"},    {Panel::Ajanlat, "EditAjanlatPeldany", u"", u"0"},
        {Panel::Dijbekero, "EditDijbekeroIndulo", u"", u"1"}, {Panel::TIG, "EditTIGIndulo", u"0", u"1"},
        {Panel::Hazipenztar, "EditHPBevPLD", u"", u"1"},      {Panel::Hazipenztar, "EditHPKiaPLD", u"0", u"1"},
        {Panel::Nyomt, "EditListaFelsoMargo", u"", u"0"},     {Panel::Szin, "EditTablazatBetuMeret", u"", u"0"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mezo);
        w->KategoriaValasztas(e.panel);
        auto* m = Mezo<QLineEdit>(e.mezo);
        m->setText(U(e.beirt));
        Elhagyas(m);
        EXPECT_EQ(m->text(), U(e.utana));
        // Digits only.
        m->clear();
        Gepeles(m, QStringLiteral("a1"));
        EXPECT_EQ(m->text(), QStringLiteral("1"));
        // Drops the typed text, because several rows open the same panel again.
        w->MegseBtn->click();
    }
}

TEST_F(BeallitasPanelAblak, SzallitolevelTombEsMentes)
{
    k.Beallitas(U(u"Szállítólevélen eredeti egységár feltüntetése"), QStringLiteral("0"));
    QStringList megnyitott;
    // The lambda refers to the local list, so the button may be clicked only while this test is
    // running.
    p->BizonylatTombTorzsMeghivasa = [&](const QString& tipus) { megnyitott << tipus; };
    w->KategoriaValasztas(Panel::Szallitolevel);
    EXPECT_EQ(p->CBSzallitolevelEarCombo->currentText(), U(u"Kedvezményes nettó ár"));
    EXPECT_EQ(p->SzallitoleveltombBtn->text(), U(u"S&zállítólevéltömbök kezelése"));
    p->SzallitoleveltombBtn->click();
    // One click must make exactly one call, with the pad kind "Z".
    EXPECT_EQ(megnyitott, QStringList{QStringLiteral("Z")});

    p->EditSzallitolevelPeldany->setText(QStringLiteral("0"));
    {
        teszt::UzenetFigyelo f;
        w->RendbenActExecute();
        EXPECT_EQ(f.Szovegek(), QStringList{U(u"A példányszám nem lehet 1-nél kisebb érték!")});
        EXPECT_TRUE(p->EditSzallitolevelPeldany->hasFocus());
    }
    p->EditSzallitolevelPeldany->setText(QStringLiteral("4"));
    p->CBSzallitoMegnemszamlazott->setChecked(true);
    p->CBSzallitolevelSzigoru->setChecked(true);
    p->EditAlairas1Szallitolevel->setText(U(u"Kiállító"));
    w->RendbenActExecute();
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_EQ(Ertek(U(u"Szállítólevél példányszáma")), QStringLiteral("4"));
    EXPECT_EQ(Ertek(U(u"Szállítólevél szigorú")), QStringLiteral("1"));
    EXPECT_EQ(Ertek(U(u"Szállítólevél aláírás1")), U(u"Kiállító"));
    // This check box is kept in the store read by Gepi, unlike the three values above.
    EXPECT_EQ(Gepi(U(u"Beállítások"), QStringLiteral("Mar szamlazott szallitolevelek elrejtese")), QStringLiteral("1"));
}

TEST_F(BeallitasPanelAblak, HazipenztarElotagEsFoablakGombja)
{
    // The main window itself is never shown, so isVisible() on its button would be false in any
    // case. isHidden() is asked instead: it tells whether the button itself was hidden, and show()
    // clears that mark for the start.
    TMainForm f;
    f.HazipenztarBtn->show();
    w->KategoriaValasztas(Panel::Hazipenztar);
    p->HPTelephelyElotag->setFocus();
    Gepeles(p->HPTelephelyElotag, QStringLiteral("k"));
    // The letter is made upper case while typing, so a small "k" cannot slip past the ban on "B"
    // and "K".
    EXPECT_EQ(p->HPTelephelyElotag->text(), QStringLiteral("K"));
    {
        teszt::UzenetFigyelo u;
        w->RendbenActExecute();
        EXPECT_EQ(u.Szovegek(), QStringList{U(u"A telephely előtag betűjele nem lehet \"B\" vagy \"K\" betű!")});
        EXPECT_TRUE(p->HPTelephelyElotag->hasFocus());
    }
    p->HPTelephelyElotag->setText(QStringLiteral("T"));
    // Checking one radio button clears the other, and the pair is stored under one key as "A4" or
    // "A5" text.
    p->HaziLapA5->setChecked(true);
    p->CBHazipenztarKell->setChecked(false);
    w->RendbenActExecute();
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_EQ(Ertek(U(u"Házipénztár elotag")), QStringLiteral("T"));
    EXPECT_EQ(Ertek(U(u"Házipénztár papírtípus")), QStringLiteral("A5"));
    EXPECT_EQ(Ertek(U(u"Házipénztár kell")), QStringLiteral("0"));
    // The main window's petty-cash button goes at once.
    EXPECT_TRUE(f.HazipenztarBtn->isHidden());

    // After the first movement the prefix stays.
    teszt::PenzmozgasRogzitese(k.ceg, QStringLiteral("Ft"), 100, 0, QDateTime::currentDateTime());
    w->KategoriaValasztas(Panel::Hazipenztar);
    EXPECT_TRUE(p->HaziLapA5->isChecked());
    // "S" is not a banned letter, so the refusal can come only from the recorded movement.
    p->HPTelephelyElotag->setText(QStringLiteral("S"));
    {
        teszt::UzenetFigyelo u;
        w->RendbenActExecute();
        EXPECT_EQ(u.Szovegek(), QStringList{U(u"A telephely előtag csak a házipénztárban történő első rögzítés előtt "
                                              u"változtatható meg!")});
    }
    // "T" is the stored prefix. With a movement recorded, saving the unchanged letter must still
    // work; only a different one is refused.
    p->HPTelephelyElotag->setText(QStringLiteral("T"));
    p->CBHazipenztarKell->setChecked(true);
    w->RendbenActExecute();
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_FALSE(f.HazipenztarBtn->isHidden());
}

TEST_F(BeallitasPanelAblak, NyomtatoListaMargoKerdesEsMentes)
{
    // A printer name missing from the fixture's list. It has to be stored before the panel is
    // opened.
    SetRegFuggo(true, U(u"Beállítások"), U(u"Boríték nyomtató"), U(u"Régi nyomtató"));
    SetRegFuggo(true, U(u"Beállítások"), QStringLiteral("PDF quality"), QStringLiteral("130"));
    w->KategoriaValasztas(Panel::Nyomt);
    QStringList lista;
    for (int i = 0; i < p->NyomtatoCombo->count(); ++i)
        lista << p->NyomtatoCombo->itemText(i);
    // From "Default", "Screen" and "HP LaserJet" the first is shown under its Hungarian name and
    // the second is dropped, so index 1 below is the HP LaserJet.
    EXPECT_EQ(lista, (QStringList{U(u"Alapértelmezett"), QStringLiteral("HP LaserJet")}));
    // A printer no longer installed: no selection, and its name is kept.
    EXPECT_EQ(p->BoritekNyomtatoCombo->currentIndex(), -1);
    // The stored 130 is shown as this item, and saving without touching the combo writes 108, as
    // checked at the end.
    EXPECT_EQ(p->PDFComboQual->currentText(), U(u"Gyors"));
    EXPECT_EQ(p->CO_listasatir->Szin(), 14474460u);

    p->NyomtatoCombo->setCurrentIndex(1);
    p->ComboDuplex->setCurrentIndex(2);
    p->PDFCombo->setCurrentIndex(0);
    p->EditListaFelsoMargo->setText(QStringLiteral("60"));
    // The bottom margin causes the question: 60 at the top with 41 here asks, while 60 with 40
    // saves without a word further down.
    p->EditListaAlsoMargo->setText(QStringLiteral("41"));
    p->CO_listasatir->SetSzin(65280);
    {
        // Here the question is declined, so the panel must stay open and nothing may be written.
        teszt::UzenetFigyelo u(false);
        w->RendbenActExecute();
        // An ASSERT, because the next lines index the first message.
        ASSERT_EQ(u.uzenetek.size(), 1u);
        EXPECT_EQ(u.uzenetek[0].cim, U(u"Figyelmeztetés"));
        EXPECT_EQ(u.uzenetek[0].szoveg, U(u"A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos "
                                          u"benne, hogy elmenti a megadott margó beállításokat?"));
        EXPECT_EQ(w->AktualisPanel(), Panel::Nyomt);
        EXPECT_EQ(Gepi(U(u"Beállítások"), U(u"Margó alsó")), QStringLiteral("<nincs>"));
    }
    p->EditListaAlsoMargo->setText(QStringLiteral("40"));
    teszt::UzenetFigyelo u;
    w->RendbenActExecute();
    EXPECT_TRUE(u.uzenetek.empty()) << u.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    const QString b = U(u"Beállítások");
    EXPECT_EQ(Gepi(b, U(u"Nyomtató")), QStringLiteral("HP LaserJet"));
    // The tray was left on its first item; the stored text is "Default", not the Hungarian name on
    // the screen.
    EXPECT_EQ(Gepi(b, U(u"Tálca")), QStringLiteral("Default"));
    EXPECT_EQ(Gepi(b, U(u"Boríték nyomtató")), U(u"Régi nyomtató"));
    EXPECT_EQ(Gepi(b, QStringLiteral("Duplex")), QStringLiteral("2"));
    EXPECT_EQ(Gepi(b, QStringLiteral("PDF AutoEmbedFonts")), QStringLiteral("0"));
    EXPECT_EQ(Gepi(b, QStringLiteral("PDF quality")), QStringLiteral("108"));
    EXPECT_EQ(Gepi(b, U(u"Margó felső")), QStringLiteral("60"));
    EXPECT_EQ(Gepi(b, U(u"Margó alsó")), QStringLiteral("40"));
    EXPECT_EQ(Gepi(U(u"Színek"), U(u"Lista nyomtatás brush")), QStringLiteral("65280"));
    // A save must also reach the running program's state, not only the store.
    EXPECT_EQ(Main().SzinListaNyomtatas, 65280u);
    // Only the presence of a font name is checked, as the name itself can depend on the fonts
    // installed.
    EXPECT_NE(Gepi(U(u"Nyomtatás"), QStringLiteral("Lista font name")), QStringLiteral("<nincs>"));
}

TEST_F(BeallitasPanelAblak, SzinekBetumeretEsAlkalmazas)
{
    w->KategoriaValasztas(Panel::Szin);
    // Stops the test on a wrong count, since boxes 0, 2 and 12 are indexed below; 12 is the last
    // one.
    ASSERT_EQ(p->SzinDobozok.size(), 13);
    EXPECT_EQ(p->SzinDobozok[0]->objectName(), QStringLiteral("CO_szamlanormal"));
    EXPECT_EQ(p->SzinDobozok[0]->Szin(), 16777215u);
    EXPECT_EQ(p->SzinDobozok[2]->Szin(), 8421631u);
    // The nearest values outside the range 7 to 14, one on each side; the 14 set afterwards proves
    // that the upper limit is accepted.
    for (const char16_t* meret : {u"6", u"15"}) {
        p->EditTablazatBetuMeret->setText(U(meret));
        teszt::UzenetFigyelo u;
        w->RendbenActExecute();
        EXPECT_EQ(u.Szovegek(), QStringList{U(u"A táblázat betűméretének 7 és 14 között kell lennie!")});
        EXPECT_TRUE(p->EditTablazatBetuMeret->hasFocus());
    }
    p->EditTablazatBetuMeret->setText(QStringLiteral("14"));
    // Sets the colour directly, since a click would open the colour dialog. The stored form is the
    // number as decimal text, "255".
    p->SzinDobozok[12]->SetSzin(255);
    w->RendbenActExecute();
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_EQ(Gepi(U(u"Színek"), U(u"Aktuális sor")), QStringLiteral("255"));
    EXPECT_EQ(Gepi(U(u"Beállítások"), U(u"Táblázat betűméret")), QStringLiteral("14"));
    EXPECT_EQ(Main().SzinAktualisSor, 255u);
    EXPECT_EQ(Main().TablazatBetuMeret, 14);
    // Opening the panel again loads it from the saved values, which closes the circle from control
    // to store and back.
    w->KategoriaValasztas(Panel::Szin);
    EXPECT_EQ(p->SzinDobozok[12]->Szin(), 255u);
    EXPECT_EQ(p->EditTablazatBetuMeret->text(), QStringLiteral("14"));
}

} // namespace
