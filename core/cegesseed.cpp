/*
 * Fills a company database with its starting rows: VAT rates, payment methods, the home currency,
 * languages, captions, e-mail and note templates, and postcodes. Most seeds take a static table
 * from the code, insert it with bound values inside Tranzakcioban, and turn a false result into a
 * warning for the user plus a false return. Captions and postcodes are read from text files
 * instead, and the whole file is parsed before the first insert. Emptying those two tables is a
 * separate step, so a reload must call the emptying function first. The two functions that add a
 * single template reuse the same tables as the full seeds.
 */
#include "core/cegesseed.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

#include "core/cp1250.h"
#include "core/rekordlekerdezes.h"
#include "core/rtfolvaso.h"
#include "core/scripttar.h"
#include "core/uzenet.h"

namespace {

const QString kCim = QStringLiteral("Figyelmeztetés");

// Runs the work in one transaction; false (rolled back) when any statement fails.
template <typename Munka> bool Tranzakcioban(QSqlDatabase db, Munka&& munka)
{
    try {
        // tr belongs to the try block, so when munka or the commit throws, it is destroyed
        // uncommitted before the catch runs.
        AdatbazisTranzakcio tr(db);
        munka();
        tr.commit();
        return true;
    } catch (const AdatbazisHiba&) {
        // Only a database error becomes false. Other exceptions leave through here to the caller,
        // so munka must not count on them being turned into a warning.
        return false;
    }
}

// After rows with explicit ids the identity must continue above them.
void AzonositoUtan(QSqlDatabase db, const QString& tabla)
{
    // setval with the highest id makes the next generated one max + 1: after ids 1 to 4 the next
    // row gets 5. On an empty table max is null and setval then changes nothing. The name is
    // pasted into the SQL text in both places, so pass only fixed table names.
    LekerdezesFuttatas(db, QStringLiteral("select setval(pg_get_serial_sequence('%1', 'id'), (select max(id) from %1))")
                               .arg(tabla.toLower()));
}

// Flag columns hold 'T' for yes and null for no; there is no 'F'. The null carries the string type
// so that it binds as text.
QVariant Igen(bool ertek)
{
    return ertek ? QVariant(QStringLiteral("T")) : QVariant(QMetaType::fromType<QString>());
}

// A null of string type, for text columns that are to stay without a value.
QVariant Nulla()
{
    return QVariant(QMetaType::fromType<QString>());
}

// ---------------------------------------------------------------------------------------------
// E-mail templates

struct EmailSablonAdat {
    // Written as it stands by the full seed. EmailSablonHozzaadasa ignores it and takes the id the
    // database generates.
    int Id;
    QString Megnevezes;
    QString Targy;
    // Each entry becomes a paragraph of its own, followed by an empty line.
    QStringList Mondatok;
    QString Funkcio; // the sending function whose choice the template is
};

// The order matters: EmailSablonHozzaadasa takes the entry at position sablonSorszam - 1, so Id
// must stay equal to the position counted from 1. The list is built on the first call and shared
// afterwards.
const QList<EmailSablonAdat>& EmailSablonok()
{
    static const QList<EmailSablonAdat> sablonok{
        {1,
         QStringLiteral("Számla"),
         QStringLiteral("Számla"),
         {QStringLiteral("Mellékelten küldjük a számlát, melyet mindenképpen nyomtasson ki és adja le könyvelője "
                         "részére. A számla aláírás és pecsét nélkül is hiteles!")},
         QStringLiteral("Számla küldése")},
        {2,
         QStringLiteral("Árajánlat"),
         QStringLiteral("Árajánlat"),
         {QStringLiteral("Mellékelten küldjük árajánlatunkat, mely kapcsán felmerülő kérdéseivel forduljon hozzánk "
                         "bizalommal. Az ajánlat elfogadása esetén várjuk visszajelzését.")},
         QStringLiteral("Árajánlat küldése")},
        {3,
         QStringLiteral("Díjbekérő"),
         QStringLiteral("Díjbekérő (Pro Forma)"),
         {QStringLiteral("Mellékelten küldjük díjbekérőnket, melyre várjuk utalását. Az utalás beérkezését követően "
                         "küldjük a teljesítést igazoló, ÁFA elszámolásra is alkalmas végszámlát!")},
         QStringLiteral("Díjbekérő küldése")},
        {4,
         QStringLiteral("Szállítólevél"),
         QStringLiteral("Szállítólevél"),
         {QStringLiteral("Mellékelten küldjük az általunk kiállított szállítólevelet egyeztetés céljából. Amennyiben "
                         "eltérést tapasztal vagy valamin változtatni szeretne, úgy várjuk jelzését a kiszállítást "
                         "megelőzően.")},
         QStringLiteral("Szállítólevél küldése")},
        {5,
         QStringLiteral("Fizetési felszólítás"),
         QStringLiteral("Fizetési felszólítás"),
         {QStringLiteral("Felhívjuk szíves figyelmét, hogy nyilvántartásunk szerint rendezetlen tartozásuk van cégünk "
                         "felé. További részletek erre vonatkozóan a csatolt dokumentumban olvashatók!")},
         QStringLiteral("Fizetési felszólítás küldése")},
        {6,
         QStringLiteral("Egyenlegközlő"),
         QStringLiteral("Egyenlegközlő"),
         {QStringLiteral("Mellékelten küldjük cégünknél nyilvántartott egyenlegüket, mely részletezve a csatolt "
                         "dokumentumban olvasható.")},
         QStringLiteral("Egyenlegközlő küldése")},
        {7,
         QStringLiteral("Fizetési emlékeztető"),
         QStringLiteral("Fizetési emlékeztető"),
         {QStringLiteral(
             "Felhívjuk szíves figyelmét, hogy cégünk felé tartozása áll fenn, melyet kérünk kiegyenlíteni. "
             "További részletek erre vonatkozóan a csatolt dokumentumban olvashatók!")},
         QStringLiteral("Fizetési emlékeztető küldése")},
        {8,
         QStringLiteral("Elektronikus számla"),
         QStringLiteral("Elektronikus számla"),
         {QStringLiteral("Mellékelten küldjük az elektronikus számlát, melyet elektronikus formában szükséges "
                         "megőriznie a fájl nevében található HASH kóddal együtt (ezért ne nevezze át a fájlt a "
                         "mentést követően)!")},
         QStringLiteral("Elektronikus számla küldése")},
        {9,
         QStringLiteral("Teljesítési igazolás"),
         QStringLiteral("Teljesítési igazolás"),
         {QStringLiteral("Mellékelten küldjük az általunk elvégzett feladatokat részletező teljesítési igazolás "
                         "dokumentum előkészítését."),
          QStringLiteral("Kérjük, hogy a dokumentumot nyomtassák ki két példányban és cégszerű aláírással hitelesítsék "
                         "azt, majd mindkét aláírt példányt postai úton jutassák vissza részünkre.")},
         QStringLiteral("Teljesítési igazolás küldése")},
    };
    return sablonok;
}

// Puts the shared greeting and closing around the template's own paragraphs. Two paragraphs give
// seven lines: greeting, empty, first, empty, second, empty, closing. Lines are joined with CR LF
// and none follows the last one.
QString EmailSzoveg(const EmailSablonAdat& s)
{
    QStringList sorok{QStringLiteral("Tisztelt Partnerünk!"), QString()};
    for (const QString& mondat : s.Mondatok)
        sorok << mondat << QString();
    sorok << QStringLiteral("Üdvözlettel,");
    return sorok.join(QStringLiteral("\r\n"));
}

// Builds the key in beallitasok, for example "Emailsablon Számla küldése". The full seed deletes
// old choices by this prefix, so a change here must be made in that delete as well.
QString EmailBeallitasNev(const EmailSablonAdat& s)
{
    return QStringLiteral("Emailsablon ") + s.Funkcio;
}

// One row per setting name in any case: the old row goes first.
void EmailBeallitasIrasa(QSqlDatabase db, const EmailSablonAdat& s, int id)
{
    LekerdezesFuttatas(db, QStringLiteral("delete from beallitasok where lower(cim) = lower(?)"),
                       {EmailBeallitasNev(s)});
    // The setting stores the template id as text. This insert and the delete before it rely on the
    // caller's transaction; without it a failure between them would lose the old choice.
    LekerdezesFuttatas(db, QStringLiteral("insert into beallitasok (cim, ertek) values (?, ?)"),
                       {EmailBeallitasNev(s), QString::number(id)});
}

// ---------------------------------------------------------------------------------------------
// Note templates: RTF in code page 1250, Trebuchet MS 10 pt, Hungarian

struct RtfFutam {
    // Plain text without RTF codes; RtfDokumentum passes it through RtfKarakterek while building
    // the document.
    QString Szoveg;
    bool Felkover = false;
};
using RtfBekezdes = QList<RtfFutam>;

// The document; with palatinoUtana the text after the last paragraph is in Palatino Linotype.
QString RtfDokumentum(const QList<RtfBekezdes>& bekezdesek, bool palatinoUtana = false)
{
    // The font table group is left open here so that a second font can still be added before it is
    // closed.
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1038{\\fonttbl"
                               "{\\f0\\fswiss\\fprq2\\fcharset238 Trebuchet MS;}");
    // \f1 has to be declared in the font table, because the end of the document switches to it
    // under the same condition.
    if (palatinoUtana)
        r += QStringLiteral("{\\f1\\froman\\fprq2\\fcharset238 Palatino Linotype;}");
    // The first brace closes the font table. \fs counts half points, so 20 means 10 pt, and the
    // space at the end only terminates the control word and does not show in the text.
    r += QStringLiteral("}\r\n\\viewkind4\\uc1\\pard\\lang1038\\f0\\fs20 ");
    for (const RtfBekezdes& b : bekezdesek) {
        // A paragraph without runs skips this loop and leaves just \par, which is how the
        // templates get their blank lines.
        for (const RtfFutam& f : b) {
            // The space after \b and \b0 ends the control word and is swallowed by the reader.
            // Spaces that should be visible must therefore be part of the run's own text.
            if (f.Felkover)
                r += QStringLiteral("\\b ") + RtfKarakterek(f.Szoveg) + QStringLiteral("\\b0 ");
            else
                r += RtfKarakterek(f.Szoveg);
        }
        r += QStringLiteral("\\par\r\n");
    }
    // The font change comes after all the given paragraphs, so they keep Trebuchet MS and only
    // what follows them changes.
    if (palatinoUtana)
        r += QStringLiteral("\\f1\\par\r\n");
    // Closes the group opened by {\rtf1; without it the document would be incomplete.
    r += QStringLiteral("}\r\n");
    return r;
}

// Wraps a whole paragraph in one normal run. Paragraphs of mixed weight list their runs by hand,
// as FelszolitasFelso does.
RtfBekezdes Sima(const QString& s)
{
    return {{s, false}};
}

// The same as Sima with the single run in bold, used for salutations and headings.
RtfBekezdes Felkover(const QString& s)
{
    return {{s, true}};
}

// The middle paragraph alternates normal and bold runs. The spaces at the joints sit inside the
// runs, so shortening one of them can glue two words together.
QString FelszolitasFelso()
{
    return RtfDokumentum({
        Felkover(QStringLiteral("Tisztelt Cím!")),
        {},
        {{QStringLiteral("Ezúton tájékoztatjuk, hogy cégünk felé az alábbi tartozása áll fenn, melynek "), false},
         {QStringLiteral("fizetési határideje lejárt"), true},
         {QStringLiteral("! Kérnénk, hogy a ’Tartozás’ rovatban olvasható összeget "), false},
         {QStringLiteral("8 napon belül"), true},
         {QStringLiteral(" rendezni szíveskedjen."), false}},
        {},
        Sima(QStringLiteral("Bizonylat információk:")),
    });
}

// Closing text shared by the types 'F' and '1' in LevelSablonok, so an edit here changes both
// letters.
QString FelszolitasAlso()
{
    return RtfDokumentum({
        Sima(QStringLiteral("Amennyiben időközben a fenti összeg kiegyenlítésre került, úgy kérjük, levelünket "
                            "tekintse tárgytalannak.")),
        {},
        Sima(QStringLiteral("Szíves együttműködését megköszönve,")),
        Sima(QStringLiteral("Tisztelettel,")),
    });
}

QString EgyenlegkozloFelso()
{
    return RtfDokumentum({
        Felkover(QStringLiteral("Tisztelt Cím!")),
        {},
        Sima(QStringLiteral("Ezúton tájékoztatjuk, hogy nyilvántartásunk szerint cégünk felé az alábbi tartozása "
                            "áll fenn!")),
        {},
        Sima(QStringLiteral("Bizonylat információk:")),
    });
}

QString EgyenlegkozloAlso()
{
    return RtfDokumentum({
        Sima(QStringLiteral("Kérjük, hogy az egyenleget igazolják vissza részünkre, illetve amennyiben eltérést "
                            "tapasztalnak saját nyilvántartásukkal, úgy azt jelezni szíveskedjenek felénk. Egyezés "
                            "esetén várjuk teljesítésüket a fenti tételekre vonatkozólag.")),
        {},
        Sima(QStringLiteral("Szíves együttműködését megköszönve,")),
        Sima(QStringLiteral("Tisztelettel,")),
    });
}

QString EmlekeztetoFelso()
{
    return RtfDokumentum({
        Felkover(QStringLiteral("Tisztelt Cím!")),
        {},
        Sima(QStringLiteral("Ezúton hívjuk fel szíves figyelmét, hogy cégünk felé az alábbi tartozása áll fenn, "
                            "melyet kérünk kiegyenlíteni.")),
        {},
        Sima(QStringLiteral("Bizonylat információk:")),
    });
}

QString TeljIgazolasFelso()
{
    // The true argument leaves the end of the document, below the heading, in Palatino Linotype.
    return RtfDokumentum({Felkover(QStringLiteral("Elvégzett feladatok / átadott termékek részletezése:"))}, true);
}

QString TeljIgazolasAlso()
{
    return RtfDokumentum({
        Sima(QStringLiteral("A felek a dokumentum aláírásával elismerik, hogy a Szolgáltató a fenti felsorolásban "
                            "foglaltak szerint a megrendelést teljes körűen teljesítette. A Szolgáltató a teljesítés "
                            "kapcsán az elvégzett munka ellenértékéről számla kiállítására és benyújtására jogosult a "
                            "megállapodásban rögzített feltételekkel.")),
    });
}

struct LevelSablon {
    // Stored in megjegysablon.tipus and used as the search key by MegjegyzesSablonHozzaadasa,
    // which stops at the first match, so each type may appear once in the list.
    QChar Tipus;
    QString Megnevezes;
    QString Leiras; // for the failure message
    // Functions instead of finished text: the RTF is built only when LevelSablonIrasa writes the
    // row.
    QString (*Felso)();
    QString (*Also)();
};

// The single source for both the full seed and the adding of one template. The type '1' is the
// digit character, and it pairs its own upper text with the lower text of 'F'.
const QList<LevelSablon>& LevelSablonok()
{
    static const QList<LevelSablon> sablonok{
        {u'F', QStringLiteral("Első felszólítás"), QStringLiteral("felszólítás"), &FelszolitasFelso, &FelszolitasAlso},
        {u'E', QStringLiteral("Alap sablon"), QStringLiteral("egyenlegközlő"), &EgyenlegkozloFelso, &EgyenlegkozloAlso},
        {u'1', QStringLiteral("Alap sablon"), QStringLiteral("fizetési emlékeztető"), &EmlekeztetoFelso,
         &FelszolitasAlso},
        {u'I', QStringLiteral("Alap sablon"), QStringLiteral("teljesítési igazolás"), &TeljIgazolasFelso,
         &TeljIgazolasAlso},
    };
    return sablonok;
}

void MegjegyzesSablonIrasa(QSqlDatabase db, const QString& nev, QChar tipus, const QVariant& felso,
                           const QVariant& also)
{
    // Each row goes in with alapertelmezett set to 'T', so a template written here is marked as
    // the default. Null in felso or also stores no text for that part.
    LekerdezesFuttatas(
        db,
        QStringLiteral("insert into megjegysablon (megnevezes, tipus, felsosablon, alsosablon, alapertelmezett) "
                       "values (?, ?, ?, ?, 'T')"),
        {nev, QString(tipus), felso, also});
}

void LevelSablonIrasa(QSqlDatabase db, const LevelSablon& s)
{
    // Felso and Also are called here, and their results are converted to QVariant for binding.
    MegjegyzesSablonIrasa(db, s.Megnevezes, s.Tipus, s.Felso(), s.Also());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Captions

QList<ForditasSor> ForditasTabla()
{
    // A path starting with ":/" names a Qt resource, so this call has to come before the file is
    // opened.
    SemaForrasBetoltese();
    QFile f(QStringLiteral(":/sema/sql/forditas.txt"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("forditas.txt");
    QList<ForditasSor> sorok;
    const QStringList szovegek = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString sor : szovegek) {
        // Splitting at LF leaves the CR of a CR LF line in place. Without this cut an empty line
        // would not look empty and the end of the table would be missed.
        if (sor.endsWith(u'\r'))
            sor.chop(1);
        if (sor.isEmpty())
            break; // the table ends at the first empty line
        // The format is language id, text, tag. In "2|Invoice|15" the bars are at 1 and 9, so
        // NyelvId is 2, the seven characters from position 2 give "Invoice", and Tag is 15.
        const qsizetype elso = sor.indexOf(u'|');
        const qsizetype masodik = elso < 0 ? -1 : sor.indexOf(u'|', elso + 1);
        bool okNyelv = false;
        bool okTag = false;
        ForditasSor s;
        // With fewer than two bars masodik is -1, both flags stay false and the line is rejected
        // below. A third bar would fall into the tag part and make its conversion fail.
        if (masodik > 0) {
            s.NyelvId = sor.left(elso).toInt(&okNyelv);
            s.Megnevezes = sor.mid(elso + 1, masodik - elso - 1);
            s.Tag = sor.mid(masodik + 1).toInt(&okTag);
        }
        // One bad line rejects the whole table; the line itself goes into the exception text.
        if (!okNyelv || !okTag)
            throw std::runtime_error("forditas.txt: " + sor.toStdString());
        sorok << s;
    }
    return sorok;
}

// ---------------------------------------------------------------------------------------------
// Seeds

bool AfakulcsokFeltoltese(QSqlDatabase db)
{
    struct Kulcs {
        const char16_t* Rovid;
        const char16_t* Hosszu;
        bool Alap;
        int Szazalek;
        int NavCase; // 0: none
    };
    static const Kulcs kulcsok[] = {
        {u"27%", u"27%-os ÁFA", true, 27, 0},       {u"18%", u"18%-os ÁFA", false, 18, 0},
        {u"5%", u"5%-os ÁFA", false, 5, 0},         {u"EUA", u"EU adómentes", false, 0, 3},
        {u"TAM", u"Tárgyi adómentes", false, 0, 2}, {u"AAM", u"Alanyi adómentes", false, 0, 1},
        {u"ÁKK", u"Áfakörön kívüli", false, 0, 7},  {u"FAD", u"Fordított ÁFA", false, 0, 13},
    };
    const bool ok = Tranzakcioban(db, [&] {
        for (const Kulcs& k : kulcsok) {
            // No id is given, so the identity needs no correction afterwards. Exempt categories
            // are stored with a rate of 0 and told apart by navcaseid, where a NavCase of 0
            // becomes an integer null.
            LekerdezesFuttatas(
                db,
                QStringLiteral("insert into afakulcs (rovidnev, hosszunev, alapertelmezett, kulcs, navcaseid) "
                               "values (?, ?, ?, ?, ?)"),
                {QString::fromUtf16(k.Rovid), QString::fromUtf16(k.Hosszu), Igen(k.Alap), k.Szazalek,
                 k.NavCase > 0 ? QVariant(k.NavCase) : QVariant(QMetaType::fromType<int>())});
        }
    });
    if (!ok)
        FigyelmeztetoUzenet(QStringLiteral("Az ÁFA kulcsok feltöltése nem sikerült!"), kCim);
    return ok;
}

bool FizetesiModokFeltoltese(QSqlDatabase db)
{
    struct Mod {
        int Id;
        const char16_t* Nev;
        bool Alap;
        int Esedekesseg;
        bool Kp;
        bool AutoKiegy;
        bool FizetvePecset;
        const char16_t* Forditasok[NyelvekSzama - 1]; // languages 2-10
    };
    // The ids 1 to 4 are repeated in the delete from forditastorzs below. Adding a fifth method
    // means widening that range too.
    static const Mod modok[] = {
        {1,
         u"készpénz",
         false,
         0,
         true,
         true,
         true,
         {u"cash", u"bargeld", u"espéces", u"contanti", u"efectivo", u"numerar", u"v hotovosti", u"gotovina",
          u"gotówka"}},
        {2,
         u"átutalás",
         true,
         8,
         false,
         false,
         false,
         {u"transfer", u"überweisung", u"transfert", u"trasferimento", u"transferencia", u"transfer", u"prevod",
          u"prijenos", u"przelew"}},
        {3,
         u"utánvét",
         false,
         0,
         true,
         false,
         false,
         {u"cash on delivery", u"nachnahme", u"paiement á la livr.", u"in contrassegno", u"pago a la entrega",
          u"ramburs", u"dobierka", u"platiti pouzećem", u"pobranie pocztowe"}},
        {4,
         u"bankkártya",
         false,
         0,
         false,
         true,
         true,
         {u"credit card", u"kreditkarte", u"cartes de crédit", u"carta di credito", u"tarjeta de crédito",
          u"carte de credit", u"kreditnej karty", u"kreditna kartica", u"karta kredytowa"}},
    };
    const bool ok = Tranzakcioban(db, [&] {
        // The table is empty, so foreign names left under these ids belong to no method any more.
        LekerdezesFuttatas(db,
                           QStringLiteral("delete from forditastorzs where tipus = 'F' and forrasid between 1 and 4"));
        for (const Mod& m : modok) {
            LekerdezesFuttatas(
                db,
                QStringLiteral("insert into fizmod (id, megnevezes, alapertelmezett, esedekesseg, kp, autokiegy, "
                               "fizetvepecset) values (?, ?, ?, ?, ?, ?, ?)"),
                {m.Id, QString::fromUtf16(m.Nev), Igen(m.Alap), m.Esedekesseg, Igen(m.Kp), Igen(m.AutoKiegy),
                 Igen(m.FizetvePecset)});
            // Language 1 is the name already stored in fizmod, so the loop starts at 2 and the
            // array index is nyelv - 2: language 2 reads element 0 and language 10 reads element
            // 8.
            for (int nyelv = 2; nyelv <= NyelvekSzama; ++nyelv) {
                LekerdezesFuttatas(db,
                                   QStringLiteral("insert into forditastorzs (nyelvid, megnevezes, tipus, forrasid) "
                                                  "values (?, ?, 'F', ?)"),
                                   {nyelv, QString::fromUtf16(m.Forditasok[nyelv - 2]), m.Id});
            }
        }
        // Runs inside the transaction after the last insert, since it reads the highest id just
        // written; the next method then gets 5.
        AzonositoUtan(db, QStringLiteral("FIZMOD"));
    });
    if (!ok)
        FigyelmeztetoUzenet(QStringLiteral("A fizetési módok feltöltése nem sikerült!"), kCim);
    return ok;
}

bool FoDevizaFeltoltese(QSqlDatabase db)
{
    const bool ok = Tranzakcioban(db, [&] {
        // The home currency is id 1 wherever the program looks for it.
        LekerdezesFuttatas(
            db,
            QStringLiteral("insert into devizanem (id, megnevezes, tizedesear, tizedesresz, tizedesveg, "
                           "alapertelmezett, hpmaxnapizaro, cimletek) values (1, 'Ft', 0, 0, 0, 'T', 0, ?)"),
            {QStringLiteral("20000,10000,5000,2000,1000,500,200,100,50,20,10,5")});
        // The row above was written with the fixed id 1, so the next currency receives 2.
        AzonositoUtan(db, QStringLiteral("DEVIZANEM"));
    });
    if (!ok)
        FigyelmeztetoUzenet(QStringLiteral("A pénznemek feltöltése nem sikerült!"), kCim);
    return ok;
}

bool NyelvekFeltoltese(QSqlDatabase db)
{
    // The position gives the language id, i + 1. The translations of the payment methods count
    // languages in the same order, so names must not be rearranged here alone.
    static const char16_t* const nevek[NyelvekSzama] = {
        u"Magyar", u"Angol", u"Német", u"Francia", u"Olasz", u"Spanyol", u"Román", u"Szlovák", u"Horvát", u"Lengyel",
    };
    // Declared outside the lambda so that it outlives a rollback and can tell which step failed.
    bool uritve = false;
    const bool ok = Tranzakcioban(db, [&] {
        LekerdezesFuttatas(db, QStringLiteral("truncate table nyelvek"));
        // Reached only when the truncate succeeded. A later failure therefore reports the filling,
        // an earlier one the emptying. In both cases the rollback restores the previous names,
        // because PostgreSQL undoes a truncate as well.
        uritve = true;
        for (int i = 0; i < NyelvekSzama; ++i)
            LekerdezesFuttatas(db, QStringLiteral("insert into nyelvek (id, megnevezes) values (?, ?)"),
                               {i + 1, QString::fromUtf16(nevek[i])});
    });
    if (!ok)
        FigyelmeztetoUzenet(uritve ? QStringLiteral("A nyelvek feltöltése nem sikerült!")
                                   : QStringLiteral("Az elérhető nyelvek frissítése nem sikerült!"),
                            kCim);
    return ok;
}

bool ForditasUritese(QSqlDatabase db)
{
    // restart identity sets the id counter back, so the next load numbers its rows from the start
    // again. This commits on its own; if the following ForditasFeltoltese fails, the table stays
    // empty.
    const bool ok = Tranzakcioban(
        db, [&] { LekerdezesFuttatas(db, QStringLiteral("truncate table forditas restart identity")); });
    if (!ok)
        FigyelmeztetoUzenet(QStringLiteral("A nyelvi fordítás állomány frissítése nem sikerült!"), kCim);
    return ok;
}

bool ForditasFeltoltese(QSqlDatabase db)
{
    bool ok = false;
    try {
        // The file is parsed before the transaction starts, so a missing file or a malformed line
        // leaves the database untouched.
        const QList<ForditasSor> sorok = ForditasTabla();
        ok = Tranzakcioban(db, [&] {
            // One query object serves all rows instead of a new one for each.
            QSqlQuery q = PontosLekerdezes(db);
            for (const ForditasSor& s : sorok)
                LekerdezesFuttatas(q,
                                   QStringLiteral("insert into forditas (nyelvid, megnevezes, tag) values (?, ?, ?)"),
                                   {s.NyelvId, s.Megnevezes, s.Tag});
        });
    } catch (const std::runtime_error&) {
        // ForditasTabla reports its errors as runtime_error. They end in the same warning as a
        // failed insert.
        ok = false;
    }
    if (!ok)
        FigyelmeztetoUzenet(QStringLiteral("A nyelvi fordítás feltöltése nem sikerült!"), kCim);
    return ok;
}

bool EmailSablonokFeltoltese(QSqlDatabase db)
{
    const bool ok = Tranzakcioban(db, [&] {
        for (const EmailSablonAdat& s : EmailSablonok())
            LekerdezesFuttatas(
                db, QStringLiteral("insert into emailsablon (id, megnevezes, targy, szoveg) values (?, ?, ?, ?)"),
                {s.Id, s.Megnevezes, s.Targy, EmailSzoveg(s)});
        // Ids 1 to 9 were written explicitly, so the next template gets 10.
        AzonositoUtan(db, QStringLiteral("EMAILSABLON"));
        // Clears every stored template choice, including those for functions that are not in the
        // list. That is why plain inserts are enough below, without the delete by name in
        // EmailBeallitasIrasa.
        LekerdezesFuttatas(db, QStringLiteral("delete from beallitasok where lower(cim) like 'emailsablon %'"));
        for (const EmailSablonAdat& s : EmailSablonok())
            LekerdezesFuttatas(db, QStringLiteral("insert into beallitasok (cim, ertek) values (?, ?)"),
                               {EmailBeallitasNev(s), QString::number(s.Id)});
    });
    if (!ok)
        FigyelmeztetoUzenet(QStringLiteral("Az e-mail sablonok feltöltése nem sikerült!"), kCim);
    return ok;
}

bool EmailSablonHozzaadasa(QSqlDatabase db, int sablonSorszam)
{
    // A number outside the list is a mistake of the caller, so it throws before the database is
    // touched and shows no warning.
    if (sablonSorszam < 1 || sablonSorszam > EmailSablonok().size())
        throw std::invalid_argument("EmailSablonHozzaadasa");
    const EmailSablonAdat& s = EmailSablonok().at(sablonSorszam - 1);
    const bool ok = Tranzakcioban(db, [&] {
        // The generated id goes into the setting, as s.Id may already belong to another row. Both
        // writes share a transaction, so the setting cannot end up pointing at a template that was
        // rolled back.
        const int id = BeszurasAzonositoval(
            db, QStringLiteral("insert into emailsablon (megnevezes, targy, szoveg) values (?, ?, ?)"),
            {s.Megnevezes, s.Targy, EmailSzoveg(s)});
        EmailBeallitasIrasa(db, s, id);
    });
    if (!ok)
        FigyelmeztetoUzenet(QStringLiteral("A(z) \"") + s.Megnevezes
                                + QStringLiteral("\" e-mail sablon feltöltése nem sikerült!"),
                            kCim);
    return ok;
}

bool MegjegyzesSablonokFeltoltese(QSqlDatabase db)
{
    const bool ok = Tranzakcioban(db, [&] {
        // These four types start with an empty template whose texts are null. They are missing
        // from LevelSablonok, so MegjegyzesSablonHozzaadasa throws for them.
        for (const QChar tipus : {u'S', u'Z', u'Á', u'D'})
            MegjegyzesSablonIrasa(db, QStringLiteral("Üres sablon"), tipus, Nulla(), Nulla());
        for (const LevelSablon& s : LevelSablonok())
            LevelSablonIrasa(db, s);
    });
    if (!ok)
        FigyelmeztetoUzenet(QStringLiteral("A megjegyzés sablonok feltöltése nem sikerült!"), kCim);
    return ok;
}

bool MegjegyzesSablonHozzaadasa(QSqlDatabase db, QChar tipus)
{
    for (const LevelSablon& s : LevelSablonok()) {
        // The match decides the outcome: after it the function returns the result of the write,
        // whether that succeeded or not.
        if (s.Tipus != tipus)
            continue;
        const bool ok = Tranzakcioban(db, [&] { LevelSablonIrasa(db, s); });
        if (!ok)
            FigyelmeztetoUzenet(QStringLiteral("A ") + s.Leiras + QStringLiteral(" sablon feltöltése nem sikerült!"),
                                kCim);
        return ok;
    }
    // Reached only when the list has no entry for tipus.
    throw std::invalid_argument("MegjegyzesSablonHozzaadasa");
}

// ---------------------------------------------------------------------------------------------
// Postcodes

bool IranyitoszamokUritese(QSqlDatabase db)
{
    // Committed separately from the load, so a later error in the file leaves irsz empty until a
    // load succeeds.
    const bool ok = Tranzakcioban(
        db, [&] { LekerdezesFuttatas(db, QStringLiteral("truncate table irsz restart identity")); });
    if (!ok)
        FigyelmeztetoUzenet(QStringLiteral("Az irányítószámok frissítése jelenleg nem lehetséges! Próbálja újra!"),
                            kCim);
    return ok;
}

bool IranyitoszamokBetoltese(QSqlDatabase db, const QString& programUtvonal, const QString& fajlNev)
{
    // Both limits count characters, not bytes, because they are compared with the decoded text.
    constexpr int kIrszHossz = 4;
    constexpr int kVarosHossz = 50;
    QFile f(QDir(programUtvonal).filePath(fajlNev));
    if (!f.open(QIODevice::ReadOnly)) {
        FigyelmeztetoUzenet(QStringLiteral("Az irányítószámokat tartalmazó fájl (") + fajlNev
                                + QStringLiteral(") megnyitása nem sikerült!"),
                            kCim);
        return false;
    }
    // The file is in code page 1250, unlike the caption table, which is UTF-8.
    const QStringList sorok = Cp1250Dekodolas(f.readAll()).split(u'\n');
    f.close();

    QVariantList ertekek;
    int sorszam = 0;
    for (QString sor : sorok) {
        // Counted before empty lines are skipped, so the number in the warning matches the line in
        // the file.
        ++sorszam;
        if (sor.endsWith(u'\r'))
            sor.chop(1);
        if (sor.isEmpty())
            continue;
        // "1011|Budapest" gives the postcode "1011" and the town "Budapest". A line without a bar
        // is taken as a town with an empty postcode.
        const qsizetype jel = sor.indexOf(u'|');
        const QString irsz = jel < 0 ? QString() : sor.left(jel);
        const QString varos = jel < 0 ? sor : sor.mid(jel + 1);
        // The server would refuse the value anyway; say where it is.
        QString hiba;
        // Only the first problem of a line is reported, the postcode before the town. A value of
        // exactly 4 or 50 characters is accepted.
        if (irsz.size() > kIrszHossz)
            hiba = QStringLiteral("az irányítószám (%1) hosszabb %2 karakternél").arg(irsz).arg(kIrszHossz);
        else if (varos.size() > kVarosHossz)
            hiba = QStringLiteral("a település neve (%1) hosszabb %2 karakternél").arg(varos).arg(kVarosHossz);
        if (!hiba.isEmpty()) {
            FigyelmeztetoUzenet(QStringLiteral("Az irányítószámokat tartalmazó fájl (%1) %2. sorában %3!")
                                    .arg(fajlNev)
                                    .arg(sorszam)
                                    .arg(hiba),
                                kCim);
            // Nothing has been written yet, so one overlong value rejects the whole file without a
            // rollback.
            return false;
        }
        // Rows are stored flat as pairs: even positions hold postcodes, odd ones towns. The
        // batching below depends on this.
        ertekek << SzovegErtek(irsz) << SzovegErtek(varos);
    }

    // All batches share one transaction, so a failing one takes the earlier ones back. A file
    // without rows runs no statement and still returns true.
    return Tranzakcioban(db, [&] {
        // A few hundred rows per statement: one statement for the file would be one round trip
        // too large, one per row far too many.
        constexpr qsizetype kSorPerUtasitas = 500;
        // The step is 1000 values, two for each row, so a pair is never split. With 1200 rows
        // there are 2400 values and the batches start at 0, 1000 and 2000; the last has 400
        // values, or 200 rows, because mid stops at the end of the list.
        for (qsizetype kezdet = 0; kezdet < ertekek.size(); kezdet += 2 * kSorPerUtasitas) {
            const QVariantList resz = ertekek.mid(kezdet, 2 * kSorPerUtasitas);
            QStringList helyek;
            // Adds one pair of placeholders per row. Their number must equal resz.size(), or the
            // values would not fit the statement.
            for (qsizetype i = 0; i < resz.size(); i += 2)
                helyek << QStringLiteral("(?, ?)");
            LekerdezesFuttatas(db, QStringLiteral("insert into irsz (irsz, varos) values ") + helyek.join(u','), resz);
        }
    });
}
