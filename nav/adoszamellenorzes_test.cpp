/*
 * Drives the check digit, form and validity checks of Hungarian tax numbers with tables of
 * hand-picked numbers, needing neither a database nor a service. The first two tests call the
 * plain predicates. The later ones run the validity check, first without a hook, then with lambdas
 * standing in for the online query, so the service's answer is chosen row by row. A message
 * watcher local to the test collects the warning boxes, which are compared with the text in the
 * returned record. The tests share no state and can run in any order.
 */
#include "nav/adoszamellenorzes.h"

#include <gtest/gtest.h>

#include "tests/common/uzenetfigyelo.h"

namespace {

// Turns a zero-terminated UTF-16 literal into a QString, so the tables can hold plain pointers and
// still carry accented letters such as "é".
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// Check digits worked out by hand: weights 9, 7, 3, 1, 9, 7, 3 over the first seven digits,
// the eighth is 10 minus the sum's last digit (0 for 10).
TEST(AdoszamCDV, KezzelSzamoltEllenorzoSzamjegyek)
{
    // The sums beside the rows give the expected digit: 144 ends in 4, so 10 - 4 = 6 and
    // "12345676" passes while "12345675" fails. For "10000008" the sum is 9, which asks for 1, not
    // 8.
    struct Eset {
        const char* adoszam;
        bool jo;
    } const esetek[] = {
        {"12345676", true},                                // 9+14+9+4+45+42+21 = 144
        {"12345675", false},      {"10773381", true},      // 9+0+21+7+27+21+24 = 109
        {"10010000", true},                                // 9+1 = 10: check digit 0
        {"10010001", false},      {"10000008", false},     // sum 9: check digit 1
        {"10000001", true},       {"12345676-2-41", true}, // the first 8 of 11 digits decide
        {"12345675-2-41", false}, {"1234567", false},      // neither 8 nor 11 digits
        {"123456761", false},     {"", false},
    };
    // Latin-1 is enough here because the rows hold only digits and "-". The number is streamed so
    // that a failure names its row.
    for (const Eset& e : esetek)
        EXPECT_EQ(AdoszamCDVEllenorzes(QString::fromLatin1(e.adoszam)), e.jo) << e.adoszam;
}

TEST(IsMagyarAdoszam, FormaEsKulfoldiOrszagnalEllenorzoSzam)
{
    // The same "12345675", whose check digit is wrong, appears with four countries: the blank one,
    // the two-space one and "Magyarország" accept it by form alone, and only "Ausztria" turns it
    // down.
    struct Eset {
        const char16_t* adoszam;
        const char16_t* orszag;
        bool magyar;
    } const esetek[] = {
        {u"12345676", u"", true},
        {u"12345676-2-41", u"", true},
        {u"12 345 676", u"", true}, // blanks are not counted
        {u"1234567A", u"", false},  // a letter
        {u"12345676é", u"", false}, // an accented vowel counts as a letter
        {u"12345676/", u"", false},
        {u"1234567\\6", u"", false},
        {u"123456789", u"", false}, // 9 digits
        {u"1234567", u"", false},
        {u"12345675", u"", true}, // Hungary or no country: the form decides
        {u"12345675", u"Magyarország", true},
        {u"12345675", u"  ", true},
        {u"12345675", u"Ausztria", false}, // abroad the check digit decides too
        {u"12345676", u"Ausztria", true},
    };
    // Both inputs go into the failure text, since several rows differ only in the country.
    for (const Eset& e : esetek)
        EXPECT_EQ(IsMagyarAdoszam(U(e.adoszam), U(e.orszag)), e.magyar)
            << U(e.adoszam).toStdString() << " / " << U(e.orszag).toStdString();
}

TEST(ValosAdoszamEllenorzes, OfflineFormaElotagEsEllenorzoSzamUzenetekkel)
{
    struct Eset {
        const char16_t* adoszam;
        bool huElotag;
        // Holds just the end of the message; the start and the quoted number are put before it in
        // the loop, which also lets an empty text mark a valid row.
        const char16_t* uzenetVege; // empty: valid
    } const esetek[] = {
        {u"12345676", false, u""},
        {u"12345676-2-41", false, u""},
        {u"1234-5676", false, u""}, // every "-" is removed
        {u"12345675", false, u") nem valódi!"},
        {u"12345675-2-41", false, u") nem valódi!"},
        {u"1234567", false, u") formátuma alapján nem magyar adóalanyhoz tartozik!"},
        {u"12345676-2-4", false, u") formátuma alapján nem magyar adóalanyhoz tartozik!"},
        {u"1234567A", false, u") formátuma alapján nem magyar adóalanyhoz tartozik!"},
        {u" 12345676", false, u") formátuma alapján nem magyar adóalanyhoz tartozik!"},
        {u"HU12345676", false, u") formátuma alapján nem magyar adóalanyhoz tartozik!"},
        {u"HU12345676", true, u""},
        {u"hu12345676", true, u""},
        {u"HU-12345676", true, u""},
        {u"HU12345675", true, u") nem valódi!"},
        {u"HU1234567", true, u") formátuma alapján nem magyar adóalanyhoz tartozik!"},
        {u"AT12345676", true, u") formátuma alapján nem magyar adóalanyhoz tartozik!"},
    };
    for (const Eset& e : esetek) {
        const QString adoszam = U(e.adoszam);
        SCOPED_TRACE(adoszam.toStdString());
        // Quotes the number as typed, not as cleaned: the row "HU12345675" expects "A megadott
        // adószám (HU12345675) nem valódi!", prefix included. For a valid row the expected text
        // stays empty, and the checks below branch on that.
        const QString vart = U(e.uzenetVege).isEmpty() ? QString()
                                                       : U(u"A megadott adószám (") + adoszam + U(e.uzenetVege);
        {
            // The inner block ends this watcher's life before the silent run creates its own, so
            // boxes of the first run cannot be counted in the second.
            teszt::UzenetFigyelo f;
            // No hook is passed, so the default empty one applies and only form and check digit
            // decide.
            const TNAVAdoszambolCim c = ValosAdoszamEllenorzes(adoszam, false, e.huElotag);
            EXPECT_EQ(c.Ervenyes, vart.isEmpty());
            EXPECT_EQ(c.Uzenet, vart);
            if (vart.isEmpty()) {
                EXPECT_TRUE(f.uzenetek.empty());
            } else {
                // An assertion, not an expectation: the next lines index the first element, which
                // must exist.
                ASSERT_EQ(f.uzenetek.size(), 1u);
                EXPECT_EQ(f.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
                EXPECT_EQ(f.uzenetek[0].cim, U(u"Figyelmeztetés"));
                EXPECT_EQ(f.uzenetek[0].szoveg, vart);
            }
            // Without an online answer there is no source for a name, whether the number is valid
            // or not.
            EXPECT_TRUE(c.Nev.isEmpty());
        }
        // Silent: the same answer, no box.
        teszt::UzenetFigyelo f;
        // Same arguments except csendes. The message must still come back in the record, because a
        // silent caller has no other way to learn the reason.
        const TNAVAdoszambolCim c = ValosAdoszamEllenorzes(adoszam, true, e.huElotag);
        EXPECT_EQ(c.Ervenyes, vart.isEmpty());
        EXPECT_EQ(c.Uzenet, vart);
        EXPECT_TRUE(f.uzenetek.empty());
    }
}

TEST(ValosAdoszamEllenorzes, OnlineValaszok)
{
    const QString szam = QStringLiteral("12345676-2-41");
    // The outcome does not follow from the message alone: an empty code and "COMMUNICATION_ERROR"
    // leave the number valid, while the unexpected code "2" makes it invalid with the very same
    // text.
    struct Eset {
        std::optional<QString> kod;
        bool ervenyes;
        QString uzenet;
    } const esetek[] = {
        {QStringLiteral("1"), true, {}},
        {QStringLiteral("0"), false,
         U(u"NAV online ellenőrzés alapján a megadott adószám (12345676-2-41) nem érvényes!")},
        {QStringLiteral("-1"), false,
         U(u"NAV online ellenőrzés alapján a megadott adószám (12345676-2-41) nem létezik!")},
        // Unreachable: valid, but the user hears of it.
        {QString(), true, U(u"A NAV online adószám ellenőrző szolgáltatás jelenleg nem elérhető!")},
        {QStringLiteral("COMMUNICATION_ERROR"), true,
         U(u"A NAV online adószám ellenőrző szolgáltatás jelenleg nem elérhető!")},
        {QStringLiteral("2"), false, U(u"A NAV online adószám ellenőrző szolgáltatás jelenleg nem elérhető!")},
        // Not asked (an outage): the offline answer stands, silently.
        {std::nullopt, true, {}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.kod.value_or(QStringLiteral("<nincs>")).toStdString());
        // Created anew for each row, so the comparison below proves exactly one query per check.
        QStringList kerdezett;
        // Fills the record whatever the code is, even for a refusal. That way the test can tell
        // whether the check itself drops the data of an answer other than "1".
        const AdoszamOnlineLekerdezes online = [&](const QString& alap, bool csendes, TNAVAdoszambolCim& cim) {
            kerdezett << alap;
            EXPECT_FALSE(csendes);
            cim.Nev = QStringLiteral("ALFA Kft.");
            cim.AfaKod = QStringLiteral("2");
            cim.MegyeKod = QStringLiteral("41");
            return e.kod;
        };
        teszt::UzenetFigyelo f;
        const TNAVAdoszambolCim c = ValosAdoszamEllenorzes(szam, false, false, online);
        // The hook must get the 8-digit base, "12345676" out of "12345676-2-41", not the number as
        // typed.
        EXPECT_EQ(kerdezett, QStringList{QStringLiteral("12345676")});
        EXPECT_EQ(c.Ervenyes, e.ervenyes);
        EXPECT_EQ(c.Uzenet, e.uzenet);
        EXPECT_EQ(f.Szovegek(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
        // Only a valid answer keeps the taxpayer's data.
        EXPECT_EQ(c.Nev.isEmpty(), e.kod != QStringLiteral("1"));
    }
}

TEST(ValosAdoszamEllenorzes, HibasSzamotNemKerdeziMegOnline)
{
    // Counts the queries. "12345675" fails on its check digit and "1234" on its form, so both must
    // be refused before the hook is reached and the count stays 0.
    int hivas = 0;
    const AdoszamOnlineLekerdezes online = [&](const QString&, bool, TNAVAdoszambolCim&) {
        ++hivas;
        return std::optional<QString>(QStringLiteral("1"));
    };
    teszt::UzenetFigyelo f;
    EXPECT_FALSE(ValosAdoszamEllenorzes(QStringLiteral("12345675"), true, false, online).Ervenyes);
    EXPECT_FALSE(ValosAdoszamEllenorzes(QStringLiteral("1234"), true, false, online).Ervenyes);
    EXPECT_EQ(hivas, 0);
}

} // namespace
