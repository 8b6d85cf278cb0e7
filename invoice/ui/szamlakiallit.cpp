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
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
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
#include "invoice/ui/szamlanyomt.h"
#include "invoice/ui/visszajaro.h"
#include "masterdata/ui/partnernyilv.h"
#include "masterdata/ui/partnerszerk.h"
#include "masterdata/ui/torzsmod.h"
#include "masterdata/ui/torzsnyilvantartas.h"

namespace {

const QString kHivoForm = QStringLiteral("ZododoKiallitForm");
const QString kPapir = QStringLiteral("Papír");
const QString kEszamla = QStringLiteral("E-számla");

QLabel* Felirat(const QString& szoveg, QWidget* szulo)
{
    auto* l = new QLabel(szoveg, szulo);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QDateEdit* DatumMezo(QWidget* szulo, const QString& nev)
{
    auto* d = new QDateEdit(szulo);
    d->setObjectName(nev);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    d->setDateRange(QDate(1980, 1, 1), QDate(2099, 12, 31));
    return d;
}

QToolButton* TorlesGomb(QWidget* szulo, const QString& nev)
{
    auto* b = new QToolButton(szulo);
    b->setObjectName(nev);
    b->setText(QStringLiteral("×"));
    b->setToolTip(QStringLiteral("Kiválasztás törlése"));
    b->setAutoRaise(true);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Link caption

TKattinthatoFelirat::TKattinthatoFelirat(const QString& szoveg, QWidget* parent) : QLabel(szoveg, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TKattinthatoFelirat::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    emit Kattintas(QCursor::pos());
}

// ---------------------------------------------------------------------------------------------
// The lines' model

TSzamlaTetelModell::TSzamlaTetelModell(const TSzamlaAllapot& a, QObject* parent) : QAbstractTableModel(parent), m_a(a)
{}

void TSzamlaTetelModell::SetOszlopok(const QList<TTetelOszlop>& oszlopok)
{
    beginResetModel();
    m_oszlopok = oszlopok;
    endResetModel();
}

int TSzamlaTetelModell::OszlopIndex(const QString& mezo) const
{
    for (int i = 0; i < m_oszlopok.size(); ++i) {
        if (m_oszlopok[i].Mezo.compare(mezo, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TSzamlaTetelModell::Betoltes(const QList<TTetelRacsSor>& sorok)
{
    beginResetModel();
    m_sorok = sorok;
    endResetModel();
}

void TSzamlaTetelModell::SetTizedesek(int mennyiseg, int egysegar, int osszeg, const QString& deviza)
{
    beginResetModel();
    m_mennyTizedes = mennyiseg;
    m_arTizedes = egysegar;
    m_osszegTizedes = osszeg;
    m_deviza = deviza;
    endResetModel();
}

int TSzamlaTetelModell::SorIdbol(int id) const
{
    for (int i = 0; i < m_sorok.size(); ++i) {
        if (m_sorok[i].Tetel.Id == id)
            return i;
    }
    return -1;
}

int TSzamlaTetelModell::AktualisId(const QModelIndex& aktualis) const
{
    if (m_sorok.isEmpty())
        return 0;
    if (!aktualis.isValid() || aktualis.row() >= TetelSzam())
        return m_sorok.first().Tetel.Id;
    return m_sorok[aktualis.row()].Tetel.Id;
}

void TSzamlaTetelModell::Pozicionalas(QTableView* racs, int id) const
{
    int sor = SorIdbol(id);
    if (sor < 0 && rowCount() > 0)
        sor = 0;
    if (sor >= 0)
        racs->setCurrentIndex(index(sor, 0));
}

void TSzamlaTetelModell::Ujrafestes()
{
    if (!m_sorok.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

int TSzamlaTetelModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_sorok.size());
}

int TSzamlaTetelModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_oszlopok.size());
}

QVariant TSzamlaTetelModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_sorok.size() || index.column() >= m_oszlopok.size())
        return {};
    const TBizonylatTetel& t = m_sorok[index.row()].Tetel;
    const QString mezo = m_oszlopok[index.column()].Mezo.toUpper();
    const bool szam = mezo != u"TERMEKNEV" && mezo != u"MEE" && mezo != u"VTSZ" && mezo != u"TERMEKKOD";
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (szam ? Qt::AlignRight : Qt::AlignLeft));
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        const TTetelSorSzin szin = TetelSorSzine(m_a, t.Id, false);
        if (szin.Mod == TetelSorSzinezes::Alap || szin.Mod == TetelSorSzinezes::Kijelolt)
            return {};
        return SzinbolQColor(role == Qt::BackgroundRole ? szin.Hatter : szin.Betu);
    }
    if (role != Qt::DisplayRole)
        return {};
    const QString penz = m_deviza.isEmpty() ? QString() : u' ' + m_deviza;
    if (mezo == u"TERMEKNEV")
        return t.TermekNev;
    if (mezo == u"MENNYISEG")
        return SzamFormazas(m_mennyTizedes, t.Mennyiseg);
    if (mezo == u"MEE")
        return t.Mee;
    if (mezo == u"KEDVEZMENY")
        return SzamFormazas(2, t.Kedvezmeny) + u'%';
    if (mezo == u"EGYSEGARNETTO")
        return SzamFormazas(m_arTizedes, t.EgysegarNetto) + penz;
    if (mezo == u"EGYSEGARBRUTTO")
        return SzamFormazas(m_arTizedes, t.EgysegarBrutto) + penz;
    if (mezo == u"AFAKULCS")
        return m_sorok[index.row()].AfaKulcs;
    if (mezo == u"NETTO")
        return SzamFormazas(m_osszegTizedes, t.Netto) + penz;
    if (mezo == u"AFA")
        return SzamFormazas(m_osszegTizedes, t.Afa) + penz;
    if (mezo == u"BRUTTO")
        return SzamFormazas(m_osszegTizedes, t.Brutto) + penz;
    if (mezo == u"VTSZ")
        return t.Vtsz;
    if (mezo == u"TERMEKKOD")
        return t.TermekKod;
    return {};
}

QVariant TSzamlaTetelModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_oszlopok.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_oszlopok[section].Felirat;
    if (role == MezoNevSzerep)
        return m_oszlopok[section].Mezo;
    return {};
}

// ---------------------------------------------------------------------------------------------
// Footer

TRacsLablec::TRacsLablec(QTableView* racs, const TSzamlaTetelModell* modell, QWidget* parent)
    : QWidget(parent), m_racs(racs), m_modell(modell)
{
    setFixedHeight(fontMetrics().height() + 8);
    connect(racs->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
    connect(racs->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { update(); });
    connect(racs->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

void TRacsLablec::Osszesites(const TSzamlaOsszesen& o)
{
    if (!o.Szamolt)
        return;
    Torles();
    const std::pair<const char*, const QString*> szovegek[] = {
        {"TERMEKNEV", &o.NevLablec}, {"MENNYISEG", &o.MennyisegLablec},
        {"MEE", &o.MeeLablec},       {"NETTO", &o.NettoLablec},
        {"AFA", &o.AfaLablec},       {"BRUTTO", &o.BruttoLablec},
    };
    for (const auto& [mezo, szoveg] : szovegek)
        SetSzoveg(QString::fromLatin1(mezo), *szoveg);
}

void TRacsLablec::SetSzoveg(const QString& mezo, const QString& szoveg)
{
    m_szovegek.insert(mezo.toUpper(), szoveg);
    update();
}

void TRacsLablec::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.setPen(palette().mid().color());
    p.drawLine(rect().topLeft(), rect().topRight());
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().buttonText().color());
    const QHeaderView* fej = m_racs->horizontalHeader();
    const int eltolas = m_racs->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    for (int i = 0; i < m_modell->Oszlopok().size(); ++i) {
        const QString szoveg = m_szovegek.value(m_modell->Oszlopok()[i].Mezo.toUpper());
        if (szoveg.isEmpty() || fej->isSectionHidden(i))
            continue;
        const QRect r(eltolas + fej->sectionViewportPosition(i) + 3, 0, fej->sectionSize(i) - 6, height());
        const bool bal = i == m_modell->OszlopIndex(QStringLiteral("TERMEKNEV"))
                         || i == m_modell->OszlopIndex(QStringLiteral("MEE"));
        // The count under the name column may run past its right edge.
        p.drawText(bal ? r.adjusted(0, 0, 400, 0) : r, Qt::AlignVCenter | (bal ? Qt::AlignLeft : Qt::AlignRight),
                   szoveg);
    }
}

// ---------------------------------------------------------------------------------------------
// The window

void TetelRacsBeallitas(QTableView* racs, TSzamlaTetelModell* modell, const QList<TTetelOszlop>& oszlopok,
                        const QString& kulcs)
{
    modell->SetOszlopok(oszlopok);
    // A column is never narrower than its caption.
    const QFontMetrics fm(racs->horizontalHeader()->font());
    for (int i = 0; i < oszlopok.size(); ++i) {
        racs->setColumnHidden(i, !oszlopok[i].Lathato);
        racs->setColumnWidth(
            i, qMax(GridOszlopPixel(racs, oszlopok[i].Szelesseg), fm.horizontalAdvance(oszlopok[i].Felirat) + 16));
    }
    const QString tarolt = GridOszlopokBetoltese(racs, kulcs);
    if (!tarolt.isEmpty()) {
        // A column shown since the layout was stored goes beside its neighbour, not to the end.
        QSet<QString> nevezett;
        for (const GridOszlopErtek& o : GridParameterErtelmezese(tarolt))
            nevezett.insert(o.mezo.toUpper());
        QHeaderView* fej = racs->horizontalHeader();
        for (int i = 0; i < oszlopok.size(); ++i) {
            const QString hely = TetelOszlopHelye(oszlopok[i].Mezo);
            const int szomszed = modell->OszlopIndex(hely);
            if (!oszlopok[i].Lathato || nevezett.contains(oszlopok[i].Mezo.toUpper()) || szomszed < 0)
                continue;
            const int cel = fej->visualIndex(szomszed) + 1;
            const int most = fej->visualIndex(i);
            fej->moveSection(most, most < cel ? cel - 1 : cel);
        }
    } else {
        // Without a stored layout the name column gives way to the others, down to 15 characters.
        int tobbi = 0;
        for (int i = 1; i < oszlopok.size(); ++i) {
            if (!racs->isColumnHidden(i))
                tobbi += racs->columnWidth(i);
        }
        const int hely = racs->viewport()->width() - tobbi - 2;
        racs->setColumnWidth(0, qBound(GridOszlopPixel(racs, 15), hely, GridOszlopPixel(racs, 100)));
    }
}

TSzamlaFejAblakok SzamlaFejAblakok(QWidget* ablak, QSqlDatabase db, const TSzamlaAllapot& a, const QComboBox* devizanem)
{
    TSzamlaFejAblakok ablakok;
    ablakok.ArfolyamMegadas = [ablak, db, &a, devizanem](const ArfolyamKerdes& k) {
        // The question names the new currency, except a forint one.
        QString uj = k.irany == ArfolyamKerdes::Irany::Kereszt ? k.Deviza2 : k.Deviza1;
        if (k.irany == ArfolyamKerdes::Irany::DevizabolForintba)
            uj = IsForintDeviza(devizanem->currentText()) ? devizanem->currentText() : Main().FoDevizaNev;
        return ::ArfolyamMegadas(db, a.ElozoDevizanem, uj, a.ArfolyamSzabaly, ::ArfolyamDatum(a), ablak,
                                 UjArfolyamRogzitese);
    };
    return ablakok;
}

void AblakMuvelet(const QWidget* ablak, bool& fut, const std::function<void()>& munka)
{
    // A flag, not setEnabled(false): the dialogs an action opens are children of the window
    // and would be disabled with it.
    if (fut || !ablak->isEnabled())
        return;
    fut = true;
    try {
        munka();
    } catch (const AdatbazisHiba& e) {
        fut = false;
        HibaUzenet(e.Szoveg());
        return;
    }
    fut = false;
}

TSzamlaKiallitasHorgok& SzamlaKiallitasAlapHorgok()
{
    static TSzamlaKiallitasHorgok h;
    return h;
}

TZododoKiallitForm* ZododoKiallitForm()
{
    return TEgyPeldany<TZododoKiallitForm>::Peldany();
}

TZododoKiallitForm::TZododoKiallitForm(QWidget* parent)
    : TAlapAblak(parent), Horgok(SzamlaKiallitasAlapHorgok()), m_db(DataModule1().MainConnection())
{
    setObjectName(QStringLiteral("ZododoKiallitForm"));
    TEgyPeldany<TZododoKiallitForm>::Bejelentkezes(this);
    Fejlec(QStringLiteral("Számla kiállítása"), QStringLiteral("BigZododo"));
    SetAtmeretezheto(true);
    AzonnaliBezaras = new QTimer(this);
    AzonnaliBezaras->setSingleShot(true);
    AzonnaliBezaras->setInterval(1);
    connect(AzonnaliBezaras, &QTimer::timeout, this, [this] {
        AzonnaliBezaras->stop();
        m_a.AzonnaliBezarasKert = true;
        done(QDialog::Rejected);
    });
    Epites();
}

TZododoKiallitForm::~TZododoKiallitForm()
{
    TEgyPeldany<TZododoKiallitForm>::Kijelentkezes(this);
    // Only a window that made the session drops it: a refused second window leaves the
    // open one's alone.
    if (m_munkamenet) {
        try {
            SzamlaMunkamenetTorlese(m_db);
        } catch (const AdatbazisHiba&) {
            // the connection is gone: so are its temporary tables
        }
    }
}

void TZododoKiallitForm::Epites()
{
    auto* fo = new QVBoxLayout(Tartalom());
    fo->setContentsMargins(8, 4, 8, 4);
    fo->setSpacing(4);
    fo->addWidget(FejlecSavEpites());

    auto* felso = new QHBoxLayout;
    felso->setSpacing(8);
    felso->addWidget(KiallitoEpites(), 4);
    felso->addWidget(PenznemEpites(), 3);
    felso->addWidget(VevoEpites(), 4);
    fo->addLayout(felso);
    fo->addWidget(AdatsorEpites());
    fo->addWidget(TovabbiEpites());
    fo->addWidget(MegjegyzesEpites(DBFelsoMemo, QStringLiteral("DBFelsoMemo")));

    wwDBGrid1 = new QTableView(Tartalom());
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    TetelModell = new TSzamlaTetelModell(m_a, this);
    wwDBGrid1->setModel(TetelModell);
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->verticalHeader()->hide();
    wwDBGrid1->horizontalHeader()->setSectionsMovable(true);
    wwDBGrid1->horizontalHeader()->setHighlightSections(false);
    GridBetutipusBeallitas(wwDBGrid1);
    wwDBGrid1->installEventFilter(this);
    connect(wwDBGrid1, &QTableView::doubleClicked, this,
            [this] { Muvelet([this] { TetelMeghivas(TetelHivasModositas(m_db, m_a, AktualisTetelId())); }); });
    connect(wwDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& uj) {
        if (uj.isValid() && uj.row() < TetelModell->TetelSzam() && TetelSorValtas(m_a, TetelModell->Tetel(uj.row()).Id))
            TetelModell->Ujrafestes();
    });
    Lablec = new TRacsLablec(wwDBGrid1, TetelModell, Tartalom());
    Lablec->setObjectName(QStringLiteral("Lablec"));
    auto* racs = new QVBoxLayout;
    racs->setSpacing(0);
    racs->addWidget(wwDBGrid1, 1);
    racs->addWidget(Lablec);
    fo->addLayout(racs, 1);
    fo->addWidget(MegjegyzesEpites(DBAlsoMemo, QStringLiteral("DBAlsoMemo")));
    connect(wwDBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (m_megjelenitve && !m_kitoltes)
            GridOszlopokMentese(wwDBGrid1, TetelRacsKulcs);
    });
    connect(wwDBGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] {
        if (m_megjelenitve && !m_kitoltes)
            GridOszlopokMentese(wwDBGrid1, TetelRacsKulcs);
    });

    GombsavEpites();
    TetelForm = new TBizonylatKiallitTetelForm(m_db, this);
    TetelForm->setObjectName(QStringLiteral("BizonylatKiallitTetelForm"));
    m_felepitve = true;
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
        if (!isEnabled() || m_muveletFut)
            return;
        Muvelet([this] {
            const int pipalt = TombMenuPipalt(m_db, m_a);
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
    DBZododoszam->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("MM0000/000000")));
    h->addWidget(DBZododoszamFelirat);
    h->addWidget(DBZododoszam);
    return w;
}

QWidget* TZododoKiallitForm::KiallitoEpites()
{
    KiallitoGroup = new QGroupBox(QStringLiteral("Kiállító"), Tartalom());
    KiallitoGroup->setObjectName(QStringLiteral("KiallitoGroup"));
    auto* v = new QVBoxLayout(KiallitoGroup);
    v->setContentsMargins(6, 4, 6, 6);
    v->setSpacing(3);
    DBKiallitonev = new QLineEdit(KiallitoGroup);
    DBKiallitonev->setObjectName(QStringLiteral("DBKiallitonev"));
    DBKiallitonev->setMaxLength(100);
    DBKiallitoadatok = new QPlainTextEdit(KiallitoGroup);
    DBKiallitoadatok->setObjectName(QStringLiteral("DBKiallitoadatok"));
    DBKiallitoadatok->setReadOnly(true);
    DBKiallitoadatok->setToolTip(QStringLiteral("Kattintson ide a szállítói profil megváltoztatásához!"));
    DBKiallitoadatok->viewport()->installEventFilter(this);
    DBKiallitoadatok->viewport()->setCursor(Qt::PointingHandCursor);
    DBKiallitoadatok->setFixedHeight(DBKiallitoadatok->fontMetrics().lineSpacing() * 6 + 10);
    SzallitoProfilMenu = new QMenu(this);
    SzallitoProfilMenu->setObjectName(QStringLiteral("SzallitoProfilMenu"));
    v->addWidget(DBKiallitonev);
    v->addWidget(DBKiallitoadatok);
    return KiallitoGroup;
}

QWidget* TZododoKiallitForm::VevoEpites()
{
    VevoGroup = new QGroupBox(QStringLiteral("Vevő"), Tartalom());
    VevoGroup->setObjectName(QStringLiteral("VevoGroup"));
    auto* v = new QVBoxLayout(VevoGroup);
    v->setContentsMargins(6, 4, 6, 6);
    v->setSpacing(3);
    DBUgyfelnev = new QLineEdit(VevoGroup);
    DBUgyfelnev->setObjectName(QStringLiteral("DBUgyfelnev"));
    DBUgyfelnev->setMaxLength(100);
    DBUgyfelnev->installEventFilter(this);
    DBUgyfeladatok = new QPlainTextEdit(VevoGroup);
    DBUgyfeladatok->setObjectName(QStringLiteral("DBUgyfeladatok"));
    DBUgyfeladatok->setReadOnly(true);
    DBUgyfeladatok->installEventFilter(this);
    DBUgyfeladatok->viewport()->installEventFilter(this);
    DBUgyfeladatok->setToolTip(QStringLiteral("Kattintson duplán a vevő címadatainak szerkesztéséhez!"));
    DBUgyfeladatok->setFixedHeight(DBUgyfeladatok->fontMetrics().lineSpacing() * 4 + 10);

    auto gomb = [&](const QString& nev, const QString& felirat, Qt::Key kulcs, QAction*& akcio,
                    const std::function<void()>& munka) {
        auto* g = new QPushButton(felirat, VevoGroup);
        g->setObjectName(nev);
        akcio = new QAction(felirat, this);
        akcio->setObjectName(nev + QStringLiteral("Act"));
        akcio->setShortcut(QKeySequence(kulcs));
        akcio->setShortcutContext(Qt::WindowShortcut);
        addAction(akcio);
        connect(akcio, &QAction::triggered, this, [this, munka] { Muvelet(munka); });
        connect(g, &QPushButton::clicked, akcio, &QAction::trigger);
        return g;
    };
    UjPartnerBtn = gomb(QStringLiteral("UjPartnerBtn"), QStringLiteral("Új vevő felvitele [F2]"), Qt::Key_F2,
                        ActUjPartner, [this] { PartnerSzerkMeghivas(0); });
    PartnerTallozBtn = gomb(QStringLiteral("PartnerTallozBtn"), QStringLiteral("Keresés [F3]"), Qt::Key_F3,
                            ActPartnerTalloz, [this] { UgyfelTallozas(QString()); });
    PartnerAdatlapBtn = gomb(QStringLiteral("PartnerAdatlapBtn"), QStringLiteral("Adatlap [F6]"), Qt::Key_F6,
                             ActPartnerAdatlap, [this] {
                                 FejVisszairas();
                                 if (PartnerAdatlapNyithato(m_a))
                                     PartnerSzerkMeghivas(m_a.Fej.UgyfelId);
                             });
    auto* gombok = new QHBoxLayout;
    gombok->setSpacing(4);
    gombok->addWidget(UjPartnerBtn);
    gombok->addWidget(PartnerTallozBtn);
    gombok->addWidget(PartnerAdatlapBtn);
    v->addWidget(DBUgyfelnev);
    v->addWidget(DBUgyfeladatok);
    v->addLayout(gombok);
    return VevoGroup;
}

QWidget* TZododoKiallitForm::PenznemEpites()
{
    GBPenznem = new QGroupBox(QStringLiteral("Pénznem, nyelv"), Tartalom());
    GBPenznem->setObjectName(QStringLiteral("GBPenznem"));
    auto* g = new QGridLayout(GBPenznem);
    g->setContentsMargins(6, 4, 6, 6);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);
    DBDevizanem = new QComboBox(GBPenznem);
    DBDevizanem->setObjectName(QStringLiteral("DBDevizanem"));
    EditArfolyam = new QLineEdit(GBPenznem);
    EditArfolyam->setObjectName(QStringLiteral("EditArfolyam"));
    EditArfolyam->setAlignment(Qt::AlignRight);
    EditArfolyam->setMaxLength(14);
    EditArfolyam->setContextMenuPolicy(Qt::CustomContextMenu);
    EditArfolyam->installEventFilter(this);
    UjArfolyamBtn = new QToolButton(GBPenznem);
    UjArfolyamBtn->setObjectName(QStringLiteral("UjArfolyamBtn"));
    UjArfolyamBtn->setText(QStringLiteral("+"));
    UjArfolyamBtn->setToolTip(QStringLiteral("Árfolyam rögzítése"));

    PopupArfolyam = new QMenu(this);
    PopupArfolyam->setObjectName(QStringLiteral("PopupArfolyam"));
    for (const auto& [felirat, szabaly] : ::ArfolyamSzabalyMenuElemek()) {
        QAction* a = PopupArfolyam->addAction(felirat);
        a->setData(szabaly);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this,
                [this, sz = szabaly] { Muvelet([this, sz] { ArfolyamSzabalyValasztas(sz); }); });
    }
    connect(EditArfolyam, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        for (QAction* a : PopupArfolyam->actions())
            a->setChecked(a->data().toString() == m_a.ArfolyamSzabaly);
        PopupArfolyam->popup(EditArfolyam->mapToGlobal(p));
    });

    NyelvCombo1 = new QComboBox(GBPenznem);
    NyelvCombo1->setObjectName(QStringLiteral("NyelvCombo1"));
    NyelvCombo1->setToolTip(QStringLiteral("Elsődleges nyelv"));
    NyelvCombo2 = new QComboBox(GBPenznem);
    NyelvCombo2->setObjectName(QStringLiteral("NyelvCombo2"));
    NyelvCombo2->setToolTip(QStringLiteral("Másodlagos nyelv"));

    g->addWidget(Felirat(QStringLiteral("Pénznem:"), GBPenznem), 0, 0);
    g->addWidget(DBDevizanem, 0, 1, 1, 2);
    g->addWidget(Felirat(QStringLiteral("Árfolyam:"), GBPenznem), 1, 0);
    g->addWidget(EditArfolyam, 1, 1);
    g->addWidget(UjArfolyamBtn, 1, 2);
    g->addWidget(Felirat(QStringLiteral("Nyelv:"), GBPenznem), 2, 0);
    g->addWidget(NyelvCombo1, 2, 1, 1, 2);
    g->addWidget(NyelvCombo2, 3, 1, 1, 2);
    g->setColumnStretch(1, 1);

    connect(DBDevizanem, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_kitoltes)
            Muvelet([this] { DevizaValtas(); });
    });
    connect(UjArfolyamBtn, &QToolButton::clicked, this,
            [this] { Muvelet([this] { UjArfolyamBtnClick(ArfolyamErtek()); }); });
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
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    DBFizmodkod = new QComboBox(w);
    DBFizmodkod->setObjectName(QStringLiteral("DBFizmodkod"));
    DBFizmodkod->setMinimumContentsLength(14);
    DBKelt = DatumMezo(w, QStringLiteral("DBKelt"));
    DBKelt->installEventFilter(this);
    DBTeljesites = DatumMezo(w, QStringLiteral("DBTeljesites"));
    DBTeljesites->installEventFilter(this);
    DBEsedekesseg = DatumMezo(w, QStringLiteral("DBEsedekesseg"));
    DBEsedekesseg->installEventFilter(this);
    h->addWidget(Felirat(QStringLiteral("Fizetési mód:"), w));
    h->addWidget(DBFizmodkod);
    h->addSpacing(8);
    h->addWidget(Felirat(QStringLiteral("Számla kelte:"), w));
    h->addWidget(DBKelt);
    h->addSpacing(8);
    h->addWidget(Felirat(QStringLiteral("Teljesítés:"), w));
    h->addWidget(DBTeljesites);
    h->addSpacing(8);
    h->addWidget(Felirat(QStringLiteral("Fizetési határidő:"), w));
    h->addWidget(DBEsedekesseg);
    h->addStretch(1);
    ZododozasiModFelirat = Felirat(QStringLiteral("Számla típus:"), w);
    ZododozasiModFelirat->setObjectName(QStringLiteral("ZododozasiModFelirat"));
    ComboZododozasiMod = new QComboBox(w);
    ComboZododozasiMod->setObjectName(QStringLiteral("ComboZododozasiMod"));
    ComboZododozasiMod->addItems({kPapir, kEszamla});
    ComboZododozasiMod->setMinimumContentsLength(9);
    h->addWidget(ZododozasiModFelirat);
    h->addWidget(ComboZododozasiMod);

    connect(DBFizmodkod, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_kitoltes)
            Muvelet([this] { FizmodValtas(); });
    });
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
    Csoport1Felirat = Felirat(QStringLiteral("Számlacsoport:"), w);
    DBCsoport1 = new QComboBox(w);
    DBCsoport1->setObjectName(QStringLiteral("DBCsoport1"));
    DBCsoport1->setMinimumContentsLength(16);
    Csoport1ClearBtn = TorlesGomb(w, QStringLiteral("Csoport1ClearBtn"));
    SablonFelirat = Felirat(QStringLiteral("Megjegyzés sablon:"), w);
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
    connect(Csoport1ClearBtn, &QToolButton::clicked, this, [this] {
        m_a.Fej.Csoport1 = 0;
        DBCsoport1->setCurrentIndex(-1);
    });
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

QWidget* TZododoKiallitForm::MegjegyzesEpites(QTextEdit*& memo, const QString& nev)
{
    memo = new QTextEdit(Tartalom());
    memo->setObjectName(nev);
    memo->setAcceptRichText(true);
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 2 + 12);
    memo->installEventFilter(this);
    memo->viewport()->installEventFilter(this);
    return memo;
}

void TZododoKiallitForm::GombsavEpites()
{
    UjTetelBtn = GombHozzaadasa(QStringLiteral("Új tétel"), QKeySequence(Qt::Key_Insert), QStringLiteral("Uj"),
                                GombOldal::Bal);
    UjTetelBtn->setObjectName(QStringLiteral("UjTetelBtn"));
    ModositasBtn = GombHozzaadasa(QStringLiteral("Módosítás"), QKeySequence(Qt::ALT | Qt::Key_D),
                                  QStringLiteral("Modosit"), GombOldal::Bal);
    ModositasBtn->setObjectName(QStringLiteral("ModositasBtn"));
    MasolasBtn = GombHozzaadasa(QStringLiteral("Másolás"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
                                QStringLiteral("Masolas"), GombOldal::Bal);
    MasolasBtn->setObjectName(QStringLiteral("MasolasBtn"));
    TorlesBtn = GombHozzaadasa(QStringLiteral("Törlés"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                               QStringLiteral("Torles"), GombOldal::Bal);
    TorlesBtn->setObjectName(QStringLiteral("TorlesBtn"));
    EgyebBtn = GombHozzaadasa(QStringLiteral("Egyéb"), QKeySequence(Qt::Key_F12), QStringLiteral("beallitasok"),
                              GombOldal::Bal);
    EgyebBtn->setObjectName(QStringLiteral("EgyebBtn"));

    EgyebMenu = new QMenu(this);
    EgyebMenu->setObjectName(QStringLiteral("EgyebMenu"));
    QMenu* mozgatas = EgyebMenu->addMenu(QStringLiteral("Aktuális sor áthelyezése"));
    mozgatas->setObjectName(QStringLiteral("SorrendMenu"));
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

    connect(UjTetelBtn, &QPushButton::clicked, this, [this] { Muvelet([this] { TetelMeghivas(TetelHivasUj(m_a)); }); });
    connect(ModositasBtn, &QPushButton::clicked, this,
            [this] { Muvelet([this] { TetelMeghivas(TetelHivasModositas(m_db, m_a, AktualisTetelId())); }); });
    connect(MasolasBtn, &QPushButton::clicked, this,
            [this] { Muvelet([this] { TetelMeghivas(TetelHivasMasolas(m_a, AktualisTetelId())); }); });
    connect(TorlesBtn, &QPushButton::clicked, this, [this] { Muvelet([this] { ActTorlesExecute(); }); });
    connect(EgyebBtn, &QPushButton::clicked, this,
            [this] { EgyebMenu->popup(EgyebBtn->mapToGlobal(QPoint(0, -EgyebMenu->sizeHint().height()))); });
    connect(PreviewBtn, &QPushButton::clicked, this, [this] { Muvelet([this] { Elonezet(); }); });
    connect(FelreteszBtn, &QPushButton::clicked, this, [this] { Muvelet([this] { Felretesz(); }); });
}

// ---------------------------------------------------------------------------------------------
// Opening

void TZododoKiallitForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    if (!e->spontaneous() && !m_megjelenitve) {
        m_megjelenitve = true;
        FormShow();
    }
}

void TZododoKiallitForm::SzinekBeallitasa()
{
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
    setMinimumSize(qRound(1024 * arany), qRound(610 * arany));

    const QFont betu(m_a.MegjegyzesBetutipus);
    DBFelsoMemo->document()->setDefaultFont(betu);
    DBAlsoMemo->document()->setDefaultFont(betu);

    TetelRacsBeallitas(wwDBGrid1, TetelModell, TetelRacsOszlopok(m_db), TetelRacsKulcs);
}

void TZododoKiallitForm::FormShow()
{
    AzonnaliBezaras->stop();
    m_kitoltes = true;
    m_a = TSzamlaAllapot{};
    m_a.Nyitas = {ForrasId, ForrasTipus.trimmed().toUpper(), static_cast<::KiallitasMod>(qBound(0, KiallitasMod, 3)),
                  ForrasIdLista};
    try {
        TSzamlaNyitasHorgok h;
        if (Horgok.KovSorszamEllenorzes)
            h.OnlineKovSorszamEllenorzes = Horgok.KovSorszamEllenorzes;
        h.FejAblakok = FejAblakok();
        m_munkamenet = true;
        m_nyitas = SzamlaAblakMegnyitasa(m_db, m_a, h);
        if (m_nyitas.Bezaras) {
            m_kitoltes = false;
            AzonnaliBezaras->start();
            return;
        }
        BeallitasokAlkalmazasa();
        NyitasMegjelenites();
        FejMegjelenites();
        TeteladatokFrissitese();
        CalcOsszesen();
        VezerlokModSzerint();
    } catch (const AdatbazisHiba& e) {
        m_kitoltes = false;
        HibaUzenet(e.Szoveg());
        AzonnaliBezaras->start();
        return;
    }
    ForrasId = m_a.Nyitas.ForrasId;
    ForrasTipus = m_a.Nyitas.ForrasTipus;
    m_kitoltes = false;
    FokuszBeallitas();
    // The opening only words the warning; it is shown here, once, over the window.
    if (!m_nyitas.Figyelmeztetes.isEmpty())
        FigyelmeztetoUzenet(m_nyitas.Figyelmeztetes);
}

void TZododoKiallitForm::NyitasMegjelenites()
{
    const TSzamlaNyitasEredmeny& e = m_nyitas;
    setWindowTitle(e.Felirat);
    AblakFejFelirat->setText(e.Felirat);

    MentesBtn->setText(e.MentesFelirat);
    PreviewBtn->setVisible(e.ElonezetLathato);
    FelreteszBtn->setVisible(e.FelreteszLathato);
    // Enter navigation: Enter moves on, so it cannot also be the modify key.
    ModositasBtn->SetBillentyu(e.EnterNavigacio ? QKeySequence(Qt::Key_Enter) : QKeySequence(Qt::ALT | Qt::Key_D));
    for (QWidget* w : std::initializer_list<QWidget*>{SablonValasztasCombo, DBFelsoMemo, DBAlsoMemo, UjPartnerBtn,
                                                      PartnerTallozBtn, PartnerAdatlapBtn})
        w->setFocusPolicy(e.EnterNavigacio ? Qt::ClickFocus : Qt::StrongFocus);
    MentesBtn->setDefault(!e.EnterNavigacio);
    DBUgyfelnev->setReadOnly(e.UgyfelnevCsakOlvashato);

    const bool keltCsakOlvashato = m_a.KeltCsakOlvashato;
    DBKelt->setReadOnly(keltCsakOlvashato);
    DBKelt->setFocusPolicy(keltCsakOlvashato ? Qt::NoFocus : Qt::StrongFocus);
    DBKelt->setStyleSheet(keltCsakOlvashato ? QStringLiteral("QDateEdit { background: silver; }") : QString());
    DBKelt->setMaximumDate(QDate::currentDate());
    ComboZododozasiMod->setVisible(m_a.TipusValaszthato);
    ZododozasiModFelirat->setVisible(m_a.TipusValaszthato);

    SzallitoProfilMenu->clear();
    for (const auto& [felirat, id] : e.ProfilMenu.Elemek) {
        QAction* a = SzallitoProfilMenu->addAction(felirat);
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id] { Muvelet([this, id] { SzallitoiProfilValasztas(id); }); });
    }
    TombMenu->clear();
    QAction* fej = TombMenu->addAction(e.TombMenu.Fejlec);
    QFont f = fej->font();
    f.setBold(true);
    fej->setFont(f);
    for (const TBizonylattombMenu::Tetel& t : e.TombMenu.Tetelek) {
        QAction* a = TombMenu->addAction(t.Felirat);
        a->setData(t.Id);
        a->setCheckable(true);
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
    combo->setCurrentIndex(combo->findData(id));
}

int TZododoKiallitForm::ComboId(const QComboBox* combo) const
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

void TZododoKiallitForm::FejMegjelenites()
{
    const bool regi = m_kitoltes;
    m_kitoltes = true;
    const TSzamlaFej& f = m_a.Fej;
    const TSzamlaListak& l = m_nyitas.Listak;
    auto lista = [this](QComboBox* combo, const QList<TListaElem>& elemek, int id) {
        combo->clear();
        for (const TListaElem& e : elemek)
            combo->addItem(e.Megnevezes, e.Id);
        SetCombo(combo, id);
    };
    lista(DBFizmodkod, l.Fizmodok, f.FizmodKod);
    lista(NyelvCombo1, l.Nyelvek, f.NyelvElso);
    lista(NyelvCombo2, l.Nyelvek, f.NyelvMasod);
    lista(DBCsoport1, l.Csoportok, f.Csoport1);
    lista(DBDevizanem, l.Devizanemek, 0);
    DBDevizanem->setCurrentIndex(DBDevizanem->findText(f.Devizanem, Qt::MatchFixedString));
    SablonValasztasCombo->clear();
    for (const TMegjegyzesSablon& s : l.Sablonok)
        SablonValasztasCombo->addItem(s.Megnevezes, s.Id);
    SetCombo(SablonValasztasCombo, m_a.SablonId);

    DBKiallitonev->setText(f.KiallitoNev);
    DBKiallitoadatok->setPlainText(f.KiallitoAdatok);
    DBUgyfelnev->setText(f.UgyfelNev);
    DBUgyfeladatok->setPlainText(f.UgyfelAdatok);
    DBUgyfelnev->setToolTip(DBUgyfelnev->isReadOnly() ? QStringLiteral("Kattintson duplán a vevő kiválasztásához!")
                                                      : QString());
    DBKelt->setMinimumDate(m_a.KeltMinimum);
    DBKelt->setDate(f.Kelt.isValid() ? f.Kelt : QDate::currentDate());
    DBTeljesites->setDate(f.Teljesites.isValid() ? f.Teljesites : DBKelt->date());
    DBEsedekesseg->setDate(f.Esedekesseg.isValid() ? f.Esedekesseg : DBKelt->date());
    ComboZododozasiMod->setCurrentText(m_a.EszamlaTipus ? kEszamla : kPapir);

    RtfBetoltes(f.FelsoMegjegyzes, *DBFelsoMemo->document());
    RtfBetoltes(f.AlsoMegjegyzes, *DBAlsoMemo->document());
    DBFelsoMemo->document()->setModified(false);
    DBAlsoMemo->document()->setModified(false);

    const bool lathato = ZododoszamLathato(f.ZododoSzam);
    DBZododoszam->setText(f.ZododoSzam);
    DBZododoszam->setVisible(lathato);
    DBZododoszamFelirat->setVisible(lathato);

    ArfolyamMezoAllapot();
    const TizedesBeallitasok t = TizedesBeallitasBontas(f.TizedesBeallitasok);
    TetelModell->SetTizedesek(Main().MennyisegTizedes, t.Egysegar, t.Reszosszeg, f.Devizanem);
    m_kitoltes = regi;
}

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

void TZododoKiallitForm::FejVisszairas()
{
    TSzamlaFej& f = m_a.Fej;
    f.KiallitoNev = DBKiallitonev->text().left(100);
    if (!DBUgyfelnev->isReadOnly() && DBUgyfelnev->text() != f.UgyfelNev) {
        // A name typed by hand is no partner of the register.
        f.UgyfelNev = DBUgyfelnev->text().left(100);
        f.UgyfelId = 0;
    }
    f.FizmodKod = ComboId(DBFizmodkod);
    f.Kelt = DBKelt->date();
    f.Teljesites = DBTeljesites->date();
    f.Esedekesseg = DBEsedekesseg->date();
    f.NyelvElso = ComboId(NyelvCombo1);
    f.NyelvMasod = ComboId(NyelvCombo2);
    f.Csoport1 = ComboId(DBCsoport1);
    m_a.SablonId = ComboId(SablonValasztasCombo);
    m_a.EszamlaTipus = ComboZododozasiMod->currentText() == kEszamla;
    m_a.Arfolyam = ArfolyamErtek();
    if (DBFelsoMemo->document()->isModified())
        f.FelsoMegjegyzes = RtfMentendo(f.FelsoMegjegyzes, *DBFelsoMemo->document());
    if (DBAlsoMemo->document()->isModified())
        f.AlsoMegjegyzes = RtfMentendo(f.AlsoMegjegyzes, *DBAlsoMemo->document());
    DBFelsoMemo->document()->setModified(false);
    DBAlsoMemo->document()->setModified(false);
    SzamlaFejMentese(m_db, f);
}

void TZododoKiallitForm::ArfolyamKiiras(const Decimal& ertek)
{
    EditArfolyam->setText(SzamFormazas(4, ertek));
}

Decimal TZododoKiallitForm::ArfolyamErtek() const
{
    return ArfolyamSzovegbol(EditArfolyam->text()).value_or(Decimal());
}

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
    for (QAction* a : {ActUjPartner, ActPartnerTalloz, ActPartnerAdatlap})
        a->setEnabled(e.UgyfelMuveletek);
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBUgyfelnev, DBUgyfeladatok, DBFizmodkod, DBTeljesites, DBEsedekesseg})
        w->setEnabled(e.FejSzerkesztheto);
    EgyebBtn->setVisible(e.EgyebLathato);
    EgyebBtn->setEnabled(e.EgyebLathato && m.Egyeb);
    SorrendFelAct->setEnabled(e.EgyebLathato && m.Sorrend);
    SorrendLeAct->setEnabled(e.EgyebLathato && m.Sorrend);
    KedvezmenyAct->setEnabled(e.EgyebLathato && m.Kedvezmeny);
    // The offset comes with its own part.
    BeszamitasAct->setEnabled(e.EgyebLathato && static_cast<bool>(Horgok.Beszamitas));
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

int TZododoKiallitForm::AktualisTetelId() const
{
    return TetelModell->AktualisId(wwDBGrid1->currentIndex());
}

void TZododoKiallitForm::AktualisTetelBeallitas(int id)
{
    TetelModell->Pozicionalas(wwDBGrid1, id);
}

void TZododoKiallitForm::TeteladatokFrissitese()
{
    const int id = AktualisTetelId();
    TetelModell->Betoltes(TetelRacsSorok(m_db));
    AktualisTetelBeallitas(id);
}

void TZododoKiallitForm::CalcOsszesen()
{
    wwDBGrid1UpdateFooter(::CalcOsszesen(m_db, m_a));
}

void TZododoKiallitForm::wwDBGrid1UpdateFooter(const TSzamlaOsszesen& o)
{
    Lablec->Osszesites(o);
}

void TZododoKiallitForm::TetelMeghivas(const std::optional<TTetelHivas>& hivas)
{
    if (!hivas)
        return;
    FejVisszairas();
    const bool valtozott = Horgok.TetelSzerkesztes ? Horgok.TetelSzerkesztes(this, m_a, *hivas)
                                                   : TetelSzerkesztes(*hivas);
    if (valtozott) {
        TeteladatokFrissitese();
        if (!Horgok.TetelSzerkesztes && TetelForm->MentettTetelId() > 0)
            AktualisTetelBeallitas(TetelForm->MentettTetelId());
        CalcOsszesen();
    }
}

bool TZododoKiallitForm::TetelSzerkesztes(const TTetelHivas& hivas)
{
    return TetelForm->TetelMeghivas(SzamlaTetelSzerkesztesAdatok(m_db, m_a, hivas));
}

void TZododoKiallitForm::ActTorlesExecute()
{
    if (TetelModell->rowCount() == 0)
        return;
    if (TetelTorlesMuvelet(m_db, m_a, AktualisTetelId())) {
        TeteladatokFrissitese();
        CalcOsszesen();
    }
}

void TZododoKiallitForm::BizonylatTetelSorrendAllitas(TetelIrany irany)
{
    const int uj = ::BizonylatTetelSorrendAllitas(m_db, m_a, AktualisTetelId(), irany);
    if (uj > 0) {
        TeteladatokFrissitese();
        AktualisTetelBeallitas(uj);
        CalcOsszesen();
    }
}

void TZododoKiallitForm::KedvezmenyActExecute()
{
    EgyebBtn->setFocus();
    FejVisszairas();
    if (Horgok.Atarazas) {
        Horgok.Atarazas(this, m_a);
    } else {
        const TizedesBeallitasok t = TizedesBeallitasBontas(m_a.Fej.TizedesBeallitasok);
        if (!BizonylatAtarazasMeghivasa(m_db, TempSzamlaTetel, t.Egysegar, t.Reszosszeg, this))
            return;
    }
    TeteladatokFrissitese();
    CalcOsszesen();
}

void TZododoKiallitForm::BeszamitasActExecute()
{
    if (!Horgok.Beszamitas)
        return;
    FejVisszairas();
    if (Horgok.Beszamitas(this, m_a)) {
        FejMegjelenites();
        TeteladatokFrissitese();
        CalcOsszesen();
    }
}

// ---------------------------------------------------------------------------------------------
// Header actions

TSzamlaFejAblakok TZododoKiallitForm::FejAblakok()
{
    return SzamlaFejAblakok(this, m_db, m_a, DBDevizanem);
}

void TZododoKiallitForm::UgyfelTallozas(const QString& keresoSzoveg)
{
    FejVisszairas();
    const int id = PartnerValasztas(this, m_a.Fej.UgyfelId, keresoSzoveg,
                                    m_a.Fej.UgyfelId != 0 ? QString() : DBUgyfelnev->text());
    if (id <= 0)
        return;
    const bool arfolyamra = ::UgyfelValasztas(m_db, m_a, id, FejAblakok());
    SzamlaFejMentese(m_db, m_a.Fej);
    FejMegjelenites();
    TeteladatokFrissitese();
    CalcOsszesen();
    if (arfolyamra && EditArfolyam->isEnabled())
        EditArfolyam->setFocus();
    else if (DBFizmodkod->isEnabled())
        DBFizmodkod->setFocus();
}

void TZododoKiallitForm::PartnerSzerkMeghivas(int partnerId)
{
    if (!JogosultsagEllenorzes(partnerId == 0 ? QStringLiteral("PARTNER_UJ") : QStringLiteral("PARTNER_MEGTEKINT")))
        return;
    if (TPartnerszerkForm* nyitott = PartnerszerkForm()) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return;
    }
    FejVisszairas();
    TPartnerszerkForm szerk(this);
    szerk.HivoForm = kHivoForm;
    szerk.ModositandoId = partnerId;
    szerk.MasolandoId = 0;
    if (szerk.exec() != QDialog::Accepted || szerk.MentettId <= 0)
        return;
    UgyfelAdatokBeallitasa(m_db, m_a, szerk.MentettId, true, true);
    SzamlaFejMentese(m_db, m_a.Fej);
    FejMegjelenites();
    CalcOsszesen();
}

void TZododoKiallitForm::UgyfelCimSzerkesztes()
{
    FejSzabaly([&] { return ::UgyfelCimSzerkesztes(m_db, m_a, CimModositasAblak(m_db)); });
}

void TZododoKiallitForm::FejSzabaly(const std::function<bool()>& szabaly)
{
    FejVisszairas();
    if (!szabaly())
        return;
    SzamlaFejMentese(m_db, m_a.Fej);
    FejMegjelenites();
}

void TZododoKiallitForm::SzallitoiProfilValasztas(int profilId)
{
    FejSzabaly([&] { return ::SzallitoiProfilValasztas(m_db, m_a, profilId); });
}

void TZododoKiallitForm::BizonylattombMenuClick(int tombId)
{
    FejSzabaly([&] { return BizonylattombMenuValasztas(m_db, m_a, tombId); });
}

void TZododoKiallitForm::FizmodValtas()
{
    FejSzabaly([&] {
        FizmodValtozas(m_db, m_a);
        return true;
    });
    CalcOsszesen();
}

void TZododoKiallitForm::DevizaValtas()
{
    FejVisszairas();
    if (!DevizanemValtozas(m_db, m_a, DBDevizanem->currentText(), FejAblakok())) {
        // The prompt was cancelled: the box goes back to the invoice's currency.
        FejMegjelenites();
        return;
    }
    SzamlaFejMentese(m_db, m_a.Fej);
    FejMegjelenites();
    TeteladatokFrissitese();
    CalcOsszesen();
}

void TZododoKiallitForm::ArfolyamSzabalyValasztas(const QString& szabaly)
{
    FejVisszairas();
    ::ArfolyamSzabalyValasztas(m_db, m_a, szabaly);
    ArfolyamMezoAllapot();
}

void TZododoKiallitForm::UjArfolyamBtnClick(const Decimal& javaslat)
{
    FejVisszairas();
    if (!ArfolyamRogzitesEllenorzes(m_a, QDate::currentDate()))
        return;
    if (const std::optional<Decimal> ertek = UjArfolyamRogzitese(m_a.Fej.Devizanem, ::ArfolyamDatum(m_a), javaslat,
                                                                 this)) {
        m_a.Arfolyam = *ertek;
        ArfolyamMezoAllapot();
    }
}

void TZododoKiallitForm::EditArfolyamExit()
{
    const Decimal ertek = ArfolyamErtek();
    ArfolyamKiiras(ertek);
    m_a.Arfolyam = ertek;
    // A rate typed over an empty box is offered for the rate table, once.
    if (GepeltArfolyamRogzitendo(m_a, m_belepesiArfolyam, QDate::currentDate()))
        Muvelet([this, ertek] { UjArfolyamBtnClick(ertek); });
}

void TZododoKiallitForm::DatumKilepes(QDateEdit* mezo)
{
    const QDate belepesi = m_belepesiDatum.value(mezo, mezo->date());
    m_belepesiDatum.insert(mezo, mezo->date());
    Muvelet([this, mezo, belepesi] {
        FejSzabaly([&] {
            if (mezo == DBKelt)
                KeltKilepes(m_db, m_a, belepesi);
            else if (mezo == DBTeljesites)
                TeljesitesKilepes(m_db, m_a, belepesi);
            else
                EsedekessegKilepes(m_db, m_a);
            return true;
        });
    });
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
    FejVisszairas();
    QString& mezo = memo == DBFelsoMemo ? m_a.Fej.FelsoMegjegyzes : m_a.Fej.AlsoMegjegyzes;
    MemoMezo m;
    m.Olvasas = [&mezo] { return mezo; };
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
    int sorok = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        sorok += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
    return sorok;
}

} // namespace

bool TZododoKiallitForm::SzamlaEllenorzes(int menet, bool felretett)
{
    TSzamlaEllenorzesKornyezet k;
    k.VevoAdatSorok = LathatoSorok(DBUgyfeladatok->document());
    k.FelsoMegjegyzesSorok = LathatoSorok(DBFelsoMemo->document());
    k.CsoportUres = DBCsoport1->currentIndex() < 0 || DBCsoport1->currentText().isEmpty();
    k.FizmodUres = DBFizmodkod->currentIndex() < 0 || DBFizmodkod->currentText().isEmpty();
    k.OktatasiCeg = Main().OktatasiCeg;
    k.HelpdeskGep = Main().HelpdeskGep;
    k.Online = SzamlaKiallitasAlapHorgok().AdoszamOnline;
    const TSzamlaEllenorzesEredmeny e = Ellenorzesok(m_db, m_a, menet, felretett, k);
    if (!e.Tovabb) {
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
        if (panel.exec() != QDialog::Accepted)
            return std::nullopt;
        TZaroPanelValasz v;
        v.Nyomtatas = !eszamla && panel.CBNyomtatasKell->isChecked();
        v.Email = panel.CBEmailKell->isChecked();
        return v;
    };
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
        const TSzamlaMentesHorgok h = MentesHorgok();
        // "Tovább" confirms in the invoice's print preview, "Mentés" in the closing panel.
        id = SzamlaMentes(m_db, m_a, m_nyitas.MentesFelirat == u"&Tovább", h);
    }
    if (id > 0) {
        m_a.MentettId = id;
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
    if (Horgok.Elonezet)
        Horgok.Elonezet(this, m_a);
    else
        SzamlaElonezet(m_db, m_a, MentesHorgok());
}

void TZododoKiallitForm::Felretesz()
{
    FelreteszBtn->setFocus();
    FejVisszairas();
    const int id = Horgok.Felretetel ? Horgok.Felretetel(this, m_a) : SzamlaFelretetel(m_db, m_a, MentesHorgok());
    if (id > 0) {
        m_a.MentettId = id;
        QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
    }
}

void TZododoKiallitForm::Muvelet(const std::function<void()>& munka)
{
    AblakMuvelet(this, m_muveletFut, munka);
}

// ---------------------------------------------------------------------------------------------
// Keys, closing, help

bool TZododoKiallitForm::eventFilter(QObject* o, QEvent* e)
{
    if (!m_felepitve)
        return TAlapAblak::eventFilter(o, e);
    if (o == DBKiallitoadatok->viewport() && e->type() == QEvent::MouseButtonPress) {
        if (isEnabled() && !m_muveletFut)
            SzallitoProfilMenu->popup(QCursor::pos());
        return true;
    }
    if (o == EditArfolyam) {
        if (e->type() == QEvent::FocusIn)
            m_belepesiArfolyam = ArfolyamErtek();
        if (e->type() == QEvent::FocusOut && !m_kitoltes && EditArfolyam->isEnabled())
            EditArfolyamExit();
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QStringLiteral("-"))
            return true; // no negative rate
    }
    if (o == DBKelt && e->type() == QEvent::MouseButtonPress && DBKelt->isReadOnly()) {
        Muvelet([this] { KeltModositasTiltva(m_db); });
        return true;
    }
    for (QDateEdit* mezo : {DBKelt, DBTeljesites, DBEsedekesseg}) {
        if (o != mezo)
            continue;
        if (e->type() == QEvent::FocusIn)
            m_belepesiDatum.insert(mezo, mezo->date());
        if (e->type() == QEvent::FocusOut && !m_kitoltes && !mezo->isReadOnly())
            DatumKilepes(mezo);
    }
    if (o == DBUgyfelnev && e->type() == QEvent::MouseButtonDblClick && DBUgyfelnev->isReadOnly()
        && DBUgyfelnev->isEnabled()) {
        Muvelet([this] { UgyfelTallozas(QString()); });
        return true;
    }
    if (DBUgyfeladatok->isEnabled()
        && ((o == DBUgyfeladatok->viewport() && e->type() == QEvent::MouseButtonDblClick)
            || (o == DBUgyfeladatok && e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->text().isEmpty()
                && static_cast<QKeyEvent*>(e)->text().at(0).isPrint()))) {
        Muvelet([this] { UgyfelCimSzerkesztes(); });
        return true;
    }
    if (o == DBUgyfelnev && e->type() == QEvent::KeyPress && DBUgyfelnev->isReadOnly()) {
        // Typing into the read-only name starts the search with what was typed.
        const QString szoveg = static_cast<QKeyEvent*>(e)->text();
        if (!szoveg.isEmpty() && szoveg.at(0).isPrint()) {
            Muvelet([this, szoveg] { UgyfelTallozas(szoveg); });
            return true;
        }
    }
    if (o == DBFelsoMemo && e->type() == QEvent::KeyPress && !m_a.BetoltesFolyamatban
        && static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape && !static_cast<QKeyEvent*>(e)->text().isEmpty())
        FelsoMegjegyzesGepeles(m_a);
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
            const int sor = k->key() == Qt::Key_Home ? 0 : TetelModell->rowCount() - 1;
            wwDBGrid1->setCurrentIndex(TetelModell->index(sor, wwDBGrid1->currentIndex().column()));
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            Muvelet([this] { TetelMeghivas(TetelHivasModositas(m_db, m_a, AktualisTetelId())); });
            wwDBGrid1->setFocus();
            return true;
        }
    }
    if (o == wwDBGrid1 && e->type() == QEvent::FocusIn) {
        MentesBtn->setDefault(false);
        if (TetelModell->rowCount() == 0 && static_cast<QFocusEvent*>(e)->reason() != Qt::OtherFocusReason
            && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason && UjTetelBtn->isEnabled())
            QTimer::singleShot(0, this, [this] {
                Muvelet([this] { TetelMeghivas(TetelHivasUj(m_a)); });
                wwDBGrid1->setFocus(Qt::OtherFocusReason);
            });
    }
    if (o == wwDBGrid1 && e->type() == QEvent::FocusOut && !m_nyitas.EnterNavigacio)
        MentesBtn->setDefault(true);
    return TAlapAblak::eventFilter(o, e);
}

void TZododoKiallitForm::keyPressEvent(QKeyEvent* e)
{
    // With Enter navigation, Enter moves to the next field; in the grid it modifies the line.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && m_nyitas.EnterNavigacio) {
        e->accept();
        focusNextChild();
        return;
    }
    TAlapAblak::keyPressEvent(e);
}

void TZododoKiallitForm::done(int eredmeny)
{
    if (eredmeny == QDialog::Rejected && !m_a.AzonnaliBezarasKert) {
        // Pending exit handlers run before the question.
        if (MegseBtn->isVisible())
            MegseBtn->setFocus();
    }
    if (!SzamlaAblakBezarhato(m_a, eredmeny == QDialog::Rejected))
        return;
    if (m_munkamenet) {
        try {
            SzamlaMunkamenetTorlese(m_db);
        } catch (const AdatbazisHiba& e) {
            HibaUzenet(e.Szoveg());
        }
        m_munkamenet = false;
    }
    TAlapAblak::done(eredmeny);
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
    if (TZododoKiallitForm* nyitott = ZododoKiallitForm()) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return 0;
    }
    TZododoKiallitForm f(hivo);
    f.ForrasId = forrasId;
    f.ForrasTipus = forrasTipus;
    f.KiallitasMod = kiallitasMod;
    f.ForrasIdLista = forrasIdLista;
    f.exec();
    return f.MentettId();
}
