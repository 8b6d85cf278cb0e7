#pragma once
// TImportVarazslo: the four steps that the spreadsheet imports share (the sheet and its rows, the
// column mapping, the checking log, the preview) with the navigation; a subclass brings its fields,
// its reading and its storing.
#include <QHash>
#include <functional>

#include "core/ui/ablakkeret.h"
#include "masterdata/partnerimport.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;

class TImportVarazslo : public TAlapAblak {
    Q_OBJECT
public:
    const TImportTipus ImportTipus;

    // The step on show, 1 to 4.
    int Lepes() const;

    QLineEdit* FilenevKiir = nullptr;
    TAlakosGomb* TallozBtn = nullptr;
    QLineEdit* EditInduloSor = nullptr;
    QLineEdit* EditZaroSor = nullptr;
    QComboBox* OszlopAzo = nullptr;    // update mode only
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
    TImportVarazslo(TImportTipus importTipus, const QString& cim, QWidget* parent);

    // Builds the four steps and the buttons; the subclass adds its update-mode rows to step 1's grid
    // from row 3 on and lays out its lists under step 2's heading.
    void Felepites(const std::function<void(QGridLayout*)>& elsoLapTobbi,
                   const std::function<void(QVBoxLayout*)>& masodikLap);
    void showEvent(QShowEvent* e) override;
    // Closing is refused while the sheet is read or stored.
    void done(int eredmeny) override;

    // "A" to "IV", with an empty first entry when the column may stay unmapped.
    static QComboBox* OszlopLista(bool uresIs);
    // Sets the list to its letters; letters not in the list leave it on the first entry.
    static void ListaBeallitasa(QComboBox* c, const QString& betuk);
    static int SorErtek(QLineEdit* e);
    // Shows the reading's progress line on step 3 as the rows are read.
    ImportHaladas Haladas();

    virtual QComboBox* KotelezoLista() const = 0;
    virtual void BeallitasokListakbol() = 0;
    virtual void FajlMentese() = 0;
    virtual void OszlopokMentese() = 0;
    // Reads the rows and fills the preview; the log. Throws XlsHiba, AdatbazisHiba.
    virtual QStringList Beolvasas() = 0;
    virtual int SorokSzama() const = 0;
    virtual QString TarolasKerdes() const = 0;
    virtual TImportTarolas Tarolas() = 0;

    QStandardItemModel* m_elonezetModell = nullptr;

private:
    QWidget* ElsoLap(const std::function<void(QGridLayout*)>& tobbi);
    QWidget* MasodikLap(const std::function<void(QVBoxLayout*)>& mezok);
    QWidget* HarmadikLap();
    QWidget* NegyedikLap();
    void LepesBeallitasa(int lepes);
    void TallozBtnClick();
    bool OszlopKotelezoEllenorzes(QComboBox* lista);
    void TablazatBeolvasasa();
    bool ImportalasVeglegesitese();
    // The current preview row in the colour of the scheme (selected cells keep the highlight).
    void AktualisSorSzinezese(int elozo, int aktualis);

    QStackedWidget* m_lapok = nullptr;
    bool m_kijelzett = false;
    bool m_foglalt = false;
};
