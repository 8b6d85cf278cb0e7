/*
 * Drives the list and label print windows the way a user does, from the registers' actions down to
 * the laid-out pages. A step for the modal window is queued before the action is triggered,
 * because the trigger returns only after that window closes. The preview hook is replaced by a
 * function that lays the report out and keeps the pages, whose texts are then checked; one test
 * opens the real preview instead. The fixture replaces the global printer test, fills three
 * partners and turns error messages into failures.
 */
#include "masterdata/ui/listanyomtform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/report/riportfestes.h"
#include "core/report/riportoldal.h"
#include "core/report/ui/nyomtpreview.h"
#include "masterdata/ui/partneretikettform.h"
#include "masterdata/ui/partnernyilv.h"
#include "masterdata/ui/partnerszuresform.h"
#include "masterdata/ui/termeknyilv.h"
#include "masterdata/ui/termekszuresform.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the step on the modal window of the type once the opener's modal loop runs it.
template <class T> void Modalisban(std::function<void(T*)> lepes)
{
    // A zero timer fires when an event loop next runs, here the one of the modal window. The step
    // is captured by value because this function has returned by then; what the step itself
    // captures by reference must live until the window closes.
    QTimer::singleShot(0, [lepes] {
        T* w = qobject_cast<T*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal window is up and when it has another type.
        if (!w) {
            ADD_FAILURE() << "no modal window of the type";
            // An unexpected modal window is closed, otherwise its loop would never end and the
            // test would hang.
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
            return;
        }
        lepes(w);
    });
}

// Collects the texts in page and element order, so positions in the list can be compared. The
// lines of one element become one entry joined by line breaks, and elements without text are left
// out.
QStringList Szovegek(const OldalModell& m)
{
    QStringList s;
    for (const RiportOldal& o : m.Oldalak) {
        for (const OldalElem& e : o.Elemek) {
            if (!e.Sorok.isEmpty())
                s << e.Sorok.join(u'\n');
        }
    }
    return s;
}

class ListaNyomtatasAblakTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The printer test is a global that outlives the fixture, so the old one is kept and put
        // back in TearDown. The replacement makes the tests independent of the printers of the
        // machine.
        m_regiVizsgalat = NyomtatoVizsgalat;
        NyomtatoVizsgalat = [] { return true; };
        SetRegFuggo(true, u"Beállítások"_s, u"Villámszűrés"_s, u"0"_s);
        for (const char* nev : {"Alma Kft.", "Bodza Bt.", "Citrom Zrt."}) {
            // Phone and fax are equal while the billing and postal addresses differ. The list test
            // can thus expect one joined "Tel/Fax" text, and a postal address that is printed
            // although hiding equal addresses is switched on.
            env.Sql(u"insert into UGYFEL (SZLANEV, SZLAIRSZ, SZLAVAROS, SZLACIM, POSNEV, POSIRSZ, POSVAROS, POSCIM, "
                    "TELEFON, FAX) values (?, '6720', 'Szeged', 'Kárász u. 1.', ?, '6720', 'Szeged', 'Pf. 5', "
                    "'62/123-456', '62/123-456')"_s,
                    {QString::fromUtf8(nev), QString::fromUtf8(nev)});
        }
    }
    void TearDown() override
    {
        NyomtatoVizsgalat = m_regiVizsgalat;
        // An error message shown during a test fails it here, even if the test's own checks
        // passed.
        for (const teszt::Uzenet& u : uzenetek.Tipusu(UzenetTipus::Hiba))
            ADD_FAILURE() << u.szoveg.toStdString();
    }

    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet env;
    teszt::UzenetFigyelo uzenetek;

private:
    std::function<bool()> m_regiVizsgalat;
};

// A partner register with its filter reset before the first showing. The filter form is declared
// first because the register takes its address: it is built earlier and destroyed later.
struct PartnerNyilv {
    PartnerNyilv()
    {
        szures.SzuresTorlese();
        szures.SetStatusz(0);
    }
    TPartnerSzuresForm szures;
    TPartnernyilvForm w{&szures};
};

} // namespace

// Prints the partner list twice from one window, first with the preview closed unprinted and then
// printed, and checks the pages and the stored options.
TEST_F(ListaNyomtatasAblakTeszt, PartnerListaARegiszterSoraibolEsAzOpciokMaradnak)
{
    env.Beallitas(u"Lista 1.sor"_s, u"Teszt Kft."_s);
    PartnerNyilv n;
    n.w.show();
    ASSERT_EQ(n.w.Modell()->rowCount(), 3);

    std::vector<OldalModell> kepek;
    bool nyomtatva = false;
    bool nyitvaMaradt = false;
    Modalisban<TPartnernyomtForm>([&](TPartnernyomtForm* f) {
        EXPECT_EQ(f->AblakFejFelirat->text(), u"Partnernyilvántartás nyomtatása"_s);
        EXPECT_EQ(f->RB1->text(), u"Egyszerű partner lista (álló)"_s);
        EXPECT_EQ(f->RB2->text(), u"Részletes partner lista (fekvő)"_s);
        EXPECT_EQ(f->CBAzonosCimRejt->text(), u"Postázási (szállítási) cím elrejtése, ha a számlázási címmel azonos"_s);
        EXPECT_EQ(f->CBAzonosCimRejt->toolTip(), u"Csak a részletes partner listára van hatással!"_s);
        // The defaults: simple list, date, same address hidden, no rules, shading.
        EXPECT_TRUE(f->RB1->isChecked());
        EXPECT_TRUE(f->CBDatum->isChecked());
        EXPECT_TRUE(f->CBAzonosCimRejt->isChecked());
        EXPECT_FALSE(f->CBRacsozas->isChecked());
        EXPECT_TRUE(f->CBSatirozas->isChecked());
        // The layout and the rules are moved away from their defaults, so the stored values
        // checked at the end can only come from this window.
        f->RB2->setChecked(true);
        f->CBRacsozas->setChecked(true);
        // The flag is captured by reference: the first click gets false and must leave the window
        // open, the second gets true and closes it. The pages are laid out inside the hook because
        // the report is a local of RendbenKattintas.
        f->Elokep = [&](Riport& r, int mod) {
            EXPECT_EQ(mod, 0);
            kepek.push_back(RiportElrendezes(r));
            return nyomtatva;
        };
        f->RendbenGomb()->click(); // preview closed without printing
        nyitvaMaradt = f->isVisible();
        nyomtatva = true;
        f->RendbenGomb()->click();
    });
    n.w.Muvelet(u"NyomtatasAct"_s)->trigger();
    EXPECT_TRUE(nyitvaMaradt);
    // An assert, since the code below indexes the first set of pages.
    ASSERT_EQ(kepek.size(), 2u);
    const QStringList s = Szovegek(kepek[0]);
    EXPECT_TRUE(kepek[0].Oldal.Fekvo);
    EXPECT_TRUE(s.contains(u"Teszt Kft."_s));
    EXPECT_TRUE(s.contains(u"( 3 partner )"_s));
    EXPECT_TRUE(s.contains(u"Tel/Fax: 62/123-456"_s));
    EXPECT_TRUE(s.contains(u"6720 Szeged, Pf. 5"_s));
    EXPECT_LT(s.indexOf(u"Alma Kft."_s), s.indexOf(u"Citrom Zrt."_s));
    // The detailed layout is stored as "2" and the switched-on rules as "1".
    EXPECT_EQ(GetRegFuggo(true, u"Nyomtatás"_s, u"Partnernyilvántartás_lista"_s, {}), u"2"_s);
    EXPECT_EQ(GetRegFuggo(true, u"Nyomtatás"_s, u"Partnernyilvántartás_rácsozás"_s, {}), u"1"_s);
}

// Without a printer the action must end in the warning, with no print window opened.
TEST_F(ListaNyomtatasAblakTeszt, NyomtatoNelkulFigyelmeztet)
{
    NyomtatoVizsgalat = [] { return false; };
    PartnerNyilv n;
    n.w.show();
    bool megnyilt = false;
    // If a window does open, this notes it and closes it, so the trigger can return and the test
    // fails instead of hanging.
    QTimer::singleShot(0, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            megnyilt = true;
            m->close();
        }
    });
    n.w.Muvelet(u"NyomtatasAct"_s)->trigger();
    // With no modal loop the timer has not fired yet; it is run here, while the flag it refers to
    // still exists.
    QApplication::processEvents();
    EXPECT_FALSE(megnyilt);
    ASSERT_EQ(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).size(), 1u);
    EXPECT_EQ(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes)[0].szoveg,
              u"Ez a funkció jelenleg nem használható, mert nincs nyomtató telepítve!"_s);
}

TEST_F(ListaNyomtatasAblakTeszt, TermekListaAValasztottArkategoriaval)
{
    env.Beallitas(u"3.egységár név"_s, u"Akció"_s);
    // The third price differs from the first, which is 1000, so the 800 and 1016 in the list show
    // that the chosen category was printed.
    env.Sql(u"update TERMEK set NETTOAR3 = 800, BRUTTOAR3 = 1016 where ID = ?"_s,
            {env.Termek(u"Csavar M6"_s, u"1000"_s)});
    TTermekSzuresForm szures;
    szures.SzuresTorlese();
    TTermeknyilvForm w(&szures);
    w.show();
    ASSERT_EQ(w.Modell()->rowCount(), 1);
    OldalModell kep;
    Modalisban<TTermeknyomtForm>([&](TTermeknyomtForm* f) {
        EXPECT_EQ(f->AblakFejFelirat->text(), u"Szolgáltatás- és cikktörzs nyomtatása"_s);
        EXPECT_EQ(f->RB1->text(), u"Egyszerű lista (álló)"_s);
        ASSERT_EQ(f->EarCombo->count(), 3);
        EXPECT_EQ(f->EarCombo->itemText(0), u"1. egységár"_s);
        EXPECT_EQ(f->EarCombo->itemText(2), u"Akció"_s);
        EXPECT_EQ(f->EarCombo->currentIndex(), 0);
        // The index counts from zero: 2 is the third category, and "2" is also what is stored.
        f->EarCombo->setCurrentIndex(2);
        f->Elokep = [&](Riport& r, int) {
            kep = RiportElrendezes(r);
            return true;
        };
        f->RendbenGomb()->click();
    });
    w.Muvelet(u"NyomtatasAct"_s)->trigger();
    const QStringList s = Szovegek(kep);
    EXPECT_TRUE(s.contains(u"Akció"_s));
    EXPECT_TRUE(s.contains(u"800,00"_s));
    EXPECT_TRUE(s.contains(u"1 016,00"_s));
    EXPECT_TRUE(s.contains(u"Nettó ár (Ft)"_s));
    EXPECT_TRUE(s.contains(u"( 1 tétel )"_s));
    EXPECT_EQ(GetRegFuggo(true, u"Nyomtatás"_s, u"Terméknyilvántartás_earno"_s, {}), u"2"_s);
}

TEST_F(ListaNyomtatasAblakTeszt, EtikettAKivalasztottPartnernekVagyATablazatnak)
{
    PartnerNyilv n;
    n.w.show();
    // Stands on the middle one of the three partners, so neither the first nor the last row could
    // pass for the selected one.
    ASSERT_TRUE(n.w.PozicionalasElotagra(u"SZLANEV"_s, u"Bodza"_s));
    const int bodza = n.w.AktualisId();

    // Goes through both label actions: the selected partner has to give one label, the whole table
    // three.
    for (const bool tablazat : {false, true}) {
        OldalModell kep;
        Modalisban<TPartnerEtikettForm>([&](TPartnerEtikettForm* f) {
            EXPECT_EQ(f->AblakFejFelirat->text(), u"Partner etikett nyomtatása"_s);
            EXPECT_EQ(f->oszlopok->value(), 3);
            EXPECT_EQ(f->sorok->value(), 8);
            EXPECT_EQ(f->elsopozoszlop->maximum(), 3);
            // The number of rows limits the first label's row, so 5 rows lower its maximum to 5;
            // the count then returns to 8 for the printing.
            f->sorok->setValue(5);
            EXPECT_EQ(f->elsopozsor->maximum(), 5);
            f->sorok->setValue(8);
            f->Elokep = [&](Riport& r, int mod) {
                EXPECT_EQ(mod, 3);
                EXPECT_EQ(r.Nyomtato.NyomtatoNev, u"Default"_s);
                kep = RiportElrendezes(r);
                return true;
            };
            if (!tablazat) {
                EXPECT_TRUE(f->grab().save(teszt::KimenetFajl(u"partneretikett.png"_s)));
            }
            f->RendbenGomb()->click();
        });
        n.w.Muvelet(tablazat ? u"EtikettTablazatAct"_s : u"EtikettPartnerAct"_s)->trigger();
        const QStringList s = Szovegek(kep);
        if (tablazat) {
            EXPECT_EQ(s.size(), 3);
        } else {
            // The label is one element of four lines, so it comes back as a single entry.
            EXPECT_EQ(s, QStringList{u"Bodza Bt.\nSzeged\nPf. 5\n6720"_s});
        }
        // Printing, even of the whole table, must not move the register's current row.
        EXPECT_EQ(n.w.AktualisId(), bodza);
    }
}

TEST_F(ListaNyomtatasAblakTeszt, ElokepKepernyokep)
{
    PartnerNyilv n;
    n.w.show();
    ListaFejAdatok fej;
    fej.Sor1 = u"Teszt Kft."_s;
    fej.Szurt = true;
    fej.SzuresLeiras = {u"Partner státusza: aktív"_s};
    Riport r = PartnerListaRiport(PartnerListaOpciok{}, fej, std::make_shared<NyilvModellAdatforras>(*n.w.Modell()));
    bool lapok = false;
    // Queued first, because RiportElokepben blocks until the preview is closed. The reject at the
    // end of the step is what makes it return false.
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<TPreviewForm*>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        lapok = p->OldalakSzama() == 1;
        EXPECT_TRUE(p->NyomtatasBtn->isEnabled());
        EXPECT_TRUE(p->BeallitasokBtn->isVisible());
        EXPECT_TRUE(p->grab().save(teszt::KimenetFajl(u"partnerlista_elokep.png"_s)));
        p->reject();
    });
    EXPECT_FALSE(RiportElokepben(r, 0));
    EXPECT_TRUE(lapok);
    // The page itself, at a readable size.
    EXPECT_TRUE(OldalKep(RiportElrendezes(r), 0, 110).save(teszt::KimenetFajl(u"partnerlista_oldal.png"_s)));
}

namespace {

// Sends a full press and release of Enter. sendEvent delivers at once, so the effect on the focus
// can be checked right after the call.
void Enter(QWidget* cel)
{
    QKeyEvent le(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QApplication::sendEvent(cel, &le);
    QKeyEvent fel(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QApplication::sendEvent(cel, &fel);
}

// With Enter navigation, Enter in every control moves on and never prints; without it, Rendben
// is the default button.
void EnterNavigacioVizsgalata(TAlapAblak& w, int& elokepek, const QList<QWidget*>& vezerlok)
{
    // The setting is global; it is changed for both halves of the check and restored at the end.
    const bool regi = Main().EnterNavigacio;
    Main().EnterNavigacio = false;
    w.show();
    EXPECT_TRUE(w.RendbenGomb()->isDefault());
    w.hide();

    Main().EnterNavigacio = true;
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    EXPECT_FALSE(w.RendbenGomb()->isDefault());
    // Either flag would let Enter press a button in a dialog, so both have to be off on the
    // window's buttons.
    for (QPushButton* g : w.findChildren<QPushButton*>())
        EXPECT_FALSE(g->isDefault() || g->autoDefault()) << g->text().toStdString();
    for (QWidget* v : vezerlok) {
        v->setFocus();
        // Makes sure that the control really took the focus; otherwise the check after Enter would
        // prove nothing.
        ASSERT_EQ(w.focusWidget(), v) << v->metaObject()->className();
        Enter(v);
        EXPECT_NE(w.focusWidget(), v) << v->metaObject()->className();
        EXPECT_TRUE(w.isVisible());
    }
    // Enter on Rendben itself must not print either: the window stays and the preview count is
    // still 0.
    w.RendbenGomb()->setFocus();
    Enter(w.RendbenGomb());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(elokepek, 0);
    Main().EnterNavigacio = regi;
}

} // namespace

TEST_F(ListaNyomtatasAblakTeszt, EnterNavigacioAListakNyomtatasaban)
{
    int elokepek = 0;
    // Counts the previews. The lambda is copied into each window, but the copies share the one
    // counter through the reference.
    const auto elokep = [&elokepek](Riport&, int) {
        ++elokepek;
        return false;
    };
    {
        // Opened without a register, so it has no rows; no report is meant to be built here.
        TPartnernyomtForm p;
        p.Elokep = elokep;
        EnterNavigacioVizsgalata(p, elokepek,
                                 {p.RB1, p.RB2, p.CBDatum, p.CBAzonosCimRejt, p.CBRacsozas, p.CBSatirozas});
    }
    {
        TTermeknyomtForm t;
        t.Elokep = elokep;
        EnterNavigacioVizsgalata(t, elokepek, {t.RB2, t.CBDatum, t.EarCombo, t.CBRacsozas, t.CBSatirozas});
    }
    {
        TPartnerEtikettForm e;
        e.Elokep = elokep;
        EnterNavigacioVizsgalata(e, elokepek,
                                 {e.lapszelesseg, e.laphosszusag, e.lapmargofelso, e.lapmargojobb, e.oszlopok, e.sorok,
                                  e.etikettmargobal, e.elsopozoszlop, e.elsopozsor, e.BetutipusCombo, e.BetumeretCombo,
                                  e.CBnagybetus});
    }
}
