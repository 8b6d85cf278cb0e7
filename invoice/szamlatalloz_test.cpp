/*
 * Checks the picker's logic in two ways. The list and its sums run on a test database filled by
 * the fixture, where each call rebuilds the temporary table that the following query reads. The
 * choice, preview and status checks run on tables of cases built in memory, with a watcher that
 * collects the messages shown and answers the questions.
 */
#include "invoice/szamlatalloz.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "tests/common/beszamitas_tesztadat.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using teszt::TaroltSzamla;

// Issued invoices of two buyers in forint, one in euro, a parked draft and a hand-written one.
class TallozTeszt : public ::testing::Test {
protected:
    // The partners are created before the invoices because the Szamla helper compares the id with
    // vevo to pick the name. The three listed forint invoices add up to 1700, and the draft of 9
    // would show as 1709 if it got in.
    void SetUp() override
    {
        db = k.ceg;
        vevo = k.Partner(QStringLiteral("Vevő Bt."));
        masik = k.Partner(QStringLiteral("Másik Kft."));
        Szamla(QStringLiteral("A2024/00001"), vevo, QStringLiteral("Ft"), QStringLiteral("G"), QStringLiteral("1000"));
        Szamla(QStringLiteral("A2024/00002"), vevo, QStringLiteral("Ft"), QStringLiteral("K"), QStringLiteral("500"));
        Szamla(QStringLiteral("A2024/00003"), masik, QStringLiteral("Ft"), QStringLiteral("G"), QStringLiteral("200"));
        Szamla(QStringLiteral("FELRE-ABC1234"), vevo, QStringLiteral("Ft"), QStringLiteral("F"), QStringLiteral("9"));
        // The id is kept for the line added below, the only one in the fixture, which is why a
        // condition on lines can select just this invoice.
        const int eur = Szamla(QStringLiteral("A2024/00004"), vevo, QStringLiteral("EUR"), QStringLiteral("G"),
                               QStringLiteral("10.5"));
        teszt::TetelBeszuras(k, eur, QStringLiteral("Alma"), QStringLiteral("1"), QStringLiteral("10.5"),
                             QStringLiteral("0"));
    }

    // Stores an invoice and returns its id. VAT is zero, so net and gross are equal in the sums;
    // any partner other than vevo gets the second name.
    int Szamla(const QString& szam, int ugyfel, const QString& deviza, const QString& tipus, const QString& netto)
    {
        TaroltSzamla s;
        s.Szam = szam;
        s.UgyfelId = ugyfel;
        s.UgyfelNev = ugyfel == vevo ? QStringLiteral("Vevő Bt.") : QStringLiteral("Másik Kft.");
        s.Deviza = deviza;
        s.Tipus = tipus;
        s.Netto = netto;
        s.Afa = QStringLiteral("0");
        return teszt::SzamlaBeszuras(k, s);
    }

    // The invoice numbers in the temporary table, sorted so that they can be compared as a list.
    // The table must have been built before, otherwise the query fails.
    QStringList Szamok()
    {
        QStringList l;
        QSqlQuery q = LekerdezesFuttatas(db,
                                         QStringLiteral("select zododoszam from tempszamlatalloz order by zododoszam"));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    teszt::TorzsKornyezet k;
    QSqlDatabase db;
    int vevo = 0;
    int masik = 0;
};

// The cases run one after another on the same connection, so each build also has to replace the
// table of the one before.
TEST_F(TallozTeszt, ListFollowsTheFilterConditionsAndNeverShowsDrafts)
{
    struct Eset {
        const char* nev;
        TZododoSzuresFeltetelek f;
        QStringList vart;
        bool szurt;
    };
    TZododoSzuresFeltetelek vevoFt;
    // The parked draft belongs to this buyer and is in forint too, so it meets both conditions and
    // is kept out only by its type. The hand-written invoice stays in.
    vevoFt.Feltetel = QStringLiteral(" AND sz.ugyfelid = ? AND upper(sz.devizanem) = upper(?)");
    vevoFt.Ertekek = {vevo, QStringLiteral("ft")};
    vevoFt.Leiras = {QStringLiteral("Partner: Vevő Bt.,")};
    TZododoSzuresFeltetelek tetel;
    tetel.TetelFeltetel = QStringLiteral(" AND szt.termeknev = ?");
    tetel.TetelErtekek = {QStringLiteral("Alma")};
    TZododoSzuresFeltetelek csoport;
    // The flag is what brings the partner table in as "u"; the condition below could not name it
    // otherwise.
    csoport.PartnerCsoport = true;
    csoport.Feltetel = QStringLiteral(" AND u.szlanev = ?");
    csoport.Ertekek = {QStringLiteral("Másik Kft.")};
    const Eset esetek[] = {
        {"no filter", {}, {"A2024/00001", "A2024/00002", "A2024/00003", "A2024/00004"}, false},
        {"buyer and currency", vevoFt, {"A2024/00001", "A2024/00002"}, true},
        {"line condition", tetel, {"A2024/00004"}, true},
        {"partner joined", csoport, {"A2024/00003"}, true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        QStringList leiras;
        // The line case has no readable lines yet expects true, so a condition alone is enough to
        // count as a filter.
        EXPECT_EQ(ZododoTallozTempTabla(db, e.f, leiras), e.szurt);
        EXPECT_EQ(Szamok(), e.vart);
        EXPECT_EQ(leiras, e.f.Leiras);
    }
}

// Covers the three outcomes of the sums: two currencies and an empty list give nothing, one
// currency gives totals.
TEST_F(TallozTeszt, FooterSumsOnlyForOneCurrency)
{
    QStringList leiras;
    ZododoTallozTempTabla(db, {}, leiras);
    EXPECT_FALSE(TallozOsszesites(db).has_value());

    TZododoSzuresFeltetelek ft;
    ft.Feltetel = QStringLiteral(" AND sz.devizanem = ?");
    ft.Ertekek = {QStringLiteral("Ft")};
    ZododoTallozTempTabla(db, ft, leiras);
    const auto o = TallozOsszesites(db);
    // Stops the test here when there is no value, because the lines below dereference it.
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->Devizanem, QStringLiteral("Ft"));
    // 1000 + 500 + 200: the hand-written invoice is summed, the draft is not.
    EXPECT_EQ(o->Netto.ToString(), QStringLiteral("1700"));
    EXPECT_EQ(o->Brutto.ToString(), QStringLiteral("1700"));
    EXPECT_EQ(o->Kintlevoseg.ToString(), QStringLiteral("0"));

    TZododoSzuresFeltetelek semmi;
    // True for no invoice, which leaves the table empty; it has no question mark, so no values are
    // passed.
    semmi.Feltetel = QStringLiteral(" AND sz.id < 0");
    ZododoTallozTempTabla(db, semmi, leiras);
    EXPECT_FALSE(TallozOsszesites(db).has_value());

    // Amount decimals: the home currency's in a company of one currency, else 2.
    Main().FoDevizaTizedesVeg = 0;
    // Zero is set above because it differs from the fixed 2, so the two results can be told apart.
    // A euro invoice is already stored at this point; the answer changes only when the currency
    // itself is registered.
    EXPECT_EQ(TallozOsszTizedes(db), 0);
    k.Sql(QStringLiteral("insert into devizanem (megnevezes) values ('EUR')"));
    EXPECT_EQ(TallozOsszTizedes(db), 2);
}

// A row with the fields that the choice check reads; the rest keep their defaults. The last
// argument has one digit for each setting: quantity, unit price, line amount, total.
TTallozSor Sor(int ugyfelId, const char* nev, const char* deviza, const char* tizedes)
{
    TTallozSor s;
    s.Id = 1;
    s.UgyfelId = ugyfelId;
    s.UgyfelNev = QString::fromUtf8(nev);
    s.Devizanem = QString::fromLatin1(deviza);
    s.TizedesBeallitasok = QString::fromLatin1(tizedes);
    return s;
}

// The invoice being issued is in forint with decimals 2, 2, 0, 0, and each case changes the picked
// row or the partner against it.
TEST(TallozKivalasztas, ChecksAgainstTheInvoiceBeingIssued)
{
    const QString masikId = QStringLiteral("Ügyfélkód alapján a kiválasztott számla egy másik partnerhez tartozik!\r"
                                           "Biztos benne, hogy ezt a számlát szeretné beszámítani?");
    const QString masikNev = QStringLiteral("A kiválasztott számla egy másik partnerhez tartozik!\r"
                                            "Biztos benne, hogy ezt a számlát szeretné beszámítani?");
    struct Eset {
        const char* nev;
        int celUgyfel;
        const char* celNev;
        TTallozSor sor;
        // Also used as a trap: where no question is expected, false would turn the result into a
        // refusal if one were asked.
        bool valasz; // to a question
        bool vart;
        QString uzenet; // empty: none
    };
    // With a partner id the id decides, so partner 6 raises the question although the names are
    // equal; with id 0 only the name counts, and two spaces instead of one make it another
    // partner. The euro row has more total decimals as well, but currency is checked first and
    // gives the only message. "2220" differs in the third digit, 2 against 0; "3331" exceeds 2, 2,
    // 0, 0 in all four, so four lines are expected; "1100" is nowhere higher and passes.
    const Eset esetek[] = {
        {"same partner", 5, "Vevő Bt.", Sor(5, "Vevő Bt.", "Ft", "2200"), true, true, {}},
        {"other partner, yes", 5, "Vevő Bt.", Sor(6, "Vevő Bt.", "Ft", "2200"), true, true, masikId},
        {"other partner, no", 5, "Vevő Bt.", Sor(6, "Vevő Bt.", "Ft", "2200"), false, false, masikId},
        {"name ignores case", 0, "VEVŐ BT.", Sor(6, "Vevő Bt.", "Ft", "2200"), false, true, {}},
        {"name keeps blanks", 0, "Vevő  Bt.", Sor(6, "Vevő Bt.", "Ft", "2200"), false, false, masikNev},
        {"currency", 5, "Vevő Bt.", Sor(5, "Vevő Bt.", "EUR", "2222"), true, false,
         QStringLiteral(
             "A kiválasztott számla pénzneme (EUR) nem egyezik a most kiállítandó számla pénznemével (Ft)!")},
        {"currency case", 5, "Vevő Bt.", Sor(5, "Vevő Bt.", "FT", "2200"), true, true, {}},
        {"line decimals fewer now", 5, "Vevő Bt.", Sor(5, "Vevő Bt.", "Ft", "2220"), true, false,
         QStringLiteral("A kiválasztott számla nem számítható be, mert a tizedesbeállítások a bizonylat létrehozása "
                        "óta meg lettek változtatva!\rFt részösszeg tizedes száma jelenleg: 0, a kiválasztott "
                        "bizonylaton: 2.\r")},
        {"every setting fewer", 5, "Vevő Bt.", Sor(5, "Vevő Bt.", "Ft", "3331"), true, false,
         QStringLiteral("A kiválasztott számla nem számítható be, mert a tizedesbeállítások a bizonylat létrehozása "
                        "óta meg lettek változtatva!\rA mennyiség tizedes száma jelenleg: 2, a kiválasztott "
                        "bizonylaton: 3.\rFt egységár tizedes száma jelenleg: 2, a kiválasztott bizonylaton: 3.\r"
                        "Ft részösszeg tizedes száma jelenleg: 0, a kiválasztott bizonylaton: 3.\r"
                        "Ft végösszeg tizedes száma jelenleg: 0, a kiválasztott bizonylaton: 1.\r")},
        {"more decimals now pass", 5, "Vevő Bt.", Sor(5, "Vevő Bt.", "Ft", "1100"), true, true, {}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        TTallozCel cel;
        cel.UgyfelId = e.celUgyfel;
        cel.UgyfelNev = QString::fromUtf8(e.celNev);
        cel.Devizanem = QStringLiteral("Ft");
        cel.Tizedes = {2, 2, 0, 0};
        // Must exist before the call so that it catches the messages and gives the case's answer;
        // a new one for each case starts with an empty list.
        teszt::UzenetFigyelo u(e.valasz);
        EXPECT_EQ(TallozKivalasztasEllenorzes(cel, e.sor), e.vart);
        // Compares the whole list, so a second message fails the case as well.
        EXPECT_EQ(u.Szovegek(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
        if (!u.uzenetek.empty() && u.uzenetek[0].tipus == UzenetTipus::Kerdes) {
            EXPECT_EQ(u.uzenetek[0].cim, QStringLiteral("Figyelem"));
        }
    }
    // Without a row the empty-list warning comes before anything of the target is read, so an
    // empty target is enough.
    teszt::UzenetFigyelo u;
    EXPECT_FALSE(TallozKivalasztasEllenorzes({}, std::nullopt));
    EXPECT_EQ(u.Szovegek(),
              QStringList{QStringLiteral("Válasszon ki egy számlát (használja a Szűrés gombot a kereséshez)!")});
}

// Mode 0 stands for a paper invoice and 10 for one with an e-invoice file; the remaining cases
// expect no mode and exactly one message.
TEST(TallozElokep, OnlyIssuedInvoicesTheUserMayView)
{
    teszt::TorzsKornyezet k;
    struct Eset {
        const char* nev;
        const char* tipus;
        const char* keszito;
        const char* eszamla;
        QStringList tiltott;
        std::optional<int> mod;
        QString uzenet;
    };
    // Another user's invoice opens as long as USER_OWNVIEW is not denied, as the first two cases
    // show. With it denied, "MASIK" is refused, while "kata " still counts as the user's own: case
    // and the trailing space don't matter in the comparison. The hand-written case ends before the
    // rights are looked at.
    const Eset esetek[] = {
        {"paper", "G", "MASIK", "", {}, 0, {}},
        {"e-invoice", "G", "MASIK", "e.pdf", {}, 10, {}},
        {"hand-written",
         "K",
         "MASIK",
         "",
         {},
         std::nullopt,
         QStringLiteral(
             "A kézi számla jelenleg nem nyitható meg, mert a számlarögzítő ablak a háttérben használatban van!")},
        {"no preview right",
         "G",
         "KATA",
         "",
         {"ZODODO_ELOKEP"},
         std::nullopt,
         QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")},
        {"another user's",
         "G",
         "MASIK",
         "",
         {"USER_OWNVIEW"},
         std::nullopt,
         QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!")},
        {"own one", "G", "kata ", "", {"USER_OWNVIEW"}, 0, {}},
    };
    // Created without denials; each case adds its own in the loop.
    const int kata = k.KorlatozottFelhasznalo({});
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Denials are stored in the database, so those of the previous case must go first: a
        // leftover ZODODO_ELOKEP would refuse the later cases with the wrong message.
        k.rendszer.Vegrehajt(QStringLiteral("delete from jogosultsagok"));
        for (const QString& kod : e.tiltott)
            k.rendszer.Tilt(k.CegId, kata, kod);
        TTallozSor s;
        s.TipusInfo = QString::fromLatin1(e.tipus);
        s.FelhasznaloNev = QString::fromLatin1(e.keszito);
        s.EzododoFile = QString::fromLatin1(e.eszamla);
        teszt::UzenetFigyelo u;
        EXPECT_EQ(TallozElokepMod(s), e.mod);
        EXPECT_EQ(u.Szovegek(), e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
    }
}

// Today is passed in as a fixed date, so the day counts don't depend on when the test runs.
TEST(ZododoAllapot, StatusTextOfAnInvoiceRow)
{
    const QDate ma(2024, 6, 10);
    struct Eset {
        bool eszamla, kikuldve;
        int peldany;
        const char* kint;
        QDate kiegy, esed;
        const char* jelzo;
        const char* vart;
    };
    // Several cases meet more than one condition to pin the order. The first is marked as
    // cancelling but unprinted, and printing wins. The second has no copies either, yet an
    // e-invoice is reported as not sent. The overpaid one is also three days past due. A
    // lower-case "h" works like "H". An empty settlement date means unpaid: due in 8 days gives
    // the outstanding text, while settled on the due date gives none.
    const Eset esetek[] = {
        {false, false, 0, "100", {}, ma, "S", "Még nincs kinyomtatva!"},
        {true, false, 0, "100", {}, ma, "", "E-számla még nincs kiküldve!"},
        {true, true, 0, "0", ma, ma, "S", "Érvénytelenített számla: A2024/00001"},
        {false, false, 2, "0", ma, ma, "h", "Módosított számla: A2024/00001"},
        {false, false, 1, "-5", {}, ma.addDays(-3), "", "Túlfizetés"},
        {false, false, 1, "100", {}, ma.addDays(-3), "", "Lejárt kintlévőség (3 nap)"},
        {false, false, 1, "0", ma.addDays(-1), ma.addDays(-5), "", "Késedelmesen kiegyenlített (4 nap)"},
        {false, false, 1, "0", ma.addDays(-5), ma.addDays(-5), "", ""},
        {false, false, 1, "100", {}, ma.addDays(8), "", "Kintlévőség (határidő még 8 nap)"},
        {false, false, 1, "100", {}, ma, "", "Kintlévőség (ma határidős)"},
    };
    for (const Eset& e : esetek) {
        EXPECT_EQ(ZododoAllapotSzoveg(e.eszamla, e.kikuldve, e.peldany,
                                      Decimal::FromString(QString::fromLatin1(e.kint)), e.kiegy, e.esed,
                                      QStringLiteral("A2024/00001"), QString::fromLatin1(e.jelzo), ma),
                  QString::fromUtf8(e.vart));
    }
}

} // namespace
