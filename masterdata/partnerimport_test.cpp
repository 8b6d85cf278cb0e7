// The partner import on small sheets made the way an office spreadsheet saves them (a merged
// caption, numbers stored as text, a date, empty rows, Hungarian letters), against the real
// server: the log lines, the preview, and what reaches UGYFEL in both modes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/xlsiro.h"
#include "masterdata/partnerimport.h"
#include "masterdata/xlsolvaso.h"
#include "tests/common/importminta.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"

namespace {

using teszt::ImportMinta;

// Decodes a literal of this source file as UTF-8, so accented Hungarian text compares equal to
// what the sheet reader and the server return.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// A cell with no content must come back as an absent value, not as an empty string; the table
// below uses nullopt for that. It covers the tail of a merged area, a row without data and a row
// far below the last one.
TEST(XlsOlvaso, CellakErtekeSzovegkentEsSzamkent)
{
    const TXlsMunkalap lap = TXlsMunkalap::Megnyitas(ImportMinta("partner_uj.xls"));
    struct Eset {
        const char* cella;
        std::optional<const char*> szoveg;
    };
    // The expected texts depend on the exact contents of partner_uj.xls. The import tests further
    // down read the same workbook, so a change to a cell has to be followed in both places.
    const Eset esetek[] = {
        {"A1", "Partnerlista – 2026. december"}, // merged caption: its first cell
        {"B1", std::nullopt},                    // the rest of the merge is empty
        {"A3", "Kovács és Társa Kft."},
        {"C3", "1234"},        // a number
        {"C4", "9021"},        // a number stored as text
        {"L3", "első sor"},    // line break as a blank
        {"L6", "2026.03.15."}, // a date cell
        {"A5", std::nullopt},  // an empty row
        {"A99", std::nullopt},
    };
    for (const Eset& e : esetek) {
        const std::optional<QString> s = lap.Szoveg(QString::fromLatin1(e.cella));
        // Presence is compared with ASSERT first, because the lines below dereference e.szoveg
        // whenever the sheet gave a value.
        ASSERT_EQ(s.has_value(), e.szoveg.has_value()) << e.cella;
        if (s) {
            EXPECT_EQ(*s, U(*e.szoveg)) << e.cella;
        }
    }
    // The raw text keeps the line break that Szoveg turns into a blank. The import stores the note
    // of row 3 with its break, so the two readings must stay distinct.
    EXPECT_EQ(lap.NyersSzoveg(QStringLiteral("L3")), U("első\nsor"));
    // The name in A4 is 105 characters long, over the 100 that fit. The import test relies on this
    // to get its truncation line and a stored name of length 100.
    EXPECT_EQ(lap.Szoveg(QStringLiteral("A4"))->size(), 105);
    EXPECT_EQ(lap.Egesz(QStringLiteral("C4")), 9021);
    EXPECT_EQ(lap.Szam(QStringLiteral("K3")), Decimal(10));
    // The strict number reading refuses the percent sign, yet the import stores 12.5 for this row,
    // so reading a discount has to accept more than Szam does.
    EXPECT_EQ(lap.Szam(QStringLiteral("K4")), std::nullopt); // "12,5%" is no plain number
    EXPECT_EQ(lap.Egesz(QStringLiteral("A3")), std::nullopt);

    // A file that is no workbook must end in an exception, never in an empty sheet that would look
    // like a table without rows.
    EXPECT_THROW(TXlsMunkalap::Megnyitas(ImportMinta("keszites.py")), XlsHiba);
}

// The sheet is 256 columns wide. After A..Z (indexes 0 to 25) comes AA at 26, and IV is 9 * 26 +
// 22 = 256, so its zero-based index is 255. IW would be index 256 and gives -1, as do empty
// letters; lower case is accepted.
TEST(XlsOlvaso, OszlopBetuk)
{
    const QStringList b = XlsOszlopBetuk();
    ASSERT_EQ(b.size(), 256);
    EXPECT_EQ(b.first(), QStringLiteral("A"));
    EXPECT_EQ(b.at(26), QStringLiteral("AA"));
    EXPECT_EQ(b.last(), QStringLiteral("IV"));
    EXPECT_EQ(XlsOszlopIndex(QStringLiteral("iv")), 255);
    EXPECT_EQ(XlsOszlopIndex(QStringLiteral("IW")), -1);
    EXPECT_EQ(XlsOszlopIndex(QString()), -1);
}

TEST(XlsOlvaso, FajlEllenorzes)
{
    QTemporaryDir d;
    // The files are created empty. The check therefore goes by existence and extension only: the
    // zero-byte a.xls passes, and the upper-case XLSX is still recognised.
    for (const char* nev : {"a.xls", "b.XLSX", "c.txt"}) {
        QFile f(d.filePath(QString::fromLatin1(nev)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString xlsx = U("A megadott fájl nem XLS, hanem XLSX formátumú!\rNyissa meg az állományt egy "
                           "táblázatkezelőben és a Mentés másként funkciót használva mentse le a táblázatot "
                           "hagyományos XLS formátumban!");
    // An empty result means the file is accepted. The missing file has a good extension, so its
    // case shows that existence is checked as well as the name.
    const std::pair<QString, QString> esetek[] = {
        {QString(), U("Kérem, adja meg, hogy mely Excel fájl adatait szeretné beemelni!")},
        {d.filePath(QStringLiteral("nincs.xls")), U("A megadott fájl nem található!")},
        {d.filePath(QStringLiteral("b.XLSX")), xlsx},
        {d.filePath(QStringLiteral("c.txt")), U("A megadott fájl nem Excel (XLS) formátumú!")},
        {d.filePath(QStringLiteral("a.xls")), QString()},
    };
    for (const auto& [fajl, uzenet] : esetek)
        EXPECT_EQ(XlsFajlEllenorzes(fajl), uzenet) << fajl.toStdString();
}

// Case, accents, the hyphen and English words must not matter. A word that names neither kind,
// such as "számla" alone, gives an empty result just like an empty cell.
TEST(PartnerImport, SzamlaTipusCella)
{
    const std::pair<const char*, const char*> esetek[] = {
        {"e-számla", "E"},   {"E-SZÁMLA", "E"},     {"E-SZAMLA", "E"}, {"e számla", "E"}, {"Elektronikus", "E"},
        {"electronic", "E"}, {"Papír számla", "P"}, {"PAPÍR", "P"},    {"paper", "P"},    {"", ""},
        {"számla", ""},
    };
    for (const auto& [be, ki] : esetek)
        EXPECT_EQ(ZododozasiModCellabol(U(be)), U(ki)) << be;
}

TEST(PartnerImport, SorokSzama)
{
    // The count line turns into the "nothing to import" message at zero, the same text that
    // storing an empty preview returns.
    EXPECT_EQ(ImportSorokSzoveg(3), U("3 sor megtekintése:"));
    EXPECT_EQ(ImportSorokSzoveg(0), U("A táblázat egyetlen beemelhető sort sem tartalmaz!"));
}

class PartnerImportTeszt : public ::testing::Test {
protected:
    // Members are built in the order of declaration and destroyed in reverse, so the test settings
    // are in place before the environment k is created and outlast it.
    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;

    QVariant Ertek(const QString& sql, const QVariantList& e = {}) { return k.Sql(sql, e); }

    // New mode with every column of partner_uj.xls mapped.
    TPartnerImportBeallitas UjBeallitas(bool arJog = true, bool kedvezmenyJog = true)
    {
        k.Beallitas(QStringLiteral("Zododozasi mod"), QStringLiteral("MIXED-PAPER"));
        k.Beallitas(U("Alapértelmezett ország"), QStringLiteral("Ausztria"));
        // Price categories are recognised by their names in the sheet, and here the second one
        // gets a company name of its own. An unrecognised name is logged and the partner is stored
        // with category 1.
        k.Beallitas(U("2.egységár név"), U("Nagyker ár"));
        TPartnerImportBeallitas b = PartnerImportBeallitasBetoltese(k.ceg, TImportTipus::Uj, arJog, kedvezmenyJog);
        b.Fajlnev = ImportMinta("partner_uj.xls");
        // Rows 3 to 8 are six rows; rows 5 and 8 have no usable name and are dropped, which leaves
        // four in the preview.
        b.ElsoSor = 3;
        b.UtolsoSor = 8;
        // The note column is given as a lower-case letter on purpose: the mapping has to accept it
        // like the capital ones.
        const char* lekepezes[][2] = {
            {"OszlopSzlaNev", "A"},   {"OszlopSzlaOrszag", "B"}, {"OszlopSzlaIrsz", "C"},
            {"OszlopSzlaVaros", "D"}, {"OszlopSzlaCim", "E"},    {"OszlopAdoszam", "F"},
            {"OszlopCsoport1", "G"},  {"OszlopFizmod", "H"},     {"OszlopZododozasiMod", "I"},
            {"OszlopArkategid", "J"}, {"OszlopKedvezmeny", "K"}, {"OszlopMegjegyzes", "l"},
        };
        for (const auto& [lista, betu] : lekepezes)
            b.Oszlopok[QString::fromLatin1(lista)] = QString::fromLatin1(betu);
        return b;
    }

    TPartnerBeolvasas Beolvasas(const TPartnerImportBeallitas& b, const TImportJogok& j)
    {
        // The sheet is a temporary that is gone when this statement ends. The preview is returned
        // by value and is stored later without the workbook.
        return PartnerTablazatBeolvasasa(k.ceg, TXlsMunkalap::Megnyitas(b.Fajlnev), b, j);
    }
};

// The order is new group, new payment method, modify partner, as in TImportJogok.
constexpr TImportJogok kMindenJog{true, true, true};

TEST_F(PartnerImportTeszt, UjPartnerekNaploEsTarolas)
{
    // This partner is there before the import. It causes the duplicate line for A7 and takes the
    // first id, which is why the query below starts after id 1.
    k.Partner(U("Szabó Éva"));
    const TPartnerImportBeallitas b = UjBeallitas();
    const TPartnerBeolvasas be = Beolvasas(b, kMindenJog);
    // The lines follow the rows, and within a row the cells, with the dropped-row line last. A
    // missing name does not end the checks of its row: row 5 still reports J5 and K5 before it is
    // dropped. A possible duplicate is only a warning, so row 7 is imported.
    const QStringList vart{
        U("Csonkított cella (A4): 100 betűnél hosszabb név!"),
        U("Hibás cella (J4): ismeretlen árkategória megnevezés!"),
        U("Hibás cella (A5): hiányzó/érvénytelen megnevezés!"),
        U("Hibás cella (J5): ismeretlen árkategória megnevezés!"),
        U("Hibás cella (K5): hiányzó/érvénytelen kedvezményérték!"),
        U("A táblázat 5. sora hiba miatt kihagyva!"),
        U("Hibás cella (J6): ismeretlen árkategória megnevezés!"),
        U("Hibás cella (K6): a kedvezmény mértéke nem haladhatja meg a 100%-ot!"),
        U("Lehetséges duplikáció (A7): már van ilyen nevű ügyfél!"),
        U("Hibás cella (J7): ismeretlen árkategória megnevezés!"),
        U("Hibás cella (K7): hiányzó/érvénytelen kedvezményérték!"),
        U("Hibás cella (A8): hiányzó/érvénytelen megnevezés!"),
        U("Hibás cella (J8): ismeretlen árkategória megnevezés!"),
        U("Hibás cella (K8): hiányzó/érvénytelen kedvezményérték!"),
        U("A táblázat 8. sora hiba miatt kihagyva!"),
    };
    EXPECT_EQ(be.Naplo, vart);
    ASSERT_EQ(be.Sorok.size(), 4);

    const TImportTarolas t = PartnerImportalasVeglegesitese(k.ceg, be, b, kMindenJog, false);
    EXPECT_TRUE(t.Sikeres);
    EXPECT_EQ(t.Uzenet, U("Az adatok beemelése befejeződött!"));
    EXPECT_EQ(t.Irt, 4);

    // The left joins keep partners that have no group or payment method; with inner joins row 4
    // would vanish from the result. The postal columns are not mapped, so their values show that
    // they are filled from the billing ones.
    QSqlQuery q(k.ceg);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "select u.szlaorszag, u.szlairsz, u.szlavaros, u.posnev, u.posorszag, u.posvaros, c.megnevezes, f.megnevezes, "
        "u.zododozasimod, u.arkategid, u.kedvezmeny, u.megjegyzes, u.buildno, length(u.szlanev) from ugyfel u "
        "left join csoportok c on c.id = u.csoport1 left join fizmod f on f.id = u.fizmodkod "
        "where u.id > 1 order by u.id")));
    // One list per stored partner, in the order of the query's columns. Row 4 has its name cut
    // from 105 to 100 characters and "12,5%" stored as 12.5. Row 6 has its excessive discount
    // limited to 100. Row 7 gets 0 for its missing discount and the newly created payment method
    // "Csekk".
    const QStringList sorok[] = {
        {U("Magyarország"), "1234", U("Győr"), U("Kovács és Társa Kft."), U("Magyarország"), U("Győr"),
         U("Viszonteladók"), U("átutalás"), "E", "2", "10", U("első\nsor"), "0", "20"},
        {"Ausztria", "9021", "Szeged", QString(U("Ő")).repeated(100), "Ausztria", "Szeged", "", "", "P", "1", "12.5",
         "", "0", "100"},
        {"Ausztria", "7400", U("Kaposvár"), U("Árvíztűrő Tükörfúrógép Bt."), "Ausztria", U("Kaposvár"),
         U("Viszonteladók"), U("készpénz"), "E", "1", "100", "2026.03.15.", "0", "26"},
        {"Ausztria", "", "", U("Szabó Éva"), "Ausztria", "", "", "Csekk", "E", "1", "0", "", "0", "9"},
    };
    for (const QStringList& s : sorok) {
        ASSERT_TRUE(q.next());
        for (int i = 0; i < s.size(); ++i) {
            QString v = q.value(i).toString();
            // Column 10 is the discount. Going through Decimal gives it one plain notation, so the
            // comparison does not depend on how the driver writes a fraction.
            if (i == 10)
                v = Decimal::FromVariant(q.value(i)).ToString();
            EXPECT_EQ(v, s.at(i)) << "column " << i << " of " << s.at(3).toStdString();
        }
    }
    // Nothing may follow the four partners: the dropped rows 5 and 8 must leave no trace in the
    // table.
    EXPECT_FALSE(q.next());
    // the two spellings of the group made one group
    EXPECT_EQ(Ertek(U("select count(*) from csoportok where lower(megnevezes) = lower('Viszonteladók')")).toInt(), 1);
}

TEST_F(PartnerImportTeszt, OrszagOszlopNelkulAzAlapOrszagCsakAPostaiCimbeKerul)
{
    TPartnerImportBeallitas b = UjBeallitas();
    // Only the name stays mapped. Cells of unmapped columns are not examined, so the log remains
    // empty although the same sheet produces many lines in the full mapping.
    b.Oszlopok.clear();
    b.Oszlopok[QStringLiteral("OszlopSzlaNev")] = QStringLiteral("A");
    b.UtolsoSor = 3;
    k.Beallitas(U("Alapértelmezett magánszemély"), QStringLiteral("1"));
    const TPartnerBeolvasas be = Beolvasas(b, kMindenJog);
    EXPECT_TRUE(be.Naplo.isEmpty()) << be.Naplo.join(u'|').toStdString();
    ASSERT_TRUE(PartnerImportalasVeglegesitese(k.ceg, be, b, kMindenJog, true).Sikeres);
    QSqlQuery q(k.ceg);
    // The table holds just the one imported partner, so no condition is needed. The default
    // country must reach the postal address only; coalesce lets the billing country be either null
    // or empty. The invoice type must stay null when its column is not mapped.
    ASSERT_TRUE(q.exec(QStringLiteral("select coalesce(szlaorszag, ''), posorszag, posnev, adoszam, arkategid, "
                                      "zododozasimod is null from ugyfel")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Ausztria"));
    EXPECT_EQ(q.value(2).toString(), U("Kovács és Társa Kft."));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("-")); // private person without tax numbers
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_TRUE(q.value(5).toBool());
}

TEST_F(PartnerImportTeszt, JogokNelkulNemJonLetreCsoportEsFizetesiMod)
{
    // price category and discount lists are disabled without their rights
    const TPartnerImportBeallitas b = UjBeallitas(false, false);
    // UjBeallitas has put the letters J and K into the mapping, but a list disabled for lack of
    // rights still counts as unmapped. Setting letters after loading cannot get round the missing
    // right.
    EXPECT_FALSE(b.Lekepezett(QStringLiteral("OszlopArkategid")));
    EXPECT_FALSE(b.Lekepezett(QStringLiteral("OszlopKedvezmeny")));
    const TImportJogok jogok{false, false, true};
    const TPartnerBeolvasas be = Beolvasas(b, jogok);
    // G3 and G6 name the same group, and each is reported: as nothing is created for the first,
    // the second finds nothing either.
    EXPECT_TRUE(be.Naplo.contains(U("Hibás cella (G3): nincs ilyen csoport, létrehozásához nincs jogosultsága!")));
    EXPECT_TRUE(be.Naplo.contains(U("Hibás cella (G6): nincs ilyen csoport, létrehozásához nincs jogosultsága!")));
    EXPECT_TRUE(be.Naplo.contains(U("Hibás cella (H7): nincs ilyen fizetési mód, létrehozásához nincs jogosultsága!")));
    // A disabled column is not read at all, so its bad cells must not appear in the log.
    EXPECT_FALSE(be.Naplo.contains(U("Hibás cella (K7): hiányzó/érvénytelen kedvezményérték!")));
    ASSERT_TRUE(PartnerImportalasVeglegesitese(k.ceg, be, b, jogok, false).Sikeres);
    EXPECT_EQ(Ertek(QStringLiteral("select count(*) from csoportok")).toInt(), 0);
    // Missing rights drop the value, not the row: the partner with "Csekk" is stored without a
    // payment method. The two methods that already exist are still linked, hence the 2 in the last
    // check.
    EXPECT_EQ(Ertek(QStringLiteral("select count(*) from fizmod where megnevezes = 'Csekk'")).toInt(), 0);
    EXPECT_EQ(Ertek(QStringLiteral("select count(*) from ugyfel where csoport1 <> 0 or arkategid <> 1 or "
                                   "kedvezmeny <> 0"))
                  .toInt(),
              0);
    // an existing payment method is still found
    EXPECT_EQ(Ertek(U("select count(*) from ugyfel u join fizmod f on f.id = u.fizmodkod")).toInt(), 2);
}

class PartnerImportFrissites : public PartnerImportTeszt {
protected:
    void SetUp() override
    {
        // The sheet refers to partners by code, so the ids must be exactly 1 and 2. A fatal
        // failure here keeps the test body from running against the wrong partners.
        ASSERT_EQ(k.Partner(QStringLiteral("Alfa Kft."), QStringLiteral("11111111-1-11"), U("Győr")), 1);
        ASSERT_EQ(k.Partner(U("Béta Bt."), QString(), QStringLiteral("Eger")), 2);
        // Both fields get a known old value. The phone is mapped and must be overwritten, while
        // the discount is not mapped and must still be 3 afterwards.
        k.Sql(QStringLiteral("update ugyfel set telefon = 'régi', kedvezmeny = 3"));
        b = PartnerImportBeallitasBetoltese(k.ceg, TImportTipus::Modositas, true, true);
        b.Fajlnev = ImportMinta("partner_frissites.xls");
        b.ElsoSor = 2;
        b.UtolsoSor = 5;
        b.AzoOszlop = QStringLiteral("A");
        b.Oszlopok[QStringLiteral("OszlopTelefon")] = QStringLiteral("B");
        b.Oszlopok[QStringLiteral("OszlopSzlaVaros")] = QStringLiteral("C");
        b.Oszlopok[QStringLiteral("OszlopCsoport1")] = QStringLiteral("D");
    }
    // One line per partner with the mapped fields, two unmapped ones and the version number.
    // Comparing two such snapshots shows whether a refused or failed import changed any of these.
    QStringList Partnerek()
    {
        QStringList ki;
        QSqlQuery q(k.ceg);
        EXPECT_TRUE(q.exec(QStringLiteral("select szlanev, adoszam, telefon, coalesce(szlavaros, ''), csoport1, "
                                          "buildno from ugyfel order by id")));
        while (q.next())
            ki << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString(), q.value(5).toString()}
                      .join(u'|');
        return ki;
    }
    TPartnerImportBeallitas b;
};

TEST_F(PartnerImportFrissites, LekepezettMezokFelulirasaKodAlapjan)
{
    const TPartnerBeolvasas be = Beolvasas(b, kMindenJog);
    // A code that cannot be read and a code that no partner has are told apart in the log, but
    // both drop their row. In update mode an unknown code never becomes a new partner.
    EXPECT_EQ(be.Naplo, (QStringList{U("Hibás cella (A4): hiányzó/érvénytelen ügyfélkód!"),
                                     U("A táblázat 4. sora hiba miatt kihagyva!"),
                                     U("Hibás cella (A5): nincs ilyen ügyfélkód a rendszerben!"),
                                     U("A táblázat 5. sora hiba miatt kihagyva!")}));
    ASSERT_EQ(be.Sorok.size(), 2);
    // The name is not mapped in this mode, so it can only come from the stored partner that the
    // preview row was started from.
    EXPECT_EQ(be.Sorok.at(0).Adat.Szla.Nev, QStringLiteral("Alfa Kft."));

    const TImportTarolas t = PartnerImportalasVeglegesitese(k.ceg, be, b, kMindenJog, false);
    ASSERT_TRUE(t.Sikeres) << t.Uzenet.toStdString();
    const int csoport = Ertek(U("select id from csoportok where megnevezes = 'Új csoport' and tipus = 'P'")).toInt();
    ASSERT_GT(csoport, 0);
    // Empty cells in mapped columns overwrite too: the second partner loses its city "Eger" and
    // has group 0. The unmapped tax number stays, and both versions stand at 1 after the saving.
    EXPECT_EQ(Partnerek(), (QStringList{U("Alfa Kft.|11111111-1-11|+36 1 234 5678|Pécs|%1|1").arg(csoport),
                                        U("Béta Bt.||06-30-111-2222||0|1")}));
    // unmapped discount untouched
    EXPECT_EQ(Ertek(QStringLiteral("select count(*) from ugyfel where kedvezmeny = 3")).toInt(), 2);
}

TEST_F(PartnerImportFrissites, ModositasiJogNelkulSemmiSemValtozik)
{
    const QStringList elotte = Partnerek();
    const TImportJogok jogok{true, true, false};
    // Reading the sheet does not need the right to modify; the refusal comes when the preview is
    // to be stored.
    const TImportTarolas t = PartnerImportalasVeglegesitese(k.ceg, Beolvasas(b, jogok), b, jogok, false);
    EXPECT_FALSE(t.Sikeres);
    EXPECT_EQ(t.Uzenet, U("Nincs jogosultsága ehhez a funkcióhoz!"));
    EXPECT_EQ(Partnerek(), elotte);
}

TEST_F(PartnerImportFrissites, KozbenModositottPartnerMindentVisszagorget)
{
    const TPartnerBeolvasas be = Beolvasas(b, kMindenJog);
    // another workstation saves the second partner after the sheet was read
    k.Sql(QStringLiteral("update ugyfel set buildno = buildno + 1, fax = 'x' where id = 2"));
    // The snapshot is taken after the foreign change, which therefore has to survive the rollback.
    const QStringList elotte = Partnerek();
    const TImportTarolas t = PartnerImportalasVeglegesitese(k.ceg, be, b, kMindenJog, false);
    EXPECT_FALSE(t.Sikeres);
    // The message names sheet row 3, where the second partner is. Row 2 was written before it in
    // the same unit of work, so the unchanged snapshot and the empty group table prove that its
    // update and its new group were undone as well.
    EXPECT_EQ(t.Uzenet, U("Az adatok beemelése során hiba lépett fel, a művelet megszakítva!\rA táblázat 3. sora: "
                          "Az ügyfél adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"));
    EXPECT_EQ(Partnerek(), elotte);
    EXPECT_EQ(Ertek(QStringLiteral("select count(*) from csoportok")).toInt(), 0);
}

TEST_F(PartnerImportTeszt, SzazalekFormatumuKedvezmeny)
{
    // A cell showing 10% holds 0.1; the discount is the number as shown.
    struct Eset {
        const char* nev;
        double ertek;
        const char* formatum;
        const char* kedvezmeny;
    };
    // A percent format multiplies by 100: 0.1 becomes 10, and 1.5 becomes 150, which is logged and
    // limited to 100. Without a format 0.1 stays 0.1. A quoted percent sign is mere text, so 10
    // stays 10. A negative value is a surcharge and passes unchanged as -5.
    const Eset esetek[] = {
        {"Tíz százalék", 0.1, "0.00%", "10"}, {"Másfélszeres", 1.5, "0%", "100"},  {"Sima tized", 0.1, "", "0.1"},
        {"Felár", -0.05, "0.0%", "-5"},       {"Idézett jel", 10, "0\"%\"", "10"}, {"Egész", 7, "0", "7"},
    };
    QTemporaryDir dir;
    TXlsMunkafuzet m(QStringLiteral("Munka1"));
    // The writer counts rows and columns from zero while the import uses sheet numbering. Case i
    // is written at row index i + 1, which is sheet row i + 2.
    m.Szoveg(0, 0, QStringLiteral("Név"));
    m.Szoveg(0, 1, U("Kedvezmény"));
    for (int i = 0; i < static_cast<int>(std::size(esetek)); ++i) {
        m.Szoveg(i + 1, 0, U(esetek[i].nev));
        m.Szam(i + 1, 1, esetek[i].ertek, {.Formatum = QString::fromUtf8(esetek[i].formatum)});
    }
    const QString fajl = dir.filePath(QStringLiteral("kedvezmeny.xls"));
    ASSERT_TRUE(m.Mentes(fajl));

    TPartnerImportBeallitas b = PartnerImportBeallitasBetoltese(k.ceg, TImportTipus::Uj, true, true);
    b.Fajlnev = fajl;
    b.ElsoSor = 2;
    // The six cases fill sheet rows 2 to 7, so the last row is 1 + 6 = 7.
    b.UtolsoSor = 1 + static_cast<int>(std::size(esetek));
    b.Oszlopok = {{QStringLiteral("OszlopSzlaNev"), QStringLiteral("A")},
                  {QStringLiteral("OszlopKedvezmeny"), QStringLiteral("B")}};
    const TPartnerBeolvasas be = Beolvasas(b, kMindenJog);
    // The only complaint is for the second case, which stands in sheet row 3.
    EXPECT_EQ(be.Naplo, QStringList{U("Hibás cella (B3): a kedvezmény mértéke nem haladhatja meg a 100%-ot!")});
    ASSERT_EQ(be.Sorok.size(), std::ssize(esetek));
    ASSERT_TRUE(PartnerImportalasVeglegesitese(k.ceg, be, b, kMindenJog, false).Sikeres);
    QSqlQuery q(k.ceg);
    ASSERT_TRUE(q.exec(QStringLiteral("select szlanev, kedvezmeny from ugyfel order by id")));
    // Partners are written in the order of the preview, so ordering by id lines them up with the
    // cases.
    for (const Eset& e : esetek) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), U(e.nev));
        EXPECT_EQ(Decimal::FromVariant(q.value(1)).ToString(), QString::fromLatin1(e.kedvezmeny)) << e.nev;
    }
}

TEST_F(PartnerImportTeszt, UtolsoSorAzElsoElottSemmitSemOlvas)
{
    TPartnerImportBeallitas b = UjBeallitas();
    // A last row before the first is an empty range, not an error: the reading gives no rows and
    // no log lines. Storing such a preview fails with its own message and does not report success.
    b.ElsoSor = 5;
    b.UtolsoSor = 4;
    const TPartnerBeolvasas be = Beolvasas(b, kMindenJog);
    EXPECT_TRUE(be.Sorok.isEmpty());
    EXPECT_TRUE(be.Naplo.isEmpty());
    const TImportTarolas t = PartnerImportalasVeglegesitese(k.ceg, be, b, kMindenJog, false);
    EXPECT_FALSE(t.Sikeres);
    EXPECT_EQ(t.Uzenet, U("A táblázat egyetlen beemelhető sort sem tartalmaz!"));
}

TEST_F(PartnerImportTeszt, HaladasSoronkentEsAVegen)
{
    // A line comes before each row and one after the last. Rows 3 to 5 give 5 - 3 + 1 = 3, and row
    // 5 counts although it is dropped from the preview: the figures are rows read, not rows kept.
    // An empty range still sends the closing line.
    const struct {
        int elso, utolso;
        QStringList vart;
    } esetek[] = {
        {3,
         5,
         {U("Sorok beolvasása folyamatban (1/3)"), U("Sorok beolvasása folyamatban (2/3)"),
          U("Sorok beolvasása folyamatban (3/3)"), U("Sorok beolvasása kész (3 db)")}},
        {5, 4, {U("Sorok beolvasása kész (0 db)")}},
    };
    for (const auto& e : esetek) {
        TPartnerImportBeallitas b = UjBeallitas();
        b.ElsoSor = e.elso;
        b.UtolsoSor = e.utolso;
        QStringList sorok;
        // The preview is not needed here. The callback writes into the local list by reference,
        // which works because the calls are made while the reading runs.
        PartnerTablazatBeolvasasa(k.ceg, TXlsMunkalap::Megnyitas(b.Fajlnev), b, kMindenJog,
                                  [&](const QString& s) { sorok << s; });
        EXPECT_EQ(sorok, e.vart) << e.elso << ".." << e.utolso;
    }
}

TEST_F(PartnerImportTeszt, MegtartottErtekek)
{
    // Update mode is used because only there is the code column among the kept values.
    TPartnerImportBeallitas b = PartnerImportBeallitasBetoltese(k.ceg, TImportTipus::Modositas, true, true);
    EXPECT_EQ(b.ElsoSor, 2);
    EXPECT_EQ(b.UtolsoSor, 2);
    EXPECT_EQ(b.AzoOszlop, QStringLiteral("A"));
    EXPECT_TRUE(b.Fajlnev.isEmpty());
    EXPECT_FALSE(b.ZododozasiModLathato); // "PAPER" by default
    // Saving only keeps the path as text, so the file need not exist.
    b.Fajlnev = QStringLiteral("/tmp/ügyfelek.xls");
    b.ElsoSor = 3;
    b.UtolsoSor = 120;
    b.AzoOszlop = QStringLiteral("C");
    b.Oszlopok[QStringLiteral("OszlopTelefon")] = QStringLiteral("AB");
    // An unmapped list is kept as a single blank rather than left out. The fallback "x" in the
    // check below would show up if the value were missing.
    b.Oszlopok[QStringLiteral("OszlopFax")] = QString();
    PartnerImportFajlMentese(b);
    PartnerImportOszlopokMentese(b);
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Partnerimport"), QStringLiteral("OszlopFax"), QStringLiteral("x")),
              QStringLiteral(" "));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Partnerimport"), QStringLiteral("Zarosor"), {}), QStringLiteral("120"));
    // Loading again must give back what was saved, with the kept blank read as "not mapped" and
    // not as a column.
    const TPartnerImportBeallitas u = PartnerImportBeallitasBetoltese(k.ceg, TImportTipus::Modositas, true, true);
    EXPECT_EQ(u.Fajlnev, b.Fajlnev);
    EXPECT_EQ(u.ElsoSor, 3);
    EXPECT_EQ(u.AzoOszlop, QStringLiteral("C"));
    EXPECT_EQ(u.Oszlop(QStringLiteral("OszlopTelefon")), QStringLiteral("AB"));
    EXPECT_FALSE(u.Lekepezett(QStringLiteral("OszlopFax")));
}

} // namespace
