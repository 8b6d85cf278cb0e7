#pragma once
// "Cím adatok": the split address of a document's buyer ("V") or of an issuer or supplier
// profile ("K"), with postcode and city help, the private-person box and the optional update
// of the partner row.
#include <QSqlDatabase>
#include <functional>

#include "core/cimbontas.h"
#include "core/datamodule.h"
#include "core/ui/ablakkeret.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

class TCimModositasCommonForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TCimModositasCommonForm(QWidget* parent = nullptr);

    // Set before showing.
    QString CimTipus = CimTipusVevo;
    int UgyfelId = 0;
    QSqlDatabase Kapcsolat;
    // The address shown; after OK the address as confirmed.
    TCimAdatok Cim;

    // The tax authority's taxpayer look-up behind the tax number's exit: (tax number,
    // address to fill) → "" when no look-up was made, "0" nothing found, "1" found (the tax
    // number and, where they were empty, the address then hold its data). Empty: no look-up.
    using AdoszamLekerdezes = std::function<QString(QString& adoszam, TCimAdatok& cim)>;
    AdoszamLekerdezes AdoszambolCimkitoltes;
    // The look-up every new dialog starts with; the program sets it at start-up.
    static AdoszamLekerdezes& AlapAdoszambolCimkitoltes();

    QLineEdit* EditSZLAORSZAG = nullptr;
    QLineEdit* EditSZLAIRSZ = nullptr;
    QLineEdit* EditSZLAVAROS = nullptr;
    QLineEdit* EditSZLACIM = nullptr;
    QLineEdit* EditADOSZAM = nullptr;
    QLineEdit* EditEUAdoszam = nullptr;
    QLineEdit* EditCsopAdoszam = nullptr;
    QGroupBox* GBEgyebfent = nullptr;
    QGroupBox* GBEgyeblent = nullptr;
    QPlainTextEdit* MemoFent = nullptr;
    QPlainTextEdit* MemoLent = nullptr;
    QCheckBox* CBMaganszemely = nullptr;
    QCheckBox* CBPartnerupdate = nullptr;

    void FormShow();
    void CBMaganszemelyClick();
    void EditSZLAIRSZExit();
    void EditSZLAVAROSExit();
    void EditADOSZAMExit();

protected:
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TCimAdatok Szerkesztett() const;
    void EgysorosKiiras(const TCimAdatok& c);
    void Kiiras(const TCimAdatok& c);

    QString m_irszBelepeskor;
    QString m_adoszamBelepeskor;
    int m_partnerVerzio = -1;
};

// The opener that CimSzerkesztes calls: the dialog on the company connection.
CimSzerkesztoAblak CimModositasAblak(QSqlDatabase db = DataModule1().MainConnection());
