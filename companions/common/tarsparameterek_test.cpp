#include <gtest/gtest.h>

#include "companions/common/tarsparameterek.h"

namespace {

TEST(TarsParameterek, CimreszEsErtekresz)
{
    struct Eset {
        const char* be;
        const char* cim;
        const char* ertek;
    };
    const Eset esetek[] = {
        {"URL:https://a.hu:8443/x", "URL", "https://a.hu:8443/x"},
        {"nincskettospont", "", "nincskettospont"},
        {":csak ertek", "", "csak ertek"},
        {"FILE:", "FILE", ""},
        {"", "", ""},
    };
    for (const auto& e : esetek) {
        const QString be = QString::fromUtf8(e.be);
        EXPECT_EQ(tars::Cimresz(be, u':'), QString::fromUtf8(e.cim)) << e.be;
        EXPECT_EQ(tars::Ertekresz(be, u':'), QString::fromUtf8(e.ertek)) << e.be;
    }
}

TEST(TarsParameterek, ParancssorBeolvasasa)
{
    struct Eset {
        QStringList argumentumok;
        const char* nev;
        bool van;
        QString szoveg;
    };
    const Eset esetek[] = {
        // Names in any letter case are one parameter.
        {{QStringLiteral("url:https://x/1")}, "URL", true, QStringLiteral("https://x/1")},
        {{QStringLiteral("Url:https://x/1")}, "url", true, QStringLiteral("https://x/1")},
        // A URL keeps its own colons.
        {{QStringLiteral("URL:https://x:443/a:b")}, "URL", true, QStringLiteral("https://x:443/a:b")},
        // The quotes of NAME:"value" go, blanks and colons of the value stay.
        {{QStringLiteral("FILE:\"C:\\a b\\c.xml\"")}, "FILE", true, QStringLiteral("C:\\a b\\c.xml")},
        {{QStringLiteral("\"FILE:/a b/c.xml\"")}, "FILE", true, QStringLiteral("/a b/c.xml")},
        {{QStringLiteral("FILE:/a b/c.xml")}, "FILE", true, QStringLiteral("/a b/c.xml")},
        // The last occurrence wins.
        {{QStringLiteral("URL:elso"), QStringLiteral("url:masodik")}, "URL", true, QStringLiteral("masodik")},
        // No colon, empty name: ignored.
        {{QStringLiteral("URL")}, "URL", false, QString()},
        {{QStringLiteral(":https://x")}, "", false, QString()},
        // An empty value is still given.
        {{QStringLiteral("FILE:")}, "FILE", true, QString()},
        // Names that the program does not use do no harm.
        {{QStringLiteral("EGYEB:1"), QStringLiteral("URL:u")}, "URL", true, QStringLiteral("u")},
    };
    for (const auto& e : esetek) {
        const auto p = tars::Parameterek::Beolvasas(e.argumentumok);
        const QString nev = QString::fromUtf8(e.nev);
        EXPECT_FALSE(p.Ures());
        EXPECT_EQ(p.Van(nev), e.van) << e.argumentumok.join(u' ').toStdString();
        EXPECT_EQ(p.Szoveg(nev), e.szoveg) << e.argumentumok.join(u' ').toStdString();
    }
}

TEST(TarsParameterek, UresParancssor)
{
    EXPECT_TRUE(tars::Parameterek::Beolvasas({}).Ures());
    // One argument without a colon is still a command line with a parameter.
    const auto p = tars::Parameterek::Beolvasas({QStringLiteral("valami")});
    EXPECT_FALSE(p.Ures());
    EXPECT_FALSE(p.Van(QStringLiteral("URL")));
}

TEST(TarsParameterek, EgeszErtek)
{
    struct Eset {
        const char* arg;
        int ki;
    };
    // Not an integer: the parameter keeps its default, and the next argument is still read.
    const Eset esetek[] = {{"EV:2024", 2024}, {"EV:-3", -3}, {"EV:abc", 0}, {"EV:", 0}, {"EV:12.5", 0}, {"EGYEB:5", 0}};
    for (const auto& e : esetek) {
        const auto p = tars::Parameterek::Beolvasas({QString::fromUtf8(e.arg), QStringLiteral("HO:7")});
        EXPECT_EQ(p.Egesz(QStringLiteral("ev")), e.ki) << e.arg;
        EXPECT_EQ(p.Egesz(QStringLiteral("HO")), 7) << e.arg;
    }
    EXPECT_EQ(
        tars::Parameterek::Beolvasas({QStringLiteral("DIR:x")}).Szoveg(QStringLiteral("DIR"), QStringLiteral("pdf")),
        QStringLiteral("x"));
    EXPECT_EQ(
        tars::Parameterek::Beolvasas({QStringLiteral("URL:x")}).Szoveg(QStringLiteral("DIR"), QStringLiteral("pdf")),
        QStringLiteral("pdf"));
}

} // namespace
