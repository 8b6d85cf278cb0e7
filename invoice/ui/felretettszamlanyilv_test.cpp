/*
 * Drives the parked drafts window and its continue loop on a test database holding two drafts and
 * an issued invoice. The window is really shown, since showing it loads the list and sets the
 * e-mail action, and is then worked through its actions, signals and buttons. Printing, mailing
 * and the invoice window are replaced by recorders where a test reaches them. Messages are
 * collected by a watcher, and an error message fails the test at teardown.
 */
#include "invoice/ui/felretettszamlanyilv.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "tests/common/beszamitas_tesztadat.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

using teszt::TaroltSzamla;

// Drafts of KATA (Alma Kft., 2024-05-02, two lines) and of MASIK (Körte Bt., 2024-05-20, no
// lines), an issued invoice.
class FelretettAblakTeszt : public ::testing::Test {
protected:
    // Clears the saved grid layout, so that columns stored by an earlier run cannot alter the
    // expected titles, and turns on the setting that puts the cursor on the first row.
    void SetUp() override
    {
        SetRegFuggo(true, QStringLiteral("GridParameter"), QStringLiteral("Felretettszamlak"), QString());
        SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Számlák áttekintésénél ugrás az elejére"),
                    QStringLiteral("1"));
        // Home amounts are shown without decimals, which the expected texts such as "12 345" rely
        // on.
        Main().FoDevizaTizedesVeg = 0;
        kata = Vazlat(QStringLiteral("FELRE-AAAAAAA"), QStringLiteral("Alma Kft."), QStringLiteral("KATA"),
                      QDate(2024, 5, 2));
        teszt::TetelBeszuras(k, kata, QStringLiteral("Alma"), QStringLiteral("2"), QStringLiteral("1000"),
                             QStringLiteral("270"));
        masik = Vazlat(QStringLiteral("FELRE-BBBBBBB"), QStringLiteral("Körte Bt."), QStringLiteral("MASIK"),
                       QDate(2024, 5, 20));
        // An issued invoice in the same table. It must never show up in the list, so the title
        // counts 2 and not 3.
        TaroltSzamla s;
        s.Szam = QStringLiteral("A2024/00001");
        teszt::SzamlaBeszuras(k, s);
    }
    // Catches error messages that a test did not look for, such as a database error shown by the
    // window while the test goes on.
    void TearDown() override
    {
        for (const teszt::Uzenet& u : uzenetek.Tipusu(UzenetTipus::Hiba))
            ADD_FAILURE() << u.szoveg.toStdString();
    }

    // Inserts a draft, which type F tells apart from an issued invoice. Net 12345 and tax 3333.15
    // make 15678.15, so the amount tests can see whether the fraction is dropped.
    int Vazlat(const QString& szam, const QString& partner, const QString& keszito, const QDate& kelt)
    {
        TaroltSzamla s;
        s.Szam = szam;
        s.Tipus = QStringLiteral("F");
        s.UgyfelNev = partner;
        s.Felhasznalo = keszito;
        s.Kelt = kelt;
        s.Netto = QStringLiteral("12345");
        s.Afa = QStringLiteral("3333.15");
        s.Tizedes = QStringLiteral("2000"); // the forint of the company has no decimals
        return teszt::SzamlaBeszuras(k, s);
    }

    // Takes the titles from the grid's model and leaves out hidden columns, so it tests what
    // OszlopokIgazitasa did and not just the column definitions.
    static QStringList LathatoCimek(TFelretettZododonyilvForm& f)
    {
        const QAbstractItemModel* m = f.Racs()->model();
        QStringList cimek;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (!f.Racs()->isColumnHidden(c))
                cimek << m->headerData(c, Qt::Horizontal).toString();
        }
        return cimek;
    }

    // Returns one column as displayed text, row by row, which shows the sort order and the
    // formatting together.
    static QStringList Lista(TFelretettZododonyilvForm& f, const QString& mezo)
    {
        QStringList l;
        for (int r = 0; r < f.Modell()->rowCount(); ++r)
            l << f.Modell()->MegjelenitettErtek(r, mezo);
        return l;
    }

    teszt::TorzsKornyezet k;
    teszt::UzenetFigyelo uzenetek;
    int kata = 0;
    int masik = 0;
};

TEST_F(FelretettAblakTeszt, ListsTheDraftsSortsAndChooses)
{
    TFelretettZododonyilvForm f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Félretett számla piszkozatok áttekintése (2 db)"));
    EXPECT_EQ(Lista(f, QStringLiteral("UGYFELNEV")), (QStringList{"Alma Kft.", "Körte Bt."}));
    EXPECT_EQ(Lista(f, QStringLiteral("KELT")), (QStringList{"2024.05.02.", "2024.05.20."}));
    // One currency: the amounts with the home total decimals, no rate or home amounts.
    EXPECT_EQ(Lista(f, QStringLiteral("NETTO")).first(), QStringLiteral("12 345"));
    EXPECT_EQ(LathatoCimek(f), (QStringList{"Partner neve", "Fizetési mód", "Kelt", "Teljesítés", "Fiz. határidő",
                                            "Pénzn.", "Nettó", "ÁFA", "Bruttó", "Csoport"}));
    EXPECT_GE(f.minimumWidth(), 800);
    // KATA's draft has the earlier date and the list starts in ascending order of KELT, so the
    // first row is hers.
    EXPECT_EQ(f.AktualisId(), kata); // "ugrás az elejére"
    // The picture is only saved for a person to look at; nothing compares it.
    f.grab().save(teszt::KimenetFajl(QStringLiteral("felretettszamlak.png")));

    // A click on "Kelt", the sort column, turns it descending.
    const int keltOszlop = f.Modell()->OszlopIndex(QStringLiteral("KELT"));
    // Emits the header's signal directly, so the test does not depend on where the column stands
    // on the screen.
    emit f.Racs()->horizontalHeader()->sectionClicked(keltOszlop);
    EXPECT_EQ(Lista(f, QStringLiteral("UGYFELNEV")), (QStringList{"Körte Bt.", "Alma Kft."}));
    EXPECT_TRUE(f.RendezesFelirat->text().contains(QStringLiteral("Kelt szerint csökkenő")))
        << f.RendezesFelirat->text().toStdString();

    // The context menu: its heading, preview, e-mail and delete.
    emit f.Racs()->customContextMenuRequested(QPoint(5, 5));
    QStringList menu;
    for (QAction* a : f.HelyiMenu()->actions()) {
        // The text after the tab is the shortcut, which is cut off so that only the label is
        // compared. The refresh is missing from the expected list because it was given no context
        // menu text.
        if (!a->isSeparator())
            menu << a->text().section(u'\t', 0, 0);
    }
    f.HelyiMenu()->hide();
    EXPECT_EQ(menu, (QStringList{"Kapcsolódó műveletek:", "Nyomtatási előkép", "Számla piszkozat küldése e-mailben",
                                 "Számla piszkozat törlése"}));

    // The cursor is put on a known draft first, since the re-sorting has changed the rows.
    ASSERT_TRUE(f.Pozicionalas(masik));
    f.KivalasztasGomb->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.KivalasztottId, masik);
}

TEST_F(FelretettAblakTeszt, AnotherUsersDraftIsNotContinuedWithoutTheEditRight)
{
    const int id = k.KorlatozottFelhasznalo({QStringLiteral("USER_OWNEDIT")});
    (void)id;
    TFelretettZododonyilvForm f;
    f.show();
    QApplication::processEvents();
    ASSERT_TRUE(f.Pozicionalas(masik));
    f.KivalasztasGomb->click();
    // A refusal must neither close the window nor leave an id behind.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.KivalasztottId, 0);
    EXPECT_EQ(uzenetek.Szovegek(),
              QStringList{QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!")});
    // The same window then accepts KATA's draft, so the earlier refusal has not blocked it.
    ASSERT_TRUE(f.Pozicionalas(kata));
    f.KivalasztasGomb->click();
    EXPECT_EQ(f.KivalasztottId, kata);
}

TEST_F(FelretettAblakTeszt, DeleteAndSampleActions)
{
    std::vector<std::tuple<int, QString, int, QString>> nyomtatasok;
    std::vector<TFelretettEmail> levelek;
    TFelretettZododonyilvForm f;
    f.Nyomtatas = [&](int id, const QString& eszkoz, int mod, const QString& tabla) {
        nyomtatasok.emplace_back(id, eszkoz, mod, tabla);
        // Stands in for the PDF that a real print would leave. The form clears this path before an
        // e-mail print and reads it afterwards, so setting it earlier would not reach the mail.
        Main().UtolsoPDFFajl = QStringLiteral("/tmp/Minta - Alma Kft.pdf");
        return true;
    };
    // Has to be assigned before show(), because showEvent enables the e-mail action only when a
    // handler is present.
    f.EmailKuldes = [&](const TFelretettEmail& e) { levelek.push_back(e); };
    f.show();
    QApplication::processEvents();

    // A draft without lines: no sample, but it can be deleted.
    ASSERT_TRUE(f.Pozicionalas(masik));
    f.Muvelet(QStringLiteral("ElokepAct"))->trigger();
    // The draft has no lines, so the check stops the action before the print is called.
    EXPECT_TRUE(nyomtatasok.empty());
    f.Muvelet(QStringLiteral("TorolAct"))->trigger();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Félretett számla piszkozatok áttekintése (1 db)"));
    // Three rows were inserted and one draft deleted, which leaves KATA's draft and the issued
    // invoice.
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from zododo")).toInt(), 2);

    // No positioning is needed: only KATA's draft is left in the list, so both actions work on it.
    f.Muvelet(QStringLiteral("ElokepAct"))->trigger();
    f.Muvelet(QStringLiteral("EmailkuldAct"))->trigger();
    ASSERT_EQ(nyomtatasok.size(), 2u);
    EXPECT_EQ(nyomtatasok[0], std::make_tuple(kata, QStringLiteral("Screen"), 100, QStringLiteral("zododo")));
    EXPECT_EQ(nyomtatasok[1], std::make_tuple(kata, QStringLiteral("PDFFile"), 100, QStringLiteral("zododo")));
    ASSERT_EQ(levelek.size(), 1u);
    EXPECT_EQ(levelek[0].UgyfelNev, QStringLiteral("Alma Kft."));
    // The total of 15678.15 appears without its fraction, following the draft's own decimal
    // settings and not the grid's.
    EXPECT_EQ(levelek[0].Osszeg, QStringLiteral("15 678 Ft"));
    EXPECT_EQ(levelek[0].Csatolmany, QStringLiteral("/tmp/Minta - Alma Kft.pdf"));
    EXPECT_EQ(levelek[0].Targy, QStringLiteral("Számla piszkozat"));
    EXPECT_EQ(levelek[0].FunkcioNev, QStringLiteral("Számla piszkozat küldése"));
    // A sample never counts as printing.
    EXPECT_EQ(k.Sql(QStringLiteral("select peldanyszam from zododo where id = ?"), {kata}).toInt(), 0);
    // The second text is the question asked before deleting. The draft is gone, so it was answered
    // with yes. Neither the preview nor the e-mail of KATA's draft adds a message.
    EXPECT_EQ(uzenetek.Szovegek(),
              (QStringList{QStringLiteral("Ez a funkció jelenleg nem elérhető, mert a bizonylathoz még nem rendelt "
                                          "tételeket!"),
                           QStringLiteral("Biztos benne, hogy törölni szeretné ezt a számla piszkozatot?")}));
}

TEST_F(FelretettAblakTeszt, EmptyRegisterDoesNothingAndChoosesNone)
{
    // Removes just the drafts. The issued invoice stays in the table, so an empty list also shows
    // that it is filtered out.
    k.Sql(QStringLiteral("delete from zododo where tipusinfo = 'F'"));
    TFelretettZododonyilvForm f;
    f.Nyomtatas = [](int, const QString&, int, const QString&) {
        ADD_FAILURE() << "printed";
        return false;
    };
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Félretett számla piszkozatok áttekintése (0 db)"));
    for (const char* nev : {"ElokepAct", "TorolAct"})
        f.Muvelet(QString::fromLatin1(nev))->trigger();
    // No handler was assigned and no mail service is installed in this test, so the action is
    // disabled whatever the list holds.
    EXPECT_FALSE(f.Muvelet(QStringLiteral("EmailkuldAct"))->isEnabled());
    // The button works without a row: the window closes as accepted, and the id of 0 tells the
    // caller that there is nothing to continue.
    f.KivalasztasGomb->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.KivalasztottId, 0);
    EXPECT_TRUE(uzenetek.uzenetek.empty());
}

TEST_F(FelretettAblakTeszt, ContinueLoopReopensUntilAnInvoiceIsSaved)
{
    // First the list chooses a draft deleted meanwhile, then KATA's draft whose invoice window
    // is cancelled, then KATA's again, saved.
    std::vector<int> valasztasok{masik, kata, kata};
    std::vector<int> kiallitasok;
    // Makes the first choice stale before the loop starts, as if another user had deleted the
    // draft while the list was open.
    k.Sql(QStringLiteral("delete from zododo where id = ?"), {masik});
    size_t kor = 0;
    const int mentett = FelretettZododoFolytatasa(
        nullptr,
        [&](TFelretettZododonyilvForm& w) {
            // While the list runs, the window must be registered as the single open instance. This
            // also holds in later rounds, after the earlier window was destroyed.
            EXPECT_EQ(FelretettZododonyilvForm(), &w);
            // The choice is set directly, as the window is never shown here. A fourth round would
            // make at() throw instead of looping on.
            w.KivalasztottId = valasztasok.at(kor++);
            return true;
        },
        [&](int id) {
            kiallitasok.push_back(id);
            // The first call returns 0, like a cancelled invoice window, and the second returns
            // 77. The rounds are therefore masik refused by the recheck, kata cancelled, kata
            // saved.
            return kiallitasok.size() == 2 ? 77 : 0;
        });
    EXPECT_EQ(mentett, 77);
    // The deleted draft is not in this list, so the recheck stopped it before the invoice window.
    EXPECT_EQ(kiallitasok, (std::vector<int>{kata, kata}));
    EXPECT_EQ(uzenetek.Szovegek(), QStringList{QStringLiteral("A kiválasztott számla piszkozatot egy másik felhasználó "
                                                              "időközben törölte vagy módosította!")});

    // Leaving the list ends the loop; a user barred from issuing and parking does not get it.
    EXPECT_EQ(FelretettZododoFolytatasa(nullptr, [](TFelretettZododonyilvForm&) { return false; }, {}), 0);
    k.KorlatozottFelhasznalo({QStringLiteral("ZODODO_UJ"), QStringLiteral("ZODODO_FELRETESZ")});
    bool megnyilt = false;
    // The result alone would prove little, because a list accepted without a choice also gives 0.
    // The flag shows that the list was not even run.
    EXPECT_EQ(FelretettZododoFolytatasa(nullptr, [&](TFelretettZododonyilvForm&) { return megnyilt = true; }, {}), 0);
    EXPECT_FALSE(megnyilt);
}

TEST_F(FelretettAblakTeszt, BesideAnotherCurrencyTheRateAndHomeAmountsShow)
{
    // A second row in the currency table is what makes the form show the extra columns.
    k.Sql(QStringLiteral("insert into devizanem (megnevezes, tizedesear, tizedesresz, tizedesveg) values ('EUR', 2, 2, "
                         "2)"));
    k.Sql(QStringLiteral("update zododo set devizanem = 'EUR', arfolyam = 400.123456 where id = ?"), {kata});
    TFelretettZododonyilvForm f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(LathatoCimek(f),
              (QStringList{"Partner neve", "Fizetési mód", "Kelt", "Teljesítés", "Fiz. határidő", "Pénzn.", "Nettó",
                           "ÁFA", "Bruttó", "Árfolyam (Ft)", "Nettó (Ft)", "ÁFA (Ft)", "Bruttó (Ft)", "Csoport"}));
    ASSERT_TRUE(f.Pozicionalas(kata));
    const int sor = f.Racs()->currentIndex().row();
    // Money now has two decimals even on a draft whose own settings ask for none in the total,
    // while the rate 400.123456 is rounded to four.
    EXPECT_EQ(f.Modell()->MegjelenitettErtek(sor, QStringLiteral("NETTO")), QStringLiteral("12 345,00"));
    EXPECT_EQ(f.Modell()->MegjelenitettErtek(sor, QStringLiteral("ARFOLYAM")), QStringLiteral("400,1235"));
}

} // namespace
