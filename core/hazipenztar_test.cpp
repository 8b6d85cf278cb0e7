/*
 * Runs the petty-cash numbering against a test database: new, moved and deleted vouchers,
 * balances, and two connections working at once. The helpers play the editor: inside one
 * transaction they write the row, have the other vouchers renumbered and commit. The fixture
 * creates the tables and two currencies, Ft with an opening balance and EUR with a closing date
 * and a daily maximum. Tests then compare the serials by voucher id, and a separate check walks a
 * currency's vouchers in date order looking for gaps.
 */
#include <QDateTime>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <atomic>
#include <map>

#include "core/cegessema.h"
#include "core/hazipenztar.h"
#include "core/rekordlekerdezes.h"
#include "tests/common/rekordlekerdezes_tesztseged.h"
#include "tests/common/testdb.h"

namespace {

const QString kFt = QStringLiteral("Ft");

QDate D(int ev, int honap, int nap)
{
    return QDate(ev, honap, nap);
}

// A fatal gtest failure leaves only the function it occurs in, so after a failed statement here
// the calling test still runs on.
void Vegrehajt(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = PontosLekerdezes(db);
    ASSERT_NO_THROW(LekerdezesFuttatas(q, sql, ertekek)) << sql.toStdString();
}

// A voucher row as it stands.
struct Bizonylat {
    int sorszam = 0;
    QDate datum;
    int buildno = 0;
};

// An id that is not found gives serial 0 and a null date. Real serials start at 1, so a missing
// row shows up in the comparisons.
Bizonylat Olvas(QSqlDatabase db, int id)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select sorszam, datum, buildno from penzmozgasok where id = ?"), {id});
    Bizonylat b;
    if (q.next())
        b = {q.value(0).toInt(), q.value(1).toDateTime().date(), q.value(2).toInt()};
    return b;
}

// Records a new voucher as the petty-cash editor does: the serial, the row and the shift of
// the later vouchers in one transaction.
int UjBizonylat(QSqlDatabase db, const QDateTime& ido, const Decimal& bevetel, const Decimal& kiadas = Decimal(),
                const QString& deviza = kFt)
{
    AdatbazisTranzakcio tr(db);
    const int sorszam = PenztarKovetkezoSorszam(db, deviza, ido.date());
    // Asking for the serial comes first because it also takes the lock. Between the insert and the
    // shift two vouchers may hold the same serial; the lock keeps other workstations from
    // numbering in that state.
    const int id = BeszurasAzonositoval(
        db,
        QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, bevetel, kiadas, datum, bizonylatszam, "
                       "jogcim, ugyfelnev) values ('P', ?, ?, ?, ?, ?, '', 'kp. bevét', '')"),
        {sorszam, deviza, bevetel.ToVariant(), kiadas.ToVariant(), ido});
    // For a new voucher the old date and old serial are not used, hence the null date and the 0.
    // ASSERT_TRUE would not compile here, since the function returns a value.
    EXPECT_TRUE(PenztarAtszamozas(db, false, deviza, id, QDate(), ido.date(), 0, sorszam));
    tr.commit();
    return id;
}

// A voucher at midnight with a receipt of 100; tests that check a balance have to count that 100
// in.
int UjBizonylat(QSqlDatabase db, const QDate& datum, const QString& deviza = kFt)
{
    return UjBizonylat(db, QDateTime(datum, QTime(0, 0)), Decimal(100), Decimal(), deviza);
}

// Moves a voucher to another date as the editor does: the next serial at the new date, less
// one when it moves later in the same year (it leaves its old place).
void Athelyezes(QSqlDatabase db, int id, const QDate& uj)
{
    // The old date and serial must be read before the update overwrites them, because the
    // renumbering needs both.
    const Bizonylat regi = Olvas(db, id);
    AdatbazisTranzakcio tr(db);
    int sorszam = PenztarKovetkezoSorszam(db, kFt, uj);
    // With serials 1 to 5 on days 2, 4, 6, 8 and 10, moving day 4 to day 9 first gives 5, as the
    // last voucher before it is number 4. The moved voucher is itself among those counted, so its
    // place is 4. When it moves earlier it is not counted, and nothing is taken off.
    if (uj.year() == regi.datum.year() && uj > regi.datum)
        --sorszam;
    Vegrehajt(db, QStringLiteral("update penzmozgasok set datum = ?, sorszam = ?, buildno = buildno + 1 where id = ?"),
              {uj, sorszam, id});
    EXPECT_TRUE(PenztarAtszamozas(db, true, kFt, id, regi.datum, uj, regi.sorszam, sorszam));
    tr.commit();
}

void Torles(QSqlDatabase db, int id)
{
    // Read before the delete, since the serial and date are needed afterwards to close the gap.
    const Bizonylat b = Olvas(db, id);
    AdatbazisTranzakcio tr(db);
    Vegrehajt(db, QStringLiteral("delete from penzmozgasok where id = ?"), {id});
    EXPECT_TRUE(PenztarAtszamozasTorleskor(db, kFt, b.sorszam, b.datum));
    tr.commit();
}

class PenztarTeszt : public ::testing::Test {
protected:
    // When SetUp records a fatal failure gtest does not run the test body, so no test works on a
    // half-built database.
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // Ft gets neither a closing date nor a daily maximum, and EUR no opening balance; the
        // tests on missing values rely on this.
        Vegrehajt(db, QStringLiteral("insert into devizanem (megnevezes, hpnyitoegyenleg) values ('Ft', 1000)"));
        Vegrehajt(db, QStringLiteral("insert into devizanem (megnevezes, hpzaras, hpmaxnapizaro) "
                                     "values ('EUR', '2024-01-31', 500000.5)"));
    }

    // The serials of the vouchers, by id.
    std::vector<int> Sorszamok(const std::vector<int>& idk)
    {
        std::vector<int> r;
        for (int id : idk)
            r.push_back(Olvas(db, id).sorszam);
        return r;
    }

    // Per currency and year the serials in date order are 1, 2, 3 ... and no serial repeats.
    void Hezagmentes(const QString& deviza = kFt)
    {
        // The order includes the time of day, so the check suits only vouchers whose times within
        // a day do not run against their serials. The test with an afternoon voucher therefore
        // compares serials by id instead.
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q,
                           QStringLiteral("select extract(year from datum)::int, sorszam from penzmozgasok "
                                          "where pvagyb = 'P' and devizanem = ? order by datum, sorszam"),
                           {deviza});
        // A year not seen before starts at 0 in the map, so its first voucher must be 1 and each
        // later one exactly one more. A gap and a repeated serial both fail here.
        std::map<int, int> utolso;
        while (q.next()) {
            const int ev = q.value(0).toInt();
            EXPECT_EQ(q.value(1).toInt(), ++utolso[ev]) << "év " << ev;
        }
    }

    // Members are destroyed in reverse order, so the connection handle goes before the test
    // database it came from.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(PenztarTeszt, EvElsoBizonylataEgyes)
{
    const int a = UjBizonylat(db, D(2023, 12, 30));
    const int b = UjBizonylat(db, D(2023, 12, 31));
    // The last voucher before this day is number 2 of 2023; the year differs, so counting starts
    // again.
    EXPECT_EQ(PenztarKovetkezoSorszam(db, kFt, D(2024, 1, 1)), 1);
    EXPECT_EQ(PenztarKovetkezoSorszam(db, kFt, D(2023, 12, 31)), 3);
    const int c = UjBizonylat(db, D(2024, 1, 5));
    EXPECT_EQ(Sorszamok({a, b, c}), (std::vector<int>{1, 2, 1}));
    // Another currency counts by itself.
    EXPECT_EQ(PenztarKovetkezoSorszam(db, QStringLiteral("EUR"), D(2024, 1, 6)), 1);
    // The name is matched without regard to case, so "ft" finds the Ft voucher of 5 January with
    // serial 1.
    EXPECT_EQ(PenztarKovetkezoSorszam(db, QStringLiteral("ft"), D(2024, 1, 6)), 2);
}

TEST_F(PenztarTeszt, KetBizonylatKozeBeszuras)
{
    std::vector<int> idk;
    for (int nap : {1, 2, 3, 5, 6})
        idk.push_back(UjBizonylat(db, D(2024, 3, nap)));
    // Day 3 holds serial 3, so the new voucher gets 4, and those of days 5 and 6 move from 4 and 5
    // to 5 and 6.
    const int uj = UjBizonylat(db, D(2024, 3, 4));
    EXPECT_EQ(Olvas(db, uj).sorszam, 4);
    EXPECT_EQ(Sorszamok(idk), (std::vector<int>{1, 2, 3, 5, 6}));
    // Moved rows carry a new version, so an editor holding one sees it changed.
    EXPECT_EQ(Olvas(db, idk[3]).buildno, 1);
    // The voucher of day 3 stands before the new place, so no update touches it and its version
    // stays.
    EXPECT_EQ(Olvas(db, idk[2]).buildno, 0);
    // A second voucher of the same day goes after the first.
    const int ugyanaz = UjBizonylat(db, D(2024, 3, 4));
    EXPECT_EQ(Olvas(db, ugyanaz).sorszam, 5);
    EXPECT_EQ(Olvas(db, uj).sorszam, 4);
    Hezagmentes();
}

TEST_F(PenztarTeszt, NapKozbeniIdopontAzEgeszNaphozTartozik)
{
    const int delutan = UjBizonylat(db, QDateTime(D(2024, 3, 5), QTime(14, 30)), Decimal(250));
    const int kesobbi = UjBizonylat(db, D(2024, 3, 6));
    // A voucher typed for the same day goes after the afternoon one, not before it.
    EXPECT_EQ(PenztarKovetkezoSorszam(db, kFt, D(2024, 3, 5)), 2);
    const int uj = UjBizonylat(db, D(2024, 3, 5));
    EXPECT_EQ(Sorszamok({delutan, uj, kesobbi}), (std::vector<int>{1, 2, 3}));
    // The balance takes everything before 6 March 00:00. The voucher of the 6th stands exactly on
    // that bound and is left out.
    EXPECT_EQ(GetPenztarEgyenleg(db, kFt, D(2024, 3, 5)), Decimal(1000 + 250 + 100));
    EXPECT_EQ(GetPenztarEgyenleg(db, kFt, D(2024, 3, 4)), Decimal(1000));
}

TEST_F(PenztarTeszt, TorlesUtanZarul)
{
    std::vector<int> idk;
    for (int nap = 1; nap <= 5; ++nap)
        idk.push_back(UjBizonylat(db, D(2024, 4, nap)));
    const int masikEv = UjBizonylat(db, D(2025, 1, 2));
    const int euro = UjBizonylat(db, D(2024, 4, 3), QStringLiteral("EUR"));
    // Serial 2 goes, and 3, 4, 5 become 2, 3, 4.
    Torles(db, idk[1]);
    EXPECT_EQ(Sorszamok({idk[0], idk[2], idk[3], idk[4]}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Olvas(db, masikEv).sorszam, 1);
    EXPECT_EQ(Olvas(db, euro).sorszam, 1);
    Hezagmentes();
}

TEST_F(PenztarTeszt, AthelyezesKorabbra)
{
    std::vector<int> idk;
    for (int nap : {2, 4, 6, 8, 10})
        idk.push_back(UjBizonylat(db, D(2024, 5, nap)));
    // Only day 2 lies before the new date, so the moved voucher gets 2, and the former 2, 3, 4
    // become 3, 4, 5.
    Athelyezes(db, idk[4], D(2024, 5, 3));
    EXPECT_EQ(Sorszamok(idk), (std::vector<int>{1, 3, 4, 5, 2}));
    Hezagmentes();
}

TEST_F(PenztarTeszt, AthelyezesKesobbre)
{
    std::vector<int> idk;
    for (int nap : {2, 4, 6, 8, 10})
        idk.push_back(UjBizonylat(db, D(2024, 5, nap)));
    // The next serial at day 9 is 5, less one is 4; the former 3 and 4 move down to 2 and 3.
    Athelyezes(db, idk[1], D(2024, 5, 9));
    EXPECT_EQ(Sorszamok(idk), (std::vector<int>{1, 4, 2, 3, 5}));
    Hezagmentes();
    // The last one moved later keeps its serial.
    Athelyezes(db, idk[4], D(2024, 5, 20));
    // The next serial would be 6, less one is 5. The shift then looks for serials above 5 and up
    // to 5, which matches nothing.
    EXPECT_EQ(Olvas(db, idk[4]).sorszam, 5);
    Hezagmentes();
}

TEST_F(PenztarTeszt, AthelyezesKovetkezoEvbe)
{
    std::vector<int> idk;
    for (int nap : {10, 20, 30})
        idk.push_back(UjBizonylat(db, D(2023, 11, nap)));
    const int jan1 = UjBizonylat(db, D(2024, 1, 3));
    const int jan2 = UjBizonylat(db, D(2024, 1, 9));
    // Across years nothing is taken off the next serial, because the voucher leaves a place in
    // another count. It gets 2 after 3 January, the voucher of 9 January moves to 3, and in 2023
    // the former 3 becomes 2.
    Athelyezes(db, idk[1], D(2024, 1, 5));
    EXPECT_EQ(Sorszamok({idk[0], idk[2]}), (std::vector<int>{1, 2}));
    EXPECT_EQ(Sorszamok({jan1, idk[1], jan2}), (std::vector<int>{1, 2, 3}));
    Hezagmentes();
}

TEST_F(PenztarTeszt, ModositasDatumValtozasNelkul)
{
    const int a = UjBizonylat(db, D(2024, 6, 1));
    const int b = UjBizonylat(db, D(2024, 6, 2));
    // The new serial 7 is passed on purpose: with an unchanged day the call returns before any
    // query, so the number has no effect.
    EXPECT_TRUE(PenztarAtszamozas(db, true, kFt, a, D(2024, 6, 1), D(2024, 6, 1), 1, 7));
    EXPECT_EQ(Sorszamok({a, b}), (std::vector<int>{1, 2}));
    EXPECT_EQ(Olvas(db, b).buildno, 0);
}

TEST_F(PenztarTeszt, SikertelenAtszamozasHamis_ATranzakcioVisszaall)
{
    const int a = UjBizonylat(db, D(2024, 6, 1));
    const int b = UjBizonylat(db, D(2024, 6, 3));
    {
        // This block ends without a commit, so the transaction object rolls back on leaving it.
        // Inside, voucher b had already moved from 2 to 3; afterwards it must read 2 again.
        AdatbazisTranzakcio tr(db);
        const int s = PenztarKovetkezoSorszam(db, kFt, D(2024, 6, 2));
        const int uj = BeszurasAzonositoval(
            db,
            QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, datum, bizonylatszam, jogcim, "
                           "ugyfelnev) values ('P', ?, 'Ft', '2024-06-02', '', '', '')"),
            {s});
        ASSERT_TRUE(PenztarAtszamozas(db, false, kFt, uj, QDate(), D(2024, 6, 2), 0, s));
        // The save fails after the shift: nothing of it stays.
    }
    EXPECT_EQ(Sorszamok({a, b}), (std::vector<int>{1, 2}));
    // Without the table the lock can still be taken, but the statements after it fail. The
    // renumbering calls report this as false, while the serial query throws. No transaction is
    // open here, so one failed statement does not block the next.
    Vegrehajt(db, QStringLiteral("drop table penzmozgasok"));
    EXPECT_FALSE(PenztarAtszamozas(db, false, kFt, 1, QDate(), D(2024, 6, 2), 0, 1));
    EXPECT_FALSE(PenztarAtszamozasTorleskor(db, kFt, 1, D(2024, 6, 2)));
    EXPECT_THROW(PenztarKovetkezoSorszam(db, kFt, D(2024, 6, 2)), AdatbazisHiba);
}

TEST_F(PenztarTeszt, Egyenleg)
{
    // The Ft balance runs 1000, then 2234.5678 after 1 March, 2034.5677 after 2 March and
    // -2965.4323 after 9 March. The four decimals must come through the server's sum without
    // rounding.
    UjBizonylat(db, QDateTime(D(2024, 3, 1), QTime(9, 0)), Decimal::FromString(u"1234.5678"));
    UjBizonylat(db, QDateTime(D(2024, 3, 2), QTime(0, 0)), Decimal(), Decimal::FromString(u"200.0001"));
    UjBizonylat(db, QDateTime(D(2024, 3, 9), QTime(0, 0)), Decimal(), Decimal(5000));
    UjBizonylat(db, QDateTime(D(2024, 3, 1), QTime(0, 0)), Decimal(77), Decimal(), QStringLiteral("EUR"));
    // A bank item of the same currency is no petty cash.
    Vegrehajt(db,
              QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, bevetel, datum, "
                             "bizonylatszam, jogcim, ugyfelnev) values ('B', 1, 'Ft', 999, '2024-03-01', '', '', '')"));
    EXPECT_EQ(GetPenztarNyitoEgyenleg(db, kFt), Decimal(1000));
    // The bound for 29 February is 1 March 00:00, so the voucher of 9:00 on 1 March is not yet
    // counted.
    EXPECT_EQ(GetPenztarEgyenleg(db, kFt, D(2024, 2, 29)), Decimal(1000));
    EXPECT_EQ(GetPenztarEgyenleg(db, kFt, D(2024, 3, 1)), Decimal::FromString(u"2234.5678"));
    EXPECT_EQ(GetPenztarEgyenleg(db, kFt, D(2024, 3, 2)), Decimal::FromString(u"2034.5677"));
    EXPECT_EQ(GetPenztarEgyenleg(db, kFt, QDate()), Decimal::FromString(u"-2965.4323"));
    // EUR has no opening balance, so only its one receipt counts. USD has neither a currency row
    // nor vouchers and gives zero.
    EXPECT_EQ(GetPenztarEgyenleg(db, QStringLiteral("EUR"), QDate()), Decimal(77));
    EXPECT_EQ(GetPenztarEgyenleg(db, QStringLiteral("USD"), QDate()), Decimal());
    EXPECT_EQ(GetPenztarNyitoEgyenleg(db, QStringLiteral("USD")), Decimal());
}

TEST_F(PenztarTeszt, ZarasEsNapiMaximum)
{
    EXPECT_EQ(GetPenztarZarasDatum(db, QStringLiteral("EUR")), D(2024, 1, 31));
    EXPECT_EQ(GetPenztarMaxNapiZaro(db, QStringLiteral("eur")), Decimal::FromString(u"500000.5"));
    EXPECT_FALSE(GetPenztarZarasDatum(db, kFt).isValid());
    EXPECT_EQ(GetPenztarMaxNapiZaro(db, kFt), Decimal());
    EXPECT_FALSE(GetPenztarZarasDatum(db, QStringLiteral("USD")).isValid());
    EXPECT_EQ(GetPenztarMaxNapiZaro(db, QStringLiteral("USD")), Decimal());
}

TEST(PenztarFormazas, EvEsHatJegyuSorszam)
{
    // Six digits are a minimum width: 17 is padded with zeros, while a seven-digit serial is shown
    // whole.
    EXPECT_EQ(PenztarBizonylatFormazas(2024, 17), QStringLiteral("2024-000017"));
    EXPECT_EQ(PenztarBizonylatFormazas(2024, 1234567), QStringLiteral("2024-1234567"));
}

TEST_F(PenztarTeszt, KetGepEgyszerre_AMasodikVar)
{
    // The first workstation takes a serial for 10 March and has not committed yet; the second
    // saves a voucher for 5 March meanwhile. It waits for the first, then comes before it.
    const int regi = UjBizonylat(db, D(2024, 3, 1));
    AdatbazisTranzakcio tr(db);
    // This call takes the lock in a transaction that stays open, so from here on the second
    // workstation cannot get a serial.
    const int sorszam = PenztarKovetkezoSorszam(db, kFt, D(2024, 3, 10));
    ASSERT_EQ(sorszam, 2);
    const int elso = BeszurasAzonositoval(
        db,
        QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, datum, bizonylatszam, jogcim, "
                       "ugyfelnev) values ('P', ?, 'Ft', '2024-03-10', '', '', '')"),
        {sorszam});

    // The second workstation runs the whole save on its own connection, and its first step, asking
    // for a serial, needs the lock held here.
    auto masik = tesztseged::MasikMunkaallomas(adatbazis.nev(), adatbazis.nev() + QStringLiteral("_masik"),
                                               [](QSqlDatabase m) { return UjBizonylat(m, D(2024, 3, 5)); });
    QSqlDatabase figyelo = adatbazis.ujKapcsolat(QStringLiteral("figyelo"));
    // The check has to come before the commit, since the commit releases the lock.
    EXPECT_TRUE(tesztseged::ZarraVarakozik(figyelo));
    ASSERT_TRUE(PenztarAtszamozas(db, false, kFt, elso, QDate(), D(2024, 3, 10), 0, sorszam));
    tr.commit();
    // The result may be asked for only after the commit: before it, this thread would wait for a
    // save that itself waits for this transaction. The second save then sees serials 1 and 2,
    // takes 2 for 5 March and moves the voucher of 10 March to 3.
    const int masodik = masik.get();
    EXPECT_EQ(Sorszamok({regi, masodik, elso}), (std::vector<int>{1, 2, 3}));
    Hezagmentes();
}

TEST_F(PenztarTeszt, KetGepUgyanarraANapra)
{
    // Two workstations save many vouchers of one day at the same time: no serial is given twice.
    constexpr int kDarab = 25;
    // The threads use this counter by reference, so both results must be collected before the test
    // returns.
    std::atomic<int> kesz{0};
    const auto munka = [&kesz](QSqlDatabase m) {
        // Both start once both are connected.
        ++kesz;
        while (kesz.load() < 2)
            QThread::yieldCurrentThread();
        // The days rotate over 1, 2 and 3 July, so vouchers keep landing between existing ones and
        // force shifts, not just additions at the end.
        for (int i = 0; i < kDarab; ++i)
            UjBizonylat(m, D(2024, 7, 1 + i % 3));
        return true;
    };
    auto egyik = tesztseged::MasikMunkaallomas(adatbazis.nev(), adatbazis.nev() + QStringLiteral("_egyik"), munka);
    auto masik = tesztseged::MasikMunkaallomas(adatbazis.nev(), adatbazis.nev() + QStringLiteral("_masik"), munka);
    EXPECT_TRUE(egyik.get());
    EXPECT_TRUE(masik.get());
    QSqlQuery q = PontosLekerdezes(db);
    // The table holds only these 50 vouchers, all of one currency and year. Fifty rows, fifty
    // different serials and a highest serial of 50 leave no room for a gap when counting starts at
    // 1.
    LekerdezesFuttatas(q, QStringLiteral("select count(*), count(distinct sorszam), max(sorszam) from penzmozgasok"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2 * kDarab);
    EXPECT_EQ(q.value(1).toInt(), 2 * kDarab);
    EXPECT_EQ(q.value(2).toInt(), 2 * kDarab);
    Hezagmentes();
}

} // namespace
