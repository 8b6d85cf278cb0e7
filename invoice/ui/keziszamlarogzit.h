#pragma once
// "Kézi (számlatömbös) számla rögzítése": an invoice written on a paper pad, recorded, copied or
// modified. A near twin of the invoice window: the same header rules, line grid and line editor
// on the window's own edit session, with a typed number and its own loading and save.
#include <QHash>
#include <QSqlDatabase>

#include "core/ui/ablakkeret.h"
#include "invoice/kezizododo.h"
#include "invoice/szamlaosszesites.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;
class TBizonylatKiallitTetelForm;
class TRacsLablec;
class TSzamlaTetelModell;

class TKeziszamlaRogzitForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TKeziszamlaRogzitForm(QWidget* parent = nullptr);
    ~TKeziszamlaRogzitForm() override;

    // Set by the opener before exec().
    int ModositandoId = 0;
    int ForrasId = 0;
    // The invoice stored by the last save; 0 before.
    int MentettId() const { return m_k.a.MentettId; }
    TKeziSzamla& Allapot() { return m_k; }
    const TKeziNyitasEredmeny& Nyitas() const { return m_nyitas; }

    // Opening and loading; run once by the first show.
    void FormShow();

    QLineEdit* DBZododoszam = nullptr;
    QGroupBox* KiallitoGroup = nullptr;
    QLineEdit* DBKiallitonev = nullptr;
    QPlainTextEdit* DBKiallitoadatok = nullptr;
    QMenu* SzallitoProfilMenu = nullptr;
    QGroupBox* VevoGroup = nullptr;
    QLineEdit* DBUgyfelnev = nullptr;
    QPlainTextEdit* DBUgyfeladatok = nullptr;
    QPushButton* UjPartnerBtn = nullptr;
    QPushButton* PartnerTallozBtn = nullptr;
    QPushButton* PartnerAdatlapBtn = nullptr;
    QGroupBox* GBPenznem = nullptr;
    QComboBox* DBDevizanem = nullptr;
    QLineEdit* EditArfolyam = nullptr;
    QToolButton* UjArfolyamBtn = nullptr;
    QMenu* PopupArfolyam = nullptr;
    QComboBox* DBFizmodkod = nullptr;
    QDateEdit* DBKelt = nullptr;
    QDateEdit* DBTeljesites = nullptr;
    QDateEdit* DBEsedekesseg = nullptr;
    QComboBox* DBCsoport1 = nullptr;
    QToolButton* Csoport1ClearBtn = nullptr;
    QPlainTextEdit* DBFelsoMemo = nullptr;
    QAction* ActFelsoMemoFocus = nullptr;
    QTableView* wwDBGrid1 = nullptr;
    TSzamlaTetelModell* TetelModell = nullptr;
    TRacsLablec* Lablec = nullptr;
    TBizonylatKiallitTetelForm* TetelForm = nullptr;
    TAlakosGomb* UjTetelBtn = nullptr;
    TAlakosGomb* ModositasBtn = nullptr;
    TAlakosGomb* MasolasBtn = nullptr;
    TAlakosGomb* TorlesBtn = nullptr;
    TAlakosGomb* MentesBtn = nullptr;
    TAlakosGomb* MegseBtn = nullptr;
    QTimer* AzonnaliBezaras = nullptr;

public slots:
    void done(int eredmeny) override;

protected:
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Epites();
    QWidget* FejEpites();
    QWidget* AdatsorEpites();
    void GombsavEpites();
    void RacsBeallitas();

    void NyitasMegjelenites();
    void FejMegjelenites();
    void FejVisszairas();
    void FejSzabaly(const std::function<bool()>& szabaly);
    void TeteladatokFrissitese();
    void CalcOsszesen();
    void TetelMeghivas(const std::optional<TTetelHivas>& hivas);
    void UgyfelTallozas(const QString& keresoSzoveg);
    void PartnerSzerkMeghivas(int partnerId);
    void DevizaValtas();
    void DatumKilepes(QDateEdit* mezo);
    void UjArfolyamBtnClick(const Decimal& javaslat);
    void ArfolyamMezoAllapot();
    void ActMentesExecute();
    void Fokusz(const TKeziEllenorzes& e);
    TSzamlaFejAblakok FejAblakok();
    int AktualisTetelId() const;
    void AktualisTetelBeallitas(int id);
    Decimal ArfolyamErtek() const;
    void Muvelet(const std::function<void()>& munka);

    QSqlDatabase m_db;
    TKeziSzamla m_k;
    TKeziNyitasEredmeny m_nyitas;
    bool m_megjelenitve = false;
    bool m_kitoltes = false;
    bool m_muveletFut = false;
    bool m_felepitve = false;
    bool m_munkamenet = false;
    QHash<QDateEdit*, QDate> m_belepesiDatum;
    Decimal m_belepesiArfolyam; // the rate box's value when the focus entered it
};

// Opens the window modally for a new (both ids 0), copied (forrasId) or modified
// (modositandoId) hand-written invoice after the opener's rights; the stored id, 0 when none.
int KeziZododoRogzites(QWidget* hivo, int modositandoId, int forrasId);
