#pragma once
// "Számlák szűrése": the dialog of the invoice filter criteria. It builds no SQL and keeps no
// state between openings: the opener's record and lists are loaded into it and written back
// on OK.
#include <QString>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "core/ui/ablakkeret.h"
#include "invoice/ui/szamlatalloz.h"
#include "register/zododoszures.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class TSzuroCsekkLista;

inline const QString ZododoSzuresCim = QStringLiteral("Számlák szűrése");

class TZododoSzuresForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TZododoSzuresForm(QWidget* parent = nullptr);
    ~TZododoSzuresForm() override;

    // Refills the lists from the database, carries the opener's ticks over by value and shows
    // the record.
    void SzuresAdatokBetoltese(TZododoSzuroAdatok adatok, const TZododoSzuroListak& listak);
    // The dialog's state into the opener's record (but the two opener-only id flags) and lists.
    void SzuresAdatokElmentese(TZododoSzuroAdatok& adatok, TZododoSzuroListak& listak);

    void SzuresKiActExecute();
    void PartnerKeresesActExecute();
    void TermekKeresesActExecute();
    // A period code, or its item name "DatumPopup_<code>", for the date pair of the tag 1..4.
    void IdoszakBeallitas(const QString& elemNev, int tag);
    QDate Datum(const QDateEdit* d) const;
    void SetDatum(QDateEdit* d, const QDate& datum);

    // The pickers (id to stand on, name searched when no id); answer the chosen id, 0 for none.
    std::function<int(QWidget*, int, const QString&)> PartnerValaszto;
    std::function<int(QWidget*, int, const QString&)> TermekValaszto;

    TZododoSzuroListak Listak;
    int SzuroPartnerId = 0;
    int SzuroTermekId = 0;

    QTabWidget* PageControl1 = nullptr;
    QLineEdit *szamlaszam = nullptr, *szamlasorszamtol = nullptr, *szamlasorszamig = nullptr;
    QLineEdit *ugyfelnev = nullptr, *felsomegjegyzes = nullptr, *alsomegjegyzes = nullptr;
    QComboBox *szamlaszamszurmod = nullptr, *ugyfelnevszurmod = nullptr, *felsomegjegyzesszurmod = nullptr,
              *alsomegjegyzesszurmod = nullptr;
    QDateEdit *kelttol = nullptr, *keltig = nullptr, *teljesitestol = nullptr, *teljesitesig = nullptr,
              *esedekessegtol = nullptr, *esedekessegig = nullptr, *kiegyenlitestol = nullptr,
              *kiegyenlitesig = nullptr;
    QLineEdit *nettoartol = nullptr, *nettoarig = nullptr, *afatol = nullptr, *afaig = nullptr, *bruttoartol = nullptr,
              *bruttoarig = nullptr, *kintlevosegtol = nullptr, *kintlevosegig = nullptr;
    QCheckBox *CBNormal = nullptr, *CBStorno = nullptr, *CBHelyesbito = nullptr, *CBStornozott = nullptr,
              *CBHelyesbitett = nullptr;
    QCheckBox *CBKiegyenlitett = nullptr, *CBKeskiegyenlitett = nullptr, *CBKintlevoseg = nullptr,
              *CBLejartKintlevoseg = nullptr, *CBTulfizetes = nullptr;
    QComboBox *ZododoTipusCombo = nullptr, *StatuszCombo = nullptr, *KikuldveCombo = nullptr;
    QLineEdit *termeknev = nullptr, *termekkod = nullptr, *vtsz = nullptr, *Mee = nullptr, *tetelmegjegyzes = nullptr;
    QComboBox *termeknevszurmod = nullptr, *termekkodszurmod = nullptr, *vtszszurmod = nullptr, *meeszurmod = nullptr,
              *tetelmegjegyzesszurmod = nullptr;
    QLineEdit *mennyisegtol = nullptr, *mennyisegig = nullptr, *egysegartol = nullptr, *egysegarig = nullptr,
              *kedvezmenytol = nullptr, *kedvezmenyig = nullptr, *tetelnettotol = nullptr, *tetelnettoig = nullptr,
              *tetelafatol = nullptr, *tetelafaig = nullptr, *tetelbruttotol = nullptr, *tetelbruttoig = nullptr;
    QLabel* egysegarfelirat = nullptr;
    QComboBox *ComboZododobolSzallito = nullptr, *ComboSzallitobolZododo = nullptr;
    QLineEdit *celbizonylatszam = nullptr, *forrasbizonylatszam = nullptr;
    QLabel *celbizonylatszamFelirat = nullptr, *forrasbizonylatszamFelirat = nullptr;
    QWidget* NavStatusDoboz = nullptr;
    // In the holder order of the lists.
    std::array<TSzuroCsekkLista*, 8> Csekklistak{};
    QMenu* DatumMenu = nullptr;
    int DatumMenuTag = 0;

protected:
    void RendbenKattintas() override;
    void SugoMegnyitasa() override;
    void showEvent(QShowEvent* e) override;

private:
    // The partner or product picker standing on the filter's id (or searching the typed name):
    // the chosen one's name into the box, its id into the filter, the box's mode "from the register".
    void TorzsKereses(const std::function<int(QWidget*, int, const QString&)>& valaszto, bool termek, int& szuroId,
                      QLineEdit* nev, QComboBox* szurmod);
    void Betoltes(const TZododoSzuroAdatok& a);
    // The amount edits with the record members they show.
    std::vector<std::pair<QLineEdit*, QString TZododoSzuroAdatok::*>> SzamMezok() const;
    void TipusValtozas();
    void SzallitoValtozas();
    QWidget* SzamlaLap();
    QWidget* TetelLap();
    QWidget* CsoportLap();
    QWidget* EgyebLap();
};

// The open invoice filter dialog, or nullptr.
TZododoSzuresForm* ZododoSzuresForm();

// The opening of the dialog for an opener that owns the record and lists: refused with a
// warning while one is open; else loaded, shown, written back on OK. True on OK.
bool ZododoSzuresAblakMegnyitasa(QWidget* hivo, TZododoSzuroAdatok& adatok, TZododoSzuroListak& listak);
// The modal run of the dialog, replaceable in tests; true on OK.
std::function<bool(TZododoSzuresForm&)>& ZododoSzuresFuttatas();

// The invoice picker's filter of an offset: its own record and lists preset from the offset,
// their conditions on the company connection, their reset and the dialog above.
TBeszamitasSzures ZododoBeszamitasSzures(const TBeszamitasElobeallitas& e);
