#pragma once
// TPartnerImportForm: the four-step wizard that imports partners from an .xls sheet (new
// partners, or the mapped fields of existing ones), with the column choices kept between runs.
#include <QHash>

#include "core/ui/ablakkeret.h"
#include "masterdata/partnerimport.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

class TPartnerImportForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TPartnerImportForm(TImportTipus importTipus, QWidget* parent = nullptr);

    const TImportTipus ImportTipus;

    // The step on show, 1 to 4.
    int Lepes() const;

    QLineEdit* FilenevKiir = nullptr;
    TAlakosGomb* TallozBtn = nullptr;
    QLineEdit* EditInduloSor = nullptr;
    QLineEdit* EditZaroSor = nullptr;
    QComboBox* OszlopAzo = nullptr;
    QHash<QString, QComboBox*> Listak; // by list name
    QLabel* KotelezoInfoLabel = nullptr;
    QLabel* LabelFolyamatjelzo = nullptr;
    QPlainTextEdit* EllenorNaplo = nullptr;
    QLabel* LabelFolyamatjelzo2 = nullptr;
    QTableView* Elonezet = nullptr;
    TAlakosGomb* VisszaBtn = nullptr;
    TAlakosGomb* TovabbBtn = nullptr;

    void TovabbBtnClick();
    void VisszaBtnClick();

protected:
    void SugoMegnyitasa() override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* ElsoLap();
    QWidget* MasodikLap();
    QWidget* HarmadikLap();
    QWidget* NegyedikLap();
    void LepesBeallitasa(int lepes);
    void TallozBtnClick();
    void TablazatBeolvasasa();
    void ElonezetFeltoltese();
    bool ImportalasVeglegesitese();
    void BeallitasokListakbol();

    QStackedWidget* m_lapok = nullptr;
    QStandardItemModel* m_elonezetModell = nullptr;
    TPartnerImportBeallitas m_beallitas;
    TImportJogok m_jogok;
    TPartnerBeolvasas m_beolvasas;
    bool m_kijelzett = false;
};
