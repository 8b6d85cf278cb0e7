#pragma once
// The main window: the program's home screen. A header band
// with the program's name, version, company and administrator links; the background
// picture with the message panels and the information panel; a band of large buttons with
// drop-down menus. Each button, link and menu item is one entry of the table Funkciok().
#include <QMainWindow>
#include <QSqlDatabase>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <span>

#include "core/hibakezelo.h"
#include "core/ui/ablakkeret.h"
#include "shell/cegbelepes.h"
#include "shell/frissites.h"
#include "shell/ui/emailkuldesmegnyitas.h"
#include "shell/ui/linkfelirat.h"
#include "shell/ui/uzenetpanel.h"

class QAction;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Colours of the scheme applied to this window.
    void SzinekBeallitasa();
    // The program's title in the caption, the application and the header; the version link.
    void ProgramFeliratokBeallitasa();

    // --- Functions of the window -------------------------------------------------------------

    // One button, link or menu item: the object name of its widget or action, its caption, the
    // rights checked before it runs and its handler. Rights: codes separated by "," must all
    // pass, in order; codes separated by "|" are alternatives, one of which must pass. A null
    // handler means that the window it opens is not part of the program yet: the item is
    // shown disabled.
    struct Funkcio {
        const char* nev;
        const char16_t* felirat;
        const char* jogok;
        void (TMainForm::*kezelo)();
    };
    static std::span<const Funkcio> Funkciok();
    static const Funkcio* FunkcioNevbol(const QString& nev);

    // Checks the rights of the item and runs its handler.
    void FunkcioInditasa(const QString& nev);

    // (code, company id, user id, silent) → whether the user may use the function in the
    // company; unless silent it tells the user when not. Until the rights check is installed
    // everything is allowed.
    using JogosultsagEllenorzoFv = std::function<bool(const QString& kod, int cegId, int felhasznaloId, bool csendes)>;
    JogosultsagEllenorzoFv JogosultsagEllenorzo;
    // A rights text of the table for the current user and company, with the messages.
    bool JogokEllenorzese(const QString& jogok);

    // Opens web pages; tests record the addresses instead.
    std::function<bool(const QUrl&)> BongeszoMegnyito;

    // --- Header ------------------------------------------------------------------------------

    // The update check and the system messages on the company's values; the start-up, the
    // version menu and a company database newer than the program call it.
    FrissitesEredmeny FrissitesKeresese(bool automatikus, bool frissitesKereses, bool rendszeruzenetek);
    // Tests point the check at their own site and installer start.
    std::function<void(FrissitesKornyezet&)> FrissitesKornyezetIgazitas;
    // The version link's menu: the switches show by the stored values.
    void PopupVerzioFeltoltes();
    QMenu* PopupVerzio = nullptr;

    // Visibility of the administrator links: "Cégek karbantartása" and "Felhasználói fiókok"
    // for the administrator (user 1), "Jelszó megváltoztatása" for every other logged-in user
    // who may change the password; then their layout.
    void ModulFuggoEljaras();
    // The header links from the right, a tenth of the width of "Cégek karbantartása" apart.
    void CegesLinkekIgazitasa();
    // Sets the training-company flag from the caption's full text (its hint) and fits the
    // caption beside the title, cutting it with "..." when it does not fit.
    void FeliratCegnevKiirasFrissites();

    // --- Buttons -----------------------------------------------------------------------------

    // Petty-cash button by the company setting "Házipénztár kell". Throws AdatbazisHiba.
    void HazipenztarOnOff();
    // The daily rate download of the company entry; the buttons call it unforced.
    void AutomatikusArfolyamLetoltes(bool kenyszeritett);
    // The product register for the "Termékek" button (no preset), the settings window's duplicate
    // lists ("DUPLA_MEGNEVEZES", "DUPLA_TERMEKKOD") and the document registers' id lists.
    void TermeknyilvantartasMegnyitasa(const QString& preset, const QString& idLista);
    // The e-mail of a document on the company connection; true when it was sent.
    bool EmailKuldes(const TEmailKuldesAdatok& adatok);
    // The invoice's PDF as Base64 text for the accounting relay: the uploaded e-invoice PDF
    // downloaded, any other invoice printed through ZododoPDFNyomtatasCashBook.
    QString CashBookZododoPDFExport(int zododoId, const QString& tipusInfo, const QString& eszamlaFajl);
    // The invoice print into a PDF (device "PDFFile-CashBook", fonts not embedded), leaving the
    // file's path in Main().UtolsoPDFFajl: the invoice print (SzamlaNyomtatas); tests replace it.
    std::function<bool(int zododoId)> ZododoPDFNyomtatasCashBook;
    // HKCU "Kimutatások előtt mindig legyen szűrés": registers open with their filter first.
    static bool SzuresElsokent();

    // --- Background picture ------------------------------------------------------------------

    // The picture of HKCU "Beállítások" "Háttérkép", else the program folder's default; an area
    // without a picture when neither loads.
    void HatterkepBetoltese();
    // Shows the picture file and remembers it; false (nothing changes) when it does not load.
    bool HatterkepBeallitasa(const QString& fajl);
    // Path of the picture shown; empty when none.
    QString HatterkepFajl() const { return m_hatterkepFajl; }
    static QString AlapHatterkepFajl();

    // --- Information panel and message panels ------------------------------------------------

    // Recomputes the information panel on the company connection; a failing query is shown
    // and the counters already set stay. False on a failure.
    bool InfoPanelFrissites();
    bool InfoPanelFrissites(QSqlDatabase db);
    // Counts the invoices whose reporting is unfinished and shows the number. Without force it
    // does nothing and answers 0 unless the panel and its NAV row are shown. Throws
    // AdatbazisHiba.
    int InfopanelNavStatusFrissites(bool kenyszeritett);
    int InfopanelNavStatusFrissites(QSqlDatabase db, bool kenyszeritett);
    // The petty-cash warnings of the last refresh.
    QStringList HazipenztarFigyelmeztetesek() const { return m_hazipenztarFigyelmeztetesek; }
    // Places the outage panel and runs its blink timer while it is shown.
    void UzenetPanelekIgazitasa();
    // One tick of the blink timer.
    void BlinkTimerTimer();

    // Where the outage panel stands in the window's client area.
    static constexpr int kUzemszunetX = 7;
    static constexpr int kUzemszunetY = 80;

    // --- Widgets -----------------------------------------------------------------------------

    QFrame* FejlecPanel = nullptr;
    QLabel* ProgramIkon = nullptr;
    QLabel* AblakFejFelirat = nullptr;
    QLabel* LabelVerzioFelirat = nullptr;
    TLinkFelirat* LabelVerzio = nullptr;
    TLinkFelirat* LabelNevjegy = nullptr;
    QLabel* FeliratCegnev = nullptr;
    TLinkFelirat* LabelCegValasztas = nullptr;
    TLinkFelirat* LabelCegKarb = nullptr;
    TLinkFelirat* LabelUserKarb = nullptr;
    TLinkFelirat* LabelJelszoMod = nullptr;
    QToolButton* SugoGomb = nullptr;
    QFrame* FejlecVonal = nullptr;

    QWidget* UgyfelTerulet = nullptr;
    QLabel* ImgHatterkep = nullptr;
    QMenu* HatterkepMenu = nullptr;
    QAction* InfoPultElrejtesMenu = nullptr;
    QAction* InfoPultMegjelenitesMenu = nullptr;

    // The settings warning; its tag is 1 when the settings button is to hide it.
    TUzenetPanel* FigyelemShape = nullptr;
    QLabel* FigyelemLabel = nullptr;
    int FigyelemShapeTag = 0;

    TUzenetPanel* InfoPanel = nullptr;
    QLabel* InfoPanelCim = nullptr;
    QToolButton* InfoPanelBezaras = nullptr;
    TLinkFelirat* FrissitesLink = nullptr;
    TLinkFelirat* LejartKintlevosegLink = nullptr;
    TLinkFelirat* LejartDijbekeroLink = nullptr;
    TLinkFelirat* LejartAjanlatLink = nullptr;
    TLinkFelirat* EsedekesBejovoLink = nullptr;
    TLinkFelirat* HazipenztarFigyLink = nullptr;
    TLinkFelirat* NavFigyLink = nullptr;
    QLabel* HazipenztarFigyCimke = nullptr;
    QLabel* NavFigyCimke = nullptr;

    TUzenetPanel* UzemszunetPanel = nullptr;
    QLabel* UzemszunetCimLabel = nullptr;
    QLabel* UzemszunetSzoveg = nullptr;
    TLinkFelirat* UzemszunetLink = nullptr;
    QTimer* BlinkTimer = nullptr;

    // What the start-up reached, while the later steps are not part of the program.
    TUzenetPanel* AllapotPanel = nullptr;
    QLabel* AllapotLabel = nullptr;

    QFrame* GombPanel = nullptr;
    TAlakosGomb* UjBizonylatBtn = nullptr;
    TAlakosGomb* PartnerekBtn = nullptr;
    TAlakosGomb* TermekekBtn = nullptr;
    TAlakosGomb* BizonylatokBtn = nullptr;
    TAlakosGomb* KimutatBtn = nullptr;
    TAlakosGomb* HazipenztarBtn = nullptr;
    TAlakosGomb* TorzsBtn = nullptr;
    TAlakosGomb* BeallBtn = nullptr;
    TAlakosGomb* KilepBtn = nullptr;

    QMenu* UjBizonylatMenu = nullptr;
    QMenu* BizonylatokMenu = nullptr;
    QMenu* KimutMenu = nullptr;
    // The hand-written invoice item, shown when the company keeps such invoices.
    QAction* KeziZododoMenu = nullptr;

    // What the start-up reached, shown in the window while later steps are not available.
    QString AllapotSzoveg() const;

    // Every hint of the program hides after this long unless its widget says otherwise.
    static constexpr int kHintIdoMs = 2500;

    // Company entry for the start-up and the switch, with the progress window around its long
    // steps; false when the program must end.
    bool Cegbelepes();
    // Shows what company entry returned: caption, settings warning, header links, menu, buttons,
    // panels, the NAV status mark and the forced rate download. False when the entry failed.
    bool CegbelepesAlkalmazasa(const CegbelepesEredmeny& eredmeny);
    // The menu, buttons and panel of the company basics.
    void AlapbeallitasokAlkalmazasa(const CegAlapbeallitasok& alap);
    // The application-wide handler of an error that no window handled (the program block
    // hands it every error escaping the event delivery); a lost server connection that the
    // ground floor reported from any window is recovered after the event that met it.
    void ApplicationEvents1Exception(const std::exception& hiba);
    // The reload of the company basics, the hourglass and the ending for the handler.
    HibakezeloKornyezet HibakezeloKornyezete();
    // How the program ends when the recovery fails; tests replace it.
    std::function<void()> Leallito;
    // The company switch of the header link "Cég kiválasztása".
    void CegValasztasClick();
    // The header link "Cég kiválasztása": shown by the start-up when the user may enter two or
    // more companies, and kept through every company entry.
    void CegValasztasLinkBeallitasa(bool lathato);
    // The header link "Cégek karbantartása" (the administrator's): the company maintenance
    // window, which keeps the company-choice link and the company caption up to date.
    void CegKarbClick();

    // --- Leaving the company and the program --------------------------------------------------

    // Whether the company may be left: the invoices whose reporting is unfinished are counted
    // and the user may stay to see them.
    bool NAVStatusCegkilepesvaltasOk();
    // The automatic backup of the company, silent in every failure.
    void Automatamentes(int cegId);
    // Whether the window may close: the invoices, the exit question, the automatic backup and
    // the reminder of an overdue backup.
    bool FormCloseQuery();
    // The tax-authority status query and reporting run before leaving a company; kenyszeritett
    // after the user chose to retry during an outage. The status poll of all invoices unless a
    // caller puts in another.
    std::function<void(bool kenyszeritett)> NavStatusLekerdezes;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool m_cegValasztasLathato = false;
    void FejlecKeszites(QWidget* szulo);
    void UgyfelTeruletKeszites(QWidget* szulo);
    void InfoPanelKeszites();
    void UzemszunetPanelKeszites();
    void GombPanelKeszites(QWidget* szulo);
    void MenukKeszites();
    TAlakosGomb* Gomb(const char* nev, const QKeySequence& billentyu, const QString& kepNev);
    QList<TAlakosGomb*> GombSavGombjai() const;
    TLinkFelirat* Link(const char* nev, QWidget* szulo);
    QAction* MenuPont(QMenu* menu, const char* nev);
    QMenu* AlMenu(QMenu* menu, const QString& felirat);
    void AlMenukEngedelyezese(QMenu* menu);
    void MenuMegnyitasa(QMenu* menu);
    void PanelekElhelyezese();
    void InfoPanelMeretezes();

    // Handlers
    void UjBizonylatBtnClick();
    void BizonylatokBtnClick();
    void PartnerekBtnClick();
    void UjZododoMenuClick();
    void KeziZododoMenuClick();
    void NavEllenorzesMenuClick();
    void TermekekBtnClick();
    void TorzsBtnClick();
    void KimutatBtnClick();
    void BeallBtnClick();
    void KilepBtnClick();
    void SugoGombClick();
    void FelhasznaloiFiokokClick();
    void JelszoModositasClick();
    void HatterkepValtoztatas();
    void InfoPultElrejtes();
    void InfoPultMegjelenites();
    void FrissitesLinkClick();
    void HazipenztarFigyLinkClick();
    void ZododokMenuClick();
    void LejartKintlevosegLinkClick();
    void NavFigyLinkClick();
    void UzemszunetLinkClick();
    void LabelNevjegyClick();
    void LabelVerzioClick();
    void UjVerzioKeresesClick();
    void FrissitesBekapcsolasClick();
    void FrissitesKikapcsolasClick();
    void RendszeruzenetEngedelyezesClick();
    void RendszeruzenetLetiltasClick();

    void FormShow();
    void FormClose();

    bool m_elsoMegjelenes = true;
    QString m_hatterkepFajl;
    QStringList m_hazipenztarFigyelmeztetesek;
    QTimer* m_atmeretezesIdozito = nullptr;
};

// The program's one main window (null before the program block made it).
TMainForm* MainForm();
