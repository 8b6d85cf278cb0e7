/*
 * Exercises the logic behind an invoice's reporting log window: reading the invoice with its log
 * rows, mapping status codes to texts, colours and menus, and running the actions that change the
 * code. The fixture puts recorders and throwing stubs in place of the outward hooks, so an action
 * can be followed from its question through the stored code and version to the log row and the
 * send. Actions work on the snapshot that Olvas returns, and a test plays a stale window by
 * keeping an old snapshot. The tests on plain functions use no database and walk through tables of
 * cases.
 */
#include "nav/navlognezet.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "tests/common/testdb.h"
#include "tests/common/navallapotfelirat.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {


// Refusal text for a stored invoice that no longer matches the snapshot handed to the action.
// Tests compare it word for word, so a changed wording in the program has to be followed here.
const QString kValtozott = u"A számla NAV állapota időközben megváltozott!"_s;

// Googletest creates a new fixture object for each test, so the recorder lists start empty and
// feladasHiba starts false. The flag set through Main() is global and does not get that reset by
// itself; TearDown handles it.
class NavLogNezet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables must exist before any helper inserts. A failed ASSERT in SetUp makes
        // googletest skip the test body, which spares the reader a row of follow-on SQL errors.
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        k.db = db;
        k.horgok.GetNAVStatusAllapot = teszt::NavAllapotFelirat;
        // The log hook writes real rows instead of recording calls, so Naplo can check what was
        // stored and a rollback can be seen in the table. A transaction index of 0 is bound as a
        // typed int null, not as the number 0.
        k.horgok.NAVLOGBejegyzes = [](QSqlDatabase d, int tr, const QString& trid, int id, const QString& st,
                                      const QString& megj) {
            LekerdezesFuttatas(d,
                               u"insert into NAVLOG (TRINDEX, TRANSACTIONID, ZODODOID, LOGDATUM, LOGDATUMUTC, STATUS, "
                               "MEGJEGYZES) values (?, ?, ?, localtimestamp, now() at time zone 'utc', ?, ?)"_s,
                               {tr ? QVariant(tr) : QVariant(QMetaType::fromType<int>()), SzovegVagyNull(trid), id, st,
                                SzovegVagyNull(megj)});
        };
        // The id is recorded before the throw, so a failing send still appears in feladasok. Tests
        // can thereby tell "send attempted and failed" from "send not attempted".
        k.horgok.ZododoFeladas = [this](int id) {
            feladasok.push_back(id);
            if (feladasHiba)
                throw AdatbazisHiba(u"a futás nem sikerült"_s);
        };
        // The status query fails on each call by design: what is tested with it is how the action
        // deals with the error, while lekerdezesek shows that the call did take place.
        k.horgok.NAVSTATUSLekerdezesFrissites = [this](int id) {
            lekerdezesek.push_back(id);
            throw AdatbazisHiba(u"nincs kapcsolat"_s);
        };
        k.folyamat = [this](const QString& s) { folyamatok << s; };
    }
    // The flag lives in global program state, so it is put back after each test, also after one
    // that ended on a failed ASSERT. Left at true, it would make the actions of later tests in the
    // same process refuse to run.
    void TearDown() override { Main().HelpdeskGep = false; }

    // Inserts an invoice with fixed dates, customer and BUILDNO 3. That 3 is the base of the
    // version checks below: an unchanged invoice reads 3 and one changed once by an action reads
    // 4. A non-empty hivatkozas also sets the reference mark to 'S', making the row a document
    // that points at another invoice number.
    int Szamla(const QString& szam, const QVariant& navstatus, const QString& eszamla = {},
               const QString& hivatkozas = {})
    {
        QSqlQuery q = LekerdezesFuttatas(
            db,
            u"insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, "
            "UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, TIZEDESBEALLITASOK, NYELVELSO, "
            "NYELVMASOD, DEVIZANEM, NAVSTATUS, EZODODOFILE, HIVATKOZASISZAM, HIVATKOZASJELZO, BUILDNO) values (?, "
            "2024, 1, 'K', 'K', 'Kék Madár Kft.', 'U', 1, 'készpénz', '2024-01-02', '2024-01-02', '2024-01-10', "
            "'2222', 1, 2, 'Ft', ?, ?, ?, ?, 3) returning ID"_s,
            {szam, navstatus, SzovegVagyNull(eszamla), SzovegVagyNull(hivatkozas),
             hivatkozas.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(u"S"_s)});
        // The insert ends in "returning ID", so the query holds one row; next() has to step onto
        // it before value() can be read.
        q.next();
        return q.value(0).toInt();
    }

    // Gives the first column of the first row. With no row it gives an invalid QVariant, for which
    // isNull() is also true, so a null check alone does not separate a missing row from a null
    // column.
    QVariant Ertek(const QString& sql, const QVariantList& ertekek = {})
    {
        QSqlQuery q = LekerdezesFuttatas(db, sql, ertekek);
        return q.next() ? q.value(0) : QVariant();
    }
    // NAVSTATUS and BUILDNO of the invoice.
    std::pair<int, int> Allapot(int id)
    {
        // Both columns go through toInt(), so a null code would read as 0. The pair form lets a
        // test compare code and version in one expectation, as in (1010, 4).
        QSqlQuery q = LekerdezesFuttatas(db, u"select NAVSTATUS, BUILDNO from ZODODO where ID = ?"_s, {id});
        q.next();
        return {q.value(0).toInt(), q.value(1).toInt()};
    }
    // Joins each log row into "STATUS|TRANSACTIONID|MEGJEGYZES" in the order of writing. The
    // coalesce calls are needed because || with a null operand yields null and would wipe out the
    // whole line; a missing part shows as "-", for example "DONESELECTED|-|-".
    QStringList Naplo(int id)
    {
        QSqlQuery q = LekerdezesFuttatas(
            db,
            u"select STATUS || '|' || coalesce(TRANSACTIONID, '-') || '|' || coalesce(MEGJEGYZES, '-') from NAVLOG "
            "where ZODODOID = ? order by ID"_s,
            {id});
        QStringList l;
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // Takes the snapshot the window would show at this moment. Later changes in the database do
    // not reach it, which the stale-version tests rely on.
    TNavLogAdatok Olvas(int id) { return GenerateQuery(db, id, k.horgok, u"https://portal.teszt"_s); }

    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    TNavLogKornyezet k;
    std::vector<int> feladasok;
    std::vector<int> lekerdezesek;
    // Switches the send hook from success to failure; a test sets it just before the action whose
    // send should fail.
    bool feladasHiba = false;
    QStringList folyamatok;
};

// Checks the snapshot of one invoice among two, so that values and log rows of the other one would
// be noticed if they got in.
TEST_F(NavLogNezet, SzamlaEsNaplosorai)
{
    const int id = Szamla(u"A-7"_s, 500);
    const int masik = Szamla(u"A-8"_s, 1);
    // The hook is called directly to produce history. The three rows get rising ids, and the
    // expectations on Sorok[0] to Sorok[2] depend on this order.
    for (const char* s : {"ISSUED", "SENT", "ABORTED"})
        k.horgok.NAVLOGBejegyzes(db, 0, {}, id, QString::fromLatin1(s), u"megj "_s + QString::fromLatin1(s));
    // This row belongs to the other invoice. If the log were read without a filter on the invoice,
    // the size check below would find 4 rows instead of 3.
    k.horgok.NAVLOGBejegyzes(db, 0, {}, masik, u"ISSUED"_s, {});

    const TNavLogAdatok a = Olvas(id);
    ASSERT_TRUE(a.Letezik);
    EXPECT_EQ(a.Zododoszam, u"A-7"_s);
    EXPECT_EQ(a.Ugyfelnev, u"Kék Madár Kft."_s);
    EXPECT_EQ(a.NavStatus, 500);
    EXPECT_EQ(a.BuildNo, 3);
    EXPECT_EQ(a.AllapotFelirat, u"Hiba: Sikertelen feldolgozás"_s);
    // Code 500 gives a long advice text; its end is enough here, because it proves that the portal
    // address given in Olvas was inserted. The full wording is checked in the NavLogTeendo test.
    EXPECT_TRUE(a.Teendo.endsWith(u"a számla adatait a https://portal.teszt oldalon kézzel szükséges rögzíteni!"_s));
    ASSERT_EQ(a.Sorok.size(), 3);
    EXPECT_EQ(a.Sorok[0].CalcStatus, u"Számla lezárása"_s);
    EXPECT_EQ(a.Sorok[1].CalcStatus, u"Vizsgálatra beküldve"_s);
    EXPECT_EQ(a.Sorok[2].Status, u"ABORTED"_s);
    EXPECT_EQ(a.Sorok[2].Megjegyzes, u"megj ABORTED"_s);
    EXPECT_TRUE(a.Sorok[0].Id < a.Sorok[1].Id && a.Sorok[1].Id < a.Sorok[2].Id);
    EXPECT_TRUE(a.Sorok[0].LogDatum.isValid());

    // An id with no invoice behind it must not raise an error: the result says so through Letezik,
    // carries no log rows and offers no menu.
    const TNavLogAdatok nincs = Olvas(id + 100);
    EXPECT_FALSE(nincs.Letezik);
    EXPECT_TRUE(nincs.Sorok.isEmpty());
    EXPECT_FALSE(ElerhetoMenukBeallitasa(nincs).Egyeb());
}

// Pairs each log status with its text and row colour. The comparison is case sensitive: "done" is
// treated like the unknown "VALAMI" and gets an empty text and the base colour. DONEWARN also
// keeps the base colour, although its text says success, while DONE gets the success colour.
TEST(NavLogEsemeny, SzovegekEsSzinek)
{
    const struct {
        const char* status;
        QString szoveg;
        NavLogSorSzin szin;
    } esetek[] = {
        {"ISSUED", u"Számla lezárása"_s, NavLogSorSzin::Alap},
        {"TRYSEND", u"Küldési kísérlet"_s, NavLogSorSzin::Alap},
        {"XMLGENERROR", u"Hiba: XML készítés"_s, NavLogSorSzin::Sikertelen},
        {"ERROR", u"Hiba"_s, NavLogSorSzin::Sikertelen},
        {"SENT", u"Vizsgálatra beküldve"_s, NavLogSorSzin::Alap},
        {"ANNULSENT", u"Érvénytelenítés beküldve"_s, NavLogSorSzin::Alap},
        {"QSTATUSBEGIN", u"Állapot lekérdezés"_s, NavLogSorSzin::Alap},
        {"RECEIVED", u"Állapot: Vizsgálat előtt"_s, NavLogSorSzin::Alap},
        {"PROCESSING", u"Állapot: Vizsgálat folyamatban"_s, NavLogSorSzin::Alap},
        {"ABORTED", u"Hiba: Sikertelen feldolgozás"_s, NavLogSorSzin::Sikertelen},
        {"DONE", u"Sikeres"_s, NavLogSorSzin::Sikeres},
        {"DONEWARN", u"Sikeres (üzenettel)"_s, NavLogSorSzin::Alap},
        {"ANNULWAITING", u"Érvénytelenítésre vár"_s, NavLogSorSzin::Alap},
        {"ANNULABORTED", u"Sikertelen érvénytelenítés"_s, NavLogSorSzin::Sikertelen},
        {"ANNULDONE", u"Beküldés érvénytelenítve"_s, NavLogSorSzin::Sikeres},
        {"DONESELECTED", u"Sikeresnek jelölve"_s, NavLogSorSzin::Sikeres},
        {"ANNULSELECTED", u"Érvénytelenítés jelölés"_s, NavLogSorSzin::Alap},
        {"ANNULCANCEL", u"Érvénytelenítés visszavonva"_s, NavLogSorSzin::Alap},
        {"OTHER", u"Egyéb esemény"_s, NavLogSorSzin::Alap},
        {"done", QString(), NavLogSorSzin::Alap},
        {"VALAMI", QString(), NavLogSorSzin::Alap},
    };
    for (const auto& e : esetek) {
        // Adds the status to the failure message, since all cases share the same two expectation
        // lines.
        SCOPED_TRACE(e.status);
        EXPECT_EQ(NavLogEsemenySzoveg(QString::fromLatin1(e.status), teszt::NavAllapotFelirat), e.szoveg);
        EXPECT_EQ(NavLogSorSzine(QString::fromLatin1(e.status)), e.szin);
    }
}

TEST(NavLogTeendo, KodonkentiSzoveg)
{
    // Common ending of the advice for codes 40, 60 and 80. It holds the portal address in the
    // middle of the sentence, so these cases also check that the address passed in reaches the
    // inserted text.
    const QString uzemzavar
        = u"Üzemzavar esetén az üzemzavar megszűnését követő 24 órán belül kell adatot szolgáltatni! Amennyiben 48 "
          "órát meghaladja az üzemzavar, azt be kell jelenteni a NAV-nak és ezt követően 24 órán belül a számla "
          "adatait a https://p.hu oldalon kézzel szükséges rögzíteni!"_s;
    // The code is optional because an invoice may have none. A missing code and an unknown one
    // such as 999 must lead to the same "unknown state" advice, not to an empty text.
    const struct {
        std::optional<int> kod;
        QString szoveg;
    } esetek[] = {
        {1, u"Folytassa a munkát, a program automatikusan el fogja küldeni a számlát!"_s},
        {40, u"A program automatikusan majd újra megpróbálja elküldeni a számlát, de amennyiben az üzenet nem tűnik "
             "el, úgy hívja a ZELMORAVIT ügyfélszolgálatot! "_s
                 + uzemzavar},
        {60, u"Az alábbi eseménynaplóban tekintse meg a részletes hibaüzenetet és hárítsa el a hiba okát! A program "
             "automatikusan majd újra megpróbálja elküldeni a számlát. "_s
                 + uzemzavar},
        {80, u"Az alábbi eseménynaplóban tekintse meg a részletes hibaüzenetet és hárítsa el a hiba okát! A program "
             "automatikusan majd újra megpróbálja elküldeni a számlát. "_s
                 + uzemzavar},
        {200, u"Folytassa a munkát, a számla vizsgálatra be lett küldve a NAV-hoz (várható eredmény 3 perc múlva)!"_s},
        {210, u"Folytassa a munkát, a technikai érvénytelenítés vizsgálatra be lett küldve a NAV-hoz (várható "
              "eredmény 3 perc múlva)!"_s},
        {300, u"Folytassa a munkát, a NAV megkapta a számla adatait (várható eredmény 3 perc múlva)!"_s},
        {350, u"Folytassa a munkát, a NAV már vizsgálja a beküldött számlát (várható eredmény 3 perc múlva)!"_s},
        {500, u"A NAV nem fogadta el a beküldött számlát! Az alábbi eseménynaplóban tekintse meg a részletes "
              "hibaüzenetet és hárítsa el a hiba okát! Maximum 3 munkanapja van, hogy a hibát elhárítsa! Amennyiben a "
              "hibát nem tudja elhárítani, úgy a számla adatait a https://p.hu oldalon kézzel szükséges rögzíteni!"_s},
        {510, u"A NAV nem fogadta el a beküldött érvénytelenítést! Az alábbi eseménynaplóban tekintse meg a "
              "részletes hibaüzenetet és hárítsa el a hiba okát!"_s},
        {1000, u"Nincs további teendője ezzel a számlával, az adatszolgáltatást sikeresen teljesítette."_s},
        {1010, u"Nincs további teendője ezzel a számlával, az adatszolgáltatás sikerességét Ön, mint a számla "
               "kiállítója saját maga ellenőrizte (pl. kézi adatszolgáltatás)."_s},
        {1020, u"A korábbi adatszolgáltatást sikeresen érvénytelenítette. Jelenleg nem rendelkezik érvényes "
               "adatszolgáltatással erről a számláról. Az Egyéb gombra kattintva tud új adatszolgáltatást "
               "beküldeni!"_s},
        {999, u"Ismeretlen NAV állapot, hívja a ZELMORAVIT ügyfélszolgálatot"_s},
        {std::nullopt, u"Ismeretlen NAV állapot, hívja a ZELMORAVIT ügyfélszolgálatot"_s},
    };
    for (const auto& e : esetek) {
        // For a missing code the trace prints -1, a label that no case in the table uses as a real
        // code.
        SCOPED_TRACE(e.kod.value_or(-1));
        EXPECT_EQ(NavLogTeendo(e.kod, u"https://p.hu"_s), e.szoveg);
    }
    // For the codes 1005, 90 and 360 the beginning of the text is compared, with an empty portal
    // address passed in. What follows after the quoted part is not covered by these expectations.
    EXPECT_TRUE(NavLogTeendo(1005, {}).startsWith(u"A kötelező adatszolgáltatást sikeresen teljesítette. Az "
                                                  "ellenőrzést kísérő kiegészítő üzenetekre"_s));
    EXPECT_TRUE(NavLogTeendo(90, {}).startsWith(u"Folytassa a munkát, a program automatikusan el fogja küldeni a "
                                                "technikai érvénytelenítést!"_s));
    EXPECT_TRUE(NavLogTeendo(360, {}).startsWith(u"1. Lépjen be a NAV Online Számla felületre és a "
                                                 "Nyilatkozatok\\Adatszolgáltatás érvénytelenítése menüpont alatt "
                                                 "hagyja jóvá az adatszolgáltatás technikai érvénytelenítését!"_s));
}

// Turns the offered menus into a string of letters and compares the whole string, so a surplus
// menu fails the test just as a missing one does. For code 1005 the file decides about H: "a.pdf"
// gives DSAH, while "ELECTRONIC" or no file gives DSA. For code 40 it is the other way round: E
// appears with the electronic marks, in either letter case, and not with a real file.
TEST(NavLogMenuk, AllapotSzerint)
{
    // U resend, L query, K mark, D/S/A/H the four annulment reasons, E requalification.
    const struct {
        std::optional<int> kod;
        const char* fajl;
        const char* menuk;
    } esetek[] = {
        {1, "", "U"},
        {500, "", "UK"},
        {510, "", "U"},
        {1020, "", "UK"},
        {200, "", "L"},
        {210, "", "L"},
        {300, "", "L"},
        {350, "", "L"},
        {360, "", ""},
        {90, "", ""},
        {1010, "", ""},
        {1000, "", "DSA"},
        {1005, "", "DSA"},
        {1005, "a.pdf", "DSAH"},
        {1005, "ELECTRONIC", "DSA"},
        {1000, "EDI-INVOICE", "DSA"},
        {40, "", ""},
        {40, "electronic", "E"},
        {40, "EDI-INVOICE", "E"},
        {40, "a.pdf", ""},
        {std::nullopt, "", ""},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(std::to_string(e.kod.value_or(-1)) + " " + e.fajl);
        // The snapshot is filled by hand, since the menus are worked out from its fields and need
        // no database.
        TNavLogAdatok a;
        a.Letezik = true;
        a.NavStatus = e.kod;
        a.EzododoFile = QString::fromLatin1(e.fajl);
        const TNavLogMenuk m = ElerhetoMenukBeallitasa(a);
        QString van;
        // The order of this list fixes the order of letters in the result. An expected string in
        // the table has to follow it: "UK" can match, "KU" could not.
        for (auto [b, c] : {std::pair{m.Ujrakuldes, 'U'},
                            {m.NAVAllapotLeker, 'L'},
                            {m.KeziAdatszolg, 'K'},
                            {m.ErvKelte, 'D'},
                            {m.ErvZododoszam, 'S'},
                            {m.ErvAdattartalom, 'A'},
                            {m.ErvHash, 'H'},
                            {m.EszamlaAtminosites, 'E'}}) {
            if (b)
                van += QLatin1Char(c);
        }
        EXPECT_EQ(van, QString::fromLatin1(e.menuk));
        // Egyeb() must be true exactly when at least one menu is on offer, so it is compared with
        // the collected letters rather than listed in the table.
        EXPECT_EQ(m.Egyeb(), !van.isEmpty());
        // The label is checked where the resend menu exists. Code 510 stands for a refused
        // annulment, so there the menu names the annulment; the other resend codes name the
        // invoice.
        if (m.Ujrakuldes) {
            EXPECT_EQ(m.UjrakuldesFelirat,
                      e.kod == 510 ? u"Érvénytelenítés újraküldése a NAV-nak"_s : u"Számla újraküldése a NAV-nak"_s);
        }
    }
}

// Follows the manual "mark as successful" action through its three outcomes: refused by the user,
// carried out, and repeated from a window that has not been refreshed.
TEST_F(NavLogNezet, SikeresnekJeloles)
{
    const int id = Szamla(u"A-1"_s, 500);
    const TNavLogAdatok a = Olvas(id);
    {
        // The watcher answers "no" to the question. It sits in its own block so that it is gone
        // before the next watcher, which lets the action go on, is created.
        teszt::UzenetFigyelo f({false});
        EXPECT_FALSE(CsakNAVStatusAllitas(k, a));
        ASSERT_EQ(f.uzenetek.size(), 1u);
        EXPECT_EQ(f.uzenetek[0].cim, u"Kérdés"_s);
        // "No" has to be the preselected answer, since a careless Enter would otherwise mark an
        // invoice as reported.
        EXPECT_EQ(f.uzenetek[0].alap, AlapValasz::Nem);
        EXPECT_EQ(f.uzenetek[0].szoveg,
                  u"FIGYELEM!\r\rEzt a funkciót csak akkor használja, amennyiben a NAV Online számla rendszerben "
                  "meggyőződött arról, hogy a számla adatszolgáltatása megtörtént!\rBiztos benne, hogy sikeresnek "
                  "jelöli az adatszolgáltatást?"_s);
        // After a "no", neither the code nor the version may move; the same snapshot therefore
        // stays usable for the second try below.
        EXPECT_EQ(Allapot(id), std::pair(500, 3));
    }
    teszt::UzenetFigyelo f;
    EXPECT_TRUE(CsakNAVStatusAllitas(k, a));
    EXPECT_EQ(Allapot(id), std::pair(1010, 4)) << "the version is raised";
    EXPECT_EQ(Naplo(id), QStringList{u"DONESELECTED|-|-"_s});
    // The window still shows the old version: a second mark is refused.
    EXPECT_FALSE(CsakNAVStatusAllitas(k, a));
    // The snapshot still holds code 500 and version 3 while the row is at 1010 and 4, hence the
    // refusal. The row and the single log entry must stay as the first marking left them.
    EXPECT_EQ(f.Tipusu(UzenetTipus::Figyelmeztetes).back().szoveg, kValtozott);
    EXPECT_EQ(Allapot(id), std::pair(1010, 4));
    EXPECT_EQ(Naplo(id).size(), 1);
}

// Runs three actions against two kinds of outside change, six passes in all. Code 500 goes to the
// manual mark, 510 to the resend and 1000 to the annulment, because these are actions offered in
// those states.
TEST_F(NavLogNezet, AllapotValtozasElavultVerzioval)
{
    // Another workstation changed the invoice (its version) or its code since it was shown.
    const struct {
        // The second change leaves BUILDNO alone. It shows that comparing versions is not enough
        // and the stored code has to match the snapshot as well.
        const char* nev;
        const char* masholt;
    } esetek[] = {
        {"version raised", "update ZODODO set BUILDNO = BUILDNO + 1 where ID = ?"},
        {"code changed", "update ZODODO set NAVSTATUS = 200 where ID = ?"},
    };
    int n = 0;
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.nev);
        for (int kod : {500, 510, 1000}) {
            // A counter makes the invoice numbers B-1 to B-6, so each pass has an invoice of its
            // own and no log rows from an earlier pass.
            const int id = Szamla(u"B-%1"_s.arg(++n), kod);
            const TNavLogAdatok a = Olvas(id);
            // The order matters: the snapshot is taken first and the row is changed behind its
            // back afterwards.
            LekerdezesFuttatas(db, QString::fromLatin1(e.masholt), {id});
            // Read after the outside change and before the action, so the later comparison shows
            // that the refused action itself wrote nothing.
            const auto elotte = Allapot(id);
            teszt::UzenetFigyelo f;
            if (kod == 500)
                EXPECT_FALSE(CsakNAVStatusAllitas(k, a));
            else if (kod == 510)
                EXPECT_FALSE(NavLogUjrakuldes(k, a));
            else
                EXPECT_FALSE(Adatszolgaltataservenytelenitese(k, a, u"DATA"_s, u"x"_s));
            EXPECT_EQ(f.Tipusu(UzenetTipus::Figyelmeztetes).back().szoveg, kValtozott);
            EXPECT_EQ(Allapot(id), elotte);
            EXPECT_TRUE(Naplo(id).isEmpty());
        }
    }
    EXPECT_TRUE(feladasok.empty()) << "nothing is sent";
}

// The new code and its log row belong together. When the log cannot be written, the code must
// return to 1020 and the version to 3, and the user gets the general failure text, not the one
// about a changed invoice.
TEST_F(NavLogNezet, NaploIrasHibajaVisszagorget)
{
    const int id = Szamla(u"A-1"_s, 1020);
    const TNavLogAdatok a = Olvas(id);
    // Replaces the hook in this test's own environment, after the snapshot was taken, so that the
    // failure comes in the middle of the action.
    k.horgok.NAVLOGBejegyzes = [](QSqlDatabase, int, const QString&, int, const QString&, const QString&) {
        throw AdatbazisHiba(u"nem írható"_s);
    };
    teszt::UzenetFigyelo f;
    EXPECT_FALSE(CsakNAVStatusAllitas(k, a));
    EXPECT_EQ(f.Tipusu(UzenetTipus::Figyelmeztetes).back().szoveg,
              u"A számla NAV állapotának átállítása nem sikerült, próbálja újra!"_s);
    EXPECT_EQ(Allapot(id), std::pair(1020, 3));
}

// Resends from four states. Code 1 is already waiting to be sent, so it goes out with no question
// and no change of version. Codes 500 and 1020 go back to 1 and code 510 goes to 90, each after a
// question and with the version raised from 3 to 4.
TEST_F(NavLogNezet, UjrakuldesAllapotonkent)
{
    const struct {
        int kod;
        QString kerdes; // empty: none asked
        int uj;
        QString folyamat;
    } esetek[] = {
        {1, {}, 1, u"Számla küldése a NAV-nak..."_s},
        {500,
         u"FIGYELEM!\r\rA számlát csak akkor küldje be újra a NAV-nak, ha már a hibát elhárította, ellenkező "
         "esetben az újraküldés sem jár majd sikerrel!\rBiztos benne, hogy elhárította a NAV által jelzett "
         "hibát?"_s,
         1, u"Számla küldése a NAV-nak..."_s},
        {510,
         u"FIGYELEM!\r\rAz érvénytelenítést csak akkor küldje be újra a NAV-nak, ha már a hibát elhárította, "
         "ellenkező esetben az újraküldés sem jár majd sikerrel!\rBiztos benne, hogy elhárította a NAV által "
         "jelzett hibát?"_s,
         90, u"Érvénytelenítés küldése a NAV-nak..."_s},
        {1020,
         u"FIGYELEM!\r\rA számlát csak akkor küldje be újra a NAV-nak, ha a korábbi technikai "
         "érvénytelenítés eredeti okát már elhárította!\rBiztos benne, hogy újraküldi most az "
         "adatszolgáltatást?"_s,
         1, u"Számla küldése a NAV-nak..."_s},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.kod);
        const int id = Szamla(u"U-%1"_s.arg(e.kod), e.kod);
        // The four cases run in one fixture, so the recorders are emptied first; otherwise the
        // exact comparisons at the end of the loop would also see the ids and messages of earlier
        // cases.
        feladasok.clear();
        folyamatok.clear();
        teszt::UzenetFigyelo f;
        // The snapshot is read right at the call, so the version check cannot be what stops the
        // action.
        EXPECT_TRUE(NavLogUjrakuldes(k, Olvas(id)));
        const auto kerdesek = f.Tipusu(UzenetTipus::Kerdes);
        if (e.kerdes.isEmpty()) {
            EXPECT_TRUE(kerdesek.empty());
            EXPECT_EQ(Allapot(id), std::pair(1, 3)) << "code 1 is not changed";
        } else {
            ASSERT_EQ(kerdesek.size(), 1u);
            EXPECT_EQ(kerdesek[0].szoveg, e.kerdes);
            EXPECT_EQ(kerdesek[0].alap, AlapValasz::Nem);
            EXPECT_EQ(Allapot(id), std::pair(e.uj, 4));
        }
        // Comparing with a one-element list checks two things at once: the right invoice was sent,
        // and it was sent once.
        EXPECT_EQ(feladasok, std::vector<int>{id});
        EXPECT_EQ(folyamatok, QStringList{e.folyamat});
        EXPECT_TRUE(f.Tipusu(UzenetTipus::Figyelmeztetes).empty());
    }
}

// Two ways a resend can go wrong. A "no" leaves everything untouched, whereas an error during the
// send comes after the new code is stored and must not take it back.
TEST_F(NavLogNezet, UjrakuldesNemValasszalEsHibaval)
{
    const int id = Szamla(u"A-1"_s, 510);
    {
        teszt::UzenetFigyelo f({false});
        EXPECT_FALSE(NavLogUjrakuldes(k, Olvas(id)));
        EXPECT_EQ(Allapot(id), std::pair(510, 3));
        EXPECT_TRUE(feladasok.empty());
    }
    feladasHiba = true;
    teszt::UzenetFigyelo f;
    // The result is true although the send throws: the invoice has changed to 90 with version 4,
    // and the failure is reported by a warning that names the annulment.
    EXPECT_TRUE(NavLogUjrakuldes(k, Olvas(id)));
    EXPECT_EQ(f.Tipusu(UzenetTipus::Figyelmeztetes).back().szoveg,
              u"Hiba történt az érvénytelenítés újraküldés alatt, próbálja újra!"_s);
    EXPECT_EQ(Allapot(id), std::pair(90, 4)) << "the new code stays for the timer's run";
}

// On a machine with the HelpdeskGep flag three actions are refused before they ask or write
// anything, while the requalification of an electronic invoice goes through.
TEST_F(NavLogNezet, TamogatoGepenTiltott)
{
    Main().HelpdeskGep = true;
    const int id = Szamla(u"A-1"_s, 1000);
    const int eszamla = Szamla(u"A-2"_s, 40, u"ELECTRONIC"_s);
    const TNavLogAdatok a = Olvas(id);
    teszt::UzenetFigyelo f;
    EXPECT_FALSE(NavLogUjrakuldes(k, a));
    EXPECT_FALSE(CsakNAVStatusAllitas(k, a));
    EXPECT_FALSE(Adatszolgaltataservenytelenitese(k, a, u"DATA"_s, u"x"_s));
    // Three calls give exactly three messages, and all are warnings. A question among them would
    // mean that the permission was checked too late.
    ASSERT_EQ(f.uzenetek.size(), 3u);
    for (const teszt::Uzenet& u : f.uzenetek) {
        EXPECT_EQ(u.tipus, UzenetTipus::Figyelmeztetes);
        EXPECT_EQ(u.cim, u"Figyelmeztetés"_s);
        EXPECT_EQ(u.szoveg, u"Ez a művelet ezen a számítógépen nem engedélyezett!"_s);
    }
    EXPECT_EQ(Allapot(id), std::pair(1000, 3));
    // The requalification is not refused there.
    EXPECT_TRUE(NavLogEszamlaAtminosites(k, Olvas(eszamla)));
    // Still three: the permitted action added no message of its own.
    EXPECT_EQ(f.uzenetek.size(), 3u);
}

// An invoice can be annulled after the documents that refer to it have been annulled. The first
// half has a referring invoice in state 1000 and expects a refusal; the second half moves that one
// to 1020 and expects success.
TEST_F(NavLogNezet, ErvenyteleniteshezAHivatkozoSzamlakElobb)
{
    const int id = Szamla(u"A-1"_s, 1005, u"a.pdf"_s);
    // The link is made by invoice number, "A-1", not by id.
    const int storno = Szamla(u"A-2"_s, 1000, {}, u"A-1"_s);
    const QString figyelmeztetes = u"A helyesbítéssel/stornózással érintett számlák technikai érvénytelenítése csak "
                                   "az erre a számlára hivatkozó helyesbítő/stornó számlák technikai "
                                   "érvénytelenítését követően végezhető el!"_s;
    {
        teszt::UzenetFigyelo f;
        EXPECT_FALSE(
            Adatszolgaltataservenytelenitese(k, Olvas(id), u"ELECTRONIC_HASH_VALUE"_s, NavLogMenuFelirat::ErvHash));
        // The question comes first and the check on referring invoices second, hence two messages
        // in this order even though the action ends in a refusal.
        ASSERT_EQ(f.uzenetek.size(), 2u);
        EXPECT_EQ(f.uzenetek[0].szoveg,
                  u"FIGYELEM!\r\rA funkció használatával semmissé teheti a korábbi adatszolgáltatást, de ezt követően "
                  "a számlára vonatkozóan új adatszolgáltatást kell tennie!\rBiztos benne, hogy érvényteleníteni "
                  "kívánja a korábbi sikeres adatszolgáltatást?"_s);
        EXPECT_EQ(f.uzenetek[0].alap, AlapValasz::Nem);
        EXPECT_EQ(f.uzenetek[1].szoveg, figyelmeztetes);
        EXPECT_EQ(Allapot(id), std::pair(1005, 3));
    }
    // Sets the annulled state directly in the table. It touches the referring invoice alone, so
    // A-1 keeps version 3 and its own check still passes.
    LekerdezesFuttatas(db, u"update ZODODO set NAVSTATUS = 1020 where ID = ?"_s, {storno});
    teszt::UzenetFigyelo f;
    EXPECT_TRUE(Adatszolgaltataservenytelenitese(k, Olvas(id), u"ELECTRONIC_HASH_VALUE"_s, u"Téves &hash"_s));
    EXPECT_TRUE(f.Tipusu(UzenetTipus::Figyelmeztetes).empty());
    EXPECT_EQ(Allapot(id), std::pair(90, 4));
    // The reason code is stored in the transaction field and the menu label in the note. The label
    // loses its "&", the shortcut mark of Qt menus: "Téves &hash" is logged as "Téves hash".
    EXPECT_EQ(Naplo(id), QStringList{u"ANNULSELECTED|ELECTRONIC_HASH_VALUE|Téves hash"_s});
    EXPECT_EQ(feladasok, std::vector<int>{id});
    EXPECT_EQ(folyamatok, QStringList{u"Érvénytelenítés küldése a NAV-nak..."_s});
}

// Requalifying to a paper invoice clears the electronic mark, keeps code 40, raises the version
// and sends the invoice at once. Of the messages the user could get, none may appear on this path.
TEST_F(NavLogNezet, EszamlaAtminositese)
{
    const int id = Szamla(u"A-1"_s, 40, u"EDI-INVOICE"_s);
    teszt::UzenetFigyelo f;
    const TNavLogAdatok a = Olvas(id);
    EXPECT_TRUE(NavLogEszamlaAtminosites(k, a));
    EXPECT_TRUE(f.uzenetek.empty()) << "it asks nothing";
    EXPECT_TRUE(Ertek(u"select EZODODOFILE from ZODODO where ID = ?"_s, {id}).isNull());
    EXPECT_EQ(Allapot(id), std::pair(40, 4));
    EXPECT_EQ(Naplo(id), QStringList{u"OTHER|-|Elektronikus számla átminősítése papír számlává"_s});
    EXPECT_EQ(feladasok, std::vector<int>{id});
    EXPECT_EQ(folyamatok, QStringList{u"Számla küldése a NAV-nak..."_s});
    // Shown again with the old state: nothing happens twice.
    EXPECT_FALSE(NavLogEszamlaAtminosites(k, a));
    EXPECT_EQ(Naplo(id).size(), 1);
    // A second call with the old snapshot must neither log nor send again; the count stays at the
    // one send of the first call.
    EXPECT_EQ(feladasok.size(), 1u);
}

// The hook throws, yet the action returns true and shows no message: an error in an extra status
// query is swallowed. The recorded id proves that the query was really tried.
TEST_F(NavLogNezet, SoronKivuliLekerdezesLenyeliAHibat)
{
    const int id = Szamla(u"A-1"_s, 300);
    teszt::UzenetFigyelo f;
    EXPECT_TRUE(NavLogAllapotLekerdezes(k, Olvas(id)));
    EXPECT_EQ(lekerdezesek, std::vector<int>{id});
    EXPECT_TRUE(f.uzenetek.empty());
    EXPECT_EQ(folyamatok, QStringList{u"NAV számla lekérdezés..."_s});
}

// Steps through the register to the nearest invoice that has reporting. Rows with no code and rows
// with code 0 are both passed over, and at either end the position stays where it was.
TEST(NavLogLapozas, ElozoEsKovetkezo)
{
    // The register: ids 10..15; 11 and 14 have no reporting.
    const QVector<TNavLogNyilvSor> sorok{{10, 1000}, {11, std::nullopt}, {12, 500}, {13, 1}, {14, 0}, {15, 200}};
    const struct {
        int aktualis, zododoId;
        bool elore;
        int vartId, vartAktualis;
    } esetek[] = {
        {2, 12, false, 10, 0}, // over 11
        {2, 12, true, 13, 3},  //
        {3, 13, true, 15, 5},  // over 14
        {0, 10, false, 10, 0}, // the first reported one stays
        {5, 15, true, 15, 5},  // the last one stays
        {1, 11, true, 12, 2},  // from a row without reporting
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(std::to_string(e.aktualis) + (e.elore ? " next" : " previous"));
        // The function writes the new position back through this argument, so each case works on a
        // copy and the table stays const.
        int aktualis = e.aktualis;
        EXPECT_EQ(PrevNextCommon(sorok, aktualis, e.zododoId, e.elore), e.vartId);
        EXPECT_EQ(aktualis, e.vartAktualis);
    }
    // Neither neighbour of id 12 has reporting. The search runs off the start of the register and
    // must then give back the invoice shown, with the position unchanged at 1.
    const QVector<TNavLogNyilvSor> csakNemJelentett{{10, std::nullopt}, {12, 500}, {14, 0}};
    int aktualis = 1;
    EXPECT_EQ(PrevNextCommon(csakNemJelentett, aktualis, 12, false), 12);
    EXPECT_EQ(aktualis, 1) << "the register goes back to the invoice shown";
}

} // namespace
