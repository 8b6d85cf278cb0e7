#pragma once
// "Kedvezmény az összes tételre": asks for the discount every line of the document gets and
// re-prices the lines of the caller's temporary line table (bizonylatatarazas logic).
#include <QSqlDatabase>
#include <QString>

#include "core/ui/ablakkeret.h"
#include "invoice/bizonylatatarazas.h"

class QFrame;
class QLabel;
class QLineEdit;

class TBizonylatAtarazasForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TBizonylatAtarazasForm(QSqlDatabase db, QWidget* parent = nullptr);

    // Set by the opener before showing.
    QString TempTablaNev;
    int TizedesEar = 2;
    int TizedesResz = 2;

    // The discount as the box holds it, within the box's bounds.
    Decimal Kedvezmeny() const;

    QFrame* FigyelemDoboz = nullptr;
    QLabel* LabelKedvezmeny = nullptr;
    QLineEdit* EditKedvezmeny = nullptr;

    void SzinekBeallitasa() override;

public slots:
    void done(int eredmeny) override;

protected:
    void showEvent(QShowEvent* e) override;
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;

private:
    QSqlDatabase m_db;
    bool m_fut = false;
};

// The opener of the document windows' "Kedvezmény az összes tételre": the right and the lines
// are checked, then the dialog runs on the table. True when the dialog was shown (with OK or
// Cancel): the caller then re-reads its lines and recomputes its totals in either case.
// Throws AdatbazisHiba.
bool BizonylatAtarazasMeghivasa(QSqlDatabase db, const QString& tempTabla, int tizedesEar, int tizedesResz,
                                QWidget* szulo);
