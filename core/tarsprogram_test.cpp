/*
 * Runs downloads through the urlletolto companion against a local HTTPS test server, and checks
 * the launcher beneath it. The fixture supplies the server, a temporary folder and a target path;
 * the requests the server recorded show what was really sent, or that nothing was. The two tests
 * at the end do without the fixture: one compares paths only, the other runs a small shell script
 * as the companion.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include "companions/common/teszt/httpsteszt.h"
#include "tests/common/tarsprogramkornyezet.h"
#include "core/mainallapot.h"
#include "core/tarsprogram.h"

namespace {

// The program folder of the build, where urlletolto stands in SSL/, and the test CA for it.
class UrlLetoltesTeszt : public ::testing::Test {
protected:
    // Port 0 means the server is not listening; the fatal assertion then keeps the test body from
    // running. The target is only a path here, no file is created.
    void SetUp() override
    {
        szerver = teszt::HttpsSzerver();
        ASSERT_NE(szerver->port(), 0);
        fajl = dir.filePath(QStringLiteral("arfolyam.html"));
    }
    // Puts stale content at the target path. It returns void because ASSERT_TRUE needs that, and a
    // failure leaves only this helper, not the calling test.
    void Regi()
    {
        QFile f(fajl);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("tegnapi");
    }
    // A missing file reads as empty, so comparing with a non-empty text also proves that the file
    // exists.
    QByteArray Tartalom() const
    {
        QFile f(fajl);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<teszt::TesztSzerver> szerver;
    QTemporaryDir dir;
    QString fajl;

private:
    teszt::TarsProgramKornyezet m_tarsProgramok;
};

TEST_F(UrlLetoltesTeszt, Sikeres)
{
    // With "tegnapi" in place first, the comparison below proves replacement, not just creation.
    Regi();
    QString hiba;
    EXPECT_TRUE(UrlLetoltes(szerver->url(QStringLiteral("/v/200?torzs=mai%20arfolyam")), fajl, &hiba))
        << hiba.toStdString();
    EXPECT_EQ(Tartalom(), QByteArray("mai arfolyam"));
}

TEST_F(UrlLetoltesTeszt, SikertelenLetoltesUtanNincsFajl)
{
    // The file of an earlier run must not pass for the result of this one.
    for (const char* ut : {"/v/404?torzs=nincs", "/v/200"}) {
        // Written again for each address, because the previous round removed it. The second
        // address answers 200 but has no torzs, and must fail as well.
        Regi();
        QString hiba;
        EXPECT_FALSE(UrlLetoltes(szerver->url(QString::fromLatin1(ut)), fajl, &hiba)) << ut;
        EXPECT_FALSE(QFile::exists(fajl)) << ut;
        EXPECT_TRUE(hiba.contains(QStringLiteral("A letöltés nem sikerült"))) << hiba.toStdString();
    }
}

TEST_F(UrlLetoltesTeszt, AuthNemKerulParancssorra)
{
    // A fresh value for each run: 32 hexadecimal digits, which become 44 base64 characters.
    const QString titok = QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::Id128).toBase64());
    QString hiba;
    EXPECT_TRUE(UrlLetoltes(szerver->url(QStringLiteral("/v/200?torzs=pdf")), fajl, &hiba, titok))
        << hiba.toStdString();
    const auto k = szerver->keresek();
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(teszt::Fejlec(k[0], QStringLiteral("Authorization")), QStringLiteral("Basic ") + titok);
    // Presence is asserted first: a missing entry would also read as false below and let the test
    // pass without evidence.
    ASSERT_TRUE(k[0].contains(QStringLiteral("auth_parancssorban")));
    EXPECT_FALSE(k[0].value(QStringLiteral("auth_parancssorban")).toBool());
}

TEST_F(UrlLetoltesTeszt, SortorestTartalmazoAuthotNemKuld)
{
    QString hiba;
    EXPECT_FALSE(
        UrlLetoltes(szerver->url(QStringLiteral("/v/200?torzs=x")), fajl, &hiba, QStringLiteral("a\r\nX-B: 1")));
    // No recorded request: the call was refused before anything reached the server.
    EXPECT_TRUE(szerver->keresek().isEmpty());
}

TEST_F(UrlLetoltesTeszt, IdotullepesLeallitjaATarsprogramot)
{
    // The server takes the request and never answers; the companion's own silence limit is
    // a minute, so the caller's limit ends the wait.
    QElapsedTimer ora;
    ora.start();
    QString hiba;
    EXPECT_FALSE(UrlLetoltes(szerver->url(QStringLiteral("/csend")), fajl, &hiba, QString(), 1500));
    // The bound leaves room for the 1.5 second limit, the start and the up to 5 seconds of waiting
    // after the kill, yet stays well under the companion's own minute.
    EXPECT_LT(ora.elapsed(), 15000);
    EXPECT_FALSE(QFile::exists(fajl));
    EXPECT_TRUE(hiba.contains(QStringLiteral("nem fejezte be"))) << hiba.toStdString();
    // One request proves that the companion had started and reached the server, so the limit
    // really cut off a running download.
    EXPECT_EQ(szerver->keresek().size(), 1);
}

TEST_F(UrlLetoltesTeszt, VarakozasAlattAzEsemenyekFutnak)
{
    int utes = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&utes] { ++utes; });
    t.start(100);
    QString hiba;
    EXPECT_FALSE(UrlLetoltes(szerver->url(QStringLiteral("/csend")), fajl, &hiba, QString(), 1500));
    // 1500 ms at 100 ms per tick allows about 15; asking for 5 tolerates a slow machine.
    EXPECT_GE(utes, 5);
}

TEST_F(UrlLetoltesTeszt, HianyzoTarsprogram)
{
    QTemporaryDir ures;
    // The empty folder has no SSL subfolder, so the executable check fails and no process is
    // started.
    Main().ProgramUtvonal = ures.path();
    QString hiba;
    EXPECT_FALSE(UrlLetoltes(szerver->url(QStringLiteral("/v/200?torzs=x")), fajl, &hiba));
    EXPECT_TRUE(hiba.contains(QStringLiteral("nem található"))) << hiba.toStdString();
}

TEST_F(UrlLetoltesTeszt, HibasParameterek)
{
    QString hiba;
    // Blanks alone count as an empty address, since the check trims first.
    EXPECT_FALSE(UrlLetoltes(QStringLiteral("  "), fajl, &hiba));
    EXPECT_EQ(hiba, QStringLiteral("Hibás paraméterezés!"));
    EXPECT_FALSE(UrlLetoltes(szerver->url(QStringLiteral("/v/200?torzs=x")), QString(), &hiba));
    EXPECT_TRUE(szerver->keresek().isEmpty());
}

TEST(TarsProgram, Utvonal)
{
    EXPECT_EQ(TarsProgramUtvonal(QStringLiteral("/opt/zododo"), QStringLiteral("xmlkuldo")),
              QStringLiteral("/opt/zododo/SSL/xmlkuldo"));
    EXPECT_EQ(TarsProgramUtvonal(QStringLiteral("/opt/zododo/"), QStringLiteral("urlletolto")),
              QStringLiteral("/opt/zododo/SSL/urlletolto"));
}

TEST(TarsProgram, KilepesiKodEsHibakimenet)
{
    // The companion's exit code and what it wrote to its error stream reach the caller.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("SSL")));
    QFile f(dir.filePath(QStringLiteral("SSL/proba")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script reads one line of input, then writes its first two arguments and that line to
    // standard error, joined by "|".
    f.write("#!/bin/sh\nread sor\necho \"$1|$2|$sor\" >&2\nexit 3\n");
    f.close();
    // Without the execute right, the launcher would report the script as not found.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto e = TarsProgramFuttatas(dir.path(), QStringLiteral("proba"),
                                       {{QStringLiteral("FILE"), QStringLiteral("/a b/c.txt")},
                                        {QStringLiteral("URL"), QStringLiteral("https://x:1/\"y")}},
                                       "bemenet\n", 10000);
    EXPECT_TRUE(e.elindult);
    EXPECT_TRUE(e.lefutott);
    EXPECT_EQ(e.kilepesiKod, 3);
    // Each parameter is one argument, whatever it holds.
    EXPECT_EQ(e.hibaKimenet, QStringLiteral("FILE:/a b/c.txt|URL:https://x:1/\"y|bemenet"));
}

} // namespace
