/*
 * Drives the company window against a test system database and checks what it lists, what its
 * actions do and which hooks it calls. The fixture replaces the record dialog with a function that
 * notes the ids it gets, and collects the reported company counts and renames. Messages go to a
 * watcher that also answers the questions. The list is read when the window is shown, so tests add
 * their companies and set the current one before calling Megnyitas. The last test opens the window
 * from the main window instead, and works on it from a timer while it is modal.
 */
#include "shell/ui/cegek.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QToolButton>
#include <QUrl>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/szinek.h"
#include "core/ui/sugo.h"
#include "shell/ui/mainform.h"
#include "tests/common/billentyu.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/shell_tesztadat.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using teszt::Billentyu;

// The hooks that Megnyitas installs capture the fixture; this holds because the windows are locals
// of the tests and are destroyed before it.
class CegekAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.SzerverBeallitasa();
        // User 1 passes the administrator check; the tests that expect a refusal switch to user 2.
        Main().AktualisFelhasznaloId = 1;
        // Empties the stored grid settings, so that a layout saved by an earlier run cannot change
        // the columns or the order.
        SetRegFuggo(true, QStringLiteral("GridParameter"), QStringLiteral("Cégek karbantartása V2"), QString());
        // The quick filter is switched on in the settings on purpose: the window has to ignore it,
        // which the search test relies on.
        SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Villámszűrés"), QStringLiteral("1"));
    }
    void TearDown() override { DataModule1().SzerverConnection().close(); }

    // The window shown, with an editor that records its calls and saves nothing.
    void Megnyitas(TCegekForm& f)
    {
        // Without szerkesztoMentes the saved id is 0 and the editor returns false, which the
        // window takes as a cancelled dialog.
        f.CegSzerkeszto = [this](int id, int& mentett) {
            szerkesztve << id;
            mentett = szerkesztoMentes ? szerkesztoMentes(id) : 0;
            return mentett != 0;
        };
        // Set before show(), so that the reading done on opening is counted too.
        f.CegListaFrissult = [this](int n) { cegekSzama << n; };
        f.AktualisCegAtnevezve = [this](const QString& n) { atnevezve << n; };
        f.show();
        QApplication::processEvents();
    }
    // Collects the displayed values in row order from the model, so that a comparison checks the
    // order of the rows along with their content.
    QStringList Oszlop(const TCegekForm& f, const char* mezo) const
    {
        QStringList l;
        for (int i = 0; i < f.Modell()->rowCount(); ++i)
            l << f.Modell()->MegjelenitettErtek(i, QString::fromLatin1(mezo));
        return l;
    }
    // Emits the header's own signal, which spares the test from working out where to click.
    void Fejlec(TCegekForm& f, int oszlop) { emit f.Racs()->horizontalHeader()->sectionClicked(oszlop); }

    teszt::RendszerKornyezet k;
    teszt::UzenetFigyelo figyelo;
    QList<int> szerkesztve;
    QList<int> cegekSzama;
    QStringList atnevezve;
    // Gets the id to modify, or 0 for a new company, and returns the id saved. Left empty, it
    // means that the user cancels.
    std::function<int(int)> szerkesztoMentes;
};

// The companies are added out of order, so the expected list can only come from the window's
// sorting.
TEST_F(CegekAblak, OpensOnTheCurrentCompanyInNameOrder)
{
    k.Ceg(QStringLiteral("Csiga Bt."));
    const int cukor = k.Ceg(QStringLiteral("Cukor Kft."));
    k.Ceg(QStringLiteral("Ábel és Fia Kft."));
    k.Ceg(QStringLiteral("Dél-Alföldi Zrt."));
    k.Vegrehajt(QStringLiteral("update cegek set utolsomentes = '2024-03-05 14:07:09' where cegnev = 'Cukor Kft.'"));
    // Has to be set before the window is shown, because showEvent selects the row of this company.
    Main().AktualisCegId = cukor;
    Main().SzinAktualisSor = 0xC0FFEE;

    TCegekForm f;
    Megnyitas(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cégek karbantartása"));
    EXPECT_EQ(f.AblakFejFelirat->text(), QStringLiteral("Cégek karbantartása"));
    // Hungarian order: "cs" is a letter of its own after "c".
    EXPECT_EQ(Oszlop(f, "CEGNEV"), (QStringList{QStringLiteral("Ábel és Fia Kft."), QStringLiteral("Cukor Kft."),
                                                QStringLiteral("Csiga Bt."), QStringLiteral("Dél-Alföldi Zrt.")}));
    EXPECT_EQ(f.Modell()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cég neve"));
    EXPECT_EQ(f.Modell()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Utolsó mentés dátuma"));
    EXPECT_EQ(f.Modell()->columnCount(), 2);
    // This company is in the second row, so the check would fail if the window merely stayed on
    // the first one.
    EXPECT_EQ(f.KijeloltCegId(), cukor);
    EXPECT_EQ(f.KijeloltCegnev(), QStringLiteral("Cukor Kft."));
    EXPECT_EQ(f.CegekSzama(), 4);
    EXPECT_EQ(QApplication::focusWidget(), f.Racs());
    EXPECT_EQ(f.KeresesTipp->text(), QStringLiteral("(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)"));
    // One element, so opening reads the list once and locating the current company does not read
    // it again.
    EXPECT_EQ(cegekSzama, QList<int>{4});
    // The current row in the scheme's colour.
    EXPECT_EQ(f.Modell()->data(f.Modell()->index(1, 0), Qt::BackgroundRole).value<QColor>(), SzinbolQColor(0xC0FFEE));

    struct Gomb {
        const char* nev;
        const char* felirat;
        bool engedelyezett;
    };
    // Megnyitas sets no backup or restore hook, so exactly those two are expected to be disabled,
    // on the button and on the action alike.
    for (const Gomb& g : {Gomb{"UjAct", "Új cég", true}, Gomb{"ModositAct", "Módosítás", true},
                          Gomb{"TorlesAct", "Törlés", true}, Gomb{"MentAct", "Mentés", false},
                          Gomb{"VisszatoltesAct", "Visszatöltés", false}, Gomb{"FrissitAct", "Frissítés", true}}) {
        TAlakosGomb* b = f.MuveletGomb(QString::fromLatin1(g.nev));
        // The lines below use the pointer, so a missing button has to end the test here.
        ASSERT_TRUE(b) << g.nev;
        EXPECT_EQ(b->text(), QString::fromUtf8(g.felirat));
        EXPECT_EQ(b->isEnabled(), g.engedelyezett) << g.nev;
        EXPECT_EQ(f.Muvelet(QString::fromLatin1(g.nev))->isEnabled(), g.engedelyezett) << g.nev;
    }
    EXPECT_EQ(f.Muvelet(QStringLiteral("UjAct"))->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(f.Muvelet(QStringLiteral("TorlesAct"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(f.Muvelet(QStringLiteral("MentAct"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_M));
    EXPECT_EQ(f.Muvelet(QStringLiteral("VisszatoltesAct"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_V));
    EXPECT_EQ(f.Muvelet(QStringLiteral("FrissitAct"))->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(f.BezarasGomb->text(), QStringLiteral("Bezárás"));
    EXPECT_FALSE(f.KivalasztasGomb->isVisible());
    // The picture is saved for a person to look at; nothing compares it.
    f.grab().save(teszt::KimenetFajl(QStringLiteral("cegek.png")));
}

TEST_F(CegekAblak, TitlesOrderAndTheSearchStartsAsTyped)
{
    k.Ceg(QStringLiteral("Alma Kft."));
    k.Ceg(QStringLiteral("Élelmiszer Bt."));
    k.Ceg(QStringLiteral("Zeta Zrt."));
    k.Vegrehajt(QStringLiteral("update cegek set utolsomentes = '2024-01-01' where cegnev = 'Zeta Zrt.'"));
    k.Vegrehajt(QStringLiteral("update cegek set utolsomentes = '2024-06-01' where cegnev = 'Alma Kft.'"));
    TCegekForm f;
    Megnyitas(f);

    // The list opens in ascending name order, so the first click on that title already reverses it
    // and the second one restores it.
    Fejlec(f, 0);
    EXPECT_EQ(f.RendezesIrany, QStringLiteral("DESC"));
    EXPECT_EQ(Oszlop(f, "CEGNEV").first(), QStringLiteral("Zeta Zrt."));
    Fejlec(f, 0);
    EXPECT_EQ(f.RendezesIrany, QStringLiteral("ASC"));
    EXPECT_EQ(Oszlop(f, "CEGNEV").first(), QStringLiteral("Alma Kft."));
    // A click on another column starts in ascending order, whatever the previous column's
    // direction was.
    Fejlec(f, 1);
    EXPECT_EQ(f.RendezettMezo, QStringLiteral("UTOLSOMENTES"));
    EXPECT_EQ(f.RendezesIrany, QStringLiteral("ASC"));
    // Zeta Zrt. has the earlier date, January against June, so it comes before Alma Kft.;
    // Élelmiszer Bt., which is given no date here, comes last.
    EXPECT_EQ(Oszlop(f, "CEGNEV"), (QStringList{QStringLiteral("Zeta Zrt."), QStringLiteral("Alma Kft."),
                                                QStringLiteral("Élelmiszer Bt.")}));
    // The next refresh reads the list in the same order.
    f.Muvelet(QStringLiteral("FrissitAct"))->trigger();
    EXPECT_EQ(Oszlop(f, "CEGNEV").first(), QStringLiteral("Zeta Zrt."));

    // A lower-case accented letter typed in the name column starts the search as typed; the
    // quick filter of the registers plays no part here.
    f.SetAktualisOszlop(QStringLiteral("CEGNEV"));
    // The key is sent to the grid, yet the letter has to arrive in the search box.
    Billentyu(f.Racs(), Qt::Key_Eacute, QStringLiteral("é"));
    EXPECT_EQ(f.KeresoMezo()->text(), QStringLiteral("é"));
    EXPECT_EQ(f.KeresesTipp->text(), QStringLiteral("(Keresés Cég neve szerint.)"));
    // The order was by UTOLSOMENTES until now; the search in the name column needs it back on
    // CEGNEV.
    EXPECT_EQ(f.RendezettMezo, QStringLiteral("CEGNEV"));
    // Runs the search directly, so the test does not depend on when typing would start it.
    f.KeresesMost();
    EXPECT_EQ(f.KijeloltCegnev(), QStringLiteral("Élelmiszer Bt."));
    Billentyu(f.KeresoMezo(), Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()); // Esc in the search box only leaves it
    // All three rows are still listed: the search moves the selection and hides nothing.
    EXPECT_EQ(f.CegekSzama(), 3);
    EXPECT_EQ(f.KeresesTipp->text(), QStringLiteral("(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)"));
}

TEST_F(CegekAblak, NewAndModifyGoThroughTheRecordDialog)
{
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    const int beta = k.Ceg(QStringLiteral("Béta Kft."));
    Main().AktualisCegId = alfa;
    TCegekForm f;
    Megnyitas(f);

    // Modify of the current company: the caption of the main window follows.
    szerkesztoMentes = [this](int id) {
        k.Vegrehajt(QStringLiteral("update cegek set cegnev = 'Alfa és Társa Bt.' where id = %1").arg(id));
        return id;
    };
    // Return in the grid starts the modify action on the selected row, which is the current
    // company.
    Billentyu(f.Racs(), Qt::Key_Return);
    EXPECT_EQ(szerkesztve, QList<int>{alfa});
    EXPECT_EQ(atnevezve, QStringList{QStringLiteral("Alfa és Társa Bt.")});
    EXPECT_EQ(f.KijeloltCegId(), alfa);
    EXPECT_TRUE(f.Racs()->isEnabled());

    // Another company's new name leaves the caption alone.
    f.Pozicionalas(beta);
    szerkesztoMentes = [this](int id) {
        k.Vegrehajt(QStringLiteral("update cegek set cegnev = 'Aranka Kft.' where id = %1").arg(id));
        return id;
    };
    f.Muvelet(QStringLiteral("ModositAct"))->trigger();
    // Still the one rename from before: the saved id is beta while the current company is alfa, so
    // the hook is not called.
    EXPECT_EQ(atnevezve.size(), 1);
    // The row was located by its id, so it stays selected although its name has changed.
    EXPECT_EQ(f.KijeloltCegnev(), QStringLiteral("Aranka Kft."));

    // A new company becomes the current row.
    szerkesztoMentes = [this](int) { return k.Ceg(QStringLiteral("Gamma Kft.")); };
    f.Muvelet(QStringLiteral("UjAct"))->trigger();
    // 0 tells the editor that a company is to be added, even though a row was selected.
    EXPECT_EQ(szerkesztve.last(), 0);
    EXPECT_EQ(f.KijeloltCegnev(), QStringLiteral("Gamma Kft."));
    EXPECT_EQ(cegekSzama.last(), 3);

    // Cancelled: nothing is read again.
    szerkesztoMentes = nullptr;
    // Every reading of the list appends one count, so an unchanged size proves that cancelling
    // caused no refresh.
    const int olvasasok = cegekSzama.size();
    f.Muvelet(QStringLiteral("UjAct"))->trigger();
    EXPECT_EQ(cegekSzama.size(), olvasasok);
}

TEST_F(CegekAblak, ModifyOnAnEmptyListOpensANewCompany)
{
    TCegekForm f;
    Megnyitas(f);
    EXPECT_EQ(f.CegekSzama(), 0);
    f.Muvelet(QStringLiteral("ModositAct"))->trigger();
    // The action runs without a row, and the editor receives 0 instead of an id.
    EXPECT_EQ(szerkesztve, QList<int>{0});
    // Deleting from an empty list does nothing.
    f.Muvelet(QStringLiteral("TorlesAct"))->trigger();
    // Neither the question nor a warning may appear when there is no row to delete.
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

TEST_F(CegekAblak, Deletion)
{
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."), k.CegAdatbazisNev());
    const int beta = k.Ceg(QStringLiteral("Béta Kft."), k.CegAdatbazisNev());
    Main().AktualisCegId = alfa;
    TCegekForm f;
    Megnyitas(f);
    EXPECT_EQ(cegekSzama.last(), 2);

    // The current company.
    f.Muvelet(QStringLiteral("TorlesAct"))->trigger();
    // One message only: the refusal comes instead of the question, not after it.
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Ez a cég nem törölhető, mert jelenleg is használatban van!"));
    // Counted in the database rather than in the window, so a list that was merely not refreshed
    // could not hide a deletion.
    EXPECT_EQ(teszt::CegekSzama(k.db), 2);

    // Another one, its database long gone: asked, with No as the default.
    figyelo.uzenetek.clear();
    // The fixture's watcher answers yes, so this deletion is carried through.
    f.Pozicionalas(beta);
    f.Muvelet(QStringLiteral("TorlesAct"))->trigger();
    // The question is the only message; a successful deletion is not announced.
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Kerdes);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Törlés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("FIGYELEM! A CÉG TÖRLÉSÉVEL A CÉG ÖSSZES ADATA EL FOG VESZNI!\nBiztos benne, hogy "
                             "véglegesen törölni szeretné ezt a céget?"));
    EXPECT_EQ(figyelo.uzenetek[0].alap, AlapValasz::Nem);
    EXPECT_EQ(teszt::CegekSzama(k.db), 1);
    // The window has to drop the row as well, from two to one, which shows that it read the list
    // again.
    EXPECT_EQ(f.CegekSzama(), 1);
    // With one company left the main window hides its company choice.
    EXPECT_EQ(cegekSzama.last(), 1);
}

TEST_F(CegekAblak, DeletionAnsweredNoKeepsTheCompany)
{
    // This watcher answers no. It is created after the fixture's, and the messages of this test
    // arrive in it.
    teszt::UzenetFigyelo nem(false);
    k.Ceg(QStringLiteral("Alfa Bt."), k.CegAdatbazisNev());
    TCegekForm f;
    Megnyitas(f);
    f.Muvelet(QStringLiteral("TorlesAct"))->trigger();
    EXPECT_EQ(nem.uzenetek.size(), 1u);
    EXPECT_EQ(teszt::CegekSzama(k.db), 1);
}

TEST_F(CegekAblak, OnlyTheAdministrator)
{
    k.Ceg(QStringLiteral("Alfa Bt."));
    Main().AktualisFelhasznaloId = 2;
    TCegekForm f;
    Megnyitas(f);
    bool mentve = false;
    f.MentesKezelo = [&mentve](TCegekForm&) { mentve = true; };
    // The hook was set after the window had been shown, so the action is still disabled. Without
    // this call trigger() would do nothing, and the expected refusal would not appear.
    f.KezelokIgazitasa();
    for (const char* nev : {"UjAct", "ModositAct", "TorlesAct", "MentAct"}) {
        // Emptied in each round, so that one message per action can be required.
        figyelo.uzenetek.clear();
        f.Muvelet(QString::fromLatin1(nev))->trigger();
        ASSERT_EQ(figyelo.uzenetek.size(), 1u) << nev;
        EXPECT_EQ(figyelo.uzenetek[0].szoveg, TNyilvantartasAblak::RendszergazdaUzenet()) << nev;
    }
    // The refusal has to come before the work: neither the editor nor the backup hook was called,
    // and the company is still there.
    EXPECT_TRUE(szerkesztve.isEmpty());
    EXPECT_FALSE(mentve);
    EXPECT_EQ(teszt::CegekSzama(k.db), 1);
}

TEST_F(CegekAblak, BackupAndRestoreHooks)
{
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."), QStringLiteral("alfa_db"));
    k.Ceg(QStringLiteral("Béta Kft."));
    TCegekForm f;
    QStringList hivasok;
    // Both hooks are set before the window is shown, so they need no KezelokIgazitasa. This one
    // notes what it can learn from the window, for example "mentés 7 Alfa Bt. alfa_db 2" for id 7,
    // and then leaves the window disabled as during a long work.
    f.MentesKezelo = [&hivasok](TCegekForm& w) {
        hivasok << QStringLiteral("mentés %1 %2 %3 %4")
                       .arg(w.KijeloltCegId())
                       .arg(w.KijeloltCegnev(), w.KijeloltAdatbazis())
                       .arg(w.CegekSzama());
        w.AblakEngedelyezese(false);
    };
    f.VisszatoltesKezelo = [&hivasok](TCegekForm& w) {
        hivasok << QStringLiteral("visszatöltés");
        // Undoes what the backup hook did, then reads the list with no company to locate.
        w.AblakEngedelyezese(true);
        w.FrissitesIdre(0);
    };
    Megnyitas(f);
    EXPECT_TRUE(f.MuveletGomb(QStringLiteral("MentAct"))->isEnabled());
    EXPECT_TRUE(f.MuveletGomb(QStringLiteral("VisszatoltesAct"))->isEnabled());
    f.Pozicionalas(alfa);
    f.Muvelet(QStringLiteral("MentAct"))->trigger();
    EXPECT_FALSE(f.isEnabled());
    // Disabling the window does not disable its QAction objects, so trigger() still reaches the
    // hook.
    f.Muvelet(QStringLiteral("VisszatoltesAct"))->trigger();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(hivasok,
              (QStringList{QStringLiteral("mentés %1 Alfa Bt. alfa_db 2").arg(alfa), QStringLiteral("visszatöltés")}));
    // After FrissitesIdre(0) the first row is selected, and that is Alfa Bt. in name order.
    EXPECT_EQ(f.KijeloltCegnev(), QStringLiteral("Alfa Bt."));
}

TEST_F(CegekAblak, F1OpensItsHelpPage)
{
    // The page lies in the program folder's help folder.
    ASSERT_TRUE(QDir(Main().ProgramUtvonal).mkpath(QStringLiteral("sugo")));
    // The page only has to exist, so an empty file is enough.
    QFile oldal(QDir(Main().ProgramUtvonal).filePath(QStringLiteral("sugo/cegek.htm")));
    ASSERT_TRUE(oldal.open(QIODevice::WriteOnly));
    oldal.close();
    QList<QUrl> megnyitott;
    // Takes the place of the real opener, so no browser starts; the previous one is kept to be put
    // back.
    const SugoMegnyito regi = SetSugoMegnyito([&megnyitott](const QUrl& u) {
        megnyitott << u;
        return true;
    });
    TCegekForm f;
    Megnyitas(f);
    EXPECT_EQ(f.SugoGomb->toolTip(), QStringLiteral("Segítség az ablak használatához"));
    Billentyu(&f, Qt::Key_F1);
    // Restored before the assertions: a failing ASSERT leaves the test at once, and the installed
    // function refers to a local list.
    SetSugoMegnyito(regi);
    ASSERT_EQ(megnyitott.size(), 1);
    EXPECT_TRUE(megnyitott[0].toLocalFile().endsWith(QStringLiteral("sugo/cegek.htm")))
        << megnyitott[0].toString().toStdString();
    // A message here would mean that the page was not found.
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

// Checks both directions: the number of companies and the new name travel from the company window
// to the main window while the former is still open.
TEST_F(CegekAblak, TheMainWindowFollowsTheCompanies)
{
    // The first showing's display checks would speak about the test screen.
    for (const char* ertek : {"Felbontás ellenőrzés", "DPI ellenőrzés", "Dátumformátum vizsgálat induláskor"})
        SetRegFuggo(true, QStringLiteral("Beállítások"), QString::fromUtf8(ertek), QStringLiteral("0"));
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    Main().AktualisCegId = alfa;
    TMainForm m;
    m.FeliratCegnev->setToolTip(QStringLiteral("Alfa Bt."));
    // The link starts out visible, so finding it hidden later proves that the count of one
    // arrived.
    m.CegValasztasLinkBeallitasa(true);

    bool egyCegnel = true;
    bool ketCegnel = false;
    bool mentesGombok = false;
    // FunkcioInditasa does not return until the modal window closes, so the steps are queued
    // beforehand and run in that window's event loop.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TCegekForm*>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda, not the whole test.
        ASSERT_TRUE(w);
        // isHidden() is asked because the main window itself is never shown here, and isVisible()
        // would be false for all of its children.
        egyCegnel = !m.LabelCegValasztas->isHidden();
        // The main window hands the backup and the restore to the window.
        mentesGombok = w->MuveletGomb(QStringLiteral("MentAct"))->isEnabled()
                       && w->MuveletGomb(QStringLiteral("VisszatoltesAct"))->isEnabled();
        // Replaces the default editor, which would open a second modal dialog and wait for a user.
        w->CegSzerkeszto = [&](int id, int& mentett) {
            k.Vegrehajt(QStringLiteral("update cegek set cegnev = 'Alfa és Társa Bt.' where id = %1").arg(id));
            mentett = id;
            return true;
        };
        // Modifies the current company, so its new name has to appear in the main window's
        // caption.
        w->Muvelet(QStringLiteral("ModositAct"))->trigger();
        w->CegSzerkeszto = [&](int, int& mentett) {
            mentett = k.Ceg(QStringLiteral("Béta Kft."));
            return true;
        };
        w->Muvelet(QStringLiteral("UjAct"))->trigger();
        // The second company has just been added, so the count of two should bring the link back.
        ketCegnel = !m.LabelCegValasztas->isHidden();
        // Closes the window, which lets FunkcioInditasa return and the checks below run.
        w->reject();
    });
    m.FunkcioInditasa(QStringLiteral("LabelCegKarb"));
    EXPECT_FALSE(egyCegnel);
    EXPECT_TRUE(ketCegnel);
    EXPECT_TRUE(mentesGombok);
    EXPECT_EQ(m.FeliratCegnev->toolTip(), QStringLiteral("Alfa és Társa Bt."));
    EXPECT_EQ(m.FeliratCegnev->text(), QStringLiteral("Alfa és Társa Bt."));
    EXPECT_TRUE(figyelo.uzenetek.empty());

    // Another user does not reach the window even when the link is reached.
    Main().AktualisFelhasznaloId = 2;
    bool megnyitva = false;
    // If the window did open, this would record it and close it, so the test would fail instead of
    // waiting forever.
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<TCegekForm*>(QApplication::activeModalWidget())) {
            megnyitva = true;
            w->reject();
        }
    });
    m.CegKarbClick();
    // With no modal window there is no inner event loop, so the queued timer has to be run here,
    // while the locals it refers to still exist.
    QApplication::processEvents();
    EXPECT_FALSE(megnyitva);
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, TNyilvantartasAblak::RendszergazdaUzenet());
}

} // namespace
