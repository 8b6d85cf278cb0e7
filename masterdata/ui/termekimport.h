#pragma once
// TTermekImportForm: the four-step wizard that imports products from an .xls sheet (new
// products, or the mapped fields of products found by id, name or code), the partner import's twin.
#include <QHash>

#include "core/ui/ablakkeret.h"
#include "masterdata/termekimport.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

class TTermekImportForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TTermekImportForm(TImportTipus importTipus, QWidget* parent = nullptr);

    const TImportTipus ImportTipus;

    // The step on show, 1 to 4.
    int Lepes() const;

    QLineEdit* FilenevKiir = nullptr;
    TAlakosGomb* TallozBtn = nullptr;
    QLineEdit* EditInduloSor = nullptr;
    QLineEdit* EditZaroSor = nullptr;
    QComboBox* TermekAzonCombo = nullptr; // update mode only
    QComboBox* OszlopAzo = nullptr;       // update mode only
    QHash<QString, QComboBox*> Listak;    // by list name
    QComboBox* EarCombo = nullptr;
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
    void LepesBeallitasa(int lepes);
    void TallozBtnClick();
    void TablazatBeolvasasa();
    void ElonezetFeltoltese();
    bool ImportalasVeglegesitese();
    void BeallitasokListakbol();

    QStackedWidget* m_lapok = nullptr;
    QStandardItemModel* m_elonezetModell = nullptr;
    TTermekImportBeallitas m_beallitas;
    TImportJogok m_jogok;
    TTermekBeolvasas m_beolvasas;
    QString m_deviza;
    bool m_kijelzett = false;
};
