#pragma once
// What the two invoice windows (issuing and the hand-written one) share: the lines' grid with
// its model and footer, and the window frame over an edit session: the issuer, buyer, currency
// and date controls with their wiring to the header rules, the line buttons, the session's
// end. Each window adds its own controls, opening and save.
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

#include "core/ui/ablakkeret.h"
#include "invoice/bizonylattetel.h"
#include "invoice/szamlaallapot.h"
#include "invoice/szamlabetoltes.h"
#include "invoice/szamlamunkamenet.h"
#include "invoice/szamlaosszesites.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;
class TBizonylatKiallitTetelForm;

// The lines of the session for the grid: the columns, rows and colours of the grid rules.
class TSzamlaTetelModell : public QAbstractTableModel {
    Q_OBJECT
public:
    TSzamlaTetelModell(const TSzamlaAllapot& a, QObject* parent = nullptr);

    void SetOszlopok(const QList<TTetelOszlop>& oszlopok);
    const QList<TTetelOszlop>& Oszlopok() const { return m_oszlopok; }
    // The column of a field (case-insensitive); -1 when none.
    int OszlopIndex(const QString& mezo) const;

    void Betoltes(const QList<TTetelRacsSor>& sorok);
    void SetTizedesek(int mennyiseg, int egysegar, int osszeg, const QString& deviza);
    int TetelSzam() const { return static_cast<int>(m_sorok.size()); }
    const TBizonylatTetel& Tetel(int sor) const { return m_sorok[sor].Tetel; }
    int SorIdbol(int id) const;
    // The id of the grid's current line (the first line when none is current); 0 without lines.
    int AktualisId(const QModelIndex& aktualis) const;
    // Makes the line of that id (else the first line) the grid's current one.
    void Pozicionalas(QTableView* racs, int id) const;
    // Repaints every row (the current-line colour moved).
    void Ujrafestes();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TSzamlaAllapot& m_a;
    QList<TTetelOszlop> m_oszlopok;
    QList<TTetelRacsSor> m_sorok;
    int m_mennyTizedes = 2;
    int m_arTizedes = 2;
    int m_osszegTizedes = 2;
    QString m_deviza;
};

// The footer under the grid: one text under each column, aligned as the column's values.
class TRacsLablec : public QWidget {
    Q_OBJECT
public:
    TRacsLablec(QTableView* racs, const TSzamlaTetelModell* modell, QWidget* parent = nullptr);
    void SetSzoveg(const QString& mezo, const QString& szoveg);
    // The totals under their columns; nothing while they are held back.
    void Osszesites(const TSzamlaOsszesen& o);
    QString Szoveg(const QString& mezo) const { return m_szovegek.value(mezo.toUpper()); }
    void Torles()
    {
        m_szovegek.clear();
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QTableView* m_racs;
    const TSzamlaTetelModell* m_modell;
    QHash<QString, QString> m_szovegek;
};

// Shows the columns in the grid (hidden, widths, the layout stored under the key); the name
// column takes the room the others leave.
void TetelRacsBeallitas(QTableView* racs, TSzamlaTetelModell* modell, const QList<TTetelOszlop>& oszlopok,
                        const QString& kulcs);

// The dialogs of the header rules, opened over the window (the rate prompt names the currency
// the box shows).
TSzamlaFejAblakok SzamlaFejAblakok(QWidget* ablak, QSqlDatabase db, const TSzamlaAllapot& a,
                                   const QComboBox* devizanem);

// Runs an action of the window: none while another runs or the window is disabled; a database
// error is shown.
void AblakMuvelet(const QWidget* ablak, bool& fut, const std::function<void()>& munka);

// A caption right-aligned before its box.
QLabel* JobbraIgazitottFelirat(const QString& szoveg, QWidget* szulo);
// The "×" button that clears a choice.
QToolButton* TorlesGomb(QWidget* szulo, const QString& nev);

class TSzamlaAblak : public TAlapAblak {
    Q_OBJECT
public:
    // The window edits its invoice (Szamla()) in the session tables; the grid's layout is
    // stored under racsKulcs; a partner picked or edited sets the invoicing mode too when
    // ugyfelMod.
    TSzamlaAblak(QWidget* parent, const TMunkamenetTablak& tablak, const QString& racsKulcs, bool ugyfelMod);
    ~TSzamlaAblak() override;

    // Opening, its loading and the header shown; run once by the first show.
    virtual void FormShow() = 0;

    // Issuer
    QGroupBox* KiallitoGroup = nullptr;
    QLineEdit* DBKiallitonev = nullptr;
    QPlainTextEdit* DBKiallitoadatok = nullptr;
    QMenu* SzallitoProfilMenu = nullptr;
    // Buyer
    QGroupBox* VevoGroup = nullptr;
    QLineEdit* DBUgyfelnev = nullptr;
    QPlainTextEdit* DBUgyfeladatok = nullptr;
    QPushButton* UjPartnerBtn = nullptr;
    QPushButton* PartnerTallozBtn = nullptr;
    QPushButton* PartnerAdatlapBtn = nullptr;
    QAction* ActUjPartner = nullptr;
    QAction* ActPartnerTalloz = nullptr;
    QAction* ActPartnerAdatlap = nullptr;
    // Dates and payment
    QDateEdit* DBKelt = nullptr;
    QDateEdit* DBTeljesites = nullptr;
    QDateEdit* DBEsedekesseg = nullptr;
    QComboBox* DBFizmodkod = nullptr;
    // Currency
    QGroupBox* GBPenznem = nullptr;
    QComboBox* DBDevizanem = nullptr;
    QLineEdit* EditArfolyam = nullptr;
    QToolButton* UjArfolyamBtn = nullptr;
    QMenu* PopupArfolyam = nullptr;
    // Group
    QComboBox* DBCsoport1 = nullptr;
    QToolButton* Csoport1ClearBtn = nullptr;
    // Lines
    QTableView* wwDBGrid1 = nullptr;
    TSzamlaTetelModell* TetelModell = nullptr;
    TRacsLablec* Lablec = nullptr;
    // The line editor, one for the window's life.
    TBizonylatKiallitTetelForm* TetelForm = nullptr;
    // Button band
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
    void showEvent(QShowEvent* e) override;
    // The shared controls' keys and mouse; a subclass handles its own first.
    bool eventFilter(QObject* o, QEvent* e) override;

    // Building, each once, in the subclass's layout.
    // Tight: the group boxes' margins and spacing of the issuing window.
    QGroupBox* KiallitoCsoportEpites(QWidget* szulo, bool tomor);
    QGroupBox* VevoCsoportEpites(QWidget* szulo, bool tomor);
    // The currency box, rate box and button in the first two rows of the group's grid, and
    // the rate rule menu.
    QGroupBox* PenznemCsoportEpites(QWidget* szulo, const QString& felirat, bool tomor);
    // The payment method and the three dates in a row; the caller adds the rest of the row.
    QHBoxLayout* FizmodDatumSorEpites(QWidget* w);
    void CsoportEpites(QWidget* szulo, int hossz);
    // The grid with its footer; the caller adds the layout.
    QLayout* RacsEpites();
    // The four line buttons on the left; the rest of the band is the subclass's.
    void TetelGombokEpites();
    // The line editor; the window is built after it.
    void TetelFormEpites();

    // The opening's frame: the controls filled quietly while megnyitas loads the session and
    // shows it; the window closes at once when megnyitas answers false or the database fails.
    bool Megnyitas(const std::function<bool()>& megnyitas);
    // Shown after the opening: the caption, the Enter navigation (the focus policy of the boxes
    // Enter would otherwise stop on), the buyer name's lock, the issuer profiles.
    void NyitasKozos(const QString& felirat, bool enterNavigacio, bool ugyfelnevCsakOlvashato,
                     std::initializer_list<QWidget*> kattintasraFokusz, const TSzallitoiProfilMenu& profilok);
    // The header's shared boxes from the state: lists, issuer, buyer, dates, rate, decimals.
    void FejKozosMegjelenites(const TSzamlaListak& l);
    // The shared boxes into the header.
    void FejKozosVisszairas(TSzamlaFej& f);
    static void ListaToltes(QComboBox* combo, const QList<TListaElem>& elemek, int id);

    // The edited invoice's state, kept by the subclass.
    virtual TSzamlaAllapot& Szamla() = 0;
    virtual void FejMegjelenites() = 0;
    virtual void FejVisszairas() = 0;
    virtual void ArfolyamMezoAllapot() = 0;
    // The payment method changed.
    virtual void FizmodValtas() = 0;
    // The line editor as hivas says; true when lines may have changed.
    virtual bool TetelSzerkesztes(const TTetelHivas& hivas);
    // The line the editor stored, to stand on; 0 for none.
    virtual int SzerkesztettTetelId() const;
    // Where the focus goes after a partner was picked (arfolyamra: the rate wants it).
    virtual void UgyfelValasztasUtan(bool arfolyamra) = 0;
    // Whether the discard question is asked before the window closes with eredmeny.
    virtual bool BezarasKerdes(int eredmeny) const = 0;

    // A header rule on the state: the boxes written back first, then, unless the rule answers
    // false, the header stored in the session and shown again.
    void FejSzabaly(const std::function<bool()>& szabaly);
    // The dialogs of the header rules.
    TSzamlaFejAblakok FejAblakok();
    void SzamlaFejTarolas();
    void TeteladatokFrissitese();
    void CalcOsszesen();
    void TetelMeghivas(const std::optional<TTetelHivas>& hivas);
    void ActTorlesExecute();
    void UgyfelTallozas(const QString& keresoSzoveg);
    void PartnerSzerkMeghivas(int partnerId);
    void UgyfelCimSzerkesztes();
    void SzallitoiProfilValasztas(int profilId);
    void DevizaValtas();
    void ArfolyamSzabalyValasztas(const QString& szabaly);
    void UjArfolyamBtnClick(const Decimal& javaslat);
    void EditArfolyamExit();
    void DatumKilepes(QDateEdit* mezo);
    // The current line's id; 0 without lines.
    int AktualisTetelId() const;
    void AktualisTetelBeallitas(int id);
    void ArfolyamKiiras(const Decimal& ertek);
    Decimal ArfolyamErtek() const;
    // An action: none while another runs; a database error is shown.
    void Muvelet(const std::function<void()>& munka);

    QSqlDatabase m_db;
    bool m_megjelenitve = false;
    bool m_kitoltes = false; // the controls are being filled from the state
    bool m_muveletFut = false;
    bool m_felepitve = false;                 // every control exists
    bool m_munkamenet = false;                // this window made the session
    QHash<QDateEdit*, QDate> m_belepesiDatum; // each date box's value when the focus entered it
    Decimal m_belepesiArfolyam;               // the rate box's value when the focus entered it

private:
    const TMunkamenetTablak m_tablak;
    const QString m_racsKulcs;
    const bool m_ugyfelMod;
};
