#include "masterdata/ui/termekimport.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/szamrutinok.h"
#include "core/szovegrutinok.h"
#include "core/ui/homokora.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/importlapok.h"
#include "masterdata/xlsolvaso.h"

namespace {

const QString kMegnevezes = QStringLiteral("OszlopMegnevezes");
const QString kAfa = QStringLiteral("OszlopAfakulcs");

// Hints shown beside the lists.
QString Megjegyzes(const QString& lista)
{
    static const QHash<QString, QString> m{
        {QStringLiteral("OszlopTermekkod"), QStringLiteral("(pl. vonalkód, egyedi azonosító, stb.)")},
        {kAfa, QStringLiteral("(ÁFA-törzsben lévő nevekkel pl. 27%-os ÁFA, AAM, stb.)")},
        {QStringLiteral("OszlopCsoport1"), QStringLiteral("(pl. Termékcsoport1, Termékcsoport2, stb.)")},
        {QStringLiteral("OszlopMegjegyzesSzla"), QStringLiteral("(bizonylatokon megjelenő tetszőleges megjegyzés)")},
        {QStringLiteral("OszlopMegjegyzes"), QStringLiteral("(általános feljegyzések a termékkel kapcsolatosan)")},
    };
    return m.value(lista);
}

} // namespace

TTermekImportForm::TTermekImportForm(TImportTipus importTipus, QWidget* parent)
    : TAlapAblak(parent), ImportTipus(importTipus)
{
    const bool uj = ImportTipus == TImportTipus::Uj;
    Fejlec(uj ? QStringLiteral("Új tételek beemelése") : QStringLiteral("Meglévő tételek adatainak frissítése"),
           QStringLiteral("BigXlsImport"));
    setMinimumWidth(555 * logicalDpiX() / 96);
    SetAtmeretezheto(true);

    m_deviza = Main().FoDevizaNev;
    m_beallitas = TermekImportBeallitasBetoltese(DataModule1().MainConnection(), ImportTipus,
                                                 Main().FoDevizaTizedesEar);
    m_jogok = ImportJogokBetoltese();

    m_lapok = new QStackedWidget;
    m_lapok->addWidget(ElsoLap());
    m_lapok->addWidget(MasodikLap());
    m_lapok->addWidget(ImportEllenorzesLap(LabelFolyamatjelzo, EllenorNaplo));
    m_elonezetModell = new QStandardItemModel(this);
    m_lapok->addWidget(ImportElonezetLap(LabelFolyamatjelzo2, Elonezet, m_elonezetModell));
    auto* l = new QVBoxLayout(Tartalom());
    l->addWidget(m_lapok);

    VisszaBtn = GombHozzaadasa(QStringLiteral("&Vissza"), QKeySequence(Qt::ALT | Qt::Key_V), QStringLiteral("Vissza"));
    TovabbBtn = GombHozzaadasa(QStringLiteral("&Tovább"), QKeySequence(Qt::ALT | Qt::Key_T), QStringLiteral("Tovabb"));
    MegseGombHozzaadasa();
    TovabbBtn->setDefault(!Main().EnterNavigacio);
    connect(TovabbBtn, &QPushButton::clicked, this, &TTermekImportForm::TovabbBtnClick);
    connect(VisszaBtn, &QPushButton::clicked, this, &TTermekImportForm::VisszaBtnClick);
    connect(TallozBtn, &QPushButton::clicked, this, &TTermekImportForm::TallozBtnClick);

    FilenevKiir->setText(m_beallitas.Fajlnev);
    EditInduloSor->setText(QString::number(m_beallitas.ElsoSor));
    EditZaroSor->setText(QString::number(m_beallitas.UtolsoSor));
    if (OszlopAzo) {
        TermekAzonCombo->setCurrentIndex(static_cast<int>(m_beallitas.Azonositas));
        ImportListaBeallitasa(OszlopAzo, m_beallitas.AzoOszlop);
    }
    for (auto it = Listak.cbegin(); it != Listak.cend(); ++it)
        ImportListaBeallitasa(it.value(), m_beallitas.Oszlop(it.key()));
    EarCombo->setCurrentIndex(m_beallitas.Brutto ? 1 : 0);
    LepesBeallitasa(1);
}

QWidget* TTermekImportForm::ElsoLap()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->addWidget(ImportLepesCim(QStringLiteral("1. lépés: Táblázat megadása")));
    l->addWidget(
        ImportFigyelmeztetes(QStringLiteral("FIGYELMEZTETÉS!"),
                             QStringLiteral("Az adatok beemelése előtt mindenképpen javasolt a program adatbázisáról "
                                            "biztonsági mentést készíteni, így később visszaállíthatja az eredeti "
                                            "állapotot!")));
    auto* s = new QLabel(
        QStringLiteral("A Tallózás gombra kattintva adja meg, mely Excel fájl-t szeretné importálni?"));
    s->setWordWrap(true);
    l->addWidget(s);
    auto* f = new QHBoxLayout;
    FilenevKiir = new QLineEdit;
    FilenevKiir->setReadOnly(true);
    TallozBtn = new TAlakosGomb(QStringLiteral("T&allózás"));
    f->addWidget(FilenevKiir, 1);
    f->addWidget(TallozBtn);
    l->addLayout(f);

    auto* g = new QGridLayout;
    EditInduloSor = ImportSorMezo();
    EditZaroSor = ImportSorMezo();
    g->addWidget(new QLabel(QStringLiteral("A táblázat hányadik sorától induljon a beolvasás?")), 0, 0);
    g->addWidget(EditInduloSor, 0, 1);
    auto* megj = new QLabel(QStringLiteral("(Amennyiben a táblázat első sora fejlécet tartalmaz, úgy adja meg, hogy "
                                           "legalább a 2. sortól induljon a beolvasás!)"));
    megj->setWordWrap(true);
    g->addWidget(megj, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("A táblázat hányadik soráig tartson a beolvasás?")), 2, 0);
    g->addWidget(EditZaroSor, 2, 1);
    if (ImportTipus == TImportTipus::Modositas) {
        TermekAzonCombo = new QComboBox;
        TermekAzonCombo->addItems({QStringLiteral("sorszám alapján"), QStringLiteral("megnevezés alapján"),
                                   QStringLiteral("termékkód alapján")});
        OszlopAzo = ImportOszlopLista(false);
        g->addWidget(new QLabel(QStringLiteral("Mi alapján történjen a termék beazonosítása?")), 3, 0);
        g->addWidget(TermekAzonCombo, 3, 1);
        g->addWidget(new QLabel(QStringLiteral("Az azonosításra szolgáló adat mely oszlopban található?")), 4, 0);
        g->addWidget(OszlopAzo, 4, 1);
    }
    g->setColumnStretch(0, 1);
    l->addLayout(g);
    l->addStretch(1);
    return w;
}

QWidget* TTermekImportForm::MasodikLap()
{
    const bool uj = ImportTipus == TImportTipus::Uj;
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->addWidget(ImportLepesCim(QStringLiteral("2. lépés: Beállítások megadása")));
    l->addWidget(
        new QLabel(QStringLiteral("Adja meg, hogy a táblázatban melyik oszlopok felelnek meg az alábbi mezőknek:")));
    KotelezoInfoLabel = new QLabel(
        uj ? QStringLiteral("(A kötelezően megadandó mező *-al jelölve!) ")
           : QStringLiteral("(Kizárólag csak azokat az adatokat adja meg, melyeket frissíteni "
                            "kíván!) "));
    l->addWidget(KotelezoInfoLabel);

    auto* g = new QGridLayout;
    int sor = 0;
    int ar = 0;
    for (const TImportMezo& m : TermekImportMezok()) {
        QString felirat = m.Felirat;
        if (felirat.isEmpty()) // a price: its name from the company settings
            felirat = m_beallitas.ArNevek.value(ar++) + u':';
        else if (m.Lista == kMegnevezes && !uj)
            felirat = QStringLiteral("Megnevezés:");
        QComboBox* c = ImportOszlopLista(true);
        Listak.insert(m.Lista, c);
        g->addWidget(new QLabel(felirat), sor, 0);
        g->addWidget(c, sor, 1);
        const QString tipp = Megjegyzes(m.Lista);
        if (!tipp.isEmpty())
            g->addWidget(new QLabel(tipp), sor, 2);
        ++sor;
    }
    EarCombo = new QComboBox;
    EarCombo->addItems({QStringLiteral("Nettó egységárak (%1):").arg(m_deviza),
                        QStringLiteral("Bruttó egységárak (%1):").arg(m_deviza)});
    g->addWidget(EarCombo, sor, 0, 1, 2);
    g->setColumnStretch(2, 1);
    l->addLayout(g);
    l->addStretch(1);
    return w;
}

int TTermekImportForm::Lepes() const
{
    return m_lapok->currentIndex() + 1;
}

void TTermekImportForm::LepesBeallitasa(int lepes)
{
    m_lapok->setCurrentIndex(lepes - 1);
    VisszaBtn->setVisible(lepes > 1);
}

void TTermekImportForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    if (!m_kijelzett) {
        m_kijelzett = true;
        TallozBtn->setFocus();
    }
}

void TTermekImportForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("termek_import.htm"));
}

void TTermekImportForm::TallozBtnClick()
{
    const QString fajl = QFileDialog::getOpenFileName(this, QStringLiteral("Fájlnév megadása"),
                                                      QFileInfo(FilenevKiir->text()).absolutePath(),
                                                      QStringLiteral("Excel fájlok (*.xls)"));
    if (fajl.isEmpty())
        return;
    FilenevKiir->setText(fajl);
    EditInduloSor->setFocus();
}

void TTermekImportForm::BeallitasokListakbol()
{
    m_beallitas.Fajlnev = FilenevKiir->text();
    m_beallitas.ElsoSor = ImportSorErtek(EditInduloSor);
    m_beallitas.UtolsoSor = ImportSorErtek(EditZaroSor);
    if (OszlopAzo) {
        m_beallitas.Azonositas = static_cast<TTermekAzonositas>(TermekAzonCombo->currentIndex());
        m_beallitas.AzoOszlop = OszlopAzo->currentText();
    }
    for (auto it = Listak.cbegin(); it != Listak.cend(); ++it)
        m_beallitas.Oszlopok[it.key()] = it.value()->currentText();
    m_beallitas.Brutto = EarCombo->currentIndex() == 1;
}

void TTermekImportForm::TovabbBtnClick()
{
    TovabbBtn->setFocus();
    switch (Lepes()) {
    case 1: {
        const QString hiba = XlsFajlEllenorzes(FilenevKiir->text());
        if (!hiba.isEmpty()) {
            TallozBtn->setFocus();
            FigyelmeztetoUzenet(hiba);
            return;
        }
        if (OszlopAzo && ImportOszlopHianyzik(OszlopAzo))
            return;
        BeallitasokListakbol();
        TermekImportFajlMentese(m_beallitas);
        LepesBeallitasa(2);
        Listak.value(kMegnevezes)->setFocus();
        return;
    }
    case 2:
        if (ImportTipus == TImportTipus::Uj && ImportOszlopHianyzik(Listak.value(kMegnevezes)))
            return;
        BeallitasokListakbol();
        TermekImportOszlopokMentese(m_beallitas);
        LepesBeallitasa(3);
        TablazatBeolvasasa();
        if (EllenorNaplo->toPlainText().isEmpty())
            TovabbBtnClick();
        return;
    case 3:
        if (!EllenorNaplo->toPlainText().isEmpty()
            && !IgenNemKerdes(
                QStringLiteral("Kérdés"),
                QStringLiteral("A feltárt hibák ellenére biztos benne, hogy folytatja az adatok beemelését?")))
            return;
        LepesBeallitasa(4);
        if (isVisible())
            showMaximized();
        LabelFolyamatjelzo2->setText(ImportSorokSzoveg(static_cast<int>(m_beolvasas.Sorok.size())));
        return;
    case 4:
        if (ImportalasVeglegesitese()) {
            accept();
            return;
        }
        Elonezet->setFocus();
        LabelFolyamatjelzo2->setText(ImportSorokSzoveg(static_cast<int>(m_beolvasas.Sorok.size())));
        return;
    default: return;
    }
}

void TTermekImportForm::VisszaBtnClick()
{
    if (Lepes() == 4 && isMaximized())
        showNormal();
    if (Lepes() > 1)
        LepesBeallitasa(Lepes() - 1);
}

void TTermekImportForm::TablazatBeolvasasa()
{
    Homokora homokora;
    LabelFolyamatjelzo->clear();
    EllenorNaplo->clear();
    m_beolvasas = {};
    try {
        const TXlsMunkalap lap = TXlsMunkalap::Megnyitas(m_beallitas.Fajlnev);
        m_beolvasas = TermekTablazatBeolvasasa(DataModule1().MainConnection(), lap, m_beallitas, m_jogok);
        EllenorNaplo->setPlainText(m_beolvasas.Naplo.join(u'\n'));
        LabelFolyamatjelzo->setText(QStringLiteral("Sorok beolvasása kész (%1 db)").arg(m_beolvasas.Sorok.size()));
        ElonezetFeltoltese();
    } catch (const XlsHiba& h) {
        HibaUzenet(h.szoveg());
        EllenorNaplo->setPlainText(h.szoveg());
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(QString::fromStdString(h.what()));
        EllenorNaplo->setPlainText(AdatbazisHibaSzoveg);
    }
}

void TTermekImportForm::ElonezetFeltoltese()
{
    const bool uj = ImportTipus == TImportTipus::Uj;
    const QHash<int, QString> afak = AfakulcsRovidnevek(DataModule1().MainConnection());
    const auto lek = [this](const QString& lista) { return m_beallitas.Lekepezett(lista); };
    const auto ar = [this](const Decimal& x) { return SzamFormazas(m_beallitas.Tizedes, x) + u' ' + m_deviza; };
    const auto megj = [](const QString& s) { return s.left(255).trimmed(); };

    struct Oszlop {
        QString Cim;
        bool Latszik;
        std::function<QString(const TTermekImportSor&)> Ertek;
    };
    QList<Oszlop> oszlopok{
        {QStringLiteral("Megnevezés"), true, [](const auto& s) { return s.Adat.Megnevezes; }},
        {QStringLiteral("Mee."), uj || lek(QStringLiteral("OszlopMee")), [](const auto& s) { return s.Adat.Mee; }},
    };
    const QString arLista[3] = {QStringLiteral("OszlopEar1"), QStringLiteral("OszlopEar2"),
                                QStringLiteral("OszlopEar3")};
    for (int i = 0; i < 3; ++i) {
        const QString nev = UtolsoKarakterElhagyasa(m_beallitas.ArNevek.value(i) + u':');
        const bool latszik = lek(arLista[i]) || (!uj && lek(kAfa));
        oszlopok.append(
            {nev + QStringLiteral(" nettó"), latszik, [i, ar](const auto& s) { return ar(s.Adat.Ar[i].Netto); }});
        oszlopok.append(
            {nev + QStringLiteral(" bruttó"), latszik, [i, ar](const auto& s) { return ar(s.Adat.Ar[i].Brutto); }});
    }
    oszlopok << Oszlop{QStringLiteral("ÁFA"), uj || lek(kAfa),
                       [afak](const auto& s) { return afak.value(s.Adat.Afakod); }}
             << Oszlop{QStringLiteral("Termékkód"), lek(QStringLiteral("OszlopTermekkod")),
                       [](const auto& s) { return s.Adat.Termekkod; }}
             << Oszlop{QStringLiteral("Vtsz/Szj/Teszor"), lek(QStringLiteral("OszlopVTSZ")),
                       [](const auto& s) { return s.Adat.Vtsz; }}
             << Oszlop{QStringLiteral("Csoport"), lek(QStringLiteral("OszlopCsoport1")),
                       [](const auto& s) { return s.Tcsop1; }}
             << Oszlop{QStringLiteral("Számla megjegyzés"), lek(QStringLiteral("OszlopMegjegyzesSzla")),
                       [megj](const auto& s) { return megj(s.Adat.MegjegyzesSzla); }}
             << Oszlop{QStringLiteral("Megjegyzés"), lek(QStringLiteral("OszlopMegjegyzes")),
                       [megj](const auto& s) { return megj(s.Adat.Megjegyzes); }};

    m_elonezetModell->clear();
    QStringList cimek;
    for (const Oszlop& o : oszlopok)
        cimek << o.Cim;
    m_elonezetModell->setHorizontalHeaderLabels(cimek);
    const int afaOszlop = 8;
    for (const TTermekImportSor& s : m_beolvasas.Sorok) {
        QList<QStandardItem*> sor;
        for (int i = 0; i < oszlopok.size(); ++i) {
            auto* elem = new QStandardItem(oszlopok.at(i).Ertek(s));
            if (i >= 2 && i < afaOszlop)
                elem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if (i == afaOszlop)
                elem->setTextAlignment(Qt::AlignCenter);
            sor << elem;
        }
        m_elonezetModell->appendRow(sor);
    }
    for (int i = 0; i < oszlopok.size(); ++i)
        Elonezet->setColumnHidden(i, !oszlopok.at(i).Latszik);
    Elonezet->resizeColumnsToContents();
}

bool TTermekImportForm::ImportalasVeglegesitese()
{
    if (m_beolvasas.Sorok.isEmpty()) {
        FigyelmeztetoUzenet(ImportUresUzenet);
        return false;
    }
    if (!IgenNemKerdes(QStringLiteral("Kérdés"), TermekImportKerdes))
        return false;
    Homokora homokora;
    const TImportTarolas t = TermekImportalasVeglegesitese(DataModule1().MainConnection(), m_beolvasas, m_beallitas,
                                                           m_jogok);
    if (t.Sikeres)
        InformacioUzenet(t.Uzenet);
    else
        FigyelmeztetoUzenet(t.Uzenet);
    return t.Sikeres;
}
