/*
 * Checks that a delete which fails in the database changes nothing and gives exactly one warning
 * or error. Each case fills a register with two rows, opens it, drops a table the delete needs and
 * triggers the action by name. The same body serves both registers through the TTorzsNyilvantartas
 * base, with the filter's status read through a lambda.
 */
#include "masterdata/ui/torzsnyilvantartas.h"

#include <QAction>
#include <QComboBox>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "masterdata/ui/partnernyilv.h"
#include "masterdata/partnerszures.h"
#include "masterdata/ui/partnerszuresform.h"
#include "masterdata/ui/termeknyilv.h"
#include "masterdata/termekszures.h"
#include "masterdata/ui/termekszuresform.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// A failing delete, through either register: the reference check finds no tables.
struct HibasTorles {
    const char* nev;
    bool termek;
    const char* muvelet;
    UzenetTipus tipus;   // how the failure reaches the user
    QString (*uzenet)(); // the expected text; nullptr: the database's own
};

QString TermekTorlesHiba()
{
    return QStringLiteral("A tétel törlése nem sikerült, próbálja újra!");
}
// The text is written out again instead of calling TomegesTorlesHibaUzenet, so an accidental
// change to the shown message makes the cases fail.
QString TomegesHiba()
{
    return QStringLiteral("A tömeges törlés művelet nem sikerült!\r\nPróbálja meg ismét a folyamatot, illetve a "
                          "Szűrés funkció használatával szükség esetén több lépcsőben végezze el a tömeges törlést!");
}
QString TermekTomegesHiba()
{
    return TomegesHiba();
}
QString PartnerTomegesHiba()
{
    return TomegesHiba();
}

class TorzsNyilvantartasHiba : public ::testing::TestWithParam<HibasTorles> {
protected:
    teszt::TorzsKornyezet env;
    teszt::UzenetFigyelo uzenetek{true};
};

TEST_P(TorzsNyilvantartasHiba, AFailedDeleteKeepsTheRowsAndTheFilterAndTellsTheUser)
{
    const HibasTorles& c = GetParam();
    const QString tabla = c.termek ? QStringLiteral("TERMEK") : QStringLiteral("UGYFEL");
    if (c.termek) {
        env.Termek(QStringLiteral("Alma"));
        env.Termek(QStringLiteral("Körte"));
    } else {
        env.Partner(QStringLiteral("Alma Kft."));
        env.Partner(QStringLiteral("Bodza Bt."));
    }
    const int elotte = env.Sql(QStringLiteral("select count(*) from ") + tabla).toInt();

    // Both filter forms are declared before w because the register receives a raw pointer to its
    // form; destruction runs in reverse, so the register goes first.
    std::unique_ptr<TPartnerSzuresForm> pszures;
    std::unique_ptr<TTermekSzuresForm> tszures;
    std::unique_ptr<TTorzsNyilvantartas> w;
    std::function<int()> statusz;
    if (c.termek) {
        tszures = std::make_unique<TTermekSzuresForm>();
        tszures->SzuresTorlese();
        // Status 0 is the starting point for the last checks: a mass delete taken for a success
        // would set the filter's status through m_szuroMind.
        tszures->SetStatusz(0);
        w = std::make_unique<TTermeknyilvForm>(tszures.get());
        statusz = [&] { return tszures->StatuszCombo->currentIndex(); };
    } else {
        pszures = std::make_unique<TPartnerSzuresForm>();
        pszures->SzuresTorlese();
        pszures->SetStatusz(0);
        w = std::make_unique<TPartnernyilvForm>(pszures.get());
        statusz = [&] { return pszures->StatuszCombo->currentIndex(); };
    }
    w->show();
    ASSERT_EQ(w->Modell()->rowCount(), 2);

    const QString hivatkozo = c.termek ? QStringLiteral("ZODODOTETEL") : QStringLiteral("ZODODO");
    // DDL does not go through a prepared statement.
    ASSERT_TRUE(QSqlQuery(env.ceg).exec(QStringLiteral("drop table ") + hivatkozo + QStringLiteral(" cascade")));
    w->Muvelet(QString::fromLatin1(c.muvelet))->trigger();

    std::vector<teszt::Uzenet> jelzesek;
    for (const teszt::Uzenet& u : uzenetek.uzenetek) {
        // An information message would be the success report, so it fails the case. Questions are
        // passed over and not counted.
        EXPECT_NE(u.tipus, UzenetTipus::Informacio) << u.szoveg.toStdString();
        if (u.tipus == UzenetTipus::Figyelmeztetes || u.tipus == UzenetTipus::Hiba)
            jelzesek.push_back(u);
    }
    // Has to be an ASSERT: front() on an empty vector below would be undefined behaviour.
    ASSERT_EQ(jelzesek.size(), 1u);
    EXPECT_EQ(jelzesek.front().tipus, c.tipus);
    if (c.uzenet) {
        EXPECT_EQ(jelzesek.front().szoveg, c.uzenet());
    }
    EXPECT_EQ(env.Sql(QStringLiteral("select count(*) from ") + tabla).toInt(), elotte);
    // An unchanged row count is not enough, since a delete may also hide a row by setting TOROLT,
    // which leaves the count the same.
    EXPECT_EQ(env.Sql(QStringLiteral("select count(*) from ") + tabla + QStringLiteral(" where TOROLT = 'T'")).toInt(),
              0);
    EXPECT_EQ(statusz(), 0);
    EXPECT_EQ(w->Modell()->rowCount(), 2);
}

// The single deletes differ on purpose: the product register turns the failure into its own
// warning, while the partner register lets the exception go up and it arrives as an error. That
// text comes from the database, so nullptr leaves it unchecked. Both mass deletes end in the same
// warning.
INSTANTIATE_TEST_SUITE_P(Esetek, TorzsNyilvantartasHiba,
                         ::testing::Values(HibasTorles{"termekEgy", true, "TorlesAct", UzenetTipus::Figyelmeztetes,
                                                       &TermekTorlesHiba},
                                           HibasTorles{"termekTomeges", true, "TomegesTorlesAct",
                                                       UzenetTipus::Figyelmeztetes, &TermekTomegesHiba},
                                           HibasTorles{"partnerEgy", false, "TorlesAct", UzenetTipus::Hiba, nullptr},
                                           HibasTorles{"partnerTomeges", false, "TomegesTorlesAct",
                                                       UzenetTipus::Figyelmeztetes, &PartnerTomegesHiba}),
                         [](const ::testing::TestParamInfo<HibasTorles>& i) { return std::string(i.param.nev); });

} // namespace
