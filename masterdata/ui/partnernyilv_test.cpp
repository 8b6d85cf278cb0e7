/*
 * Drives the partner register through its widgets and actions and compares what it shows with the
 * rows of UGYFEL. The fixture supplies a database environment and a message watcher, and the tests
 * insert their partners before the window is shown, because showing it loads the list. Where the
 * public openers run a modal loop, a step queued beforehand acts on the window from inside that
 * loop; other tests build the filter form and the register directly through Nyilv and call show().
 * Message texts and counts are checked as well as data, so a changed wording or an extra dialog
 * fails a test.
 */
#include "masterdata/ui/partnernyilv.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "core/jogosultsag.h"
#include "core/regbeallitas.h"
#include "core/ui/sugo.h"
#include "masterdata/ui/partnerszerk.h"
#include "masterdata/partnerszures.h"
#include "masterdata/ui/partnerszuresform.h"
#include "tests/common/billentyu.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using teszt::Billentyu;

// Runs the step on the register once the modal loop of the opener runs it.
void Kesobb(std::function<void(TPartnernyilvForm*)> lepes)
{
    // A zero timer fires only when an event loop runs, so this has to be queued before the modal
    // opener is called; queued afterwards, the opener would wait with nobody to close it. The null
    // check turns an unopened register into a recorded failure instead of a crash.
    QTimer::singleShot(0, [lepes] {
        TPartnernyilvForm* w = PartnernyilvForm();
        if (!w) {
            ADD_FAILURE() << "no register";
            return;
        }
        lepes(w);
    });
}

// Shared base of the tests. Questions are answered with yes unless a test installs its own
// watcher, and an error message shown at any point fails the test in TearDown.
class PartnernyilvTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These settings outlive a single test object, so they are reset before each test. The
        // quick filter test, for instance, sets Villámszűrés to 1, and the next test has to start
        // from 0 again.
        SetRegFuggo(true, QStringLiteral("GridParameter"), QStringLiteral("Partnernyilvantartas"), QString());
        SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Villámszűrés"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        // Only error messages are treated as failures here. Warnings, questions and notices are
        // expected in several tests and are checked there.
        for (const teszt::Uzenet& u : uzenetek.Tipusu(UzenetTipus::Hiba))
            ADD_FAILURE() << u.szoveg.toStdString();
    }

    // Adds a partner and sets TOROLT to 'T', the mark of a hidden partner; a null TOROLT means
    // active. Returns the id of the row.
    int Rejtett(const QString& nev)
    {
        const int id = env.Partner(nev);
        env.Sql(QStringLiteral("update UGYFEL set TOROLT = 'T' where ID = ?"), {id});
        return id;
    }
    // Adds a partner together with one PENZMOZGASOK row that refers to it, so that deleting it has
    // to take the hiding path. The serial number is the constant 1, so a second call in one test
    // would insert the same PVAGYB and SORSZAM pair.
    int Hivatkozott(const QString& nev)
    {
        const int id = env.Partner(nev);
        env.Sql(QStringLiteral("insert into PENZMOZGASOK (PVAGYB, SORSZAM, DEVIZANEM, DATUM, BIZONYLATSZAM, JOGCIM, "
                               "UGYFELID, UGYFELNEV) values ('P', 1, 'HUF', now(), 'P-1', 'Egyéb', ?, ?)"),
                {id, nev});
        return id;
    }
    // Counts UGYFEL rows directly in the database, independent of the list on the screen. The
    // condition is appended to the statement as SQL text, and the default "true" counts hidden
    // partners too.
    int Darab(const QString& feltetel = QStringLiteral("true"))
    {
        return env.Sql(QStringLiteral("select count(*) from UGYFEL where ") + feltetel).toInt();
    }

    // Declared before the watcher, so it is constructed first and destroyed last.
    teszt::TorzsKornyezet env;
    // Collects the messages in the order they were shown; the tests index into that order and
    // clear it when they want to count afresh.
    teszt::UzenetFigyelo uzenetek;
};

// The register as the openers set it up, shown without its modal loop.
struct Nyilv {
    // Status 0 lists active partners only. Tests that need another status change the filter form
    // after construction but before show(), when the list is loaded.
    explicit Nyilv(int elsoKijeloltId = -1)
    {
        szures.SzuresTorlese();
        szures.SetStatusz(0);
        w.ElsoKijeloltId = elsoKijeloltId;
    }
    // Has to stay above the register, which is given its address: members are built in this order
    // and destroyed in reverse, so the filter form outlives the window using it.
    TPartnerSzuresForm szures;
    TPartnernyilvForm w{&szures};
};

TEST_F(PartnernyilvTeszt, OpensOnTheActivePartnersAndTheFilterChangesTheList)
{
    // The zero padding makes text order equal number order, so the update below hides exactly
    // 'Partner 001' to 'Partner 010' and leaves 300 - 10 = 290 active rows, the first of them
    // 'Partner 011'.
    env.Sql(QStringLiteral("insert into UGYFEL (SZLANEV, SZLAVAROS) select 'Partner ' || lpad(g::text, 3, '0'), "
                           "'Szeged' from generate_series(1, 300) g"));
    env.Sql(QStringLiteral("update UGYFEL set TOROLT = 'T' where SZLANEV <= 'Partner 010'"));
    Nyilv n;
    TPartnernyilvForm& w = n.w;
    w.show();
    EXPECT_EQ(w.Modell()->rowCount(), 290);
    EXPECT_EQ(w.AblakFejFelirat->text(), QStringLiteral("Partnernyilvántartás (290 partner)"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Partnernyilvántartás (290 partner)"));
    EXPECT_FALSE(w.szurtlistajelzo->isHidden());
    EXPECT_EQ(w.szurtlistajelzo->toolTip(),
              QStringLiteral("Szűrőfeltételek:\n") + PartnerStatuszValasztasok().at(0) + u'.');
    EXPECT_EQ(w.RendezettMezo, QStringLiteral("SZLANEV"));
    EXPECT_EQ(w.AktualisOszlopMezo(), QStringLiteral("SZLANEV"));
    EXPECT_EQ(w.AktualisErtek(QStringLiteral("SZLANEV")).toString(), QStringLiteral("Partner 011"));

    // The dialog's criteria, as after its OK.
    n.szures.SetNevSzures(QStringLiteral("partner 02"), 0);
    // Clears the id to return to before the rebuild, since the row selected so far, 'Partner 011',
    // does not match the new name filter.
    w.VisszaallitandoId = 0;
    w.Frissites();
    // Mode 0 compares the beginning of the name without regard to case, so "partner 02" finds
    // 'Partner 020' to 'Partner 029', ten rows.
    EXPECT_EQ(w.AblakFejFelirat->text(), QStringLiteral("Partnernyilvántartás (10 partner)"));
    // One description for the active status and one for the name.
    EXPECT_EQ(w.SzuresLeiras.size(), 2);
    EXPECT_TRUE(w.szurtlistajelzo->toolTip().endsWith(u'.'));

    // Shift+F4: every partner, hidden ones included.
    w.Muvelet(QStringLiteral("SzuresKiAct"))->trigger();
    EXPECT_EQ(w.Modell()->rowCount(), 300);
    EXPECT_TRUE(w.szurtlistajelzo->isHidden());
    EXPECT_TRUE(w.SzuresKikapcsolasLink->isHidden());
    EXPECT_TRUE(w.SzuresLeiras.isEmpty());
    // Switching the filter off changes the filter form itself, not just the list, so the form
    // shows the same state when it is next opened.
    EXPECT_EQ(n.szures.StatuszCombo->currentIndex(), PartnerStatuszMind);
}

TEST_F(PartnernyilvTeszt, MainWindowOpeningListsActivePartners)
{
    env.Partner(QStringLiteral("Aktív"));
    Rejtett(QStringLiteral("Rejtett"));
    // Starts at -1 so that a step that never ran cannot be mistaken for a row count.
    int sorok = -1;
    Kesobb([&](TPartnernyilvForm* w) {
        sorok = w->Modell()->rowCount();
        EXPECT_FALSE(w->Picker());
        EXPECT_TRUE(w->KivalasztasGomb->isHidden());
        w->BezarasGomb->click();
    });
    // Returns only after the queued step has closed the window, so the value in sorok is final on
    // the next line.
    PartnernyilvantartasMegnyitasa(nullptr);
    EXPECT_EQ(sorok, 1);
    // Both lookups give null again, which shows that neither the register nor its filter form
    // survives the opener.
    EXPECT_EQ(PartnernyilvForm(), nullptr);
    EXPECT_EQ(PartnerSzuresForm(), nullptr);
}

TEST_F(PartnernyilvTeszt, PickerLocatesTheNameAndEnterPicksIt)
{
    env.Partner(QStringLiteral("Alma Kft."));
    const int kovacs = env.Partner(QStringLiteral("Kovács és Társa Bt."));
    env.Partner(QStringLiteral("Zöld Zrt."));
    Kesobb([&](TPartnernyilvForm* w) {
        // The name was passed as "kovács", yet the full "Kovács és Társa Bt." is selected: the
        // lookup ignores case and is content with the beginning of the name.
        EXPECT_EQ(w->AktualisId(), kovacs);
        EXPECT_FALSE(w->KivalasztasGomb->isHidden());
        Billentyu(w->Racs(), Qt::Key_Return);
    });
    EXPECT_EQ(PartnerValasztas(nullptr, 0, QString(), QStringLiteral("kovács")), kovacs);

    Kesobb([](TPartnernyilvForm* w) { w->BezarasGomb->click(); });
    // Closing the picker returns 0 even though a starting id was given, so a caller can tell it
    // from picking the same partner again.
    EXPECT_EQ(PartnerValasztas(nullptr, kovacs, QString(), QString()), 0);
}

TEST_F(PartnernyilvTeszt, PickerOnAHiddenPartnerStartsOnTheFirstRow)
{
    const int alma = env.Partner(QStringLiteral("Alma Kft."));
    const int rejtett = Rejtett(QStringLiteral("Bodza Bt."));
    env.Partner(QStringLiteral("Citrom Kft."));
    int kezdo = -1;
    // The picker lists active partners, so the hidden id it is given is not among the rows. The
    // selection then falls back to the first row, Alma Kft., and that is what the button picks.
    Kesobb([&](TPartnernyilvForm* w) {
        kezdo = w->AktualisId();
        w->KivalasztasGomb->click();
    });
    EXPECT_EQ(PartnerValasztas(nullptr, rejtett, QString(), QString()), alma);
    EXPECT_EQ(kezdo, alma);
}

TEST_F(PartnernyilvTeszt, PickerTakesTheTypedTextIntoTheSearchBox)
{
    env.Partner(QStringLiteral("Alma Kft."));
    const int citrom = env.Partner(QStringLiteral("Citrom Kft."));
    Kesobb([&](TPartnernyilvForm* w) {
        EXPECT_EQ(w->KeresoMezo()->text(), QStringLiteral("ci"));
        // The cursor stands behind the two letters taken over, so further typing continues the
        // text instead of going in front of it.
        EXPECT_EQ(w->KeresoMezo()->cursorPosition(), 2);
        EXPECT_EQ(w->AktualisId(), citrom);
        w->KivalasztasGomb->click();
    });
    EXPECT_EQ(PartnerValasztas(nullptr, 0, QStringLiteral("ci"), QString()), citrom);
}

TEST_F(PartnernyilvTeszt, PickerIsRefusedWhileARegisterIsOpen)
{
    Nyilv n;
    // Even a register shown without a modal loop counts as open. The picker then opens no second
    // one, but warns with the title of the open window and returns 0, so no queued step is needed
    // here.
    n.w.show();
    EXPECT_EQ(PartnerValasztas(nullptr, 0, QString(), QString()), 0);
    const auto f = uzenetek.Tipusu(UzenetTipus::Figyelmeztetes);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].szoveg, QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"%1\" ablak a háttérben "
                                          "nyitva van!")
                               .arg(n.w.windowTitle()));
}

TEST_F(PartnernyilvTeszt, BarredUserCannotOpenTheRegister)
{
    env.Partner(QStringLiteral("Alma Kft."));
    // The list names the rights withheld from the user. With this one withheld the call is refused
    // before a modal loop starts, so it returns at once.
    env.KorlatozottFelhasznalo({QStringLiteral("PARTNERNYILV_BELEP")});
    EXPECT_EQ(PartnerValasztas(nullptr, 0, QString(), QString()), 0);
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
}

TEST_F(PartnernyilvTeszt, DeleteHidesAReferencedPartnerAndDeletesAFreeOne)
{
    const int hivatkozott = Hivatkozott(QStringLiteral("Alma Kft."));
    const int szabad = env.Partner(QStringLiteral("Bodza Bt."));
    env.Partner(QStringLiteral("Citrom Kft."));
    Nyilv n;
    n.w.show();
    ASSERT_TRUE(n.w.Pozicionalas(hivatkozott));
    n.w.Muvelet(QStringLiteral("TorlesAct"))->trigger();
    // Two messages belong to a referenced partner: the question first, then the notice that it was
    // hidden instead of deleted. The ASSERT protects the indexing that follows.
    ASSERT_EQ(uzenetek.uzenetek.size(), 2u);
    EXPECT_EQ(uzenetek.uzenetek[0].cim, QStringLiteral("Törlés (Alma Kft.)"));
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a partnert?"));
    EXPECT_EQ(uzenetek.uzenetek[1].szoveg,
              QStringLiteral("Ez a partner véglegesen nem törölhető, mert a rendszerben hivatkozás történik rá!\r"
                             "A partner státusza rejtettre állítva, így alapesetben nem lesz látható!"));
    // The row is still in the table with TOROLT set to 'T', while the list of active partners has
    // shrunk from three rows to two.
    EXPECT_EQ(env.Sql(QStringLiteral("select TOROLT from UGYFEL where ID = ?"), {hivatkozott}).toString(),
              QStringLiteral("T"));
    EXPECT_EQ(n.w.Modell()->SorAzonositobol(hivatkozott), -1); // active partners only
    EXPECT_EQ(n.w.Modell()->rowCount(), 2);

    ASSERT_TRUE(n.w.Pozicionalas(szabad));
    n.w.Muvelet(QStringLiteral("TorlesAct"))->trigger();
    // The free partner adds only its question to the two earlier messages; a successful deletion
    // is not announced.
    EXPECT_EQ(uzenetek.uzenetek.size(), 3u);
    EXPECT_EQ(Darab(QStringLiteral("ID = %1").arg(szabad)), 0);
    EXPECT_EQ(n.w.AblakFejFelirat->text(), QStringLiteral("Partnernyilvántartás (1 partner)"));
}

TEST_F(PartnernyilvTeszt, DeleteAnsweredNoKeepsThePartner)
{
    const int id = env.Partner(QStringLiteral("Alma Kft."));
    // Built after the fixture's watcher and answering no, it receives the messages while it lives,
    // which is why the count is read from it and not from uzenetek.
    teszt::UzenetFigyelo nem(false);
    Nyilv n;
    n.w.show();
    n.w.Muvelet(QStringLiteral("TorlesAct"))->trigger();
    EXPECT_EQ(Darab(QStringLiteral("ID = %1").arg(id)), 1);
    EXPECT_EQ(nem.uzenetek.size(), 1u);
}

TEST_F(PartnernyilvTeszt, DeleteButtonDeletesAtOnceWithOneRowAndOffersTheMenuWithTwo)
{
    const int elso = env.Partner(QStringLiteral("Alma Kft."));
    env.Partner(QStringLiteral("Bodza Bt."));
    Nyilv n;
    n.w.show();
    TAlakosGomb* gomb = n.w.MuveletGomb(QStringLiteral("TorlesGombAct"));
    ASSERT_NE(gomb, nullptr);
    // With two rows in the list the button only opens its menu. Nothing is asked or deleted until
    // an entry is chosen.
    gomb->click();
    EXPECT_TRUE(uzenetek.uzenetek.empty());
    EXPECT_TRUE(n.w.TorlesMenu()->isVisible());
    QStringList l;
    for (QAction* a : n.w.TorlesMenu()->actions())
        l << a->text();
    EXPECT_EQ(l, (QStringList{QStringLiteral("Kijelölt partner törlése"),
                              QStringLiteral("Táblázatban látható összes partner törlése")}));
    // The entry is triggered directly instead of being clicked, and that does not close a menu, so
    // it is closed by hand before the next visibility check.
    n.w.TorlesMenu()->actions().first()->trigger();
    n.w.TorlesMenu()->close();
    EXPECT_EQ(Darab(QStringLiteral("ID = %1").arg(elso)), 0);
    ASSERT_EQ(n.w.Modell()->rowCount(), 1);

    // Emptied so that the counts below belong to the one-row case: one question for the deletion
    // and nothing more for the click on the empty list.
    uzenetek.uzenetek.clear();
    gomb->click();
    EXPECT_FALSE(n.w.TorlesMenu()->isVisible());
    EXPECT_EQ(Darab(), 0);
    EXPECT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(n.w.Modell()->rowCount(), 0);
    gomb->click(); // empty list: nothing
    EXPECT_EQ(uzenetek.uzenetek.size(), 1u);
}

TEST_F(PartnernyilvTeszt, MassDeleteIsForTheAdministratorOnly)
{
    env.Partner(QStringLiteral("Alma Kft."));
    env.Partner(QStringLiteral("Bodza Bt."));
    // No right is withheld, but the user is still not the administrator. The refusals below
    // therefore come from the administrator check and not from a missing right.
    env.KorlatozottFelhasznalo({});
    Nyilv n;
    n.w.show();
    n.w.Muvelet(QStringLiteral("TomegesTorlesAct"))->trigger();
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              QStringLiteral("Ez a művelet csak Rendszergazda jogosultsággal érhető el!\r\n"
                             "A funkció eléréséhez jelentkezzen be a programba Rendszergazda fiókkal!"));
    // Refused before any question, with both partners still in place; the mass restore is held to
    // the same rule.
    EXPECT_EQ(Darab(), 2);
    n.w.Muvelet(QStringLiteral("TomegesVisszaAct"))->trigger();
    EXPECT_EQ(uzenetek.uzenetek.size(), 2u);
    EXPECT_EQ(uzenetek.uzenetek[1].szoveg,
              QStringLiteral("Ez a művelet csak Rendszergazda jogosultsággal érhető el!\r\n"
                             "A funkció eléréséhez jelentkezzen be a programba Rendszergazda fiókkal!"));
}

TEST_F(PartnernyilvTeszt, MassDeleteHidesTheReferencedAndListsEveryPartnerAfter)
{
    const int hivatkozott = Hivatkozott(QStringLiteral("Alma Kft."));
    env.Partner(QStringLiteral("Bodza Bt."));
    env.Partner(QStringLiteral("Citrom Kft."));
    env.Partner(QStringLiteral("Zöld Zrt."));
    Nyilv n;
    n.w.show();
    ASSERT_EQ(n.w.Modell()->rowCount(), 4);
    n.w.Muvelet(QStringLiteral("TomegesTorlesAct"))->trigger();
    const auto kerdesek = uzenetek.Tipusu(UzenetTipus::Kerdes);
    // Mass deletion asks three times, and each question is answered with yes by the watcher. The
    // first one states the number of rows listed, here 4.
    ASSERT_EQ(kerdesek.size(), 3u);
    EXPECT_EQ(kerdesek[0].cim, QStringLiteral("Tömeges törlés"));
    EXPECT_EQ(kerdesek[0].szoveg,
              QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a táblázatban látható 4 partnert?"));
    const auto info = uzenetek.Tipusu(UzenetTipus::Informacio);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].szoveg, QStringLiteral("A tömeges törlés művelet sikeresen befejeződött!"));
    // Of the four partners the three free ones are gone, and the referenced one remains as a
    // hidden row.
    EXPECT_EQ(Darab(), 1);
    EXPECT_EQ(Darab(QStringLiteral("ID = %1 and TOROLT = 'T'").arg(hivatkozott)), 1);
    // The status filter shows every partner, so the hidden survivor is listed.
    EXPECT_EQ(n.szures.StatuszCombo->currentIndex(), PartnerStatuszMind);
    EXPECT_EQ(n.w.Modell()->rowCount(), 1);
    EXPECT_EQ(n.w.AktualisId(), hivatkozott);
}

TEST_F(PartnernyilvTeszt, RestoreIsOfferedOnHiddenRowsOnly)
{
    const int rejtett = Rejtett(QStringLiteral("Alma Kft."));
    env.Partner(QStringLiteral("Bodza Bt."));
    Nyilv n;
    n.szures.SetStatusz(PartnerStatuszMind);
    n.w.show();
    // Opens the menu so that its entries match the current row, looks for the restore submenu and
    // closes the menu again. A null result means that the submenu is not offered for that row.
    auto almenu = [&n]() -> QMenu* {
        n.w.EgyebMenuMegjelenitese();
        QMenu* m = nullptr;
        for (QAction* a : n.w.EgyebMenu()->actions()) {
            if (a->menu() && a->text() == QStringLiteral("Rejtett állapot visszavonása"))
                m = a->menu();
        }
        n.w.EgyebMenu()->close();
        return m;
    };
    // The list is sorted by name, so the hidden Alma Kft. is the first row and is selected at the
    // start.
    ASSERT_EQ(n.w.AktualisId(), rejtett);
    QMenu* m = almenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->actions().size(), 2);
    // One step down stands on the active Bodza Bt., where there is nothing to restore.
    n.w.Leptetes(+1);
    EXPECT_EQ(almenu(), nullptr);

    n.w.Pozicionalas(rejtett);
    n.w.Muvelet(QStringLiteral("RejtettVisszaAct"))->trigger();
    // Restoring writes null back into TOROLT, not another letter. The row stays selected and loses
    // the background colour that marked it as hidden.
    EXPECT_TRUE(env.Sql(QStringLiteral("select TOROLT from UGYFEL where ID = ?"), {rejtett}).isNull());
    EXPECT_EQ(n.w.AktualisId(), rejtett);
    EXPECT_FALSE(n.w.Modell()->data(n.w.Modell()->index(0, 1), Qt::BackgroundRole).isValid());
}

TEST_F(PartnernyilvTeszt, MassRestoreActivatesTheListedPartners)
{
    Rejtett(QStringLiteral("Alma Kft."));
    Rejtett(QStringLiteral("Bodza Bt."));
    Nyilv n;
    // Status 1 lists hidden partners only, so both rows drop out of the list once they have been
    // restored.
    n.szures.SetStatusz(1);
    n.w.show();
    ASSERT_EQ(n.w.Modell()->rowCount(), 2);
    n.w.Muvelet(QStringLiteral("TomegesVisszaAct"))->trigger();
    EXPECT_EQ(Darab(QStringLiteral("TOROLT is null")), 2);
    const auto info = uzenetek.Tipusu(UzenetTipus::Informacio);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].szoveg, QStringLiteral("A tömeges visszaállítás művelet sikeresen befejeződött!"));
    EXPECT_EQ(n.w.Modell()->rowCount(), 0); // still the hidden ones only
}

TEST_F(PartnernyilvTeszt, QuickFilterWithAStarMeansContains)
{
    env.Partner(QStringLiteral("Kovács Kft."));
    env.Partner(QStringLiteral("Nagy és Kovács Bt."));
    env.Partner(QStringLiteral("Szabó"));
    // Overrides the 0 written by SetUp, so that a search narrows the list instead of only moving
    // to a matching row.
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Villámszűrés"), QStringLiteral("1"));
    Nyilv n;
    n.w.show();
    // Typing the star on the grid starts the search from there; the whole search text is then set
    // in the box and the search is run by an explicit call, so the result can be checked on the
    // next line.
    Billentyu(n.w.Racs(), Qt::Key_Asterisk, QStringLiteral("*"));
    n.w.KeresoMezo()->setText(QStringLiteral("*kovács"));
    n.w.KeresesMost();
    EXPECT_EQ(n.w.AblakFejFelirat->text(), QStringLiteral("Partnernyilvántartás (2 partner)"));
    // The star is taken off and becomes mode 2, contains, so both names with "kovács" in them are
    // listed. The same word without a star is mode 0 and finds just the name that begins with it.
    EXPECT_EQ(n.szures.SzuroAdatok()[PartnerSzoveg::Nev].Ertek, QStringLiteral("kovács"));
    EXPECT_EQ(n.szures.SzuroAdatok()[PartnerSzoveg::Nev].Mod, 2);
    n.w.KeresoMezo()->setText(QStringLiteral("kovács"));
    n.w.KeresesMost();
    EXPECT_EQ(n.w.AblakFejFelirat->text(), QStringLiteral("Partnernyilvántartás (1 partner)"));
    EXPECT_EQ(n.szures.SzuroAdatok()[PartnerSzoveg::Nev].Mod, 0);
}

TEST_F(PartnernyilvTeszt, CalculatedColumnsAndTheMixedInvoicingColumn)
{
    // The price category of a partner is a number, and its name comes from the setting that begins
    // with that number. ARKATEGID 2 is therefore shown as "Viszonteladói".
    env.Beallitas(QStringLiteral("2.egységár név"), QStringLiteral("Viszonteladói"));
    const int id = env.Partner(QStringLiteral("Alma Kft."));
    env.Sql(QStringLiteral("update UGYFEL set ARKATEGID = 2, ZODODOZASIMOD = 'E', KEDVEZMENY = 7.5 where ID = ?"),
            {id});
    // One value of the invoicing setting and whether the invoice type column is visible under it.
    struct Eset {
        const char* mod;
        bool latszik;
    };
    for (const Eset e : {Eset{"PAPER", false}, Eset{"MIXED-PAPER", true}}) {
        env.Beallitas(QStringLiteral("Zododozasi mod"), QString::fromLatin1(e.mod));
        Nyilv n;
        n.w.show();
        const TNyilvModell* m = n.w.Modell();
        const int tipus = m->OszlopIndex(QStringLiteral("CALCZODODOZASIMOD"));
        EXPECT_EQ(!n.w.Racs()->isColumnHidden(tipus), e.latszik) << e.mod;
        // The column has its value in both cases; the setting decides about visibility alone.
        EXPECT_EQ(m->data(m->index(0, tipus)).toString(), QStringLiteral("E-számla"));
        const int ark = m->OszlopIndex(QStringLiteral("CALCARKATEGORIA"));
        EXPECT_EQ(m->data(m->index(0, ark)).toString(), QStringLiteral("Viszonteladói"));
        EXPECT_EQ(m->data(m->index(0, m->OszlopIndex(QStringLiteral("KEDVEZMENY")))).toString(),
                  QStringLiteral("7,50%"));
        // A click on the header of a calculated column must leave the order alone: the list stays
        // sorted by SZLANEV ascending.
        emit n.w.Racs()->horizontalHeader()->sectionClicked(ark);
        EXPECT_EQ(n.w.RendezettMezo, QStringLiteral("SZLANEV"));
        EXPECT_EQ(n.w.RendezesIrany, QStringLiteral("ASC"));
    }
}

TEST_F(PartnernyilvTeszt, EditorOpensOnTheRowAndTheListFollowsTheSave)
{
    env.Partner(QStringLiteral("Alma Kft."));
    const int bodza = env.Partner(QStringLiteral("Bodza Bt."));
    Nyilv n;
    n.w.show();
    ASSERT_TRUE(n.w.Pozicionalas(bodza));

    // What the editor was given when it opened. The ids start at -1, which is neither "none" (0)
    // nor a real id, so an editor that never opened fails the comparisons.
    struct Latott {
        int modositando = -1, masolando = -1;
        QString hivo;
        TNyilvantartasAblak* nyilv = nullptr;
        bool racsEngedelyezett = true;
    };
    // Answers the editor with OK after noting what it was given.
    auto szerkeszto = [&n](Latott& l, int mentett) {
        // The references stay valid because the action that opens the editor returns only after
        // the editor has closed, and this step has run by then.
        QTimer::singleShot(0, [&l, &n, mentett] {
            TPartnerszerkForm* sz = PartnerszerkForm();
            if (!sz) {
                ADD_FAILURE() << "no editor";
                return;
            }
            l = {sz->ModositandoId, sz->MasolandoId, sz->HivoForm, sz->Nyilvantartas, n.w.Racs()->isEnabled()};
            // The id is set by hand, and the qualified call of QDialog::done ends the loop without
            // going through an override, so nothing is validated or saved here. A saved id of 0
            // stands for Cancel.
            sz->MentettId = mentett;
            if (mentett)
                sz->QDialog::done(QDialog::Accepted);
            else
                sz->reject();
        });
    };

    Latott modositas;
    szerkeszto(modositas, 0);
    Billentyu(n.w.Racs(), Qt::Key_Return);
    EXPECT_EQ(modositas.modositando, bodza);
    EXPECT_EQ(modositas.masolando, 0);
    EXPECT_EQ(modositas.hivo, QStringLiteral("PartnernyilvForm"));
    EXPECT_EQ(modositas.nyilv, &n.w);
    // The grid is disabled while the editor is open and enabled again once it has closed.
    EXPECT_FALSE(modositas.racsEngedelyezett);
    EXPECT_TRUE(n.w.Racs()->isEnabled());

    // A copy saved as a new row: the list is rebuilt on it.
    const int uj = env.Partner(QStringLiteral("Bodza Bt. (2)"));
    // The new row was put straight into the database, since the editor closes without saving;
    // handing over its id is enough for the register to reload and select it.
    Latott masolas;
    szerkeszto(masolas, uj);
    n.w.Muvelet(QStringLiteral("MasolasAct"))->trigger();
    EXPECT_EQ(masolas.modositando, 0);
    EXPECT_EQ(masolas.masolando, bodza);
    EXPECT_EQ(n.w.Modell()->rowCount(), 3);
    EXPECT_EQ(n.w.AktualisId(), uj);

    // Modify on an empty list is the new-partner action.
    n.szures.SetNevSzures(QStringLiteral("nincs ilyen"), 0);
    n.w.Frissites();
    ASSERT_FALSE(n.w.VanSor());
    Latott ures;
    szerkeszto(ures, 0);
    n.w.Muvelet(QStringLiteral("ModositasAct"))->trigger();
    EXPECT_EQ(ures.modositando, 0);
    EXPECT_EQ(ures.masolando, 0);
}

TEST_F(PartnernyilvTeszt, ASaveWhileBrowsingRefreshesTheListAlsoAfterCancel)
{
    const int alma = env.Partner(QStringLiteral("Alma Kft."));
    const int bodza = env.Partner(QStringLiteral("Bodza Bt."));
    env.Partner(QStringLiteral("Citrom Zrt."));
    Nyilv n;
    n.w.show();
    ASSERT_TRUE(n.w.Pozicionalas(alma));

    bool lefutott = false;
    QTimer::singleShot(0, [&] {
        TPartnerszerkForm* sz = PartnerszerkForm();
        if (!sz) {
            ADD_FAILURE() << "no editor";
            return;
        }
        lefutott = true;
        // setText emits textChanged, which marks the partner as changed just as typing would.
        sz->DBEditSZLANEV->setText(QStringLiteral("Alma és Társa Kft."));
        EXPECT_TRUE(sz->Valtozott());
        // Alt+K: the change is saved on the question, then the next partner is shown.
        sz->KovetkezoBtn->click();
        // Stepping on moves the edited id to the next partner, while the saved id still names the
        // one stored last. The register learns from the latter that it has to reload, even though
        // the editor ends with Cancel.
        EXPECT_EQ(sz->ModositandoId, bodza);
        EXPECT_EQ(sz->MentettId, alma);
        sz->reject();
    });
    n.w.Muvelet(QStringLiteral("ModositasAct"))->trigger();
    // Without this the checks below could judge a run in which the editor never appeared.
    ASSERT_TRUE(lefutott);
    ASSERT_EQ(env.Sql(QStringLiteral("select SZLANEV from UGYFEL where ID = ?"), {alma}).toString(),
              QStringLiteral("Alma és Társa Kft."));
    const TNyilvModell* m = n.w.Modell();
    // Reads the name from the list and not from the database, which proves that the list was
    // reloaded.
    EXPECT_EQ(m->Ertek(m->SorAzonositobol(alma), QStringLiteral("SZLANEV")).toString(),
              QStringLiteral("Alma és Társa Kft."));
    EXPECT_EQ(n.w.AktualisId(), bodza); // the row the browsing stopped on

    // Cancel with nothing saved leaves the list as it was.
    env.Sql(QStringLiteral("update UGYFEL set SZLANEV = 'Bodza Másképp' where ID = ?"), {bodza});
    QTimer::singleShot(0, [] {
        if (TPartnerszerkForm* sz = PartnerszerkForm())
            sz->reject();
    });
    n.w.Muvelet(QStringLiteral("ModositasAct"))->trigger();
    EXPECT_EQ(n.w.AktualisErtek(QStringLiteral("SZLANEV")).toString(), QStringLiteral("Bodza Bt."));
}

TEST_F(PartnernyilvTeszt, F1OpensTheHelpPage)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("sugo")));
    // An empty page is enough, because the check is about which address gets opened and not about
    // its content.
    QFile oldal(program.filePath(QStringLiteral("sugo/partnernyilvantartas.htm")));
    ASSERT_TRUE(oldal.open(QIODevice::WriteOnly));
    oldal.close();
    const QString regiUtvonal = Main().ProgramUtvonal;
    // The program directory is shared by the whole process, so the former value is kept and put
    // back below.
    Main().ProgramUtvonal = program.path();
    QList<QUrl> megnyitott;
    // Takes the place of the real opener, so no browser starts; returning true reports success to
    // the caller.
    const SugoMegnyito regi = SetSugoMegnyito([&megnyitott](const QUrl& u) {
        megnyitott << u;
        return true;
    });
    Nyilv n;
    n.w.show();
    Billentyu(&n.w, Qt::Key_F1);
    // Both shared values are restored before the first ASSERT, which would leave the function on
    // failure and skip anything after it.
    SetSugoMegnyito(regi);
    Main().ProgramUtvonal = regiUtvonal;
    ASSERT_EQ(megnyitott.size(), 1);
    EXPECT_TRUE(megnyitott[0].toString().contains(QStringLiteral("partnernyilvantartas.htm")));
}

TEST_F(PartnernyilvTeszt, LaterIssuesActionsArePresentAndDisabled)
{
    Nyilv n;
    // The window is not shown here: the actions exist with their final state as soon as the
    // register is constructed.
    for (const char* nev : {"BoritekAct", "ZododokAct", "ArajanlatokAct", "DijbekerokAct", "SzallitolevelekAct",
                            "TeljesitesiIgazolasokAct", "BejovoZododokAct"}) {
        QAction* a = n.w.Muvelet(QString::fromLatin1(nev));
        ASSERT_NE(a, nullptr) << nev;
        EXPECT_FALSE(a->isEnabled()) << nev;
    }
    EXPECT_TRUE(n.w.MuveletGomb(QStringLiteral("NyomtatasAct"))->isEnabled());
    EXPECT_TRUE(n.w.MuveletGomb(QStringLiteral("ExcelAct"))->isEnabled());
    EXPECT_EQ(n.w.Muvelet(QStringLiteral("ZododokAct"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    for (const char* nev :
         {"UjAct", "ModositasAct", "MasolasAct", "TorlesAct", "SzuresAct", "SzuresKiAct", "FrissitesAct", "EgyebAct",
          "ExcelAct", "ImportUjAct", "ImportModositasAct", "NyomtatasAct", "EtikettPartnerAct", "EtikettTablazatAct"})
        EXPECT_TRUE(n.w.Muvelet(QString::fromLatin1(nev))->isEnabled()) << nev;
}

TEST_F(PartnernyilvTeszt, Screenshot)
{
    env.Beallitas(QStringLiteral("Zododozasi mod"), QStringLiteral("MIXED-PAPER"));
    const char* nevek[] = {"Alma Kft.",     "Bodza Bt.",      "Citrom Zrt.",    "Dió és Társa Kft.", "Eper Bt.",
                           "Füge Kft.",     "Gesztenye Zrt.", "Hárs Kft.",      "Ibolya Bt.",        "Jácint Kft.",
                           "Kökény Bt.",    "Levendula Kft.", "Mák Zrt.",       "Narancs Kft.",      "Őszibarack Bt.",
                           "Pitypang Kft.", "Rebarbara Bt.",  "Szilva Kft.",    "Tök Zrt.",          "Uborka Bt.",
                           "Vadrózsa Kft.", "Zeller Bt.",     "Áfonya Kft.",    "Édeskömény Bt.",    "Ánizs Zrt.",
                           "Kakukkfű Kft.", "Menta Bt.",      "Rozmaring Kft.", "Zsálya Bt.",        "Bazsalikom Kft."};
    const char* varosok[] = {"Budapest", "Szeged", "Debrecen", "Pécs", "Győr"};
    int i = 0;
    for (const char* nev : nevek) {
        // For i = 12 the tax number is "12345672-2-22" and the town is the third one, varosok[12 %
        // 5].
        const int id = env.Partner(QString::fromUtf8(nev), QStringLiteral("1234567%1-2-%2").arg(i % 10).arg(10 + i),
                                   QString::fromUtf8(varosok[i % 5]));
        // Gives the picture some variety: discounts from 0.5 to 3.5, an electronic invoice for
        // each third partner, and hidden partners at 3, 10, 17 and 24. A null QVariant leaves the
        // partner active.
        env.Sql(QStringLiteral("update UGYFEL set KEDVEZMENY = ?, ZODODOZASIMOD = ?, TOROLT = ? where ID = ?"),
                {QStringLiteral("%1.5").arg(i % 4), i % 3 ? QStringLiteral("P") : QStringLiteral("E"),
                 i % 7 == 3 ? QVariant(QStringLiteral("T")) : QVariant(), id});
        ++i;
    }
    Nyilv n;
    n.szures.SetStatusz(PartnerStatuszMind);
    n.szures.SetNevSzures(QStringLiteral("a"), 2);
    // Stored before show(), so that the window comes up in this size and the picture does not
    // depend on an earlier one.
    SetRegFuggo(true, QStringLiteral("AblakMeret"), QStringLiteral("PartnernyilvForm"), QStringLiteral("1280x640"));
    n.w.show();
    n.w.Leptetes(+1);
    // Lets pending layout and paint events finish before the window is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(n.w.grab().save(teszt::KimenetFajl(QStringLiteral("partnernyilv.png"))));
}

} // namespace
