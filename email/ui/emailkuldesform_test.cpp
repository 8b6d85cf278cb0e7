/*
 * Drives the composer window through its own widgets and menu methods against a test database, and
 * checks what the user sees, what is stored and what is handed to the send hook. The fixture
 * writes a company account, installs a hook that records messages instead of mailing them, and
 * points the temporary folder into its own directory. Tests then open a filled window, click or
 * call its handlers, and compare messages, remembered settings and files. Settings and templates
 * have to be written before the window is opened, because it fills itself at its first showing.
 */
#include "email/ui/emailkuldesform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/ui/betueszkoztar.h"
#include "core/ui/egypeldany.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

std::string S(const QString& s)
{
    return s.toStdString();
}

// The screenshot in the run's output folder, and in ZODODO_RIPORT_PNG when that names one.
void Kep(QWidget& w, const QString& nev)
{
    // Only the copy in the run's output folder is asserted; the one for the environment folder is
    // written without checking the result.
    const QPixmap p = w.grab();
    EXPECT_TRUE(p.save(teszt::KimenetFajl(nev)));
    if (!qEnvironmentVariableIsEmpty("ZODODO_RIPORT_PNG"))
        p.save(QDir(qEnvironmentVariable("ZODODO_RIPORT_PNG")).filePath(nev));
}

// Pure ASCII, with accents as RTF hex escapes read by code page 1250 (\'e9 is é, \'fc is ü), so
// QString::fromLatin1 loses nothing. The macro words stand in running text to show that values are
// put in without harming the text around them.
const char* const kSablonSzoveg = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}"
                                  "\\viewkind4\\uc1\\pard\\f0\\fs20 Tisztelt #MAKRO.CIMZETT!\\par\r\n"
                                  "Mell\\'e9kelten k\\'fcldj\\'fck a(z) #MAKRO.BIZONYLATSZAM sz\\'e1ml\\'e1t "
                                  "(#MAKRO.FIZETENDO, #MAKRO.FIZHATARIDO).\\par\r\n}";
// The user macro has a paragraph of its own, so a test can tell an emptied line from a removed
// one. The closing \par is why expected bodies end with a newline, and \fs20 counts half-points,
// which gives the size 10 stored after a send.
const char* const kAlairas
    = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}"
      "\\viewkind4\\uc1\\pard\\f0\\fs20 \\'dcdv\\'f6zlettel:\\par\r\n#MAKRO.FELHASZNALO\\par\r\n}";

// Holds the surroundings of a composer: database, account, signed-in user, send hook and temporary
// folder. Google Test builds a new object for each test, so recorded messages and the switches
// below start fresh; the process-wide state has to be put back by TearDown.
class EmailKuldesAblak : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        // The blanks around partner 7's contact and address are deliberate: the tests expect both
        // trimmed. Partner 8 covers the other side, with an empty contact and a NULL address.
        Sql(QStringLiteral("insert into ugyfel (id, szlanev, kapcsolattarto, email) values "
                           "(7, 'Vevő Bt.', ' Kiss Anna ', ' kiss@vevo.hu '), (8, 'Cím nélkül Kft.', '', NULL)"));
        // Copied before the first change below, since TearDown writes this copy back over the
        // global state.
        m_regi = Main();
        Main().AktualisCegId = 5;
        Main().AktualisFelhasznaloId = 2;
        Main().FelhasznaloTeljesNev = QStringLiteral("Nagy Péter");
        TEmailFiok fiok;
        fiok.Kiszolgalo = QStringLiteral("smtp.pelda.hu");
        fiok.FeladoEmail = QStringLiteral("iroda@pelda.hu");
        fiok.TitkosMasolat = QStringLiteral("archiv@pelda.hu");
        fiok.FeladoAlairas = QString::fromLatin1(kAlairas);
        // Saved under the same id as AktualisCegId, so the window finds this account. The blind
        // copy and the signature that tests expect in a new window come from here.
        ASSERT_TRUE(EmailFiokMentes(5, fiok));
        // The lambda holds the fixture's pointer and stays installed globally, so TearDown has to
        // remove it before the fixture dies. It records before it answers, so failed attempts
        // count in levelek too.
        SetEmailKuldesHorog([this](const TEmailKapcsolat& k, const TEmailUzenet& u) {
            kapcsolatok.push_back(k);
            levelek.push_back(u);
            TEmailKuldesEredmeny e;
            e.Sikeres = sikeres;
            if (!sikeres)
                e.Uzenet = QStringLiteral("Az üzenet elküldése nem sikerült!");
            // Runs while the window is still waiting for the hook's answer, which is the one
            // moment a test can act in the middle of a send.
            if (kuldesKozben)
                kuldesKozben();
            return e;
        });
        // The temporary folder of the process is a folder of this test, so that a file outside it
        // can be made too.
        m_voltTmp = qEnvironmentVariableIsSet("TMPDIR");
        // qgetenv gives an empty array both for an unset variable and for an empty one, so the
        // flag read above is needed to restore the right state.
        m_regiTmp = qgetenv("TMPDIR");
        QDir().mkpath(temp());
        qputenv("TMPDIR", temp().toUtf8());
    }
    void TearDown() override
    {
        SetEmailKuldesHorog({});
        SetEmailBeallitasHorog({});
        SetEmailSablonSzerkHorog({});
        Main() = m_regi;
        // An environment without TMPDIR gets it removed again; writing back an empty value would
        // leave the variable set for later tests.
        if (m_voltTmp)
            qputenv("TMPDIR", m_regiTmp);
        else
            qunsetenv("TMPDIR");
    }

    // A failing ASSERT leaves this helper only, so the test itself runs on with the failure
    // recorded. These macros also require the enclosing function to return void.
    void Sql(const QString& sql, const QVariantList& ertekek = {})
    {
        QSqlQuery q = PontosLekerdezes(db);
        ASSERT_NO_THROW(LekerdezesFuttatas(q, sql, ertekek)) << S(sql);
    }
    // Returns the new row's id. The body is the same for every template made here, so tests tell
    // templates apart by name and subject.
    int Sablon(const QString& nev, const QString& targy)
    {
        return BeszurasAzonositoval(
            db, QStringLiteral("insert into emailsablon (megnevezes, targy, szoveg) values (?, ?, ?)"),
            {nev, targy, QString::fromLatin1(kSablonSzoveg)});
    }
    QString temp() const { return gyoker.filePath(QStringLiteral("temp")); }
    // Creates missing parent folders, writes meret bytes and gives the path back, so a call can
    // stand directly in an attachment list. The file is closed when f goes out of scope, before
    // the window looks at it.
    QString Fajl(const QString& utvonal, int meret = 100)
    {
        QDir().mkpath(QFileInfo(utvonal).path());
        QFile f(utvonal);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(meret, 'x'));
        return utvonal;
    }

    // A composer as the opener fills it, shown.
    std::unique_ptr<TEmailKuldesForm> Ablak(int partnerId, const QStringList& mellekletek = {})
    {
        auto w = std::make_unique<TEmailKuldesForm>(db);
        w->PartnerId = partnerId;
        // The caller's recipient is passed for every partner, so a test can see when the partner's
        // own data takes its place.
        w->CimzettCim = QStringLiteral("hivo@pelda.hu");
        w->CimzettNev = QStringLiteral("Hívó Béla");
        w->CegNev = QStringLiteral("Vevő Bt.");
        w->BizonylatSzam = QStringLiteral("A2024/00017");
        w->Fizetendo = QStringLiteral("12 700 Ft");
        w->FizetesiHatarido = QStringLiteral("2024.03.20.");
        w->FizetesiMod = QStringLiteral("Átutalás");
        w->FunkcioNev = QStringLiteral("Számla küldése");
        w->Targy = QStringLiteral("Számla: A2024/00017 #MAKRO.CEGNEV");
        // Grants every right; a test that cares about the codes asked for puts in its own function
        // later.
        w->Jogosultsag = [](const QString&) { return true; };
        w->Ora = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); };
        // Has to come before show(): the window takes the caller's files as those to delete at
        // closing when it first shows, and later additions belong to the user.
        w->ListBox1->addItems(mellekletek);
        w->show();
        // Lets the events queued by showing run, so that tests read the focus and visibility of a
        // settled window.
        QApplication::processEvents();
        return w;
    }
    // Paragraphs come back joined by a single \n, unlike the \r\n of the plain text in the sent
    // message.
    static QString Torzs(const TEmailKuldesForm& w) { return w.RichEdit1->toPlainText(); }

    QTemporaryDir gyoker;
    // Members are destroyed in reverse order, so db, declared after this, gives up its handle
    // before the database object goes.
    teszt::TesztAdatbazis adatbazis;
    teszt::TesztBeallitasok beallitasok;
    QSqlDatabase db;
    // Filled in step with levelek: one entry in both for each call of the hook, whether it
    // succeeds or not.
    std::vector<TEmailKapcsolat> kapcsolatok;
    std::vector<TEmailUzenet> levelek;
    // Read at the moment of the send, so a test can turn a failure into a success for the same
    // window.
    bool sikeres = true;
    std::function<void()> kuldesKozben;

private:
    MainAllapot m_regi;
    bool m_voltTmp = false;
    QByteArray m_regiTmp;
};

// The four cases share the same caller data, so any difference comes from the partner id alone.
// Without a usable partner address the field stays empty and takes the focus; the caller's address
// is used only for partner 0.
TEST_F(EmailKuldesAblak, RecipientProposedFromThePartnerOrTheCaller)
{
    struct Eset {
        int partner;
        const char16_t* cim;
        const char16_t* kapcsolattarto;
        bool cimzettFokusz;
    };
    const Eset esetek[] = {
        {7, u"kiss@vevo.hu", u"Kiss Anna", false},  // the partner's address wins over the caller's
        {8, u"", u"Partnerünk", true},              // a partner without address: nothing proposed
        {99, u"", u"Partnerünk", true},             // a partner gone
        {0, u"hivo@pelda.hu", u"Hívó Béla", false}, // no partner: the caller's
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.partner);
        auto w = Ablak(e.partner);
        EXPECT_EQ(w->EditCimzett->text(), QString::fromUtf16(e.cim));
        EXPECT_EQ(w->KapcsolattartoNev, QString::fromUtf16(e.kapcsolattarto));
        // Compared as a truth value, so the case also fails when the field has the focus although
        // an address was proposed.
        EXPECT_EQ(w->focusWidget() == w->EditCimzett, e.cimzettFokusz);
        // The passed subject keeps its macro word; the signature carries the user's name.
        EXPECT_EQ(w->EditTargy->text(), QStringLiteral("Számla: A2024/00017 #MAKRO.CEGNEV"));
        EXPECT_EQ(w->EditTitkosMasolat->text(), QStringLiteral("archiv@pelda.hu"));
        EXPECT_TRUE(w->EditMasolat->text().isEmpty());
        EXPECT_EQ(Torzs(*w), QStringLiteral("Üdvözlettel:\nNagy Péter\n"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("E-mail küldés"));
        // The company id set in SetUp gives the suffix. Its leading blank belongs to it, since
        // keys are formed by plain joining, as in "Prioritás CEG5".
        EXPECT_EQ(w->BeallitasUtotag, QStringLiteral(" CEG5"));
    }
}

TEST_F(EmailKuldesAblak, TheDefaultTemplateAppliedAndADeletedOneOpensAsNone)
{
    const int id = Sablon(QStringLiteral("Számla levél"),
                          QStringLiteral("#MAKRO.BIZONYLATSZAM számla - #MAKRO.CEGNEV"));
    // Inserted second yet expected first among the templates below, so the list cannot simply
    // follow the order of insertion.
    Sablon(QStringLiteral("Ajánlat levél"), QStringLiteral("Ajánlat"));
    // The key is "Emailsablon " followed by the window's FunkcioNev, and the value is the
    // template's id as text. A different FunkcioNev in the fixture would leave this default
    // unfound.
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("Emailsablon Számla küldése"), QString::number(id)));
    // The stored number is the index in the priority combo: 2 comes back as "Sürgős", and index 0
    // is stored as "0" by the send test.
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Prioritás CEG5"), QStringLiteral("2"));
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Olvasási visszaigazolás CEG5"), QStringLiteral("1"));
    {
        auto w = Ablak(7);
        EXPECT_EQ(w->ValasztottSablonId(), id);
        EXPECT_EQ(w->SablonValasztasCombo->itemText(0), QStringLiteral("<Sablon kiválasztása>"));
        EXPECT_EQ(w->SablonValasztasCombo->itemText(1), QStringLiteral("Ajánlat levél"));
        // A template's subject has its macros replaced, while the subject passed by the caller
        // keeps them as typed.
        EXPECT_EQ(w->EditTargy->text(), QStringLiteral("A2024/00017 számla - Vevő Bt."));
        // The addressee is the partner's contact, not the CimzettNev of the caller, and the
        // signature follows after the template's text.
        EXPECT_EQ(Torzs(*w), QStringLiteral("Tisztelt Kiss Anna!\nMellékelten küldjük a(z) A2024/00017 számlát "
                                            "(12 700 Ft, 2024.03.20.).\nÜdvözlettel:\nNagy Péter\n"));
        EXPECT_TRUE(w->AlapSablonMenu2->isVisible());
        EXPECT_EQ(w->ComboPrioritas->currentText(), QStringLiteral("Sürgős"));
        EXPECT_TRUE(w->CBVisszaigazolas->isChecked());
        EXPECT_EQ(w->focusWidget(), w->OkBtn);
        // Called directly, as no menu is opened here; the item texts carrying the function's name
        // are checked after it.
        w->SablonMenuPopup();
        EXPECT_EQ(w->AlapSablonMenu->text(),
                  QStringLiteral("Kiválasztott sablon legyen alapértelmezett (Hely: Számla küldése)"));
        EXPECT_EQ(w->AlapSablonMenu2->text(),
                  QStringLiteral("Ne legyen alapértelmezett sablon itt (Hely: Számla küldése)"));
    }
    // Removes the template but leaves the setting pointing at its id, so the next window meets a
    // default that no longer exists. The block above has already destroyed the first window.
    Sql(QStringLiteral("delete from emailsablon where id = ?"), {id});
    auto w = Ablak(7);
    EXPECT_EQ(w->ValasztottSablonId(), 0);
    EXPECT_FALSE(w->AlapSablonMenu2->isVisible());
    EXPECT_EQ(Torzs(*w), QStringLiteral("Üdvözlettel:\nNagy Péter\n"));
    // QFontInfo gives the family the machine really uses for Arial, so the comparison also holds
    // where that font is not installed.
    EXPECT_EQ(w->Eszkoztar->fcFontCombo1->currentFont().family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
}

// The whole line has to go, not just the name: an emptied paragraph would give two newlines after
// the greeting instead of one.
TEST_F(EmailKuldesAblak, TheAdministratorsNameLineLeavesTheBody)
{
    Main().AktualisFelhasznaloId = 1;
    Main().FelhasznaloTeljesNev = QStringLiteral("RENDSZERGAZDA");
    auto w = Ablak(7);
    EXPECT_EQ(Torzs(*w), QStringLiteral("Üdvözlettel:\n"));
}

// One window goes through a failed send and then a successful one, so the second also proves that
// the first left recipients, attachments and options usable.
TEST_F(EmailKuldesAblak, SentOnlyAfterASuccessfulSendAndAFailureKeepsWindowAndFiles)
{
    const QString pdf = Fajl(temp() + QStringLiteral("/A2024-00017.pdf"));
    const QString kivul = Fajl(gyoker.filePath(QStringLiteral("dokumentumok/szerzodes.pdf")));
    auto w = Ablak(7, {pdf, kivul});
    // Typed with a semicolon and without a blank; the field is rewritten with ", " even though the
    // send fails, and the message gets two separate addresses.
    w->EditMasolat->setText(QStringLiteral("konyvelo@pelda.hu;fonok@pelda.hu"));
    w->ComboPrioritas->setCurrentIndex(0);
    w->CBVisszaigazolas->setChecked(true);

    teszt::UzenetFigyelo figyelo;
    sikeres = false;
    w->OkBtn->click();
    ASSERT_EQ(levelek.size(), 1u);
    EXPECT_EQ(figyelo.Szovegek(), QStringList{QStringLiteral("Az üzenet elküldése nem sikerült!")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(w->EditMasolat->text(), QStringLiteral("konyvelo@pelda.hu, fonok@pelda.hu"));
    EXPECT_EQ(w->ListBox1->count(), 2);
    // The default "nincs" comes back only if nothing was stored, which shows that a failed send
    // does not remember the chosen options.
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Prioritás CEG5"), QStringLiteral("nincs")),
              QStringLiteral("nincs"));

    sikeres = true;
    w->OkBtn->click();
    ASSERT_EQ(levelek.size(), 2u);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());
    const TEmailUzenet& u = levelek.back();
    EXPECT_EQ(u.Cimzettek, QStringList{QStringLiteral("kiss@vevo.hu")});
    EXPECT_EQ(u.Masolat, QStringList({QStringLiteral("konyvelo@pelda.hu"), QStringLiteral("fonok@pelda.hu")}));
    EXPECT_EQ(u.TitkosMasolat, QStringList{QStringLiteral("archiv@pelda.hu")});
    EXPECT_EQ(u.Targy, QStringLiteral("Számla: A2024/00017 #MAKRO.CEGNEV"));
    EXPECT_EQ(u.Mellekletek, QStringList({pdf, kivul}));
    // Only the beginning is compared, so the test leaves open what follows the signature.
    EXPECT_TRUE(u.SimaSzoveg.startsWith(QStringLiteral("Üdvözlettel:\r\nNagy Péter\r\n"))) << S(u.SimaSzoveg);
    EXPECT_EQ(u.Prioritas, TEmailUzenet::Fontossag::Alacsony);
    EXPECT_TRUE(u.OlvasasiVisszaigazolas);
    EXPECT_EQ(kapcsolatok.back().Kiszolgalo, QStringLiteral("smtp.pelda.hu"));
    EXPECT_EQ(kapcsolatok.back().FeladoCim, QStringLiteral("iroda@pelda.hu"));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Prioritás CEG5"), {}), QStringLiteral("0"));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Olvasási visszaigazolás CEG5"), {}),
              QStringLiteral("1"));
    // Sent without template: the body's look is the default from now on.
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("FontName"), {}),
              QFontInfo(QFont(QStringLiteral("Arial"))).family());
    // The signature's \fs20 is 20 half-points, hence 10 points.
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("FontSize"), {}), QStringLiteral("10"));
    // The caller's file in the temporary folder goes; one elsewhere stays.
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(QFileInfo::exists(kivul));
}

// Tries the button, reject() and the direct call from inside the hook. If the running send were
// not refused, the button would enter the hook again and kozben would pass 1.
TEST_F(EmailKuldesAblak, ASendRunningRefusesASecondSendAndTheClosing)
{
    auto w = Ablak(7);
    int kozben = 0;
    kuldesKozben = [&] {
        ++kozben;
        EXPECT_TRUE(w->KuldesFolyamatban());
        w->OkBtn->click();
        w->reject();
        w->RendbenActExecute();
        EXPECT_TRUE(w->isVisible());
    };
    w->OkBtn->click();
    EXPECT_EQ(kozben, 1);
    EXPECT_EQ(levelek.size(), 1u);
    // The reject() made during the send must leave no trace: the window still closes as accepted,
    // and the flag is down again afterwards.
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->KuldesFolyamatban());
}

// The faults are mended one by one in the order the window checks them: missing recipient,
// malformed address, unreachable attachment, account without host. Changing that order in the
// window changes which message comes first here.
TEST_F(EmailKuldesAblak, ChecksStopTheSendWithTheirWarningAndFocus)
{
    const QString pdf = Fajl(temp() + QStringLiteral("/elso.pdf"));
    // Only the path is made, never the file, so this attachment is missing from the start.
    const QString torolt = temp() + QStringLiteral("/torolt.pdf");
    auto w = Ablak(8, {pdf, torolt});
    teszt::UzenetFigyelo figyelo;
    w->OkBtn->click();
    EXPECT_EQ(figyelo.Szovegek(), QStringList{QStringLiteral("Kérem, adja meg a címzett e-mail címét!")});
    EXPECT_EQ(w->focusWidget(), w->EditCimzett);

    w->EditCimzett->setText(QStringLiteral("Kiss Anna <kiss@vevo.hu>"));
    w->OkBtn->click();
    EXPECT_EQ(figyelo.Szovegek().last(),
              QStringLiteral("Kérem, hogy a mezőbe csak valós e-mail címet adjon meg!\rTöbb e-mail cím esetén "
                             "vesszővel vagy pontosvesszővel válassza el a címeket!"));
    // Blanks are taken out before the check, and the cleaned text stays in the field; the form
    // with a name and angle brackets is still refused.
    EXPECT_EQ(w->EditCimzett->text(), QStringLiteral("KissAnna<kiss@vevo.hu>"));

    w->EditCimzett->setText(QStringLiteral("kiss@vevo.hu"));
    w->OkBtn->click();
    // Only the missing file is named, and only its row gets selected, so the user can remove it at
    // once.
    EXPECT_EQ(figyelo.Szovegek().last(), QStringLiteral("Az alábbi melléklet nem elérhető:\r") + torolt);
    EXPECT_EQ(w->focusWidget(), w->ListBox1);
    EXPECT_TRUE(w->ListBox1->item(1)->isSelected());
    EXPECT_FALSE(w->ListBox1->item(0)->isSelected());

    // No host yet: the warning, then the account window, and no send whatever it does.
    w->ListBox1->clear();
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Kiszolgáló CEG5"), QString());
    int beallitas = 0;
    SetEmailBeallitasHorog([&](QWidget*, const QString& utotag) {
        ++beallitas;
        EXPECT_EQ(utotag, QStringLiteral(" CEG5"));
        return true;
    });
    // Emptied so that its return after the account window closes with OK proves that the account's
    // values are loaded again.
    w->EditTitkosMasolat->clear();
    w->OkBtn->click();
    EXPECT_EQ(figyelo.Szovegek().last(),
              QStringLiteral("Az első levél elküldése előtt kérem, állítsa be a levelezési fiókot!"));
    EXPECT_EQ(beallitas, 1);
    EXPECT_EQ(w->EditTitkosMasolat->text(), QStringLiteral("archiv@pelda.hu"));
    EXPECT_TRUE(levelek.empty());
    EXPECT_TRUE(w->isVisible());
}

// The body is not empty even without a template, because the signature is in it, so cancelling
// brings up the question. A refusal must leave both the window and the files untouched.
TEST_F(EmailKuldesAblak, ClosingAsksForABodyAndDeletesTheCallersFiles)
{
    const QString pdf = Fajl(temp() + QStringLiteral("/bezaras.pdf"));
    auto w = Ablak(7, {pdf});
    {
        teszt::UzenetFigyelo nem(false);
        w->MegseBtn->click();
        ASSERT_EQ(nem.uzenetek.size(), 1u);
        EXPECT_EQ(nem.uzenetek[0].cim, QStringLiteral("Figyelem"));
        EXPECT_EQ(nem.uzenetek[0].szoveg, QStringLiteral("Biztos benne, hogy bezárja az ablakot?"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(QFileInfo::exists(pdf));
    }
    // Taken off the message, the file still goes at closing.
    w->MellekletTorolMenuClick();
    EXPECT_EQ(w->ListBox1->count(), 0);
    teszt::UzenetFigyelo igen(true);
    w->MegseBtn->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(levelek.size(), 0u);
}

TEST_F(EmailKuldesAblak, AttachmentsAddedRemovedAndOpened)
{
    const QString a = Fajl(temp() + QStringLiteral("/a.pdf"));
    const QString b = Fajl(temp() + QStringLiteral("/b.pdf"));
    auto w = Ablak(7);
    QString kezdo;
    w->FajlValaszto = [&](const QString& k) {
        kezdo = k;
        return QStringList{a, b};
    };
    QStringList megnyitott;
    // Reports failure for b only, so one call covers both an opened file and a refused one.
    w->FajlMegnyito = [&](const QString& f) {
        megnyitott << f;
        return f != b;
    };
    w->UjMellekletMenuClick();
    // With no folder remembered for the company, choosing starts in the home folder. Afterwards
    // the folder of the chosen files is stored, with its closing slash.
    EXPECT_EQ(kezdo, QDir::homePath() + u'/');
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Melléklet path CEG5"), {}), temp() + u'/');
    ASSERT_EQ(w->ListBox1->count(), 2);
    EXPECT_TRUE(w->TorlendoFajlok.isEmpty()); // added by the user: never deleted

    teszt::UzenetFigyelo figyelo;
    w->MellekletMegnyitMenuClick();
    w->MellekletTorolMenuClick();
    EXPECT_EQ(figyelo.Szovegek(),
              QStringList({QStringLiteral("Az egér bal gombjával jelölje ki a megnyitni kívánt mellékletet!"),
                           QStringLiteral("Az egér bal gombjával jelölje ki az eltávolítani kívánt mellékletet!")}));
    w->ListBox1->selectAll();
    w->MellekletMegnyitMenuClick();
    // Both files are tried in list order, and the one that fails adds a single message to the two
    // warnings before it.
    EXPECT_EQ(megnyitott, QStringList({a, b}));
    ASSERT_EQ(figyelo.Szovegek().size(), 3);
    EXPECT_TRUE(figyelo.Szovegek().last().startsWith(QStringLiteral("A melléklet (") + b
                                                     + QStringLiteral(") megnyitása nem sikerült!\r")));
    w->ListBox1->clearSelection();
    w->ListBox1->item(0)->setSelected(true);
    w->MellekletTorolMenuClick();
    ASSERT_EQ(w->ListBox1->count(), 1);
    EXPECT_EQ(w->ListBox1->item(0)->text(), b);
    w->close();
    // This file lies in the temporary folder, just like a caller's file that would be deleted; it
    // stays because the user added it.
    EXPECT_TRUE(QFileInfo::exists(a));
}

TEST_F(EmailKuldesAblak, TemplateMenuDefaultBindingAndDelete)
{
    const int id = Sablon(QStringLiteral("Számla levél"), QStringLiteral("Tárgy"));
    auto w = Ablak(7);
    teszt::UzenetFigyelo figyelo;
    w->AlapSablonMenuClick();
    w->TorolSablonMenuClick();
    // Two equal texts, one from each call: both items need a chosen template and refuse with the
    // same words.
    EXPECT_EQ(figyelo.Szovegek(),
              QStringList(2, QStringLiteral("A funkció használata előtt válasszon ki egy sablont!")));

    w->SablonValasztasCombo->setCurrentIndex(w->SablonValasztasCombo->findData(id));
    // The handler is called by hand after the index is set, so the result does not depend on which
    // combo signal is connected.
    w->SablonValasztasComboChange();
    EXPECT_EQ(w->EditTargy->text(), QStringLiteral("Tárgy"));
    QStringList jogok;
    // Installed after the two refused calls, so jogok holds the codes asked for from here on, in
    // order of the calls.
    w->Jogosultsag = [&](const QString& kod) {
        jogok << kod;
        return true;
    };
    w->AlapSablonMenuClick();
    EXPECT_EQ(figyelo.Szovegek().last(), QStringLiteral("A kívánt beállítás elmentésre került!"));
    EXPECT_TRUE(w->AlapSablonMenu2->isVisible());
    EXPECT_EQ(GetBeallitasKapcsolattal(db, QStringLiteral("Emailsablon Számla küldése"), {}), QString::number(id));

    std::vector<std::pair<int, int>> szerk;
    SetEmailSablonSzerkHorog([&](QWidget*, int s, int m) {
        szerk.emplace_back(s, m);
        // False stands for an editor left without OK, so the chosen template stays selected for
        // the next menu item.
        return false;
    });
    w->UjSablonMenuClick();
    w->ModositSablonMenuClick();
    w->MasolSablonMenuClick();
    // The pairs are template id and id to copy: a new one passes neither, a change passes the
    // first, a copy passes only the second.
    EXPECT_EQ(szerk, (std::vector<std::pair<int, int>>{{0, 0}, {id, 0}, {0, id}}));

    w->TorolSablonMenuClick();
    // A reference into the watcher's list, so it is read before the next call adds another
    // message.
    const teszt::Uzenet& kerdes = figyelo.uzenetek.back();
    EXPECT_EQ(kerdes.cim, QStringLiteral("Törlés"));
    EXPECT_EQ(kerdes.szoveg,
              QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a(z) Számla levél nevű sablont?"));
    EXPECT_FALSE(RekordLetezik(db, id, QStringLiteral("emailsablon"), QStringLiteral("id")));
    // Only the placeholder row is left. The item for dropping the default disappears too, as the
    // bound template is gone.
    EXPECT_EQ(w->SablonValasztasCombo->count(), 1);
    EXPECT_FALSE(w->AlapSablonMenu2->isVisible());
    EXPECT_EQ(jogok, QStringList({QStringLiteral("MEGJEGYSABLON_MODOSIT"), QStringLiteral("MEGJEGYSABLON_UJ"),
                                  QStringLiteral("MEGJEGYSABLON_MODOSIT"), QStringLiteral("MEGJEGYSABLON_UJ"),
                                  QStringLiteral("MEGJEGYSABLON_TOROL")}));
    // With no template at all the text differs from the earlier one, which asked to choose among
    // existing templates.
    w->TorolSablonMenuClick();
    EXPECT_EQ(figyelo.Szovegek().last(), QStringLiteral("A funkció használata előtt rögzítsen egy sablont!"));
    // Leaves no body for the closing question to ask about.
    w->RichEdit1->clear();
    w->close();
}

// The window is counted as open from its creation until its destruction; after reset() the place
// is free for another one.
TEST_F(EmailKuldesAblak, OneInstanceAtATime)
{
    auto w = Ablak(7);
    EXPECT_EQ(TEgyPeldany<TEmailKuldesForm>::Peldany(), w.get());
    w->RichEdit1->clear();
    w.reset();
    EXPECT_FALSE(TEgyPeldany<TEmailKuldesForm>::Nyitott());
}

TEST_F(EmailKuldesAblak, ScreenshotWithABodyAndTwoAttachments)
{
    const int id = Sablon(QStringLiteral("Számla levél"), QStringLiteral("#MAKRO.BIZONYLATSZAM számla"));
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("Emailsablon Számla küldése"), QString::number(id)));
    auto w = Ablak(
        7, {Fajl(temp() + QStringLiteral("/A2024-00017.pdf")), Fajl(temp() + QStringLiteral("/A202400017._xml"))});
    w->EditMasolat->setText(QStringLiteral("konyvelo@vevo.hu"));
    // A fixed size keeps pictures comparable between runs, and the events must run before the grab
    // so that the layout has followed the new size.
    w->resize(1100, 700);
    QApplication::processEvents();
    Kep(*w, QStringLiteral("emailkuldes.png"));
    w->RichEdit1->clear();
}

} // namespace
