/*
 * Checks the rights functions against a real table: each test writes barring rows with Tilt, calls
 * the functions and compares both the answer and the warnings caught by UzenetFigyelo. The fixture
 * points the data module's system connection at the same database as db, so rows inserted through
 * db are also seen by the overloads that take no connection. The current user and company live in
 * the global Main() state, which the fixture fills before a test and puts back afterwards.
 */
#include "core/jogosultsag.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/rendszersema.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// A system database with its tables, the data module's system connection on it, and a
// logged-in user 5 ("kovacs") in company 7.
class Jogosultsag : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy must be taken before the fields below are overwritten, since TearDown restores
        // Main() from it.
        m_mentett = Main();
        db = adb.kapcsolat();
        ASSERT_TRUE(RendszerTablakEllenorzese(db, {}));
        // Gives the data module's connection name the same database as db. Without it the
        // overloads that take no connection would not see the rows that Tilt inserts.
        teszt::Kapcsolat(RendszerConnectionNev, adb.nev());
        Main().AktualisFelhasznaloId = 5;
        Main().FelhasznaloLoginNev = QStringLiteral("kovacs");
        Main().AktualisCegId = 7;
    }
    // Main() and the named connection outlive the fixture object, so both are reset here;
    // otherwise user 5 and company 7 would leak into later tests.
    void TearDown() override
    {
        DataModule1().RendszerConnection().close();
        Main() = m_mentett;
    }

    // Bars one user from one code in one company. A failed ASSERT leaves only this helper, not the
    // calling test, so the test would run on without the row but still be reported as failed.
    void Tilt(int cegId, int felhasznaloId, const QString& kod)
    {
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("insert into JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) values (?, ?, ?)"));
        q.addBindValue(cegId);
        q.addBindValue(felhasznaloId);
        q.addBindValue(kod);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // Declared before db because members are destroyed in reverse order: the db handle goes first,
    // then the database object it came from.
    teszt::TesztAdatbazis adb;
    QSqlDatabase db;
    MainAllapot m_mentett;
};

TEST_F(Jogosultsag, BarredRowsDecideByCodeCompanyAndUser)
{
    Tilt(7, 5, QStringLiteral("ZODODO_UJ"));
    Tilt(0, 5, QStringLiteral("JELSZO_MODOSITAS"));
    Tilt(7, 1, QStringLiteral("ZODODO_UJ"));
    Tilt(7, 5, QStringLiteral("O'BRIEN_KOD"));

    // One call and its expected answer; szabad true means allowed, so no warning may appear
    // either.
    struct Eset {
        const char* kod;
        int ceg;
        int felhasznalo;
        bool szabad;
    };
    const Eset esetek[] = {
        {"ZODODO_UJ", 7, 5, false},
        {"zododo_uj", 7, 5, false},        // codes are upper case; a lower-case call means the same
        {"ZODODO_UJ", 8, 5, true},         // another company
        {"ZODODO_UJ", 7, 6, true},         // another user
        {"ZODODO_FELRETESZ", 7, 5, true},  // a user without a row for the code may do it
        {"JELSZO_MODOSITAS", 0, 5, false}, // company-less code
        {"JELSZO_MODOSITAS", 7, 5, true},  // ... is not barred inside a company
        {"ZODODO_UJ", 7, 1, true},         // the administrator has a row, yet passes
        {"O'BRIEN_KOD", 7, 5, false},      // an apostrophe is data, not cut
        {"O'", 7, 5, true},
        {"ZODODO_UJ' OR '1'='1", 8, 5, true},
    };
    for (const Eset& e : esetek) {
        // A new watcher for each case, so the counts below cover that case alone.
        teszt::UzenetFigyelo figyelo;
        // The silent call comes first. As it must leave the watcher empty, the single message
        // expected further down can only come from the second, non-silent call.
        EXPECT_EQ(JogosultsagEllenorzesCegFelhasznalo(db, QString::fromUtf8(e.kod), e.ceg, e.felhasznalo, true),
                  e.szabad)
            << e.kod << " " << e.ceg << " " << e.felhasznalo;
        EXPECT_TRUE(figyelo.uzenetek.empty()) << "silent";
        EXPECT_EQ(JogosultsagEllenorzesCegFelhasznalo(db, QString::fromUtf8(e.kod), e.ceg, e.felhasznalo, false),
                  e.szabad);
        if (e.szabad) {
            EXPECT_TRUE(figyelo.uzenetek.empty()) << e.kod;
        } else {
            // ASSERT rather than EXPECT, because the next lines index element 0 and must not run
            // on an empty list.
            ASSERT_EQ(figyelo.uzenetek.size(), 1u) << e.kod;
            EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
            EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
            EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
        }
    }
}

// Covers the shortest form, which takes user and company from Main(), always warns and reads
// through the data module's connection.
TEST_F(Jogosultsag, CurrentUserAndCompanyOnTheSystemConnection)
{
    Tilt(7, 5, QStringLiteral("PARTNER_UJ"));
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(JogosultsagEllenorzes(QStringLiteral("PARTNER_UJ")));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
    EXPECT_TRUE(JogosultsagEllenorzes(QStringLiteral("PARTNER_MODOSIT")));

    // A change by another workstation counts at the next test.
    QSqlQuery(db).exec(QStringLiteral("delete from JOGOSULTSAGOK"));
    EXPECT_TRUE(JogosultsagEllenorzes(QStringLiteral("PARTNER_UJ")));

    // The row is put back for company 7 while the current company is 8, so the call passes only if
    // it uses the current company at the time of the call.
    Main().AktualisCegId = 8;
    Tilt(7, 5, QStringLiteral("PARTNER_UJ"));
    EXPECT_TRUE(JogosultsagEllenorzes(QStringLiteral("PARTNER_UJ")));
}

TEST_F(Jogosultsag, OwnDocumentRights)
{
    Tilt(7, 5, QStringLiteral("USER_OWNVIEW"));
    Tilt(7, 5, QStringLiteral("USER_OWNEDIT"));
    Tilt(7, 5, QStringLiteral("USER_OWNDELETE"));
    // Not one of the three own-document codes. It shows that the creator rule works for any code
    // passed in, and that a refusal then carries the general message.
    Tilt(7, 5, QStringLiteral("ZODODO_STORNO"));

    struct Eset {
        const char* kod;
        const char* keszito;
        bool szabad;
        const char* uzenet;
    };
    const Eset esetek[] = {
        {"USER_OWNEDIT", "kovacs", true, nullptr},
        {"USER_OWNEDIT", " KOVACS ", true, nullptr}, // any letter case, trimmed
        {"USER_OWNEDIT", "Kovács", false, "Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!"},
        {"USER_OWNEDIT", "nagy", false, "Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!"},
        {"USER_OWNEDIT", "", false, "Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!"},
        {"USER_OWNVIEW", "nagy", false, "Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!"},
        {"user_owndelete", "nagy", false, "Nincs jogosultsága más felhasználó bizonylatának törléséhez!"},
        {"ZODODO_STORNO", "nagy", false, "Nincs jogosultsága ehhez a funkcióhoz!"},
        {"ZODODO_STORNO", "kovacs", true, nullptr},
    };
    for (const Eset& e : esetek) {
        teszt::UzenetFigyelo figyelo;
        const QString kod = QString::fromUtf8(e.kod);
        const QString keszito = QString::fromUtf8(e.keszito);
        EXPECT_EQ(SajatBizonylatJogosultsag(db, kod, keszito, true), e.szabad) << e.kod << " " << e.keszito;
        EXPECT_TRUE(figyelo.uzenetek.empty());
        // Uses the overload without a connection, so both overloads are checked against the same
        // rows.
        EXPECT_EQ(SajatBizonylatJogosultsag(kod, keszito, false), e.szabad) << e.kod << " " << e.keszito;
        // A null uzenet marks the allowed cases, where even the non-silent call must say nothing.
        if (e.uzenet) {
            ASSERT_EQ(figyelo.uzenetek.size(), 1u) << e.kod;
            EXPECT_EQ(figyelo.uzenetek[0].szoveg, QString::fromUtf8(e.uzenet));
            EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
        } else {
            EXPECT_TRUE(figyelo.uzenetek.empty());
        }
    }

    // Not barred: every document, also another user's.
    Main().AktualisCegId = 8;
    EXPECT_TRUE(SajatBizonylatJogosultsag(db, QStringLiteral("USER_OWNEDIT"), QStringLiteral("nagy"), false));
    // The administrator is never restricted.
    Main().AktualisCegId = 7;
    // The login name is changed too and differs from the creator "nagy", so the pass must come
    // from user number 1 and not from a matching name. The row added below would bar an ordinary
    // user.
    Main().AktualisFelhasznaloId = 1;
    Main().FelhasznaloLoginNev = QStringLiteral("Rendszergazda");
    Tilt(7, 1, QStringLiteral("USER_OWNEDIT"));
    EXPECT_TRUE(SajatBizonylatJogosultsag(db, QStringLiteral("USER_OWNEDIT"), QStringLiteral("nagy"), false));
}

TEST_F(Jogosultsag, NewInvoiceNeedsOneOfTheTwoRights)
{
    struct Eset {
        bool ujTiltva;
        bool felreteszTiltva;
        bool szabad;
    };
    // All four combinations of the two bars; only the last, with both set, refuses.
    const Eset esetek[] = {{false, false, true}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const Eset& e : esetek) {
        // Rows stay in the table between rounds, so without this delete the bar of the second case
        // would still hold in the third.
        QSqlQuery(db).exec(QStringLiteral("delete from JOGOSULTSAGOK"));
        if (e.ujTiltva)
            Tilt(7, 5, QStringLiteral("ZODODO_UJ"));
        if (e.felreteszTiltva)
            Tilt(7, 5, QStringLiteral("ZODODO_FELRETESZ"));
        teszt::UzenetFigyelo figyelo;
        EXPECT_EQ(UjZododoJogosultsag(db, true), e.szabad);
        EXPECT_TRUE(figyelo.uzenetek.empty());
        EXPECT_EQ(UjZododoJogosultsag(false), e.szabad);
        // One warning, not two, when both rights are barred: the inner questions are silent and
        // the function warns once at the end.
        ASSERT_EQ(figyelo.uzenetek.size(), e.szabad ? 0u : 1u);
        if (!e.szabad) {
            EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
        }
    }
}

TEST_F(Jogosultsag, ReadFailureReachesTheCaller)
{
    // With the table gone the count query cannot run. The error must surface as an exception and
    // not pass for either "allowed" or "barred".
    QSqlQuery(db).exec(QStringLiteral("drop table JOGOSULTSAGOK"));
    EXPECT_THROW(JogosultsagEllenorzesCegFelhasznalo(db, QStringLiteral("ZODODO_UJ"), 7, 5, false), AdatbazisHiba);
    // The administrator is not asked about at all.
    EXPECT_TRUE(JogosultsagEllenorzesCegFelhasznalo(db, QStringLiteral("ZODODO_UJ"), 7, 1, false));
}

} // namespace
