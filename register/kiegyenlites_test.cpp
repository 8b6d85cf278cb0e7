/*
 * Runs the settlement functions against a test database and checks the stored rows, the invoice's
 * settled state, the exact messages and the petty-cash serials. The fixture builds editor records
 * with Uj and Betolt, and reads the outcome back with Olvas, Szamlaallapot and Darab; Hezagmentes
 * is the common check on the numbering. teszt::UzenetFigyelo stands in for the user: it records
 * the messages and answers the questions. Two tables of cases cover the saves and the refusals,
 * and the later tests move vouchers about, make the renumbering fail and let two editors or two
 * workstations compete.
 */
#include <QDateTime>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>
#include <atomic>
#include <map>
#include <vector>

#include "core/kiegyenlites.h"
#include "core/rekordlekerdezes.h"
#include "register/kiegyenlites.h"
#include "tests/common/rekordlekerdezes_tesztseged.h"
#include "tests/common/kiegyenlites_tesztadat.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// This is "today" for the loads, checks and saves, so 1 July 2024 is a future date whatever the
// clock says.
const QDate kMa(2024, 6, 30);

QDate D(int ev, int honap, int nap)
{
    return QDate(ev, honap, nap);
}
// Amounts are written as text so that values such as 12.34 and 100000000000.01 reach Decimal
// without passing through a double.
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

using kiegyenlitesteszt::Vegrehajt;

// A settlement row as stored.
struct Sor {
    Decimal bevetel, kiadas, osszeg1;
    QString jogcim, pvagyb;
    int sorszam = 0;
    QDate datum;
    QString bizonylatszam, ugyfelnev;
};

// The base class supplies db, adatbazis and Szamla; what is added here builds editor records and
// reads the results back.
class KiegyenlitesAblakLogika : public kiegyenlitesteszt::Ceg {
protected:
    // ModositandoId stays 0, so saving this record inserts a new row.
    KiegyenlitesSzerkAdat Uj(const QString& tipus, int zododoId, const char* osszeg, bool penztar, const QDate& datum,
                             const QString& deviza = "Ft")
    {
        KiegyenlitesSzerkAdat a;
        a.ZododoTipus = tipus;
        a.ZododoId = zododoId;
        a.Devizanem = deviza;
        a.Tizedes = deviza == u"Ft" ? 0 : 2;
        a.Datum = datum;
        a.Osszeg = P(osszeg);
        a.Hazipenztar = penztar;
        a.Szoveg = QStringLiteral("teszt");
        return a;
    }

    // Loads the row the way the editor does, so the old date, serial, mark and build number are
    // filled for a later save. When the load fails the test is marked as failed but goes on with
    // the unloaded record, because value_or does not throw.
    KiegyenlitesSzerkAdat Betolt(const QString& tipus, int zododoId, int mozgasId)
    {
        KiegyenlitesSzerkAdat a;
        a.ModositandoId = mozgasId;
        a.ZododoTipus = tipus;
        a.ZododoId = zododoId;
        a.Devizanem = QStringLiteral("Ft");
        auto b = KiegyenlitesSzerkBetoltes(db, a, kMa);
        EXPECT_TRUE(b.has_value());
        return b.value_or(a);
    }

    // A missing row comes back as a default Sor with serial 0 and an invalid date, so the
    // comparisons in the test fail instead of the read.
    Sor Olvas(int id)
    {
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q,
                           QStringLiteral("select bevetel, kiadas, osszeg1, jogcim, pvagyb, sorszam, datum, "
                                          "bizonylatszam, ugyfelnev from penzmozgasok where id = ?"),
                           {id});
        Sor s;
        if (q.next())
            s = {Decimal::FromVariant(q.value(0)),
                 Decimal::FromVariant(q.value(1)),
                 Decimal::FromVariant(q.value(2)),
                 q.value(3).toString(),
                 q.value(4).toString(),
                 q.value(5).toInt(),
                 q.value(6).toDateTime().date(),
                 q.value(7).toString(),
                 q.value(8).toString()};
        return s;
    }

    // Returns the settled sum and the settlement date; a null date becomes an invalid QDate, so
    // tests can compare it with QDate().
    std::pair<Decimal, QDate> Szamlaallapot(const QString& tipus, int id)
    {
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q,
                           QStringLiteral("select kiegyenlitve, kiegyenlites from %1 where id = ?")
                               .arg(tipus == u"K" ? QStringLiteral("zododo") : QStringLiteral("bejovozododo")),
                           {id});
        EXPECT_TRUE(q.next());
        return {Decimal::FromVariant(q.value(0)), q.value(1).isNull() ? QDate() : q.value(1).toDateTime().date()};
    }

    int Darab() { return RekordokSzama(db, QStringLiteral("id"), QStringLiteral("penzmozgasok"), {}); }

    // Serials of the petty-cash rows: per currency and year 1..n in date order.
    void Hezagmentes()
    {
        // Rows come in date order within each currency and year, and the counter of each such pair
        // starts at 0. A gap, a duplicate or a serial out of date order fails: with 1, 2, 4 the
        // third row is expected to be 3.
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, QStringLiteral("select devizanem, extract(year from datum)::int, sorszam from "
                                             "penzmozgasok where pvagyb = 'P' order by 1, 2, datum, sorszam"));
        std::map<std::pair<QString, int>, int> utolso;
        while (q.next()) {
            int& n = utolso[{q.value(0).toString(), q.value(1).toInt()}];
            ++n;
            EXPECT_EQ(q.value(2).toInt(), n) << q.value(0).toString().toStdString() << " " << q.value(1).toInt();
        }
    }
};

// ---------------------------------------------------------------------------------------------
// The row written

struct MentesEset {
    const char* nev;
    const char* tipus;
    const char* osszeg;
    bool penztar;
    const char* deviza;
    // The fields above are what goes into the save; from here on they are what the stored row and
    // the invoice must show.
    const char *bevetel, *kiadas, *osszeg1;
    const char* jogcim;
    const char* pvagyb;
    // Petty-cash cases expect 2, because SorEsSzamla books one voucher in each currency first;
    // bank rows hold 1.
    int sorszam;
    const char* kiegyenlitve;
    bool rendezett; // KIEGYENLITES set to the settlement's date
};

// googletest finds this overload by argument type and prints the case's name on a failure instead
// of the bytes of the struct.
void PrintTo(const MentesEset& e, std::ostream* os)
{
    *os << e.nev;
}

class KiegyenlitesMentesTabla : public KiegyenlitesAblakLogika, public ::testing::WithParamInterface<MentesEset> {};

// Saves one settlement on a new invoice, then compares the row field by field, the invoice's state
// and the whole numbering.
TEST_P(KiegyenlitesMentesTabla, SorEsSzamla)
{
    const MentesEset& e = GetParam();
    const QString tipus = QString::fromLatin1(e.tipus);
    const QString deviza = QString::fromLatin1(e.deviza);
    // An earlier voucher of each currency's petty cash this year, of another invoice.
    const int masik = Szamla(QStringLiteral("K"), "10", "10");
    // 1 March lies before the 10 June of the cases, so these vouchers keep serial 1 and the tested
    // one comes second.
    ASSERT_NE(KiegyenlitesMentes(db, Uj("K", masik, "10", true, D(2024, 3, 1)), kMa), 0);
    ASSERT_NE(KiegyenlitesMentes(db, Uj("K", masik, "10", true, D(2024, 3, 1), "EUR"), kMa), 0);

    // The forint invoice has gross 1003 and payable 1005. Cash of 1003 is booked as 1005 and
    // settles it in full, while 1003 by bank leaves 2 open and no settlement date. Other
    // currencies have no cash rounding, so there both totals are 1003.
    const int szamla = Szamla(tipus, "1003", deviza == u"Ft" ? "1005" : "1003", deviza);
    teszt::UzenetFigyelo figyelo;
    const int id = KiegyenlitesMentes(db, Uj(tipus, szamla, e.osszeg, e.penztar, D(2024, 6, 10), deviza), kMa);
    ASSERT_NE(id, 0) << figyelo.Szovegek().join(u'|').toStdString();
    EXPECT_TRUE(figyelo.uzenetek.empty());
    const Sor s = Olvas(id);
    EXPECT_EQ(s.bevetel, P(e.bevetel));
    EXPECT_EQ(s.kiadas, P(e.kiadas));
    EXPECT_EQ(s.osszeg1, P(e.osszeg1));
    EXPECT_EQ(s.jogcim, QString::fromUtf8(e.jogcim));
    EXPECT_EQ(s.pvagyb, QString::fromLatin1(e.pvagyb));
    EXPECT_EQ(s.sorszam, e.sorszam);
    EXPECT_EQ(s.bizonylatszam.isEmpty(), false);
    // The partner is copied from the invoice in a second statement after the row is written, so
    // this also shows that the right one of the two updates ran.
    EXPECT_EQ(s.ugyfelnev, tipus == u"K" ? QStringLiteral("Vevő Bt.") : QStringLiteral("Szállító Kft."));
    const auto [kiegyenlitve, kiegyenlites] = Szamlaallapot(tipus, szamla);
    EXPECT_EQ(kiegyenlitve, P(e.kiegyenlitve));
    EXPECT_EQ(kiegyenlites, e.rendezett ? D(2024, 6, 10) : QDate());
    Hezagmentes();
}

// The names tell the case: Ki is "K", Be is "B", Vissza a negative amount. KiVisszaPenztarFt takes
// -502 in cash: 500 is booked as a payment, osszeg1 keeps 502 and the settled sum becomes -500.
// KiKettoBankFt shows that 2 Ft is refused in cash only.
INSTANTIATE_TEST_SUITE_P(
    Esetek, KiegyenlitesMentesTabla,
    ::testing::Values(
        // 1003 in cash books 1005; OSSZEG1 keeps what was entered.
        MentesEset{"KiPenztarFt", "K", "1003", true, "Ft", "1005", "0", "1003", "kp. bevét", "P", 2, "1005", true},
        MentesEset{"KiBankFt", "K", "1003", false, "Ft", "1003", "0", "1003", " ", "B", 1, "1003", false},
        MentesEset{"KiVisszaBankFt", "K", "-500", false, "Ft", "0", "500", "500", " ", "B", 1, "-500", false},
        MentesEset{"KiVisszaPenztarFt", "K", "-502", true, "Ft", "0", "500", "502", "kp. kivét", "P", 2, "-500", false},
        MentesEset{"KiKettoBankFt", "K", "2", false, "Ft", "2", "0", "2", " ", "B", 1, "2", false},
        MentesEset{"KiPenztarEur", "K", "1003", true, "EUR", "1003", "0", "1003", "kp. bevét", "P", 2, "1003", true},
        MentesEset{"KiVisszaPenztarEur", "K", "-12.34", true, "EUR", "0", "12.34", "12.34", "kp. kivét", "P", 2,
                   "-12.34", false},
        MentesEset{"KiBankEur", "K", "12.34", false, "EUR", "12.34", "0", "12.34", " ", "B", 1, "12.34", false},
        MentesEset{"BePenztarFt", "B", "1003", true, "Ft", "0", "1005", "1003", "kp. kivét", "P", 2, "1005", true},
        MentesEset{"BeBankFt", "B", "1005", false, "Ft", "0", "1005", "1005", " ", "B", 1, "1005", true},
        MentesEset{"BeVisszaPenztarFt", "B", "-500", true, "Ft", "500", "0", "500", "kp. bevét", "P", 2, "-500", false},
        MentesEset{"BeVisszaBankFt", "B", "-500", false, "Ft", "500", "0", "500", " ", "B", 1, "-500", false},
        MentesEset{"BePenztarEur", "B", "1003", true, "EUR", "0", "1003", "1003", "kp. kivét", "P", 2, "1003", true},
        MentesEset{"BeVisszaBankEur", "B", "-12.34", false, "EUR", "12.34", "0", "12.34", " ", "B", 1, "-12.34",
                   false}),
    [](const auto& i) { return std::string(i.param.nev); });

// ---------------------------------------------------------------------------------------------
// Refusals

struct ElutasitasEset {
    const char* nev;
    const char* osszeg;
    bool penztar;
    QDate datum;
    const char* uzenet; // empty: accepted
    KiegyenlitesMezo mezo;
};

// Has the same use as the PrintTo of MentesEset.
void PrintTo(const ElutasitasEset& e, std::ostream* os)
{
    *os << e.nev;
}

class KiegyenlitesElutasitas : public KiegyenlitesAblakLogika, public ::testing::WithParamInterface<ElutasitasEset> {};

// Puts each case through the check for the field and through the save for the outcome, so the two
// have to agree. An accepted case must end in a saved row without a message, a refused one in an
// empty table.
TEST_P(KiegyenlitesElutasitas, UzenetEsMezo)
{
    const ElutasitasEset& e = GetParam();
    // The petty cash is closed up to 31 May.
    Vegrehajt(db, QStringLiteral("update devizanem set hpzaras = '2024-05-31' where megnevezes = 'Ft'"));
    // Gross and payable are equal and nothing is settled, so the invoice itself gives no reason
    // for a refusal.
    const int szamla = Szamla(QStringLiteral("K"), "1000", "1000");
    const KiegyenlitesSzerkAdat a = Uj(QStringLiteral("K"), szamla, e.osszeg, e.penztar, e.datum);
    teszt::UzenetFigyelo figyelo;
    EXPECT_EQ(KiegyenlitesEllenorzes(db, a, kMa), e.mezo);
    const int id = KiegyenlitesMentes(db, a, kMa);
    if (*e.uzenet == 0) {
        EXPECT_NE(id, 0);
        EXPECT_TRUE(figyelo.uzenetek.empty()) << figyelo.Szovegek().join(u'|').toStdString();
        return;
    }
    EXPECT_EQ(id, 0);
    ASSERT_EQ(figyelo.uzenetek.size(), 2u); // the check, then the save's own check
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QString::fromUtf8(e.uzenet));
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(Darab(), 0);
}

// Most limits are tried from both sides. 1 July is refused in cash and accepted by bank; in cash 2
// Ft rounds to 0 and 3 Ft to 5; 100000000000.01 is too large and -100000000000 just fits; 31 May,
// the closing day, is refused and 1 June accepted. BankZarasElott shows that the closing does not
// bind bank settlements.
INSTANTIATE_TEST_SUITE_P(
    Esetek, KiegyenlitesElutasitas,
    ::testing::Values(
        ElutasitasEset{"NincsDatum", "100", false, QDate(), "Kérem, töltse ki a dátum mezőt!", KiegyenlitesMezo::Datum},
        ElutasitasEset{"PenztarHolnap", "100", true, D(2024, 7, 1),
                       "Házipénztárt érintő kiegyenlítés esetén a megadott nap nem lehet jövőbeli dátum!",
                       KiegyenlitesMezo::Datum},
        ElutasitasEset{"BankHolnap", "100", false, D(2024, 7, 1), "", KiegyenlitesMezo::Nincs},
        ElutasitasEset{"Nulla", "0", false, D(2024, 6, 1), "Kérem, adja meg a kiegyenlítés összegét!",
                       KiegyenlitesMezo::Osszeg},
        ElutasitasEset{"PenztarKetto", "2", true, D(2024, 6, 1),
                       "A kiegyenlítés (kerekítés utáni) összesen értéke nem lehet 0!", KiegyenlitesMezo::Osszeg},
        ElutasitasEset{"PenztarHarom", "3", true, D(2024, 6, 1), "", KiegyenlitesMezo::Nincs},
        ElutasitasEset{"TulNagy", "100000000000.01", false, D(2024, 6, 1), "A megadott szám túl nagy!",
                       KiegyenlitesMezo::Osszeg},
        ElutasitasEset{"EppenNemTulNagy", "-100000000000", false, D(2024, 6, 1), "", KiegyenlitesMezo::Nincs},
        ElutasitasEset{"PenztarZarasNapja", "100", true, D(2024, 5, 31),
                       "A megadott dátum lezárt házipénztár időszakot érint!\nKérem, adjon meg egy másik dátumot!",
                       KiegyenlitesMezo::Datum},
        ElutasitasEset{"PenztarZarasUtan", "100", true, D(2024, 6, 1), "", KiegyenlitesMezo::Nincs},
        ElutasitasEset{"BankZarasElott", "100", false, D(2024, 5, 1), "", KiegyenlitesMezo::Nincs}),
    [](const auto& i) { return std::string(i.param.nev); });

// The edit moves the voucher to an open day and out of the petty cash, so its new values would
// pass on their own. Only the old day, 20 May, can cause the refusal.
TEST_F(KiegyenlitesAblakLogika, LezartPenztariTetelSemmiNemModosithato)
{
    const int szamla = Szamla(QStringLiteral("K"), "1000", "1000");
    // Booked before the closing date is set, because a save into a closed period would be refused.
    const int id = KiegyenlitesMentes(db, Uj("K", szamla, "100", true, D(2024, 5, 20)), kMa);
    ASSERT_NE(id, 0);
    Vegrehajt(db, QStringLiteral("update devizanem set hpzaras = '2024-05-31' where megnevezes = 'Ft'"));
    KiegyenlitesSzerkAdat a = Betolt("K", szamla, id);
    a.Datum = D(2024, 6, 10);
    a.Hazipenztar = false;
    teszt::UzenetFigyelo figyelo;
    EXPECT_EQ(KiegyenlitesEllenorzes(db, a, kMa), KiegyenlitesMezo::Datum);
    EXPECT_EQ(figyelo.Szovegek(),
              QStringList{QStringLiteral("Ez a tétel lezárt házipénztár időszakot érint, így semmilyen adata nem "
                                         "módosítható!")});
}

// The invoice is gone before the save starts, so the refusal comes from the checks, and no
// settlement may be left behind without its invoice.
TEST_F(KiegyenlitesAblakLogika, ToroltSzamlaNemMentheto)
{
    const int szamla = Szamla(QStringLiteral("B"), "1000", "1000");
    Vegrehajt(db, QStringLiteral("delete from bejovozododo where id = ?"), {szamla});
    teszt::UzenetFigyelo figyelo;
    EXPECT_EQ(KiegyenlitesMentes(db, Uj("B", szamla, "100", false, D(2024, 6, 1)), kMa), 0);
    ASSERT_FALSE(figyelo.uzenetek.empty());
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("A számlát egy másik felhasználó kitörölte, így a mentés nem lehetséges!"));
    EXPECT_EQ(Darab(), 0);
}

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(KiegyenlitesAblakLogika, UjKeszpenzesSzamlaJavaslata)
{
    // Cash-paid forint invoice of gross 1003 (payable 1005) with nothing settled.
    const int szamla = Szamla(QStringLiteral("K"), "1003", "1005", QStringLiteral("Ft"), true, D(2024, 6, 3));
    // The amount is 0, the date invalid and the box off, so the values expected below can only
    // come from the load.
    KiegyenlitesSzerkAdat alap = Uj("K", szamla, "0", false, QDate());
    auto a = KiegyenlitesSzerkBetoltes(db, alap, kMa);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Cim, QStringLiteral("Új kiegyenlítés rögzítése"));
    // The proposal is the gross, not the payable 1005; the caption below accounts for the missing
    // 2.
    EXPECT_EQ(a->Osszeg, P("1003"));
    EXPECT_EQ(a->Datum, D(2024, 6, 3));
    EXPECT_TRUE(a->Hazipenztar);
    EXPECT_EQ(a->Szoveg, QStringLiteral("kimenő számla kiegyenlítése"));
    EXPECT_EQ(KiegyenlitesKerekitesFelirat(a->Devizanem, a->Hazipenztar, a->Osszeg),
              QStringLiteral("(Kerekítés: 2 Ft)"));
    // Without the box, or in another currency, there is no cash rounding and so no caption.
    EXPECT_EQ(KiegyenlitesKerekitesFelirat(a->Devizanem, false, a->Osszeg), QString());
    EXPECT_EQ(KiegyenlitesKerekitesFelirat(QStringLiteral("EUR"), true, a->Osszeg), QString());
    // 1007 is rounded down to 1005, which gives the caption its minus sign.
    EXPECT_EQ(KiegyenlitesKerekitesFelirat(a->Devizanem, true, P("1007")), QStringLiteral("(Kerekítés: -2 Ft)"));

    const int id = KiegyenlitesMentes(db, *a, kMa);
    ASSERT_NE(id, 0);
    // The proposed 1003, saved unchanged, is booked as 1005 and equals the payable total.
    EXPECT_EQ(Olvas(id).bevetel, P("1005"));
    EXPECT_EQ(Szamlaallapot("K", szamla).first, P("1005"));

    // Settled: a further new settlement proposes nothing, a bank invoice stays unticked today.
    auto ujra = KiegyenlitesSzerkBetoltes(db, alap, kMa);
    ASSERT_TRUE(ujra);
    // The settled 1005 equals the payable 1005, so the amount stays zero; worked out from the
    // gross it would be -2.
    EXPECT_TRUE(ujra->Osszeg.IsZero());
    const int bank = Szamla(QStringLiteral("B"), "200", "200");
    // The box goes in ticked, to show that the load clears it for an invoice that is not paid in
    // cash.
    auto b = KiegyenlitesSzerkBetoltes(db, Uj("B", bank, "0", true, QDate()), kMa);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->Hazipenztar);
    EXPECT_EQ(b->Datum, kMa);
    EXPECT_EQ(b->Osszeg, P("200"));
    EXPECT_EQ(b->Szoveg, QStringLiteral("bejövő számla kiegyenlítése"));
    EXPECT_EQ(KiegyenlitesHazipenztarFelirat("K"), QStringLiteral("Kiegyenlítés közvetlen házipénztárba"));
    EXPECT_EQ(KiegyenlitesHazipenztarFelirat("B"), QStringLiteral("Kiegyenlítés közvetlen házipénztárból"));
}

// Takes each kind with each sign through a save and back. The row holds 300 unsigned, and the sign
// is rebuilt twice, by the loader from the booked side and by the list in SQL, so both are
// compared with the input. The settlements go by bank, so no rounding can part the two figures.
TEST_F(KiegyenlitesAblakLogika, ModositasElojeleEsToroltTetel)
{
    struct {
        const char* tipus;
        const char* osszeg;
    } esetek[] = {{"K", "300"}, {"K", "-300"}, {"B", "300"}, {"B", "-300"}};
    for (const auto& e : esetek) {
        const QString tipus = QString::fromLatin1(e.tipus);
        const int szamla = Szamla(tipus, "1000", "1000");
        const int id = KiegyenlitesMentes(db, Uj(tipus, szamla, e.osszeg, false, D(2024, 6, 1)), kMa);
        ASSERT_NE(id, 0);
        const KiegyenlitesSzerkAdat a = Betolt(tipus, szamla, id);
        EXPECT_EQ(a.Cim, QStringLiteral("Kiegyenlítés módosítása"));
        EXPECT_EQ(a.Osszeg, P(e.osszeg)) << e.tipus << e.osszeg;
        EXPECT_EQ(KiegyenlitesLista(db, tipus, szamla).value(0).Osszeg, P(e.osszeg));
    }
    // No row has this id, which the loader treats like a row deleted in the meantime.
    KiegyenlitesSzerkAdat hianyzo;
    hianyzo.ModositandoId = 999;
    hianyzo.ZododoTipus = QStringLiteral("K");
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(KiegyenlitesSzerkBetoltes(db, hianyzo, kMa));
    EXPECT_EQ(figyelo.Szovegek(),
              QStringList{QStringLiteral("Ezt a tételt egy másik felhasználó törölte a rendszerből!")});
}

// ---------------------------------------------------------------------------------------------
// Header and balance

TEST_F(KiegyenlitesAblakLogika, FejTizedesekEsPartner)
{
    const int ft = Szamla(QStringLiteral("K"), "100", "100");
    const int eur = Szamla(QStringLiteral("B"), "100", "100", QStringLiteral("EUR"));
    const auto f = KiegyenlitesFejBetoltes(db, QStringLiteral("K"), ft, 3);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Tizedes, 3); // forint: the forint decimals, whatever the invoice stored
    EXPECT_EQ(f->UgyfelNev, QStringLiteral("Vevő Bt."));
    const auto b = KiegyenlitesFejBetoltes(db, QStringLiteral("B"), eur, 3);
    ASSERT_TRUE(b);
    // The same 3 was passed in for the EUR invoice, where it must be ignored in favour of the
    // invoice's own setting.
    EXPECT_EQ(b->Tizedes, 2);
    EXPECT_EQ(b->UgyfelNev, QStringLiteral("Szállító Kft."));
    EXPECT_EQ(b->ZododoSzam.left(3), QStringLiteral("SZ-"));
    // The sum is larger than either id, so it matches neither invoice.
    EXPECT_FALSE(KiegyenlitesFejBetoltes(db, QStringLiteral("K"), eur + ft + 100, 0));
    EXPECT_EQ(KiegyenlitesOsszegSzoveg(2, P("1234.5"), QStringLiteral("EUR")), QStringLiteral("1 234,50 EUR"));
}

// KiegyenlitesEgyenlegAllapot works on its arguments alone, so no fixture or database is needed.
// The texts for an open balance differ by kind, the one for an overpayment does not. The row with
// -50 shows that a negative payable with nothing settled counts as overpaid.
TEST(KiegyenlitesEgyenleg, FeliratSzinErtek)
{
    struct {
        const char* tipus;
        const char* fizetendo;
        const char* kiegyenlitve;
        const char* felirat;
        EgyenlegSzin szin;
        const char* ertek;
        bool lathato;
    } esetek[] = {
        {"K", "1000", "400", "Kintlévőség:", EgyenlegSzin::Piros, "600", true},
        {"B", "1000", "400", "Tartozás:", EgyenlegSzin::Piros, "600", true},
        {"K", "1000", "1200", "Túlfizetés:", EgyenlegSzin::Kek, "200", true},
        {"B", "-50", "0", "Túlfizetés:", EgyenlegSzin::Kek, "50", true},
        {"K", "1000", "1000", "Pénzügyileg rendezett számla", EgyenlegSzin::Zold, "0", false},
    };
    for (const auto& e : esetek) {
        const KiegyenlitesEgyenleg g = KiegyenlitesEgyenlegAllapot(QString::fromLatin1(e.tipus), P(e.fizetendo),
                                                                   P(e.kiegyenlitve));
        EXPECT_EQ(g.Felirat, QString::fromUtf8(e.felirat));
        EXPECT_EQ(g.Szin, e.szin);
        EXPECT_EQ(g.Ertek, P(e.ertek));
        EXPECT_EQ(g.ErtekLathato, e.lathato);
    }
}

// ---------------------------------------------------------------------------------------------
// Voucher serials

TEST_F(KiegyenlitesAblakLogika, SorszamokBeszurasAthelyezesDobozTorles)
{
    // The payable is far above the sum of the vouchers, so the invoice stays open throughout.
    const int szamla = Szamla(QStringLiteral("K"), "100000", "100000");
    auto uj = [&](int honap, int nap, int ev = 2024) {
        const int id = KiegyenlitesMentes(db, Uj("K", szamla, "100", true, D(ev, honap, nap)), kMa);
        EXPECT_NE(id, 0);
        return id;
    };
    // Saved in date order, these get the serials 1 to 4.
    const int a = uj(2, 1), b = uj(3, 1), c = uj(4, 1), d = uj(5, 1);
    const int e = uj(2, 15); // between: the later ones move up
    // The voucher of 15 February takes 2, and b, c and d move up to 3, 4 and 5.
    EXPECT_EQ(Olvas(e).sorszam, 2);
    EXPECT_EQ(Olvas(d).sorszam, 5);
    Hezagmentes();

    // The row is loaded anew before each edit, because the moves before may have shifted its
    // serial; an older record would have the gap closed at the wrong place. A successful change
    // returns the id it was given.
    auto modosit = [&](int id, const QDate& datum, bool penztar) {
        KiegyenlitesSzerkAdat m = Betolt("K", szamla, id);
        m.Datum = datum;
        m.Hazipenztar = penztar;
        teszt::UzenetFigyelo figyelo;
        EXPECT_EQ(KiegyenlitesMentes(db, m, kMa), id) << figyelo.Szovegek().join(u'|').toStdString();
        Hezagmentes();
    };
    // Later in the year: the serial of the last voucher up to that day.
    modosit(a, D(2024, 4, 10), true);
    // The order is now e, b, c, a, d, so a holds 4 and e drops to 1.
    EXPECT_EQ(Olvas(a).sorszam, 4);
    EXPECT_EQ(Olvas(e).sorszam, 1);
    // Earlier again.
    modosit(a, D(2024, 1, 5), true);
    // With a back in front the order is a, e, b, c, d, and d is at 5 again.
    EXPECT_EQ(Olvas(a).sorszam, 1);
    EXPECT_EQ(Olvas(d).sorszam, 5);
    // Into the year before: the gap closes here and opens there.
    uj(12, 1, 2023);
    modosit(b, D(2023, 11, 1), true);
    // 1 November comes before the voucher of 1 December 2023, so b takes 1 there and pushes the
    // other to 2. In 2024 a, e, c and d remain, which puts d at 4.
    EXPECT_EQ(Olvas(b).sorszam, 1);
    EXPECT_EQ(Olvas(d).sorszam, 4);
    // Box off, then on again.
    modosit(c, D(2024, 4, 1), false);
    EXPECT_EQ(Olvas(c).pvagyb, QStringLiteral("B"));
    // As a bank row c holds a plain 1 outside the numbering; a, e and d remain, so d drops to 3.
    EXPECT_EQ(Olvas(c).sorszam, 1);
    EXPECT_EQ(Olvas(d).sorszam, 3);
    modosit(c, D(2024, 4, 1), true);
    // Ticked again, c is numbered as if new: it goes between e and d and pushes d back to 4.
    EXPECT_EQ(Olvas(c).sorszam, 3);
    EXPECT_EQ(Olvas(d).sorszam, 4);
    // Same day, other amount: the serial stays.
    modosit(c, D(2024, 4, 1), true);
    EXPECT_EQ(Olvas(c).sorszam, 3);

    teszt::UzenetFigyelo igen;
    ASSERT_TRUE(KiegyenlitesTorles(db, QStringLiteral("K"), szamla, e));
    Hezagmentes();
    // With e deleted, a, c and d remain in 2024, so d closes up to 3.
    EXPECT_EQ(Olvas(d).sorszam, 3);
    EXPECT_EQ(igen.uzenetek.size(), 1u);
    EXPECT_EQ(igen.uzenetek[0].szoveg, QStringLiteral("Biztos benne, hogy törölni szeretné ezt a kiegyenlítést?"));
    EXPECT_EQ(igen.uzenetek[0].cim, QStringLiteral("Törlés"));
    // The preset answer is no, so a careless Enter does not delete.
    EXPECT_EQ(igen.uzenetek[0].alap, AlapValasz::Nem);
    // Six vouchers of 100 were booked and one was deleted; moving them between days, years and
    // bank changed nothing in the sum.
    EXPECT_EQ(Szamlaallapot("K", szamla).first, P("500"));
}

// Three vouchers lie on the closing day and on the two days after it, with serials 1 to 3. The
// closing date is set only after they are booked, since the first save would otherwise be refused.
TEST_F(KiegyenlitesAblakLogika, TorlesZarasNapjanTiltottUtanaTorol)
{
    const int szamla = Szamla(QStringLiteral("K"), "1000", "1000");
    const int zarasNapjan = KiegyenlitesMentes(db, Uj("K", szamla, "100", true, D(2024, 5, 31)), kMa);
    const int utana = KiegyenlitesMentes(db, Uj("K", szamla, "100", true, D(2024, 6, 1)), kMa);
    const int kesobbi = KiegyenlitesMentes(db, Uj("K", szamla, "100", true, D(2024, 6, 2)), kMa);
    Vegrehajt(db, QStringLiteral("update devizanem set hpzaras = '2024-05-31' where megnevezes = 'Ft'"));
    {
        teszt::UzenetFigyelo figyelo;
        EXPECT_FALSE(KiegyenlitesTorles(db, QStringLiteral("K"), szamla, zarasNapjan));
        // Message 0 is the question, message 1 the refusal.
        EXPECT_EQ(figyelo.Szovegek().value(1),
                  QStringLiteral("A kijelölt tétel lezárt házipénztár időszakot érint, ezért nem törölhető!"));
    }
    {
        // This watcher answers no, so the question must be the only message and the row must stay.
        teszt::UzenetFigyelo nem(false);
        EXPECT_FALSE(KiegyenlitesTorles(db, QStringLiteral("K"), szamla, utana));
        EXPECT_EQ(nem.uzenetek.size(), 1u);
    }
    EXPECT_EQ(Darab(), 3);
    teszt::UzenetFigyelo figyelo;
    EXPECT_TRUE(KiegyenlitesTorles(db, QStringLiteral("K"), szamla, utana));
    // The last voucher moves from 3 to 2 into the gap.
    EXPECT_EQ(Olvas(kesobbi).sorszam, 2);
    EXPECT_EQ(Szamlaallapot("K", szamla).first, P("200"));
    // The row is already gone, so the first read inside the transaction finds nothing and the user
    // is told so.
    EXPECT_FALSE(KiegyenlitesTorles(db, QStringLiteral("K"), szamla, utana));
    EXPECT_EQ(figyelo.Szovegek().last(),
              QStringLiteral("Ezt a kiegyenlítést időközben egy másik felhasználó törölte!"));
}

// A trigger makes the shift of one voucher fail: the renumbering breaks in the middle.
void AtszamozasHibaja(QSqlDatabase db, int id)
{
    // The exception makes the running statement fail, which the code under test gets as a database
    // error.
    Vegrehajt(db, QStringLiteral("create function hibas_atszamozas() returns trigger language plpgsql as $$ begin "
                                 "raise exception 'atszamozas'; end $$"));
    // It fires only when the serial of this one row changes. The earlier statements of the save or
    // delete therefore go through, and there is real work to be undone.
    Vegrehajt(db, QStringLiteral("create trigger hibas_atszamozas before update on penzmozgasok for each row "
                                 "when (old.id = %1 and old.sorszam <> new.sorszam) execute function "
                                 "hibas_atszamozas()")
                      .arg(id));
}

// Each of the four operations has to shift the later voucher. The insert on 10 May would push it
// from 2 to 3; moving the first one past it, taking that out of the petty cash or deleting it
// would pull it from 2 to 1. All of them fail after the row itself was written or deleted, and the
// rows and the invoice must look as before.
TEST_F(KiegyenlitesAblakLogika, HibasAtszamozasSemmitNemValtoztat)
{
    const int szamla = Szamla(QStringLiteral("K"), "1000", "1000");
    const int elso = KiegyenlitesMentes(db, Uj("K", szamla, "100", true, D(2024, 5, 1)), kMa);
    const int kesobbi = KiegyenlitesMentes(db, Uj("K", szamla, "100", true, D(2024, 6, 1)), kMa);
    AtszamozasHibaja(db, kesobbi);

    struct {
        const char* nev;
        std::function<int()> muvelet;
        const char* uzenet;
    } esetek[] = {
        {"beszuras", [&] { return KiegyenlitesMentes(db, Uj("K", szamla, "100", true, D(2024, 5, 10)), kMa); },
         "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"},
        {"athelyezes",
         [&] {
             KiegyenlitesSzerkAdat m = Betolt("K", szamla, elso);
             m.Datum = D(2024, 6, 5);
             return KiegyenlitesMentes(db, m, kMa);
         },
         "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"},
        {"doboz ki",
         [&] {
             KiegyenlitesSzerkAdat m = Betolt("K", szamla, elso);
             m.Hazipenztar = false;
             return KiegyenlitesMentes(db, m, kMa);
         },
         "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"},
        {"torles", [&] { return KiegyenlitesTorles(db, QStringLiteral("K"), szamla, elso) ? 1 : 0; },
         "Nem sikerült a kiegyenlítés törlése!\nNyomja meg a Frissítés gombot, majd szükség esetén ismételje meg a "
         "funkciót újra!"},
    };
    // The cases run on the same rows with no reset in between, which works only because each one
    // leaves everything as it was.
    for (const auto& e : esetek) {
        teszt::UzenetFigyelo figyelo;
        EXPECT_EQ(e.muvelet(), 0) << e.nev;
        // Filtering by type leaves out the question of the delete; the last warning is the one
        // about the failure.
        EXPECT_EQ(figyelo.Tipusu(UzenetTipus::Figyelmeztetes).back().szoveg, QString::fromUtf8(e.uzenet)) << e.nev;
        EXPECT_EQ(Darab(), 2) << e.nev;
        EXPECT_EQ(Olvas(elso).sorszam, 1) << e.nev;
        EXPECT_EQ(Olvas(elso).datum, D(2024, 5, 1)) << e.nev;
        EXPECT_EQ(Olvas(elso).pvagyb, QStringLiteral("P")) << e.nev;
        EXPECT_EQ(Olvas(kesobbi).sorszam, 2) << e.nev;
        // Two vouchers of 100 are still counted, so the invoice's sum was not changed either.
        EXPECT_EQ(Szamlaallapot("K", szamla).first, P("200")) << e.nev;
    }
}

// Both records are loaded before either is saved, so they hold the same build number. The first
// save makes the second record stale, and that one has to be refused.
TEST_F(KiegyenlitesAblakLogika, KetSzerkesztoAMasodikElutasitva)
{
    const int szamla = Szamla(QStringLiteral("K"), "1000", "1000");
    const int id = KiegyenlitesMentes(db, Uj("K", szamla, "100", false, D(2024, 6, 1)), kMa);
    KiegyenlitesSzerkAdat egyik = Betolt("K", szamla, id);
    KiegyenlitesSzerkAdat masik = Betolt("K", szamla, id);
    egyik.Osszeg = P("300");
    masik.Osszeg = P("400");
    ASSERT_EQ(KiegyenlitesMentes(db, egyik, kMa), id);
    teszt::UzenetFigyelo figyelo;
    EXPECT_EQ(KiegyenlitesMentes(db, masik, kMa), 0);
    EXPECT_EQ(figyelo.Szovegek().value(0),
              QStringLiteral("A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"));
    // The first editor's 300 stands in the row and on the invoice; nothing of the 400 got through.
    EXPECT_EQ(Olvas(id).bevetel, P("300"));
    EXPECT_EQ(Szamlaallapot("K", szamla).first, P("300"));

    ASSERT_TRUE(KiegyenlitesTorles(db, QStringLiteral("K"), szamla, id));
    // With the row deleted, the refusal has to speak of a deletion and not of a change by someone
    // else.
    KiegyenlitesSzerkAdat harmadik = egyik;
    harmadik.BuildNo = 1;
    EXPECT_EQ(KiegyenlitesMentes(db, harmadik, kMa), 0);
    EXPECT_EQ(figyelo.Szovegek().last(),
              QStringLiteral("A tétel adatait egy másik felhasználó kitörölte, így a mentés nem lehetséges!"));
}

// Two workstations save petty-cash settlements at the same time, each on its own invoice. The
// invoice locks therefore never make them wait for each other, and only the lock on the shared
// forint petty cash keeps the serials apart.
TEST_F(KiegyenlitesAblakLogika, KetGepEgyszerreKulonSorszamot)
{
    constexpr int kDarab = 12;
    const int egyikSzamla = Szamla(QStringLiteral("K"), "100000", "100000");
    const int masikSzamla = Szamla(QStringLiteral("B"), "100000", "100000");
    std::atomic<int> kesz{0};
    const auto munka = [&kesz](const QString& tipus, int szamla) {
        // The type and the invoice id are copied, because the parameters of munka are gone by the
        // time this runs. The counter is held by reference, as both stations must see the same
        // one; it lives until the get() calls below have returned.
        return [&kesz, tipus, szamla](QSqlDatabase m) {
            // Each station counts itself in and waits for the other, so that the saves overlap
            // instead of running one after the other.
            ++kesz;
            while (kesz.load() < 2)
                QThread::yieldCurrentThread();
            int jo = 0;
            for (int i = 0; i < kDarab; ++i) {
                KiegyenlitesSzerkAdat a;
                a.ZododoTipus = tipus;
                a.ZododoId = szamla;
                a.Devizanem = QStringLiteral("Ft");
                // The days go round 1, 2 and 3 June. From the fourth save on, a station goes back
                // to an earlier day and has to shift later vouchers, its own and the other
                // station's.
                a.Datum = D(2024, 6, 1 + i % 3);
                a.Osszeg = Decimal(100);
                a.Hazipenztar = true;
                // Successes are counted here and compared on the main thread; a refused or failed
                // save gives 0 and lowers the count.
                jo += KiegyenlitesMentes(m, a, kMa) != 0 ? 1 : 0;
            }
            return jo;
        };
    };
    teszt::UzenetFigyelo figyelo;
    auto egyik = tesztseged::MasikMunkaallomas(adatbazis.nev(), adatbazis.nev() + QStringLiteral("_egyik"),
                                               munka(QStringLiteral("K"), egyikSzamla));
    auto masik = tesztseged::MasikMunkaallomas(adatbazis.nev(), adatbazis.nev() + QStringLiteral("_masik"),
                                               munka(QStringLiteral("B"), masikSzamla));
    // get() waits for the station to finish, so the queries below see all its rows.
    EXPECT_EQ(egyik.get(), kDarab);
    EXPECT_EQ(masik.get(), kDarab);
    QSqlQuery q = PontosLekerdezes(db);
    // 24 rows, 24 different serials and a highest serial of 24 can only mean 1 to 24, one sequence
    // shared by outgoing and incoming settlements.
    LekerdezesFuttatas(q, QStringLiteral("select count(*), count(distinct sorszam), max(sorszam) from penzmozgasok"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2 * kDarab);
    EXPECT_EQ(q.value(1).toInt(), 2 * kDarab);
    EXPECT_EQ(q.value(2).toInt(), 2 * kDarab);
    Hezagmentes();
    // Twelve settlements of 100 make 1200, so no save lost the sum of another.
    EXPECT_EQ(Szamlaallapot("K", egyikSzamla).first, Decimal(100 * kDarab));
}

} // namespace
