/*
 * Opens the invoice register through its real entry point and checks what the user meets there:
 * the invoices listed, state texts, colours, footer, menus, the .xls export, and the actions that
 * change, print or mail invoices. Each test inserts rows into the database, queues a step on a
 * zero timer and calls the opener, which blocks; the step then works on the modal register from
 * inside its event loop, and the register is closed after it. Child windows, file choosers,
 * printing and mail are answered by callbacks. Message boxes go to a recorder, and a warning or
 * error left in it fails the test, so tests that provoke one read and clear it. Callbacks
 * installed outside the register are put back afterwards because they outlive the locals they
 * refer to.
 */
#include "register/ui/zododonyilv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/mainallapot.h"
#include "core/report/riport.h"
#include "email/ui/emailkuldesform.h"
#include "core/report/riportfestes.h"
#include "core/report/riportoldal.h"
#include "masterdata/ui/listanyomtform.h"
#include "masterdata/ui/nyilvexcelablak.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"
#include "tests/common/xlsvisszaolvasas.h"

using namespace Qt::StringLiterals;

namespace {

// The settings section that the tests write to before opening and read back from afterwards, for
// example to see which PDF folder or envelope sender the program has stored.
const QString kSzakasz = u"Beállítások"_s;

// Runs the step on the register once the modal loop of the opener runs it, then closes it.
void Kesobb(std::function<void(TZododonyilvForm*)> lepes)
{
    // Must be queued before the opener is called, since the opener does not return until the
    // register is closed. The step is captured by value because this function has returned by the
    // time the timer fires; what the step itself captures by reference stays alive, as the test is
    // still inside the opener.
    QTimer::singleShot(0, [lepes] {
        auto* w = qobject_cast<TZododonyilvForm*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal window is up and when the active one is of
        // another type; either way the step is not run on a wrong window.
        if (!w) {
            ADD_FAILURE() << "no register";
            return;
        }
        // A failing ASSERT inside a step leaves just that lambda, not the test. Control comes back
        // here and the close click below still ends the modal loop, so the test carries on with
        // whatever values the step had filled in by then.
        lepes(w);
        w->BezarasGomb->click();
    });
}

// Gives the tests a known starting point: fixed settings, no filter dialog, a database to insert
// into and a recorder for message boxes. The helpers below it insert an invoice and read the
// listed numbers back.
class ZododonyilvAblakTeszt : public ::testing::Test {
protected:
    // Settings are stored outside the test object, so whatever an earlier test or run left there
    // has to be overwritten before the register reads them. Tests that need another value set it
    // again after this.
    void SetUp() override
    {
        // Empties the saved grid layout. Checks that rely on column positions, such as the sum
        // expected in column 10 of the exported sheet, would otherwise depend on a layout stored
        // earlier.
        SetRegFuggo(true, u"GridParameter"_s, u"Zododonyilvantartas"_s, QString());
        // The starting values: current year as the period, a field other than TELJESITES so that
        // the period goes by issue date, no filter question before opening, and no jump to the
        // first row, which is why the last row is expected to be current after opening.
        const std::pair<const char16_t*, const char16_t*> alap[] = {
            {u"Számla szűrés dátum intervallum", u"EV"},
            {u"Számla szűrés felajánlás mező", u"UGYFELNEV"},
            {u"Kimutatások előtt mindig legyen szűrés", u"0"},
            {u"Számlák áttekintésénél ugrás az elejére", u"0"},
        };
        for (const auto& [k, v] : alap)
            SetRegFuggo(true, kSzakasz, QString::fromUtf16(k), QString::fromUtf16(v));
        // An empty hook takes the place of the filter dialog, and the one installed before is kept
        // for TearDown. A test that wants the dialog asked installs its own.
        m_regiSzures = SetZododoSzuresHorog({});
    }
    // Runs after the test body, when the locals of the test are already gone; a filter hook that
    // captured them must be taken out here before anything can call it again.
    void TearDown() override
    {
        SetZododoSzuresHorog(m_regiSzures);
        // Turns unexpected warnings into failures, with their text as the message. A test that
        // expects warnings has to copy them and clear uzenetek.uzenetek before it ends, or it
        // fails here even though its own checks passed.
        for (const teszt::Uzenet& u : uzenetek.Tipusu(UzenetTipus::Figyelmeztetes))
            ADD_FAILURE() << u.szoveg.toStdString();
        for (const teszt::Uzenet& u : uzenetek.Tipusu(UzenetTipus::Hiba))
            ADD_FAILURE() << u.szoveg.toStdString();
    }

    // An invoice; dates are days from today, kiegyenlites null for unsettled.
    void Szamla(const QString& szam, int kelt, int teljesites, int esedekesseg, std::optional<int> kiegyenlites,
                const QString& brutto, const QString& kiegyenlitve, const QString& jelzo = {},
                std::optional<int> nav = {}, const QString& deviza = u"Ft"_s)
    {
        // The offsets count from the current date, so the overdue and late-payment texts stay the
        // same on whatever day the tests run: an esedekesseg of -3 is three days overdue today.
        const QDate ma = QDate::currentDate();
        // The gross amount is bound three times, for NETTO, BRUTTO and FIZETENDO, with AFA fixed
        // at 0, so the three agree: a brutto of 1000 with a kiegyenlitve of 200 leaves 800 to pay.
        // The numeric casts let the amounts come in as text. With a jelzo the reference number is
        // X-1, so a test that needs the referred invoice must insert one of that number; without
        // it both reference columns are null. A missing settlement date or NAV state is bound as a
        // typed null.
        env.Sql(u"insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, UGYFELNEV, "
                "UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, KIEGYENLITES, NETTO, AFA, "
                "BRUTTO, FIZETENDO, KIEGYENLITVE, TIZEDESBEALLITASOK, NYELVELSO, NYELVMASOD, DEVIZANEM, "
                "PELDANYSZAM, HIVATKOZASJELZO, HIVATKOZASISZAM, NAVSTATUS) values (?, 2024, 1, 'K', 'K', "
                "'Vevő Kft.', 'x', 1, 'x', ?, ?, ?, ?, ?::numeric, 0, ?::numeric, ?::numeric, ?::numeric, '2222', "
                "1, 2, ?, 1, ?, ?, ?)"_s,
                {szam, ma.addDays(kelt).startOfDay(), ma.addDays(teljesites).startOfDay(),
                 ma.addDays(esedekesseg).startOfDay(),
                 kiegyenlites ? QVariant(ma.addDays(*kiegyenlites).startOfDay())
                              : QVariant(QMetaType::fromType<QDateTime>()),
                 brutto, brutto, brutto, kiegyenlitve, deviza, jelzo.isEmpty() ? QVariant() : QVariant(jelzo),
                 jelzo.isEmpty() ? QVariant() : QVariant(u"X-1"_s),
                 nav ? QVariant(*nav) : QVariant(QMetaType::fromType<int>())});
    }

    // Reads the invoice numbers from the model of the open register, so it shows what the filter
    // let through. The order of the list is lost on purpose, to let the tests compare contents
    // without depending on the sort; expected lists must therefore be written in ascending order.
    static QStringList Szamok(const TZododonyilvForm* w)
    {
        QStringList l;
        for (int sor = 0; sor < w->Modell()->rowCount(); ++sor)
            l << w->Modell()->Ertek(sor, u"ZODODOSZAM"_s).toString();
        // Plain string order, so "REGI-LEJART" comes before "STORNO-LEJART" and "K-2" before
        // "S-1".
        l.sort();
        return l;
    }

    // Declared before the environment, so it is constructed first and destroyed last, and can
    // record during the whole life of the environment.
    teszt::UzenetFigyelo uzenetek;
    teszt::TorzsKornyezet env;
    // The filter hook that was installed before the test, held between SetUp and TearDown.
    TZododoSzuresHorog m_regiSzures;
};

// Opens the register in its three ways on the same four invoices. The plain way runs twice, with a
// different date field in the settings, so that the period is seen to move from the issue date to
// the performance date.
TEST_F(ZododonyilvAblakTeszt, HaromNyitasMindegyikSajatListaval)
{
    const int ev = QDate::currentDate().year();
    // Always a day in the previous year. Going back by the day of the year lands on 31 December,
    // and ten more days give 21 December: on the 100th day of the year the offset is -110. With 8
    // added, as in the due date of REGI-LEJART, it is 29 December, still last year.
    const int tavaly = -QDate::currentDate().dayOfYear() - 10;
    // The four rows differ in just what the filters look at. IDEI is issued this year but
    // performed last year, REGI-RENDBEN the other way round, so each date field picks a different
    // one. REGI-LEJART is unsettled and past due; STORNO-LEJART is as well, but its S mark has to
    // keep it out of the overdue list.
    Szamla(u"IDEI"_s, 0, tavaly, 30, {}, u"100"_s, u"0"_s);
    Szamla(u"REGI-LEJART"_s, tavaly, tavaly, tavaly + 8, {}, u"200"_s, u"0"_s, {}, 500);
    Szamla(u"REGI-RENDBEN"_s, tavaly, 0, tavaly, tavaly, u"300"_s, u"300"_s, {}, 1000);
    Szamla(u"STORNO-LEJART"_s, tavaly, tavaly, tavaly, {}, u"-50"_s, u"0"_s, u"S"_s, 1);

    struct Eset {
        TZododonyilvNyitas mod;
        const char16_t* felajanlasMezo;
        QStringList szamok;
        bool szurt;
    };
    // The NAV states chosen above stand on both sides of the limits: 1 and 500 are listed as
    // unfinished, while 1000 and the null of IDEI are not.
    const Eset esetek[] = {
        // the current year by issue date, then by performance date
        {TZododonyilvNyitas::Sima, u"UGYFELNEV", {u"IDEI"_s}, true},
        {TZododonyilvNyitas::Sima, u"TELJESITES", {u"REGI-RENDBEN"_s}, true},
        // every period: overdue unsettled, neither cancelling nor cancelled
        {TZododonyilvNyitas::LejartKintlevoseg, u"", {u"REGI-LEJART"_s}, true},
        // the unfinished NAV states 1 to 999
        {TZododonyilvNyitas::NavFigyelmeztetes, u"", {u"REGI-LEJART"_s, u"STORNO-LEJART"_s}, true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(static_cast<int>(e.mod));
        // Has to be written before the opener runs, which prepares the filter record from the
        // settings. The empty value in the last two cases shows that those ways of opening do not
        // need it.
        SetRegFuggo(true, kSzakasz, u"Számla szűrés felajánlás mező"_s, QString::fromUtf16(e.felajanlasMezo));
        QStringList lista;
        bool szurt = false;
        QString cim;
        // The results are copied out while the register is open, because its model and labels can
        // no longer be asked once the opener has returned. The checks themselves follow outside
        // the step.
        Kesobb([&](TZododonyilvForm* w) {
            lista = Szamok(w);
            szurt = w->szurtlistajelzo->isVisible();
            cim = w->FejlecSzoveg(w->Modell()->rowCount());
        });
        ZododonyilvMegnyitas(nullptr, e.mod);
        EXPECT_EQ(lista, e.szamok);
        EXPECT_EQ(szurt, e.szurt);
        // The number in the caption is the count of listed rows, not of stored invoices: four are
        // in the table, but the first case expects 1 and the last one 2.
        EXPECT_EQ(cim, u"Számlák áttekintése (%1 számla)"_s.arg(e.szamok.size()));
    }
    Q_UNUSED(ev);
}

// With the setting on, the opener asks the filter hook first. A refusal must leave the register
// unopened, a confirmation must open it on the filter the hook has written into the record.
TEST_F(ZododonyilvAblakTeszt, SzuresElobbHaABeallitasKeriEsMegszakitasNemNyit)
{
    Szamla(u"A-1"_s, 0, 0, 30, {}, u"100"_s, u"0"_s);
    SetRegFuggo(true, kSzakasz, u"Kimutatások előtt mindig legyen szűrés"_s, u"1"_s);
    int hivasok = 0;
    bool valasz = false;
    // Stands for the dialog. It sets the invoice number on both calls and answers with the current
    // value of valasz, so the first opening is cancelled and the second confirmed with the same
    // hook.
    SetZododoSzuresHorog([&](QWidget*, TZododoSzuroAdatok& a, TZododoSzuroListak&) {
        ++hivasok;
        a.Zododoszam = u"A-1"_s;
        return valasz;
    });
    bool nyitva = false;
    // A probe for a modal window. Had the register opened, the timer would fire inside its loop
    // and find it; as it must not open, the timer is still waiting when the opener returns, and
    // processEvents below lets it run and find nothing.
    QTimer::singleShot(0, [&] { nyitva = QApplication::activeModalWidget() != nullptr; });
    ZododonyilvMegnyitas(nullptr, TZododonyilvNyitas::Sima);
    QCoreApplication::processEvents();
    EXPECT_EQ(hivasok, 1);
    EXPECT_FALSE(nyitva);

    // The hook holds valasz by reference, so changing it here is enough. The counter then has to
    // reach 2: one question for each opening, none skipped and none repeated.
    valasz = true;
    QStringList lista;
    Kesobb([&](TZododonyilvForm* w) { lista = Szamok(w); });
    ZododonyilvMegnyitas(nullptr, TZododonyilvNyitas::Sima);
    EXPECT_EQ(hivasok, 2);
    EXPECT_EQ(lista, QStringList{u"A-1"_s});
}

// Covers what a row and the footer show: state text, background, NAV text, column visibility, sums
// and sorting. Three invoices stand for three states: not printed, overdue, and settled late.
TEST_F(ZododonyilvAblakTeszt, AllapotSzinLablecRendezesEsKep)
{
    // Adds a second currency, on which the rate and base columns checked below depend; it must be
    // in place before the register builds its columns.
    env.Sql(u"insert into DEVIZANEM (MEGNEVEZES) values ('EUR')"_s);
    Szamla(u"A-1"_s, 0, 0, 0, {}, u"1000"_s, u"0"_s);
    // Due three days ago and unsettled, hence "3 nap" in the state text. A-3 below was due on the
    // same day and settled one day ago, that is two days late, hence "2 nap".
    Szamla(u"A-2"_s, 0, 0, -3, {}, u"2500.5"_s, u"0"_s, {}, 500);
    Szamla(u"A-3"_s, 0, 0, -3, -1, u"400"_s, u"400"_s, {}, 1000);
    // The insert helper sets one printed copy; zero makes A-1 count as not yet printed, which here
    // wins over its being due today and unsettled.
    env.Sql(u"update ZODODO set PELDANYSZAM = 0 where ZODODOSZAM = 'A-1'"_s);
    env.Beallitas(u"NAVONLINE-USER"_s, u"felhasznalo"_s);

    Kesobb([&](TZododonyilvForm* w) {
        TNyilvModell* m = w->Modell();
        ASSERT_EQ(m->rowCount(), 3);
        // the last row is current after opening
        EXPECT_EQ(w->Racs()->currentIndex().row(), 2);
        // Sorting by number puts A-1, A-2 and A-3 in rows 0, 1 and 2, and the fixed row numbers of
        // the checks below rely on it.
        w->Rendezes(u"ZODODOSZAM"_s, u"ASC"_s);
        // Goes through the displayed value, so the calculated columns are compared as the text the
        // grid shows and not as the stored code.
        const auto szoveg = [m](int sor, const char* mezo) {
            return m->MegjelenitettErtek(sor, QString::fromLatin1(mezo));
        };
        EXPECT_EQ(szoveg(0, "ALLAPOT"), u"Még nincs kinyomtatva!"_s);
        EXPECT_EQ(szoveg(1, "ALLAPOT"), u"Lejárt kintlévőség (3 nap)"_s);
        EXPECT_EQ(szoveg(2, "ALLAPOT"), u"Késedelmesen kiegyenlített (2 nap)"_s);
        EXPECT_EQ(szoveg(1, "CALCNAVSTATUS"), u"Hiba: Sikertelen feldolgozás"_s);
        EXPECT_EQ(szoveg(0, "CALCSZLATIPUS"), u"Papír"_s);
        EXPECT_EQ(w->SorSzin(0), Main().SzinZododoNincsNyomtatva);
        // A-2 is overdue and also has a failed NAV state. The state text tells of the overdue
        // debt, but the colour is that of the failed NAV state, which takes precedence for the
        // background.
        EXPECT_EQ(w->SorSzin(1), Main().SzinStatuszSikertelen);
        EXPECT_EQ(w->SorSzin(2), Main().SzinZododoKesedelmesFizeto);
        // two currencies defined: rate and base columns shown, two decimals
        const int arfolyam = m->OszlopIndex(u"ARFOLYAM"_s);
        EXPECT_FALSE(w->Racs()->isColumnHidden(arfolyam));
        EXPECT_FALSE(w->Racs()->isColumnHidden(m->OszlopIndex(u"CALCNAVSTATUS"_s)));
        EXPECT_EQ(m->headerData(arfolyam, Qt::Horizontal).toString(), u"Árfolyam (Ft)"_s);
        EXPECT_EQ(w->OsszTizedes, 2);
        // 1000 + 2500.5 + 400 = 3900.5, written with the two decimals of OsszTizedes. The
        // outstanding sum in the next check leaves out A-3, which is fully paid: 1000 + 2500.5 =
        // 3500.5.
        EXPECT_EQ(w->Lablec(u"BRUTTO"_s), u"3 900,50 Ft"_s);
        EXPECT_EQ(w->Lablec(u"KINTLEVOSEG"_s), u"3 500,50 Ft"_s);
        EXPECT_EQ(w->Lablec(u"ARFOLYAM"_s), u"1,0000"_s);
        // "NAV állapot" orders by the code
        w->Racs()->horizontalHeader()->sectionClicked(m->OszlopIndex(u"CALCNAVSTATUS"_s));
        // The column shows a calculated text, so a click on its header must sort by the stored
        // NAVSTATUS. Ascending, 500 (A-2) comes before 1000 (A-3), and A-1, which has no state,
        // ends up last.
        EXPECT_EQ(w->RendezettMezo, u"NAVSTATUS"_s);
        EXPECT_EQ(szoveg(0, "ZODODOSZAM"), u"A-2"_s);
        EXPECT_EQ(szoveg(1, "ZODODOSZAM"), u"A-3"_s);
        EXPECT_EQ(w->RendezesFelirat->text().contains(u"NAV állapot szerint növekvő"_s), true)
            << w->RendezesFelirat->text().toStdString();

        w->resize(1280, 600);
        const QImage kep = w->grab().toImage();
        EXPECT_TRUE(kep.save(teszt::KimenetFajl(u"zododonyilv.png"_s)));
        // When the variable is set, a second copy of the picture goes to that folder; without it
        // just the test output file is written.
        const QString mappa = qEnvironmentVariable("ZODODO_RIPORT_PNG");
        if (!mappa.isEmpty()) {
            EXPECT_TRUE(kep.save(mappa + u"/zododonyilv.png"_s));
        }
    });
    ZododonyilvMegnyitas(nullptr, TZododonyilvNyitas::Sima);
}

// Exports through the action, with the file chooser and the opening of the file replaced, then
// reads the written file back in two ways. A-1 is issued a day earlier than A-2, so the row order
// in the sheet can be told from the issue date.
TEST_F(ZododonyilvAblakTeszt, ExcelExportAListaSorrendjebenOsszegsorral)
{
    Szamla(u"A-1"_s, -1, 0, 10, {}, u"1000"_s, u"0"_s);
    Szamla(u"A-2"_s, 0, 0, 10, {}, u"250.25"_s, u"0"_s);
    QTemporaryDir dir;
    const QString fajl = dir.filePath(u"lista.xls"_s);
    // The chooser returns a path in the temporary directory and checks the suggested name on the
    // way. Both hooks refer to locals here, so they are put back as soon as the register has
    // closed.
    const ExcelFajlValaszto regiValaszto = SetExcelFajlValaszto([&](QWidget*, const TExcelFajlKerdes& k) {
        EXPECT_EQ(k.JavasoltNev, u"Számlák listája"_s);
        return fajl;
    });
    int megnyitasok = 0;
    const ExcelFajlMegnyito regiMegnyito = SetExcelFajlMegnyito([&](const QString&) {
        ++megnyitasok;
        return true;
    });
    Kesobb([&](TZododonyilvForm* w) { w->Muvelet(u"ExcelAct"_s)->trigger(); });
    ZododonyilvMegnyitas(nullptr, TZododonyilvNyitas::Sima);
    SetExcelFajlValaszto(regiValaszto);
    SetExcelFajlMegnyito(regiMegnyito);

    const std::vector<teszt::Uzenet> kerdesek = uzenetek.Tipusu(UzenetTipus::Kerdes);
    ASSERT_EQ(kerdesek.size(), 1u);
    EXPECT_EQ(kerdesek.front().szoveg, u"Szeretné most megnyitni az XLS táblázatot?"_s);
    // The recorder answers the question with yes, so the opener hook must have been called exactly
    // once; a zero would mean that the answer was not acted on.
    EXPECT_EQ(megnyitasok, 1);
    const teszt::XlsFuzet x = teszt::FreeXLOlvasas(fajl);
    ASSERT_EQ(x.Hiba, FREEXL_OK);
    EXPECT_EQ(x.Cella(0, 0).Ertek.toString(), u"Számlaszám"_s);
    EXPECT_EQ(x.Cella(0, 1).Ertek.toString(), u"Partner neve"_s);
    // ordered by issue date
    EXPECT_EQ(x.Cella(1, 0).Ertek.toString(), u"A-1"_s);
    EXPECT_EQ(x.Cella(2, 0).Ertek.toString(), u"A-2"_s);
    // The issue date has to arrive as a date cell and not as text, otherwise the sheet could not
    // sort or reckon with it.
    EXPECT_EQ(x.Cella(1, 3).Tipus, FREEXL_CELL_DATE);
    // Bruttó is the 11th column; its sum below the rows
    EXPECT_EQ(x.Cella(0, 10).Ertek.toString(), u"Bruttó"_s);
    // Row 0 holds the captions, rows 1 and 2 the invoices, and row 3 the sums. A-2 is in row 2
    // with its 250.25.
    EXPECT_DOUBLE_EQ(x.Cella(2, 10).Ertek.toDouble(), 250.25);
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The sum row is read from the raw records of the workbook stream because the checks need the
    // record type and the bold font besides the value: 1000 + 250.25 = 1250.25.
    const teszt::XlsRekordok r = teszt::RekordOlvasas(teszt::MunkafuzetFolyamFajlbol(f.readAll()));
    EXPECT_EQ(r.Cella(3, 10).Rekord, 0x0006);
    EXPECT_TRUE(r.Cella(3, 10).Felkover);
    EXPECT_DOUBLE_EQ(r.Cella(3, 10).Ertek, 1250.25);
}

} // namespace

namespace {

// The menu as lines: captions without their keys, "-" for separators, submenus indented, a
// disabled item marked with "x ".
QStringList MenuSorok(const QMenu* menu, const QString& behuzas = {})
{
    // Calls itself for submenus with two more spaces, so a nested line carries its depth. The
    // actions are listed as the menu holds them and just their enabled state is looked at; one
    // that is merely set invisible would still appear here.
    QStringList l;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            l << behuzas + u"-"_s;
            continue;
        }
        // Qt keeps a shortcut text after a tab in the caption; the part before the tab is the
        // wording to compare.
        const QString felirat = a->text().section(u'\t', 0, 0);
        l << behuzas + (a->isEnabled() ? QString() : u"x "_s) + felirat;
        if (a->menu())
            l += MenuSorok(a->menu(), behuzas + u"  "_s);
    }
    return l;
}

// Compares both menus line by line for a program-issued and a hand-written invoice. The expected
// texts are written once with marks, and the lists for each case are derived from them, so a new
// menu item is entered in one place.
TEST_F(ZododonyilvAblakTeszt, EgyebEsHelyiMenuASorSzerint)
{
    // a program-issued invoice reported to the service and e-mailed, a hand-written one
    Szamla(u"G-1"_s, 0, 0, 10, {}, u"100"_s, u"0"_s, {}, 1000);
    // Because G-1 already counts as sent, its context menu is expected to offer the withdrawal of
    // the mark ("visszavonása") instead of the marking.
    env.Sql(u"update ZODODO set KIKULDVE = 'T' where ZODODOSZAM = 'G-1'"_s);
    Szamla(u"K-1"_s, 0, 0, 10, {}, u"100"_s, u"0"_s);
    env.Sql(u"update ZODODO set TIPUSINFO = 'K' where ZODODOSZAM = 'K-1'"_s);

    // "+" marks the lines of a program-issued row only, "*" those of the pad and parking settings
    const QStringList egyeb{
        u"x Egyéb funkciók:"_s,
        u"-"_s,
        u"*Új kézi (számlatömbös) számla rögzítése"_s,
        u"*Félretett számla folytatása"_s,
        u"+Módosító (helyesbítő) számla kiállítása"_s,
        u"+Számla beszámítása (pl. előleg)"_s,
        u"+Csoport besorolás módosítása"_s,
        u"-"_s,
        u"Számlák kötegelt nyomtatása"_s,
        u"Számlák kötegelt exportálása PDF-be"_s,
        u"Pénzügyi levelezés"_s,
        u"  Egyenlegközlő nyomtatása"_s,
        u"  Fizetési emlékeztető nyomtatása"_s,
        u"  Fizetési felszólítás nyomtatása"_s,
        u"-"_s,
        u"x Számlából szállítólevél készítése"_s,
        u"x Kapcsolódó szállítólevél megtekintése"_s,
        u"-"_s,
        u"Partner adatlapjának megtekintése"_s,
        u"Érintett termékek megtekintése"_s,
        u"Boríték címzése"_s,
        u"  Kiválasztott partnernek"_s,
        u"  Aktuális táblázat alapján"_s,
        u"Etikett nyomtatás"_s,
        u"  Kiválasztott partnernek"_s,
        u"  Aktuális táblázat alapján"_s,
        u"E-mail küldése"_s,
        u"+  Számla küldése"_s,
        u"+  E-mailben küldöttnek jelölés"_s,
        u"+    Kiválasztott számla"_s,
        u"+    Aktuális táblázat alapján"_s,
        u"  -"_s,
        u"  Egyenlegközlő küldése"_s,
        u"  Fizetési emlékeztető küldése"_s,
        u"  Fizetési felszólítás küldése"_s,
        u"  -"_s,
        u"+-"_s,
        u"+NAV bekötés eseménynapló"_s,
    };
    // The marks work as in the list above, but there is no "*" line here: the two settings do not
    // change the context menu, and both G-1 cases expect the same one.
    const QStringList helyi{
        u"x Számlához kapcsolódó műveletek:"_s,
        u"-"_s,
        u"+Számla megtekintése"_s,
        u"+Csoport besorolás módosítása"_s,
        u"+-"_s,
        u"Meglévő alapján új számla (másolás)"_s,
        u"+Számla beszámítása (pl. előleg)"_s,
        u"+Számla érvénytelenítése (stornózás)"_s,
        u"+Módosító (helyesbítő) számla kiállítása"_s,
        u"-"_s,
        u"Kiegyenlítés"_s,
        u"Pénzügyi levelezés"_s,
        u"  Egyenlegközlő nyomtatása"_s,
        u"  Fizetési emlékeztető nyomtatása"_s,
        u"  Fizetési felszólítás nyomtatása"_s,
        u"-"_s,
        u"x Számlából szállítólevél készítése"_s,
        u"x Kapcsolódó szállítólevél megtekintése"_s,
        u"-"_s,
        u"Partner adatlapjának megtekintése"_s,
        u"Érintett termékek megtekintése"_s,
        u"Boríték címzése"_s,
        u"Etikett nyomtatás a partnernek"_s,
        u"E-mail küldése"_s,
        u"+  Számla küldése"_s,
        u"+  E-mailben küldöttnek jelölés visszavonása"_s,
        u"  -"_s,
        u"  Egyenlegközlő küldése"_s,
        u"  Fizetési emlékeztető küldése"_s,
        u"  Fizetési felszólítás küldése"_s,
        u"+-"_s,
        u"+NAV bekötés eseménynapló"_s,
    };
    // The lines for a row: marks dropped, the marked ones kept only when they apply.
    const auto sorai = [](const QStringList& l, bool gepi, bool beallitasok) {
        // At most one mark is taken off a line, and it stands before the indentation, so "+
        // Számla küldése" becomes "  Számla küldése" and keeps its depth. A "+-" is a separator
        // that belongs to the program-issued rows.
        QStringList r;
        for (QString s : l) {
            if (s.startsWith(u'+')) {
                if (!gepi)
                    continue;
                s.remove(0, 1);
            } else if (s.startsWith(u'*')) {
                if (!beallitasok)
                    continue;
                s.remove(0, 1);
            }
            r << s;
        }
        return r;
    };
    QStringList keziHelyi = sorai(helyi, false, true);
    // The hand-written row has two items of its own. After the "+" lines are gone, the list starts
    // with the title, a separator, the copy line and the next separator at index 3, which is the
    // one found here. Both inserts use this same index, so the later one comes out on top: delete
    // first, then modify, then the separator.
    const qsizetype hely = keziHelyi.indexOf(u"-"_s, 3);
    keziHelyi.insert(hely, u"Számla módosítása"_s);
    keziHelyi.insert(hely, u"Számla törlése"_s);
    struct Eset {
        const char16_t* szam;
        bool beallitasok;
        QStringList egyeb, helyi;
    };
    const Eset esetek[] = {
        {u"G-1", true, sorai(egyeb, true, true), sorai(helyi, true, true)},
        {u"G-1", false, sorai(egyeb, true, false), sorai(helyi, true, false)},
        {u"K-1", true, sorai(egyeb, false, true), keziHelyi},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(QString::fromUtf16(e.szam).toStdString() + (e.beallitasok ? " pads and parking" : ""));
        // Written before each opening, as the register reads both settings for itself; with "0"
        // the lines for hand-written and parked invoices must be missing, not greyed.
        env.Beallitas(u"Számla mentése nyomtatás nélkül"_s, e.beallitasok ? u"1"_s : u"0"_s);
        env.Beallitas(u"Kézi számlák rögzítése"_s, e.beallitasok ? u"1"_s : u"0"_s);
        QStringList egy, hely;
        Kesobb([&](TZododonyilvForm* w) {
            QPoint hol;
            for (int sor = 0; sor < w->Modell()->rowCount(); ++sor) {
                if (w->Modell()->Ertek(sor, u"ZODODOSZAM"_s).toString() == QString::fromUtf16(e.szam)) {
                    w->Racs()->selectRow(sor);
                    // The middle of the row's cell in column 1, in the coordinates of the grid.
                    // The context menu takes its row from this point and not from the selection.
                    hol = w->Racs()->visualRect(w->Modell()->index(sor, 1)).center();
                }
            }
            // The menu is built for the current row when it is shown, so the row has to be
            // selected before. Hiding it after reading keeps an open popup from getting in the way
            // of the next step.
            w->EgyebMenuMegjelenitese();
            egy = MenuSorok(w->EgyebMenu());
            w->EgyebMenu()->hide();
            // the context menu stands on the row under the mouse
            w->Racs()->customContextMenuRequested(hol);
            hely = MenuSorok(w->HelyiMenu());
            w->HelyiMenu()->hide();
        });
        ZododonyilvMegnyitas(nullptr, TZododonyilvNyitas::Sima);
        // Joined into a single text, so that a failure prints both menus in full and the differing
        // line can be seen.
        EXPECT_EQ(egy.join(u'\n').toStdString(), e.egyeb.join(u'\n').toStdString());
        EXPECT_EQ(hely.join(u'\n').toStdString(), e.helyi.join(u'\n').toStdString());
    }
}

} // namespace

namespace {

// Goes through the actions that have to refuse a row and the one that deletes a hand-written
// invoice. The same StornoAct deletes a hand-written invoice after a question, but refuses one
// that has settlements or is already cancelled.
TEST_F(ZododonyilvAblakTeszt, KeziSzamlaTorleseEsAMuveletekElutasitasai)
{
    Szamla(u"K-1"_s, 0, 0, 10, {}, u"100"_s, u"0"_s);
    Szamla(u"K-2"_s, 0, 0, 10, {}, u"100"_s, u"0"_s);
    env.Sql(u"update ZODODO set TIPUSINFO = 'K', UGYFELID = 0 where ZODODOSZAM like 'K-%'"_s);
    // A settlement tied to K-2 by its ID and by the type 'K'. It is what makes K-2 undeletable,
    // while K-1, otherwise the same, can go.
    env.Sql(u"insert into PENZMOZGASOK (PVAGYB, SORSZAM, DEVIZANEM, BEVETEL, DATUM, BIZONYLATSZAM, JOGCIM, UGYFELNEV, "
            "ZODODOTIPUS, ZODODOID, OSSZEG1) select 'B', 0, 'Ft', 10, now(), 'K-2', 'Kiegyenlítés', 'x', 'K', ID, 10 "
            "from ZODODO where ZODODOSZAM = 'K-2'"_s);
    // the one that cancels it makes X-1 a cancelled invoice
    Szamla(u"X-1"_s, 0, 0, 10, {}, u"100"_s, u"0"_s);
    // The S mark makes the insert helper refer to X-1, so this row is the cancelling invoice and
    // the X-1 above it the cancelled one.
    Szamla(u"S-1"_s, 0, 0, 10, {}, u"-100"_s, u"0"_s, u"S"_s);

    // Returns the number of the row that is current after the search, not the one asked for, so
    // the ASSERT at each call notices a row that is not in the list. The search has to be repeated
    // after a deletion, since the rows below have moved up.
    const auto sorra = [](TZododonyilvForm* w, const QString& szam) {
        for (int sor = 0; sor < w->Modell()->rowCount(); ++sor) {
            if (w->Modell()->Ertek(sor, u"ZODODOSZAM"_s).toString() == szam)
                w->Racs()->selectRow(sor);
        }
        return w->Modell()->Ertek(w->Racs()->currentIndex().row(), u"ZODODOSZAM"_s).toString();
    };
    QStringList maradt;
    std::vector<teszt::Uzenet> kerdesek;
    QStringList figyelmeztetesek;
    Kesobb([&](TZododonyilvForm* w) {
        ASSERT_EQ(sorra(w, u"K-1"_s), u"K-1"_s);
        w->Muvelet(u"StornoAct"_s)->trigger();
        // Copied right after the first action, so the front element is the question about K-1 and
        // nothing asked later can mix in.
        kerdesek = uzenetek.Tipusu(UzenetTipus::Kerdes);
        ASSERT_EQ(sorra(w, u"K-2"_s), u"K-2"_s);
        w->Muvelet(u"StornoAct"_s)->trigger();
        // K-2 is still current and its UGYFELID is 0, so there is no partner whose data sheet
        // could be opened, and a warning is expected instead.
        w->Muvelet(u"UAdatlapAct"_s)->trigger();
        ASSERT_EQ(sorra(w, u"X-1"_s), u"X-1"_s);
        w->Muvelet(u"StornoAct"_s)->trigger();
        w->Muvelet(u"HelyesbitAct"_s)->trigger();
        ASSERT_EQ(sorra(w, u"S-1"_s), u"S-1"_s);
        w->Muvelet(u"HelyesbitAct"_s)->trigger();
        // Read before closing: K-1 is gone from the list, and the three refused rows are still
        // there.
        maradt = Szamok(w);
    });
    ZododonyilvMegnyitas(nullptr, TZododonyilvNyitas::Sima);
    for (const teszt::Uzenet& u : uzenetek.Tipusu(UzenetTipus::Figyelmeztetes))
        figyelmeztetesek << u.szoveg;
    // The expected warnings are copied above; without this clearing TearDown would report each of
    // them as a failure. The list compared below is in the order in which the actions were
    // triggered, so moving a step changes it.
    uzenetek.uzenetek.clear();

    ASSERT_GE(kerdesek.size(), 1u);
    EXPECT_EQ(kerdesek.front().cim, u"Számlaszám (K-1)"_s);
    EXPECT_EQ(kerdesek.front().szoveg, u"Biztos benne, hogy törölni szeretné ezt a kézi számlát a nyilvántartásból?"_s);
    EXPECT_EQ(maradt, (QStringList{u"K-2"_s, u"S-1"_s, u"X-1"_s}));
    EXPECT_EQ(figyelmeztetesek,
              (QStringList{u"A kézi számla nem törölhető, mert egy vagy több kiegyenlítés tartozik hozzá!\n"
                           "A kézi számla törlése előtt távolítsa el a kiegyenlítéseket a Kiegyenlítés kezelése "
                           "ablakból!"_s,
                           u"Ennek a partnernek nincs adatlapja!"_s,
                           u"Már érvénytelenített számlát nem lehet ismét érvényteleníteni!"_s,
                           u"Már érvénytelenített számlát nem lehet módosítani (helyesbíteni)!"_s,
                           u"Érvénytelenítő számlát nem lehet módosítani (helyesbíteni)!"_s}));
}

} // namespace

namespace {

// Runs the group change twice on one invoice. Cancel must leave both the group and BUILDNO as they
// were; OK must store the chosen group and leave BUILDNO at 1.
TEST_F(ZododonyilvAblakTeszt, CsoportBesorolasModositasaEsMegse)
{
    Szamla(u"G-1"_s, 0, 0, 10, {}, u"100"_s, u"0"_s);
    env.Sql(u"insert into CSOPORTOK (MEGNEVEZES, TIPUS) values ('Export', 'K'), ('Belföld', 'K')"_s);
    // Gives group and BUILDNO in one text, such as "Export/1", so both are compared at once. An
    // invoice without a group reads "-": without the coalesce the null name would make the whole
    // concatenated text null.
    const auto allapot = [this] {
        return env
            .Sql(u"select coalesce(c.MEGNEVEZES, '-') || '/' || z.BUILDNO from ZODODO z left join CSOPORTOK c "
                 "on c.ID = z.CSOPORT1 where z.ZODODOSZAM = 'G-1'"_s)
            .toString();
    };
    const QString elotte = allapot();
    QStringList lista;
    QString cim;
    Kesobb([&](TZododonyilvForm* w) {
        // Replaces the exec() of the window. The window is only shown, the button is clicked from
        // here, and the result is handed back as if exec() had returned it, so no second modal
        // loop is needed.
        w->CsoportAblakFuttatas = [&](TAdatmodForm& f) {
            f.show();
            cim = f.windowTitle();
            for (int i = 0; i < f.DBCsoport1->count(); ++i)
                lista << f.DBCsoport1->itemText(i);
            f.MegseGomb()->click();
            return f.result();
        };
        w->Muvelet(u"CsopModAct"_s)->trigger();
        // Checked between the two runs, as the state after Cancel could no longer be told once the
        // second run has saved.
        EXPECT_EQ(allapot(), elotte);
        w->CsoportAblakFuttatas = [](TAdatmodForm& f) {
            f.show();
            // Chosen by its caption, so the test does not depend on the ID or the position of the
            // group.
            f.DBCsoport1->setCurrentIndex(f.DBCsoport1->findText(u"Export"_s));
            f.RendbenGomb()->click();
            return f.result();
        };
        w->Muvelet(u"CsopModAct"_s)->trigger();
    });
    ZododonyilvMegnyitas(nullptr, TZododonyilvNyitas::Sima);
    EXPECT_EQ(cim, u"Csoport besorolás módosítása"_s);
    // The groups were inserted as Export, Belföld; the expected order shows that the window lists
    // them by name.
    EXPECT_EQ(lista, (QStringList{u"Belföld"_s, u"Export"_s}));
    EXPECT_EQ(allapot(), u"Export/1"_s);
}

} // namespace

namespace {

// Follows the actions that work on one row or on the whole list with four kinds of invoice: paper,
// electronic with its file name stored, electronic without one, and hand-written. They differ in
// whether they can be marked as sent and in how the batch PDF export treats them.
TEST_F(ZododonyilvAblakTeszt, KikuldveJelolesEtikettEsKotegeltPdf)
{
    Szamla(u"G-PAPIR"_s, 0, 0, 10, {}, u"100"_s, u"0"_s);
    Szamla(u"G-FELTOLTOTT"_s, 0, 0, 10, {}, u"100"_s, u"0"_s);
    Szamla(u"G-VAR"_s, 0, 0, 10, {}, u"100"_s, u"0"_s);
    Szamla(u"K-1"_s, 0, 0, 10, {}, u"100"_s, u"0"_s);
    env.Sql(u"update ZODODO set EZODODOFILE = 'szamla_2.pdf' where ZODODOSZAM = 'G-FELTOLTOTT'"_s);
    env.Sql(u"update ZODODO set EZODODOFILE = 'ELECTRONIC' where ZODODOSZAM = 'G-VAR'"_s);
    env.Sql(u"update ZODODO set TIPUSINFO = 'K' where ZODODOSZAM = 'K-1'"_s);
    // Takes the partner from all four rows, which is what leaves the label printing without data.
    env.Sql(u"update ZODODO set UGYFELID = 0"_s);
    // Reads the flag from the database and not from the grid, so it proves that the change was
    // stored. A null reads "-", a sent invoice "T".
    const auto kikuldve = [this](const char16_t* szam) {
        return env.Sql(u"select coalesce(KIKULDVE, '-') from ZODODO where ZODODOSZAM = ?"_s, {QString::fromUtf16(szam)})
            .toString();
    };
    const auto sorra = [](TZododonyilvForm* w, const QString& szam) {
        for (int sor = 0; sor < w->Modell()->rowCount(); ++sor) {
            if (w->Modell()->Ertek(sor, u"ZODODOSZAM"_s).toString() == szam)
                w->Racs()->selectRow(sor);
        }
    };
    QTemporaryDir mappa;
    QStringList kimenet;
    const auto regiNyomtato = NyomtatoVizsgalat;
    // The check for a printer is a global function object; answering yes makes the test
    // independent of the machine. The former one is put back after the register has closed.
    NyomtatoVizsgalat = [] { return true; };
    Kesobb([&](TZododonyilvForm* w) {
        // the context item toggles; the question of the undo is answered yes by the recorder
        sorra(w, u"G-PAPIR"_s);
        w->Muvelet(u"KikuldveJelolesMenu"_s)->trigger();
        EXPECT_EQ(kikuldve(u"G-PAPIR"), u"T"_s);
        // The row is looked up again before the second click, because the current row may have
        // changed with the marking. The second click then withdraws the mark, and the flag is null
        // again.
        sorra(w, u"G-PAPIR"_s);
        w->Muvelet(u"KikuldveJelolesMenu"_s)->trigger();
        EXPECT_EQ(kikuldve(u"G-PAPIR"), u"-"_s);
        // The whole-list marking is refused when the current row is hand-written, although the
        // action is meant for the whole list: G-VAR is still unmarked after it. Started from G-VAR
        // it marks the program-issued invoices and passes over K-1.
        sorra(w, u"K-1"_s);
        w->Muvelet(u"KikuldveTablazatMenu"_s)->trigger();
        EXPECT_EQ(kikuldve(u"G-VAR"), u"-"_s);
        sorra(w, u"G-VAR"_s);
        w->Muvelet(u"KikuldveTablazatMenu"_s)->trigger();
        EXPECT_EQ(kikuldve(u"G-VAR"), u"T"_s);
        EXPECT_EQ(kikuldve(u"K-1"), u"-"_s);
        // no invoice has a partner
        w->Muvelet(u"EtikettTablazatMenu"_s)->trigger();

        // The chooser answers with a file name, and the export has to use its folder: the output
        // below is expected to get the path of the directory closed by a slash.
        w->PdfMappaValasztas = [&](QWidget*, const QString&) { return mappa.filePath(u"pdfexporthelye.pdf"_s); };
        w->KotegeltSzamlaKimenet = [&](int id, const QString& eszkoz, const QString& hova) {
            kimenet << u"%1 %2 %3"_s.arg(env.Sql(u"select ZODODOSZAM from ZODODO where ID = ?"_s, {id}).toString(),
                                         eszkoz, hova == mappa.path() + u'/' ? u"mappa"_s : hova);
            // Sets the name of the last PDF file, as the replaced output makes no file of its own.
            Main().UtolsoPDFFajl = u"x.pdf"_s;
        };
        w->KotegeltEszamlaLetoltes = [&](int id, const QString&) {
            kimenet << env.Sql(u"select ZODODOSZAM from ZODODO where ID = ?"_s, {id}).toString() + u" letöltés"_s;
        };
        // Two of the four invoices are expected to give output: G-PAPIR is printed to a PDF file,
        // and G-FELTOLTOTT, which has a stored file name, is downloaded. G-VAR and K-1 are passed
        // over.
        w->Muvelet(u"KotegeltPdfMenu"_s)->trigger();
    });
    ZododonyilvMegnyitas(nullptr, TZododonyilvNyitas::Sima);
    NyomtatoVizsgalat = regiNyomtato;
    QStringList figyelmeztetesek, informaciok, kerdesek;
    // Sorted by kind in one pass, each list keeping the order of arrival. The checks take elements
    // with value(), which gives an empty text for a missing one, so a message that did not come
    // fails the comparison without reading past the end.
    for (const teszt::Uzenet& u : uzenetek.uzenetek) {
        if (u.tipus == UzenetTipus::Figyelmeztetes)
            figyelmeztetesek << u.szoveg;
        else if (u.tipus == UzenetTipus::Informacio)
            informaciok << u.szoveg;
        else if (u.tipus == UzenetTipus::Kerdes)
            kerdesek << u.szoveg;
    }
    uzenetek.uzenetek.clear();
    EXPECT_EQ(figyelmeztetesek, (QStringList{u"Kézi számla esetén ez a funkció nem elérhető!"_s,
                                             u"Az etikett nyomtatáshoz nincs elérhető adat! Etikett csak olyan "
                                             "partnernek nyomtatható, aki szerepel a partnernyilvántartásban!"_s}));
    // The first recorded question is that of the withdrawal, so marking a single invoice asks
    // nothing, while withdrawing the mark and marking the whole list do ask.
    EXPECT_EQ(kerdesek.value(0),
              u"Biztos benne, hogy vissza kívánja vonni a kiválasztott számla e-mail küldés állapotát?"_s);
    EXPECT_EQ(kerdesek.value(1), u"Biztos benne, hogy a táblázatban látható összes számlát e-mailben kiküldöttnek "
                                 "kívánja jelölni?\n(A művelet tömegesen nem visszavonható!)"_s);
    kimenet.sort();
    EXPECT_EQ(kimenet, (QStringList{u"G-FELTOLTOTT letöltés"_s, u"G-PAPIR PDFFile mappa"_s}));
    // the downloaded one left no file behind in this test
    EXPECT_EQ(informaciok.value(1), u"A számlák exportálása befejeződött!\n\n- Egyes számlák PDF exportálása/letöltése "
                                    "nem sikerült, próbálja újra!"_s);
    // The chosen folder is remembered with its closing slash.
    EXPECT_EQ(GetRegFuggo(true, kSzakasz, u"Zododo PDF export helye"_s, QString()), mappa.path() + u'/');
}

} // namespace

namespace {

// Opens the envelope window for one invoice and then for the list. The single one is followed as
// far as the laid-out page, the batch one to the point where it finds no address to print.
TEST_F(ZododonyilvAblakTeszt, BoritekEgyenkentEsKotegben)
{
    Szamla(u"B-1"_s, 0, 0, 10, {}, u"100"_s, u"0"_s);
    Szamla(u"B-2"_s, 0, 0, 10, {}, u"100"_s, u"0"_s);
    env.Sql(u"update ZODODO set UGYFELID = 0, UGYFELADATOK = 'Szeged, Tisza u. 3.'"_s);
    env.Beallitas(u"CEG_POSNEV"_s, u"Teszt Kft."_s);
    // No logo is set up, yet the stored sender choice below asks for logo and text. The window is
    // expected to warn, fall back to text and store that choice.
    env.Beallitas(u"LOGO megadva"_s, u"0"_s);
    SetRegFuggo(true, kSzakasz, u"Boríték feladó címzés"_s, u"logo-szöveg"_s);
    SetRegFuggo(true, kSzakasz, u"Boríték méret"_s, u"LC6"_s);
    const auto regiNyomtato = NyomtatoVizsgalat;
    NyomtatoVizsgalat = [] { return true; };
    QString memo, cim, kotegCim, oldal;
    bool cimzettLathato = true;
    QStringList elokepek;
    // Stays at -1 until the batch window has run, which sets it to 0, so the 0 expected at the end
    // means that the window ran and printed nothing, and not that it never opened.
    int nyomtatva = -1;
    Kesobb([&](TZododonyilvForm* w) {
        w->BoritekAblakFuttatas = [&](TBoritekForm& f) {
            // Gets the finished report instead of showing a preview. The elements of the first
            // band are kept as "name:text", and the page is laid out here so that the positions
            // can be checked as text.
            f.Elokep = [&](Riport& r) {
                for (const Elem& e : r.Savok.front().Elemek)
                    elokepek << e.Nev + u':' + e.Szoveg;
                const OldalModell modell = RiportElrendezes(r);
                oldal = OldalModellSzoveg(modell);
                const QImage kep = OldalKep(modell, 0, 96);
                kep.save(teszt::KimenetFajl(u"boritek_nyomat.png"_s));
                if (!qEnvironmentVariableIsEmpty("ZODODO_RIPORT_PNG"))
                    kep.save(QDir(qEnvironmentVariable("ZODODO_RIPORT_PNG")).filePath(u"boritek_nyomat.png"_s));
            };
            f.show();
            // Lets the pending show and layout events run before the window is read and drawn into
            // a picture.
            QApplication::processEvents();
            memo = f.Memo1->toPlainText();
            cim = f.windowTitle();
            const QImage kep = f.grab().toImage();
            kep.save(teszt::KimenetFajl(u"boritek.png"_s));
            if (!qEnvironmentVariableIsEmpty("ZODODO_RIPORT_PNG"))
                kep.save(QDir(qEnvironmentVariable("ZODODO_RIPORT_PNG")).filePath(u"boritek.png"_s));
            // The preview runs on this click and the window is then closed with Cancel, so the
            // result returned is that of Cancel.
            f.RendbenGomb()->click();
            f.MegseGomb()->click();
            return f.result();
        };
        // Either row will do, because both invoices have the same name and address.
        w->Racs()->selectRow(0);
        w->Muvelet(u"BoritekSoloAct"_s)->trigger();
        w->BoritekAblakFuttatas = [&](TBoritekForm& f) {
            nyomtatva = 0;
            f.Nyomtatas = [&](Riport&) { ++nyomtatva; };
            f.show();
            kotegCim = f.windowTitle();
            cimzettLathato = f.CimzettCsoport->isVisible();
            f.RendbenGomb()->click();
            return f.result();
        };
        w->Muvelet(u"BoritekTablazatMenu"_s)->trigger();
    });
    ZododonyilvMegnyitas(nullptr, TZododonyilvNyitas::Sima);
    NyomtatoVizsgalat = regiNyomtato;
    QStringList figyelmeztetesek;
    for (const teszt::Uzenet& u : uzenetek.Tipusu(UzenetTipus::Figyelmeztetes))
        figyelmeztetesek << u.szoveg;
    uzenetek.uzenetek.clear();
    EXPECT_EQ(cim, u"Boríték címzése"_s);
    // The addressee is put in capitals, with the name and the address on separate lines, though
    // the row holds "Vevő Kft." and "Szeged, Tisza u. 3.".
    EXPECT_EQ(memo, u"VEVŐ KFT.\nSZEGED, TISZA U. 3."_s);
    // no logo is set up: the sender goes as text, remembered so
    EXPECT_EQ(GetRegFuggo(true, kSzakasz, u"Boríték feladó címzés"_s, {}), u"szöveg"_s);
    EXPECT_TRUE(elokepek.contains(u"CimzettMemo:VEVŐ KFT.\nSZEGED, TISZA U. 3."_s))
        << elokepek.join(u'|').toStdString();
    EXPECT_TRUE(elokepek.value(0).startsWith(u"FeladoMemo:Teszt Kft."_s)) << elokepek.join(u'|').toStdString();
    // LC6: the addressee at 15 + 76 mm from the left, 15 + 57 mm from the top
    EXPECT_TRUE(oldal.contains(u"1 T 91.0 72.0 65.0 26.0 VEVŐ KFT.\\nSZEGED, TISZA U. 3."_s)) << oldal.toStdString();
    EXPECT_TRUE(oldal.contains(u"1 T 15.0 15.0 71.0 "_s)) << oldal.toStdString();
    EXPECT_EQ(kotegCim, u"Borítékok kötegelt nyomtatása"_s);
    EXPECT_FALSE(cimzettLathato);
    // neither invoice has a partner or a split address
    EXPECT_EQ(nyomtatva, 0);
    // The warning about the logo comes once although the window runs twice; the second message is
    // that of the batch printing.
    EXPECT_EQ(figyelmeztetesek,
              (QStringList{u"A nyomtatás során a feladó csak szövegként fog megjelenni, mert jelenleg a beállításokban "
                           "nincs megadva céges logo!"_s,
                           u"A borítékok nyomtatáshoz nincs elérhető adat! A partner nem szerelepel a "
                           "partnernyilvántartásban és a bizonylat kiállítása nem címbontással történt, így a címzés "
                           "nem állapítható meg automatikusan!"_s}));
}

} // namespace

namespace {

// Takes the payment demand from an overdue invoice through preview, e-mail, a PDF that fails, and
// a kind of letter that has no template. The window is replaced by a new callback for each of the
// first three runs.
TEST_F(ZododonyilvAblakTeszt, FizetesiFelszolitasSzamlabolElokepbenEsEmailben)
{
    // L-1 is 25 days past due with 1000 - 200 = 800 outstanding; L-2 falls due in 20 days with 500
    // outstanding. The shared partner set below lets the window find L-2 when it is started from
    // L-1.
    Szamla(u"L-1"_s, -40, -40, -25, {}, u"1000"_s, u"200"_s);
    Szamla(u"L-2"_s, -5, -5, 20, {}, u"500"_s, u"0"_s);
    env.Sql(u"update ZODODO set UGYFELID = 5"_s);
    // The only template is of the type 'F', which the demand uses. The reminder at the end finds
    // none of its own kind.
    env.Sql(u"insert into MEGJEGYSABLON (MEGNEVEZES, FELSOSABLON, ALSOSABLON, ALAPERTELMEZETT, TIPUS) values "
            "('Első', 'Kérjük, rendezze tartozását!', 'Üdvözlettel', 'T', 'F')"_s);
    QString oldal, cim, lablec;
    QStringList lista, torlesUtan;
    TEmailKuldesAdatok email;
    QString pdfNelkul = u"-"_s;
    bool pdfNelkulNyitva = false;
    Kesobb([&](TZododonyilvForm* w) {
        w->FelszolitasAblakFuttatas = [&](TFelszolitasForm& f) {
            f.Elokep = [&](Riport& r) {
                const OldalModell modell = RiportElrendezes(r);
                oldal = OldalModellSzoveg(modell);
                const QImage kep = OldalKep(modell, 0, 96);
                kep.save(teszt::KimenetFajl(u"felszolitas_nyomat.png"_s));
                if (!qEnvironmentVariableIsEmpty("ZODODO_RIPORT_PNG"))
                    kep.save(QDir(qEnvironmentVariable("ZODODO_RIPORT_PNG")).filePath(u"felszolitas_nyomat.png"_s));
                return true;
            };
            f.show();
            QApplication::processEvents();
            cim = f.windowTitle();
            // Read twice: first as the window opens, with just the overdue L-1, then after the
            // filter is set to the whole debt, with L-2 as well. The footer then has to show 800 +
            // 500 = 1300.
            for (const TFelszolitasSor& s : f.Sorok())
                lista << s.Hivszam;
            f.SzuresValasztas(FelszolitasSzures::Osszes);
            lablec = f.Lablec->text();
            for (const TFelszolitasSor& s : f.Sorok())
                torlesUtan << s.Hivszam;
            const QImage kep = f.grab().toImage();
            kep.save(teszt::KimenetFajl(u"felszolitas.png"_s));
            if (!qEnvironmentVariableIsEmpty("ZODODO_RIPORT_PNG"))
                kep.save(QDir(qEnvironmentVariable("ZODODO_RIPORT_PNG")).filePath(u"felszolitas.png"_s));
            f.RendbenGomb()->click();
            return f.result();
        };
        for (int sor = 0; sor < w->Modell()->rowCount(); ++sor) {
            if (w->Modell()->Ertek(sor, u"ZODODOSZAM"_s).toString() == u"L-1")
                w->Racs()->selectRow(sor);
        }
        w->Muvelet(u"FelszolitasAct"_s)->trigger();
        w->FelszolitasAblakFuttatas = [&](TFelszolitasForm& f) {
            // Gives a path without making a file. That is enough here, as the mail service below
            // just stores what it is handed.
            f.PdfKeszites = [](Riport&) { return u"/tmp/level.pdf"_s; };
            f.show();
            QApplication::processEvents();
            f.RendbenGomb()->click();
            return f.result();
        };
        // Takes the place of the mail composer and keeps the data of the letter. It refers to a
        // local, so it is removed again before the step ends.
        SetEmailKuldesSzolgaltatas([&](const TEmailKuldesAdatok& e, QWidget*) {
            email = e;
            return true;
        });
        w->Muvelet(u"EmailKuldFelszolitasAct"_s)->trigger();
        // a letter whose PDF could not be made opens no composer
        w->FelszolitasAblakFuttatas = [&](TFelszolitasForm& f) {
            f.PdfKeszites = [](Riport&) { return QString(); };
            f.show();
            QApplication::processEvents();
            f.RendbenGomb()->click();
            // An empty path means that no PDF was made: the window must stay open after OK.
            // Nothing else would close it then, so the test rejects it itself.
            pdfNelkulNyitva = f.isVisible();
            f.reject();
            return f.result();
        };
        // The data of the successful letter is put aside and the variable emptied, so that
        // anything found in it after the next run could only come from a mail that should not have
        // been sent. It is restored afterwards for the checks at the end.
        const TEmailKuldesAdatok elso = email;
        email = {};
        w->Muvelet(u"EmailKuldFelszolitasAct"_s)->trigger();
        pdfNelkul = email.FunkcioNev;
        email = elso;
        SetEmailKuldesSzolgaltatas({});
        w->Muvelet(u"FizEmlekeztetoAct"_s)->trigger();
    });
    ZododonyilvMegnyitas(nullptr, TZododonyilvNyitas::Sima);
    EXPECT_EQ(cim, u"Fizetési felszólítás számla alapján"_s);
    EXPECT_EQ(lista, QStringList{u"L-1"_s});
    EXPECT_EQ(torlesUtan, (QStringList{u"L-1"_s, u"L-2"_s}));
    EXPECT_TRUE(lablec.contains(u"1 300"_s)) << lablec.toStdString();
    // L-2 in the page text shows that the letter follows the filter chosen in the window, and 800
    // that it tells the outstanding amount of L-1 and not its gross.
    for (const char16_t* v : {u"L-1", u"L-2", u"800", u"Kérjük, rendezze tartozását!", u"Üdvözlettel"})
        EXPECT_TRUE(oldal.contains(QString::fromUtf16(v))) << QString::fromUtf16(v).toStdString() << "\n"
                                                           << oldal.toStdString();
    // Starts as "-", so an empty text proves both that this run was reached and that the mail
    // service was not called in it.
    EXPECT_TRUE(pdfNelkul.isEmpty());
    EXPECT_TRUE(pdfNelkulNyitva);
    EXPECT_EQ(email.FunkcioNev, u"Fizetési felszólítás küldése"_s);
    EXPECT_EQ(email.Targy, u"Fizetési felszólítás"_s);
    EXPECT_EQ(email.Csatolmany, u"/tmp/level.pdf"_s);
    // The mail carries the number of the invoice it was started from, even though the letter can
    // list others of the same partner.
    EXPECT_EQ(email.BizonylatSzam, u"L-1"_s);
    EXPECT_EQ(email.PartnerId, 5);
    // the reminder has no template of its kind: the window said so and closed
    QStringList figyelmeztetesek;
    for (const teszt::Uzenet& u : uzenetek.Tipusu(UzenetTipus::Figyelmeztetes))
        figyelmeztetesek << u.szoveg;
    uzenetek.uzenetek.clear();
    EXPECT_EQ(figyelmeztetesek.value(0), u"A funkció használatához vigyen fel legalább 1 sablont a "
                                         "Törzsadatok\\Megjegyzés sablonok ablakban!"_s);
}

} // namespace
