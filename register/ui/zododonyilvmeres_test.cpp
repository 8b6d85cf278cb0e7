// Timing of the invoice register on ten busy years: 1,000,000 invoices with 3,000,000 lines.
// Each opening, search and order is printed beside its floor, the plain ordered select of the
// same rows with the same fields read by the client in the same run. It only reports (it runs
// when ZODODO_MERES is set, through scripts/benchmark.sh); the test run skips it.
#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <cstdio>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/nyilvmegnyitas.h"
#include "core/regbeallitas.h"
#include "register/ui/zododonyilv.h"
#include "tests/common/meresido.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kEvek = 10;
constexpr int kEvesSzamlak = 100000;
constexpr int kPartnerek = 3000;

// Partners with ids 1..n; the invoices name them by the same expression.
const QString kPartnerNev
    = u"(array['Kovács','Szabó','Tóth','Nagy','Horváth','Varga','Kiss','Molnár'])[1 + %1 % 8] || ' ' || "
      "substr(md5(%1::text), 1, 8) || ' Kft.'"_s;

// Ten years of invoices, the last one the current year up to today. In every hundred: a
// cancelling invoice of the one before it at 25 and 75, a modifying one at 74; every tenth is in
// euro; the current year's every fifth and one in 97 of every year are unsettled (some of them
// half paid); NAV states of every kind, hand-written pads, drafts, e-invoices, groups.
const QString kSzamlak = uR"(
insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELID, UGYFELNEV,
  UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, KIEGYENLITES, NETTO, AFA, BRUTTO, FIZETENDO,
  KIEGYENLITVE, PELDANYSZAM, HIVATKOZASISZAM, HIVATKOZASJELZO, TIZEDESBEALLITASOK, NYELVELSO, NYELVMASOD, DEVIZANEM,
  ARFOLYAM, CSOPORT1, TIPUSINFO, FELHASZNALONEV, SZALLITOKESZULT, NAVSTATUS, EZODODOFILE, KIKULDVE)
select 'Z' || ev || '/' || lpad((n + 1)::text, 6, '0'), ev, n + 1, 'Teszt Kft.', 'Budapest', k, %1, 'Pécs',
  1 + i % 3, 'átutalás', kelt, kelt, kelt + interval '8 days',
  case when rendezett then kelt + make_interval(days => i % 15) end,
  netto, brutto - netto, brutto, brutto,
  case when rendezett then brutto when i % 7 = 0 then round(brutto / 2, 2) else 0 end,
  case when i % 31 = 0 then 0 else 1 end,
  case when jel is not null then 'Z' || ev || '/' || lpad(n::text, 6, '0') end, jel,
  '2222', 1, 2, deviza, case when deviza = 'EUR' then 380 + (i % 400) / 10.0 else 1 end,
  case when i % 4 = 0 then 0 else 101 + i % 3 end, tipus, 'RENDSZERGAZDA',
  case when i % 20 = 0 then 'SZ' || i end,
  case when tipus = 'K' or i % 10 = 9 then null when i % 10 = 8 then (array[1, 200, 500, 80])[1 + i / 10 % 4]
       when i % 10 = 7 then 1005 else 1000 end,
  case when i % 3 = 0 then 'E' || i || '.xml' end, case when i % 6 = 0 then 'T' end
from (
  select i, ev, n, k, jel, deviza, tipus,
    (make_date(ev, 1, 1) + n * napok / p.darab)::timestamp as kelt,
    alap * case when jel = 'S' then -1 else 1 end as netto,
    round(alap * 1.27, 2) * case when jel = 'S' then -1 else 1 end as brutto,
    not ((ev = p.folyoev and n % 5 = 0) or i % 97 = 0) as rendezett
  from (
    select i, ev, n, 1 + (i::bigint * 7919) % p.partnerek as k,
      case when n % 50 = 25 then 'S' when n % 100 = 74 then 'H' end as jel,
      case when i / 7 % 10 = 3 then 'EUR' else 'Ft' end as deviza,
      case when i % 41 = 0 then 'K' when i % 997 = 0 then 'F' else 'G' end as tipus,
      case when i / 7 % 10 = 3 then ((i * 37) % 2000 + 1) * 1.25 else ((i * 37) % 2000 + 1) * 500.0 end as alap,
      case when ev = p.folyoev then current_date - make_date(ev, 1, 1) + 1
           else make_date(ev + 1, 1, 1) - make_date(ev, 1, 1) end as napok
    from (select i, p.folyoev - p.evek + 1 + (i - 1) / p.darab as ev, (i - 1) % p.darab as n
          from p, generate_series(1, p.evek * p.darab) i) a, p
  ) b, p
) c, p
)"_s;

const QString kTetelek = uR"(
insert into ZODODOTETEL (FEJID, TERMEKID, TERMEKNEV, TERMEKKOD, MEE, MENNYISEG, EGYSEGARNETTO, EGYSEGARBRUTTO, NETTO,
  AFA, BRUTTO, AFAKOD)
select z.id, 1 + (z.id * 3 + s) % 500,
  (array['Csavar','Alátét','Festék','Kábel','Izzó','Ragasztó'])[1 + (z.id + s) % 6] || ' ' || (z.id * 3 + s) % 500,
  'K' || (z.id * 3 + s) % 500, 'db', s, round(z.netto / 3 / s, 4), round(z.brutto / 3 / s, 4), round(z.netto / 3, 4),
  round(z.brutto / 3, 4) - round(z.netto / 3, 4), round(z.brutto / 3, 4), ?
from ZODODO z cross join generate_series(1, 3) s
)"_s;

using teszt::MeresIdo;
using teszt::MeresMedian;

void Sor(const char* mit, double ms, double alap = 0)
{
    if (alap > 0)
        std::printf("  %-46s %9.1f ms %9.1f ms %7.2f\n", mit, ms, alap, ms / alap);
    else
        std::printf("  %-46s %9.1f ms\n", mit, ms);
    std::fflush(stdout);
}

class ZododonyilvMeres : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("ZODODO_MERES"))
            GTEST_SKIP() << "timing only: scripts/benchmark.sh";
        env = std::make_unique<teszt::TorzsKornyezet>();
        const std::pair<const char16_t*, const char16_t*> alap[] = {
            {u"Számla szűrés dátum intervallum", u"EV"},
            {u"Számla szűrés felajánlás mező", u"UGYFELNEV"},
            {u"Számlák áttekintésénél ugrás az elejére", u"0"},
            {u"Villámszűrés", u"0"},
        };
        for (const auto& [k, v] : alap)
            SetRegFuggo(true, u"Beállítások"_s, QString::fromUtf16(k), QString::fromUtf16(v));
        SetRegFuggo(true, u"GridParameter"_s, u"Zododonyilvantartas"_s, QString());
        m_regiSzures = SetZododoSzuresHorog({});
    }
    void TearDown() override
    {
        if (env)
            SetZododoSzuresHorog(m_regiSzures);
    }

    // Fills the company: the secondary indexes of the two tables are dropped for the fill and
    // made again from their own definitions, as the schema has them.
    void Feltoltes()
    {
        const int ev = QDate::currentDate().year();
        env->Sql(u"insert into DEVIZANEM (MEGNEVEZES, TIZEDESEAR, TIZEDESRESZ, TIZEDESVEG) values ('EUR', 2, 2, 2)"_s);
        env->Sql(u"insert into CSOPORTOK (ID, MEGNEVEZES, TIPUS) values (101, 'Belföld', 'K'), (102, 'Export', 'K'), "
                 "(103, 'Szolgáltatás', 'K'), (104, 'Nagyker', 'U')"_s);
        env->Sql(u"insert into UGYFEL (ID, SZLANEV, SZLAORSZAG, SZLAIRSZ, SZLAVAROS, SZLACIM, ADOSZAM, CSOPORT1) "
                 "select k, "_s
                     + kPartnerNev.arg(u"k"_s)
                     + u", 'Magyarország', (1000 + k % 9000)::text, 'Budapest', 'Fő utca ' || k, "
                       "lpad(k::text, 8, '0') || '-2-41', case when k % 3 = 0 then 104 else 0 end "
                       "from generate_series(1, ?) k"_s,
                 {kPartnerek});
        QStringList indexek;
        {
            QSqlQuery q = LekerdezesFuttatas(
                env->ceg, u"select indexname, indexdef from pg_indexes where schemaname = current_schema() and "
                          "tablename in ('zododo', 'zododotetel') and not exists (select 1 from pg_constraint c "
                          "where c.conname = indexname) order by indexname"_s);
            QStringList torles;
            while (q.next()) {
                torles << q.value(0).toString();
                indexek << q.value(1).toString();
            }
            for (const QString& i : torles)
                LekerdezesFuttatas(env->ceg, u"drop index "_s + i);
        }
        const int afa = env->Sql(u"select min(ID) from AFAKULCS"_s).toInt();
        Sor("filling the invoices", MeresIdo([&] {
                LekerdezesFuttatas(env->ceg,
                                   u"with p as (select ?::int as folyoev, ?::int as evek, ?::int as darab, "
                                   "?::int as partnerek)"_s
                                       + kSzamlak.arg(kPartnerNev.arg(u"k"_s)),
                                   {ev, kEvek, kEvesSzamlak, kPartnerek});
            }));
        Sor("filling the lines", MeresIdo([&] { LekerdezesFuttatas(env->ceg, kTetelek, {afa}); }));
        Sor("indexes and statistics", MeresIdo([&] {
                for (const QString& i : indexek)
                    LekerdezesFuttatas(env->ceg, i);
                for (const char* t : {"ZODODO", "ZODODOTETEL", "UGYFEL"})
                    LekerdezesFuttatas(env->ceg, u"vacuum analyze "_s + QString::fromLatin1(t));
            }));
    }

    // The floor: the list's own select ordered on the server, every field of every row read by
    // the client (csakId: only the ids, what crosses the wire is the same). Answers the ids in
    // their order.
    std::vector<int> Alap(const TZododoSzuroAdatok& a, const QString& rendezes, int n, double* ms, bool csakId = false)
    {
        QStringList leiras;
        const TZododonyilvLekerdezes l = ZododonyilvListaLekerdezes(env->ceg, a, m_ablak->Listak,
                                                                    Main().FoDevizaTizedesVeg, leiras);
        std::vector<int> idk;
        *ms = MeresMedian(n, [&] {
            idk.clear();
            QSqlQuery q = PontosLekerdezes(env->ceg);
            q.setForwardOnly(true);
            LekerdezesFuttatas(q, l.Sql + u"\norder by "_s + rendezes + u", id"_s);
            const int mezok = csakId ? 1 : q.record().count();
            while (q.next()) {
                idk.push_back(q.value(0).toInt());
                for (int i = 1; i < mezok; ++i)
                    q.value(i);
            }
        });
        return idk;
    }

    std::vector<int> ModellSorrend() const
    {
        std::vector<int> idk;
        const TNyilvModell* m = m_ablak->Modell();
        idk.reserve(static_cast<size_t>(m->rowCount()));
        for (int sor = 0; sor < m->rowCount(); ++sor)
            idk.push_back(m->Ertek(sor, u"ID"_s).toInt());
        return idk;
    }

    double Megnyitas(int n)
    {
        return MeresMedian(n, [&] {
            m_ablak->VisszaallitandoId = 0;
            m_ablak->Frissites();
        });
    }

    teszt::UzenetFigyelo uzenetek;
    // made after the skip: the test run makes no company for it
    std::unique_ptr<teszt::TorzsKornyezet> env;
    std::unique_ptr<TZododonyilvForm> m_ablak;
    TZododoSzuresHorog m_regiSzures;
};

TEST_F(ZododonyilvMeres, TenYearsOfInvoices)
{
    std::printf("\nInvoice register, %d invoices with %d lines, %d partners\n", kEvek * kEvesSzamlak,
                3 * kEvek * kEvesSzamlak, kPartnerek);
    Feltoltes();
    std::printf("  %-46s %12s %12s %7s\n", "", "register", "floor", "ratio");

    Sor("first opening (window, current year)", MeresIdo([&] {
            m_ablak = std::make_unique<TZododonyilvForm>();
            m_ablak->InduloElsoalaphelyzet();
            m_ablak->resize(1280, 700);
            m_ablak->show();
        }));
    TZododonyilvForm& w = *m_ablak;
    const TZododoSzuroAdatok idoszak = w.SzuroAdatok;
    ASSERT_EQ(idoszak.Kelttol, QDate(QDate::currentDate().year(), 1, 1));

    // the current year
    double alap = 0;
    std::vector<int> sorrend = Alap(idoszak, u"kelt"_s, 5, &alap);
    Sor("opening the current year", Megnyitas(5), alap);
    double csakId = 0;
    Alap(idoszak, u"kelt"_s, 5, &csakId, true);
    Sor("  the floor with only the ids read", csakId);
    EXPECT_GT(sorrend.size(), size_t{kEvesSzamlak * 9 / 10});
    EXPECT_TRUE(ModellSorrend() == sorrend) << "the list's order by issue date is not the server's";
    EXPECT_EQ(w.Racs()->currentIndex().row(), w.Modell()->rowCount() - 1);
    {
        // Where the opening's time goes, step by step on the same connection.
        QSqlDatabase db = env->ceg;
        QStringList leiras;
        const double epites = MeresMedian(5, [&] {
            AdatbazisTranzakcio tr(db);
            ZododonyilvTempTablaKeszites(db, w.SzuroAdatok, w.Listak, Main().FoDevizaTizedesVeg, leiras);
            tr.commit();
        });
        Sor("  of which building #tempszamlak", epites);
        TNyilvModell m;
        Sor("  of which the ids and the issue dates",
            MeresMedian(5, [&] { m.Megnyitas(db, TempTablaForras(ZododonyilvTempTabla), u"KELT"_s, false); }));
        Sor("  of which the totals", MeresMedian(5, [&] { ZododonyilvOsszesites(db); }));
        int sor = 0;
        Sor("  of which a block of rows", MeresMedian(5, [&] {
                m.SorBetoltese(sor);
                sor += 1000;
            }));
    }

    // the incremental search on the sort field, with and without a match
    const QString nap = QDate::currentDate().addDays(-30).toString(Qt::ISODate);
    Sor("search on the issue date", MeresMedian(5, [&] { EXPECT_TRUE(w.PozicionalasElotagra(u"KELT"_s, nap)); }), alap);
    Sor("search without a match", MeresMedian(5, [&] { EXPECT_FALSE(w.PozicionalasElotagra(u"KELT"_s, u"1900"_s)); }),
        alap);

    // ordering by the partner's name in memory, the first time after each opening
    sorrend = Alap(idoszak, u"ugyfelnev"_s, 5, &alap);
    Sor("ordering by partner name",
        MeresMedian(
            5, [&] { w.Rendezes(u"UGYFELNEV"_s, u"ASC"_s); },
            [&] {
                w.Rendezes(u"KELT"_s, u"ASC"_s);
                m_ablak->Frissites();
            }),
        alap);
    EXPECT_TRUE(ModellSorrend() == sorrend) << "the list's Hungarian order is not the server's";
    Sor("the other direction", MeresMedian(5, [&] {
                                   w.Rendezes(u"UGYFELNEV"_s, u"DESC"_s);
                                   w.Rendezes(u"UGYFELNEV"_s, u"ASC"_s);
                               }) / 2);
    w.Rendezes(u"KELT"_s, u"ASC"_s);

    // the same period by the performance date
    TZododoSzuroAdatok teljesites = idoszak;
    teljesites.Teljesitestol = idoszak.Kelttol;
    teljesites.Teljesitesig = idoszak.Keltig;
    teljesites.Kelttol = teljesites.Keltig = QDate();
    sorrend = Alap(teljesites, u"kelt"_s, 5, &alap);
    w.SzuroAdatok = teljesites;
    Sor("opening the current year by performance date", Megnyitas(5), alap);
    EXPECT_TRUE(ModellSorrend() == sorrend);

    // a partner by the start of the name, over every year
    TZododoSzuroAdatok partner = idoszak;
    partner.Kelttol = partner.Keltig = QDate();
    partner.Ugyfelnev = u"kovács a"_s;
    partner.UgyfelnevSzurmod = ZododoSzurmod::Kezdodik;
    sorrend = Alap(partner, u"kelt"_s, 5, &alap);
    w.SzuroAdatok = partner;
    Sor("partner name starts with, every year", Megnyitas(5), alap);
    EXPECT_GT(sorrend.size(), size_t{1000});
    EXPECT_TRUE(ModellSorrend() == sorrend);

    // every year
    TZododoSzuroAdatok minden = idoszak;
    minden.Kelttol = minden.Keltig = QDate();
    sorrend = Alap(minden, u"kelt"_s, 3, &alap);
    w.SzuroAdatok = minden;
    Sor("opening every year", Megnyitas(3), alap);
    EXPECT_GT(sorrend.size(), size_t{kEvek * kEvesSzamlak * 9 / 10});
    EXPECT_EQ(static_cast<size_t>(w.Modell()->rowCount()), sorrend.size());

    w.close();
    for (const teszt::Uzenet& u : uzenetek.uzenetek)
        ADD_FAILURE() << u.szoveg.toStdString();
}

} // namespace
