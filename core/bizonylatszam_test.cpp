/*
 * Tests document numbering against a real database, including two connections that compete for the
 * same pad. Small helpers insert pads, invoices, delivery notes and quotes directly, and
 * SzamlaKiallitas plays the part of a saving window: it takes a number and stores the invoice in
 * one transaction. The single-connection tests fix the counting rules, and the last two tests on
 * pads and menus cover which pad is offered. The concurrency tests depend on the order in which
 * transactions start and end, so their steps cannot be moved freely.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <atomic>
#include <optional>

#include "core/beallitasok.h"
#include "core/bizonylatszam.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "tests/common/rekordlekerdezes_tesztseged.h"
#include "tests/common/testdb.h"

namespace {

// Gives the first column of the first row, or a null value when there is none; a delete or update
// without "returning" therefore answers null.
QVariant Sql(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = LekerdezesFuttatas(db, sql, ertekek);
    return q.next() ? q.value(0) : QVariant();
}

// A null prefix stands for the pad without one. The optional columns stay null unless a test sets
// them.
int Tomb(QSqlDatabase db, const QString& tipus, const QVariant& elotag, int nyito = 1, const QVariant& felajanlas = {},
         const QVariant& idk = {}, const QVariant& megjegyzes = {}, const QVariant& alap = {})
{
    // "returning id" makes the insert answer like a select, so Sql can read the new pad's id.
    return Sql(db,
               QStringLiteral("insert into bizonylattomb (tipus, elotag, nyitosorszam, felajanlastipus, felajanlasidk, "
                              "megjegyzes, alapertelmezett) values (?, ?, ?, ?, ?, ?, ?) returning id"),
               {tipus, elotag, nyito, felajanlas, idk, megjegyzes, alap})
        .toInt();
}

// An invoice header with the given number; tipusinfo 'G' issued, 'K' hand-written, 'F' parked.
void Szamla(QSqlDatabase db, const QString& szam, int ev, int sorszam, const QString& tipusinfo = QStringLiteral("G"))
{
    // The number and the serial are stored separately: the search matches the text of the number
    // but reads the serial column. The two must be passed in agreement, or the next serial will
    // not follow from the number.
    LekerdezesFuttatas(db,
                       QStringLiteral("insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, "
                                      "kiallitoadatok, ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, "
                                      "teljesites, esedekesseg, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, "
                                      "tipusinfo) values (?, ?, ?, 'Kiállító', '', 'Vevő', '', 1, 'Készpénz', "
                                      "now(), now(), now(), '22', 1, 0, 'Ft', ?)"),
                       {szam, ev, sorszam, tipusinfo});
}

// Has no counterpart of tipusinfo, because every delivery note advances its pad.
void Szallitolevel(QSqlDatabase db, const QString& szam, int ev, int sorszam)
{
    LekerdezesFuttatas(db,
                       QStringLiteral("insert into szallitolevel (bizonylatszam, ev, sorszam, kiallitonev, "
                                      "kiallitoadatok, ugyfelnev, ugyfeladatok, kelt, tizedesbeallitasok, nyelvelso, "
                                      "nyelvmasod, devizanem) values (?, ?, ?, 'Kiállító', '', 'Vevő', '', now(), "
                                      "'22', 1, 0, 'Ft')"),
                       {szam, ev, sorszam});
}

// Saves a new invoice of the pad as an issuing window does: the number and the row in one
// transaction. Answers the number (or the refusal).
TBizonylatszam SzamlaKiallitas(QSqlDatabase db, int tombId, const QDate& kelt, bool mentes = true)
{
    // Opened before the number is taken, as BizonylatszamKiadas demands. Leaving the function
    // without commit rolls back, which also frees the pad.
    AdatbazisTranzakcio tr(db);
    const TBizonylatszam b = BizonylatszamKiadas(db, QStringLiteral("ZODODO"), tombId, kelt);
    // A refused number stores nothing.
    if (!b.Rendben())
        return b;
    Szamla(db, b.Szam, b.Ev, b.Sorszam);
    // With mentes false the invoice row is undone on return, yet the caller still gets the number
    // that was taken for it.
    if (mentes)
        tr.commit();
    return b;
}

TEST(SorszamFormazas, ElotagEvEsOtJegyuSorszam)
{
    // Five digits are a minimum: 17 becomes 00017, while 123456 is printed in full.
    struct Eset {
        int ev, sorszam;
        const char* elotag;
        const char* vart;
    } const esetek[] = {
        {2024, 17, "A", "A2024/00017"},  {2024, 17, "", "2024/00017"},    {2024, 123456, "A", "A2024/123456"},
        {2025, 1, "SZ", "SZ2025/00001"}, {2024, 99999, "", "2024/99999"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(SorszamFormazas(e.ev, e.sorszam, QString::fromUtf8(e.elotag)), QString::fromUtf8(e.vart));
}

// Each test starts with empty document and pad tables in its own test database.
class BizonylatszamTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
    }
    // Only looks up the next serial. It takes no lock and needs no transaction, so repeated calls
    // give the same answer until a document is stored.
    int Kovetkezo(int ev, const QString& elotag, int nyito = 1, const QString& tabla = QStringLiteral("ZODODO"))
    {
        return UtolsoBizonylatszam(db, tabla, ev, elotag, nyito);
    }

    // Stands before db, so the handle is given up before the database object is destroyed.
    teszt::TesztAdatbazis adatbazis{QStringLiteral("zt_szam")};
    QSqlDatabase db;
};

TEST_F(BizonylatszamTeszt, NyitoSorszamEsLegnagyobbUtan)
{
    // A pad with opening serial 100 and no invoice in the year: 100, then 101.
    const int a = Tomb(db, SzamlaTombTipus, QStringLiteral("A"), 100);
    // Nothing begins with "A2024/" yet, so the pad's opening serial is used.
    EXPECT_EQ(SzamlaKiallitas(db, a, QDate(2024, 3, 1)).Szam, QStringLiteral("A2024/00100"));
    // Now 100 is stored, so the result is 100 + 1 and the opening serial no longer matters.
    EXPECT_EQ(SzamlaKiallitas(db, a, QDate(2024, 3, 2)).Szam, QStringLiteral("A2024/00101"));
    // An invoice issued before the opening serial was raised: the highest serial counts.
    Szamla(db, QStringLiteral("B2024/00005"), 2024, 5);
    // 5 + 1 = 6: the opening serial 100 counts only while there is no invoice at all.
    EXPECT_EQ(Kovetkezo(2024, QStringLiteral("B"), 100), 6);
    // Gaps are not filled.
    Szamla(db, QStringLiteral("B2024/00009"), 2024, 9);
    EXPECT_EQ(Kovetkezo(2024, QStringLiteral("B"), 100), 10);
}

TEST_F(BizonylatszamTeszt, CsakAProgramSzamlaiLeptetik)
{
    Szamla(db, QStringLiteral("A2024/00003"), 2024, 3);
    Szamla(db, QStringLiteral("A2024/00050"), 2024, 50, QStringLiteral("K"));
    // A parked draft whose number happens to match.
    Szamla(db, QStringLiteral("A2024/00070"), 2024, 70, QStringLiteral("F"));
    // Only serial 3 has type 'G', so the next is 4; the higher 50 and 70 are passed over.
    EXPECT_EQ(Kovetkezo(2024, QStringLiteral("A")), 4);
}

TEST_F(BizonylatszamTeszt, TombokEsEvekFuggetlenek)
{
    Szamla(db, QStringLiteral("A2024/00001"), 2024, 1);
    Szamla(db, QStringLiteral("A2024/00002"), 2024, 2);
    // The pad without prefix does not see A's numbers; a new year starts at the opening serial.
    EXPECT_EQ(Kovetkezo(2024, QString(), 7), 7);
    // The year is part of the search pattern: "A2025/" matches neither of the 2024 invoices.
    EXPECT_EQ(Kovetkezo(2025, QStringLiteral("A"), 7), 7);
    // A lower-case prefix continues the upper-case series: 2 + 1 = 3.
    EXPECT_EQ(Kovetkezo(2024, QStringLiteral("a")), 3);
    // Delivery notes count their own numbers.
    EXPECT_EQ(Kovetkezo(2024, QStringLiteral("A"), 1, QStringLiteral("SZALLITOLEVEL")), 1);
    // From here both tables hold "A2024/" numbers, which shows that each is counted alone: 41 for
    // delivery notes, still 3 for invoices.
    Szallitolevel(db, QStringLiteral("A2024/00040"), 2024, 40);
    EXPECT_EQ(Kovetkezo(2024, QStringLiteral("A"), 1, QStringLiteral("SZALLITOLEVEL")), 41);
    EXPECT_EQ(Kovetkezo(2024, QStringLiteral("A")), 3);
    // Pattern characters in a prefix are taken literally.
    Szamla(db, QStringLiteral("X2024/00008"), 2024, 8);
    // Left unescaped, "_2024/%" would match X2024/00008 and give 9 in place of the opening serial
    // 1; the same holds for the percent sign.
    EXPECT_EQ(Kovetkezo(2024, QStringLiteral("_")), 1);
    EXPECT_EQ(Kovetkezo(2024, QStringLiteral("%")), 1);
}

TEST_F(BizonylatszamTeszt, EvvaltasAKeltEveSzerint)
{
    // A null prefix reads as an empty text, so the numbers begin with the year.
    const int t = Tomb(db, SzamlaTombTipus, QVariant(), 1);
    EXPECT_EQ(SzamlaKiallitas(db, t, QDate(2024, 12, 31)).Szam, QStringLiteral("2024/00001"));
    EXPECT_EQ(SzamlaKiallitas(db, t, QDate(2024, 12, 31)).Szam, QStringLiteral("2024/00002"));
    // The first document dated in the new year opens a new series, whatever the serial reached in
    // the old one.
    const TBizonylatszam uj = SzamlaKiallitas(db, t, QDate(2025, 1, 1));
    EXPECT_EQ(uj.Szam, QStringLiteral("2025/00001"));
    EXPECT_EQ(uj.Ev, 2025);
    EXPECT_EQ(uj.Sorszam, 1);
}

TEST_F(BizonylatszamTeszt, SikertelenMentesNemHagyHezagot)
{
    const int t = Tomb(db, SzamlaTombTipus, QStringLiteral("A"));
    EXPECT_EQ(SzamlaKiallitas(db, t, QDate(2024, 5, 1)).Sorszam, 1);
    // The number 2 is taken here, but the rollback removes its row.
    EXPECT_EQ(SzamlaKiallitas(db, t, QDate(2024, 5, 1), false).Sorszam, 2);
    // The highest stored serial is still 1, so 2 is given again and no gap is left.
    EXPECT_EQ(SzamlaKiallitas(db, t, QDate(2024, 5, 1)).Sorszam, 2);
    // Three numbers were taken but only two invoices were saved.
    EXPECT_EQ(Sql(db, QStringLiteral("select count(*) from zododo")).toInt(), 2);
}

TEST_F(BizonylatszamTeszt, OszlopbaNemFeroSzamotElutasit)
{
    // "AB2024/" and a seventh digit are 14 characters: the column holds 13.
    const int t = Tomb(db, SzamlaTombTipus, QStringLiteral("AB"));
    // Stored directly, so that the next serial is 1000000 without issuing a million invoices.
    Szamla(db, QStringLiteral("AB2024/999999"), 2024, 999999);
    // The number would be "AB2024/1000000": 2 + 4 + 1 + 7 = 14 characters.
    const TBizonylatszam b = SzamlaKiallitas(db, t, QDate(2024, 6, 1));
    EXPECT_FALSE(b.Rendben());
    // A refusal must leave no number that a careless caller could still print or save.
    EXPECT_TRUE(b.Szam.isEmpty());
    EXPECT_EQ(b.Hiba, QStringLiteral("A következő bizonylatszám (AB2024/1000000) hosszabb 13 karakternél, így nem "
                                     "adható ki! Nyisson új bizonylattömböt más előtaggal, vagy válasszon másik "
                                     "tömböt!"));
    // Just the invoice inserted above: the refused one left no row.
    EXPECT_EQ(Sql(db, QStringLiteral("select count(*) from zododo")).toInt(), 1);
    // The last serial that fits is still given.
    const int c = Tomb(db, SzamlaTombTipus, QStringLiteral("C"));
    Szamla(db, QStringLiteral("C2024/999998"), 2024, 999998);
    EXPECT_EQ(SzamlaKiallitas(db, c, QDate(2024, 6, 1)).Szam, QStringLiteral("C2024/999999"));
}

TEST_F(BizonylatszamTeszt, CsakTranzakcioban)
{
    const int t = Tomb(db, SzamlaTombTipus, QStringLiteral("A"));
    // Called directly on the connection, each statement is its own transaction, so the pad's lock
    // would not last until the save.
    EXPECT_THROW(BizonylatszamKiadas(db, QStringLiteral("ZODODO"), t, QDate(2024, 6, 1)), AdatbazisHiba);
    // The refused call used up nothing: the first proper one still gets serial 1.
    EXPECT_EQ(SzamlaKiallitas(db, t, QDate(2024, 6, 1)).Szam, QStringLiteral("A2024/00001"));
}

TEST_F(BizonylatszamTeszt, ToroltTombbolNincsSzam)
{
    const int t = Tomb(db, SzamlaTombTipus, QStringLiteral("A"));
    // Stands for another user who deletes the pad after this one has chosen it.
    Sql(db, QStringLiteral("delete from bizonylattomb where id = ?"), {t});
    // The refusal comes back as a message in the result and not as an exception, so the window can
    // show it.
    const TBizonylatszam b = SzamlaKiallitas(db, t, QDate(2024, 6, 1));
    EXPECT_EQ(b.Hiba, QStringLiteral("A bizonylattömböt egy másik felhasználó törölte a rendszerből, így a mentés nem "
                                     "lehetséges!"));
}

TEST_F(BizonylatszamTeszt, MasodikMunkaallomasVar)
{
    // The first workstation holds its number until its transaction ends; the second waits,
    // then gets the next number after a commit and the same one after a rollback.
    struct Eset {
        // Whether the first workstation commits or rolls back; masodik is the number the second
        // must then receive.
        bool mentes;
        const char* masodik;
    } const esetek[] = {{true, "A2024/00002"}, {false, "A2024/00001"}};
    const int t = Tomb(db, SzamlaTombTipus, QStringLiteral("A"));
    // A connection of its own for watching the locks, apart from the two that compete.
    QSqlDatabase figyelo = adatbazis.ujKapcsolat(QStringLiteral("figyelo"));
    for (const Eset& e : esetek) {
        // Empties the table so that each round starts at serial 1; the pad itself stays.
        Sql(db, QStringLiteral("delete from zododo"));
        // Held in an optional so that the transaction can be ended at a chosen line and not only
        // at the end of the block.
        std::optional<AdatbazisTranzakcio> tr(std::in_place, db);
        const TBizonylatszam elso = BizonylatszamKiadas(db, QStringLiteral("ZODODO"), t, QDate(2024, 4, 1));
        EXPECT_EQ(elso.Szam, QStringLiteral("A2024/00001"));
        Szamla(db, elso.Szam, elso.Ev, elso.Sorszam);
        // Started only after the first has taken its number, so this one must run into the lock on
        // the pad's row.
        auto masik = tesztseged::MasikMunkaallomas(
            adatbazis.nev(), adatbazis.nev() + QStringLiteral("_masik"),
            [t](QSqlDatabase m) { return SzamlaKiallitas(m, t, QDate(2024, 4, 1)); });
        // Proves that the second is really waiting. Without it, a late start would give the right
        // number with no lock involved.
        EXPECT_TRUE(tesztseged::ZarraVarakozik(figyelo));
        // Skipping the commit makes the reset below roll back, which is the failed save of the
        // second case.
        if (e.mentes)
            tr->commit();
        tr.reset();
        // Has to come after the reset: get() blocks until the second is done, and the second is
        // done only when the lock is free.
        EXPECT_EQ(masik.get().Szam, QString::fromLatin1(e.masodik));
    }
}

TEST_F(BizonylatszamTeszt, KetGepEgyszerreSzamoz)
{
    constexpr int kDarab = 20;
    const int t = Tomb(db, SzamlaTombTipus, QStringLiteral("A"));
    // Counts the workers that are ready to start, so neither begins long before the other.
    std::atomic<int> kesz{0};
    const auto munka = [&kesz, t](QSqlDatabase m) {
        ++kesz;
        // Spins until both threads have arrived; starting one by one, they might never meet on the
        // lock.
        while (kesz.load() < 2)
            QThread::yieldCurrentThread();
        for (int i = 0; i < kDarab; ++i) {
            // A refused number ends the worker with false, which the test checks through get().
            if (!SzamlaKiallitas(m, t, QDate(2024, 8, 1)).Rendben())
                return false;
        }
        return true;
    };
    auto egyik = tesztseged::MasikMunkaallomas(adatbazis.nev(), adatbazis.nev() + QStringLiteral("_egyik"), munka);
    auto masik = tesztseged::MasikMunkaallomas(adatbazis.nev(), adatbazis.nev() + QStringLiteral("_masik"), munka);
    // get() also waits for the worker to finish. Both must be done before the rows are counted.
    EXPECT_TRUE(egyik.get());
    EXPECT_TRUE(masik.get());
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select count(*), count(distinct zododosorszam), min(zododosorszam), max(zododosorszam) "
                           "from zododo"));
    ASSERT_TRUE(q.next());
    // 2 * 20 = 40 rows with 40 different serials from 1 to 40: no duplicates and no gaps.
    EXPECT_EQ(q.value(0).toInt(), 2 * kDarab);
    EXPECT_EQ(q.value(1).toInt(), 2 * kDarab);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), 2 * kDarab);
}

// The id is given explicitly because in this table it is the document's number.
void Arajanlat(QSqlDatabase db, int id)
{
    LekerdezesFuttatas(
        db,
        QStringLiteral("insert into arajanlat (id, kiallitonev, kiallitoadatok, ugyfelnev, ugyfeladatok, "
                       "kelt, esedekesseg, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem) "
                       "values (?, 'K', '', 'V', '', now(), now(), '22', 1, 0, 'Ft')"),
        {id});
}

TEST_F(BizonylatszamTeszt, AzonositovalSzamozottFajtak)
{
    // No quote and no setting yet, so the default "1" applies.
    EXPECT_EQ(KovetkezoSorszam(db, QStringLiteral("ARAJANLAT"), QStringLiteral("ID")), 1);
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("Kezdő sorszám (ARAJANLAT)"), QStringLiteral("1000")));
    // Asking for a number stores nothing, so the table is still empty and the new setting takes
    // effect.
    EXPECT_EQ(KovetkezoSorszam(db, QStringLiteral("ARAJANLAT"), QStringLiteral("ID")), 1000);
    Arajanlat(db, 1000);
    Arajanlat(db, 1005);
    // 1005 + 1: the gap between 1000 and 1005 stays, and the start setting no longer counts.
    EXPECT_EQ(KovetkezoSorszam(db, QStringLiteral("ARAJANLAT"), QStringLiteral("ID")), 1006);
    // "ezer" is a word and not digits, so it has to raise an error and not start the numbering
    // somewhere.
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("Kezdő sorszám (DIJBEKERO)"), QStringLiteral("ezer")));
    EXPECT_THROW(KovetkezoSorszam(db, QStringLiteral("DIJBEKERO"), QStringLiteral("ID")), AdatbazisHiba);
    // The name check throws before any SQL is built from the name.
    EXPECT_THROW(KovetkezoSorszam(db, QStringLiteral("ARAJANLAT; drop"), QStringLiteral("ID")), AdatbazisHiba);
}

TEST_F(BizonylatszamTeszt, TombMenu)
{
    // Inserted out of order on purpose, so that the sorted menu cannot come from the insert order.
    Tomb(db, SzamlaTombTipus, QStringLiteral("B"));
    const int ures = Tomb(db, SzamlaTombTipus, QVariant(), 1, {}, {}, QStringLiteral("Budapest"));
    const int a = Tomb(db, SzamlaTombTipus, QStringLiteral("A"), 1, {}, {}, QStringLiteral("export"));
    // A pad of the other type, which must not show up among the invoice pads.
    Tomb(db, SzallitoTombTipus, QStringLiteral("Z"));
    TBizonylattombMenu m = BizonylattombMenu(db, SzamlaTombTipus);
    EXPECT_EQ(m.Fejlec, QStringLiteral("Választható számlatömbök:"));
    QStringList feliratok;
    for (const auto& t : m.Tetelek)
        feliratok << t.Felirat;
    // The pad without a prefix comes first, then A and B; a note is added in brackets only where
    // there is one.
    EXPECT_EQ(feliratok, (QStringList{QStringLiteral("Előtag nélkül (Budapest)"), QStringLiteral("A előtag (export)"),
                                      QStringLiteral("B előtag")}));
    EXPECT_EQ(m.AlapId, ures); // no default pad: the first
    // A is second in the list, so being chosen now comes from the mark and not from its place.
    Sql(db, QStringLiteral("update bizonylattomb set alapertelmezett = 'T' where id = ?"), {a});
    EXPECT_EQ(BizonylattombMenu(db, SzamlaTombTipus).AlapId, a);
    m = BizonylattombMenu(db, SzallitoTombTipus);
    EXPECT_EQ(m.Fejlec, QStringLiteral("Választható bizonylattömbök:"));
    ASSERT_EQ(m.Tetelek.size(), 1);
    EXPECT_EQ(m.Tetelek[0].Felirat, QStringLiteral("Z előtag"));
}

TEST_F(BizonylatszamTeszt, FelajanlottTomb)
{
    // The default pad, offered for nothing: it is what remains when no other rule matches.
    const int alap = Tomb(db, SzamlaTombTipus, QStringLiteral("A"), 1, {}, {}, {}, QStringLiteral("T"));
    const int eur = Tomb(db, SzamlaTombTipus, QStringLiteral("E"), 1, FelajanlasDeviza, QStringLiteral(",15,25,"));
    const int kp = Tomb(db, SzamlaTombTipus, QStringLiteral("K"), 1, FelajanlasFizmod, QStringLiteral(",5,"));
    const int profil = Tomb(db, SzamlaTombTipus, QStringLiteral("P"), 1, FelajanlasProfil, QStringLiteral(",3,"));
    // A delivery-note pad offered for currency 5. An invoice must not get it, which the third case
    // below relies on.
    const int szall = Tomb(db, SzallitoTombTipus, QStringLiteral("D"), 1, FelajanlasDeviza, QStringLiteral(",5,"));
    // Id 5 does not match the list ,15,25,.
    EXPECT_EQ(AlapertelmezettBizonylattomb(db, SzamlaTombTipus, FelajanlasDeviza, 5), 0);
    // 25 is the last id of the list and is found thanks to the closing comma.
    EXPECT_EQ(AlapertelmezettBizonylattomb(db, SzamlaTombTipus, FelajanlasDeviza, 25), eur);
    // With an empty pad type both kinds are searched, so the delivery-note pad turns up.
    EXPECT_EQ(AlapertelmezettBizonylattomb(db, QString(), FelajanlasDeviza, 5), szall);
    EXPECT_EQ(AlapertelmezettBizonylattomb(db, SzamlaTombTipus, FelajanlasFizmod, 5), kp);

    const TBizonylattombMenu m = BizonylattombMenu(db, SzamlaTombTipus);
    struct Eset {
        // The three ids asked about, with 0 for not asked, and the id of the pad expected.
        int profil, deviza, fizmod, vart;
    } const esetek[] = {
        {3, 15, 5, profil},                  // the supplier profile first
        {0, 15, 5, eur},                     // then the currency
        {9, 5, 5, kp},                       // currency 5 is a delivery-note pad's: the payment method
        {0, 0, 5, kp},      {9, 9, 9, alap}, // nothing offered: the default pad
        {0, 0, 0, alap},
    };
    // The menu is read once for all cases, since none of them changes a pad.
    for (const Eset& e : esetek)
        EXPECT_EQ(BizonylattombValasztas(db, m, SzamlaTombTipus, e.profil, e.deviza, e.fizmod), e.vart)
            << e.profil << " " << e.deviza << " " << e.fizmod;
}

} // namespace
