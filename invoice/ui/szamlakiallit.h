#pragma once
// "Számla kiállítása": the window every outgoing invoice is issued in. It owns the edit
// session's state (TSzamlaAllapot), shows its header in the controls and writes the user's
// edits back, shows the session's lines in the grid with their totals, and calls the logic of
// the loading, the header rules, the line order, the numbering and the save.
#include <QAbstractTableModel>
#include <QLabel>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "core/ui/ablakkeret.h"
#include "invoice/bizonylattetel.h"
#include "invoice/szamlamentes.h"
#include "invoice/szamlabetoltes.h"
#include "invoice/szamlaallapot.h"
#include "invoice/szamlaosszesites.h"
#include "nav/adoszamellenorzes.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTextEdit;
class QTimer;
class TBizonylatKiallitTetelForm;
class QToolButton;

// A caption that acts as a link: the hand cursor over it, a click reports the place.
class TKattinthatoFelirat : public QLabel {
    Q_OBJECT
public:
    explicit TKattinthatoFelirat(const QString& szoveg, QWidget* parent = nullptr);
signals:
    void Kattintas(const QPoint& hely);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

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
// column takes the room the others leave. The hand-written invoice window shares it.
void TetelRacsBeallitas(QTableView* racs, TSzamlaTetelModell* modell, const QList<TTetelOszlop>& oszlopok,
                        const QString& kulcs);

// The dialogs of the header rules, opened over the window (the rate prompt names the currency
// the box shows).
TSzamlaFejAblakok SzamlaFejAblakok(QWidget* ablak, QSqlDatabase db, const TSzamlaAllapot& a,
                                   const QComboBox* devizanem);

// Runs an action of the window: none while another runs or the window is disabled; a database
// error is shown.
void AblakMuvelet(const QWidget* ablak, bool& fut, const std::function<void()>& munka);

// The routines of the window that tests (and later parts of the program) may replace; an
// empty one is the program's own: the line editor, the save road, the preview, parking, the
// discount on every line, the note templates, the validation. The offset and the next-number
// check at the tax authority come with their own parts: empty, they are left out.
struct TSzamlaKiallitasHorgok {
    // The line editor as hivas says. True when lines may have changed.
    std::function<bool(QWidget*, TSzamlaAllapot&, const TTetelHivas& hivas)> TetelSzerkesztes;
    // The save road; the stored invoice's id, 0 when nothing was stored.
    std::function<int(QWidget*, TSzamlaAllapot&)> Mentes;
    std::function<void(QWidget*, TSzamlaAllapot&)> Elonezet;
    // Parking; the draft's id, 0 when nothing was stored.
    std::function<int(QWidget*, TSzamlaAllapot&)> Felretetel;
    // The offset of an earlier invoice; true when the lines changed.
    std::function<bool(QWidget*, TSzamlaAllapot&)> Beszamitas;
    // The discount on every line (the re-pricing dialog).
    std::function<void(QWidget*, TSzamlaAllapot&)> Atarazas;
    // The note template chosen (a.SablonId; 0 none) fills the notes.
    std::function<void(QSqlDatabase, TSzamlaAllapot&)> SablonValasztas;
    // The next-number check at the tax authority; false closes the window.
    std::function<bool(QSqlDatabase)> KovSorszamEllenorzes;
    // The validation of the save road's passes (szamlamentes.h); empty: the invoice validation.
    std::function<bool(TSzamlaAllapot&, int menet, bool felretett)> Ellenorzes;
    // The invoice print (szamlamentes.h's Nyomtatas); empty: the printed invoice.
    std::function<bool(int id, const QString& eszkoz, int mod, const QString& tabla)> Nyomtatas;
    // The online taxpayer query of the validation; empty: tax numbers are checked offline.
    AdoszamOnlineLekerdezes AdoszamOnline;
};
// The seams every new window starts with; the program fills them once.
TSzamlaKiallitasHorgok& SzamlaKiallitasAlapHorgok();

class TZododoKiallitForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TZododoKiallitForm(QWidget* parent = nullptr);
    ~TZododoKiallitForm() override;

    // Opening fields, set before exec().
    int ForrasId = 0;
    QString ForrasTipus;
    int KiallitasMod = 0;
    QString ForrasIdLista;
    // The invoice stored by the last save or parking; 0 before.
    int MentettId() const { return m_a.MentettId; }

    TSzamlaAllapot& Allapot() { return m_a; }
    // What the opening answered (caption, focus, buttons, lists).
    const TSzamlaNyitasEredmeny& Nyitas() const { return m_nyitas; }
    TSzamlaKiallitasHorgok Horgok;

    // Opening, its loading and the header shown; run once by the first show.
    void FormShow();
    void SzinekBeallitasa() override;

    // Header band
    TKattinthatoFelirat* TombKivalLabel = nullptr;
    QLabel* DBZododoszamFelirat = nullptr;
    QLabel* DBZododoszam = nullptr;
    QMenu* TombMenu = nullptr;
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
    // Currency and languages
    QGroupBox* GBPenznem = nullptr;
    QComboBox* DBDevizanem = nullptr;
    QLineEdit* EditArfolyam = nullptr;
    QToolButton* UjArfolyamBtn = nullptr;
    QMenu* PopupArfolyam = nullptr;
    QComboBox* NyelvCombo1 = nullptr;
    QComboBox* NyelvCombo2 = nullptr;
    // Group, type, template, notes
    QLabel* Csoport1Felirat = nullptr;
    QComboBox* DBCsoport1 = nullptr;
    QToolButton* Csoport1ClearBtn = nullptr;
    QLabel* ZododozasiModFelirat = nullptr;
    QComboBox* ComboZododozasiMod = nullptr;
    QLabel* SablonFelirat = nullptr;
    QComboBox* SablonValasztasCombo = nullptr;
    QToolButton* SablonValasztasClearBtn = nullptr;
    QTextEdit* DBFelsoMemo = nullptr;
    QTextEdit* DBAlsoMemo = nullptr;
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
    TAlakosGomb* EgyebBtn = nullptr;
    QMenu* EgyebMenu = nullptr;
    QAction* SorrendFelAct = nullptr;
    QAction* SorrendLeAct = nullptr;
    QAction* KedvezmenyAct = nullptr;
    QAction* BeszamitasAct = nullptr;
    TAlakosGomb* PreviewBtn = nullptr;
    TAlakosGomb* FelreteszBtn = nullptr;
    TAlakosGomb* MentesBtn = nullptr;
    TAlakosGomb* MegseBtn = nullptr;
    QTimer* AzonnaliBezaras = nullptr;

public slots:
    void done(int eredmeny) override;

protected:
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Epites();
    QWidget* FejlecSavEpites();
    QWidget* KiallitoEpites();
    QWidget* VevoEpites();
    QWidget* AdatsorEpites();
    QWidget* PenznemEpites();
    QWidget* TovabbiEpites();
    QWidget* MegjegyzesEpites(QTextEdit*& memo, const QString& felirat);
    void GombsavEpites();
    void BeallitasokAlkalmazasa();

    // Logic calls, one each.
    void NyitasMegjelenites();
    void FejMegjelenites();
    void FejVisszairas();
    void TeteladatokFrissitese();
    void CalcOsszesen();
    void wwDBGrid1UpdateFooter(const TSzamlaOsszesen& o);
    void TetelMeghivas(const std::optional<TTetelHivas>& hivas);
    bool TetelSzerkesztes(const TTetelHivas& hivas);
    void ActTorlesExecute();
    void BizonylatTetelSorrendAllitas(TetelIrany irany);
    void KedvezmenyActExecute();
    void BeszamitasActExecute();
    void UgyfelTallozas(const QString& keresoSzoveg);
    void PartnerSzerkMeghivas(int partnerId);
    void UgyfelCimSzerkesztes();
    void SzallitoiProfilValasztas(int profilId);
    void BizonylattombMenuClick(int tombId);
    void FizmodValtas();
    void DevizaValtas();
    void ArfolyamSzabalyValasztas(const QString& szabaly);
    void UjArfolyamBtnClick(const Decimal& javaslat);
    void EditArfolyamExit();
    void DatumKilepes(QDateEdit* mezo);
    void NyelvValtas();
    void SablonValasztasComboChange();
    void MegjegyzesSzerkesztes(QTextEdit* memo);
    void Mentes();
    void Elonezet();
    void Felretesz();
    // A header rule on the state: the boxes written back first, then, unless the rule answers
    // false, the header stored in the session and shown again.
    void FejSzabaly(const std::function<bool()>& szabaly);
    // The dialogs of the header rules.
    TSzamlaFejAblakok FejAblakok();
    TSzamlaMentesHorgok MentesHorgok();
    bool SzamlaEllenorzes(int menet, bool felretett);

    // The current line's id; 0 without lines.
    int AktualisTetelId() const;
    void AktualisTetelBeallitas(int id);
    void ArfolyamKiiras(const Decimal& ertek);
    Decimal ArfolyamErtek() const;
    void ArfolyamMezoAllapot();
    void SetCombo(QComboBox* combo, int id);
    int ComboId(const QComboBox* combo) const;
    void VezerlokModSzerint();
    void FokuszBeallitas();
    // An action: none while another runs; a database error is shown.
    void Muvelet(const std::function<void()>& munka);

    QSqlDatabase m_db;
    TSzamlaAllapot m_a;
    TSzamlaNyitasEredmeny m_nyitas;
    bool m_megjelenitve = false;
    bool m_kitoltes = false; // the controls are being filled from the state
    bool m_muveletFut = false;
    bool m_felepitve = false;                 // every control exists
    bool m_munkamenet = false;                // this window made the session
    QHash<QDateEdit*, QDate> m_belepesiDatum; // each date box's value when the focus entered it
    Decimal m_belepesiArfolyam;
};

// The open invoice window, or nullptr.
TZododoKiallitForm* ZododoKiallitForm();

// Opens the invoice window modally as the opener's fields say, unless one is already open
// (then the "háttérben nyitva" warning); answers the stored invoice's id, 0 when none.
int SzamlaKiallitas(QWidget* hivo, int forrasId, const QString& forrasTipus, int kiallitasMod,
                    const QString& forrasIdLista);
