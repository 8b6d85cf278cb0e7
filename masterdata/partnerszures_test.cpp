/*
 * Runs the partner filter against a real table. The fixture stores thirty partners whose names and
 * fields differ just enough to expose a wrong match, and Nevek executes the conditions built from
 * the criteria in a and answers the names that pass. Around it stand tests of the criteria table,
 * of the reset, of many single filters, and of the order and ending of the readable lines.
 * Criteria stay in a until they are reset, so the table-driven test resets them before each case.
 * The number clean-up is tested by itself, without a database.
 */
#include "masterdata/partnerszures.h"

#include <functional>
#include <map>

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

class PartnerSzures : public ::testing::Test {
public: // the case table's setters reach the fixture
    void SetUp() override
    {
        // The group must exist before the partners, since one of them refers to its ID, and before
        // the group list is filled further down.
        csoport = k.Sql(
                       QStringLiteral("insert into CSOPORTOK (MEGNEVEZES, TIPUS) values ('Nagyker', 'P') returning ID"))
                      .toInt();
        // The lowest positive payment mode is taken. Without such a row min gives NULL, which
        // reads as 0 and stops the setup at the assertion.
        fizmod = k.Sql(QStringLiteral("select min(ID) from FIZMOD where ID>0")).toInt();
        ASSERT_GT(fizmod, 0);
        // The same word at the start, at the start in lower case and at the end of a name tells
        // the match modes apart. The third of these partners is also the only hidden one.
        Uj(QStringLiteral("Kovács Kft."),
           {{"szlavaros", QStringLiteral("Budapest")}, {"kedvezmeny", QStringLiteral("5")}});
        Uj(QStringLiteral("kovácsné Bt."), {{"kedvezmeny", QStringLiteral("12.5")}, {"csoport1", csoport}});
        Uj(QStringLiteral("Nagy és Kovács"), {{"kedvezmeny", QStringLiteral("20")}, {"torolt", QStringLiteral("T")}});
        // If "%" worked as a wildcard, a search for "50%" would find the "500" partner too. These
        // two are also the only ones with an invoicing kind.
        Uj(QStringLiteral("50% Akció Kft."), {{"zododozasimod", QStringLiteral("P")}});
        Uj(QStringLiteral("500 Akció Kft."), {{"zododozasimod", QStringLiteral("E")}});
        // An unescaped "_" stands for any single character in LIKE, so "A_B" would then find "AxB"
        // as well.
        Uj(QStringLiteral("A_B Kft."), {{"fizmodkod", fizmod}});
        Uj(QStringLiteral("AxB Kft."), {{"arkategid", 2}});
        // A backslash taken as the LIKE escape would make "C\D" look for "CD", the name stored on
        // the following line.
        Uj(QStringLiteral("C\\D Kft."), {{"bankzododoszam", QStringLiteral("11773016-11111111")}});
        Uj(QStringLiteral("CD Kft."), {{"megjegyzes", QStringLiteral("Fontos ügyfél")}});
        // The apostrophe would end an SQL literal early if the filter did not quote it.
        Uj(QStringLiteral("O'Brien Ltd."), {{"megjegyzesszla", QStringLiteral("Szállítás hétfőn")}});
        // Twenty partners without any special field, which a working filter has to leave out and a
        // filter without effect lets through.
        for (int i = 1; i <= 20; ++i)
            Uj(QStringLiteral("Partner %1").arg(i, 2, 10, QLatin1Char('0')), {});

        ASSERT_TRUE(CsoportListaFeltoltes(k.ceg, QStringLiteral("CSOPORTOK"),
                                          QStringLiteral("tipus='P' and torolt is null"), QString(), true,
                                          a.PartnerCsop1Szures, QStringLiteral("MEGNEVEZES"), QStringLiteral("ID")));
        ASSERT_TRUE(CsoportListaFeltoltes(k.ceg, QStringLiteral("FIZMOD"), QStringLiteral("torolt is null"), QString(),
                                          true, a.FizmodSzures, QStringLiteral("MEGNEVEZES"), QStringLiteral("ID")));
        ArkategoriaListaFeltoltes(k.ceg, a.ArkategoriaSzures);
        // Comes after the lists are filled, so any tick left by the filling goes. It also sets the
        // two note modes to 1, where a newly constructed a has 0.
        PartnerSzuresTorlese(a);
    }

    void Uj(const QString& nev, const std::map<QString, QVariant>& mezok)
    {
        // Column names are pasted into the statement while the values are bound, so names with
        // "%", "_", a backslash or an apostrophe are stored exactly as written. Columns not in the
        // map keep the table's default.
        QStringList oszlopok{QStringLiteral("szlanev")};
        QStringList jelek{QStringLiteral("?")};
        QVariantList ertekek{nev};
        for (const auto& [o, v] : mezok) {
            oszlopok << o;
            jelek << QStringLiteral("?");
            ertekek << v;
        }
        // The id is kept under the name, so each partner of the fixture needs a name of its own; a
        // repeated one would replace the earlier id.
        ids[nev] = k.Sql(QStringLiteral("insert into UGYFEL (%1) values (%2) returning ID")
                             .arg(oszlopok.join(u','), jelek.join(u',')),
                         ertekek)
                       .toInt();
    }

    // The names the register's conditions let through.
    QStringList Nevek(bool vegyes = false)
    {
        QStringList feltetelek, leiras;
        PartnerSzuresFeltetelek(a, vegyes, feltetelek, leiras);
        QSqlQuery q(k.ceg);
        // The base query already has a where clause because each condition begins with " AND ".
        // Ordering by id gives the order of insertion, so results can be compared as whole lists.
        const QString sql = QStringLiteral("select u.szlanev from ugyfel u where u.id>0 \n") + feltetelek.join(u'\n')
                            + QStringLiteral("\norder by u.id");
        // The failure message carries the statement. The test then goes on with an empty result.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList ki;
        while (q.next())
            ki << q.value(0).toString();
        return ki;
    }

    // Gives every partner only while a is in its reset state, so call it before setting a
    // criterion.
    QStringList Mind() { return Nevek(); }

    static void Tick(TSzuresCsopArray& t, const QString& felirat)
    {
        // A label that is not in the list ticks nothing and raises no error; the filter would then
        // let every partner through.
        for (TSzuresCsopRecord& r : t)
            if (r.Felirat == felirat)
                r.Kijelolt = true;
    }

    teszt::TorzsKornyezet k;
    TPartnerSzuroAdatok a;
    std::map<QString, int> ids;
    int csoport = 0;
    int fizmod = 0;
};

TEST_F(PartnerSzures, KriteriumTablaASemaOszlopaitHasznalja)
{
    const auto t = PartnerSzovegKriteriumok();
    ASSERT_EQ(t.size(), static_cast<std::size_t>(PartnerSzoveg::Darab));
    EXPECT_STREQ(t[static_cast<int>(PartnerSzoveg::Bankszamlaszam)].Oszlop, "u.bankzododoszam");
    EXPECT_STREQ(t[static_cast<int>(PartnerSzoveg::Telefonszam)].Nev, "telefonszam");
    EXPECT_STREQ(t[static_cast<int>(PartnerSzoveg::Telefonszam)].Oszlop, "u.telefon");
    // Every column exists: a condition on each runs on the real table.
    QString sql = QStringLiteral("select count(*) from ugyfel u where u.id>0");
    for (const TSzovegKriteriumLeiras& l : t) {
        // The two note criteria, and no others, offer the two-choice mode.
        EXPECT_EQ(l.KetValasztasos, QString::fromLatin1(l.Nev).startsWith(QLatin1String("megjegyzes"))) << l.Nev;
        // "or true" lets each row pass, so the values do not matter, yet the server still has to
        // resolve the column name and fails on an unknown one.
        sql += QStringLiteral(" and (") + QString::fromLatin1(l.Oszlop) + QStringLiteral(" is null or true)");
    }
    QSqlQuery q(k.ceg);
    EXPECT_TRUE(q.exec(sql));
}

TEST_F(PartnerSzures, TorlesUtanNincsFeltetelEsLeiras)
{
    // Both modes are set away from their defaults, 2 for the name and 0 for the note, so the reset
    // has to restore 0 and 1 and not merely clear the texts.
    a[PartnerSzoveg::Nev] = {QStringLiteral("x"), 2};
    a[PartnerSzoveg::Megjegyzes] = {QStringLiteral("y"), 0};
    a.Kodtol = QStringLiteral("3");
    a.Kedvig = QStringLiteral("5");
    a.PartnerCsop1Szures.first().Kijelolt = true;
    a.Statusz = 0;
    a.ZododozasiMod = 1;
    PartnerSzuresTorlese(a);

    QStringList feltetelek, leiras;
    // Mixed invoicing is switched on, otherwise a kind left over from before the reset would go
    // unnoticed.
    EXPECT_FALSE(PartnerSzuresFeltetelek(a, true, feltetelek, leiras));
    EXPECT_TRUE(feltetelek.isEmpty());
    EXPECT_TRUE(leiras.isEmpty());
    EXPECT_EQ(a[PartnerSzoveg::Nev].Mod, 0);
    EXPECT_EQ(a[PartnerSzoveg::Megjegyzes].Mod, 1);
    EXPECT_EQ(a[PartnerSzoveg::Megjegyzesszla].Mod, 1);
    EXPECT_EQ(a.PartnerCsop1Szures.size(), 2); // entries stay, only the ticks go
    EXPECT_EQ(a.Statusz, PartnerStatuszMind);
    EXPECT_EQ(a.ZododozasiMod, PartnerZododozasiModMind);
}

TEST_F(PartnerSzures, FeltetelekASzerveren)
{
    const QStringList mind = Mind();
    // Ten named partners and twenty numbered ones. The expected lists below derive from this one,
    // so a wrong count ends the test here.
    ASSERT_EQ(mind.size(), 30);
    QStringList aktivak = mind;
    aktivak.removeAll(QStringLiteral("Nagy és Kovács"));

    struct Eset {
        const char* nev;
        std::function<void(PartnerSzures&)> beallit;
        QStringList vart; // empty: every row
        bool vegyes = false;
    };
    const QString kov = QStringLiteral("Kovács Kft.");
    const QString kovne = QStringLiteral("kovácsné Bt.");
    const QString nagy = QStringLiteral("Nagy és Kovács");
    const Eset esetek[] = {
        {"kezdődik, kisbetűvel",
         [](PartnerSzures& f) {
             // Upper-case input finds both names beginning with the word whatever their case, but
             // not "Nagy és Kovács", where it comes last.
             f.a[PartnerSzoveg::Nev] = {QStringLiteral("KOV"), 0};
         },
         {kov, kovne}},
        {"pontosan, kisbetűvel",
         [](PartnerSzures& f) {
             // Mode 1 compares the whole name but still ignores case.
             f.a[PartnerSzoveg::Nev] = {QStringLiteral("kovács kft."), 1};
         },
         {kov}},
        {"tartalmazza",
         [](PartnerSzures& f) {
             f.a[PartnerSzoveg::Nev] = {QStringLiteral("kovács"), 2};
         },
         {kov, kovne, nagy}},
        {"százalékjel szövegként",
         [](PartnerSzures& f) {
             f.a[PartnerSzoveg::Nev] = {QStringLiteral("50%"), 2};
         },
         {QStringLiteral("50% Akció Kft.")}},
        {"aláhúzás szövegként",
         [](PartnerSzures& f) {
             f.a[PartnerSzoveg::Nev] = {QStringLiteral("A_B"), 0};
         },
         {QStringLiteral("A_B Kft.")}},
        {"fordított perjel szövegként",
         [](PartnerSzures& f) {
             f.a[PartnerSzoveg::Nev] = {QStringLiteral("C\\D"), 2};
         },
         {QStringLiteral("C\\D Kft.")}},
        {"aposztróf, kezdődik",
         [](PartnerSzures& f) {
             f.a[PartnerSzoveg::Nev] = {QStringLiteral("o'bri"), 0};
         },
         {QStringLiteral("O'Brien Ltd.")}},
        {"aposztróf, pontosan",
         [](PartnerSzures& f) {
             f.a[PartnerSzoveg::Nev] = {QStringLiteral("O'Brien Ltd."), 1};
         },
         {QStringLiteral("O'Brien Ltd.")}},
        {"város",
         [](PartnerSzures& f) {
             f.a[PartnerSzoveg::Varos] = {QStringLiteral("buda"), 0};
         },
         {kov}},
        {"bankszámlaszám a séma oszlopán",
         [](PartnerSzures& f) {
             f.a[PartnerSzoveg::Bankszamlaszam] = {QStringLiteral("1111"), 2};
         },
         {QStringLiteral("C\\D Kft.")}},
        {"megjegyzés tartalmazza",
         [](PartnerSzures& f) {
             // For a note, mode 1 means "contains". The upper-case accented letters must match
             // "Fontos ügyfél", so case folding has to work beyond ASCII.
             f.a[PartnerSzoveg::Megjegyzes] = {QStringLiteral("ÜGYFÉL"), 1};
         },
         {QStringLiteral("CD Kft.")}},
        {"megjegyzés kezdődik",
         [](PartnerSzures& f) {
             // The note begins with "Fontos", so nothing may be found; the "-" below stands for an
             // empty result.
             f.a[PartnerSzoveg::Megjegyzes] = {QStringLiteral("ügyfél"), 0};
         },
         {QStringLiteral("-")}},
        {"számla megjegyzés",
         [](PartnerSzures& f) {
             f.a[PartnerSzoveg::Megjegyzesszla] = {QStringLiteral("szállítás"), 0};
         },
         {QStringLiteral("O'Brien Ltd.")}},
        {"kódtartomány",
         [](PartnerSzures& f) {
             // The two partners were inserted one after the other, and both limits belong to the
             // range, so exactly these two are expected.
             f.a.Kodtol = QString::number(f.ids[QStringLiteral("kovácsné Bt.")]);
             f.a.Kodig = QString::number(f.ids[QStringLiteral("Nagy és Kovács")]);
         },
         {kovne, nagy}},
        {"kódtartomány nem szám határral",
         [](PartnerSzures& f) {
             // The upper limit is no number, and every row is expected although the lower one is
             // valid.
             f.a.Kodtol = QStringLiteral("2");
             f.a.Kodig = QStringLiteral("x");
         },
         {}},
        {"kedvezménytartomány",
         [](PartnerSzures& f) {
             // 12.5 lies inside the range and 20 on its upper limit, which counts as inside; the
             // partner with 5 stays out.
             f.a.Kedvtol = QStringLiteral("10");
             f.a.Kedvig = QStringLiteral("20");
         },
         {kovne, nagy}},
        {"kedvezmény ahogy a mező mutatja",
         [](PartnerSzures& f) { f.a.Kedvtol = QStringLiteral("12,50 %"); },
         {kovne, nagy}},
        {"kedvezmény nem szám", [](PartnerSzures& f) { f.a.Kedvig = QStringLiteral("sok"); }, {}},
        {"csak (Üres) csoport", [](PartnerSzures& f) { Tick(f.a.PartnerCsop1Szures, SzuresUresFelirat); },
         [&] {
             // Only kovácsné has a group, so the choice for an empty group must give everyone
             // else.
             QStringList l = mind;
             l.removeAll(kovne);
             return l;
         }()},
        {"egy csoport", [](PartnerSzures& f) { Tick(f.a.PartnerCsop1Szures, QStringLiteral("Nagyker")); }, {kovne}},
        {"fizetési mód",
         [](PartnerSzures& f) {
             // Ticked by id and not by label, since the name of the payment mode picked in SetUp
             // is not known here.
             for (TSzuresCsopRecord& r : f.a.FizmodSzures)
                 r.Kijelolt = r.Ertek == QString::number(f.fizmod);
         },
         {QStringLiteral("A_B Kft.")}},
        {"árkategória",
         [](PartnerSzures& f) { f.a.ArkategoriaSzures[1].Kijelolt = true; },
         {QStringLiteral("AxB Kft.")}},
        {"csak aktív", [](PartnerSzures& f) { f.a.Statusz = 0; }, aktivak},
        {"csak rejtett", [](PartnerSzures& f) { f.a.Statusz = 1; }, {nagy}},
        {"papír számlás, vegyes módban",
         [](PartnerSzures& f) { f.a.ZododozasiMod = 0; },
         {QStringLiteral("50% Akció Kft.")},
         true},
        {"elektronikus, vegyes módban",
         [](PartnerSzures& f) { f.a.ZododozasiMod = 1; },
         {QStringLiteral("500 Akció Kft.")},
         true},
        {"papír számlás, nem vegyes módban nem szűr", [](PartnerSzures& f) { f.a.ZododozasiMod = 0; }, {}, false},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Without this the criteria of the previous case would narrow the next one.
        PartnerSzuresTorlese(a);
        e.beallit(*this);
        // An empty expectation already means every row, so a case that expects no row at all is
        // marked with a single "-", which is turned into an empty list here.
        QStringList vart = e.vart.isEmpty() ? mind : e.vart;
        if (vart == QStringList{QStringLiteral("-")})
            vart.clear();
        EXPECT_EQ(Nevek(e.vegyes), vart);
    }

    // The partners whose invoicing kind was never set.
    PartnerSzuresTorlese(a);
    // Thirty partners less the one with "P" and the one with "E".
    a.ZododozasiMod = 2;
    EXPECT_EQ(Nevek(true).size(), 28);
}

TEST_F(PartnerSzures, LeirasSorrendjeEsLezarasa)
{
    a.Kodtol = QStringLiteral("5");
    a.Kodig = QStringLiteral("10");
    a[PartnerSzoveg::Nev] = {QStringLiteral("Kovács"), 1};
    // The general note is set before the invoice note, yet the expected lines have them the other
    // way round: the builder decides the order, not the assignments.
    a[PartnerSzoveg::Megjegyzes] = {QStringLiteral("sürgős"), 1};
    a[PartnerSzoveg::Megjegyzesszla] = {QStringLiteral("átutalás"), 0};
    // Ticking only sets flags on the entries, so the order of these two calls has no influence on
    // the line.
    Tick(a.PartnerCsop1Szures, QStringLiteral("Nagyker"));
    Tick(a.PartnerCsop1Szures, SzuresUresFelirat);
    a.Statusz = 0;
    a.ZododozasiMod = 2;

    QStringList feltetelek, leiras;
    ASSERT_TRUE(PartnerSzuresFeltetelek(a, true, feltetelek, leiras));
    // Closes the description by turning the comma of the last line into a full stop; the lines
    // before it keep theirs.
    SzuresLeirasLezarasa(leiras);
    EXPECT_EQ(leiras, (QStringList{
                          QStringLiteral("ügyfélkód 5 - 10,"),
                          QStringLiteral("a név: \"Kovács\" ,"),
                          QStringLiteral("a számla megjegyzés \"átutalás\" részlettel kezdődik,"),
                          QStringLiteral("a megjegyzés \"sürgős\" részletet tartalmazza,"),
                          QStringLiteral("a partnercsoport \"Nagyker\", \"(Üres)\","),
                          QStringLiteral("csak aktív (nem rejtett) partnerek megjelenítése,"),
                          QStringLiteral("csak ahol a számla típus nincs meghatározva."),
                      }));
    EXPECT_EQ(feltetelek.first(), QStringLiteral(" AND u.id>=5"));
    // The status comes next to last and the invoicing kind last, whatever number of conditions the
    // criteria before them produced.
    EXPECT_EQ(feltetelek.at(feltetelek.size() - 2), QStringLiteral(" AND u.torolt is null "));
    EXPECT_EQ(feltetelek.last(), QStringLiteral(" AND u.zododozasimod is null "));

    // Without mixed invoicing the kind neither filters nor shows.
    QStringList f2, l2;
    // New lists are needed because the builder appends; the earlier results would otherwise be
    // counted again.
    ASSERT_TRUE(PartnerSzuresFeltetelek(a, false, f2, l2));
    // Seven lines less the one for the kind. The last keeps its comma because this list is not
    // closed.
    EXPECT_EQ(l2.size(), 6);
    EXPECT_EQ(l2.last(), QStringLiteral("csak aktív (nem rejtett) partnerek megjelenítése,"));
}

TEST(SzuroSzamSzoveg, AMezoFormajabol)
{
    // The pairs hold UTF-8 text, so the no-break space arrives as one character and must vanish
    // like a plain blank. In "5 x7" the last piece contains a digit, so it is no unit and stays,
    // giving "5x7", which is still no number. "abc" is kept for the same purpose: bad input must
    // remain visible to the range builder.
    const struct {
        const char* be;
        const char* ki;
    } esetek[] = {
        {"12,50 %", "12,50"},
        {"12,5%", "12,5"},
        {" -3 ", "-3"},
        {"1 234,50 Ft", "1234,50"},
        {"1\u00a0234,50 Ft", "1234,50"},
        {"abc", "abc"},
        {"", ""},
        {"5 x7", "5x7"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(SzuroSzamSzoveg(QString::fromUtf8(e.be)), QString::fromUtf8(e.ki)) << e.be;
}

} // namespace
