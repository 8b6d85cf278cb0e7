/*
 * Runs the NAV log window against a test database and checks what the user would see. A test
 * inserts an invoice and its NAVLOG rows, opens the window on that ID, then reads the labels, grid
 * and menu or triggers an action. The window's hooks are replaced by the fixture: log entries go
 * into the same NAVLOG table, and a resend is only recorded in a list. Colours come from the
 * global Main() state, so a test that changes one has to put it back.
 */
#include "nav/ui/navonlineszamlalog.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <gtest/gtest.h>

#include "core/lekerdezes.h"
#include "tests/common/billentyu.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/navallapotfelirat.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {


// The member order matters: k is built before the window f and destroyed after it, so the database
// environment outlives the window.
class NavLogAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.Horgok.GetNAVStatusAllapot = teszt::NavAllapotFelirat;
        // Entries the window logs itself take the default time of Naplo, and appear in the grid
        // after its reload.
        f.Horgok.NAVLOGBejegyzes = [this](QSqlDatabase d, int tr, const QString& trid, int id, const QString& st,
                                          const QString& megj) { Naplo(d, tr, trid, id, st, megj); };
        // Keeps the invoice ID instead of starting a reporting run, so a test can check both which
        // invoice was sent and how often.
        f.Horgok.ZododoFeladas = [this](int id) { feladasok.push_back(id); };
        f.Portal = u"https://onlineszamla.nav.gov.hu"_s;
    }

    // Inserts one log row, with the same time as local and UTC value. A tr of 0 is stored as a
    // null integer, so 0 means "no transaction index" here. Calls that leave out ido share one
    // timestamp; tests that expect an order among such rows therefore rely on more than the time.
    static void Naplo(QSqlDatabase d, int tr, const QString& trid, int id, const QString& st, const QString& megj,
                      const QString& ido = u"2024-05-02 10:15:00"_s)
    {
        LekerdezesFuttatas(d,
                           u"insert into NAVLOG (TRINDEX, TRANSACTIONID, ZODODOID, LOGDATUM, LOGDATUMUTC, STATUS, "
                           "MEGJEGYZES) values (?, ?, ?, ?::timestamp, ?::timestamp, ?, ?)"_s,
                           {tr ? QVariant(tr) : QVariant(QMetaType::fromType<int>()), SzovegVagyNull(trid), id, ido,
                            ido, st, SzovegVagyNull(megj)});
    }

    // Returns the ID the database gave the new invoice. navstatus is a QVariant so that a test can
    // pass a null integer for an invoice without a status.
    int Szamla(const QString& szam, const QVariant& navstatus, const QString& eszamla = {})
    {
        return k
            .Sql(u"insert into ZODODO (ZODODOSZAM, ZODODOEV, ZODODOSORSZAM, KIALLITONEV, KIALLITOADATOK, "
                 "UGYFELNEV, UGYFELADATOK, FIZMODKOD, FIZMODNYOMT, KELT, TELJESITES, ESEDEKESSEG, "
                 "TIZEDESBEALLITASOK, NYELVELSO, NYELVMASOD, DEVIZANEM, NAVSTATUS, EZODODOFILE) values (?, 2024, "
                 "1, 'K', 'K', 'Kék Madár Kft.', 'U', 1, 'készpénz', '2024-05-02', '2024-05-02', '2024-05-10', "
                 "'2222', 1, 2, 'Ft', ?, ?) returning ID"_s,
                 {szam, navstatus, SzovegVagyNull(eszamla)})
            .toInt();
    }

    // The ID and the caller must be set before show(), and the events are processed so that the
    // checks run on a window that is already shown and loaded.
    void Megnyitas(int id, const QString& hivo = {})
    {
        f.ZododoId = id;
        f.HivoForm = hivo;
        f.show();
        QApplication::processEvents();
    }

    teszt::TorzsKornyezet k;
    TNAVOnlineszamlaLogForm f;
    std::vector<int> feladasok;
};

TEST_F(NavLogAblak, EgySzamlaTortenete)
{
    const int id = Szamla(u"2024/00017"_s, 1005, u"2024-00017.pdf"_s);
    const QSqlDatabase db = k.ceg;
    // The rising times fix the grid order used below: ISSUED is row 0, TRYSEND 1, ERROR 2, SENT 3
    // and DONE 4.
    Naplo(db, 0, {}, id, u"ISSUED"_s, {}, u"2024-05-02 10:15:00"_s);
    Naplo(db, 0, {}, id, u"TRYSEND"_s, {}, u"2024-05-02 10:15:02"_s);
    Naplo(db, 0, u"MANAGEINVOICE"_s, id, u"ERROR"_s, u"Kapcsolódási hiba: időtúllépés"_s, u"2024-05-02 10:15:33"_s);
    Naplo(db, 1, u"4ZQ6BSNC2EJ2ELS5"_s, id, u"SENT"_s, u"Tranzakció azonosító: 4ZQ6BSNC2EJ2ELS5"_s,
          u"2024-05-02 10:19:01"_s);
    Naplo(db, 0, {}, id, u"DONE"_s, u"WARN: a vevő címe nem bontható"_s, u"2024-05-02 10:22:10"_s);
    // The caller name is in mixed case here and in capitals in the stepping test; both must bring
    // up Previous and Next.
    Megnyitas(id, u"ZododoNyilvForm"_s);

    EXPECT_EQ(f.windowTitle(), u"NAV bekötés eseménynapló"_s);
    EXPECT_EQ(f.LabelZododoszam->text(), u"2024/00017"_s);
    EXPECT_EQ(f.LabelUgyfelnev->text(), u"Kék Madár Kft."_s);
    EXPECT_EQ(f.LabelNAVAllapot->text(), u"Sikeres (üzenettel)"_s);
    EXPECT_TRUE(f.TeendoMemo->toPlainText().startsWith(u"A kötelező adatszolgáltatást sikeresen teljesítette."_s));
    EXPECT_TRUE(f.TeendoMemo->isReadOnly());
    EXPECT_EQ(f.TeendoMemo->toolTip(), u"A tartalom nem szerkeszthető!"_s);
    EXPECT_EQ(f.DBMegjegyzes->toolTip(), u"A tartalom nem szerkeszthető!"_s);

    QAbstractItemModel* m = f.wwDBGrid1->model();
    ASSERT_EQ(m->rowCount(), 5);
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), u"Azonosító"_s);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), u"Időpont"_s);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), u"Esemény"_s);
    EXPECT_EQ(m->index(3, 2).data().toString(), u"Vizsgálatra beküldve"_s);
    EXPECT_EQ(m->index(2, 2).data().toString(), u"Hiba"_s);
    EXPECT_EQ(m->index(0, 1).data().toString(), u"2024.05.02. 10:15:00"_s);
    // Failed rows and successful rows have their colours; the newest row is current.
    EXPECT_EQ(m->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), SzinbolQColor(Main().SzinStatuszSikertelen));
    // Row 4 is also the current row, yet it keeps the success colour, because this test sets no
    // separate colour for the current row.
    EXPECT_EQ(m->index(4, 2).data(Qt::BackgroundRole).value<QColor>(), SzinbolQColor(Main().SzinStatuszSikeres));
    EXPECT_FALSE(m->index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(f.wwDBGrid1->currentIndex().row(), 4);
    EXPECT_EQ(f.DBMegjegyzes->toPlainText(), u"WARN: a vevő címe nem bontható"_s);

    EXPECT_TRUE(f.ElozoBtn->isVisible());
    EXPECT_TRUE(f.KovetkezoBtn->isVisible());
    EXPECT_EQ(f.ElozoBtn->BillentyuFelirat(), u"[ Alt+E ]"_s);
    EXPECT_EQ(f.KovetkezoBtn->BillentyuFelirat(), u"[ Alt+K ]"_s);
    EXPECT_EQ(f.EgyebBtn->BillentyuFelirat(), u"[ F12 ]"_s);
    EXPECT_EQ(f.BezarasBtn->text(), u"Bezárás"_s);
    EXPECT_EQ(f.BezarasBtn->BillentyuFelirat(), u"[ Esc ]"_s);
    EXPECT_TRUE(f.EgyebBtn->isVisible());
    // An uploaded e-invoice: four annulment reasons.
    QStringList lathato;
    // Hidden actions stay in the menu's list, so they are filtered out. The comparison below then
    // covers the order and also proves that resend, status query and manual marking are not
    // offered.
    for (QAction* a : f.EgyebMenu->actions()) {
        if (a->isVisible())
            lathato << a->text();
    }
    EXPECT_EQ(lathato, (QStringList{u"Adatszolgáltatás érvénytelenítése téves kiállítási dátum miatt"_s,
                                    u"Adatszolgáltatás érvénytelenítése téves számlaszám miatt"_s,
                                    u"Adatszolgáltatás érvénytelenítése téves adattartalom miatt"_s,
                                    u"Adatszolgáltatás érvénytelenítése téves e-számla hash érték miatt"_s}));

    // Home and End move within the log.
    teszt::Billentyu(f.wwDBGrid1, Qt::Key_Home);
    EXPECT_EQ(f.wwDBGrid1->currentIndex().row(), 0);
    // The ISSUED row has no note, so the memo must be emptied and not keep the text of the row
    // left behind.
    EXPECT_TRUE(f.DBMegjegyzes->toPlainText().isEmpty());
    teszt::Billentyu(f.wwDBGrid1, Qt::Key_End);
    EXPECT_EQ(f.wwDBGrid1->currentIndex().row(), 4);

    f.wwDBGrid1->setCurrentIndex(m->index(3, 0));
    // Only the saving is checked; the picture itself is not compared with anything.
    ASSERT_TRUE(f.grab().save(teszt::KimenetFajl(u"navonlineszamlalog.png"_s)));
}

TEST_F(NavLogAblak, AktualisSorSzine)
{
    // The value holds blue, green and red from the high byte down: 0x00FFFF is blue 00, green FF,
    // red FF, hence yellow. Read as RGB it would be cyan.
    Main().SzinAktualisSor = 0x00FFFF; // yellow
    const int id = Szamla(u"A-1"_s, 1000);
    Naplo(k.ceg, 0, {}, id, u"ISSUED"_s, {});
    Naplo(k.ceg, 0, {}, id, u"DONE"_s, {});
    Megnyitas(id);
    QAbstractItemModel* m = f.wwDBGrid1->model();
    EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    f.wwDBGrid1->setCurrentIndex(m->index(0, 0));
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    // Once the current row moves to 0, row 1 must fall back from yellow to the colour of its own
    // state.
    EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), SzinbolQColor(Main().SzinStatuszSikeres));
    Main().SzinAktualisSor = MainAllapot().SzinAktualisSor;
}

TEST_F(NavLogAblak, ErvenytelenitesreVarvaNincsEgyeb)
{
    const int id = Szamla(u"A-1"_s, 360);
    Megnyitas(id, u"TZododoKiallitForm"_s);
    EXPECT_FALSE(f.EgyebBtn->isVisible());
    EXPECT_FALSE(f.EgyebAct->isEnabled());
    EXPECT_FALSE(f.ElozoBtn->isVisible()) << "only the register steps";
    EXPECT_FALSE(f.KovetkezoBtn->isVisible());
    EXPECT_EQ(f.LabelNAVAllapot->text(), u"Érvénytelenítésre vár"_s);
    // An invoice without log rows must still open, with an empty grid and no row to select.
    EXPECT_EQ(f.wwDBGrid1->model()->rowCount(), 0);
}

TEST_F(NavLogAblak, SikeresnekJelolesUtanUjratolt)
{
    const int id = Szamla(u"A-1"_s, 500);
    Naplo(k.ceg, 0, {}, id, u"ABORTED"_s, u"hibás adószám"_s);
    Megnyitas(id);
    ASSERT_TRUE(f.MenuKeziAdatszolg->isVisible());
    EXPECT_TRUE(f.MenuUjrakuldes->isVisible());
    EXPECT_EQ(f.MenuUjrakuldes->text(), u"Számla újraküldése a NAV-nak"_s);
    teszt::UzenetFigyelo u;
    f.MenuKeziAdatszolg->trigger();
    EXPECT_TRUE(f.Valtozott);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(f.LabelNAVAllapot->text(), u"Sikeresnek jelölve"_s);
    EXPECT_FALSE(f.EgyebBtn->isVisible());
    // The second row is the one the action logged, visible only because the window reloaded after
    // it.
    ASSERT_EQ(f.wwDBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(f.wwDBGrid1->model()->index(1, 2).data().toString(), u"Sikeresnek jelölve"_s);
    EXPECT_EQ(k.Sql(u"select BUILDNO from ZODODO where ID = ?"_s, {id}).toInt(), 1);
}

TEST_F(NavLogAblak, UjrakuldesKeresNelkul)
{
    const int id = Szamla(u"A-1"_s, 1);
    Megnyitas(id);
    // The watcher is created before the trigger because the action runs within that call; its
    // empty list then shows that the resend asked nothing.
    teszt::UzenetFigyelo u;
    f.MenuUjrakuldes->trigger();
    EXPECT_TRUE(u.uzenetek.empty());
    EXPECT_EQ(feladasok, std::vector<int>{id});
    EXPECT_TRUE(f.Valtozott);
    EXPECT_TRUE(f.isEnabled()) << "the window is enabled again after the run";
}

TEST_F(NavLogAblak, ElozoEsKovetkezoANyilvantartasban)
{
    const int a = Szamla(u"A-1"_s, 1000);
    const int b = Szamla(u"A-2"_s, QVariant(QMetaType::fromType<int>()));
    const int c = Szamla(u"A-3"_s, 200);
    // The middle invoice has no status, so stepping must skip it: Previous goes from index 2 to 0,
    // and Next from 0 back to 2.
    f.ZododokQ = {{a, 1000}, {b, std::nullopt}, {c, 200}};
    f.ZododokQAktualis = 2;
    Megnyitas(c, u"ZODODONYILVFORM"_s);
    teszt::Billentyu(&f, Qt::Key_E, {}, Qt::AltModifier);
    // The mnemonic presses the button a moment later.
    QElapsedTimer ora;
    ora.start();
    // Waits in slices of up to 20 ms and gives up after 3 seconds, so a missing step fails the
    // checks below instead of hanging.
    while (f.ZododoId != a && ora.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(f.ZododoId, a);
    EXPECT_EQ(f.ZododokQAktualis, 0);
    EXPECT_EQ(f.LabelZododoszam->text(), u"A-1"_s);
    // Previous on the first reported invoice changes nothing.
    f.ElozoBtn->click();
    EXPECT_EQ(f.ZododoId, a);
    EXPECT_EQ(f.ZododokQAktualis, 0);
    f.KovetkezoBtn->click();
    EXPECT_EQ(f.ZododoId, c);
    EXPECT_EQ(f.ZododokQAktualis, 2);
    EXPECT_EQ(f.LabelNAVAllapot->text(), u"Vizsgálatra beküldve"_s);
    // Stepping alone changes no invoice, so the opener has nothing to refresh.
    EXPECT_FALSE(f.Valtozott);
}

} // namespace
