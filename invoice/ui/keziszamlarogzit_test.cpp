/*
 * Checks the hand-written invoice window from the outside, against a test database. Tarolt writes
 * a source invoice straight into the tables, the window is then shown as a copy, a modification or
 * a new invoice, and the tests click and type in its public widgets. Results are read from the
 * widgets, from the captured messages and from the database. Each test gets its own fixture, whose
 * message watcher answers No to questions.
 */
#include "invoice/ui/keziszamlarogzit.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/cegesseed.h"
#include "core/ui/egypeldany.h"
#include "invoice/szamlamunkamenet.h"
#include "invoice/szamlaosszesites.h"
#include "invoice/ui/szamlakiallit.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// Compared as a whole string, so rewording the question in the program means changing it here too.
const QString kElvetes = u"Biztos benne, hogy nem menti el az adatokat?"_s;

// Supplies the database environment and message capture. Members are destroyed in reverse order,
// so the watcher goes before the environment.
class KeziAblakTeszt : public ::testing::Test {
protected:
    // Loads the languages and translations, then the issuer's address and tax number. EXPECT is
    // used because the ASSERT macros return from the function, which a constructor does not allow.
    KeziAblakTeszt()
    {
        EXPECT_TRUE(NyelvekFeltoltese(env.ceg));
        EXPECT_TRUE(ForditasFeltoltese(env.ceg));
        env.Beallitas(u"CEG_CIM"_s, u"Fő utca 1."_s);
        env.Beallitas(u"CEG_IRSZ"_s, u"1011"_s);
        env.Beallitas(u"CEG_VAROS"_s, u"Budapest"_s);
        env.Beallitas(u"CEG_ADOSZAM"_s, u"12345678-2-41"_s);
    }

    // Tells whether the edit session's temporary table exists. to_regclass gives null for a
    // missing table instead of an error, and pg_temp is private to the connection, so tables of
    // other connections do not count.
    bool SessionVan() { return !env.Sql(u"select to_regclass('pg_temp.tempkeziszamla')::text"_s).isNull(); }

    // A stored hand-written invoice with the lines (name, quantity, net unit price).
    int Tarolt(const QString& szam, const QList<std::tuple<QString, int, int>>& tetelek)
    {
        // Year and serial are fixed at 2026 and 17 whatever szam is. The tests therefore pass "KA
        // 17", which agrees with them.
        const int id = env.Sql(u"insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, "
                               "ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, "
                               "tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, tipusinfo, felsomegjegyzes) "
                               "values (?, 2026, 17, 'Teszt Kft.', '1011 Budapest', 'Kovács és Társa Bt.', "
                               "'1052 Budapest\r\nVáci utca 10.', 2, 'átutalás', current_date, current_date, "
                               "current_date, '2000', 1, 1, 'Ft', 'K', 'A tömb 17. lapja') returning id"_s,
                               {szam})
                           .toInt();
        // The VAT key is looked up by its rate, so the lines do not depend on a fixed id in the
        // seed data.
        const int afa = env.Sql(u"select id from afakulcs where kulcs = 27 order by id limit 1"_s).toInt();
        for (const auto& [nev, menny, ar] : tetelek) {
            const int netto = menny * ar;
            // Whole-number rounding to the nearest unit: 2 x 100 gives net 200, (5400 + 50) / 100
            // = 54 VAT and 254 gross. Net 150 would be 40.5 and becomes 41.
            const int afaOsszeg = (netto * 27 + 50) / 100;
            env.Sql(u"insert into zododotetel (fejid, termeknev, mee, mennyiseg, egysegarnetto, egysegarbrutto, netto, "
                    "afa, brutto, afakod) values (?, ?, 'db', ?, ?, ?, ?, ?, ?, ?)"_s,
                    {id, nev, menny, ar, ar * 127 / 100, netto, afaOsszeg, netto + afaOsszeg, afa});
        }
        return id;
    }

    teszt::TorzsKornyezet env;
    // false means questions are answered No, so cancelling a new invoice leaves it open unless a
    // test arranges otherwise.
    teszt::UzenetFigyelo uzenetek{false};
};

TEST_F(KeziAblakTeszt, TheOpenerShowsTheNewInvoiceAndCancelAsksFirst)
{
    QString felirat;
    // Starts at -1, so the later check for 0 also fails if the queued block never ran.
    int kerdesekElotte = -1;
    bool session = false;
    // The opener blocks in exec(), so the checks are queued first and run inside the dialog's own
    // event loop. Results needed afterwards are kept in the locals above.
    QTimer::singleShot(0, [&] {
        auto* w = TEgyPeldany<TKeziszamlaRogzitForm>::Peldany();
        ASSERT_NE(w, nullptr);
        felirat = w->windowTitle();
        session = SessionVan();
        EXPECT_EQ(w->AblakFejFelirat->text(), u"Új kézi (számlatömbös) számla rögzítése"_s);
        EXPECT_EQ(w->GBPenznem->title(), u"Számla pénzneme"_s);
        EXPECT_EQ(w->DBZododoszam->maxLength(), 13);
        EXPECT_FALSE(w->DBZododoszam->isReadOnly());
        EXPECT_EQ(w->DBKiallitonev->text(), u"Teszt Kft."_s);
        EXPECT_EQ(w->DBDevizanem->currentText(), u"Ft"_s);
        EXPECT_FALSE(w->EditArfolyam->isEnabled()); // the home currency takes no rate
        EXPECT_EQ(w->MentesBtn->text(), u"&Mentés"_s);
        // None of the invoice window's pads, previews, parking or lower notes.
        for (const char* nincs : {"PreviewBtn", "FelreteszBtn", "EgyebBtn", "DBAlsoMemo", "TombKivalLabel",
                                  "SablonValasztasCombo", "ComboZododozasiMod", "NyelvCombo1"})
            EXPECT_EQ(w->findChild<QWidget*>(QString::fromLatin1(nincs)), nullptr) << nincs;
        // A second opener meets the open window.
        EXPECT_EQ(KeziZododoRogzites(nullptr, 0, 0), 0);
        kerdesekElotte = static_cast<int>(uzenetek.Tipusu(UzenetTipus::Kerdes).size());
        w->reject(); // answered No: stays open
        EXPECT_TRUE(w->isVisible());
        // This second watcher answers Yes while it is in scope, so the next reject closes the
        // window and ends exec().
        teszt::UzenetFigyelo igen(true);
        w->reject();
    });
    EXPECT_EQ(KeziZododoRogzites(nullptr, 0, 0), 0);
    EXPECT_EQ(felirat, u"Új kézi (számlatömbös) számla rögzítése"_s);
    EXPECT_TRUE(session);
    // Closing must also drop the temporary table, which existed while the window was open.
    EXPECT_FALSE(SessionVan());
    EXPECT_EQ(kerdesekElotte, 0);
    const auto kerdesek = uzenetek.Tipusu(UzenetTipus::Kerdes);
    // Two questions were asked, but the second went to the inner watcher, so one is left here.
    // ASSERT protects the indexing below.
    ASSERT_EQ(kerdesek.size(), 1u);
    EXPECT_EQ(kerdesek[0].cim, u"Kérdés"_s);
    EXPECT_EQ(kerdesek[0].szoveg, kElvetes);
    ASSERT_EQ(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).size(), 1u);
    EXPECT_EQ(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes)[0].szoveg,
              u"Ez a funkció jelenleg nem használható, mert a(z) \"Új kézi (számlatömbös) számla rögzítése\" ablak a "
              "háttérben nyitva van!"_s);
}

TEST_F(KeziAblakTeszt, AModificationClosesWithoutTheQuestion)
{
    const int id = Tarolt(u"KA 17"_s, {{u"Alma"_s, 2, 100}});
    TKeziszamlaRogzitForm w;
    // The id is set before show(), because the load happens when the window appears.
    w.ModositandoId = id;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"Kézi (számlatömbös) számla módosítása"_s);
    EXPECT_EQ(w.DBZododoszam->text(), u"KA 17"_s);
    EXPECT_EQ(w.TetelModell->rowCount(), 1);
    w.reject();
    EXPECT_FALSE(w.isVisible());
    // The fixture would have answered No, so a question here would also have kept the window open.
    EXPECT_TRUE(uzenetek.Tipusu(UzenetTipus::Kerdes).empty());
}

// The copy takes over the number of its source, so the first save collides with the stored
// invoice. The second, with a new number, goes through.
TEST_F(KeziAblakTeszt, SavingACopyRefusesTheSameNumberThenStoresANewOne)
{
    const int id = Tarolt(u"KA 17"_s, {{u"Alma"_s, 2, 100}});
    TKeziszamlaRogzitForm w;
    w.ForrasId = id;
    w.show();
    ASSERT_EQ(w.TetelModell->rowCount(), 1);
    EXPECT_EQ(w.DBFelsoMemo->toPlainText(), u"A tömb 17. lapja"_s);
    w.MentesBtn->click();
    EXPECT_TRUE(w.isVisible());
    ASSERT_FALSE(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).empty());
    EXPECT_EQ(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).back().szoveg,
              u"A megadott számlaszámmal már szerepel számla a nyilvántartásban!"_s);
    // The save disables the window while it works, so this proves that a refusal hands it back.
    EXPECT_TRUE(w.isEnabled());

    // The surrounding spaces are deliberate: the number must be stored as "KA 18".
    w.DBZododoszam->setText(u"  KA 18 "_s);
    w.MentesBtn->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    ASSERT_GT(w.MentettId(), 0);
    // The serial must be 18, taken from the typed number, although the source row has 17. Joining
    // with || gives null if one part is null, so a missing value fails as well.
    EXPECT_EQ(env.Sql(u"select zododoszam || '|' || tipusinfo || '|' || zododosorszam from zododo where id = ?"_s,
                      {w.MentettId()})
                  .toString(),
              u"KA 18|K|18"_s);
    EXPECT_EQ(env.Sql(u"select count(*) from zododotetel where fejid = ?"_s, {w.MentettId()}).toInt(), 1);
    // The window object still exists here, so the session must end with the closing and not with
    // the destructor.
    EXPECT_FALSE(SessionVan());
}

TEST_F(KeziAblakTeszt, TheRateBoxIsOpenForEveryForeignCurrency)
{
    // Inserted before the window opens, so that the currency list it loads contains EUR.
    env.Sql(u"insert into devizanem (megnevezes, tizedesear, tizedesresz, tizedesveg) values ('EUR', 2, 2, 2)"_s);
    TKeziszamlaRogzitForm w;
    w.show();
    ASSERT_EQ(w.DBDevizanem->currentText(), u"Ft"_s);
    EXPECT_FALSE(w.EditArfolyam->isEnabled());
    w.DBDevizanem->setCurrentIndex(w.DBDevizanem->findText(u"EUR"_s));
    // The change reaches the state at once, without a save.
    EXPECT_EQ(w.Allapot().a.Fej.Devizanem, u"EUR"_s);
    EXPECT_TRUE(w.EditArfolyam->isEnabled());
    EXPECT_TRUE(w.UjArfolyamBtn->isEnabled());
    // No rate is stored for the day: the save asks for one.
    w.DBZododoszam->setText(u"KA 1"_s);
    // A number is filled in first, so the refusal seen here concerns the rate.
    w.MentesBtn->click();
    EXPECT_TRUE(w.isVisible());
    ASSERT_FALSE(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).empty());
    EXPECT_EQ(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).back().szoveg,
              u"Kérem, adja meg a számlához tartozó árfolyamot!"_s);
    w.DBDevizanem->setCurrentIndex(w.DBDevizanem->findText(u"Ft"_s));
    EXPECT_FALSE(w.EditArfolyam->isEnabled());
    // Asks for an immediate close, since the watcher's No would otherwise keep this new invoice
    // open.
    w.Allapot().a.AzonnaliBezarasKert = true;
    w.reject();
}

TEST_F(KeziAblakTeszt, Screenshot)
{
    // Three lines with net 30000, 2500 and 5000 and VAT 8100, 675 and 1350, so the picture shows
    // 37500 net and 47625 gross in the lines together.
    const int id = Tarolt(
        u"KA 17"_s, {{u"Tanácsadás (óradíj)"_s, 2, 15000}, {u"Csavar M6"_s, 100, 25}, {u"Kiszállási díj"_s, 1, 5000}});
    TKeziszamlaRogzitForm w;
    w.ForrasId = id;
    w.show();
    w.DBZododoszam->setText(u"KA 0018"_s);
    ASSERT_EQ(w.TetelModell->rowCount(), 3);
    // The name column is captioned as the hand-written window names it.
    const int nev = w.TetelModell->OszlopIndex(u"TERMEKNEV"_s);
    // Stops the test if the column is missing, since the caption below needs a valid index.
    ASSERT_GE(nev, 0);
    EXPECT_EQ(w.TetelModell->headerData(nev, Qt::Horizontal, Qt::DisplayRole).toString(), u"Megnevezés"_s);
    // Lets pending layout and paint events finish before the window is grabbed.
    QApplication::processEvents();
    // Checks that the picture could be written; its content is not compared with anything.
    ASSERT_TRUE(w.grab().save(teszt::KimenetFajl(u"keziszamlarogzit.png"_s)));
    w.Allapot().a.AzonnaliBezarasKert = true;
    w.reject();
}

} // namespace
