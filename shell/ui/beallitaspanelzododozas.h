#pragma once
// The invoicing panel of the settings window: invoicing and printing of the company, the
// company logo and six checks of the invoice editor for this computer and user; it opens the
// invoice pad list and the document print style window.
#include <QImage>
#include <functional>

#include "shell/ui/beallitaspanel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TZododozasPanel : public TBeallitasPanel {
    Q_OBJECT
public:
    explicit TZododozasPanel(QWidget* parent = nullptr);

    // Loads every value and the logo; the company groups follow the invoicing right, the
    // machine group the handling right. Throws AdatbazisHiba when a read fails.
    void Betoltes(bool cegesJog, bool gepiJog);
    // The save; on a failure the field concerned has the focus.
    bool Mentes();

    // "&Kép megadása": the picture's file (the open dialog while it is not replaced).
    std::function<QString()> LogoFajlValasztas;
    void LogokepMegadasa();
    void LogoKepTorlese();
    // A click on the preview: stretching on or off.
    void LogoImgClick();
    // A picture loaded into the preview, with its checks and notices.
    void LogoBetoltese(const QString& fajl);
    const QImage& LogoKep() const { return m_logo; }

    // The pad list of invoice pads and the print style window; tests replace them.
    std::function<void(QWidget* hivo)> ZododotombMegnyitas;
    std::function<void(QWidget* hivo)> StilusMegnyitas;

    QGroupBox* ZododozasCsoport = nullptr;
    QGroupBox* NyomtatasCsoport = nullptr;
    QGroupBox* LogoCsoport = nullptr;
    QGroupBox* GepiCsoport = nullptr;
    QCheckBox* CBZododoKelteModosithato = nullptr;
    QComboBox* ComboZododozasiMod = nullptr;
    QComboBox* NyelvCombo1 = nullptr;
    QComboBox* NyelvCombo2 = nullptr;
    QLineEdit* EditZododoPeldany = nullptr;
    QLabel* LogoImg = nullptr;
    QPushButton* ZododotombBtn = nullptr;
    QPushButton* LogoKepMegadasaBtn = nullptr;
    QPushButton* LogoKepTorleseBtn = nullptr;
    QPushButton* StilusBtn = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void LogoMutatasa();

    QImage m_logo;
    bool m_ujLogo = false;
    bool m_nyujtott = false;
};
