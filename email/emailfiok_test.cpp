/*
 * Runs accounts through the settings and back and checks the connection parameters, names and
 * messages derived from them. The settings outlive a single test, so each test that uses them has
 * its own company ids, 901 to 904, and a new test needs an unused one. Stored values are also read
 * or written directly under literal keys, which fixes the key format and the stored form of the
 * password independently of the load and save functions.
 */
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/titok.h"
#include "email/emailfiok.h"

namespace {

// Company 901 must never be saved by another test, since the defaults show only while nothing is
// stored under its keys.
TEST(EmailFiok, DefaultsOfAnAccountNeverStored)
{
    const TEmailFiok f = EmailFiokBetoltes(901);
    EXPECT_EQ(f.Port, QStringLiteral("25"));
    EXPECT_EQ(f.Timeout, QStringLiteral("20"));
    EXPECT_EQ(f.Hitelesites, QStringLiteral("1"));
    EXPECT_EQ(f.SSL, QStringLiteral("0"));
    EXPECT_EQ(f.TLSMODE, QStringLiteral("0"));
    EXPECT_EQ(f.Kodolas, QStringLiteral("ISO-8859-2 (Latin-2/közép-európai, magyar)"));
    EXPECT_EQ(f.UseEhlo, QStringLiteral("1"));
    const TEmailKapcsolat k = EmailKapcsolatParameterek(f, QStringLiteral("Teszt Kft."));
    EXPECT_EQ(k.Port, 25);
    EXPECT_EQ(k.IdokorlatMs, 20000);
    // The default encoding carries a description in brackets, so this also checks that the name is
    // cut at the first blank.
    EXPECT_EQ(k.Karakterkeszlet, QStringLiteral("ISO-8859-2"));
    EXPECT_EQ(k.Levelezo, QStringLiteral("ZELMORAVIT Lendvor"));
    EXPECT_EQ(k.Szervezet, QStringLiteral("Teszt Kft."));
    EXPECT_FALSE(k.SSL);
}

// Saves two companies one after the other and reads both back, so a key without the company's
// suffix would show up as one account overwriting the other.
TEST(EmailFiok, AccountsOfTwoCompaniesAndThePasswordNeverInTheClear)
{
    TEmailFiok a;
    a.FeladoEmail = QStringLiteral("iroda@pelda.hu");
    a.Kiszolgalo = QStringLiteral("smtp.pelda.hu");
    a.Jelszo = QStringLiteral("Titkos jelszó");
    a.Port = QStringLiteral("587");
    a.Timeout = QStringLiteral("45");
    // The rest of the test reads what is saved here, so a failed save ends it at once.
    ASSERT_TRUE(EmailFiokMentes(902, a));
    TEmailFiok b;
    b.FeladoEmail = QStringLiteral("masik@pelda.hu");
    ASSERT_TRUE(EmailFiokMentes(903, b));

    // The key is spelled out and read past EmailFiokBetoltes, because loading would return the
    // password already decrypted and hide how it is stored.
    const QString tarolt = GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Jelszó CEG902"), QString());
    EXPECT_TRUE(IsTitkositottForma(tarolt)) << tarolt.toStdString();
    EXPECT_FALSE(tarolt.contains(QStringLiteral("Titkos")));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Timeout CEG902"), QString()),
              QStringLiteral("45"));

    const TEmailFiok vissza = EmailFiokBetoltes(902);
    EXPECT_EQ(vissza.Jelszo, QStringLiteral("Titkos jelszó"));
    EXPECT_EQ(vissza.FeladoEmail, QStringLiteral("iroda@pelda.hu"));
    // The stored "45" is in seconds and becomes 45 * 1000 milliseconds.
    EXPECT_EQ(EmailKapcsolatParameterek(vissza, {}).IdokorlatMs, 45000);
    EXPECT_EQ(EmailFiokBetoltes(903).FeladoEmail, QStringLiteral("masik@pelda.hu"));
    // An empty password is stored without encryption and must come back empty, not as a decryption
    // failure or the other company's password.
    EXPECT_TRUE(EmailFiokBetoltes(903).Jelszo.isEmpty());
}

// Writes the settings directly, since these are values that the account window might not produce.
TEST(EmailFiok, ValuesStoredUnderAnotherCaseAndNumbersThatAreNot)
{
    // The loader asks for "Timeout", so 7000 ms below is reached only if the settings ignore case
    // in names; otherwise the default of 20 seconds would appear.
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("TimeOut CEG904"), QStringLiteral("7"));
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Hitelesítés CEG904"), QStringLiteral("x"));
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Port CEG904"), QStringLiteral("abc"));
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Kódolás CEG904"), QStringLiteral("UTF-8"));
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("SSL CEG904"), QStringLiteral("1"));
    // Loading keeps "x" and "abc" as text; it is this conversion that replaces them with 1 and 25.
    const TEmailKapcsolat k = EmailKapcsolatParameterek(EmailFiokBetoltes(904), {});
    EXPECT_EQ(k.IdokorlatMs, 7000);
    EXPECT_EQ(k.Hitelesites, 1);
    EXPECT_EQ(k.Port, 25);
    EXPECT_EQ(k.Karakterkeszlet, QStringLiteral("UTF-8"));
    EXPECT_TRUE(k.SSL);
}

TEST(EmailFiok, GreetingNameAndAccents)
{
    // The hyphen, underscore, dot and "É" all disappear, which shows that the greeting name drops
    // accented letters where EkezetekNelkul replaces them.
    EXPECT_EQ(EmailKoszontoNev(QStringLiteral("iroda-gép_2.local")), QStringLiteral("IRODAGP2LOCAL"));
    // "ñ" is not among the Hungarian letters of the table and has to stay as it is.
    EXPECT_EQ(EkezetekNelkul(QStringLiteral("ÁrvíztűrŐ tükörfúrógép ÉÍÓÖÚÜŰ ñ")),
              QStringLiteral("ArvizturO tukorfurogep EIOOUUU ñ"));
}

TEST(EmailFiok, FailureTextAndPriority)
{
    const QString rovid = QStringLiteral(
        "Az üzenet elküldése nem sikerült!\rA Beállítások gombra kattintva ellenőrizze a levélfiók beállításait!");
    EXPECT_EQ(GetNemSikerultUzenet(QStringLiteral("iroda@pelda.hu")), rovid);
    // The mixed case of the address checks that the domain is compared without regard to case.
    EXPECT_EQ(GetNemSikerultUzenet(QStringLiteral("Valaki@GMail.COM")),
              QStringLiteral("Az üzenet elküldése nem sikerült!\rA Beállítások gombra kattintva ellenőrizze a "
                             "levélfiók beállításait (pl. portszám: 587)! \r\rLépjen be GMAIL fiókjába és a "
                             "Beállítások\\Fiókok\\Biztonság résznél kapcsolja be a kétlépcsős azonosítást és "
                             "generáljon alkalmazás jelszót, majd ezt a jelszót adja meg az e-mail küldéshez!"));
    EXPECT_EQ(EmailFontossag(QStringLiteral("Nem sürgős")), TEmailUzenet::Fontossag::Alacsony);
    EXPECT_EQ(EmailFontossag(QStringLiteral("Sürgős")), TEmailUzenet::Fontossag::Magas);
    // "Átlagos" is not a label the function knows; it gives normal priority through the same
    // fallback as an empty text.
    EXPECT_EQ(EmailFontossag(QStringLiteral("Átlagos")), TEmailUzenet::Fontossag::Normal);
    EXPECT_EQ(EmailFontossag(QString()), TEmailUzenet::Fontossag::Normal);
}

} // namespace
