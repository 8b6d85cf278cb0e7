/*
 * Drives the product import wizard through its own buttons and lists against a test database, once
 * adding new products and once updating existing ones. Each test puts its settings in place, opens
 * the form, fills in the file and row range, then steps on with TovabbBtnClick, checking the page
 * number from Lepes after each stage. The collected messages, the preview grid, the product table
 * and the remembered settings are compared with fixed expected values. Settings have to be written
 * before the form is built, because the constructor reads them.
 */
#include "masterdata/ui/termekimport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "tests/common/importminta.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

using teszt::ImportMinta;

// GoogleTest builds a new fixture object for each test. Members are constructed in the order
// declared and destroyed in reverse, so beallitasok is in place before k and outlives it.
class TermekImportAblak : public ::testing::Test {
protected:
    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;

    // Reads the cell through the model's display role, so the expected values are formatted texts
    // such as "787,40 Ft", not raw numbers. Both indexes count from 0.
    static QString Cella(const TTermekImportForm& f, int sor, int oszlop)
    {
        return f.Elonezet->model()->data(f.Elonezet->model()->index(sor, oszlop)).toString();
    }
    static QString Fejlec(const TTermekImportForm& f, int oszlop)
    {
        return f.Elonezet->model()->headerData(oszlop, Qt::Horizontal).toString();
    }

    // name|unit|net|gross|VAT short name|code|group of every product in id order
    QStringList Termekek()
    {
        QStringList ki;
        // The casts fix the prices at two decimals. Code and group need coalesce because one null
        // operand makes the whole || chain null. The tipus test stands in the join condition; in a
        // where clause it would drop products without a group. A failed query is reported by
        // EXPECT and yields an empty list, as ASSERT cannot be used in a function that returns a
        // value.
        QSqlQuery q(k.ceg);
        EXPECT_TRUE(q.exec(QStringLiteral(
            "select t.megnevezes || '|' || t.mee || '|' || t.nettoar::numeric(14,2) || '|' || "
            "t.bruttoar::numeric(14,2) || '|' || a.rovidnev || '|' || coalesce(t.termekkod, '') || '|' || "
            "coalesce(c.megnevezes, '') from termek t join afakulcs a on a.id = t.afakod "
            "left join csoportok c on c.id = t.csoport1 and c.tipus = 'T' order by t.id")));
        while (q.next())
            ki << q.value(0).toString();
        return ki;
    }
};

TEST_F(TermekImportAblak, UjTetelekBruttoArakkalVegigALepeseken)
{
    k.Beallitas(U("1.egységár név"), U("Lista ár"));
    // Main() is shared by the whole program, so the colour is put back when the test leaves this
    // scope, even through a failed ASSERT.
    const QScopedValueRollback szin(Main().SzinAktualisSor, TColor{0x80FFFF});
    TTermekImportForm f(TImportTipus::Uj);
    EXPECT_EQ(f.windowTitle(), U("Új tételek beemelése"));
    // A new product has nothing to be looked up by, so neither the identifier choice nor its
    // column list exists in this mode and both pointers stay null.
    EXPECT_EQ(f.TermekAzonCombo, nullptr);
    EXPECT_EQ(f.OszlopAzo, nullptr);
    EXPECT_EQ(f.KotelezoInfoLabel->text(), U("(A kötelezően megadandó mező *-al jelölve!) "));
    EXPECT_EQ(f.Listak.size(), 11);
    ASSERT_EQ(f.EarCombo->count(), 2);
    EXPECT_EQ(f.EarCombo->itemText(0), U("Nettó egységárak (Ft):"));
    EXPECT_EQ(f.EarCombo->itemText(1), U("Bruttó egységárak (Ft):"));
    EXPECT_EQ(f.EarCombo->currentIndex(), 0); // "Bruttóár használat" is off

    f.FilenevKiir->setText(ImportMinta("termek_uj.xls"));
    // Both ends of the range are read: rows 3 and 4 give the two products counted on the preview
    // page.
    f.EditInduloSor->setText(QStringLiteral("3"));
    f.EditZaroSor->setText(QStringLiteral("4"));
    teszt::UzenetFigyelo uzenetek(true);
    f.show();
    f.TovabbBtnClick();
    ASSERT_EQ(f.Lepes(), 2);
    // A refused step shows one message and leaves the wizard on the same page, so the mapping can
    // be completed and the same button pressed again.
    f.TovabbBtnClick(); // no name column
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, U("Kérem, adja meg az oszlop betűjelét!"));
    EXPECT_EQ(f.Lepes(), 2);
    // The lists are found by the same names under which their letters are saved in the settings.
    // No unit column is mapped here, yet the preview is expected to show "db" for the unit.
    for (const auto& [lista, betu] :
         {std::pair{"OszlopMegnevezes", "A"}, std::pair{"OszlopEar1", "C"}, std::pair{"OszlopAfakulcs", "D"},
          std::pair{"OszlopTermekkod", "E"}, std::pair{"OszlopCsoport1", "F"}})
        f.Listak.value(QString::fromLatin1(lista))->setCurrentText(QString::fromLatin1(betu));
    // Entry 1 makes column C count as gross. This has to be set before the next click, which reads
    // the sheet with the settings of this page.
    f.EarCombo->setCurrentIndex(1);
    f.resize(f.sizeHint());
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(QStringLiteral("termekimport_oszlopok.png"))));

    // A clean sheet goes straight on to the preview.
    f.TovabbBtnClick();
    ASSERT_EQ(f.Lepes(), 4);
    EXPECT_EQ(f.EllenorNaplo->toPlainText(), QString());
    EXPECT_EQ(f.LabelFolyamatjelzo->text(), U("Sorok beolvasása kész (2 db)"));
    EXPECT_EQ(f.LabelFolyamatjelzo2->text(), U("2 sor megtekintése:"));
    // The order here gives the column numbers used in the checks below. "Lista ár" comes from the
    // setting made at the start of the test, while prices 2 and 3 have no name set and keep the
    // default one.
    const QStringList cimek{U("Megnevezés"),
                            U("Mee."),
                            U("Lista ár nettó"),
                            U("Lista ár bruttó"),
                            U("2. egységár nettó"),
                            U("2. egységár bruttó"),
                            U("3. egységár nettó"),
                            U("3. egységár bruttó"),
                            U("ÁFA"),
                            U("Termékkód"),
                            U("Vtsz/Szj/Teszor"),
                            U("Csoport"),
                            U("Számla megjegyzés"),
                            U("Megjegyzés")};
    ASSERT_EQ(f.Elonezet->model()->columnCount(), cimek.size());
    for (int i = 0; i < cimek.size(); ++i)
        EXPECT_EQ(Fejlec(f, i), cimek.at(i)) << i;
    EXPECT_EQ(Cella(f, 0, 0), U("Csavar M6"));
    EXPECT_EQ(Cella(f, 0, 1), U("db"));
    // The net price is worked back from the gross one: 1000 / 1.27 = 787.40.
    EXPECT_EQ(Cella(f, 0, 2), U("787,40 Ft"));
    EXPECT_EQ(Cella(f, 0, 3), U("1 000,00 Ft"));
    EXPECT_EQ(Cella(f, 0, 8), U("27%"));
    EXPECT_EQ(Cella(f, 1, 11), QString());
    // shown: name, unit and VAT in new mode, the mapped price and columns
    for (int i : {0, 1, 2, 3, 8, 9, 11})
        EXPECT_FALSE(f.Elonezet->isColumnHidden(i)) << i;
    for (int i : {4, 5, 6, 7, 10, 12, 13})
        EXPECT_TRUE(f.Elonezet->isColumnHidden(i)) << i;
    // the current row in the scheme's colour
    for (int c = 0; c < f.Elonezet->model()->columnCount(); ++c) {
        EXPECT_EQ(f.Elonezet->model()->index(0, c).data(Qt::BackgroundRole).value<QColor>(), SzinbolQColor(0x80FFFF));
        // Other rows must give no background at all, so that the view paints them in its own
        // colour.
        EXPECT_FALSE(f.Elonezet->model()->index(1, c).data(Qt::BackgroundRole).isValid());
    }
    f.resize(900, 400);
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(QStringLiteral("termekimport_elonezet.png"))));

    f.TovabbBtnClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Guards the size() - 2 index below. The three messages are the missing column warning, the
    // question before the import and the closing report, in that order.
    ASSERT_GE(uzenetek.uzenetek.size(), 3u);
    EXPECT_EQ(uzenetek.uzenetek[uzenetek.uzenetek.size() - 2].szoveg,
              U("Biztos benne, hogy a táblázatban szereplő adatokat szeretné beemelni a szolgáltatás- és "
                "cikktörzsbe?\r(Figyelem: A művelet nem visszavonható!)"));
    EXPECT_EQ(uzenetek.uzenetek.back().szoveg, U("Az adatok beemelése befejeződött!"));
    // The second product's 500 gross becomes 500 / 1.27 = 393.70 net. Its line ends in a bare
    // separator because it has no group.
    EXPECT_EQ(Termekek(), (QStringList{U("Csavar M6|db|787.40|1000.00|27%|CS-6|Kötőelemek"),
                                       U("Anyacsavar|db|393.70|500.00|27%|CS-7|")}));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Termekimport"), QStringLiteral("Indulosor"), {}), QStringLiteral("3"));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Termekimport"), QStringLiteral("OszlopEar1"), {}), QStringLiteral("C"));
}

// Finds products by name and changes just their VAT rate. Sheet row 2 matches the product created
// below and row 3 matches nothing, so one run covers both a successful update and a skipped row.
TEST_F(TermekImportAblak, FrissitesMegnevezesAlapjanHibakkalEsKerdessel)
{
    const int csavar = k.Termek(QStringLiteral("Csavar M6"), QStringLiteral("1000"),
                                k.Sql(QStringLiteral("select id from afakulcs where rovidnev = '27%'")).toInt());
    // Stored before the form exists, since its constructor picks these up. "1" is the index of the
    // search by name, and the lower case "b" has to come back as column B.
    SetRegFuggo(true, QStringLiteral("Termekimport"), QStringLiteral("TermekAzonCombo"), QStringLiteral("1"));
    SetRegFuggo(true, QStringLiteral("Termekimport"), QStringLiteral("OszlopAfakulcs"), QStringLiteral("b"));
    TTermekImportForm f(TImportTipus::Modositas);
    EXPECT_EQ(f.windowTitle(), U("Meglévő tételek adatainak frissítése"));
    EXPECT_EQ(f.KotelezoInfoLabel->text(),
              U("(Kizárólag csak azokat az adatokat adja meg, melyeket frissíteni kíván!) "));
    ASSERT_NE(f.TermekAzonCombo, nullptr);
    EXPECT_EQ(f.TermekAzonCombo->count(), 3);
    EXPECT_EQ(f.TermekAzonCombo->itemText(0), U("sorszám alapján"));
    EXPECT_EQ(f.TermekAzonCombo->itemText(2), U("termékkód alapján"));
    EXPECT_EQ(f.TermekAzonCombo->currentText(), U("megnevezés alapján"));
    EXPECT_EQ(f.OszlopAzo->currentText(), QStringLiteral("A"));
    EXPECT_EQ(f.Listak.value(QStringLiteral("OszlopAfakulcs"))->currentText(), QStringLiteral("B"));

    teszt::UzenetFigyelo uzenetek(true);
    f.TovabbBtnClick(); // no file
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, U("Kérem, adja meg, hogy mely Excel fájl adatait szeretné beemelni!"));
    EXPECT_EQ(f.Lepes(), 1);

    f.FilenevKiir->setText(ImportMinta("termek_frissites.xls"));
    f.EditInduloSor->setText(QStringLiteral("2"));
    f.EditZaroSor->setText(QStringLiteral("3"));
    f.TovabbBtnClick();
    ASSERT_EQ(f.Lepes(), 2);
    f.TovabbBtnClick(); // update mode needs no name column
    ASSERT_EQ(f.Lepes(), 3);
    EXPECT_EQ(f.EllenorNaplo->toPlainText(), U("Hibás cella (A3): azonosító alapján nem található termék!\n"
                                               "A táblázat 3. sora hiba miatt kihagyva!"));
    // With errors in the log, going on takes a confirmation, and the preview then holds the rows
    // that were found.
    f.TovabbBtnClick();
    ASSERT_EQ(f.Lepes(), 4);
    EXPECT_EQ(uzenetek.uzenetek.back().szoveg,
              U("A feltárt hibák ellenére biztos benne, hogy folytatja az adatok beemelését?"));
    // the VAT column alone shows every price pair, recomputed
    for (int i = 2; i <= 8; ++i)
        EXPECT_FALSE(f.Elonezet->isColumnHidden(i)) << i;
    EXPECT_TRUE(f.Elonezet->isColumnHidden(9));
    // The product was created with a net price of 1000 at 27%. The net price is kept and the gross
    // one follows the new rate: 1000 * 1.18 = 1180.
    EXPECT_EQ(Cella(f, 0, 3), U("1 180,00 Ft"));
    // Stepping back lands on the log page, which is part of the path when there were errors. Two
    // clicks are then needed: one to the preview and one to run the import.
    f.VisszaBtnClick();
    EXPECT_EQ(f.Lepes(), 3);
    f.TovabbBtnClick();
    f.TovabbBtnClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(k.Sql(QStringLiteral("select a.rovidnev from termek t join afakulcs a on a.id = t.afakod where t.id = ?"),
                    {csavar})
                  .toString(),
              QStringLiteral("18%"));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Termekimport"), QStringLiteral("TermekAzonCombo"), {}),
              QStringLiteral("1"));
}

} // namespace
