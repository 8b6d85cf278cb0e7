/*
 * Runs the account rules of the users window against a real SQL connection: the checks, the save,
 * the delete, the edit rights, the own password change and the list. A test usually loads a record
 * with Betolt, builds the typed input with Bevitel, passes both to FelhasznaloEllenorzes and then
 * to FelhasznaloMentese, and looks at what arrived in the tables through Betolt, Tarolt, Jogok or
 * a login. The loaded record carries the BUILDNO, so it has to be loaded again after a successful
 * save, unless the test wants the conflict.
 */
#include "shell/felhasznalologika.h"

#include <gtest/gtest.h>

#include "core/jelszo.h"
#include "shell/bejelentkezeslogika.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/shell_tesztadat.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

constexpr int kAdmin = 1;
// A cheap hash for the accounts the tests set up.
constexpr int kTesztIteraciok = 1000;

// GoogleTest constructs a new fixture object for each test, so no test may count on accounts or
// ids left by another one.
class FelhasznaloLogika : public ::testing::Test {
protected:
    // Hashes the password and hands the stored form to the environment directly, without
    // FelhasznaloMentese, so the set-up does not depend on the code under test. Note the order:
    // the password comes before the full name.
    int Fiok(const QString& login, const QString& jelszo, const QString& teljes)
    {
        return k.Felhasznalo(login, JelszoTaroltFormaja(jelszo, kTesztIteraciok), teljes);
    }
    TFelhasznaloAdat Betolt(int id)
    {
        // EXPECT_TRUE notes the failure and lets the test run on, so a missing account yields a
        // default record instead of reading an empty optional. Its Id is 0, which a later save
        // would take for a new account.
        const auto a = FelhasznaloBetoltese(k.db, id);
        EXPECT_TRUE(a.has_value()) << id;
        return a.value_or(TFelhasznaloAdat{});
    }
    QString Tarolt(int id)
    {
        // The raw column is read because TFelhasznaloAdat carries no password; it is how the tests
        // tell a hash from plain text.
        return teszt::ShellSql(k.db, QStringLiteral("select password from felhasznalok where id = ?"), {id}).toString();
    }
    int Jogok(int id)
    {
        // Counts without a company condition, so rows of every company are included.
        return teszt::ShellSql(k.db, QStringLiteral("select count(*) from jogosultsagok where felhasznaloid = ?"), {id})
            .toInt();
    }
    static TFelhasznaloBevitel Bevitel(const QString& login, const QString& teljes, const QString& jelszo = {},
                                       const QString& ismet = {})
    {
        TFelhasznaloBevitel b;
        b.LoginNev = login;
        b.TeljesNev = teljes;
        b.Jelszo = jelszo;
        // Asks isNull, not isEmpty: leaving out the argument repeats the password, while an
        // explicit empty string is kept and differs from a typed password. The current password
        // and the right stay at their defaults and are set by the tests that need them.
        b.JelszoIsmet = ismet.isNull() ? jelszo : ismet;
        return b;
    }

    teszt::RendszerKornyezet k;
    teszt::UzenetFigyelo figyelo;
};

TEST_F(FelhasznaloLogika, ChecksInTheirOrder)
{
    // The existing account for the duplicate rows, which vary its name in letter case and
    // surrounding spaces.
    Fiok(QStringLiteral("anna"), QStringLiteral("x"), QStringLiteral("Kiss Anna"));
    struct Eset {
        const char* login;
        const char* teljes;
        const char* jelszo;
        const char* ismet;
        FelhasznaloMezo mezo;
        const char* uzenet; // nullptr: passes
    };
    // Several rows break two rules at once, and the expected finding shows which check comes
    // first. "bela" with a blank full name and passwords "a" and "b" reports the full name; "Anna"
    // with the same passwords reports the mismatch, although the login name is taken too. So the
    // duplicate check is the last. "Annamária" passes because only the whole name counts, not its
    // beginning.
    const Eset esetek[] = {
        {"  ", "Nagy Béla", "", "", FelhasznaloMezo::LoginNev, "Kérem, adja meg a felhasználó bejelentkezési nevét!"},
        {"bela-DELETED-", "", "", "", FelhasznaloMezo::LoginNev, "A megadott felhasználónév nem megengedett!"},
        {"bela-deleted-2", "Nagy Béla", "", "", FelhasznaloMezo::LoginNev,
         "A megadott felhasználónév nem megengedett!"},
        {"bela", " ", "a", "b", FelhasznaloMezo::TeljesNev,
         "Kérem, adja meg a felhasználó teljes nevét (vezeték- és keresztnév)!"},
        {"bela", " rendszerGazda ", "", "", FelhasznaloMezo::TeljesNev,
         "A teljes névhez nem adhatja meg a Rendszergazda szót!"},
        // The administrator's login name does not make the word allowed for another account.
        {"Rendszergazda", "Rendszergazda", "", "", FelhasznaloMezo::TeljesNev,
         "A teljes névhez nem adhatja meg a Rendszergazda szót!"},
        {"Anna", "Kiss Anna", "a", "b", FelhasznaloMezo::Jelszo, "A két jelszó mező tartalma nem egyezik!"},
        {" Anna ", "Kiss Anna", "a", "a", FelhasznaloMezo::LoginNev,
         "Ilyen felhasználónév már szerepel a nyilvántartásban!"},
        {"rendszergazda", "Valaki", "", "", FelhasznaloMezo::LoginNev,
         "Ilyen felhasználónév már szerepel a nyilvántartásban!"},
        {"Annamária", "Kiss Annamária", "a", "a", FelhasznaloMezo::LoginNev, nullptr},
    };
    for (const Eset& e : esetek) {
        // The empty record has Id 0, so this is the administrator entering a new account, the case
        // where the names are checked.
        const auto h = FelhasznaloEllenorzes(k.db, kAdmin, TFelhasznaloAdat{},
                                             Bevitel(QString::fromUtf8(e.login), QString::fromUtf8(e.teljes),
                                                     QString::fromUtf8(e.jelszo), QString::fromUtf8(e.ismet)));
        if (!e.uzenet) {
            EXPECT_FALSE(h.has_value()) << e.login;
            continue;
        }
        // ASSERT rather than EXPECT, because the next lines read through the optional.
        ASSERT_TRUE(h.has_value()) << e.login;
        EXPECT_EQ(h->Uzenet, QString::fromUtf8(e.uzenet)) << e.login;
        EXPECT_EQ(h->Mezo, e.mezo) << e.login;
    }
}

TEST_F(FelhasznaloLogika, NewModifyAndDelete)
{
    // New: the password is stored hashed and logs in; the own-password right is stored.
    TFelhasznaloBevitel b = Bevitel(QStringLiteral(" kovacs "), QStringLiteral(" Kovács Éva "), QStringLiteral("alma"));
    // The default is true, so only false can show that the right was really written for a new
    // account.
    b.JelszoModosithat = false;
    const TFelhasznaloMentesEredmeny uj = FelhasznaloMentese(k.db, kAdmin, TFelhasznaloAdat{}, b);
    ASSERT_EQ(uj.Eredmeny, VerzioEredmeny::Mentve);
    ASSERT_GT(uj.Id, 1);
    EXPECT_TRUE(uj.JogMentve);
    TFelhasznaloAdat a = Betolt(uj.Id);
    EXPECT_EQ(a.LoginNev, QStringLiteral("kovacs"));
    EXPECT_EQ(a.TeljesNev, QStringLiteral("Kovács Éva"));
    EXPECT_FALSE(a.JelszoModosithat);
    EXPECT_TRUE(IsJelszoHash(Tarolt(uj.Id)));
    EXPECT_FALSE(Tarolt(uj.Id).contains(QStringLiteral("alma")));
    EXPECT_TRUE(Bejelentkezes(k.db, QStringLiteral("KOVACS"), QStringLiteral("alma")).has_value());

    // A duplicate in other letter case is refused for a new account.
    EXPECT_TRUE(
        FelhasznaloEllenorzes(k.db, kAdmin, TFelhasznaloAdat{}, Bevitel(QStringLiteral("Kovacs"), QStringLiteral("X")))
            .has_value());

    // The administrator renames without touching the password fields: the password stays.
    const QString jelszoElotte = Tarolt(uj.Id);
    // Without a password argument both password fields are null, so they match and the save has
    // nothing to store there.
    b = Bevitel(QStringLiteral("kovacse"), QStringLiteral("Kovács Éva Mária"));
    b.JelszoModosithat = true;
    ASSERT_FALSE(FelhasznaloEllenorzes(k.db, kAdmin, a, b).has_value());
    EXPECT_EQ(FelhasznaloMentese(k.db, kAdmin, a, b).Eredmeny, VerzioEredmeny::Mentve);
    EXPECT_EQ(Tarolt(uj.Id), jelszoElotte);
    const TFelhasznaloAdat modositott = Betolt(uj.Id);
    EXPECT_EQ(modositott.LoginNev, QStringLiteral("kovacse"));
    EXPECT_TRUE(modositott.JelszoModosithat);
    // One save raises BUILDNO by exactly one. From here a holds the older number and modositott
    // the current one, and the next two refusals depend on that difference.
    EXPECT_EQ(modositott.BuildNo, a.BuildNo + 1);

    // The row loaded before that save is refused; so is a deleted one.
    EXPECT_EQ(FelhasznaloMentese(k.db, kAdmin, a, b).Eredmeny, VerzioEredmeny::Modositva);

    // Delete: the rights of every company go with the account; the administrator stays.
    k.Tilt(3, uj.Id, QStringLiteral("ZODODO_UJ"));
    // Rights in two companies, 3 and 4, so a delete limited to one company would leave a row
    // behind and fail the count below.
    k.Tilt(4, uj.Id, QStringLiteral("CEG_BELEPES"));
    // A second account with a right of its own in company 3; its row must survive, which a delete
    // by company alone would not allow.
    const int masik = Fiok(QStringLiteral("nagy"), QString(), QStringLiteral("Nagy Béla"));
    k.Tilt(3, masik, QStringLiteral("ZODODO_UJ"));
    EXPECT_TRUE(FelhasznaloTorlese(k.db, uj.Id));
    EXPECT_FALSE(FelhasznaloBetoltese(k.db, uj.Id).has_value());
    EXPECT_EQ(Jogok(uj.Id), 0);
    EXPECT_EQ(Jogok(masik), 1);
    // modositott carries the last BUILDNO of the account, so the missing row alone explains the
    // result: Torolve, not Modositva.
    EXPECT_EQ(FelhasznaloMentese(k.db, kAdmin, modositott, b).Eredmeny, VerzioEredmeny::Torolve);

    EXPECT_FALSE(FelhasznaloTorlese(k.db, kAdmin));
    EXPECT_TRUE(FelhasznaloBetoltese(k.db, kAdmin).has_value());
}

TEST_F(FelhasznaloLogika, WhoMayEditWhat)
{
    struct Eset {
        int bejelentkezett, szerkesztett;
        bool szabad, nevek, jelenlegi;
    };
    // Each row reads: logged-in user, edited account, may open, names and right, current password.
    // The last flag is the opposite of the one before it in every row, even for 5 opening 6, so it
    // says nothing about access; Szabad has to be looked at for that.
    const Eset esetek[] = {
        {1, 0, true, true, false},  {1, 5, true, true, false},  {1, 1, true, false, true},  {5, 5, true, false, true},
        {5, 6, false, false, true}, {5, 0, false, false, true}, {5, 1, false, false, true},
    };
    for (const Eset& e : esetek) {
        const TFelhasznaloSzerkesztes sz = FelhasznaloSzerkesztes(e.bejelentkezett, e.szerkesztett);
        EXPECT_EQ(sz.Szabad, e.szabad) << e.bejelentkezett << "/" << e.szerkesztett;
        EXPECT_EQ(sz.NevekEsJog, e.nevek) << e.bejelentkezett << "/" << e.szerkesztett;
        EXPECT_EQ(sz.JelenlegiJelszo, e.jelenlegi) << e.bejelentkezett << "/" << e.szerkesztett;
    }
}

TEST_F(FelhasznaloLogika, OwnPasswordChange)
{
    const int kovacs = Fiok(QStringLiteral("kovacs"), QStringLiteral("regi"), QStringLiteral("Kovács Éva"));
    const int nagy = Fiok(QStringLiteral("nagy"), QStringLiteral("nagyjelszo"), QStringLiteral("Nagy Béla"));
    const TFelhasznaloAdat a = Betolt(kovacs);

    // The names sent along are not the user's to change; a wrong current password is refused.
    TFelhasznaloBevitel b = Bevitel(QStringLiteral("betoro"), QStringLiteral("Rendszergazda"),
                                    QStringLiteral("uj jelszo"));
    b.JelenlegiJelszo = QStringLiteral("rossz");
    b.JelszoModosithat = false;
    // The full name "Rendszergazda" would be refused if the names were checked. The finding about
    // the current password, and the clean result with the right one below, show that the name
    // checks are skipped for this user.
    auto h = FelhasznaloEllenorzes(k.db, kovacs, a, b);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->Mezo, FelhasznaloMezo::JelenlegiJelszo);
    EXPECT_EQ(h->Uzenet, QStringLiteral("A jelenlegi jelszó nem megfelelő!"));

    b.JelenlegiJelszo = QStringLiteral("regi");
    ASSERT_FALSE(FelhasznaloEllenorzes(k.db, kovacs, a, b).has_value());
    ASSERT_EQ(FelhasznaloMentese(k.db, kovacs, a, b).Eredmeny, VerzioEredmeny::Mentve);
    const TFelhasznaloAdat utana = Betolt(kovacs);
    EXPECT_EQ(utana.LoginNev, QStringLiteral("kovacs"));
    EXPECT_EQ(utana.TeljesNev, QStringLiteral("Kovács Éva"));
    EXPECT_TRUE(utana.JelszoModosithat); // the box is the administrator's
    EXPECT_TRUE(IsJelszoHash(Tarolt(kovacs)));
    EXPECT_TRUE(Bejelentkezes(k.db, QStringLiteral("kovacs"), QStringLiteral("uj jelszo")).has_value());
    EXPECT_FALSE(Bejelentkezes(k.db, QStringLiteral("kovacs"), QStringLiteral("regi")).has_value());

    // Another user's account is not his to save.
    EXPECT_THROW(FelhasznaloMentese(k.db, kovacs, Betolt(nagy), b), AdatbazisHiba);
    // The refused save left the stored password alone: the old one still logs in.
    EXPECT_TRUE(Bejelentkezes(k.db, QStringLiteral("nagy"), QStringLiteral("nagyjelszo")).has_value());
    EXPECT_THROW(FelhasznaloMentese(k.db, kovacs, TFelhasznaloAdat{}, b), AdatbazisHiba);

    // The administrator on his own account: the current password (none yet) and only the password.
    const TFelhasznaloAdat admin = Betolt(kAdmin);
    b = Bevitel(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("admin1"));
    b.JelenlegiJelszo = QStringLiteral("valami");
    // The administrator has no password yet, so something typed as the current one is wrong, and
    // the empty field below is the right answer.
    EXPECT_TRUE(FelhasznaloEllenorzes(k.db, kAdmin, admin, b).has_value());
    b.JelenlegiJelszo.clear();
    ASSERT_FALSE(FelhasznaloEllenorzes(k.db, kAdmin, admin, b).has_value());
    ASSERT_EQ(FelhasznaloMentese(k.db, kAdmin, admin, b).Eredmeny, VerzioEredmeny::Mentve);
    EXPECT_EQ(Betolt(kAdmin).LoginNev, QStringLiteral("Rendszergazda"));
    EXPECT_TRUE(Bejelentkezes(k.db, QStringLiteral("Rendszergazda"), QStringLiteral("admin1")).has_value());
}

TEST_F(FelhasznaloLogika, AnOlderPlainPasswordStaysUntilChanged)
{
    // Goes around Fiok, which would hash the password; the column has to hold the plain text here.
    const int regi = k.Felhasznalo(QStringLiteral("regi"), QStringLiteral("Titok"), QStringLiteral("Régi Ede"));
    TFelhasznaloAdat a = Betolt(regi);
    // Saved by the administrator without a password: the old value stays as it was.
    ASSERT_EQ(
        FelhasznaloMentese(k.db, kAdmin, a, Bevitel(QStringLiteral("regi"), QStringLiteral("Régi Ede Pál"))).Eredmeny,
        VerzioEredmeny::Mentve);
    EXPECT_EQ(Tarolt(regi), QStringLiteral("Titok"));
    // His own change: the old value (any letter case, as it always was compared) opens it.
    a = Betolt(regi);
    // Empty names would fail the first checks for the administrator; they pass here because this
    // user may not edit them. The record was reloaded first, since the administrator's save raised
    // BUILDNO.
    TFelhasznaloBevitel b = Bevitel({}, {}, QStringLiteral("uj"));
    b.JelenlegiJelszo = QStringLiteral("titok");
    ASSERT_FALSE(FelhasznaloEllenorzes(k.db, regi, a, b).has_value());
    ASSERT_EQ(FelhasznaloMentese(k.db, regi, a, b).Eredmeny, VerzioEredmeny::Mentve);
    EXPECT_TRUE(IsJelszoHash(Tarolt(regi)));
}

TEST_F(FelhasznaloLogika, TheListLeavesOutTheRetired)
{
    Fiok(QStringLiteral("kovacs"), QString(), QStringLiteral("Kovács Éva"));
    // Mixed letter case in the marker, so the list must recognise it without regard to case.
    Fiok(QStringLiteral("regi-Deleted-3"), QString(), QStringLiteral("Régi"));
    const TNyilvForras f = FelhasznaloListaForras();
    EXPECT_FALSE(f.Select.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive));
    // The list text is itself a query, so it can be wrapped as a subselect. Ordering by ID puts
    // the administrator, number 1, first and makes the comparison of the whole list stable.
    QSqlQuery q = LekerdezesFuttatas(k.db, QStringLiteral("select LOGINNAME from (") + f.Lista
                                               + QStringLiteral(") x order by ID"));
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    EXPECT_EQ(l, (QStringList{QStringLiteral("Rendszergazda"), QStringLiteral("kovacs")}));
}

} // namespace
