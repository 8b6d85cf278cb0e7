/*
 * Runs Ellenorzesok against a test company database and a scripted message display, and checks the
 * result, the texts shown and what the pass wrote back into the state and the tables. The cases
 * start from a base invoice that passes without a message and then break or shift something in it,
 * so the outcome can be traced to that change. Tables of lambdas cover the refusals, the questions
 * with both answers, and the limits that must still pass. Separate tests follow the parked draft,
 * the training company, the exemption cases, the save pass and the partner update from the
 * taxpayer query. Rows share nothing, because a new database and state are built for them;
 * expected messages also pin the order of checks where a case breaks two rules.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "invoice/bizonylattetel.h"
#include "invoice/szamlaellenorzes.h"
#include "invoice/szamlamentes.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// A forint invoice issued today (2024-06-10) by bank transfer (8 days) by "Teszt Kft."
// (12345676-2-41, the company's registered number) to "Vevő Bt." (10773381-2-02), one 27 %
// line; the company has an online-invoice account. It passes and concerns the reporting.
struct Alap {
    // The order matters: the settings and the partner come first because the header needs the
    // partner's id, and the session tables must exist before the address row and the invoice line
    // go into them.
    Alap()
    {
        db = k.ceg;
        k.Beallitas(u"NAVONLINE-USER"_s, u"TECH"_s);
        k.Beallitas(u"CEG_ADOSZAM"_s, u"12345676-2-41"_s);
        partner = k.Partner(u"Vevő Bt."_s, u"10773381-2-02"_s, u"Pécs"_s);
        SzamlaMunkamenetLetrehozasa(db, 0);
        // VevoMezok and the incomplete-address case change this row with UPDATE, which creates
        // nothing, so the row has to be here from the start.
        LekerdezesFuttatas(db, u"insert into tempszamlacimbontas (fejid, fejtipus, kprofilid) values (0, 'S', 0)"_s);
        // Gives a gross total of 12,700. The total-limit and negative-total cases count on this
        // amount, so changing it shifts their boundaries.
        Tetel(u"27%"_s, "10000", "2700");
        TSzamlaFej& f = a.Fej;
        f.KiallitoNev = u"Teszt Kft."_s;
        f.KiallitoAdatok = u"1111 Budapest, Fő u. 1.\nAdószám: 12345676-2-41"_s;
        f.UgyfelId = partner;
        f.UgyfelNev = u"Vevő Bt."_s;
        f.UgyfelAdatok = u"7621 Pécs, Király u. 2.\nAdószám: 10773381-2-02"_s;
        f.FizmodKod = 2;
        f.Kelt = f.Teljesites = QDate(2024, 6, 10);
        // 2024-06-18. The eight days equal the payment method's default term; another distance
        // brings up the question about the payment deadline, and the base case would no longer be
        // silent.
        f.Esedekesseg = f.Kelt.addDays(8);
        f.TizedesBeallitasok = u"2200"_s;
        f.Devizanem = u"Ft"_s;
        a.Arfolyam = Decimal(1);
        // Pins today to the issue date instead of the real clock. A reported invoice must be
        // issued today, so without this the base case would be refused.
        kor.Ma = f.Kelt;
    }

    // Adds one line of quantity 1 to the session. The VAT amount is taken as given and not
    // calculated from the rate, so a case can use a 27 % line with 0 VAT to hit an exact gross
    // total. The rate is looked up by its short name.
    void Tetel(const QString& afa, const char* netto, const char* afaOsszeg)
    {
        TBizonylatTetel t;
        t.TermekNev = u"Tétel"_s;
        t.Mee = u"db"_s;
        t.Mennyiseg = Decimal(1);
        t.Netto = Decimal::FromString(QString::fromLatin1(netto));
        t.Afa = Decimal::FromString(QString::fromLatin1(afaOsszeg));
        t.Brutto = t.Netto + t.Afa;
        t.AfaKod = k.Sql(u"select id from afakulcs where rovidnev = ?"_s, {afa}).toInt();
        TetelBeszurasa(db, TempSzamlaTetel, t);
    }

    // The buyer's split address in separate fields.
    void VevoMezok(const QString& orszag, const QString& adoszam, const QString& euAdoszam = {})
    {
        // There is no WHERE clause, so this changes whatever address rows the session has. The
        // address repeats the one in the base header's free text; the caller varies just the
        // country and the two tax numbers.
        LekerdezesFuttatas(db,
                           u"update tempszamlacimbontas set vevoadatok = 'T', vevo_orszag = ?, vevo_irsz = '7621', "
                           "vevo_varos = 'Pécs', vevo_utca = 'Király u. 2.', vevo_adoszam = ?, vevo_euadoszam = ?"_s,
                           {orszag, adoszam, euAdoszam});
    }

    // Works on the members themselves, so a second call in the same test sees what the first one
    // left in the state, such as NavStatus or a cleared buyer.
    TSzamlaEllenorzesEredmeny Futtat(int menet = EllenorzesTeljes, bool felretett = false)
    {
        return Ellenorzesok(db, a, menet, felretett, kor);
    }

    // Declared first, so it is destroyed last: the copied database handle and the state are gone
    // before the environment that owns the company database is torn down.
    teszt::TorzsKornyezet k;
    QSqlDatabase db;
    TSzamlaAllapot a;
    TSzamlaEllenorzesKornyezet kor;
    int partner = 0;
};

// For tests that need one scenario: GoogleTest builds a new fixture, and with it a new base
// invoice, per test. The table tests create Alap themselves because they need a new one per row.
class EllenorzesTeszt : public ::testing::Test, public Alap {};

// The anchor of the whole suite. If the base invoice were to raise a message by itself, the
// refusal and boundary tables could no longer tie a message to their own change.
TEST_F(EllenorzesTeszt, AlapesetBejelentesErintett)
{
    teszt::UzenetFigyelo f;
    const TSzamlaEllenorzesEredmeny e = Futtat();
    EXPECT_TRUE(e.Tovabb);
    EXPECT_TRUE(f.uzenetek.empty()) << f.Szovegek().join(u" | "_s).toStdString();
    EXPECT_EQ(a.Fej.NavStatus, std::optional<int>(1));
    // The save pass runs on the state the main pass has just filled in, as it would when a user
    // saves.
    EXPECT_TRUE(Futtat(EllenorzesMentes).Tovabb);
}

// One row of the refusal table. beallit breaks a fresh base invoice before the run. Where fokusz
// is left out, the row demands that no control is named for the focus.
struct Elutasitas {
    const char* nev;
    std::function<void(Alap&)> beallit;
    const char16_t* uzenet;
    EllenorzesFokusz fokusz = EllenorzesFokusz::Nincs;
};

using ElutasitasTeszt = Alap;

// Demands exactly one message per row, so the pass has to stop at its first refusal and must not
// ask anything before it. A new check placed ahead of an existing one can therefore fail rows that
// seem unrelated.
TEST(SzamlaEllenorzes, ElutasitasokAFoMenetben)
{
    using T = Alap;
    // The two total rows meet the limit exactly: 99,999,987,300 + 12,700 = 100,000,000,000, and
    // -100,000,012,700 + 12,700 = -100,000,000,000. Both are refused, so the limit itself is
    // already too large, whatever the sign.
    const Elutasitas esetek[] = {
        {"kelte 2010 előtt",
         [](T& t) {
             // The performance date stays 2024-06-10, more than 14 years later, which would break
             // the five-year rule as well. The expected text shows that the 2010 check has to come
             // first.
             t.a.Fej.Kelt = QDate(2009, 12, 31);
             t.kor.Ma = t.a.Fej.Kelt;
         },
         u"A megadott dátum nem lehet 2010-nél korábbi!", EllenorzesFokusz::Kelt},
        {"esedékesség 2010 előtt", [](T& t) { t.a.Fej.Esedekesseg = QDate(2009, 12, 31); },
         u"A megadott dátum nem lehet 2010-nél korábbi!", EllenorzesFokusz::Esedekesseg},
        {"teljesítés 5 évnél később",
         [](T& t) {
             // Five years after 29 February 2024 is 28 February 2029, because 2029 has no leap
             // day. 1 March is thus the first refused day; the boundary table holds the last
             // accepted one.
             t.a.Fej.Kelt = QDate(2024, 2, 29);
             t.a.Fej.Teljesites = QDate(2029, 3, 1);
             t.kor.Ma = t.a.Fej.Kelt;
         },
         u"A teljesítés dátuma nem lehet 5 évnél későbbi, mint a számla kelte!", EllenorzesFokusz::Teljesites},
        {"kelte 2020 előtt, nem állítható",
         [](T& t) {
             // The stricter 2020 limit is tested with an issue date the user cannot change. All
             // three dates move together, eight days apart as usual, so that no other date rule
             // answers first.
             t.a.KeltCsakOlvashato = true;
             t.a.Fej.Kelt = t.a.Fej.Teljesites = QDate(2019, 12, 31);
             t.a.Fej.Esedekesseg = t.a.Fej.Kelt.addDays(8);
             t.kor.Ma = t.a.Fej.Kelt;
         },
         u"A kelte dátum nem lehet 2020-nál korábbi!", EllenorzesFokusz::Kelt},
        {"kiállító neve", [](T& t) { t.a.Fej.KiallitoNev = u"  "_s; }, u"Hiányzik a számla kiállító neve!"},
        {"kiállító adatai", [](T& t) { t.a.Fej.KiallitoAdatok.clear(); }, u"Hiányoznak a számla kiállító adatai!"},
        {"árfolyam", [](T& t) { t.a.Arfolyam = Decimal(); }, u"Kérem, adja meg a számlához tartozó árfolyamot!"},
        {"vevő neve", [](T& t) { t.a.Fej.UgyfelNev.clear(); }, u"Kérem, adja meg a vevő nevét!",
         EllenorzesFokusz::VevoNev},
        {"vevő címe", [](T& t) { t.a.Fej.UgyfelAdatok = u" "_s; },
         u"Kérem, adja meg a vevő számlázási címét (valamint szükség esetén adószámát is)!",
         EllenorzesFokusz::VevoAdatok},
        {"13 soros vevő adat", [](T& t) { t.kor.VevoAdatSorok = 13; },
         u"A helyes számlakép érdekében a vevő adatok maximum 12 sorból állhatnak!", EllenorzesFokusz::VevoAdatok},
        {"21 soros felső megjegyzés", [](T& t) { t.kor.FelsoMegjegyzesSorok = 21; },
         u"A helyes számlakép érdekében a számla felső megjegyzése maximum 20 sorból állhat!\rAmennyiben ettől "
         u"hosszabb "
         u"megjegyzést kíván megadni, használja ehelyett a számla alsó megjegyzés rovatát!"},
        {"nincs tétel", [](T& t) { t.k.Sql(u"delete from tempszamlatetel"_s); },
         u"Kérem, rögzítsen legalább egy számlatételt a számlához!", EllenorzesFokusz::Tetelek},
        {"módosító új tétel nélkül",
         [](T& t) {
             // The session holds one line and one line is counted as coming from the predecessor,
             // so 1 - 1 = 0 new lines remain. The refusal differs from the one for an invoice with
             // no lines at all.
             t.a.Nyitas.Mod = KiallitasMod::Modosito;
             t.a.Nyitas.ForrasId = 99;
             t.a.ElozmenyTetelSzam = 1;
         },
         u"Kérem, rögzítsen legalább egy új számlatételt a módosító számlára!", EllenorzesFokusz::Tetelek},
        {"végösszeg 1e11", [](T& t) { t.Tetel(u"27%"_s, "99999987300", "0"); }, u"A bruttó végösszeg túl nagy!"},
        {"negatív végösszeg 1e11", [](T& t) { t.Tetel(u"27%"_s, "-100000012700", "0"); },
         u"A bruttó végösszeg túl nagy!"},
        {"hiányos bontott cím",
         [](T& t) {
             // Fills in a complete split address first and then blanks the street with a single
             // space: a field of spaces counts as missing.
             t.VevoMezok(QString(), u"10773381-2-02"_s);
             t.k.Sql(u"update tempszamlacimbontas set vevo_utca = ' '"_s);
         },
         u"A vevő címe hiányosan, nem megfelelően van kitöltve!", EllenorzesFokusz::VevoAdatok},
        {"FAD adószám nélkül",
         [](T& t) {
             // The buyer's free text stays filled but has no tax number in it. An empty text would
             // be refused earlier for the missing billing address.
             t.Tetel(u"FAD"_s, "100", "0");
             t.a.Fej.UgyfelAdatok = u"Pécs"_s;
         },
         u"Fordított ÁFA-s számla kiállításhoz adja meg a vevő adószámát!", EllenorzesFokusz::VevoAdatok},
        {"FAD törzsszámmal",
         [](T& t) {
             // Eight digits are recognised as a tax number, but a reverse-charge line needs the
             // full form, so the text differs from the case where no number is found.
             t.Tetel(u"FAD"_s, "100", "0");
             t.a.Fej.UgyfelAdatok = u"Adószám: 10773381"_s;
         },
         u"Fordított ÁFA-s számlán a vevő teljes adószámának feltüntetése kötelező!", EllenorzesFokusz::VevoAdatok},
        {"FAD külföldi vevő",
         [](T& t) {
             // The country field makes the buyer foreign. A tax number is present, so the refusal
             // comes from the combination of FAD and a foreign buyer and not from a missing
             // number.
             t.Tetel(u"FAD"_s, "100", "0");
             t.VevoMezok(u"Ausztria"_s, u"ATU12345678"_s);
         },
         u"A NAV online adatszolgáltatás szabályai miatt a belföldi fordított adózás (FAD) adómentességi okot nem "
         u"használhatja külföldi vevő esetén!",
         EllenorzesFokusz::VevoAdatok},
        {"kiállító adószáma nélkül",
         [](T& t) {
             // The issuer's text is not empty, which keeps the missing-data refusal away, yet it
             // contains no tax number. The inserted supplier profile is given a name and nothing
             // else, so it offers no number either.
             t.a.Fej.KiallitoAdatok = u"Budapest"_s;
             t.k.Sql(u"insert into szallitoiprofil (megnevezes) values ('Telephely')"_s);
         },
         u"A kiállító adószáma nem állapítható meg automatikusan!\rA Törzsadatok\\Szállítói profil menüpontban az "
         u"irányelveknek megfelelően adja meg az adószámot!"},
        {"vevő csoporttag adószáma", [](T& t) { t.a.Fej.UgyfelAdatok = u"Adószám: 10773381-4-02"_s; },
         u"Csoportos adóalany esetén a vevő csoportazonosítójának első 8 karakterét (és nem az adószámát) kell "
         u"feltüntetni az adószám mezőben!\rKattintson duplán a vevő neve alatt található adatokra és javítsa az "
         u"adószámot!"},
        {"csoportszám nem 177", [](T& t) { t.a.Fej.UgyfelAdatok = u"Adószám: 10773381-5-02"_s; },
         u"Hibás adószám: A csoportos (5-ös) adószámnak 177-el kell kezdődnie!"},
        {"tag száma 177-tel", [](T& t) { t.a.Fej.UgyfelAdatok = u"Adószám: 17700001-5-02\nTag: 17712345-4-02"_s; },
         u"Hibás egyéni adószám: A megadott egyéni (4-es) adószám nem kezdődhet 177-el!"},
        {"ügyfélszolgálati gép", [](T& t) { t.kor.HelpdeskGep = true; },
         u"NAV bekötést érintő számla kiállítása ezen a számítógépen nem engedélyezett!"},
        {"nincs NAV fiók", [](T& t) { t.k.Beallitas(u"NAVONLINE-USER"_s, QString()); },
         u"Ön jelenleg nem állíthat ki számlát, mert a programot még nem kötötte össze a NAV-val!\rA "
         u"Beállítások\\Céges "
         u"címadatok ablak NAV bekötés funkcióján keresztül végezze el az összekötést!"},
        {"kelte nem a mai nap", [](T& t) { t.kor.Ma = t.a.Fej.Kelt.addDays(1); },
         u"A NAV bekötés miatt a számla kelte csak a mai nap lehet!\r(Ne próbálja átállítani a számítógép "
         u"rendszeridejét, "
         u"mert a NAV a jelenlegi aktuális időpontot figyeli!)",
         EllenorzesFokusz::Kelt},
        {"azonos törzsszám", [](T& t) { t.a.Fej.UgyfelAdatok = u"Adószám: 12345676-2-02"_s; },
         u"A kiállító és a vevő adószáma (első 8 karakter) nem lehet azonos!"},
        {"ÁFA csoporton belül",
         [](T& t) {
             // Both numbers start with 17700001 and have 5 as the VAT code, so the group text
             // replaces the general one about equal first eight digits. The issuer also differs
             // from the registered 12345676, so the group check has to run before that comparison.
             t.a.Fej.KiallitoAdatok = u"Adószám: 17700001-5-41"_s;
             t.a.Fej.UgyfelAdatok = u"Adószám: 17700001-5-02"_s;
         },
         u"Csoportos adóalany csoporton belül számlát nem állíthat ki, csak számviteli bizonylatot!\r\n\r\nAz ÁFA "
         u"törvény "
         u"alapján kizárólag adóalanyok között állítható ki számla, egy adóalanyon belül nem történhet számla "
         u"kiállítás! "
         u"ÁFA csoport esetében maga az ÁFA csoport minősül adóalanynak, ezért a csoporton belül nem lehet számlát "
         u"kiállítani!"},
        {"regisztráltól eltérő kiállító", [](T& t) { t.k.Beallitas(u"CEG_ADOSZAM"_s, u"HU 11111111-2-41"_s); },
         u"A kiállító adószáma (12345676) eltér a NAV Online számla rendszerben regisztrált adószámtól (11111111)! "},
        {"fizetési mód nincs kiválasztva", [](T& t) { t.kor.FizmodUres = true; },
         u"Kérem, adja meg a számla fizetési módját!", EllenorzesFokusz::Fizmod},
        {"kelte a jövőben",
         [](T& t) {
             // A training company is free of the rule that the issue date must be today, which
             // would otherwise answer with its own text. The ban on a future date still applies:
             // today is 2024-06-09 here and the invoice is dated the 10th.
             t.kor.OktatasiCeg = true;
             t.kor.Ma = t.a.Fej.Kelt.addDays(-1);
         },
         u"A számla kelte nem lehet későbbi a mai napnál!", EllenorzesFokusz::Kelt},
    };
    for (const Elutasitas& e : esetek) {
        // A new environment per row, since the lambdas change both database rows and the state; a
        // shared one would carry one row's fault into the next.
        ElutasitasTeszt t;
        e.beallit(t);
        // Created after the setup, right before the run, so that the count below covers the
        // messages of the pass.
        teszt::UzenetFigyelo f;
        const TSzamlaEllenorzesEredmeny r = Ellenorzesok(t.k.ceg, t.a, EllenorzesTeljes, false, t.kor);
        EXPECT_FALSE(r.Tovabb) << e.nev;
        EXPECT_EQ(r.Fokusz, e.fokusz) << e.nev;
        // ASSERT and not EXPECT, because front() below is undefined on an empty list. A failure
        // here leaves the function, so the remaining rows do not run.
        ASSERT_EQ(f.uzenetek.size(), 1u) << e.nev << ": " << f.Szovegek().join(u" | "_s).toStdString();
        EXPECT_EQ(f.uzenetek.front().szoveg, QString::fromUtf16(e.uzenet)) << e.nev;
        EXPECT_EQ(f.uzenetek.front().cim, u"Figyelmeztetés"_s) << e.nev;
        EXPECT_EQ(f.uzenetek.front().tipus, UzenetTipus::Figyelmeztetes) << e.nev;
    }
}

// One row of the question table. The defaults fit the ordinary questions; rows where going on is
// at the user's own risk set alap to Nem, so that pressing Enter does not accept it.
struct Kerdes {
    const char* nev;
    std::function<void(Alap&)> beallit;
    const char16_t* szoveg;
    bool igenreTovabb; // the answer Yes goes on (No refuses), or Yes refuses (No goes on)
    const char16_t* cim = u"Figyelmeztetés";
    AlapValasz alap = AlapValasz::Igen;
};

// Runs the rows twice, with No and with Yes, and checks the text, the title, the default button
// and where the answer leads.
TEST(SzamlaEllenorzes, KerdesekEsValaszaik)
{
    using T = Alap;
    // The changes are small enough to trip one question. The negative row adds -20,000 - 5,400 =
    // -25,400 to 12,700, which gives -12,700. The deadline row sets five days against the method's
    // eight, and the cash row leaves 10, 10 and 18 June, which are not equal.
    const Kerdes esetek[] = {
        {"módosító más hónapban",
         [](T& t) {
             // The original was performed on 31 May and this one on 10 June. Ten days apart would
             // not matter in itself; the change of month raises the question.
             t.a.Nyitas.Mod = KiallitasMod::Modosito;
             t.a.EredetiTeljesites = QDate(2024, 5, 31);
         },
         u"Biztosan jól adta meg a módosító számla teljesítés dátumát?", true},
        {"szélsőséges árfolyam",
         [](T& t) {
             t.a.Fej.Devizanem = u"EUR"_s;
             t.a.Arfolyam = Decimal(1000);
         },
         u"Biztosan jól adta meg az árfolyamot?", true},
        {"tömb másik fizetési módhoz",
         [](T& t) {
             // The block is tied to payment methods 1 and 3, while the base invoice uses 2.
             // TombValaszthato has to be set along with it, as the user is being asked about a
             // block they could choose.
             t.a.TombValaszthato = true;
             t.a.BizonylattombId = t.k.Sql(u"insert into bizonylattomb (tipus, elotag, felajanlastipus, felajanlasidk) "
                                           "values ('S', 'AB', 'F', ',1,3,') returning id"_s)
                                       .toInt();
         },
         u"Ez a számlatömb egy másik fizetési módhoz van rendelve!\rBiztos benne, hogy ebben a számlatömbben kíván "
         u"számlázni?",
         true},
        {"tömb másik pénznemhez",
         [](T& t) {
             // The same check for a block tied to currencies: type D, with an id list that does
             // not hold the forint.
             t.a.TombValaszthato = true;
             t.a.BizonylattombId = t.k.Sql(u"insert into bizonylattomb (tipus, elotag, felajanlastipus, felajanlasidk) "
                                           "values ('S', 'AB', 'D', ',999,') returning id"_s)
                                       .toInt();
         },
         u"Ez a számlatömb egy másik pénznemhez van rendelve!\rBiztos benne, hogy ebben a számlatömbben kíván "
         u"számlázni?",
         true},
        {"9 nappal korábbi teljesítés", [](T& t) { t.a.Fej.Teljesites = t.a.Fej.Kelt.addDays(-9); },
         u"A teljesítés napja 8 nappal korábbi, mint a számla kelte!\rSzeretné javítani a teljesítés dátumát?", false},
        {"készpénz, eltérő dátumok", [](T& t) { t.a.Fej.FizmodKod = 1; },
         u"Készpénzes fizetési módot választott ki, de a megadott három dátum nem egyforma!\rSzeretné javítani a "
         u"dátumokat?",
         false},
        {"határidő a kelte előtt", [](T& t) { t.a.Fej.Esedekesseg = t.a.Fej.Kelt.addDays(-1); },
         u"A fizetési határidő korábbi, mint a számla kelte és a teljesítés napja!\rSzeretné javítani a fizetési "
         u"határidőt?",
         false},
        {"határidő eltér a fizetési módtól", [](T& t) { t.a.Fej.Esedekesseg = t.a.Fej.Kelt.addDays(5); },
         u"A fizetési határidő meghatározása eltér a fizetési mód alapértelmezett esedékességétől! (8 nap)\rSzeretné "
         u"javítani a fizetési határidőt?",
         false},
        {"negatív önálló számla", [](T& t) { t.Tetel(u"27%"_s, "-20000", "-5400"); },
         u"A NAV álláspontja alapján önálló számla nem lehet negatív végösszegű, ilyen esetben a kapcsolódó előzmény "
         u"számlát kell helyesbíteni!\rBiztosan folytatja a számla kiállítását a saját felelősségére?",
         true, u"Figyelmeztetés", AlapValasz::Nem},
        {"e-számla bekötés nélkül",
         [](T& t) {
             // The training company makes the invoice one that is not reported, and an e-invoice
             // must be, so the user is asked whether paper will do.
             t.a.EszamlaTipus = true;
             t.kor.OktatasiCeg = true;
         },
         u"A számla nem NAV bekötés érintett, így e-számla helyett papír alapon kerül kiállításra!\rBiztosan folytatja "
         u"a "
         u"számla kiállítását?",
         true, u"Figyelmeztetés", AlapValasz::Nem},
    };
    for (const Kerdes& e : esetek) {
        for (const bool valasz : {false, true}) {
            ElutasitasTeszt t;
            e.beallit(t);
            teszt::UzenetFigyelo f({valasz});
            const TSzamlaEllenorzesEredmeny r = Ellenorzesok(t.k.ceg, t.a, EllenorzesTeljes, false, t.kor);
            const auto kerdesek = f.Tipusu(UzenetTipus::Kerdes);
            // Further questions may follow in the Yes run, so the row checks the first one and
            // does not fix the count. The list must not be empty before front() is read.
            ASSERT_FALSE(kerdesek.empty()) << e.nev;
            EXPECT_EQ(kerdesek.front().szoveg, QString::fromUtf16(e.szoveg)) << e.nev;
            EXPECT_EQ(kerdesek.front().cim, QString::fromUtf16(e.cim)) << e.nev;
            EXPECT_EQ(kerdesek.front().alap, e.alap) << e.nev;
            // The answer has to match the one that goes on. Where Yes means "let me correct it",
            // igenreTovabb is false, so No gives false == false and the pass continues, while Yes
            // stops it.
            EXPECT_EQ(r.Tovabb, valasz == e.igenreTovabb)
                << e.nev << (valasz ? " igen" : " nem") << ": " << f.Szovegek().join(u" | "_s).toStdString();
        }
    }
}

// The watcher gets no scripted answer and the pass still goes on, so the paper question counts as
// answered with Yes. The pass then clears EszamlaTipus in the state itself, and the caller has to
// read it again afterwards.
TEST_F(EllenorzesTeszt, EszamlaPapirraValt)
{
    a.EszamlaTipus = true;
    kor.OktatasiCeg = true;
    teszt::UzenetFigyelo f;
    EXPECT_TRUE(Futtat().Tovabb);
    EXPECT_FALSE(a.EszamlaTipus);
    EXPECT_FALSE(a.Fej.NavStatus.has_value()); // never reported from a training company
}

// The counterparts of the refusals and questions above, one step inside the limit. A question
// counts as a failure too, since the message list must stay empty. Performance eight days before
// issue is still silent, while nine days raises the question.
TEST(SzamlaEllenorzes, HatarEsetekAtmennek)
{
    struct Eset {
        const char* nev;
        std::function<void(Alap&)> beallit;
    } const esetek[] = {
        {"29 Feb + 5 év = 28 Feb",
         [](Alap& t) {
             // The last accepted day, as adding five years to 29 February lands on 28 February.
             // The deadline moves along to 8 March 2024, or the question about the payment term
             // would appear.
             t.a.Fej.Kelt = QDate(2024, 2, 29);
             t.a.Fej.Teljesites = QDate(2029, 2, 28);
             t.a.Fej.Esedekesseg = t.a.Fej.Kelt.addDays(8);
             t.kor.Ma = t.a.Fej.Kelt;
         }},
        {"4 év különbség nem számít",
         [](Alap& t) {
             // The limit would be 2029-01-01, so this is one day inside it. It is also the widest
             // gap between two dates whose year numbers differ by four.
             t.a.Fej.Kelt = QDate(2024, 1, 1);
             t.a.Fej.Teljesites = QDate(2028, 12, 31);
             t.a.Fej.Esedekesseg = t.a.Fej.Kelt.addDays(8);
             t.kor.Ma = t.a.Fej.Kelt;
         }},
        {"8 nappal korábbi teljesítés", [](Alap& t) { t.a.Fej.Teljesites = t.a.Fej.Kelt.addDays(-8); }},
        {"12 sor és 20 sor",
         [](Alap& t) {
             // The largest accepted line counts; 13 and 21 are refused in the table above.
             t.kor.VevoAdatSorok = 12;
             t.kor.FelsoMegjegyzesSorok = 20;
         }},
        {"végösszeg 1e11 alatt", [](Alap& t) { t.Tetel(u"27%"_s, "99999987299", "0"); }}, // 99 999 999 999
    };
    for (const Eset& e : esetek) {
        ElutasitasTeszt t;
        e.beallit(t);
        teszt::UzenetFigyelo f;
        EXPECT_TRUE(Ellenorzesok(t.k.ceg, t.a, EllenorzesTeljes, false, t.kor).Tovabb)
            << e.nev << ": " << f.Szovegek().join(u" | "_s).toStdString();
        EXPECT_TRUE(f.uzenetek.empty()) << e.nev << ": " << f.Szovegek().join(u" | "_s).toStdString();
    }
}

// With felretett set, a draft may be parked without a buyer, which the main table refuses for a
// real invoice. The pass then normalises the header: the partner id left over from the base
// invoice becomes 0, and the name and the address become a single space, not an empty text.
TEST_F(EllenorzesTeszt, FelretetelVevoNelkul)
{
    a.Fej.UgyfelNev.clear();
    a.Fej.UgyfelAdatok.clear();
    teszt::UzenetFigyelo f;
    EXPECT_TRUE(Futtat(EllenorzesTeljes, true).Tovabb) << f.Szovegek().join(u" | "_s).toStdString();
    EXPECT_EQ(a.Fej.UgyfelId, 0);
    EXPECT_EQ(a.Fej.UgyfelNev, u" "_s);
    EXPECT_EQ(a.Fej.UgyfelAdatok, u" "_s);
}

TEST_F(EllenorzesTeszt, OktatasiCegNemJelent)
{
    kor.OktatasiCeg = true;
    // Three days after the issue date, which would refuse a reported invoice.
    kor.Ma = a.Fej.Kelt.addDays(3); // no issue-date restriction either
    teszt::UzenetFigyelo f;
    EXPECT_TRUE(Futtat().Tovabb) << f.Szovegek().join(u" | "_s).toStdString();
    EXPECT_FALSE(a.Fej.NavStatus.has_value());
}

TEST_F(EllenorzesTeszt, NullasTetelMentesiOkai)
{
    Tetel(u"TAM"_s, "100", "0");
    // Puts a wrong case on both lines beforehand, to prove that the pass rewrites the column: it
    // has to clear the taxed line and replace the value on the zero-rate one.
    k.Sql(u"update tempszamlatetel set navcaseid = 5"_s);
    teszt::UzenetFigyelo f;
    EXPECT_TRUE(Futtat().Tovabb) << f.Szovegek().join(u" | "_s).toStdString();
    // Sorted by line id, so the base invoice's 27 % line comes first and the TAM line second. The
    // join fetches the rate's own case for comparison.
    QSqlQuery q = LekerdezesFuttatas(db, u"select t.NAVCASEID, a.KULCS, a.NAVCASEID from tempszamlatetel t, afakulcs a "
                                         "where a.ID = t.AFAKOD order by t.ID"_s);
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).isNull()); // the 27 % line has no case
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), q.value(2).toInt()); // the zero-rate line takes its rate's case
    // Without this, a missing case on both sides would read as 0 = 0 and pass.
    EXPECT_GT(q.value(0).toInt(), 0);
}

// Calls the save pass directly, without a main pass before it. Ids such as 4242 are never created
// here, so they stand for a row that another user has deleted since the window was opened.
TEST(SzamlaEllenorzes, MentesiMenetTorolteketNezi)
{
    struct Eset {
        const char* nev;
        std::function<void(Alap&)> beallit;
        const char16_t* uzenet;
    } const esetek[] = {
        {"törölt vevő", [](Alap& t) { t.k.Sql(u"delete from ugyfel"_s); },
         u"A kiválasztott vevőt egy másik felhasználó kitörölte!"},
        {"törölt piszkozat",
         [](Alap& t) {
             // The source id is looked up as a parked draft when this flag is set; the draft is
             // not there, so the save is refused.
             t.a.FelretettZododoForras = true;
             t.a.Nyitas.ForrasId = 4242;
         },
         u"A funkció nem engedélyezett, mert a forrásul szolgáló félretett számla piszkozatot egy másik felhasználó "
         u"törölte "
         u"vagy módosította!"},
        {"törölt áfakulcs", [](Alap& t) { t.k.Sql(u"update tempszamlatetel set afakod = 4242"_s); },
         u"A mentés nem lehetséges, mert a bizonylatot érintő adatokat (pl. termék, áfakulcs) egy másik felhasználó "
         u"kitörölte!"},
        {"törölt termék", [](Alap& t) { t.k.Sql(u"update tempszamlatetel set termekid = 4242"_s); },
         u"A mentés nem lehetséges, mert a bizonylatot érintő adatokat (pl. termék, áfakulcs) egy másik felhasználó "
         u"kitörölte!"},
        {"kedvezmény tiltott terméken",
         [](Alap& t) {
             // The product really exists, so the refusal about deleted data stays away and the 5 %
             // discount on a product that forbids it is what stops the save.
             const int termek = t.k.Termek(u"Akciós áru"_s);
             t.k.Sql(u"update termek set nincskedvezmeny = 'T' where id = ?"_s, {termek});
             t.k.Sql(u"update tempszamlatetel set termekid = ?, kedvezmeny = 5"_s, {termek});
         },
         u"A megadott tételhez nem adható meg kedvezmény, mivel az letiltásra került a tétel adatlapján!"},
    };
    for (const Eset& e : esetek) {
        ElutasitasTeszt t;
        e.beallit(t);
        teszt::UzenetFigyelo f;
        EXPECT_FALSE(Ellenorzesok(t.k.ceg, t.a, EllenorzesMentes, false, t.kor).Tovabb) << e.nev;
        ASSERT_EQ(f.uzenetek.size(), 1u) << e.nev;
        EXPECT_EQ(f.uzenetek.front().szoveg, QString::fromUtf16(e.uzenet)) << e.nev;
    }
}

// The taxpayer data differ in address and VAT code: Yes updates the invoice and the partner,
// whose BUILDNO goes up; a partner gone meanwhile refuses.
TEST_F(EllenorzesTeszt, AdozoiAdatokFrissitik)
{
    // The query's answer comes in separate fields, so the buyer's address is given split as well,
    // with the same content as the header's text.
    VevoMezok(QString(), u"10773381-2-02"_s);
    // Stands in for the taxpayer query. VAT code 3 and county 02 turn 10773381-2-02 into
    // 10773381-3-02, and the postcode and street differ too, so the address and the tax number are
    // both reported in one question.
    kor.Online = [](const QString&, bool, TNAVAdoszambolCim& c) -> std::optional<QString> {
        c.AfaKod = u"3"_s;
        c.MegyeKod = u"02"_s;
        c.Irsz = u"7622"_s;
        c.Varos = u"Pécs"_s;
        c.Cim = u"Rákóczi U. 5."_s;
        return u"1"_s;
    };
    // The postal address is written "utca 2" and the billing one "u. 2.", yet they have to be
    // taken as the same place, because the update is expected to overwrite both. BUILDNO starts at
    // 4 so that the step to 5 can be seen.
    k.Sql(u"update ugyfel set szlairsz = '7621', szlacim = 'Király u. 2.', posirsz = '7621', posvaros = 'Pécs', "
          "poscim = 'Király utca 2', buildno = 4 where id = ?"_s,
          {partner});
    teszt::UzenetFigyelo f;
    EXPECT_TRUE(Futtat().Tovabb) << f.Szovegek().join(u" | "_s).toStdString();
    const auto kerdesek = f.Tipusu(UzenetTipus::Kerdes);
    ASSERT_EQ(kerdesek.size(), 1u);
    // The two addresses are compared and shown in capitals, while the register below receives the
    // street in the spelling of the query.
    EXPECT_EQ(kerdesek.front().szoveg,
              u"A vevő címe és adószáma a NAV nyilvántartásában eltér az itt megadottól!\r\r"
              "Megadott cím: 7621 PÉCS KIRÁLY U. 2.\rNAV-nál szereplő cím: 7622 PÉCS RÁKÓCZI U. 5.\r\r"
              "Megadott adószám: 10773381-2-02\rNAV-nál szereplő adószám: 10773381-3-02\r\r"
              "Szeretné frissíteni az adatokat a számlán és a partnernyilvántartásban?"_s);
    QSqlQuery q = LekerdezesFuttatas(
        db, u"select adoszam, szlairsz, szlacim, posirsz, poscim, buildno from ugyfel where id = ?"_s, {partner});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"10773381-3-02"_s);
    EXPECT_EQ(q.value(1).toString(), u"7622"_s);
    EXPECT_EQ(q.value(2).toString(), u"Rákóczi U. 5."_s);
    EXPECT_EQ(q.value(3).toString(), u"7622"_s); // the postal address was the billing address
    EXPECT_EQ(q.value(4).toString(), u"Rákóczi U. 5."_s);
    EXPECT_EQ(q.value(5).toInt(), 5);
}

// Deletes the partner while the question is open, that is, after the data were read and before the
// answer is acted on. The update then has no row to write, and the pass must refuse instead of
// going on with an invoice that differs from the register.
TEST(SzamlaEllenorzes, EltuntPartnerFrissiteseElutasit)
{
    ElutasitasTeszt t;
    t.VevoMezok(QString(), u"10773381-2-02"_s);
    t.kor.Online = [](const QString&, bool, TNAVAdoszambolCim& c) -> std::optional<QString> {
        c.AfaKod = u"3"_s;
        c.MegyeKod = u"02"_s;
        return u"1"_s;
    };
    // Copied before the run, so the handler deletes the right row whatever the pass does to the
    // header meanwhile.
    const int torolt = t.a.Fej.UgyfelId;
    teszt::UzenetFigyelo g;
    // Takes over the message display, since the plain watcher records and answers but cannot act
    // in between. It stores the messages in g by hand and answers Yes to the question.
    SetUzenetMegjelenito([&](UzenetTipus tipus, const QString& c, const QString& s, AlapValasz al) {
        g.uzenetek.push_back({tipus, c, s, al});
        if (tipus == UzenetTipus::Kerdes)
            t.k.Sql(u"delete from ugyfel where id = ?"_s, {torolt});
        return true;
    });
    EXPECT_FALSE(Ellenorzesok(t.k.ceg, t.a, EllenorzesTeljes, false, t.kor).Tovabb);
    // The question was stored first, so the refusal is the last message.
    EXPECT_EQ(g.uzenetek.back().szoveg, u"A cím frissítése nem sikerült a partnernyilvántartásban, próbálja újra!"_s);
}

// Zero-rate lines of a reported invoice: a rate without its exemption case is refused, and a
// purely foreign-language invoice asks (default No).
TEST(SzamlaEllenorzes, NullasKulcsBejelentettSzamlan)
{
    {
        Alap t;
        t.Tetel(u"AAM"_s, "100", "0");
        // A case of 0 counts as not given. The refusal names the rate by its long name, not by the
        // short one used to find it.
        t.k.Sql(u"update afakulcs set navcaseid = 0 where rovidnev = 'AAM'"_s);
        teszt::UzenetFigyelo f;
        EXPECT_FALSE(Ellenorzesok(t.k.ceg, t.a, EllenorzesTeljes, false, t.kor).Tovabb);
        ASSERT_FALSE(f.uzenetek.empty());
        EXPECT_EQ(f.uzenetek.back().szoveg,
                  u"Az alábbi ÁFA kulcsnál nem adta meg a Törzsadatoknál az adómentesség okát:\rAlanyi adómentes"_s);
    }
    for (const bool valasz : {false, true}) {
        Alap t;
        t.Tetel(u"TAM"_s, "100", "0");
        // Two languages, neither of them Hungarian. TAM keeps its exemption case, so the
        // missing-case refusal stays out of the way and the language question is the single one
        // asked; its answer decides the result.
        t.a.Fej.NyelvElso = 2;
        t.a.Fej.NyelvMasod = 3;
        teszt::UzenetFigyelo f({valasz});
        EXPECT_EQ(Ellenorzesok(t.k.ceg, t.a, EllenorzesTeljes, false, t.kor).Tovabb, valasz)
            << f.Szovegek().join(u" | "_s).toStdString();
        const auto kerdesek = f.Tipusu(UzenetTipus::Kerdes);
        ASSERT_EQ(kerdesek.size(), 1u) << f.Szovegek().join(u" | "_s).toStdString();
        EXPECT_EQ(kerdesek.front().szoveg,
                  u"Figyelem! 0%-os ÁFA alkalmazása esetén a törvény előírja az erre vonatkozó számlazáradék "
                  "feltüntetését!\rIlyen esetekben javasolt olyan kétnyelvű számla kiállítása, ahol az egyik nyelv "
                  "magyar!\r\rBiztosan folytatja a számla kiállítását kizárólag idegen nyelven?"_s);
        EXPECT_EQ(kerdesek.front().alap, AlapValasz::Nem);
    }
}

} // namespace
