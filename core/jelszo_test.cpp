/*
 * Checks the stored form of passwords in two layers. The plain tests work on texts alone: making a
 * hash, comparing it, and refusing damaged values. The fixture tests run the login check against a
 * users table in a test database and read the row back, to see when it is replaced and when it is
 * left as it was. Most hashes are made with 1000 iterations to keep the run short.
 */
#include "core/jelszo.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/regbeallitas.h"
#include "core/rendszersema.h"
#include "tests/common/testdb.h"

namespace {

TEST(FelhasznaloJelszo, HashRoundTripAndWrongPasswords)
{
    // The sample holds a quote, a space and a non-ASCII letter, which must all survive the
    // conversion to UTF-8.
    const QString h = JelszoTaroltFormaja(QStringLiteral("Titok'123 ő"));
    EXPECT_TRUE(IsJelszoHash(h));
    EXPECT_TRUE(h.startsWith(QStringLiteral("PBKDF2-SHA256$600000$"))) << h.toStdString();
    EXPECT_LE(h.size(), 200);
    EXPECT_FALSE(h.contains(QStringLiteral("Titok")));
    EXPECT_EQ(JelszoOsszevetes(h, QStringLiteral("Titok'123 ő")), JelszoEgyezes::Igen);
    EXPECT_EQ(JelszoOsszevetes(h, QStringLiteral("titok'123 ő")), JelszoEgyezes::Nem);

    // The same rules at a low cost, so that the cases stay quick.
    const QString olcso = JelszoTaroltFormaja(QStringLiteral("Titok'123 ő"), 1000);
    EXPECT_EQ(JelszoOsszevetes(olcso, QStringLiteral("Titok'123 ő")), JelszoEgyezes::Igen);
    // Each differs in one respect: case, an accent, a missing end, nothing typed, a trailing
    // space. A hash is matched exactly, without trimming or folding case.
    for (const char* rossz : {"titok'123 ő", "Titok'123 o", "Titok'123", "", "Titok'123 ő "})
        EXPECT_EQ(JelszoOsszevetes(olcso, QString::fromUtf8(rossz)), JelszoEgyezes::Nem) << rossz;

    // A fresh salt each time: the same password never gives the same text.
    const QString olcso2 = JelszoTaroltFormaja(QStringLiteral("Titok'123 ő"), 1000);
    EXPECT_NE(olcso, olcso2);
    EXPECT_EQ(JelszoOsszevetes(olcso2, QStringLiteral("Titok'123 ő")), JelszoEgyezes::Igen);
}

TEST(FelhasznaloJelszo, TheStoredCountIsTheOneUsed)
{
    const QString h = JelszoTaroltFormaja(QStringLiteral("abc"), 1000);
    EXPECT_TRUE(h.startsWith(QStringLiteral("PBKDF2-SHA256$1000$")));
    EXPECT_EQ(JelszoOsszevetes(h, QStringLiteral("abc")), JelszoEgyezes::Igen);
    // Salt and digest stay and only the count changes; 1001 rounds give another digest, which
    // shows that the count is read from the text.
    QString masik = h;
    masik.replace(QStringLiteral("$1000$"), QStringLiteral("$1001$"));
    EXPECT_EQ(JelszoOsszevetes(masik, QStringLiteral("abc")), JelszoEgyezes::Nem);
    // A 30-character password (the field's limit) still fits in the column.
    EXPECT_LE(JelszoTaroltFormaja(QString(30, u'ű'), 1000).size(), 200);
}

TEST(FelhasznaloJelszo, EmptyPlainAndDamagedValues)
{
    EXPECT_EQ(JelszoTaroltFormaja(QString()), QString());
    EXPECT_EQ(JelszoOsszevetes(QString(), QString()), JelszoEgyezes::Igen);
    EXPECT_EQ(JelszoOsszevetes(QString(), QStringLiteral("x")), JelszoEgyezes::Nem);

    // Older plain values, compared without regard to case as the old database did.
    EXPECT_EQ(JelszoOsszevetes(QStringLiteral("Alma"), QStringLiteral("alma")), JelszoEgyezes::RegiForma);
    // Even an exact match reports RegiForma, because the plain value has to be replaced either
    // way.
    EXPECT_EQ(JelszoOsszevetes(QStringLiteral("Alma"), QStringLiteral("Alma")), JelszoEgyezes::RegiForma);
    // Only case is ignored; an accented letter is a different one.
    EXPECT_EQ(JelszoOsszevetes(QStringLiteral("Alma"), QStringLiteral("Álma")), JelszoEgyezes::Nem);
    EXPECT_EQ(JelszoOsszevetes(QStringLiteral("Alma"), QString()), JelszoEgyezes::Nem);
    EXPECT_FALSE(IsJelszoHash(QStringLiteral("Alma")));

    // In turn: no parts after the marker, a count that is no number, a count of zero, one above
    // the limit, a salt that is not base64, and a digest of 3 bytes instead of 32. The same text
    // is typed as is stored, so falling back to the plain comparison would be noticed.
    for (const char* serult : {"PBKDF2-SHA256$", "PBKDF2-SHA256$x$AAAA$AAAA", "PBKDF2-SHA256$0$AAAA$AAAA",
                               "PBKDF2-SHA256$999999999$AAAAAAAAAAAAAAAAAAAAAA==$AAAA",
                               "PBKDF2-SHA256$1000$!!!$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=",
                               "PBKDF2-SHA256$1000$AAAAAAAAAAAAAAAAAAAAAA==$AAAA"})
        EXPECT_EQ(JelszoOsszevetes(QString::fromUtf8(serult), QString::fromUtf8(serult)), JelszoEgyezes::Nem) << serult;
}

// The users table of a fresh system database, as start-up leaves it.
class JelszoTarolas : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adb.kapcsolat();
        ASSERT_TRUE(RendszerTablakEllenorzese(db, {}));
        ASSERT_TRUE(JelszoMezoBovitese(db));
    }
    // Adds a user and returns the generated ID. The failure is reported with ADD_FAILURE and 0 is
    // returned, because ASSERT macros work only in functions returning void.
    int Felhasznalo(const QString& login, const QString& jelszo)
    {
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("insert into FELHASZNALOK (LOGINNAME, PASSWORD, FULLNAME) values (?, ?, ?) returning ID"));
        q.addBindValue(login);
        q.addBindValue(jelszo);
        q.addBindValue(login);
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return 0;
        }
        return q.value(0).toInt();
    }
    // Reads the row afresh. The marker text tells a missing row from an empty password, and
    // buildNo is then left unchanged.
    QString Tarolt(int id, int* buildNo = nullptr)
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select PASSWORD, BUILDNO from FELHASZNALOK where ID = ?"));
        q.addBindValue(id);
        if (!q.exec() || !q.next())
            return QStringLiteral("<nincs>");
        if (buildNo)
            *buildNo = q.value(1).toInt();
        return q.value(0).toString();
    }

    // Declared before the handle: members are destroyed in reverse order, so db is released before
    // the test database goes.
    teszt::TesztAdatbazis adb;
    QSqlDatabase db;
};

TEST_F(JelszoTarolas, HashedPasswordIsCheckedAndKept)
{
    const QString h = JelszoTaroltFormaja(QStringLiteral("körte"), 1000);
    const int id = Felhasznalo(QStringLiteral("nagy"), h);
    EXPECT_FALSE(JelszoEllenorzes(db, id, Tarolt(id), QStringLiteral("Körte")));
    EXPECT_TRUE(JelszoEllenorzes(db, id, Tarolt(id), QStringLiteral("körte")));
    // A successful login leaves a hash as it is, even one with a lower count than new hashes get.
    EXPECT_EQ(Tarolt(id), h);
}

TEST_F(JelszoTarolas, OlderPlainValueIsAcceptedOnceAndReplaced)
{
    const int id = Felhasznalo(QStringLiteral("kiss"), QStringLiteral("Alma'1"));
    // If neither read reached BUILDNO, both variables would stay at -1 and the comparison with
    // build0 + 1 = 0 would fail.
    int build0 = -1;
    Tarolt(id, &build0);
    EXPECT_FALSE(JelszoEllenorzes(db, id, Tarolt(id), QStringLiteral("korte")));
    EXPECT_EQ(Tarolt(id), QStringLiteral("Alma'1")); // a wrong try changes nothing

    EXPECT_TRUE(JelszoEllenorzes(db, id, Tarolt(id), QStringLiteral("Alma'1")));
    int build1 = -1;
    const QString uj = Tarolt(id, &build1);
    EXPECT_TRUE(IsJelszoHash(uj)) << uj.toStdString();
    EXPECT_EQ(build1, build0 + 1);
    // The second login goes through the hash, and the unchanged text after it shows that the
    // replacement happens once.
    EXPECT_TRUE(JelszoEllenorzes(db, id, uj, QStringLiteral("Alma'1")));
    EXPECT_EQ(Tarolt(id), uj);
    // The plain text no longer stands anywhere: typing the stored text itself is refused.
    EXPECT_FALSE(JelszoEllenorzes(db, id, uj, uj));
}

TEST_F(JelszoTarolas, EmptyStoredPasswordMeansNoPassword)
{
    // The administrator as seeded.
    EXPECT_EQ(Tarolt(1), QString());
    EXPECT_TRUE(JelszoEllenorzes(db, 1, QString(), QString()));
    // An empty stored value accepts only an empty input, not whatever is typed.
    EXPECT_FALSE(JelszoEllenorzes(db, 1, QString(), QStringLiteral("barmi")));
    EXPECT_EQ(Tarolt(1), QString());
}

TEST(FelhasznaloJelszo, AdministratorsInitialPasswordIsSeededHashed)
{
    // The installation's initial password goes through the same stored form.
    SetRegFuggo(false, QString(), QStringLiteral("Rendszergazda kezdő jelszó"), QStringLiteral("kezdo"));
    teszt::TesztAdatbazis adb;
    QSqlDatabase db = adb.kapcsolat();
    // The lambda picks the overload with one argument, so the seeded hash gets the full iteration
    // count.
    const bool ok = RendszerTablakEllenorzese(db, {}, [](const QString& j) { return JelszoTaroltFormaja(j); });
    // Put back before the assertion, since a failure there would leave the setting to later tests.
    SetRegFuggo(false, QString(), QStringLiteral("Rendszergazda kezdő jelszó"), QString());
    ASSERT_TRUE(ok);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("select PASSWORD from FELHASZNALOK where ID = 1")) && q.next());
    const QString tarolt = q.value(0).toString();
    EXPECT_TRUE(IsJelszoHash(tarolt)) << tarolt.toStdString();
    EXPECT_TRUE(JelszoEllenorzes(db, 1, tarolt, QStringLiteral("kezdo")));
    EXPECT_FALSE(JelszoEllenorzes(db, 1, tarolt, QString()));
}

TEST_F(JelszoTarolas, FailedReplacementReachesTheCaller)
{
    const int id = Felhasznalo(QStringLiteral("toth"), QStringLiteral("plain"));
    // The existing plain value satisfies the constraint, but a hash begins with PBKDF2 and breaks
    // it, so exactly the replacing UPDATE fails.
    QSqlQuery(db).exec(
        QStringLiteral("alter table FELHASZNALOK add constraint zt_csak_regi check (PASSWORD not like 'PBKDF2%')"));
    EXPECT_THROW(JelszoEllenorzes(db, id, QStringLiteral("plain"), QStringLiteral("plain")), AdatbazisHiba);
    // The old value is still there after the error, so the user can log in with it again.
    EXPECT_EQ(Tarolt(id), QStringLiteral("plain"));
}

} // namespace
