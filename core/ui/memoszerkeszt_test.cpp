/*
 * Drives the note editor without a user: a string in the fixture plays the data field, the tests
 * trigger actions or edit the document, then look at the toolbar, the string or a fresh document
 * decoded from it. Character positions refer to the loaded sample, "Első félkövér másik", "piros
 * ügy", "harmadik", where the paragraphs start at 0, 20 and 30. Changing the sample therefore
 * means recounting the selections.
 */
#include "core/ui/memoszerkeszt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/report/rtfkodolo.h"
#include "core/szovegrutinok.h"
#include "tests/common/tesztfajl.h"

namespace {

// Turns the text into a std::string, which the test library prints legibly when a comparison
// fails.
std::string S(const QString& s)
{
    return s.toStdString();
}

// A note with two fonts, a picture the editor cannot show, bold and a colour.
const char* const Jegyzet = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}"
                            "{\\f1\\froman\\fcharset238 Times New Roman;}}{\\colortbl ;\\red192\\green0\\blue0;}"
                            "\\viewkind4\\uc1\\pard\\f0\\fs20 Els\\'f5 \\b f\\'e9lk\\'f6v\\'e9r\\b0  "
                            "{\\pict\\pngblip 89504e47}\\f1 m\\'e1sik\\par\r\n\\cf1 piros \\'fcgy\\par\r\nharmadik}";

class MemoSzerkesztTeszt : public ::testing::Test {
protected:
    // Each test gets a new fixture object, so each one starts from the untouched sample.
    QString mezo = QString::fromUtf8(Jegyzet);
    int irasok = 0;
    // The callbacks hold a pointer to the fixture and work on "mezo" itself, so a test sees every
    // write at once. The forms are locals of the test bodies and thus end before the fixture does.
    MemoMezo Mezo()
    {
        return {[this] { return mezo; },
                [this](const QString& s) {
                    mezo = s;
                    ++irasok;
                }};
    }
    static QFont Betu() { return QFont(QStringLiteral("DejaVu Sans"), 10); }
    // Selects the characters from "tol" up to but not including "ig": 5 and 13 mark "félkövér".
    // Setting the cursor on the editor is what makes the toolbar follow; a cursor on the document
    // alone would not.
    static void Kijeloles(QTextEdit* e, int tol, int ig)
    {
        QTextCursor c(e->document());
        c.setPosition(tol);
        c.setPosition(ig, QTextCursor::KeepAnchor);
        e->setTextCursor(c);
    }
};

TEST_F(MemoSzerkesztTeszt, CancelPutsBackTheExactOldText)
{
    const QString eredeti = mezo;
    TMemoSzerkesztForm f(Mezo(), Betu());
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Megjegyzés szerkesztése"));
    Kijeloles(f.DBRichEdit1, 0, 4);
    f.ActItalic->trigger();
    // textCursor() returns a copy, but it carries the selection and edits the shared document, so
    // "Új" replaces "Első" and the plain text begins with it.
    f.DBRichEdit1->textCursor().insertText(QStringLiteral("Új"));
    // The field follows the editor at once.
    EXPECT_NE(mezo, eredeti);
    EXPECT_TRUE(RtfSimaSzoveg(mezo).startsWith(QStringLiteral("Új")));
    f.reject();
    // Compares the raw RTF, not the plain text: Cancel must restore the stored string exactly,
    // although the field was rewritten in between.
    EXPECT_EQ(S(mezo), S(eredeti));
}

TEST_F(MemoSzerkesztTeszt, OkKeepsTheEditAndAnUntouchedTextAsItWas)
{
    const QString eredeti = mezo;
    {
        TMemoSzerkesztForm f(Mezo(), Betu());
        f.show();
        f.accept();
        EXPECT_EQ(S(mezo), S(eredeti)); // the picture the editor cannot show stays
    }
    {
        TMemoSzerkesztForm f(Mezo(), Betu());
        f.show();
        QTextCursor c(f.DBRichEdit1->document());
        c.movePosition(QTextCursor::End);
        // These two letters lie outside Latin-1, so they get through only if the encoder writes
        // such characters properly.
        c.insertText(QStringLiteral(" ő ű"));
        f.accept();
        QTextDocument doc;
        RtfBetoltes(mezo, doc);
        // An edited note is encoded anew and its RTF may be worded differently, so the decoded
        // plain text is compared here.
        EXPECT_EQ(S(doc.toPlainText()), S(QStringLiteral("Első félkövér másik\npiros ügy\nharmadik ő ű")));
    }
}

TEST_F(MemoSzerkesztTeszt, ToolbarShowsTheSelectionAndTheSizeComboFormatsAllOfIt)
{
    TMemoSzerkesztForm f(Mezo(), Betu());
    f.show();
    // "félkövér másik": Arial bold, then Times New Roman; the combo shows the first font.
    Kijeloles(f.DBRichEdit1, 5, 19);
    EXPECT_EQ(f.fcFontCombo1->currentFont().family(), QFont(QStringLiteral("Arial")).family());
    EXPECT_TRUE(f.BtnBold->isChecked());
    // RTF counts font sizes in half points, so the sample's \fs20 appears as 10.
    EXPECT_EQ(f.BetumeretCombo->currentText(), QStringLiteral("10"));
    EXPECT_TRUE(f.BtnAlignLeft->isChecked());
    const int i = f.BetumeretCombo->findText(QStringLiteral("14"));
    f.BetumeretCombo->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test sends the signal itself.
    emit f.BetumeretCombo->activated(i);
    // The format at a cursor position is that of the character before it, so positions 6 to 19
    // check characters 5 to 18, the whole selection across both fonts.
    for (int p = 6; p <= 19; ++p) {
        QTextCursor c(f.DBRichEdit1->document());
        c.setPosition(p);
        EXPECT_EQ(c.charFormat().fontPointSize(), 14) << p;
    }
    // The sizes of the list, and no entry for a size outside it.
    QStringList meretek;
    for (int k = 0; k < f.BetumeretCombo->count(); ++k)
        meretek << f.BetumeretCombo->itemText(k);
    EXPECT_EQ(meretek.join(u' '), QStringLiteral("8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72"));
    QTextCharFormat furcsa;
    furcsa.setFontPointSize(13);
    Kijeloles(f.DBRichEdit1, 0, 2);
    f.DBRichEdit1->mergeCurrentCharFormat(furcsa);
    // Selecting anew makes the toolbar read the format again. 13 points is missing from the list,
    // so the box must show no entry rather than the nearest one.
    Kijeloles(f.DBRichEdit1, 0, 1);
    EXPECT_EQ(f.BetumeretCombo->currentIndex(), -1);
    // Showing a state never changes the text.
    const QString elotte = mezo;
    // "piros" differs in size and font from what the toolbar showed last, so its boxes are set
    // from code here, and that must not be taken for a user's choice and written to the text.
    Kijeloles(f.DBRichEdit1, 20, 25);
    EXPECT_EQ(mezo, elotte);
}

TEST_F(MemoSzerkesztTeszt, ActionsHintsAndKeys)
{
    TMemoSzerkesztForm f(Mezo(), Betu());
    const struct {
        QAction* act;
        const char* tipp;
        const char* billentyu;
    } esetek[] = {
        {f.ActBalraIgazit, "Balra igazít", "Ctrl+L"},
        {f.ActKozepreIgazit, "Középre igazít", "Ctrl+E"},
        {f.ActJobbraIgazit, "Jobbra igazít", "Ctrl+R"},
        {f.ActBold, "Félkövér", "Ctrl+F"},
        {f.ActItalic, "Dőlt", "Ctrl+D"},
        {f.ActUnderline, "Aláhúzott", "Ctrl+A"},
        {f.ActStikeOut, "Áthúzott", ""},
        {f.ActCut, "Kivágás", ""},
        {f.ActCopy, "Másolás", ""},
        {f.ActPaste, "Beillesztés", ""},
    };
    for (const auto& e : esetek) {
        EXPECT_EQ(e.act->toolTip(), QString::fromUtf8(e.tipp));
        EXPECT_EQ(e.act->shortcut(), QKeySequence(QString::fromUtf8(e.billentyu))) << e.tipp;
    }
    EXPECT_EQ(f.BtnFontColor->toolTip(), QStringLiteral("Betű színe"));
    EXPECT_EQ(f.BetumeretCombo->toolTip(), QStringLiteral("Betűméret"));
    EXPECT_EQ(f.fcFontCombo1->toolTip(), QStringLiteral("Betűtípus"));
    // The editor leaves Ctrl+A (its select-all) and the style keys to the window's actions.
    for (int kulcs : {Qt::Key_A, Qt::Key_F, Qt::Key_D, Qt::Key_L, Qt::Key_E, Qt::Key_R}) {
        // Qt sends this event first to ask the focused widget whether it wants the key for itself.
        // Left unaccepted, the key goes to the window's shortcuts, so Ctrl+A underlines instead of
        // selecting all.
        QKeyEvent e(QEvent::ShortcutOverride, kulcs, Qt::ControlModifier, QString());
        // A newly built event counts as accepted, so the flag must be cleared for the check below
        // to mean anything.
        e.setAccepted(false);
        QApplication::sendEvent(f.DBRichEdit1, &e);
        EXPECT_FALSE(e.isAccepted()) << kulcs;
    }
    // The counter-example: Ctrl+C belongs to none of the window's actions, so the filter lets it
    // through and the editor claims it.
    QKeyEvent masolas(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier, QString());
    masolas.setAccepted(false);
    Kijeloles(f.DBRichEdit1, 0, 3);
    QApplication::sendEvent(f.DBRichEdit1, &masolas);
    EXPECT_TRUE(masolas.isAccepted());
    // The width is a lower bound because it scales with the screen's resolution; the height does
    // not.
    EXPECT_GE(f.minimumWidth(), 800);
    EXPECT_EQ(f.minimumHeight(), 599);
}

TEST_F(MemoSzerkesztTeszt, AlignmentStylesAndColour)
{
    TMemoSzerkesztForm f(Mezo(), Betu());
    f.show();
    Kijeloles(f.DBRichEdit1, 0, 4);
    f.ActKozepreIgazit->trigger();
    EXPECT_TRUE(f.BtnAlignCenter->isChecked());
    EXPECT_FALSE(f.BtnAlignLeft->isChecked());
    f.ActUnderline->trigger();
    f.ActStikeOut->trigger();
    QList<QColor> kezdok;
    // Answers with a fixed colour at once; the real colour dialog would wait for a user and hold
    // up the test.
    f.SetSzinValaszto([&](const QColor& k, QWidget*) {
        kezdok << k;
        return QColor(0, 0, 200);
    });
    f.BtnFontColor->click();
    f.accept();
    QTextDocument doc;
    RtfBetoltes(mezo, doc);
    QTextCursor c(&doc);
    // Position 2 lies in "Első", which was selected; position 8 further down lies in "félkövér",
    // which was not and must keep its format.
    c.setPosition(2);
    EXPECT_TRUE(c.charFormat().fontUnderline());
    EXPECT_TRUE(c.charFormat().fontStrikeOut());
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 200));
    // Alignment belongs to the paragraph, so the first one is centred as a whole though only four
    // characters were selected.
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    c.setPosition(8);
    EXPECT_FALSE(c.charFormat().fontUnderline());
    EXPECT_NE(c.charFormat().foreground().color(), QColor(0, 0, 200));

    // Nothing selected: the whole text takes the colour.
    mezo = QString::fromUtf8(Jegyzet);
    // The form reads the field in its constructor, so the sample has to be put back before this
    // line.
    TMemoSzerkesztForm g(Mezo(), Betu());
    g.show();
    g.SetSzinValaszto([](const QColor&, QWidget*) { return QColor(0, 120, 0); });
    g.BtnFontColor->click();
    g.accept();
    RtfBetoltes(mezo, doc);
    // Visits each run of equal format in each paragraph, so text stored with a colour of its own,
    // such as the red "piros ügy", is checked to have taken the new one too.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(0, 120, 0)) << S(it.fragment().text());
}

TEST_F(MemoSzerkesztTeszt, LineCountFollowsTheText)
{
    TMemoSzerkesztForm f(Mezo(), Betu());
    // Wide enough that none of the three short paragraphs wraps, so lines and paragraphs are equal
    // in number.
    f.resize(900, 650);
    f.show();
    EXPECT_EQ(f.LabelSorokSzama->text(), QStringLiteral("Sorok száma: 3"));
    QTextCursor c(f.DBRichEdit1->document());
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    c.insertText(QStringLiteral("negyedik"));
    EXPECT_EQ(f.LabelSorokSzama->text(), QStringLiteral("Sorok száma: 4"));
    // A long paragraph wraps: narrower window, more lines.
    c.insertText(QString(400, u'x').replace(QStringLiteral("xxxxxxxxxx"), QStringLiteral("xxxxxxxxx ")));
    // The inserted 400 characters are 40 groups of nine letters and a space; without the spaces
    // there would be no word boundaries to wrap at.
    const int szeles = f.SorokSzama();
    f.resize(f.minimumWidth(), 650);
    QApplication::processEvents();
    EXPECT_GT(f.SorokSzama(), 4);
    // Not strictly greater: a narrower window may still need the same number of lines.
    EXPECT_GE(f.SorokSzama(), szeles);
    EXPECT_EQ(f.LabelSorokSzama->text(), QStringLiteral("Sorok száma: %1").arg(f.SorokSzama()));
}

TEST_F(MemoSzerkesztTeszt, OpenedOverACallerControlAndEscapeCancels)
{
    QWidget szulo;
    auto* hivo = new QLineEdit(&szulo);
    hivo->setFont(QFont(QStringLiteral("DejaVu Serif"), 12));
    szulo.show();
    const QString eredeti = mezo;
    // MemoSzerkesztes blocks in its own event loop, so the steps are queued beforehand and run
    // once the dialog is open.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TMemoSzerkesztForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        // The caller's serif font differs from the one Betu() gives the other tests, so a match
        // shows that it came from the control.
        EXPECT_EQ(f->DBRichEdit1->font().family(), hivo->font().family());
        f->DBRichEdit1->textCursor().insertText(QStringLiteral("zzz"));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1b)));
        // The key goes to the editor, not to the dialog: the editor leaves Escape unhandled, it
        // passes up to the dialog, and that rejects.
        QApplication::sendEvent(f->DBRichEdit1, &esc);
    });
    EXPECT_EQ(MemoSzerkesztes(hivo, Mezo()), int(QDialog::Rejected));
    EXPECT_EQ(S(mezo), S(eredeti));
}

// Produces a picture for people to look at; the test itself checks just that the file could be
// saved.
TEST_F(MemoSzerkesztTeszt, Screenshot)
{
    TMemoSzerkesztForm f(Mezo(), Betu());
    f.resize(900, 620);
    f.show();
    QTextCursor c(f.DBRichEdit1->document());
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    QTextCharFormat nagy;
    nagy.setFontPointSize(16);
    nagy.setFontItalic(true);
    nagy.setForeground(QColor(0, 0, 160));
    c.insertText(QStringLiteral("Árvíztűrő tükörfúrógép"), nagy);
    Kijeloles(f.DBRichEdit1, 5, 13);
    // Lets the pending layout and toolbar updates finish before the window is captured.
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(QStringLiteral("memoszerkeszt.png"))));
}

} // namespace
