#pragma once
// The character toolbar of the rich-text editors: bold, italic, underline and strike-out, the
// colour, cut, copy and paste, the size and the font, always showing the look of the selection.
#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>
#include <initializer_list>

class QAction;
class QComboBox;
class QEvent;
class QFontComboBox;
class QHBoxLayout;
class QTextCharFormat;
class QTextEdit;
class QToolButton;
class QWidget;

// Picks a colour starting from the current one; an invalid colour when the user cancels.
using SzinValaszto = std::function<QColor(const QColor& kezdo, QWidget* szulo)>;

// A button of an editor's toolbar: its action belongs to the window, so its key works anywhere
// in it; the flat button in the row shows it.
QAction* EszkoztarGomb(QWidget* ablak, QHBoxLayout* sor, QToolButton*& gomb, const QString& tipp, const QString& kep,
                       const QKeySequence& billentyu, bool kapcsolo);

class TBetuEszkoztar : public QObject {
    Q_OBJECT
public:
    // Puts the controls into the row (the sizes offered by the size box), from the style buttons
    // to the font box.
    TBetuEszkoztar(QTextEdit* edit, QWidget* ablak, QHBoxLayout* sor, const QList<int>& meretek);

    // Brings the controls in line with the selection; the boxes do not write back meanwhile.
    void Allapot();
    // Merges the format into the selection, then shows it.
    void Stilus(const QTextCharFormat& f);
    // The colour dialog started on the selection's colour: the selection's colour, or with
    // nothing selected the colour of the whole text.
    void BetuSzin();
    // For the editor's ShortcutOverride: true when the key belongs to a style action (or one
    // of the others), which the editor must leave alone (Ctrl+A would select all).
    bool AblakBillentyu(QEvent* e, std::initializer_list<QAction*> tovabbi = {}) const;

    SzinValaszto Szinvalaszto;
    // When it answers true the selection is not followed (the window fills the editor).
    std::function<bool()> Felfuggesztve;
    // After the controls were brought in line (the window's own controls follow).
    std::function<void()> Frissult;

    QAction* ActBold = nullptr;
    QAction* ActItalic = nullptr;
    QAction* ActUnderline = nullptr;
    QAction* ActStikeOut = nullptr;
    QAction* ActFontColor = nullptr;
    QAction* ActCut = nullptr;
    QAction* ActCopy = nullptr;
    QAction* ActPaste = nullptr;
    QToolButton* BtnBold = nullptr;
    QToolButton* BtnItalic = nullptr;
    QToolButton* BtnUnderline = nullptr;
    QToolButton* BtnStrikeout = nullptr;
    QToolButton* BtnFontColor = nullptr;
    QComboBox* BetumeretCombo = nullptr;
    QFontComboBox* fcFontCombo1 = nullptr;

private:
    QTextEdit* m_edit;
    QWidget* m_ablak;
    bool m_frissites = false;
};
