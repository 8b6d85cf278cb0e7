/*
 * Edits one line of a document in a window, while the line's data, amounts and rules live in the
 * editor object m_sz. TetelMeghivas puts the caller's parameters into the form's fields, FormShow
 * passes them on to m_sz and prepares it, and Megjelenites fills the boxes. After that
 * MezokBeolvasasa carries the boxes into m_sz, and Megjelenites or OsszegekMegjelenitese carries
 * the result back. A step that refreshes the boxes without reading them first loses what was
 * typed. Products arrive through two replaceable functions, TermekValaszto and TermekSzerkeszto,
 * which return a product id.
 */
#include "invoice/ui/bizonylatkiallittetel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <QVBoxLayout>

#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/szamrutinok.h"
#include "core/ui/keptar.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/termeknyilv.h"
#include "masterdata/ui/termekszerk.h"
#include "masterdata/ui/termekszuresform.h"
#include "masterdata/ui/torzsnyilvantartas.h"

namespace {

const QString kMegnevezes = QStringLiteral("MEGNEVEZES");
const QString kHivoForm = QStringLiteral("BizonylatKiallitTetelForm");

QLabel* Felirat(const QString& szoveg, QWidget* szulo)
{
    auto* l = new QLabel(szoveg, szulo);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// Only the parts that are the same for each call are built here; number formats, visibility and
// permissions depend on the caller's parameters and are set in FormShow.
TBizonylatKiallitTetelForm::TBizonylatKiallitTetelForm(QSqlDatabase db, QWidget* parent)
    : TAlapAblak(parent), m_sz(std::move(db))
{
    setObjectName(QStringLiteral("BizonylatKiallitTetelForm"));
    Fejlec(TetelSzoveg::AblakFelirat, QStringLiteral("BigUj"));
    // The default functions are installed at construction, so an owner can put its own in their
    // place before the window is shown. The methods that call them do nothing when one is empty.
    AlapTermekValaszto();

    QWidget* t = Tartalom();
    auto* g = new QGridLayout(t);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // The grid row being filled. The widget or layout that completes a row uses sor++, so a widget
    // added to a row belongs before that one.
    int sor = 0;

    AblakFejlec = new QLabel(t);
    QFont f = AblakFejlec->font();
    f.setBold(true);
    AblakFejlec->setFont(f);
    g->addWidget(AblakFejlec, sor++, 0, 1, 5);

    g->addWidget(Felirat(QStringLiteral("Megnevezés:"), t), sor, 0);
    DBTermeknev = new QLineEdit(t);
    DBTermeknev->setMaxLength(100);
    DBTermeknev->setMinimumWidth(340);
    // The name, code and note boxes and the price info button have their special keys and mouse
    // actions in eventFilter.
    DBTermeknev->installEventFilter(this);
    auto* nevSor = new QHBoxLayout;
    nevSor->addWidget(DBTermeknev, 1);
    UjTermekBtn = new TAlakosGomb(QStringLiteral("Új tétel [F2]"), {}, t);
    TallozBtn = new TAlakosGomb(QStringLiteral("Keresés [F3]"), {}, t);
    AdatlapBtn = new TAlakosGomb(QStringLiteral("Adatlap [F6]"), {}, t);
    UjTermekBtn->SetKepNev(QStringLiteral("smuj"));
    TallozBtn->SetKepNev(QStringLiteral("SMKereses"));
    AdatlapBtn->SetKepNev(QStringLiteral("SMtermekek"));
    for (TAlakosGomb* b : {UjTermekBtn, TallozBtn, AdatlapBtn}) {
        b->setMinimumHeight(26);
        nevSor->addWidget(b);
    }
    g->addLayout(nevSor, sor++, 1, 1, 4);

    TermekkodLabel = Felirat(QStringLiteral("Termékkód:"), t);
    DBTermekkod = new QLineEdit(t);
    DBTermekkod->setMaxLength(20);
    DBTermekkod->installEventFilter(this);
    VtszLabel = Felirat(QStringLiteral("Vtsz/Szj/Teszor:"), t);
    DBVtsz = new QLineEdit(t);
    DBVtsz->setMaxLength(15);
    g->addWidget(TermekkodLabel, sor, 0);
    g->addWidget(DBTermekkod, sor, 1);
    g->addWidget(VtszLabel, sor, 2);
    g->addWidget(DBVtsz, sor++, 3, 1, 2);

    g->addWidget(Felirat(QStringLiteral("Megjegyzés:"), t), sor, 0, Qt::AlignTop | Qt::AlignRight);
    DBMegjegyzes = new QPlainTextEdit(t);
    DBMegjegyzes->setFixedHeight(52);
    DBMegjegyzes->installEventFilter(this);
    g->addWidget(DBMegjegyzes, sor++, 1, 1, 4);

    g->addWidget(Felirat(QStringLiteral("Mennyiség:"), t), sor, 0);
    EditMennyiseg = new TArMezo(t);
    g->addWidget(EditMennyiseg, sor, 1);
    g->addWidget(Felirat(QStringLiteral("Mee.:"), t), sor, 2);
    DBMee = new QLineEdit(t);
    DBMee->setMaxLength(5);
    g->addWidget(DBMee, sor++, 3, 1, 2);

    // The selector and EarLabel share one cell and FormShow shows just one of them. Even when
    // hidden, the selector supplies the label's text, so its two entries are always needed.
    EarTipusCombo = new QComboBox(t);
    EarTipusCombo->addItems({QStringLiteral("Nettó egységár:"), QStringLiteral("Bruttó egységár:")});
    EarTipusCombo->setCurrentIndex(-1);
    EarTipusCombo->hide();
    EarLabel = Felirat(QString(), t);
    auto* earFelirat = new QHBoxLayout;
    earFelirat->addWidget(EarTipusCombo);
    earFelirat->addWidget(EarLabel);
    g->addLayout(earFelirat, sor, 0);
    EditOrigEgysegar = new TArMezo(t);
    g->addWidget(EditOrigEgysegar, sor, 1);
    EarCombo = new QComboBox(t);
    EarCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ArHintBtn = new QToolButton(t);
    ArHintBtn->setIcon(Ikon(QStringLiteral("sminfo")));
    ArHintBtn->setAutoRaise(true);
    ArHintBtn->installEventFilter(this);
    auto* earSor = new QHBoxLayout;
    earSor->setSpacing(1);
    earSor->addWidget(EarCombo);
    earSor->addWidget(ArHintBtn);
    earSor->addStretch();
    g->addLayout(earSor, sor++, 2, 1, 3);

    g->addWidget(Felirat(QStringLiteral("Kedvezmény:"), t), sor, 0);
    EditKedvezmeny = new TArMezo(t);
    EditKedvezmeny->setToolTip(QStringLiteral("(Felár megadásához használjon mínusz előjelet!)"));
    g->addWidget(EditKedvezmeny, sor, 1);
    KedvezmenyesLabel = new QLabel(t);
    g->addWidget(KedvezmenyesLabel, sor++, 2, 1, 3);
    // This box is in no layout and stays hidden. It receives the discounted unit price, while the
    // user reads the discount's effect from KedvezmenyesLabel.
    EditEgysegar = new TArMezo(t);
    EditEgysegar->setEnabled(false);
    EditEgysegar->hide();

    g->addWidget(Felirat(QStringLiteral("ÁFA kulcs:"), t), sor, 0);
    DBAfakod = new QComboBox(t);
    g->addWidget(DBAfakod, sor, 1);
    AfafixBtn = new QToolButton(t);
    AfafixBtn->setToolTip(QStringLiteral("Bizonylaton belüli ÁFA kulcs felajánlás"));
    AfafixBtn->setAutoRaise(true);
    AfafixBtn->hide();
    g->addWidget(AfafixBtn, sor++, 2, Qt::AlignLeft);

    g->addWidget(Felirat(QStringLiteral("Nettó összeg:"), t), sor, 0);
    EditNetto = new TArMezo(t);
    g->addWidget(EditNetto, sor, 1);
    g->addWidget(Felirat(QStringLiteral("ÁFA összeg:"), t), sor, 2);
    EditAFA = new TArMezo(t);
    EditAFA->setEnabled(false);
    g->addWidget(EditAFA, sor++, 3, 1, 2);
    g->addWidget(Felirat(QStringLiteral("Bruttó összeg:"), t), sor, 0);
    EditBrutto = new TArMezo(t);
    g->addWidget(EditBrutto, sor++, 1);
    g->setRowStretch(sor, 1);

    // Typed numbers are as long as the boxes of the discount (7) and the amounts (14) take.
    const auto hossz = [this](int n) {
        return new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("(?=.{0,%1}$)-?[0-9 ]*([,.][0-9]*)?").arg(n)), this);
    };
    EditKedvezmeny->setValidator(hossz(7));
    for (TArMezo* m : {EditOrigEgysegar, EditNetto, EditBrutto})
        m->setValidator(hossz(14));

    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();

    // Makes a window-wide shortcut. addAction is what makes the key work, as the action sits in no
    // menu. The operation is captured by value because it has to outlive this call, and the
    // isEnabled test drops it while a save has the window disabled.
    const auto akcio = [this](const QString& felirat, Qt::Key kulcs, std::function<void()> muvelet) {
        auto* a = new QAction(felirat, this);
        a->setShortcut(QKeySequence(kulcs));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, muvelet] {
            if (isEnabled())
                muvelet();
        });
        addAction(a);
        return a;
    };
    ActUjTermek = akcio(QStringLiteral("Új szolgáltatás/cikk felvitele [F2]"), Qt::Key_F2,
                        [this] { ActUjTermekExecute(); });
    ActTermekTalloz = akcio(QStringLiteral("Keresés [F3]"), Qt::Key_F3,
                            [this] { TermekTallozas(QString(), QString()); });
    ActTermekAdatlap = akcio(QStringLiteral("Adatlap [F6]"), Qt::Key_F6, [this] { ActTermekAdatlapExecute(); });
    // The buttons trigger the actions instead of calling the methods, so a click passes the same
    // enabled test as the key.
    connect(UjTermekBtn, &QPushButton::clicked, ActUjTermek, &QAction::trigger);
    connect(TallozBtn, &QPushButton::clicked, ActTermekTalloz, &QAction::trigger);
    connect(AdatlapBtn, &QPushButton::clicked, ActTermekAdatlap, &QAction::trigger);
    connect(ArHintBtn, &QToolButton::clicked, this, &TBizonylatKiallitTetelForm::ArHintBtnClick);
    connect(AfafixBtn, &QToolButton::clicked, this, &TBizonylatKiallitTetelForm::AfafixBtnClick);

    // The line follows the boxes; the amounts follow on leaving a number box.
    connect(DBTermeknev, &QLineEdit::textEdited, this, [this](const QString& s) {
        m_sz.Tetel.TermekNev = s;
        // Typing a name by hand cuts the line loose from its product, and the price categories
        // disappear with it. textEdited is not emitted by setText, so filling the box in
        // Megjelenites does not clear the id.
        if (!DBTermeknev->isReadOnly() && isVisible()) {
            m_sz.Tetel.TermekId = 0;
            EarCombo->hide();
        }
    });
    connect(DBTermekkod, &QLineEdit::textEdited, this, [this](const QString& s) {
        m_sz.Tetel.TermekKod = s;
        // Only marks the code as changed; the product is looked up in eventFilter when the box
        // loses the focus.
        m_termekkodValtozott = true;
    });
    connect(DBVtsz, &QLineEdit::textEdited, this, [this](const QString& s) { m_sz.Tetel.Vtsz = s; });
    connect(DBMee, &QLineEdit::textEdited, this, [this](const QString& s) { m_sz.Tetel.Mee = s; });
    // Unlike textEdited, textChanged is also emitted when the program sets the text, so m_betoltes
    // keeps Megjelenites from writing the line while it is showing it.
    connect(DBMegjegyzes, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_betoltes)
            m_sz.Tetel.Megjegyzes = DBMegjegyzes->toPlainText();
    });
    // Quantity, unit price and discount are the inputs of the forward calculation, which yields
    // the totals.
    for (TArMezo* m : {EditMennyiseg, EditOrigEgysegar, EditKedvezmeny}) {
        connect(m, &TArMezo::Elhagyva, this, [this] {
            MezokBeolvasasa();
            m_sz.Ujraszamitas();
            OsszegekMegjelenitese();
        });
    }
    // An edited total works the other way: Visszaszamitas starts from the net or gross sum that
    // was typed.
    for (TArMezo* m : {EditNetto, EditBrutto}) {
        connect(m, &TArMezo::Elhagyva, this, [this] {
            MezokBeolvasasa();
            m_sz.Visszaszamitas();
            OsszegekMegjelenitese();
        });
    }
    connect(EarCombo, &QComboBox::activated, this, [this](int i) {
        m_sz.ArkategoriaValtozas(i);
        OsszegekMegjelenitese();
    });
    // Index 1 is the gross entry, following the order in which the items were added.
    // Engedelyezesek then changes which of the two totals can be edited.
    connect(EarTipusCombo, &QComboBox::activated, this, [this](int i) {
        MezokBeolvasasa();
        m_sz.EarTipusValtozas(i == 1);
        Engedelyezesek();
        OsszegekMegjelenitese();
    });
    // Choosing a VAT code by hand brings up the lock button. The flag is also kept in m_sz, so
    // that the next Megjelenites does not hide the button again.
    connect(DBAfakod, &QComboBox::activated, this, [this](int i) {
        MezokBeolvasasa();
        m_sz.AfakodValtozas(DBAfakod->itemData(i).toInt());
        m_sz.AfafixLathato = true;
        AfafixBtn->show();
        OsszegekMegjelenitese();
    });
}

TBizonylatKiallitTetelForm::~TBizonylatKiallitTetelForm() = default;

void TBizonylatKiallitTetelForm::AlapTermekValaszto()
{
    // Returns the chosen product's id, or 0 when the register may not be opened or nothing was
    // picked; TermekAtvetele ignores 0.
    TermekValaszto = [this](const QString& kezdoSzoveg, const QString& keresoMezo) {
        if (!TorzsNyilvantartasNyithato(QStringLiteral("TERMEKNYILV_BELEP"), TermeknyilvForm()))
            return 0;
        const bool megtartas = Main().TermekSzuresMegtartasa;
        TTermekSzuresForm szures;
        // The filter is emptied first and the remembered one is loaded only if the setting asks
        // for it, so without the setting each search starts unfiltered.
        szures.SzuresTorlese();
        szures.SetStatusz(0);
        if (megtartas)
            szures.TermekSzuroAdatokBetoltese(m_termekSzuroAdatok, m_termekCsop1Szures, m_afakulcsSzures);
        TTermeknyilvForm nyilv(&szures, this);
        nyilv.RendezoMezo = keresoMezo;
        // The list starts at the line's own product. Without one it starts at the last chosen
        // product, but only if filters are kept and no start text was given. With TermekId 0,
        // UtolsoTermekId 12 and an empty start text it opens at 12; with start text "c" it has no
        // start row, and the name box's text is passed along as well.
        int elso = m_sz.Tetel.TermekId;
        if (elso == 0 && megtartas && m_sz.UtolsoTermekId > 0 && kezdoSzoveg.isEmpty())
            elso = m_sz.UtolsoTermekId;
        TorzsKeresesBeallitasa(nyilv, elso, kezdoSzoveg, elso > 0 ? QString() : DBTermeknev->text());
        const int id = TorzsNyilvantartasFuttatasa(nyilv);
        // The filter is remembered only after a choice, so a cancelled search leaves the earlier
        // one in place.
        if (id > 0 && megtartas) {
            szures.TermekSzuroAdatokElmentese(m_termekSzuroAdatok, m_termekCsop1Szures, m_afakulcsSzures);
            m_sz.UtolsoTermekId = id;
        }
        return id;
    };
    // Gives the id of the saved product, or 0 if the editor was cancelled, which TermekAtvetele
    // treats as nothing chosen.
    TermekSzerkeszto = [this](int termekId, int masolandoId) {
        TTermekszerkForm f(this);
        f.ModositandoId = termekId;
        f.MasolandoId = masolandoId;
        f.HivoForm = kHivoForm;
        return f.exec() == QDialog::Accepted ? f.MentettId : 0;
    };
}

bool TBizonylatKiallitTetelForm::TetelMeghivas(const TTetelSzerkesztesAdatok& a)
{
    // The parameters go into the form's own fields and not straight into m_sz; FormShow copies
    // them on when the window appears.
    UjTetel = a.UjTetel;
    MasolandoTetelId = a.MasolandoTetelId;
    ModositandoTetelId = a.ModositandoTetelId;
    FolyamatosRogzites = a.FolyamatosRogzites;
    EarTipusValaszthato = a.EarTipusValaszthato;
    TizedesEar = a.TizedesEar;
    TizedesResz = a.TizedesResz;
    Devizanem = a.Devizanem;
    TempTablaNev = a.TempTablaNev;
    UgyfelId = a.UgyfelId;
    Arfolyam = a.Arfolyam;
    KeziZododoMod = a.KeziZododoMod;
    KiallitoEUAdoszam = a.KiallitoEUAdoszam;
    VevoEUAdoszam = a.VevoEUAdoszam;
    const bool ok = exec() == QDialog::Accepted;
    // In continuous entry the window is usually left with Cancel after some lines have been saved.
    // Three saved lines followed by Cancel therefore still return true, and the caller knows that
    // its table has changed.
    return ok || (FolyamatosRogzites && m_voltMentes);
}

void TBizonylatKiallitTetelForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. Preparing the line again at that point would throw away what had been typed.
    if (!e->spontaneous())
        FormShow();
}

void TBizonylatKiallitTetelForm::FormShow()
{
    TTetelSzerkesztesAdatok& a = m_sz.Adatok;
    a.UjTetel = UjTetel;
    a.MasolandoTetelId = MasolandoTetelId;
    a.ModositandoTetelId = ModositandoTetelId;
    a.FolyamatosRogzites = FolyamatosRogzites;
    a.EarTipusValaszthato = EarTipusValaszthato;
    a.TizedesEar = TizedesEar;
    a.TizedesResz = TizedesResz;
    a.Devizanem = Devizanem;
    a.TempTablaNev = TempTablaNev;
    a.UgyfelId = UgyfelId;
    a.Arfolyam = Arfolyam;
    a.KeziZododoMod = KeziZododoMod;
    a.KiallitoEUAdoszam = KiallitoEUAdoszam;
    a.VevoEUAdoszam = VevoEUAdoszam;
    // These belong to one showing of the window; left over from an earlier one, m_voltMentes would
    // make TetelMeghivas report a save that did not happen.
    m_voltMentes = false;
    m_sz.MentettId = 0;
    m_termekkodValtozott = false;

    bool ok = false;
    try {
        ok = m_sz.Elokeszites();
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
    }
    if (!ok) {
        // The window is still in the middle of its show event, so closing is left to the event
        // loop. The rest of the setup is skipped, as there is no prepared line to display.
        QTimer::singleShot(1, this, &QDialog::reject);
        return;
    }
    // When Enter steps between fields, OK must not be the default button, or Enter would save the
    // line. The note box and the three product buttons then take the focus only by a click, so
    // stepping passes them by.
    const bool enter = Main().EnterNavigacio;
    if (RendbenGomb())
        RendbenGomb()->setDefault(!enter);
    DBMegjegyzes->setTabChangesFocus(true);
    for (QWidget* w : std::initializer_list<QWidget*>{DBMegjegyzes, UjTermekBtn, TallozBtn, AdatlapBtn})
        w->setFocusPolicy(enter ? Qt::ClickFocus : Qt::StrongFocus);

    // The settings and permissions are read from m_sz only here, after Elokeszites has succeeded.
    const TTetelBeallitasok& b = m_sz.Beallitasok;
    DBTermeknev->setReadOnly(b.NevCsakOlvashato);
    EditOrigEgysegar->setEnabled(m_sz.EgysegarModosithato);
    EarCombo->setEnabled(m_sz.EgysegarModosithato);
    EditKedvezmeny->setEnabled(m_sz.KedvezmenyModosithato);
    EarTipusCombo->setVisible(EarTipusValaszthato);
    EarLabel->setVisible(!EarTipusValaszthato);
    TermekkodLabel->setVisible(b.TermekkodLathato);
    DBTermekkod->setVisible(b.TermekkodLathato);
    VtszLabel->setVisible(b.VtszLathato);
    DBVtsz->setVisible(b.VtszLathato);
    // The form can be shown more than once, so the old entries go first. The list must be filled
    // before Megjelenites selects the current category in it.
    EarCombo->clear();
    for (const QString& nev : b.ArkategoriaNevek)
        EarCombo->addItem(nev);
    AdatlapBtn->setVisible(true);

    // Unit prices use TizedesEar and the totals TizedesResz. The formats are set before
    // Megjelenites puts the values into the boxes.
    const QString deviza = Devizanem.trimmed();
    EditMennyiseg->SetFormatum(Main().MennyisegTizedes, QString());
    EditOrigEgysegar->SetFormatum(TizedesEar, deviza);
    EditEgysegar->SetFormatum(TizedesEar, deviza);
    EditKedvezmeny->SetFormatum(2, QStringLiteral("%"));
    for (TArMezo* m : {EditNetto, EditAFA, EditBrutto})
        m->SetFormatum(TizedesResz, deviza);
    Megjelenites();
    Fejlec(TetelSzoveg::AblakFelirat, UjTetel ? QStringLiteral("BigUj") : QStringLiteral("BigModosit"));
    setWindowTitle(TetelSzoveg::AblakFelirat);
    // A code box hidden by the settings cannot take the focus, so the name box is used instead.
    if (b.TermekkodFokusz && DBTermekkod->isVisible())
        DBTermekkod->setFocus();
    else
        DBTermeknev->setFocus();
}

// Writes the whole line from m_sz over the boxes. Anything typed but not yet read is lost, so when
// the user may have typed, MezokBeolvasasa has to run earlier.
void TBizonylatKiallitTetelForm::Megjelenites()
{
    m_betoltes = true;
    const TBizonylatTetel& t = m_sz.Tetel;
    AblakFejlec->setText(m_sz.Felirat);
    DBTermeknev->setText(t.TermekNev);
    // Brings the beginning of a long name into view, as setText leaves the cursor at the end.
    DBTermeknev->setCursorPosition(0);
    DBTermekkod->setText(t.TermekKod);
    DBVtsz->setText(t.Vtsz);
    DBMee->setText(t.Mee);
    DBMegjegyzes->setPlainText(t.Megjegyzes);
    EarCombo->setCurrentIndex(m_sz.ArkategIndex);
    // Price categories belong to a product, so a line with a free-typed name does not show the
    // list.
    EarCombo->setVisible(t.TermekId != 0);
    AfaListaMegjelenitese();
    AfafixBtn->setVisible(m_sz.AfafixLathato || m_sz.AfaLezarva);
    Engedelyezesek();
    OsszegekMegjelenitese();
    m_betoltes = false;
}

void TBizonylatKiallitTetelForm::AfaListaMegjelenitese()
{
    // Rebuilds the list from m_sz. Neither clear() nor setCurrentIndex emits activated, so the
    // handler of a VAT change does not run here.
    DBAfakod->clear();
    for (const TTetelAfaSor& s : m_sz.AfaLista)
        DBAfakod->addItem(s.HosszuNev, s.Id);
    // findData gives -1 for a code that is not in the list, which leaves the box without a
    // selection; MezokBeolvasasa reads that as 0.
    DBAfakod->setCurrentIndex(DBAfakod->findData(m_sz.Tetel.AfaKod));
    DBAfakod->setEnabled(m_sz.AfaEngedelyezett());
    AfafixBtn->setIcon(Ikon(m_sz.AfaLezarva ? QStringLiteral("SMlock") : QStringLiteral("SMUnlock")));
    AfafixBtn->setText(m_sz.AfaLezarva ? QStringLiteral("Rögzítve") : QStringLiteral("Rögzítés"));
    AfafixBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TBizonylatKiallitTetelForm::Engedelyezesek()
{
    // Keeps the selector and the label in step with m_sz. Net and gross are never editable
    // together: the mode picks one, and a price that may not be changed disables both.
    EarTipusCombo->setCurrentIndex(m_sz.BruttoMod ? 1 : 0);
    EarLabel->setText(EarTipusCombo->currentText());
    EditNetto->setEnabled(!m_sz.BruttoMod && m_sz.EgysegarModosithato);
    EditBrutto->setEnabled(m_sz.BruttoMod && m_sz.EgysegarModosithato);
}

void TBizonylatKiallitTetelForm::OsszegekMegjelenitese()
{
    const TTetelOsszegek& o = m_sz.Osszegek;
    EditMennyiseg->SetErtek(o.Mennyiseg);
    EditOrigEgysegar->SetErtek(o.Egysegar);
    EditKedvezmeny->SetErtek(o.Kedvezmeny);
    EditEgysegar->SetErtek(o.KedvezmenyesEgysegar);
    EditNetto->SetErtek(o.Netto);
    EditAFA->SetErtek(o.Afa);
    EditBrutto->SetErtek(o.Brutto);
    // An empty text means there is nothing to say about the discount, and the label is hidden.
    const QString s = m_sz.KedvezmenyesSzoveg();
    KedvezmenyesLabel->setText(s);
    KedvezmenyesLabel->setVisible(!s.isEmpty());
    // The calls into m_sz may have changed the VAT code, so the selection is brought into line
    // with it.
    DBAfakod->setCurrentIndex(DBAfakod->findData(m_sz.Tetel.AfaKod));
}

void TBizonylatKiallitTetelForm::MezokBeolvasasa()
{
    // The VAT amount and the discounted unit price are results only and are not read back. The
    // discount is cut to its range on the way in: 150 becomes 100 and -20000 becomes -10000.
    TTetelOsszegek& o = m_sz.Osszegek;
    o.Mennyiseg = EditMennyiseg->Ertek();
    o.Egysegar = EditOrigEgysegar->Ertek();
    // The box takes no more than the discount's range: a larger value is cut back to it.
    o.Kedvezmeny = qBound(Decimal(-10000), EditKedvezmeny->Ertek(), Decimal(100));
    o.Netto = EditNetto->Ertek();
    o.Brutto = EditBrutto->Ertek();
    TBizonylatTetel& t = m_sz.Tetel;
    t.TermekNev = DBTermeknev->text();
    t.TermekKod = DBTermekkod->text();
    t.Vtsz = DBVtsz->text();
    t.Mee = DBMee->text();
    t.Megjegyzes = DBMegjegyzes->toPlainText();
    const int i = DBAfakod->currentIndex();
    t.AfaKod = i < 0 ? 0 : DBAfakod->itemData(i).toInt();
}

void TBizonylatKiallitTetelForm::FokuszMezore(TetelMezo mezo)
{
    QWidget* w = nullptr;
    switch (mezo) {
    case TetelMezo::Megnevezes: w = DBTermeknev; break;
    case TetelMezo::Termekkod: w = DBTermekkod; break;
    case TetelMezo::Mee: w = DBMee; break;
    case TetelMezo::Mennyiseg: w = EditMennyiseg; break;
    case TetelMezo::Egysegar: w = EditOrigEgysegar; break;
    case TetelMezo::Kedvezmeny: w = EditKedvezmeny; break;
    // A refused total sends the user to whichever of the two boxes the current price mode leaves
    // editable.
    case TetelMezo::Osszeg: w = m_sz.BruttoMod ? EditBrutto : EditNetto; break;
    case TetelMezo::Afakod: w = DBAfakod; break;
    case TetelMezo::Nincs: break;
    }
    // A hidden or disabled box is passed over and the focus stays where it was; Nincs leaves the
    // pointer null with the same effect.
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

void TBizonylatKiallitTetelForm::RendbenKattintas()
{
    if (!isEnabled())
        return;
    // The pending exit handler of the box being left runs first; a disabled window would
    // move the focus on its own and skip it.
    if (RendbenGomb())
        RendbenGomb()->setFocus();
    // While the save runs, another OK returns at the check above and the shortcut actions are
    // dropped too.
    setEnabled(false);
    MezokBeolvasasa();
    // Starting from Hiba means that an exception ends on the same path as a failed save: the boxes
    // are refreshed and the window stays open.
    TBizonylatTetelSzerkeszto::MentesEredmeny r = TBizonylatTetelSzerkeszto::MentesEredmeny::Hiba;
    try {
        r = m_sz.Adatmentes();
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
    }
    // Must come before FokuszMezore, which skips disabled boxes; inside a disabled window that
    // would be all of them.
    setEnabled(true);
    using E = TBizonylatTetelSzerkeszto::MentesEredmeny;
    if (r == E::Bezaras || r == E::Folytatas)
        m_voltMentes = true;
    if (r == E::Bezaras) {
        TAlapAblak::RendbenKattintas();
        return;
    }
    // In continuous entry the window stays open and shows the line m_sz now holds. The copy source
    // is cleared, as it applied to the line just saved.
    if (r == E::Folytatas) {
        MasolandoTetelId = 0;
        Megjelenites();
        DBTermeknev->setFocus();
        return;
    }
    // The checks cleaned the texts of the line; the refused field gets the focus.
    Megjelenites();
    FokuszMezore(r == E::Elutasitva ? m_sz.ElutasitottMezo : TetelMezo::Nincs);
}

void TBizonylatKiallitTetelForm::done(int eredmeny)
{
    // An unlocked VAT code offers the lock again only after the next change.
    if (!m_sz.AfaLezarva)
        m_sz.AfafixLathato = false;
    TAlapAblak::done(eredmeny);
}

void TBizonylatKiallitTetelForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("szamlakiallitas_tetel.htm"));
}

void TBizonylatKiallitTetelForm::TermekTallozas(const QString& kezdoSzoveg, const QString& keresoMezo)
{
    if (!TermekValaszto)
        return;
    // The typed texts are saved into m_sz before the search opens, because taking over a product
    // redraws each box from there.
    MezokBeolvasasa();
    TermekAtvetele(TermekValaszto(kezdoSzoveg, keresoMezo));
}

void TBizonylatKiallitTetelForm::TermekAtvetele(int termekId)
{
    // Zero means a cancelled choice, which leaves the boxes and the focus untouched.
    if (termekId <= 0)
        return;
    try {
        m_sz.TermekAdatokBeallitasa(termekId, false);
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
    }
    // The boxes are refreshed after a database error as well, so they show what m_sz really holds.
    Megjelenites();
    EditMennyiseg->setFocus();
}

void TBizonylatKiallitTetelForm::TermekSzerkMeghivas(int termekId, int masolandoId)
{
    // Only one product editor may be open at a time; if there is one already, the user gets a
    // message and no second one is started.
    if (TTermekszerkForm* nyitott = TermekszerkForm()) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return;
    }
    if (!TermekSzerkeszto)
        return;
    MezokBeolvasasa();
    TermekAtvetele(TermekSzerkeszto(termekId, masolandoId));
}

void TBizonylatKiallitTetelForm::ActUjTermekExecute()
{
    // Two zeros mean neither a product to modify nor one to copy, so the editor opens for a new
    // product.
    if (JogosultsagEllenorzes(QStringLiteral("TERMEK_UJ")))
        TermekSzerkMeghivas(0, 0);
}

void TBizonylatKiallitTetelForm::ActTermekAdatlapExecute()
{
    // F6 works without the button, so its visibility is tested here too.
    if (!AdatlapBtn->isVisible())
        return;
    // Without a product id there is no data sheet to open. The message depends on the name box: if
    // it is empty, the user is told to pick an item first, otherwise that a name typed by hand has
    // no data sheet.
    if (m_sz.Tetel.TermekId < 1) {
        FigyelmeztetoUzenet(DBTermeknev->text().trimmed().isEmpty()
                                ? QStringLiteral("A Keresés gombra kattintva előbb válasszon ki egy tételt a "
                                                 "nyilvántartásból!")
                                : QStringLiteral("A megnevezést szabadon gépelte be és nem a törzsből választotta ki, "
                                                 "emiatt ennek a tételnek nincs adatlapja!"));
        return;
    }
    if (JogosultsagEllenorzes(QStringLiteral("TERMEK_MEGTEKINT")))
        TermekSzerkMeghivas(m_sz.Tetel.TermekId, 0);
}

void TBizonylatKiallitTetelForm::ArHintBtnClick()
{
    MezokBeolvasasa();
    const QString s = m_sz.ArInformacio();
    // The comparison needs the exact wording that ArInformacio returns when it has no data; a
    // change to that text has to be made here too. The tooltip in eventFilter shows the text
    // without this test.
    if (!s.isEmpty() && s != u"Nincs megjeleníthető árinformáció!")
        InformacioUzenet(s, QStringLiteral("Információ"));
}

void TBizonylatKiallitTetelForm::AfafixBtnClick()
{
    MezokBeolvasasa();
    // One button both locks and unlocks. The list is redrawn afterwards because its enabled state
    // and the button's icon and text depend on the lock.
    m_sz.AfaLezaras(!m_sz.AfaLezarva);
    AfaListaMegjelenitese();
}

// Returning true swallows the event and false passes it to the widget; whatever is not handled
// here goes on to the base class.
bool TBizonylatKiallitTetelForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBTermeknev) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            TermekTallozas(QString(), kMegnevezes);
            return true;
        }
        // When names may come only from the register, the box is read-only and a key press starts
        // a search instead of editing.
        if (e->type() == QEvent::KeyPress && DBTermeknev->isReadOnly()) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Tab and Ctrl combinations go through, so leaving the box and copying its text still
            // work.
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->modifiers() & Qt::ControlModifier)
                return false;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter moves on only if a name is already there; otherwise the box gets the key.
                if (Main().EnterNavigacio && !DBTermeknev->text().trimmed().isEmpty()) {
                    focusNextChild();
                    return true;
                }
                return false;
            }
            // The pressed character becomes the start of the search: "c" opens the register with
            // "c" in the name field. Keys without printable text, such as the arrows, fall
            // through.
            if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
                TermekTallozas(k->text(), kMegnevezes);
                return true;
            }
        }
    } else if (o == DBTermekkod) {
        if (e->type() == QEvent::FocusIn) {
            // Clearing the mark on entry means that only a change made during this visit to the
            // box starts a lookup on leaving it.
            m_termekkodValtozott = false;
        } else if (e->type() == QEvent::FocusOut && m_termekkodValtozott && !DBTermekkod->text().trimmed().isEmpty()) {
            // Cleared before the lookup, because a message box may move the focus again and the
            // same code would be searched twice.
            m_termekkodValtozott = false;
            MezokBeolvasasa();
            TBizonylatTetelSzerkeszto::TermekEredmeny r = TBizonylatTetelSzerkeszto::TermekEredmeny::Semmi;
            try {
                // Id 0 with true searches by the product code that MezokBeolvasasa has just
                // stored, whereas TermekAtvetele passes a known id.
                r = m_sz.TermekAdatokBeallitasa(0, true);
            } catch (const AdatbazisHiba& h) {
                HibaUzenet(h.Szoveg());
            }
            Megjelenites();
            // The focus is still changing while this event is handled, so the wanted box is set
            // from the event loop afterwards. An unknown code leads back to the code box, a loaded
            // product on to the quantity.
            if (r == TBizonylatTetelSzerkeszto::TermekEredmeny::NemTalalt)
                QTimer::singleShot(0, DBTermekkod, [this] { DBTermekkod->setFocus(); });
            else if (r == TBizonylatTetelSzerkeszto::TermekEredmeny::Betoltve)
                QTimer::singleShot(0, EditMennyiseg, [this] { EditMennyiseg->setFocus(); });
        }
    } else if (o == ArHintBtn && e->type() == QEvent::ToolTip) {
        // The last price stays readable for half a minute.
        MezokBeolvasasa();
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), m_sz.ArInformacio(), ArHintBtn, {}, 30000);
        // The event ends here, so the button's own tooltip handling does not follow.
        return true;
    } else if (o == DBMegjegyzes && e->type() == QEvent::KeyPress) {
        // Escape in the note box cancels the whole window, as it does elsewhere in a dialog, and
        // the text editor does not get the key.
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return TAlapAblak::eventFilter(o, e);
}
