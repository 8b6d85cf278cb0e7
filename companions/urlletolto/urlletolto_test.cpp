/*
 * Runs the built urlletolto program against a local HTTPS test server and checks the exit code,
 * the error text, the target file and the requests the server saw. Many tests first put old
 * content into the target with Regi, so that they can tell a replaced file from one left alone.
 * The two cases that need a shorter timeout or a smaller default limit call FormCreate in this
 * process with a Kornyezet of their own.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include "companions/common/tarskeret.h"
#include "companions/common/teszt/httpsteszt.h"
#include "companions/urlletolto/urlletolto.h"

namespace {

using Futas = teszt::TarsFutas;

QString Program()
{
    return teszt::TarsProgram(QStringLiteral("urlletolto"));
}

// The second argument becomes the standard input of the process, which is where AUTH:- takes its
// value from.
Futas Futtatas(const QStringList& argumentumok, const QByteArray& bemenet = {},
               const QString& ca = teszt::Tanusitvanyok().ca)
{
    return teszt::TarsFuttatas(Program(), argumentumok, bemenet, ca);
}

// A missing file and an empty one both give an empty array, so tests for absence ask QFile::exists
// instead.
QByteArray Tartalom(const QString& nev)
{
    QFile f(nev);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UrlLetoltoTeszt : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(Program()).isExecutable()) << Program().toStdString();
        szerver = teszt::HttpsSzerver();
        ASSERT_NE(szerver->port(), 0);
        // Only the name is set, with a blank in it; the file does not exist until Regi or a
        // download makes it.
        fajl = dir.filePath(QStringLiteral("letoltott fajl.html"));
    }
    // Writes the old content. The file is closed when f goes out of scope, so the bytes are on
    // disk before the program starts.
    void Regi()
    {
        QFile f(fajl);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("regi tartalom");
    }
    QString Url(const char* ut) const { return QStringLiteral("url:") + szerver->url(QString::fromUtf8(ut)); }
    // No quotes are needed despite the blank, since each list element reaches the program as one
    // argument.
    QString File() const { return QStringLiteral("file:") + fajl; }

    std::unique_ptr<teszt::TesztSzerver> szerver;
    QTemporaryDir dir;
    QString fajl;
};

TEST_F(UrlLetoltoTeszt, HibasInditas)
{
    struct Eset {
        QStringList argumentumok;
        const char* uzenet;
    };
    // Covers no arguments, one that is no parameter, each required parameter missing, and each
    // holding blanks alone. The addresses are never contacted, because the run is refused first.
    const Eset esetek[] = {
        {{}, "Figyelem: Ez az alkalmazás önállóan nem futtatható!"},
        {{QStringLiteral("valami")}, "Figyelem: Hibás paraméterezés!"},
        {{QStringLiteral("URL:https://127.0.0.1:1/")}, "Figyelem: Hibás paraméterezés!"},
        {{QStringLiteral("FILE:/tmp/x")}, "Figyelem: Hibás paraméterezés!"},
        {{QStringLiteral("URL:   "), QStringLiteral("FILE:/tmp/x")}, "Figyelem: Hibás paraméterezés!"},
        {{QStringLiteral("URL:https://127.0.0.1:1/"), QStringLiteral("FILE:  ")}, "Figyelem: Hibás paraméterezés!"},
    };
    for (const auto& e : esetek) {
        const Futas f = Futtatas(e.argumentumok);
        EXPECT_EQ(f.kod, tars::HibasInditas) << e.argumentumok.join(u' ').toStdString();
        EXPECT_TRUE(f.hiba.startsWith(QString::fromUtf8(e.uzenet))) << f.hiba.toStdString();
    }
}

TEST_F(UrlLetoltoTeszt, SikeresLetoltes)
{
    // The old content has 13 bytes and the new one 11, so a file that was overwritten but not cut
    // would show.
    Regi();
    // As the callers write them: lower-case names, the values in double quotes.
    const Futas f = Futtatas(
        {QStringLiteral("file:\"") + fajl + u'"',
         QStringLiteral("url:\"") + szerver->url(QStringLiteral("/v/200?torzs=%C3%A1rfolyamok")) + u'"',
         QStringLiteral("tls:\"1.2\"")});
    EXPECT_EQ(f.kod, tars::Rendben) << f.hiba.toStdString();
    EXPECT_EQ(Tartalom(fajl), QByteArray("\xc3\xa1rfolyamok"));
    const auto k = szerver->keresek();
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k[0].value(QStringLiteral("metodus")).toString(), QStringLiteral("GET"));
    EXPECT_EQ(teszt::Fejlec(k[0], QStringLiteral("Accept")),
              QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
    // Without AUTH the header is left out altogether, not sent empty.
    EXPECT_FALSE(teszt::VanFejlec(k[0], QStringLiteral("Authorization")));
}

TEST_F(UrlLetoltoTeszt, SikertelenValaszNemIrFajlt)
{
    struct Eset {
        const char* ut;
    };
    // An older file of that name stays as it was.
    const Eset esetek[] = {{"/v/404?torzs=nincs"}, {"/v/500?torzs=baj"}, {"/v/200"}, {"/csonka"}};
    for (const auto& e : esetek) {
        // Written anew in each round, so every case starts from the same old file.
        Regi();
        const Futas f = Futtatas({Url(e.ut), File()});
        EXPECT_EQ(f.kod, tars::AtvitelSikertelen) << e.ut;
        EXPECT_TRUE(f.hiba.startsWith(QStringLiteral("A letöltés nem sikerült"))) << f.hiba.toStdString();
        EXPECT_EQ(Tartalom(fajl), QByteArray("regi tartalom")) << e.ut;
    }
    // The status line of the server has to reach the user, not just the general failure text.
    const Futas f = Futtatas({Url("/v/404?torzs=nincs"), File()});
    EXPECT_TRUE(f.hiba.contains(QStringLiteral("HTTP/1.1 404 Not Found"))) << f.hiba.toStdString();
}

TEST_F(UrlLetoltoTeszt, IdegenTanusitvanyNemFogadhatoEl)
{
    // The server's certificate is signed by a CA that the program does not trust.
    const Futas f = Futtatas({Url("/v/200?torzs=x"), File()}, {}, teszt::Tanusitvanyok().idegenCa);
    EXPECT_EQ(f.kod, tars::AtvitelSikertelen);
    // Regi was not called, so even an empty file left behind would fail here.
    EXPECT_FALSE(QFile::exists(fajl));
    EXPECT_TRUE(f.hiba.contains(QStringLiteral("Az átvitel nem sikerült"))) << f.hiba.toStdString();
    // The handshake ends before any HTTP is spoken, so the server has no request to record.
    EXPECT_TRUE(szerver->keresek().isEmpty());
}

TEST_F(UrlLetoltoTeszt, TlsParameterNemEngedRegebbiProtokollt)
{
    // 1.0 and 1.1 are still accepted as parameters; the protocol stays 1.2 or 1.3.
    auto tls13 = teszt::HttpsSzerver({QStringLiteral("--tls-min"), QStringLiteral("1.3")});
    // One server accepts nothing below 1.3 and the other nothing above 1.2. A program that reaches
    // both with each of the seven TLS values, 14 runs in all, cannot be deriving its protocol from
    // the parameter.
    auto tls12 = teszt::HttpsSzerver({QStringLiteral("--tls-max"), QStringLiteral("1.2")});
    ASSERT_NE(tls13->port(), 0);
    ASSERT_NE(tls12->port(), 0);
    for (const char* tls : {"1.0", "1_0", "1.1", "1_1", "1.2", "", "x"}) {
        for (const auto* sz : {tls13.get(), tls12.get()}) {
            // Makes sure that the "ok" read below comes from this run.
            QFile::remove(fajl);
            const Futas f = Futtatas({QStringLiteral("URL:") + sz->url(QStringLiteral("/v/200?torzs=ok")), File(),
                                      QStringLiteral("TLS:") + QString::fromLatin1(tls)});
            EXPECT_EQ(f.kod, tars::Rendben) << tls << " " << f.hiba.toStdString();
            EXPECT_EQ(Tartalom(fajl), QByteArray("ok")) << tls;
        }
    }
}

TEST_F(UrlLetoltoTeszt, AuthABemenetrolFejleckent)
{
    // Blanks around the value stay: only the test for emptiness trims.
    const QByteArray titok = QUuid::createUuid().toByteArray(QUuid::Id128).toBase64();
    // Only the line end is dropped from the input. The blank before the value follows the one
    // after "Basic", which gives the two blanks expected below, and the blank at the end stays
    // too.
    const Futas f = Futtatas({Url("/v/200?torzs=vedett"), File(), QStringLiteral("AUTH:-")}, " " + titok + " \n");
    EXPECT_EQ(f.kod, tars::Rendben) << f.hiba.toStdString();
    EXPECT_EQ(Tartalom(fajl), QByteArray("vedett"));
    const auto k = szerver->keresek();
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(teszt::Fejlec(k[0], QStringLiteral("Authorization")),
              QStringLiteral("Basic  ") + QString::fromLatin1(titok) + u' ');
    // Asked first because a missing key would also read as false and let the next check pass
    // without meaning.
    ASSERT_TRUE(k[0].contains(QStringLiteral("auth_parancssorban")));
    EXPECT_FALSE(k[0].value(QStringLiteral("auth_parancssorban")).toBool());
}

TEST_F(UrlLetoltoTeszt, AuthUresBemenettelNemKuldFejlecet)
{
    // After the line end is dropped three blanks remain. That counts as no credentials, and the
    // download goes on without the header.
    const Futas f = Futtatas({Url("/v/200?torzs=x"), File(), QStringLiteral("AUTH:-")}, "   \r\n");
    EXPECT_EQ(f.kod, tars::Rendben) << f.hiba.toStdString();
    const auto k = szerver->keresek();
    ASSERT_EQ(k.size(), 1);
    EXPECT_FALSE(teszt::VanFejlec(k[0], QStringLiteral("Authorization")));
}

TEST_F(UrlLetoltoTeszt, AuthAParancssorbanVagySortoressel)
{
    struct Eset {
        const char* auth;
        QByteArray bemenet;
    };
    // Both cases leave AuthBeolvasas without a value or never call it, so they end in the same
    // refusal before a connection is made.
    const Eset esetek[] = {
        // Credentials on the command line are visible to every local process: refused.
        {"AUTH:dXNlcjpwYXNz", {}},
        // A second line would smuggle in a header of its own.
        {"AUTH:-", "dXNlcjpwYXNz\r\nX-Csempeszett: 1"},
    };
    for (const auto& e : esetek) {
        Regi();
        const Futas f = Futtatas({Url("/v/200?torzs=x"), File(), QString::fromLatin1(e.auth)}, e.bemenet);
        EXPECT_EQ(f.kod, tars::HibasInditas) << e.auth;
        EXPECT_TRUE(f.hiba.startsWith(QStringLiteral("Figyelem: Hibás paraméterezés!"))) << f.hiba.toStdString();
        // A refused run must not touch the existing file either.
        EXPECT_EQ(Tartalom(fajl), QByteArray("regi tartalom"));
    }
    EXPECT_TRUE(szerver->keresek().isEmpty());
}

// Basic credentials are plain text on the wire: never to an http address.
TEST_F(UrlLetoltoTeszt, AuthCsakHttpsCimreMegy)
{
    for (const QString& sema : {QStringLiteral("http://"), QStringLiteral("HTTP://"), QStringLiteral(" http://")}) {
        Regi();
        const QString url = QStringLiteral("URL:") + sema
                            + QStringLiteral("127.0.0.1:%1/v/200?torzs=x").arg(szerver->port());
        const Futas f = Futtatas({url, File(), QStringLiteral("AUTH:-")}, "dXNlcjpwYXNz\n");
        // The arguments themselves are in order here, so the refusal comes from the client and
        // counts as a failed transfer, not as a wrong start.
        EXPECT_EQ(f.kod, tars::AtvitelSikertelen) << sema.toStdString();
        EXPECT_EQ(f.hiba.trimmed(), QStringLiteral("A letöltés nem sikerült: A hitelesítő adatok titkosítatlan (http) "
                                                   "kapcsolaton nem küldhetők el, csak https címre."))
            << f.hiba.toStdString();
        EXPECT_EQ(Tartalom(fajl), QByteArray("regi tartalom"));
    }
    // The server's port is the real one, so an attempt to send would have had somewhere to go.
    EXPECT_TRUE(szerver->keresek().isEmpty());
}

// A download past its limit fails whether the server announces the length or not, and
// leaves no partial file in place of the old one.
TEST_F(UrlLetoltoTeszt, MeretKorlatFelettNincsFajl)
{
    struct Eset {
        const char* ut;
        const char* korlat; // MAXSIZE, "" for the default
        // The limit is inclusive: 100000 bytes pass at MAXSIZE 100000. The last case has no
        // MAXSIZE and stays far below the default of 52428800 bytes.
        bool rendben;
    } esetek[] = {
        {"/nagy/300000", "100000", false},  {"/hossznelkul/300000", "100000", false},
        {"/nagy/100000", "100000", true},   {"/hossznelkul/100000", "100000", true},
        {"/hossznelkul/3000000", "", true},
    };
    for (const Eset& e : esetek) {
        Regi();
        QStringList arg{Url(e.ut), File()};
        // An empty entry leaves the parameter out instead of sending it without a value.
        if (*e.korlat)
            arg << QStringLiteral("MAXSIZE:") + QString::fromLatin1(e.korlat);
        const Futas f = Futtatas(arg);
        if (e.rendben) {
            EXPECT_EQ(f.kod, tars::Rendben) << e.ut << " " << f.hiba.toStdString();
            // The last part of the address is the size the server sends, so "/nagy/100000" has to
            // give a file of 100000 bytes.
            EXPECT_EQ(QFileInfo(fajl).size(), QString::fromLatin1(e.ut).section(u'/', -1).toLongLong()) << e.ut;
        } else {
            EXPECT_EQ(f.kod, tars::AtvitelSikertelen) << e.ut;
            EXPECT_EQ(f.hiba.trimmed(),
                      QStringLiteral("A letöltés nem sikerült: A válasz nagyobb a megengedett 100000 bájtnál."))
                << f.hiba.toStdString();
            // The limit may be noticed in the middle of the answer, and even then the old content
            // has to be whole.
            EXPECT_EQ(Tartalom(fajl), QByteArray("regi tartalom")) << e.ut;
        }
    }

    // The limit of the run's environment, when no parameter names one; no file is made.
    QFile::remove(fajl);
    urlletolto::Kornyezet k;
    k.caFajl = teszt::Tanusitvanyok().ca;
    // 200000 bytes against a limit of 5000. The process always starts with the default, so this
    // needs the direct call.
    k.legnagyobbMeret = 5000;
    QString hiba;
    QTextStream ki(&hiba);
    EXPECT_EQ(urlletolto::FormCreate({Url("/hossznelkul/200000"), File()}, k, ki), tars::AtvitelSikertelen);
    EXPECT_FALSE(QFile::exists(fajl));
    EXPECT_TRUE(hiba.contains(QStringLiteral("5000 bájtnál"))) << hiba.toStdString();
}

TEST_F(UrlLetoltoTeszt, FajlNemHozhatoLetre)
{
    // The folder is missing and the program does not create it. The answer itself would be fine,
    // which is why the exit code names the file and not the transfer.
    const QString rossz = dir.filePath(QStringLiteral("nincs ilyen/mappa.html"));
    const Futas f = Futtatas({Url("/v/200?torzs=x"), QStringLiteral("FILE:") + rossz});
    EXPECT_EQ(f.kod, tars::FajlIrasSikertelen);
    EXPECT_TRUE(f.hiba.startsWith(QStringLiteral("Figyelem: Fájl létrehozása nem sikerült: ") + rossz))
        << f.hiba.toStdString();
}

// The run itself, without a process: a dead connection ends it instead of waiting forever.
TEST_F(UrlLetoltoTeszt, CsendesKapcsolatVegetEr)
{
    urlletolto::Kornyezet k;
    k.caFajl = teszt::Tanusitvanyok().ca;
    // The default of 60 seconds would hold up the test, and no parameter of the program changes
    // it.
    k.olvasasIdokorlatMs = 1500;
    QString hiba;
    QTextStream ki(&hiba);
    EXPECT_EQ(urlletolto::FormCreate({Url("/csend"), File()}, k, ki), tars::AtvitelSikertelen);
    EXPECT_FALSE(QFile::exists(fajl));
    // The message has to name the timeout, so that another early failure cannot pass for it.
    EXPECT_TRUE(hiba.contains(QStringLiteral("Időtúllépés"))) << hiba.toStdString();
}

} // namespace
