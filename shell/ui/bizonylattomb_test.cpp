/*
 * Checks the pad list and its editor window together on a test database: what the list shows, how
 * deletion is refused or confirmed, and what the editor accepts, stores and offers. Pads are
 * inserted directly with SQL, so a test can set up states without passing the editor's checks.
 * Modal editing is avoided by replacing SzerkesztoFuttatas or by showing the editor with show().
 * UzenetFigyelo records messages and gives a preset answer to questions. Texts, counts and stored
 * rows are then compared, and the order of the messages matters.
 */
#include "shell/ui/bizonylattomb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QThread>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/bizonylatszam.h"
#include "shell/bizonylattomblogika.h"
#include "shell/ui/bizonylattombszerk.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Lets the editor's pause after a chosen offer run out; answers how long it took.
qint64 Szunetig(const TBizonylattombSzerkForm& sz)
{
    QElapsedTimer ido;
    ido.start();
    // The five-second limit turns a pause that does not end into a failed expectation instead of a
    // hanging test. Events have to be processed in the loop, otherwise the pause could not finish.
    while (sz.AjanlasFuggoben() && ido.elapsed() < 5000) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_FALSE(sz.AjanlasFuggoben());
    return ido.elapsed();
}

class BizonylattombAblakTeszt : public ::testing::Test {
protected:
    // Inserts a pad row and returns its ID. An empty QVariant is stored as null, so the defaults
    // give a pad with no note and no default mark, starting at 1.
    int Tomb(const QString& tipus, const QVariant& elotag, const QVariant& megjegyzes = {}, const QVariant& alap = {},
             int nyito = 1)
    {
        return k
            .Sql(QStringLiteral("insert into bizonylattomb (tipus, elotag, megjegyzes, alapertelmezett, "
                                "nyitosorszam) values (?, ?, ?, ?, ?) returning id"),
                 {tipus, elotag, megjegyzes, alap, nyito})
            .toInt();
    }
    // Joins the three columns of each row, for instance "B|1|Budapest"; a null prefix or note
    // leaves its place empty, as in "|100|".
    QStringList Sorok(const TBizonylattombForm& f)
    {
        QStringList l;
        const QAbstractItemModel* m = f.Racs()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            l << m->index(r, 0).data().toString() + u'|' + m->index(r, 1).data().toString() + u'|'
                     + m->index(r, 2).data().toString();
        return l;
    }
    // A missing row gives a default record, so the expectations on its fields fail instead of the
    // test crashing.
    TBizonylattombAdat Tombadat(int id) { return BizonylattombBetoltese(k.ceg, id).value_or(TBizonylattombAdat()); }

    teszt::TorzsKornyezet k;
};

TEST_F(BizonylattombAblakTeszt, ListaFeliratokEsSorok)
{
    Tomb(SzamlaTombTipus, QStringLiteral("B"), QStringLiteral("Budapest"), QStringLiteral("T"));
    // Inserted second but expected first: the pad without a prefix sorts before "B".
    Tomb(SzamlaTombTipus, QVariant(), QVariant(), QVariant(), 100);
    Tomb(SzallitoTombTipus, QStringLiteral("Z"));
    TBizonylattombForm f;
    f.BizonylatTipus = SzamlaTombTipus;
    f.show();
    QApplication::processEvents();
    // Three pads exist, and the count of 2 shows that the delivery-note pad is left out.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Számlatömbök kezelése (2 db)"));
    QApplication::processEvents();
    f.grab().save(teszt::KimenetFajl(QStringLiteral("bizonylattomb.png")));
    f.grab().save(QStringLiteral("/tmp/szam-bizonylattomb.png"));
    EXPECT_EQ(f.AblakFejFelirat->text(), QStringLiteral("Számlatömbök kezelése (2 db)"));
    EXPECT_EQ(Sorok(f), (QStringList{QStringLiteral("|100|"), QStringLiteral("B|1|Budapest")}));
    const QAbstractItemModel* m = f.Racs()->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Előtag"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Kezdő sorszám"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Megjegyzés"));
    // The default pad's row is bold.
    EXPECT_TRUE(m->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    QStringList gombok;
    for (const char* n : {"UjGomb", "ModositGomb", "TorlesGomb", "FrissitesGomb"})
        gombok << f.findChild<TAlakosGomb*>(QString::fromLatin1(n))->text() + u' '
                      + f.findChild<TAlakosGomb*>(QString::fromLatin1(n))->BillentyuFelirat();
    EXPECT_EQ(gombok, (QStringList{QStringLiteral("Új tömb [ Ins ]"), QStringLiteral("Módosítás [ Enter ]"),
                                   QStringLiteral("Törlés [ Ctrl+Del ]"), QStringLiteral("Frissítés [ F5 ]")}));
    EXPECT_EQ(f.HelyiMenu()->actions().value(0)->text(), QStringLiteral("Számlatömbhöz kapcsolódó műveletek:"));
    // End and Home jump.
    QKeyEvent veg(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    // The event is sent to the grid itself, so it passes through the form's event filter as a real
    // key would.
    QApplication::sendEvent(f.Racs(), &veg);
    EXPECT_EQ(f.Racs()->currentIndex().row(), 1);
    // Enter modifies the current pad with the grid disabled meanwhile.
    int szerkesztett = -1;
    // The replacement runs in the middle of SzerkMeghivas, the one moment when the disabled grid
    // can be observed. Answering Rejected also skips the reload.
    f.SzerkesztoFuttatas = [&](TBizonylattombSzerkForm& sz) {
        szerkesztett = sz.ModositandoId;
        EXPECT_FALSE(f.Racs()->isEnabled());
        return int(QDialog::Rejected);
    };
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.Racs(), &enter);
    // The row was not changed by the cancelled edit, so AktualisId still names the pad that was
    // handed to the editor.
    EXPECT_EQ(szerkesztett, f.AktualisId());
    EXPECT_TRUE(f.Racs()->isEnabled());

    TBizonylattombForm z;
    z.BizonylatTipus = SzallitoTombTipus;
    z.show();
    QApplication::processEvents();
    EXPECT_EQ(z.windowTitle(), QStringLiteral("Szállítólevéltömbök kezelése (1 db)"));
    EXPECT_EQ(Sorok(z), QStringList{QStringLiteral("Z|1|")});
}

TEST_F(BizonylattombAblakTeszt, ListaTorles)
{
    // The watcher answers Yes to questions, so the one deletion that gets as far as asking is
    // carried out.
    teszt::UzenetFigyelo figyelo(true);
    const int a = Tomb(SzamlaTombTipus, QStringLiteral("A"), {}, QStringLiteral("T"));
    TBizonylattombForm f;
    f.show();
    QApplication::processEvents();
    f.ToroltActExecute(); // the only pad, and the default
    const int b = Tomb(SzamlaTombTipus, QStringLiteral("B"));
    // The new pad was inserted behind the form's back and appears after a refresh, which keeps pad
    // A current; the next deletion therefore meets the default pad again.
    f.FrissitActExecute();
    f.ToroltActExecute(); // still the default
    f.Racs()->setCurrentIndex(f.Racs()->model()->index(1, 0));
    ASSERT_EQ(f.AktualisId(), b);
    f.ToroltActExecute();
    // Three attempts give three messages: two refusals and one question. ASSERT protects the
    // indexing that follows.
    ASSERT_EQ(figyelo.uzenetek.size(), 3u);
    // The message has more than one line, and just the first is compared.
    EXPECT_EQ(figyelo.uzenetek[0].szoveg.section(u'\n', 0, 0),
              QStringLiteral("Alapértelmezettnek kijelölt tétel biztonsági okokból nem törölhető!"));
    EXPECT_EQ(figyelo.uzenetek[2].tipus, UzenetTipus::Kerdes);
    EXPECT_EQ(figyelo.uzenetek[2].cim, QStringLiteral("Törlés (Előtag: B)"));
    // The preselected button is No, although the watcher answers Yes.
    EXPECT_EQ(figyelo.uzenetek[2].alap, AlapValasz::Nem);
    EXPECT_EQ(Sorok(f), QStringList{QStringLiteral("A|1|")});
    // The deleted pad's ID is no longer found after the reload, so the selection falls back to the
    // first row.
    EXPECT_EQ(f.AktualisId(), a);
}

TEST_F(BizonylattombAblakTeszt, UjTombAListabol)
{
    teszt::UzenetFigyelo figyelo;
    Tomb(SzamlaTombTipus, QStringLiteral("A"), {}, QStringLiteral("T"));
    TBizonylattombForm f;
    // Stands in for the modal exec(): it shows the editor, fills it in, presses OK and hands the
    // result back to SzerkMeghivas, which then refreshes the list.
    f.SzerkesztoFuttatas = [](TBizonylattombSzerkForm& sz) {
        sz.show();
        QApplication::processEvents();
        EXPECT_EQ(sz.windowTitle(), QStringLiteral("Új számlatömb rögzítése"));
        EXPECT_EQ(sz.NyitoSorszam->text(), QStringLiteral("1"));
        sz.Elotag->setText(QStringLiteral("C"));
        // The spaces around the note are there to be trimmed; the list shows "Pécs" without them.
        sz.Megjegyzes->setText(QStringLiteral(" Pécs "));
        sz.Alapertelmezett->setChecked(true);
        sz.RendbenGomb()->click();
        return sz.result();
    };
    f.show();
    QApplication::processEvents();
    f.UjActionExecute();
    EXPECT_TRUE(figyelo.uzenetek.empty());
    EXPECT_EQ(Sorok(f), (QStringList{QStringLiteral("A|1|"), QStringLiteral("C|1|Pécs")}));
    const int c = f.AktualisId();
    // The list stands on the new pad through MentettId, although pad A was current before.
    EXPECT_EQ(f.Racs()->currentIndex().row(), 1);
    // The default mark moved to the new pad.
    EXPECT_TRUE(Tombadat(c).Alapertelmezett);
    EXPECT_TRUE(f.Racs()->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(f.Racs()->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
}

TEST_F(BizonylattombAblakTeszt, SzerkesztoElutasitasai)
{
    teszt::UzenetFigyelo figyelo;
    // This pad has a null prefix, and the empty prefix typed later has to collide with it.
    Tomb(SzamlaTombTipus, QVariant());
    TBizonylattombSzerkForm sz;
    sz.show();
    QApplication::processEvents();
    // The validators keep other characters out of the prefix and the start number.
    QString s = QStringLiteral("é");
    int poz = 0;
    EXPECT_EQ(sz.Elotag->validator()->validate(s, poz), QValidator::Invalid);
    s = QStringLiteral("1a");
    EXPECT_EQ(sz.NyitoSorszam->validator()->validate(s, poz), QValidator::Invalid);
    // A pasted non-numeric start serial is still refused.
    sz.Elotag->setText(QStringLiteral("X"));
    // Without the validator the text "12x" reaches the check made by OK, which has to refuse it on
    // its own.
    sz.NyitoSorszam->setValidator(nullptr);
    sz.NyitoSorszam->setText(QStringLiteral("12x"));
    sz.RendbenGomb()->click();
    // Two pads without prefix.
    sz.NyitoSorszam->setText(QStringLiteral("0"));
    sz.Elotag->clear();
    sz.RendbenGomb()->click();
    // Currency offer with none ticked.
    sz.Elotag->setText(QStringLiteral("E"));
    sz.FelajanlCombo->setCurrentIndex(sz.FelajanlCombo->findText(QStringLiteral("Pénznemhez rendelve")));
    // The currency group appears after the pause, so the expectations below have to wait for it.
    Szunetig(sz);
    EXPECT_FALSE(sz.AjanlasCsoport->isHidden());
    EXPECT_TRUE(sz.Alapertelmezett->isHidden());
    EXPECT_EQ(sz.AjanlasCsoport->title(), QStringLiteral("Pénznem"));
    sz.RendbenGomb()->click();
    EXPECT_TRUE(sz.isVisible());
    // Each refused OK adds exactly one message. The second is about the prefix although the start
    // number was "0" at that point.
    EXPECT_EQ(figyelo.Szovegek(),
              (QStringList{QStringLiteral("A bizonylatszám kezdő sorszáma csak 1 és 9999 közötti egész szám lehet!"),
                           QStringLiteral("Ilyen előtagú számlatömb már szerepel a nyilvántartásban!"),
                           QStringLiteral("Kérem, válasszon ki egy pénznemet vagy kapcsolja ki a pénznemhez "
                                          "rendelést!")}));
    EXPECT_EQ(sz.MentettId, 0);
    // Ticking the home currency saves the offer.
    ASSERT_GT(sz.AjanlasLista->count(), 0);
    // Ticks the whole list. The stored value below holds a single ID, so the home currency is the
    // one entry here.
    sz.Mind1Click();
    sz.RendbenGomb()->click();
    EXPECT_EQ(sz.result(), QDialog::Accepted);
    const TBizonylattombAdat e = Tombadat(sz.MentettId);
    EXPECT_EQ(e.Elotag, QStringLiteral("E"));
    // The start number was last typed as "0", and 1 is what the row has to contain.
    EXPECT_EQ(e.NyitoSorszam, 1);
    EXPECT_EQ(e.FelajanlasTipus, FelajanlasDeviza);
    // The IDs are stored with a comma on both sides, so a currency with ID 1 gives ",1,".
    EXPECT_EQ(e.FelajanlasIdk,
              QStringLiteral(",%1,").arg(k.Sql(QStringLiteral("select min(id) from devizanem")).toInt()));
}

// A chosen offer shows its list after a quarter-second pause; the window's height follows the
// default box or the group at once, and the stored offer of a pad opens without a pause.
TEST_F(BizonylattombAblakTeszt, SzerkesztoSzuneteEsMagassaga)
{
    TBizonylattombSzerkForm sz;
    sz.show();
    QApplication::processEvents();
    // The height without a group is the base for the comparisons below, including the return to
    // exactly this value.
    const int alap = sz.height();
    EXPECT_EQ(alap, sz.sizeHint().height());
    sz.FelajanlCombo->setCurrentIndex(sz.FelajanlCombo->findText(QStringLiteral("Pénznemhez rendelve")));
    // No events have been processed since the choice, so the pause is still running and the list
    // is not yet filled.
    EXPECT_TRUE(sz.AjanlasFuggoben());
    EXPECT_TRUE(sz.AjanlasCsoport->isHidden());
    EXPECT_EQ(sz.AjanlasLista->count(), 0);
    // The clock starts inside Szunetig, a little after the choice was made, so slightly less than
    // the full quarter second is accepted.
    EXPECT_GE(Szunetig(sz), 240);
    EXPECT_FALSE(sz.AjanlasCsoport->isHidden());
    EXPECT_TRUE(sz.Alapertelmezett->isHidden());
    EXPECT_GT(sz.AjanlasLista->count(), 0);
    const int csoporttal = sz.height();
    // The default box disappears as the group appears, so the growth is compared with half the
    // list's height and not with an exact figure.
    EXPECT_GT(csoporttal, alap + sz.AjanlasLista->height() / 2);
    EXPECT_EQ(csoporttal, sz.sizeHint().height());
    // Back to "Kikapcsolva" at once, and a choice cancelled within its pause shows nothing.
    sz.FelajanlCombo->setCurrentIndex(sz.FelajanlCombo->findText(QStringLiteral("Fizetési módhoz rendelve")));
    // No events run between the two choices, so the first pause cannot end before it is cancelled.
    sz.FelajanlCombo->setCurrentIndex(0);
    EXPECT_FALSE(sz.AjanlasFuggoben());
    EXPECT_TRUE(sz.AjanlasCsoport->isHidden());
    EXPECT_FALSE(sz.Alapertelmezett->isHidden());
    EXPECT_EQ(sz.height(), alap);
    EXPECT_TRUE(sz.grab().save(teszt::KimenetFajl(QStringLiteral("bizonylattombszerk_kikapcsolva.png"))));

    const int fizmod = k.Sql(QStringLiteral("select min(id) from fizmod")).toInt();
    const int id = Tomb(SzamlaTombTipus, QStringLiteral("F"));
    // The offer is written straight into the row, so the editor meets it as stored data and not as
    // a choice made in the window.
    k.Sql(QStringLiteral("update bizonylattomb set felajanlastipus = 'F', felajanlasidk = ? where id = ?"),
          {QStringLiteral(",%1,").arg(fizmod), id});
    TBizonylattombSzerkForm m;
    m.ModositandoId = id;
    m.show();
    QApplication::processEvents();
    EXPECT_FALSE(m.AjanlasFuggoben());
    EXPECT_FALSE(m.AjanlasCsoport->isHidden());
    EXPECT_EQ(m.height(), m.sizeHint().height());
    EXPECT_TRUE(m.grab().save(teszt::KimenetFajl(QStringLiteral("bizonylattombszerk_fizmod.png"))));
}

TEST_F(BizonylattombAblakTeszt, SzerkesztoModositas)
{
    const int fizmod = k.Sql(QStringLiteral("select min(id) from fizmod")).toInt();
    const int a = Tomb(SzamlaTombTipus, QStringLiteral("A"), QStringLiteral("Budapest"), QStringLiteral("T"), 100);
    // The offer is added and the default mark removed in one step, leaving a pad that is tied to a
    // payment method and is not the default.
    k.Sql(QStringLiteral("update bizonylattomb set felajanlastipus = 'F', felajanlasidk = ?, alapertelmezett = null "
                         "where id = ?"),
          {QStringLiteral(",%1,").arg(fizmod), a});
    teszt::UzenetFigyelo figyelo(false); // No to the prefix question
    TBizonylattombSzerkForm sz;
    sz.ModositandoId = a;
    sz.show();
    QApplication::processEvents();
    EXPECT_EQ(sz.windowTitle(), QStringLiteral("Számlatömb módosítása"));
    EXPECT_EQ(sz.Elotag->text(), QStringLiteral("A"));
    EXPECT_EQ(sz.NyitoSorszam->text(), QStringLiteral("100"));
    EXPECT_EQ(sz.FelajanlCombo->currentText(), QStringLiteral("Fizetési módhoz rendelve"));
    EXPECT_EQ(sz.AjanlasCsoport->title(), QStringLiteral("Fizetési mód"));
    int kijelolt = 0;
    for (int i = 0; i < sz.AjanlasLista->count(); ++i)
        kijelolt += sz.AjanlasLista->item(i)->checkState() == Qt::Checked ? 1 : 0;
    // The stored list names one payment method, so exactly one entry may be ticked after loading.
    EXPECT_EQ(kijelolt, 1);
    QStringList modok;
    for (int i = 0; i < sz.FelajanlCombo->count(); ++i)
        modok << sz.FelajanlCombo->itemText(i);
    // The order matters as well, since the tests switch the offer off with index 0.
    EXPECT_EQ(modok, (QStringList{QStringLiteral("Kikapcsolva"), QStringLiteral("Fizetési módhoz rendelve"),
                                  QStringLiteral("Pénznemhez rendelve")}));
    sz.grab().save(QStringLiteral("/tmp/szam-bizonylattombszerk.png"));
    sz.grab().save(teszt::KimenetFajl(QStringLiteral("bizonylattombszerk.png")));

    // "Inverz" clears the one tick; the check then refuses the empty offer.
    sz.Inverz1Click();
    // With one of n entries ticked, the first inversion leaves n - 1 ticked, "all" makes it n, and
    // the second inversion brings it to 0 whatever the length of the list.
    sz.Mind1Click();
    sz.Inverz1Click();
    sz.RendbenGomb()->click();
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    // A changed prefix asks; No keeps the window open.
    sz.FelajanlCombo->setCurrentIndex(0);
    // Switching the offer off brings the default box back at once, with no pause to wait for.
    EXPECT_FALSE(sz.Alapertelmezett->isHidden());
    sz.Elotag->setText(QStringLiteral("B"));
    sz.RendbenGomb()->click();
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[1].tipus, UzenetTipus::Kerdes);
    EXPECT_EQ(figyelo.uzenetek[1].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_TRUE(sz.isVisible());
    // "a" asks nothing and saves; the offer is off.
    sz.Elotag->setText(QStringLiteral("a"));
    sz.RendbenGomb()->click();
    EXPECT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(sz.result(), QDialog::Accepted);
    const TBizonylattombAdat m = Tombadat(a);
    EXPECT_EQ(m.Elotag, QStringLiteral("a"));
    // Switching the offer off has to clear both the kind and the list of IDs, not just one of
    // them.
    EXPECT_TRUE(m.FelajanlasTipus.isEmpty());
    EXPECT_TRUE(m.FelajanlasIdk.isEmpty());
}

TEST_F(BizonylattombAblakTeszt, SzerkesztoToroltEsModositottTomb)
{
    teszt::UzenetFigyelo figyelo;
    const int a = Tomb(SzamlaTombTipus, QStringLiteral("A"));
    {
        TBizonylattombSzerkForm sz;
        sz.ModositandoId = a;
        sz.show();
        QApplication::processEvents();
        // Raising buildno after the editor has loaded the row imitates a save by another user; OK
        // then finds a different value and refuses to overwrite the row.
        k.Sql(QStringLiteral("update bizonylattomb set buildno = buildno + 1 where id = ?"), {a});
        sz.RendbenGomb()->click();
        EXPECT_TRUE(sz.isVisible());
    }
    TBizonylattombSzerkForm sz;
    // No pad has this ID, which is how a pad deleted by someone else looks to the editor.
    sz.ModositandoId = 9999;
    sz.BizonylatTipus = SzallitoTombTipus;
    sz.show();
    QApplication::processEvents();
    // A second round handles events that were posted during the first, so the window has had time
    // to close itself.
    QApplication::processEvents();
    EXPECT_FALSE(sz.isVisible());
    EXPECT_EQ(sz.result(), QDialog::Rejected);
    // The first message comes from the refused save and the second from opening the missing pad;
    // neither case adds another.
    EXPECT_EQ(figyelo.Szovegek(),
              (QStringList{QStringLiteral("A bizonylattömb adatait egy másik felhasználó módosította, így a mentés nem "
                                          "lehetséges!"),
                           QStringLiteral("Ezt a bizonylattömböt egy másik felhasználó törölte a rendszerből!")}));
}

} // namespace
