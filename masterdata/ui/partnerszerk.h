#pragma once
// The partner editor: one customer or supplier created, copied or changed, with its billing
// and postal address, tax numbers, contacts, group, payment method, discount, price category
// and notes.
#include <QLineEdit>
#include <QString>
#include <QUrl>
#include <functional>

#include "core/decimal.h"
#include "core/ui/ablakkeret.h"
#include "masterdata/partnerszerklogika.h"
#include "masterdata/ui/torzsszerkeszto.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

// The discount edit: shows the value with two decimals and "%", takes at most 7 characters
// while typed.
class TKedvezmenyMezo : public QLineEdit {
    Q_OBJECT
public:
    explicit TKedvezmenyMezo(QWidget* parent = nullptr);
    Decimal Ertek() const { return m_ertek; }
    void SetErtek(const Decimal& ertek);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Atvetel();
    Decimal m_ertek;
};

class TPartnerszerkForm : public TTorzsSzerkeszto {
    Q_OBJECT
public:
    explicit TPartnerszerkForm(QWidget* parent = nullptr);
    ~TPartnerszerkForm() override;

    // Opens a web address; answers whether that succeeded. Tests replace it.
    std::function<bool(const QUrl&)> WebMegnyito;

    // The online taxpayer look-up behind the tax number's exit: (tax number, import mode,
    // billing address to fill) → "" when no look-up was made, "0" when nothing was taken, "1"
    // when the taxpayer was found (the tax number and address then hold its data). Empty: no
    // look-up is made.
    using AdoszamLekerdezes = std::function<QString(QString& adoszam, bool importMod, TPartnerCim& szla)>;
    AdoszamLekerdezes AdoszambolCimkitoltes;
    // The look-up every new editor starts with; the program sets it at start-up.
    static AdoszamLekerdezes& AlapAdoszambolCimkitoltes();

    // Published operations.
    void FormShow() override;
    void UgyfelAdatokbetoltese();
    bool Ellenorzesok();
    bool Adatmentes() override;
    // 'P' → 1, 'E' → 2, anything else → 0.
    void SetZododozasiMod(const QString& mod);
    void SzinekBeallitasa() override;

    // Event handlers.
    void CBMaganszemelyClick();
    void DBEditADOSZAMEnter();
    void DBEditADOSZAMExit();
    void DBEditSZLAIRSZExit();
    void DBEditSZLAVAROSExit();
    void DBEditSZLANEVExit();
    void DBEditSZLACIMExit();
    void GroupBox1Exit();
    void DBEditPOSIRSZExit();
    void DBEditPOSVAROSExit();
    void BtnCimatvetClick();
    void WEBBtnClick();

    // The row as the fields hold it now (not cleaned).
    TPartnerAdat MezokAdatai() const;

    // Controls.
    QLabel* DBUgyfelkodFelirat = nullptr;
    QLabel* DBUgyfelkod = nullptr;
    QLineEdit* DBEditADOSZAM = nullptr;
    QLineEdit* DBEditEUADOSZAM = nullptr;
    QCheckBox* CBMaganszemely = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* DBEditSZLANEV = nullptr;
    QLineEdit* DBEditSZLAORSZAG = nullptr;
    QLineEdit* DBEditSZLAIRSZ = nullptr;
    QLineEdit* DBEditSZLAVAROS = nullptr;
    QLineEdit* DBEditSZLACIM = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* DBEditPOSNEV = nullptr;
    QLineEdit* DBEditPOSORSZAG = nullptr;
    QLineEdit* DBEditPOSIRSZ = nullptr;
    QLineEdit* DBEditPOSVAROS = nullptr;
    QLineEdit* DBEditPOSCIM = nullptr;
    QPushButton* BtnCimatvet = nullptr;
    QPlainTextEdit* MemoMegjegyzesSzla = nullptr;
    QPlainTextEdit* MemoMegjegyzes = nullptr;
    QLineEdit* DBEditKAPCSOLATTARTO = nullptr;
    QLineEdit* DBEditTELEFON = nullptr;
    QLineEdit* DBEditFAX = nullptr;
    QLineEdit* DBEditEMAIL = nullptr;
    QLineEdit* DBEditBANKZODODOSZAM = nullptr;
    QLineEdit* DBEditWEB = nullptr;
    QPushButton* EmailBtn = nullptr;
    QPushButton* WEBBtn = nullptr;
    QComboBox* DBCsoport1 = nullptr;
    QToolButton* Csoport1TorlesGomb = nullptr;
    QComboBox* DBFizmodkod = nullptr;
    QToolButton* FizmodTorlesGomb = nullptr;
    TKedvezmenyMezo* EditKedvezmeny = nullptr;
    QComboBox* ArkategCombo = nullptr;
    QLabel* ZododozasiModFelirat = nullptr;
    QComboBox* ComboZododozasiMod = nullptr;
    QLabel* Inaktivlabel = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void SugoMegnyitasa() override;
    void AdatokBetoltese() override;
    bool Leptetheto() const override;

private:
    void ListakMegnyitasa();
    int ComboId(const QComboBox* combo) const;
    void SetComboId(QComboBox* combo, int id);
    void MezokBe(const TPartnerAdat& a);
    TPartnerCim SzlaCim() const;
    TPartnerCim PosCim() const;
    void SetSzlaCim(const TPartnerCim& c);
    void SetPosCim(const TPartnerCim& c);
    void AdoszamSzerkeszthetoseg();
    // The address help of a field's exit (post code or city): a read error is shown, the
    // address keeps what it had.
    using CimLepes = std::function<void(QSqlDatabase, TPartnerCim&)>;
    static void CimLepesFuttatasa(TPartnerCim& cim, const CimLepes& lepes);
    // Billing address: the postal address follows a new partner's post code and city.
    void SzlaCimKiegeszitese(const CimLepes& lepes);
    void PosCimKiegeszitese(const CimLepes& lepes);
    bool ZododozasiModLathato() const;

    bool m_zododozasiMod = false;
    QString m_adoszamBelepeskor;
    QString m_szlaIrszBelepeskor;
    QString m_posIrszBelepeskor;
    TPartnerAdat m_ellenorzott; // the row as the last passed check left it
};

// The open partner editor, or nullptr.
TPartnerszerkForm* PartnerszerkForm();
