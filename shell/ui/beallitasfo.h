#pragma once
// The settings window: a menu of categories and one panel per category, each loaded when it
// is chosen and saved by its own "&Mentés", after which the window returns to the menu. The
// categories without a panel yet stand on the menu, disabled.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/ui/ablakkeret.h"
#include "nav/adoszamellenorzes.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class TBeallitasPanelek;
struct TCimadatok;
class TAltBeallPanel;
class TKezelesPanel;
class TZododozasPanel;

class TBeallitasFoForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TBeallitasFoForm(QWidget* parent = nullptr);
    ~TBeallitasFoForm() override;

    // The panels in the order the save and help dispatch test them.
    enum class Panel {
        Fo,
        Cimadatok,
        AltBeall,
        Zododozas,
        Ajanlat,
        Dijbekero,
        TIG,
        Hazipenztar,
        Szallitolevel,
        Kezeles,
        Nyomt,
        Szin,
    };

    // Shows one panel and fits the window to it about the window's centre.
    void PanelMegjelenit(Panel panel);
    Panel AktualisPanel() const { return m_aktualis; }
    // The right codes the window asks: one per category, then the NAV connection's.
    static QStringList JogKodok();
    QWidget* PanelWidget(Panel panel) const;
    // The category's picture and caption (without "&") in the header.
    void AblakFejFrissites(const QString& kepNev, const QString& felirat);

    // A category button or menu item: the category's right, then its panel loaded.
    void KategoriaValasztas(Panel panel);
    void CegesBeallBtnClick() { KategoriaValasztas(Panel::Cimadatok); }

    // The save dispatch ("&Mentés", F10) and cancel ("Mégse"/"Bezárás", Esc).
    void RendbenActExecute();
    void MegseBtnClick();

    // The company data panel.
    bool CimadatokMentes();
    void BtnCimatvetClick();
    void NavFeladasBtnClick();

    // The tax number as it was loaded into the company data panel; the tax authority's
    // account window sets it after a successful setup.
    QString EredetiAdoszam;

    // The online taxpayer query of the tax authority's service; without it a changed tax
    // number is checked offline.
    AdoszamOnlineLekerdezes OnlineAdoszamLekerdezes;
    // The query every new window starts with; the program sets it at start-up.
    static AdoszamOnlineLekerdezes& AlapOnlineAdoszamLekerdezes();
    // The tax authority's account window for the tax number of this panel; true when it closed
    // with OK. While it is not there, "&NAV bekötés" is disabled.
    std::function<bool(TBeallitasFoForm& ablak)> NavFiokBeallitas;

    // Menu
    QWidget* FoPanel = nullptr;
    QLabel* KategoriaFelirat = nullptr;
    QGroupBox* FoBeallitasokCsoport = nullptr;
    QGroupBox* GepiBeallitasokCsoport = nullptr;
    TAlakosGomb* CegesBeallBtn = nullptr;
    TAlakosGomb* AltBeallBtn = nullptr;
    TAlakosGomb* ZododozasBeallBtn = nullptr;
    TAlakosGomb* AjanlatBeallBtn = nullptr;
    TAlakosGomb* DijbekeroBeallBtn = nullptr;
    TAlakosGomb* EgyebBeallBtn = nullptr;
    TAlakosGomb* KezelesBeallBtn = nullptr;
    TAlakosGomb* NyomtBeallBtn = nullptr;
    TAlakosGomb* SzinBeallBtn = nullptr;
    QMenu* EgyebBeallMenu = nullptr;
    QFrame* FigyelemPanel = nullptr;
    TAlakosGomb* OkBtn = nullptr;
    TAlakosGomb* MegseBtn = nullptr;
    TAlakosGomb* NavFeladasBtn = nullptr;

    // The document and computer panels.
    TBeallitasPanelek* Panelek = nullptr;

    // Company data panel
    QWidget* CimadatokPanel = nullptr;
    QLineEdit* EditCegNev = nullptr;
    QLineEdit* EditCegOrszag = nullptr;
    QLineEdit* EditCegIrsz = nullptr;
    QLineEdit* EditCegVaros = nullptr;
    QLineEdit* EditCegCim = nullptr;
    QLineEdit* EditAdoszam = nullptr;
    QLineEdit* EditEUAdoszam = nullptr;
    QCheckBox* CBKiallitoOrszag = nullptr;
    QPlainTextEdit* EditKiallitoMemo = nullptr;
    QLineEdit* EditPosNev = nullptr;
    QLineEdit* EditPosOrszag = nullptr;
    QLineEdit* EditPosIrsz = nullptr;
    QLineEdit* EditPosVaros = nullptr;
    QLineEdit* EditPosCim = nullptr;
    QLineEdit* EditListaSor1 = nullptr;
    QLineEdit* EditListaSor2 = nullptr;
    QCheckBox* CBKATA = nullptr;
    QCheckBox* CBFelhasznaloNyomt = nullptr;
    QPushButton* BtnCimatvet = nullptr;

    TAltBeallPanel* AltBeallPanel = nullptr;
    TZododozasPanel* ZododozasPanel = nullptr;
    TKezelesPanel* KezelesPanel = nullptr;

    void SzinekBeallitasa() override;

protected:
    void SugoMegnyitasa() override;
    void RendbenKattintas() override;
    void MegseKattintas() override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FoPanelKeszites();
    void CimadatokPanelKeszites();
    bool KategoriaJogosultsag(Panel panel);
    void CimadatokBetoltes();
    TCimadatok CimadatokPanelrol() const;
    void CimadatokPanelre(const TCimadatok& adatok);
    void CimadatokLepes(const std::function<void(TCimadatok&)>& lepes);
    void CimadatokMezoElhagyasa(QObject* mezo);
    void EgyebBeallBtnClick();

    Panel m_aktualis = Panel::Fo;
    QString m_cegIrszBelepeskor;
    QString m_posIrszBelepeskor;
    QString m_memoUtolso;
    bool m_betoltes = false;
};

// The window's global instance while it is open (the NAV account window reaches it).
TBeallitasFoForm* BeallitasFoForm();

// Opens the settings window modally over the parent.
void BeallitasokMegnyitasa(QWidget* parent);
