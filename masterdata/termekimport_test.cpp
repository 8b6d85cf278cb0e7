// The product import on small sheets against the real server: identification, prices at the
// row's VAT rate in net and gross mode, the uniqueness rules and the all-or-nothing storing.
#include <gtest/gtest.h>

#include "masterdata/termekimport.h"
#include "masterdata/xlsolvaso.h"
#include "tests/common/importminta.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"

namespace {

// The source literals are UTF-8; the accented letters in the expected texts depend on this
// conversion.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

using teszt::ImportMinta;

// All rights granted, so that tests not concerned with rights never meet a refusal.
constexpr TImportJogok kJogok{true, true, true};

// Common ground for the import tests: it prepares settings for a sample sheet, runs the reading
// and lists the stored products as text. Each test gets a fresh fixture object.
class TermekImportTeszt : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so beallitasok exists for the
    // whole life of k.
    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;

    // Rates are named by short name in the tests, so no test depends on the ids in the database.
    int Afa(const char* rovidnev)
    {
        return k.Sql(QStringLiteral("select id from afakulcs where rovidnev = ?"), {U(rovidnev)}).toInt();
    }

    // Loads the settings as the program does, then overrides file, rows and columns. Company
    // settings must therefore be set with k.Beallitas before this call, or they are not picked up.
    // Prices use two decimals.
    TTermekImportBeallitas Beallitas(TImportTipus tipus, const char* fajl, int elso, int utolso,
                                     std::initializer_list<std::pair<const char*, const char*>> lekepezes)
    {
        TTermekImportBeallitas b = TermekImportBeallitasBetoltese(k.ceg, tipus, 2);
        b.Fajlnev = ImportMinta(fajl);
        b.ElsoSor = elso;
        b.UtolsoSor = utolso;
        // Only the listed fields get a new letter; the others keep what the loading returned.
        for (const auto& [lista, betu] : lekepezes)
            b.Oszlopok[QString::fromLatin1(lista)] = QString::fromLatin1(betu);
        return b;
    }

    // Opens the sheet anew on each call and reads it with full rights.
    TTermekBeolvasas Beolvasas(const TTermekImportBeallitas& b)
    {
        return TermekTablazatBeolvasasa(k.ceg, TXlsMunkalap::Megnyitas(b.Fajlnev), b, kJogok);
    }

    // name|unit|net|gross|VAT short name|code|group of every product in id order
    QStringList Termekek()
    {
        QStringList ki;
        QSqlQuery q(k.ceg);
        // The inner join leaves out a product whose VAT rate does not exist, while the left join
        // keeps one without a group. The buildno at the end shows 0 after an insert and 1 after
        // one update.
        EXPECT_TRUE(q.exec(
            QStringLiteral("select t.megnevezes, t.mee, t.nettoar, t.bruttoar, a.rovidnev, coalesce(t.termekkod, ''), "
                           "coalesce(c.megnevezes, ''), t.buildno from termek t join afakulcs a on a.id = t.afakod "
                           "left join csoportok c on c.id = t.csoport1 and c.tipus = 'T' order by t.id")));
        while (q.next())
            ki << QStringList{q.value(0).toString(),
                              q.value(1).toString(),
                              Decimal::FromVariant(q.value(2)).ToString(2),
                              Decimal::FromVariant(q.value(3)).ToString(2),
                              q.value(4).toString(),
                              q.value(5).toString(),
                              q.value(6).toString(),
                              q.value(7).toString()}
                      .join(u'|');
        return ki;
    }
};

// The standard mapping for new products, letters A to F. The array behind the list lives as long
// as the list itself, so the tests can pass it on freely.
const std::initializer_list<std::pair<const char*, const char*>> kUjLekepezes{
    {"OszlopMegnevezes", "A"}, {"OszlopMee", "B"},       {"OszlopEar1", "C"},
    {"OszlopAfakulcs", "D"},   {"OszlopTermekkod", "E"}, {"OszlopCsoport1", "F"},
};

// Runs six sheet rows through both stages with both uniqueness rules on. Rows 3 and 7 survive; the
// other four each fail in a different way.
TEST_F(TermekImportTeszt, UjTetelekNaploEsTarolas)
{
    k.Beallitas(U("Azonos terméknév tiltás"), QStringLiteral("1"));
    k.Beallitas(U("Azonos termékkód tiltás"), QStringLiteral("1"));
    const TTermekImportBeallitas b = Beallitas(TImportTipus::Uj, "termek_uj.xls", 3, 8, kUjLekepezes);
    EXPECT_FALSE(b.Brutto);
    const TTermekBeolvasas be = Beolvasas(b);
    // The exact order matters: messages follow the reading steps, and each dropped row closes with
    // its own line. Row 6 repeats the name of row 3, which is not stored yet, so only the
    // comparison with earlier rows can find it. Row 7 has no closing line, as an excessive price
    // does not drop the row.
    EXPECT_EQ(be.Naplo, (QStringList{
                            U("Hibás cella (B4): hiányzó/érvénytelen mennyiségi egység!"),
                            U("A táblázat 4. sora hiba miatt kihagyva!"),
                            U("Hibás cella (A5): hiányzó/érvénytelen megnevezés!"),
                            U("Hibás cella (B5): hiányzó/érvénytelen mennyiségi egység!"),
                            U("Hibás cella (C5): hiányzó/érvénytelen nettó egységár!"),
                            U("Hibás cella (D5): hiányzó/érvénytelen ÁFA kulcs megnevezés!"),
                            U("A táblázat 5. sora hiba miatt kihagyva!"),
                            U("Hibás cella (A6): már létező megnevezés!"),
                            U("A táblázat 6. sora hiba miatt kihagyva!"),
                            U("Hibás sor (7): túl nagy az 1-es egységár!"),
                            U("Hibás cella (D8): hiányzó/érvénytelen ÁFA kulcs megnevezés!"),
                            U("Hibás cella (E8): már létező termékkód!"),
                            U("A táblázat 8. sora hiba miatt kihagyva!"),
                        }));
    ASSERT_EQ(be.Sorok.size(), 2);
    const TImportTarolas t = TermekImportalasVeglegesitese(k.ceg, be, b, kJogok);
    ASSERT_TRUE(t.Sikeres) << t.Uzenet.toStdString();
    EXPECT_EQ(t.Uzenet, U("Az adatok beemelése befejeződött!"));
    // The second product shows what became of the excessive price: both sides are 0.00, while its
    // rate and code are kept.
    EXPECT_EQ(Termekek(), (QStringList{U("Csavar M6|db|1000.00|1270.00|27%|CS-6|Kötőelemek|0"),
                                       U("Drága gép|db|0.00|0.00|5%|CS-9||0")}));
}

// Three rows give three progress messages and a closing one, whose number is the count of sheet
// rows, not of rows kept.
TEST_F(TermekImportTeszt, HaladasSoronkentEsAVegen)
{
    // Every sheet row is counted, the dropped ones too.
    const TTermekImportBeallitas b = Beallitas(TImportTipus::Uj, "termek_uj.xls", 6, 8, kUjLekepezes);
    QStringList sorok;
    TermekTablazatBeolvasasa(k.ceg, TXlsMunkalap::Megnyitas(b.Fajlnev), b, kJogok,
                             [&](const QString& s) { sorok << s; });
    EXPECT_EQ(sorok, (QStringList{U("Sorok beolvasása folyamatban (1/3)"), U("Sorok beolvasása folyamatban (2/3)"),
                                  U("Sorok beolvasása folyamatban (3/3)"), U("Sorok beolvasása kész (3 db)")}));
}

// In gross mode the price cell gives 1270.00, and the net 1000.00 is worked out at 27%. The unit
// column is left unmapped, so the unit must come from the setting.
TEST_F(TermekImportTeszt, BruttoModEsAlapMennyisegiEgyseg)
{
    // The second case stores an empty unit setting, which has to end up as db instead of dropping
    // the row.
    const std::pair<const char*, const char*> esetek[] = {{"kg", "kg"}, {"", "db"}};
    for (const auto& [beallitas, vart] : esetek) {
        // Both cases use the same database, so the product of the first must go before the second
        // is listed.
        k.Sql(QStringLiteral("delete from termek"));
        k.Beallitas(U("Bruttóár használat"), QStringLiteral("1"));
        k.Beallitas(U("Alapértelmezett mee"), U(beallitas));
        const TTermekImportBeallitas b = Beallitas(
            TImportTipus::Uj, "termek_uj.xls", 6, 6,
            {{"OszlopMegnevezes", "A"}, {"OszlopEar1", "C"}, {"OszlopAfakulcs", "D"}});
        EXPECT_TRUE(b.Brutto);
        const TTermekBeolvasas be = Beolvasas(b);
        EXPECT_TRUE(be.Naplo.isEmpty()) << be.Naplo.join(u'|').toStdString();
        ASSERT_TRUE(TermekImportalasVeglegesitese(k.ceg, be, b, kJogok).Sikeres);
        EXPECT_EQ(Termekek(), QStringList{U("Csavar M6|%1|1000.00|1270.00|27%|||0").arg(U(vart))}) << beallitas;
    }
}

// Updates products found by name with nothing but a VAT column, and covers a name that is missing,
// one that is ambiguous and an empty identification cell.
TEST_F(TermekImportTeszt, FrissitesNevAlapjanCsakAfaKulccsal)
{
    const int csavar = k.Termek(QStringLiteral("Csavar M6"), QStringLiteral("1000"), Afa("27%"));
    // Two products with the same name make that name ambiguous.
    k.Termek(QStringLiteral("Dupla"));
    k.Termek(QStringLiteral("Dupla"));
    TTermekImportBeallitas b = Beallitas(TImportTipus::Modositas, "termek_frissites.xls", 2, 5,
                                         {{"OszlopAfakulcs", "B"}});
    // Set by hand after loading, since the helper overrides only file, rows and columns.
    b.Azonositas = TTermekAzonositas::Megnevezes;
    b.AzoOszlop = QStringLiteral("A");
    const TTermekBeolvasas be = Beolvasas(b);
    EXPECT_EQ(be.Naplo, (QStringList{
                            U("Hibás cella (A3): azonosító alapján nem található termék!"),
                            U("A táblázat 3. sora hiba miatt kihagyva!"),
                            U("Hibás cella (A4): rossz (több termékre mutató) azonosító!"),
                            U("A táblázat 4. sora hiba miatt kihagyva!"),
                            U("Hibás cella (A5): hiányzó/érvénytelen termék azonosító mező!"),
                            U("A táblázat 5. sora hiba miatt kihagyva!"),
                        }));
    ASSERT_EQ(be.Sorok.size(), 1);
    EXPECT_EQ(be.Sorok.at(0).Adat.Id, csavar);
    ASSERT_TRUE(TermekImportalasVeglegesitese(k.ceg, be, b, kJogok).Sikeres);
    // The net price stays at 1000.00 and the gross follows the new rate, from 1270.00 to 1180.00,
    // though no price column is mapped. The first entry is the product created first, because the
    // list is in id order.
    EXPECT_EQ(Termekek().first(), U("Csavar M6|db|1000.00|1180.00|18%|||1"));
}

// Shows why uniqueness is checked again at storing: the name is free during the reading and taken
// before the store.
TEST_F(TermekImportTeszt, KozbenFoglaltNevMindentVisszagorget)
{
    k.Beallitas(U("Azonos terméknév tiltás"), QStringLiteral("1"));
    const TTermekImportBeallitas b = Beallitas(TImportTipus::Uj, "termek_uj.xls", 3, 7, kUjLekepezes);
    const TTermekBeolvasas be = Beolvasas(b);
    ASSERT_EQ(be.Sorok.size(), 2);
    // The order is essential; if this product were saved before the reading, the row would already
    // be dropped from the preview.
    k.Termek(U("Drága gép")); // saved at another workstation after the reading
    const TImportTarolas t = TermekImportalasVeglegesitese(k.ceg, be, b, kJogok);
    EXPECT_FALSE(t.Sikeres);
    EXPECT_EQ(t.Uzenet, U("Az adatok beemelése során hiba lépett fel, a művelet megszakítva!\rA táblázat 7. sora: "
                          "Már létező megnevezés!"));
    // The one product left is the one saved by hand. Row 3 was processed before the failure in row
    // 7, so its product and its new group must both be gone.
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from termek")).toInt(), 1);
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from csoportok")).toInt(), 0);
}

// Without the right to create groups, the row is still imported, just without its group, and the
// log names the cell.
TEST_F(TermekImportTeszt, CsoportJogNelkulNemJonLetre)
{
    const TTermekImportBeallitas b = Beallitas(TImportTipus::Uj, "termek_uj.xls", 3, 3, kUjLekepezes);
    const TImportJogok jogok{false, false, true};
    const TTermekBeolvasas be = TermekTablazatBeolvasasa(k.ceg, TXlsMunkalap::Megnyitas(b.Fajlnev), b, jogok);
    EXPECT_EQ(be.Naplo, QStringList{U("Hibás cella (F3): nincs ilyen csoport, létrehozásához nincs jogosultsága!")});
    ASSERT_TRUE(TermekImportalasVeglegesitese(k.ceg, be, b, jogok).Sikeres);
    // Neither the reading nor the storing may create the group.
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from csoportok")).toInt(), 0);
    EXPECT_EQ(Termekek(), QStringList{U("Csavar M6|db|1000.00|1270.00|27%|CS-6||0")});
}

} // namespace
