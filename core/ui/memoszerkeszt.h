#pragma once
// "Megjegyzés szerkesztése": the larger editor of a stored rich-text note, with a formatting
// toolbar. It works on the caller's data field directly; Cancel puts the old text back.
#include <QColor>
#include <QFont>
#include <QString>
#include <functional>

#include "core/ui/ablakkeret.h"
#include "core/ui/betueszkoztar.h"

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

// The data field the editor works on: its stored text (RTF), read and written.
struct MemoMezo {
    std::function<QString()> Olvasas;
    std::function<void(const QString&)> Iras;
};


class TMemoSzerkesztForm : public TAlapAblak {
    Q_OBJECT
public:
    TMemoSzerkesztForm(const MemoMezo& mezo, const QFont& betu, QWidget* parent = nullptr);

    // Tests put a recorder in place of the colour dialog.
    void SetSzinValaszto(SzinValaszto v) { m_eszkoztar->Szinvalaszto = std::move(v); }
    // The lines the editor shows now, wrapped lines counted.
    int SorokSzama() const;

    QTextEdit* DBRichEdit1 = nullptr;
    QToolButton* BtnAlignLeft = nullptr;
    QToolButton* BtnAlignCenter = nullptr;
    QToolButton* BtnAlignRight = nullptr;
    QToolButton* BtnBold = nullptr;
    QToolButton* BtnItalic = nullptr;
    QToolButton* BtnUnderline = nullptr;
    QToolButton* BtnStrikeout = nullptr;
    QToolButton* BtnFontColor = nullptr;
    QComboBox* BetumeretCombo = nullptr;
    QFontComboBox* fcFontCombo1 = nullptr;
    QLabel* LabelSorokSzama = nullptr;

    QAction* ActBalraIgazit = nullptr;
    QAction* ActKozepreIgazit = nullptr;
    QAction* ActJobbraIgazit = nullptr;
    QAction* ActBold = nullptr;
    QAction* ActItalic = nullptr;
    QAction* ActUnderline = nullptr;
    QAction* ActStikeOut = nullptr;
    QAction* ActCut = nullptr;
    QAction* ActCopy = nullptr;
    QAction* ActPaste = nullptr;

public slots:
    void done(int eredmeny) override;

protected:
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void EszkoztarAllapot();
    void IgazitasAllapot();
    void Igazitas(Qt::Alignment a);
    void SorokFrissitese();
    void MezoIrasa();

    MemoMezo m_mezo;
    QString m_eredeti;
    TBetuEszkoztar* m_eszkoztar = nullptr;
};

// Opens the editor over the caller's control and field: the control's font, the field's text;
// afterwards the focus goes back to the control. Returns the dialog's result.
int MemoSzerkesztes(QWidget* hivoVezerlo, const MemoMezo& mezo);
