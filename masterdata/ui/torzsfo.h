#pragma once
// The maintenance window of the company's code tables: the category tree, the list of the
// chosen category, new, modify, delete (or hide) and refresh, and for exchange rates the
// yearly download.
#include <QString>
#include <functional>

#include "core/ui/ablakkeret.h"
#include "masterdata/torzsadat.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TTorzsModForm;

class TTorzsfoForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TTorzsfoForm(QWidget* parent = nullptr);

    // Chooses the tree's node of the caption (a category or a parent node).
    void KategoriaValasztas(const QString& felirat);
    const TTorzsKategoria* Kategoria() const { return m_kat; }

    void UjActExecute();
    void ModositActExecute();
    void TorlesActExecute();
    void FrissitActExecute();
    void ArfolyamFrissBtnClick();

    // The id of the current row, 0 on an empty list.
    int AktualisId() const;
    // Puts the current row on the id (the first row when it is not listed).
    void Pozicionalas(int id);

    // Fills the seams of every record dialog the window opens (memo and address editors).
    std::function<void(TTorzsModForm&)> RekordAblakElokeszites;

    // The grid's pop-up menu, filled anew each time it pops up.
    QMenu* HelyiMenu = nullptr;
    void HelyiMenuFeltoltes();
    // The layout memory's key of the shown list ("Torzsadatok_DevizanemQ").
    QString GridParameterKulcs() const;

    QTreeWidget* Fa = nullptr;
    QTableWidget* Racs = nullptr;
    QLabel* FejFelirat = nullptr;
    QLabel* KeresesFelirat = nullptr;
    QLineEdit* KeresoMezo = nullptr;
    QLabel* ValasztasFelirat = nullptr;
    QGroupBox* ArfolyamPanel = nullptr;
    QCheckBox* CBArfolyamFriss = nullptr;
    QComboBox* EvCombo = nullptr;
    TAlakosGomb* UjBtn = nullptr;
    TAlakosGomb* ModositBtn = nullptr;
    TAlakosGomb* TorlesBtn = nullptr;
    TAlakosGomb* FrissitBtn = nullptr;

protected:
    void SugoMegnyitasa() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FaValtozas(QTreeWidgetItem* elem);
    void ListaEpites(int poziciona);
    // The rows of m_sorok into the grid, positioned on the id.
    void Kitoltes(int poziciona);
    // The colours of a row: the current one, a hidden one, or the grid's own.
    void SorSzinezes(int sor);
    void Rendezes(int oszlop);
    bool ValasztasPanelen() const;
    void RekordAblak(int id);
    // Incremental search on the column the list is ordered by.
    void Kereses(const QString& szoveg);
    void KeresesFeliratFrissites();

    const TTorzsKategoria* m_kat = nullptr;
    QList<TTorzsListaSor> m_sorok;
    QList<NyilvKulcsFajta> m_fajtak;
    int m_gepiAlap = 0;        // this computer's default supplier profile, shown bold
    bool m_elrendezes = false; // columns being laid out: no saving
    QString m_rendezoMezo;
    bool m_csokkeno = false;
    QStackedWidget* m_jobb = nullptr;
};

// Runs the window modally over the parent.
void TorzsadatokMegnyitasa(QWidget* parent);
