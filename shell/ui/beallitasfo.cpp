/*
 * Runs the settings window: a main panel of category buttons and one panel for each category, all
 * in the same layout with one shown at a time. Choosing a category checks the right, shows the
 * panel and loads its values; saving or cancelling leads back to the main panel. m_aktualis names
 * the panel on show and decides what the save, cancel, help and close actions do. The company
 * address panel is built and handled here, while the other panels load and save themselves.
 * Database errors caught here become a message.
 */
#include "shell/ui/beallitasfo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <array>

#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/egypeldany.h"
#include "core/ui/keptar.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "nav/ui/navonlineszamlabeall.h"
#include "shell/cimadatoklogika.h"
#include "shell/ui/beallitaspanelaltalanos.h"
#include "shell/ui/beallitaspanelkezeles.h"
#include "shell/ui/beallitaspanelzododozas.h"
#include "shell/ui/beallitaspanelek.h"
#include "shell/ui/mainform.h"

namespace {

using Panel = TBeallitasFoForm::Panel;

// Rights beside the panel table's: the invoicing pair and the tax authority's account.
const QString kJogZododozas = QStringLiteral("BEALLIT_ZODODOZAS");
const QString kJogKezeles = QStringLiteral("BEALLIT_KEZELES");
const QString kJogNavBekotes = QStringLiteral("NAVBEKOTES");

const QString kCim = QStringLiteral("Beállítások");
const QString kFigyelmeztetes = QStringLiteral("Figyelmeztetés");

// One panel of the window: its object name, the caption of the button or menu item that
// opens it, its right, help page, design size and header picture.
struct PanelLeiras {
    Panel panel;
    // Serves as the widget's object name as well: PanelWidget finds the panel by it, so the two
    // must stay equal.
    const char* nev;
    const char16_t* felirat;
    // Empty means that no right belongs to the panel; JogKodok leaves such a row out.
    const char16_t* jog;
    const char* sugo;
    int szelesseg;
    int magassag;
    const char* kep;
};

// Leiras indexes this table with the numeric value of Panel, so the rows must stand in the order
// of the enumeration, and a new panel needs its row at the matching place. Captions are UTF-16
// because of their accented letters; the names read as Latin-1 are plain ASCII.
constexpr std::array<PanelLeiras, 12> kPanelek{{
    {Panel::Fo, "FoPanel", u"Beállítások", u"", "beallitasok.htm", 573, 407, "BigBeallitasok"},
    {Panel::Cimadatok, "CimadatokPanel", u"Céges címadatok", u"BEALLIT_CEGESCIMADATOK", "beallitasok_cimadatok.htm",
     977, 327, "BigCimAdatok"},
    {Panel::AltBeall, "AltBeallPanel", u"Általános beállítások", u"BEALLIT_ALTALANOS", "beallitasok_altalanos.htm", 761,
     303, "BigAltBeall"},
    {Panel::Zododozas, "ZododozasPanel", u"Számlázási beállítások", u"BEALLIT_ZODODOZAS", "beallitasok_szamlazas.htm",
     889, 519, "BigZododotomb"},
    {Panel::Ajanlat, "AjanlatPanel", u"Árajánlat beállításai", u"BEALLIT_ARAJANLAT", "beallitasok_ajanlat.htm", 425,
     309, "BigArajanlat"},
    {Panel::Dijbekero, "DijbekeroPanel", u"Díjbekérő beállításai", u"BEALLIT_DIJBEKERO", "beallitasok_dijbekero.htm",
     425, 187, "BigProforma"},
    {Panel::TIG, "TIGPanel", u"Teljesítési igazolás beállításai", u"BEALLIT_TIG", "beallitasok_tig.htm", 425, 215,
     "BigMenuBlue"},
    {Panel::Hazipenztar, "HazipenztarPanel", u"Házipénztár beállítások", u"BEALLIT_HAZIPENZTAR",
     "beallitasok_hazipenztar.htm", 369, 263, "BigSafe"},
    {Panel::Szallitolevel, "SzallitolevelPanel", u"Szállítólevél beállításai", u"BEALLIT_SZALLITOLEVEL",
     "beallitasok_szallitolevel.htm", 865, 239, "BigSzallitolevel"},
    {Panel::Kezeles, "KezelesPanel", u"Kezelési beállítások", u"BEALLIT_KEZELES", "beallitasok_kezeles.htm", 865, 325,
     "BigKezeles"},
    {Panel::Nyomt, "NyomtPanel", u"Nyomtató beállítások", u"BEALLIT_NYOMTATO", "beallitasok_nyomtato.htm", 457, 375,
     "BigNyomtat"},
    {Panel::Szin, "SzinPanel", u"Színek testre szabása", u"BEALLIT_SZINEK", "beallitasok_szinek.htm", 409, 319,
     "BigSzinek"},
}};

const PanelLeiras& Leiras(Panel p)
{
    return kPanelek[static_cast<std::size_t>(p)];
}

QString Felirat(Panel p)
{
    return QString::fromUtf16(Leiras(p).felirat);
}

// Captions may carry the "&" that marks a shortcut letter, which a header would show as a
// character: "&Mentés" becomes "Mentés".
QString MnemonikNelkul(QString s)
{
    return s.remove(u'&');
}

// The notice box: a fill with a dotted border.
class TFigyelemDoboz : public QFrame {
public:
    using QFrame::QFrame;
    // Both colours are filled in by SzinekBeallitasa, which also asks for the repaint.
    QColor kitoltes;
    QColor keret;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(rect(), kitoltes);
        p.setPen(QPen(keret, 1, Qt::DotLine));
        // With a one-pixel pen drawRect reaches one pixel beyond the given width and height. In a
        // box 100 pixels wide the right edge would fall on column 100, outside the last column 99,
        // so the rectangle is made one smaller each way.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        QFrame::paintEvent(e);
    }
};

// The parent owns the field. The length limit holds for typed and pasted text and counts
// characters.
QLineEdit* Mezo(QWidget* szulo, const char* nev, int hossz)
{
    auto* e = new QLineEdit(szulo);
    e->setObjectName(QString::fromLatin1(nev));
    e->setMaxLength(hossz);
    return e;
}

QCheckBox* Jelolo(QWidget* szulo, const char* nev, const QString& felirat)
{
    auto* c = new QCheckBox(felirat, szulo);
    c->setObjectName(QString::fromLatin1(nev));
    return c;
}

} // namespace

TBeallitasFoForm* BeallitasFoForm()
{
    return TEgyPeldany<TBeallitasFoForm>::Peldany();
}

void BeallitasokMegnyitasa(QWidget* parent)
{
    // The window lives on the stack and exec blocks until it closes, so it is gone before its
    // parent can try to delete it.
    TBeallitasFoForm w(parent);
    w.exec();
}

AdoszamOnlineLekerdezes& TBeallitasFoForm::AlapOnlineAdoszamLekerdezes()
{
    // Returned by reference so that start-up code can assign it. The constructor reads it, which
    // means a change reaches windows created afterwards.
    static AdoszamOnlineLekerdezes h;
    return h;
}

// Builds the panels first, then the buttons, then the account function, because the closing
// PanelMegjelenit call finds panels by name, sets the buttons and looks at NavFiokBeallitas. The
// online query is taken from the shared default, and a caller may replace the member for one
// window.
TBeallitasFoForm::TBeallitasFoForm(QWidget* parent)
    : TAlapAblak(parent), OnlineAdoszamLekerdezes(AlapOnlineAdoszamLekerdezes())
{
    setObjectName(QStringLiteral("BeallitasFoForm"));
    TEgyPeldany<TBeallitasFoForm>::Bejelentkezes(this);
    Fejlec(kCim, QString::fromLatin1(Leiras(Panel::Fo).kep));

    auto* l = new QVBoxLayout(Tartalom());
    l->setContentsMargins(0, 0, 0, 0);
    FoPanelKeszites();
    CimadatokPanelKeszites();
    l->addWidget(FoPanel);
    l->addWidget(CimadatokPanel);
    AltBeallPanel = new TAltBeallPanel(Tartalom());
    ZododozasPanel = new TZododozasPanel(Tartalom());
    KezelesPanel = new TKezelesPanel(Tartalom());
    Panelek = new TBeallitasPanelek(this, Tartalom());
    // The panels share one layout, where a hidden widget takes no room. They must be direct
    // children of Tartalom() for PanelWidget to find them.
    QList<QWidget*> panelek{AltBeallPanel, ZododozasPanel, KezelesPanel};
    panelek += Panelek->Panelek();
    for (QWidget* w : panelek)
        l->addWidget(w);

    NavFeladasBtn = GombHozzaadasa(QStringLiteral("&NAV bekötés"), QKeySequence(Qt::ALT | Qt::Key_N),
                                   QStringLiteral("safe"), GombOldal::Bal);
    NavFeladasBtn->setObjectName(QStringLiteral("NavFeladasBtn"));
    connect(NavFeladasBtn, &QPushButton::clicked, this, &TBeallitasFoForm::NavFeladasBtnClick);
    OkBtn = RendbenGombHozzaadasa(QStringLiteral("&Mentés"));
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    MegseBtn = MegseGombHozzaadasa(QStringLiteral("Bezárás"), QStringLiteral("Kilep"));
    MegseBtn->setObjectName(QStringLiteral("MegseBtn"));

    // On success the number saved by the account window becomes the original one, so the next
    // check of the address panel compares against what is now stored. A cancelled account window
    // leaves it alone.
    NavFiokBeallitas = [](TBeallitasFoForm& ablak) {
        QString mentett;
        if (!NavFiokBeallitasMegnyitasa(ablak.EditAdoszam->text(), mentett))
            return false;
        ablak.EredetiAdoszam = mentett;
        return true;
    };
    PanelMegjelenit(Panel::Fo);
}

TBeallitasFoForm::~TBeallitasFoForm()
{
    TEgyPeldany<TBeallitasFoForm>::Kijelentkezes(this);
}

void TBeallitasFoForm::FoPanelKeszites()
{
    FoPanel = new QWidget(Tartalom());
    FoPanel->setObjectName(QStringLiteral("FoPanel"));
    auto* l = new QVBoxLayout(FoPanel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);

    KategoriaFelirat = new QLabel(QStringLiteral("Válasszon kategóriát!"), FoPanel);
    KategoriaFelirat->setObjectName(QStringLiteral("KategoriaFelirat"));
    QFont f = KategoriaFelirat->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    KategoriaFelirat->setFont(f);
    l->addWidget(KategoriaFelirat);

    // Makes one category button, captioned from the panel table so that the button and the header
    // of its panel read the same. The click handler copies the panel value, since it runs long
    // after this helper has returned.
    const auto gomb = [this](QWidget* szulo, const char* nev, Panel p, const char* kep) {
        auto* g = new TAlakosGomb(Felirat(p), {}, szulo);
        g->setObjectName(QString::fromLatin1(nev));
        g->setMinimumHeight(84);
        g->setIconSize(QSize(40, 40));
        g->SetKepNev(QString::fromLatin1(kep));
        g->setMinimumWidth(160);
        connect(g, &QPushButton::clicked, this, [this, p] { KategoriaValasztas(p); });
        return g;
    };

    FoBeallitasokCsoport = new QGroupBox(QStringLiteral("Fő beállítási lehetőségek"), FoPanel);
    FoBeallitasokCsoport->setObjectName(QStringLiteral("FoBeallitasokCsoport"));
    auto* fg = new QGridLayout(FoBeallitasokCsoport);
    CegesBeallBtn = gomb(FoBeallitasokCsoport, "CegesBeallBtn", Panel::Cimadatok, "BigCimAdatok");
    AltBeallBtn = gomb(FoBeallitasokCsoport, "AltBeallBtn", Panel::AltBeall, "BigAltBeall");
    ZododozasBeallBtn = gomb(FoBeallitasokCsoport, "ZododozasBeallBtn", Panel::Zododozas, "BigZododotomb");
    AjanlatBeallBtn = gomb(FoBeallitasokCsoport, "AjanlatBeallBtn", Panel::Ajanlat, "BigArajanlat");
    DijbekeroBeallBtn = gomb(FoBeallitasokCsoport, "DijbekeroBeallBtn", Panel::Dijbekero, "BigProforma");
    EgyebBeallBtn = new TAlakosGomb(QStringLiteral("Egyéb beállítások"), {}, FoBeallitasokCsoport);
    EgyebBeallBtn->setObjectName(QStringLiteral("EgyebBeallBtn"));
    EgyebBeallBtn->setMinimumHeight(84);
    EgyebBeallBtn->setIconSize(QSize(40, 40));
    EgyebBeallBtn->SetKepNev(QStringLiteral("BigBeallitasok"));
    connect(EgyebBeallBtn, &QPushButton::clicked, this, &TBeallitasFoForm::EgyebBeallBtnClick);
    fg->addWidget(CegesBeallBtn, 0, 0);
    fg->addWidget(AltBeallBtn, 0, 1);
    fg->addWidget(ZododozasBeallBtn, 0, 2);
    fg->addWidget(AjanlatBeallBtn, 1, 0);
    fg->addWidget(DijbekeroBeallBtn, 1, 1);
    fg->addWidget(EgyebBeallBtn, 1, 2);
    l->addWidget(FoBeallitasokCsoport);

    GepiBeallitasokCsoport = new QGroupBox(QStringLiteral("Gépre vonatkozó (egyéni) beállítások"), FoPanel);
    GepiBeallitasokCsoport->setObjectName(QStringLiteral("GepiBeallitasokCsoport"));
    auto* gg = new QHBoxLayout(GepiBeallitasokCsoport);
    KezelesBeallBtn = gomb(GepiBeallitasokCsoport, "KezelesBeallBtn", Panel::Kezeles, "BigKezeles");
    NyomtBeallBtn = gomb(GepiBeallitasokCsoport, "NyomtBeallBtn", Panel::Nyomt, "BigNyomtat");
    SzinBeallBtn = gomb(GepiBeallitasokCsoport, "SzinBeallBtn", Panel::Szin, "BigSzinek");
    gg->addWidget(KezelesBeallBtn);
    gg->addWidget(NyomtBeallBtn);
    gg->addWidget(SzinBeallBtn);
    l->addWidget(GepiBeallitasokCsoport);

    auto* doboz = new TFigyelemDoboz(FoPanel);
    // Kept under its base type in the class; SzinekBeallitasa casts it back without a check, so
    // the object must remain a TFigyelemDoboz.
    FigyelemPanel = doboz;
    FigyelemPanel->setObjectName(QStringLiteral("FigyelemPanel"));
    auto* dl = new QHBoxLayout(FigyelemPanel);
    dl->setContentsMargins(10, 8, 10, 8);
    auto* ikon = new QLabel(FigyelemPanel);
    ikon->setObjectName(QStringLiteral("FigyelemKep"));
    ikon->setPixmap(Ikon(QStringLiteral("sminfo")).pixmap(16, 16));
    auto* szoveg = new QLabel(
        QStringLiteral("A beállítások érvénybe lépéséhez nincs szükség a program újraindítására!"), FigyelemPanel);
    szoveg->setObjectName(QStringLiteral("FigyelemLabel"));
    szoveg->setWordWrap(true);
    dl->addWidget(ikon, 0, Qt::AlignTop);
    dl->addWidget(szoveg, 1);
    l->addWidget(FigyelemPanel);
    l->addStretch(1);

    EgyebBeallMenu = new QMenu(this);
    EgyebBeallMenu->setObjectName(QStringLiteral("EgyebBeallMenu"));
    // This first entry is a heading: it has no handler, and choosing it just closes the menu.
    QAction* fej = EgyebBeallMenu->addAction(QStringLiteral("Kattintson a kívánt beállításra:"));
    QFont ff = fej->font();
    ff.setBold(true);
    fej->setFont(ff);
    for (Panel p : {Panel::Szallitolevel, Panel::TIG, Panel::Hazipenztar}) {
        QAction* a = EgyebBeallMenu->addAction(Felirat(p));
        // The menu item's name derives from the panel's: "TIGPanel" gives "TIGMenu".
        a->setObjectName(QString::fromLatin1(Leiras(p).nev).replace(QStringLiteral("Panel"), QStringLiteral("Menu")));
        connect(a, &QAction::triggered, this, [this, p] { KategoriaValasztas(p); });
    }

    FoPanel->setMinimumSize(Leiras(Panel::Fo).szelesseg, Leiras(Panel::Fo).magassag);
}

void TBeallitasFoForm::CimadatokPanelKeszites()
{
    CimadatokPanel = new QWidget(Tartalom());
    CimadatokPanel->setObjectName(QStringLiteral("CimadatokPanel"));
    auto* l = new QGridLayout(CimadatokPanel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setHorizontalSpacing(10);
    l->setVerticalSpacing(8);

    // The label is created without a parent and gets one from addWidget, because the grid is
    // already installed on its group box. The buddy link sends a label's shortcut to its field.
    const auto cimke = [](QGridLayout* g, int sor, const QString& szoveg, QWidget* mezo) {
        auto* c = new QLabel(szoveg);
        c->setBuddy(mezo);
        g->addWidget(c, sor, 0);
        g->addWidget(mezo, sor, 1);
    };

    // An address group: name, country, postcode, city and address.
    const auto cimCsoport = [&](const QString& felirat, const char* nev, const std::array<QLineEdit**, 5>& mezok,
                                const std::array<const char*, 5>& mezoNevek) {
        // The lengths, captions, field pointers and names are matched by index: i = 2 is the
        // postcode with at most 10 characters. The fields come in as pointers to the class's own
        // pointers, so the helper can set those members.
        static constexpr int kHosszak[] = {100, 40, 10, 40, 100};
        static constexpr const char16_t* kFeliratok[] = {u"Név:", u"Ország:", u"Irányítószám:", u"Város:", u"Cím:"};
        auto* g = new QGroupBox(felirat, CimadatokPanel);
        g->setObjectName(QString::fromLatin1(nev));
        auto* gl = new QGridLayout(g);
        for (std::size_t i = 0; i < mezok.size(); ++i) {
            *mezok[i] = Mezo(g, mezoNevek[i], kHosszak[i]);
            cimke(gl, static_cast<int>(i), QString::fromUtf16(kFeliratok[i]), *mezok[i]);
        }
        return g;
    };
    auto* szla = cimCsoport(QStringLiteral("Számlázási cím"), "SzamlazasiCimCsoport",
                            {&EditCegNev, &EditCegOrszag, &EditCegIrsz, &EditCegVaros, &EditCegCim},
                            {"EditCegNev", "EditCegOrszag", "EditCegIrsz", "EditCegVaros", "EditCegCim"});
    // The company's name is kept in company maintenance.
    EditCegNev->setReadOnly(true);
    // Without focus the read-only name is passed over by the Tab key, and the country is the first
    // field reached.
    EditCegNev->setFocusPolicy(Qt::NoFocus);
    auto* pos = cimCsoport(QStringLiteral("Postázási cím"), "PostazasiCimCsoport",
                           {&EditPosNev, &EditPosOrszag, &EditPosIrsz, &EditPosVaros, &EditPosCim},
                           {"EditPosNev", "EditPosOrszag", "EditPosIrsz", "EditPosVaros", "EditPosCim"});

    BtnCimatvet = new QPushButton(QStringLiteral("Számlázási &cím átvétele >>"), CimadatokPanel);
    BtnCimatvet->setObjectName(QStringLiteral("BtnCimatvet"));
    connect(BtnCimatvet, &QPushButton::clicked, this, &TBeallitasFoForm::BtnCimatvetClick);

    auto* tovabbi = new QGroupBox(QStringLiteral("Számlán szereplő további adatok"), CimadatokPanel);
    tovabbi->setObjectName(QStringLiteral("TovabbiAdatokCsoport"));
    auto* tg = new QGridLayout(tovabbi);
    EditAdoszam = Mezo(tovabbi, "EditAdoszam", 20);
    EditEUAdoszam = Mezo(tovabbi, "EditEUAdoszam", 20);
    cimke(tg, 0, QStringLiteral("Adószám:"), EditAdoszam);
    cimke(tg, 1, QStringLiteral("EU adószám:"), EditEUAdoszam);
    CBKiallitoOrszag = Jelolo(tovabbi, "CBKiallitoOrszag", QStringLiteral("Ország megjelenítése a számlán"));
    tg->addWidget(CBKiallitoOrszag, 2, 0, 1, 2);
    EditKiallitoMemo = new QPlainTextEdit(tovabbi);
    EditKiallitoMemo->setObjectName(QStringLiteral("EditKiallitoMemo"));
    EditKiallitoMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Otherwise Tab would type a tab character into the notes and the keyboard could not move on
    // from here.
    EditKiallitoMemo->setTabChangesFocus(true);
    // Seven lines are what the invoice has room for: the box shows that many.
    EditKiallitoMemo->setFixedHeight(EditKiallitoMemo->fontMetrics().lineSpacing() * EgyebAdatokMaxSor
                                     + 2 * EditKiallitoMemo->frameWidth()
                                     + static_cast<int>(2 * EditKiallitoMemo->document()->documentMargin()) + 2);
    auto* memoCimke = new QLabel(
        QStringLiteral("&Egyéb adatok (pl. EV-szám, bankszámlaszám, telefon, fax, webcím, stb.):"), tovabbi);
    memoCimke->setBuddy(EditKiallitoMemo);
    memoCimke->setWordWrap(true);
    tg->addWidget(memoCimke, 0, 2);
    tg->addWidget(EditKiallitoMemo, 1, 2, 3, 1);
    tg->setColumnStretch(1, 1);
    tg->setColumnStretch(2, 2);
    connect(EditKiallitoMemo, &QPlainTextEdit::textChanged, this, [this] {
        // The memo takes no more than its stored length.
        const QString s = EditKiallitoMemo->toPlainText();
        // m_memoUtolso holds the last text that fitted. A change that goes over the limit is
        // undone as a whole: a long paste disappears entirely and is not cut to size.
        if (EgyebAdatokBelefer(s)) {
            m_memoUtolso = s;
            return;
        }
        // Restoring the text would raise textChanged again; the blocker stops the handler from
        // calling itself.
        const QSignalBlocker b(EditKiallitoMemo);
        EditKiallitoMemo->setPlainText(m_memoUtolso);
        EditKiallitoMemo->moveCursor(QTextCursor::End);
    });

    auto* egyeb = new QGroupBox(QStringLiteral("Egyéb céges adatokra vonatkozó beállítások"), CimadatokPanel);
    egyeb->setObjectName(QStringLiteral("EgyebCegesAdatokCsoport"));
    auto* eg = new QGridLayout(egyeb);
    eg->addWidget(new QLabel(QStringLiteral("Listák, kimutatások bal felső sarkába nyomtatható adatok:"), egyeb), 0, 0,
                  1, 2);
    EditListaSor1 = Mezo(egyeb, "EditListaSor1", 80);
    EditListaSor1->setToolTip(QStringLiteral("Az 1. sor maximum 80 karakter lehet!"));
    EditListaSor2 = Mezo(egyeb, "EditListaSor2", 35);
    EditListaSor2->setToolTip(QStringLiteral("A 2. sor maximum 35 karakter lehet!"));
    cimke(eg, 1, QStringLiteral("1. sor (pl. cégnév):"), EditListaSor1);
    cimke(eg, 2, QStringLiteral("2. sor (pl. adószám, telefonszám):"), EditListaSor2);
    CBKATA = Jelolo(egyeb, "CBKATA", QStringLiteral("KATA (kisadózók tételes adója) szerint adózik a cég"));
    CBFelhasznaloNyomt = Jelolo(egyeb, "CBFelhasznaloNyomt",
                                QStringLiteral("Felhasználói fiók (teljes név) megjelenítése a bizonylatokon"));
    eg->addWidget(CBKATA, 1, 2);
    eg->addWidget(CBFelhasznaloNyomt, 2, 2);
    eg->setColumnStretch(1, 1);

    l->addWidget(szla, 0, 0);
    l->addWidget(BtnCimatvet, 0, 1, Qt::AlignVCenter);
    l->addWidget(pos, 0, 2);
    l->addWidget(tovabbi, 1, 0, 1, 3);
    l->addWidget(egyeb, 2, 0, 1, 3);
    l->setColumnStretch(0, 1);
    l->setColumnStretch(2, 1);

    // The six address fields are watched for their exit steps, the notes box for the Escape key.
    // The postal name, country and address have no exit step and are left out.
    for (QObject* o : std::initializer_list<QObject*>{EditCegOrszag, EditCegIrsz, EditCegVaros, EditCegCim, EditPosIrsz,
                                                      EditPosVaros, EditKiallitoMemo})
        o->installEventFilter(this);
    CimadatokPanel->setMinimumSize(Leiras(Panel::Cimadatok).szelesseg, Leiras(Panel::Cimadatok).magassag);
    CimadatokPanel->hide();
}

// Collects the eleven rights of the table and adds the tax authority account's, twelve in all. The
// invoicing and handling rights need no extra line, since their panels' rows already carry them.
QStringList TBeallitasFoForm::JogKodok()
{
    QStringList kodok;
    for (const PanelLeiras& p : kPanelek)
        if (*p.jog)
            kodok << QString::fromUtf16(p.jog);
    kodok << kJogNavBekotes;
    return kodok;
}

// Looks at direct children only, so a widget of the same name deeper inside a panel can't be
// mistaken for it. The result is null when no such panel was built.
QWidget* TBeallitasFoForm::PanelWidget(Panel panel) const
{
    return Tartalom()->findChild<QWidget*>(QString::fromLatin1(Leiras(panel).nev), Qt::FindDirectChildrenOnly);
}

// Hides every panel, shows the wanted one and sets the buttons to suit it. The main panel has no
// save button and its other button closes the window; in a category the same button cancels. It
// loads no values, which is left to KategoriaValasztas.
void TBeallitasFoForm::PanelMegjelenit(Panel panel)
{
    // The centre is taken before anything is hidden, because the window's size changes with the
    // panel and is to grow or shrink around the same point.
    const QPoint kozep = BeallitasAblakKozeppont(this);
    for (const PanelLeiras& p : kPanelek) {
        if (QWidget* w = PanelWidget(p.panel))
            w->hide();
    }
    m_aktualis = panel;
    PanelWidget(panel)->show();
    const bool fo = panel == Panel::Fo;
    if (fo)
        AblakFejFrissites(QString::fromLatin1(Leiras(Panel::Fo).kep), kCim);
    MegseBtn->setText(fo ? QStringLiteral("Bezárás") : QStringLiteral("Mégse"));
    OkBtn->setVisible(!fo);
    OkBtn->setEnabled(!fo);
    NavFeladasBtn->setVisible(panel == Panel::Cimadatok);
    NavFeladasBtn->setEnabled(panel == Panel::Cimadatok && static_cast<bool>(NavFiokBeallitas));
    // Recalculates the layout at once; otherwise the new size would come with a later event and
    // the placing below would work with the old one.
    layout()->activate();
    // The constructor's call comes before the window is on screen, and showEvent places it then.
    if (isVisible())
        BeallitasAblakPozicio(this, kozep.x(), kozep.y());
}

void TBeallitasFoForm::AblakFejFrissites(const QString& kepNev, const QString& felirat)
{
    Fejlec(MnemonikNelkul(felirat), kepNev);
    // The title stays the same in every category; only the header names the panel.
    setWindowTitle(kCim);
}

bool TBeallitasFoForm::KategoriaJogosultsag(Panel panel)
{
    if (panel == Panel::Zododozas) {
        // The company groups need the invoicing right, the machine group the handling right.
        const MainAllapot& m = Main();
        // The second right is asked only when the first is missing. Either one opens the panel,
        // and KategoriaValasztas then tells the panel which of them the user has.
        return JogosultsagEllenorzesCegFelhasznalo(kJogZododozas, m.AktualisCegId, m.AktualisFelhasznaloId, true)
               || JogosultsagEllenorzes(kJogKezeles);
    }
    return JogosultsagEllenorzes(QString::fromUtf16(Leiras(panel).jog));
}

// Opens a category in fixed steps: right, existence of the panel, display, header, then loading. A
// missing right or an unknown panel ends it with the main panel still showing.
void TBeallitasFoForm::KategoriaValasztas(Panel panel)
{
    if (panel == Panel::Fo)
        return;
    try {
        if (!KategoriaJogosultsag(panel))
            return;
        // The other categories come with their panels.
        if (panel != Panel::Cimadatok && panel != Panel::AltBeall && panel != Panel::Zododozas
            && panel != Panel::Kezeles && !Panelek->Kezeli(panel))
            return;
        // The panel is on screen before its values load, so a database error during loading has to
        // bring the main panel back, which the catch does.
        PanelMegjelenit(panel);
        AblakFejFrissites(QString::fromLatin1(Leiras(panel).kep), Felirat(panel));
        const MainAllapot& m = Main();
        switch (panel) {
        case Panel::Cimadatok: CimadatokBetoltes(); break;
        case Panel::AltBeall: AltBeallPanel->Betoltes(); break;
        case Panel::Zododozas:
            // The two rights are passed separately, so a user holding one of them can be given
            // just the groups that belong to it.
            ZododozasPanel->Betoltes(
                JogosultsagEllenorzesCegFelhasznalo(kJogZododozas, m.AktualisCegId, m.AktualisFelhasznaloId, true),
                JogosultsagEllenorzesCegFelhasznalo(kJogKezeles, m.AktualisCegId, m.AktualisFelhasznaloId, true));
            break;
        case Panel::Kezeles: KezelesPanel->Betoltes(); break;
        default: Panelek->Betoltes(panel); break;
        }
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        PanelMegjelenit(Panel::Fo);
    }
}

void TBeallitasFoForm::CimadatokBetoltes()
{
    const MainAllapot& m = Main();
    const TCimadatok a = CimadatokBetoltese(DataModule1().MainConnection(), DataModule1().RendszerConnection(),
                                            m.AktualisCegId);
    // While this is set, eventFilter runs no exit step, so putting in stored values can't set off
    // postcode look-ups.
    m_betoltes = true;
    CimadatokPanelre(a);
    m_betoltes = false;
    // Kept as loaded, so that the save can tell a changed tax number from an untouched one.
    EredetiAdoszam = a.Adoszam;
    // When Enter moves between fields, the copy button and the notes box take focus by mouse alone
    // and drop out of the keyboard order.
    const Qt::FocusPolicy fokusz = m.EnterNavigacio ? Qt::ClickFocus : Qt::StrongFocus;
    BtnCimatvet->setFocusPolicy(fokusz);
    EditKiallitoMemo->setFocusPolicy(fokusz);
    EditCegOrszag->setFocus();
}

// Reads the panel exactly as typed, with no trimming. The two addresses are filled by position, so
// the order name, country, postcode, city, address must match the structure.
TCimadatok TBeallitasFoForm::CimadatokPanelrol() const
{
    TCimadatok a;
    a.Szla = {EditCegNev->text(), EditCegOrszag->text(), EditCegIrsz->text(), EditCegVaros->text(), EditCegCim->text()};
    a.Pos = {EditPosNev->text(), EditPosOrszag->text(), EditPosIrsz->text(), EditPosVaros->text(), EditPosCim->text()};
    a.Adoszam = EditAdoszam->text();
    a.EUAdoszam = EditEUAdoszam->text();
    a.OrszagMegjelenites = CBKiallitoOrszag->isChecked();
    a.EgyebAdatok = EditKiallitoMemo->toPlainText();
    a.ListaSor1 = EditListaSor1->text();
    a.ListaSor2 = EditListaSor2->text();
    a.Kata = CBKATA->isChecked();
    a.KeszitoNyomtatasa = CBFelhasznaloNyomt->isChecked();
    return a;
}

void TBeallitasFoForm::CimadatokPanelre(const TCimadatok& a)
{
    EditCegNev->setText(a.Szla.Nev);
    EditCegOrszag->setText(a.Szla.Orszag);
    EditCegIrsz->setText(a.Szla.Irsz);
    EditCegVaros->setText(a.Szla.Varos);
    EditCegCim->setText(a.Szla.Cim);
    EditPosNev->setText(a.Pos.Nev);
    EditPosOrszag->setText(a.Pos.Orszag);
    EditPosIrsz->setText(a.Pos.Irsz);
    EditPosVaros->setText(a.Pos.Varos);
    EditPosCim->setText(a.Pos.Cim);
    EditAdoszam->setText(a.Adoszam);
    EditEUAdoszam->setText(a.EUAdoszam);
    CBKiallitoOrszag->setChecked(a.OrszagMegjelenites);
    // Set before the text, because setting the text runs the length check. If a stored text is
    // over the limit, the check then puts back that same text and not the one of an earlier load.
    m_memoUtolso = a.EgyebAdatok;
    EditKiallitoMemo->setPlainText(a.EgyebAdatok);
    EditListaSor1->setText(a.ListaSor1);
    EditListaSor2->setText(a.ListaSor2);
    CBKATA->setChecked(a.Kata);
    CBFelhasznaloNyomt->setChecked(a.KeszitoNyomtatasa);
}

// Runs one exit step on a copy of the panel and writes the result back to the fields. A database
// error shows its message and leaves the fields as they were. Billing country and billing address
// are not written back, so a step that changed those would have no effect.
void TBeallitasFoForm::CimadatokLepes(const std::function<void(TCimadatok&)>& lepes)
{
    TCimadatok a = CimadatokPanelrol();
    // Postcodes and cities are trimmed before the step sees them. As they are written back below,
    // " 6720 " becomes "6720" in the field as well.
    for (QString* s : {&a.Szla.Irsz, &a.Szla.Varos, &a.Pos.Irsz, &a.Pos.Varos})
        *s = s->trimmed();
    try {
        lepes(a);
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return;
    }
    // Only the address fields change; the rest keep their cursor and undo.
    const auto ir = [](QLineEdit* e, const QString& s) {
        if (e->text() != s)
            e->setText(s);
    };
    ir(EditCegIrsz, a.Szla.Irsz);
    ir(EditCegVaros, a.Szla.Varos);
    ir(EditPosOrszag, a.Pos.Orszag);
    ir(EditPosIrsz, a.Pos.Irsz);
    ir(EditPosVaros, a.Pos.Varos);
    ir(EditPosCim, a.Pos.Cim);
}

// Picks the step for the field just left. Billing fields can pass their value on to the postal
// address, while postal fields work on the postal address alone. The notes box is watched too, but
// matches no branch, so leaving it does nothing.
void TBeallitasFoForm::CimadatokMezoElhagyasa(QObject* mezo)
{
    QSqlDatabase db = DataModule1().MainConnection();
    if (mezo == EditCegIrsz) {
        CimadatokLepes([&](TCimadatok& a) { CegIrszElhagyasa(db, a, m_cegIrszBelepeskor); });
        // The value just handled becomes the new entry value, so the next exit compares with it
        // and not with the older one.
        m_cegIrszBelepeskor = EditCegIrsz->text();
    } else if (mezo == EditCegVaros) {
        CimadatokLepes([&](TCimadatok& a) { CegVarosElhagyasa(db, a); });
    } else if (mezo == EditCegOrszag) {
        CimadatokLepes([](TCimadatok& a) { PostaiMezoKitoltese(a.Szla.Orszag.trimmed(), a.Pos.Orszag); });
    } else if (mezo == EditCegCim) {
        CimadatokLepes([](TCimadatok& a) { PostaiMezoKitoltese(a.Szla.Cim.trimmed(), a.Pos.Cim); });
    } else if (mezo == EditPosIrsz) {
        CimadatokLepes([&](TCimadatok& a) { IrszElhagyasa(db, a.Pos, m_posIrszBelepeskor); });
        m_posIrszBelepeskor = EditPosIrsz->text();
    } else if (mezo == EditPosVaros) {
        CimadatokLepes([&](TCimadatok& a) { VarosElhagyasa(db, a.Pos); });
    }
}

// Remembers a postcode on entry, so that its exit step can see whether it was changed, and starts
// the exit steps when focus leaves. Apart from the Escape key in the notes box, events go on to
// the base class and the fields behave as usual.
bool TBeallitasFoForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == EditCegIrsz)
            m_cegIrszBelepeskor = EditCegIrsz->text().trimmed();
        else if (o == EditPosIrsz)
            m_posIrszBelepeskor = EditPosIrsz->text().trimmed();
    } else if (e->type() == QEvent::FocusOut) {
        // Leaving the window (a message box, a menu) is no exit of the field.
        const Qt::FocusReason ok = static_cast<QFocusEvent*>(e)->reason();
        // Opening a menu or another window would otherwise start a look-up in the middle of an
        // edit. Nothing runs during loading or when a different panel is current.
        if (ok != Qt::ActiveWindowFocusReason && ok != Qt::PopupFocusReason && !m_betoltes
            && m_aktualis == Panel::Cimadatok)
            CimadatokMezoElhagyasa(o);
    } else if (e->type() == QEvent::KeyPress && o == EditKiallitoMemo) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad flag is ignored, but Escape with Shift, Ctrl or Alt is left to the box.
        if (k->key() == Qt::Key_Escape && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            MegseBtn->click();
            // The key counts as used up; passing it on could cancel twice, once for the panel and
            // once for the window.
            return true;
        }
    }
    return TAlapAblak::eventFilter(o, e);
}

// Copies the billing address over the postal one as typed on the panel, without saving.
// EredetiAdoszam stays, so a tax number edited before the click still counts as changed.
void TBeallitasFoForm::BtnCimatvetClick()
{
    TCimadatok a = CimadatokPanelrol();
    SzamlazasiCimAtvetele(a.Szla, a.Pos);
    CimadatokPanelre(a);
}

// Checks the panel and saves it, returning true only when the save succeeded. Any refusal leaves
// the panel open with the focus on the field concerned; a database error shows its message and
// returns false too.
bool TBeallitasFoForm::CimadatokMentes()
{
    QSqlDatabase db = DataModule1().MainConnection();
    const TCimadatok a = CimadatokPanelrol();
    QList<CimadatokKerdes> igenek;
    // The check stops at the first problem, so it is repeated after each yes. If it asks two
    // questions, the first pass returns the first one, the second pass knows that answer and
    // returns the other, and the third finds nothing and ends the loop.
    for (;;) {
        TCimadatokEllenorzes e;
        try {
            e = CimadatokEllenorzese(db, a, EredetiAdoszam, Main().OktatasiCeg, OnlineAdoszamLekerdezes, igenek);
        } catch (const AdatbazisHiba& h) {
            HibaUzenet(h.Szoveg());
            return false;
        }
        if (e.Ervenyes())
            break;
        // The tax number is the starting choice, so its own case below has nothing to set.
        QWidget* mezo = EditAdoszam;
        switch (e.Hely) {
        case CimadatokMezo::Irsz: mezo = EditCegIrsz; break;
        case CimadatokMezo::Varos: mezo = EditCegVaros; break;
        case CimadatokMezo::Cim: mezo = EditCegCim; break;
        case CimadatokMezo::Adoszam: break;
        case CimadatokMezo::EgyebAdatok: mezo = EditKiallitoMemo; break;
        }
        if (e.Eredmeny == TCimadatokEllenorzes::Fajta::Uzenet) {
            // Some checks have already shown their message themselves; showing it again would give
            // the user two boxes.
            if (!e.Megjelent)
                FigyelmeztetoUzenet(e.Szoveg, kFigyelmeztetes);
            mezo->setFocus();
            return false;
        }
        if (!IgenNemKerdes(QStringLiteral("Kérdés"), e.Szoveg)) {
            mezo->setFocus();
            return false;
        }
        // Without recording the answer the next pass would put the same question again and the
        // loop would not end.
        igenek.append(e.Kerdes);
    }
    return CimadatokMentese(db, a);
}

// Opens the tax authority account for the company on the panel. The right comes first, then the
// tax number, and only then the account window, which takes the number from the field.
void TBeallitasFoForm::NavFeladasBtnClick()
{
    if (m_aktualis != Panel::Cimadatok || !NavFiokBeallitas)
        return;
    try {
        if (!JogosultsagEllenorzes(kJogNavBekotes))
            return;
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return;
    }
    QString adoszam = EditAdoszam->text();
    const bool rendben = NavBekotesAdoszamRendben(adoszam);
    // Written back before the result is looked at, so whatever the check did to the number is
    // visible when it is refused as well.
    EditAdoszam->setText(adoszam);
    if (!rendben) {
        EditAdoszam->setFocus();
        FigyelmeztetoUzenet(NavBekotesAdoszamUzenet, kFigyelmeztetes);
        return;
    }
    if (!NavFiokBeallitas(*this))
        return;
    TMainForm* f = MainForm();
    // The main window may not exist, hence the null tests. Its information panel is refreshed only
    // when it is on show without the account warning link.
    if (f && f->InfoPanel && f->InfoPanel->isVisible() && f->NavFigyLink && !f->NavFigyLink->isVisible())
        f->InfoPanelFrissites();
}

void TBeallitasFoForm::EgyebBeallBtnClick()
{
    EgyebBeallMenu->popup(QCursor::pos());
}

// Saves the current category through the function of its panel and returns to the main panel on
// success. When the save fails the category stays open with what was typed.
void TBeallitasFoForm::RendbenActExecute()
{
    if (m_aktualis == Panel::Fo)
        return;
    // The exit handler of the field being edited runs first.
    OkBtn->setFocus();
    bool mentve = false;
    switch (m_aktualis) {
    case Panel::Cimadatok: mentve = CimadatokMentes(); break;
    case Panel::AltBeall: mentve = AltBeallPanel->Mentes(); break;
    case Panel::Zododozas: mentve = ZododozasPanel->Mentes(); break;
    case Panel::Kezeles:
        mentve = KezelesPanel->Mentes();
        // Set again after each save of this panel, successful or not. When Enter moves between
        // fields, the save button must not be the default one, or Enter would press it.
        OkBtn->setDefault(!Main().EnterNavigacio);
        break;
    // Kezeli is asked first, so a panel that Panelek doesn't handle counts as not saved.
    default: mentve = Panelek->Kezeli(m_aktualis) && Panelek->Mentes(m_aktualis); break;
    }
    if (mentve) {
        PanelMegjelenit(Panel::Fo);
        CegesBeallBtn->setFocus();
    }
}

// Acts as a step back: in a category it returns to the main panel and drops the edits, and on the
// main panel it closes the window with reject.
void TBeallitasFoForm::MegseBtnClick()
{
    // Applies the colours held in Main() again, so leaving the colour panel shows the window in
    // the settings in force.
    if (m_aktualis == Panel::Szin)
        SzinekBeallitasa();
    if (m_aktualis != Panel::Fo) {
        PanelMegjelenit(Panel::Fo);
        CegesBeallBtn->setFocus();
        return;
    }
    reject();
}

void TBeallitasFoForm::RendbenKattintas()
{
    RendbenActExecute();
}

void TBeallitasFoForm::MegseKattintas()
{
    MegseBtnClick();
}

void TBeallitasFoForm::SugoMegnyitasa()
{
    // The help page follows the panel on show: the colour panel opens beallitasok_szinek.htm.
    SugoTemaMegnyitasa(QString::fromLatin1(Leiras(m_aktualis).sugo));
}

void TBeallitasFoForm::SzinekBeallitasa()
{
    TAlapAblak::SzinekBeallitasa();
    const MainAllapot& m = Main();
    // A null box is passed over, and the base class colours still apply. Changing the two members
    // doesn't repaint by itself, hence the update call.
    if (auto* d = static_cast<TFigyelemDoboz*>(FigyelemPanel)) {
        d->kitoltes = SzinbolQColor(m.SzinFigyelemHatter);
        d->keret = SzinbolQColor(m.SzinFigyelemKeret);
        d->update();
    }
}

void TBeallitasFoForm::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for example after minimising. They must
    // not move the window or take the focus from the field being edited.
    if (!e->spontaneous()) {
        // Over the main window, unless it was placed elsewhere earlier in this run.
        AblakKozepre(this);
        CegesBeallBtn->setFocus();
    }
    TAlapAblak::showEvent(e);
}

void TBeallitasFoForm::closeEvent(QCloseEvent* e)
{
    // Only the menu may be closed; a category is left with its own buttons.
    if (m_aktualis != Panel::Fo) {
        // Ignoring the event keeps the window open, so the title bar's close button can't throw
        // away a category's edits.
        e->ignore();
        return;
    }
    TAlapAblak::closeEvent(e);
}
