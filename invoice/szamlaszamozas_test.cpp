/*
 * Runs the numbering functions against a test database: the tests insert pads and, where needed,
 * stored invoices, set the window state, call a function and compare the number, serial, year or
 * chosen pad left in the state. One state object lives through a whole test, so a later call sees
 * the pad, prefix and date that earlier steps set. Expected numbers read as prefix, year, slash
 * and a serial padded to at least five digits.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "invoice/szamlaszamozas.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// A stored invoice as the tests describe it. Number and serial are given separately because the
// row stores both and nothing here derives one from the other.
struct Szamla {
    const char* szam;
    int sorszam;
    const char* tipus; // 'G' issued, 'K' hand-written, 'F' draft
    // Lies before the header date of the fixture, so a row with the default date never causes a
    // refusal of that date.
    QDate kelt = QDate(2024, 3, 5);
};

// The environment, the database handle and the window state that the tests share.
class SzamozasTeszt : public ::testing::Test {
protected:
    // The date decides the year 2024 in the expected numbers; currency and payment method are the
    // values the offer looks up in the pads' id lists.
    SzamozasTeszt()
    {
        db = k.ceg;
        a.Fej.Kelt = QDate(2024, 6, 10);
        a.Fej.Devizanem = QStringLiteral("Ft");
        a.Fej.FizmodKod = 2;
    }

    // Inserts a pad and returns its row id. A null prefix is stored as NULL, so a pad without
    // prefix is made with QString(); empty offer type and ids become NULL too. The ids are written
    // with a comma on both sides of each, as ",3,2,".
    int Tomb(const QString& elotag, int nyito = 1, const QString& felajanlas = {}, const QString& idk = {},
             bool alap = false)
    {
        // NULLs are passed as typed null variants because in Qt 6 a QVariant holding a null
        // QString is not itself null.
        return k
            .Sql(QStringLiteral("insert into bizonylattomb (tipus, elotag, nyitosorszam, felajanlastipus, "
                                "felajanlasidk, alapertelmezett) values ('S', ?, ?, ?, ?, ?) returning id"),
                 {elotag.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(elotag), nyito,
                  felajanlas.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(felajanlas),
                  idk.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(idk),
                  alap ? QVariant(QStringLiteral("T")) : QVariant(QMetaType(QMetaType::QString))})
            .toInt();
    }

    // Stores an invoice with the one date used for issue, fulfilment and due date. The year column
    // comes from that date, not from the number: "AB2023/00005" with the default date is stored
    // with year 2024, so only its text places it in the 2023 sequence.
    void Tarolt(const Szamla& s)
    {
        const QString szam = QString::fromUtf8(s.szam);
        k.Sql(QStringLiteral("insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, "
                             "ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, "
                             "tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, tipusinfo) values (?, ?, ?, 'K', "
                             "'K', 'V', 'V', 2, 'átutalás', ?, ?, ?, '0000', 1, 1, 'Ft', ?)"),
              {szam, s.kelt.year(), s.sorszam, s.kelt, s.kelt, s.kelt, QString::fromLatin1(s.tipus)});
    }

    // Declared before the handle taken from it, so it is destroyed after that handle.
    teszt::TorzsKornyezet k;
    QSqlDatabase db;
    TSzamlaAllapot a;
};

TEST_F(SzamozasTeszt, NumbersFromEachKindOfPad)
{
    struct Eset {
        const char* nev;
        const char* elotag; // nullptr: a pad without prefix
        int nyito;
        std::vector<Szamla> tarolt;
        const char* vart;
        int vartSorszam;
    };
    // Only 'G' rows count: 41 leads to 42 although 90 and 95 are stored. The opening serial
    // applies when the year has no issued invoice, and 99999 grows to six digits. "XAB2024/00009"
    // must not match "AB", so the prefix counts from the start of the number. The underscore of
    // "A_" is a LIKE wildcard: read as a pattern it would catch "AB2024/00008" and give 9 instead
    // of 3.
    const Eset esetek[] = {
        {"nextAfterTheLastIssued",
         "AB",
         1,
         {{"AB2024/00001", 1, "G"}, {"AB2024/00041", 41, "G"}, {"AB2024/00090", 90, "K"}, {"AB2024/00095", 95, "F"}},
         "AB2024/00042",
         42},
        {"noIssuedInTheYearOpensPadded", "AB", 1, {{"AB2023/00005", 5, "G"}}, "AB2024/00001", 1},
        {"openingSerialOfThePad", "AB", 500, {{"AB2023/00700", 700, "G"}}, "AB2024/00500", 500},
        {"serialOfSixDigitsUnpadded", "AB", 1, {{"AB2024/99999", 99999, "G"}}, "AB2024/100000", 100000},
        {"emptyPrefixIsItsOwnSequence",
         nullptr,
         1,
         {{"AB2024/00041", 41, "G"}, {"2024/00003", 3, "G"}},
         "2024/00004",
         4},
        {"prefixedPadIgnoresTheUnprefixed",
         "AB",
         1,
         {{"2024/00003", 3, "G"}, {"XAB2024/00009", 9, "G"}},
         "AB2024/00001",
         1},
        {"prefixWithPatternCharacters",
         "A_",
         1,
         {{"AB2024/00008", 8, "G"}, {"A_2024/00002", 2, "G"}},
         "A_2024/00003",
         3},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Both tables are emptied so that invoices and pads of the previous case can't shift the
        // next serial.
        k.Sql(QStringLiteral("delete from zododo"));
        k.Sql(QStringLiteral("delete from bizonylattomb"));
        a.BizonylattombId = Tomb(e.elotag ? QString::fromLatin1(e.elotag) : QString(), e.nyito);
        for (const Szamla& s : e.tarolt)
            Tarolt(s);
        ZododoszamBeallitas(db, a, false);
        EXPECT_EQ(a.Fej.ZododoSzam, QString::fromLatin1(e.vart));
        EXPECT_EQ(a.Fej.ZododoSorszam, e.vartSorszam);
        EXPECT_EQ(a.Fej.ZododoEv, 2024);
        EXPECT_TRUE(ZododoszamLathato(a.Fej.ZododoSzam));
    }
}

// The year is taken from the header's issue date: with the same pad, 31 December 2024 continues 41
// with 42, while 2 January 2025 starts at 1.
TEST_F(SzamozasTeszt, ANewYearStartsItsOwnSequence)
{
    a.BizonylattombId = Tomb(QStringLiteral("AB"));
    Tarolt({"AB2024/00041", 41, "G"});
    a.Fej.Kelt = QDate(2024, 12, 31);
    ZododoszamBeallitas(db, a, false);
    EXPECT_EQ(a.Fej.ZododoSzam, QStringLiteral("AB2024/00042"));
    a.Fej.Kelt = QDate(2025, 1, 2);
    ZododoszamBeallitas(db, a, false);
    EXPECT_EQ(a.Fej.ZododoSzam, QStringLiteral("AB2025/00001"));
    EXPECT_EQ(a.Fej.ZododoEv, 2025);
}

// The code fills the number column exactly: 6 characters of prefix and 7 random ones make 13. The
// stored 41 plays no part, since a draft takes serial 0 and keeps just "AB2024/" as its reference.
TEST_F(SzamozasTeszt, ADraftGetsARandomCodeAndKeepsThePadsYear)
{
    a.BizonylattombId = Tomb(QStringLiteral("AB"));
    Tarolt({"AB2024/00041", 41, "G"});
    static const QRegularExpression minta(QStringLiteral("^FELRE-[0-9A-Z]{7}$"));
    QStringList szamok;
    for (int i = 0; i < 5; ++i) {
        ZododoszamBeallitas(db, a, true);
        EXPECT_TRUE(minta.match(a.Fej.ZododoSzam).hasMatch()) << a.Fej.ZododoSzam.toStdString();
        EXPECT_EQ(a.Fej.ZododoSorszam, 0);
        EXPECT_EQ(a.Fej.HivatkozasiSzam, QStringLiteral("AB2024/"));
        EXPECT_FALSE(ZododoszamLathato(a.Fej.ZododoSzam));
        szamok << a.Fej.ZododoSzam;
    }
    // Five calls must give five different codes; the pattern admits 36^7, about 78 billion, so a
    // chance repeat is negligible.
    szamok.removeDuplicates();
    EXPECT_EQ(szamok.size(), 5);
}

// Each pad asks for one kind of id, and the cases switch the matches off one by one to show which
// kind wins.
TEST_F(SzamozasTeszt, TheOfferPrefersProfileThenCurrencyThenPaymentMethod)
{
    const int eur = k.Sql(QStringLiteral(
                              "insert into devizanem (megnevezes, tizedesveg) values ('EUR', 2) returning id"))
                        .toInt();
    const int alap = Tomb(QStringLiteral("AA"), 1, {}, {}, true);
    const int fizmodTomb = Tomb(QStringLiteral("FF"), 1, QStringLiteral("F"), QStringLiteral(",3,2,"));
    const int devizaTomb = Tomb(QStringLiteral("DD"), 1, QStringLiteral("D"), QStringLiteral(",1,"));
    const int profilTomb = Tomb(QStringLiteral("PP"), 1, QStringLiteral("P"), QStringLiteral(",5,"));
    // A decoy: ",15," contains the digits of profiles 1 and 5, so a search without both commas
    // would offer this pad wrongly.
    Tomb(QStringLiteral("QQ"), 1, QStringLiteral("P"), QStringLiteral(",15,"));
    struct Eset {
        const char* nev;
        int profil;
        const char* deviza;
        int fizmod;
        int vart;
        const char* vartSzam;
    };
    // In the first case profile 5, the currency and payment method 2 all have a pad, and the
    // profile wins. Profile 0 then leaves the currency, found as "ft" in any case, and EUR, which
    // is in no list, leaves the payment method. In the last case nothing matches, so the pad set
    // before the call stays.
    const Eset esetek[] = {
        {"profileWins", 5, "Ft", 2, profilTomb, "PP2024/00001"},
        {"currencyBeforePaymentMethod", 0, "ft", 2, devizaTomb, "DD2024/00001"},
        {"paymentMethodLast", 0, "EUR", 2, fizmodTomb, "FF2024/00001"},
        {"idsMatchWholeBetweenCommas", 1, "EUR", 1, alap, "AA2024/00001"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Set again for each case, otherwise the pad offered in the previous one would be the
        // starting point.
        a.BizonylattombId = alap;
        a.SzallitoiProfilId = e.profil;
        a.Fej.Devizanem = QString::fromLatin1(e.deviza);
        a.Fej.FizmodKod = e.fizmod;
        BizonylatTombFelajanlasMeghivasa(db, a);
        EXPECT_EQ(a.BizonylattombId, e.vart);
        EXPECT_EQ(a.Fej.ZododoSzam, QString::fromLatin1(e.vartSzam));
    }
    EXPECT_GT(eur, 0);
}

// The pad "FF" matches payment method 2 in both calls; only the loading flag decides whether it is
// offered.
TEST_F(SzamozasTeszt, AnInheritedPrefixStaysWhileLoadingAndAnOfferAfterwardsDropsIt)
{
    const int alap = Tomb(QStringLiteral("XY"), 1, {}, {}, true);
    Tomb(QStringLiteral("AB"), 300);
    const int fizmodTomb = Tomb(QStringLiteral("FF"), 1, QStringLiteral("F"), QStringLiteral(",2,"));
    a.BizonylattombId = alap;
    a.ForrasElotagKell = true;
    a.ForrasElotag = QStringLiteral("ab");
    a.BetoltesFolyamatban = true;
    BizonylatTombFelajanlasMeghivasa(db, a);
    EXPECT_TRUE(a.ForrasElotagKell);
    // The prefix keeps its inherited spelling, while the opening serial 300 comes from the pad
    // "AB".
    EXPECT_EQ(a.Fej.ZododoSzam, QStringLiteral("ab2024/00300")); // the pad's opening serial, any case

    a.BetoltesFolyamatban = false;
    BizonylatTombFelajanlasMeghivasa(db, a);
    EXPECT_FALSE(a.ForrasElotagKell);
    EXPECT_EQ(a.BizonylattombId, fizmodTomb);
    EXPECT_EQ(a.Fej.ZododoSzam, QStringLiteral("FF2024/00001"));
}

// The chosen pad "XY" is ignored while a prefix is inherited. "QZ" has no pad, yet its issued
// invoices still continue from 6 to 7; without them it opens at 1.
TEST_F(SzamozasTeszt, AnInheritedPrefixWithoutAPadOpensAtOne)
{
    a.BizonylattombId = Tomb(QStringLiteral("XY"));
    a.ForrasElotagKell = true;
    a.ForrasElotag = QStringLiteral("QZ");
    Tarolt({"QZ2024/00006", 6, "G"});
    ZododoszamBeallitas(db, a, false);
    EXPECT_EQ(a.Fej.ZododoSzam, QStringLiteral("QZ2024/00007"));
    k.Sql(QStringLiteral("delete from zododo"));
    ZododoszamBeallitas(db, a, false);
    EXPECT_EQ(a.Fej.ZododoSzam, QStringLiteral("QZ2024/00001"));
}

TEST_F(SzamozasTeszt, TheMenuTicksThePadInUseAndAChoiceDropsTheInheritedPrefix)
{
    const int ures = Tomb(QString());
    const int ab = Tomb(QStringLiteral("AB"), 1, {}, {}, true);
    // Has to run before the tick is asked for, since it puts the window on the default pad
    // although the pad without prefix comes first in the list.
    const TBizonylattombMenu menu = SzamlaTombMenuBetoltese(db, a);
    ASSERT_EQ(menu.Tetelek.size(), 2);
    EXPECT_EQ(menu.Fejlec, QStringLiteral("Választható számlatömbök:"));
    EXPECT_EQ(menu.Tetelek[0].Felirat, QStringLiteral("Előtag nélkül"));
    EXPECT_EQ(a.BizonylattombId, ab);
    EXPECT_TRUE(a.TombValaszthato);
    EXPECT_EQ(TombMenuPipalt(db, a), ab);

    // From here the tick follows the inherited prefix, not the chosen pad: "ab" finds "AB", an
    // empty prefix finds the first pad because that has none, and "ZZ" finds nothing.
    a.ForrasElotagKell = true;
    a.ForrasElotag = QStringLiteral("ab");
    EXPECT_EQ(TombMenuPipalt(db, a), ab);
    a.ForrasElotag = QString();
    EXPECT_EQ(TombMenuPipalt(db, a), ures);
    a.ForrasElotag = QStringLiteral("ZZ");
    EXPECT_EQ(TombMenuPipalt(db, a), 0);

    // An unknown pad must leave the inherited prefix in force; only the successful choice after it
    // drops the prefix and renumbers.
    EXPECT_FALSE(BizonylattombMenuValasztas(db, a, 9999));
    EXPECT_TRUE(a.ForrasElotagKell);
    EXPECT_TRUE(BizonylattombMenuValasztas(db, a, ures));
    EXPECT_FALSE(a.ForrasElotagKell);
    EXPECT_EQ(a.Fej.ZododoSzam, QStringLiteral("2024/00001"));
}

TEST_F(SzamozasTeszt, OnePadHidesThePadLink)
{
    // An id that no pad of the list has, so the window must move to a listed pad; none is marked
    // default, which leaves the first.
    a.BizonylattombId = 777;
    const int ab = Tomb(QStringLiteral("AB"));
    SzamlaTombMenuBetoltese(db, a);
    EXPECT_EQ(a.BizonylattombId, ab);
    EXPECT_FALSE(a.TombValaszthato);
}

// The hand-written row and the "XY" row are both dated 1 September, later than the three dates
// tried, so any of them passing shows that those rows don't count. The limit is 5 March from the
// issued row: 1 March is refused, and the same day is accepted.
TEST_F(SzamozasTeszt, TheIssueDateMayNotPrecedeThePadsLatestInvoice)
{
    a.BizonylattombId = Tomb(QStringLiteral("AB"));
    Tarolt({"AB2024/00041", 41, "G", QDate(2024, 3, 5)});
    Tarolt({"AB2024/00050", 50, "K", QDate(2024, 9, 1)});
    Tarolt({"XY2024/00002", 2, "G", QDate(2024, 9, 1)});
    struct Eset {
        QDate kelt;
        bool rendben;
    };
    for (const Eset& e :
         {Eset{QDate(2024, 3, 1), false}, Eset{QDate(2024, 3, 5), true}, Eset{QDate(2024, 4, 1), true}}) {
        a.Fej.Kelt = e.kelt;
        // The lock taken by SzamlaszamKiadas lasts until the transaction ends, so each date gets
        // its own. The number is not stored, hence 42 comes back both times.
        AdatbazisTranzakcio tr(db);
        const TBizonylatszam b = SzamlaszamKiadas(db, a);
        EXPECT_EQ(b.Rendben(), e.rendben) << e.kelt.toString().toStdString();
        if (!e.rendben) {
            EXPECT_EQ(b.Hiba, QStringLiteral("A(z) \"AB2024/\" számlatömbben kiállított számlák miatt a számla kelte "
                                             "nem lehet korábbi a következő dátumnál: 2024.03.05."));
            EXPECT_TRUE(b.Szam.isEmpty());
        } else {
            // The draft "K" row does not count for the serial either.
            EXPECT_EQ(b.Szam, QStringLiteral("AB2024/00042"));
        }
    }
}

} // namespace
