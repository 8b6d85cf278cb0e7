/*
 * Runs the list loader and AlapertelmezettElem against a real test database that the fixture fills
 * before each test. The rows are chosen so that a wrong filter or sort order changes the resulting
 * names: hidden rows, a group of another type and a template of another type all sit beside the
 * expected ones. One test varies the source document, one checks the lists that don't depend on
 * it, and the last checks that an unknown source kind is refused.
 */
#include "invoice/kiallitaslistak.h"

#include <gtest/gtest.h>

#include "core/cegesseed.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "tests/common/testdb.h"

namespace {

// Keeps the list's order, so comparing with the expected names checks the sorting as well as the
// filtering.
QStringList Nevek(const QList<TValasztoElem>& l)
{
    QStringList n;
    for (const TValasztoElem& e : l)
        n << e.Megnevezes;
    return n;
}

// Payment methods and invoice groups, two of each hidden; invoice 40 uses the hidden
// "Csekk" and "Régi", pro forma 5 the hidden "Készpénz".
class KiallitasListakTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        ASSERT_TRUE(NyelvekFeltoltese(db));
        Futtat(u"insert into fizmod (id, megnevezes, alapertelmezett, torolt) values (1, 'Átutalás', 'T', null), "
               u"(2, 'Csekk', null, 'T'), (3, 'Készpénz', null, 'T'), (4, 'Bankkártya', null, null)");
        // Group 12 has type 'T' and isn't hidden, so it must be kept out by the type condition
        // alone.
        Futtat(
            u"insert into csoportok (id, megnevezes, tipus, torolt, alapertelmezett) values "
            u"(10, 'Belföld', 'K', null, 'T'), (11, 'Régi', 'K', 'T', null), (12, 'Termékcsoport', 'T', null, null)");
        // The links that matter are fizmodkod 2 and csoport1 11, both pointing at rows with torolt
        // 'T'. The other values just make a complete invoice row.
        Futtat(u"insert into zododo (id, zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, ugyfelnev, "
               u"ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, tizedesbeallitasok, nyelvelso, "
               u"nyelvmasod, devizanem, csoport1) values (40, 'AB2024/00017', 2024, 17, 'Teszt Kft.', '', 'Vevő Bt.', "
               u"'', 2, 'Csekk', '2024-03-01', '2024-03-01', '2024-03-09', '2222', 1, 1, 'Ft', 11)");
        Futtat(u"insert into dijbekero (id, kiallitonev, kiallitoadatok, ugyfelnev, ugyfeladatok, fizmodkod, "
               u"fizmodnyomt, kelt, esedekesseg, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem) values "
               u"(5, 'Teszt Kft.', '', 'Vevő Bt.', '', 3, 'Készpénz', '2024-03-01', '2024-03-09', '2222', 1, 1, "
               u"'Ft')");
        Futtat(u"insert into devizanem (id, megnevezes, tizedesear, tizedesresz, tizedesveg, alapertelmezett) values "
               u"(1, 'Ft', 0, 0, 0, 'T'), (2, 'EUR', 4, 2, 2, null)");
        Futtat(u"insert into afakulcs (id, rovidnev, hosszunev, kulcs) values (1, '27%', 'Általános', 27), "
               u"(2, 'AAM', 'Alanyi mentes', 0)");
        // 'Ajánlat' has type 'A' and must not turn up among the invoice templates.
        Futtat(u"insert into megjegysablon (megnevezes, tipus, alapertelmezett) values ('Számla alap', 'S', 'T'), "
               u"('Ajánlat', 'A', null), ('Előleg', 'S', null)");
    }
    // Takes UTF-16 text so that the accented names reach the database unchanged. ASSERT_NO_THROW
    // returns from this helper only; the calling function carries on after a failure.
    void Futtat(const char16_t* sql) { ASSERT_NO_THROW(LekerdezesFuttatas(db, QString::fromUtf16(sql))); }

    // Declared before db, so the connection handle is destroyed before the database object it came
    // from.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(KiallitasListakTeszt, HiddenRowsShowOnlyWhenTheOpenedDocumentUsesThem)
{
    struct Eset {
        int forrasId;
        const char* forrasTipus;
        QStringList fizmodok;
        QStringList csoportok;
    };
    // Lowercase "dijbekero" must give the same lists as the uppercase form, because the loader
    // normalizes the kind. In the last case the id matches invoice 40 but the kind doesn't, so
    // neither "Csekk" nor "Régi" may appear.
    const Eset esetek[] = {
        {0, "", {"Átutalás", "Bankkártya"}, {"Belföld"}},
        {40, "", {"Átutalás", "Bankkártya", "Csekk"}, {"Belföld", "Régi"}},
        {41, "", {"Átutalás", "Bankkártya"}, {"Belföld"}}, // the invoice is gone
        {5, "DIJBEKERO", {"Átutalás", "Bankkártya", "Készpénz"}, {"Belföld"}},
        {5, "dijbekero", {"Átutalás", "Bankkártya", "Készpénz"}, {"Belföld"}},
        {40, "SZALLITOLEVEL", {"Átutalás", "Bankkártya"}, {"Belföld"}},
    };
    for (const Eset& e : esetek) {
        // Names the failing case in the output, since all cases share the same two expectations.
        SCOPED_TRACE(std::to_string(e.forrasId) + " " + e.forrasTipus);
        TSzamlaNyitas ny;
        ny.ForrasId = e.forrasId;
        ny.ForrasTipus = QString::fromLatin1(e.forrasTipus);
        const TKiallitasListak l = KiallitasListakBetoltese(db, ny);
        EXPECT_EQ(Nevek(l.Fizmodok), e.fizmodok);
        EXPECT_EQ(Nevek(l.Csoportok), e.csoportok);
    }
}

TEST_F(KiallitasListakTeszt, CurrenciesLanguagesTemplatesAndVatNames)
{
    // Languages follow SORREND, not their ids.
    Futtat(u"update nyelvek set sorrend = id");
    // With sorrend equal to id elsewhere, 100 moves language 1 from the front to the end, so
    // sorting by id would fail the checks on first and last below.
    Futtat(u"update nyelvek set sorrend = 100 where id = 1");
    const TKiallitasListak l = KiallitasListakBetoltese(db, {});
    // Stops the test here on a wrong count, as the next lines index the list directly.
    ASSERT_EQ(l.Devizak.size(), 2);
    // EUR comes first by name although its id is 2, which shows the sorting isn't by id.
    EXPECT_EQ(l.Devizak[0], (TKiallitasDeviza{2, QStringLiteral("EUR"), false, 4, 2, 2}));
    EXPECT_EQ(l.Devizak[1], (TKiallitasDeviza{1, QStringLiteral("Ft"), true, 0, 0, 0}));
    ASSERT_FALSE(l.Nyelvek.isEmpty());
    EXPECT_EQ(l.Nyelvek.first().Id, 2);
    EXPECT_EQ(l.Nyelvek.last().Id, 1);
    EXPECT_EQ(Nevek(l.Sablonok), (QStringList{"Előleg", "Számla alap"}));
    // The flagged template is second by name, so this proves that the flag wins over the first
    // position.
    EXPECT_EQ(AlapertelmezettElem(l.Sablonok), l.Sablonok[1].Id);
    EXPECT_EQ(AlapertelmezettElem(l.Fizmodok), 1);
    EXPECT_EQ(AlapertelmezettElem({}), 0);
    EXPECT_EQ(l.AfaRovidnevek.value(1), QStringLiteral("27%"));
    EXPECT_EQ(l.AfaRovidnevek.value(2), QStringLiteral("AAM"));
}

TEST_F(KiallitasListakTeszt, ASourceKindOutsideTheListNeverReachesTheQuery)
{
    TSzamlaNyitas ny;
    ny.ForrasId = 40;
    // Starts with a real table name, so a check of the beginning alone would let it through; the
    // whole text has to match a known kind.
    ny.ForrasTipus = QStringLiteral("ZODODO where 1=1; drop table fizmod; --");
    EXPECT_THROW(KiallitasListakBetoltese(db, ny), AdatbazisHiba);
    // The count succeeds only if the fizmod table still exists after the refused call.
    EXPECT_NO_THROW(LekerdezesFuttatas(db, QStringLiteral("select count(*) from fizmod")));
}

} // namespace
