/*
 * Takes hand-written invoices from the opening to the stored rows on a test database, and checks
 * the number rules without one. The fixture seeds a company and a partner; its helpers open and
 * fill an invoice, then run preparation and final save in that order, and the cases read the
 * tables back by SQL. Shown warnings are collected, so the cases can compare texts as well as
 * results. Saves and deletions by other users are played by changing rows, or by a trigger,
 * between two steps.
 */
#include "invoice/kezizododo.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/cegesseed.h"
#include "core/lekerdezes.h"
#include "invoice/szamlamunkamenet.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// Amounts are given as text, so no binary fraction gets into the expected values.
Decimal D(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// The \r belongs to the text the code builds, and %1 takes the year found.
const QString kEvUzenet = u"A kézi és gépi számlák egyértelmű megkülönböztetése miatt \ra kézi számla "
                          "bizonylatszáma nem tartalmazhatja a következő szövegrészletet: \"%1/\""_s;
const QString kFelreUzenet = u"A kézi- és félretett számlák egyértelmű megkülönböztetése miatt \ra kézi számla "
                             "bizonylatszáma nem tartalmazhatja a következő szövegrészletet: \"FELRE-\"!"_s;
const QString kDuplikaltUzenet = u"A megadott számlaszámmal már szerepel számla a nyilvántartásban!"_s;

TEST(KeziSzamlaszam, NumberRulesAsATable)
{
    // The serial is expected for refused numbers too, since KeziSorszam only reads and does not
    // judge.
    struct Eset {
        const char* szam;
        int hibaEv; // the year the message names; 0: no year message
        bool felre;
        bool negativ;
        int sorszam;
    };
    const Eset esetek[] = {
        {"A1234/2019", 0, false, false, 2019},
        {"2019/1234", 2019, false, false, 1234},
        {"A2023/5", 2023, false, false, 5},
        {"1979/12", 0, false, false, 12},
        {"2100/1", 0, false, false, 1},
        {"1980/1", 1980, false, false, 1},
        {"X2099/7", 2099, false, false, 7},
        // The first year in increasing order is named.
        {"2050/2020/1", 2020, false, false, 1},
        {"KI FELRE-12", 0, true, false, -12},
        {"felre-12", 0, false, true, -12},
        {"BX/0123", 0, false, false, 123},
        {"12/A", 0, false, false, 0},
        {"AB-12", 0, false, true, -12},
        {"AB+12", 0, false, false, 12},
        {"A 0042", 0, false, false, 42},
    };
    for (const Eset& e : esetek) {
        const QString szam = QString::fromUtf8(e.szam);
        SCOPED_TRACE(e.szam);
        EXPECT_EQ(KeziSorszam(szam), e.sorszam);
        const QString hiba = KeziSzamlaszamHiba(szam);
        // The branches follow the order of the checks. "KI FELRE-12" also has a negative serial,
        // but the earlier check answers, so its row has negativ at false.
        if (e.hibaEv != 0)
            EXPECT_EQ(hiba, kEvUzenet.arg(e.hibaEv));
        else if (e.felre)
            EXPECT_EQ(hiba, kFelreUzenet);
        else if (e.negativ)
            EXPECT_EQ(hiba, u"A kézi számla bizonylatszáma nem végződhet negatív sorszámmal!"_s);
        else
            EXPECT_TRUE(hiba.isEmpty()) << hiba.toStdString();
    }
}

TEST(KeziSzamlaszam, NormalisationTurnsLineBreaksIntoBlanksAndTrims)
{
    // The pair \r\n is one break and leaves one blank, not two.
    EXPECT_EQ(KeziSzamlaszamNormalizalas(u"  KA\r\n12 "_s), u"KA 12"_s);
    // Three kinds of break in one text; the order of the replacements decides that \n\r becomes a
    // single blank.
    EXPECT_EQ(KeziSzamlaszamNormalizalas(u"KA\n\r12\r3\n4"_s), u"KA 12 3 4"_s);
    // Nothing but breaks and blanks ends up empty, which the first pass treats as a missing
    // number.
    EXPECT_TRUE(KeziSzamlaszamNormalizalas(u" \r\n \n"_s).isEmpty());
}

// A company with its address, a partner and pad paper: a new hand-written invoice is opened on
// the window's session and one 27 % line of 1000 + 270 is in it.
class KeziTeszt : public ::testing::Test {
public: // the cases' lambdas spoil the fixture through a reference
    KeziTeszt()
    {
        db = env.ceg;
        EXPECT_TRUE(NyelvekFeltoltese(db));
        EXPECT_TRUE(ForditasFeltoltese(db));
        // Address and tax number have to be there, or the opening would close the window before
        // loading anything; the last case of the file blanks the tax number to show it.
        env.Beallitas(u"CEG_CIM"_s, u"Fő utca 1."_s);
        env.Beallitas(u"CEG_IRSZ"_s, u"1011"_s);
        env.Beallitas(u"CEG_VAROS"_s, u"Budapest"_s);
        env.Beallitas(u"CEG_ADOSZAM"_s, u"12345678-2-41"_s);
        partner = env.Partner(u"Vevő Bt."_s, u"87654321-2-13"_s, u"Pécs"_s);
        // A real rate id is needed, because the second pass refuses lines whose VAT rate is not in
        // the table.
        afakod = env.Sql(u"select id from afakulcs where kulcs = 27 order by id limit 1"_s).toInt();
    }
    // The destructor body runs before the members go, so the connection is still there to drop the
    // session tables.
    ~KeziTeszt() override { SzamlaMunkamenetTorlese(db, KeziSzamlaTablak); }

    // Opens the session as the window does.
    TKeziNyitasEredmeny Nyitas(TKeziSzamla& k, int modositandoId, int forrasId)
    {
        // Starts from a new state, so that nothing typed for an earlier invoice of the same case
        // stays behind.
        k = TKeziSzamla{};
        k.ModositandoId = modositandoId;
        k.a.Nyitas.ForrasId = forrasId;
        // The fixed day makes the year and the offered dates predictable.
        return KeziZododoMegnyitasa(db, k, {}, QDate(2024, 6, 10));
    }

    // With a quantity of 1 the unit prices equal the line amounts, and the gross is net plus VAT:
    // 1000 + 270 = 1270. The line goes straight into the session table, so the session must be
    // open already.
    void Tetel(const char* netto, const char* afa, int termekId = 0, const char* kedvezmeny = "0")
    {
        TBizonylatTetel t;
        t.TermekId = termekId;
        t.TermekNev = u"Kézi tétel"_s;
        t.Mee = u"db"_s;
        t.Mennyiseg = D("1");
        t.Kedvezmeny = D(kedvezmeny);
        t.EgysegarNetto = t.Netto = D(netto);
        t.Afa = D(afa);
        t.Brutto = t.Netto + t.Afa;
        t.EgysegarBrutto = t.Brutto;
        t.AfaKod = afakod;
        t.NavCaseId = 3; // must not be stored
        TetelBeszurasa(db, TempKeziSzamlaTetel, t);
    }

    // A new invoice ready to save: number, buyer, one line, by bank transfer.
    void UjSzamla(const QString& szam, const char* netto = "1000", const char* afa = "270")
    {
        // A fatal failure here leaves only this helper, not the case that called it.
        ASSERT_FALSE(Nyitas(k, 0, 0).Bezaras);
        k.a.Fej.ZododoSzam = szam;
        k.a.Fej.UgyfelId = partner;
        k.a.Fej.UgyfelNev = u"Vevő Bt."_s;
        k.a.Fej.UgyfelAdatok = u"7621 Pécs"_s;
        // The seeded method 2 is bank transfer, so a save creates no payment.
        k.a.Fej.FizmodKod = 2;
        k.a.Fej.FelsoMegjegyzes = u"Tömb 12. lap"_s;
        Tetel(netto, afa);
    }

    int Mentes()
    {
        TKeziEllenorzes e;
        // The final save is not tried after a refused preparation. A 0 from here can therefore
        // come from either step, and the cases look at the message to tell which.
        if (!KeziAdatmentesElokeszitese(db, k, e))
            return 0;
        return KeziVeglegesMentes(db, k, e);
    }

    QVariant Ertek(const QString& sql, const QVariantList& v = {}) { return env.Sql(sql, v); }
    int Szam(const QString& sql, const QVariantList& v = {}) { return Ertek(sql, v).toInt(); }
    QStringList Figyelmeztetesek() const
    {
        QStringList l;
        // Keeps the warnings in their collected order, so last() is the latest one.
        for (const auto& u : uzenetek.Tipusu(UzenetTipus::Figyelmeztetes))
            l << u.szoveg;
        return l;
    }

    // Members are destroyed in reverse order, so the environment outlives the connection handle
    // copied from it.
    teszt::TorzsKornyezet env;
    teszt::UzenetFigyelo uzenetek;
    QSqlDatabase db;
    TKeziSzamla k;
    int partner = 0;
    int afakod = 0;
};

TEST_F(KeziTeszt, ANewInvoiceIsStoredAsHandWrittenAndNeverReported)
{
    UjSzamla(u"KA\r\n0042"_s);
    // This opening throws away the invoice filled in above, so it is filled again. The count of
    // one stored line further down shows that nothing was left over.
    EXPECT_EQ(Nyitas(k, 0, 0).Felirat, u"Új kézi (számlatömbös) számla rögzítése"_s);
    UjSzamla(u"KA\r\n0042"_s);
    EXPECT_EQ(k.a.Fej.KiallitoNev, u"Teszt Kft."_s);
    EXPECT_EQ(k.a.Fej.Kelt, QDate(2024, 6, 10));
    const int id = Mentes();
    ASSERT_GT(id, 0) << uzenetek.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(k.a.MentettId, id);
    QSqlQuery q(db);
    // Null is asked for in SQL, because toInt() would read a null and a 0 alike.
    q.prepare(u"select zododoszam, zododoev, zododosorszam, tipusinfo, navstatus is null, netto, afa, brutto, "
              "fizetendo, peldanyszam, buildno, felsomegjegyzes, fizmodnyomt, felhasznalonev is null, ugyfelid "
              "from zododo where id = ?"_s);
    q.addBindValue(id);
    ASSERT_TRUE(q.exec() && q.next());
    // The typed line break arrives as a blank, the year comes from the issue date, and "0042"
    // gives the serial 42.
    EXPECT_EQ(q.value(0).toString(), u"KA 0042"_s);
    EXPECT_EQ(q.value(1).toInt(), 2024);
    EXPECT_EQ(q.value(2).toInt(), 42);
    EXPECT_EQ(q.value(3).toString(), u"K"_s);
    EXPECT_TRUE(q.value(4).toBool());
    EXPECT_EQ(Decimal::FromVariant(q.value(5)), D("1000"));
    EXPECT_EQ(Decimal::FromVariant(q.value(6)), D("270"));
    EXPECT_EQ(Decimal::FromVariant(q.value(7)), D("1270"));
    EXPECT_EQ(Decimal::FromVariant(q.value(8)), D("1270"));
    EXPECT_EQ(q.value(9).toInt(), 2);
    // Two copies and version 0 are set by the opening, not typed by the user.
    EXPECT_EQ(q.value(10).toInt(), 0);
    EXPECT_EQ(q.value(11).toString(), u"Tömb 12. lap"_s);
    EXPECT_EQ(q.value(12).toString(), u"átutalás"_s);
    EXPECT_TRUE(q.value(13).toBool()); // the administrator's invoices carry no creator
    EXPECT_EQ(q.value(14).toInt(), partner);
    // The line was put in with a case number of 3; null here shows that the save leaves this
    // column out.
    EXPECT_EQ(Szam(u"select count(*) from zododotetel where fejid = ? and navcaseid is null"_s, {id}), 1);
    EXPECT_EQ(Szam(u"select count(*) from zododotetel"_s), 1);
    // The case never enters a split address; its row is made by the loading and copied by the
    // save.
    EXPECT_EQ(Szam(u"select count(*) from cimbontas where fejtipus = 'S' and fejid = ?"_s, {id}), 1);
    EXPECT_EQ(Szam(u"select count(*) from navlog"_s), 0);
    // Bank transfer: nothing settled yet.
    EXPECT_EQ(Szam(u"select count(*) from penzmozgasok"_s), 0);
}

TEST_F(KeziTeszt, ACashInvoiceInForintIsSettledInPettyCash)
{
    // 1001 and 270.27 are rounded one by one to 1001 and 270, which gives the gross of 1271.
    UjSzamla(u"KP-1/7"_s, "1001", "270.27");
    k.a.Fej.FizmodKod = 1; // cash, settled at once
    const int id = Mentes();
    ASSERT_GT(id, 0) << uzenetek.Szovegek().join(u'|').toStdString();
    // 1271.27 rounds to whole forints, the payable to 0 or 5.
    EXPECT_EQ(Decimal::FromVariant(Ertek(u"select brutto from zododo where id = ?"_s, {id})), D("1271"));
    EXPECT_EQ(Decimal::FromVariant(Ertek(u"select fizetendo from zododo where id = ?"_s, {id})), D("1270"));
    // The movement keeps both amounts: 1270 as the money taken in and 1271 as the gross.
    QSqlQuery q(db);
    q.prepare(u"select pvagyb, bevetel, osszeg1, bizonylatszam, zododotipus from penzmozgasok where zododoid = ?"_s);
    q.addBindValue(id);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toString(), u"P"_s);
    EXPECT_EQ(Decimal::FromVariant(q.value(1)), D("1270"));
    EXPECT_EQ(Decimal::FromVariant(q.value(2)), D("1271"));
    EXPECT_EQ(q.value(3).toString(), u"KP-1/7"_s);
    EXPECT_EQ(q.value(4).toString(), u"K"_s);
    // The settlement is written back to the invoice with the payable amount, not the gross.
    EXPECT_EQ(Decimal::FromVariant(Ertek(u"select kiegyenlitve from zododo where id = ?"_s, {id})), D("1270"));

    // With the petty cash closed on the issue date the invoice is stored unsettled after the refusal.
    env.Sql(u"update devizanem set hpzaras = '2024-06-10' where megnevezes = 'Ft'"_s);
    UjSzamla(u"KP-1/8"_s);
    k.a.Fej.FizmodKod = 1;
    // Clears the earlier messages, so that the whole list can be compared below.
    uzenetek.uzenetek.clear();
    const int zart = Mentes();
    // The settlement runs after the commit, so its refusal does not cost the stored invoice.
    ASSERT_GT(zart, 0);
    EXPECT_EQ(Figyelmeztetesek(), QStringList{u"A számla automatikus készpénzes kiegyenlítése nem lehetséges, mert a "
                                              "házipénztár 2024.06.10.-ig már le van zárva!"_s});
    EXPECT_EQ(Szam(u"select count(*) from penzmozgasok where zododoid = ?"_s, {zart}), 0);
    EXPECT_TRUE(Ertek(u"select kiegyenlites from zododo where id = ?"_s, {zart}).isNull());
}

TEST_F(KeziTeszt, ACopyKeepsTheDataButNotTheNumberAndGetsFreshTotals)
{
    UjSzamla(u"KA 1"_s);
    const int eredeti = Mentes();
    ASSERT_GT(eredeti, 0);
    // Gives the source a reference number that a copy must drop, and a buyer text that differs
    // from the partner register.
    env.Sql(u"update zododo set hivatkozasiszam = 'X', ugyfeladatok = 'régi' where id = ?"_s, {eredeti});

    // No invoice to modify but a source id: this combination makes it a copy.
    const TKeziNyitasEredmeny e = Nyitas(k, 0, eredeti);
    ASSERT_FALSE(e.Bezaras);
    EXPECT_EQ(e.Felirat, u"Új kézi (számlatömbös) számla rögzítése"_s);
    // The number comes along at the opening; only the duplicate check makes the user change it.
    EXPECT_EQ(k.a.Fej.ZododoSzam, u"KA 1"_s);
    EXPECT_EQ(k.a.Fej.TipusInfo, u"K"_s);
    EXPECT_TRUE(k.a.Fej.HivatkozasiSzam.isEmpty());
    EXPECT_EQ(k.a.Fej.BuildNo, 0);
    EXPECT_EQ(k.a.Fej.FelsoMegjegyzes, u"Tömb 12. lap"_s);
    // The buyer data come again from the partner register.
    EXPECT_TRUE(k.a.Fej.UgyfelAdatok.contains(u"Pécs"_s)) << k.a.Fej.UgyfelAdatok.toStdString();
    EXPECT_TRUE(k.a.Fej.UgyfelAdatok.contains(u"Adószám: 87654321-2-13"_s)) << k.a.Fej.UgyfelAdatok.toStdString();
    EXPECT_EQ(k.a.Fej.Brutto, D("1270")); // recomputed from the copied lines
    // The copied lines belong to no header until the preparation links them.
    EXPECT_EQ(Szam(u"select count(*) from tempkeziszamlatetel where fejid = 0"_s), 1);

    // The number unchanged is taken, also in other letter case.
    k.a.Fej.ZododoSzam = u"ka 1"_s;
    // The refusal leaves the session open, so changing the number is enough for the next try.
    EXPECT_EQ(Mentes(), 0);
    EXPECT_EQ(Figyelmeztetesek().last(), kDuplikaltUzenet);
    k.a.Fej.ZododoSzam = u"KA 2"_s;
    const int masolat = Mentes();
    ASSERT_GT(masolat, 0) << uzenetek.Szovegek().join(u'|').toStdString();
    EXPECT_NE(masolat, eredeti);
    // The source still has its line, so the copy got one of its own.
    EXPECT_EQ(Szam(u"select count(*) from zododotetel where fejid = ?"_s, {eredeti}), 1);
    EXPECT_EQ(Szam(u"select count(*) from zododotetel where fejid = ?"_s, {masolat}), 1);
    // A null column reads as an empty text too, so either form passes.
    EXPECT_EQ(Ertek(u"select hivatkozasiszam from zododo where id = ?"_s, {masolat}).toString(), QString());
}

TEST_F(KeziTeszt, AnIssuedInvoiceNumberIsTakenToo)
{
    // Written directly into the table with another type letter, so the number is held by an
    // invoice that this window did not make.
    env.Sql(u"insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, ugyfelnev, "
            "ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, tizedesbeallitasok, nyelvelso, "
            "nyelvmasod, devizanem, tipusinfo) values ('AB-9/X', 2024, 0, 'K', 'K', 'V', 'V', 2, 'átutalás', "
            "'2024-06-01', '2024-06-01', '2024-06-01', '2000', 1, 1, 'Ft', 'G')"_s);
    // The same number in small letters has to be recognised.
    UjSzamla(u"ab-9/x"_s);
    EXPECT_EQ(Mentes(), 0);
    EXPECT_EQ(Figyelmeztetesek(), QStringList{kDuplikaltUzenet});
    EXPECT_EQ(Szam(u"select count(*) from zododo"_s), 1);
}

TEST_F(KeziTeszt, AModificationMovesItsSettlementAlongButNotItsCurrency)
{
    UjSzamla(u"KA 5"_s);
    k.a.Fej.FizmodKod = 4; // card: a bank movement
    const int id = Mentes();
    ASSERT_GT(id, 0);
    // The currency refusal depends on a payment being there, so the case checks for it first.
    ASSERT_EQ(Szam(u"select count(*) from penzmozgasok where zododotipus = 'K' and zododoid = ?"_s, {id}), 1);
    // The second currency comes with its decimals, which the checks look up while adding up the
    // total.
    env.Sql(u"insert into devizanem (megnevezes, tizedesear, tizedesresz, tizedesveg) values ('EUR', 2, 2, 2)"_s);
    const int masik = env.Partner(u"Új Vevő Kft."_s);

    // The source id is 0 on purpose: the opening takes it from the invoice to be modified.
    const TKeziNyitasEredmeny e = Nyitas(k, id, 0);
    ASSERT_FALSE(e.Bezaras);
    EXPECT_EQ(e.Felirat, u"Kézi (számlatömbös) számla módosítása"_s);
    EXPECT_EQ(k.EredetiDevizanem, u"Ft"_s);
    // In a modification the lines keep the stored id, unlike those of a copy, which get 0.
    EXPECT_EQ(Szam(u"select count(*) from tempkeziszamlatetel where fejid = ?"_s, {id}), 1);
    k.a.Fej.Devizanem = u"EUR"_s;
    // Preparation passes and the second pass refuses, before it raises the version in the header.
    EXPECT_EQ(Mentes(), 0);
    EXPECT_EQ(Figyelmeztetesek().last(),
              u"A pénznem nem módosítható, mert a számlához kiegyenlítés tartozik az eredeti (Ft) pénznemben!"_s);

    k.a.Fej.Devizanem = u"Ft"_s;
    k.a.Fej.ZododoSzam = u"KA 6"_s;
    k.a.Fej.UgyfelId = masik;
    k.a.Fej.UgyfelNev = u"Új Vevő Kft."_s;
    // The same session is saved after the refusal, and the answer is the old id and not a new one.
    EXPECT_EQ(Mentes(), id) << uzenetek.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(Ertek(u"select zododoszam from zododo where id = ?"_s, {id}).toString(), u"KA 6"_s);
    // One successful save raises the version from 0 to 1; the refused try before it left no trace.
    EXPECT_EQ(Szam(u"select buildno from zododo where id = ?"_s, {id}), 1);
    QSqlQuery q(db);
    q.prepare(u"select bizonylatszam, ugyfelid, ugyfelnev, buildno from penzmozgasok where zododoid = ?"_s);
    q.addBindValue(id);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toString(), u"KA 6"_s);
    EXPECT_EQ(q.value(1).toInt(), masik);
    EXPECT_EQ(q.value(2).toString(), u"Új Vevő Kft."_s);
    // The movement has a version of its own, raised together with its new number and buyer.
    EXPECT_EQ(q.value(3).toInt(), 1);
    // The lines and the split address were replaced, not added to.
    EXPECT_EQ(Szam(u"select count(*) from zododotetel where fejid = ?"_s, {id}), 1);
    EXPECT_EQ(Szam(u"select count(*) from cimbontas where fejid = ?"_s, {id}), 1);
    EXPECT_EQ(Szam(u"select count(*) from zododo"_s), 1);
}

TEST_F(KeziTeszt, AStaleOrDeletedModificationIsRefusedAndChangesNothing)
{
    UjSzamla(u"KA 7"_s);
    const int id = Mentes();
    ASSERT_GT(id, 0);
    ASSERT_FALSE(Nyitas(k, id, 0).Bezaras);
    // Another workstation saved the invoice meanwhile.
    env.Sql(u"update zododo set buildno = buildno + 1, ugyfelnev = 'Másik' where id = ?"_s, {id});
    // The session was opened at version 0 and the row now has 1, so the second pass refuses.
    k.a.Fej.ZododoSzam = u"KA 8"_s;
    EXPECT_EQ(Mentes(), 0);
    EXPECT_EQ(Figyelmeztetesek().last(),
              u"Ezt a számlát egy másik felhasználó módosította, így a mentés nem lehetséges!"_s);
    // Number and buyer are those of the other user's save, so nothing of this session was written.
    EXPECT_EQ(Ertek(u"select zododoszam from zododo where id = ?"_s, {id}).toString(), u"KA 7"_s);
    EXPECT_EQ(Ertek(u"select ugyfelnev from zododo where id = ?"_s, {id}).toString(), u"Másik"_s);

    // A row deleted after the opening.
    ASSERT_FALSE(Nyitas(k, id, 0).Bezaras);
    env.Sql(u"delete from zododo where id = ?"_s, {id});
    EXPECT_EQ(Mentes(), 0);
    EXPECT_EQ(Figyelmeztetesek().last(),
              u"Ezt a számlát egy másik felhasználó kitörölte, így a mentés nem lehetséges!"_s);
    EXPECT_EQ(Szam(u"select count(*) from zododo"_s), 0);

    // Gone before the opening: the window warns and closes.
    EXPECT_TRUE(Nyitas(k, id, 0).Bezaras);
    EXPECT_EQ(Figyelmeztetesek().last(), u"Ezt a számlát egy másik felhasználó törölte a rendszerből!"_s);
}

TEST_F(KeziTeszt, TheUpdateItselfChecksTheVersionAndTheKind)
{
    UjSzamla(u"KA 9"_s);
    const int id = Mentes();
    ASSERT_GT(id, 0);
    ASSERT_FALSE(Nyitas(k, id, 0).Bezaras);
    k.a.Fej.ZododoSzam = u"KA 10"_s;
    TKeziEllenorzes e;
    // The two steps are called apart so that the trigger can be placed between them. The
    // preparation writes the session header as well, and with the trigger already there it would
    // raise the version too early.
    ASSERT_TRUE(KeziAdatmentesElokeszitese(db, k, e));
    // The final save writes the session's header once more after its checks: then the other
    // workstation's save lands.
    LekerdezesFuttatas(db, u"create or replace function teszt_verzio() returns trigger language plpgsql as $$ "
                           "begin update zododo set buildno = buildno + 1 where id = new.id; return new; end $$"_s);
    // Fires at the header write after the second pass has read version 0. The row then stands at
    // 1, while the update still asks for 0 and finds nothing.
    LekerdezesFuttatas(db, u"create trigger teszt_verzio after update on tempkeziszamla "
                           "for each row execute function teszt_verzio()"_s);
    EXPECT_EQ(KeziVeglegesMentes(db, k, e), 0);
    EXPECT_EQ(Figyelmeztetesek().last(),
              u"Ezt a számlát egy másik felhasználó módosította, így a mentés nem lehetséges!"_s);
    EXPECT_EQ(Ertek(u"select zododoszam from zododo where id = ?"_s, {id}).toString(), u"KA 9"_s);
    // The old line is still there, as the save stopped before its deletes.
    EXPECT_EQ(Szam(u"select count(*) from zododotetel where fejid = ?"_s, {id}), 1);
    // Otherwise the header writes of the next opening would raise the version as well.
    LekerdezesFuttatas(db, u"drop trigger teszt_verzio on tempkeziszamla"_s);

    // An issued invoice is never overwritten through this window.
    env.Sql(u"update zododo set tipusinfo = 'G' where id = ?"_s, {id});
    ASSERT_FALSE(Nyitas(k, id, 0).Bezaras);
    k.a.Fej.ZododoSzam = u"KA 11"_s;
    EXPECT_EQ(Mentes(), 0);
    EXPECT_EQ(Figyelmeztetesek().last(),
              u"Ezt a számlát egy másik felhasználó módosította, így a mentés nem lehetséges!"_s);
    // Number and type are read as one text: "KA 9" followed by "G".
    EXPECT_EQ(Ertek(u"select zododoszam || tipusinfo from zododo where id = ?"_s, {id}).toString(), u"KA 9G"_s);
}

TEST_F(KeziTeszt, RightsOfTheOpener)
{
    UjSzamla(u"KA 11"_s);
    const int idegen = Mentes();
    ASSERT_GT(idegen, 0);
    // The creators are set by SQL, because invoices saved by the administrator carry none.
    env.Sql(u"update zododo set felhasznalonev = 'PETI' where id = ?"_s, {idegen});
    UjSzamla(u"KA 12"_s);
    const int sajat = Mentes();
    ASSERT_GT(sajat, 0);
    // Small letters and a trailing blank must still count as the user's own name.
    env.Sql(u"update zododo set felhasznalonev = 'kata ' where id = ?"_s, {sajat});
    const int kata = env.KorlatozottFelhasznalo({});

    struct Eset {
        const char* nev;
        QStringList tiltott;
        int modositando; // 1: Peti's invoice, 2: Kata's own, 0: a new one
        bool vart;
        const char* uzenet;
    };
    const Eset esetek[] = {
        {"nincs kezelési jog", {u"KEZIZODODO_KEZELESE"_s}, 0, false, "Nincs jogosultsága ehhez a funkcióhoz!"},
        {"nincs kezelési jog módosításhoz",
         {u"KEZIZODODO_KEZELESE"_s},
         2,
         false,
         "Nincs jogosultsága ehhez a funkcióhoz!"},
        {"új számla", {u"USER_OWNEDIT"_s}, 0, true, ""},
        {"más számlája",
         {u"USER_OWNEDIT"_s},
         1,
         false,
         "Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!"},
        {"saját számla", {u"USER_OWNEDIT"_s}, 2, true, ""},
        {"más számlája szerkesztési joggal", {}, 1, true, ""},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // The rows of this table are denials, so each case starts without any and then adds its
        // own.
        env.rendszer.Vegrehajt(u"delete from jogosultsagok"_s);
        for (const QString& kod : e.tiltott)
            env.rendszer.Tilt(env.CegId, kata, kod);
        uzenetek.uzenetek.clear();
        const int id = e.modositando == 1 ? idegen : e.modositando == 2 ? sajat : 0;
        EXPECT_EQ(KeziZododoNyithato(db, id), e.vart);
        // A permitted opening must also be silent, not just answer true.
        if (e.vart)
            EXPECT_TRUE(uzenetek.uzenetek.empty());
        else
            EXPECT_EQ(Figyelmeztetesek(), QStringList{QString::fromUtf8(e.uzenet)});
    }
}

// The refusals of the first pass, each on an otherwise good invoice, with the box they send
// the focus to.
TEST_F(KeziTeszt, FirstPassRefusals)
{
    struct Eset {
        const char* nev;
        std::function<void(KeziTeszt&)> rontas;
        const char* uzenet; // nullptr: passes
        KeziMezo fokusz;
    };
    // Exactly at the limit; one case adds a thirteenth line, and the end of the test shows that
    // twelve pass.
    const QString tizenketSor = u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12"_s;
    const Eset esetek[] = {
        {"kiállító", [](KeziTeszt& t) { t.k.a.Fej.KiallitoNev = u"  "_s; }, "Hiányzik a számla kiállító neve!",
         KeziMezo::Kiallitonev},
        {"üres szám", [](KeziTeszt& t) { t.k.a.Fej.ZododoSzam = u" \r\n "_s; },
         "Kérem, adja meg a kézi (számlatömbös) számla bizonylatszámát!", KeziMezo::Zododoszam},
        {"évszám", [](KeziTeszt& t) { t.k.a.Fej.ZododoSzam = u"2019/1234"_s; }, nullptr, KeziMezo::Zododoszam},
        {"negatív sorszám", [](KeziTeszt& t) { t.k.a.Fej.ZododoSzam = u"AB-12"_s; },
         "A kézi számla bizonylatszáma nem végződhet negatív sorszámmal!", KeziMezo::Zododoszam},
        {"árfolyam", [](KeziTeszt& t) { t.k.a.Arfolyam = Decimal(); },
         "Kérem, adja meg a számlához tartozó árfolyamot!", KeziMezo::Arfolyam},
        {"vevő", [](KeziTeszt& t) { t.k.a.Fej.UgyfelNev = u" "_s; }, "Kérem, adja meg a vevő nevét!",
         KeziMezo::Ugyfelnev},
        {"13 sor", [tizenketSor](KeziTeszt& t) { t.k.a.Fej.UgyfelAdatok = tizenketSor + u"\r\n13"_s; },
         "A vevő adatok maximum 12 sorból állhatnak!", KeziMezo::Ugyfeladatok},
        {"tétel nélkül", [](KeziTeszt& t) { LekerdezesFuttatas(t.db, u"delete from tempkeziszamlatetel"_s); },
         "Kérem, rögzítsen legalább egy számlatételt a számlához!", KeziMezo::Tetelek},
        {"túl nagy",
         [](KeziTeszt& t) {
             // 99999999999 + 1 reaches the limit of 100000000000 exactly, which is already
             // refused.
             LekerdezesFuttatas(t.db, u"update tempkeziszamlatetel set netto = 99999999999, afa = 1"_s);
         },
         "A bruttó végösszeg túl nagy!", KeziMezo::Nincs},
        {"fizetési mód", [](KeziTeszt& t) { t.k.a.Fej.FizmodKod = 999; }, "Kérem, adja meg a számla fizetési módját!",
         KeziMezo::Fizmod},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Every case gets a new good invoice, because the spoiled fields and lines would stay in
        // the session.
        UjSzamla(u"KA 20"_s);
        e.rontas(*this);
        // Cleared after the spoiling, so the comparison below sees the messages of the checks
        // alone.
        uzenetek.uzenetek.clear();
        // The pass is called by itself, so nothing is prepared or stored here.
        const TKeziEllenorzes r = KeziEllenorzesok(db, k, KeziEllenorzesElokeszites);
        EXPECT_FALSE(r.Rendben);
        EXPECT_EQ(r.Fokusz, e.fokusz);
        // An entry without a text stands for the year message, which is built from its pattern
        // with 2019.
        const QString vart = e.uzenet ? QString::fromUtf8(e.uzenet) : kEvUzenet.arg(2019);
        // Exactly one warning: the first refusal keeps the later checks quiet.
        EXPECT_EQ(Figyelmeztetesek(), QStringList{vart});
    }
    // Twelve lines of buyer data pass, and an empty one is stored as a blank.
    UjSzamla(u"KA 21"_s);
    k.a.Fej.UgyfelAdatok = tizenketSor;
    EXPECT_TRUE(KeziEllenorzesok(db, k, KeziEllenorzesElokeszites).Rendben);
    k.a.Fej.UgyfelAdatok.clear();
    // With the issuer missing too, the very first check refuses. The buyer text still becomes a
    // blank, which shows that this step does not depend on the outcome before it.
    k.a.Fej.KiallitoNev.clear();
    EXPECT_FALSE(KeziEllenorzesok(db, k, KeziEllenorzesElokeszites).Rendben);
    EXPECT_EQ(k.a.Fej.UgyfelAdatok, u" "_s);
}

TEST_F(KeziTeszt, SecondPassRefusalsOfDataGoneMeanwhile)
{
    // One product serves two cases, so the case that deletes it has to stay the last one.
    const int termek = env.Termek(u"Csavar"_s, u"10"_s, afakod);
    struct Eset {
        const char* nev;
        std::function<void(KeziTeszt&)> rontas;
        const char* uzenet;
    };
    const Eset esetek[] = {
        {"kedvezmény tiltva",
         [termek](KeziTeszt& t) {
             // The ban is on the product, and the line entered next carries a discount of 10, so
             // the two contradict each other.
             t.env.Sql(u"update termek set nincskedvezmeny = 'T' where id = ?"_s, {termek});
             t.Tetel("100", "27", termek, "10");
         },
         "A megadott tételhez nem adható meg kedvezmény, mivel az letiltásra került a tétel adatlapján!"},
        {"vevő törölve", [](KeziTeszt& t) { t.env.Sql(u"delete from ugyfel where id = ?"_s, {t.partner}); },
         "A kiválasztott vevőt egy másik felhasználó kitörölte!"},
        {"termék törölve",
         [termek](KeziTeszt& t) {
             t.Tetel("100", "27", termek);
             // The line is entered first; it then points to a product that is gone.
             t.env.Sql(u"delete from termek where id = ?"_s, {termek});
         },
         "A mentés nem lehetséges, mert a bizonylatot érintő adatokat (pl. termék, áfakulcs) egy másik felhasználó "
         "kitörölte!"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // A new partner for each case, since one of them deletes it.
        partner = env.Partner(u"Vevő Bt."_s);
        UjSzamla(u"KA 30"_s);
        e.rontas(*this);
        TKeziEllenorzes r;
        // The preparation has to accept these invoices, as such faults are looked for in the
        // second pass.
        ASSERT_TRUE(KeziAdatmentesElokeszitese(db, k, r)) << uzenetek.Szovegek().join(u'|').toStdString();
        uzenetek.uzenetek.clear();
        EXPECT_EQ(KeziVeglegesMentes(db, k, r), 0);
        EXPECT_EQ(Figyelmeztetesek(), QStringList{QString::fromUtf8(e.uzenet)});
        // Nothing is stored by any of the cases, so the table stays empty through the whole loop.
        EXPECT_EQ(Szam(u"select count(*) from zododo"_s), 0);
    }
}

TEST_F(KeziTeszt, AFailedSaveStoresNothingAndCanBeRepeated)
{
    UjSzamla(u"KA 40"_s);
    // The split address refused by the server: the header and the lines go back too.
    LekerdezesFuttatas(db, u"create or replace function teszt_hiba() returns trigger language plpgsql as $$ "
                           "begin raise exception 'beadott hiba'; end $$"_s);
    // The split address is the last insert of the save, so header and lines are already written
    // when it fails and have to be undone.
    LekerdezesFuttatas(db, u"create trigger teszt_hiba before insert on cimbontas for each row "
                           "execute function teszt_hiba()"_s);
    EXPECT_EQ(Mentes(), 0);
    EXPECT_EQ(Figyelmeztetesek().last(), u"A számla mentése során hiba lépett fel! A művelet visszavonva!"_s);
    EXPECT_EQ(Szam(u"select count(*) from zododo"_s), 0);
    EXPECT_EQ(Szam(u"select count(*) from zododotetel"_s), 0);
    LekerdezesFuttatas(db, u"drop trigger teszt_hiba on cimbontas"_s);
    // The same session is saved again without a new opening, so the failed try left header and
    // lines fit for use.
    EXPECT_GT(Mentes(), 0);
    EXPECT_EQ(Szam(u"select count(*) from zododo"_s), 1);
}

} // namespace

namespace {

TEST_F(KeziTeszt, WithoutTheCompanysTaxNumberTheWindowClosesAtOnce)
{
    // A tax number of blanks counts as missing.
    env.Beallitas(u"CEG_ADOSZAM"_s, u" "_s);
    // The opening stops before the loading, so no invoice data are read.
    EXPECT_TRUE(Nyitas(k, 0, 0).Bezaras);
    EXPECT_EQ(Figyelmeztetesek(),
              QStringList{u"Kérem, adja meg a beállításoknál a cég számlázási címét és adószámát!"_s});
}

} // namespace
