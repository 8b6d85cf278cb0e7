/*
 * Drives the partner import wizard through its own fields and buttons and checks what the user
 * would see. Each test builds a form, fills in the file and the row range on step 1, maps columns
 * on step 2, and goes on with TovabbBtnClick to the reading log on step 3 and the preview on step
 * 4; one more press there stores the partners and accepts the dialog. Lepes() tells where the form
 * stands after a press. Where a message is expected, an UzenetFigyelo has to exist before the
 * click that raises it.
 */
#include "masterdata/ui/partnerimport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "tests/common/importminta.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Accented texts go through UTF-8 here, so they compare equal to the captions of the form.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

using teszt::ImportMinta;

class PartnerImportAblak : public ::testing::Test {
protected:
    // Declared before k, so the test settings are set up first and torn down last, after the
    // environment.
    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;
};

// Saved column letters and settings are read when the form is built, so they are written before
// the constructor runs.
TEST_F(PartnerImportAblak, OszlopokMegadasaScreenshot)
{
    // The mixed setting is what keeps the OszlopZododozasiMod list visible, as checked below.
    k.Beallitas(QStringLiteral("Zododozasi mod"), QStringLiteral("MIXED-PAPER"));
    SetRegFuggo(true, QStringLiteral("Partnerimport"), QStringLiteral("OszlopTelefon"), QStringLiteral("d"));
    SetRegFuggo(true, QStringLiteral("Partnerimport"), QStringLiteral("OszlopFax"), QStringLiteral("ZZ"));
    TPartnerImportForm f(TImportTipus::Uj);
    EXPECT_EQ(f.windowTitle(), U("Új partnerek beemelése"));
    EXPECT_EQ(f.KotelezoInfoLabel->text(), U("(A kötelezően megadandó mező *-al jelölve!) "));
    EXPECT_EQ(f.Listak.size(), 25);
    QComboBox* nev = f.Listak.value(QStringLiteral("OszlopSzlaNev"));
    ASSERT_EQ(nev->count(), 257);
    EXPECT_EQ(nev->itemText(0), QString());
    EXPECT_EQ(nev->itemText(256), QStringLiteral("IV"));
    // The letter was saved in lower case and is still found as D. ZZ would be column 702, beyond
    // IV, so that list falls back to the empty entry.
    EXPECT_EQ(f.Listak.value(QStringLiteral("OszlopTelefon"))->currentText(), QStringLiteral("D"));
    EXPECT_EQ(f.Listak.value(QStringLiteral("OszlopFax"))->currentText(), QString()); // no such column
    EXPECT_EQ(f.EditInduloSor->text(), QStringLiteral("2"));
    EXPECT_EQ(f.OszlopAzo, nullptr);
    EXPECT_FALSE(f.Listak.value(QStringLiteral("OszlopZododozasiMod"))->isHidden());

    f.FilenevKiir->setText(ImportMinta("partner_uj.xls"));
    f.show();
    EXPECT_TRUE(f.VisszaBtn->isHidden());
    f.TovabbBtnClick();
    ASSERT_EQ(f.Lepes(), 2);
    EXPECT_FALSE(f.VisszaBtn->isHidden());
    f.Listak.value(QStringLiteral("OszlopSzlaNev"))->setCurrentText(QStringLiteral("A"));
    f.resize(f.sizeHint());
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(QStringLiteral("partnerimport_oszlopok.png"))));
}

// Update mode has an identifier column, preset to A, which the new-partner mode lacks. With no
// file given, the first press must raise exactly one message and stay on step 1.
TEST_F(PartnerImportAblak, ElsoLepesFajlEllenorzese)
{
    TPartnerImportForm f(TImportTipus::Modositas);
    EXPECT_EQ(f.windowTitle(), U("Meglévő partnerek adatainak frissítése"));
    ASSERT_NE(f.OszlopAzo, nullptr);
    EXPECT_EQ(f.OszlopAzo->currentText(), QStringLiteral("A"));
    EXPECT_EQ(f.KotelezoInfoLabel->text(),
              U("(Kizárólag csak azokat az adatokat adja meg, melyeket frissíteni kíván!) "));
    teszt::UzenetFigyelo uzenetek;
    f.TovabbBtnClick();
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, U("Kérem, adja meg, hogy mely Excel fájl adatait szeretné beemelni!"));
    EXPECT_EQ(f.Lepes(), 1);
}

// Walks all the steps with sheet rows 3 to 4, so two partners are read, previewed and stored.
TEST_F(PartnerImportAblak, UjPartnerekBeemeleseVegigALepeseken)
{
    TPartnerImportForm f(TImportTipus::Uj);
    f.FilenevKiir->setText(ImportMinta("partner_uj.xls"));
    f.EditInduloSor->setText(QStringLiteral("3"));
    f.EditZaroSor->setText(QStringLiteral("4"));
    // Built with true, the watcher lets the question about the errors found pass, so the form can
    // reach step 4.
    teszt::UzenetFigyelo uzenetek(true);
    f.TovabbBtnClick();
    ASSERT_EQ(f.Lepes(), 2);
    f.TovabbBtnClick(); // no name column
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, U("Kérem, adja meg az oszlop betűjelét!"));
    EXPECT_EQ(f.Lepes(), 2);
    f.Listak.value(QStringLiteral("OszlopSzlaNev"))->setCurrentText(QStringLiteral("A"));
    f.Listak.value(QStringLiteral("OszlopSzlaVaros"))->setCurrentText(QStringLiteral("D"));
    f.TovabbBtnClick();
    ASSERT_EQ(f.Lepes(), 3);
    // A name that is too long is logged and cut, not refused: the row still counts among the 2
    // read.
    EXPECT_EQ(f.EllenorNaplo->toPlainText(), U("Csonkított cella (A4): 100 betűnél hosszabb név!"));
    EXPECT_EQ(f.LabelFolyamatjelzo->text(), U("Sorok beolvasása kész (2 db)"));
    f.TovabbBtnClick();
    ASSERT_EQ(f.Lepes(), 4);
    EXPECT_EQ(uzenetek.uzenetek.back().szoveg,
              U("A feltárt hibák ellenére biztos benne, hogy folytatja az adatok beemelését?"));
    EXPECT_EQ(f.LabelFolyamatjelzo2->text(), U("2 sor megtekintése:"));
    // Column D was mapped to the town, so the town of the first row read shows up in preview
    // column 3. Fields without a mapping, like column 2, stay in the model but are hidden.
    EXPECT_EQ(f.Elonezet->model()->data(f.Elonezet->model()->index(0, 3)).toString(), U("Győr"));
    EXPECT_FALSE(f.Elonezet->isColumnHidden(3));
    EXPECT_TRUE(f.Elonezet->isColumnHidden(2)); // postcode not mapped
    f.TovabbBtnClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(uzenetek.uzenetek.back().szoveg, U("Az adatok beemelése befejeződött!"));
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from ugyfel")).toInt(), 2);
    // The finished run has also saved the start row and the column choices for the next import.
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Partnerimport"), QStringLiteral("Indulosor"), {}), QStringLiteral("3"));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Partnerimport"), QStringLiteral("OszlopSzlaVaros"), {}),
              QStringLiteral("D"));
}

TEST_F(PartnerImportAblak, OlvasasKozbenAGombokEsABezarasNemHatnak)
{
    TPartnerImportForm f(TImportTipus::Uj);
    f.FilenevKiir->setText(ImportMinta("partner_uj.xls"));
    f.EditInduloSor->setText(QStringLiteral("3"));
    f.EditZaroSor->setText(QStringLiteral("4"));
    // The window must be shown, otherwise the isVisible check after the reading could not tell
    // whether reject() was ignored.
    f.show();
    f.TovabbBtnClick();
    ASSERT_EQ(f.Lepes(), 2);
    f.Listak.value(QStringLiteral("OszlopSzlaNev"))->setCurrentText(QStringLiteral("A"));
    // The reading handles pending events per row: what arrives meanwhile finds the window busy.
    QStringList cimkek;
    bool futott = false;
    // The zero timer is queued before the click that starts the reading, so it fires inside that
    // click, at row 1 of 2. If the buttons worked meanwhile, VisszaBtnClick would leave step 3 and
    // reject would hide the window.
    QTimer::singleShot(0, &f, [&] {
        futott = true;
        cimkek << f.LabelFolyamatjelzo->text();
        f.VisszaBtnClick();
        f.TovabbBtnClick();
        f.reject();
    });
    f.TovabbBtnClick();
    EXPECT_TRUE(futott);
    EXPECT_EQ(cimkek, QStringList{U("Sorok beolvasása folyamatban (1/2)")});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Lepes(), 3); // the truncated name keeps it on the log
    EXPECT_EQ(f.LabelFolyamatjelzo->text(), U("Sorok beolvasása kész (2 db)"));
    // Idle again, the buttons work.
    f.VisszaBtnClick();
    EXPECT_EQ(f.Lepes(), 2);
}

TEST_F(PartnerImportAblak, ElonezetAktualisSoraASemaSzineben)
{
    // The rollback restores the shared colour when the test ends, which also undoes the white set
    // further down. Read as BBGGRR, 0x80FFFF is blue 80, green FF, red FF.
    const QScopedValueRollback szin(Main().SzinAktualisSor, TColor{0x80FFFF}); // $00BBGGRR: light yellow
    const QColor sarga = SzinbolQColor(0x80FFFF);
    TPartnerImportForm f(TImportTipus::Uj);
    f.FilenevKiir->setText(ImportMinta("partner_uj.xls"));
    f.EditInduloSor->setText(QStringLiteral("3"));
    f.EditZaroSor->setText(QStringLiteral("7"));
    teszt::UzenetFigyelo uzenetek(true);
    f.show();
    f.TovabbBtnClick();
    f.Listak.value(QStringLiteral("OszlopSzlaNev"))->setCurrentText(QStringLiteral("A"));
    f.Listak.value(QStringLiteral("OszlopSzlaVaros"))->setCurrentText(QStringLiteral("D"));
    f.TovabbBtnClick();
    f.TovabbBtnClick();
    ASSERT_EQ(f.Lepes(), 4);
    QAbstractItemModel* m = f.Elonezet->model();
    ASSERT_GE(m->rowCount(), 3);
    // A row counts as painted only when each of its cells has the yellow background and black
    // text.
    const auto festett = [&](int sor) {
        bool mind = true;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(sor, c);
            mind = mind && i.data(Qt::BackgroundRole).value<QColor>() == sarga
                   && i.data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::black);
        }
        return mind;
    };
    // An unpainted row gives no value for either role, so the view falls back to its own colours.
    const auto festetlen = [&](int sor) {
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(sor, c);
            if (i.data(Qt::BackgroundRole).isValid() || i.data(Qt::ForegroundRole).isValid())
                return false;
        }
        return true;
    };
    EXPECT_TRUE(festett(0));
    EXPECT_TRUE(festetlen(1));
    // NoUpdate moves the current index and leaves the selection alone, which proves that the
    // colour follows the current row.
    f.Elonezet->selectionModel()->setCurrentIndex(m->index(2, 1), QItemSelectionModel::NoUpdate);
    EXPECT_TRUE(festetlen(0));
    EXPECT_TRUE(festett(2));

    // A selected row keeps the highlight of the system.
    f.resize(900, 400);
    // selectRow makes row 1 the current row as well, so the yellow and the highlight compete for
    // the same cells. Only the drawn pixels show which one wins, hence the grab.
    f.Elonezet->selectRow(1);
    QApplication::processEvents();
    const QImage kep = f.Elonezet->viewport()->grab().toImage();
    const auto szinItt = [&](int sor) {
        const QRect r = f.Elonezet->visualRect(m->index(sor, 0));
        // Two pixels in from the corner avoids the edge of the cell and is meant to hit plain
        // background.
        return kep.pixelColor(r.left() + 2, r.top() + 2);
    };
    EXPECT_EQ(szinItt(1), f.Elonezet->palette().color(QPalette::Active, QPalette::Highlight));
    // The selection is cleared so that the saved picture shows the yellow row without a highlight.
    f.Elonezet->selectionModel()->setCurrentIndex(m->index(2, 1), QItemSelectionModel::NoUpdate);
    f.Elonezet->clearSelection();
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(QStringLiteral("partnerimport_elonezet.png"))));

    // White paints nothing.
    Main().SzinAktualisSor = 0xFFFFFF;
    f.Elonezet->selectionModel()->setCurrentIndex(m->index(0, 1), QItemSelectionModel::NoUpdate);
    EXPECT_TRUE(festetlen(0));
    EXPECT_TRUE(festetlen(2));
}

} // namespace
