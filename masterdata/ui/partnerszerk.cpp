/*
 * Edits a partner in a dialog: it loads a stored partner, a copy of one or an empty form into the
 * fields, completes addresses as focus moves, and validates and saves the result. FormShow
 * prepares rights, names and visibility and then calls UgyfelAdatokbetoltese, which fills the
 * fields through MezokBe. MezokAdatai reads them back for Ellenorzesok, which leaves the checked
 * data in m_ellenorzott for Adatmentes. ModositandoId and MasolandoId decide the mode and must be
 * set before the form is shown. m_betoltes marks writes made by the program, and m_valtozott tells
 * whether the user has something to save.
 */
#include "masterdata/ui/partnerszerk.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/rekordlekerdezes.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/keptar.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/nyilvantartas.h"

namespace {

// The open editor, or null. Set by the constructor and cleared by the destructor; the form does
// not own itself through it.
TPartnerszerkForm* g_partnerszerk = nullptr;

// Item role that marks the default entry of a lookup list. It is one above Qt::UserRole because
// the id sits in UserRole itself, where currentData() and findData() look for it.
constexpr int AlapSzerep = Qt::UserRole + 1;
// Name of the register as it appears in HivoForm. Stepping between partners and taking over the
// search text both depend on this comparison.
const QString kNyilvantartasForm = QStringLiteral("PartnernyilvForm");

// Makes an edit limited to hossz characters. QLineEdit applies the limit to setText as well, so a
// longer loaded value is cut to it.
QLineEdit* Mezo(QWidget* szulo, const char* nev, int hossz)
{
    auto* e = new QLineEdit(szulo);
    e->setObjectName(QString::fromLatin1(nev));
    e->setMaxLength(hossz);
    return e;
}

QPlainTextEdit* Memo(QWidget* szulo, const char* nev)
{
    auto* m = new QPlainTextEdit(szulo);
    m->setObjectName(QString::fromLatin1(nev));
    // Tab moves on to the next field instead of inserting a tab character, otherwise the keyboard
    // could not leave the notes by Tab.
    m->setTabChangesFocus(true);
    m->setFixedHeight(52);
    return m;
}

QToolButton* TorlesGomb(QWidget* szulo, const char* nev)
{
    auto* g = new QToolButton(szulo);
    g->setObjectName(QString::fromLatin1(nev));
    g->setToolTip(QStringLiteral("Kiválasztás törlése"));
    // A click on the button does not take the focus, so the field being edited is not left and its
    // exit handler does not run.
    g->setFocusPolicy(Qt::NoFocus);
    return g;
}

// With a companion widget given, the letter after & in the text moves the focus to that widget.
QLabel* Felirat(const QString& szoveg, QWidget* szulo, QWidget* tars = nullptr)
{
    auto* l = new QLabel(szoveg, szulo);
    if (tars)
        l->setBuddy(tars);
    return l;
}

// isAncestorOf is false for the widget itself, hence the separate comparison. A null w gives
// false, which matters because focusChanged reports null when no widget has the focus.
bool Tartalmazza(const QWidget* kulso, const QWidget* w)
{
    return w && (w == kulso || kulso->isAncestorOf(w));
}

} // namespace

// Null when no editor exists, so callers have to check the result.
TPartnerszerkForm* PartnerszerkForm()
{
    return g_partnerszerk;
}

// ---------------------------------------------------------------------------------------------
// Discount edit

TKedvezmenyMezo::TKedvezmenyMezo(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every part of the pattern is optional, so unfinished input such as "-" or "2," can be typed.
    // "-2,5%" is accepted, while "1,2,3" is not.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*([,.][0-9]*)?%?")), this));
    // textEdited is emitted for typing but not for setText. The rewrites on focus change therefore
    // never feed a formatted text back into m_ertek.
    connect(this, &QLineEdit::textEdited, this, [this] { Atvetel(); });
    SetErtek(Decimal());
}

// Stores the value and shows it in the form that suits the moment: the editing form while the
// field has the focus, the display form otherwise.
void TKedvezmenyMezo::SetErtek(const Decimal& ertek)
{
    m_ertek = ertek;
    const bool szerkesztes = hasFocus();
    // setText cuts to the current limit, so the limit is lifted first. An eight-character text
    // such as "-100,00%" would lose its last character under the typing limit of 7.
    setMaxLength(32767);
    setText(szerkesztes ? KedvezmenySzerkesztoSzoveg(ertek) : KedvezmenySzoveg(ertek));
    if (szerkesztes)
        setMaxLength(7);
}

void TKedvezmenyMezo::Atvetel()
{
    // A half-typed number ("-", ",") keeps the last value.
    if (const std::optional<Decimal> d = KedvezmenySzovegbol(text()))
        m_ertek = *d;
}

// Replaces the display form by the editing form before the base class sees the event, so that the
// selection QLineEdit makes on Tab covers the new text. The limit of 7 returns only after the text
// is in.
void TKedvezmenyMezo::focusInEvent(QFocusEvent* e)
{
    setMaxLength(32767);
    setText(KedvezmenySzerkesztoSzoveg(m_ertek));
    setMaxLength(7);
    QLineEdit::focusInEvent(e);
}

// Formats the stored value, not what is in the field. A lone "-" left behind is thus replaced by
// the last valid discount.
void TKedvezmenyMezo::focusOutEvent(QFocusEvent* e)
{
    setMaxLength(32767);
    setText(KedvezmenySzoveg(m_ertek));
    QLineEdit::focusOutEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Window

TPartnerszerkForm::AdoszamLekerdezes& TPartnerszerkForm::AlapAdoszambolCimkitoltes()
{
    // One shared slot, handed out by reference so that a lookup can be installed for editors
    // created later. It starts as an empty function, and DBEditADOSZAMExit then skips the lookup.
    static AdoszamLekerdezes h;
    return h;
}

// Builds the widgets, the tab order and the signal connections. No partner is loaded here, since
// the caller sets the ids after construction and FormShow reads them.
TPartnerszerkForm::TPartnerszerkForm(QWidget* parent)
    : TTorzsSzerkeszto(kNyilvantartasForm, QStringLiteral("Szeretné elmenteni a partner adatait érintő változásokat?"),
                       parent)
{
    setObjectName(QStringLiteral("PartnerszerkForm"));
    g_partnerszerk = this;
    // Copies the shared lookup, so changing the default later does not affect a window that
    // already exists.
    AdoszambolCimkitoltes = AlapAdoszambolCimkitoltes();
    // Kept as a replaceable function; by default the address goes to the system's browser.
    WebMegnyito = [](const QUrl& cim) { return QDesktopServices::openUrl(cim); };
    Fejlec(QStringLiteral("Új partner rögzítése"), QStringLiteral("BigPartnerek"));

    QWidget* t = Tartalom();
    auto* fo = new QVBoxLayout(t);
    fo->setContentsMargins(0, 0, 0, 0);

    // Id, tax numbers and the hidden-state warning.
    auto* fej = new QGridLayout;
    fej->setHorizontalSpacing(8);
    fo->addLayout(fej);
    DBUgyfelkodFelirat = Felirat(QStringLiteral("Ügyfélkód:"), t);
    DBUgyfelkod = new QLabel(t);
    DBUgyfelkod->setObjectName(QStringLiteral("DBUgyfelkod"));
    QFont vastag = DBUgyfelkod->font();
    vastag.setBold(true);
    DBUgyfelkod->setFont(vastag);
    DBEditADOSZAM = Mezo(t, "DBEditADOSZAM", 20);
    DBEditEUADOSZAM = Mezo(t, "DBEditEUADOSZAM", 20);
    DBEditADOSZAM->setMinimumWidth(150);
    DBEditEUADOSZAM->setMinimumWidth(150);
    Inaktivlabel = new QLabel(QStringLiteral("(INAKTÍV (REJTETT) PARTNER!) "), t);
    Inaktivlabel->setObjectName(QStringLiteral("Inaktivlabel"));
    Inaktivlabel->setFont(vastag);
    Inaktivlabel->hide();
    fej->addWidget(DBUgyfelkodFelirat, 0, 0);
    fej->addWidget(DBUgyfelkod, 0, 1);
    fej->addWidget(Inaktivlabel, 0, 2, 1, 3, Qt::AlignRight);
    fej->addWidget(Felirat(QStringLiteral("Adószám:"), t, DBEditADOSZAM), 1, 0);
    fej->addWidget(DBEditADOSZAM, 1, 1);
    fej->addWidget(Felirat(QStringLiteral("EU adószám:"), t, DBEditEUADOSZAM), 1, 2);
    fej->addWidget(DBEditEUADOSZAM, 1, 3);
    fej->setColumnStretch(4, 1);

    // The two addresses side by side.
    const auto cimCsoport = [t](const QString& cim, const char* nevek[5], QLineEdit* mezok[5]) {
        // Builds one address group. The three arrays share one order: name, country, postcode,
        // town, street. The labels are placed here, but the edits are placed by the caller,
        // because the groups put different widgets beside the name and the postcode.
        auto* doboz = new QGroupBox(cim, t);
        auto* g = new QGridLayout(doboz);
        g->setVerticalSpacing(4);
        const int hosszak[5] = {100, 40, 10, 40, 100};
        const char* feliratok[5] = {"Név:", "Ország:", "Irányítószám:", "Város:", "Cím:"};
        for (int i = 0; i < 5; ++i) {
            mezok[i] = Mezo(doboz, nevek[i], hosszak[i]);
            g->addWidget(Felirat(QString::fromUtf8(feliratok[i]), doboz, mezok[i]), i, 0);
        }
        mezok[0]->setMinimumWidth(330);
        mezok[2]->setMaximumWidth(80);
        return std::pair{doboz, g};
    };
    const char* szlaNevek[5] = {"DBEditSZLANEV", "DBEditSZLAORSZAG", "DBEditSZLAIRSZ", "DBEditSZLAVAROS",
                                "DBEditSZLACIM"};
    const char* posNevek[5] = {"DBEditPOSNEV", "DBEditPOSORSZAG", "DBEditPOSIRSZ", "DBEditPOSVAROS", "DBEditPOSCIM"};
    QLineEdit* szla[5];
    QLineEdit* pos[5];
    auto [szlaDoboz, szlaRacs] = cimCsoport(QStringLiteral("Számlázási cím"), szlaNevek, szla);
    auto [posDoboz, posRacs] = cimCsoport(QStringLiteral("Postázási (szállítási) cím"), posNevek, pos);
    GroupBox1 = szlaDoboz;
    GroupBox2 = posDoboz;
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // The indexes follow the order used in cimCsoport; changing it there without changing it here
    // would swap fields without any error.
    DBEditSZLANEV = szla[0];
    DBEditSZLAORSZAG = szla[1];
    DBEditSZLAIRSZ = szla[2];
    DBEditSZLAVAROS = szla[3];
    DBEditSZLACIM = szla[4];
    DBEditPOSNEV = pos[0];
    DBEditPOSORSZAG = pos[1];
    DBEditPOSIRSZ = pos[2];
    DBEditPOSVAROS = pos[3];
    DBEditPOSCIM = pos[4];
    // The country is reached by the mouse: it is seldom anything but the default.
    DBEditSZLAORSZAG->setFocusPolicy(Qt::ClickFocus);

    CBMaganszemely = new QCheckBox(QStringLiteral("Magánszemély"), GroupBox1);
    CBMaganszemely->setObjectName(QStringLiteral("CBMaganszemely"));
    szlaRacs->addWidget(DBEditSZLANEV, 0, 1, 1, 2);
    szlaRacs->addWidget(CBMaganszemely, 0, 3);
    szlaRacs->addWidget(DBEditSZLAORSZAG, 1, 1, 1, 3);
    szlaRacs->addWidget(DBEditSZLAIRSZ, 2, 1);
    szlaRacs->addWidget(DBEditSZLAVAROS, 3, 1, 1, 3);
    szlaRacs->addWidget(DBEditSZLACIM, 4, 1, 1, 3);
    szlaRacs->setColumnStretch(2, 1);

    BtnCimatvet = new QPushButton(QStringLiteral("Számlázási &cím átvétele >>"), GroupBox2);
    BtnCimatvet->setObjectName(QStringLiteral("BtnCimatvet"));
    posRacs->addWidget(DBEditPOSNEV, 0, 1, 1, 3);
    posRacs->addWidget(DBEditPOSORSZAG, 1, 1, 1, 3);
    posRacs->addWidget(DBEditPOSIRSZ, 2, 1);
    posRacs->addWidget(BtnCimatvet, 2, 2, 1, 2, Qt::AlignRight);
    posRacs->addWidget(DBEditPOSVAROS, 3, 1, 1, 3);
    posRacs->addWidget(DBEditPOSCIM, 4, 1, 1, 3);
    posRacs->setColumnStretch(2, 1);

    auto* cimek = new QHBoxLayout;
    cimek->addWidget(GroupBox1, 1);
    cimek->addWidget(GroupBox2, 1);
    fo->addLayout(cimek);

    // Other data and the notes.
    auto* egyeb = new QGroupBox(QStringLiteral("Egyéb adatok"), t);
    auto* eg = new QGridLayout(egyeb);
    eg->setVerticalSpacing(4);
    DBEditKAPCSOLATTARTO = Mezo(egyeb, "DBEditKAPCSOLATTARTO", 100);
    DBEditTELEFON = Mezo(egyeb, "DBEditTELEFON", 50);
    DBEditFAX = Mezo(egyeb, "DBEditFAX", 50);
    DBEditEMAIL = Mezo(egyeb, "DBEditEMAIL", 255);
    DBEditBANKZODODOSZAM = Mezo(egyeb, "DBEditBANKZODODOSZAM", 40);
    DBEditWEB = Mezo(egyeb, "DBEditWEB", 50);
    DBEditKAPCSOLATTARTO->setMinimumWidth(240);
    EmailBtn = new QPushButton(QStringLiteral("E-m&ail"), egyeb);
    EmailBtn->setObjectName(QStringLiteral("EmailBtn"));
    // The e-mail composer is not part of the program yet.
    EmailBtn->setEnabled(false);
    WEBBtn = new QPushButton(QStringLiteral("&Web"), egyeb);
    WEBBtn->setObjectName(QStringLiteral("WEBBtn"));
    // Row counter of the grid, increased by the last widget of a row. The e-mail and web edits
    // leave it alone, so that their buttons land beside them.
    int sor = 0;
    eg->addWidget(Felirat(QStringLiteral("Kapcsolattartó:"), egyeb, DBEditKAPCSOLATTARTO), sor, 0);
    eg->addWidget(DBEditKAPCSOLATTARTO, sor++, 1, 1, 2);
    eg->addWidget(Felirat(QStringLiteral("Telefonszám:"), egyeb, DBEditTELEFON), sor, 0);
    eg->addWidget(DBEditTELEFON, sor++, 1, 1, 2);
    eg->addWidget(Felirat(QStringLiteral("FAX:"), egyeb, DBEditFAX), sor, 0);
    eg->addWidget(DBEditFAX, sor++, 1, 1, 2);
    eg->addWidget(Felirat(QStringLiteral("E-mail cím:"), egyeb, DBEditEMAIL), sor, 0);
    eg->addWidget(DBEditEMAIL, sor, 1);
    eg->addWidget(EmailBtn, sor++, 2);
    eg->addWidget(Felirat(QStringLiteral("Bankszámlaszám:"), egyeb, DBEditBANKZODODOSZAM), sor, 0);
    eg->addWidget(DBEditBANKZODODOSZAM, sor++, 1, 1, 2);
    eg->addWidget(Felirat(QStringLiteral("Weboldal címe:"), egyeb, DBEditWEB), sor, 0);
    eg->addWidget(DBEditWEB, sor, 1);
    eg->addWidget(WEBBtn, sor++, 2);
    eg->setColumnStretch(1, 1);

    auto* kereskedelmi = new QGroupBox(QStringLiteral("Kereskedelmi adatok"), t);
    auto* kg = new QGridLayout(kereskedelmi);
    kg->setVerticalSpacing(4);
    DBCsoport1 = new QComboBox(kereskedelmi);
    DBCsoport1->setObjectName(QStringLiteral("DBCsoport1"));
    Csoport1TorlesGomb = TorlesGomb(kereskedelmi, "Csoport1TorlesGomb");
    DBFizmodkod = new QComboBox(kereskedelmi);
    DBFizmodkod->setObjectName(QStringLiteral("DBFizmodkod"));
    FizmodTorlesGomb = TorlesGomb(kereskedelmi, "FizmodTorlesGomb");
    EditKedvezmeny = new TKedvezmenyMezo(kereskedelmi);
    EditKedvezmeny->setObjectName(QStringLiteral("EditKedvezmeny"));
    EditKedvezmeny->setFixedWidth(90);
    ArkategCombo = new QComboBox(kereskedelmi);
    ArkategCombo->setObjectName(QStringLiteral("ArkategCombo"));
    ComboZododozasiMod = new QComboBox(kereskedelmi);
    ComboZododozasiMod->setObjectName(QStringLiteral("ComboZododozasiMod"));
    // The order is a contract: the indexes 0, 1 and 2 stand for "", "P" and "E" in MezokAdatai and
    // SetZododozasiMod.
    ComboZododozasiMod->addItems({QStringLiteral("< Nincs meghatározva >"), QStringLiteral("Papír számla"),
                                  QStringLiteral("Elektronikus számla")});
    ZododozasiModFelirat = Felirat(QStringLiteral("Számla típus:"), kereskedelmi, ComboZododozasiMod);
    sor = 0;
    kg->addWidget(Felirat(QStringLiteral("Partnercsoport:"), kereskedelmi, DBCsoport1), sor, 0);
    kg->addWidget(DBCsoport1, sor, 1, 1, 2);
    kg->addWidget(Csoport1TorlesGomb, sor++, 3);
    kg->addWidget(Felirat(QStringLiteral("Fizetési mód:"), kereskedelmi, DBFizmodkod), sor, 0);
    kg->addWidget(DBFizmodkod, sor, 1, 1, 2);
    kg->addWidget(FizmodTorlesGomb, sor++, 3);
    kg->addWidget(Felirat(QStringLiteral("Kedvezmény:"), kereskedelmi, EditKedvezmeny), sor, 0);
    kg->addWidget(EditKedvezmeny, sor, 1);
    auto* tipp = new QLabel(QStringLiteral("(Felár megadásához használjon mínusz előjelet!)"), kereskedelmi);
    tipp->setWordWrap(true);
    kg->addWidget(tipp, sor++, 2, 1, 2);
    kg->addWidget(Felirat(QStringLiteral("Árkategória:"), kereskedelmi, ArkategCombo), sor, 0);
    kg->addWidget(ArkategCombo, sor++, 1, 1, 2);
    kg->addWidget(ZododozasiModFelirat, sor, 0);
    kg->addWidget(ComboZododozasiMod, sor++, 1, 1, 2);
    // sor now points to the empty row below the last field, and the stretch there keeps the fields
    // together at the top.
    kg->setRowStretch(sor, 1);
    kg->setColumnStretch(2, 1);
    DBCsoport1->setMinimumWidth(200);

    auto* adatok = new QHBoxLayout;
    adatok->addWidget(egyeb, 1);
    adatok->addWidget(kereskedelmi, 1);
    fo->addLayout(adatok);

    auto* megjegyzes = new QGroupBox(QStringLiteral("Megjegyzés"), t);
    auto* mv = new QVBoxLayout(megjegyzes);
    MemoMegjegyzesSzla = Memo(megjegyzes, "MemoMegjegyzesSzla");
    MemoMegjegyzes = Memo(megjegyzes, "MemoMegjegyzes");
    mv->addWidget(Felirat(QStringLiteral("&Tetszőleges megjegyzés a számlán (és egyéb bizonylatokon):"), megjegyzes,
                          MemoMegjegyzesSzla));
    mv->addWidget(MemoMegjegyzesSzla);
    mv->addWidget(
        Felirat(QStringLiteral("Partnerrel kapcsolatos megjegy&zések (ügyféltörténet):"), megjegyzes, MemoMegjegyzes));
    mv->addWidget(MemoMegjegyzes);
    fo->addWidget(megjegyzes);

    // Has to come before the next lines, which name the two stepping buttons that this call
    // supplies.
    SzerkesztoGombokHozzaadasa();
    ElozoBtn->setObjectName(QStringLiteral("ElozoBtn"));
    KovetkezoBtn->setObjectName(QStringLiteral("KovetkezoBtn"));
    SetNevMezo(DBEditSZLANEV);

    // Tab order: tax numbers, billing, postal, other data, the notes.
    const QList<QWidget*> sorrend = {DBEditADOSZAM,
                                     DBEditEUADOSZAM,
                                     DBEditSZLANEV,
                                     CBMaganszemely,
                                     DBEditSZLAORSZAG,
                                     DBEditSZLAIRSZ,
                                     DBEditSZLAVAROS,
                                     DBEditSZLACIM,
                                     DBEditPOSNEV,
                                     DBEditPOSORSZAG,
                                     DBEditPOSIRSZ,
                                     BtnCimatvet,
                                     DBEditPOSVAROS,
                                     DBEditPOSCIM,
                                     DBEditKAPCSOLATTARTO,
                                     DBEditTELEFON,
                                     DBEditFAX,
                                     DBEditEMAIL,
                                     EmailBtn,
                                     DBEditBANKZODODOSZAM,
                                     DBEditWEB,
                                     WEBBtn,
                                     DBCsoport1,
                                     DBFizmodkod,
                                     EditKedvezmeny,
                                     ArkategCombo,
                                     ComboZododozasiMod,
                                     MemoMegjegyzesSzla,
                                     MemoMegjegyzes};
    // setTabOrder links two widgets at a time, so the order of the list is built up pair by pair.
    // A new field has to be put into the list to take its place in the order.
    for (qsizetype i = 1; i < sorrend.size(); ++i)
        setTabOrder(sorrend[i - 1], sorrend[i]);

    // Every field marks the partner changed.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textChanged, this, [this] { Valtozas(); });
    // textChanged and currentIndexChanged also fire when the program sets a value. Loading
    // therefore reaches Valtozas too, which is why it runs with m_betoltes raised and clears
    // m_valtozott as its last step.
    for (QPlainTextEdit* m : {MemoMegjegyzesSzla, MemoMegjegyzes})
        connect(m, &QPlainTextEdit::textChanged, this, [this] { Valtozas(); });
    for (QComboBox* c : {DBCsoport1, DBFizmodkod, ArkategCombo, ComboZododozasiMod})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Valtozas(); });
    // clicked is emitted for the user's clicks but not for setChecked. Code that ticks the box
    // itself has to call CBMaganszemelyClick afterwards.
    connect(CBMaganszemely, &QCheckBox::clicked, this, [this] { CBMaganszemelyClick(); });
    connect(BtnCimatvet, &QPushButton::clicked, this, [this] { BtnCimatvetClick(); });
    connect(WEBBtn, &QPushButton::clicked, this, [this] { WEBBtnClick(); });
    connect(Csoport1TorlesGomb, &QToolButton::clicked, this, [this] {
        if (ComboId(DBCsoport1) != 0)
            SetComboId(DBCsoport1, 0);
    });
    connect(FizmodTorlesGomb, &QToolButton::clicked, this, [this] {
        if (ComboId(DBFizmodkod) != 0)
            SetComboId(DBFizmodkod, 0);
    });

    // The exits of the edits, as focus leaves them.
    for (QLineEdit* e :
         {DBEditADOSZAM, DBEditSZLANEV, DBEditSZLAIRSZ, DBEditSZLAVAROS, DBEditSZLACIM, DBEditPOSIRSZ, DBEditPOSVAROS})
        e->installEventFilter(this);
    // Acts when the focus goes from inside the billing group to a widget of this window outside
    // the group. If the program loses the focus, uj is null, and if another window gets it,
    // isAncestorOf is false; neither counts as leaving the group. Passing this as context ends the
    // connection with the form.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* regi, QWidget* uj) {
        if (uj && isAncestorOf(uj) && Tartalmazza(GroupBox1, regi) && !Tartalmazza(GroupBox1, uj))
            GroupBox1Exit();
    });
}

TPartnerszerkForm::~TPartnerszerkForm()
{
    // Clears the pointer only if it still names this form, so that an editor created later stays
    // registered.
    if (g_partnerszerk == this)
        g_partnerszerk = nullptr;
}

void TPartnerszerkForm::SzinekBeallitasa()
{
    // The base class colours first, and the special cases are applied on top.
    TAlapAblak::SzinekBeallitasa();
    InaktivFeliratSzinezese(Inaktivlabel);
    Csoport1TorlesGomb->setIcon(Ikon(QStringLiteral("ComboClear")));
    FizmodTorlesGomb->setIcon(Ikon(QStringLiteral("ComboClear")));
    GombokSzinezese(this);
    // With Enter navigation the notes and the small buttons are reached only by the mouse.
    const bool navigacio = Main().EnterNavigacio;
    // Click focus takes these widgets out of the Tab chain; strong focus puts them back when Enter
    // navigation is off.
    for (QWidget* w :
         std::initializer_list<QWidget*>{MemoMegjegyzesSzla, MemoMegjegyzes, EmailBtn, WEBBtn, BtnCimatvet})
        w->setFocusPolicy(navigacio ? Qt::ClickFocus : Qt::StrongFocus);
    // The tax number fields carry their own background, derived from the application palette, so
    // it is worked out again whenever the colours are set.
    AdoszamSzerkeszthetoseg();
}

// Tells whether the invoice type is in use. It is settled in FormShow and decides whether the
// field is loaded, copied and saved.
bool TPartnerszerkForm::ZododozasiModLathato() const
{
    return m_zododozasiMod;
}

// Runs once per opening. The price names and the invoice type setting have to be ready before the
// data is loaded, because MezokBe selects among the former and asks about the latter. A database
// error here closes the form.
void TPartnerszerkForm::FormShow()
{
    try {
        const int ceg = Main().AktualisCegId;
        const int felhasznalo = Main().AktualisFelhasznaloId;
        EditKedvezmeny->setEnabled(
            JogosultsagEllenorzesCegFelhasznalo(QStringLiteral("KEDVEZMENYMODOSITAS"), ceg, felhasznalo, true));
        ArkategCombo->setEnabled(
            JogosultsagEllenorzesCegFelhasznalo(QStringLiteral("ARMODOSITAS"), ceg, felhasznalo, true));

        const bool modositas = ModositandoId != 0;
        // A new partner has no id yet, so the label and the value are hidden together.
        DBUgyfelkodFelirat->setVisible(modositas);
        DBUgyfelkod->setVisible(modositas);
        LeptetoGombokLathatosaga();

        {
            // clear and addItem move the current index, and without the blocker each move would be
            // reported as a change by the user.
            const QSignalBlocker blokk(ArkategCombo);
            ArkategCombo->clear();
            // Each category shows its configured name or a numbered fallback: without a setting
            // "2.egységár név" the second entry reads "2. egységár".
            for (int i = 1; i <= 3; ++i)
                ArkategCombo->addItem(GetBeallitas(QString::number(i) + QStringLiteral(".egységár név"),
                                                   QString::number(i) + QStringLiteral(". egységár")));
        }
        // "MIXED-PAPER" turns the field on, while "PAPER", which is also the fallback, leaves it
        // hidden.
        m_zododozasiMod = GetBeallitas(QStringLiteral("Zododozasi mod"), QStringLiteral("PAPER"))
                              .contains(QStringLiteral("MIXED-"));
        ZododozasiModFelirat->setVisible(m_zododozasiMod);
        ComboZododozasiMod->setVisible(m_zododozasiMod);
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        AzonnaliBezaras();
        return;
    }
    UgyfelAdatokbetoltese();
    // Reset at opening but not when stepping to another partner. While browsing it keeps the id
    // saved last, so the register can see after Cancel that something was stored.
    MentettId = 0;
}

// ---------------------------------------------------------------------------------------------
// Lookup lists

void TPartnerszerkForm::ListakMegnyitasa()
{
    // Fills both lookup lists for the partner being edited or copied. It runs at loading and once
    // more during validation, so the lists reflect the database at both moments.
    QSqlDatabase db = DataModule1().MainConnection();
    ValasztoListaMegnyitasa(DBCsoport1, PartnerCsoportValasztek(db, MasolandoId, ModositandoId), AlapSzerep);
    ValasztoListaMegnyitasa(DBFizmodkod, FizmodValasztek(db, MasolandoId, ModositandoId), AlapSzerep);
}

// Gives the id of the chosen entry, and 0 for no choice. An entry with an empty text counts as no
// choice as well.
int TPartnerszerkForm::ComboId(const QComboBox* combo) const
{
    return combo->currentIndex() < 0 || combo->currentText().isEmpty() ? 0 : combo->currentData().toInt();
}

// Id 0 clears the selection. An id missing from the list makes findData return -1, which clears it
// too, so ComboId then answers 0.
void TPartnerszerkForm::SetComboId(QComboBox* combo, int id)
{
    combo->setCurrentIndex(id == 0 ? -1 : combo->findData(id));
}

// ---------------------------------------------------------------------------------------------
// Fields

TPartnerCim TPartnerszerkForm::SzlaCim() const
{
    return {DBEditSZLANEV->text(), DBEditSZLAORSZAG->text(), DBEditSZLAIRSZ->text(), DBEditSZLAVAROS->text(),
            DBEditSZLACIM->text()};
}

TPartnerCim TPartnerszerkForm::PosCim() const
{
    return {DBEditPOSNEV->text(), DBEditPOSORSZAG->text(), DBEditPOSIRSZ->text(), DBEditPOSVAROS->text(),
            DBEditPOSCIM->text()};
}

// Does nothing when the address is already in the fields. That spares the cursor position and,
// above all, avoids marking an unchanged partner as changed. SetPosCim follows the same rule.
void TPartnerszerkForm::SetSzlaCim(const TPartnerCim& c)
{
    if (c == SzlaCim())
        return;
    DBEditSZLANEV->setText(c.Nev);
    DBEditSZLAORSZAG->setText(c.Orszag);
    DBEditSZLAIRSZ->setText(c.Irsz);
    DBEditSZLAVAROS->setText(c.Varos);
    DBEditSZLACIM->setText(c.Cim);
    Valtozas();
}

void TPartnerszerkForm::SetPosCim(const TPartnerCim& c)
{
    if (c == PosCim())
        return;
    DBEditPOSNEV->setText(c.Nev);
    DBEditPOSORSZAG->setText(c.Orszag);
    DBEditPOSIRSZ->setText(c.Irsz);
    DBEditPOSVAROS->setText(c.Varos);
    DBEditPOSCIM->setText(c.Cim);
    Valtozas();
}

// Writes a record into the fields; the lookup lists must be filled already. The private person box
// is not touched: the loader derives it from the tax number afterwards.
void TPartnerszerkForm::MezokBe(const TPartnerAdat& a)
{
    SetSzlaCim(a.Szla);
    SetPosCim(a.Pos);
    DBEditKAPCSOLATTARTO->setText(a.Kapcsolattarto);
    DBEditTELEFON->setText(a.Telefon);
    DBEditFAX->setText(a.Fax);
    DBEditEMAIL->setText(a.Email);
    DBEditBANKZODODOSZAM->setText(a.Bankzododoszam);
    DBEditWEB->setText(a.Web);
    DBEditADOSZAM->setText(a.Adoszam);
    DBEditEUADOSZAM->setText(a.Euadoszam);
    SetComboId(DBCsoport1, a.Csoport1);
    SetComboId(DBFizmodkod, a.Fizmodkod);
    // Categories count from 1 and the combo from 0, so category 2 selects index 1. A value outside
    // the list, such as 0 or 4 with three names, selects the first entry.
    ArkategCombo->setCurrentIndex(a.Arkategid >= 1 && a.Arkategid <= ArkategCombo->count() ? a.Arkategid - 1 : 0);
    EditKedvezmeny->SetErtek(a.Kedvezmeny);
    // With the field hidden the combo stays at index 0, as set by the loader.
    if (ZododozasiModLathato())
        SetZododozasiMod(a.Zododozasimod);
    MemoMegjegyzes->setPlainText(a.Megjegyzes);
    MemoMegjegyzesSzla->setPlainText(a.MegjegyzesSzla);
}

// The reverse of MezokBe: gathers a record from the fields. The id and the build number have no
// input field and come from the form's state, so they must belong to the partner now shown.
TPartnerAdat TPartnerszerkForm::MezokAdatai() const
{
    TPartnerAdat a;
    a.Id = ModositandoId;
    // The build number read at loading, or 0 for a new partner. It goes to PartnerMentese with the
    // data.
    a.BuildNo = m_betoltottBuildNo;
    a.Szla = SzlaCim();
    a.Pos = PosCim();
    a.Kapcsolattarto = DBEditKAPCSOLATTARTO->text();
    a.Telefon = DBEditTELEFON->text();
    a.Fax = DBEditFAX->text();
    a.Email = DBEditEMAIL->text();
    a.Bankzododoszam = DBEditBANKZODODOSZAM->text();
    a.Web = DBEditWEB->text();
    a.Adoszam = DBEditADOSZAM->text();
    a.Euadoszam = DBEditEUADOSZAM->text();
    a.Csoport1 = ComboId(DBCsoport1);
    a.Fizmodkod = ComboId(DBFizmodkod);
    // Index 2 becomes category 3, and a combo without a selection counts as category 1.
    a.Arkategid = ArkategCombo->currentIndex() < 0 ? 1 : ArkategCombo->currentIndex() + 1;
    a.Kedvezmeny = EditKedvezmeny->Ertek();
    static const char* const modok[3] = {"", "P", "E"};
    const int mod = ComboZododozasiMod->currentIndex();
    // The range check covers the index -1 of an empty selection, which gives an empty text.
    a.Zododozasimod = mod >= 0 && mod < 3 ? QString::fromLatin1(modok[mod]) : QString();
    a.Megjegyzes = MemoMegjegyzes->toPlainText();
    a.MegjegyzesSzla = MemoMegjegyzesSzla->toPlainText();
    return a;
}

void TPartnerszerkForm::SetZododozasiMod(const QString& mod)
{
    // Surrounding blanks and letter case do not matter: " e " selects the electronic invoice. An
    // empty or unknown code selects the first entry.
    const QString m = mod.trimmed().toUpper();
    ComboZododozasiMod->setCurrentIndex(m == QStringLiteral("P") ? 1 : m == QStringLiteral("E") ? 2 : 0);
}

void TPartnerszerkForm::AdoszamSzerkeszthetoseg()
{
    // A private person has no tax number to type, so both fields are disabled and turned grey. For
    // a company the background is taken from the application palette again, which undoes the grey.
    const bool ceg = !CBMaganszemely->isChecked();
    for (QLineEdit* e : {DBEditADOSZAM, DBEditEUADOSZAM}) {
        e->setEnabled(ceg);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, ceg ? QApplication::palette().color(QPalette::Base) : QColor(Qt::lightGray));
        e->setPalette(pal);
    }
}

// ---------------------------------------------------------------------------------------------
// Loading

void TPartnerszerkForm::UgyfelAdatokbetoltese()
{
    // While this is set, the event filter ignores the exits of the fields, so filling them and
    // moving the focus triggers no address completion. The normal end lowers it at the bottom; the
    // early exits go through BetoltesMegszakitasa.
    m_betoltes = true;
    Inaktivlabel->hide();
    QSqlDatabase db = DataModule1().MainConnection();
    try {
        // The lists come first, because SetComboId can select only ids that are already among the
        // entries.
        ListakMegnyitasa();
        // Starting values for whatever the record leaves alone. The window is reused when stepping
        // between partners, so values of the previous one could otherwise remain.
        ArkategCombo->setCurrentIndex(ArkategCombo->count() > 0 ? 0 : -1);
        EditKedvezmeny->SetErtek(Decimal());
        ComboZododozasiMod->setCurrentIndex(0);

        if (ModositandoId != 0) {
            Fejlec(QStringLiteral("Partner adatainak módosítása"), QStringLiteral("BigPartnerek"));
            const std::optional<TPartnerAdat> a = PartnerBetoltese(db, ModositandoId);
            // No record means that the partner has been deleted since the register listed it.
            // Loading is broken off with a warning.
            if (!a) {
                FigyelmeztetoUzenet(QStringLiteral("Az ügyfelet egy másik felhasználó törölte a rendszerből!"),
                                    QStringLiteral("Figyelmeztetés"));
                BetoltesMegszakitasa();
                return;
            }
            MezokBe(*a);
            DBUgyfelkod->setText(QString::number(a->Id));
            // Remembered for the save, so that it belongs to the same reading of the record as the
            // fields do.
            m_betoltottBuildNo = a->BuildNo;
            Inaktivlabel->setVisible(a->Torolt);
        } else {
            Fejlec(QStringLiteral("Új partner rögzítése"), QStringLiteral("BigPartnerek"));
            m_betoltottBuildNo = 0;
            std::optional<TPartnerAdat> forras;
            if (MasolandoId > 0) {
                forras = PartnerBetoltese(db, MasolandoId);
                // If the partner to be copied is gone, the form falls back to an ordinary new
                // partner, and the cleared id keeps later calls from looking for it.
                if (!forras)
                    MasolandoId = 0;
            }
            if (forras) {
                MezokBe(PartnerMasolata(*forras, ZododozasiModLathato()));
            } else {
                TPartnerAdat uj;
                // The text typed into the register's search box becomes the new partner's name,
                // but only if the search was in the name column. The checks run from left to
                // right, so a missing register or search box is never dereferenced.
                if (HivoForm == kNyilvantartasForm && Nyilvantartas && Nyilvantartas->KeresoMezo()
                    && Nyilvantartas->KeresettMezo().compare(QStringLiteral("SZLANEV"), Qt::CaseInsensitive) == 0)
                    uj.Szla.Nev = SzavakNagyKezdobetuvel(Nyilvantartas->KeresoMezo()->text());
                uj.Szla.Orszag = GetBeallitas(QStringLiteral("Alapértelmezett ország"), QStringLiteral("Magyarország"));
                // "-" as tax number is the sign of a private person. Nothing else is needed here,
                // because the box is set from this text further down.
                if (GetBeallitas(QStringLiteral("Alapértelmezett magánszemély"), QStringLiteral("0"))
                    == QStringLiteral("1"))
                    uj.Adoszam = QStringLiteral("-");
                MezokBe(uj);
                // Has to follow MezokBe, which sets both combos from the record uj and would
                // overwrite the defaults.
                AlapertelmezettKivalasztasa(DBCsoport1, AlapSzerep);
                AlapertelmezettKivalasztasa(DBFizmodkod, AlapSzerep);
                // Puts the cursor behind a name taken from the search box, so typing continues it.
                DBEditSZLANEV->setCursorPosition(static_cast<int>(DBEditSZLANEV->text().size()));
            }
        }
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        BetoltesMegszakitasa();
        return;
    }
    // The box is not stored separately: it follows from the tax number being "-". setChecked emits
    // no clicked signal, so the handler is called directly to set the two tax number fields.
    CBMaganszemely->setChecked(DBEditADOSZAM->text().trimmed() == QStringLiteral("-"));
    CBMaganszemelyClick();
    // A new company starts at the tax number, from which the address may be filled in. That field
    // is disabled for a private person and could not take the focus, so the name gets it.
    if (ModositandoId == 0 && DBEditADOSZAM->isEnabled())
        DBEditADOSZAM->setFocus();
    else
        DBEditSZLANEV->setFocus();
    // The loaded values become the basis of comparison, so passing through a field without editing
    // it does not count as a change.
    m_adoszamBelepeskor = DBEditADOSZAM->text();
    m_szlaIrszBelepeskor = DBEditSZLAIRSZ->text();
    m_posIrszBelepeskor = DBEditPOSIRSZ->text();
    m_betoltes = false;
    // Comes last because the steps above, including the direct call of CBMaganszemelyClick, report
    // changes of their own.
    m_valtozott = false;
}

// ---------------------------------------------------------------------------------------------
// Field handlers

void TPartnerszerkForm::CBMaganszemelyClick()
{
    Valtozas();
    // Ticking the box overwrites both tax numbers. Unticking only enables the fields again, and
    // the "-" stays until another number is typed.
    if (CBMaganszemely->isChecked()) {
        DBEditADOSZAM->setText(QStringLiteral("-"));
        DBEditEUADOSZAM->clear();
    }
    AdoszamSzerkeszthetoseg();
}

void TPartnerszerkForm::DBEditADOSZAMEnter()
{
    m_adoszamBelepeskor = DBEditADOSZAM->text();
}

// Runs when the focus leaves the tax number. A "-" turns the partner into a private person, and
// any other new number is given to the lookup, which may supply the billing address.
void TPartnerszerkForm::DBEditADOSZAMExit()
{
    const QString adoszam = DBEditADOSZAM->text();
    if (adoszam.compare(m_adoszamBelepeskor, Qt::CaseInsensitive) == 0)
        return;
    // Stored before anything else happens, so leaving the field again with the same number does
    // not repeat the lookup.
    m_adoszamBelepeskor = adoszam;
    if (adoszam == QStringLiteral("-")) {
        if (!CBMaganszemely->isChecked()) {
            CBMaganszemely->setChecked(true);
            CBMaganszemelyClick();
            // The tax number fields have just been disabled, so the focus goes on to the name.
            DBEditSZLANEV->setFocus();
        }
        return;
    }
    if (!AdoszambolCimkitoltes)
        return;
    QString ujAdoszam = adoszam;
    TPartnerCim szla = SzlaCim();
    // The lookup works on local copies. They reach the fields only if the answer is "1"; with any
    // other answer the number and the address stay as typed.
    const QString eredmeny = AdoszambolCimkitoltes(ujAdoszam, false, szla);
    if (eredmeny == QStringLiteral("1")) {
        if (ujAdoszam != DBEditADOSZAM->text()) {
            DBEditADOSZAM->setText(ujAdoszam);
            Valtozas();
        }
        // The lookup may have changed the form of the number. Taking over the new form keeps the
        // next exit from seeing it as an edit.
        m_adoszamBelepeskor = ujAdoszam;
        SetSzlaCim(szla);
        const TPartnerCim pos = PosCim();
        // The country is left out on purpose of the test: a postal address that holds nothing but
        // a country still counts as empty and is filled from the billing address.
        if (pos.Nev.isEmpty() && pos.Irsz.isEmpty() && pos.Varos.isEmpty() && pos.Cim.isEmpty())
            BtnCimatvetClick();
    }
    if (!eredmeny.isEmpty())
        DBEditSZLANEV->setFocus();
    QApplication::processEvents();
}

// Runs one completion step on the address. A database error is shown to the user and not passed
// on, so the callers go on and write back whatever the address then holds.
void TPartnerszerkForm::CimLepesFuttatasa(TPartnerCim& cim, const CimLepes& lepes)
{
    try {
        lepes(DataModule1().MainConnection(), cim);
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
    }
}

// Common path of the billing postcode and town exits: take the address from the fields, run the
// step, and write the result back. SetSzlaCim and SetPosCim mark a change only if something really
// differs.
void TPartnerszerkForm::SzlaCimKiegeszitese(const CimLepes& lepes)
{
    TPartnerCim szla = SzlaCim();
    TPartnerCim pos = PosCim();
    CimLepesFuttatasa(szla, lepes);
    // The completed postcode becomes the new basis of comparison, so the value filled in by the
    // program is not taken for an edit by the user.
    m_szlaIrszBelepeskor = szla.Irsz;
    // The postal address follows the billing one only while a new partner is being entered. A
    // stored partner's postal address is not altered here.
    if (ModositandoId == 0)
        PostaiIrszVarosKitoltese(szla, pos);
    SetSzlaCim(szla);
    SetPosCim(pos);
}

// The postal counterpart of SzlaCimKiegeszitese, with its own remembered postcode. Nothing flows
// back into the billing address.
void TPartnerszerkForm::PosCimKiegeszitese(const CimLepes& lepes)
{
    TPartnerCim pos = PosCim();
    CimLepesFuttatasa(pos, lepes);
    m_posIrszBelepeskor = pos.Irsz;
    SetPosCim(pos);
}

void TPartnerszerkForm::DBEditSZLAIRSZExit()
{
    // The step gets the postcode as it was when the field was entered, so it can tell an edited
    // postcode from one that was merely passed through.
    SzlaCimKiegeszitese([this](QSqlDatabase db, TPartnerCim& c) { IrszElhagyasa(db, c, m_szlaIrszBelepeskor); });
}

void TPartnerszerkForm::DBEditSZLAVAROSExit()
{
    SzlaCimKiegeszitese([](QSqlDatabase db, TPartnerCim& c) { VarosElhagyasa(db, c); });
}

void TPartnerszerkForm::DBEditSZLANEVExit()
{
    // The billing name is copied only for a new partner and only into an empty postal name, so a
    // postal name already typed is kept. DBEditSZLACIMExit treats the street in the same way.
    if (ModositandoId == 0 && DBEditPOSNEV->text().isEmpty() && !DBEditSZLANEV->text().isEmpty()) {
        DBEditPOSNEV->setText(DBEditSZLANEV->text());
        Valtozas();
    }
}

void TPartnerszerkForm::DBEditSZLACIMExit()
{
    if (ModositandoId == 0 && DBEditPOSCIM->text().isEmpty() && !DBEditSZLACIM->text().isEmpty()) {
        DBEditPOSCIM->setText(DBEditSZLACIM->text());
        Valtozas();
    }
}

// Fills an empty postal country when the focus leaves the whole billing group. Unlike the name and
// the street, this applies to stored partners as well.
void TPartnerszerkForm::GroupBox1Exit()
{
    if (DBEditPOSORSZAG->text().isEmpty() && !DBEditSZLAORSZAG->text().isEmpty()) {
        DBEditPOSORSZAG->setText(DBEditSZLAORSZAG->text());
        Valtozas();
    }
}

void TPartnerszerkForm::DBEditPOSIRSZExit()
{
    PosCimKiegeszitese([this](QSqlDatabase db, TPartnerCim& c) { IrszElhagyasa(db, c, m_posIrszBelepeskor); });
}

void TPartnerszerkForm::DBEditPOSVAROSExit()
{
    PosCimKiegeszitese([](QSqlDatabase db, TPartnerCim& c) { VarosElhagyasa(db, c); });
}

void TPartnerszerkForm::BtnCimatvetClick()
{
    TPartnerCim pos = PosCim();
    // Works on a copy of the postal address, so pressing the button when the addresses already
    // agree marks no change. The focus then moves to the postal name; after a tax number lookup
    // the caller moves it on to the billing name.
    SzamlazasiCimAtvetele(SzlaCim(), pos);
    SetPosCim(pos);
    DBEditPOSNEV->setFocus();
}

void TPartnerszerkForm::WEBBtnClick()
{
    const std::optional<QUrl> cim = PartnerWebCim(DBEditWEB->text());
    // Anything but a web page is not handed to the system; a failed opening is not reported.
    if (cim && WebMegnyito)
        WebMegnyito(*cim);
}

// Turns focus events into the enter and exit handlers. Entering the tax number or a postcode
// records its value, and leaving compares with it, so both halves are needed for the comparison to
// work.
bool TPartnerszerkForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && o == DBEditADOSZAM) {
        DBEditADOSZAMEnter();
    } else if (e->type() == QEvent::FocusIn && o == DBEditSZLAIRSZ) {
        m_szlaIrszBelepeskor = DBEditSZLAIRSZ->text();
    } else if (e->type() == QEvent::FocusIn && o == DBEditPOSIRSZ) {
        m_posIrszBelepeskor = DBEditPOSIRSZ->text();
    } else if (e->type() == QEvent::FocusOut) {
        // Leaving the window (another window, a menu) is no exit of the edit.
        const Qt::FocusReason ok = static_cast<QFocusEvent*>(e)->reason();
        // During loading the focus is moved by the program, and the fields may hold a mixture of
        // two partners, so those exits are ignored too.
        if (ok != Qt::ActiveWindowFocusReason && ok != Qt::PopupFocusReason && !m_betoltes) {
            if (o == DBEditADOSZAM)
                DBEditADOSZAMExit();
            else if (o == DBEditSZLANEV)
                DBEditSZLANEVExit();
            else if (o == DBEditSZLAIRSZ)
                DBEditSZLAIRSZExit();
            else if (o == DBEditSZLAVAROS)
                DBEditSZLAVAROSExit();
            else if (o == DBEditSZLACIM)
                DBEditSZLACIMExit();
            else if (o == DBEditPOSIRSZ)
                DBEditPOSIRSZExit();
            else if (o == DBEditPOSVAROS)
                DBEditPOSVAROSExit();
        }
    }
    // The event is passed on to the base class whichever handler ran, so the edit still gets its
    // own focus handling.
    return TAlapAblak::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------------
// Validation and save

bool TPartnerszerkForm::Ellenorzesok()
{
    // Moving the focus to the button leaves the current field, so its exit handler completes the
    // address before the fields are read. Reading first would miss those completions.
    MentesBtn->setFocus();

    TPartnerAdat a = MezokAdatai();
    bool ervenyes = false;
    QSqlDatabase db = DataModule1().MainConnection();
    try {
        // Collects the questions the user has answered with yes. The check runs again from the
        // start with this list, so an accepted question is not put a second time and the next
        // problem can come up.
        QList<PartnerKerdes> igenek;
        for (;;) {
            // The record comes back with cleaned texts, which are written into the fields below.
            const TPartnerEllenorzes e = PartnerAdatokEllenorzese(db, a, CBMaganszemely->isChecked(), ModositandoId,
                                                                  igenek);
            if (e.Ervenyes()) {
                ervenyes = true;
                break;
            }
            // The focus goes to the offending field before the message appears, so the user is
            // standing there once it is closed.
            switch (e.Hely) {
            case PartnerHibaHely::Nev: DBEditSZLANEV->setFocus(); break;
            case PartnerHibaHely::Adoszam: DBEditADOSZAM->setFocus(); break;
            case PartnerHibaHely::EuAdoszam: DBEditEUADOSZAM->setFocus(); break;
            case PartnerHibaHely::Kedvezmeny: EditKedvezmeny->setFocus(); break;
            }
            // A message is final and ends the check as invalid. A question ends it only if the
            // answer is no; a yes starts another round.
            if (e.Eredmeny == TPartnerEllenorzes::Fajta::Uzenet) {
                FigyelmeztetoUzenet(e.Szoveg);
                break;
            }
            if (!IgenNemKerdes(QStringLiteral("Figyelem"), e.Szoveg))
                break;
            igenek.append(e.Kerdes);
        }
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        ervenyes = false;
    }
    {
        // The cleaned texts are no change of the user's.
        const bool regi = m_betoltes;
        m_betoltes = true;
        // Written back even when the check failed, so the user goes on with the cleaned texts.
        // Each edit is set only if its text differs, which leaves the cursor alone elsewhere.
        SetSzlaCim(a.Szla);
        SetPosCim(a.Pos);
        const std::pair<QLineEdit*, QString> tisztitott[] = {{DBEditKAPCSOLATTARTO, a.Kapcsolattarto},
                                                             {DBEditTELEFON, a.Telefon},
                                                             {DBEditFAX, a.Fax},
                                                             {DBEditEMAIL, a.Email},
                                                             {DBEditBANKZODODOSZAM, a.Bankzododoszam},
                                                             {DBEditWEB, a.Web},
                                                             {DBEditADOSZAM, a.Adoszam},
                                                             {DBEditEUADOSZAM, a.Euadoszam}};
        for (const auto& [mezo, ertek] : tisztitott)
            if (mezo->text() != ertek)
                mezo->setText(ertek);
        m_betoltes = regi;
    }

    // The lists again, so that a group or method deleted meanwhile is not stored.
    const int csoport = ComboId(DBCsoport1);
    // Both ids are read before the lists are rebuilt, as rebuilding loses the selection. If an id
    // is no longer in the list, SetComboId leaves the combo empty and ComboId gives 0.
    const int fizmod = ComboId(DBFizmodkod);
    try {
        const bool regi = m_betoltes;
        m_betoltes = true;
        ListakMegnyitasa();
        SetComboId(DBCsoport1, csoport);
        SetComboId(DBFizmodkod, fizmod);
        if (ArkategCombo->currentIndex() < 0 && ArkategCombo->count() > 0)
            ArkategCombo->setCurrentIndex(0);
        m_betoltes = regi;
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return false;
    }
    // Read once more from the rebuilt lists, because the record still holds the ids from the start
    // of the check.
    a.Csoport1 = ComboId(DBCsoport1);
    a.Fizmodkod = ComboId(DBFizmodkod);
    a.Arkategid = ArkategCombo->currentIndex() + 1;
    a.Kedvezmeny = EditKedvezmeny->Ertek();
    // Returns this late so that the cleaned texts and the fresh lists are in the form after a
    // failed check as well.
    if (!ervenyes)
        return false;
    // Adatmentes saves this record and not the fields, so it is meaningful only right after this
    // method has returned true.
    m_ellenorzott = a;
    return true;
}

// Saves in a fixed order: the right to modify, the validation, then the write. A false result
// leaves m_valtozott as it was, so the form still counts as unsaved.
bool TPartnerszerkForm::Adatmentes()
{
    if (!ModositasiJog(ModositandoId != 0, QStringLiteral("PARTNER_MODOSIT")))
        return false;
    if (!Ellenorzesok())
        return false;
    // A working copy: its id and build number are read back after the save, which is how a new
    // partner's id gets into MentettId.
    TPartnerAdat a = m_ellenorzott;
    PartnerMentesEredmeny eredmeny;
    try {
        eredmeny = PartnerMentese(DataModule1().MainConnection(), a, ZododozasiModLathato());
    } catch (const AdatbazisHiba&) {
        // Shows a fixed text in place of the database's own message, unlike the other handlers in
        // this form.
        FigyelmeztetoUzenet(PartnerMentesHibaUzenet, QStringLiteral("Figyelmeztetés"));
        return false;
    }
    // A partner deleted or modified in the meantime is not an exception but a result of its own.
    // Each gets its warning, and the fields stay as they are.
    if (eredmeny == PartnerMentesEredmeny::Torolve) {
        FigyelmeztetoUzenet(PartnerToroltUzenet, QStringLiteral("Figyelmeztetés"));
        return false;
    }
    if (eredmeny == PartnerMentesEredmeny::Modositva) {
        FigyelmeztetoUzenet(PartnerModositottUzenet, QStringLiteral("Figyelmeztetés"));
        return false;
    }
    MentettId = a.Id;
    // Keeps the form in step with the stored record, so a second save from the same window starts
    // from the new build number and not from the one loaded first.
    m_betoltottBuildNo = a.BuildNo;
    m_valtozott = false;
    return true;
}

void TPartnerszerkForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("partner_rogzites.htm"));
}

// ---------------------------------------------------------------------------------------------
// Browsing

void TPartnerszerkForm::AdatokBetoltese()
{
    // Called when stepping to another partner. It reloads the data without repeating FormShow, so
    // the rights, the price names and MentettId stay as they were.
    UgyfelAdatokbetoltese();
}

bool TPartnerszerkForm::Leptetheto() const
{
    // Stepping needs a stored partner and the register as opener, whose rows give the order. It is
    // off for a new partner, for a copy and for any other caller.
    return ModositandoId != 0 && HivoForm == kNyilvantartasForm;
}
