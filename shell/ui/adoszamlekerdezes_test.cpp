// The windows' taxpayer look-ups as the program connects them, against the stand-in service.
#include "shell/ui/adoszamlekerdezes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

#include "core/ui/cimmodositas.h"
#include "invoice/ui/szamlakiallit.h"
#include "masterdata/ui/partnerszerk.h"
#include "shell/ui/beallitasfo.h"
#include "tests/common/navhelyettes.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// Into the field, the text typed, out of it: its exit runs.
void Athalad(QLineEdit* m, const QString& szoveg)
{
    // The focus events are sent straight to the field, so its exit handling runs without depending
    // on which window the desktop has made active.
    QFocusEvent be(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(m, &be);
    m->setText(szoveg);
    QFocusEvent ki(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(m, &ki);
}

// Calls the editor's enter and exit handlers directly, in the order a user would trigger them,
// with the number typed in between.
void Kilepes(TPartnerszerkForm& f, const QString& adoszam)
{
    f.DBEditADOSZAMEnter();
    f.DBEditADOSZAM->setText(adoszam);
    f.DBEditADOSZAMExit();
}

class AdoszamLekerdezesAblakok : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(nav.fut());
        ASSERT_TRUE(nav.Beallitas(k.ceg));
        nav.Adozo({u"11111111"_s});
        teszt::NavAdozo ervenytelen;
        ervenytelen.adoszam = u"22222222"_s;
        ervenytelen.ervenyes = false;
        nav.Adozo(ervenytelen);
        // Remembered window positions are dropped so that one test's windows don't influence the
        // next.
        Main().AblakPoziciok.clear();
        AdoszamLekerdezesekBekotese();
    }
    // The defaults are shared by the whole process, so they are cleared again for tests that
    // expect offline windows.
    void TearDown() override { AdoszamLekerdezesekLevalasztasa(); }

    teszt::TesztBeallitasok b;
    teszt::TorzsKornyezet k;
    teszt::UzenetFigyelo uzenetek;
    teszt::NavHelyettes nav;
};

TEST_F(AdoszamLekerdezesAblakok, PartnerEditorFillsTheNewPartnerFromTheService)
{
    auto f = std::make_unique<TPartnerszerkForm>();
    f->show();
    QApplication::processEvents();
    Kilepes(*f, u"11111111"_s);
    // Eight digits were typed; the service's answer completes them to the full number.
    EXPECT_EQ(f->DBEditADOSZAM->text(), u"11111111-2-41"_s);
    EXPECT_EQ(f->DBEditSZLANEV->text(), u"TESZT Kft."_s);
    EXPECT_EQ(f->DBEditSZLAORSZAG->text(), u"Magyarország"_s);
    EXPECT_EQ(f->DBEditSZLAIRSZ->text(), u"1011"_s);
    EXPECT_EQ(f->DBEditSZLAVAROS->text(), u"BUDAPEST"_s);
    EXPECT_EQ(f->DBEditSZLACIM->text(), u"FŐ U. 1."_s);
    // The empty postal address takes the billing one.
    EXPECT_EQ(f->DBEditPOSCIM->text(), u"FŐ U. 1."_s);
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u" / "_s).toStdString();

    // A number the service holds not valid: its message, nothing taken.
    auto g = std::make_unique<TPartnerszerkForm>();
    g->show();
    QApplication::processEvents();
    Kilepes(*g, u"22222222"_s);
    // The number stays as typed, without the completed ending, and the name stays empty.
    EXPECT_EQ(g->DBEditADOSZAM->text(), u"22222222"_s);
    EXPECT_EQ(g->DBEditSZLANEV->text(), QString());
    EXPECT_EQ(uzenetek.Szovegek(),
              QStringList{u"NAV online ellenőrzés alapján a megadott adószám (22222222) nem érvényes!"_s});
    // One query for each editor, and none repeated.
    EXPECT_EQ(nav.Keresek(u"queryTaxpayer"_s).size(), 2);
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

TEST_F(AdoszamLekerdezesAblakok, PartnerEditorWithoutAccountAsksNobody)
{
    // An empty user name stands for a company with no account at the service.
    k.Beallitas(u"NAVONLINE-USER"_s, QString());
    auto f = std::make_unique<TPartnerszerkForm>();
    f->show();
    QApplication::processEvents();
    Kilepes(*f, u"11111111"_s);
    EXPECT_EQ(f->DBEditADOSZAM->text(), u"11111111"_s);
    EXPECT_EQ(f->DBEditSZLANEV->text(), QString());
    // No request of any kind may go out, not just no taxpayer query, and the user gets no message
    // about it.
    EXPECT_TRUE(nav.Keresek().isEmpty());
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u" / "_s).toStdString();
}

// The address dialog fills a blank address and completes the number, never the name.
TEST_F(AdoszamLekerdezesAblakok, AddressDialogFillsTheBlankAddress)
{
    TCimModositasCommonForm f;
    f.CimTipus = CimTipusVevo;
    f.show();
    QApplication::processEvents();
    Athalad(f.EditADOSZAM, u"11111111"_s);
    // The number is completed by the same service answer that fills the three address fields
    // below.
    EXPECT_EQ(f.EditADOSZAM->text(), u"11111111-2-41"_s);
    EXPECT_EQ(f.EditSZLAIRSZ->text(), u"1011"_s);
    EXPECT_EQ(f.EditSZLAVAROS->text(), u"BUDAPEST"_s);
    EXPECT_EQ(f.EditSZLACIM->text(), u"FŐ U. 1."_s);
    EXPECT_EQ(nav.Keresek(u"queryTaxpayer"_s).size(), 1);
    EXPECT_TRUE(uzenetek.uzenetek.empty()) << uzenetek.Szovegek().join(u" / "_s).toStdString();
}

// The company's changed tax number is asked online on save.
TEST_F(AdoszamLekerdezesAblakok, SettingsWindowChecksTheChangedTaxNumber)
{
    // With a complete stored address, the tax number is the one thing the save can object to.
    k.Beallitas(u"CEG_IRSZ"_s, u"6720"_s);
    k.Beallitas(u"CEG_VAROS"_s, u"Szeged"_s);
    k.Beallitas(u"CEG_CIM"_s, u"Kárász utca 1."_s);
    k.Beallitas(u"CEG_ADOSZAM"_s, u"12345676-2-41"_s);
    auto w = std::make_unique<TBeallitasFoForm>();
    w->show();
    QApplication::processEvents();
    w->CegesBeallBtn->click();
    ASSERT_EQ(w->AktualisPanel(), TBeallitasFoForm::Panel::Cimadatok);

    w->EditAdoszam->setText(u"22222222-2-41"_s);
    w->OkBtn->click();
    EXPECT_EQ(uzenetek.Szovegek(),
              QStringList{u"NAV online ellenőrzés alapján a megadott adószám (22222222-2-41) nem érvényes!"_s});
    // A refused save leaves the category open and the stored number unchanged.
    EXPECT_EQ(w->AktualisPanel(), TBeallitasFoForm::Panel::Cimadatok);
    EXPECT_EQ(GetBeallitasKapcsolattal(k.ceg, u"CEG_ADOSZAM"_s, QString()), u"12345676-2-41"_s);

    w->EditAdoszam->setText(u"11111111-2-41"_s);
    w->OkBtn->click();
    // The count is still the one message of the first attempt, so the second save was silent.
    EXPECT_EQ(uzenetek.uzenetek.size(), 1u) << uzenetek.Szovegek().join(u" / "_s).toStdString();
    EXPECT_EQ(w->AktualisPanel(), TBeallitasFoForm::Panel::Fo);
    EXPECT_EQ(GetBeallitasKapcsolattal(k.ceg, u"CEG_ADOSZAM"_s, QString()), u"11111111-2-41"_s);
    // Each of the two saves asked once.
    EXPECT_EQ(nav.Keresek(u"queryTaxpayer"_s).size(), 2);
    EXPECT_EQ(nav.ErvenytelenKeresek(), "");
}

// The invoice window's validation gets the same query; taking it away leaves every window
// offline again.
TEST_F(AdoszamLekerdezesAblakok, InvoiceWindowHookAndDisconnection)
{
    // This is a copy of the hook, so clearing the default later doesn't empty it.
    const AdoszamOnlineLekerdezes online = SzamlaKiallitasAlapHorgok().AdoszamOnline;
    ASSERT_TRUE(online);
    TNAVAdoszambolCim c;
    // The query can be called without a window; "1" is its answer for the valid taxpayer, and the
    // details arrive in the last argument.
    EXPECT_EQ(online(u"11111111"_s, true, c), std::optional<QString>(u"1"_s));
    EXPECT_EQ(c.Nev, u"TESZT Kft."_s);
    EXPECT_EQ(nav.Keresek(u"queryTaxpayer"_s).size(), 1);

    AdoszamLekerdezesekLevalasztasa();
    EXPECT_FALSE(SzamlaKiallitasAlapHorgok().AdoszamOnline);
    // Each window is created after the disconnection, since a window takes its query when it is
    // constructed.
    EXPECT_FALSE(TPartnerszerkForm().AdoszambolCimkitoltes);
    EXPECT_FALSE(TCimModositasCommonForm().AdoszambolCimkitoltes);
    EXPECT_FALSE(TBeallitasFoForm().OnlineAdoszamLekerdezes);
}

} // namespace
