// An invoice e-mailed from the invoice register to a local SMTP server: the register's action,
// the invoice's PDF, the main window's e-mail service, the composer and the own client.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/mainallapot.h"
#include "email/emailfiok.h"
#include "email/smtpkuldes.h"
#include "email/ui/emailkuldesform.h"
#include "invoice/ui/eszamlaemail.h"
#include "register/ui/zododonyilv.h"
#include "shell/ui/emailkuldesmegnyitas.h"
#include "tests/common/smtphelyettes.h"
#include "tests/common/tesztbeallitasok.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/uzenetfigyelo.h"

using namespace Qt::StringLiterals;

namespace {

// Prepares a mail account for the current company, a customer with an address and one unsent
// invoice, then connects the document windows' e-mail service directly to EmailKuldes in place of
// the main window. Each test supplies the send hook and the composer's run function, and starts
// the whole chain through RegiszterbolKuldes.
class EmailVegig : public ::testing::Test {
protected:
    void SetUp() override
    {
        TEmailFiok f;
        f.FeladoEmail = u"iroda@pelda.hu"_s;
        f.FeladoNev = u"Teszt Kft."_s;
        f.Kiszolgalo = u"smtp.pelda.hu"_s;
        f.Port = u"2525"_s;
        f.Hitelesites = u"0"_s;
        ASSERT_TRUE(EmailFiokMentes(Main().AktualisCegId, f));
        k.Sql(u"insert into ugyfel (id, szlanev, email) values (71, 'Vevő Bt.', 'vevo@pelda.hu')"_s);
        // The customer's id links the invoice to the row above, whose address is the recipient
        // expected in the delivered mail. The sent mark is not set here, so it starts as null.
        id = k.Sql(u"insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, ugyfelid, "
                   "ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, "
                   "tizedesbeallitasok, nyelvelso, nyelvmasod, devizanem, fizetendo, brutto, tipusinfo, "
                   "peldanyszam) values ('A2026/00001', 2026, 1, 'Teszt Kft.', '', 71, 'Vevő Bt.', '', 1, "
                   "'átutalás', current_date, current_date, current_date + 8, '2220', 1, 1, 'Ft', 12700, 12700, "
                   "'G', 1) returning id"_s)
                 .toInt();
        SetEmailKuldesSzolgaltatas(
            [this](const TEmailKuldesAdatok& a, QWidget* p) { return EmailKuldes(k.ceg, a, p); });
    }
    void TearDown() override
    {
        // These hooks are global and hold addresses of the fixture or of a test's local variables,
        // so they are cleared before those objects go away.
        SetEmailKuldesSzolgaltatas({});
        SetEmailKuldesHorog({});
        EmailKuldesFuttatas() = [](TEmailKuldesForm& w) { return w.exec(); };
    }
    // The register's e-mail of the invoice, the paper invoice's PDF written into a temp file.
    bool RegiszterbolKuldes()
    {
        bool eredmeny = false;
        // The register opens modally and blocks this function, so the user's steps are queued
        // first and run inside its event loop. Capturing by reference works because the call below
        // does not return before they have finished.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<TZododonyilvForm*>(QApplication::activeModalWidget());
            if (!w) {
                ADD_FAILURE() << "no register";
                return;
            }
            // The register's own call is replaced so that the PDF maker can be exchanged, while
            // the sending code stays the real one. The replacement writes a small file and records
            // its path in Main().UtolsoPDFFajl, as the place where the caller looks for the last
            // PDF.
            w->SzamlaEmailFuttatas = [&](QWidget* hivo, QSqlDatabase db, int zododoId) {
                TEszamlaEmailCsatolas c;
                c.PapirPdf = [this](int) {
                    QFile f(pdf);
                    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write("%PDF-1.4 teszt");
                    Main().UtolsoPDFFajl = pdf;
                    return true;
                };
                eredmeny = EszamlaEmailKuldes(hivo, db, zododoId, c);
                return eredmeny;
            };
            // The action works on the selected row, so the selection has to come before the
            // trigger.
            w->Racs()->selectRow(0);
            w->Muvelet(u"EmailKuldZododoAct"_s)->trigger();
            // Closing the register ends its event loop and lets ZododonyilvMegnyitas return.
            w->BezarasGomb->click();
        });
        ZododonyilvMegnyitas(nullptr, TZododonyilvNyitas::Sima);
        return eredmeny;
    }
    // A null mark reads as "-", which tells an unsent invoice apart from one marked "T".
    QString Kikuldve() { return k.Sql(u"select coalesce(kikuldve, '-') from zododo where id = ?"_s, {id}).toString(); }

    teszt::TesztBeallitasok beallitasok;
    teszt::TorzsKornyezet k;
    QTemporaryDir mappa;
    // The path is built from mappa, which must stay declared above it, since members are
    // initialised in the order of their declaration.
    QString pdf = QDir(mappa.path()).filePath(u"A2026-00001.pdf"_s);
    int id = 0;
};

TEST_F(EmailVegig, SentFromTheRegisterAndMarkedOnlyAfterTheSend)
{
    teszt::SmtpHelyettes smtp;
    // The mail goes through the real SMTP client, but the account's host and port are redirected
    // to the local server, so nothing leaves the machine.
    SetEmailKuldesHorog([&smtp](const TEmailKapcsolat& kapcsolat, const TEmailUzenet& uzenet) {
        return EmailKuldesIndy9(kapcsolat, uzenet, smtp.Bekotes(u"smtp.pelda.hu"_s, 2525));
    });
    QString kikuldveKuldesElott;
    EmailKuldesFuttatas() = [&](TEmailKuldesForm& w) {
        w.show();
        QApplication::processEvents();
        // The mark is read while the composer is open and before the send, to prove that opening
        // it does not mark the invoice.
        kikuldveKuldesElott = Kikuldve();
        w.RichEdit1->setPlainText(u"Tisztelt Partnerünk! Mellékelten küldjük számlánkat."_s);
        w.OkBtn->click();
        // The click on OK carries out the send before it returns, so the result is already final
        // and exec() is not needed.
        return w.result();
    };
    teszt::UzenetFigyelo u;
    EXPECT_TRUE(RegiszterbolKuldes());
    EXPECT_EQ(kikuldveKuldesElott, u"-"_s);
    EXPECT_EQ(Kikuldve(), u"T"_s);
    const QList<teszt::SmtpLevel> levelek = smtp.Levelek();
    // ASSERT guards the front() calls below, which must not run on an empty list.
    ASSERT_EQ(levelek.size(), 1);
    EXPECT_EQ(levelek.front().felado, u"iroda@pelda.hu"_s);
    EXPECT_EQ(levelek.front().cimzettek, QStringList{u"vevo@pelda.hu"_s});
    EXPECT_TRUE(levelek.front().nyers.contains("A2026-00001.pdf"));
    EXPECT_TRUE(u.Szovegek().isEmpty()) << u.Szovegek().join(u'|').toStdString();
}

TEST_F(EmailVegig, AFailedSendKeepsTheComposerTheFilesAndTheMark)
{
    // no server listens on the account's port
    SetEmailKuldesHorog([](const TEmailKapcsolat& kapcsolat, const TEmailUzenet& uzenet) {
        TSmtpBekotes b;
        b.Csatlakozas << u"smtp.pelda.hu:2525:127.0.0.1:9"_s;
        return EmailKuldesIndy9(kapcsolat, uzenet, b);
    });
    bool nyitvaMaradt = false;
    // The starting value is one that a list cannot have, so a composer that never ran cannot pass
    // the check for 1.
    int mellekletek = -1;
    bool pdfMegvan = false;
    EmailKuldesFuttatas() = [&](TEmailKuldesForm& w) {
        w.show();
        QApplication::processEvents();
        w.RichEdit1->setPlainText(u"Tisztelt Partnerünk!"_s);
        w.OkBtn->click();
        // After a failed send the composer must still be visible and not accepted, so that the
        // user can correct the settings and try again.
        nyitvaMaradt = w.isVisible() && w.result() != QDialog::Accepted;
        mellekletek = w.ListBox1->count();
        pdfMegvan = QFile::exists(pdf);
        // Gives up in the user's place; this rejected result is what travels back to the register
        // as false and leaves the invoice unmarked.
        w.reject();
        return w.result();
    };
    teszt::UzenetFigyelo u;
    EXPECT_FALSE(RegiszterbolKuldes());
    EXPECT_TRUE(nyitvaMaradt);
    EXPECT_EQ(mellekletek, 1);
    EXPECT_EQ(Kikuldve(), u"-"_s);
    // the attachment stays for another try while the composer is open; the temporary PDF goes
    // with the composer
    EXPECT_TRUE(pdfMegvan);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(u.Szovegek().contains(u"Az üzenet elküldése nem sikerült!\rA Beállítások gombra kattintva ellenőrizze "
                                      "a levélfiók beállításait!"_s))
        << u.Szovegek().join(u'|').toStdString();
}

} // namespace
