#include "shell/ui/cegekmod.h"

#include <QApplication>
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
        Main().AktualisFelhasznaloId = 1;
        Main().AblakPoziciok.clear();
    }
    QStringList Uzenetek() const { return figyelo.Szovegek(); }
    // A company name whose database name no other test run meets.
    static QString EgyediNev()
    {
        return QStringLiteral("Zt%1 Kft.").arg(QRandomGenerator::system()->bounded(1000000000u));
    }
    CegRekord Rekord(int id)
    {
        const auto r = CegRekordBetoltese(k.db, id);
        return r ? *r : CegRekord{};
    }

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
    c = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("cegekmod_uj"));
    // The dialog gives its connection back when it closes.
    EXPECT_FALSE(QSqlDatabase::database(CegLetrehozConnectionNev, false).isOpen());
}

TEST_F(CegekMod, UnreachableServerStillKeepsTheSavedRow)
{
    // The row is saved before the database is made; company entry makes it later.
    Main().SQLJelszo = QStringLiteral("rossz jelszó");
    SetRegFuggo(false, QString(), QStringLiteral("OLDSQLPASS"), QStringLiteral("1"));
    const QString nev = EgyediNev();
    TCegekModForm f;
    f.show();
    QApplication::processEvents();
    f.DBCegekCegnev->setText(nev);
    F10(&f);
    SetRegFuggo(false, QString(), QStringLiteral("OLDSQLPASS"), QString());
    EXPECT_FALSE(Uzenetek().isEmpty());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_GT(f.MentettId, 0);
    k.Torlendo(Rekord(f.MentettId).Adatbazis);
    EXPECT_EQ(Rekord(f.MentettId).Cegnev, nev);
}

TEST_F(CegekMod, Rename)
{
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    k.Ceg(QStringLiteral("Béta Kft."));
    const QString adatbazis = Rekord(alfa).Adatbazis;

    struct Eset {
        const char* nev;
        const char* uzenet; // nullptr: saved
    };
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

TEST_F(CegekMod, RenameRefusedAfterAnotherWorkstation)
{
    const int alfa = k.Ceg(QStringLiteral("Alfa Bt."));
    {
        TCegekModForm f;
        f.ModositandoId = alfa;
        f.show();
        QApplication::processEvents();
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
    while (f.isVisible() && ido.elapsed() < 5000)
        QApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(Uzenetek(), QStringList{QStringLiteral("Ezt a céget egy másik felhasználó törölte a rendszerből!")});
}

} // namespace
