/*
 * Drives a real TNevjegyForm through its public widgets and click methods, with the browser, the
 * shutdown and the data source store replaced by lambdas that record into the fixture. SetUp saves
 * the global state of Main(), fills in known values and only then makes the form; TearDown undoes
 * both in reverse order. The cases follow the texts and links, a change of server by user 1, and
 * the refusals for another user or for a server given on the command line. Messages are caught by
 * UzenetFigyelo objects, which the tests create just before the step that may show one.
 */
#include "shell/ui/nevjegy.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "shell/ui/linkfelirat.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

class NevjegyAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Main() is shared by the whole test program, so this copy is what keeps the values below
        // from reaching later tests.
        m_regi = Main();
        Main().ProgramVerzio = QStringLiteral("1.0.3.124");
        Main().AktualisGepNev = QStringLiteral("IRODA-GEP");
        Main().SzerverGepNev = QStringLiteral("SZERVER");
        Main().SQLPeldanyNev = QStringLiteral("ZELMORAVIT");
        // User 1 may edit the server; the last test switches to user 2 to be refused.
        Main().AktualisFelhasznaloId = 1;
        f = std::make_unique<TNevjegyForm>();
        // Set explicitly, so that the options the test program itself was started with cannot
        // decide whether the edit opens.
        f->Argumentumok = {};
        // Answering false plays a failed start of the browser, so the link test also covers that
        // no message follows.
        f->BongeszoMegnyito = [this](const QUrl& u) {
            megnyitott << u.toString();
            return false;
        };
        f->Leallito = [this] { ++leallitasok; };
        f->AdatforrasTarolo = [this](const QString& s) {
            tarolt << s;
            return true;
        };
    }
    void TearDown() override
    {
        // The form goes first, so that it never lives on with the restored state.
        f.reset();
        Main() = m_regi;
    }
    void Megjelenites()
    {
        // The pending show and layout events run here, so that grab() later pictures a finished
        // window.
        f->show();
        QCoreApplication::processEvents();
    }

    // The form's lambdas write to the members below, which are destroyed before f; that does no
    // harm because TearDown has already emptied f.
    std::unique_ptr<TNevjegyForm> f;
    QStringList megnyitott;
    QStringList tarolt;
    int leallitasok = 0;

private:
    MainAllapot m_regi;
};

TEST_F(NevjegyAblak, MutatjaAProgramotAGepetEsAKiszolgalot)
{
    Megjelenites();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Névjegy"));
    EXPECT_EQ(f->CimLabel->text(), QStringLiteral("ZELMORAVIT Lendvor"));
    EXPECT_EQ(f->VerzioLabel->text(), QStringLiteral("Verziószám: 1.0.3.124"));
    EXPECT_EQ(f->GepNevLabel->text(), QStringLiteral("IRODA-GEP"));
    EXPECT_EQ(f->fcLabelCsatlakozasInfo->text(), QStringLiteral("SZERVER\\ZELMORAVIT"));
    EXPECT_EQ(f->UgyfelszolgalatLink->text(), QStringLiteral("Kattintson erre a linkre!"));
    // A child of a hidden window also reports false, so this check means something only after
    // Megjelenites().
    EXPECT_FALSE(f->EditAdatforras->isVisible());
    EXPECT_FALSE(f->MentesBtn->isVisible());
    EXPECT_EQ(f->EditAdatforras->maxLength(), 128);
    EXPECT_FALSE(f->TermekKep->pixmap().isNull());
    ASSERT_NE(f->MegseGomb(), nullptr);
    EXPECT_EQ(f->MegseGomb()->text(), QStringLiteral("Bezárás"));
    ASSERT_TRUE(f->grab().save(teszt::KimenetFajl(QStringLiteral("nevjegy.png"))));

    // Links open their addresses; a failed start is ignored.
    teszt::UzenetFigyelo figyelo;
    emit f->EmailLink->kattintas();
    emit f->UgyfelszolgalatLink->kattintas();
    // Must stop the test on failure, since the next lines index into the list.
    ASSERT_EQ(megnyitott.size(), 2);
    EXPECT_EQ(megnyitott[0], QStringLiteral("mailto:") + f->EmailLink->text());
    EXPECT_TRUE(megnyitott[1].endsWith(QStringLiteral("/ugyfelszolgalat.php"))) << megnyitott[1].toStdString();
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

TEST_F(NevjegyAblak, RendszergazdaUjKiszolgalotMentEsAProgramLeall)
{
    Megjelenites();
    {
        teszt::UzenetFigyelo figyelo(true);
        f->CsatlakozasInfoClick();
    }
    ASSERT_TRUE(f->EditAdatforras->isVisible());
    EXPECT_FALSE(f->fcLabelCsatlakozasInfo->isVisible());
    EXPECT_TRUE(f->MentesBtn->isVisible());
    EXPECT_TRUE(f->MegseBtn->isVisible());
    EXPECT_EQ(f->EditAdatforras->text(), QStringLiteral("SZERVER\\ZELMORAVIT"));
    ASSERT_TRUE(f->grab().save(teszt::KimenetFajl(QStringLiteral("nevjegy-szerkesztes.png"))));

    // The unchanged value in another letter case neither writes nor restarts.
    f->EditAdatforras->setText(QStringLiteral("szerver\\zelmoravit"));
    f->MentesBtn->click();
    EXPECT_FALSE(f->EditAdatforras->isVisible());
    EXPECT_TRUE(tarolt.isEmpty());
    EXPECT_EQ(leallitasok, 0);

    {
        teszt::UzenetFigyelo figyelo(true);
        f->CsatlakozasInfoClick();
        // A server name without an instance gets the current one added: "SERVER2" is stored as
        // "SERVER2\ZELMORAVIT".
        f->EditAdatforras->setText(QStringLiteral("SERVER2"));
        f->MentesBtn->click();
        EXPECT_EQ(figyelo.Tipusu(UzenetTipus::Informacio).size(), 1u);
    }
    EXPECT_EQ(tarolt, QStringList{QStringLiteral("SERVER2\\ZELMORAVIT")});
    EXPECT_EQ(f->fcLabelCsatlakozasInfo->text(), QStringLiteral("SERVER2\\ZELMORAVIT"));
    EXPECT_FALSE(f->EditAdatforras->isVisible());
    EXPECT_EQ(leallitasok, 1);
}

TEST_F(NevjegyAblak, MasFelhasznaloEsParancssoriAdatforrasNemModosithat)
{
    Megjelenites();
    struct Eset {
        int felhasznalo;
        QStringList argumentumok;
    };
    // Each case has one ground for refusal: user 2 without arguments, then user 1 with a server
    // given by -S.
    const Eset esetek[] = {{2, {}}, {1, {QStringLiteral("-Sszerver\\x")}}};
    for (const Eset& e : esetek) {
        Main().AktualisFelhasznaloId = e.felhasznalo;
        f->Argumentumok = e.argumentumok;
        teszt::UzenetFigyelo figyelo(true);
        f->CsatlakozasInfoClick();
        EXPECT_FALSE(f->EditAdatforras->isVisible()) << e.felhasznalo;
        EXPECT_EQ(figyelo.Tipusu(UzenetTipus::Figyelmeztetes).size(), 1u);
        // The refusal comes as a warning before any question is asked.
        EXPECT_TRUE(figyelo.Tipusu(UzenetTipus::Kerdes).empty());
    }
    // "Mégse" closes the edit without storing.
    Main().AktualisFelhasznaloId = 1;
    // The loop's last case left its -S argument in the form, which would still keep the edit
    // closed.
    f->Argumentumok = {};
    teszt::UzenetFigyelo figyelo(true);
    f->CsatlakozasInfoClick();
    f->EditAdatforras->setText(QStringLiteral("MASIK"));
    f->MegseBtn->click();
    EXPECT_FALSE(f->EditAdatforras->isVisible());
    EXPECT_TRUE(f->fcLabelCsatlakozasInfo->isVisible());
    EXPECT_TRUE(tarolt.isEmpty());
}

} // namespace
