/*
 * Tests the VAT exemption cases, the customer's VAT status and the check of an invoice's VAT rates
 * before saving. The first tests are table driven and need no database: case numbers are turned
 * into labels, codes and element names and back again, and the selection list has to lead back to
 * the same numbers. The others run on AfaKulcsok, a fixture that creates the temporary line tables
 * and whose helpers add rates and fill in lines before the tested functions read them. Messages
 * are caught by an UzenetFigyelo, which also supplies the answer to a question, so it has to exist
 * before the call that may show one.
 */
#include "nav/afaesetek.h"

#include <QDate>
#include <gtest/gtest.h>
#include <vector>

#include "core/lekerdezes.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// Reads up to the terminating zero, so the tables below can hold plain char16_t pointers, and an
// empty literal gives an empty string.
QString U(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The conversion gives UTF-8, which keeps the accented letters readable in the failure messages.
std::string S(const QString& s)
{
    return s.toStdString();
}

// The case table: full label, code as reported, invoice data element.
struct Eset {
    int id;
    const char16_t* felirat;
    const char16_t* kod;
    const char16_t* elem;
};
// In every row but 8 the code is the text in the label's last parentheses. Row 8 ends in THK but
// is reported as HO, the code that row 12 has too. Row 19 has an example instead of a code in its
// parentheses, which code mode returns as it stands, and its element is empty.
const Eset kEsetek[] = {
    {1, u"Alanyi adómentes (AAM)", u"AAM", u"vatExemption"},
    {2, u"Tárgyi adómentes (TAM)", u"TAM", u"vatExemption"},
    {3, u"EU-s termékértékesítés (KBAET)", u"KBAET", u"vatExemption"},
    {4, u"EU-s új közlekedési eszköz értékesítés (KBAUK)", u"KBAUK", u"vatExemption"},
    {5, u"Termékexport harmadik országba (EAM)", u"EAM", u"vatExemption"},
    {6, u"Egyéb nemzetközi ügyletek miatti adómentesség (NAM)", u"NAM", u"vatExemption"},
    {7, u"ÁFA tárgyi hatályán kívül (ATK)", u"ATK", u"vatOutOfScope"},
    {8, u"Területi hatályon kívül (THK)", u"HO", u"vatOutOfScope"},
    {9, u"EU fordított adózás ÁFA tv. 37.§ alapján (EUFAD37)", u"EUFAD37", u"vatOutOfScope"},
    {10, u"EU fordított adózás nem az ÁFA tv. 37.§ alapján (EUFADE)", u"EUFADE", u"vatOutOfScope"},
    {11, u"EU-ban teljesített nem fordított adózású ügylet (EUE)", u"EUE", u"vatOutOfScope"},
    {12, u"Harmadik országban teljesített ügylet (HO)", u"HO", u"vatOutOfScope"},
    {13, u"Belföldi fordított adózás (FAD)", u"FAD", u"vatDomesticReverseCharge"},
    {14, u"Különbözet szerinti szabályozás - utazási irodák (TRAVEL_AGENCY)", u"TRAVEL_AGENCY",
     u"marginSchemeIndicator"},
    {15, u"Különbözet szerinti szabályozás - használt cikkek (SECOND_HAND)", u"SECOND_HAND", u"marginSchemeIndicator"},
    {16, u"Különbözet szerinti szabályozás - műalkotások (ARTWORK)", u"ARTWORK", u"marginSchemeIndicator"},
    {17, u"Különbözet szerinti szabályozás - gyűjteménydarabok és régiségek (ANTIQUES)", u"ANTIQUES",
     u"marginSchemeIndicator"},
    {18, u"Nincs felszámított ÁFA az ÁFA tv. 17.§ alapján (NFA)", u"NFA", u"noVatCharge"},
    {19, u"ÁFA tv. 3/B melléklete szerint (pl. napilap értékesítése)", u"pl. napilap értékesítése", u""},
};

// The three flags after the number ask for the element, the code and the label without its code,
// and they take precedence in that order. With none of them set the full label comes back.
TEST(GetAfaCaseReason, EsetTablaMindenModban)
{
    for (const Eset& e : kEsetek) {
        const QString felirat = U(e.felirat);
        EXPECT_EQ(GetAfaCaseReason(e.id, false, false, false), felirat) << e.id;
        EXPECT_EQ(GetAfaCaseReason(e.id, false, true, false), U(e.kod)) << e.id;
        EXPECT_EQ(GetAfaCaseReason(e.id, false, true, true), U(e.kod)) << e.id; // code mode wins
        // The expected short label is cut at the last opening parenthesis and loses the blank
        // before it: "Alanyi adómentes (AAM)" becomes "Alanyi adómentes".
        EXPECT_EQ(GetAfaCaseReason(e.id, false, false, true), felirat.left(felirat.lastIndexOf(u'(')).trimmed())
            << e.id;
        // In element mode the other flags do not matter.
        for (int f = 0; f < 4; ++f)
            EXPECT_EQ(GetAfaCaseReason(e.id, true, f & 1, f & 2), U(e.elem)) << e.id;
    }
}

// Covers numbers outside 1 to 19 as well: element mode answers noVatCharge, the same as for case
// 18, while the other modes answer an empty string. Case 19 is a known number, so its empty
// element must not turn into noVatCharge.
TEST(GetAfaCaseReason, Peldak)
{
    struct Pelda {
        int id;
        bool elem, kod, felirat;
        const char16_t* ki;
    } const peldak[] = {
        {8, false, true, false, u"HO"},
        {12, false, true, false, u"HO"},
        {1, false, false, true, u"Alanyi adómentes"},
        {19, false, false, true, u"ÁFA tv. 3/B melléklete szerint"},
        {13, false, false, false, u"Belföldi fordított adózás (FAD)"},
        {0, true, false, false, u"noVatCharge"},
        {-3, true, true, true, u"noVatCharge"},
        {20, true, false, false, u"noVatCharge"},
        {19, true, false, false, u""},
        {20, false, false, true, u""},
        {20, false, true, false, u""},
        {0, false, false, false, u""},
        {-1, false, false, false, u""},
    };
    for (const Pelda& p : peldak)
        EXPECT_EQ(GetAfaCaseReason(p.id, p.elem, p.kod, p.felirat), U(p.ki))
            << p.id << " " << p.elem << p.kod << p.felirat;
}

// The code decides when there is one, and the label is looked at only when the code is blank. An
// unknown code therefore gives 0 even beside a good label, as with XYZ and "Tárgyi adómentes". HO
// leads to 12, so case 8, which is also reported as HO, does not come back from its reported code;
// TK, THK or its label give 8.
TEST(GetAfaCaseReasonID, RovidNevekEsFeliratok)
{
    struct Pelda {
        const char16_t* felirat;
        const char16_t* kod;
        int id;
    } const peldak[] = {
        // Short names, trimmed and in any case; the code wins over the label.
        {u"", u" aam ", 1},
        {u"", u"AM", 1},
        {u"", u"tm", 2},
        {u"", u"TAM", 2},
        {u"", u"MA", 2},
        {u"", u"MAA", 2},
        {u"", u"EUA", 3},
        {u"", u"KBAET", 3},
        {u"", u"KBAUK", 4},
        {u"", u"EAM", 5},
        {u"", u"NAM", 6},
        {u"", u"ÁKK", 7},
        {u"", u"ákk", 7},
        {u"", u"AKK", 7},
        {u"", u"ÁTK", 7},
        {u"", u"ATK", 7},
        {u"", u"TK", 8},
        {u"", u"THK", 8},
        {u"", u"EUFAD37", 9},
        {u"", u"EUFADE", 10},
        {u"", u"EUE", 11},
        {u"", u"HO", 12},
        {u"", u"FAD", 13},
        {u"", u"travel_agency", 14},
        {u"", u"SECOND_HAND", 15},
        {u"", u"ARTWORK", 16},
        {u"", u"ANTIQUES", 17},
        {u"", u"NFA", 18},
        {u"", u"0%", 19},
        {u"", u"XYZ", 0},
        {u"", u"Alanyi adómentes", 0},
        {u"Tárgyi adómentes", u"XYZ", 0},
        {u"Tárgyi adómentes", u"aam", 1},
        // Labels as the list shows them: without the code, but 13 and 19 with it.
        {u"Tárgyi adómentes", u"  ", 2},
        {u"Tárgyi adómentes (TAM)", u"", 0},
        {u"Belföldi fordított adózás (FAD)", u"", 13},
        {u"Belföldi fordított adózás", u"", 13},
        {u"ÁFA tv. 3/B melléklete szerint (pl. napilap értékesítése)", u"", 19},
        {u"Harmadik országban teljesített ügylet", u"", 12},
        {u"Területi hatályon kívül", u"", 8},
        {u"tárgyi adómentes", u"", 0}, // labels are compared exactly
        {u" Tárgyi adómentes", u"", 0},
        {u"<Nincs megadva>", u"", 0},
        {u"", u"", 0},
    };
    for (const Pelda& p : peldak)
        EXPECT_EQ(GetAfaCaseReasonID(U(p.felirat), U(p.kod)), p.id) << S(U(p.felirat)) << " / " << S(U(p.kod));
}

// The list has 19 entries: number 0 for no choice and the cases without 8. Its order is fixed and
// does not follow the numbers. Each text has to be unique and known to GetAfaCaseReasonID, because
// the number is found again from the text alone.
TEST(AfaCaseFeltolt, ListaSorrendjeEsetNyolcNelkul)
{
    const QList<TAfaCaseElem> l = AfaCaseFeltolt();
    const std::vector<std::pair<int, const char16_t*>> vart{
        {0, u"<Nincs megadva>"},
        {1, u"Alanyi adómentes"},
        {7, u"ÁFA tárgyi hatályán kívül"},
        {19, u"ÁFA tv. 3/B melléklete szerint (pl. napilap értékesítése)"},
        {13, u"Belföldi fordított adózás (FAD)"},
        {6, u"Egyéb nemzetközi ügyletek miatti adómentesség"},
        {11, u"EU-ban teljesített nem fordított adózású ügylet"},
        {3, u"EU-s termékértékesítés"},
        {4, u"EU-s új közlekedési eszköz értékesítés"},
        {9, u"EU fordított adózás ÁFA tv. 37.§ alapján"},
        {10, u"EU fordított adózás nem az ÁFA tv. 37.§ alapján"},
        {12, u"Harmadik országban teljesített ügylet"},
        {17, u"Különbözet szerinti szabályozás - gyűjteménydarabok és régiségek"},
        {15, u"Különbözet szerinti szabályozás - használt cikkek"},
        {16, u"Különbözet szerinti szabályozás - műalkotások"},
        {14, u"Különbözet szerinti szabályozás - utazási irodák"},
        {18, u"Nincs felszámított ÁFA az ÁFA tv. 17.§ alapján"},
        {2, u"Tárgyi adómentes"},
        {5, u"Termékexport harmadik országba"},
    };
    // Has to stop the test on failure: the loop runs to the size of the list, and a longer one
    // would index past the end of vart.
    ASSERT_EQ(l.size(), 19);
    for (qsizetype i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].Szam, vart[static_cast<size_t>(i)].first) << i;
        EXPECT_EQ(l[i].Felirat, U(vart[static_cast<size_t>(i)].second)) << i;
        // The editor stores the case found by the chosen text.
        EXPECT_EQ(GetAfaCaseReasonID(l[i].Felirat, {}), l[i].Szam) << i;
        EXPECT_NE(l[i].Szam, 8);
    }
}

// The rows fix an order of decisions. A tax number of "-" means a private person whatever else is
// given. Next, an EU number with a foreign prefix gives OTHER even beside a Hungarian tax number,
// with small letters and a blank accepted, while an HU prefix does not. After that a valid
// Hungarian tax number gives DOMESTIC, even with a foreign country. Anything else is OTHER. The
// check digit of 12345676 comes from the weights 9, 7, 3, 1, 9, 7, 3: the sum is 144 and 10 - 4 =
// 6, so 12345675 fails.
TEST(GetCustomerVatStatus, VevoTipusa)
{
    struct Pelda {
        const char16_t* adoszam;
        const char16_t* eu;
        const char16_t* orszag;
        const char* ki;
    } const peldak[] = {
        {u"-", u"", u"", "PRIVATE_PERSON"},
        {u"-", u"ATU12345678", u"Ausztria", "PRIVATE_PERSON"},
        {u"12345676-2-41", u"ATU12345678", u"Magyarország", "OTHER"},
        {u"12345676-2-41", u"atu 12345678", u"", "OTHER"},
        {u"12345676-2-41", u"HU12345676", u"Magyarország", "DOMESTIC"},
        {u"12345676-2-41", u"hu12345676", u"", "DOMESTIC"},
        {u"12345676-2-41", u"", u"Magyarország", "DOMESTIC"},
        {u"12345676-2-41", u"123", u"", "DOMESTIC"}, // no EU number of the schema's form
        {u"12345676", u"", u"Ausztria", "DOMESTIC"}, // a right check digit abroad
        {u"12345675", u"", u"Ausztria", "OTHER"},    // a wrong one
        {u"ATU12345678", u"ATU12345678", u"Ausztria", "OTHER"},
        {u"", u"", u"", "OTHER"},
    };
    for (const Pelda& p : peldak)
        EXPECT_EQ(GetCustomerVatStatus(U(p.adoszam), U(p.eu), U(p.orszag)), QString::fromLatin1(p.ki))
            << S(U(p.adoszam)) << " / " << S(U(p.eu)) << " / " << S(U(p.orszag));
}

// A company database with the seed rates and the invoice window's temporary line table.
class AfaKulcsok : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works without its line
    // tables.
    void SetUp() override
    {
        // Both tables copy the columns of zododotetel without its rows. They are created under the
        // plain names, while the checks below mostly pass the name with a leading #.
        for (const char* t : {"tempszamlatetel", "tempkeziszamlatetel"})
            ASSERT_NO_THROW(LekerdezesFuttatas(k.ceg, u"create temp table "_s + QLatin1StringView(t)
                                                          + u" as select * from zododotetel with no data"_s));
    }

    // Adds a rate and returns its ID. The counter keeps the names apart (K1, K2 and so on within
    // one test). An eset of 0 and an alap of false are stored as typed nulls, not as 0 or an empty
    // text. The rate is bound as text, so 4.995 does not pass through a binary fraction here,
    // which the rounding rows depend on.
    int Kulcs(const QString& kulcs, int eset = 0, bool alap = false)
    {
        ++m_szam;
        return k
            .Sql(u"insert into AFAKULCS (HOSSZUNEV, ROVIDNEV, KULCS, NAVCASEID, ALAPERTELMEZETT) values (?, ?, ?, ?, "
                 "?) returning ID"_s,
                 {u"Kulcs %1"_s.arg(m_szam), u"K%1"_s.arg(m_szam), kulcs,
                  eset ? QVariant(eset) : QVariant(QMetaType::fromType<int>()),
                  alap ? QVariant(u"T"_s) : QVariant(QMetaType::fromType<QString>())})
            .toInt();
    }
    // Finds a seeded rate by its short name, so the tests do not depend on the ids the seed
    // happens to give.
    int Seed(const QString& rovidnev)
    {
        return k.Sql(u"select ID from AFAKULCS where ROVIDNEV = ?"_s, {rovidnev}).toInt();
    }
    // Replaces the whole content of the table, so nothing stays from the previous case. Only
    // afakod is filled in; the same id given twice makes two lines.
    void Tetelek(const std::vector<int>& afakodok, const QString& tabla = u"tempszamlatetel"_s)
    {
        k.Sql(u"delete from "_s + tabla);
        for (int a : afakodok)
            k.Sql(u"insert into "_s + tabla + u" (afakod) values (?)"_s, {a});
    }

    teszt::TorzsKornyezet k;
    int m_szam = 0;
};

// AfaKodNavCasehez has to return the 0 % rate that carries the case, or 0 when there is none.
TEST_F(AfaKulcsok, NullasKulcsAzEsethez)
{
    const int tam = Seed(u"TAM"_s);
    // A 0 here would equal the answer for "no such rate", and the comparisons with tam would prove
    // nothing.
    ASSERT_GT(tam, 0);
    EXPECT_EQ(AfaKodNavCasehez(k.ceg, 2), tam);
    EXPECT_EQ(AfaKodNavCasehez(k.ceg, 13), Seed(u"FAD"_s));
    EXPECT_EQ(AfaKodNavCasehez(k.ceg, 12), 0); // no 0 % rate of the case
    EXPECT_EQ(AfaKodNavCasehez(k.ceg, 0), 0);
    // A rate above 0 carrying the case does not count.
    Kulcs(u"5"_s, 12);
    // The 5 % rate just added carries case 12, yet the answer stays 0.
    EXPECT_EQ(AfaKodNavCasehez(k.ceg, 12), 0);
    // Of several, the lowest id unless another one is the default.
    const int masik = Kulcs(u"0"_s, 2);
    // The new rate has the same case and percentage but a higher id, so the seeded one still wins.
    EXPECT_EQ(AfaKodNavCasehez(k.ceg, 2), tam);
    k.Sql(u"update AFAKULCS set ALAPERTELMEZETT = 'T' where ID = ?"_s, {masik});
    // The default flag outranks the lower id.
    EXPECT_EQ(AfaKodNavCasehez(k.ceg, 2), masik);
}

// Runs the check over combinations of rates, customer, kind of invoice and date. 20 % passes when
// cancelling and 25 % when the base invoice was reported, but 10 % passes in neither case. The
// question takes the place of the refusal only for a foreign customer in a foreign country whose
// base invoice was not reported. Case 19 before 2024 is refused without a question, abroad too.
TEST_F(AfaKulcsok, KulcsokEllenorzeseMentesElott)
{
    const int k27 = Seed(u"27%"_s);
    const int k18 = Seed(u"18%"_s);
    const int k5 = Seed(u"5%"_s);
    const int aam = Seed(u"AAM"_s);
    // The declarators are evaluated from left to right, so k10 gets its id before k20. The "two
    // refused" row needs that order: its lines start with 20 %, but the message has to name 10 %.
    const int k7 = Kulcs(u"7"_s), k12 = Kulcs(u"12"_s), k10 = Kulcs(u"10"_s), k20 = Kulcs(u"20"_s),
              k25 = Kulcs(u"25"_s), e19 = Kulcs(u"0"_s, 19), negativ = Kulcs(u"-5"_s), k4995 = Kulcs(u"4.995"_s),
              k5005 = Kulcs(u"5.005"_s), k1050 = Kulcs(u"10.5"_s);

    struct Vevo {
        const char16_t* adoszam;
        const char16_t* orszag;
    };
    // The variants separate tax number and country. A missing tax number with a foreign country
    // counts as foreign, while a foreign tax id with Hungary or with no country does not, nor does
    // a Hungarian tax number with a foreign country.
    const Vevo hazai{u"12345676-2-41", u"Magyarország"}, kulfoldi{u"ATU12345678", u"Ausztria"},
        adoszamNelkul{u"", u"Ausztria"}, kulfoldiItthon{u"ATU12345678", u"Magyarország"},
        kulfoldiOrszagNelkul{u"ATU12345678", u""}, hazaiKulfoldon{u"12345676", u"Ausztria"};
    // Bits that can be combined; Uj is 0, meaning neither cancelling nor based on a reported
    // invoice.
    enum Jelzo : unsigned { Uj = 0, Sztorno = 1, Erintett = 2 };
    // The message shown: none, the refused rate's warning (with the rate's text), the 2024
    // warning, or the question.
    enum Vart { Semmi, Tiltott, Eset19, Kerdes };
    // The two days on either side of the limit for case 19.
    const QDate dec31(2023, 12, 31), jan1(2024, 1, 1);
    struct Pelda {
        const char* mi;
        std::vector<int> tetelek;
        Vevo vevo;
        unsigned jelzok;
        QDate teljesites;
        bool igen; // the answer to the question
        // Expected result: 1 lets the rates through, 0 refuses them, and N follows a Yes to the
        // question, when the invoice will not be sent to NAV.
        const char* ki;
        Vart uzenet;
        // The rate as the warning prints it, rounded to two decimals with a decimal comma: 5.005
        // appears as 5,01, while 4.995 becomes 5,00 and is allowed.
        const char* kulcs;
    } const peldak[] = {
        {"27 %", {k27}, hazai, Uj, {}, true, "1", Semmi, ""},
        {"allowed rates", {k5, k7, k12, k18, k27, aam, k27}, hazai, Uj, {}, true, "1", Semmi, ""},
        {"no lines", {}, hazai, Uj, {}, true, "1", Semmi, ""},
        {"10 %", {k10}, hazai, Uj, {}, true, "0", Tiltott, "10,00"},
        {"10 % cancelling a reported one", {k10}, hazai, Sztorno | Erintett, {}, true, "0", Tiltott, "10,00"},
        {"10.5 %", {k1050}, hazai, Uj, {}, true, "0", Tiltott, "10,50"},
        {"20 % cancelling", {k20}, hazai, Sztorno, {}, true, "1", Semmi, ""},
        {"25 % modifying a reported one", {k25}, hazai, Erintett, {}, true, "1", Semmi, ""},
        {"20 % new", {k20}, hazai, Uj, {}, true, "0", Tiltott, "20,00"},
        {"25 % new", {k25}, hazai, Uj, {}, true, "0", Tiltott, "25,00"},
        {"4.995 % rounds to 5", {k4995}, hazai, Uj, {}, true, "1", Semmi, ""},
        {"5.005 % rounds to 5.01", {k5005}, hazai, Uj, {}, true, "0", Tiltott, "5,01"},
        {"negative", {negativ}, hazai, Uj, {}, true, "0", Tiltott, "-5,00"},
        {"case 19 in 2023", {e19}, hazai, Uj, dec31, true, "0", Eset19, ""},
        {"case 19 abroad in 2023", {e19}, kulfoldi, Uj, dec31, true, "0", Eset19, ""},
        {"case 19 in 2024", {e19}, hazai, Uj, jan1, true, "1", Semmi, ""},
        {"case 19 without a date", {e19}, hazai, Uj, {}, true, "1", Semmi, ""},
        {"foreign customer, Yes", {k10}, kulfoldi, Uj, {}, true, "N", Kerdes, ""},
        {"foreign customer, No", {k10}, kulfoldi, Uj, {}, false, "0", Kerdes, ""},
        {"cancelling for a foreign customer, Yes", {k10}, kulfoldi, Sztorno, {}, true, "N", Kerdes, ""},
        {"no tax number, foreign country", {k20}, adoszamNelkul, Uj, {}, true, "N", Kerdes, ""},
        {"foreign, base reported", {k10}, kulfoldi, Erintett, {}, true, "0", Tiltott, "10,00"},
        {"foreign tax id, Hungary", {k10}, kulfoldiItthon, Uj, {}, true, "0", Tiltott, "10,00"},
        {"foreign tax id, no country", {k10}, kulfoldiOrszagNelkul, Uj, {}, true, "0", Tiltott, "10,00"},
        {"Hungarian tax number abroad", {k10}, hazaiKulfoldon, Uj, {}, true, "0", Tiltott, "10,00"},
        // The check stops at the first refused rate (in the rates' id order).
        {"two refused", {k20, k10, k10}, hazai, Uj, {}, true, "0", Tiltott, "10,00"},
        {"refused after allowed", {k27, k10, aam}, hazai, Uj, {}, true, "0", Tiltott, "10,00"},
    };
    for (const Pelda& p : peldak) {
        SCOPED_TRACE(p.mi);
        Tetelek(p.tetelek);
        // Created anew for each row, so the messages counted below belong to this row's call
        // alone.
        teszt::UzenetFigyelo f(p.igen);
        // The EU number is the same Austrian one in each row, so it cannot be what separates the
        // foreign customers from the domestic ones.
        const QString ki = NavOnlineZododoErvenyesAfakulcsok(k.ceg, u"#tempszamlatetel"_s, U(p.vevo.adoszam),
                                                             u"ATU12345678"_s, U(p.vevo.orszag), p.jelzok & Sztorno,
                                                             p.jelzok & Erintett, p.teljesites);
        EXPECT_EQ(ki, QString::fromLatin1(p.ki));
        if (p.uzenet == Semmi) {
            EXPECT_TRUE(f.uzenetek.empty()) << S(f.Szovegek().join(u'|'));
            continue;
        }
        // Has to be fatal, since front() on an empty list is undefined. It also checks that a
        // refusal is reported once, even with several refused lines.
        ASSERT_EQ(f.uzenetek.size(), 1u) << S(f.Szovegek().join(u'|'));
        const teszt::Uzenet& u = f.uzenetek.front();
        switch (p.uzenet) {
        case Tiltott:
            EXPECT_EQ(u.tipus, UzenetTipus::Figyelmeztetes);
            EXPECT_EQ(u.cim, U(u"Figyelmeztetés"));
            EXPECT_EQ(u.szoveg, QString::fromLatin1(p.kulcs)
                                    + U(u"%-os ÁFA kulcs NAV bekötést érintő számlánál nem megengedett!"));
            break;
        case Eset19:
            EXPECT_EQ(u.tipus, UzenetTipus::Figyelmeztetes);
            EXPECT_EQ(u.cim, U(u"Figyelmeztetés"));
            EXPECT_EQ(u.szoveg, U(u"A megadott 0%-os ÁFA kulcs csak 2024-től alkalmazható!"));
            break;
        // Only Kerdes gets here, as Semmi has already gone on to the next row.
        default:
            EXPECT_EQ(u.tipus, UzenetTipus::Kerdes);
            EXPECT_EQ(u.cim, U(u"Kérdés"));
            EXPECT_EQ(u.szoveg, U(u"Az alkalmazott ÁFA kulcs alapján a számla nem NAV bekötés érintett, így nem kerül "
                                  u"beküldésre a NAV-hoz!\nBiztos benne, hogy jó ÁFA kulcsot választott?"));
            // Leaving the invoice out of the reporting needs a deliberate Yes, so the default
            // answer has to be No.
            EXPECT_EQ(u.alap, AlapValasz::Nem);
        }
    }
}

// The two tables get different lines, an allowed 27 % and a refused 10 %, so the result shows
// which of them was read.
TEST_F(AfaKulcsok, CsakAzIdeiglenesTetelTablak)
{
    const int k10 = Kulcs(u"10"_s);
    Tetelek({Seed(u"27%"_s)});
    Tetelek({k10}, u"tempkeziszamlatetel"_s);
    teszt::UzenetFigyelo f;
    // A domestic customer, a new invoice and no date: only the table name varies between the
    // calls.
    const auto ellenoriz = [&](const QString& tabla) {
        return NavOnlineZododoErvenyesAfakulcsok(k.ceg, tabla, u"12345676-2-41"_s, {}, U(u"Magyarország"), false, false,
                                                 {});
    };
    // The leading # is optional and the case of the letters does not matter.
    EXPECT_EQ(ellenoriz(u"#tempszamlatetel"_s), u"1"_s);
    EXPECT_EQ(ellenoriz(u"tempszamlatetel"_s), u"1"_s);
    EXPECT_EQ(ellenoriz(u"#TempSzamlaTetel"_s), u"1"_s);
    EXPECT_EQ(ellenoriz(u"#tempkeziszamlatetel"_s), u"0"_s);
    // Only the call on tempkeziszamlatetel may have shown a message.
    EXPECT_EQ(f.uzenetek.size(), 1u);
    // Names other than the two temporary tables have to throw: permanent tables, a longer text
    // that merely begins with an accepted name, and a null string.
    for (const QString& rossz : {u"zododotetel"_s, u"afakulcs"_s, u"tempszamlatetel tmp, afakulcs x --"_s, QString()})
        EXPECT_THROW(ellenoriz(rossz), AdatbazisHiba) << S(rossz);
    // The count is unchanged, so the rejected names raise the exception without showing the user a
    // message.
    EXPECT_EQ(f.uzenetek.size(), 1u);
}

} // namespace
