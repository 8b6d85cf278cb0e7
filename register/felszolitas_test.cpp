/*
 * Checks the payment letters from the choice of documents to the text on the laid-out page. The
 * database tests insert invoices, pro forma requests, cash movements and captions through a
 * fixture, then compare the resulting list or report text with literal strings. The plain tests
 * call the rules on decimals, totals, checks and captions with hand-made rows and requests, so
 * they need no tables. Rows, totals and captions reach the report only through a letter structure
 * that the test fills first, so a change of the rows has to be followed by new totals.
 */
#include "register/felszolitas.h"

#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/report/riportoldal.h"
#include "tests/common/kiegyenlites_tesztadat.h"

namespace {

using kiegyenlitesteszt::Vegrehajt;

// A fixed today keeps the due-date filters independent of the clock: an invoice due on 15 May 2024
// is overdue and one due on 20 July is not yet due.
const QDate kMa(2024, 6, 30);

// Extends the base company fixture with rows that carry what the letters filter on. An invoice's
// settled sum and its cash movements are written separately, so a test that needs both must call
// both helpers with agreeing amounts.
class Felszolitas : public kiegyenlitesteszt::Ceg {
protected:
    // An outgoing invoice of partner 5: issue and due date, performance date, payable, settled
    // sum and settlement date (invalid: not settled), currency.
    int Szamla(const char* szam, QDate kelt, QDate esedekes, const char* fizetendo, const char* kiegyenlitve,
               QDate kiegyenlites = {}, const QString& deviza = QStringLiteral("Ft"), int ugyfel = 5)
    {
        // The qualification is needed because the function of the same name here hides the base
        // one. The base call creates the row, and its id ties the update below to it.
        const int id = Ceg::Szamla(QStringLiteral("K"), fizetendo, fizetendo, deviza, false, kelt);
        // The performance date is set to the day after issue, so a list by performance date can
        // differ from one by issue date: issued on 1 May means performed on 2 May. An invalid
        // settlement date is bound as a typed null, which leaves the invoice without one.
        Vegrehajt(
            db,
            QStringLiteral("update zododo set zododoszam = ?, esedekesseg = ?, teljesites = ?, kiegyenlitve = ?, "
                           "kiegyenlites = ?, ugyfelid = ? where id = ?"),
            {QString::fromLatin1(szam), esedekes.startOfDay(), kelt.addDays(1).startOfDay(),
             Decimal::FromString(QString::fromLatin1(kiegyenlitve)).ToVariant(),
             kiegyenlites.isValid() ? QVariant(kiegyenlites.startOfDay()) : QVariant(QMetaType::fromType<QDateTime>()),
             ugyfel, id});
        return id;
    }
    // Records a cash movement tied to the invoice by type 'K' and its id. It leaves the invoice's
    // own settled sum alone; the dated movements are what let a balance at an earlier day show
    // less paid than the invoice does now.
    void Befizetes(int id, QDate datum, const char* osszeg)
    {
        Vegrehajt(db,
                  QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, bevetel, datum, bizonylatszam, "
                                 "jogcim, ugyfelnev, zododotipus, zododoid, osszeg1) values ('B', 0, 'Ft', ?, ?, "
                                 "'x', 'Kiegyenlítés', 'Vevő Bt.', 'K', ?, ?)"),
                  {Decimal::FromString(QString::fromLatin1(osszeg)).ToVariant(), datum.startOfDay(), id,
                   Decimal::FromString(QString::fromLatin1(osszeg)).ToVariant()});
    }
    // Flattens each row to number, settled sum and debt without decimals, such as "A-1 200 800".
    // The rows keep the order of the query, so comparing the lists also checks the sorting.
    QStringList Lista(const TFelszolitasLekerdezes& l)
    {
        QStringList r;
        for (const TFelszolitasSor& s : FelszolitasLista(db, l))
            r << s.Hivszam + u' ' + s.Kiegyenlitve.ToString(0) + u' ' + s.Tartozas().ToString(0);
        return r;
    }
};

TEST_F(Felszolitas, TheDocumentsOfEachLetterAndFilter)
{
    // Partly paid: 200 of 1000, with the movement dated 20 May below. A cut-off on 10 May
    // therefore expects 0 paid and 1000 owed, one on 25 May 200 and 800.
    const int lejart = Szamla("A-1", QDate(2024, 5, 1), QDate(2024, 5, 15), "1000", "200");
    Szamla("A-2", QDate(2024, 6, 20), QDate(2024, 7, 20), "500", "0");
    const int fizetett = Szamla("A-3", QDate(2024, 3, 1), QDate(2024, 3, 15), "300", "300", QDate(2024, 4, 2));
    Befizetes(fizetett, QDate(2024, 4, 2), "300");
    Befizetes(lejart, QDate(2024, 5, 20), "200");
    // Same dates as A-1 but partner 6, so it would turn up in the overdue and full lists if the
    // partner condition were lost.
    Szamla("M-1", QDate(2024, 5, 1), QDate(2024, 5, 15), "999", "0", {}, QStringLiteral("Ft"), 6);
    // a draft never counts
    const int piszkozat = Szamla("F-1", QDate(2024, 5, 1), QDate(2024, 5, 15), "50", "0");
    // This 'F' is the invoice's own draft mark and has nothing to do with the letter type "F".
    Vegrehajt(db, QStringLiteral("update zododo set tipusinfo = 'F' where id = ?"), {piszkozat});

    TFelszolitasLekerdezes l;
    l.Ma = kMa;
    l.Keres.UgyfelId = 5;
    // The selected document is the fully settled one. The first case thus shows that a selection
    // overrides the unsettled condition, and the balance cases show that a balance statement does
    // not depend on the selection.
    l.Keres.BizonylatId = fizetett;
    struct Eset {
        const char* nev;
        const char* tipus;
        FelszolitasSzures szures;
        QDate fordulo;
        bool teljesites;
        QList<int> torolt;
        QStringList vart;
    };
    // An invoice settled on the cut-off day itself is already out: A-3, paid on 2 April, is owed
    // on 31 March and gone on 2 April. In the case by performance date, A-1 is issued on the
    // cut-off day but performed a day later, so the list is empty. Without a cut-off even settled
    // invoices are listed, by date: March, May, June.
    const Eset esetek[] = {
        // the selected one even when settled
        {"demand of the selected", "F", FelszolitasSzures::Kivalasztott, {}, false, {}, {"A-3 300 0"}},
        {"every unsettled", "F", FelszolitasSzures::Osszes, {}, false, {}, {"A-1 200 800", "A-2 0 500"}},
        {"overdue", "1", FelszolitasSzures::Lejart, {}, false, {}, {"A-1 200 800"}},
        {"not yet due", "1", FelszolitasSzures::NemLejart, {}, false, {}, {"A-2 0 500"}},
        {"one left out", "F", FelszolitasSzures::Osszes, {}, false, {lejart}, {"A-2 0 500"}},
        // settled on 2 April: still owed on 31 March, with no payment up to then
        {"balance at 31 March", "E", FelszolitasSzures::Kivalasztott, QDate(2024, 3, 31), false, {}, {"A-3 0 300"}},
        {"balance at 2 April", "E", FelszolitasSzures::Kivalasztott, QDate(2024, 4, 2), false, {}, {}},
        {"balance at 10 May", "E", FelszolitasSzures::Kivalasztott, QDate(2024, 5, 10), false, {}, {"A-1 0 1000"}},
        {"balance at 25 May", "E", FelszolitasSzures::Kivalasztott, QDate(2024, 5, 25), false, {}, {"A-1 200 800"}},
        // by performance date (the day after issue here)
        {"balance by performance", "E", FelszolitasSzures::Kivalasztott, QDate(2024, 5, 1), true, {}, {}},
        {"balance without cut-off",
         "E",
         FelszolitasSzures::Kivalasztott,
         {},
         false,
         {},
         {"A-3 300 0", "A-1 200 800", "A-2 0 500"}},
    };
    // One query object serves all the cases, so each round must assign every field that varies; a
    // field left out would keep its value from the case before.
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        l.Keres.LevelTipus = QString::fromLatin1(e.tipus);
        l.Szures = e.szures;
        l.Fordulonap = e.fordulo;
        l.TeljesitesSzerint = e.teljesites;
        l.Torolt = e.torolt;
        EXPECT_EQ(Lista(l), e.vart);
    }
}

TEST_F(Felszolitas, ProFormaRequestsOweTheirWholeAmount)
{
    // The two requests differ in status: 41 has none and 42 has 'T'. Request 42 is listed when it
    // is selected but is missing from the full list. The reference printed is the id, and the
    // settled sum is 0.
    Vegrehajt(db,
              QStringLiteral("insert into dijbekero (id, kiallitonev, kiallitoadatok, ugyfelid, ugyfelnev, "
                             "ugyfeladatok, fizmodkod, fizmodnyomt, kelt, esedekesseg, fizetendo, "
                             "tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, statusz) values "
                             "(41, 'K', '', 5, 'Vevő Bt.', '', 1, '', '2024-06-01', '2024-06-10', 120, '2222', 1, 1, "
                             "'Ft', null), (42, 'K', '', 5, 'Vevő Bt.', '', 1, '', '2024-06-02', '2024-06-12', 80, "
                             "'2222', 1, 1, 'Ft', 'T')"));
    TFelszolitasLekerdezes l;
    l.Ma = kMa;
    l.Keres.BizonylatTipus = QStringLiteral("DIJBEKERO");
    l.Keres.LevelTipus = QStringLiteral("1");
    l.Keres.UgyfelId = 5;
    l.Keres.BizonylatId = 42;
    EXPECT_EQ(Lista(l), QStringList{QStringLiteral("42 0 80")});
    l.Szures = FelszolitasSzures::Osszes;
    EXPECT_EQ(Lista(l), QStringList{QStringLiteral("41 0 120")});
    EXPECT_EQ(FelszolitasCim(l.Keres), QStringLiteral("Fizetési emlékeztető díjbekérő alapján"));
    EXPECT_EQ(FelszolitasSzuresFeliratok(l.Keres).first(),
              QStringLiteral("Díjbekérők áttekintése ablakban kiválasztott díjbekérő"));
    EXPECT_EQ(FelszolitasTorlesKerdes(l.Keres),
              QStringLiteral("Biztos benne, hogy nem szeretné szerepeltetni a táblázatban ezt a díjbekérőt?"));
}

TEST(FelszolitasSzabalyok, DecimalsTotalsAndChecks)
{
    // The values are given by position, so a field inserted or moved in the row structure shifts
    // them. The languages at the end keep their defaults.
    TFelszolitasSor ft{1, "A", {}, {}, 5, {}, {}, {}, {}, {}, "Ft", Decimal(100), Decimal(40), "2220"};
    TFelszolitasSor eur{2, "B", {}, {}, 5, {}, {}, {}, {}, {}, "EUR", Decimal(10), Decimal(0), "2222"};
    TFelszolitasSor eur2 = eur;
    eur2.Tizedesbeallitasok = "2223";
    EXPECT_EQ(FelszolitasTizedes({ft}), 0);
    // A mixed list takes the largest decimals wherever that row stands: second in this list, first
    // in the next one.
    EXPECT_EQ(FelszolitasTizedes({ft, eur}), 2);
    EXPECT_EQ(FelszolitasTizedes({eur2, eur}), 3);
    const TFelszolitasOsszesen egy = FelszolitasOsszesites({eur, eur2});
    EXPECT_EQ(egy.Devizanem, QStringLiteral("EUR"));
    // Two EUR rows of 10 with nothing settled add up to 20.
    EXPECT_EQ(egy.Tartozas, Decimal(20));
    // Debts of 60 Ft and 10 EUR must not be added; the empty currency tells the caller that there
    // is no total.
    const TFelszolitasOsszesen ketto = FelszolitasOsszesites({ft, eur});
    EXPECT_TRUE(ketto.Devizanem.isEmpty());
    EXPECT_EQ(ketto.Tartozas, Decimal(0));

    TFelszolitasKeres f;
    TFelszolitasKeres e;
    e.LevelTipus = QStringLiteral("E");
    struct Eset {
        const TFelszolitasKeres* k;
        int sorok;
        bool szures;
        QDate kelt, fordulo;
        FelszolitasMezo mezo;
        const char* uzenet;
    };
    const QDate nap(2024, 6, 30);
    // An empty list is reported first, and the message depends on whether the filter is visible.
    // The cut-off is demanded only for a balance statement, and it may equal the letter's date but
    // not pass it: 30 June is accepted, 1 July refused.
    const Eset esetek[] = {
        {&f,
         0,
         true,
         nap,
         {},
         FelszolitasMezo::Szures,
         "A Szűrés gomb segítségével szűrjön be legalább egy tételt a táblázatba!"},
        {&e, 0, false, nap, nap, FelszolitasMezo::Lista, "A táblázatban egyetlen tétel sem található!"},
        {&f, 1, true, {}, {}, FelszolitasMezo::Kelt, "Kérem, adja meg a kelt dátumát!"},
        {&f, 1, true, nap, {}, FelszolitasMezo::Nincs, ""},
        {&e, 1, false, nap, {}, FelszolitasMezo::Fordulonap, "Kérem, adja meg a fordulónapot!"},
        {&e, 1, false, nap, nap.addDays(1), FelszolitasMezo::Fordulonap,
         "A fordulónap nem lehet későbbi, mint az egyenlegközlő kelte!"},
        {&e, 1, false, nap, nap, FelszolitasMezo::Nincs, ""},
    };
    for (const Eset& x : esetek) {
        SCOPED_TRACE(x.uzenet);
        const TFelszolitasHiba h = FelszolitasEllenorzes(*x.k, x.sorok, x.szures, x.kelt, x.fordulo);
        EXPECT_EQ(h.Mezo, x.mezo);
        EXPECT_EQ(h.Uzenet, QString::fromUtf8(x.uzenet));
    }
}

TEST(FelszolitasSzabalyok, CaptionsOfTheThreeLetters)
{
    TFelszolitasKeres k;
    EXPECT_EQ(FelszolitasCim(k), QStringLiteral("Fizetési felszólítás számla alapján"));
    EXPECT_EQ(FelszolitasSablonFelirat(k), QStringLiteral("Felszólítás sablon:"));
    EXPECT_EQ(FelszolitasFelsoFelirat(k),
              QStringLiteral("Felszólítás szövege a tételek felsorolása &előtt (formázás dupla kattintással!)"));
    // The spaces around the partner's name are there to show that it is trimmed before it joins
    // the document name.
    EXPECT_EQ(FelszolitasDokumentumNev(k, QStringLiteral(" Vevő Bt. ")),
              QStringLiteral("Fizetési felszólítás - Vevő Bt."));
    EXPECT_EQ(FelszolitasEmailFunkcio(k), QStringLiteral("Fizetési felszólítás küldése"));
    k.LevelTipus = QStringLiteral("1");
    EXPECT_EQ(FelszolitasCim(k), QStringLiteral("Fizetési emlékeztető számla alapján"));
    EXPECT_EQ(FelszolitasAlsoFelirat(k),
              QStringLiteral("Emlékeztető szövege a tételek felsorolása &után (formázás dupla kattintással!)"));
    EXPECT_EQ(FelszolitasEmailTargy(k), QStringLiteral("Fizetési emlékeztető"));
    k.LevelTipus = QStringLiteral("E");
    EXPECT_EQ(FelszolitasCim(k), QStringLiteral("Egyenlegközlő nyomtatása"));
    // Sending by e-mail changes only the verb of the title, from printing to sending.
    k.EmailKuldes = true;
    EXPECT_EQ(FelszolitasCim(k), QStringLiteral("Egyenlegközlő küldése"));
    EXPECT_EQ(FelszolitasSablonFelirat(k), QStringLiteral("Egyenlegközlő sablon:"));
    EXPECT_EQ(FelszolitasEmailFunkcio(k), QStringLiteral("Egyenlegközlő küldése"));
    EXPECT_EQ(FelszolitasNincsSablonUzenet(),
              QStringLiteral("A funkció használatához vigyen fel legalább 1 sablont a Törzsadatok\\Megjegyzés sablonok "
                             "ablakban!"));
}

TEST(FelszolitasSzabalyok, CutOffDateRemembered)
{
    // Saved as a day count from 1899-12-30, which makes 31 March 2024 day 45382. The mode is saved
    // both as true and as false, since the second save has to replace the first.
    FelszolitasFordulonapMentes(QDate(2024, 3, 31), true);
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Egyenlegkozlo fordulonap"), {}),
              QStringLiteral("45382"));
    EXPECT_EQ(FelszolitasFordulonap(kMa), QDate(2024, 3, 31));
    EXPECT_TRUE(FelszolitasTeljesitesSzerint());
    FelszolitasFordulonapMentes(QDate(2024, 3, 31), false);
    EXPECT_FALSE(FelszolitasTeljesitesSzerint());
}

TEST_F(Felszolitas, TheLetterInOneAndTwoLanguages)
{
    Vegrehajt(db, QStringLiteral("insert into forditas (nyelvid, megnevezes, tag) values (1, 'Számlaszám', 1), "
                                 "(2, 'Invoice number', 1), (1, 'FIZETÉSI FELSZÓLÍTÁS', 250), "
                                 "(2, 'DEMAND FOR PAYMENT', 250), (1, 'Kelt', 251), (2, 'Date', 251), "
                                 "(1, 'Összesen', 22), (2, 'Total', 22), (1, 'Tartozás', 256), (2, 'Due', 256)"));
    TFelszolitasLevel l;
    l.Kelt = QDate(2024, 6, 30);
    l.Nyelv1 = 1;
    l.Nyelv2 = 1;
    // Captions of both languages are loaded although the first letter is in one language. The
    // letter's two language fields decide what is printed, so the same captions serve the
    // bilingual letter later.
    l.Feliratok = FelszolitasFeliratok(db, 1, 2);
    EXPECT_EQ(FelszolitasForditas(l.Feliratok, 1, 2, 250), QStringLiteral("FIZETÉSI FELSZÓLÍTÁS / DEMAND FOR PAYMENT"));
    EXPECT_EQ(FelszolitasForditas(l.Feliratok, 1, 2, 250, QStringLiteral("NYELVMASOD")),
              QStringLiteral("DEMAND FOR PAYMENT"));
    EXPECT_EQ(FelszolitasForditas(l.Feliratok, 1, 1, 250), QStringLiteral("FIZETÉSI FELSZÓLÍTÁS"));
    // A missing caption counts as empty text, but the separator stays because the two languages
    // differ.
    EXPECT_EQ(FelszolitasForditas(l.Feliratok, 1, 2, 999), QStringLiteral(" / "));
    TFelszolitasSor s;
    s.Hivszam = QStringLiteral("A-1");
    s.Ugyfelnev = QStringLiteral("Vevő Bt.");
    s.Devizanem = QStringLiteral("Ft");
    s.Fizetendo = Decimal(1000);
    s.Kiegyenlitve = Decimal(200);
    s.Datum = QDate(2024, 5, 1);
    s.Esedekesseg = QDate(2024, 5, 15);
    l.Sorok = {s};
    // The totals are passed in ready-made: 1000 payable less 200 settled gives the 800 looked for
    // in the text.
    l.Osszesen = FelszolitasOsszesites(l.Sorok);
    l.FelsoSzoveg = QStringLiteral("Kérjük, rendezze tartozását!");
    const Riport egy = FelszolitasRiport(l);
    EXPECT_EQ(egy.DokumentumNev, QStringLiteral("Fizetési felszólítás - Vevő Bt."));
    // The report is laid out into pages before its text is taken, so the checks cover what reaches
    // the page and not just the report's definition.
    const QString szoveg = OldalModellSzoveg(RiportElrendezes(egy));
    for (const char* v : {"FIZETÉSI FELSZÓLÍTÁS", "Kelt: 2024.06.30.", "A-1", "2024.05.15.", "1 000", "800",
                          "Összesen (Ft):", "Kérjük, rendezze tartozását!"})
        EXPECT_TRUE(szoveg.contains(QString::fromUtf8(v))) << v << "\n" << szoveg.toStdString();
    // The English caption is loaded, so its absence shows that equal languages give a letter in
    // one language.
    EXPECT_FALSE(szoveg.contains(QStringLiteral("Invoice number")));

    l.Nyelv2 = 2;
    const QString ketto = OldalModellSzoveg(RiportElrendezes(FelszolitasRiport(l)));
    for (const char* v : {"FIZETÉSI FELSZÓLÍTÁS / DEMAND FOR PAYMENT", "Invoice number", "Due"})
        EXPECT_TRUE(ketto.contains(QString::fromUtf8(v))) << v << "\n" << ketto.toStdString();

    // two currencies: no total line
    TFelszolitasSor e = s;
    e.Devizanem = QStringLiteral("EUR");
    l.Sorok << e;
    // Computed again because the added EUR row leaves the earlier Ft totals stale; with two
    // currencies they come back empty and the total line disappears.
    l.Osszesen = FelszolitasOsszesites(l.Sorok);
    EXPECT_FALSE(OldalModellSzoveg(RiportElrendezes(FelszolitasRiport(l))).contains(QStringLiteral("Összesen")));
}

} // namespace
