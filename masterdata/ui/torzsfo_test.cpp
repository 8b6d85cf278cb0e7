/*
 * Drives the real window against a test database: categories are chosen by caption, commands are
 * called directly, and the results are read back from the grid and by SQL. Record dialogs run
 * their own modal loop, so a step that fills and closes one is queued with Parbeszed before the
 * command that opens it. Expected messages are collected by a watcher created before the command.
 * Rows inserted by SQL after a category was chosen appear only once the list is refreshed.
 */
#include "masterdata/ui/torzsfo.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "core/ui/memoszerkeszt.h"
#include "masterdata/ui/torzsmod.h"
#include "core/ui/ablakmemoria.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// Fills the record dialog that the next modal loop shows and saves it.
void Parbeszed(std::function<void(TTorzsModForm*)> lepes, bool ment = true)
{
    // The timer fires inside the dialog's exec(), which blocks the test meanwhile. So this must be
    // called before the command, and what lepes captures by reference must live until that command
    // returns.
    QTimer::singleShot(0, [lepes, ment] {
        auto* d = qobject_cast<TTorzsModForm*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no record dialog";
            return;
        }
        lepes(d);
        if (ment)
            d->RendbenGomb()->click();
        // A refused save leaves the dialog open. Rejecting it lets exec() return, so the test
        // fails with a message instead of hanging.
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            d->reject();
        }
    });
}

void Ir(TTorzsModForm* d, const QString& oszlop, const QString& szoveg)
{
    // Serves fields with a line edit only. The assertion leaves just this function, so the calling
    // step carries on after a failure.
    auto* e = qobject_cast<QLineEdit*>(d->Mezo(oszlop));
    ASSERT_NE(e, nullptr) << oszlop.toStdString();
    e->setText(szoveg);
}

// The displayed texts from top to bottom, so that an expected order can be compared in one go.
QStringList Nevek(const QTableWidget* r, int oszlop = 0)
{
    QStringList l;
    for (int s = 0; s < r->rowCount(); ++s)
        l << r->item(s, oszlop)->text();
    return l;
}

class Torzsfo : public ::testing::Test {
protected:
    QString Szoveg(const QString& sql, const QVariantList& v = {}) { return k.Sql(sql, v).toString(); }
    teszt::TorzsKornyezet k;
};

// Every category: new, modify, then delete (or hide when something refers to the row).
TEST_F(Torzsfo, MindenKategoriaUjModositTorol)
{
    // This currency outlasts the first case, whose own one is deleted again before the exchange
    // rate case runs.
    k.Sql(QStringLiteral("insert into DEVIZANEM (MEGNEVEZES) values ('EUR')"));
    ASSERT_TRUE(ForditasFeltoltese(k.ceg)); // the issuer text's captions
    // One category's trial. The column is both the dialog field to fill and the one read back by
    // SQL; tovabbi holds further fields, filled only when the record is created.
    struct Eset {
        const char16_t* felirat;
        const char* oszlop;
        const char16_t* uj;
        const char16_t* modositott;
        QList<std::pair<const char*, const char16_t*>> tovabbi;
    };
    // Numbers are written as the user types them, with a decimal comma. The modified value differs
    // from the new one, so a save that did nothing would be noticed.
    const Eset esetek[] = {
        {u"Pénznem", "MEGNEVEZES", u"GBP", u"CHF", {{"CIMLETEK", u"50,20,10"}}},
        {u"Árfolyam", "ERTEK", u"391,5", u"392,25", {}},
        {u"ÁFA kulcs", "HOSSZUNEV", u"Teszt 7%", u"Teszt hét", {{"ROVIDNEV", u"T7"}, {"KULCS", u"7"}}},
        {u"Fizetési mód", "MEGNEVEZES", u"csekk", u"postai csekk", {{"ESEDEKESSEG", u"8"}}},
        {u"Partnercsoport", "MEGNEVEZES", u"Viszonteladó", u"Nagyker", {}},
        {u"Termékcsoport", "MEGNEVEZES", u"Alkatrész", u"Szerszám", {}},
        {u"Árajánlatcsoport", "MEGNEVEZES", u"Pályázat", u"Tender", {}},
        {u"Díjbekérőcsoport", "MEGNEVEZES", u"Előleg", u"Foglaló", {}},
        {u"Kimenő számlacsoport", "MEGNEVEZES", u"Bolt", u"Webshop", {}},
        {u"Bejövő számlacsoport", "MEGNEVEZES", u"Rezsi", u"Anyag", {}},
        {u"Szállítólevél csoport", "MEGNEVEZES", u"Raktár", u"Kiszállítás", {}},
        {u"Teljesítési igazolás csoport", "MEGNEVEZES", u"Szerviz", u"Javítás", {}},
        {u"Árajánlat sablon", "MEGNEVEZES", u"Alap", u"Rövid", {}},
        {u"Díjbekérő sablon", "MEGNEVEZES", u"Alap", u"Rövid", {}},
        {u"Egyenlegközlő sablon", "MEGNEVEZES", u"Alap", u"Rövid", {}},
        {u"Felszólítás sablon", "MEGNEVEZES", u"Alap", u"Rövid", {}},
        {u"Fizetési emlékeztető", "MEGNEVEZES", u"Alap", u"Rövid", {}},
        {u"Számla sablon", "MEGNEVEZES", u"Alap", u"Rövid", {}},
        {u"Szállítólevél sablon", "MEGNEVEZES", u"Alap", u"Rövid", {}},
        {u"Teljesítési igazolás sablon", "MEGNEVEZES", u"Alap", u"Rövid", {}},
        {u"Szállítói profil", "MEGNEVEZES", u"Telephely", u"Második telephely", {}},
        {u"Irányítószám", "VAROS", u"Tata", u"Tatabánya", {{"IRSZ", u"2890"}}},
    };
    TTorzsfoForm w;
    // In place of the address editor dialog: the user types a split address.
    w.RekordAblakElokeszites = [](TTorzsModForm& d) {
        // Returning true stands for the editor's OK; the address set here is what the issuer text
        // is expected to show below.
        d.KiallitoSzerkeszto = [](const QString& tipus, int, TCimAdatok& c) {
            EXPECT_EQ(tipus, CimTipusKiallito);
            c.Irsz = QStringLiteral("2890");
            c.Varos = QStringLiteral("Tata");
            c.Utca = QStringLiteral("Fő utca 1.");
            c.Adoszam = QStringLiteral("12345678-2-11");
            return true;
        };
    };
    w.show();
    for (const Eset& e : esetek) {
        const QString felirat = QString::fromUtf16(e.felirat);
        SCOPED_TRACE(felirat.toStdString());
        const QString oszlop = QString::fromLatin1(e.oszlop);
        w.KategoriaValasztas(felirat);
        // Pointers are compared, so looking up a caption has to return the same entry of the
        // category table each time.
        ASSERT_EQ(w.Kategoria(), TorzsKategoria(felirat));
        // Some tables may already hold rows, so the counts are checked against this starting
        // number.
        const int elotte = w.Racs->rowCount();
        teszt::UzenetFigyelo f;
        Parbeszed([&](TTorzsModForm* d) {
            EXPECT_EQ(d->AblakFejFelirat->text(), QStringLiteral("Új ") + felirat + QStringLiteral(" rögzítése"));
            Ir(d, oszlop, QString::fromUtf16(e.uj));
            for (const auto& [o, sz] : e.tovabbi)
                Ir(d, QString::fromLatin1(o), QString::fromUtf16(sz));
            // Only some categories have this field. The double click goes to the viewport, since
            // that is where a text edit receives mouse events.
            if (auto* m = qobject_cast<QPlainTextEdit*>(d->Mezo(QStringLiteral("MEMOADATOK")))) {
                QMouseEvent dupla(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(m->viewport(), &dupla);
                EXPECT_TRUE(
                    m->toPlainText().startsWith(QStringLiteral("2890 Tata\nFő utca 1.\nAdószám: 12345678-2-11")))
                    << m->toPlainText().toStdString();
            }
        });
        // Returns once the queued step has saved and closed the dialog. The list is then rebuilt
        // on MentettId, which makes the current id that of the new record.
        w.UjActExecute();
        ASSERT_EQ(w.Racs->rowCount(), elotte + 1) << f.Szovegek().join(u'|').toStdString();
        const int id = w.AktualisId();
        ASSERT_GT(id, 0);
        Parbeszed([&](TTorzsModForm* d) {
            EXPECT_EQ(d->AblakFejFelirat->text(), felirat + QStringLiteral(" módosítása"));
            Ir(d, oszlop, QString::fromUtf16(e.modositott));
        });
        w.ModositActExecute();
        // The rebuild after the save has to come back to the same record, even though its changed
        // name may have moved it in the order.
        EXPECT_EQ(w.AktualisId(), id);
        const QString tabla = w.Kategoria()->Tabla();
        // Compares only the beginning, with a comma for the point: were the rate stored as
        // 392.2500, its first six characters 392.25 would become 392,25.
        EXPECT_EQ(Szoveg(QStringLiteral("select %1::text from %2 where ID = ?").arg(oszlop, tabla), {id})
                      .left(QString::fromUtf16(e.modositott).size())
                      .replace(u'.', u','),
                  QString::fromUtf16(e.modositott));
        // Nothing refers to the new record, so it is really deleted and not hidden: its row is
        // gone from the table and the count is back at the start.
        w.TorlesActExecute();
        EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from %1 where ID = ?").arg(tabla), {id}).toInt(), 0)
            << f.Szovegek().join(u'|').toStdString();
        EXPECT_EQ(w.Racs->rowCount(), elotte);
        EXPECT_TRUE(f.Tipusu(UzenetTipus::Figyelmeztetes).empty()) << f.Szovegek().join(u'|').toStdString();
    }
}

// Deleting a rate that a product uses only marks it hidden, and the maintenance list goes on
// showing it.
TEST_F(Torzsfo, HivatkozottTetelRejtveAListabanMarad)
{
    TTorzsfoForm w;
    w.show();
    w.KategoriaValasztas(QStringLiteral("ÁFA kulcs"));
    const int id = k.Sql(QStringLiteral("insert into AFAKULCS (HOSSZUNEV, ROVIDNEV, KULCS) values ('Teszt 7', 'T7', 7) "
                                        "returning ID"))
                       .toInt();
    k.Termek(QStringLiteral("Alma"), QStringLiteral("1"), id);
    // The rate was inserted after the category had been loaded, so it has to be fetched before it
    // can be made current.
    w.FrissitActExecute();
    w.Pozicionalas(id);
    ASSERT_EQ(w.AktualisId(), id);
    teszt::UzenetFigyelo f;
    w.TorlesActExecute();
    EXPECT_EQ(f.Szovegek().last(), QStringLiteral("Ez a tétel nem törölhető, mert a rendszerben hivatkozás történik "
                                                  "rá!\nA tétel státusza rejtettre állítva, így alapesetben nem lesz "
                                                  "látható!"));
    // The delete rebuilt the list, and the hidden record is still in it and still current.
    ASSERT_EQ(w.AktualisId(), id);
    // The row is current and hidden at once. SorSzinezes shows the hidden colour here only while
    // the current-row colour is white, so this relies on that setting.
    EXPECT_EQ(w.Racs->item(w.Racs->currentRow(), 0)->background().color(), SzinbolQColor(Main().SzinGridTorolt));
}

// A parent node is no category, so the commands must stop at the warning and not reach for m_kat.
TEST_F(Torzsfo, SzuloCsomopontCsakFigyelmeztet)
{
    TTorzsfoForm w;
    w.show();
    w.KategoriaValasztas(QStringLiteral("Megjegyzés sablonok"));
    EXPECT_EQ(w.Kategoria(), nullptr);
    teszt::UzenetFigyelo f;
    w.UjActExecute();
    w.TorlesActExecute();
    // New and Delete each warn once, with the prompt of the templates rather than that of the
    // groups.
    EXPECT_EQ(
        f.Szovegek(),
        QStringList(2, QStringLiteral("Kérem, válassza ki a megjegyzés sablon típusát a bal oldali felsorolásból!")));
    EXPECT_EQ(w.FejFelirat->text(), QStringLiteral("Törzsadatok karbantartása (Megjegyzés sablonok)"));
}

TEST_F(Torzsfo, RendezesFrissitesUtanMarad)
{
    for (const char* sql :
         {"insert into DEVIZANEM (MEGNEVEZES) values ('EUR')", "insert into DEVIZANEM (MEGNEVEZES) values ('USD')",
          "insert into ARFOLYAM (DEVIZANEM, DATUM, ERTEK) values ('USD', '2026-03-01', 350)",
          "insert into ARFOLYAM (DEVIZANEM, DATUM, ERTEK) values ('EUR', '2026-03-02', 390)"})
        k.Sql(QString::fromLatin1(sql));
    TTorzsfoForm w;
    w.show();
    w.KategoriaValasztas(QStringLiteral("Árfolyam"));
    EXPECT_TRUE(w.ArfolyamPanel->isVisible());
    // EUR comes first, with the later date of the two rates.
    EXPECT_EQ(Nevek(w.Racs, 1), (QStringList{QStringLiteral("EUR"), QStringLiteral("USD")}));
    // The first click orders by currency ascending, EUR then USD; the second reverses it to USD,
    // EUR, which the refresh must keep.
    w.Racs->horizontalHeader()->sectionClicked(1);
    w.Racs->horizontalHeader()->sectionClicked(1);
    // No record has the id 0, so this lands on the first row, now the USD one.
    w.Pozicionalas(0);
    const int id = w.AktualisId();
    w.FrissitActExecute();
    EXPECT_EQ(Nevek(w.Racs, 1), (QStringList{QStringLiteral("USD"), QStringLiteral("EUR")}));
    EXPECT_EQ(w.AktualisId(), id);
    // The rate 350 is shown with four decimals and a decimal comma.
    EXPECT_EQ(w.Racs->item(0, 2)->text(), QStringLiteral("350,0000"));
}

TEST_F(Torzsfo, GepelesKeresARendezoOszlopban)
{
    TTorzsfoForm w;
    w.show();
    w.KategoriaValasztas(QStringLiteral("Fizetési mód"));
    EXPECT_EQ(w.KeresesFelirat->text(), QStringLiteral("(Keresés Megnevezés szerint.)"));
    w.Racs->setFocus();
    // The first letter goes to the grid, whose filter moves the focus to the search field and puts
    // the letter in. The second goes wherever the focus is by then and has to be added, not
    // replace the first.
    for (const char* betu : {"u", "T"}) {
        QKeyEvent le(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(betu));
        QApplication::sendEvent(w.KeresoMezo->hasFocus() ? static_cast<QObject*>(w.KeresoMezo) : w.Racs, &le);
    }
    EXPECT_EQ(w.KeresoMezo->text(), QStringLiteral("uT"));
    // "uT" finds "utánvét" because case does not count.
    EXPECT_EQ(w.Racs->item(w.Racs->currentRow(), 0)->text(), QStringLiteral("utánvét"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc in the field only empties it; the window must survive.
    QApplication::sendEvent(w.KeresoMezo, &esc);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.KeresoMezo->text().isEmpty());
}

// The rate record opened from a document: prefilled, the focus where the user goes on.
TEST_F(Torzsfo, ElotoltottArfolyamFokusza)
{
    k.Sql(QStringLiteral("insert into DEVIZANEM (MEGNEVEZES) values ('EUR'), ('USD')"));
    // With a rate of 385,5 nothing is left to type, so OK has the focus; with 0 the focus is in
    // the rate field.
    for (const char* arfolyam : {"385,5", "0"}) {
        TTorzsModForm d;
        d.TorzsNev = QStringLiteral("Arfolyam");
        d.TorzsFelirat = QStringLiteral("árfolyam");
        d.ArfolyamElotoltes = true;
        d.ArfolyamDatum = QDate(2026, 3, 2);
        d.Devizanem = QStringLiteral("USD");
        d.Arfolyam = QString::fromLatin1(arfolyam);
        // FormShow() fills the dialog from the members set above, so it has to come after them and
        // before show(), as in the window's own RekordAblak.
        ASSERT_TRUE(d.FormShow());
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(d.AblakFejFelirat->text(), QStringLiteral("Új árfolyam rögzítése"));
        EXPECT_EQ(qobject_cast<QComboBox*>(d.Mezo(QStringLiteral("DEVIZANEM")))->currentText(), QStringLiteral("USD"));
        EXPECT_EQ(d.focusWidget(), *arfolyam == '0' ? d.Mezo(QStringLiteral("ERTEK")) : d.RendbenGomb()) << arfolyam;
    }
}

// The window gives the record dialog the memo editor of a template's notes: Cancel keeps the
// note, OK puts the edited text in the field and the save stores it.
TEST_F(Torzsfo, SablonMegjegyzesAMemoSzerkesztoben)
{
    const QString felirat = QStringLiteral("Számla sablon");
    const QString regi = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Fizetve\\par}");
    // TIPUS is the letter belonging to the caption, so that the template is listed under the
    // category chosen below.
    const int id = k.Sql(QStringLiteral("insert into MEGJEGYSABLON (MEGNEVEZES, TIPUS, FELSOSABLON) values "
                                        "('Teszt sablon', ?, ?) returning ID"),
                         {QString(TorzsTipusBetu(felirat)), regi})
                       .toInt();
    TTorzsfoForm w;
    w.show();
    w.KategoriaValasztas(felirat);
    w.Pozicionalas(id);
    ASSERT_EQ(w.AktualisId(), id);
    // Drives the memo editor that the double click opens: types a word, then OK or Cancel.
    const auto szerkesztes = [](TTorzsModForm* d, bool rendben) {
        // A modal loop within a modal loop: this timer is set while the record dialog runs and
        // fires in the memo editor that the double click opens.
        QTimer::singleShot(0, [rendben] {
            auto* m = qobject_cast<TMemoSzerkesztForm*>(QApplication::activeModalWidget());
            if (!m) {
                ADD_FAILURE() << "no memo editor";
                return;
            }
            EXPECT_TRUE(m->DBRichEdit1->toPlainText().startsWith(QStringLiteral("Fizetve")));
            // The cursor goes to the end first, otherwise the word would be inserted before the
            // stored text.
            m->DBRichEdit1->moveCursor(QTextCursor::End);
            m->DBRichEdit1->insertPlainText(QStringLiteral(" Hatarido"));
            (rendben ? m->RendbenGomb() : m->MegseGomb())->click();
        });
        auto* mezo = qobject_cast<QTextEdit*>(d->Mezo(QStringLiteral("FELSOSABLON")));
        EXPECT_NE(mezo, nullptr);
        // A fatal assertion cannot be used in a function returning a value, hence the check and
        // the early return.
        if (!mezo)
            return QString();
        // The focus starts in the field, so finding it on Cancel afterwards shows that it was
        // moved.
        mezo->setFocus();
        QMouseEvent dupla(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // Returns only after the memo editor has closed, so the field can be read right away.
        QApplication::sendEvent(mezo->viewport(), &dupla);
        // After the editor the focus waits on Cancel.
        EXPECT_EQ(d->focusWidget(), d->MegseGomb());
        return mezo->toPlainText();
    };
    Parbeszed([&](TTorzsModForm* d) {
        // This test sets no RekordAblakElokeszites, so the editor must be there without it.
        ASSERT_TRUE(d->MegjegyzesSzerkeszto);
        // The stored RTF is shown as the text it formats, in the documents' font.
        auto* mezo = qobject_cast<QTextEdit*>(d->Mezo(QStringLiteral("FELSOSABLON")));
        ASSERT_NE(mezo, nullptr);
        EXPECT_EQ(mezo->toPlainText().trimmed(), QStringLiteral("Fizetve"));
        EXPECT_TRUE(mezo->isReadOnly());
        // The Cancel round comes first, while the note is still the stored one; the OK round then
        // changes it.
        EXPECT_EQ(szerkesztes(d, false).trimmed(), QStringLiteral("Fizetve"));
        const QString szerkesztett = szerkesztes(d, true);
        // The field shows the formatted text, so a trace of "rtf" would mean that the markup
        // itself had been put into it.
        EXPECT_TRUE(szerkesztett.startsWith(QStringLiteral("Fizetve"))
                    && szerkesztett.endsWith(QStringLiteral("Hatarido"))
                    && !szerkesztett.contains(QStringLiteral("rtf")))
            << szerkesztett.toStdString();
    });
    // Both editing rounds run inside this call, and the queued step then saves with OK.
    w.ModositActExecute();
    const QString tarolt = Szoveg(QStringLiteral("select FELSOSABLON from MEGJEGYSABLON where ID = ?"), {id});
    // The field shows plain words, but the column must still hold RTF with both the old and the
    // new one.
    EXPECT_TRUE(tarolt.startsWith(QStringLiteral("{\\rtf1"))) << tarolt.toStdString();
    EXPECT_TRUE(tarolt.contains(QStringLiteral("Fizetve")) && tarolt.contains(QStringLiteral("Hatarido")))
        << tarolt.toStdString();
}

// A column title orders the listed rows without a query; F5 then asks the server in that order.
TEST_F(Torzsfo, FejlecKattintasLekerdezesNelkulRendez)
{
    for (const char16_t* v : {u"Őr", u"Ócsa", u"Csór", u"Cegléd"})
        k.Sql(QStringLiteral("insert into IRSZ (VAROS, IRSZ) values (?, '1111')"), {QString::fromUtf16(v)});
    TTorzsfoForm w;
    w.show();
    w.KategoriaValasztas(QStringLiteral("Irányítószám"));
    EXPECT_EQ(Nevek(w.Racs), (QStringList{u"Cegléd"_s, u"Csór"_s, u"Ócsa"_s, u"Őr"_s}));
    // Inserted behind the window's back: the click on the title must not show it, and the refresh
    // must.
    k.Sql(QStringLiteral("insert into IRSZ (VAROS, IRSZ) values ('Zirc', '8420')"));
    // The list is already ordered by this column, so the first click reverses it instead of
    // starting ascending.
    w.Racs->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(Nevek(w.Racs), (QStringList{u"Őr"_s, u"Ócsa"_s, u"Csór"_s, u"Cegléd"_s}));
    EXPECT_EQ(w.KeresesFelirat->text(), QStringLiteral("(Keresés Város szerint.)"));
    w.FrissitActExecute();
    // Zirc leads the descending order. By character codes Z would come before Ó and Ő and so stand
    // below them here; the server's order follows the alphabet.
    EXPECT_EQ(Nevek(w.Racs), (QStringList{u"Zirc"_s, u"Őr"_s, u"Ócsa"_s, u"Csór"_s, u"Cegléd"_s}));
}

// Home and End, the pop-up menu, the current-row colour, and the column layout kept per list.
TEST_F(Torzsfo, RacsBillentyukMenuSzinEsElrendezes)
{
    teszt::TesztBeallitasok beallitasok;
    // Main() outlives this test, so the colour is put back at the end; other tests depend on the
    // usual one.
    const TColor regiSzin = Main().SzinAktualisSor;
    Main().SzinAktualisSor = 0x80FFFF; // $00BBGGRR: light yellow
    {
        // This window is gone before the next one is made, so the layout found there can only come
        // from the stored settings.
        TTorzsfoForm w;
        w.show();
        w.KategoriaValasztas(QStringLiteral("ÁFA kulcs"));
        ASSERT_GT(w.Racs->rowCount(), 2);
        w.Racs->setFocus();
        const auto billentyu = [&](Qt::Key kulcs) {
            QKeyEvent e(QEvent::KeyPress, kulcs, Qt::NoModifier);
            QApplication::sendEvent(w.Racs, &e);
        };
        billentyu(Qt::Key_End);
        EXPECT_EQ(w.Racs->currentRow(), w.Racs->rowCount() - 1);
        const QColor sarga = SzinbolQColor(Main().SzinAktualisSor);
        // Column 1 is looked at because the colour must cover the whole row, not just the current
        // cell.
        EXPECT_EQ(w.Racs->item(w.Racs->rowCount() - 1, 1)->background().color(), sarga);
        EXPECT_EQ(w.Racs->item(w.Racs->rowCount() - 1, 1)->foreground().color(), QColor(Qt::black));
        billentyu(Qt::Key_Home);
        EXPECT_EQ(w.Racs->currentRow(), 0);
        EXPECT_EQ(w.Racs->item(0, 2)->background().color(), sarga);
        // The row left behind by Home has no brush at all, so the grid's own background shows
        // again.
        EXPECT_EQ(w.Racs->item(w.Racs->rowCount() - 1, 1)->background().style(), Qt::NoBrush);

        // Fills the menu directly, without the right click that would also pop it up.
        w.HelyiMenuFeltoltes();
        QStringList menu;
        // A separator is written as "-" and a disabled entry gets "(x)", so one list checks order,
        // captions and state.
        for (QAction* a : w.HelyiMenu->actions())
            menu << (a->isSeparator() ? u"-"_s : a->text()) + (a->isEnabled() ? u""_s : u"(x)"_s);
        EXPECT_EQ(menu, (QStringList{u"Tételhez kapcsolódó műveletek:(x)"_s, u"-"_s, u"Módosítás"_s, u"Törlés"_s}));
        EXPECT_TRUE(w.HelyiMenu->actions().first()->font().bold());
        // The menu's Delete is the window's delete: the default rate is refused.
        teszt::UzenetFigyelo f;
        // The rate marked as default may not be deleted, which gives the menu's Delete a message
        // to be recognised by.
        const int alap = k.Sql(QStringLiteral("select ID from AFAKULCS where ALAPERTELMEZETT = 'T'")).toInt();
        w.Pozicionalas(alap);
        w.HelyiMenu->findChild<QAction*>(QStringLiteral("Torles"))->trigger();
        ASSERT_EQ(f.Szovegek().size(), 1);
        EXPECT_TRUE(f.Szovegek().first().startsWith(QStringLiteral("Alapértelmezettnek kijelölt tétel")));

        // The user moves the short-name column first and widens the name column.
        EXPECT_EQ(w.GridParameterKulcs(), QStringLiteral("Torzsadatok_AfakulcsQ"));
        // The move and the resize each store the layout at once through the header's signals; no
        // closing step is needed.
        w.Racs->horizontalHeader()->moveSection(1, 0);
        w.Racs->setColumnWidth(0, GridOszlopPixel(w.Racs, 70));
    }
    Main().SzinAktualisSor = regiSzin;
    TTorzsfoForm w;
    w.show();
    w.KategoriaValasztas(QStringLiteral("Fizetési mód"));
    EXPECT_EQ(w.Racs->horizontalHeader()->visualIndex(0), 0); // another list keeps its own layout
    w.KategoriaValasztas(QStringLiteral("ÁFA kulcs"));
    // The moved column 1 stands first again, while the payment methods above were still in their
    // designed order.
    EXPECT_EQ(w.Racs->horizontalHeader()->logicalIndex(0), 1);
    // The width is compared in characters, so 70 has to survive the conversion to pixels and back.
    EXPECT_EQ(GridOszlopKarakter(w.Racs, w.Racs->columnWidth(0)), 70);
}

// The supplier profile this computer offers by default is the bold one, in place of the central mark.
TEST_F(Torzsfo, GepiAlapProfilVastag)
{
    teszt::TesztBeallitasok beallitasok;
    const int kozponti = k.Sql(QStringLiteral("insert into SZALLITOIPROFIL (MEGNEVEZES, ALAPERTELMEZETT) values "
                                              "('Központ', 'T') returning ID"))
                             .toInt();
    const int telep
        = k.Sql(QStringLiteral("insert into SZALLITOIPROFIL (MEGNEVEZES) values ('Telep') returning ID")).toInt();
    // Column 0 alone is enough, since Kitoltes sets the same font for the whole row.
    const auto vastagok = [](const TTorzsfoForm& w) {
        QStringList l;
        for (int s = 0; s < w.Racs->rowCount(); ++s) {
            if (w.Racs->item(s, 0)->font().bold())
                l << w.Racs->item(s, 0)->text();
        }
        return l;
    };
    TTorzsfoForm w;
    w.show();
    w.KategoriaValasztas(QStringLiteral("Szállítói profil"));
    EXPECT_EQ(vastagok(w), QStringList{u"Központ"_s});
    // The list reads the computer's default only when it is rebuilt, hence the refresh. The
    // central one then loses its bold type although its mark in the table is unchanged.
    GepiAlapProfilMentese(Main().AktualisCegId, telep, true, true);
    w.FrissitActExecute();
    EXPECT_EQ(vastagok(w), QStringList{u"Telep"_s});
    EXPECT_GT(kozponti, 0);
}

TEST_F(Torzsfo, Kepernyokepek)
{
    // One hidden rate, so that the picture also shows the colour of hidden rows.
    k.Sql(QStringLiteral("update AFAKULCS set TOROLT = 'T' where ROVIDNEV = 'EUA'"));
    TTorzsfoForm w;
    w.show();
    w.KategoriaValasztas(QStringLiteral("ÁFA kulcs"));
    EXPECT_TRUE(w.grab().save(teszt::KimenetFajl(QStringLiteral("torzsfo_afakulcs.png"))));
    w.KategoriaValasztas(QStringLiteral("Fizetési mód"));
    EXPECT_TRUE(w.grab().save(teszt::KimenetFajl(QStringLiteral("torzsfo_fizmod.png"))));
    // The step closes the dialog itself with reject(), so nothing is saved; passing false keeps
    // Parbeszed from pressing OK afterwards.
    Parbeszed(
        [](TTorzsModForm* d) {
            EXPECT_TRUE(d->NyelvBtn->isEnabled());
            EXPECT_TRUE(d->grab().save(teszt::KimenetFajl(QStringLiteral("torzsmod_fizmod.png"))));
            d->reject();
        },
        false);
    w.ModositActExecute();
    w.KategoriaValasztas(QStringLiteral("Pénznem"));
    Parbeszed(
        [](TTorzsModForm* d) {
            EXPECT_TRUE(d->HufFormatumBox->isVisible());
            EXPECT_TRUE(d->grab().save(teszt::KimenetFajl(QStringLiteral("torzsmod_devizanem.png"))));
            d->reject();
        },
        false);
    // Opens the current currency, or a new one if the list were empty, so the queued step gets a
    // dialog in either case.
    w.ModositActExecute();
}

} // namespace
