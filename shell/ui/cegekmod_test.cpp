/*
 * Drives the company dialog as a user would: a typical test sets the public fields, shows the
 * dialog, types a name, sends F10 and reads the outcome from the dialog, the collected messages
 * and the stored company rows. The fixture prepares the server settings and the shared program
 * state before each test. Saves that succeed for a new company build a real database, which the
 * tests then open on connections of their own. ModositandoId has to be set before show(), and
 * events are processed after it so that the dialog is loaded before anything is typed.
 */
#include "shell/ui/cegekmod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "core/beallitasok.h"

#include "tests/common/bejelentkezes_tesztseged.h"
#include "shell/cegekmodlogika.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/shell_tesztadat.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// sendEvent handles the key before it returns and does not take ownership of the event, so le can
// live on the stack and a test can check the result on the next line.
void F10(QWidget* cel)
{
    QKeyEvent le(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(cel, &le);
}

class CegekMod : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.SzerverBeallitasa();
        // Main() is shared by the tests in the process, so the user and the stored window
        // positions are set anew and nothing carries over from the test before.
        Main().AktualisFelhasznaloId = 1;
        Main().AblakPoziciok.clear();
    }
    QStringList Uzenetek() const { return figyelo.Szovegek(); }
    // A company name whose database name no other test run meets.
    static QString EgyediNev()
    {
        // bounded() gives 0 to 999999999, so 42 makes "Zt42 Kft.". The "Zt" at the front also
        // shows up in the database name that NewCompanyGetsItsRowAndDatabase checks.
        return QStringLiteral("Zt%1 Kft.").arg(QRandomGenerator::system()->bounded(1000000000u));
    }
    CegRekord Rekord(int id)
    {
        // Read from the database on each call, so it shows what was really stored. A missing row
        // gives a default record, and the caller's comparison fails instead of an empty optional
        // being dereferenced.
        const auto r = CegRekordBetoltese(k.db, id);
        return r ? *r : CegRekord{};
    }

    // Built in this order and destroyed in reverse: figyelo goes before k.
    teszt::RendszerKornyezet k;
    teszt::UzenetFigyelo figyelo;
};

TEST_F(CegekMod, NewCompanyNameChecks)
{
    k.Ceg(QStringLiteral("Alfa Bt."));
    TCegekModForm f;
    f.ModositandoId = 0;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Új cég rögzítése"));
    EXPECT_EQ(f.OKBtn->text(), QStringLiteral("&Mentés"));
    EXPECT_EQ(QApplication::focusWidget(), f.DBCegekCegnev);
    f.grab().save(teszt::KimenetFajl(QStringLiteral("cegekmod.png")));

    // Three spaces count as no name. The second name differs from the stored "Alfa Bt." only in
    // its outer spaces and letter case, and is refused as a duplicate.
    f.DBCegekCegnev->setText(QStringLiteral("   "));
    F10(&f);
    f.DBCegekCegnev->setText(QStringLiteral(" alfa bt. "));
    F10(&f);
    EXPECT_EQ(f.DBCegekCegnev->text(), QStringLiteral("alfa bt.")); // trimmed and written back
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.MentettId, 0);
    EXPECT_EQ(Uzenetek(), (QStringList{QStringLiteral("Kérem, adja meg a cég nevét!"),
                                       QStringLiteral("Ilyen cégnév már szerepel a nyilvántartásban!")}));
    EXPECT_EQ(QApplication::focusWidget(), f.DBCegekCegnev);
    // Still only "Alfa Bt.": neither refused save left a row behind.
    EXPECT_EQ(teszt::CegekSzama(k.db), 1);
}

TEST_F(CegekMod, NewCompanyGetsItsRowAndDatabase)
{
    const QString nev = EgyediNev();
    TCegekModForm f;
    f.show();
    QApplication::processEvents();
    f.DBCegekCegnev->setText(QStringLiteral("  ") + nev + QStringLiteral(" "));
    F10(&f);
    EXPECT_TRUE(Uzenetek().isEmpty()) << Uzenetek().join(u'\n').toStdString();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // An ASSERT, because the steps below need the ID of a real row to find the database.
    ASSERT_GT(f.MentettId, 0);
    const CegRekord r = Rekord(f.MentettId);
    k.Torlendo(r.Adatbazis);
    EXPECT_EQ(r.Cegnev, nev);
    EXPECT_TRUE(r.Adatbazis.startsWith(QStringLiteral("zm_gralvinto_Zt"))) << r.Adatbazis.toStdString();

    // The database is there with its schema and seed rows.
    QSqlDatabase c = teszt::Kapcsolat(QStringLiteral("cegekmod_uj"), r.Adatbazis);
    EXPECT_EQ(GetBeallitasKapcsolattal(c, QStringLiteral("Build"), QString()), QString::number(ZODODO_BUILD_NUMBER));
    EXPECT_FALSE(teszt::FoDevizanemNeve(c).isEmpty());
    c.close();
    // removeDatabase() expects that no QSqlDatabase object still refers to the connection, so the
    // local handle is emptied first; close() alone does not release it.
    c = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("cegekmod_uj"));
    // The dialog gives its connection back when it closes.
    EXPECT_FALSE(QSqlDatabase::database(CegLetrehozConnectionNev, false).isOpen());
}

TEST_F(CegekMod, ACompanyWithoutItsDatabaseIsNotKept)
{
    // A row without its database would be a company that nobody can enter: the dialog says so
    // and stays open.
    k.Ceg(QStringLiteral("Alfa Bt."));
    // With a wrong password the database cannot be created, so the save fails after the name
    // itself was accepted.
    Main().SQLJelszo = QStringLiteral("rossz jelszó");
    SetRegFuggo(false, QString(), QStringLiteral("OLDSQLPASS"), QStringLiteral("1"));
    const QString nev = EgyediNev();
    TCegekModForm f;
    f.show();
    QApplication::processEvents();
    f.DBCegekCegnev->setText(nev);
    F10(&f);
    // Emptied right after the save and before the first ASSERT, which could leave the test early
    // and let the value stay for later tests.
    SetRegFuggo(false, QString(), QStringLiteral("OLDSQLPASS"), QString());
    // last() must not be called on an empty list. Only the last message is compared, so others may
    // come before it.
    ASSERT_FALSE(Uzenetek().isEmpty());
    EXPECT_EQ(Uzenetek().last(),
              QStringLiteral("A cég adatbázisának létrehozása nem sikerült, ezért a cég nem került rögzítésre!"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.MentettId, 0);
    // Only "Alfa Bt." is left: the row of the new company was taken back.
    EXPECT_EQ(teszt::CegekSzama(k.db), 1);
    EXPECT_EQ(f.DBCegekCegnev->text(), nev);
}

TEST_F(CegekMod, CopyFromAnotherCompany)
{
    // The source company with a database of its own.
    const QString forrasNev = EgyediNev();
    // Kept outside the block, which ends the life of the first dialog before its company serves as
    // the source for the second.
    int forrasId = 0;
    {
        TCegekModForm f;
        f.show();
        QApplication::processEvents();
        EXPECT_FALSE(f.GBAdatatvet->isVisible()); // no other company yet
        f.DBCegekCegnev->setText(forrasNev);
        F10(&f);
        forrasId = f.MentettId;
        ASSERT_GT(forrasId, 0);
    }
    const QString forrasDb = Rekord(forrasId).Adatbazis;
    // Registered as soon as the name is known, so that a later ASSERT ending the test cannot skip
    // it.
    k.Torlendo(forrasDb);
    {
        QSqlDatabase c = teszt::Kapcsolat(QStringLiteral("cegekmod_forras"), forrasDb);
        // The seed rows are replaced by known ones. The gap between 2 and 5 matters: renumbered
        // rows would arrive as 1,2,3, and the check on the target would notice.
        teszt::ShellSql(c, QStringLiteral("delete from fizmod"));
        teszt::ShellSql(c, QStringLiteral("insert into fizmod (id, megnevezes) values (1, 'Kp'), (2, 'Átutalás'), "
                                          "(5, 'Utánvét')"));
        // A setting that must stay behind: the target is later checked to have no NAVONLINE- row,
        // although the settings are among the groups taken over.
        teszt::ShellSql(c, QStringLiteral("insert into beallitasok (cim, ertek) values ('NAVONLINE-USER', 'tech1')"));
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cegekmod_forras"));

    TCegekModForm f;
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.GBAdatatvet->isVisible());
    EXPECT_EQ(f.CBAtvet->text(), QStringLiteral("Adatok átvétele másik cégből"));
    EXPECT_FALSE(f.CBAtvet->isChecked());
    EXPECT_FALSE(f.ForrasCegCombo->isEnabled());
    for (QCheckBox* cb : std::as_const(f.AtveteliJelolok))
        EXPECT_FALSE(cb->isEnabled()) << cb->objectName().toStdString();
    f.CBAtvet->setChecked(true);
    EXPECT_TRUE(f.ForrasCegCombo->isEnabled());
    EXPECT_EQ(f.ForrasCegCombo->currentText(), forrasNev);
    f.grab().save(teszt::KimenetFajl(QStringLiteral("cegekmod_atvetel.png")));

    // findChild() goes by object name and returns null for an unknown one, so these names must
    // match those the dialog gives its boxes.
    auto jelolo = [&f](const char* nev) { return f.findChild<QCheckBox*>(QString::fromLatin1(nev)); };
    // Partners without their groups are refused before anything is saved.
    jelolo("CBTablaUGYFEL")->setChecked(true);
    // Payment modes alone are not enough for the partners: the partner groups are still unchecked,
    // so the save is refused.
    jelolo("CBTablaFIZMOD")->setChecked(true);
    const QString nev = EgyediNev();
    f.DBCegekCegnev->setText(nev);
    F10(&f);
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("A partnernyilvántartás átvétele csak a fizetési módok és a "
                                                     "partnercsoportok átvételével együtt lehetséges!")});
    EXPECT_EQ(teszt::CegekSzama(k.db), 1);

    figyelo.uzenetek.clear();
    // The same dialog goes on after the refusal, with its name and its other choices kept;
    // dropping the partners is enough to make the choice valid.
    jelolo("CBTablaUGYFEL")->setChecked(false);
    for (const char* n : {"CBTablaFIZMOD", "CBTablaDEVIZANEM", "CBTablaSZALLITOIPROFIL", "CBTablaBEALLITASOK"})
        jelolo(n)->setChecked(true);
    F10(&f);
    EXPECT_TRUE(Uzenetek().isEmpty()) << Uzenetek().join(u'\n').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_GT(f.MentettId, 0);
    const QString celDb = Rekord(f.MentettId).Adatbazis;
    k.Torlendo(celDb);
    QSqlDatabase c = teszt::Kapcsolat(QStringLiteral("cegekmod_cel"), celDb);
    // The order by inside string_agg fixes the order of the list, so it can be compared as one
    // string.
    EXPECT_EQ(teszt::ShellSql(c, QStringLiteral("select string_agg(id::text, ',' order by id) from fizmod")).toString(),
              QStringLiteral("1,2,5"));
    EXPECT_EQ(teszt::ShellSql(c, QStringLiteral("select count(*) from beallitasok where cim like 'NAVONLINE-%'")),
              QVariant(0));
    c.close();
    c = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("cegekmod_cel"));
    EXPECT_FALSE(QSqlDatabase::database(ForrasConnectionNev, false).isOpen());
}

// Runs the cases in order on one row with a new dialog for each, so a saved name is the starting
// point of the next case: the last one begins with "ALFA BT.", not "Alfa Bt.".
TEST_F(CegekMod, Rename)
{
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    k.Ceg(QStringLiteral("Béta Kft."));
    const QString adatbazis = Rekord(alfa).Adatbazis;

    struct Eset {
        const char* nev;
        const char* uzenet; // nullptr: saved
    };
    // The first name belongs to the other company in different letter case and is refused; the
    // third differs from the company's own name in the same way and is accepted, so the duplicate
    // check must leave out the row being changed.
    const Eset esetek[] = {
        {"béta kft.", "Ilyen cégnév már szerepel a nyilvántartásban!"},
        {"", "Kérem, adja meg a cég nevét!"},
        {"ALFA BT.", nullptr}, // its own name in other letter case
        {"Alfa és Társa Bt.", nullptr},
    };
    for (const Eset& e : esetek) {
        figyelo.uzenetek.clear();
        TCegekModForm f;
        f.ModositandoId = alfa;
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Cég módosítása"));
        // Read before typing, so a refused case can prove that the stored name did not change.
        const QString elotte = Rekord(alfa).Cegnev;
        EXPECT_EQ(f.DBCegekCegnev->text(), elotte);
        f.DBCegekCegnev->setText(QString::fromUtf8(e.nev));
        F10(&f);
        if (e.uzenet) {
            EXPECT_EQ(Uzenetek(), QStringList{QString::fromUtf8(e.uzenet)}) << e.nev;
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(Rekord(alfa).Cegnev, elotte);
        } else {
            EXPECT_TRUE(Uzenetek().isEmpty()) << e.nev;
            EXPECT_EQ(f.result(), QDialog::Accepted);
            EXPECT_EQ(f.MentettId, alfa);
            EXPECT_EQ(Rekord(alfa).Cegnev, QString::fromUtf8(e.nev));
        }
    }
    // A rename touches no database.
    EXPECT_EQ(Rekord(alfa).Adatbazis, adatbazis);
}

// Covers three moments at which another workstation can interfere: a change while the dialog is
// open, a deletion while it is open, and a deletion before it opens. Each has its own message.
TEST_F(CegekMod, RenameRefusedAfterAnotherWorkstation)
{
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    {
        TCegekModForm f;
        f.ModositandoId = alfa;
        f.show();
        QApplication::processEvents();
        // Must come after the dialog has loaded the row; done before show(), the dialog would
        // simply load the changed row and have nothing to refuse.
        teszt::CegekMasholModositva(k.db);
        f.DBCegekCegnev->setText(QStringLiteral("Új név"));
        F10(&f);
        EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral(
                                  "A cég adatait egy másik felhasználó módosította, így a mentés nem lehetséges!")});
        EXPECT_TRUE(f.isVisible());
    }
    figyelo.uzenetek.clear();
    {
        TCegekModForm f;
        f.ModositandoId = alfa;
        f.show();
        QApplication::processEvents();
        teszt::CegekMasholTorolve(k.db);
        f.DBCegekCegnev->setText(QStringLiteral("Új név"));
        F10(&f);
        EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral(
                                  "Ezt a céget egy másik felhasználó kitörölte, így a mentés nem lehetséges!")});
    }
    // Gone before the dialog opened: told, and the dialog closes by itself.
    figyelo.uzenetek.clear();
    TCegekModForm f;
    f.ModositandoId = alfa;
    f.show();
    QElapsedTimer ido;
    ido.start();
    // The dialog closes from a timer, which needs the event loop to run. The limit of 5000 ms
    // turns a dialog that stays open into a failed check instead of an endless loop.
    while (f.isVisible() && ido.elapsed() < 5000)
        QApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("Ezt a céget egy másik felhasználó törölte a rendszerből!")});
}

} // namespace
