/*
 * Imports new products from a spreadsheet, or updates existing ones, as the product side of the
 * import wizard TImportVarazslo. The constructor loads the stored settings, has the pages built
 * and puts the settings into the controls; BeallitasokListakbol takes them back. Reading, preview
 * and storing work from m_beallitas and not from the controls, so that transfer has to come before
 * them. Beolvasas leaves the rows in m_beolvasas, which the preview shows and Tarolas then writes.
 */
#include "masterdata/ui/termekimport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/szamrutinok.h"
#include "core/szovegrutinok.h"
#include "core/ui/sugo.h"
#include "masterdata/xlsolvaso.h"

namespace {

// These names are keys: they have to equal the Lista of the field in TermekImportMezok, under
// which the combo is kept in Listak.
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
    // An unknown name gives an empty text, and Mezok then adds no hint.
    return m.value(lista);
}

} // namespace

TTermekImportForm::TTermekImportForm(TImportTipus importTipus, QWidget* parent)
    : TImportVarazslo(importTipus,
                      importTipus == TImportTipus::Uj ? QStringLiteral("Új tételek beemelése")
                                                      : QStringLiteral("Meglévő tételek adatainak frissítése"),
                      parent)
{
    m_deviza = Main().FoDevizaNev;
    // Loaded before Felepites, because Mezok takes the price names from here and the currency from
    // m_deviza.
    m_beallitas = TermekImportBeallitasBetoltese(DataModule1().MainConnection(), ImportTipus,
                                                 Main().FoDevizaTizedesEar);
    // Loaded once, so reading and storing work with the same rights.
    m_jogok = ImportJogokBetoltese();

    Felepites(
        [this](QGridLayout* g) {
            TermekAzonCombo = new QComboBox;
            // The order has to follow TTermekAzonositas, since the index of the entry is cast to
            // it and back.
            TermekAzonCombo->addItems({QStringLiteral("sorszám alapján"), QStringLiteral("megnevezés alapján"),
                                       QStringLiteral("termékkód alapján")});
            OszlopAzo = OszlopLista(false);
            g->addWidget(new QLabel(QStringLiteral("Mi alapján történjen a termék beazonosítása?")), 3, 0);
            g->addWidget(TermekAzonCombo, 3, 1);
            g->addWidget(new QLabel(QStringLiteral("Az azonosításra szolgáló adat mely oszlopban található?")), 4, 0);
            g->addWidget(OszlopAzo, 4, 1);
        },
        [this](QVBoxLayout* l) { Mezok(l); });

    FilenevKiir->setText(m_beallitas.Fajlnev);
    EditInduloSor->setText(QString::number(m_beallitas.ElsoSor));
    EditZaroSor->setText(QString::number(m_beallitas.UtolsoSor));
    // The list exists only if the callback with the identification rows has run, so its settings
    // are skipped otherwise.
    if (OszlopAzo) {
        TermekAzonCombo->setCurrentIndex(static_cast<int>(m_beallitas.Azonositas));
        ListaBeallitasa(OszlopAzo, m_beallitas.AzoOszlop);
    }
    // Each combo finds its stored column by the name it was entered under in Listak.
    for (auto it = Listak.cbegin(); it != Listak.cend(); ++it)
        ListaBeallitasa(it.value(), m_beallitas.Oszlop(it.key()));
    EarCombo->setCurrentIndex(m_beallitas.Brutto ? 1 : 0);
}

// Builds one row for each import field, in the order of TermekImportMezok, and enters its combo in
// Listak for the other methods.
void TTermekImportForm::Mezok(QVBoxLayout* l)
{
    const bool uj = ImportTipus == TImportTipus::Uj;
    auto* g = new QGridLayout;
    int sor = 0;
    // Counts the price fields alone, so the first field without a caption gets ArNevek[0] whatever
    // its row is.
    int ar = 0;
    for (const TImportMezo& m : TermekImportMezok()) {
        QString felirat = m.Felirat;
        if (felirat.isEmpty()) // a price: its name from the company settings
            felirat = m_beallitas.ArNevek.value(ar++) + u':';
        else if (m.Lista == kMegnevezes && !uj)
            felirat = QStringLiteral("Megnevezés:");
        QComboBox* c = OszlopLista(true);
        Listak.insert(m.Lista, c);
        g->addWidget(new QLabel(felirat), sor, 0);
        g->addWidget(c, sor, 1);
        const QString tipp = Megjegyzes(m.Lista);
        if (!tipp.isEmpty())
            g->addWidget(new QLabel(tipp), sor, 2);
        ++sor;
    }
    // Entry 0 is net and entry 1 gross; the constructor and BeallitasokListakbol rely on this
    // order.
    EarCombo = new QComboBox;
    EarCombo->addItems({QStringLiteral("Nettó egységárak (%1):").arg(m_deviza),
                        QStringLiteral("Bruttó egységárak (%1):").arg(m_deviza)});
    g->addWidget(EarCombo, sor, 0, 1, 2);
    g->setColumnStretch(2, 1);
    l->addLayout(g);
}

void TTermekImportForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("termek_import.htm"));
}

QComboBox* TTermekImportForm::KotelezoLista() const
{
    // Gives nullptr until Mezok has entered the name field's combo.
    return Listak.value(kMegnevezes);
}

// The counterpart of the constructor's filling: a setting added to one has to be added to the
// other, or it is either not shown or not taken over.
void TTermekImportForm::BeallitasokListakbol()
{
    m_beallitas.Fajlnev = FilenevKiir->text();
    m_beallitas.ElsoSor = SorErtek(EditInduloSor);
    m_beallitas.UtolsoSor = SorErtek(EditZaroSor);
    if (OszlopAzo) {
        m_beallitas.Azonositas = static_cast<TTermekAzonositas>(TermekAzonCombo->currentIndex());
        m_beallitas.AzoOszlop = OszlopAzo->currentText();
    }
    // Stored as the text of the entry, not its index.
    for (auto it = Listak.cbegin(); it != Listak.cend(); ++it)
        m_beallitas.Oszlopok[it.key()] = it.value()->currentText();
    m_beallitas.Brutto = EarCombo->currentIndex() == 1;
}

void TTermekImportForm::FajlMentese()
{
    TermekImportFajlMentese(m_beallitas);
}

void TTermekImportForm::OszlopokMentese()
{
    TermekImportOszlopokMentese(m_beallitas);
}

QStringList TTermekImportForm::Beolvasas()
{
    // Emptied first, so the rows of an earlier read cannot be stored after a read that did not
    // finish.
    m_beolvasas = {};
    const TXlsMunkalap lap = TXlsMunkalap::Megnyitas(m_beallitas.Fajlnev);
    m_beolvasas = TermekTablazatBeolvasasa(DataModule1().MainConnection(), lap, m_beallitas, m_jogok, Haladas());
    // The preview needs the new rows, so it follows the reading.
    ElonezetFeltoltese();
    return m_beolvasas.Naplo;
}

int TTermekImportForm::SorokSzama() const
{
    return static_cast<int>(m_beolvasas.Sorok.size());
}

QString TTermekImportForm::TarolasKerdes() const
{
    return TermekImportKerdes;
}

TImportTarolas TTermekImportForm::Tarolas()
{
    // Stores the rows already read; the spreadsheet is not opened again, so what is written is
    // what the preview was made from.
    return TermekImportalasVeglegesitese(DataModule1().MainConnection(), m_beolvasas, m_beallitas, m_jogok);
}

// Rebuilds the preview from m_beolvasas. The columns are described first, each with title,
// visibility and a function for its cell text, and headers, rows and hiding all run over that one
// list.
void TTermekImportForm::ElonezetFeltoltese()
{
    const bool uj = ImportTipus == TImportTipus::Uj;
    const QHash<int, QString> afak = AfakulcsRovidnevek(DataModule1().MainConnection());
    const auto lek = [this](const QString& lista) { return m_beallitas.Lekepezett(lista); };
    const auto ar = [this](const Decimal& x) { return SzamFormazas(m_beallitas.Tizedes, x) + u' ' + m_deviza; };
    // Cut first and trimmed after, so a blank left at the cut goes too and the result may be
    // shorter than 255.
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
        // In an update the prices also show when only the VAT column is mapped; for new items it
        // takes the price's own column.
        const bool latszik = lek(arLista[i]) || (!uj && lek(kAfa));
        // The index and the formatter are captured by value, because the function runs after this
        // loop has ended.
        oszlopok.append(
            {nev + QStringLiteral(" nettó"), latszik, [i, ar](const auto& s) { return ar(s.Adat.Ar[i].Netto); }});
        oszlopok.append(
            {nev + QStringLiteral(" bruttó"), latszik, [i, ar](const auto& s) { return ar(s.Adat.Ar[i].Brutto); }});
    }
    // A VAT code missing from the table gives an empty cell.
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

    // Takes the headers along with the rows, so the titles are set again after it.
    m_elonezetModell->clear();
    QStringList cimek;
    for (const Oszlop& o : oszlopok)
        cimek << o.Cim;
    m_elonezetModell->setHorizontalHeaderLabels(cimek);
    // Name and unit are columns 0 and 1, the three prices with net and gross fill 2 to 7, so VAT
    // is column 8. A column put in before it changes this number and the alignment below.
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
        // The model takes over the items of the row.
        m_elonezetModell->appendRow(sor);
    }
    // Unmapped columns are hidden, not left out, so the column numbers stay the same for every
    // mapping.
    for (int i = 0; i < oszlopok.size(); ++i)
        Elonezet->setColumnHidden(i, !oszlopok.at(i).Latszik);
    Elonezet->resizeColumnsToContents();
}
