/*
 * Checks the window that moves products from one VAT rate to another, working on the database of
 * the fixture's environment. The tests set the combos directly, press the OK button and compare
 * the messages caught by a watcher with the expected texts. A finished run is judged by reading
 * the product row back. Rates are picked by row id, looked up from the short name, so the tests do
 * not depend on particular id values.
 */
#include "masterdata/ui/afacsopmod.h"

#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "tests/common/torzs_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

class AfacsopmodAblak : public ::testing::Test {
protected:
    int Afa(const char* rovid)
    {
        return env.Sql(QStringLiteral("select id from afakulcs where rovidnev = ?"), {QString::fromUtf8(rovid)})
            .toInt();
    }
    static void Valasztas(QComboBox* c, int id)
    {
        const int i = c->findData(id);
        // A rate that is not offered ends only this helper; the calling test goes on with the
        // combo unchanged.
        ASSERT_GE(i, 0) << id;
        c->setCurrentIndex(i);
    }

    teszt::TorzsKornyezet env;
};

TEST_F(AfacsopmodAblak, OffersTheRatesInUseAndStartsOnTheNetPrices)
{
    // The rate flagged here must be missing: each list then has seven entries, and searching the
    // first one for its name gives -1.
    env.Sql(QStringLiteral("update afakulcs set torolt = 'T' where rovidnev = 'FAD'"));
    TAfacsopmodForm f(env.ceg, false);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ÁFA kulcs csoportos módosítása"));
    ASSERT_EQ(f.Afakulcsrol->count(), 7);
    EXPECT_EQ(f.Afakulcsrol->itemText(0), QStringLiteral("27%-os ÁFA"));
    EXPECT_EQ(f.Afakulcsrol->findText(QStringLiteral("Fordított ÁFA")), -1);
    EXPECT_EQ(f.Afakulcsra->count(), 7);
    EXPECT_EQ(f.Afakulcsrol->currentIndex(), -1);
    EXPECT_EQ(f.BruttoModeCombo->currentText(), QStringLiteral("Nettó ár maradjon változatlan"));
    EXPECT_TRUE(f.RB1->isChecked());
    Valasztas(f.Afakulcsrol, Afa("27%"));
    Valasztas(f.Afakulcsra, Afa("18%"));
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(QStringLiteral("afacsopmod.png"))));
}

TEST_F(AfacsopmodAblak, RefusesMissingOrEqualRatesAndMovesTheProducts)
{
    const int id = env.Termek(QStringLiteral("Csavar"), QStringLiteral("1000"), Afa("27%"));
    env.Sql(QStringLiteral("update termek set bruttoar = 1270 where id = ?"), {id});
    TAfacsopmodForm f(env.ceg, true);
    f.show();
    EXPECT_TRUE(f.RB2->isChecked());
    // Opened with true, the window starts on RB2; RB1 is chosen so that the run does not depend on
    // a filtered list.
    f.RB1->setChecked(true);
    {
        teszt::UzenetFigyelo figyelo;
        f.RendbenGomb()->click();
        EXPECT_EQ(figyelo.Szovegek(), QStringList{QStringLiteral("Kérem, adja meg az ÁFA kulcsot!")});
        EXPECT_EQ(figyelo.uzenetek.front().cim, QStringLiteral("Figyelmeztetés"));
        // An inactive window cannot hold the focus, so the check lets that case pass.
        EXPECT_TRUE(f.Afakulcsrol->hasFocus() || !f.isActiveWindow());
    }
    Valasztas(f.Afakulcsrol, Afa("27%"));
    Valasztas(f.Afakulcsra, Afa("27%"));
    {
        teszt::UzenetFigyelo figyelo;
        f.RendbenGomb()->click();
        EXPECT_EQ(
            figyelo.Szovegek(),
            QStringList{QStringLiteral("A két ÁFA kulcs nem lehet azonos! Kérem, adjon meg egy másik ÁFA kulcsot!")});
        EXPECT_TRUE(f.isVisible());
    }
    Valasztas(f.Afakulcsra, Afa("18%"));
    // The second item keeps the gross price: 1270 / 1.18 gives 1076.27 net, while keeping the net
    // price would have left 1000.
    f.BruttoModeCombo->setCurrentIndex(1);
    teszt::UzenetFigyelo figyelo;
    f.RendbenGomb()->click();
    EXPECT_EQ(figyelo.Szovegek(),
              QStringList{QStringLiteral("Az ÁFA kulcs csoportos módosítása sikeresen befejeződött!")});
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(env.Sql(QStringLiteral("select afakod from termek where id = ?"), {id}).toInt(), Afa("18%"));
    EXPECT_EQ(*Decimal::Parse(env.Sql(QStringLiteral("select nettoar from termek where id = ?"), {id}).toString()),
              *Decimal::Parse(u"1076.27"));
}

} // namespace
