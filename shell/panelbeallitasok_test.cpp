/*
 * Tests the settings panels against a company database and the per-user store. A table of expected
 * keys drives the first two tests: it is compared with the panel's own key list, then its values
 * go through a save and a reload and are looked up in their own place. The later tests follow the
 * route of a save: a map is loaded with defaults, changed, passed to the check, which may rewrite
 * or drop entries, and then written. That order matters, because the save writes what the map
 * still holds. The rest covers choice lists, text fields and the login state, which outlives a
 * test.
 */
#include "shell/panelbeallitasok.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/report/riportnyomtatas.h"
#include "shell/zododozasbeallitas.h"
#include "tests/common/shell_tesztadat.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Reads up to the terminating zero, so a literal must not contain one. It lets the tables below
// hold plain pointers to accented texts and build a QString at the point of use.
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

using P = BeallitasPanel;

// Every key with its default and its place: an empty section is a company setting.
struct KulcsEset {
    // Rows are picked by this value, so the row order matters within a panel but not between
    // panels.
    P panel;
    const char16_t* nev;
    // Kept as text, numbers and colours included, because the settings are loaded and stored as
    // text. An empty default is a real value here and not a missing one.
    const char16_t* alap;
    const char16_t* szakasz;
};

// Written out by hand and not derived from PanelKulcsai, so that a renamed key, a changed default
// or a key moved to another store fails a test. Within a panel the rows must follow the order in
// which the keys are written, since the comparison is between ordered lists. A new key needs its
// row here at the same position.
const KulcsEset kKulcsok[] = {
    {P::Ajanlat, u"Kezdő sorszám (ARAJANLAT)", u"1", u""},
    {P::Ajanlat, u"Árajánlat esedékesség napok száma", u"14", u""},
    {P::Ajanlat, u"Árajánlat sorösszevonás", u"1", u""},
    {P::Ajanlat, u"Árajánlat példányszáma", u"1", u""},
    {P::Ajanlat, u"Kapcsolattartó és telefon ajánlaton", u"0", u""},
    {P::Ajanlat, u"Termékkód nyomtatása ajánlaton", u"0", u""},
    {P::Ajanlat, u"Kép nyomtatása ajánlaton", u"0", u""},
    {P::Ajanlat, u"Árajánlat kép max méret", u"50", u""},
    {P::Ajanlat, u"Árajánlat végösszesen elrejtése", u"0", u""},
    {P::Ajanlat, u"Árajánlat eredeti egységár feltüntetése", u"1", u""},
    {P::Dijbekero, u"Kezdő sorszám (DIJBEKERO)", u"1", u""},
    {P::Dijbekero, u"Proforma példányszáma", u"1", u""},
    {P::Dijbekero, u"Termékkód nyomtatása a proformán", u"0", u""},
    {P::Dijbekero, u"Proforma eredeti egységár feltüntetése", u"1", u""},
    {P::Szallitolevel, u"Szállítólevél kelte állítható", u"1", u""},
    {P::Szallitolevel, u"Szállítólevél szigorú", u"0", u""},
    {P::Szallitolevel, u"Több szállítólevélnél sorösszevonás", u"1", u""},
    {P::Szallitolevel, u"Szállítólevélen partner telefonszám", u"0", u""},
    {P::Szallitolevel, u"Szallitolevelbol szamla megrendelesszam kell", u"0", u""},
    {P::Szallitolevel, u"Mar szamlazott szallitolevelek elrejtese", u"0", u"Beállítások"},
    {P::Szallitolevel, u"Szállítólevél példányszáma", u"2", u""},
    {P::Szallitolevel, u"Termékkód nyomtatása a szállítólevélen", u"0", u""},
    {P::Szallitolevel, u"VTSZ nyomtatása a szállítólevélen", u"0", u""},
    {P::Szallitolevel, u"Ár nyomtatása a szállítólevélen", u"1", u""},
    {P::Szallitolevel, u"Szállítólevélen eredeti egységár feltüntetése", u"0", u""},
    {P::Szallitolevel, u"Szállítólevél aláírás1", u"", u""},
    {P::Szallitolevel, u"Szállítólevél aláírás2", u"", u""},
    {P::TIG, u"Kezdő sorszám (TELJIGAZOLAS)", u"1", u""},
    {P::TIG, u"TIG példányszáma", u"1", u""},
    {P::TIG, u"Termékkód nyomtatása TIG", u"0", u""},
    {P::TIG, u"TIG eredeti egységár feltüntetése", u"1", u""},
    {P::TIG, u"Mar szamlazott teljesitesi igazolasok elrejtese", u"0", u"Beállítások"},
    {P::Hazipenztar, u"Házipénztár kell", u"1", u""},
    {P::Hazipenztar, u"Házipénztár papírtípus", u"A4", u""},
    {P::Hazipenztar, u"Házipénztár bevételi példány", u"3", u""},
    {P::Hazipenztar, u"Házipénztár kiadási példány", u"2", u""},
    {P::Hazipenztar, u"Házipénztár elotag", u"", u""},
    {P::Hazipenztar, u"Pénztárbizonylaton cégnév feltüntetése", u"1", u""},
    {P::Nyomtato, u"Nyomtató", u"Default", u"Beállítások"},
    {P::Nyomtato, u"Tálca", u"Default", u"Beállítások"},
    {P::Nyomtato, u"Duplex", u"0", u"Beállítások"},
    {P::Nyomtato, u"Boríték nyomtató", u"Default", u"Beállítások"},
    {P::Nyomtato, u"Boríték Tálca", u"Default", u"Beállítások"},
    {P::Nyomtato, u"PDF AutoEmbedFonts", u"1", u"Beállítások"},
    {P::Nyomtato, u"PDF quality", u"108", u"Beállítások"},
    {P::Nyomtato, u"Margó felső", u"8", u"Beállítások"},
    {P::Nyomtato, u"Margó alsó", u"8", u"Beállítások"},
    {P::Nyomtato, u"BIZONYLAT Margó felső", u"8", u"Beállítások"},
    {P::Nyomtato, u"BIZONYLAT Margó alsó", u"8", u"Beállítások"},
    {P::Nyomtato, u"Lista nyomtatás brush", u"14474460", u"Színek"},
    {P::Nyomtato, u"Lista font name", u"Palatino Linotype", u"Nyomtatás"},
    {P::Szinek, u"Számla normál", u"16777215", u"Színek"},
    {P::Szinek, u"Számla nincs nyomtatva", u"12582911", u"Színek"},
    {P::Szinek, u"Számla storno", u"8421631", u"Színek"},
    {P::Szinek, u"Számla helyesbítő", u"13816530", u"Színek"},
    {P::Szinek, u"GridTörölt", u"8421631", u"Színek"},
    {P::Szinek, u"Számla kintlévőség", u"15918807", u"Színek"},
    {P::Szinek, u"Számla lejárt kintlévőség", u"14927524", u"Színek"},
    {P::Szinek, u"Számla késedelmes fizető", u"16777215", u"Színek"},
    {P::Szinek, u"Státusz sikeres", u"13696479", u"Színek"},
    {P::Szinek, u"Státusz sikertelen", u"8421631", u"Színek"},
    {P::Szinek, u"Házipénztár figyelmeztetés", u"8421631", u"Színek"},
    {P::Szinek, u"Házipénztár zárás", u"12632256", u"Színek"},
    {P::Szinek, u"Aktuális sor", u"16777215", u"Színek"},
    {P::Szinek, u"Táblázat betűméret", u"8", u"Beállítások"},
};

// The loops over the panels run on this list. A new panel has to be added here as well as to the
// key table, otherwise neither its keys nor its save and reload are tested.
constexpr P kPanelek[] = {P::Ajanlat, P::Dijbekero, P::Szallitolevel, P::TIG, P::Hazipenztar, P::Nyomtato, P::Szinek};

// GoogleTest builds a new fixture object for each test, so both members below are set up again
// every time. Tests that expect "<nincs>" rely on starting with nothing stored under their keys.
class PanelBeallitasok : public ::testing::Test {
protected:
    // The fallback "<nincs>" is not a default of any key in the table, so the result tells a key
    // that was never stored from one stored with its default or with an empty text.
    QString Ceges(const QString& kulcs) { return GetBeallitasKapcsolattal(k.ceg, kulcs, QStringLiteral("<nincs>")); }
    // The counterpart of Ceges for values of this computer, with the same marker for a missing
    // one. The section has to be given, as the same name under another section would not be found.
    QString Gepi(const QString& szakasz, const QString& nev)
    {
        return GetRegFuggo(true, szakasz, nev, QStringLiteral("<nincs>"));
    }
    // Runs on the connection that PanelMentese is given, so a trigger made here acts on the saves
    // of the test. A failing statement is reported with the database's message, but the test goes
    // on.
    void Ddl(const QString& sql)
    {
        QSqlQuery q(k.ceg);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

    // Members are built in the order of declaration and destroyed in reverse, so this one exists
    // before k and is still there while k is torn down. Keep the order.
    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;
};

// Compares the key lists first and then the loaded values, so a wrong list and a wrong load show
// up as separate failures.
TEST_F(PanelBeallitasok, KulcsokAlapertekeikkelAHelyukonSorrendben)
{
    for (P panel : kPanelek) {
        SCOPED_TRACE(static_cast<int>(panel));
        QStringList vart;
        // Name, default and section are joined into one text, for example "Duplex=0@Beállítások",
        // while a company key ends in a bare "@". One list comparison then covers names, defaults,
        // places, order, and missing or surplus keys.
        for (const KulcsEset& e : kKulcsok)
            if (e.panel == panel)
                vart << U(e.nev) + u'=' + U(e.alap) + u'@' + U(e.szakasz);
        QStringList van;
        for (const TBeallitasKulcs& kulcs : PanelKulcsai(panel))
            van << kulcs.kulcs + u'=' + kulcs.alap + u'@' + kulcs.Szakasz();
        EXPECT_EQ(van, vart);
        // Nothing stored: every value is its default.
        const TBeallitasErtekek ertekek = PanelBetoltese(k.ceg, panel);
        // The fallback is "<nincs>" because some defaults are empty: without it, a "Szállítólevél
        // aláírás1" absent from the map would look the same as one loaded with its empty default.
        for (const KulcsEset& e : kKulcsok) {
            if (e.panel == panel) {
                EXPECT_EQ(ertekek.value(U(e.nev), QStringLiteral("<nincs>")), U(e.alap)) << U(e.nev).toStdString();
            }
        }
    }
}

// Saves directly, without the checks, which is why a text such as "v3" can stand in a number
// field. What is tested is only where the values go and that they come back unchanged.
TEST_F(PanelBeallitasok, MindenErtekMentveEsVisszaolvasvaAHelyen)
{
    for (P panel : kPanelek) {
        SCOPED_TRACE(static_cast<int>(panel));
        TBeallitasErtekek ertekek;
        // Numbering gives each key of a panel its own value ("v1", "v2" and so on), so two keys
        // swapped on writing or reading cannot cancel out.
        int i = 0;
        for (const TBeallitasKulcs& kulcs : PanelKulcsai(panel))
            ertekek.insert(kulcs.kulcs, QStringLiteral("v%1").arg(++i));
        ASSERT_TRUE(PanelMentese(k.ceg, panel, ertekek));
        // Comparing whole maps also catches a key that the load adds or leaves out, not just a
        // wrong value.
        EXPECT_EQ(PanelBetoltese(k.ceg, panel), ertekek);
        for (const KulcsEset& e : kKulcsok) {
            if (e.panel != panel)
                continue;
            const QString szakasz = U(e.szakasz);
            // A value of this computer never reaches the company, nor the other way.
            if (szakasz.isEmpty()) {
                EXPECT_EQ(Ceges(U(e.nev)), ertekek.value(U(e.nev)));
                // Looks under "Beállítások", the section that most per-user keys use, as a company
                // key has no section of its own to search.
                EXPECT_EQ(Gepi(QStringLiteral("Beállítások"), U(e.nev)), QStringLiteral("<nincs>"));
            } else {
                EXPECT_EQ(Gepi(szakasz, U(e.nev)), ertekek.value(U(e.nev)));
                EXPECT_EQ(Ceges(U(e.nev)), QStringLiteral("<nincs>"));
            }
        }
    }
}

// The save has to fail after some company keys were already written, otherwise nothing would need
// to be rolled back and the test would prove little.
TEST_F(PanelBeallitasok, EgyMentesEgyTranzakcio_HibasIrasNemHagyValtozottKulcsot)
{
    TBeallitasErtekek ertekek = PanelBetoltese(k.ceg, P::Szallitolevel);
    // Refuses a single key by its name in the column cim. "Szállítólevél aláírás2" is the last key
    // of the panel, so the other company keys are written in the same transaction before the error
    // is raised.
    Ddl(QStringLiteral("create function zt_tiltas() returns trigger language plpgsql as $$ begin "
                       "if new.cim = 'Szállítólevél aláírás2' then raise exception 'tiltva'; end if; return new; end "
                       "$$"));
    // Fires on insert and on update, so the refusal works whichever of the two the save uses for a
    // key.
    Ddl(QStringLiteral("create trigger zt_tiltas before insert or update on beallitasok for each row "
                       "execute function zt_tiltas()"));
    // The second key of the panel, changed from its default "0". It is written before the failing
    // one and so shows whether the rollback reached it.
    ertekek[U(u"Szállítólevél szigorú")] = QStringLiteral("1");
    ertekek[U(u"Mar szamlazott szallitolevelek elrejtese")] = QStringLiteral("1");
    ertekek[U(u"Szállítólevél aláírás2")] = QStringLiteral("Átvevő");
    // Has to exist before the save, since it collects the messages shown from then on.
    teszt::UzenetFigyelo f;
    EXPECT_FALSE(PanelMentese(k.ceg, P::Szallitolevel, ertekek));
    // Comparing the whole list requires exactly one message, naming the key that failed and not
    // the first or the last one tried.
    EXPECT_EQ(f.Szovegek(), QStringList{U(u"A beállítást (Szállítólevél aláírás2) nem sikerült elmenteni!")});
    // The expected result is "<nincs>" and not "0": the key had no stored value before the save,
    // and the rollback has to restore that state, not write the default.
    EXPECT_EQ(Ceges(U(u"Szállítólevél szigorú")), QStringLiteral("<nincs>"));
    // This computer's value waits for the company's.
    EXPECT_EQ(Gepi(QStringLiteral("Beállítások"), QStringLiteral("Mar szamlazott szallitolevelek elrejtese")),
              QStringLiteral("<nincs>"));
    // PostgreSQL refuses further statements in a transaction that has failed until it is rolled
    // back. This statement and the save after it therefore also show that the failed save left the
    // connection usable. The same map is saved again, so only the trigger made the difference.
    Ddl(QStringLiteral("drop trigger zt_tiltas on beallitasok"));
    EXPECT_TRUE(PanelMentese(k.ceg, P::Szallitolevel, ertekek));
    EXPECT_EQ(Ceges(U(u"Szállítólevél szigorú")), QStringLiteral("1"));
}

// One check: the values changed from the defaults, the finding expected (an empty message: none)
// and the values the check leaves to be stored.
struct EllenorzesEset {
    const char* nev;
    P panel;
    // Applied over the loaded defaults, so a row names just the fields that matter to it.
    std::vector<std::pair<const char16_t*, const char16_t*>> ertekek;
    const char16_t* kulcs;
    const char16_t* uzenet;
    // Compared after the check has run. Keys not listed here are not looked at, so an empty list
    // says nothing about rewritten values.
    std::vector<std::pair<const char16_t*, const char16_t*>> utana;
};

// Takes the map by reference, because the checks rewrite it and the caller compares the result.
// The petty cash has its own test, as its check also needs the database, and the printer panel has
// a margin question instead of a check. Both would end in the default branch, where the empty
// finding counts as valid, so a row for them in the table would test nothing.
PanelHiba Ellenorzes(P panel, TBeallitasErtekek& e)
{
    switch (panel) {
    case P::Ajanlat: return AjanlatEllenorzes(e);
    case P::Dijbekero: return DijbekeroEllenorzes(e);
    case P::Szallitolevel: return SzallitolevelEllenorzes(e);
    case P::TIG: return TIGEllenorzes(e);
    case P::Szinek: return SzinekEllenorzes(e);
    default: return {};
    }
}

TEST_F(PanelBeallitasok, EllenorzesekUzenettelEsMezovel)
{
    const char16_t* kPeldany = u"A példányszám nem lehet 1-nél kisebb érték!";
    const char16_t* kKep = u"A kép méretének 25-70 milliméter közé kell esnie!";
    // Limits are tested from both sides: picture sizes 24 and 71 are refused while 25 and 70 pass,
    // and font sizes 6 and 15 are refused while 7 and 14 pass. Text that is not a number is
    // treated by field: "x" for the days is accepted and becomes "0", but "a" for the picture size
    // is refused. Leading zeros go, so "025" is accepted and leaves "25". The picture rows also
    // switch picture printing on, without which the size is not checked.
    const EllenorzesEset esetek[] = {
        {"ajanlat rendben", P::Ajanlat, {}, u"", u"", {{u"Kezdő sorszám (ARAJANLAT)", u"1"}}},
        {"vezeto nullak",
         P::Ajanlat,
         {{u"Kezdő sorszám (ARAJANLAT)", u"0042"}, {u"Árajánlat esedékesség napok száma", u"007"}},
         u"",
         u"",
         {{u"Kezdő sorszám (ARAJANLAT)", u"42"}, {u"Árajánlat esedékesség napok száma", u"7"}}},
        {"napok nem szam",
         P::Ajanlat,
         {{u"Árajánlat esedékesség napok száma", u"x"}},
         u"",
         u"",
         {{u"Árajánlat esedékesség napok száma", u"0"}}},
        {"ajanlat sorszam 0",
         P::Ajanlat,
         {{u"Kezdő sorszám (ARAJANLAT)", u"0"}},
         u"Kezdő sorszám (ARAJANLAT)",
         u"Az árajánlat kezdő sorszámának legalább 1-től kell indulnia!",
         {}},
        {"ajanlat peldany 0", P::Ajanlat, {{u"Árajánlat példányszáma", u"0"}}, u"Árajánlat példányszáma", kPeldany, {}},
        {"kep 24",
         P::Ajanlat,
         {{u"Kép nyomtatása ajánlaton", u"1"}, {u"Árajánlat kép max méret", u"24"}},
         u"Árajánlat kép max méret",
         kKep,
         {}},
        {"kep 71",
         P::Ajanlat,
         {{u"Kép nyomtatása ajánlaton", u"1"}, {u"Árajánlat kép max méret", u"71"}},
         u"Árajánlat kép max méret",
         kKep,
         {}},
        {"kep nem szam",
         P::Ajanlat,
         {{u"Kép nyomtatása ajánlaton", u"1"}, {u"Árajánlat kép max méret", u"a"}},
         u"Árajánlat kép max méret",
         kKep,
         {}},
        {"kep 25",
         P::Ajanlat,
         {{u"Kép nyomtatása ajánlaton", u"1"}, {u"Árajánlat kép max méret", u"025"}},
         u"",
         u"",
         {{u"Árajánlat kép max méret", u"25"}}},
        {"kep 70",
         P::Ajanlat,
         {{u"Kép nyomtatása ajánlaton", u"1"}, {u"Árajánlat kép max méret", u"70"}},
         u"",
         u"",
         {{u"Árajánlat kép max méret", u"70"}}},
        {"dijbekero vezeto nullak",
         P::Dijbekero,
         {{u"Kezdő sorszám (DIJBEKERO)", u"0042"}},
         u"",
         u"",
         {{u"Kezdő sorszám (DIJBEKERO)", u"42"}}},
        {"dijbekero sorszam 0",
         P::Dijbekero,
         {{u"Kezdő sorszám (DIJBEKERO)", u"0"}},
         u"Kezdő sorszám (DIJBEKERO)",
         u"A díjbekérő kezdő sorszámának legalább 1-től kell indulnia!",
         {}},
        {"dijbekero peldany 0",
         P::Dijbekero,
         {{u"Proforma példányszáma", u"0"}},
         u"Proforma példányszáma",
         kPeldany,
         {}},
        {"szallito peldany 0",
         P::Szallitolevel,
         {{u"Szállítólevél példányszáma", u"0"}},
         u"Szállítólevél példányszáma",
         kPeldany,
         {}},
        {"szallito peldany 1", P::Szallitolevel, {{u"Szállítólevél példányszáma", u"1"}}, u"", u"", {}},
        {"tig sorszam 0",
         P::TIG,
         {{u"Kezdő sorszám (TELJIGAZOLAS)", u"0"}},
         u"Kezdő sorszám (TELJIGAZOLAS)",
         u"A teljesítési igazolás kezdő sorszámának legalább 1-től kell indulnia!",
         {}},
        {"tig vezeto nullak",
         P::TIG,
         {{u"Kezdő sorszám (TELJIGAZOLAS)", u"0042"}},
         u"",
         u"",
         {{u"Kezdő sorszám (TELJIGAZOLAS)", u"42"}}},
        {"tig peldany 0", P::TIG, {{u"TIG példányszáma", u"0"}}, u"TIG példányszáma", kPeldany, {}},
        {"betumeret 6",
         P::Szinek,
         {{u"Táblázat betűméret", u"6"}},
         u"Táblázat betűméret",
         u"A táblázat betűméretének 7 és 14 között kell lennie!",
         {}},
        {"betumeret 15",
         P::Szinek,
         {{u"Táblázat betűméret", u"15"}},
         u"Táblázat betűméret",
         u"A táblázat betűméretének 7 és 14 között kell lennie!",
         {}},
        {"betumeret 7", P::Szinek, {{u"Táblázat betűméret", u"7"}}, u"", u"", {}},
        {"betumeret 14", P::Szinek, {{u"Táblázat betűméret", u"14"}}, u"", u"", {}},
    };
    for (const EllenorzesEset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Loaded anew for each row. Nothing is saved in this test, so a row always starts from the
        // defaults and cannot be affected by the one before.
        TBeallitasErtekek ertekek = PanelBetoltese(k.ceg, e.panel);
        for (const auto& [kulcs, ertek] : e.ertekek)
            ertekek[U(kulcs)] = U(ertek);
        const PanelHiba h = Ellenorzes(e.panel, ertekek);
        // Both parts of the finding are compared. For a valid row both must be empty, so a key
        // without a message fails too.
        EXPECT_EQ(h.Szoveg, U(e.uzenet));
        EXPECT_EQ(h.Kulcs, U(e.kulcs));
        for (const auto& [kulcs, ertek] : e.utana)
            EXPECT_EQ(ertekek.value(U(kulcs)), U(ertek)) << U(kulcs).toStdString();
    }
}

// Covers the check and the save together: the check takes the size out of the map, and the save
// leaves a key alone when the map does not hold it.
TEST_F(PanelBeallitasok, KepNelkulAKepmeretMaradATarolt)
{
    k.Beallitas(U(u"Árajánlat kép max méret"), QStringLiteral("40"));
    TBeallitasErtekek e = PanelBetoltese(k.ceg, P::Ajanlat);
    // 99 lies outside 25-70, yet the check passes because pictures are off by default. The 40
    // stored above must survive the save: neither 99 nor the default 50 may replace it.
    e[U(u"Árajánlat kép max méret")] = QStringLiteral("99");
    ASSERT_TRUE(AjanlatEllenorzes(e).Ervenyes());
    ASSERT_TRUE(PanelMentese(k.ceg, P::Ajanlat, e));
    EXPECT_EQ(Ceges(U(u"Árajánlat kép max méret")), QStringLiteral("40"));
    // With pictures printed the size is written.
    e = PanelBetoltese(k.ceg, P::Ajanlat);
    // Switching pictures on brings the range check into force and keeps the size in the map, so 60
    // passes and replaces the stored 40. The map was loaded again first, because the earlier check
    // had removed the size from it.
    e[U(u"Kép nyomtatása ajánlaton")] = QStringLiteral("1");
    e[U(u"Árajánlat kép max méret")] = QStringLiteral("60");
    ASSERT_TRUE(AjanlatEllenorzes(e).Ervenyes());
    ASSERT_TRUE(PanelMentese(k.ceg, P::Ajanlat, e));
    EXPECT_EQ(Ceges(U(u"Árajánlat kép max méret")), QStringLiteral("60"));
}

// The steps build on each other: the prefix saved first is what later values are compared with,
// and the movements added on the way decide whether a change is still allowed.
TEST_F(PanelBeallitasok, TelephelyElotagBKTiltvaValtozasCsakElsoMozgasElott)
{
    const QString kulcs = U(u"Házipénztár elotag");
    const QString tiltott = U(u"A telephely előtag betűjele nem lehet \"B\" vagy \"K\" betű!");
    const QString mozgas = U(
        u"A telephely előtag csak a házipénztárban történő első rögzítés előtt változtatható meg!");
    TBeallitasErtekek e = PanelBetoltese(k.ceg, P::Hazipenztar);
    // Nothing is stored and there is no movement yet, so the refusal can come only from the letter
    // itself.
    for (const char16_t* betu : {u"B", u"K"}) {
        e[kulcs] = U(betu);
        const PanelHiba h = HazipenztarEllenorzes(k.ceg, e);
        EXPECT_EQ(h.Szoveg, tiltott);
        EXPECT_EQ(h.Kulcs, kulcs);
    }
    e[kulcs] = QStringLiteral("T");
    EXPECT_TRUE(HazipenztarEllenorzes(k.ceg, e).Ervenyes());
    // Makes "T" the stored prefix. Without this save the last step could not show that an
    // unchanged prefix stays valid.
    ASSERT_TRUE(PanelMentese(k.ceg, P::Hazipenztar, e));
    // A movement of another kind does not count; a petty-cash one does.
    k.Sql(QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, bevetel, kiadas, datum, "
                         "bizonylatszam, jogcim, ugyfelnev) values ('B', 1, 'Ft', 1, 0, now(), '', 'x', '')"));
    // The one movement so far has 'B' in pvagyb, so changing "T" to "S" is still allowed.
    e[kulcs] = QStringLiteral("S");
    EXPECT_TRUE(HazipenztarEllenorzes(k.ceg, e).Ervenyes());
    // The first petty-cash movement. The same "S" that passed just before is refused from here on.
    teszt::PenzmozgasRogzitese(k.ceg, QStringLiteral("Ft"), 100, 0, QDateTime::currentDateTime());
    EXPECT_EQ(HazipenztarEllenorzes(k.ceg, e).Szoveg, mozgas);
    // Clearing the prefix is a change like any other and is refused with the same message.
    e[kulcs] = QString();
    EXPECT_EQ(HazipenztarEllenorzes(k.ceg, e).Szoveg, mozgas);
    // Equal to the stored prefix, so the panel can still be saved for its other settings after
    // movements exist.
    e[kulcs] = QStringLiteral("T");
    EXPECT_TRUE(HazipenztarEllenorzes(k.ceg, e).Ervenyes());
}

// The two pairs are added up separately and the limit itself is allowed: 60 + 41 = 101 asks, 60 +
// 40 = 100 does not. In that second row the four margins come to 116, so adding them all together
// would wrongly ask.
TEST_F(PanelBeallitasok, SzelsosegesMargoKerdes)
{
    struct Eset {
        int listaFelso, listaAlso, bizFelso, bizAlso;
        bool kerdes;
    } const esetek[] = {
        {60, 41, 8, 8, true}, {60, 40, 8, 8, false}, {8, 8, 50, 51, true}, {8, 8, 50, 50, false}, {0, 0, 0, 0, false},
    };
    for (const Eset& e : esetek) {
        TBeallitasErtekek ertekek = PanelBetoltese(k.ceg, P::Nyomtato);
        ertekek[U(u"Margó felső")] = QString::number(e.listaFelso);
        ertekek[U(u"Margó alsó")] = QString::number(e.listaAlso);
        ertekek[U(u"BIZONYLAT Margó felső")] = QString::number(e.bizFelso);
        ertekek[U(u"BIZONYLAT Margó alsó")] = QString::number(e.bizAlso);
        EXPECT_EQ(SzelsosegesMargo(ertekek), e.kerdes) << e.listaFelso << '+' << e.listaAlso << ' ' << e.bizFelso;
    }
    EXPECT_EQ(SzelsosegesMargoKerdes, U(u"A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, "
                                        u"hogy elmenti a megadott margó beállításokat?"));
}

// The label order is also the index order, so moving an item changes which code an index stands
// for.
TEST(PanelValasztekok, FeliratokKodokEsIsmeretlenKod)
{
    EXPECT_EQ(EgysegarLista().Feliratok(),
              (QStringList{U(u"Kedvezményes és eredeti nettó ár"), U(u"Kedvezményes nettó ár"),
                           U(u"Kedvezményes nettó és bruttó ár")}));
    EXPECT_EQ(DuplexValasztek().Feliratok(),
              (QStringList{U(u"Kikapcsolva"), U(u"Nyomtatóvezérelt leválogatás"), U(u"Szimulált leválogatás")}));
    EXPECT_EQ(PdfModValasztek().Feliratok(),
              (QStringList{U(u"Beágyazott betűk nélkül (kis fájlméret)"), U(u"Beágyazott betűkkel (nagy fájlméret)")}));
    EXPECT_EQ(PdfMinosegValasztek().Feliratok(),
              (QStringList{U(u"Vázlat (formázás nélkül)"), U(u"Gyors"), U(u"Átlagos"), U(u"Jó"), U(u"Magas (lassú)"),
                           U(u"Maximális (lassú)")}));
    struct Eset {
        const TValasztoLista& valasztek;
        const char16_t* kod;
        int index;
        // The code that would be stored if the panel were saved with the selected item left as it
        // is. It differs from kod when the stored code is unknown: quality "130" selects index 1
        // and is saved as "108". An unknown unit price code selects the last item, index 2, where
        // the other lists fall back to "Gyors" or the first item.
        const char16_t* mentve;
    } const esetek[] = {
        {EgysegarLista(), u"1", 0, u"1"},
        {EgysegarLista(), u"0", 1, u"0"},
        {EgysegarLista(), u"2", 2, u"2"},
        {EgysegarLista(), u"x", 2, u"2"},
        {DuplexValasztek(), u"2", 2, u"2"},
        {DuplexValasztek(), u"7", 0, u"0"},
        {PdfModValasztek(), u"0", 0, u"0"},
        {PdfModValasztek(), u"5", 0, u"0"},
        {PdfMinosegValasztek(), u"DRAFT", 0, u"DRAFT"},
        {PdfMinosegValasztek(), u"108", 1, u"108"},
        {PdfMinosegValasztek(), u"200", 5, u"200"},
        {PdfMinosegValasztek(), u"130", 1, u"108"},
    };
    // Goes from code to index and back, as loading and saving a panel does.
    for (const Eset& e : esetek) {
        const int i = e.valasztek.Index(U(e.kod));
        EXPECT_EQ(i, e.index) << U(e.kod).toStdString();
        EXPECT_EQ(e.valasztek.Ertek(i), U(e.mentve));
    }
}

TEST(PanelMezok, SzamMezokElotagEsNyomtatoNevek)
{
    EXPECT_EQ(EgeszSzoveg(QStringLiteral("0042")), QStringLiteral("42"));
    EXPECT_EQ(EgeszSzoveg(QStringLiteral("")), QStringLiteral("0"));
    EXPECT_EQ(EgeszSzoveg(QStringLiteral("1a")), QStringLiteral("0"));
    // Start numbers and the voucher copies: empty or "0" gives "1"; the other numbers: empty gives "0".
    EXPECT_EQ(UresMezoPotlasa(QString(), QStringLiteral("1"), true), QStringLiteral("1"));
    EXPECT_EQ(UresMezoPotlasa(QStringLiteral("0"), QStringLiteral("1"), true), QStringLiteral("1"));
    // Without the third argument "0" is a valid entry and stays. Only an empty field is replaced
    // then.
    EXPECT_EQ(UresMezoPotlasa(QStringLiteral("0"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(UresMezoPotlasa(QString(), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(UresMezoPotlasa(QStringLiteral("5"), QStringLiteral("1"), true), QStringLiteral("5"));

    EXPECT_EQ(TelephelyElotagSzurese(QStringLiteral("k")), QStringLiteral("K"));
    EXPECT_EQ(TelephelyElotagSzurese(QStringLiteral("1")), QString());
    // An accented letter is outside A-Z and is dropped, not turned into "E".
    EXPECT_EQ(TelephelyElotagSzurese(U(u"é")), QString());
    // The first letter is kept and the rest cut off, after conversion to upper case.
    EXPECT_EQ(TelephelyElotagSzurese(QStringLiteral("ab")), QStringLiteral("A"));

    EXPECT_EQ(NyomtatoListaMegjelenitve({QStringLiteral("Default"), QStringLiteral("Screen"), QStringLiteral("HP")}),
              (QStringList{U(u"Alapértelmezett"), QStringLiteral("HP")}));
    // The translated name must not be stored: what is saved is "Default", even when another
    // printer was stored before.
    EXPECT_EQ(NyomtatoMentendo(U(u"Alapértelmezett"), QStringLiteral("HP")), QStringLiteral("Default"));
    EXPECT_EQ(NyomtatoMentendo(QStringLiteral("HP"), QStringLiteral("Default")), QStringLiteral("HP"));
    // A printer no longer installed keeps its stored name.
    EXPECT_EQ(NyomtatoMentendo(QString(), QStringLiteral("Régi")), U(u"Régi"));
    // Nothing chosen and nothing stored ends in "Default", so an empty printer name is not saved.
    EXPECT_EQ(NyomtatoMentendo(QString(), QString()), QStringLiteral("Default"));

    // The three cases take the fallbacks in turn: the stored font is listed, it is not but
    // "Palatino Linotype" is, and neither is, which gives the first of the list.
    const QStringList betuk{QStringLiteral("Arial"), QStringLiteral("Palatino Linotype")};
    EXPECT_EQ(BetutipusValasztas(betuk, QStringLiteral("Arial")), QStringLiteral("Arial"));
    EXPECT_EQ(BetutipusValasztas(betuk, QStringLiteral("Comic")), QStringLiteral("Palatino Linotype"));
    EXPECT_EQ(BetutipusValasztas({QStringLiteral("Calibri")}, QStringLiteral("Comic")), QStringLiteral("Calibri"));
}

TEST_F(PanelBeallitasok, MentesUtanABejelentkezesiAllapotIsAzUj)
{
    // Copies, not references: the state behind Main() and ExtraOptions1() is shared by the whole
    // process and is changed below, so the old values are needed at the end.
    const MainAllapot elotte = Main();
    const PdfBeallitasok pdfElotte = ExtraOptions1();
    TBeallitasErtekek sz = PanelBetoltese(k.ceg, P::Szinek);
    sz[U(u"Aktuális sor")] = QStringLiteral("255");
    sz[U(u"Táblázat betűméret")] = QStringLiteral("12");
    ASSERT_TRUE(PanelMentese(k.ceg, P::Szinek, sz));
    // The values are taken from the same map that was saved, which turns the texts into numbers:
    // "255" becomes the colour 255 and "12" the font size 12.
    SzinekAlkalmazasa(sz);
    EXPECT_EQ(Main().SzinAktualisSor, 255u);
    EXPECT_EQ(Main().TablazatBetuMeret, 12);

    TBeallitasErtekek ny = PanelBetoltese(k.ceg, P::Nyomtato);
    ny[U(u"Lista nyomtatás brush")] = QStringLiteral("65280");
    ny[U(u"PDF quality")] = QStringLiteral("175");
    ASSERT_TRUE(PanelMentese(k.ceg, P::Nyomtato, ny));
    // One call updates two places: the list shading in Main() and the PDF resolution in
    // ExtraOptions1().
    NyomtatoAlkalmazasa(ny);
    EXPECT_EQ(Main().SzinListaNyomtatas, 65280u);
    EXPECT_EQ(ExtraOptions1().Felbontas, 175);

    // The tests that follow in this process find the state as it was.
    Main().SzinAktualisSor = elotte.SzinAktualisSor;
    // Set by NyomtatoAlkalmazasa, while the fields before and after it were set by
    // SzinekAlkalmazasa. A further field asserted in this test has to be put back here too.
    Main().SzinListaNyomtatas = elotte.SzinListaNyomtatas;
    Main().TablazatBetuMeret = elotte.TablazatBetuMeret;
    ExtraOptions1() = pdfElotte;
}

} // namespace
