/*
 * Runs the caption and name functions against a test database whose tables and seed rows are set
 * up before each test. The tests put stored names in by direct SQL, call the function, then read
 * the table back with SQL as well, so that a fault in loading cannot hide one in saving. Messages
 * are caught by a watcher object, which must exist before the call that shows them. The save tests
 * also cover a refused row, both in the function's own transaction and in the caller's.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/cegesseed.h"
#include "core/cegessema.h"
#include "core/forditas.h"
#include "core/lekerdezes.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

constexpr int Magyar = 1, Angol = 2, Nemet = 3, Francia = 4;

class ForditasTeszt : public ::testing::Test {
protected:
    // The tables must exist before the languages and captions are filled in. The assertions stop
    // the setup at the first failure.
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        ASSERT_TRUE(NyelvekFeltoltese(db));
        ASSERT_TRUE(ForditasFeltoltese(db));
    }
    // Writes the row directly, so a test can also store what the save would skip, such as language
    // 1. The literal 'F' is the same letter as ForditasTipusFizmod.
    void Nev(int nyelv, const QString& nev, int fizmod = 7)
    {
        ASSERT_NO_THROW(LekerdezesFuttatas(
            db,
            QStringLiteral("insert into forditastorzs (nyelvid, megnevezes, tipus, forrasid) values (?, ?, 'F', ?)"),
            {nyelv, nev, fizmod}));
    }
    // The stored names of the payment method as "id=name" in language order.
    QStringList Tarolt(int fizmod = 7)
    {
        QSqlQuery q = LekerdezesFuttatas(
            db, QStringLiteral("select nyelvid, megnevezes from forditastorzs where forrasid = ? order by nyelvid"),
            {fizmod});
        QStringList l;
        while (q.next())
            l << q.value(0).toString() + QStringLiteral("=") + q.value(1).toString();
        return l;
    }

    // Declared before db, so the connection handle is destroyed before the database object it came
    // from.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(ForditasTeszt, FeliratEgyVagyKetNyelven)
{
    // A second language of 0 or -1, or one equal to the first, must print one text only. Tag 99999
    // has no rows and gives an empty caption.
    struct Eset {
        int tag, elso, masodik;
        const char* vart;
    } esetek[] = {
        {34, Magyar, 0, "Adószám"},
        {34, Magyar, Magyar, "Adószám"},
        {34, Magyar, Nemet, "Adószám / Steuernummer"},
        {33, Angol, Magyar, "Bank account number / Bankszámlaszám"},
        {4, Nemet, Nemet, "Zahlungsart"},
        {35, Francia, -1, "Numéro de TVA intracommunautaire"},
        {99999, Magyar, Nemet, ""},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(ForditasLekerdezes(db, e.tag, e.elso, e.masodik), QString::fromUtf8(e.vart))
            << e.tag << " " << e.elso << "/" << e.masodik;
}

TEST_F(ForditasTeszt, FeliratHianyzoNyelvSorral)
{
    // Takes away the Hungarian and German rows of tag 34 and leaves the English one, which then
    // serves once as second and once as first language.
    LekerdezesFuttatas(db, QStringLiteral("delete from forditas where tag = 34 and nyelvid in (1, 3)"));
    // The first language without a row leaves its part empty; a missing second adds nothing.
    EXPECT_EQ(ForditasLekerdezes(db, 34, Magyar, Angol), QStringLiteral(" / Tax number"));
    EXPECT_EQ(ForditasLekerdezes(db, 34, Angol, Nemet), QStringLiteral("Tax number"));
}

TEST_F(ForditasTeszt, TorzsNevNyomtatasa)
{
    // The blanks around the name are there to show that printing trims it: "  Cash " must come out
    // as "Cash".
    Nev(Angol, QStringLiteral("  Cash "));
    Nev(Nemet, QStringLiteral("Bar"));
    const QString magyar = QStringLiteral("Készpénz");
    struct Eset {
        int forras, elso, masodik;
        const char* vart;
    } esetek[] = {
        {7, Magyar, Magyar, "Készpénz"},       {7, Magyar, 0, "Készpénz"},
        {7, Angol, Magyar, "Cash / Készpénz"}, {7, Magyar, Nemet, "Készpénz / Bar"},
        {7, Angol, Nemet, "Cash / Bar"},       {7, Francia, Nemet, "Bar"}, // no French name: the German alone
        {7, Francia, Francia, "Készpénz"},                                 // nothing at all: the Hungarian name
        {8, Angol, Nemet, "Készpénz"},                                     // a method without any foreign name
        {0, Angol, Nemet, "Készpénz"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(TorzsForditasLekerdezes(db, ForditasTipusFizmod, magyar, e.forras, e.elso, e.masodik),
                  QString::fromUtf8(e.vart))
            << e.forras << " " << e.elso << "/" << e.masodik;
}

TEST_F(ForditasTeszt, BetoltesCsakALetezoSorokat)
{
    Nev(Angol, QStringLiteral("Cash"));
    Nev(Nemet, QStringLiteral("Bar"));
    Nev(Angol, QStringLiteral("Transfer"), 8);
    // A stray row for language 1 must not reach entry 1.
    Nev(Magyar, QStringLiteral("nem ide"));
    TTorzsForditasok f;
    // Entries 1 and 4 get marks beforehand; they must survive, as loading touches only the
    // languages it finds from 2 up.
    f[1] = QStringLiteral("marad1");
    f[4] = QStringLiteral("marad4");
    TorzsForditasokBetoltese(db, f, ForditasTipusFizmod, 7);
    EXPECT_EQ(f[1], QStringLiteral("marad1"));
    EXPECT_EQ(f[2], QStringLiteral("Cash"));
    EXPECT_EQ(f[3], QStringLiteral("Bar"));
    EXPECT_EQ(f[4], QStringLiteral("marad4"));
}

TEST_F(ForditasTeszt, MentesKitoroltNyelvetTorliAtobbiMarad)
{
    Nev(Angol, QStringLiteral("Cash"));
    Nev(Nemet, QStringLiteral("Bar"));
    Nev(Angol, QStringLiteral("Transfer"), 8);
    TTorzsForditasok f;
    f[1] = QStringLiteral("Készpénz"); // never stored
    f[2] = QStringLiteral("Cash money");
    // A name of blanks counts as none, so the German row disappears.
    f[3] = QStringLiteral("   ");
    // Language 10 is the last entry and shows that the loop includes its upper end.
    f[10] = QStringLiteral("Gotówka");
    teszt::UzenetFigyelo figyelo;
    EXPECT_TRUE(TorzsForditasokMentese(db, f, ForditasTipusFizmod, 7));
    EXPECT_TRUE(figyelo.uzenetek.empty());
    EXPECT_EQ(Tarolt(), (QStringList{QStringLiteral("2=Cash money"), QStringLiteral("10=Gotówka")}));
    // Item 8 has the same kind letter, so this shows that the delete is limited to the item saved.
    EXPECT_EQ(Tarolt(8), QStringList{QStringLiteral("2=Transfer")});
}

TEST_F(ForditasTeszt, MentesMindenNyelvVagySemmi)
{
    Nev(Angol, QStringLiteral("Cash"));
    Nev(Nemet, QStringLiteral("Bar"));
    TTorzsForditasok f;
    f[2] = QStringLiteral("Cash money");
    f[3] = QStringLiteral("Barzahlung");
    // Languages 2 and 3 are inserted before 4 is refused, so there are new rows to undo; 5 is not
    // reached.
    f[4] = QString(300, u'x'); // wider than the column: the server refuses the row
    f[5] = QStringLiteral("Contanti");
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(TorzsForditasokMentese(db, f, ForditasTipusFizmod, 7));
    // Exactly one message: the one naming the refused text, with no general one after it.
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("A nyelvi fordítás (") + f[4] + QStringLiteral(") elmentése nem sikerült!"));
    // The old names are back, which proves that the delete was undone along with the two inserts.
    EXPECT_EQ(Tarolt(), (QStringList{QStringLiteral("2=Cash"), QStringLiteral("3=Bar")}));
    // The connection is usable again after the refused save.
    f[4].clear();
    EXPECT_TRUE(TorzsForditasokMentese(db, f, ForditasTipusFizmod, 7));
    EXPECT_EQ(Tarolt(), (QStringList{QStringLiteral("2=Cash money"), QStringLiteral("3=Barzahlung"),
                                     QStringLiteral("5=Contanti")}));
}

TEST_F(ForditasTeszt, IrasAHivoTranzakciojaban)
{
    Nev(Angol, QStringLiteral("Cash"));
    TTorzsForditasok f;
    f[3] = QStringLiteral("Bar");
    f[4] = QString(300, u'x');
    teszt::UzenetFigyelo figyelo;
    {
        // No commit follows in this block, so leaving it ends the transaction with a rollback.
        // That restores "Cash", which the write had already deleted.
        AdatbazisTranzakcio tr(db);
        EXPECT_FALSE(TorzsForditasokIrasa(db, f, ForditasTipusFizmod, 7));
    } // the caller's unit of work rolls back
    EXPECT_EQ(Tarolt(), QStringList{QStringLiteral("2=Cash")});
    f[4].clear();
    {
        AdatbazisTranzakcio tr(db);
        EXPECT_TRUE(TorzsForditasokIrasa(db, f, ForditasTipusFizmod, 7));
        // Without this commit the end of the block would undo the write, although it answered
        // true.
        EXPECT_TRUE(tr.commit());
    }
    // Entry 2 was empty, so the English name is gone and only the German one stands.
    EXPECT_EQ(Tarolt(), QStringList{QStringLiteral("3=Bar")});
}

TEST_F(ForditasTeszt, IdegenNyelvekSorrendben)
{
    // Language 10 moves to the front by its order number. The others share number 2, so their
    // names decide and "Angol" follows.
    LekerdezesFuttatas(db, QStringLiteral("update nyelvek set sorrend = 1 where id = 10"));
    LekerdezesFuttatas(db, QStringLiteral("update nyelvek set sorrend = 2 where id <> 10"));
    const QList<TNyelv> l = IdegenNyelvek(db);
    // Ids 2 to 10 make nine languages; Hungarian is left out.
    ASSERT_EQ(l.size(), 9);
    EXPECT_EQ(l[0].Megnevezes, QStringLiteral("Lengyel"));
    EXPECT_EQ(l[1].Megnevezes, QStringLiteral("Angol"));
    EXPECT_EQ(l[1].Id, 2);
    for (const TNyelv& n : l)
        EXPECT_NE(n.Id, 1);
}

} // namespace
