/*
 * Drives the mass repricing window through its public widgets and checks texts, visibility, stored
 * choices and the prices left in the database. The fixture clears the stored choices before each
 * test, so every test starts from the defaults unless it writes its own. Message boxes are caught
 * by a watcher that also answers the questions, which lets a click on OK run to its end without a
 * user. The last test goes one level up and opens this window and the VAT rate window from the
 * product register's menu.
 */
#include "masterdata/ui/atarazas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "masterdata/ui/afacsopmod.h"
#include "masterdata/ui/termeknyilv.h"
#include "masterdata/ui/termekszuresform.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

const QString kSzakasz = QStringLiteral("Beállítások");

QStringList Elemek(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

class AtarazasAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The remembered choices are removed, so that their defaults count.
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZELMORAVIT"), QStringLiteral("Zododo"));
        // Group and key texts have to match those the window uses letter for letter; with a
        // different spelling, a choice left by an earlier run would survive and upset the default
        // checks.
        s.beginGroup(kSzakasz);
        for (const char* kulcs :
             {"Átárazás árkategória itemindex", "Átárazás iránya itemindex", "Átárazás módja itemindex",
              "Átárazás árszorzókkal", "Átárazásnál negatív egységárak"})
            s.remove(QString::fromUtf8(kulcs));
        // Gives the second price category a name of its own, so the list must show it between the
        // numbered names of the first and third.
        env.Beallitas(QStringLiteral("2.egységár név"), QStringLiteral("Nagyker"));
    }
    QString Reg(const char* kulcs)
    {
        // The "?" stands for a missing key, which keeps "nothing was stored" apart from a stored
        // "0".
        return GetRegFuggo(true, kSzakasz, QString::fromUtf8(kulcs), QStringLiteral("?"));
    }
    QString Netto(int id) { return env.Sql(QStringLiteral("select nettoar from termek where id=?"), {id}).toString(); }

    teszt::TorzsKornyezet env;
};

TEST_F(AtarazasAblak, ShowsTheChoicesWithTheirDefaults)
{
    // Without this setting the combo would start on net, as the next test expects.
    env.Beallitas(QStringLiteral("Bruttóár használat"), QStringLiteral("1"));
    TAtarazasForm f(env.ceg, false);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tömeges átárazás"));
    EXPECT_EQ(Elemek(f.ArCombo),
              (QStringList{QStringLiteral("1. egységár"), QStringLiteral("Nagyker"), QStringLiteral("3. egységár"),
                           QStringLiteral("Összes árkategória egyszerre")}));
    EXPECT_EQ(f.ArCombo->currentIndex(), 0);
    EXPECT_EQ(f.IranyCombo->currentText(), QStringLiteral("Áremelés"));
    EXPECT_EQ(f.ModCombo->currentText(), QStringLiteral("Százalékban kifejezett"));
    EXPECT_EQ(f.NettoBruttoCombo->currentText(), QStringLiteral("Bruttó"));
    EXPECT_EQ(f.LabelAr->text(), QStringLiteral("Áremelés:"));
    // Percentage mode shows two decimals, so the empty value reads "0,00" and the field takes five
    // characters.
    EXPECT_EQ(f.EditErtek->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.EditErtek->maxLength(), 5);
    EXPECT_TRUE(f.RB1->isChecked());
    EXPECT_TRUE(f.RBArszorzosCalc->isVisible());
    EXPECT_FALSE(f.CBNegativArMehet->isVisible());
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(QStringLiteral("atarazas.png"))));

    // The boxes follow the choices.
    f.ArCombo->setCurrentIndex(1);
    EXPECT_FALSE(f.RBArszorzosCalc->isVisible());
    // Lowering alone is not enough to show the negative price box, because the mode is still
    // percentage. It appears only after the switch to an amount two steps below.
    f.IranyCombo->setCurrentIndex(0);
    EXPECT_EQ(f.LabelAr->text(), QStringLiteral("Árcsökkentés:"));
    EXPECT_FALSE(f.CBNegativArMehet->isVisible());
    f.ModCombo->setCurrentIndex(0);
    EXPECT_TRUE(f.CBNegativArMehet->isVisible());
    EXPECT_EQ(f.EditErtek->maxLength(), 8);
    EXPECT_EQ(f.ErtekEgyseg->text(), QStringLiteral("Ft"));
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(QStringLiteral("atarazas_osszeg.png"))));
}

TEST_F(AtarazasAblak, TakesTheRememberedChoicesAndTheFilteredList)
{
    SetRegFuggo(true, kSzakasz, QStringLiteral("Átárazás árkategória itemindex"), QStringLiteral("3"));
    // The default of this key is "1", the raise. Ending on the lowering item therefore proves that
    // a bad index falls back to the first entry and not to the default.
    SetRegFuggo(true, kSzakasz, QStringLiteral("Átárazás iránya itemindex"), QStringLiteral("7"));
    SetRegFuggo(true, kSzakasz, QStringLiteral("Átárazás módja itemindex"), QStringLiteral("0"));
    SetRegFuggo(true, kSzakasz, QStringLiteral("Átárazásnál negatív egységárak"), QStringLiteral("1"));
    TAtarazasForm f(env.ceg, true);
    f.show();
    EXPECT_EQ(f.ArCombo->currentIndex(), 3);
    EXPECT_FALSE(f.RBArszorzosCalc->isVisible());
    EXPECT_EQ(f.IranyCombo->currentText(), QStringLiteral("Árcsökkentés")); // out of range: the first
    EXPECT_EQ(f.ModCombo->currentText(), QStringLiteral("Összegben kifejezett"));
    EXPECT_TRUE(f.CBNegativArMehet->isChecked());
    EXPECT_TRUE(f.RB2->isChecked());
    EXPECT_EQ(f.NettoBruttoCombo->currentText(), QStringLiteral("Nettó"));
}

// Clicks OK three times on the same window: with the initial zero, with the question answered no,
// and with yes. The first two must leave the window usable for the next click.
TEST_F(AtarazasAblak, RefusesAZeroValueAndRunsAfterTheQuestion)
{
    const int id = env.Termek(QStringLiteral("Csavar"), QStringLiteral("1000"));
    TAtarazasForm f(env.ceg, false);
    f.show();
    {
        // Each watcher sits in its own block, so the list compared holds the messages of one click
        // only.
        teszt::UzenetFigyelo figyelo;
        f.RendbenGomb()->click();
        EXPECT_EQ(figyelo.Szovegek(), QStringList{QStringLiteral("Kérem, adjon meg értéket!")});
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek.front().cim, QStringLiteral("Figyelmeztetés"));
        EXPECT_TRUE(f.isVisible());
    }
    f.EditErtek->setText(QStringLiteral("10"));
    {
        // Constructed with false, the watcher answers the question with no; the price read back
        // must still be 1000.
        teszt::UzenetFigyelo figyelo(false);
        f.RendbenGomb()->click();
        EXPECT_EQ(figyelo.Szovegek(), QStringList{QStringLiteral("Biztosan el kívánja indítani az átárazást?")});
        EXPECT_EQ(figyelo.uzenetek.front().cim, QStringLiteral("Kérdés"));
        EXPECT_EQ(*Decimal::Parse(Netto(id)), Decimal(1000));
    }
    teszt::UzenetFigyelo figyelo;
    f.RendbenGomb()->click();
    EXPECT_EQ(figyelo.Szovegek(), (QStringList{QStringLiteral("Biztosan el kívánja indítani az átárazást?"),
                                               QStringLiteral("A tömeges átárazás sikeresen befejeződött!")}));
    EXPECT_EQ(figyelo.uzenetek.back().cim, QStringLiteral("Információ"));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // The defaults raise by percentage, so 10 turns 1000 into 1000 + 100 = 1100.
    EXPECT_EQ(*Decimal::Parse(Netto(id)), Decimal(1100));
    // The confirmed run has written all five keys, with "0" for the boxes left unticked. None of
    // them may come back as "?".
    EXPECT_EQ(Reg("Átárazás árkategória itemindex"), QStringLiteral("0"));
    EXPECT_EQ(Reg("Átárazás iránya itemindex"), QStringLiteral("1"));
    EXPECT_EQ(Reg("Átárazás módja itemindex"), QStringLiteral("1"));
    EXPECT_EQ(Reg("Átárazás árszorzókkal"), QStringLiteral("0"));
    EXPECT_EQ(Reg("Átárazásnál negatív egységárak"), QStringLiteral("0"));
}

// Makes the database itself refuse the change: the trigger raises an error on any update of a
// product row, so the run fails after the check and the question have passed. The old price and an
// open window show that the failure was rolled back and that the user can try again.
TEST_F(AtarazasAblak, AFailedRunKeepsThePricesAndTheWindow)
{
    const int id = env.Termek(QStringLiteral("Csavar"), QStringLiteral("1000"));
    // Unprepared: a prepared text cannot hold the function body's quoting.
    QSqlQuery q(env.ceg);
    ASSERT_TRUE(q.exec(QStringLiteral("create function zt_hiba() returns trigger language plpgsql as $$ begin "
                                      "raise exception 'teszt'; end $$")))
        << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec(
        QStringLiteral("create trigger zt_hiba before update on termek for each row execute function zt_hiba()")));
    TAtarazasForm f(env.ceg, false);
    f.show();
    f.EditErtek->setText(QStringLiteral("10"));
    teszt::UzenetFigyelo figyelo;
    f.RendbenGomb()->click();
    // The question comes first in the list, so the failure text is looked for at its end.
    EXPECT_EQ(figyelo.Szovegek().last(),
              QStringLiteral("Hiba történt a tömeges átárazás során! Az átárazás visszavonva!"));
    EXPECT_TRUE(f.isVisible());
    // The running state must be cleared by the exception path as well.
    EXPECT_FALSE(f.Fut());
    EXPECT_EQ(*Decimal::Parse(Netto(id)), Decimal(1000));
}

// The product register opens both windows from its menu, on its list when it is filtered.
TEST_F(AtarazasAblak, TheProductRegisterOpensBothWindows)
{
    env.Termek(QStringLiteral("Csavar"), QStringLiteral("1000"));
    TTermekSzuresForm szures;
    // Clears the filter, since the windows are expected to start on RB1, the choice for all
    // products.
    szures.SzuresTorlese();
    TTermeknyilvForm w(&szures);
    w.resize(1000, 600);
    w.show();
    for (const char* nev : {"AtarazasAct", "AfaCsopModAct"}) {
        QAction* a = w.Muvelet(QString::fromLatin1(nev));
        ASSERT_NE(a, nullptr) << nev;
        EXPECT_TRUE(a->isEnabled()) << nev;
        bool megnyilt = false;
        // Queued before the trigger because trigger() does not return while the modal window is
        // open. The zero timer fires inside that window's event loop, inspects it and rejects it;
        // without the reject the test would wait forever.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TAlapAblak*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            megnyilt = qobject_cast<TAtarazasForm*>(d) || qobject_cast<TAfacsopmodForm*>(d);
            auto* rb = d->findChild<QRadioButton*>(QStringLiteral("RB1"));
            ASSERT_NE(rb, nullptr);
            EXPECT_TRUE(rb->isChecked());
            d->reject();
        });
        a->trigger();
        // Set only inside the callback, so it also shows that a window really came up.
        EXPECT_TRUE(megnyilt) << nev;
    }
}

} // namespace
