/*
 * Sends real messages through EmailKuldesIndy9 to a local SMTP server and compares what arrived
 * with what was asked. A test starts from the account of Kapcsolat and the message of Uzenet,
 * changes the fields it is about, and passes the server's Bekotes, which leads the account's host
 * and port to the local one. It then reads back what the server recorded: envelope, headers, parts
 * and login attempts. The rules that pick the road and the protection are also checked alone,
 * without a server. Two tables drive the parameterized tests, one for connection modes and one for
 * failures; the last tests cover single settings and time-outs.
 */
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

#include "core/regbeallitas.h"
#include "email/smtpkuldes.h"
#include "tests/common/smtphelyettes.h"
#include "tests/common/szabadport.h"
#include "tests/common/tesztbeallitasok.h"

namespace {

using teszt::SmtpCsend;
using teszt::SmtpHelyettes;
using teszt::SmtpHelyettesBeallitas;
using teszt::SmtpMod;
using teszt::SmtpTanusitvany;

// Compared whole with Uzenet, so the lone CR between the two sentences counts too. A Gmail sender
// gets a longer text, checked in a test of its own.
const QString kRovidHiba = QStringLiteral(
    "Az üzenet elküldése nem sikerült!\rA Beállítások gombra kattintva ellenőrizze a levélfiók beállításait!");

// The host of the accounts: the tests' server certificate names it.
const QString kGep = QStringLiteral("localhost");

// A complete account that logs in and sends as it stands; tests overwrite single fields
// afterwards. Karakterkeszlet is not set here, so the tests that expect ISO-8859-2 rest on the
// default of TEmailKapcsolat.
TEmailKapcsolat Kapcsolat(int hitelesites, bool ssl, int tlsMod, int port)
{
    TEmailKapcsolat k;
    k.Levelezo = EmailLevelezoNev();
    k.Kiszolgalo = kGep;
    k.Felhasznalo = QStringLiteral("iroda@pelda.hu");
    // Holds blanks and letters beyond ASCII, so a login succeeds only if the client passes the
    // password on unharmed as UTF-8.
    k.Jelszo = QStringLiteral("Jó jelszó 1");
    // The port the account claims, not the one the server listens on. SmtpVedelem decides by this
    // number, while the connection goes where the Bekotes mapping sends it, so 25, 465 and 587
    // need not be free on the machine.
    k.Port = port;
    k.Hitelesites = hitelesites;
    k.SSL = ssl;
    // Neither EmailUtvalasztas nor SmtpVedelem reads this field; the tables vary it to show that
    // the result stays the same.
    k.TlsMod = tlsMod;
    k.KoszontoNev = QStringLiteral("IRODAGEP");
    // The client uses the milliseconds for connecting and for a stalled body, but rounds up to
    // whole seconds for replies: (5000 + 999) / 1000 gives 5.
    k.IdokorlatMs = 5000;
    k.FeladoCim = QStringLiteral("iroda@pelda.hu");
    k.FeladoNev = QStringLiteral("Iroda");
    k.Szervezet = QStringLiteral("Teszt Kft.");
    return k;
}

// The smallest message the client takes without an error: one recipient, no copies and no
// attachment, which makes it multipart/alternative. The accents in the subject force encoded
// words.
TEmailUzenet Uzenet()
{
    TEmailUzenet u;
    u.Cimzettek = QStringList{QStringLiteral("vevo@pelda.hu")};
    u.Targy = QStringLiteral("Számla");
    // Already ends in CR LF, which CrLf keeps as it is, so a test can compare the received text
    // with this one unchanged.
    u.SimaSzoveg = QStringLiteral("Tisztelt Vevő!\r\n");
    u.HtmlSzoveg = QStringLiteral("<html><body>Tisztelt Vevő!</body></html>");
    return u;
}

// The twelve rows are the full product of three authentication values, SSL on or off and two TLS
// modes. With three ports each that makes 36 checks, in which only the value 2 may lead to the
// outside mailer.
TEST(EmailUtvalasztas, OnlyOAuthGoesToTheOutsideMailer)
{
    struct Eset {
        int hitelesites;
        bool ssl;
        int tlsMod;
        TEmailUt ut;
    };
    const Eset esetek[] = {
        {2, false, 0, TEmailUt::Levelkuldo},  {2, false, 1, TEmailUt::Levelkuldo},
        {2, true, 0, TEmailUt::Levelkuldo},   {2, true, 1, TEmailUt::Levelkuldo},
        {1, true, 1, TEmailUt::SajatKliens},  {1, true, 0, TEmailUt::SajatKliens},
        {1, false, 0, TEmailUt::SajatKliens}, {1, false, 1, TEmailUt::SajatKliens},
        {0, false, 0, TEmailUt::SajatKliens}, {0, false, 1, TEmailUt::SajatKliens},
        {0, true, 0, TEmailUt::SajatKliens},  {0, true, 1, TEmailUt::SajatKliens},
    };
    for (const Eset& e : esetek) {
        for (int port : {25, 465, 587})
            EXPECT_EQ(EmailUtvalasztas(Kapcsolat(e.hitelesites, e.ssl, e.tlsMod, port)), e.ut)
                << e.hitelesites << ' ' << e.ssl << ' ' << e.tlsMod << ' ' << port;
    }
}

// A case of a table prints, and names its test, by its name.
template <typename Eset>
requires requires(Eset e)
{
    // Keeps the printer below away from types without this field, which would otherwise match the
    // template and fail to compile.
    e.nev;
}
// GoogleTest finds this function through the namespace of the printed type, so it has to stay in
// the same unnamed namespace as the case structs. Without it a failing case would be shown as raw
// bytes.
void PrintTo(const Eset& e, std::ostream* os)
{
    *os << e.nev;
}
// GoogleTest wants names that are unique within a table and made of letters, digits or
// underscores, so a new row needs a name of that form. The conversion is needed because a name
// generator must return a std::string.
const auto kEsetNev = [](const auto& i) { return std::string(i.param.nev); };

// authentication × SSL × TLS mode × port × what the server offers → sent or not, inside TLS
// or not, logged in or not. The server would take a login in the clear unless told otherwise,
// so a client that sent its password without TLS would show.
struct UtEset {
    const char* nev;
    // 0 sends without a login and 1 logs in. The value 2 has no row, since EmailUtvalasztas gives
    // it to the outside mailer.
    int hitelesites;
    bool ssl;
    int tlsMod;
    int port;
    SmtpMod szerver;
    bool authCsakTlsben;
    bool elkuldve;
    // Read only for rows that are sent; the test returns before this check when elkuldve is false.
    bool tls;
};

// Empty on purpose: the server is created inside the test body, so no recorded message or login
// carries over from one row to the next.
class SmtpUtak : public ::testing::TestWithParam<UtEset> {};

// Runs one row from connection to received message. The login check comes before the branch on
// elkuldve, so it also covers the rows that must fail. Those rows return early, because the later
// checks look into a message that does not exist for them.
TEST_P(SmtpUtak, SecuringAndLogin)
{
    const UtEset& e = GetParam();
    SmtpHelyettesBeallitas b;
    b.mod = e.szerver;
    b.authCsakTlsben = e.authCsakTlsben;
    SmtpHelyettes smtp(b);
    // Without a listening server the rows that expect a failed send would pass for the wrong
    // reason, so the test stops here.
    ASSERT_NE(smtp.port(), 0);
    const TEmailKapcsolat k = Kapcsolat(e.hitelesites, e.ssl, e.tlsMod, e.port);

    // The mapping must name the same host and port as the account; libcurl applies a
    // CURLOPT_CONNECT_TO entry only where both match.
    const TEmailKuldesEredmeny r = EmailKuldesIndy9(k, Uzenet(), smtp.Bekotes(kGep, e.port));

    // The client itself does not check the road, so this confirms that the row describes an
    // account the program would really give it.
    EXPECT_EQ(EmailUtvalasztas(k), TEmailUt::SajatKliens);
    EXPECT_EQ(r.Sikeres, e.elkuldve) << r.Reszletek.toStdString();
    const QList<teszt::SmtpLevel> levelek = smtp.Levelek();
    // No command ever carried the password outside TLS.
    for (const teszt::SmtpAuth& a : smtp.AuthParancsok()) {
        EXPECT_TRUE(a.tls) << a.mechanizmus.toStdString();
        // The client asks for AUTH=LOGIN in its login options, so no other mechanism may turn up
        // even if the server offers more.
        EXPECT_EQ(a.mechanizmus, QStringLiteral("LOGIN"));
    }
    if (!e.elkuldve) {
        EXPECT_EQ(r.Uzenet, kRovidHiba);
        EXPECT_FALSE(r.Reszletek.isEmpty());
        EXPECT_TRUE(levelek.isEmpty());
        // These rows fail because the server has no STARTTLS to offer. libcurl gives up at that
        // point, which comes before the login, so not even an attempt may be recorded.
        EXPECT_TRUE(smtp.AuthParancsok().isEmpty());
        return;
    }
    // The client fills Uzenet only on its failure path, so a text here would mean that a success
    // also went through Hiba.
    EXPECT_TRUE(r.Uzenet.isEmpty());
    // Stops the test when the list is empty, since first() on an empty list is not allowed.
    ASSERT_EQ(levelek.size(), 1);
    const teszt::SmtpLevel& l = levelek.first();
    EXPECT_EQ(l.tls, e.tls);
    if (l.tls) {
        // The client sets TLS 1.2 as the minimum and 1.3 as the maximum; which of the two is used
        // depends on the TLS libraries of the machine.
        EXPECT_TRUE(l.tlsVerzio == u"TLSv1.2" || l.tlsVerzio == u"TLSv1.3") << l.tlsVerzio.toStdString();
    }
    // Tells the two kinds of TLS apart: a connection encrypted from the first byte counts 0, an
    // upgraded one 1. Nincs25StartTls also expects 0, because the client leaves the offer unused
    // there.
    EXPECT_EQ(smtp.StartTlsSzam(), e.tls && e.szerver == SmtpMod::StartTls ? 1 : 0);
    if (e.hitelesites == 1) {
        EXPECT_EQ(l.login, QStringLiteral("iroda@pelda.hu"));
        ASSERT_EQ(smtp.Bejelentkezesek().size(), 1);
        EXPECT_TRUE(smtp.Bejelentkezesek().first().siker);
    } else {
        EXPECT_TRUE(l.login.isEmpty());
        EXPECT_TRUE(smtp.AuthParancsok().isEmpty());
    }
    EXPECT_EQ(l.cimzettek, QStringList{QStringLiteral("vevo@pelda.hu")});
}

// The columns follow the fields of UtEset, and the last three flags are easy to swap. Two rows
// show how the login alone changes the outcome: on port 25 without SSL, against a server with
// STARTTLS, Nincs25StartTls maps to Nincs and is sent in plain, while Normal25StartTls maps to
// StartTlsKell and is sent inside TLS.
INSTANTIATE_TEST_SUITE_P(Tablazat, SmtpUtak,
                         ::testing::Values(
                             // Implicit TLS on another port with SSL, in both TLS modes.
                             UtEset{"NormalSslTls10Port465", 1, true, 0, 465, SmtpMod::Tls, false, true, true},
                             UtEset{"NormalSslTls12Port465", 1, true, 1, 465, SmtpMod::Tls, false, true, true},
                             UtEset{"NincsSslTls12Port465", 0, true, 1, 465, SmtpMod::Tls, false, true, true},
                             // 587: plain first, STARTTLS when offered.
                             UtEset{"Normal587StartTls", 1, false, 0, 587, SmtpMod::StartTls, false, true, true},
                             UtEset{"Normal587StartTlsAuthCsakTlsben", 1, false, 0, 587, SmtpMod::StartTls, true, true,
                                    true},
                             UtEset{"NormalSsl587StartTls", 1, true, 1, 587, SmtpMod::StartTls, true, true, true},
                             UtEset{"Nincs587StartTls", 0, false, 0, 587, SmtpMod::StartTls, false, true, true},
                             UtEset{"Nincs587Sima", 0, false, 0, 587, SmtpMod::Sima, false, true, false},
                             // SSL on 587 needs STARTTLS; a login never goes in the clear.
                             UtEset{"NincsSsl587Sima", 0, true, 1, 587, SmtpMod::Sima, false, false, false},
                             UtEset{"NormalSsl587Sima", 1, true, 0, 587, SmtpMod::Sima, false, false, false},
                             UtEset{"Normal587Sima", 1, false, 0, 587, SmtpMod::Sima, false, false, false},
                             // Another port without SSL: plain, unless a login needs STARTTLS.
                             UtEset{"Nincs25Sima", 0, false, 0, 25, SmtpMod::Sima, false, true, false},
                             UtEset{"Nincs25StartTls", 0, false, 1, 25, SmtpMod::StartTls, false, true, false},
                             UtEset{"Normal25StartTls", 1, false, 0, 25, SmtpMod::StartTls, false, true, true},
                             UtEset{"Normal25Sima", 1, false, 1, 25, SmtpMod::Sima, false, false, false}),
                         kEsetNev);

// Checks the rule as a pure function. The eight rows are the product of login or not, SSL or not,
// and port 587 or another. Port 465 has no special part in it: SSL on port 25 gives Tls as well.
TEST(SmtpVedelem, TheRuleOfPortSslAndLogin)
{
    struct Eset {
        int hitelesites;
        bool ssl;
        int port;
        TSmtpVedelem vedelem;
    };
    const Eset esetek[] = {
        {0, false, 587, TSmtpVedelem::StartTlsHaVan},
        {0, true, 587, TSmtpVedelem::StartTlsKell},
        {1, false, 587, TSmtpVedelem::StartTlsKell},
        {1, true, 587, TSmtpVedelem::StartTlsKell},
        {0, true, 465, TSmtpVedelem::Tls},
        {1, true, 25, TSmtpVedelem::Tls},
        {0, false, 25, TSmtpVedelem::Nincs},
        {1, false, 25, TSmtpVedelem::StartTlsKell},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(SmtpVedelem(Kapcsolat(e.hitelesites, e.ssl, 0, e.port)), e.vedelem)
            << e.hitelesites << ' ' << e.ssl << ' ' << e.port;
}

} // namespace

namespace {

// A file of the test's own folder with the given bytes.
QString Fajl(const QTemporaryDir& d, const QString& nev, const QByteArray& adat)
{
    const QString ut = d.filePath(nev);
    // The file is flushed and closed when f goes out of scope on return, so the bytes are on disk
    // before the client opens the path.
    QFile f(ut);
    // An ASSERT macro returns without a value and cannot stand in a function that returns a
    // QString, so a failure is recorded here and the test goes on.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(adat);
    return ut;
}

// One message that uses nearly every field at once, so that the parts are also checked together:
// order of the parts, both ways of writing a file name, both outcomes of the character set choice,
// and the difference between envelope and headers.
TEST(SmtpUzenet, MixedWithAttachmentsFirstEncodedHeadersAndBccOnlyInTheEnvelope)
{
    SmtpHelyettes smtp({SmtpMod::StartTls});
    QTemporaryDir d;
    // Each byte value occurs once, including zero, CR, LF and those above 127, so any change made
    // to an attachment on its way would show.
    QByteArray binaris;
    for (int i = 0; i < 256; ++i)
        binaris.append(char(i));
    // An ASCII name goes out as a plain quoted parameter; the accented one below takes the
    // percent-encoded form of FajlnevParameter. The parser has to return both unchanged.
    const QString pdf = Fajl(d, QStringLiteral("szamla-2026-17.pdf"), binaris);
    const QString txt = Fajl(d, QStringLiteral("Számla ÁRVÍZTŰRŐ.txt"), QByteArray("első sor\r\n"));

    TEmailKapcsolat k = Kapcsolat(1, false, 0, 587);
    k.FeladoNev = QStringLiteral("Kovács Éva");
    k.Szervezet = QStringLiteral("Árvíztűrő Tükörfúrógép Kft.");
    TEmailUzenet u;
    u.Cimzettek = QStringList{QStringLiteral("vevo@pelda.hu"), QStringLiteral("penzugy@pelda.hu")};
    u.Masolat = QStringList{QStringLiteral("konyvelo@pelda.hu")};
    u.TitkosMasolat = QStringList{QStringLiteral("rejtett1@pelda.hu"), QStringLiteral("rejtett2@pelda.hu")};
    // Long enough to need several encoded words: 108 bytes in UTF-8. The first word shares its
    // line with the header name and holds (67 - 7 - 5) / 4 * 3 = 39 bytes, later ones (75 - 7 - 5)
    // / 4 * 3 = 45, so it takes three. The accents at the joins show that no character is split.
    u.Targy = QStringLiteral("Számla: 2026/17 – árvíztűrő tükörfúrógép, őszi szállítás, első részlet, ügyfélszám 4711");
    // A line with a single dot ends the message in SMTP. If the dot were not doubled on the way,
    // the server would cut the text here and take the rest for commands.
    u.SimaSzoveg = QStringLiteral("Tisztelt Ügyfelünk!\r\n.pont a sor elején\r\n.\r\nÜdvözlettel: Éva\r\n");
    u.HtmlSzoveg = QStringLiteral("<html><body><p>Tisztelt Ügyfelünk!</p></body></html>");
    u.Mellekletek = QStringList{pdf, txt};
    u.Prioritas = TEmailUzenet::Fontossag::Magas;
    u.OlvasasiVisszaigazolas = true;

    const TEmailKuldesEredmeny r = EmailKuldesIndy9(k, u, smtp.Bekotes(kGep, 587));
    ASSERT_TRUE(r.Sikeres) << r.Reszletek.toStdString();
    ASSERT_EQ(smtp.Levelek().size(), 1);
    const teszt::SmtpLevel l = smtp.Levelek().first();
    EXPECT_EQ(l.Hibak(), QStringList());

    // The envelope has every address, the headers none of the blind copies.
    EXPECT_EQ(l.felado, QStringLiteral("iroda@pelda.hu"));
    // The order counts as well: the client joins To, Cc and Bcc in this order and names the
    // recipients to the server one by one.
    EXPECT_EQ(l.cimzettek, u.Cimzettek + u.Masolat + u.TitkosMasolat);
    EXPECT_EQ(l.FejlecSzam(QStringLiteral("Bcc")), 0);
    // Searches the raw message, so a blind copy that slipped into a header of another name would
    // be noticed too. Both hidden addresses begin with this word.
    EXPECT_FALSE(l.nyers.contains("rejtett"));

    EXPECT_EQ(l.elemzes.value(QStringLiteral("feladoNev")).toString(), QStringLiteral("Kovács Éva"));
    EXPECT_EQ(l.elemzes.value(QStringLiteral("feladoCim")).toString(), QStringLiteral("iroda@pelda.hu"));
    EXPECT_EQ(l.Fejlec(QStringLiteral("To")), QStringLiteral("vevo@pelda.hu, penzugy@pelda.hu"));
    EXPECT_EQ(l.Fejlec(QStringLiteral("Cc")), QStringLiteral("konyvelo@pelda.hu"));
    EXPECT_EQ(l.Fejlec(QStringLiteral("Subject")), u.Targy);
    EXPECT_EQ(l.Fejlec(QStringLiteral("Organization")), QStringLiteral("Árvíztűrő Tükörfúrógép Kft."));
    // Kapcsolat takes the value from EmailLevelezoNev, so this literal also fixes what that
    // function returns.
    EXPECT_EQ(l.Fejlec(QStringLiteral("X-Mailer")), QStringLiteral("ZELMORAVIT Lendvor"));
    EXPECT_EQ(l.Fejlec(QStringLiteral("X-Priority")), QStringLiteral("1"));
    EXPECT_EQ(l.Fejlec(QStringLiteral("Disposition-Notification-To")), QStringLiteral("iroda@pelda.hu"));
    // The client does not write this header; libcurl adds it for a MIME message. Writing it in the
    // client as well could leave two of them.
    EXPECT_EQ(l.FejlecSzam(QStringLiteral("Mime-Version")), 1);
    // The client names the type and libcurl completes the same header with its boundary, so there
    // must be one line and not two.
    EXPECT_EQ(l.FejlecSzam(QStringLiteral("Content-Type")), 1);
    // The part after the at sign comes from the sender's address through Tartomany; the part
    // before it is a new UUID for each message.
    EXPECT_TRUE(l.Fejlec(QStringLiteral("Message-ID")).endsWith(QStringLiteral("@pelda.hu>")));
    const QJsonValue datum = l.elemzes.value(QStringLiteral("datum"));
    ASSERT_TRUE(datum.isDouble()) << l.Fejlec(QStringLiteral("Date")).toStdString();
    // Both sides are seconds since the epoch. Five minutes leave room for a slow run, yet an
    // offset wrong by one hour, 3600 seconds, still fails.
    EXPECT_LT(std::abs(datum.toDouble() - double(QDateTime::currentSecsSinceEpoch())), 300.0);

    // Encoded in the account's set where it holds the text; the subject has a dash it lacks.
    const QByteArray fej = l.NyersFejlecek();
    EXPECT_TRUE(fej.contains("From: =?ISO-8859-2?B?")) << fej.toStdString();
    EXPECT_TRUE(fej.contains("Organization: =?ISO-8859-2?B?")) << fej.toStdString();
    EXPECT_TRUE(fej.contains("Subject: =?UTF-8?B?")) << fej.toStdString();
    // Lines of encoded words stay within 76 characters; libcurl's own boundary line is longer.
    for (const QByteArray& sor : fej.split('\n')) {
        if (!sor.startsWith("Content-Type:")) {
            EXPECT_LE(sor.trimmed().size(), 76) << sor.toStdString();
        }
    }

    // The attachments stand before the two texts, all on one level. The first text/plain is the
    // .txt attachment, whose type comes from its extension; the second is the body.
    EXPECT_EQ(l.Szerkezet(), QStringLiteral("multipart/mixed[application/pdf,text/plain,text/plain,text/html]"));
    const QJsonArray r2 = l.Reszek();
    ASSERT_EQ(r2.size(), 4);
    const QJsonObject m1 = r2.at(0).toObject(), m2 = r2.at(1).toObject();
    const QJsonObject sima = r2.at(2).toObject(), html = r2.at(3).toObject();
    EXPECT_EQ(m1.value(QStringLiteral("fajlnev")).toString(), QStringLiteral("szamla-2026-17.pdf"));
    EXPECT_EQ(m1.value(QStringLiteral("elhelyezes")).toString(), QStringLiteral("attachment"));
    EXPECT_EQ(QByteArray::fromBase64(m1.value(QStringLiteral("adat")).toString().toLatin1()), binaris);
    EXPECT_EQ(m2.value(QStringLiteral("fajlnev")).toString(), QStringLiteral("Számla ÁRVÍZTŰRŐ.txt"));
    EXPECT_EQ(QByteArray::fromBase64(m2.value(QStringLiteral("adat")).toString().toLatin1()),
              QByteArray("első sor\r\n"));
    EXPECT_EQ(sima.value(QStringLiteral("charset")).toString(), QStringLiteral("ISO-8859-2"));
    // A body part carries no Content-Disposition; marked as an attachment, the text could be
    // listed as a file instead of being shown.
    EXPECT_EQ(sima.value(QStringLiteral("elhelyezes")).toString(), QString());
    // The lines that begin with a dot come through the dot stuffing whole.
    EXPECT_EQ(sima.value(QStringLiteral("szoveg")).toString(), u.SimaSzoveg);
    EXPECT_EQ(html.value(QStringLiteral("tipus")).toString(), QStringLiteral("text/html"));
    EXPECT_EQ(html.value(QStringLiteral("charset")).toString(), QStringLiteral("ISO-8859-2"));
    EXPECT_EQ(html.value(QStringLiteral("szoveg")).toString(), u.HtmlSzoveg);
}

// Sends three messages to one server and matches them with the rows by position, so the sends have
// to stay in the order of the table.
TEST(SmtpUzenet, AlternativeWithoutAttachmentsPriorityAndReceipt)
{
    struct Eset {
        TEmailUzenet::Fontossag prioritas;
        bool visszaigazolas;
        const char* xPriority; // nullptr: no such header
    };
    const Eset esetek[] = {
        {TEmailUzenet::Fontossag::Normal, false, nullptr},
        {TEmailUzenet::Fontossag::Alacsony, true, "5"},
        {TEmailUzenet::Fontossag::Magas, false, "1"},
    };
    SmtpHelyettes smtp({SmtpMod::Tls});
    for (const Eset& e : esetek) {
        TEmailUzenet u = Uzenet();
        u.Prioritas = e.prioritas;
        u.OlvasasiVisszaigazolas = e.visszaigazolas;
        ASSERT_TRUE(EmailKuldesIndy9(Kapcsolat(0, true, 0, 465), u, smtp.Bekotes(kGep, 465)).Sikeres);
    }
    const QList<teszt::SmtpLevel> levelek = smtp.Levelek();
    // Guards the at(i) calls below: a missing message would otherwise be read past the end of the
    // list.
    ASSERT_EQ(levelek.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const teszt::SmtpLevel& l = levelek.at(i);
        EXPECT_EQ(l.Szerkezet(), QStringLiteral("multipart/alternative[text/plain,text/html]"));
        EXPECT_EQ(l.Hibak(), QStringList());
        EXPECT_EQ(l.FejlecSzam(QStringLiteral("X-Priority")), esetek[i].xPriority ? 1 : 0) << i;
        if (esetek[i].xPriority) {
            EXPECT_EQ(l.Fejlec(QStringLiteral("X-Priority")), QString::fromLatin1(esetek[i].xPriority));
        }
        EXPECT_EQ(l.FejlecSzam(QStringLiteral("Disposition-Notification-To")), esetek[i].visszaigazolas ? 1 : 0);
        // Uzenet has no copy address, and the client leaves the header out instead of writing an
        // empty one.
        EXPECT_EQ(l.FejlecSzam(QStringLiteral("Cc")), 0);
        EXPECT_EQ(l.Fejlec(QStringLiteral("Subject")), QStringLiteral("Számla"));
    }
}

} // namespace

namespace {

// The bodies and the headers go in the account's set when it holds the text, else in UTF-8:
// nothing is lost either way.
TEST(SmtpUzenet, CharacterSetOfTheAccountOrUtf8WhenItLacksACharacter)
{
    // keszlet is what the account asks for and vart is the set that must be named in both bodies
    // and, for text beyond ASCII, in the subject.
    struct Eset {
        const char* keszlet;
        QString szoveg;
        const char* vart;
    };
    // The choice is made for a whole text, not per character: one letter that the set lacks moves
    // it to UTF-8. In "Vevő" it is the ő that ISO-8859-1 does not have. The unknown set fails when
    // iconv opens it, and the last row is refused earlier, by KeszletNevRendben, because CR, LF
    // and the blank are no token characters.
    const Eset esetek[] = {
        {"ISO-8859-2", QStringLiteral("Árvíztűrő tükörfúrógép"), "ISO-8859-2"},
        {"ISO-8859-2", QStringLiteral("Ár: 100 € „idézve”"), "UTF-8"},
        {"ISO-8859-1", QStringLiteral("Müller Straße"), "ISO-8859-1"},
        {"ISO-8859-1", QStringLiteral("Vevő"), "UTF-8"},
        {"ISO-8859-5", QStringLiteral("Счёт"), "ISO-8859-5"},
        {"US-ASCII", QStringLiteral("Szamla"), "US-ASCII"},
        {"US-ASCII", QStringLiteral("Számla"), "UTF-8"},
        {"UTF-8", QStringLiteral("Számla €"), "UTF-8"},
        {"NINCS-ILYEN-KESZLET", QStringLiteral("Számla"), "UTF-8"},
        // A stored value that would add a header line.
        {"ISO-8859-2\r\nX-Betoldott: 1", QStringLiteral("Számla"), "UTF-8"},
    };
    SmtpHelyettes smtp({SmtpMod::Sima});
    for (const Eset& e : esetek) {
        TEmailKapcsolat k = Kapcsolat(0, false, 0, 25);
        k.Karakterkeszlet = QString::fromLatin1(e.keszlet);
        TEmailUzenet u = Uzenet();
        u.Targy = e.szoveg;
        u.SimaSzoveg = e.szoveg + QStringLiteral("\r\n");
        // The same text goes into the subject and both bodies, because the client chooses a set
        // for each of them separately; the markup adds nothing but ASCII and cannot change the
        // choice.
        u.HtmlSzoveg = QStringLiteral("<p>") + e.szoveg + QStringLiteral("</p>");
        ASSERT_TRUE(EmailKuldesIndy9(k, u, smtp.Bekotes(kGep, 25)).Sikeres) << e.keszlet;
    }
    const QList<teszt::SmtpLevel> levelek = smtp.Levelek();
    ASSERT_EQ(levelek.size(), qsizetype(std::size(esetek)));
    for (qsizetype i = 0; i < levelek.size(); ++i) {
        const Eset& e = esetek[i];
        const teszt::SmtpLevel& l = levelek.at(i);
        const QJsonArray r = l.Reszek();
        ASSERT_EQ(r.size(), 2) << e.keszlet;
        EXPECT_EQ(r.at(0).toObject().value(QStringLiteral("charset")).toString(), QString::fromLatin1(e.vart))
            << e.keszlet;
        EXPECT_EQ(r.at(1).toObject().value(QStringLiteral("charset")).toString(), QString::fromLatin1(e.vart))
            << e.keszlet;
        EXPECT_EQ(r.at(0).toObject().value(QStringLiteral("szoveg")).toString(), e.szoveg + QStringLiteral("\r\n"));
        EXPECT_EQ(l.Fejlec(QStringLiteral("Subject")), e.szoveg) << e.keszlet;
        EXPECT_EQ(l.FejlecSzam(QStringLiteral("X-Betoldott")), 0);
        EXPECT_EQ(l.Hibak(), QStringList()) << e.keszlet;
        // Takes two comparisons. Letters outside Latin-1, such as ő, do not survive the round trip
        // and fail the first. Accents inside Latin-1 pass it but need two bytes in UTF-8: "Müller
        // Straße" has 13 bytes in one and 15 in the other.
        const bool ascii = e.szoveg == QString::fromLatin1(e.szoveg.toLatin1())
                           && e.szoveg.toLatin1().size() == e.szoveg.toUtf8().size();
        // A plain ASCII subject is written as it is, without encoded words, so there is no set
        // name to look for.
        if (!ascii) {
            EXPECT_TRUE(l.NyersFejlecek().contains("Subject: =?" + QByteArray(e.vart) + "?B?")) << e.keszlet;
        }
    }
}

// A header value is one line: a line break becomes a blank and cannot start a header.
// The display name is quoted where it holds a special character.
TEST(SmtpUzenet, LineBreaksInHeaderValuesBecomeBlanks)
{
    SmtpHelyettes smtp({SmtpMod::Sima});
    struct Eset {
        QString targy, nev, szervezet;
        QString vartTargy, vartNev, vartSzervezet;
    };
    // The first row stays ASCII and the second goes through encoded words, since the breaks must
    // vanish on both paths. CR LF gives one blank, but two LF give two, as in "Árvíz  Kft.". The
    // third row needs a quoted name: Nev doubles the backslash first and escapes the quotes after
    // it; the other way round it would double the backslashes it had just added.
    const Eset esetek[] = {
        {QStringLiteral("Hello\r\nBcc: titkos@pelda.hu"), QStringLiteral("Iroda\nX-Egy: 1"),
         QStringLiteral("Teszt\rX-Ketto: 2"), QStringLiteral("Hello Bcc: titkos@pelda.hu"),
         QStringLiteral("Iroda X-Egy: 1"), QStringLiteral("Teszt X-Ketto: 2")},
        {QStringLiteral("Első sor\r\nBcc: titkos@pelda.hu"), QStringLiteral("Kovács\r\nÉva"),
         QStringLiteral("Árvíz\n\nKft."), QStringLiteral("Első sor Bcc: titkos@pelda.hu"), QStringLiteral("Kovács Éva"),
         QStringLiteral("Árvíz  Kft.")},
        {QStringLiteral("Ajánlat"), QStringLiteral("Teszt, \"Iroda\" (Kft.) \\ 2"), QStringLiteral("Teszt Kft."),
         QStringLiteral("Ajánlat"), QStringLiteral("Teszt, \"Iroda\" (Kft.) \\ 2"), QStringLiteral("Teszt Kft.")},
    };
    for (const Eset& e : esetek) {
        TEmailKapcsolat k = Kapcsolat(0, false, 0, 25);
        k.FeladoNev = e.nev;
        k.Szervezet = e.szervezet;
        TEmailUzenet u = Uzenet();
        u.Targy = e.targy;
        ASSERT_TRUE(EmailKuldesIndy9(k, u, smtp.Bekotes(kGep, 25)).Sikeres);
    }
    const QList<teszt::SmtpLevel> levelek = smtp.Levelek();
    ASSERT_EQ(levelek.size(), qsizetype(std::size(esetek)));
    for (qsizetype i = 0; i < levelek.size(); ++i) {
        const teszt::SmtpLevel& l = levelek.at(i);
        EXPECT_EQ(l.Fejlec(QStringLiteral("Subject")), esetek[i].vartTargy);
        EXPECT_EQ(l.elemzes.value(QStringLiteral("feladoNev")).toString(), esetek[i].vartNev);
        EXPECT_EQ(l.Fejlec(QStringLiteral("Organization")), esetek[i].vartSzervezet);
        for (const char* nev : {"Bcc", "X-Egy", "X-Ketto"})
            EXPECT_EQ(l.FejlecSzam(QString::fromLatin1(nev)), 0) << nev;
        // The text after the line break names a further recipient, so the envelope is checked as
        // well as the headers.
        EXPECT_EQ(l.cimzettek, QStringList{QStringLiteral("vevo@pelda.hu")});
        EXPECT_EQ(l.Hibak(), QStringList());
    }
}

// An address that could break an SMTP command or add a recipient stops the send before it
// connects.
TEST(SmtpKuldes, AddressesThatWouldBreakTheEnvelopeAreRefused)
{
    SmtpHelyettes smtp({SmtpMod::Sima});
    // Each entry trips CimRendben on something else: line breaks, angle brackets, a comma, a blank
    // and finally an empty address.
    const QString rossz[] = {
        QStringLiteral("vevo@pelda.hu\r\nRCPT TO:<masik@pelda.hu>"),
        QStringLiteral("<vevo@pelda.hu>"),
        QStringLiteral("vevo@pelda.hu, masik@pelda.hu"),
        QStringLiteral("vevo @pelda.hu"),
        QString(),
    };
    for (const QString& cim : rossz) {
        // The four places are the sender, To, Cc and Bcc. A bad recipient is added next to the
        // good one of Uzenet, so the test also shows that one bad address stops the send for
        // everybody.
        for (int mezo = 0; mezo < 4; ++mezo) {
            TEmailKapcsolat k = Kapcsolat(0, false, 0, 25);
            TEmailUzenet u = Uzenet();
            if (mezo == 0)
                k.FeladoCim = cim;
            else if (mezo == 1)
                u.Cimzettek << cim;
            else if (mezo == 2)
                u.Masolat << cim;
            else
                u.TitkosMasolat << cim;
            const TEmailKuldesEredmeny r = EmailKuldesIndy9(k, u, smtp.Bekotes(kGep, 25));
            EXPECT_FALSE(r.Sikeres) << cim.toStdString() << ' ' << mezo;
            EXPECT_EQ(r.Uzenet, kRovidHiba);
        }
    }
    // The addresses are in order here, but the three lists together are empty, which the client
    // reports before it creates its libcurl handle.
    TEmailUzenet nincsCimzett = Uzenet();
    nincsCimzett.Cimzettek.clear();
    EXPECT_FALSE(EmailKuldesIndy9(Kapcsolat(0, false, 0, 25), nincsCimzett, smtp.Bekotes(kGep, 25)).Sikeres);
    // Covers the 21 sends above in one check: five addresses in four places, and the message
    // without a recipient.
    EXPECT_TRUE(smtp.Levelek().isEmpty());
}

// One send that has to fail. There is no column for the expected result: the test derives its
// extra checks from the certificate, the silence, the TLS flag and the password.
struct HibaEset {
    const char* nev;
    SmtpMod mod;
    // Sajat passes the client's check. Idegen is issued by a CA the client does not know, and
    // MasNev names another host.
    SmtpTanusitvany tanusitvany;
    SmtpCsend csend;
    int port;
    bool ssl;
    // A value other than the password of Kapcsolat marks the row as a refused login, and the test
    // then expects exactly one attempt.
    const char* jelszo;
    bool szerverNelkul; // nothing listens where the host points
    // Last and with a default, so that rows which do not care can leave it out.
    bool regiTls = false;
};

class SmtpHibak : public ::testing::TestWithParam<HibaEset> {};

// Every failure gives the short text, the technical cause and no message; nothing waits past
// the time-out; a certificate that does not verify gets no login.
TEST_P(SmtpHibak, ShortTextCauseAndNoWaitPastTheTimeout)
{
    const HibaEset& e = GetParam();
    SmtpHelyettesBeallitas b;
    b.mod = e.mod;
    b.tanusitvany = e.tanusitvany;
    b.csend = e.csend;
    b.regiTls = e.regiTls;
    SmtpHelyettes smtp(b);
    ASSERT_NE(smtp.port(), 0);
    // Always an account with a login, so that a password sent too early would show up among the
    // recorded commands.
    TEmailKapcsolat k = Kapcsolat(1, e.ssl, 0, e.port);
    k.Jelszo = QString::fromUtf8(e.jelszo);
    // Short where the server falls silent; the others may take their time on a busy machine.
    k.IdokorlatMs = e.csend == SmtpCsend::Nincs ? 5000 : 1000;
    // A copy that the unreachable row changes below. Only the mapping is replaced and the CA file
    // stays, so the refused connection is the one difference.
    TSmtpBekotes bekotes = smtp.Bekotes(kGep, e.port);
    if (e.szerverNelkul)
        bekotes.Csatlakozas = QStringList{
            QStringLiteral("%1:%2:127.0.0.1:%3").arg(kGep).arg(e.port).arg(teszt::SzabadPort())};

    QElapsedTimer ido;
    ido.start();
    const TEmailKuldesEredmeny r = EmailKuldesIndy9(k, Uzenet(), bekotes);
    // The silent rows must end within 1000 + 4000 ms and the others within 5000 + 4000. The extra
    // four seconds cover a busy machine and the rounding of the reply time-out to whole seconds.
    EXPECT_LT(ido.elapsed(), k.IdokorlatMs + 4000);
    EXPECT_FALSE(r.Sikeres);
    EXPECT_EQ(r.Uzenet, kRovidHiba);
    EXPECT_FALSE(r.Reszletek.isEmpty());
    // In the excepted row the silence falls around the message itself, so the server may already
    // hold it although the client has to report a failure.
    if (e.csend != SmtpCsend::Data) {
        EXPECT_TRUE(smtp.Levelek().isEmpty());
    }
    // The login follows the TLS handshake. With a refused certificate or protocol version the
    // handshake never completes, so no AUTH command may have been sent.
    if (e.tanusitvany != SmtpTanusitvany::Sajat || e.regiTls) {
        EXPECT_TRUE(smtp.AuthParancsok().isEmpty());
    }
    // Wrapped in a QByteArray because comparing two char pointers would compare addresses and not
    // the texts.
    if (QByteArray(e.jelszo) != "Jó jelszó 1") {
        ASSERT_EQ(smtp.Bejelentkezesek().size(), 1);
        EXPECT_FALSE(smtp.Bejelentkezesek().first().siker);
    }
}

// The certificate and version rows come in pairs, once with TLS from the first byte and once with
// STARTTLS, because the checks must hold on both paths. The foreign CA fails the peer check, the
// other host name the host check. NemUdvozol uses a server without STARTTLS, which does not
// matter: it falls silent before it could offer anything.
INSTANTIATE_TEST_SUITE_P(Tablazat, SmtpHibak,
                         ::testing::Values(HibaEset{"ElerhetetlenGep", SmtpMod::Tls, SmtpTanusitvany::Sajat,
                                                    SmtpCsend::Nincs, 465, true, "Jó jelszó 1", true},
                                           HibaEset{"RosszJelszo", SmtpMod::StartTls, SmtpTanusitvany::Sajat,
                                                    SmtpCsend::Nincs, 587, false, "Rossz jelszó", false},
                                           HibaEset{"IdegenCaTls", SmtpMod::Tls, SmtpTanusitvany::Idegen,
                                                    SmtpCsend::Nincs, 465, true, "Jó jelszó 1", false},
                                           HibaEset{"IdegenCaStartTls", SmtpMod::StartTls, SmtpTanusitvany::Idegen,
                                                    SmtpCsend::Nincs, 587, false, "Jó jelszó 1", false},
                                           HibaEset{"MasGepnevTls", SmtpMod::Tls, SmtpTanusitvany::MasNev,
                                                    SmtpCsend::Nincs, 465, true, "Jó jelszó 1", false},
                                           HibaEset{"MasGepnevStartTls", SmtpMod::StartTls, SmtpTanusitvany::MasNev,
                                                    SmtpCsend::Nincs, 587, true, "Jó jelszó 1", false},
                                           // Both TLS modes of the account need TLS 1.2 or newer.
                                           HibaEset{"Tls11Tls", SmtpMod::Tls, SmtpTanusitvany::Sajat, SmtpCsend::Nincs,
                                                    465, true, "Jó jelszó 1", false, true},
                                           HibaEset{"Tls11StartTls", SmtpMod::StartTls, SmtpTanusitvany::Sajat,
                                                    SmtpCsend::Nincs, 587, true, "Jó jelszó 1", false, true},
                                           HibaEset{"NemUdvozol", SmtpMod::Sima, SmtpTanusitvany::Sajat,
                                                    SmtpCsend::Udvozles, 587, false, "Jó jelszó 1", false},
                                           HibaEset{"NemValaszolAzUzenetre", SmtpMod::Tls, SmtpTanusitvany::Sajat,
                                                    SmtpCsend::Data, 465, true, "Jó jelszó 1", false}),
                         kEsetNev);

TEST(SmtpKuldes, GoogleSenderGetsTheLongTextAndAnEmptyHostStops)
{
    TEmailKapcsolat k = Kapcsolat(1, true, 0, 465);
    // Written in mixed case, because the longer text must depend on the domain and not on how it
    // was typed.
    k.FeladoCim = QStringLiteral("Valaki@GMail.COM");
    // No CA file is set: nothing listens on the mapped port, so the attempt ends before any
    // certificate is seen.
    TSmtpBekotes sehova;
    sehova.Csatlakozas = QStringList{QStringLiteral("%1:465:127.0.0.1:%2").arg(kGep).arg(teszt::SzabadPort())};
    const TEmailKuldesEredmeny r = EmailKuldesIndy9(k, Uzenet(), sehova);
    EXPECT_FALSE(r.Sikeres);
    EXPECT_EQ(r.Uzenet,
              QStringLiteral("Az üzenet elküldése nem sikerült!\rA Beállítások gombra kattintva ellenőrizze a "
                             "levélfiók beállításait (pl. portszám: 587)! \r\rLépjen be GMAIL fiókjába és a "
                             "Beállítások\\Fiókok\\Biztonság résznél kapcsolja be a kétlépcsős azonosítást és "
                             "generáljon alkalmazás jelszót, majd ezt a jelszót adja meg az e-mail küldéshez!"));

    k = Kapcsolat(0, false, 0, 25);
    // The client trims the host before it tests for an empty one, so blanks alone are refused
    // before anything is started.
    k.Kiszolgalo = QStringLiteral("  ");
    const TEmailKuldesEredmeny ures = EmailKuldesIndy9(k, Uzenet(), sehova);
    EXPECT_FALSE(ures.Sikeres);
    EXPECT_EQ(ures.Uzenet, kRovidHiba);
}

// The local address and port, the greeting name and a password beyond ASCII (as UTF-8).
TEST(SmtpKuldes, LocalAddressPortGreetingNameAndLogin)
{
    // Reads the settings back from the server's side of the connection, which shows that libcurl
    // used them and did not merely accept them.
    SmtpHelyettes smtp({SmtpMod::StartTls});
    TEmailKapcsolat k = Kapcsolat(1, true, 1, 587);
    // Differs from the usual loopback address, so the server can only see it if the client really
    // bound to it.
    k.HelyiCim = QStringLiteral("127.0.0.2");
    // The client allows a range of a single port, so it either uses this one or fails; it never
    // moves on to the next.
    k.HelyiPort = teszt::SzabadPort();
    k.KoszontoNev = QStringLiteral("KONYVELES2");
    const TEmailKuldesEredmeny r = EmailKuldesIndy9(k, Uzenet(), smtp.Bekotes(kGep, 587));
    ASSERT_TRUE(r.Sikeres) << r.Reszletek.toStdString();
    ASSERT_EQ(smtp.Levelek().size(), 1);
    const teszt::SmtpLevel l = smtp.Levelek().first();
    EXPECT_EQ(l.partnerCim, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(l.partnerPort, k.HelyiPort);
    // The name travels as the path of the URL, from which libcurl takes its greeting.
    EXPECT_EQ(l.koszontes, QStringLiteral("KONYVELES2"));
    EXPECT_TRUE(l.ehlo);
    EXPECT_EQ(l.login, QStringLiteral("iroda@pelda.hu"));
}

// libcurl always greets with EHLO first; a server that refuses it gets HELO with the same name.
TEST(SmtpKuldes, HeloWhenTheServerRefusesEhlo)
{
    SmtpHelyettesBeallitas b;
    b.csakHelo = true;
    SmtpHelyettes smtp(b);
    TEmailKapcsolat k = Kapcsolat(0, false, 0, 25);
    // The client does not read this field. The HELO below comes from the server's refusal alone,
    // which csakHelo arranges.
    k.UseEhlo = QStringLiteral("0");
    const TEmailKuldesEredmeny r = EmailKuldesIndy9(k, Uzenet(), smtp.Bekotes(kGep, 25));
    ASSERT_TRUE(r.Sikeres) << r.Reszletek.toStdString();
    ASSERT_EQ(smtp.Levelek().size(), 1);
    EXPECT_FALSE(smtp.Levelek().first().ehlo);
    EXPECT_EQ(smtp.Levelek().first().koszontes, QStringLiteral("IRODAGEP"));
}

// A readable file comes first, so the message is already partly built when the missing one is met.
// The client returns before curl_easy_perform and does not send a message with an attachment left
// out.
TEST(SmtpKuldes, AnAttachmentThatCannotBeReadStopsTheSend)
{
    SmtpHelyettes smtp({SmtpMod::Sima});
    QTemporaryDir d;
    TEmailUzenet u = Uzenet();
    u.Mellekletek = QStringList{Fajl(d, QStringLiteral("megvan.pdf"), "%PDF-1.4"),
                                d.filePath(QStringLiteral("nincs.pdf"))};
    const TEmailKuldesEredmeny r = EmailKuldesIndy9(Kapcsolat(0, false, 0, 25), u, smtp.Bekotes(kGep, 25));
    EXPECT_FALSE(r.Sikeres);
    EXPECT_EQ(r.Uzenet, kRovidHiba);
    EXPECT_TRUE(r.Reszletek.contains(QStringLiteral("nincs.pdf"))) << r.Reszletek.toStdString();
    EXPECT_TRUE(smtp.Levelek().isEmpty());
}

// The account as the settings hold it: the stored password decrypted, the character set the
// text before the first blank, the values without an editor and "TimeOut" in another case.
TEST(SmtpKuldes, TheAccountFromTheSettings)
{
    // Declared first and therefore destroyed last, so it is in place for each save and load of
    // settings in the test.
    teszt::TesztBeallitasok beallitasok;
    TEmailFiok f;
    f.FeladoEmail = QStringLiteral("iroda@pelda.hu");
    f.FeladoNev = QStringLiteral("Kovács Éva");
    f.Kiszolgalo = kGep;
    f.Felhasznalo = QStringLiteral("iroda@pelda.hu");
    f.Jelszo = QStringLiteral("Jó jelszó 1");
    f.Port = QStringLiteral("587");
    f.SSL = QStringLiteral("1");
    f.TLSMODE = QStringLiteral("1");
    // The number 905 links the saved account with the entries that Ir writes under names ending in
    // CEG905 and with both loads below; they have to stay the same.
    ASSERT_TRUE(EmailFiokMentes(905, f));
    auto Ir = [](const char* nev, const char* ertek) {
        SetRegFuggo(true, QStringLiteral("E-mail"), QString::fromUtf8(nev) + QStringLiteral(" CEG905"),
                    QString::fromUtf8(ertek));
    };
    Ir("HeloName", "FIOKGEP");
    Ir("BoundIP", "127.0.0.2");

    // Loaded after the Ir calls, since values written later do not reach an account already read.
    // The second argument becomes the organization.
    const TEmailKapcsolat k = EmailKapcsolatParameterek(EmailFiokBetoltes(905), QStringLiteral("Teszt Kft."));
    ASSERT_EQ(EmailUtvalasztas(k), TEmailUt::SajatKliens);
    {
        SmtpHelyettes smtp({SmtpMod::StartTls, true});
        const TEmailKuldesEredmeny r = EmailKuldesIndy9(k, Uzenet(), smtp.Bekotes(kGep, 587));
        ASSERT_TRUE(r.Sikeres) << r.Reszletek.toStdString();
        ASSERT_EQ(smtp.Levelek().size(), 1);
        const teszt::SmtpLevel l = smtp.Levelek().first();
        EXPECT_TRUE(l.tls);
        EXPECT_EQ(l.login, QStringLiteral("iroda@pelda.hu"));
        EXPECT_EQ(l.koszontes, QStringLiteral("FIOKGEP"));
        EXPECT_EQ(l.partnerCim, QStringLiteral("127.0.0.2"));
        EXPECT_EQ(l.Reszek().at(0).toObject().value(QStringLiteral("charset")).toString(),
                  QStringLiteral("ISO-8859-2"));
        EXPECT_EQ(l.Fejlec(QStringLiteral("Organization")), QStringLiteral("Teszt Kft."));
        EXPECT_EQ(l.elemzes.value(QStringLiteral("feladoNev")).toString(), QStringLiteral("Kovács Éva"));
    }

    // The value counts as seconds: the limit below is 1000 ms plus the usual allowance. The
    // client's own fallback of 20000 ms would exceed it, so a setting that was not found would
    // show.
    Ir("TimeOut", "1");
    SmtpHelyettesBeallitas csendes;
    csendes.csend = SmtpCsend::Udvozles;
    SmtpHelyettes smtp(csendes);
    QElapsedTimer ido;
    ido.start();
    // Loads the account again because k was filled before the time-out was written.
    const TEmailKuldesEredmeny r = EmailKuldesIndy9(EmailKapcsolatParameterek(EmailFiokBetoltes(905), {}), Uzenet(),
                                                    smtp.Bekotes(kGep, 587));
    EXPECT_FALSE(r.Sikeres);
    EXPECT_LT(ido.elapsed(), 1000 + 4000);
}

// A server that stops reading the body: the send stops once nothing has moved for the
// time-out, with the attachment too large for the buffers between the two.
TEST(SmtpKuldes, AStalledBodyStopsAfterTheTimeout)
{
    SmtpHelyettesBeallitas b;
    b.csend = SmtpCsend::Torzs;
    SmtpHelyettes smtp(b);
    QTemporaryDir d;
    TEmailUzenet u = Uzenet();
    // 16 MiB grow by a third in base64, to more than 22 million bytes.
    u.Mellekletek = QStringList{Fajl(d, QStringLiteral("nagy.bin"), QByteArray(16 * 1024 * 1024, 'x'))};
    TEmailKapcsolat k = Kapcsolat(0, false, 0, 25);
    // The reply time-out does not help while the body is going out; HaladasFigyelo ends the send
    // once the count of sent bytes has stood still for longer than this. While nothing moves
    // libcurl calls it about once a second, so the stop comes somewhat after the limit, and the
    // check below leaves room for that.
    k.IdokorlatMs = 1000;
    QElapsedTimer ido;
    ido.start();
    const TEmailKuldesEredmeny r = EmailKuldesIndy9(k, u, smtp.Bekotes(kGep, 25));
    EXPECT_FALSE(r.Sikeres);
    EXPECT_EQ(r.Uzenet, kRovidHiba);
    EXPECT_LT(ido.elapsed(), 1000 + 4000);
}

} // namespace
