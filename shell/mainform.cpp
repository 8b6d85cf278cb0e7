/*
 * Builds the main window in code and carries the program's start-up. The constructor only lays out
 * the widgets; FormCreate then reads the installation values and command line, settles data source
 * and password, loads pictures and colours, starts a local server where needed and connects to the
 * system database. The first show runs the screen and date format checks and loads the window's
 * size, which closing saves. Values shared with the rest of the program live in the object
 * returned by Main(), so the order of the steps that fill and read it matters.
 */
#include "shell/mainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

#include "core/adatbazisletrehozas.h"
#include "core/datamodule.h"
#include "core/helyiszerver.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/sqljelszo.h"
#include "core/szinek.h"
#include "core/uzenet.h"
#include "core/ui/ablakkeret.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/folyamatban.h"
#include "core/ui/keptar.h"
#include "shell/inditas.h"
#include "shell/kepernyoellenorzes.h"
#include "shell/splashform.h"

namespace {

// Set by the constructor and cleared by the destructor, so it is null while no main window exists;
// it does not own the window.
TMainForm* g_mainForm = nullptr;
const QString kRendszerAdatbazis = QStringLiteral("zm_gralvinto_rendszer");
const QString kBeallitasok = QStringLiteral("Beállítások");

// Gives the "#rrggbb" form that style sheets understand.
QString Szin(TColor c) { return SzinbolQColor(c).name(); }

} // namespace

TMainForm* MainForm() { return g_mainForm; }

TMainForm::TMainForm(TSplashForm* splash, QWidget* parent)
    : QMainWindow(parent)
    , m_splash(splash)
{
    // Set first, so MainForm() already answers while the rest of the window is being built.
    g_mainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("ZELMORAVIT Lendvor"));

    auto* kozep = new QWidget(this);
    auto* fo = new QVBoxLayout(kozep);
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(0);

    FejlecPanel = new QFrame(kozep);
    // The object name is needed: SzinekBeallitasa selects the panel as "QFrame#FejlecPanel", and a
    // changed name would silently lose its colour.
    FejlecPanel->setObjectName(QStringLiteral("FejlecPanel"));
    FejlecPanel->setFixedHeight(60);
    auto* fejlec = new QHBoxLayout(FejlecPanel);
    fejlec->setContentsMargins(12, 6, 12, 6);
    auto* ikon = new QLabel(FejlecPanel);
    // No member keeps this label; SzinekBeallitasa finds it by this name to give it its picture.
    ikon->setObjectName(QStringLiteral("ProgramIkon"));
    ikon->setFixedSize(40, 40);
    // Fits the picture to the 40 by 40 label whatever its own size.
    ikon->setScaledContents(true);
    fejlec->addWidget(ikon);
    auto* cimOszlop = new QVBoxLayout;
    cimOszlop->setSpacing(0);
    AblakFejFelirat = new QLabel(QStringLiteral("ZELMORAVIT Lendvor"), FejlecPanel);
    AblakFejFelirat->setObjectName(QStringLiteral("AblakFejFelirat"));
    QFont cf(QStringLiteral("Arial"));
    cf.setPointSize(14);
    cf.setBold(true);
    AblakFejFelirat->setFont(cf);
    cimOszlop->addWidget(AblakFejFelirat);
    auto* verzioSor = new QHBoxLayout;
    verzioSor->setSpacing(4);
    LabelVerzioFelirat = new QLabel(QStringLiteral("Verziószám:"), FejlecPanel);
    LabelVerzio = new QLabel(FejlecPanel);
    LabelVerzio->setObjectName(QStringLiteral("LabelVerzio"));
    LabelNevjegy = new QLabel(QStringLiteral("Névjegy"), FejlecPanel);
    LabelNevjegy->setObjectName(QStringLiteral("LabelNevjegy"));
    // The about box comes with the administration windows.
    LabelNevjegy->setEnabled(false);
    verzioSor->addWidget(LabelVerzioFelirat);
    verzioSor->addWidget(LabelVerzio);
    verzioSor->addSpacing(12);
    verzioSor->addWidget(LabelNevjegy);
    verzioSor->addStretch(1);
    cimOszlop->addLayout(verzioSor);
    // The stretch of 1 takes the free width and so pushes the company name to the right edge.
    fejlec->addLayout(cimOszlop, 1);
    FeliratCegnev = new QLabel(FejlecPanel);
    FeliratCegnev->setObjectName(QStringLiteral("FeliratCegnev"));
    QFont nf(QStringLiteral("Arial"));
    nf.setPointSize(12);
    nf.setBold(true);
    FeliratCegnev->setFont(nf);
    fejlec->addWidget(FeliratCegnev, 0, Qt::AlignRight | Qt::AlignTop);
    fo->addWidget(FejlecPanel);

    FejlecVonal = new QFrame(kozep);
    FejlecVonal->setFixedHeight(7);
    fo->addWidget(FejlecVonal);

    auto* tartalom = new QWidget(kozep);
    auto* tl = new QVBoxLayout(tartalom);
    tl->setContentsMargins(24, 24, 24, 24);
    AllapotPanel = new QFrame(tartalom);
    AllapotPanel->setObjectName(QStringLiteral("AllapotPanel"));
    AllapotPanel->setMaximumWidth(560);
    auto* al = new QVBoxLayout(AllapotPanel);
    al->setContentsMargins(18, 14, 18, 14);
    AllapotLabel = new QLabel(AllapotPanel);
    AllapotLabel->setObjectName(QStringLiteral("AllapotLabel"));
    AllapotLabel->setWordWrap(true);
    // The status text contains the data source's name; as plain text, characters such as "<" in it
    // are shown and not read as markup.
    AllapotLabel->setTextFormat(Qt::PlainText);
    al->addWidget(AllapotLabel);
    tl->addWidget(AllapotPanel, 0, Qt::AlignTop | Qt::AlignLeft);
    tl->addStretch(1);
    fo->addWidget(tartalom, 1);

    GombPanel = new QFrame(kozep);
    GombPanel->setFixedHeight(100);
    fo->addWidget(GombPanel);

    // The window takes ownership of the central widget and, through it, of everything laid out
    // above.
    setCentralWidget(kozep);
    // The application's hints are routed through the main window.
    qApp->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject* o, QEvent* e)
{
    // Installed on the application, the filter sees the events of all its widgets, so the cheap
    // type test comes first.
    if (e->type() == QEvent::ToolTip && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        // A negative duration is Qt's default, where the time depends on the text's length. Only
        // then is the common time set; a widget with its own time keeps it.
        if (w->toolTipDuration() < 0)
            w->setToolTipDuration(kHintIdoMs);
    }
    // The event is passed on, so the hint is still shown, now with the duration set just before.
    return QMainWindow::eventFilter(o, e);
}

TMainForm::~TMainForm()
{
    // Removed first, so no event reaches a window that is already partly destroyed.
    qApp->removeEventFilter(this);
    // The check keeps the pointer when it already belongs to another, later window.
    if (g_mainForm == this)
        g_mainForm = nullptr;
}

void TMainForm::SplashUzenet(const QString& szoveg)
{
    // Without a splash window the message is simply dropped, so start-up steps can report without
    // asking.
    if (m_splash)
        m_splash->Uzenet(szoveg);
}

// Reads the colours from Main(), so SzinekBetoltese must have run, and the pictures must be loaded
// for the icon.
void TMainForm::SzinekBeallitasa()
{
    const MainAllapot& a = Main();
    // The selector names the window itself, so the plain widgets inside do not take this rule.
    setStyleSheet(QStringLiteral("QMainWindow, QWidget#%1 { background: %2; }").arg(objectName(), Szin(a.SzinAblakHatter)));
    FejlecPanel->setStyleSheet(QStringLiteral("QFrame#FejlecPanel { background: %1; }").arg(Szin(a.SzinFejlecHatter)));
    AblakFejFelirat->setStyleSheet(QStringLiteral("color: %1;").arg(Szin(a.SzinFelirat)));
    LabelVerzioFelirat->setStyleSheet(QStringLiteral("color: %1;").arg(Szin(a.SzinFelirat)));
    FeliratCegnev->setStyleSheet(QStringLiteral("color: %1;").arg(Szin(a.SzinFelirat)));
    LabelVerzio->setStyleSheet(QStringLiteral("color: %1;").arg(Szin(a.SzinLink)));
    LabelNevjegy->setStyleSheet(QStringLiteral("color: %1;").arg(Szin(a.SzinLink)));
    FejlecVonal->setStyleSheet(QStringLiteral("background: %1;").arg(Szin(a.SzinFejlecVonal)));
    GombPanel->setStyleSheet(QStringLiteral("background: %1;").arg(Szin(a.SzinGombPanel)));
    // The second rule makes every label inside the panel white, so the status text needs no style
    // of its own.
    AllapotPanel->setStyleSheet(QStringLiteral("QFrame#AllapotPanel { background: %1; } QLabel { color: white; }")
                                    .arg(Szin(a.SzinUzenetPanel)));
    if (auto* ikon = findChild<QLabel*>(QStringLiteral("ProgramIkon")))
        ikon->setPixmap(Kep(QStringLiteral("Ikon")));
    setWindowIcon(Ikon(QStringLiteral("Ikon")));
}

// FormCreate does not use the answer: whether start-up goes on is decided by the connection to the
// system database that follows.
bool TMainForm::HelyiSzerverInditasa()
{
    MainAllapot& a = Main();
    const PgCim cim = AdatforrasFeloldasa(a.Adatforras);
    HelyiSzerverBeallitasok b = HelyiSzerverBeallitasokBetoltese(a.SQLPeldanyNev, cim.port, a.SQLFelhasznalo, a.SQLJelszo);
    // Kept for comparison, because the start may replace the password in b.
    const QString regiJelszo = b.jelszo;
    QString hiba;
    const int eredmeny = SQLSzolgaltatasInditas(b, [this](const QString& s) { SplashUzenet(s); }, &hiba);
    // Done before the result is looked at, so a new password is kept even when the start then
    // fails.
    if (b.jelszo != regiJelszo) {
        // A new cluster got a password of its own: keep it for the next start.
        a.SQLJelszo = b.jelszo;
        // Stored under host, port and user, the same values the connection is made with.
        SQLJelszoMentese(cim.host, cim.port, a.SQLFelhasznalo, b.jelszo);
    }
    // A failure that comes without a text shows no message and is told only by the false result.
    if (eredmeny != 1 && !hiba.isEmpty())
        FigyelmeztetoUzenet(QStringLiteral("Nem sikerült a helyi adatbázis-szerver indítása!\r\r") + hiba);
    return eredmeny == 1;
}

bool TMainForm::FormCreate(const QStringList& argumentumok)
{
    MainAllapot& a = Main();

    // 1. Shared hidden windows; a clean login state.
    FolyamatbanFormLetrehozasa(this);
    FeliratCegnev->clear();
    // Login data from an earlier user must not show through before a new login.
    a.AktualisFelhasznaloId = 0;
    a.FelhasznaloLoginNev.clear();
    a.FelhasznaloTeljesNev.clear();
    a.OktatasiCeg = false;

    // 2.-4. Installation values, version, command line.
    TelepitesiErtekekBeolvasasa(a, QCoreApplication::applicationDirPath());
    // QStringLiteral takes only a literal, so the macro must expand to a quoted string.
    a.ProgramVerzio = QStringLiteral(ZODODO_VERSION);
    setWindowTitle(QStringLiteral("ZELMORAVIT Lendvor"));
    QApplication::setApplicationDisplayName(QStringLiteral("ZELMORAVIT Lendvor"));
    AblakFejFelirat->setText(QStringLiteral("ZELMORAVIT Lendvor"));
    LabelVerzio->setText(a.ProgramVerzio);
    // Runs after the installation values, so these cannot overwrite what the command line sets.
    // The result tells whether a password was among the arguments.
    const bool jelszoParancssorbol = ParancssorFeldolgozas(argumentumok, a);

    // 5. The data source, then the password that belongs to it.
    AdatforrasNormalizalas(a);
    // A password from the command line wins, and no other is then looked for.
    if (!jelszoParancssorbol)
        a.SQLJelszo = SQLJelszoMeghatarozasa(a);

    // 6.-7.
    a.AblakPoziciok.clear();
    a.WindowsTermekNev = QSysInfo::prettyProductName().toUpper();
    if (a.WindowsTermekNev.isEmpty())
        a.WindowsTermekNev = QStringLiteral("n/a");
    SplashUzenet(QStringLiteral("Képek és színek betöltése"));
    // Stays on through the loading, the server start and the connection. A return added before
    // restoreOverrideCursor below would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    KepTarFormLetrehozasa(this);
    // Colours are loaded here and applied in the next step; the pictures come before both because
    // applying also sets the icons.
    SzinekBetoltese(a);
    SzinekBeallitasa();
    FelhasznaloiErtekekBeolvasasa(a);

    // 8. The local server, when this machine hosts it.
    if (HelyiSzerver(a) && GetRegFuggo(true, QStringLiteral("Running"), QStringLiteral("SQLAgent"), QStringLiteral("1"))
                               == QStringLiteral("1"))
        HelyiSzerverInditasa();

    // 9. The system database.
    const bool ok = AdatbazisKapcsolodasVagyLetrehozas(QStringLiteral("RendszerConnection"), kRendszerAdatbazis,
                                                       [this](const QString& s) { SplashUzenet(s); });
    // Restored before the result is tested, so the cursor is right on failure too.
    QApplication::restoreOverrideCursor();
    if (!ok)
        return false;

    // The steps after the system database (its tables, the user's login, the company choice
    // and entry) are not part of this version yet: the window says so plainly.
    AllapotLabel->setText(AllapotSzoveg());
    return true;
}

QString TMainForm::AllapotSzoveg() const
{
    const MainAllapot& a = Main();
    // Both values go into one arg call, so a "%2" inside the data source's name is not taken for a
    // placeholder.
    return QStringLiteral("Kapcsolódva: %1 (%2)\n\n"
                          "A rendszeradatbázis elérhető. A felhasználói bejelentkezés, a cégválasztás és a program "
                          "funkciói ebben a változatban még nem használhatók.")
        .arg(a.Adatforras, kRendszerAdatbazis);
}

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Qt sends a show event each time the window is shown again; the checks in FormShow belong to
    // the first only.
    if (m_elsoMegjelenes) {
        // Cleared before the call, because the messages in FormShow can let further events in, and
        // another show event must not start it twice.
        m_elsoMegjelenes = false;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    // Falls back to the primary screen; with neither, the size checks and the minimum width are
    // skipped.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QSize m = s->size();
        const int dpi = qRound(s->logicalDotsPerInch());
        // Each check has its own switch, on by default; only the stored text "1" keeps it on.
        const auto f = KepernyoEllenorzes(
            m.width(), m.height(), dpi,
            GetRegFuggo(true, kBeallitasok, QStringLiteral("Felbontás ellenőrzés"), QStringLiteral("1")) == QStringLiteral("1"),
            GetRegFuggo(true, kBeallitasok, QStringLiteral("DPI ellenőrzés"), QStringLiteral("1")) == QStringLiteral("1"));
        if (f.felbontas)
            FigyelmeztetoUzenet(FelbontasFigyelmeztetoSzoveg());
        if (f.dpi)
            FigyelmeztetoUzenet(DpiFigyelmeztetoSzoveg());
        // 900 is meant for 96 dpi and grows with the screen: 120 dpi gives 1125 and 144 dpi gives
        // 1350.
        setMinimumWidth(qRound(900.0 * dpi / 96.0));
    }
    const QString formatum = DatumFormatumTisztitasa(QLocale::system().dateFormat(QLocale::ShortFormat));
    if (DatumFormatumEltero(formatum)
        && GetRegFuggo(true, kBeallitasok, QStringLiteral("Dátumformátum vizsgálat induláskor"), QStringLiteral("1"))
            == QStringLiteral("1")) {
        // When the question returns false, "0" is stored and the condition above skips the check
        // at later starts. Otherwise it returns at the next start while the format still differs.
        if (!IgenNemKerdes(QStringLiteral("Figyelem"), DatumFormatumKerdes(formatum)))
            SetRegFuggo(true, kBeallitasok, QStringLiteral("Dátumformátum vizsgálat induláskor"), QStringLiteral("0"));
    }
    // The default size comes first, so a size loaded in the next step can replace it; the other
    // way round it would be lost.
    resize(915, 720);
    AblakMeretBetoltese(this);
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    // Nothing here refuses the close, so the connections are closed on each close event before the
    // base class handles it.
    FormClose();
    QMainWindow::closeEvent(e);
}

void TMainForm::FormClose()
{
    DataModule1().RendszerConnection().close();
    DataModule1().MainConnection().close();
    // Saved while the window still has its final size, for AblakMeretBetoltese at the next first
    // show.
    AblakMeretMentese(this);
}
