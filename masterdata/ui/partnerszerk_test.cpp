/*
 * Checks the partner editor at three levels: plain text helpers, the rules that check, load and
 * save rows of the ugyfel table, and the window driven through its widgets. Both fixtures work on
 * one environment k, which gives the connection (k.ceg), settings and sample partners; the window
 * fixture is built on the database one. A window test opens a form through Nyit, changes fields,
 * calls exit handlers or clicks buttons, and then reads the row back with Ertek. Where messages
 * matter, a Valaszolo is created before the action, so that it catches the boxes and answers them.
 */
#include "masterdata/ui/partnerszerk.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QToolButton>
#include <deque>
#include <gtest/gtest.h>

#include "core/bizonylatellenorzes.h"
#include "core/jogosultsag.h"
#include "core/rekordlekerdezes.h"
#include "core/ui/sugo.h"
#include "masterdata/ui/nyilvantartas.h"
#include "masterdata/partnerszerklogika.h"
#include "tests/common/torzs_tesztseged.h"
#include "tests/common/tesztfajl.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// The digits go to Decimal as text, so a value such as 12.345678 is exact and never passes through
// a double.
Decimal D(const char* s)
{
    return Decimal::FromString(QString::fromLatin1(s));
}

// Records the messages and answers the questions one by one from a list (Yes when it runs
// out).
using Valaszolo = teszt::UzenetFigyelo;

// ---------------------------------------------------------------------------------------------
// Small texts

TEST(PartnerszerkSzovegek, SzavakNagyKezdobetuvel)
{
    // A word starts after a space, not after a hyphen, so "kiss-nagy" keeps its small n. Letters
    // after the first stay as typed ("ÁRVÍZTŰRŐ"). Outer spaces are cut, but the double space
    // inside "alfa  béta" survives.
    const std::pair<const char*, const char*> esetek[] = {
        {"kovács béla", "Kovács Béla"},
        {"  éva  ", "Éva"},
        {"alfa  béta", "Alfa  Béta"},
        {"ÁRVÍZTŰRŐ kft.", "ÁRVÍZTŰRŐ Kft."},
        {"kiss-nagy ödön", "Kiss-nagy Ödön"},
        {"123 abc", "123 Abc"},
        {"", ""},
    };
    for (const auto& [be, ki] : esetek)
        EXPECT_EQ(SzavakNagyKezdobetuvel(QString::fromUtf8(be)), QString::fromUtf8(ki)) << be;
}

TEST(PartnerszerkSzovegek, WebCimCsakHttpVagyHttps)
{
    const std::pair<const char*, const char*> esetek[] = {
        {"www.pelda.hu", "http://www.pelda.hu"},
        {"  pelda.hu/oldal?a=1 ", "http://pelda.hu/oldal?a=1"},
        {"https://pelda.hu", "https://pelda.hu"},
        {"HTTP://pelda.hu", "http://pelda.hu"},
        {"pelda.hu:8080/x", "http://pelda.hu:8080/x"},
        {"", nullptr},
        {"   ", nullptr},
        {"file:///etc/passwd", nullptr},
        {"mailto:info@pelda.hu", nullptr},
        {"javascript:alert(1)", nullptr},
        {"C:\\Windows\\notepad.exe", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"ftp://pelda.hu", nullptr},
        {"http://", nullptr},
    };
    for (const auto& [be, ki] : esetek) {
        const std::optional<QUrl> url = PartnerWebCim(QString::fromUtf8(be));
        if (!ki) {
            EXPECT_FALSE(url) << be << " -> " << (url ? url->toString().toStdString() : "");
        } else {
            // ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(url) << be;
            EXPECT_EQ(url->toString(), QString::fromUtf8(ki)) << be;
        }
    }
}

TEST(PartnerszerkSzovegek, Kedvezmeny)
{
    // The display form has two decimals and a percent sign; the editing form further down drops
    // both the sign and the padding zero.
    EXPECT_EQ(KedvezmenySzoveg(D("12.5")), QStringLiteral("12,50%"));
    EXPECT_EQ(KedvezmenySzoveg(D("-10")), QStringLiteral("-10,00%"));
    EXPECT_EQ(KedvezmenySzoveg(Decimal()), QStringLiteral("0,00%"));
    EXPECT_EQ(KedvezmenySzerkesztoSzoveg(D("12.5")), QStringLiteral("12,5"));
    EXPECT_EQ(KedvezmenySzovegbol(QStringLiteral("12,5")), D("12.5"));
    // Reading accepts a decimal point as well as a comma, and values above 100 too: the upper
    // limit belongs to PartnerAdatokEllenorzese, not to the parser.
    EXPECT_EQ(KedvezmenySzovegbol(QStringLiteral("100.01")), D("100.01"));
    EXPECT_EQ(KedvezmenySzovegbol(QStringLiteral("-10,00%")), D("-10"));
    // Empty text is a discount of zero, while text that is not a number gives no value at all, so
    // the two can be told apart.
    EXPECT_EQ(KedvezmenySzovegbol(QString()), Decimal());
    EXPECT_FALSE(KedvezmenySzovegbol(QStringLiteral("-")));
    EXPECT_FALSE(KedvezmenySzovegbol(QStringLiteral("1a")));
}

// ---------------------------------------------------------------------------------------------
// Database rules

class PartnerszerkDb : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so k is not shared between them.
    // HibasUtasitasKivetel relies on ugyfel being empty at the start.
    teszt::TorzsKornyezet k;

    // Sets just the name and the tax number and leaves the other fields at their defaults, so
    // saving the result inserts a new row.
    TPartnerAdat Ceg(const char* nev = "Alfa Kft.", const char* adoszam = "11111111-2-42")
    {
        TPartnerAdat a;
        a.Szla.Nev = QString::fromUtf8(nev);
        a.Adoszam = QString::fromUtf8(adoszam);
        return a;
    }
    // Reads one stored column directly, without PartnerBetoltese, so a test can tell NULL from an
    // empty text or a zero. A column name cannot be bound as a parameter, hence it is put into the
    // SQL text; pass literals here.
    QVariant Ertek(int id, const char* oszlop)
    {
        return k.Sql(QStringLiteral("select %1 from ugyfel where id = ?").arg(QString::fromLatin1(oszlop)), {id});
    }
};

TEST_F(PartnerszerkDb, EllenorzesekSorrendjeEsKerdesei)
{
    // This row is the one that the duplicate cases below run into, by its tax number or by its EU
    // number.
    const int mar = k.Partner(QStringLiteral("Meglévő Kft."), QStringLiteral("12345678-1-42"));
    k.Sql(QStringLiteral("update ugyfel set euadoszam = 'HU12345678' where id = ?"), {mar});
    // A row whose two numbers are nothing but hyphens. The case "csak kotojelek" enters the same
    // "--" as EU number and must not be asked about a duplicate.
    k.Partner(QStringLiteral("Kötőjeles"), QStringLiteral("-"));
    k.Sql(QStringLiteral("update ugyfel set euadoszam = '--' where szlanev = 'Kötőjeles'"));

    struct Eset {
        const char* nev;
        const char* szlanev;
        const char* adoszam;
        const char* euadoszam;
        bool maganszemely;
        // True checks the data as a change of a stored partner, false as a new one (id 0).
        bool modositas;
        const char* kedvezmeny;
        // Answers in the order of the questions. This is a view of an array that lives as long as
        // esetek, thanks to the aggregate initialisation; a constructor taking the list would
        // leave it dangling.
        std::initializer_list<bool> valaszok;
        bool ervenyes;
        // Runs parallel to helyek: one entry for each round that ended in a message or question,
        // in the order they came up.
        QStringList uzenetek;
        std::vector<PartnerHibaHely> helyek;
    };
    const QString nevHianyzik = QStringLiteral("Kérem, adja meg a partner nevét!");
    const QString kotojeles = QStringLiteral(
        "Cég esetén adja meg az adószámot vagy hagyja üresen az adószám mezőt!\n"
        "Magánszemély esetén jelölje be a név mellett, hogy a partner magánszemély!");
    const QString adoszamNelkul = QStringLiteral(
        "Biztos benne, hogy gazdasági tevékenységet nem folytató (adószámmal nem rendelkező) szervezetet "
        "kíván rögzíteni?\n(Magánszemély esetén jelölje be a név mellett, hogy a partner magánszemély!)");
    const QString tulNagy = QStringLiteral("100%-nál nagyobb kedvezmény nem adható a partner részére!");
    // The number appears trimmed, although the case "dupla adoszam igen" enters it with spaces
    // around it.
    const QString dupla = QStringLiteral(
        "Már létezik ilyen adószámmal (12345678-1-42) felrögzített partner!\nBiztosan folytatja?");
    // The stored number is HU12345678, so the match ignores case, while the message repeats the
    // number as it was typed.
    const QString euDupla = QStringLiteral(
        "Már létezik ilyen EU adószámmal (hu12345678) felrögzített partner!\nBiztosan folytatja?");
    using H = PartnerHibaHely;
    // The cases also fix the order of the checks. An empty name hides the missing tax number, and
    // with both numbers duplicated only the tax number is asked about. A missing tax number raises
    // a question for a new partner but not for a changed one. A discount of exactly 100 passes,
    // 100.01 is refused, and a negative one is a permitted surcharge.
    const Eset esetek[] = {
        {"ures nev", "  \r\n ", "", "", false, false, "0", {}, false, {nevHianyzik}, {H::Nev}},
        {"ceg kotojellel", "Béta", "-", "", false, false, "0", {}, false, {kotojeles}, {H::Adoszam}},
        {"adoszam nelkul igen", "Béta", "", "", false, false, "0", {true}, true, {adoszamNelkul}, {H::Adoszam}},
        {"adoszam nelkul nem", "Béta", "", "", false, false, "0", {false}, false, {adoszamNelkul}, {H::Adoszam}},
        {"modositott adoszam nelkul", "Béta", "", "", false, true, "0", {}, true, {}, {}},
        {"dupla adoszam igen", "Béta", " 12345678-1-42 ", "", false, false, "0", {true}, true, {dupla}, {H::Adoszam}},
        {"dupla adoszam nem",
         "Béta",
         "12345678-1-42",
         "HU12345678",
         false,
         false,
         "0",
         {false},
         false,
         {dupla},
         {H::Adoszam}},
        {"dupla eu kisbetuvel",
         "Béta",
         "87654321-1-42",
         "hu12345678",
         false,
         false,
         "0",
         {false},
         false,
         {euDupla},
         {H::EuAdoszam}},
        {"csak kotojelek", "Béta", "99999999-1-42", "--", false, false, "0", {}, true, {}, {}},
        {"maganszemely", "Kiss Anna", "-", "", true, false, "0", {}, true, {}, {}},
        {"kedvezmeny 100", "Béta", "22222222-2-42", "", false, false, "100", {}, true, {}, {}},
        {"kedvezmeny 100.01",
         "Béta",
         "22222222-2-42",
         "",
         false,
         false,
         "100.01",
         {},
         false,
         {tulNagy},
         {H::Kedvezmeny}},
        {"felar", "Béta", "22222222-2-42", "", false, false, "-10", {}, true, {}, {}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        TPartnerAdat a;
        a.Szla.Nev = QString::fromUtf8(e.szlanev);
        a.Adoszam = QString::fromUtf8(e.adoszam);
        a.Euadoszam = QString::fromUtf8(e.euadoszam);
        a.Kedvezmeny = D(e.kedvezmeny);
        // The row has to exist before the check, since its id is what turns the check into one for
        // a change.
        const int modositando = e.modositas ? k.Partner(QStringLiteral("Módosított")) : 0;
        // As the window runs them: a question answered Yes runs the checks again with it.
        std::deque<bool> valaszok(e.valaszok);
        QList<PartnerKerdes> igenek;
        QStringList szovegek;
        std::vector<PartnerHibaHely> helyek;
        bool ervenyes = false;
        // The limit ends the loop if a question keeps coming back although its key is in igenek;
        // ervenyes then stays false and the case fails. "adoszam nelkul igen" needs two rounds:
        // the first asks, the second finds the data valid.
        for (int kor = 0; kor < 5; ++kor) {
            const TPartnerEllenorzes r = PartnerAdatokEllenorzese(k.ceg, a, e.maganszemely, modositando, igenek);
            if (r.Ervenyes()) {
                ervenyes = true;
                break;
            }
            szovegek << r.Szoveg;
            helyek.push_back(r.Hely);
            // A plain message is a refusal with nothing to answer, so no further round follows.
            if (r.Eredmeny == TPartnerEllenorzes::Fajta::Uzenet)
                break;
            // A list that has run out counts as Yes, the same rule as in Valaszolo.
            const bool igen = valaszok.empty() || valaszok.front();
            if (!valaszok.empty())
                valaszok.pop_front();
            if (!igen)
                break;
            // Handing the key back in the next round gets the check past this question and on to
            // the later ones.
            igenek.append(r.Kerdes);
        }
        EXPECT_EQ(ervenyes, e.ervenyes);
        EXPECT_EQ(szovegek, e.uzenetek);
        EXPECT_EQ(helyek, e.helyek);
    }
}

TEST_F(PartnerszerkDb, SajatAdoszamNemDuplikacio)
{
    const int id = k.Partner(QStringLiteral("Saját"), QStringLiteral("12345678-1-42"));
    // The result is 0 for no match, 1 for a tax number match and 2 for an EU number match. The
    // last argument is the partner being edited, whose own row does not count; with 0 no row is
    // left out.
    EXPECT_EQ(AdoszamDuplikacioEllenorzes(k.ceg, QStringLiteral("12345678-1-42"), QString(), id), 0);
    EXPECT_EQ(AdoszamDuplikacioEllenorzes(k.ceg, QStringLiteral("12345678-1-42"), QString(), 0), 1);
    // The tax number wins over the EU number, whichever row comes first.
    const int eu = k.Partner(QStringLiteral("EU"), QStringLiteral("55555555-1-42"));
    k.Sql(QStringLiteral("update ugyfel set euadoszam = 'HU99' where id = ?"), {eu});
    // Two different partners match here, one by each number, and the answer is 1. With an unknown
    // tax number the EU match shows through as 2.
    EXPECT_EQ(AdoszamDuplikacioEllenorzes(k.ceg, QStringLiteral("12345678-1-42"), QStringLiteral("hu99"), 0), 1);
    EXPECT_EQ(AdoszamDuplikacioEllenorzes(k.ceg, QStringLiteral("00000000-1-42"), QStringLiteral("hu99"), 0), 2);
    // Quotes in the typed value are values, not SQL.
    EXPECT_EQ(AdoszamDuplikacioEllenorzes(k.ceg, QStringLiteral("1' or '1'='1"), QString(), 0), 0);
}

TEST_F(PartnerszerkDb, MentesVisszaolvasasEsVerzio)
{
    TPartnerAdat a = Ceg();
    a.Szla = {QStringLiteral("Alfa Kft."), QStringLiteral("Magyarország"), QStringLiteral("6720"),
              QStringLiteral("Szeged"), QStringLiteral("Kárász u. 1.")};
    a.Pos = {QStringLiteral("Alfa raktár"), QStringLiteral("Magyarország"), QStringLiteral("6721"),
             QStringLiteral("Szeged"), QStringLiteral("Tisza L. krt. 2.")};
    a.Kapcsolattarto = QStringLiteral("Kiss Ödön");
    a.Telefon = QStringLiteral("+36 62 123 456");
    a.Fax = QStringLiteral("62 654 321");
    a.Email = QStringLiteral("info@alfa.hu");
    a.Bankzododoszam = QStringLiteral("11773016-12345678");
    a.Web = QStringLiteral("www.alfa.hu");
    a.Euadoszam = QStringLiteral("HU11111111");
    // Taken from the table, so the test does not depend on particular payment mode ids.
    a.Fizmodkod = k.Sql(QStringLiteral("select min(id) from fizmod")).toInt();
    // Six decimals fill the scale of the column, so any rounding on the way in or out would show.
    a.Kedvezmeny = D("12.345678");
    a.Arkategid = 3;
    a.Zododozasimod = QStringLiteral("E");
    a.Megjegyzes = QStringLiteral("első sor\nmásodik sor");
    a.MegjegyzesSzla = QStringLiteral("Számlára");
    // The last argument says whether the mode in Zododozasimod is written. It is true here, so "E"
    // is stored; the later save with false leaves that value alone.
    ASSERT_EQ(PartnerMentese(k.ceg, a, true), PartnerMentesEredmeny::Mentve);
    // PartnerMentese writes the id of the new row back into the object it was given.
    ASSERT_GT(a.Id, 0);

    const std::optional<TPartnerAdat> b = PartnerBetoltese(k.ceg, a.Id);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Szla, a.Szla);
    EXPECT_EQ(b->Pos, a.Pos);
    EXPECT_EQ(b->Kapcsolattarto, a.Kapcsolattarto);
    EXPECT_EQ(b->Telefon, a.Telefon);
    EXPECT_EQ(b->Fax, a.Fax);
    EXPECT_EQ(b->Email, a.Email);
    EXPECT_EQ(b->Bankzododoszam, a.Bankzododoszam);
    EXPECT_EQ(b->Web, a.Web);
    EXPECT_EQ(b->Adoszam, a.Adoszam);
    EXPECT_EQ(b->Euadoszam, a.Euadoszam);
    EXPECT_EQ(b->Fizmodkod, a.Fizmodkod);
    EXPECT_EQ(b->Kedvezmeny, D("12.345678"));
    EXPECT_EQ(b->Arkategid, 3);
    EXPECT_EQ(b->Zododozasimod, QStringLiteral("E"));
    EXPECT_EQ(b->Megjegyzes, a.Megjegyzes);
    EXPECT_EQ(b->MegjegyzesSzla, a.MegjegyzesSzla);
    EXPECT_FALSE(b->Torolt);
    // A new row starts at version 0. This number travels with the loaded copy and is compared with
    // the row at the next save.
    EXPECT_EQ(b->BuildNo, 0);
    // Fields left empty are stored as NULL.
    TPartnerAdat ures = Ceg("Üres");
    ASSERT_EQ(PartnerMentese(k.ceg, ures, false), PartnerMentesEredmeny::Mentve);
    // Read through Ertek, because this is about NULL in the column and not about the text the
    // loader returns.
    EXPECT_TRUE(Ertek(ures.Id, "web").isNull());
    EXPECT_TRUE(Ertek(ures.Id, "zododozasimod").isNull());

    // A change without the mode combo leaves the mode; the version moves on by one.
    TPartnerAdat c = *b;
    c.Szla.Nev = QStringLiteral("Alfa Zrt.");
    c.Zododozasimod.clear();
    ASSERT_EQ(PartnerMentese(k.ceg, c, false), PartnerMentesEredmeny::Mentve);
    // The save moves the version on in the object as well as in the row, from 0 to 1, so c matches
    // the stored row again.
    EXPECT_EQ(c.BuildNo, 1);
    EXPECT_EQ(Ertek(a.Id, "szlanev").toString(), QStringLiteral("Alfa Zrt."));
    EXPECT_EQ(Ertek(a.Id, "zododozasimod").toString(), QStringLiteral("E"));
    EXPECT_EQ(Ertek(a.Id, "buildno").toInt(), 1);

    // A stale copy is refused and writes nothing; a deleted row too.
    TPartnerAdat regi = *b;
    // regi is a copy of b and still carries version 0, while the row is already at 1.
    regi.Szla.Nev = QStringLiteral("Régi");
    EXPECT_EQ(PartnerMentese(k.ceg, regi, true), PartnerMentesEredmeny::Modositva);
    EXPECT_EQ(Ertek(a.Id, "szlanev").toString(), QStringLiteral("Alfa Zrt."));
    k.Sql(QStringLiteral("delete from ugyfel where id = ?"), {a.Id});
    // The version in c was the current one, so the refusal comes from the missing row and not from
    // a version conflict.
    EXPECT_EQ(PartnerMentese(k.ceg, c, true), PartnerMentesEredmeny::Torolve);
    EXPECT_FALSE(PartnerBetoltese(k.ceg, a.Id));
}

TEST_F(PartnerszerkDb, HibasUtasitasKivetel)
{
    TPartnerAdat a = Ceg();
    a.Kedvezmeny = D("1000000"); // beyond numeric(12,6)
    // A failing statement comes out as an exception, not as a PartnerMentesEredmeny value.
    // numeric(12,6) leaves six digits before the point and 1000000 has seven.
    EXPECT_THROW(PartnerMentese(k.ceg, a, false), AdatbazisHiba);
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from ugyfel")).toInt(), 0);
}

TEST_F(PartnerszerkDb, CimSegitseg)
{
    // With the table emptied first, the cities found below depend on these four rows alone.
    k.Sql(QStringLiteral("delete from irsz"));
    // Postcode 2000 has two cities, inserted out of alphabetical order, so that "Pomáz" proves the
    // sorting by name. The wrong city for 1011 proves that the Budapest rule comes before the
    // table.
    k.Sql(QStringLiteral("insert into irsz (irsz, varos) values ('6720', 'Szeged'), ('2000', 'Szentendre'), "
                         "('2000', 'Pomáz'), ('1011', 'Nem Budapest')"));
    struct Eset {
        const char* nev;
        const char* orszag;
        const char* irsz;
        // The postcode the field held when it was entered. If it is the same on leaving, the city
        // is not touched.
        const char* belepeskor;
        const char* varos;
        const char* vart;
    };
    // 1234 is not in the table and still gives Budapest, while the Austrian 1010 keeps Wien. An
    // unknown or an empty postcode leaves the typed city as it is.
    const Eset esetek[] = {
        {"budapest ures orszag", "", "1011", "", "Szeged", "Budapest"},
        {"budapest magyarorszag", "Magyarország", "1234", "", "", "Budapest"},
        {"kulfold", "Ausztria", "1010", "", "Wien", "Wien"},
        {"nem valtozott", "", "6720", "6720", "Kecskemét", "Kecskemét"},
        {"irsz tablabol", "", "6720", "", "", "Szeged"},
        {"elso varos nev szerint", "", "2000", "", "", "Pomáz"},
        {"ismeretlen", "", "9999", "", "Marad", "Marad"},
        {"ures irsz", "", "", "1011", "Marad", "Marad"},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.nev);
        // The order of the fields is name, country, postcode, city, street.
        TPartnerCim c{QString(), QString::fromUtf8(e.orszag), QString::fromUtf8(e.irsz), QString::fromUtf8(e.varos),
                      QString()};
        IrszElhagyasa(k.ceg, c, QString::fromUtf8(e.belepeskor));
        EXPECT_EQ(c.Varos, QString::fromUtf8(e.vart));
    }
    // The city is found whatever its case, and the foreign country does not stop the search:
    // "szeged" gives 6720.
    TPartnerCim c{QString(), QStringLiteral("Ausztria"), QString(), QStringLiteral("szeged"), QString()};
    VarosElhagyasa(k.ceg, c);
    EXPECT_EQ(c.Irsz, QStringLiteral("6720"));
    c.Varos = QStringLiteral("Szentendre");
    VarosElhagyasa(k.ceg, c);
    EXPECT_EQ(c.Irsz, QStringLiteral("6720")); // a postcode given stays

    // Has a city but no postcode, which shows that the two are filled separately: the postcode
    // comes from the billing address and the city already given stays.
    TPartnerCim pos{QStringLiteral("Posta"), QString(), QString(), QStringLiteral("Saját"), QString()};
    PostaiIrszVarosKitoltese(c, pos);
    EXPECT_EQ(pos.Irsz, QStringLiteral("6720"));
    EXPECT_EQ(pos.Varos, QStringLiteral("Saját"));
}

// ---------------------------------------------------------------------------------------------
// The window

void Gepeles(QWidget* w, const QString& szoveg)
{
    for (const QChar c : szoveg) {
        // The event has key code 0 and carries the character as its text, which is what a line
        // edit inserts. It is sent straight to the widget, so typing works without focus, but no
        // focus handler runs either.
        QKeyEvent le(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &le);
    }
}

// For keys that act as commands and carry no text. QApplication offers a key press that the widget
// ignores to its parent, so a key may be sent to a child of the form.
void Billentyu(QWidget* w, int kulcs, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent le(QEvent::KeyPress, kulcs, mod);
    QApplication::sendEvent(w, &le);
}

// The button's mnemonic presses it a moment later.
void Varakozas(const std::function<bool()>& kesz)
{
    QElapsedTimer ora;
    ora.start();
    // Gives up after two seconds without reporting anything, so callers must check the awaited
    // result themselves afterwards.
    while (!kesz() && ora.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A partner register of the test's own: every partner by name.
class PartnerProbaNyilv : public TNyilvantartasAblak {
public:
    PartnerProbaNyilv()
    {
        // The same name that Nyit puts into HivoForm.
        setObjectName(QStringLiteral("PartnernyilvForm"));
        // The field names have to match columns of the temporary table created in
        // TempTablaKeszites.
        Modell()->SetOszlopok({{QStringLiteral("ID"), QStringLiteral("Kód"), 6, TNyilvOszlop::Fajta::Szam},
                               {QStringLiteral("SZLANEV"), QStringLiteral("Név"), 40},
                               {QStringLiteral("SZLAVAROS"), QStringLiteral("Város"), 20}});
        MuveletekHozzaadasa({});
        Felepites(QStringLiteral("Partnerek"), QString());
        // The register is sorted by its name column (see NevMezo). The editor takes the search
        // text over as a new name only in this state.
        RendezettMezo = QStringLiteral("SZLANEV");
    }

protected:
    // The SQL below creates the table under this name without the "#", so the two must be changed
    // together.
    QString TempTabla() const override { return QStringLiteral("#tempszerkproba"); }
    QString GridParameterKulcs() const override { return QStringLiteral("PartnerszerkProba"); }
    QString NevMezo() const override { return QStringLiteral("SZLANEV"); }
    bool TempTablaKeszites(QStringList&) override
    {
        QSqlDatabase db = DataModule1().MainConnection();
        // A table left by an earlier refresh on this connection would make the create statement
        // fail.
        TempTablaTorles(db, TempTabla());
        QSqlQuery q(db);
        LekerdezesFuttatas(q, QStringLiteral("create temp table tempszerkproba as select id, szlanev, szlavaros, "
                                             "torolt from ugyfel"));
        return false;
    }
    QString FejlecSzoveg(int n) const override { return QStringLiteral("Partnerek (%1)").arg(n); }
    void VillamSzuresBeallitas(const QString&, int) override {}
};

class PartnerszerkAblak : public PartnerszerkDb {
protected:
    // With both ids 0 the form opens for a new partner; modositando opens a stored one and
    // masolando names the partner to copy from. Passing nyilv opens the form as if from the
    // register, which brings the two stepping buttons.
    std::unique_ptr<TPartnerszerkForm> Nyit(int modositando = 0, int masolando = 0,
                                            TNyilvantartasAblak* nyilv = nullptr)
    {
        auto f = std::make_unique<TPartnerszerkForm>();
        // The ids are set after construction, so the form can act on them from show() on and not
        // in its constructor.
        f->ModositandoId = modositando;
        f->MasolandoId = masolando;
        if (nyilv) {
            f->HivoForm = QStringLiteral("PartnernyilvForm");
            f->Nyilvantartas = nyilv;
        }
        // Replaces the opening of a browser: the address is recorded and reported as opened. The
        // lambda holds the fixture, so a form must not outlive its test.
        f->WebMegnyito = [this](const QUrl& u) {
            megnyitott << u.toString();
            return true;
        };
        f->show();
        // Lets events queued by the opening run before the test looks at the form.
        QApplication::processEvents();
        return f;
    }
    // Inserts a partner group and returns its id. The flags are stored as 'T' or NULL. alap marks
    // the group that a new partner starts with, torolt one that is no longer offered.
    int Csoport(const char* nev, bool alap = false, bool torolt = false)
    {
        return k
            .Sql(QStringLiteral("insert into csoportok (megnevezes, tipus, alapertelmezett, torolt) "
                                "values (?, 'P', ?, ?) returning id"),
                 {QString::fromUtf8(nev), alap ? QVariant(QStringLiteral("T")) : QVariant(),
                  torolt ? QVariant(QStringLiteral("T")) : QVariant()})
            .toInt();
    }
    // Filled by every form opened through Nyit in one test, so a test that opens several has to
    // clear it in between.
    QStringList megnyitott;
};

TEST_F(PartnerszerkAblak, UjPartnerAMezokbol)
{
    // Only the second price gets a name; the third shows the fallback "3. egységár" in the combo
    // below.
    k.Beallitas(QStringLiteral("2.egységár név"), QStringLiteral("Nagyker"));
    // With this setting the mode combo is shown. ModositasEsJog opens its form without it and
    // finds the combo hidden.
    k.Beallitas(QStringLiteral("Zododozasi mod"), QStringLiteral("MIXED-PAPER"));
    const int csoport = Csoport("Viszonteladók", true);
    const int fizmod = k.Sql(QStringLiteral("select min(id) from fizmod")).toInt();
    // The CASE has no ELSE, so every other payment mode loses its default flag and exactly one is
    // left to be preselected.
    k.Sql(QStringLiteral("update fizmod set alapertelmezett = case when id = ? then 'T' end"), {fizmod});
    // No answers are given, because none should be needed; the list of messages is checked after
    // the save.
    Valaszolo v;
    auto f = Nyit();
    EXPECT_EQ(f->AblakFejFelirat->text(), QStringLiteral("Új partner rögzítése"));
    // isVisibleTo tells whether the widget would show along with the form, whatever the state of
    // the form itself.
    EXPECT_FALSE(f->DBUgyfelkod->isVisibleTo(f.get()));
    EXPECT_FALSE(f->ElozoBtn->isVisibleTo(f.get()));
    EXPECT_FALSE(f->EmailBtn->isEnabled());
    EXPECT_TRUE(f->ComboZododozasiMod->isVisibleTo(f.get()));
    EXPECT_EQ(f->DBEditSZLAORSZAG->text(), QStringLiteral("Magyarország"));
    EXPECT_EQ(f->DBCsoport1->currentData().toInt(), csoport);
    EXPECT_EQ(f->DBFizmodkod->currentData().toInt(), fizmod);
    EXPECT_EQ(f->ArkategCombo->itemText(1), QStringLiteral("Nagyker"));
    EXPECT_EQ(f->ArkategCombo->itemText(2), QStringLiteral("3. egységár"));
    EXPECT_EQ(f->EditKedvezmeny->text(), QStringLiteral("0,00%"));
    // The preselected country, group and payment mode do not count as a change.
    EXPECT_FALSE(f->Valtozott());

    Gepeles(f->DBEditADOSZAM, QStringLiteral("13579246-2-06"));
    Gepeles(f->DBEditSZLANEV, QStringLiteral("Gamma Bt."));
    // Gepeles does not move the focus, so the test calls the exit handlers itself, in the order a
    // user would leave the fields.
    f->DBEditSZLANEVExit();
    Gepeles(f->DBEditSZLAIRSZ, QStringLiteral("1052"));
    // One exit does two things: 1052 sets the billing city, and both values go on to the still
    // empty postal fields.
    f->DBEditSZLAIRSZExit();
    EXPECT_EQ(f->DBEditSZLAVAROS->text(), QStringLiteral("Budapest"));
    EXPECT_EQ(f->DBEditPOSIRSZ->text(), QStringLiteral("1052"));
    EXPECT_EQ(f->DBEditPOSVAROS->text(), QStringLiteral("Budapest"));
    EXPECT_EQ(f->DBEditPOSNEV->text(), QStringLiteral("Gamma Bt."));
    Gepeles(f->DBEditSZLACIM, QStringLiteral("Váci u. 1."));
    f->DBEditSZLACIMExit();
    // Stands for leaving the whole billing group, the step that gives the postal address its
    // country.
    f->GroupBox1Exit();
    EXPECT_EQ(f->DBEditPOSORSZAG->text(), QStringLiteral("Magyarország"));
    EXPECT_EQ(f->DBEditPOSCIM->text(), QStringLiteral("Váci u. 1."));
    Gepeles(f->DBEditTELEFON, QStringLiteral("06 1 234 5678"));
    Gepeles(f->DBEditWEB, QStringLiteral("gamma.hu"));
    f->EditKedvezmeny->setFocus();
    // Without the selection the typed digits would be added to the text already in the field
    // instead of replacing it.
    f->EditKedvezmeny->selectAll();
    Gepeles(f->EditKedvezmeny, QStringLiteral("12,5"));
    // Entries count from 0 and price categories from 1, so index 1 is stored as category 2. The
    // third entry of the mode combo below is stored as "E".
    f->ArkategCombo->setCurrentIndex(1);
    f->ComboZododozasiMod->setCurrentIndex(2);
    f->MemoMegjegyzesSzla->setPlainText(QStringLiteral("Szállítás csütörtökön"));
    EXPECT_TRUE(f->Valtozott());
    Billentyu(f.get(), Qt::Key_F10);
    EXPECT_TRUE(v.uzenetek.empty()) << v.Szovegek().join(u'|').toStdString();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    ASSERT_GT(f->MentettId, 0);

    const std::optional<TPartnerAdat> a = PartnerBetoltese(k.ceg, f->MentettId);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Szla, (TPartnerCim{QStringLiteral("Gamma Bt."), QStringLiteral("Magyarország"), QStringLiteral("1052"),
                                    QStringLiteral("Budapest"), QStringLiteral("Váci u. 1.")}));
    // Nothing was typed into the postal fields, so the equality covers all that the exit handlers
    // filled in.
    EXPECT_EQ(a->Pos, a->Szla);
    EXPECT_EQ(a->Adoszam, QStringLiteral("13579246-2-06"));
    EXPECT_EQ(a->Telefon, QStringLiteral("06 1 234 5678"));
    EXPECT_EQ(a->Web, QStringLiteral("gamma.hu"));
    EXPECT_EQ(a->Kedvezmeny, D("12.5"));
    EXPECT_EQ(a->Arkategid, 2);
    EXPECT_EQ(a->Zododozasimod, QStringLiteral("E"));
    EXPECT_EQ(a->Csoport1, csoport);
    EXPECT_EQ(a->Fizmodkod, fizmod);
    EXPECT_EQ(a->MegjegyzesSzla, QStringLiteral("Szállítás csütörtökön"));
    EXPECT_TRUE(Ertek(a->Id, "torolt").isNull());
}

TEST_F(PartnerszerkAblak, ModositasEsJog)
{
    const int id = k.Partner(QStringLiteral("Delta Kft."), QStringLiteral("24681357-2-13"), QStringLiteral("Győr"));
    // Written by SQL because these values are what the form has to show or preserve; the mode "P"
    // must survive a save during which its combo is hidden.
    k.Sql(QStringLiteral("update ugyfel set kedvezmeny = 7.25, arkategid = 3, torolt = 'T', zododozasimod = 'P' "
                         "where id = ?"),
          {id});
    {
        Valaszolo v;
        auto f = Nyit(id);
        EXPECT_EQ(f->AblakFejFelirat->text(), QStringLiteral("Partner adatainak módosítása"));
        EXPECT_EQ(f->DBUgyfelkod->text(), QString::number(id));
        EXPECT_TRUE(f->DBUgyfelkod->isVisibleTo(f.get()));
        EXPECT_TRUE(f->Inaktivlabel->isVisibleTo(f.get()));
        EXPECT_EQ(f->Inaktivlabel->text(), QStringLiteral("(INAKTÍV (REJTETT) PARTNER!) "));
        EXPECT_FALSE(f->ComboZododozasiMod->isVisibleTo(f.get()));
        EXPECT_EQ(f->EditKedvezmeny->text(), QStringLiteral("7,25%"));
        EXPECT_EQ(f->ArkategCombo->currentIndex(), 2);
        EXPECT_FALSE(f->ElozoBtn->isVisibleTo(f.get())); // not opened from the register
        Gepeles(f->DBEditSZLACIM, QStringLiteral("Fő tér 2.\n"));
        // Replaces the typed text. The save trims it and turns the line break into a space, giving
        // "Fő tér 2.".
        f->DBEditSZLACIM->setText(QStringLiteral("  Fő tér\n2. "));
        f->MentesBtn->click();
        EXPECT_TRUE(v.uzenetek.empty()) << v.Szovegek().join(u'|').toStdString();
        EXPECT_EQ(f->MentettId, id);
        EXPECT_EQ(Ertek(id, "szlacim").toString(), QStringLiteral("Fő tér 2."));
        EXPECT_EQ(Ertek(id, "buildno").toInt(), 1);
        EXPECT_EQ(Ertek(id, "torolt").toString(), QStringLiteral("T")); // hidden stays hidden
        EXPECT_EQ(Ertek(id, "zododozasimod").toString(), QStringLiteral("P"));
    }
    // A user barred from changing partners is refused at the save.
    k.KorlatozottFelhasznalo({QStringLiteral("PARTNER_MODOSIT"), QStringLiteral("KEDVEZMENYMODOSITAS")});
    Valaszolo v;
    auto f = Nyit(id);
    // Each of the two denied rights acts at its own place: the discount right disables the field
    // on opening, while the right to change partners is checked at the save, so the form itself
    // still opens.
    EXPECT_FALSE(f->EditKedvezmeny->isEnabled());
    EXPECT_TRUE(f->ArkategCombo->isEnabled());
    f->DBEditSZLANEV->setText(QStringLiteral("Tiltott"));
    f->MentesBtn->click();
    EXPECT_EQ(v.Szovegek(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Ertek(id, "szlanev").toString(), QStringLiteral("Delta Kft."));
}

TEST_F(PartnerszerkAblak, KetSzerkesztoEgyPartneren)
{
    const int id = k.Partner(QStringLiteral("Epszilon Kft."), QStringLiteral("11223344-2-41"));
    Valaszolo v;
    auto elso = Nyit(id);
    // Both forms have to be open before either saves, so that they hold the same version. The
    // first save moves the version on and makes the copy in the second stale.
    auto masodik = Nyit(id);
    elso->DBEditSZLANEV->setText(QStringLiteral("Első"));
    masodik->DBEditSZLANEV->setText(QStringLiteral("Második"));
    elso->MentesBtn->click();
    EXPECT_EQ(elso->result(), QDialog::Accepted);
    masodik->MentesBtn->click();
    ASSERT_EQ(v.uzenetek.size(), 1u);
    EXPECT_EQ(v.uzenetek[0].szoveg,
              QStringLiteral("Az ügyfél adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"));
    EXPECT_EQ(v.uzenetek[0].cim, QStringLiteral("Figyelmeztetés"));
    EXPECT_TRUE(masodik->isVisible());
    // A refused save leaves MentettId at 0 and the window open with what was typed.
    EXPECT_EQ(masodik->MentettId, 0);
    EXPECT_EQ(Ertek(id, "szlanev").toString(), QStringLiteral("Első"));

    // Loaded before the row is deleted, so the loss is noticed at the save and not on opening.
    auto harmadik = Nyit(id);
    k.Sql(QStringLiteral("delete from ugyfel where id = ?"), {id});
    harmadik->DBEditSZLANEV->setText(QStringLiteral("Harmadik"));
    harmadik->MentesBtn->click();
    ASSERT_EQ(v.uzenetek.size(), 2u);
    EXPECT_EQ(v.uzenetek[1].szoveg,
              QStringLiteral("Az ügyfél adatait egy másik felhasználó kitörölte, így a mentés nem lehetséges!"));
    EXPECT_TRUE(harmadik->isVisible());
    EXPECT_EQ(k.Sql(QStringLiteral("select count(*) from ugyfel")).toInt(), 0);

    // Opening a partner that is gone warns and closes at once.
    auto negyedik = Nyit(id);
    QApplication::processEvents();
    EXPECT_EQ(v.uzenetek.back().szoveg, QStringLiteral("Az ügyfelet egy másik felhasználó törölte a rendszerből!"));
    // The form closes through the event loop, so the test gives it up to twenty short turns
    // instead of expecting it to be gone already.
    for (int i = 0; i < 20 && negyedik->isVisible(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(negyedik->isVisible());
    EXPECT_EQ(negyedik->result(), QDialog::Rejected);
}

TEST_F(PartnerszerkAblak, MentesiHibaNyitvaHagyja)
{
    Valaszolo v;
    auto f = Nyit();
    f->DBEditSZLANEV->setText(QStringLiteral("Zéta"));
    f->DBEditADOSZAM->setText(QStringLiteral("10101010-1-01"));
    // The discount column holds at most 6 integer digits.
    f->EditKedvezmeny->SetErtek(D("-1000000"));
    // The value is negative on purpose: anything above 100 would be stopped by the checks, while
    // -1000000 passes as a surcharge and fails in the database.
    f->MentesBtn->click();
    EXPECT_EQ(v.Szovegek(), QStringList{QStringLiteral(
                                "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!")});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->MentettId, 0);
    // The same form must be able to save once the value fits, so the failed statement may leave
    // neither the form nor the connection unusable.
    f->EditKedvezmeny->SetErtek(D("-10"));
    f->MentesBtn->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // The column returns its full scale, hence the six decimals.
    EXPECT_EQ(Ertek(f->MentettId, "kedvezmeny").toString(), QStringLiteral("-10.000000"));
}

TEST_F(PartnerszerkAblak, MasolasToroltCsoporttal)
{
    const int torolt = Csoport("Megszűnt csoport", false, true);
    const int el = Csoport("Élő csoport");
    const int forras = k.Partner(QStringLiteral("Forrás Kft."), QStringLiteral("31313131-2-13"),
                                 QStringLiteral("Pécs"));
    // The source is hidden itself, to show that a copy takes over the group, discount, web address
    // and note but not the hidden flag.
    k.Sql(QStringLiteral("update ugyfel set csoport1 = ?, kedvezmeny = 3.5, web = 'forras.hu', torolt = 'T', "
                         "megjegyzes = 'Történet' where id = ?"),
          {torolt, forras});
    {
        auto f = Nyit(0, forras);
        EXPECT_EQ(f->AblakFejFelirat->text(), QStringLiteral("Új partner rögzítése"));
        // The deleted group is still listed here because the source uses it; a plain new partner
        // further down does not get it.
        EXPECT_EQ(f->DBCsoport1->currentData().toInt(), torolt);
        EXPECT_EQ(f->DBCsoport1->currentText(), QStringLiteral("Megszűnt csoport"));
        EXPECT_EQ(f->DBEditSZLANEV->text(), QStringLiteral("Forrás Kft."));
        EXPECT_EQ(f->DBEditSZLAVAROS->text(), QStringLiteral("Pécs"));
        EXPECT_EQ(f->EditKedvezmeny->Ertek(), D("3.5"));
        EXPECT_EQ(f->DBEditWEB->text(), QStringLiteral("forras.hu"));
        EXPECT_EQ(f->MemoMegjegyzes->toPlainText(), QStringLiteral("Történet"));
        EXPECT_FALSE(f->Inaktivlabel->isVisibleTo(f.get()));
        Valaszolo v({true}); // the duplicate tax number
        f->MentesBtn->click();
        EXPECT_EQ(v.Szovegek(), QStringList{QStringLiteral("Már létezik ilyen adószámmal (31313131-2-13) felrögzített "
                                                           "partner!\nBiztosan folytatja?")});
        ASSERT_EQ(v.uzenetek.size(), 1u);
        EXPECT_EQ(v.uzenetek[0].tipus, UzenetTipus::Kerdes);
        EXPECT_EQ(v.uzenetek[0].cim, QStringLiteral("Figyelem"));
        // A greater id shows that a new row was inserted and the source was not overwritten.
        ASSERT_GT(f->MentettId, forras);
        EXPECT_EQ(Ertek(f->MentettId, "csoport1").toInt(), torolt);
        EXPECT_TRUE(Ertek(f->MentettId, "torolt").isNull());
        // The group clear button.
    }
    // A new partner is not offered the deleted group.
    auto g = Nyit();
    EXPECT_EQ(g->DBCsoport1->findData(torolt), -1);
    EXPECT_NE(g->DBCsoport1->findData(el), -1);
    EXPECT_EQ(g->DBCsoport1->currentIndex(), -1);
    // A copy source that is gone gives a plain new partner.
    auto h = Nyit(0, 987654);
    // The form clears the id of the missing source and goes on as for an ordinary new partner.
    EXPECT_EQ(h->MasolandoId, 0);
    EXPECT_TRUE(h->DBEditSZLANEV->text().isEmpty());
}

TEST_F(PartnerszerkAblak, CsoportTorlesGomb)
{
    const int cs = Csoport("Alap", true);
    auto f = Nyit();
    EXPECT_EQ(f->DBCsoport1->currentData().toInt(), cs);
    f->Csoport1TorlesGomb->click();
    // Clears the payment mode in the same way; both columns are checked after the save.
    f->FizmodTorlesGomb->click();
    EXPECT_EQ(f->DBCsoport1->currentIndex(), -1);
    EXPECT_TRUE(f->Valtozott());
    f->DBEditSZLANEV->setText(QStringLiteral("Csoport nélkül"));
    f->DBEditADOSZAM->setText(QStringLiteral("20202020-2-20"));
    Valaszolo v;
    f->MentesBtn->click();
    ASSERT_GT(f->MentettId, 0);
    // toInt gives 0 for NULL as well, so this accepts either way of storing no group.
    EXPECT_EQ(Ertek(f->MentettId, "csoport1").toInt(), 0);
    EXPECT_EQ(Ertek(f->MentettId, "fizmodkod").toInt(), 0);
}

TEST_F(PartnerszerkAblak, Maganszemely)
{
    // Already holds "-" as its tax number, so the save below shows that private persons are not
    // reported as duplicates of one another.
    k.Partner(QStringLiteral("Másik magánszemély"), QStringLiteral("-"));
    Valaszolo v;
    auto f = Nyit();
    f->DBEditADOSZAM->setText(QStringLiteral("12121212-1-12"));
    f->DBEditEUADOSZAM->setText(QStringLiteral("HU12121212"));
    // click() behaves as a user's click does. Ticking puts "-" into the tax number and empties the
    // EU number; the next click enables the fields again.
    f->CBMaganszemely->click();
    EXPECT_TRUE(f->CBMaganszemely->isChecked());
    EXPECT_EQ(f->DBEditADOSZAM->text(), QStringLiteral("-"));
    EXPECT_TRUE(f->DBEditEUADOSZAM->text().isEmpty());
    EXPECT_FALSE(f->DBEditADOSZAM->isEnabled());
    EXPECT_FALSE(f->DBEditEUADOSZAM->isEnabled());
    f->CBMaganszemely->click();
    EXPECT_TRUE(f->DBEditADOSZAM->isEnabled());
    EXPECT_TRUE(f->DBEditEUADOSZAM->isEnabled());
    f->CBMaganszemely->click();
    f->DBEditSZLANEV->setText(QStringLiteral("Kiss Anna"));
    f->MentesBtn->click();
    EXPECT_TRUE(v.uzenetek.empty()) << v.Szovegek().join(u'|').toStdString();
    ASSERT_GT(f->MentettId, 0);
    EXPECT_EQ(Ertek(f->MentettId, "adoszam").toString(), QStringLiteral("-"));

    // Typing "-" as the tax number ticks the box; a stored "-" opens ticked.
    auto g = Nyit();
    // Entering the field records its text and leaving compares with it, so the two handlers have
    // to be called as a pair around the change.
    g->DBEditADOSZAMEnter();
    g->DBEditADOSZAM->setText(QStringLiteral("-"));
    g->DBEditADOSZAMExit();
    EXPECT_TRUE(g->CBMaganszemely->isChecked());
    auto h = Nyit(f->MentettId);
    EXPECT_TRUE(h->CBMaganszemely->isChecked());
    EXPECT_FALSE(h->DBEditADOSZAM->isEnabled());
    // The tick set while loading a stored "-" is not a change by the user.
    EXPECT_FALSE(h->Valtozott());

    // The setting makes every new partner a private person.
    k.Beallitas(QStringLiteral("Alapértelmezett magánszemély"), QStringLiteral("1"));
    // The setting was changed just before this, as the form reads it when it opens.
    auto i = Nyit();
    EXPECT_TRUE(i->CBMaganszemely->isChecked());
}

TEST_F(PartnerszerkAblak, AdoszamKilepesLekerdezessel)
{
    auto f = Nyit();
    // Without the online look-up nothing happens.
    f->DBEditADOSZAMEnter();
    f->DBEditADOSZAM->setText(QStringLiteral("12345678"));
    f->DBEditADOSZAMExit();
    EXPECT_TRUE(f->DBEditSZLANEV->text().isEmpty());

    int hivasok = 0;
    // Takes the place of the online look-up. It may rewrite the number through the reference, as
    // here from eight digits to the full form, and it fills in the billing address.
    f->AdoszambolCimkitoltes = [&hivasok](QString& adoszam, bool importMod, TPartnerCim& szla) {
        ++hivasok;
        EXPECT_FALSE(importMod);
        adoszam = QStringLiteral("87654321-2-42");
        szla = {QStringLiteral("Talált Kft."), QStringLiteral("Magyarország"), QStringLiteral("6720"),
                QStringLiteral("Szeged"), QStringLiteral("Fő u. 1.")};
        return QStringLiteral("1");
    };
    f->DBEditADOSZAMEnter();
    f->DBEditADOSZAMExit(); // unchanged: no look-up
    EXPECT_EQ(hivasok, 0);
    // The text now differs from the one recorded on entry, so leaving the field makes exactly one
    // call.
    f->DBEditADOSZAM->setText(QStringLiteral("87654321"));
    f->DBEditADOSZAMExit();
    EXPECT_EQ(hivasok, 1);
    EXPECT_EQ(f->DBEditADOSZAM->text(), QStringLiteral("87654321-2-42"));
    EXPECT_EQ(f->DBEditSZLANEV->text(), QStringLiteral("Talált Kft."));
    // The postal address is filled from the found billing address too, though the look-up returned
    // only the latter.
    EXPECT_EQ(f->DBEditPOSCIM->text(), QStringLiteral("Fő u. 1."));
    EXPECT_TRUE(f->Valtozott());
}

TEST_F(PartnerszerkAblak, BudapestSzabalyAzAblakban)
{
    struct Eset {
        const char* orszag;
        const char* varos;
    };
    for (const Eset e : {Eset{"", "Budapest"}, Eset{"Magyarország", "Budapest"}, Eset{"Ausztria", "Wien"}}) {
        SCOPED_TRACE(e.orszag);
        auto f = Nyit();
        f->DBEditSZLAORSZAG->setText(QString::fromUtf8(e.orszag));
        // The city is set first, so that the rule has something to overwrite: it becomes Budapest
        // for an empty or Hungarian country and stays Wien for Austria.
        f->DBEditSZLAVAROS->setText(QStringLiteral("Wien"));
        f->DBEditSZLAIRSZ->setText(QStringLiteral("1010"));
        f->DBEditSZLAIRSZExit();
        EXPECT_EQ(f->DBEditSZLAVAROS->text(), QString::fromUtf8(e.varos));
        // The same for the postal address, by its own country.
        f->DBEditPOSORSZAG->setText(QString::fromUtf8(e.orszag));
        f->DBEditPOSVAROS->setText(QStringLiteral("Wien"));
        f->DBEditPOSIRSZ->setText(QStringLiteral("1111"));
        f->DBEditPOSIRSZExit();
        EXPECT_EQ(f->DBEditPOSVAROS->text(), QString::fromUtf8(e.varos));
    }
    // "Számlázási cím átvétele".
    auto f = Nyit();
    f->DBEditSZLANEV->setText(QStringLiteral("Ómega"));
    f->DBEditSZLACIM->setText(QStringLiteral("Fő út 9."));
    f->DBEditPOSNEV->setText(QStringLiteral("Régi posta"));
    // The button overwrites the old postal name, unlike PostaiIrszVarosKitoltese, which keeps what
    // is already there.
    f->BtnCimatvet->click();
    EXPECT_EQ(f->DBEditPOSNEV->text(), QStringLiteral("Ómega"));
    EXPECT_EQ(f->DBEditPOSCIM->text(), QStringLiteral("Fő út 9."));
    EXPECT_EQ(f->DBEditPOSORSZAG->text(), QStringLiteral("Magyarország"));
}

TEST_F(PartnerszerkAblak, WebGombCsakWeboldalt)
{
    const std::pair<const char*, const char*> esetek[] = {
        {"pelda.hu", "http://pelda.hu"},
        {"https://pelda.hu/a", "https://pelda.hu/a"},
        {"file:///bin/sh", nullptr},
        {"", nullptr},
    };
    for (const auto& [web, vart] : esetek) {
        SCOPED_TRACE(web);
        // The list belongs to the fixture, so the address from the previous case would still be in
        // it.
        megnyitott.clear();
        auto f = Nyit();
        f->DBEditWEB->setText(QString::fromUtf8(web));
        // An address that PartnerWebCim refuses must not reach WebMegnyito at all, hence the
        // expected empty list.
        f->WEBBtn->click();
        EXPECT_EQ(megnyitott, vart ? QStringList{QString::fromUtf8(vart)} : QStringList());
    }
}

TEST_F(PartnerszerkAblak, NevElotoltesANyilvantartasbol)
{
    // Declared before the forms, so that it outlives the pointer they hold to it. It is not
    // refreshed, because only its search field and sort column are used.
    PartnerProbaNyilv nyilv;
    nyilv.KeresoMezo()->setText(QStringLiteral("  nagy és társa  "));
    {
        auto f = Nyit(0, 0, &nyilv);
        EXPECT_EQ(f->DBEditSZLANEV->text(), QStringLiteral("Nagy És Társa"));
        // "Nagy És Társa" has 13 characters, so the cursor stands at the end, ready for more
        // typing.
        EXPECT_EQ(f->DBEditSZLANEV->cursorPosition(), 13);
        // Valtozott and the question on Cancel follow different rules: the prefilled name is not a
        // change, yet Cancel asks because the name field has text.
        EXPECT_FALSE(f->Valtozott());
        // Cancel asks because the name holds text; No keeps the window.
        Valaszolo nem({false});
        f->MegseBtn->click();
        EXPECT_EQ(nem.uzenetek.size(), 1u);
        EXPECT_EQ(nem.uzenetek[0].cim, QStringLiteral("Kérdés"));
        EXPECT_EQ(nem.uzenetek[0].szoveg, QStringLiteral("Biztos benne, hogy nem menti el az adatokat?"));
        EXPECT_TRUE(f->isVisible());
    }
    // Searching another column gives no prefill.
    nyilv.RendezettMezo = QStringLiteral("SZLAVAROS");
    // The register is sorted by city now, so its search text is not taken for a name.
    auto f = Nyit(0, 0, &nyilv);
    EXPECT_TRUE(f->DBEditSZLANEV->text().isEmpty());
    Valaszolo v;
    f->MegseBtn->click();
    EXPECT_TRUE(v.uzenetek.empty());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(PartnerszerkAblak, LeptetesANyilvantartasban)
{
    const int a = k.Partner(QStringLiteral("Aladár"), QStringLiteral("10000001-1-01"));
    const int b = k.Partner(QStringLiteral("Béla"), QStringLiteral("10000002-1-01"));
    const int c = k.Partner(QStringLiteral("Cecília"), QStringLiteral("10000003-1-01"));
    PartnerProbaNyilv nyilv;
    {
        Valaszolo v;
        // Must follow the inserts, because the register shows the copy made into its temporary
        // table at this moment.
        nyilv.Frissites();
        // The form steps from the current row of the register, so the register has to stand on the
        // partner that is opened.
        ASSERT_TRUE(nyilv.Pozicionalas(b));
        ASSERT_TRUE(v.uzenetek.empty()) << v.Szovegek().join(u'|').toStdString();
    }
    auto f = Nyit(b, 0, &nyilv);
    EXPECT_TRUE(f->ElozoBtn->isVisibleTo(f.get()));
    EXPECT_TRUE(f->KovetkezoBtn->isVisibleTo(f.get()));
    EXPECT_EQ(f->DBEditSZLANEV->text(), QStringLiteral("Béla"));

    // Alt+K without changes moves on without a question.
    {
        Valaszolo v;
        Billentyu(f.get(), Qt::Key_K, Qt::AltModifier);
        Varakozas([&] { return f->ModositandoId == c; });
        EXPECT_TRUE(v.uzenetek.empty()) << v.Szovegek().join(u'|').toStdString();
        EXPECT_EQ(f->ModositandoId, c);
        EXPECT_EQ(f->DBEditSZLANEV->text(), QStringLiteral("Cecília"));
        // At the end of the list the current one is loaded again.
        f->KovetkezoBtnClick();
        // Cecília is the last by name, so the id does not change.
        EXPECT_EQ(f->ModositandoId, c);
    }
    // A change: Yes saves it before moving.
    {
        f->DBEditTELEFON->setText(QStringLiteral("111"));
        EXPECT_TRUE(f->Valtozott());
        Valaszolo igen({true});
        Billentyu(f.get(), Qt::Key_E, Qt::AltModifier);
        // The answer and the step run inside the same event, so once this wait sees the question
        // the move to Béla is finished too.
        Varakozas([&] { return !igen.uzenetek.empty(); });
        ASSERT_EQ(igen.uzenetek.size(), 1u);
        EXPECT_EQ(igen.uzenetek[0].cim, QStringLiteral("Figyelem, az adatok megváltoztak!"));
        EXPECT_EQ(igen.uzenetek[0].szoveg, QStringLiteral("Szeretné elmenteni a partner adatait érintő változásokat?"));
        EXPECT_EQ(Ertek(c, "telefon").toString(), QStringLiteral("111"));
        EXPECT_EQ(f->ModositandoId, b);
        EXPECT_TRUE(f->isVisible());
        // Keeps the id of the last partner saved, although the form already shows another one.
        EXPECT_EQ(f->MentettId, c);
    }
    // No drops the change.
    {
        f->DBEditTELEFON->setText(QStringLiteral("222"));
        f->CBMaganszemely->click(); // the box counts as a change too
        Valaszolo nem({false});
        f->ElozoBtnClick();
        EXPECT_EQ(nem.uzenetek.size(), 1u);
        EXPECT_EQ(f->ModositandoId, a);
        EXPECT_TRUE(Ertek(b, "telefon").isNull());
        // The tick follows the partner loaded now, whose tax number is a real one.
        EXPECT_FALSE(f->CBMaganszemely->isChecked());
    }
    // A failed save keeps the current partner.
    {
        f->DBEditSZLANEV->clear();
        f->DBEditTELEFON->setText(QStringLiteral("333"));
        Valaszolo igen({true});
        // The Yes leads to a save that fails on the empty name. The step is then dropped, and the
        // typed changes stay in the form.
        f->KovetkezoBtnClick();
        EXPECT_EQ(igen.Szovegek().last(), QStringLiteral("Kérem, adja meg a partner nevét!"));
        EXPECT_EQ(f->ModositandoId, a);
        EXPECT_TRUE(f->DBEditSZLANEV->text().isEmpty());
    }
}

TEST_F(PartnerszerkAblak, BillentyukSugoEsEnterNavigacio)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("sugo")));
    // An empty file is enough, as the test looks at which page is opened and not at its content.
    QFile oldal(program.filePath(QStringLiteral("sugo/partner_rogzites.htm")));
    ASSERT_TRUE(oldal.open(QIODevice::WriteOnly));
    oldal.close();
    // Main() is shared by all tests, so the old path is kept and put back afterwards.
    const QString regiUtvonal = Main().ProgramUtvonal;
    Main().ProgramUtvonal = program.path();
    QList<QUrl> sugo;
    const SugoMegnyito regi = SetSugoMegnyito([&sugo](const QUrl& u) {
        sugo << u;
        return true;
    });
    auto f = Nyit();
    Billentyu(f.get(), Qt::Key_F1);
    // Put back before the checks: a failing ASSERT leaves the test at once and would otherwise
    // leave an opener that refers to the destroyed list.
    SetSugoMegnyito(regi);
    Main().ProgramUtvonal = regiUtvonal;
    ASSERT_EQ(sugo.size(), 1);
    EXPECT_TRUE(sugo[0].toString().endsWith(QStringLiteral("partner_rogzites.htm")));

    // Esc inside a note cancels too; the typed name makes it ask first.
    f->DBEditSZLANEV->setText(QStringLiteral("Valaki"));
    {
        Valaszolo igen({true});
        Billentyu(f->MemoMegjegyzes, Qt::Key_Escape);
        EXPECT_EQ(igen.uzenetek.size(), 1u);
    }
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Rejected);

    // With Enter navigation the notes and the small buttons leave the Tab order and Save is not
    // the default button.
    Main().EnterNavigacio = true;
    auto g = Nyit();
    EXPECT_EQ(g->MemoMegjegyzes->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(g->WEBBtn->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(g->BtnCimatvet->focusPolicy(), Qt::ClickFocus);
    EXPECT_FALSE(g->MentesBtn->isDefault());
    // Put back for the tests that follow, and so that the next form shows the ordinary focus order
    // for comparison.
    Main().EnterNavigacio = false;
    auto h = Nyit();
    EXPECT_EQ(h->MemoMegjegyzes->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(h->MentesBtn->isDefault());
    EXPECT_EQ(h->DBEditSZLAORSZAG->focusPolicy(), Qt::ClickFocus); // skipped by Tab
}

TEST_F(PartnerszerkAblak, FokuszValtasFuttatjaAKilepeseket)
{
    auto f = Nyit();
    // Focus events reach only an active window, and the rest of this test depends on them instead
    // of calling the exit handlers.
    f->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(f->DBEditADOSZAM->hasFocus());
    // Tab order: tax numbers, then the billing name, past the country.
    QStringList sorrend;
    QWidget* w = f->DBEditADOSZAM;
    for (int i = 0; i < 8; ++i) {
        // Walks on past widgets where Tab would not stop: those without Tab focus, hidden or
        // disabled. The country of the billing address is left out for the first reason.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(f.get()) || !w->isEnabled());
        sorrend << w->objectName();
    }
    EXPECT_EQ(sorrend, (QStringList{QStringLiteral("DBEditEUADOSZAM"), QStringLiteral("DBEditSZLANEV"),
                                    QStringLiteral("CBMaganszemely"), QStringLiteral("DBEditSZLAIRSZ"),
                                    QStringLiteral("DBEditSZLAVAROS"), QStringLiteral("DBEditSZLACIM"),
                                    QStringLiteral("DBEditPOSNEV"), QStringLiteral("DBEditPOSORSZAG")}));

    f->DBEditADOSZAM->setText(QStringLiteral("30303030-2-30"));
    f->DBEditSZLAIRSZ->setFocus();
    Gepeles(f->DBEditSZLAIRSZ, QStringLiteral("1137"));
    // The country lies in the same group, so leaving the postcode runs its own exit but not that
    // of the group; the postal country is still empty.
    f->DBEditSZLAORSZAG->setFocus();
    EXPECT_EQ(f->DBEditSZLAVAROS->text(), QStringLiteral("Budapest"));
    EXPECT_EQ(f->DBEditPOSIRSZ->text(), QStringLiteral("1137"));
    EXPECT_TRUE(f->DBEditPOSORSZAG->text().isEmpty());
    // Leaving the billing group gives the postal address its country.
    f->DBEditPOSNEV->setFocus();
    EXPECT_EQ(f->DBEditPOSORSZAG->text(), QStringLiteral("Magyarország"));
    // Save takes the focus first, so the edit being typed in runs its exit.
    f->DBEditSZLANEV->setFocus();
    Gepeles(f->DBEditSZLANEV, QStringLiteral("Théta Kft."));
    Valaszolo v;
    f->MentesBtn->click();
    EXPECT_TRUE(v.uzenetek.empty()) << v.Szovegek().join(u'|').toStdString();
    ASSERT_GT(f->MentettId, 0);
    // The postal name is filled when the billing name loses the focus, so finding it in the row
    // proves that this exit ran before the data were written.
    EXPECT_EQ(Ertek(f->MentettId, "posnev").toString(), QStringLiteral("Théta Kft."));
}

TEST_F(PartnerszerkAblak, Kepernyokep)
{
    k.Beallitas(QStringLiteral("Zododozasi mod"), QStringLiteral("MIXED-PAPER"));
    const int cs = Csoport("Nagykereskedők");
    const int id = k.Partner(QStringLiteral("Kertészeti Nagykereskedés és Szolgáltató Kft."),
                             QStringLiteral("12345678-2-13"), QStringLiteral("Budapest"));
    // Fills nearly every field, with long accented texts and the hidden flag, so the picture shows
    // the form at its fullest.
    k.Sql(
        QStringLiteral("update ugyfel set euadoszam = 'HU12345678', szlaorszag = 'Magyarország', szlairsz = '1117', "
                       "szlacim = 'Október huszonharmadika u. 8-10.', posnev = 'Központi raktár', "
                       "posorszag = 'Magyarország', posirsz = '2040', posvaros = 'Budaörs', poscim = 'Ipari park 3.', "
                       "kapcsolattarto = 'Szabó Erzsébet', telefon = '+36 1 234 5678', fax = '+36 1 234 5679', "
                       "email = 'rendeles@kerteszet.hu', bankzododoszam = '11773016-12345678-00000000', "
                       "web = 'www.kerteszet.hu', csoport1 = ?, kedvezmeny = 5, arkategid = 2, zododozasimod = 'E', "
                       "megjegyzesszla = 'Szállítás csütörtökönként', torolt = 'T', "
                       "megjegyzes = 'Éves keretszerződés 2026-tól' where id = ?"),
        {cs, id});
    PartnerProbaNyilv nyilv;
    {
        Valaszolo v;
        nyilv.Frissites();
    }
    auto f = Nyit(id, 0, &nyilv);
    // Checks that the picture can be written; what it shows is left to the eye.
    EXPECT_TRUE(f->grab().save(teszt::KimenetFajl(QStringLiteral("partnerszerk.png"))));
    // PartnerszerkForm() gives the form that exists at the moment and must return null once it is
    // destroyed, or callers would be left with a dangling pointer.
    EXPECT_EQ(PartnerszerkForm(), f.get());
    f.reset();
    EXPECT_EQ(PartnerszerkForm(), nullptr);
}

} // namespace
