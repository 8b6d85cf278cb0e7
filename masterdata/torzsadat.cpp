/*
 * Drives the master-data lists of an invoicing program (currencies, exchange rates, VAT rates,
 * payment methods, groups, templates, supplier profiles, postcodes) from one table of category
 * descriptors. Listing, loading, checking, saving and deleting take such a descriptor and branch
 * on its Kulcs where a category has rules of its own. A record travels as a map keyed by
 * upper-case column name: it is loaded or created with defaults, edited, checked against its
 * original and then saved. The check also normalises fields in place, so the record to save is the
 * one that was checked. Writes run in a transaction, and saving currency row 1 also refreshes the
 * login state held in Main().
 */
#include "masterdata/torzsadat.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <vector>

#include "core/arujraszamolas.h"
#include "core/beallitasok.h"
#include "core/decimal.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"
#include "masterdata/torzsnyilvlogika.h"

namespace {

// A set flag is stored as 'T' and a cleared one as null, which is why the queries test "is null"
// instead of comparing with a second letter.
const QString kT = QStringLiteral("T");

// Only categories under a parent get a type letter. The others keep a null Tipus, which the list,
// the duplicate check and the save read as "this table is not shared, add no TIPUS condition".
TTorzsKategoria Kat(const QString& felirat, const QString& kulcs, const QString& mezo, bool csokkeno,
                    QList<TTorzsOszlop> oszlopok, bool alap, bool inaktiv, const QString& szulo = {})
{
    TTorzsKategoria k;
    k.Felirat = felirat;
    k.Kulcs = kulcs;
    k.Szulo = szulo;
    k.Tipus = szulo.isEmpty() ? QChar() : TorzsTipusBetu(felirat);
    k.RendezoMezo = mezo;
    k.Csokkeno = csokkeno;
    k.Oszlopok = std::move(oszlopok);
    k.VanAlapertelmezett = alap;
    k.VanInaktiv = inaktiv;
    return k;
}

// Each category's sort field has to be one of its own columns, because TorzsLista throws for a
// field that is not listed there.
QList<TTorzsKategoria> KategoriakEpitese()
{
    const QString m = QStringLiteral("MEGNEVEZES");
    QList<TTorzsKategoria> l;
    l << Kat(QStringLiteral("Pénznem"), QStringLiteral("Devizanem"), m, false,
             {{QStringLiteral("Pénznem"), m, 10},
              {QStringLiteral("Bank neve"), QStringLiteral("BANKNEVE"), 21},
              {QStringLiteral("Bankszámlaszám"), QStringLiteral("BANKZODODOSZAM"), 32},
              {QStringLiteral("SWIFT"), QStringLiteral("SWIFT"), 12}},
             true, false);
    l << Kat(QStringLiteral("Árfolyam"), QStringLiteral("Arfolyam"), QStringLiteral("DATUM"), true,
             {{QStringLiteral("Dátum"), QStringLiteral("DATUM"), 52},
              {QStringLiteral("Pénznem"), QStringLiteral("DEVIZANEM"), 8},
              {QStringLiteral("Árfolyam"), QStringLiteral("ERTEK"), 13}},
             false, false);
    l << Kat(QStringLiteral("ÁFA kulcs"), QStringLiteral("Afakulcs"), QStringLiteral("KULCS"), true,
             {{QStringLiteral("Megnevezés"), QStringLiteral("HOSSZUNEV"), 56},
              {QStringLiteral("Rövidítés"), QStringLiteral("ROVIDNEV"), 10},
              {QStringLiteral("Kulcs"), QStringLiteral("KULCS"), 8}},
             true, true);
    l << Kat(
        QStringLiteral("Fizetési mód"), QStringLiteral("Fizmod"), m, false,
        {{QStringLiteral("Megnevezés"), m, 62}, {QStringLiteral("Esedékesség"), QStringLiteral("ESEDEKESSEG"), 13}},
        true, true);
    // These eight categories share one table and are told apart by the letter TorzsTipusBetu takes
    // from the label: "Termékcsoport" gives T, "Szállítólevél csoport" gives Z. Changing a label
    // so that its letter changes would detach the category from the rows already stored under the
    // old letter.
    for (const QString& f : {QStringLiteral("Partnercsoport"), QStringLiteral("Termékcsoport"),
                             QStringLiteral("Árajánlatcsoport"), QStringLiteral("Díjbekérőcsoport"),
                             QStringLiteral("Kimenő számlacsoport"), QStringLiteral("Bejövő számlacsoport"),
                             QStringLiteral("Szállítólevél csoport"), QStringLiteral("Teljesítési igazolás csoport")})
        l << Kat(f, QStringLiteral("Csoportok"), m, false, {{QStringLiteral("Csoport megnevezése"), m, 75}}, true, true,
                 CsoportositasokFelirat);
    // Templates share a table in the same way. Their letters are Á, D, E, F, 1, S, Z and I, so a
    // new label needs a letter outside this set or the two categories would show each other's
    // rows.
    for (const QString& f : {QStringLiteral("Árajánlat sablon"), QStringLiteral("Díjbekérő sablon"),
                             QStringLiteral("Egyenlegközlő sablon"), QStringLiteral("Felszólítás sablon"),
                             QStringLiteral("Fizetési emlékeztető"), QStringLiteral("Számla sablon"),
                             QStringLiteral("Szállítólevél sablon"), QStringLiteral("Teljesítési igazolás sablon")})
        l << Kat(f, QStringLiteral("Megjegysablon"), m, false, {{QStringLiteral("Sablon neve"), m, 75}}, true, false,
                 MegjegyzesSablonokFelirat);
    l << Kat(QStringLiteral("Szállítói profil"), QStringLiteral("Szallitoiprofil"), m, false,
             {{QStringLiteral("Megnevezés"), m, 75}}, true, false);
    l << Kat(
        QStringLiteral("Irányítószám"), QStringLiteral("Irsz"), QStringLiteral("VAROS"), false,
        {{QStringLiteral("Város"), QStringLiteral("VAROS"), 68}, {QStringLiteral("Irsz."), QStringLiteral("IRSZ"), 6}},
        false, false);
    return l;
}

// The columns the record dialog writes, per table word.
QStringList SzerkesztettMezok(const QString& kulcs)
{
    // TorzsRekordMentes writes a column only if it is named here, so an edited field missing from
    // the list is silently not saved. INTELLIGENSHUF is left out because it is a program setting,
    // which HazaiDevizaUtan stores separately.
    if (kulcs == u"Devizanem")
        return {QStringLiteral("MEGNEVEZES"),   QStringLiteral("BANKZODODOSZAM"), QStringLiteral("BANKNEVE"),
                QStringLiteral("SWIFT"),        QStringLiteral("TIZEDESEAR"),     QStringLiteral("TIZEDESRESZ"),
                QStringLiteral("TIZEDESVEG"),   QStringLiteral("CIMLETEK"),       QStringLiteral("HPNYITOEGYENLEG"),
                QStringLiteral("HPMAXNAPIZARO")};
    if (kulcs == u"Arfolyam")
        return {QStringLiteral("DEVIZANEM"), QStringLiteral("DATUM"), QStringLiteral("ERTEK")};
    if (kulcs == u"Afakulcs")
        return {QStringLiteral("HOSSZUNEV"), QStringLiteral("ROVIDNEV"), QStringLiteral("KULCS"),
                QStringLiteral("NAVCASEID")};
    if (kulcs == u"Fizmod")
        return {QStringLiteral("MEGNEVEZES"), QStringLiteral("ESEDEKESSEG"), QStringLiteral("SZLAPELDANY"),
                QStringLiteral("KP"),         QStringLiteral("AUTOKIEGY"),   QStringLiteral("FIZETVEPECSET")};
    if (kulcs == u"Megjegysablon")
        return {QStringLiteral("MEGNEVEZES"), QStringLiteral("FELSOSABLON"), QStringLiteral("ALSOSABLON")};
    if (kulcs == u"Szallitoiprofil")
        return {QStringLiteral("MEGNEVEZES"),     QStringLiteral("MEMOADATOK"),      QStringLiteral("KIALL_ORSZAG"),
                QStringLiteral("KIALL_IRSZ"),     QStringLiteral("KIALL_VAROS"),     QStringLiteral("KIALL_UTCA"),
                QStringLiteral("KIALL_ADOSZAM"),  QStringLiteral("KIALL_EUADOSZAM"), QStringLiteral("KIALL_EGYEBFENT"),
                QStringLiteral("KIALL_EGYEBLENT")};
    if (kulcs == u"Irsz")
        return {QStringLiteral("VAROS"), QStringLiteral("IRSZ")};
    // Groups end up here: the name is their only edited column, and the save adds the type letter
    // and the flags itself.
    return {QStringLiteral("MEGNEVEZES")};
}

// Tables whose DEVIZANEM names a currency.
QStringList DevizaHivatkozok()
{
    // These tables hold the currency's name, not its id. Renaming a currency therefore cuts the
    // link just as deleting it would, and both operations consult this list.
    return {QStringLiteral("ARAJANLAT"),     QStringLiteral("ARFOLYAM"),     QStringLiteral("BEJOVOZODODO"),
            QStringLiteral("DIJBEKERO"),     QStringLiteral("PENZMOZGASOK"), QStringLiteral("ZODODO"),
            QStringLiteral("SZALLITOLEVEL"), QStringLiteral("TELJIGAZOLAS")};
}

// Document lines whose AFAKOD names a VAT rate (the name ban leaves out incoming invoices).
QStringList AfaBizonylatTetelek()
{
    return {QStringLiteral("ARAJANLATTETEL"), QStringLiteral("DIJBEKEROTETEL"), QStringLiteral("ZODODOTETEL"),
            QStringLiteral("SZALLITOLEVELTETEL"), QStringLiteral("TELJIGAZOLASTETEL")};
}

// The wider set of VAT references, with the products included. It guards deletion and a change of
// the percentage, while a change of name looks only at AfaBizonylatTetelek.
QStringList AfaHivatkozok()
{
    return QStringList{QStringLiteral("TERMEK")} + TermekHivatkozoTablak();
}

// The table whose CSOPORT1 holds the groups of a type letter.
QString CsoportTabla(QChar tipus)
{
    // The letters must agree with what TorzsTipusBetu makes of the group labels, for example
    // "Kimenő számlacsoport" gives K and so ZODODO. An unknown letter gives an empty name, which
    // TorzsHivatkozott treats as "no references".
    switch (tipus.unicode()) {
    case u'P': return QStringLiteral("UGYFEL");
    case u'T': return QStringLiteral("TERMEK");
    case u'Á': return QStringLiteral("ARAJANLAT");
    case u'D': return QStringLiteral("DIJBEKERO");
    case u'K': return QStringLiteral("ZODODO");
    case u'B': return QStringLiteral("BEJOVOZODODO");
    case u'Z': return QStringLiteral("SZALLITOLEVEL");
    case u'I': return QStringLiteral("TELJIGAZOLAS");
    default: return {};
    }
}

// The value is handed over as text in both cases; szoveg is true when a name is compared and false
// when an id is.
bool Hivatkozik(QSqlDatabase db, const QStringList& tablak, const QString& mezo, const QVariant& ertek, bool szoveg)
{
    return RekordLetezikUnio(db, tablak.join(u','), mezo, szoveg, ertek.toString());
}

// A number pad that offers the row (FELAJANLASIDK lists the ids between commas).
bool TombFelajanlja(QSqlDatabase db, QChar tipus, int id)
{
    // Both the list and the id are wrapped in commas so that only whole ids match: id 1 is
    // searched as ",1," and is not found in ",11,12,". The match relies on the list having no
    // spaces after its commas. A null list becomes ",,", which contains no id.
    QSqlQuery q = LekerdezesFuttatas(
        db,
        QStringLiteral("select 1 from BIZONYLATTOMB where FELAJANLASTIPUS = ? and position(',' || ? || ',' in ',' "
                       "|| coalesce(FELAJANLASIDK, '') || ',') > 0 limit 1"),
        {QString(tipus), QString::number(id)});
    return q.next();
}

// Gives the first column of the first row as a number; no row or a null value counts as 0.
int Szam(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q = LekerdezesFuttatas(db, sql, ertekek);
    return q.next() ? q.value(0).toInt() : 0;
}

// Another row of the table with the name (case-insensitive), optionally of one type.
bool NevFoglalt(QSqlDatabase db, const QString& tabla, const QString& mezo, const QString& nev, int id,
                QChar tipus = {})
{
    // Table and column names cannot be bound as parameters and are pasted into the statement, so
    // both are checked first. The name and the id are bound. A new record has id 0, so the id
    // condition then leaves out no stored row.
    SqlNevEllenorzes(tabla);
    SqlNevEllenorzes(mezo);
    QString sql = QStringLiteral("select count(*) from %1 where lower(%2) = lower(?) and id <> ?").arg(tabla, mezo);
    QVariantList v{nev, id};
    // In a shared table the same name may occur once under each letter, so an invoice template and
    // a delivery note template can have equal names.
    if (!tipus.isNull()) {
        sql += QStringLiteral(" and tipus = ?");
        v << QString(tipus);
    }
    return Szam(db, sql, v) > 0;
}

// Counts the rows that would stay active without this one. Deleting and inactivating use it to
// keep at least one active VAT rate and payment method.
bool MasAktivVan(QSqlDatabase db, const QString& tabla, int id)
{
    SqlNevEllenorzes(tabla);
    return Szam(db, QStringLiteral("select count(*) from %1 where torolt is null and id <> ?").arg(tabla), {id}) > 0;
}

QString Tisztitas(const QString& s)
{
    QString t = s;
    // The pair goes first so that a Windows line break becomes one space: "A\r\nB" turns into "A
    // B". Replacing the single characters first would leave two spaces.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\n', u' ');
    t.replace(u'\r', u' ');
    return t.trimmed();
}

// Writes the cleaned text back into the record. The assignment creates a key that was absent, and
// the save will then write that column too.
void TisztitottMezok(TTorzsRekord& r, const QStringList& mezok)
{
    for (const QString& m : mezok)
        r.Mezok[m] = Tisztitas(r.Szoveg(m));
}

// Shows the refusal and names the column to focus; always false.
bool Elutasitas(QString* fokusz, const QString& mezo, const QString& szoveg)
{
    if (fokusz)
        *fokusz = mezo;
    FigyelmeztetoUzenet(szoveg);
    return false;
}

// Accepts amounts typed the Hungarian way: "1 234,5" becomes "1234.5" before conversion. Only the
// plain space is removed.
Decimal Dec(const TTorzsRekord& r, const QString& mezo)
{
    return Decimal::FromString(r.Szoveg(mezo).replace(u',', u'.').remove(u' '), Decimal());
}

// Checks one after another and stops at the first refusal. Changes already made to r, such as
// cleaned names, raised decimals or a denomination list without spaces, stay in it even if a later
// check refuses.
bool DevizaEllenorzes(QSqlDatabase db, TTorzsRekord& r, const TTorzsRekord& e, QString* f)
{
    TisztitottMezok(r, {QStringLiteral("MEGNEVEZES"), QStringLiteral("BANKNEVE"), QStringLiteral("BANKZODODOSZAM"),
                        QStringLiteral("SWIFT"), QStringLiteral("CIMLETEK")});
    const QString nev = r.Szoveg(QStringLiteral("MEGNEVEZES"));
    const QString m = QStringLiteral("MEGNEVEZES");
    if (nev.isEmpty())
        return Elutasitas(f, m, QStringLiteral("Kérem, adja meg a pénznem nevét!"));
    // Row 1 is the home currency and must carry a forint name, and no other row may. Other code
    // depends on this pairing when it picks out the home currency by id = 1 alone.
    const bool forint = IsForintDeviza(nev);
    if (r.Id == 1 && !forint)
        return Elutasitas(f, m, QStringLiteral("Ennek a pénznemnek a neve csak HUF vagy Ft lehet!"));
    if (r.Id != 1 && forint)
        return Elutasitas(f, m, QStringLiteral("A külföldi pénznem neve nem lehet ") + nev + u'!');
    int ear = r.Mezo(QStringLiteral("TIZEDESEAR")).toInt();
    int resz = r.Mezo(QStringLiteral("TIZEDESRESZ")).toInt();
    int veg = r.Mezo(QStringLiteral("TIZEDESVEG")).toInt();
    if (ear > 4)
        return Elutasitas(f, QStringLiteral("TIZEDESEAR"),
                          QStringLiteral("Az egységár tizedesek száma nem haladhatja meg a 4-et!"));
    if (resz > 2)
        return Elutasitas(f, QStringLiteral("TIZEDESRESZ"),
                          QStringLiteral("A részösszegek tizedesek száma nem haladhatja meg a 2-t!"));
    if (veg > 2)
        return Elutasitas(f, QStringLiteral("TIZEDESVEG"),
                          QStringLiteral("A végösszeg tizedesek száma nem haladhatja meg a 2-t!"));
    // The conditions go from cheap to intrusive: the setting is read only when a decimal count is
    // under 2, and the question appears only when gross pricing is on. Answering no keeps the
    // typed values.
    if ((ear < 2 || resz < 2 || veg < 2)
        && GetBeallitasKapcsolattal(db, QStringLiteral("Bruttóár használat"), QStringLiteral("0")) == u"1"
        && IgenNemKerdes(
            QStringLiteral("Figyelmeztetés"),
            QStringLiteral("Bruttó szerinti árképzés esetén a beírt bruttó árak pontos megtartása végett javasolt az "
                           "egységár, a részösszeg és a végösszeg tizedesek számát legalább 2-re állítani!\n"
                           "Szeretné a javasolt beállítást használni?"))) {
        // Nothing is lowered here: the unit price may have up to 4 decimals and keeps them, and
        // the other two were limited to 2 above. So 4, 0, 1 becomes 4, 2, 2. The local variables
        // are updated as well, because veg decides below whether denominations may have a decimal
        // point and how the opening balance is rounded.
        ear = std::max(ear, 2);
        resz = veg = 2;
        r.Mezok[QStringLiteral("TIZEDESEAR")] = ear;
        r.Mezok[QStringLiteral("TIZEDESRESZ")] = resz;
        r.Mezok[QStringLiteral("TIZEDESVEG")] = veg;
    }
    // TisztitottMezok has already turned line breaks into spaces, so a list typed as "500, 200" or
    // broken after the comma ends up as "500,200", and this is the form that is saved.
    QString cimletek = r.Szoveg(QStringLiteral("CIMLETEK")).remove(u' ');
    r.Mezok[QStringLiteral("CIMLETEK")] = cimletek;
    if (!cimletek.isEmpty()) {
        const QString c = QStringLiteral("CIMLETEK");
        for (QChar ch : cimletek) {
            if (!ch.isDigit() && ch != u',' && ch != u'.')
                return Elutasitas(
                    f, c, QStringLiteral("A címletek felsorolása nem megengedett karaktert tartalmaz: \"") + ch + u'"');
        }
        if (forint && cimletek.contains(u'.'))
            return Elutasitas(
                f, c, QStringLiteral("Hazai pénznem esetén nem használhat tizedespontot a címletek felsorolásánál!"));
        if (veg == 0 && cimletek.contains(u'.'))
            return Elutasitas(
                f, c,
                QStringLiteral("Nem használhat tizedespontot a címletek felsorolásánál, ha a végösszeg tizedesek "
                               "száma 0-ra van állítva!"));
        // The list is not empty at this point, so front() and back() are valid.
        const auto jel = [](QChar ch) { return ch == u',' || ch == u'.'; };
        if (jel(cimletek.front()) || jel(cimletek.back()))
            return Elutasitas(
                f, c, QStringLiteral("A címletek felsorolása nem kezdődhet és nem végződhet vesszővel vagy ponttal!"));
        // Looks at neighbouring pairs. "5,,2" is caught as a missing number and "0..5" as a
        // doubled decimal point, so the last test is left with the mixed pairs ",." and ".,".
        for (qsizetype i = 0; i + 1 < cimletek.size(); ++i) {
            const QChar a = cimletek[i], b = cimletek[i + 1];
            if (a == u',' && b == u',')
                return Elutasitas(f, c, QStringLiteral("Hibás felsorolás! A vesszők között hiányzik a szám: \",,\""));
            if (a == u'.' && b == u'.')
                return Elutasitas(f, c,
                                  QStringLiteral("Hibás tizedesjel megadás! A tizedesjel duplán szerepel: \"..\""));
            if (jel(a) && jel(b))
                return Elutasitas(f, c, QStringLiteral("Hibás tizedesjel megadás: \"") + a + b + u'"');
        }
    }
    const Decimal nyito = Dec(r, QStringLiteral("HPNYITOEGYENLEG"));
    const QString ny = QStringLiteral("HPNYITOEGYENLEG");
    if (nyito < Decimal())
        return Elutasitas(f, ny, QStringLiteral("A nyitó egyenleg nem lehet negatív szám!"));
    // The forint cash desk can hold only amounts that cash rounding leaves unchanged; as the
    // message puts it, the amount must end in 0 or 5.
    if (forint && KeszpenzKerekites(nyito) != nyito)
        return Elutasitas(f, ny, QStringLiteral("A nyitó egyenleg csak 0-val vagy 5-el végződő összeg lehet!"));
    // Only an existing currency can have cash movements that build on its opening balance, so a
    // new record skips this part.
    if (r.Id != 0) {
        const int penztarTizedes = GetDevizaTizedes(veg, nev);
        const QString regiNev = e.Szoveg(QStringLiteral("MEGNEVEZES"));
        // Both sides are rounded to the decimals of the cash desk, so a difference too small to
        // matter there is not taken for a change: at 2 decimals 100.001 and 100 are equal.
        if (nyito.Kerekit(penztarTizedes) != Dec(e, ny).Kerekit(penztarTizedes)) {
            // Movements are stored under the currency's saved name, hence the search by the old
            // name and not the one just typed. The question appears only if such movements exist,
            // and its default answer is no.
            if (Szam(db,
                     QStringLiteral("select count(*) from PENZMOZGASOK where PVAGYB = 'P' and lower(DEVIZANEM) = "
                                    "lower(?)"),
                     {regiNev})
                    > 0
                && !IgenNemKerdes(
                    QStringLiteral("Kérdés"),
                    QStringLiteral("Figyelem! Ön megváltoztatta a nyitó egyenleg beállítását!\nA nyitó egyenleg "
                                   "módosításával az összes eddig ebben a pénztárban rögzített pénzmozgás egyenlege "
                                   "meg fog változni!\n\nBiztos benne, hogy módosítani szeretné a nyitó egyenleget?"),
                    AlapValasz::Nem)) {
                // The user has just declined, so the focus is set directly; Elutasitas would show
                // one more message.
                if (f)
                    *f = ny;
                return false;
            }
            // A closed cash period blocks the change even if the user agreed to it above.
            if (!e.Mezo(QStringLiteral("HPZARAS")).isNull())
                return Elutasitas(
                    f, ny,
                    QStringLiteral("A nyitó egyenleg már lezárt házipénztár időszakot érint, ezért nem módosítható!"));
        }
    }
    if (Dec(r, QStringLiteral("HPMAXNAPIZARO")) < Decimal())
        return Elutasitas(f, QStringLiteral("HPMAXNAPIZARO"),
                          QStringLiteral("A maximum napi záró egyenleg nem lehet negatív szám!"));
    if (NevFoglalt(db, QStringLiteral("DEVIZANEM"), m, nev, r.Id))
        return Elutasitas(f, m, QStringLiteral("Ilyen nevű pénznem már szerepel a nyilvántartásban!"));
    // The home currency too: its Ft/HUF rename would leave its documents under the old name.
    const QString regiNev = e.Szoveg(m);
    // This comparison is case-sensitive although the duplicate check is not, so going from "Eur"
    // to "EUR" also counts as a rename and is refused once the currency is referenced.
    if (r.Id != 0 && nev != regiNev && Hivatkozik(db, DevizaHivatkozok(), QStringLiteral("DEVIZANEM"), regiNev, true))
        return Elutasitas(f, m,
                          QStringLiteral("A pénznem neve nem módosítható, mert a rendszerben hivatkozás történik rá!"));
    return true;
}

bool AfaEllenorzes(QSqlDatabase db, TTorzsRekord& r, const TTorzsRekord& e, QString* f)
{
    const QString hn = QStringLiteral("HOSSZUNEV"), rn = QStringLiteral("ROVIDNEV"), ku = QStringLiteral("KULCS"),
                  nc = QStringLiteral("NAVCASEID");
    TisztitottMezok(r, {hn, rn});
    const QString hosszu = r.Szoveg(hn), rovid = r.Szoveg(rn);
    if (hosszu.isEmpty())
        return Elutasitas(f, hn, QStringLiteral("Kérem, adja meg az ÁFA kulcs nevét!"));
    if (rovid.isEmpty())
        return Elutasitas(f, rn, QStringLiteral("Kérem, adja meg az ÁFA kulcs rövidített nevét!"));
    const Decimal kulcs = Dec(r, ku);
    const int eset = r.Mezo(nc).toInt();
    // The short name is recognised in any letter case. From here on FAD, a 0% rate and exemption
    // reason 13 have to occur together.
    const bool fad = rovid.toUpper() == u"FAD";
    if (fad) {
        // FAD under another long name may be deliberate, so it is questioned, not refused. On a
        // no, only the focus is set, without a further message.
        if (hosszu.toUpper() != u"FORDÍTOTT ÁFA"
            && !IgenNemKerdes(QStringLiteral("Figyelem"),
                              QStringLiteral("Figyelem ez a rövidítés a fordított adózáshoz van fenntartva!\n"
                                             "Biztosan a fordított adózása hatálya alá eső kulcsot akar rögzíteni?"))) {
            if (f)
                *f = rn;
            return false;
        }
        if (kulcs != Decimal())
            return Elutasitas(f, ku,
                              QStringLiteral("Fordított adózás hatálya alá eső ÁFA kulcs értéke csak 0% lehet!"));
    }
    // A 0% rate needs a reason only when the NAVONLINE-USER setting is filled in; without it,
    // reason 0, meaning none chosen, is accepted for rates other than FAD.
    if (kulcs == Decimal() && eset == 0
        && !GetBeallitasKapcsolattal(db, QStringLiteral("NAVONLINE-USER"), {}).isEmpty())
        return Elutasitas(f, nc, QStringLiteral("Kérem, adja meg az adómentesség okát!"));
    // This test and the next enforce the pairing from both sides. A 0% rate called "AAM" with
    // reason 13 is sent back to its short name, and FAD with any other reason is sent back to the
    // reason. FAD with reason 0 is refused here even when the setting above is empty.
    if (kulcs == Decimal() && !fad && eset == 13)
        return Elutasitas(f, rn, QStringLiteral("A belföldi fordított adózáshoz használja a FAD rövidített nevet!"));
    if (fad && eset != 13)
        return Elutasitas(
            f, nc,
            QStringLiteral("A FAD rövidítés a belföldi fordított adózáshoz van fenntartva!\nAz adómentesség okánál "
                           "válassza ki a belföldi fordított adózást!"));
    if (NevFoglalt(db, QStringLiteral("AFAKULCS"), hn, hosszu, r.Id))
        return Elutasitas(f, hn, QStringLiteral("Ilyen nevű ÁFA kulcs már szerepel a nyilvántartásban!"));
    if (NevFoglalt(db, QStringLiteral("AFAKULCS"), rn, rovid, r.Id))
        return Elutasitas(f, rn, QStringLiteral("Ilyen nevű rövidítés már szerepel a nyilvántartásban!"));
    // The two changes are guarded by different table sets. A rate used only by products can still
    // be renamed, because the name check looks at document lines, but its percentage is fixed,
    // because that check includes TERMEK.
    if (r.Id != 0) {
        if ((hosszu != e.Szoveg(hn) || rovid != e.Szoveg(rn))
            && Hivatkozik(db, AfaBizonylatTetelek(), QStringLiteral("AFAKOD"), r.Id, false))
            return Elutasitas(
                f, hn, QStringLiteral("A megnevezés nem módosítható, mert a rendszerben hivatkozás történik rá!"));
        if (kulcs != Dec(e, ku) && Hivatkozik(db, AfaHivatkozok(), QStringLiteral("AFAKOD"), r.Id, false))
            return Elutasitas(
                f, ku,
                QStringLiteral("Az ÁFA kulcs százaléka nem módosítható, mert a rendszerben hivatkozás történik rá!"));
    }
    // An exemption reason has no meaning beside a non-zero rate, so 27% with reason 5 is saved
    // with reason 0. It comes after the last refusal, so the user's choice is not lost while the
    // record is still being corrected.
    if (kulcs != Decimal())
        r.Mezok[nc] = 0;
    return true;
}

bool FizmodEllenorzes(QSqlDatabase db, TTorzsRekord& r, const TTorzsRekord& e, QString* f)
{
    const QString m = QStringLiteral("MEGNEVEZES");
    TisztitottMezok(r, {m});
    const QString nev = r.Szoveg(m);
    if (nev.isEmpty())
        return Elutasitas(f, m, QStringLiteral("Kérem, adja meg a fizetési mód nevét!"));
    if (NevFoglalt(db, QStringLiteral("FIZMOD"), m, nev, r.Id))
        return Elutasitas(f, m, QStringLiteral("Ilyen nevű fizetési mód már szerepel a nyilvántartásban!"));
    // Only DIJBEKERO and ZODODO block a rename. Deletion, in TorzsHivatkozott, also looks at
    // partners and incoming invoices, so a method used only there can be renamed but not deleted.
    if (r.Id != 0 && nev != e.Szoveg(m)
        && Hivatkozik(db, {QStringLiteral("DIJBEKERO"), QStringLiteral("ZODODO")}, QStringLiteral("FIZMODKOD"), r.Id,
                      false))
        return Elutasitas(f, m,
                          QStringLiteral("A megnevezés nem módosítható, mert a rendszerben hivatkozás történik rá!"));
    return true;
}

bool ArfolyamEllenorzes(QSqlDatabase db, TTorzsRekord& r, QString* f)
{
    // A missing or invalid date becomes today. This has to come before the duplicate query, which
    // binds the date.
    if (!r.Mezo(QStringLiteral("DATUM")).toDate().isValid())
        r.Mezok[QStringLiteral("DATUM")] = QDate::currentDate();
    if (Dec(r, QStringLiteral("ERTEK")) <= Decimal())
        return Elutasitas(f, QStringLiteral("ERTEK"), QStringLiteral("Kérem, adja meg az árfolyamot!"));
    const QString deviza = r.Szoveg(QStringLiteral("DEVIZANEM"));
    // The cast drops the time of day, so there can be one rate per currency and calendar day:
    // 08:00 and 15:00 on the same day collide. The id condition lets an existing rate be saved
    // again under its own date.
    if (Szam(db,
             QStringLiteral("select count(*) from ARFOLYAM where lower(DEVIZANEM) = lower(?) and DATUM::date = ? "
                            "and id <> ?"),
             {deviza, r.Mezo(QStringLiteral("DATUM")).toDate(), r.Id})
        > 0)
        return Elutasitas(f, QStringLiteral("DATUM"),
                          QStringLiteral("A megadott dátummal ehhez a pénznemhez már rendelt árfolyamot!"));
    // NevFoglalt is used the other way round here: finding the name is the good case. Id 0
    // excludes no row, so this simply asks whether the currency still exists, as it may have been
    // deleted while the dialog was open.
    if (!NevFoglalt(db, QStringLiteral("DEVIZANEM"), QStringLiteral("MEGNEVEZES"), deviza, 0))
        return Elutasitas(f, QStringLiteral("DEVIZANEM"),
                          QStringLiteral("Ezt a pénznemet időközben egy másik felhasználó törölte a rendszerből!"));
    return true;
}

bool ProfilEllenorzes(QSqlDatabase db, TTorzsRekord& r, QString* f)
{
    const QString m = QStringLiteral("MEGNEVEZES"), a = QStringLiteral("MEMOADATOK");
    TisztitottMezok(r, {m});
    if (r.Szoveg(m).isEmpty())
        return Elutasitas(f, m, QStringLiteral("Kérem, adja meg a szállítói profil nevét!"));
    // Only the name was cleaned above. The issuer text keeps its line breaks, because they are its
    // layout and the next check counts them.
    const QString adatok = r.Szoveg(a);
    if (adatok.trimmed().isEmpty())
        return Elutasitas(f, a, QStringLiteral("Kérem, töltse ki a számla kiállító adatait!"));
    // Splitting gives one piece more than there are line breaks, so twelve lines ending with a
    // line break count as 13 and are refused.
    if (adatok.split(u'\n').size() > 12)
        return Elutasitas(f, a,
                          QStringLiteral("A szállítói profil a helyes számlakép érdekében maximum 12 sorból állhat!"));
    // One of the two tax numbers is enough. The focus goes to the address text, because that is
    // where the message tells the user to double-click to enter the detailed data.
    if (r.Szoveg(QStringLiteral("KIALL_ADOSZAM")).trimmed().isEmpty()
        && r.Szoveg(QStringLiteral("KIALL_EUADOSZAM")).trimmed().isEmpty())
        return Elutasitas(
            f, a,
            QStringLiteral("A program korábbi verziójában használt címzés miatt az adószám nem állapítható meg "
                           "automatikusan!\nKattintson duplán a címre és adja meg a részletes címzést az új "
                           "szabályoknak megfelelően!"));
    if (NevFoglalt(db, QStringLiteral("SZALLITOIPROFIL"), m, r.Szoveg(m), r.Id))
        return Elutasitas(f, m, QStringLiteral("Ilyen nevű szállítói profil már szerepel a nyilvántartásban!"));
    return true;
}

// Groups and templates: a name unique within the type letter.
bool TipusosNevEllenorzes(QSqlDatabase db, const TTorzsKategoria& k, TTorzsRekord& r, QString* f, const QString& ures,
                          const QString& foglalt)
{
    const QString m = QStringLiteral("MEGNEVEZES");
    TisztitottMezok(r, {m});
    if (r.Szoveg(m).isEmpty())
        return Elutasitas(f, m, ures);
    if (NevFoglalt(db, k.Tabla(), m, r.Szoveg(m), r.Id, k.Tipus))
        return Elutasitas(f, m, foglalt);
    return true;
}

bool KategoriaEllenorzes(QSqlDatabase db, const TTorzsKategoria& k, TTorzsRekord& r, const TTorzsRekord& e, QString* f)
{
    // The original record goes only to the categories that compare old and new values to protect
    // references; the other checks depend on the new values alone.
    if (k.Kulcs == u"Devizanem")
        return DevizaEllenorzes(db, r, e, f);
    if (k.Kulcs == u"Afakulcs")
        return AfaEllenorzes(db, r, e, f);
    if (k.Kulcs == u"Fizmod")
        return FizmodEllenorzes(db, r, e, f);
    if (k.Kulcs == u"Arfolyam")
        return ArfolyamEllenorzes(db, r, f);
    if (k.Kulcs == u"Szallitoiprofil")
        return ProfilEllenorzes(db, r, f);
    if (k.Kulcs == u"Csoportok")
        return TipusosNevEllenorzes(db, k, r, f, QStringLiteral("Kérem, adja meg a csoport nevét!"),
                                    QStringLiteral("Ilyen nevű csoport megnevezés már szerepel a nyilvántartásban!"));
    if (k.Kulcs == u"Megjegysablon")
        return TipusosNevEllenorzes(db, k, r, f, QStringLiteral("Kérem, adja meg a sablon nevét!"),
                                    QStringLiteral("Ilyen nevű sablon megnevezés már szerepel a nyilvántartásban!"));
    // Postcodes have no duplicate check, so the same town can be entered with several codes and
    // the same code with several towns.
    if (k.Kulcs == u"Irsz") {
        TisztitottMezok(r, {QStringLiteral("VAROS"), QStringLiteral("IRSZ")});
        if (r.Szoveg(QStringLiteral("VAROS")).isEmpty())
            return Elutasitas(f, QStringLiteral("VAROS"), QStringLiteral("Kérem, adja meg a város nevét!"));
        if (r.Szoveg(QStringLiteral("IRSZ")).isEmpty())
            return Elutasitas(f, QStringLiteral("IRSZ"), QStringLiteral("Kérem, adja meg az irányítószámot!"));
    }
    return true;
}

// After the home currency's save: the HUF display setting, the product prices when the
// unit-price decimals changed (the old decimals written back when that fails), and the
// login state's home-currency values.
void HazaiDevizaUtan(QSqlDatabase db, const TTorzsRekord& r)
{
    // Works on the state shared by the whole program, which still holds the values from before the
    // save. The order below depends on that.
    MainAllapot& a = Main();
    // The key is present only if the caller put it into the record; otherwise the stored setting
    // is left alone.
    if (r.Mezok.contains(QStringLiteral("INTELLIGENSHUF")))
        SetBeallitas(db, QStringLiteral("Intelligens HUF formátum"),
                     r.Mezo(QStringLiteral("INTELLIGENSHUF")).toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    const int ear = r.Mezo(QStringLiteral("TIZEDESEAR")).toInt();
    bool earRendben = true;
    // Comparing with the shared state reveals whether the decimals changed, so FoDevizaTizedesEar
    // must not be overwritten before this point.
    if (ear != a.FoDevizaTizedesEar) {
        const bool brutto = GetBeallitasKapcsolattal(db, QStringLiteral("Bruttóár használat"), QStringLiteral("0"))
                            == QStringLiteral("1");
        earRendben = TermekArakUjraszamitasa(db, brutto, ear, false);
        QSqlQuery q = PontosLekerdezes(db);
        // The currency row is already committed with the new decimals, so a failed price
        // recalculation is answered by writing the old ones back. Going from 2 to 0, the row
        // returns to 2 and the shared state stays at 2, in step with the prices. Raising buildno
        // makes a dialog opened before this fail its version check.
        if (!earRendben)
            LekerdezesProbalas(
                q, QStringLiteral("update devizanem set buildno = buildno + 1, tizedesear = ? where id = 1"),
                {a.FoDevizaTizedesEar});
    }
    a.FoDevizaNev = r.Szoveg(QStringLiteral("MEGNEVEZES"));
    if (earRendben)
        a.FoDevizaTizedesEar = ear;
    a.FoDevizaTizedesResz = r.Mezo(QStringLiteral("TIZEDESRESZ")).toInt();
    a.FoDevizaTizedesVeg = r.Mezo(QStringLiteral("TIZEDESVEG")).toInt();
}

const QString kMentesHiba = QStringLiteral(
    "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!");

} // namespace

const QList<TTorzsKategoria>& TorzsKategoriak()
{
    // Built on the first call and kept until the program ends. That is why TorzsKategoria can hand
    // out pointers into the list and callers may hold on to them.
    static const QList<TTorzsKategoria> l = KategoriakEpitese();
    return l;
}

const TTorzsKategoria* TorzsKategoria(const QString& felirat)
{
    for (const TTorzsKategoria& k : TorzsKategoriak()) {
        if (k.Felirat == felirat)
            return &k;
    }
    // The label has to match exactly, and callers must be ready for null when it does not.
    return nullptr;
}

QChar TorzsTipusBetu(const QString& felirat)
{
    // The first letter would be ambiguous in three cases, so these come before the general rule.
    // "Szállítólevél sablon" would share S with "Számla sablon", "Teljesítési igazolás csoport"
    // would share T with "Termékcsoport", and "Fizetési emlékeztető" would share F with
    // "Felszólítás sablon". The letters are stored in TIPUS, so changing one means converting the
    // existing rows as well.
    if (felirat.contains(QStringLiteral("Szállítólevél")))
        return u'Z';
    if (felirat.contains(QStringLiteral("Teljesítési igazolás")))
        return u'I';
    if (felirat == QStringLiteral("Fizetési emlékeztető"))
        return u'1';
    return felirat.isEmpty() ? QChar() : felirat.front();
}

QList<TTorzsListaSor> TorzsLista(QSqlDatabase db, const TTorzsKategoria& k, const QString& mezo, bool csokkeno,
                                 QList<NyilvKulcsFajta>* fajtak)
{
    // The sort field is pasted into the statement, so it is accepted only if it is one of the
    // category's own columns.
    bool ismert = false;
    QStringList oszlopok;
    for (const TTorzsOszlop& o : k.Oszlopok) {
        oszlopok << o.Mezo;
        ismert = ismert || o.Mezo == mezo;
    }
    if (!ismert)
        throw AdatbazisHiba(QStringLiteral("Ismeretlen rendezési mező: ") + mezo);
    const QString tabla = k.Tabla();
    SqlNevEllenorzes(tabla);
    // The result has a fixed layout that the reading below relies on: 0 is the id, 1 the hidden
    // flag, 2 the default flag, and the category's columns start at 3. A table without TOROLT
    // supplies a constant null to keep the positions. ALAPERTELMEZETT is read for every category,
    // so each table needs that column.
    QString sql = QStringLiteral("select ID, %1, ALAPERTELMEZETT, %2 from %3")
                      .arg(k.VanInaktiv ? QStringLiteral("TOROLT") : QStringLiteral("null"),
                           oszlopok.join(QStringLiteral(", ")), tabla);
    QVariantList v;
    if (!k.Tipus.isNull()) {
        sql += QStringLiteral(" where TIPUS = ?");
        v << QString(k.Tipus);
    }
    sql += QStringLiteral(" order by %1 %2").arg(mezo, csokkeno ? QStringLiteral("desc") : QStringLiteral("asc"));
    // Several currencies usually have a rate on the same day, so equal dates are ordered by
    // currency. The closing ID makes the order repeatable when all else is equal.
    if (k.Kulcs == u"Arfolyam" && mezo == u"DATUM")
        sql += QStringLiteral(", DEVIZANEM asc");
    sql += QStringLiteral(", ID");
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql, v);
    // The types come from the result's description and not from a row, so they are known for an
    // empty list too. They follow the order of k.Oszlopok, which TorzsListaRendezes relies on.
    if (fajtak) {
        fajtak->clear();
        const QSqlRecord rekord = q.record();
        for (int i = 0; i < oszlopok.size(); ++i)
            *fajtak << NyilvKulcsFajtaja(rekord.field(3 + i).metaType());
    }
    QList<TTorzsListaSor> sorok;
    while (q.next()) {
        TTorzsListaSor s;
        s.Id = q.value(0).toInt();
        s.Rejtett = q.value(1).toString() == kT;
        s.Alapertelmezett = q.value(2).toString() == kT;
        for (int i = 0; i < oszlopok.size(); ++i)
            s.Ertekek << q.value(3 + i);
        sorok << s;
    }
    return sorok;
}

void TorzsListaRendezes(QList<TTorzsListaSor>& sorok, const TTorzsKategoria& k, const QList<NyilvKulcsFajta>& fajtak,
                        const QString& mezo, bool csokkeno)
{
    // One pass orders by a column, equal values keeping the order they came in (no ids given).
    const auto rendezes = [&](const QString& m, bool csokk) {
        // Finds the column's position, which indexes both the row values and fajtak.
        int o = -1;
        for (int i = 0; i < k.Oszlopok.size(); ++i) {
            if (k.Oszlopok[i].Mezo == m)
                o = i;
        }
        // With an unknown column or no type for it, the rows keep the order they already have.
        if (o < 0 || o >= fajtak.size())
            return;
        const size_t n = size_t(sorok.size());
        std::vector<QVariant> ertekek(n);
        for (size_t e = 0; e < n; ++e)
            ertekek[e] = sorok[qsizetype(e)].Ertekek.value(o);
        std::vector<int> sorrend;
        // Text is turned into ranks once and sorted by rank, so the comparison of strings is not
        // repeated for the sort. Nulls are marked separately, because toString() would make them
        // look like empty text.
        if (fajtak[o] == NyilvKulcsFajta::Szoveg) {
            std::vector<QString> szovegek(n);
            std::vector<char> nullok(n);
            for (size_t e = 0; e < n; ++e) {
                nullok[e] = ertekek[e].isNull();
                szovegek[e] = ertekek[e].toString();
            }
            sorrend = RangSorrend(AbcRangok(szovegek, nullok), nullok, {}, csokk);
        } else {
            sorrend = ErtekSorrend(ertekek, fajtak[o], {}, csokk);
        }
        QList<TTorzsListaSor> uj;
        uj.reserve(sorok.size());
        // sorrend lists old positions in their new order: 2, 0, 1 puts the former third row first.
        for (int e : sorrend)
            uj << sorok[e];
        sorok = std::move(uj);
    };
    // The server's ties go by ID: the starting order.
    std::stable_sort(sorok.begin(), sorok.end(),
                     [](const TTorzsListaSor& a, const TTorzsListaSor& b) { return a.Id < b.Id; });
    // The passes run from the least to the most important key, each keeping the earlier order
    // among equals, so this one has to precede the main sort. Take USD with id 4 and EUR with id 9
    // on the same day: by id USD leads, this pass puts EUR first, and the sort by date leaves it
    // there, as the server would.
    if (k.Kulcs == u"Arfolyam" && mezo == u"DATUM")
        rendezes(QStringLiteral("DEVIZANEM"), false);
    rendezes(mezo, csokkeno);
}

bool TorzsHivatkozott(QSqlDatabase db, const TTorzsKategoria& k, int id)
{
    if (k.Kulcs == u"Devizanem") {
        // The home currency counts as referenced whether or not a document uses it, which keeps
        // TorzsTetelTorlese from deleting it.
        if (id == 1)
            return true;
        // Documents refer to a currency by name, so the id has to be translated first. If the row
        // is already gone, only the number pads, which hold ids, are searched.
        QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select MEGNEVEZES from DEVIZANEM where ID = ?"), {id});
        return (q.next() && Hivatkozik(db, DevizaHivatkozok(), QStringLiteral("DEVIZANEM"), q.value(0), true))
               || TombFelajanlja(db, u'D', id);
    }
    if (k.Kulcs == u"Afakulcs")
        return Hivatkozik(db, AfaHivatkozok(), QStringLiteral("AFAKOD"), id, false);
    if (k.Kulcs == u"Fizmod")
        return Hivatkozik(db,
                          {QStringLiteral("UGYFEL"), QStringLiteral("BEJOVOZODODO"), QStringLiteral("DIJBEKERO"),
                           QStringLiteral("ZODODO")},
                          QStringLiteral("FIZMODKOD"), id, false)
               || TombFelajanlja(db, u'F', id);
    if (k.Kulcs == u"Szallitoiprofil")
        return TombFelajanlja(db, u'P', id);
    if (k.Kulcs == u"Csoportok") {
        const QString t = CsoportTabla(k.Tipus);
        return !t.isEmpty() && Hivatkozik(db, {t}, QStringLiteral("CSOPORT1"), id, false);
    }
    // Exchange rates, templates and postcodes have no references to check, so they can be deleted
    // outright.
    return false;
}

TorzsTorlesEredmeny TorzsTetelTorlese(QSqlDatabase db, const TTorzsKategoria& k, int id)
{
    const QString tabla = k.Tabla();
    SqlNevEllenorzes(tabla);
    // Refusals that need no transaction come first, so the user is not asked to confirm a deletion
    // that would be turned down anyway.
    if (Szam(db, QStringLiteral("select count(*) from %1 where id = ? and alapertelmezett = 'T'").arg(tabla), {id})
        > 0) {
        FigyelmeztetoUzenet(
            QStringLiteral("Alapértelmezettnek kijelölt tétel biztonsági okokból nem törölhető!\nAmennyiben "
                           "mindenképp szeretné törölni ezt a tételt, úgy szüntesse meg az alapértelmezett "
                           "kijelölést!"));
        return TorzsTorlesEredmeny::Elutasitva;
    }
    if (k.Kulcs == u"Devizanem" && Szam(db, QStringLiteral("select count(*) from DEVIZANEM")) <= 1) {
        FigyelmeztetoUzenet(
            QStringLiteral("Ez a tétel nem törölhető, mert legalább 1 tételnek kell szerepelnie ebben a törzsben!"));
        return TorzsTorlesEredmeny::Elutasitva;
    }
    // Hidden rows do not count: with one active and three hidden payment methods, the active one
    // cannot be deleted.
    if ((k.Kulcs == u"Afakulcs" || k.Kulcs == u"Fizmod") && !MasAktivVan(db, tabla, id)) {
        FigyelmeztetoUzenet(QStringLiteral(
            "Ez a tétel nem törölhető, mert legalább 1 aktív tételnek kell szerepelnie ebben a törzsben!"));
        return TorzsTorlesEredmeny::Elutasitva;
    }
    if (!IgenNemKerdes(QStringLiteral("Törlés"),
                       QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a tételt?"), AlapValasz::Nem))
        return TorzsTorlesEredmeny::Megse;
    const QString hivatkozas = QStringLiteral("Ez a tétel nem törölhető, mert a rendszerben hivatkozás történik rá!");
    // The checks and the question above stand outside this block, so an AdatbazisHiba raised there
    // reaches the caller, while one raised inside becomes the Hiba result with a message.
    try {
        AdatbazisTranzakcio tr(db);
        if (TorzsHivatkozott(db, k, id)) {
            // A referenced row is hidden if its category can hide rows, which VAT rates, payment
            // methods and groups can. Otherwise the deletion is refused; nothing has been written
            // yet, so there is nothing to commit.
            if (!k.VanInaktiv) {
                FigyelmeztetoUzenet(hivatkozas);
                return TorzsTorlesEredmeny::Hivatkozott;
            }
            // The default mark is cleared together with hiding, because a hidden row may not be
            // the default. The higher buildno makes a dialog opened earlier fail its version
            // check, so it cannot bring the row back unnoticed.
            LekerdezesFuttatas(db,
                               QStringLiteral("update %1 set torolt = 'T', alapertelmezett = null, buildno = buildno + "
                                              "1 where id = ?")
                                   .arg(tabla),
                               {id});
            tr.commit();
            FigyelmeztetoUzenet(
                hivatkozas + QStringLiteral("\nA tétel státusza rejtettre állítva, így alapesetben nem lesz látható!"));
            return TorzsTorlesEredmeny::Rejtve;
        }
        QSqlQuery q = PontosLekerdezes(db);
        // The default condition is repeated in the statement itself, since another user may have
        // set the mark while the question was on screen.
        LekerdezesFuttatas(q, QStringLiteral("delete from %1 where alapertelmezett is null and id = ?").arg(tabla),
                           {id});
        // A row made default meanwhile stays: that is no deletion.
        if (q.numRowsAffected() != 1)
            throw AdatbazisHiba(QStringLiteral("A tétel nem törölhető."));
        // The translations are tied to the payment method only through forrasid and the type
        // letter, so they are removed in the same transaction and do not outlive their row.
        if (k.Kulcs == u"Fizmod")
            LekerdezesFuttatas(db, QStringLiteral("delete from forditastorzs where tipus = 'F' and forrasid = ?"),
                               {id});
        tr.commit();
        return TorzsTorlesEredmeny::Torolve;
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(QStringLiteral("A tétel törlése nem sikerült! Próbálja újra!"));
        return TorzsTorlesEredmeny::Hiba;
    }
}

bool TorzsRekordBetoltes(QSqlDatabase db, const TTorzsKategoria& k, int id, TTorzsRekord& r)
{
    const QString tabla = k.Tabla();
    SqlNevEllenorzes(tabla);
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select * from %1 where id = ?").arg(tabla), {id});
    // If the row no longer exists, r is left as the caller passed it.
    if (!q.next())
        return false;
    // Starts from an empty record so that no column of a previously loaded one survives.
    r = TTorzsRekord();
    r.Id = id;
    const QSqlRecord rec = q.record();
    // The server reports names in lower case, while the checks and the save look them up in upper
    // case.
    for (int i = 0; i < rec.count(); ++i)
        r.Mezok[rec.fieldName(i).toUpper()] = q.value(i);
    // The version the user started from. The check and the save compare it with the stored one to
    // notice changes made by someone else.
    r.BuildNo = r.Mezo(QStringLiteral("BUILDNO")).toInt();
    r.Alapertelmezett = r.Szoveg(QStringLiteral("ALAPERTELMEZETT")) == kT;
    r.Inaktiv = r.Szoveg(QStringLiteral("TOROLT")) == kT;
    if (k.Kulcs == u"Fizmod")
        TorzsForditasokBetoltese(db, r.Forditasok, ForditasTipusFizmod, id);
    return true;
}

// Gives a new record its starting values. The keys matter as well as the values, because the save
// leaves out a column whose key is missing.
TTorzsRekord TorzsUjRekord(const TTorzsKategoria& k)
{
    TTorzsRekord r;
    if (k.Kulcs == u"Devizanem") {
        for (const char* m : {"TIZEDESEAR", "TIZEDESRESZ", "TIZEDESVEG"})
            r.Mezok[QString::fromLatin1(m)] = 2;
        r.Mezok[QStringLiteral("HPNYITOEGYENLEG")] = QStringLiteral("0");
        r.Mezok[QStringLiteral("HPMAXNAPIZARO")] = QStringLiteral("0");
    } else if (k.Kulcs == u"Afakulcs") {
        r.Mezok[QStringLiteral("KULCS")] = QStringLiteral("0");
        r.Mezok[QStringLiteral("NAVCASEID")] = 0;
    } else if (k.Kulcs == u"Fizmod") {
        r.Mezok[QStringLiteral("ESEDEKESSEG")] = 0;
    } else if (k.Kulcs == u"Arfolyam") {
        r.Mezok[QStringLiteral("DATUM")] = QDate::currentDate();
        // ArfolyamEllenorzes refuses a rate of 0, so a new record cannot be saved until a real
        // rate is entered.
        r.Mezok[QStringLiteral("ERTEK")] = QStringLiteral("0");
    }
    return r;
}

// Suggests denominations in the form DevizaEllenorzes accepts: no spaces, and no decimal point for
// the forint. EUR and USD must match exactly, so "eur" gets the empty list, like any other
// currency.
QString CimletekNevhez(const QString& nev)
{
    if (IsForintDeviza(nev))
        return QStringLiteral("20000,10000,5000,2000,1000,500,200,100,50,20,10,5");
    if (nev == u"EUR")
        return QStringLiteral("500,200,100,50,20,10,5,2,1,0.5,0.2,0.1,0.05,0.02,0.01");
    if (nev == u"USD")
        return QStringLiteral("100000,10000,5000,1000,500,100,50,20,10,5,2,1,0.5,0.25,0.1,0.05,0.01");
    return {};
}

const QList<TAfaEset>& AfaEsetek()
{
    static const QList<TAfaEset> l = AfaCaseFeltolt();
    return l;
}

bool TorzsRekordEllenorzes(QSqlDatabase db, const TTorzsKategoria& k, TTorzsRekord& r, const TTorzsRekord& eredeti,
                           QString* fokusz)
{
    try {
        if (!KategoriaEllenorzes(db, k, r, eredeti, fokusz))
            return false;
        // Applies to an existing record being made inactive. The last active group may be hidden,
        // but the last active VAT rate or payment method may not. A new inactive record passes,
        // because it takes nothing away from the active ones.
        if (k.VanInaktiv && r.Id != 0 && r.Inaktiv && !MasAktivVan(db, k.Tabla(), r.Id)
            && (k.Kulcs == u"Afakulcs" || k.Kulcs == u"Fizmod"))
            return Elutasitas(
                fokusz, QStringLiteral("TOROLT"),
                QStringLiteral("Ez a tétel nem inaktíválható, mert legalább 1 aktív tételnek kell szerepelnie ebben a "
                               "törzsben!"));
        if (r.Alapertelmezett && r.Inaktiv)
            return Elutasitas(fokusz, QStringLiteral("TOROLT"),
                              QStringLiteral("Alapértelmezettnek kijelölt tétel nem lehet inaktív!"));
        if (r.Id != 0) {
            // The version is checked here so that the user hears of a conflict before the save
            // starts: loaded as 3 and now stored as 4 means someone else saved in between, and -1
            // means the row was deleted. TorzsRekordMentes checks again, because the row can still
            // change between the two calls.
            const int tarolt = GetBuildNo(db, r.Id, k.Tabla());
            if (tarolt == -1)
                return Elutasitas(
                    fokusz, {},
                    QStringLiteral("Ezt a tételt egy másik felhasználó kitörölte, így a mentés nem lehetséges!"));
            if (r.BuildNo < tarolt)
                return Elutasitas(
                    fokusz, {},
                    QStringLiteral("A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"));
        }
        return true;
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return false;
    }
}

int TorzsRekordMentes(QSqlDatabase db, const TTorzsKategoria& k, const TTorzsRekord& r)
{
    const QString tabla = k.Tabla();
    try {
        SqlNevEllenorzes(tabla);
        // Asks the database which columns the table really has, so that a field it lacks is
        // skipped and does not make the whole statement fail.
        const QSqlRecord rekord = db.record(tabla.toLower());
        QStringList oszlopok; // the server keeps unquoted names in lower case
        for (int i = 0; i < rekord.count(); ++i)
            oszlopok << rekord.fieldName(i).toUpper();
        QStringList mezok;
        QVariantList ertekek;
        for (const QString& m : SzerkesztettMezok(k.Kulcs)) {
            // A key absent from the record is skipped too, so an update leaves that column as it
            // is and does not empty it.
            if (!oszlopok.contains(m) || !r.Mezok.contains(m))
                continue;
            mezok << m;
            const QVariant v = r.Mezo(m);
            // Empty text is stored as null. A numeric 0 is not text and stays 0.
            ertekek << (v.typeId() == QMetaType::QString && v.toString().isEmpty() ? QVariant() : v);
        }
        // From here on mezok and ertekek must grow together, since the values are bound to the
        // columns by position.
        if (!k.Tipus.isNull()) {
            mezok << QStringLiteral("TIPUS");
            ertekek << QString(k.Tipus);
        }
        // The flags are written in both states, so unticking the box clears the stored 'T' with a
        // null.
        if (k.VanAlapertelmezett) {
            mezok << QStringLiteral("ALAPERTELMEZETT");
            ertekek << (r.Alapertelmezett ? QVariant(kT) : QVariant());
        }
        if (k.VanInaktiv) {
            mezok << QStringLiteral("TOROLT");
            ertekek << (r.Inaktiv ? QVariant(kT) : QVariant());
        }
        AdatbazisTranzakcio tr(db);
        int id = r.Id;
        // Id 0 means a new row. With the fields VAROS and IRSZ the insert gets "VAROS,IRSZ" and
        // "?,?", while the update below gets "VAROS = ?, IRSZ = ?"; the values are the same list
        // in both cases.
        if (id == 0) {
            QStringList helyek(mezok.size(), QStringLiteral("?"));
            id = BeszurasAzonositoval(
                db, QStringLiteral("insert into %1 (%2) values (%3)").arg(tabla, mezok.join(u','), helyek.join(u',')),
                ertekek);
        } else {
            QStringList beall;
            for (const QString& m : mezok)
                beall << m + QStringLiteral(" = ?");
            // The update goes through only if the row still has the version that was loaded;
            // otherwise the save ends with 0 and no commit.
            if (!VerzioEllenorzottMentes(
                    db, tabla, id, r.BuildNo, beall.join(QStringLiteral(", ")), ertekek,
                    QStringLiteral("Ezt a tételt egy másik felhasználó kitörölte, így a mentés nem lehetséges!"),
                    QStringLiteral("A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!")))
                return 0;
        }
        // Only one row may be the default, in a shared table one per type letter, so the mark is
        // taken from the others in the same transaction. For a new row, id already holds the
        // number given by the insert.
        if (r.Alapertelmezett) {
            QString sql = QStringLiteral("update %1 set alapertelmezett = null where id <> ?").arg(tabla);
            QVariantList v{id};
            if (!k.Tipus.isNull()) {
                sql += QStringLiteral(" and tipus = ?");
                v << QString(k.Tipus);
            }
            LekerdezesFuttatas(db, sql, v);
        }
        // In the row's own transaction: the row and its names are saved together or not at all.
        if (k.Kulcs == u"Fizmod" && r.ForditasValtozott
            && !TorzsForditasokIrasa(db, r.Forditasok, ForditasTipusFizmod, id))
            return 0;
        tr.commit();
        // Runs only after the commit, so a failed price recalculation does not undo the currency's
        // save; HazaiDevizaUtan puts back just the unit-price decimals.
        if (k.Kulcs == u"Devizanem" && id == 1)
            HazaiDevizaUtan(db, r);
        return id;
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(kMentesHiba);
        return 0;
    }
}

namespace {

// The company id is part of the setting's name, so each company has its own default profile.
QString GepiAlapProfilNev(int cegId)
{
    return QStringLiteral("Alapértelmezett profil CÉGID") + QString::number(cegId);
}

} // namespace

int GepiAlapProfil(int cegId)
{
    // 0 means that no default profile is set, which is also the answer when the setting does not
    // exist.
    return GetRegFuggo(true, QStringLiteral("Beállítások"), GepiAlapProfilNev(cegId), QStringLiteral("0")).toInt();
}

void GepiAlapProfilMentese(int cegId, int profilId, bool dobozLathato, bool kijelolt)
{
    // A ticked box makes this profile the default. An unticked one clears the setting only if it
    // pointed at this profile: saving profile 5 unticked leaves a default of 3 alone. If the box
    // is not shown, the setting is cleared whatever it held.
    if (dobozLathato && kijelolt)
        SetRegFuggo(true, QStringLiteral("Beállítások"), GepiAlapProfilNev(cegId), QString::number(profilId));
    else if (!dobozLathato || GepiAlapProfil(cegId) == profilId)
        SetRegFuggo(true, QStringLiteral("Beállítások"), GepiAlapProfilNev(cegId), QStringLiteral("0"));
}

QStringList KulfoldiDevizak(QSqlDatabase db, QString* alapertelmezett)
{
    // Row 1, the home currency, is left out. The output parameter is written only when one of the
    // listed currencies is the default, so the caller has to give it a starting value.
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select MEGNEVEZES, ALAPERTELMEZETT from DEVIZANEM where ID <> 1 order by MEGNEVEZES"));
    QStringList l;
    while (q.next()) {
        l << q.value(0).toString();
        if (alapertelmezett && q.value(1).toString() == kT)
            *alapertelmezett = l.last();
    }
    return l;
}

// Unlike KulfoldiDevizak, this count includes the home currency.
int DevizakSzama(QSqlDatabase db)
{
    return Szam(db, QStringLiteral("select count(*) from DEVIZANEM"));
}
