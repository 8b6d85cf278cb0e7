/*
 * Drives the real template editor against a test database and checks both what the window shows
 * and what the table holds afterwards. The fixture seeds rows and reads them back with plain SQL,
 * while UzenetFigyelo records the message boxes and can supply the answers to questions. Forms are
 * opened with show() instead of exec(): loading runs inside the show event and a click runs the
 * save at once, so expectations can follow directly. Only the automatic close after a failed load
 * needs the event loop. The cases cover new, changed and copied templates, two editors on one row,
 * macros, signatures, rights and cancelling.
 */
#include "email/ui/emailsablonszerk.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/szovegrutinok.h"
#include "core/ui/betueszkoztar.h"
#include "tests/common/billentyu.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// GoogleTest builds a new fixture, and with it a new k, for each test. Several tests count the
// rows of emailsablon without a filter, so they rely on the table being empty at their start.
class SablonSzerkeszto : public ::testing::Test {
protected:
    // Inserts past the editor and its checks, and returns the generated id. buildno is left to the
    // database; such a row starts at 0, which the tests on saving build on.
    int Sablon(const QString& nev, const QString& targy, const QString& szoveg)
    {
        return k
            .Sql(u"insert into emailsablon (megnevezes, targy, szoveg) values (?, ?, ?) returning id"_s,
                 {nev, targy, szoveg})
            .toInt();
    }
    QString Ertek(const QString& sql, const QVariantList& ertekek = {}) { return k.Sql(sql, ertekek).toString(); }
    // Finds a macro by its exact label, or returns nullptr. The callers trigger the result
    // directly, so a label changed in the menu must be changed in the tests too.
    static QAction* Makro(const TEmailSablonSzerkForm& f, const QString& felirat)
    {
        for (QAction* a : f.MakroMenu->actions()) {
            if (a->text() == felirat)
                return a;
        }
        return nullptr;
    }
    // Replaces the whole body through a cursor, so the document stays the same and textChanged
    // fires as it does for typing. A \n in the text becomes a new paragraph.
    static void Torzs(TEmailSablonSzerkForm& f, const QString& szoveg)
    {
        f.DBRichEdit1->selectAll();
        f.DBRichEdit1->textCursor().insertText(szoveg);
    }

    teszt::TorzsKornyezet k;
};

TEST_F(SablonSzerkeszto, MacroMenuAndToolbar)
{
    TEmailSablonSzerkForm f;
    const QList<QAction*> a = f.MakroMenu->actions();
    // Each entry is the label, a bar and the macro word, in menu order. The heading inserts
    // nothing, so nothing follows its bar.
    const QStringList vart{
        u"Makró beillesztése:|"_s,
        u"Aktuális dátum|#MAKRO.DATUM"_s,
        u"Aktuális dátum és idő|#MAKRO.RENDSZERIDO"_s,
        u"Bizonylat sorszáma|#MAKRO.BIZONYLATSZAM"_s,
        u"Cég neve|#MAKRO.CEGNEV"_s,
        u"Címzett (kapcsolattartó) neve|#MAKRO.CIMZETT"_s,
        u"Felhasználó neve|#MAKRO.FELHASZNALO"_s,
        u"Fizetendő végösszeg|#MAKRO.FIZETENDO"_s,
        u"Fizetési határidő|#MAKRO.FIZHATARIDO"_s,
        u"Fizetési mód|#MAKRO.FIZMOD"_s,
    };
    QStringList van;
    // A QAction without a tooltip returns its own text as one, so the disabled heading gets an
    // empty string here instead.
    for (const QAction* m : a)
        van << m->text() + u'|' + (m->isEnabled() ? m->toolTip() : QString());
    EXPECT_EQ(van, vart);
    EXPECT_TRUE(a.first()->font().bold());
    EXPECT_FALSE(a.first()->isEnabled());

    QStringList meretek;
    for (int i = 0; i < f.Eszkoztar->BetumeretCombo->count(); ++i)
        meretek << f.Eszkoztar->BetumeretCombo->itemText(i);
    EXPECT_EQ(meretek.join(u' '), u"8 9 10 11 12 14 16 18 20 22 24 26 28 36"_s);
    EXPECT_EQ(f.Eszkoztar->ActBold->shortcut(), QKeySequence(u"Ctrl+F"_s));
    EXPECT_EQ(f.Eszkoztar->ActItalic->shortcut(), QKeySequence(u"Ctrl+D"_s));
    // Ctrl+A is select-all in a plain QTextEdit; this binding is why the form filters the editor's
    // keys.
    EXPECT_EQ(f.Eszkoztar->ActUnderline->shortcut(), QKeySequence(u"Ctrl+A"_s));
    EXPECT_EQ(f.Eszkoztar->BtnFontColor->toolTip(), u"Betű színe"_s);
    EXPECT_EQ(f.DBMegnevezes->maxLength(), 50);
    EXPECT_EQ(f.DBTargy->maxLength(), 255);

    // The buttons act on the selection and show the look of the caret.
    f.show();
    Torzs(f, u"Félkövér dőlt"_s);
    QTextCursor c = f.DBRichEdit1->textCursor();
    // Positions 0 to 8 select "Félkövér", the first eight characters, and leave " dőlt" in the old
    // format.
    c.setPosition(0);
    c.setPosition(8, QTextCursor::KeepAnchor);
    f.DBRichEdit1->setTextCursor(c);
    f.Eszkoztar->ActBold->trigger();
    f.Eszkoztar->BetumeretCombo->setCurrentIndex(f.Eszkoztar->BetumeretCombo->findText(u"20"_s));
    // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to have the size applied.
    emit f.Eszkoztar->BetumeretCombo->activated(f.Eszkoztar->BetumeretCombo->currentIndex());
    // The cursor is a copy, so each move takes effect in the editor only through setTextCursor().
    // Position 3 lies inside the bold word and position 11 inside "dőlt", so the toolbar must
    // switch between the two looks.
    c.setPosition(3);
    f.DBRichEdit1->setTextCursor(c);
    EXPECT_TRUE(f.Eszkoztar->ActBold->isChecked());
    EXPECT_EQ(f.Eszkoztar->BetumeretCombo->currentText(), u"20"_s);
    c.setPosition(11);
    f.DBRichEdit1->setTextCursor(c);
    EXPECT_FALSE(f.Eszkoztar->ActBold->isChecked());
    EXPECT_NE(f.Eszkoztar->BetumeretCombo->currentText(), u"20"_s);
    f.close();
}

// SablonId stays 0, so OK inserts a row. Two refused tries come first and the same window is then
// saved, which shows that a refusal leaves it usable.
TEST_F(SablonSzerkeszto, ANewTemplateWithItsChecks)
{
    TEmailSablonSzerkForm f;
    f.show();
    EXPECT_EQ(f.windowTitle(), u"Új sablon rögzítése"_s);
    EXPECT_EQ(f.AblakFejFelirat->text(), u"Új sablon rögzítése"_s);
    EXPECT_EQ(f.LabelMegnevezes->text(), u"Sablon neve:"_s);
    EXPECT_EQ(f.LabelTargy->text(), u"Levél tárgya:"_s);
    EXPECT_EQ(f.focusWidget(), f.DBMegnevezes);
    {
        teszt::UzenetFigyelo figyelo;
        // Three spaces are trimmed to an empty name, so this counts as missing. The body is filled
        // so that only the name can be at fault.
        f.DBMegnevezes->setText(u"   "_s);
        Torzs(f, u"Tisztelt Partner!"_s);
        f.RendbenGomb()->click();
        EXPECT_EQ(figyelo.Szovegek(), QStringList{u"Kérem, adja meg a sablon nevét!"_s});
        EXPECT_EQ(figyelo.uzenetek.at(0).cim, u"Figyelmeztetés"_s);
        EXPECT_EQ(f.focusWidget(), f.DBMegnevezes);
    }
    {
        teszt::UzenetFigyelo figyelo;
        f.DBMegnevezes->setText(u"Számla küldése"_s);
        // A body of spaces and a line break counts as empty, although the document then has two
        // paragraphs.
        Torzs(f, u" \n "_s);
        f.RendbenGomb()->click();
        EXPECT_EQ(figyelo.Szovegek(), QStringList{u"Kérem, adja meg a sablon szövegét!"_s});
        EXPECT_EQ(f.focusWidget(), f.DBRichEdit1);
    }
    EXPECT_TRUE(f.isVisible());
    // Neither refusal may have written a row.
    EXPECT_EQ(Ertek(u"select count(*) from emailsablon"_s), u"0"_s);

    teszt::UzenetFigyelo figyelo;
    // The spaces around the name are gone from the stored row. A first save leaves buildno at 0.
    f.DBMegnevezes->setText(u" Számla küldése "_s);
    f.DBTargy->setText(u"Számla #MAKRO.BIZONYLATSZAM"_s);
    Torzs(f, u"Tisztelt Partner!\nMellékelten küldjük számlánkat."_s);
    f.RendbenGomb()->click();
    EXPECT_TRUE(figyelo.uzenetek.empty()) << figyelo.Szovegek().join(u" | "_s).toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Ertek(u"select megnevezes || '|' || targy || '|' || buildno from emailsablon"_s),
              u"Számla küldése|Számla #MAKRO.BIZONYLATSZAM|0"_s);
    const QString rtf = Ertek(u"select szoveg from emailsablon"_s);
    EXPECT_TRUE(rtf.startsWith(u"{\\rtf"_s)) << rtf.toStdString();
    // The stored RTF is turned back into plain text for the comparison, so the test does not
    // depend on the exact markup Qt's document yields; trimmed() removes line ends at the edges.
    EXPECT_EQ(RtfSimaSzoveg(rtf).trimmed(), u"Tisztelt Partner!\nMellékelten küldjük számlánkat."_s);
}

TEST_F(SablonSzerkeszto, ModifyingATemplateAndOneDeletedBeforeOpening)
{
    const int id = Sablon(u"Díjbekérő"_s, u"Díjbekérő"_s, u"{\\rtf1\\ansi Fizessen!}"_s);
    {
        TEmailSablonSzerkForm f;
        f.SablonId = id;
        f.show();
        EXPECT_EQ(f.windowTitle(), u"Sablon módosítása"_s);
        EXPECT_EQ(f.DBMegnevezes->text(), u"Díjbekérő"_s);
        EXPECT_EQ(f.DBTargy->text(), u"Díjbekérő"_s);
        EXPECT_EQ(f.DBRichEdit1->toPlainText(), u"Fizessen!"_s);
        // Only the subject changes, so the update must raise buildno from 0 to 1 and leave the
        // body's RTF alone.
        f.DBTargy->setText(u"Díjbekérő #MAKRO.BIZONYLATSZAM"_s);
        f.RendbenGomb()->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // The body untouched is stored as it was.
    EXPECT_EQ(Ertek(u"select targy || '|' || szoveg || '|' || buildno from emailsablon where id = ?"_s, {id}),
              u"Díjbekérő #MAKRO.BIZONYLATSZAM|{\\rtf1\\ansi Fizessen!}|1"_s);

    teszt::UzenetFigyelo figyelo;
    TEmailSablonSzerkForm g;
    // The table holds a single row, so id + 100 belongs to no template, as if it had been deleted
    // between the list and the editor.
    g.SablonId = id + 100;
    g.show();
    EXPECT_EQ(figyelo.Szovegek(), QStringList{u"Ezt a sablont egy másik felhasználó törölte a rendszerből!"_s});
    // The message comes during show(), but the window closes from a 1 ms timer, so events have to
    // be processed until then. The 5 second limit turns a window that stays open into a failed
    // test instead of a hang.
    QElapsedTimer ido;
    ido.start();
    while (g.isVisible() && ido.elapsed() < 5000)
        QApplication::processEvents();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

TEST_F(SablonSzerkeszto, ACopyIsRefusedUntilRenamed)
{
    const int forras = Sablon(u"Ajánlat"_s, u"Ajánlatunk"_s, u"{\\rtf1\\ansi Ajánlatunkat mellékeljük.}"_s);
    TEmailSablonSzerkForm f;
    // Copying takes over name, subject and body but not the id, so OK tries to insert a second row
    // named "Ajánlat" and is refused until the name changes.
    f.MasolandoId = forras;
    f.show();
    EXPECT_EQ(f.windowTitle(), u"Új sablon rögzítése"_s);
    EXPECT_EQ(f.DBMegnevezes->text(), u"Ajánlat"_s);
    EXPECT_EQ(f.DBTargy->text(), u"Ajánlatunk"_s);
    EXPECT_EQ(f.DBRichEdit1->toPlainText(), u"Ajánlatunkat mellékeljük."_s);
    {
        teszt::UzenetFigyelo figyelo;
        f.RendbenGomb()->click();
        EXPECT_EQ(figyelo.Szovegek(), QStringList{u"Ilyen nevű sablon megnevezés már szerepel a nyilvántartásban!"_s});
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.DBMegnevezes);
        f.DBMegnevezes->setText(u"AJÁNLAT"_s); // another case is the same name
        f.RendbenGomb()->click();
        // The observer goes on collecting, so the second refusal makes two messages. The capital Á
        // must match as well.
        EXPECT_EQ(figyelo.Szovegek().size(), 2);
    }
    f.DBMegnevezes->setText(u"Ajánlat angolul"_s);
    f.RendbenGomb()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Ordered by id, the source comes first. Equal RTF in both rows shows that an untouched copied
    // body is stored without being generated again.
    EXPECT_EQ(Ertek(u"select string_agg(megnevezes || '|' || targy || '|' || szoveg, ';' order by id) "
                    "from emailsablon"_s),
              u"Ajánlat|Ajánlatunk|{\\rtf1\\ansi Ajánlatunkat mellékeljük.};"
              "Ajánlat angolul|Ajánlatunk|{\\rtf1\\ansi Ajánlatunkat mellékeljük.}"_s);
}

TEST_F(SablonSzerkeszto, ACopySourceDeletedMeanwhileStartsEmptyWithTheDefaultFont)
{
    int hivas = 0;
    SetEmailAlapStilus([&hivas](QTextEdit& e) {
        ++hivas;
        e.setCurrentFont(QFont(u"Liberation Serif"_s, 14));
    });
    TEmailSablonSzerkForm f;
    // No row has this id. The form must open as an empty new template, unlike a missing SablonId,
    // which closes it.
    f.MasolandoId = 424242;
    f.show();
    // The routine is shared by the process and holds a reference to the local counter, so it has
    // to be removed before this test ends.
    SetEmailAlapStilus({});
    EXPECT_EQ(hivas, 1);
    EXPECT_TRUE(f.DBMegnevezes->text().isEmpty());
    EXPECT_TRUE(f.DBRichEdit1->toPlainText().isEmpty());
    // The size of 14 must survive the steps that follow in FormShow, such as link marking.
    EXPECT_EQ(f.DBRichEdit1->currentFont().pointSize(), 14);
    f.close();
}

// Both editors load the row at buildno 0. The first save raises it to 1, so the second editor,
// still working from 0, is refused and cannot overwrite "Első".
TEST_F(SablonSzerkeszto, TheSecondOfTwoEditorsIsRefused)
{
    const int id = Sablon(u"Felszólítás"_s, u"Felszólítás"_s, u"{\\rtf1\\ansi Kérjük, fizessen.}"_s);
    TEmailSablonSzerkForm a;
    a.SablonId = id;
    a.show();
    TEmailSablonSzerkForm b;
    b.SablonId = id;
    b.show();
    a.DBTargy->setText(u"Első"_s);
    a.RendbenGomb()->click();
    EXPECT_EQ(a.result(), QDialog::Accepted);

    teszt::UzenetFigyelo figyelo;
    b.DBTargy->setText(u"Második"_s);
    b.RendbenGomb()->click();
    EXPECT_EQ(figyelo.Szovegek(),
              QStringList{u"A sablon adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"_s});
    EXPECT_TRUE(b.isVisible());
    EXPECT_EQ(Ertek(u"select targy || '|' || buildno from emailsablon where id = ?"_s, {id}), u"Első|1"_s);

    // With the row gone the same save gets a different message: deleted, not modified. The window
    // stays open both times, so the user's text is not lost.
    k.Sql(u"delete from emailsablon where id = ?"_s, {id});
    b.RendbenGomb()->click();
    EXPECT_EQ(figyelo.Szovegek().last(),
              u"Ezt a sablont egy másik felhasználó kitörölte, így a mentés nem lehetséges!"_s);
    EXPECT_TRUE(b.isVisible());
    b.close();
}

TEST_F(SablonSzerkeszto, AMacroGoesWhereTheFocusIs)
{
    TEmailSablonSzerkForm f;
    f.show();
    f.DBTargy->setText(u"Számla  küldése"_s);
    f.DBTargy->setFocus();
    // The subject has two spaces after "Számla"; position 7 lies between them, so the word gets
    // one on each side. #MAKRO.BIZONYLATSZAM is 20 characters long, which puts the caret at 27.
    f.DBTargy->setCursorPosition(7);
    Makro(f, u"Bizonylat sorszáma"_s)->trigger();
    EXPECT_EQ(f.DBTargy->text(), u"Számla #MAKRO.BIZONYLATSZAM küldése"_s);
    EXPECT_EQ(f.DBTargy->cursorPosition(), 7 + 20);
    EXPECT_TRUE(f.DBRichEdit1->toPlainText().isEmpty());

    Torzs(f, u"Kedves NÉV!"_s);
    f.DBRichEdit1->setFocus();
    QTextCursor c = f.DBRichEdit1->textCursor();
    // 7 to 10 selects "NÉV". The macro replaces it and the exclamation mark stays.
    c.setPosition(7);
    c.setPosition(10, QTextCursor::KeepAnchor);
    f.DBRichEdit1->setTextCursor(c);
    Makro(f, u"Címzett (kapcsolattartó) neve"_s)->trigger();
    EXPECT_EQ(f.DBRichEdit1->toPlainText(), u"Kedves #MAKRO.CIMZETT!"_s);
    EXPECT_EQ(f.DBTargy->text(), u"Számla #MAKRO.BIZONYLATSZAM küldése"_s);
    f.close();
}

TEST_F(SablonSzerkeszto, SignatureModeHandsTheSignatureBackAndStoresNothing)
{
    const QString regi = u"{\\rtf1\\ansi Üdvözlettel: Kiss Kata}"_s;
    {
        TEmailSablonSzerkForm f;
        f.AlairasMod = true;
        // In signature mode 1 only says that a signature exists; the table is empty here and no
        // template is read.
        f.SablonId = 1;
        f.Alairas = regi;
        f.show();
        EXPECT_EQ(f.windowTitle(), u"Aláírás sablon beállítása"_s);
        EXPECT_EQ(f.AblakFejFelirat->text(), u"Aláírás sablon beállítása"_s);
        EXPECT_FALSE(f.DBMegnevezes->isVisible());
        EXPECT_FALSE(f.LabelMegnevezes->isVisible());
        EXPECT_FALSE(f.DBTargy->isVisible());
        EXPECT_FALSE(f.LabelTargy->isVisible());
        EXPECT_EQ(f.DBRichEdit1->toPlainText(), u"Üdvözlettel: Kiss Kata"_s);
        // Cancel leaves the opener's signature alone.
        Torzs(f, u"Más"_s);
        // Alairas is written only by a successful OK, so the changed body is dropped here.
        f.MegseGomb()->click();
        EXPECT_EQ(f.Alairas, regi);
    }
    TEmailSablonSzerkForm f;
    f.AlairasMod = true;
    f.SablonId = 1;
    f.Alairas = regi;
    f.show();
    Torzs(f, u"Üdvözlettel: Nagy Péter"_s);
    teszt::UzenetFigyelo figyelo;
    f.RendbenGomb()->click();
    // No message may appear: the template checks, which would require a name, are skipped for
    // signatures.
    EXPECT_TRUE(figyelo.uzenetek.empty());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.Alairas.startsWith(u"{\\rtf"_s));
    EXPECT_EQ(RtfSimaSzoveg(f.Alairas).trimmed(), u"Üdvözlettel: Nagy Péter"_s);
    EXPECT_EQ(Ertek(u"select count(*) from emailsablon"_s), u"0"_s);

    // Without a signature: an empty body with the default font, no check on saving.
    int hivas = 0;
    SetEmailAlapStilus([&hivas](QTextEdit&) { ++hivas; });
    TEmailSablonSzerkForm u;
    u.AlairasMod = true;
    u.SablonId = 0;
    // A text is passed on purpose: with SablonId 0 it must be ignored and the body start empty.
    u.Alairas = regi;
    u.show();
    SetEmailAlapStilus({});
    EXPECT_EQ(hivas, 1);
    EXPECT_TRUE(u.DBRichEdit1->toPlainText().isEmpty());
    u.RendbenGomb()->click();
    EXPECT_EQ(u.result(), QDialog::Accepted);
    EXPECT_TRUE(RtfSimaSzoveg(u.Alairas).trimmed().isEmpty());
    EXPECT_EQ(Ertek(u"select count(*) from emailsablon"_s), u"0"_s);
}

TEST_F(SablonSzerkeszto, RightsOfTheOpenersAndTheDeletion)
{
    const int id = Sablon(u"Számla"_s, u"Számla"_s, u"x"_s);
    // Binds the function "Számla" to the template through a setting. Deleting the template must
    // remove this row too, as the last line of the test checks.
    k.Beallitas(u"Emailsablon Számla"_s, QString::number(id));
    k.KorlatozottFelhasznalo({u"MEGJEGYSABLON_UJ"_s, u"MEGJEGYSABLON_MODOSIT"_s, u"MEGJEGYSABLON_TOROL"_s});
    {
        teszt::UzenetFigyelo figyelo;
        // The right is tested before a form exists. This matters here, because a form that did
        // open would block the test inside exec(). The second call is a copy and needs the right
        // for new templates.
        EXPECT_EQ(EmailSablonSzerkesztes(0, 0, nullptr), QDialog::Rejected);
        EXPECT_EQ(EmailSablonSzerkesztes(0, id, nullptr), QDialog::Rejected);
        EXPECT_EQ(EmailSablonSzerkesztes(id, 0, nullptr), QDialog::Rejected);
        EXPECT_FALSE(EmailSablonTorlese(id, u"Számla"_s, u"Számla"_s));
        EXPECT_EQ(figyelo.Szovegek(), QStringList(4, u"Nincs jogosultsága ehhez a funkcióhoz!"_s));
    }
    EXPECT_EQ(Ertek(u"select count(*) from emailsablon"_s), u"1"_s);

    // From here on the calls run as user 1, who passes the right check, so the deletion reaches
    // its question.
    Main().AktualisFelhasznaloId = 1;
    {
        // The list holds the answers to give: first no, further down yes.
        teszt::UzenetFigyelo figyelo({false});
        EXPECT_FALSE(EmailSablonTorlese(id, u"Számla"_s, u"Számla"_s));
        // ASSERT stops the test if no question came, since the next lines index into the list.
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].cim, u"Törlés"_s);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  u"Biztos benne, hogy véglegesen törölni szeretné a(z) Számla nevű sablont?"_s);
        EXPECT_EQ(figyelo.uzenetek[0].alap, AlapValasz::Nem);
    }
    EXPECT_EQ(Ertek(u"select count(*) from emailsablon"_s), u"1"_s);
    teszt::UzenetFigyelo figyelo({true});
    EXPECT_TRUE(EmailSablonTorlese(id, u"Számla"_s, u"Számla"_s));
    EXPECT_EQ(Ertek(u"select count(*) from emailsablon"_s), u"0"_s);
    EXPECT_EQ(Ertek(u"select count(*) from beallitasok where cim = 'Emailsablon Számla'"_s), u"0"_s);
}

TEST_F(SablonSzerkeszto, EscInTheBodyCancelsAndPostsNothing)
{
    const int id = Sablon(u"Számla"_s, u"Számla"_s, u"{\\rtf1\\ansi Régi}"_s);
    TEmailSablonSzerkForm f;
    f.SablonId = id;
    f.show();
    f.DBTargy->setText(u"Új tárgy"_s);
    Torzs(f, u"Új szöveg"_s);
    f.DBRichEdit1->setFocus();
    // The key is sent to the body, not the window, so it has to get past both the event filter and
    // QTextEdit to cancel the dialog. The subject and body typed before must not reach the row,
    // and buildno stays 0.
    teszt::Billentyu(f.DBRichEdit1, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Ertek(u"select targy || '|' || szoveg || '|' || buildno from emailsablon where id = ?"_s, {id}),
              u"Számla|{\\rtf1\\ansi Régi}|0"_s);
}

// Saves a picture of each mode for viewing. Nothing is compared with a reference; the test fails
// only if a picture cannot be written.
TEST_F(SablonSzerkeszto, Screenshot)
{
    const int id = Sablon(
        u"Számla küldése"_s, u"Számla: #MAKRO.BIZONYLATSZAM"_s,
        u"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Tisztelt \\b #MAKRO.CIMZETT\\b0 !\\par "
        "\\par Mellékelten küldjük a(z) #MAKRO.BIZONYLATSZAM számú számlánkat, fizetendő: #MAKRO.FIZETENDO.\\par "
        "\\par Üdvözlettel:\\par #MAKRO.CEGNEV}"_s);
    TEmailSablonSzerkForm f;
    f.SablonId = id;
    f.resize(760, 520);
    f.show();
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(u"emailsablonszerk.png"_s)));
    f.close();

    TEmailSablonSzerkForm a;
    a.AlairasMod = true;
    a.SablonId = 1;
    a.Alairas = u"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Üdvözlettel:\\par \\b Kiss "
                "Kata\\b0\\par Példa Kft.}"_s;
    a.show();
    QApplication::processEvents();
    EXPECT_TRUE(a.grab().save(teszt::KimenetFajl(u"emailsablonszerk_alairas.png"_s)));
    a.close();
}

} // namespace
