/*
 * Checks the opening of the invoice window on a test database: a fixture fills the company tables
 * with an invoice, delivery notes, quotes, a pro forma and a certificate, then opens the window on
 * one of them. An opening leaves its outcome in three places, and the tests look at all three: the
 * returned result (captions, focus, visibility), the in-memory state, and the session's temporary
 * tables with the header and lines. Messages to the user are captured and compared by text. A
 * second, leaner fixture calls the loader of the drop-down lists directly, without a window, and
 * one test covers the question asked at closing.
 */
#include <gtest/gtest.h>

#include "core/cegesseed.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "core/szovegrutinok.h"
#include "invoice/szamlabetoltes.h"
#include "invoice/szamlamunkamenet.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/testdb.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Expected amounts are given as text, so no binary floating-point value takes part in the
// comparisons. The text is read as Latin-1, which is enough for digits, sign and point.
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// The fixed "today" handed to every opening made through Nyit, so expected dates do not depend on
// the clock: a term of 8 days ends on 2024-06-18.
const QDate Ma(2024, 6, 10);

// A company with its address, captions, two partners, issued invoice 40 (AB2024/00017, lines
// 100 and 101, reported to the tax authority), parked draft 41, delivery notes 7 and 8 of
// different buyers, quotes 12 and 15, pro forma 20 and certificate 30.
class BetoltesTeszt : public ::testing::Test {
protected:
    // The order matters: partners, VAT key and pad come before the documents, because the inserts
    // further down store the ids kept in vevo, masik and afa. GoogleTest builds a new fixture
    // object for each test, so these members start afresh every time.
    void SetUp() override
    {
        // QSqlDatabase is a handle, and its copy names the same connection: rows written through k
        // are visible to the code under test that gets db.
        db = k.ceg;
        ASSERT_TRUE(NyelvekFeltoltese(db));
        ASSERT_TRUE(ForditasFeltoltese(db));
        // An opening is refused while the company's tax number is cleared, as the test of the
        // opening checks shows. Any text will do here, since the tests do not depend on the
        // content.
        for (const char* kulcs : {"CEG_CIM", "CEG_IRSZ", "CEG_VAROS", "CEG_ADOSZAM"})
            k.Beallitas(QString::fromLatin1(kulcs), QStringLiteral("x"));
        vevo = k.Partner(QStringLiteral("Vevő Bt."));
        masik = k.Partner(QStringLiteral("Másik Kft."));
        // Document lines store the id of the VAT key, not its percentage, so the id is looked up.
        // The 27 percent fits the amounts used below: 1000 net gives 270 tax.
        afa = k.Sql(QStringLiteral("select id from afakulcs where kulcs = 27")).toInt();
        Tomb(QStringLiteral("AB"), true);

        // Szamla derives the other dates from the issue date: performance on 2024-03-02 and due
        // date on 2024-03-09. Several tests expect exactly these.
        Szamla(40, QStringLiteral("AB2024/00017"), QStringLiteral("G"), QString(), QDate(2024, 3, 1));
        // Gives two tests something to see: a copy must come without this status, while a storno
        // must notice that its base had one.
        k.Sql(QStringLiteral("update zododo set navstatus = 2 where id = 40"));
        // Two equal lines of 2 x 500 = 1000 net and 1270 gross, so together 2540. The header
        // stores 1270, which lets the copy test tell recalculated totals from totals taken over
        // unchanged.
        for (int id : {100, 101})
            k.Sql(QStringLiteral("insert into zododotetel (id, fejid, termekid, termeknev, mee, mennyiseg, "
                                 "egysegarnetto, egysegarbrutto, netto, afa, brutto, afakod, navcaseid) "
                                 "values (?, 40, 3, ?, 'db', 2, 500, 635, 1000, 270, 1270, ?, 4)"),
                  {id, QStringLiteral("Tétel %1").arg(id), afa});
        // Split addresses of all document kinds share this table, so fejid alone does not identify
        // a row: fejtipus is 'S' for this invoice and 'Z' for the delivery note below.
        k.Sql(QStringLiteral("insert into cimbontas (fejid, fejtipus, kprofilid, vevo_varos) values (40, 'S', 0, "
                             "'Pécs')"));

        // The order number has spaces around it on purpose: the derived note is expected to show
        // "M-1" without them.
        Forras(QStringLiteral("szallitolevel"), 7, vevo, QDate(2024, 5, 2),
               QStringLiteral(", bizonylatszam, ev, sorszam, megrendelesszama"),
               QStringLiteral(", 'SZ2024/00001', 2024, 1, ' M-1 '"));
        // This note has no order number, so the text made from notes 7 and 8 must leave that part
        // out for it and still close the bracket properly.
        Forras(QStringLiteral("szallitolevel"), 8, masik, QDate(2024, 5, 3),
               QStringLiteral(", bizonylatszam, ev, sorszam"), QStringLiteral(", 'SZ2024/00002', 2024, 2"));
        // Note 8's lines have the lower ids: the lines still go note by note.
        Sor(QStringLiteral("szallitoleveltetel"), 50, 7, QStringLiteral("Alma"), QStringLiteral("2"));
        // Pear is on note 7 alone. Merging notes 7 and 8 therefore gives two lines, apple 2 + 3 =
        // 5 and pear 1, while unmerged they give three.
        Sor(QStringLiteral("szallitoleveltetel"), 51, 7, QStringLiteral("Körte"), QStringLiteral("1"));
        Sor(QStringLiteral("szallitoleveltetel"), 40, 8, QStringLiteral("Alma"), QStringLiteral("3"));
        // The buyer's town on note 7. It has to disappear from the invoice when notes of different
        // buyers are drawn together.
        k.Sql(QStringLiteral("insert into cimbontas (fejid, fejtipus, kprofilid, vevo_varos) values (7, 'Z', 0, "
                             "'Győr')"));

        Forras(QStringLiteral("arajanlat"), 12, vevo, QDate(2024, 4, 1), QStringLiteral(", esedekesseg"),
               QStringLiteral(", '2024-04-30'"));
        Forras(QStringLiteral("arajanlat"), 15, vevo, QDate(2024, 4, 2), QStringLiteral(", esedekesseg"),
               QStringLiteral(", '2024-04-30'"));
        // The same product on both quotes, in quantities 1 and 4, so that an invoice made from the
        // two has one line of 5.
        Sor(QStringLiteral("arajanlattetel"), 1, 12, QStringLiteral("Szilva"), QStringLiteral("1"));
        Sor(QStringLiteral("arajanlattetel"), 2, 15, QStringLiteral("Szilva"), QStringLiteral("4"));
        // The one source here with a payment method of its own, 1. Invoices from the other sources
        // are expected to get the default method, 2.
        Forras(QStringLiteral("dijbekero"), 20, vevo, QDate(2024, 5, 5),
               QStringLiteral(", esedekesseg, fizmodkod, fizmodnyomt"),
               QStringLiteral(", '2024-05-10', 1, 'készpénz'"));
        Sor(QStringLiteral("dijbekerotetel"), 1, 20, QStringLiteral("Díj"), QStringLiteral("1"));
        // A certificate adds no columns of its own: the empty strings leave the basic insert of
        // Forras as it is.
        Forras(QStringLiteral("teljigazolas"), 30, vevo, QDate(2024, 5, 20), {}, {});
        Sor(QStringLiteral("teljigazolastetel"), 1, 30, QStringLiteral("Munka"), QStringLiteral("1"));
    }

    // Adds an invoice pad. How many pads exist matters to the window: with one there is nothing to
    // choose and the prefix of a source invoice is not kept, with two it is.
    void Tomb(const QString& elotag, bool alap)
    {
        // A pad that is not the default gets NULL in the flag column, not a second letter, because
        // an empty QVariant is bound as SQL NULL.
        k.Sql(QStringLiteral("insert into bizonylattomb (tipus, elotag, alapertelmezett) values ('S', ?, ?)"),
              {elotag, alap ? QVariant(QStringLiteral("T")) : QVariant()});
    }
    // Inserts an issued invoice or a parked draft, depending on tipusinfo ('G' or 'F' in these
    // tests). Performance is kelt + 1 day and the due date kelt + 8 days. The serial is 17
    // whatever szam says, and a null hivatkozas is stored as NULL.
    void Szamla(int id, const QString& szam, const QString& tipusinfo, const QString& hivatkozas, const QDate& kelt)
    {
        // File name, build number, copy count and settlement get values that differ from an empty
        // header, so that a test can see whether an opening resets them. The rate of 1.5 likewise
        // differs from the 1 shown for a forint invoice.
        k.Sql(QStringLiteral(
                  "insert into zododo (id, zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, ugyfelid, "
                  "ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, netto, afa, brutto, "
                  "fizetendo, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, arfolyam, tipusinfo, "
                  "hivatkozasiszam, ezododofile, buildno, peldanyszam, kiegyenlitve, kiegyenlites, egyebinfo) "
                  "values (?, ?, 2024, 17, 'Régi Kft.', 'Budapest', ?, 'Vevő Bt.', 'Pécs', 2, 'átutalás', ?, ?, ?, "
                  "1000, 270, 1270, 1270, '0000', 1, 1, 'Ft', 1.5, ?, ?, 'e.pdf', 4, 2, 1270, '2024-03-20', 'jel')"),
              {id, szam, vevo, kelt, kelt.addDays(1), kelt.addDays(8), tipusinfo,
               hivatkozas.isNull() ? QVariant() : QVariant(hivatkozas)});
    }
    // A source document header; oszlopok and ertekek add the columns of its own kind.
    void Forras(const QString& tabla, int id, int ugyfel, const QDate& kelt, const QString& oszlopok,
                const QString& ertekek)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the common values are bound. The three-argument arg() replaces all places in one
        // pass, so a percent sign in an inserted piece is not taken for a place marker. oszlopok
        // and ertekek must begin with a comma and list the same number of items.
        k.Sql(QStringLiteral("insert into %1 (id, kiallitonev, kiallitoadatok, ugyfelid, ugyfelnev, ugyfeladatok, "
                             "kelt, nyelvelso, nyelvmasod, devizanem, tizedesbeallitasok%2) values (?, 'Régi', "
                             "'Kiállító', ?, ?, 'adatok', ?, 1, 1, 'Ft', '2222'%3)")
                  .arg(tabla, oszlopok, ertekek),
              {id, ugyfel, ugyfel == vevo ? QStringLiteral("Vevő Bt.") : QStringLiteral("Másik Kft."), kelt});
    }
    // Inserts a line priced at 100 net and 127 gross a piece, with the totals worked out from the
    // quantity: "4" gives 400 net, 108 tax and 508 gross.
    void Sor(const QString& tabla, int id, int fejid, const QString& nev, const QString& mennyiseg)
    {
        const Decimal m = Decimal::FromString(mennyiseg);
        k.Sql(QStringLiteral("insert into %1 (id, fejid, termekid, termeknev, mee, mennyiseg, egysegarnetto, "
                             "egysegarbrutto, netto, afa, brutto, afakod) values (?, ?, 0, ?, 'db', ?, 100, 127, ?, "
                             "?, ?, ?)")
                  .arg(tabla),
              {id, fejid, nev, m.ToVariant(), (m * Decimal(100)).ToVariant(), (m * Decimal(27)).ToVariant(),
               (m * Decimal(127)).ToVariant(), afa});
    }

    // Opens the window the way a caller would. The state is replaced first, so nothing from an
    // earlier opening in the same test can leak into the checks; horgok is kept, so a hook set
    // once applies to all later openings of that test. Id 0 stands for a blank invoice, and an
    // empty tipus means that the source is itself an invoice.
    TSzamlaNyitasEredmeny Nyit(int forrasId, KiallitasMod mod = KiallitasMod::Uj, const QString& tipus = {},
                               const QString& lista = {})
    {
        a = TSzamlaAllapot();
        a.Nyitas = {forrasId, tipus, mod, lista};
        return SzamlaAblakMegnyitasa(db, a, horgok, Ma);
    }
    // Reads the lines from the session's temporary table, not from the state, so the tests see
    // what was really stored. It throws AdatbazisHiba when no opening has created that table yet.
    QList<TBizonylatTetel> Tetelek() { return TetelekBetoltese(db, TempSzamlaTetel); }
    // The upper note may be RTF. Reducing it to plain text and trimming it lets a test compare the
    // wording without depending on fonts or a closing paragraph mark.
    QString Felso() const { return RtfSimaSzoveg(a.Fej.FelsoMegjegyzes).trimmed(); }

    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;
    // Declared after k, so destroyed before it: Qt expects no copy of a handle to be in use when
    // its connection is removed.
    QSqlDatabase db;
    TSzamlaAllapot a;
    TSzamlaNyitasHorgok horgok;
    int vevo = 0;
    int masik = 0;
    int afa = 0;
};

TEST_F(BetoltesTeszt, ANewInvoiceStartsFromTheDefaults)
{
    // This setting is what puts "(Kisadózó)" behind the issuer's name in the expectation below.
    k.Beallitas(QStringLiteral("KATA alany"), QStringLiteral("1"));
    teszt::UzenetFigyelo figyelo;
    const auto e = Nyit(0);
    EXPECT_TRUE(figyelo.uzenetek.empty());
    ASSERT_FALSE(e.Bezaras);
    EXPECT_EQ(e.Felirat, QStringLiteral("Új számla kiállítása"));
    EXPECT_EQ(e.Fokusz, SzamlaFokusz::Ugyfelnev);
    EXPECT_TRUE(e.Figyelmeztetes.isEmpty());
    // A finished opening has to lower all three flags again. The test with refused source data
    // checks the first of them after an exception too.
    EXPECT_FALSE(a.BetoltesFolyamatban);
    EXPECT_FALSE(a.OsszesitesTiltva);
    EXPECT_FALSE(a.KiallitoBetoltesFolyamatban);
    // -1 means that no line is locked as history. A storno of invoice 40 has 101 here instead, the
    // highest id of the base lines.
    EXPECT_EQ(a.UtolsoElozmenyTetelId, -1);
    EXPECT_EQ(a.Fej.KiallitoNev, QStringLiteral("Teszt Kft. (Kisadózó)"));
    EXPECT_EQ(a.Fej.Kelt, Ma);
    EXPECT_EQ(a.Fej.FizmodKod, 2); // the default method, due in 8 days
    EXPECT_EQ(a.Fej.Esedekesseg, Ma.addDays(8));
    // With no rule set the performance date follows the due date, so both fall on 2024-06-18. The
    // openings at the end of this test change the rule.
    EXPECT_EQ(a.Fej.Teljesites, Ma.addDays(8));
    EXPECT_EQ(a.Fej.Devizanem, QStringLiteral("Ft"));
    // The lower limit of the issue date when there is no base invoice. With a base its own issue
    // date takes this place.
    EXPECT_EQ(a.KeltMinimum, QDate(2009, 1, 1));
    EXPECT_TRUE(a.PenznemValaszthato);
    EXPECT_FALSE(a.TombValaszthato);
    EXPECT_TRUE(Tetelek().isEmpty());
    // The header is the session's row.
    const auto fej = SzamlaFejBetoltese(db);
    // Fatal on failure, because the next lines dereference the optional.
    ASSERT_TRUE(fej);
    EXPECT_EQ(fej->Id, a.Fej.Id);
    EXPECT_EQ(fej->Kelt, Ma);
    EXPECT_FALSE(e.Listak.Fizmodok.isEmpty());
    EXPECT_FALSE(e.Listak.Nyelvek.isEmpty());

    // The performance date by the rule.
    k.Beallitas(QStringLiteral("Teljesítés felajánlás dátuma"), QStringLiteral("KELT"));
    Nyit(0);
    EXPECT_EQ(a.Fej.Teljesites, Ma);
    // Under this rule the performance date is today, while the due date remains 8 days later: the
    // rule moves one date and not the other.
    k.Beallitas(QStringLiteral("Teljesítés felajánlás dátuma"), QStringLiteral("TELJBOLFIZHAT"));
    Nyit(0);
    EXPECT_EQ(a.Fej.Teljesites, Ma);
    EXPECT_EQ(a.Fej.Esedekesseg, Ma.addDays(8));
}

TEST_F(BetoltesTeszt, ACopyKeepsThePadPrefixOnlyWithSeveralPads)
{
    // The order of the two rounds matters: the second pad is added in the second round and stays,
    // so the case with a single pad must run first.
    for (const bool ketTomb : {false, true}) {
        SCOPED_TRACE(ketTomb);
        if (ketTomb)
            Tomb(QStringLiteral("CD"), false);
        const auto e = Nyit(40);
        ASSERT_FALSE(e.Bezaras);
        EXPECT_EQ(e.Felirat, QStringLiteral("Új számla kiállítása"));
        EXPECT_EQ(a.TombValaszthato, ketTomb);
        EXPECT_EQ(a.ForrasElotagKell, ketTomb);
        // The prefix is the part of AB2024/00017 before the year. With one pad it is left empty,
        // in step with the flag checked above.
        EXPECT_EQ(a.ForrasElotag, ketTomb ? QStringLiteral("AB") : QString());
        EXPECT_FALSE(a.FelretettZododoForras);
        // The session header keeps the id of the copied invoice, so the id does not tell a fresh
        // copy from the original.
        EXPECT_EQ(a.Fej.Id, 40);
        EXPECT_EQ(a.Fej.Kelt, Ma);
        // The stored due date, 2024-03-09, is replaced: today plus the 8 days of the payment
        // method.
        EXPECT_EQ(a.Fej.Esedekesseg, Ma.addDays(8));
        EXPECT_FALSE(a.Fej.NavStatus);
        // The totals are those of the copied lines again.
        EXPECT_EQ(a.Fej.Brutto, P("2540"));
        // Frozen again from the currency at the end of the loading.
        EXPECT_EQ(a.Fej.TizedesBeallitasok.size(), 4);
        // What belonged to the issued document must not pass to the copy: its file, build number
        // 4, copy count 2 and the settlement of 1270 all go back to empty or zero.
        EXPECT_TRUE(a.Fej.EzododoFile.isEmpty());
        EXPECT_EQ(a.Fej.BuildNo, 0);
        EXPECT_EQ(a.Fej.PeldanySzam, 0);
        EXPECT_EQ(a.Fej.Kiegyenlitve, Decimal());
        EXPECT_FALSE(a.Fej.Kiegyenlites.isValid());
        // A marker with no offset entry in it is carried over unchanged. The last test shows what
        // happens to offset entries.
        EXPECT_EQ(a.ForrasEgyebInfo, QStringLiteral("jel"));
        EXPECT_EQ(a.AdoszamFelirat, QStringLiteral("Adószám:"));
        EXPECT_EQ(a.SzallitasiCimFelirat, QStringLiteral("Postázási (szállítási) cím:"));
        EXPECT_EQ(a.ElozmenyTetelSzam, 0);
        EXPECT_EQ(e.Fokusz, SzamlaFokusz::Tetelek);
        const auto t = Tetelek();
        ASSERT_EQ(t.size(), 2);
        EXPECT_EQ(t[0].Mennyiseg, P("2"));
        EXPECT_EQ(t[0].NavCaseId, 4);
    }
}

TEST_F(BetoltesTeszt, AnOffsetStartsWithTheNegatedEditableLinesAndThePreviousInvoiceNote)
{
    // The upper template is RTF with its own font and \fs22, which is 11 points, as RTF counts in
    // half points. Its text "Felső" must give way to the generated note, while its font stays.
    k.Sql(QStringLiteral("insert into megjegysablon (megnevezes, tipus, felsosablon, alsosablon, alapertelmezett) "
                         "values ('Alap', 'S', ?, 'Alsó', 'T')"),
          {QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset238 Garamond;}}\\f0\\fs22 Felső\\par}")});
    const auto e = Nyit(40, KiallitasMod::Beszamitas);
    ASSERT_FALSE(e.Bezaras);
    // The default template's lower note, its upper note's font on the generated note.
    EXPECT_EQ(a.Fej.AlsoMegjegyzes, QStringLiteral("Alsó"));
    EXPECT_TRUE(a.Fej.FelsoMegjegyzes.contains(QStringLiteral("Garamond;")));
    // The space is part of the check: it ends the control word, so a longer number such as \fs220
    // would not match.
    EXPECT_TRUE(a.Fej.FelsoMegjegyzes.contains(QStringLiteral("\\fs22 ")));
    EXPECT_EQ(e.Felirat, QStringLiteral("Új számla kiállítása"));
    // The two negated lines count as history in number, yet none is locked: the limit stays at -1,
    // unlike for a storno of the same invoice.
    EXPECT_EQ(a.UtolsoElozmenyTetelId, -1);
    EXPECT_EQ(a.ElozmenyTetelSzam, 2);
    // The list has a bar at both ends and between the numbers, so a number can be looked up
    // together with its bars and never matches a part of a longer one.
    EXPECT_EQ(a.BeszamitottZododok, QStringLiteral("|AB2024/00017|"));
    EXPECT_EQ(a.GeneraltMegjegyzes, QStringLiteral("Előzmény számla: AB2024/00017"));
    EXPECT_EQ(Felso(), QStringLiteral("Előzmény számla: AB2024/00017"));
    EXPECT_TRUE(e.EgyebLathato);
    EXPECT_TRUE(e.TetelMuveletek);
    // Quantity and amounts change sign but the unit price does not: -2 x 500 = -1000. Turning the
    // price as well would make the product positive again.
    for (const TBizonylatTetel& t : Tetelek()) {
        EXPECT_EQ(t.Mennyiseg, P("-2"));
        EXPECT_EQ(t.Netto, P("-1000"));
        EXPECT_EQ(t.Afa, P("-270"));
        EXPECT_EQ(t.Brutto, P("-1270"));
        EXPECT_EQ(t.EgysegarNetto, P("500"));
    }
}

TEST_F(BetoltesTeszt, AStornoShowsTheBaseLinesNegatedAndLocked)
{
    // A euro invoice: its rate stays in the rate box, the disabled currency group offers none.
    k.Sql(QStringLiteral("insert into devizanem (megnevezes, tizedesresz, hpmaxnapizaro) values ('EUR', 2, 0)"));
    k.Sql(QStringLiteral("update zododo set devizanem = 'EUR' where id = 40"));
    const auto e = Nyit(40, KiallitasMod::Storno);
    ASSERT_FALSE(e.Bezaras);
    EXPECT_EQ(e.Felirat, QStringLiteral("Érvénytelenítő (storno) számla kiállítása"));
    // Base lines keep their ids, 100 and 101, in the session. The greatest is the limit: a line up
    // to it is history, a line above it is new.
    EXPECT_EQ(a.UtolsoElozmenyTetelId, 101);
    EXPECT_EQ(a.ElozmenyTetelSzam, 2);
    EXPECT_EQ(a.Fej.HivatkozasiSzam, QStringLiteral("AB2024/00017"));
    EXPECT_EQ(a.Fej.HivatkozasJelzo, QStringLiteral("S"));
    // Follows from the status that SetUp gave to invoice 40.
    EXPECT_TRUE(a.EredetiNavErintett);
    // The base's issue date becomes the earliest one allowed, so a storno cannot be dated before
    // the invoice it cancels.
    EXPECT_EQ(a.KeltMinimum, QDate(2024, 3, 1));
    EXPECT_EQ(a.Fej.Kelt, Ma);
    EXPECT_EQ(a.Fej.Teljesites, QDate(2024, 3, 2)); // the base's dates stay
    EXPECT_EQ(a.Fej.Esedekesseg, QDate(2024, 3, 9));
    // The state and the header differ here on purpose: 1.5 is what the window shows, while the
    // header's own field stays zero.
    EXPECT_EQ(a.Arfolyam, P("1.5"));
    EXPECT_EQ(a.Fej.Arfolyam, Decimal());
    EXPECT_FALSE(a.PenznemValaszthato);
    // A storno mirrors its base, so lines, buyer and header are closed to editing and it cannot be
    // parked. What remains is saving, which is where the focus goes.
    EXPECT_FALSE(e.TetelMuveletek);
    EXPECT_FALSE(e.UgyfelMuveletek);
    EXPECT_FALSE(e.FejSzerkesztheto);
    EXPECT_FALSE(e.EgyebLathato);
    EXPECT_FALSE(e.FelreteszLathato);
    EXPECT_EQ(e.Fokusz, SzamlaFokusz::Mentes);
    const auto t = Tetelek();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[1].Brutto, P("-1270"));
    // A line added later is no history line.
    EXPECT_GT(TetelBeszurasa(db, TempSzamlaTetel, t[0]), a.UtolsoElozmenyTetelId);
}

TEST_F(BetoltesTeszt, AModifyingInvoiceShowsNegatedLinesFollowedByEditableCopiesAndWarns)
{
    const auto e = Nyit(40, KiallitasMod::Modosito);
    ASSERT_FALSE(e.Bezaras);
    EXPECT_EQ(e.Felirat, QStringLiteral("Módosító (helyesbítő) számla kiállítása"));
    // The message names the base invoice by its number and separates its lines with \r, so the
    // comparison is sensitive to the line breaks too.
    EXPECT_EQ(e.Figyelmeztetes,
              QStringLiteral("FIGYELEM!\r\rA módosító (helyesbítő) számlát az eredeti (téves) számlával (AB2024/00017) "
                             "együtt szükséges átadni a vevő részére!\rAmennyiben a módosítás nem érinti a számla "
                             "végösszegét, úgy a módosító (helyesbítő) számlát 0-ás VÉGÖSSZEGGEL kell kiállítani!"));
    EXPECT_EQ(a.Fej.HivatkozasJelzo, QStringLiteral("H"));
    // The base's performance date is kept apart from the header, so it stays known if the header's
    // date is changed.
    EXPECT_EQ(a.EredetiTeljesites, QDate(2024, 3, 2));
    EXPECT_EQ(a.UtolsoElozmenyTetelId, 101);
    EXPECT_EQ(a.ElozmenyTetelSzam, 2);
    const auto t = Tetelek();
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0].Mennyiseg, P("-2"));
    EXPECT_EQ(t[1].Mennyiseg, P("-2"));
    // Each copy stands two places after the negated line it belongs to: 2 goes with 0 and 3 with
    // 1. Ids above 101 make the copies editable. Untouched, the four lines sum to 0, since -2540 +
    // 2540 cancel out.
    for (int i : {2, 3}) {
        EXPECT_GT(t[i].Id, 101);
        EXPECT_EQ(t[i].Mennyiseg, P("2"));
        EXPECT_EQ(t[i].Brutto, P("1270"));
        EXPECT_EQ(t[i].NavCaseId, 4);
        EXPECT_EQ(t[i].TermekNev, t[i - 2].TermekNev);
    }
}

TEST_F(BetoltesTeszt, TheBaseLinesOfAModifyingInvoiceAreCopiedWholeOrNotAtAll)
{
    // Starts the session on invoice 40 without a window, so that the copying step can be called
    // alone and repeated under different conditions.
    ASSERT_TRUE(SzamlaMunkamenetLetrehozasa(db, 40));
    // Another user removed a line meanwhile: two negated lines, one copy would come.
    k.Sql(QStringLiteral("delete from zododotetel where id = 101"));
    // The last argument is the number of lines the copy must produce. One base line is left where
    // 2 are expected, so the call returns false and the session keeps its 2 rows.
    EXPECT_FALSE(ModositoTetelekMasolasa(db, 40, 2));
    EXPECT_EQ(Tetelek().size(), 2);
    // A copy that the table refuses halfway.
    k.Sql(QStringLiteral("insert into zododotetel (fejid, termeknev, mee, mennyiseg, afakod) "
                         "values (40, 'Sok', 'db', 50, 1)"));
    // Rows already in the session satisfy the limit, so the constraint can be added. Of the two
    // lines to copy, quantity 2 fits and 50 does not, and neither may remain behind.
    ASSERT_NO_THROW(LekerdezesFuttatas(
        db, QStringLiteral("alter table tempszamlatetel add constraint kicsi check (mennyiseg < 9)")));
    EXPECT_FALSE(ModositoTetelekMasolasa(db, 40, 2));
    EXPECT_EQ(Tetelek().size(), 2);
    EXPECT_NO_THROW(LekerdezesFuttatas(db, QStringLiteral("alter table tempszamlatetel drop constraint kicsi")));
    // The same call succeeds once the constraint is gone, 2 + 2 = 4 rows, which also shows that
    // the refused attempts left the connection usable.
    EXPECT_TRUE(ModositoTetelekMasolasa(db, 40, 2));
    EXPECT_EQ(Tetelek().size(), 4);
}

TEST_F(BetoltesTeszt, AVanishedBaseInvoiceClosesCancellingAndModifyingWindows)
{
    // The two modes share the behaviour and differ in the wording of the message, so the text
    // travels with the mode.
    struct Eset {
        KiallitasMod mod;
        const char* uzenet;
    };
    const Eset esetek[] = {
        {KiallitasMod::Storno,
         "Az érvénytelenítendő számla nem található, lehet, hogy időközben törölték!\rAz ablak bezárul."},
        {KiallitasMod::Modosito,
         "A módosítandó számla nem található, lehet, hogy időközben törölték!\rAz ablak bezárul."},
    };
    // Six openings, two modes by three sources. Document 7 does exist, but as a delivery note, and
    // it is refused just like an id that is not there.
    for (const Eset& e : esetek) {
        // Gone, never given, or a document that is no invoice.
        for (const auto& [id, tipus] :
             {std::pair{999, QString()}, std::pair{0, QString()}, std::pair{7, QStringLiteral("SZALLITOLEVEL")}}) {
            SCOPED_TRACE(id);
            teszt::UzenetFigyelo figyelo;
            const auto r = Nyit(id, e.mod, tipus);
            EXPECT_TRUE(r.Bezaras);
            // One message per refused opening: the window closes without a second warning from a
            // later step.
            ASSERT_EQ(figyelo.uzenetek.size(), 1u);
            EXPECT_EQ(figyelo.uzenetek[0].szoveg, QString::fromUtf8(e.uzenet));
            EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
        }
    }
    // A copy or an offset of a vanished invoice is an empty new invoice.
    for (const KiallitasMod mod : {KiallitasMod::Uj, KiallitasMod::Beszamitas}) {
        teszt::UzenetFigyelo figyelo;
        const auto r = Nyit(999, mod);
        EXPECT_FALSE(r.Bezaras);
        EXPECT_TRUE(figyelo.uzenetek.empty());
        // The source is cleared in the state itself, so whatever reads it after the opening sees a
        // blank invoice and not the lost id 999.
        EXPECT_EQ(a.Nyitas.ForrasId, 0);
        EXPECT_EQ(r.Fokusz, SzamlaFokusz::Ugyfelnev);
        EXPECT_TRUE(a.BeszamitottZododok.isEmpty());
        EXPECT_TRUE(Tetelek().isEmpty());
    }
}

TEST_F(BetoltesTeszt, AParkedDraftTakesItsPrefixFromTheReferenceAndKeepsItsDatesByTheRule)
{
    // With a single pad the prefix would not be kept at all, as the copy test shows, so a second
    // one is needed before a prefix can be checked.
    Tomb(QStringLiteral("CD"), false);
    // vartKelt is the issue date expected in the window. datumokMaradnak tells whether performance
    // and due date stay as stored or are worked out again from today.
    struct Eset {
        const char* leiras;
        QDate kelt;
        bool keltAllithato;
        QDate vartKelt;
        bool datumokMaradnak;
    };
    const QDate regi(2024, 6, 1);
    const Eset esetek[] = {
        {"issued today, editable date", Ma, true, Ma, true},
        {"earlier, editable date", regi, true, regi, true},
        {"earlier, fixed date", regi, false, Ma, false},
        {"issued today, fixed date", Ma, false, Ma, true},
    };
    // The dates are renewed when the issue date has to move. A draft of 1 June with a fixed date
    // becomes 10 June, with performance and due date on 18 June; a draft of 10 June keeps its own
    // 11 and 18 June even though the date is fixed.
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.leiras);
        // The draft is inserted anew because its dates differ from case to case. In the first
        // round there is nothing to delete.
        k.Sql(QStringLiteral("delete from zododo where id = 41"));
        // The number of a parked draft holds no pad prefix. It is in the reference, "AB2024/",
        // from which "AB" must be obtained.
        Szamla(41, QStringLiteral("FELRE-ABC1234"), QStringLiteral("F"), QStringLiteral("AB2024/"), e.kelt);
        k.Beallitas(QStringLiteral("Számla kelte állítható"),
                    e.keltAllithato ? QStringLiteral("1") : QStringLiteral("0"));
        const auto r = Nyit(41);
        ASSERT_FALSE(r.Bezaras);
        EXPECT_TRUE(a.FelretettZododoForras);
        EXPECT_TRUE(a.ForrasElotagKell);
        EXPECT_EQ(a.ForrasElotag, QStringLiteral("AB"));
        EXPECT_EQ(a.KeltCsakOlvashato, !e.keltAllithato);
        EXPECT_EQ(a.Fej.Kelt, e.vartKelt);
        EXPECT_EQ(a.Fej.Teljesites, e.datumokMaradnak ? e.kelt.addDays(1) : Ma.addDays(8));
        EXPECT_EQ(a.Fej.Esedekesseg, e.datumokMaradnak ? e.kelt.addDays(8) : Ma.addDays(8));
        // The draft's rate comes back only with an editable date; a forint invoice shows 1 otherwise.
        EXPECT_EQ(a.Arfolyam, e.keltAllithato ? P("1.5") : P("1"));
    }
}

TEST_F(BetoltesTeszt, EachSourceDocumentGivesItsHeaderNoteAndDates)
{
    // One row per way of deriving an invoice. lista stays empty for a single source document and
    // otherwise holds the ids in brackets.
    struct Eset {
        const char* tipus;
        int id;
        const char* lista;
        const char* megjegyzes;
        QDate teljesites;
        int fizmod;
        int tetelek;
    };
    // The performance date depends on the kind of source: a delivery note and a certificate give
    // their own date, a pro forma gives today, and quotes leave it to the general rule, which ends
    // on the due date, 8 days from today.
    const Eset esetek[] = {
        {"SZALLITOLEVEL", 7, "", "A számla a következő szállítólevél alapján készült: SZ2024/00001 (2024.05.02.)",
         QDate(2024, 5, 2), 2, 2},
        {"TELJIGAZOLAS", 30, "", "Ez a számla a 2024.05.20. teljesítési dátumú teljesítési igazolás alapján készült.",
         QDate(2024, 5, 20), 2, 1},
        {"DIJBEKERO", 20, "", "Ez a számla a(z) 20. sorszámú díjbekérő alapján készült.", Ma, 1, 1},
        {"ARAJANLAT", 12, "", "Ez a számla a(z) 12. sorszámú árajánlat alapján készült.", Ma.addDays(8), 2, 1},
        {"ARAJANLAT", 12, "(12,15)", "Ez a számla a(z) 12., 15. sorszámú árajánlatok alapján készült.", Ma.addDays(8),
         2, 1},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.megjegyzes);
        const auto r = Nyit(e.id, KiallitasMod::Uj, QString::fromLatin1(e.tipus), QString::fromLatin1(e.lista));
        ASSERT_FALSE(r.Bezaras);
        EXPECT_EQ(r.Felirat, QStringLiteral("Új számla kiállítása"));
        EXPECT_EQ(r.Fokusz, SzamlaFokusz::Fizmod);
        // The note is compared as UTF-8 because of its accented letters; the kind and the id list
        // above are plain ASCII and go through Latin-1.
        EXPECT_EQ(Felso(), QString::fromUtf8(e.megjegyzes));
        EXPECT_EQ(a.Fej.UgyfelId, vevo);
        EXPECT_EQ(a.Fej.UgyfelNev, QStringLiteral("Vevő Bt."));
        // Without supplier profiles the issuer data are the company's own.
        EXPECT_TRUE(a.Fej.KiallitoAdatok.contains(u"Adószám:")) << a.Fej.KiallitoAdatok.toStdString();
        EXPECT_EQ(a.Fej.FizmodKod, e.fizmod);
        EXPECT_EQ(a.Fej.Kelt, Ma);
        EXPECT_EQ(a.Fej.Teljesites, e.teljesites);
        EXPECT_EQ(Tetelek().size(), e.tetelek);
        EXPECT_EQ(a.UtolsoElozmenyTetelId, -1);
    }
    // The lines of the two quotes were merged: one plum line of 5.
    EXPECT_EQ(Tetelek().first().Mennyiseg, P("5"));
}

TEST_F(BetoltesTeszt, SeveralDeliveryNotesOfDifferentBuyersClearTheBuyerAndMergeTheirLines)
{
    // Adds the order number to the text of the notes. The test before this one runs without the
    // setting, and there note 7 appears without "M-1".
    k.Beallitas(QStringLiteral("Szallitolevelbol szamla megrendelesszam kell"), QStringLiteral("1"));
    const auto r = Nyit(7, KiallitasMod::Uj, QStringLiteral("SZALLITOLEVEL"), QStringLiteral("(7,8)"));
    ASSERT_FALSE(r.Bezaras);
    // Note 7 belongs to one partner and note 8 to another, so neither may be taken as the buyer.
    // The id, the name and the address data are all cleared together.
    EXPECT_EQ(a.Fej.UgyfelId, 0);
    EXPECT_TRUE(a.Fej.UgyfelNev.isEmpty());
    EXPECT_TRUE(a.Fej.UgyfelAdatok.isEmpty());
    EXPECT_EQ(a.SzarmaztatasSzoveg, QStringLiteral("SZ2024/00001 (2024.05.02., M-1), SZ2024/00002 (2024.05.03.)"));
    EXPECT_EQ(Felso(), QStringLiteral("A számla a következő szállítólevél alapján készült: SZ2024/00001 (2024.05.02., "
                                      "M-1), SZ2024/00002 (2024.05.03.)"));
    EXPECT_EQ(a.Fej.Teljesites, QDate(2024, 5, 3)); // the latest note
    // The split address is the first note's, without its buyer part.
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from tempszamlacimbontas")).toInt(), 1);
    // Note 7 has a town stored in its split address. An address row without it shows that the rest
    // was taken over and the buyer's part dropped.
    EXPECT_TRUE(k.Sql(QStringLiteral("select vevo_varos from tempszamlacimbontas")).toString().isEmpty());
    // The two apple lines are one of 5.
    const auto t = Tetelek();
    ASSERT_EQ(t.size(), 2);
    Decimal alma;
    // Finds the apple by name, so the test does not depend on the order in which merged lines are
    // stored.
    for (const TBizonylatTetel& x : t) {
        if (x.TermekNev == u"Alma")
            alma = x.Mennyiseg;
    }
    EXPECT_EQ(alma, P("5"));

    // Notes of one buyer keep the buyer and its address; without the setting the lines stay apart.
    k.Sql(QStringLiteral("update szallitolevel set ugyfelid = ? where id = 8"), {vevo});
    k.Sql(QStringLiteral("update ugyfel set szlavaros = 'Győr' where id = ?"), {vevo});
    k.Beallitas(QStringLiteral("Több szállítólevélnél sorösszevonás"), QStringLiteral("0"));
    Nyit(7, KiallitasMod::Uj, QStringLiteral("SZALLITOLEVEL"), QStringLiteral("(7,8)"));
    EXPECT_EQ(a.Fej.UgyfelId, vevo);
    EXPECT_EQ(k.Sql(QStringLiteral("select vevo_varos from tempszamlacimbontas")).toString(), QStringLiteral("Győr"));
    EXPECT_EQ(Tetelek().size(), 3);
}

TEST_F(BetoltesTeszt, CallerDataNeverReachSqlUnchecked)
{
    // The table of partners exists, but it is not among the document kinds an invoice can be made
    // from, so the opening throws instead of reading it.
    EXPECT_THROW(Nyit(7, KiallitasMod::Uj, QStringLiteral("UGYFEL")), AdatbazisHiba);
    // The list has to be ids in brackets and nothing else. It goes into a condition as text, so
    // extra words must stop the opening before a query is run.
    EXPECT_THROW(Nyit(7, KiallitasMod::Uj, QStringLiteral("SZALLITOLEVEL"), QStringLiteral("(7) or 1=1")),
                 AdatbazisHiba);
    // Leaving by an exception must lower the flag as well, or the state would claim to be loading
    // for good.
    EXPECT_FALSE(a.BetoltesFolyamatban);
    // Exactly the two partners from SetUp: the refused openings changed nothing in the table.
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from ugyfel")).toInt(), 2);
    // A source that is gone leaves an empty new invoice.
    const auto r = Nyit(77, KiallitasMod::Uj, QStringLiteral("TELJIGAZOLAS"));
    EXPECT_FALSE(r.Bezaras);
    // Kind and id are cleared together. With one of them left, the state would point to a source
    // that does not exist.
    EXPECT_TRUE(a.Nyitas.ForrasTipus.isEmpty());
    EXPECT_EQ(a.Nyitas.ForrasId, 0);
    EXPECT_TRUE(a.SzarmaztatasSzoveg.isEmpty());
}

TEST_F(BetoltesTeszt, TheSettingsAndTheLoginStateShapeTheWindow)
{
    // First round: none of the settings changed below has been touched, so these are the defaults.
    // The later rounds change some of them and open again, since an opening reads them anew.
    auto e = Nyit(0);
    EXPECT_EQ(e.MentesFelirat, QStringLiteral("&Tovább"));
    EXPECT_FALSE(e.ElonezetLathato);
    EXPECT_FALSE(e.FelreteszLathato);
    EXPECT_EQ(e.TetelModositasBillentyu, QStringLiteral("[ Alt+D ]"));
    EXPECT_TRUE(e.UgyfelnevCsakOlvashato);
    EXPECT_FALSE(a.KeltCsakOlvashato);
    EXPECT_FALSE(a.ArfolyamRogzitesTiltott);
    EXPECT_EQ(a.ArfolyamSzabaly, QStringLiteral("KELT"));
    EXPECT_EQ(a.TeljesitesSzabaly, QStringLiteral("ESEDEKESSEG"));
    EXPECT_EQ(a.MegjegyzesBetutipus, QStringLiteral("Trebuchet MS"));
    EXPECT_FALSE(a.TipusValaszthato);
    EXPECT_FALSE(a.EszamlaTipus);

    k.Beallitas(QStringLiteral("Számla mentése nyomtatás nélkül"), QStringLiteral("1"));
    k.Beallitas(QStringLiteral("Számlázás partnertörzs nélkül"), QStringLiteral("1"));
    k.Beallitas(QStringLiteral("Zododozasi mod"), QStringLiteral("MIXED"));
    k.Beallitas(QStringLiteral("Bizonylat font name"), QStringLiteral("Arial"));
    // This one lives in the program-wide Main() object and not among the company settings, so it
    // is set directly. It decides which key the window names for editing a line.
    Main().EnterNavigacio = true;
    e = Nyit(0);
    EXPECT_EQ(e.MentesFelirat, QStringLiteral("&Mentés"));
    EXPECT_TRUE(e.ElonezetLathato);
    EXPECT_TRUE(e.FelreteszLathato);
    EXPECT_EQ(e.TetelModositasBillentyu, QStringLiteral("[ Enter ]"));
    EXPECT_FALSE(e.UgyfelnevCsakOlvashato);
    EXPECT_EQ(a.MegjegyzesBetutipus, QStringLiteral("Arial"));
    EXPECT_FALSE(a.TipusValaszthato); // without a NAV account the invoice is on paper
    // Parking is withheld from a storno even though the setting that allows it for a new invoice
    // is still on; the preview is not affected.
    e = Nyit(40, KiallitasMod::Storno);
    EXPECT_TRUE(e.ElonezetLathato);
    EXPECT_FALSE(e.FelreteszLathato);

    // A NAV account fixes the issue date and lets the invoicing mode decide the type.
    k.Beallitas(QStringLiteral("NAVONLINE-USER"), QStringLiteral("nav"));
    // The mode is still "MIXED" from above. Together with the account it makes the type a choice,
    // and the copied invoice supplies the starting value.
    Nyit(40);
    EXPECT_TRUE(a.KeltCsakOlvashato);
    EXPECT_TRUE(a.TipusValaszthato);
    EXPECT_TRUE(a.EszamlaTipus); // the copied invoice had an e-invoice file
    // A purely electronic mode leaves nothing to choose: the type is fixed, even for a blank
    // invoice with no source to take it from.
    k.Beallitas(QStringLiteral("Zododozasi mod"), QStringLiteral("ELECTRONIC"));
    Nyit(0);
    EXPECT_FALSE(a.TipusValaszthato);
    EXPECT_TRUE(a.EszamlaTipus);

    // Comes last because the limited user would apply to any opening after it as well.
    k.KorlatozottFelhasznalo({QStringLiteral("ARFOLYAM_UJ")});
    Nyit(0);
    EXPECT_TRUE(a.ArfolyamRogzitesTiltott);
}

TEST_F(BetoltesTeszt, TheChecksAtOpeningCloseTheWindowBeforeLoading)
{
    {
        // Each of the first two blocks undoes its change at the end, so the next opening can fail
        // for one reason only.
        k.Beallitas(QStringLiteral("CEG_ADOSZAM"), QString());
        teszt::UzenetFigyelo figyelo;
        const auto e = Nyit(40);
        EXPECT_TRUE(e.Bezaras);
        EXPECT_EQ(figyelo.Szovegek(),
                  QStringList{QStringLiteral("Kérem, adja meg a beállításoknál a cég számlázási címét és adószámát!")});
        // The session table is created during loading, so the exception proves that the refusal
        // came before that step.
        EXPECT_THROW(TetelekBetoltese(db, TempSzamlaTetel), AdatbazisHiba); // nothing was loaded
        k.Beallitas(QStringLiteral("CEG_ADOSZAM"), QStringLiteral("x"));
    }
    {
        // A supplier profile with a name and no address data stops the opening even of a blank
        // invoice, and the message lists the profile by name.
        k.Sql(QStringLiteral("insert into szallitoiprofil (megnevezes) values ('Bolt')"));
        teszt::UzenetFigyelo figyelo;
        EXPECT_TRUE(Nyit(0).Bezaras);
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_TRUE(figyelo.uzenetek[0].szoveg.contains(QStringLiteral(" - Bolt")));
        k.Sql(QStringLiteral("delete from szallitoiprofil"));
    }
    int hivas = 0;
    // A hook that answers false closes the window. It stays in horgok for later openings and holds
    // a reference to the local counter, so it belongs at the very end of the test.
    horgok.OnlineKovSorszamEllenorzes = [&](QSqlDatabase) {
        ++hivas;
        return false;
    };
    EXPECT_TRUE(Nyit(0).Bezaras);
    EXPECT_EQ(hivas, 1);
}

TEST_F(BetoltesTeszt, TheSupplierProfileFollowsTheSplitAddressAndTheRemembered)
{
    // The postcode is filled in on both profiles: one with nothing but a name would stop the
    // opening, as the test before this one shows.
    const int bolt = k.Sql(
                          QStringLiteral("insert into szallitoiprofil (megnevezes, kiall_irsz) values ('Bolt', '1111') "
                                         "returning id"))
                         .toInt();
    const int raktar = k.Sql(QStringLiteral("insert into szallitoiprofil (megnevezes, kiall_irsz, alapertelmezett) "
                                            "values ('Raktár', '2222', 'T') returning id"))
                           .toInt();
    Nyit(0);
    // Nothing is remembered yet, so the profile marked as default is taken.
    EXPECT_EQ(a.SzallitoiProfilId, raktar);
    // The remembered choice has the company's id in its key, so companies do not share it. It
    // holds the profile id as text and takes precedence over the default mark.
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Alapértelmezett profil CÉGID%1").arg(k.CegId),
                QString::number(bolt));
    Nyit(0);
    EXPECT_EQ(a.SzallitoiProfilId, bolt);
    // An opened invoice without split issuer data keeps what it has.
    Nyit(40);
    // -1 means no profile. Neither the remembered nor the default one is forced on an invoice
    // whose split address carries no issuer data.
    EXPECT_EQ(a.SzallitoiProfilId, -1);
    // With split issuer data its own profile.
    k.Sql(QStringLiteral("update cimbontas set kialladatok = 'T', kprofilid = ? where fejid = 40"), {raktar});
    Nyit(40);
    EXPECT_EQ(a.SzallitoiProfilId, raktar);
}

TEST_F(BetoltesTeszt, TheListsHideDeletedRowsExceptThoseTheOpenedInvoiceUses)
{
    // A hidden group of type 'K'. It may show up in the list solely because invoice 40 refers to
    // it.
    const int csoport = k.Sql(QStringLiteral(
                                  "insert into csoportok (megnevezes, tipus, torolt) values ('Régi csoport', 'K', 'T') "
                                  "returning id"))
                            .toInt();
    // The second row has another type and must stay out of the invoice's list in every case,
    // although it is not hidden.
    k.Sql(QStringLiteral("insert into csoportok (megnevezes, tipus, alapertelmezett) values ('Bolti', 'K', 'T'), "
                         "('Partner', 'P', null)"));
    k.Sql(QStringLiteral("update fizmod set torolt = 'T' where id = 3"));
    // Invoice 40 now uses both a hidden payment method and a hidden group, while the pro forma
    // below uses just the hidden method. This lets the two lists be told apart.
    k.Sql(QStringLiteral("update zododo set fizmodkod = 3, csoport1 = ? where id = 40"), {csoport});
    k.Sql(QStringLiteral("update dijbekero set fizmodkod = 3 where id = 20"));
    const auto nevek = [](const QList<TListaElem>& l) {
        QStringList n;
        for (const TListaElem& e : l)
            n << e.Megnevezes;
        return n;
    };
    // torolt tells whether the hidden payment method is expected in the list for this source.
    struct Eset {
        TSzamlaNyitas nyitas;
        bool torolt;
    };
    const Eset esetek[] = {
        {{0, {}, KiallitasMod::Uj, {}}, false},
        {{40, {}, KiallitasMod::Uj, {}}, true},
        {{20, QStringLiteral("DIJBEKERO"), KiallitasMod::Uj, {}}, true},
        {{7, QStringLiteral("SZALLITOLEVEL"), KiallitasMod::Uj, {}}, false},
    };
    // The lists are loaded on their own, without an opening, because they depend on the database
    // and on the source alone.
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nyitas.ForrasId);
        const TSzamlaListak l = SzamlaListakBetoltese(db, e.nyitas);
        EXPECT_EQ(nevek(l.Fizmodok).contains(QStringLiteral("utánvét")), e.torolt);
        // The pro forma's group is none of the invoice's.
        EXPECT_EQ(nevek(l.Csoportok).contains(QStringLiteral("Régi csoport")), e.torolt && e.nyitas.ForrasId == 40);
        EXPECT_TRUE(nevek(l.Csoportok).contains(QStringLiteral("Bolti")));
        EXPECT_FALSE(nevek(l.Csoportok).contains(QStringLiteral("Partner")));
    }
    // A new invoice takes the default group; a foreign default currency asks for the rate first.
    k.Sql(QStringLiteral("update devizanem set alapertelmezett = null"));
    k.Sql(QStringLiteral("insert into devizanem (megnevezes, tizedesresz, alapertelmezett, hpmaxnapizaro) values "
                         "('EUR', 2, 'T', 0)"));
    const auto r = Nyit(0);
    EXPECT_EQ(a.Fej.Csoport1, k.Sql(QStringLiteral("select id from csoportok where megnevezes = 'Bolti'")).toInt());
    EXPECT_EQ(a.Fej.Devizanem, QStringLiteral("EUR"));
    EXPECT_EQ(r.Fokusz, SzamlaFokusz::Arfolyam);
}

TEST_F(BetoltesTeszt, TheDefaultTemplateFillsTheNotesOfANewInvoiceAndKeepsTheSourceNote)
{
    k.Sql(QStringLiteral("insert into megjegysablon (megnevezes, tipus, felsosablon, alsosablon, alapertelmezett) "
                         "values ('Alap', 'S', 'Felső', 'Alsó', 'T')"));
    auto e = Nyit(0);
    EXPECT_FALSE(e.SablonValasztasLathato);
    EXPECT_EQ(a.Fej.FelsoMegjegyzes, QStringLiteral("Felső"));
    EXPECT_EQ(a.Fej.AlsoMegjegyzes, QStringLiteral("Alsó"));
    // The pro forma supplies an upper note, so the template's upper text must not replace it.
    // There is no lower note from the source, and the template fills that in.
    e = Nyit(20, KiallitasMod::Uj, QStringLiteral("DIJBEKERO"));
    EXPECT_EQ(Felso(), QStringLiteral("Ez a számla a(z) 20. sorszámú díjbekérő alapján készült."));
    EXPECT_EQ(a.Fej.AlsoMegjegyzes, QStringLiteral("Alsó"));
    // An opened invoice keeps its own notes.
    k.Sql(QStringLiteral("update zododo set alsomegjegyzes = 'Saját' where id = 40"));
    Nyit(40);
    EXPECT_EQ(a.Fej.AlsoMegjegyzes, QStringLiteral("Saját"));
}

TEST(SzamlaBezaras, OnlyACancelledWindowAsksBeforeClosing)
{
    // A bare state is enough here: the decision to close needs neither a database nor a session.
    TSzamlaAllapot a;
    {
        teszt::UzenetFigyelo figyelo;
        // The second argument tells whether the window was cancelled. A window left in the normal
        // way closes without a question, and so does a cancelled one that has asked for immediate
        // closing.
        EXPECT_TRUE(SzamlaAblakBezarhato(a, false));
        a.AzonnaliBezarasKert = true;
        EXPECT_TRUE(SzamlaAblakBezarhato(a, true));
        EXPECT_TRUE(figyelo.uzenetek.empty());
    }
    a.AzonnaliBezarasKert = false;
    // The captured questions are answered in this order, first no and then yes, so the first
    // attempt keeps the window open and the second lets it go.
    teszt::UzenetFigyelo figyelo({false, true});
    EXPECT_FALSE(SzamlaAblakBezarhato(a, true));
    EXPECT_TRUE(SzamlaAblakBezarhato(a, true));
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Kerdes);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Kérdés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Biztos benne, hogy nem menti el az adatokat?"));
    // The preset answer is no, the one that keeps the unsaved data.
    EXPECT_EQ(figyelo.uzenetek[0].alap, AlapValasz::Nem);
}

// Payment methods and invoice groups, two of each hidden; invoice 40 uses the hidden
// "Csekk" and "Régi", pro forma 5 the hidden "Készpénz".
class SzamlaListakTeszt : public ::testing::Test {
protected:
    // Needs tables and languages but no company settings or partners, because no window is opened.
    // The tables are created before anything is filled in.
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        ASSERT_TRUE(NyelvekFeltoltese(db));
        // The ids deliberately differ from the order of the names, so a list sorted by id would
        // not match the expectations.
        Futtat(u"insert into fizmod (id, megnevezes, alapertelmezett, torolt) values (1, 'Átutalás', 'T', null), "
               u"(2, 'Csekk', null, 'T'), (3, 'Készpénz', null, 'T'), (4, 'Bankkártya', null, null)");
        // Group 12 is of another type. It is not hidden, yet it must not appear among the invoice
        // groups.
        Futtat(
            u"insert into csoportok (id, megnevezes, tipus, torolt, alapertelmezett) values "
            u"(10, 'Belföld', 'K', null, 'T'), (11, 'Régi', 'K', 'T', null), (12, 'Termékcsoport', 'T', null, null)");
        // Refers to payment method 2 and group 11, both hidden, so one invoice tests the exception
        // in both lists.
        Futtat(u"insert into zododo (id, zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, ugyfelnev, "
               u"ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, tizedesbeallitasok, nyelvelso, "
               u"nyelvmasod, devizanem, csoport1) values (40, 'AB2024/00017', 2024, 17, 'Teszt Kft.', '', 'Vevő Bt.', "
               u"'', 2, 'Csekk', '2024-03-01', '2024-03-01', '2024-03-09', '2222', 1, 1, 'Ft', 11)");
        Futtat(u"insert into dijbekero (id, kiallitonev, kiallitoadatok, ugyfelnev, ugyfeladatok, fizmodkod, "
               u"fizmodnyomt, kelt, esedekesseg, tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem) values "
               u"(5, 'Teszt Kft.', '', 'Vevő Bt.', '', 3, 'Készpénz', '2024-03-01', '2024-03-09', '2222', 1, 1, "
               u"'Ft')");
        // Ft has the lower id and the default mark, EUR neither. The expected order, EUR before
        // Ft, can therefore come from the names alone.
        Futtat(u"insert into devizanem (id, megnevezes, tizedesear, tizedesresz, tizedesveg, alapertelmezett) values "
               u"(1, 'Ft', 0, 0, 0, 'T'), (2, 'EUR', 4, 2, 2, null)");
        Futtat(u"insert into megjegysablon (megnevezes, tipus, alapertelmezett) values ('Számla alap', 'S', 'T'), "
               u"('Ajánlat', 'A', null), ('Előleg', 'S', null)");
    }
    // ASSERT leaves just the function it stands in, so after a failed statement the test is marked
    // as failed but the caller goes on. The macro also requires a void function.
    void Futtat(const char16_t* sql) { ASSERT_NO_THROW(LekerdezesFuttatas(db, QString::fromUtf16(sql))); }
    // Keeps the order of the list, so comparing the names checks the sorting as well as the
    // content.
    static QStringList Nevek(const QList<TListaElem>& l)
    {
        QStringList n;
        for (const TListaElem& e : l)
            n << e.Megnevezes;
        return n;
    }

    // Stands before db so that it is destroyed after it, once the copied handle no longer exists.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(SzamlaListakTeszt, HiddenRowsShowOnlyWhenTheOpenedDocumentUsesThem)
{
    struct Eset {
        int forrasId;
        const char* forrasTipus;
        QStringList fizmodok;
        QStringList csoportok;
    };
    // The id counts together with the kind: 40 is an invoice using hidden rows, but asked for as a
    // delivery note it brings none of them. The kind is accepted in lower case too. The order is
    // that of the names, so Bankkártya (4) comes before Csekk (2).
    const Eset esetek[] = {
        {0, "", {"Átutalás", "Bankkártya"}, {"Belföld"}},
        {40, "", {"Átutalás", "Bankkártya", "Csekk"}, {"Belföld", "Régi"}},
        {41, "", {"Átutalás", "Bankkártya"}, {"Belföld"}}, // the invoice is gone
        {5, "DIJBEKERO", {"Átutalás", "Bankkártya", "Készpénz"}, {"Belföld"}},
        {5, "dijbekero", {"Átutalás", "Bankkártya", "Készpénz"}, {"Belföld"}},
        {40, "SZALLITOLEVEL", {"Átutalás", "Bankkártya"}, {"Belföld"}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(std::to_string(e.forrasId) + " " + e.forrasTipus);
        TSzamlaNyitas ny;
        ny.ForrasId = e.forrasId;
        ny.ForrasTipus = QString::fromLatin1(e.forrasTipus);
        const TSzamlaListak l = SzamlaListakBetoltese(db, ny);
        EXPECT_EQ(Nevek(l.Fizmodok), e.fizmodok);
        EXPECT_EQ(Nevek(l.Csoportok), e.csoportok);
    }
}

TEST_F(SzamlaListakTeszt, CurrenciesLanguagesAndTemplates)
{
    // Languages follow SORREND, not their ids.
    Futtat(u"update nyelvek set sorrend = id");
    Futtat(u"update nyelvek set sorrend = 100 where id = 1");
    const TSzamlaListak l = SzamlaListakBetoltese(db, {});
    EXPECT_EQ(Nevek(l.Devizanemek), (QStringList{"EUR", "Ft"}));
    ASSERT_FALSE(l.Nyelvek.isEmpty());
    EXPECT_EQ(l.Nyelvek.first().Id, 2);
    EXPECT_EQ(l.Nyelvek.last().Id, 1);
    QStringList sablonok;
    for (const TMegjegyzesSablon& s : l.Sablonok)
        sablonok << s.Megnevezes + (s.Alapertelmezett ? QStringLiteral("*") : QString());
    // The star marks the default template, which gets no special place: Előleg comes first by name
    // although it was inserted later. The template of type 'A' is left out.
    EXPECT_EQ(sablonok, (QStringList{"Előleg", "Számla alap*"}));
}

TEST_F(SzamlaListakTeszt, ASourceKindOutsideTheListNeverReachesTheQuery)
{
    TSzamlaNyitas ny;
    ny.ForrasId = 40;
    ny.ForrasTipus = QStringLiteral("ZODODO where 1=1; drop table fizmod; --");
    // The kind is checked against the known ones before it becomes part of a query, so an unknown
    // text ends in an exception, and the table is still there to be counted afterwards.
    EXPECT_THROW(SzamlaListakBetoltese(db, ny), AdatbazisHiba);
    EXPECT_NO_THROW(LekerdezesFuttatas(db, QStringLiteral("select count(*) from fizmod")));
}

} // namespace

namespace {

TEST_F(BetoltesTeszt, AContinuedDraftKeepsItsOffsetsACopyDoesNot)
{
    // egyeb is what the stored invoice holds; the other two texts are the parts into which an
    // opening must split it.
    struct Eset {
        int id;
        const char* egyeb;
        const char* forras; // the source marker the save will use
        const char* beszamitott;
    };
    // Entries are separated by a line break. From "EGY_SZALLITOLEVEL|7" and
    // "BESZAMITOTT|E2024/00003|" the first remains as the source marker, while the second loses
    // its key word and leaves "|E2024/00003|". If the offset entry stands alone, the marker
    // becomes empty.
    const Eset esetek[] = {
        {41, "EGY_SZALLITOLEVEL|7\nBESZAMITOTT|E2024/00003|", "EGY_SZALLITOLEVEL|7", "|E2024/00003|"},
        {41, "BESZAMITOTT|E2024/00003|E2024/00004|", "", "|E2024/00003|E2024/00004|"},
        // A copy of an issued invoice deducts nothing until its own offsets.
        {40, "BESZAMITOTT|E2024/00003|", "", ""},
    };
    k.Sql(QStringLiteral("delete from zododo where id = 41"));
    Szamla(41, QStringLiteral("FELRE-ABC1234"), QStringLiteral("F"), QStringLiteral("AB2024/"), Ma);
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.egyeb);
        // Overwrites the text for each case, so the two cases of draft 41 can share one row and
        // invoice 40 can take part with the same kind of entry.
        k.Sql(QStringLiteral("update zododo set egyebinfo = ? where id = ?"), {QString::fromLatin1(e.egyeb), e.id});
        ASSERT_FALSE(Nyit(e.id).Bezaras);
        EXPECT_EQ(a.ForrasEgyebInfo, QString::fromLatin1(e.forras));
        EXPECT_EQ(a.BeszamitottZododok, QString::fromLatin1(e.beszamitott));
    }
}

} // namespace
