#include "invoice/ui/keziszamlarogzit.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

namespace {

const QString kHivoForm = u"KeziszamlaRogzitForm"_s;

QLabel* Cimke(const QString& szoveg, QWidget* szulo)
{
    auto* l = new QLabel(szoveg, szulo);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

TKeziszamlaRogzitForm::TKeziszamlaRogzitForm(QWidget* parent) : TAlapAblak(parent), m_db(DataModule1().MainConnection())
{
    setObjectName(u"KeziszamlaRogzitForm"_s);
    TEgyPeldany<TKeziszamlaRogzitForm>::Bejelentkezes(this);
    Fejlec(KeziUjFelirat, u"BigZododo"_s);
    SetAtmeretezheto(true);
    AzonnaliBezaras = new QTimer(this);
    AzonnaliBezaras->setSingleShot(true);
    AzonnaliBezaras->setInterval(1);
    connect(AzonnaliBezaras, &QTimer::timeout, this, [this] {
        AzonnaliBezaras->stop();
        m_k.a.AzonnaliBezarasKert = true;
        done(QDialog::Rejected);
    });
    Epites();
}

TKeziszamlaRogzitForm::~TKeziszamlaRogzitForm()
{
    TEgyPeldany<TKeziszamlaRogzitForm>::Kijelentkezes(this);
    if (m_munkamenet) {
        try {
            SzamlaMunkamenetTorlese(m_db, KeziSzamlaTablak);
        } catch (const AdatbazisHiba&) {
            // the connection is gone: so are its temporary tables
        }
    }
}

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
    DBFelsoMemo->setTabChangesFocus(true);
    DBFelsoMemo->setFixedHeight(DBFelsoMemo->fontMetrics().lineSpacing() * 2 + 12);
    DBFelsoMemo->installEventFilter(this);
    memoFelirat->setBuddy(DBFelsoMemo);
    fo->addWidget(memoFelirat);
    fo->addWidget(DBFelsoMemo);
    ActFelsoMemoFocus = new QAction(this);
    ActFelsoMemoFocus->setObjectName(u"ActFelsoMemoFocus"_s);
    ActFelsoMemoFocus->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    ActFelsoMemoFocus->setShortcutContext(Qt::WindowShortcut);
    addAction(ActFelsoMemoFocus);
    connect(ActFelsoMemoFocus, &QAction::triggered, this, [this] {
        if (isEnabled())
            DBFelsoMemo->setFocus();
    });

    wwDBGrid1 = new QTableView(Tartalom());
    wwDBGrid1->setObjectName(u"wwDBGrid1"_s);
    TetelModell = new TSzamlaTetelModell(m_k.a, this);
    wwDBGrid1->setModel(TetelModell);
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->verticalHeader()->hide();
    wwDBGrid1->horizontalHeader()->setSectionsMovable(true);
    GridBetutipusBeallitas(wwDBGrid1);
    wwDBGrid1->installEventFilter(this);
    connect(wwDBGrid1, &QTableView::doubleClicked, this,
            [this] { Muvelet([this] { TetelMeghivas(TetelHivasModositas(m_db, m_k.a, AktualisTetelId())); }); });
    connect(wwDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& uj) {
        if (uj.isValid() && uj.row() < TetelModell->TetelSzam()
            && TetelSorValtas(m_k.a, TetelModell->Tetel(uj.row()).Id))
            TetelModell->Ujrafestes();
    });
    Lablec = new TRacsLablec(wwDBGrid1, TetelModell, Tartalom());
    auto* racs = new QVBoxLayout;
    racs->setSpacing(0);
    racs->addWidget(wwDBGrid1, 1);
    racs->addWidget(Lablec);
    fo->addLayout(racs, 1);
    for (auto jel : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
        connect(wwDBGrid1->horizontalHeader(), jel, this, [this] {
            if (m_megjelenitve && !m_kitoltes)
                GridOszlopokMentese(wwDBGrid1, KeziTetelRacsKulcs);
        });

    GombsavEpites();
    TetelForm = new TBizonylatKiallitTetelForm(m_db, this);
    TetelForm->setObjectName(u"BizonylatKiallitTetelForm"_s);
    m_felepitve = true;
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
    DBZododoszam->setMinimumWidth(QFontMetrics(f).horizontalAdvance(u"MMMMMM0000000"_s));
    szamSor->addWidget(DBZododoszam);
    racs->addLayout(szamSor, 0, 0, 1, 3);

    KiallitoGroup = new QGroupBox(u"Kiállító"_s, w);
    auto* k = new QVBoxLayout(KiallitoGroup);
    DBKiallitonev = new QLineEdit(KiallitoGroup);
    DBKiallitonev->setObjectName(u"DBKiallitonev"_s);
    DBKiallitonev->setMaxLength(100);
    DBKiallitoadatok = new QPlainTextEdit(KiallitoGroup);
    DBKiallitoadatok->setObjectName(u"DBKiallitoadatok"_s);
    DBKiallitoadatok->setReadOnly(true);
    DBKiallitoadatok->setToolTip(u"Kattintson ide a szállítói profil megváltoztatásához!"_s);
    DBKiallitoadatok->viewport()->installEventFilter(this);
    DBKiallitoadatok->viewport()->setCursor(Qt::PointingHandCursor);
    DBKiallitoadatok->setFixedHeight(DBKiallitoadatok->fontMetrics().lineSpacing() * 6 + 10);
    SzallitoProfilMenu = new QMenu(this);
    k->addWidget(DBKiallitonev);
    k->addWidget(DBKiallitoadatok);
    racs->addWidget(KiallitoGroup, 1, 0);

    GBPenznem = new QGroupBox(u"Számla pénzneme"_s, w);
    GBPenznem->setObjectName(u"GBPenznem"_s);
    auto* p = new QGridLayout(GBPenznem);
    DBDevizanem = new QComboBox(GBPenznem);
    DBDevizanem->setObjectName(u"DBDevizanem"_s);
    EditArfolyam = new QLineEdit(GBPenznem);
    EditArfolyam->setObjectName(u"EditArfolyam"_s);
    EditArfolyam->setAlignment(Qt::AlignRight);
    EditArfolyam->setMaxLength(14);
    EditArfolyam->setContextMenuPolicy(Qt::CustomContextMenu);
    EditArfolyam->installEventFilter(this);
    UjArfolyamBtn = new QToolButton(GBPenznem);
    UjArfolyamBtn->setObjectName(u"UjArfolyamBtn"_s);
    UjArfolyamBtn->setText(u"+"_s);
    UjArfolyamBtn->setToolTip(u"Árfolyam rögzítése"_s);
    PopupArfolyam = new QMenu(this);
    for (const auto& [felirat, szabaly] : ArfolyamSzabalyMenuElemek()) {
        QAction* a = PopupArfolyam->addAction(felirat);
        a->setData(szabaly);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, sz = szabaly] {
            Muvelet([this, sz] {
                FejVisszairas();
                ArfolyamSzabalyValasztas(m_db, m_k.a, sz);
                ArfolyamMezoAllapot();
            });
        });
    }
    connect(EditArfolyam, &QWidget::customContextMenuRequested, this, [this](const QPoint& hely) {
        for (QAction* a : PopupArfolyam->actions())
            a->setChecked(a->data().toString() == m_k.a.ArfolyamSzabaly);
        PopupArfolyam->popup(EditArfolyam->mapToGlobal(hely));
    });
    p->addWidget(Cimke(u"Pénznem:"_s, GBPenznem), 0, 0);
    p->addWidget(DBDevizanem, 0, 1, 1, 2);
    p->addWidget(Cimke(u"Árfolyam:"_s, GBPenznem), 1, 0);
    p->addWidget(EditArfolyam, 1, 1);
    p->addWidget(UjArfolyamBtn, 1, 2);
    p->setRowStretch(2, 1);
    racs->addWidget(GBPenznem, 1, 1);
    connect(DBDevizanem, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_kitoltes)
            Muvelet([this] { DevizaValtas(); });
    });
    connect(UjArfolyamBtn, &QToolButton::clicked, this,
            [this] { Muvelet([this] { UjArfolyamBtnClick(ArfolyamErtek()); }); });

    VevoGroup = new QGroupBox(u"Vevő"_s, w);
    auto* v = new QVBoxLayout(VevoGroup);
    DBUgyfelnev = new QLineEdit(VevoGroup);
    DBUgyfelnev->setObjectName(u"DBUgyfelnev"_s);
    DBUgyfelnev->setMaxLength(100);
    DBUgyfelnev->installEventFilter(this);
    DBUgyfeladatok = new QPlainTextEdit(VevoGroup);
    DBUgyfeladatok->setObjectName(u"DBUgyfeladatok"_s);
    DBUgyfeladatok->setReadOnly(true);
    DBUgyfeladatok->installEventFilter(this);
    DBUgyfeladatok->viewport()->installEventFilter(this);
    DBUgyfeladatok->setFixedHeight(DBUgyfeladatok->fontMetrics().lineSpacing() * 4 + 10);
    auto gomb = [&](const QString& nev, const QString& felirat, Qt::Key kulcs, const std::function<void()>& munka) {
        auto* g = new QPushButton(felirat, VevoGroup);
        g->setObjectName(nev);
        auto* akcio = new QAction(felirat, this);
        akcio->setShortcut(QKeySequence(kulcs));
        akcio->setShortcutContext(Qt::WindowShortcut);
        addAction(akcio);
        connect(akcio, &QAction::triggered, this, [this, munka] { Muvelet(munka); });
        connect(g, &QPushButton::clicked, akcio, &QAction::trigger);
        return g;
    };
    UjPartnerBtn = gomb(u"UjPartnerBtn"_s, u"Új vevő felvitele [F2]"_s, Qt::Key_F2,
                        [this] { PartnerSzerkMeghivas(0); });
    PartnerTallozBtn = gomb(u"PartnerTallozBtn"_s, u"Keresés [F3]"_s, Qt::Key_F3, [this] { UgyfelTallozas({}); });
    PartnerAdatlapBtn = gomb(u"PartnerAdatlapBtn"_s, u"Adatlap [F6]"_s, Qt::Key_F6, [this] {
        FejVisszairas();
        if (PartnerAdatlapNyithato(m_k.a))
            PartnerSzerkMeghivas(m_k.a.Fej.UgyfelId);
    });
    auto* gombok = new QHBoxLayout;
    gombok->addWidget(UjPartnerBtn);
    gombok->addWidget(PartnerTallozBtn);
    gombok->addWidget(PartnerAdatlapBtn);
    v->addWidget(DBUgyfelnev);
    v->addWidget(DBUgyfeladatok);
    v->addLayout(gombok);
    racs->addWidget(VevoGroup, 1, 2);
    racs->setColumnStretch(0, 4);
    racs->setColumnStretch(1, 3);
    racs->setColumnStretch(2, 4);
    return w;
}

QWidget* TKeziszamlaRogzitForm::AdatsorEpites()
{
    auto* w = new QWidget(Tartalom());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    auto datum = [&](const QString& nev) {
        auto* d = new QDateEdit(w);
        d->setObjectName(nev);
        d->setCalendarPopup(true);
        d->setDisplayFormat(u"yyyy.MM.dd."_s);
        d->setDateRange(QDate(1980, 1, 1), QDate(2099, 12, 31));
        d->installEventFilter(this);
        return d;
    };
    DBFizmodkod = new QComboBox(w);
    DBFizmodkod->setObjectName(u"DBFizmodkod"_s);
    DBFizmodkod->setMinimumContentsLength(14);
    DBKelt = datum(u"DBKelt"_s);
    DBTeljesites = datum(u"DBTeljesites"_s);
    DBEsedekesseg = datum(u"DBEsedekesseg"_s);
    DBCsoport1 = new QComboBox(w);
    DBCsoport1->setObjectName(u"DBCsoport1"_s);
    DBCsoport1->setMinimumContentsLength(14);
    Csoport1ClearBtn = new QToolButton(w);
    Csoport1ClearBtn->setText(u"×"_s);
    Csoport1ClearBtn->setToolTip(u"Kiválasztás törlése"_s);
    Csoport1ClearBtn->setAutoRaise(true);
    h->addWidget(Cimke(u"Fizetési mód:"_s, w));
    h->addWidget(DBFizmodkod);
    h->addSpacing(8);
    h->addWidget(Cimke(u"Számla kelte:"_s, w));
    h->addWidget(DBKelt);
    h->addSpacing(8);
    h->addWidget(Cimke(u"Teljesítés:"_s, w));
    h->addWidget(DBTeljesites);
    h->addSpacing(8);
    h->addWidget(Cimke(u"Fizetési határidő:"_s, w));
    h->addWidget(DBEsedekesseg);
    h->addStretch(1);
    h->addWidget(Cimke(u"Számlacsoport:"_s, w));
    h->addWidget(DBCsoport1);
    h->addWidget(Csoport1ClearBtn);
    connect(DBFizmodkod, &QComboBox::currentIndexChanged, this, [this] {
        if (m_kitoltes)
            return;
        // Only the due date follows the payment method.
        Muvelet([this] {
            FejSzabaly([this] {
                ZododoEsedekessegBeallitas(m_db, m_k.a);
                return true;
            });
            CalcOsszesen();
        });
    });
    connect(Csoport1ClearBtn, &QToolButton::clicked, this, [this] {
        m_k.a.Fej.Csoport1 = 0;
        DBCsoport1->setCurrentIndex(-1);
    });
    return w;
}

void TKeziszamlaRogzitForm::GombsavEpites()
{
    UjTetelBtn = GombHozzaadasa(u"Új tétel"_s, QKeySequence(Qt::Key_Insert), u"Uj"_s, GombOldal::Bal);
    UjTetelBtn->setObjectName(u"UjTetelBtn"_s);
    ModositasBtn = GombHozzaadasa(u"Módosítás"_s, QKeySequence(Qt::ALT | Qt::Key_D), u"Modosit"_s, GombOldal::Bal);
    ModositasBtn->setObjectName(u"ModositasBtn"_s);
    MasolasBtn = GombHozzaadasa(u"Másolás"_s, QKeySequence(Qt::CTRL | Qt::Key_Insert), u"Masolas"_s, GombOldal::Bal);
    MasolasBtn->setObjectName(u"MasolasBtn"_s);
    TorlesBtn = GombHozzaadasa(u"Törlés"_s, QKeySequence(Qt::CTRL | Qt::Key_Delete), u"Torles"_s, GombOldal::Bal);
    TorlesBtn->setObjectName(u"TorlesBtn"_s);
    MentesBtn = RendbenGombHozzaadasa(u"&Mentés"_s, u"Rendben"_s);
    MegseBtn = MegseGombHozzaadasa();
    connect(UjTetelBtn, &QPushButton::clicked, this,
            [this] { Muvelet([this] { TetelMeghivas(TetelHivasUj(m_k.a)); }); });
    connect(ModositasBtn, &QPushButton::clicked, this,
            [this] { Muvelet([this] { TetelMeghivas(TetelHivasModositas(m_db, m_k.a, AktualisTetelId())); }); });
    connect(MasolasBtn, &QPushButton::clicked, this,
            [this] { Muvelet([this] { TetelMeghivas(TetelHivasMasolas(m_k.a, AktualisTetelId())); }); });
    connect(TorlesBtn, &QPushButton::clicked, this, [this] {
        Muvelet([this] {
            if (TetelModell->rowCount() > 0 && TetelTorlesMuvelet(m_db, m_k.a, AktualisTetelId())) {
                TeteladatokFrissitese();
                CalcOsszesen();
            }
        });
    });
}

void TKeziszamlaRogzitForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    if (!e->spontaneous() && !m_megjelenitve) {
        m_megjelenitve = true;
        FormShow();
    }
}

void TKeziszamlaRogzitForm::RacsBeallitas()
{
    const double arany = logicalDpiX() / 96.0;
    setMinimumSize(qRound(1024 * arany), qRound(600 * arany));
    QList<TTetelOszlop> oszlopok = TetelRacsOszlopok(m_db);
    for (TTetelOszlop& o : oszlopok)
        if (o.Mezo.compare(u"TERMEKNEV"_s, Qt::CaseInsensitive) == 0)
            o.Felirat = u"Megnevezés"_s;
    TetelRacsBeallitas(wwDBGrid1, TetelModell, oszlopok, KeziTetelRacsKulcs);
}

void TKeziszamlaRogzitForm::FormShow()
{
    AzonnaliBezaras->stop();
    m_kitoltes = true;
    m_k = TKeziSzamla{};
    m_k.ModositandoId = ModositandoId;
    m_k.a.Nyitas.ForrasId = ModositandoId != 0 ? ModositandoId : ForrasId;
    try {
        m_munkamenet = true;
        m_nyitas = KeziZododoMegnyitasa(m_db, m_k, FejAblakok());
        if (m_nyitas.Bezaras) {
            m_kitoltes = false;
            AzonnaliBezaras->start();
            return;
        }
        RacsBeallitas();
        NyitasMegjelenites();
        FejMegjelenites();
        TeteladatokFrissitese();
        CalcOsszesen();
    } catch (const AdatbazisHiba& e) {
        m_kitoltes = false;
        HibaUzenet(e.Szoveg());
        AzonnaliBezaras->start();
        return;
    }
    ForrasId = m_k.a.Nyitas.ForrasId;
    m_kitoltes = false;
    setEnabled(true);
    DBZododoszam->setFocus();
}

void TKeziszamlaRogzitForm::NyitasMegjelenites()
{
    const TKeziNyitasEredmeny& e = m_nyitas;
    setWindowTitle(e.Felirat);
    AblakFejFelirat->setText(e.Felirat);
    ModositasBtn->SetBillentyu(e.EnterNavigacio ? QKeySequence(Qt::Key_Enter) : QKeySequence(Qt::ALT | Qt::Key_D));
    for (QWidget* w : std::initializer_list<QWidget*>{DBFelsoMemo, UjPartnerBtn, PartnerTallozBtn, PartnerAdatlapBtn})
        w->setFocusPolicy(e.EnterNavigacio ? Qt::ClickFocus : Qt::StrongFocus);
    MentesBtn->setDefault(!e.EnterNavigacio);
    DBUgyfelnev->setReadOnly(e.UgyfelnevCsakOlvashato);
    DBUgyfeladatok->setToolTip(e.UgyfelnevCsakOlvashato ? u"Kattintson duplán a vevő címadatainak szerkesztéséhez!"_s
                                                        : QString());
    // The issue date is always editable here, but never after today.
    DBKelt->setMaximumDate(QDate::currentDate());
    SzallitoProfilMenu->clear();
    for (const auto& [felirat, id] : e.ProfilMenu.Elemek) {
        QAction* a = SzallitoProfilMenu->addAction(felirat);
        connect(a, &QAction::triggered, this, [this, id] {
            Muvelet([this, id] { FejSzabaly([&] { return SzallitoiProfilValasztas(m_db, m_k.a, id); }); });
        });
    }
}

void TKeziszamlaRogzitForm::FejMegjelenites()
{
    const bool regi = m_kitoltes;
    m_kitoltes = true;
    const TSzamlaFej& f = m_k.a.Fej;
    const TSzamlaListak& l = m_nyitas.Listak;
    auto lista = [](QComboBox* combo, const QList<TListaElem>& elemek, int id) {
        combo->clear();
        for (const TListaElem& e : elemek)
            combo->addItem(e.Megnevezes, e.Id);
        combo->setCurrentIndex(combo->findData(id));
    };
    lista(DBFizmodkod, l.Fizmodok, f.FizmodKod);
    lista(DBCsoport1, l.Csoportok, f.Csoport1);
    lista(DBDevizanem, l.Devizanemek, 0);
    DBDevizanem->setCurrentIndex(DBDevizanem->findText(f.Devizanem, Qt::MatchFixedString));
    DBZododoszam->setText(f.ZododoSzam);
    DBKiallitonev->setText(f.KiallitoNev);
    DBKiallitoadatok->setPlainText(f.KiallitoAdatok);
    DBUgyfelnev->setText(f.UgyfelNev);
    DBUgyfeladatok->setPlainText(f.UgyfelAdatok);
    DBKelt->setDate(f.Kelt.isValid() ? f.Kelt : QDate::currentDate());
    DBTeljesites->setDate(f.Teljesites.isValid() ? f.Teljesites : DBKelt->date());
    DBEsedekesseg->setDate(f.Esedekesseg.isValid() ? f.Esedekesseg : DBKelt->date());
    DBFelsoMemo->setPlainText(f.FelsoMegjegyzes);
    ArfolyamMezoAllapot();
    const TizedesBeallitasok t = TizedesBeallitasBontas(f.TizedesBeallitasok);
    TetelModell->SetTizedesek(Main().MennyisegTizedes, t.Egysegar, t.Reszosszeg, f.Devizanem);
    m_kitoltes = regi;
}

void TKeziszamlaRogzitForm::ArfolyamMezoAllapot()
{
    const bool regi = m_kitoltes;
    m_kitoltes = true;
    EditArfolyam->setText(SzamFormazas(4, m_k.a.Arfolyam));
    // Any currency but the home one takes a rate.
    const bool deviza = m_k.a.Fej.Devizanem.trimmed().compare(Main().FoDevizaNev.trimmed(), Qt::CaseInsensitive) != 0;
    EditArfolyam->setEnabled(deviza);
    UjArfolyamBtn->setEnabled(deviza);
    m_kitoltes = regi;
}

void TKeziszamlaRogzitForm::FejVisszairas()
{
    TSzamlaFej& f = m_k.a.Fej;
    f.ZododoSzam = DBZododoszam->text();
    f.KiallitoNev = DBKiallitonev->text();
    if (!DBUgyfelnev->isReadOnly() && DBUgyfelnev->text() != f.UgyfelNev) {
        // A name typed by hand is no partner of the register.
        f.UgyfelNev = DBUgyfelnev->text();
        f.UgyfelId = 0;
    }
    f.FizmodKod = DBFizmodkod->currentIndex() < 0 ? 0 : DBFizmodkod->currentData().toInt();
    f.Csoport1 = DBCsoport1->currentIndex() < 0 ? 0 : DBCsoport1->currentData().toInt();
    f.Kelt = DBKelt->date();
    f.Teljesites = DBTeljesites->date();
    f.Esedekesseg = DBEsedekesseg->date();
    f.FelsoMegjegyzes = DBFelsoMemo->toPlainText();
    m_k.a.Arfolyam = ArfolyamErtek();
    SzamlaFejMentese(m_db, f, m_k.a.Tablak);
}

void TKeziszamlaRogzitForm::FejSzabaly(const std::function<bool()>& szabaly)
{
    FejVisszairas();
    if (!szabaly())
        return;
    SzamlaFejMentese(m_db, m_k.a.Fej, m_k.a.Tablak);
    FejMegjelenites();
}

Decimal TKeziszamlaRogzitForm::ArfolyamErtek() const
{
    return ArfolyamSzovegbol(EditArfolyam->text()).value_or(Decimal());
}

int TKeziszamlaRogzitForm::AktualisTetelId() const
{
    return TetelModell->AktualisId(wwDBGrid1->currentIndex());
}

void TKeziszamlaRogzitForm::AktualisTetelBeallitas(int id)
{
    TetelModell->Pozicionalas(wwDBGrid1, id);
}

void TKeziszamlaRogzitForm::TeteladatokFrissitese()
{
    const int id = AktualisTetelId();
    TetelModell->Betoltes(TetelRacsSorok(m_db, m_k.a.Tablak.Tetel));
    AktualisTetelBeallitas(id);
}

void TKeziszamlaRogzitForm::CalcOsszesen()
{
    Lablec->Osszesites(::CalcOsszesen(m_db, m_k.a));
}

void TKeziszamlaRogzitForm::TetelMeghivas(const std::optional<TTetelHivas>& hivas)
{
    if (!hivas)
        return;
    FejVisszairas();
    TTetelSzerkesztesAdatok d = SzamlaTetelSzerkesztesAdatok(m_db, m_k.a, *hivas);
    d.KeziZododoMod = true;
    d.EarTipusValaszthato = true;
    if (TetelForm->TetelMeghivas(d)) {
        TeteladatokFrissitese();
        if (TetelForm->MentettTetelId() > 0)
            AktualisTetelBeallitas(TetelForm->MentettTetelId());
        CalcOsszesen();
    }
}

TSzamlaFejAblakok TKeziszamlaRogzitForm::FejAblakok()
{
    return SzamlaFejAblakok(this, m_db, m_k.a, DBDevizanem);
}

void TKeziszamlaRogzitForm::UgyfelTallozas(const QString& keresoSzoveg)
{
    FejVisszairas();
    const int id = PartnerValasztas(this, m_k.a.Fej.UgyfelId, keresoSzoveg,
                                    m_k.a.Fej.UgyfelId != 0 ? QString() : DBUgyfelnev->text());
    if (id <= 0)
        return;
    UgyfelValasztas(m_db, m_k.a, id, FejAblakok());
    SzamlaFejMentese(m_db, m_k.a.Fej, m_k.a.Tablak);
    FejMegjelenites();
    TeteladatokFrissitese();
    CalcOsszesen();
    DBFizmodkod->setFocus();
}

void TKeziszamlaRogzitForm::PartnerSzerkMeghivas(int partnerId)
{
    if (!JogosultsagEllenorzes(partnerId == 0 ? u"PARTNER_UJ"_s : u"PARTNER_MEGTEKINT"_s))
        return;
    if (TPartnerszerkForm* nyitott = PartnerszerkForm()) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return;
    }
    FejVisszairas();
    TPartnerszerkForm szerk(this);
    szerk.HivoForm = kHivoForm;
    szerk.ModositandoId = partnerId;
    if (szerk.exec() != QDialog::Accepted || szerk.MentettId <= 0)
        return;
    UgyfelAdatokBeallitasa(m_db, m_k.a, szerk.MentettId, true, false);
    SzamlaFejMentese(m_db, m_k.a.Fej, m_k.a.Tablak);
    FejMegjelenites();
    CalcOsszesen();
}

void TKeziszamlaRogzitForm::DevizaValtas()
{
    FejVisszairas();
    if (!DevizanemValtozas(m_db, m_k.a, DBDevizanem->currentText(), FejAblakok())) {
        FejMegjelenites();
        return;
    }
    SzamlaFejMentese(m_db, m_k.a.Fej, m_k.a.Tablak);
    FejMegjelenites();
    TeteladatokFrissitese();
    CalcOsszesen();
}

void TKeziszamlaRogzitForm::UjArfolyamBtnClick(const Decimal& javaslat)
{
    FejVisszairas();
    if (!ArfolyamRogzitesEllenorzes(m_k.a, QDate::currentDate()))
        return;
    if (const std::optional<Decimal> ertek = UjArfolyamRogzitese(m_k.a.Fej.Devizanem, ArfolyamDatum(m_k.a), javaslat,
                                                                 this)) {
        m_k.a.Arfolyam = *ertek;
        ArfolyamMezoAllapot();
    }
}

void TKeziszamlaRogzitForm::DatumKilepes(QDateEdit* mezo)
{
    const QDate belepesi = m_belepesiDatum.value(mezo, mezo->date());
    m_belepesiDatum.insert(mezo, mezo->date());
    Muvelet([this, mezo, belepesi] {
        FejSzabaly([&] {
            if (mezo == DBKelt)
                KeltKilepes(m_db, m_k.a, belepesi);
            else if (mezo == DBTeljesites)
                TeljesitesKilepes(m_db, m_k.a, belepesi);
            else
                EsedekessegKilepes(m_db, m_k.a);
            return true;
        });
    });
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
        if (e.TetelId > 0)
            AktualisTetelBeallitas(e.TetelId);
        wwDBGrid1->setFocus();
        break;
    case KeziMezo::Fizmod: DBFizmodkod->setFocus(); break;
    case KeziMezo::Devizanem: DBDevizanem->setFocus(); break;
    case KeziMezo::Nincs: break;
    }
}

void TKeziszamlaRogzitForm::ActMentesExecute()
{
    MentesBtn->setFocus();
    FejVisszairas();
    setEnabled(false);
    TKeziEllenorzes e;
    int id = 0;
    try {
        if (KeziAdatmentesElokeszitese(m_db, m_k, e)) {
            TeteladatokFrissitese();
            id = KeziVeglegesMentes(m_db, m_k, e);
        }
    } catch (const AdatbazisHiba& hiba) {
        HibaUzenet(hiba.Szoveg());
    }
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

void TKeziszamlaRogzitForm::Muvelet(const std::function<void()>& munka)
{
    AblakMuvelet(this, m_muveletFut, munka);
}

bool TKeziszamlaRogzitForm::eventFilter(QObject* o, QEvent* e)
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
        if (e->type() == QEvent::FocusOut && !m_kitoltes && EditArfolyam->isEnabled()) {
            const Decimal ertek = ArfolyamErtek();
            m_k.a.Arfolyam = ertek;
            EditArfolyam->setText(SzamFormazas(4, ertek));
            // A rate typed over an empty box is offered for the rate table, once.
            if (GepeltArfolyamRogzitendo(m_k.a, m_belepesiArfolyam, QDate::currentDate()))
                Muvelet([this, ertek] { UjArfolyamBtnClick(ertek); });
        }
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == u"-"_s)
            return true; // no negative rate
    }
    for (QDateEdit* mezo : {DBKelt, DBTeljesites, DBEsedekesseg}) {
        if (o != mezo)
            continue;
        if (e->type() == QEvent::FocusIn)
            m_belepesiDatum.insert(mezo, mezo->date());
        if (e->type() == QEvent::FocusOut && !m_kitoltes)
            DatumKilepes(mezo);
    }
    if (o == DBUgyfelnev && e->type() == QEvent::MouseButtonDblClick && DBUgyfelnev->isReadOnly()) {
        Muvelet([this] { UgyfelTallozas({}); });
        return true;
    }
    if (o == DBUgyfelnev && e->type() == QEvent::KeyPress && DBUgyfelnev->isReadOnly()) {
        const QString szoveg = static_cast<QKeyEvent*>(e)->text();
        if (!szoveg.isEmpty() && szoveg.at(0).isPrint()) {
            Muvelet([this, szoveg] { UgyfelTallozas(szoveg); });
            return true;
        }
    }
    const bool gepeles = o == DBUgyfeladatok && e->type() == QEvent::KeyPress
                         && !static_cast<QKeyEvent*>(e)->text().isEmpty()
                         && static_cast<QKeyEvent*>(e)->text().at(0).isPrint();
    if (gepeles || (o == DBUgyfeladatok->viewport() && e->type() == QEvent::MouseButtonDblClick)) {
        Muvelet([this] { FejSzabaly([&] { return UgyfelCimSzerkesztes(m_db, m_k.a, CimModositasAblak(m_db)); }); });
        return true;
    }
    if (o == DBFelsoMemo && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (o == wwDBGrid1 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            Muvelet([this] { TetelMeghivas(TetelHivasModositas(m_db, m_k.a, AktualisTetelId())); });
            return true;
        }
    }
    return TAlapAblak::eventFilter(o, e);
}

void TKeziszamlaRogzitForm::done(int eredmeny)
{
    if (eredmeny == QDialog::Rejected && !m_k.a.AzonnaliBezarasKert && MegseBtn->isVisible())
        MegseBtn->setFocus();
    // Only a new or copied invoice asks before its edits are dropped.
    const bool kerdes = eredmeny == QDialog::Rejected && m_k.ModositandoId == 0;
    if (!SzamlaAblakBezarhato(m_k.a, kerdes))
        return;
    if (m_munkamenet) {
        try {
            SzamlaMunkamenetTorlese(m_db, KeziSzamlaTablak);
        } catch (const AdatbazisHiba& e) {
            HibaUzenet(e.Szoveg());
        }
        m_munkamenet = false;
    }
    TAlapAblak::done(eredmeny);
}

void TKeziszamlaRogzitForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(u"keziszamlarogzites.htm"_s);
}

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
    f.ModositandoId = modositandoId;
    f.ForrasId = forrasId;
    f.exec();
    return f.MentettId();
}
