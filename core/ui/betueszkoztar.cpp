/*
 * Ties a row of toolbar controls to one QTextEdit in both directions. A click or a choice builds a
 * QTextCharFormat holding just the changed property and merges it into the editor; the editor's
 * cursor and selection signals run Allapot, which reads the format back into the controls. During
 * that second direction m_frissites is set, so the boxes do not write back what they are only
 * being shown. The window supplies the colour picker, the test for suspension and a follow-up step
 * as callbacks.
 */
#include "core/ui/betueszkoztar.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include "core/ui/keptar.h"

// The row must already belong to a widget, because the new button takes its parent from
// sor->parentWidget().
QAction* EszkoztarGomb(QWidget* ablak, QHBoxLayout* sor, QToolButton*& gomb, const QString& tipp, const QString& kep,
                       const QKeySequence& billentyu, bool kapcsolo)
{
    auto* act = new QAction(Ikon(kep), tipp, ablak);
    act->setToolTip(tipp);
    act->setShortcut(billentyu);
    act->setCheckable(kapcsolo);
    ablak->addAction(act);
    gomb = new QToolButton(sor->parentWidget());
    gomb->setDefaultAction(act);
    gomb->setAutoRaise(true);
    // A click leaves the keyboard focus in the editor, so typing can go on in the new style.
    gomb->setFocusPolicy(Qt::NoFocus);
    sor->addWidget(gomb);
    return act;
}

TBetuEszkoztar::TBetuEszkoztar(QTextEdit* edit, QWidget* ablak, QHBoxLayout* sor, const QList<int>& meretek)
    : QObject(ablak), m_edit(edit), m_ablak(ablak)
{
    // QColorDialog returns an invalid colour on cancel, which is what BetuSzin tests for.
    Szinvalaszto = [](const QColor& kezdo, QWidget* szulo) { return QColorDialog::getColor(kezdo, szulo, QString()); };
    const auto gomb = [&](QToolButton*& btn, const QString& tipp, const QString& kep, const QKeySequence& billentyu,
                          bool kapcsolo) { return EszkoztarGomb(ablak, sor, btn, tipp, kep, billentyu, kapcsolo); };
    ActBold = gomb(BtnBold, QStringLiteral("Félkövér"), QStringLiteral("FontFelkover"),
                   QKeySequence(Qt::CTRL | Qt::Key_F), true);
    ActItalic = gomb(BtnItalic, QStringLiteral("Dőlt"), QStringLiteral("FontDolt"), QKeySequence(Qt::CTRL | Qt::Key_D),
                     true);
    ActUnderline = gomb(BtnUnderline, QStringLiteral("Aláhúzott"), QStringLiteral("FontAlahuzott"),
                        QKeySequence(Qt::CTRL | Qt::Key_A), true);
    ActStikeOut = gomb(BtnStrikeout, QStringLiteral("Áthúzott"), QStringLiteral("FontAthuzott"), {}, true);
    ActFontColor = gomb(BtnFontColor, QStringLiteral("Betű színe"), QStringLiteral("FontSzin"), {}, false);
    sor->addSpacing(8);
    // Only receives the pointers of the next three buttons, one after the other; their parent
    // widget owns them.
    QToolButton* b = nullptr;
    ActCut = gomb(b, QStringLiteral("Kivágás"), QStringLiteral("VagolapKivag"), {}, false);
    ActCopy = gomb(b, QStringLiteral("Másolás"), QStringLiteral("VagolapMasolas"), {}, false);
    ActPaste = gomb(b, QStringLiteral("Beillesztés"), QStringLiteral("VagolapPaste"), {}, false);
    sor->addSpacing(8);
    BetumeretCombo = new QComboBox(sor->parentWidget());
    BetumeretCombo->setToolTip(QStringLiteral("Betűméret"));
    // The size is stored as item data too: choosing an item and Allapot both work with that
    // number, not with the text.
    for (int m : meretek)
        BetumeretCombo->addItem(QString::number(m), m);
    sor->addWidget(BetumeretCombo);
    fcFontCombo1 = new QFontComboBox(sor->parentWidget());
    fcFontCombo1->setToolTip(QStringLiteral("Betűtípus"));
    sor->addWidget(fcFontCombo1);

    // The format starts empty, so merging it changes one property and keeps the others. The
    // connection is to triggered, which setChecked() does not emit, so Allapot can set the buttons
    // without starting this.
    const auto stilus = [this](QAction* a, void (*beallit)(QTextCharFormat&, bool)) {
        connect(a, &QAction::triggered, this, [this, beallit](bool be) {
            QTextCharFormat f;
            beallit(f, be);
            Stilus(f);
        });
    };
    stilus(ActBold, [](QTextCharFormat& f, bool be) { f.setFontWeight(be ? QFont::Bold : QFont::Normal); });
    stilus(ActItalic, [](QTextCharFormat& f, bool be) { f.setFontItalic(be); });
    stilus(ActUnderline, [](QTextCharFormat& f, bool be) { f.setFontUnderline(be); });
    stilus(ActStikeOut, [](QTextCharFormat& f, bool be) { f.setFontStrikeOut(be); });
    connect(ActFontColor, &QAction::triggered, this, &TBetuEszkoztar::BetuSzin);
    connect(ActCut, &QAction::triggered, m_edit, &QTextEdit::cut);
    connect(ActCopy, &QAction::triggered, m_edit, &QTextEdit::copy);
    connect(ActPaste, &QAction::triggered, m_edit, &QTextEdit::paste);
    connect(BetumeretCombo, &QComboBox::activated, this, [this](int i) {
        if (m_frissites || i < 0)
            return;
        QTextCharFormat f;
        f.setFontPointSize(BetumeretCombo->itemData(i).toInt());
        Stilus(f);
    });
    // Unlike the size box's activated, this signal is also sent when Allapot sets the font from
    // code. Without the m_frissites test, merely moving the cursor would write a font into the
    // text.
    connect(fcFontCombo1, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        if (m_frissites)
            return;
        QTextCharFormat f;
        f.setFontFamilies(QStringList{font.family()});
        Stilus(f);
    });
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &TBetuEszkoztar::Allapot);
    connect(m_edit, &QTextEdit::selectionChanged, this, &TBetuEszkoztar::Allapot);
}

void TBetuEszkoztar::Allapot()
{
    // While suspended, Frissult is not called either.
    if (Felfuggesztve && Felfuggesztve())
        return;
    m_frissites = true;
    const QTextCursor c = m_edit->textCursor();
    QTextCharFormat f = c.charFormat();
    if (c.hasSelection()) {
        // The first selected character, as the selection's look.
        QTextCursor elso(m_edit->document());
        // A cursor's charFormat() describes the character before its position, hence the + 1: for
        // a selection from 3 to 7, position 4 gives the format of character 3.
        elso.setPosition(c.selectionStart() + 1);
        f = elso.charFormat();
    }
    // Every weight from DemiBold up is shown as bold, not just Bold itself.
    ActBold->setChecked(f.fontWeight() >= QFont::DemiBold);
    ActItalic->setChecked(f.fontItalic());
    ActUnderline->setChecked(f.fontUnderline());
    ActStikeOut->setChecked(f.fontStrikeOut());
    const QStringList csaladok = f.fontFamilies().toStringList();
    // Text without a font family of its own is shown with the editor's font; the size below is
    // handled likewise, as an unset size is 0.
    const QString csalad = csaladok.isEmpty() ? m_edit->font().family() : csaladok.first();
    fcFontCombo1->setCurrentFont(QFont(csalad));
    const double meret = f.fontPointSize() > 0 ? f.fontPointSize() : m_edit->font().pointSizeF();
    // The box holds whole sizes only. 12 looks up the item with data 12, while 10.5 gives -1 and
    // leaves the box empty, as does a size that is not offered.
    BetumeretCombo->setCurrentIndex(qFuzzyCompare(meret, qRound(meret) * 1.0) ? BetumeretCombo->findData(qRound(meret))
                                                                              : -1);
    m_frissites = false;
    if (Frissult)
        Frissult();
}

void TBetuEszkoztar::Stilus(const QTextCharFormat& f)
{
    m_edit->mergeCurrentCharFormat(f);
    // Merging a format need not move the cursor or change the selection, so the controls are
    // refreshed by hand.
    Allapot();
}

void TBetuEszkoztar::BetuSzin()
{
    QTextCursor c = m_edit->textCursor();
    // NoBrush means that the text has no colour of its own, so the editor is asked for its current
    // one.
    const QColor most = c.charFormat().foreground().style() == Qt::NoBrush ? m_edit->textColor()
                                                                           : c.charFormat().foreground().color();
    const QColor szin = Szinvalaszto ? Szinvalaszto(most, m_ablak) : QColor();
    if (!szin.isValid())
        return;
    QTextCharFormat f;
    f.setForeground(szin);
    if (c.hasSelection()) {
        m_edit->mergeCurrentCharFormat(f);
    } else {
        // Nothing selected: the colour of the whole text.
        QTextCursor minden(m_edit->document());
        minden.select(QTextCursor::Document);
        minden.mergeCharFormat(f);
        // The merge reaches existing characters; this gives the same colour to what is typed next.
        m_edit->setTextColor(szin);
    }
    Allapot();
}

bool TBetuEszkoztar::AblakBillentyu(QEvent* e, std::initializer_list<QAction*> tovabbi) const
{
    if (e->type() != QEvent::ShortcutOverride)
        return false;
    // keyCombination() carries the modifiers too, so Ctrl+A matches the underline action and a
    // plain A does not.
    const QKeySequence kulcs(static_cast<QKeyEvent*>(e)->keyCombination());
    for (QAction* a : {ActBold, ActItalic, ActUnderline}) {
        if (a->shortcut() == kulcs)
            return true;
    }
    // The pointers are used unchecked, so the caller must not pass a null action.
    for (QAction* a : tovabbi) {
        if (a->shortcut() == kulcs)
            return true;
    }
    return false;
}
