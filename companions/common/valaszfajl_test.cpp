/*
 * Checks the way from an HTTP answer to an answer file in three stages: forming the file's name,
 * turning a HttpsValasz into lines, and writing those lines with CR LF ends. The name and line
 * tests work on plain values, while the two write tests use a temporary folder of their own.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "companions/common/valaszfajl.h"

namespace {

TEST(ValaszFajl, Nev)
{
    struct Eset {
        const char* keres;
        const char* veg;
        const char* valaszVeg;
        const char* ki;
    };
    // The search runs over the whole path, so "/t.xml/b.xml" changes in its folder and gives
    // "/t-ok.xml/b.xml". A caller that wants the folder left alone has to see to that itself.
    const Eset esetek[] = {
        {"/t/A.xml", ".xml", "-ok.xml", "/t/A-ok.xml"},
        {"/t/szamla.pdf", ".pdf", "-ok.dat", "/t/szamla-ok.dat"},
        // Only the first occurrence, case-sensitive.
        {"/t/a.xml.xml", ".xml", "-ok.xml", "/t/a-ok.xml.xml"},
        {"/t.xml/b.xml", ".xml", "-ok.xml", "/t-ok.xml/b.xml"},
        {"/t/A.XML", ".xml", "-ok.xml", "/t/A.XML-ok.xml"},
        // Without the ending the answer must not take the request's own name.
        {"/t/szamla", ".pdf", "-ok.dat", "/t/szamla-ok.dat"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(
            tars::ValaszFajlNev(QString::fromUtf8(e.keres), QString::fromUtf8(e.veg), QString::fromUtf8(e.valaszVeg)),
            QString::fromUtf8(e.ki))
            << e.keres;
}

TEST(ValaszFajl, SorokSikeresValasznal)
{
    tars::HttpsValasz v;
    v.atvitelRendben = true;
    v.statusz = 200;
    v.statuszSor = "HTTP/1.1 200 OK";
    // The body holds CR LF of its own and still has to come back as one single element.
    v.torzs = "<a>\r\n<b/>\r\n</a>";
    const QList<QByteArray> vart{"Response Code: 200", "Response Text: HTTP/1.1 200 OK",
                                 "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>", "<a>\r\n<b/>\r\n</a>"};
    EXPECT_EQ(tars::ValaszSorok(v), vart);
}

TEST(ValaszFajl, SorokHibaStatusznal)
{
    // From 400 to 599 the body moves up into the "ErrorMessage: " line, and the element after the
    // marker is empty, so the text is not given twice.
    for (int statusz : {400, 404, 500, 599}) {
        tars::HttpsValasz v;
        v.atvitelRendben = true;
        v.statusz = statusz;
        v.statuszSor = "HTTP/1.1 " + QByteArray::number(statusz) + " Baj";
        v.torzs = "hiba oka";
        const QList<QByteArray> vart{"Errorcode: " + QByteArray::number(statusz),
                                     "Message: " + v.statuszSor,
                                     "ErrorMessage: hiba oka",
                                     "Response Code: " + QByteArray::number(statusz),
                                     "Response Text: " + v.statuszSor,
                                     "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>",
                                     ""};
        EXPECT_EQ(tars::ValaszSorok(v), vart) << statusz;
    }
    // A redirect is not an error status.
    tars::HttpsValasz v;
    v.atvitelRendben = true;
    v.statusz = 302;
    v.statuszSor = "HTTP/1.1 302 Found";
    EXPECT_EQ(tars::ValaszSorok(v).first(), QByteArray("Response Code: 302"));
}

TEST(ValaszFajl, SorokStatuszNelkul)
{
    // A default HttpsValasz has no status, so neither status line appears, yet the marker and an
    // empty body remain.
    tars::HttpsValasz v;
    EXPECT_EQ(tars::ValaszSorok(v), (QList<QByteArray>{"<<<<<<<<<<RESPONSE BODY>>>>>>>>>>", ""}));
}

TEST(ValaszFajl, IrasCrLfSorvegekkelEsCsere)
{
    QTemporaryDir dir;
    const QString nev = dir.filePath(QStringLiteral("A-ok.xml"));
    QFile regi(nev);
    ASSERT_TRUE(regi.open(QIODevice::WriteOnly));
    // These 50 bytes are longer than the 30 bytes written below, so a write that did not cut the
    // old file would leave a visible tail.
    regi.write("egy hosszabb regi tartalom, amely nem maradhat meg");
    regi.close();

    QString hiba;
    ASSERT_TRUE(tars::ValaszFajlIras(nev, {"Response Code: 200", "", "t\xc3\xb6rzs"}, &hiba)) << hiba.toStdString();
    QFile f(nev);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each element gets a CR LF, the empty one and the last one too, and the UTF-8 bytes pass
    // unchanged.
    EXPECT_EQ(f.readAll(), QByteArray("Response Code: 200\r\n\r\nt\xc3\xb6rzs\r\n"));
}

TEST(ValaszFajl, IrasNemLetezoMappaba)
{
    QTemporaryDir dir;
    QString hiba;
    EXPECT_FALSE(tars::ValaszFajlIras(dir.filePath(QStringLiteral("nincs/A-ok.xml")), {"x"}, &hiba));
    EXPECT_FALSE(hiba.isEmpty());
}

} // namespace
