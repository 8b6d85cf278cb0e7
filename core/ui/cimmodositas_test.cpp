/*
 * Drives the address dialog through its own edits, boxes and buttons against a test database. The
 * dialog's inputs (kind, partner id, connection, address) are set before show(), then the tests
 * act as the user would and check the widgets, the confirmed Cim and the stored ugyfel or
 * cimbontas row. One test goes the whole way through CimSzerkesztes and its modal dialog; the last
 * one saves pictures of both kinds.
 */
#include "core/ui/cimmodositas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/ui/sugo.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// The fixture has the same name as the global opener function, so inside a test the plain name
// means this class and the opener has to be called as ::CimModositasAblak.
class CimModositasAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The partner starts at buildno 2 and without an address, so a single update from the
        // dialog is seen as buildno 3 and a filled szlacim.
        LekerdezesFuttatas(db, u"insert into ugyfel (id, szlanev, buildno) values (9, 'Vevő Bt.', 2)"_s);
        f.Kapcsolat = db;
        f.Cim.Irsz = u"7621"_s;
        f.Cim.Varos = u"Pécs"_s;
        f.Cim.Utca = u"Király u. 5."_s;
        f.Cim.EgyebLent = u"Megrendelés: 12"_s;
    }
    void TearDown() override { f.close(); }
    // Focus in and out of an edit, as the user passing through it.
    static void Athalad(QLineEdit* m, const QString& szoveg)
    {
        // sendEvent delivers at once, so the exit handling has finished when Athalad returns. The
        // text changes between the two events, which lets the dialog tell the value at entry from
        // the one at exit.
        QFocusEvent be(QEvent::FocusIn);
        QApplication::sendEvent(m, &be);
        m->setText(szoveg);
        QFocusEvent ki(QEvent::FocusOut);
        QApplication::sendEvent(m, &ki);
    }
    // Reads one column of partner 9 as text; NULL and a missing row both give an empty string. The
    // name goes into the SQL text itself, since a column cannot be a bound value, so pass column
    // names only.
    QString Partner(const QString& mezo)
    {
        QSqlQuery q = LekerdezesFuttatas(db,
                                         u"select coalesce(cast(%1 as text), '') from ugyfel where id = 9"_s.arg(mezo));
        return q.next() ? q.value(0).toString() : QString();
    }

    // Members are destroyed in reverse order: the dialog with its copy of the connection goes
    // before the database object does.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    TCimModositasCommonForm f;
};

TEST_F(CimModositasAblak, VevoCimMegjelenese)
{
    f.CimTipus = CimTipusVevo;
    f.UgyfelId = 9;
    // A tax number of "-" stands for a private person: the box starts ticked and the tax number
    // edit disabled until the box is cleared.
    f.Cim.Adoszam = u"-"_s;
    f.show();
    EXPECT_EQ(f.windowTitle(), u"Partner cím adatai"_s);
    EXPECT_EQ(f.EditSZLAORSZAG->text(), u"Magyarország"_s); // a blank country is the default one
    EXPECT_FALSE(f.GBEgyebfent->isVisible());
    EXPECT_TRUE(f.CBMaganszemely->isVisible());
    EXPECT_TRUE(f.CBMaganszemely->isChecked());
    EXPECT_FALSE(f.EditADOSZAM->isEnabled());
    EXPECT_FALSE(f.EditCsopAdoszam->isVisible());
    EXPECT_TRUE(f.CBPartnerupdate->isVisible());
    EXPECT_FALSE(f.CBPartnerupdate->isChecked());
    f.CBMaganszemely->click();
    EXPECT_TRUE(f.EditADOSZAM->isEnabled());
}

TEST_F(CimModositasAblak, KiallitoCimMegjelenese)
{
    f.CimTipus = CimTipusKiallito;
    // A partner is given although the kind is issuer, so the hidden update box below is due to the
    // kind alone. The second dialog turns this round: buyer kind, UgyfelId left at 0.
    f.UgyfelId = 9;
    f.Cim.EgyebFent = u"Filiale"_s;
    f.show();
    EXPECT_EQ(f.windowTitle(), u"Kiállító cím adatai"_s);
    EXPECT_TRUE(f.GBEgyebfent->isVisible());
    EXPECT_EQ(f.MemoFent->toPlainText(), u"Filiale"_s);
    EXPECT_FALSE(f.CBMaganszemely->isVisible());
    EXPECT_FALSE(f.CBPartnerupdate->isVisible()); // never for an issuer address
    f.close();
    TCimModositasCommonForm g;
    g.Kapcsolat = db;
    g.CimTipus = CimTipusVevo;
    g.show();
    EXPECT_FALSE(g.CBPartnerupdate->isVisible()); // nor for a document without a partner
}

TEST_F(CimModositasAblak, IranyitoszamVarosEsAdoszamSegitseg)
{
    f.CimTipus = CimTipusVevo;
    f.show();
    Athalad(f.EditSZLAIRSZ, u"1111"_s);
    EXPECT_EQ(f.EditSZLAVAROS->text(), u"Budapest"_s);
    // The first postcode replaced the fixture's Pécs with Budapest; with a foreign country the
    // city typed by the user has to stay.
    f.EditSZLAORSZAG->setText(u"Ausztria"_s);
    f.EditSZLAVAROS->setText(u"Wien"_s);
    Athalad(f.EditSZLAIRSZ, u"1010"_s);
    EXPECT_EQ(f.EditSZLAVAROS->text(), u"Wien"_s);

    // Leaving the tax number with "-" works like ticking the box and also drops the EU number,
    // here HU1.
    f.EditEUAdoszam->setText(u"HU1"_s);
    Athalad(f.EditADOSZAM, u"-"_s);
    EXPECT_TRUE(f.CBMaganszemely->isChecked());
    EXPECT_EQ(f.EditEUAdoszam->text(), QString());
}

TEST_F(CimModositasAblak, AdozoiLekerdezesKitolti)
{
    f.CimTipus = CimTipusVevo;
    // The address starts empty, the case in which the look-up may fill it.
    f.Cim = {};
    QString kerdezett;
    f.AdoszambolCimkitoltes = [&](QString& adoszam, TCimAdatok& c) {
        kerdezett = adoszam;
        adoszam = u"12345678-2-41"_s;
        c.Irsz = u"1052"_s;
        c.Varos = u"Budapest"_s;
        c.Utca = u"Váci u. 1."_s;
        return u"1"_s;
    };
    f.show();
    Athalad(f.EditADOSZAM, u"12345678"_s);
    EXPECT_EQ(kerdezett, u"12345678"_s);
    EXPECT_EQ(f.EditADOSZAM->text(), u"12345678-2-41"_s);
    EXPECT_EQ(f.EditSZLACIM->text(), u"Váci u. 1."_s);
}

TEST_F(CimModositasAblak, RendbenElutasitEsPartnertFrissit)
{
    f.CimTipus = CimTipusVevo;
    f.UgyfelId = 9;
    f.show();
    teszt::UzenetFigyelo figyelo;
    // A street of nothing but a space and a line break counts as missing: one message, and the
    // dialog stays open.
    f.EditSZLACIM->setText(u" \r\n"_s);
    f.RendbenGomb()->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(figyelo.Szovegek(), QStringList{u"Kérem, adja meg a címet!"_s});

    f.EditSZLACIM->setText(u"Király u. 6."_s);
    f.EditADOSZAM->setText(u"87654321-1-02"_s);
    f.CBPartnerupdate->setChecked(true);
    // Another workstation changes the partner meanwhile: its change stands, the dialog stays.
    LekerdezesFuttatas(db, u"update ugyfel set szlacim = 'máshol', buildno = buildno + 1 where id = 9"_s);
    // The row went from buildno 2 to 3 after the dialog was shown, so the partner update is
    // refused with a second message and "máshol" is kept.
    f.RendbenGomb()->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Partner(u"szlacim"_s), u"máshol"_s);
    ASSERT_EQ(figyelo.uzenetek.size(), 2u);

    // With the box cleared no partner row has to be written, so the same OK now succeeds and the
    // edits reach Cim, with the default country in place of the blank one.
    f.CBPartnerupdate->setChecked(false);
    f.RendbenGomb()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Cim.Utca, u"Király u. 6."_s);
    EXPECT_EQ(f.Cim.Orszag, u"Magyarország"_s);
}

TEST_F(CimModositasAblak, PartnerFrissitesAzAblakbol)
{
    f.CimTipus = CimTipusVevo;
    f.UgyfelId = 9;
    f.Cim.Adoszam = u"87654321-1-02"_s;
    f.show();
    f.CBPartnerupdate->setChecked(true);
    f.RendbenGomb()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Partner(u"szlacim"_s), u"Király u. 5."_s);
    EXPECT_EQ(Partner(u"adoszam"_s), u"87654321-1-02"_s);
    EXPECT_EQ(Partner(u"buildno"_s), u"3"_s);
}

TEST_F(CimModositasAblak, SzerkesztesAzAblakkalEsSugoLapok)
{
    // The stored row has no country, so the one read back at the end must have come from the
    // dialog.
    LekerdezesFuttatas(db, u"insert into cimbontas (fejid, fejtipus, vevoadatok, vevo_irsz, vevo_varos, vevo_utca) "
                           "values (3, 'S', 'T', '7621', 'Pécs', 'Király u. 5.')"_s);
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(u"sugo"_s));
    for (const QString& lap : {u"cimmodositas-vevo.htm"_s, u"cimmodositas-kiallito.htm"_s}) {
        QFile f(program.filePath(u"sugo/"_s + lap));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString regiUtvonal = Main().ProgramUtvonal;
    Main().ProgramUtvonal = program.path();
    QStringList oldalak;
    // The opener only records the page's file name, so no browser starts.
    const SugoMegnyito regi = SetSugoMegnyito([&oldalak](const QUrl& u) {
        oldalak << u.fileName();
        return true;
    });
    // CimSzerkesztes blocks in the modal dialog, so the clicks are queued beforehand; the timer
    // fires once the dialog's own event loop runs.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TCimModositasCommonForm*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->SugoGomb->click();
        d->EditSZLACIM->setText(u"Széchenyi tér 1."_s);
        d->RendbenGomb()->click();
    });
    EXPECT_TRUE(CimSzerkesztes(db, CimTipusVevo, {u"CIMBONTAS"_s, 3, u'S'}, 0, u"Pécs"_s, ::CimModositasAblak(db)));
    // The opener and the program path are shared by the whole program and are put back before the
    // ASSERT below can leave the test.
    SetSugoMegnyito(regi);
    Main().ProgramUtvonal = regiUtvonal;
    QSqlQuery q = LekerdezesFuttatas(db, u"select vevo_utca, vevo_orszag from cimbontas where fejid = 3"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"Széchenyi tér 1."_s);
    EXPECT_EQ(q.value(1).toString(), u"Magyarország"_s);
    EXPECT_EQ(oldalak, QStringList{u"cimmodositas-vevo.htm"_s});
}

TEST_F(CimModositasAblak, Kepernyokepek)
{
    f.CimTipus = CimTipusKiallito;
    f.Cim.Adoszam = u"12345678-2-41"_s;
    f.Cim.EgyebFent = u"Pécsi telephely"_s;
    f.show();
    // Pending layout and paint events are handled before the picture is taken. Only the saving is
    // checked, not what the picture shows.
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(u"cimmodositas-kiallito.png"_s)));
    f.close();
    TCimModositasCommonForm g;
    g.Kapcsolat = db;
    g.CimTipus = CimTipusVevo;
    g.UgyfelId = 9;
    g.Cim = f.Cim;
    g.show();
    QApplication::processEvents();
    EXPECT_TRUE(g.grab().save(teszt::KimenetFajl(u"cimmodositas-vevo.png"_s)));
}

} // namespace
