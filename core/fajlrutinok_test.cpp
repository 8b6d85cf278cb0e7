/*
 * Checks the file helpers against real files in a temporary folder and the path and address
 * helpers against tables of input and expected output. Each test makes its own folder or buffer,
 * so the tests share no state and can run in any order. Failures in the tables print the input
 * that caused them.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/fajlrutinok.h"

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// The file is closed when f goes out of scope, so the bytes are on disk once this returns. A
// failed assertion leaves only this helper; the calling test runs on.
void Ir(const QString& fajl, const QByteArray& tartalom)
{
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tartalom);
}

TEST(FajlRutinok, KonyvtarLetezik)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fajl = dir.filePath(QStringLiteral("a.txt"));
    Ir(fajl, "x");
    EXPECT_TRUE(KonyvtarLetezik(dir.path()));
    // A closing separator must not change the answer.
    EXPECT_TRUE(KonyvtarLetezik(dir.path() + u'/'));
    EXPECT_FALSE(KonyvtarLetezik(fajl));
    EXPECT_FALSE(KonyvtarLetezik(dir.filePath(QStringLiteral("nincs"))));
    EXPECT_FALSE(KonyvtarLetezik(QString()));
}

TEST(FajlRutinok, ExtractUtvonal)
{
    struct Eset {
        const char* be;
        const char* ki;
    };
    const Eset esetek[] = {
        {"C:\\a\\b.txt", "C:\\a\\"},
        {"b.txt", ""},
        {"/home/x/mentes.grm", "/home/x/"},
        {"/b", "/"},
        {"mappa/", "mappa/"},
        {"a\\b/c.txt", "a\\b/"},
        {"a/b\\c.txt", "a/b\\"},
        {"", ""},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(ExtractUtvonal(U(e.be)), U(e.ki)) << e.be;
}

TEST(FajlRutinok, FajlTorlesIgnoresWhatItCannotDelete)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fajl = dir.filePath(QStringLiteral("torlendo.pdf"));
    Ir(fajl, "pdf");
    FajlTorles(fajl);
    EXPECT_FALSE(QFileInfo::exists(fajl));

    // Missing file, empty name, a folder, and a file in a folder without write right.
    FajlTorles(fajl);
    // An empty name must return before anything is deleted.
    FajlTorles(QString());
    const QString mappa = dir.filePath(QStringLiteral("mappa"));
    ASSERT_TRUE(QDir().mkpath(mappa));
    FajlTorles(mappa);
    EXPECT_TRUE(QFileInfo(mappa).isDir());

    // On Unix, deleting needs write right on the folder, not on the file. Nothing is expected of
    // the file afterwards, because a privileged user may still delete it; the call only has to
    // return.
    const QString vedett = mappa + QStringLiteral("/vedett.txt");
    Ir(vedett, "v");
    QFile::setPermissions(mappa, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    FajlTorles(vedett);
    // Gives the write right back so that QTemporaryDir can empty the folder at the end.
    QFile::setPermissions(mappa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(FajlRutinok, StreamSzoveggeGivesTheWholeContent)
{
    // The length is given because the text holds a zero byte, where a plain C string would end: 3
    // + 1 + 7 + 1 = 12 bytes.
    const QByteArray tartalom("PDF\0binaris\xff", 12);
    QBuffer buf;
    buf.setData(tartalom);
    EXPECT_EQ(StreamSzovegge(buf), tartalom); // not even opened
    ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
    buf.seek(5);
    EXPECT_EQ(StreamSzovegge(buf), tartalom);
    EXPECT_EQ(buf.pos(), 5);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fajl = dir.filePath(QStringLiteral("s.bin"));
    Ir(fajl, tartalom);
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Starting from the middle shows both that the read begins at 0 and that position 7 is
    // restored.
    f.seek(7);
    EXPECT_EQ(StreamSzovegge(f), tartalom);
    EXPECT_EQ(f.pos(), 7);

    QBuffer ures;
    EXPECT_EQ(StreamSzovegge(ures), QByteArray());
}

TEST(SugoOldalUrl, PageAnchorAndStartPage)
{
    struct Eset {
        const char* program;
        const char* tema;
        const char* fajl;
        const char* horgony;
    };
    // The cases cover a program folder with and without closing separator, an accented anchor, an
    // empty topic, an anchor alone, which still opens the start page, and a space in the path.
    const Eset esetek[] = {
        {"/opt/zododo", "megjegyzesszerkesztes.htm", "/opt/zododo/sugo/megjegyzesszerkesztes.htm", ""},
        {"/opt/zododo/", "arfolyammegad.htm", "/opt/zododo/sugo/arfolyammegad.htm", ""},
        {"/opt/zododo", "altalanos_kezeles.htm#szűrés", "/opt/zododo/sugo/altalanos_kezeles.htm", "szűrés"},
        {"/opt/zododo", "", "/opt/zododo/sugo/index.htm", ""},
        {"/opt/zododo", "#resz", "/opt/zododo/sugo/index.htm", "resz"},
        {"/opt/zodo do", "partner_etikett.htm", "/opt/zodo do/sugo/partner_etikett.htm", ""},
    };
    for (const auto& e : esetek) {
        const QUrl url = SugoOldalUrl(U(e.program), U(e.tema));
        EXPECT_TRUE(url.isLocalFile()) << e.tema;
        EXPECT_EQ(url.toLocalFile(), U(e.fajl)) << e.tema;
        EXPECT_EQ(url.fragment(), U(e.horgony)) << e.tema;
    }
    EXPECT_EQ(SugoMappa(QStringLiteral("/opt/zododo//")), QStringLiteral("/opt/zododo/sugo/"));
}

} // namespace
