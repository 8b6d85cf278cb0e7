#pragma once
// The document and computer panels of the settings window: quote, pro forma, delivery note,
// certificate, petty cash, printer and colours. Each control stands for one key of its panel;
// the window loads a panel when it is chosen and saves it on "&Mentés".
#include <QHash>
#include <QList>
#include <QPushButton>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "core/mainallapot.h"
#include "shell/panelbeallitasok.h"
#include "shell/ui/beallitasfo.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

// A colour box: shows its colour; a click offers the colour dialog set to it.
class TSzinDoboz : public QPushButton {
    Q_OBJECT
public:
    explicit TSzinDoboz(QWidget* parent = nullptr);
    TColor Szin() const { return m_szin; }
    void SetSzin(TColor szin);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Kattintas();
    TColor m_szin = 0xFFFFFF;
};

class TBeallitasPanelek : public QObject {
    Q_OBJECT
public:
    using Panel = TBeallitasFoForm::Panel;

    // The panels are children of the content area, hidden, named as the window looks them up.
    TBeallitasPanelek(TBeallitasFoForm* ablak, QWidget* tartalom);

    QList<QWidget*> Panelek() const;
    bool Kezeli(Panel panel) const;
    // Every control of the panel from its stored value. Throws AdatbazisHiba.
    void Betoltes(Panel panel);
    // The checks, then the save and the new values put in force; false when a check stopped it
    // or the save failed (both told).
    bool Mentes(Panel panel);
    // The control of a key of the loaded panel.
    QWidget* KulcsMezo(const QString& kulcs) const;

    // The printers of this computer with "Default" first; tests give their own.
    std::function<QStringList()> NyomtatoLista;
    // The pad list of the kind; tests replace it.
    std::function<void(const QString& tipus)> BizonylatTombTorzsMeghivasa;

    QWidget* AjanlatPanel = nullptr;
    QLineEdit* EditAjanlatIndulo = nullptr;
    QLineEdit* EditAjanlatLejarat = nullptr;
    QCheckBox* CBAjanlatOsszevon = nullptr;
    QLineEdit* EditAjanlatPeldany = nullptr;
    QCheckBox* CBTelefonAjanlat = nullptr;
    QCheckBox* CBTermekkodAjanlat = nullptr;
    QCheckBox* CBKepAjanlat = nullptr;
    QLineEdit* EditAjanlatKepmeret = nullptr;
    QList<QLabel*> KepmeretCimkek;
    QCheckBox* CBSumRejtAjanlat = nullptr;
    QComboBox* CBAjanlatEarCombo = nullptr;

    QWidget* DijbekeroPanel = nullptr;
    QLineEdit* EditDijbekeroIndulo = nullptr;
    QLineEdit* EditDijbekeroPeldany = nullptr;
    QCheckBox* CBTermekkodDijbekero = nullptr;
    QComboBox* CBDijbekeroEarCombo = nullptr;

    QWidget* SzallitolevelPanel = nullptr;
    QCheckBox* CBSzallitolevelKelteModosithato = nullptr;
    QCheckBox* CBSzallitolevelSzigoru = nullptr;
    QCheckBox* CBSzallitolevelnelOsszevon = nullptr;
    QCheckBox* CBSzallitoPartnerTel = nullptr;
    QCheckBox* CBSzallitoMegrendelesszama = nullptr;
    QCheckBox* CBSzallitoMegnemszamlazott = nullptr;
    QPushButton* SzallitoleveltombBtn = nullptr;
    QLineEdit* EditSzallitolevelPeldany = nullptr;
    QCheckBox* CBTermekkodNyomtSzallitolevel = nullptr;
    QCheckBox* CBVTSZNyomtSzallitolevel = nullptr;
    QCheckBox* CBArNyomtSzallitolevel = nullptr;
    QComboBox* CBSzallitolevelEarCombo = nullptr;
    QLineEdit* EditAlairas1Szallitolevel = nullptr;
    QLineEdit* EditAlairas2Szallitolevel = nullptr;

    QWidget* TIGPanel = nullptr;
    QLineEdit* EditTIGIndulo = nullptr;
    QLineEdit* EditTIGPeldany = nullptr;
    QCheckBox* CBTermekkodTIG = nullptr;
    QComboBox* CBTIGEarCombo = nullptr;
    QCheckBox* CBMarszamlazottTIG = nullptr;

    QWidget* HazipenztarPanel = nullptr;
    QCheckBox* CBHazipenztarKell = nullptr;
    QRadioButton* HaziLapA4 = nullptr;
    QRadioButton* HaziLapA5 = nullptr;
    QLineEdit* EditHPBevPLD = nullptr;
    QLineEdit* EditHPKiaPLD = nullptr;
    QLineEdit* HPTelephelyElotag = nullptr;
    QCheckBox* CBHaziBizonylatraCegnev = nullptr;

    QWidget* NyomtPanel = nullptr;
    QComboBox* NyomtatoCombo = nullptr;
    QComboBox* TalcaCombo = nullptr;
    QComboBox* ComboDuplex = nullptr;
    QComboBox* BoritekNyomtatoCombo = nullptr;
    QComboBox* BoritekTalcaCombo = nullptr;
    QComboBox* PDFCombo = nullptr;
    QComboBox* PDFComboQual = nullptr;
    QLineEdit* EditListaFelsoMargo = nullptr;
    QLineEdit* EditListaAlsoMargo = nullptr;
    QLineEdit* EditZododoFelsoMargo = nullptr;
    QLineEdit* EditZododoAlsoMargo = nullptr;
    TSzinDoboz* CO_listasatir = nullptr;
    QComboBox* BetutipusLista = nullptr;

    QWidget* SzinPanel = nullptr;
    QList<TSzinDoboz*> SzinDobozok;
    QLineEdit* EditTablazatBetuMeret = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    enum class Fajta { Jelolo, Szoveg, Valasztek, Szin, Lap, Nyomtato, Betutipus };
    struct Kotes {
        Panel panel;
        QString kulcs;
        Fajta fajta;
        QWidget* mezo;
        const TValasztoLista* valasztek = nullptr;
    };
    // A number field's exit: empty (or "0" too) becomes the replacement.
    struct Potlas {
        QString helyette;
        bool nullaIs = false;
    };

    void Kot(Panel panel, const char16_t* kulcs, Fajta fajta, QWidget* mezo, const TValasztoLista* v = nullptr);
    // The numbering group, then the print group with copies, product code and unit price: the
    // object names in that order and the fields to fill. Answers the print group's grid.
    struct TSorszamosMezok {
        std::array<const char*, 4> nevek;
        QLineEdit** indulo;
        QLineEdit** peldany;
        QCheckBox** termekkod;
        QComboBox** egysegar;
    };
    QGridLayout* SorszamosPanel(QWidget* panel, const char16_t* nyomtatasCim, const TSorszamosMezok& m);
    QLineEdit* SzamMezo(QWidget* szulo, const char* nev, int jegyek, const QString& helyette, bool nullaIs = false);
    void AjanlatPanelKeszites(QWidget* tartalom);
    void DijbekeroPanelKeszites(QWidget* tartalom);
    void SzallitolevelPanelKeszites(QWidget* tartalom);
    void TIGPanelKeszites(QWidget* tartalom);
    void HazipenztarPanelKeszites(QWidget* tartalom);
    void NyomtPanelKeszites(QWidget* tartalom);
    void SzinPanelKeszites(QWidget* tartalom);
    void KepmeretLathatosag();
    void Panelre(Panel panel, const TBeallitasErtekek& ertekek);
    TBeallitasErtekek Panelrol(Panel panel) const;
    PanelHiba Ellenorzes(Panel panel, TBeallitasErtekek& ertekek);
    void Alkalmazas(Panel panel, const TBeallitasErtekek& ertekek);

    TBeallitasFoForm* m_ablak;
    std::vector<Kotes> m_kotesek;
    QHash<QLineEdit*, Potlas> m_potlasok;
    QHash<int, TBeallitasErtekek> m_betoltott;
};
