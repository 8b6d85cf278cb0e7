#pragma once
// The NAV log window: one invoice's reporting history with its state and to-do text, and the
// actions of the "Egyéb" menu; Previous and Next step through the invoice register's reported
// invoices when the register opened it.
#include <QString>
#include <QVector>
#include <memory>

#include "core/ui/ablakkeret.h"
#include "nav/navlognezet.h"

class FolyamatbanMunka;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;

class TNAVOnlineszamlaLogForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TNAVOnlineszamlaLogForm(QWidget* parent = nullptr);
    ~TNAVOnlineszamlaLogForm() override;

    // Set by the opener before showing.
    int ZododoId = 0;
    // "ZODODONYILVFORM" (any case) enables Previous and Next.
    QString HivoForm;
    // Read by the opener afterwards: refresh the register and the NAV counter.
    bool Valtozott = false;
    TNavLogHorgok Horgok;
    // The web address of the service's portal named in the to-do texts.
    QString Portal;
    // The register's result set (ID, NAVSTATUS) and its current row, which Previous and Next
    // move; the opener reads the row back.
    QVector<TNavLogNyilvSor> ZododokQ;
    int ZododokQAktualis = -1;

    void AblakUjratoltes();
    void GenerateQuery();
    void ElerhetoMenukBeallitasa();
    void EgyebActExecute();
    void MenuUjrakuldesClick();
    void MenuNAVAllapotLekerClick();
    void MenuKeziAdatszolgClick();
    void MenuErvKelteClick();
    void MenuErvZododoszamClick();
    void MenuErvAdattartalomClick();
    void MenuErvHashClick();
    void MenuEszamlaAtminositesClick();
    void ElozoBtnClick();
    void KovetkezoBtnClick();

    const TNavLogAdatok& Adatok() const { return m_adatok; }

    QLabel* LabelZododoszam = nullptr;
    QLabel* LabelUgyfelnev = nullptr;
    QLabel* LabelNAVAllapot = nullptr;
    QPlainTextEdit* TeendoMemo = nullptr;
    QPlainTextEdit* DBMegjegyzes = nullptr;
    QTableView* wwDBGrid1 = nullptr;
    TAlakosGomb* ElozoBtn = nullptr;
    TAlakosGomb* KovetkezoBtn = nullptr;
    TAlakosGomb* EgyebBtn = nullptr;
    TAlakosGomb* BezarasBtn = nullptr;
    QMenu* EgyebMenu = nullptr;
    QAction* EgyebAct = nullptr;
    QAction* MenuUjrakuldes = nullptr;
    QAction* MenuNAVAllapotLeker = nullptr;
    QAction* MenuKeziAdatszolg = nullptr;
    QAction* MenuErvKelte = nullptr;
    QAction* MenuErvZododoszam = nullptr;
    QAction* MenuErvAdattartalom = nullptr;
    QAction* MenuErvHash = nullptr;
    QAction* MenuEszamlaAtminosites = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Runs an action with the window's environment; the progress window it asks for closes
    // when it returns, and the window reloads.
    void Vegrehajtas(const std::function<bool(const TNavLogKornyezet&)>& muvelet);
    void Ervenytelenites(QAction* menu, const QString& ok);
    void PrevNextCommon(bool elore);
    void SorValtas();
    bool RegisztraciosHivo() const;

    TNavLogAdatok m_adatok;
    QStandardItemModel* m_modell = nullptr;
    std::unique_ptr<FolyamatbanMunka> m_munka;
    int m_aktualisSorId = 0;
    bool m_betoltve = false;
};
