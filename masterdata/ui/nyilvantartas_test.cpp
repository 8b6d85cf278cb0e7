/*
 * Drives a register window built over a temporary PostgreSQL table through its life: opening,
 * sorting, searching, filtering, running actions, picking, refreshing, recovering a lost
 * connection and closing. A small subclass supplies the SQL and the columns and counts its builds,
 * so a test can tell a rebuild of the table from a mere re-sort. The fixture owns the test
 * database and a message watcher, and resets the shared settings and colours, because both outlive
 * a window. A typical test adds partners, creates and shows the window, acts on it by keys,
 * signals or direct calls, then compares the model's rows, the current row and the collected
 * messages.
 */
#include "masterdata/ui/nyilvantartas.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QTableView>
#include <algorithm>
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/hibakezelo.h"
#include "core/kapcsolatfigyelo.h"
#include "core/jogosultsag.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/ui/ablakmemoria.h"
#include "tests/common/billentyu.h"
#include "tests/common/testdb.h"
#include "tests/common/torzs_tesztseged.h"
#include "masterdata/torzsnyilvlogika.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Names the setting that holds the grid layout. The subclass hands it to the window, SetUp empties
// it and the layout test reads it back, so the three must use the same key.
const QString kKulcs = QStringLiteral("Probanyilvantartas");

using teszt::Billentyu;

// Fills the fields that most action tests vary. The name doubles as the caption, and the button
// text, the menu texts, the visibility rule and the modifying flag keep their defaults until a
// test sets them through m.last(). An empty function is allowed and yields a disabled action.
TNyilvMuvelet Muv(const QString& nev, const QKeySequence& k, const QStringList& jogok, bool sorKell, bool admin,
                  std::function<void()> f)
{
    TNyilvMuvelet m;
    m.Nev = nev;
    m.Felirat = nev;
    m.Billentyu = k;
    m.Jogok = jogok;
    m.SorKell = sorKell;
    m.Rendszergazda = admin;
    m.Vegrehajtas = std::move(f);
    return m;
}

// A register over the partners: exact money and percent columns, a calculated one, the
// hidden flag; its filter is a name prefix set by the quick filter.
class ProbaNyilv : public TNyilvantartasAblak {
public:
    // Columns, the calculated value and the actions are handed over before Felepites. Nothing is
    // read from a shown list yet, so a test can still set the picker fields between construction
    // and show().
    explicit ProbaNyilv(const QList<TNyilvMuvelet>& muveletek = {})
    {
        setObjectName(QStringLiteral("ProbaNyilvForm"));
        using F = TNyilvOszlop::Fajta;
        // The number is the width in characters, the same unit the saved layout uses
        // ("SZLANEV&40"). Zero hides the column, yet its value stays in the model, where the
        // colouring of hidden partners needs it.
        Modell()->SetOszlopok({
            {QStringLiteral("ID"), QStringLiteral("Kód"), 6, F::Szam},
            {QStringLiteral("SZLANEV"), QStringLiteral("Név"), 40},
            {QStringLiteral("KEDVEZMENY"), QStringLiteral("Kedvezmény"), 10, F::Szazalek},
            {QStringLiteral("OSSZEG"), QStringLiteral("Összeg"), 20, F::Penz},
            {QStringLiteral("CALC"), QStringLiteral("Számított"), 10, F::Szamitott},
            {QStringLiteral("TOROLT"), QStringLiteral("Törölt"), 0},
        });
        Modell()->PenzNev = QStringLiteral("Ft");
        // The value depends on the row position alone, so row 3 gives "s3". It has no counterpart
        // in the temporary table, which is why this column can be neither sorted nor searched.
        Modell()->SzamitottErtek = [](int sor, const QString&) { return QStringLiteral("s%1").arg(sor); };
        MuveletekHozzaadasa(muveletek);
        Felepites(QStringLiteral("Próba"), QString());
    }

    // The filter state is kept between builds: VillamSzuresBeallitas writes the text and the mode,
    // and the next TempTablaKeszites reads them. An empty text means no filter.
    QString nevSzuro;
    int nevMod = 0;
    // Counts the builds of the temporary table. Tests compare it to prove that sorting and
    // searching work on the existing table.
    int epitesek = 0;

protected:
    QString TempTabla() const override { return QStringLiteral("#tempproba"); }
    QString GridParameterKulcs() const override { return kKulcs; }
    QString NevMezo() const override { return QStringLiteral("SZLANEV"); }
    // Rebuilds the temporary table from the partners under the current filter. It adds a
    // description of the condition to the list and returns whether a filter was applied; the
    // window shows its filtered-list mark accordingly.
    bool TempTablaKeszites(QStringList& leiras) override
    {
        ++epitesek;
        QSqlDatabase db = DataModule1().MainConnection();
        // The table lives as long as the connection, and creating it again under the same name
        // would fail, so a refresh has to drop the previous one first.
        TempTablaTorles(db, TempTabla());
        QSqlQuery q(db);
        QString feltetel;
        if (!nevSzuro.isEmpty()) {
            // CREATE TABLE AS takes no parameters; the test's own letters only.
            QString minta = nevSzuro;
            // A quote inside the text would end the SQL literal early, so it is doubled: a'b
            // becomes a''b.
            minta.replace(u'\'', QStringLiteral("''"));
            // Both arguments are put in by one call, so a percent sign in the first is not taken
            // for a placeholder. Mode 0 with "kov" gives 'kov%', a prefix match; mode 2 with
            // "kovács" gives '%kovács%', a match anywhere.
            feltetel = QStringLiteral(" and u.szlanev ilike '%1%2%'")
                           .arg(nevMod == 2 ? QStringLiteral("%") : QString(), minta);
            // The trailing comma belongs to the piece: the window joins the pieces and ends the
            // last one with a full stop, so the tooltip reads "a név.".
            leiras << QStringLiteral("a név,");
        }
        // The condition on the id also gives the statement a where clause, so the filter can be
        // appended with "and". The large constant pushes the amount beyond the precision of a
        // double once it has three decimals.
        LekerdezesFuttatas(q, QStringLiteral("create temp table tempproba as select u.id, u.szlanev, u.kedvezmeny, "
                                             "u.kedvezmeny + 12345678901234 as osszeg, u.torolt from ugyfel u "
                                             "where u.id > 0")
                                  + feltetel);
        return !feltetel.isEmpty();
    }
    QString FejlecSzoveg(int n) const override { return QStringLiteral("Próba (%1 sor)").arg(n); }
    // Only stores the criterion. The rows change when the window builds its table again.
    void VillamSzuresBeallitas(const QString& szoveg, int mod) override
    {
        nevSzuro = szoveg;
        nevMod = mod;
    }
};

// Test locals, the window among them, are destroyed before TearDown runs, so the colours are put
// back when no window of the test is left. The database environment is declared before the watcher
// and therefore outlives it.
class NyilvantartasTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A layout or a quick filter setting left by an earlier test would change column order,
        // widths and search behaviour, so each test starts with an empty layout and the quick
        // filter off.
        SetRegFuggo(true, QStringLiteral("GridParameter"), kKulcs, QString());
        SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Villámszűrés"), QStringLiteral("0"));
        m_regiAktualis = Main().SzinAktualisSor;
        m_regiTorolt = Main().SzinGridTorolt;
    }
    void TearDown() override
    {
        // An error message fails the test even if the test never looked at the messages. A test
        // that provokes one on purpose must clear the list before it ends.
        for (const teszt::Uzenet& u : uzenetek.Tipusu(UzenetTipus::Hiba))
            ADD_FAILURE() << u.szoveg.toStdString();
        Main().SzinAktualisSor = m_regiAktualis;
        Main().SzinGridTorolt = m_regiTorolt;
    }

    // Names in an order that is the same under every collation.
    void Nevek(const QStringList& nevek)
    {
        for (const QString& n : nevek)
            env.Partner(n);
    }
    // Reads the column through the model from the first row to the last, so besides giving the
    // current order it also makes the model load each row.
    static QStringList Oszlop(const TNyilvantartasAblak& w, const QString& mezo)
    {
        QStringList l;
        for (int r = 0; r < w.Modell()->rowCount(); ++r)
            l << w.Modell()->Ertek(r, mezo).toString();
        return l;
    }

    teszt::TorzsKornyezet env;
    teszt::UzenetFigyelo uzenetek;

private:
    TColor m_regiAktualis = 0;
    TColor m_regiTorolt = 0;
};

TEST_F(NyilvantartasTeszt, EveryRowOfTheTempTableIsRead)
{
    // Padding to four digits makes text order equal to numeric order: "Partner 0700" is last, at
    // row 699. Without it "Partner 70" would sort after "Partner 700".
    env.Sql(QStringLiteral("insert into UGYFEL (SZLANEV) select 'Partner ' || lpad(g::text, 4, '0') "
                           "from generate_series(1, 700) g"));
    ProbaNyilv w;
    w.show();
    EXPECT_EQ(w.Modell()->rowCount(), 700);
    EXPECT_EQ(w.AblakFejFelirat->text(), QStringLiteral("Próba (700 sor)"));
    EXPECT_EQ(w.Modell()->Ertek(699, QStringLiteral("SZLANEV")).toString(), QStringLiteral("Partner 0700"));
    EXPECT_TRUE(w.szurtlistajelzo->isHidden());
    EXPECT_TRUE(w.SzuresKikapcsolasLink->isHidden());
}

// A row gone from the source after the opening keeps its place with its id only; a failed
// read leaves the cells empty and a failed re-order keeps the order, with the server's error.
TEST_F(NyilvantartasTeszt, RowsGoneOrUnreadableLeaveEmptyCells)
{
    Nevek({QStringLiteral("Alfa"), QStringLiteral("Béta"), QStringLiteral("Gamma")});
    ProbaNyilv w;
    w.show();
    TNyilvModell* m = w.Modell();
    const int beta = env.Sql(QStringLiteral("select ID from UGYFEL where SZLANEV = 'Béta'")).toInt();
    // This must come before anything reads the row's cells, because a row once read is kept and
    // would go on showing its name. The model still knows the id, since the list of ids was taken
    // at opening.
    env.Sql(QStringLiteral("delete from tempproba where id = ?"), {beta});
    const int sor = m->SorAzonositobol(beta);
    ASSERT_GE(sor, 0);
    EXPECT_EQ(m->Ertek(sor, QStringLiteral("ID")).toInt(), beta);
    EXPECT_TRUE(m->Ertek(sor, QStringLiteral("SZLANEV")).isNull());
    EXPECT_EQ(m->Ertek(0, QStringLiteral("SZLANEV")).toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(m->rowCount(), 3);

    w.Rendezes(QStringLiteral("SZLANEV"), QStringLiteral("DESC"));
    EXPECT_EQ(m->Ertek(0, QStringLiteral("SZLANEV")).toString(), QStringLiteral("Gamma"));
    // With the table gone the next sort query must fail, while Gamma, already read, can still be
    // shown from memory.
    TempTablaTorles(DataModule1().MainConnection(), QStringLiteral("#tempproba"));
    EXPECT_EQ(m->Ertek(0, QStringLiteral("SZLANEV")).toString(), QStringLiteral("Gamma"));
    w.Rendezes(QStringLiteral("KEDVEZMENY"), QStringLiteral("ASC"));
    // The field and direction change only if the new order could be read; otherwise the caption
    // would announce an order the rows do not have.
    EXPECT_EQ(w.RendezettMezo, QStringLiteral("SZLANEV"));
    EXPECT_EQ(w.RendezesIrany, QStringLiteral("DESC"));
    EXPECT_EQ(m->Ertek(0, QStringLiteral("SZLANEV")).toString(), QStringLiteral("Gamma"));
    ASSERT_EQ(uzenetek.uzenetek.size(), 1u);
    EXPECT_EQ(uzenetek.uzenetek[0].tipus, UzenetTipus::Hiba);
    EXPECT_TRUE(uzenetek.uzenetek[0].szoveg.contains(QStringLiteral("tempproba")))
        << uzenetek.uzenetek[0].szoveg.toStdString();
    // The error was expected, so it is removed here; TearDown would otherwise report it as a
    // failure.
    uzenetek.uzenetek.clear();
}

TEST_F(NyilvantartasTeszt, NumbersAreShownExactly)
{
    const int id = env.Partner(QStringLiteral("Pontos"));
    // Added to the large constant, 0.005 gives 12345678901234.005, exactly half a unit of the
    // second decimal, so the shown amount must round up to ,01. The other partner's 12.5 checks
    // that a missing decimal is filled in: "12,50%".
    env.Sql(QStringLiteral("update UGYFEL set KEDVEZMENY = 0.005 where ID = ?"), {id});
    const int id2 = env.Partner(QStringLiteral("Pontos 2"));
    env.Sql(QStringLiteral("update UGYFEL set KEDVEZMENY = 12.5 where ID = ?"), {id2});
    ProbaNyilv w;
    w.show();
    TNyilvModell* m = w.Modell();
    const int s1 = m->SorAzonositobol(id);
    const int s2 = m->SorAzonositobol(id2);
    const int kedv = m->OszlopIndex(QStringLiteral("KEDVEZMENY"));
    const int ossz = m->OszlopIndex(QStringLiteral("OSSZEG"));
    // A double would carry 12345678901234.005 as ...234.0039 and show ",00".
    EXPECT_EQ(m->data(m->index(s1, ossz)).toString(), QStringLiteral("12 345 678 901 234,01 Ft"));
    EXPECT_EQ(m->Ertek(s1, QStringLiteral("OSSZEG")).toString(), QStringLiteral("12345678901234.005000"));
    EXPECT_EQ(m->data(m->index(s2, kedv)).toString(), QStringLiteral("12,50%"));
    EXPECT_EQ(m->data(m->index(s1, m->OszlopIndex(QStringLiteral("CALC")))).toString(), QStringLiteral("s%1").arg(s1));
    EXPECT_EQ(m->headerData(ossz, Qt::Horizontal).toString(), QStringLiteral("Összeg"));
    EXPECT_TRUE(w.Racs()->isColumnHidden(m->OszlopIndex(QStringLiteral("TOROLT"))));
}

TEST_F(NyilvantartasTeszt, ClickedTitlesSortAndCalculatedColumnsAreIgnored)
{
    // The names are added out of alphabetical order, so sorting by id and sorting by name give
    // different lists and cannot be confused.
    Nevek({QStringLiteral("Béta"), QStringLiteral("Alfa"), QStringLiteral("Gamma")});
    ProbaNyilv w;
    w.show();
    ASSERT_EQ(w.epitesek, 1);
    EXPECT_EQ(Oszlop(w, QStringLiteral("SZLANEV")), (QStringList{"Alfa", "Béta", "Gamma"}));
    EXPECT_EQ(w.RendezesFelirat->accessibleName(), QStringLiteral("Név szerint növekvő"));
    QHeaderView* fej = w.Racs()->horizontalHeader();
    const TNyilvModell* m = w.Modell();

    // The signal is emitted directly, which takes the window's handler through the same path as a
    // mouse click. The name column is already the order, so the click turns its direction round; a
    // click on another column, as below with the id, starts ascending.
    emit fej->sectionClicked(m->OszlopIndex(QStringLiteral("SZLANEV")));
    EXPECT_EQ(w.RendezesIrany, QStringLiteral("DESC"));
    EXPECT_EQ(Oszlop(w, QStringLiteral("SZLANEV")), (QStringList{"Gamma", "Béta", "Alfa"}));
    EXPECT_EQ(w.RendezesFelirat->accessibleName(), QStringLiteral("Név szerint csökkenő"));

    // A calculated column does not exist in the table, so the click must leave both the field and
    // the direction as they were.
    emit fej->sectionClicked(m->OszlopIndex(QStringLiteral("CALC")));
    EXPECT_EQ(w.RendezettMezo, QStringLiteral("SZLANEV"));
    EXPECT_EQ(w.RendezesIrany, QStringLiteral("DESC"));

    emit fej->sectionClicked(m->OszlopIndex(QStringLiteral("ID")));
    EXPECT_EQ(w.RendezettMezo, QStringLiteral("ID"));
    EXPECT_EQ(w.RendezesIrany, QStringLiteral("ASC"));
    EXPECT_EQ(Oszlop(w, QStringLiteral("SZLANEV")), (QStringList{"Béta", "Alfa", "Gamma"}));
    // Re-sorting reads the temporary table again; the filter is not rebuilt.
    EXPECT_EQ(w.epitesek, 1);
}

TEST_F(NyilvantartasTeszt, SortMenuSetsFieldAndDirection)
{
    Nevek({QStringLiteral("Béta"), QStringLiteral("Alfa")});
    ProbaNyilv w;
    w.show();
    // The caption is a link that opens the menu. The handler returns while the menu is still open,
    // so the test can find it by its object name and trigger an item itself.
    emit w.RendezesFelirat->linkActivated(QStringLiteral("#"));
    QMenu* menu = w.findChild<QMenu*>(QStringLiteral("RendezesMenu"));
    ASSERT_NE(menu, nullptr);
    QAction* csokkeno = nullptr;
    QStringList feliratok;
    for (QAction* a : menu->actions()) {
        feliratok << a->text();
        if (a->text() == QStringLiteral("Kód (csökkenő)"))
            csokkeno = a;
    }
    // No item for the calculated column, nor for the hidden one.
    EXPECT_FALSE(feliratok.join(u'|').contains(QStringLiteral("Számított")));
    EXPECT_FALSE(feliratok.join(u'|').contains(QStringLiteral("Törölt")));
    ASSERT_NE(csokkeno, nullptr);
    csokkeno->trigger();
    menu->close();
    EXPECT_EQ(w.RendezettMezo, QStringLiteral("ID"));
    EXPECT_EQ(w.RendezesIrany, QStringLiteral("DESC"));
    EXPECT_EQ(Oszlop(w, QStringLiteral("SZLANEV")), (QStringList{"Alfa", "Béta"}));
}

TEST_F(NyilvantartasTeszt, SearchFindsTheFirstPrefixMatchInCurrentOrder)
{
    Nevek({QStringLiteral("Ébner 2"), QStringLiteral("Alfa 1"), QStringLiteral("Ébner 1"), QStringLiteral("Alfa 2"),
           QStringLiteral("Zéta")});
    ProbaNyilv w;
    w.show();
    // One search: the sort direction, the typed text and the name expected to become current. The
    // direction matters because the first match is taken in the shown order: "alf" finds "Alfa 1"
    // ascending but "Alfa 2" descending.
    struct Eset {
        const char* irany;
        const char16_t* szoveg;
        const char16_t* talalat;
    };
    const Eset esetek[] = {
        {"ASC", u"alf", u"Alfa 1"},     {"DESC", u"alf", u"Alfa 2"},
        {"ASC", u"éB", u"Ébner 1"}, // accented letters, either case
        {"DESC", u"ÉBNER", u"Ébner 2"}, {"ASC", u"zé", u"Zéta"},
    };
    for (const Eset& e : esetek) {
        // Typing in a column makes it the order. As the name is already the order here, its
        // direction has to survive the key press, or the descending cases would find the wrong
        // row.
        w.Rendezes(QStringLiteral("SZLANEV"), QString::fromLatin1(e.irany));
        w.SetAktualisOszlop(QStringLiteral("SZLANEV"));
        w.Racs()->setFocus();
        // The key code is the same for all cases; what starts the search is the character sent
        // with it. The full text then replaces that one letter, and KeresesMost runs the search
        // before the row is checked.
        Billentyu(w.Racs(), Qt::Key_A, QString(QChar(QString::fromUtf16(e.szoveg).at(0))));
        w.KeresoMezo()->setText(QString::fromUtf16(e.szoveg));
        w.KeresesMost();
        EXPECT_EQ(w.AktualisErtek(QStringLiteral("SZLANEV")).toString(), QString::fromUtf16(e.talalat))
            << e.irany << " " << QString::fromUtf16(e.szoveg).toStdString();
        Billentyu(w.KeresoMezo(), Qt::Key_Escape);
        EXPECT_TRUE(w.KeresoMezo()->text().isEmpty());
        EXPECT_TRUE(w.isVisible()); // Esc in the box does not close the window
    }
}

TEST_F(NyilvantartasTeszt, TypingInTheGridStartsTheSearchOnThatColumn)
{
    Nevek({QStringLiteral("Béta"), QStringLiteral("Alfa")});
    ProbaNyilv w;
    w.show();
    w.SetAktualisOszlop(QStringLiteral("ID"));
    Billentyu(w.Racs(), Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(w.KeresoMezo()->text().isEmpty()); // a blank starts nothing
    Billentyu(w.Racs(), Qt::Key_Eacute, QStringLiteral("é"));
    EXPECT_EQ(w.KeresoMezo()->text(), QStringLiteral("é"));
    // The cursor has to stand after the first letter, otherwise the next one typed would go in
    // front of it.
    EXPECT_EQ(w.KeresoMezo()->cursorPosition(), 1);
    // The searched column became the order.
    EXPECT_EQ(w.RendezettMezo, QStringLiteral("ID"));
    EXPECT_EQ(w.KeresesTipp->text(), QStringLiteral("(Keresés Kód szerint.)"));
    // Enter ends the search, and the hint goes back to its general text.
    Billentyu(w.KeresoMezo(), Qt::Key_Return);
    EXPECT_EQ(w.KeresesTipp->text(), QStringLiteral("(A kereséshez kezdjen el gépelni a táblázat kívánt oszlopában!)"));

    w.SetAktualisOszlop(QStringLiteral("CALC"));
    // Here the box is locked and a warning replaces the hint. The order stays on the id, since a
    // calculated column cannot become one.
    Billentyu(w.Racs(), Qt::Key_X, QStringLiteral("x"));
    EXPECT_TRUE(w.KeresoMezo()->isReadOnly());
    EXPECT_TRUE(w.KeresoMezo()->text().isEmpty());
    EXPECT_EQ(w.KeresesTipp->text(),
              QStringLiteral("(FIGYELEM! A(z) Számított oszlopban a keresés funkció nem használható!)"));
    EXPECT_EQ(w.RendezettMezo, QStringLiteral("ID"));
}

TEST_F(NyilvantartasTeszt, ReorderingNeedsNoRebuildAndKeepsTheCurrentRow)
{
    Nevek({QStringLiteral("Alfa"), QStringLiteral("Béta"), QStringLiteral("Gamma"), QStringLiteral("Delta")});
    ProbaNyilv w;
    w.show();
    ASSERT_TRUE(w.Pozicionalas(env.Sql(QStringLiteral("select ID from UGYFEL where SZLANEV = 'Béta'")).toInt()));
    const int beta = w.AktualisId();
    w.SetAktualisOszlop(QStringLiteral("KEDVEZMENY"));
    // Rows once read are kept: the other direction reads none of them again.
    EXPECT_EQ(Oszlop(w, QStringLiteral("SZLANEV")), (QStringList{"Alfa", "Béta", "Delta", "Gamma"}));
    // Taken after the full pass above, when the four rows are loaded. An unchanged counter after
    // the sort proves that only the ids were put in a new order.
    const int olvasasok = w.Modell()->SorOlvasasok();
    w.Rendezes(QStringLiteral("SZLANEV"), QStringLiteral("DESC"));
    EXPECT_EQ(Oszlop(w, QStringLiteral("SZLANEV")), (QStringList{"Gamma", "Delta", "Béta", "Alfa"}));
    EXPECT_EQ(w.Modell()->SorOlvasasok(), olvasasok);
    EXPECT_EQ(w.AktualisId(), beta);
    // Ascending order is Alfa, Béta, Delta, Gamma and descending is Gamma, Delta, Béta, Alfa, so
    // the current row moves from 1 to 2 while its id and the current column stay.
    EXPECT_EQ(w.Racs()->currentIndex().row(), 2);
    EXPECT_EQ(w.AktualisOszlopMezo(), QStringLiteral("KEDVEZMENY"));
    EXPECT_EQ(w.Modell()->SorAzonositobol(beta), 2);
    EXPECT_EQ(w.Leptetes(+1), w.Modell()->Ertek(3, QStringLiteral("ID")).toInt());
    EXPECT_EQ(w.AktualisErtek(QStringLiteral("SZLANEV")).toString(), QStringLiteral("Alfa"));
    // The current-row colour follows the id, not the old row number.
    Main().SzinAktualisSor = 0x00FF00;
    const TNyilvModell* m = w.Modell();
    EXPECT_EQ(m->data(m->index(3, 1), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
    EXPECT_FALSE(m->data(m->index(0, 1), Qt::BackgroundRole).isValid());
    // The search goes through the new order too.
    EXPECT_TRUE(w.PozicionalasElotagra(QStringLiteral("SZLANEV"), QStringLiteral("d")));
    EXPECT_EQ(w.Racs()->currentIndex().row(), 1);
    // A prefix without a match is reported by the return value, so the caller can tell it from a
    // successful move.
    EXPECT_FALSE(w.PozicionalasElotagra(QStringLiteral("SZLANEV"), QStringLiteral("x")));
    EXPECT_EQ(w.epitesek, 1);
}

// The samples sit on the edges of the accepted range: "!" comes right after the blank and "}"
// right before the refused "~". Beyond these the Hungarian accented letters pass, but not just any
// character outside ASCII, as "€" and "ß" show.
TEST(KeresoKarakterTeszt, TheCharacterRule)
{
    for (QChar c : QStringLiteral("!09AZaz`{|}áéíóöőúüűÁŰ"))
        EXPECT_TRUE(KeresoKarakter(c)) << QString(c).toStdString();
    for (QChar c : QStringLiteral(" ~\t\x7f€ß"))
        EXPECT_FALSE(KeresoKarakter(c)) << QString(c).toStdString();
}

TEST_F(NyilvantartasTeszt, HiddenAndCurrentRowsAreColoured)
{
    const int rejtett = env.Partner(QStringLiteral("B rejtett"));
    env.Sql(QStringLiteral("update UGYFEL set TOROLT = 'T' where ID = ?"), {rejtett});
    const int elso = env.Partner(QStringLiteral("A aktív"));
    env.Partner(QStringLiteral("C aktív"));
    // The colour value keeps red in its lowest byte, so 0x0000FF is expected back as QColor(255,
    // 0, 0).
    Main().SzinGridTorolt = 0x0000FF;
    // White as the current-row colour means no colouring: the first row is current below and still
    // has no background of its own.
    Main().SzinAktualisSor = 0xFFFFFF;
    ProbaNyilv w;
    w.show();
    const TNyilvModell* m = w.Modell();
    auto hatter = [m](int sor) { return m->data(m->index(sor, 1), Qt::BackgroundRole); };
    EXPECT_EQ(hatter(m->SorAzonositobol(rejtett)).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(hatter(m->SorAzonositobol(elso)).isValid());

    // The model reads the colours when it is asked for a background, so the change takes effect on
    // the open window.
    Main().SzinAktualisSor = 0x00FF00;
    ASSERT_EQ(w.AktualisId(), elso);
    EXPECT_EQ(hatter(0).value<QColor>(), QColor(0, 255, 0));
    w.Leptetes(+1);
    EXPECT_EQ(w.AktualisId(), rejtett);
    EXPECT_FALSE(hatter(0).isValid());
    EXPECT_EQ(hatter(1).value<QColor>(), QColor(0, 255, 0)); // the current colour wins
    EXPECT_EQ(w.Leptetes(+1), w.Modell()->Ertek(2, QStringLiteral("ID")).toInt());
    EXPECT_EQ(w.Leptetes(+1), w.Modell()->Ertek(2, QStringLiteral("ID")).toInt()); // stays at the end
    EXPECT_EQ(w.Leptetes(-1), rejtett);
    // The name order is A, B, C, so End must reach row 2 and Home must come back to the first
    // partner, the one with the id in elso.
    Billentyu(w.Racs(), Qt::Key_End);
    EXPECT_EQ(w.Racs()->currentIndex().row(), 2);
    Billentyu(w.Racs(), Qt::Key_Home);
    EXPECT_EQ(w.AktualisId(), elso);
}

TEST_F(NyilvantartasTeszt, ActionsRunOnlyUnderTheirConditions)
{
    int jogos = 0;
    int admin = 0;
    int sor = 0;
    QList<TNyilvMuvelet> m;
    m.append(Muv(QStringLiteral("JogosAct"), QKeySequence(Qt::Key_F9), {QStringLiteral("PROBA_JOG")}, false, false,
                 [&] { ++jogos; }));
    m.append(Muv(QStringLiteral("AdminAct"), {}, {}, false, true, [&] { ++admin; }));
    m.append(Muv(QStringLiteral("SorAct"), {}, {}, true, false, [&] { ++sor; }));
    // No function is given, which is what makes this action disabled. It still gets a button and a
    // menu text, so the state of its visible parts can be checked.
    m.append(Muv(QStringLiteral("KesobbAct"), QKeySequence(Qt::ALT | Qt::Key_X), {}, false, false, {}));
    m.last().Gomb = QStringLiteral("Később");
    m.last().Egyeb = QStringLiteral("Később jön");
    ProbaNyilv w(m);
    w.show();

    // A disabled action: its item, key and button do nothing.
    EXPECT_FALSE(w.Muvelet(QStringLiteral("KesobbAct"))->isEnabled());
    ASSERT_NE(w.MuveletGomb(QStringLiteral("KesobbAct")), nullptr);
    EXPECT_FALSE(w.MuveletGomb(QStringLiteral("KesobbAct"))->isEnabled());

    // Empty list: the row action does nothing, silently.
    w.Muvelet(QStringLiteral("SorAct"))->trigger();
    EXPECT_EQ(sor, 0);
    w.Muvelet(QStringLiteral("JogosAct"))->trigger();
    w.Muvelet(QStringLiteral("AdminAct"))->trigger();
    EXPECT_EQ(jogos, 1);
    EXPECT_EQ(admin, 1);
    EXPECT_TRUE(uzenetek.uzenetek.empty());

    // The listed right is the one taken away, and the new user is no administrator either. The
    // window was built before the change, so the two refusals prove that rights are checked when
    // an action is triggered.
    env.KorlatozottFelhasznalo({QStringLiteral("PROBA_JOG")});
    w.Muvelet(QStringLiteral("JogosAct"))->trigger();
    w.Muvelet(QStringLiteral("AdminAct"))->trigger();
    EXPECT_EQ(jogos, 1);
    EXPECT_EQ(admin, 1);
    // One message per refused action, in the order of the triggers. They stay in the list, so
    // neither may be of the error kind, or TearDown would fail the test.
    ASSERT_EQ(uzenetek.uzenetek.size(), 2u);
    EXPECT_EQ(uzenetek.uzenetek[0].szoveg, QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"));
    EXPECT_EQ(uzenetek.uzenetek[1].szoveg,
              QStringLiteral("Ez a művelet csak Rendszergazda jogosultsággal érhető el!\r\n"
                             "A funkció eléréséhez jelentkezzen be a programba Rendszergazda fiókkal!"));
    EXPECT_EQ(uzenetek.uzenetek[1].tipus, UzenetTipus::Figyelmeztetes);
}

TEST_F(NyilvantartasTeszt, EgyebMenuListsItsItemsAndSubmenus)
{
    int futott = 0;
    bool lathato = false;
    QList<TNyilvMuvelet> m;
    m.append(Muv(QStringLiteral("EgyAct"), QKeySequence(Qt::CTRL | Qt::Key_B), {}, false, false, [&] { ++futott; }));
    m.last().Egyeb = QStringLiteral("Első");
    m.append(Muv(QStringLiteral("RejtettAct"), {}, {}, false, false, [&] { ++futott; }));
    m.last().Egyeb = QStringLiteral("Kijelöltnél");
    m.last().EgyebAlmenu = QStringLiteral("Visszavonás");
    // The flag is captured by reference and asked for again at each opening of the menu, so
    // changing it later is enough to make the item appear.
    m.last().Lathato = [&] { return lathato; };
    ProbaNyilv w(m);
    w.show();
    w.EgyebMenuMegjelenitese();
    QStringList l;
    for (QAction* a : w.EgyebMenu()->actions())
        l << a->text();
    EXPECT_EQ(l.first(), QStringLiteral("Egyéb funkciók:"));
    EXPECT_TRUE(
        l.contains(QStringLiteral("Első\t") + QKeySequence(Qt::CTRL | Qt::Key_B).toString(QKeySequence::NativeText)));
    // The submenu's only item is invisible, so the submenu must not be listed either, rather than
    // open empty.
    EXPECT_FALSE(l.contains(QStringLiteral("Visszavonás")));
    w.EgyebMenu()->close();

    lathato = true;
    w.EgyebMenuMegjelenitese();
    QMenu* al = nullptr;
    for (QAction* a : w.EgyebMenu()->actions()) {
        if (a->menu() && a->text() == QStringLiteral("Visszavonás"))
            al = a->menu();
    }
    ASSERT_NE(al, nullptr);
    ASSERT_EQ(al->actions().size(), 1);
    al->actions().first()->trigger();
    w.EgyebMenu()->close();
    // Exactly one run: triggering the submenu's item must not also start the first action, which
    // shares the counter.
    EXPECT_EQ(futott, 1);
}

TEST_F(NyilvantartasTeszt, PickerLocatesByNameAndPicksWithEnter)
{
    Nevek({QStringLiteral("Alfa"), QStringLiteral("Béta Bt."), QStringLiteral("Gamma")});
    const int beta = env.Sql(QStringLiteral("select ID from UGYFEL where SZLANEV = 'Béta Bt.'")).toInt();
    int modositas = 0;
    QList<TNyilvMuvelet> m;
    m.append(Muv(QStringLiteral("ModositasAct"), {}, {}, false, false, [&] { ++modositas; }));
    m.last().Gomb = QStringLiteral("Módosítás");
    m.last().Modosito = true;

    ProbaNyilv w(m);
    // Setting this field, even to 0, makes the window a picker; the plain window below leaves it
    // alone. Zero points to no row, so the name decides, matched as a prefix in either case:
    // "béta" finds "Béta Bt.". Both fields must be set before show().
    w.ElsoKijeloltId = 0;
    w.KeresettNev = QStringLiteral("béta");
    w.show();
    EXPECT_EQ(w.AktualisId(), beta);
    EXPECT_FALSE(w.KivalasztasGomb->isHidden());
    // In a picker Enter means choosing, so the modifying action gets Alt+D instead. In the plain
    // window below Enter runs that action and it has no shortcut.
    EXPECT_EQ(w.Muvelet(QStringLiteral("ModositasAct"))->shortcut(), QKeySequence(Qt::ALT | Qt::Key_D));
    Billentyu(w.Racs(), Qt::Key_Return);
    EXPECT_EQ(modositas, 0);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    // The caller reads the pick after the window closed.
    EXPECT_EQ(w.AktualisId(), beta);
    EXPECT_EQ(w.AktualisErtek(QStringLiteral("SZLANEV")).toString(), QStringLiteral("Béta Bt."));

    ProbaNyilv sima(m);
    sima.show();
    EXPECT_TRUE(sima.KivalasztasGomb->isHidden());
    EXPECT_TRUE(sima.Muvelet(QStringLiteral("ModositasAct"))->shortcut().isEmpty());
    Billentyu(sima.Racs(), Qt::Key_Return);
    EXPECT_EQ(modositas, 1);
    EXPECT_TRUE(sima.isVisible());
    sima.reject();
    // Closing the window also closes the model, so its rows are no longer available through it.
    EXPECT_FALSE(sima.Modell()->Nyitott());
}

TEST_F(NyilvantartasTeszt, PickerStartsWithTheCallersText)
{
    Nevek({QStringLiteral("Alfa"), QStringLiteral("Gamma"), QStringLiteral("Gammás")});
    ProbaNyilv w;
    w.ElsoKijeloltId = 0;
    w.KeresoSzoveg = QStringLiteral("gam");
    // Showing the window runs the search for the preset text by itself. The cursor goes behind the
    // three letters so that typing continues them, and of the two matches the first in name order
    // becomes current.
    w.show();
    EXPECT_EQ(w.KeresoMezo()->text(), QStringLiteral("gam"));
    EXPECT_EQ(w.KeresoMezo()->cursorPosition(), 3);
    EXPECT_EQ(w.AktualisErtek(QStringLiteral("SZLANEV")).toString(), QStringLiteral("Gamma"));
}

TEST_F(NyilvantartasTeszt, RefreshKeepsColumnAndReturnsToTheRow)
{
    Nevek({QStringLiteral("Alfa"), QStringLiteral("Béta"), QStringLiteral("Gamma")});
    ProbaNyilv w;
    w.show();
    w.Leptetes(+1);
    w.SetAktualisOszlop(QStringLiteral("KEDVEZMENY"));
    const int id = w.AktualisId();
    // The new partner sorts to the front, so the remembered row moves from 1 to 2. Returning by
    // row number would land on the wrong partner, which is why the id is given before the refresh.
    env.Partner(QStringLiteral("Aaa"));
    w.VisszaallitandoId = id;
    w.Frissites();
    EXPECT_EQ(w.Modell()->rowCount(), 4);
    EXPECT_EQ(w.AktualisId(), id);
    EXPECT_EQ(w.AktualisOszlopMezo(), QStringLiteral("KEDVEZMENY"));
    w.VisszaallitandoId = 999999; // gone: the first row
    w.Frissites();
    EXPECT_EQ(w.AktualisErtek(QStringLiteral("SZLANEV")).toString(), QStringLiteral("Aaa"));
}

TEST_F(NyilvantartasTeszt, AfterARecoveredConnectionTheShownRegisterReadsItsRowsAgain)
{
    Nevek({QStringLiteral("Alfa"), QStringLiteral("Béta"), QStringLiteral("Gamma")});
    // The connection watcher is shared by the whole process, so it is reset before and after, to
    // keep one test's lost connection from affecting another.
    KapcsolatFigyelo().Alaphelyzet();
    ProbaNyilv w;
    w.show();
    w.Leptetes(+1);
    const int id = w.AktualisId();
    const int epitesek = w.epitesek;
    ProbaNyilv rejtett;
    const int rejtettEpitesek = rejtett.epitesek;

    // The server ends the company connection, as a restart does: the temporary list goes with it.
    {
        // A second connection ends the first one from outside. The inner block matters: its
        // database and query objects must be gone before removeDatabase, because Qt warns about a
        // connection still in use.
        QSqlDatabase masik = teszt::Kapcsolat(QStringLiteral("nyilv_masik"), env.ceg.databaseName());
        QSqlQuery pid = LekerdezesFuttatas(DataModule1().MainConnection(), QStringLiteral("select pg_backend_pid()"));
        ASSERT_TRUE(pid.next());
        // The second argument makes the server wait up to 5000 ms for the backend to end, so the
        // next query on the main connection meets a dead one instead of racing with it.
        LekerdezesFuttatas(masik, QStringLiteral("select pg_terminate_backend(?, 5000)"), {pid.value(0).toInt()});
        masik.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("nyilv_masik"));
    QSqlQuery q = PontosLekerdezes(DataModule1().MainConnection());
    // This failing query is what lets the watcher notice the loss; the recovery becomes due only
    // after it.
    EXPECT_FALSE(LekerdezesProbalas(q, QStringLiteral("select count(*) from tempproba")));
    ASSERT_TRUE(KapcsolatFigyelo().Esedekes());

    {
        teszt::UzenetFigyelo helyreallitas;
        EXPECT_TRUE(EsedekesHelyreallitas({}));
        EXPECT_TRUE(helyreallitas.Tipusu(UzenetTipus::Hiba).empty());
    }
    // The temporary table vanished with the old session, so at least one new build is needed on
    // the new one. The exact number of builds is left open.
    EXPECT_GT(w.epitesek, epitesek);
    EXPECT_EQ(w.Modell()->rowCount(), 3);
    EXPECT_EQ(w.AktualisId(), id);
    EXPECT_EQ(w.AktualisErtek(QStringLiteral("SZLANEV")).toString(), QStringLiteral("Béta"));
    EXPECT_EQ(Oszlop(w, QStringLiteral("SZLANEV")),
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Béta"), QStringLiteral("Gamma")}));
    // A register not on the screen reads nothing.
    EXPECT_EQ(rejtett.epitesek, rejtettEpitesek);
    KapcsolatFigyelo().Alaphelyzet();
}

TEST_F(NyilvantartasTeszt, QuickFilterWritesTheNameCriterion)
{
    Nevek({QStringLiteral("Kovács Kft."), QStringLiteral("Nagy és Kovács Bt."), QStringLiteral("Szabó")});
    // SetUp switched the quick filter off, so it has to be switched on before the window is
    // created.
    SetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Villámszűrés"), QStringLiteral("1"));
    ProbaNyilv w;
    w.show();
    ASSERT_TRUE(w.VillamSzures);
    Billentyu(w.Racs(), Qt::Key_K, QStringLiteral("k"));
    w.KeresoMezo()->setText(QStringLiteral("kov"));
    w.KeresesMost();
    EXPECT_EQ(w.nevMod, 0);
    // In mode 0 the text must stand at the start of the name, so "Nagy és Kovács Bt." is left out
    // although it contains the word.
    EXPECT_EQ(Oszlop(w, QStringLiteral("SZLANEV")), QStringList{QStringLiteral("Kovács Kft.")});
    EXPECT_FALSE(w.szurtlistajelzo->isHidden());
    EXPECT_EQ(w.szurtlistajelzo->toolTip(), QStringLiteral("Szűrőfeltételek:\na név."));
    // A leading star asks for a match anywhere. It has to be removed before the text reaches the
    // filter; as part of the pattern it would match neither of the two names.
    w.KeresoMezo()->setText(QStringLiteral("*kovács"));
    w.KeresesMost();
    EXPECT_EQ(w.nevMod, 2);
    EXPECT_EQ(w.Modell()->rowCount(), 2);
    EXPECT_EQ(w.AblakFejFelirat->text(), QStringLiteral("Próba (2 sor)"));
}

TEST_F(NyilvantartasTeszt, ColumnLayoutIsSavedAtOnceAndRestored)
{
    Nevek({QStringLiteral("Alfa")});
    {
        ProbaNyilv w;
        w.show();
        QHeaderView* fej = w.Racs()->horizontalHeader();
        // moveSection works with positions on the screen while the model gives a logical index, so
        // the index is converted first.
        fej->moveSection(fej->visualIndex(w.Modell()->OszlopIndex(QStringLiteral("SZLANEV"))), 0);
        // The layout is stored on the move itself, not at closing. Each column is written in
        // screen order as field, "&", width in characters and "|".
        const QString t = GetRegFuggo(true, QStringLiteral("GridParameter"), kKulcs, QString());
        EXPECT_TRUE(t.startsWith(QStringLiteral("SZLANEV&40|ID&6|"))) << t.toStdString();
        // Nine characters are turned into pixels and must be saved as 9 again, so the two
        // conversions have to be exact inverses, or the widths would drift with each save.
        fej->resizeSection(w.Modell()->OszlopIndex(QStringLiteral("ID")), GridOszlopPixel(w.Racs(), 9));
        EXPECT_TRUE(GetRegFuggo(true, QStringLiteral("GridParameter"), kKulcs, QString())
                        .startsWith(QStringLiteral("SZLANEV&40|ID&9|")));
        w.Rendezes(QStringLiteral("ID"), QStringLiteral("DESC")); // re-sorting keeps the layout
        EXPECT_EQ(fej->logicalIndex(0), w.Modell()->OszlopIndex(QStringLiteral("SZLANEV")));
        w.reject();
    }
    // A new window has no memory of the first one, so the order and the width it shows can only
    // come from the stored setting.
    ProbaNyilv w;
    w.show();
    QHeaderView* fej = w.Racs()->horizontalHeader();
    EXPECT_EQ(fej->logicalIndex(0), w.Modell()->OszlopIndex(QStringLiteral("SZLANEV")));
    EXPECT_EQ(GridOszlopKarakter(w.Racs(), fej->sectionSize(w.Modell()->OszlopIndex(QStringLiteral("ID")))), 9);
}

TEST_F(NyilvantartasTeszt, ClosingDropsTheTempTable)
{
    Nevek({QStringLiteral("Alfa")});
    ProbaNyilv w;
    w.show();
    QSqlDatabase db = DataModule1().MainConnection();
    // Asks the system catalogue instead of the table itself, so a missing table gives a count of
    // zero and not an SQL error. The persistence mark 't' limits the count to temporary tables.
    auto van = [&db] {
        QSqlQuery q(db);
        q.exec(QStringLiteral("select count(*) from pg_class where relname = 'tempproba' and relpersistence = 't'"));
        return q.next() && q.value(0).toInt() > 0;
    };
    EXPECT_TRUE(van());
    w.reject();
    EXPECT_FALSE(van());
}

} // namespace
