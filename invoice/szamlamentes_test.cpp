/*
 * Runs the invoice save against a live database and reads the stored rows back with SQL. The base
 * fixture fills an edit session and a state `a`, and its Mentes helper chains preparation and
 * final save, so a test changes `a`, the hooks `h` or the tables first and then saves. Server
 * failures come from triggers on the target tables, and the wait between attempts is a hook that
 * counts, or that changes rows as another workstation would. The derived fixtures replace the
 * windows and later subsystems with hooks that append to one list, so the order of the steps after
 * the commit can be compared as a whole.
 */
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "invoice/beszamitas.h"
#include "invoice/szamlamentes.h"
#include "invoice/szamlaosszesites.h"
#include "invoice/szamlaszamozas.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Amounts are parsed from text, so a value such as 4722.4 reaches the decimal type without passing
// through a binary floating-point number.
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// Spelled out here instead of using the header's constant, so a changed text there makes the tests
// fail. The tests compare with startsWith, which leaves room for details after it.
const QString MentesHiba = QStringLiteral("A számla mentése során hiba lépett fel! A művelet visszavonva!");

// Net and tax of one line as text; Munkamenet adds them up for the gross, so a case cannot give a
// gross that disagrees with its parts.
struct Sor {
    const char* netto;
    const char* afa;
};

// A new invoice being edited: pad "AB" (default) and "XY", buyer "Vevő Bt.", issued
// 2024-06-10 by bank transfer in forint, lines 5000 + 1350 and 4722.4 + 1274.9.
class MentesTeszt : public ::testing::Test {
protected:
    // The order matters: Munkamenet copies abTomb and partner into the state, so the pads and the
    // buyer must be inserted before it runs.
    MentesTeszt()
    {
        db = k.ceg;
        abTomb = Tomb(QStringLiteral("AB"), true);
        Tomb(QStringLiteral("XY"), false);
        partner = k.Partner(QStringLiteral("Vevő Bt."));
        Munkamenet(db, a, {{"5000", "1350"}, {"4722.4", "1274.9"}});
        a.BizonylattombId = abTomb;
        // Takes the place of the one-second wait, so retries cost no time and can be counted:
        // three attempts leave the counter at 2, a save that succeeds or is refused at the first
        // attempt leaves it at 0.
        h.Varakozas = [this] { ++varakozas; };
    }

    // A pad that is not the default gets a typed NULL in alapertelmezett, not a second letter
    // beside 'T'.
    int Tomb(const QString& elotag, bool alap)
    {
        return k
            .Sql(QStringLiteral("insert into bizonylattomb (tipus, elotag, alapertelmezett) values ('S', ?, ?) "
                                "returning id"),
                 {elotag, alap ? QVariant(QStringLiteral("T")) : QVariant(QMetaType(QMetaType::QString))})
            .toInt();
    }

    // Starts a new session on the given connection and fills the state to match. Only the fields
    // named below are set: NavStatus, EszamlaTipus, Nyitas and the offset list keep what an
    // earlier step put there. Tests that call it again in a loop rely on this, for example for the
    // fixture's NavStatus of 1, but must set a differing payment method again, since FizmodKod
    // goes back to 2. From the fixture it reads only partner and abTomb, which lets two threads
    // call it at once with their own connection and state.
    void Munkamenet(QSqlDatabase c, TSzamlaAllapot& s, const std::vector<Sor>& sorok)
    {
        SzamlaMunkamenetLetrehozasa(c, 0);
        // The split address of the session, still under header 0. The final save has to carry it
        // to cimbontas under the new invoice's ID, which the tests recognise by the town.
        LekerdezesFuttatas(c, QStringLiteral("insert into tempszamlacimbontas (fejid, fejtipus, kprofilid, vevo_varos) "
                                             "values (0, 'S', 0, 'Pécs')"));
        int i = 0;
        for (const Sor& r : sorok) {
            TBizonylatTetel t;
            t.TermekNev = QStringLiteral("Tétel %1").arg(++i);
            t.Mee = QStringLiteral("db");
            t.Mennyiseg = P("1");
            t.Netto = P(r.netto);
            t.Afa = P(r.afa);
            t.Brutto = t.Netto + t.Afa;
            t.AfaKod = 1;
            TetelBeszurasa(c, TempSzamlaTetel, t);
        }
        TSzamlaFej& f = s.Fej;
        f.Id = 0; // the new session has no header row yet
        f.KiallitoNev = QStringLiteral("Teszt Kft.");
        f.KiallitoAdatok = QStringLiteral("Budapest");
        f.UgyfelId = partner;
        f.UgyfelNev = QStringLiteral("Vevő Bt.");
        f.UgyfelAdatok = QStringLiteral("Pécs");
        f.FizmodKod = 2;
        f.FizmodNyomt = QStringLiteral("átutalás");
        f.Kelt = f.Teljesites = f.Esedekesseg = QDate(2024, 6, 10);
        f.TizedesBeallitasok = QStringLiteral("2200");
        f.Devizanem = QStringLiteral("Ft");
        s.Arfolyam = P("1");
        s.BizonylattombId = abTomb;
    }

    // A NULL result reads as 0 here, so where a missing value matters the tests ask for a count or
    // compare text.
    int Szam(const QString& sql, const QVariantList& v = {}) { return k.Sql(sql, v).toInt(); }
    int Szamlak() { return Szam(QStringLiteral("select count(*) from zododo")); }
    int Tetelek() { return Szam(QStringLiteral("select count(*) from zododotetel")); }

    // A stored invoice row of its own.
    int Tarolt(const QString& szam, int sorszam, const QString& tipus, const QString& fizetendo = QStringLiteral("0"))
    {
        // The one amount goes into both brutto and fizetendo. The issue date 2024-06-01 lies
        // before the session's 2024-06-10, so a row on the same pad does not block the save by its
        // date. The type decides whether the row's serial counts for the next number: 'G' does,
        // 'K' and 'F' do not.
        return Szam(QStringLiteral("insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, "
                                   "kiallitoadatok, ugyfelid, ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, "
                                   "teljesites, esedekesseg, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, "
                                   "tipusinfo, brutto, fizetendo) values (?, 2024, ?, 'K', 'K', ?, 'Vevő Bt.', 'V', 2, "
                                   "'átutalás', '2024-06-01', '2024-06-01', '2024-06-01', '2200', 1, 1, 'Ft', ?, ?, ?) "
                                   "returning id"),
                    {szam, sorszam, partner, tipus, fizetendo, fizetendo});
    }

    // Makes the server refuse inserts into the table whose condition holds.
    void HibasBeszuras(const QString& tabla, const QString& feltetel)
    {
        // The function may be created repeatedly, but the trigger below has a fixed name and is
        // created plainly, so a test that calls this twice for one table must drop the trigger in
        // between.
        LekerdezesFuttatas(db,
                           QStringLiteral("create or replace function teszt_hiba() returns trigger language plpgsql "
                                          "as $$ begin raise exception 'beadott hiba'; end $$"));
        // The condition becomes the trigger's WHEN clause and sees the row as "new"; "true"
        // refuses each insert, while "new.zododoid = 5" would refuse only the rows of that
        // invoice.
        LekerdezesFuttatas(db, QStringLiteral("create trigger teszt_hiba before insert on %1 for each row when (%2) "
                                              "execute function teszt_hiba()")
                                   .arg(tabla, feltetel));
    }

    // The two inner steps without rights, panel, print or relay. A 0 comes back both when the
    // preparation refused and when the final save stored nothing; tests that must tell them apart
    // look at the messages or the validation passes.
    int Mentes(bool felretett = false)
    {
        if (!AdatmentesElokeszitese(db, a, felretett, h))
            return 0;
        return VeglegesMentes(db, a, felretett, h);
    }

    // Declared first and therefore destroyed last: db is a handle to a connection of this
    // environment and has to be gone before it.
    teszt::TorzsKornyezet k;
    QSqlDatabase db;
    TSzamlaAllapot a;
    TSzamlaMentesHorgok h;
    int abTomb = 0;
    int partner = 0;
    int varakozas = 0;
};

// Calls the payable calculation alone, with no database. The last argument is 0 in all cases, and
// yet 100.575 EUR comes back unrounded.
TEST(SzamlaFizetendo, PayableByCurrencyAndPaymentMethod)
{
    struct Eset {
        const char* deviza;
        bool keszpenz;
        const char* brutto;
        const char* vart;
    };
    // Forint, recognised as Ft or HUF in either case, is rounded to the nearest 5 for cash: 12347
    // gives 12345 and 12348 gives 12350, and a negative amount mirrors it, -12347 giving -12345.
    // By transfer it is rounded to whole forints, 12347.40 down to 12347 and 12347.50 up to 12348.
    // Other currencies pass unchanged, in cash too.
    const Eset esetek[] = {
        {"Ft", true, "12347", "12345"},       {"HUF", false, "12347.40", "12347"}, {"EUR", true, "100.57", "100.57"},
        {"huf", true, "12348", "12350"},      {"FT", true, "-12347", "-12345"},    {"Ft", false, "12347.50", "12348"},
        {"EUR", false, "100.575", "100.575"},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(FizetendoSzamitas(QString::fromLatin1(e.deviza), e.keszpenz, P(e.brutto), 0), P(e.vart))
            << e.deviza << " " << e.brutto;
}

// The fixture's lines sum to 9722.4 net and 2624.9 tax. Each sum is rounded by itself to 9722 and
// 2625, the gross is their total 12347, and the cash payable is 12345. The header is read back
// from the session, so the test covers what was written there and not only what is in `a`.
TEST_F(MentesTeszt, ThePreparationWritesTheSaveColumnsIntoTheSession)
{
    a.Arfolyam = P("1");
    a.EszamlaTipus = true;
    a.Fej.FizmodKod = 1; // cash, with the "paid" stamp
    a.Fej.NyelvMasod = 2;
    // Switches to the user KATA with no right denied. A creator name is stored for such a user,
    // while the administrator of the next test leaves it empty.
    k.KorlatozottFelhasznalo({});
    ASSERT_TRUE(AdatmentesElokeszitese(db, a, false, h));
    const auto fej = SzamlaFejBetoltese(db);
    ASSERT_TRUE(fej);
    EXPECT_EQ(fej->Id, a.Fej.Id);
    EXPECT_EQ(fej->Netto, P("9722"));
    EXPECT_EQ(fej->Afa, P("2625"));
    EXPECT_EQ(fej->Brutto, P("12347"));
    EXPECT_EQ(fej->Fizetendo, P("12345"));
    EXPECT_EQ(fej->EzododoFile, QStringLiteral("ELECTRONIC"));
    EXPECT_EQ(fej->FizetvePecset, QStringLiteral("T"));
    EXPECT_EQ(fej->LogoId, 0);
    EXPECT_EQ(fej->FizmodNyomt, QStringLiteral("készpénz / cash"));
    EXPECT_EQ(fej->FelhasznaloNev, QStringLiteral("KATA"));
    EXPECT_EQ(fej->TipusInfo, QStringLiteral("G"));
    EXPECT_TRUE(fej->EgyebInfo.isEmpty());
    // The final save finds the lines through the session header, so the preparation must have
    // linked each of them to its ID.
    for (const TBizonylatTetel& t : TetelekBetoltese(db, TempSzamlaTetel))
        EXPECT_EQ(t.FejId, fej->Id);
    // The preparation works on the session alone; nothing may reach the invoice table before the
    // final save.
    EXPECT_EQ(Szamlak(), 0);
}

// With two decimals the net 33.335 + 45.85 = 79.185 is rounded up to 79.19, the tax is 9.00 +
// 12.38 = 21.38, and the gross is 79.19 + 21.38 = 100.57. The payment is in cash, but the rounding
// to 5 applies to forint only, so the payable equals the gross.
TEST_F(MentesTeszt, ThePreparationRoundsTheSumsInTheCurrencysDecimals)
{
    // The number of decimals is read from this table, so the currency must be there before the
    // preparation runs.
    k.Sql(QStringLiteral("insert into devizanem (megnevezes, tizedesveg) values ('EUR', 2)"));
    Munkamenet(db, a, {{"33.335", "9.00"}, {"45.85", "12.38"}});
    a.Fej.Devizanem = QStringLiteral("EUR");
    a.Arfolyam = P("401.25");
    a.Fej.FizmodKod = 1;
    ASSERT_TRUE(AdatmentesElokeszitese(db, a, false, h));
    EXPECT_EQ(a.Fej.Netto, P("79.19"));
    EXPECT_EQ(a.Fej.Afa, P("21.38"));
    EXPECT_EQ(a.Fej.Brutto, P("100.57"));
    EXPECT_EQ(a.Fej.Fizetendo, P("100.57"));
    EXPECT_EQ(a.Fej.Arfolyam, P("401.25"));
    EXPECT_TRUE(a.Fej.EzododoFile.isEmpty());
    EXPECT_TRUE(a.Fej.FelhasznaloNev.isEmpty()); // the administrator
}

// The marker is what later leads from a reopened draft back to the documents it was made from, so
// its exact form is a stored format.
TEST_F(MentesTeszt, AParkedDraftKeepsItsSourceMarker)
{
    struct Eset {
        const char* tipus;
        int id;
        const char* lista;
        const char* korabbi;
        const char* vart;
    };
    // One source gives EGY_, the type and the ID. A list gives TOBB_ with the type in capitals and
    // the blanks removed, and then the single ID 7 is not used. A marker already carried by the
    // draft wins over the opening source: ARAJANLAT 4 is ignored in favour of EGY_SZALLITOLEVEL|9,
    // so parking a draft again does not lose its origin. Without a source the marker is empty.
    const Eset esetek[] = {
        {"TELJIGAZOLAS", 3, "", "", "EGY_TELJIGAZOLAS|3"},
        {"SZALLITOLEVEL", 7, "", "", "EGY_SZALLITOLEVEL|7"},
        {"szallitolevel", 7, " ( 7 , 8 ) ", "", "TOBB_SZALLITOLEVEL|(7,8)"},
        {"ARAJANLAT", 4, "", "EGY_SZALLITOLEVEL|9", "EGY_SZALLITOLEVEL|9"},
        {"", 0, "", "", ""},
    };
    for (const Eset& e : esetek) {
        TSzamlaAllapot s;
        s.Nyitas.ForrasTipus = QString::fromLatin1(e.tipus);
        s.Nyitas.ForrasId = e.id;
        s.Nyitas.ForrasIdLista = QString::fromLatin1(e.lista);
        s.ForrasEgyebInfo = QString::fromLatin1(e.korabbi);
        EXPECT_EQ(FelretettForrasJelolo(s), QString::fromLatin1(e.vart)) << e.tipus << e.lista;
    }
}

TEST_F(MentesTeszt, TheFinalSaveStoresHeaderLinesSplitAddressAndTheQueueRow)
{
    // An issued invoice with serial 41 on the pad, so the next number must be 42 and not 1.
    Tarolt(QStringLiteral("AB2024/00041"), 41, QStringLiteral("G"));
    // A NavStatus of 1 is what makes the save add the queue row; the test without it expects none.
    a.Fej.NavStatus = 1;
    teszt::UzenetFigyelo f;
    const int id = Mentes();
    ASSERT_GT(id, 0) << f.Szovegek().join(u'|').toStdString();
    EXPECT_TRUE(f.uzenetek.empty());
    EXPECT_EQ(k.Sql(QStringLiteral("select zododoszam from zododo where id = ?"), {id}).toString(),
              QStringLiteral("AB2024/00042"));
    EXPECT_EQ(Szam(QStringLiteral("select zododosorszam from zododo where id = ?"), {id}), 42);
    EXPECT_EQ(k.Sql(QStringLiteral("select brutto::text from zododo where id = ?"), {id}).toString(),
              QStringLiteral("12347.0000"));
    // Ordering by ID shows that the lines were copied in the session's order, which is the order
    // they are later listed in.
    EXPECT_EQ(
        k.Sql(QStringLiteral("select string_agg(termeknev, ',' order by id) from zododotetel where fejid = ?"), {id})
            .toString(),
        QStringLiteral("Tétel 1,Tétel 2"));
    EXPECT_EQ(
        k.Sql(QStringLiteral("select vevo_varos from cimbontas where fejtipus = 'S' and fejid = ?"), {id}).toString(),
        QStringLiteral("Pécs"));
    // The three comparisons each contribute "true", so the expected text says that trindex,
    // transactionid and megjegyzes are NULL and not 0 or empty.
    EXPECT_EQ(k.Sql(QStringLiteral("select status || '|' || zododoid || '|' || (trindex is null) || "
                                   "(transactionid is null) || (megjegyzes is null) from navlog"))
                  .toString(),
              QStringLiteral("ISSUED|%1|truetruetrue").arg(id));
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from navlog")), 1);
    // The final number is also written back into the state, since the steps after the commit and
    // the window read it from there.
    EXPECT_EQ(a.Fej.ZododoSzam, QStringLiteral("AB2024/00042"));
    EXPECT_EQ(varakozas, 0);
}

// The check inside an attempt may still alter the header, so the save must take its values from
// the state after the check has run. Both the stored columns and the decision about the queue row
// have to follow the change.
TEST_F(MentesTeszt, WhatTheSaveTimeCheckChangesInTheHeaderIsStored)
{
    h.Ellenorzes = [&](int menet, bool) {
        // Only the pass within the attempt makes the change. Made in pass 0, it would already be
        // in the session when the preparation writes it and would prove nothing about the final
        // save.
        if (menet == EllenorzesMentes) {
            a.Fej.NavStatus = 1;
            a.Fej.AlsoMegjegyzes = QStringLiteral("ellenőrizve");
        }
        return true;
    };
    const int id = Mentes();
    ASSERT_GT(id, 0);
    EXPECT_EQ(k.Sql(QStringLiteral("select navstatus || alsomegjegyzes from zododo where id = ?"), {id}).toString(),
              QStringLiteral("1ellenőrizve"));
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from navlog where zododoid = ?"), {id}), 1);
}

TEST_F(MentesTeszt, WithoutReportingNoQueueRow)
{
    ASSERT_GT(Mentes(), 0);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from navlog")), 0);
}

TEST_F(MentesTeszt, AFailureAfterTheLinesStoresNothingAndUsesNoNumber)
{
    // The split address is written after the header and the lines, so by the time this insert
    // fails there are rows in both tables that the rollback has to take back.
    HibasBeszuras(QStringLiteral("cimbontas"), QStringLiteral("true"));
    a.Fej.NavStatus = 1;
    {
        teszt::UzenetFigyelo f;
        EXPECT_EQ(Mentes(), 0);
        ASSERT_EQ(f.uzenetek.size(), 1u);
        EXPECT_TRUE(f.uzenetek[0].szoveg.startsWith(MentesHiba)) << f.uzenetek[0].szoveg.toStdString();
        EXPECT_EQ(f.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    }
    EXPECT_EQ(varakozas, 0); // no retry for anything but a taken number
    EXPECT_EQ(Szamlak(), 0);
    EXPECT_EQ(Tetelek(), 0);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from navlog")), 0);
    // The session is as before: the lines still belong to the session's header.
    for (const TBizonylatTetel& t : TetelekBetoltese(db, TempSzamlaTetel))
        EXPECT_EQ(t.FejId, a.Fej.Id);

    LekerdezesFuttatas(db, QStringLiteral("drop trigger teszt_hiba on cimbontas"));
    // The same session is saved again with no repair in between. It gets 00001, which shows that
    // the failed attempt used up no serial.
    const int id = Mentes();
    ASSERT_GT(id, 0);
    EXPECT_EQ(k.Sql(QStringLiteral("select zododoszam from zododo where id = ?"), {id}).toString(),
              QStringLiteral("AB2024/00001"));
}

// The serial is taken from issued invoices, so the 'K' row is not counted and the first attempt
// picks 00001, which clashes on the unique number. The hook then makes the row an issued one,
// serial 1 counts, and the second attempt picks 00002. One wait therefore means two attempts.
TEST_F(MentesTeszt, ATakenNumberIsRetriedWithTheNextSerial)
{
    // A hand-written invoice holds the number but not the serial; it becomes an issued one
    // while the first attempt waits, as if another workstation had stored it.
    const int kezi = Tarolt(QStringLiteral("AB2024/00001"), 1, QStringLiteral("K"));
    h.Varakozas = [&] {
        ++varakozas;
        k.Sql(QStringLiteral("update zododo set tipusinfo = 'G' where id = ?"), {kezi});
    };
    teszt::UzenetFigyelo f;
    const int id = Mentes();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(f.uzenetek.empty());
    EXPECT_EQ(varakozas, 1);
    EXPECT_EQ(k.Sql(QStringLiteral("select zododoszam from zododo where id = ?"), {id}).toString(),
              QStringLiteral("AB2024/00002"));
}

// Nothing changes the 'K' row here, so each attempt computes 00001 again and clashes. Three
// attempts have two waits between them and none after the last, and the user sees one message
// rather than one for each clash.
TEST_F(MentesTeszt, ThreeClashesGiveUpWithTheMessage)
{
    Tarolt(QStringLiteral("AB2024/00001"), 1, QStringLiteral("K"));
    teszt::UzenetFigyelo f;
    EXPECT_EQ(Mentes(), 0);
    EXPECT_EQ(varakozas, 2);
    ASSERT_EQ(f.uzenetek.size(), 1u);
    EXPECT_TRUE(f.uzenetek[0].szoveg.startsWith(MentesHiba));
    EXPECT_EQ(Szamlak(), 1);
    EXPECT_EQ(Tetelek(), 0);
}

// The limit is 13 characters: "AB2024/999999" has exactly 13, and the next, "AB2024/1000000", has
// 14. The refusal must come with its own message and without a retry, since waiting would not
// shorten the number.
TEST_F(MentesTeszt, ASerialThatDoesNotFitIsRefusedBeforeSaving)
{
    Tarolt(QStringLiteral("AB2024/999999"), 999999, QStringLiteral("G"));
    for (const bool ablakSzamozta : {false, true}) {
        SCOPED_TRACE(ablakSzamozta ? "numberedByTheWindow" : "numberedByTheSave");
        // The window may have numbered the invoice before the save. The watcher is created only
        // after this call, so the one message expected below is the save's own.
        if (ablakSzamozta)
            ZododoszamBeallitas(db, a, false);
        teszt::UzenetFigyelo f;
        EXPECT_EQ(Mentes(), 0);
        ASSERT_EQ(f.uzenetek.size(), 1u);
        EXPECT_TRUE(f.uzenetek[0].szoveg.startsWith(
            QStringLiteral("A következő bizonylatszám (AB2024/1000000) hosszabb 13 karakternél")))
            << f.uzenetek[0].szoveg.toStdString();
        EXPECT_EQ(varakozas, 0);
        EXPECT_EQ(Szamlak(), 1);
    }
}

// A refusal is not a failed save: the message about an undone save must not appear, and no second
// attempt may start. The recorded passes are exactly 0 and 1 in both cases, so the preparation
// went through and one attempt was made. A refusing validation adds no message here because the
// hook speaks for itself; the date 2024-05-31, before the pad's last 2024-06-01, brings one.
TEST_F(MentesTeszt, RefusalsOfTheAttemptStoreNothingWithoutTheSaveMessage)
{
    Tarolt(QStringLiteral("AB2024/00041"), 41, QStringLiteral("G")); // dated 2024-06-01
    struct Eset {
        const char* nev;
        bool ellenorzes;
        QDate kelt;
        int uzenetek;
    };
    for (const Eset& e : {Eset{"validationRefuses", false, QDate(2024, 6, 10), 0},
                          Eset{"issueDateBeforeThePad", true, QDate(2024, 5, 31), 1}}) {
        SCOPED_TRACE(e.nev);
        std::vector<int> menetek;
        // The hook refers to this round's list and case, so it has to be set anew in each round
        // and must not be called once the round is over.
        h.Ellenorzes = [&](int menet, bool) {
            menetek.push_back(menet);
            return menet == EllenorzesTeljes || e.ellenorzes;
        };
        a.Fej.Kelt = e.kelt;
        teszt::UzenetFigyelo f;
        EXPECT_EQ(Mentes(), 0);
        EXPECT_EQ(menetek, (std::vector<int>{0, 1}));
        EXPECT_EQ(f.uzenetek.size(), static_cast<size_t>(e.uzenetek));
        for (const teszt::Uzenet& u : f.uzenetek)
            EXPECT_FALSE(u.szoveg.startsWith(MentesHiba));
        EXPECT_EQ(Szamlak(), 1);
        EXPECT_EQ(varakozas, 0);
    }
}

// Both threads draw on the same pad. Each stores eight invoices, and together they must hold the
// serials 1 to 16. This works only if the number is taken under a lock that lasts until the
// commit.
TEST_F(MentesTeszt, TwoWorkstationsSavingAtOnceGetDistinctNumbersWithoutGap)
{
    constexpr int kDarab = 8;
    const QString adatbazis = db.databaseName();
    std::vector<QString> szamok[2];
    std::vector<QString> hibak[2];
    // Results go into the thread's own slot of the two arrays, so no lock is needed, and they are
    // judged in the main thread after both joins.
    auto munka = [&](int n) {
        const QString nev = QStringLiteral("mentes_szal_%1").arg(n);
        {
            // A Qt database connection may be used only in the thread that created it, so each
            // worker opens its own. The inner block ends the life of the handle before
            // removeDatabase, which must not be called while a handle is still in use.
            QSqlDatabase c = teszt::Kapcsolat(nev, adatbazis);
            TSzamlaAllapot s;
            Munkamenet(c, s, {{"100", "27"}});
            TSzamlaMentesHorgok hh;
            // An empty body, not an empty hook: without any hook the save would wait a full second
            // before each retry.
            hh.Varakozas = [] {};
            for (int i = 0; i < kDarab; ++i) {
                try {
                    const int id = AdatmentesElokeszitese(c, s, false, hh) ? VeglegesMentes(c, s, false, hh) : 0;
                    if (id > 0)
                        szamok[n].push_back(s.Fej.ZododoSzam);
                    else
                        hibak[n].push_back(QStringLiteral("nincs mentve"));
                } catch (const std::exception& e) {
                    // An exception leaving a thread's function would end the whole test program,
                    // so it is kept as text and reported later.
                    hibak[n].push_back(QString::fromStdString(e.what()));
                }
            }
            c.close();
        }
        QSqlDatabase::removeDatabase(nev);
    };
    teszt::UzenetFigyelo f;
    std::thread t0(munka, 0);
    std::thread t1(munka, 1);
    t0.join();
    t1.join();
    EXPECT_TRUE(hibak[0].empty() && hibak[1].empty());
    QStringList mind;
    for (const auto& l : szamok)
        for (const QString& s : l)
            mind << s;
    mind.sort();
    QStringList vart;
    for (int i = 1; i <= 2 * kDarab; ++i)
        vart << SorszamFormazas(2024, i, QStringLiteral("AB"));
    // The serials are padded with zeros, so sorting by text is sorting by number. Equality with
    // 00001 to 00016 excludes duplicates and gaps in one comparison.
    EXPECT_EQ(mind, vart);
    EXPECT_EQ(Szamlak(), 2 * kDarab);
}

// Follows a draft made from two delivery notes through parking, reopening, a failed issue and a
// successful one. Throughout, either the draft or the issued invoice exists, never both and never
// neither, and the delivery notes are marked only with the issue.
TEST_F(MentesTeszt, AReopenedDraftIsIssuedWithItsBackLinksAndRemovedInTheSameTransaction)
{
    // This note starts with buildno 4 and the next one gives none, so the save should leave 5 and
    // 1: the counter is raised by one and not set.
    const int sz7 = Szam(QStringLiteral("insert into szallitolevel (bizonylatszam, ev, sorszam, kiallitonev, "
                                        "kiallitoadatok, ugyfelnev, ugyfeladatok, kelt, tizedesbeallitasok, nyelvelso, "
                                        "nyelvmasod, devizanem, buildno) values ('SZ2024/00007', 2024, 7, 'K', 'K', "
                                        "'V', 'V', '2024-06-01', '2200', 1, 1, 'Ft', 4) returning id"));
    const int sz8 = Szam(QStringLiteral("insert into szallitolevel (bizonylatszam, ev, sorszam, kiallitonev, "
                                        "kiallitoadatok, ugyfelnev, ugyfeladatok, kelt, tizedesbeallitasok, nyelvelso, "
                                        "nyelvmasod, devizanem) values ('SZ2024/00008', 2024, 8, 'K', 'K', 'V', 'V', "
                                        "'2024-06-01', '2200', 1, 1, 'Ft') returning id"));
    a.Nyitas.ForrasTipus = QStringLiteral("SZALLITOLEVEL");
    a.Nyitas.ForrasId = sz7;
    a.Nyitas.ForrasIdLista = IdListaSzoveg({sz7, sz8});
    const int vazlat = SzamlaFelretetel(db, a, h);
    ASSERT_GT(vazlat, 0);
    EXPECT_TRUE(k.Sql(QStringLiteral("select zododoszam from zododo where id = ?"), {vazlat})
                    .toString()
                    .startsWith(QStringLiteral("FELRE-")));
    // Reads as type F, serial 0, the pad's number without its serial, and the marker with both
    // IDs. The reference text keeps the pad recognisable although the draft's own number is only a
    // code.
    EXPECT_EQ(k.Sql(QStringLiteral("select tipusinfo || zododosorszam || hivatkozasiszam || egyebinfo from zododo "
                                   "where id = ?"),
                    {vazlat})
                  .toString(),
              QStringLiteral("F0AB2024/TOBB_SZALLITOLEVEL|(%1,%2)").arg(sz7).arg(sz8));
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from szallitolevel where zododokeszult is not null")), 0);

    // Reopened: the window's loading gives the draft's marker and session.
    TSzamlaAllapot b;
    ASSERT_TRUE(SzamlaMunkamenetLetrehozasa(db, vazlat));
    b.Fej = *SzamlaFejBetoltese(db);
    b.Arfolyam = P("1");
    b.BizonylattombId = abTomb;
    // From here on the source is the draft itself. ForrasTipus stays empty, so the delivery notes
    // can be found only through the marker in ForrasEgyebInfo.
    b.FelretettZododoForras = true;
    b.Nyitas.ForrasId = vazlat;
    b.ForrasEgyebInfo = b.Fej.EgyebInfo;

    // A failure before the commit leaves the draft as it was.
    HibasBeszuras(QStringLiteral("cimbontas"), QStringLiteral("true"));
    {
        teszt::UzenetFigyelo f;
        ASSERT_TRUE(AdatmentesElokeszitese(db, b, false, h));
        EXPECT_EQ(VeglegesMentes(db, b, false, h), 0);
    }
    // The one invoice is still the draft, with both its lines, and no delivery note is marked:
    // removal and back-links were undone together with the new invoice.
    EXPECT_EQ(Szamlak(), 1);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from zododotetel where fejid = ?"), {vazlat}), 2);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from szallitolevel where zododokeszult is not null")), 0);
    LekerdezesFuttatas(db, QStringLiteral("drop trigger teszt_hiba on cimbontas"));

    ASSERT_TRUE(AdatmentesElokeszitese(db, b, false, h));
    const int id = VeglegesMentes(db, b, false, h);
    ASSERT_GT(id, 0);
    // Still one row, but now the issued invoice: the draft, its lines and its split address went
    // in the same save.
    EXPECT_EQ(Szamlak(), 1);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from zododo where id = ?"), {vazlat}), 0);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from zododotetel where fejid = ?"), {vazlat}), 0);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from cimbontas where fejid = ?"), {vazlat}), 0);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from zododotetel where fejid = ?"), {id}), 2);
    // Type G, the first number of the pad, and '-' for a NULL egyebinfo: the marker belongs to the
    // draft and is not carried over to the issued invoice.
    EXPECT_EQ(
        k.Sql(QStringLiteral("select tipusinfo || zododoszam || coalesce(egyebinfo, '-') from zododo")).toString(),
        QStringLiteral("GAB2024/00001-"));
    EXPECT_EQ(k.Sql(QStringLiteral("select string_agg(zododokeszult || ':' || buildno, ',' order by id) "
                                   "from szallitolevel"))
                  .toString(),
              QStringLiteral("AB2024/00001:5,AB2024/00001:1"));
}

// Both cases fail inside the attempt and must undo what it wrote. In the first the ID list holds
// more than numbers; in the second the draft's row is gone although the state still names it, as
// when somebody else issued or deleted it meanwhile.
TEST_F(MentesTeszt, AForgedMarkerOrAVanishedDraftStoresNothing)
{
    struct Eset {
        const char* nev;
        const char* jelolo;
        bool vazlatMarad;
    };
    for (const Eset& e : {Eset{"idListWithSql", "TOBB_SZALLITOLEVEL|(1) or 1=1", true},
                          Eset{"draftRemovedMeanwhile", "EGY_SZALLITOLEVEL|1", false}}) {
        SCOPED_TRACE(e.nev);
        k.Sql(QStringLiteral("delete from zododo"));
        const int vazlat = Tarolt(QStringLiteral("FELRE-ABCDEFG"), 0, QStringLiteral("F"));
        if (!e.vazlatMarad)
            k.Sql(QStringLiteral("delete from zododo where id = ?"), {vazlat});
        a.FelretettZododoForras = true;
        a.Nyitas.ForrasId = vazlat;
        a.ForrasEgyebInfo = QString::fromLatin1(e.jelolo);
        teszt::UzenetFigyelo f;
        EXPECT_EQ(Mentes(), 0);
        ASSERT_EQ(f.uzenetek.size(), 1u);
        EXPECT_TRUE(f.uzenetek[0].szoveg.startsWith(MentesHiba));
        // What remains is the untouched draft, or nothing where the draft had been deleted before
        // the save.
        EXPECT_EQ(Szamlak(), e.vazlatMarad ? 1 : 0);
    }
}

// Without a draft in between, the source comes straight from the opening data and no marker is
// needed. The source document receives the number, and its buildno goes to 1.
TEST_F(MentesTeszt, BackLinksFromTheOpenedSources)
{
    const int tig = Szam(
        QStringLiteral("insert into teljigazolas (id, kiallitonev, kiallitoadatok, ugyfelnev, ugyfeladatok, "
                       "kelt, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem) values (3, 'K', "
                       "'K', 'V', 'V', '2024-06-01', '2200', 1, 1, 'Ft') returning id"));
    a.Nyitas.ForrasTipus = QStringLiteral("TELJIGAZOLAS");
    a.Nyitas.ForrasId = tig;
    ASSERT_GT(Mentes(), 0);
    EXPECT_EQ(k.Sql(QStringLiteral("select zododokeszult || ':' || buildno from teljigazolas")).toString(),
              QStringLiteral("AB2024/00001:1"));
}

// The movement and the settled amount are the rounded payable 12345, not the gross 12347. An
// invoice of 0 is settled too, though its payment method is a transfer that does not settle by
// itself.
TEST_F(MentesTeszt, ACashInvoiceIsSettledAtOnceAndAZeroOneOnItsDate)
{
    a.Fej.FizmodKod = 1;
    const int kp = Mentes();
    ASSERT_GT(kp, 0);
    EXPECT_EQ(
        k.Sql(QStringLiteral("select pvagyb || bevetel::text from penzmozgasok where zododoid = ?"), {kp}).toString(),
        QStringLiteral("P12345.0000"));
    EXPECT_EQ(k.Sql(QStringLiteral("select kiegyenlitve::text from zododo where id = ?"), {kp}).toString(),
              QStringLiteral("12345.0000"));

    Munkamenet(db, a, {{"0", "0"}});
    a.Fej.FizmodKod = 2;
    a.Fej.Id = 0;
    const int nulla = Mentes();
    ASSERT_GT(nulla, 0);
    EXPECT_EQ(k.Sql(QStringLiteral("select kiegyenlites::date::text from zododo where id = ?"), {nulla}).toString(),
              QStringLiteral("2024-06-10"));
}

// Payment method and NavStatus are chosen so that issuing would settle and report this invoice; a
// draft must do neither. The next number is still 42, because the draft's serial of 0 does not
// count.
TEST_F(MentesTeszt, ParkingTakesNoSerialAndIsNotReported)
{
    Tarolt(QStringLiteral("AB2024/00041"), 41, QStringLiteral("G"));
    a.Fej.NavStatus = 1;
    a.Fej.FizmodKod = 1;
    const int id = SzamlaFelretetel(db, a, h);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from navlog")), 0);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from penzmozgasok")), 0);
    ZododoszamBeallitas(db, a, false);
    EXPECT_EQ(a.Fej.ZododoSzam, QStringLiteral("AB2024/00042"));
}

// While a draft is stored its number is replaced by a draft code. A second attempt that started
// from that code would see it in the check and would cut the reference text from it, so the number
// must be made afresh each time.
TEST_F(MentesTeszt, EveryAttemptStartsFromThePadsNumberNeverFromAnEarlierDraftCode)
{
    Tarolt(QStringLiteral("AB2024/00041"), 41, QStringLiteral("G"));
    // The first insert meets a taken number (a sequence is not rolled back with it).
    LekerdezesFuttatas(db, QStringLiteral("create sequence teszt_utkozes"));
    // Raises the error code and the constraint name of a real clash, since only that is retried.
    // The sequence gives 1 for the first insert and, as it survives the rollback, 2 for the
    // second, which then passes.
    LekerdezesFuttatas(db,
                       QStringLiteral("create function teszt_utkozes() returns trigger language plpgsql as $$ begin "
                                      "if nextval('teszt_utkozes') = 1 then raise exception using errcode = "
                                      "'unique_violation', message = 'duplicate key value violates unique constraint "
                                      "\"ix_zododo_zododoszam\"'; end if; return new; end $$"));
    LekerdezesFuttatas(db, QStringLiteral("create trigger teszt_utkozes before insert on zododo for each row "
                                          "execute function teszt_utkozes()"));
    QStringList latott;
    // Records the number at the moment of the check, which runs before the draft code takes its
    // place. Two equal entries mean that both attempts began from the pad's number.
    h.Ellenorzes = [&](int menet, bool) {
        if (menet == EllenorzesMentes)
            latott << a.Fej.ZododoSzam;
        return true;
    };
    teszt::UzenetFigyelo f;
    const int id = SzamlaFelretetel(db, a, h);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(f.uzenetek.empty());
    EXPECT_EQ(varakozas, 1);
    EXPECT_EQ(latott, (QStringList{QStringLiteral("AB2024/00042"), QStringLiteral("AB2024/00042")}));
    EXPECT_EQ(k.Sql(QStringLiteral("select hivatkozasiszam from zododo where id = ?"), {id}).toString(),
              QStringLiteral("AB2024/"));
}

// The steps after the commit: their order, what each depends on, and that a failure of one
// is shown without undoing the invoice or stopping the others.
class UtolsoLepesekTeszt : public MentesTeszt {
protected:
    // Turns on the conditions of reporting, Cashbook relay and change calculator together, so a
    // test only has to switch off what it is about. The hooks read panel, nyomtatasOk and navHiba
    // when they are called, so a test may still change them after construction.
    UtolsoLepesekTeszt()
    {
        a.Fej.FizmodKod = 1; // cash with automatic settlement: the change calculator comes
        a.Fej.NavStatus = 1;
        k.Beallitas(QStringLiteral("CBCashBookSingleFeladas"), QStringLiteral("1"));
        k.Beallitas(QStringLiteral("Cashbook kulcs"), QStringLiteral("kulcs"));
        h.ZaroPanel = [this](bool eszamla) {
            lepesek << QStringLiteral("panel:%1").arg(eszamla);
            return panel;
        };
        h.Nyomtatas = [this](int id, const QString& eszkoz, int mod, const QString& tabla) {
            lepesek << QStringLiteral("nyomtatas:%1:%2:%3").arg(eszkoz).arg(mod).arg(tabla);
            nyomtatottId = id;
            return nyomtatasOk;
        };
        h.NavFeladas = [this](int) {
            // Noted before the throw, so a failed reporting run still shows in the list.
            lepesek << QStringLiteral("nav");
            if (navHiba)
                throw std::runtime_error("nincs kapcsolat");
        };
        h.NavInfopanelFrissites = [this] { lepesek << QStringLiteral("infopanel"); };
        h.CashBookTovabbitas = [this](int, const QString& szam) {
            lepesek << QStringLiteral("cashbook:") + szam;
            return true;
        };
        h.Visszajaro = [this](const QString& deviza, const Decimal& fizetendo, int tizedes) {
            lepesek << QStringLiteral("visszajaro:%1:%2:%3").arg(deviza, fizetendo.ToString()).arg(tizedes);
        };
        h.EmailKuldes = [this](int) {
            lepesek << QStringLiteral("email");
            return true;
        };
    }
    ~UtolsoLepesekTeszt() override
    {
        // These flags are global and outlive the fixture. Resetting them here also covers a test
        // that an ASSERT leaves early; otherwise the next tests would run as a support machine or
        // a training company.
        Main().HelpdeskGep = false;
        Main().OktatasiCeg = false;
    }

    QStringList lepesek;
    // By default the panel is answered with printing and without e-mail; an empty value stands for
    // a cancelled panel.
    std::optional<TZaroPanelValasz> panel = TZaroPanelValasz{true, false};
    bool nyomtatasOk = true;
    bool navHiba = false;
    int nyomtatottId = 0;
};

TEST_F(UtolsoLepesekTeszt, TheStepsRunInOrderAndFailuresDoNotUndoTheInvoice)
{
    nyomtatasOk = false;
    navHiba = true;
    teszt::UzenetFigyelo f;
    const int id = SzamlaMentes(db, a, false, h);
    ASSERT_GT(id, 0);
    EXPECT_EQ(a.MentettId, id);
    EXPECT_EQ(nyomtatottId, id);
    // The failed print does not stop the reporting, nor the failed reporting the relay.
    // "infopanel" is missing because the exception skips the refresh that follows a reporting run,
    // and "email" because the panel did not ask for it. The calculator receives the rounded 12345
    // and no decimals.
    EXPECT_EQ(lepesek, (QStringList{QStringLiteral("panel:0"), QStringLiteral("nyomtatas:Printer:0:zododo"),
                                    QStringLiteral("nav"), QStringLiteral("cashbook:AB2024/00001"),
                                    QStringLiteral("visszajaro:Ft:12345:0")}));
    EXPECT_EQ(f.Szovegek(),
              (QStringList{QStringLiteral("A számla sikeresen el lett mentve, de a nyomtatás nem sikerült!\rAmennyiben "
                                          "elhárította a nyomtatást akadályozó problémát, úgy a számlát bármikor "
                                          "utólag kinyomtathatja!"),
                           QStringLiteral("Hiba történt a számla NAV-nak történő feladása kapcsán!")}));
    EXPECT_EQ(Szamlak(), 1);
}

// The support machine suppresses both reporting and relay, the training company only the
// reporting. The refresh of the main window's count goes with the reporting in each case.
// NavStatus stays 1 from the fixture through the rounds, since Munkamenet does not reset it.
TEST_F(UtolsoLepesekTeszt, SupportMachineAndTrainingCompany)
{
    struct Eset {
        const char* nev;
        bool helpdesk;
        bool oktatasi;
        bool nav;
        bool cashbook;
    };
    const Eset esetek[] = {
        {"ordinary", false, false, true, true},
        {"supportMachineNeither", true, false, false, false},
        {"trainingCompanyRelaysOnly", false, true, false, true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        Munkamenet(db, a, {{"100", "27"}});
        lepesek.clear();
        Main().HelpdeskGep = e.helpdesk;
        Main().OktatasiCeg = e.oktatasi;
        ASSERT_GT(SzamlaMentes(db, a, false, h), 0);
        EXPECT_EQ(lepesek.contains(QStringLiteral("nav")), e.nav);
        EXPECT_EQ(lepesek.contains(QStringLiteral("infopanel")), e.nav);
        EXPECT_EQ(lepesek.filter(QStringLiteral("cashbook:")).size(), e.cashbook ? 1 : 0);
    }
}

// The decision to store comes from the panel or, with tovabb, from the confirming preview, and
// cancelling either stores nothing. After a confirmed preview no panel has said what to do, so the
// kind of invoice decides: paper is printed, an electronic one is mailed.
TEST_F(UtolsoLepesekTeszt, TheClosingPanelOrTheConfirmingPreviewDecides)
{
    struct Eset {
        const char* nev;
        bool tovabb;
        bool eszamla;
        std::optional<TZaroPanelValasz> panel;
        bool megerosit;
        bool tarolva;
        const char* nyomtatas; // the print step expected after the save, or ""
        bool email;
    };
    const Eset esetek[] = {
        {"panelCancelled", false, false, std::nullopt, true, false, "", false},
        {"panelEmailOnly", false, false, TZaroPanelValasz{false, true}, true, true, "", true},
        {"previewNotConfirmed", true, false, std::nullopt, false, false, "", false},
        {"previewOfPaperPrints", true, false, std::nullopt, true, true, "nyomtatas:Printer:0:zododo", false},
        {"previewOfEInvoiceMails", true, true, std::nullopt, true, true, "", true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        k.Sql(QStringLiteral("delete from zododo"));
        Munkamenet(db, a, {{"100", "27"}});
        a.EszamlaTipus = e.eszamla;
        panel = e.panel;
        lepesek.clear();
        const bool megerosit = e.megerosit;
        // Replaces the fixture's hook because the two devices must answer differently: the screen
        // gives the user's decision, the printer succeeds.
        h.Nyomtatas = [&, megerosit](int id, const QString& eszkoz, int mod, const QString& tabla) {
            lepesek << QStringLiteral("nyomtatas:%1:%2:%3").arg(eszkoz).arg(mod).arg(tabla);
            nyomtatottId = id;
            return eszkoz == u"Screen" ? megerosit : true;
        };
        const int id = SzamlaMentes(db, a, e.tovabb, h);
        EXPECT_EQ(id > 0, e.tarolva);
        EXPECT_EQ(Szamlak(), e.tarolva ? 1 : 0);
        // The first step tells which road was taken. The preview reads the session's table because
        // nothing is stored yet, while the later print reads zododo. value(0) gives an empty text
        // for an empty list, so a missing step fails the comparison without ending the test.
        if (e.tovabb)
            EXPECT_EQ(lepesek.value(0), QStringLiteral("nyomtatas:Screen:%1:#tempszamla").arg(e.eszamla ? 12 : 2));
        else
            EXPECT_EQ(lepesek.value(0), QStringLiteral("panel:%1").arg(e.eszamla));
        EXPECT_EQ(lepesek.filter(QStringLiteral("Printer")).join(u','), QString::fromLatin1(e.nyomtatas));
        EXPECT_EQ(lepesek.contains(QStringLiteral("email")), e.email);
    }
}

// Cancelling an existing invoice does not need the right to make new ones, but only the base's ID
// proves that there is one. A modification with source 0 is therefore treated like a new invoice
// and refused.
TEST_F(UtolsoLepesekTeszt, TheNewInvoiceRightUnlessABaseInvoiceOpenedTheWindow)
{
    const int alap = Tarolt(QStringLiteral("AB2024/00001"), 1, QStringLiteral("G"), QStringLiteral("127"));
    k.KorlatozottFelhasznalo({QStringLiteral("ZODODO_UJ")});
    struct Eset {
        const char* nev;
        KiallitasMod mod;
        int forras;
        bool tarolva;
    };
    const Eset esetek[] = {
        {"newNeedsTheRight", KiallitasMod::Uj, 0, false},
        {"cancellingOfABase", KiallitasMod::Storno, alap, true},
        {"modifyingWithoutItsBase", KiallitasMod::Modosito, 0, false},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        Munkamenet(db, a, {{"-100", "-27"}});
        a.Fej.FizmodKod = 2;
        a.Nyitas.Mod = e.mod;
        a.Nyitas.ForrasId = e.forras;
        teszt::UzenetFigyelo f(false);
        EXPECT_EQ(SzamlaMentes(db, a, false, h) > 0, e.tarolva);
        // The stored case may bring other messages, so the exact list is compared only for the
        // refusals, where the missing right must be the single message.
        if (!e.tarolva) {
            EXPECT_EQ(f.Szovegek(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
        }
    }
}

// Three outcomes: without a key it answers false silently and does not call the relay, a failed
// relay answers false with the message, and a successful one is silent. The counter ends at 2,
// which shows that the first call sent nothing.
TEST_F(UtolsoLepesekTeszt, TheCashbookSingleSend)
{
    int kuldes = 0;
    bool valasz = false;
    const auto tovabbitas = [&](int, const QString&) {
        ++kuldes;
        return valasz;
    };
    {
        k.Beallitas(QStringLiteral("Cashbook kulcs"), QString());
        teszt::UzenetFigyelo f;
        EXPECT_FALSE(CashBookfeladasSingleOK(db, 5, QStringLiteral("AB2024/00001"), true, true, tovabbitas));
        EXPECT_EQ(kuldes, 0);
        EXPECT_TRUE(f.uzenetek.empty());
    }
    k.Beallitas(QStringLiteral("Cashbook kulcs"), QStringLiteral("kulcs"));
    {
        teszt::UzenetFigyelo f;
        EXPECT_FALSE(CashBookfeladasSingleOK(db, 5, QStringLiteral("AB2024/00001"), true, true, tovabbitas));
        EXPECT_EQ(f.Szovegek(),
                  QStringList{QStringLiteral("A számla Cashbooknak történő feladása nem sikerült!\r\nA számla bármikor "
                                             "utólag feladható a Főképernyő\\Kimutatások\\Általános feladás könyvelő "
                                             "programoknak menüpontban!")});
    }
    {
        valasz = true;
        teszt::UzenetFigyelo f;
        EXPECT_TRUE(CashBookfeladasSingleOK(db, 5, QStringLiteral("AB2024/00001"), true, true, tovabbitas));
        EXPECT_TRUE(f.uzenetek.empty());
    }
    EXPECT_EQ(kuldes, 2);
}

// The fixture's cash invoice brings up the calculator by default, as the test of the step order
// shows; with the user's setting at 0 that step must drop out while the save itself succeeds.
TEST_F(UtolsoLepesekTeszt, TheChangeCalculatorFollowsTheUsersSetting)
{
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Visszajáró számítása"), QStringLiteral("0"));
    ASSERT_GT(SzamlaMentes(db, a, false, h), 0);
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Visszajáró számítása"), QStringLiteral("1"));
    EXPECT_TRUE(lepesek.filter(QStringLiteral("visszajaro")).isEmpty());
}

// The cancelling invoice of the unpaid 1 270 Ft invoice by bank transfer.
class StornoTeszt : public UtolsoLepesekTeszt {
protected:
    // The base invoice is on the other pad, so the cancelling one can take AB2024/00001 without a
    // clash. It is worth -1270 against the base's 1270, and its transfer payment does not settle
    // by itself, so a settlement can come only from the question.
    StornoTeszt()
    {
        alap = Tarolt(QStringLiteral("XY2024/00001"), 1, QStringLiteral("G"), QStringLiteral("1270"));
        Munkamenet(db, a, {{"-1000", "-270"}});
        a.Fej.FizmodKod = 2;
        a.Nyitas.Mod = KiallitasMod::Storno;
        a.Nyitas.ForrasId = alap;
        a.Fej.HivatkozasJelzo = QStringLiteral("S");
    }
    int alap = 0;
};

TEST_F(StornoTeszt, YesSettlesBothInvoices)
{
    // The watcher answers the question with yes.
    teszt::UzenetFigyelo f{true};
    const int id = SzamlaMentes(db, a, false, h);
    ASSERT_GT(id, 0);
    ASSERT_EQ(f.Tipusu(UzenetTipus::Kerdes).size(), 1u);
    EXPECT_EQ(f.Tipusu(UzenetTipus::Kerdes)[0].cim, QStringLiteral("Kérdés"));
    EXPECT_EQ(f.Tipusu(UzenetTipus::Kerdes)[0].szoveg,
              QStringLiteral("Szeretné, hogy a program automatikusan kiegyenlítettnek tekintse az érvénytelenített "
                             "számlát, valamint ezt a számlát?"));
    // The base has the lower ID and comes first with an income of 1270. The cancelling invoice has
    // a negative payable, which is booked as an expense of 1270 and not as a negative income.
    EXPECT_EQ(k.Sql(QStringLiteral("select string_agg(pvagyb || ':' || bevetel::text || ':' || kiadas::text, ',' "
                                   "order by zododoid) from penzmozgasok"))
                  .toString(),
              QStringLiteral("B:1270.0000:0.0000,B:0.0000:1270.0000"));
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from zododo where kiegyenlitve = fizetendo and kiegyenlites is not "
                                  "null")),
              2);
}

TEST_F(StornoTeszt, EitherBookingFailingBooksNeither)
{
    // The cancelling invoice is booked first and the base second. The second condition makes the
    // first booking fail; the first condition lets it through and fails the base, so a movement
    // already written has to be rolled back. Either way one warning appears and both invoices stay
    // stored and unpaid.
    for (const char* feltetel : {"new.zododoid = %1", "new.zododoid <> %1"}) {
        SCOPED_TRACE(feltetel);
        k.Sql(QStringLiteral("delete from zododo where id <> ?"), {alap});
        Munkamenet(db, a, {{"-1000", "-270"}});
        a.Fej.FizmodKod = 2;
        HibasBeszuras(QStringLiteral("penzmozgasok"), QString::fromLatin1(feltetel).arg(alap));
        teszt::UzenetFigyelo f{true};
        ASSERT_GT(SzamlaMentes(db, a, false, h), 0);
        EXPECT_EQ(Szam(QStringLiteral("select count(*) from penzmozgasok")), 0);
        EXPECT_EQ(Szam(QStringLiteral("select count(*) from zododo where kiegyenlites is not null")), 0);
        EXPECT_EQ(f.Tipusu(UzenetTipus::Figyelmeztetes).size(), 1u);
        EXPECT_EQ(Szamlak(), 2);
        LekerdezesFuttatas(db, QStringLiteral("drop trigger teszt_hiba on penzmozgasok"));
    }
}

// A movement of 100 on the base is already enough to withhold the offer, as settling both in full
// would then book more than is open.
TEST_F(StornoTeszt, NoQuestionWhenTheBaseHasAMovement)
{
    k.Sql(QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, datum, bizonylatszam, jogcim, "
                         "ugyfelnev, zododotipus, zododoid, bevetel) values ('B', 1, 'Ft', '2024-06-02', "
                         "'XY2024/00001', ' ', 'Vevő Bt.', 'K', ?, 100)"),
          {alap});
    teszt::UzenetFigyelo f{true};
    ASSERT_GT(SzamlaMentes(db, a, false, h), 0);
    EXPECT_TRUE(f.Tipusu(UzenetTipus::Kerdes).empty());
}

// The fixture's payment method and NavStatus would settle and report a stored invoice, so the
// empty tables show that the preview ended before any of that. It runs pass 2 alone, not the full
// pass, and the last check shows that the totals were still worked out in the session.
TEST_F(UtolsoLepesekTeszt, ThePreviewStoresNothing)
{
    std::vector<int> menetek;
    h.Ellenorzes = [&](int menet, bool) {
        menetek.push_back(menet);
        return true;
    };
    EXPECT_TRUE(SzamlaElonezet(db, a, h));
    EXPECT_EQ(menetek, std::vector<int>{EllenorzesElonezet});
    EXPECT_EQ(lepesek, QStringList{QStringLiteral("nyomtatas:Screen:1:#tempszamla")});
    EXPECT_EQ(Szamlak(), 0);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from navlog")), 0);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from penzmozgasok")), 0);
    EXPECT_EQ(SzamlaFejBetoltese(db)->Brutto, P("12347"));
}

} // namespace

namespace {

// Covers the action of the window, which adds the check of the right and the closing information
// to the parking itself. A refusal stores nothing and shows only the message about the right.
TEST_F(MentesTeszt, ParkingNeedsItsRightAndTellsWhereTheDraftIs)
{
    const int kata = k.KorlatozottFelhasznalo({QStringLiteral("ZODODO_FELRETESZ")});
    {
        teszt::UzenetFigyelo u;
        EXPECT_EQ(ZododoFelretetel(db, a, h), 0);
        EXPECT_EQ(u.Szovegek(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
        EXPECT_EQ(Szamlak(), 0);
    }
    // Lifts the earlier refusal before denying the right to new invoices, so the success below
    // shows that parking does not depend on that one.
    k.rendszer.Vegrehajt(QStringLiteral("delete from jogosultsagok"));
    k.rendszer.Tilt(k.CegId, kata, QStringLiteral("ZODODO_UJ")); // parking needs only its own right
    teszt::UzenetFigyelo u;
    const int id = ZododoFelretetel(db, a, h);
    ASSERT_GT(id, 0);
    EXPECT_EQ(a.MentettId, id);
    ASSERT_EQ(u.uzenetek.size(), 1u);
    EXPECT_EQ(u.uzenetek[0].tipus, UzenetTipus::Informacio);
    EXPECT_EQ(u.uzenetek[0].cim, QStringLiteral("Információ"));
    EXPECT_EQ(u.uzenetek[0].szoveg,
              QStringLiteral("A számla piszkozatként félretéve, így annak tartalma a számla lementéséig, nyomtatásáig "
                             "még módosítható!\rA félretett számlákat a Számlák áttekintése ablak Egyéb gombján "
                             "keresztül tudja elérni!"));
    const QString szam = k.Sql(QStringLiteral("select zododoszam from zododo where id = ?"), {id}).toString();
    // The six characters of "FELRE-" and the seven of the code make 13, exactly the longest number
    // the save accepts.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^FELRE-[0-9A-Z]{7}$")).match(szam).hasMatch()) << szam.toStdString();
    EXPECT_EQ(k.Sql(QStringLiteral("select tipusinfo || zododosorszam || hivatkozasiszam || felhasznalonev from zododo "
                                   "where id = ?"),
                    {id})
                  .toString(),
              QStringLiteral("F0AB2024/KATA"));
}

TEST_F(MentesTeszt, OffsetInvoicesGoWithTheStoredInvoice)
{
    // Issued: the offset list is the stored marker, so a later offset finds the advance deducted.
    a.BeszamitottZododok = QStringLiteral("|E2024/00003|E2024/00004|");
    // The list of offset invoices is stored behind BESZAMITOTT with its bars on both sides, which
    // lets a single number be searched as a whole. BeszamitoSzamla then answers with the invoice
    // that deducted the advance.
    const int id = Mentes();
    ASSERT_GT(id, 0);
    EXPECT_EQ(k.Sql(QStringLiteral("select egyebinfo from zododo where id = ?"), {id}).toString(),
              QStringLiteral("BESZAMITOTT|E2024/00003|E2024/00004|"));
    EXPECT_EQ(BeszamitoSzamla(db, QStringLiteral("E2024/00004")),
              k.Sql(QStringLiteral("select zododoszam from zododo where id = ?"), {id}).toString());

    // A draft keeps its source marker first and the offsets on their own line.
    TSzamlaAllapot b;
    Munkamenet(db, b, {{"100", "27"}});
    b.BeszamitottZododok = QStringLiteral("|E2024/00005|");
    b.Nyitas.ForrasTipus = QStringLiteral("TELJIGAZOLAS");
    b.Nyitas.ForrasId = 30;
    // Mentes works on the fixture's state, so the separately built one is copied over it, which
    // also drops the offsets and the number of the first half.
    a = b;
    const int vazlat = Mentes(true);
    ASSERT_GT(vazlat, 0);
    EXPECT_EQ(k.Sql(QStringLiteral("select egyebinfo from zododo where id = ?"), {vazlat}).toString(),
              QStringLiteral("EGY_TELJIGAZOLAS|30\nBESZAMITOTT|E2024/00005|"));
    // The same lookup finds nothing for a draft: its offsets are only planned, and the advance
    // stays open until the invoice is issued.
    EXPECT_EQ(BeszamitoSzamla(db, QStringLiteral("E2024/00005")), QString());
}

} // namespace
