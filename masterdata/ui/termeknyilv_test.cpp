/*
 * Runs the product register as a real window over a test database and checks what the user would
 * see: rows, columns, prices, messages, the photo frame and the settings it leaves behind. A case
 * first prepares products and settings, then opens the window through the fixture and triggers its
 * actions or sends it key and mouse events. The picker and the main window's opening call block
 * until the register closes, so the steps for inside them are handed over beforehand as a
 * callback. Messages are recorded instead of waiting for a user, and a recorded error fails the
 * case at its end.
 */
#include "masterdata/ui/termeknyilv.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "core/regbeallitas.h"
#include "core/ui/ablakmemoria.h"
#include "masterdata/ui/termekszerk.h"
#include "masterdata/ui/termekszuresform.h"
#include "tests/common/termeknyilv_tesztseged.h"
#include "tests/common/billentyu.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// The settings section that holds the quick filter switch, the offered search field and the quick
// view switch; the column layout is kept under "GridParameter" instead.
const QString kSzakasz = QStringLiteral("Beállítások");
const QString kGyorsnezet = QStringLiteral("Kép gyorsnézet terméktörzs");
const QString kElrendezes = QStringLiteral("Termeknyilvantartas");

using teszt::Billentyu;

// Sends only the press, with no release after it, so it drives handlers that act on the press
// itself. sendEvent delivers it before returning, and the caller can check the effect on its next
// line.
void Kattintas(QWidget* cel, Qt::MouseButton gomb)
{
    const QPointF hely(5, 5);
    QMouseEvent le(QEvent::MouseButtonPress, hely, cel->mapToGlobal(hely), gomb, gomb, Qt::NoModifier);
    QApplication::sendEvent(cel, &le);
}

// Waits in a nested event loop instead of sleeping: a sleep would block the thread whose timers
// are being waited for, and the register's own timer could not fire.
void Varakozas(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

using teszt::TermeknyilvLepes;

// Makes a real encoded photo of the given size, since the register has to decode what it reads
// from the table. The ellipse is placed with whole-number division: 400 x 300 gives one of 266 x
// 200 at (66, 50).
QByteArray Jpeg(int w, int h)
{
    QImage kep(w, h, QImage::Format_RGB32);
    kep.fill(QColor(40, 110, 180));
    QPainter p(&kep);
    p.setBrush(QColor(240, 200, 40));
    p.drawEllipse(QRect(w / 6, h / 6, w * 2 / 3, h * 2 / 3));
    // The painter must let go of the image before it is saved.
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(kep.save(&buf, "JPG", 90));
    return b;
}

// The fields of the grid's visible columns in their on-screen order.
QStringList LathatoOszlopok(const TTermeknyilvForm& w)
{
    QStringList l;
    const QHeaderView* fej = w.Racs()->horizontalHeader();
    for (int v = 0; v < fej->count(); ++v) {
        // Moving a section changes only its position on the screen, not its index in the model.
        // Going through the screen positions and mapping each back to a model column is what makes
        // a drag visible in the result.
        const int c = fej->logicalIndex(v);
        if (!fej->isSectionHidden(c))
            l << w.Modell()->Oszlopok().at(c).Mezo;
    }
    return l;
}

// The field's raw values, not the formatted ones, in the model's row order, so one comparison
// checks both which rows are listed and how they are sorted.
QStringList Oszlop(const TTermeknyilvForm& w, const QString& mezo)
{
    QStringList l;
    for (int r = 0; r < w.Modell()->rowCount(); ++r)
        l << w.Modell()->Ertek(r, mezo).toString();
    return l;
}

class TermeknyilvTeszt : public ::testing::Test {
protected:
    // Settings written by one case would still be there for the next, so each starts from the same
    // state: no saved layout, quick filter off, the name as the offered column, quick view off. A
    // case that needs another value sets it before it opens the register.
    void SetUp() override
    {
        SetRegFuggo(true, QStringLiteral("GridParameter"), kElrendezes, QString());
        SetRegFuggo(true, kSzakasz, QStringLiteral("Villámszűrés"), QStringLiteral("0"));
        SetRegFuggo(true, kSzakasz, QStringLiteral("Termék felajánlás mező"), QStringLiteral("MEGNEVEZES"));
        SetRegFuggo(true, kSzakasz, kGyorsnezet, QStringLiteral("0"));
        // The number of decimals is global state that the price case changes; TearDown puts this
        // value back.
        m_regiTizedes = Main().FoDevizaTizedesEar;
    }
    // The register goes first because it works with the filter dialog it was given and must not
    // outlive it. The loop then turns every recorded error message into a failure, so a case need
    // not look for errors itself.
    void TearDown() override
    {
        w.reset();
        szures.reset();
        Main().FoDevizaTizedesEar = m_regiTizedes;
        for (const teszt::Uzenet& u : uzenetek.Tipusu(UzenetTipus::Hiba))
            ADD_FAILURE() << u.szoveg.toStdString();
    }

    // The register shown as the main window opens it (all products, none preset).
    TTermeknyilvForm& Megnyitas()
    {
        // The old register must be gone before the next line replaces the dialog it points to. A
        // reference returned by an earlier call is therefore dead once this runs again.
        w.reset();
        szures = std::make_unique<TTermekSzuresForm>();
        szures->SzuresTorlese();
        w = std::make_unique<TTermeknyilvForm>(szures.get());
        w->resize(1100, 700);
        w->show();
        return *w;
    }

    // Inserts a product with the price 100 and answers its id. A null kod leaves the code column
    // as the insert made it, while QString("") is empty but not null and is written as an empty
    // code.
    int Termek(const QString& nev, const QString& kod = {})
    {
        const int id = env.Termek(nev, QStringLiteral("100"));
        if (!kod.isNull())
            env.Sql(QStringLiteral("update TERMEK set TERMEKKOD = ? where ID = ?"), {kod, id});
        return id;
    }
    // Adds a photo row without looking for an existing one, so a second call for the same product
    // would give it two rows.
    void Fenykep(int termekId, const QByteArray& jpeg)
    {
        env.Sql(QStringLiteral("insert into FENYKEPEK (TERMEKID, KEP1) values (?, ?)"), {termekId, jpeg});
    }
    // "Alma", which nothing uses, and "Körte" on an invoice line; both with a photo.
    std::pair<int, int> SzabadEsSzamlazott()
    {
        const int szabad = Termek(QStringLiteral("Alma"));
        const int szamlazott = Termek(QStringLiteral("Körte"));
        Fenykep(szabad, Jpeg(40, 30));
        Fenykep(szamlazott, Jpeg(40, 30));
        // The TERMEKID in this line is the reference that makes a deletion hide Körte instead of
        // removing it.
        env.Sql(QStringLiteral("insert into ZODODOTETEL (FEJID, TERMEKID, TERMEKNEV, MEE, MENNYISEG, AFAKOD) "
                               "values (1, ?, 'Körte', 'db', 1, 1)"),
                {szamlazott});
        return {szabad, szamlazott};
    }
    int FenykepDb(int termekId)
    {
        return env.Sql(QStringLiteral("select count(*) from FENYKEPEK where TERMEKID = ?"), {termekId}).toInt();
    }

    // Members are destroyed in reverse order, so the window goes before its dialog, and both go
    // before the message recorder and the database environment they rely on.
    teszt::TorzsKornyezet env;
    teszt::UzenetFigyelo uzenetek;
    std::unique_ptr<TTermekSzuresForm> szures;
    std::unique_ptr<TTermeknyilvForm> w;

private:
    int m_regiTizedes = 2;
};

// Opens the same 300 products with two decimals and then with none. The first one is inserted with
// 1000.5 net and 1270.635 gross: two decimals show 1 000,50 and 1 270,64, none show 1 001 and 1
// 271, so halves are rounded up.
TEST_F(TermeknyilvTeszt, OpensWithSomeHundredProductsAndHomeCurrencyPrices)
{
    // The number in the name is padded to three digits, so sorting by name gives the numeric order
    // and row 0 is "Termék 001"; without the padding "Termék 10" would come before "Termék 2".
    env.Sql(QStringLiteral("insert into TERMEK (MEGNEVEZES, MEE, NETTOAR, NETTOAR2, NETTOAR3, BRUTTOAR, BRUTTOAR2, "
                           "BRUTTOAR3, AFAKOD) select 'Termék ' || lpad(g::text, 3, '0'), 'db', g * 1000 + 0.5, 0, 0, "
                           "g * 1270 + 0.635, 0, 0, (select min(ID) from AFAKULCS) from generate_series(1, 300) g"));
    // The products were inserted with the smallest AFAKULCS id, and the first row by id is that
    // same rate, so this is the short name the grid has to show.
    const QString rovid = env.Sql(QStringLiteral("select ROVIDNEV from AFAKULCS order by ID limit 1")).toString();
    struct Eset {
        int tizedes;
        const char16_t* netto;
        const char16_t* brutto;
    };
    for (const Eset& e : {Eset{2, u"1 000,50 Ft", u"1 270,64 Ft"}, Eset{0, u"1 001 Ft", u"1 271 Ft"}}) {
        SCOPED_TRACE(e.tizedes);
        // Set before the window is built, so that the whole opening already works with this
        // precision.
        Main().FoDevizaTizedesEar = e.tizedes;
        TTermeknyilvForm& f = Megnyitas();
        const TNyilvModell* m = f.Modell();
        ASSERT_EQ(m->rowCount(), 300);
        EXPECT_EQ(f.AblakFejFelirat->text(), QStringLiteral("Szolgáltatás- és cikktörzs (300 tétel)"));
        EXPECT_EQ(m->MegjelenitettErtek(0, QStringLiteral("MEGNEVEZES")), QStringLiteral("Termék 001"));
        EXPECT_EQ(m->MegjelenitettErtek(0, QStringLiteral("NETTOAR")), QString::fromUtf16(e.netto));
        EXPECT_EQ(m->MegjelenitettErtek(0, QStringLiteral("BRUTTOAR")), QString::fromUtf16(e.brutto));
        EXPECT_EQ(m->MegjelenitettErtek(0, QStringLiteral("AFAKULCS")), rovid);
        EXPECT_EQ(m->headerData(m->OszlopIndex(QStringLiteral("NETTOAR")), Qt::Horizontal).toString(),
                  QStringLiteral("1. egységár nettó"));
        EXPECT_EQ(m->headerData(m->OszlopIndex(QStringLiteral("BRUTTOAR")), Qt::Horizontal).toString(),
                  QStringLiteral("1. egységár bruttó"));
        // Code and VTSZ are off by default, categories 2 and 3 unused.
        EXPECT_EQ(LathatoOszlopok(f),
                  (QStringList{"ID", "MEGNEVEZES", "NETTOAR", "BRUTTOAR", "AFAKULCS", "MEE", "TCSOP1"}));
        EXPECT_TRUE(f.szurtlistajelzo->isHidden());
        EXPECT_EQ(f.AktualisOszlopMezo(), QStringLiteral("MEGNEVEZES"));
        EXPECT_EQ(f.RendezesFelirat->accessibleName(), QStringLiteral("Megnevezés szerint növekvő"));
    }
}

// Naming a category is not enough to show it: both names are set before the first opening, yet
// neither pair of columns appears until some product has a price other than zero there. One such
// product is enough for the whole grid.
TEST_F(TermeknyilvTeszt, PriceCategoriesTwoAndThreeShowOnlyWhenUsed)
{
    env.Beallitas(QStringLiteral("2.egységár név"), QStringLiteral("Nagyker"));
    env.Beallitas(QStringLiteral("3.egységár név"), QStringLiteral("Akciós"));
    Termek(QStringLiteral("Alma"));
    const int korte = Termek(QStringLiteral("Körte"));
    {
        // The block keeps this reference from being used after the next Megnyitas, which destroys
        // the window behind it.
        TTermeknyilvForm& f = Megnyitas();
        EXPECT_EQ(LathatoOszlopok(f),
                  (QStringList{"ID", "MEGNEVEZES", "NETTOAR", "BRUTTOAR", "AFAKULCS", "MEE", "TCSOP1"}));
    }
    // A negative third price counts as used; category 2 stays hidden, so 3 follows category 1.
    env.Sql(QStringLiteral("update TERMEK set NETTOAR3 = -5, BRUTTOAR3 = -6.35 where ID = ?"), {korte});
    TTermeknyilvForm& f = Megnyitas();
    EXPECT_EQ(LathatoOszlopok(f), (QStringList{"ID", "MEGNEVEZES", "NETTOAR", "BRUTTOAR", "NETTOAR3", "BRUTTOAR3",
                                               "AFAKULCS", "MEE", "TCSOP1"}));
    const TNyilvModell* m = f.Modell();
    EXPECT_EQ(m->headerData(m->OszlopIndex(QStringLiteral("NETTOAR3")), Qt::Horizontal).toString(),
              QStringLiteral("Akciós nettó"));
    // Category 2 is hidden at this point, but its columns are still in the model and already carry
    // the configured name in their headings.
    EXPECT_EQ(m->headerData(m->OszlopIndex(QStringLiteral("BRUTTOAR2")), Qt::Horizontal).toString(),
              QStringLiteral("Nagyker bruttó"));
    EXPECT_EQ(m->MegjelenitettErtek(m->SorAzonositobol(korte), QStringLiteral("BRUTTOAR3")),
              QStringLiteral("-6,35 Ft"));

    // Both in use: 2 right after 1, then 3.
    env.Sql(QStringLiteral("update TERMEK set NETTOAR2 = 80, BRUTTOAR2 = 101.6 where ID = ?"), {korte});
    TTermeknyilvForm& g = Megnyitas();
    EXPECT_EQ(LathatoOszlopok(g), (QStringList{"ID", "MEGNEVEZES", "NETTOAR", "BRUTTOAR", "NETTOAR2", "BRUTTOAR2",
                                               "NETTOAR3", "BRUTTOAR3", "AFAKULCS", "MEE", "TCSOP1"}));
}

// Covers both sources of the column order: with nothing saved the code stands right after the
// name, and once the user has moved it, the saved layout wins on reopening and on refresh.
TEST_F(TermeknyilvTeszt, CodeColumnFollowsTheNameUnlessTheSavedLayoutPlacesIt)
{
    env.Beallitas(QStringLiteral("Termékkód rögzítése"), QStringLiteral("1"));
    env.Beallitas(QStringLiteral("VTSZ rögzítése"), QStringLiteral("1"));
    Termek(QStringLiteral("Alma"), QStringLiteral("A-1"));
    {
        TTermeknyilvForm& f = Megnyitas();
        EXPECT_EQ(LathatoOszlopok(f), (QStringList{"ID", "MEGNEVEZES", "TERMEKKOD", "VTSZ", "NETTOAR", "BRUTTOAR",
                                                   "AFAKULCS", "MEE", "TCSOP1"}));
        // The user drags the code to the end; the layout is saved at once.
        QHeaderView* fej = f.Racs()->horizontalHeader();
        const int kod = f.Modell()->OszlopIndex(QStringLiteral("TERMEKKOD"));
        // moveSection takes screen positions for both arguments. The code takes over the place of
        // TCSOP1, the last visible column, and the columns between them shift one to the left,
        // which leaves TCSOP1 just before it.
        fej->moveSection(fej->visualIndex(kod), fej->visualIndex(f.Modell()->OszlopIndex(QStringLiteral("TCSOP1"))));
        // SetUp emptied this setting, so any text found here was written because of the move.
        EXPECT_FALSE(GetRegFuggo(true, QStringLiteral("GridParameter"), kElrendezes, QString()).isEmpty());
    }
    const QStringList elvart{"ID",       "MEGNEVEZES", "VTSZ",   "NETTOAR",  "BRUTTOAR",
                             "AFAKULCS", "MEE",        "TCSOP1", "TERMEKKOD"};
    TTermeknyilvForm& f = Megnyitas();
    EXPECT_EQ(LathatoOszlopok(f), elvart);
    // A rebuild keeps it there as well.
    f.Muvelet(QStringLiteral("FrissitesAct"))->trigger();
    EXPECT_EQ(LathatoOszlopok(f), elvart);
}

// X1 and X2 occur twice each, so four of the seven products are listed, X1 first. Within a code
// the order is that of insertion, not of the name: Körte comes before Barack. U9 occurs once and
// is left out.
TEST_F(TermeknyilvTeszt, DuplicateCodesListIsOrderedByCodeWithoutEmptyCodes)
{
    env.Beallitas(QStringLiteral("Termékkód rögzítése"), QStringLiteral("1"));
    const int alma = Termek(QStringLiteral("Alma"), QStringLiteral("X2"));
    const int korte = Termek(QStringLiteral("Körte"), QStringLiteral("X1"));
    const int szilva = Termek(QStringLiteral("Szilva"), QStringLiteral("X2"));
    const int barack = Termek(QStringLiteral("Barack"), QStringLiteral("X1"));
    // Two products with the same empty code; they would form a duplicate pair if empty codes were
    // compared like the others.
    Termek(QStringLiteral("Dió"), QString(""));
    Termek(QStringLiteral("Mogyoró"), QString(""));
    Termek(QStringLiteral("Egyedi"), QStringLiteral("U9"));
    // The expectations below sit in a callback. If it never ran, none of them could fail, so the
    // flag is checked after the call.
    bool lefutott = false;
    TermeknyilvLepes([&](TTermeknyilvForm* f) {
        lefutott = true;
        EXPECT_EQ(Oszlop(*f, QStringLiteral("ID")), (QStringList{QString::number(korte), QString::number(barack),
                                                                 QString::number(alma), QString::number(szilva)}));
        EXPECT_EQ(f->RendezettMezo, QStringLiteral("TERMEKKOD"));
        EXPECT_EQ(f->RendezoMezo, QStringLiteral("TERMEKKOD"));
        EXPECT_EQ(f->AktualisOszlopMezo(), QStringLiteral("TERMEKKOD"));
        EXPECT_TRUE(f->szurtlistajelzo->isVisible());
        EXPECT_EQ(f->szurtlistajelzo->text(), QStringLiteral("( Szűrt lista! )"));
        // The pattern accepts each kind of line break. The pair \r\n stands first so that it
        // counts as one break and does not leave an empty line between its halves.
        const QStringList sorok = f->szurtlistajelzo->toolTip().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        ASSERT_GE(sorok.size(), 2);
        EXPECT_EQ(sorok.first(), QStringLiteral("Szűrőfeltételek:"));
        EXPECT_EQ(sorok.last(), QStringLiteral("többször szereplő termékkódok."));
        EXPECT_EQ(f->AblakFejFelirat->text(), QStringLiteral("Szolgáltatás- és cikktörzs (4 tétel)"));
        // Closing the register is what lets the blocking call below return.
        f->reject();
    });
    TermeknyilvantartasMegnyitasa(nullptr, QStringLiteral("DUPLA_TERMEKKOD"), QString());
    EXPECT_TRUE(lefutott);
    EXPECT_EQ(TermeknyilvForm(), nullptr);
}

// Each row of the table gives the arguments of the opening call and what must come of them: the
// ids, the searched column and the last line of the filter description. "Alma" and "alma" count as
// the same name, so the comparison of duplicates ignores case.
TEST_F(TermeknyilvTeszt, MainWindowPresetsChooseTheListedProducts)
{
    const int alma = Termek(QStringLiteral("Alma"), QStringLiteral("A1"));
    const int alma2 = Termek(QStringLiteral("alma"), QStringLiteral("A2"));
    const int korte = Termek(QStringLiteral("Körte"), QStringLiteral("K1"));
    const int rejtett = Termek(QStringLiteral("Szilva"), QStringLiteral("S1"));
    // TOROLT = 'T' marks the product as hidden: it must be missing from the plain list but present
    // when its id is asked for.
    env.Sql(QStringLiteral("update TERMEK set TOROLT = 'T' where ID = ?"), {rejtett});
    struct Eset {
        QString preset, idLista;
        QList<int> idk;
        QString rendezo, utolsoSor;
    };
    const Eset esetek[] = {
        {{}, {}, {alma, alma2, korte}, {}, {}},
        {QStringLiteral("DUPLA_MEGNEVEZES"),
         {},
         {alma, alma2},
         QStringLiteral("MEGNEVEZES"),
         QStringLiteral("többször szereplő megnevezések.")},
        // An id list shows hidden products too; what is not a number is dropped.
        {{},
         QStringLiteral("%1,%2,x|A számla").arg(korte).arg(rejtett),
         {korte, rejtett},
         {},
         QStringLiteral("A számla törzsben szereplő termékei.")},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE((e.preset + e.idLista).toStdString());
        bool lefutott = false;
        TermeknyilvLepes([&](TTermeknyilvForm* f) {
            lefutott = true;
            QList<int> idk;
            for (int r = 0; r < f->Modell()->rowCount(); ++r)
                idk << f->Modell()->Ertek(r, QStringLiteral("ID")).toInt();
            // Only the set of products matters here, so the ids are sorted to match the expected
            // lists, which are in order of insertion.
            std::sort(idk.begin(), idk.end());
            EXPECT_EQ(idk, e.idk);
            EXPECT_EQ(f->RendezoMezo, e.rendezo);
            EXPECT_FALSE(f->Picker());
            // The plain list is filtered too: to the active products.
            EXPECT_TRUE(f->szurtlistajelzo->isVisible());
            // With a preset or an id list the reason comes last in the description; the plain list
            // has a single line, the one about the active products.
            if (!e.utolsoSor.isEmpty())
                EXPECT_EQ(f->SzuresLeiras.value(f->SzuresLeiras.size() - 1), e.utolsoSor);
            else
                EXPECT_EQ(f->SzuresLeiras.size(), 1);
            f->reject();
        });
        TermeknyilvantartasMegnyitasa(nullptr, e.preset, e.idLista);
        EXPECT_TRUE(lefutott);
    }
}

// Both outcomes of the same action. The unused product loses its row and its photo after one
// question; the invoiced one keeps both, gets TOROLT = 'T', and the user is told why.
TEST_F(TermeknyilvTeszt, DeleteRemovesTheUnreferencedProductWithItsPhotoAndHidesAReferencedOne)
{
    const auto [szabad, szamlazott] = SzabadEsSzamlazott();
    TTermeknyilvForm& f = Megnyitas();

    ASSERT_TRUE(f.Pozicionalas(szabad));
    f.Muvelet(QStringLiteral("TorlesAct"))->trigger();
    const auto kerdesek = uzenetek.Tipusu(UzenetTipus::Kerdes);
    ASSERT_EQ(kerdesek.size(), 1u);
    EXPECT_EQ(kerdesek.front().cim, QStringLiteral("Törlés (Alma)"));
    EXPECT_EQ(kerdesek.front().szoveg, QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a tételt?"));
    EXPECT_EQ(env.Sql(QStringLiteral("select count(*) from TERMEK where ID = ?"), {szabad}).toInt(), 0);
    EXPECT_EQ(FenykepDb(szabad), 0);
    EXPECT_EQ(f.Modell()->SorAzonositobol(szabad), -1);
    // Has to be checked before the second deletion, which does give a warning.
    EXPECT_TRUE(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).empty());

    ASSERT_TRUE(f.Pozicionalas(szamlazott));
    f.Muvelet(QStringLiteral("TorlesAct"))->trigger();
    const auto figyelmeztetesek = uzenetek.Tipusu(UzenetTipus::Figyelmeztetes);
    ASSERT_EQ(figyelmeztetesek.size(), 1u);
    EXPECT_EQ(figyelmeztetesek.front().szoveg,
              QStringLiteral("Ez a tétel véglegesen nem törölhető, mert a rendszerben hivatkozás történik rá!\r"
                             "A tétel státusza rejtettre állítva, így alapesetben nem lesz látható!"));
    EXPECT_EQ(env.Sql(QStringLiteral("select TOROLT from TERMEK where ID = ?"), {szamlazott}).toString(),
              QStringLiteral("T"));
    EXPECT_EQ(FenykepDb(szamlazott), 1);
    // All products are listed, so the hidden one stays, and stays current.
    EXPECT_EQ(f.AktualisId(), szamlazott);
}

// Follows the frame through a row with a photo, a row without one and back. The viewer may open
// only while the frame shows, and the counter proves it: it reaches 2 on the photo and stays there
// on the other row.
TEST_F(TermeknyilvTeszt, QuickViewHidesWithoutPhotoAndF6ThenDoesNothing)
{
    SetRegFuggo(true, kSzakasz, kGyorsnezet, QStringLiteral("1"));
    const int fenykepes = Termek(QStringLiteral("A fényképes"));
    const int nelkule = Termek(QStringLiteral("B nélküle"));
    Fenykep(fenykepes, Jpeg(400, 300));
    TTermeknyilvForm& f = Megnyitas();
    int megnyitasok = 0;
    QSize latott;
    // Takes the place of the modal viewer, which would otherwise block the case, and notes how
    // often it was asked for and the size of the picture it got.
    f.KepMegjelenito = [&](const QPixmap& p) {
        ++megnyitasok;
        latott = p.size();
    };
    EXPECT_TRUE(f.KepIdozito->isActive());
    EXPECT_EQ(f.KepIdozito->interval(), 500);
    ASSERT_EQ(f.AktualisId(), fenykepes);
    EXPECT_FALSE(f.KepDoboz->isVisible());
    // The timer itself brings the photo up.
    Varakozas(700);
    ASSERT_TRUE(f.KepDoboz->isVisible());
    EXPECT_EQ(f.MutatottKepId, fenykepes);
    EXPECT_EQ(f.KepDoboz->size(), QSize(158, 158));
    // Few rows: bottom right of the grid, 28 pixels above its bottom.
    EXPECT_EQ(f.KepDoboz->geometry().bottom() + 1, f.Racs()->height() - 28);
    EXPECT_LE(f.KepDoboz->geometry().right(), f.Racs()->viewport()->geometry().right());
    EXPECT_TRUE(f.KepDoboz->rect().contains(f.TermekKep->geometry()));
    f.Muvelet(QStringLiteral("KepMegnyitasAct"))->trigger();
    EXPECT_EQ(megnyitasok, 1);
    // The viewer gets the photo in its full size, not the one reduced to fit the frame.
    EXPECT_EQ(latott, QSize(400, 300));
    Kattintas(f.TermekKep, Qt::LeftButton);
    EXPECT_EQ(megnyitasok, 2);

    ASSERT_TRUE(f.Pozicionalas(nelkule));
    // Calling the tick directly saves the wait for the timer; the later checks of the frame do the
    // same.
    f.KepGyorsnezet();
    EXPECT_FALSE(f.KepDoboz->isVisible());
    f.Muvelet(QStringLiteral("KepMegnyitasAct"))->trigger();
    EXPECT_EQ(megnyitasok, 2);
    // No photo is no error.
    EXPECT_TRUE(uzenetek.uzenetek.empty());

    // Back on the photo after a refresh: shown again.
    ASSERT_TRUE(f.Pozicionalas(fenykepes));
    f.KepGyorsnezet();
    EXPECT_TRUE(f.KepDoboz->isVisible());
}

// The same right click is made twice, first by a user without BEALLIT_KEZELES and then by user 1.
// The first must leave the setting, the timer and the frame alone and stay silent; the second
// turns all three off and says where to turn the view on again.
TEST_F(TermeknyilvTeszt, TurningTheQuickViewOffNeedsTheSettingsRight)
{
    SetRegFuggo(true, kSzakasz, kGyorsnezet, QStringLiteral("1"));
    Fenykep(Termek(QStringLiteral("Fényképes")), Jpeg(100, 100));
    TTermeknyilvForm& f = Megnyitas();
    f.KepGyorsnezet();
    ASSERT_TRUE(f.KepDoboz->isVisible());
    const QString info = QStringLiteral("A gyorsnézet funkciót a Kezelési beállításoknál bármikor visszakapcsolhatja!");

    env.KorlatozottFelhasznalo({QStringLiteral("BEALLIT_KEZELES")});
    // Goes to the frame, not to the picture in it, so the frame has to react to the click as well.
    Kattintas(f.KepDoboz, Qt::RightButton);
    EXPECT_EQ(GetRegFuggo(true, kSzakasz, kGyorsnezet, QString()), QStringLiteral("1"));
    EXPECT_TRUE(f.KepIdozito->isActive());
    EXPECT_TRUE(f.KepDoboz->isVisible());
    EXPECT_TRUE(uzenetek.Tipusu(UzenetTipus::Informacio).empty());

    Main().AktualisFelhasznaloId = 1;
    Kattintas(f.KepDoboz, Qt::RightButton);
    EXPECT_EQ(GetRegFuggo(true, kSzakasz, kGyorsnezet, QString()), QStringLiteral("0"));
    EXPECT_FALSE(f.KepIdozito->isActive());
    EXPECT_FALSE(f.KepDoboz->isVisible());
    const auto infok = uzenetek.Tipusu(UzenetTipus::Informacio);
    ASSERT_EQ(infok.size(), 1u);
    EXPECT_EQ(infok.front().szoveg, info);
}

// The machine name decides only while the user has no setting of their own. A saved "1" turns the
// view on at a till and a saved "0" turns it off on the server, so both directions are tried
// against the default.
TEST_F(TermeknyilvTeszt, QuickViewIsOnByDefaultOnlyOnTheServerMachine)
{
    const QString regiGep = Main().AktualisGepNev;
    const QString regiSzerver = Main().SzerverGepNev;
    {
        // SetUp has written "0", which would hide the default, so the key itself is removed from
        // the store. The block ends the QSettings object, and its destructor writes the change
        // out.
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZELMORAVIT"), QStringLiteral("Zododo"));
        s.beginGroup(kSzakasz);
        s.remove(kGyorsnezet);
    }
    // Proves that the removal reached the store the program reads: the fallback passed in comes
    // back.
    ASSERT_EQ(GetRegFuggo(true, kSzakasz, kGyorsnezet, QStringLiteral("nincs")), QStringLiteral("nincs"));
    Main().SzerverGepNev = QStringLiteral("SZERVER");
    Main().AktualisGepNev = QStringLiteral("SZERVER");
    EXPECT_TRUE(TTermeknyilvForm::GyorsnezetBekapcsolva());
    Main().AktualisGepNev = QStringLiteral("KASSZA2");
    EXPECT_FALSE(TTermeknyilvForm::GyorsnezetBekapcsolva());
    SetRegFuggo(true, kSzakasz, kGyorsnezet, QStringLiteral("1"));
    EXPECT_TRUE(TTermeknyilvForm::GyorsnezetBekapcsolva());
    Main().AktualisGepNev = QStringLiteral("SZERVER");
    SetRegFuggo(true, kSzakasz, kGyorsnezet, QStringLiteral("0"));
    EXPECT_FALSE(TTermeknyilvForm::GyorsnezetBekapcsolva());
    // The machine names are global, so they are put back for the cases that follow.
    Main().AktualisGepNev = regiGep;
    Main().SzerverGepNev = regiSzerver;
}

// The frame must not cover the current row: it sits at the bottom right while that row is high on
// the screen and moves to the top when the row is near the bottom.
TEST_F(TermeknyilvTeszt, QuickViewGoesToTheTopWhenTheCurrentRowIsLowOnScreen)
{
    SetRegFuggo(true, kSzakasz, kGyorsnezet, QStringLiteral("1"));
    env.Sql(QStringLiteral("insert into TERMEK (MEGNEVEZES, MEE, NETTOAR, NETTOAR2, NETTOAR3, BRUTTOAR, BRUTTOAR2, "
                           "BRUTTOAR3) select 'Tétel ' || lpad(g::text, 3, '0'), 'db', 1, 0, 0, 1, 0, 0 "
                           "from generate_series(1, 80) g"));
    // Gives each product the same photo, so the frame shows on whichever row is current and only
    // its place can differ.
    env.Sql(QStringLiteral("insert into FENYKEPEK (TERMEKID, KEP1) select ID, ? from TERMEK"), {Jpeg(60, 40)});
    TTermeknyilvForm& f = Megnyitas();
    f.resize(1100, 1000);
    // Lets the new size reach the grid before its viewport is measured.
    QApplication::processEvents();
    const int sorMagassag = f.Racs()->verticalHeader()->defaultSectionSize();
    const int lathato = f.Racs()->viewport()->height() / sorMagassag;
    ASSERT_GT(lathato, 21);

    f.KepGyorsnezet();
    ASSERT_TRUE(f.KepDoboz->isVisible());
    EXPECT_EQ(f.KepDoboz->geometry().bottom() + 1, f.Racs()->height() - 28);

    // There must be more rows than fit on the screen, so that the row chosen next exists and lies
    // near the lower edge.
    ASSERT_GT(f.Modell()->rowCount(), lathato);
    // Rows count from 0, so with 30 whole rows on the screen this is row 28, the last but one of
    // them.
    const int lent = f.Modell()->Ertek(lathato - 2, QStringLiteral("ID")).toInt();
    ASSERT_TRUE(f.Pozicionalas(lent));
    f.KepGyorsnezet();
    EXPECT_EQ(f.MutatottKepId, lent);
    // The same 28 pixels as at the bottom, now measured from the top.
    EXPECT_EQ(f.KepDoboz->y(), 28);
}

// A leading star switches from "starts with" to "contains". Case is ignored but accents are not:
// "*alma" finds Vadalma but not "Almás pite", while "alm" finds "Almás pite" and drops Vadalma.
TEST_F(TermeknyilvTeszt, QuickFilterOnTheNameStartsWithOrContainsAfterAStar)
{
    SetRegFuggo(true, kSzakasz, QStringLiteral("Villámszűrés"), QStringLiteral("1"));
    for (const char* n : {"Alma", "Almafa", "Körte", "Vadalma", "Almás pite"})
        Termek(QString::fromUtf8(n));
    TTermeknyilvForm& f = Megnyitas();
    ASSERT_EQ(f.Modell()->rowCount(), 5);
    // The key is sent to the grid, not to the search box; the grid has to pass it on.
    Billentyu(f.Racs(), Qt::Key_Asterisk, QStringLiteral("*"));
    ASSERT_EQ(f.KeresoMezo()->text(), QStringLiteral("*"));
    f.KeresoMezo()->setText(QStringLiteral("*alma"));
    f.KeresesMost();
    EXPECT_EQ(Oszlop(f, QStringLiteral("MEGNEVEZES")), (QStringList{"Alma", "Almafa", "Vadalma"}));
    // The star only selects the kind of search and does not get into the filter dialog's name
    // field.
    EXPECT_EQ(f.SzuresForm()->megnevezes->text(), QStringLiteral("alma"));
    EXPECT_TRUE(f.szurtlistajelzo->isVisible());

    f.KeresoMezo()->setText(QStringLiteral("alm"));
    f.KeresesMost();
    EXPECT_EQ(Oszlop(f, QStringLiteral("MEGNEVEZES")), (QStringList{"Alma", "Almafa", "Almás pite"}));
}

// The refusal has to come before any question is asked. As user 1, three questions are answered
// before the work is done; then the unused product is gone, and the invoiced one is hidden but
// still listed.
TEST_F(TermeknyilvTeszt, MassDeleteIsForTheAdministratorAndShowsTheHiddenSurvivors)
{
    const auto [szabad, szamlazott] = SzabadEsSzamlazott();
    szures = std::make_unique<TTermekSzuresForm>();
    szures->SzuresTorlese();
    // Set by hand, since Megnyitas only clears the filter. The deletion has to move the combo to
    // TermekValasztasMind, checked below, so that the product it has just hidden stays in view.
    szures->SetStatusz(0);
    w = std::make_unique<TTermeknyilvForm>(szures.get());
    w->show();
    TTermeknyilvForm& f = *w;
    ASSERT_EQ(f.Modell()->rowCount(), 2);

    const int kata = env.KorlatozottFelhasznalo({});
    ASSERT_NE(kata, 1);
    f.Muvelet(QStringLiteral("TomegesTorlesAct"))->trigger();
    ASSERT_EQ(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).size(), 1u);
    EXPECT_EQ(uzenetek.Tipusu(UzenetTipus::Figyelmeztetes).front().szoveg,
              QStringLiteral("Ez a művelet csak Rendszergazda jogosultsággal érhető el!\r\n"
                             "A funkció eléréséhez jelentkezzen be a programba Rendszergazda fiókkal!"));
    EXPECT_TRUE(uzenetek.Tipusu(UzenetTipus::Kerdes).empty());

    Main().AktualisFelhasznaloId = 1;
    f.Muvelet(QStringLiteral("TomegesTorlesAct"))->trigger();
    const auto kerdesek = uzenetek.Tipusu(UzenetTipus::Kerdes);
    ASSERT_EQ(kerdesek.size(), 3u);
    EXPECT_EQ(kerdesek.front().szoveg,
              QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a táblázatban látható 2 terméket?"));
    EXPECT_EQ(kerdesek.front().cim, QStringLiteral("Tömeges törlés"));
    ASSERT_EQ(uzenetek.Tipusu(UzenetTipus::Informacio).size(), 1u);
    EXPECT_EQ(uzenetek.Tipusu(UzenetTipus::Informacio).front().szoveg,
              QStringLiteral("A tömeges törlés művelet sikeresen befejeződött!"));
    EXPECT_EQ(env.Sql(QStringLiteral("select count(*) from TERMEK where ID = ?"), {szabad}).toInt(), 0);
    EXPECT_EQ(FenykepDb(szabad), 0);
    EXPECT_EQ(FenykepDb(szamlazott), 1);
    EXPECT_EQ(szures->StatuszCombo->currentIndex(), TermekValasztasMind);
    ASSERT_EQ(f.Modell()->rowCount(), 1);
    EXPECT_EQ(f.AktualisErtek(QStringLiteral("TOROLT")).toString(), QStringLiteral("T"));
}

// Three ways through the picker: placed by a name prefix, by typed text, and cancelled. "csav"
// stops on "Csavar M6", the first active name that begins so, whatever the case of the letters.
TEST_F(TermeknyilvTeszt, PickerStartsOnTheNamePrefixAndEnterPicks)
{
    Termek(QStringLiteral("Alma"));
    const int csavar = Termek(QStringLiteral("Csavar M6"));
    Termek(QStringLiteral("Csavarhúzó"));
    const int zsak = Termek(QStringLiteral("Zsák"));
    const int rejtett = Termek(QStringLiteral("Csavar régi"));
    env.Sql(QStringLiteral("update TERMEK set TOROLT = 'T' where ID = ?"), {rejtett});

    TermeknyilvLepes([&](TTermeknyilvForm* f) {
        EXPECT_TRUE(f->KivalasztasGomb->isVisible());
        EXPECT_EQ(f->Modell()->SorAzonositobol(rejtett), -1); // pickers list the active ones
        EXPECT_EQ(f->AktualisId(), csavar);
        Billentyu(f->Racs(), Qt::Key_Return);
    });
    EXPECT_EQ(TermekValasztas(nullptr, 0, QString(), QStringLiteral("csav"), QStringLiteral("MEGNEVEZES")), csavar);

    // The caller's typed text goes into the search box and finds its row.
    TermeknyilvLepes([&](TTermeknyilvForm* f) {
        EXPECT_EQ(f->KeresoMezo()->text(), QStringLiteral("zs"));
        EXPECT_EQ(f->AktualisId(), zsak);
        Billentyu(f->KeresoMezo(), Qt::Key_Return);
        Billentyu(f->Racs(), Qt::Key_Return);
    });
    EXPECT_EQ(TermekValasztas(nullptr, 0, QStringLiteral("zs"), QString(), QStringLiteral("MEGNEVEZES")), zsak);

    // Cancelling answers 0 even though a product was given to start on; the caller must not take
    // the preselected id for a choice.
    TermeknyilvLepes([&](TTermeknyilvForm* f) { f->reject(); });
    EXPECT_EQ(TermekValasztas(nullptr, zsak, QString(), QString(), QString()), 0);
}

// The register left open here is not modal, so the calls below really run beside it. Both must
// return at once, and the message quotes the open window's caption with its item count.
TEST_F(TermeknyilvTeszt, SecondRegisterIsRefusedWhileOneIsOpen)
{
    Termek(QStringLiteral("Alma"));
    Megnyitas();
    EXPECT_EQ(TermekValasztas(nullptr, 0, QString(), QString(), QString()), 0);
    const auto l = uzenetek.Tipusu(UzenetTipus::Figyelmeztetes);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l.front().szoveg, QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"Szolgáltatás- és "
                                               "cikktörzs (1 tétel)\" ablak a háttérben nyitva van!"));
    // The main window's service refuses the same way, whatever its preset.
    TermeknyilvantartasMegnyitasa(nullptr, QStringLiteral("DUPLA_MEGNEVEZES"), QString());
    // The recorder keeps earlier messages, so the second refusal is the second entry and is read
    // from the back.
    const auto l2 = uzenetek.Tipusu(UzenetTipus::Figyelmeztetes);
    ASSERT_EQ(l2.size(), 2u);
    EXPECT_EQ(l2.back().cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(l2.back().szoveg, l.front().szoveg);
}

TEST_F(TermeknyilvTeszt, ANewProductSavedFromTheRegisterBecomesTheCurrentRow)
{
    Termek(QStringLiteral("Alma"));
    Termek(QStringLiteral("Körte"));
    TTermeknyilvForm& f = Megnyitas();
    bool lefutott = false;
    // Triggering the action blocks until the editor closes. The zero timer is queued before that
    // and fires in the editor's own event loop, when the editor is already there.
    QTimer::singleShot(0, [&] {
        TTermekszerkForm* sz = TermekszerkForm();
        if (!sz) {
            ADD_FAILURE() << "no editor";
            return;
        }
        lefutott = true;
        EXPECT_EQ(sz->HivoForm, QStringLiteral("TermeknyilvForm"));
        EXPECT_EQ(sz->Nyilvantartas, &f);
        EXPECT_EQ(sz->ModositandoId, 0);
        sz->DBEditMegnevezes->setText(QStringLiteral("Banán"));
        sz->MentesBtn->click();
        // If saving left the editor open, it has to be closed here, or the trigger below would not
        // return.
        if (sz->isVisible())
            sz->reject();
    });
    f.Muvelet(QStringLiteral("UjAct"))->trigger();
    ASSERT_TRUE(lefutott);
    const int uj = env.Sql(QStringLiteral("select ID from TERMEK where MEGNEVEZES = 'Banán'")).toInt();
    ASSERT_GT(uj, 0);
    EXPECT_EQ(f.Modell()->rowCount(), 3);
    // The list is sorted by name, so Banán lands between Alma and Körte; the register has to find
    // it by its id, not by a row number.
    EXPECT_EQ(f.AktualisId(), uj);
    EXPECT_EQ(f.AktualisErtek(QStringLiteral("MEGNEVEZES")).toString(), QStringLiteral("Banán"));
}

// The editor saves one product, steps to the next and is then cancelled. The register must not
// take the cancel to mean that nothing changed: it has to reload the list because of the save made
// on the way.
TEST_F(TermeknyilvTeszt, ASaveWhileBrowsingRefreshesTheListAlsoAfterCancel)
{
    const int alma = Termek(QStringLiteral("Alma"));
    const int korte = Termek(QStringLiteral("Körte"));
    Termek(QStringLiteral("Szilva"));
    TTermeknyilvForm& f = Megnyitas();
    ASSERT_TRUE(f.Pozicionalas(alma));
    bool lefutott = false;
    QTimer::singleShot(0, [&] {
        TTermekszerkForm* sz = TermekszerkForm();
        if (!sz) {
            ADD_FAILURE() << "no editor";
            return;
        }
        lefutott = true;
        sz->DBEditMegnevezes->setText(QStringLiteral("Alma piros"));
        // setText does not emit textEdited, which Qt keeps for changes made by the user, so the
        // signal is sent by hand to make the editor count the field as changed.
        emit sz->DBEditMegnevezes->textEdited(sz->DBEditMegnevezes->text()); // as typing does
        EXPECT_TRUE(sz->Valtozott());
        // Alt+K: the change is saved on the question, then the next product is shown.
        sz->KovetkezoBtn->click();
        EXPECT_EQ(sz->ModositandoId, korte);
        // The saved product and the one now shown differ: the first is why the list is reloaded,
        // the second is where the register must stand afterwards.
        EXPECT_EQ(sz->MentettId, alma);
        sz->reject();
    });
    f.Muvelet(QStringLiteral("ModositasAct"))->trigger();
    ASSERT_TRUE(lefutott);
    ASSERT_EQ(env.Sql(QStringLiteral("select MEGNEVEZES from TERMEK where ID = ?"), {alma}).toString(),
              QStringLiteral("Alma piros"));
    EXPECT_EQ(f.Modell()->Ertek(f.Modell()->SorAzonositobol(alma), QStringLiteral("MEGNEVEZES")).toString(),
              QStringLiteral("Alma piros"));
    EXPECT_EQ(f.AktualisId(), korte); // the row the browsing stopped on
}

// Writes a picture of a filled register for people to look at. It is not compared with anything;
// the case fails only if the photo frame does not show or the file cannot be saved.
TEST_F(TermeknyilvTeszt, Screenshot)
{
    SetRegFuggo(true, kSzakasz, kGyorsnezet, QStringLiteral("1"));
    env.Beallitas(QStringLiteral("Termékkód rögzítése"), QStringLiteral("1"));
    const QStringList nevek{
        "Ásványvíz 0,5 l",  "Bútorlap 18 mm",     "Csavar M6x40",      "Csavarhúzó készlet", "Dübel 8 mm",
        "Élvédő profil",    "Fúrószár 6 mm",      "Gipszkarton 12,5",  "Horganyzott szög",   "Ipari ragasztó",
        "Javítóhabarcs",    "Kábelkötegelő",      "Létra 3 fokos",     "Mérőszalag 5 m",     "Nyomtatópapír A4",
        "Olajfesték fehér", "Öntapadó tapéta",    "Polcrendszer",      "Ragasztószalag",     "Szerelőhab",
        "Tömítőszalag",     "Ütvefúró",           "Vízmérték 60 cm",   "Zsanér 35 mm",       "Zár cilinder",
        "Kiszállítási díj", "Szerelési munkadíj", "Tanácsadás óradíj", "Festőhenger",        "Csiszolópapír"};
    int kepes = 0;
    for (int i = 0; i < nevek.size(); ++i) {
        // For i = 3 the net price is 150 + 3 * 1375.5 = 4276.50, the gross price is 5431.155
        // rounded to 5431.16, and the code is K-1021. QString::number writes a decimal point
        // whatever the locale, as the database expects.
        const int id = env.Termek(nevek.at(i), QString::number(150 + i * 1375.5, 'f', 2));
        env.Sql(QStringLiteral("update TERMEK set BRUTTOAR = round(NETTOAR * 1.27, 2), TERMEKKOD = ? where ID = ?"),
                {QStringLiteral("K-%1").arg(1000 + i * 7), id});
        if (i == 3) {
            kepes = id;
            Fenykep(id, Jpeg(320, 240));
        }
    }
    TTermeknyilvForm& f = Megnyitas();
    ASSERT_TRUE(f.Pozicionalas(kepes));
    f.KepGyorsnezet();
    ASSERT_TRUE(f.KepDoboz->isVisible());
    // Lets pending layout and paint events finish, so that the picture shows the frame in its
    // final place.
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(QStringLiteral("termeknyilv.png"))));
}

} // namespace
