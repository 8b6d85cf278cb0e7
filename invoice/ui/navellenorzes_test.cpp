/*
 * Drives the audit export dialog with key, mouse and button events, and then the export functions
 * behind it without a window, against a database of four invoices. Each test gets a fresh fixture
 * that fills the database, redirects the program folder to a temporary directory and replaces the
 * file dialog with a canned answer. Messages are caught by a watcher, which also supplies the
 * answers to questions. The results are judged by the caught messages, the focus, the state of the
 * window and the invoice numbers read back from the written XML.
 */
#include "invoice/ui/navellenorzes.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "tests/common/billentyu.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/szamla_tesztadat.h"
#include "tests/common/uzenetfigyelo.h"
#include "tests/common/xsdervenyesites.h"

using namespace Qt::StringLiterals;

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// A company with invoices of pads A and AB, of numbers without a prefix, and the window.
class NavEllenorzesAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default export path is expected in the program folder, so this keeps the files of
        // the tests inside the temporary directory. It must be set before a window is made.
        Main().ProgramUtvonal = mappa.path();
        const int afakod = teszt::AfaKodRovidnevbol(k, u"27%"_s);
        // Counts on across the pads, so the four invoices get the serials 1 to 4 whatever their
        // number says: A2024/00002 has serial 4. The serial range test depends on this.
        int sorszam = 0;
        // Three issue dates fall in March 2024 and one in April, which lets a March period leave
        // exactly one invoice out, and a period in 2023 find none.
        for (const auto& [szam, kelt] :
             std::initializer_list<std::pair<QString, QString>>{{u"A2024/00001"_s, u"2024-03-05"_s},
                                                                {u"AB2024/00001"_s, u"2024-03-10"_s},
                                                                {u"2024/00001"_s, u"2024-03-20"_s},
                                                                {u"A2024/00002"_s, u"2024-04-02"_s}}) {
            // Issue, performance and due date are all the same day here, so a range over
            // performance dates can be checked against the dates in the list above.
            const int id = teszt::SzamlaFejBeszuras(
                k, {{u"zododoszam"_s, szam},
                    {u"zododoev"_s, 2024},
                    {u"zododosorszam"_s, ++sorszam},
                    {u"kiallitonev"_s, u"Teszt Kft."_s},
                    {u"kiallitoadatok"_s, U("1011 Budapest,\nFő utca 1.\nAdószám: 12345676-2-41")},
                    {u"ugyfelnev"_s, U("Vevő Bt.")},
                    {u"ugyfeladatok"_s, U("7621 Pécs\nKossuth tér 2.")},
                    {u"fizmodkod"_s, 2},
                    {u"fizmodnyomt"_s, U("átutalás")},
                    {u"kelt"_s, kelt},
                    {u"teljesites"_s, kelt},
                    {u"esedekesseg"_s, kelt},
                    {u"tizedesbeallitasok"_s, u"2222"_s},
                    {u"nyelvelso"_s, 1},
                    {u"nyelvmasod"_s, 1},
                    {u"devizanem"_s, u"Ft"_s},
                    {u"netto"_s, 100},
                    {u"afa"_s, 27},
                    {u"brutto"_s, 127},
                    {u"tipusinfo"_s, u"G"_s}});
            // One line for each invoice, with amounts that agree with its header: 1 × 100 net and
            // 27% VAT make 127 gross.
            k.Sql(u"insert into zododotetel (fejid, termeknev, mee, mennyiseg, egysegarnetto, netto, afa, brutto, "
                  "afakod) values (?, 'Munkadíj', 'óra', 1, 100, 100, 27, 127, ?)"_s,
                  {id, afakod});
        }
    }

    // Shows the window and lets the pending events run, so that activation and focus have settled
    // before a test sends keys. The lambda notes the path the file dialog would start from and
    // answers with valasztott; it uses the fixture through this, so the window must not outlive
    // the test.
    std::unique_ptr<TNavEllenorzesForm> Ablak()
    {
        auto f = std::make_unique<TNavEllenorzesForm>(k.ceg);
        f->FajlValaszto = [this](const QString& kezdo) {
            kezdoUtvonalak << kezdo;
            return valasztott;
        };
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }

    QString Fajl(const char* nev) const { return QDir(mappa.path()).filePath(QString::fromLatin1(nev)); }

    // Collects the invoice numbers in the order of the file by plain text search. The opening tag
    // is 13 characters long, so the value starts at i + 13 and runs to the next '<'. A file that
    // cannot be opened gives an empty list, which fails the comparison instead of stopping the
    // test.
    static QStringList Szamok(const QString& ut)
    {
        QFile f(ut);
        QStringList l;
        if (!f.open(QIODevice::ReadOnly))
            return l;
        const QString xml = QString::fromUtf8(f.readAll());
        for (qsizetype i = xml.indexOf(u"<szlasorszam>"_s); i >= 0; i = xml.indexOf(u"<szlasorszam>"_s, i + 1))
            l << xml.mid(i + 13, xml.indexOf(u'<', i + 13) - i - 13);
        return l;
    }

    // Members are built in this order and destroyed in reverse, so the settings exist before the
    // database environment and outlive it.
    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;
    QTemporaryDir mappa;
    QStringList kezdoUtvonalak;
    // Read when the file dialog is asked for, not when the window is made, so a test may set it
    // after Ablak(). Left empty it stands for a cancelled dialog.
    QString valasztott;
};

TEST_F(NavEllenorzesAblak, CaptionWarningAndControls)
{
    auto f = Ablak();
    EXPECT_EQ(f->windowTitle(), U("Adóhatósági ellenőrzési adatszolgáltatás"));
    EXPECT_EQ(f->FigyelmeztetesCim->text(), U("MIRE SZOLGÁL EZ A FUNKCIÓ?"));
    EXPECT_EQ(f->Figyelmeztetes->text(),
              U("2016.01.01-től kizárólag olyan számlázó programot szabad használni, ami tartalmazza ezt a funkciót! "
                "\n\nEzt az ablakot Önnek csak akkor kell használnia, ha a NAV erre külön felszólítja!\nEz a funkció "
                "a programmal kiállított számlák adatait menti ki a jogszabály által előírt XML formátumban. A fájl "
                "kizárólag csak a számlák adatait tárolja, semmilyen más információt nem tartalmaz!"));
    EXPECT_TRUE(f->EditUtvonal->isReadOnly());
    EXPECT_EQ(f->EditUtvonal->maxLength(), 255);
    EXPECT_EQ(f->kelttol->maximumDate(), QDate(2099, 12, 31));
    // An untouched picker must read as a null date, although a QDateEdit holds a date of its own
    // all the time.
    EXPECT_FALSE(TNavEllenorzesForm::Datum(f->kelttol).isValid());
    EXPECT_FALSE(f->teljesitestol->isVisible());
    EXPECT_EQ(f->IdoszakBtn1->toolTip(), U("Gyakran használt időszakok"));
    // actions() would count separators too, so adding either an entry or a separator changes this
    // number.
    EXPECT_EQ(f->DatumPopup->actions().size(), 19);
    EXPECT_EQ(f->RendbenGomb()->text(), U("&Rendben"));
    // The pads: "minden", "előtag nélkül", then A and AB as two prefixes.
    QStringList elemek;
    for (int i = 0; i < f->ComboElotag->count(); ++i)
        elemek << f->ComboElotag->itemText(i);
    EXPECT_EQ(elemek, (QStringList{u"minden"_s, U("előtag nélkül"), u"A"_s, u"AB"_s}));
    EXPECT_EQ(f->ComboElotag->currentText(), u"minden"_s);
    // The program folder's file when nothing was remembered for the company.
    EXPECT_EQ(f->EditUtvonal->text(), Fajl("szamlak.xml"));

    // The serial edits take six digits and nothing else.
    f->szamlasorszamtol->setFocus();
    // Nine digits and a letter are typed: the letter and the digits 7 to 9 must be dropped. The
    // key codes of the digits follow each other, so Key_0 plus the value gives the right one.
    for (const QChar c : u"12a3456789"_s)
        teszt::Billentyu(f->szamlasorszamtol, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
    EXPECT_EQ(f->szamlasorszamtol->text(), u"123456"_s);

    // A period of the menu within the year of the start date.
    TNavEllenorzesForm::SetDatum(f->kelttol, QDate(2024, 7, 15));
    // The start date of 15 July supplies only the year; its month plays no part, and the item sets
    // 1 January to 31 March 2024. The action is looked up by object name, which therefore has to
    // stay as it is.
    f->DatumPopup->findChild<QAction*>(u"DatumPopup_N1"_s)->trigger();
    EXPECT_EQ(TNavEllenorzesForm::Datum(f->kelttol), QDate(2024, 1, 1));
    EXPECT_EQ(TNavEllenorzesForm::Datum(f->keltig), QDate(2024, 3, 31));
    f->grab().save(teszt::KimenetFajl(u"navellenorzes.png"_s));
}

// Each case opens its own window, fills in the dates and the path, presses F10 and expects exactly
// one message. After a refusal the window must still be open, with the focus on the control to be
// corrected and no file written.
TEST_F(NavEllenorzesAblak, ChecksStopTheExportWithTheirWarning)
{
    // fokusz is the object name of the control that must get the focus; null marks a case in which
    // the export succeeds.
    struct Eset {
        const char* nev;
        QDate tol, ig;
        QString ut;
        const char* uzenet;
        const char* fokusz;
    };
    const QDate a(2024, 3, 1), b(2024, 3, 31);
    // Three blanks count as no path, and the extension is compared without regard to case. The end
    // date gets the focus when the two dates are in the wrong order.
    const Eset esetek[] = {
        {"no start",
         {},
         b,
         Fajl("x.xml"),
         "Kérem, adja meg az adatszolgáltatás intervallumának kezdő dátumát!",
         "kelttol"},
        {"no end", a, {}, Fajl("x.xml"), "Kérem, adja meg az adatszolgáltatás intervallumának záró dátumát!", "keltig"},
        {"start after end", b, a, Fajl("x.xml"),
         "Az adatszolgáltatás intervallumának záró dátuma nem lehett korábbi, mint a kezdő dátum!", "keltig"},
        {"no path", a, b, u"   "_s, "Kérem, adja meg a feladás fájl helyét és a fájl nevét!", "EditUtvonal"},
        {"not xml", a, b, Fajl("x.txt"), "A megadott fájl csak XML kiterjesztésű lehet!", "EditUtvonal"},
        {"XML in capitals passes", a, b, Fajl("x.XML"),
         "A feladás fájl elmentésre került a megadott helyre!\rA "
         "számlák száma: 3 db",
         nullptr},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // A new watcher for each case, so the count of messages starts from zero.
        teszt::UzenetFigyelo figyelo;
        auto f = Ablak();
        TNavEllenorzesForm::SetDatum(f->kelttol, e.tol);
        TNavEllenorzesForm::SetDatum(f->keltig, e.ig);
        f->EditUtvonal->setText(e.ut);
        teszt::Billentyu(f.get(), Qt::Key_F10);
        // ASSERT rather than EXPECT, because the next lines index the list.
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg, U(e.uzenet));
        if (e.fokusz) {
            EXPECT_EQ(figyelo.uzenetek[0].cim, U("Figyelmeztetés"));
            EXPECT_TRUE(f->isVisible());
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), U(e.fokusz));
            EXPECT_FALSE(QFile::exists(e.ut.trimmed()));
        } else {
            EXPECT_EQ(figyelo.uzenetek[0].cim, U("Információ"));
            EXPECT_EQ(f->result(), QDialog::Accepted);
            EXPECT_EQ(Szamok(e.ut), (QStringList{u"A2024/00001"_s, u"AB2024/00001"_s, u"2024/00001"_s}));
        }
    }
}

TEST_F(NavEllenorzesAblak, OnePadAtATimeAndThePathRememberedPerCompany)
{
    // The answers to the two questions in turn: Yes after the first export, No after the second.
    teszt::UzenetFigyelo figyelo({true, false});
    auto f = Ablak();
    TNavEllenorzesForm::SetDatum(f->kelttol, QDate(2024, 1, 1));
    TNavEllenorzesForm::SetDatum(f->keltig, QDate(2024, 12, 31));
    valasztott = Fajl("tomb.xml");
    f->TallozBtn->click();
    // The file dialog starts from the path shown in the field, here still the default, and its
    // answer replaces that path.
    EXPECT_EQ(kezdoUtvonalak, QStringList{Fajl("szamlak.xml")});
    EXPECT_EQ(f->EditUtvonal->text(), valasztott);

    // Pad A, then Yes: the window stays for the next pad.
    f->ComboElotag->setCurrentText(u"A"_s);
    teszt::Billentyu(f.get(), Qt::Key_F10);
    // AB2024/00001 begins with an A as well but must stay out: the whole prefix is compared, not
    // the first letter.
    EXPECT_EQ(Szamok(valasztott), (QStringList{u"A2024/00001"_s, u"A2024/00002"_s}));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, U("Kérdés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, U("A feladás fájl elmentésre került a megadott helyre!\rKívánja más "
                                            "számlatömbre vonatkozóan is elkészíteni az adatszolgáltatást?"));
    EXPECT_TRUE(f->isVisible());
    // After a Yes the pad list has the focus, ready for the next choice.
    EXPECT_EQ(f->focusWidget(), f->ComboElotag);

    // Pad AB, then No: the window closes with OK.
    f->ComboElotag->setCurrentText(u"AB"_s);
    teszt::Billentyu(f.get(), Qt::Key_F10);
    // The same path was written a second time, and only the AB invoice is in it: an export
    // replaces the file and does not add to it.
    EXPECT_EQ(Szamok(valasztott), (QStringList{u"AB2024/00001"_s}));
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_FALSE(f->isVisible());

    // The next window of this company offers the chosen file; another company the default.
    EXPECT_EQ(Ablak()->EditUtvonal->text(), valasztott);
    // Only the id changes while the database stays the same, so this shows that the path is looked
    // up by company id.
    Main().AktualisCegId += 1;
    EXPECT_EQ(Ablak()->EditUtvonal->text(), Fajl("szamlak.xml"));
}

// The length of kezdoUtvonalak counts how often the file dialog was opened. It is 1 after the
// typed x, stays 1 through Enter and Tab with navigation on, becomes 2 with Enter when navigation
// is off, and 3 after the double click.
TEST_F(NavEllenorzesAblak, ThePathFieldOpensTheFileDialog)
{
    auto f = Ablak();
    // A key typed into the read-only path opens the dialog; a cancelled dialog keeps the path.
    valasztott.clear();
    teszt::Billentyu(f->EditUtvonal, Qt::Key_X, u"x"_s);
    EXPECT_EQ(kezdoUtvonalak, QStringList{Fajl("szamlak.xml")});
    EXPECT_EQ(f->EditUtvonal->text(), Fajl("szamlak.xml"));
    // Enter moves on while Enter navigation is on, Tab always.
    Main().EnterNavigacio = true;
    teszt::Billentyu(f->EditUtvonal, Qt::Key_Return);
    teszt::Billentyu(f->EditUtvonal, Qt::Key_Tab);
    EXPECT_EQ(kezdoUtvonalak.size(), 1);
    Main().EnterNavigacio = false;
    teszt::Billentyu(f->EditUtvonal, Qt::Key_Return);
    EXPECT_EQ(kezdoUtvonalak.size(), 2);
    // A double click too.
    valasztott = Fajl("masik.xml");
    QMouseEvent dupla(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers at once, so the event may live on the stack and its effect can be checked
    // on the next line.
    QApplication::sendEvent(f->EditUtvonal, &dupla);
    EXPECT_EQ(kezdoUtvonalak.size(), 3);
    EXPECT_EQ(f->EditUtvonal->text(), Fajl("masik.xml"));
}

// No invoice is dated 2023, so the run must end with the message and an open window, and must not
// leave an XML without invoices behind.
TEST_F(NavEllenorzesAblak, AnEmptyPeriodWritesNoFile)
{
    teszt::UzenetFigyelo figyelo;
    auto f = Ablak();
    TNavEllenorzesForm::SetDatum(f->kelttol, QDate(2023, 1, 1));
    TNavEllenorzesForm::SetDatum(f->keltig, QDate(2023, 12, 31));
    f->EditUtvonal->setText(Fajl("ures.xml"));
    teszt::Billentyu(f.get(), Qt::Key_F10);
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, U("Nincs feladható számla a megadott szűrőfeltételek szerint!"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(QFile::exists(Fajl("ures.xml")));
}

TEST_F(NavEllenorzesAblak, TheRunWithoutTheWindow)
{
    // Stays in place for the whole test to prove that these calls show no message, neither on
    // success nor for an unknown invoice number.
    teszt::UzenetFigyelo figyelo;
    // A period with empty dates: every invoice, the header naming the first and last issue dates.
    ASSERT_TRUE(NavEllenorzesFajlKeszites(k.ceg, {}, Fajl("mind.xml")));
    EXPECT_EQ(Szamok(Fajl("mind.xml")),
              (QStringList{u"A2024/00001"_s, u"AB2024/00001"_s, u"2024/00001"_s, u"A2024/00002"_s}));
    QFile mind(Fajl("mind.xml"));
    ASSERT_TRUE(mind.open(QIODevice::ReadOnly));
    const QByteArray xml = mind.readAll();
    EXPECT_TRUE(xml.contains("<kezdo_ido>2024-03-05</kezdo_ido>"));
    EXPECT_TRUE(xml.contains("<zaro_ido>2024-04-02</zaro_ido>"));
    // XsdHibak gives the errors of the validation as text, so an empty text means that the file
    // matches the schema.
    EXPECT_EQ(teszt::XsdHibak(xml, teszt::NavXsd(u"szamla-2013.xsd"_s)).toStdString(), "");

    // One invoice: its own issue date twice.
    ASSERT_TRUE(NavEllenorzesFajlKeszites(k.ceg, u"AB2024/00001"_s, Fajl("egy.xml"), QDate(2020, 1, 1)));
    EXPECT_EQ(Szamok(Fajl("egy.xml")), QStringList{u"AB2024/00001"_s});
    QFile egy(Fajl("egy.xml"));
    ASSERT_TRUE(egy.open(QIODevice::ReadOnly));
    const QByteArray egyXml = egy.readAll();
    EXPECT_TRUE(egyXml.contains("<kezdo_ido>2024-03-10</kezdo_ido>\r\n  <zaro_ido>2024-03-10</zaro_ido>"));
    EXPECT_TRUE(egyXml.contains("<export_szla_db>1</export_szla_db>"));

    // Serial and performance ranges of the accounting export.
    ASSERT_TRUE(NavEllenorzesFajlKeszites(k.ceg, {}, Fajl("telj.xml"), {}, {}, QDate(2024, 3, 8), QDate(2024, 3, 31)));
    EXPECT_EQ(Szamok(Fajl("telj.xml")), (QStringList{u"AB2024/00001"_s, u"2024/00001"_s}));
    NavEllenorzesAdatok a;
    a.utvonal = Fajl("sorszam.xml");
    a.szamlasorszamtol = u"2"_s;
    a.szamlasorszamig = u"3"_s;
    // The bounds apply to the stored serials 1 to 4 and include both ends, so 2 to 3 picks the
    // second and the third invoice although both numbers end in 00001.
    EXPECT_EQ(ZododokFeladasaOk(k.ceg, a).szamlakSzama, 2);
    EXPECT_EQ(Szamok(Fajl("sorszam.xml")), (QStringList{u"AB2024/00001"_s, u"2024/00001"_s}));
    EXPECT_TRUE(figyelo.uzenetek.empty());

    // An unknown invoice: no file and, for one invoice, no message.
    EXPECT_FALSE(NavEllenorzesFajlKeszites(k.ceg, u"X-1"_s, Fajl("nincs.xml")));
    EXPECT_FALSE(QFile::exists(Fajl("nincs.xml")));
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

} // namespace
