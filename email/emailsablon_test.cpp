/*
 * Runs the template store against a real test database, since the unique index, the row version
 * and the null handling are decided there. The fixture creates the company tables before each
 * test, and the row counts expected below rely on the template table starting empty. Tests add
 * rows through the store's own save, then read back with plain SQL what was really written. Rows
 * are also deleted by direct SQL to play another user who acts between load and save.
 */
#include "email/emailsablon.h"

#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "tests/common/testdb.h"

using namespace Qt::StringLiterals;

namespace {

class EmailSablonTar : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        // A fatal failure here keeps the test body from running without its tables.
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
    }
    // Returns the new row's id, or 0 when the save was refused. The check is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    int Sablon(const QString& nev, const QString& targy = u"Tárgy"_s, const QString& szoveg = u"{\\rtf1 Szöveg}"_s)
    {
        TEmailSablon s;
        s.Megnevezes = nev;
        s.Targy = targy;
        s.Szoveg = szoveg;
        EXPECT_EQ(EmailSablonMentes(db, s), EmailSablonMentesEredmeny::Mentve);
        return s.Id;
    }
    // First column of the first row as text; the marker tells a query without rows from one that
    // found an empty value.
    QString Ertek(const QString& sql, const QVariantList& ertekek = {})
    {
        QSqlQuery q = LekerdezesFuttatas(db, sql, ertekek);
        return q.next() ? q.value(0).toString() : u"<nincs>"_s;
    }

    // Declared before db, so the connection handle is destroyed first and the database object
    // after it.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
};

// The texts are spelled out instead of compared with the constants, so an accidental change of
// wording fails here.
TEST_F(EmailSablonTar, MessagesOfTheStore)
{
    EXPECT_EQ(EmailSablonMentesUzenet(EmailSablonMentesEredmeny::Mentve), QString());
    EXPECT_EQ(EmailSablonMentesUzenet(EmailSablonMentesEredmeny::Torolve),
              u"Ezt a sablont egy másik felhasználó kitörölte, így a mentés nem lehetséges!"_s);
    EXPECT_EQ(EmailSablonMentesUzenet(EmailSablonMentesEredmeny::Modositva),
              u"A sablon adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"_s);
    EXPECT_EQ(EmailSablonMentesUzenet(EmailSablonMentesEredmeny::NevFoglalt),
              u"Ilyen nevű sablon megnevezés már szerepel a nyilvántartásban!"_s);
    EXPECT_EQ(EmailSablonToroltUzenet, u"Ezt a sablont egy másik felhasználó törölte a rendszerből!"_s);
    EXPECT_EQ(EmailSablonMentesHibaUzenet,
              u"Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"_s);
}

TEST_F(EmailSablonTar, InsertLoadAndTheChecks)
{
    const int id = Sablon(u"Fizetési emlékeztető"_s, QString());
    ASSERT_GT(id, 0);
    const std::optional<TEmailSablon> s = EmailSablonBetoltes(db, id);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Megnevezes, u"Fizetési emlékeztető"_s);
    EXPECT_EQ(s->Szoveg, u"{\\rtf1 Szöveg}"_s);
    EXPECT_EQ(s->BuildNo, 0);
    // A null subject would load as an empty string, so only SQL can show that null was stored and
    // not empty text.
    EXPECT_EQ(Ertek(u"select coalesce(targy, '<null>') from emailsablon where id = ?"_s, {id}), u"<null>"_s);
    EXPECT_FALSE(EmailSablonBetoltes(db, id + 100));
    EXPECT_FALSE(EmailSablonBetoltes(db, 0));

    // The texts are UTF-8 bytes and must go through QString::fromUtf8 to keep their accents.
    struct Eset {
        const char* nev;
        const char* sima;
        int sajatId;
        EmailSablonMezo mezo;
        const char* uzenet;
    };
    // One template is stored at this point. If its id is 1, the cases with Id 0 and Id 2 find its
    // name taken, while the case with Id 1 leaves that row out and passes.
    const Eset esetek[] = {
        {"  ", "szöveg", 0, EmailSablonMezo::Megnevezes, "Kérem, adja meg a sablon nevét!"},
        {"Új", " \n\t ", 0, EmailSablonMezo::Szoveg, "Kérem, adja meg a sablon szövegét!"},
        {"FIZETÉSI EMLÉKEZTETŐ", "szöveg", 0, EmailSablonMezo::Megnevezes,
         "Ilyen nevű sablon megnevezés már szerepel a nyilvántartásban!"},
        {"fizetési emlékeztető", "szöveg", id + 1, EmailSablonMezo::Megnevezes,
         "Ilyen nevű sablon megnevezés már szerepel a nyilvántartásban!"},
        {"Fizetési emlékeztető", "szöveg", id, EmailSablonMezo::Nincs, ""}, // its own name
        {"Fizetesi emlekezteto", "szöveg", 0, EmailSablonMezo::Nincs, ""},  // accents count
    };
    for (const Eset& e : esetek) {
        TEmailSablon t;
        t.Id = e.sajatId;
        t.Megnevezes = QString::fromUtf8(e.nev);
        const TEmailSablonHiba h = EmailSablonEllenorzes(db, t, QString::fromUtf8(e.sima));
        // The name is added to the output because a failure in the loop would not show which case
        // it was.
        EXPECT_EQ(h.Mezo, e.mezo) << e.nev;
        EXPECT_EQ(h.Uzenet, QString::fromUtf8(e.uzenet)) << e.nev;
    }
}

TEST_F(EmailSablonTar, TheServerRefusesANameInAnyCaseAlsoPastTheCheck)
{
    Sablon(u"Ajánlat"_s);
    TEmailSablon masik;
    masik.Megnevezes = u"AJÁNLAT"_s;
    masik.Szoveg = u"x"_s;
    // EmailSablonEllenorzes is skipped on purpose, so the refusal can come only from the server.
    EXPECT_EQ(EmailSablonMentes(db, masik), EmailSablonMentesEredmeny::NevFoglalt);
    // Still 0, so after a rename the same object can be saved as a new template.
    EXPECT_EQ(masik.Id, 0);

    // A rename onto another template's name is refused the same way, nothing written.
    const int id = Sablon(u"Számla"_s);
    std::optional<TEmailSablon> s = EmailSablonBetoltes(db, id);
    ASSERT_TRUE(s);
    s->Megnevezes = u"ajánlat"_s;
    EXPECT_EQ(EmailSablonMentes(db, *s), EmailSablonMentesEredmeny::NevFoglalt);
    // Both the old name and version 0 remain, which shows that the refused update raised nothing.
    EXPECT_EQ(Ertek(u"select megnevezes || '/' || buildno from emailsablon where id = ?"_s, {id}), u"Számla/0"_s);
    EXPECT_EQ(Ertek(u"select count(*) from emailsablon"_s), u"2"_s);
}

TEST_F(EmailSablonTar, ACopyIsRefusedUntilRenamedAndAMissingSourceStartsEmpty)
{
    const int forras = Sablon(u"Díjbekérő"_s, u"Díjbekérő #MAKRO.BIZONYLATSZAM"_s, u"{\\rtf1 Tisztelt Partner!}"_s);
    TEmailSablon masolat = UjEmailSablon(db, forras);
    EXPECT_EQ(masolat.Id, 0);
    EXPECT_EQ(masolat.Megnevezes, u"Díjbekérő"_s);
    EXPECT_EQ(masolat.Targy, u"Díjbekérő #MAKRO.BIZONYLATSZAM"_s);
    EXPECT_EQ(masolat.Szoveg, u"{\\rtf1 Tisztelt Partner!}"_s);
    // The copy has Id 0, so the source counts as another template with the same name.
    EXPECT_EQ(EmailSablonEllenorzes(db, masolat, u"Tisztelt Partner!"_s).Uzenet, EmailSablonNevFoglaltUzenet);

    masolat.Megnevezes = u"Díjbekérő angolul"_s;
    EXPECT_TRUE(EmailSablonEllenorzes(db, masolat, u"Tisztelt Partner!"_s).Uzenet.isEmpty());
    ASSERT_EQ(EmailSablonMentes(db, masolat), EmailSablonMentesEredmeny::Mentve);
    EXPECT_NE(masolat.Id, forras);
    EXPECT_EQ(Ertek(u"select targy from emailsablon where id = ?"_s, {masolat.Id}),
              u"Díjbekérő #MAKRO.BIZONYLATSZAM"_s);

    // The id now points to no row, as when the source is deleted before the copy is made.
    LekerdezesFuttatas(db, u"delete from emailsablon where id = ?"_s, {forras});
    const TEmailSablon ures = UjEmailSablon(db, forras);
    EXPECT_TRUE(ures.Megnevezes.isEmpty());
    EXPECT_TRUE(ures.Targy.isEmpty());
    EXPECT_TRUE(ures.Szoveg.isEmpty());
}

// Both editors load version 0. The first save raises the row to 1, so the second, still holding 0,
// is refused and the first editor's subject stays.
TEST_F(EmailSablonTar, TwoEditorsAndARowDeletedMeanwhile)
{
    const int id = Sablon(u"Felszólítás"_s);
    TEmailSablon elso = *EmailSablonBetoltes(db, id);
    TEmailSablon masodik = *EmailSablonBetoltes(db, id);
    elso.Targy = u"Első"_s;
    masodik.Targy = u"Második"_s;
    ASSERT_EQ(EmailSablonMentes(db, elso), EmailSablonMentesEredmeny::Mentve);
    EXPECT_EQ(elso.BuildNo, 1);
    EXPECT_EQ(EmailSablonMentes(db, masodik), EmailSablonMentesEredmeny::Modositva);
    EXPECT_EQ(Ertek(u"select targy || '/' || buildno from emailsablon where id = ?"_s, {id}), u"Első/1"_s);
    // The first editor saves again on its new version.
    elso.Targy = u"Első újra"_s;
    EXPECT_EQ(EmailSablonMentes(db, elso), EmailSablonMentesEredmeny::Mentve);
    EXPECT_EQ(Ertek(u"select buildno from emailsablon where id = ?"_s, {id}), u"2"_s);

    LekerdezesFuttatas(db, u"delete from emailsablon where id = ?"_s, {id});
    elso.Targy = u"Törölt"_s;
    // The editor's version, 2, was the row's last one, so the refusal comes from the missing row
    // and must be told apart from Modositva.
    EXPECT_EQ(EmailSablonMentes(db, elso), EmailSablonMentesEredmeny::Torolve);
    // A refused save must not bring the deleted template back as a new row.
    EXPECT_EQ(Ertek(u"select count(*) from emailsablon"_s), u"0"_s);
}

TEST_F(EmailSablonTar, DeletionTakesTheFunctionsBindingOnly)
{
    const int id = Sablon(u"Számla küldése"_s);
    const int masik = Sablon(u"Másik"_s);
    // Two functions name the first template and a third names the other one. Only the Számla
    // binding matches both the function name and the id given to the deletion.
    LekerdezesFuttatas(db,
                       u"insert into beallitasok (cim, ertek) values ('Emailsablon Számla', ?), "
                       "('Emailsablon Díjbekérő', ?), ('Emailsablon Ajánlat', ?)"_s,
                       {QString::number(id), QString::number(id), QString::number(masik)});
    ASSERT_TRUE(EmailSablonTorles(db, id, u"Számla"_s));
    EXPECT_FALSE(EmailSablonBetoltes(db, id));
    EXPECT_TRUE(EmailSablonBetoltes(db, masik));
    // The ordering inside string_agg fixes the sequence, so the whole remainder can be compared as
    // one string. The Díjbekérő binding stays although it names the deleted id, because the
    // deletion was asked for Számla.
    EXPECT_EQ(Ertek(u"select string_agg(cim || '=' || ertek, ';' order by cim) from beallitasok "
                    "where cim like 'Emailsablon %'"_s),
              u"Emailsablon Ajánlat=%1;Emailsablon Díjbekérő=%2"_s.arg(masik).arg(id));
}

} // namespace
