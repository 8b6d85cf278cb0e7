#include "masterdata/ui/partnerimport.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/ui/homokora.h"
#include "core/ui/sugo.h"
#include "core/uzenet.h"
#include "masterdata/ui/importlapok.h"
#include "masterdata/xlsolvaso.h"


TPartnerImportForm::TPartnerImportForm(TImportTipus importTipus, QWidget* parent)
    : TAlapAblak(parent), ImportTipus(importTipus)
{
    const bool uj = ImportTipus == TImportTipus::Uj;
    Fejlec(uj ? QStringLiteral("Új partnerek beemelése") : QStringLiteral("Meglévő partnerek adatainak frissítése"),
           QStringLiteral("BigXlsImport"));
    setMinimumWidth(555 * logicalDpiX() / 96);
    SetAtmeretezheto(true);

    QSqlDatabase db = DataModule1().MainConnection();
    const auto jog = [](const char* kod) {
        return JogosultsagEllenorzesCegFelhasznalo(QString::fromLatin1(kod), Main().AktualisCegId,
                                                   Main().AktualisFelhasznaloId, true);
    };
    m_beallitas = PartnerImportBeallitasBetoltese(db, ImportTipus, jog("ARMODOSITAS"), jog("KEDVEZMENYMODOSITAS"));
    m_jogok = ImportJogokBetoltese();

    m_lapok = new QStackedWidget;
    m_lapok->addWidget(ElsoLap());
    m_lapok->addWidget(MasodikLap());
    m_lapok->addWidget(HarmadikLap());
    m_lapok->addWidget(NegyedikLap());
    auto* l = new QVBoxLayout(Tartalom());
    l->addWidget(m_lapok);

    VisszaBtn = GombHozzaadasa(QStringLiteral("&Vissza"), QKeySequence(Qt::ALT | Qt::Key_V), QStringLiteral("Vissza"));
    TovabbBtn = GombHozzaadasa(QStringLiteral("&Tovább"), QKeySequence(Qt::ALT | Qt::Key_T), QStringLiteral("Tovabb"));
    MegseGombHozzaadasa();
    TovabbBtn->setDefault(!Main().EnterNavigacio);
    connect(TovabbBtn, &QPushButton::clicked, this, &TPartnerImportForm::TovabbBtnClick);
    connect(VisszaBtn, &QPushButton::clicked, this, &TPartnerImportForm::VisszaBtnClick);
    connect(TallozBtn, &QPushButton::clicked, this, &TPartnerImportForm::TallozBtnClick);

    FilenevKiir->setText(m_beallitas.Fajlnev);
    EditInduloSor->setText(QString::number(m_beallitas.ElsoSor));
    EditZaroSor->setText(QString::number(m_beallitas.UtolsoSor));
    if (OszlopAzo)
        ImportListaBeallitasa(OszlopAzo, m_beallitas.AzoOszlop);
    for (auto it = Listak.cbegin(); it != Listak.cend(); ++it)
        ImportListaBeallitasa(it.value(), m_beallitas.Oszlop(it.key()));
    Listak.value(QStringLiteral("OszlopArkategid"))->setEnabled(m_beallitas.ArkategoriaEngedve);
    Listak.value(QStringLiteral("OszlopKedvezmeny"))->setEnabled(m_beallitas.KedvezmenyEngedve);
    LepesBeallitasa(1);
}

QWidget* TPartnerImportForm::ElsoLap()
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
        OszlopAzo = ImportOszlopLista(false);
        g->addWidget(new QLabel(QStringLiteral("A táblázat mely oszlopa tartalmazza az ügyfélkódot?")), 3, 0);
        g->addWidget(OszlopAzo, 3, 1);
        g->addWidget(new QLabel(QStringLiteral("(A partnerek egyedi azonosítása csak kód alapján lehetséges!)")), 4, 0,
                     1, 2);
    }
    g->setColumnStretch(0, 1);
    l->addLayout(g);
    l->addStretch(1);
    return w;
}

QWidget* TPartnerImportForm::MasodikLap()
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

    // Billing and postal address side by side, the other fields below in two columns.
    auto* g = new QGridLayout;
    const QList<TImportMezo>& mezok = PartnerImportMezok();
    const auto mezo = [&](int i, int sor, int oszlop) {
        const TImportMezo& m = mezok.at(i);
        QString felirat = m.Felirat;
        if (i == 0 && !uj)
            felirat = QStringLiteral("Név:");
        auto* cimke = new QLabel(felirat);
        QComboBox* c = ImportOszlopLista(true);
        Listak.insert(m.Lista, c);
        g->addWidget(cimke, sor, oszlop);
        g->addWidget(c, sor, oszlop + 1);
        if (m.Lista == ZododozasiModLista) {
            c->setToolTip(QStringLiteral("(pl. elektronikus számla, papír számla)"));
            cimke->setVisible(m_beallitas.ZododozasiModLathato);
            c->setVisible(m_beallitas.ZododozasiModLathato);
        }
    };
    auto* szla = new QLabel(QStringLiteral("<b>Számlázási adatok</b>"));
    auto* pos = new QLabel(QStringLiteral("<b>Postázási adatok</b>"));
    g->addWidget(szla, 0, 0, 1, 2);
    g->addWidget(pos, 0, 3, 1, 2);
    for (int i = 0; i < 5; ++i) {
        mezo(i, i + 1, 0);
        mezo(i + 5, i + 1, 3);
    }
    const int tobbi = static_cast<int>(mezok.size()) - 10;
    const int fel = (tobbi + 1) / 2;
    for (int i = 0; i < tobbi; ++i)
        mezo(10 + i, 7 + i % fel, i < fel ? 0 : 3);
    g->setColumnMinimumWidth(2, 24);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
    l->addLayout(g);
    l->addStretch(1);
    return w;
}

QWidget* TPartnerImportForm::HarmadikLap()
{
    return ImportEllenorzesLap(LabelFolyamatjelzo, EllenorNaplo);
}

QWidget* TPartnerImportForm::NegyedikLap()
{
    m_elonezetModell = new QStandardItemModel(this);
    return ImportElonezetLap(LabelFolyamatjelzo2, Elonezet, m_elonezetModell);
}

int TPartnerImportForm::Lepes() const
{
    return m_lapok->currentIndex() + 1;
}

void TPartnerImportForm::LepesBeallitasa(int lepes)
{
    m_lapok->setCurrentIndex(lepes - 1);
    VisszaBtn->setVisible(lepes > 1);
}

void TPartnerImportForm::showEvent(QShowEvent* e)
{
    TAlapAblak::showEvent(e);
    if (!m_kijelzett) {
        m_kijelzett = true;
        TallozBtn->setFocus();
    }
}

void TPartnerImportForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("partner_import.htm"));
}

void TPartnerImportForm::TallozBtnClick()
{
    const QString fajl = QFileDialog::getOpenFileName(this, QStringLiteral("Fájlnév megadása"),
                                                      QFileInfo(FilenevKiir->text()).absolutePath(),
                                                      QStringLiteral("Excel fájlok (*.xls)"));
    if (fajl.isEmpty())
        return;
    FilenevKiir->setText(fajl);
    EditInduloSor->setFocus();
}

void TPartnerImportForm::BeallitasokListakbol()
{
    m_beallitas.Fajlnev = FilenevKiir->text();
    m_beallitas.ElsoSor = ImportSorErtek(EditInduloSor);
    m_beallitas.UtolsoSor = ImportSorErtek(EditZaroSor);
    if (OszlopAzo)
        m_beallitas.AzoOszlop = OszlopAzo->currentText();
    for (auto it = Listak.cbegin(); it != Listak.cend(); ++it)
        m_beallitas.Oszlopok[it.key()] = it.value()->isEnabled() ? it.value()->currentText() : QString();
}

void TPartnerImportForm::TovabbBtnClick()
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
        PartnerImportFajlMentese(m_beallitas);
        LepesBeallitasa(2);
        Listak.value(QStringLiteral("OszlopSzlaNev"))->setFocus();
        return;
    }
    case 2:
        if (ImportTipus == TImportTipus::Uj && ImportOszlopHianyzik(Listak.value(QStringLiteral("OszlopSzlaNev"))))
            return;
        BeallitasokListakbol();
        PartnerImportOszlopokMentese(m_beallitas);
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

void TPartnerImportForm::VisszaBtnClick()
{
    if (Lepes() == 4 && isMaximized())
        showNormal();
    if (Lepes() > 1)
        LepesBeallitasa(Lepes() - 1);
}

void TPartnerImportForm::TablazatBeolvasasa()
{
    Homokora homokora;
    LabelFolyamatjelzo->clear();
    EllenorNaplo->clear();
    m_beolvasas = {};
    try {
        const TXlsMunkalap lap = TXlsMunkalap::Megnyitas(m_beallitas.Fajlnev);
        m_beolvasas = PartnerTablazatBeolvasasa(DataModule1().MainConnection(), lap, m_beallitas, m_jogok);
    } catch (const XlsHiba& h) {
        HibaUzenet(h.szoveg());
        EllenorNaplo->setPlainText(h.szoveg());
        return;
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(QString::fromStdString(h.what()));
        EllenorNaplo->setPlainText(AdatbazisHibaSzoveg);
        return;
    }
    EllenorNaplo->setPlainText(m_beolvasas.Naplo.join(u'\n'));
    LabelFolyamatjelzo->setText(QStringLiteral("Sorok beolvasása kész (%1 db)").arg(m_beolvasas.Sorok.size()));
    ElonezetFeltoltese();
}

void TPartnerImportForm::ElonezetFeltoltese()
{
    struct Oszlop {
        QString Cim;
        QString Lista; // empty: always shown
        std::function<QString(const TPartnerImportSor&)> Ertek;
    };
    const auto megj = [](const QString& s) { return s.left(255).trimmed(); };
    const QList<Oszlop> oszlopok{
        {QStringLiteral("Név"), {}, [](const auto& s) { return s.Adat.Szla.Nev; }},
        {QStringLiteral("Ország"), QStringLiteral("OszlopSzlaOrszag"),
         [](const auto& s) { return s.Adat.Szla.Orszag; }},
        {QStringLiteral("Irsz."), QStringLiteral("OszlopSzlaIrsz"), [](const auto& s) { return s.Adat.Szla.Irsz; }},
        {QStringLiteral("Város"), QStringLiteral("OszlopSzlaVaros"), [](const auto& s) { return s.Adat.Szla.Varos; }},
        {QStringLiteral("Cím"), QStringLiteral("OszlopSzlaCim"), [](const auto& s) { return s.Adat.Szla.Cim; }},
        {QStringLiteral("Postázási név"), QStringLiteral("OszlopPosNev"), [](const auto& s) { return s.Adat.Pos.Nev; }},
        {QStringLiteral("Postázási ország"), QStringLiteral("OszlopPosOrszag"),
         [](const auto& s) { return s.Adat.Pos.Orszag; }},
        {QStringLiteral("Post. Irsz."), QStringLiteral("OszlopPosIrsz"), [](const auto& s) { return s.Adat.Pos.Irsz; }},
        {QStringLiteral("Postázási város"), QStringLiteral("OszlopPosVaros"),
         [](const auto& s) { return s.Adat.Pos.Varos; }},
        {QStringLiteral("Postázási cím"), QStringLiteral("OszlopPosCim"), [](const auto& s) { return s.Adat.Pos.Cim; }},
        {QStringLiteral("Kapcsolattartó"), QStringLiteral("OszlopKapcsolattarto"),
         [](const auto& s) { return s.Adat.Kapcsolattarto; }},
        {QStringLiteral("Telefon"), QStringLiteral("OszlopTelefon"), [](const auto& s) { return s.Adat.Telefon; }},
        {QStringLiteral("Fax"), QStringLiteral("OszlopFax"), [](const auto& s) { return s.Adat.Fax; }},
        {QStringLiteral("E-mail"), QStringLiteral("OszlopEmail"), [](const auto& s) { return s.Adat.Email; }},
        {QStringLiteral("Weboldal címe"), QStringLiteral("OszlopWeb"), [](const auto& s) { return s.Adat.Web; }},
        {QStringLiteral("Adószám"), QStringLiteral("OszlopAdoszam"), [](const auto& s) { return s.Adat.Adoszam; }},
        {QStringLiteral("EU adószám"), QStringLiteral("OszlopEUAdoszam"),
         [](const auto& s) { return s.Adat.Euadoszam; }},
        {QStringLiteral("Bankszámlaszám"), QStringLiteral("OszlopBankszamlaszam"),
         [](const auto& s) { return s.Adat.Bankzododoszam; }},
        {QStringLiteral("Csoport"), QStringLiteral("OszlopCsoport1"), [](const auto& s) { return s.Ucsop1; }},
        {QStringLiteral("Fizetési mód"), QStringLiteral("OszlopFizmod"), [](const auto& s) { return s.Fizetesimod; }},
        {QStringLiteral("Számla típus"), ZododozasiModLista,
         [](const auto& s) {
             return s.Adat.Zododozasimod == u"P"   ? QStringLiteral("Papír")
                    : s.Adat.Zododozasimod == u"E" ? QStringLiteral("E-számla")
                                                   : QString();
         }},
        {QStringLiteral("Árkategória"), QStringLiteral("OszlopArkategid"),
         [this](const auto& s) { return m_beallitas.ArkategoriaNevek.value(s.Adat.Arkategid - 1); }},
        {QStringLiteral("Kedvezmény"), QStringLiteral("OszlopKedvezmeny"),
         [](const auto& s) { return KedvezmenySzoveg(s.Adat.Kedvezmeny); }},
        {QStringLiteral("Számla megjegyzés"), QStringLiteral("OszlopMegjegyzesSzla"),
         [megj](const auto& s) { return megj(s.Adat.MegjegyzesSzla); }},
        {QStringLiteral("Megjegyzés"), QStringLiteral("OszlopMegjegyzes"),
         [megj](const auto& s) { return megj(s.Adat.Megjegyzes); }},
    };
    m_elonezetModell->clear();
    QStringList cimek;
    for (const Oszlop& o : oszlopok)
        cimek << o.Cim;
    m_elonezetModell->setHorizontalHeaderLabels(cimek);
    for (const TPartnerImportSor& s : m_beolvasas.Sorok) {
        QList<QStandardItem*> sor;
        for (const Oszlop& o : oszlopok)
            sor << new QStandardItem(o.Ertek(s));
        m_elonezetModell->appendRow(sor);
    }
    for (int i = 0; i < oszlopok.size(); ++i)
        Elonezet->setColumnHidden(i, !oszlopok.at(i).Lista.isEmpty() && !m_beallitas.Lekepezett(oszlopok.at(i).Lista));
    Elonezet->resizeColumnsToContents();
}

bool TPartnerImportForm::ImportalasVeglegesitese()
{
    if (m_beolvasas.Sorok.isEmpty()) {
        FigyelmeztetoUzenet(ImportUresUzenet);
        return false;
    }
    if (!IgenNemKerdes(QStringLiteral("Kérdés"), PartnerImportKerdes))
        return false;
    Homokora homokora;
    QSqlDatabase db = DataModule1().MainConnection();
    const bool maganszemely = GetBeallitasKapcsolattal(db, QStringLiteral("Alapértelmezett magánszemély"),
                                                       QStringLiteral("0"))
                              == QStringLiteral("1");
    const TImportTarolas t = PartnerImportalasVeglegesitese(db, m_beolvasas, m_beallitas, m_jogok, maganszemely);
    if (t.Sikeres)
        InformacioUzenet(t.Uzenet);
    else
        FigyelmeztetoUzenet(t.Uzenet);
    return t.Sikeres;
}
