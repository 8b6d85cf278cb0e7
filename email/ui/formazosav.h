#pragma once
// The formatting toolbar of the mail editors over one rich-text control: bold (Ctrl+F),
// italic (Ctrl+D), underline (Ctrl+A), strike-out, font colour, cut, copy, paste, the size
// list 8 to 36 and the font list. It follows the caret and the selection.
#include <QColor>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QFontComboBox;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

class TFormazoSav : public QWidget {
    Q_OBJECT
public:
    // Picks a colour starting from the current one; an invalid colour when cancelled.
    using SzinValaszto = std::function<QColor(const QColor& kezdo, QWidget* szulo)>;

    // The keys are bound on the window of the control (actions of ablak).
    TFormazoSav(QTextEdit* szerkeszto, QWidget* ablak, QWidget* parent = nullptr);

    void SetSzinValaszto(SzinValaszto v) { m_szinValaszto = std::move(v); }
    // Shows the look of the caret or of the selection's first character.
    void Frissites();

    QToolButton* BtnBold = nullptr;
    QToolButton* BtnItalic = nullptr;
    QToolButton* BtnUnderline = nullptr;
    QToolButton* BtnStrikeout = nullptr;
    QToolButton* BtnFontColor = nullptr;
    QComboBox* BetumeretCombo = nullptr;
    QFontComboBox* fcFontCombo1 = nullptr;

    QAction* ActBold = nullptr;
    QAction* ActItalic = nullptr;
    QAction* ActUnderline = nullptr;
    QAction* ActStikeOut = nullptr;
    QAction* ActFontColor = nullptr;
    QAction* ActCut = nullptr;
    QAction* ActCopy = nullptr;
    QAction* ActPaste = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Stilus(const QTextCharFormat& f);
    void BetuSzin();

    QTextEdit* m_szerkeszto;
    SzinValaszto m_szinValaszto;
    bool m_frissites = false;
};
