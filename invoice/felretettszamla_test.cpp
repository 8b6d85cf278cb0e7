/*
 * Tests the draft register against a real database with three stored documents: a full draft, an
 * empty draft of another user, and an issued invoice that must stay out of reach. Row counts in
 * the three tables show what a delete removed or left. A message watcher answers the questions and
 * collects the texts, so the tests can check both the result of a call and what the user was told.
 * The rights are checked by a table of cases, each run through the delete, the sample check and
 * the choice.
 */
#include "invoice/felretettszamla.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "core/nyilvmodell.h"
#include "tests/common/beszamitas_tesztadat.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using teszt::TaroltSzamla;

// The refusals for another user's document, one for each own-document right that the cases below
// bar.
const QString TorlesJog = QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának törléséhez!");
const QString MegtekintesJog = QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!");
const QString SzerkesztesJog = QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!");

// Drafts of KATA (a euro one with two lines and a split address) and of MASIK (no lines, no
// partner), and an issued invoice.
class FelretettTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = k.ceg;
        TaroltSzamla s;
        s.Szam = QStringLiteral("FELRE-AAAAAAA");
        s.Tipus = QStringLiteral("F");
        s.Felhasznalo = QStringLiteral("KATA");
        s.Deviza = QStringLiteral("EUR");
        s.Netto = QStringLiteral("100.25");
        s.Afa = QStringLiteral("27.07");
        s.Arfolyam = QStringLiteral("390.123456");
        kata = teszt::SzamlaBeszuras(k, s);
        teszt::TetelBeszuras(k, kata, QStringLiteral("Alma"), QStringLiteral("1"), QStringLiteral("100"),
                             QStringLiteral("27"));
        teszt::TetelBeszuras(k, kata, QStringLiteral("Körte"), QStringLiteral("1"), QStringLiteral("0.25"),
                             QStringLiteral("0.07"));
        k.Sql(
            QStringLiteral("insert into cimbontas (fejid, fejtipus, kprofilid, vevo_varos) values (?, 'S', 0, 'Pécs')"),
            {kata});
        // The same record is changed and stored again, so fields not set here, such as the net and
        // tax amounts, carry over from the first draft.
        s.Szam = QStringLiteral("FELRE-BBBBBBB");
        s.Felhasznalo = QStringLiteral("MASIK");
        s.UgyfelNev = QStringLiteral(" ");
        s.Deviza = QStringLiteral("Ft");
        s.Arfolyam = QStringLiteral("1");
        masik = teszt::SzamlaBeszuras(k, s);
        // Only the number and the type change, so this row differs from a draft by its type 'G'
        // alone and shows that the type filter works.
        s.Szam = QStringLiteral("A2024/00001");
        s.Tipus = QStringLiteral("G");
        kiallitott = teszt::SzamlaBeszuras(k, s);
        teszt::TetelBeszuras(k, kiallitott, QStringLiteral("Alma"), QStringLiteral("1"), QStringLiteral("1"),
                             QStringLiteral("0"));
    }

    int Szam(const QString& sql, const QVariantList& v = {}) { return k.Sql(sql, v).toInt(); }
    // Rows of the draft in the three tables.
    std::vector<int> Sorok(int id)
    {
        // In the order head, lines, split address: the full draft gives {1, 2, 1}.
        return {Szam(QStringLiteral("select count(*) from zododo where id = ?"), {id}),
                Szam(QStringLiteral("select count(*) from zododotetel where fejid = ?"), {id}),
                Szam(QStringLiteral("select count(*) from cimbontas where fejtipus = 'S' and fejid = ?"), {id})};
    }
    // Sets up a restricted user and bars the given codes for it in the test company.
    void Tiltas(const QStringList& kodok)
    {
        const int id = k.KorlatozottFelhasznalo({});
        for (const QString& kod : kodok)
            k.rendszer.Tilt(k.CegId, id, kod);
    }

    teszt::TorzsKornyezet k;
    QSqlDatabase db;
    int kata = 0;
    int masik = 0;
    int kiallitott = 0;
};

TEST_F(FelretettTeszt, ListHoldsTheDraftsWithHomeCurrencyAmounts)
{
    TNyilvModell m;
    m.Megnyitas(db, FelretettZododoForras(2), QStringLiteral("ID"));
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.Ertek(0, QStringLiteral("ID")).toInt(), kata);
    EXPECT_EQ(m.Ertek(1, QStringLiteral("ID")).toInt(), masik);
    // 100.25 × 390.123456 = 39109.876464, 27.07 × the rate = 10560.641954
    EXPECT_EQ(m.Ertek(0, QStringLiteral("NETTOBASE")).toString(), QStringLiteral("39109.88"));
    EXPECT_EQ(m.Ertek(0, QStringLiteral("AFABASE")).toString(), QStringLiteral("10560.64"));
    // The gross is 100.25 + 27.07 = 127.32, and 127.32 × 390.123456 = 49670.518, rounded to
    // 49670.52.
    EXPECT_EQ(m.Ertek(0, QStringLiteral("BRUTTOBASE")).toString(), QStringLiteral("49670.52"));
    EXPECT_EQ(m.Ertek(0, QStringLiteral("KELT")).toString(), QStringLiteral("2024.06.01."));
    // The listed rate is cut to four decimals, 390.123456 to 390.1235, while the amounts are
    // multiplied by the stored rate.
    EXPECT_EQ(m.Ertek(0, QStringLiteral("ARFOLYAM")).toString(), QStringLiteral("390.1235"));
    EXPECT_EQ(m.Ertek(0, QStringLiteral("FIZETESIMOD")).isNull(), false);

    m.Megnyitas(db, FelretettZododoForras(0), QStringLiteral("ID"));
    // With no decimals the same 39109.876464 rounds up to a whole 39110.
    EXPECT_EQ(m.Ertek(0, QStringLiteral("NETTOBASE")).toString(), QStringLiteral("39110"));
}

TEST_F(FelretettTeszt, DeleteTakesTheDraftWithItsLinesAndAddress)
{
    {
        // Answers No, so the draft must keep its head, both lines and its address.
        teszt::UzenetFigyelo nem(false);
        EXPECT_FALSE(FelretettTorles(db, kata, QStringLiteral("KATA")));
        ASSERT_EQ(nem.uzenetek.size(), 1u);
        EXPECT_EQ(nem.uzenetek[0].cim, QStringLiteral("Kérdés"));
        EXPECT_EQ(nem.uzenetek[0].szoveg,
                  QStringLiteral("Biztos benne, hogy törölni szeretné ezt a számla piszkozatot?"));
        EXPECT_EQ(Sorok(kata), (std::vector<int>{1, 2, 1}));
    }
    teszt::UzenetFigyelo igen;
    EXPECT_TRUE(FelretettTorles(db, kata, QStringLiteral("KATA")));
    EXPECT_EQ(Sorok(kata), (std::vector<int>{0, 0, 0}));
    // The other user's draft is untouched by the delete.
    EXPECT_EQ(Sorok(masik)[0], 1);

    // Only a draft: an issued invoice's id deletes nothing.
    EXPECT_TRUE(FelretettZododoTorles(db, kiallitott));
    // The call above still answers true, because finding no draft under the id is not an error.
    EXPECT_EQ(Sorok(kiallitott), (std::vector<int>{1, 1, 0}));
}

TEST_F(FelretettTeszt, AFailedDeleteLeavesAllThreeTables)
{
    LekerdezesFuttatas(db, QStringLiteral("create function teszt_hiba() returns trigger language plpgsql as $$ "
                                          "begin raise exception 'beadott hiba'; end $$"));
    // The address is the last of the three deletes, so the head and the lines are already deleted
    // inside the transaction when the trigger raises its error. Unchanged counts afterwards prove
    // that those two were rolled back as well.
    LekerdezesFuttatas(db, QStringLiteral("create trigger teszt_hiba before delete on cimbontas for each row "
                                          "execute function teszt_hiba()"));
    teszt::UzenetFigyelo u;
    EXPECT_FALSE(FelretettZododoTorles(db, kata));
    EXPECT_EQ(u.Szovegek(), QStringList{QStringLiteral("A számla piszkozat törlése nem sikerült! Próbálja újra!")});
    EXPECT_EQ(Sorok(kata), (std::vector<int>{1, 2, 1}));
}

TEST_F(FelretettTeszt, OwnDocumentRightsOfDeleteSampleAndChoice)
{
    struct Eset {
        const char* nev;
        QStringList tiltott;
        const char* keszito;
        // torles tells whether the delete gets as far as its question, not whether anything is
        // deleted; the other two are the results of the sample check and the choice.
        bool torles, minta, valasztas;
        QStringList uzenetek; // of the three calls in order
    };
    // With viewing barred the same refusal comes twice, from the sample and from the choice, which
    // stops there and doesn't ask the edit right. The creator " kata" is still the user's own
    // draft despite the space and the lower case, so none of the three bars applies. Without
    // ZODODO_ELOKEP even an own draft gets no sample.
    const Eset esetek[] = {
        {"no bar", {}, "MASIK", true, true, true, {}},
        {"others' delete barred", {"USER_OWNDELETE"}, "MASIK", false, true, true, {TorlesJog}},
        {"others' view barred", {"USER_OWNVIEW"}, "MASIK", true, false, false, {MegtekintesJog, MegtekintesJog}},
        // Continuing edits the draft: without the edit right another user's draft is not chosen.
        {"others' edit barred", {"USER_OWNEDIT"}, "MASIK", true, true, false, {SzerkesztesJog}},
        {"own draft", {"USER_OWNVIEW", "USER_OWNEDIT", "USER_OWNDELETE"}, " kata", true, true, true, {}},
        {"no preview right",
         {"ZODODO_ELOKEP"},
         "KATA",
         true,
         false,
         true,
         {QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Clears the rights and the login of the previous case, so that bars don't add up from one
        // case to the next.
        k.rendszer.Vegrehajt(QStringLiteral("delete from jogosultsagok"));
        k.rendszer.Vegrehajt(QStringLiteral("delete from felhasznalok where loginname = 'KATA'"));
        Tiltas(e.tiltott);
        const QString keszito = QString::fromLatin1(e.keszito);
        teszt::UzenetFigyelo u(false); // the delete question answered No
        // False in every case, either by the missing right or by the answer No, so the same draft
        // serves all the cases.
        EXPECT_FALSE(FelretettTorles(db, kata, keszito));
        // Looked at right after the first call, while a question can only have come from the
        // delete.
        const bool kerdezett = !u.uzenetek.empty() && u.uzenetek.back().tipus == UzenetTipus::Kerdes;
        EXPECT_EQ(kerdezett, e.torles);
        // Taking the question out leaves only the refusals, to be compared in the order of the
        // three calls.
        if (kerdezett)
            u.uzenetek.pop_back();
        EXPECT_EQ(FelretettMintaEllenorzes(db, kata, keszito, QStringLiteral("Vevő Bt.")), e.minta);
        EXPECT_EQ(FelretettKivalasztasEllenorzes(keszito), e.valasztas);
        EXPECT_EQ(u.Szovegek(), e.uzenetek);
    }
}

TEST_F(FelretettTeszt, SampleNeedsAPartnerAndLines)
{
    teszt::UzenetFigyelo u;
    // The same draft is refused twice for different reasons: the blank name stops the first call
    // before the lines are counted, and with a name given the second call finds no lines.
    EXPECT_FALSE(FelretettMintaEllenorzes(db, masik, QStringLiteral("MASIK"), QStringLiteral("  ")));
    EXPECT_FALSE(FelretettMintaEllenorzes(db, masik, QStringLiteral("MASIK"), QStringLiteral("Vevő Bt.")));
    EXPECT_TRUE(FelretettMintaEllenorzes(db, kata, QStringLiteral("KATA"), QStringLiteral("Vevő Bt.")));
    EXPECT_EQ(
        u.Szovegek(),
        (QStringList{
            QStringLiteral("Ez a funkció jelenleg nem elérhető, mert a bizonylathoz még nem rendelt partnert!"),
            QStringLiteral("Ez a funkció jelenleg nem elérhető, mert a bizonylathoz még nem rendelt tételeket!")}));
    // A draft without lines can still be chosen.
    EXPECT_TRUE(FelretettKivalasztasEllenorzes(QStringLiteral("MASIK")));
}

TEST_F(FelretettTeszt, TheChosenDraftIsCheckedAgainBeforeItIsReopened)
{
    // Fixes the company's quantity decimals, against which the draft first passes and, once its
    // stored decimals are changed, fails.
    Main().MennyisegTizedes = 2;
    teszt::UzenetFigyelo u;
    EXPECT_TRUE(FelretettFolytatasEllenorzes(db, kata));
    EXPECT_TRUE(u.uzenetek.empty());
    // Gone, or issued meanwhile.
    for (int id : {kiallitott, 99999}) {
        // The issued invoice exists but has type 'G', and 99999 has no row at all; the query finds
        // neither, so both get the same warning.
        teszt::UzenetFigyelo v;
        EXPECT_FALSE(FelretettFolytatasEllenorzes(db, id));
        EXPECT_EQ(v.Szovegek(), QStringList{QStringLiteral("A kiválasztott számla piszkozatot egy másik felhasználó "
                                                           "időközben törölte vagy módosította!")});
    }
    // Stored with more quantity decimals than the company has now.
    k.Sql(QStringLiteral("update zododo set tizedesbeallitasok = '3200' where id = ?"), {kata});
    teszt::UzenetFigyelo w;
    // The row is still a draft here, so the refusal comes from the comparison of decimals and not
    // from the lookup.
    EXPECT_FALSE(FelretettFolytatasEllenorzes(db, kata));
    EXPECT_EQ(w.uzenetek.size(), 1u);
}

} // namespace
