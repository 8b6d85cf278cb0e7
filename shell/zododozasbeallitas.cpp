/*
 * Holds the invoicing settings with their defaults, the lists that tie combo box labels to stored
 * texts, and the save. ZododozasKulcsok is the one table behind both halves of the save, the
 * company keys and the machine values. ZododozasMentese first checks the input, then writes the
 * logo and the company keys in one transaction, and stores the machine values only after the
 * commit. AktualisLogo reads back what such saves left behind. The save turns database errors into
 * messages and a failed result, while the read functions let them reach the caller.
 */
#include "shell/zododozasbeallitas.h"

#include <QBuffer>

#include "core/beallitasok.h"
#include "core/lekerdezes.h"
#include "core/uzenet.h"

namespace {

const QString k0 = QStringLiteral("0");
const QString k1 = QStringLiteral("1");

} // namespace

// An entry is the key, its default and, for the last six, a true that marks a value of this
// computer. The key text is what finds the stored value, so a changed letter loses touch with what
// was saved before.
const QList<TBeallitasKulcs>& ZododozasKulcsok()
{
    static const QList<TBeallitasKulcs> k{
        {LogoMegadvaKulcs, k0},
        {ZododoKelteKulcs, k1},
        {QStringLiteral("Számla mentése nyomtatás nélkül"), k0},
        {QStringLiteral("Számlázás partnertörzs nélkül"), k0},
        {QStringLiteral("Számlázás terméktörzs nélkül"), k0},
        {QStringLiteral("Teljesítés felajánlás dátuma"), QStringLiteral("ESEDEKESSEG")},
        {ZododozasiModKulcs, QStringLiteral("PAPER")},
        {QStringLiteral("Zododo email kuldes formatum"), QStringLiteral("PDF")},
        {QStringLiteral("Árfolyam felajánlás dátuma"), QStringLiteral("KELT")},
        {ElsoNyelvKulcs, k1},
        {MasodikNyelvKulcs, k1},
        {KeziZododoKulcs, k0},
        {QStringLiteral("EU adomentes eszleles"), k0},
        {ZododoPeldanyKulcs, QStringLiteral("2")},
        {QStringLiteral("Szállítási cím nyomtatása a számlán"), k0},
        {QStringLiteral("Termékkód nyomtatása a számlán"), k0},
        {QStringLiteral("VTSZ nyomtatása a számlán"), k0},
        {QStringLiteral("Devizás számlán végösszeg forintban is"), k0},
        {QStringLiteral("Számlán eredeti egységár feltüntetése"), k1},
        {QStringLiteral("Számla aláírás1"), QString()},
        {QStringLiteral("Számla aláírás2"), QString()},
        {QStringLiteral("Számlázás folyamatos rögzítéssel"), k0, true},
        {QStringLiteral("Visszajáró számítása"), k1, true},
        {QStringLiteral("Számla 15 napos teljesítés ellenőrzése"), k1, true},
        {QStringLiteral("Számla esedékesség ellenőrzése kiállításkor"), k1, true},
        {QStringLiteral("Készpénzfizetés limit figyelése"), k1, true},
        {QStringLiteral("Vevo kintlevoseg ellenorzese"), k0, true},
    };
    return k;
}

// Each pair is the label and the stored text. The number at the end is the item chosen for a
// stored text that is not in the list, so "XYZ" selects item 0.
const TValasztoLista& TeljesitesAlapLista()
{
    static const TValasztoLista l = TValasztoLista::Keszites(
        {{u"Nincs meghatározva", u""},
         {u"Teljesítés a fizetési határidő szerint", u"ESEDEKESSEG"},
         {u"Teljesítés a számla kelte szerint", u"KELT"},
         {u"Fizetési határidő a teljesítés szerint", u"TELJBOLFIZHAT"}},
        0);
    return l;
}

const TValasztoLista& ZododozasiModLista()
{
    static const TValasztoLista l = TValasztoLista::Keszites({{u"Papír alapú számlázás", u"PAPER"},
                                                              {u"Elektronikus számlázás", u"ELECTRONIC"},
                                                              {u"Vegyes, elsődlegesen papír", u"MIXED-PAPER"},
                                                              {u"Vegyes, elsődlegesen e-számla", u"MIXED-ELECTRONIC"}},
                                                             0);
    return l;
}

const TValasztoLista& EmailFormatumLista()
{
    static const TValasztoLista l = TValasztoLista::Keszites({{u"PDF", u"PDF"}, {u"PDF, XML melléklettel", u"PDF-XML"}},
                                                             0);
    return l;
}

const TValasztoLista& ArfolyamAlapLista()
{
    static const TValasztoLista l = TValasztoLista::Keszites(
        {{u"Számla kelte", u"KELT"},
         {u"Számla teljesítés dátuma", u"TELJESITES"},
         {u"Kelt dátum vagy utolsó árfolyam", u"KELT-ELOTTI"},
         {u"Teljesítés dátuma vagy utolsó árfolyam", u"TELJESITES-ELOTTI"}},
        0);
    return l;
}

// An unknown text selects item 1 here, not the first one: "valami" gives 1, while "0" gives 0 and
// "1" gives 2.
const TValasztoLista& DevizasVegosszegLista()
{
    static const TValasztoLista l = TValasztoLista::Keszites(
        {{u"Árfolyam és Ft-os ÁFA összeg feltüntetése minden devizás számlán", u"0"},
         {u"Árfolyam és Ft-os ÁFA összeg feltüntetése csak ÁFA-s devizás számlán", u"Árfolyam csak ÁFA-son"},
         {u"Árfolyam, Ft-os ÁFA és végösszeg feltüntetése minden devizás számlán", u"1"}},
        1);
    return l;
}

// The stored digit is not the position: "1" is item 0 and "0" is item 1. Convert through the list,
// never by using the index as the value. An unknown text such as "5" selects item 2.
const TValasztoLista& EgysegarLista()
{
    static const TValasztoLista l = TValasztoLista::Keszites({{u"Kedvezményes és eredeti nettó ár", u"1"},
                                                              {u"Kedvezményes nettó ár", u"0"},
                                                              {u"Kedvezményes nettó és bruttó ár", u"2"}},
                                                             2);
    return l;
}

QList<std::pair<int, QString>> ZododoNyelvek(QSqlDatabase ceg)
{
    QSqlQuery q = LekerdezesFuttatas(ceg,
                                     QStringLiteral("select ID, MEGNEVEZES from NYELVEK order by SORREND, MEGNEVEZES"));
    QList<std::pair<int, QString>> l;
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toString()});
    return l;
}

bool NavFiokVan(QSqlDatabase ceg)
{
    // An account name made only of spaces counts as none. A failed read throws, and
    // ZododozasMentese catches it.
    return !GetBeallitasKapcsolattal(ceg, QStringLiteral("NAVONLINE-USER"), QString()).trimmed().isEmpty();
}

QImage AktualisLogo(QSqlDatabase ceg)
{
    // The flag decides before the table is read, because clearing the logo leaves its rows in
    // place.
    if (GetBeallitasKapcsolattal(ceg, LogoMegadvaKulcs, k0) != k1)
        return {};
    // The newest row is the one with the highest ID, so the IDs have to grow with each insert.
    QSqlQuery q = LekerdezesFuttatas(ceg, QStringLiteral("select LOGOKEP from LOGO order by ID desc limit 1"));
    if (!q.next())
        return {};
    // Bytes that are not a picture also give a null image.
    return QImage::fromData(q.value(0).toByteArray());
}

// Both limits are inclusive, and a null image passes with 0 x 0, so a failed load must be noticed
// separately.
bool LogoMeretRendben(const QImage& kep)
{
    return kep.width() <= 640 && kep.height() <= 480;
}

// ertekek is a copy, so the corrections made below do not reach the caller's values.
TZododozasMentesEredmeny ZododozasMentese(QSqlDatabase ceg, TBeallitasErtekek ertekek, bool vanLogo,
                                          const QImage& ujLogo)
{
    const QString figyelmeztetes = QStringLiteral("Figyelmeztetés");
    // toInt() gives 0 for an empty or non-numeric text, so "", "abc" and "0" are all refused.
    if (ertekek.value(ZododoPeldanyKulcs).trimmed().toInt() < 1) {
        FigyelmeztetoUzenet(ZododoPeldanyUzenet, figyelmeztetes);
        return {false, ZododoPeldanyKulcs};
    }
    // The mode is checked before the logo is stored, so that a refused save adds no row.
    try {
        // The account is read only for a mode other than paper. An empty mode is not "PAPER"
        // either, so it needs the account too.
        if (ertekek.value(ZododozasiModKulcs) != QStringLiteral("PAPER") && !NavFiokVan(ceg)) {
            FigyelmeztetoUzenet(EszamlaNavNelkulUzenet, figyelmeztetes);
            return {false, ZododozasiModKulcs};
        }
    } catch (const AdatbazisHiba& e) {
        FigyelmeztetoUzenet(e.Szoveg(), figyelmeztetes);
        return {false, {}};
    }
    // vanLogo overrules whatever the caller's values hold for this key.
    ertekek[LogoMegadvaKulcs] = Jelzo(vanLogo);
    // A language that is empty, blank or "0" becomes "1" before the write; other texts are stored
    // as they came.
    for (const QString& k : {ElsoNyelvKulcs, MasodikNyelvKulcs}) {
        const QString n = ertekek.value(k).trimmed();
        if (n.isEmpty() || n == k0)
            ertekek[k] = k1;
    }
    try {
        // The logo row and the company keys share this transaction, and the failing returns below
        // leave it without a commit.
        AdatbazisTranzakcio t(ceg);
        // With vanLogo but no new picture, the newest existing row stays in force; a new picture
        // without vanLogo is not stored.
        if (vanLogo && !ujLogo.isNull()) {
            QByteArray bmp;
            QBuffer b(&bmp);
            b.open(QIODevice::WriteOnly);
            QSqlQuery q = PontosLekerdezes(ceg);
            // The order matters: save() fills bmp through the buffer, and the insert then sends
            // it. If the encoding fails, no insert is tried.
            if (!ujLogo.save(&b, "BMP")
                || !LekerdezesProbalas(q, QStringLiteral("insert into LOGO (LOGOKEP) values (?)"), {bmp})) {
                FigyelmeztetoUzenet(LogoMentesHibaUzenet, figyelmeztetes);
                return {false, {}};
            }
        }
        // The commit is tried only after the company keys were written.
        if (!CegesErtekekIrasa(ceg, ZododozasKulcsok(), ertekek) || !t.commit())
            return {false, {}};
    } catch (const AdatbazisHiba& e) {
        FigyelmeztetoUzenet(e.Szoveg(), figyelmeztetes);
        return {false, {}};
    }
    // These values are outside the transaction, so they are stored last; a save that failed
    // earlier leaves them as they were.
    GepiErtekekMentese(ZododozasKulcsok(), ertekek);
    return {true, {}};
}
