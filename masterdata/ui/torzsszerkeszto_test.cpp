/*
 * Checks the shared editor's decisions through a small subclass whose save succeeds or fails on
 * demand and counts its calls. The tests raise the changed flag, trigger a button handler or the
 * save question under a message watcher, then compare the outcome, the flag, and the number of
 * questions and saves. Where the dialog result matters it is set to -1 first, because a fresh
 * QDialog already reports 0, the same value as Rejected.
 */
#include "masterdata/ui/torzsszerkeszto.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include "tests/common/uzenetfigyelo.h"

namespace {

// The shared editor frame with a row that saves as told.
class TProbaSzerkeszto : public TTorzsSzerkeszto {
public:
    TProbaSzerkeszto() : TTorzsSzerkeszto(QStringLiteral("ProbaNyilv"), QStringLiteral("Menti a próbát?"), nullptr)
    {
        Nev = new QLineEdit(Tartalom());
        SzerkesztoGombokHozzaadasa();
        SetNevMezo(Nev);
    }
    void FormShow() override {}
    bool Adatmentes() override
    {
        ++Mentesek;
        // Clearing the flag is the save's own task, as ValtozasEllenor leaves it alone after a
        // yes; after a failed save the edits still count as unsaved.
        if (MentesSikeres)
            m_valtozott = false;
        return MentesSikeres;
    }
    void Modositas() { Valtozas(); }
    void Betoltes()
    {
        // Calling Valtozas() while m_betoltes is set stands for a field's change signal during a
        // load, which must not mark the row.
        m_betoltes = true;
        Valtozas();
        m_betoltes = false;
    }
    void Megse() { MegseKattintas(); }
    void Rendben() { RendbenKattintas(); }
    void Megszakitas() { BetoltesMegszakitasa(); }

    QLineEdit* Nev = nullptr;
    bool MentesSikeres = true;
    int Mentesek = 0;

protected:
    void AdatokBetoltese() override {}
    bool Leptetheto() const override { return true; }
};

TEST(TorzsSzerkeszto, ValtozasEllenorKerdezEsMentVagyElvet)
{
    struct Eset {
        const char* nev;
        bool valtozott;
        bool valasz;
        bool mentesSikeres;
        bool vart;
        int kerdesek;
        int mentesek;
        bool valtozottUtana;
    } const esetek[] = {
        {"nincs változás", false, true, true, true, 0, 0, false},
        {"igen, sikeres mentés", true, true, true, true, 1, 1, false},
        {"igen, sikertelen mentés", true, true, false, false, 1, 1, true},
        {"nem: a változás elvész", true, false, true, true, 1, 0, false},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        TProbaSzerkeszto sz;
        sz.MentesSikeres = e.mentesSikeres;
        if (e.valtozott)
            sz.Modositas();
        teszt::UzenetFigyelo figyelo(e.valasz);
        EXPECT_EQ(sz.ValtozasEllenor(), e.vart);
        // Stops here on a wrong count, before uzenetek[0] is read from an empty list.
        ASSERT_EQ(static_cast<int>(figyelo.uzenetek.size()), e.kerdesek);
        if (e.kerdesek > 0) {
            EXPECT_EQ(figyelo.uzenetek[0].cim, QStringLiteral("Figyelem, az adatok megváltoztak!"));
            EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Menti a próbát?"));
        }
        EXPECT_EQ(sz.Mentesek, e.mentesek);
        EXPECT_EQ(sz.Valtozott(), e.valtozottUtana);
    }
}

TEST(TorzsSzerkeszto, BetoltesNemValtozas)
{
    TProbaSzerkeszto sz;
    sz.Betoltes();
    EXPECT_FALSE(sz.Valtozott());
    sz.Modositas();
    EXPECT_TRUE(sz.Valtozott());
}

TEST(TorzsSzerkeszto, MegseCsakAdatnalKerdez)
{
    // A new row with a raised flag but only blanks in its name closes without asking; an existing
    // one with an empty name asks because of the flag. Each case runs with both answers, so one
    // without a question must close whichever answer is set.
    struct Eset {
        const char* nev;
        int modositandoId;
        const char* szoveg;
        bool valtozott;
        bool kerdes;
    } const esetek[] = {
        {"új, üres név", 0, "  ", true, false},
        {"új, megadott név", 0, "Alma", false, true},
        {"meglévő, változatlan", 5, "Alma", false, false},
        {"meglévő, változott", 5, "", true, true},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        for (const bool valasz : {false, true}) {
            TProbaSzerkeszto sz;
            sz.ModositandoId = e.modositandoId;
            sz.Nev->setText(QString::fromUtf8(e.szoveg));
            if (e.valtozott)
                sz.Modositas();
            sz.setResult(-1);
            teszt::UzenetFigyelo figyelo(valasz);
            sz.Megse();
            ASSERT_EQ(figyelo.uzenetek.size(), e.kerdes ? 1u : 0u);
            if (e.kerdes) {
                EXPECT_EQ(figyelo.uzenetek[0].szoveg, QStringLiteral("Biztos benne, hogy nem menti el az adatokat?"));
            }
            // Refusing the question keeps the window open.
            EXPECT_EQ(sz.result(), !e.kerdes || valasz ? QDialog::Rejected : -1);
            // Cancelling must not save, whatever the answer.
            EXPECT_EQ(sz.Mentesek, 0);
        }
    }
}

TEST(TorzsSzerkeszto, RendbenCsakSikeresMentesutanZar)
{
    for (const bool sikeres : {false, true}) {
        TProbaSzerkeszto sz;
        sz.MentesSikeres = sikeres;
        sz.setResult(-1);
        sz.Rendben();
        // The save is tried once even though nothing was marked as changed.
        EXPECT_EQ(sz.Mentesek, 1);
        EXPECT_EQ(sz.result(), sikeres ? QDialog::Accepted : -1);
    }
}

TEST(TorzsSzerkeszto, MegszakitottBetoltesUtanBezarKerdesNelkul)
{
    TProbaSzerkeszto sz;
    // Raised first so that the test sees the interrupted load clear it.
    sz.Modositas();
    sz.setResult(-1);
    teszt::UzenetFigyelo figyelo;
    sz.Megszakitas();
    EXPECT_FALSE(sz.Valtozott());
    EXPECT_EQ(sz.result(), -1); // not yet: the close waits for the event loop
    QElapsedTimer ora;
    ora.start();
    // The close comes from a 1 ms timer, so events have to be processed; the 2 s limit keeps a
    // missing close from hanging the test.
    while (sz.result() == -1 && ora.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(sz.result(), QDialog::Rejected);
    EXPECT_TRUE(figyelo.uzenetek.empty());
}

} // namespace
