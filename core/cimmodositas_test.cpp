/*
 * Tests the address dialog's rules in two parts. The first needs no database: a table of cases
 * feeds addresses to the check and compares the refused field and its message. The second works on
 * one partner row with a known version and reads it back after each save, to show what was written
 * and what was left alone.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/cimmodositas.h"
#include "core/lekerdezes.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// An address that a buyer may use as it stands; the cases below spoil one detail at a time, so a
// refusal has one cause. An issuer also needs one of the two numbers.
TCimAdatok Cim(const QString& adoszam = {}, const QString& eu = {})
{
    TCimAdatok c;
    c.Orszag = u"Magyarország"_s;
    c.Irsz = u"1111"_s;
    c.Varos = u"Budapest"_s;
    c.Utca = u"Fő u. 1."_s;
    c.Adoszam = adoszam;
    c.EUAdoszam = eu;
    return c;
}

// Gives n lines with breaks only between them, so the line count is exactly n.
QString Sorok(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << u"sor %1"_s.arg(i + 1);
    return l.join(u"\r\n"_s);
}

TEST(CimModositasEllenorzes, KotelezoMezokEsSorkorlat)
{
    // The nev text serves only to identify the failing case in the output.
    struct Eset {
        const char* nev;
        QString tipus;
        TCimAdatok cim;
        bool maganKerdes, magan;
        TCimMezo mezo;
        const char* uzenet;
    };
    TCimAdatok orszagNelkul = Cim(u"1"_s);
    // Blanks and a line break must count as an empty country once the field has been tidied.
    orszagNelkul.Orszag = u" \r\n "_s;
    TCimAdatok irszNelkul = Cim();
    irszNelkul.Irsz.clear();
    TCimAdatok varosNelkul = Cim();
    varosNelkul.Varos = u"\r\n"_s;
    TCimAdatok utcaNelkul = Cim();
    utcaNelkul.Utca.clear();
    // Two tax numbers leave 10 - 2 = 8 lines: eight pass here, and the copy with nine is refused.
    TCimAdatok nyolcSor = Cim(u"12345678-2-41"_s, u"HU12345678"_s);
    nyolcSor.EgyebLent = Sorok(8);
    TCimAdatok kilencSor = nyolcSor;
    kilencSor.EgyebLent = Sorok(9);
    TCimAdatok tizSor = Cim();
    // The closing break must not count as an eleventh line; without tax numbers ten lines are just
    // allowed.
    tizSor.EgyebLent = Sorok(10) + u"\r\n"_s;
    // One tax number leaves nine lines for an issuer, and 4 + 5 uses them up. The next case has 5
    // + 5 = 10 and is refused, though neither box alone is over the limit.
    TCimAdatok kiallitoKilenc = Cim(u"12345678-2-41"_s);
    kiallitoKilenc.EgyebFent = Sorok(4);
    kiallitoKilenc.EgyebLent = Sorok(5);
    TCimAdatok kiallitoTiz = kiallitoKilenc;
    kiallitoTiz.EgyebFent = Sorok(5);
    const Eset esetek[] = {
        {"K ország nélkül", u"K"_s, orszagNelkul, false, false, TCimMezo::Orszag, "Kérem, adja meg az országot!"},
        {"V ország nélkül", u"V"_s,
         [] {
             // Builds the changed address inside the table; a buyer without a country is accepted.
             TCimAdatok c = Cim();
             c.Orszag.clear();
             return c;
         }(),
         true, false, TCimMezo::Nincs, ""},
        {"irányítószám", u"V"_s, irszNelkul, true, false, TCimMezo::Irsz, "Kérem, adja meg az irányítószámot!"},
        {"város", u"K"_s, varosNelkul, false, false, TCimMezo::Varos, "Kérem, adja meg a várost!"},
        {"cím", u"V"_s, utcaNelkul, true, false, TCimMezo::Utca, "Kérem, adja meg a címet!"},
        {"K adószám nélkül", u"K"_s, Cim(u"--"_s, u" "_s), false, false, TCimMezo::Adoszam,
         "Kérem, adja meg az adószámot!"},
        {"K EU adószámmal", u"K"_s, Cim({}, u"HU1"_s), false, false, TCimMezo::Nincs, ""},
        {"V adószám nélkül", u"V"_s, Cim(), true, false, TCimMezo::Nincs, ""},
        {"nyolc sor két adószámmal", u"V"_s, nyolcSor, true, false, TCimMezo::Nincs, ""},
        {"kilenc sor két adószámmal", u"V"_s, kilencSor, true, false, TCimMezo::EgyebLent,
         "A helyes számlakép érdekében az egyéb tetszőleges adatok összesen maximum 8 sorból állhatnak!"},
        {"tíz sor adószám nélkül", u"V"_s, tizSor, true, false, TCimMezo::Nincs, ""},
        {"K felső és alsó sorai együtt", u"K"_s, kiallitoKilenc, false, false, TCimMezo::Nincs, ""},
        {"K tíz sor egy adószámmal", u"K"_s, kiallitoTiz, false, false, TCimMezo::EgyebLent,
         "A helyes számlakép érdekében az egyéb tetszőleges adatok összesen maximum 9 sorból állhatnak!"},
        {"kötőjel pipa nélkül", u"V"_s, Cim(u" - "_s), true, false, TCimMezo::Adoszam,
         "Cég esetén adja meg az adószámot vagy hagyja üresen az adószám mezőt!\rMagánszemély esetén jelölje be "
         "a képernyő bal alsó sarkában, hogy a partner magánszemély!"},
        {"magánszemély", u"V"_s, Cim(u"-"_s), true, true, TCimMezo::Nincs, ""},
    };
    for (const Eset& e : esetek) {
        // The check changes the address in place, so it gets a copy of the constant case.
        TCimAdatok c = e.cim;
        const TCimEllenorzes r = CimModositasEllenorzes(e.tipus, c, e.maganKerdes, e.magan);
        EXPECT_EQ(r.Mezo, e.mezo) << e.nev;
        EXPECT_EQ(r.Uzenet, QString::fromUtf8(e.uzenet)) << e.nev;
    }
    TCimAdatok c = Cim();
    // The \r\n in the middle must become a single blank, and the blanks at both ends must go.
    c.Utca = u"  Fő u.\r\n1. "_s;
    CimModositasEllenorzes(u"V"_s, c, true, false);
    EXPECT_EQ(c.Utca, u"Fő u. 1."_s);
}

// The last case, two breaks with no other text, gives 2 + 1 - 1 = 2: an empty line counts, the one
// after the final break does not.
TEST(CimModositasEllenorzes, MemoSorok)
{
    EXPECT_EQ(MemoSorokSzama({}), 0);
    EXPECT_EQ(MemoSorokSzama(u"a"_s), 1);
    EXPECT_EQ(MemoSorokSzama(u"a\r\nb"_s), 2);
    EXPECT_EQ(MemoSorokSzama(u"a\nb\n"_s), 2);
    EXPECT_EQ(MemoSorokSzama(u"\r\n\r\n"_s), 2);
}

// Holds one partner, id 4, which the tests save, compare and delete.
class PartnerFrissitesTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The remark 'marad' is not among the fields that a save writes, so it has to survive.
        // Version 6 is the starting point for the expected numbers below.
        LekerdezesFuttatas(db, u"insert into ugyfel (id, szlanev, szlavaros, megjegyzes, buildno) "
                               "values (4, 'Példa Kft.', 'Pécs', 'marad', 6)"_s);
    }
    // Returns the row as text, or an empty list when the partner is gone. The coalesce lets the
    // test tell a null EU number from an empty one.
    QStringList Sor()
    {
        QSqlQuery q = LekerdezesFuttatas(db, u"select szlaorszag, szlairsz, szlavaros, szlacim, adoszam, "
                                             "coalesce(euadoszam, '<null>'), megjegyzes, buildno from ugyfel "
                                             "where id = 4"_s);
        QStringList l;
        if (q.next()) {
            // The bound has to match the number of selected columns. The tests rely on the order
            // too: index 4 is the tax number and index 7 the version.
            for (int i = 0; i < 8; ++i)
                l << q.value(i).toString();
        }
        return l;
    }
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(PartnerFrissitesTeszt, VerzioEllenorzottFrissites)
{
    // Read once and used for both saves, so it is out of date by the second.
    const int verzio = PartnerCimVerzio(db, 4);
    EXPECT_EQ(verzio, 6);
    teszt::UzenetFigyelo figyelo;
    // A successful save raises the version from 6 to 7 and stores the empty EU number as null.
    EXPECT_TRUE(PartnerCimAdatokSzinkronizalasa(db, 4, verzio, Cim(u"12345678-2-41"_s)));
    EXPECT_EQ(Sor(), (QStringList{u"Magyarország"_s, u"1111"_s, u"Budapest"_s, u"Fő u. 1."_s, u"12345678-2-41"_s,
                                  u"<null>"_s, u"marad"_s, u"7"_s}));
    // The same version again: another workstation's change (here the first save) stands.
    EXPECT_FALSE(PartnerCimAdatokSzinkronizalasa(db, 4, verzio, Cim(u"87654321-1-11"_s)));
    EXPECT_EQ(Sor().value(4), u"12345678-2-41"_s);
    EXPECT_EQ(Sor().value(7), u"7"_s);
    LekerdezesFuttatas(db, u"delete from ugyfel where id = 4"_s);
    EXPECT_EQ(PartnerCimVerzio(db, 4), -1);
    // Version 7 was the row's last one, so this refusal comes from the missing row and carries the
    // other message.
    EXPECT_FALSE(PartnerCimAdatokSzinkronizalasa(db, 4, 7, Cim()));
    EXPECT_EQ(figyelo.Szovegek(),
              (QStringList{u"A partnernyilvántartásban szereplő adatok frissítése nem sikerült, mert az ügyfél "
                           "adatait időközben egy másik felhasználó módosította!"_s,
                           u"A partnernyilvántartásban szereplő adatok frissítése nem lehetséges, mert az ügyfelet "
                           "egy másik felhasználó törölte a rendszerből!"_s}));
}

TEST_F(PartnerFrissitesTeszt, HibasIrasNemIrSemmit)
{
    TCimAdatok c = Cim();
    c.Irsz = QString(30, u'9'); // wider than the column
    teszt::UzenetFigyelo figyelo;
    // The database refuses the statement as a whole; the caller sees false and the general
    // warning, not an exception.
    EXPECT_FALSE(PartnerCimAdatokSzinkronizalasa(db, 4, 6, c));
    EXPECT_EQ(figyelo.Szovegek(),
              QStringList{u"A partnernyilvántartásban szereplő adatok frissítése nem sikerült, próbálja újra!"_s});
    // An unchanged version shows that the failed save did not count as a change, so version 6
    // stays usable for another attempt.
    EXPECT_EQ(Sor().value(7), u"6"_s);
}

} // namespace
