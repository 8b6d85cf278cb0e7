/*
 * Drives the line dialog the way a user does, with sent key events, button clicks and triggered
 * actions, then compares the controls, the messages collected by the fixture and the rows of the
 * temporary line table with worked amounts. The fixture makes the invoice session before the
 * dialog and drops it after the dialog is gone. The dialog is shown rather than run through its
 * modal call, so control returns to the test between two steps. The product picker does hold up
 * its caller, so a test hands over the step to run in it before opening it. Settings that shape
 * the dialog go in before it is shown.
 */
#include "invoice/ui/bizonylatkiallittetel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "invoice/szamlamunkamenet.h"
#include "masterdata/ui/termekszerk.h"
#include "masterdata/ui/termeknyilv.h"
#include "tests/common/termeknyilv_tesztseged.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Builds an expected amount from text with a decimal point, so no binary rounding of a double gets
// into the comparison. The texts typed into the boxes use a decimal comma instead.
Decimal D(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// Sends the press and the release straight to the widget, whether or not it has the focus.
// sendEvent returns after the event was handled and takes no ownership, so both events can live on
// the stack.
void Billentyu(QWidget* cel, int kulcs, const QString& szoveg = {})
{
    QKeyEvent le(QEvent::KeyPress, kulcs, Qt::NoModifier, szoveg);
    QApplication::sendEvent(cel, &le);
    QKeyEvent fel(QEvent::KeyRelease, kulcs, Qt::NoModifier, szoveg);
    QApplication::sendEvent(cel, &fel);
}

// Types the text into the edit as the user does, replacing what it held.
void Gepeles(QLineEdit* e, const QString& szoveg)
{
    e->selectAll();
    // With everything selected, one Delete empties the box. The characters that follow go out with
    // key code 0, because a line edit inserts the text of the event and not its code.
    Billentyu(e, Qt::Key_Delete);
    for (QChar c : szoveg)
        Billentyu(e, 0, QString(c));
}

// Types into a number box and leaves it.
void Szam(TArMezo* e, const QString& szoveg)
{
    Gepeles(e, szoveg);
    // Sent keys move no focus, so the leaving signal is emitted by hand. The amounts are expected
    // to be recomputed on it, not on each character.
    emit e->Elhagyva();
}

using teszt::TermeknyilvLepes;

class TetelAblakTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session has to exist before the dialog is built on the same database. If this fails,
        // the test body is skipped but TearDown still runs; f is then null, which reset() accepts.
        ASSERT_NO_THROW(SzamlaMunkamenetLetrehozasa(env.ceg, 0));
        f = std::make_unique<TBizonylatKiallitTetelForm>(env.ceg);
        f->Devizanem = QStringLiteral("Ft");
        f->Arfolyam = Decimal(1);
    }
    void TearDown() override
    {
        // The dialog goes first, while the session it worked in still exists.
        f.reset();
        SzamlaMunkamenetTorlese(env.ceg);
    }
    // Finds the VAT key by its short name, so the tests don't depend on the ids the database gave
    // out.
    int Afa(const char* rovid)
    {
        return env.Sql(QStringLiteral("select ID from AFAKULCS where ROVIDNEV = ?"), {QString::fromUtf8(rovid)})
            .toInt();
    }
    QList<TBizonylatTetel> Sorok() { return TetelekBetoltese(env.ceg, TempSzamlaTetel); }
    void Megnyitas()
    {
        // A plain show() comes back at once, unlike TetelMeghivas. UjTetel keeps its default of
        // true, so each opening starts a new line; the events are then processed so that the
        // checks see a settled window.
        f->show();
        QApplication::processEvents();
    }

    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet env;
    teszt::UzenetFigyelo uzenetek;
    std::unique_ptr<TBizonylatKiallitTetelForm> f;
};

TEST_F(TetelAblakTeszt, ATypedLineIsComputedAndSaved)
{
    // With this setting the name may be typed freely. Without it the name box is read-only and a
    // key in it opens the product picker, as a later test shows.
    env.Beallitas(QStringLiteral("Számlázás terméktörzs nélkül"), QStringLiteral("1"));
    Megnyitas();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Számla tétel"));
    EXPECT_EQ(f->AblakFejlec->text(), QStringLiteral("Új tétel rögzítése"));
    EXPECT_FALSE(f->DBTermeknev->isReadOnly());
    EXPECT_EQ(f->EarTipusCombo->itemText(0), QStringLiteral("Nettó egységár:"));
    EXPECT_EQ(f->EarTipusCombo->itemText(1), QStringLiteral("Bruttó egységár:"));
    EXPECT_EQ(f->EarTipusCombo->currentIndex(), 0);
    // In net mode the net total can be edited and the gross one can't; the switch to gross further
    // down reverses the two. The VAT amount is closed here.
    EXPECT_TRUE(f->EditNetto->isEnabled());
    EXPECT_FALSE(f->EditBrutto->isEnabled());
    EXPECT_FALSE(f->EditAFA->isEnabled());
    EXPECT_FALSE(f->EarCombo->isVisible()); // a free line has no price category
    EXPECT_FALSE(f->DBTermekkod->isVisible());
    EXPECT_EQ(f->EditKedvezmeny->toolTip(), QStringLiteral("(Felár megadásához használjon mínusz előjelet!)"));
    EXPECT_EQ(f->DBAfakod->currentText(), QStringLiteral("27%-os ÁFA"));
    EXPECT_EQ(f->DBMee->text(), QStringLiteral("db"));

    Gepeles(f->DBTermeknev, QStringLiteral("Tanácsadás"));
    Szam(f->EditMennyiseg, QStringLiteral("3"));
    Szam(f->EditOrigEgysegar, QStringLiteral("10"));
    Szam(f->EditKedvezmeny, QStringLiteral("10"));
    // 10 less 10% is 9,00 a piece. Three pieces make 27,00 net, 27% VAT on that is 7,29, and the
    // gross total is 34,29.
    EXPECT_EQ(f->KedvezmenyesLabel->text(), QStringLiteral("(Kedvezményes egységár: 9,00 Ft)"));
    EXPECT_FALSE(f->KedvezmenyesLabel->isHidden());
    EXPECT_EQ(f->EditNetto->text(), QStringLiteral("27,00 Ft"));
    EXPECT_EQ(f->EditAFA->text(), QStringLiteral("7,29 Ft"));
    EXPECT_EQ(f->EditBrutto->text(), QStringLiteral("34,29 Ft"));
    EXPECT_EQ(f->EditKedvezmeny->text(), QStringLiteral("10,00 %"));

    // Gross entry re-derives the gross unit price from the gross amount.
    f->EarTipusCombo->setCurrentIndex(1);
    // setCurrentIndex in code changes the shown item but doesn't raise activated, which Qt keeps
    // for the user's own choice. Without this line the dialog would not learn of the switch.
    emit f->EarTipusCombo->activated(1);
    // The box now holds the undiscounted gross price: 10 net times 1,27 is 12,70.
    EXPECT_EQ(f->EditOrigEgysegar->text(), QStringLiteral("12,70 Ft"));
    EXPECT_TRUE(f->EditBrutto->isEnabled());
    EXPECT_FALSE(f->EditNetto->isEnabled());
    // Works backwards from the total: 34,29 for 3 pieces is 11,43 each, and 11,43 divided by 0,9
    // gives 12,70 before the discount. The price typed first must come back without a rounding
    // difference.
    Szam(f->EditBrutto, QStringLiteral("34,29"));
    EXPECT_EQ(f->EditOrigEgysegar->text(), QStringLiteral("12,70 Ft"));

    EXPECT_TRUE(f->grab().save(teszt::KimenetFajl(QStringLiteral("bizonylatkiallittetel.png"))));
    f->RendbenGomb()->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_TRUE(uzenetek.uzenetek.empty());
    const auto l = Sorok();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].TermekNev, QStringLiteral("Tanácsadás"));
    // The Orig prices are those before the discount, 12.70 gross and 10 net. EgysegarBrutto is the
    // discounted one, 12.70 less 10%, that is 11.43.
    EXPECT_EQ(l[0].OrigEgysegarBrutto, D("12.70"));
    EXPECT_EQ(l[0].OrigEgysegarNetto, D("10"));
    EXPECT_EQ(l[0].EgysegarBrutto, D("11.43"));
    EXPECT_EQ(l[0].Netto, D("27"));
    EXPECT_EQ(l[0].Brutto, D("34.29"));
    EXPECT_EQ(l[0].AfaKod, Afa("27%"));
    EXPECT_EQ(f->MentettTetelId(), l[0].Id);

    // The gross choice stays for the next line of the document.
    f->hide();
    Megnyitas();
    EXPECT_EQ(f->EarTipusCombo->currentIndex(), 1);
}

TEST_F(TetelAblakTeszt, ARefusedLineKeepsTheDialogOpen)
{
    Megnyitas();
    f->RendbenGomb()->click();
    EXPECT_TRUE(f->isVisible());
    // Neither a name nor a product was given, so OK has to stop at the message, leave the dialog
    // open and write no row.
    EXPECT_NE(f->result(), QDialog::Accepted);
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              QStringLiteral("Kérem, adja meg a tétel megnevezését (pl. szolgáltatás/cikk neve)!"));
    EXPECT_TRUE(Sorok().isEmpty());
    EXPECT_TRUE(f->isEnabled());

    // F6 on a line without product.
    uzenetek.uzenetek.clear();
    f->ActTermekAdatlap->trigger();
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              QStringLiteral("A Keresés gombra kattintva előbb válasszon ki egy tételt a nyilvántartásból!"));
}

TEST_F(TetelAblakTeszt, AKeyInTheNameBoxPicksAProductFromTheRegister)
{
    const int csavar = env.Termek(QStringLiteral("Csavar M6"), QStringLiteral("100"), Afa("5%"));
    // Gives the product a second price, 90 net and 94.5 gross at 5% VAT, next to the first of 100
    // and 105. The different amounts show which price category was applied.
    env.Sql(
        QStringLiteral("update TERMEK set NETTOAR2 = 90, BRUTTOAR2 = 94.5, BRUTTOAR = 105, MEE = 'kg' where ID = ?"),
        {csavar});
    const int partner = env.Partner(QStringLiteral("Vevő Bt."));
    // The partner's own category is 2, so the line should start with the second price without
    // anyone choosing it.
    env.Sql(QStringLiteral("update UGYFEL set ARKATEGID = 2 where ID = ?"), {partner});
    f->UgyfelId = partner;
    Megnyitas();
    EXPECT_TRUE(f->DBTermeknev->isReadOnly());

    bool lefutott = false;
    // The step is registered before the key is sent, because the key press returns only once the
    // picker has closed. The flag proves that the picker really opened; otherwise the checks
    // inside would be passed over unnoticed.
    TermeknyilvLepes([&](TTermeknyilvForm* n) {
        lefutott = true;
        EXPECT_EQ(n->KeresoMezo()->text(), QStringLiteral("c"));
        EXPECT_EQ(n->AktualisId(), csavar);
        Billentyu(n->Racs(), Qt::Key_Return);
    });
    // The key that opens the picker isn't lost: it becomes the first letter of the search text,
    // and "c" finds "Csavar M6" in spite of the capital.
    Billentyu(f->DBTermeknev, Qt::Key_C, QStringLiteral("c"));
    ASSERT_TRUE(lefutott);
    EXPECT_EQ(f->DBTermeknev->text(), QStringLiteral("Csavar M6"));
    EXPECT_EQ(f->DBMee->text(), QStringLiteral("kg"));
    EXPECT_EQ(f->DBAfakod->currentText(), QStringLiteral("5%-os ÁFA"));
    EXPECT_FALSE(f->EarCombo->isHidden());
    // The list counts from 0 and the categories from 1, so category 2 stands at index 1. Choosing
    // index 0 below is saved as ArkategId 1.
    EXPECT_EQ(f->EarCombo->currentIndex(), 1);
    EXPECT_EQ(f->EarCombo->currentText(), QStringLiteral("2. egységár"));
    EXPECT_EQ(f->EditOrigEgysegar->text(), QStringLiteral("90,00 Ft"));
    EXPECT_EQ(f->EditBrutto->text(), QStringLiteral("94,50 Ft"));

    // The first price category of the same product.
    f->EarCombo->setCurrentIndex(0);
    emit f->EarCombo->activated(0);
    EXPECT_EQ(f->EditOrigEgysegar->text(), QStringLiteral("100,00 Ft"));

    EXPECT_TRUE(f->grab().save(teszt::KimenetFajl(QStringLiteral("bizonylatkiallittetel_termek.png"))));
    f->RendbenGomb()->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    const auto l = Sorok();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].TermekId, csavar);
    EXPECT_EQ(l[0].ArkategId, 1);
    EXPECT_EQ(l[0].Netto, D("100"));
    EXPECT_EQ(l[0].Brutto, D("105"));
}

TEST_F(TetelAblakTeszt, TheKeptFilterStartsThePickerOnTheLastProduct)
{
    // The switch lives outside the dialog, so the test turns it off again at its end.
    Main().TermekSzuresMegtartasa = true;
    env.Termek(QStringLiteral("Alma"), QStringLiteral("10"));
    const int korte = env.Termek(QStringLiteral("Körte"), QStringLiteral("20"));
    Megnyitas();
    TermeknyilvLepes([&](TTermeknyilvForm* n) {
        // The picker opens on "Alma" the first time, and one step down reaches "Körte". The second
        // opening must therefore start on a row that isn't simply the first.
        Billentyu(n->Racs(), Qt::Key_Down);
        EXPECT_EQ(n->AktualisId(), korte);
        Billentyu(n->Racs(), Qt::Key_Return);
    });
    f->ActTermekTalloz->trigger();
    EXPECT_EQ(f->Szerkeszto().UtolsoTermekId, korte);
    f->RendbenGomb()->click();
    ASSERT_EQ(Sorok().size(), 1);

    // The next new line: the picker starts on the pear.
    f->hide();
    Megnyitas();
    // Neither a product id nor 0 for none, so a step that never ran can't pass for a result.
    int kezdo = -1;
    TermeknyilvLepes([&](TTermeknyilvForm* n) {
        kezdo = n->AktualisId();
        // Closes the picker without a choice; only the row it started on matters here.
        n->reject();
    });
    f->ActTermekTalloz->trigger();
    EXPECT_EQ(kezdo, korte);
    Main().TermekSzuresMegtartasa = false;
}

TEST_F(TetelAblakTeszt, ContinuousEntryKeepsTheDialogOpenForTheNextLine)
{
    env.Beallitas(QStringLiteral("Számlázás terméktörzs nélkül"), QStringLiteral("1"));
    f->FolyamatosRogzites = true;
    Megnyitas();
    // After each OK the dialog must stay visible with an empty name box, ready for the next line.
    // The quantity isn't typed, so its starting value has to be good enough to save.
    for (const char* nev : {"Első", "Második"}) {
        Gepeles(f->DBTermeknev, QString::fromUtf8(nev));
        Szam(f->EditOrigEgysegar, QStringLiteral("100"));
        f->RendbenGomb()->click();
        EXPECT_TRUE(f->isVisible()) << nev;
        EXPECT_TRUE(f->DBTermeknev->text().isEmpty()) << nev;
    }
    EXPECT_TRUE(f->VoltMentes());
    // Cancel ends the entry but takes back only the line not yet saved: both earlier rows stay,
    // and VoltMentes has already reported them.
    f->MegseGomb()->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Sorok().size(), 2);
    EXPECT_TRUE(uzenetek.uzenetek.empty()); // no confirmation unless the user asked for it
}

TEST_F(TetelAblakTeszt, TheVatLockIsOfferedAfterAChangeAndKeptForTheDocument)
{
    Megnyitas();
    EXPECT_TRUE(f->AfafixBtn->isHidden());
    // The items carry the VAT key id as their data, so the row is found by id and not by its place
    // in the list.
    const int i = f->DBAfakod->findData(Afa("18%"));
    f->DBAfakod->setCurrentIndex(i);
    emit f->DBAfakod->activated(i);
    EXPECT_FALSE(f->AfafixBtn->isHidden());
    EXPECT_EQ(f->AfafixBtn->toolTip(), QStringLiteral("Bizonylaton belüli ÁFA kulcs felajánlás"));
    // Locking closes the VAT box at once. Cancel afterwards drops the line but not the lock, so
    // the next opening offers 18% again with the box still closed.
    f->AfafixBtn->click();
    EXPECT_FALSE(f->DBAfakod->isEnabled());
    f->MegseGomb()->click();

    Megnyitas();
    EXPECT_FALSE(f->AfafixBtn->isHidden());
    EXPECT_FALSE(f->DBAfakod->isEnabled());
    EXPECT_EQ(f->DBAfakod->currentData().toInt(), Afa("18%"));
    f->AfafixBtn->click();
    EXPECT_TRUE(f->DBAfakod->isEnabled());
    f->MegseGomb()->click();

    // Unlocked, the button goes on closing.
    Megnyitas();
    EXPECT_TRUE(f->AfafixBtn->isHidden());
    // Once unlocked, the next line falls back to the starting key of 27% instead of the 18% chosen
    // before.
    EXPECT_EQ(f->DBAfakod->currentData().toInt(), Afa("27%"));
}

TEST_F(TetelAblakTeszt, ThePriceButtonTellsThePartnersLastPrice)
{
    const int partner = env.Partner(QStringLiteral("Vevő Bt."));
    const int termek = env.Termek(QStringLiteral("Csavar M6"), QStringLiteral("100"), Afa("27%"));
    f->UgyfelId = partner;
    Megnyitas();
    // No product is on the line yet, so there is no price to look up and the button stays silent.
    f->ArHintBtn->click();
    EXPECT_TRUE(uzenetek.uzenetek.empty()); // nothing to tell: no box

    // An earlier invoice of the same partner, written straight into the tables. The returned id
    // ties the line inserted next to this header.
    const int fej = env.Sql(
                           QStringLiteral(
                               "insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, "
                               "ugyfelid, ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, "
                               "esedekesseg, netto, afa, brutto, fizetendo, tizedesbeallitasok, nyelvelso, nyelvmasod, "
                               "devizanem, arfolyam, tipusinfo) values ('AB2026/00001', 2026, 1, 'Teszt Kft.', '', ?, "
                               "'Vevő Bt.', '', 1, 'Átutalás', '2026-03-01', '2026-03-01', '2026-03-09', 90, 24.3, "
                               "114.3, 114.3, '2222', 1, 1, 'Ft', 1, 'G') returning id"),
                           {partner})
                        .toInt();
    // Sold at 90 net, where the register says 100: 27% of 90 is 24.3, giving 114.3 gross. The row
    // carries the product's id and, through its header, the partner's, and the price button needs
    // both.
    env.Sql(QStringLiteral("insert into zododotetel (fejid, termekid, termeknev, mee, mennyiseg, netto, afa, brutto, "
                           "afakod, egysegarnetto, egysegarbrutto, origegysegarnetto, origegysegarbrutto) values "
                           "(?, ?, 'Csavar M6', 'db', 1, 90, 24.3, 114.3, ?, 90, 114.3, 90, 114.3)"),
            {fej, termek, Afa("27%")});
    TermeknyilvLepes([&](TTermeknyilvForm* n) { Billentyu(n->Racs(), Qt::Key_Return); });
    f->ActTermekTalloz->trigger();
    ASSERT_EQ(f->DBTermeknev->text(), QStringLiteral("Csavar M6"));
    f->ArHintBtn->click();
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].tipus, UzenetTipus::Informacio);
    EXPECT_EQ(uzenetek.uzenetek[0].cim, QStringLiteral("Információ"));
    // The comparison stops at the opening bracket, so what follows in the message isn't checked
    // here.
    EXPECT_TRUE(uzenetek.uzenetek[0].szoveg.startsWith(
        QStringLiteral("Ennél a partnernél alkalmazott legutóbbi eladási ár - számla (")))
        << uzenetek.uzenetek[0].szoveg.toStdString();
}

TEST_F(TetelAblakTeszt, TheProductEditorOpensForANewProductAndForTheLinesOwn)
{
    const int uj = env.Termek(QStringLiteral("Új anyacsavar"), QStringLiteral("40"), Afa("27%"));
    std::vector<std::pair<int, int>> hivasok;
    // Stands in for the product editor and notes both ids of each call. For a new product, id 0,
    // it answers with the one inserted above as if just saved; otherwise it gives back the id it
    // got.
    f->TermekSzerkeszto = [&](int termekId, int masolandoId) {
        hivasok.emplace_back(termekId, masolandoId);
        return termekId == 0 ? uj : termekId;
    };
    Megnyitas();
    f->ActUjTermek->trigger();
    ASSERT_EQ(hivasok.size(), 1u);
    EXPECT_EQ(hivasok[0], std::make_pair(0, 0));
    EXPECT_EQ(f->DBTermeknev->text(), QStringLiteral("Új anyacsavar"));
    EXPECT_EQ(f->EditOrigEgysegar->text(), QStringLiteral("40,00 Ft"));

    // Changes the price behind the dialog, as saving in the editor would. The editor answers with
    // the same id, so 45,00 shows only if the dialog reads the product again.
    env.Sql(QStringLiteral("update TERMEK set NETTOAR = 45 where ID = ?"), {uj});
    f->ActTermekAdatlap->trigger();
    ASSERT_EQ(hivasok.size(), 2u);
    EXPECT_EQ(hivasok[1], std::make_pair(uj, 0));
    EXPECT_EQ(f->EditOrigEgysegar->text(), QStringLiteral("45,00 Ft")); // the saved data come back

    // A freely typed name has no data sheet.
    env.Beallitas(QStringLiteral("Számlázás terméktörzs nélkül"), QStringLiteral("1"));
    // show() on a window that is already visible raises no show event, so it is hidden first to
    // get a fresh line under the new setting.
    f->hide();
    Megnyitas();
    Gepeles(f->DBTermeknev, QStringLiteral("Kézzel írt"));
    f->ActTermekAdatlap->trigger();
    EXPECT_EQ(hivasok.size(), 2u);
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, QStringLiteral("A megnevezést szabadon gépelte be és nem a törzsből "
                                                          "választotta ki, emiatt ennek a tételnek nincs adatlapja!"));

    // Without the right nothing opens.
    uzenetek.uzenetek.clear();
    // The list names the rights taken away, not those left to the user.
    env.KorlatozottFelhasznalo({QStringLiteral("TERMEK_UJ")});
    f->ActUjTermek->trigger();
    EXPECT_EQ(hivasok.size(), 2u);
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));

    // An editor open in the background refuses the second.
    uzenetek.uzenetek.clear();
    // Changes the user again, so that the next refusal comes from the open editor and not from the
    // missing right.
    Main().AktualisFelhasznaloId = 1;
    // It is never shown; its existence is enough for the refusal, and its title is quoted in the
    // message. As a local it is gone before TearDown.
    TTermekszerkForm nyitott;
    nyitott.setWindowTitle(QStringLiteral("Termék adatlap"));
    f->ActUjTermek->trigger();
    EXPECT_EQ(hivasok.size(), 2u);
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) "
                                                          "\"Termék adatlap\" ablak a háttérben nyitva van!"));
}

TEST_F(TetelAblakTeszt, EscapeInTheNoteCancelsAndDropsTheLine)
{
    env.Beallitas(QStringLiteral("Számlázás terméktörzs nélkül"), QStringLiteral("1"));
    Megnyitas();
    Gepeles(f->DBTermeknev, QStringLiteral("Elvetett"));
    Szam(f->EditOrigEgysegar, QStringLiteral("100"));
    // Goes to the multi-line note box and not to the dialog, so the key has to find its way from
    // there to Cancel.
    Billentyu(f->DBMegjegyzes, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_TRUE(Sorok().isEmpty());
}

TEST_F(TetelAblakTeszt, OkComputesTheBoxStillBeingTypedIn)
{
    env.Beallitas(QStringLiteral("Számlázás terméktörzs nélkül"), QStringLiteral("1"));
    Megnyitas();
    Gepeles(f->DBTermeknev, QStringLiteral("Gyors"));
    f->EditOrigEgysegar->setFocus();
    // Typed without the leaving signal, and a click made in code moves no focus either. OK itself
    // has to take over the pending text, or the line would be saved without the 200.
    Gepeles(f->EditOrigEgysegar, QStringLiteral("200"));
    f->RendbenGomb()->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    const auto l = Sorok();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].Netto, D("200"));
    // One piece at 200 net with 27% VAT: 200 + 54 = 254.
    EXPECT_EQ(l[0].Brutto, D("254"));
}

TEST_F(TetelAblakTeszt, ATypedProductCodeFetchesTheProduct)
{
    env.Beallitas(QStringLiteral("Termékkód rögzítése"), QStringLiteral("1"));
    // Names the code box as the field to start in, which the focus check after opening confirms.
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Termék felajánlás mező"),
                QStringLiteral("TERMEKKOD"));
    const int t = env.Termek(QStringLiteral("Csavar M6"), QStringLiteral("100"), Afa("27%"));
    env.Sql(QStringLiteral("update TERMEK set TERMEKKOD = 'CS-6' where ID = ?"), {t});
    Megnyitas();
    // Qt delivers focus changes only within the active window. Without activation, leaving the
    // code box would go unnoticed and nothing would be looked up.
    f->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(f->DBTermekkod->isVisible());
    EXPECT_EQ(f->focusWidget(), f->DBTermekkod);

    Gepeles(f->DBTermekkod, QStringLiteral("XX-1"));
    f->DBMee->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              QStringLiteral("Ilyen termékkód nem található a szolgáltatás- és cikk törzsben!"));
    // After an unknown code the focus returns to the box, although the test had moved it to the
    // unit.
    EXPECT_EQ(f->focusWidget(), f->DBTermekkod); // back to the code

    // Typed in small letters while the register holds "CS-6": the search ignores case, and the box
    // then shows the stored form.
    Gepeles(f->DBTermekkod, QStringLiteral("cs-6"));
    f->DBMee->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(f->DBTermeknev->text(), QStringLiteral("Csavar M6"));
    EXPECT_EQ(f->DBTermekkod->text(), QStringLiteral("CS-6"));
    EXPECT_EQ(f->EditNetto->text(), QStringLiteral("100,00 Ft"));
    // A code that was found sends the focus on to the quantity, overriding the move to the unit
    // box made above.
    EXPECT_EQ(f->focusWidget(), f->EditMennyiseg);

    // Leaving the box untouched looks nothing up again.
    f->DBTermekkod->setFocus();
    f->DBMee->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(uzenetek.uzenetek.size(), 1u);
}

TEST_F(TetelAblakTeszt, WithoutThePriceRightsThePriceBoxesAreClosed)
{
    env.KorlatozottFelhasznalo({QStringLiteral("ARMODOSITAS"), QStringLiteral("KEDVEZMENYMODOSITAS")});
    Megnyitas();
    EXPECT_FALSE(f->EditOrigEgysegar->isEnabled());
    EXPECT_FALSE(f->EarCombo->isEnabled());
    // On a new line in net mode this box is normally open, so it is the missing right that closes
    // it. The quantity isn't bound to either right.
    EXPECT_FALSE(f->EditNetto->isEnabled());
    EXPECT_FALSE(f->EditBrutto->isEnabled());
    EXPECT_FALSE(f->EditKedvezmeny->isEnabled());
    EXPECT_TRUE(f->EditMennyiseg->isEnabled());
}

TEST_F(TetelAblakTeszt, NumberBoxesTakeNoLongerTextThanTheirFields)
{
    Megnyitas();
    Szam(f->EditKedvezmeny, QStringLiteral("-1234,567"));
    // The text is cut while typing, not rounded: "-1234,5" fills the 7 places, sign and comma
    // included, and the last two digits are dropped.
    EXPECT_EQ(f->Szerkeszto().Osszegek.Kedvezmeny, D("-1234.5"));
    Szam(f->EditKedvezmeny, QStringLiteral("12a"));
    // The letter isn't accepted, so 12 remains.
    EXPECT_EQ(f->Szerkeszto().Osszegek.Kedvezmeny, D("12"));
    Szam(f->EditOrigEgysegar, QStringLiteral("123456789012,345"));
    // This box takes 14 characters: twelve digits, the comma and one decimal, so ",345" ends as
    // ",3".
    EXPECT_EQ(f->Szerkeszto().Osszegek.Egysegar, D("123456789012.3"));
}

} // namespace
