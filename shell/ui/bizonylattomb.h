#pragma once
// The pad list: the document pads of one kind (invoices or delivery notes) with new, modify,
// delete and refresh.
#include <QString>
#include <functional>

#include "core/ui/ablakkeret.h"

class QMenu;
class QStandardItemModel;
class QTableView;
class TBizonylattombSzerkForm;

class TBizonylattombForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TBizonylattombForm(QWidget* parent = nullptr);

    // "S" invoice pads, "Z" delivery-note pads; set before showing.
    QString BizonylatTipus = QStringLiteral("S");

    // Shows the editor modally and answers its result; tests replace it.
    std::function<int(TBizonylattombSzerkForm& szerk)> SzerkesztoFuttatas;

    void GenerateQuery();
    // Runs the query again and stays on the pad of that id (0: the current one).
    void Frissites(int id = 0);
    void SzerkMeghivas(int id);
    void UjActionExecute();
    void ModositActExecute();
    void ToroltActExecute();
    void FrissitActExecute();

    // Id of the current row; 0 for an empty list.
    int AktualisId() const;
    QTableView* Racs() const { return m_racs; }
    QMenu* HelyiMenu() const { return m_helyiMenu; }

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AktualisSorSzinezese();

    QTableView* m_racs = nullptr;
    QStandardItemModel* m_modell = nullptr;
    QMenu* m_helyiMenu = nullptr;
    bool m_betoltve = false;
};
