#include "nav/ui/navonlineszamlabeall.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "core/base64.h"
#include "core/navtitok.h"
#include "tests/common/navhelyettes.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// Both keys have exactly the length the window demands, 32 and 16 characters, so `left(31)` and
// `left(15)` further down are each one character short.
const QString kAlairo = u"ce-8f5e-215119fa7dd621DLMRHRLH2S"_s;
const QString kCsere = u"1234567890ABCDEF"_s;

// Looks the label up through the form layout, so a matching caption also proves that it belongs to
// this very edit. When the parent has no form layout or the field has no label the result is an
// empty string, and the comparison fails instead of crashing.
QString Cimke(QLineEdit* e)
{
    auto* f = qobject_cast<QFormLayout*>(e->parentWidget()->layout());
    auto* l = f ? qobject_cast<QLabel*>(f->labelForField(e)) : nullptr;
    return l ? l->text() : QString();
}

// Gives each test a new window with an exchange that succeeds by default. What the lambda sees
// during the exchange is kept in members, since that state is gone by the time `RendbenActExecute`
// returns.
class NavFiokAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The remembered window positions live in the global state behind `Main()`, so without
        // this a position from an earlier test could carry over.
        Main().AblakPoziciok.clear();
        w = std::make_unique<TNAVOnlineszamlaBeallForm>();
        // The blanks around the number are deliberate: the exchange and the store must both
        // receive it trimmed.
        w->Adoszam = u" 12345676-2-06 "_s;
        w->Teszt = [this](const QString& adoszam, const NavFiokAdatok& a) {
            tesztek.push_back({adoszam, a});
            // One edit left enabled is enough to make this false.
            folyamatbanVolt = w->Folyamatban() && !w->EditTechUser->isEnabled() && !w->EditTechPass->isEnabled()
                              && !w->EditXMLAlairokulcs->isEnabled() && !w->EditXMLCserekulcs->isEnabled();
            // `overrideCursor()` is null when no override is set, so it is tested before the shape
            // is read.
            homokora = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            // Neither a second press nor closing acts while the test runs.
            w->RendbenActExecute();
            // A second press that got through would enter this lambda again, and a close that got
            // through would hide the window. The checks for exactly one recorded call and for a
            // window still visible after a refusal catch both.
            w->reject();
            return tesztEredmeny;
        };
    }
    // Activation arrives through the event loop. Without `processEvents` the focus checks could
    // run before the window is active.
    void Megnyitas()
    {
        w->show();
        w->activateWindow();
        QApplication::processEvents();
    }
    // `setText` also obeys the maximum length of an edit, so an overlong value is already cut when
    // the window checks it.
    void Kitoltes(const QString& user, const QString& jelszo, const QString& alairo, const QString& csere)
    {
        w->EditTechUser->setText(user);
        w->EditTechPass->setText(jelszo);
        w->EditXMLAlairokulcs->setText(alairo);
        w->EditXMLCserekulcs->setText(csere);
    }
    // The default marks a key that was never stored, which keeps it apart from one stored as empty
    // or "0".
    QString Ertek(const QString& kulcs) { return GetBeallitasKapcsolattal(k.ceg, kulcs, u"<nincs>"_s); }

    struct Teszthivas {
        QString adoszam;
        NavFiokAdatok adatok;
    };
    // Declared before the window, so they are destroyed after it: the settings and the database
    // outlive the window that uses them.
    teszt::TesztBeallitasok b;
    teszt::TorzsKornyezet k;
    std::unique_ptr<TNAVOnlineszamlaBeallForm> w;
    std::vector<Teszthivas> tesztek;
    // 2 is the outcome that lets the window store and close; 0 and 1 are the two refusals.
    int tesztEredmeny = 2;
    bool folyamatbanVolt = false;
    bool homokora = false;
};

TEST_F(NavFiokAblak, FeliratokEsMezok)
{
    Megnyitas();
    EXPECT_EQ(w->windowTitle(), u"NAV Online Számla fiók beállítása"_s);
    EXPECT_EQ(w->AblakFejFelirat->text(), u"NAV Online Számla fiók beállítása"_s);
    EXPECT_EQ(w->Label6->text(), u"FIGYELEM!"_s);
    // Compared exactly, including the CR LF pairs and the double blank after the comma.
    EXPECT_EQ(w->Label7->text(),
              u"2021. január 4-től minden belföldi adóalany által kiállított számlát automatikusan fel kell adni a "
              "NAV számára!\r\n\r\nBelföldi adóalanyként regisztráljon a NAV Online Számla rendszerbe és töltse ki "
              "az alábbi adatokat,  ellenkező esetben nem lesz lehetősége a számlák kiállítására!\r\n\r\nBővebb "
              "útmutatást a bekötésről a jobb felül található Segítség gombra kattintva olvashat!"_s);
    EXPECT_EQ(w->Label4->text(), u"Adja meg a NAV Online Számla rendszerben lévő technikai felhasználó adatait:"_s);
    EXPECT_EQ(w->GroupBox1->title(), u"Technikai felhasználó adatai"_s);
    EXPECT_EQ(w->GroupBox2->title(), u"Beállítások"_s);
    struct Mezo {
        QLineEdit* edit;
        const char16_t* cimke;
        int hossz;
        QLineEdit::EchoMode mod;
    };
    // 32767 is the default maximum of QLineEdit, so the password has no limit of its own. The
    // login, by contrast, is shown in plain text.
    const Mezo mezok[] = {
        {w->EditTechUser, u"Technikai felhasználó neve:", 15, QLineEdit::Normal},
        {w->EditTechPass, u"Technikai felhasználó jelszava:", 32767, QLineEdit::Password},
        {w->EditXMLAlairokulcs, u"XML aláírókulcs:", 32, QLineEdit::Password},
        {w->EditXMLCserekulcs, u"XML cserekulcs:", 16, QLineEdit::Password},
    };
    for (const auto& m : mezok) {
        EXPECT_EQ(Cimke(m.edit), QString::fromUtf16(m.cimke));
        EXPECT_EQ(m.edit->maxLength(), m.hossz) << m.edit->objectName().toStdString();
        EXPECT_EQ(m.edit->echoMode(), m.mod) << m.edit->objectName().toStdString();
    }
    // The edits take no more than their length.
    w->EditTechUser->setText(u"abcdefghijklmnop"_s);
    // 16 characters are set and 15 remain: the final "p" is dropped.
    EXPECT_EQ(w->EditTechUser->text(), u"abcdefghijklmno"_s);
    w->EditXMLCserekulcs->setText(kCsere + u"X"_s);
    EXPECT_EQ(w->EditXMLCserekulcs->text(), kCsere);
    EXPECT_EQ(w->CBVevoTaxOnline->text(), u"Online adószám funkciók (adószám ellenőrzése a számla kiállításakor, cím "
                                          "kitöltése adószám alapján)"_s);
    EXPECT_EQ(w->CBVevoCimOnline->text(), u"Cím ellenőrzése a számla kiállításakor"_s);
    EXPECT_EQ(w->OKBtn->text(), u"&Rendben"_s);
    EXPECT_EQ(w->OKBtn->BillentyuFelirat(), u"[ F10 ]"_s);
    EXPECT_EQ(w->MegseBtn->text(), u"Mégse"_s);
    EXPECT_EQ(w->MegseBtn->BillentyuFelirat(), u"[ Esc ]"_s);
    EXPECT_EQ(w->SugoGomb->text(), u"Segítség [F1]"_s);
    EXPECT_EQ(w->SugoGomb->toolTip(), u"Segítség az ablak használatához"_s);
    EXPECT_TRUE(w->EditTechUser->hasFocus());
}

// The window already exists when the values are seeded, so seeing them in the edits proves that
// they are loaded on opening and not in the constructor.
TEST_F(NavFiokAblak, TaroltAdatokatMutat)
{
    // The login is stored in Base64, while the password is stored only as a hash and the two keys
    // in a form that can be read back.
    k.Beallitas(u"NAVONLINE-USER"_s, Base64Kodol("tesztuser01"));
    ASSERT_TRUE(NavTitokMentes(k.ceg, kNavJelszoKulcs, NavJelszoHash(u"jelszo"_s)));
    ASSERT_TRUE(NavTitokMentes(k.ceg, kNavAlairoKulcs, kAlairo));
    ASSERT_TRUE(NavTitokMentes(k.ceg, kNavCsereKulcs, kCsere));
    k.Beallitas(u"NAVONLINE-VEVOCIMCHECKINV"_s, u"0"_s);
    Megnyitas();
    EXPECT_EQ(w->EditTechUser->text(), u"tesztuser01"_s);
    // Only the hash is kept: never shown.
    EXPECT_EQ(w->EditTechPass->text(), QString());
    // A blank password edit would look as if no password were stored, so a placeholder has to
    // stand in it.
    EXPECT_FALSE(w->EditTechPass->placeholderText().isEmpty());
    EXPECT_EQ(w->EditXMLAlairokulcs->text(), kAlairo);
    EXPECT_EQ(w->EditXMLCserekulcs->text(), kCsere);
    // Only the address switch was seeded. The tax-number switch has no stored value, which counts
    // as on.
    EXPECT_TRUE(w->CBVevoTaxOnline->isChecked());
    EXPECT_FALSE(w->CBVevoCimOnline->isChecked());

    // Saved without retyping the password: the test and the store use the stored hash.
    teszt::UzenetFigyelo f;
    // Turned on so that the save leaves a trace: the stored value goes from "0" to "1".
    w->CBVevoCimOnline->setChecked(true);
    w->RendbenActExecute();
    ASSERT_EQ(tesztek.size(), 1u);
    // An empty password together with the stored hash is how an untouched password reaches the
    // exchange. The unchanged hash afterwards shows that the blank edit did not overwrite it.
    EXPECT_EQ(tesztek[0].adatok.jelszo, QString());
    EXPECT_EQ(tesztek[0].adatok.taroltJelszoHash, NavJelszoHash(u"jelszo"_s));
    EXPECT_EQ(NavJelszoHashOlvasas(k.ceg), NavJelszoHash(u"jelszo"_s));
    EXPECT_EQ(Ertek(u"NAVONLINE-VEVOCIMCHECKINV"_s), u"1"_s);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

// Each case must bring exactly one message and put the focus on the faulty edit. In the first case
// all four edits are empty and only the login is reported, so checking stops at the first fault.
TEST_F(NavFiokAblak, MezoHibakSorrendbenFokusszal)
{
    Megnyitas();
    struct Eset {
        QString user, jelszo, alairo, csere;
        // A pointer to member, so the table names the edit and the loop picks it out of the
        // current window with `->*`.
        QLineEdit* TNAVOnlineszamlaBeallForm::*mezo;
        QString uzenet;
    };
    const QString a = kAlairo;
    const QString c = kCsere;
    // "abcde" has 5 characters, one below the minimum of 6. More than 15 cannot be tried here,
    // because the edit cuts the text first. A password of blanks counts as empty although blanks
    // are otherwise kept, and a key of blanks is reported as empty, not as having the wrong
    // length.
    const Eset esetek[] = {
        {QString(), QString(), QString(), QString(), &TNAVOnlineszamlaBeallForm::EditTechUser,
         u"A technikai felhasználó neve nem lehet üres!"_s},
        {u"abcde"_s, u"j"_s, a, c, &TNAVOnlineszamlaBeallForm::EditTechUser,
         u"A technikai felhasználó neve hossza nem megfelelő (min. 6, max. 15 karakter hosszú lehet)!"_s},
        {u"abcdef"_s, QString(), a, c, &TNAVOnlineszamlaBeallForm::EditTechPass,
         u"A technikai felhasználó jelszava nem lehet üres!"_s},
        {u"abcdef"_s, u"   "_s, a, c, &TNAVOnlineszamlaBeallForm::EditTechPass,
         u"A technikai felhasználó jelszava nem lehet üres!"_s},
        {u"abcdef"_s, u"j"_s, a.left(31), c, &TNAVOnlineszamlaBeallForm::EditXMLAlairokulcs,
         u"Az XML aláírókulcs hossza nem megfelelő, pontosan 32 karaktert adjon meg!"_s},
        {u"abcdef"_s, u"j"_s, a, c.left(15), &TNAVOnlineszamlaBeallForm::EditXMLCserekulcs,
         u"Az XML cserekulcs hossza nem megfelelő, pontosan 16 karaktert adjon meg!"_s},
        {u"abcdef"_s, u"j"_s, a, u"   "_s, &TNAVOnlineszamlaBeallForm::EditXMLCserekulcs,
         u"Az XML cserekulcs nem lehet üres!"_s},
    };
    for (const auto& e : esetek) {
        Kitoltes(e.user, e.jelszo, e.alairo, e.csere);
        // A watcher for each case keeps the messages of earlier cases out of the count.
        teszt::UzenetFigyelo f;
        w->RendbenActExecute();
        ASSERT_EQ(f.uzenetek.size(), 1u) << e.uzenet.toStdString();
        EXPECT_EQ(f.uzenetek[0].szoveg, e.uzenet);
        EXPECT_EQ(f.uzenetek[0].cim, u"Figyelmeztetés"_s);
        EXPECT_TRUE((w.get()->*e.mezo)->hasFocus()) << e.uzenet.toStdString();
        EXPECT_TRUE(w->isVisible());
    }
    // Every case was refused before the exchange, so nothing was sent and nothing stored.
    EXPECT_TRUE(tesztek.empty());
    EXPECT_EQ(Ertek(u"NAVONLINE-USER"_s), u"<nincs>"_s);
}

// Both refusals run on the same window, so the second case also proves that the first left it
// usable.
TEST_F(NavFiokAblak, SikertelenTesztNemMent)
{
    Megnyitas();
    struct Eset {
        int eredmeny;
        QString uzenet;
    };
    const Eset esetek[] = {
        {0, u"A tesztkapcsolat nem sikerült! Az adatok begépelésénél ügyeljen a kis- és nagybetűk helyes "
            "megadására!"_s},
        {1, u"A megadott XML cserekulcs nem megfelelő! Az adatok begépelésénél ügyeljen a kis- és nagybetűk "
            "helyes megadására!"_s},
    };
    for (const auto& e : esetek) {
        // Cleared so that the count of one below belongs to this case alone.
        tesztek.clear();
        tesztEredmeny = e.eredmeny;
        Kitoltes(u"tesztuser01"_s, u"jelszo"_s, kAlairo, kCsere);
        teszt::UzenetFigyelo f;
        w->RendbenActExecute();
        EXPECT_EQ(tesztek.size(), 1u);
        EXPECT_EQ(f.Szovegek(), QStringList{e.uzenet});
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->EditTechUser->isEnabled());
        EXPECT_FALSE(w->Folyamatban());
        // Null means that no override is left: the wait cursor was taken off on the failing path
        // too.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The login and the tax number are both checked, because a successful run stores both.
    EXPECT_EQ(Ertek(u"NAVONLINE-USER"_s), u"<nincs>"_s);
    EXPECT_EQ(Ertek(u"CEG_ADOSZAM"_s), u"<nincs>"_s);
}

TEST_F(NavFiokAblak, SikeresTesztUtanMentEsBezar)
{
    Megnyitas();
    // The key edits take no more than their length, so only the shorter login shows the trimming.
    Kitoltes(u"  tesztuser01 "_s, u" jel szó "_s, kAlairo, kCsere);
    // One switch is turned off and the other left on, so the "0" and "1" read back below show that
    // each goes to its own key.
    w->CBVevoTaxOnline->setChecked(false);
    teszt::UzenetFigyelo f;
    w->RendbenActExecute();
    // An assertion, because the lines below index the first call, and the two flags mean something
    // only if the lambda ran.
    ASSERT_EQ(tesztek.size(), 1u);
    EXPECT_TRUE(folyamatbanVolt);
    EXPECT_TRUE(homokora);
    // The tax number trimmed, the password as typed, the rest trimmed and shown so.
    EXPECT_EQ(tesztek[0].adoszam, u"12345676-2-06"_s);
    EXPECT_EQ(tesztek[0].adatok.techUser, u"tesztuser01"_s);
    EXPECT_EQ(tesztek[0].adatok.jelszo, u" jel szó "_s);
    EXPECT_EQ(tesztek[0].adatok.alairoKulcs, kAlairo);
    EXPECT_EQ(tesztek[0].adatok.csereKulcs, kCsere);
    EXPECT_EQ(w->EditTechUser->text(), u"tesztuser01"_s);
    EXPECT_EQ(w->EditTechPass->text(), u" jel szó "_s);
    ASSERT_EQ(f.uzenetek.size(), 1u);
    EXPECT_EQ(f.uzenetek[0].tipus, UzenetTipus::Informacio);
    EXPECT_EQ(f.uzenetek[0].cim, u"Információ"_s);
    EXPECT_EQ(f.uzenetek[0].szoveg, u"A NAV bekötés sikeresen befejeződött!"_s);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->MentettAdoszam, u"12345676-2-06"_s);
    EXPECT_EQ(Ertek(u"CEG_ADOSZAM"_s), u"12345676-2-06"_s);
    EXPECT_EQ(Ertek(u"NAVONLINE-USER"_s), Base64Kodol("tesztuser01"));
    // The hash covers the password with its outer blanks; a trimmed one would give another hash.
    EXPECT_EQ(NavJelszoHashOlvasas(k.ceg), NavJelszoHash(u" jel szó "_s));
    EXPECT_EQ(NavTitokOlvasas(k.ceg, kNavAlairoKulcs), kAlairo);
    EXPECT_EQ(NavTitokOlvasas(k.ceg, kNavCsereKulcs), kCsere);
    EXPECT_EQ(Ertek(u"NAVONLINE-VEVOTAXCHECKINV"_s), u"0"_s);
    EXPECT_EQ(Ertek(u"NAVONLINE-VEVOCIMCHECKINV"_s), u"1"_s);

    // Both switches saved off are shown off next time.
    w = std::make_unique<TNAVOnlineszamlaBeallForm>();
    // Written after construction but before showing, which is early enough for the load. The "0"
    // of the tax-number switch is the one the first window stored.
    k.Beallitas(u"NAVONLINE-VEVOCIMCHECKINV"_s, u"0"_s);
    Megnyitas();
    EXPECT_FALSE(w->CBVevoTaxOnline->isChecked());
    EXPECT_FALSE(w->CBVevoCimOnline->isChecked());
}

TEST_F(NavFiokAblak, MegseNemMent)
{
    Megnyitas();
    // The data are complete and valid, so cancelling is the only thing that keeps them from being
    // stored.
    Kitoltes(u"tesztuser01"_s, u"jelszo"_s, kAlairo, kCsere);
    w->MegseBtn->click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_TRUE(tesztek.empty());
    EXPECT_EQ(Ertek(u"NAVONLINE-USER"_s), u"<nincs>"_s);
}

// The window's own test against the stand-in of the service: a wrong password and a wrong
// exchange key are refused with their messages and store nothing; the right data are stored.
TEST_F(NavFiokAblak, TesztkapcsolatASzolgaltatassal)
{
    teszt::NavHelyettes nav;
    ASSERT_TRUE(nav.fut());
    QTemporaryDir xml;
    SetRegFuggo(false, u"NAVONLINE"_s, u"API host"_s, nav.apiHost());
    SetRegFuggo(true, u"NAVONLINEZODODO"_s, u"XML helye"_s, xml.path());
    const auto& fh = nav.felhasznalo();
    // The installation's client, not the fixture's stand-in for the test.
    w = std::make_unique<TNAVOnlineszamlaBeallForm>();
    // The trailing blank must be gone from the stored tax number, which is compared with the plain
    // one at the end.
    w->Adoszam = fh.adoszam + u" "_s;
    Megnyitas();
    // The entries pile up from case to case, so the loop compares the count before and after a
    // press and not a fixed number.
    auto Naplo = [this] {
        return k.Sql(u"select count(*) from NAVLOG where ZODODOID = 0 and TRANSACTIONID = 'TOKENEXCHANGE'"_s).toInt();
    };
    struct Eset {
        const char* nev;
        QString jelszo;
        QString csere;
        QString uzenet;
        bool szolgaltatasUzenete; // the exchange's own message comes first
    };
    // With the wrong exchange key the service accepts the request and the fault shows only on the
    // window's side, hence a single message there. The wrong passwords are refused by the service,
    // which adds its own message in front.
    const Eset esetek[] = {
        {"rossz jelszo", u"rossz jelszó"_s, fh.csereKulcs, kNavTesztSikertelenUzenet, true},
        // The password is hashed as typed: with a blank it is another password.
        {"szokozos jelszo", fh.jelszo + u" "_s, fh.csereKulcs, kNavTesztSikertelenUzenet, true},
        {"rossz cserekulcs", fh.jelszo, u"FEDCBA0987654321"_s, kNavCsereKulcsRosszUzenet, false},
    };
    for (const auto& e : esetek) {
        Kitoltes(fh.login, e.jelszo, fh.alairoKulcs, e.csere);
        const int naploElotte = Naplo();
        teszt::UzenetFigyelo f;
        w->RendbenActExecute();
        ASSERT_FALSE(f.uzenetek.empty()) << e.nev;
        // The window's own message comes last, whether or not the exchange has reported something
        // before it.
        EXPECT_EQ(f.uzenetek.back().szoveg, e.uzenet) << e.nev;
        EXPECT_EQ(f.uzenetek.size(), e.szolgaltatasUzenete ? 2u : 1u) << f.Szovegek().join(u'|').toStdString();
        if (e.szolgaltatasUzenete) {
            EXPECT_TRUE(f.uzenetek.front().szoveg.startsWith(u"NAV ONLINE SZÁMLA KAPCSOLAT HIBA (tokenExchange)"_s))
                << f.uzenetek.front().szoveg.toStdString();
            EXPECT_EQ(Naplo(), naploElotte + 1) << e.nev;
        }
        EXPECT_TRUE(w->isVisible()) << e.nev;
        EXPECT_EQ(Ertek(u"NAVONLINE-USER"_s), u"<nincs>"_s) << e.nev;
    }

    Kitoltes(fh.login, fh.jelszo, fh.alairoKulcs, fh.csereKulcs);
    teszt::UzenetFigyelo f;
    w->RendbenActExecute();
    EXPECT_EQ(f.Szovegek(), QStringList{u"A NAV bekötés sikeresen befejeződött!"_s});
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(Ertek(u"CEG_ADOSZAM"_s), fh.adoszam);
    EXPECT_EQ(NavJelszoHashOlvasas(k.ceg), NavJelszoHash(fh.jelszo));
    // Four requests: the three refused cases and the final good one.
    EXPECT_EQ(nav.Keresek(u"tokenExchange"_s).size(), 4);
    // Only the wrong passwords were refused, each for the user's credentials.
    const QStringList ervenytelen = QString::fromStdString(nav.ErvenytelenKeresek()).split(u'\n', Qt::SkipEmptyParts);
    // Two and not three, as the case with the wrong exchange key carried valid credentials.
    EXPECT_EQ(ervenytelen.size(), 2) << ervenytelen.join(u'|').toStdString();
    for (const QString& sor : ervenytelen)
        EXPECT_TRUE(sor.endsWith(u": felhasználó"_s)) << sor.toStdString();
}

// Renders the window with filled fields and saves the picture to the test output.
TEST_F(NavFiokAblak, Kepernyokep)
{
    k.Beallitas(u"NAVONLINE-USER"_s, Base64Kodol("tesztuser01"));
    ASSERT_TRUE(NavTitokMentes(k.ceg, kNavAlairoKulcs, kAlairo));
    ASSERT_TRUE(NavTitokMentes(k.ceg, kNavCsereKulcs, kCsere));
    Megnyitas();
    const QImage kep = w->grab().toImage();
    // A loose lower bound, enough to show that the window was laid out before it was grabbed.
    EXPECT_GT(kep.width(), 400);
    EXPECT_TRUE(kep.save(teszt::KimenetFajl(u"navonlineszamlabeall.png"_s)));
    // A further copy is saved only when this variable names a folder; unset, it reads as empty and
    // the step is skipped.
    const QString mappa = qEnvironmentVariable("ZODODO_RIPORT_PNG");
    if (!mappa.isEmpty()) {
        EXPECT_TRUE(kep.save(mappa + u"/navonlineszamlabeall.png"_s));
    }
}

} // namespace
