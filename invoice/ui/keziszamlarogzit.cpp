/*
 * Drives one edit of a paper-pad invoice, from opening to save. KeziZododoRogzites refuses a
 * second window, sets the ids and runs the dialog. FormShow then loads the chosen source into m_k
 * and fills the widgets from it. Saving goes the other way: the widgets are copied back into m_k,
 * and the checks and the final store work on that state. The base window calls the overrides here
 * for its own events, and m_kitoltes marks the times when code, not the user, is filling the
 * fields.
 */
#include "invoice/ui/keziszamlarogzit.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/arfolyammegad.h"
#include "core/bizonylatszam.h"
#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/szamrutinok.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/arfolyammegadform.h"
#include "core/ui/cimmodositas.h"
#include "core/ui/egypeldany.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "invoice/szamlamunkamenet.h"
#include "invoice/ui/bizonylatkiallittetel.h"
#include "invoice/ui/szamlakiallit.h"
#include "masterdata/ui/partnernyilv.h"
#include "masterdata/ui/partnerszerk.h"
#include "masterdata/ui/torzsmod.h"
#include "masterdata/ui/torzsnyilvantartas.h"

using namespace Qt::Literals::StringLiterals;

// Registering with TEgyPeldany is what lets KeziZododoRogzites find this window and refuse
// another. The widgets are built here, but no invoice is loaded yet, because the ids are set after
// construction.
TKeziszamlaRogzitForm::TKeziszamlaRogzitForm(QWidget* parent)
    : TSzamlaAblak(parent, KeziSzamlaTablak, KeziTetelRacsKulcs, false)
{
    setObjectName(u"KeziszamlaRogzitForm"_s);
    TEgyPeldany<TKeziszamlaRogzitForm>::Bejelentkezes(this);
    Fejlec(KeziUjFelirat, u"BigZododo"_s);
    Epites();
}

// Gives up the registration, so the next opener finds no window and can go on.
TKeziszamlaRogzitForm::~TKeziszamlaRogzitForm()
{
    TEgyPeldany<TKeziszamlaRogzitForm>::Kijelentkezes(this);
}

// Stacks the header, the data row, the note and the line grid from top to bottom. The grid gets
// stretch 1, so it takes the spare height.
void TKeziszamlaRogzitForm::Epites()
{
    auto* fo = new QVBoxLayout(Tartalom());
    fo->setContentsMargins(8, 4, 8, 4);
    fo->setSpacing(4);
    fo->addWidget(FejEpites());
    fo->addWidget(AdatsorEpites());

    auto* memoFelirat = new QLabel(u"Tetszőleges megjegyzés a számlához [ Alt+F ]"_s, Tartalom());
    DBFelsoMemo = new QPlainTextEdit(Tartalom());
    DBFelsoMemo->setObjectName(u"DBFelsoMemo"_s);
    // Tab leaves the note for the next field instead of inserting a tab character.
    DBFelsoMemo->setTabChangesFocus(true);
    // Room for two text lines plus 12 pixels for the frame and margins: a line spacing of 16 gives
    // 44.
    DBFelsoMemo->setFixedHeight(DBFelsoMemo->fontMetrics().lineSpacing() * 2 + 12);
    // Routes the note's key presses through eventFilter, where Escape is turned into a cancel.
    DBFelsoMemo->installEventFilter(this);
    memoFelirat->setBuddy(DBFelsoMemo);
    fo->addWidget(memoFelirat);
    fo->addWidget(DBFelsoMemo);
    ActFelsoMemoFocus = new QAction(this);
    ActFelsoMemoFocus->setObjectName(u"ActFelsoMemoFocus"_s);
    ActFelsoMemoFocus->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    ActFelsoMemoFocus->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only once its action is attached to a widget. The label has no & mnemonic,
    // so Alt+F depends on this action.
    addAction(ActFelsoMemoFocus);
    connect(ActFelsoMemoFocus, &QAction::triggered, this, [this] {
        // The window is disabled while a save runs, and the shortcut must not move the focus then.
        if (isEnabled())
            DBFelsoMemo->setFocus();
    });

    fo->addLayout(RacsEpites(), 1);

    TetelGombokEpites();
    MentesBtn = RendbenGombHozzaadasa(u"&Mentés"_s, u"Rendben"_s);
    MegseBtn = MegseGombHozzaadasa();
    TetelFormEpites();
}

QWidget* TKeziszamlaRogzitForm::FejEpites()
{
    auto* w = new QWidget(Tartalom());
    auto* racs = new QGridLayout(w);
    racs->setContentsMargins(0, 0, 0, 0);
    racs->setHorizontalSpacing(8);

    auto* szamSor = new QHBoxLayout;
    szamSor->addStretch(1);
    szamSor->addWidget(new QLabel(u"Számlaszám:"_s, w));
    DBZododoszam = new QLineEdit(w);
    DBZododoszam->setObjectName(u"DBZododoszam"_s);
    DBZododoszam->setMaxLength(KeziSzamlaszamHossz);
    QFont f = DBZododoszam->font();
    f.setBold(true);
    DBZododoszam->setFont(f);
    // Measured with the bold font set above. The sample has 6 + 7 = 13 characters, so a number of
    // that length fits without scrolling.
    DBZododoszam->setMinimumWidth(QFontMetrics(f).horizontalAdvance(u"MMMMMM0000000"_s));
    szamSor->addWidget(DBZododoszam);
    racs->addLayout(szamSor, 0, 0, 1, 3);

    // The group builders fill the KiallitoGroup, GBPenznem and VevoGroup members, so each must run
    // before its group is put in the grid.
    KiallitoCsoportEpites(w, false);
    racs->addWidget(KiallitoGroup, 1, 0);

    PenznemCsoportEpites(w, u"Számla pénzneme"_s, false);
    // The cast is unchecked: it relies on PenznemCsoportEpites giving the group a grid layout. Row
    // 2 then absorbs the spare height, which keeps the fields above it together when the
    // neighbouring groups are taller.
    auto* p = static_cast<QGridLayout*>(GBPenznem->layout());
    p->setRowStretch(2, 1);
    racs->addWidget(GBPenznem, 1, 1);
    VevoCsoportEpites(w, false);
    racs->addWidget(VevoGroup, 1, 2);
    // Spare width is shared 4:3:4, so of 1100 pixels the outer groups get about 400 each and the
    // currency group about 300.
    racs->setColumnStretch(0, 4);
    racs->setColumnStretch(1, 3);
    racs->setColumnStretch(2, 4);
    return w;
}

QWidget* TKeziszamlaRogzitForm::AdatsorEpites()
{
    auto* w = new QWidget(Tartalom());
    QHBoxLayout* h = FizmodDatumSorEpites(w);
    // Must come before the lines below, which place the DBCsoport1 and Csoport1ClearBtn members in
    // the row.
    CsoportEpites(w, 14);
    h->addWidget(JobbraIgazitottFelirat(u"Számlacsoport:"_s, w));
    h->addWidget(DBCsoport1);
    h->addWidget(Csoport1ClearBtn);
    return w;
}

void TKeziszamlaRogzitForm::FizmodValtas()
{
    // Only the due date follows the payment method.
    FejSzabaly([this] {
        ZododoEsedekessegBeallitas(m_db, m_k.a);
        return true;
    });
    CalcOsszesen();
}

void TKeziszamlaRogzitForm::RacsBeallitas()
{
    // Scales the minimum size with the screen: 144 dpi gives 1.5, so 1024 x 600 becomes 1536 x
    // 900.
    const double arany = logicalDpiX() / 96.0;
    setMinimumSize(qRound(1024 * arany), qRound(600 * arany));
    // The caption is changed in this window's own list before the grid is set up, so the shared
    // column definitions stay as they are.
    QList<TTetelOszlop> oszlopok = TetelRacsOszlopok(m_db);
    for (TTetelOszlop& o : oszlopok)
        if (o.Mezo.compare(u"TERMEKNEV"_s, Qt::CaseInsensitive) == 0)
            o.Felirat = u"Megnevezés"_s;
    TetelRacsBeallitas(wwDBGrid1, TetelModell, oszlopok, KeziTetelRacsKulcs);
}

// Resets m_k, opens the edit session and fills the window. When the opening result asks for
// closing, the lambda returns false before anything is displayed.
void TKeziszamlaRogzitForm::FormShow()
{
    const bool nyitva = Megnyitas([this] {
        m_k = TKeziSzamla{};
        m_k.ModositandoId = ModositandoId;
        // A modification is its own source and wins over a copy source: ids 17 and 5 load 17, 0
        // and 5 load 5, and 0 and 0 start a new invoice.
        m_k.a.Nyitas.ForrasId = ModositandoId != 0 ? ModositandoId : ForrasId;
        // Raised before the opening call, so it is already set if that call fails halfway.
        m_munkamenet = true;
        m_nyitas = KeziZododoMegnyitasa(m_db, m_k, FejAblakok());
        if (m_nyitas.Bezaras)
            return false;
        RacsBeallitas();
        NyitasMegjelenites();
        FejMegjelenites();
        TeteladatokFrissitese();
        CalcOsszesen();
        return true;
    });
    if (!nyitva)
        return;
    // Copied back so the public field agrees with the source the state was opened from.
    ForrasId = m_k.a.Nyitas.ForrasId;
    setEnabled(true);
    DBZododoszam->setFocus();
}

void TKeziszamlaRogzitForm::NyitasMegjelenites()
{
    const TKeziNyitasEredmeny& e = m_nyitas;
    NyitasKozos(e.Felirat, e.EnterNavigacio, e.UgyfelnevCsakOlvashato,
                {DBFelsoMemo, UjPartnerBtn, PartnerTallozBtn, PartnerAdatlapBtn}, e.ProfilMenu);
    DBUgyfeladatok->setToolTip(e.UgyfelnevCsakOlvashato ? u"Kattintson duplán a vevő címadatainak szerkesztéséhez!"_s
                                                        : QString());
    // The issue date is always editable here (up to today).
}

// Shows the header held in m_k. The old m_kitoltes is restored rather than cleared, so a call made
// during an outer filling does not end that filling early.
void TKeziszamlaRogzitForm::FejMegjelenites()
{
    const bool regi = m_kitoltes;
    m_kitoltes = true;
    const TSzamlaFej& f = m_k.a.Fej;
    DBZododoszam->setText(f.ZododoSzam);
    DBFelsoMemo->setPlainText(f.FelsoMegjegyzes);
    FejKozosMegjelenites(m_nyitas.Listak);
    m_kitoltes = regi;
}

// Shows the rate and opens its two controls by currency. Names are compared trimmed and without
// case, so "ft " still counts as "Ft" and keeps them disabled, while "EUR" enables them.
void TKeziszamlaRogzitForm::ArfolyamMezoAllapot()
{
    const bool regi = m_kitoltes;
    m_kitoltes = true;
    ArfolyamKiiras(m_k.a.Arfolyam);
    // Any currency but the home one takes a rate.
    const bool deviza = m_k.a.Fej.Devizanem.trimmed().compare(Main().FoDevizaNev.trimmed(), Qt::CaseInsensitive) != 0;
    EditArfolyam->setEnabled(deviza);
    UjArfolyamBtn->setEnabled(deviza);
    m_kitoltes = regi;
}

// The opposite of FejMegjelenites. SzamlaFejTarolas comes last, once the number, the shared fields
// and the note are all in m_k.
void TKeziszamlaRogzitForm::FejVisszairas()
{
    TSzamlaFej& f = m_k.a.Fej;
    f.ZododoSzam = DBZododoszam->text();
    FejKozosVisszairas(f);
    f.FelsoMegjegyzes = DBFelsoMemo->toPlainText();
    SzamlaFejTarolas();
}

bool TKeziszamlaRogzitForm::TetelSzerkesztes(const TTetelHivas& hivas)
{
    TTetelSzerkesztesAdatok d = SzamlaTetelSzerkesztesAdatok(m_db, m_k.a, hivas);
    d.KeziZododoMod = true;
    d.EarTipusValaszthato = true;
    return TetelForm->TetelMeghivas(d);
}

// The focus goes to the payment method whatever the argument says.
void TKeziszamlaRogzitForm::UgyfelValasztasUtan(bool)
{
    DBFizmodkod->setFocus();
}

void TKeziszamlaRogzitForm::Fokusz(const TKeziEllenorzes& e)
{
    switch (e.Fokusz) {
    case KeziMezo::Kiallitonev: DBKiallitonev->setFocus(); break;
    case KeziMezo::Zododoszam: DBZododoszam->setFocus(); break;
    case KeziMezo::Arfolyam: EditArfolyam->setFocus(); break;
    case KeziMezo::Ugyfelnev: DBUgyfelnev->setFocus(); break;
    case KeziMezo::Ugyfeladatok: DBUgyfeladatok->setFocus(); break;
    case KeziMezo::Tetelek:
        // With a line id the faulty line becomes current before the grid is focused; without one
        // the current line stays.
        if (e.TetelId > 0)
            AktualisTetelBeallitas(e.TetelId);
        wwDBGrid1->setFocus();
        break;
    case KeziMezo::Fizmod: DBFizmodkod->setFocus(); break;
    case KeziMezo::Devizanem: DBDevizanem->setFocus(); break;
    case KeziMezo::Nincs: break;
    }
}

// Saves in two steps, preparation and then final store. A refusal or a database error leaves id at
// 0, which keeps the window open with the focus on the field named in e.
void TKeziszamlaRogzitForm::ActMentesExecute()
{
    // Taking the focus from the current field ends its editing, so FejVisszairas reads finished
    // values.
    MentesBtn->setFocus();
    FejVisszairas();
    setEnabled(false);
    TKeziEllenorzes e;
    int id = 0;
    try {
        if (KeziAdatmentesElokeszitese(m_db, m_k, e)) {
            // Reloads the lines between the two steps, so the grid shows them as the preparation
            // left them.
            TeteladatokFrissitese();
            id = KeziVeglegesMentes(m_db, m_k, e);
        }
    } catch (const AdatbazisHiba& hiba) {
        HibaUzenet(hiba.Szoveg());
    }
    // Must precede Fokusz, because a disabled window cannot give its fields the focus.
    setEnabled(true);
    // The normalised number and the blank buyer data are shown as they will be stored.
    FejMegjelenites();
    if (id != 0) {
        accept();
        return;
    }
    Fokusz(e);
}

void TKeziszamlaRogzitForm::RendbenKattintas()
{
    Muvelet([this] { ActMentesExecute(); });
}

bool TKeziszamlaRogzitForm::eventFilter(QObject* o, QEvent* e)
{
    // Until m_felepitve is set, events go straight to the base class.
    if (m_felepitve && o == DBFelsoMemo && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TSzamlaAblak::eventFilter(o, e);
}

// Decides by m_k, which FormShow fills, not by the public id. A modification, or closing after a
// save, gives false.
bool TKeziszamlaRogzitForm::BezarasKerdes(int eredmeny) const
{
    // Only a new or copied invoice asks before its edits are dropped.
    return eredmeny == QDialog::Rejected && m_k.ModositandoId == 0;
}

void TKeziszamlaRogzitForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(u"keziszamlarogzites.htm"_s);
}

// Runs its checks before the window is built, so a refusal costs no edit session. Each refusal
// returns 0, as does a cancelled window.
int KeziZododoRogzites(QWidget* hivo, int modositandoId, int forrasId)
{
    if (TKeziszamlaRogzitForm* nyitott = TEgyPeldany<TKeziszamlaRogzitForm>::Peldany()) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return 0;
    }
    try {
        if (!KeziZododoNyithato(DataModule1().MainConnection(), modositandoId))
            return 0;
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return 0;
    }
    TKeziszamlaRogzitForm f(hivo);
    // Both ids must be set before exec(), because showing the window loads the invoice.
    f.ModositandoId = modositandoId;
    f.ForrasId = forrasId;
    f.exec();
    return f.MentettId();
}
