/*
 * Edits the rights of one user in one company at a time through check boxes generated from the
 * table of right codes. The constructor builds the boxes and files them by code in m_dobozok,
 * which loading, saving and the bulk changes all go through. Showing the window fills the company
 * lists and loads the first company by way of CegValtozas. From then on m_cegId names the company
 * the boxes belong to, and m_valtozott tells whether they hold unsaved changes. Saving writes the
 * unticked codes for m_cegId and FelhasznaloId.
 */
#include "shell/ui/jogosultsagok.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/jogosultsagkodok.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "shell/jogosultsaglogika.h"

namespace {

// A group of one page: its codes in the table's order.
struct Csoport {
    QString Nev;
    QList<const TJogosultsagKod*> Kodok;
};

// Starts a new group whenever the group caption differs from the previous code's, so the codes of
// a group must be adjacent in the table: captions A, A, B, A on one page would give three groups,
// not two.
QList<Csoport> LapCsoportjai(int lap)
{
    QList<Csoport> l;
    for (const TJogosultsagKod& k : JogosultsagKodok()) {
        if (k.Helye != TJogosultsagKod::Hely::Lap || k.Lap != lap)
            continue;
        if (l.isEmpty() || l.last().Nev != k.CsoportSzoveg())
            l << Csoport{k.CsoportSzoveg(), {}};
        // Stores addresses of table entries, so the table must outlive the returned list.
        l.last().Kodok << &k;
    }
    return l;
}

void ListaFeltoltes(QComboBox* c, const QList<TJogListaElem>& elemek)
{
    c->clear();
    for (const TJogListaElem& e : elemek)
        c->addItem(e.Nev, e.Id);
}

} // namespace

TJogosultsagokForm::TJogosultsagokForm(QWidget* parent) : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("JogosultsagokForm"));
    Fejlec(QStringLiteral("Jogosultságok"), QStringLiteral("BigJogosultsagok"));

    auto* fo = new QVBoxLayout(Tartalom());
    fo->setContentsMargins(0, 0, 0, 0);

    auto* felso = new QHBoxLayout;
    CegCsoport = new QGroupBox(QStringLiteral("Cég kiválasztása"), Tartalom());
    CegCsoport->setObjectName(QStringLiteral("CegCsoport"));
    auto* cl = new QFormLayout(CegCsoport);
    CegCombo = new QComboBox(CegCsoport);
    CegCombo->setObjectName(QStringLiteral("CegCombo"));
    CegCombo->setMinimumWidth(260);
    cl->addRow(QStringLiteral("Cégnév:"), CegCombo);
    for (const TJogosultsagKod& k : JogosultsagKodok()) {
        if (k.Helye != TJogosultsagKod::Hely::CegCsoport)
            continue;
        auto* d = new QCheckBox(k.FeliratSzoveg(), CegCsoport);
        d->setObjectName(k.KodSzoveg());
        m_dobozok.insert(k.KodSzoveg(), d);
        cl->addRow(QString(), d);
    }
    felso->addWidget(CegCsoport, 1);

    AtvetelCsoport = new QGroupBox(QStringLiteral("Beállítások átvétele felhasználó és cégnév alapján"), Tartalom());
    AtvetelCsoport->setObjectName(QStringLiteral("AtvetelCsoport"));
    auto* al = new QGridLayout(AtvetelCsoport);
    ForrasFelhasznaloCombo = new QComboBox(AtvetelCsoport);
    ForrasFelhasznaloCombo->setObjectName(QStringLiteral("ForrasFelhasznaloCombo"));
    ForrasFelhasznaloCombo->setMinimumWidth(220);
    ForrasCegCombo = new QComboBox(AtvetelCsoport);
    ForrasCegCombo->setObjectName(QStringLiteral("ForrasCegCombo"));
    ForrasCegCombo->setMinimumWidth(220);
    AtvetelGomb = new TAlakosGomb(QStringLiteral("&Átvét"), {}, AtvetelCsoport);
    AtvetelGomb->setObjectName(QStringLiteral("AtvetelGomb"));
    al->addWidget(new QLabel(QStringLiteral("Felhasználó:"), AtvetelCsoport), 0, 0);
    al->addWidget(ForrasFelhasznaloCombo, 0, 1);
    al->addWidget(new QLabel(QStringLiteral("Cégnév:"), AtvetelCsoport), 1, 0);
    al->addWidget(ForrasCegCombo, 1, 1);
    al->addWidget(AtvetelGomb, 0, 2, 2, 1);
    connect(AtvetelGomb, &QPushButton::clicked, this, &TJogosultsagokForm::Atvetel);
    felso->addWidget(AtvetelCsoport, 1);
    fo->addLayout(felso);

    Lapok = new QTabWidget(Tartalom());
    Lapok->setObjectName(QStringLiteral("Lapok"));
    // Every page's caption stays in view.
    Lapok->setUsesScrollButtons(false);
    const QStringList lapNevek = JogosultsagLapok();
    // Indexed by page number, so there must be at least as many keys here as JogosultsagLapok()
    // returns names.
    const Qt::Key lapBillentyuk[] = {Qt::Key_A, Qt::Key_S, Qt::Key_B, Qt::Key_P, Qt::Key_E};
    for (int lap = 0; lap < lapNevek.size(); ++lap) {
        auto* oldal = new QWidget(Lapok);
        auto* ol = new QGridLayout(oldal);
        const QList<Csoport> csoportok = LapCsoportjai(lap);
        for (int i = 0; i < csoportok.size(); ++i) {
            const Csoport& cs = csoportok.at(i);
            auto* g = new QGroupBox(cs.Nev, oldal);
            auto* gl = new QGridLayout(g);
            gl->setVerticalSpacing(2);
            QStringList oszlopok;
            QStringList sorok;
            for (const TJogosultsagKod* k : cs.Kodok) {
                // Captions are collected once, in order of first appearance; their position in
                // these lists later gives the box its row and column.
                if (!k->OszlopSzoveg().isEmpty() && !oszlopok.contains(k->OszlopSzoveg()))
                    oszlopok << k->OszlopSzoveg();
                if (!sorok.contains(k->FeliratSzoveg()))
                    sorok << k->FeliratSzoveg();
            }
            // A grid group: rows by caption, a column of boxes per column caption.
            const bool racs = !oszlopok.isEmpty();
            if (racs) {
                for (int c = 0; c < oszlopok.size(); ++c)
                    gl->addWidget(new QLabel(oszlopok.at(c), g), 0, c + 1, Qt::AlignHCenter);
                for (int r = 0; r < sorok.size(); ++r)
                    gl->addWidget(new QLabel(sorok.at(r), g), r + 1, 0);
            }
            int sor = 0;
            for (const TJogosultsagKod* k : cs.Kodok) {
                auto* d = new QCheckBox(racs ? QString() : k->FeliratSzoveg(), g);
                d->setObjectName(k->KodSzoveg());
                m_dobozok.insert(k->KodSzoveg(), d);
                // Row 0 and column 0 hold the captions, so both indexes move on by one: the second
                // row caption under the first column caption lands in cell (2, 1).
                if (racs)
                    gl->addWidget(d, int(sorok.indexOf(k->FeliratSzoveg())) + 1,
                                  int(oszlopok.indexOf(k->OszlopSzoveg())) + 1, Qt::AlignHCenter);
                else
                    gl->addWidget(d, sor++, 0);
            }
            // The stretch goes to the row after the last used one, so spare height gathers below
            // the boxes instead of spreading them apart.
            gl->setRowStretch(gl->rowCount(), 1);
            // Two groups sit side by side: group 3 goes to row 1, column 1.
            ol->addWidget(g, i / 2, i % 2);
        }
        ol->setRowStretch(ol->rowCount(), 1);
        Lapok->addTab(oldal, lapNevek.at(lap));
        auto* sc = new QShortcut(QKeySequence(Qt::ALT | lapBillentyuk[lap]), this);
        connect(sc, &QShortcut::activated, this, [this, lap] { Lapok->setCurrentIndex(lap); });
    }
    fo->addWidget(Lapok, 1);

    // clicked is emitted for the user's action but not for setChecked, so loading rights does not
    // count as a change. Code that ticks boxes on purpose has to set the flag itself.
    for (QCheckBox* d : std::as_const(m_dobozok))
        connect(d, &QCheckBox::clicked, this, [this] { m_valtozott = true; });

    TeljesJogGomb = GombHozzaadasa(QStringLiteral("&Teljes jog"), QKeySequence(Qt::ALT | Qt::Key_T),
                                   QStringLiteral("TeljesJog"), GombOldal::Bal);
    TeljesJogGomb->setObjectName(QStringLiteral("TeljesJogGomb"));
    connect(TeljesJogGomb, &QPushButton::clicked, this, &TJogosultsagokForm::TeljesJog);
    OKBtn = RendbenGombHozzaadasa(QStringLiteral("&Mentés"));
    MegseGombHozzaadasa(QStringLiteral("Mégse"));

    connect(CegCombo, &QComboBox::currentIndexChanged, this, [this] { CegValtozas(); });

    // FormShow runs inside the show event, so after a failed load the window is closed from the
    // event loop, once showing has finished.
    AzonnaliBezaras = new QTimer(this);
    AzonnaliBezaras->setSingleShot(true);
    AzonnaliBezaras->setInterval(1);
    connect(AzonnaliBezaras, &QTimer::timeout, this, [this] { reject(); });
}

QCheckBox* TJogosultsagokForm::Doboz(const QString& kod) const
{
    // Accepts padded or lower-case codes (" abc " is looked up as "ABC"), which relies on the
    // keys, taken unchanged from the table, being trimmed and upper-case.
    return m_dobozok.value(kod.trimmed().toUpper());
}

// 0 stands for no selection, so callers treat it as an id that no real entry has.
int TJogosultsagokForm::ValasztottId(const QComboBox* c)
{
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

void TJogosultsagokForm::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; reloading then would throw away unsaved ticks.
    if (!e->spontaneous())
        FormShow();
    TAlapAblak::showEvent(e);
}

void TJogosultsagokForm::FormShow()
{
    Fejlec(QStringLiteral("Jogosultságok (%1)").arg(FelhasznaloNev), FejlecKepNev());
    // A default button is pressed by Enter, so it is not made the default when EnterNavigacio is
    // on.
    OKBtn->setDefault(!Main().EnterNavigacio);
    // With 0 here, CegValtozas loads the company even if the window showed the same one last time,
    // and does not ask about saving.
    m_cegId = 0;
    m_valtozott = false;
    QSqlDatabase rendszer = DataModule1().RendszerConnection();
    try {
        const QList<TJogListaElem> cegek = JogosultsagCegek(rendszer);
        const QList<TJogListaElem> felhasznalok = JogosultsagForrasFelhasznalok(rendszer);
        {
            // Adding the first item to an empty combo box already selects it. Without the blocker
            // that would start CegValtozas for a company that may not be the final choice; it is
            // called once below instead.
            const QSignalBlocker b(CegCombo);
            ListaFeltoltes(CegCombo, cegek);
            // Prefers the company the program is working in, then the first in the list; an empty
            // list leaves nothing selected.
            const int i = CegCombo->findData(Main().AktualisCegId);
            CegCombo->setCurrentIndex(i >= 0 ? i : (cegek.isEmpty() ? -1 : 0));
        }
        // A list of one entry is preset and fixed; any other starts empty.
        for (auto [combo, lista] :
             {std::pair{ForrasFelhasznaloCombo, felhasznalok}, std::pair{ForrasCegCombo, cegek}}) {
            ListaFeltoltes(combo, lista);
            combo->setCurrentIndex(lista.size() == 1 ? 0 : -1);
            combo->setEnabled(lista.size() != 1);
        }
        // The copy group disappears only when both lists are fixed at one entry. Two users and one
        // company still show it, with the company preset.
        AtvetelCsoport->setVisible(ForrasFelhasznaloCombo->isEnabled() || ForrasCegCombo->isEnabled());
        CegValtozas();
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        AzonnaliBezaras->start();
        return;
    }
    Lapok->setCurrentIndex(0);
    CegCombo->setFocus();
}

// Only denials are stored, so every box is ticked first and the denied ones are then cleared. A
// stored code without a box is passed over. Neither m_cegId nor m_valtozott is touched; the
// callers decide what the loaded state means.
void TJogosultsagokForm::Betoltes(int cegId, int felhasznaloId)
{
    for (QCheckBox* d : std::as_const(m_dobozok))
        d->setChecked(true);
    for (const QString& kod : LetiltottKodok(DataModule1().RendszerConnection(), cegId, felhasznaloId)) {
        if (QCheckBox* d = m_dobozok.value(kod))
            d->setChecked(false);
    }
}

void TJogosultsagokForm::CegValtozas()
{
    const int uj = ValasztottId(CegCombo);
    if (uj == 0 || uj == m_cegId)
        return;
    // The question must come before loading, since Mentes writes the current boxes under the old
    // m_cegId. Answering no drops the changes.
    if (m_valtozott && m_cegId != 0 && IgenNemKerdes(JogosultsagValtozasCim, JogosultsagValtozasKerdes)) {
        if (!Mentes()) {
            // The save failed, so the list returns to the old company; the boxes still hold its
            // unsaved ticks and must keep matching the selection.
            const QSignalBlocker b(CegCombo);
            CegCombo->setCurrentIndex(CegCombo->findData(m_cegId));
            return;
        }
    }
    try {
        Betoltes(uj, FelhasznaloId);
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
    }
    m_cegId = uj;
    m_valtozott = false;
}

// Needs a loaded company: both callers in this class check that m_cegId is not 0 before calling.
bool TJogosultsagokForm::Mentes()
{
    OKBtn->setFocus();
    QStringList letiltott;
    for (const QString& kod : AblakJogosultsagKodok()) {
        // A code without a box is skipped and not reported as denied.
        if (QCheckBox* d = m_dobozok.value(kod); d && !d->isChecked())
            letiltott << kod;
    }
    try {
        JogosultsagokMentese(DataModule1().RendszerConnection(), m_cegId, FelhasznaloId, letiltott);
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(JogosultsagMentesHibaUzenet);
        return false;
    }
    m_valtozott = false;
    return true;
}

void TJogosultsagokForm::RendbenKattintas()
{
    // No company was ever loaded, so there is nothing to store and the window closes as if
    // cancelled.
    if (m_cegId == 0) {
        reject();
        return;
    }
    // A failed save leaves the window open, so the ticks can be saved again.
    if (Mentes())
        accept();
}

void TJogosultsagokForm::TeljesJog()
{
    for (QCheckBox* d : std::as_const(m_dobozok)) {
        // setChecked does not emit clicked, so the change is flagged here, and only if some box
        // was really unticked.
        if (!d->isChecked()) {
            d->setChecked(true);
            m_valtozott = true;
        }
    }
}

void TJogosultsagokForm::Atvetel()
{
    const int felhasznalo = ValasztottId(ForrasFelhasznaloCombo);
    if (felhasznalo == 0) {
        ForrasFelhasznaloCombo->setFocus();
        FigyelmeztetoUzenet(ForrasFelhasznaloHianyzikUzenet);
        return;
    }
    const int ceg = ValasztottId(ForrasCegCombo);
    if (ceg == 0) {
        ForrasCegCombo->setFocus();
        FigyelmeztetoUzenet(ForrasCegHianyzikUzenet);
        return;
    }
    try {
        // Only the boxes take over the source's rights; m_cegId and FelhasznaloId stay, so a later
        // save still goes to the edited user and company.
        Betoltes(ceg, felhasznalo);
    } catch (const AdatbazisHiba& e) {
        HibaUzenet(e.Szoveg());
        return;
    }
    // Set even when the copied rights equal the old ones, as the two states are not compared.
    m_valtozott = true;
}

void TJogosultsagokForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("felhasznalok_jogosultsag.htm"));
}
