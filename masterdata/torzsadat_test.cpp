/*
 * Runs the code-table functions against a test company database and pins down their results, their
 * message texts and the rows they leave behind. The fixture's environment supplies the connection;
 * helpers insert rows directly by SQL, then a test lists, checks, saves or deletes through the
 * functions under test. A UzenetFigyelo answers the questions and collects the texts, so it has to
 * exist before the call that shows them. State builds up inside a test: a reference, setting or
 * hidden row made early still counts in the later steps, so the order of statements matters.
 */
#include "masterdata/torzsadat.h"

#include <QDate>
#include <gtest/gtest.h>
#include <tuple>

#include "core/regbeallitas.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// The home currency's refusal is exactly this text; when a row is hidden instead, the same text is
// followed by a second line about the hidden status.
const QString kHivatkozas = QStringLiteral("Ez a tétel nem törölhető, mert a rendszerben hivatkozás történik rá!");

// Fixture for the tests that need the database. Its insert helpers go around TorzsRekordEllenorzes
// and TorzsRekordMentes, so a test can set up rows without meeting the rules it is about to check.
class TorzsAdat : public ::testing::Test {
protected:
    // felirat must be the caption of a leaf. A parent node such as "Csoportosítások" gives
    // nullptr, which leaves no category to return a reference to.
    const TTorzsKategoria& K(const QString& felirat)
    {
        const TTorzsKategoria* k = TorzsKategoria(felirat);
        EXPECT_NE(k, nullptr) << felirat.toStdString();
        return *k;
    }
    // Also serves "insert ... returning ID". A null result converts to 0, so a test that needs an
    // existing row has to check that the id is above 0.
    int Szam(const QString& sql, const QVariantList& v = {}) { return k.Sql(sql, v).toInt(); }
    QString Szoveg(const QString& sql, const QVariantList& v = {}) { return k.Sql(sql, v).toString(); }

    int Deviza(const QString& nev)
    {
        return Szam(QStringLiteral("insert into DEVIZANEM (MEGNEVEZES, TIZEDESEAR, TIZEDESRESZ, TIZEDESVEG) values "
                                   "(?, 2, 2, 2) returning ID"),
                    {nev});
    }
    // Without alap the default mark is stored as NULL, not as a letter for "no"; the tests look
    // for default rows with = 'T' and for the others with "is null".
    int Afa(const QString& hosszu, const QString& rovid, const QString& kulcs, bool alap = false)
    {
        return Szam(
            QStringLiteral("insert into AFAKULCS (HOSSZUNEV, ROVIDNEV, KULCS, ALAPERTELMEZETT) values (?, ?, ?, "
                           "?) returning ID"),
            {hosszu, rovid, kulcs, alap ? QVariant(QStringLiteral("T")) : QVariant()});
    }
    int Csoport(const QString& nev, const QString& tipus)
    {
        return Szam(QStringLiteral("insert into CSOPORTOK (MEGNEVEZES, TIPUS) values (?, ?) returning ID"),
                    {nev, tipus});
    }
    // Makes a document line refer to the rate by its id. This is a stronger reference than a
    // product's: it also locks the rate's name, see AfakulcsEllenorzesei.
    void SzamlaTetel(int afakod)
    {
        k.Sql(QStringLiteral("insert into ZODODOTETEL (FEJID, TERMEKNEV, MEE, MENNYISEG, AFAKOD) values (1, 'x', "
                             "'db', 1, ?)"),
              {afakod});
    }
    // A cash movement refers to its currency by name, not by id, so deviza has to be the text the
    // currency is looked up by.
    void Penzmozgas(const QString& deviza)
    {
        k.Sql(QStringLiteral("insert into PENZMOZGASOK (PVAGYB, SORSZAM, DEVIZANEM, DATUM, BIZONYLATSZAM, JOGCIM, "
                             "UGYFELID, UGYFELNEV) values ('P', 1, ?, now(), 'P-1', 'Egyéb', 0, 'x')"),
              {deviza});
    }

    // The loaded record serves both as the copy to edit and as eredeti. It carries the BuildNo of
    // this moment, so SQL that changes the row afterwards can make it stale. If the row is
    // missing, the test is marked failed and an empty record with Id 0 comes back.
    TTorzsRekord Betolt(const TTorzsKategoria& kat, int id)
    {
        TTorzsRekord r;
        EXPECT_TRUE(TorzsRekordBetoltes(k.ceg, kat, id, r));
        return r;
    }
    // Runs the checks on the record (modified from eredeti, or new) and answers the messages.
    QStringList Ellenoriz(const TTorzsKategoria& kat, TTorzsRekord r, const TTorzsRekord& eredeti = {},
                          bool valasz = true, bool* ok = nullptr)
    {
        // Has to be constructed before the check, because it catches the messages and gives valasz
        // as the answer to each question.
        teszt::UzenetFigyelo f(valasz);
        // r is this helper's own copy, so cleaned names or raised decimals do not reach the
        // caller. A test interested in those changes calls TorzsRekordEllenorzes itself.
        const bool e = TorzsRekordEllenorzes(k.ceg, kat, r, eredeti);
        if (ok)
            *ok = e;
        QStringList l = f.Szovegek();
        // The closing "OK" puts messages and outcome into one list: {"OK"} is silent acceptance,
        // {question, "OK"} acceptance after a Yes, and a list without "OK" a refusal.
        if (e)
            l << QStringLiteral("OK");
        return l;
    }

    // In the fixture's tests k is this environment, while in the header's functions k is the
    // category; k.ceg is the connection passed to them.
    teszt::TorzsKornyezet k;
};

// Needs no database, hence TEST and not TEST_F. The same letter can occur in both tables: Z is a
// group in Csoportok and a template in Megjegysablon, so a letter identifies a category only
// together with its table word.
TEST(TorzsKategoriak, FeliratokTablakEsTipusbetuk)
{
    struct Eset {
        const char16_t* felirat;
        const char* kulcs;
        // 0 means the category has no letter and is compared with a null QChar. The type is
        // char16_t because a letter such as Á does not fit in one char of UTF-8 source.
        char16_t tipus;
    };
    // The rows stand in the tree's order, since the loop compares by position. A new category has
    // to be inserted here at the same place as in TorzsKategoriak.
    const Eset esetek[] = {
        {u"Pénznem", "Devizanem", 0},
        {u"Árfolyam", "Arfolyam", 0},
        {u"ÁFA kulcs", "Afakulcs", 0},
        {u"Fizetési mód", "Fizmod", 0},
        {u"Partnercsoport", "Csoportok", u'P'},
        {u"Termékcsoport", "Csoportok", u'T'},
        {u"Árajánlatcsoport", "Csoportok", u'Á'},
        {u"Díjbekérőcsoport", "Csoportok", u'D'},
        {u"Kimenő számlacsoport", "Csoportok", u'K'},
        {u"Bejövő számlacsoport", "Csoportok", u'B'},
        {u"Szállítólevél csoport", "Csoportok", u'Z'},
        {u"Teljesítési igazolás csoport", "Csoportok", u'I'},
        {u"Árajánlat sablon", "Megjegysablon", u'Á'},
        {u"Díjbekérő sablon", "Megjegysablon", u'D'},
        {u"Egyenlegközlő sablon", "Megjegysablon", u'E'},
        {u"Felszólítás sablon", "Megjegysablon", u'F'},
        {u"Fizetési emlékeztető", "Megjegysablon", u'1'},
        {u"Számla sablon", "Megjegysablon", u'S'},
        {u"Szállítólevél sablon", "Megjegysablon", u'Z'},
        {u"Teljesítési igazolás sablon", "Megjegysablon", u'I'},
        {u"Szállítói profil", "Szallitoiprofil", 0},
        {u"Irányítószám", "Irsz", 0},
    };
    // ASSERT, because the loop below indexes the category list by the length of this table; a
    // shorter list would be read past its end.
    ASSERT_EQ(TorzsKategoriak().size(), std::size(esetek));
    for (size_t i = 0; i < std::size(esetek); ++i) {
        const TTorzsKategoria& k = TorzsKategoriak()[int(i)];
        EXPECT_EQ(k.Felirat, QString::fromUtf16(esetek[i].felirat));
        EXPECT_EQ(k.Kulcs, QString::fromLatin1(esetek[i].kulcs));
        EXPECT_EQ(k.Tipus, esetek[i].tipus ? QChar(esetek[i].tipus) : QChar()) << k.Felirat.toStdString();
    }
    EXPECT_EQ(TorzsKategoria(QStringLiteral("Csoportosítások")), nullptr);
}

TEST(TorzsKategoriak, UjPenznemCimletei)
{
    // The lower-case "huf" shows that the name is matched without regard to case; "Ft" below has
    // to give the same forint list.
    EXPECT_EQ(CimletekNevhez(QStringLiteral("huf")),
              QStringLiteral("20000,10000,5000,2000,1000,500,200,100,50,20,10,5"));
    EXPECT_EQ(CimletekNevhez(QStringLiteral("Ft")),
              QStringLiteral("20000,10000,5000,2000,1000,500,200,100,50,20,10,5"));
    EXPECT_EQ(CimletekNevhez(QStringLiteral("EUR")),
              QStringLiteral("500,200,100,50,20,10,5,2,1,0.5,0.2,0.1,0.05,0.02,0.01"));
    EXPECT_EQ(CimletekNevhez(QStringLiteral("USD")),
              QStringLiteral("100000,10000,5000,1000,500,100,50,20,10,5,2,1,0.5,0.25,0.1,0.05,0.01"));
    // A currency without a preset gives an empty text, not an error, so its denominations start
    // out blank.
    EXPECT_EQ(CimletekNevhez(QStringLiteral("GBP")), QString());
}

TEST_F(TorzsAdat, ListaCsakATipusSoraiRejtettekkelRendezve)
{
    Csoport(QStringLiteral("Bolt"), QStringLiteral("Z"));
    const int rejtett = Csoport(QStringLiteral("Archív"), QStringLiteral("Z"));
    k.Sql(QStringLiteral("update CSOPORTOK set TOROLT = 'T' where ID = ?"), {rejtett});
    Csoport(QStringLiteral("Partner"), QStringLiteral("P"));
    // "Archív" was inserted second but has to come first, which shows the ordering. The "P" group
    // shares the CSOPORTOK table and must stay out of the "Z" list.
    const auto sorok = TorzsLista(k.ceg, K(QStringLiteral("Szállítólevél csoport")), QStringLiteral("MEGNEVEZES"),
                                  false);
    ASSERT_EQ(sorok.size(), 2);
    EXPECT_EQ(sorok[0].Ertekek.value(0).toString(), QStringLiteral("Archív"));
    EXPECT_TRUE(sorok[0].Rejtett);
    EXPECT_EQ(sorok[1].Ertekek.value(0).toString(), QStringLiteral("Bolt"));
    // A column name cannot be sent as a bound SQL parameter, so mezo has to be one of the
    // category's list columns; other text ends in an exception, not in a list.
    EXPECT_THROW(TorzsLista(k.ceg, K(QStringLiteral("Pénznem")), QStringLiteral("ID; drop table x"), false),
                 AdatbazisHiba);
}

// Delete and hide by reference, each kind's refusals.
// A click on a column title orders the listed rows in memory: the same order as the server's
// for every column in both directions (Hungarian letters, numbers by value, dates, the rate
// dates with the currency after them, equal values by id).
TEST_F(TorzsAdat, MemoriabanRendezesASzerverSorrendje)
{
    // The towns mix O, Ó, Ö and Ő, whose places differ between Hungarian and plain code order.
    // Cegléd is there twice so that two equal values have to be ordered by id. The postcode is
    // 1000 plus the current row count, so it grows with each insert.
    for (const char16_t* v : {u"Ózd", u"Orosháza", u"Csongrád", u"Cegléd", u"Őriszentpéter", u"Zalaegerszeg", u"Cegléd",
                              u"Öttevény", u"Dunaújváros", u"Décs"})
        k.Sql(QStringLiteral("insert into IRSZ (VAROS, IRSZ) values (?, ?)"),
              {QString::fromUtf16(v), QString::number(1000 + Szam(QStringLiteral("select count(*) from IRSZ")))});
    // One-digit, two-digit and fractional rates together tell numeric order from text order: as
    // text "10" comes before "9".
    for (const char* kulcs : {"9", "10", "27", "0", "5.5", "18"})
        Afa(QStringLiteral("Kulcs ") + QLatin1String(kulcs), QLatin1String(kulcs).left(3), QLatin1String(kulcs));
    Deviza(QStringLiteral("USD"));
    Deviza(QStringLiteral("EUR"));
    Deviza(QStringLiteral("CHF"));
    // Day 1 is inserted as USD, EUR, CHF, while ordering by date and then currency gives CHF, EUR,
    // USD. Insertion order therefore cannot pass for the right one.
    for (const auto& [nap, deviza, ertek] : {std::tuple{1, "USD", "350.5"},
                                             {1, "EUR", "390"},
                                             {2, "CHF", "410.25"},
                                             {1, "CHF", "409"},
                                             {2, "EUR", "391.1"},
                                             {3, "USD", "9.5"}})
        k.Sql(QStringLiteral("insert into ARFOLYAM (DATUM, DEVIZANEM, ERTEK) values (?, ?, ?)"),
              {QDate(2026, 3, nap), QLatin1String(deviza), QLatin1String(ertek)});
    // Gives due days that repeat: id 1 gets 7 % 4 = 3, id 2 gets 2, id 3 gets 1, id 4 gets 0 and
    // id 5 gets 3 again. Equal values bring the ordering by id into play.
    k.Sql(QStringLiteral("update FIZMOD set ESEDEKESSEG = ID * 7 % 4"));
    // Comparing ids is enough: both lists hold rows of the same table, and an id identifies its
    // row.
    const auto idk = [](const QList<TTorzsListaSor>& l) {
        QList<int> r;
        for (const TTorzsListaSor& s : l)
            r << s.Id;
        return r;
    };
    for (const char16_t* felirat : {u"Irányítószám", u"ÁFA kulcs", u"Árfolyam", u"Fizetési mód", u"Pénznem"}) {
        const TTorzsKategoria& kat = K(QString::fromUtf16(felirat));
        QList<NyilvKulcsFajta> fajtak;
        // This one query supplies both the rows and the ordering kinds of their columns; the
        // in-memory sorts below work from these two and ask the server for nothing more.
        const QList<TTorzsListaSor> kezdo = TorzsLista(k.ceg, kat, kat.RendezoMezo, kat.Csokkeno, &fajtak);
        ASSERT_EQ(fajtak.size(), kat.Oszlopok.size());
        for (const TTorzsOszlop& o : kat.Oszlopok) {
            for (bool csokkeno : {false, true}) {
                SCOPED_TRACE(QString(kat.Felirat + u' ' + o.Mezo + (csokkeno ? u'-' : u'+')).toStdString());
                // Each column and direction starts again from the category's own order, so a sort
                // cannot pass by leaning on the result of the one before.
                QList<TTorzsListaSor> memoria = kezdo;
                TorzsListaRendezes(memoria, kat, fajtak, o.Mezo, csokkeno);
                // The server's ordering is the reference. A change to the ORDER BY in TorzsLista
                // needs the same change in TorzsListaRendezes, or this comparison fails.
                EXPECT_EQ(idk(memoria), idk(TorzsLista(k.ceg, kat, o.Mezo, csokkeno)));
            }
        }
    }
    // Numbers by value, not as text.
    const TTorzsKategoria& afa = K(QStringLiteral("ÁFA kulcs"));
    QList<NyilvKulcsFajta> fajtak;
    // Loaded by name, where the text order puts "Kulcs 10" before "Kulcs 9", so the sort by KULCS
    // really has to move rows.
    QList<TTorzsListaSor> l = TorzsLista(k.ceg, afa, QStringLiteral("HOSSZUNEV"), false, &fajtak);
    TorzsListaRendezes(l, afa, fajtak, QStringLiteral("KULCS"), false);
    QStringList kulcsok;
    for (const TTorzsListaSor& s : l) {
        // The table holds other rates too; the prefix picks out the ones inserted above, and
        // mid(6) cuts off its six characters, "Kulcs 5.5" giving "5.5".
        if (s.Ertekek.value(0).toString().startsWith(QStringLiteral("Kulcs ")))
            kulcsok << s.Ertekek.value(0).toString().mid(6);
    }
    // Sorted as text the same rates would come out as 0, 10, 18, 27, 5.5, 9.
    EXPECT_EQ(kulcsok, QStringLiteral("0,5.5,9,10,18,27").split(u','));
}

// The computer's own default supplier profile per company.
TEST_F(TorzsAdat, GepiAlapProfil)
{
    // Stands before the first read and lives to the end of the test, because the default profile
    // is kept in settings read by GetRegFuggo and not in the company database.
    teszt::TesztBeallitasok beallitasok;
    EXPECT_EQ(GepiAlapProfil(k.CegId), 0);
    struct Eset {
        // The default in force before the step; the loop sets it anew for each row, so the rows do
        // not depend on one another.
        int elotte;
        int profil;
        bool lathato;
        bool kijelolt;
        int utana;
    } const esetek[] = {
        {0, 4, true, true, 4},   // ticked: this profile
        {4, 5, true, true, 5},   // another one ticked takes its place
        {5, 4, true, false, 5},  // clearing another profile's box keeps the default
        {5, 5, true, false, 0},  // clearing its own box forgets it
        {7, 4, false, false, 0}, // the server machine: always forgotten
        {7, 7, false, true, 0},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.profil);
        // A save with a visible, ticked box stores the given id whatever was there, which sets the
        // starting state. In the third row it stores 5; the second call then clears the box of
        // profile 4, which is not the default, and 5 stays.
        GepiAlapProfilMentese(k.CegId, e.elotte, true, true);
        GepiAlapProfilMentese(k.CegId, e.profil, e.lathato, e.kijelolt);
        EXPECT_EQ(GepiAlapProfil(k.CegId), e.utana);
        // Reads the stored value itself. Forgetting a default writes "0" under the company's key
        // and does not remove the key, and the company id at the end of the key keeps the
        // companies apart.
        EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Beállítások"),
                              QStringLiteral("Alapértelmezett profil CÉGID") + QString::number(k.CegId), QString()),
                  QString::number(e.utana));
    }
    EXPECT_EQ(GepiAlapProfil(k.CegId + 1), 0); // per company
}

TEST_F(TorzsAdat, TorlesSzabalyok)
{
    const TTorzsKategoria& afa = K(QStringLiteral("ÁFA kulcs"));
    const int alapAfa = Szam(QStringLiteral("select ID from AFAKULCS where ALAPERTELMEZETT = 'T'"));
    ASSERT_GT(alapAfa, 0);
    {
        // Each block has its own listener, so the message counts start from zero and the answer
        // can differ from block to block.
        teszt::UzenetFigyelo f;
        EXPECT_EQ(TorzsTetelTorlese(k.ceg, afa, alapAfa), TorzsTorlesEredmeny::Elutasitva);
        ASSERT_EQ(f.uzenetek.size(), 1u); // no question first
        EXPECT_EQ(f.uzenetek[0].szoveg,
                  QStringLiteral("Alapértelmezettnek kijelölt tétel biztonsági okokból nem törölhető!\nAmennyiben "
                                 "mindenképp szeretné törölni ezt a tételt, úgy szüntesse meg az alapértelmezett "
                                 "kijelölést!"));
    }
    // A rate used by a product is hidden, its product keeps it.
    const int hasznalt = Afa(QStringLiteral("Teszt 7"), QStringLiteral("T7"), QStringLiteral("7"));
    // The product is what makes the rate referred to; without it the delete below would remove the
    // row.
    const int termek = k.Termek(QStringLiteral("Alma"), QStringLiteral("1"), hasznalt);
    {
        teszt::UzenetFigyelo f;
        EXPECT_EQ(TorzsTetelTorlese(k.ceg, afa, hasznalt), TorzsTorlesEredmeny::Rejtve);
        EXPECT_EQ(f.Szovegek(),
                  (QStringList{QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a tételt?"),
                               kHivatkozas
                                   + QStringLiteral("\nA tétel státusza rejtettre állítva, így "
                                                    "alapesetben nem lesz látható!")}));
        EXPECT_EQ(f.uzenetek[0].cim, QStringLiteral("Törlés"));
        // No is the preselected answer, so confirming the question without choosing deletes
        // nothing.
        EXPECT_EQ(f.uzenetek[0].alap, AlapValasz::Nem);
    }
    EXPECT_EQ(Szoveg(QStringLiteral("select TOROLT from AFAKULCS where ID = ?"), {hasznalt}), QStringLiteral("T"));
    // Hiding only sets TOROLT. The product still points to an existing row, which is why a
    // referred row is not removed.
    EXPECT_EQ(Szam(QStringLiteral("select AFAKOD from TERMEK where ID = ?"), {termek}), hasznalt);
    // An unused rate goes; "No" keeps it.
    const int szabad = Afa(QStringLiteral("Teszt 9"), QStringLiteral("T9"), QStringLiteral("9"));
    {
        teszt::UzenetFigyelo f(false);
        // After the No the row must still be there, as the next block deletes the same id.
        EXPECT_EQ(TorzsTetelTorlese(k.ceg, afa, szabad), TorzsTorlesEredmeny::Megse);
    }
    {
        teszt::UzenetFigyelo f;
        EXPECT_EQ(TorzsTetelTorlese(k.ceg, afa, szabad), TorzsTorlesEredmeny::Torolve);
    }
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from AFAKULCS where ID = ?"), {szabad}), 0);

    // The home currency asks, then refuses without hiding; the only currency is refused at once.
    const TTorzsKategoria& dev = K(QStringLiteral("Pénznem"));
    // A default row is refused by an earlier rule, so the mark is cleared to let the rule about
    // the only currency be reached.
    k.Sql(QStringLiteral("update DEVIZANEM set ALAPERTELMEZETT = null"));
    {
        teszt::UzenetFigyelo f;
        EXPECT_EQ(TorzsTetelTorlese(k.ceg, dev, 1), TorzsTorlesEredmeny::Elutasitva);
        EXPECT_EQ(f.Szovegek(),
                  QStringList{QStringLiteral(
                      "Ez a tétel nem törölhető, mert legalább 1 tételnek kell szerepelnie ebben a törzsben!")});
    }
    // With a second currency the rule about the last row no longer applies, and the delete of the
    // home currency gets as far as the question.
    const int eur = Deviza(QStringLiteral("EUR"));
    {
        teszt::UzenetFigyelo f;
        // Currency 1 counts as referred to even without a document. Unlike a VAT rate it is not
        // hidden, so the result is Hivatkozott and the message has no line about the hidden
        // status.
        EXPECT_EQ(TorzsTetelTorlese(k.ceg, dev, 1), TorzsTorlesEredmeny::Hivatkozott);
        EXPECT_EQ(f.Szovegek().last(), kHivatkozas);
    }
    // A currency offered by a number pad stays.
    k.Sql(QStringLiteral("insert into BIZONYLATTOMB (TIPUS, ELOTAG, FELAJANLASTIPUS, FELAJANLASIDK) values ('K', "
                         "'E', 'D', ?)"),
          {QStringLiteral(",%1,").arg(eur)});
    // The pad stores its offered ids with a comma on both sides, such as ",7,". Searched with its
    // commas, 7 is not found inside ",17,".
    EXPECT_TRUE(TorzsHivatkozott(k.ceg, dev, eur));
    const int usd = Deviza(QStringLiteral("USD"));
    EXPECT_FALSE(TorzsHivatkozott(k.ceg, dev, usd));
    // The movement holds "usd" while the currency is "USD": a reference by name counts regardless
    // of case. The check just before shows that nothing else refers to it.
    Penzmozgas(QStringLiteral("usd"));
    EXPECT_TRUE(TorzsHivatkozott(k.ceg, dev, usd));
}

TEST_F(TorzsAdat, FizmodTorleseForditasokkalEsUtolsoAktiv)
{
    const TTorzsKategoria& fm = K(QStringLiteral("Fizetési mód"));
    const int alap = Szam(QStringLiteral("select ID from FIZMOD where ALAPERTELMEZETT = 'T'"));
    const int uj = Szam(QStringLiteral("insert into FIZMOD (MEGNEVEZES) values ('csekk') returning ID"));
    k.Sql(
        QStringLiteral("insert into FORDITASTORZS (NYELVID, MEGNEVEZES, TIPUS, FORRASID) values (2, 'cheque', 'F', ?)"),
        {uj});
    {
        teszt::UzenetFigyelo f;
        EXPECT_EQ(TorzsTetelTorlese(k.ceg, fm, uj), TorzsTorlesEredmeny::Torolve);
    }
    // The foreign names hang on the method only through TIPUS and FORRASID, so the delete has to
    // remove them as well; the next line makes sure another method's names survive.
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from FORDITASTORZS where TIPUS = 'F' and FORRASID = ?"), {uj}), 0);
    EXPECT_GT(Szam(QStringLiteral("select count(*) from FORDITASTORZS where TIPUS = 'F' and FORRASID = ?"), {alap}), 0);

    // A method used by a partner is hidden; the last active one cannot go.
    const int partner = k.Partner(QStringLiteral("Vevő"));
    // Picks a method without the default mark, since a default one would be refused before its
    // references are looked at.
    const int hasznalt = Szam(QStringLiteral("select min(ID) from FIZMOD where ALAPERTELMEZETT is null"));
    k.Sql(QStringLiteral("update UGYFEL set FIZMODKOD = ? where ID = ?"), {hasznalt, partner});
    {
        teszt::UzenetFigyelo f;
        EXPECT_EQ(TorzsTetelTorlese(k.ceg, fm, hasznalt), TorzsTorlesEredmeny::Rejtve);
    }
    k.Sql(QStringLiteral("update FIZMOD set TOROLT = 'T' where ID <> ?"), {alap});
    // Takes away the default mark so that the refusal comes from the rule about the last active
    // method and not from the one about default rows.
    k.Sql(QStringLiteral("update FIZMOD set ALAPERTELMEZETT = null"));
    {
        teszt::UzenetFigyelo f;
        EXPECT_EQ(TorzsTetelTorlese(k.ceg, fm, alap), TorzsTorlesEredmeny::Elutasitva);
        // For payment methods hidden rows do not count as remaining ones. The others are still in
        // the table here, yet the delete is refused.
        EXPECT_EQ(f.Szovegek(), QStringList{QStringLiteral("Ez a tétel nem törölhető, mert legalább 1 aktív tételnek "
                                                           "kell szerepelnie ebben a törzsben!")});
    }
}

TEST_F(TorzsAdat, CsoportHivatkozasaATipusTablajabol)
{
    const int z = Csoport(QStringLiteral("Raktár"), QStringLiteral("P"));
    const int partner = k.Partner(QStringLiteral("Vevő"));
    k.Sql(QStringLiteral("update UGYFEL set CSOPORT1 = ? where ID = ?"), {z, partner});
    // The category's letter decides which table is searched for references: a "P" group is looked
    // up in the partners. The bare id says nothing, as groups of different kinds share one table.
    EXPECT_TRUE(TorzsHivatkozott(k.ceg, K(QStringLiteral("Partnercsoport")), z));
    // The same id seen as a product group: no product uses it.
    EXPECT_FALSE(TorzsHivatkozott(k.ceg, K(QStringLiteral("Termékcsoport")), z));
    teszt::UzenetFigyelo f;
    EXPECT_EQ(TorzsTetelTorlese(k.ceg, K(QStringLiteral("Partnercsoport")), z), TorzsTorlesEredmeny::Rejtve);
    // Templates, postcodes and rates are never referred to.
    EXPECT_FALSE(TorzsHivatkozott(k.ceg, K(QStringLiteral("Irányítószám")), 1));
    EXPECT_FALSE(TorzsHivatkozott(k.ceg, K(QStringLiteral("Számla sablon")), 1));
}

TEST_F(TorzsAdat, PenznemEllenorzesei)
{
    const TTorzsKategoria& dev = K(QStringLiteral("Pénznem"));
    const TTorzsRekord hazai = Betolt(dev, 1);
    // Each call renames a fresh copy of the loaded row, so the attempts do not build on one
    // another.
    const auto atnevezes = [&](const QString& nev) {
        TTorzsRekord r = hazai;
        r.Mezok[QStringLiteral("MEGNEVEZES")] = nev;
        return Ellenoriz(dev, r, hazai);
    };
    EXPECT_EQ(atnevezes(QStringLiteral("HUF")), QStringList{QStringLiteral("OK")});
    EXPECT_EQ(atnevezes(QStringLiteral("EUR")),
              QStringList{QStringLiteral("Ennek a pénznemnek a neve csak HUF vagy Ft lehet!")});
    // Once a document uses the home currency its name stays.
    Penzmozgas(QStringLiteral("Ft"));
    EXPECT_EQ(
        atnevezes(QStringLiteral("HUF")),
        QStringList{QStringLiteral("A pénznem neve nem módosítható, mert a rendszerben hivatkozás történik rá!")});

    struct Eset {
        const char16_t* nev;
        const char* cimletek;
        int veg;
        const char* nyito;
        const char16_t* uzenet; // nullptr: accepted
    };
    // One message is expected for each refused row, as the checks stop at the first refusal. The
    // message quotes the name as typed, "Ft" or "ft", though both are recognised as the forint.
    // "10,0.5" passes with two decimals in the total, while a decimal point is refused when the
    // total has none.
    const Eset esetek[] = {
        {u"huf", "", 2, "0", u"A külföldi pénznem neve nem lehet huf!"},
        {u"", "", 2, "0", u"Kérem, adja meg a pénznem nevét!"},
        {u"GBP", "10,,5", 2, "0", u"Hibás felsorolás! A vesszők között hiányzik a szám: \",,\""},
        {u"GBP", "10,0.5", 2, "0", nullptr},
        {u"GBP", "10, 0.5", 0, "0",
         u"Nem használhat tizedespontot a címletek felsorolásánál, ha a végösszeg tizedesek száma 0-ra van állítva!"},
        {u"GBP", ",10", 2, "0", u"A címletek felsorolása nem kezdődhet és nem végződhet vesszővel vagy ponttal!"},
        {u"GBP", "10..5", 2, "0", u"Hibás tizedesjel megadás! A tizedesjel duplán szerepel: \"..\""},
        {u"GBP", "10,.5", 2, "0", u"Hibás tizedesjel megadás: \",.\""},
        {u"GBP", "10;5", 2, "0", u"A címletek felsorolása nem megengedett karaktert tartalmaz: \";\""},
        {u"GBP", "", 3, "0", u"A végösszeg tizedesek száma nem haladhatja meg a 2-t!"},
        {u"GBP", "", 2, "-1", u"A nyitó egyenleg nem lehet negatív szám!"},
        {u"Ft", "", 2, "0", u"A külföldi pénznem neve nem lehet Ft!"},
        {u"ft", "", 2, "0", u"A külföldi pénznem neve nem lehet ft!"},
    };
    for (const Eset& e : esetek) {
        // The fields not set below keep the starting values of a new record, so a row of the table
        // differs from an acceptable one in the named fields only.
        TTorzsRekord r = TorzsUjRekord(dev);
        r.Mezok[QStringLiteral("MEGNEVEZES")] = QString::fromUtf16(e.nev);
        r.Mezok[QStringLiteral("CIMLETEK")] = QString::fromLatin1(e.cimletek);
        r.Mezok[QStringLiteral("TIZEDESVEG")] = e.veg;
        r.Mezok[QStringLiteral("HPNYITOEGYENLEG")] = QString::fromLatin1(e.nyito);
        EXPECT_EQ(Ellenoriz(dev, r), QStringList{e.uzenet ? QString::fromUtf16(e.uzenet) : QStringLiteral("OK")})
            << e.cimletek;
    }
    // The forint cash desk: whole 0/5 endings only, no decimal point in its denominations.
    TTorzsRekord r = hazai;
    // 12 ends in neither 0 nor 5 and is refused; 15 below is accepted.
    r.Mezok[QStringLiteral("HPNYITOEGYENLEG")] = QStringLiteral("12");
    EXPECT_EQ(Ellenoriz(dev, r, hazai),
              QStringList{QStringLiteral("A nyitó egyenleg csak 0-val vagy 5-el végződő összeg lehet!")});
    r.Mezok[QStringLiteral("HPNYITOEGYENLEG")] = QStringLiteral("15");
    // Only the last entry is compared, which leaves room for a question answered with Yes before
    // the acceptance.
    EXPECT_EQ(Ellenoriz(dev, r, hazai).last(), QStringLiteral("OK"));
    r.Mezok[QStringLiteral("CIMLETEK")] = QStringLiteral("10,0.5");
    EXPECT_EQ(
        Ellenoriz(dev, r, hazai),
        QStringList{QStringLiteral("Hazai pénznem esetén nem használhat tizedespontot a címletek felsorolásánál!")});
    // A closed cash desk keeps its opening balance even after the Yes.
    k.Sql(QStringLiteral("update DEVIZANEM set HPZARAS = now() where ID = 1"));
    // Loaded again after the closing date is written, so that the original and the edited copy
    // both describe the closed cash desk.
    const TTorzsRekord zart = Betolt(dev, 1);
    r = zart;
    r.Mezok[QStringLiteral("HPNYITOEGYENLEG")] = QStringLiteral("15");
    const QStringList zartUzenetek = Ellenoriz(dev, r, zart);
    // The warning question is answered with Yes and the refusal still follows: a Yes does not
    // override the closed period. ASSERT guards the two index accesses below.
    ASSERT_EQ(zartUzenetek.size(), 2);
    EXPECT_TRUE(
        zartUzenetek[0].startsWith(QStringLiteral("Figyelem! Ön megváltoztatta a nyitó egyenleg beállítását!")));
    EXPECT_EQ(zartUzenetek[1],
              QStringLiteral("A nyitó egyenleg már lezárt házipénztár időszakot érint, ezért nem módosítható!"));
    // A unit-price decimal above 4, a duplicate name.
    r = zart;
    r.Mezok[QStringLiteral("TIZEDESEAR")] = 5;
    EXPECT_EQ(Ellenoriz(dev, r, zart),
              QStringList{QStringLiteral("Az egységár tizedesek száma nem haladhatja meg a 4-et!")});
    Deviza(QStringLiteral("EUR"));
    TTorzsRekord masik = TorzsUjRekord(dev);
    // Differs from the stored "EUR" only in case and is still a duplicate.
    masik.Mezok[QStringLiteral("MEGNEVEZES")] = QStringLiteral("eur");
    EXPECT_EQ(Ellenoriz(dev, masik),
              QStringList{QStringLiteral("Ilyen nevű pénznem már szerepel a nyilvántartásban!")});
}

TEST_F(TorzsAdat, BruttoArasCegTizedesKerdese)
{
    // The question about decimals belongs to companies that use gross prices, so the setting has
    // to be in place before the check runs.
    k.Beallitas(QStringLiteral("Bruttóár használat"), QStringLiteral("1"));
    const TTorzsKategoria& dev = K(QStringLiteral("Pénznem"));
    TTorzsRekord r = TorzsUjRekord(dev);
    r.Mezok[QStringLiteral("MEGNEVEZES")] = QStringLiteral("GBP");
    r.Mezok[QStringLiteral("TIZEDESEAR")] = 3;
    r.Mezok[QStringLiteral("TIZEDESVEG")] = 0;
    teszt::UzenetFigyelo f;
    // Called directly and not through Ellenoriz, because the check writes the raised decimals into
    // r and the assertions below need to see them.
    ASSERT_TRUE(TorzsRekordEllenorzes(k.ceg, dev, r, {}));
    ASSERT_EQ(f.uzenetek.size(), 1u);
    EXPECT_EQ(f.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(r.Mezo(QStringLiteral("TIZEDESEAR")).toInt(), 3);
    // The Yes raises the total's decimals from 0 to 2, the most a total may have; the three
    // unit-price decimals stay as they were.
    EXPECT_EQ(r.Mezo(QStringLiteral("TIZEDESVEG")).toInt(), 2);
}

TEST_F(TorzsAdat, AfakulcsEllenorzesei)
{
    const TTorzsKategoria& afa = K(QStringLiteral("ÁFA kulcs"));
    const auto uj = [&](const QString& hosszu, const QString& rovid, const QString& kulcs, int eset) {
        TTorzsRekord r = TorzsUjRekord(afa);
        r.Mezok[QStringLiteral("HOSSZUNEV")] = hosszu;
        r.Mezok[QStringLiteral("ROVIDNEV")] = rovid;
        r.Mezok[QStringLiteral("KULCS")] = kulcs;
        r.Mezok[QStringLiteral("NAVCASEID")] = eset;
        return r;
    };
    // The seeded reverse-charge rate would clash with the names below.
    k.Sql(QStringLiteral("delete from AFAKULCS where ROVIDNEV = 'FAD'"));
    // A 0 % rate with case 0, meaning no exemption reason is given. It passes at first and is
    // refused as soon as the NAVONLINE-USER setting exists; the checks further down run with that
    // setting in place.
    const TTorzsRekord alanyi = uj(QStringLiteral("Alanyi mentes"), QStringLiteral("AL"), QStringLiteral("0"), 0);
    EXPECT_EQ(Ellenoriz(afa, alanyi), QStringList{QStringLiteral("OK")});
    k.Beallitas(QStringLiteral("NAVONLINE-USER"), QStringLiteral("techuser"));
    EXPECT_EQ(Ellenoriz(afa, alanyi), QStringList{QStringLiteral("Kérem, adja meg az adómentesség okát!")});
    // FAD with the reverse-charge name in any case needs no question.
    EXPECT_EQ(Ellenoriz(afa, uj(QStringLiteral("Fordított ÁFA"), QStringLiteral("fad"), QStringLiteral("0"), 13)),
              QStringList{QStringLiteral("OK")});
    // The name, short name and case are those of the accepted record; only the 5 % makes the
    // difference.
    EXPECT_EQ(Ellenoriz(afa, uj(QStringLiteral("Fordított ÁFA"), QStringLiteral("fad"), QStringLiteral("5"), 13)),
              QStringList{QStringLiteral("Fordított adózás hatálya alá eső ÁFA kulcs értéke csak 0% lehet!")});
    // Answered with No, so the list holds the question alone without an "OK". The question comes
    // up because the long name is not the reverse-charge one.
    const QStringList kerdes = Ellenoriz(afa, uj(QStringLiteral("Más"), QStringLiteral("FAD"), QStringLiteral("0"), 13),
                                         {}, false);
    EXPECT_EQ(kerdes,
              QStringList{QStringLiteral("Figyelem ez a rövidítés a fordított adózáshoz van fenntartva!\n"
                                         "Biztosan a fordított adózása hatálya alá eső kulcsot akar rögzíteni?")});
    // Short name and case have to agree in both directions: case 13 requires FAD, and FAD, in the
    // next check, refuses case 1.
    EXPECT_EQ(Ellenoriz(afa, uj(QStringLiteral("Kívül"), QStringLiteral("ÁKK"), QStringLiteral("0"), 13)),
              QStringList{QStringLiteral("A belföldi fordított adózáshoz használja a FAD rövidített nevet!")});
    EXPECT_EQ(Ellenoriz(afa, uj(QStringLiteral("Fordított ÁFA"), QStringLiteral("FAD"), QStringLiteral("0"), 1)),
              QStringList{QStringLiteral("A FAD rövidítés a belföldi fordított adózáshoz van fenntartva!\nAz "
                                         "adómentesség okánál válassza ki a belföldi fordított adózást!")});
    // A name made of nothing but a line break counts as missing.
    EXPECT_EQ(Ellenoriz(afa, uj(QStringLiteral("\n"), QStringLiteral("X"), QStringLiteral("5"), 0)),
              QStringList{QStringLiteral("Kérem, adja meg az ÁFA kulcs nevét!")});

    // A rate used by a product: its percentage stays; its name changes until document lines use it.
    const int id = Afa(QStringLiteral("Teszt 7"), QStringLiteral("T7"), QStringLiteral("7"));
    k.Termek(QStringLiteral("Alma"), QStringLiteral("1"), id);
    const TTorzsRekord e = Betolt(afa, id);
    TTorzsRekord r = e;
    r.Mezok[QStringLiteral("KULCS")] = QStringLiteral("8");
    EXPECT_EQ(Ellenoriz(afa, r, e),
              QStringList{QStringLiteral(
                  "Az ÁFA kulcs százaléka nem módosítható, mert a rendszerben hivatkozás történik rá!")});
    r = e;
    r.Mezok[QStringLiteral("HOSSZUNEV")] = QStringLiteral("Teszt hét");
    EXPECT_EQ(Ellenoriz(afa, r, e), QStringList{QStringLiteral("OK")});
    // The same record passed a moment ago with only a product behind the rate. A document line now
    // refers to it, and from then on the name is locked as well.
    SzamlaTetel(id);
    EXPECT_EQ(Ellenoriz(afa, r, e),
              QStringList{QStringLiteral("A megnevezés nem módosítható, mert a rendszerben hivatkozás történik rá!")});
    r = e;
    // Takes another rate's short name in lower case, so the duplicate has to be found regardless
    // of case. r starts again from the loaded row, otherwise the locked long name would be refused
    // first.
    r.Mezok[QStringLiteral("ROVIDNEV")]
        = Szoveg(QStringLiteral("select ROVIDNEV from AFAKULCS where ID <> ? limit 1"), {id}).toLower();
    EXPECT_EQ(Ellenoriz(afa, r, e),
              QStringList{QStringLiteral("Ilyen nevű rövidítés már szerepel a nyilvántartásban!")});
}

TEST_F(TorzsAdat, FizmodEsKozosEllenorzesek)
{
    const TTorzsKategoria& fm = K(QStringLiteral("Fizetési mód"));
    TTorzsRekord r = TorzsUjRekord(fm);
    EXPECT_EQ(Ellenoriz(fm, r), QStringList{QStringLiteral("Kérem, adja meg a fizetési mód nevét!")});
    r.Mezok[QStringLiteral("MEGNEVEZES")] = Szoveg(QStringLiteral("select upper(MEGNEVEZES) from FIZMOD limit 1"));
    EXPECT_EQ(Ellenoriz(fm, r),
              QStringList{QStringLiteral("Ilyen nevű fizetési mód már szerepel a nyilvántartásban!")});
    r.Mezok[QStringLiteral("MEGNEVEZES")] = QStringLiteral("csekk");
    // Both boxes at once contradict each other: the default row is the one offered, so it may not
    // be inactive.
    r.Alapertelmezett = r.Inaktiv = true;
    EXPECT_EQ(Ellenoriz(fm, r), QStringList{QStringLiteral("Alapértelmezettnek kijelölt tétel nem lehet inaktív!")});
    // The last active method cannot be made inactive.
    const int alap = Szam(QStringLiteral("select ID from FIZMOD where ALAPERTELMEZETT = 'T'"));
    k.Sql(QStringLiteral("update FIZMOD set TOROLT = 'T' where ID <> ?"), {alap});
    const TTorzsRekord e = Betolt(fm, alap);
    r = e;
    // The default mark is removed, otherwise the refusal of a default and inactive row would hide
    // the rule tested here.
    r.Alapertelmezett = false;
    r.Inaktiv = true;
    EXPECT_EQ(Ellenoriz(fm, r, e), QStringList{QStringLiteral("Ez a tétel nem inaktíválható, mert legalább 1 aktív "
                                                              "tételnek kell szerepelnie ebben a törzsben!")});
    // Another workstation's save in between.
    k.Sql(QStringLiteral("update FIZMOD set BUILDNO = BUILDNO + 1 where ID = ?"), {alap});
    // Nothing is edited in this copy, yet its BuildNo is now one behind the stored row, and that
    // alone is enough for the refusal.
    r = e;
    EXPECT_EQ(
        Ellenoriz(fm, r, e),
        QStringList{QStringLiteral("A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!")});
}

TEST_F(TorzsAdat, EgyebKategoriakEllenorzesei)
{
    const TTorzsKategoria& cs = K(QStringLiteral("Szállítólevél csoport"));
    Csoport(QStringLiteral("Bolt"), QStringLiteral("Z"));
    Csoport(QStringLiteral("Raktár"), QStringLiteral("P"));
    TTorzsRekord r = TorzsUjRekord(cs);
    EXPECT_EQ(Ellenoriz(cs, r), QStringList{QStringLiteral("Kérem, adja meg a csoport nevét!")});
    r.Mezok[QStringLiteral("MEGNEVEZES")] = QStringLiteral("BOLT");
    EXPECT_EQ(Ellenoriz(cs, r),
              QStringList{QStringLiteral("Ilyen nevű csoport megnevezés már szerepel a nyilvántartásban!")});
    r.Mezok[QStringLiteral("MEGNEVEZES")] = QStringLiteral("Raktár"); // another kind's name is free
    EXPECT_EQ(Ellenoriz(cs, r), QStringList{QStringLiteral("OK")});

    const TTorzsKategoria& ar = K(QStringLiteral("Árfolyam"));
    Deviza(QStringLiteral("EUR"));
    Deviza(QStringLiteral("USD"));
    // The existing rate that the checks below collide with; it takes up the pair of EUR and 2
    // March 2026.
    k.Sql(QStringLiteral("insert into ARFOLYAM (DEVIZANEM, DATUM, ERTEK) values ('EUR', '2026-03-02', 390)"));
    r = TorzsUjRekord(ar);
    r.Mezok[QStringLiteral("DEVIZANEM")] = QStringLiteral("EUR");
    r.Mezok[QStringLiteral("DATUM")] = QDate(2026, 3, 2);
    // Currency and date are already taken at this point, but the missing value is reported first.
    EXPECT_EQ(Ellenoriz(ar, r), QStringList{QStringLiteral("Kérem, adja meg az árfolyamot!")});
    r.Mezok[QStringLiteral("ERTEK")] = QStringLiteral("391.5");
    EXPECT_EQ(Ellenoriz(ar, r),
              QStringList{QStringLiteral("A megadott dátummal ehhez a pénznemhez már rendelt árfolyamot!")});
    // A rate is unique by currency and date together, so the same day is free for USD.
    r.Mezok[QStringLiteral("DEVIZANEM")] = QStringLiteral("USD");
    EXPECT_EQ(Ellenoriz(ar, r), QStringList{QStringLiteral("OK")});
    // CHF is not in DEVIZANEM. The check reads the table again, since a currency offered when the
    // dialog opened may have been deleted by now.
    r.Mezok[QStringLiteral("DEVIZANEM")] = QStringLiteral("CHF");
    EXPECT_EQ(Ellenoriz(ar, r),
              QStringList{QStringLiteral("Ezt a pénznemet időközben egy másik felhasználó törölte a rendszerből!")});

    const TTorzsKategoria& ir = K(QStringLiteral("Irányítószám"));
    r = TorzsUjRekord(ir);
    r.Mezok[QStringLiteral("VAROS")] = QStringLiteral("Pécs");
    EXPECT_EQ(Ellenoriz(ir, r), QStringList{QStringLiteral("Kérem, adja meg az irányítószámot!")});

    const TTorzsKategoria& pr = K(QStringLiteral("Szállítói profil"));
    r = TorzsUjRekord(pr);
    r.Mezok[QStringLiteral("MEGNEVEZES")] = QStringLiteral("Második telephely");
    // Thirteen lines, one above the limit of 12. The tax number is filled in so that the line
    // count is the only thing to refuse.
    r.Mezok[QStringLiteral("MEMOADATOK")] = QStringList(13, QStringLiteral("sor")).join(u'\n');
    r.Mezok[QStringLiteral("KIALL_ADOSZAM")] = QStringLiteral("12345678-2-42");
    EXPECT_EQ(Ellenoriz(pr, r),
              QStringList{QStringLiteral("A szállítói profil a helyes számlakép érdekében maximum 12 sorból állhat!")});
    r.Mezok[QStringLiteral("MEMOADATOK")] = QStringLiteral("Pécs\nFő utca 1.");
    r.Mezok[QStringLiteral("KIALL_ADOSZAM")] = QString();
    // Only the first line of the message is compared. value(0) gives an empty text when there is
    // no message, so a missing refusal fails the comparison without an index error.
    EXPECT_EQ(Ellenoriz(pr, r).value(0).section(u'\n', 0, 0),
              QStringLiteral("A program korábbi verziójában használt címzés miatt az adószám nem állapítható meg "
                             "automatikusan!"));
}

TEST_F(TorzsAdat, MentesEgyAlapertelmezettelTipusonkent)
{
    const TTorzsKategoria& cs = K(QStringLiteral("Szállítólevél csoport"));
    const int masikTipus = Csoport(QStringLiteral("Raktár"), QStringLiteral("P"));
    const int regi = Csoport(QStringLiteral("Bolt"), QStringLiteral("Z"));
    // Marks one group of each kind as default, so that the save can be seen to clear the one and
    // leave the other.
    k.Sql(QStringLiteral("update CSOPORTOK set ALAPERTELMEZETT = 'T' where ID in (?, ?)"), {masikTipus, regi});
    TTorzsRekord r = TorzsUjRekord(cs);
    r.Mezok[QStringLiteral("MEGNEVEZES")] = QStringLiteral("Webshop");
    r.Alapertelmezett = true;
    teszt::UzenetFigyelo f;
    const int id = TorzsRekordMentes(k.ceg, cs, r);
    ASSERT_GT(id, 0);
    // Joins the two columns into one text: "ZT" is letter Z with the default mark. The record
    // never sets TIPUS, so the save takes it from the category. coalesce is needed because joining
    // with NULL gives NULL.
    EXPECT_EQ(
        Szoveg(QStringLiteral("select TIPUS || coalesce(ALAPERTELMEZETT, '-') from CSOPORTOK where ID = ?"), {id}),
        QStringLiteral("ZT"));
    // The former default is cleared to NULL. The single default holds within one letter, so the
    // "P" group below keeps its mark.
    EXPECT_TRUE(k.Sql(QStringLiteral("select ALAPERTELMEZETT from CSOPORTOK where ID = ?"), {regi}).isNull());
    EXPECT_EQ(Szoveg(QStringLiteral("select ALAPERTELMEZETT from CSOPORTOK where ID = ?"), {masikTipus}),
              QStringLiteral("T"));

    // A VAT rate made default clears every other rate's mark; a stale version saves nothing.
    const TTorzsKategoria& afa = K(QStringLiteral("ÁFA kulcs"));
    const int a = Afa(QStringLiteral("Teszt 7"), QStringLiteral("T7"), QStringLiteral("7"));
    TTorzsRekord ar = Betolt(afa, a);
    ar.Alapertelmezett = true;
    ASSERT_EQ(TorzsRekordMentes(k.ceg, afa, ar), a);
    EXPECT_EQ(Szam(QStringLiteral("select count(*) from AFAKULCS where ALAPERTELMEZETT = 'T'")), 1);
    // The first save raised the stored row version, but ar is passed as const and still carries
    // the loaded one. A caller has to load the record again before saving it a second time.
    EXPECT_EQ(TorzsRekordMentes(k.ceg, afa, ar), 0);
    EXPECT_EQ(f.Szovegek().last(),
              QStringLiteral("A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"));
}

TEST_F(TorzsAdat, HazaiPenznemMenteseFrissitiAFoDevizat)
{
    const TTorzsKategoria& dev = K(QStringLiteral("Pénznem"));
    // Set to a value other than the 2 saved below, so that the update of the main currency's data
    // in memory is visible.
    Main().FoDevizaTizedesEar = 0;
    // Three decimals on purpose: saving the home currency with two unit-price decimals also rounds
    // the stored product prices, and 10.555 becomes 10.56.
    const int termek = k.Termek(QStringLiteral("Alma"), QStringLiteral("10.555"));
    TTorzsRekord r = Betolt(dev, 1);
    r.Mezok[QStringLiteral("MEGNEVEZES")] = QStringLiteral("HUF");
    r.Mezok[QStringLiteral("TIZEDESEAR")] = 2;
    // Among the record's fields, but the save puts it into the company setting "Intelligens HUF
    // formátum" as "0".
    r.Mezok[QStringLiteral("INTELLIGENSHUF")] = false;
    teszt::UzenetFigyelo f;
    ASSERT_EQ(TorzsRekordMentes(k.ceg, dev, r), 1);
    // The save updates the values in memory too, so the running program uses the new name and
    // decimals without a reload.
    EXPECT_EQ(Main().FoDevizaNev, QStringLiteral("HUF"));
    EXPECT_EQ(Main().FoDevizaTizedesEar, 2);
    EXPECT_EQ(Szoveg(QStringLiteral("select MEGNEVEZES from DEVIZANEM where ID = 1")), QStringLiteral("HUF"));
    // Compares the first five characters, because the column's text form may carry further zeros
    // after 10.56.
    EXPECT_EQ(Szoveg(QStringLiteral("select NETTOAR::text from TERMEK where ID = ?"), {termek}).left(5),
              QStringLiteral("10.56"));
    // The fallback "1" is the opposite of the expected "0", so a setting that was not written
    // cannot pass.
    EXPECT_EQ(GetBeallitasKapcsolattal(k.ceg, QStringLiteral("Intelligens HUF formátum"), QStringLiteral("1")),
              QStringLiteral("0"));
}

} // namespace
