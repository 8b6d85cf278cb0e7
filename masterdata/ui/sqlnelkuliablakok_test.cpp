// Windows hold no SQL: no file of any ui/ folder (tests aside) names QSqlQuery or has an SQL
// statement in a string literal. The queries belong in the logic libraries.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The root comes from the environment. With the variable unset the text is empty and QDir takes
// the working directory, so the folder check in NoWindowFileHoldsSql decides whether the run can
// go on.
QString ForrasGyoker()
{
    return qEnvironmentVariable("ZODODO_SOURCE_DIR");
}

struct Forras {
    QString kod;          // the text without comments and string literals
    QStringList szovegek; // the string literals' contents, adjacent ones joined
};

// Splits C++ text into code, comments (dropped) and string literals (raw ones included).
Forras Szetbontas(const QString& t)
{
    Forras f;
    QString szoveg;
    bool szovegNyitott = false; // adjacent literals form one text
    // Stores the open text, if there is one. The flag rather than the length decides, so an empty
    // literal is stored as an empty entry.
    const auto lezaras = [&] {
        if (szovegNyitott)
            f.szovegek << szoveg;
        szoveg.clear();
        szovegNyitott = false;
    };
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = t.at(i);
        // The newline itself is left for the next round, where it reaches the code as a blank. An
        // open text stays open over the comment, so literals with a comment between them are still
        // joined.
        if (c == u'/' && i + 1 < n && t.at(i + 1) == u'/') {
            while (i < n && t.at(i) != u'\n')
                ++i;
            continue;
        }
        // A block comment without an end swallows the rest of the text.
        if (c == u'/' && i + 1 < n && t.at(i + 1) == u'*') {
            const qsizetype v = t.indexOf(QStringLiteral("*/"), i + 2);
            i = v < 0 ? n : v + 2;
            continue;
        }
        // The R counts as a raw prefix only when no letter or digit stands before it, so an
        // identifier that ends in R is not mistaken for one.
        if (c == u'R' && i + 1 < n && t.at(i + 1) == u'"' && (i == 0 || !t.at(i - 1).isLetterOrNumber())) {
            const qsizetype nyit = t.indexOf(u'(', i + 2);
            if (nyit > 0) {
                // The closing mark repeats the delimiter between the quote and the bracket. In
                // R"(drop table x)" the delimiter is empty, so the mark is a bracket and a quote,
                // and the text is "drop table x".
                const QString zar = u')' + t.mid(i + 2, nyit - i - 2) + u'"';
                const qsizetype v = t.indexOf(zar, nyit + 1);
                szoveg += t.mid(nyit + 1, (v < 0 ? n : v) - nyit - 1);
                szovegNyitott = true;
                i = v < 0 ? n : v + zar.size();
                continue;
            }
        }
        if (c == u'"') {
            ++i;
            while (i < n && t.at(i) != u'"') {
                // The backslash is dropped and the next character taken as it is, so an escaped
                // quote stays in the text and does not end it.
                if (t.at(i) == u'\\' && i + 1 < n)
                    ++i;
                szoveg += t.at(i);
                ++i;
            }
            ++i;
            szovegNyitott = true;
            continue;
        }
        if (c == u'\'') {
            // A character literal ('"' among them).
            ++i;
            // Skipped whole: a quote in it would otherwise open a string, and code and texts would
            // change places from there on.
            while (i < n && t.at(i) != u'\'') {
                if (t.at(i) == u'\\')
                    ++i;
                ++i;
            }
            ++i;
            continue;
        }
        if (!c.isSpace() && szovegNyitott) {
            // A literal ends at anything but blanks, comments or the next literal; u"" and
            // QStringLiteral( ) wrappers are code between them.
            lezaras();
        }
        f.kod += c;
        ++i;
    }
    // A literal at the very end has nothing after it to close it.
    lezaras();
    return f;
}

// Each alternative wants a keyword with what follows it in a statement, so a bare "Select" or
// "update" on a button does not match. The first alternative also finds a select cut off before
// its from: "SELECT id, nev " matches by the comma after id.
const QRegularExpression& SqlUtasitas()
{
    static const QRegularExpression re(
        QStringLiteral("\\bselect\\s+(\\*|distinct\\b|count\\s*\\(|[\\w.]+\\s*(,|\\bfrom\\b|\\bas\\b))|"
                       "\\bselect\\b[^;]*\\bfrom\\s+\\w|\\binsert\\s+into\\b|\\bupdate\\s+\\w+\\s+set\\b|"
                       "\\bdelete\\s+from\\b|\\bcreate\\s+(temp|temporary|table|index|unique|view|or\\s+replace)\\b|"
                       "\\bdrop\\s+(table|index|view)\\b|\\balter\\s+table\\b|\\btruncate\\s+\\w"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// "file: what" for each offence of one file.
QStringList Szabalysertesek(const QString& nev, const QString& tartalom)
{
    QStringList l;
    const Forras f = Szetbontas(tartalom);
    // The closing word boundary lets QSqlQueryModel through.
    static const QRegularExpression lekerdezes(QStringLiteral("\\bQSqlQuery\\b"));
    // Looked for in the code alone, so a mention in a comment or a string is no offence. A file
    // gets this entry once, however often it uses the class.
    if (lekerdezes.match(f.kod).hasMatch())
        l << nev + QStringLiteral(": QSqlQuery");
    for (const QString& s : f.szovegek) {
        // Blanks are collapsed and the text cut to 80 characters, so that a long statement stays
        // on one line of the report.
        if (SqlUtasitas().match(s).hasMatch())
            l << nev + QStringLiteral(": \"") + s.simplified().left(80) + u'"';
    }
    return l;
}

} // namespace

TEST(SqlNelkuliAblakok, TheCheckFindsQueriesAndStatementTexts)
{
    struct Eset {
        const char* nev;
        const char* forras;
        bool hibas;
    };
    // The false cases matter as much as the true ones: "selected rows from the list" passes
    // because the word boundary after select fails, and the comment case because comments are
    // dropped before the search.
    const Eset esetek[] = {
        {"query object", "QSqlQuery q(db);", true},
        {"query model", "qobject_cast<const QSqlQueryModel*>(m)", false},
        {"select", "LekerdezesFuttatas(q, QStringLiteral(\"select * from afakulcs\"));", true},
        {"select split", "auto s = QStringLiteral(\"SELECT id, nev \") +\n    QStringLiteral(\"FROM ugyfel\");", true},
        {"select joined", "const char* s = \"select a.id \"\n  \"from x a\";", true},
        {"subselect", "u\"id in (select csoport1 from ugyfel where id=[paramid])\"_s", true},
        {"insert", "\"insert into termek (id) values (?)\"", true},
        {"update", "\"UPDATE ugyfel SET torolt = null\"", true},
        {"delete", "\"delete from tempproba\"", true},
        {"create", "\"create temp table tempproba as select 1\"", true},
        {"raw", "R\"(drop table x)\"", true},
        {"comment", "// select * from ugyfel\n/* QSqlQuery q; insert into x */ int a;", false},
        {"plain texts", "\"Kiválasztás\", \"(Szűrt lista!)\", \"Select\", \"Törlés\", \"update\"", false},
        {"condition only", "\"tipus='P' and torolt is null\"", false},
        {"quote character", "if (c == '\"') return \"selected rows from the list\";", false},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(!Szabalysertesek(QStringLiteral("x.cpp"), QString::fromUtf8(e.forras)).isEmpty(), e.hibas) << e.nev;
}

TEST(SqlNelkuliAblakok, NoWindowFileHoldsSql)
{
    const QDir gyoker(ForrasGyoker());
    ASSERT_TRUE(gyoker.exists(QStringLiteral("masterdata/ui"))) << gyoker.absolutePath().toStdString();
    QStringList hibak;
    int fajlok = 0;
    QDirIterator it(gyoker.absolutePath(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ut = gyoker.relativeFilePath(it.next());
        // The slash put in front lets a ui folder directly under the root match as well. Paths
        // that start with "build" or a dot are left out, being relative to the root.
        if (!(u'/' + ut).contains(QStringLiteral("/ui/")) || ut.endsWith(QStringLiteral("_test.cpp"))
            || ut.startsWith(QStringLiteral("build")) || ut.startsWith(u'.'))
            continue;
        QFile f(it.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ut.toStdString();
        ++fajlok;
        hibak << Szabalysertesek(ut, QString::fromUtf8(f.readAll()));
    }
    // A search that finds hardly a file would otherwise pass with an empty list of offences.
    EXPECT_GT(fajlok, 20);
    // The offences are gathered over all the files, so one failure names every one of them.
    EXPECT_TRUE(hibak.isEmpty()) << hibak.join(u'\n').toStdString();
}
