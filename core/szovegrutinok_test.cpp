/*
 * Runs the text routines against tables of inputs and expected results, and checks on a real
 * database what a comparison of strings cannot prove: that the built LIKE patterns and the Hungary
 * condition select the right rows. The password tests work on the stored installation key, so they
 * share a fixture that puts the key aside and restores it afterwards. The older password form is
 * no longer written by the routines, so a helper here builds it for the reading tests.
 */
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "core/regbeallitas.h"
#include "core/szovegrutinok.h"
#include "core/titok.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// The tables hold accented text as plain UTF-8 literals; this decodes them, since taking the bytes
// one by one would split the accented letters.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(CorrectApostrof, DoublesApostrophesAndBuildsLikePatterns)
{
    struct Eset {
        const char* be;
        bool like;
        const char* ki;
    };
    // With likeMinta a character that is written out must not be processed again: "?'%" becomes an
    // underscore that stays a wildcard, two apostrophes and an escaped percent sign. In the row
    // with a backslash before "%", both characters are escaped separately, which gives three
    // backslashes and the percent sign.
    const Eset esetek[] = {
        {"O'Brien", false, "O''Brien"},
        {"O'Brien", true, "O''Brien"},
        {"''", false, "''''"},
        {"", false, ""},
        {"", true, ""},
        // Exact-match mode leaves every LIKE character alone.
        {"50%_*?\\[", false, "50%_*?\\["},
        {"50%", true, "50\\%"},
        {"a_b", true, "a\\_b"},
        {"c:\\dir", true, "c:\\\\dir"},
        {"x[1]", true, "x[1]"},
        {"Kov*", true, "Kov%"},
        {"K?v", true, "K_v"},
        {"2**3", true, "2*3"},
        {"***", true, "*%"},
        {"****", true, "**"},
        {"*a*", true, "%a%"},
        {"?'%", true, "_''\\%"},
        {"\\%", true, "\\\\\\%"},
        {"Árvíztűrő*", true, "Árvíztűrő%"},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(CorrectApostrof(U(e.be), e.like), U(e.ki)) << e.be << " like=" << e.like;
}

TEST(RtfSimaSzoveg, GivesTheTextTheUserSees)
{
    // In the row with the negative value, -3916 + 65536 = 61620, which is U+F0B4, the character
    // whose UTF-8 bytes are EF 82 B4. The last two rows break off, one inside the open group and
    // one after a lone backslash; both must end normally with an empty text.
    const struct {
        const char* rtf;
        const char* vart;
    } esetek[] = {
        {"sima szöveg {nem rtf}", "sima szöveg {nem rtf}"},
        {"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Trebuchet MS;}}"
         "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\lang1038\\f0\\fs20 Tisztelt C\\'edm!\\par}",
         "Tisztelt Cím!\n"},
        // Code page 1250 characters, \u with its stand-in, bold runs, line breaks and tabs.
        {"{\\rtf1\\ansi \\'c1rv\\'edzt\\u369?r\\'f5\\tab\\b t\\'fck\\'f6r\\b0\\line f\\'far\\'f3g\\'e9p}",
         "Árvíztűrő\ttükör\nfúrógép"},
        // \uc2: two stand-ins (a \'xx counts as one) are dropped after each \u.
        {"{\\rtf1{\\uc2\\u337\\'f5\\'f5x}\\u337?y}", "őxőy"},
        // Negative \u values are the upper half; escaped braces and backslashes are text.
        {"{\\rtf1 \\u-3916?\\{a\\}\\\\}", "\xef\x82\xb4{a}\\"},
        // Hidden groups: \* destinations, pictures, the font table.
        {"{\\rtf1{\\*\\generator Riched20;}{\\pict\\pngblip 89504e47}{\\fonttbl{\\f0 Arial;}}l\\'e1that\\'f3}",
         "látható"},
        {"{\\rtf1 \\~nem\\-t\\_t\\par}", "\xc2\xa0nemt-t\n"},
        {"{\\rtf1", ""},
        {"{\\rtf1 \\", ""},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(RtfSimaSzoveg(QString::fromUtf8(e.rtf)), QString::fromUtf8(e.vart)) << e.rtf;
}

TEST(CorrectFileNevdata, ReplacesForbiddenAndDropsControlCharacters)
{
    struct Eset {
        QString be;
        QString ki;
    };
    // The second row puts each of the nine forbidden characters between two letters, so a
    // replacement that is missing or doubled shifts the result. The third shows that TAB and code
    // 31 vanish without leaving an underscore.
    const Eset esetek[] = {
        {U("2024/00012"), U("2024_00012")},
        {U("a\"b\\c/d|e>f<g:h*i?j"), U("a_b_c_d_e_f_g_h_i_j")},
        {U("tab\there") + QChar(31) + U("x"), U("tabherex")},
        {U("Számla - Kovács Kft."), U("Számla - Kovács Kft.")},
        {QString(), QString()},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(CorrectFileNevdata(e.be), e.ki) << e.be.toStdString();
}

TEST(SzovegBontas, SplitsAtTheFirstCharacter)
{
    struct Eset {
        const char* be;
        char ch;
        const char* ertek;
        const char* cim;
    };
    // Only the first separator counts, so "a=b=c" keeps "b=c" as its value. "nincs" and "=eleje"
    // both give an empty name, so the name alone does not tell whether a separator was there.
    const Eset esetek[] = {
        {"nev=ertek", '=', "ertek", "nev"}, {"a=b=c", '=', "b=c", "a"}, {"nincs", '=', "nincs", ""},
        {"=eleje", '=', "eleje", ""},       {"vege=", '=', "", "vege"}, {"", '=', "", ""},
    };
    for (const auto& e : esetek) {
        EXPECT_EQ(Ertekresz(U(e.be), QLatin1Char(e.ch)), U(e.ertek)) << e.be;
        EXPECT_EQ(Cimresz(U(e.be), QLatin1Char(e.ch)), U(e.cim)) << e.be;
    }
}

TEST(SzovegBontas, LastCharacterRoutines)
{
    // The last backslash stands at index 4, which is position 5 when counting from 1.
    EXPECT_EQ(UtolsoKarakterPozicio(u'\\', U("C:\\a\\b.txt")), 5);
    EXPECT_EQ(UtolsoKarakterPozicio(u'x', U("x")), 1);
    EXPECT_EQ(UtolsoKarakterPozicio(u'x', U("abc")), 0);
    EXPECT_EQ(UtolsoKarakterPozicio(u'x', QString()), 0);

    EXPECT_EQ(UtolsoKarakterElhagyasa(U("abc,")), U("abc"));
    EXPECT_EQ(UtolsoKarakterElhagyasa(U("ő")), QString());
    EXPECT_EQ(UtolsoKarakterElhagyasa(QString()), QString());
    // The emoji takes two UTF-16 code units; removing only one would leave half a surrogate pair
    // behind the "a".
    EXPECT_EQ(UtolsoKarakterElhagyasa(U("a😀")), U("a"));
}

TEST(SzovegBontas, FirstLetterLineBreaksAndFlags)
{
    struct Eset {
        const char* be;
        const char* ki;
    };
    // The accented rows need real Unicode case mapping, and "álom ÉS" shows that later letters are
    // left as they are. "1abc" and "ß" have no single capital to change to.
    const Eset nagy[] = {{"kovács", "Kovács"}, {"őz", "Őz"}, {"ű", "Ű"}, {"álom ÉS", "Álom ÉS"},
                         {"1abc", "1abc"},     {"", ""},     {"ß", "ß"}};
    for (const auto& e : nagy)
        EXPECT_EQ(ElsoBetuNagy(U(e.be)), U(e.ki)) << e.be;

    // Two breaks in a row must leave two blanks. In the row with LF, CR, LF the pair CR LF is
    // taken first, and the LF before it then becomes a blank of its own.
    const Eset sorok[] = {{"a\r\nb", "a b"},    {"a\n\rb", "a b"}, {"a\nb\rc", "a b c"}, {"a\r\n\r\nb", "a  b"},
                          {"a\n\r\nb", "a  b"}, {"\r", " "},       {"nincs", "nincs"}};
    for (const auto& e : sorok)
        EXPECT_EQ(SortoresekCsereje(U(e.be)), U(e.ki)) << e.be;

    EXPECT_EQ(BoolToStr01(true), U("1"));
    EXPECT_EQ(BoolToStr01(false), U("0"));
}

TEST(VeletlenKod, LengthAlphabetAndNoRepeats)
{
    EXPECT_EQ(VeletlenKod(0), QString());
    EXPECT_EQ(VeletlenKod(-3), QString());
    // A code of 500 characters uses each of the 36 symbols about 14 times on average, so a wrong
    // bound in the filter has a good chance of showing up.
    const QString hosszu = VeletlenKod(500);
    ASSERT_EQ(hosszu.size(), 500);
    for (QChar c : hosszu)
        EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) << int(c.unicode());

    // Codes made in one quick burst are all different (draft numbers rely on it).
    QSet<QString> kodok;
    // There are 36^10, about 3.7 * 10^15, possible codes and about 500,000 pairs among 1000 of
    // them. A repeat by pure chance has odds of roughly 1 in 7 billion, so a failure here points
    // to the random source.
    for (int i = 0; i < 1000; ++i) {
        const QString k = VeletlenKod(10);
        ASSERT_EQ(k.size(), 10);
        kodok.insert(k);
    }
    EXPECT_EQ(kodok.size(), 1000);
}

TEST(ShellExecuteHibaSzoveg, TableAndOtherCodes)
{
    struct Eset {
        int kod;
        const char* szoveg;
    };
    // Codes 0 and 8 share one text. The last five rows are codes outside the table, a negative one
    // among them; they must give an empty text and not a general message.
    const Eset esetek[] = {
        {0, "Az operációs rendszer szabad memóriája elfogyott!"},
        {8, "Az operációs rendszer szabad memóriája elfogyott!"},
        {2, "A megadott fájl nem található!"},
        {3, "A megadott útvonal nem található!"},
        {5, "Az operációs rendszer szerint nincs engedélye a fájlhoz!"},
        {11, "Az .EXE fájl érvénytelen vagy sérült!"},
        {26, "Fájl megosztási probléma, több felhasználó egyidejű hozzáférése!"},
        {27, "A fájlnév hozzárendelés a Windows-ban érvénytelen!"},
        {28, "Az időtúllépés lejárt!"},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not be completed because other DDE transactions were being processed."},
        {31, "Ehhez a fájlhoz nincs alkalmazás társítva a Windows-ban!"},
        {32, "A meghatározott DLL nem található!"},
        {1, ""},
        {4, ""},
        {33, ""},
        {42, ""},
        {-1, ""},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(ShellExecuteHibaSzoveg(e.kod), U(e.szoveg)) << e.kod;
}

TEST(MegnyitasHibaSzoveg, TellsWhatIsMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString letezo = dir.filePath(QStringLiteral("van.htm"));
    QFile f(letezo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An empty file is enough, because the routine looks only at whether the file exists and can
    // be read.
    f.close();

    EXPECT_EQ(MegnyitasHibaSzoveg(QUrl::fromLocalFile(dir.filePath(QStringLiteral("nincs.htm")))),
              U("A megadott fájl nem található!"));
    // Here the folder "nincs" is missing too, so the message names the path; in the check before,
    // the folder exists and only the file is missing.
    EXPECT_EQ(MegnyitasHibaSzoveg(QUrl::fromLocalFile(dir.filePath(QStringLiteral("nincs/lap.htm")))),
              U("A megadott útvonal nem található!"));
    // No program is started: the routine assumes that opening has already failed. With an
    // existing, readable file the only reason left is a missing program.
    EXPECT_EQ(MegnyitasHibaSzoveg(QUrl::fromLocalFile(letezo)), U("Ehhez a fájlhoz nincs alkalmazás társítva!"));
    EXPECT_EQ(MegnyitasHibaSzoveg(QUrl(QStringLiteral("https://example.org/"))),
              U("Ehhez a címhez nincs alkalmazás társítva!"));
}

TEST(IsMagyarorszag, NamesOfHungary)
{
    struct Eset {
        const char* be;
        bool ki;
    };
    // The whole trimmed name has to match, so "Hungary Kft" and "Magyarorszagg" are refused.
    // Accents are not folded: "MAGYARORSZAG" passes because it is listed in that spelling, while
    // "Madarska" with a plain "d" is not listed and fails.
    const Eset esetek[] = {
        {"", true},
        {"   ", true},
        {"  hungary ", true},
        {"Magyarország", true},
        {"MAGYARORSZAG", true},
        {"magyar", true},
        {"hu", true},
        {"Hun", true},
        {"Ungarn", true},
        {"hongrie", true},
        {"Ungheria", true},
        {"Hungría", true},
        {"mađarska", true},
        {"Ungaria", true},
        {"maďarsko", true},
        {"Ausztria", false},
        {"Hungary Kft", false},
        {"Madarska", false},
        {"H", false},
        {"Magyarorszagg", false},
    };
    for (const auto& e : esetek)
        EXPECT_EQ(IsMagyarorszag(U(e.be)), e.ki) << e.be;
}

TEST(MagyarorszagSQLFeltetel, TextWithAndWithoutAlias)
{
    const QString a = MagyarorszagSQLFeltetel(QStringLiteral("u"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("(u.SZLAORSZAG is null or "))) << a.toStdString();
    EXPECT_TRUE(a.endsWith(u')'));
    EXPECT_TRUE(a.contains(U("'magyarország'")));
    EXPECT_TRUE(a.contains(U("'maďarsko'")));
    const QString b = MagyarorszagSQLFeltetel(QString());
    EXPECT_TRUE(b.startsWith(QStringLiteral("(SZLAORSZAG is null or "))) << b.toStdString();
    // Without an alias the column must stand alone; a leftover dot would make the SQL invalid.
    EXPECT_FALSE(b.contains(QStringLiteral(".SZLAORSZAG")));
}

// The condition on the server agrees with IsMagyarorszag for every spelling and case.
TEST(MagyarorszagSQLFeltetel, MatchesTheSameCountriesOnTheServer)
{
    teszt::TesztAdatbazis tdb;
    QSqlDatabase db = tdb.kapcsolat();
    ASSERT_TRUE(db.isOpen());
    QSqlQuery q(db);
    // The column must be called SZLAORSZAG, since the condition writes that name itself.
    ASSERT_TRUE(q.exec(QStringLiteral("create table UGYFEL (ID integer primary key, SZLAORSZAG varchar(40))")))
        << q.lastError().text().toStdString();

    const char* ertekek[] = {
        "",
        "   ",
        "Magyarország",
        "MAGYARORSZÁG",
        "magyarorszag",
        "hungary",
        " Hungary ",
        "HU",
        "hu",
        "Hun",
        "Ungarn",
        "hongrie",
        "Ungheria",
        "Hungría",
        "HUNGRÍA",
        "Mađarska",
        "MAĐARSKA",
        "ungaria",
        "Maďarsko",
        "MAĎARSKO",
        "Ausztria",
        "Magyarorszagg",
        "H",
        "Hungary Kft",
        "Madarska",
        "Hongria",
        "Slovensko",
    };
    // The expected IDs come from IsMagyarorszag and not from a list made by hand, so the test
    // fails as soon as the two sides disagree on a value.
    QSet<int> vartak;
    int id = 1;
    ASSERT_TRUE(q.prepare(QStringLiteral("insert into UGYFEL (ID, SZLAORSZAG) values (?, ?)")));
    q.bindValue(0, id);
    // Binds a typed null for row 1. IsMagyarorszag is not asked about this row; its ID is added by
    // hand because the condition accepts null.
    q.bindValue(1, QVariant(QMetaType(QMetaType::QString)));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    vartak.insert(id);
    for (const char* e : ertekek) {
        ++id;
        q.bindValue(0, id);
        q.bindValue(1, U(e));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        if (IsMagyarorszag(U(e)))
            vartak.insert(id);
    }

    // With "u" the query reads "from UGYFEL u where (u.SZLAORSZAG ...", so the alias has to be
    // declared in the from part as well. An empty alias leaves just an extra blank there.
    for (const QString& alias : {QStringLiteral("u"), QString()}) {
        QSqlQuery s(db);
        const QString sql
            = QStringLiteral("select ID from UGYFEL %1 where %2").arg(alias, MagyarorszagSQLFeltetel(alias));
        ASSERT_TRUE(s.exec(sql)) << s.lastError().text().toStdString() << " / " << sql.toStdString();
        QSet<int> kapott;
        while (s.next())
            kapott.insert(s.value(0).toInt());
        EXPECT_EQ(kapott, vartak) << sql.toStdString();
    }
}

// LIKE patterns built by CorrectApostrof, written into literal SQL, match exactly what the user meant.
TEST(CorrectApostrof, PatternsMatchExactlyOnTheServer)
{
    teszt::TesztAdatbazis tdb;
    QSqlDatabase db = tdb.kapcsolat();
    ASSERT_TRUE(db.isOpen());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("create table T (V text)"))) << q.lastError().text().toStdString();
    // Many values have a neighbour that would match as well if an escape were lost: "axb" beside
    // "a_b", "500" beside "50%", "c:dir" beside the one with a backslash. "23" and "2x3" do the
    // same for the literal star of "2**3".
    const char* ertekek[] = {
        "50%",     "50% kedvezmény",
        "500",     "50x",
        "a_b",     "axb",
        "x[1]",    "x1",
        "c:\\dir", "c:dir",
        "cXdir",   "O'Brien",
        "OBrien",  "Kovács",
        "Kovi",    "kovász",
        "Kav",     "Kőv",
        "K?v",     "Kv",
        "Kaav",    "2*3",
        "2x3",     "23",
    };
    ASSERT_TRUE(q.prepare(QStringLiteral("insert into T (V) values (?)")));
    for (const char* e : ertekek) {
        q.bindValue(0, U(e));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // utotag is pattern text added after the conversion, so its "%" stays a wildcard. "50%" with
    // this ending finds "50%" and "50% kedvezmény", but neither "500" nor "50x".
    struct Eset {
        const char* be;
        const char* utotag;
        const char* op;
        QStringList vart;
    };
    const Eset esetek[] = {
        {"50%", "%", "like", {U("50%"), U("50% kedvezmény")}},
        {"a_b", "", "like", {U("a_b")}},
        {"x[1]", "", "like", {U("x[1]")}},
        {"c:\\dir", "", "like", {U("c:\\dir")}},
        {"O'Brien", "", "like", {U("O'Brien")}},
        {"Kov*", "", "like", {U("Kovi"), U("Kovács")}},
        {"kov*", "", "ilike", {U("Kovi"), U("Kovács"), U("kovász")}},
        {"K?v", "", "like", {U("K?v"), U("Kav"), U("Kőv")}},
        {"2**3", "", "like", {U("2*3")}},
        {"*[1*", "", "like", {U("x[1]")}},
        {"*%*", "", "like", {U("50%"), U("50% kedvezmény")}},
        {"*\\*", "", "like", {U("c:\\dir")}},
        {"*_*", "", "like", {U("a_b")}},
        {"*'*", "", "ilike", {U("O'Brien")}},
    };
    for (const auto& e : esetek) {
        // All three values go into one arg call. With chained calls, a percent sign and digit
        // inside an inserted pattern could be taken for a marker and replaced.
        const QString sql = QStringLiteral("select V from T where V %1 '%2%3'")
                                .arg(U(e.op), CorrectApostrof(U(e.be), true), U(e.utotag));
        QSqlQuery s(db);
        ASSERT_TRUE(s.exec(sql)) << s.lastError().text().toStdString() << " / " << sql.toStdString();
        QStringList kapott;
        while (s.next())
            kapott << s.value(0).toString();
        // The query has no order by, so the rows may come in any order; both lists are sorted in
        // the same way before they are compared.
        kapott.sort();
        QStringList vart = e.vart;
        vart.sort();
        EXPECT_EQ(kapott, vart) << sql.toStdString();
    }

    // Exact-match literals keep backslashes and apostrophes as they are.
    for (const char* e : {"c:\\dir", "O'Brien", "50%"}) {
        // A count of 1 shows that the literal finds its own row and no neighbour. This relies on
        // the values in the table being different from each other.
        QSqlQuery s(db);
        ASSERT_TRUE(s.exec(QStringLiteral("select count(*) from T where V = '%1'").arg(CorrectApostrof(U(e), false))));
        ASSERT_TRUE(s.next());
        EXPECT_EQ(s.value(0).toInt(), 1) << e;
    }
}

// The older stored form: 4 filler characters before each odd and 3 before each even character.
QString RegiForma(const QString& jelszo)
{
    QString ki;
    for (qsizetype i = 0; i < jelszo.size(); ++i) {
        // i counts from 0, so an even i is an odd character in the 1-based wording above and gets
        // 4 filler characters.
        const int toltelek = (i % 2 == 0) ? 4 : 3;
        // bounded(63) gives 0 to 62, so the filler has codes 65 to 127. That range contains
        // neither digits nor the colon, which is what keeps this form from starting with the
        // prefix of the new one.
        for (int k = 0; k < toltelek; ++k)
            ki += QChar(65 + QRandomGenerator::global()->bounded(63));
        ki += jelszo.at(i);
    }
    return ki;
}

// Runs each password test with an empty installation key and puts the earlier key back afterwards.
// Without this, stored passwords encrypted under the earlier key could no longer be read once the
// tests had replaced it.
class JelszoForma : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old key has to be read before the next line clears it. If no key was stored, the
        // empty default is kept, and TearDown writes that back.
        m_regiKulcs = GetRegFuggo(false, QString(), QStringLiteral("Titkosító kulcs"), QString());
        SetRegFuggo(false, QString(), QStringLiteral("Titkosító kulcs"), QString());
    }
    void TearDown() override { SetRegFuggo(false, QString(), QStringLiteral("Titkosító kulcs"), m_regiKulcs); }

private:
    QString m_regiKulcs;
};

TEST_F(JelszoForma, NewFormRoundTripsAndIsNotTheClearText)
{
    // The samples cover a single character, accented letters, quotes with a backslash, and 200
    // characters, so that neither encoding nor length changes the password on its way back.
    for (const QString& j : {U("x"), U("titok123"), U("Árvíztűrő tükörfúrógép"), U("a'b\"c\\d"), QString(200, u'z')}) {
        const QString tarolt = JelszoElrejtes(j);
        EXPECT_TRUE(tarolt.startsWith(QStringLiteral("AESGCM1:"))) << tarolt.toStdString();
        if (j.size() >= 6) { // a short password may turn up in base64 by chance
            EXPECT_FALSE(tarolt.contains(j)) << j.toStdString();
        }
        EXPECT_EQ(JelszoVisszaallitas(tarolt), j);
    }
    // An empty password stays empty in both directions, so an empty stored form means that there
    // is no password.
    EXPECT_EQ(JelszoElrejtes(QString()), QString());
    EXPECT_EQ(JelszoVisszaallitas(QString()), QString());
}

TEST_F(JelszoForma, ReadsTheOlderForm)
{
    const QString egy = RegiForma(U("k"));
    // One character takes 4 filler characters before it, so the form is 5 long and the password
    // stands at index 4.
    EXPECT_EQ(egy.size(), 5);
    EXPECT_EQ(egy.at(4), u'k');
    EXPECT_EQ(JelszoVisszaallitas(egy), U("k"));

    for (const QString& j : {U("ab"), U("abc"), U("jelszó"), U("Titok-2024!"), U("AESGCM1:")}) {
        const QString regi = RegiForma(j);
        // An odd character brings 4 filler characters and an even one 3. For "abc" that is 3 + 4 *
        // 2 + 3 * 1 = 14.
        EXPECT_EQ(regi.size(), j.size() + 4 * ((j.size() + 1) / 2) + 3 * (j.size() / 2));
        // Holds even for the password "AESGCM1:", because filler separates its characters in the
        // stored text.
        EXPECT_FALSE(regi.startsWith(QStringLiteral("AESGCM1:")));
        EXPECT_EQ(JelszoVisszaallitas(regi), j) << regi.toStdString();
    }

    // Characters are taken at 5, 9, 14, 18, 23 ... as long as the text reaches them.
    struct Eset {
        const char* be;
        const char* ki;
    };
    // "ABCD" is filler only and gives nothing. "ABCDxEFG" ends with filler that no character
    // follows, and this tail must not add anything to "x".
    const Eset esetek[] = {{"ABCD", ""},
                           {"ABCDx", "x"},
                           {"ABCDxEFG", "x"},
                           {"ABCDxEFGy", "xy"},
                           {"ABCDxEFGyHIJKz", "xyz"},
                           {"ABCDxEFGyHIJKzLMNw", "xyzw"}};
    for (const auto& e : esetek)
        EXPECT_EQ(JelszoVisszaallitas(U(e.be)), U(e.ki)) << e.be;
}

TEST_F(JelszoForma, DamagedNewFormGivesEmptyPassword)
{
    const QString tarolt = JelszoElrejtes(U("titok"));
    ASSERT_TRUE(tarolt.startsWith(QStringLiteral("AESGCM1:")));
    QString rontott = tarolt;
    // Base64 ends with at most two padding signs, so the sixth character from the end carries
    // data. Swapping it for "A", or for "B" if it is "A" already, is certain to change it.
    const qsizetype p = rontott.size() - 6;
    rontott[p] = rontott.at(p) == u'A' ? u'B' : u'A';
    // The other samples are cut or malformed: 20 characters leave only 12 after the prefix, one
    // has nothing after it, one has signs that are not base64, and "AAAA" stands for just three
    // bytes. Each must give an empty password and never part of the text.
    for (const QString& t : {rontott, tarolt.left(20), QStringLiteral("AESGCM1:"), QStringLiteral("AESGCM1:!!!!"),
                             QStringLiteral("AESGCM1:AAAA")})
        EXPECT_EQ(JelszoVisszaallitas(t), QString()) << t.toStdString();

    // Under another installation key the stored form does not open.
    SetRegFuggo(false, QString(), QStringLiteral("Titkosító kulcs"), QString());
    // Encrypting once with the setting cleared brings another key into use. The assertion makes
    // sure of this, so that the next check fails to decrypt because of the key and not because
    // encryption as such is broken.
    ASSERT_FALSE(JelszoElrejtes(U("masik")).isEmpty());
    EXPECT_EQ(JelszoVisszaallitas(tarolt), QString());
}

TEST_F(JelszoForma, UnusableKeyIsReportedAndNothingIsStored)
{
    SetRegFuggo(false, QString(), QStringLiteral("Titkosító kulcs"), QStringLiteral("nem-kulcs"));
    // The watcher has to exist before the call, so that it can catch the warning raised during it.
    teszt::UzenetFigyelo figyelo;
    EXPECT_EQ(JelszoElrejtes(U("titok")), QString());
    // Exactly one message is expected: the user must learn that the password was not stored, but
    // only once.
    ASSERT_EQ(figyelo.uzenetek.size(), 1u);
    EXPECT_EQ(figyelo.uzenetek[0].tipus, UzenetTipus::Figyelmeztetes);
    // The damaged key is left for the administrator, not replaced.
    EXPECT_EQ(GetRegFuggo(false, QString(), QStringLiteral("Titkosító kulcs"), QString()), QStringLiteral("nem-kulcs"));
}

} // namespace
