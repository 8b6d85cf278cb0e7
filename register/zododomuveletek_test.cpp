/*
 * Checks the register's row actions partly against PostgreSQL test databases and partly as plain
 * functions. The rights cases fill a system database with denied function codes and compare both
 * the answer and the warnings shown. The other database cases build invoices in a company
 * database, run one action, and read the tables back. An invoice's version number (buildno) runs
 * through them: the delete compares it, while the group change and the sent mark raise it. The
 * batch output cases need no database and only map inputs to a step or a text.
 */
#include "register/zododomuveletek.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/rendszersema.h"
#include "register/kiegyenlites.h"
#include "tests/common/kiegyenlites_tesztadat.h"
#include "tests/common/rekordlekerdezes_tesztseged.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using kiegyenlitesteszt::Vegrehajt;

// The maker's name decides whether an invoice counts as the user's own: kSajat equals the login
// that SetUp stores, and kIdegen stands for somebody else.
const QString kIdegen = QStringLiteral("Nagy Éva");
const QString kSajat = QStringLiteral("kovacs");
const QString kNincsJog = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");
const QString kNemSzerk = QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!");
const QString kNemTorol = QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának törléséhez!");
const QString kNemLat = QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!");

// User 5 ("kovacs") in company 7 of a system database of its own.
class ZododoMuveletJogok : public ::testing::Test {
protected:
    // The checks read the user, login and company from the global Main(), so the state is copied
    // first and put back in TearDown; otherwise these values would leak into later tests. The
    // database is reached under the system connection's name, which TearDown closes.
    void SetUp() override
    {
        m_mentett = Main();
        rendszer = adb.kapcsolat();
        ASSERT_TRUE(RendszerTablakEllenorzese(rendszer, {}));
        teszt::Kapcsolat(RendszerConnectionNev, adb.nev());
        Main().AktualisFelhasznaloId = 5;
        Main().FelhasznaloLoginNev = kSajat;
        Main().AktualisCegId = 7;
    }
    void TearDown() override
    {
        DataModule1().RendszerConnection().close();
        Main() = m_mentett;
    }
    // Denies one function code to user 5 in company 7, the same pair SetUp puts into Main().
    // Rights work by denial here: a code without a row is allowed, which is why the cases with an
    // empty list pass.
    void Tilt(const QString& kod)
    {
        QSqlQuery q(rendszer);
        q.prepare(
            QStringLiteral("insert into JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) values (7, 5, ?)"));
        q.addBindValue(kod);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // Members are destroyed in reverse order, so the test database outlives the connection handle
    // declared after it.
    teszt::TesztAdatbazis adb;
    QSqlDatabase rendszer;
    MainAllapot m_mentett;
};

TEST_F(ZododoMuveletJogok, EachActionAsksItsRightsInOrderByTheInvoiceKind)
{
    // One row of the table: the action, the invoice kind and maker, the codes denied beforehand,
    // and the expected answer with its warning. A refusal with an empty text is a silent one, as
    // for a kind the action does not serve.
    struct Eset {
        const char* nev;
        ZododoMuvelet muvelet;
        char16_t tipus;
        QString keszito;
        QStringList tiltott;
        bool enged;
        QString uzenet; // the one warning, empty for none
    };
    using M = ZododoMuvelet;
    // The three own-only restrictions together. On another's invoice the first check that fails
    // shows the order, while on the user's own invoice none of them may refuse.
    const QStringList sajatok{QStringLiteral("USER_OWNVIEW"), QStringLiteral("USER_OWNEDIT"),
                              QStringLiteral("USER_OWNDELETE")};
    // Where several codes are denied, the warning tells which check ran first. "storno G barred"
    // denies both ZODODO_STORNO and USER_OWNEDIT and expects the general text, so the function
    // right comes before own edit. Copying needs just one of ZODODO_UJ and ZODODO_FELRETESZ:
    // denying the first alone still passes, denying both refuses. The same two serve the parked
    // drafts.
    const Eset esetek[] = {
        {"modify G", M::Helyesbites, u'G', kIdegen, {}, true, {}},
        {"modify G foreign without own-edit", M::Helyesbites, u'G', kIdegen, {"USER_OWNEDIT"}, false, kNemSzerk},
        {"modify G own without own-edit", M::Helyesbites, u'G', kSajat, {"USER_OWNEDIT"}, true, {}},
        {"modify G barred", M::Helyesbites, u'G', kSajat, {"ZODODO_HELYESBIT"}, false, kNincsJog},
        {"modify K needs the pad right", M::Helyesbites, u'K', kSajat, {"KEZIZODODO_KEZELESE"}, false, kNincsJog},
        {"modify K ignores ZODODO_HELYESBIT", M::Helyesbites, u'K', kSajat, {"ZODODO_HELYESBIT"}, true, {}},
        {"modify of another kind", M::Helyesbites, u'X', kSajat, {}, false, {}},
        // own delete first, then the function right, then own edit
        {"storno G foreign", M::Storno, u'G', kIdegen, sajatok, false, kNemTorol},
        {"storno G barred", M::Storno, u'G', kIdegen, {"ZODODO_STORNO", "USER_OWNEDIT"}, false, kNincsJog},
        {"storno G foreign edit", M::Storno, u'G', kIdegen, {"USER_OWNEDIT"}, false, kNemSzerk},
        {"storno G own", M::Storno, u'G', kSajat, sajatok, true, {}},
        {"delete K", M::Storno, u'K', kIdegen, {"USER_OWNEDIT", "ZODODO_STORNO"}, true, {}},
        {"delete K barred", M::Storno, u'K', kSajat, {"KEZIZODODO_KEZELESE"}, false, kNincsJog},
        {"copy G", M::Masolas, u'G', kIdegen, {"ZODODO_UJ"}, true, {}},
        {"copy G without any new right",
         M::Masolas,
         u'G',
         kIdegen,
         {"ZODODO_UJ", "ZODODO_FELRETESZ"},
         false,
         kNincsJog},
        {"copy G without preview", M::Masolas, u'G', kIdegen, {"ZODODO_ELOKEP"}, false, kNincsJog},
        {"copy G foreign", M::Masolas, u'G', kIdegen, {"USER_OWNVIEW"}, false, kNemLat},
        {"copy K", M::Masolas, u'K', kIdegen, {"ZODODO_UJ", "ZODODO_FELRETESZ", "ZODODO_ELOKEP"}, true, {}},
        {"offset G", M::Beszamitas, u'G', kIdegen, {}, true, {}},
        {"offset G barred before own view",
         M::Beszamitas,
         u'G',
         kIdegen,
         {"ZODODO_BESZAMIT", "USER_OWNVIEW"},
         false,
         kNincsJog},
        {"offset K never", M::Beszamitas, u'K', kSajat, {}, false, {}},
        {"preview G foreign", M::Elokep, u'G', kIdegen, {"USER_OWNVIEW"}, false, kNemLat},
        {"preview K never", M::Elokep, u'K', kSajat, {}, false, {}},
        {"new pad invoice", M::UjKezi, u'G', {}, {"KEZIZODODO_KEZELESE"}, false, kNincsJog},
        {"parked drafts with park only", M::Felretett, u'G', {}, {"ZODODO_UJ"}, true, {}},
        {"parked drafts", M::Felretett, u'G', {}, {"ZODODO_UJ", "ZODODO_FELRETESZ"}, false, kNincsJog},
        {"delivery note from invoice", M::ZododobolSzallito, u'G', kIdegen, {"USER_OWNVIEW"}, false, kNemLat},
        {"related delivery note", M::KapcsolodoSzallito, u'K', {}, {"SZALLITOLEVEL_BELEP"}, false, kNincsJog},
        {"partner data sheet", M::PartnerAdatlap, u'G', {}, {"PARTNER_MEGTEKINT"}, false, kNincsJog},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // All cases share one database, so the denials of the previous case must go first, or they
        // would add up.
        QSqlQuery(rendszer).exec(QStringLiteral("delete from JOGOSULTSAGOK"));
        for (const QString& k : e.tiltott)
            Tilt(k);
        // A new watcher for each case, so that a warning from an earlier row cannot count for this
        // one.
        teszt::UzenetFigyelo u;
        EXPECT_EQ(ZododoMuveletJogosultsag(e.muvelet, QChar(e.tipus), e.keszito), e.enged);
        const QStringList lathato = u.Szovegek();
        // The whole list is compared, so a second warning fails the case just as a missing or
        // unexpected one does.
        EXPECT_EQ(lathato, e.uzenet.isEmpty() ? QStringList() : QStringList{e.uzenet});
    }
}

class KeziTorles : public kiegyenlitesteszt::Ceg {
protected:
    // A bank settlement of the invoice ? as the settlement save writes one.
    static QString Befizetes()
    {
        // The invoice id is the only placeholder, so the same text serves both the helper that
        // runs SQL directly and a query prepared on another connection. The document number is the
        // same for each payment; the row is tied to its invoice by zododoid.
        return QStringLiteral("insert into penzmozgasok (pvagyb, sorszam, devizanem, bevetel, datum, bizonylatszam, "
                              "jogcim, ugyfelnev, zododotipus, zododoid, osszeg1) values ('B', 0, 'Ft', 100, "
                              "'2024-06-10', 'A2024/00001', 'Kiegyenlítés', 'Vevő Bt.', 'K', ?, 100)");
    }
    // Makes a hand-written invoice with exactly one line and two split addresses, the numbers
    // Megvan counts on. The "K" given to Szamla is not the hand-written mark; that is tipusinfo,
    // set by the update, and without it the delete would answer Valtozott.
    int Kezi()
    {
        const int id = Szamla(QStringLiteral("K"), "1000", "1000");
        Vegrehajt(db, QStringLiteral("update zododo set tipusinfo = 'K' where id = ?"), {id});
        Vegrehajt(
            db,
            QStringLiteral(
                "insert into zododotetel (fejid, termeknev, mee, mennyiseg, afakod) values (?, 'Festék', 'db', 1, 1)"),
            {id});
        Vegrehajt(db, QStringLiteral("insert into cimbontas (fejid, fejtipus) values (?, 'S'), (?, 'D')"), {id, id});
        return id;
    }
    // Gives -1 when the query returns no row, so that this cannot be mistaken for a count of zero.
    long long Darab(const QString& sql, int id)
    {
        QSqlQuery q = LekerdezesFuttatas(db, sql, {id});
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // Checks that the delete was all or nothing: the invoice, its line and its 'S' address are
    // either all there or all gone.
    void Megvan(int id, bool van)
    {
        EXPECT_EQ(Darab(QStringLiteral("select count(*) from zododo where id = ?"), id), van ? 1 : 0);
        EXPECT_EQ(Darab(QStringLiteral("select count(*) from zododotetel where fejid = ?"), id), van ? 1 : 0);
        EXPECT_EQ(Darab(QStringLiteral("select count(*) from cimbontas where fejtipus = 'S' and fejid = ?"), id),
                  van ? 1 : 0);
        // another kind's split address with the same id is not the invoice's
        EXPECT_EQ(Darab(QStringLiteral("select count(*) from cimbontas where fejtipus = 'D' and fejid = ?"), id), 1);
    }
};

// Two invoices alike except for the payment, so only the payment can explain the different
// results. Version 0 is passed because a fresh invoice starts at buildno 0. After the refusal the
// paid invoice must still be whole.
TEST_F(KeziTorles, WithoutSettlementEverythingGoesWithASettlementNothing)
{
    const int szabad = Kezi();
    const int fizetett = Kezi();
    Vegrehajt(db, Befizetes(), {fizetett});
    EXPECT_EQ(KeziZododoTorles(db, szabad, 0), KeziTorlesEredmeny::Torolve);
    Megvan(szabad, false);
    EXPECT_EQ(KeziZododoTorles(db, fizetett, 0), KeziTorlesEredmeny::VanKiegyenlites);
    Megvan(fizetett, true);
    EXPECT_EQ(KeziTorlesKiegyenlitesUzenet(),
              QStringLiteral("A kézi számla nem törölhető, mert egy vagy több kiegyenlítés tartozik hozzá!\n"
                             "A kézi számla törlése előtt távolítsa el a kiegyenlítéseket a Kiegyenlítés kezelése "
                             "ablakból!"));
}

// Three causes share the result Valtozott: a version that moved on, an invoice that is not
// hand-written, and an id that does not exist. The first invoice stands at buildno 1 after the
// update, so deleting with 0 is refused and the same call with 1 succeeds at the end, which shows
// that the version alone stood in the way.
TEST_F(KeziTorles, ChangedDeletedOrNotHandWrittenIsRefused)
{
    const int id = Kezi();
    Vegrehajt(db, QStringLiteral("update zododo set buildno = buildno + 1 where id = ?"), {id});
    EXPECT_EQ(KeziZododoTorles(db, id, 0), KeziTorlesEredmeny::Valtozott);
    Megvan(id, true);
    const int gepi = Szamla(QStringLiteral("K"), "10", "10");
    EXPECT_EQ(KeziZododoTorles(db, gepi, 0), KeziTorlesEredmeny::Valtozott);
    EXPECT_EQ(KeziZododoTorles(db, 999999, 0), KeziTorlesEredmeny::Valtozott);
    EXPECT_EQ(KeziZododoTorles(db, id, 1), KeziTorlesEredmeny::Torolve);
}

TEST_F(KeziTorles, ASettlementSavedMeanwhileStopsTheDelete)
{
    const int id = Kezi();
    // Another workstation holds the invoice row as the settlement save does and adds a payment
    // while the delete waits for the row.
    QSqlDatabase masik = adatbazis.ujKapcsolat(QStringLiteral("_kiegy"));
    // This transaction stays open until the commit below, and its row lock is what the delete has
    // to wait for.
    QSqlQuery q(masik);
    ASSERT_TRUE(masik.transaction());
    ASSERT_TRUE(q.exec(QStringLiteral("select id from zododo where id = %1 for update").arg(id)));
    // The delete runs on a connection of its own, in parallel with this test; its result is
    // collected by get() at the end.
    auto torles = tesztseged::MasikMunkaallomas(adatbazis.nev(), adatbazis.nev() + QStringLiteral("_torol"),
                                                [id](QSqlDatabase m) { return KeziZododoTorles(m, id, 0); });
    // Going on only once the delete is seen waiting makes the order certain: the payment is added
    // after the delete has started. A delete that looked for settlements before taking the lock
    // would miss this payment and remove a paid invoice.
    ASSERT_TRUE(tesztseged::ZarraVarakozik(db));
    q.prepare(Befizetes());
    q.addBindValue(id);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // The commit releases the row and makes the payment visible. It must come before get(), which
    // would otherwise wait for a delete that waits for this transaction.
    ASSERT_TRUE(masik.commit());
    EXPECT_EQ(torles.get(), KeziTorlesEredmeny::VanKiegyenlites);
    Megvan(id, true);
}

// Product 12 stands on two lines but is listed once, and 3 comes before 12, so the order is by
// number and not by text. The line Kezi adds has no product id and leaves no trace in the list. An
// id without lines gives an empty string, without the invoice number part.
TEST_F(KeziTorles, ProductListOfTheInvoiceFromItsLines)
{
    const int id = Kezi();
    Vegrehajt(db,
              QStringLiteral("insert into zododotetel (fejid, termekid, termeknev, mee, mennyiseg, afakod) values (?, "
                             "12, 'a', 'db', 1, 1), "
                             "(?, 3, 'b', 'db', 1, 1), (?, 12, 'c', 'db', 1, 1)"),
              {id, id, id});
    EXPECT_EQ(ZododoTermekIdLista(db, id, QStringLiteral("K-1")), QStringLiteral("3,12|K-1 számla"));
    EXPECT_EQ(ZododoTermekIdLista(db, id + 1000, QStringLiteral("K-2")), QString());
}

} // namespace

namespace {

class Csoportmodositas : public kiegyenlitesteszt::Ceg {};

// Groups 3 and 5 are both hidden, but only 3 belongs to the first invoice, so only 3 is offered
// there. Group 4 is of another type and never appears. The second invoice has no group and gets
// just the two visible ones, in order of name and not of id.
TEST_F(Csoportmodositas, HiddenOwnGroupStaysOfferedClearingStoresNone)
{
    Vegrehajt(db,
              QStringLiteral("insert into csoportok (id, megnevezes, tipus, torolt) values (1, 'Export', 'K', null), "
                             "(2, 'Belföld', 'K', null), (3, 'Régi', 'K', 'T'), (4, 'Partner', 'P', null), "
                             "(5, 'Másik rejtett', 'K', 'T')"));
    const int id = Szamla(QStringLiteral("K"), "10", "10");
    Vegrehajt(db, QStringLiteral("update zododo set csoport1 = 3 where id = ?"), {id});
    QStringList nevek;
    for (const TCsoportElem& cs : AdatmodCsoportok(db, id))
        nevek << cs.Nev;
    EXPECT_EQ(nevek, (QStringList{QStringLiteral("Belföld"), QStringLiteral("Export"), QStringLiteral("Régi")}));
    EXPECT_EQ(AdatmodCsoport(db, id), 3);

    const int masik = Szamla(QStringLiteral("K"), "10", "10");
    nevek.clear();
    for (const TCsoportElem& cs : AdatmodCsoportok(db, masik))
        nevek << cs.Nev;
    EXPECT_EQ(nevek, (QStringList{QStringLiteral("Belföld"), QStringLiteral("Export")}));

    // Storing 0 clears the group and still counts as a change: with the save of group 1 after it,
    // the version goes from 0 to 2.
    AdatmodMentes(db, id, 0);
    EXPECT_EQ(AdatmodCsoport(db, id), 0);
    AdatmodMentes(db, id, 1);
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select csoport1, buildno from zododo where id = ?"), {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 2);
}

} // namespace

namespace {

// Works on a hand-made #tempszamlak with only the id and ugyfelid columns, enough for the marking
// and the label query.
class ListaMuveletek : public kiegyenlitesteszt::Ceg {
protected:
    // The listed invoices as the register leaves them in its temporary table.
    void Lista(const QList<int>& idk)
    {
        // The pg_temp prefix limits the drop to this session's temporary table, so a permanent
        // table of the same name would not be touched.
        Vegrehajt(db, QStringLiteral("drop table if exists pg_temp.tempszamlak"));
        // The leading 0 keeps "in (...)" valid SQL when the list is empty.
        QStringList l{QStringLiteral("0")};
        for (int i : idk)
            l << QString::number(i);
        // ugyfelid is copied at this moment, so a test that changes an invoice's partner has to do
        // it before calling Lista.
        Vegrehajt(db,
                  QStringLiteral("create temp table tempszamlak as select id, ugyfelid from zododo where id in (%1)")
                      .arg(l.join(u',')));
    }
    // The sent flag and the version in one text: "T1" is sent at version 1, "-2" is not sent at
    // version 2. The coalesce is needed because joining a null flag to the number would make the
    // whole text null.
    QString Allapot(int id)
    {
        QSqlQuery q = LekerdezesFuttatas(db,
                                         QStringLiteral("select coalesce(kikuldve, '-') || buildno from zododo "
                                                        "where id = ?"),
                                         {id});
        return q.next() ? q.value(0).toString() : QString();
    }
};

// Invoice a is marked, unmarked and marked again with the list, so it goes T1, -2, T3, the version
// rising each time, while b gets only the list run and ends at T1. The hand-written invoice is in
// the list and kivul is program-issued but not listed; both stay at "-0", so the list run needs
// both conditions.
TEST_F(ListaMuveletek, SentMarkOfOneOrOfTheProgramIssuedOnesOfTheList)
{
    const int a = Szamla(QStringLiteral("K"), "10", "10");
    const int b = Szamla(QStringLiteral("K"), "10", "10");
    const int kezi = Szamla(QStringLiteral("K"), "10", "10");
    const int kivul = Szamla(QStringLiteral("K"), "10", "10");
    Vegrehajt(db, QStringLiteral("update zododo set tipusinfo = 'K' where id = ?"), {kezi});
    Lista({a, b, kezi});
    Kikuldveallitas(db, a, true);
    EXPECT_EQ(Allapot(a), QStringLiteral("T1"));
    Kikuldveallitas(db, a, false);
    EXPECT_EQ(Allapot(a), QStringLiteral("-2"));
    Kikuldveallitas(db, 0, true);
    EXPECT_EQ(Allapot(a), QStringLiteral("T3"));
    EXPECT_EQ(Allapot(b), QStringLiteral("T1"));
    EXPECT_EQ(Allapot(kezi), QStringLiteral("-0"));
    EXPECT_EQ(Allapot(kivul), QStringLiteral("-0"));
    EXPECT_EQ(KikuldveHibaUzenet(false),
              QStringLiteral("Nem sikerült a számlát kiküldött állapotra állítani, próbálja újra!"));
    EXPECT_EQ(KikuldveHibaUzenet(true),
              QStringLiteral("Nem sikerült a számlát kiküldött állapotát visszavonni, próbálja újra!"));
}

// Partner 8 has two invoices but gives one label, and partner 9 comes first because the order is
// by name and not by id. An ugyfelid of 0 means no partner, so that invoice gives nothing, whether
// the whole list is asked for or the invoice alone.
TEST_F(ListaMuveletek, LabelPartnersOnceByNameWithoutInvoicesWithoutPartner)
{
    Vegrehajt(db, QStringLiteral("insert into ugyfel (id, szlanev, posnev, posvaros) values (8, 'B', 'Béta Kft.', "
                                 "'Győr'), (9, 'A', 'Alfa Bt.', 'Pécs')"));
    const int a = Szamla(QStringLiteral("K"), "10", "10");
    const int b = Szamla(QStringLiteral("K"), "10", "10");
    const int c = Szamla(QStringLiteral("K"), "10", "10");
    const int nincs = Szamla(QStringLiteral("K"), "10", "10");
    Vegrehajt(db, QStringLiteral("update zododo set ugyfelid = 8 where id in (?, ?)"), {a, b});
    Vegrehajt(db, QStringLiteral("update zododo set ugyfelid = 9 where id = ?"), {c});
    Vegrehajt(db, QStringLiteral("update zododo set ugyfelid = 0 where id = ?"), {nincs});
    Lista({a, b, c, nincs});
    QStringList nevek;
    for (const TEtikettPartner& p : ZododoEtikettPartnerek(db, 0))
        nevek << p.Posnev + u'/' + p.Posvaros;
    EXPECT_EQ(nevek, (QStringList{QStringLiteral("Alfa Bt./Pécs"), QStringLiteral("Béta Kft./Győr")}));
    // A non-zero id narrows the result to the partner of that one invoice, although the temporary
    // table still holds all four.
    ASSERT_EQ(ZododoEtikettPartnerek(db, b).size(), 1);
    EXPECT_EQ(ZododoEtikettPartnerek(db, b).front().Id, 8);
    EXPECT_TRUE(ZododoEtikettPartnerek(db, nincs).isEmpty());
}

TEST(KotegeltKimenet, WhatEachRowGetsAndTheTexts)
{
    using L = KotegeltLepes;
    struct Eset {
        bool pdf;
        const char* tipus;
        const char* keszito;
        bool sajatJog;
        const char* fajl;
        L lepes;
    };
    // The maker " EN " matches the login "en", so the comparison ignores case and surrounding
    // spaces. In the PDF run the file field decides for a G invoice: empty is exported here,
    // "ELECTRONIC" is still waiting for its upload, and another name is downloaded. A hand-written
    // invoice is skipped even when it has a file name.
    const Eset esetek[] = {
        {false, "G", "mas", true, "", L::Nyomtatas},
        {false, "G", "mas", true, "x.pdf", L::Nyomtatas}, // printing does not look at the e-invoice
        {false, "K", "en", true, "", L::Kihagy},
        {false, "F", "en", true, "", L::Kihagy},
        {false, "G", "mas", false, "", L::MasFelhasznalo},
        {false, "G", " EN ", false, "", L::Nyomtatas},
        {true, "G", "en", false, "", L::Nyomtatas},
        {true, "G", "en", true, "ELECTRONIC", L::FuggoEszamla},
        {true, "G", "en", true, "szamla_1.pdf", L::Letoltes},
        {true, "K", "en", true, "szamla_1.pdf", L::Kihagy},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(std::string(e.tipus) + "/" + e.keszito + "/" + e.fajl);
        EXPECT_EQ(KotegeltSorLepes(e.pdf, QString::fromLatin1(e.tipus), QString::fromLatin1(e.keszito), e.sajatJog,
                                   QStringLiteral("en"), QString::fromLatin1(e.fajl)),
                  e.lepes);
    }
    EXPECT_EQ(KotegeltKerdes(false, {}),
              QStringLiteral("Biztosan szeretné kinyomtatni a táblázatban látható gépi számlákat?\n(Az Igen gombra "
                             "kattintva azonnal indul a nyomtatás!)"));
    // The folder goes into the question as given, so its closing slash stands right before the
    // question mark.
    EXPECT_EQ(KotegeltKerdes(true, QStringLiteral("/tmp/pdf/")),
              QStringLiteral("Biztosan szeretné PDF-be menteni a táblázatban látható gépi számlákat ebbe a mappába: "
                             "/tmp/pdf/?\n(Az Igen gombra kattintva azonnal indul az exportálás!)"));
    EXPECT_EQ(KotegeltZarouzenet(false, false, false, false), QStringLiteral("A számlák nyomtatása befejeződött!"));
    EXPECT_EQ(KotegeltZarouzenet(true, true, false, true),
              QStringLiteral("A számlák exportálása befejeződött!\n\n- Jogosultsági okok miatt csak az Ön által "
                             "kiállított számlák érintettek!\n- A feltöltésre váró e-számlák PDF előképe még nem "
                             "elérhető!"));
    // With a failed export and a waiting e-invoice both reported, only the failure is told; the
    // case above shows the line about waiting e-invoices when nothing failed.
    EXPECT_EQ(KotegeltZarouzenet(true, false, true, true),
              QStringLiteral("A számlák exportálása befejeződött!\n\n- Egyes számlák PDF exportálása/letöltése nem "
                             "sikerült, próbálja újra!"));
}

} // namespace
