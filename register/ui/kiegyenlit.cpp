/*
 * Lists the settlements of one document, shown with its amount due, amount paid and balance, and
 * lets the user add, change and delete them. GenerateQuery loads the heading into m_fej and the
 * rows into m_sorok, and the actions work from these two. After a successful change m_valtozott is
 * set, m_pozicioId names the row to return to, and Frissites loads everything again. The caller
 * learns from KiegyenlitesekMegnyitasa whether anything changed.
 */
#include "register/ui/kiegyenlit.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/ui/ablakmemoria.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "register/ui/kiegyszerk.h"

namespace {

// One permission code covers adding, changing and deleting, as well as the editor that opens by
// itself on the first show.
const QString kKezeles = QStringLiteral("KIEGY_KEZELES");

QColor EgyenlegQColor(EgyenlegSzin s)
{
    switch (s) {
    case EgyenlegSzin::Kek: return QColor(0, 0, 255);
    case EgyenlegSzin::Piros: return QColor(255, 0, 0);
    // Green has its return after the switch, so a value outside the enum also gets a colour.
    case EgyenlegSzin::Zold: break;
    }
    return QColor(0, 128, 0);
}

QLabel* Ertek(QWidget* szulo, const QString& nev)
{
    auto* l = new QLabel(szulo);
    l->setObjectName(nev);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TKiegyenlitForm::TKiegyenlitForm(QSqlDatabase db, const QString& zododoTipus, int zododoId, QWidget* parent)
    : TAlapAblak(parent), m_db(db), m_tipus(zododoTipus), m_zododoId(zododoId)
{
    setObjectName(QStringLiteral("KiegyenlitForm"));
    Fejlec(QStringLiteral("Kiegyenlítés kezelése"), QStringLiteral("BigZododo"));
    SetAtmeretezheto(true);
    // The quiet variant is for showEvent, where the editor would open without a click; the buttons
    // use the other one.
    Jogosultsag = [](const QString& kod, bool csendes) {
        if (!csendes)
            return JogosultsagEllenorzes(kod);
        return JogosultsagEllenorzesCegFelhasznalo(kod, Main().AktualisCegId, Main().AktualisFelhasznaloId, true);
    };
    SzerkesztoFuttatas = [](TKiegyenlitszerkForm& szerk) { return szerk.exec(); };

    auto* fo = new QVBoxLayout(Tartalom());
    auto* g = new QGridLayout;
    fo->addLayout(g);
    SzamlaszamLabel = Ertek(Tartalom(), QStringLiteral("SzamlaszamLabel"));
    PartnerLabel = Ertek(Tartalom(), QStringLiteral("PartnerLabel"));
    FizetendoLabel = Ertek(Tartalom(), QStringLiteral("FizetendoLabel"));
    KifizetveLabel = Ertek(Tartalom(), QStringLiteral("KifizetveLabel"));
    EgyenlegFelirat = Ertek(Tartalom(), QStringLiteral("EgyenlegFelirat"));
    EgyenlegLabel = Ertek(Tartalom(), QStringLiteral("EgyenlegLabel"));
    g->addWidget(new QLabel(QStringLiteral("Számlaszám:"), Tartalom()), 0, 0);
    g->addWidget(SzamlaszamLabel, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Bruttó fizetendő:"), Tartalom()), 0, 2);
    g->addWidget(FizetendoLabel, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Partner neve:"), Tartalom()), 1, 0);
    g->addWidget(PartnerLabel, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Kifizetve:"), Tartalom()), 1, 2);
    g->addWidget(KifizetveLabel, 1, 3);
    // "Pénzügyileg rendezett számla" takes the whole row when there is no figure.
    auto* egyenleg = new QHBoxLayout;
    egyenleg->addWidget(EgyenlegFelirat);
    egyenleg->addStretch();
    egyenleg->addWidget(EgyenlegLabel);
    g->addLayout(egyenleg, 2, 2, 1, 2);
    for (QLabel* l : {FizetendoLabel, KifizetveLabel, EgyenlegLabel}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The width of a long sample amount, measured in the bold font of the label, keeps the
        // figures from shifting as amounts change.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("000 000 000 000,00 EUR")));
    }
    g->setColumnStretch(1, 1);

    Racs = new QTableWidget(0, 3, Tartalom());
    Racs->setObjectName(QStringLiteral("Racs"));
    Racs->setHorizontalHeaderLabels({QStringLiteral("Dátum"), QStringLiteral("Összeg"), QStringLiteral("Megjegyzés")});
    Racs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Racs->setSelectionBehavior(QAbstractItemView::SelectRows);
    Racs->setSelectionMode(QAbstractItemView::SingleSelection);
    Racs->verticalHeader()->hide();
    // Widths are counted in average characters: at 7 pixels the columns start at 84, 105 and 441.
    // If the sample date measures 75 pixels, 75 + 14 = 89 replaces the 84 of the first column.
    const int betu = Racs->fontMetrics().averageCharWidth();
    for (auto [oszlop, szelesseg] : {std::pair{0, 12}, std::pair{1, 15}, std::pair{2, 63}})
        Racs->setColumnWidth(oszlop, szelesseg * betu);
    // A date never shows cut off, whatever the font.
    Racs->setColumnWidth(
        0, qMax(Racs->columnWidth(0), Racs->fontMetrics().horizontalAdvance(QStringLiteral("2024.12.31.")) + 2 * betu));
    Racs->horizontalHeader()->setStretchLastSection(true);
    Racs->horizontalHeader()->setSectionsMovable(true);
    Racs->installEventFilter(this);
    fo->addWidget(Racs, 1);
    // The grid is disabled while the editor is open, so it cannot start a second one. Disabling
    // also takes the focus away, hence the setFocus at the end.
    connect(Racs, &QTableWidget::cellDoubleClicked, this, [this] {
        Racs->setEnabled(false);
        ModositAction();
        Racs->setEnabled(true);
        Racs->setFocus();
    });
    // Connected after the default widths are set, so those calls do not overwrite the layout the
    // user has saved.
    const auto oszlopMentes = [this] { GridOszlopokMentese(Racs, QStringLiteral("Kiegyenlítések")); };
    connect(Racs->horizontalHeader(), &QHeaderView::sectionMoved, this, oszlopMentes);
    connect(Racs->horizontalHeader(), &QHeaderView::sectionResized, this, oszlopMentes);

    UjGomb = GombHozzaadasa(QStringLiteral("Új tétel"), QKeySequence(Qt::Key_Insert), QStringLiteral("Uj"),
                            GombOldal::Bal);
    ModositGomb = GombHozzaadasa(QStringLiteral("Módosítás"), {}, QStringLiteral("Modosit"), GombOldal::Bal);
    TorolGomb = GombHozzaadasa(QStringLiteral("Törlés"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                               QStringLiteral("Torles"), GombOldal::Bal);
    FrissitGomb = GombHozzaadasa(QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5), QStringLiteral("Frissit"),
                                 GombOldal::Bal);
    ExcelGomb = GombHozzaadasa(QStringLiteral("Excelbe ment"), QKeySequence(Qt::ALT | Qt::Key_X),
                               QStringLiteral("Xlskep"), GombOldal::Bal);
    // The settlement export comes with a later step.
    ExcelGomb->setEnabled(false);
    MegseGombHozzaadasa(QStringLiteral("Bezárás"), QStringLiteral("Kilep"));
    connect(UjGomb, &QPushButton::clicked, this, &TKiegyenlitForm::UjAction);
    connect(ModositGomb, &QPushButton::clicked, this, &TKiegyenlitForm::ModositAction);
    connect(TorolGomb, &QPushButton::clicked, this, &TKiegyenlitForm::TorolAction);
    connect(FrissitGomb, &QPushButton::clicked, this, [this] {
        // The id has to be noted before the reload, which empties the grid and loses the current
        // row.
        m_pozicioId = AktualisId();
        Frissites();
    });
}

void TKiegyenlitForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    // The setup and the automatic opening of the editor belong to the first show only.
    if (!m_elsoMegjelenes)
        return;
    m_elsoMegjelenes = false;
    // Scales the width from 96 dpi: at 120 dpi 619 * 120 / 96 gives 773. Multiplying first keeps
    // the integer division from losing the ratio.
    setMinimumWidth(619 * logicalDpiX() / 96);
    m_valtozott = false;
    m_tizedes = 0;
    m_pozicioId = 0;
    // The window already counts as shown here, which the isVisible test below depends on. The
    // timer then opens the editor after the show event has ended.
    GenerateQuery();
    Racs->setFocus();
    // An unpaid invoice without settlements opens straight into the editor.
    if (m_fej && m_sorok.isEmpty() && EgyenlegLabel->isVisible() && Jogosultsag(kKezeles, true))
        QTimer::singleShot(1, this, &TKiegyenlitForm::UjAction);
}

// Reloads the heading and the rows together, so the balance and the list stay in step. The rows
// are read only if the heading was found.
void TKiegyenlitForm::GenerateQuery()
{
    try {
        m_fej = KiegyenlitesFejBetoltes(m_db, m_tipus, m_zododoId, Main().ForintTizedes);
        m_sorok = m_fej ? KiegyenlitesLista(m_db, m_tipus, m_zododoId) : QList<KiegyenlitesSor>();
    } catch (const AdatbazisHiba& h) {
        FigyelmeztetoUzenet(h.Szoveg());
        m_fej.reset();
        m_sorok.clear();
    }
    // Reached for a missing document and also after a database error. m_fej stays empty, which
    // blocks the add, change and delete actions until the delayed reject closes the window.
    if (!m_fej) {
        FigyelmeztetoUzenet(QStringLiteral("A kiválasztott számla nem található!"));
        QTimer::singleShot(1, this, &QDialog::reject);
        return;
    }
    const KiegyenlitesFej& f = *m_fej;
    m_tizedes = f.Tizedes;
    SzamlaszamLabel->setText(f.ZododoSzam);
    PartnerLabel->setText(f.UgyfelNev);
    FizetendoLabel->setText(KiegyenlitesOsszegSzoveg(m_tizedes, f.Fizetendo, f.Devizanem));
    KifizetveLabel->setText(KiegyenlitesOsszegSzoveg(m_tizedes, f.Kiegyenlitve, f.Devizanem));
    const KiegyenlitesEgyenleg eg = KiegyenlitesEgyenlegAllapot(m_tipus, f.Fizetendo, f.Kiegyenlitve);
    EgyenlegFelirat->setText(eg.Felirat);
    EgyenlegLabel->setText(KiegyenlitesOsszegSzoveg(m_tizedes, eg.Ertek, f.Devizanem));
    // A hidden figure leaves only the caption, and showEvent takes it as a sign that no settlement
    // needs to be entered.
    EgyenlegLabel->setVisible(eg.ErtekLathato);
    const QString szin = QStringLiteral("color: %1").arg(EgyenlegQColor(eg.Szin).name());
    EgyenlegFelirat->setStyleSheet(szin);
    EgyenlegLabel->setStyleSheet(szin);

    // Going through 0 rows discards the old items and the current cell before the new rows are put
    // in.
    Racs->setRowCount(0);
    Racs->setRowCount(m_sorok.size());
    for (int i = 0; i < m_sorok.size(); ++i) {
        const KiegyenlitesSor& s = m_sorok.at(i);
        auto* datum = new QTableWidgetItem(s.Datum.toString(QStringLiteral("yyyy.MM.dd.")));
        datum->setData(Qt::UserRole, s.Id);
        auto* osszeg = new QTableWidgetItem(KiegyenlitesOsszegSzoveg(m_tizedes, s.Osszeg, f.Devizanem));
        osszeg->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Racs->setItem(i, 0, datum);
        Racs->setItem(i, 1, osszeg);
        Racs->setItem(i, 2, new QTableWidgetItem(s.Szoveg));
    }
    if (!m_sorok.isEmpty())
        Racs->selectRow(0);
    GridOszlopokBetoltese(Racs, QStringLiteral("Kiegyenlítések"));
}

// Gives 0 when no row is current, the value the editor call uses for a new settlement. The grid
// must keep the order of m_sorok; sorting it on its own would return the wrong id.
int TKiegyenlitForm::AktualisId() const
{
    const int sor = Racs->currentRow();
    if (sor < 0 || sor >= m_sorok.size())
        return 0;
    return m_sorok.at(sor).Id;
}

void TKiegyenlitForm::Frissites()
{
    // Read before GenerateQuery, which clears the current cell.
    const int oszlop = Racs->currentColumn();
    GenerateQuery();
    int sor = 0;
    // With ids 11, 12 and 13 and m_pozicioId 12 the cursor goes to row 1. An id no longer in the
    // list leaves it on row 0.
    for (int i = 0; i < m_sorok.size(); ++i) {
        if (m_sorok.at(i).Id == m_pozicioId)
            sor = i;
    }
    if (!m_sorok.isEmpty())
        Racs->setCurrentCell(sor, oszlop < 0 ? 0 : oszlop);
}

void TKiegyenlitForm::UjAction()
{
    // The heading is tested first, so no permission check is made when there is no document.
    if (!m_fej || !Jogosultsag(kKezeles, false))
        return;
    KiegyenlitszerkFormMeghivasa(0);
}

void TKiegyenlitForm::ModositAction()
{
    if (!m_fej || !Jogosultsag(kKezeles, false))
        return;
    // With nothing to change, this action starts a new settlement instead.
    if (m_sorok.isEmpty())
        KiegyenlitszerkFormMeghivasa(0);
    else
        KiegyenlitszerkFormMeghivasa(AktualisId());
}

void TKiegyenlitForm::TorolAction()
{
    if (!m_fej || m_sorok.isEmpty() || !Jogosultsag(kKezeles, false))
        return;
    // On false the list is left alone and m_valtozott keeps its value.
    if (!KiegyenlitesTorles(m_db, m_tipus, m_fej->Id, AktualisId()))
        return;
    m_valtozott = true;
    // m_sorok is still the old list here, so this is the id of the deleted row. The reload does
    // not find it, and the first row becomes current.
    m_pozicioId = AktualisId();
    Frissites();
}

// Callers must have checked m_fej, which is used here without a test. An id of 0 asks for a new
// settlement, any other id for changing that one.
void TKiegyenlitForm::KiegyenlitszerkFormMeghivasa(int id)
{
    KiegyenlitesSzerkAdat a;
    a.ModositandoId = id;
    a.ZododoId = m_fej->Id;
    a.ZododoTipus = m_tipus;
    a.Tizedes = m_tizedes;
    a.Devizanem = m_fej->Devizanem;
    TKiegyenlitszerkForm szerk(m_db, a, this);
    szerk.SetMa(Ma);
    if (SzerkesztoFuttatas(szerk) == QDialog::Accepted) {
        m_valtozott = true;
        // MentettId makes the settlement just saved the current row after the reload, including a
        // new one.
        m_pozicioId = szerk.MentettId();
        Frissites();
    }
}

bool TKiegyenlitForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == Racs && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Home and End move between rows here and keep the column: with five rows End goes to row
        // 4. The key is consumed even when the list is empty.
        if (k->key() == Qt::Key_Home || k->key() == Qt::Key_End) {
            if (!m_sorok.isEmpty())
                Racs->setCurrentCell(k->key() == Qt::Key_Home ? 0 : int(m_sorok.size()) - 1,
                                     qMax(0, Racs->currentColumn()));
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            // Goes through the double-click handler, so Enter gets the same disabling and
            // refocusing of the grid.
            emit Racs->cellDoubleClicked(Racs->currentRow(), Racs->currentColumn());
            return true;
        }
    }
    return TAlapAblak::eventFilter(o, e);
}

void TKiegyenlitForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("kiegyenlites.htm"));
}

bool KiegyenlitesekMegnyitasa(QSqlDatabase db, const QString& zododoTipus, int zododoId, QWidget* parent)
{
    // The result of exec is not used: closing the window does not undo saved settlements, so only
    // Valtozott tells the caller whether to refresh.
    TKiegyenlitForm ablak(db, zododoTipus, zododoId, parent);
    ablak.exec();
    return ablak.Valtozott();
}
