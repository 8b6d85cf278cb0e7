/*
 * Starts the built pdfkuldo program as a process against a local HTTPS test server and looks at
 * what it leaves behind: exit code, error output, answer file and the requests the server
 * recorded. The fixture gives each test a server, a temporary folder and a small PDF of its own;
 * Argumentumok builds a valid command line, and tests append arguments to spoil or change it.
 * Reszek takes the received form apart again. The content type test at the end calls its function
 * directly, without a process.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "companions/common/tarskeret.h"
#include "companions/common/teszt/httpsteszt.h"
#include "companions/pdfkuldo/pdfkuldo.h"
#include "core/tarsvalasz.h"

namespace {

// The head of an answer file for status 200. Tests append the expected body and the CR LF that the
// writer puts after it.
const QByteArray kSikeresFej = "Response Code: 200\r\n"
                               "Response Text: HTTP/1.1 200 OK\r\n"
                               "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n";
// Used both in the arguments and in the expected form, so the two cannot drift apart.
const QString kHash = QStringLiteral("9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08");

QString Program()
{
    return teszt::TarsProgram(QStringLiteral("pdfkuldo"));
}

// Runs the program with an empty standard input. The default CA is the one that vouches for the
// test server; a test of a failing handshake passes another.
teszt::TarsFutas Futtatas(const QStringList& argumentumok, const QString& ca = teszt::Tanusitvanyok().ca)
{
    return teszt::TarsFuttatas(Program(), argumentumok, {}, ca);
}

using teszt::Iras;
using teszt::Tartalom;

// One part of the form the server received: its header lines and its content.
struct Resz {
    // The header lines without the blank line after them; the last one has lost its CR LF as well.
    QByteArray fej;
    QByteArray adat;
};

// Splits the recorded body at its boundary. Another content type gives an empty list, and a part
// with no delimiter after it is not returned, so a damaged form shows up as a wrong number of
// parts.
QList<Resz> Reszek(const QJsonObject& keres)
{
    const QString tipus = teszt::Fejlec(keres, QStringLiteral("Content-Type"));
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("^multipart/form-data; boundary=(\\S+)$")).match(tipus);
    if (!m.hasMatch())
        return {};
    const QByteArray hatar = "--" + m.captured(1).toLatin1();
    // The body arrives as a JSON string with one character for each byte. Latin-1 turns it back
    // into the same bytes, where UTF-8 would make two bytes out of \xff.
    const QByteArray torzs = keres.value(QStringLiteral("torzs")).toString().toLatin1();
    QList<Resz> ki;
    qsizetype p = torzs.indexOf(hatar);
    while (p >= 0) {
        const qsizetype kezdet = p + hatar.size();
        // Two dashes right after the delimiter mark the end of the form.
        if (torzs.mid(kezdet, 2) == "--")
            break;
        // The CR LF before a delimiter belongs to the delimiter and not to the content. Searching
        // for both together keeps a line end that the content itself has, such as the last one of
        // kPdf.
        const qsizetype kov = torzs.indexOf("\r\n" + hatar, kezdet);
        if (kov < 0)
            break;
        // Skips the CR LF after the delimiter. With the delimiter "--b" and the body
        // "--b\r\nH\r\n\r\nx\r\n--b--", kezdet is 3 and kov is 11, so six bytes from 5 are taken:
        // "H\r\n\r\nx". The blank line is found at 1, which leaves "H" as header and "x" as
        // content.
        const QByteArray resz = torzs.mid(kezdet + 2, kov - kezdet - 2);
        const qsizetype fejVege = resz.indexOf("\r\n\r\n");
        ki << Resz{resz.left(fejVege), resz.mid(fejVege + 4)};
        // Steps over the CR LF, so that p stands on the dashes as it did in the first round.
        p = kov + 2;
    }
    return ki;
}

class PdfKuldoTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a program that was not
        // built is reported by its path instead of as a row of wrong exit codes.
        ASSERT_TRUE(QFileInfo(Program()).isExecutable()) << Program().toStdString();
        szerver = teszt::HttpsSzerver();
        ASSERT_NE(szerver->port(), 0);
        // Folders may hold blanks and even ".pdf".
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("e szamla.pdf")));
        pdf = dir.filePath(QStringLiteral("e szamla.pdf/A2024_00012.pdf"));
        // The folder name contains ".pdf" as well. A replacement over the whole path would hit the
        // folder first and miss this expected name.
        valasz = dir.filePath(QStringLiteral("e szamla.pdf/A2024_00012-ok.dat"));
        Iras(pdf, kPdf);
    }
    // As zododo writes them: lower-case names, values in double quotes, this order.
    QStringList Argumentumok(const QString& ut, const QString& fajl = {}) const
    {
        // Gives one argument in the form name:"value"; the quotes are part of the argument and the
        // program has to remove them.
        auto A = [](const char* nev, const QString& ertek) {
            return QString::fromLatin1(nev) + QStringLiteral(":\"") + ertek + u'"';
        };
        // An empty fajl stands for the fixture's own PDF. DIR is left out on purpose of the
        // default, and the checksum is negative to show that the sign survives.
        return {A("file", fajl.isEmpty() ? pdf : fajl),
                A("url", szerver->url(ut)),
                A("adoszam", QStringLiteral("12345676")),
                A("bizonylatszam", QStringLiteral("A2024_00012")),
                A("hash", kHash),
                A("ev", QStringLiteral("2024")),
                A("ho", QStringLiteral("3")),
                A("fileformat", QStringLiteral("1")),
                A("checksum", QStringLiteral("-1234567"))};
    }

    // The content has a zero byte in it, so the length is passed explicitly; minus one drops the
    // terminator of the literal. The blank after \xe1 ends the escape, since the b of "binary"
    // would otherwise be read as one more hex digit.
    static inline const QByteArray kPdf = [] {
        static const char d[] = "%PDF-1.4\n\x00\xff\r\n\xe1 binary\n%%EOF\n";
        return QByteArray(d, sizeof(d) - 1);
    }();
    std::unique_ptr<teszt::TesztSzerver> szerver;
    QTemporaryDir dir;
    QString pdf;
    QString valasz;
};

TEST_F(PdfKuldoTeszt, FeltoltesUrlapja)
{
    const teszt::TarsFutas f = Futtatas(Argumentumok(QStringLiteral("/visszhang")));
    ASSERT_EQ(f.kod, tars::Rendben) << f.hiba.toStdString();
    const auto k = szerver->keresek();
    // One run makes one request, with no probe before it and no repeat after it.
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k[0].value(QStringLiteral("metodus")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(k[0].value(QStringLiteral("ut")).toString(), QStringLiteral("/visszhang"));
    EXPECT_EQ(teszt::Fejlec(k[0], QStringLiteral("Accept")),
              QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
    const QList<Resz> r = Reszek(k[0]);
    struct Mezo {
        const char* nev;
        const char* ertek;
    };
    // The text fields first, in the service's order; "dir" is pdf when not given.
    const Mezo mezok[] = {
        {"fileformat", "1"}, {"adoszam", "12345676"}, {"dir", "pdf"}, {"bizonylatszam", "A2024_00012"},
        {"hash", nullptr},   {"ev", "2024"},          {"ho", "3"},    {"checksum", "-1234567"}};
    // Eight text fields and the file make nine parts. This has to be fatal, because the loop below
    // indexes r without a check of its own.
    ASSERT_EQ(r.size(), std::size(mezok) + 1) << k[0].value(QStringLiteral("torzs")).toString().toStdString();
    for (size_t i = 0; i < std::size(mezok); ++i) {
        // A null value in the table stands for the hash, which exists as a QString constant and
        // not as a literal.
        const QByteArray ertek = mezok[i].ertek ? QByteArray(mezok[i].ertek) : kHash.toLatin1();
        // The line end straight after the closing quote shows that a text field carries no
        // filename.
        EXPECT_TRUE(r[i].fej.contains("Content-Disposition: form-data; name=\"" + QByteArray(mezok[i].nev) + "\"\r\n"))
            << r[i].fej.toStdString();
        EXPECT_TRUE(r[i].fej.contains("Content-Type: text/plain")) << r[i].fej.toStdString();
        EXPECT_TRUE(r[i].fej.contains("Content-Transfer-Encoding: quoted-printable")) << r[i].fej.toStdString();
        // These values contain nothing that quoted-printable has to escape, so the encoded content
        // equals the plain one.
        EXPECT_EQ(r[i].adat, ertek) << mezok[i].nev;
    }
    const Resz& fajl = r.last();
    EXPECT_TRUE(
        fajl.fej.contains("Content-Disposition: form-data; name=\"fileToUpload\"; filename=\"A2024_00012.pdf\""))
        << fajl.fej.toStdString();
    EXPECT_TRUE(fajl.fej.contains("Content-Type: application/pdf")) << fajl.fej.toStdString();
    EXPECT_TRUE(fajl.fej.contains("Content-Transfer-Encoding: binary")) << fajl.fej.toStdString();
    // Compared byte for byte, including the zero byte, \xff and the mixed line ends.
    EXPECT_EQ(fajl.adat, kPdf);
    // The echo of the form is the answer body; the document itself stays as it was.
    EXPECT_TRUE(Tartalom(valasz).startsWith(kSikeresFej));
    EXPECT_EQ(Tartalom(pdf), kPdf);
}

TEST_F(PdfKuldoTeszt, SzolgaltatasValaszaAValaszfajlban)
{
    struct Eset {
        const char* ut;
        QByteArray fajl;
    };
    // The first body contains a CR LF from %0D%0A, which is kept, and the writer adds one more at
    // the end. In the second the body moves to the error line and leaves an empty line after the
    // marker.
    const Eset esetek[] = {
        {"/v/200?torzs=UPLOADRESULTCODE%20300%0D%0A%3Ctargetfile%3EA2024_00012HASH9F86.pdf%3C%2Ftargetfile%3E",
         kSikeresFej + "UPLOADRESULTCODE 300\r\n<targetfile>A2024_00012HASH9F86.pdf</targetfile>\r\n"},
        {"/v/500?torzs=hiba", "Errorcode: 500\r\n"
                              "Message: HTTP/1.1 500 Internal Server Error\r\n"
                              "ErrorMessage: hiba\r\n"
                              "Response Code: 500\r\n"
                              "Response Text: HTTP/1.1 500 Internal Server Error\r\n"
                              "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n"
                              "\r\n"},
    };
    for (const auto& e : esetek) {
        // Removes the answer of the previous case, so that a run that writes nothing cannot pass
        // on an old file.
        QFile::remove(valasz);
        const teszt::TarsFutas f = Futtatas(Argumentumok(QString::fromLatin1(e.ut)));
        // The exit code is the same for 200 and 500: it says that the answer was written, not that
        // the service accepted the document.
        EXPECT_EQ(f.kod, tars::Rendben) << e.ut << " " << f.hiba.toStdString();
        EXPECT_EQ(Tartalom(valasz), e.fajl) << e.ut;
    }
}

// Every refused run that names its file leaves the reason in the answer file.
TEST_F(PdfKuldoTeszt, ElutasitottFutasOkaAValaszfajlban)
{
    // A complete and valid list. Each case appends one argument to it, so the check under test is
    // the one that refuses the run.
    const QStringList alap = Argumentumok(QStringLiteral("/visszhang"));
    // This file is never created, but its folder exists, so the answer beside it can still be
    // written.
    const QString nincs = dir.filePath(QStringLiteral("nincs.pdf"));
    struct Eset {
        QStringList plusz; // the later arguments win
        QString uzenet;    // the box
        QString ok;        // the error line of the answer
    };
    const QString hp = QStringLiteral("Hibás paraméterezés!");
    const Eset esetek[] = {
        {{QStringLiteral("URL:  ")}, hp, hp + QStringLiteral(" A feltöltés címe (URL) üres.")},
        {{QStringLiteral("ADOSZAM:1234567")},
         hp,
         hp + QStringLiteral(" Az adószám (ADOSZAM) nem 8 karakteres: \"1234567\".")},
        {{QStringLiteral("ADOSZAM:123456762")},
         hp,
         hp + QStringLiteral(" Az adószám (ADOSZAM) nem 8 karakteres: \"123456762\".")},
        // Not trimmed for the check.
        {{QStringLiteral("adoszam:\" 1234567 \"")},
         hp,
         hp + QStringLiteral(" Az adószám (ADOSZAM) nem 8 karakteres: \" 1234567 \".")},
        {{QStringLiteral("BIZONYLATSZAM:")}, hp, hp + QStringLiteral(" A bizonylatszám (BIZONYLATSZAM) üres.")},
        {{QStringLiteral("HASH:")}, hp, hp + QStringLiteral(" A lenyomat (HASH) üres.")},
        {{QStringLiteral("EV:2019")}, hp, hp + QStringLiteral(" Az év (EV) nem 2020 és 2099 közötti: 2019.")},
        {{QStringLiteral("EV:2100")}, hp, hp + QStringLiteral(" Az év (EV) nem 2020 és 2099 közötti: 2100.")},
        {{QStringLiteral("EV:20x4")}, hp, hp + QStringLiteral(" Az év (EV) nem 2020 és 2099 közötti: 0.")},
        {{QStringLiteral("HO:0")}, hp, hp + QStringLiteral(" A hónap (HO) nem 1 és 12 közötti: 0.")},
        {{QStringLiteral("HO:13")}, hp, hp + QStringLiteral(" A hónap (HO) nem 1 és 12 közötti: 13.")},
        {{QStringLiteral("CHECKSUM:0")}, hp, hp + QStringLiteral(" Az ellenőrzőösszeg (CHECKSUM) hiányzik.")},
        {{QStringLiteral("CHECKSUM:abc")}, hp, hp + QStringLiteral(" Az ellenőrzőösszeg (CHECKSUM) hiányzik.")},
        {{QStringLiteral("FILEFORMAT:0")}, hp, hp + QStringLiteral(" A fájlformátum (FILEFORMAT) hiányzik.")},
        {{QStringLiteral("FILEFORMAT:pdf")}, hp, hp + QStringLiteral(" A fájlformátum (FILEFORMAT) hiányzik.")},
        {{QStringLiteral("FILE:") + nincs},
         QStringLiteral("Fájl megnyitása nem sikerült: ") + nincs,
         QStringLiteral("Fájl megnyitása nem sikerült: ") + nincs},
    };
    for (const auto& e : esetek) {
        // The answer follows the FILE that wins, which differs from the fixture's PDF in the last
        // case alone.
        const QString fajl = e.plusz.first().startsWith(QStringLiteral("FILE:")) ? nincs : pdf;
        const QString v = PdfKuldoValaszFajl(fajl);
        QFile::remove(v);
        const teszt::TarsFutas f = Futtatas(alap + e.plusz);
        const std::string eset = e.plusz.join(u' ').toStdString();
        EXPECT_EQ(f.kod, tars::HibasInditas) << eset;
        // The whole error output is compared, so the detailed reason must not appear there when a
        // parameter was refused.
        EXPECT_EQ(f.hiba, QStringLiteral("Figyelem: ") + e.uzenet + u'\n') << eset;
        // Reason, marker and an empty body, each closed by CR LF.
        EXPECT_EQ(Tartalom(v), "ErrorMessage: " + e.ok.toUtf8() + "\r\n<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n\r\n")
            << eset;
    }
    EXPECT_EQ(Tartalom(pdf), kPdf);
    // Checked once after the loop: not one of the refused runs reached the server.
    EXPECT_TRUE(szerver->keresek().isEmpty());
}

TEST_F(PdfKuldoTeszt, HatarertekekAtmennek)
{
    struct Eset {
        const char* ev;
        const char* ho;
    };
    // EV and HO are appended after the 2024 and 3 of the basic list and override them. The two
    // pairs cover the upper and the lower end of both ranges.
    const Eset esetek[] = {{"2099", "12"}, {"2020", "1"}};
    for (const auto& e : esetek) {
        QFile::remove(valasz);
        const teszt::TarsFutas f = Futtatas(Argumentumok(QStringLiteral("/v/200?torzs=ok"))
                                            << QStringLiteral("EV:") + QString::fromLatin1(e.ev)
                                            << QStringLiteral("HO:") + QString::fromLatin1(e.ho));
        EXPECT_EQ(f.kod, tars::Rendben) << e.ev << " " << f.hiba.toStdString();
        EXPECT_EQ(Tartalom(valasz), kSikeresFej + "ok\r\n") << e.ev;
    }
}

TEST_F(PdfKuldoTeszt, IndulasParameterNelkul)
{
    const teszt::TarsFutas f = Futtatas({});
    EXPECT_EQ(f.kod, tars::HibasInditas);
    EXPECT_EQ(f.hiba, QStringLiteral("Figyelem: Ez az alkalmazás önállóan nem futtatható!\n"));
    // With no FILE there is nothing to name an answer after, so none may appear.
    EXPECT_FALSE(QFile::exists(valasz));
}

// The answer is named after the file's own name, never after a folder, never the file itself.
TEST_F(PdfKuldoTeszt, ValaszfajlNeve)
{
    struct Eset {
        const char* fajl;
        const char* valasz;
    };
    // In "a.pdf.pdf" the first ending is replaced and the second stays. "b.PDF" does not match
    // because of its case, and "c" has no ending, so both get "-ok.dat" appended.
    const Eset esetek[] = {
        {"a.pdf", "a-ok.dat"},
        {"a.pdf.pdf", "a-ok.dat.pdf"},
        {"b.PDF", "b.PDF-ok.dat"},
        {"c", "c-ok.dat"},
    };
    for (const auto& e : esetek) {
        const QString f = dir.filePath(QStringLiteral("e szamla.pdf/") + QString::fromLatin1(e.fajl));
        // The document has to exist before the run, or it would be refused before the upload.
        Iras(f, kPdf);
        const teszt::TarsFutas r = Futtatas(Argumentumok(QStringLiteral("/v/200?torzs=ok"), f));
        EXPECT_EQ(r.kod, tars::Rendben) << e.fajl << " " << r.hiba.toStdString();
        EXPECT_EQ(Tartalom(dir.filePath(QStringLiteral("e szamla.pdf/") + QString::fromLatin1(e.valasz))),
                  kSikeresFej + "ok\r\n")
            << e.fajl;
        // Would fail if the answer had been written over the document.
        EXPECT_EQ(Tartalom(f), kPdf) << e.fajl;
    }
}

TEST_F(PdfKuldoTeszt, AtvitelHibajanNincsValaszfajl)
{
    const auto& t = teszt::Tanusitvanyok();
    struct Eset {
        const char* ut;
        QString ca;
    };
    // The first case fails because the program is given a CA that did not sign the server's
    // certificate. The second uses the right CA, so there the failure comes from the exchange
    // itself.
    const Eset esetek[] = {{"/v/200?torzs=x", t.idegenCa}, {"/csonka", t.ca}};
    for (const auto& e : esetek) {
        const teszt::TarsFutas f = Futtatas(Argumentumok(QString::fromLatin1(e.ut)), e.ca);
        EXPECT_EQ(f.kod, tars::AtvitelSikertelen) << e.ut;
        EXPECT_TRUE(f.hiba.startsWith(QStringLiteral("A feltöltés nem sikerült: "))) << f.hiba.toStdString();
        // No case may create the file, so nothing has to be removed between the rounds.
        EXPECT_FALSE(QFile::exists(valasz)) << e.ut;
    }
}

TEST(PdfKuldoTartalomTipus, KiterjesztesSzerint)
{
    // None of these paths exists; the extension alone decides, and a name without one falls back
    // to the general type.
    EXPECT_EQ(pdfkuldo::TartalomTipus(QStringLiteral("/x/a.pdf")), QByteArray("application/pdf"));
    EXPECT_EQ(pdfkuldo::TartalomTipus(QStringLiteral("/x/a.xml")), QByteArray("application/xml"));
    EXPECT_EQ(pdfkuldo::TartalomTipus(QStringLiteral("/x/a")), QByteArray("application/octet-stream"));
}

} // namespace
