/*
 * Checks the window and grid memory against real Qt widgets, the stored settings and the login
 * state in Main(). The fixture empties both settings sections and the remembered positions before
 * a test, so what a test reads back comes from that test or from a built-in default. Window tests
 * usually show a dialog from ProbaDialogus, let Qt process its events, and then save or load. Grid
 * tests write a stored text, load it into a small table and compare places and widths.
 */
#include "core/ui/ablakmemoria.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/ui/ablakkeret.h"

namespace {

// Removes a whole section straight from the user's INI settings. The sync writes the removal out
// at once, so it isn't left pending when the test goes on.
void SzakaszTorles(const QString& szakasz)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZELMORAVIT"), QStringLiteral("Zododo"));
    s.remove(szakasz);
    s.sync();
}

// Window memory works on the login state and the user's settings; each test starts clean.
class AblakMemoriaTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The whole state is copied, so tests may change colours, font size or positions freely;
        // TearDown puts it all back.
        m_mentett = Main();
        Main().AblakPoziciok.clear();
        SzakaszTorles(kAblakMeretSzakasz);
        SzakaszTorles(kGridParameterSzakasz);
    }
    void TearDown() override
    {
        Main() = m_mentett;
        // The sections are emptied again, so texts written by the last test don't stay in the
        // settings.
        SzakaszTorles(kAblakMeretSzakasz);
        SzakaszTorles(kGridParameterSzakasz);
    }

    // Moves, resizes and state changes may reach a window through events. Run this before reading
    // geometry that depends on them.
    static void Feldolgozas() { QApplication::processEvents(); }

private:
    MainAllapot m_mentett;
};

// The name becomes the storage key, so two dialogs made with the same name stand for the same
// window opened twice.
std::unique_ptr<QDialog> ProbaDialogus(const QString& nev)
{
    auto d = std::make_unique<QDialog>();
    d->setObjectName(nev);
    // The dialog owns the layout and the inner widget through Qt's parent links, so releasing the
    // unique_ptr frees them too.
    auto* l = new QVBoxLayout(d.get());
    l->addWidget(new QWidget(d.get()));
    // Differs from the sizes the tests store, so a restored size can't be mistaken for the
    // starting one.
    d->resize(300, 200);
    return d;
}

// Covers the three outcomes of the naming rule: a class name that loses its T, an object name that
// takes precedence, and a class name without a leading T that stays whole.
TEST_F(AblakMemoriaTeszt, AblakNeveOsztalybolVagyObjektumnevbol)
{
    TAlapAblak a;
    EXPECT_EQ(AblakNeve(&a), QStringLiteral("AlapAblak"));
    a.setObjectName(QStringLiteral("PartnerModForm"));
    EXPECT_EQ(AblakNeve(&a), QStringLiteral("PartnerModForm"));
    QDialog d;
    EXPECT_EQ(AblakNeve(&d), QStringLiteral("QDialog"));
}

TEST_F(AblakMemoriaTeszt, MeretMentesEsVisszaallitas)
{
    {
        // The block destroys the first dialog before the second opens, so the size can pass
        // between them only through the settings.
        auto d = ProbaDialogus(QStringLiteral("MeretProbaForm"));
        d->show();
        d->resize(520, 330);
        Feldolgozas();
        AblakMeretMentese(d.get());
        EXPECT_EQ(GetRegFuggo(true, kAblakMeretSzakasz, QStringLiteral("MeretProbaForm"), QString()),
                  QStringLiteral("520x330"));
        // Saving the size also remembers the position.
        EXPECT_TRUE(AblakPozicioKeresese(Main().AblakPoziciok, QStringLiteral("MeretProbaForm")).has_value());
    }
    auto d = ProbaDialogus(QStringLiteral("MeretProbaForm"));
    d->show();
    AblakMeretBetoltese(d.get());
    Feldolgozas();
    // The second dialog began at 300 by 200, so 520 by 330 proves that the stored text was
    // applied.
    EXPECT_EQ(d->size(), QSize(520, 330));
    EXPECT_FALSE(d->isMaximized());
}

TEST_F(AblakMemoriaTeszt, MaxTaroltAblakMaximaltanNyilik)
{
    // The text is written directly, so loading is tested without relying on the save that follows
    // below.
    SetRegFuggo(true, kAblakMeretSzakasz, QStringLiteral("MaxProbaForm"), QStringLiteral("MAX"));
    auto d = ProbaDialogus(QStringLiteral("MaxProbaForm"));
    d->show();
    AblakMeretBetoltese(d.get());
    Feldolgozas();
    EXPECT_TRUE(d->isMaximized());

    // A maximised window is not moved to a remembered place.
    Main().AblakPoziciok = QStringLiteral("MaxProbaForm=40,50|");
    AblakElhelyezes(d.get());
    EXPECT_TRUE(d->isMaximized());

    // Saving a maximised window must write the word again and not the dimensions of the screen it
    // fills.
    AblakMeretMentese(d.get());
    EXPECT_EQ(GetRegFuggo(true, kAblakMeretSzakasz, QStringLiteral("MaxProbaForm"), QString()), QStringLiteral("MAX"));
}

// SetUp emptied the section, so both dialogs load without a stored entry. The first must keep its
// size, while the second gets a default because of its name.
TEST_F(AblakMemoriaTeszt, MeretNelkulTervezettMeretFoablakAlapertekkel)
{
    auto d = ProbaDialogus(QStringLiteral("UresProbaForm"));
    d->show();
    Feldolgozas();
    // Measured after the events have run, so a late size change from showing the dialog isn't
    // blamed on the load.
    const QSize elotte = d->size();
    AblakMeretBetoltese(d.get());
    EXPECT_EQ(d->size(), elotte);

    auto fo = ProbaDialogus(QStringLiteral("MainForm"));
    fo->show();
    AblakMeretBetoltese(fo.get());
    Feldolgozas();
    // The default comes from AblakMeretAlapertek, which the load passes as the fallback for
    // MainForm.
    EXPECT_EQ(fo->size(), QSize(915, 720));
}

TEST_F(AblakMemoriaTeszt, OlvashatatlanMeretMegtartja)
{
    // The part before the x is no number, the part after it is, so the two dimensions must be
    // treated separately.
    SetRegFuggo(true, kAblakMeretSzakasz, QStringLiteral("RosszProbaForm"), QStringLiteral("szelesx333"));
    auto d = ProbaDialogus(QStringLiteral("RosszProbaForm"));
    d->show();
    Feldolgozas();
    const int szelesseg = d->width();
    AblakMeretBetoltese(d.get());
    Feldolgozas();
    EXPECT_EQ(d->width(), szelesseg);
    EXPECT_EQ(d->height(), 333);
}

TEST_F(AblakMemoriaTeszt, PozicioEbbenAFutasbanMarad)
{
    {
        auto d = ProbaDialogus(QStringLiteral("HelyProbaForm"));
        d->show();
        d->move(140, 90);
        Feldolgozas();
        AblakPozicioMegjegyzese(d.get());
        d->move(160, 95);
        Feldolgozas();
        AblakPozicioMegjegyzese(d.get());
    }
    // The exact text shows that the second call replaced the entry of the first: one name, one
    // position, and the newer values.
    EXPECT_EQ(Main().AblakPoziciok, QStringLiteral("HelyProbaForm=160,95|"));
    auto d = ProbaDialogus(QStringLiteral("HelyProbaForm"));
    d->show();
    AblakPozicioBetoltese(d.get());
    Feldolgozas();
    EXPECT_EQ(d->pos(), QPoint(160, 95));

    // Nothing remembered: the window stays where it was put.
    auto masik = ProbaDialogus(QStringLiteral("MasikProbaForm"));
    masik->move(33, 44);
    masik->show();
    Feldolgozas();
    // The dialog isn't maximised, so the call goes on to look for a position, finds none and must
    // not move it.
    AblakElhelyezes(masik.get());
    EXPECT_EQ(masik->pos(), QPoint(33, 44));
}

TEST_F(AblakMemoriaTeszt, KozepreMasikAblakFelett)
{
    QWidget alatta;
    alatta.setGeometry(100, 100, 400, 300);
    QWidget ablak;
    // The odd height makes the vertical halves uneven, which exercises the rounding.
    ablak.resize(200, 101);
    AblakKozepre(&ablak, &alatta);
    EXPECT_EQ(ablak.pos(), QPoint(200, 200)); // 100 + 200 - 100, 100 + 150 - 50.5 rounded

    // Without a window to centre over: the screen.
    QWidget kepernyon;
    kepernyon.resize(200, 100);
    // No window is given and no main window is visible, so the last choice, the screen, is used.
    // The expected value is computed from that screen, so the test doesn't depend on its
    // resolution.
    AblakKozepre(&kepernyon);
    const QRect t = kepernyon.screen()->availableGeometry();
    EXPECT_EQ(kepernyon.pos(), QPoint(KozepreIgazitottKezdet(t.left(), t.width(), 200),
                                      KozepreIgazitottKezdet(t.top(), t.height(), 100)));
}

TEST_F(AblakMemoriaTeszt, BeallitasAblakKozepeMarad)
{
    QWidget ablak;
    // An odd width before and after the resize checks that both calls round the half the same way:
    // 401 gives 201 and 601 gives 301.
    ablak.setGeometry(300, 300, 401, 300);
    ablak.show();
    Feldolgozas();
    // Left and top are those of the frame, as the window system reports them.
    const QPoint bal = ablak.pos();
    // Must be taken before the resize, since it is computed from the current size.
    const QPoint kozep = BeallitasAblakKozeppont(&ablak);
    EXPECT_EQ(kozep, bal + QPoint(201, 150));
    ablak.resize(601, 500);
    BeallitasAblakPozicio(&ablak, kozep.x(), kozep.y());
    Feldolgozas();
    EXPECT_EQ(ablak.pos(), kozep - QPoint(301, 250));
    // Reading the centre back gives the same point, so repeated size changes don't make the window
    // drift.
    EXPECT_EQ(BeallitasAblakKozeppont(&ablak), kozep);
}

// A grid whose header texts name the fields.
struct ProbaRacs {
    explicit ProbaRacs(const QStringList& mezok)
    {
        modell.setColumnCount(static_cast<int>(mezok.size()));
        modell.setHorizontalHeaderLabels(mezok);
        modell.setRowCount(2);
        // The view doesn't take ownership of the model; both are members here and live equally
        // long.
        racs.setModel(&modell);
    }
    // Turns a field name into its place on screen, going through the model column because the
    // header is asked by logical index.
    int Hely(const QString& mezo) const { return racs.horizontalHeader()->visualIndex(static_cast<int>(Oszlop(mezo))); }
    qsizetype Oszlop(const QString& mezo) const
    {
        for (int c = 0; c < modell.columnCount(); ++c)
            if (modell.headerData(c, Qt::Horizontal).toString() == mezo)
                return c;
        return -1;
    }
    // Declared before the view, so it is destroyed after it and the view never outlives its model.
    QStandardItemModel modell;
    QTableView racs;
};

TEST_F(AblakMemoriaTeszt, GridHianyzoMezoIsHelytFoglal)
{
    ProbaRacs r({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    // Covers a moved field, a field the grid doesn't have, and a name in another case. From A B C
    // D, moving C to place 0 gives C A B D; the unknown field takes place 1; then A moves to place
    // 2, giving C B A D.
    SetRegFuggo(true, kGridParameterSzakasz, QStringLiteral("ProbaRacs1"), QStringLiteral("C&5|TOROLTMEZO&7|a&9|"));
    EXPECT_EQ(GridOszlopokBetoltese(&r.racs, QStringLiteral("ProbaRacs1")), QStringLiteral("C&5|TOROLTMEZO&7|a&9|"));
    EXPECT_EQ(r.Hely(QStringLiteral("C")), 0);
    EXPECT_EQ(r.Hely(QStringLiteral("A")), 2); // the gone field kept place 1
    // sectionSize takes the model column, not the display place: 2 is still C and 0 is still A
    // after the moves.
    EXPECT_EQ(r.racs.horizontalHeader()->sectionSize(2), GridOszlopPixel(&r.racs, 5));
    EXPECT_EQ(r.racs.horizontalHeader()->sectionSize(0), GridOszlopPixel(&r.racs, 9));
}

TEST_F(AblakMemoriaTeszt, GridOszlopokOdaVissza)
{
    // Names all four columns in a changed order with different widths, so a mix-up of order or
    // width would show in the text.
    const QString tarolt = QStringLiteral("D&12|B&3|A&7|C&20|");
    {
        ProbaRacs r({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
        SetRegFuggo(true, kGridParameterSzakasz, QStringLiteral("ProbaRacs2"), tarolt);
        GridOszlopokBetoltese(&r.racs, QStringLiteral("ProbaRacs2"));
        // Blanks the stored text after loading, so the final comparison can only succeed if saving
        // wrote it again.
        SetRegFuggo(true, kGridParameterSzakasz, QStringLiteral("ProbaRacs2"), QString());
        GridOszlopokMentese(&r.racs, QStringLiteral("ProbaRacs2"));
    }
    EXPECT_EQ(GetRegFuggo(true, kGridParameterSzakasz, QStringLiteral("ProbaRacs2"), QString()), tarolt);

    // Hidden columns are not stored; an unreadable width still moves the field.
    ProbaRacs r({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    SetRegFuggo(true, kGridParameterSzakasz, QStringLiteral("ProbaRacs3"), QStringLiteral("B&x|A&4|"));
    // Read before loading, to show that the unreadable width "x" leaves B as wide as it was.
    const int bSzeles = r.racs.horizontalHeader()->sectionSize(1);
    GridOszlopokBetoltese(&r.racs, QStringLiteral("ProbaRacs3"));
    EXPECT_EQ(r.Hely(QStringLiteral("B")), 0);
    EXPECT_EQ(r.racs.horizontalHeader()->sectionSize(1), bSzeles);
    // After loading the order is B A C D. Hiding C must remove it from the saved text without
    // disturbing the others, so the text starts with B and ends with D.
    r.racs.setColumnHidden(2, true);
    GridOszlopokMentese(&r.racs, QStringLiteral("ProbaRacs3"));
    const QString mentett = GetRegFuggo(true, kGridParameterSzakasz, QStringLiteral("ProbaRacs3"), QString());
    EXPECT_TRUE(mentett.startsWith(QStringLiteral("B&"))) << mentett.toStdString();
    EXPECT_FALSE(mentett.contains(QStringLiteral("C&"))) << mentett.toStdString();
    // D had no stored width, so the expected number is computed from its present pixels by the
    // same conversion that saving uses.
    EXPECT_TRUE(mentett.endsWith(
        QStringLiteral("D&%1|").arg(GridOszlopKarakter(&r.racs, r.racs.horizontalHeader()->sectionSize(3)))));

    // Nothing stored: the text is empty and the grid unchanged.
    EXPECT_TRUE(GridOszlopokBetoltese(&r.racs, QStringLiteral("NincsIlyenRacs")).isEmpty());
}

TEST_F(AblakMemoriaTeszt, GridMezoNevFelirattol)
{
    QStandardItemModel m(1, 2);
    m.setHorizontalHeaderLabels({QStringLiteral("Név"), QStringLiteral("ID")});
    // Only column 0 gets a field name apart from its caption; column 1 has to fall back to its
    // header text.
    m.setHeaderData(0, Qt::Horizontal, QStringLiteral("SZLANEV"), MezoNevSzerep);
    EXPECT_EQ(GridMezoNev(&m, 0), QStringLiteral("SZLANEV"));
    EXPECT_EQ(GridMezoNev(&m, 1), QStringLiteral("ID"));

    QTableView racs;
    racs.setModel(&m);
    // Uses the field name and not the caption "Név", so the width reaches column 0 only if the
    // load asks for the role. ID moves to the front, ahead of SZLANEV.
    SetRegFuggo(true, kGridParameterSzakasz, QStringLiteral("ProbaRacs4"), QStringLiteral("ID&6|SZLANEV&40|"));
    GridOszlopokBetoltese(&racs, QStringLiteral("ProbaRacs4"));
    EXPECT_EQ(racs.horizontalHeader()->visualIndex(1), 0);
    EXPECT_EQ(racs.horizontalHeader()->sectionSize(0), GridOszlopPixel(&racs, 40));
}

TEST_F(AblakMemoriaTeszt, GridBetutipusMeretSzerint)
{
    struct Eset {
        int meret;
        const char* csalad;
        int fejlec;
        int szazalek;
    };
    // The three sizes lead to different combinations of family, header size and row percentage.
    // Size 8 is the one where the header is larger than the grid's own font.
    for (const Eset& e : {Eset{8, "Tahoma", 9, 120}, Eset{9, "Arial", 9, 110}, Eset{10, "Arial", 10, 100}}) {
        SCOPED_TRACE(e.meret);
        Main().TablazatBetuMeret = e.meret;
        QTableView racs;
        GridBetutipusBeallitas(&racs);
        EXPECT_EQ(racs.font().family(), QString::fromUtf8(e.csalad));
        EXPECT_EQ(racs.font().pointSize(), e.meret);
        EXPECT_EQ(racs.horizontalHeader()->font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(racs.horizontalHeader()->font().pointSize(), e.fejlec);
        EXPECT_FALSE(racs.horizontalHeader()->font().bold());
        // Repeats the row formula with the font the view really has, so the check holds whichever
        // font the system supplies.
        const int termeszetes = QFontMetrics(racs.font()).height() + 4;
        EXPECT_EQ(racs.verticalHeader()->defaultSectionSize(), (termeszetes * e.szazalek + 50) / 100);
    }
}

TEST_F(AblakMemoriaTeszt, TobbesKijelolesTiltas)
{
    QTableView racs;
    // Starts from a mode that allows several rows, so the change can be seen.
    racs.setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridTobbesKijelolesTiltas(&racs);
    EXPECT_EQ(racs.selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(AblakMemoriaTeszt, RendezesMenuLathatoNemSzamitottMezok)
{
    QStandardItemModel m(1, 4);
    // Of the four columns, one will be hidden and one marked as calculated, which leaves two
    // fields and so four items.
    m.setHorizontalHeaderLabels(
        {QStringLiteral("Kód"), QStringLiteral("Rejtett"), QStringLiteral("Összesen"), QStringLiteral("Név")});
    m.setHeaderData(0, Qt::Horizontal, QStringLiteral("ID"), MezoNevSzerep);
    m.setHeaderData(3, Qt::Horizontal, QStringLiteral("NEV"), MezoNevSzerep);
    m.setHeaderData(2, Qt::Horizontal, true, SzamitottMezoSzerep);
    QTableView racs;
    racs.setModel(&m);
    racs.setColumnHidden(1, true);

    QMenu menu;
    // A leftover item that must vanish, because filling clears the menu first.
    menu.addAction(QStringLiteral("régi"));
    QList<QAction*> kattintott;
    // The current field is given in lower case although the model says NEV, so the tick depends on
    // a comparison that ignores case.
    RendezesMenuFeltoltes(
        &menu, &racs, QStringLiteral("nev"), [&](QAction* a) { kattintott.append(a); }, QStringLiteral("DESC"));
    const QList<QAction*> elemek = menu.actions();
    ASSERT_EQ(elemek.size(), 4);
    const QStringList feliratok = {QStringLiteral("Kód (növekvő)"), QStringLiteral("Kód (csökkenő)"),
                                   QStringLiteral("Név (növekvő)"), QStringLiteral("Név (csökkenő)")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(elemek[i]->text(), feliratok[i]);
        // Index 3 is Név descending. Its ascending twin has the same field but the other
        // direction, and must stay unticked.
        EXPECT_EQ(elemek[i]->isChecked(), i == 3) << i;
    }
    EXPECT_EQ(elemek[2]->data().toString(), QStringLiteral("NEV"));
    EXPECT_EQ(elemek[2]->toolTip(), QStringLiteral("NEV"));
    EXPECT_EQ(elemek[2]->property("irany").toString(), QStringLiteral("ASC"));
    EXPECT_EQ(elemek[3]->property("irany").toString(), QStringLiteral("DESC"));

    // Triggers the item as a click would and shows that the callback receives that same action,
    // with its field name in the data.
    elemek[0]->trigger();
    ASSERT_EQ(kattintott.size(), 1);
    EXPECT_EQ(kattintott[0]->data().toString(), QStringLiteral("ID"));
}

TEST_F(AblakMemoriaTeszt, RendezesMenuLegfeljebb255Elem)
{
    // The 200 columns would give 400 items, so the limit must cut the list. They have no labels,
    // so Qt's default header numbers, counted from 1, become the captions.
    QStandardItemModel m(1, 200);
    QTableView racs;
    racs.setModel(&m);
    QMenu menu;
    // An empty callback is allowed and simply leaves the items unconnected.
    RendezesMenuFeltoltes(&menu, &racs, QString(), {}, QStringLiteral("ASC"));
    const QList<QAction*> elemek = menu.actions();
    // 127 fields give 254 items, so one place is left for the next field.
    ASSERT_EQ(elemek.size(), 255);
    // The 128th field still gets its first item.
    EXPECT_EQ(elemek.last()->text(), QStringLiteral("128 (növekvő)"));
}

TEST_F(AblakMemoriaTeszt, GombokSzinezeseMeretSzerint)
{
    // Two different colours, so the checks can tell the panel colour from the general one.
    Main().SzinGomb = 0x112233;
    Main().SzinGombPanel = 0x445566;
    QWidget ablak;
    auto* sav = new TAlakosGomb(QStringLiteral("Rendben"), QKeySequence(Qt::Key_F10), &ablak);
    // The window is never shown. The fixed size is what GombokSzinezese reads as the designed one,
    // so no layout has to run first.
    sav->setFixedSize(75, 70);
    auto* szeles = new TAlakosGomb(QStringLiteral("Partnerek"), {}, &ablak);
    szeles->setFixedSize(178, 70);
    auto* kicsi = new TAlakosGomb(QStringLiteral("Keresés"), {}, &ablak);
    kicsi->setFixedSize(100, 30);
    // Set to a policy other than the one given to 70-high buttons, to show that a lower button's
    // focus is left alone.
    kicsi->setFocusPolicy(Qt::NoFocus);
    GombokSzinezese(&ablak);

    EXPECT_EQ(sav->Szin(), SzinbolQColor(0x445566));
    // The panel colour replaces just the face of this button; its shadow stays in the general
    // colour.
    EXPECT_EQ(sav->ArnyekSzin(), SzinbolQColor(0x112233));
    EXPECT_TRUE(sav->Lapos());
    EXPECT_EQ(sav->SzovegEltolas(), QPoint(0, 2));
    EXPECT_EQ(sav->focusPolicy(), Qt::StrongFocus);

    EXPECT_EQ(szeles->Szin(), SzinbolQColor(0x112233));
    EXPECT_TRUE(szeles->Lapos());
    EXPECT_EQ(szeles->SzovegEltolas(), QPoint(5, 0));

    EXPECT_EQ(kicsi->Szin(), SzinbolQColor(0x112233));
    EXPECT_EQ(kicsi->ArnyekSzin(), SzinbolQColor(0x112233));
    EXPECT_FALSE(kicsi->Lapos());
    EXPECT_EQ(kicsi->SzovegEltolas(), QPoint());
    EXPECT_EQ(kicsi->focusPolicy(), Qt::NoFocus);
}

} // namespace
