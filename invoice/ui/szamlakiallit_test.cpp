/*
 * Drives the invoice window through its real widgets against a test database and compares
 * captions, session state, messages and stored rows. The fixture prepares the company settings,
 * collects the messages and clears the shared default hooks before and after a test. Settings,
 * hooks and opening fields are put in place before the window is shown. Where a call blocks in a
 * modal dialog, the steps for that dialog are queued on a zero timer beforehand and run inside its
 * event loop. A window is closed by setting AzonnaliBezarasKert before reject(), which leaves out
 * the cancel question.
 */
#include "invoice/ui/szamlakiallit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/ablakmemoriaszoveg.h"
#include "core/cegesseed.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/report/ui/nyomtpreview.h"
#include "core/ui/arfolyammegadform.h"
#include "core/ui/simplepanel.h"
#include "core/ui/sugo.h"
#include "invoice/szamlamentes.h"
#include "invoice/ui/bizonylatkiallittetel.h"
#include "invoice/ui/szamlanyomt.h"
#include "invoice/ui/szamlatalloz.h"
#include "invoice/ui/visszajaro.h"
#include "invoice/szamlamunkamenet.h"
#include "masterdata/ui/partnernyilv.h"
#include "masterdata/ui/termekszerk.h"
#include "masterdata/ui/termeknyilv.h"
#include "masterdata/ui/torzsmod.h"
#include "tests/common/billentyu.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Amounts are written as text, so values such as 0.27 or 400.5 do not pass through a binary double
// on their way into the Decimal. The text has to use a decimal point, unlike the decimal comma the
// window displays.
Decimal D(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

using teszt::Billentyu;

// Types the text into the edit as the user does, replacing what it held, and leaves it.
void Gepeles(QLineEdit* e, const QString& szoveg)
{
    // With everything selected, one Delete empties the field, so the characters that follow
    // replace the old value instead of being inserted into it.
    e->selectAll();
    Billentyu(e, Qt::Key_Delete);
    for (QChar c : szoveg)
        Billentyu(e, 0, QString(c));
    // Key events sent to a widget do not move the focus out of it, so a TArMezo would not report
    // that it was left. The signal is emitted by hand for whatever recalculates on leaving.
    if (auto* ar = qobject_cast<TArMezo*>(e))
        emit ar->Elhagyva();
}

// Runs the step on the modal dialog of the type as soon as it is up.
template <class T> void Modalisan(std::function<void(T*)> lepes, bool* lefutott)
{
    // Has to be called before the click that opens the dialog: that click blocks in the dialog's
    // own event loop, and the zero timer fires there. The step is captured by value, but the flag
    // is a raw pointer and must still be alive when the timer fires.
    QTimer::singleShot(0, [lepes, lefutott] {
        // The cast gives null both when no modal dialog is up and when the topmost one is of
        // another type; either case is recorded as a failure and leaves the flag false.
        T* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no dialog of " << T::staticMetaObject.className();
            return;
        }
        *lefutott = true;
        // The flag is already set here, so it tells that the dialog came up even if an assertion
        // inside the step returns early.
        lepes(d);
    });
}

// Common ground of the tests: a database environment, a message watcher and helpers that build
// lines and feed them to the window without the real line editor. GoogleTest creates a new
// instance for each test, so the queue of lines starts empty.
class SzamlaKiallitasTeszt : public ::testing::Test {
protected:
    // EXPECT is used because a fatal ASSERT contains a return statement that a constructor does
    // not accept. A failure here is therefore reported, but the test body still runs.
    SzamlaKiallitasTeszt()
    {
        EXPECT_TRUE(NyelvekFeltoltese(env.ceg));
        // Without the company's address and tax number the window closes at once.
        env.Beallitas(QStringLiteral("CEG_CIM"), QStringLiteral("Fő utca 1."));
        env.Beallitas(QStringLiteral("CEG_IRSZ"), QStringLiteral("1011"));
        env.Beallitas(QStringLiteral("CEG_VAROS"), QStringLiteral("Budapest"));
        env.Beallitas(QStringLiteral("CEG_ADOSZAM"), QStringLiteral("12345678-2-41"));
        // The default hooks are shared by the whole process. They are emptied here so that a test
        // starts with the program's own routines unless it assigns others.
        SzamlaKiallitasAlapHorgok() = {};
    }
    // The hooks installed by the tests capture this fixture or local variables by reference.
    // Clearing them here keeps later windows from calling into objects that are gone.
    ~SzamlaKiallitasTeszt() override { SzamlaKiallitasAlapHorgok() = {}; }

    // to_regclass answers NULL instead of raising an error when the table does not exist, and
    // pg_temp means the temporary schema of the asking connection. The check thus works before,
    // during and after a session, provided the window uses the same connection.
    bool SessionVan() { return !env.Sql(QStringLiteral("select to_regclass('pg_temp.tempszamla')::text")).isNull(); }

    // A stored invoice with one line, for the openings on an earlier invoice.
    int TaroltSzamla()
    {
        // The header is written straight into the table, bypassing the save, so the number is
        // fixed at 2026/00001 and tests can look for it in captions and notes. The returned ID
        // links the line below to it.
        const int id = env
                           .Sql(QStringLiteral(
                               "insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, "
                               "UGYFELNEV, UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, "
                               "TIZEDESBEALLITASOK, NYELVELSO, NYELVMASOD, DEVIZANEM) values ('2026/00001', 2026, 1, "
                               "'Teszt Kft.', '', 'Alma Kft.', '', 1, 'Készpénz', '2026-01-05', '2026-01-05', "
                               "'2026-01-05', '2000', 1, 1, 'Ft') returning ID"))
                           .toInt();
        // Two pieces at 100 give net 200, VAT 54 and gross 254; the offset test later expects the
        // same line back as -2 and -200.
        TBizonylatTetel t = Tetel("Alma", "2", "100");
        env.Sql(QStringLiteral("insert into ZODODOTETEL (FEJID, TERMEKNEV, MEE, MENNYISEG, NETTO, AFA, BRUTTO, AFAKOD) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, t.TermekNev, t.Mee, t.Mennyiseg.ToVariant(), t.Netto.ToVariant(), t.Afa.ToVariant(),
                 t.Brutto.ToVariant(), t.AfaKod});
        return id;
    }

    // Builds a line whose amounts agree with each other: for "2" and "100" the net is 200, the VAT
    // 200 * 0.27 = 54 and the gross 254. The name is read as UTF-8 because callers pass accented
    // text, the numbers as plain digits.
    TBizonylatTetel Tetel(const char* nev, const char* menny, const char* netto)
    {
        TBizonylatTetel t;
        t.TermekNev = QString::fromUtf8(nev);
        t.Mee = QStringLiteral("db");
        t.Mennyiseg = D(menny);
        t.EgysegarNetto = D(netto);
        t.Netto = D(netto) * D(menny);
        t.Afa = (t.Netto * D("0.27")).Kerekit(0);
        t.Brutto = t.Netto + t.Afa;
        // The key's ID is looked up instead of being written as a constant, so the line does not
        // depend on how the database numbered its VAT keys.
        t.AfaKod = env.Sql(QStringLiteral("select min(ID) from AFAKULCS")).toInt();
        return t;
    }

    // A line editor that adds the lines of the list one by one.
    void SorraFelvevo(QList<TBizonylatTetel> tetelek) { m_felvendo = std::move(tetelek); }
    // Gives hooks in which the line editor is replaced by the queue filled with SorraFelvevo; the
    // other routines stay empty and so remain the program's own. The result must be assigned to
    // the default hooks before the window is constructed.
    TSzamlaKiallitasHorgok FelvevoHorgok()
    {
        TSzamlaKiallitasHorgok h;
        h.TetelSzerkesztes = [this](QWidget*, TSzamlaAllapot&, const TTetelHivas& hivas) {
            // A call to modify a line, or a new-line call on an exhausted queue, answers false,
            // which tells the window that no lines changed.
            if (!hivas.Uj || m_felvendo.isEmpty())
                return false;
            // takeFirst consumes the queue, so three clicks on "Új tétel" with Alma, Körte and
            // Szilva queued store them in that order. The line goes into the session's table, from
            // where the window has to read it back itself.
            TetelBeszurasa(env.ceg, TempSzamlaTetel, m_felvendo.takeFirst());
            return true;
        };
        return h;
    }

    // Collects the captions in the order the user sees them. Walking the model's columns would
    // miss a moved column, so visual positions are walked and translated.
    QStringList LathatoFeliratok(const TZododoKiallitForm& w)
    {
        QStringList l;
        const QHeaderView* fej = w.wwDBGrid1->horizontalHeader();
        for (int v = 0; v < fej->count(); ++v) {
            // logicalIndex turns a screen position into a model column. Hidden sections keep their
            // position, so they have to be filtered out separately.
            const int i = fej->logicalIndex(v);
            if (!fej->isSectionHidden(i))
                l << w.TetelModell->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        }
        return l;
    }

    // Declared before the watcher, so it is constructed first and destroyed last.
    teszt::TorzsKornyezet env;
    // Gathers the messages shown during a test so that their texts and number can be checked.
    // Tests that need particular answers to questions put a watcher of their own over it.
    teszt::UzenetFigyelo uzenetek{false};

private:
    // Lines still to be added, consumed from the front by the hook of FelvevoHorgok.
    QList<TBizonylatTetel> m_felvendo;
};

TEST_F(SzamlaKiallitasTeszt, NewInvoiceFromTheMainWindowItemOpensTheWindowOnce)
{
    // The main window's item runs SzamlaKiallitas with an empty new invoice.
    QString felirat, fejFelirat;
    bool session = false;
    // Queued before the opener is called further down, since that call returns after the window
    // has closed. An ASSERT inside the lambda leaves the lambda alone, so results needed
    // afterwards are copied out to the variables above.
    QTimer::singleShot(0, [&] {
        TZododoKiallitForm* w = ZododoKiallitForm();
        ASSERT_NE(w, nullptr);
        felirat = w->windowTitle();
        fejFelirat = w->AblakFejFelirat->text();
        session = SessionVan();
        EXPECT_EQ(w->ForrasId, 0);
        EXPECT_EQ(w->KiallitasMod, 0);
        EXPECT_EQ(w->Allapot().Fej.KiallitoNev, QStringLiteral("Teszt Kft."));
        EXPECT_EQ(w->Allapot().Fej.Kelt, QDate::currentDate());
        EXPECT_EQ(w->DBDevizanem->currentText(), QStringLiteral("Ft"));
        EXPECT_FALSE(w->DBFizmodkod->currentText().isEmpty());
        // A second opener meets the open window.
        EXPECT_EQ(SzamlaKiallitas(nullptr, 0, QString(), 0, QString()), 0);
        // Without this flag reject() would ask whether to drop the data, and that question would
        // add a second entry to the message count checked at the end.
        w->Allapot().AzonnaliBezarasKert = true;
        w->reject();
    });
    // 0 is the answer when nothing was stored, here because the window was cancelled. By the time
    // the call returns, the session table must be gone and the global window pointer empty again.
    EXPECT_EQ(SzamlaKiallitas(nullptr, 0, QString(), 0, QString()), 0);
    EXPECT_EQ(felirat, QStringLiteral("Új számla kiállítása"));
    EXPECT_EQ(fejFelirat, QStringLiteral("Új számla kiállítása"));
    EXPECT_TRUE(session);
    EXPECT_FALSE(SessionVan());
    EXPECT_EQ(ZododoKiallitForm(), nullptr);
    // Exactly one message proves two things at once: the second opener gave its warning, and the
    // cancel flag suppressed the question. It is fatal because the next line indexes the first
    // entry.
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u) << uzenetek.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) "
                                                          "\"Új számla kiállítása\" ablak a háttérben nyitva van!"));
}

// One row of the table below: a name for the failure trace, then the settings, Enter navigation
// and issuing mode that go in, then what the shown window must look like. The initialisers are
// positional, so a new field has to be added to all rows in the same place.
struct LathatosagEset {
    const char* nev;
    // Pairs of setting title and value. A setting that a row leaves out is absent from the
    // database during that row, so the window falls back on its default.
    std::vector<std::pair<const char*, const char*>> beallitasok;
    // Besides being an input, this is also the expected value for the click-only focus of the note
    // box and the partner search button.
    bool enterNavigacio;
    int mod; // KiallitasMod; 2 opens a stored invoice
    // Follows from the setting for saving without printing: "&Mentés" when it is on, "&Tovább"
    // when it is not.
    const char* mentesFelirat;
    bool elonezet;
    bool felretesz;
    bool tipusDoboz;
    const char* tipus;
    bool keltCsakOlvashato;
    // The key shown on the modify button: "[ Enter ]" with Enter navigation, otherwise "[ Alt+D
    // ]".
    const char* modositasKulcs;
    // The buyer's name can be typed in the one row that allows invoicing without the partner
    // register; in the others it is filled through the search.
    bool ugyfelnevCsakOlvashato;
};

// The rows are meant to be read against each other. With saving without print on, modes 0 and 1
// show both preview and parking, while mode 2 keeps the preview and loses parking. MIXED without a
// NAV user stays paper with the type box hidden; a NAV user with MIXED_ELECTRONIC shows the box at
// "E-számla" and fixes the issue date.
TEST_F(SzamlaKiallitasTeszt, SettingsDecideButtonsTypeBoxIssueDateAndEnterLabels)
{
    // clang-format off
    const LathatosagEset esetek[] = {
        {"defaults", {}, false, 0, "&Tovább", false, false, false, "Papír", false, "[ Alt+D ]", true},
        {"save without print", {{"Számla mentése nyomtatás nélkül", "1"}}, false, 0,
         "&Mentés", true, true, false, "Papír", false, "[ Alt+D ]", true},
        {"offset may park", {{"Számla mentése nyomtatás nélkül", "1"}}, false, 1,
         "&Mentés", true, true, false, "Papír", false, "[ Alt+D ]", true},
        {"storno may not park", {{"Számla mentése nyomtatás nélkül", "1"}}, false, 2,
         "&Mentés", true, false, false, "Papír", false, "[ Alt+D ]", true},
        {"issue date fixed", {{"Számla kelte állítható", "0"}}, true, 0,
         "&Tovább", false, false, false, "Papír", true, "[ Enter ]", true},
        {"mixed without NAV user is paper", {{"Zododozasi mod", "MIXED"}, {"Számlázás partnertörzs nélkül", "1"}}, false, 0,
         "&Tovább", false, false, false, "Papír", false, "[ Alt+D ]", false},
        {"NAV user: mixed", {{"NAVONLINE-USER", "nav1"}, {"Zododozasi mod", "MIXED_ELECTRONIC"}}, false, 0,
         "&Tovább", false, false, true, "E-számla", true, "[ Alt+D ]", true},
        {"NAV user: electronic", {{"NAVONLINE-USER", "nav1"}, {"Zododozasi mod", "ELECTRONIC"}}, false, 0,
         "&Tovább", false, false, false, "E-számla", true, "[ Alt+D ]", true},
    };
    // clang-format on
    const int tarolt = TaroltSzamla();
    // Has to list each setting that occurs in the rows. One left out would not be deleted between
    // rows and would carry its value over into the next case.
    const QStringList kulcsok = {"Számla mentése nyomtatás nélkül", "Számla kelte állítható", "Zododozasi mod",
                                 "NAVONLINE-USER", "Számlázás partnertörzs nélkül"};
    for (const LathatosagEset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // Titles are compared in lower case, so a setting stored with different capitals is
        // removed as well.
        for (const QString& k : kulcsok)
            env.Sql(QStringLiteral("delete from BEALLITASOK where lower(CIM) = lower(?)"), {k});
        for (const auto& [k, v] : e.beallitasok)
            env.Beallitas(QString::fromUtf8(k), QString::fromUtf8(v));
        // Set before the window is constructed, because key captions and focus policies depend on
        // it.
        Main().EnterNavigacio = e.enterNavigacio;
        TZododoKiallitForm w;
        w.KiallitasMod = e.mod;
        // Mode 2 cancels an existing invoice and needs its ID; the other modes in the table open
        // without a source.
        w.ForrasId = e.mod == 2 ? tarolt : 0;
        w.show();
        // A child widget reports itself visible only while its window is shown. Without this
        // check, the rows that expect a hidden button would also pass on a window that had closed
        // at once.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.MentesBtn->text(), QString::fromUtf8(e.mentesFelirat));
        EXPECT_EQ(w.PreviewBtn->isVisible(), e.elonezet);
        EXPECT_EQ(w.FelreteszBtn->isVisible(), e.felretesz);
        EXPECT_EQ(w.ComboZododozasiMod->isVisible(), e.tipusDoboz);
        EXPECT_EQ(w.ZododozasiModFelirat->isVisible(), e.tipusDoboz);
        EXPECT_EQ(w.ZododozasiModFelirat->text(), QStringLiteral("Számla típus:"));
        EXPECT_EQ(w.ComboZododozasiMod->currentText(), QString::fromUtf8(e.tipus));
        EXPECT_EQ(w.DBKelt->isReadOnly(), e.keltCsakOlvashato);
        // A read-only issue date also leaves the tab order. Both properties are compared with the
        // same expected value, so they cannot drift apart unnoticed.
        EXPECT_EQ(w.DBKelt->focusPolicy() == Qt::NoFocus, e.keltCsakOlvashato);
        EXPECT_EQ(w.ModositasBtn->BillentyuFelirat(), QString::fromUtf8(e.modositasKulcs));
        EXPECT_EQ(w.DBUgyfelnev->isReadOnly(), e.ugyfelnevCsakOlvashato);
        // With Enter navigation the notes and the buyer buttons are out of the tab order.
        EXPECT_EQ(w.DBFelsoMemo->focusPolicy() == Qt::ClickFocus, e.enterNavigacio);
        EXPECT_EQ(w.PartnerTallozBtn->focusPolicy() == Qt::ClickFocus, e.enterNavigacio);
        w.Allapot().AzonnaliBezarasKert = true;
        w.reject();
    }
    // The switch is global and outlives the windows, so it is set back for the tests that follow.
    Main().EnterNavigacio = false;
}

TEST_F(SzamlaKiallitasTeszt, ACancellingInvoiceHidesTheLineAndBuyerActions)
{
    TZododoKiallitForm w;
    // Source and mode are read when the window is shown, so both are assigned before show().
    w.ForrasId = TaroltSzamla();
    w.KiallitasMod = 2;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Érvénytelenítő (storno) számla kiállítása"));
    // The element type is spelled out so that buttons of different classes can share the loop.
    for (QWidget* g :
         std::initializer_list<QWidget*>{w.UjTetelBtn, w.ModositasBtn, w.MasolasBtn, w.TorlesBtn, w.UjPartnerBtn,
                                         w.PartnerTallozBtn, w.PartnerAdatlapBtn, w.EgyebBtn})
        EXPECT_FALSE(g->isVisible()) << g->objectName().toStdString();
    // Hiding a button does not by itself stop an action that is reachable by shortcut or menu, so
    // the actions are checked for being disabled too.
    EXPECT_FALSE(w.ActPartnerTalloz->isEnabled());
    EXPECT_FALSE(w.KedvezmenyAct->isEnabled());
    EXPECT_FALSE(w.DBFizmodkod->isEnabled());
    EXPECT_FALSE(w.DBEsedekesseg->isEnabled());
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
}

TEST_F(SzamlaKiallitasTeszt, CancelAsksAndNoKeepsTheWindowOpen)
{
    // The answers are used in order: No for the first reject(), which must leave window and
    // session intact, then Yes for the Esc, which must end both.
    teszt::UzenetFigyelo valasz({false, true});
    TZododoKiallitForm w;
    w.show();
    w.reject();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(SessionVan());
    // Esc in a note box is the same cancel.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the text box and not to the window, since a text editor handles keys on its own and
    // the window has to catch Esc there as well.
    QApplication::sendEvent(w.DBFelsoMemo, &esc);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(SessionVan());
    // One question per attempt; both must carry the same text whichever way the cancel was
    // started.
    ASSERT_EQ(valasz.uzenetek.size(), 2u);
    for (const teszt::Uzenet& u : valasz.uzenetek) {
        EXPECT_EQ(u.tipus, UzenetTipus::Kerdes);
        EXPECT_EQ(u.cim, QStringLiteral("Kérdés"));
        EXPECT_EQ(u.szoveg, QStringLiteral("Biztos benne, hogy nem menti el az adatokat?"));
    }
}

TEST_F(SzamlaKiallitasTeszt, WithoutTheCompanyAddressTheWindowClosesAtOnceWithoutTheQuestion)
{
    // Takes away the tax number alone; the address stays set. That is already enough for the
    // refusal.
    env.Sql(QStringLiteral("delete from BEALLITASOK where lower(CIM) = lower('CEG_ADOSZAM')"));
    TZododoKiallitForm w;
    // No timer is queued to close the window, so exec() returns here because the opening itself
    // rejects it.
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_EQ(w.MentettId(), 0);
    EXPECT_FALSE(SessionVan());
    // A single message means the warning came and the cancel question did not.
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg,
              QStringLiteral("Kérem, adja meg a beállításoknál a cég számlázási címét és adószámát!"));
}

TEST_F(SzamlaKiallitasTeszt, F1OpensTheWindowsHelpPage)
{
    // The help pages are looked for under the program directory, which is taken from the
    // environment. The run therefore needs that variable to point to a directory containing the
    // page.
    Main().ProgramUtvonal = qEnvironmentVariable("ZODODO_PROGRAM_DIR");
    QList<QUrl> megnyitott;
    // The opener is replaced by one that records the address, so no browser starts. The previous
    // opener is kept so that it can be put back.
    const SugoMegnyito regi = SetSugoMegnyito([&](const QUrl& u) {
        megnyitott << u;
        return true;
    });
    TZododoKiallitForm w;
    w.show();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&w, &f1);
    w.SugoGomb->click();
    // Restored before the assertions: a fatal one would leave the function, and the replacement
    // refers to a local list.
    SetSugoMegnyito(regi);
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u'|').toStdString(); // the page exists
    // One address from the F1 key and one from the help button; the two must lead to the same
    // page.
    ASSERT_EQ(megnyitott.size(), 2);
    EXPECT_EQ(megnyitott[1], megnyitott[0]);
    EXPECT_TRUE(megnyitott[0].toString().endsWith(QStringLiteral("/szamlakiallitas.htm")))
        << megnyitott[0].toString().toStdString();
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
}

TEST_F(SzamlaKiallitasTeszt, TheGridShowsTheSessionsLinesWithTheirCaptionsAndTheLineActionsWork)
{
    // Switches on the tenth column of the expected list, "Vtsz/Szj/Teszor", which the window
    // leaves out without this setting.
    env.Beallitas(QStringLiteral("VTSZ rögzítése"), QStringLiteral("1"));
    SzamlaKiallitasAlapHorgok() = FelvevoHorgok();
    SorraFelvevo({Tetel("Alma", "2", "100"), Tetel("Körte", "1", "250"), Tetel("Szilva", "3", "80")});
    // Holds one Yes, meant for the deletion question. This watcher also receives the refusal
    // messages checked further down.
    teszt::UzenetFigyelo valasz({true});
    TZododoKiallitForm w;
    w.show();
    for (int i = 0; i < 3; ++i)
        w.UjTetelBtn->click();
    ASSERT_EQ(w.TetelModell->rowCount(), 3);
    EXPECT_EQ(LathatoFeliratok(w), (QStringList{"Szolgáltatás/cikk megnevezés", "Mennyiség", "Mee.", "Kedv.",
                                                "Egységár", "ÁFA%", "Nettó", "ÁFA", "Bruttó", "Vtsz/Szj/Teszor"}));
    // Finds the cell by field name, so the checks hold whatever order the columns are in. The text
    // returned is the formatted one: a quantity of 3 reads "3,00" and a net of 200 reads "200 Ft".
    const auto cella = [&](int sor, const char* mezo) {
        return w.TetelModell->index(sor, w.TetelModell->OszlopIndex(QString::fromLatin1(mezo))).data().toString();
    };
    EXPECT_EQ(cella(1, "TERMEKNEV"), QStringLiteral("Körte"));
    EXPECT_EQ(cella(2, "MENNYISEG"), QStringLiteral("3,00"));
    EXPECT_EQ(cella(0, "KEDVEZMENY"), QStringLiteral("0,00%"));
    EXPECT_EQ(cella(0, "NETTO"), QStringLiteral("200 Ft"));
    EXPECT_EQ(w.Lablec->Szoveg(QStringLiteral("TERMEKNEV")), QStringLiteral("Összesen 3 tétel"));

    // The first line moves down and gets a new id; then it is deleted after the question.
    w.wwDBGrid1->setCurrentIndex(w.TetelModell->index(0, 0));
    w.SorrendLeAct->trigger();
    EXPECT_EQ(cella(0, "TERMEKNEV"), QStringLiteral("Körte"));
    EXPECT_EQ(cella(1, "TERMEKNEV"), QStringLiteral("Alma"));
    // The selection has to travel with the moved line. The delete that follows acts on the current
    // row, and its caption "Törlés (Alma)" confirms that it still means the moved line.
    EXPECT_EQ(w.wwDBGrid1->currentIndex().row(), 1);
    w.TorlesBtn->click();
    ASSERT_EQ(valasz.uzenetek.size(), 1u);
    EXPECT_EQ(valasz.uzenetek[0].cim, QStringLiteral("Törlés (Alma)"));
    EXPECT_EQ(valasz.uzenetek[0].szoveg, QStringLiteral("Biztos benne, hogy törölni szeretné ezt a tételt?"));
    ASSERT_EQ(w.TetelModell->rowCount(), 2);
    // The session table is counted next to the model, so a row removed from the grid alone would
    // be noticed.
    EXPECT_EQ(TetelekBetoltese(env.ceg, TempSzamlaTetel).size(), 2);
    EXPECT_EQ(w.Lablec->Szoveg(QStringLiteral("TERMEKNEV")), QStringLiteral("Összesen 2 tétel"));

    // History lines refuse modification and deletion.
    w.Allapot().UtolsoElozmenyTetelId = w.TetelModell->Tetel(w.TetelModell->TetelSzam() - 1).Id;
    // The history limit now sits on the last line, so the current line counts as history. Both
    // actions must end in a message, raising the count from one to three while the two lines stay.
    w.ModositasBtn->click();
    w.TorlesBtn->click();
    ASSERT_EQ(valasz.uzenetek.size(), 3u);
    EXPECT_EQ(valasz.uzenetek[1].szoveg, QStringLiteral("Számla előzmények miatt ez a tétel nem módosítható!"));
    EXPECT_EQ(valasz.uzenetek[2].szoveg, QStringLiteral("Számla előzmények miatt ez a tétel nem törölhető!"));
    EXPECT_EQ(w.TetelModell->rowCount(), 2);
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
}

TEST_F(SzamlaKiallitasTeszt, AColumnShownSinceTheLayoutWasStoredGoesBesideItsNeighbour)
{
    // Stored before VTSZ was recorded, with the amounts in an order of the user's own.
    QList<GridOszlopErtek> tarolt;
    // Nine columns with the amounts in the order gross, VAT, net. Product code and VTSZ are
    // absent, so the window has to find places for them. The lower-case "afakulcs" must be
    // recognised like the upper-case names.
    for (const char* m :
         {"TERMEKNEV", "MENNYISEG", "MEE", "KEDVEZMENY", "EGYSEGARNETTO", "afakulcs", "BRUTTO", "AFA", "NETTO"})
        tarolt.append({QString::fromLatin1(m), 10});
    // Stored under the section and name from which the window's line grid reads its layout, and
    // before the window is built, so it is found on opening.
    SetRegFuggo(true, kGridParameterSzakasz, QStringLiteral("Zododozas_tetelek"), GridParameterSzovege(tarolt));
    env.Beallitas(QStringLiteral("VTSZ rögzítése"), QStringLiteral("1"));
    env.Beallitas(QStringLiteral("Termékkód rögzítése"), QStringLiteral("1"));
    TZododoKiallitForm w;
    w.show();
    // The two new columns land right after the product name instead of at the end, giving eleven
    // in all, and the user's order of gross, VAT and net is kept.
    EXPECT_EQ(LathatoFeliratok(w),
              (QStringList{"Szolgáltatás/cikk megnevezés", "Termékkód", "Vtsz/Szj/Teszor", "Mennyiség", "Mee.", "Kedv.",
                           "Egységár", "ÁFA%", "Bruttó", "ÁFA", "Nettó"}));
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
    // The stored layout outlives the window, so it is overwritten here to keep it from rearranging
    // the grid in later tests.
    SetRegFuggo(true, kGridParameterSzakasz, QStringLiteral("Zododozas_tetelek"), QString());
}

TEST_F(SzamlaKiallitasTeszt, ButtonBandCaptionsKeysAndTheOtherMenu)
{
    TZododoKiallitForm w;
    w.show();
    // These are the captions under default settings, hence "&Tovább" and "[ Alt+D ]". Text and key
    // can be read from a button that is not shown, so the preview and parking buttons are covered
    // although the defaults hide them.
    const std::tuple<TAlakosGomb*, const char*, const char*> gombok[] = {
        {w.UjTetelBtn, "Új tétel", "[ Ins ]"},
        {w.ModositasBtn, "Módosítás", "[ Alt+D ]"},
        {w.MasolasBtn, "Másolás", "[ Ctrl+Ins ]"},
        {w.TorlesBtn, "Törlés", "[ Ctrl+Del ]"},
        {w.EgyebBtn, "Egyéb", "[ F12 ]"},
        {w.PreviewBtn, "Előnézet", "[ F9 ]"},
        {w.FelreteszBtn, "Félretesz", "[ Shift+F10 ]"},
        {w.MentesBtn, "&Tovább", "[ F10 ]"},
        {w.MegseBtn, "Mégse", "[ Esc ]"},
    };
    for (const auto& [g, felirat, kulcs] : gombok) {
        EXPECT_EQ(g->text(), QString::fromUtf8(felirat));
        EXPECT_EQ(g->BillentyuFelirat(), QString::fromUtf8(kulcs));
    }
    // Separators are noted as a dash, so the comparison checks the grouping of the menu as well as
    // its entries.
    QStringList menu;
    for (QAction* a : w.EgyebMenu->actions())
        menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(menu, (QStringList{"Aktuális sor áthelyezése", "Kedvezmény az összes tételre", "-",
                                 "Számla beszámítása (pl. előleg)"}));
    EXPECT_TRUE(w.BeszamitasAct->isEnabled());
    EXPECT_EQ(w.DBKiallitoadatok->toolTip(), QStringLiteral("Kattintson ide a szállítói profil megváltoztatásához!"));
    EXPECT_EQ(w.UjPartnerBtn->text(), QStringLiteral("Új vevő felvitele [F2]"));
    EXPECT_EQ(w.PartnerTallozBtn->text(), QStringLiteral("Keresés [F3]"));
    EXPECT_EQ(w.PartnerAdatlapBtn->text(), QStringLiteral("Adatlap [F6]"));
    EXPECT_EQ(w.UjArfolyamBtn->toolTip(), QStringLiteral("Árfolyam rögzítése"));
    EXPECT_EQ(w.DBZododoszamFelirat->text(), QStringLiteral("Számlaszám:"));
    EXPECT_EQ(w.TombKivalLabel->text(), QStringLiteral("Számlatömb kiválasztása"));
    EXPECT_GE(w.minimumWidth(), 1024);
    EXPECT_GE(w.minimumHeight(), 610);
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
}

TEST_F(SzamlaKiallitasTeszt, PadLinkShowsOnlyWithMoreThanOnePad)
{
    for (int tombok : {1, 2}) {
        // Removes the pads already in the table, so the number of pads is exactly the loop's
        // value.
        env.Sql(QStringLiteral("delete from BIZONYLATTOMB"));
        // The first pad is the default one; the second gets the prefix AB and is not a default, so
        // there is one default in both rounds.
        for (int i = 0; i < tombok; ++i)
            env.Sql(QStringLiteral("insert into BIZONYLATTOMB (TIPUS, ELOTAG, NYITOSORSZAM, ALAPERTELMEZETT) values "
                                   "('S', ?, 1, ?)"),
                    {i == 0 ? QString() : QStringLiteral("AB"), i == 0 ? QStringLiteral("T") : QString()});
        TZododoKiallitForm w;
        w.show();
        EXPECT_EQ(w.TombKivalLabel->isVisible(), tombok > 1) << tombok;
        QStringList menu;
        for (QAction* a : w.TombMenu->actions())
            menu << a->text();
        // value(0) gives an empty string for an empty menu, so a missing heading shows up as a
        // failed comparison and not as a crash.
        EXPECT_EQ(menu.value(0), QStringLiteral("Választható számlatömbök:"));
        // The heading counts as an entry: one pad makes two entries, two pads make three. The menu
        // is filled even when the link to it is hidden.
        EXPECT_EQ(menu.size(), tombok + 1);
        w.Allapot().AzonnaliBezarasKert = true;
        w.reject();
    }
}

TEST_F(SzamlaKiallitasTeszt, ARateTypedOverAnEmptyBoxOffersTheRateRecordingUnlessBarred)
{
    env.Sql(QStringLiteral("insert into DEVIZANEM (MEGNEVEZES, TIZEDESEAR, TIZEDESRESZ, TIZEDESVEG) values ('EUR', 2, "
                           "2, 2)"));
    // Focus events are sent directly, so the check does not depend on the desktop making the
    // window active. The pair of events lets the window compare the rate at entry with the rate at
    // leaving.
    const auto fokusz = [](QWidget* w, QEvent::Type t) {
        QFocusEvent e(t, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    };
    // The unrestricted round comes first, because the restricted user set up in the second round
    // is not undone inside the loop.
    for (const bool tiltott : {false, true}) {
        SCOPED_TRACE(tiltott);
        if (tiltott)
            env.KorlatozottFelhasznalo({QStringLiteral("ARFOLYAM_UJ")});
        TZododoKiallitForm w;
        w.show();
        // There are no lines yet, so the change needs no rate prompt; nothing here is prepared to
        // answer one.
        w.DBDevizanem->setCurrentText(QStringLiteral("EUR"));
        ASSERT_EQ(w.Allapot().Fej.Devizanem, QStringLiteral("EUR"));
        ASSERT_TRUE(w.EditArfolyam->isEnabled());
        int megnyitva = 0;
        QString deviza;
        // Queues a look at whatever modal dialog is up. If it is the recording form, it is
        // counted, its currency noted and the form closed, so the blocked call can return. In the
        // barred round there is no such form and nothing is counted.
        const auto figyeles = [&] {
            QTimer::singleShot(0, [&] {
                if (auto* d = qobject_cast<TTorzsModForm*>(QApplication::activeModalWidget())) {
                    ++megnyitva;
                    deviza = d->Devizanem;
                    d->reject();
                }
            });
        };
        // Must come before the focus-out event that may open the form, otherwise nobody would
        // close it.
        figyeles();
        // A zero rate is what counts as an empty box at the moment of entry.
        w.EditArfolyam->setText(QStringLiteral("0"));
        fokusz(w.EditArfolyam, QEvent::FocusIn);
        w.EditArfolyam->setText(QStringLiteral("400,5"));
        fokusz(w.EditArfolyam, QEvent::FocusOut);
        // Lets the queued watcher, and anything the window itself postponed, run before the
        // counter is read.
        QApplication::processEvents();
        EXPECT_EQ(megnyitva, tiltott ? 0 : 1);
        // The typed rate is accepted in both rounds and shown with four decimals: "400,5" becomes
        // "400,5000" and the session holds 400.5. The missing right withholds the recording form,
        // not the rate.
        EXPECT_EQ(w.EditArfolyam->text(), QStringLiteral("400,5000"));
        EXPECT_EQ(w.Allapot().Arfolyam, D("400.5"));
        if (!tiltott) {
            EXPECT_EQ(deviza, QStringLiteral("EUR"));
        }
        // A box that was not empty on entry offers nothing.
        figyeles();
        // Now the box holds 400,5000 on entry, so changing it to 401 is an ordinary correction.
        // The counter must stay at 1, or at 0 for the barred user.
        fokusz(w.EditArfolyam, QEvent::FocusIn);
        w.EditArfolyam->setText(QStringLiteral("401"));
        fokusz(w.EditArfolyam, QEvent::FocusOut);
        QApplication::processEvents();
        EXPECT_EQ(megnyitva, tiltott ? 0 : 1);
        w.Allapot().AzonnaliBezarasKert = true;
        w.reject();
    }
}

TEST_F(SzamlaKiallitasTeszt, TypingIntoTheBuyerNameStartsThePartnerSearchWithTheTypedText)
{
    env.Partner(QStringLiteral("Kovács Bt."));
    TZododoKiallitForm w;
    w.show();
    ASSERT_TRUE(w.DBUgyfelnev->isReadOnly());
    QString kereso;
    bool megnyitva = false;
    // Queued ahead of the key press, since the press opens the partner register and does not
    // return until the register is closed.
    QTimer::singleShot(0, [&] {
        if (TPartnernyilvForm* p = PartnernyilvForm()) {
            megnyitva = true;
            kereso = p->KeresoMezo()->text();
            p->reject();
        }
    });
    // The event carries both the key code and the text "K"; the text is what has to arrive in the
    // register's search box.
    QKeyEvent k(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("K"));
    QApplication::sendEvent(w.DBUgyfelnev, &k);
    EXPECT_TRUE(megnyitva);
    EXPECT_EQ(kereso, QStringLiteral("K"));
    // The register was rejected, so the letter must not remain in the buyer's name either.
    EXPECT_TRUE(w.DBUgyfelnev->text().isEmpty());
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
}

TEST_F(SzamlaKiallitasTeszt, AReadOnlyIssueDateTellsWhyWhenClicked)
{
    // The NAV connection outranks the setting: with a user name stored, the date is fixed even
    // though the setting is 1, and its own reason is given. A null text stands for a date that may
    // be edited, where the click must stay silent.
    const std::tuple<const char*, const char*, const char*> esetek[] = {
        {"", "0", "A számla kelte módosítása nincs engedélyezve!"},
        {"nav1", "1", "A NAV online kapcsolat miatt a számla kelte módosítása nem engedélyezett!"},
        {"", "1", nullptr},
    };
    for (const auto& [navUser, allithato, uzenet] : esetek) {
        SCOPED_TRACE(std::string(navUser) + "/" + allithato);
        env.Beallitas(QStringLiteral("NAVONLINE-USER"), QString::fromLatin1(navUser));
        env.Beallitas(QStringLiteral("Számla kelte állítható"), QString::fromLatin1(allithato));
        // The watcher lives as long as the fixture, so messages of the previous round are dropped
        // before counting.
        uzenetek.uzenetek.clear();
        TZododoKiallitForm w;
        w.show();
        EXPECT_EQ(w.DBKelt->minimumDate(), QDate(2009, 1, 1));
        EXPECT_EQ(w.DBKelt->maximumDate(), QDate::currentDate());
        EXPECT_EQ(w.DBTeljesites->minimumDate(), QDate(1980, 1, 1));
        EXPECT_EQ(w.DBEsedekesseg->maximumDate(), QDate(2099, 12, 31));
        // A press inside the field is enough to get the explanation. A read-only date takes no
        // focus, so the window has to react to the mouse event itself.
        QMouseEvent katt(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w.DBKelt, &katt);
        if (uzenet) {
            ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
            EXPECT_EQ(uzenetek.uzenetek[0].szoveg, QString::fromUtf8(uzenet));
        } else {
            EXPECT_TRUE(uzenetek.uzenetek.empty());
        }
        w.Allapot().AzonnaliBezarasKert = true;
        w.reject();
    }
}

TEST_F(SzamlaKiallitasTeszt, TheRateMenuSetsTheRuleAndOffersItsRate)
{
    env.Sql(QStringLiteral("insert into DEVIZANEM (MEGNEVEZES, TIZEDESEAR, TIZEDESRESZ, TIZEDESVEG) values ('EUR', 2, "
                           "2, 2)"));
    const QDate ma = QDate::currentDate();
    // One rate lies three days back and one two days ahead. The future one is there to show that
    // "last known before" does not simply take the latest record.
    env.Sql(QStringLiteral("insert into ARFOLYAM (DEVIZANEM, DATUM, ERTEK) values ('EUR', ?, 390.25), "
                           "('EUR', ?, 401)"),
            {ma.addDays(-3), ma.addDays(2)});
    TZododoKiallitForm w;
    w.show();
    w.DBDevizanem->setCurrentText(QStringLiteral("EUR"));
    QStringList feliratok;
    for (QAction* a : w.PopupArfolyam->actions())
        feliratok << a->text();
    // The order matters beyond its looks, because the rules below are triggered by their position
    // in this menu.
    EXPECT_EQ(feliratok, (QStringList{"Árfolyam a számla kelte szerint", "Árfolyam a számla teljesítés dátuma szerint",
                                      "Árfolyam a számla kelte vagy azelőtti utolsó ismert árfolyam szerint",
                                      "Árfolyam a számla teljesítése vagy azelőtti utolsó ismert árfolyam szerint"}));
    // Issued today: no rate of today; the last one before it is three days old.
    w.PopupArfolyam->actions()[0]->trigger();
    EXPECT_EQ(w.Allapot().ArfolyamSzabaly, QStringLiteral("KELT"));
    EXPECT_EQ(w.EditArfolyam->text(), QStringLiteral("0,0000"));
    w.PopupArfolyam->actions()[2]->trigger();
    EXPECT_EQ(w.Allapot().ArfolyamSzabaly, QStringLiteral("KELT-ELOTTI"));
    // The search goes back from today to the rate of three days ago, 390.25; the 401 dated after
    // the issue day must not be chosen.
    EXPECT_EQ(w.EditArfolyam->text(), QStringLiteral("390,2500"));
    EXPECT_EQ(w.Allapot().Arfolyam, D("390.25"));
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
}

TEST_F(SzamlaKiallitasTeszt, EnterDoubleClickAndAnEmptyGridOpenTheLineEditor)
{
    QStringList hivasok;
    TSzamlaKiallitasHorgok h;
    // Records the kind of call, the ID to copy and whether there is a line to modify. "uj 0 0" is
    // thus a blank new line, "mod 0 1" a modification, and "uj" with an ID a copy.
    h.TetelSzerkesztes = [&](QWidget*, TSzamlaAllapot&, const TTetelHivas& hivas) {
        hivasok << QStringLiteral("%1 %2 %3")
                       .arg(hivas.Uj ? u"uj" : u"mod")
                       .arg(hivas.MasolandoId)
                       .arg(hivas.ModositandoId != 0);
        // A new line is really inserted, so the grid is no longer empty for the steps that follow.
        // A modification answers false and leaves the lines as they are.
        if (hivas.Uj)
            TetelBeszurasa(env.ceg, TempSzamlaTetel, Tetel("Alma", "1", "100"));
        return hivas.Uj;
    };
    SzamlaKiallitasAlapHorgok() = h;
    // With this on, Enter in the grid means modifying the current line.
    Main().EnterNavigacio = true;
    TZododoKiallitForm w;
    w.show();
    // Tabbing into the empty grid adds a line at once.
    QFocusEvent be(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w.wwDBGrid1, &be);
    // Gives an opening that was postponed by the focus event the chance to run before the rows are
    // counted.
    QApplication::processEvents();
    ASSERT_EQ(w.TetelModell->rowCount(), 1);
    w.wwDBGrid1->setCurrentIndex(w.TetelModell->index(0, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.wwDBGrid1, &enter);
    // The signal is emitted directly, which spares the test from working out the pixel position of
    // a cell.
    emit w.wwDBGrid1->doubleClicked(w.TetelModell->index(0, 0));
    w.MasolasBtn->click();
    const int id = w.TetelModell->Tetel(0).Id;
    // Four calls in this order: tabbing into the empty grid, Enter, double click, copy. The copy
    // is a new-line call that names the line it starts from.
    EXPECT_EQ(hivasok, (QStringList{"uj 0 0", "mod 0 1", "mod 0 1", QStringLiteral("uj %1 0").arg(id)}));
    Main().EnterNavigacio = false;
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
}

TEST_F(SzamlaKiallitasTeszt, TheWindowKeepsItsSizeBetweenOpenings)
{
    {
        // The inner scope destroys the first window before the second one is created, so the size
        // has to come from storage. 1300 by 760 is above the window's minimum and is therefore not
        // altered by it.
        TZododoKiallitForm w;
        w.show();
        w.resize(1300, 760);
        w.Allapot().AzonnaliBezarasKert = true;
        w.reject();
    }
    TZododoKiallitForm w;
    w.show();
    EXPECT_EQ(w.size(), QSize(1300, 760));
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
}

TEST_F(SzamlaKiallitasTeszt, ChoosingANoteTemplateHandsItsIdToTheTemplateRoutine)
{
    const int elso = env.Sql(QStringLiteral("insert into MEGJEGYSABLON (MEGNEVEZES, TIPUS) values ('Előleg', 'S') "
                                            "returning ID"))
                         .toInt();
    // A second template makes sure that the ID handed over belongs to the chosen entry and not
    // merely to the sole one.
    env.Sql(QStringLiteral("insert into MEGJEGYSABLON (MEGNEVEZES, TIPUS) values ('Export', 'S')"));
    QList<int> kapott;
    TSzamlaKiallitasHorgok h;
    // Writes the note into the session state, not into the control. The lower note box showing it
    // afterwards proves that the window refreshes its header after the routine.
    h.SablonValasztas = [&](QSqlDatabase, TSzamlaAllapot& a) {
        kapott << a.SablonId;
        a.Fej.AlsoMegjegyzes = QStringLiteral("Fizetés előre.");
    };
    SzamlaKiallitasAlapHorgok() = h;
    TZododoKiallitForm w;
    w.show();
    ASSERT_TRUE(w.SablonValasztasCombo->isVisible());
    w.SablonValasztasCombo->setCurrentIndex(w.SablonValasztasCombo->findText(QStringLiteral("Előleg")));
    // Exactly one ID: a single choice must not run the routine twice.
    EXPECT_EQ(kapott, QList<int>{elso});
    EXPECT_EQ(w.DBAlsoMemo->toPlainText(), QStringLiteral("Fizetés előre."));
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
}

TEST_F(SzamlaKiallitasTeszt, TheMainRoadPartnerThreeLinesCurrencyAndSaveStoreTheInvoice)
{
    // What "Új számla kiállítása" of the main window opens: a new invoice, through the opener.
    ASSERT_TRUE(ForditasFeltoltese(env.ceg)); // the tax-number captions of the data texts
    // Brings the "&Mentés" road, in which the closing panel asks about printing, instead of
    // confirmation in the preview.
    env.Beallitas(QStringLiteral("Számla mentése nyomtatás nélkül"), QStringLiteral("1"));
    env.Beallitas(QStringLiteral("Számlázás terméktörzs nélkül"), QStringLiteral("1"));
    // Leaves MR as the sole pad, so the invoice number is predictable: MR, the current year and
    // /00001.
    env.Sql(QStringLiteral("delete from BIZONYLATTOMB"));
    env.Sql(QStringLiteral("insert into BIZONYLATTOMB (TIPUS, ELOTAG, NYITOSORSZAM, ALAPERTELMEZETT) values "
                           "('S', 'MR', 1, 'T')"));
    env.Sql(QStringLiteral("insert into DEVIZANEM (MEGNEVEZES, TIZEDESEAR, TIZEDESRESZ, TIZEDESVEG) values ('EUR', 2, "
                           "2, 2)"));
    const int afa = env.Sql(QStringLiteral("select ID from AFAKULCS where KULCS = 27 order by ID limit 1")).toInt();
    const int partner = env.Partner(QStringLiteral("Kovács és Társa Bt."), QStringLiteral("87654321-2-13"),
                                    QStringLiteral("Budapest"));
    const int csavar = env.Termek(QStringLiteral("Csavar M6"), QStringLiteral("40"), afa);
    const int kiszallas = env.Termek(QStringLiteral("Kiszállási díj"), QStringLiteral("5000"), afa);
    // A cash payment method that settles itself is picked because the change calculator is
    // expected after the save. The ID is looked up and asserted, since findData could not select a
    // method that does not exist.
    const int keszpenz = env.Sql(QStringLiteral(
                                     "select ID from FIZMOD where KP = 'T' and AUTOKIEGY = 'T' order by ID limit 1"))
                             .toInt();
    ASSERT_GT(keszpenz, 0);
    TSzamlaKiallitasHorgok h;
    // The reporting validation marks the invoice reportable.
    h.Ellenorzes = [](TSzamlaAllapot& a, int menet, bool) {
        // Validation is called in more than one pass. The status is set in the saving pass, and it
        // is what the ISSUED row looked up in NAVLOG at the end depends on.
        if (menet == EllenorzesMentes)
            a.Fej.NavStatus = 1;
        return true;
    };
    SzamlaKiallitasAlapHorgok() = h;

    // The dialog steps run from timers, so a dialog that never appeared would leave its checks
    // unexecuted. These flags make that visible after the opener has returned.
    bool partnerValasztva = false, tetelek[3] = {}, termekek[2] = {}, arfolyam = false, visszajaro = false,
         zaroPanel = false;
    QString szamlaszam, arfolyamFelirat, visszajaroSzoveg;
    // The whole user session runs from this timer, inside the event loop of the opener called
    // below it. Dialogs opened on the way nest further loops, and each click returns once its
    // dialog has closed.
    QTimer::singleShot(0, [&] {
        TZododoKiallitForm* w = ZododoKiallitForm();
        ASSERT_NE(w, nullptr);
        w->resize(1200, 720);
        // F3: the partner register, its row taken with Enter.
        QTimer::singleShot(0, [&] {
            TPartnernyilvForm* p = PartnernyilvForm();
            ASSERT_NE(p, nullptr);
            partnerValasztva = p->Pozicionalas(partner);
            Billentyu(p->Racs(), Qt::Key_Return);
        });
        w->PartnerTallozBtn->click();
        EXPECT_TRUE(partnerValasztva);
        EXPECT_EQ(w->DBUgyfelnev->text(), QStringLiteral("Kovács és Társa Bt."));
        EXPECT_EQ(w->Allapot().Fej.UgyfelId, partner);
        w->DBFizmodkod->setCurrentIndex(w->DBFizmodkod->findData(keszpenz));
        EXPECT_EQ(w->Allapot().Fej.FizmodKod, keszpenz);

        // A typed line...
        Modalisan<TBizonylatKiallitTetelForm>(
            [&](TBizonylatKiallitTetelForm* f) {
                // The editor must start from the header: the currency still in force and the buyer
                // just chosen.
                EXPECT_EQ(f->Devizanem, QStringLiteral("Ft"));
                EXPECT_EQ(f->UgyfelId, partner);
                Gepeles(f->DBTermeknev, QStringLiteral("Tanácsadás (óradíj)"));
                Gepeles(f->EditMennyiseg, QStringLiteral("2"));
                // Two hours at 15 000 make 30 000 Ft, the first part of the net total.
                Gepeles(f->EditOrigEgysegar, QStringLiteral("15000"));
                f->RendbenGomb()->click();
            },
            &tetelek[0]);
        w->UjTetelBtn->click();
        // ...and two picked from the product register of the line editor.
        const int termekIdk[2] = {csavar, kiszallas};
        const char* mennyisegek[2] = {"100", "1"};
        for (int i = 0; i < 2; ++i) {
            Modalisan<TBizonylatKiallitTetelForm>(
                [&, i](TBizonylatKiallitTetelForm* f) {
                    // The inner step is queued from within the editor's step, just before the
                    // browse click, so its timer fires in the product register and not in the
                    // editor.
                    Modalisan<TTermeknyilvForm>(
                        [&, i](TTermeknyilvForm* n) {
                            EXPECT_TRUE(n->Pozicionalas(termekIdk[i]));
                            Billentyu(n->Racs(), Qt::Key_Return);
                        },
                        &termekek[i]);
                    f->TallozBtn->click();
                    Gepeles(f->EditMennyiseg, QString::fromLatin1(mennyisegek[i]));
                    if (i == 0) {
                        EXPECT_TRUE(f->grab().save(teszt::KimenetFajl(QStringLiteral("szamlakiallit_tetel.png"))));
                    }
                    f->RendbenGomb()->click();
                },
                &tetelek[i + 1]);
            w->UjTetelBtn->click();
        }
        ASSERT_EQ(w->TetelModell->rowCount(), 3);
        // 2 * 15 000 + 100 * 40 + 1 * 5 000 = 39 000.
        EXPECT_EQ(w->Lablec->Szoveg(QStringLiteral("NETTO")), QStringLiteral("39 000 Ft"));

        // The currency: the rate prompt answered with 400 forints to the euro.
        Modalisan<TArfolyammegadForm>(
            [&](TArfolyammegadForm* d) {
                arfolyamFelirat = d->LabelArfolyam1->text();
                d->EditArfolyam1->setText(QStringLiteral("400"));
                d->RendbenGomb()->click();
            },
            &arfolyam);
        // Lines exist by now, so the change asks for a rate first; the call returns once the
        // queued step has answered it with 400.
        w->DBDevizanem->setCurrentIndex(w->DBDevizanem->findText(QStringLiteral("EUR")));
        EXPECT_EQ(w->Allapot().Fej.Devizanem, QStringLiteral("EUR"));
        EXPECT_EQ(w->EditArfolyam->text(), QStringLiteral("400,0000"));
        // 39 000 / 400 = 97.50: the lines are converted, not just relabelled.
        EXPECT_EQ(w->Lablec->Szoveg(QStringLiteral("NETTO")), QStringLiteral("97,50 EUR"));
        szamlaszam = w->DBZododoszam->text();
        QApplication::processEvents();
        EXPECT_TRUE(w->grab().save(teszt::KimenetFajl(QStringLiteral("szamlakiallit_fout.png"))));

        // "Mentés" asks in the closing panel: issued without printing; then, cash paid, the change
        // calculator follows.
        Modalisan<TSimplePanelForm>(
            [&](TSimplePanelForm* p) {
                EXPECT_EQ(p->CBNyomtatasKell->text(), QStringLiteral("Számla azonnali nyomtatása"));
                p->CBNyomtatasKell->setChecked(false);
                p->CBEmailKell->setChecked(false);
                // Queued before the panel is accepted. Accepting ends the panel's loop, so the
                // timer fires in the next one, which belongs to the change calculator.
                Modalisan<TVisszajaroForm>(
                    [&](TVisszajaroForm* v) {
                        // 150 exceeds the 123.83 EUR payable, so there is change to show.
                        Gepeles(v->Atvett, QStringLiteral("150"));
                        visszajaroSzoveg = v->Visszajaro->text();
                        EXPECT_TRUE(v->grab().save(teszt::KimenetFajl(QStringLiteral("szamlakiallit_visszajaro.png"))));
                        v->RendbenGomb()->click();
                    },
                    &visszajaro);
                p->RendbenGomb()->click();
            },
            &zaroPanel);
        w->MentesBtn->click();
    });
    const int id = SzamlaKiallitas(nullptr, 0, QString(), 0, QString());
    EXPECT_TRUE(tetelek[0] && tetelek[1] && tetelek[2] && termekek[0] && termekek[1]);
    EXPECT_TRUE(arfolyam);
    EXPECT_TRUE(zaroPanel);
    EXPECT_EQ(arfolyamFelirat, QStringLiteral("1 EUR mennyi Ft?"));
    EXPECT_TRUE(visszajaro);
    EXPECT_FALSE(visszajaroSzoveg.isEmpty());
    ASSERT_GT(id, 0) << uzenetek.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(ZododoKiallitForm(), nullptr);
    EXPECT_FALSE(SessionVan());

    const QString ev = QString::number(QDate::currentDate().year());
    EXPECT_EQ(szamlaszam, QStringLiteral("MR") + ev + QStringLiteral("/00001"));
    // The casts fix the number of decimals, so the joined text can be compared exactly: 400.0000
    // for the rate and 97.50 for the net. The number must also equal the one the window displayed
    // before the save.
    EXPECT_EQ(
        env.Sql(QStringLiteral("select ZODODOSZAM || '|' || UGYFELNEV || '|' || UGYFELID || '|' || DEVIZANEM || "
                               "'|' || ARFOLYAM::numeric(12,4) || '|' || NETTO::numeric(14,2) || '|' || FIZMODKOD "
                               "from ZODODO where ID = ?"),
                {id})
            .toString(),
        QStringLiteral("MR%1/00001|Kovács és Társa Bt.|%2|EUR|400.0000|97.50|%3").arg(ev).arg(partner).arg(keszpenz));
    // The header's totals are the sums of its lines.
    EXPECT_EQ(
        env.Sql(QStringLiteral("select count(*) from ZODODO z where ID = ? and NETTO = (select sum(NETTO) from "
                               "ZODODOTETEL where FEJID = z.ID) and AFA = (select sum(AFA) from ZODODOTETEL where "
                               "FEJID = z.ID) and BRUTTO = NETTO + AFA"),
                {id})
            .toInt(),
        1);
    // The order is given inside the aggregate, since rows otherwise come in no guaranteed order.
    // Divided by 400, the lines are 75.00, 10.00 and 12.50, which add up to 97.50. The typed line
    // has no product and shows as 0.
    EXPECT_EQ(env.Sql(QStringLiteral("select string_agg(TERMEKNEV || ':' || coalesce(TERMEKID, 0) || ':' || "
                                     "NETTO::numeric(14,2), ',' order by ID) from ZODODOTETEL where FEJID = ?"),
                      {id})
                  .toString(),
              QStringLiteral("Tanácsadás (óradíj):0:75.00,Csavar M6:%1:10.00,Kiszállási díj:%2:12.50")
                  .arg(csavar)
                  .arg(kiszallas));
    EXPECT_EQ(env.Sql(QStringLiteral("select STATUS from NAVLOG where ZODODOID = ?"), {id}).toString(),
              QStringLiteral("ISSUED"));

    // The stored invoice prints: its PDF carries the number, the buyer, a line and the payable amount.
    QTemporaryDir mappa;
    ASSERT_TRUE(mappa.isValid());
    // Prints from the stored tables into a temporary directory that is removed with the variable,
    // so the file has to be read before the function ends.
    ASSERT_TRUE(SzamlaNyomtatas(id, QStringLiteral("PDFFile"), 0, QStringLiteral("zododo"), mappa.path()))
        << uzenetek.Szovegek().join(u'|').toStdString();
    QProcess pdftotext;
    // Relies on the external pdftotext program. The layout option keeps the caption and the amount
    // on one line of text, and the dash sends the result to standard output.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), Main().UtolsoPDFFajl, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString szoveg = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The payable amount is 97.50 net plus 27% VAT: 20.25 + 2.70 + 3.38 = 26.33, together 123.83.
    for (const QString& resz :
         {QStringLiteral("MR") + ev + QStringLiteral("/00001"), QStringLiteral("Kovács és Társa Bt."),
          QStringLiteral("Kiszállási díj"), QStringLiteral("Fizetendő végösszeg: 123,83 EUR")})
        EXPECT_TRUE(szoveg.contains(resz)) << resz.toStdString() << "\n" << szoveg.toStdString();
}

TEST_F(SzamlaKiallitasTeszt, CancellingTheRatePromptKeepsTheCurrencyAndTheLines)
{
    env.Sql(QStringLiteral("insert into DEVIZANEM (MEGNEVEZES, TIZEDESEAR, TIZEDESRESZ, TIZEDESVEG) values ('EUR', 2, "
                           "2, 2)"));
    SzamlaKiallitasAlapHorgok() = FelvevoHorgok();
    SorraFelvevo({Tetel("Alma", "2", "100")});
    TZododoKiallitForm w;
    w.show();
    w.UjTetelBtn->click();
    ASSERT_EQ(w.TetelModell->rowCount(), 1);
    bool kerdezett = false;
    // Queued before the currency is changed, because the change blocks in the prompt. The flag
    // shows that the prompt really appeared, as an unchanged currency alone would prove nothing.
    Modalisan<TArfolyammegadForm>([](TArfolyammegadForm* d) { d->MegseGomb()->click(); }, &kerdezett);
    w.DBDevizanem->setCurrentIndex(w.DBDevizanem->findText(QStringLiteral("EUR")));
    EXPECT_TRUE(kerdezett);
    // Box and session must both return to Ft; if one of them kept EUR, the amounts would be shown
    // in a currency they were not converted to.
    EXPECT_EQ(w.DBDevizanem->currentText(), QStringLiteral("Ft"));
    EXPECT_EQ(w.Allapot().Fej.Devizanem, QStringLiteral("Ft"));
    EXPECT_EQ(TetelekBetoltese(env.ceg, TempSzamlaTetel).first().Netto, D("200"));
    EXPECT_EQ(w.Lablec->Szoveg(QStringLiteral("NETTO")), QStringLiteral("200 Ft"));
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u'|').toStdString();
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
}

TEST_F(SzamlaKiallitasTeszt, AModifyingInvoiceWarnsOnceWhenTheWindowIsUp)
{
    TZododoKiallitForm w;
    w.ForrasId = TaroltSzamla();
    w.KiallitasMod = 3;
    bool lathato = false;
    // exec() is needed here, since the warning is tied to the window being up; the timer notes the
    // visibility and then ends the loop.
    QTimer::singleShot(0, [&] {
        lathato = w.isVisible();
        w.Allapot().AzonnaliBezarasKert = true;
        w.reject();
    });
    uzenetek.uzenetek.clear();
    w.exec();
    EXPECT_TRUE(lathato);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Módosító (helyesbítő) számla kiállítása"));
    QStringList figyelmeztetesek;
    // Other kinds of message are filtered out. Comparing with a list of one then checks the text
    // and that the warning came once; the number in it is that of the stored source invoice.
    for (const teszt::Uzenet& u : uzenetek.uzenetek) {
        if (u.tipus == UzenetTipus::Figyelmeztetes)
            figyelmeztetesek << u.szoveg;
    }
    EXPECT_EQ(figyelmeztetesek,
              QStringList{QStringLiteral(
                  "FIGYELEM!\r\rA módosító (helyesbítő) számlát az eredeti (téves) számlával (2026/00001) együtt "
                  "szükséges átadni a vevő részére!\rAmennyiben a módosítás nem érinti a számla végösszegét, úgy a "
                  "módosító (helyesbítő) számlát 0-ás VÉGÖSSZEGGEL kell kiállítani!")});
}

TEST_F(SzamlaKiallitasTeszt, BothSaveCaptionsStoreTheInvoiceAndCloseTheWindow)
{
    env.Sql(QStringLiteral("insert into BIZONYLATTOMB (TIPUS, ELOTAG, NYITOSORSZAM, ALAPERTELMEZETT) values "
                           "('S', 'KT', 1, 'T')"));
    for (const char* mentesNyomtatasNelkul : {"0", "1"}) {
        SCOPED_TRACE(mentesNyomtatasNelkul);
        env.Beallitas(QStringLiteral("Számla mentése nyomtatás nélkül"), QString::fromLatin1(mentesNyomtatasNelkul));
        TSzamlaKiallitasHorgok h = FelvevoHorgok();
        // The captions are under test, not the validation (an invoice without a buyer).
        h.Ellenorzes = [](TSzamlaAllapot&, int, bool) { return true; };
        // "Tovább" confirms in the invoice's real preview (its "Nyomtatás" in mode 2 prints
        // nothing); the print after the save is recorded.
        QStringList nyomtatasok;
        int elokepOldalak = 0;
        // Records each print request. A printer request is answered with true and prints nothing,
        // while a screen request goes on to the real preview.
        h.Nyomtatas = [&](int id, const QString& eszkoz, int mod, const QString& tabla) {
            nyomtatasok << QStringLiteral("%1 %2 %3").arg(eszkoz).arg(mod).arg(tabla);
            if (eszkoz != u"Screen")
                return true;
            // Queued before the preview is opened, which blocks until its print button has been
            // clicked. That click is the confirmation that lets the save continue.
            QTimer::singleShot(0, [&] {
                if (auto* p = qobject_cast<TPreviewForm*>(QApplication::activeModalWidget())) {
                    elokepOldalak = p->OldalakSzama();
                    p->NyomtatasBtn->click();
                }
            });
            return SzamlaNyomtatas(id, eszkoz, mod, tabla);
        };
        SzamlaKiallitasAlapHorgok() = h;
        SorraFelvevo({Tetel("Alma", "2", "100")});
        const int elotte = env.Sql(QStringLiteral("select count(*) from ZODODO")).toInt();
        TZododoKiallitForm w;
        // Paid by transfer: no change calculator follows.
        const int atutalas = env.Sql(QStringLiteral(
                                         "select ID from FIZMOD where coalesce(KP, '') <> 'T' order by ID limit 1"))
                                 .toInt();
        QTimer::singleShot(0, [&] {
            w.DBFizmodkod->setCurrentIndex(w.DBFizmodkod->findData(atutalas));
            w.UjTetelBtn->click();
            bool panel = false;
            // The closing panel belongs to setting 1. Queuing the step for setting 0 as well would
            // meet the preview instead and be reported as a failure.
            if (QByteArray(mentesNyomtatasNelkul) == "1") {
                // The closing panel: issued, printed at once.
                Modalisan<TSimplePanelForm>(
                    [](TSimplePanelForm* p) {
                        p->CBNyomtatasKell->setChecked(true);
                        p->RendbenGomb()->click();
                    },
                    &panel);
            }
            w.MentesBtn->click();
            EXPECT_EQ(panel, QByteArray(mentesNyomtatasNelkul) == "1");
            // A save that stored nothing leaves the window open: closed here, the test fails below.
            QTimer::singleShot(0, [&] {
                if (w.isVisible()) {
                    w.Allapot().AzonnaliBezarasKert = true;
                    w.reject();
                }
            });
        });
        EXPECT_EQ(w.exec(), QDialog::Accepted) << uzenetek.Szovegek().join(u'|').toStdString();
        ASSERT_GT(w.MentettId(), 0);
        EXPECT_EQ(env.Sql(QStringLiteral("select count(*) from ZODODO")).toInt(), elotte + 1);
        EXPECT_EQ(env.Sql(QStringLiteral("select NETTO::numeric(14,2)::text from ZODODO where ID = ?"), {w.MentettId()})
                      .toString(),
                  QStringLiteral("200.00"));
        if (QByteArray(mentesNyomtatasNelkul) == "0") {
            // The preview is drawn from the session's table before anything is stored; the printer
            // request after the save reads the stored invoice. With setting 1 the preview step is
            // absent.
            EXPECT_EQ(nyomtatasok, (QStringList{"Screen 2 #tempszamla", "Printer 0 zododo"}));
            EXPECT_EQ(elokepOldalak, 1);
        } else {
            EXPECT_EQ(nyomtatasok, QStringList{"Printer 0 zododo"});
        }
    }
}

// Without an injected validation the save runs the invoice validation: an invoice without a
// buyer is refused with its message, nothing is stored and the window stays open.
TEST_F(SzamlaKiallitasTeszt, TheSaveRunsTheInvoiceValidation)
{
    env.Sql(QStringLiteral("insert into BIZONYLATTOMB (TIPUS, ELOTAG, NYITOSORSZAM, ALAPERTELMEZETT) values "
                           "('S', 'KT', 1, 'T')"));
    // The validation hook stays empty here, so the program's own validation runs.
    SzamlaKiallitasAlapHorgok() = FelvevoHorgok();
    SorraFelvevo({Tetel("Alma", "2", "100")});
    const int elotte = env.Sql(QStringLiteral("select count(*) from ZODODO")).toInt();
    TZododoKiallitForm w;
    bool nyitva = false;
    QTimer::singleShot(0, [&] {
        // A line is added first, so that an empty invoice is not the reason for the refusal.
        w.UjTetelBtn->click();
        w.MentesBtn->click();
        // Read straight after the save has returned and before the test closes the window; a
        // refused save must also leave the window enabled for correction.
        nyitva = w.isVisible() && w.isEnabled();
        w.Allapot().AzonnaliBezarasKert = true;
        w.reject();
    });
    w.exec();
    EXPECT_TRUE(nyitva);
    EXPECT_EQ(w.MentettId(), 0);
    EXPECT_EQ(env.Sql(QStringLiteral("select count(*) from ZODODO")).toInt(), elotte);
    const auto figyelmeztetesek = uzenetek.Tipusu(UzenetTipus::Figyelmeztetes);
    ASSERT_FALSE(figyelmeztetesek.empty()) << uzenetek.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(figyelmeztetesek.front().szoveg, QStringLiteral("Kérem, adja meg a vevő nevét!"));
}

TEST_F(SzamlaKiallitasTeszt, ScreenshotWithThreeLines)
{
    const int partner = env.Partner(QStringLiteral("Kovács és Társa Bt."), QStringLiteral("87654321-2-13"));
    Q_UNUSED(partner);
    SzamlaKiallitasAlapHorgok() = FelvevoHorgok();
    SorraFelvevo({Tetel("Tanácsadás (óradíj)", "2", "15000"), Tetel("Csavar M6", "100", "25"),
                  Tetel("Kiszállási díj", "1", "5000")});
    TZododoKiallitForm w;
    w.show();
    w.Allapot().Fej.UgyfelNev = QStringLiteral("Kovács és Társa Bt.");
    w.Allapot().Fej.UgyfelAdatok = QStringLiteral("1052 Budapest\r\nVáci utca 10.\r\nAdószám: 87654321-2-13");
    w.Allapot().Fej.KiallitoAdatok = QStringLiteral("1011 Budapest\r\nFő utca 1.\r\nAdószám: 12345678-2-41");
    for (int i = 0; i < 3; ++i)
        w.UjTetelBtn->click();
    // The session state was written directly, which does not by itself change the controls, so the
    // boxes are filled by hand for the picture.
    w.DBUgyfelnev->setText(w.Allapot().Fej.UgyfelNev);
    w.DBUgyfeladatok->setPlainText(w.Allapot().Fej.UgyfelAdatok);
    w.DBKiallitoadatok->setPlainText(w.Allapot().Fej.KiallitoAdatok);
    ASSERT_EQ(w.TetelModell->rowCount(), 3);
    QApplication::processEvents();
    ASSERT_TRUE(w.grab().save(teszt::KimenetFajl(QStringLiteral("szamlakiallit.png"))));
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
}

TEST_F(SzamlaKiallitasTeszt, TheOffsetActionBringsThePickedInvoiceNegatedWithItsNote)
{
    ASSERT_TRUE(ForditasFeltoltese(env.ceg));
    const int regi = TaroltSzamla();
    // The picker is shown without a blocking loop and operated on the spot. An invoice that cannot
    // be found answers false, the same as a cancelled choice.
    TallozFuttatas() = [regi](TZododoTallozForm& t) {
        t.show();
        QApplication::processEvents();
        if (!t.Pozicionalas(regi))
            return false;
        t.KivalasztasGomb->click();
        return t.result() == QDialog::Accepted;
    };
    TZododoKiallitForm w;
    w.show();
    QApplication::processEvents();
    // Without a buyer the action only warns.
    w.BeszamitasAct->trigger();
    EXPECT_EQ(uzenetek.Szovegek(), QStringList{QStringLiteral("A funkció használata előtt válasszon ki egy vevőt!")});
    EXPECT_EQ(w.TetelModell->rowCount(), 0);

    // The name is enough for the action to go ahead; it matches the buyer stored on the source
    // invoice.
    w.Allapot().Fej.UgyfelNev = QStringLiteral("Alma Kft."); // as the partner search leaves it
    w.BeszamitasAct->trigger();
    ASSERT_EQ(w.TetelModell->rowCount(), 1) << uzenetek.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(w.TetelModell->Tetel(0).TermekNev, QStringLiteral("Alma"));
    EXPECT_EQ(w.TetelModell->Tetel(0).Mennyiseg, D("-2"));
    EXPECT_EQ(w.TetelModell->Tetel(0).Netto, D("-200"));
    EXPECT_EQ(w.DBFelsoMemo->toPlainText().trimmed(), QStringLiteral("Előzmény számla: 2026/00001"));
    // The number stands between separators, so a search for it with both bars cannot match part of
    // a longer number.
    EXPECT_EQ(w.Allapot().BeszamitottZododok, QStringLiteral("|2026/00001|"));
    // The runner is global, so the modal way of showing the picker is put back for later tests.
    TallozFuttatas() = [](TZododoTallozForm& t) { return t.exec() == QDialog::Accepted; };
    w.Allapot().AzonnaliBezarasKert = true;
    w.reject();
}

} // namespace
