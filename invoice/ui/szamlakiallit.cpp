/*
 * Builds the modal window that issues an invoice and connects its widgets to the state held in
 * m_a. FormShow resets that state, opens it through SzamlaAblakMegnyitasa and shows it. From then
 * on, a typical action copies the controls into m_a with FejVisszairas, runs a rule or dialog on
 * m_a, and redraws with FejMegjelenites, TeteladatokFrissitese and CalcOsszesen. Skipping the
 * write-back would let the redraw discard what the user has just typed. Saving, previewing,
 * parking and line editing can each be replaced through the Horgok callbacks, with a built-in
 * routine used when a callback is empty. SzamlaKiallitas at the end is the entry point and returns
 * the saved id.
 */
#include "invoice/ui/szamlakiallit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ablakmemoriaszoveg.h"
#include "core/arfolyammegad.h"
#include "core/beallitasok.h"
#include "invoice/beszamitas.h"
#include "invoice/szamlaellenorzes.h"
#include "core/bizonylatellenorzes.h"
#include "core/bizonylatrutinok.h"
#include "core/bizonylatszam.h"
#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/rekordlekerdezes.h"
#include "core/report/rtfkodolo.h"
#include "core/szamrutinok.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/arfolyammegadform.h"
#include "core/ui/cimmodositas.h"
#include "core/ui/folyamatban.h"
#include "core/ui/egypeldany.h"
#include "core/ui/memoszerkeszt.h"
#include "core/ui/simplepanel.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "invoice/szamlafej.h"
#include "invoice/szamlamegjegyzes.h"
#include "invoice/szamlamunkamenet.h"
#include "invoice/szamlaszamozas.h"
#include "invoice/ui/bizonylatatarazas.h"
#include "invoice/ui/bizonylatkiallittetel.h"
#include "invoice/ui/eszamlaemail.h"
#include "invoice/ui/szamlanyomt.h"
#include "invoice/ui/szamlatalloz.h"
#include "invoice/ui/visszajaro.h"
#include "masterdata/ui/partnernyilv.h"
#include "masterdata/ui/partnerszerk.h"
#include "masterdata/ui/torzsmod.h"
#include "masterdata/ui/torzsnyilvantartas.h"

namespace {

// These two captions are also the key of the type choice: EszamlaTipus is derived by comparing the
// combo's current text with kEszamla. The combo's items and the comparisons must therefore keep
// using the same constants.
const QString kPapir = QStringLiteral("Papír");
const QString kEszamla = QStringLiteral("E-számla");


} // namespace

// ---------------------------------------------------------------------------------------------
// Link caption

TKattinthatoFelirat::TKattinthatoFelirat(const QString& szoveg, QWidget* parent) : QLabel(szoveg, parent)
{
    setCursor(Qt::PointingHandCursor);
}

// Emits the global cursor position, so a receiver can open a popup there without mapping
// coordinates from the label.
void TKattinthatoFelirat::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    emit Kattintas(QCursor::pos());
}

// ---------------------------------------------------------------------------------------------
// The window

TSzamlaKiallitasHorgok& SzamlaKiallitasAlapHorgok()
{
    // One shared set, created on the first call and returned by reference, so what a caller
    // assigns here is seen by windows constructed later. SzamlaEllenorzes also reads AdoszamOnline
    // directly from it.
    static TSzamlaKiallitasHorgok h;
    return h;
}

// Gives the registered window. SzamlaKiallitas treats a null result as "none is open".
TZododoKiallitForm* ZododoKiallitForm()
{
    return TEgyPeldany<TZododoKiallitForm>::Peldany();
}

// Registers the instance and builds the widgets only. The document is loaded later in FormShow,
// because the source fields are set between construction and exec().
TZododoKiallitForm::TZododoKiallitForm(QWidget* parent)
    : TSzamlaAblak(parent, SzamlaTablak, TetelRacsKulcs, true), Horgok(SzamlaKiallitasAlapHorgok())
{
    setObjectName(QStringLiteral("ZododoKiallitForm"));
    TEgyPeldany<TZododoKiallitForm>::Bejelentkezes(this);
    Fejlec(QStringLiteral("Számla kiállítása"), QStringLiteral("BigZododo"));
    Epites();
}

TZododoKiallitForm::~TZododoKiallitForm()
{
    TEgyPeldany<TZododoKiallitForm>::Kijelentkezes(this);
}

// Lays the window out from top to bottom. The three upper groups share the width 4:3:4, and the
// line grid is the one row with a stretch factor, so it takes the extra height when the window
// grows.
void TZododoKiallitForm::Epites()
{
    auto* fo = new QVBoxLayout(Tartalom());
    fo->setContentsMargins(8, 4, 8, 4);
    fo->setSpacing(4);
    fo->addWidget(FejlecSavEpites());

    auto* felso = new QHBoxLayout;
    felso->setSpacing(8);
    felso->addWidget(KiallitoCsoportEpites(Tartalom(), true), 4);
    felso->addWidget(PenznemEpites(), 3);
    felso->addWidget(VevoCsoportEpites(Tartalom(), true), 4);
    DBUgyfeladatok->setToolTip(QStringLiteral("Kattintson duplán a vevő címadatainak szerkesztéséhez!"));
    fo->addLayout(felso);
    fo->addWidget(AdatsorEpites());
    fo->addWidget(TovabbiEpites());
    fo->addWidget(MegjegyzesEpites(DBFelsoMemo, QStringLiteral("DBFelsoMemo")));
    fo->addLayout(RacsEpites(), 1);
    wwDBGrid1->horizontalHeader()->setHighlightSections(false);
    fo->addWidget(MegjegyzesEpites(DBAlsoMemo, QStringLiteral("DBAlsoMemo")));

    GombsavEpites();
    TetelFormEpites();
}

QWidget* TZododoKiallitForm::FejlecSavEpites()
{
    auto* w = new QWidget(Tartalom());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    TombKivalLabel = new TKattinthatoFelirat(QStringLiteral("Számlatömb kiválasztása"), w);
    TombKivalLabel->setObjectName(QStringLiteral("TombKivalLabel"));
    TombMenu = new QMenu(this);
    TombMenu->setObjectName(QStringLiteral("TombMenu"));
    connect(TombKivalLabel, &TKattinthatoFelirat::Kattintas, this, [this](const QPoint& hely) {
        // A click on the label is ignored while the window is disabled or another operation is
        // still running, so the menu cannot start a second one on top of it.
        if (!isEnabled() || m_muveletFut)
            return;
        Muvelet([this] {
            const int pipalt = TombMenuPipalt(m_db, m_a);
            // The tick is worked out anew each time the menu opens. The heading entry carries no
            // data, which reads as 0, so the isCheckable() test keeps it from matching an id of 0.
            for (QAction* a : TombMenu->actions())
                a->setChecked(a->isCheckable() && a->data().toInt() == pipalt);
        });
        TombMenu->popup(hely);
    });
    h->addWidget(TombKivalLabel);
    h->addStretch(1);
    DBZododoszamFelirat = new QLabel(QStringLiteral("Számlaszám:"), w);
    DBZododoszamFelirat->setObjectName(QStringLiteral("DBZododoszamFelirat"));
    DBZododoszam = new QLabel(w);
    DBZododoszam->setObjectName(QStringLiteral("DBZododoszam"));
    QFont f = DBZododoszam->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    DBZododoszam->setFont(f);
    // The width is measured in the enlarged bold font set just above; measuring with the label's
    // old font would reserve too little room for a number of this length.
    DBZododoszam->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("MM0000/000000")));
    h->addWidget(DBZododoszamFelirat);
    h->addWidget(DBZododoszam);
    return w;
}

QWidget* TZododoKiallitForm::PenznemEpites()
{
    PenznemCsoportEpites(Tartalom(), QStringLiteral("Pénznem, nyelv"), true);
    // Relies on PenznemCsoportEpites giving the group box a QGridLayout. The language combos go
    // into rows 2 and 3 of that same grid, so a change to the rows of the shared part must be
    // matched here.
    auto* g = static_cast<QGridLayout*>(GBPenznem->layout());
    NyelvCombo1 = new QComboBox(GBPenznem);
    NyelvCombo1->setObjectName(QStringLiteral("NyelvCombo1"));
    NyelvCombo1->setToolTip(QStringLiteral("Elsődleges nyelv"));
    NyelvCombo2 = new QComboBox(GBPenznem);
    NyelvCombo2->setObjectName(QStringLiteral("NyelvCombo2"));
    NyelvCombo2->setToolTip(QStringLiteral("Másodlagos nyelv"));
    g->addWidget(JobbraIgazitottFelirat(QStringLiteral("Nyelv:"), GBPenznem), 2, 0);
    g->addWidget(NyelvCombo1, 2, 1, 1, 2);
    g->addWidget(NyelvCombo2, 3, 1, 1, 2);
    g->setColumnStretch(1, 1);

    // Filling the combos from code also changes their index. m_kitoltes tells that apart from a
    // user's choice, so the language rule does not run while the window is only displaying its
    // state.
    auto nyelv = [this] {
        if (!m_kitoltes)
            Muvelet([this] { NyelvValtas(); });
    };
    connect(NyelvCombo1, &QComboBox::currentIndexChanged, this, nyelv);
    connect(NyelvCombo2, &QComboBox::currentIndexChanged, this, nyelv);
    return GBPenznem;
}

QWidget* TZododoKiallitForm::AdatsorEpites()
{
    auto* w = new QWidget(Tartalom());
    QHBoxLayout* h = FizmodDatumSorEpites(w);
    ZododozasiModFelirat = JobbraIgazitottFelirat(QStringLiteral("Számla típus:"), w);
    ZododozasiModFelirat->setObjectName(QStringLiteral("ZododozasiModFelirat"));
    ComboZododozasiMod = new QComboBox(w);
    ComboZododozasiMod->setObjectName(QStringLiteral("ComboZododozasiMod"));
    ComboZododozasiMod->addItems({kPapir, kEszamla});
    ComboZododozasiMod->setMinimumContentsLength(9);
    h->addWidget(ZododozasiModFelirat);
    h->addWidget(ComboZododozasiMod);
    // Connected after addItems, because adding the first item to an empty combo already changes
    // its index. There is no m_kitoltes check: during display the slot just writes back the value
    // that was being shown.
    connect(ComboZododozasiMod, &QComboBox::currentIndexChanged, this,
            [this] { m_a.EszamlaTipus = ComboZododozasiMod->currentText() == kEszamla; });
    return w;
}

QWidget* TZododoKiallitForm::TovabbiEpites()
{
    auto* w = new QWidget(Tartalom());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    Csoport1Felirat = JobbraIgazitottFelirat(QStringLiteral("Számlacsoport:"), w);
    CsoportEpites(w, 16);
    SablonFelirat = JobbraIgazitottFelirat(QStringLiteral("Megjegyzés sablon:"), w);
    SablonFelirat->setObjectName(QStringLiteral("SablonFelirat"));
    SablonValasztasCombo = new QComboBox(w);
    SablonValasztasCombo->setObjectName(QStringLiteral("SablonValasztasCombo"));
    SablonValasztasCombo->setMinimumContentsLength(20);
    SablonValasztasClearBtn = TorlesGomb(w, QStringLiteral("SablonValasztasClearBtn"));
    h->addWidget(Csoport1Felirat);
    h->addWidget(DBCsoport1);
    h->addWidget(Csoport1ClearBtn);
    h->addStretch(1);
    h->addWidget(SablonFelirat);
    h->addWidget(SablonValasztasCombo);
    h->addWidget(SablonValasztasClearBtn);
    // The header is written back before the template is cleared, so the redraw afterwards does not
    // lose edits made in other fields.
    connect(SablonValasztasClearBtn, &QToolButton::clicked, this, [this] {
        Muvelet([this] {
            FejVisszairas();
            SablonValasztasTorles(m_db, m_a);
            FejMegjelenites();
        });
    });
    connect(SablonValasztasCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_kitoltes)
            Muvelet([this] { SablonValasztasComboChange(); });
    });
    return w;
}

// Takes the member pointer by reference, so the member is already set when the event filter is
// installed. The filter goes on two objects: key presses reach the edit itself, while double
// clicks arrive at its viewport.
QWidget* TZododoKiallitForm::MegjegyzesEpites(QTextEdit*& memo, const QString& nev)
{
    memo = new QTextEdit(Tartalom());
    memo->setObjectName(nev);
    memo->setAcceptRichText(true);
    memo->setTabChangesFocus(true);
    // Room for two lines plus 12 pixels: with a line spacing of 16 the box is 44 pixels high.
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 2 + 12);
    memo->installEventFilter(this);
    memo->viewport()->installEventFilter(this);
    return memo;
}

void TZododoKiallitForm::GombsavEpites()
{
    TetelGombokEpites();
    EgyebBtn = GombHozzaadasa(QStringLiteral("Egyéb"), QKeySequence(Qt::Key_F12), QStringLiteral("beallitasok"),
                              GombOldal::Bal);
    EgyebBtn->setObjectName(QStringLiteral("EgyebBtn"));

    EgyebMenu = new QMenu(this);
    EgyebMenu->setObjectName(QStringLiteral("EgyebMenu"));
    QMenu* mozgatas = EgyebMenu->addMenu(QStringLiteral("Aktuális sor áthelyezése"));
    mozgatas->setObjectName(QStringLiteral("SorrendMenu"));
    // Creates a menu entry with a shortcut. The action is also added to the window itself, so the
    // key works while the menu is closed. The work is copied into the slot, since the function
    // object passed in is gone by the time the action fires, and it runs through Muvelet like the
    // button clicks.
    auto akcio = [this](QMenu* menu, const QString& nev, const QString& felirat, const QKeySequence& kulcs,
                        const std::function<void()>& munka) {
        QAction* a = menu->addAction(felirat);
        a->setObjectName(nev);
        a->setShortcut(kulcs);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, a, munka] {
            if (a->isEnabled())
                Muvelet(munka);
        });
        return a;
    };
    SorrendFelAct = akcio(mozgatas, QStringLiteral("SorrendFelAct"), QStringLiteral("Egy sorral feljebb"),
                          QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                          [this] { BizonylatTetelSorrendAllitas(TetelIrany::Fel); });
    SorrendLeAct = akcio(mozgatas, QStringLiteral("SorrendLeAct"), QStringLiteral("Egy sorral lejjebb"),
                         QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                         [this] { BizonylatTetelSorrendAllitas(TetelIrany::Le); });
    KedvezmenyAct = akcio(EgyebMenu, QStringLiteral("KedvezmenyAct"), QStringLiteral("Kedvezmény az összes tételre"),
                          QKeySequence(Qt::CTRL | Qt::Key_K), [this] { KedvezmenyActExecute(); });
    EgyebMenu->addSeparator();
    BeszamitasAct = akcio(EgyebMenu, QStringLiteral("BeszamitasAct"), QStringLiteral("Számla beszámítása (pl. előleg)"),
                          QKeySequence(Qt::CTRL | Qt::Key_E), [this] { BeszamitasActExecute(); });

    PreviewBtn = GombHozzaadasa(QStringLiteral("Előnézet"), QKeySequence(Qt::Key_F9), QStringLiteral("Nyomtatas"));
    PreviewBtn->setObjectName(QStringLiteral("PreviewBtn"));
    FelreteszBtn = GombHozzaadasa(QStringLiteral("Félretesz"), QKeySequence(Qt::SHIFT | Qt::Key_F10),
                                  QStringLiteral("Felretesz"));
    FelreteszBtn->setObjectName(QStringLiteral("FelreteszBtn"));
    MentesBtn = RendbenGombHozzaadasa(QStringLiteral("&Tovább"), QStringLiteral("Rendben"));
    MegseBtn = MegseGombHozzaadasa();

    // Opens the menu upwards: shifting it by its own height above the button's top-left corner
    // puts its lower edge on the button's upper edge.
    connect(EgyebBtn, &QPushButton::clicked, this,
            [this] { EgyebMenu->popup(EgyebBtn->mapToGlobal(QPoint(0, -EgyebMenu->sizeHint().height()))); });
    connect(PreviewBtn, &QPushButton::clicked, this, [this] { Muvelet([this] { Elonezet(); }); });
    connect(FelreteszBtn, &QPushButton::clicked, this, [this] { Muvelet([this] { Felretesz(); }); });
}

// ---------------------------------------------------------------------------------------------
// Opening

void TZododoKiallitForm::SzinekBeallitasa()
{
    // The base colours are applied first, and the link colour and underline are then set on top of
    // them. Calling this again is harmless, as it sets fixed values.
    TAlapAblak::SzinekBeallitasa();
    QPalette p = TombKivalLabel->palette();
    p.setColor(QPalette::WindowText, SzinbolQColor(Main().SzinLink));
    TombKivalLabel->setPalette(p);
    QFont f = TombKivalLabel->font();
    f.setUnderline(true);
    TombKivalLabel->setFont(f);
}

void TZododoKiallitForm::BeallitasokAlkalmazasa()
{
    // The minimum is the designed size, scaled with the screen.
    const double arany = logicalDpiX() / 96.0;
    // At 96 dpi the minimum is 1024 x 610; at 144 dpi the factor is 1.5 and it becomes 1536 x 915.
    setMinimumSize(qRound(1024 * arany), qRound(610 * arany));

    // The font name comes from m_a, so this can run only after the opening has filled the state.
    // It is set before FejMegjelenites loads the notes into the documents.
    const QFont betu(m_a.MegjegyzesBetutipus);
    DBFelsoMemo->document()->setDefaultFont(betu);
    DBAlsoMemo->document()->setDefaultFont(betu);

    TetelRacsBeallitas(wwDBGrid1, TetelModell, TetelRacsOszlopok(m_db), TetelRacsKulcs);
}

void TZododoKiallitForm::FormShow()
{
    const bool nyitva = Megnyitas([this] {
        // Starts from a blank state, so nothing from an earlier showing of the same window object
        // carries over.
        m_a = TSzamlaAllapot{};
        // The source type is trimmed and upper-cased so that later comparisons see one form. The
        // mode is clamped before the cast: 7 becomes 3 and -1 becomes 0, so the enum never
        // receives a number outside 0 to 3.
        m_a.Nyitas = {ForrasId, ForrasTipus.trimmed().toUpper(),
                      static_cast<::KiallitasMod>(qBound(0, KiallitasMod, 3)), ForrasIdLista};
        TSzamlaNyitasHorgok h;
        // Assigned only when a replacement exists; otherwise the default held by
        // TSzamlaNyitasHorgok stays in force.
        if (Horgok.KovSorszamEllenorzes)
            h.OnlineKovSorszamEllenorzes = Horgok.KovSorszamEllenorzes;
        h.FejAblakok = FejAblakok();
        // Set before the opening runs, so the flag also stands when the opening asks for the
        // window to be closed.
        m_munkamenet = true;
        m_nyitas = SzamlaAblakMegnyitasa(m_db, m_a, h);
        // Returning false ends the opening before any control is filled, and the rest of FormShow
        // is then skipped as well.
        if (m_nyitas.Bezaras)
            return false;
        // The order matters: fonts and grid columns first, then visibility and captions, then the
        // values. VezerlokModSzerint comes last because it derives the enabled states from the
        // loaded state.
        BeallitasokAlkalmazasa();
        NyitasMegjelenites();
        FejMegjelenites();
        TeteladatokFrissitese();
        CalcOsszesen();
        VezerlokModSzerint();
        return true;
    });
    if (!nyitva)
        return;
    // The normalised source is copied back into the window's own fields, so they agree with the
    // state, for example in the trimmed, upper-case type.
    ForrasId = m_a.Nyitas.ForrasId;
    ForrasTipus = m_a.Nyitas.ForrasTipus;
    FokuszBeallitas();
    // The opening only words the warning; it is shown here, once, over the window.
    if (!m_nyitas.Figyelmeztetes.isEmpty())
        FigyelmeztetoUzenet(m_nyitas.Figyelmeztetes);
}

// Applies what the opening decided once for the whole showing: captions, visibility and the
// invoice book menu. Values that change while editing belong to FejMegjelenites.
void TZododoKiallitForm::NyitasMegjelenites()
{
    const TSzamlaNyitasEredmeny& e = m_nyitas;
    NyitasKozos(e.Felirat, e.EnterNavigacio, e.UgyfelnevCsakOlvashato,
                {SablonValasztasCombo, DBFelsoMemo, DBAlsoMemo, UjPartnerBtn, PartnerTallozBtn, PartnerAdatlapBtn},
                e.ProfilMenu);
    MentesBtn->setText(e.MentesFelirat);
    PreviewBtn->setVisible(e.ElonezetLathato);
    FelreteszBtn->setVisible(e.FelreteszLathato);

    const bool keltCsakOlvashato = m_a.KeltCsakOlvashato;
    // The date stays enabled while it is read-only, because a disabled widget would get no mouse
    // press and eventFilter could not explain why the date is locked. NoFocus keeps it out of the
    // Tab order.
    DBKelt->setReadOnly(keltCsakOlvashato);
    DBKelt->setFocusPolicy(keltCsakOlvashato ? Qt::NoFocus : Qt::StrongFocus);
    DBKelt->setStyleSheet(keltCsakOlvashato ? QStringLiteral("QDateEdit { background: silver; }") : QString());
    ComboZododozasiMod->setVisible(m_a.TipusValaszthato);
    ZododozasiModFelirat->setVisible(m_a.TipusValaszthato);

    // The menu is rebuilt from the opening's list. clear() deletes the actions the menu owns
    // together with their connections, so entries do not pile up or fire twice.
    TombMenu->clear();
    QAction* fej = TombMenu->addAction(e.TombMenu.Fejlec);
    QFont f = fej->font();
    f.setBold(true);
    fej->setFont(f);
    for (const TBizonylattombMenu::Tetel& t : e.TombMenu.Tetelek) {
        QAction* a = TombMenu->addAction(t.Felirat);
        a->setData(t.Id);
        a->setCheckable(true);
        // The id is captured by value, because t refers to a list element that is valid only
        // inside this loop.
        connect(a, &QAction::triggered, this,
                [this, id = t.Id] { Muvelet([this, id] { BizonylattombMenuClick(id); }); });
    }
    TombKivalLabel->setVisible(m_a.TombValaszthato);
    SablonFelirat->setVisible(e.SablonValasztasLathato);
    SablonValasztasCombo->setVisible(e.SablonValasztasLathato);
    SablonValasztasClearBtn->setVisible(e.SablonValasztasLathato);
}

// ---------------------------------------------------------------------------------------------
// Header: state to controls and back

void TZododoKiallitForm::SetCombo(QComboBox* combo, int id)
{
    // An id that is not in the list gives -1 from findData, which leaves the combo without a
    // selection.
    combo->setCurrentIndex(combo->findData(id));
}

int TZododoKiallitForm::ComboId(const QComboBox* combo) const
{
    // The counterpart of SetCombo: no selection is reported as 0, so 0 stands for "nothing chosen"
    // in the header fields.
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

// Draws the header from m_a and the opening's lists. It overwrites the controls, so unsaved edits
// must first be fetched with FejVisszairas.
void TZododoKiallitForm::FejMegjelenites()
{
    // The previous flag is remembered and restored rather than simply cleared, so that a call
    // nested in another fill does not switch the change handlers back on too early.
    const bool regi = m_kitoltes;
    m_kitoltes = true;
    const TSzamlaFej& f = m_a.Fej;
    const TSzamlaListak& l = m_nyitas.Listak;
    ListaToltes(NyelvCombo1, l.Nyelvek, f.NyelvElso);
    ListaToltes(NyelvCombo2, l.Nyelvek, f.NyelvMasod);
    SablonValasztasCombo->clear();
    for (const TMegjegyzesSablon& s : l.Sablonok)
        SablonValasztasCombo->addItem(s.Megnevezes, s.Id);
    SetCombo(SablonValasztasCombo, m_a.SablonId);
    // The earliest issue date before the date is shown.
    DBKelt->setMinimumDate(m_a.KeltMinimum);
    FejKozosMegjelenites(l);
    DBUgyfelnev->setToolTip(DBUgyfelnev->isReadOnly() ? QStringLiteral("Kattintson duplán a vevő kiválasztásához!")
                                                      : QString());
    ComboZododozasiMod->setCurrentText(m_a.EszamlaTipus ? kEszamla : kPapir);

    RtfBetoltes(f.FelsoMegjegyzes, *DBFelsoMemo->document());
    RtfBetoltes(f.AlsoMegjegyzes, *DBAlsoMemo->document());
    // Loading the text is not an edit. With the flag cleared, FejVisszairas converts a note back
    // to RTF only if the user changed it after this point.
    DBFelsoMemo->document()->setModified(false);
    DBAlsoMemo->document()->setModified(false);

    const bool lathato = ZododoszamLathato(f.ZododoSzam);
    DBZododoszam->setText(f.ZododoSzam);
    DBZododoszam->setVisible(lathato);
    DBZododoszamFelirat->setVisible(lathato);
    m_kitoltes = regi;
}

// Redraws the rate and decides what may be edited. Currency and both languages depend on the same
// switch, while the rate field and its button follow ArfolyamSzerkesztheto, so the rate can be
// locked independently of the currency.
void TZododoKiallitForm::ArfolyamMezoAllapot()
{
    const bool regi = m_kitoltes;
    m_kitoltes = true;
    ArfolyamKiiras(m_a.Arfolyam);
    GBPenznem->setEnabled(true);
    DBDevizanem->setEnabled(m_a.PenznemValaszthato);
    NyelvCombo1->setEnabled(m_a.PenznemValaszthato);
    NyelvCombo2->setEnabled(m_a.PenznemValaszthato);
    const bool szerkesztheto = ArfolyamSzerkesztheto(m_a);
    EditArfolyam->setEnabled(szerkesztheto);
    UjArfolyamBtn->setEnabled(szerkesztheto);
    m_kitoltes = regi;
}

// The reverse of FejMegjelenites: reads the controls into m_a and then stores the header through
// SzamlaFejTarolas. Actions call it first so that the rules work on what is on the screen.
void TZododoKiallitForm::FejVisszairas()
{
    TSzamlaFej& f = m_a.Fej;
    FejKozosVisszairas(f);
    f.NyelvElso = ComboId(NyelvCombo1);
    f.NyelvMasod = ComboId(NyelvCombo2);
    m_a.SablonId = ComboId(SablonValasztasCombo);
    m_a.EszamlaTipus = ComboZododozasiMod->currentText() == kEszamla;
    // An untouched note keeps its stored RTF exactly as it was, instead of being replaced by a
    // newly generated version.
    if (DBFelsoMemo->document()->isModified())
        f.FelsoMegjegyzes = RtfMentendo(f.FelsoMegjegyzes, *DBFelsoMemo->document());
    if (DBAlsoMemo->document()->isModified())
        f.AlsoMegjegyzes = RtfMentendo(f.AlsoMegjegyzes, *DBAlsoMemo->document());
    // The text is now in the header, so a second write-back without further typing does not
    // convert it again.
    DBFelsoMemo->document()->setModified(false);
    DBAlsoMemo->document()->setModified(false);
    SzamlaFejTarolas();
}

// Combines two sources: m_nyitas says what this opening permits at all and drives visibility,
// while TetelMuveletek(m_a) says what the current state permits. A line button is usable only when
// both agree, so a visible button may still be disabled.
void TZododoKiallitForm::VezerlokModSzerint()
{
    const TSzamlaNyitasEredmeny& e = m_nyitas;
    const TTetelMuveletek m = TetelMuveletek(m_a);
    const std::pair<TAlakosGomb*, bool> tetelGombok[] = {
        {UjTetelBtn, m.UjTetel}, {ModositasBtn, m.Modositas}, {MasolasBtn, m.Masolas}, {TorlesBtn, m.Torles}};
    for (const auto& [g, szabad] : tetelGombok) {
        g->setVisible(e.TetelMuveletek);
        g->setEnabled(e.TetelMuveletek && szabad);
    }
    for (QPushButton* g : {UjPartnerBtn, PartnerTallozBtn, PartnerAdatlapBtn}) {
        g->setVisible(e.UgyfelMuveletek);
        g->setEnabled(e.UgyfelMuveletek);
    }
    // The actions are disabled separately, because hiding or disabling the buttons would not stop
    // an action's own shortcut.
    for (QAction* a : {ActUjPartner, ActPartnerTalloz, ActPartnerAdatlap})
        a->setEnabled(e.UgyfelMuveletek);
    // The list type is spelled out because the widgets have different classes, from which the
    // compiler could not deduce a common element type.
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBUgyfelnev, DBUgyfeladatok, DBFizmodkod, DBTeljesites, DBEsedekesseg})
        w->setEnabled(e.FejSzerkesztheto);
    EgyebBtn->setVisible(e.EgyebLathato);
    EgyebBtn->setEnabled(e.EgyebLathato && m.Egyeb);
    SorrendFelAct->setEnabled(e.EgyebLathato && m.Sorrend);
    SorrendLeAct->setEnabled(e.EgyebLathato && m.Sorrend);
    KedvezmenyAct->setEnabled(e.EgyebLathato && m.Kedvezmeny);
    BeszamitasAct->setEnabled(e.EgyebLathato);
    setEnabled(true);
}

void TZododoKiallitForm::FokuszBeallitas()
{
    switch (m_nyitas.Fokusz) {
    case SzamlaFokusz::Arfolyam:
        if (EditArfolyam->isEnabled()) {
            EditArfolyam->setFocus();
            break;
        }
        // When the rate field is disabled it cannot take the focus, so the customer name gets it
        // instead.
        [[fallthrough]];
    case SzamlaFokusz::Ugyfelnev: DBUgyfelnev->setFocus(); break;
    case SzamlaFokusz::Mentes: MentesBtn->setFocus(); break;
    case SzamlaFokusz::Fizmod: DBFizmodkod->setFocus(); break;
    case SzamlaFokusz::Tetelek: wwDBGrid1->setFocus(); break;
    case SzamlaFokusz::UjTetel: UjTetelBtn->setFocus(); break;
    }
}

// ---------------------------------------------------------------------------------------------
// Lines

int TZododoKiallitForm::SzerkesztettTetelId() const
{
    // A replaced line editor stores no line of the window's own editor.
    return Horgok.TetelSzerkesztes ? 0 : TSzamlaAblak::SzerkesztettTetelId();
}

bool TZododoKiallitForm::TetelSzerkesztes(const TTetelHivas& hivas)
{
    // A hook replaces the built-in line editor completely. SzerkesztettTetelId tests the same
    // hook, so the two must change together.
    return Horgok.TetelSzerkesztes ? Horgok.TetelSzerkesztes(this, m_a, hivas) : TSzamlaAblak::TetelSzerkesztes(hivas);
}

void TZododoKiallitForm::BizonylatTetelSorrendAllitas(TetelIrany irany)
{
    // Returns the id of the line to select, or a value not above 0 when nothing needs redrawing.
    // The list is reloaded before the selection is set, so the cursor lands on the line's new row.
    const int uj = ::BizonylatTetelSorrendAllitas(m_db, m_a, AktualisTetelId(), irany);
    if (uj > 0) {
        TeteladatokFrissitese();
        AktualisTetelBeallitas(uj);
        CalcOsszesen();
    }
}

void TZododoKiallitForm::KedvezmenyActExecute()
{
    // Taking the focus away from a field that is still being edited lets its end-of-editing
    // handling run before the header is read. Saving, previewing and parking do the same.
    EgyebBtn->setFocus();
    FejVisszairas();
    if (Horgok.Atarazas) {
        Horgok.Atarazas(this, m_a);
    } else {
        const TizedesBeallitasok t = TizedesBeallitasBontas(m_a.Fej.TizedesBeallitasok);
        // When the built-in dialog returns false the lines and totals are left as they are. The
        // hook returns no result, so a refresh follows it in any case.
        if (!BizonylatAtarazasMeghivasa(m_db, TempSzamlaTetel, t.Egysegar, t.Reszosszeg, this))
            return;
    }
    TeteladatokFrissitese();
    CalcOsszesen();
}

void TZododoKiallitForm::BeszamitasActExecute()
{
    FejVisszairas();
    // A successful settlement can touch both header and lines, so everything is redrawn. If it
    // fails while the customer name is blank, the cursor is put where the missing name can be
    // entered.
    if (Horgok.Beszamitas ? Horgok.Beszamitas(this, m_a) : ::BeszamitasActExecute(this, m_a)) {
        FejMegjelenites();
        TeteladatokFrissitese();
        CalcOsszesen();
    } else if (m_a.Fej.UgyfelNev.trimmed().isEmpty()) {
        DBUgyfelnev->setFocus();
    }
}

// ---------------------------------------------------------------------------------------------
// Header actions

void TZododoKiallitForm::UgyfelValasztasUtan(bool arfolyamra)
{
    // The rate gets the focus only if it was asked for and can be edited; otherwise the payment
    // method is next, and if that is disabled too the focus stays where it is.
    if (arfolyamra && EditArfolyam->isEnabled())
        EditArfolyam->setFocus();
    else if (DBFizmodkod->isEnabled())
        DBFizmodkod->setFocus();
}

void TZododoKiallitForm::BizonylattombMenuClick(int tombId)
{
    // Passes the rule's own result on to FejSzabaly, unlike the payment method and language
    // changes, whose lambdas return a fixed true.
    FejSzabaly([&] { return BizonylattombMenuValasztas(m_db, m_a, tombId); });
}

void TZododoKiallitForm::FizmodValtas()
{
    FejSzabaly([&] {
        FizmodValtozas(m_db, m_a);
        return true;
    });
    // Unlike a language change, a new payment method is followed by recalculating the totals.
    CalcOsszesen();
}

void TZododoKiallitForm::NyelvValtas()
{
    FejSzabaly([&] {
        NyelvValtozas(m_db, m_a);
        return true;
    });
}

void TZododoKiallitForm::MegjegyzesSzerkesztes(QTextEdit* memo)
{
    if (MegseBtn->isVisible())
        MegseBtn->setFocus();
    // Fetches the text typed in the small box first, so the editor opens with the current wording.
    FejVisszairas();
    // Both callbacks work on the header's own string through this reference, so they are usable
    // only while m_a stays alive and in place.
    QString& mezo = memo == DBFelsoMemo ? m_a.Fej.FelsoMegjegyzes : m_a.Fej.AlsoMegjegyzes;
    MemoMezo m;
    m.Olvasas = [&mezo] { return mezo; };
    // Updates the header field and the box together and clears the modified flag, so the next
    // write-back does not convert the text just stored.
    m.Iras = [&mezo, memo](const QString& szoveg) {
        mezo = szoveg;
        RtfBetoltes(szoveg, *memo->document());
        memo->document()->setModified(false);
    };
    MemoSzerkesztes(memo, m);
    SzamlaFejMentese(m_db, m_a.Fej);
}

void TZododoKiallitForm::SablonValasztasComboChange()
{
    // This write-back also moves the newly chosen combo id into m_a.SablonId, which is what the
    // template rule reads next. Without it the previous template would be applied.
    FejVisszairas();
    if (Horgok.SablonValasztas)
        Horgok.SablonValasztas(m_db, m_a);
    else
        SablonValasztas(m_db, m_a, m_a.SablonId);
    SzamlaFejMentese(m_db, m_a.Fej);
    FejMegjelenites();
}

// ---------------------------------------------------------------------------------------------
// Save, preview, park

namespace {

// Lines as the box shows them: a long line that wraps counts as several.
int LathatoSorok(QTextDocument* doc)
{
    // Works paragraph by paragraph, and one that has no layout lines yet counts as 1. Three
    // paragraphs with one line, three wrapped lines and no layout give 1 + 3 + 1 = 5.
    int sorok = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        sorok += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
    return sorok;
}

} // namespace

// Collects what only the window can tell, such as wrapped line counts and empty combos, and passes
// it to Ellenorzesok with the pass number. The result decides whether the save goes on; if it does
// not, the focus goes to the field named by the check.
bool TZododoKiallitForm::SzamlaEllenorzes(int menet, bool felretett)
{
    TSzamlaEllenorzesKornyezet k;
    k.VevoAdatSorok = LathatoSorok(DBUgyfeladatok->document());
    k.FelsoMegjegyzesSorok = LathatoSorok(DBFelsoMemo->document());
    // A combo counts as empty both when nothing is selected and when the selected item has no
    // text.
    k.CsoportUres = DBCsoport1->currentIndex() < 0 || DBCsoport1->currentText().isEmpty();
    k.FizmodUres = DBFizmodkod->currentIndex() < 0 || DBFizmodkod->currentText().isEmpty();
    k.OktatasiCeg = Main().OktatasiCeg;
    k.HelpdeskGep = Main().HelpdeskGep;
    k.Online = SzamlaKiallitasAlapHorgok().AdoszamOnline;
    const TSzamlaEllenorzesEredmeny e = Ellenorzesok(m_db, m_a, menet, felretett, k);
    if (!e.Tovabb) {
        // Comes before the focus is set, since a control inside a disabled window cannot receive
        // it.
        setEnabled(true);
        QWidget* fokusz = nullptr;
        switch (e.Fokusz) {
        case EllenorzesFokusz::Kelt: fokusz = DBKelt; break;
        case EllenorzesFokusz::Teljesites: fokusz = DBTeljesites; break;
        case EllenorzesFokusz::Esedekesseg: fokusz = DBEsedekesseg; break;
        case EllenorzesFokusz::VevoNev: fokusz = DBUgyfelnev; break;
        case EllenorzesFokusz::VevoAdatok: fokusz = DBUgyfeladatok; break;
        case EllenorzesFokusz::Tetelek: fokusz = wwDBGrid1; break;
        case EllenorzesFokusz::Fizmod: fokusz = DBFizmodkod; break;
        case EllenorzesFokusz::Nincs: break;
        }
        if (fokusz)
            fokusz->setFocus();
    }
    // The pass may have changed the buyer data, the type or the cleared references.
    FejMegjelenites();
    return e.Tovabb;
}

// Assembles the callbacks used by saving, previewing and parking. For checking and printing, the
// window's hook wins and the built-in routine is the fallback. Several lambdas capture this, so
// the result must not outlive the window.
TSzamlaMentesHorgok TZododoKiallitForm::MentesHorgok()
{
    TSzamlaMentesHorgok h;
    if (Horgok.Ellenorzes)
        h.Ellenorzes = [this](int menet, bool felretett) { return Horgok.Ellenorzes(m_a, menet, felretett); };
    else
        h.Ellenorzes = [this](int menet, bool felretett) { return SzamlaEllenorzes(menet, felretett); };
    if (Horgok.Nyomtatas)
        h.Nyomtatas = Horgok.Nyomtatas;
    else
        h.Nyomtatas = [](int id, const QString& eszkoz, int mod, const QString& tabla) {
            return SzamlaNyomtatas(id, eszkoz, mod, tabla);
        };
    // "Mentés" asks in the closing panel whether to issue, print and e-mail.
    h.ZaroPanel = [this](bool eszamla) -> std::optional<TZaroPanelValasz> {
        TSimplePanelForm panel(this);
        panel.PanelTipus = QStringLiteral("BizonylatZarPanel");
        panel.HivoForm = QStringLiteral("ZododoKiallitForm");
        panel.Parameterek = eszamla ? QStringLiteral("|EZODODO|") : QString();
        // A panel that is not accepted yields nullopt, which keeps a cancelled dialog distinct
        // from an accepted one with both boxes unticked.
        if (panel.exec() != QDialog::Accepted)
            return std::nullopt;
        TZaroPanelValasz v;
        // An electronic invoice never asks for printing here, whatever the state of the checkbox.
        v.Nyomtatas = !eszamla && panel.CBNyomtatasKell->isChecked();
        v.Email = panel.CBEmailKell->isChecked();
        return v;
    };
    // Set only when a sender exists, so the save routine receives an empty callback otherwise. The
    // progress object lives until the end of the lambda and so covers the whole submission.
    if (Horgok.NavFeladas)
        h.NavFeladas = [this](int id) {
            FolyamatbanMunka munka(this, QStringLiteral("Számla küldése a NAV-nak..."));
            Horgok.NavFeladas(id);
        };
    h.NavInfopanelFrissites = Horgok.NavInfopanelFrissites;
    h.EmailKuldes = [this](int id) { return EszamlaEmailKuldes(this, m_db, id); };
    h.Visszajaro = [this](const QString& deviza, const Decimal& fizetendo, int tizedesVeg) {
        VisszajaroMegjelenitese(deviza, fizetendo, tizedesVeg, this);
    };
    return h;
}

void TZododoKiallitForm::RendbenKattintas()
{
    Muvelet([this] { Mentes(); });
}

void TZododoKiallitForm::Mentes()
{
    MentesBtn->setFocus();
    FejVisszairas();
    int id = 0;
    if (Horgok.Mentes) {
        id = Horgok.Mentes(this, m_a);
    } else {
        // The caption doubles as a switch: the comparison is with the exact text including the
        // ampersand, so rewording the button in the opening also changes which way the save takes.
        const TSzamlaMentesHorgok h = MentesHorgok();
        // "Tovább" confirms in the invoice's print preview, "Mentés" in the closing panel.
        id = SzamlaMentes(m_db, m_a, m_nyitas.MentesFelirat == u"&Tovább", h);
    }
    if (id > 0) {
        // Stored before closing, because SzamlaKiallitas reads it through MentettId() once exec()
        // has returned.
        m_a.MentettId = id;
        // Closing is put off to the next turn of the event loop, so the window is not closed while
        // the surrounding Muvelet call is still on the stack.
        QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
    } else {
        // The save road may have renumbered or re-linked the session.
        FejMegjelenites();
    }
}

void TZododoKiallitForm::Elonezet()
{
    PreviewBtn->setFocus();
    FejVisszairas();
    // The built-in preview gets the same callbacks as a save, so checks and printing behave alike
    // on both routes.
    if (Horgok.Elonezet)
        Horgok.Elonezet(this, m_a);
    else
        SzamlaElonezet(m_db, m_a, MentesHorgok());
}

void TZododoKiallitForm::Felretesz()
{
    FelreteszBtn->setFocus();
    FejVisszairas();
    // An id above 0 means the invoice was parked, and the window then closes as accepted, just as
    // after a save. Otherwise it stays open for further editing.
    const int id = Horgok.Felretetel ? Horgok.Felretetel(this, m_a) : ZododoFelretetel(m_db, m_a, MentesHorgok());
    if (id > 0) {
        m_a.MentettId = id;
        QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
    }
}

// ---------------------------------------------------------------------------------------------
// Keys, closing, help

bool TZododoKiallitForm::eventFilter(QObject* o, QEvent* e)
{
    // The filter is installed on the first note box while the window is still being built, before
    // the grid and the second box exist. Until construction is finished, events go straight to the
    // base class.
    if (!m_felepitve)
        return TSzamlaAblak::eventFilter(o, e);
    if (o == DBKelt && e->type() == QEvent::MouseButtonPress && DBKelt->isReadOnly()) {
        Muvelet([this] { KeltModositasTiltva(m_db); });
        return true;
    }
    // Only keys that produce text count as typing, so arrows and function keys are left out.
    // Escape is excluded by name because it produces a control character. There is no return here:
    // the key still has to reach the box.
    if (o == DBFelsoMemo && e->type() == QEvent::KeyPress && !m_a.BetoltesFolyamatban
        && static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape && !static_cast<QKeyEvent*>(e)->text().isEmpty())
        FelsoMegjegyzesGepeles(m_a);
    // Escape in a note closes the window as rejected, and the event is consumed so that it is not
    // handled a second time.
    if ((o == DBFelsoMemo || o == DBAlsoMemo) && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    for (QTextEdit* memo : {DBFelsoMemo, DBAlsoMemo}) {
        if (o == memo->viewport() && e->type() == QEvent::MouseButtonDblClick) {
            Muvelet([this, memo] { MegjegyzesSzerkesztes(memo); });
            return true;
        }
    }
    if (o == wwDBGrid1 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Home || k->key() == Qt::Key_End) && k->modifiers() == Qt::NoModifier
            && TetelModell->rowCount() > 0) {
            // Jumps to the first or last line while keeping the column: with 5 lines, End selects
            // row 4. An empty grid or a modifier key leaves the event to the base class.
            const int sor = k->key() == Qt::Key_Home ? 0 : TetelModell->rowCount() - 1;
            wwDBGrid1->setCurrentIndex(TetelModell->index(sor, wwDBGrid1->currentIndex().column()));
            return true;
        }
    }
    if (o == wwDBGrid1 && e->type() == QEvent::FocusIn) {
        // While the grid has the focus, Enter must act on the line and not press the save button.
        MentesBtn->setDefault(false);
        // Entering an empty grid starts a new line at once. Focus set by code and focus regained
        // on returning to the window are excluded; otherwise, cancelling the line editor would
        // open it again and again.
        if (TetelModell->rowCount() == 0 && static_cast<QFocusEvent*>(e)->reason() != Qt::OtherFocusReason
            && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason && UjTetelBtn->isEnabled())
            QTimer::singleShot(0, this, [this] {
                Muvelet([this] { TetelMeghivas(TetelHivasUj(m_a)); });
                // Uses the reason excluded above, so giving the focus back to a grid that is still
                // empty does not start another line.
                wwDBGrid1->setFocus(Qt::OtherFocusReason);
            });
    }
    // With Enter navigation the button stays non-default, because keyPressEvent then uses Enter to
    // step through the fields.
    if (o == wwDBGrid1 && e->type() == QEvent::FocusOut && !m_nyitas.EnterNavigacio)
        MentesBtn->setDefault(true);
    return TSzamlaAblak::eventFilter(o, e);
}

void TZododoKiallitForm::keyPressEvent(QKeyEvent* e)
{
    // With Enter navigation, Enter moves to the next field; in the grid it modifies the line.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && m_nyitas.EnterNavigacio) {
        // The keypad flag is masked out in the test because Enter on the numeric pad carries it.
        // With Shift or Ctrl held, the key goes to the base class.
        e->accept();
        focusNextChild();
        return;
    }
    TAlapAblak::keyPressEvent(e);
}

bool TZododoKiallitForm::BezarasKerdes(int eredmeny) const
{
    // Only a rejected close needs the question. An accepted one comes from Mentes or Felretesz
    // after the invoice has been stored.
    return eredmeny == QDialog::Rejected;
}

void TZododoKiallitForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("szamlakiallitas.htm"));
}

// ---------------------------------------------------------------------------------------------
// Opener

int SzamlaKiallitas(QWidget* hivo, int forrasId, const QString& forrasTipus, int kiallitasMod,
                    const QString& forrasIdLista)
{
    // Only one issuing window may exist. With one already open, the caller gets a message and 0,
    // the same value that stands for "nothing saved" in Mentes.
    if (TZododoKiallitForm* nyitott = ZododoKiallitForm()) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return 0;
    }
    TZododoKiallitForm f(hivo);
    // The source fields must be filled before exec(), since FormShow builds the opening request
    // from them.
    f.ForrasId = forrasId;
    f.ForrasTipus = forrasTipus;
    f.KiallitasMod = kiallitasMod;
    f.ForrasIdLista = forrasIdLista;
    f.exec();
    return f.MentettId();
}
