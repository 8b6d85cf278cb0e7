#pragma once
// "Számla kiállítása": the window every outgoing invoice is issued in. It owns the edit
// session's state (TSzamlaAllapot), shows its header in the controls and writes the user's
// edits back, shows the session's lines in the grid with their totals, and calls the logic of
// the loading, the header rules, the line order, the numbering and the save.
#include <QLabel>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "invoice/bizonylattetel.h"
#include "invoice/szamlamentes.h"
#include "invoice/szamlabetoltes.h"
#include "invoice/szamlaallapot.h"
#include "invoice/szamlaosszesites.h"
#include "invoice/ui/szamlaablak.h"
#include "nav/adoszamellenorzes.h"

class QAction;
class QComboBox;
class QMenu;
class QTextEdit;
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

// The routines of the window that tests (and later parts of the program) may replace; an
// empty one is the program's own: the line editor, the save road, the preview, parking, the
// discount on every line, the note templates, the validation, the offset. The next-number
// check at the tax authority comes with its own part: empty, it is left out.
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
    // The reporting run for the saved invoice and the main window's NAV count after it.
    std::function<void(int zododoId)> NavFeladas;
    std::function<void()> NavInfopanelFrissites;
};
// The seams every new window starts with; the program fills them once.
TSzamlaKiallitasHorgok& SzamlaKiallitasAlapHorgok();

class TZododoKiallitForm : public TSzamlaAblak {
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

    void FormShow() override;
    void SzinekBeallitasa() override;

    // Header band
    TKattinthatoFelirat* TombKivalLabel = nullptr;
    QLabel* DBZododoszamFelirat = nullptr;
    QLabel* DBZododoszam = nullptr;
    QMenu* TombMenu = nullptr;
    // Languages
    QComboBox* NyelvCombo1 = nullptr;
    QComboBox* NyelvCombo2 = nullptr;
    // Group, type, template, notes
    QLabel* Csoport1Felirat = nullptr;
    QLabel* ZododozasiModFelirat = nullptr;
    QComboBox* ComboZododozasiMod = nullptr;
    QLabel* SablonFelirat = nullptr;
    QComboBox* SablonValasztasCombo = nullptr;
    QToolButton* SablonValasztasClearBtn = nullptr;
    QTextEdit* DBFelsoMemo = nullptr;
    QTextEdit* DBAlsoMemo = nullptr;
    // Button band
    TAlakosGomb* EgyebBtn = nullptr;
    QMenu* EgyebMenu = nullptr;
    QAction* SorrendFelAct = nullptr;
    QAction* SorrendLeAct = nullptr;
    QAction* KedvezmenyAct = nullptr;
    QAction* BeszamitasAct = nullptr;
    TAlakosGomb* PreviewBtn = nullptr;
    TAlakosGomb* FelreteszBtn = nullptr;

protected:
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    TSzamlaAllapot& Szamla() override { return m_a; }
    void FejMegjelenites() override;
    void FejVisszairas() override;
    void ArfolyamMezoAllapot() override;
    void FizmodValtas() override;
    bool TetelSzerkesztes(const TTetelHivas& hivas) override;
    int SzerkesztettTetelId() const override;
    void UgyfelValasztasUtan(bool arfolyamra) override;
    bool BezarasKerdes(int eredmeny) const override;

private:
    void Epites();
    QWidget* FejlecSavEpites();
    QWidget* PenznemEpites();
    QWidget* AdatsorEpites();
    QWidget* TovabbiEpites();
    QWidget* MegjegyzesEpites(QTextEdit*& memo, const QString& felirat);
    void GombsavEpites();
    void BeallitasokAlkalmazasa();

    // Logic calls, one each.
    void NyitasMegjelenites();
    void BizonylatTetelSorrendAllitas(TetelIrany irany);
    void KedvezmenyActExecute();
    void BeszamitasActExecute();
    void BizonylattombMenuClick(int tombId);
    void NyelvValtas();
    void SablonValasztasComboChange();
    void MegjegyzesSzerkesztes(QTextEdit* memo);
    void Mentes();
    void Elonezet();
    void Felretesz();
    TSzamlaMentesHorgok MentesHorgok();
    bool SzamlaEllenorzes(int menet, bool felretett);

    void SetCombo(QComboBox* combo, int id);
    int ComboId(const QComboBox* combo) const;
    void VezerlokModSzerint();
    void FokuszBeallitas();

    TSzamlaAllapot m_a;
    TSzamlaNyitasEredmeny m_nyitas;
};

// The open invoice window, or nullptr.
TZododoKiallitForm* ZododoKiallitForm();

// Opens the invoice window modally as the opener's fields say, unless one is already open
// (then the "háttérben nyitva" warning); answers the stored invoice's id, 0 when none.
int SzamlaKiallitas(QWidget* hivo, int forrasId, const QString& forrasTipus, int kiallitasMod,
                    const QString& forrasIdLista);
