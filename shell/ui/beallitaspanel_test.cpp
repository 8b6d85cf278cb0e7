/*
 * Drives the settings window and the invoice style dialog through their controls and checks what a
 * save leaves behind. A typical test seeds settings or tables, opens a panel by its button,
 * changes controls, clicks save and reads the stored values back with Ertek or Gepi. An accepted
 * save returns the window to Panel::Fo, while a refused one stays on its panel. UzenetFigyelo
 * objects collect the messages raised meanwhile, and lambdas stand in for the file, folder and
 * colour pickers, so no test waits for a user.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "core/regbeallitas.h"
#include "shell/ui/beallitasfo.h"
#include "shell/ui/beallitaspanelaltalanos.h"
#include "shell/ui/beallitaspanelkezeles.h"
#include "shell/ui/beallitaspanelzododozas.h"
#include "shell/ui/stilusbeall.h"
#include "tests/common/beallitasablak_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using Panel = TBeallitasFoForm::Panel;

// Called without a length, fromUtf16 reads up to the terminating zero, so the argument has to be a
// zero-terminated string such as a u"" literal.
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

class BeallitasPanelek : public teszt::BeallitasAblakAlap {
protected:
    // "<nincs>" is passed as the default, so a key that was not stored can be told apart from one
    // stored as empty text.
    QString Gepi(const QString& kulcs) { return GetRegFuggo(true, U(u"Beállítások"), kulcs, U(u"<nincs>")); }
    // Finds a control by object name and type together. findChild gives nullptr when either
    // differs, so the name here has to match the one the panel set on the control.
    template <typename T> T* Vezerlo(const char* nev) { return w->findChild<T*>(QString::fromLatin1(nev)); }
    void Mentes() { w->OkBtn->click(); }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only Kep, not the test
    // that called it.
    void Kep(const QString& fajl, int sz, int m)
    {
        QImage i(sz, m, QImage::Format_RGB32);
        i.fill(Qt::blue);
        ASSERT_TRUE(i.save(fajl));
    }
};

TEST_F(BeallitasPanelek, SzamlazasiPanelMentesEsVisszatoltes)
{
    // The table is refilled so that the combo order and the IDs are known: index 0 is Magyar with
    // ID 1, index 1 is Angol with ID 2.
    k.Sql(QStringLiteral("delete from NYELVEK"));
    k.Sql(QStringLiteral("insert into NYELVEK (ID, MEGNEVEZES, SORREND) values (1, 'Magyar', 1), (2, 'Angol', 2)"));
    w->ZododozasBeallBtn->click();
    ASSERT_EQ(w->AktualisPanel(), Panel::Zododozas);
    TZododozasPanel* p = w->ZododozasPanel;
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(w->AblakFejFelirat->text(), U(u"Számlázási beállítások"));
    EXPECT_TRUE(p->ComboZododozasiMod->hasFocus());
    EXPECT_EQ(p->ComboZododozasiMod->currentText(), U(u"Papír alapú számlázás"));
    EXPECT_EQ(Vezerlo<QComboBox>("ComboTeljesitesAlap")->currentText(), U(u"Teljesítés a fizetési határidő szerint"));
    EXPECT_EQ(Vezerlo<QComboBox>("CBZododoEarCombo")->currentText(), U(u"Kedvezményes és eredeti nettó ár"));
    EXPECT_EQ(p->EditZododoPeldany->text(), QStringLiteral("2"));
    EXPECT_EQ(p->NyelvCombo1->currentText(), QStringLiteral("Magyar"));
    EXPECT_TRUE(p->CBZododoKelteModosithato->isVisible());
    EXPECT_TRUE(p->CBZododoKelteModosithato->isChecked());
    for (QGroupBox* g : {p->ZododozasCsoport, p->NyomtatasCsoport, p->LogoCsoport, p->GepiCsoport})
        EXPECT_TRUE(g->isEnabled());
    ASSERT_TRUE(w->grab().save(teszt::KimenetFajl(QStringLiteral("beallitasok-szamlazas.png"))));

    // Selects Angol. The setting stores the ID of the language and not its index or name, hence
    // the "2" expected after the save.
    p->NyelvCombo2->setCurrentIndex(1);
    Vezerlo<QComboBox>("ComboZododoArfolyam")->setCurrentIndex(1);
    Vezerlo<QCheckBox>("CBVisszajaro")->setChecked(false);
    Vezerlo<QCheckBox>("CBKeziZododo")->setChecked(true);
    // The blanks around the name are deliberate: the value is trimmed on the way back from the
    // panel, so "Kiss Anna" is stored.
    Vezerlo<QLineEdit>("EditAlairas1")->setText(QStringLiteral("  Kiss Anna "));
    p->EditZododoPeldany->setText(QStringLiteral("3"));
    teszt::UzenetFigyelo f;
    Mentes();
    EXPECT_TRUE(f.uzenetek.empty());
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_EQ(Ertek(U(u"Másodlagos nyelv")), QStringLiteral("2"));
    EXPECT_EQ(Ertek(U(u"Devizás számlán végösszeg forintban is")), U(u"Árfolyam csak ÁFA-son"));
    EXPECT_EQ(Ertek(U(u"Kézi számlák rögzítése")), QStringLiteral("1"));
    EXPECT_EQ(Ertek(U(u"Számla aláírás1")), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(Ertek(U(u"Számla példányszáma")), QStringLiteral("3"));
    EXPECT_EQ(Gepi(U(u"Visszajáró számítása")), QStringLiteral("0"));

    // Opens the same panel object again, so p stays valid across the save, and the controls have
    // to show the values just stored.
    w->ZododozasBeallBtn->click();
    EXPECT_EQ(p->NyelvCombo2->currentText(), QStringLiteral("Angol"));
    EXPECT_EQ(Vezerlo<QComboBox>("ComboZododoArfolyam")->currentIndex(), 1);
    EXPECT_FALSE(Vezerlo<QCheckBox>("CBVisszajaro")->isChecked());
}

TEST_F(BeallitasPanelek, SzamlazasiPanelEllenorzesekAMezotFokuszaljak)
{
    w->ZododozasBeallBtn->click();
    TZododozasPanel* p = w->ZododozasPanel;
    // One copy is the lowest accepted count, so 0 gives a message, keeps the panel open and puts
    // the focus on the field at fault.
    p->EditZododoPeldany->setText(QStringLiteral("0"));
    {
        teszt::UzenetFigyelo f;
        Mentes();
        EXPECT_EQ(f.Szovegek(), QStringList{U(u"A számlát legalább 1 példányban szükséges kiállítani!")});
        EXPECT_EQ(w->AktualisPanel(), Panel::Zododozas);
        EXPECT_TRUE(p->EditZododoPeldany->hasFocus());
    }
    // The copy count has to be valid again before the next attempt, so that the one message
    // expected below comes from the invoicing mode alone.
    p->EditZododoPeldany->setText(QStringLiteral("1"));
    p->ComboZododozasiMod->setCurrentIndex(1);
    teszt::UzenetFigyelo f;
    Mentes();
    EXPECT_EQ(f.Szovegek(),
              QStringList{U(u"Az elektronikus számlázási mód (e-számla) csak a NAV bekötést követően érhető el!")});
    EXPECT_TRUE(p->ComboZododozasiMod->hasFocus());
    // A refused save writes nothing: the mode chosen on the panel has not reached the settings.
    EXPECT_EQ(Ertek(U(u"Zododozasi mod")), QStringLiteral("<nincs>"));
}

TEST_F(BeallitasPanelek, NavFiokkalAKeltDobozRejtveEsErteketMegtartja)
{
    // The user name has to be stored before the panel opens. With it present the date box is
    // hidden and the electronic mode, refused in the previous test, is accepted.
    k.Beallitas(QStringLiteral("NAVONLINE-USER"), QStringLiteral("techuser1"));
    k.Beallitas(U(u"Számla kelte állítható"), QStringLiteral("0"));
    w->ZododozasBeallBtn->click();
    TZododozasPanel* p = w->ZododozasPanel;
    EXPECT_FALSE(p->CBZododoKelteModosithato->isVisible());
    p->ComboZododozasiMod->setCurrentIndex(1);
    Mentes();
    EXPECT_EQ(Ertek(U(u"Zododozasi mod")), QStringLiteral("ELECTRONIC"));
    // Hiding the box must not alter its setting: the "0" seeded above comes through the save
    // unchanged.
    EXPECT_EQ(Ertek(U(u"Számla kelte állítható")), QStringLiteral("0"));
}

TEST_F(BeallitasPanelek, CsakKezelesiJoggalAGepiCsoportMentheto)
{
    // Seeded so that the last check can show a save under limited rights leaving an existing value
    // as it was.
    k.Beallitas(U(u"Számla aláírás2"), QStringLiteral("Nagy Béla"));
    k.KorlatozottFelhasznalo({QStringLiteral("BEALLIT_ZODODOZAS")});
    w->ZododozasBeallBtn->click();
    ASSERT_EQ(w->AktualisPanel(), Panel::Zododozas);
    TZododozasPanel* p = w->ZododozasPanel;
    // Under the limited user these three groups are locked, while GepiCsoport stays open and its
    // values can still be saved.
    for (QGroupBox* g : {p->ZododozasCsoport, p->NyomtatasCsoport, p->LogoCsoport})
        EXPECT_FALSE(g->isEnabled());
    EXPECT_TRUE(p->GepiCsoport->isEnabled());
    Vezerlo<QCheckBox>("CBVevoKintlevoseg")->setChecked(true);
    Mentes();
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_EQ(Gepi(QStringLiteral("Vevo kintlevoseg ellenorzese")), QStringLiteral("1"));
    EXPECT_EQ(Ertek(U(u"Számla aláírás2")), QStringLiteral("Nagy Béla"));
}

TEST_F(BeallitasPanelek, LogoMeretEllenorzesEsUjSor)
{
    QTemporaryDir d;
    const QString nagy = d.filePath(QStringLiteral("nagy.bmp"));
    const QString jo = d.filePath(QStringLiteral("jo.jpg"));
    // One pixel over the allowed width of 640, though well within the height, so a single side
    // over the limit is enough for refusal. The second picture is exactly 640x480 and has to pass.
    Kep(nagy, 641, 100);
    Kep(jo, 640, 480);
    w->ZododozasBeallBtn->click();
    TZododozasPanel* p = w->ZododozasPanel;
    QString valasztott;
    // The lambda holds valasztott by reference, so each step below picks another file just by
    // assigning to it.
    p->LogoFajlValasztas = [&valasztott] { return valasztott; };
    {
        valasztott = nagy;
        teszt::UzenetFigyelo f;
        p->LogoKepMegadasaBtn->click();
        EXPECT_EQ(f.Szovegek(),
                  QStringList{U(u"A LOGO mérete nem haladhatja meg a 640x480 pixel méretet!\nKérem, adjon "
                                u"meg egy másik képet!")});
        // The refused picture is not kept, not even as a preview waiting for the save.
        EXPECT_TRUE(p->LogoKep().isNull());
    }
    {
        // This file is not created, so the load itself fails and gives a different message from
        // the size check.
        valasztott = d.filePath(QStringLiteral("nincs.jpg"));
        teszt::UzenetFigyelo f;
        p->LogoKepMegadasaBtn->click();
        EXPECT_EQ(f.Szovegek(), QStringList{U(u"A kép betöltése nem sikerült!")});
    }
    valasztott = jo;
    {
        teszt::UzenetFigyelo f;
        p->LogoKepMegadasaBtn->click();
        // Larger than the preview: only a part of it shows.
        EXPECT_EQ(f.Szovegek(),
                  QStringList{U(u"Az előkép ablakban csak a LOGO egy részlete látható, de természetesen a "
                                u"számlán majd a teljes kép látható lesz!")});
    }
    // The full picture is kept for the save even though the preview shows only a part of it.
    EXPECT_EQ(p->LogoKep().size(), QSize(640, 480));
    ASSERT_TRUE(w->grab().save(teszt::KimenetFajl(QStringLiteral("beallitasok-szamlazas-logo.png"))));
    Mentes();
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from LOGO")).toInt(), 1);
    EXPECT_EQ(Ertek(QStringLiteral("LOGO megadva")), QStringLiteral("1"));
    // Reopened and saved without a new picture: no new row.
    w->ZododozasBeallBtn->click();
    EXPECT_FALSE(p->LogoImg->pixmap().isNull());
    Mentes();
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from LOGO")).toInt(), 1);
    w->ZododozasBeallBtn->click();
    p->LogoKepTorleseBtn->click();
    Mentes();
    EXPECT_EQ(Ertek(QStringLiteral("LOGO megadva")), QStringLiteral("0"));
    // Removing the logo only switches "LOGO megadva" to "0"; the row saved earlier stays in the
    // LOGO table.
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from LOGO")).toInt(), 1);
}

TEST_F(BeallitasPanelek, TombokEsStilusGombjai)
{
    w->ZododozasBeallBtn->click();
    TZododozasPanel* p = w->ZododozasPanel;
    EXPECT_EQ(p->ZododotombBtn->text(), U(u"S&zámlatömbök kezelése"));
    EXPECT_EQ(p->StilusBtn->text(), U(u"&Számla stílus"));
    int tomb = 0;
    int stilus = 0;
    // The counters replace the windows these buttons would open, so the test can tell that each
    // click calls its own hook exactly once.
    p->ZododotombMegnyitas = [&](QWidget*) { ++tomb; };
    p->StilusMegnyitas = [&](QWidget*) { ++stilus; };
    p->ZododotombBtn->click();
    p->StilusBtn->click();
    EXPECT_EQ(tomb, 1);
    EXPECT_EQ(stilus, 1);
    // Enter navigation off (the fixture): the four buttons are tab stops.
    EXPECT_EQ(p->ZododotombBtn->focusPolicy(), Qt::StrongFocus);
}

TEST_F(BeallitasPanelek, AltalanosPanelMentesEsAzonosKodok)
{
    w->AltBeallBtn->click();
    ASSERT_EQ(w->AktualisPanel(), Panel::AltBeall);
    TAltBeallPanel* p = w->AltBeallPanel;
    EXPECT_TRUE(p->alapmee->hasFocus());
    EXPECT_EQ(p->alapmee->text(), QStringLiteral("db"));
    EXPECT_EQ(Vezerlo<QLineEdit>("alaporszag")->text(), U(u"Magyarország"));
    EXPECT_EQ(Vezerlo<QLineEdit>("EditEARNEV1")->text(), U(u"1. egységár"));
    EXPECT_EQ(Vezerlo<QCheckBox>("CBMaganszemely")->text(),
              U(u"Az alapértelmezett partnertípus legyen: \"Magánszemély\""));
    ASSERT_TRUE(w->grab().save(teszt::KimenetFajl(QStringLiteral("beallitasok-altalanos.png"))));

    // The multiplier is stored as a whole number of hundredths: 125.5 times 100 gives "12550".
    // Reopening the panel later has to turn it back into 125.5.
    p->EditArszorzo2->setValue(125.5);
    // A price name left empty is not stored as empty: the save puts the default "3. egységár" in
    // its place.
    Vezerlo<QLineEdit>("EditEARNEV3")->clear();
    p->EditMennyiTizedes->setText(QStringLiteral("3"));
    Mentes();
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    EXPECT_EQ(Ertek(U(u"Árszorzó2")), QStringLiteral("12550"));
    EXPECT_EQ(Ertek(U(u"3.egységár név")), U(u"3. egységár"));
    EXPECT_EQ(Ertek(U(u"Mennyiség tizedes")), QStringLiteral("3"));
    // The save also refreshes the running program's copy of the setting, not just the stored one.
    EXPECT_EQ(Main().MennyisegTizedes, 3);

    const int a = k.Termek(QStringLiteral("Alma"));
    const int b2 = k.Termek(QStringLiteral("Körte"));
    // Two products now share the code K1, which is what the ban on identical codes has to find at
    // the next save.
    k.Sql(QStringLiteral("update TERMEK set TERMEKKOD = 'K1' where ID in (?, ?)"), {a, b2});
    w->AltBeallBtn->click();
    EXPECT_DOUBLE_EQ(p->EditArszorzo2->value(), 125.5);
    QString preset;
    // The parameter p hides the panel pointer p inside the lambda; what is recorded is the filter
    // text handed to the product list.
    p->TermekNyilvantartas = [&preset](QWidget*, const QString& p) { preset = p; };
    Vezerlo<QCheckBox>("CBAzonosTermekkodTilt")->setChecked(true);
    teszt::UzenetFigyelo f;
    Mentes();
    // With duplicates present the ban cannot be switched on: the save stops, one message appears
    // and the product list is asked for with the duplicates filter.
    EXPECT_EQ(w->AktualisPanel(), Panel::AltBeall);
    EXPECT_EQ(preset, QStringLiteral("DUPLA_TERMEKKOD"));
    EXPECT_EQ(f.Szovegek().size(), 1);
}

TEST_F(BeallitasPanelek, KezelesiPanelGorgetesEsMentes)
{
    // Set before the panel opens, because the Enter option is expected to be ticked from this
    // value.
    Main().EnterNavigacio = true;
    w->KezelesBeallBtn->click();
    ASSERT_EQ(w->AktualisPanel(), Panel::Kezeles);
    TKezelesPanel* p = w->KezelesPanel;
    EXPECT_TRUE(p->CBENTERKELL->isChecked());
    EXPECT_TRUE(p->CBENTERKELL->hasFocus());
    EXPECT_EQ(p->MentesFigyelemCombo->count(), 32);
    EXPECT_EQ(p->MentesFigyelemCombo->currentText(), QStringLiteral("7 naponta"));
    EXPECT_EQ(p->ComboAutMentesFajlok->currentText(), U(u"Utolsó 5 mentés"));
    EXPECT_FALSE(p->CBMouseWheelRouting->isChecked());
    EXPECT_TRUE(p->CBMouseWheelRouting->isEnabled());
    ASSERT_TRUE(w->grab().save(teszt::KimenetFajl(QStringLiteral("beallitasok-kezeles.png"))));

    // Switching the backup off disables the keep count and the folder.
    p->ComboAutMentes->setCurrentIndex(0);
    EXPECT_FALSE(p->ComboAutMentesFajlok->isEnabled());
    EXPECT_FALSE(p->EditAutMentesHelye->isEnabled());
    p->CBENTERNEMKELL->setChecked(true);
    p->CBMouseWheelRouting->setChecked(true);
    {
        // The argument false answers the question with a refusal. The save then stops, the wheel
        // box is cleared and nothing is written, not even the navigation choice made in the same
        // step.
        teszt::UzenetFigyelo f(false);
        Mentes();
        EXPECT_EQ(f.uzenetek.size(), 1u);
        EXPECT_EQ(w->AktualisPanel(), Panel::Kezeles);
        EXPECT_FALSE(p->CBMouseWheelRouting->isChecked());
        EXPECT_EQ(Gepi(U(u"Navigálás")), U(u"<nincs>"));
    }
    // Ticked again because the refusal cleared it; this time the question is answered with true
    // and the save goes through.
    p->CBMouseWheelRouting->setChecked(true);
    {
        teszt::UzenetFigyelo f(true);
        Mentes();
        EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
    }
    EXPECT_EQ(Gepi(U(u"Navigálás")), QStringLiteral("Tab"));
    EXPECT_FALSE(Main().EnterNavigacio);
    EXPECT_EQ(Gepi(U(u"Automatamentés programból")), QStringLiteral("0"));
    // The keep count is still saved as "5" although its combo was disabled, so it is there when
    // the backup is switched on again.
    EXPECT_EQ(Gepi(U(u"Automatamentés max fájlok")), QStringLiteral("5"));
    // This key runs the other way round from the usual "1" for a ticked box: the box was ticked
    // and accepted, yet "0" is stored, and the reopened panel shows it ticked.
    EXPECT_EQ(Ertek(QStringLiteral("MOUSEWHEELROUTINGCHECK")), QStringLiteral("0"));

    // Allowed once: ticked, disabled, and saving asks nothing.
    w->KezelesBeallBtn->click();
    EXPECT_TRUE(p->CBMouseWheelRouting->isChecked());
    EXPECT_FALSE(p->CBMouseWheelRouting->isEnabled());
    EXPECT_TRUE(p->CBENTERNEMKELL->isChecked());
    // Enter no longer navigates: "&Mentés" is the default button.
    EXPECT_TRUE(w->OkBtn->isDefault());
    teszt::UzenetFigyelo f;
    Mentes();
    EXPECT_TRUE(f.uzenetek.empty());
    EXPECT_EQ(w->AktualisPanel(), Panel::Fo);
}

TEST_F(BeallitasPanelek, MentesHelyenekValasztasa)
{
    w->KezelesBeallBtn->click();
    TKezelesPanel* p = w->KezelesPanel;
    QString kapott;
    p->MappaValasztas = [&kapott](const QString& mappa) {
        kapott = mappa;
        // The picker returns a file inside the chosen folder. The panel drops the file name and
        // keeps "/tmp/mentesek", which is also what gets stored.
        return QStringLiteral("/tmp/mentesek/példa mentésállomány.grm");
    };
    // Read before the call, since choosing a folder overwrites the field; the picker has to be
    // started from this old value.
    const QString elotte = p->EditAutMentesHelye->text();
    teszt::UzenetFigyelo f;
    p->EditAutMentesHelyeClick();
    EXPECT_EQ(f.Szovegek(), QStringList{U(u"A hely megváltoztatásához a megnyíló ablakban jelölje ki az automatikus "
                                          u"mentések új helyét, majd kattintson a Megnyitás gombra!")});
    EXPECT_EQ(f.uzenetek.front().cim, U(u"Információ"));
    EXPECT_EQ(kapott, elotte);
    EXPECT_EQ(p->EditAutMentesHelye->text(), QStringLiteral("/tmp/mentesek"));
    Mentes();
    EXPECT_EQ(Gepi(U(u"Automatamentés útvonal")), QStringLiteral("/tmp/mentesek"));
}

TEST_F(BeallitasPanelek, StilusAblakMentesEsElutasitas)
{
    TStilusBeallForm s;
    s.show();
    // The show and focus events have to be processed before visibility and focus can be checked.
    QApplication::processEvents();
    EXPECT_EQ(s.windowTitle(), U(u"Számla stílus beállítása"));
    EXPECT_TRUE(s.BetutipusBiz->hasFocus());
    auto* vastag = s.findChild<QCheckBox*>(QStringLiteral("CBNevVastag"));
    auto* dolt = s.findChild<QCheckBox*>(QStringLiteral("CBMegjegyDolt"));
    ASSERT_TRUE(vastag && dolt);
    EXPECT_TRUE(vastag->isChecked());
    EXPECT_FALSE(s.findChild<QCheckBox*>(QStringLiteral("CBkeret"))->isChecked());
    EXPECT_EQ(s.Szin(s.CO_fizetvepecset), QColor(0, 128, 0));
    EXPECT_EQ(s.Szin(s.CO_bizonylatsatir), QColor(0xD3, 0xDB, 0xF8));
    ASSERT_TRUE(s.grab().save(teszt::KimenetFajl(QStringLiteral("stilusbeall.png"))));

    vastag->setChecked(false);
    // With both this box and the bold one cleared the dialog refuses to close, moves the focus
    // here and writes nothing. Ticking bold again below is enough for it to accept, with this one
    // still off.
    dolt->setChecked(false);
    {
        teszt::UzenetFigyelo f;
        s.RendbenGomb()->click();
        EXPECT_EQ(f.Szovegek().size(), 1);
        EXPECT_TRUE(s.isVisible());
        EXPECT_TRUE(dolt->hasFocus());
        EXPECT_EQ(Ertek(QStringLiteral("Tételnév vastag kiemelés")), QStringLiteral("<nincs>"));
    }
    vastag->setChecked(true);
    s.SzinValasztas = [](const QColor&) { return QColor(255, 0, 0); };
    s.SzinDobozKattintas(s.CO_fizetvepecset);
    s.RendbenGomb()->click();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(Ertek(QStringLiteral("Tétel megjegyzés italic")), QStringLiteral("0"));
    // Colours are stored as one decimal number with red in the lowest byte, so pure red, 255, 0,
    // 0, is "255".
    EXPECT_EQ(Ertek(U(u"Fizetve pecsét color")), QStringLiteral("255"));
    // The untouched default colour is written too: D3, DB, F8 in red, green, blue order becomes
    // 0xF8DBD3, which is 16309203 in decimal.
    EXPECT_EQ(Ertek(U(u"Bizonylat nyomtatás brush")), QStringLiteral("16309203"));
}

TEST_F(BeallitasPanelek, StilusAblakMegseSemmitSemIr)
{
    TStilusBeallForm s;
    s.show();
    QApplication::processEvents();
    // A real change is made first, so that the missing key at the end shows that cancelling drops
    // it.
    s.findChild<QCheckBox*>(QStringLiteral("CBRacsozas"))->setChecked(false);
    s.MegseGomb()->click();
    EXPECT_EQ(s.result(), QDialog::Rejected);
    EXPECT_EQ(Ertek(U(u"Bizonylat rácsozás")), QStringLiteral("<nincs>"));
}

} // namespace
