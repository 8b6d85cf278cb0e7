/*
 * Drives the partner and the product filter dialogs as a user would, by typing, ticking, clicking
 * and pressing keys, against a database prepared by the fixture. What is typed is read straight
 * from the controls by SzuroAdatok, while ticks reach the dialog's arrays only through OK and come
 * back from them at the next opening. The tests follow both paths to the end, to the conditions
 * and the description lines built from them. Settings and groups are written before the dialog
 * that should see them is built, and a group added later is used to show that a loaded list stays
 * as it was.
 */
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QValidator>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "masterdata/ui/partnerszuresform.h"
#include "masterdata/ui/termekszuresform.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// sendEvent returns only after the widget has handled the key, so the effect can be checked on the
// next line. The key goes to the given widget whether or not it has the focus.
void Billentyu(QWidget* cel, int kulcs, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent le(QEvent::KeyPress, kulcs, mod);
    QApplication::sendEvent(cel, &le);
}

// Uses show() and not exec(), which would hold the test until the dialog closed. The waiting
// events are worked off here, so the focus is settled before it is checked.
void Megnyitas(QWidget* f)
{
    f->show();
    QApplication::processEvents();
}

QStringList Feliratok(const QListWidget* l)
{
    QStringList ki;
    for (int i = 0; i < l->count(); ++i)
        ki << l->item(i)->text();
    return ki;
}

// In list order, so the entries pair up with those of Feliratok.
QList<bool> Pipak(const QListWidget* l)
{
    QList<bool> ki;
    for (int i = 0; i < l->count(); ++i)
        ki << (l->item(i)->checkState() == Qt::Checked);
    return ki;
}

// The caption has to occur exactly once. A failed ASSERT leaves only this helper: the test is
// marked as failed but goes on after the call.
void Pipal(QListWidget* l, const QString& felirat)
{
    const auto elemek = l->findItems(felirat, Qt::MatchExactly);
    ASSERT_EQ(elemek.size(), 1) << felirat.toStdString();
    elemek.first()->setCheckState(Qt::Checked);
}

// setText does not emit editingFinished, so the signal is sent by hand; the range edits bring the
// value into bounds and add decimals and unit on it.
void Gepel(QLineEdit* e, const QString& szoveg)
{
    e->setFocus();
    e->setText(szoveg);
    emit e->editingFinished();
}

class SzuresForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Emptied so that nothing an earlier test's windows left here reaches this one.
        Main().AblakPoziciok.clear();
        // Type 'P' groups belong to the partner dialog and type 'T' groups to the product dialog,
        // so each list also proves that the other type stays out.
        k.Sql(QStringLiteral("insert into CSOPORTOK (MEGNEVEZES, TIPUS) values ('Nagyker', 'P'), ('Kisker', 'P'), "
                             "('Régi', 'P'), ('Gyümölcs', 'T')"));
        // A deleted group, which must not turn up in the partner list.
        k.Sql(QStringLiteral("update CSOPORTOK set TOROLT='T' where MEGNEVEZES='Régi'"));
    }

    teszt::TorzsKornyezet k;
    teszt::UzenetFigyelo figyelo;
};

// The dialog is not opened here: captions, limits and starting values have to be right from the
// constructor on.
TEST_F(SzuresForm, PartnerMezokEsAlapallapot)
{
    TPartnerSzuresForm f;
    EXPECT_EQ(PartnerSzuresForm(), &f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Partnernyilvántartás szűrése"));
    EXPECT_EQ(f.FejlecKepNev(), QStringLiteral("BigSzures"));
    // The expected values come from the criteria table itself, so a new criterion is checked
    // without a change here. The edit bears the criterion's name and its combo the same name with
    // "szurmod" added.
    for (const TSzovegKriteriumLeiras& l : PartnerSzovegKriteriumok()) {
        const QString nev = QString::fromLatin1(l.Nev);
        auto* e = f.findChild<QLineEdit*>(nev);
        auto* c = f.findChild<QComboBox*>(nev + QStringLiteral("szurmod"));
        ASSERT_TRUE(e && c) << l.Nev;
        EXPECT_EQ(e->maxLength(), l.MaxHossz) << l.Nev;
        EXPECT_EQ(c->count(), l.KetValasztasos ? 2 : 3) << l.Nev;
        // Combos with two modes start on their second entry, those with three on their first.
        EXPECT_EQ(c->currentIndex(), l.KetValasztasos ? 1 : 0) << l.Nev;
    }
    EXPECT_EQ(f.StatuszCombo->currentText(), QStringLiteral("minden partner megjelenítése"));
    EXPECT_EQ(f.ComboZododozasiMod->currentText(), QStringLiteral("minden partner megjelenítése"));

    // Code range: digits only, at most six, no paste menu.
    int poz = 0;
    QString s = QStringLiteral("12a");
    // Invalid, not Intermediate: the letter cannot be typed at all.
    EXPECT_EQ(f.kodtol->validator()->validate(s, poz), QValidator::Invalid);
    s = QStringLiteral("123456");
    EXPECT_EQ(f.kodtol->validator()->validate(s, poz), QValidator::Acceptable);
    EXPECT_EQ(f.kodig->maxLength(), 6);
    EXPECT_EQ(f.kodig->contextMenuPolicy(), Qt::NoContextMenu);

    // Discount: shown with two decimals and "%", kept between -10000 and 100.
    const struct {
        // All cases go through the same edit in turn. 150 is brought down to 100 and -20000 up to
        // -10000, "7 %" shows that a text with its unit is read back, and an empty edit stays
        // empty instead of turning into zero.
        const char* be;
        const char* ki;
    } kedv[] = {{"12,5", "12,50 %"}, {"150", "100,00 %"}, {"-20000", "-10 000,00 %"}, {"7 %", "7,00 %"}, {"", ""}};
    for (const auto& e : kedv) {
        Gepel(f.kedvtol, QString::fromUtf8(e.be));
        EXPECT_EQ(f.kedvtol->text(), QString::fromUtf8(e.ki)) << e.be;
    }
    s = QStringLiteral("12,5x");
    EXPECT_EQ(f.kedvtol->validator()->validate(s, poz), QValidator::Invalid);

    QStringList feltetelek, leiras;
    // An untouched dialog gives no condition, although its combos stand on an entry.
    EXPECT_FALSE(PartnerSzuresFeltetelek(f.SzuroAdatok(), true, feltetelek, leiras));
}

TEST_F(SzuresForm, PartnerRendbenPipakEsFeltetelek)
{
    TPartnerSzuresForm f;
    Megnyitas(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.findChild<QLineEdit*>(QStringLiteral("nev")));
    // In order of name, not of insertion, without the deleted "Régi" and with the empty entry
    // last. The price categories below have no such entry.
    EXPECT_EQ(Feliratok(f.PartnerCsop1CLB->Lista),
              (QStringList{QStringLiteral("Kisker"), QStringLiteral("Nagyker"), SzuresUresFelirat}));
    EXPECT_EQ(Feliratok(f.FizmodCLB->Lista).last(), SzuresUresFelirat);
    EXPECT_EQ(
        Feliratok(f.ArkategoriaCLB->Lista),
        (QStringList{QStringLiteral("1. egységár"), QStringLiteral("2. egységár"), QStringLiteral("3. egységár")}));
    // isVisibleTo asks whether the control would show with its dialog, so the answer concerns the
    // control's own hiding.
    EXPECT_FALSE(f.ComboZododozasiMod->isVisibleTo(&f));

    // Mode 2 is the "contains" search. The city's mode is left at 0, which gives "begins with" in
    // the description below.
    f.SetNevSzures(QStringLiteral("Kov"), 2);
    Gepel(f.findChild<QLineEdit*>(QStringLiteral("varos")), QStringLiteral("Buda"));
    Gepel(f.kodtol, QStringLiteral("5"));
    Gepel(f.kedvig, QStringLiteral("12,5"));
    Pipal(f.PartnerCsop1CLB->Lista, QStringLiteral("Nagyker"));
    Pipal(f.PartnerCsop1CLB->Lista, SzuresUresFelirat);
    f.SetStatusz(0);
    // The picture is for looking at and is compared with nothing. It has to be taken before OK
    // hides the dialog.
    f.grab().save(teszt::KimenetFajl(QStringLiteral("partnerszures.png")));
    f.RendbenGomb()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());

    // The controls keep their values after the dialog has closed, so the criteria can be read
    // afterwards.
    const TPartnerSzuroAdatok a = f.SzuroAdatok();
    EXPECT_EQ(a[PartnerSzoveg::Nev].Ertek, QStringLiteral("Kov"));
    EXPECT_EQ(a[PartnerSzoveg::Nev].Mod, 2);
    QStringList feltetelek, leiras;
    ASSERT_TRUE(PartnerSzuresFeltetelek(a, false, feltetelek, leiras));
    SzuresLeirasLezarasa(leiras);
    // The lines follow the order of the criteria, not the order in which they were entered above:
    // the code comes before the name though it was typed later. The last line ends with a full
    // stop instead of a comma.
    EXPECT_EQ(leiras, (QStringList{
                          QStringLiteral("ügyfélkód nagyobb egyenlő, mint 5,"),
                          QStringLiteral("a név \"Kov\" részletet tartalmazza,"),
                          QStringLiteral("a számlázási címnél a város \"Buda\" részlettel kezdődik,"),
                          QStringLiteral("az alapértelmezett kedvezmény kisebb egyenlő, mint 12,50,"),
                          QStringLiteral("a partnercsoport \"Nagyker\", \"(Üres)\","),
                          QStringLiteral("csak aktív (nem rejtett) partnerek megjelenítése."),
                      }));
    // Typed as "12,5" and shown as "12,50 %", the value gets a decimal point and loses the closing
    // zero in the SQL condition.
    EXPECT_TRUE(feltetelek.contains(QStringLiteral(" AND u.kedvezmeny<=12.5")));
}

// Follows one dialog through OK, Cancel and "Szűrés KI" with reopenings between them, to tell
// apart what each of the three keeps.
TEST_F(SzuresForm, PartnerMegseUjranyitasSzuresKi)
{
    TPartnerSzuresForm f;
    Megnyitas(&f);
    Pipal(f.PartnerCsop1CLB->Lista, QStringLiteral("Kisker"));
    f.RendbenGomb()->click();
    // OK has carried the tick into the array; "Kisker" is the first entry.
    ASSERT_TRUE(f.PartnerCsop1Szures.first().Kijelolt);

    // A group created while the register is open is not offered; the ticks come back.
    k.Sql(QStringLiteral("insert into CSOPORTOK (MEGNEVEZES, TIPUS) values ('Új csoport', 'P')"));
    Megnyitas(&f);
    // Still Kisker, Nagyker and the empty entry: the list is not loaded again on reopening, so the
    // array's flags keep fitting its rows.
    EXPECT_EQ(Feliratok(f.PartnerCsop1CLB->Lista).size(), 3);
    EXPECT_EQ(Pipak(f.PartnerCsop1CLB->Lista), (QList<bool>{true, false, false}));

    // Cancel leaves the arrays as the last OK left them.
    f.PartnerCsop1CLB->InverzGomb->click();
    Pipal(f.FizmodCLB->Lista, SzuresUresFelirat);
    Gepel(f.findChild<QLineEdit*>(QStringLiteral("email")), QStringLiteral("info@"));
    f.MegseGomb()->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(f.PartnerCsop1Szures.first().Kijelolt);
    EXPECT_FALSE(f.PartnerCsop1Szures.last().Kijelolt);
    EXPECT_TRUE(CsoportListaNincsKijelolve(f.FizmodSzures));
    EXPECT_EQ(f.SzuroAdatok()[PartnerSzoveg::Email].Ertek, QStringLiteral("info@")); // edits keep what was typed
    Megnyitas(&f);
    // Opening sets the ticks from the arrays again, which undoes the inversion that was cancelled.
    EXPECT_EQ(Pipak(f.PartnerCsop1CLB->Lista), (QList<bool>{true, false, false}));
    EXPECT_FALSE(Pipak(f.FizmodCLB->Lista).last());

    // "Szűrés KI" clears everything and keeps the dialog open.
    f.ArkategoriaCLB->MindGomb->click();
    EXPECT_EQ(Pipak(f.ArkategoriaCLB->Lista), (QList<bool>{true, true, true}));
    f.SetStatusz(1);
    // Sent to the dialog and not to the button, so it is the Shift+F4 handling that is tested.
    Billentyu(&f, Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Pipak(f.PartnerCsop1CLB->Lista), (QList<bool>{false, false, false}));
    EXPECT_EQ(Pipak(f.ArkategoriaCLB->Lista), (QList<bool>{false, false, false}));
    EXPECT_TRUE(f.findChild<QLineEdit*>(QStringLiteral("email"))->text().isEmpty());
    EXPECT_EQ(f.StatuszCombo->currentIndex(), PartnerStatuszMind);
    QStringList feltetelek, leiras;
    // Cleared controls and arrays together have to yield no condition at all.
    EXPECT_FALSE(PartnerSzuresFeltetelek(f.SzuroAdatok(), true, feltetelek, leiras));
    f.reject();
}

// The combo and its label show only in the two MIXED modes.
TEST_F(SzuresForm, PartnerSzamlaTipusCsakVegyesModban)
{
    const struct {
        const char* mod;
        bool lathato;
    } esetek[] = {{"PAPER", false}, {"MIXED-PAPER", true}, {"ELECTRONIC", false}, {"MIXED-ELECTRONIC", true}};
    for (const auto& e : esetek) {
        // Written before the dialog is built, and each case builds its own, so no dialog has to
        // follow a change of the setting.
        k.Beallitas(QStringLiteral("Zododozasi mod"), QString::fromLatin1(e.mod));
        TPartnerSzuresForm f;
        Megnyitas(&f);
        EXPECT_EQ(f.ComboZododozasiMod->isVisibleTo(&f), e.lathato) << e.mod;
        EXPECT_EQ(f.LabelZododozasiMod->isVisibleTo(&f), e.lathato) << e.mod;
        f.reject();
    }
}

// With Enter navigation on, Enter steps to the next control; with it off, OK is the default
// button.
TEST_F(SzuresForm, PartnerEnterNavigacio)
{
    Main().EnterNavigacio = true;
    TPartnerSzuresForm f;
    Megnyitas(&f);
    // A default button would take the Enter and close the dialog, so OK must not be one while
    // Enter moves the focus.
    EXPECT_FALSE(f.RendbenGomb()->isDefault());
    auto* nev = f.findChild<QLineEdit*>(QStringLiteral("nev"));
    ASSERT_EQ(QApplication::focusWidget(), nev);
    Billentyu(nev, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    // The next stop is the mode combo of the following row, since the combo stands before the edit
    // in each row.
    EXPECT_EQ(QApplication::focusWidget(), f.findChild<QComboBox*>(QStringLiteral("orszagszurmod")));
    f.reject();

    // Set before the second dialog is built, and left off at the end of the test.
    Main().EnterNavigacio = false;
    TPartnerSzuresForm g;
    Megnyitas(&g);
    EXPECT_TRUE(g.RendbenGomb()->isDefault());
    g.reject();
}

// The inner block ends the dialog's life, after which PartnerSzuresForm must answer nullptr and
// not a dangling pointer.
TEST_F(SzuresForm, PartnerPeldanyElerhetoAmigEl)
{
    {
        TPartnerSzuresForm f;
        EXPECT_EQ(PartnerSzuresForm(), &f);
    }
    EXPECT_EQ(PartnerSzuresForm(), nullptr);
}

// Sets which field the product dialog offers first, for as long as the object lives. The
// destructor writes MEGNEVEZES back even when an ASSERT leaves the test early; it is a fixed
// value, not the one found before.
class TermekFelajanlas {
public:
    explicit TermekFelajanlas(const QString& mezo) { Irja(mezo); }
    ~TermekFelajanlas() { Irja(QStringLiteral("MEGNEVEZES")); }

private:
    static void Irja(const QString& mezo)
    {
        SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Termék felajánlás mező"), mezo);
    }
};

TEST_F(SzuresForm, TermekMezokArakListak)
{
    // Only the first and the third price get a name, so the second shows the built-in "2.
    // egységár".
    k.Beallitas(QStringLiteral("1.egységár név"), QStringLiteral("Lista ár"));
    k.Beallitas(QStringLiteral("3.egységár név"), QStringLiteral("Akció"));
    k.Beallitas(QStringLiteral("Bruttóár használat"), QStringLiteral("1"));
    TTermekSzuresForm f;
    EXPECT_EQ(TermekSzuresForm(), &f);
    // Cleared before the first opening, as in the other product tests, so the checks start from
    // empty criteria.
    f.SzuresTorlese();
    Megnyitas(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Szolgáltatás- és cikktörzs szűrése"));
    EXPECT_EQ(QApplication::focusWidget(), f.megnevezes);
    EXPECT_EQ(f.LabelEar1->text(), QStringLiteral("Lista ár:"));
    EXPECT_EQ(f.LabelEar2->text(), QStringLiteral("2. egységár:"));
    EXPECT_EQ(f.EarJelzo->text(), QStringLiteral("Bruttó egységárak:"));
    const TTermekSzuresKornyezet kor = f.Kornyezet();
    EXPECT_TRUE(kor.Brutto);
    EXPECT_EQ(kor.ArNevek,
              (QStringList{QStringLiteral("Lista ár"), QStringLiteral("2. egységár"), QStringLiteral("Akció")}));
    // Written out here, unlike in the partner test, so a changed length or number of modes has to
    // be followed in this table.
    const struct {
        const char* nev;
        int hossz;
        int modok;
        int mod;
    } mezok[] = {{"megnevezes", 100, 3, 0}, {"termekkod", 20, 3, 0},   {"mee", 5, 3, 0},
                 {"vtsz", 15, 3, 0},        {"megjegyzes", 255, 2, 1}, {"megjegyzesszla", 255, 2, 1}};
    for (const auto& m : mezok) {
        auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(m.nev));
        auto* c = f.findChild<QComboBox*>(QString::fromLatin1(m.nev) + QStringLiteral("szurmod"));
        ASSERT_TRUE(e && c) << m.nev;
        EXPECT_EQ(e->maxLength(), m.hossz) << m.nev;
        EXPECT_EQ(c->count(), m.modok) << m.nev;
        EXPECT_EQ(c->currentIndex(), m.mod) << m.nev;
    }
    EXPECT_EQ(f.kodig->maxLength(), 6);
    EXPECT_EQ(Feliratok(f.TermekCsop1CLB->Lista), (QStringList{QStringLiteral("Gyümölcs"), SzuresUresFelirat}));
    // Compared with the database and not with a number, so the test does not depend on how many
    // VAT rates the prepared data holds.
    EXPECT_EQ(f.AfakulcsCLB->Lista->count(),
              k.Sql(QStringLiteral("select count(*) from AFAKULCS where TOROLT is null")).toInt());
    EXPECT_FALSE(Feliratok(f.AfakulcsCLB->Lista).contains(SzuresUresFelirat));

    // Prices in the home currency's unit-price decimals and name.
    Gepel(f.eartol, QStringLiteral("1200"));
    // The edit groups the thousands with a blank and adds the currency; the description further
    // down has the same price as "1200,00".
    EXPECT_EQ(f.eartol->text(), QStringLiteral("1 200,00 Ft"));
    Gepel(f.earig, QStringLiteral("2500,5"));
    Pipal(f.TermekCsop1CLB->Lista, SzuresUresFelirat);
    f.FenykepCombo->setCurrentIndex(1);
    f.grab().save(teszt::KimenetFajl(QStringLiteral("termekszures.png")));
    f.RendbenGomb()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    QStringList feltetelek, leiras;
    // The ticks are handed over as separate arrays here, while the partner dialog has them inside
    // its criteria.
    ASSERT_TRUE(TermekSzuresFeltetelek(f.SzuroAdatok(), f.TermekCsop1Szures, f.AfakulcsSzures, f.Elore(), f.Kornyezet(),
                                       feltetelek, leiras));
    SzuresLeirasLezarasa(leiras);
    EXPECT_EQ(leiras, (QStringList{QStringLiteral("a bruttó egységár (Lista ár) 1200,00 - 2500,50,"),
                                   QStringLiteral("fénykép nélküli termékek,"),
                                   QStringLiteral("a csoport besorolás \"(Üres)\".")}));
    // The gross setting made above is what turns the condition to bruttoar.
    EXPECT_TRUE(feltetelek.contains(QStringLiteral(" AND t.bruttoar<=2500.5")));
}

TEST_F(SzuresForm, TermekFokuszATermekkodraHaAzALapertelmezett)
{
    // Declared before the dialog, so the field is set when the dialog is built and is put back
    // only after the dialog is gone.
    TermekFelajanlas kod(QStringLiteral("TERMEKKOD"));
    TTermekSzuresForm f;
    f.SzuresTorlese();
    Megnyitas(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.termekkod);
    // No gross setting is written in this test, so the prices count as net.
    EXPECT_EQ(f.EarJelzo->text(), QStringLiteral("Nettó egységárak:"));
    EXPECT_FALSE(f.Kornyezet().Brutto);
    f.reject();
}

TEST_F(SzuresForm, TermekMegseEsSzuresKi)
{
    TTermekSzuresForm f;
    f.SzuresTorlese();
    // These two are set directly and have no tick or edit in this test; "Szűrés KI" has to clear
    // them along with the controls.
    f.TermekIdLista = QStringLiteral("1,2|Partner Kft.");
    f.DuplaMegnevezes = true;
    Megnyitas(&f);
    Pipal(f.TermekCsop1CLB->Lista, QStringLiteral("Gyümölcs"));
    f.MegseGomb()->click();
    // The tick was never confirmed with OK, so the array knows nothing of it.
    EXPECT_TRUE(CsoportListaNincsKijelolve(f.TermekCsop1Szures));

    Megnyitas(&f);
    EXPECT_EQ(Pipak(f.TermekCsop1CLB->Lista), (QList<bool>{false, false}));
    f.AfakulcsCLB->MindGomb->click();
    f.RendbenGomb()->click();
    EXPECT_FALSE(CsoportListaNincsKijelolve(f.AfakulcsSzures));

    Megnyitas(&f);
    f.megnevezes->setText(QStringLiteral("alma"));
    f.StatuszCombo->setCurrentIndex(0);
    Billentyu(&f, Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.megnevezes->text().isEmpty());
    // One false for each row, whatever the number of VAT rates.
    EXPECT_EQ(Pipak(f.AfakulcsCLB->Lista), QList<bool>(f.AfakulcsCLB->Lista->count(), false));
    EXPECT_TRUE(f.TermekIdLista.isEmpty());
    EXPECT_FALSE(f.DuplaMegnevezes);
    QStringList feltetelek, leiras;
    EXPECT_FALSE(TermekSzuresFeltetelek(f.SzuroAdatok(), f.TermekCsop1Szures, f.AfakulcsSzures, f.Elore(),
                                        f.Kornyezet(), feltetelek, leiras));
    f.reject();
}

// Carries a filter from one dialog into a new one and checks that both give the same conditions.
TEST_F(SzuresForm, TermekAllapotMenteseEsVisszatoltese)
{
    TTermekSzuroAdatok allapot;
    TSzuresCsopArray csoportok, afak;
    {
        TTermekSzuresForm f;
        f.SzuresTorlese();
        // Set before the opening, so the Statusz check below also shows that opening leaves the
        // combo alone.
        f.SetStatusz(0);
        Megnyitas(&f);
        f.SetMegnevezesSzures(QStringLiteral("alma"), 2);
        f.vtszszurmod->setCurrentIndex(1);
        Gepel(f.vtsz, QStringLiteral("0808"));
        Gepel(f.kodig, QStringLiteral("40"));
        Gepel(f.earig3, QStringLiteral("99"));
        f.NincsKedvezmenyCombo->setCurrentIndex(0);
        Pipal(f.TermekCsop1CLB->Lista, SzuresUresFelirat);
        f.RendbenGomb()->click();
        // Read after OK, because the ticks are in the arrays only from then on. The block then
        // destroys the dialog, and just the saved state lives on.
        f.TermekSzuroAdatokElmentese(allapot, csoportok, afak);
    }
    EXPECT_TRUE(allapot.Kitoltve);
    EXPECT_EQ(allapot.Megnevezes, QStringLiteral("alma"));
    EXPECT_EQ(allapot.MegnevezesSzurmod, 2);
    EXPECT_EQ(allapot.Statusz, 0);
    // The text is kept as the edit shows it, with decimals and unit.
    EXPECT_EQ(allapot.Earig3, QStringLiteral("99,00 Ft"));

    // A group created since is not offered, and the kept "(Üres)" tick stays on its entry.
    k.Sql(QStringLiteral("insert into CSOPORTOK (MEGNEVEZES, TIPUS) values ('Zöldség', 'T')"));
    TTermekSzuresForm f;
    f.SzuresTorlese();
    // After the clearing, which would wipe the loaded state, and before the opening, which sets
    // the ticks from the arrays.
    f.TermekSzuroAdatokBetoltese(allapot, csoportok, afak);
    Megnyitas(&f);
    // The loaded arrays replace the dialog's own list. Without them "Zöldség" would stand second,
    // and a tick kept by position would fall on it instead of the empty entry.
    EXPECT_EQ(Feliratok(f.TermekCsop1CLB->Lista), (QStringList{QStringLiteral("Gyümölcs"), SzuresUresFelirat}));
    EXPECT_EQ(Pipak(f.TermekCsop1CLB->Lista), (QList<bool>{false, true}));
    EXPECT_EQ(f.megnevezes->text(), QStringLiteral("alma"));
    EXPECT_EQ(f.vtszszurmod->currentIndex(), 1);
    EXPECT_EQ(f.NincsKedvezmenyCombo->currentIndex(), 0);
    f.RendbenGomb()->click();

    TTermekSzuroAdatok ujra;
    TSzuresCsopArray cs2, afa2;
    f.TermekSzuroAdatokElmentese(ujra, cs2, afa2);
    QStringList f1, l1, f2, l2;
    TermekSzuresFeltetelek(allapot, csoportok, afak, {}, {}, f1, l1);
    TermekSzuresFeltetelek(ujra, cs2, afa2, {}, {}, f2, l2);
    // Both states go through the same function with the same defaults, so equal results mean that
    // saving and loading lost nothing that counts for the filter.
    EXPECT_EQ(f2, f1);
    EXPECT_EQ(l2, l1);
    // The empty entry is searched for as group '0'.
    EXPECT_TRUE(f1.contains(QStringLiteral("t.csoport1 = '0'")));

    // A state never kept changes nothing.
    TTermekSzuresForm g;
    g.SzuresTorlese();
    TTermekSzuroAdatok ures;
    ures.Megnevezes = QStringLiteral("x");
    g.TermekSzuroAdatokBetoltese(ures, csoportok, afak);
    Megnyitas(&g);
    EXPECT_TRUE(g.megnevezes->text().isEmpty());
    // With nothing loaded, the list comes fresh from the database and has the new group too.
    EXPECT_EQ(Feliratok(g.TermekCsop1CLB->Lista),
              (QStringList{QStringLiteral("Gyümölcs"), QStringLiteral("Zöldség"), SzuresUresFelirat}));
    EXPECT_EQ(Pipak(g.TermekCsop1CLB->Lista), (QList<bool>{false, false, false}));
    g.reject();
    f.reject();
}

} // namespace
