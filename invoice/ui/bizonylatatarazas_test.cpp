/*
 * Drives the discount dialog through its real widgets against a test database and reads the
 * temporary lines back to see what was written. The fixture gives each test two lines at the same
 * price, one of them tied to a product that refuses discounts. Message boxes are caught by
 * UzenetFigyelo, whose argument decides how a question is answered, so a watcher must exist before
 * the click that raises the message. The last test goes through the opener function and its
 * blocking exec() instead of showing the form itself.
 */
#include "invoice/ui/bizonylatatarazas.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "invoice/szamlamunkamenet.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Expected values are parsed from text, so they are exact decimals and never pass through a
// double.
Decimal P(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// An invoice session with two lines at 5 % discount, one of a product that takes no discount.
class BizonylatAtarazasAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = env.ceg;
        // The session comes first because the lines below are inserted into its temporary table.
        SzamlaMunkamenetLetrehozasa(db, 0);
        const int kulcs = env.Sql(QStringLiteral("insert into afakulcs (rovidnev, hosszunev, kulcs) values ('X27', "
                                                 "'teszt 27', 27) returning id"))
                              .toInt();
        const int tiltott = env.Termek(QStringLiteral("Akciós csavar"), QStringLiteral("10"), kulcs);
        env.Sql(QStringLiteral("update termek set nincskedvezmeny = 'T' where id = ?"), {tiltott});
        // Product id 0 is a line without a product record, so nothing can forbid its discount; the
        // second line points to the product flagged just above.
        for (int termek : {0, tiltott}) {
            TBizonylatTetel t;
            t.TermekId = termek;
            t.TermekNev = QStringLiteral("Csavar");
            t.Mee = QStringLiteral("db");
            t.AfaKod = kulcs;
            // The figures agree with each other: 10 less 5 % is 9.5, and two pieces make 19 net.
            t.Mennyiseg = P("2");
            t.OrigEgysegarNetto = P("10");
            t.Kedvezmeny = P("5");
            t.EgysegarNetto = P("9.5");
            t.Netto = P("19");
            idk << TetelBeszurasa(db, TempSzamlaTetel, t);
        }
    }
    // The fields are set before show(), since showEvent reads the table by name. show() is used
    // rather than exec() so that control returns to the test.
    void Megnyit(TBizonylatAtarazasForm& f)
    {
        f.TempTablaNev = TempSzamlaTetel;
        f.TizedesEar = 2;
        f.TizedesResz = 2;
        f.show();
        f.activateWindow();
    }
    // Inserting over the full selection replaces the old content, as typing after a select-all
    // would.
    void Beir(TBizonylatAtarazasForm& f, const QString& szoveg)
    {
        f.EditKedvezmeny->setFocus();
        f.EditKedvezmeny->selectAll();
        f.EditKedvezmeny->insert(szoveg);
    }
    QList<TBizonylatTetel> Tetelek() { return TetelekBetoltese(db, TempSzamlaTetel); }

    teszt::TorzsKornyezet env;
    QSqlDatabase db;
    QList<int> idk;
};

TEST_F(BizonylatAtarazasAblak, ShowsItsTextsAndStartsWithTheSharedDiscount)
{
    TBizonylatAtarazasForm f(db);
    Megnyit(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Kedvezmény az összes tételre"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("FigyelemCim"))->text(), QStringLiteral("FIGYELMEZTETÉS!"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("FigyelemSzoveg"))->text(),
              QStringLiteral("Ezt a funkciót akkor használja, ha a bizonylatra már minden tételt felrögzített és "
                             "utólag minden bizonylatsorhoz azonos kedvezményt kíván rendelni!"));
    EXPECT_EQ(f.LabelKedvezmeny->text(), QStringLiteral("Kedvezmény %-os mértéke:"));
    EXPECT_EQ(f.EditKedvezmeny->toolTip(), QStringLiteral("(Felár megadásához használjon mínusz előjelet!)"));
    // Both lines hold 5 %, so that shared value is offered.
    EXPECT_EQ(f.Kedvezmeny(), P("5"));
    EXPECT_EQ(f.RendbenGomb()->text(), QStringLiteral("&Rendben"));
    EXPECT_EQ(f.MegseGomb()->text(), QStringLiteral("Mégse"));
    // Pending layout and paint events are worked off before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(QStringLiteral("bizonylatatarazas.png"))));

    // Two different discounts: the box starts at 0.
    LekerdezesFuttatas(db, QStringLiteral("update tempszamlatetel set kedvezmeny = 10 where id = ?"), {idk[1]});
    // A new form is opened because the starting value is read only when the dialog is shown.
    TBizonylatAtarazasForm g(db);
    Megnyit(g);
    EXPECT_EQ(g.Kedvezmeny(), Decimal());
}

TEST_F(BizonylatAtarazasAblak, MoreThanHundredIsRefusedAndTheDialogStaysOpen)
{
    // 150 is above the range but is not clamped on reading, so the refusal has to come from the
    // check behind OK.
    TBizonylatAtarazasForm f(db);
    Megnyit(f);
    Beir(f, QStringLiteral("150"));
    teszt::UzenetFigyelo figyelo;
    f.RendbenGomb()->click();
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("100%-nál nagyobb kedvezmény nem adható meg!"));
    EXPECT_TRUE(f.isVisible());
    // The refused value has not reached the table: the line still has its 5 %.
    EXPECT_EQ(Tetelek()[0].Kedvezmeny, P("5"));

    // Below the box's minimum the box holds its minimum.
    Beir(f, QStringLiteral("-20000"));
    EXPECT_EQ(f.Kedvezmeny(), P("-10000"));
}

TEST_F(BizonylatAtarazasAblak, ZeroAsksFirstAndYesRestoresTheUndiscountedPrices)
{
    TBizonylatAtarazasForm f(db);
    Megnyit(f);
    Beir(f, QStringLiteral("0"));
    {
        // The inner block ends this watcher, which answers No, before the one that answers Yes is
        // created.
        teszt::UzenetFigyelo nem(false);
        f.RendbenGomb()->click();
        ASSERT_EQ(nem.uzenetek.size(), 1u);
        EXPECT_EQ(nem.uzenetek[0].tipus, UzenetTipus::Kerdes);
        EXPECT_EQ(nem.uzenetek[0].cim, QStringLiteral("Kérdés"));
        EXPECT_EQ(nem.uzenetek[0].szoveg, QStringLiteral("Biztos benne, hogy nem ad meg kedvezményt?"));
        EXPECT_EQ(nem.uzenetek[0].alap, AlapValasz::Nem);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(Tetelek()[0].Kedvezmeny, P("5"));
    }
    teszt::UzenetFigyelo igen(true);
    f.RendbenGomb()->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // Both lines go back to the original price, including the one whose product refuses discounts:
    // 2 × 10 = 20.
    for (const TBizonylatTetel& t : Tetelek()) {
        EXPECT_EQ(t.Kedvezmeny, Decimal());
        EXPECT_EQ(t.EgysegarNetto, P("10"));
        EXPECT_EQ(t.Netto, P("20"));
    }
}

TEST_F(BizonylatAtarazasAblak, ADiscountReportsTheLinesThatRefuseIt)
{
    TBizonylatAtarazasForm f(db);
    Megnyit(f);
    Beir(f, QStringLiteral("10"));
    teszt::UzenetFigyelo figyelo;
    f.RendbenGomb()->click();
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("A bizonylat 1 olyan sort tartalmazott, ahol a kedvezményt nem lehetett alkalmazni, "
                             "mivel az letiltásra került a tétel adatlapján!"));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // The new discount starts from the original price and not from the discounted one: 10 less 10
    // % is 9, times 2 is 18. Starting from 9.5 would give 17.1.
    EXPECT_EQ(Tetelek()[0].Netto, P("18"));
    // The refusing line does not keep its old 5 % either; it is set to zero.
    EXPECT_EQ(Tetelek()[1].Kedvezmeny, Decimal());
}

TEST_F(BizonylatAtarazasAblak, AFailureKeepsEveryLineAndTheDialogOpen)
{
    // Quantity 0 on the second line makes the recomputation fail although the first line could be
    // priced, so the comparison at the end would show a partial write.
    LekerdezesFuttatas(db, QStringLiteral("update tempszamlatetel set mennyiseg = 0 where id = ?"), {idk[1]});
    // The copy is taken after the quantity was changed, so it is the exact state the failed run
    // has to leave behind.
    const QList<TBizonylatTetel> elotte = Tetelek();
    TBizonylatAtarazasForm f(db);
    Megnyit(f);
    Beir(f, QStringLiteral("-10"));
    teszt::UzenetFigyelo figyelo;
    f.RendbenGomb()->click();
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("Nem sikerült a kedvezmény tömeges beállítása! Próbálja újra!"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Tetelek(), elotte);
}

TEST_F(BizonylatAtarazasAblak, TheOpenerShowsTheDialogOnlyForADocumentWithLines)
{
    bool megjelent = false;
    // The opener blocks in exec(), so this callback runs inside the dialog's own event loop. It
    // has to click Cancel, otherwise the call below would not return.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TBizonylatAtarazasForm*>(QApplication::activeModalWidget());
        megjelent = f != nullptr && f->TempTablaNev == TempSzamlaTetel;
        if (f)
            f->MegseGomb()->click();
    });
    // The dialog was cancelled, yet the result is true, because it tells that the dialog was shown
    // and not that it was accepted.
    EXPECT_TRUE(BizonylatAtarazasMeghivasa(db, TempSzamlaTetel, 2, 2, nullptr));
    EXPECT_TRUE(megjelent);

    // With no lines left the opener gives a message and returns false, and no dialog needs
    // closing.
    LekerdezesFuttatas(db, QStringLiteral("delete from tempszamlatetel"));
    teszt::UzenetFigyelo figyelo;
    EXPECT_FALSE(BizonylatAtarazasMeghivasa(db, TempSzamlaTetel, 2, 2, nullptr));
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].szoveg,
              QStringLiteral("Először rögzítsen tételeket a bizonylatra az Új tétel gombra kattintva!"));
}

} // namespace
