/*
 * Runs the foreign names dialog on a test database with the seeded languages. The fixture prepares
 * the form as an opener would, then each test shows it, works its widgets and reads the results
 * from the form, which outlives its closing. Names are indexed by language id, not by row: 2 is
 * English, 3 German and 10 Polish.
 */
#include "core/ui/szotar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/cegesseed.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/ui/sugo.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztfajl.h"

using namespace Qt::StringLiterals;

namespace {

class SzotarAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        ASSERT_TRUE(NyelvekFeltoltese(db));
        f.Kapcsolat = db;
        f.MaxHossz = 20;
        f.LabelForrasNyelv->setText(u"Átutalás"_s);
        f.Forditasok[2] = u"Transfer"_s;
        f.Forditasok[3] = u"Überweisung"_s;
    }
    void TearDown() override { f.close(); }
    // Looks a row up by its label, so the tests do not depend on the order of the languages. The
    // labels are filled when the form is shown, so before that it returns -1.
    int Sor(const QString& nyelv) const
    {
        for (int i = 0; i < TSzotarForm::SorokSzama; ++i) {
            if (f.LabelNyelv[i]->text() == nyelv + u":"_s)
                return i;
        }
        return -1;
    }

    // Members are destroyed in reverse order, so the form and the connection handle go before the
    // database they use.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    TSzotarForm f;
};

TEST_F(SzotarAblak, SorokANyelvekbolEsRendbenVisszair)
{
    f.show();
    EXPECT_EQ(f.windowTitle(), u"Megnevezés idegen nyelven"_s);
    const int angol = Sor(u"Angol"_s), nemet = Sor(u"Német"_s), lengyel = Sor(u"Lengyel"_s);
    ASSERT_GE(angol, 0);
    ASSERT_GE(nemet, 0);
    ASSERT_GE(lengyel, 0);
    EXPECT_EQ(f.EditNyelv[angol]->text(), u"Transfer"_s);
    EXPECT_EQ(f.EditNyelv[nemet]->text(), u"Überweisung"_s);
    EXPECT_EQ(f.SorNyelv(lengyel), 10);
    EXPECT_EQ(f.SB[angol]->toolTip(), u"Forrás megnevezés beillesztése"_s);
    for (int i = 0; i < TSzotarForm::SorokSzama; ++i)
        EXPECT_TRUE(f.EditNyelv[i]->isVisible()) << i;

    f.SB[lengyel]->click(); // pastes the Hungarian name
    EXPECT_EQ(f.EditNyelv[lengyel]->text(), u"Átutalás"_s);
    f.EditNyelv[nemet]->clear();
    f.EditNyelv[angol]->clear();
    // insert() obeys the maximum length as typing does: "Bank transfer with a" is exactly 20
    // characters, the limit set in SetUp.
    f.EditNyelv[angol]->insert(u"Bank transfer with a very long name"_s); // the limit holds while typing
    EXPECT_EQ(f.EditNyelv[angol]->text(), u"Bank transfer with a"_s);
    f.RendbenGomb()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Forditasok[2], u"Bank transfer with a"_s);
    // The cleared edit must replace the old name with an empty one.
    EXPECT_EQ(f.Forditasok[3], QString());
    EXPECT_EQ(f.Forditasok[10], u"Átutalás"_s);
}

TEST_F(SzotarAblak, MegseSemmitNemValtoztat)
{
    const TTorzsForditasok eredeti = f.Forditasok;
    f.show();
    f.EditNyelv[Sor(u"Angol"_s)]->setText(u"más"_s);
    f.MegseGomb()->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(f.Forditasok, eredeti);
}

TEST_F(SzotarAblak, KevesebbNyelvNelAMaradekSorUres)
{
    LekerdezesFuttatas(db, u"delete from nyelvek where id > 4"_s);
    // Language 7 has just been deleted, so its name gets no row. OK must leave it as it is instead
    // of clearing it.
    f.Forditasok[7] = u"marad"_s;
    f.show();
    int lathato = 0;
    for (int i = 0; i < TSzotarForm::SorokSzama; ++i) {
        if (f.EditNyelv[i]->isVisible())
            ++lathato;
        else
            EXPECT_EQ(f.SorNyelv(i), 0);
    }
    EXPECT_EQ(lathato, 3);
    f.RendbenGomb()->click();
    EXPECT_EQ(f.Forditasok[7], u"marad"_s);
    EXPECT_EQ(f.Forditasok[2], u"Transfer"_s);
}

TEST_F(SzotarAblak, SugoEsKepernyokep)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(u"sugo"_s));
    QFile lap(program.filePath(u"sugo/szotar.htm"_s));
    // An empty page will do, because the help code only checks that the file exists.
    ASSERT_TRUE(lap.open(QIODevice::WriteOnly));
    lap.close();
    const QString regiUtvonal = Main().ProgramUtvonal;
    Main().ProgramUtvonal = program.path();
    QString oldal;
    // The recorder writes to a local variable, so the previous opener has to be back before this
    // test returns.
    const SugoMegnyito regi = SetSugoMegnyito([&oldal](const QUrl& u) {
        oldal = u.fileName();
        return true;
    });
    f.show();
    QApplication::processEvents();
    f.SugoGomb->click();
    SetSugoMegnyito(regi);
    Main().ProgramUtvonal = regiUtvonal;
    EXPECT_EQ(oldal, u"szotar.htm"_s);
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(u"szotar.png"_s)));
}

} // namespace
