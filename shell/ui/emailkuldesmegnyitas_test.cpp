/*
 * Checks which files a document's mail starts with and how the composer is filled, refused and
 * answered. The fixture sets up one invoice in a test database and a PDF in a temporary folder,
 * and replaces the composer's run function so that no window waits for a user. Each test may give
 * its own run function through futtatas; the counter shows how often a composer got as far as
 * running.
 */
#include "shell/ui/emailkuldesmegnyitas.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/regbeallitas.h"
#include "email/ui/emailkuldesform.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// A company with one invoice, its PDF in the folder of automatic files.
class EmailKuldesMegnyitas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the folder of automatic files at the temporary directory, so the exported XML
        // lands beside the PDF and disappears with the directory.
        SetRegFuggo(true, u"E-mail"_s, u"Force temp path"_s, mappa.path());
        const int afakod = k.Sql(u"select id from afakulcs where rovidnev = '27%'"_s).toInt();
        // The invoice needs its parties, dates and amounts as well as the item inserted below,
        // because the tax-audit export reads it from the database. The two placeholders take the
        // address blocks, whose line breaks are part of the data.
        const int id = k.Sql(u"insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, "
                             "kiallitoadatok, ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, "
                             "esedekesseg, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, netto, afa, "
                             "brutto, tipusinfo) values ('A2024/00001', 2024, 1, 'Teszt Kft.', ?, 'Vevő Bt.', ?, 2, "
                             "'átutalás', '2024-03-05', '2024-03-05', '2024-03-05', '2222', 1, 1, 'Ft', 100, 27, "
                             "127, 'G') returning id"_s,
                             {u"1011 Budapest,\nFő utca 1.\nAdószám: 12345676-2-41"_s, u"7621 Pécs\nKossuth tér 2."_s})
                           .toInt();
        k.Sql(u"insert into zododotetel (fejid, termeknev, mee, mennyiseg, egysegarnetto, netto, afa, brutto, "
              "afakod) values (?, 'Munkadíj', 'óra', 1, 100, 100, 27, 127, ?)"_s,
              {id, afakod});
        pdf = Fajl(u"A2024-00001.pdf"_s);
        // The count rises before the test's own function is called, so that function sees 1 on its
        // first run. Without one, the composer counts as cancelled.
        EmailKuldesFuttatas() = [this](TEmailKuldesForm& w) {
            ++futasok;
            return futtatas ? futtatas(w) : int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        // The run function is a static object that outlives the fixture, and the one set above
        // holds this fixture's address, so the default has to be put back.
        EmailKuldesFuttatas() = [](TEmailKuldesForm& w) { return w.exec(); };
    }

    QString Fajl(const QString& nev)
    {
        QFile f(QDir(mappa.path()).filePath(nev));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
        return f.fileName();
    }
    // Nearly every text has spaces around it on purpose, to show which fields are trimmed on the
    // way to the composer and which are passed on unchanged.
    TEmailKuldesAdatok Szamla(const QString& funkcio = u"Számla küldése"_s)
    {
        TEmailKuldesAdatok a;
        a.PartnerId = 7;
        a.CimzettCim = u"  vevo@pelda.hu "_s;
        a.CimzettNev = u" Kiss Anna "_s;
        a.CegNev = u" Vevő Bt. "_s;
        a.FunkcioNev = funkcio;
        a.Targy = u" Számla: A2024/00001 "_s;
        a.Csatolmany = u" "_s + pdf + u" "_s;
        a.BizonylatSzam = u" A2024/00001 "_s;
        a.Fizetendo = u" 127 Ft "_s;
        a.FizetesiMod = u" átutalás "_s;
        a.FizetesiHatarido = u" 2024.03.05. "_s;
        return a;
    }
    // The expected name is written out by hand instead of being built with the code under test:
    // the slash of the number has become an underscore.
    QString Xml() const { return QDir(mappa.path()).filePath(u"A2024_00001._xml"_s); }

    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;
    QTemporaryDir mappa;
    QString pdf;
    int futasok = 0;
    std::function<int(TEmailKuldesForm&)> futtatas;
};

TEST_F(EmailKuldesMegnyitas, TheTaxAuditXmlGoesWithAnInvoiceOnlyInPdfXmlMode)
{
    struct Eset {
        // A null format means that the setting is not stored at all, which must behave like "PDF".
        const char16_t* formatum;
        const char16_t* funkcio;
        bool xml;
    };
    const Eset esetek[] = {
        {u"PDF-XML", u"Számla küldése", true},     {u"PDF-XML", u"ELEKTRONIKUS számla KÜLDÉSE", true},
        {u"PDF-XML", u"Árajánlat küldése", false}, {u"PDF-XML", u"Díjbekérő küldése", false},
        {u"PDF", u"Számla küldése", false},        {nullptr, u"Számla küldése", false},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(QString::fromUtf16(e.funkcio).toStdString());
        // The value from the previous case is removed first, so that a null format really runs
        // without the setting.
        k.Sql(u"delete from beallitasok where cim = 'Zododo email kuldes formatum'"_s);
        if (e.formatum) {
            ASSERT_TRUE(SetBeallitas(k.ceg, u"Zododo email kuldes formatum"_s, QString::fromUtf16(e.formatum)));
        }
        // An XML from an earlier case would spoil the existence check at the end of the loop.
        QFile::remove(Xml());
        const QStringList l = EmailKezdoMellekletek(k.ceg, Szamla(QString::fromUtf16(e.funkcio)));
        // The order counts too: the caller's file comes first and the XML second.
        EXPECT_EQ(l, e.xml ? QStringList({pdf, Xml()}) : QStringList{pdf});
        EXPECT_EQ(QFile::exists(Xml()), e.xml);
    }

    // A file left from before is written anew; without the caller's file there is nothing.
    QFile regi(Xml());
    ASSERT_TRUE(regi.open(QIODevice::WriteOnly));
    // This text stands in for an outdated export. Finding the invoice number in the file
    // afterwards proves that it was replaced and not merely found.
    regi.write("regi");
    regi.close();
    ASSERT_TRUE(SetBeallitas(k.ceg, u"Zododo email kuldes formatum"_s, u"PDF-XML"_s));
    EXPECT_EQ(EmailKezdoMellekletek(k.ceg, Szamla()).size(), 2);
    QFile uj(Xml());
    ASSERT_TRUE(uj.open(QIODevice::ReadOnly));
    EXPECT_TRUE(uj.readAll().contains("<szlasorszam>A2024/00001</szlasorszam>"));
    TEmailKuldesAdatok ures = Szamla();
    ures.Csatolmany = u"  "_s;
    EXPECT_TRUE(EmailKezdoMellekletek(k.ceg, ures).isEmpty());
    // An invoice the export does not find: the mail goes without the XML.
    TEmailKuldesAdatok masik = Szamla();
    // This number is not in the database, so the export fails and the PDF remains as the one
    // attachment.
    masik.BizonylatSzam = u"B2024/00009"_s;
    teszt::UzenetFigyelo figyelo;
    EXPECT_EQ(EmailKezdoMellekletek(k.ceg, masik), QStringList{pdf});
}

TEST_F(EmailKuldesMegnyitas, TheComposerGetsTheFieldsAndTheAnswerIsItsResult)
{
    futtatas = [this](TEmailKuldesForm& w) {
        EXPECT_EQ(w.PartnerId, 7);
        EXPECT_EQ(w.CimzettCim, u"vevo@pelda.hu"_s);
        EXPECT_EQ(w.CimzettNev, u"Kiss Anna"_s);
        EXPECT_EQ(w.CegNev, u"Vevő Bt."_s);
        EXPECT_EQ(w.BizonylatSzam, u"A2024/00001"_s);
        EXPECT_EQ(w.Fizetendo, u"127 Ft"_s);
        EXPECT_EQ(w.FizetesiMod, u"átutalás"_s);
        EXPECT_EQ(w.FizetesiHatarido, u"2024.03.05."_s);
        // These two as passed.
        EXPECT_EQ(w.FunkcioNev, u"Számla küldése"_s);
        EXPECT_EQ(w.Targy, u" Számla: A2024/00001 "_s);
        EXPECT_EQ(w.SajatCegNev, u"Teszt Kft."_s);
        // The composer's list holds the PDF alone, since this test stores no format setting and
        // the default leaves the XML out.
        EXPECT_EQ(w.ListBox1->count(), 1);
        EXPECT_EQ(w.ListBox1->item(0)->text(), pdf);
        // The first run is accepted and the second rejected, which gives the two different answers
        // expected below.
        return int(futasok == 1 ? QDialog::Accepted : QDialog::Rejected);
    };
    EXPECT_TRUE(EmailKuldes(k.ceg, Szamla()));
    EXPECT_FALSE(EmailKuldes(k.ceg, Szamla()));
    EXPECT_EQ(futasok, 2);
}

TEST_F(EmailKuldesMegnyitas, ASecondComposerIsRefusedNamingTheOpenOne)
{
    // Building the composer is enough to make it the open one; it is never shown. The refusal must
    // come before a second one runs, so the counter stays at 0.
    TEmailKuldesForm hatterben(k.ceg);
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(EmailKuldes(k.ceg, Szamla()));
    EXPECT_EQ(futasok, 0);
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, u"Figyelmeztetés"_s);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              u"Ez a funkció jelenleg nem használható, mert a(z) \"E-mail küldés\" ablak a háttérben nyitva van!"_s);
}

} // namespace
