/*
 * Tests the line merge and the note handling against a seeded company database and an edit session
 * created in it. The fixture supplies the connection, the VAT rate ids and a line builder, and a
 * derived fixture adds note templates. Most tests run a table of cases, with SCOPED_TRACE or a
 * streamed value naming the one that failed. Merge cases recreate the session before inserting
 * their lines, and note cases start from a new state object, so no case sees the leftovers of
 * another.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "core/cegesseed.h"
#include "core/lekerdezes.h"
#include "core/szovegrutinok.h"
#include "invoice/szamlamegjegyzes.h"
#include "invoice/szamlamunkamenet.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// The visible text of a note, without the blank end that the closing paragraph leaves, so
// expectations can be written as plain strings.
QString Lathato(const QString& rtf)
{
    return RtfSimaSzoveg(rtf).trimmed();
}

// A company with captions and languages, an empty edit session, and EUR with two amount
// decimals beside the forint's none.
class MegjegyzesTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = k.ceg;
        ASSERT_TRUE(NyelvekFeltoltese(db));
        ASSERT_TRUE(ForditasFeltoltese(db));
        k.Sql(QStringLiteral("insert into devizanem (megnevezes, tizedesear, tizedesresz, tizedesveg, hpmaxnapizaro) "
                             "values ('EUR', 4, 2, 2, 0)"));
        // The VAT rows are looked up by rate, so the tests do not depend on the ids the seed
        // happens to give.
        afa27 = k.Sql(QStringLiteral("select id from afakulcs where kulcs = 27")).toInt();
        afa5 = k.Sql(QStringLiteral("select id from afakulcs where kulcs = 5")).toInt();
        ASSERT_GT(afa27, 0);
        ASSERT_FALSE(SzamlaMunkamenetLetrehozasa(db, 0));
        a.Fej.Devizanem = QStringLiteral("EUR");
    }

    // Builds a line whose unit prices equal its undiscounted prices and whose amounts are plain
    // unrounded products. Rounded amounts found after a merge can therefore only come from the
    // recomputation.
    TBizonylatTetel Tetel(const char* nev, const char* mennyiseg, const char* netto, const char* brutto)
    {
        TBizonylatTetel t;
        t.TermekId = 5;
        t.TermekNev = QString::fromUtf8(nev);
        t.TermekKod = QStringLiteral("K-1");
        t.Mee = QStringLiteral("db");
        t.Mennyiseg = P(mennyiseg);
        t.EgysegarNetto = P(netto);
        t.EgysegarBrutto = P(brutto);
        t.OrigEgysegarNetto = P(netto);
        t.OrigEgysegarBrutto = P(brutto);
        t.AfaKod = afa27;
        t.Netto = t.EgysegarNetto * t.Mennyiseg;
        t.Brutto = t.EgysegarBrutto * t.Mennyiseg;
        t.Afa = t.Brutto - t.Netto;
        return t;
    }
    int Beszur(const TBizonylatTetel& t) { return TetelBeszurasa(db, TempSzamlaTetel, t); }

    teszt::TorzsKornyezet k;
    QSqlDatabase db;
    TSzamlaAllapot a;
    int afa27 = 0;
    int afa5 = 0;
};

// Checks each pricing mode against the currency's decimals, since both decide which amount is
// computed first and which is derived from it.
TEST_F(MegjegyzesTeszt, IdenticalLinesAreMergedWithAmountsRecomputedByThePricing)
{
    struct Eset {
        const char* leiras;
        const char* deviza;
        bool bruttoar;
        const char* netto;
        const char* brutto;
        const char* m1;
        const char* m2;
        // expected merged line
        const char* vartNetto;
        const char* vartAfa;
        const char* vartBrutto;
        const char* vartEgysegNetto;
        const char* vartEgysegBrutto;
    };
    // First case: 5 × 100.5 is 502.5, its 27% is 135.675 and rounds to 135.68, the gross is 638.18
    // and a fifth of it 127.636. At 0 decimals the net rounds to 503 first, the VAT of 135.81 to
    // 136, and 639 / 5 gives 127.8.
    const Eset esetek[] = {
        {"net pricing, 2 decimals", "EUR", false, "100.5", "127.635", "2", "3", "502.5", "135.68", "638.18", "100.5",
         "127.636"},
        {"net pricing, 0 decimals", "Ft", false, "100.5", "127.635", "2", "3", "503", "136", "639", "100.5", "127.8"},
        {"gross pricing, 2 decimals", "EUR", true, "393.7008", "500", "1", "1", "787.4", "212.6", "1000", "393.7",
         "500"},
        // 1000 gross has no net at 0 decimals whose VAT gives it back: the gross follows the net.
        {"gross pricing, 0 decimals", "Ft", true, "393.7008", "500", "1", "1", "787", "212", "999", "393.5", "500"},
        {"negative quantities", "EUR", false, "10", "12.7", "-2", "-1.5", "-35", "-9.45", "-44.45", "10", "12.7"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.leiras);
        // A new session drops the lines of the previous case, which would otherwise be counted
        // below and could merge with the new ones.
        ASSERT_FALSE(SzamlaMunkamenetLetrehozasa(db, 0));
        k.Beallitas(QStringLiteral("Bruttóár használat"), e.bruttoar ? QStringLiteral("1") : QStringLiteral("0"));
        a.Fej.Devizanem = QString::fromLatin1(e.deviza);
        const int elso = Beszur(Tetel("Alma", e.m1, e.netto, e.brutto));
        // A different product between the two equal lines shows that repeats need not be
        // neighbours and that an unrelated line survives.
        Beszur(Tetel("Körte", "1", "7", "8.89"));
        Beszur(Tetel("Alma", e.m2, e.netto, e.brutto));

        // Has to exist before the merge, so that a warning shown during the call is recorded.
        teszt::UzenetFigyelo figyelo;
        EXPECT_TRUE(TobbtetelGongyolese(db, a));
        EXPECT_TRUE(figyelo.uzenetek.empty());
        const auto tetelek = TetelekBetoltese(db, TempSzamlaTetel);
        ASSERT_EQ(tetelek.size(), 2);
        // The merged set is rebuilt in name order, so the line has a new id.
        const auto alma = std::find_if(tetelek.begin(), tetelek.end(),
                                       [](const TBizonylatTetel& t) { return t.TermekNev == u"Alma"; });
        ASSERT_NE(alma, tetelek.end());
        EXPECT_GT(alma->Id, elso);
        EXPECT_EQ(alma->Mennyiseg, P(e.m1) + P(e.m2));
        EXPECT_EQ(alma->Netto, P(e.vartNetto));
        EXPECT_EQ(alma->Afa, P(e.vartAfa));
        EXPECT_EQ(alma->Brutto, P(e.vartBrutto));
        EXPECT_EQ(alma->EgysegarNetto, P(e.vartEgysegNetto));
        EXPECT_EQ(alma->EgysegarBrutto, P(e.vartEgysegBrutto));
        // The undiscounted price belongs to what is compared, not to what is recomputed, so it
        // must come through unchanged.
        EXPECT_EQ(alma->OrigEgysegarNetto, P(e.netto));
    }
}

// Changes one compared column at a time, so a comparison dropped from AzonosTetel makes exactly
// its own case fail.
TEST_F(MegjegyzesTeszt, LinesDifferingInAnyComparedColumnStaySeparate)
{
    struct Eset {
        const char* leiras;
        // A plain function pointer, so the lambdas cannot capture anything; the id of the 5% rate,
        // known only at run time, is passed in as an argument.
        void (*valtoztat)(TBizonylatTetel&, int afa5);
        bool osszevonva;
    };
    const Eset esetek[] = {
        {"same note in other case and blanks",
         [](TBizonylatTetel& t, int) { t.Megjegyzes = QStringLiteral(" PIROS "); }, true},
        {"other note", [](TBizonylatTetel& t, int) { t.Megjegyzes = QStringLiteral("zöld"); }, false},
        {"other discount", [](TBizonylatTetel& t, int) { t.Kedvezmeny = P("10"); }, false},
        {"other product", [](TBizonylatTetel& t, int) { t.TermekId = 6; }, false},
        {"other unit", [](TBizonylatTetel& t, int) { t.Mee = QStringLiteral("kg"); }, false},
        {"no product code", [](TBizonylatTetel& t, int) { t.TermekKod.clear(); }, false},
        {"other customs number", [](TBizonylatTetel& t, int) { t.Vtsz = QStringLiteral("8471"); }, false},
        {"other VAT rate", [](TBizonylatTetel& t, int afa) { t.AfaKod = afa; }, false},
        {"other undiscounted price", [](TBizonylatTetel& t, int) { t.OrigEgysegarNetto = P("11"); }, false},
        {"other net price", [](TBizonylatTetel& t, int) { t.EgysegarNetto = P("10.01"); }, false},
    };
    // Net pricing is needed for the last case: under gross pricing the net unit price is not
    // compared and those lines would merge.
    k.Beallitas(QStringLiteral("Bruttóár használat"), QStringLiteral("0"));
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.leiras);
        ASSERT_FALSE(SzamlaMunkamenetLetrehozasa(db, 0));
        TBizonylatTetel t1 = Tetel("Alma", "1", "10", "12.7");
        t1.Megjegyzes = QStringLiteral("piros");
        // Copied after the note is set, so the two lines differ in nothing but what the case
        // changes.
        TBizonylatTetel t2 = t1;
        e.valtoztat(t2, afa5);
        Beszur(t1);
        Beszur(t2);
        EXPECT_EQ(TobbtetelGongyolese(db, a), e.osszevonva);
        EXPECT_EQ(TetelekBetoltese(db, TempSzamlaTetel).size(), e.osszevonva ? 1 : 2);
    }
}

// Alma merges to 2 and passes the added check, while Barack would reach 6 + 6 = 12 and violates
// it. Each stored 6 is below 10, so the constraint itself can be added. The failure thus comes
// after one successful update.
TEST_F(MegjegyzesTeszt, AFailedMergeLeavesEveryLineAsItWas)
{
    Beszur(Tetel("Alma", "1", "10", "12.7"));
    Beszur(Tetel("Barack", "6", "10", "12.7"));
    Beszur(Tetel("Alma", "1", "10", "12.7"));
    Beszur(Tetel("Barack", "6", "10", "12.7"));
    // Taken before the constraint and the merge, as the state that must be restored.
    const auto elotte = TetelekBetoltese(db, TempSzamlaTetel);
    // The second merged line cannot be stored; the first one merges fine.
    ASSERT_NO_THROW(LekerdezesFuttatas(
        db, QStringLiteral("alter table tempszamlatetel add constraint kicsi check (mennyiseg < 10)")));

    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(TobbtetelGongyolese(db, a));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("A bizonylaton lévő tételek összevonása nem sikerült! Ellenőrizze a tételeket!"));
    // Had the first update outlived the failure, Alma would show a quantity of 2 here.
    EXPECT_EQ(TetelekBetoltese(db, TempSzamlaTetel), elotte);
}

// With a second language of 1 the invoice is purely Hungarian and gets the fixed sentences; with 2
// it gets the captions in both languages. The list "12,15" is reworked only in the Hungarian
// sentence and stays as it is after a caption.
TEST_F(MegjegyzesTeszt, TheSourceNoteNamesTheDocumentsInTheInvoicesLanguages)
{
    struct Eset {
        const char* tipus;
        const char* szarmaztatas;
        int nyelv2;
        const char* vart;
    };
    const Eset esetek[] = {
        {"TELJIGAZOLAS", "2024.05.20.", 1,
         "Ez a számla a 2024.05.20. teljesítési dátumú teljesítési igazolás alapján készült."},
        {"SZALLITOLEVEL", "SZ2024/00001 (2024.05.02.), SZ2024/00002 (2024.05.03.)", 1,
         "A számla a következő szállítólevél alapján készült: SZ2024/00001 (2024.05.02.), SZ2024/00002 (2024.05.03.)"},
        {"DIJBEKERO", "20", 1, "Ez a számla a(z) 20. sorszámú díjbekérő alapján készült."},
        {"ARAJANLAT", "12", 1, "Ez a számla a(z) 12. sorszámú árajánlat alapján készült."},
        {"ARAJANLAT", "12,15", 1, "Ez a számla a(z) 12., 15. sorszámú árajánlatok alapján készült."},
        {"ARAJANLAT", "12,15", 2, "Árajánlat sorszáma / Price offer number: 12,15"},
        {"SZALLITOLEVEL", "SZ2024/00001 (2024.05.02.)", 2,
         "Szállítólevél sorszáma / Delivery note number: SZ2024/00001 (2024.05.02.)"},
        {"DIJBEKERO", "20", 2, "Díjbekérő sorszáma / Pro forma number: 20"},
        {"TELJIGAZOLAS", "2024.05.20.", 2,
         "Teljesítési igazolás alapján / Based on the certificate of completion (Teljesítés időpontja / Date of "
         "supply: 2024.05.20.)"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.vart);
        TSzamlaAllapot s;
        s.Nyitas.ForrasTipus = QString::fromLatin1(e.tipus);
        s.SzarmaztatasSzoveg = QString::fromUtf8(e.szarmaztatas);
        s.Fej.NyelvMasod = e.nyelv2;
        // An upper note already present must give way, since a source text replaces it whatever it
        // holds.
        s.Fej.FelsoMegjegyzes = QStringLiteral("régi");
        SzarmaztatasMegjelenitese(db, s);
        EXPECT_EQ(s.GeneraltMegjegyzes, QString::fromUtf8(e.vart));
        EXPECT_EQ(Lathato(s.Fej.FelsoMegjegyzes), QString::fromUtf8(e.vart));
    }
}

// Checks the generated text by itself first, then how SzarmaztatasMegjelenitese chooses between
// writing it and clearing it.
TEST_F(MegjegyzesTeszt, ThePreviousInvoiceNoteListsTheOffsetInvoices)
{
    struct Eset {
        const char* lista;
        int nyelv2;
        const char* vart;
    };
    const Eset esetek[] = {
        {"", 1, ""},
        {"|AB2024/00003|", 1, "Előzmény számla: AB2024/00003"},
        {"|AB2024/00003|AB2024/00007|", 1, "Előzmény számla: AB2024/00003, AB2024/00007"},
        {"|AB2024/00003|", 2, "Előzmény számla / Invoice reference number: AB2024/00003"},
    };
    for (const Eset& e : esetek) {
        TSzamlaAllapot s;
        s.BeszamitottZododok = QString::fromLatin1(e.lista);
        s.Fej.NyelvMasod = e.nyelv2;
        EXPECT_EQ(GenerateElolegszamlaMegjegyzes(db, s), QString::fromUtf8(e.vart)) << e.lista;
    }

    // Without a source the note follows the offset invoices while the upper note is not blank.
    TSzamlaAllapot s;
    s.BeszamitottZododok = QStringLiteral("|AB2024/00003|");
    s.GeneraltMegjegyzes = QStringLiteral("régi");
    // Even a handwritten note is replaced: in this branch its content does not matter, only that
    // something visible stands there.
    s.Fej.FelsoMegjegyzes = QStringLiteral("Kézzel írt");
    SzarmaztatasMegjelenitese(db, s);
    EXPECT_EQ(Lathato(s.Fej.FelsoMegjegyzes), QStringLiteral("Előzmény számla: AB2024/00003"));
    // Blanks alone count as an empty note. The generated text is dropped, and as nothing is left
    // to write, the two blanks stay.
    s.Fej.FelsoMegjegyzes = QStringLiteral("  ");
    SzarmaztatasMegjelenitese(db, s);
    EXPECT_TRUE(s.GeneraltMegjegyzes.isEmpty());
    EXPECT_EQ(s.Fej.FelsoMegjegyzes, QStringLiteral("  "));
}

class SablonTeszt : public MegjegyzesTeszt {
protected:
    // Adds an invoice template and returns its id. A template that is not the default gets a null
    // mark rather than a letter, which must read as false.
    int Sablon(const QString& nev, const QString& felso, const QString& also, bool alap)
    {
        return k
            .Sql(QStringLiteral("insert into megjegysablon (megnevezes, tipus, felsosablon, alsosablon, "
                                "alapertelmezett) values (?, 'S', ?, ?, ?) returning id"),
                 {nev, felso, also, alap ? QVariant(QStringLiteral("T")) : QVariant()})
            .toInt();
    }
    // A small RTF document with one named font at \fs24, that is 12 points; the tests look for
    // both in the rewritten note.
    static QString Rtf(const QString& betu, const QString& szoveg)
    {
        return QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 ") + betu
               + QStringLiteral(";}}\\viewkind4\\uc1\\pard\\f0\\fs24 ") + szoveg + QStringLiteral("\\par}");
    }
};

TEST_F(SablonTeszt, TheBoxIsShownUnlessThereIsNoneOrOnlyTheDefault)
{
    // A leftover choice, to show that the call resets it even when it answers that no box is
    // needed.
    a.SablonId = 9;
    EXPECT_FALSE(SablonValasztasKell(db, a));
    EXPECT_EQ(a.SablonId, 0);
    Sablon(QStringLiteral("Alap"), {}, {}, true);
    EXPECT_FALSE(SablonValasztasKell(db, a));
    // Leaves a single template that is not the default, which already needs the box.
    k.Sql(QStringLiteral("update megjegysablon set alapertelmezett = null"));
    EXPECT_TRUE(SablonValasztasKell(db, a));
    Sablon(QStringLiteral("Másik"), {}, {}, true);
    EXPECT_TRUE(SablonValasztasKell(db, a));
    // Templates of other documents do not count.
    k.Sql(QStringLiteral("delete from megjegysablon"));
    k.Sql(QStringLiteral("insert into megjegysablon (megnevezes, tipus) values ('Z1', 'Z'), ('Z2', 'Z')"));
    EXPECT_FALSE(SablonValasztasKell(db, a));
}

// Follows one state through successive choices, so the order of the blocks matters: each starts
// from the notes and the source text the previous one left.
TEST_F(SablonTeszt, ChoosingATemplateKeepsTheGeneratedNoteInTheTemplatesFont)
{
    const QString felso = Rtf(QStringLiteral("Palatino Linotype"), QStringLiteral("Fels\\'f5 sablon"));
    const QString also = Rtf(QStringLiteral("Arial"), QStringLiteral("Als\\'f3 sablon"));
    const int id = Sablon(QStringLiteral("Levél"), felso, also, false);

    // A user's own upper note gives way to the template.
    a.Fej.FelsoMegjegyzes = QStringLiteral("saját");
    // No generated text exists yet, so the template's own upper text is taken over byte for byte.
    SablonValasztas(db, a, id);
    EXPECT_EQ(a.SablonId, id);
    EXPECT_EQ(a.Fej.FelsoMegjegyzes, felso);
    EXPECT_EQ(a.Fej.AlsoMegjegyzes, also);
    EXPECT_EQ(Lathato(a.Fej.AlsoMegjegyzes), QStringLiteral("Alsó sablon"));

    // The generated source note stays, written in the template's first font and size.
    a.Nyitas.ForrasTipus = QStringLiteral("DIJBEKERO");
    a.SzarmaztatasSzoveg = QStringLiteral("20");
    // Forgets the template chosen above. Otherwise the source note would be written in Palatino at
    // once, and the later font check would prove nothing.
    a.SablonFelsoSzoveg.clear();
    SzarmaztatasMegjelenitese(db, a);
    EXPECT_FALSE(a.Fej.FelsoMegjegyzes.contains(QStringLiteral("Palatino")));
    SablonValasztas(db, a, id);
    EXPECT_EQ(Lathato(a.Fej.FelsoMegjegyzes),
              QStringLiteral("Ez a számla a(z) 20. sorszámú díjbekérő alapján készült."));
    EXPECT_TRUE(a.Fej.FelsoMegjegyzes.contains(QStringLiteral("Palatino Linotype;")));
    // The size must come from the template as well, not just the font name.
    EXPECT_TRUE(a.Fej.FelsoMegjegyzes.contains(QStringLiteral("\\fs24 ")));
    EXPECT_EQ(a.Fej.AlsoMegjegyzes, also);

    // None empties both notes; the clear button forgets the source note too.
    SablonValasztas(db, a, 0);
    EXPECT_TRUE(a.Fej.FelsoMegjegyzes.isEmpty());
    EXPECT_TRUE(a.Fej.AlsoMegjegyzes.isEmpty());
    // Choosing none leaves the source text in place, unlike the clear button tested next.
    EXPECT_EQ(a.SzarmaztatasSzoveg, QStringLiteral("20"));
    // The upper note is empty by now and no longer matches the generated text, so a template has
    // to be chosen again before the button has anything to clear.
    SablonValasztas(db, a, id);
    SablonValasztasTorles(db, a);
    EXPECT_EQ(a.SablonId, 0);
    EXPECT_TRUE(a.SzarmaztatasSzoveg.isEmpty());
    EXPECT_TRUE(a.Fej.FelsoMegjegyzes.isEmpty());
    EXPECT_TRUE(a.Fej.AlsoMegjegyzes.isEmpty());
    // Without a chosen template the button changes nothing.
    a.SzarmaztatasSzoveg = QStringLiteral("20");
    a.Fej.AlsoMegjegyzes = QStringLiteral("marad");
    SablonValasztasTorles(db, a);
    EXPECT_EQ(a.SzarmaztatasSzoveg, QStringLiteral("20"));
    EXPECT_EQ(a.Fej.AlsoMegjegyzes, QStringLiteral("marad"));
}

// The same call is made twice with only the loading flag changed, so the flag alone decides
// whether the source text survives.
TEST_F(SablonTeszt, TypingIntoTheUpperNoteStopsTheSourceNoteOnlyOutsideTheLoading)
{
    a.SzarmaztatasSzoveg = QStringLiteral("20");
    a.BetoltesFolyamatban = true;
    FelsoMegjegyzesGepeles(a);
    EXPECT_EQ(a.SzarmaztatasSzoveg, QStringLiteral("20"));
    a.BetoltesFolyamatban = false;
    FelsoMegjegyzesGepeles(a);
    EXPECT_TRUE(a.SzarmaztatasSzoveg.isEmpty());
}

} // namespace
