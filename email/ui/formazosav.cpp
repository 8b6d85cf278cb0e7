/*
 * Builds a row of formatting buttons and two lists over one QTextEdit and keeps them showing the
 * look of the text at the caret. A user's choice becomes a QTextCharFormat holding a single
 * property, which Stilus merges into the control. Frissites runs the other way, from text to
 * buttons, after each merge and on caret or selection signals. While it sets the lists,
 * m_frissites is true so that their handlers do not write the shown values back into the text.
 */
#include "email/ui/formazosav.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include "core/ui/keptar.h"

// szerkeszto and ablak must not be null, as both are dereferenced here. The colour dialog sits
// behind a function object, so SetSzinValaszto can replace it.
TFormazoSav::TFormazoSav(QTextEdit* szerkeszto, QWidget* ablak, QWidget* parent)
    : QWidget(parent), m_szerkeszto(szerkeszto),
      m_szinValaszto([](const QColor& kezdo, QWidget* szulo) { return QColorDialog::getColor(kezdo, szulo); })
{
    auto* sav = new QHBoxLayout(this);
    sav->setContentsMargins(0, 0, 0, 0);
    sav->setSpacing(2);
    // Sets the action member through its reference and returns the button, which the clipboard
    // calls below ignore. Action and button are children of this toolbar.
    auto gomb = [&](QAction*& act, const QString& tipp, const QString& kep, const QKeySequence& billentyu,
                    bool kapcsolo) {
        act = new QAction(Ikon(kep), tipp, this);
        act->setShortcut(billentyu);
        act->setShortcutContext(Qt::WindowShortcut);
        act->setCheckable(kapcsolo);
        ablak->addAction(act);
        auto* btn = new QToolButton(this);
        btn->setDefaultAction(act);
        btn->setAutoRaise(true);
        // A click must not take the focus from the text, or typing could not go on after it.
        btn->setFocusPolicy(Qt::NoFocus);
        sav->addWidget(btn);
        return btn;
    };
    BtnBold = gomb(ActBold, QStringLiteral("Félkövér"), QStringLiteral("FontFelkover"),
                   QKeySequence(Qt::CTRL | Qt::Key_F), true);
    BtnItalic = gomb(ActItalic, QStringLiteral("Dőlt"), QStringLiteral("FontDolt"), QKeySequence(Qt::CTRL | Qt::Key_D),
                     true);
    BtnUnderline = gomb(ActUnderline, QStringLiteral("Aláhúzott"), QStringLiteral("FontAlahuzott"),
                        QKeySequence(Qt::CTRL | Qt::Key_A), true);
    BtnStrikeout = gomb(ActStikeOut, QStringLiteral("Áthúzott"), QStringLiteral("FontAthuzott"), {}, true);
    BtnFontColor = gomb(ActFontColor, QStringLiteral("Betű színe"), QStringLiteral("FontSzin"), {}, false);
    sav->addSpacing(8);
    gomb(ActCut, QStringLiteral("Kivágás"), QStringLiteral("VagolapKivag"), {}, false);
    gomb(ActCopy, QStringLiteral("Másolás"), QStringLiteral("VagolapMasolas"), {}, false);
    gomb(ActPaste, QStringLiteral("Beillesztés"), QStringLiteral("VagolapPaste"), {}, false);
    sav->addSpacing(8);
    BetumeretCombo = new QComboBox(this);
    BetumeretCombo->setToolTip(QStringLiteral("Betűméret"));
    // The size is stored as item data too, because Frissites looks it up by number with findData.
    for (int m : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36})
        BetumeretCombo->addItem(QString::number(m), m);
    sav->addWidget(BetumeretCombo);
    fcFontCombo1 = new QFontComboBox(this);
    fcFontCombo1->setToolTip(QStringLiteral("Betűtípus"));
    sav->addWidget(fcFontCombo1);
    sav->addStretch();

    // Turns a one-property setter into a slot. The format starts empty, so merging it leaves the
    // other properties of the text alone.
    auto stilus = [this](auto beallit) {
        return [this, beallit](bool be) {
            QTextCharFormat f;
            beallit(f, be);
            Stilus(f);
        };
    };
    // triggered comes only from the user's action, while setChecked in Frissites emits just
    // toggled, so these handlers need no guard.
    connect(ActBold, &QAction::triggered, this,
            stilus([](QTextCharFormat& f, bool be) { f.setFontWeight(be ? QFont::Bold : QFont::Normal); }));
    connect(ActItalic, &QAction::triggered, this, stilus([](QTextCharFormat& f, bool be) { f.setFontItalic(be); }));
    connect(ActUnderline, &QAction::triggered, this,
            stilus([](QTextCharFormat& f, bool be) { f.setFontUnderline(be); }));
    connect(ActStikeOut, &QAction::triggered, this,
            stilus([](QTextCharFormat& f, bool be) { f.setFontStrikeOut(be); }));
    connect(ActFontColor, &QAction::triggered, this, &TFormazoSav::BetuSzin);
    connect(ActCut, &QAction::triggered, m_szerkeszto, &QTextEdit::cut);
    connect(ActCopy, &QAction::triggered, m_szerkeszto, &QTextEdit::copy);
    connect(ActPaste, &QAction::triggered, m_szerkeszto, &QTextEdit::paste);
    connect(BetumeretCombo, &QComboBox::activated, this, [this](int i) {
        if (m_frissites || i < 0)
            return;
        QTextCharFormat f;
        f.setFontPointSize(BetumeretCombo->itemData(i).toInt());
        Stilus(f);
    });
    // currentFontChanged also fires when Frissites sets the font. Without the guard, moving the
    // caret or selecting mixed text could reformat it.
    connect(fcFontCombo1, &QFontComboBox::currentFontChanged, this, [this](const QFont& betu) {
        if (m_frissites)
            return;
        QTextCharFormat f;
        f.setFontFamilies(QStringList{betu.family()});
        Stilus(f);
    });
    connect(m_szerkeszto, &QTextEdit::cursorPositionChanged, this, &TFormazoSav::Frissites);
    connect(m_szerkeszto, &QTextEdit::selectionChanged, this, &TFormazoSav::Frissites);
    // Installed once the actions exist, since eventFilter dereferences them.
    m_szerkeszto->installEventFilter(this);
    Frissites();
}

void TFormazoSav::Frissites()
{
    m_frissites = true;
    const QTextCursor c = m_szerkeszto->textCursor();
    QTextCharFormat f = c.charFormat();
    // charFormat describes the character before the position, so the start is moved by one: for a
    // selection from 3 to 7, position 4 gives the character at index 3.
    if (c.hasSelection()) {
        QTextCursor elso(m_szerkeszto->document());
        elso.setPosition(c.selectionStart() + 1);
        f = elso.charFormat();
    }
    ActBold->setChecked(f.fontWeight() >= QFont::DemiBold);
    ActItalic->setChecked(f.fontItalic());
    ActUnderline->setChecked(f.fontUnderline());
    ActStikeOut->setChecked(f.fontStrikeOut());
    const QStringList csaladok = f.fontFamilies().toStringList();
    fcFontCombo1->setCurrentFont(
        QFont(csaladok.isEmpty() ? m_szerkeszto->document()->defaultFont().family() : csaladok.first()));
    // An unset point size reads as 0 and the document's default font steps in. The size is
    // rounded, so 10.5 shows as 11; one missing from the list, such as 13, gives index -1 and an
    // empty box.
    const double meret = f.fontPointSize() > 0 ? f.fontPointSize()
                                               : m_szerkeszto->document()->defaultFont().pointSizeF();
    BetumeretCombo->setCurrentIndex(BetumeretCombo->findData(qRound(meret)));
    m_frissites = false;
}

// Changes the selection, or without one the format of the text typed next. Frissites is called by
// hand because a format change alone need not move the caret or emit a selection signal.
void TFormazoSav::Stilus(const QTextCharFormat& f)
{
    m_szerkeszto->mergeCurrentCharFormat(f);
    Frissites();
}

void TFormazoSav::BetuSzin()
{
    // NoBrush means the text has no colour of its own, so the dialog then starts from the
    // control's textColor.
    const QTextCharFormat most = m_szerkeszto->currentCharFormat();
    const QColor szin = m_szinValaszto(
        most.foreground().style() == Qt::NoBrush ? m_szerkeszto->textColor() : most.foreground().color(), window());
    if (!szin.isValid())
        return;
    QTextCharFormat f;
    f.setForeground(szin);
    Stilus(f);
}

// The control's own keys would take Ctrl+A (select all) before the underline action.
bool TFormazoSav::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_szerkeszto && e->type() == QEvent::ShortcutOverride) {
        const QKeySequence kulcs(static_cast<QKeyEvent*>(e)->keyCombination());
        for (QAction* a : {ActBold, ActItalic, ActUnderline}) {
            if (a->shortcut() == kulcs) {
                // Returning true keeps the event from the control, and leaving it ignored lets Qt
                // go on to match the key as a shortcut.
                e->ignore();
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}
