/*
 * Lets the user map the columns of an XLS table to partner fields and imports the rows as new
 * partners or as updates. It supplies the steps of TImportVarazslo: Mezok builds a drop-down per
 * field, BeallitasokListakbol copies the choices into m_beallitas, Beolvasas reads the sheet into
 * m_beolvasas and shows a preview, and Tarolas stores what was read. The steps share these
 * members, so the choices must be copied before saving or reading, and reading must come before
 * storing.
 */
#include "masterdata/ui/partnerimport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/ui/sugo.h"
#include "masterdata/xlsolvaso.h"

TPartnerImportForm::TPartnerImportForm(TImportTipus importTipus, QWidget* parent)
    : TImportVarazslo(importTipus,
                      importTipus == TImportTipus::Uj ? QStringLiteral("Új partnerek beemelése")
                                                      : QStringLiteral("Meglévő partnerek adatainak frissítése"),
                      parent)
{
    QSqlDatabase db = DataModule1().MainConnection();
    // Both rights are looked up for the company and user that are current when the form is made; a
    // later change is not followed.
    const auto jog = [](const char* kod) {
        return JogosultsagEllenorzesCegFelhasznalo(QString::fromLatin1(kod), Main().AktualisCegId,
                                                   Main().AktualisFelhasznaloId, true);
    };
    // Loaded before Felepites, because Mezok already reads ZododozasiModLathato from it.
    m_beallitas = PartnerImportBeallitasBetoltese(db, ImportTipus, jog("ARMODOSITAS"), jog("KEDVEZMENYMODOSITAS"));
    m_jogok = ImportJogokBetoltese();

    Felepites(
        [this](QGridLayout* g) {
            // The partner code list exists only if this builder has run, which is why OszlopAzo is
            // tested for null in the constructor and in BeallitasokListakbol.
            OszlopAzo = OszlopLista(false);
            g->addWidget(new QLabel(QStringLiteral("A táblázat mely oszlopa tartalmazza az ügyfélkódot?")), 3, 0);
            g->addWidget(OszlopAzo, 3, 1);
            g->addWidget(new QLabel(QStringLiteral("(A partnerek egyedi azonosítása csak kód alapján lehetséges!)")), 4,
                         0, 1, 2);
        },
        [this](QVBoxLayout* l) { Mezok(l); });

    FilenevKiir->setText(m_beallitas.Fajlnev);
    EditInduloSor->setText(QString::number(m_beallitas.ElsoSor));
    EditZaroSor->setText(QString::number(m_beallitas.UtolsoSor));
    if (OszlopAzo)
        ListaBeallitasa(OszlopAzo, m_beallitas.AzoOszlop);
    for (auto it = Listak.cbegin(); it != Listak.cend(); ++it)
        ListaBeallitasa(it.value(), m_beallitas.Oszlop(it.key()));
    // Without the right the list stays in view but cannot be changed, and BeallitasokListakbol
    // turns it into no column. The key must occur in PartnerImportMezok, as value() gives null for
    // an unknown one.
    Listak.value(QStringLiteral("OszlopArkategid"))->setEnabled(m_beallitas.ArkategoriaEngedve);
    Listak.value(QStringLiteral("OszlopKedvezmeny"))->setEnabled(m_beallitas.KedvezmenyEngedve);
}

// Relies on the order of PartnerImportMezok: entries 0 to 4 are the billing fields, 5 to 9 the
// postal ones, and the rest follow. There must be at least ten entries for at() to be valid.
void TPartnerImportForm::Mezok(QVBoxLayout* l)
{
    const bool uj = ImportTipus == TImportTipus::Uj;
    // Billing and postal address side by side, the other fields below in two columns.
    auto* g = new QGridLayout;
    const QList<TImportMezo>& mezok = PartnerImportMezok();
    const auto mezo = [&](int i, int sor, int oszlop) {
        const TImportMezo& m = mezok.at(i);
        QString felirat = m.Felirat;
        if (i == 0 && !uj)
            felirat = QStringLiteral("Név:");
        auto* cimke = new QLabel(felirat);
        QComboBox* c = OszlopLista(true);
        Listak.insert(m.Lista, c);
        g->addWidget(cimke, sor, oszlop);
        g->addWidget(c, sor, oszlop + 1);
        // Hidden and not left out: the list stays in Listak, so loading and saving treat it like
        // the others.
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
    // Entry i and its postal pair i + 5 share a row: i = 0 puts fields 0 and 5 in row 1, i = 4
    // puts fields 4 and 9 in row 5.
    for (int i = 0; i < 5; ++i) {
        mezo(i, i + 1, 0);
        mezo(i + 5, i + 1, 3);
    }
    const int tobbi = static_cast<int>(mezok.size()) - 10;
    // Rounded up, so the left side gets the odd one. With 5 fields remaining fel is 3: fields 10
    // to 12 go left in rows 7 to 9, fields 13 and 14 right in rows 7 and 8. With none remaining
    // the loop does not run, so there is no division by zero.
    const int fel = (tobbi + 1) / 2;
    for (int i = 0; i < tobbi; ++i)
        mezo(10 + i, 7 + i % fel, i < fel ? 0 : 3);
    g->setColumnMinimumWidth(2, 24);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
    l->addLayout(g);
}

void TPartnerImportForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("partner_import.htm"));
}

QComboBox* TPartnerImportForm::KotelezoLista() const
{
    return Listak.value(QStringLiteral("OszlopSzlaNev"));
}

// The reverse of the filling in the constructor; saving and reading work from m_beallitas and see
// the user's edits only after this.
void TPartnerImportForm::BeallitasokListakbol()
{
    m_beallitas.Fajlnev = FilenevKiir->text();
    m_beallitas.ElsoSor = SorErtek(EditInduloSor);
    m_beallitas.UtolsoSor = SorErtek(EditZaroSor);
    if (OszlopAzo)
        m_beallitas.AzoOszlop = OszlopAzo->currentText();
    // A disabled list gives an empty name, so a field without the right is not mapped. isEnabled()
    // is also false under a disabled parent, so this must run while the page is enabled.
    for (auto it = Listak.cbegin(); it != Listak.cend(); ++it)
        m_beallitas.Oszlopok[it.key()] = it.value()->isEnabled() ? it.value()->currentText() : QString();
}

void TPartnerImportForm::FajlMentese()
{
    PartnerImportFajlMentese(m_beallitas);
}

void TPartnerImportForm::OszlopokMentese()
{
    PartnerImportOszlopokMentese(m_beallitas);
}

QStringList TPartnerImportForm::Beolvasas()
{
    // Emptied first, so that an exception while opening or reading leaves no rows of an earlier
    // file for Tarolas.
    m_beolvasas = {};
    const TXlsMunkalap lap = TXlsMunkalap::Megnyitas(m_beallitas.Fajlnev);
    m_beolvasas = PartnerTablazatBeolvasasa(DataModule1().MainConnection(), lap, m_beallitas, m_jogok, Haladas());
    ElonezetFeltoltese();
    return m_beolvasas.Naplo;
}

int TPartnerImportForm::SorokSzama() const
{
    return static_cast<int>(m_beolvasas.Sorok.size());
}

QString TPartnerImportForm::TarolasKerdes() const
{
    return PartnerImportKerdes;
}

TImportTarolas TPartnerImportForm::Tarolas()
{
    QSqlDatabase db = DataModule1().MainConnection();
    // Read through the same connection that stores the rows. Only the text 1 switches it on; the
    // default is 0.
    const bool maganszemely = GetBeallitasKapcsolattal(db, QStringLiteral("Alapértelmezett magánszemély"),
                                                       QStringLiteral("0"))
                              == QStringLiteral("1");
    return PartnerImportalasVeglegesitese(db, m_beolvasas, m_beallitas, m_jogok, maganszemely);
}

// Each column carries its title, the list it depends on and a function for its text, so titles,
// cells and visibility come from one list and keep the same index.
void TPartnerImportForm::ElonezetFeltoltese()
{
    struct Oszlop {
        QString Cim;
        QString Lista; // empty: always shown
        std::function<QString(const TPartnerImportSor&)> Ertek;
    };
    // Cut first, then trimmed: a note of 300 characters shows at most 255. The rows in m_beolvasas
    // are not touched.
    const auto megj = [](const QString& s) { return s.left(255).trimmed(); };
    // Price categories are numbered from 1 but looked up from 0: id 1 takes the first name, and id
    // 0 asks for index -1, which gives an empty text.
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
    // clear() drops the headers too, so the titles are set anew for each reading.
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
    // Every column is filled and the unmapped ones are only hidden. This is set at each reading,
    // so a column mapped since the last one appears again.
    for (int i = 0; i < oszlopok.size(); ++i)
        Elonezet->setColumnHidden(i, !oszlopok.at(i).Lista.isEmpty() && !m_beallitas.Lekepezett(oszlopok.at(i).Lista));
    Elonezet->resizeColumnsToContents();
}
