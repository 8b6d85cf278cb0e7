/*
 * Runs the split address functions against a test database: editing one party's address, clearing
 * fields, creating a row, composing a postal address and choosing between Ft and HUF. Each test
 * starts from a fixture that creates the company tables and inserts one row, calls the function
 * under test, then reads the table back through Ertek instead of relying on the return value
 * alone. A callback stands in for the editor dialog, so a test can see what was loaded and decide
 * between OK and Cancel. Where warnings are expected, an UzenetFigyelo is created before the calls
 * and its collected texts are compared in order.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/cimbontas.h"
#include "core/lekerdezes.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// The key has to match the fejid 40 and fejtipus 'D' that SetUp inserts; otherwise Ertek finds no
// row and returns "<nincs>".
const TCimbontasSor kSor{u"CIMBONTAS"_s, 40, u'D'};

// Buyer and issuer columns hold different values in the starting row, so a write that reaches the
// wrong party shows up in a comparison.
class CimbontasTeszt : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so changes made by one test are not
    // carried over in these members. A fatal failure here also keeps the test body from running.
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        Futtat(u"insert into cimbontas (fejid, fejtipus, vevoadatok, vevo_orszag, vevo_irsz, vevo_varos, vevo_utca, "
               "vevo_adoszam, vevo_egyebfent, vevo_egyeblent, kialladatok, kiall_orszag, kiall_irsz, kiall_egyebfent, "
               "kprofilid) values (40, 'D', 'T', 'Magyarország', '1111', 'Budapest', 'Fő u. 1.', '-', 'régi fent', "
               "'lent', 'T', 'Ausztria', '1010', 'K fent', 3)"_s);
    }
    // Turns an exception into a failure that prints the SQL. The ASSERT leaves only this helper,
    // so the calling test goes on after a failed statement.
    void Futtat(const QString& sql) { ASSERT_NO_THROW(LekerdezesFuttatas(db, sql)) << sql.toStdString(); }
    // Column and table names cannot be bound as parameters and are put into the text, while the
    // key is bound. The cast lets numbers such as kprofilid be compared as text. A null column
    // gives "<null>" and a missing row "<nincs>", so the two cannot be confused.
    QString Ertek(const QString& mezo, const TCimbontasSor& sor = kSor)
    {
        QSqlQuery q = LekerdezesFuttatas(
            db,
            u"select coalesce(cast(%1 as text), '<null>') from %2 where fejid = ? and fejtipus = ?"_s.arg(
                mezo, CimbontasTablaNev(sor)),
            {sor.FejId, QString(sor.FejTipus)});
        return q.next() ? q.value(0).toString() : u"<nincs>"_s;
    }

    // Members are destroyed in reverse order, so the db handle goes before the test database it
    // came from. Keep this order.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

TEST_F(CimbontasTeszt, SzerkesztesVisszairjaAVevoCimet)
{
    TCimAdatok latott;
    const bool ok = CimSzerkesztes(db, CimTipusVevo, kSor, 5, u"bármi"_s,
                                   [&](const QString& tipus, int ugyfel, TCimAdatok& c) {
                                       EXPECT_EQ(tipus, CimTipusVevo);
                                       EXPECT_EQ(ugyfel, 5);
                                       // The caption exists only while the callback runs; after
                                       // the call the test expects it to be empty again.
                                       EXPECT_EQ(NyitottCimSzerkesztoFelirat(), u"Partner cím adatai"_s);
                                       latott = c;
                                       c.Varos = u"Szeged"_s;
                                       c.Adoszam = u"12345678-2-06"_s;
                                       // This field is not offered for a buyer, so the value set
                                       // here must be dropped: the column is expected to keep
                                       // 'régi fent'.
                                       c.EgyebFent = u"nem írható"_s;
                                       return true;
                                   });
    EXPECT_TRUE(ok);
    EXPECT_EQ(latott.Utca, u"Fő u. 1."_s);
    EXPECT_EQ(latott.Adoszam, u"-"_s);
    EXPECT_EQ(latott.EgyebFent, QString()); // a buyer's upper lines are not offered
    EXPECT_EQ(Ertek(u"vevo_varos"_s), u"Szeged"_s);
    EXPECT_EQ(Ertek(u"vevo_adoszam"_s), u"12345678-2-06"_s);
    EXPECT_EQ(Ertek(u"vevo_egyebfent"_s), u"régi fent"_s);
    EXPECT_EQ(Ertek(u"kiall_orszag"_s), u"Ausztria"_s);
    EXPECT_EQ(NyitottCimSzerkesztoFelirat(), QString());
}

TEST_F(CimbontasTeszt, KiallitoFelsoSoraiIsIrodnak)
{
    // The counterpart of the buyer's case: for the issuer the upper lines are both loaded into the
    // callback and written back.
    EXPECT_TRUE(CimSzerkesztes(db, CimTipusKiallito, kSor, 0, {}, [](const QString&, int, TCimAdatok& c) {
        EXPECT_EQ(c.EgyebFent, u"K fent"_s);
        c.EgyebFent = u"új fent"_s;
        return true;
    }));
    EXPECT_EQ(Ertek(u"kiall_egyebfent"_s), u"új fent"_s);
}

TEST_F(CimbontasTeszt, SzerkesztesElutasitasai)
{
    // A null vevoadatok marks the buyer's address as not split, the state that the first two calls
    // below depend on.
    Futtat(u"update cimbontas set vevoadatok = null"_s);
    int hivasok = 0;
    const auto ablak = [&](const QString&, int, TCimAdatok& c) {
        ++hivasok;
        c.Varos = u"Pécs"_s;
        return true;
    };
    teszt::UzenetFigyelo figyelo;
    // An address typed as free text by an old version.
    EXPECT_FALSE(CimSzerkesztes(db, CimTipusVevo, kSor, 0, u"Régi cím"_s, ablak));
    EXPECT_EQ(hivasok, 0);
    // An empty buyer box opens the editor and marks the address as split.
    EXPECT_TRUE(CimSzerkesztes(db, CimTipusVevo, kSor, 0, u"  "_s, ablak));
    EXPECT_EQ(Ertek(u"vevoadatok"_s), u"T"_s);
    // Cancel writes nothing.
    EXPECT_FALSE(CimSzerkesztes(db, CimTipusVevo, kSor, 0, {}, [](const QString&, int, TCimAdatok& c) {
        // The changed city must stay in memory only; the table still has Pécs from the accepted
        // edit before.
        c.Varos = u"Eger"_s;
        return false;
    }));
    EXPECT_EQ(Ertek(u"vevo_varos"_s), u"Pécs"_s);
    // A second editor while one is open.
    EXPECT_TRUE(CimSzerkesztes(db, CimTipusKiallito, kSor, 0, {}, [&](const QString&, int, TCimAdatok&) {
        // Runs inside the outer callback, so the issuer's editor still counts as open. The refusal
        // names that outer window, and the outer edit itself still succeeds.
        EXPECT_FALSE(CimSzerkesztes(db, CimTipusVevo, kSor, 0, {}, ablak));
        return true;
    }));
    // A row that is gone.
    EXPECT_FALSE(CimSzerkesztes(db, CimTipusVevo, {u"CIMBONTAS"_s, 41, u'D'}, 0, {}, ablak));
    // Three texts in call order: the free-text address, the nested editor and the missing row. The
    // cancelled edit and the accepted ones add none.
    EXPECT_EQ(figyelo.Szovegek(),
              (QStringList{u"A címszerkesztés nem elérhető, mert ezt a címzést a program egy olyan korábbi "
                           "verziójával készítette, ami nem tartalmazta ezt a funkciót!\rA funkció használatához "
                           "kattintson a Keresés gombra és válassza ki újra az ügyfelet!"_s,
                           u"Ez a funkció jelenleg nem használható, mert a(z) \"Kiállító cím adatai\" ablak a "
                           "háttérben nyitva van!"_s,
                           u"A címadatok frissítése nem sikerült, próbálja újra!"_s}));
}

TEST_F(CimbontasTeszt, MezokTorlese)
{
    EXPECT_TRUE(CimbontasMezokTorlese(db, kSor, CimTipusVevo));
    EXPECT_EQ(Ertek(u"vevo_utca"_s), u"<null>"_s);
    EXPECT_EQ(Ertek(u"vevoadatok"_s), u"<null>"_s);
    EXPECT_EQ(Ertek(u"kiall_orszag"_s), u"Ausztria"_s);
    EXPECT_EQ(Ertek(u"kprofilid"_s), u"3"_s);
    // An empty party kind goes further than the buyer's clearing above: the issuer's columns
    // become null too, and kprofilid is reset to 0, not to null.
    EXPECT_TRUE(CimbontasMezokTorlese(db, kSor, {}));
    EXPECT_EQ(Ertek(u"kiall_orszag"_s), u"<null>"_s);
    EXPECT_EQ(Ertek(u"kiall_egyebfent"_s), u"<null>"_s);
    EXPECT_EQ(Ertek(u"kprofilid"_s), u"0"_s);
    teszt::UzenetFigyelo figyelo;
    // No row has the key 1/'S', so the clearing reports failure with a message.
    EXPECT_FALSE(CimbontasMezokTorlese(db, {u"CIMBONTAS"_s, 1, u'S'}, CimTipusKiallito));
    EXPECT_EQ(figyelo.Szovegek(), QStringList{u"A címbontás adatok törlése nem sikerült!"_s});
}

TEST_F(CimbontasTeszt, LetrehozasAzIdeiglenesTablaban)
{
    // "where false" copies the columns without rows. The copy carries no unique key either, so the
    // table itself would accept a second row with the same key.
    Futtat(u"create temporary table tempzododocimbontas as select * from cimbontas where false"_s);
    // The row names its table with a leading #, while the table was created without it; the
    // functions have to map one to the other.
    const TCimbontasSor temp{u"#tempzododocimbontas"_s, 7, u'S'};
    EXPECT_TRUE(CimbontasLetrehozas(db, temp));
    EXPECT_TRUE(CimbontasLetrehozas(db, temp)); // a second call adds no row
    QSqlQuery q = LekerdezesFuttatas(db, u"select count(*) from tempzododocimbontas"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(Ertek(u"kprofilid"_s, temp), u"0"_s);
    teszt::UzenetFigyelo figyelo;
    // A table that does not exist ends in false and a warning, not in an exception that reaches
    // the caller.
    EXPECT_FALSE(CimbontasLetrehozas(db, {u"#nincsilyentabla"_s, 1, u'S'}));
    EXPECT_EQ(figyelo.Szovegek(), QStringList{u"A címbontás funkció ennél a bizonylatnál nem elérhető!"_s});
}

TEST_F(CimbontasTeszt, PostaCim)
{
    Futtat(u"insert into ugyfel (id, szlanev, posnev, posvaros, poscim, posirsz, posorszag) values "
           "(1, 'Kft', 'Példa Kft.', 'Győr', 'Fő tér 1.', '9021', 'Magyarország'), "
           "(2, 'GmbH', 'Muster GmbH', 'München', 'Hauptstraße 5', '80331', 'Németország')"_s);
    // With a partner id the address comes from the partner row. A domestic address runs name,
    // city, street, postcode and leaves out the country.
    EXPECT_EQ(PartnerPostaCim(db, {}, {}, {}, {}, {}, 1), u"PÉLDA KFT.\r\nGYŐR\r\nFŐ TÉR 1.\r\n9021"_s);
    // A foreign address puts the street before the postcode and city, which share a line, and ends
    // with the country. Upper-casing turns ß into SS, so that line grows by one character.
    EXPECT_EQ(PartnerPostaCim(db, {}, {}, {}, {}, {}, 2),
              u"MUSTER GMBH\r\nHAUPTSTRASSE 5\r\n80331 MÜNCHEN\r\nNÉMETORSZÁG"_s);
    // Without a partner the given values; a blank country is the default country.
    EXPECT_EQ(PartnerPostaCim(db, u"Kis Pál"_s, u"Pécs"_s, u"Ady u. 2."_s, u"7621"_s, {}, 0),
              u"KIS PÁL\r\nPÉCS\r\nADY U. 2.\r\n7621"_s);
}

TEST_F(CimbontasTeszt, IntelligensHUF)
{
    const TCimbontasSor sor{u"CIMBONTAS"_s, 50, u'S'};
    // Row 50 has parties in two countries; row 51 has no buyer country. Number 52, used below, is
    // never inserted.
    Futtat(u"insert into cimbontas (fejid, fejtipus, kiall_orszag, vevo_orszag) values "
           "(50, 'S', 'Magyarország', 'Ausztria'), (51, 'S', 'Magyarország', null)"_s);
    // Different countries turn Ft into HUF, and a missing buyer country turns HUF back into Ft.
    // Another currency passes unchanged, and so does Ft when the row is missing.
    EXPECT_EQ(IntelligensHUFFormatum(db, u"Ft"_s, sor), u"HUF"_s);
    EXPECT_EQ(IntelligensHUFFormatum(db, u"HUF"_s, {u"CIMBONTAS"_s, 51, u'S'}), u"Ft"_s);
    EXPECT_EQ(IntelligensHUFFormatum(db, u"EUR"_s, sor), u"EUR"_s);
    EXPECT_EQ(IntelligensHUFFormatum(db, u"Ft"_s, {u"CIMBONTAS"_s, 52, u'S'}), u"Ft"_s);
    // With the setting off both directions stop: row 50 keeps Ft and row 51 keeps HUF, the reverse
    // of the results above.
    ASSERT_TRUE(SetBeallitas(db, u"Intelligens HUF formátum"_s, u"0"_s));
    EXPECT_EQ(IntelligensHUFFormatum(db, u"Ft"_s, sor), u"Ft"_s);
    EXPECT_EQ(IntelligensHUFFormatum(db, u"HUF"_s, {u"CIMBONTAS"_s, 51, u'S'}), u"HUF"_s);
}

} // namespace
