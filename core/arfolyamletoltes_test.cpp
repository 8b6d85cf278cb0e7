/*
 * Covers the rate download from single text routines up to the whole run. The first tests feed
 * strings and saved sample pages to the parsing functions, and tables of times to the two
 * functions that decide when the daily download runs. The ArfolyamLetoltesTeszt fixture then joins
 * a local HTTPS server, a temporary folder and a company database: Oldal sets the page that the
 * server answers with, a download runs, and the tests look at the stored rows, the messages, the
 * number of requests and the leftover file. Global settings and the state in Main() are changed by
 * the fixture and put back in TearDown.
 */
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "companions/common/teszt/httpsteszt.h"
#include "tests/common/tarsprogramkornyezet.h"
#include "core/arfolyamletoltes.h"
#include "core/cegessema.h"
#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Finds the samples through the ZODODO_SOURCE_DIR environment variable, which must point to the
// source tree. A missing sample is recorded with ADD_FAILURE, because ASSERT cannot be used in a
// function that returns a value; the test then goes on with an empty text.
QString Fixture(const QString& nev)
{
    QFile f(qEnvironmentVariable("ZODODO_SOURCE_DIR") + QStringLiteral("/core/testdata/arfolyam/") + nev);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "hiányzó minta: " << nev.toStdString();
        return QString();
    }
    return QString::fromUtf8(f.readAll());
}

QStringList FixtureSorok(const QString& nev)
{
    return Fixture(nev).split(u'\n');
}

// Expected values are written as text, so they are exact decimals and never pass through a double.
Decimal D(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// ---------------------------------------------------------------------------------------------
// Text routines

TEST(ArfolyamSzoveg, SorTisztitasEsCimkek)
{
    EXPECT_EQ(HTMLSorTisztitas(QStringLiteral("\t\t<td class=\"date\">2024. március 15.</td>  ")),
              QStringLiteral("<TD CLASS=\"DATE\">2024. MÁRCIUS 15.</TD>"));
    EXPECT_EQ(HTMLCimkekTorlese(QStringLiteral("<TD><B>1 234,56</B></TD>")), QStringLiteral("1 234,56"));
    EXPECT_EQ(HTMLCimkekTorlese(QStringLiteral("<TH CLASS=\"HEAD\"> EUR </TH>")), QStringLiteral("EUR"));
    // An unclosed tag swallows the rest of the line.
    EXPECT_EQ(HTMLCimkekTorlese(QStringLiteral("12<TD")), QStringLiteral("12"));
}

// An empty QDate in vart means that the text must be refused.
struct DatumEset {
    const char* szoveg;
    QDate vart;
};

class ArfolyamDatum : public ::testing::TestWithParam<DatumEset> {};

TEST_P(ArfolyamDatum, Szovegbol)
{
    EXPECT_EQ(ArfolyamDatumSzovegbol(QString::fromUtf8(GetParam().szoveg)), GetParam().vart) << GetParam().szoveg;
}

// Each month stands here once in upper case, because the months are recognised by accentless
// fragments that must not be mistaken for each other: MÁJUS, JÚNIUS and JÚLIUS differ only in
// "JUS", "NIUS" and "LIUS". 29 February is accepted in 2024 and refused in 2023, which shows that
// the day is checked against the calendar.
INSTANTIATE_TEST_SUITE_P(
    Esetek, ArfolyamDatum,
    ::testing::Values(
        DatumEset{"2024. JANUÁR 2.", QDate(2024, 1, 2)}, DatumEset{"2024. FEBRUÁR 29.", QDate(2024, 2, 29)},
        DatumEset{"2024. MÁRCIUS 15.", QDate(2024, 3, 15)}, DatumEset{"2024. ÁPRILIS 30.", QDate(2024, 4, 30)},
        DatumEset{"2024. MÁJUS 1.", QDate(2024, 5, 1)}, DatumEset{"2024. JÚNIUS 3.", QDate(2024, 6, 3)},
        DatumEset{"2024. JÚLIUS 31.", QDate(2024, 7, 31)}, DatumEset{"2024. AUGUSZTUS 20.", QDate(2024, 8, 20)},
        DatumEset{"2024. SZEPTEMBER 9.", QDate(2024, 9, 9)}, DatumEset{"2024. OKTÓBER 23.", QDate(2024, 10, 23)},
        DatumEset{"2024. NOVEMBER 4.", QDate(2024, 11, 4)}, DatumEset{"2024. DECEMBER 31.", QDate(2024, 12, 31)},
        // Lower case as written on the page.
        DatumEset{"2024. március 15.", QDate(2024, 3, 15)},
        // Not dates: unknown month, impossible day, no year, no day.
        DatumEset{"2024. MARTIUS 15.", QDate()}, DatumEset{"2023. FEBRUÁR 29.", QDate()},
        DatumEset{"2024. ÁPRILIS 31.", QDate()}, DatumEset{"ÉV. MÁRCIUS 15.", QDate()},
        DatumEset{"2024. MÁRCIUS X.", QDate()}, DatumEset{"2024. MÁRCIUS", QDate()}, DatumEset{"", QDate()}));

// No value in vart means that the text is no number; that is different from "0", which is read as
// a number and dropped only later.
struct ErtekEset {
    const char* szoveg;
    std::optional<Decimal> vart;
};

TEST(ArfolyamSzoveg, ErtekSzovegbol)
{
    // The third text groups the thousands with a no-break space and must be read like the one with
    // a plain blank. "1,2,3" must not be cut down to a shorter number.
    const ErtekEset esetek[] = {
        {"381,58", D("381.58")}, {"1 234,56", D("1234.56")}, {"1\u00a0234,56", D("1234.56")}, {"244.68", D("244.68")},
        {"0", D("0")},           {"-2,5", D("-2.5")},        {"abc", std::nullopt},           {"", std::nullopt},
        {"-", std::nullopt},     {"1,2,3", std::nullopt},
    };
    for (const ErtekEset& e : esetek)
        EXPECT_EQ(ArfolyamErtekSzovegbol(QString::fromUtf8(e.szoveg)), e.vart) << e.szoveg;
}

TEST(ArfolyamKeres, Cim)
{
    const QString oldal = QStringLiteral("https://bank.example/arfolyam-tablazat");
    const QString alap = oldal + QStringLiteral("?deviza=rbCustom&datefrom=2024.01.01.&datetill=2024.12.31.&order=1");
    // Five names leave two: "Ft" and "HUF" are both the forint, and the last "EUR" repeats the
    // first "eur". The order of first appearance stays.
    EXPECT_EQ(ArfolyamKeresCim(oldal, 2024,
                               {QStringLiteral("eur"), QStringLiteral("Ft"), QStringLiteral("HUF"),
                                QStringLiteral("JPY"), QStringLiteral("EUR")}),
              alap + QStringLiteral("&customdeviza%5B%5D=EUR&customdeviza%5B%5D=JPY"));
    // Only the forint: nothing to ask.
    EXPECT_TRUE(ArfolyamKeresCim(oldal, 2024, {QStringLiteral("Ft"), QStringLiteral(" huf ")}).isEmpty());
    EXPECT_TRUE(ArfolyamKeresCim(oldal, 2024, {}).isEmpty());
    // A name that would change the query is encoded.
    EXPECT_EQ(ArfolyamKeresCim(oldal, 2024, {QStringLiteral("A&B")}),
              alap + QStringLiteral("&customdeviza%5B%5D=A%26B"));
    // An address that has a query of its own keeps it.
    EXPECT_TRUE(ArfolyamKeresCim(QStringLiteral("https://h/x?a=1"), 2025, {QStringLiteral("USD")})
                    .startsWith(QStringLiteral("https://h/x?a=1&deviza=rbCustom&datefrom=2025.01.01.")));
}

// ---------------------------------------------------------------------------------------------
// Reading the table

TEST(ArfolyamTablazat, MintaBeolvasasa)
{
    const ArfolyamTablazat t = ArfolyamTablazatBeolvasas(FixtureSorok(QStringLiteral("arfolyam2024.htm")));
    ASSERT_TRUE(t.fejlecMegvan);
    ASSERT_EQ(t.oszlopok.size(), 4);
    // The currencies in page order. JPY is quoted for 100 units, which makes it the column that
    // shows whether the unit row was matched to the right heads.
    const char* nevek[] = {"EUR", "GBP", "JPY", "USD"};
    const char* egysegek[] = {"1", "1", "100", "1"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.oszlopok[i].nev, QString::fromLatin1(nevek[i]));
        EXPECT_TRUE(t.oszlopok[i].egysegMegvan);
        EXPECT_EQ(t.oszlopok[i].egysegSzoveg, QString::fromLatin1(egysegek[i]));
    }
    ASSERT_EQ(t.napok.size(), 4);
    EXPECT_EQ(t.napok[2].datumSzoveg, QStringLiteral("2024. MÁRCIUS 15."));
    EXPECT_EQ(t.napok[2].ertekek, (QStringList{QStringLiteral("395,12"), QStringLiteral("462,30"),
                                               QStringLiteral("243,75"), QStringLiteral("361,47")}));
}

// The two numbers are the columns and the days that must come out of the page text.
struct TablazatEset {
    const char* nev;
    const char* html;
    int oszlopok;
    int napok;
};

TEST(ArfolyamTablazat, Szerkezet)
{
    // Every tag stands on a line of its own, as the reader compares whole lines. The page texts
    // are in lower case, so the cleaning of the lines is exercised too.
    const TablazatEset esetek[] = {
        // The head counts only inside the marked table.
        {"jelolo nelkul", "<table>\n<thead>\n<tr>\n<th></th>\n<th class=\"h\">EUR</th>\n</tr>\n</thead>\n", 0, 0},
        // No third head row: the unit stays 1 (not read).
        {"ket fejsor",
         "<table class=\"pricetable\">\n<thead>\n<tr>\n<th></th>\n<th class=\"h\">EUR</th>\n</tr>\n<tr>\n<th></th>\n"
         "<th class=\"n\">euró</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n<td>2024. január 2.</td>\n<td>381,58</td>\n</tr>\n"
         "</tbody>\n",
         1, 1},
        // Rows after the body end and after the page end are not read.
        {"torzs vege",
         "<table class=\"pricetable\">\n<thead>\n<tr>\n<th></th>\n<th class=\"h\">EUR</th>\n</tr>\n</thead>\n<tbody>\n"
         "<tr>\n<td>2024. január 2.</td>\n<td>1</td>\n</tr>\n</tbody>\n<tbody>\n<tr>\n<td>2024. január "
         "3.</td>\n<td>2</td>\n"
         "</tr>\n",
         1, 1},
        {"oldal vege",
         "<table class=\"pricetable\">\n<thead>\n<tr>\n<th></th>\n<th class=\"h\">EUR</th>\n</tr>\n</thead>\n</body>\n"
         "<tbody>\n<tr>\n<td>2024. január 2.</td>\n<td>1</td>\n</tr>\n",
         1, 0},
    };
    for (const TablazatEset& e : esetek) {
        const ArfolyamTablazat t = ArfolyamTablazatBeolvasas(QString::fromUtf8(e.html).split(u'\n'));
        EXPECT_EQ(t.oszlopok.size(), e.oszlopok) << e.nev;
        EXPECT_EQ(t.napok.size(), e.napok) << e.nev;
        // The header counts as found exactly when it gave at least one column.
        EXPECT_EQ(t.fejlecMegvan, e.oszlopok > 0) << e.nev;
        for (const ArfolyamOszlop& o : t.oszlopok)
            EXPECT_FALSE(o.egysegMegvan) << e.nev;
    }
}

// The last day of this sample has fewer cells than the table has columns. Its row must end at its
// own end tag with the two cells it has, and all four days must still be found.
TEST(ArfolyamTablazat, RovidSorNemNyeliElAKovetkezoNapot)
{
    const ArfolyamTablazat t = ArfolyamTablazatBeolvasas(FixtureSorok(QStringLiteral("arfolyam2024_hibas.htm")));
    ASSERT_EQ(t.napok.size(), 4);
    EXPECT_EQ(t.napok[3].datumSzoveg, QStringLiteral("2024. FEBRUÁR 5."));
    EXPECT_EQ(t.napok[3].ertekek.size(), 2);
}

// One expected rate, with the value for a single unit as text.
struct VartArfolyam {
    const char* deviza;
    QDate datum;
    const char* ertek;
};

// Compares in order, since the rates come by day and then by column. The sizes are asserted first:
// a shorter result would otherwise be indexed past its end.
void ArfolyamokEgyeznek(const QList<ArfolyamAdat>& kapott, const std::vector<VartArfolyam>& vart)
{
    ASSERT_EQ(kapott.size(), static_cast<qsizetype>(vart.size()));
    for (size_t i = 0; i < vart.size(); ++i) {
        EXPECT_EQ(kapott[i].deviza, QString::fromLatin1(vart[i].deviza)) << i;
        EXPECT_EQ(kapott[i].datum, vart[i].datum) << i;
        EXPECT_EQ(kapott[i].ertek, D(vart[i].ertek)) << i;
    }
}

TEST(ArfolyamKinyeres, CsakACegDevizai_EgysegSzerintOsztva)
{
    const ArfolyamTablazat t = ArfolyamTablazatBeolvasas(FixtureSorok(QStringLiteral("arfolyam2024.htm")));
    // The sample has four currencies but only two are asked for, so GBP and USD must vanish
    // without an error line. The JPY values are the cells divided by 100: 243,75 becomes 2.4375.
    const ArfolyamKinyeres k = ArfolyamokKinyerese(t, {QStringLiteral("EUR"), QStringLiteral("JPY")});
    EXPECT_TRUE(k.hibak.isEmpty()) << k.hibak.join(u'\n').toStdString();
    ArfolyamokEgyeznek(k.arfolyamok, {{"EUR", QDate(2024, 1, 2), "381.58"},
                                      {"JPY", QDate(2024, 1, 2), "2.4468"},
                                      {"EUR", QDate(2024, 1, 3), "379.85"},
                                      {"JPY", QDate(2024, 1, 3), "2.4311"},
                                      {"EUR", QDate(2024, 3, 15), "395.12"},
                                      {"JPY", QDate(2024, 3, 15), "2.4375"},
                                      {"EUR", QDate(2024, 8, 20), "393.04"},
                                      {"JPY", QDate(2024, 8, 20), "2.4255"}});
}

TEST(ArfolyamKinyeres, HibasCellakKimaradnakEsFelsorolodnak)
{
    const ArfolyamTablazat t = ArfolyamTablazatBeolvasas(FixtureSorok(QStringLiteral("arfolyam2024_hibas.htm")));
    const ArfolyamKinyeres k = ArfolyamokKinyerese(
        t, {QStringLiteral("CHF"), QStringLiteral("EUR"), QStringLiteral("JPY"), QStringLiteral("USD")});
    // Of the whole sample three rates survive. One bad cell costs only itself: on 1 February EUR
    // is lost but JPY is kept.
    ArfolyamokEgyeznek(k.arfolyamok, {{"JPY", QDate(2024, 2, 1), "12.3456"},
                                      {"EUR", QDate(2024, 2, 2), "388.47"},
                                      {"EUR", QDate(2024, 2, 5), "387.12"}});
    // The 0 of USD on 2 February is a number and is dropped silently.
    const QStringList vart{
        QStringLiteral("CHF: az egység (\"0\") nem értelmezhető, a deviza árfolyamai kimaradtak"),
        QStringLiteral("EUR, 2024.02.01.: az árfolyam (\"ABC\") nem értelmezhető"),
        QStringLiteral("USD, 2024.02.01.: az árfolyam (\"\") nem értelmezhető"),
        QStringLiteral("JPY, 2024.02.02.: az árfolyam (\"-\") nem értelmezhető"),
        QStringLiteral("\"2024. FEBRUÁR 30.\": a dátum nem értelmezhető, a nap árfolyamai kimaradtak"),
        QStringLiteral("JPY, 2024.02.05.: az árfolyam (\"\") nem értelmezhető"),
        QStringLiteral("USD, 2024.02.05.: az árfolyam (\"\") nem értelmezhető"),
    };
    // Joined into one text, so that a difference shows the full lists.
    EXPECT_EQ(k.hibak.join(u'\n').toStdString(), vart.join(u'\n').toStdString());
}

TEST(ArfolyamKinyeres, HibasEgysegek)
{
    // Empty, no number, negative and a fraction: each drops the column. The cell itself is good,
    // so the single error line can only come from the unit.
    for (const char* egyseg : {"", "abc", "-1", "1,5"}) {
        ArfolyamTablazat t;
        t.fejlecMegvan = true;
        t.oszlopok = {ArfolyamOszlop{QStringLiteral("EUR"), QString::fromLatin1(egyseg), true}};
        t.napok = {ArfolyamNap{QStringLiteral("2024. JANUÁR 2."), {QStringLiteral("381,58")}}};
        const ArfolyamKinyeres k = ArfolyamokKinyerese(t, {QStringLiteral("EUR")});
        EXPECT_TRUE(k.arfolyamok.isEmpty()) << egyseg;
        ASSERT_EQ(k.hibak.size(), 1) << egyseg;
        EXPECT_TRUE(k.hibak[0].startsWith(QStringLiteral("EUR: az egység"))) << egyseg;
    }
    // A currency that the company lacks gives no message, whatever its cells hold.
    ArfolyamTablazat t;
    t.fejlecMegvan = true;
    // Both the unit and the cell are unreadable here, so silence proves that the column is skipped
    // before either is looked at.
    t.oszlopok = {ArfolyamOszlop{QStringLiteral("GBP"), QStringLiteral("0"), true}};
    t.napok = {ArfolyamNap{QStringLiteral("2024. JANUÁR 2."), {QStringLiteral("abc")}}};
    const ArfolyamKinyeres k = ArfolyamokKinyerese(t, {QStringLiteral("EUR")});
    EXPECT_TRUE(k.arfolyamok.isEmpty());
    EXPECT_TRUE(k.hibak.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The daily automatic download: when it runs and how the state moves on

struct EsedekesEset {
    bool kenyszeritett;
    int allapot;
    QTime ido;
    bool vart;
};

TEST(AutomatikusArfolyam, Esedekes)
{
    // The neighbours of the limits matter most: state 1 is refused at 11:44 and accepted at 11:45,
    // while state 2 is still refused at 11:50 and must wait for 12:00. A forced call runs even
    // with state 0 and at any hour.
    const EsedekesEset esetek[] = {
        {true, 0, QTime(9, 0), true},     {true, 2, QTime(6, 0), true},     {false, 0, QTime(13, 0), false},
        {false, 1, QTime(11, 30), false}, {false, 1, QTime(11, 44), false}, {false, 1, QTime(11, 45), true},
        {false, 1, QTime(11, 50), true},  {false, 2, QTime(11, 50), false}, {false, 2, QTime(12, 0), true},
        {false, 1, QTime(12, 5), true},   {false, 3, QTime(23, 59), true},
    };
    for (const EsedekesEset& e : esetek)
        EXPECT_EQ(AutomatikusArfolyamLetoltesEsedekes(e.kenyszeritett, e.allapot, e.ido), e.vart)
            << e.kenyszeritett << " " << e.allapot << " " << e.ido.toString().toStdString();
}

struct AllapotEset {
    int allapot;
    QDateTime most;
    bool maiVan;
    int vart;
};

TEST(AutomatikusArfolyam, KovetkezoAllapot)
{
    // The weekday counts, so the dates are fixed: a Monday and the Sunday before it.
    const QDate hetfo(2024, 3, 18);
    const QDate vasarnap(2024, 3, 17);
    const AllapotEset esetek[] = {
        {0, QDateTime(hetfo, QTime(9, 0)), false, 1},   // weekday morning, no rate yet
        {0, QDateTime(hetfo, QTime(9, 0)), true, 0},    // today's rate is there
        {1, QDateTime(hetfo, QTime(11, 50)), false, 2}, // the 11:45 try
        {2, QDateTime(hetfo, QTime(12, 5)), false, 0},  // the 12:00 try ends the retries
        {1, QDateTime(hetfo, QTime(12, 5)), false, 0},
        {0, QDateTime(hetfo, QTime(13, 0)), false, 1},   // a company entered after noon gets one more try
        {0, QDateTime(vasarnap, QTime(9, 0)), false, 0}, // Sunday: nothing to wait for
        {1, QDateTime(vasarnap, QTime(11, 50)), false, 0},
    };
    for (const AllapotEset& e : esetek)
        EXPECT_EQ(ArfolyamLetoltesKovetkezoAllapot(e.allapot, e.most, e.maiVan), e.vart)
            << e.allapot << " " << e.most.toString(Qt::ISODate).toStdString();
}

// ---------------------------------------------------------------------------------------------
// The download against the local HTTPS server and a company database

class ArfolyamLetoltesTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Main() is shared by the whole test process, so its old values are kept for TearDown.
        m_regiCeg = Main().AktualisCegId;
        m_regiAllapot = Main().ArfolyamLetoltesAllapot;
        // The switch of the automatic download is stored per company, under a name that ends with
        // this number; the tests below write the same name.
        Main().AktualisCegId = 4711;
        // The answer file goes to a temporary folder, so its presence or absence afterwards can be
        // checked.
        SetRegFuggo(true, QStringLiteral("ArfolyamImport"), QStringLiteral("Mentés helye"), mappa.path());
        szerver = teszt::HttpsSzerver();
        ASSERT_NE(szerver->port(), 0);
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The usual currencies of the tests. HUF is among them to show that it is never asked for.
        Devizak({QStringLiteral("HUF"), QStringLiteral("EUR"), QStringLiteral("JPY"), QStringLiteral("USD")});
    }
    // GoogleTest calls this also when SetUp stopped at a failed ASSERT, so the global values are
    // put back in that case as well.
    void TearDown() override
    {
        Main().AktualisCegId = m_regiCeg;
        Main().ArfolyamLetoltesAllapot = m_regiAllapot;
        SetRegFuggo(false, QString(), QStringLiteral("MNB árfolyamtáblázat"),
                    QStringLiteral("https://www.mnb.hu/arfolyam-tablazat"));
        SetRegFuggo(true, QStringLiteral("ArfolyamImport"), QStringLiteral("Mentés helye"), QString());
        SetRegFuggo(true, QStringLiteral("ArfolyamImport"), QStringLiteral("Automatikus arfolyam frissites CEG4711"),
                    QStringLiteral("0"));
    }

    // Values are bound in the order of the question marks; a statement without values runs
    // directly. A failure ends only this helper, so the calling test continues.
    void Sql(const QString& sql, const QVariantList& ertekek = {})
    {
        QSqlQuery q(db);
        bool ok = false;
        if (ertekek.isEmpty()) {
            // DDL cannot be prepared.
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql);
            for (const QVariant& v : ertekek)
                q.addBindValue(v);
            ok = ok && q.exec();
        }
        ASSERT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // Replaces the whole list, so a test can call it again after SetUp has filled it; the ids
    // start from 1 each time.
    void Devizak(const QStringList& nevek)
    {
        Sql(QStringLiteral("delete from devizanem"));
        int id = 1;
        for (const QString& n : nevek)
            Sql(QStringLiteral("insert into devizanem (id, megnevezes) values (?, ?)"), {id++, n});
    }
    // The page the server answers with.
    void Oldal(const QString& html, int statusz = 200)
    {
        // The page travels inside the address itself: the server gets the status in the path and
        // the percent-encoded body in the query. The address therefore already has a "?", and the
        // download continues it with "&".
        SetRegFuggo(false, QString(), QStringLiteral("MNB árfolyamtáblázat"),
                    szerver->url(QStringLiteral("/v/%1?torzs=").arg(statusz))
                        + QString::fromLatin1(QUrl::toPercentEncoding(html)));
    }
    // The condition is pasted into the statement as SQL. A failed query gives -1, which no
    // expected count can equal.
    int Darab(const QString& feltetel = QStringLiteral("true"))
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select count(*) from arfolyam where ") + feltetel) || !q.next()) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return -1;
        }
        return q.value(0).toInt();
    }
    // Compares the currency exactly, in its stored case, so "eur" and "EUR" are different rows
    // here.
    Decimal Ertek(const QString& deviza, const QDate& datum)
    {
        QSqlQuery q(db);
        // Without this the driver could hand the numeric column over as a double and lose digits.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        q.prepare(QStringLiteral("select ertek from arfolyam where devizanem = ? and datum = ?"));
        q.addBindValue(deviza);
        q.addBindValue(datum);
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << "nincs árfolyam: " << deviza.toStdString() << " " << datum.toString().toStdString();
            return Decimal(-1);
        }
        return Decimal::FromVariant(q.value(0));
    }
    // Must follow the file name that Letoltes builds for the year 2024.
    QString ValaszFajl() const { return QDir(mappa.path()).filePath(QStringLiteral("arfolyam2024.htm")); }

    QTemporaryDir mappa;
    std::unique_ptr<teszt::TesztSzerver> szerver;
    // Declared before db, so the handle below is released first when the fixture is destroyed.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;

private:
    teszt::TarsProgramKornyezet m_tarsProgramok;
    int m_regiCeg = 0;
    int m_regiAllapot = 0;
};

TEST_F(ArfolyamLetoltesTeszt, BeszurjaAHianyzoArfolyamokat_MasodszorSemmit)
{
    Oldal(Fixture(QStringLiteral("arfolyam2024.htm")));
    // A rate typed in by hand (in lower case) stays as it is.
    Sql(QStringLiteral("insert into arfolyam (devizanem, datum, ertek) values ('eur', '2024-01-03', 380)"));
    teszt::UzenetFigyelo figyelo;
    QStringList folyamat;
    // Collects the start message and the end in one list, which also proves their order.
    const ArfolyamFolyamat f{[&](const QString& u) { folyamat << u; }, [&] { folyamat << QStringLiteral("vege"); }};

    EXPECT_TRUE(MNBArfolyamLetoltes(db, 2024, false, f));
    EXPECT_TRUE(figyelo.uzenetek.empty()) << figyelo.uzenetek.front().szoveg.toStdString();
    EXPECT_EQ(folyamat,
              (QStringList{QStringLiteral("MNB árfolyamok letöltése internetről..."), QStringLiteral("vege")}));
    // The answer file is removed after a successful run too.
    EXPECT_FALSE(QFile::exists(ValaszFajl()));
    ASSERT_EQ(szerver->keresek().size(), 1);

    // 4 days of 3 currencies, one of them already there; GBP is not a currency of the company.
    EXPECT_EQ(Darab(), 12);
    EXPECT_EQ(Darab(QStringLiteral("devizanem = 'GBP'")), 0);
    // The lower-case row was recognised as EUR, so no second rate was added for that day, and its
    // value 380 was not replaced by that of the page.
    EXPECT_EQ(Darab(QStringLiteral("lower(devizanem) = 'eur' and datum = '2024-01-03'")), 1);
    EXPECT_EQ(Ertek(QStringLiteral("eur"), QDate(2024, 1, 3)), Decimal(380));
    EXPECT_EQ(Ertek(QStringLiteral("EUR"), QDate(2024, 3, 15)), D("395.12"));
    EXPECT_EQ(Ertek(QStringLiteral("JPY"), QDate(2024, 3, 15)), D("2.4375"));
    EXPECT_EQ(Ertek(QStringLiteral("USD"), QDate(2024, 8, 20)), D("354.98"));

    // The page is asked for again, but all its rates are stored by now: nothing goes in, the
    // answer is false, and that is no reason for a message.
    EXPECT_FALSE(MNBArfolyamLetoltes(db, 2024, false));
    EXPECT_TRUE(figyelo.uzenetek.empty());
    EXPECT_EQ(Darab(), 12);
    EXPECT_EQ(szerver->keresek().size(), 2);
}

TEST_F(ArfolyamLetoltesTeszt, HibasCellakUzenetbenEgyszer)
{
    Devizak({QStringLiteral("Ft"), QStringLiteral("CHF"), QStringLiteral("EUR"), QStringLiteral("JPY"),
             QStringLiteral("USD")});
    Oldal(Fixture(QStringLiteral("arfolyam2024_hibas.htm")));
    {
        teszt::UzenetFigyelo figyelo;
        // True although cells were left out: the readable rates are stored and the message only
        // lists the rest.
        EXPECT_TRUE(MNBArfolyamLetoltes(db, 2024, false));
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        const teszt::Uzenet& u = figyelo.uzenetek.front();
        EXPECT_EQ(u.tipus, UzenetTipus::Figyelmeztetes);
        EXPECT_EQ(u.cim, QStringLiteral("Figyelmeztetés"));
        // Seven lines, the same as in the parsing test above; this is below the limit of 20, so no
        // closing line with a remainder is added.
        EXPECT_EQ(u.szoveg.count(QStringLiteral("\r- ")), 7) << u.szoveg.toStdString();
        EXPECT_TRUE(u.szoveg.contains(QStringLiteral("CHF: az egység (\"0\")"))) << u.szoveg.toStdString();
        EXPECT_TRUE(u.szoveg.contains(QStringLiteral("EUR, 2024.02.01.: az árfolyam (\"ABC\")")));
    }
    // "Ft" in the currency list changes nothing, as the forint is left out before the request.
    EXPECT_EQ(Darab(), 3);
    EXPECT_EQ(Darab(QStringLiteral("devizanem = 'CHF'")), 0);
    EXPECT_EQ(Ertek(QStringLiteral("JPY"), QDate(2024, 2, 1)), D("12.3456"));

    // Silent: the same rows would go in, and no message.
    Sql(QStringLiteral("delete from arfolyam"));
    // A new watcher, so the message of the first run is not counted here.
    teszt::UzenetFigyelo figyelo;
    EXPECT_TRUE(MNBArfolyamLetoltes(db, 2024, true));
    EXPECT_TRUE(figyelo.uzenetek.empty());
    EXPECT_EQ(Darab(), 3);
}

TEST_F(ArfolyamLetoltesTeszt, SikertelenLetoltes)
{
    // The companion writes no file for an error status.
    Oldal(QStringLiteral("nincs ilyen oldal"), 404);
    {
        teszt::UzenetFigyelo figyelo;
        EXPECT_FALSE(MNBArfolyamLetoltes(db, 2024, false));
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        const QString& s = figyelo.uzenetek.front().szoveg;
        EXPECT_TRUE(s.startsWith(QStringLiteral("Az árfolyam frissítéshez szükséges fájl letöltése nem "
                                                "sikerült!\r\rLehetséges okok:\r- nincs aktív internetkapcsolat\r")))
            << s.toStdString();
        // The request shown in the message is the full one. Its query starts with "&", because the
        // test address has a "?" already, and the currencies stand in the name order of the query
        // on DEVIZANEM, without HUF.
        EXPECT_TRUE(s.contains(
            QStringLiteral("- a weboldal (") + ArfolyamOldalCim()
            + QStringLiteral("&deviza=rbCustom&datefrom=2024.01.01.&datetill=2024.12.31.&order=1"
                             "&customdeviza%5B%5D=EUR&customdeviza%5B%5D=JPY&customdeviza%5B%5D=USD) nem elérhető\r")));
        EXPECT_TRUE(s.contains(QStringLiteral("\r- a ") + mappa.path()
                               + QStringLiteral(" könyvtárba nem rendelkezik írási jogosultsággal\r")));
        EXPECT_TRUE(s.endsWith(QStringLiteral("- az Internet Explorer böngésző Kapcsolat nélküli módba van állítva")));
    }
    // A failed download is not repeated within the same call.
    EXPECT_EQ(szerver->keresek().size(), 1);
    EXPECT_EQ(Darab(), 0);

    teszt::UzenetFigyelo figyelo;
    // The silent run fails in the same way but keeps the reason to itself.
    EXPECT_FALSE(MNBArfolyamLetoltes(db, 2024, true));
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

TEST_F(ArfolyamLetoltesTeszt, OldalTablazatNelkul)
{
    // The status is 200, so the download itself succeeds and the file exists; only the missing
    // table head reveals that this is not the rate page. The other message must come then, the one
    // that names the file.
    Oldal(QStringLiteral("<html>\n<body>\n<p>Karbantartás miatt az oldal nem érhető el.</p>\n</body>\n</html>\n"));
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(MNBArfolyamLetoltes(db, 2024, false));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek.front().szoveg,
              QStringLiteral("Az árfolyam frissítés a letöltött táblázat alapján nem lehetséges!\rA ") + ValaszFajl()
                  + QStringLiteral(" fájl sérült, vagy formátuma nem megfelelő!"));
    // Deleted on the early return as well.
    EXPECT_FALSE(QFile::exists(ValaszFajl()));
}

TEST_F(ArfolyamLetoltesTeszt, CsakForint_NemKerdez)
{
    Devizak({QStringLiteral("Ft"), QStringLiteral("huf")});
    Oldal(Fixture(QStringLiteral("arfolyam2024.htm")));
    teszt::UzenetFigyelo figyelo;
    bool vege = false;
    // The start callback is left empty, which must be allowed, and the end is still signalled
    // although there was nothing to download.
    EXPECT_FALSE(MNBArfolyamLetoltes(db, 2024, false, {{}, [&] { vege = true; }}));
    EXPECT_TRUE(vege);
    EXPECT_TRUE(figyelo.uzenetek.empty());
    // No currency to ask for, so not even a request without currencies may go out.
    EXPECT_TRUE(szerver->keresek().isEmpty());
    EXPECT_EQ(Darab(), 0);
}

TEST_F(ArfolyamLetoltesTeszt, AdatbazisHibaTovabbmegy_AFolyamatAblakBezarul)
{
    // Makes the very first query of the download fail.
    Sql(QStringLiteral("drop table devizanem"));
    bool vege = false;
    // This error is not turned into a message but reaches the caller, and the end callback has to
    // run while the exception passes through.
    EXPECT_THROW(MNBArfolyamLetoltes(db, 2024, false, {{}, [&] { vege = true; }}), AdatbazisHiba);
    EXPECT_TRUE(vege);
}

TEST_F(ArfolyamLetoltesTeszt, AutomatikusNapiLetoltes)
{
    Oldal(Fixture(QStringLiteral("arfolyam2024.htm")));
    const QString kapcsolo = QStringLiteral("Automatikus arfolyam frissites CEG4711");
    bool jog = true;
    // Refers to jog, so the test can grant or take away the right between the calls.
    auto jogosult = [&jog] { return jog; };
    teszt::UzenetFigyelo figyelo;

    // Switched off, or no right: nothing is asked.
    Main().ArfolyamLetoltesAllapot = 0;
    // The switch has not been written yet, so its default "0" applies. The call is forced and
    // would be due, hence only the switch can stop it.
    AutomatikusArfolyamLetoltes(true, db, QDateTime(QDate(2024, 3, 18), QTime(9, 0)), jogosult);
    SetRegFuggo(true, QStringLiteral("ArfolyamImport"), kapcsolo, QStringLiteral("1"));
    jog = false;
    // Now the switch is on and only the right is missing.
    AutomatikusArfolyamLetoltes(true, db, QDateTime(QDate(2024, 3, 18), QTime(9, 0)), jogosult);
    EXPECT_TRUE(szerver->keresek().isEmpty());
    EXPECT_EQ(Main().ArfolyamLetoltesAllapot, 0);
    jog = true;

    // Monday 18 March has no rate in the table: entry at 9:00, then the retries.
    AutomatikusArfolyamLetoltes(true, db, QDateTime(QDate(2024, 3, 18), QTime(9, 0)), jogosult);
    // The forced call at 9:00 stores the twelve rates, but none is of 18 March, so the state goes
    // from 0 to 1 and a retry is pending.
    EXPECT_EQ(szerver->keresek().size(), 1);
    EXPECT_EQ(Darab(), 12);
    EXPECT_EQ(Main().ArfolyamLetoltesAllapot, 1);
    // Too early for state 1: neither a request nor a change of the state.
    AutomatikusArfolyamLetoltes(false, db, QDateTime(QDate(2024, 3, 18), QTime(11, 30)), jogosult);
    EXPECT_EQ(szerver->keresek().size(), 1);
    EXPECT_EQ(Main().ArfolyamLetoltesAllapot, 1);
    // Past 11:45, so the early try runs; with the rate still missing the state becomes 2.
    AutomatikusArfolyamLetoltes(false, db, QDateTime(QDate(2024, 3, 18), QTime(11, 50)), jogosult);
    EXPECT_EQ(szerver->keresek().size(), 2);
    EXPECT_EQ(Main().ArfolyamLetoltesAllapot, 2);
    // The noon try is the last: the state returns to 0 although the rate never came.
    AutomatikusArfolyamLetoltes(false, db, QDateTime(QDate(2024, 3, 18), QTime(12, 5)), jogosult);
    EXPECT_EQ(szerver->keresek().size(), 3);
    EXPECT_EQ(Main().ArfolyamLetoltesAllapot, 0);
    // With state 0 an unforced call does nothing, so the count of requests stays at three.
    AutomatikusArfolyamLetoltes(false, db, QDateTime(QDate(2024, 3, 18), QTime(14, 0)), jogosult);
    EXPECT_EQ(szerver->keresek().size(), 3);

    // A day whose rate arrived: nothing pending.
    AutomatikusArfolyamLetoltes(true, db, QDateTime(QDate(2024, 3, 15), QTime(9, 0)), jogosult);
    // 15 March is in the sample. Without its rate this forced morning call would have set the
    // state to 1.
    EXPECT_EQ(Main().ArfolyamLetoltesAllapot, 0);
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

TEST_F(ArfolyamLetoltesTeszt, AutomatikusHibaElnyelveAzAllapotMarad)
{
    SetRegFuggo(true, QStringLiteral("ArfolyamImport"), QStringLiteral("Automatikus arfolyam frissites CEG4711"),
                QStringLiteral("1"));
    teszt::UzenetFigyelo figyelo;
    // A download that fails shows nothing and still moves the state on.
    Oldal(QStringLiteral("x"), 500);
    Main().ArfolyamLetoltesAllapot = 0;
    // The failed download returns false and does not throw, so the state is computed as usual:
    // Monday morning without a rate gives 1.
    AutomatikusArfolyamLetoltes(true, db, QDateTime(QDate(2024, 3, 18), QTime(9, 0)), [] { return true; });
    EXPECT_EQ(Main().ArfolyamLetoltesAllapot, 1);
    // A database error is swallowed and leaves the state as it was.
    Sql(QStringLiteral("drop table devizanem"));
    // State 1 at 11:50 is due, so the call really gets to the missing table. Had the state been
    // computed, it would be 2 now.
    AutomatikusArfolyamLetoltes(false, db, QDateTime(QDate(2024, 3, 18), QTime(11, 50)), [] { return true; });
    EXPECT_EQ(Main().ArfolyamLetoltesAllapot, 1);
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

} // namespace
