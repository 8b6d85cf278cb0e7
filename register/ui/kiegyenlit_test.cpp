/*
 * Runs the settlement list window and its editor against a database the fixture prepares, without
 * entering a modal loop. The tests replace the editor's exec() with a hook that shows the editor,
 * checks its fields, clicks its button and hands back its result. They then pump events, so that
 * work deferred past the show is done, and read the labels, the grid and the message texts. Today
 * is set to a fixed date wherever an editor is to be opened or a settlement saved, so that the
 * expected dates do not depend on the day of the run.
 */
#include "register/ui/kiegyenlit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/rekordlekerdezes.h"
#include "masterdata/ui/termekszerk.h"
#include "register/ui/kiegyszerk.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/kiegyenlites_tesztadat.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Lets the window's one-shot timers run.
void Varakozas(int ms = 30)
{
    // One processEvents call returns as soon as the queue is empty, possibly with a timer still
    // pending. The loop therefore keeps pumping until ms milliseconds have passed.
    QElapsedTimer ora;
    ora.start();
    while (ora.elapsed() < ms)
        QApplication::processEvents();
}

// The screenshot in the run's output folder, and in ZODODO_RIPORT_PNG when that names one.
void Kep(QWidget& w, const QString& nev)
{
    // the layout settles once the posted requests of the show have run
    QApplication::processEvents();
    const QPixmap p = w.grab();
    // Only this save counts as a check. The second copy below is optional and its result is not
    // tested.
    EXPECT_TRUE(p.save(teszt::KimenetFajl(nev)));
    if (!qEnvironmentVariableIsEmpty("ZODODO_RIPORT_PNG"))
        p.save(QDir(qEnvironmentVariable("ZODODO_RIPORT_PNG")).filePath(nev));
}

// Main().ForintTizedes is state shared by the whole process. The fixture forces it to 0, matching
// the expected forint texts without decimals such as "1 005 Ft", and puts the earlier value back
// for the tests that follow.
class KiegyenlitAblak : public kiegyenlitesteszt::Ceg {
protected:
    void SetUp() override
    {
        Ceg::SetUp();
        // Saved after the base set-up has run, so TearDown restores the value which that set-up
        // left.
        m_regiForint = Main().ForintTizedes;
        Main().ForintTizedes = 0;
    }
    void TearDown() override { Main().ForintTizedes = m_regiForint; }

    int m_regiForint = 0;
};

// An unpaid cash invoice opens the editor by itself. The amounts trace the rounding: the editor
// offers 1003 and announces a rounding of 2, and the saved settlement appears in the grid as 1005,
// which settles the invoice completely.
TEST_F(KiegyenlitAblak, KifizetetlenKeszpenzesSzamlaRogtonASzerkesztobeNyilik)
{
    const int id = Szamla(QStringLiteral("K"), "1003", "1005", QStringLiteral("Ft"), true);
    TKiegyenlitForm w(db, QStringLiteral("K"), id);
    // The date, the right and the hook must be in place before show(), because this window opens
    // its editor without a click.
    w.Ma = QDate(2024, 6, 30);
    w.Jogosultsag = [](const QString&, bool) { return true; };
    int futott = 0;
    // Stands in for exec(): the editor is shown without blocking, so its fields can be checked
    // here, and its result is returned just as exec() would return it.
    w.SzerkesztoFuttatas = [&](TKiegyenlitszerkForm& sz) {
        ++futott;
        sz.show();
        EXPECT_EQ(sz.windowTitle(), QStringLiteral("Új kiegyenlítés rögzítése"));
        EXPECT_EQ(sz.CimLabel->text(), QStringLiteral("Új kiegyenlítés rögzítése"));
        EXPECT_EQ(sz.EditOsszeg->Ertek(), Decimal(1003));
        EXPECT_EQ(sz.EditOsszeg->text(), QStringLiteral("1 003 Ft"));
        // The proposed date is 3 June although today is set to 30 June, so it comes from the
        // loaded data and not from the fallback to today.
        EXPECT_EQ(sz.DBEditDatum->date(), QDate(2024, 6, 3));
        EXPECT_TRUE(sz.CBHazipenztar->isChecked());
        EXPECT_EQ(sz.CBHazipenztar->text(), QStringLiteral("Kiegyenlítés közvetlen házipénztárba"));
        EXPECT_TRUE(sz.KerekitesLabel->isVisible());
        EXPECT_EQ(sz.KerekitesLabel->text(), QStringLiteral("(Kerekítés: 2 Ft)"));
        EXPECT_EQ(sz.DBEditMegjegyzes->text(), QStringLiteral("kimenő számla kiegyenlítése"));
        Kep(sz, QStringLiteral("kiegyenlites_szerkeszto.png"));
        sz.RendbenGomb()->click();
        return sz.result();
    };
    w.show();
    Varakozas();
    EXPECT_EQ(futott, 1);
    EXPECT_TRUE(w.Valtozott());
    ASSERT_EQ(w.Racs->rowCount(), 1);
    EXPECT_EQ(w.Racs->item(0, 0)->text(), QStringLiteral("2024.06.03."));
    EXPECT_EQ(w.Racs->item(0, 1)->text(), QStringLiteral("1 005 Ft"));
    EXPECT_EQ(w.Racs->item(0, 2)->text(), QStringLiteral("kimenő számla kiegyenlítése"));
    EXPECT_EQ(w.KifizetveLabel->text(), QStringLiteral("1 005 Ft"));
    EXPECT_EQ(w.EgyenlegFelirat->text(), QStringLiteral("Pénzügyileg rendezett számla"));
    // With nothing left open the caption alone carries the state, and the amount beside it is
    // hidden.
    EXPECT_FALSE(w.EgyenlegLabel->isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kiegyenlítés kezelése"));
    EXPECT_EQ(w.Racs->horizontalHeaderItem(0)->text(), QStringLiteral("Dátum"));
    EXPECT_EQ(w.Racs->horizontalHeaderItem(1)->text(), QStringLiteral("Összeg"));
    EXPECT_EQ(w.Racs->horizontalHeaderItem(2)->text(), QStringLiteral("Megjegyzés"));
    Varakozas();
    Kep(w, QStringLiteral("kiegyenlites_rendezett.png"));
}

// Follows one incoming invoice through its balance: 100 open, then 60 after a settlement of 40,
// then 100 again once that settlement is deleted. Without the right to manage settlements the
// editor must stay closed at opening, although nothing has been paid yet.
TEST_F(KiegyenlitAblak, BejovoSzamlaJogNelkulUresListaMajdFizetesEsTorles)
{
    const int id = Szamla(QStringLiteral("B"), "100", "100", QStringLiteral("EUR"));
    TKiegyenlitForm w(db, QStringLiteral("B"), id);
    w.Ma = QDate(2024, 6, 30);
    bool kezelhet = false;
    // kezelhet is captured by reference, so the right can be granted in the middle of the test
    // without touching the window.
    w.Jogosultsag = [&](const QString& kod, bool) {
        EXPECT_EQ(kod, QStringLiteral("KIEGY_KEZELES"));
        return kezelhet;
    };
    int futott = 0;
    w.SzerkesztoFuttatas = [&](TKiegyenlitszerkForm& sz) {
        ++futott;
        sz.show();
        EXPECT_EQ(sz.CBHazipenztar->text(), QStringLiteral("Kiegyenlítés közvetlen házipénztárból"));
        EXPECT_FALSE(sz.CBHazipenztar->isChecked());
        EXPECT_FALSE(sz.KerekitesLabel->isVisible());
        EXPECT_EQ(sz.EditOsszeg->text(), QStringLiteral("100,00 EUR"));
        // The editor proposes the full open sum of 100. Lowering it to 40 makes this a part
        // payment.
        sz.EditOsszeg->SetErtek(Decimal::FromString(u"40"));
        sz.DBEditDatum->setDate(QDate(2024, 6, 20));
        sz.RendbenGomb()->click();
        return sz.result();
    };
    w.show();
    Varakozas();
    EXPECT_EQ(futott, 0);
    EXPECT_EQ(w.Racs->rowCount(), 0);
    EXPECT_EQ(w.PartnerLabel->text(), QStringLiteral("Szállító Kft."));
    EXPECT_EQ(w.SzamlaszamLabel->text(), QStringLiteral("SZ-1"));
    EXPECT_EQ(w.EgyenlegFelirat->text(), QStringLiteral("Tartozás:"));
    EXPECT_EQ(w.EgyenlegLabel->text(), QStringLiteral("100,00 EUR"));
    EXPECT_FALSE(w.ExcelGomb->isEnabled());

    kezelhet = true;
    w.UjGomb->click();
    EXPECT_EQ(futott, 1);
    ASSERT_EQ(w.Racs->rowCount(), 1);
    EXPECT_EQ(w.Racs->item(0, 1)->text(), QStringLiteral("40,00 EUR"));
    EXPECT_EQ(w.KifizetveLabel->text(), QStringLiteral("40,00 EUR"));
    EXPECT_EQ(w.EgyenlegLabel->text(), QStringLiteral("60,00 EUR"));
    EXPECT_TRUE(w.Valtozott());
    Varakozas();
    Kep(w, QStringLiteral("kiegyenlites_tartozas.png"));

    // The watcher has to exist before the click, because the question is raised and answered
    // inside it.
    teszt::UzenetFigyelo igen;
    w.TorolGomb->click();
    EXPECT_EQ(igen.Szovegek(), QStringList{QStringLiteral("Biztos benne, hogy törölni szeretné ezt a kiegyenlítést?")});
    EXPECT_EQ(w.Racs->rowCount(), 0);
    EXPECT_EQ(w.EgyenlegLabel->text(), QStringLiteral("100,00 EUR"));
}

// An id without an invoice gives one warning, and the window then closes itself as rejected. The
// wait is needed before visibility and result are checked.
TEST_F(KiegyenlitAblak, NemTalalhatoSzamlaBezarja)
{
    teszt::UzenetFigyelo figyelo;
    TKiegyenlitForm w(db, QStringLiteral("K"), 4242);
    w.show();
    Varakozas();
    EXPECT_EQ(figyelo.Szovegek(), QStringList{QStringLiteral("A kiválasztott számla nem található!")});
    EXPECT_EQ(figyelo.uzenetek.at(0).cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

// Uses the editor alone, without the list window. An amount of 2 paid through the cash desk rounds
// to 0, so the save is refused: the editor stays open, MentettId() stays 0 and no row reaches
// penzmozgasok.
TEST_F(KiegyenlitAblak, SzerkesztoElutasitottMenteseNyitvaMaradFokusszal)
{
    const int id = Szamla(QStringLiteral("K"), "1000", "1000");
    KiegyenlitesSzerkAdat a;
    a.ZododoTipus = QStringLiteral("K");
    a.ZododoId = id;
    a.Devizanem = QStringLiteral("Ft");
    TKiegyenlitszerkForm sz(db, a);
    // The first show loads the record using this date, so it is set beforehand.
    sz.SetMa(QDate(2024, 6, 30));
    sz.show();
    Varakozas();
    sz.CBHazipenztar->setChecked(true);
    sz.EditOsszeg->SetErtek(Decimal(2));
    teszt::UzenetFigyelo figyelo;
    sz.RendbenGomb()->click();
    EXPECT_TRUE(sz.isVisible());
    EXPECT_EQ(figyelo.Szovegek(),
              QStringList{QStringLiteral("A kiegyenlítés (kerekítés utáni) összesen értéke nem lehet 0!")});
    EXPECT_EQ(sz.MentettId(), 0);
    EXPECT_EQ(RekordokSzama(db, QStringLiteral("id"), QStringLiteral("penzmozgasok"), {}), 0);
}


// Delivers a key press straight to the widget, so neither focus nor an active window is needed.
// sendEvent works synchronously and also passes through the event filters installed on the widget,
// so the effect can be checked on the next line.
void Billentyu(QWidget* w, int kod)
{
    QKeyEvent le(QEvent::KeyPress, kod, Qt::NoModifier);
    QApplication::sendEvent(w, &le);
}

// Starts from settlements of 300 and 200 on an invoice of 1000, which leaves 500 open. Changing
// the second one to 250 gives 550 paid and 450 open, and the current row must stay on the changed
// settlement.
TEST_F(KiegyenlitAblak, ModositasEnterrelEsFrissitesPozicioja)
{
    const int id = Szamla(QStringLiteral("K"), "1000", "1000");
    // The rows are created through the regular save, so they pass the same logic as settlements
    // entered in the editor.
    for (auto [nap, osszeg] : {std::pair{1, 300}, std::pair{5, 200}}) {
        KiegyenlitesSzerkAdat a;
        a.ZododoTipus = QStringLiteral("K");
        a.ZododoId = id;
        a.Devizanem = QStringLiteral("Ft");
        a.Datum = QDate(2024, 6, nap);
        a.Osszeg = Decimal(osszeg);
        ASSERT_NE(KiegyenlitesMentes(db, a, QDate(2024, 6, 30)), 0);
    }
    TKiegyenlitForm w(db, QStringLiteral("K"), id);
    w.Ma = QDate(2024, 6, 30);
    w.Jogosultsag = [](const QString&, bool) { return true; };
    int futott = 0;
    w.SzerkesztoFuttatas = [&](TKiegyenlitszerkForm& sz) {
        ++futott;
        sz.show();
        EXPECT_EQ(sz.windowTitle(), QStringLiteral("Kiegyenlítés módosítása"));
        EXPECT_EQ(sz.EditOsszeg->Ertek(), Decimal(200));
        sz.EditOsszeg->SetErtek(Decimal(250));
        sz.RendbenGomb()->click();
        return sz.result();
    };
    w.show();
    Varakozas();
    EXPECT_EQ(futott, 0); // settlements exist: no editor at opening
    ASSERT_EQ(w.Racs->rowCount(), 2);
    EXPECT_EQ(w.EgyenlegFelirat->text(), QStringLiteral("Kintlévőség:"));
    EXPECT_EQ(w.EgyenlegLabel->text(), QStringLiteral("500 Ft"));
    Billentyu(w.Racs, Qt::Key_End);
    EXPECT_EQ(w.Racs->currentRow(), 1);
    Billentyu(w.Racs, Qt::Key_Home);
    EXPECT_EQ(w.Racs->currentRow(), 0);
    // Home has just moved to the first row. Return acts on the current row, so End is needed again
    // to reach the settlement of 200.
    Billentyu(w.Racs, Qt::Key_End);
    Billentyu(w.Racs, Qt::Key_Return);
    EXPECT_EQ(futott, 1);
    EXPECT_EQ(w.Racs->currentRow(), 1);
    EXPECT_EQ(w.Racs->item(1, 1)->text(), QStringLiteral("250 Ft"));
    EXPECT_EQ(w.KifizetveLabel->text(), QStringLiteral("550 Ft"));
    EXPECT_EQ(w.EgyenlegLabel->text(), QStringLiteral("450 Ft"));

    // Another workstation deletes the current row: F5 stays on the first.
    kiegyenlitesteszt::Vegrehajt(db, QStringLiteral("delete from penzmozgasok where id = ?"), {w.AktualisId()});
    w.FrissitGomb->click();
    EXPECT_EQ(w.Racs->rowCount(), 1);
    EXPECT_EQ(w.Racs->currentRow(), 0);
}

} // namespace
