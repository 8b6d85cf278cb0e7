#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "core/cp1250.h"
#include "core/regbeallitas.h"
#include "core/szovegrutinok.h"
#include "core/titok.h"
#include "email/levelkuldoatadas.h"
#include "tests/common/tesztbeallitasok.h"

namespace {

const QString kSikertelen = QStringLiteral(
    "Az üzenet elküldése nem sikerült!\rA Beállítások gombra kattintva ellenőrizze a levélfiók beállításait!");
// The path of the hand-off file follows directly, so a refused folder "/x" ends the text with
// "/x/set-42.dat".
const QString kJogosultsag = QStringLiteral("A mappába írási jogosultság szükséges: ");
// Expected for two different failures before the start: the file could not be written whole, or
// the password could not be obscured.
const QString kOsszeallitas = QStringLiteral("Hiba történt a levél összeállításakor!");

// kFiokSorok and kFeladoSorok repeat these values byte for byte, so a change here needs the same
// change there. Jelszo stays unset, and AnswersOfTheMailer relies on that when it expects an empty
// password in the file.
TEmailKapcsolat Kapcsolat()
{
    TEmailKapcsolat k;
    k.Levelezo = QStringLiteral("ZELMORAVIT Lendvor");
    k.Kiszolgalo = QStringLiteral("smtp.pelda.hu");
    k.Felhasznalo = QStringLiteral("iroda@pelda.hu");
    k.Port = 465;
    // Of the values tested, only 2 adds the line "S.OAuth2: 1"; with 1 there is no such line.
    k.Hitelesites = 1;
    k.KoszontoNev = QStringLiteral("IRODAGEP1");
    k.IdokorlatMs = 20000;
    k.UseEhlo = QStringLiteral("1");
    k.SSL = true;
    k.TlsMod = 1;
    k.Karakterkeszlet = QStringLiteral("ISO-8859-2");
    k.FeladoCim = QStringLiteral("iroda@pelda.hu");
    k.FeladoNev = QStringLiteral("Pelda Iroda");
    k.Szervezet = QStringLiteral("Példa Kft.");
    return k;
}

// Copies, attachments, receipt and priority keep their defaults, which the first case expects as
// empty lists, "0" and "mpNormal".
TEmailUzenet Uzenet()
{
    TEmailUzenet u;
    u.Cimzettek = QStringList{QStringLiteral("vevo@ceg.hu")};
    u.Targy = QStringLiteral("Számla 2024/0001");
    // Two body lines that end with a line break, then the footer with its two.
    u.SimaSzoveg = QStringLiteral("Tisztelt Partnerünk!\r\nMellékelten küldjük számláját.\r\n\r\n\r\n"
                                  "ZELMORAVIT Lendvor számlázó");
    u.HtmlSzoveg = QStringLiteral("<html><body><p>Tisztelt Partnerünk!</p></body></html>");
    return u;
}

// The account lines of Kapcsolat() with an empty password.
const QByteArray kFiokSorok("S.MailAgent: ZELMORAVIT Lendvor\r\n"
                            "S.Host: smtp.pelda.hu\r\n"
                            "S.Username: iroda@pelda.hu\r\n"
                            "S.Password: \r\n"
                            "S.Port: 465\r\n"
                            "S.HeloName: IRODAGEP1\r\n"
                            "S.ReadTimeOut: 20000\r\n"
                            "S.UseEhlo: 1\r\n");
// A hex escape takes in each hex digit that follows it. "\xE9" may stand before "lda" because "l"
// is none, but "\xE1" before "cs" needs a split literal, as in the recipients of the second case.
const QByteArray kFeladoSorok("M.From.Address: iroda@pelda.hu\r\n"
                              "M.From.Name: Pelda Iroda\r\n"
                              "M.Organization: P\xE9lda Kft.\r\n");
// Both bodies end with CR LF although neither text in Uzenet() does. The plain body is the one
// value that spans lines, and the "M.BodyHtml: " key marks its end.
const QByteArray kAlapTorzs("M.BodyPlain: Tisztelt Partner\xFCnk!\r\n"
                            "Mell\xE9kelten k\xFCldj\xFCk sz\xE1ml\xE1j\xE1t.\r\n"
                            "\r\n"
                            "\r\n"
                            "ZELMORAVIT Lendvor sz\xE1ml\xE1z\xF3\r\n"
                            "M.BodyHtml: <html><body><p>Tisztelt Partner\xFCnk!</p></body></html>\r\n");

// One row of the table: beallitas changes newly made defaults, rejtettJelszo is passed on as it
// is, and vart is the whole file, so a moved or added field fails too.
struct FajlEset {
    const char* nev;
    std::function<void(TEmailKapcsolat&, TEmailUzenet&)> beallitas;
    QString rejtettJelszo;
    QByteArray vart;
};

TEST(LevelkuldoAtadasFajl, ExpectedBytesOfTheEdgeCases)
{
    const std::vector<FajlEset> esetek{
        {"normal login, no attachment, empty copy fields, two-line body",
         [](TEmailKapcsolat&, TEmailUzenet&) {},
         {},
         kFiokSorok + kFeladoSorok
             + "M.Recipients: vevo@ceg.hu\r\n"
               "M.CCList: \r\n"
               "M.BCCList: \r\n"
               "M.Subject: Sz\xE1mla 2024/0001\r\n"
               "M.Charset: ISO-8859-2\r\n"
               "M.ReceiptRecipient: 0\r\n"
               "M.Priority: mpNormal\r\n"
               "M.AttachmentCount: 0\r\n"
             + kAlapTorzs},
        {"OAuth 2.0, attachments, copies, receipt, highest priority",
         [](TEmailKapcsolat& k, TEmailUzenet& u) {
             k.Hitelesites = 2;
             k.Port = 587;
             k.IdokorlatMs = 45000;
             k.UseEhlo = QStringLiteral("0");
             k.Karakterkeszlet = QStringLiteral("UTF-8");
             u.Cimzettek << QStringLiteral("\"Kovács Éva\" <eva@ceg.hu>");
             u.Masolat = QStringList{QStringLiteral("a@b.hu"), QStringLiteral("c@d.hu")};
             u.TitkosMasolat = QStringList{QStringLiteral("konyveles@pelda.hu")};
             u.Mellekletek = QStringList{QStringLiteral("/home/iroda/Dokumentumok/számla 1.pdf"),
                                         QStringLiteral("/tmp/b.xml")};
             u.OlvasasiVisszaigazolas = true;
             u.Prioritas = TEmailUzenet::Fontossag::Magas;
         },
         QStringLiteral("ZT1:abc+/="),
         "S.MailAgent: ZELMORAVIT Lendvor\r\n"
         "S.Host: smtp.pelda.hu\r\n"
         "S.Username: iroda@pelda.hu\r\n"
         "S.Password: ZT1:abc+/=\r\n"
         "S.Port: 587\r\n"
         "S.HeloName: IRODAGEP1\r\n"
         "S.ReadTimeOut: 45000\r\n"
         "S.UseEhlo: 0\r\n"
         "S.OAuth2: 1\r\n"
             + kFeladoSorok
             + "M.Recipients: vevo@ceg.hu, \"Kov\xE1"
               "cs \xC9va\" <eva@ceg.hu>\r\n"
               "M.CCList: a@b.hu, c@d.hu\r\n"
               "M.BCCList: konyveles@pelda.hu\r\n"
               "M.Subject: Sz\xE1mla 2024/0001\r\n"
               "M.Charset: UTF-8\r\n"
               "M.ReceiptRecipient: 1\r\n"
               "M.Priority: mpHighest\r\n"
               "M.AttachmentCount: 2\r\n"
               "M.Attachment1: /home/iroda/Dokumentumok/sz\xE1mla 1.pdf\r\n"
               "M.Attachment2: /tmp/b.xml\r\n"
             + kAlapTorzs},
        {"line breaks inside one-line values, forged ends of the plain body, lowest priority",
         [](TEmailKapcsolat& k, TEmailUzenet& u) {
             // Written unchanged, this value would add a second "S.Port" line. The CR LF pair
             // becomes one blank, so the host line reads "smtp.pelda.hu S.Port: 25" and the real
             // port follows.
             k.Kiszolgalo = QStringLiteral("smtp.pelda.hu\r\nS.Port: 25");
             k.FeladoNev = QStringLiteral("Pelda\nIroda");
             u.Cimzettek = QStringList{QStringLiteral("vevo@ceg.hu\r")};
             u.Targy = QStringLiteral("Számla\r\nM.BCCList: titok@tamado.hu");
             u.Mellekletek = QStringList{QStringLiteral("/tmp/a\nb.pdf")};
             u.Prioritas = TEmailUzenet::Fontossag::Alacsony;
             // The plain body keeps its breaks, so a line that begins with "M.BodyHtml:" could end
             // it early. Such a line gets a blank in front, whatever its case; "M.BodyHtmlx" has
             // no colon and stays. The lone CR and LF come out as CR LF.
             u.SimaSzoveg = QStringLiteral("Első\nM.BodyHtml: <b>hamis</b>\rm.bodyhtml: kicsi\r\nM.BodyHtmlx\r\nvége");
             u.HtmlSzoveg = QStringLiteral("<p>a</p>\r\n<p>b</p>\n");
         },
         {},
         "S.MailAgent: ZELMORAVIT Lendvor\r\n"
         "S.Host: smtp.pelda.hu S.Port: 25\r\n"
         "S.Username: iroda@pelda.hu\r\n"
         "S.Password: \r\n"
         "S.Port: 465\r\n"
         "S.HeloName: IRODAGEP1\r\n"
         "S.ReadTimeOut: 20000\r\n"
         "S.UseEhlo: 1\r\n"
         "M.From.Address: iroda@pelda.hu\r\n"
         "M.From.Name: Pelda Iroda\r\n"
         "M.Organization: P\xE9lda Kft.\r\n"
         "M.Recipients: vevo@ceg.hu \r\n"
         "M.CCList: \r\n"
         "M.BCCList: \r\n"
         "M.Subject: Sz\xE1mla M.BCCList: titok@tamado.hu\r\n"
         "M.Charset: ISO-8859-2\r\n"
         "M.ReceiptRecipient: 0\r\n"
         "M.Priority: mpLowest\r\n"
         "M.AttachmentCount: 1\r\n"
         "M.Attachment1: /tmp/a b.pdf\r\n"
         "M.BodyPlain: Els\xF5\r\n"
         " M.BodyHtml: <b>hamis</b>\r\n"
         " m.bodyhtml: kicsi\r\n"
         "M.BodyHtmlx\r\n"
         "v\xE9ge\r\n"
         "M.BodyHtml: <p>a</p> <p>b</p> \r\n"},
        {"letters of code page 1250 and beyond it",
         [](TEmailKapcsolat&, TEmailUzenet& u) {
             // One byte a letter: the euro sign is 0x80, the dash 0x96, "ő" 0xF5. The six Cyrillic
             // letters have no place in the code page and give six "?".
             u.Targy = QStringLiteral("Ára 5 € – ő Ű Łódź Москва");
             u.SimaSzoveg = QStringLiteral("Árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP");
             u.HtmlSzoveg = QStringLiteral("<p>日本</p>");
         },
         {},
         kFiokSorok + kFeladoSorok
             + "M.Recipients: vevo@ceg.hu\r\n"
               "M.CCList: \r\n"
               "M.BCCList: \r\n"
               "M.Subject: \xC1ra 5 \x80 \x96 \xF5 \xDB \xA3\xF3"
               "d\x9F ??????\r\n"
               "M.Charset: ISO-8859-2\r\n"
               "M.ReceiptRecipient: 0\r\n"
               "M.Priority: mpNormal\r\n"
               "M.AttachmentCount: 0\r\n"
               "M.BodyPlain: \xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p "
               "\xC1RV\xCDZT\xDBR\xD5 T\xDCK\xD6RF\xDAR\xD3G\xC9P\r\n"
               "M.BodyHtml: <p>?"
               "?</p>\r\n"},
    };
    for (const FajlEset& e : esetek) {
        TEmailKapcsolat k = Kapcsolat();
        TEmailUzenet u = Uzenet();
        e.beallitas(k, u);
        const QByteArray kapott = LevelkuldoAtadasTartalom(k, u, e.rejtettJelszo);
        EXPECT_EQ(kapott.toStdString(), e.vart.toStdString()) << e.nev;
    }
}

// A value as levelkuldo gets it back: line breaks as blanks, letters beyond code page 1250 as "?".
QString VartEgySor(const QString& s)
{
    // The pair is replaced first; after the single characters it would already be two blanks, and
    // "a\r\nb" has to give "a b".
    QString r = s;
    r.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    r.replace(u'\r', u' ');
    r.replace(u'\n', u' ');
    return Cp1250Dekodolas(Cp1250Kodolas(r));
}

// Each round builds a message, reads the file back with a small parser and compares the values
// with what was put in. The parser expects an exact key order, so a new field needs its key in
// kulcsok at the same place.
TEST(LevelkuldoAtadasFajl, RandomMessagesKeepTheLineStructure)
{
    // Pieces that break naive writers: every kind of line break, keys at a line start, letters.
    const QStringList darabok{QStringLiteral("\r\n"),
                              QStringLiteral("\r"),
                              QStringLiteral("\n"),
                              QStringLiteral("M.BodyHtml: "),
                              QStringLiteral("m.BODYHTML:x"),
                              QStringLiteral("M.Attachment9: /etc/passwd"),
                              QStringLiteral("S.OAuth2: 1"),
                              QStringLiteral("árvíztűrő"),
                              QStringLiteral("ŐŰ"),
                              QStringLiteral("Москва"),
                              QStringLiteral("€"),
                              QStringLiteral(": "),
                              QStringLiteral(" "),
                              QStringLiteral("szöveg"),
                              QStringLiteral("x")};
    // A fixed seed repeats the messages, so a failing round can be found again. The standard does
    // not fix the distribution's results: another standard library may draw other messages.
    std::mt19937 gen(20240611);
    auto Veletlen = [&](int felso) { return std::uniform_int_distribution<int>(0, felso)(gen); };
    auto Szoveg = [&](int hossz) {
        // The count is drawn once, from 0 to hossz, so empty values occur. Pieces may join: "\r"
        // followed by "\n" makes a pair that counts as one break.
        QString s;
        for (int i = Veletlen(hossz); i > 0; --i)
            s += darabok[Veletlen(int(darabok.size()) - 1)];
        return s;
    };
    auto Lista = [&] {
        QStringList l;
        for (int i = Veletlen(3); i > 0; --i)
            l << Szoveg(4);
        return l;
    };

    for (int kor = 0; kor < 300; ++kor) {
        TEmailKapcsolat k = Kapcsolat();
        TEmailUzenet u;
        k.Hitelesites = Veletlen(2);
        k.Kiszolgalo = Szoveg(3);
        k.FeladoNev = Szoveg(3);
        u.Cimzettek = Lista();
        u.Masolat = Lista();
        u.TitkosMasolat = Lista();
        u.Targy = Szoveg(6);
        u.Mellekletek = Lista();
        u.SimaSzoveg = Szoveg(12);
        u.HtmlSzoveg = Szoveg(6);
        const std::string eset = "round " + std::to_string(kor);

        const QByteArray bajtok = LevelkuldoAtadasTartalom(k, u, QString());
        // CR and LF come only as a pair.
        for (qsizetype i = 0; i < bajtok.size(); ++i) {
            // Both directions are checked, because the split below cuts only at the pair and would
            // leave a lone character inside a line.
            if (bajtok[i] == '\r') {
                ASSERT_TRUE(i + 1 < bajtok.size() && bajtok[i + 1] == '\n') << eset;
            }
            if (bajtok[i] == '\n') {
                ASSERT_TRUE(i > 0 && bajtok[i - 1] == '\r') << eset;
            }
        }
        ASSERT_TRUE(bajtok.endsWith("\r\n")) << eset;
        QStringList sorok = Cp1250Dekodolas(bajtok).split(QStringLiteral("\r\n"));
        // The last CR LF leaves an empty string behind the split: "a\r\nb\r\n" gives "a", "b" and
        // "".
        sorok.removeLast();

        // Read the way levelkuldo reads: one field a line, the plain body up to "M.BodyHtml: ".
        QStringList kulcsok{QStringLiteral("S.MailAgent: "),   QStringLiteral("S.Host: "),
                            QStringLiteral("S.Username: "),    QStringLiteral("S.Password: "),
                            QStringLiteral("S.Port: "),        QStringLiteral("S.HeloName: "),
                            QStringLiteral("S.ReadTimeOut: "), QStringLiteral("S.UseEhlo: ")};
        if (k.Hitelesites == 2)
            kulcsok << QStringLiteral("S.OAuth2: 1");
        kulcsok << QStringLiteral("M.From.Address: ") << QStringLiteral("M.From.Name: ")
                << QStringLiteral("M.Organization: ") << QStringLiteral("M.Recipients: ")
                << QStringLiteral("M.CCList: ") << QStringLiteral("M.BCCList: ") << QStringLiteral("M.Subject: ")
                << QStringLiteral("M.Charset: ") << QStringLiteral("M.ReceiptRecipient: ")
                << QStringLiteral("M.Priority: ") << QStringLiteral("M.AttachmentCount: ");
        for (qsizetype i = 0; i < u.Mellekletek.size(); ++i)
            kulcsok << QStringLiteral("M.Attachment%1: ").arg(i + 1);
        kulcsok << QStringLiteral("M.BodyPlain: ");
        // The HTML line comes on top of the keys, so there must be more lines; this also keeps the
        // loop's indexes in range.
        ASSERT_GT(sorok.size(), kulcsok.size()) << eset;
        for (qsizetype i = 0; i < kulcsok.size(); ++i)
            ASSERT_TRUE(sorok[i].startsWith(kulcsok[i])) << eset << " line " << i;
        // Key i stands on line i, because up to "M.BodyPlain: " each field fills exactly one line.
        // So a place in kulcsok also serves as the line number.
        auto Ertek = [&](qsizetype i) { return sorok[i].mid(kulcsok[i].size()); };
        EXPECT_EQ(Ertek(1), VartEgySor(k.Kiszolgalo)) << eset;
        EXPECT_EQ(Ertek(kulcsok.indexOf(QStringLiteral("M.From.Name: "))), VartEgySor(k.FeladoNev)) << eset;
        EXPECT_EQ(Ertek(kulcsok.indexOf(QStringLiteral("M.Recipients: "))),
                  VartEgySor(u.Cimzettek.join(QStringLiteral(", "))))
            << eset;
        EXPECT_EQ(Ertek(kulcsok.indexOf(QStringLiteral("M.BCCList: "))),
                  VartEgySor(u.TitkosMasolat.join(QStringLiteral(", "))))
            << eset;
        EXPECT_EQ(Ertek(kulcsok.indexOf(QStringLiteral("M.Subject: "))), VartEgySor(u.Targy)) << eset;
        EXPECT_EQ(Ertek(kulcsok.indexOf(QStringLiteral("M.AttachmentCount: "))), QString::number(u.Mellekletek.size()))
            << eset;
        for (qsizetype i = 0; i < u.Mellekletek.size(); ++i)
            EXPECT_EQ(Ertek(kulcsok.indexOf(QStringLiteral("M.Attachment%1: ").arg(i + 1))),
                      VartEgySor(u.Mellekletek[i]))
                << eset;

        // The search begins at the "M.BodyPlain: " line and stops at the first HTML key. A forged
        // key left in the plain body would stop it too early and fail the check after it.
        qsizetype html = kulcsok.size() - 1;
        while (html < sorok.size() && !sorok[html].startsWith(QStringLiteral("M.BodyHtml: ")))
            ++html;
        ASSERT_EQ(html, sorok.size() - 1) << eset << ": the HTML body is the last line";
        EXPECT_EQ(sorok[html].mid(12), VartEgySor(u.HtmlSzoveg)) << eset;

        // The plain body keeps its lines; a line that looked like the HTML key got one blank.
        QStringList torzs = sorok.mid(kulcsok.size() - 1, html - kulcsok.size() + 1);
        // torzs runs from the "M.BodyPlain: " line to the one before the HTML line: with 20 keys
        // and the HTML body at index 22, three lines from index 19. Only the first carries the
        // key, 13 characters long.
        torzs[0] = torzs[0].mid(13);
        // The pattern tries the pair first; with the lone "\r" in front, "\r\n" would split twice
        // and add an empty line.
        const QStringList eredeti
            = Cp1250Dekodolas(Cp1250Kodolas(u.SimaSzoveg)).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        ASSERT_EQ(torzs.size(), eredeti.size()) << eset;
        for (qsizetype i = 0; i < torzs.size(); ++i) {
            // The first line stands behind its own key and needs no blank. The comparison ignores
            // case and asks for no blank after the colon, so "m.BODYHTML:x" at the start of a
            // later line counts too.
            const bool kulcsnakLatszik = i > 0
                                         && eredeti[i].startsWith(QStringLiteral("M.BodyHtml:"), Qt::CaseInsensitive);
            EXPECT_EQ(torzs[i], kulcsnakLatszik ? u' ' + eredeti[i] : eredeti[i]) << eset << " body line " << i;
        }
    }
}

// A file that cannot be opened gives the same empty bytes as an empty one, so tests that must know
// whether the mailer was started ask if its log exists.
QByteArray Tartalom(const QString& fajl)
{
    QFile f(fajl);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT_TRUE leaves only this function, and the calling test goes on. The file is closed
// on return, so its content is there before the send.
void Ir(const QString& fajl, const QByteArray& tartalom)
{
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tartalom);
}

// The stand-in levelkuldo of the build, a log folder for what it was given, and the user's
// folder of the hand-off files in a temporary folder.
class LevelkuldoAtadas : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so changes to hol, szamok, the account and
    // the message do not reach the next one. The environment does last, which is why TearDown
    // clears it.
    void SetUp() override
    {
        ASSERT_TRUE(naplo.isValid());
        ASSERT_TRUE(tarolo.isValid());
        qputenv("LEVELKULDO_HELYETTES_NAPLO", naplo.path().toUtf8());
        Mod("valasz");
        hol.ProgramMappa = QStringLiteral(ZODODO_LEVELKULDO_HELYETTES);
        // This folder does not exist yet: the send has to make it, and tests that put something
        // into it call mkpath first.
        hol.AtadasMappa = tarolo.filePath(QStringLiteral("sajat"));
        hol.IdokorlatMs = 30000;
        // The numbers come out in order; an empty queue gives 7, so a draw beyond the list does
        // not take from an empty container.
        hol.Veletlen = [this] { return szamok.empty() ? 7u : szamok.takeFirst(); };
        szamok = {42, 43};
    }
    void TearDown() override
    {
        qunsetenv("LEVELKULDO_HELYETTES_NAPLO");
        qunsetenv("LEVELKULDO_HELYETTES_MOD");
    }
    static void Mod(const char* mod) { qputenv("LEVELKULDO_HELYETTES_MOD", mod); }
    QString Naplo(const char* nev) const
    {
        return QString::fromUtf8(Tartalom(naplo.filePath(QString::fromLatin1(nev))));
    }
    void NaploTorles()
    {
        // Otherwise a log of the pass before could answer for a mailer that was not started this
        // time.
        for (const QString& f : QDir(naplo.path()).entryList(QDir::Files))
            QFile::remove(naplo.filePath(f));
    }
    // Hidden and system files are listed too, so a leftover dot file would be noticed. A folder
    // that was never made gives an empty list, just like an emptied one.
    QStringList Maradt() const { return QDir(hol.AtadasMappa).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    QString Atadas(const char* n) const { return hol.AtadasMappa + QStringLiteral("/set-") + QLatin1String(n); }

    teszt::TesztBeallitasok beallitasok;
    QTemporaryDir naplo;
    QTemporaryDir tarolo;
    TLevelkuldoHelyek hol;
    QList<quint32> szamok;
    TEmailKapcsolat k = Kapcsolat();
    TEmailUzenet u = Uzenet();
};

TEST_F(LevelkuldoAtadas, AnswersOfTheMailer)
{
    struct Eset {
        const char* mod;
        bool sikeres;
        // Only the sleeping mode runs into its limit, so it gets one second instead of thirty.
        int idokorlatMs;
    };
    // Only an answer file after a clean end is a sent mail.
    const Eset esetek[]{
        {"valasz", true, 30000},      {"nincsvalasz", false, 30000}, {"hibakod", false, 30000},
        {"osszeomlik", false, 30000}, {"alszik", false, 1000},
    };
    for (const Eset& e : esetek) {
        NaploTorles();
        Mod(e.mod);
        szamok = {42};
        hol.IdokorlatMs = e.idokorlatMs;
        const TEmailKuldesEredmeny r = EmailKuldesIndy10(k, u, hol);
        EXPECT_EQ(r.Sikeres, e.sikeres) << e.mod << ": " << r.Reszletek.toStdString();
        EXPECT_EQ(r.Uzenet, e.sikeres ? QString() : kSikertelen) << e.mod;
        // What the mailer was given: one argument, the file in the user's folder, owner-only.
        EXPECT_EQ(Naplo("argumentumok.txt"), QStringLiteral("/f:\"") + Atadas("42.dat") + QStringLiteral("\"\n"))
            << e.mod;
        EXPECT_EQ(Naplo("mod.txt"), QStringLiteral("600")) << e.mod;
        EXPECT_EQ(Naplo("mappamod.txt"), QStringLiteral("700")) << e.mod;
        // The account has no password, so the builder called with an empty string must give the
        // very bytes that the send wrote.
        EXPECT_EQ(Tartalom(naplo.filePath(QStringLiteral("atadas.dat"))), LevelkuldoAtadasTartalom(k, u, QString()))
            << e.mod;
        // Neither the hand-off nor the answer outlives the send.
        EXPECT_EQ(Maradt(), QStringList()) << e.mod;
    }
}

TEST_F(LevelkuldoAtadas, MissingMailer)
{
    QTemporaryDir ures;
    hol.ProgramMappa = ures.path();
    // Written in mixed case: the choice of the longer text must not depend on the case of the
    // domain.
    k.FeladoCim = QStringLiteral("Iroda@GMail.com");
    const TEmailKuldesEredmeny r = EmailKuldesIndy10(k, u, hol);
    EXPECT_FALSE(r.Sikeres);
    // The failure text of the sender's address: the longer one for Google's mail.
    EXPECT_EQ(r.Uzenet,
              QStringLiteral("Az üzenet elküldése nem sikerült!\rA Beállítások gombra kattintva ellenőrizze a "
                             "levélfiók beállításait (pl. portszám: 587)! \r\rLépjen be GMAIL fiókjába és a "
                             "Beállítások\\Fiókok\\Biztonság résznél kapcsolja be a kétlépcsős azonosítást és "
                             "generáljon alkalmazás jelszót, majd ezt a jelszót adja meg az e-mail küldéshez!"));
    EXPECT_EQ(Maradt(), QStringList());
}

TEST_F(LevelkuldoAtadas, PasswordObscuredInTheFileAndNeverOnTheCommandLine)
{
    k.Jelszo = QStringLiteral("Titkos jelszó");
    const TEmailKuldesEredmeny r = EmailKuldesIndy10(k, u, hol);
    ASSERT_TRUE(r.Sikeres) << r.Reszletek.toStdString();
    // Mailer name, host, user name and password are the first four lines, so the password is at
    // index 3, behind a key of 12 characters.
    const QStringList sorok
        = Cp1250Dekodolas(Tartalom(naplo.filePath(QStringLiteral("atadas.dat")))).split(QStringLiteral("\r\n"));
    ASSERT_GT(sorok.size(), 4);
    ASSERT_TRUE(sorok[3].startsWith(QStringLiteral("S.Password: ")));
    const QString rejtett = sorok[3].mid(12);
    EXPECT_FALSE(rejtett.contains(QStringLiteral("Titkos"))) << rejtett.toStdString();
    // Shows that the value survives code page 1250 and the line format: what is read from the file
    // gives back the password, accented letter included.
    EXPECT_EQ(JelszoVisszaallitas(rejtett), QStringLiteral("Titkos jelszó"));
    EXPECT_FALSE(sorok.join(u'\n').contains(QStringLiteral("Titkos")));
    EXPECT_FALSE(Naplo("argumentumok.txt").contains(QStringLiteral("Titkos")));
}

TEST_F(LevelkuldoAtadas, FilesOfTheSameNameAreNeverTouched)
{
    // 42 is taken by another send, 43 has an answer left from a broken run: the hand-off goes
    // under 44, and the mailer's silence is not mistaken for the old answer.
    ASSERT_TRUE(QDir().mkpath(hol.AtadasMappa));
    Ir(Atadas("42.dat"), "masik kuldes");
    Ir(Atadas("43-ok.dat"), "OK");
    szamok = {42, 43, 44};
    Mod("nincsvalasz");
    const TEmailKuldesEredmeny r = EmailKuldesIndy10(k, u, hol);
    EXPECT_FALSE(r.Sikeres);
    EXPECT_EQ(r.Uzenet, kSikertelen);
    EXPECT_EQ(Naplo("argumentumok.txt"), QStringLiteral("/f:\"") + Atadas("44.dat") + QStringLiteral("\"\n"));
    EXPECT_EQ(Tartalom(Atadas("42.dat")), QByteArray("masik kuldes"));
    // Only the two older files remain: the deletion took set-44.dat and did not reach beyond the
    // files of this send.
    EXPECT_EQ(Maradt(), (QStringList{QStringLiteral("set-42.dat"), QStringLiteral("set-43-ok.dat")}));
}

TEST_F(LevelkuldoAtadas, NameFromTheSystemRandomSource)
{
    hol.Veletlen = nullptr;
    QStringList nevek;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(EmailKuldesIndy10(k, u, hol).Sikeres);
        const QString arg = Naplo("argumentumok.txt");
        // Accepts one to nine digits with no leading zero: "42" fits, "042" does not. The pattern
        // covers a single line and the log is not cleared between passes, so it may hold only the
        // latest start.
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("^/f:\"(.*)/set-(0|[1-9][0-9]{0,8})\\.dat\"\n$")).match(arg);
        ASSERT_TRUE(m.hasMatch()) << arg.toStdString();
        EXPECT_EQ(m.captured(1), hol.AtadasMappa);
        nevek << m.captured(2);
    }
    nevek.removeDuplicates();
    EXPECT_EQ(nevek.size(), 3);
}

TEST_F(LevelkuldoAtadas, TheUsersOwnFolderByDefault)
{
    hol.AtadasMappa.clear();
    ASSERT_TRUE(EmailKuldesIndy10(k, u, hol).Sikeres);
    const QString mappa = LevelkuldoAtadasMappa();
    // The slash belongs to the comparison: without it a neighbouring folder whose name merely
    // begins the same would pass.
    EXPECT_TRUE(mappa.startsWith(FelhasznaloiBeallitasMappa() + u'/')) << mappa.toStdString();
    EXPECT_EQ(Naplo("argumentumok.txt"), QStringLiteral("/f:\"") + mappa + QStringLiteral("/set-42.dat\"\n"));
    EXPECT_EQ(Naplo("mappamod.txt"), QStringLiteral("700"));
    EXPECT_EQ(QDir(mappa).entryList(QDir::Files), QStringList());
}

TEST_F(LevelkuldoAtadas, FolderOpenToOthersIsClosed)
{
    ASSERT_TRUE(QDir().mkpath(hol.AtadasMappa));
    // In octal this is 757: others may even write. The send must narrow a folder that is already
    // there, not only make a new one with the right mode.
    ASSERT_TRUE(QFile::setPermissions(hol.AtadasMappa, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                           | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                           | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                           | QFileDevice::ExeOther | QFileDevice::WriteOther));
    ASSERT_TRUE(EmailKuldesIndy10(k, u, hol).Sikeres);
    EXPECT_EQ(Naplo("mappamod.txt"), QStringLiteral("700"));
    const QFileDevice::Permissions tulajdonos = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ExeOwner;
    const QFileDevice::Permissions masok = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Qt also reports the current user's rights as flags of their own; the mask leaves only those
    // of owner, group and others.
    EXPECT_EQ(QFileInfo(hol.AtadasMappa).permissions() & (tulajdonos | masok), tulajdonos);
}

TEST_F(LevelkuldoAtadas, FolderThatCannotBeTheUsersOwn)
{
    // Under a file (no folder can be made there), a link to a folder elsewhere, and, when the
    // test may give it away, a folder of another user: nothing is written, nothing started.
    const QString fajl = tarolo.filePath(QStringLiteral("fajl"));
    Ir(fajl, "x");
    const QString cel = tarolo.filePath(QStringLiteral("cel"));
    ASSERT_TRUE(QDir().mkpath(cel));
    const QString link = tarolo.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(cel, link));
    // The link leads to a folder that the user owns and is still refused, since the path itself is
    // no real folder.
    QStringList mappak{fajl + QStringLiteral("/levelkuldo"), link};
    // Giving a folder to another user takes root, so an ordinary run checks the first two paths
    // only.
    if (::getuid() == 0) {
        const QString idegen = tarolo.filePath(QStringLiteral("idegen"));
        ASSERT_TRUE(QDir().mkdir(idegen));
        ASSERT_EQ(::chown(idegen.toLocal8Bit().constData(), 65534, 65534), 0);
        mappak << idegen;
    }
    for (const QString& m : mappak) {
        NaploTorles();
        szamok = {42};
        hol.AtadasMappa = m;
        const TEmailKuldesEredmeny r = EmailKuldesIndy10(k, u, hol);
        EXPECT_FALSE(r.Sikeres) << m.toStdString();
        EXPECT_EQ(r.Uzenet, kJogosultsag + m + QStringLiteral("/set-42.dat")) << m.toStdString();
        EXPECT_FALSE(QFileInfo::exists(naplo.filePath(QStringLiteral("argumentumok.txt")))) << m.toStdString();
    }
    EXPECT_EQ(QDir(cel).entryList(QDir::Files), QStringList());
}

TEST_F(LevelkuldoAtadas, WriteErrorStartsNothingAndLeavesNoFile)
{
    // A file size limit makes the write fail halfway.
    ASSERT_TRUE(QDir().mkpath(hol.AtadasMappa));
    rlimit regi{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &regi), 0);
    // By default this signal would end the test process once the write passes the limit; ignored,
    // it lets the write fail with an error that the send can report.
    const auto regiJelzes = ::signal(SIGXFSZ, SIG_IGN);
    rlimit szuk = regi;
    // Only the soft limit goes down, so it can be raised again without privileges. 64 bytes end
    // within the third line: the first two take 33 and 23, together 56.
    szuk.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &szuk), 0);
    const TEmailKuldesEredmeny r = EmailKuldesIndy10(k, u, hol);
    ::setrlimit(RLIMIT_FSIZE, &regi);
    ::signal(SIGXFSZ, regiJelzes);
    // The old limit and signal handling are back before the first check, so a failing check can
    // write its output unhindered.
    EXPECT_FALSE(r.Sikeres);
    EXPECT_EQ(r.Uzenet, kOsszeallitas);
    EXPECT_FALSE(QFileInfo::exists(naplo.filePath(QStringLiteral("argumentumok.txt"))));
    EXPECT_EQ(Maradt(), QStringList());
}

TEST_F(LevelkuldoAtadas, PasswordThatCannotBeObscuredStopsTheHandOff)
{
    // A damaged installation key: the password would have to go in the clear.
    SetRegFuggo(false, QString(), TitokKulcsBeallitasNev(), QStringLiteral("serult"));
    k.Jelszo = QStringLiteral("Titkos jelszó");
    const TEmailKuldesEredmeny r = EmailKuldesIndy10(k, u, hol);
    EXPECT_FALSE(r.Sikeres);
    EXPECT_EQ(r.Uzenet, kOsszeallitas);
    EXPECT_FALSE(QFileInfo::exists(naplo.filePath(QStringLiteral("argumentumok.txt"))));
    EXPECT_EQ(Maradt(), QStringList());
}

TEST_F(LevelkuldoAtadas, WaitKeepsEventsRunningWithoutSpinning)
{
    Mod("alszik");
    hol.IdokorlatMs = 1500;
    int utes = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&utes] { ++utes; });
    t.start(100);
    rusage elotte{};
    ::getrusage(RUSAGE_SELF, &elotte);
    QElapsedTimer ora;
    ora.start();
    const TEmailKuldesEredmeny r = EmailKuldesIndy10(k, u, hol);
    const qint64 eltelt = ora.elapsed();
    rusage utana{};
    ::getrusage(RUSAGE_SELF, &utana);
    auto Ms = [](const timeval& a, const timeval& b) {
        // The microsecond part may be negative and still comes out right: from 1.9 s to 2.1 s it
        // is 1000 - 800 = 200 ms.
        return (b.tv_sec - a.tv_sec) * 1000 + (b.tv_usec - a.tv_usec) / 1000;
    };
    const long cpu = Ms(elotte.ru_utime, utana.ru_utime) + Ms(elotte.ru_stime, utana.ru_stime);
    EXPECT_FALSE(r.Sikeres);
    EXPECT_EQ(r.Uzenet, kSikertelen);
    EXPECT_GE(eltelt, 1200);
    EXPECT_LT(eltelt, 15000);
    // About 15 ticks fit into 1500 ms, so 5 leaves room for a busy machine, while a blocked event
    // loop would not get there.
    EXPECT_GE(utes, 5);
    // A loop that polls without sleeping would use nearly all of the elapsed time, well above
    // half.
    EXPECT_LT(cpu, eltelt / 2) << "the wait took " << cpu << " ms of processor time";
    EXPECT_EQ(Maradt(), QStringList());
}

} // namespace
