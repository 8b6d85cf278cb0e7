#include "shell/nevjegy.h"

#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

TEST(Nevjegy, VerzioSorEsKiszolgalo)
{
    MainAllapot a;
    a.ProgramVerzio = QStringLiteral("1.0.3.124");
    a.SzerverGepNev = QStringLiteral("SZERVER");
    a.SQLPeldanyNev = QStringLiteral("ZELMORAVIT");
    EXPECT_EQ(NevjegyVerzioSor(a), QStringLiteral("Verziószám: 1.0.3.124"));
    EXPECT_EQ(NevjegyKiszolgalo(a), QStringLiteral("SZERVER\\ZELMORAVIT"));
    // Blanks count as no instance, so no backslash may follow the machine name.
    a.SQLPeldanyNev = QStringLiteral("  ");
    EXPECT_EQ(NevjegyKiszolgalo(a), QStringLiteral("SZERVER"));
}

TEST(Nevjegy, AdatforrasSzerkesztettbol)
{
    // One row of the table: the edited text and the data source expected from it.
    struct Eset {
        const char* be;
        const char* ki;
    };
    // Each backslash is doubled by the C++ literal, so "\\\\SERVER2" is the text \\SERVER2. The
    // last row shows that a text holding nothing but the pair ends up as empty as a blank one.
    const Eset esetek[] = {
        {"SERVER2", "SERVER2\\ZELMORAVIT"},
        {"SERVER2\\SQLEXPRESS", "SERVER2\\SQLEXPRESS"},
        // Only the first double backslash goes.
        {"\\\\SERVER2", "SERVER2\\ZELMORAVIT"},
        {"SERVER2\\\\", "SERVER2\\ZELMORAVIT"},
        {"A\\\\B\\\\C", "AB\\\\C"},
        {"192.168.1.10\\ZELMORAVIT", "192.168.1.10\\ZELMORAVIT"},
        {"", ""},
        {"  ", ""},
        {"\\\\", ""},
    };
    // The rows are plain ASCII, so Latin-1 conversion loses nothing; the input is printed to tell
    // which row failed.
    for (const Eset& e : esetek)
        EXPECT_EQ(AdatforrasSzerkesztettbol(QString::fromLatin1(e.be)), QString::fromLatin1(e.ki)) << e.be;
}

TEST(Nevjegy, KiszolgaloModositasKezdese)
{
    const QString csakRendszergazda = QStringLiteral(
        "A kiszolgáló gép megváltoztatása csak Rendszergazda jogosultsággal lehetséges!");
    {
        teszt::UzenetFigyelo figyelo;
        // User 2 with no arguments: the user id alone must cause the refusal, with a single
        // warning and no question after it.
        EXPECT_FALSE(KiszolgaloModositasKezdese(2, {}));
        EXPECT_EQ(figyelo.Szovegek(), QStringList{csakRendszergazda});
        EXPECT_EQ(figyelo.uzenetek.front().cim, QStringLiteral("Figyelmeztetés"));
    }
    {
        // The shortcut names the data source: refused even for the administrator.
        teszt::UzenetFigyelo figyelo;
        // The matching argument stands second and in lower case, so the search has to go past
        // "-UAdmin" and ignore the case.
        EXPECT_FALSE(KiszolgaloModositasKezdese(1, {QStringLiteral("-UAdmin"), QStringLiteral("-sSZERVER\\X")}));
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  QStringLiteral("Ezen a számítógépen a csatlakozási adatok ikonos paraméterezésként vannak megadva, "
                                 "így a kiszolgáló gép nevét az ikon tulajdonságainál tudja szerkeszteni!"));
    }
    // The observer answers the question with the given value, and the function must pass that
    // answer on unchanged. "-RESET" shows that an argument with another prefix doesn't block the
    // change.
    for (bool valasz : {true, false}) {
        teszt::UzenetFigyelo figyelo(valasz);
        EXPECT_EQ(KiszolgaloModositasKezdese(1, {QStringLiteral("-RESET")}), valasz);
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Kerdes);
        EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelem"));
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  QStringLiteral("Biztos benne, hogy módosítani kívánja a kiszolgáló gép nevét?\r\n( Helytelen "
                                 "kiszolgáló gép megadása esetén a program nem fog elindulni! )"));
    }
}

TEST(Nevjegy, AdatforrasMentese)
{
    // Shared by all the blocks and not cleared between them, so the last check sees each call of
    // the store in the whole test.
    QStringList tarolt;
    bool sikerul = true;
    // Captures by reference, so a later change of the flag alters the result of the same function.
    // The text is noted before the result is returned, which records failed attempts as well.
    const auto tarolo = [&](const QString& s) {
        tarolt << s;
        return sikerul;
    };
    {
        // The shown value in another letter case: nothing is written.
        teszt::UzenetFigyelo figyelo;
        EXPECT_EQ(
            AdatforrasMentese(QStringLiteral("szerver\\zelmoravit"), QStringLiteral("SZERVER\\ZELMORAVIT"), tarolo)
                .allapot,
            AdatforrasMentes::Valtozatlan);
        EXPECT_TRUE(figyelo.uzenetek.empty());
        EXPECT_TRUE(tarolt.isEmpty());
    }
    {
        teszt::UzenetFigyelo figyelo;
        // A blank differs from the shown "SZERVER", so it passes the comparison and is refused
        // only as an empty data source.
        EXPECT_EQ(AdatforrasMentese(QStringLiteral(" "), QStringLiteral("SZERVER"), tarolo).allapot,
                  AdatforrasMentes::Ures);
        EXPECT_EQ(figyelo.Szovegek(),
                  QStringList{QStringLiteral("Kérem, adja meg a Kiszolgáló gép nevét vagy IP címét!")});
        EXPECT_TRUE(tarolt.isEmpty());
    }
    {
        // From here the store refuses, until the next block sets the flag back.
        sikerul = false;
        teszt::UzenetFigyelo figyelo;
        EXPECT_EQ(AdatforrasMentese(QStringLiteral("SERVER2"), QStringLiteral("SZERVER"), tarolo).allapot,
                  AdatforrasMentes::Sikertelen);
        EXPECT_EQ(figyelo.Szovegek(),
                  QStringList{QStringLiteral("A kiszolgáló gép nevének elmentése nem sikerült!\rFuttassa újra a "
                                             "programot vagy a telepítőt Rendszergazdai jogosultságokkal!")});
    }
    {
        sikerul = true;
        teszt::UzenetFigyelo figyelo;
        // The whole result is kept, because the completed text is checked along with the outcome.
        const AdatforrasMentesEredmeny e = AdatforrasMentese(QStringLiteral("SERVER2"), QStringLiteral("SZERVER"),
                                                             tarolo);
        EXPECT_EQ(e.allapot, AdatforrasMentes::Mentve);
        EXPECT_EQ(e.adatforras, QStringLiteral("SERVER2\\ZELMORAVIT"));
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Informacio);
        EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Információ"));
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  QStringLiteral("A beállítások életbelépéséhez indítsa újra a programot!\r\nAmennyiben helytelenül "
                                 "adta meg a kiszolgáló gép nevét és a program ezt követően nem indul el, úgy futtassa "
                                 "újra a program telepítőjét!"));
    }
    // Two entries: the refused attempt and the successful one. Both got the instance name added
    // before the store was called, and the unchanged and blank cases added nothing.
    EXPECT_EQ(tarolt, (QStringList{QStringLiteral("SERVER2\\ZELMORAVIT"), QStringLiteral("SERVER2\\ZELMORAVIT")}));
}

TEST(Nevjegy, AdatforrasTelepitesiErtekbe)
{
    // Made before the first write and alive until the value has been read back.
    teszt::TesztBeallitasok beallitasok;
    // The value is written through QSettings directly but read through GetRegFuggo, so the test
    // fails if the two stop agreeing on the place or the key.
    ASSERT_TRUE(AdatforrasTarolasa(QStringLiteral("SERVER2\\SQLEXPRESS")));
    EXPECT_EQ(GetRegFuggo(false, QString(), QStringLiteral("Adatforrás"), QString()),
              QStringLiteral("SERVER2\\SQLEXPRESS"));
}

} // namespace
