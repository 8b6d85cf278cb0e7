#include "shell/ui/cegmentesablak.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "tests/common/bejelentkezes_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// Answers the file dialogs and records what they were asked.
struct FajlValasz {
    // The setter hands back the chooser that was in place, and it is kept for the destructor. The
    // lambda holds this object's address, so the object has to stay where it was built for as long
    // as it is installed.
    FajlValasz(QString valasz) : m_valasz(std::move(valasz))
    {
        m_regi = SetMentesFajlValaszto([this](QWidget*, const MentesFajlKerdes& k) {
            kerdesek.push_back(k);
            return m_valasz;
        });
    }
    // Putting the earlier chooser back also drops the lambda that points into this object. Objects
    // of this type therefore have to end in the reverse order of their creation, which block scope
    // gives.
    ~FajlValasz() { SetMentesFajlValaszto(m_regi); }
    std::vector<MentesFajlKerdes> kerdesek;

private:
    QString m_valasz;
    MentesFajlValaszto m_regi;
};

TEST(CegMentesAblak, CsakAKiszolgaloGeprol)
{
    teszt::UzenetFigyelo figyelo;
    // Main() is shared by the whole process, so a full copy is taken here and written back at the
    // end. The checks in between are all EXPECT, which let the test run on to that line even when
    // they fail.
    const MainAllapot mentett = Main();
    // The two names differ, so this machine does not count as the server and both handlers have to
    // refuse.
    Main().AktualisGepNev = QStringLiteral("MUNKA2");
    Main().SzerverGepNev = QStringLiteral("IRODA");
    FajlValasz valasz{QString()};
    MentesGombKezelo({nullptr, 1, QStringLiteral("Első Kft."), 1, {}, {}});
    VisszatoltesGombKezelo({nullptr, 1, QStringLiteral("Első Kft."), 1, {}, {}});
    EXPECT_EQ(figyelo.Szovegek(),
              (QStringList{QStringLiteral("A Mentés funkció csak a kiszolgáló gépről (IRODA) indítható!"),
                           QStringLiteral("A Visszatöltés funkció csak a kiszolgáló gépről (IRODA) "
                                          "indítható!")}));
    // No question reached the chooser, which shows that the machine check comes before the file
    // dialog.
    EXPECT_TRUE(valasz.kerdesek.empty());
    Main() = mentett;
}

TEST(CegMentesAblak, EgyCegnelRogtonATeljesMentes)
{
    teszt::UzenetFigyelo figyelo;
    FajlValasz valasz{QString()};
    // With 1 in the fourth place the handler offers no choice and goes straight to saving the
    // whole system; the menu and flow tests pass 2 there.
    MentesGombKezelo({nullptr, 1, QStringLiteral("Első Kft."), 1, {}, {}});
    // The first message is the confirmation and the second reports the broken-off save, because
    // the chooser returned no path. ASSERT stops the test here, since the lines below index into
    // the list.
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);
    EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelem"));
    EXPECT_EQ(
        figyelo.uzenetek[0].szoveg,
        QStringLiteral("FIGYELEM!\n\nÖn a teljes rendszer elmentésére készül!\nA teljes mentés magába foglalja az "
                       "összes cég adatainak, valamint a rendszeradatbázis tartalmának mentését is!\n\nA későbbi "
                       "teljes visszatöltéshez a mentés folyamán létrehozott összes fájlra szükség lesz!\n\nBiztos "
                       "benne, hogy szeretné elindítani a mentési folyamatot?"));
    EXPECT_EQ(figyelo.uzenetek[1].tipus, UzenetTipus::Figyelmeztetes);
    EXPECT_EQ(figyelo.uzenetek[1].szoveg, QStringLiteral("Mentési folyamat megszakítva!"));
    ASSERT_EQ(valasz.kerdesek.size(), 1u);
    const MentesFajlKerdes& k = valasz.kerdesek[0];
    EXPECT_TRUE(k.mentes);
    EXPECT_EQ(k.cim, QStringLiteral("Mentés helye"));
    EXPECT_EQ(k.javasoltNev, QStringLiteral("ZELMORAVIT Lendvor rendszerállomány mentés.grs"));
    EXPECT_EQ(k.szuro, QStringLiteral("Összes rendszermentés fájl (*.grs)"));
    EXPECT_EQ(k.kiterjesztes, QStringLiteral("grs"));
}

TEST(CegMentesAblak, MenukAlapertelmezettElsoPonttal)
{
    QWidget ablak;
    const CegMentesHivas h{&ablak, 1, QStringLiteral("Első Kft."), 2, {}, {}};
    struct Eset {
        QMenu* menu;
        const char* nev;
        QStringList pontok;
    };
    const Eset esetek[] = {
        {MentesMenuKeszites(h),
         "MentMenu",
         {QStringLiteral("Kiválasztott cég adatainak elmentése"),
          QStringLiteral("Aktuális rendszerállapot (összes cég) elmentése")}},
        {VisszatoltesMenuKeszites(h),
         "ToltMenu",
         {QStringLiteral("Kiválasztott cég adatainak visszatöltése"),
          QStringLiteral("Korábbi rendszerállapot (összes cég) helyreállítása")}},
    };
    for (const Eset& e : esetek) {
        EXPECT_EQ(e.menu->objectName(), QString::fromLatin1(e.nev));
        QStringList pontok;
        for (QAction* a : e.menu->actions())
            pontok << a->text();
        EXPECT_EQ(pontok, e.pontok);
        // value(0) gives a null pointer for an empty list instead of reading past its end. An
        // empty menu would pass this line, so the caption comparison above is what proves that the
        // actions exist.
        EXPECT_EQ(e.menu->defaultAction(), e.menu->actions().value(0));
        // The menu is never shown, so it is sized by hand before its picture is taken. The picture
        // is for viewing; no check depends on it.
        e.menu->adjustSize();
        e.menu->grab().save(teszt::KimenetFajl(QString::fromLatin1(e.nev) + QStringLiteral(".png")));
    }
}

// The flows on the test server: the program's connections, one company with its database.
class CegMentesFolyamat : public ::testing::Test {
protected:
    // The order matters: the server settings come first, then the database, then the main
    // connection that points to it, and the company is entered with that database's name. Its id
    // exists only after that and becomes the current company, which is what makes the restore
    // below ask for a restart.
    void SetUp() override
    {
        rendszer.SzerverBeallitasa();
        adatbazis = rendszer.CegAdatbazisTablakkal();
        teszt::Kapcsolat(MainConnectionNev, adatbazis);
        cegId = rendszer.Ceg(QStringLiteral("Első Kft."), adatbazis);
        Main().AktualisCegId = cegId;
        Main().AktualisFelhasznaloId = 1;
        // A restore of the current company stops the program; counting the calls instead keeps the
        // test process alive.
        m_leallito = SetProgramLeallito([this] { ++leallitva; });
    }
    void TearDown() override
    {
        SetProgramLeallito(m_leallito);
        DataModule1().SzerverConnection().close();
    }

    teszt::RendszerKornyezet rendszer;
    QString adatbazis;
    int cegId = 0;
    int leallitva = 0;
    QTemporaryDir mappa;

private:
    ProgramLeallito m_leallito;
};

TEST_F(CegMentesFolyamat, KivalasztottCegMenteseEsVisszatoltese)
{
    QWidget ablak;
    int frissitve = 0;
    const CegMentesHivas h{&ablak, cegId, QStringLiteral("Első Kft."), 2, [&] { ++frissitve; }, {}};
    // Both blocks use this path: the save creates the file and the restore reads it, so they
    // cannot change places.
    const QString fajl = mappa.filePath(QStringLiteral("elso.grm"));
    {
        teszt::UzenetFigyelo figyelo;
        FajlValasz valasz{fajl};
        EXPECT_TRUE(KivalasztottCegMentese(h));
        EXPECT_EQ(figyelo.Szovegek(),
                  (QStringList{QStringLiteral("FIGYELEM!\n\nÖn a(z) Első Kft. adatainak elmentésére készül!\n\nBiztos "
                                              "benne, hogy szeretné elindítani a mentési folyamatot?"),
                               QStringLiteral("A mentés sikeresen befejeződött!")}));
        ASSERT_EQ(valasz.kerdesek.size(), 1u);
        EXPECT_EQ(valasz.kerdesek[0].javasoltNev, QStringLiteral("mentés_zm_gralvinto_Első Kft..grm"));
        EXPECT_EQ(valasz.kerdesek[0].szuro, QStringLiteral("Összes cégadat mentés fájl (*.grm)"));
        // The first dialog starts in the program's folder. The save then stores the folder of the
        // chosen file with a closing slash, and the restore's dialog starts there.
        EXPECT_EQ(valasz.kerdesek[0].mappa, Main().ProgramUtvonal);
        EXPECT_TRUE(QFileInfo::exists(fajl));
        // The owner window has to accept input again once the save has ended, and the caller's
        // refresh callback has run exactly once.
        EXPECT_TRUE(ablak.isEnabled());
        EXPECT_EQ(frissitve, 1);
        EXPECT_EQ(GetRegFuggo(true, QStringLiteral("Beállítások"), QStringLiteral("Mentés path"), QString()),
                  mappa.path() + u'/');
    }
    {
        // The current company restored: the program must start again.
        teszt::UzenetFigyelo figyelo;
        FajlValasz valasz{fajl};
        EXPECT_TRUE(KivalasztottCegVisszatoltese(h));
        ASSERT_EQ(figyelo.uzenetek.size(), 3u) << figyelo.Szovegek().join(u'\n').toStdString();
        // A restore overwrites data, so its question has No as the default answer.
        EXPECT_EQ(figyelo.uzenetek[0].alap, AlapValasz::Nem);
        EXPECT_TRUE(figyelo.uzenetek[0].szoveg.startsWith(
            QStringLiteral("FIGYELEM!\n\nÖn a(z) Első Kft. adatainak fájlból történő visszatöltésére készül!")));
        EXPECT_EQ(figyelo.uzenetek[1].szoveg, QStringLiteral("A visszatöltés sikeresen befejeződött!"));
        EXPECT_EQ(figyelo.uzenetek[2].szoveg, QStringLiteral("A visszatöltés után a program azonnali újraindítása "
                                                             "szükséges!"));
        ASSERT_EQ(valasz.kerdesek.size(), 1u);
        EXPECT_FALSE(valasz.kerdesek[0].mentes);
        EXPECT_EQ(valasz.kerdesek[0].cim, QStringLiteral("Visszatölteni kívánt állomány megadása"));
        EXPECT_EQ(valasz.kerdesek[0].mappa, mappa.path() + u'/');
        EXPECT_EQ(leallitva, 1);
    }
    {
        // A cancelled dialog.
        teszt::UzenetFigyelo figyelo;
        FajlValasz valasz{QString()};
        EXPECT_FALSE(TeljesRendszerVisszatoltese(h));
        // Index 0 holds the confirmation question. value(1) gives an empty string if the second
        // message never came, so the comparison fails cleanly instead of reading out of range.
        EXPECT_EQ(figyelo.Szovegek().value(1), QStringLiteral("Visszatöltési folyamat megszakítva!"));
    }
}

} // namespace
