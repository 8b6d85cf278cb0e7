/*
 * Checks the rules of invoice and delivery-note pads against a test database: listing, deletion,
 * the default mark, the editor's check, the offers and concurrent saves. The fixture creates the
 * company tables and a few master rows before each test. Tests make their pads with Tomb, which
 * goes through the real save, then load them back or put a changed copy through Ellenorzes. Later
 * steps in a test often rely on pads made by earlier ones, so the order of the statements matters.
 */
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/bizonylatszam.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "shell/bizonylattomblogika.h"
#include "tests/common/testdb.h"

namespace {

class BizonylattombLogikaTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        // A fatal failure here keeps the test body from running, so no test works on a database
        // without tables. The inserts below need these tables as well.
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        kp = Sor(QStringLiteral("insert into fizmod (megnevezes) values ('Készpénz') returning id"));
        atutalas = Sor(QStringLiteral("insert into fizmod (megnevezes) values ('Átutalás') returning id"));
        // This payment method is marked deleted ('T'). FelajanlasModokEsLista uses it to show when
        // a hidden entry may still be listed.
        rejtett = Sor(QStringLiteral("insert into fizmod (megnevezes, torolt) values ('Csekk', 'T') returning id"));
        eur = Sor(QStringLiteral("insert into devizanem (megnevezes) values ('EUR') returning id"));
    }

    // Runs one statement and returns the first column of its first row as a number, so it serves
    // both "returning id" inserts and counts. No row gives 0, the same value the id fields hold
    // before SetUp.
    int Sor(const QString& sql, const QVariantList& ertekek = {})
    {
        QSqlQuery q = LekerdezesFuttatas(db, sql, ertekek);
        return q.next() ? q.value(0).toInt() : 0;
    }

    // A pad saved through the editor's rules.
    int Tomb(const QString& tipus, const QString& elotag, bool alap = false, const QString& kod = {},
             const QList<int>& kijelolt = {})
    {
        TBizonylattombAdat a;
        a.Tipus = tipus;
        a.Elotag = elotag;
        a.Alapertelmezett = alap;
        a.FelajanlasTipus = kod;
        QList<TAjanlasElem> l;
        // Only the ids and the tick are filled in; the names stay empty, and the save still has to
        // answer Mentve.
        for (int id : kijelolt)
            l.append({id, QString(), true});
        // EXPECT is used because an ASSERT macro cannot stand in a function that returns a value.
        // The save writes the new row's id into `a`, which is why it is read only afterwards.
        EXPECT_EQ(BizonylattombMentese(db, a, l), BizonylattombMentesEredmeny::Mentve);
        return a.Id;
    }

    // Takes the pad by value, so whatever the check writes into it is lost to the caller. A test
    // that wants to see such a change must call BizonylattombEllenorzes itself, as
    // KezdoSorszamEsElotagValtozas does. The defaults mean start number "1", no prefix loaded
    // earlier, nothing ticked and the question not yet answered.
    TBizonylattombEllenorzes Ellenorzes(TBizonylattombAdat a, const QString& nyito = QStringLiteral("1"),
                                        const QString& betoltott = {}, const QList<TAjanlasElem>& lista = {},
                                        bool igen = false)
    {
        return BizonylattombEllenorzes(db, a, nyito, betoltott, lista, igen);
    }

    // Members are destroyed in reverse order, so `db`, declared after this one, lets go of the
    // connection before the test database object is destroyed.
    teszt::TesztAdatbazis adatbazis{QStringLiteral("zt_tomb")};
    QSqlDatabase db;
    int kp = 0, atutalas = 0, rejtett = 0, eur = 0;
};

TEST_F(BizonylattombLogikaTeszt, ListaElotagSorrendben)
{
    // The pads are saved as B, empty, A, so the expected order cannot come from the order of
    // insertion. The delivery-note pad with the same "A" shows that the list is limited to one
    // kind.
    Tomb(SzamlaTombTipus, QStringLiteral("B"));
    Tomb(SzamlaTombTipus, QString());
    Tomb(SzamlaTombTipus, QStringLiteral("A"));
    Tomb(SzallitoTombTipus, QStringLiteral("A"));
    QStringList elotagok;
    for (const TBizonylattombAdat& a : BizonylattombLista(db, SzamlaTombTipus))
        elotagok << a.Elotag;
    // The empty prefix has to come first, and "A" may appear only once because the other one
    // belongs to the delivery notes.
    EXPECT_EQ(elotagok, (QStringList{QString(), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(BizonylattombListaCim(SzamlaTombTipus), QStringLiteral("Számlatömbök kezelése"));
    EXPECT_EQ(BizonylattombListaCim(SzallitoTombTipus), QStringLiteral("Szállítólevéltömbök kezelése"));
    // The prefix without a value is stored as NULL.
    EXPECT_EQ(Sor(QStringLiteral("select count(*) from bizonylattomb where elotag is null")), 1);
}

TEST_F(BizonylattombLogikaTeszt, TorlesSzabalyai)
{
    // The only invoice pad, though not the default.
    const int egyetlen = Tomb(SzamlaTombTipus, QStringLiteral("A"));
    // With a single invoice pad the answer is a plain message, not a question, even though the pad
    // is not the default.
    TBizonylattombTorlesVizsgalat v = BizonylattombTorlesVizsgalat(db, egyetlen);
    EXPECT_EQ(v.Eredmeny, TBizonylattombTorlesVizsgalat::Fajta::Uzenet);
    EXPECT_EQ(v.Szoveg, QStringLiteral("Ez a tétel nem törölhető, mert legalább 1 bizonylattömbnek lennie kell a "
                                       "rendszerben!"));
    // The delete routine refuses by itself too, so the rule holds even when a caller has not asked
    // for the examination first.
    EXPECT_FALSE(BizonylattombTorlese(db, egyetlen));
    // The default pad, though others exist.
    const int alap = Tomb(SzamlaTombTipus, QStringLiteral("B"), true);
    // Two invoice pads exist now, so the refusal can only come from the default mark.
    v = BizonylattombTorlesVizsgalat(db, alap);
    EXPECT_EQ(v.Szoveg, QStringLiteral("Alapértelmezettnek kijelölt tétel biztonsági okokból nem törölhető!\n"
                                       "Amennyiben mindenképp szeretné törölni ezt a tételt, úgy szüntesse meg az "
                                       "alapértelmezett kijelölést!"));
    EXPECT_FALSE(BizonylattombTorlese(db, alap));
    // Another pad: the question, then the delete.
    v = BizonylattombTorlesVizsgalat(db, egyetlen);
    // The same pad that was refused above may now be deleted, because "B" has joined it and "A" is
    // not the default.
    EXPECT_EQ(v.Eredmeny, TBizonylattombTorlesVizsgalat::Fajta::Kerdes);
    EXPECT_EQ(v.Cim, QStringLiteral("Törlés (Előtag: A)"));
    EXPECT_EQ(v.Szoveg,
              QStringLiteral("Biztos benne, hogy törölni szeretné a kijelölt bizonylattömbre vonatkozó beállítást?"));
    // A pad without a prefix still needs a readable title, so the words "nincs megadva" stand in
    // place of the prefix.
    const int ures = Tomb(SzamlaTombTipus, QString());
    EXPECT_EQ(BizonylattombTorlesVizsgalat(db, ures).Cim, QStringLiteral("Törlés (Előtag: nincs megadva)"));
    EXPECT_TRUE(BizonylattombTorlese(db, egyetlen));
    EXPECT_FALSE(BizonylattombBetoltese(db, egyetlen).has_value());
    // Examining a pad that is already gone gives Nincs: neither a message nor a question.
    EXPECT_EQ(BizonylattombTorlesVizsgalat(db, egyetlen).Eredmeny, TBizonylattombTorlesVizsgalat::Fajta::Nincs);
}

TEST_F(BizonylattombLogikaTeszt, AlapertelmezettJelAtkerul)
{
    // Three pads ask for the mark in turn: invoice A, delivery note A, invoice B. B takes it from
    // invoice A, while the delivery note keeps its own, so there is one default for each kind.
    const int a = Tomb(SzamlaTombTipus, QStringLiteral("A"), true);
    const int sz = Tomb(SzallitoTombTipus, QStringLiteral("A"), true);
    const int b = Tomb(SzamlaTombTipus, QStringLiteral("B"), true);
    EXPECT_FALSE(BizonylattombBetoltese(db, a)->Alapertelmezett);
    EXPECT_EQ(BizonylattombBetoltese(db, a)->BuildNo, 1); // other editors see the change
    EXPECT_TRUE(BizonylattombBetoltese(db, b)->Alapertelmezett);
    EXPECT_TRUE(BizonylattombBetoltese(db, sz)->Alapertelmezett);
    // A pad with an offer carries no default mark.
    const int c = Tomb(SzamlaTombTipus, QStringLiteral("C"), true, FelajanlasFizmod, {kp, atutalas});
    const TBizonylattombAdat ca = *BizonylattombBetoltese(db, c);
    EXPECT_FALSE(ca.Alapertelmezett);
    EXPECT_EQ(ca.FelajanlasTipus, FelajanlasFizmod);
    // The ids are stored in one text with a comma at both ends, so ids 1 and 2 give ",1,2,". With
    // the outer commas a search for ",1," cannot hit 11 or 21.
    EXPECT_EQ(ca.FelajanlasIdk, QStringLiteral(",%1,%2,").arg(kp).arg(atutalas));
    EXPECT_TRUE(BizonylattombBetoltese(db, b)->Alapertelmezett);
}

TEST_F(BizonylattombLogikaTeszt, EllenorzesElutasitasai)
{
    // These two pads cause the refusals below: one occupies the empty prefix, the other occupies
    // "K" and the cash payment method.
    const int a = Tomb(SzamlaTombTipus, QString());
    Tomb(SzamlaTombTipus, QStringLiteral("K"), false, FelajanlasFizmod, {kp});
    TBizonylattombAdat uj;
    uj.Tipus = SzamlaTombTipus;

    // Each row breaks one rule and is otherwise valid, so the message and the place can be tied to
    // that rule. The prefix " k " must match the stored "K", which needs both trimming and a
    // comparison without regard to case. An entry that is listed but not ticked counts the same as
    // an empty list. Id 9999 belongs to no payment method, which stands for one deleted meanwhile
    // by another user.
    struct Eset {
        const char* elotag;
        const char* nyito;
        const char* kod;
        QList<TAjanlasElem> lista;
        BizonylattombHibaHely hely;
        const char* szoveg;
    } const esetek[] = {
        {"", "1", "", {}, BizonylattombHibaHely::Elotag, "Ilyen előtagú számlatömb már szerepel a nyilvántartásban!"},
        {" k ",
         "1",
         "",
         {},
         BizonylattombHibaHely::Elotag,
         "Ilyen előtagú számlatömb már szerepel a nyilvántartásban!"},
        {"X",
         "1a",
         "",
         {},
         BizonylattombHibaHely::NyitoSorszam,
         "A bizonylatszám kezdő sorszáma csak 1 és 9999 közötti egész szám lehet!"},
        {"X",
         "-5",
         "",
         {},
         BizonylattombHibaHely::NyitoSorszam,
         "A bizonylatszám kezdő sorszáma csak 1 és 9999 közötti egész szám lehet!"},
        {"X",
         "10000",
         "",
         {},
         BizonylattombHibaHely::NyitoSorszam,
         "A bizonylatszám kezdő sorszáma csak 1 és 9999 közötti egész szám lehet!"},
        {"X",
         "1",
         "D",
         {{eur, QStringLiteral("EUR"), false}},
         BizonylattombHibaHely::Lista,
         "Kérem, válasszon ki egy pénznemet vagy kapcsolja ki a pénznemhez rendelést!"},
        {"X",
         "1",
         "F",
         {},
         BizonylattombHibaHely::Lista,
         "Kérem, válasszon ki egy fizetési módot vagy kapcsolja ki a fizetési módhoz rendelést!"},
        {"X",
         "1",
         "P",
         {},
         BizonylattombHibaHely::Lista,
         "Kérem, válasszon ki egy szállítói profilt vagy kapcsolja ki a profilhoz történő rendelést!"},
        {"X",
         "1",
         "F",
         {{kp, QStringLiteral("Készpénz"), true}},
         BizonylattombHibaHely::Lista,
         "A(z) Készpénz fizetési módot már egy másik számlatömbhöz hozzárendelte!"},
        {"X",
         "1",
         "F",
         {{9999, QStringLiteral("Utalvány"), true}},
         BizonylattombHibaHely::Lista,
         "A(z) Utalvány fizetési módot egy másik felhasználó kitörölte, így a mentés nem lehetséges!"},
    };
    for (const Eset& e : esetek) {
        // Each case starts from a fresh copy of the empty pad, so no prefix or offer is carried
        // over from the case before.
        TBizonylattombAdat d = uj;
        d.Elotag = QString::fromUtf8(e.elotag);
        d.FelajanlasTipus = QString::fromUtf8(e.kod);
        const TBizonylattombEllenorzes r = Ellenorzes(d, QString::fromUtf8(e.nyito), {}, e.lista);
        EXPECT_EQ(r.Eredmeny, TBizonylattombEllenorzes::Fajta::Uzenet) << e.szoveg;
        EXPECT_EQ(r.Hely, e.hely) << e.szoveg;
        // The whole list is compared, so an extra message would fail the case as well.
        EXPECT_EQ(r.Szovegek, QStringList{QString::fromUtf8(e.szoveg)});
    }
    // Every ticked entry is examined.
    TBizonylattombAdat d = uj;
    d.Elotag = QStringLiteral("X");
    d.FelajanlasTipus = FelajanlasFizmod;
    // Of the three ticked entries cash is taken by pad "K" and 9999 does not exist, while the
    // transfer is free. That makes two messages, which also shows that the check does not stop at
    // the first bad entry.
    const TBizonylattombEllenorzes ketto = Ellenorzes(d, QStringLiteral("1"), {},
                                                      {{kp, QStringLiteral("Készpénz"), true},
                                                       {atutalas, QStringLiteral("Átutalás"), true},
                                                       {9999, QStringLiteral("Utalvány"), true}});
    EXPECT_EQ(ketto.Szovegek.size(), 2);
    // Its own pad may keep its entries; the same prefix of the other kind is fine.
    TBizonylattombAdat sajat = *BizonylattombBetoltese(db, a);
    EXPECT_TRUE(Ellenorzes(sajat, QStringLiteral("1"), QString()).Ervenyes());
    TBizonylattombAdat szall;
    szall.Tipus = SzallitoTombTipus;
    // Both "K" and the empty prefix are in use, but only among the invoice pads, so a
    // delivery-note pad may have either.
    szall.Elotag = QStringLiteral("K");
    EXPECT_TRUE(Ellenorzes(szall).Ervenyes());
    szall.Elotag.clear();
    EXPECT_TRUE(Ellenorzes(szall).Ervenyes());
}

TEST_F(BizonylattombLogikaTeszt, KezdoSorszamEsElotagValtozas)
{
    // An empty text or one of zeros only means 1, and spaces around the number are dropped. A
    // letter, a sign, a decimal point or a fifth digit gives no value at all, which is different
    // from falling back to 1.
    struct Eset {
        const char* szoveg;
        std::optional<int> vart;
    } const esetek[] = {{"", 1},
                        {"0", 1},
                        {"0000", 1},
                        {"17", 17},
                        {"9999", 9999},
                        {" 42 ", 42},
                        {"1a", std::nullopt},
                        {"+1", std::nullopt},
                        {"1.5", std::nullopt},
                        {"12345", std::nullopt}};
    for (const Eset& e : esetek)
        EXPECT_EQ(NyitoSorszamSzovegbol(QString::fromUtf8(e.szoveg)), e.vart) << e.szoveg;

    const int a = Tomb(SzamlaTombTipus, QStringLiteral("A"));
    TBizonylattombAdat d = *BizonylattombBetoltese(db, a);
    // Start number 0 is stored as 1.
    EXPECT_TRUE(Ellenorzes(d, QStringLiteral("0"), QStringLiteral("A")).Ervenyes());
    // The check is called directly here because the fixture's helper works on a copy. The check
    // writes the start number it has read into the pad, so "0" must come back as 1.
    TBizonylattombAdat mentett = d;
    BizonylattombEllenorzes(db, mentett, QStringLiteral("0"), QStringLiteral("A"), {}, false);
    EXPECT_EQ(mentett.NyitoSorszam, 1);
    // "A" to "a" asks nothing; "A" to "B" asks, and Yes lets it pass.
    d.Elotag = QStringLiteral("a");
    EXPECT_TRUE(Ellenorzes(d, QStringLiteral("1"), QStringLiteral("A")).Ervenyes());
    d.Elotag = QStringLiteral("B");
    // No other pad uses "B", so the prefix is not refused and the check gets as far as the
    // question.
    const TBizonylattombEllenorzes k = Ellenorzes(d, QStringLiteral("1"), QStringLiteral("A"));
    EXPECT_EQ(k.Eredmeny, TBizonylattombEllenorzes::Fajta::Kerdes);
    EXPECT_EQ(k.Szovegek, QStringList{QStringLiteral(
                              "Ön megváltoztatta a bizonylattömb előtagját!\n"
                              "Új előtag esetén a megadott kezdősorszámtól indul majd a sorszámozás, már korábban "
                              "használt előtag esetén pedig folytatódik.\n"
                              "Biztosan szeretné elmenteni ezt a beállítást?")});
    EXPECT_TRUE(Ellenorzes(d, QStringLiteral("1"), QStringLiteral("A"), {}, true).Ervenyes());
}

TEST_F(BizonylattombLogikaTeszt, FelajanlasModokEsLista)
{
    // Collects the captions in the order they are offered, so the checks cover the order as well
    // as the choice.
    auto feliratok = [this](const QString& tipus) {
        QStringList l;
        for (const TFelajanlasMod& m : FelajanlasModok(db, tipus))
            l << m.Felirat;
        return l;
    };
    EXPECT_EQ(feliratok(SzamlaTombTipus),
              (QStringList{QStringLiteral("Kikapcsolva"), QStringLiteral("Fizetési módhoz rendelve"),
                           QStringLiteral("Pénznemhez rendelve")}));
    // Delivery-note pads offer no payment methods; profiles only once there is one.
    Sor(QStringLiteral("insert into szallitoiprofil (megnevezes) values ('Bolt') returning id"));
    EXPECT_EQ(feliratok(SzallitoTombTipus),
              (QStringList{QStringLiteral("Kikapcsolva"), QStringLiteral("Pénznemhez rendelve"),
                           QStringLiteral("Szállítói profilhoz rendelve")}));
    // Turns the entries into names, with a "*" after each ticked one, so a single comparison
    // covers order, presence and tick.
    auto nevek = [](const QList<TAjanlasElem>& l) {
        QStringList n;
        for (const TAjanlasElem& e : l)
            n << e.Nev + (e.Kijelolt ? QStringLiteral("*") : QString());
        return n;
    };
    // The hidden payment method only when the pad already offers it.
    EXPECT_EQ(nevek(AjanlasTorzsBetoltese(db, FelajanlasFizmod, QStringLiteral(",%1,").arg(kp))),
              (QStringList{QStringLiteral("Átutalás"), QStringLiteral("Készpénz*")}));
    EXPECT_EQ(nevek(AjanlasTorzsBetoltese(db, FelajanlasFizmod, QStringLiteral(",%1,").arg(rejtett))),
              (QStringList{QStringLiteral("Átutalás"), QStringLiteral("Csekk*"), QStringLiteral("Készpénz")}));
    // An empty id text ticks nothing, so EUR appears without the star.
    EXPECT_EQ(nevek(AjanlasTorzsBetoltese(db, FelajanlasDeviza, QString())), QStringList{QStringLiteral("EUR")});
}

TEST_F(BizonylattombLogikaTeszt, MasikFelhasznaloValtoztatasa)
{
    const int a = Tomb(SzamlaTombTipus, QStringLiteral("A"));
    TBizonylattombAdat d = *BizonylattombBetoltese(db, a);
    // Both copies come from the same load, as if two users had opened the same pad.
    TBizonylattombAdat masik = d;
    masik.Megjegyzes = QStringLiteral("másik gép");
    // The first save wins. The rest of the test makes sense only after it, hence the ASSERT.
    ASSERT_EQ(BizonylattombMentese(db, masik, {}), BizonylattombMentesEredmeny::Mentve);
    d.Megjegyzes = QStringLiteral("ez a gép");
    // The second copy is out of date by now, so its save is turned away and the first user's note
    // stays in the row.
    EXPECT_EQ(BizonylattombMentese(db, d, {}), BizonylattombMentesEredmeny::Modositva);
    EXPECT_EQ(BizonylattombBetoltese(db, a)->Megjegyzes, QStringLiteral("másik gép"));
    // A second invoice pad is needed here, because the last one of its kind cannot be deleted.
    Tomb(SzamlaTombTipus, QStringLiteral("B"));
    ASSERT_TRUE(BizonylattombTorlese(db, a));
    EXPECT_EQ(BizonylattombMentese(db, masik, {}), BizonylattombMentesEredmeny::Torolve);
    // A save refused by the server changes nothing of the row in hand.
    TBizonylattombAdat dupla;
    dupla.Tipus = SzamlaTombTipus;
    dupla.Elotag = QStringLiteral("b");
    EXPECT_THROW(BizonylattombMentese(db, dupla, {}), AdatbazisHiba);
    EXPECT_EQ(dupla.Id, 0);
}

} // namespace
