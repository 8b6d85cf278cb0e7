#include "invoice/ui/szamlakiallit.h"

#include <QAction>
#include <QApplication>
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
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/arfolyammegad.h"
#include "core/beallitasok.h"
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
#include "core/ui/egypeldany.h"
#include "core/ui/memoszerkeszt.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "invoice/szamlafej.h"
#include "invoice/szamlamegjegyzes.h"
#include "invoice/szamlamunkamenet.h"
#include "invoice/szamlaszamozas.h"
#include "masterdata/ui/partnernyilv.h"
#include "masterdata/ui/partnerszerk.h"
#include "masterdata/ui/torzsmod.h"
#include "masterdata/ui/torzsnyilvantartas.h"

namespace {

const QString kHivoForm = QStringLiteral("ZododoKiallitForm");
const QString kRacsKulcs = QStringLiteral("Zododozas_tetelek");
const QString kPapir = QStringLiteral("Papír");
const QString kEszamla = QStringLiteral("E-számla");
const QString kMegseKerdes = QStringLiteral("Biztos benne, hogy nem menti el az adatokat?");

QString Beallitas(QSqlDatabase db, const char* kulcs, const char* alap)
{
    return GetBeallitasKapcsolattal(db, QString::fromUtf8(kulcs), QString::fromUtf8(alap));
}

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

const QList<TSzamlaTetelModell::Oszlop>& TSzamlaTetelModell::Oszlopok()
{
    static const QList<Oszlop> o = {
        {QStringLiteral("TERMEKNEV"), 100, QStringLiteral("Szolgáltatás/cikk megnevezés")},
        {QStringLiteral("MENNYISEG"), 7, QStringLiteral("Mennyiség")},
        {QStringLiteral("MEE"), 5, QStringLiteral("Mee.")},
        {QStringLiteral("KEDVEZMENY"), 8, QStringLiteral("Kedv.")},
        {QStringLiteral("EGYSEGARNETTO"), 14, QStringLiteral("Egységár")},
        {QStringLiteral("EGYSEGARBRUTTO"), 14, QStringLiteral("Br. egységár")},
        {QStringLiteral("afakulcs"), 3, QStringLiteral("ÁFA%")},
        {QStringLiteral("NETTO"), 14, QStringLiteral("Nettó")},
        {QStringLiteral("AFA"), 14, QStringLiteral("ÁFA")},
        {QStringLiteral("BRUTTO"), 14, QStringLiteral("Bruttó")},
        {QStringLiteral("VTSZ"), 10, QStringLiteral("Vtsz/Szj/Teszor")},
        {QStringLiteral("TERMEKKOD"), 13, QStringLiteral("Termékkód")},
    };
    return o;
}

int TSzamlaTetelModell::OszlopIndex(const QString& mezo)
{
    const QList<Oszlop>& o = Oszlopok();
    for (int i = 0; i < o.size(); ++i) {
        if (o[i].Mezo.compare(mezo, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TSzamlaTetelModell::TSzamlaTetelModell(QObject* parent) : QAbstractTableModel(parent)
{}

void TSzamlaTetelModell::Betoltes(const QList<TBizonylatTetel>& tetelek, const QHash<int, QString>& afaRovidnevek)
{
    beginResetModel();
    m_tetelek = tetelek;
    m_afa = afaRovidnevek;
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
    for (int i = 0; i < m_tetelek.size(); ++i) {
        if (m_tetelek[i].Id == id)
            return i;
    }
    return -1;
}

int TSzamlaTetelModell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_tetelek.size());
}

int TSzamlaTetelModell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Oszlopok().size());
}

QVariant TSzamlaTetelModell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_tetelek.size())
        return {};
    const TBizonylatTetel& t = m_tetelek[index.row()];
    const QString& mezo = Oszlopok()[index.column()].Mezo;
    const bool szam = mezo != QStringLiteral("TERMEKNEV") && mezo != QStringLiteral("MEE")
                      && mezo != QStringLiteral("VTSZ") && mezo != QStringLiteral("TERMEKKOD");
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (szam ? Qt::AlignRight : Qt::AlignLeft));
    if (role == Qt::BackgroundRole && t.Id != 0 && t.Id <= m_zaroltIg)
        return QColor(Qt::lightGray); // a locked history line
    if (role == Qt::ForegroundRole && t.Id != 0 && t.Id <= m_zaroltIg)
        return QColor(Qt::black);
    if (role != Qt::DisplayRole)
        return {};
    const QString penz = m_deviza.isEmpty() ? QString() : u' ' + m_deviza;
    if (mezo == QStringLiteral("TERMEKNEV"))
        return t.TermekNev;
    if (mezo == QStringLiteral("MENNYISEG"))
        return SzamFormazas(m_mennyTizedes, t.Mennyiseg);
    if (mezo == QStringLiteral("MEE"))
        return t.Mee;
    if (mezo == QStringLiteral("KEDVEZMENY"))
        return SzamFormazas(2, t.Kedvezmeny) + u'%';
    if (mezo == QStringLiteral("EGYSEGARNETTO"))
        return SzamFormazas(m_arTizedes, t.EgysegarNetto) + penz;
    if (mezo == QStringLiteral("EGYSEGARBRUTTO"))
        return SzamFormazas(m_arTizedes, t.EgysegarBrutto) + penz;
    if (mezo == QStringLiteral("afakulcs"))
        return m_afa.value(t.AfaKod);
    if (mezo == QStringLiteral("NETTO"))
        return SzamFormazas(m_osszegTizedes, t.Netto) + penz;
    if (mezo == QStringLiteral("AFA"))
        return SzamFormazas(m_osszegTizedes, t.Afa) + penz;
    if (mezo == QStringLiteral("BRUTTO"))
        return SzamFormazas(m_osszegTizedes, t.Brutto) + penz;
    if (mezo == QStringLiteral("VTSZ"))
        return t.Vtsz;
    if (mezo == QStringLiteral("TERMEKKOD"))
        return t.TermekKod;
    return {};
}

QVariant TSzamlaTetelModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= Oszlopok().size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return Oszlopok()[section].Felirat;
    if (role == MezoNevSzerep)
        return Oszlopok()[section].Mezo;
    return {};
}

// ---------------------------------------------------------------------------------------------
// Footer

TRacsLablec::TRacsLablec(QTableView* racs, QWidget* parent) : QWidget(parent), m_racs(racs)
{
    setFixedHeight(fontMetrics().height() + 8);
    connect(racs->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
    connect(racs->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { update(); });
    connect(racs->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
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
    for (int i = 0; i < TSzamlaTetelModell::Oszlopok().size(); ++i) {
        const QString szoveg = m_szovegek.value(TSzamlaTetelModell::Oszlopok()[i].Mezo.toUpper());
        if (szoveg.isEmpty() || fej->isSectionHidden(i))
            continue;
        const QRect r(eltolas + fej->sectionViewportPosition(i) + 3, 0, fej->sectionSize(i) - 6, height());
        const bool bal = i == TSzamlaTetelModell::OszlopIndex(QStringLiteral("TERMEKNEV"))
                         || i == TSzamlaTetelModell::OszlopIndex(QStringLiteral("MEE"));
        // The count under the name column may run past its right edge.
        p.drawText(bal ? r.adjusted(0, 0, 400, 0) : r, Qt::AlignVCenter | (bal ? Qt::AlignLeft : Qt::AlignRight),
                   szoveg);
    }
}

// ---------------------------------------------------------------------------------------------
// The window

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
    TetelModell = new TSzamlaTetelModell(this);
    wwDBGrid1->setModel(TetelModell);
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->verticalHeader()->hide();
    wwDBGrid1->horizontalHeader()->setSectionsMovable(true);
    wwDBGrid1->horizontalHeader()->setHighlightSections(false);
    GridBetutipusBeallitas(wwDBGrid1);
    wwDBGrid1->installEventFilter(this);
    connect(wwDBGrid1, &QTableView::doubleClicked, this, [this] { Muvelet([this] { ActModositasExecute(); }); });
    Lablec = new TRacsLablec(wwDBGrid1, Tartalom());
    Lablec->setObjectName(QStringLiteral("Lablec"));
    auto* racs = new QVBoxLayout;
    racs->setSpacing(0);
    racs->addWidget(wwDBGrid1, 1);
    racs->addWidget(Lablec);
    fo->addLayout(racs, 1);
    fo->addWidget(MegjegyzesEpites(DBAlsoMemo, QStringLiteral("DBAlsoMemo")));
    connect(wwDBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (m_megjelenitve && !m_kitoltes)
            GridOszlopokMentese(wwDBGrid1, kRacsKulcs);
    });
    connect(wwDBGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] {
        if (m_megjelenitve && !m_kitoltes)
            GridOszlopokMentese(wwDBGrid1, kRacsKulcs);
    });

    GombsavEpites();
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
        if (isEnabled())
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
    DBUgyfeladatok->viewport()->installEventFilter(this);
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
                                 if (m_a.Fej.UgyfelId > 0)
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
    const std::pair<const char16_t*, const char*> szabalyok[] = {
        {u"Árfolyam a számla kelte szerint", "KELT"},
        {u"Árfolyam a számla teljesítés dátuma szerint", "TELJESITES"},
        {u"Árfolyam a számla kelte vagy azelőtti utolsó ismert árfolyam szerint", "KELT-ELOTTI"},
        {u"Árfolyam a számla teljesítése vagy azelőtti utolsó ismert árfolyam szerint", "TELJESITES-ELOTTI"},
    };
    for (const auto& [felirat, szabaly] : szabalyok) {
        QAction* a = PopupArfolyam->addAction(QString::fromUtf16(felirat));
        a->setData(QString::fromLatin1(szabaly));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] {
            Muvelet([this, a] {
                m_a.ArfolyamSzabaly = a->data().toString();
                ArfolyamErtekadasa(m_a.ArfolyamSzabaly);
            });
        });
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
            Muvelet([this] {
                FejVisszairas();
                if (m_a.SzallitoiProfilId >= 0)
                    SzallitoiprofilBeallitasa(m_db, m_a, m_a.SzallitoiProfilId);
                SzarmaztatasMegjelenitese(m_db, m_a);
                FejMegjelenites();
            });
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
    DBEsedekesseg = DatumMezo(w, QStringLiteral("DBEsedekesseg"));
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
        m_a.SablonId = 0;
        SablonValasztasCombo->setCurrentIndex(-1);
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
                          [this] { BizonylatTetelSorrendAllitas(QStringLiteral("FEL")); });
    SorrendLeAct = akcio(mozgatas, QStringLiteral("SorrendLeAct"), QStringLiteral("Egy sorral lejjebb"),
                         QKeySequence(Qt::CTRL | Qt::Key_PageDown),
                         [this] { BizonylatTetelSorrendAllitas(QStringLiteral("LE")); });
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

    connect(UjTetelBtn, &QPushButton::clicked, this, [this] { Muvelet([this] { ActUjTetelExecute(); }); });
    connect(ModositasBtn, &QPushButton::clicked, this, [this] { Muvelet([this] { ActModositasExecute(); }); });
    connect(MasolasBtn, &QPushButton::clicked, this, [this] { Muvelet([this] { ActMasolasExecute(); }); });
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

    m_a.ArfolyamSzabaly = Beallitas(m_db, "Árfolyam felajánlás dátuma", "KELT");
    m_a.TeljesitesSzabaly = Beallitas(m_db, "Teljesítés felajánlás dátuma", "ESEDEKESSEG");
    m_a.ArfolyamRogzitesTiltott = !JogosultsagEllenorzesCegFelhasznalo(
        QStringLiteral("ARFOLYAM_UJ"), Main().AktualisCegId, Main().AktualisFelhasznaloId, true);

    QFont betu(Beallitas(m_db, "Bizonylat font name", "Trebuchet MS"));
    DBFelsoMemo->document()->setDefaultFont(betu);
    DBAlsoMemo->document()->setDefaultFont(betu);
    m_a.SablonFelsoSzoveg.clear();

    // Enter navigation: Enter moves on, so it cannot also be the modify key.
    const bool navigacio = Main().EnterNavigacio;
    ModositasBtn->SetBillentyu(navigacio ? QKeySequence(Qt::Key_Enter) : QKeySequence(Qt::ALT | Qt::Key_D));
    for (QWidget* w : std::initializer_list<QWidget*>{SablonValasztasCombo, DBFelsoMemo, DBAlsoMemo, UjPartnerBtn,
                                                      PartnerTallozBtn, PartnerAdatlapBtn})
        w->setFocusPolicy(navigacio ? Qt::ClickFocus : Qt::StrongFocus);

    const bool mentesMod = Beallitas(m_db, "Számla mentése nyomtatás nélkül", "0") == QStringLiteral("1");
    MentesBtn->setText(mentesMod ? QStringLiteral("&Mentés") : QStringLiteral("&Tovább"));
    PreviewBtn->setVisible(mentesMod);
    FelreteszBtn->setVisible(mentesMod && KiallitasMod < 2);

    const bool partnerNelkul = Beallitas(m_db, "Számlázás partnertörzs nélkül", "0") == QStringLiteral("1");
    DBUgyfelnev->setReadOnly(!partnerNelkul);

    const QString navUser = Beallitas(m_db, "NAVONLINE-USER", "");
    const bool keltCsakOlvashato = !navUser.isEmpty()
                                   || Beallitas(m_db, "Számla kelte állítható", "1") != QStringLiteral("1");
    m_a.KeltCsakOlvashato = keltCsakOlvashato;
    DBKelt->setReadOnly(keltCsakOlvashato);
    DBKelt->setFocusPolicy(keltCsakOlvashato ? Qt::NoFocus : Qt::StrongFocus);
    DBKelt->setStyleSheet(keltCsakOlvashato ? QStringLiteral("QDateEdit { background: silver; }") : QString());
    DBKelt->setMaximumDate(QDate::currentDate());

    const QString mod = navUser.isEmpty() ? QStringLiteral("PAPER") : Beallitas(m_db, "Zododozasi mod", "PAPER");
    m_a.TipusValaszthato = mod.contains(QStringLiteral("MIXED"));
    m_a.EszamlaTipus = mod.contains(QStringLiteral("ELECTRONIC"));
    ComboZododozasiMod->setCurrentText(m_a.EszamlaTipus ? kEszamla : kPapir);
    ComboZododozasiMod->setVisible(m_a.TipusValaszthato);
    ZododozasiModFelirat->setVisible(m_a.TipusValaszthato);

    const bool vtsz = Beallitas(m_db, "VTSZ rögzítése", "0") == QStringLiteral("1");
    const bool termekkod = Beallitas(m_db, "Termékkód rögzítése", "0") == QStringLiteral("1");
    const bool brutto = Beallitas(m_db, "Bruttóár használat", "0") != QStringLiteral("0");
    auto oszlop = [this](const char* mezo, bool lathato) {
        wwDBGrid1->setColumnHidden(TSzamlaTetelModell::OszlopIndex(QString::fromLatin1(mezo)), !lathato);
    };
    oszlop("EGYSEGARNETTO", !brutto);
    oszlop("EGYSEGARBRUTTO", brutto);
    oszlop("VTSZ", vtsz);
    oszlop("TERMEKKOD", termekkod);
    const auto& oszlopok = TSzamlaTetelModell::Oszlopok();
    // A column is never narrower than its caption.
    const QFontMetrics fm(wwDBGrid1->horizontalHeader()->font());
    for (int i = 0; i < oszlopok.size(); ++i)
        wwDBGrid1->setColumnWidth(
            i, qMax(GridOszlopPixel(wwDBGrid1, oszlopok[i].Szelesseg), fm.horizontalAdvance(oszlopok[i].Felirat) + 16));
    if (GridOszlopokBetoltese(wwDBGrid1, kRacsKulcs).isEmpty()) {
        // Without a stored layout the name column gives way to the others, down to 15 characters.
        int tobbi = 0;
        for (int i = 1; i < oszlopok.size(); ++i) {
            if (!wwDBGrid1->isColumnHidden(i))
                tobbi += wwDBGrid1->columnWidth(i);
        }
        const int hely = wwDBGrid1->viewport()->width() - tobbi - 2;
        wwDBGrid1->setColumnWidth(0, qBound(GridOszlopPixel(wwDBGrid1, 15), hely, GridOszlopPixel(wwDBGrid1, 100)));
    }
}

void TZododoKiallitForm::FormShow()
{
    AzonnaliBezaras->stop();
    m_kitoltes = true;
    m_a = TSzamlaAllapot{};
    m_a.Nyitas = {ForrasId, ForrasTipus.trimmed().toUpper(), static_cast<::KiallitasMod>(qBound(0, KiallitasMod, 3)),
                  ForrasIdLista};
    m_a.MentettId = 0;
    try {
        BeallitasokAlkalmazasa();
        // Supplier profiles without an address, or no company address: nothing is loaded.
        const TSzallitoiProfilMenu profilok = SzallitoiProfilMenu(m_db);
        SzallitoProfilMenu->clear();
        for (const auto& [felirat, id] : profilok.Elemek) {
            QAction* a = SzallitoProfilMenu->addAction(felirat);
            a->setData(id);
            connect(a, &QAction::triggered, this,
                    [this, id] { Muvelet([this, id] { SzallitoiProfilValasztas(id); }); });
        }
        if (!profilok.Figyelmeztetes.isEmpty()) {
            FigyelmeztetoUzenet(profilok.Figyelmeztetes);
            AzonnaliBezaras->start();
        } else if (!CegCimEllenorzes(m_db)) {
            AzonnaliBezaras->start();
        }
        if (AzonnaliBezaras->isActive()) {
            m_kitoltes = false;
            return;
        }

        const TBizonylattombMenu tombok = BizonylattombMenu(m_db, QStringLiteral("S"));
        TombMenu->clear();
        QAction* fej = TombMenu->addAction(tombok.Fejlec);
        QFont f = fej->font();
        f.setBold(true);
        fej->setFont(f);
        for (const TBizonylattombMenu::Tetel& t : tombok.Tetelek) {
            QAction* a = TombMenu->addAction(t.Felirat);
            a->setData(t.Id);
            connect(a, &QAction::triggered, this,
                    [this, id = t.Id] { Muvelet([this, id] { BizonylattombMenuClick(id); }); });
        }
        m_a.BizonylattombId = tombok.AlapId;
        m_a.TombValaszthato = tombok.Tetelek.size() > 1;
        TombKivalLabel->setVisible(m_a.TombValaszthato);

        m_a.BetoltesFolyamatban = true;
        m_munkamenet = true;
        bool rendben = false;
        try {
            rendben = ZododoAdatokBetoltese();
        } catch (...) {
            m_a.BetoltesFolyamatban = false;
            throw;
        }
        m_a.BetoltesFolyamatban = false;
        if (!rendben) {
            m_kitoltes = false;
            AzonnaliBezaras->start();
            return;
        }
        if (m_a.Nyitas.Mod == ::KiallitasMod::Uj || m_a.Nyitas.Mod == ::KiallitasMod::Beszamitas)
            VevoKintlevosegEllenorzes(m_db, m_a.Fej.UgyfelId,
                                      m_a.Nyitas.ForrasTipus == ForrasDijbekero ? m_a.Nyitas.ForrasId : 0);
        if (Horgok.KovSorszamEllenorzes && !Horgok.KovSorszamEllenorzes(m_db, m_a)) {
            m_kitoltes = false;
            AzonnaliBezaras->start();
            return;
        }
    } catch (const AdatbazisHiba& e) {
        m_kitoltes = false;
        HibaUzenet(e.Szoveg());
        AzonnaliBezaras->start();
        return;
    }
    m_kitoltes = false;
    FokuszBeallitas();
    if (m_a.Nyitas.Mod == ::KiallitasMod::Modosito && m_a.Nyitas.ForrasId != 0)
        FigyelmeztetoUzenet(
            QStringLiteral("FIGYELEM!\r\rA módosító (helyesbítő) számlát az eredeti (téves) számlával (")
            + m_a.Fej.HivatkozasiSzam
            + QStringLiteral(") együtt szükséges átadni a vevő részére!\rAmennyiben a módosítás nem "
                             "érinti a számla végösszegét, úgy a módosító (helyesbítő) számlát 0-ás "
                             "VÉGÖSSZEGGEL kell kiállítani!"));
}

bool TZododoKiallitForm::ZododoAdatokBetoltese()
{
    m_listak = KiallitasListakBetoltese(m_db, m_a.Nyitas);
    const bool rendben = Horgok.Betoltes ? Horgok.Betoltes(m_db, m_a) : UjSzamlaBetoltese();
    if (!rendben)
        return false;
    // The loading may have found the source gone: the lists then hold the rows in use only.
    m_listak = KiallitasListakBetoltese(m_db, m_a.Nyitas);
    ForrasId = m_a.Nyitas.ForrasId;
    ForrasTipus = m_a.Nyitas.ForrasTipus;

    const bool kulonMod = m_a.Nyitas.ForrasId != 0
                          && (m_a.Nyitas.Mod == ::KiallitasMod::Storno || m_a.Nyitas.Mod == ::KiallitasMod::Modosito);
    const QString felirat = !kulonMod ? QStringLiteral("Új számla kiállítása")
                            : m_a.Nyitas.Mod == ::KiallitasMod::Storno
                                ? QStringLiteral("Érvénytelenítő (storno) számla kiállítása")
                                : QStringLiteral("Módosító (helyesbítő) számla kiállítása");
    setWindowTitle(felirat);
    AblakFejFelirat->setText(felirat);

    FejMegjelenites();
    TeteladatokFrissitese();
    CalcOsszesen();
    VezerlokModSzerint();
    return true;
}

bool TZododoKiallitForm::UjSzamlaBetoltese()
{
    // First cut of the loading: a new invoice, or an invoice opened as it is stored.
    TSzamlaAllapot& a = m_a;
    a.OsszesitesTiltva = true;
    a.KiallitoBetoltesFolyamatban = true;
    const bool szamla = a.Nyitas.ForrasTipus.isEmpty() && a.Nyitas.ForrasId > 0;
    std::optional<TSzamlaFej> fej;
    if (a.Nyitas.ForrasTipus.isEmpty()) {
        if (SzamlaMunkamenetLetrehozasa(m_db, szamla ? a.Nyitas.ForrasId : 0))
            fej = SzamlaFejBetoltese(m_db);
    } else {
        const std::optional<QList<int>> idk = IdListaErtelmezes(
            a.Nyitas.ForrasIdLista.isEmpty() ? QString::number(a.Nyitas.ForrasId) : a.Nyitas.ForrasIdLista);
        ForrasMunkamenetLetrehozasa(m_db, a.Nyitas.ForrasTipus, idk.value_or(QList<int>{}));
    }
    const QDate ma = QDate::currentDate();
    if (fej) {
        a.Fej = *fej;
        a.FelretettZododoForras = a.Fej.TipusInfo == QStringLiteral("F");
        a.Fej.NavStatus.reset();
        a.Fej.HivatkozasiSzam.clear();
        a.Fej.HivatkozasJelzo.clear();
        a.Fej.LogoId = 0;
        a.Fej.SzallitoKeszult.clear();
    } else {
        if (szamla)
            a.Nyitas.ForrasId = 0;
        a.Fej = TSzamlaFej{};
        a.Fej.Kelt = ma;
        a.Fej.Teljesites = ma;
        a.Fej.Esedekesseg = ma;
        a.Fej.FizmodKod = AlapertelmezettElem(m_listak.Fizmodok);
        a.Fej.Csoport1 = 0;
        for (const TValasztoElem& e : m_listak.Csoportok) {
            if (e.Alapertelmezett)
                a.Fej.Csoport1 = e.Id;
        }
        const TKiallitasDeviza* alap = nullptr;
        for (const TKiallitasDeviza& d : m_listak.Devizak) {
            if (d.Alapertelmezett && !alap)
                alap = &d;
        }
        if (!alap && !m_listak.Devizak.isEmpty())
            alap = &m_listak.Devizak.first();
        a.Fej.Devizanem = alap ? alap->Megnevezes : Main().FoDevizaNev;
        a.Fej.NyelvElso = Beallitas(m_db, "Elsődleges nyelv", "1").toInt();
        a.Fej.NyelvMasod = Beallitas(m_db, "Másodlagos nyelv", "1").toInt();
    }
    a.Fej.EzododoFile.clear();
    a.Fej.Kikuldve.clear();
    a.Fej.Kiegyenlites = QDate();
    a.Fej.Kiegyenlitve = Decimal();
    a.Fej.BuildNo = 0;
    a.Fej.PeldanySzam = 0;
    a.Fej.Kelt = ma;
    a.Fej.KiallitoNev = GetCegnevById(DataModule1().RendszerConnection(), Main().AktualisCegId)
                        + KisadozoFelirat(Beallitas(m_db, "KATA alany", "0") == QStringLiteral("1"));
    a.KeltMinimum = QDate(2009, 1, 1);
    ZododoEsedekessegBeallitas(m_db, a);

    a.KiallitoBetoltesFolyamatban = false;
    SzallitoiprofilBeallitasa(m_db, a, fej ? -1 : 0);
    a.Arfolyam = Decimal();
    a.ElozoDevizanem = a.Fej.Devizanem;
    DevizanemValtozas(m_db, a, a.Fej.Devizanem, {});
    SzamlaFejMentese(m_db, a.Fej);
    a.OsszesitesTiltva = false;
    return true;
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
    auto lista = [this](QComboBox* combo, const QList<TValasztoElem>& elemek, int id) {
        combo->clear();
        for (const TValasztoElem& e : elemek)
            combo->addItem(e.Megnevezes, e.Id);
        SetCombo(combo, id);
    };
    lista(DBFizmodkod, m_listak.Fizmodok, f.FizmodKod);
    lista(NyelvCombo1, m_listak.Nyelvek, f.NyelvElso);
    lista(NyelvCombo2, m_listak.Nyelvek, f.NyelvMasod);
    lista(DBCsoport1, m_listak.Csoportok, f.Csoport1);
    lista(SablonValasztasCombo, m_listak.Sablonok, m_a.SablonId);
    const bool sablon = m_listak.Sablonok.size() > 1
                        || (m_listak.Sablonok.size() == 1 && !m_listak.Sablonok.first().Alapertelmezett);
    SablonFelirat->setVisible(sablon);
    SablonValasztasCombo->setVisible(sablon);
    SablonValasztasClearBtn->setVisible(sablon);
    DBDevizanem->clear();
    for (const TKiallitasDeviza& d : m_listak.Devizak)
        DBDevizanem->addItem(d.Megnevezes, d.Id);
    DBDevizanem->setCurrentIndex(DBDevizanem->findText(f.Devizanem, Qt::MatchFixedString));

    DBKiallitonev->setText(f.KiallitoNev);
    DBKiallitoadatok->setPlainText(f.KiallitoAdatok);
    DBUgyfelnev->setText(f.UgyfelNev);
    DBUgyfeladatok->setPlainText(f.UgyfelAdatok);
    DBUgyfeladatok->setToolTip(DBUgyfelnev->isReadOnly() ? QStringLiteral("Kattintson duplán a vevő kiválasztásához!")
                                                         : QString());
    DBKelt->setMinimumDate(m_a.KeltMinimum);
    DBKelt->setDate(f.Kelt.isValid() ? f.Kelt : QDate::currentDate());
    DBTeljesites->setDate(f.Teljesites.isValid() ? f.Teljesites : DBKelt->date());
    DBEsedekesseg->setDate(f.Esedekesseg.isValid() ? f.Esedekesseg : DBKelt->date());
    m_belepesiKelt = DBKelt->date();
    ComboZododozasiMod->setCurrentText(m_a.EszamlaTipus ? kEszamla : kPapir);

    RtfBetoltes(f.FelsoMegjegyzes, *DBFelsoMemo->document());
    RtfBetoltes(f.AlsoMegjegyzes, *DBAlsoMemo->document());
    DBFelsoMemo->document()->setModified(false);
    DBAlsoMemo->document()->setModified(false);

    const bool felretett = f.ZododoSzam.startsWith(QStringLiteral("FELRE-"));
    DBZododoszam->setText(f.ZododoSzam);
    DBZododoszam->setVisible(!felretett);
    DBZododoszamFelirat->setVisible(!felretett);

    ArfolyamKiiras(m_a.Arfolyam);
    const bool hazai = f.Devizanem.compare(Main().FoDevizaNev, Qt::CaseInsensitive) == 0;
    GBPenznem->setEnabled(true);
    DBDevizanem->setEnabled(m_a.PenznemValaszthato);
    NyelvCombo1->setEnabled(m_a.PenznemValaszthato);
    NyelvCombo2->setEnabled(m_a.PenznemValaszthato);
    EditArfolyam->setEnabled(m_a.PenznemValaszthato && !hazai);
    UjArfolyamBtn->setEnabled(m_a.PenznemValaszthato && !hazai);

    if (const TKiallitasDeviza* d = AktualisDeviza())
        TetelModell->SetTizedesek(Main().MennyisegTizedes, d->TizedesEar, d->TizedesResz, f.Devizanem);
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

const TKiallitasDeviza* TZododoKiallitForm::AktualisDeviza() const
{
    for (const TKiallitasDeviza& d : m_listak.Devizak) {
        if (d.Megnevezes.compare(m_a.Fej.Devizanem, Qt::CaseInsensitive) == 0)
            return &d;
    }
    return nullptr;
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
    const bool storno = m_a.Nyitas.Mod == ::KiallitasMod::Storno;
    for (TAlakosGomb* g : {UjTetelBtn, ModositasBtn, MasolasBtn, TorlesBtn}) {
        g->setVisible(!storno);
        g->setEnabled(!storno);
    }
    for (QPushButton* g : {UjPartnerBtn, PartnerTallozBtn, PartnerAdatlapBtn}) {
        g->setVisible(!storno);
        g->setEnabled(!storno);
    }
    for (QAction* a : {ActUjPartner, ActPartnerTalloz, ActPartnerAdatlap})
        a->setEnabled(!storno);
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBUgyfelnev, DBUgyfeladatok, DBFizmodkod, DBTeljesites, DBEsedekesseg})
        w->setEnabled(!storno);
    const bool egyeb = m_a.Nyitas.Mod == ::KiallitasMod::Uj || m_a.Nyitas.Mod == ::KiallitasMod::Beszamitas;
    EgyebBtn->setVisible(egyeb);
    EgyebBtn->setEnabled(egyeb);
    SorrendFelAct->setEnabled(egyeb);
    SorrendLeAct->setEnabled(egyeb);
    KedvezmenyAct->setEnabled(egyeb);
    // The offset comes with its own issue.
    BeszamitasAct->setEnabled(egyeb && static_cast<bool>(Horgok.Beszamitas));
    setEnabled(true);
}

void TZododoKiallitForm::FokuszBeallitas()
{
    if (ArfolyamErtek() == Decimal() && EditArfolyam->isEnabled() && EditArfolyam->isVisibleTo(this))
        EditArfolyam->setFocus();
    else if (m_a.Nyitas.ForrasId == 0)
        DBUgyfelnev->setFocus();
    else if (m_a.Nyitas.Mod == ::KiallitasMod::Storno)
        MentesBtn->setFocus();
    else if (!m_a.Nyitas.ForrasTipus.isEmpty())
        DBFizmodkod->setFocus();
    else if (TetelModell->rowCount() > 0)
        wwDBGrid1->setFocus();
    else
        UjTetelBtn->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Lines

int TZododoKiallitForm::AktualisTetelId() const
{
    const QModelIndex i = wwDBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= TetelModell->Tetelek().size())
        return TetelModell->Tetelek().isEmpty() ? 0 : TetelModell->Tetelek().first().Id;
    return TetelModell->Tetelek()[i.row()].Id;
}

void TZododoKiallitForm::AktualisTetelBeallitas(int id)
{
    int sor = TetelModell->SorIdbol(id);
    if (sor < 0 && TetelModell->rowCount() > 0)
        sor = 0;
    if (sor >= 0)
        wwDBGrid1->setCurrentIndex(TetelModell->index(sor, 0));
}

void TZododoKiallitForm::TeteladatokFrissitese()
{
    const int id = AktualisTetelId();
    TetelModell->SetZaroltIg(m_a.UtolsoElozmenyTetelId);
    TetelModell->Betoltes(TetelekBetoltese(m_db, TempSzamlaTetel), m_listak.AfaRovidnevek);
    AktualisTetelBeallitas(id);
}

void TZododoKiallitForm::CalcOsszesen()
{
    if (m_a.OsszesitesTiltva)
        return;
    wwDBGrid1UpdateFooter(::CalcOsszesen(m_db, m_a));
}

void TZododoKiallitForm::wwDBGrid1UpdateFooter(const TSzamlaOsszesen& o)
{
    Lablec->Torles();
    const int db = TetelModell->rowCount();
    if (db > 0)
        Lablec->SetSzoveg(QStringLiteral("TERMEKNEV"), QStringLiteral("Összesen %1 tétel").arg(db));
    if (!o.Mee.isEmpty()) {
        Lablec->SetSzoveg(QStringLiteral("MENNYISEG"), SzamFormazas(Main().MennyisegTizedes, o.Mennyiseg));
        Lablec->SetSzoveg(QStringLiteral("MEE"), o.Mee);
    }
    const TKiallitasDeviza* d = AktualisDeviza();
    const int t = d ? d->TizedesVeg : 2;
    const QString deviza = u' ' + m_a.Fej.Devizanem;
    Lablec->SetSzoveg(QStringLiteral("NETTO"), SzamFormazas(t, o.Netto) + deviza);
    Lablec->SetSzoveg(QStringLiteral("AFA"), SzamFormazas(t, o.Afa) + deviza);
    Lablec->SetSzoveg(QStringLiteral("BRUTTO"), SzamFormazas(t, o.Brutto) + deviza);
}

void TZododoKiallitForm::TetelMeghivas(bool add, int masoltId)
{
    // The line editor comes through its seam; without it there is nothing to open.
    if (!Horgok.TetelSzerkesztes)
        return;
    FejVisszairas();
    if (Horgok.TetelSzerkesztes(this, m_a, add, masoltId, add ? 0 : AktualisTetelId())) {
        TeteladatokFrissitese();
        CalcOsszesen();
    }
}

void TZododoKiallitForm::ActUjTetelExecute()
{
    TetelMeghivas(true, 0);
}

void TZododoKiallitForm::ActMasolasExecute()
{
    if (const int id = AktualisTetelId(); id != 0)
        TetelMeghivas(true, id);
}

void TZododoKiallitForm::ActModositasExecute()
{
    if (TetelModell->rowCount() == 0) {
        ActUjTetelExecute();
        return;
    }
    if (AktualisTetelId() <= m_a.UtolsoElozmenyTetelId) {
        FigyelmeztetoUzenet(QStringLiteral("Számla előzmények miatt ez a tétel nem módosítható!"));
        return;
    }
    TetelMeghivas(false, 0);
}

void TZododoKiallitForm::ActTorlesExecute()
{
    if (TetelModell->rowCount() == 0)
        return;
    const int id = AktualisTetelId();
    if (id <= m_a.UtolsoElozmenyTetelId) {
        FigyelmeztetoUzenet(QStringLiteral("Számla előzmények miatt ez a tétel nem törölhető!"));
        return;
    }
    const int sor = TetelModell->SorIdbol(id);
    const QString nev = sor >= 0 ? TetelModell->Tetelek()[sor].TermekNev : QString();
    if (!IgenNemKerdes(QStringLiteral("Törlés (") + nev + u')',
                       QStringLiteral("Biztos benne, hogy törölni szeretné ezt a tételt?")))
        return;
    TetelTorlese(m_db, TempSzamlaTetel, id);
    TeteladatokFrissitese();
    CalcOsszesen();
}

void TZododoKiallitForm::BizonylatTetelSorrendAllitas(const QString& irany)
{
    const int uj = TetelSorMozgatas(m_db, AktualisTetelId(), irany, TempSzamlaTetel);
    if (uj > 0) {
        TeteladatokFrissitese();
        AktualisTetelBeallitas(uj);
        CalcOsszesen();
    }
}

void TZododoKiallitForm::KedvezmenyActExecute()
{
    if (!JogosultsagEllenorzes(QStringLiteral("KEDVEZMENYMODOSITAS")))
        return;
    EgyebBtn->setFocus();
    if (TetelModell->rowCount() == 0) {
        FigyelmeztetoUzenet(QStringLiteral("Először rögzítsen tételeket a bizonylatra az Új tétel gombra kattintva!"));
        return;
    }
    if (Horgok.Atarazas) {
        FejVisszairas();
        Horgok.Atarazas(this, m_a);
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

void TZododoKiallitForm::UgyfelTallozas(const QString& keresoSzoveg)
{
    FejVisszairas();
    const int id = PartnerValasztas(this, m_a.Fej.UgyfelId, keresoSzoveg,
                                    m_a.Fej.UgyfelId != 0 ? QString() : DBUgyfelnev->text());
    if (id > 0) {
        UgyfelValasztas(id);
        VevoKintlevosegEllenorzes(m_db, m_a.Fej.UgyfelId,
                                  m_a.Nyitas.ForrasTipus == ForrasDijbekero ? m_a.Nyitas.ForrasId : 0);
    }
}

void TZododoKiallitForm::UgyfelValasztas(int ugyfelId)
{
    UgyfelAdatokBeallitasa(m_db, m_a, ugyfelId, true, true);
    SzamlaFejMentese(m_db, m_a.Fej);
    FejMegjelenites();
    if (DBFizmodkod->isEnabled())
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
    if (szerk.exec() == QDialog::Accepted && szerk.MentettId > 0)
        UgyfelValasztas(szerk.MentettId);
}

void TZododoKiallitForm::SzallitoiProfilValasztas(int profilId)
{
    FejVisszairas();
    SzallitoiprofilBeallitasa(m_db, m_a, profilId);
    if (!m_a.BetoltesFolyamatban)
        BizonylatTombFelajanlasMeghivasa(m_db, m_a);
    SzamlaFejMentese(m_db, m_a.Fej);
    FejMegjelenites();
}

void TZododoKiallitForm::BizonylattombMenuClick(int tombId)
{
    FejVisszairas();
    m_a.BizonylattombId = tombId;
    m_a.ForrasElotagKell = false;
    ZododoszamBeallitas(m_db, m_a, false);
    SzamlaFejMentese(m_db, m_a.Fej);
    FejMegjelenites();
}

void TZododoKiallitForm::FizmodValtas()
{
    FejVisszairas();
    ZododoEsedekessegBeallitas(m_db, m_a);
    if (!m_a.BetoltesFolyamatban)
        BizonylatTombFelajanlasMeghivasa(m_db, m_a);
    SzamlaFejMentese(m_db, m_a.Fej);
    FejMegjelenites();
}

void TZododoKiallitForm::DevizaValtas()
{
    FejVisszairas();
    const QString regi = m_a.Fej.Devizanem;
    const QString uj = DBDevizanem->currentText();
    m_a.ElozoDevizanem = regi;
    TSzamlaFejAblakok ablakok;
    ablakok.ArfolyamMegadas = [this, regi, uj](const ArfolyamKerdes&) {
        return ArfolyamMegadas(m_db, regi, uj, m_a.ArfolyamSzabaly, ArfolyamDatum(), this, UjArfolyamRogzitese);
    };
    DevizanemValtozas(m_db, m_a, uj, ablakok);
    SzamlaFejMentese(m_db, m_a.Fej);
    FejMegjelenites();
    TeteladatokFrissitese();
    CalcOsszesen();
}

void TZododoKiallitForm::ArfolyamErtekadasa(const QString& szabaly)
{
    if (!GBPenznem->isEnabled() || !m_a.PenznemValaszthato)
        return;
    FejVisszairas();
    if (m_a.Fej.Devizanem.compare(Main().FoDevizaNev, Qt::CaseInsensitive) == 0) {
        m_a.Arfolyam = Decimal(1);
    } else {
        const QDate datum = szabaly.contains(QStringLiteral("TELJESITES")) ? m_a.Fej.Teljesites : m_a.Fej.Kelt;
        m_a.Arfolyam = TaroltArfolyam(m_db, m_a.Fej.Devizanem, datum, ElottiArfolyamSzabaly(szabaly));
    }
    ArfolyamKiiras(m_a.Arfolyam);
}

QDate TZododoKiallitForm::ArfolyamDatum() const
{
    return m_a.ArfolyamSzabaly.contains(QStringLiteral("TELJESITES")) ? DBTeljesites->date() : DBKelt->date();
}

void TZododoKiallitForm::UjArfolyamBtnClick(const Decimal& javaslat)
{
    if (!JogosultsagEllenorzes(QStringLiteral("ARFOLYAM_UJ")))
        return;
    const QDate datum = ArfolyamDatum();
    if (!UjArfolyamRogzitheto(datum, QDate::currentDate())) {
        FigyelmeztetoUzenet(JovobeliArfolyamUzenet);
        return;
    }
    if (const std::optional<Decimal> ertek = UjArfolyamRogzitese(m_a.Fej.Devizanem, datum, javaslat, this)) {
        m_a.Arfolyam = *ertek;
        ArfolyamKiiras(*ertek);
    }
}

void TZododoKiallitForm::EditArfolyamExit()
{
    const Decimal ertek = ArfolyamErtek();
    ArfolyamKiiras(ertek);
    m_a.Arfolyam = ertek;
    // A rate typed over an empty box is offered for the rate table, once.
    if (!m_a.ArfolyamRogzitesTiltott && m_belepesiArfolyam == Decimal() && ertek != Decimal()
        && UjArfolyamRogzitheto(ArfolyamDatum(), QDate::currentDate()))
        Muvelet([this, ertek] { UjArfolyamBtnClick(ertek); });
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
    if (!Horgok.SablonValasztas)
        return;
    Horgok.SablonValasztas(m_db, m_a);
    SzamlaFejMentese(m_db, m_a.Fej);
    FejMegjelenites();
}

void TZododoKiallitForm::DBKeltExit()
{
    if (DBKelt->date() == m_belepesiKelt)
        return;
    m_belepesiKelt = DBKelt->date();
    Muvelet([this] {
        FejVisszairas();
        if (m_a.TeljesitesSzabaly != QStringLiteral("TELJBOLFIZHAT"))
            ZododoEsedekessegBeallitas(m_db, m_a);
        if (m_a.ArfolyamSzabaly.contains(QStringLiteral("KELT")))
            ArfolyamErtekadasa(m_a.ArfolyamSzabaly);
        if (m_a.Fej.Kelt.year() != m_a.Fej.ZododoEv)
            ZododoszamBeallitas(m_db, m_a, false);
        SzamlaFejMentese(m_db, m_a.Fej);
        FejMegjelenites();
    });
}

void TZododoKiallitForm::DBKeltClick()
{
    if (!DBKelt->isReadOnly())
        return;
    FigyelmeztetoUzenet(Beallitas(m_db, "NAVONLINE-USER", "").isEmpty()
                            ? QStringLiteral("A számla kelte módosítása nincs engedélyezve!")
                            : QStringLiteral("A NAV online kapcsolat miatt a számla kelte módosítása nem "
                                             "engedélyezett!"));
}

// ---------------------------------------------------------------------------------------------
// Save, preview, park

void TZododoKiallitForm::RendbenKattintas()
{
    Muvelet([this] { Mentes(); });
}

void TZododoKiallitForm::Mentes()
{
    // The save road comes through its seam.
    if (!Horgok.Mentes)
        return;
    MentesBtn->setFocus();
    FejVisszairas();
    const int id = Horgok.Mentes(this, m_a);
    if (id > 0) {
        m_a.MentettId = id;
        QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
    }
}

void TZododoKiallitForm::Elonezet()
{
    if (!Horgok.Elonezet)
        return;
    PreviewBtn->setFocus();
    FejVisszairas();
    Horgok.Elonezet(this, m_a);
}

void TZododoKiallitForm::Felretesz()
{
    if (!Horgok.Felretetel)
        return;
    FelreteszBtn->setFocus();
    FejVisszairas();
    const int id = Horgok.Felretetel(this, m_a);
    if (id > 0) {
        m_a.MentettId = id;
        QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
    }
}

void TZododoKiallitForm::Muvelet(const std::function<void()>& munka)
{
    // A flag, not setEnabled(false): the dialogs an action opens are children of the window
    // and would be disabled with it.
    if (m_muveletFut || !isEnabled())
        return;
    m_muveletFut = true;
    try {
        munka();
    } catch (const AdatbazisHiba& e) {
        m_muveletFut = false;
        HibaUzenet(e.Szoveg());
        return;
    }
    m_muveletFut = false;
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
    if (o == DBKelt) {
        if (e->type() == QEvent::MouseButtonPress && DBKelt->isReadOnly()) {
            DBKeltClick();
            return true;
        }
        if (e->type() == QEvent::FocusIn)
            m_belepesiKelt = DBKelt->date();
        if (e->type() == QEvent::FocusOut && !m_kitoltes)
            DBKeltExit();
    }
    if ((o == DBUgyfelnev || o == DBUgyfeladatok->viewport()) && e->type() == QEvent::MouseButtonDblClick
        && DBUgyfelnev->isReadOnly() && DBUgyfelnev->isEnabled()) {
        Muvelet([this] { UgyfelTallozas(QString()); });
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
        m_a.SzarmaztatasSzoveg.clear(); // the source note is no longer kept up by the window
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
            Muvelet([this] { ActModositasExecute(); });
            wwDBGrid1->setFocus();
            return true;
        }
    }
    if (o == wwDBGrid1 && e->type() == QEvent::FocusIn) {
        MentesBtn->setDefault(false);
        if (TetelModell->rowCount() == 0 && static_cast<QFocusEvent*>(e)->reason() != Qt::OtherFocusReason
            && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason && UjTetelBtn->isEnabled())
            QTimer::singleShot(0, this, [this] {
                Muvelet([this] { ActUjTetelExecute(); });
                wwDBGrid1->setFocus(Qt::OtherFocusReason);
            });
    }
    if (o == wwDBGrid1 && e->type() == QEvent::FocusOut && !Main().EnterNavigacio)
        MentesBtn->setDefault(true);
    return TAlapAblak::eventFilter(o, e);
}

void TZododoKiallitForm::keyPressEvent(QKeyEvent* e)
{
    // With Enter navigation, Enter moves to the next field; in the grid it modifies the line.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && Main().EnterNavigacio) {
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
        if (!IgenNemKerdes(QStringLiteral("Kérdés"), kMegseKerdes))
            return;
    }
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
