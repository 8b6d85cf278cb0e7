/*
 * Checks the invoice filter dialog on a test database: loading and saving criteria, controls that
 * switch one another, the period menu, the two pickers and the modal opening. The helpers flatten
 * a whole record or tick list into strings, so one comparison covers it and a failure prints the
 * element that differs. Most tests build the dialog directly and drive its widgets. The last one
 * goes through the opening function with a stub in place of the modal run, so no user is needed.
 * The fixture puts the real run back after each test, because that function object is shared by
 * the whole process.
 */
#include "register/ui/zododoszuresform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "masterdata/ui/partnerszuresform.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// Every member of the record as text, to compare two records whole.
QStringList Tagok(const TZododoSzuroAdatok& a)
{
    // An invalid QDate gives an empty text, so two unset dates compare equal.
    auto d = [](const QDate& x) { return x.toString(Qt::ISODate); };
    auto n = [](int x) { return QString::number(x); };
    // The position in the list is the only hint to the member when a comparison fails. A member
    // added to the record has to be added here too, or the round-trip test would not notice its
    // loss.
    return {n(a.UgyfelId),
            n(a.TermekId),
            n(a.UgyfelIdSzerint),
            n(a.TermekIdSzerint),
            a.Zododoszam,
            a.Ugyfelnev,
            a.Felsomegjegyzes,
            a.Alsomegjegyzes,
            a.Termeknev,
            a.Termekkod,
            a.Vtsz,
            a.Mee,
            a.Tetelmegjegyzes,
            d(a.Kelttol),
            d(a.Keltig),
            d(a.Teljesitestol),
            d(a.Teljesitesig),
            d(a.Esedekessegtol),
            d(a.Esedekessegig),
            d(a.Kiegyenlitestol),
            d(a.Kiegyenlitesig),
            a.Zododosorszamtol,
            a.Zododosorszamig,
            a.Nettoartol,
            a.Nettoarig,
            a.Afatol,
            a.Afaig,
            a.Bruttoartol,
            a.Bruttoarig,
            a.Kintlevosegtol,
            a.Kintlevosegig,
            a.Tetelnettotol,
            a.Tetelnettoig,
            a.Tetelafatol,
            a.Tetelafaig,
            a.Tetelbruttotol,
            a.Tetelbruttoig,
            a.Mennyisegtol,
            a.Mennyisegig,
            a.Kedvezmenytol,
            a.Kedvezmenyig,
            a.Egysegartol,
            a.Egysegarig,
            n(a.ZododoszamSzurmod),
            n(a.UgyfelnevSzurmod),
            n(a.FelsomegjegyzesSzurmod),
            n(a.AlsomegjegyzesSzurmod),
            n(a.TermeknevSzurmod),
            n(a.TermekkodSzurmod),
            n(a.VtszSzurmod),
            n(a.MeeSzurmod),
            n(a.TetelmegjegyzesSzurmod),
            n(a.Normal),
            n(a.Storno),
            n(a.Stornozott),
            n(a.Helyesbito),
            n(a.Helyesbitett),
            n(a.Kiegyenlitett),
            n(a.Keskiegyenlitett),
            n(a.Kintlevoseg),
            n(a.LejartKintlevoseg),
            n(a.Tulfizetes),
            a.Egysegarfelirat,
            a.Celbizonylatszam,
            a.Forrasbizonylatszam,
            n(a.Statusz),
            n(a.Kikuldve),
            n(a.ZododoTipus),
            n(a.ZododobolSzallito),
            n(a.SzallitobolZododo)};
}

// A record that differs from the reset one in every member the dialog shows.
TZododoSzuroAdatok MindenMegadva(int ugyfelId, int termekId)
{
    // The two IdSzerint flags are not set here: the dialog does not write them, so the round-trip
    // test sets them itself.
    TZododoSzuroAdatok a;
    a.UgyfelId = ugyfelId;
    a.TermekId = termekId;
    a.Zododoszam = u"AB-12"_s;
    // The apostrophe and the star must come back exactly as typed; loading and saving may neither
    // escape nor strip them.
    a.Ugyfelnev = u"O'Brien*"_s;
    a.Felsomegjegyzes = u"felső"_s;
    a.Alsomegjegyzes = u"alsó"_s;
    a.Termeknev = u"festék"_s;
    a.Termekkod = u"K-1"_s;
    a.Vtsz = u"3208"_s;
    a.Mee = u"db"_s;
    a.Tetelmegjegyzes = u"gyapjú"_s;
    a.Kelttol = QDate(2024, 1, 2);
    a.Keltig = QDate(2024, 2, 3);
    a.Teljesitestol = QDate(2024, 3, 4);
    a.Teljesitesig = QDate(2024, 4, 5);
    a.Esedekessegtol = QDate(2024, 5, 6);
    a.Esedekessegig = QDate(2024, 6, 7);
    a.Kiegyenlitestol = QDate(2024, 7, 8);
    a.Kiegyenlitesig = QDate(2024, 8, 9);
    a.Zododosorszamtol = u"12"_s;
    a.Zododosorszamig = u"1234567"_s;
    // The pointers aim at the members of the local record, so the loop below fills them in place.
    // They are not used after the return.
    QString* szamok[] = {&a.Nettoartol,  &a.Nettoarig,      &a.Afatol,         &a.Afaig,         &a.Bruttoartol,
                         &a.Bruttoarig,  &a.Kintlevosegtol, &a.Kintlevosegig,  &a.Tetelnettotol, &a.Tetelnettoig,
                         &a.Tetelafatol, &a.Tetelafaig,     &a.Tetelbruttotol, &a.Tetelbruttoig, &a.Mennyisegtol,
                         &a.Mennyisegig, &a.Kedvezmenytol,  &a.Kedvezmenyig,   &a.Egysegartol,   &a.Egysegarig};
    // Each amount gets its own value, from 1007,25 for the first to 20007,25 for the twentieth.
    // Two edits wired to each other's members would therefore show up in the comparison.
    int i = 1;
    for (QString* s : szamok)
        *s = QString::number(i++ * 1000 + 7) + u",25"_s;
    // Replaces the 1007,25 of the loop with a negative seven-digit number, so that the sign and
    // two group separators are exercised: the edit must show -1 234 567,89.
    a.Nettoartol = u"-1234567,89"_s;
    a.ZododoszamSzurmod = 2;
    // Index 3 is the "from the register" entry, which goes with the partner id set above. The note
    // boxes have only two entries, so their modes stay at 0.
    a.UgyfelnevSzurmod = 3;
    a.FelsomegjegyzesSzurmod = 0;
    a.AlsomegjegyzesSzurmod = 0;
    a.TermeknevSzurmod = 3;
    a.TermekkodSzurmod = 0;
    a.VtszSzurmod = 2;
    a.MeeSzurmod = 0;
    a.TetelmegjegyzesSzurmod = 0;
    a.Normal = false;
    a.Helyesbitett = false;
    a.Kiegyenlitett = false;
    a.Tulfizetes = false;
    a.Egysegarfelirat = u"Bruttó egységár:"_s;
    a.Celbizonylatszam = u"SZ-1"_s;
    a.Forrasbizonylatszam = u"SZ-2"_s;
    a.Statusz = 0;
    a.Kikuldve = 1;
    a.ZododoTipus = 1;
    // Index 0 is the choice that makes the box of the linked document number visible, so the
    // number set above is shown as well as stored.
    a.ZododobolSzallito = 0;
    a.SzallitobolZododo = 0;
    return a;
}

// One string per row in list order, the caption followed by + for ticked and - for anything else,
// such as "Export+". Comparing the result checks captions, order and ticks together.
QStringList Pipak(const QListWidget* l)
{
    QStringList ki;
    for (int i = 0; i < l->count(); ++i)
        ki << l->item(i)->text() + (l->item(i)->checkState() == Qt::Checked ? u"+"_s : u"-"_s);
    return ki;
}

// Ticks the one row whose caption matches exactly; no match or two equal captions is a failure.
// The function has to return void for ASSERT_EQ, and a failure leaves only this helper, not the
// test that called it.
void Pipal(QListWidget* l, const QString& felirat)
{
    const auto elemek = l->findItems(felirat, Qt::MatchExactly);
    ASSERT_EQ(elemek.size(), 1) << felirat.toStdString();
    elemek.first()->setCheckState(Qt::Checked);
}

// A new fixture object is built for every test, so each starts with its own environment, message
// collector and partner row.
class ZododoSzuresFormTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Main() hands out state that outlives a single test, so the parts that matter here are
        // set to known values first. Two decimals let the quantities such as 15007,25 keep their
        // fraction.
        Main().AblakPoziciok.clear();
        Main().MennyisegTizedes = 2;
        // Only the two groups of type K belong in the invoice group list the tests read. The P and
        // T rows are there to show that groups of other types stay out of it.
        k.Sql(u"insert into CSOPORTOK (ID, MEGNEVEZES, TIPUS) values (41, 'Export', 'K'), (42, 'Belföld', 'K'), "
              "(44, 'Nagyker', 'P'), (45, 'Festék', 'T')"_s);
        // The database generates the id and returns it, so the tests compare with this value and
        // assume no fixed number.
        partner = k.Sql(u"insert into UGYFEL (SZLANEV) values ('Alma Kft.') returning ID"_s).toInt();
    }
    // TearDown runs even after a fatal assertion. Without it a stub that captured a test's local
    // variables by reference would stay installed after those variables are gone.
    void TearDown() override { ZododoSzuresFuttatas() = regiFuttatas; }

    // Copied while the fixture is being constructed, before a test body can replace the run.
    std::function<bool(TZododoSzuresForm&)> regiFuttatas = ZododoSzuresFuttatas();

    teszt::TorzsKornyezet k;
    teszt::UzenetFigyelo figyelo;
    int partner = 0;
};

// Loads a filled record, saves it into a fresh one and compares the two whole. A criterion that
// the dialog drops, rounds or puts into the wrong member makes the lists differ.
TEST_F(ZododoSzuresFormTeszt, BetoltesMentesMindenFeltetelt)
{
    TZododoSzuresForm f;
    // Construction alone makes the dialog the open one; it has not been shown yet.
    EXPECT_EQ(ZododoSzuresForm(), &f);
    TZododoSzuroAdatok be = MindenMegadva(partner, 601);
    TZododoSzuroListak listak;
    f.SzuresAdatokBetoltese(be, listak);
    EXPECT_EQ(f.nettoartol->text(), u"-1 234 567,89"_s) << "shown with groups, kept as a number";
    EXPECT_EQ(f.ugyfelnevszurmod->currentText(), u"törzsből:"_s);
    EXPECT_FALSE(f.celbizonylatszam->isHidden());
    TZododoSzuroAdatok ki;
    ki.UgyfelIdSzerint = true; // the opener's flags pass through
    ki.TermekIdSzerint = true;
    f.SzuresAdatokElmentese(ki, listak);
    // The flags are set on the loaded record only now, after the load. The equality below
    // therefore proves that saving left the target's own flags alone, not that the dialog carried
    // them over.
    be.UgyfelIdSzerint = true;
    be.TermekIdSzerint = true;
    EXPECT_EQ(Tagok(ki), Tagok(be));

    // Zero and blank amounts are no bound.
    f.bruttoartol->setText(u"0,00"_s);
    f.afaig->setText(u""_s);
    f.SzuresAdatokElmentese(ki, listak);
    // A QString comparison treats null and empty as equal, so either form counts as no bound.
    EXPECT_EQ(ki.Bruttoartol, QString());
    EXPECT_EQ(ki.Afaig, QString());
}

// Loads a reset record and checks the tabs, the lists and the default choices, then renders every
// tab into an image.
TEST_F(ZododoSzuresFormTeszt, FulekEsListak)
{
    // Marked as deleted before the load, because the lists are read from the database when the
    // record is loaded.
    k.Sql(u"update CSOPORTOK set TOROLT = 'T' where ID = 42"_s);
    TZododoSzuresForm f;
    TZododoSzuroListak listak;
    f.SzuresAdatokBetoltese(TZododoSzuroAdatok{}, listak);
    QStringList fulek;
    for (int i = 0; i < f.PageControl1->count(); ++i)
        fulek << f.PageControl1->tabText(i);
    // The ampersand marks the letter that Qt uses with Alt, so it has to agree with the shortcut
    // spelled out in the brackets: S, T, C and E.
    EXPECT_EQ(fulek, (QStringList{u"&Számla szerint [ Alt+S ]"_s, u"Számla&tétel szerint [ Alt+T ]"_s,
                                  u"&Csoportosítás szerint [ Alt+C ]"_s, u"&Egyéb feltételek [ Alt+E ]"_s}));
    // The lists are reached by object name, so renaming the widget breaks this lookup. The
    // assertion stops the test before a null pointer is used.
    auto* csop = f.findChild<QListWidget*>(u"Zododocsop1CLB"_s);
    ASSERT_TRUE(csop);
    EXPECT_EQ(Pipak(csop), (QStringList{u"Export-"_s, u"(Üres)-"_s})) << "deleted groups are not listed";
    auto* nav = f.findChild<QListWidget*>(u"NAVSTATUSCLB"_s);
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->item(0)->text(), u"(Üres / Nem érintett)"_s);
    EXPECT_EQ(f.ZododoTipusCombo->currentText(), u"Minden számla"_s);
    EXPECT_EQ(f.ComboSzallitobolZododo->currentText(), u"Mindegy"_s);
    // isHidden reads the widget's own hidden state, so it works although the dialog has not been
    // shown. isVisible would still be false for every widget here.
    EXPECT_TRUE(f.forrasbizonylatszam->isHidden());
    // The partner name has four search modes, the last being "from the register"; the free-text
    // note has only two.
    EXPECT_EQ(f.ugyfelnevszurmod->count(), 4);
    EXPECT_EQ(f.felsomegjegyzesszurmod->count(), 2);
    EXPECT_EQ(f.meeszurmod->objectName(), u"meeszurmod"_s);

    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(nav->parentWidget()->isVisible()) << "no NAV user: no NAV state list";
    // One file name part per tab, in tab order. The loop indexes this array by tab number, so a
    // new tab needs an entry here.
    const char* nevek[] = {"szamla", "tetel", "csoport", "egyeb"};
    for (int i = 0; i < f.PageControl1->count(); ++i) {
        f.PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        const QImage kep = f.grab().toImage();
        EXPECT_GT(kep.width(), 600);
        const QString nev = u"zododoszures_"_s + QString::fromLatin1(nevek[i]) + u".png"_s;
        EXPECT_TRUE(kep.save(teszt::KimenetFajl(nev)));
        // When the variable names a folder, a second copy of each image goes there; unset or
        // empty, it is skipped.
        const QString mappa = qEnvironmentVariable("ZODODO_RIPORT_PNG");
        if (!mappa.isEmpty()) {
            EXPECT_TRUE(kep.save(mappa + u'/' + nev));
        }
    }
}

// OK needs at least one ticked box in the kind group and one in the settlement group. The kind
// group is checked first, and a refusal stops there, so one click gives at most one message.
TEST_F(ZododoSzuresFormTeszt, RendbenEllenorzesei)
{
    const QString jelleg = u"Kérem, határozza meg a számla jellegét legalább 1 szempont szerint!"_s;
    const QString kiegy = u"Kérem, határozza meg a kiegyenlítés jellegét legalább 1 szempont szerint!"_s;
    // What to untick before the click, and the messages and outcome expected after it.
    struct Eset {
        const char* nev;
        bool jellegNincs, kiegyNincs;
        QStringList uzenetek;
        bool elfogadva;
    };
    const Eset esetek[] = {
        {"kind boxes all off", true, false, {jelleg}, false},
        {"settlement boxes all off", false, true, {kiegy}, false},
        {"both off: the kind message only", true, true, {jelleg}, false},
        {"both given", false, false, {}, true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // A collector and a dialog for each case, so neither messages nor ticks carry over to the
        // next one.
        teszt::UzenetFigyelo uf;
        // No record is loaded, so the boxes are as the constructor left them. The last case
        // unticks nothing and is accepted, which means each group starts with at least one tick.
        TZododoSzuresForm f;
        f.show();
        // All five boxes have to go: a single remaining tick would satisfy the check.
        if (e.jellegNincs)
            for (QCheckBox* c : {f.CBNormal, f.CBStorno, f.CBStornozott, f.CBHelyesbito, f.CBHelyesbitett})
                c->setChecked(false);
        if (e.kiegyNincs)
            for (QCheckBox* c :
                 {f.CBKiegyenlitett, f.CBKeskiegyenlitett, f.CBKintlevoseg, f.CBLejartKintlevoseg, f.CBTulfizetes})
                c->setChecked(false);
        f.RendbenGomb()->click();
        QStringList szovegek;
        for (const teszt::Uzenet& u : uf.uzenetek) {
            szovegek << u.szoveg;
            EXPECT_EQ(u.cim, u"Figyelmeztetés"_s);
        }
        EXPECT_EQ(szovegek, e.uzenetek);
        EXPECT_EQ(f.result() == QDialog::Accepted, e.elfogadva);
        // A refused dialog stays open for correction, and only an accepted one closes. It was
        // shown at the start of the case so that this difference can be seen.
        EXPECT_EQ(f.isVisible(), !e.elfogadva);
    }
}

// Covers two dependencies between controls: the manual invoice type locks the storno box and the
// state choices, and the delivery note choice shows or hides the document number box.
TEST_F(ZododoSzuresFormTeszt, KeziSzamlakEsSzallitolevel)
{
    TZododoSzuresForm f;
    // Both controls are first moved away from the values that the manual type forces, so the
    // change below is visible.
    f.CBStorno->setChecked(false);
    f.StatuszCombo->setCurrentIndex(0);
    f.ZododoTipusCombo->setCurrentIndex(3);
    EXPECT_TRUE(f.CBStorno->isChecked());
    EXPECT_FALSE(f.CBStorno->isEnabled());
    EXPECT_EQ(f.StatuszCombo->currentText(), u"Minden számla"_s);
    EXPECT_EQ(f.KikuldveCombo->currentText(), u"Minden számla"_s);
    EXPECT_FALSE(f.StatuszCombo->isEnabled());
    // Leaving the manual type only unlocks the controls. The storno box was unticked at the start
    // and is still ticked here, so the earlier value is not brought back.
    f.ZododoTipusCombo->setCurrentIndex(0);
    EXPECT_TRUE(f.CBStorno->isEnabled());
    EXPECT_TRUE(f.CBStorno->isChecked()) << "the values stay";
    EXPECT_TRUE(f.StatuszCombo->isEnabled());

    f.ComboZododobolSzallito->setCurrentIndex(0);
    EXPECT_FALSE(f.celbizonylatszam->isHidden());
    f.ComboZododobolSzallito->setCurrentIndex(1);
    EXPECT_TRUE(f.celbizonylatszam->isHidden());
}

// Checks the menu's items and then four periods, one for each date pair. The year comes from the
// start date already in the pair, or from today when that date is empty.
TEST_F(ZododoSzuresFormTeszt, IdoszakMenu)
{
    TZododoSzuresForm f;
    QStringList elemek;
    // Separators are actions too, with no period behind them, so they are left out.
    for (QAction* a : f.DatumMenu->actions())
        if (!a->isSeparator())
            elemek << a->text();
    EXPECT_EQ(elemek, (QStringList{u"Január"_s, u"Február"_s, u"Március"_s, u"Április"_s, u"Május"_s, u"Június"_s,
                                   u"Július"_s, u"Augusztus"_s, u"Szeptember"_s, u"Október"_s, u"November"_s,
                                   u"December"_s, u"1. negyedév"_s, u"2. negyedév"_s, u"3. negyedév"_s,
                                   u"4. negyedév"_s, u"1. félév"_s, u"2. félév"_s, u"Teljes év"_s}));
    struct Eset {
        const char* elem;
        int tag;
        QDate tol;
        QDate varTol, varIg;
    };
    const int ev = QDate::currentDate().year();
    // With 2024-11-05 in the start box, HO02 keeps the year and gives 2024-02-01 to 2024-02-29,
    // the leap day included. N3 with 2023-01-01 gives 2023-07-01 to 2023-09-30. The EV case starts
    // from an empty date and so falls back to the current year.
    const Eset esetek[] = {
        {"DatumPopup_F2", 1, QDate(2024, 3, 10), QDate(2024, 7, 1), QDate(2024, 12, 31)},
        {"DatumPopup_HO02", 2, QDate(2024, 11, 5), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"DatumPopup_N3", 3, QDate(2023, 1, 1), QDate(2023, 7, 1), QDate(2023, 9, 30)},
        {"DatumPopup_EV", 4, QDate(), QDate(ev, 1, 1), QDate(ev, 12, 31)},
    };
    // The order follows the tags 1 to 4, since the loop takes the pair at tag - 1.
    const std::pair<QDateEdit*, QDateEdit*> parok[] = {{f.kelttol, f.keltig},
                                                       {f.teljesitestol, f.teljesitesig},
                                                       {f.esedekessegtol, f.esedekessegig},
                                                       {f.kiegyenlitestol, f.kiegyenlitesig}};
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.elem);
        auto [tol, ig] = parok[e.tag - 1];
        f.SetDatum(tol, e.tol);
        // One menu serves all four pairs, and the tag tells which pair to fill. It has to be set
        // before the item is triggered.
        f.DatumMenuTag = e.tag;
        QAction* a = f.DatumMenu->findChild<QAction*>(QString::fromLatin1(e.elem));
        ASSERT_TRUE(a);
        a->trigger();
        EXPECT_EQ(f.Datum(tol), e.varTol);
        EXPECT_EQ(f.Datum(ig), e.varIg);
    }
    // The first case wrote this date and the three later ones used other tags, so it must still be
    // there.
    EXPECT_EQ(f.Datum(f.keltig), QDate(2024, 12, 31)) << "each pair by its tag";
}

// Follows the partner id through a search by name, a second search by id, and a change of the
// text.
TEST_F(ZododoSzuresFormTeszt, PartnerKereses)
{
    TZododoSzuresForm f;
    // Starts at -1 so that a picker that was never called differs from one that was called with id
    // 0.
    int kert = -1;
    QString kertNev;
    // Stands in for the picker window: it records what it was asked and answers with the fixture's
    // partner.
    f.PartnerValaszto = [&](QWidget*, int id, const QString& nev) {
        kert = id;
        kertNev = nev;
        return partner;
    };
    f.ugyfelnev->setText(u"alm"_s);
    f.PartnerKeresesActExecute();
    EXPECT_EQ(kert, 0);
    EXPECT_EQ(kertNev, u"alm"_s);
    // The picker returns only an id, so the full name shown here has to come from the partner's
    // database row.
    EXPECT_EQ(f.ugyfelnev->text(), u"Alma Kft."_s);
    EXPECT_EQ(f.ugyfelnevszurmod->currentText(), u"törzsből:"_s);
    EXPECT_EQ(f.SzuroPartnerId, partner) << "the id survives the name and mode the search writes";
    f.PartnerKeresesActExecute();
    EXPECT_EQ(kert, partner);
    EXPECT_EQ(kertNev, QString()) << "with an id the name is not searched";
    // Setting the text from code also counts as typing and clears the id. The search writes the
    // name itself, so it has to end with the id in place in spite of that.
    f.ugyfelnev->setText(u"Alma"_s);
    EXPECT_EQ(f.SzuroPartnerId, 0) << "typing clears the picked partner";
}

// The same path for products, with a cancelled picker first.
TEST_F(ZododoSzuresFormTeszt, TermekKeresesEsElvetettValasztas)
{
    const int termek = k.Termek(u"Festék, fehér"_s);
    TZododoSzuresForm f;
    int kert = -1;
    QString kertNev;
    // Captured by reference, so one stub can answer 0 for a cancel first and a real id later.
    int valasz = 0;
    f.TermekValaszto = [&](QWidget*, int id, const QString& nev) {
        kert = id;
        kertNev = nev;
        return valasz;
    };
    f.termeknev->setText(u"fest"_s);
    f.TermekKeresesActExecute();
    EXPECT_EQ(kertNev, u"fest"_s);
    EXPECT_EQ(f.termeknev->text(), u"fest"_s) << "a cancelled picker changes nothing";
    EXPECT_EQ(f.SzuroTermekId, 0);

    valasz = termek;
    f.TermekKeresesActExecute();
    // The cancelled attempt stored no id, so the second search starts from 0 again.
    EXPECT_EQ(kert, 0);
    EXPECT_EQ(f.termeknev->text(), u"Festék, fehér"_s);
    EXPECT_EQ(f.termeknevszurmod->currentText(), u"törzsből:"_s);
    EXPECT_EQ(f.SzuroTermekId, termek);
    EXPECT_EQ(f.SzuroPartnerId, 0) << "the product picker leaves the partner alone";
    f.TermekKeresesActExecute();
    EXPECT_EQ(kert, termek);
    EXPECT_EQ(kertNev, QString()) << "with an id the name is not searched";
}

// Runs the whole opening several times on the same record and lists, changing the groups in
// between, and ends with an attempt while another dialog is open.
TEST_F(ZododoSzuresFormTeszt, MegnyitasPipakErtekSzerintEsSzuresKi)
{
    TZododoSzuroAdatok adatok;
    TZododoSzuroListak listak;
    // The stub plays the user: it works on the loaded dialog and returns true in place of OK.
    ZododoSzuresFuttatas() = [](TZododoSzuresForm& w) {
        auto* l = w.findChild<QListWidget*>(u"Zododocsop1CLB"_s);
        Pipal(l, u"Export"_s);
        Pipal(l, u"(Üres)"_s);
        w.szamlaszam->setText(u"A-1"_s);
        return true;
    };
    ASSERT_TRUE(ZododoSzuresAblakMegnyitasa(nullptr, adatok, listak));
    EXPECT_EQ(adatok.Zododoszam, u"A-1"_s);
    QStringList kijelolt;
    for (const TSzuresCsopRecord& r : listak.Zododocsop1Szures)
        if (r.Kijelolt)
            kijelolt << r.Ertek;
    // The saved value is the group id as text, and the "(Üres)" row is stored as 0.
    EXPECT_EQ(kijelolt, (QStringList{u"41"_s, u"0"_s}));

    // A new group sorts first; the ticks follow the values, not the positions.
    k.Sql(u"insert into CSOPORTOK (ID, MEGNEVEZES, TIPUS) values (46, 'Aaa', 'K')"_s);
    // Removes the ticked Export group. Its old second place now belongs to Belföld, which would
    // wrongly appear ticked if ticks were matched by position.
    k.Sql(u"update CSOPORTOK set TOROLT = 'T' where ID = 41"_s);
    QStringList lathato;
    // The ticks are copied out while the run has the dialog in hand, so that they can be checked
    // after the opening has returned.
    ZododoSzuresFuttatas() = [&](TZododoSzuresForm& w) {
        lathato = Pipak(w.findChild<QListWidget*>(u"Zododocsop1CLB"_s));
        return true;
    };
    ASSERT_TRUE(ZododoSzuresAblakMegnyitasa(nullptr, adatok, listak));
    EXPECT_EQ(lathato, (QStringList{u"Aaa-"_s, u"Belföld-"_s, u"(Üres)+"_s}));

    // "Szűrés KI" and then Cancel: the opener keeps its criteria.
    ZododoSzuresFuttatas() = [&](TZododoSzuresForm& w) {
        w.SzuresKiActExecute();
        lathato = Pipak(w.findChild<QListWidget*>(u"Zododocsop1CLB"_s));
        EXPECT_EQ(w.szamlaszam->text(), QString());
        EXPECT_EQ(w.szamlaszamszurmod->currentText(), u"pontosan:"_s);
        EXPECT_EQ(w.ugyfelnevszurmod->currentText(), u"kezdődik:"_s);
        EXPECT_EQ(w.egysegarfelirat->text(), u"Nettó egységár:"_s);
        // False stands for Cancel, so the cleared state must not be written back.
        return false;
    };
    EXPECT_FALSE(ZododoSzuresAblakMegnyitasa(nullptr, adatok, listak));
    EXPECT_EQ(lathato, (QStringList{u"Aaa-"_s, u"Belföld-"_s, u"(Üres)-"_s}));
    EXPECT_EQ(adatok.Zododoszam, u"A-1"_s);
    // The last row is "(Üres)": its tick was cleared in the dialog but remains in the opener's
    // list.
    EXPECT_TRUE(listak.Zododocsop1Szures.last().Kijelolt);

    // One dialog at a time.
    TZododoSzuresForm nyitott;
    nyitott.setWindowTitle(ZododoSzuresCim);
    // Drops whatever was collected earlier, so the count below covers only the refused opening.
    figyelo.uzenetek.clear();
    // The stub still installed would answer false as well, so the single warning is what shows
    // that the opening was refused.
    EXPECT_FALSE(ZododoSzuresAblakMegnyitasa(nullptr, adatok, listak));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek.front().szoveg,
              u"Ez a funkció jelenleg nem használható, mert a(z) \"Számlák szűrése\" ablak a háttérben nyitva van!"_s);
    EXPECT_EQ(figyelo.uzenetek.front().cim, u"Figyelmeztetés"_s);
}

} // namespace
