/*
 * Builds the main window and carries out what its buttons, menus, links and counters ask for. One
 * table pairs a function's name with its caption, required rights and handler; widgets are created
 * from it, and their clicks return through FunkcioInditasa, which checks the rights, calls the
 * handler and reports errors. Company entry feeds its result into the caption, the panels and the
 * optional buttons, while the ids kept in Main() steer rights and the leaving steps. The first
 * showing runs the screen and date checks; closing asks its questions and makes the backup before
 * the database connections are closed.
 */
#include "shell/ui/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <memory>

#include "core/arfolyamletoltes.h"
#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/kapcsolatfigyelo.h"
#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/szinek.h"
#include "core/uzenet.h"
#include "core/ui/ablakkeret.h"
#include "core/ui/ekszamlaletoltes.h"
#include "core/ui/homokora.h"
#include "invoice/ui/keziszamlarogzit.h"
#include "invoice/ui/navellenorzes.h"
#include "invoice/ui/szamlakiallit.h"
#include "invoice/ui/szamlanyomt.h"
#include "register/ui/zododonyilv.h"
#include "masterdata/ui/partnernyilv.h"
#include "masterdata/ui/torzsfo.h"
#include "masterdata/ui/termeknyilv.h"
#include "shell/cashbookexport.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/folyamatban.h"
#include "core/ui/keptar.h"
#include "core/ui/sugo.h"
#include "shell/ui/beallitasfo.h"
#include "shell/ui/bejelentkezes.h"
#include "shell/ui/felhasznalok.h"
#include "shell/ui/felhasznalomod.h"
#include "shell/ui/cegek.h"
#include "shell/ui/cegmentesablak.h"
#include "nav/navstatusz.h"
#include "nav/ui/navunit.h"
#include "shell/cegbelepes.h"
#include "shell/frissites.h"
#include "shell/informaciospult.h"
#include "shell/inditaslepesek.h"
#include "shell/kepernyoellenorzes.h"
#include "shell/leallitas.h"
#include "shell/ui/linkfelirat.h"
#include "shell/ui/nevjegy.h"
#include "shell/ui/uzenetpanel.h"

namespace {

// The constructor sets this and the destructor clears it, so MainForm() returns null before the
// window is built and after it is gone.
TMainForm* g_mainForm = nullptr;
const QString kBeallitasok = QStringLiteral("Beállítások");
const QString kHatterkepErtek = QStringLiteral("Háttérkép");

// Sizes in pixels. The header and the line under it have fixed heights of 60 and 7, so the client
// area starts 67 pixels below the top of the central widget; UzenetPanelekIgazitasa depends on
// that sum.
constexpr int kFejlecMagassag = 60;
constexpr int kVonalMagassag = 7;
constexpr int kGombPanelMagassag = 100;
constexpr int kGombSzelesseg = 75;
constexpr int kGombMagassag = 70;
constexpr int kPanelMargo = 12;
constexpr int kFigyelemSzelesseg = 380;
constexpr int kInfoPanelSzelesseg = 300;
constexpr int kUzemszunetSzelesseg = 470;
constexpr int kAllapotSzelesseg = 560;

const QString kUzemszunetCim = QStringLiteral("FIGYELEM! Jelenleg NAV lassulás / üzemszünet tapasztalható!");
const QString kUzemszunetSzoveg = QStringLiteral(
    "A program az elmúlt 1 órában kapcsolódási problémákat észlelt, melynek oka lehet a NAV Online Számla rendszer "
    "lassulása vagy NAV üzemszünet. Ez az üzenet automatikusan el fog tűnni, ha a kapcsolat helyreállt (várhatóan 2-3 "
    "óra múlva)! \r\n\r\nÖnnek nincs külön semmi teendője, csak folytassa a programmal való munkát, nyugodtan "
    "számlázhat is! A még be nem küldött számlák automatikusan beküldésre kerülnek, amint a kapcsolat helyreáll.");
const QString kFigyelemSzoveg = QStringLiteral("A program használata előtt feltétlen tekintse át a cégre vonatkozó "
                                               "beállításokat a Beállítások gombra kattintva!");

// Both roles are set because labels draw their text with WindowText and buttons with ButtonText.
// The palette is copied first, so the widget's other colours stay. BlinkTimerTimer reads the
// WindowText role back to learn which colour is showing.
void SzovegSzin(QWidget* w, const QColor& szin)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, szin);
    p.setColor(QPalette::ButtonText, szin);
    w->setPalette(p);
}

// Setting the colour alone would show nothing on a child widget: without auto-fill Qt leaves its
// background unpainted and the parent shows through.
void HatterSzin(QWidget* w, TColor szin)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, SzinbolQColor(szin));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QFont ArialFelkover(int pont)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pont);
    f.setBold(true);
    return f;
}

// A panel of fixed width as high as its wrapped text needs.
void PanelMeretezes(QWidget* panel, int szelesseg)
{
    panel->setFixedWidth(szelesseg);
    QLayout* l = panel->layout();
    if (!l)
        return;
    // Activated first so that the size queries see the current contents. A layout with wrapped
    // text answers for the given width, so the same message gets a taller panel at 200 pixels than
    // at 380; a layout without such text falls back to its size hint. A panel with no layout gets
    // only its width.
    l->activate();
    const int magassag = l->hasHeightForWidth() ? l->totalHeightForWidth(szelesseg) : l->totalSizeHint().height();
    panel->setFixedHeight(magassag);
}

QString DbSzoveg(int n)
{
    return QString::number(n) + QStringLiteral(" db");
}

// The client area: a soft gradient of the window colour under the background picture, so an
// area without a picture still looks finished.
class THatterTerulet : public QWidget {
public:
    using QWidget::QWidget;
    // Optional. It is called after the base class has handled the resize, so the callee already
    // sees the new size.
    std::function<void()> atmeretezve;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (atmeretezve)
            atmeretezve();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Every colour part is pulled towards white for the top edge: 0.2 becomes 0.2 * 0.35 +
        // 0.65 = 0.72, and 1.0 stays 1.0. As the parts lie between 0 and 1, the result stays
        // between 0.65 and 1 and needs no clamping. The bottom edge has the plain window colour.
        const QColor alap = SzinbolQColor(Main().SzinAblakHatter);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(
            0.0, QColor::fromRgbF(alap.redF() * 0.35 + 0.65, alap.greenF() * 0.35 + 0.65, alap.blueF() * 0.35 + 0.65));
        g.setColorAt(1.0, alap);
        p.fillRect(rect(), g);
    }
};


} // namespace

TMainForm* MainForm()
{
    return g_mainForm;
}

// ---------------------------------------------------------------------------------------------
// The table of the window's functions

std::span<const TMainForm::Funkcio> TMainForm::Funkciok()
{
    // In the rights column a comma joins rights that must all be held and a bar separates
    // alternatives of which one is enough; an empty text means no check before the handler. A null
    // handler makes the widget built from the row disabled. The name is also the widget's object
    // name and the search key, so it must be unique: a second row with the same name would never
    // be found. The table is static, so pointers to its rows stay valid.
    static const Funkcio kFunkciok[] = {
        // Button band
        {"UjBizonylatBtn", u"Új bizo&nylat", "", &TMainForm::UjBizonylatBtnClick},
        {"PartnerekBtn", u"&Partnerek", "PARTNERNYILV_BELEP", &TMainForm::PartnerekBtnClick},
        // The product register checks its own right.
        {"TermekekBtn", u"&Termékek", "", &TMainForm::TermekekBtnClick},
        {"BizonylatokBtn", u"Biz&onylatok", "", &TMainForm::BizonylatokBtnClick},
        {"KimutatBtn", u"&Kimutatások", "", &TMainForm::KimutatBtnClick},
        {"HazipenztarBtn", u"&Házipénztár", "HAZIPENZTAR_BELEP", nullptr},
        {"TorzsBtn", u"Tör&zsadatok", "", &TMainForm::TorzsBtnClick},
        {"BeallBtn", u"&Beállítások", "", &TMainForm::BeallBtnClick},
        {"KilepBtn", u"Kilépés", "", &TMainForm::KilepBtnClick},

        // Menu "Új bizonylat"
        {"UjZododoMenu", u"Új számla kiállítása", "ZODODO_UJ|ZODODO_FELRETESZ", &TMainForm::UjZododoMenuClick},
        {"KeziZododoMenu", u"Új kézi (számlatömbös) számla rögzítése", "KEZIZODODO_KEZELESE",
         &TMainForm::KeziZododoMenuClick},
        {"UjAjanlatMenu", u"Új árajánlat kiállítása", "ARAJANLAT_UJ", nullptr},
        {"UjDijbekeroMenu", u"Új díjbekérő kiállítása", "DIJBEKERO_UJ", nullptr},
        {"UjSzallitolevelMenu", u"Új szállítólevél kiállítása", "SZALLITOLEVEL_UJ", nullptr},
        {"UjTigMenu", u"Új teljesítési igazolás rögzítése", "TIG_UJ", nullptr},
        {"UjBejovoZododoMenu", u"Új bejövő számla rögzítése", "BEJOVOZODODO_UJ", nullptr},

        // Menu "Bizonylatok"
        {"ZododokMenu", u"Számlák", "ZODODONYILV_BELEP", &TMainForm::ZododokMenuClick},
        {"AjanlatokMenu", u"Árajánlatok", "ARAJANLATNYILV_BELEP", nullptr},
        {"DijbekerokMenu", u"Díjbekérők", "DIJBEKERONYILV_BELEP", nullptr},
        {"SzallitolevelekMenu", u"Szállítólevelek", "SZALLITOLEVEL_BELEP", nullptr},
        {"TigekMenu", u"Teljesítési igazolások", "TIG_BELEP", nullptr},
        {"BejovoZododokMenu", u"Bejövő számlák", "BEJOVOZODODO_BELEP", nullptr},

        // Reports menu
        {"GrafikonZododoMenu", u"Számlák alapján", "ZODODONYILV_BELEP,GRAFIKON_BELEP", nullptr},
        {"GrafikonBejovoMenu", u"Bejövő számlák alapján", "BEJOVOZODODO_BELEP,GRAFIKON_BELEP", nullptr},
        {"TermekToplistaZododoMenu", u"Számlák alapján", "ZODODONYILV_BELEP,TERMEKTOPLISTA_BELEP", nullptr},
        {"TermekToplistaBejovoMenu", u"Bejövő számlák alapján", "BEJOVOZODODO_BELEP,TERMEKTOPLISTA_BELEP", nullptr},
        {"PartnerToplistaZododoMenu", u"Számlák alapján", "ZODODONYILV_BELEP,PARTNERTOPLISTA_BELEP", nullptr},
        {"PartnerToplistaBejovoMenu", u"Bejövő számlák alapján", "BEJOVOZODODO_BELEP,PARTNERTOPLISTA_BELEP", nullptr},
        {"ZododoTetelekMenu", u"Számlák tételei", "ZODODONYILV_BELEP", nullptr},
        {"AjanlatTetelekMenu", u"Árajánlatok tételei", "ARAJANLATNYILV_BELEP", nullptr},
        {"DijbekeroTetelekMenu", u"Díjbekérők tételei", "DIJBEKERONYILV_BELEP", nullptr},
        {"SzallitolevelTetelekMenu", u"Szállítólevelek tételei", "SZALLITOLEVEL_BELEP", nullptr},
        {"TigTetelekMenu", u"Teljesítési igazolások tételei", "TIG_BELEP", nullptr},
        {"BejovoTetelekMenu", u"Bejövő számlák tételei", "BEJOVOZODODO_BELEP", nullptr},
        {"AfaanalMenu", u"Egyszerűsített ÁFA-analitika", "AFAANAL_BELEP", nullptr},
        {"NavEllenorzesMenu", u"Adóhatósági ellenőrzési adatszolgáltatás", "PTGSZLA_BELEP",
         &TMainForm::NavEllenorzesMenuClick},
        {"FeladasKonyvelesnekMenu", u"Általános feladás bármilyen könyvelő program felé", "FELADASKONYVELESNEK_BELEP",
         nullptr},

        // Header links and the help button
        {"LabelVerzio", u"", "", &TMainForm::LabelVerzioClick},
        {"LabelNevjegy", u"Névjegy", "", &TMainForm::LabelNevjegyClick},
        {"LabelCegValasztas", u"Cég kiválasztása", "", &TMainForm::CegValasztasClick},
        {"LabelCegKarb", u"Cégek karbantartása", "", &TMainForm::CegKarbClick},
        {"LabelUserKarb", u"Felhasználói fiókok", "", &TMainForm::FelhasznaloiFiokokClick},
        {"LabelJelszoMod", u"Jelszó megváltoztatása", "", &TMainForm::JelszoModositasClick},
        {"SugoGomb", u"Segítség [F1]", "", &TMainForm::SugoGombClick},

        // The version link's menu
        {"UjVerzioKeresesMenu", u"Új verzió keresése az Interneten", "", &TMainForm::UjVerzioKeresesClick},
        {"FrissitesBekapcsolasMenu", u"Frissítések automatikus keresésének bekapcsolása", "",
         &TMainForm::FrissitesBekapcsolasClick},
        {"FrissitesKikapcsolasMenu", u"Frissítések automatikus keresésének kikapcsolása", "",
         &TMainForm::FrissitesKikapcsolasClick},
        {"RendszeruzenetEngedelyezesMenu", u"Távoli rendszerüzenetek engedélyezése", "",
         &TMainForm::RendszeruzenetEngedelyezesClick},
        {"RendszeruzenetLetiltasMenu", u"Távoli rendszerüzenetek letiltása", "",
         &TMainForm::RendszeruzenetLetiltasClick},

        // Background picture's menu
        {"HatterkepValtoztatasMenu", u"Háttérkép megváltoztatása", "", &TMainForm::HatterkepValtoztatas},
        {"InfoPultElrejtesMenu", u"Információs pult elrejtése", "", &TMainForm::InfoPultElrejtes},
        {"InfoPultMegjelenitesMenu", u"Információs pult megjelenítése", "INFOPULT_MEGTEKINTES",
         &TMainForm::InfoPultMegjelenites},

        // Information panel: the counters open their registers
        {"InfoPanelBezaras", u"", "", &TMainForm::InfoPultElrejtes},
        {"FrissitesLink", u"Frissítés", "", &TMainForm::FrissitesLinkClick},
        {"LejartKintlevosegLink", u"Lejárt kintlévőségek:", "ZODODONYILV_BELEP",
         &TMainForm::LejartKintlevosegLinkClick},
        {"LejartDijbekeroLink", u"Lejárt díjbekérők:", "DIJBEKERONYILV_BELEP", nullptr},
        {"LejartAjanlatLink", u"Lejárt árajánlatok:", "ARAJANLATNYILV_BELEP", nullptr},
        {"EsedekesBejovoLink", u"Esedékes bejövő számlák:", "BEJOVOZODODO_BELEP", nullptr},
        {"HazipenztarFigyLink", u"Házipénztár figyelmeztetés:", "", &TMainForm::HazipenztarFigyLinkClick},
        {"NavFigyLink", u"NAV figyelmeztetés:", "ZODODONYILV_BELEP", &TMainForm::NavFigyLinkClick},

        // Outage panel
        {"UzemszunetLink", u"Bővebb információk megtekintése", "", &TMainForm::UzemszunetLinkClick},
    };
    return kFunkciok;
}

// Compares exactly, letter case included, and returns null for an unknown name. Link and
// FunkcioInditasa cope with null, but Gomb, MenuPont, the help button and the rows of the
// information panel use the result unchecked, so a name passed there must have a row in the table.
const TMainForm::Funkcio* TMainForm::FunkcioNevbol(const QString& nev)
{
    for (const Funkcio& f : Funkciok()) {
        if (nev == QLatin1String(f.nev))
            return &f;
    }
    return nullptr;
}

// Code calls this too, not only clicks: the double click on the picture, the NAV question on
// leaving and the backup reminder start their function here and so get the same rights check. An
// unknown name or a row without a handler does nothing. A refused right ends the call without a
// message from this method, since the checker itself has told the user.
void TMainForm::FunkcioInditasa(const QString& nev)
{
    const Funkcio* f = FunkcioNevbol(nev);
    if (!f || !f->kezelo)
        return;
    // An error must not travel into the event loop: it reaches the user here.
    try {
        if (!JogokEllenorzese(QString::fromLatin1(f->jogok)))
            return;
        (this->*f->kezelo)();
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
    } catch (const std::exception& e) {
        HibaUzenet(QString::fromLocal8Bit(e.what()));
    }
}

// Steps split at commas must all pass, and inside a step one alternative is enough. For
// "ZODODO_UJ|ZODODO_FELRETESZ" the first right is asked silently; if it is refused, the second is
// asked with the silent flag off. For "ZODODONYILV_BELEP,GRAFIKON_BELEP" a refusal of the first
// ends the check before the second is asked. An empty text has no steps and passes, and so does a
// window without a checker.
bool TMainForm::JogokEllenorzese(const QString& jogok)
{
    if (!JogosultsagEllenorzo)
        return true;
    const MainAllapot& a = Main();
    for (const QString& lepes : jogok.split(u',', Qt::SkipEmptyParts)) {
        const QStringList alternativak = lepes.split(u'|', Qt::SkipEmptyParts);
        bool szabad = alternativak.isEmpty();
        // Only the last alternative tells the user why not.
        for (qsizetype i = 0; i < alternativak.size() && !szabad; ++i)
            szabad = JogosultsagEllenorzo(alternativak[i].trimmed(), a.AktualisCegId, a.AktualisFelhasznaloId,
                                          i + 1 < alternativak.size());
        if (!szabad)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Building the window

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), JogosultsagEllenorzo([](const QString&, int, int, bool) { return true; }),
      BongeszoMegnyito([](const QUrl& cim) { return QDesktopServices::openUrl(cim); })
{
    // The checker given in the initialiser list grants every right until a caller puts another in
    // its place. The browser opener, the PDF printing, the shutdown and the NAV poll are
    // replaceable members in the same way.
    g_mainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    ZododoPDFNyomtatasCashBook = [](int id) {
        return SzamlaNyomtatas(id, QStringLiteral("PDFFile-CashBook"), 0, QStringLiteral("zododo"));
    };
    Leallito = [] { QCoreApplication::exit(1); };
    // The NAV window is looked up at each call and not captured, because main creates it only
    // after this window and the start-up steps. While there is none, the poll does nothing.
    NavStatusLekerdezes = [](bool kenyszeritett) {
        TNavUnit* nav = NavUnit();
        if (!nav)
            return;
        nav->NavStatuszFrissites(0, false, kenyszeritett);
        // The user chose to retry despite the outage: the queued invoices follow the poll.
        if (kenyszeritett)
            nav->ZododoFeladas(0, true);
    };
    // Queued: the window whose statement met the loss finishes (and shows its box) first.
    connect(
        &KapcsolatFigyelo(), &TKapcsolatFigyelo::Megszakadt, this,
        [this] { EsedekesHelyreallitas(HibakezeloKornyezete()); }, Qt::QueuedConnection);
    setWindowTitle(ProgramCim);
    setMinimumHeight(600);

    // Created stopped. UzenetPanelekIgazitasa starts it while the outage panel is shown and stops
    // it otherwise, so this timer must exist before that method first runs.
    BlinkTimer = new QTimer(this);
    BlinkTimer->setObjectName(QStringLiteral("BlinkTimer"));
    BlinkTimer->setInterval(1000);
    connect(BlinkTimer, &QTimer::timeout, this, &TMainForm::BlinkTimerTimer);

    // After a resize the caption is fitted once the layout has settled.
    m_atmeretezesIdozito = new QTimer(this);
    m_atmeretezesIdozito->setSingleShot(true);
    m_atmeretezesIdozito->setInterval(1);
    connect(m_atmeretezesIdozito, &QTimer::timeout, this, [this] {
        FeliratCegnevKiirasFrissites();
        update();
    });

    auto* kozep = new QWidget(this);
    kozep->setObjectName(QStringLiteral("Kozep"));
    auto* fo = new QVBoxLayout(kozep);
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(0);

    // Each builder assigns the member that the following line adds to the layout, so the pairs
    // must stay together. Only the client area gets a stretch factor; header, line and button band
    // have fixed heights, so every extra pixel of window height goes to the client area.
    FejlecKeszites(kozep);
    fo->addWidget(FejlecPanel);
    FejlecVonal = new QFrame(kozep);
    FejlecVonal->setObjectName(QStringLiteral("FejlecVonal"));
    FejlecVonal->setFixedHeight(kVonalMagassag);
    fo->addWidget(FejlecVonal);
    UgyfelTeruletKeszites(kozep);
    fo->addWidget(UgyfelTerulet, 1);
    GombPanelKeszites(kozep);
    fo->addWidget(GombPanel);
    setCentralWidget(kozep);

    MenukKeszites();

    // Key preview: Esc leaves, F1 opens this window's help page.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The key presses the button instead of closing the window directly, so keyboard and mouse
    // share one path and a disabled or hidden button also switches the key off.
    connect(esc, &QShortcut::activated, this, [this] {
        if (KilepBtn->isEnabled() && !KilepBtn->isHidden())
            KilepBtn->click();
    });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [] { SugoTemaMegnyitasa(QStringLiteral("fokepernyo.htm")); });

    // These calls use the header, panels and buttons through their members without checking them,
    // so they must follow the builders. The colours come first because they also set fonts'
    // surroundings and icons; the placement then measures the finished panels.
    SzinekBeallitasa();
    CegesLinkekIgazitasa();
    PanelekElhelyezese();
    // The application's hints are routed through the main window.
    qApp->installEventFilter(this);
}

// An unknown name or a row without a handler gives a disabled link. The name is captured by value
// as a string, since the click comes long after this call, and the row is looked up again at the
// click. The caption is only a starting text: the version link starts empty and the counters
// replace theirs.
TLinkFelirat* TMainForm::Link(const char* nev, QWidget* szulo)
{
    const Funkcio* f = FunkcioNevbol(QLatin1String(nev));
    auto* l = new TLinkFelirat(f ? QString::fromUtf16(f->felirat) : QString(), szulo);
    l->setObjectName(QLatin1String(nev));
    l->setEnabled(f && f->kezelo);
    const QString n = QLatin1String(nev);
    connect(l, &TLinkFelirat::kattintas, this, [this, n] { FunkcioInditasa(n); });
    return l;
}

void TMainForm::FejlecKeszites(QWidget* szulo)
{
    FejlecPanel = new QFrame(szulo);
    FejlecPanel->setObjectName(QStringLiteral("FejlecPanel"));
    FejlecPanel->setFixedHeight(kFejlecMagassag);
    auto* fejlec = new QHBoxLayout(FejlecPanel);
    fejlec->setContentsMargins(12, 6, 8, 6);
    fejlec->setSpacing(10);

    ProgramIkon = new QLabel(FejlecPanel);
    ProgramIkon->setObjectName(QStringLiteral("ProgramIkon"));
    ProgramIkon->setFixedSize(40, 40);
    ProgramIkon->setScaledContents(true);
    fejlec->addWidget(ProgramIkon, 0, Qt::AlignVCenter);

    auto* cimOszlop = new QVBoxLayout;
    cimOszlop->setSpacing(0);
    AblakFejFelirat = new QLabel(ProgramCim, FejlecPanel);
    AblakFejFelirat->setObjectName(QStringLiteral("AblakFejFelirat"));
    AblakFejFelirat->setFont(ArialFelkover(15));
    cimOszlop->addWidget(AblakFejFelirat);
    auto* verzioSor = new QHBoxLayout;
    verzioSor->setSpacing(4);
    LabelVerzioFelirat = new QLabel(QStringLiteral("Verziószám:"), FejlecPanel);
    LabelVerzioFelirat->setObjectName(QStringLiteral("LabelVerzioFelirat"));
    LabelVerzio = Link("LabelVerzio", FejlecPanel);
    LabelNevjegy = Link("LabelNevjegy", FejlecPanel);
    verzioSor->addWidget(LabelVerzioFelirat);
    verzioSor->addWidget(LabelVerzio);
    // "Névjegy" stands a fifth of its own width right of the version.
    verzioSor->addSpacing(qRound(LabelNevjegy->fontMetrics().horizontalAdvance(LabelNevjegy->text()) / 5.0));
    verzioSor->addWidget(LabelNevjegy);
    verzioSor->addStretch(1);
    cimOszlop->addLayout(verzioSor);
    fejlec->addLayout(cimOszlop);

    auto* jobbOszlop = new QVBoxLayout;
    jobbOszlop->setSpacing(2);
    FeliratCegnev = new QLabel(FejlecPanel);
    FeliratCegnev->setObjectName(QStringLiteral("FeliratCegnev"));
    FeliratCegnev->setFont(ArialFelkover(12));
    FeliratCegnev->setTextFormat(Qt::PlainText);
    FeliratCegnev->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A long company name is cut to the room beside the title, never widening the window.
    FeliratCegnev->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    jobbOszlop->addWidget(FeliratCegnev);
    auto* linkSor = new QHBoxLayout;
    // CegesLinkekIgazitasa finds the row by this name; under another name it would return without
    // setting the spacing.
    linkSor->setObjectName(QStringLiteral("LinkSor"));
    linkSor->addStretch(1);
    LabelUserKarb = Link("LabelUserKarb", FejlecPanel);
    LabelCegKarb = Link("LabelCegKarb", FejlecPanel);
    LabelJelszoMod = Link("LabelJelszoMod", FejlecPanel);
    LabelCegValasztas = Link("LabelCegValasztas", FejlecPanel);
    // Hidden until the user and the companies are known. ModulFuggoEljaras decides on the first
    // three by the user, and CegValasztasLinkBeallitasa decides on the company link.
    for (TLinkFelirat* l : {LabelUserKarb, LabelCegKarb, LabelJelszoMod, LabelCegValasztas}) {
        l->hide();
        linkSor->addWidget(l);
    }
    jobbOszlop->addLayout(linkSor);
    fejlec->addLayout(jobbOszlop, 1);

    SugoGomb = new QToolButton(FejlecPanel);
    SugoGomb->setObjectName(QStringLiteral("SugoGomb"));
    SugoGomb->setText(QString::fromUtf16(FunkcioNevbol(QStringLiteral("SugoGomb"))->felirat));
    SugoGomb->setAutoRaise(true);
    SugoGomb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    SugoGomb->setIconSize(QSize(16, 16));
    SugoGomb->setFocusPolicy(Qt::NoFocus);
    SugoGomb->setCursor(Qt::PointingHandCursor);
    connect(SugoGomb, &QToolButton::clicked, this, [this] { FunkcioInditasa(QStringLiteral("SugoGomb")); });
    fejlec->addWidget(SugoGomb, 0, Qt::AlignTop | Qt::AlignRight);
}

// The picture and the panels are children of the area without a layout around them, so they
// overlap freely and PanelekElhelyezese has to give them their places. A panel added here would
// stay in the top left corner until it is placed there as well.
void TMainForm::UgyfelTeruletKeszites(QWidget* szulo)
{
    auto* terulet = new THatterTerulet(szulo);
    UgyfelTerulet = terulet;
    UgyfelTerulet->setObjectName(QStringLiteral("UgyfelTerulet"));

    ImgHatterkep = new QLabel(UgyfelTerulet);
    ImgHatterkep->setObjectName(QStringLiteral("ImgHatterkep"));
    ImgHatterkep->setScaledContents(true);
    ImgHatterkep->setContextMenuPolicy(Qt::CustomContextMenu);

    HatterkepMenu = new QMenu(this);
    HatterkepMenu->setObjectName(QStringLiteral("HatterkepMenu"));
    MenuPont(HatterkepMenu, "HatterkepValtoztatasMenu");
    HatterkepMenu->addSeparator();
    InfoPultElrejtesMenu = MenuPont(HatterkepMenu, "InfoPultElrejtesMenu");
    InfoPultMegjelenitesMenu = MenuPont(HatterkepMenu, "InfoPultMegjelenitesMenu");
    // Only the item that fits the panel's state is offered.
    connect(HatterkepMenu, &QMenu::aboutToShow, this, [this] {
        InfoPultElrejtesMenu->setVisible(!InfoPanel->isHidden());
        InfoPultMegjelenitesMenu->setVisible(InfoPanel->isHidden());
    });
    connect(ImgHatterkep, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { HatterkepMenu->popup(ImgHatterkep->mapToGlobal(p)); });

    AllapotPanel = new TUzenetPanel(UgyfelTerulet);
    AllapotPanel->setObjectName(QStringLiteral("AllapotPanel"));
    auto* al = new QVBoxLayout(AllapotPanel);
    al->setContentsMargins(18, 14, 18, 14);
    AllapotLabel = new QLabel(AllapotPanel);
    AllapotLabel->setObjectName(QStringLiteral("AllapotLabel"));
    AllapotLabel->setWordWrap(true);
    AllapotLabel->setTextFormat(Qt::PlainText);
    al->addWidget(AllapotLabel);
    AllapotPanel->hide();

    FigyelemShape = new TUzenetPanel(UgyfelTerulet);
    FigyelemShape->setObjectName(QStringLiteral("FigyelemShape"));
    auto* fl = new QHBoxLayout(FigyelemShape);
    fl->setContentsMargins(14, 10, 14, 10);
    fl->setSpacing(10);
    auto* figyelemKep = new QLabel(FigyelemShape);
    figyelemKep->setObjectName(QStringLiteral("FigyelemKep"));
    figyelemKep->setFixedSize(16, 16);
    fl->addWidget(figyelemKep, 0, Qt::AlignTop);
    FigyelemLabel = new QLabel(kFigyelemSzoveg, FigyelemShape);
    FigyelemLabel->setObjectName(QStringLiteral("FigyelemLabel"));
    FigyelemLabel->setWordWrap(true);
    fl->addWidget(FigyelemLabel, 1);
    FigyelemShape->hide();

    InfoPanelKeszites();
    UzemszunetPanelKeszites();
    // The visibility is set before the alignment, which reads it to place the panels and to start
    // or stop the blinking. The callback holds this window's pointer, so the destructor has to
    // replace it with an empty one.
    SetNavUzemszunetMegjelenito([this](bool uzemszunet) {
        UzemszunetPanel->setVisible(uzemszunet);
        UzenetPanelekIgazitasa();
    });
    // Connected last, because PanelekElhelyezese touches the picture and all four panels; a resize
    // arriving earlier would meet members that are not assigned yet.
    terulet->atmeretezve = [this] { PanelekElhelyezese(); };
}

void TMainForm::InfoPanelKeszites()
{
    InfoPanel = new TUzenetPanel(UgyfelTerulet);
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    auto* g = new QGridLayout(InfoPanel);
    g->setContentsMargins(16, 10, 10, 10);
    g->setHorizontalSpacing(16);
    g->setVerticalSpacing(5);

    InfoPanelCim = new QLabel(QStringLiteral("Információs pult"), InfoPanel);
    InfoPanelCim->setObjectName(QStringLiteral("InfoPanelCim"));
    QFont cf = InfoPanelCim->font();
    cf.setBold(true);
    // A font whose size is given in pixels reports -1 points, and then a fixed 12 is used.
    // Otherwise the title is two points larger than the normal text: 9 becomes 11.
    cf.setPointSizeF(cf.pointSizeF() > 0 ? cf.pointSizeF() + 2 : 12);
    InfoPanelCim->setFont(cf);
    g->addWidget(InfoPanelCim, 0, 0);
    InfoPanelBezaras = new QToolButton(InfoPanel);
    InfoPanelBezaras->setObjectName(QStringLiteral("InfoPanelBezaras"));
    InfoPanelBezaras->setAutoRaise(true);
    InfoPanelBezaras->setIconSize(QSize(14, 14));
    InfoPanelBezaras->setFocusPolicy(Qt::NoFocus);
    InfoPanelBezaras->setCursor(Qt::PointingHandCursor);
    connect(InfoPanelBezaras, &QToolButton::clicked, this,
            [this] { FunkcioInditasa(QStringLiteral("InfoPanelBezaras")); });
    g->addWidget(InfoPanelBezaras, 0, 1, Qt::AlignRight | Qt::AlignTop);
    g->setRowMinimumHeight(0, 26);

    // The row holds addresses of the window's members, so that one loop can create the widgets and
    // fill the members. The caption's address is given only for the Házipénztár and NAV rows:
    // InfoPanelFrissites hides these two, and a caption has to vanish together with its count.
    struct Sor {
        const char* nev;
        TLinkFelirat** link;
        QLabel** cimke;
    };
    const Sor sorok[] = {
        {"LejartKintlevosegLink", &LejartKintlevosegLink, nullptr},
        {"LejartDijbekeroLink", &LejartDijbekeroLink, nullptr},
        {"LejartAjanlatLink", &LejartAjanlatLink, nullptr},
        {"EsedekesBejovoLink", &EsedekesBejovoLink, nullptr},
        {"HazipenztarFigyLink", &HazipenztarFigyLink, &HazipenztarFigyCimke},
        {"NavFigyLink", &NavFigyLink, &NavFigyCimke},
    };
    int sor = 1;
    for (const Sor& s : sorok) {
        // The row's caption is the item's caption; the link shows the count.
        const Funkcio* f = FunkcioNevbol(QLatin1String(s.nev));
        auto* cimke = new QLabel(QString::fromUtf16(f->felirat), InfoPanel);
        cimke->setObjectName(QLatin1String(s.nev) + QStringLiteral("Cimke"));
        TLinkFelirat* link = Link(s.nev, InfoPanel);
        link->setText(DbSzoveg(0));
        link->setToolTip(QStringLiteral("Megtekintés"));
        link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont lf = link->font();
        lf.setBold(true);
        link->setFont(lf);
        g->addWidget(cimke, sor, 0);
        g->addWidget(link, sor, 1);
        *s.link = link;
        if (s.cimke)
            *s.cimke = cimke;
        ++sor;
    }
    FrissitesLink = Link("FrissitesLink", InfoPanel);
    // The six counters take rows 1 to 6, so the row number is 7 here and the refresh link lands
    // under the last counter. A counter added to the array moves it down by itself.
    g->addWidget(FrissitesLink, sor, 1, Qt::AlignRight | Qt::AlignBottom);
    g->setRowMinimumHeight(sor, 26);
    g->setColumnStretch(0, 1);
    InfoPanel->hide();
}

void TMainForm::UzemszunetPanelKeszites()
{
    UzemszunetPanel = new TUzenetPanel(UgyfelTerulet);
    UzemszunetPanel->setObjectName(QStringLiteral("UzemszunetPanel"));
    auto* l = new QVBoxLayout(UzemszunetPanel);
    l->setContentsMargins(16, 12, 16, 12);
    l->setSpacing(8);
    UzemszunetCimLabel = new QLabel(kUzemszunetCim, UzemszunetPanel);
    UzemszunetCimLabel->setObjectName(QStringLiteral("UzemszunetCimLabel"));
    UzemszunetCimLabel->setWordWrap(true);
    QFont cf = UzemszunetCimLabel->font();
    cf.setBold(true);
    UzemszunetCimLabel->setFont(cf);
    l->addWidget(UzemszunetCimLabel);
    // The constant has carriage return and line feed pairs; the plain text label gets single line
    // feeds. The constant itself is not changed, because the replacement works on a copy.
    UzemszunetSzoveg = new QLabel(QString(kUzemszunetSzoveg).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                                  UzemszunetPanel);
    UzemszunetSzoveg->setObjectName(QStringLiteral("UzemszunetSzoveg"));
    UzemszunetSzoveg->setWordWrap(true);
    UzemszunetSzoveg->setTextFormat(Qt::PlainText);
    l->addWidget(UzemszunetSzoveg);
    UzemszunetLink = Link("UzemszunetLink", UzemszunetPanel);
    l->addWidget(UzemszunetLink, 0, Qt::AlignLeft);
    UzemszunetPanel->hide();
}

// GombPanel is the parent, so it must already exist. The width fixed here is the button's own
// need, at least 75 pixels; GombPanelKeszites later evens the widths out. A row without a handler
// gives a disabled button.
TAlakosGomb* TMainForm::Gomb(const char* nev, const QKeySequence& billentyu, const QString& kepNev)
{
    const Funkcio* f = FunkcioNevbol(QLatin1String(nev));
    auto* g = new TAlakosGomb(QString::fromUtf16(f->felirat), billentyu, GombPanel);
    g->setObjectName(QLatin1String(nev));
    g->setFixedHeight(kGombMagassag);
    g->SetKepNev(kepNev);
    g->setFixedWidth(qMax(kGombSzelesseg, g->sizeHint().width()));
    g->setEnabled(f->kezelo != nullptr);
    g->setAutoDefault(false);
    const QString n = QLatin1String(nev);
    connect(g, &QPushButton::clicked, this, [this, n] { FunkcioInditasa(n); });
    return g;
}

void TMainForm::GombPanelKeszites(QWidget* szulo)
{
    GombPanel = new QFrame(szulo);
    GombPanel->setObjectName(QStringLiteral("GombPanel"));
    GombPanel->setFixedHeight(kGombPanelMagassag);
    auto* l = new QHBoxLayout(GombPanel);
    // The space left over by the button height is halved above and below: (100 - 70) / 2 = 15
    // pixels, which keeps the buttons in the middle of the band.
    l->setContentsMargins(10, (kGombPanelMagassag - kGombMagassag) / 2, 10, (kGombPanelMagassag - kGombMagassag) / 2);
    l->setSpacing(4);
    const auto alt = [](Qt::Key k) { return QKeySequence(Qt::ALT | k); };
    UjBizonylatBtn = Gomb("UjBizonylatBtn", alt(Qt::Key_N), QStringLiteral("UjBizonylat"));
    PartnerekBtn = Gomb("PartnerekBtn", alt(Qt::Key_P), QStringLiteral("Partnerek"));
    TermekekBtn = Gomb("TermekekBtn", alt(Qt::Key_T), QStringLiteral("Termekek"));
    BizonylatokBtn = Gomb("BizonylatokBtn", alt(Qt::Key_O), QStringLiteral("bizonylatleker"));
    KimutatBtn = Gomb("KimutatBtn", alt(Qt::Key_K), QStringLiteral("ForgalmiKimut"));
    HazipenztarBtn = Gomb("HazipenztarBtn", alt(Qt::Key_H), QStringLiteral("Kiegyenlit"));
    TorzsBtn = Gomb("TorzsBtn", alt(Qt::Key_Z), QStringLiteral("TorzsKarb"));
    BeallBtn = Gomb("BeallBtn", alt(Qt::Key_B), QStringLiteral("beallitasok"));
    KilepBtn = Gomb("KilepBtn", QKeySequence(Qt::Key_Escape), QStringLiteral("Kilep"));
    // One width for the band: 75 pixels, or what the widest caption needs in this font.
    int szelesseg = kGombSzelesseg;
    // Gomb has already fixed each button to the width it needs, so the current widths can be
    // compared directly. With needs of 75, 80 and 92 the result is 92, and the second loop gives
    // it to all nine buttons.
    for (const TAlakosGomb* g : GombSavGombjai())
        szelesseg = qMax(szelesseg, g->width());
    for (TAlakosGomb* g : GombSavGombjai())
        g->setFixedWidth(szelesseg);
    for (TAlakosGomb* g : {UjBizonylatBtn, PartnerekBtn, TermekekBtn, BizonylatokBtn, KimutatBtn, HazipenztarBtn})
        l->addWidget(g);
    l->addStretch(1);
    for (TAlakosGomb* g : {TorzsBtn, BeallBtn, KilepBtn})
        l->addWidget(g);
}

QList<TAlakosGomb*> TMainForm::GombSavGombjai() const
{
    // Usable only after GombPanelKeszites has created all nine buttons. A button added to the band
    // must be listed here too, or it misses the common width and the flat colour.
    return {UjBizonylatBtn, PartnerekBtn, TermekekBtn, BizonylatokBtn, KimutatBtn,
            HazipenztarBtn, TorzsBtn,     BeallBtn,    KilepBtn};
}

// A row without a handler still gets its item, but greyed out, which AlMenukEngedelyezese relies
// on later. The action is returned for callers that show and hide it; the others find it by its
// object name, as PopupVerzioFeltoltes does.
QAction* TMainForm::MenuPont(QMenu* menu, const char* nev)
{
    const Funkcio* f = FunkcioNevbol(QLatin1String(nev));
    QAction* a = menu->addAction(QString::fromUtf16(f->felirat));
    a->setObjectName(QLatin1String(nev));
    a->setEnabled(f->kezelo != nullptr);
    const QString n = QLatin1String(nev);
    connect(a, &QAction::triggered, this, [this, n] { FunkcioInditasa(n); });
    return a;
}

QMenu* TMainForm::AlMenu(QMenu* menu, const QString& felirat)
{
    return menu->addMenu(felirat);
}

// Works from the inside out: a submenu's own submenus are settled first, so their state already
// counts when the outer one is judged. The two items of "Grafikonos kimutatások" have no handler
// and are disabled, so that submenu is disabled as well. Separators don't count as items. The
// result is a snapshot, so the method has to run after the items are added or enabled.
void TMainForm::AlMenukEngedelyezese(QMenu* menu)
{
    // A submenu none of whose items can run is disabled with them.
    for (QAction* a : menu->actions()) {
        QMenu* al = a->menu();
        if (!al)
            continue;
        AlMenukEngedelyezese(al);
        bool van = false;
        for (const QAction* b : al->actions())
            van = van || (!b->isSeparator() && b->isEnabled());
        a->setEnabled(van);
    }
}

void TMainForm::MenukKeszites()
{
    PopupVerzio = new QMenu(this);
    PopupVerzio->setObjectName(QStringLiteral("PopupVerzio"));
    for (const char* nev : {"UjVerzioKeresesMenu", "FrissitesBekapcsolasMenu", "FrissitesKikapcsolasMenu",
                            "RendszeruzenetEngedelyezesMenu", "RendszeruzenetLetiltasMenu"})
        MenuPont(PopupVerzio, nev);

    UjBizonylatMenu = new QMenu(this);
    UjBizonylatMenu->setObjectName(QStringLiteral("UjBizonylatMenu"));
    MenuPont(UjBizonylatMenu, "UjZododoMenu");
    KeziZododoMenu = MenuPont(UjBizonylatMenu, "KeziZododoMenu");
    // Shown when the company records hand-written invoices.
    KeziZododoMenu->setVisible(false);
    UjBizonylatMenu->addSeparator();
    for (const char* nev : {"UjAjanlatMenu", "UjDijbekeroMenu", "UjSzallitolevelMenu", "UjTigMenu"})
        MenuPont(UjBizonylatMenu, nev);
    UjBizonylatMenu->addSeparator();
    MenuPont(UjBizonylatMenu, "UjBejovoZododoMenu");

    BizonylatokMenu = new QMenu(this);
    BizonylatokMenu->setObjectName(QStringLiteral("BizonylatokMenu"));
    MenuPont(BizonylatokMenu, "ZododokMenu");
    BizonylatokMenu->addSeparator();
    for (const char* nev : {"AjanlatokMenu", "DijbekerokMenu", "SzallitolevelekMenu", "TigekMenu"})
        MenuPont(BizonylatokMenu, nev);
    BizonylatokMenu->addSeparator();
    MenuPont(BizonylatokMenu, "BejovoZododokMenu");

    KimutMenu = new QMenu(this);
    KimutMenu->setObjectName(QStringLiteral("KimutMenu"));
    // The bold title is no item.
    auto* cim = new QWidgetAction(KimutMenu);
    cim->setObjectName(QStringLiteral("KimutMenuCim"));
    auto* cimLabel = new QLabel(QStringLiteral("További listák, kimutatások:"));
    QFont cf = cimLabel->font();
    cf.setBold(true);
    cimLabel->setFont(cf);
    cimLabel->setContentsMargins(10, 5, 10, 5);
    // The action takes ownership of the label, which is why the label is created without a parent.
    cim->setDefaultWidget(cimLabel);
    cim->setText(cimLabel->text());
    KimutMenu->addAction(cim);
    QMenu* grafikon = AlMenu(KimutMenu, QStringLiteral("Grafikonos kimutatások"));
    MenuPont(grafikon, "GrafikonZododoMenu");
    MenuPont(grafikon, "GrafikonBejovoMenu");
    QMenu* tetelforgalom = AlMenu(KimutMenu, QStringLiteral("Tételforgalom kimutatás"));
    MenuPont(tetelforgalom, "TermekToplistaZododoMenu");
    MenuPont(tetelforgalom, "TermekToplistaBejovoMenu");
    QMenu* partnerforgalom = AlMenu(KimutMenu, QStringLiteral("Partnerforgalom kimutatás"));
    MenuPont(partnerforgalom, "PartnerToplistaZododoMenu");
    MenuPont(partnerforgalom, "PartnerToplistaBejovoMenu");
    KimutMenu->addSeparator();
    QMenu* tetelsoros = AlMenu(KimutMenu, QStringLiteral("Tételsoros listák"));
    MenuPont(tetelsoros, "ZododoTetelekMenu");
    tetelsoros->addSeparator();
    for (const char* nev : {"AjanlatTetelekMenu", "DijbekeroTetelekMenu", "SzallitolevelTetelekMenu", "TigTetelekMenu"})
        MenuPont(tetelsoros, nev);
    tetelsoros->addSeparator();
    MenuPont(tetelsoros, "BejovoTetelekMenu");
    MenuPont(KimutMenu, "AfaanalMenu");
    KimutMenu->addSeparator();
    MenuPont(KimutMenu, "NavEllenorzesMenu");
    MenuPont(KimutMenu, "FeladasKonyvelesnekMenu");

    // Runs after the last item is in place, since an item added later would not be counted. The
    // version menu is left out because it has no submenus.
    for (QMenu* m : {UjBizonylatMenu, BizonylatokMenu, KimutMenu})
        AlMenukEngedelyezese(m);
}

// ---------------------------------------------------------------------------------------------
// Events

bool TMainForm::eventFilter(QObject* o, QEvent* e)
{
    // The filter sits on the application, so it sees tooltips of other windows too. A negative
    // duration means the widget has none of its own; such a widget gets kHintIdoMs once and keeps
    // it, while a duration set elsewhere is respected. The tooltip event then goes on as usual.
    // The double click on the picture is consumed here, because the function it starts is its
    // whole handling.
    if (e->type() == QEvent::ToolTip && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        if (w->toolTipDuration() < 0)
            w->setToolTipDuration(kHintIdoMs);
    } else if (o == ImgHatterkep && e->type() == QEvent::MouseButtonDblClick) {
        FunkcioInditasa(QStringLiteral("HatterkepValtoztatasMenu"));
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

TMainForm::~TMainForm()
{
    // The shared pointer and the outage callback are cleared only while they belong to this
    // window, so a window destroyed late doesn't take them from a newer one. Without the reset the
    // callback would reach into a destroyed window.
    qApp->removeEventFilter(this);
    if (g_mainForm == this) {
        g_mainForm = nullptr;
        SetNavUzemszunetMegjelenito({});
    }
}

void TMainForm::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // Starting a running timer restarts it, so a burst of resize events while the frame is dragged
    // ends in one fit of the caption.
    m_atmeretezesIdozito->start();
}

void TMainForm::ProgramFeliratokBeallitasa()
{
    setWindowTitle(ProgramCim);
    QApplication::setApplicationDisplayName(ProgramCim);
    AblakFejFelirat->setText(ProgramCim);
    // The table gives the version link no caption, so the link is empty until this line has run;
    // it must be called once the version is in Main().
    LabelVerzio->setText(Main().ProgramVerzio);
}

// ---------------------------------------------------------------------------------------------
// Colours

void TMainForm::SzinekBeallitasa()
{
    const MainAllapot& a = Main();
    const QColor felirat = SzinbolQColor(a.SzinFelirat);
    const QColor link = SzinbolQColor(a.SzinLink);
    const QColor kiemelt = SzinbolQColor(a.SzinKiemeltLink);
    const QColor panel = SzinbolQColor(a.SzinUzenetPanel);
    const QColor panelSzoveg(0xEE, 0xEE, 0xEE);

    QPalette p = palette();
    p.setColor(QPalette::Window, SzinbolQColor(a.SzinAblakHatter));
    p.setColor(QPalette::WindowText, felirat);
    setPalette(p);
    HatterSzin(FejlecPanel, a.SzinFejlecHatter);
    HatterSzin(FejlecVonal, a.SzinFejlecVonal);
    HatterSzin(GombPanel, a.SzinGombPanel);

    for (QWidget* w : {static_cast<QWidget*>(AblakFejFelirat), static_cast<QWidget*>(LabelVerzioFelirat),
                       static_cast<QWidget*>(FeliratCegnev)})
        SzovegSzin(w, felirat);
    for (TLinkFelirat* l : {LabelVerzio, LabelNevjegy, LabelCegValasztas, LabelCegKarb, LabelUserKarb, LabelJelszoMod})
        l->SetSzin(link);
    SzovegSzin(SugoGomb, link);
    SugoGomb->setIcon(Ikon(QStringLiteral("smhelp16")));

    // The links are labels too, so this search also finds the counters and gives them the plain
    // text colour. The link colour and the white titles are therefore set afterwards; with the
    // order reversed this loop would overwrite them.
    for (TUzenetPanel* t : {FigyelemShape, InfoPanel, UzemszunetPanel, AllapotPanel}) {
        t->SetKitoltes(panel);
        for (QLabel* l : t->findChildren<QLabel*>())
            SzovegSzin(l, panelSzoveg);
    }
    for (TLinkFelirat* l : {UzemszunetLink, FrissitesLink, LejartKintlevosegLink, LejartDijbekeroLink,
                            LejartAjanlatLink, EsedekesBejovoLink, HazipenztarFigyLink, NavFigyLink})
        l->SetSzin(kiemelt);
    SzovegSzin(InfoPanelCim, Qt::white);
    SzovegSzin(UzemszunetCimLabel, Qt::white);
    InfoPanelBezaras->setIcon(Ikon(QStringLiteral("MainImageClose")));
    if (auto* k = FigyelemShape->findChild<QLabel*>(QStringLiteral("FigyelemKep")))
        k->setPixmap(Kep(QStringLiteral("sminfo")));

    for (TAlakosGomb* g : findChildren<TAlakosGomb*>())
        g->KepFrissites();
    GombokSzinezese(this);
    // The band's buttons keep the flat look of the 75 x 70 buttons also when the font made
    // them wider.
    for (TAlakosGomb* g : GombSavGombjai()) {
        g->SetSzin(SzinbolQColor(a.SzinGombPanel));
        g->SetSzovegEltolas(QPoint(0, 2));
    }
    ProgramIkon->setPixmap(Kep(QStringLiteral("Ikon")));
    setWindowIcon(Ikon(QStringLiteral("Ikon")));
    UgyfelTerulet->update();
}

// ---------------------------------------------------------------------------------------------
// Header

void TMainForm::ModulFuggoEljaras()
{
    const MainAllapot& a = Main();
    // User 1 is the administrator and sees the company and user maintenance but not the password
    // link. Another user with a positive id sees only the password link, and only with the right
    // for it, which is asked silently with company 0. With no user, id 0, all three stay hidden.
    const bool rendszergazda = a.AktualisFelhasznaloId == 1;
    LabelCegKarb->setVisible(rendszergazda);
    LabelUserKarb->setVisible(rendszergazda);
    bool jelszo = false;
    if (!rendszergazda && a.AktualisFelhasznaloId > 0)
        jelszo = !JogosultsagEllenorzo
                 || JogosultsagEllenorzo(QStringLiteral("JELSZO_MODOSITAS"), 0, a.AktualisFelhasznaloId, true);
    LabelJelszoMod->setVisible(jelszo);
    CegesLinkekIgazitasa();
}

void TMainForm::CegesLinkekIgazitasa()
{
    auto* sor = FejlecPanel->findChild<QHBoxLayout*>(QStringLiteral("LinkSor"));
    if (!sor)
        return;
    // The gap between the links follows the font: a tenth of the width of the company maintenance
    // caption, so 120 pixels give a gap of 12. The row is invalidated so that the layout is
    // computed again.
    sor->setSpacing(qRound(LabelCegKarb->fontMetrics().horizontalAdvance(LabelCegKarb->text()) / 10.0));
    sor->invalidate();
}

// The full caption lives in the tooltip and the label shows only a copy cut to fit, so callers
// must set the tooltip first. Starting from the full text on each call lets the name grow back
// when the window is widened. The training flag set here makes NAVStatusCegkilepesvaltasOk skip
// its NAV questions.
void TMainForm::FeliratCegnevKiirasFrissites()
{
    const QString teljes = FeliratCegnev->toolTip();
    Main().OktatasiCeg = teljes.toUpper().contains(QStringLiteral("OKTATÁSI VERZIÓ"));
    // Before the first showing the header has no geometry to fit into.
    if (!FejlecPanel->isVisible() || FejlecPanel->layout()->geometry().isEmpty()) {
        FeliratCegnev->setText(teljes);
        return;
    }
    FejlecPanel->layout()->activate();
    const QFontMetrics fm(FeliratCegnev->font());
    const QFontMetrics cm(AblakFejFelirat->font());
    // The end of the title is measured from its text, because the label can be wider than the text
    // in it. With the title ending at 300 and the caption's right edge at 880, without margins,
    // the room is 880 - (300 + 20) = 560 pixels.
    const int cimVege = AblakFejFelirat->geometry().left() + cm.horizontalAdvance(AblakFejFelirat->text());
    const int hely = FeliratCegnev->geometry().right() - FeliratCegnev->contentsMargins().right() - (cimVege + 20);
    QString szoveg = teljes;
    QString mutatott = szoveg;
    // One character goes at a time and the dots are measured with the rest, so the shown text with
    // its dots fits. If nothing fits, the loop ends with an empty name and only the dots remain.
    while (!szoveg.isEmpty() && fm.horizontalAdvance(mutatott) > hely) {
        szoveg.chop(1);
        mutatott = szoveg + QStringLiteral("...");
    }
    FeliratCegnev->setText(mutatott);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void TMainForm::HazipenztarOnOff()
{
    // InfoPanelFrissites takes this button's visibility as the sign that the Házipénztár row is to
    // be shown and queried.
    HazipenztarBtn->setVisible(HazipenztarLathato(DataModule1().MainConnection()));
}

// Does nothing without a company or an open company connection. The download rules themselves are
// in the free function of the same name; this method supplies the connection, the current time, a
// silent rights check and the progress window.
void TMainForm::AutomatikusArfolyamLetoltes(bool kenyszeritett)
{
    if (Main().AktualisCegId <= 0 || !DataModule1().MainConnection().isOpen())
        return;
    ArfolyamFolyamat folyamat;
    // Both callbacks have to reach the same progress window, one creating it and the other
    // destroying it. A std::function must be copyable and a unique_ptr is not, so the pointer sits
    // in a shared holder whose copies all refer to it.
    auto munka = std::make_shared<std::unique_ptr<FolyamatbanMunka>>();
    folyamat.kezdet = [this, munka](const QString& szoveg) {
        *munka = std::make_unique<FolyamatbanMunka>(this, szoveg);
    };
    folyamat.veg = [munka] { munka->reset(); };
    ::AutomatikusArfolyamLetoltes(
        kenyszeritett, DataModule1().MainConnection(), QDateTime::currentDateTime(),
        [this] {
            return !JogosultsagEllenorzo
                   || JogosultsagEllenorzo(QStringLiteral("ARFOLYAM_UJ"), Main().AktualisCegId,
                                           Main().AktualisFelhasznaloId, true);
        },
        folyamat);
}

// The default "0" means off, and any stored text other than "0" counts as on.
bool TMainForm::SzuresElsokent()
{
    return GetRegFuggo(true, kBeallitasok, QStringLiteral("Kimutatások előtt mindig legyen szűrés"),
                       QStringLiteral("0"))
           != QStringLiteral("0");
}

void TMainForm::MenuMegnyitasa(QMenu* menu)
{
    menu->popup(QCursor::pos());
}

void TMainForm::UjBizonylatBtnClick()
{
    AutomatikusArfolyamLetoltes(false);
    MenuMegnyitasa(UjBizonylatMenu);
}

void TMainForm::BizonylatokBtnClick()
{
    AutomatikusArfolyamLetoltes(false);
    MenuMegnyitasa(BizonylatokMenu);
}

void TMainForm::PartnerekBtnClick()
{
    PartnernyilvantartasMegnyitasa(this);
}

void TMainForm::UjZododoMenuClick()
{
    SzamlaKiallitas(this, 0, QString(), 0, QString());
}

void TMainForm::KeziZododoMenuClick()
{
    KeziZododoRogzites(this, 0, 0);
}

void TMainForm::NavEllenorzesMenuClick()
{
    NavEllenorzesMegnyitasa(this);
}

void TMainForm::TermekekBtnClick()
{
    TermeknyilvantartasMegnyitasa(QString(), QString());
}

// The global scope prefix is needed because the member hides the free function of the same name.
// The other members that share a name with a free function use it for the same reason.
void TMainForm::TermeknyilvantartasMegnyitasa(const QString& preset, const QString& idLista)
{
    ::TermeknyilvantartasMegnyitasa(this, preset, idLista);
}

bool TMainForm::EmailKuldes(const TEmailKuldesAdatok& adatok)
{
    return ::EmailKuldes(DataModule1().MainConnection(), adatok, this);
}

// Hands over two ways to get the PDF: downloading the e-invoice from this window, and printing
// through the replaceable ZododoPDFNyomtatasCashBook, which by default prints to
// "PDFFile-CashBook".
QString TMainForm::CashBookZododoPDFExport(int zododoId, const QString& tipusInfo, const QString& eszamlaFajl)
{
    return ::CashBookZododoPDFExport(
        zododoId, tipusInfo, eszamlaFajl,
        [this](int id) {
            return EszamlaPDFLetoltesAblakbol(this, DataModule1().MainConnection(), id, true, QString());
        },
        ZododoPDFNyomtatasCashBook);
}

void TMainForm::TorzsBtnClick()
{
    AutomatikusArfolyamLetoltes(false);
    TorzsadatokMegnyitasa(this);
}

void TMainForm::BeallBtnClick()
{
    // The reminder to review the settings goes once the user comes to look at them.
    if (FigyelemShapeTag == 1)
        FigyelemShape->hide();
    BeallitasokMegnyitasa(this);
}

void TMainForm::KimutatBtnClick()
{
    MenuMegnyitasa(KimutMenu);
}

void TMainForm::KilepBtnClick()
{
    // This is only a request: closeEvent still asks its questions and may keep the window open.
    close();
}

void TMainForm::SugoGombClick()
{
    SugoTemaMegnyitasa(QString());
}

// ---------------------------------------------------------------------------------------------
// Background picture

QString TMainForm::AlapHatterkepFajl()
{
    // All trailing separators are cut so that exactly one stands before the file name:
    // "D:\Zododo\" gives "D:\Zododo/hatter-zm-uj.jpg", and Qt accepts the mixed separators.
    // Without a program path the result is empty, which HatterkepBetoltese skips.
    QString mappa = Main().ProgramUtvonal;
    if (mappa.trimmed().isEmpty())
        return {};
    while (mappa.endsWith(u'/') || mappa.endsWith(u'\\'))
        mappa.chop(1);
    return mappa + QStringLiteral("/hatter-zm-uj.jpg");
}

// The chosen picture is tried first and then the program's own one; the first that loads wins. If
// neither loads, the label is cleared and the gradient behind it shows. The setting is not
// touched, so a picture that can't be reached today is tried again at the next start.
void TMainForm::HatterkepBetoltese()
{
    const QString beallitott = GetRegFuggo(true, kBeallitasok, kHatterkepErtek, QString());
    for (const QString& fajl : {beallitott, AlapHatterkepFajl()}) {
        QPixmap kep;
        if (!fajl.trimmed().isEmpty() && kep.load(fajl)) {
            ImgHatterkep->setPixmap(kep);
            m_hatterkepFajl = fajl;
            return;
        }
    }
    ImgHatterkep->clear();
    m_hatterkepFajl.clear();
}

// The picture is loaded into a local pixmap first, so a file that can't be read leaves the shown
// picture, the remembered name and the setting as they were. The name is stored only after a
// successful load.
bool TMainForm::HatterkepBeallitasa(const QString& fajl)
{
    QPixmap kep;
    if (fajl.trimmed().isEmpty() || !kep.load(fajl))
        return false;
    ImgHatterkep->setPixmap(kep);
    m_hatterkepFajl = fajl;
    SetRegFuggo(true, kBeallitasok, kHatterkepErtek, fajl);
    return true;
}

void TMainForm::HatterkepValtoztatas()
{
    const QString kezdo = m_hatterkepFajl.isEmpty() ? QString() : QFileInfo(m_hatterkepFajl).absolutePath();
    const QString fajl = QFileDialog::getOpenFileName(
        this, QStringLiteral("Háttérkép választása"), kezdo,
        QStringLiteral("Összes kép (*.gif *.jpg *.bmp);;CompuServe GIF Image (*.gif);;JPEG Image File (*.jpg);;"
                       "Bitmaps (*.bmp)"));
    if (fajl.isEmpty())
        return;
    if (!HatterkepBeallitasa(fajl))
        FigyelmeztetoUzenet(QStringLiteral("A kiválasztott kép nem tölthető be!\r") + fajl);
}

// ---------------------------------------------------------------------------------------------
// Panels

void TMainForm::PanelekElhelyezese()
{
    const QRect r = UgyfelTerulet->rect();
    ImgHatterkep->setGeometry(r);
    ImgHatterkep->lower();

    // Half the area less two margins, held between 200 and 380 pixels. An area of 915 gives 457 -
    // 24 = 433 and so 380; 700 gives 350 - 24 = 326; 400 gives 176 and so 200.
    PanelMeretezes(FigyelemShape, qMin(kFigyelemSzelesseg, qMax(200, r.width() / 2 - 2 * kPanelMargo)));
    const int alja = r.height() - kPanelMargo;
    FigyelemShape->move(kPanelMargo, alja - FigyelemShape->height());
    // The information panel's bottom is level with the settings warning's.
    InfoPanelMeretezes();
    InfoPanel->move(r.width() - kPanelMargo - InfoPanel->width(), alja - InfoPanel->height());
    UzenetPanelekIgazitasa();
}

// Rows can be hidden or shown between two calls, and hidden ones take up no height. The layout's
// remembered sizes are dropped first, otherwise the panel would keep the height of the earlier set
// of rows.
void TMainForm::InfoPanelMeretezes()
{
    InfoPanel->setFixedWidth(kInfoPanelSzelesseg);
    InfoPanel->layout()->invalidate();
    InfoPanel->layout()->activate();
    InfoPanel->setFixedHeight(InfoPanel->layout()->totalSizeHint().height());
}

void TMainForm::UzenetPanelekIgazitasa()
{
    // The outage panel's place is given in the window's client area, the header included.
    const int fent = FejlecPanel->maximumHeight() + FejlecVonal->maximumHeight();
    int allapotY = kUzemszunetY - fent;
    // Asked with isHidden and not isVisible, because a panel is not visible while the window
    // itself isn't, though it has already been shown. The start-up may align the panels before the
    // first showing.
    if (!UzemszunetPanel->isHidden()) {
        PanelMeretezes(UzemszunetPanel, kUzemszunetSzelesseg);
        UzemszunetPanel->move(kUzemszunetX, kUzemszunetY - fent);
        UzemszunetPanel->raise();
        // The bottom of a QRect is its last pixel row, so 1 is added to get the first free one. A
        // panel from 40 with a height of 150 ends at 189, and the status panel starts at 189 + 1 +
        // 12 = 202. Without the outage panel the status panel takes its place.
        allapotY = UzemszunetPanel->geometry().bottom() + 1 + kPanelMargo;
        if (!BlinkTimer->isActive())
            BlinkTimer->start();
    } else {
        BlinkTimer->stop();
    }
    if (!AllapotPanel->isHidden()) {
        PanelMeretezes(AllapotPanel, qMin(kAllapotSzelesseg, qMax(200, UgyfelTerulet->width() - 2 * kUzemszunetX)));
        AllapotPanel->move(kUzemszunetX, allapotY);
    }
}

// No state is kept for the blinking: the title's present colour is read back, and white turns into
// the header line's colour while anything else turns into white. The timer also stops itself if
// the panel was hidden without a new alignment.
void TMainForm::BlinkTimerTimer()
{
    if (UzemszunetPanel->isHidden()) {
        BlinkTimer->stop();
        return;
    }
    const QColor feher(Qt::white);
    const QColor vonal = SzinbolQColor(Main().SzinFejlecVonal);
    const QColor most = UzemszunetCimLabel->palette().color(QPalette::WindowText);
    SzovegSzin(UzemszunetCimLabel, most == feher ? vonal : feher);
    UzemszunetCimLabel->update();
}

bool TMainForm::InfoPanelFrissites()
{
    return InfoPanelFrissites(DataModule1().MainConnection());
}

// The rows are shown or hidden first and the panel is measured again, and only then are the counts
// filled in. A database error is shown to the user and ends the refresh: the counters after the
// failed query keep their earlier values and the result is false.
bool TMainForm::InfoPanelFrissites(QSqlDatabase db)
{
    Homokora homokora;
    try {
        const bool penztar = !HazipenztarBtn->isHidden();
        HazipenztarFigyCimke->setVisible(penztar);
        HazipenztarFigyLink->setVisible(penztar);
        const bool nav = NavOnlineFiokVan(db);
        NavFigyCimke->setVisible(nav);
        NavFigyLink->setVisible(nav);
        PanelekElhelyezese();

        const QDate ma = QDate::currentDate();
        LejartKintlevosegLink->setText(DbSzoveg(LejartKintlevosegekSzama(db, ma)));
        LejartDijbekeroLink->setText(DbSzoveg(LejartDijbekerokSzama(db, ma)));
        LejartAjanlatLink->setText(DbSzoveg(LejartArajanlatokSzama(db, ma)));
        EsedekesBejovoLink->setText(DbSzoveg(EsedekesBejovoZododokSzama(db, ma)));
        if (penztar) {
            // Emptied first: after a failed query no stale warning is offered.
            m_hazipenztarFigyelmeztetesek.clear();
            m_hazipenztarFigyelmeztetesek = ::HazipenztarFigyelmeztetesek(db);
            HazipenztarFigyLink->setText(DbSzoveg(static_cast<int>(m_hazipenztarFigyelmeztetesek.size())));
        }
        // Must come after the NAV row's visibility is set above, because this unforced call leaves
        // the count alone while the panel or the row is hidden.
        InfopanelNavStatusFrissites(db, false);
        if (nav)
            NavlogSzerintUzemszunet(db, QString());
        return true;
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return false;
    }
}

int TMainForm::InfopanelNavStatusFrissites(bool kenyszeritett)
{
    return InfopanelNavStatusFrissites(DataModule1().MainConnection(), kenyszeritett);
}

// Without force nothing is queried while the panel or the NAV row is hidden, and the 0 returned
// then only means that nobody looked. The check on leaving a company needs the real number even
// with the panel hidden, so it forces the query.
int TMainForm::InfopanelNavStatusFrissites(QSqlDatabase db, bool kenyszeritett)
{
    if (!kenyszeritett && (InfoPanel->isHidden() || NavFigyLink->isHidden()))
        return 0;
    const int szam = NavFigyelmeztetesekSzama(db);
    NavFigyLink->setText(DbSzoveg(szam));
    return szam;
}

void TMainForm::InfoPultElrejtes()
{
    InfoPanel->hide();
}

void TMainForm::InfoPultMegjelenites()
{
    // Shown before the refresh, since the NAV count is skipped as long as the panel is hidden.
    InfoPanel->show();
    InfoPanelFrissites();
}

void TMainForm::FrissitesLinkClick()
{
    InfoPanelFrissites();
}

void TMainForm::ZododokMenuClick()
{
    ZododonyilvMegnyitas(this, TZododonyilvNyitas::Sima);
}

void TMainForm::LejartKintlevosegLinkClick()
{
    ZododonyilvMegnyitas(this, TZododonyilvNyitas::LejartKintlevoseg);
}

void TMainForm::NavFigyLinkClick()
{
    ZododonyilvMegnyitas(this, TZododonyilvNyitas::NavFigyelmeztetes);
}

void TMainForm::HazipenztarFigyLinkClick()
{
    // Shows what the last refresh of the panel collected, without a new query. The list is also
    // empty when that query failed.
    if (m_hazipenztarFigyelmeztetesek.isEmpty())
        InformacioUzenet(QStringLiteral("Jelenleg nincs megjeleníthető figyelmeztetés!"), QStringLiteral("Információ"));
    else
        FigyelmeztetoUzenet(QStringLiteral("Házipénztár figyelmeztetés:\r\r")
                                + m_hazipenztarFigyelmeztetesek.join(u'\r'),
                            QStringLiteral("Figyelmeztetés"));
}

void TMainForm::UzemszunetLinkClick()
{
    const QString weboldal = GetRegFuggo(false, QString(), QStringLiteral("Weboldal"), QString()).trimmed();
    FigyelmeztetoUzenet(QStringLiteral("Az OK gomb megnyomása után a program megnyitja az internet böngészőben a NAV "
                                       "lassulással / üzemszünettel kapcsolatos tájékoztató oldalt.\r\r"
                                       "Amennyiben az oldal nem jelenik meg, indítsa el kézzel az internet böngészőt, "
                                       "és látogassa meg a program készítőjének weboldalát")
                            + (weboldal.isEmpty() ? QStringLiteral("!") : QStringLiteral(": ") + weboldal + u'!'),
                        QStringLiteral("Figyelmeztetés"));
    const QUrl cim = UzemszunetOldalCim(weboldal);
    // Only a web page address is handed to the browser.
    const bool webcim = cim.isValid() && (cim.scheme() == u"https" || cim.scheme() == u"http");
    // The conditions are tried in order, so the opener is called only with a web address and only
    // if there is one. A refused address, a missing opener and an opener that reports failure all
    // end in the same message, which gives the user something to open by hand.
    if (!webcim || !BongeszoMegnyito || !BongeszoMegnyito(cim))
        FigyelmeztetoUzenet(QStringLiteral("Az internet böngésző alkalmazás automatikus megnyitása nem sikerült!\r"
                                           "Látogassa meg az alábbi linket:\r")
                                + (cim.isValid() ? cim.toString() : QStringLiteral("gyik.php?valaszid=115")),
                            QStringLiteral("Figyelmeztetés"));
}

// ---------------------------------------------------------------------------------------------
// Company entry

bool TMainForm::Cegbelepes()
{
    // The callbacks hold this local pointer by reference, so they may be used only while the call
    // below runs. A message that arrives before the start or after the end finds no progress
    // window and is dropped.
    std::unique_ptr<FolyamatbanMunka> munka;
    CegbelepesFolyamat folyamat;
    folyamat.kezdet = [this, &munka] { munka = std::make_unique<FolyamatbanMunka>(this); };
    folyamat.uzenet = [&munka](const QString& s) {
        if (munka)
            munka->Uzenet(s);
    };
    folyamat.veg = [&munka] { munka.reset(); };
    return CegbelepesAlkalmazasa(::Cegbelepes(folyamat));
}

// Entry can fail halfway: with a caption in the result the header, the links and the settings
// warning are updated, yet false is returned and the company basics are not applied. After a
// success the basics come first, then the NAV status indicator, the update check and the forced
// rate download, whose outcomes no longer change the result.
bool TMainForm::CegbelepesAlkalmazasa(const CegbelepesEredmeny& e)
{
    // An entry that failed before the caption leaves the window as it was.
    if (!e.Felirat.isEmpty()) {
        FeliratCegnev->setToolTip(e.Felirat);
        FeliratCegnevKiirasFrissites();
        // Marked, so that the settings button hides it.
        FigyelemShapeTag = e.BeallitasFigyelmeztetes ? 1 : 0;
        FigyelemShape->setVisible(e.BeallitasFigyelmeztetes);
        ModulFuggoEljaras();
        LabelCegValasztas->setVisible(m_cegValasztasLathato);
        CegesLinkekIgazitasa();
    }
    if (!e.Sikeres) {
        UzenetPanelekIgazitasa();
        return false;
    }
    AlapbeallitasokAlkalmazasa(e.Alap);
    if (TNavUnit* nav = NavUnit())
        nav->StatuszJelzesBeallitasa(e.NavFiokVan);
    // A company database newer than the program asks for a newer build.
    if (e.FrissitesKereses)
        FrissitesKeresese(false, true, false);
    if (e.ArfolyamLetoltes)
        AutomatikusArfolyamLetoltes(true);
    return true;
}

// The Házipénztár button and the panel get their visibility before the refresh, which reads both
// to decide what to query. A failed refresh has already told the user and doesn't undo the
// settings. Company entry and the recovery after a lost connection both come through here.
void TMainForm::AlapbeallitasokAlkalmazasa(const CegAlapbeallitasok& alap)
{
    KeziZododoMenu->setVisible(alap.KeziZododoMenu);
    HazipenztarBtn->setVisible(alap.Hazipenztar);
    InfoPanel->setVisible(alap.InfoPanel);
    if (alap.InfoPanel)
        InfoPanelFrissites();
    UzenetPanelekIgazitasa();
}

// ---------------------------------------------------------------------------------------------
// Error handler

HibakezeloKornyezet TMainForm::HibakezeloKornyezete()
{
    // A new set of callbacks is made for each error. They hold this window's pointer, so they must
    // not be kept longer than the window lives.
    HibakezeloKornyezet k;
    k.Ujratoltes = [this] {
        // Before company entry there are no company basics to read.
        if (Main().AktualisCegId <= 0 || DataModule1().MainConnection().databaseName().isEmpty())
            return true;
        // Reads the company basics again and applies them as company entry does. A failed read
        // returns false and leaves the window unchanged; having no company counts as success,
        // because there is nothing to restore.
        const CegAlapbeallitasok alap = AlabeallitasokEGYSZERIBetoltese();
        if (!alap.Sikeres)
            return false;
        AlapbeallitasokAlkalmazasa(alap);
        return true;
    };
    k.Leallitas = [this] {
        // Leallito is looked up when the callback runs, so a replacement made after this object
        // was built is still used, and an empty one means no shutdown.
        if (Leallito)
            Leallito();
    };
    // Qt keeps override cursors on a stack, so each call with true needs one with false, or the
    // wait cursor stays on.
    k.Homokora = [](bool be) {
        if (be)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    return k;
}

void TMainForm::ApplicationEvents1Exception(const std::exception& hiba)
{
    ::ApplicationEvents1Exception(hiba, HibakezeloKornyezete());
}

// The choice is remembered as well as applied, because CegbelepesAlkalmazasa sets the link's
// visibility again from the stored value after each entry.
void TMainForm::CegValasztasLinkBeallitasa(bool lathato)
{
    m_cegValasztasLathato = lathato;
    LabelCegValasztas->setVisible(lathato);
}

void TMainForm::FelhasznaloiFiokokClick()
{
    // The table row names no right for this function, so the administrator check has to stand
    // here. CegKarbClick does the same.
    if (Main().AktualisFelhasznaloId != RendszergazdaFelhasznaloId) {
        FigyelmeztetoUzenet(TNyilvantartasAblak::RendszergazdaUzenet());
        return;
    }
    TFelhasznalokForm f(this);
    f.exec();
}

// Without a logged-in user there is nothing to change. The link is already hidden from users
// without the right, but the right is asked again here, this time with the silent flag off, so a
// refusal is explained.
void TMainForm::JelszoModositasClick()
{
    const int id = Main().AktualisFelhasznaloId;
    if (id <= 0)
        return;
    // The own password right is not bound to a company.
    if (JogosultsagEllenorzo && !JogosultsagEllenorzo(JogJelszoModositas, 0, id, false))
        return;
    TFelhasznalokModForm f(this);
    f.ModositandoId = id;
    f.exec();
}

void TMainForm::CegKarbClick()
{
    if (Main().AktualisFelhasznaloId != RendszergazdaFelhasznaloId) {
        FigyelmeztetoUzenet(TNyilvantartasAblak::RendszergazdaUzenet());
        return;
    }
    TCegekForm f(this);
    // The dialog reports the number of companies after each change to its list: with two or more
    // the company link is offered, with one it disappears while the dialog is still open.
    f.CegListaFrissult = [this](int cegekSzama) {
        CegValasztasLinkBeallitasa(cegekSzama > 1);
        CegesLinkekIgazitasa();
    };
    // The tooltip holds the full caption, so it is replaced first and the label is then cut from
    // it; the other way round the old name would stay on the screen.
    f.AktualisCegAtnevezve = [this](const QString& cegnev) {
        FeliratCegnev->setToolTip(
            CegnevFeliratSzoveg(cegnev, Main().AktualisFelhasznaloId, Main().FelhasznaloTeljesNev));
        FeliratCegnevKiirasFrissites();
    };
    // Built afresh at each press, so the company selected at that moment is the one saved or
    // restored. The refresh callback refers to the dialog, which lives until exec() returns, and
    // looks up the selection again after the work.
    const auto hivas = [](TCegekForm& ablak) {
        return CegMentesHivas{&ablak,
                              ablak.KijeloltCegId(),
                              ablak.KijeloltCegnev(),
                              ablak.CegekSzama(),
                              [&ablak] { ablak.FrissitesIdre(ablak.KijeloltCegId()); },
                              QCursor::pos()};
    };
    f.MentesKezelo = [hivas](TCegekForm& ablak) { MentesGombKezelo(hivas(ablak)); };
    f.VisszatoltesKezelo = [hivas](TCegekForm& ablak) { VisszatoltesGombKezelo(hivas(ablak)); };
    f.KezelokIgazitasa();
    f.exec();
}

// The dialog leaves the chosen company in Main(), but the steps of leaving still need the old one,
// so it is put back first. Changing from 3 to 5: the id returns to 3, the NAV check and the backup
// run for 3, then the id becomes 5 and entry starts. A cancelled dialog, the same company or an id
// of 0 ends here with nothing changed.
void TMainForm::CegValasztasClick()
{
    const int elozo = Main().AktualisCegId;
    TBejelentkezesForm f(this);
    f.BelepesTipus = BelepesTipusCegek;
    const bool valasztott = f.exec() == QDialog::Accepted;
    const int uj = Main().AktualisCegId;
    Main().AktualisCegId = elozo;
    if (!valasztott || uj == elozo || uj <= 0)
        return;
    // Leaving the company: its unreported invoices, then its automatic backup.
    if (!NAVStatusCegkilepesvaltasOk())
        return;
    Automatamentes(elozo);
    Main().AktualisCegId = uj;
    // Disabled for the whole entry, so that no button or menu can start a function while the
    // company connection is being changed.
    setEnabled(false);
    const bool ok = Cegbelepes();
    setEnabled(true);
    raise();
    activateWindow();
    // The previous company's connection is gone: the program cannot go on without a company.
    if (!ok)
        QCoreApplication::exit(1);
}

QString TMainForm::AllapotSzoveg() const
{
    const MainAllapot& a = Main();
    return QStringLiteral("Kapcsolódva: %1 (%2)\n\n"
                          "A rendszeradatbázis elérhető. A felhasználói bejelentkezés, a cégválasztás és a program "
                          "funkciói ebben a változatban még nem használhatók.")
        .arg(a.Adatforras, RendszerAdatbazisNev);
}

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // The flag is cleared before the call, because FormShow opens message boxes that process
    // events, and another show event in the meantime must not start it again. Later showings skip
    // these checks.
    if (m_elsoMegjelenes) {
        m_elsoMegjelenes = false;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QSize m = s->size();
        const int dpi = qRound(s->logicalDotsPerInch());
        // The user can switch each check off separately. Both settings default to "1", and any
        // other stored text turns the check off.
        const auto f = KepernyoEllenorzes(
            m.width(), m.height(), dpi,
            GetRegFuggo(true, kBeallitasok, QStringLiteral("Felbontás ellenőrzés"), QStringLiteral("1"))
                == QStringLiteral("1"),
            GetRegFuggo(true, kBeallitasok, QStringLiteral("DPI ellenőrzés"), QStringLiteral("1"))
                == QStringLiteral("1"));
        if (f.felbontas)
            FigyelmeztetoUzenet(FelbontasFigyelmeztetoSzoveg());
        if (f.dpi)
            FigyelmeztetoUzenet(DpiFigyelmeztetoSzoveg());
        // 900 pixels are meant for 96 dots per inch and grow with the screen's text scale: 120
        // gives 1125 and 144 gives 1350.
        setMinimumWidth(qRound(900.0 * dpi / 96.0));
    }
    const QString formatum = DatumFormatumTisztitasa(QLocale::system().dateFormat(QLocale::ShortFormat));
    // The question comes only when the system's short date format differs from the expected one
    // and the setting is still "1". Answering no stores "0", so it is not asked again; answering
    // yes leaves the setting, and the question returns at the next start while the format still
    // differs.
    if (DatumFormatumEltero(formatum)
        && GetRegFuggo(true, kBeallitasok, QStringLiteral("Dátumformátum vizsgálat induláskor"), QStringLiteral("1"))
               == QStringLiteral("1")) {
        if (!IgenNemKerdes(QStringLiteral("Figyelem"), DatumFormatumKerdes(formatum)))
            SetRegFuggo(true, kBeallitasok, QStringLiteral("Dátumformátum vizsgálat induláskor"), QStringLiteral("0"));
    }
    // The default size comes first, so that the window size loaded by the next call can replace
    // it.
    resize(915, 720);
    AblakMeretBetoltese(this);
    HatterkepBetoltese();
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    // The questions come before anything is closed: a refusal ignores the event and leaves the
    // window usable with both connections open.
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    QMainWindow::closeEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Leaving the company and the program

bool TMainForm::NAVStatusCegkilepesvaltasOk()
{
    const MainAllapot& a = Main();
    QSqlDatabase ceg = DataModule1().MainConnection();
    // True means that the company may be left. It is given at once where there is nothing to
    // report: on a machine marked HelpdeskGep, for a training company, with a closed connection,
    // or when no NAV user is stored.
    if (a.HelpdeskGep || a.OktatasiCeg || !ceg.isOpen()
        || GetBeallitasKapcsolattal(ceg, QStringLiteral("NAVONLINE-USER"), QString()).isEmpty())
        return true;
    // In an outage the poll would probably fail, so the user is asked first. A yes polls with
    // force, which by default also sends the queued invoices; a no skips the poll, and the count
    // below uses what is already in the database.
    if (NavStatusLekerdezes) {
        FolyamatbanMunka munka(this, QStringLiteral("NAV számla lekérdezés..."));
        if (!NavlogSzerintUzemszunet(ceg, QString()))
            NavStatusLekerdezes(false);
        else if (IgenNemKerdes(QStringLiteral("Figyelem"), NavUzemszunetKilepesKerdes))
            NavStatusLekerdezes(true);
    }
    // Stays 0 if the count fails, so a database error is shown but doesn't keep the user in the
    // company.
    int n = 0;
    try {
        n = InfopanelNavStatusFrissites(true);
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
    }
    if (n <= 0)
        return true;
    const bool navJog = !JogosultsagEllenorzo
                        || JogosultsagEllenorzo(QStringLiteral("NAVBEKOTES"), a.AktualisCegId, a.AktualisFelhasznaloId,
                                                true);
    // A no means leaving in spite of the open invoices, so the result is true. A yes keeps the
    // user here with false and, if the NAV right is held, opens the invoice register on the
    // affected items.
    if (!IgenNemKerdes(QStringLiteral("Kérdés"), NavKilepesKerdes(n, navJog)))
        return true;
    // The information panel's NAV counter opens the invoice register with the NAV preset.
    if (navJog)
        FunkcioInditasa(QStringLiteral("NavFigyLink"));
    return false;
}

// The company is a parameter because a company change backs up the one being left. Nothing
// happens, and nothing is said, on a machine other than the server, when the backup mode is 0, or
// when there is no backup environment.
void TMainForm::Automatamentes(int cegId)
{
    const MainAllapot& a = Main();
    const LeallitasBeallitasok b = LeallitasBeallitasokBetoltese(a.ProgramUtvonal);
    const bool szerverGepen = a.AktualisGepNev == a.SzerverGepNev;
    if (!szerverGepen || b.AutomataMentesMod == 0)
        return;
    const std::optional<MentesKornyezet> k = ProgramMentesKornyezete();
    if (!k)
        return;
    Homokora homokora;
    ::Automatamentes(*k, cegId, b, szerverGepen, QDate::currentDate());
}

// True lets the window close. The order matters: the NAV check may still refuse, the confirmation
// follows, and the backup runs only once the user has confirmed. The reminder comes last and can
// still keep the program open, with the backup already made.
bool TMainForm::FormCloseQuery()
{
    const MainAllapot& a = Main();
    const LeallitasBeallitasok b = LeallitasBeallitasokBetoltese(a.ProgramUtvonal);
    if (!NAVStatusCegkilepesvaltasOk())
        return false;
    if (b.KilepeskorUzenet
        && !IgenNemKerdes(QStringLiteral("Kilépés"),
                          QStringLiteral("Biztos benne, hogy ki szeretne lépni a programból?")))
        return false;
    Automatamentes(a.AktualisCegId);

    // The reminder after the backup: a backup made just now needs none.
    QSqlDatabase rendszer = DataModule1().RendszerConnection();
    // A day limit of 0 or less turns the reminder off. It is also left out when the system
    // database is closed or holds no time of a last backup for this company.
    if (!rendszer.isOpen() || b.FigyelmeztetesNap <= 0)
        return true;
    const std::optional<QDateTime> utolso = UtolsoMentes(rendszer, a.AktualisCegId);
    if (!utolso || !MentesEmlekeztetoEsedekes(*utolso, QDate::currentDate(), b.FigyelmeztetesNap))
        return true;
    // Three cases: an ordinary user and an administrator at another machine only get a notice and
    // the program closes. An administrator at the server is asked, and a yes opens the company
    // maintenance, where backups are made, and cancels the closing.
    if (a.AktualisFelhasznaloId != 1) {
        FigyelmeztetoUzenet(MentesEmlekeztetoSzoveg(MentesEmlekeztetoFajta::Felhasznalo, a.SzerverGepNev, *utolso));
    } else if (a.AktualisGepNev != a.SzerverGepNev) {
        FigyelmeztetoUzenet(
            MentesEmlekeztetoSzoveg(MentesEmlekeztetoFajta::RendszergazdaMasGepen, a.SzerverGepNev, *utolso));
    } else if (IgenNemKerdes(
                   QStringLiteral("Kérdés"),
                   MentesEmlekeztetoSzoveg(MentesEmlekeztetoFajta::RendszergazdaSzerveren, a.SzerverGepNev, *utolso))) {
        FunkcioInditasa(QStringLiteral("LabelCegKarb"));
        return false;
    }
    return true;
}

void TMainForm::FormClose()
{
    // Runs only after FormCloseQuery has agreed, because the NAV check there needs the company
    // connection and the backup reminder needs the system connection.
    DataModule1().RendszerConnection().close();
    DataModule1().MainConnection().close();
    AblakMeretMentese(this);
}

// ---------------------------------------------------------------------------------------------
// About box, version menu and the update check

void TMainForm::LabelNevjegyClick()
{
    TNevjegyForm f(this);
    f.BongeszoMegnyito = BongeszoMegnyito;
    f.exec();
}

// Called before each opening, so a switch made through the menu shows the next time. One item of
// each on and off pair is visible. The items are found by their object names and used unchecked,
// so the names here must match those created in MenukKeszites.
void TMainForm::PopupVerzioFeltoltes()
{
    const bool kereses = FrissitesKeresesBekapcsolva();
    const bool uzenetek = RendszeruzenetekEngedelyezve();
    auto pont = [this](const char* nev) { return PopupVerzio->findChild<QAction*>(QLatin1String(nev)); };
    pont("FrissitesBekapcsolasMenu")->setVisible(!kereses);
    pont("FrissitesKikapcsolasMenu")->setVisible(kereses);
    pont("RendszeruzenetEngedelyezesMenu")->setVisible(!uzenetek);
    pont("RendszeruzenetLetiltasMenu")->setVisible(uzenetek);
}

void TMainForm::LabelVerzioClick()
{
    PopupVerzioFeltoltes();
    PopupVerzio->popup(QCursor::pos());
}

void TMainForm::UjVerzioKeresesClick()
{
    FrissitesKeresese(false, true, false);
}

void TMainForm::FrissitesBekapcsolasClick()
{
    FrissitesKeresesKapcsolas(true);
}

void TMainForm::FrissitesKikapcsolasClick()
{
    FrissitesKeresesKapcsolas(false);
}

void TMainForm::RendszeruzenetEngedelyezesClick()
{
    RendszeruzenetekKapcsolas(true);
}

void TMainForm::RendszeruzenetLetiltasClick()
{
    RendszeruzenetekKapcsolas(false);
}

// Works before company entry too: the company's conditions are loaded only with a company and an
// open connection. The three flags go on unchanged; a search asked for by the user or by a newer
// company database passes false, true, false.
FrissitesEredmeny TMainForm::FrissitesKeresese(bool automatikus, bool frissitesKereses, bool rendszeruzenetek)
{
    Homokora homokora;
    FrissitesKornyezet k = AlapFrissitesKornyezet();
    QSqlDatabase db = DataModule1().MainConnection();
    if (Main().AktualisCegId > 0 && db.isOpen()) {
        // Without the company values the conditions keep their defaults.
        try {
            CegesFeltetelekBetoltese(db, k);
        } catch (const AdatbazisHiba&) {}
    }
    // Set after the defaults so that they replace them. The adjustment hook comes last and so has
    // the final say over every value. Exit code 0 marks a normal end here, while a failed company
    // change ends with 1.
    k.bongeszo = BongeszoMegnyito;
    k.kilepes = [] { QCoreApplication::exit(0); };
    if (FrissitesKornyezetIgazitas)
        FrissitesKornyezetIgazitas(k);
    return ::FrissitesKeresese(automatikus, frissitesKereses, rendszeruzenetek, k);
}
