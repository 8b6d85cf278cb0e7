// Leaving the program from the main window: the exit question and the backup reminder.
#include <QApplication>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "shell/ui/cegek.h"
#include "shell/ui/mainform.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

class Kilepes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The starting point is the administrator (user 1) sitting at the server machine, as both
        // machine names are IRODA; the table test below changes the user and the machine row by
        // row.
        rendszer.SzerverBeallitasa();
        cegId = rendszer.Ceg(QStringLiteral("Első Kft."));
        MainAllapot& m = Main();
        m.AktualisCegId = cegId;
        m.AktualisFelhasznaloId = 1;
        m.AktualisGepNev = QStringLiteral("IRODA");
        m.SzerverGepNev = QStringLiteral("IRODA");
        const QString sz = QStringLiteral("Beállítások");
        // The settings are written before the main window is created, so anything it reads during
        // construction already sees these values.
        SetRegFuggo(true, sz, QStringLiteral("Program kilépéskor üzenet"), QStringLiteral("1"));
        SetRegFuggo(true, sz, QStringLiteral("Automatamentés programból"), QStringLiteral("0"));
        SetRegFuggo(true, sz, QStringLiteral("Mentés figyelmeztetés nap"), QStringLiteral("7"));
        f = std::make_unique<TMainForm>();
    }

    // Declared before f, so it is destroyed after the main window.
    teszt::RendszerKornyezet rendszer;
    int cegId = 0;
    std::unique_ptr<TMainForm> f;
};

TEST_F(Kilepes, KilepesiKerdesreNemMaradAProgram)
{
    // The watcher answers no, so closing must be refused after this single question, without going
    // on to the backup reminder.
    teszt::UzenetFigyelo figyelo(false);
    EXPECT_FALSE(f->FormCloseQuery());
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Kilépés"));
    EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Biztos benne, hogy ki szeretne lépni a programból?"));
}

// Each row sets the user, the machine and the last backup time, then expects one reminder or none.
// An ordinary user is told to notify the administrator, the administrator elsewhere is sent to the
// server machine, and at the server he is offered the backup window.
TEST_F(Kilepes, EmlekeztetoFelhasznalonkentEsGepenkent)
{
    const QString vissza = QStringLiteral("A mentésállomány alapján a jelenlegi állapot a későbbiekben bármikor "
                                          "visszaállítható!");
    struct Eset {
        const char* mi;
        int felhasznalo;
        const char* gep;
        const char* utolsoMentes; // SQL literal
        QString uzenet;           // empty: no reminder
        UzenetTipus tipus;
        bool bezarhato;
    };
    // A known backup time is appended to the text, so 2026-01-02 03:04:05 reads 2026.01.02.
    // 03:04:05; with null that line is missing.
    const Eset esetek[] = {
        {"felhasználó", 2, "IRODA", "null",
         QStringLiteral("Értesítse a Rendszergazdát, hogy készítsen biztonsági mentést a program adatairól!\n")
             + vissza,
         UzenetTipus::Figyelmeztetes, true},
        {"rendszergazda másik gépen", 1, "MUNKA2", "'2026-01-02 03:04:05'",
         QStringLiteral("IRODA nevű kiszolgáló gépre bejelentkezve készítsen biztonsági mentést a program adatairól!\n")
             + vissza + QStringLiteral("\n\nAz utolsó mentés dátuma: 2026.01.02. 03:04:05"),
         UzenetTipus::Figyelmeztetes, true},
        {"rendszergazda a kiszolgálón", 1, "IRODA", "null",
         QStringLiteral("A programból történő kilépés előtt készítsen adatairól biztonsági mentést!\n") + vissza
             + QStringLiteral("\n\nKívánja megnyitni a mentés elkészítésére szolgáló ablakot?"),
         UzenetTipus::Kerdes, false},
        {"friss mentés", 1, "IRODA", "localtimestamp", QString(), UzenetTipus::Kerdes, true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.mi);
        Main().AktualisFelhasznaloId = e.felhasznalo;
        Main().AktualisGepNev = QString::fromLatin1(e.gep);
        rendszer.Vegrehajt(
            QStringLiteral("update CEGEK set UTOLSOMENTES = %1").arg(QString::fromLatin1(e.utolsoMentes)));
        // Answers yes to every question, including the exit question that comes first. A new
        // watcher per row starts the message count from zero.
        teszt::UzenetFigyelo figyelo(true);
        // Yes to the administrator's question opens the company maintenance window.
        bool karbantartas = false;
        // The maintenance window is modal and would block FormCloseQuery, so the closing step is
        // queued beforehand and runs in that window's own event loop. If another window or none is
        // active, karbantartas stays false and the check below fails.
        if (!e.bezarhato)
            QTimer::singleShot(0, [&karbantartas] {
                if (auto* w = qobject_cast<TCegekForm*>(QApplication::activeModalWidget())) {
                    karbantartas = true;
                    w->reject();
                }
            });
        // Yes to the backup question leads to the maintenance window instead of the exit, so
        // closing is refused in that row alone.
        EXPECT_EQ(f->FormCloseQuery(), e.bezarhato);
        EXPECT_EQ(karbantartas, !e.bezarhato);
        // Message 0 is the exit question and message 1 the reminder; a backup made just now leaves
        // the question alone. The assertion ends the test before a missing message 1 could be
        // read.
        ASSERT_EQ(figyelo.uzenetek.size(), e.uzenet.isEmpty() ? 1u : 2u);
        if (!e.uzenet.isEmpty()) {
            // Compared as std::string so that a mismatch is printed as readable text.
            EXPECT_EQ(figyelo.uzenetek[1].szoveg.toStdString(), e.uzenet.toStdString());
            EXPECT_EQ(figyelo.uzenetek[1].tipus, e.tipus);
            EXPECT_EQ(figyelo.uzenetek[1].cim,
                      e.tipus == UzenetTipus::Kerdes ? QStringLiteral("Kérdés") : QStringLiteral("Figyelmeztetés"));
        }
    }
}

} // namespace
