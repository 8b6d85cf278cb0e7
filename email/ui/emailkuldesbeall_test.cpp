/*
 * Drives the mail account window the way a user would: an account is stored for one company, the
 * form is opened on it, fields are changed, a button is clicked, and the settings are read back.
 * What was stored is checked both raw, through Tarolt, and as the program sees it, through
 * EmailFiokBetoltes, because the password differs between the two. Messages are caught by an
 * UzenetFigyelo that has to exist before the click that raises them. Hooks and program-wide values
 * changed by a test are put back before it ends.
 */
#include "email/ui/emailkuldesbeall.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/ui/sugo.h"
#include "core/titok.h"
#include "email/ui/emailsablonszerk.h"
#include "tests/common/billentyu.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// The number is also spelled out as " CEG31" in Tarolt and in the direct SetRegFuggo calls below.
// Changing it in one place only would make the tests read settings of a company that was not
// written.
constexpr int kCeg = 31;

// Sends one key press per character, so the text passes the key handling of the field; setText
// would go round it. For '5' the key is Key_0 + 5, which is Key_5. A character that is not a digit
// goes out as Key_A with its own text, so only the text tells such characters apart.
void Gepeles(QWidget* w, const QString& szoveg)
{
    for (QChar c : szoveg)
        teszt::Billentyu(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
}

// Reads the raw setting, so the password comes back in its stored form. The default "<nincs>"
// tells an entry that was never written from one stored as an empty string.
QString Tarolt(const QString& nev)
{
    return GetRegFuggo(true, u"E-mail"_s, nev + u" CEG31"_s, u"<nincs>"_s);
}

// EnterNavigacio is program-wide, so its old value is kept for the length of a test. It is put
// back in TearDown, which gtest runs even when an ASSERT has left the test body early.
class FiokAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_enter = Main().EnterNavigacio;
        Main().EnterNavigacio = false;
    }
    void TearDown() override { Main().EnterNavigacio = m_enter; }

    // A complete account as the user would store it.
    static TEmailFiok Fiok()
    {
        // The time-out and the character set are left at the defaults of TEmailFiok. The first
        // test relies on this when it expects 20 and ISO-8859-2, so setting them here would change
        // what it proves.
        TEmailFiok f;
        f.FeladoEmail = u"iroda@pelda.hu"_s;
        f.FeladoNev = u"Példa Kft."_s;
        f.FeladoAlairas = u"{\\rtf1 Régi aláírás}"_s;
        f.Kiszolgalo = u"smtp.pelda.hu"_s;
        f.Felhasznalo = u"iroda"_s;
        f.Jelszo = u"titok"_s;
        f.Port = u"465"_s;
        f.Hitelesites = u"1"_s;
        f.SSL = u"1"_s;
        f.TLSMODE = u"1"_s;
        return f;
    }

    teszt::TesztBeallitasok beallitasok;
    bool m_enter = false;
};

TEST_F(FiokAblak, FillingFromTheStoredValuesAndTheLists)
{
    // An ASSERT rather than an EXPECT: if the account can't be stored, the comparisons below would
    // only report follow-up errors.
    ASSERT_TRUE(EmailFiokMentes(kCeg, Fiok()));
    TEmailKuldesBeallForm f(kCeg);
    f.show();
    EXPECT_EQ(f.windowTitle(), u"E-mail küldés beállítása"_s);
    EXPECT_EQ(f.AblakFejFelirat->text(), u"E-mail küldés beállítása"_s);
    EXPECT_EQ(f.EditFromAddress->text(), u"iroda@pelda.hu"_s);
    EXPECT_EQ(f.ComboHost->currentText(), u"smtp.pelda.hu"_s);
    EXPECT_EQ(f.EditPassword->text(), u"titok"_s);
    EXPECT_EQ(f.EditPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.EditPort->text(), u"465"_s);
    EXPECT_EQ(f.EditTimeOut->text(), u"20"_s);
    // Login type and TLS mode are stored as item numbers: "1" in the settings selects the second
    // item of each list. Reordering the lists would therefore change the meaning of stored
    // accounts.
    EXPECT_EQ(f.ListHitelesites->currentText(), u"Normál hitelesítés"_s);
    EXPECT_TRUE(f.CBSSL->isChecked());
    EXPECT_EQ(f.CBSSL->text(), u"Levél küldése SSL protokollal védett kapcsolaton keresztül:"_s);
    EXPECT_EQ(f.TLSCombo->currentText(), u"TLS 1.1/1.2"_s);
    EXPECT_TRUE(f.TLSCombo->isEnabled());
    EXPECT_EQ(f.ComboKodolas->currentText(), u"ISO-8859-2 (Latin-2/közép-európai, magyar)"_s);
    EXPECT_EQ(f.Alairas, u"{\\rtf1 Régi aláírás}"_s);
    // Pins the length of the host list, so adding or removing a host has to be followed here.
    EXPECT_EQ(f.ComboHost->count(), 32);
    EXPECT_EQ(f.AlairasBtn->text(), u"&Aláírás beállítása"_s);
    EXPECT_EQ(f.OKBtn->text(), u"&Rendben"_s);
    EXPECT_EQ(f.OKBtn->Billentyu(), QKeySequence(Qt::Key_F10));
    EXPECT_EQ(f.MegseBtn->text(), u"Mégse"_s);
    // QWidget::focusWidget gives the child that would have the focus inside this window, so the
    // check also holds when the window is not the active one on the desktop.
    EXPECT_EQ(f.focusWidget(), f.EditFromAddress);

    // Limits of the fields.
    EXPECT_EQ(f.EditFromAddress->maxLength(), 255);
    EXPECT_EQ(f.EditFromName->maxLength(), 255);
    EXPECT_EQ(f.EditUsername->maxLength(), 255);
    EXPECT_EQ(f.ComboHost->lineEdit()->maxLength(), 255);
    EXPECT_EQ(f.EditPassword->maxLength(), 100);
    EXPECT_EQ(f.EditTitkosMasolat->maxLength(), 1000);
    EXPECT_EQ(f.EditPort->maxLength(), 5);
    EXPECT_EQ(f.EditTimeOut->maxLength(), 2);

    // The labels of the window.
    QStringList feliratok;
    // Only the labels of the content area are gathered. The check below asks whether each text is
    // present, so their order and further labels don't matter.
    for (const QLabel* l : f.Tartalom()->findChildren<QLabel*>())
        feliratok << l->text();
    for (const QString& v :
         {u"Feladó e-mail címe:"_s, u"Feladó neve:"_s, u"Alapértelmezett titkos másolat:"_s,
          u"Kimenő levelek kiszolgálója:"_s, u"Felhasználónév:"_s, u"Jelszó:"_s, u"Kiszolgáló portszáma:"_s,
          u"Max. várakozási idő:"_s, u"másodperc"_s, u"Karakterkódolás:"_s})
        EXPECT_TRUE(feliratok.contains(v)) << v.toStdString();
    f.close();
}

TEST_F(FiokAblak, StoredItemNumbersOutsideTheListsAndSslOff)
{
    // One number lies above the list and one below it; both must fall back to the first item. The
    // character set is kept by its text, and a text the list lacks must give the default one.
    SetRegFuggo(true, u"E-mail"_s, u"Hitelesítés CEG31"_s, u"7"_s);
    SetRegFuggo(true, u"E-mail"_s, u"TLSMODE CEG31"_s, u"-1"_s);
    SetRegFuggo(true, u"E-mail"_s, u"Kódolás CEG31"_s, u"UTF-8"_s);
    TEmailKuldesBeallForm f(kCeg);
    f.show();
    EXPECT_EQ(f.ListHitelesites->currentIndex(), 0);
    EXPECT_EQ(f.TLSCombo->currentIndex(), 0);
    EXPECT_EQ(f.ComboKodolas->currentText(), u"ISO-8859-2 (Latin-2/közép-európai, magyar)"_s);
    // No SSL value was stored for this test, so the box starts cleared and the TLS list starts
    // disabled.
    EXPECT_FALSE(f.CBSSL->isChecked());
    EXPECT_FALSE(f.TLSCombo->isEnabled());
    // Setting the box from code is enough to enable the TLS list, so the two stay in step without
    // a mouse click.
    f.CBSSL->setChecked(true);
    EXPECT_TRUE(f.TLSCombo->isEnabled());
    f.close();
}

TEST_F(FiokAblak, HostPresetsAndProposalsInTheWindow)
{
    TEmailKuldesBeallForm f(kCeg);
    f.show();
    const int egyeni = f.ComboHost->findText(u"Egyéni (írja be ide!)"_s);
    // Custom entry has to be the last one. The ASSERT also stops the test when findText returns
    // -1, as that would be used as an index below.
    ASSERT_EQ(egyeni, f.ComboHost->count() - 1);
    // Switched on first, so that the preset turning it off can be seen.
    f.CBSSL->setChecked(true);
    f.ComboHost->setCurrentIndex(egyeni);
    // QComboBox sends activated only for a choice made by the user, so the handler is called
    // directly after the index is set.
    f.ComboHostClick(egyeni);
    EXPECT_EQ(f.EditPort->text(), u"25"_s);
    EXPECT_FALSE(f.CBSSL->isChecked());
    EXPECT_FALSE(f.TLSCombo->isEnabled());
    EXPECT_EQ(f.ComboHost->currentText(), u"Egyéni (írja be ide!)"_s); // stays until typed over

    // A sender at a known domain with the host emptied: the Office 365 preset.
    f.ComboHost->setEditText(QString());
    f.EditFromAddress->setText(u"iroda@outlook.com"_s);
    // Called directly in place of moving the focus. The preset has to replace what the custom
    // entry left behind: port 25 becomes 587, and SSL goes from off to on.
    f.EditFromAddressExit();
    EXPECT_EQ(f.ComboHost->currentText(), u"smtp.office365.com"_s);
    EXPECT_EQ(f.EditUsername->text(), u"iroda@outlook.com"_s);
    EXPECT_EQ(f.ListHitelesites->currentText(), u"OAuth 2.0 hitelesítés"_s);
    EXPECT_TRUE(f.CBSSL->isChecked());
    EXPECT_EQ(f.TLSCombo->currentText(), u"TLS 1.1/1.2"_s);
    EXPECT_TRUE(f.TLSCombo->isEnabled());
    EXPECT_EQ(f.EditPort->text(), u"587"_s);
    f.close();
}

TEST_F(FiokAblak, PortAndTimeoutTakeDigitsOnlyAndAnEmptyOneBecomesZero)
{
    TEmailKuldesBeallForm f(kCeg);
    f.show();
    f.EditPort->clear();
    // The letter, the dash and the space are dropped, leaving 5, 8, 7, 1, 2, 3. The last one no
    // longer fits, which gives 58712.
    Gepeles(f.EditPort, u"5a8-7 123"_s);
    EXPECT_EQ(f.EditPort->text(), u"58712"_s); // five digits at most
    f.EditTimeOut->clear();
    // The x is dropped and the limit of two characters cuts 456 to 45.
    Gepeles(f.EditTimeOut, u"x456"_s);
    EXPECT_EQ(f.EditTimeOut->text(), u"45"_s);
    for (QLineEdit* e : {f.EditPort, f.EditTimeOut}) {
        e->clear();
        // The event is sent straight to the field, since a real focus change depends on the window
        // being active. sendEvent delivers it before returning, so an event on the stack is
        // enough.
        QFocusEvent ki(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(e, &ki);
        EXPECT_EQ(e->text(), u"0"_s);
    }
    f.close();
}

TEST_F(FiokAblak, OkStoresTrimmedValuesAndThePasswordEncrypted)
{
    TEmailKuldesBeallForm f(kCeg);
    f.SetCimListaEllenorzo([](QString& s) {
        s.replace(u';', u", "_s);
        return true;
    });
    f.show();
    f.EditFromAddress->setText(u" iroda@pelda.hu "_s);
    f.EditFromName->setText(u"Példa Kft. "_s);
    f.EditTitkosMasolat->setText(u"a@pelda.hu;b@pelda.hu"_s);
    f.ComboHost->setEditText(u"smtp.pelda.hu "_s);
    f.EditUsername->setText(u"iroda"_s);
    // Spaces at the two ends must go, while the one between the two words has to stay.
    f.EditPassword->setText(u"  Titkos jelszó  "_s);
    f.EditPort->setText(u"587"_s);
    f.EditTimeOut->setText(u"30"_s);
    f.ListHitelesites->setCurrentIndex(1);
    f.CBSSL->setChecked(true);
    f.TLSCombo->setCurrentIndex(1);
    f.ComboKodolas->setCurrentIndex(0);
    teszt::UzenetFigyelo figyelo;
    f.RendbenGomb()->click();
    EXPECT_TRUE(figyelo.uzenetek.empty()) << figyelo.Szovegek().join(u" | "_s).toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    EXPECT_EQ(Tarolt(u"Feladó e-mail"_s), u"iroda@pelda.hu"_s);
    EXPECT_EQ(Tarolt(u"Feladó neve"_s), u"Példa Kft."_s);
    EXPECT_EQ(Tarolt(u"Titkos másolat"_s), u"a@pelda.hu, b@pelda.hu"_s);
    EXPECT_EQ(Tarolt(u"Kiszolgáló"_s), u"smtp.pelda.hu"_s);
    EXPECT_EQ(Tarolt(u"Port"_s), u"587"_s);
    EXPECT_EQ(Tarolt(u"Timeout"_s), u"30"_s);
    EXPECT_EQ(Tarolt(u"Hitelesítés"_s), u"1"_s);
    EXPECT_EQ(Tarolt(u"SSL"_s), u"1"_s);
    EXPECT_EQ(Tarolt(u"TLSMODE"_s), u"1"_s);
    // The character set is stored by its text, unlike the login type and the TLS mode above, which
    // are stored by item number.
    EXPECT_EQ(Tarolt(u"Kódolás"_s), u"ISO-8859-1 (Latin-1/nyugat-európai)"_s);
    // The raw value must be in the encrypted form and must not contain the typed text; loading the
    // account then has to give the password back.
    const QString jelszo = Tarolt(u"Jelszó"_s);
    EXPECT_TRUE(IsTitkositottForma(jelszo)) << jelszo.toStdString();
    EXPECT_FALSE(jelszo.contains(u"Titkos"_s));
    EXPECT_EQ(EmailFiokBetoltes(kCeg).Jelszo, u"Titkos jelszó"_s); // trimmed
}

TEST_F(FiokAblak, APasswordOfTheOlderObscuredFormIsReplacedAtTheNextSave)
{
    // The complete account goes in first so that the checks of the OK button pass; afterwards only
    // the password entry is overwritten with the older form.
    ASSERT_TRUE(EmailFiokMentes(kCeg, Fiok()));
    // Filler characters around "jel": four before the odd, three before the even ones.
    SetRegFuggo(true, u"E-mail"_s, u"Jelszó CEG31"_s, u"ABCDjEFGeHIJKlMN"_s);
    TEmailKuldesBeallForm f(kCeg);
    f.show();
    EXPECT_EQ(f.EditPassword->text(), u"jel"_s);
    // No field was touched, so the save alone must bring the password into the encrypted form.
    f.RendbenGomb()->click();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    const QString tarolt = Tarolt(u"Jelszó"_s);
    EXPECT_TRUE(IsTitkositottForma(tarolt)) << tarolt.toStdString();
    EXPECT_EQ(EmailFiokBetoltes(kCeg).Jelszo, u"jel"_s);
}

// One window is carried through a chain of refusals. Each step repairs the field refused before
// it, so that the next check is reached, and the settings are compared only after the last
// refusal.
TEST_F(FiokAblak, RefusalsKeepTheWindowOpenAndStoreNothing)
{
    const char* oauth = "Az OAuth2.0 hitelesítés jelenleg csak Office 365-ös e-mailcímeknél elérhető!\rA Kimenő "
                        "levelek kiszolgálója mezőben adja meg ezt: smtp.office365.com";
    ASSERT_TRUE(EmailFiokMentes(kCeg, Fiok()));
    TEmailKuldesBeallForm f(kCeg);
    f.show();
    // OAuth with a typed host of another provider.
    f.ComboHost->setEditText(u"smtp.gmail.com"_s);
    f.ListHitelesites->setCurrentIndex(2);
    {
        // Each click has its own watcher in its own block, so the messages of one step are not
        // counted in the next.
        teszt::UzenetFigyelo figyelo;
        f.RendbenGomb()->click();
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
        EXPECT_EQ(figyelo.uzenetek[0].cim, u"Figyelmeztetés"_s);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg, QString::fromUtf8(oauth));
        EXPECT_EQ(f.focusWidget(), f.ListHitelesites);
        EXPECT_TRUE(f.isVisible());
    }
    // A port of 0 is refused as empty and shown emptied.
    f.ListHitelesites->setCurrentIndex(1);
    f.EditPort->setText(u"0"_s);
    {
        teszt::UzenetFigyelo figyelo;
        f.RendbenGomb()->click();
        EXPECT_EQ(figyelo.Szovegek(), QStringList{u"Kérem, adja meg a kiszolgáló portszámát (alapesetben: 25)!"_s});
        EXPECT_EQ(f.EditPort->text(), QString());
        EXPECT_EQ(f.focusWidget(), f.EditPort);
    }
    // The blind copy goes through the composer's address list check.
    f.EditPort->setText(u"465"_s);
    f.SetCimListaEllenorzo([](QString&) { return false; });
    f.EditTitkosMasolat->setText(u"nem cím"_s);
    {
        teszt::UzenetFigyelo figyelo;
        f.RendbenGomb()->click();
        EXPECT_EQ(figyelo.Szovegek(),
                  QStringList{u"Kérem, hogy a mezőbe csak valós e-mail címet adjon meg!\rTöbb e-mail cím esetén "
                              "vesszővel vagy pontosvesszővel válassza el a címeket!"_s});
        EXPECT_EQ(f.focusWidget(), f.EditTitkosMasolat);
    }
    // Normal login without a password asks, No preselected; "Nem" keeps the window open.
    f.EditTitkosMasolat->clear();
    // Three spaces count as no password, because the value is trimmed before it is judged.
    f.EditPassword->setText(u"   "_s);
    {
        // The list holds the answers to the questions in order; false stands for "Nem".
        teszt::UzenetFigyelo figyelo({false});
        f.RendbenGomb()->click();
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Kerdes);
        EXPECT_EQ(figyelo.uzenetek[0].cim, u"Figyelem"_s);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg,
                  u"Nem adta meg az e-mail címhez tartozó jelszót!\rBiztos benne, hogy a megadott e-mail címhez "
                  "nem tartozik jelszó?"_s);
        EXPECT_EQ(figyelo.uzenetek[0].alap, AlapValasz::Nem);
        EXPECT_EQ(f.focusWidget(), f.EditPassword);
        EXPECT_TRUE(f.isVisible());
    }
    // Password and host are still those of the first save, although four attempts were made with
    // other values in the fields.
    EXPECT_EQ(EmailFiokBetoltes(kCeg).Jelszo, u"titok"_s);
    EXPECT_EQ(Tarolt(u"Kiszolgáló"_s), u"smtp.pelda.hu"_s);
    // "Igen" stores the account without a password.
    {
        teszt::UzenetFigyelo figyelo({true});
        f.RendbenGomb()->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // The host typed at the first step stayed in the field through the refusals and is stored only
    // now.
    EXPECT_EQ(Tarolt(u"Kiszolgáló"_s), u"smtp.gmail.com"_s);
    EXPECT_EQ(EmailFiokBetoltes(kCeg).Jelszo, QString());
}

TEST_F(FiokAblak, ASignatureIsStoredOnlyByTheWindowsOk)
{
    ASSERT_TRUE(EmailFiokMentes(kCeg, Fiok()));
    QString atadott;
    // Stands in for the editor: it notes the signature it was given and returns a new one, so the
    // test sees both directions of the exchange.
    const auto szerkeszto = [&atadott](const QString& alairas, QWidget*) -> std::optional<QString> {
        atadott = alairas;
        return u"{\\rtf1 Új aláírás}"_s;
    };
    const QString tajekoztatas = u"Az új aláírás betöltéséhez mentse el a beállítást a Rendben gombbal, majd nyissa "
                                 "meg újra a levelet vagy válasszon egy sablont!"_s;
    {
        // The block destroys the window before the next one is opened, so the later ones start
        // from the stored values alone.
        TEmailKuldesBeallForm f(kCeg);
        f.SetAlairasSzerkeszto(szerkeszto);
        f.show();
        teszt::UzenetFigyelo figyelo;
        f.AlairasBtn->click();
        EXPECT_EQ(atadott, u"{\\rtf1 Régi aláírás}"_s);
        ASSERT_EQ(figyelo.uzenetek.size(), 1u);
        EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Informacio);
        EXPECT_EQ(figyelo.uzenetek[0].szoveg, tajekoztatas);
        EXPECT_EQ(f.Alairas, u"{\\rtf1 Új aláírás}"_s);
        f.MegseGomb()->click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Tarolt(u"Feladó alairas"_s), u"{\\rtf1 Régi aláírás}"_s);
    {
        // Esc stores nothing either.
        TEmailKuldesBeallForm f(kCeg);
        f.SetAlairasSzerkeszto(szerkeszto);
        f.show();
        teszt::UzenetFigyelo figyelo;
        f.AlairasBtn->click();
        f.EditFromName->setText(u"Más név"_s);
        // The key goes to an edit field and not to the window, so the test also covers Esc being
        // passed on from a field with changed text.
        teszt::Billentyu(f.EditFromName, Qt::Key_Escape);
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(Tarolt(u"Feladó alairas"_s), u"{\\rtf1 Régi aláírás}"_s);
    EXPECT_EQ(Tarolt(u"Feladó neve"_s), u"Példa Kft."_s);

    // A cancelled editor changes nothing; an accepted one is stored with the window's OK.
    TEmailKuldesBeallForm f(kCeg);
    // An empty optional is how the editor reports a cancelled editing; no message may appear and
    // the signature must stay.
    f.SetAlairasSzerkeszto([](const QString&, QWidget*) { return std::optional<QString>(); });
    f.show();
    {
        teszt::UzenetFigyelo figyelo;
        f.AlairasBtn->click();
        EXPECT_TRUE(figyelo.uzenetek.empty());
        EXPECT_EQ(f.Alairas, u"{\\rtf1 Régi aláírás}"_s);
    }
    f.SetAlairasSzerkeszto(szerkeszto);
    teszt::UzenetFigyelo figyelo;
    f.AlairasBtn->click();
    f.RendbenGomb()->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Tarolt(u"Feladó alairas"_s), u"{\\rtf1 Új aláírás}"_s);
}

TEST_F(FiokAblak, Screenshot)
{
    ASSERT_TRUE(EmailFiokMentes(kCeg, Fiok()));
    TEmailKuldesBeallForm f(kCeg);
    f.show();
    // Lets the pending layout and paint events run, so that the picture shows the finished window.
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(teszt::KimenetFajl(u"emailkuldesbeall.png"_s)));
    f.close();
}

TEST_F(FiokAblak, HelpPagesOfTheTwoWindows)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(u"sugo"_s));
    for (const QString& lap : {u"emailkuldesbeall.htm"_s, u"emailsablonok.htm"_s}) {
        // Empty files are enough, as only the name of the page that is opened gets compared. Each
        // file is closed when f goes out of scope.
        QFile f(program.filePath(u"sugo/"_s + lap));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString regiUtvonal = Main().ProgramUtvonal;
    Main().ProgramUtvonal = program.path();
    QStringList oldalak;
    // Records the page in place of opening it and keeps the former opener. The lambda holds a
    // reference to oldalak, so the former opener has to be put back before this test returns.
    const SugoMegnyito regi = SetSugoMegnyito([&oldalak](const QUrl& u) {
        oldalak << u.fileName();
        return true;
    });
    {
        TEmailKuldesBeallForm f(kCeg);
        f.show();
        f.SugoGomb->click();
        f.close();
        TEmailSablonSzerkForm g;
        // Set before the window is shown; the signature mode must lead to the same help page as
        // the template editor.
        g.AlairasMod = true;
        g.show();
        g.SugoGomb->click();
        g.close();
    }
    SetSugoMegnyito(regi);
    Main().ProgramUtvonal = regiUtvonal;
    EXPECT_EQ(oldalak, (QStringList{u"emailkuldesbeall.htm"_s, u"emailsablonok.htm"_s}));
}

} // namespace
