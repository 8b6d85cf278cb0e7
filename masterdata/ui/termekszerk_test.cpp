/*
 * Tests the product editor in three layers: price and photo rules on plain values, then checks and
 * saves against a database, then the window driven by simulated keys and clicks. The database
 * fixture owns the test environment k, and the window fixture builds on it, so window tests can
 * set up rows with SQL, act through the form and read the stored result back. Settings, user
 * rights and rows have to be in place before the window is opened, because it loads them when
 * shown. A message watcher stands in for the user: it collects the message boxes and gives a
 * preset answer to questions.
 */
#include "masterdata/ui/termekszerk.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/ui/kepgalleria.h"
#include "masterdata/ui/nyilvantartas.h"
#include "masterdata/termekszerklogika.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Prices are written as text so that expected values such as 0.06 stay exact and never pass
// through a double.
Decimal D(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// ---------------------------------------------------------------------------------------------
// Price pairs and multipliers

struct ArParEset {
    // Not only a label: the test looks for "0,05" in it to choose the rows that get the extra
    // check on the VAT amount.
    const char* nev;
    bool bruttoMod;
    int tizedes;
    // Deliberately may carry more decimals than tizedes, since rounding the entered side is part
    // of the calculation: 10.005 comes back as 10.01.
    const char* bevitt; // the entered side
    const char* kulcs;
    const char* netto;
    const char* brutto;
};

TEST(TermekszerkArak, ArParokTablaja)
{
    // The entered side is rounded first and the other side follows from it. Net 10.005 becomes
    // 10.01, its VAT 2.7027 rounds to 2.70, and the gross is 12.71. Backwards, gross 1000 with no
    // decimals gives 1000 / 1.27 = 787.4, so net 787. Negative prices mirror the positive ones, so
    // rounding must not depend on the sign.
    const ArParEset esetek[] = {
        {"netto 100, 27%, N=2", false, 2, "100", "27", "100", "127"},
        {"netto 0,05: afa 0,01", false, 2, "0.05", "27", "0.05", "0.06"},
        {"netto kerekitese", false, 2, "10.005", "27", "10.01", "12.71"},
        {"brutto 1000, 27%, N=0", true, 0, "1000", "27", "787", "1000"},
        {"brutto 1270, 27%, N=0", true, 0, "1270", "27", "1000", "1270"},
        {"negativ netto", false, 2, "-100", "27", "-100", "-127"},
        {"negativ netto 0,05", false, 2, "-0.05", "27", "-0.05", "-0.06"},
        {"negativ brutto", true, 0, "-1000", "27", "-787", "-1000"},
        {"adomentes", false, 2, "12.34", "0", "12.34", "12.34"},
    };
    for (const ArParEset& e : esetek) {
        SCOPED_TRACE(e.nev);
        const TArPar p = e.bruttoMod ? ArParBruttobol(e.tizedes, D(e.bevitt), D(e.kulcs))
                                     : ArParNettobol(e.tizedes, D(e.bevitt), D(e.kulcs));
        EXPECT_EQ(p.Netto, D(e.netto));
        EXPECT_EQ(p.Brutto, D(e.brutto));
        // 27% of 0.05 is 0.0135, which rounds to 0.01. The absolute value lets the negative row,
        // where the difference is -0.01, share the check.
        if (!e.bruttoMod && QByteArray(e.nev).contains("0,05")) {
            EXPECT_EQ((p.Brutto - p.Netto).Abs(), D("0.01"));
        }
    }
}

TEST(TermekszerkArak, AfaValtasUjraszamol)
{
    // Net mode: the net stays, the gross follows; gross mode the other way round.
    EXPECT_EQ(ArParUjraszamitasa(false, 2, {D("100"), D("127")}, D("5")), (TArPar{D("100"), D("105")}));
    // The gross of 1000 is kept and the net is worked out again: 1000 / 1.05 = 952.38, so 952
    // without decimals. The old net of 787 plays no part in the result.
    EXPECT_EQ(ArParUjraszamitasa(true, 0, {D("787"), D("1000")}, D("5")), (TArPar{D("952"), D("1000")}));
}

TEST(TermekszerkArak, Arszorzok)
{
    // The setting holds hundredths of a percent, so 11000 means 110% and 9050 means 90.5%.
    EXPECT_EQ(ArszorzoSzazalek(QStringLiteral("11000")), D("110"));
    EXPECT_EQ(ArszorzoSzazalek(QStringLiteral("9050")), D("90.5"));
    // Zero, empty, non-numeric and negative settings all come out as zero, the value that switches
    // the multiplier off.
    for (const char* nulla : {"0", "", "abc", "-500"})
        EXPECT_TRUE(ArszorzoSzazalek(QString::fromLatin1(nulla)).IsZero()) << nulla;

    // The multiplier acts on the mode's leading side and the other side is derived from the
    // product: 200 * 1.1 = 220 net, then 220 * 1.27 = 279.4 gross.
    const std::optional<TArPar> netto = SzorzottArPar(false, 2, {D("200"), D("254")}, D("110"), D("27"));
    ASSERT_TRUE(netto);
    EXPECT_EQ(*netto, (TArPar{D("220"), D("279.4")}));
    // In gross mode 1000 * 1.1 = 1100 comes first and the net is 1100 / 1.27 = 866.14, so 866.
    // Multiplying the old net would give 865.7 and the same rounded figure, but by a different
    // path.
    const std::optional<TArPar> brutto = SzorzottArPar(true, 0, {D("787"), D("1000")}, D("110"), D("27"));
    ASSERT_TRUE(brutto);
    EXPECT_EQ(*brutto, (TArPar{D("866"), D("1100")}));
    const std::optional<TArPar> negativ = SzorzottArPar(false, 2, {D("-200"), D("-254")}, D("110"), D("27"));
    ASSERT_TRUE(negativ);
    EXPECT_EQ(*negativ, (TArPar{D("-220"), D("-279.4")}));
    // A zero multiplier yields no pair at all rather than a pair of zeros, so a caller can leave
    // the target row as it is.
    EXPECT_FALSE(SzorzottArPar(false, 2, {D("200"), D("254")}, Decimal(), D("27")));
}

TEST(TermekszerkArak, ArKorlat)
{
    // The limit is exclusive and applies to both signs: 100,000,000,000 is already refused, while
    // 99,999,999,999.9999 still passes.
    EXPECT_FALSE(ArKorlatEllenorzes(D("100000000000")));
    EXPECT_FALSE(ArKorlatEllenorzes(D("-100000000000")));
    EXPECT_TRUE(ArKorlatEllenorzes(D("99999999999")));
    EXPECT_TRUE(ArKorlatEllenorzes(D("-99999999999.9999")));
}

TEST(TermekszerkArak, ArSzovegbol)
{
    // Spaces between digit groups are dropped, and both comma and point serve as the decimal sign.
    EXPECT_EQ(ArSzovegbol(QStringLiteral("1 234,5")), D("1234.5"));
    EXPECT_EQ(ArSzovegbol(QStringLiteral("12.30")), D("12.3"));
    EXPECT_EQ(ArSzovegbol(QStringLiteral("-7")), D("-7"));
    // Empty text is a valid zero, unlike "12a", which gives no value at all. Code that calls this
    // must keep the two cases apart.
    EXPECT_EQ(ArSzovegbol(QString()), Decimal());
    EXPECT_FALSE(ArSzovegbol(QStringLiteral("12a")));
}

// ---------------------------------------------------------------------------------------------
// Photo rules

TEST(TermekszerkKep, ElfogadasiSzabaly)
{
    struct Eset {
        QSize meret;
        qint64 bajt;
        KepElfogadas vart;
    };
    // Both limits are inclusive: 1024x768 pixels and 204800 bytes (200 * 1024) pass, one more of
    // either fails. Pixels are judged before bytes, so the 1025 pixel wide image of 300000 bytes
    // is reported for its dimensions. An empty size means the image could not be read.
    const Eset esetek[] = {
        {{1024, 768}, 204800, KepElfogadas::Elfogadva},    {{1, 1}, 1, KepElfogadas::Elfogadva},
        {{1025, 768}, 1000, KepElfogadas::TulNagyMeret},   {{1024, 769}, 1000, KepElfogadas::TulNagyMeret},
        {{1025, 768}, 300000, KepElfogadas::TulNagyMeret}, {{1024, 768}, 204801, KepElfogadas::TulNagyFajl},
        {{0, 0}, 0, KepElfogadas::BetoltesHiba},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(KepElfogadasa(e.meret, e.bajt), e.vart)
            << e.meret.width() << "x" << e.meret.height() << " " << e.bajt;
    EXPECT_EQ(
        KepElfogadasUzenet(KepElfogadas::TulNagyMeret),
        QStringLiteral("A kép mérete nem haladhatja meg a 1024x768 pixel méretet!\nKérem, adjon meg egy másik képet!"));
    EXPECT_EQ(KepElfogadasUzenet(KepElfogadas::TulNagyFajl),
              QStringLiteral("A kép mérete nem haladhatja meg a 200 kByte-ot!\nKérem, adjon meg egy másik képet!"));
    EXPECT_EQ(KepElfogadasUzenet(KepElfogadas::BetoltesHiba), QStringLiteral("A kép betöltése nem sikerült!"));
}

// Builds a test photo in memory. A plain fill compresses to very little, while zajos fills it with
// random pixels that JPEG can hardly compress, which is how a photo of permitted dimensions gets
// past the byte limit.
QByteArray Jpeg(int w, int h, bool zajos = false, int minoseg = 75, QColor szin = Qt::darkCyan)
{
    QImage kep(w, h, QImage::Format_RGB32);
    kep.fill(szin);
    if (zajos) {
        // The fixed seed gives the same pixels on every run, so the file size does not drift
        // around the limit.
        QRandomGenerator r(42);
        for (int y = 0; y < h; ++y) {
            // Format_RGB32 stores each pixel in 32 bits, which makes the cast to QRgb valid.
            // Another format would need another way of writing the row.
            auto* sor = reinterpret_cast<QRgb*>(kep.scanLine(y));
            for (int x = 0; x < w; ++x)
                sor[x] = 0xff000000u | r.generate();
        }
    }
    QByteArray b;
    // The buffer writes straight into b, so b has to be declared first and outlive it.
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(kep.save(&buf, "JPG", minoseg));
    return b;
}

// Writes adat unchanged under the given name, so the extension and the real content may disagree.
// The file is closed when f goes out of scope on return, so the caller can read the complete
// content by the returned path. The file lives only as long as dir.
QString Fajlba(const QTemporaryDir& dir, const QString& nev, const QByteArray& adat)
{
    const QString ut = dir.filePath(nev);
    QFile f(ut);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(adat);
    return ut;
}

TEST(TermekszerkKep, FajlBetoltese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TKepFajl jo = KepFajlBetoltese(Fajlba(dir, QStringLiteral("jo.jpg"), Jpeg(1024, 768)));
    EXPECT_EQ(jo.Eredmeny, KepElfogadas::Elfogadva);
    EXPECT_EQ(jo.Meret, QSize(1024, 768));
    EXPECT_FALSE(jo.Jpeg.isEmpty());

    EXPECT_EQ(KepFajlBetoltese(Fajlba(dir, QStringLiteral("szeles.jpg"), Jpeg(1025, 768))).Eredmeny,
              KepElfogadas::TulNagyMeret);
    EXPECT_EQ(KepFajlBetoltese(Fajlba(dir, QStringLiteral("magas.jpg"), Jpeg(1024, 769))).Eredmeny,
              KepElfogadas::TulNagyMeret);
    const QByteArray nagy = Jpeg(1024, 768, true, 100);
    // Guards the next check: if the noisy image fitted the byte limit, the refusal for file size
    // would not be exercised. Its dimensions are exactly at the limit, so only the bytes can be at
    // fault.
    ASSERT_GT(nagy.size(), KepMaxBajt);
    EXPECT_EQ(KepFajlBetoltese(Fajlba(dir, QStringLiteral("nagy.jpg"), nagy)).Eredmeny, KepElfogadas::TulNagyFajl);

    // PNG data under a JPEG name, junk, and a missing file are no photos.
    QImage png(10, 10, QImage::Format_RGB32);
    // At 10x10 pixels the image is far below both limits, which leaves its format as the only
    // ground for refusal.
    png.fill(Qt::red);
    QByteArray pngAdat;
    QBuffer pb(&pngAdat);
    pb.open(QIODevice::WriteOnly);
    png.save(&pb, "PNG");
    EXPECT_EQ(KepFajlBetoltese(Fajlba(dir, QStringLiteral("png.jpg"), pngAdat)).Eredmeny, KepElfogadas::BetoltesHiba);
    EXPECT_EQ(KepFajlBetoltese(Fajlba(dir, QStringLiteral("szemet.jpg"), "nem kep")).Eredmeny,
              KepElfogadas::BetoltesHiba);
    EXPECT_EQ(KepFajlBetoltese(dir.filePath(QStringLiteral("nincs.jpg"))).Eredmeny, KepElfogadas::BetoltesHiba);
    // The folder keeps its closing slash, the same form in which the window remembers it for the
    // next choice.
    EXPECT_EQ(KepUtvonalMappa(dir.filePath(QStringLiteral("jo.jpg"))), dir.path() + u'/');
}

// ---------------------------------------------------------------------------------------------
// Database rules

class TermekszerkDb : public ::testing::Test {
protected:
    // GoogleTest creates a new fixture object for each test, so each test gets its own
    // environment. k.ceg is the connection handed to the functions under test.
    teszt::TorzsKornyezet k;

    // Statements that cannot be prepared (ALTER).
    void Kozvetlen(const QString& sql)
    {
        QSqlQuery q(k.ceg);
        // ASSERT leaves only this helper, not the calling test. A failed statement is reported
        // here, but the test carries on after the call.
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    // Returns the stored bytes as they are, so tests can demand exact equality and would notice a
    // photo that was encoded again on its way to the table.
    QByteArray Fenykep(int termekId)
    {
        return k.Sql(QStringLiteral("select kep1 from fenykepek where termekid = ?"), {termekId}).toByteArray();
    }
    // Counting the rows shows what the bytes alone cannot: that a replaced photo left no second
    // row behind, or that no row was created at all.
    int FenykepDb(int termekId)
    {
        return k.Sql(QStringLiteral("select count(*) from fenykepek where termekid = ?"), {termekId}).toInt();
    }
    // Looks the rate up by its short name so that tests do not depend on ids. An empty value
    // becomes 0, which the check treats as no rate chosen.
    int Afa(const char* rovid)
    {
        return k.Sql(QStringLiteral("select id from afakulcs where rovidnev = ?"), {QString::fromUtf8(rovid)}).toInt();
    }
    // The smallest row that passes the check: name, unit and VAT rate. No id is set, so saving it
    // creates a new product.
    TTermekAdatok Jo()
    {
        TTermekAdatok a;
        a.Megnevezes = QStringLiteral("Csavar");
        a.Mee = QStringLiteral("db");
        a.Afakod = Afa("27%");
        return a;
    }
};

TEST_F(TermekszerkDb, EllenorzesSorrendjeEsUzenetei)
{
    struct Eset {
        const char* nev;
        // Spoils a valid row. Most cases also spoil a field that is checked later, so that the
        // expected place proves the order of the checks and not just their presence.
        std::function<void(TTermekAdatok&)> rontas;
        TermekHibaHely hely;
        // Numbers the price fields row by row, net before gross, from 0; -1 when the fault is not
        // in a price. The gross of the second row is therefore 1 * 2 + 1 = 3.
        int arSorszam;
        const char* uzenet;
    };
    // The order that follows from the cases is name, prices, unit, VAT rate. In the case with two
    // bad prices, the gross of the second row (3) is reported and not the net of the third (4), so
    // the first fault wins.
    const Eset esetek[] = {
        {"ures nev (sortores is)",
         [](TTermekAdatok& a) {
             a.Megnevezes = QStringLiteral(" \r\n ");
             a.Mee.clear();
         },
         TermekHibaHely::Megnevezes, -1, "Kérem, adja meg a szolgáltatás vagy termék megnevezését!"},
        {"netto 1 tul nagy",
         [](TTermekAdatok& a) {
             a.Ar[0].Netto = D("100000000000");
             a.Mee.clear();
         },
         TermekHibaHely::Ar, 0, "A megadott szám túl nagy!"},
        {"brutto 2 tul nagy",
         [](TTermekAdatok& a) {
             a.Ar[1].Brutto = D("-100000000000");
             a.Ar[2].Netto = D("1e12");
         },
         TermekHibaHely::Ar, 3, "A megadott szám túl nagy!"},
        {"ures mee",
         [](TTermekAdatok& a) {
             a.Mee = QStringLiteral("  ");
             a.Afakod = 0;
         },
         TermekHibaHely::Mee, -1, "Kérem, adja meg a mennyiségi egységet (pl. db, kg, óra, stb.)!"},
        {"nincs afa", [](TTermekAdatok& a) { a.Afakod = 0; }, TermekHibaHely::Afakod, -1,
         "Kérem, határozza meg a tételhez tartozó ÁFA kulcsot!"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        TTermekAdatok a = Jo();
        e.rontas(a);
        const TTermekEllenorzes r = TermekAdatokEllenorzese(k.ceg, a, {});
        EXPECT_EQ(r.Hely, e.hely);
        EXPECT_EQ(r.ArSorszam, e.arSorszam);
        EXPECT_EQ(r.Uzenet, QString::fromUtf8(e.uzenet));
    }
    TTermekAdatok a = Jo();
    // Values just inside the limit pass on both sides. The opposite signs show that this check
    // does not compare net with gross.
    for (TArPar& p : a.Ar)
        p = {D("99999999999"), D("-99999999999")};
    a.Megnevezes = QStringLiteral("  Hosszú\r\nnév ");
    a.Termekkod = QStringLiteral(" K1\n");
    // The check also tidies the row it is given: outer spaces go and a line break inside the name
    // becomes a single space. Callers must therefore save the row as it is after the check, not a
    // copy taken before.
    EXPECT_TRUE(TermekAdatokEllenorzese(k.ceg, a, {}).Ervenyes());
    EXPECT_EQ(a.Megnevezes, QStringLiteral("Hosszú név"));
    EXPECT_EQ(a.Termekkod, QStringLiteral("K1"));
}

TEST_F(TermekszerkDb, AzonosNevEsKodTiltasa)
{
    const int masik = k.Termek(QStringLiteral("Árvíztűrő Tükörfúrógép"));
    // The other product is marked hidden on purpose: hidden products still reserve their name and
    // code.
    k.Sql(QStringLiteral("update termek set termekkod = 'ABC-1', torolt = 'T' where id = ?"), {masik});
    const int sajat = k.Termek(QStringLiteral("Saját"));

    TTermekAdatok a = Jo();
    a.Megnevezes = QStringLiteral("árvíztűrő tükörfúrógép");
    a.Termekkod = QStringLiteral("abc-1");
    // Without the bans both may repeat.
    EXPECT_TRUE(TermekAdatokEllenorzese(k.ceg, a, {false, false}).Ervenyes());

    // The names differ only in letter case, accented letters included, and still count as equal.
    TTermekEllenorzes r = TermekAdatokEllenorzese(k.ceg, a, {true, false});
    EXPECT_EQ(r.Hely, TermekHibaHely::Megnevezes);
    EXPECT_EQ(r.Uzenet, QStringLiteral("Ilyen nevű megnevezés már szerepel a nyilvántartásban!"));
    r = TermekAdatokEllenorzese(k.ceg, a, {false, true});
    EXPECT_EQ(r.Hely, TermekHibaHely::Termekkod);
    EXPECT_EQ(r.Uzenet, QStringLiteral("Ilyen nevű termékkód már szerepel a nyilvántartásban!"));

    // The product itself is no duplicate; accents count; a quote is just a character.
    a.Id = masik;
    // With the id of the matching product the row is compared only with the others, so an
    // unchanged product can be saved again under both bans.
    EXPECT_TRUE(TermekAdatokEllenorzese(k.ceg, a, {true, true}).Ervenyes());
    a.Id = sajat;
    a.Megnevezes = QStringLiteral("Arvizturo Tukorfurogep");
    // The text would change the meaning of a query assembled from strings. Passing here shows it
    // is compared as a plain value.
    a.Termekkod = QStringLiteral("x' or '1'='1");
    EXPECT_TRUE(TermekAdatokEllenorzese(k.ceg, a, {true, true}).Ervenyes());
}

TEST_F(TermekszerkDb, MentesEsVerzio)
{
    TTermekAdatok a = Jo();
    a.Termekkod = QStringLiteral("K-7");
    // Four decimals have to survive the round trip, more than the two used by default when prices
    // are displayed.
    a.Ar[0] = {D("1234.5678"), D("1567.9")};
    a.Ar[2] = {D("-3"), D("-3.81")};
    a.NincsKedvezmeny = true;
    a.Megjegyzes = QStringLiteral("belső");
    // Saving a row without an id inserts it and writes the new id back into a, which the following
    // lines rely on.
    ASSERT_EQ(TermekMentese(k.ceg, a), TermekMentesEredmeny::Mentve);
    ASSERT_GT(a.Id, 0);
    std::optional<TTermekAdatok> b = TermekBetoltese(k.ceg, a.Id);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Megnevezes, a.Megnevezes);
    EXPECT_EQ(b->Termekkod, QStringLiteral("K-7"));
    EXPECT_EQ(b->Ar[0], a.Ar[0]);
    EXPECT_EQ(b->Ar[2], a.Ar[2]);
    EXPECT_TRUE(b->NincsKedvezmeny);
    // An empty text is stored as null, not as an empty string.
    EXPECT_TRUE(k.Sql(QStringLiteral("select vtsz from termek where id = ?"), {a.Id}).isNull());

    // Two editors loaded the same version: the second one is refused.
    TTermekAdatok elso = *b, masodik = *b;
    elso.Megnevezes = QStringLiteral("Első");
    masodik.Megnevezes = QStringLiteral("Második");
    EXPECT_EQ(TermekMentese(k.ceg, elso), TermekMentesEredmeny::Mentve);
    // A successful save raises BuildNo in the caller's row as well as in the table. That is why
    // elso can be saved again below without reloading, while masodik still carries the old number
    // and is refused.
    EXPECT_EQ(elso.BuildNo, b->BuildNo + 1);
    EXPECT_EQ(TermekMentese(k.ceg, masodik), TermekMentesEredmeny::Modositva);
    EXPECT_EQ(k.Sql(QStringLiteral("select megnevezes from termek where id = ?"), {a.Id}).toString(),
              QStringLiteral("Első"));
    elso.NincsKedvezmeny = false;
    EXPECT_EQ(TermekMentese(k.ceg, elso), TermekMentesEredmeny::Mentve);
    // The flag is stored as a letter when set and as null when cleared, so queries have to expect
    // null for "no".
    EXPECT_TRUE(k.Sql(QStringLiteral("select nincskedvezmeny from termek where id = ?"), {a.Id}).isNull());

    k.Sql(QStringLiteral("delete from termek where id = ?"), {a.Id});
    // A missing row is told apart from a changed one, although in both cases no row matches the id
    // and version.
    EXPECT_EQ(TermekMentese(k.ceg, elso), TermekMentesEredmeny::Torolve);
}

TEST_F(TermekszerkDb, KepTarolas)
{
    const int t = k.Termek(QStringLiteral("Fényképes"));
    const QByteArray regi = Jpeg(40, 30, false, 75, Qt::red);
    const QByteArray uj = Jpeg(40, 30, false, 75, Qt::blue);
    ASSERT_TRUE(KepMentese(k.ceg, t, KepMuvelet::Csere, regi));
    EXPECT_EQ(Fenykep(t), regi);
    ASSERT_TRUE(KepMentese(k.ceg, t, KepMuvelet::Csere, uj));
    EXPECT_EQ(Fenykep(t), uj);
    EXPECT_EQ(FenykepDb(t), 1);
    // With Nincs the bytes passed along are ignored: the old picture is handed over and the new
    // one stays.
    EXPECT_TRUE(KepMentese(k.ceg, t, KepMuvelet::Nincs, regi));
    EXPECT_EQ(Fenykep(t), uj);

    // A store that fails after the delete keeps the old photo.
    Kozvetlen(
        QStringLiteral("alter table fenykepek add constraint ck_teszt check (octet_length(kep1) < 100) not valid"));
    // In PostgreSQL "not valid" skips the rows already stored but holds for new ones. The
    // constraint can thus be added beside a photo that breaks it, and only the insert fails. The
    // deletion before it has to be undone too, or the product would lose its photo.
    EXPECT_FALSE(KepMentese(k.ceg, t, KepMuvelet::Csere, regi));
    EXPECT_EQ(Fenykep(t), uj);
    Kozvetlen(QStringLiteral("alter table fenykepek drop constraint ck_teszt"));

    EXPECT_TRUE(KepMentese(k.ceg, t, KepMuvelet::Torles, {}));
    EXPECT_EQ(FenykepDb(t), 0);
    // A replacement without bytes is refused instead of storing an empty photo.
    EXPECT_FALSE(KepMentese(k.ceg, t, KepMuvelet::Csere, {}));
}

// ---------------------------------------------------------------------------------------------
// The window

// Types at the end of the edit's text, as keystrokes.
void Gepeles(QLineEdit* w, const QString& szoveg)
{
    // Moves the cursor to the end and drops any selection, so the typed text is appended and does
    // not overwrite the field.
    w->end(false);
    for (const QChar c : szoveg) {
        // Key events make QLineEdit emit textEdited, which setText does not, so the form sees a
        // change made by the user. Sending the event directly also works without the window having
        // the focus.
        QKeyEvent le(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &le);
    }
}

void Torles(QLineEdit* e)
{
    // Clears the field by keystroke, for the same reason as in Gepeles. Use it before typing a
    // price, since the edit already holds a formatted value.
    e->selectAll();
    QKeyEvent le(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(e, &le);
}

class TermekszerkAblak : public TermekszerkDb {
protected:
    // Forgets the folder of the last chosen photo. The setting outlives a single test, and the
    // photo test expects to start from the home folder.
    void SetUp() override { SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Kép path"), QString()); }

    // With no ids the window opens for a new product, with modositando it edits that product, with
    // masolando it starts from a copy. The ids must be set before show, which triggers the
    // loading. The caller owns the form and can still read its result after it has closed.
    std::unique_ptr<TTermekszerkForm> Nyit(int modositando = 0, int masolando = 0)
    {
        auto f = std::make_unique<TTermekszerkForm>();
        f->ModositandoId = modositando;
        f->MasolandoId = masolando;
        f->show();
        QApplication::processEvents();
        return f;
    }
};

TEST_F(TermekszerkAblak, UjTermekMenteseAMezokbol)
{
    // Switches on the product code field. The VTSZ field has a similar setting that is left off
    // here, which is why it is expected to be hidden below.
    k.Beallitas(QStringLiteral("Termékkód rögzítése"), QStringLiteral("1"));
    k.Beallitas(QStringLiteral("Alapértelmezett mee"), QStringLiteral("kg"));
    const int csoport = k.Sql(QStringLiteral("insert into csoportok (megnevezes, tipus, alapertelmezett) "
                                             "values ('Vasáru', 'T', 'T') returning id"))
                            .toInt();
    teszt::UzenetFigyelo figyelo;
    auto f = Nyit();
    EXPECT_EQ(f->AblakFejFelirat->text(), QStringLiteral("Új tétel rögzítése"));
    EXPECT_FALSE(f->DBTermekid->isVisibleTo(f.get()));
    EXPECT_FALSE(f->ElozoBtn->isVisibleTo(f.get()));
    EXPECT_TRUE(f->DBTermekkod->isVisibleTo(f.get()));
    EXPECT_FALSE(f->DBEditVTSZ->isVisibleTo(f.get()));
    EXPECT_EQ(f->DBMee->text(), QStringLiteral("kg"));
    EXPECT_EQ(f->DBAfakod->currentText(), QStringLiteral("27%-os ÁFA"));
    // The group marked as default is selected without any action by the user.
    EXPECT_EQ(f->DBCsoport1->currentData().toInt(), csoport);
    EXPECT_EQ(f->ArFelirat[0]->text(), QStringLiteral("1. egységár:"));
    EXPECT_TRUE(f->NettoAr[0]->isEnabled());
    // Net mode is the default: only the net prices can be typed and the gross ones are derived.
    EXPECT_FALSE(f->BruttoAr[0]->isEnabled());

    Gepeles(f->DBEditMegnevezes, QStringLiteral("Csavar M6"));
    Gepeles(f->DBTermekkod, QStringLiteral("CS-6"));
    Torles(f->NettoAr[0]);
    Gepeles(f->NettoAr[0], QStringLiteral("12,345"));
    // Called directly, so the result does not depend on real focus changes. 12,345 rounds to
    // 12.35, the VAT of 3.3345 to 3.33, and the gross is 15.68.
    f->NettoArExit(0);
    EXPECT_EQ(f->NettoAr[0]->Ertek(), D("12.35"));
    EXPECT_EQ(f->BruttoAr[0]->Ertek(), D("15.68"));
    f->CBNincsKedvezmeny->setChecked(true);
    f->MemoMegjegyzesSzla->setPlainText(QStringLiteral("Számlára"));
    f->MentesBtn->click();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(figyelo.uzenetek.empty()) << figyelo.uzenetek.front().szoveg.toStdString();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    ASSERT_GT(f->MentettId, 0);

    const std::optional<TTermekAdatok> a = TermekBetoltese(k.ceg, f->MentettId);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Megnevezes, QStringLiteral("Csavar M6"));
    EXPECT_EQ(a->Termekkod, QStringLiteral("CS-6"));
    EXPECT_EQ(a->Mee, QStringLiteral("kg"));
    EXPECT_EQ(a->Ar[0], (TArPar{D("12.35"), D("15.68")}));
    EXPECT_EQ(a->Ar[1], (TArPar{}));
    EXPECT_EQ(a->Afakod, Afa("27%"));
    EXPECT_EQ(a->Csoport1, csoport);
    EXPECT_TRUE(a->NincsKedvezmeny);
    EXPECT_EQ(a->MegjegyzesSzla, QStringLiteral("Számlára"));
    // A product saved without a photo gets no photo row, not even an empty one.
    EXPECT_EQ(FenykepDb(f->MentettId), 0);
}

TEST_F(TermekszerkAblak, ArszorzoEsAfaValtas)
{
    k.Beallitas(QStringLiteral("Árszorzó2"), QStringLiteral("11000"));
    k.Beallitas(QStringLiteral("Árszorzó3"), QStringLiteral("0"));
    teszt::UzenetFigyelo figyelo;
    auto f = Nyit();
    // A value to be kept: the zero multiplier of the third row must leave it alone. SetErtek does
    // not count as typing, so it starts no calculation for the other rows.
    f->NettoAr[2]->SetErtek(D("5"));
    Torles(f->NettoAr[0]);
    Gepeles(f->NettoAr[0], QStringLiteral("200"));
    // At once, before leaving the edit.
    EXPECT_EQ(f->NettoAr[1]->Ertek(), D("220"));
    // The second row follows while the first is being typed: 200 * 1.1 = 220 net, 279.4 gross. The
    // gross of the first row itself is only checked after its exit.
    EXPECT_EQ(f->BruttoAr[1]->Ertek(), D("279.4"));
    EXPECT_EQ(f->NettoAr[2]->Ertek(), D("5"));
    EXPECT_TRUE(f->Valtozott());
    f->NettoArExit(0);
    EXPECT_EQ(f->BruttoAr[0]->Ertek(), D("254"));
    EXPECT_EQ(f->BruttoAr[0]->text(), QStringLiteral("254,00 Ft"));

    // Selecting the row by code emits the same index change as a choice by the user, and that
    // recalculates the prices.
    f->DBAfakod->setCurrentIndex(f->DBAfakod->findText(QStringLiteral("5%-os ÁFA")));
    EXPECT_EQ(f->AktualisKulcs(), D("5"));
    // At 5% the net prices stay and each gross follows: 200 gives 210, 220 gives 231 and 5 gives
    // 5.25. The multiplier is not applied again, or the third row would not be the only one
    // without a link to the first.
    EXPECT_EQ(f->BruttoAr[0]->Ertek(), D("210"));
    EXPECT_EQ(f->BruttoAr[1]->Ertek(), D("231"));
    EXPECT_EQ(f->BruttoAr[2]->Ertek(), D("5.25"));
    EXPECT_EQ(f->NettoAr[0]->Ertek(), D("200"));
}

TEST_F(TermekszerkAblak, BruttoModban)
{
    k.Beallitas(QStringLiteral("Bruttóár használat"), QStringLiteral("1"));
    k.Beallitas(QStringLiteral("Árszorzó3"), QStringLiteral("5000"));
    // This setting is shared by the whole program and is put back at the end. Keep to EXPECT in
    // between: a failed ASSERT would return early and leave later tests without decimals.
    Main().FoDevizaTizedesEar = 0;
    auto f = Nyit();
    EXPECT_FALSE(f->NettoAr[0]->isEnabled());
    EXPECT_TRUE(f->BruttoAr[0]->isEnabled());
    Torles(f->BruttoAr[0]);
    Gepeles(f->BruttoAr[0], QStringLiteral("1000"));
    f->BruttoArExit(0);
    EXPECT_EQ(f->NettoAr[0]->Ertek(), D("787"));
    // 5000 means 50%, so the gross is 500 and the net 500 / 1.27 = 393.7, rounded to 394. It comes
    // from the multiplied gross, not from half of the first row's net.
    EXPECT_EQ(f->BruttoAr[2]->Ertek(), D("500"));
    EXPECT_EQ(f->NettoAr[2]->Ertek(), D("394"));
    f->DBAfakod->setCurrentIndex(f->DBAfakod->findText(QStringLiteral("Tárgyi adómentes")));
    // At a zero rate net and gross are equal. The gross leads in this mode, so it is the net that
    // moves from 787 to 1000.
    EXPECT_EQ(f->NettoAr[0]->Ertek(), D("1000"));
    EXPECT_EQ(f->BruttoAr[0]->Ertek(), D("1000"));
    Main().FoDevizaTizedesEar = 2;
}

TEST_F(TermekszerkAblak, ArKorlatAzAblakban)
{
    teszt::UzenetFigyelo figyelo;
    auto f = Nyit();
    Gepeles(f->DBEditMegnevezes, QStringLiteral("Drága"));
    f->NettoAr[0]->SetErtek(D("99999999999"));
    // Leaves a gross of 126,999,999,998.73 in the row, which matters further down, when the net is
    // legal again.
    f->NettoArExit(0);
    f->NettoAr[0]->SetErtek(D("100000000000"));
    f->MentesBtn->click();
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("A megadott szám túl nagy!"));
    EXPECT_TRUE(f->isVisible());
    // After a refusal the window stays open, nothing is saved and the focus is on the faulty
    // price.
    EXPECT_EQ(f->focusWidget(), f->NettoAr[0]);
    EXPECT_EQ(f->MentettId, 0);
    f->NettoAr[0]->SetErtek(D("99999999999"));
    figyelo.uzenetek.clear();
    // The gross of 99,999,999,999 net is over the limit too.
    f->MentesBtn->click();
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("A megadott szám túl nagy!"));
    f->BruttoAr[0]->SetErtek(D("99999999999"));
    // 78,740,157,479 * 1.27 = 99,999,999,998.33, so this net stays within the limit on both sides.
    f->NettoAr[0]->SetErtek(D("78740157479"));
    figyelo.uzenetek.clear();
    f->MentesBtn->click();
    EXPECT_TRUE(figyelo.uzenetek.empty());
    EXPECT_GT(f->MentettId, 0);
}

TEST_F(TermekszerkAblak, KetSzerkesztoEgyTermeken)
{
    const int t = k.Termek(QStringLiteral("Közös"), QStringLiteral("10"));
    teszt::UzenetFigyelo figyelo;
    auto a = Nyit(t);
    // Both windows must be loaded before either saves, so that they hold the same version of the
    // product.
    auto b = Nyit(t);
    EXPECT_EQ(a->AblakFejFelirat->text(), QStringLiteral("Tétel adatainak módosítása"));
    EXPECT_EQ(a->DBTermekid->text(), QString::number(t));
    Gepeles(a->DBEditMegnevezes, QStringLiteral(" A"));
    Gepeles(b->DBEditMegnevezes, QStringLiteral(" B"));
    a->MentesBtn->click();
    EXPECT_TRUE(figyelo.uzenetek.empty());
    b->MentesBtn->click();
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"));
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(k.Sql(QStringLiteral("select megnevezes from termek where id = ?"), {t}).toString(),
              QStringLiteral("Közös A"));

    auto c = Nyit(t);
    k.Sql(QStringLiteral("delete from termek where id = ?"), {t});
    Gepeles(c->DBEditMegnevezes, QStringLiteral("!"));
    figyelo.uzenetek.clear();
    c->MentesBtn->click();
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("A tétel adatait egy másik felhasználó kitörölte, így a mentés nem lehetséges!"));

    // Opening a product that is gone tells it and closes at once.
    figyelo.uzenetek.clear();
    auto d = std::make_unique<TTermekszerkForm>();
    d->ModositandoId = t;
    // A safety net: if the window failed to close by itself, exec would block forever. After two
    // seconds accept ends it with a result the next line rejects. With d as its context, the timer
    // is dropped when the window is destroyed.
    QTimer::singleShot(2000, d.get(), [&d] { d->accept(); });
    EXPECT_EQ(d->exec(), QDialog::Rejected);
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Ezt a tételt egy másik felhasználó törölte a rendszerből!"));
}

TEST_F(TermekszerkAblak, ModositasJogNelkul)
{
    const int t = k.Termek(QStringLiteral("Védett"));
    // The list names the rights taken away from the user. The window still opens without this one,
    // and the refusal comes only when saving.
    k.KorlatozottFelhasznalo({QStringLiteral("TERMEK_MODOSIT")});
    teszt::UzenetFigyelo figyelo;
    auto f = Nyit(t);
    Gepeles(f->DBEditMegnevezes, QStringLiteral("!"));
    f->MentesBtn->click();
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
    EXPECT_EQ(k.Sql(QStringLiteral("select megnevezes from termek where id = ?"), {t}).toString(),
              QStringLiteral("Védett"));
}

TEST_F(TermekszerkAblak, ArmodositasNelkul)
{
    const int t = k.Termek(QStringLiteral("Fix áras"), QStringLiteral("100"));
    k.KorlatozottFelhasznalo({QStringLiteral("ARMODOSITAS")});
    auto f = Nyit(t);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f->NettoAr[i]->isEnabled()) << i;
        EXPECT_FALSE(f->BruttoAr[i]->isEnabled()) << i;
    }
    // The VAT rate is locked together with the prices, because changing it would recalculate them.
    EXPECT_FALSE(f->DBAfakod->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{f->DBEditMegnevezes, f->DBMee, f->MemoMegjegyzes,
                                                      f->MemoMegjegyzesSzla, f->CBNincsKedvezmeny})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->KepMegadasaAct->isEnabled());
    EXPECT_TRUE(f->KepTorleseAct->isEnabled());
}

TEST_F(TermekszerkAblak, KepMegadasaEsElutasitas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString jo = Fajlba(dir, QStringLiteral("jo.jpg"), Jpeg(1024, 768));
    // Each bad file breaks one rule only: this one is a single pixel too wide, the next has
    // permitted dimensions but too many bytes.
    const QString szeles = Fajlba(dir, QStringLiteral("szeles.jpg"), Jpeg(1025, 600));
    const QString nagy = Fajlba(dir, QStringLiteral("nagy.jpg"), Jpeg(1024, 768, true, 100));
    const int t = k.Termek(QStringLiteral("Fotós"));
    teszt::UzenetFigyelo figyelo;
    auto f = Nyit(t);
    EXPECT_FALSE(f->VanKep());

    QString kertMappa, valasz = jo;
    // Captures by reference, so the test can change the answer later through valasz and read in
    // kertMappa which folder was offered.
    f->KepFajlValaszto = [&](QWidget*, const QString& cim, const QString& mappa, const QString&) {
        EXPECT_EQ(cim, QStringLiteral("Termék fénykép megadása"));
        kertMappa = mappa;
        return valasz;
    };
    f->KepMegadasaActExecute();
    EXPECT_EQ(kertMappa, QDir::homePath());
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Kép path"), QString()),
              dir.path() + u'/');
    EXPECT_TRUE(f->VanKep());
    EXPECT_TRUE(f->KepMegnyitAct->isVisible());
    // The choice is only noted at this point; the table changes when the product is saved.
    EXPECT_EQ(f->FenykepMuvelet(), KepMuvelet::Csere);
    EXPECT_TRUE(figyelo.uzenetek.empty());
    // Fitted inside the frame.
    EXPECT_TRUE(f->KepDoboz->rect().contains(f->Termekkep->geometry()));
    // 1024x768 is scaled down in proportion: 200 wide gives 200 * 768 / 1024 = 150 high.
    EXPECT_EQ(f->Termekkep->geometry().size(), QSize(200, 150));

    for (const QString& rossz : {szeles, nagy}) {
        figyelo.uzenetek.clear();
        // A good photo is loaded first in each round, so the checks prove that a refused file also
        // removes the photo shown before it.
        f->KepFajlMegadasa(jo);
        f->KepFajlMegadasa(rossz);
        EXPECT_FALSE(f->VanKep());
        EXPECT_FALSE(f->KepMegnyitAct->isVisible());
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_TRUE(figyelo.uzenetek[0].szoveg.endsWith(QStringLiteral("\nKérem, adjon meg egy másik képet!")));
    }
    // The watcher was emptied at the start of each round, so this is the message for the last
    // file, the one with too many bytes.
    EXPECT_EQ(figyelo.uzenetek[0].szoveg.section(u'\n', 0, 0),
              QStringLiteral("A kép mérete nem haladhatja meg a 200 kByte-ot!"));

    // The chooser starts in the remembered folder; cancelling changes nothing.
    valasz.clear();
    f->KepMegadasaActExecute();
    EXPECT_EQ(kertMappa, dir.path() + u'/');

    f->KepFajlMegadasa(jo);
    f->MentesBtn->click();
    // The stored photo is compared with what the window holds, and the next line rules out that
    // both are merely empty.
    EXPECT_EQ(Fenykep(t), f->KepAdat());
    EXPECT_GT(Fenykep(t).size(), 0);

    // Reopened, the photo is shown; deleting it removes the row on save.
    auto g = Nyit(t);
    EXPECT_TRUE(g->VanKep());
    g->KepTorleseMenuClick();
    EXPECT_FALSE(g->VanKep());
    // Deleting in the window only marks the photo. The row is still there until the save below.
    EXPECT_EQ(g->FenykepMuvelet(), KepMuvelet::Torles);
    g->MentesBtn->click();
    EXPECT_EQ(FenykepDb(t), 0);
}

TEST_F(TermekszerkAblak, KepMenteseSikertelen)
{
    const int t = k.Termek(QStringLiteral("Régi képes"));
    const QByteArray regi = Jpeg(20, 20, false, 75, Qt::red);
    ASSERT_TRUE(KepMentese(k.ceg, t, KepMuvelet::Csere, regi));
    QTemporaryDir dir;
    // Noise makes the new photo surely larger than the 1000 bytes the constraint below allows, so
    // storing it must fail.
    const QString uj = Fajlba(dir, QStringLiteral("uj.jpg"), Jpeg(300, 200, true));
    teszt::UzenetFigyelo figyelo;
    auto f = Nyit(t);
    f->KepFajlMegadasa(uj);
    Gepeles(f->DBEditMegnevezes, QStringLiteral(" 2"));
    Kozvetlen(
        QStringLiteral("alter table fenykepek add constraint ck_teszt check (octet_length(kep1) < 1000) not valid"));
    f->MentesBtn->click();
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("A kép elmentése nem sikerült!"));
    // The product row is saved, the old photo kept.
    EXPECT_EQ(k.Sql(QStringLiteral("select megnevezes from termek where id = ?"), {t}).toString(),
              QStringLiteral("Régi képes 2"));
    EXPECT_EQ(Fenykep(t), regi);
    // The product and its photo are saved separately. A photo that cannot be stored brings a
    // message but does not undo the product or keep the window open.
    EXPECT_EQ(f->result(), QDialog::Accepted);
}

TEST_F(TermekszerkAblak, MasolasKeppel)
{
    const int forras = k.Termek(QStringLiteral("Eredeti"), QStringLiteral("50"));
    const int csoport = k.Sql(QStringLiteral("insert into csoportok (megnevezes, tipus, torolt) "
                                             "values ('Régi csoport', 'T', 'T') returning id"))
                            .toInt();
    // Fills fields that have no part in the price calculation, to show that the copy takes over
    // the group, the flag and the notes as well.
    k.Sql(QStringLiteral("update termek set csoport1 = ?, nincskedvezmeny = 'T', megjegyzes = 'm' where id = ?"),
          {csoport, forras});
    const QByteArray kep = Jpeg(64, 48);
    ASSERT_TRUE(KepMentese(k.ceg, forras, KepMuvelet::Csere, kep));
    teszt::UzenetFigyelo figyelo;
    auto f = Nyit(0, forras);
    EXPECT_EQ(f->AblakFejFelirat->text(), QStringLiteral("Új tétel rögzítése"));
    EXPECT_EQ(f->DBEditMegnevezes->text(), QStringLiteral("Eredeti"));
    // The hidden group of the source is still offered.
    EXPECT_EQ(f->DBCsoport1->currentData().toInt(), csoport);
    EXPECT_TRUE(f->VanKep());
    // The copied photo counts as a new one, because the new product has no photo row yet. Without
    // this mark the save would leave the picture out.
    EXPECT_EQ(f->FenykepMuvelet(), KepMuvelet::Csere);
    f->DBEditMegnevezes->setText(QStringLiteral("Másolat"));
    f->MentesBtn->click();
    ASSERT_TRUE(figyelo.uzenetek.empty());
    const int uj = f->MentettId;
    ASSERT_GT(uj, forras);
    EXPECT_EQ(Fenykep(uj), kep);
    const std::optional<TTermekAdatok> a = TermekBetoltese(k.ceg, uj);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Ar[0].Netto, D("50"));
    EXPECT_EQ(a->Csoport1, csoport);
    EXPECT_TRUE(a->NincsKedvezmeny);
    EXPECT_EQ(a->Megjegyzes, QStringLiteral("m"));
    // Two separate rows: removing one keeps the other.
    ASSERT_TRUE(KepMentese(k.ceg, forras, KepMuvelet::Torles, {}));
    EXPECT_EQ(Fenykep(uj), kep);

    // A copy source that is gone gives a plain new product.
    k.Sql(QStringLiteral("delete from termek where id = ?"), {forras});
    auto g = Nyit(0, forras);
    // The id is cleared too, so the window does not go on treating itself as a copy.
    EXPECT_EQ(g->MasolandoId, 0);
    EXPECT_TRUE(g->DBEditMegnevezes->text().isEmpty());
    // Deleted groups are not offered to a new product.
    EXPECT_EQ(g->DBCsoport1->findData(csoport), -1);
}

TEST_F(TermekszerkAblak, MegseKerdese)
{
    const int t = k.Termek(QStringLiteral("Változó"));
    struct Eset {
        int modositando;
        bool gepel;
        bool kerdez;
    };
    // Covers a new and an existing product, each with and without typing. Only typing brings the
    // question, so default values filled in on opening must not count as a change.
    for (const Eset e : {Eset{0, false, false}, Eset{0, true, true}, Eset{t, false, false}, Eset{t, true, true}}) {
        SCOPED_TRACE(e.modositando);
        SCOPED_TRACE(e.gepel);
        // Answers "no" to whether the data should be abandoned, so the window has to stay open in
        // the cases that ask.
        teszt::UzenetFigyelo nem(false);
        auto f = Nyit(e.modositando);
        if (e.gepel)
            Gepeles(f->DBEditMegnevezes, QStringLiteral("x"));
        f->MegseBtn->click();
        EXPECT_EQ(nem.uzenetek.size(), e.kerdez ? 1u : 0u);
        if (e.kerdez) {
            EXPECT_EQ(nem.uzenetek[0].cim, QStringLiteral("Kérdés"));
            EXPECT_EQ(nem.uzenetek[0].szoveg, QStringLiteral("Biztos benne, hogy nem menti el az adatokat?"));
        }
        EXPECT_EQ(f->isVisible(), e.kerdez);
    }
}

// A small product list to step through.
class LeptetoNyilv : public TNyilvantartasAblak {
public:
    LeptetoNyilv()
    {
        setObjectName(QStringLiteral("LeptetoNyilvForm"));
        Modell()->SetOszlopok({{QStringLiteral("ID"), QStringLiteral("Kód"), 6, TNyilvOszlop::Fajta::Szam},
                               {QStringLiteral("MEGNEVEZES"), QStringLiteral("Megnevezés"), 40}});
        Felepites(QStringLiteral("Termékek"), QString());
        // Ordering by id makes the list follow the order in which the test creates its products,
        // which the stepping test relies on.
        RendezettMezo = QStringLiteral("ID");
    }

protected:
    QString TempTabla() const override { return QStringLiteral("#templepteto"); }
    QString GridParameterKulcs() const override { return QStringLiteral("TermekszerkLepteto"); }
    QString NevMezo() const override { return QStringLiteral("MEGNEVEZES"); }
    bool TempTablaKeszites(QStringList&) override
    {
        QSqlDatabase db = DataModule1().MainConnection();
        // A temporary table lives as long as its connection, so the one from an earlier refresh
        // has to go before it can be created again.
        TempTablaTorles(db, TempTabla());
        QSqlQuery q(db);
        LekerdezesFuttatas(q, QStringLiteral("create temp table templepteto as select id, megnevezes from termek"));
        return false;
    }
    QString FejlecSzoveg(int n) const override { return QString::number(n); }
    void VillamSzuresBeallitas(const QString&, int) override {}
};

TEST_F(TermekszerkAblak, LeptetesANyilvantartasban)
{
    const int t1 = k.Termek(QStringLiteral("Első"));
    const int t2 = k.Termek(QStringLiteral("Második"));
    const int t3 = k.Termek(QStringLiteral("Harmadik"));
    LeptetoNyilv ny;
    ny.show();
    QApplication::processEvents();
    ASSERT_TRUE(ny.Pozicionalas(t1));

    auto f = std::make_unique<TTermekszerkForm>();
    f->ModositandoId = t1;
    f->HivoForm = QStringLiteral("TermeknyilvForm");
    // The window steps through this list and does not own it. The list has to be set before show,
    // as the step buttons depend on how the window was opened.
    f->Nyilvantartas = &ny;
    f->show();
    QApplication::processEvents();
    EXPECT_TRUE(f->ElozoBtn->isVisibleTo(f.get()));
    EXPECT_TRUE(f->KovetkezoBtn->isVisibleTo(f.get()));
    EXPECT_EQ(f->ElozoBtn->BillentyuFelirat(), QStringLiteral("[ Alt+E ]"));

    // At the first row, "previous" reloads the same product.
    f->ElozoBtnClick();
    EXPECT_EQ(f->ModositandoId, t1);
    {
        // A change asked about and saved before stepping on.
        teszt::UzenetFigyelo igen(true);
        Gepeles(f->DBEditMegnevezes, QStringLiteral(" termék"));
        // "Yes" saves the first product and then loads the second into the same window. The checks
        // below cover both halves: the stored name, and a form that no longer counts as changed.
        f->KovetkezoBtnClick();
        ASSERT_EQ(igen.uzenetek.size(), 1u);
        EXPECT_EQ(igen.uzenetek[0].cim, QStringLiteral("Figyelem, az adatok megváltoztak!"));
        EXPECT_EQ(igen.uzenetek[0].szoveg, QStringLiteral("Szeretné elmenteni a tétel adatait érintő változásokat?"));
    }
    EXPECT_EQ(f->ModositandoId, t2);
    EXPECT_EQ(f->DBEditMegnevezes->text(), QStringLiteral("Második"));
    EXPECT_FALSE(f->Valtozott());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(k.Sql(QStringLiteral("select megnevezes from termek where id = ?"), {t1}).toString(),
              QStringLiteral("Első termék"));
    {
        // "No" drops the change.
        teszt::UzenetFigyelo nem(false);
        Gepeles(f->DBEditMegnevezes, QStringLiteral("!"));
        f->KovetkezoBtnClick();
        EXPECT_EQ(nem.uzenetek.size(), 1u);
    }
    EXPECT_EQ(f->ModositandoId, t3);
    EXPECT_EQ(k.Sql(QStringLiteral("select megnevezes from termek where id = ?"), {t2}).toString(),
              QStringLiteral("Második"));
    f->KovetkezoBtnClick();
    // At the last row "next" has nowhere to go and the window keeps the same product.
    EXPECT_EQ(f->ModositandoId, t3);
    f->ElozoBtnClick();
    EXPECT_EQ(f->ModositandoId, t2);
    {
        // A failed save keeps the window on the product.
        teszt::UzenetFigyelo igen(true);
        f->DBEditMegnevezes->clear();
        // The typed space is a change to be saved, yet the check trims it to an empty name, so the
        // save is bound to fail.
        Gepeles(f->DBEditMegnevezes, QStringLiteral(" "));
        f->ElozoBtnClick();
        // Two messages: first the question about saving, then the complaint about the missing
        // name. The step is abandoned after the second.
        ASSERT_EQ(igen.uzenetek.size(), 2u);
        EXPECT_EQ(igen.uzenetek[1].szoveg, QStringLiteral("Kérem, adja meg a szolgáltatás vagy termék megnevezését!"));
    }
    EXPECT_EQ(f->ModositandoId, t2);
    // The window goes before the list, because it holds a pointer to it.
    f.reset();
    ny.close();
}

TEST_F(TermekszerkAblak, InaktivFeliratEsNagyitas)
{
    const int t = k.Termek(QStringLiteral("Rejtett"));
    k.Sql(QStringLiteral("update termek set torolt = 'T' where id = ?"), {t});
    ASSERT_TRUE(KepMentese(k.ceg, t, KepMuvelet::Csere, Jpeg(120, 90)));
    auto f = Nyit(t);
    EXPECT_TRUE(f->Inaktivlabel->isVisibleTo(f.get()));
    EXPECT_EQ(f->Inaktivlabel->text(), QStringLiteral("(INAKTÍV (REJTETT) TÉTEL!) "));
    // F6 opens the viewer at the picture's size.
    QSize latott;
    // The call below blocks while the viewer is open. The timer is therefore set up first and
    // fires inside the viewer's event loop, where it notes the size and closes it. Without it the
    // test would hang.
    QTimer::singleShot(0, f.get(), [&latott] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<TKepGalleriaForm*>(w); g && g->isVisible()) {
                latott = g->size();
                g->reject();
            }
    });
    f->KepMegnyitActExecute();
    // The picture is 120x90, and the viewer is two pixels larger in each direction.
    EXPECT_EQ(latott, QSize(122, 92));
}

TEST_F(TermekszerkAblak, Kepernyokep)
{
    k.Beallitas(QStringLiteral("Termékkód rögzítése"), QStringLiteral("1"));
    k.Beallitas(QStringLiteral("VTSZ rögzítése"), QStringLiteral("1"));
    const int t = k.Termek(QStringLiteral("Kerti locsolótömlő 25 m"), QStringLiteral("8990"));
    // The prices are consistent at 27%: 8990 * 1.27 = 11417.3 and 8500 * 1.27 = 10795. They are
    // written directly because the window shows stored prices as loaded.
    k.Sql(QStringLiteral("update termek set bruttoar = 11417.3, nettoar2 = 8500, bruttoar2 = 10795, "
                         "termekkod = 'KLT-25', vtsz = '3917', megjegyzesszla = 'Garancia: 2 év' where id = ?"),
          {t});
    ASSERT_TRUE(KepMentese(k.ceg, t, KepMuvelet::Csere, Jpeg(400, 300, false, 80, QColor(40, 140, 60))));
    auto f = Nyit(t);
    ASSERT_TRUE(f->VanKep());
    // The picture is meant for viewing: only the saving is checked, not how the window looks.
    EXPECT_TRUE(f->grab().save(teszt::KimenetFajl(QStringLiteral("termekszerk.png"))));
    EXPECT_EQ(TermekszerkForm(), f.get());
    // Destroying the window must also clear the global access to it, otherwise callers would be
    // left with a dangling pointer.
    f.reset();
    EXPECT_EQ(TermekszerkForm(), nullptr);
}

} // namespace
