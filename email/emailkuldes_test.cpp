/*
 * Checks the composer's rules against literal expected texts, so a changed wording, settings name
 * or RTF sequence shows up as a failure. Address, macro and signature rules run as tables of input
 * and result. Remembered values are written through one function and read back by their raw names,
 * and file deletion works on a real folder tree with TMPDIR redirected by TempMappa. The template
 * tests share a fixture that creates the tables and two templates in a test database, while the
 * checks before sending start from a valid letter and spoil it field by field.
 */
#include "email/emailkuldes.h"
#include "email/emailsablon.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/beallitasok.h"
#include "core/cegessema.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "core/regbeallitas.h"
#include "core/szovegrutinok.h"
#include "tests/common/testdb.h"
#include "tests/common/tesztbeallitasok.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Address fields

struct CimEset {
    // UTF-16 literals keep the table free of conversions; the loop turns them into QString.
    const char16_t* mezo;
    const char16_t* normalizalt;
    bool ervenyes;
    // Number of addresses expected, 0 for a refused field even when some of its pieces are good.
    int cimek;
};

TEST(EmailCimEllenorzes, NormalisedTextAndTheAddressRules)
{
    const CimEset esetek[] = {
        {u"", u"", true, 0},
        {u"   ", u"", true, 0},
        {u"kiss@pelda.hu;nagy@pelda.hu", u"kiss@pelda.hu, nagy@pelda.hu", true, 2},
        {u" kiss@pelda.hu ,  nagy@pelda.hu ; szabo@pelda.hu", u"kiss@pelda.hu, nagy@pelda.hu, szabo@pelda.hu", true, 3},
        {u"a@b.hu", u"a@b.hu", true, 1},
        {u"a@b.h", u"a@b.h", false, 0},
        {u"Kiss János <kiss@pelda.hu>", u"KissJános<kiss@pelda.hu>", false, 0},
        {u"<kiss@pelda.hu>", u"<kiss@pelda.hu>", false, 0},
        {u"\"Kiss\"kiss@pelda.hu", u"\"Kiss\"kiss@pelda.hu", false, 0},
        {u"kiss@pelda.hu,", u"kiss@pelda.hu, ", false, 0},
        {u"kiss@pelda.hu;;nagy@pelda.hu", u"kiss@pelda.hu, , nagy@pelda.hu", false, 0},
        {u",kiss@pelda.hu", u", kiss@pelda.hu", false, 0},
        {u"kiss.@pelda.hu", u"kiss.@pelda.hu", false, 0},
        {u"kiss@-pelda.hu", u"kiss@-pelda.hu", false, 0},
        {u"kiss..anna@pelda.hu", u"kiss..anna@pelda.hu", false, 0},
        {u"kiss@@pelda.hu", u"kiss@@pelda.hu", false, 0},
        {u"kiss.-anna@pelda.hu", u"kiss.-anna@pelda.hu", false, 0},
        {u"@pelda.hu", u"@pelda.hu", false, 0},
        {u"kisspelda.hu", u"kisspelda.hu", false, 0},
        {u"kiss@pelda.hu, x@y", u"kiss@pelda.hu, x@y", false, 0},
    };
    for (const CimEset& e : esetek) {
        const QString mezo = QString::fromUtf16(e.mezo);
        SCOPED_TRACE(mezo.toStdString());
        const TEmailCimMezo r = EmailCimEllenorzesOk(mezo);
        // Compared for refused rows as well, because the text is written back to the field in
        // either case.
        EXPECT_EQ(r.Normalizalt, QString::fromUtf16(e.normalizalt));
        EXPECT_EQ(r.Ervenyes, e.ervenyes);
        EXPECT_EQ(r.Cimek.size(), e.cimek);
    }
    // The table compares counts; this line pins the addresses themselves and their order, without
    // the blank after the comma.
    EXPECT_EQ(EmailCimEllenorzesOk(QStringLiteral("kiss@pelda.hu;nagy@pelda.hu")).Cimek,
              QStringList({QStringLiteral("kiss@pelda.hu"), QStringLiteral("nagy@pelda.hu")}));
}

// ---------------------------------------------------------------------------------------------
// Macro words

TEmailMakroErtekek Ertekek()
{
    // Sample values with characters that matter in RTF: the company name holds a backslash and
    // braces, others hold accented letters. Rendszergazda stays false until a test sets it.
    TEmailMakroErtekek e;
    // A fixed moment, so the date words do not depend on when the test runs.
    e.Most = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    e.KapcsolattartoNev = QStringLiteral("Kovács Éva");
    e.CegNev = QStringLiteral("O'Brien \\ {Kft.}");
    e.BizonylatSzam = QStringLiteral("A2024/00017");
    e.Fizetendo = QStringLiteral("12 700 Ft");
    e.FizetesiHatarido = QStringLiteral("2024.03.20.");
    e.FizetesiMod = QStringLiteral("Átutalás");
    e.FelhasznaloTeljesNev = QStringLiteral("Nagy Péter");
    return e;
}

// The same values go into plain and RTF texts, and the expected results differ only by the
// escaping: "á" stays itself in a subject and becomes \'e1 in RTF, "{" becomes "\{". Two
// administrator rows cover the two ways a line end is written, "\r\n\par " and "\par\r\n"; in both
// the paragraph mark goes with the word. The last row has no line end behind the word, so the rest
// of the line stays.
TEST(MakrokFelismerese, WordsReplacedPlainAndInRtfWithTheValuesEscaped)
{
    struct Eset {
        const char16_t* szoveg;
        bool rendszergazda;
        const char16_t* vart;
    };
    const Eset esetek[] = {
        // A subject: plain text, values as they are.
        {u"Számla #MAKRO.BIZONYLATSZAM - #MAKRO.CEGNEV", false, u"Számla A2024/00017 - O'Brien \\ {Kft.}"},
        {u"#MAKRO.FIZETENDO, #MAKRO.FIZHATARIDO, #MAKRO.FIZMOD", false, u"12 700 Ft, 2024.03.20., Átutalás"},
        // Lower case is no macro word.
        {u"#makro.cegnev #Makro.CEGNEV #MAKRO.cegnev", false, u"#makro.cegnev #Makro.CEGNEV #MAKRO.cegnev"},
        {u"#MAKRO.CIMZETT és #MAKRO.CIMZETT", false, u"Kovács Éva és Kovács Éva"},
        // In RTF the characters of a value are RTF text.
        {u"{\\rtf1\\ansi\\deff0 Tisztelt #MAKRO.CIMZETT!\r\n\\par #MAKRO.CEGNEV\r\n\\par }", false,
         u"{\\rtf1\\ansi\\deff0 Tisztelt Kov\\'e1cs \\'c9va!\r\n\\par O'Brien \\\\ \\{Kft.\\}\r\n\\par }"},
        {u"{\\rtf1 #MAKRO.FIZMOD #MAKRO.FELHASZNALO}", false, u"{\\rtf1 \\'c1tutal\\'e1s Nagy P\\'e9ter}"},
        // The administrator's name never goes into a letter: its line goes whole.
        {u"{\\rtf1\\ansi\\deff0 \\'dcdv\\'f6zlettel:\r\n\\par #MAKRO.FELHASZNALO\r\n\\par }", true,
         u"{\\rtf1\\ansi\\deff0 \\'dcdv\\'f6zlettel:\r\n\\par }"},
        {u"{\\rtf1\\ansi\\deff0 \\'dcdv\\'f6zlettel:\r\n\\par #MAKRO.FELHASZNALO\r\n\\par }", false,
         u"{\\rtf1\\ansi\\deff0 \\'dcdv\\'f6zlettel:\r\n\\par Nagy P\\'e9ter\r\n\\par }"},
        {u"{\\rtf1\\pard Kelt\\par\r\n#MAKRO.FELHASZNALO\\par\r\n}", true, u"{\\rtf1\\pard Kelt\\par\r\n}"},
        {u"Küldte: #MAKRO.FELHASZNALO.", true, u"Küldte: ."},
    };
    for (const Eset& e : esetek) {
        const QString szoveg = QString::fromUtf16(e.szoveg);
        SCOPED_TRACE(szoveg.toStdString());
        TEmailMakroErtekek ert = Ertekek();
        // Ertekek is built anew for each row, so the flag of one row does not reach the next.
        ert.Rendszergazda = e.rendszergazda;
        EXPECT_EQ(MakrokFelismerese(szoveg, ert), QString::fromUtf16(e.vart));
    }
}

// Reads the result back through RtfSimaSzoveg, which proves the escaping by meaning and not by its
// exact spelling.
TEST(MakrokFelismerese, AnRtfBodyReadsBackWithTheNamesAsTyped)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\\f0 #MAKRO.CEGNEV\\par "
                                       "#MAKRO.CIMZETT\\par }");
    // The closing \par gives a line break at the end, which trimmed() takes off before comparing.
    EXPECT_EQ(RtfSimaSzoveg(MakrokFelismerese(rtf, Ertekek())).trimmed(),
              QStringLiteral("O'Brien \\ {Kft.}\nKovács Éva"));
    // A value that looks like an RTF character stays the text typed.
    TEmailMakroErtekek e = Ertekek();
    // As typed this is A\'e9 \par}{\b B. Put in without escaping, its brace would close the
    // document's group early and \'e9 would read as a letter.
    e.CegNev = QStringLiteral("A\\'e9 \\par}{\\b B");
    EXPECT_EQ(RtfSimaSzoveg(MakrokFelismerese(rtf, e)).trimmed(), QStringLiteral("A\\'e9 \\par}{\\b B\nKovács Éva"));
}

TEST(MakrokFelismerese, DatesFromTheClockGiven)
{
    const QString s = MakrokFelismerese(QStringLiteral("#MAKRO.DATUM|#MAKRO.RENDSZERIDO"), Ertekek());
    // The short formats differ between machines, so the expectation is built with the same system
    // locale the code uses.
    EXPECT_EQ(s, QLocale::system().toString(QDate(2024, 3, 5), QLocale::ShortFormat) + u'|'
                     + QLocale::system().toString(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), QLocale::ShortFormat));
    // Both words must be gone, whatever the locale wrote in their place.
    EXPECT_FALSE(s.contains(QStringLiteral("#MAKRO")));
}

// ---------------------------------------------------------------------------------------------
// The signature

TEST(AlairasMerge, SignatureSplicedIntoTheBody)
{
    const QString alairas = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}\\f0\\fs20 Kiss "
                                           "Anna\\par }");
    struct Eset {
        const char16_t* torzs;
        // nullptr stands for the common RTF signature above; u"" is a real, empty signature.
        const char16_t* alairas;
        const char16_t* vart;
    };
    // The first two rows show that an empty signature leaves plain and RTF bodies untouched. In
    // the third the body loses its last brace, the signature loses its header up to the font
    // table, and the signature's closing brace ends the whole. The row beginning with a digit
    // checks the blank after \deff0, without which 2024 would run into the control word's number.
    const Eset esetek[] = {
        {u"Szia!", u"", u"Szia!"},
        {u"{\\rtf1 x}", u"", u"{\\rtf1 x}"},
        {u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Tisztelt Partner!\\par }", nullptr,
         u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Tisztelt Partner!\\par {\\fonttbl{\\f0\\fnil Tahoma;}}\\f0\\fs20 "
         u"Kiss Anna\\par }"},
        // A plain body becomes RTF line by line; its braces and accents stay text.
        {u"Első sor\r\n{2.} sor", nullptr,
         u"{\\rtf1\\ansi\\deff0 Els\\'f5 sor\r\n\\par \\{2.\\} sor{\\fonttbl{\\f0\\fnil Tahoma;}}\\f0\\fs20 Kiss "
         u"Anna\\par }"},
        {u"2024. március", nullptr,
         u"{\\rtf1\\ansi\\deff0 2024. m\\'e1rcius{\\fonttbl{\\f0\\fnil Tahoma;}}\\f0\\fs20 Kiss Anna\\par }"},
        // Without a closing brace nothing of the body is cut.
        {u"{\\rtf1 abc", nullptr, u"{\\rtf1 abc{\\fonttbl{\\f0\\fnil Tahoma;}}\\f0\\fs20 Kiss Anna\\par }"},
        // Only the first five characters tell RTF.
        {u"{\\RTF1 abc}", nullptr,
         u"{\\rtf1\\ansi\\deff0 \\{\\\\RTF1 abc\\}{\\fonttbl{\\f0\\fnil Tahoma;}}\\f0\\fs20 Kiss Anna\\par }"},
        // A signature with no inner group: all of it after its first character.
        {u"{\\rtf1 x}", u"{\\rtf1 Kiss}", u"{\\rtf1 x{\\rtf1 Kiss}"},
        // A plain signature goes in as a group of its text.
        {u"{\\rtf1 x}", u"Kiss {Anna}\r\nIroda", u"{\\rtf1 x{Kiss \\{Anna\\}\r\n\\par Iroda}}"},
    };
    for (const Eset& e : esetek) {
        const QString torzs = QString::fromUtf16(e.torzs);
        SCOPED_TRACE(torzs.toStdString());
        // The pointer is tested for null, not for an empty text, which keeps the two kinds of row
        // apart.
        EXPECT_EQ(AlairasMerge(torzs, e.alairas ? QString::fromUtf16(e.alairas) : alairas), QString::fromUtf16(e.vart));
    }
}

// Checks by reading back that the spliced RTF still holds together as one document.
TEST(AlairasMerge, TheMergedBodyReadsAsBodyThenSignature)
{
    const QString alairas = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}\\f0\\fs20 Kiss "
                                           "Anna\\par }");
    // The signature follows the body's last character directly: no paragraph is inserted between
    // them, so a body has to bring its own line end.
    EXPECT_EQ(RtfSimaSzoveg(AlairasMerge(QStringLiteral("Első sor\r\n5 Ft {x}"), alairas)).trimmed(),
              QStringLiteral("Első sor\n5 Ft {x}Kiss Anna"));
    // Not trimmed: neither the body nor this signature ends in a paragraph mark.
    EXPECT_EQ(RtfSimaSzoveg(AlairasMerge(QStringLiteral("{\\rtf1 x}"), QStringLiteral("Kiss {Anna}"))),
              QStringLiteral("xKiss {Anna}"));
}

// ---------------------------------------------------------------------------------------------
// Remembered values and the files of the caller

TEST(EmailMentettErtekek, DefaultsStoredValuesAndNumbersThatAreNot)
{
    teszt::TesztBeallitasok beallitasok;
    // The suffix is joined to the names as it stands, so its leading blank is part of the stored
    // name.
    const QString u = QStringLiteral(" CEG3");
    // Nothing has been stored yet, so these are the built-in defaults.
    TEmailMentettErtekek m = EmailMentettErtekek(u);
    EXPECT_EQ(m.Prioritas, 1);
    EXPECT_FALSE(m.Visszaigazolas);
    EXPECT_TRUE(m.TitkosMasolat.isEmpty());

    EmailKuldesErtekekMentese(u, 2, true);
    // Read by the full name and not through EmailMentettErtekek, which would not notice a name
    // changed in both the writer and the reader.
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Prioritás CEG3"), {}), QStringLiteral("2"));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Olvasási visszaigazolás CEG3"), {}),
              QStringLiteral("1"));
    // Set by hand, because EmailKuldesErtekekMentese does not write the blind copy.
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Titkos másolat CEG3"),
                QStringLiteral("iroda@pelda.hu"));
    m = EmailMentettErtekek(u);
    EXPECT_EQ(m.Prioritas, 2);
    EXPECT_TRUE(m.Visszaigazolas);
    EXPECT_EQ(m.TitkosMasolat, QStringLiteral("iroda@pelda.hu"));
    // Another suffix still sees the default, so accounts do not share values.
    EXPECT_EQ(EmailMentettErtekek(QStringLiteral(" CEG4")).Prioritas, 1);

    // One text that is no number and two numbers on either side of the valid indexes 0 to 2; each
    // falls back to 1.
    for (const char* rossz : {"x", "7", "-1"}) {
        SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Prioritás CEG3"), QString::fromLatin1(rossz));
        EXPECT_EQ(EmailMentettErtekek(u).Prioritas, 1) << rossz;
    }

    // The style takes no suffix, so it is one setting for all accounts.
    const TEmailAlapStilus alap = EmailAlapStilus();
    EXPECT_EQ(alap.FontName, QStringLiteral("Tahoma"));
    EXPECT_EQ(alap.FontSize, 10);
    EXPECT_EQ(alap.FontColor, -2147483640);
    EXPECT_FALSE(alap.FontBold);
    TEmailAlapStilus s;
    s.FontName = QStringLiteral("Arial");
    s.FontSize = 12;
    // Red in the $00BBGGRR order; it is stored in decimal, as 255.
    s.FontColor = 0x0000FF;
    s.FontBold = true;
    EmailAlapStilusMentes(s);
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("FontColor"), {}), QStringLiteral("255"));
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("FontBold"), {}), QStringLiteral("1"));
    // An unset flag is written as "0" and not left out, so saving can also switch off an earlier
    // "1".
    EXPECT_EQ(GetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("FontItalic"), {}), QStringLiteral("0"));
    EXPECT_EQ(EmailAlapStilus().FontName, QStringLiteral("Arial"));

    // The file need not exist: the folder is taken from the text of the path, with its last
    // separator kept.
    EmailMellekletMappaMentes(u, QStringLiteral("/home/anna/levelek/szamla.pdf"));
    EXPECT_EQ(EmailMellekletMappa(u), QStringLiteral("/home/anna/levelek/"));
}

// The temporary folder of the process pointed elsewhere for one test.
class TempMappa {
public:
    // Takes the old state before the body overwrites it. The flag is needed besides the value,
    // because qgetenv gives an empty array both for an unset variable and for an empty one.
    explicit TempMappa(const QString& mappa) : m_volt(qEnvironmentVariableIsSet("TMPDIR")), m_regi(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", mappa.toUtf8());
    }
    // Puts the variable back when the scope ends, also after a failed assertion, so later tests in
    // the process see their usual folder. A variable that was not set is removed again, not left
    // empty.
    ~TempMappa()
    {
        if (m_volt)
            qputenv("TMPDIR", m_regi);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool m_volt;
    QByteArray m_regi;
};

// Creates a small file with the folders above it and returns the path, so a call can stand where
// the name is needed.
QString Fajl(const QString& utvonal)
{
    QDir().mkpath(QFileInfo(utvonal).path());
    QFile f(utvonal);
    // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF");
    return utvonal;
}

// Puts files inside, below, beside and outside the two permitted folders and asks for all of them
// to be deleted in one call.
TEST(IdeiglenesCsatoltAllomanyokTorlese, OnlyFilesUnderTheTemporaryFolders)
{
    teszt::TesztBeallitasok beallitasok;
    // Declared before tm, so the variable is restored before the folder it points to is removed.
    QTemporaryDir gyoker;
    const QString temp = gyoker.filePath(QStringLiteral("temp"));
    const QString kenyszer = gyoker.filePath(QStringLiteral("kenyszer"));
    // Both folders must exist, as the check resolves them with canonicalPath, which is empty for a
    // missing one.
    QDir().mkpath(temp);
    QDir().mkpath(kenyszer);
    TempMappa tm(temp);
    SetRegFuggo(true, QStringLiteral("E-mail"), QStringLiteral("Force temp path"), kenyszer);

    const QString tempben = Fajl(temp + QStringLiteral("/A2024-00017.pdf"));
    const QString almappaban = Fajl(temp + QStringLiteral("/al/szamla.pdf"));
    // The forced folder counts on its own, and the unusual extension shows that the ending plays
    // no part.
    const QString kenyszerben = Fajl(kenyszer + QStringLiteral("/A202400017._xml"));
    const QString kivul = Fajl(gyoker.filePath(QStringLiteral("dokumentumok/szerzodes.pdf")));
    // Begins with the temporary folder's path but leads to the same file as kivul; it is refused
    // after its folder is resolved.
    const QString kiszokik = temp + QStringLiteral("/../dokumentumok/szerzodes.pdf");
    // Lies in "tempx", which shares the text "temp" but not the separator after it.
    const QString hasonloNevu = Fajl(temp + QStringLiteral("x/level.pdf"));
    // Makes sure the detour really reaches a file; otherwise its survival below would prove
    // nothing.
    EXPECT_TRUE(QFileInfo::exists(kiszokik));

    // The missing file and the empty name must pass without disturbing the others.
    IdeiglenesCsatoltAllomanyokTorlese({tempben, almappaban, kenyszerben, kivul, kiszokik, hasonloNevu,
                                        temp + QStringLiteral("/nincs.pdf"), QString()});
    EXPECT_FALSE(QFileInfo::exists(tempben));
    EXPECT_FALSE(QFileInfo::exists(almappaban));
    EXPECT_FALSE(QFileInfo::exists(kenyszerben));
    // Answers for both kivul and kiszokik, which name one file.
    EXPECT_TRUE(QFileInfo::exists(kivul));
    EXPECT_TRUE(QFileInfo::exists(hasonloNevu));
}

// ---------------------------------------------------------------------------------------------
// Templates and their default bindings on the server

class EmailSablonok : public ::testing::Test {
protected:
    // Inserts the two templates against their name order, so a list in id order would fail the
    // sorting test. The tables must exist before the first insert.
    void SetUp() override
    {
        db = adatbazis.kapcsolat();
        ASSERT_TRUE(CegesTablakLetrehozasa(db));
        szamla = Sablon(QStringLiteral("Számla levél"));
        ajanlat = Sablon(QStringLiteral("Ajánlat levél"));
    }

    // Inserts a template whose subject and body are derived from its name, and returns the new id.
    int Sablon(const QString& nev)
    {
        return BeszurasAzonositoval(
            db, QStringLiteral("insert into emailsablon (megnevezes, targy, szoveg) values (?, ?, ?)"),
            {nev, QStringLiteral("Tárgy: ") + nev, QStringLiteral("{\\rtf1 ") + nev + u'}'});
    }
    bool SablonLetezik(int id) { return RekordLetezik(db, id, QStringLiteral("emailsablon"), QStringLiteral("id")); }
    // The key is spelled out here, which pins the stored name independently of
    // EmailSablonBeallitasNev. The default "nincs" tells a missing binding from a stored "0".
    QString Kotes(const QString& funkcio)
    {
        return GetBeallitasKapcsolattal(db, QStringLiteral("Emailsablon ") + funkcio, QStringLiteral("nincs"));
    }

    // Declared before db, so the connection handle is destroyed before the object it came from.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db;
    int szamla = 0;
    int ajanlat = 0;
    const QString fSzamla = QStringLiteral("Számla küldése");
    const QString fDijbekero = QStringLiteral("Díjbekérő küldése");
};

// Follows one binding through its life: not set, set, its template deleted, then removed. Another
// function serves as the control that must not be affected.
TEST_F(EmailSablonok, ListInNameOrderAndTheDefaultOnlyWhileItsTemplateExists)
{
    const QList<TEmailSablonElem> l = EmailSablonLista(db);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].Megnevezes, QStringLiteral("Ajánlat levél"));
    EXPECT_EQ(l[0].Targy, QStringLiteral("Tárgy: Ajánlat levél"));
    EXPECT_EQ(l[1].Id, szamla);
    EXPECT_EQ(l[1].Szoveg, QStringLiteral("{\\rtf1 Számla levél}"));

    EXPECT_EQ(EmailAlapSablon(db, fSzamla, l), 0);
    ASSERT_TRUE(EmailAlapSablonBeallitas(db, fSzamla, szamla));
    EXPECT_EQ(Kotes(fSzamla), QString::number(szamla));
    EXPECT_EQ(EmailAlapSablon(db, fSzamla, l), szamla);
    EXPECT_EQ(EmailAlapSablon(db, fDijbekero, l), 0);

    // Deleted meanwhile by another workstation: no default.
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("delete from emailsablon where id = ?"), {szamla});
    // The list is read again, for the answer depends on the list passed in; the binding row itself
    // is still there.
    EXPECT_EQ(EmailAlapSablon(db, fSzamla, EmailSablonLista(db)), 0);
    // A binding that is no number is no default either.
    ASSERT_TRUE(SetBeallitas(db, QStringLiteral("Emailsablon ") + fDijbekero, QStringLiteral("x")));
    // Szam turns "x" into 0, and 0 is not accepted as an id.
    EXPECT_EQ(EmailAlapSablon(db, fDijbekero, EmailSablonLista(db)), 0);

    EXPECT_TRUE(EmailAlapSablonMegszuntetes(db, fSzamla));
    EXPECT_EQ(Kotes(fSzamla), QStringLiteral("nincs"));
}

// Binds one template to two functions and another to a third, then deletes the shared one from the
// first function's side.
TEST_F(EmailSablonok, DeleteTakesOnlyTheBindingOfTheCurrentFunction)
{
    ASSERT_TRUE(EmailAlapSablonBeallitas(db, fSzamla, szamla));
    ASSERT_TRUE(EmailAlapSablonBeallitas(db, fDijbekero, szamla));
    ASSERT_TRUE(EmailAlapSablonBeallitas(db, QStringLiteral("Árajánlat küldése"), ajanlat));

    ASSERT_TRUE(EmailSablonTorles(db, szamla, fSzamla));
    EXPECT_FALSE(SablonLetezik(szamla));
    EXPECT_TRUE(SablonLetezik(ajanlat));
    EXPECT_EQ(Kotes(fSzamla), QStringLiteral("nincs"));
    // The second function keeps its row with an id that no longer exists; the next line shows that
    // it reads as no default.
    EXPECT_EQ(Kotes(fDijbekero), QString::number(szamla));
    EXPECT_EQ(EmailAlapSablon(db, fDijbekero, EmailSablonLista(db)), 0);
    EXPECT_EQ(Kotes(QStringLiteral("Árajánlat küldése")), QString::number(ajanlat));

    // The binding of the function to another template stays.
    ASSERT_TRUE(EmailAlapSablonBeallitas(db, fSzamla, ajanlat));
    // A new template no function is bound to: deleting it must leave the current function's
    // binding to ajanlat alone.
    const int harmadik = Sablon(QStringLiteral("Harmadik"));
    ASSERT_TRUE(EmailSablonTorles(db, harmadik, fSzamla));
    EXPECT_EQ(Kotes(fSzamla), QString::number(ajanlat));
}

// Breaks the settings table so that part of the deletion fails, then looks for leftovers on both
// sides.
TEST_F(EmailSablonok, AFailingDeleteChangesNothing)
{
    ASSERT_TRUE(EmailAlapSablonBeallitas(db, fSzamla, szamla));
    // The second statement fails: the first is rolled back with it.
    QSqlQuery q = PontosLekerdezes(db);
    // With the table renamed, the statement on beallitasok cannot run, while emailsablon still
    // works.
    LekerdezesFuttatas(q, QStringLiteral("alter table beallitasok rename to beallitasok_regi"));
    EXPECT_FALSE(EmailSablonTorles(db, szamla, fSzamla));
    EXPECT_FALSE(EmailAlapSablonMegszuntetes(db, fSzamla));
    // Renamed back before the checks, since Kotes reads from this table.
    LekerdezesFuttatas(q, QStringLiteral("alter table beallitasok_regi rename to beallitasok"));
    EXPECT_TRUE(SablonLetezik(szamla));
    EXPECT_EQ(Kotes(fSzamla), QString::number(szamla));
}

// Pins the captions and the refusals. With nothing chosen the message depends on whether templates
// exist: choose one, or first record one. An empty result means the action may go on.
TEST(EmailSablonMenu, CaptionsAndTheRefusalWithoutAChosenTemplate)
{
    EXPECT_EQ(EmailAlapSablonMenuFelirat(QStringLiteral("Számla küldése")),
              QStringLiteral("Kiválasztott sablon legyen alapértelmezett (Hely: Számla küldése)"));
    EXPECT_EQ(EmailAlapSablonMegszuntetesFelirat(QStringLiteral("Számla küldése")),
              QStringLiteral("Ne legyen alapértelmezett sablon itt (Hely: Számla küldése)"));
    EXPECT_EQ(EmailSablonValasztasHiany(0, true),
              QStringLiteral("A funkció használata előtt válasszon ki egy sablont!"));
    EXPECT_EQ(EmailSablonValasztasHiany(0, false), QStringLiteral("A funkció használata előtt rögzítsen egy sablont!"));
    EXPECT_TRUE(EmailSablonValasztasHiany(4, true).isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Checks before sending

class EmailEllenorzes : public ::testing::Test {
protected:
    // A file of the given size (sparse, so gigabytes cost nothing).
    QString Melleklet(const QString& nev, qint64 meret)
    {
        const QString utvonal = mappa.filePath(nev);
        QFile f(utvonal);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // resize sets the length without writing the content, and the size check looks at the
        // length alone.
        EXPECT_TRUE(f.resize(meret));
        return utvonal;
    }
    // A letter that passes but is untidy: outer blanks, a semicolon and an empty copy field. Tests
    // change single fields of it, so a refusal comes from the change made.
    TEmailKuldesMezok Mezok(const QStringList& mellekletek = {})
    {
        TEmailKuldesMezok m;
        m.Cimzett = QStringLiteral(" kiss@pelda.hu; nagy@pelda.hu ");
        m.Masolat = QString();
        m.TitkosMasolat = QStringLiteral("iroda@pelda.hu");
        m.Targy = QStringLiteral("  Számla A2024/00017 ");
        m.Mellekletek = mellekletek;
        m.SimaSzoveg = QStringLiteral("Tisztelt Partnerünk!");
        return m;
    }
    // The default 1 is not the OAuth value 2, so attachment sizes matter only where a test asks
    // for it.
    TEmailKapcsolat Kapcsolat(int hitelesites = 1)
    {
        TEmailKapcsolat k;
        k.Kiszolgalo = QStringLiteral("smtp.pelda.hu");
        k.Hitelesites = hitelesites;
        return k;
    }

    // Each test gets its own fixture object, and with it a fresh folder that is removed
    // afterwards.
    QTemporaryDir mappa;
};

// The good path: the fields come back tidied, and the message holds the split addresses and the
// attachment path without its outer blanks.
TEST_F(EmailEllenorzes, AllGoodGivesTheMessageAddressesAndTheTrimmedFields)
{
    const QString pdf = Melleklet(QStringLiteral("szamla.pdf"), 1000);
    const TEmailEllenorzes r = EmailEllenorzesOk(Mezok({QStringLiteral("  ") + pdf + u' '}), Kapcsolat());
    // Fatal, because the message is meaningful only when Ok is true.
    ASSERT_TRUE(r.Ok) << r.Uzenet.toStdString();
    EXPECT_EQ(r.Mezok.Cimzett, QStringLiteral("kiss@pelda.hu, nagy@pelda.hu"));
    EXPECT_EQ(r.Mezok.Targy, QStringLiteral("Számla A2024/00017"));
    EXPECT_EQ(r.Level.Cimzettek, QStringList({QStringLiteral("kiss@pelda.hu"), QStringLiteral("nagy@pelda.hu")}));
    EXPECT_TRUE(r.Level.Masolat.isEmpty());
    EXPECT_EQ(r.Level.TitkosMasolat, QStringList{QStringLiteral("iroda@pelda.hu")});
    EXPECT_EQ(r.Level.Targy, QStringLiteral("Számla A2024/00017"));
    EXPECT_EQ(r.Level.Mellekletek, QStringList{pdf});
}

// Spoils the valid letter row by row. Rows with two defects fix the order of the checks: the field
// named must be the one tested earlier, as with a bad recipient and an empty subject, where the
// recipient wins.
TEST_F(EmailEllenorzes, FirstFailureInOrderWithItsFieldAndMessage)
{
    using Mezo = TEmailEllenorzes::Mezo;
    const QString pdf = Melleklet(QStringLiteral("szamla.pdf"), 10);
    struct Eset {
        const char* nev;
        std::function<void(TEmailKuldesMezok&, TEmailKapcsolat&)> valtoztatas;
        Mezo mezo;
        // nullptr means the common address message, or for an attachment a text with a path in it,
        // which is compared further down.
        const char16_t* uzenet;
    };
    // Written out and not taken from EmailCimHibaUzenet, so a change to that constant is noticed.
    const QString cimHiba = QStringLiteral("Kérem, hogy a mezőbe csak valós e-mail címet adjon meg!\rTöbb e-mail cím "
                                           "esetén vesszővel vagy pontosvesszővel válassza el a címeket!");
    const Eset esetek[] = {
        {"no recipient", [](auto& m, auto&) { m.Cimzett = QStringLiteral("   "); }, Mezo::Cimzett,
         u"Kérem, adja meg a címzett e-mail címét!"},
        {"recipient before subject",
         [](auto& m, auto&) {
             m.Cimzett = QStringLiteral("kiss@pelda.hu,");
             m.Targy.clear();
         },
         Mezo::Cimzett, nullptr},
        {"copy", [](auto& m, auto&) { m.Masolat = QStringLiteral("Kiss <k@pelda.hu>"); }, Mezo::Masolat, nullptr},
        {"blind copy", [](auto& m, auto&) { m.TitkosMasolat = QStringLiteral("a@b.h"); }, Mezo::TitkosMasolat, nullptr},
        {"no subject",
         [](auto& m, auto&) {
             m.Targy = QStringLiteral("  ");
             m.SimaSzoveg.clear();
         },
         Mezo::Targy, u"Kérem, adja meg az e-mail tárgyát!"},
        {"no body", [](auto& m, auto&) { m.SimaSzoveg = QStringLiteral(" \r\n "); }, Mezo::Torzs,
         u"Kérem, töltse ki az üzenet mezőt!"},
        {"attachment before body",
         [&](auto& m, auto&) {
             // The existing file comes first and passes; the missing one is reported although the
             // body is empty too.
             m.Mellekletek = {pdf, mappa.filePath(QStringLiteral("torolt.pdf"))};
             m.SimaSzoveg.clear();
         },
         Mezo::Melleklet, nullptr},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // A fresh letter and account for each row, so changes do not add up.
        TEmailKuldesMezok m = Mezok({pdf});
        TEmailKapcsolat k = Kapcsolat();
        e.valtoztatas(m, k);
        const TEmailEllenorzes r = EmailEllenorzesOk(m, k);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Hiba, e.mezo);
        if (e.uzenet) {
            EXPECT_EQ(r.Uzenet, QString::fromUtf16(e.uzenet));
        } else if (e.mezo != Mezo::Melleklet) {
            EXPECT_EQ(r.Uzenet, cimHiba);
        }
        EXPECT_FALSE(r.Beallitas);
    }

    // The missing file is second and has a leading blank, which tests the index and the trimming
    // together.
    TEmailKuldesMezok m = Mezok({pdf, QStringLiteral(" ") + mappa.filePath(QStringLiteral("torolt.pdf"))});
    m.Masolat = QStringLiteral("Kiss <k@pelda.hu>;");
    TEmailEllenorzes r = EmailEllenorzesOk(m, Kapcsolat());
    EXPECT_EQ(r.Mezok.Masolat, QStringLiteral("Kiss<k@pelda.hu>, ")); // written back even when refused
    // With the copy field cleared, the check gets as far as the attachments.
    m.Masolat.clear();
    r = EmailEllenorzesOk(m, Kapcsolat());
    EXPECT_EQ(r.Uzenet,
              QStringLiteral("Az alábbi melléklet nem elérhető:\r") + mappa.filePath(QStringLiteral("torolt.pdf")));
    // The index counts from 0, so 1 is the second entry.
    EXPECT_EQ(r.Melleklet, 1);

    // No host yet: the warning, then the account window.
    TEmailKapcsolat k = Kapcsolat();
    // Blanks alone count as no host. The letter is otherwise valid, as the host is checked last.
    k.Kiszolgalo = QStringLiteral("  ");
    r = EmailEllenorzesOk(Mezok({pdf}), k);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Beallitas);
    EXPECT_EQ(r.Uzenet, QStringLiteral("Az első levél elküldése előtt kérem, állítsa be a levelezési fiókot!"));
}

// Tests the limit of 3145728 bytes from both sides, with one file and with a sum, and shows that
// it applies to authentication 2 and not to 0 or 1.
TEST_F(EmailEllenorzes, OAuthAttachmentsAtMostThreeMegabytesCountedIn64Bits)
{
    const QString oauthHiba = QStringLiteral("OAuth 2.0 hitelesítés esetén a mellékletek összmérete nem haladhatja meg "
                                             "a 3 MB-ot!\rHasználjon hagyományos (SMTP) hitelesítést vagy csökkentse "
                                             "a mellékletek összméretét!");
    struct Eset {
        std::vector<qint64> meretek;
        int hitelesites;
        bool ok;
    };
    // Two of these make 4194304 bytes: each alone is under the limit, together they are over it.
    const qint64 ketMB = 2 * 1024 * 1024;
    // Widened before the shift, since 1 << 31 does not fit a 32-bit int. In a signed 32-bit sum
    // the row would run -2147483648, 0, 1 and never pass the limit.
    const qint64 ketGB = qint64(1) << 31;
    const Eset esetek[] = {
        {{3145727}, 2, true},
        {{3145728}, 2, true},
        {{3145729}, 2, false},
        {{1048576, 2097152}, 2, true},
        {{1048576, 2097153}, 2, false},
        {{ketMB, ketMB}, 2, false},
        {{ketMB, ketMB}, 1, true},
        {{ketMB, ketMB}, 0, true},
        {{ketGB, ketGB, 1}, 2, false}, // a 32-bit sum would wrap below the limit
        {{}, 2, true},
    };
    // Counts across the rows, so no two files share a name and overwrite each other's size.
    int n = 0;
    for (const Eset& e : esetek) {
        QStringList fajlok;
        QString meretSzoveg;
        for (qint64 m : e.meretek) {
            fajlok << Melleklet(QStringLiteral("m%1.bin").arg(++n), m);
            meretSzoveg += QString::number(m) + u' ';
        }
        // The sizes and the authentication kind identify the row in a failure message.
        SCOPED_TRACE(meretSzoveg.toStdString() + " auth " + std::to_string(e.hitelesites));
        const TEmailEllenorzes r = EmailEllenorzesOk(Mezok(fajlok), Kapcsolat(e.hitelesites));
        EXPECT_EQ(r.Ok, e.ok) << r.Uzenet.toStdString();
        if (!e.ok) {
            EXPECT_EQ(r.Hiba, TEmailEllenorzes::Mezo::Melleklet);
            EXPECT_EQ(r.Uzenet, oauthHiba);
        }
        // Removed after each row, so the large files do not pile up until the fixture ends.
        for (const QString& f : fajlok)
            QFile::remove(f);
    }
}

} // namespace
