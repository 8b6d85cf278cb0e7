/*
 * Drives the rate prompt through its real widgets, against a test database with a rate of 400 for
 * EUR and 360 for USD on one fixed day. The form is shown without a modal loop and its buttons are
 * clicked directly, except where ArfolyamMegadas is called: there exec() blocks, so the click is
 * queued with a timer beforehand. The fixture changes the global main state for each test and puts
 * it back afterwards. Where recording is tested, the right, today's date and the recorder are
 * replaced by lambdas.
 */
#include "core/ui/arfolyammegadform.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

class ArfolyamPrompt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before anything can fail, because TearDown writes it back even when an assertion
        // stops SetUp.
        m_mentett = Main();
        Main().FoDevizaNev = QStringLiteral("Ft");
        db = m_adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        for (const auto& [deviza, ertek] : {std::pair{"EUR", "400"}, std::pair{"USD", "360"}})
            LekerdezesFuttatas(db, QStringLiteral("insert into arfolyam (devizanem, datum, ertek) values (?, ?, ?)"),
                               {QString::fromLatin1(deviza), Nap.startOfDay(), QString::fromLatin1(ertek)});
    }
    void TearDown() override { Main() = m_mentett; }

    // Has to run before show(), since the form reads these fields in its showEvent.
    void Beallitas(TArfolyammegadForm& f, const char* regi, const char* uj, const QDate& datum)
    {
        f.RegiDevizanem = QString::fromLatin1(regi);
        f.UjDevizanem = QString::fromLatin1(uj);
        f.ArfolyamDatum = datum;
    }

    // A fixed day keeps the results independent of the clock.
    const QDate Nap{2026, 3, 10};
    teszt::TesztAdatbazis m_adatbazis;
    // Declared after m_adatbazis, so this handle is released before the object that supplied it.
    QSqlDatabase db;
    MainAllapot m_mentett;
};

// With the main currency on one side a single rate is enough. The factor from Ft to EUR is 1 / 400
// = 0.0025, while DevizaArfolyam keeps the rate itself, 400.
TEST_F(ArfolyamPrompt, HufToEurProposesTheStoredRateAndAnswersItsInverse)
{
    TArfolyammegadForm f(db);
    Beallitas(f, "Ft", "EUR", Nap);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Árfolyam megadása"));
    EXPECT_EQ(f.Szoveg->text(), QStringLiteral("Kérem, adja meg az átszámításhoz alkalmazni kívánt árfolyamot!"));
    EXPECT_EQ(f.LabelArfolyam1->text(), QStringLiteral("1 EUR mennyi Ft?"));
    EXPECT_EQ(f.EditArfolyam1->text(), QStringLiteral("400,0000"));
    EXPECT_EQ(f.EditArfolyam1->toolTip(), QStringLiteral("EUR"));
    EXPECT_EQ(f.UjArfolyamBtn1->toolTip(), QStringLiteral("Árfolyam rögzítése"));
    EXPECT_FALSE(f.EditArfolyam2->isVisible());
    // Showing the proposal is not an answer yet; only OK produces one.
    EXPECT_FALSE(f.Arfolyam().has_value());
    f.RendbenGomb()->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    ASSERT_TRUE(f.Arfolyam().has_value());
    EXPECT_EQ(f.Arfolyam()->Szorzo, *Decimal::Parse(u"0.0025"));
    EXPECT_EQ(f.Arfolyam()->DevizaArfolyam, Decimal(400));
}

// Neither side is the main currency, so both rates are needed. The typed 405,5 replaces the stored
// 400, and the factor is 405.5 / 360, with the target's rate in DevizaArfolyam.
TEST_F(ArfolyamPrompt, CrossRateShowsBothAndTakesTheCorrectedValue)
{
    TArfolyammegadForm f(db);
    Beallitas(f, "EUR", "USD", Nap);
    f.show();
    EXPECT_EQ(f.LabelArfolyam1->text(), QStringLiteral("1 EUR mennyi Ft?"));
    EXPECT_EQ(f.LabelArfolyam2->text(), QStringLiteral("1 USD mennyi Ft?"));
    EXPECT_TRUE(f.EditArfolyam2->isVisible());
    EXPECT_EQ(f.EditArfolyam2->text(), QStringLiteral("360,0000"));
    f.EditArfolyam1->setText(QStringLiteral("405,5"));
    f.RendbenGomb()->click();
    ASSERT_TRUE(f.Arfolyam().has_value());
    // The expected value uses the same Decimal division, so its rounding cannot cause a
    // difference.
    EXPECT_EQ(f.Arfolyam()->Szorzo, *Decimal::Parse(u"405.5") / Decimal(360));
    EXPECT_EQ(f.Arfolyam()->DevizaArfolyam, Decimal(360));
}

// The rates are stored for 10 March and the question is for 9 March, so the proposal is 0 and OK
// has to refuse it.
TEST_F(ArfolyamPrompt, NoRateKeepsTheWindowOpenAndCancelAnswersNothing)
{
    teszt::UzenetFigyelo uzenetek;
    TArfolyammegadForm f(db);
    Beallitas(f, "Ft", "EUR", Nap.addDays(-1)); // no rate on that exact day
    f.show();
    EXPECT_EQ(f.EditArfolyam1->text(), QStringLiteral("0,0000"));
    f.RendbenGomb()->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(uzenetek.Szovegek(), QStringList{NullaArfolyamUzenet});
    EXPECT_FALSE(f.Arfolyam().has_value());
    f.MegseGomb()->click();
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
    EXPECT_FALSE(f.Arfolyam().has_value());

    // The caller's routine: Cancel gives nothing, so no price is multiplied.
    QTimer::singleShot(0, [] {
        // This runs inside the event loop of exec(). The form is a local variable of
        // ArfolyamMegadas, so the active modal widget is the way to reach it.
        if (auto* w = qobject_cast<TArfolyammegadForm*>(QApplication::activeModalWidget()))
            w->MegseGomb()->click();
    });
    EXPECT_FALSE(ArfolyamMegadas(db, QStringLiteral("EUR"), QStringLiteral("Ft"), QString(), Nap, nullptr));
    QTimer::singleShot(0, [] {
        if (auto* w = qobject_cast<TArfolyammegadForm*>(QApplication::activeModalWidget()))
            w->RendbenGomb()->click();
    });
    // Towards the main currency the factor is the stored rate itself, 400, not its inverse.
    const auto r = ArfolyamMegadas(db, QStringLiteral("EUR"), QStringLiteral("Ft"), QString(), Nap, nullptr);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Szorzo, Decimal(400));
}

TEST_F(ArfolyamPrompt, MinusIsRefusedInTheRateEdits)
{
    TArfolyammegadForm f(db);
    Beallitas(f, "Ft", "EUR", Nap);
    f.show();
    // The validator is called directly because setText() does not pass through it.
    QString s = QStringLiteral("-5");
    int poz = 0;
    EXPECT_EQ(f.EditArfolyam1->validator()->validate(s, poz), QValidator::Invalid);
    s = QStringLiteral("1 234,5678");
    EXPECT_NE(f.EditArfolyam1->validator()->validate(s, poz), QValidator::Invalid);
    s = QStringLiteral("1,23456");
    // Five decimals cannot become valid by typing more, so the answer is Invalid and not
    // Intermediate.
    EXPECT_EQ(f.EditArfolyam1->validator()->validate(s, poz), QValidator::Invalid);
}

TEST_F(ArfolyamPrompt, RecordingANewRate)
{
    teszt::UzenetFigyelo uzenetek;
    TArfolyammegadForm f(db);
    Beallitas(f, "EUR", "USD", Nap);
    f.show();
    // Without the record dialog connected the buttons are off.
    EXPECT_FALSE(f.UjArfolyamBtn1->isEnabled());
    f.close();

    QStringList hivasok;
    TArfolyammegadForm g(db);
    Beallitas(g, "EUR", "USD", Nap);
    // Captured by reference, so one form can be tried first without the right and then with it.
    bool jog = false;
    g.UjArfolyamJog = [&] { return jog; };
    g.Ma = [this] { return Nap; };
    g.ArfolyamRogzito = [&](const QString& deviza, const QDate& datum, const Decimal& ertek, QWidget*) {
        // Logs what the form passed on, which shows that the second button uses the second row's
        // currency and value.
        hivasok << deviza + u' ' + datum.toString(Qt::ISODate) + u' ' + ertek.ToString();
        return std::optional<Decimal>(*Decimal::Parse(u"365.25"));
    };
    g.show();
    g.UjArfolyamBtn2->click();
    EXPECT_TRUE(hivasok.isEmpty()); // no right
    jog = true;
    g.UjArfolyamBtn2->click();
    EXPECT_EQ(hivasok, QStringList{QStringLiteral("USD 2026-03-10 360")});
    // The 365.25 returned by the recorder replaces the proposed 360 in the edit.
    EXPECT_EQ(g.EditArfolyam2->text(), QStringLiteral("365,2500"));
    // Tomorrow's rate is refused with the warning, the dialog is not opened.
    g.Ma = [this] { return Nap.addDays(-1); };
    // Today is now 9 March and the rate date 10 March, so the form has to stop before calling the
    // recorder; the log stays at one entry.
    g.UjArfolyamBtn1->click();
    EXPECT_EQ(hivasok.size(), 1);
    EXPECT_EQ(uzenetek.Szovegek(),
              QStringList{QStringLiteral("Az árfolyamtörzsben jővőbeli dátumra nem rögzíthető árfolyam!")});
    g.grab().save(teszt::KimenetFajl(QStringLiteral("arfolyammegad.png")));
}

} // namespace
