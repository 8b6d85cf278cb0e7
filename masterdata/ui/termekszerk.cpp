/*
 * Lets the user create, copy, change or browse one product with its three net/gross price pairs
 * and its photo. FormShow() reads settings and rights first, then TermekAdatokbetoltese() fills
 * the widgets according to ModositandoId and MasolandoId. Typing goes through the price edits'
 * signals to the pair and multiplier calculations, while m_betoltes holds these back during a
 * load. On saving, Adatmentes() has Ellenorzesok() collect and check the fields into
 * m_ellenorzott, writes that record, and then carries out the photo operation remembered in
 * m_kepMuvelet. The photo is changed only in memory until that point.
 */
#include "masterdata/ui/termekszerk.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/kepgalleria.h"
#include "core/ui/keptar.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/nyilvantartas.h"

namespace {

// Points to the window constructed last. The constructor sets it and the destructor clears it, so
// callers of TermekszerkForm() must expect null when no window exists.
TTermekszerkForm* g_termekszerk = nullptr;

// The combo items carry the record id under the default Qt::UserRole, so these extra roles start
// one above it: the VAT rate as text, and the flag of the default item.
constexpr int KulcsSzerep = Qt::UserRole + 1;
constexpr int AlapSzerep = Qt::UserRole + 2;

const QString kBeallitasokSzekcio = QStringLiteral("Beállítások");
const QString kKepPath = QStringLiteral("Kép path");

QString AlapKepValaszto(QWidget* szulo, const QString& cim, const QString& mappa, const QString& szuro)
{
    return QFileDialog::getOpenFileName(szulo, cim, mappa, szuro);
}

// Only the exact text "1" counts as on; any other stored value reads as off.
bool BeallitasIgen(const QString& kulcs)
{
    return GetBeallitas(kulcs, QStringLiteral("0")) == QStringLiteral("1");
}

QPlainTextEdit* Memo(QWidget* szulo, const char* nev)
{
    auto* m = new QPlainTextEdit(szulo);
    m->setObjectName(QString::fromLatin1(nev));
    // Tab moves on to the next field instead of putting a tab character into the note.
    m->setTabChangesFocus(true);
    m->setFixedHeight(56);
    return m;
}

} // namespace

TTermekszerkForm* TermekszerkForm()
{
    return g_termekszerk;
}

// ---------------------------------------------------------------------------------------------
// Price edit

TArMezo::TArMezo(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textEdited fires for typing only, not for setText(), so redrawing the edit never comes back
    // here. The currency suffix is cut off before parsing. Text that is no number only clears
    // m_ervenyes: m_ertek keeps the last good value and ErtekValtozott is not sent.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& szoveg) {
        QString s = szoveg;
        if (!m_deviza.isEmpty() && s.endsWith(m_deviza))
            s.chop(m_deviza.size());
        const std::optional<Decimal> d = ArSzovegbol(s);
        m_ervenyes = d.has_value();
        if (d) {
            m_ertek = *d;
            emit ErtekValtozott();
        }
    });
    Megjelenites();
}

// Sets the value without sending ErtekValtozott. The price calculations rely on this: they can
// write into both edits of a row without starting another calculation.
void TArMezo::SetErtek(const Decimal& ertek)
{
    m_ertek = ertek;
    m_ervenyes = true;
    Megjelenites();
}

void TArMezo::SetFormatum(int tizedes, const QString& deviza)
{
    m_tizedes = tizedes;
    // Trimmed because Megjelenites() puts its own single space before the currency and the typing
    // handler compares the end of the text with this exact string.
    m_deviza = deviza.trimmed();
    Megjelenites();
}

void TArMezo::Megjelenites()
{
    // While typing the bare number, otherwise the formatted amount with the currency.
    if (hasFocus())
        setText(SzamFormazasEgyszeru(m_tizedes, m_ertek));
    else
        setText(SzamFormazas(m_tizedes, m_ertek) + (m_deviza.isEmpty() ? QString() : u' ' + m_deviza));
}

void TArMezo::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    Megjelenites();
    // Delayed until the event loop runs again, because a mouse click that gave the focus would
    // place the cursor afterwards and drop a selection made here.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void TArMezo::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Switching to another window or a popup is no leaving of the edit.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    // The text is redrawn from m_ertek, so whatever is shown from here on is valid. If 12 was
    // typed and then spoilt by a character that does not parse, the edit goes back to 12. Elhagyva
    // comes last so that its handlers find the value and the text settled.
    m_ervenyes = true;
    Megjelenites();
    emit Elhagyva();
}

// ---------------------------------------------------------------------------------------------
// The window

TTermekszerkForm::TTermekszerkForm(QWidget* parent)
    : TTorzsSzerkeszto(QStringLiteral("TermeknyilvForm"),
                       QStringLiteral("Szeretné elmenteni a tétel adatait érintő változásokat?"), parent)
{
    setObjectName(QStringLiteral("TermekszerkForm"));
    g_termekszerk = this;
    // The file dialog is called through this member, so another chooser can be put in its place;
    // with an empty one KepMegadasaActExecute() does nothing.
    KepFajlValaszto = AlapKepValaszto;
    Fejlec(QStringLiteral("Új tétel rögzítése"), QStringLiteral("BigTermekek"));

    QWidget* t = Tartalom();
    auto* fo = new QVBoxLayout(t);
    fo->setContentsMargins(0, 0, 0, 0);

    Inaktivlabel = new QLabel(QStringLiteral("(INAKTÍV (REJTETT) TÉTEL!) "), t);
    Inaktivlabel->setObjectName(QStringLiteral("Inaktivlabel"));
    QFont vastag = Inaktivlabel->font();
    vastag.setBold(true);
    Inaktivlabel->setFont(vastag);
    Inaktivlabel->hide();
    fo->addWidget(Inaktivlabel);

    auto* felso = new QHBoxLayout;
    fo->addLayout(felso);
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    felso->addLayout(g, 1);

    int sor = 0;
    DBTermekidFelirat = new QLabel(QStringLiteral("Sorszám:"), t);
    DBTermekid = new QLabel(t);
    DBTermekid->setObjectName(QStringLiteral("DBTermekid"));
    DBTermekid->setFont(vastag);
    g->addWidget(DBTermekidFelirat, sor, 0);
    g->addWidget(DBTermekid, sor++, 1, 1, 3);

    DBEditMegnevezes = new QLineEdit(t);
    DBEditMegnevezes->setObjectName(QStringLiteral("DBEditMegnevezes"));
    // The length limits hold for setText() too, so a longer text loaded by code is cut as well as
    // a typed one.
    DBEditMegnevezes->setMaxLength(100);
    DBEditMegnevezes->setMinimumWidth(360);
    g->addWidget(new QLabel(QStringLiteral("Megnevezés:"), t), sor, 0);
    g->addWidget(DBEditMegnevezes, sor++, 1, 1, 3);

    DBMee = new QLineEdit(t);
    DBMee->setObjectName(QStringLiteral("DBMee"));
    DBMee->setMaxLength(5);
    DBMee->setMaximumWidth(80);
    g->addWidget(new QLabel(QStringLiteral("Mennyiségi egység:"), t), sor, 0);
    g->addWidget(DBMee, sor++, 1);

    DBAfakod = new QComboBox(t);
    DBAfakod->setObjectName(QStringLiteral("DBAfakod"));
    g->addWidget(new QLabel(QStringLiteral("ÁFA kulcs:"), t), sor, 0);
    g->addWidget(DBAfakod, sor++, 1, 1, 2);

    DBTermekkod = new QLineEdit(t);
    DBTermekkod->setObjectName(QStringLiteral("DBTermekkod"));
    DBTermekkod->setMaxLength(20);
    DBTermekkod->setToolTip(QStringLiteral("Itt megadhat bármilyen egyedi azonosítót (pl. vonalkód)!"));
    DBTermekkodFelirat = new QLabel(QStringLiteral("Termékkód:"), t);
    g->addWidget(DBTermekkodFelirat, sor, 0);
    g->addWidget(DBTermekkod, sor++, 1, 1, 2);

    DBEditVTSZ = new QLineEdit(t);
    DBEditVTSZ->setObjectName(QStringLiteral("DBEditVTSZ"));
    DBEditVTSZ->setMaxLength(15);
    DBEditVTSZ->setToolTip(QStringLiteral("A Vtsz/Szj/Teszor számok feltüntetése a számlán NEM kötelező!"));
    DBEditVTSZFelirat = new QLabel(QStringLiteral("Vtsz/Szj/Teszor:"), t);
    g->addWidget(DBEditVTSZFelirat, sor, 0);
    g->addWidget(DBEditVTSZ, sor++, 1, 1, 2);

    DBCsoport1 = new QComboBox(t);
    DBCsoport1->setObjectName(QStringLiteral("DBCsoport1"));
    CsoportTorlesGomb = new QToolButton(t);
    CsoportTorlesGomb->setObjectName(QStringLiteral("CsoportTorlesGomb"));
    CsoportTorlesGomb->setToolTip(QStringLiteral("Kiválasztás törlése"));
    // A click on the button leaves the keyboard focus in the field being edited.
    CsoportTorlesGomb->setFocusPolicy(Qt::NoFocus);
    auto* csoportSor = new QHBoxLayout;
    csoportSor->setSpacing(2);
    csoportSor->addWidget(DBCsoport1, 1);
    csoportSor->addWidget(CsoportTorlesGomb);
    g->addWidget(new QLabel(QStringLiteral("Csoport besorolás:"), t), sor, 0);
    g->addLayout(csoportSor, sor++, 1, 1, 2);

    auto* nettoFej = new QLabel(QStringLiteral("Nettó"), t);
    auto* bruttoFej = new QLabel(QStringLiteral("Bruttó"), t);
    nettoFej->setAlignment(Qt::AlignCenter);
    bruttoFej->setAlignment(Qt::AlignCenter);
    g->addWidget(nettoFej, sor, 1);
    g->addWidget(bruttoFej, sor++, 2);
    // The first row has no number in its object names: i = 0 gives NettoAr and BruttoAr, i = 2
    // gives NettoAr3 and BruttoAr3.
    for (int i = 0; i < 3; ++i) {
        ArFelirat[i] = new QLabel(t);
        NettoAr[i] = new TArMezo(t);
        BruttoAr[i] = new TArMezo(t);
        const QString szam = i == 0 ? QString() : QString::number(i + 1);
        NettoAr[i]->setObjectName(QStringLiteral("NettoAr") + szam);
        BruttoAr[i]->setObjectName(QStringLiteral("BruttoAr") + szam);
        NettoAr[i]->setMinimumWidth(140);
        BruttoAr[i]->setMinimumWidth(140);
        g->addWidget(ArFelirat[i], sor, 0);
        g->addWidget(NettoAr[i], sor, 1);
        g->addWidget(BruttoAr[i], sor++, 2);
        // Leaving an edit computes the other half of its row, taking the edit that was left as the
        // base.
        connect(NettoAr[i], &TArMezo::Elhagyva, this, [this, i] { NettoArExit(i); });
        connect(BruttoAr[i], &TArMezo::Elhagyva, this, [this, i] { BruttoArExit(i); });
        // Comes only from typing. Row 0 drives rows 1 and 2 through the multipliers; typing in
        // those two rows changes nothing else until the edit is left.
        connect(NettoAr[i], &TArMezo::ErtekValtozott, this, [this, i] {
            Valtozas();
            if (i == 0 && !m_betoltes)
                AutoArkalkulacio();
        });
        connect(BruttoAr[i], &TArMezo::ErtekValtozott, this, [this, i] {
            Valtozas();
            if (i == 0 && !m_betoltes)
                AutoArkalkulacio();
        });
    }
    g->setColumnStretch(3, 1);

    // The photo frame beside the fields.
    KepDoboz = new QFrame(t);
    KepDoboz->setObjectName(QStringLiteral("KepDoboz"));
    KepDoboz->setFrameShape(QFrame::Box);
    KepDoboz->setFixedSize(210, 160);
    KepDoboz->setCursor(Qt::PointingHandCursor);
    KepDoboz->setToolTip(QStringLiteral("Kattintson ide a termék fényképének megadásához!"));
    Termekkep = new QLabel(KepDoboz);
    Termekkep->setObjectName(QStringLiteral("Termekkep"));
    // Both need the filter: the label lies inside the frame and gets the clicks on the picture,
    // while clicks beside it reach the frame.
    KepDoboz->installEventFilter(this);
    Termekkep->installEventFilter(this);
    auto* kepOszlop = new QVBoxLayout;
    kepOszlop->addWidget(KepDoboz);
    kepOszlop->addStretch(1);
    felso->addLayout(kepOszlop);

    CBNincsKedvezmeny = new QCheckBox(QStringLiteral("Ennél a tételnél nem adható kedvezmény (pl. szállítási költség)"),
                                      t);
    CBNincsKedvezmeny->setObjectName(QStringLiteral("CBNincsKedvezmeny"));
    fo->addWidget(CBNincsKedvezmeny);

    auto* megjegyzes = new QGroupBox(QStringLiteral("Megjegyzés"), t);
    auto* mv = new QVBoxLayout(megjegyzes);
    MemoMegjegyzesSzla = Memo(megjegyzes, "MemoMegjegyzesSzla");
    MemoMegjegyzes = Memo(megjegyzes, "MemoMegjegyzes");
    auto* szlaFelirat = new QLabel(QStringLiteral("Tetszőleges megjegyzés a &számlán (és egyéb bizonylatokon):"),
                                   megjegyzes);
    szlaFelirat->setBuddy(MemoMegjegyzesSzla);
    auto* altFelirat = new QLabel(QStringLiteral("Egyéb általános megjegy&zés:"), megjegyzes);
    altFelirat->setBuddy(MemoMegjegyzes);
    mv->addWidget(szlaFelirat);
    mv->addWidget(MemoMegjegyzesSzla);
    mv->addWidget(altFelirat);
    mv->addWidget(MemoMegjegyzes);
    fo->addWidget(megjegyzes);

    // The photo menu; its keys work from anywhere in the window.
    KepMenu = new QMenu(this);
    KepMegadasaAct = KepMenu->addAction(QStringLiteral("Kép megadása"));
    KepMegadasaAct->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    KepTorleseAct = KepMenu->addAction(QStringLiteral("Kép törlése"));
    KepMenu->addSeparator();
    KepMegnyitAct = KepMenu->addAction(QStringLiteral("Kép nagyítása"));
    KepMegnyitAct->setShortcut(QKeySequence(Qt::Key_F6));
    addAction(KepMegadasaAct);
    addAction(KepMegnyitAct);
    connect(KepMegadasaAct, &QAction::triggered, this, [this] { KepMegadasaActExecute(); });
    connect(KepTorleseAct, &QAction::triggered, this, [this] { KepTorleseMenuClick(); });
    connect(KepMegnyitAct, &QAction::triggered, this, [this] { KepMegnyitActExecute(); });

    SzerkesztoGombokHozzaadasa();
    SetNevMezo(DBEditMegnevezes);

    // Every field marks the product changed.
    for (QLineEdit* e : {DBEditMegnevezes, DBMee, DBTermekkod, DBEditVTSZ})
        connect(e, &QLineEdit::textEdited, this, [this] { Valtozas(); });
    // Unlike textEdited above, textChanged also fires for setPlainText(), so filling the notes
    // during a load gets here too. This is one reason why the load clears m_valtozott as its last
    // step.
    for (QPlainTextEdit* m : {MemoMegjegyzesSzla, MemoMegjegyzes})
        connect(m, &QPlainTextEdit::textChanged, this, [this] { Valtozas(); });
    connect(CBNincsKedvezmeny, &QCheckBox::toggled, this, [this] { Valtozas(); });
    connect(DBCsoport1, &QComboBox::currentIndexChanged, this, [this] { Valtozas(); });
    // Choosing another VAT rate recomputes all three rows. During a load this must not happen, or
    // the stored pairs would be replaced by calculated ones.
    connect(DBAfakod, &QComboBox::currentIndexChanged, this, [this] {
        Valtozas();
        if (!m_betoltes)
            DBAfakodChange();
    });
    connect(CsoportTorlesGomb, &QToolButton::clicked, this, [this] {
        if (Csoport1Ertek() != 0)
            SetCsoport1(0);
    });

    KepUres();
}

TTermekszerkForm::~TTermekszerkForm()
{
    // A window created later may have taken over the pointer, and closing the older one must not
    // clear it.
    if (g_termekszerk == this)
        g_termekszerk = nullptr;
}

void TTermekszerkForm::resizeEvent(QResizeEvent* e)
{
    TAlapAblak::resizeEvent(e);
    KepIgazitas();
}

void TTermekszerkForm::SzinekBeallitasa()
{
    TAlapAblak::SzinekBeallitasa();
    InaktivFeliratSzinezese(Inaktivlabel);
    CsoportTorlesGomb->setIcon(Ikon(QStringLiteral("ComboClear")));
    GombokSzinezese(this);
    // Only the placeholder is loaded again here. With a photo present KepUres() would throw away
    // the picture and its bytes.
    if (!m_vanKep)
        KepUres();
    // With Enter navigation the notes are reached only by the mouse.
    const Qt::FocusPolicy memoFokusz = Main().EnterNavigacio ? Qt::ClickFocus : Qt::StrongFocus;
    MemoMegjegyzesSzla->setFocusPolicy(memoFokusz);
    MemoMegjegyzes->setFocusPolicy(memoFokusz);
}

void TTermekszerkForm::FormShow()
{
    // Number format, price mode, rights and multipliers must be known before the product is
    // loaded, since the load and the later calculations use them. A database error here closes the
    // window before anything is loaded.
    try {
        m_bruttoMod = BeallitasIgen(QStringLiteral("Bruttóár használat"));
        m_tizedes = Main().FoDevizaTizedesEar;
        for (int i = 0; i < 3; ++i) {
            NettoAr[i]->SetFormatum(m_tizedes, Main().FoDevizaNev);
            BruttoAr[i]->SetFormatum(m_tizedes, Main().FoDevizaNev);
        }
        // Without this right the prices and the VAT rate can be seen but not changed.
        m_arModositas = JogosultsagEllenorzesCegFelhasznalo(QStringLiteral("ARMODOSITAS"), Main().AktualisCegId,
                                                            Main().AktualisFelhasznaloId, true);
        ArSzerkeszthetoseg();

        const bool kod = BeallitasIgen(QStringLiteral("Termékkód rögzítése"));
        const bool vtsz = BeallitasIgen(QStringLiteral("VTSZ rögzítése"));
        DBTermekkodFelirat->setVisible(kod);
        DBTermekkod->setVisible(kod);
        DBEditVTSZFelirat->setVisible(vtsz);
        DBEditVTSZ->setVisible(vtsz);

        const bool modositas = ModositandoId != 0;
        DBTermekidFelirat->setVisible(modositas);
        DBTermekid->setVisible(modositas);
        LeptetoGombokLathatosaga();

        const char* const alapNevek[3] = {"1. egységár", "2. egységár", "3. egységár"};
        // The setting keys are "1.egységár név" to "3.egységár név", without a space after the
        // dot, unlike the default labels. The colon is added here and is not part of the stored
        // name.
        for (int i = 0; i < 3; ++i)
            ArFelirat[i]->setText(
                GetBeallitas(QString::number(i + 1) + QStringLiteral(".egységár név"), QString::fromUtf8(alapNevek[i]))
                + u':');
        // m_p2 belongs to the second price and m_p3 to the third; the first price is their base
        // and has no multiplier.
        m_p2 = ArszorzoSzazalek(GetBeallitas(QStringLiteral("Árszorzó2"), QStringLiteral("0")));
        m_p3 = ArszorzoSzazalek(GetBeallitas(QStringLiteral("Árszorzó3"), QStringLiteral("0")));
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        AzonnaliBezaras();
        return;
    }
    TermekAdatokbetoltese();
    MentettId = 0;
}

void TTermekszerkForm::ArSzerkeszthetoseg()
{
    // At most one side of the rows can be edited: gross when m_bruttoMod is set, net otherwise.
    // DBAfakodChange() starts from the same side, so the amounts the user typed are the ones kept.
    const bool netto = m_arModositas && !m_bruttoMod;
    const bool brutto = m_arModositas && m_bruttoMod;
    for (int i = 0; i < 3; ++i) {
        NettoAr[i]->setEnabled(netto);
        BruttoAr[i]->setEnabled(brutto);
    }
    // Locked together with the prices, because another rate would recompute them.
    DBAfakod->setEnabled(m_arModositas);
}

void TTermekszerkForm::AfaListaMegnyitasa()
{
    const QList<TValasztoElem> elemek = AfakulcsValasztek(DataModule1().MainConnection(), MasolandoId, ModositandoId);
    ValasztoListaMegnyitasa(DBAfakod, elemek, AlapSzerep);
    const QSignalBlocker blokk(DBAfakod);
    // The rate is added in a second pass by position, so the combo must hold the items in the
    // order of elemek. It is stored as text and turned back into a Decimal by AktualisKulcs().
    for (int i = 0; i < DBAfakod->count() && i < elemek.size(); ++i)
        DBAfakod->setItemData(i, elemek.at(i).Kulcs.ToString(), KulcsSzerep);
}

void TTermekszerkForm::CsoportListaMegnyitasa()
{
    ValasztoListaMegnyitasa(
        DBCsoport1, TermekCsoportValasztek(DataModule1().MainConnection(), MasolandoId, ModositandoId), AlapSzerep);
}

void TTermekszerkForm::ListakMegnyitasa()
{
    AfaListaMegnyitasa();
    CsoportListaMegnyitasa();
}

int TTermekszerkForm::AfakodErtek() const
{
    // 0 means that nothing is chosen, and SetAfakod() takes it back the same way. The group
    // functions follow the same rule.
    return DBAfakod->currentIndex() < 0 ? 0 : DBAfakod->currentData().toInt();
}

int TTermekszerkForm::Csoport1Ertek() const
{
    return DBCsoport1->currentIndex() < 0 ? 0 : DBCsoport1->currentData().toInt();
}

void TTermekszerkForm::SetAfakod(int id)
{
    // An id that is not in the list also ends with no selection, since findData() then returns -1.
    DBAfakod->setCurrentIndex(id == 0 ? -1 : DBAfakod->findData(id));
}

void TTermekszerkForm::SetCsoport1(int id)
{
    DBCsoport1->setCurrentIndex(id == 0 ? -1 : DBCsoport1->findData(id));
}

Decimal TTermekszerkForm::AktualisKulcs() const
{
    // With no VAT rate chosen the calculations go on with a default Decimal().
    if (DBAfakod->currentIndex() < 0)
        return Decimal();
    return Decimal::FromString(DBAfakod->currentData(KulcsSzerep).toString());
}

void TTermekszerkForm::TermekAdatokbetoltese()
{
    // From here to the end of the load the combo signals and price edits must not start
    // calculations. ModositandoId > 0 loads that product, otherwise MasolandoId > 0 fills a new
    // one from its source, and with neither the fields get their defaults.
    m_betoltes = true;
    Inaktivlabel->hide();
    KepUres();
    // A photo change still waiting from the previous product must not be written to the one loaded
    // now.
    m_kepMuvelet = KepMuvelet::Nincs;
    QSqlDatabase db = DataModule1().MainConnection();
    try {
        ListakMegnyitasa();
        for (int i = 0; i < 3; ++i) {
            NettoAr[i]->SetErtek(Decimal());
            BruttoAr[i]->SetErtek(Decimal());
        }
        CBNincsKedvezmeny->setChecked(false);

        // Shared by all three cases; an empty TTermekAdatok blanks the fields. The id, the BuildNo
        // and the photo are left out because each case treats them differently.
        const auto mezokbe = [this](const TTermekAdatok& a) {
            DBEditMegnevezes->setText(a.Megnevezes);
            DBTermekkod->setText(a.Termekkod);
            DBMee->setText(a.Mee);
            DBEditVTSZ->setText(a.Vtsz);
            MemoMegjegyzes->setPlainText(a.Megjegyzes);
            MemoMegjegyzesSzla->setPlainText(a.MegjegyzesSzla);
            for (int i = 0; i < 3; ++i) {
                NettoAr[i]->SetErtek(a.Ar[i].Netto);
                BruttoAr[i]->SetErtek(a.Ar[i].Brutto);
            }
            SetCsoport1(a.Csoport1);
            // This changes the combo index after the prices are in place; m_betoltes keeps the
            // handler from recomputing them.
            SetAfakod(a.Afakod);
            CBNincsKedvezmeny->setChecked(a.NincsKedvezmeny);
        };
        const auto kepBetoltes = [this](const QByteArray& jpeg) { return KepBeallitasa(jpeg); };

        if (ModositandoId > 0) {
            Fejlec(QStringLiteral("Tétel adatainak módosítása"), QStringLiteral("BigTermekek"));
            const std::optional<TTermekAdatok> a = TermekBetoltese(db, ModositandoId);
            // The product may have been deleted by another user since it was listed, so a missing
            // record is an expected result and the load is broken off with a warning.
            if (!a) {
                FigyelmeztetoUzenet(QStringLiteral("Ezt a tételt egy másik felhasználó törölte a rendszerből!"),
                                    QStringLiteral("Figyelmeztetés"));
                BetoltesMegszakitasa();
                return;
            }
            mezokbe(*a);
            DBTermekid->setText(QString::number(a->Id));
            // Kept from the load and handed back with the record on saving, where TermekMentese()
            // can answer that the product was modified or deleted meanwhile.
            m_betoltottBuildNo = a->BuildNo;
            Inaktivlabel->setVisible(a->Torolt);
            TermekFenykepBetoltese(db, ModositandoId, kepBetoltes);
        } else {
            Fejlec(QStringLiteral("Új tétel rögzítése"), QStringLiteral("BigTermekek"));
            m_betoltottBuildNo = 0;
            std::optional<TTermekAdatok> forras;
            if (MasolandoId > 0) {
                forras = TermekBetoltese(db, MasolandoId);
                // If the source of the copy is gone, the window goes on as for an empty new
                // product.
                if (!forras)
                    MasolandoId = 0;
            }
            if (forras) {
                mezokbe(*forras);
                // The copy gets a photo of its own when saved.
                if (TermekFenykepBetoltese(db, MasolandoId, kepBetoltes))
                    m_kepMuvelet = KepMuvelet::Csere;
            } else {
                mezokbe(TTermekAdatok());
                AlapertelmezettKivalasztasa(DBCsoport1, AlapSzerep);
                // The first item marked as default wins, and without a mark the first item is
                // taken. With three rates and the second marked, afa becomes 1; with an empty list
                // it stays -1, meaning no selection.
                int afa = DBAfakod->count() > 0 ? 0 : -1;
                for (int i = 0; i < DBAfakod->count(); ++i)
                    if (DBAfakod->itemData(i, AlapSzerep).toBool()) {
                        afa = i;
                        break;
                    }
                DBAfakod->setCurrentIndex(afa);
                // Must come after mezokbe(), which has just emptied this field.
                DBMee->setText(GetBeallitas(QStringLiteral("Alapértelmezett mee"), QStringLiteral("db")));
            }
        }
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        BetoltesMegszakitasa();
        return;
    }
    DBEditMegnevezes->setFocus();
    // Both flags are reset only after every widget is filled, so the signals of the filling
    // neither recompute prices nor leave the product marked as changed.
    m_betoltes = false;
    m_valtozott = false;
}

// ---------------------------------------------------------------------------------------------
// Prices

void TTermekszerkForm::NettoArExit(int sor)
{
    // The net value is written back too, because the calculation returns both halves of the pair.
    // SetErtek() sends no signal, so this does not start AutoArkalkulacio().
    const TArPar p = ArParNettobol(m_tizedes, NettoAr[sor]->Ertek(), AktualisKulcs());
    NettoAr[sor]->SetErtek(p.Netto);
    BruttoAr[sor]->SetErtek(p.Brutto);
}

void TTermekszerkForm::BruttoArExit(int sor)
{
    // The mirror of NettoArExit(): the gross value is the base here and the net one follows from
    // it.
    const TArPar p = ArParBruttobol(m_tizedes, BruttoAr[sor]->Ertek(), AktualisKulcs());
    NettoAr[sor]->SetErtek(p.Netto);
    BruttoAr[sor]->SetErtek(p.Brutto);
}

void TTermekszerkForm::DBAfakodChange()
{
    // Each row is recomputed from its own leading side, without the multipliers, so second and
    // third prices entered by hand keep their typed side.
    for (int i = 0; i < 3; ++i) {
        if (m_bruttoMod)
            BruttoArExit(i);
        else
            NettoArExit(i);
    }
}

void TTermekszerkForm::AutoArkalkulacio()
{
    // This runs at every valid keystroke in the first row. The typed side is already new, while
    // the other side still holds its earlier value, since the pair is computed only when the edit
    // is left.
    const TArPar ar1{NettoAr[0]->Ertek(), BruttoAr[0]->Ertek()};
    const Decimal szorzok[2] = {m_p2, m_p3};
    // Row 1 uses szorzok[0], which is m_p2, and row 2 uses szorzok[1], which is m_p3. When
    // SzorzottArPar() returns nothing the row keeps its prices; otherwise even prices typed by
    // hand are overwritten.
    for (int i = 1; i < 3; ++i) {
        if (const std::optional<TArPar> p = SzorzottArPar(m_bruttoMod, m_tizedes, ar1, szorzok[i - 1],
                                                          AktualisKulcs())) {
            NettoAr[i]->SetErtek(p->Netto);
            BruttoAr[i]->SetErtek(p->Brutto);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Validation and save

bool TTermekszerkForm::Ellenorzesok()
{
    // The edit being left computes its pair first, as leaving it would.
    QWidget* fokusz = focusWidget();
    // Saving can start while the cursor is still in a price edit, and then the other half of that
    // row would be out of date. Disabled edits are skipped, as they are not the base of the
    // calculation.
    for (int i = 0; i < 3; ++i) {
        if (fokusz == NettoAr[i] && NettoAr[i]->isEnabled())
            NettoArExit(i);
        if (fokusz == BruttoAr[i] && BruttoAr[i]->isEnabled())
            BruttoArExit(i);
    }
    MentesBtn->setFocus();

    // ModositandoId is 0 for a new product and for a copy, so a copy never carries the id of its
    // source.
    TTermekAdatok a;
    a.Id = ModositandoId;
    a.BuildNo = m_betoltottBuildNo;
    a.Megnevezes = DBEditMegnevezes->text();
    a.Termekkod = DBTermekkod->text();
    a.Mee = DBMee->text();
    a.Vtsz = DBEditVTSZ->text();
    a.Megjegyzes = MemoMegjegyzes->toPlainText();
    a.MegjegyzesSzla = MemoMegjegyzesSzla->toPlainText();
    for (int i = 0; i < 3; ++i)
        a.Ar[i] = {NettoAr[i]->Ertek(), BruttoAr[i]->Ertek()};
    a.Afakod = AfakodErtek();
    a.Csoport1 = Csoport1Ertek();
    a.NincsKedvezmeny = CBNincsKedvezmeny->isChecked();

    TTermekEllenorzes e;
    try {
        // Whether a repeated name or product code is refused depends on these two settings, read
        // again at each check.
        const TTermekTiltasok tiltasok{BeallitasIgen(QStringLiteral("Azonos terméknév tiltás")),
                                       BeallitasIgen(QStringLiteral("Azonos termékkód tiltás"))};
        e = TermekAdatokEllenorzese(DataModule1().MainConnection(), a, tiltasok);
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return false;
    }
    // The edits show the cleaned texts.
    DBEditMegnevezes->setText(a.Megnevezes);
    DBMee->setText(a.Mee);
    DBTermekkod->setText(a.Termekkod);
    DBEditVTSZ->setText(a.Vtsz);
    if (e.Ervenyes()) {
        // Only a record that passed the check gets here. Adatmentes() saves this copy and does not
        // read the fields again, so what is stored is exactly what was checked.
        m_ellenorzott = a;
        return true;
    }
    QWidget* hely = nullptr;
    switch (e.Hely) {
    case TermekHibaHely::Megnevezes: hely = DBEditMegnevezes; break;
    // ArSorszam counts the six price edits row by row, net before gross: 2 gives NettoAr[1] and 5
    // gives BruttoAr[2].
    case TermekHibaHely::Ar: hely = e.ArSorszam % 2 == 0 ? NettoAr[e.ArSorszam / 2] : BruttoAr[e.ArSorszam / 2]; break;
    case TermekHibaHely::Mee: hely = DBMee; break;
    case TermekHibaHely::Afakod: hely = DBAfakod; break;
    case TermekHibaHely::Termekkod: hely = DBTermekkod; break;
    case TermekHibaHely::Nincs: break;
    }
    // The focus is set before the message, so the cursor waits in the faulty field when the user
    // closes it. An error without a place leaves the focus on the save button.
    if (hely)
        hely->setFocus();
    FigyelmeztetoUzenet(e.Uzenet);
    return false;
}

bool TTermekszerkForm::Adatmentes()
{
    // The right is checked before the validation, so a user without it gets no field messages.
    if (!ModositasiJog(ModositandoId > 0, QStringLiteral("TERMEK_MODOSIT")))
        return false;
    if (!Ellenorzesok())
        return false;
    // A working copy, because the save may write into it: the Id and BuildNo read back below come
    // from here.
    TTermekAdatok a = m_ellenorzott;
    QSqlDatabase db = DataModule1().MainConnection();
    TermekMentesEredmeny eredmeny;
    try {
        eredmeny = TermekMentese(db, a);
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(TermekMentesHibaUzenet);
        return false;
    }
    // After both refusals the fields and the changed mark stay as they are, so nothing the user
    // typed is lost.
    if (eredmeny == TermekMentesEredmeny::Torolve) {
        FigyelmeztetoUzenet(TermekToroltUzenet);
        return false;
    }
    if (eredmeny == TermekMentesEredmeny::Modositva) {
        FigyelmeztetoUzenet(TermekModositottUzenet);
        return false;
    }
    // For a new product ModositandoId is still 0, so the id is taken from the saved record. The
    // new BuildNo lets the same window save again without its own save looking like a foreign
    // change.
    MentettId = a.Id;
    m_betoltottBuildNo = a.BuildNo;
    // The photo comes after the product because it is stored under MentettId. If it fails the user
    // is warned, but the product is already saved and the result remains true.
    if (m_kepMuvelet != KepMuvelet::Nincs) {
        if (!KepMentese(db, MentettId, m_kepMuvelet, m_kepJpeg))
            FigyelmeztetoUzenet(KepMentesHibaUzenet);
        m_kepMuvelet = KepMuvelet::Nincs;
    }
    m_valtozott = false;
    return true;
}

void TTermekszerkForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("termek_rogzites.htm"));
}

// ---------------------------------------------------------------------------------------------
// Browsing

void TTermekszerkForm::AdatokBetoltese()
{
    TermekAdatokbetoltese();
}

bool TTermekszerkForm::Leptetheto() const
{
    // Stepping needs a stored product as its starting point; a new product or a copy has none.
    return ModositandoId > 0;
}

// ---------------------------------------------------------------------------------------------
// Photo

void TTermekszerkForm::KepIgazitas()
{
    // Called after every change of picture as well as on resizing, since the label has to be
    // fitted to the frame for each picture.
    if (KepDoboz && Termekkep)
        KepIllesztes(Termekkep, KepDoboz->rect());
}

void TTermekszerkForm::KepUres()
{
    // Changes only what is shown and held in memory. m_kepMuvelet is left to the callers, because
    // an empty frame can mean a fresh load as well as a deletion.
    m_vanKep = false;
    m_kepJpeg.clear();
    m_kep = QPixmap();
    Termekkep->setPixmap(Kep(QStringLiteral("nincskepjpg")));
    KepMegnyitAct->setVisible(false);
    KepIgazitas();
}

bool TTermekszerkForm::KepBeallitasa(const QByteArray& jpeg)
{
    // Decoded into a local pixmap first, so bytes that are no picture leave the current photo
    // untouched.
    QPixmap p;
    if (!p.loadFromData(jpeg))
        return false;
    m_kep = p;
    // The original bytes are kept beside the pixmap and are what the save writes, so the photo is
    // not compressed again.
    m_kepJpeg = jpeg;
    m_vanKep = true;
    Termekkep->setPixmap(p);
    KepMegnyitAct->setVisible(true);
    KepIgazitas();
    return true;
}

void TTermekszerkForm::KepMegadasaActExecute()
{
    QString mappa = GetRegFuggo(true, kBeallitasokSzekcio, kKepPath, QString());
    if (mappa.isEmpty())
        mappa = QDir::homePath();
    const QString fajl = KepFajlValaszto ? KepFajlValaszto(this, QStringLiteral("Termék fénykép megadása"), mappa,
                                                           QStringLiteral("JPEG Image File (*.jpg *.jpeg)"))
                                         : QString();
    if (fajl.isEmpty())
        return;
    // The folder is remembered before the file is examined, so the next dialog opens there even if
    // this picture is refused.
    SetRegFuggo(true, kBeallitasokSzekcio, kKepPath, KepUtvonalMappa(fajl));
    KepFajlMegadasa(fajl);
}

void TTermekszerkForm::KepFajlMegadasa(const QString& fajl)
{
    const TKepFajl k = KepFajlBetoltese(fajl);
    // A file that could not be loaded leaves the present photo and the waiting photo operation as
    // they were.
    if (k.Eredmeny == KepElfogadas::BetoltesHiba) {
        FigyelmeztetoUzenet(KepElfogadasUzenet(k.Eredmeny));
        return;
    }
    if (k.Eredmeny != KepElfogadas::Elfogadva) {
        KepUres();
        FigyelmeztetoUzenet(KepElfogadasUzenet(k.Eredmeny));
        return;
    }
    if (!KepBeallitasa(k.Jpeg)) {
        FigyelmeztetoUzenet(KepElfogadasUzenet(KepElfogadas::BetoltesHiba));
        return;
    }
    // Set only once the picture is accepted, so that m_kepJpeg holds the new bytes whenever a
    // replacement is waiting to be saved.
    m_kepMuvelet = KepMuvelet::Csere;
    Valtozas();
}

void TTermekszerkForm::KepTorleseMenuClick()
{
    KepUres();
    // Nothing is deleted from the database yet; the next successful Adatmentes() passes this on to
    // KepMentese().
    m_kepMuvelet = KepMuvelet::Torles;
    Valtozas();
}

void TTermekszerkForm::KepMegnyitActExecute()
{
    if (!m_vanKep)
        return;
    TKepGalleriaForm nezo(this);
    nezo.SetKep(m_kep);
    nezo.exec();
}

bool TTermekszerkForm::eventFilter(QObject* o, QEvent* e)
{
    // A left click on an existing photo enlarges it. Any other press, such as a right click, a
    // click on the placeholder or on the frame beside the picture, opens the menu. The event is
    // consumed in both cases.
    if ((o == Termekkep || o == KepDoboz) && e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (o == Termekkep && m_vanKep && me->button() == Qt::LeftButton)
            KepMegnyitActExecute();
        else
            KepMenu->popup(me->globalPosition().toPoint());
        return true;
    }
    return TAlapAblak::eventFilter(o, e);
}
