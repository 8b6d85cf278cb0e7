/*
 * Fetches incoming invoices from NAV in two stages that share two temporary tables of the database
 * session. BejovoZododoImport pages through the invoice digests, stores each as a header row,
 * matches the rows to partners and drops the invoices already recorded. BejovoZododoLetoltes then
 * takes one remaining header row, asks for the full invoice and has BejovoszamlaFeldolgozas turn
 * its XML into the line table, which holds one invoice at a time. The header table has to exist on
 * the same connection before the second stage or the two select texts can work. Texts longer than
 * their columns are cut, collected in Levagasok and reported together.
 */
#include "nav/bejovoszamla.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <zlib.h>

#include "core/base64.h"
#include "core/decimal.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"
#include "core/xmlszoveg.h"
#include "nav/afaesetek.h"
#include "nav/navkliens.h"
#include "nav/navmuveletek.h"

using namespace Qt::StringLiterals;

namespace {

// The lengths of the columns the texts go to (BEJOVOZODODO, UGYFEL, FIZMOD, BEJOVOZODODOTETEL).
constexpr int kSzamHossz = 26;
constexpr int kNevHossz = 100;
constexpr int kAdoszamHossz = 20;
constexpr int kFizmodHossz = 20;
constexpr int kDevizaHossz = 3;
constexpr int kTermeknevHossz = 100;
constexpr int kMeeHossz = 5;

const QString kLevagasCim = u"A bejövő számla alábbi szövegei hosszabbak a tárolhatónál, ezért rövidítve kerültek "
                            "átvételre:"_s;

QString FejTabla()
{
    return TempTablaNev(kBejovoFejTabla);
}

QString TetelTabla()
{
    return TempTablaNev(kBejovoTetelTabla);
}

// Callers take an empty result as "not given".
QString Elem(const QString& szoveg, const QString& nev)
{
    return ReadTagFromStr(szoveg, u'<' + nev + u'>');
}

// Looks for the tag itself, because the content from Elem does not tell an empty element from an
// absent one.
bool VanElem(const QString& szoveg, const QString& nev)
{
    return !NameSpaceDetektalas(szoveg, u'<' + nev + u'>').isEmpty();
}

// Decoded, line breaks to blanks, trimmed.
QString Szoveg(const QString& szoveg, const QString& nev)
{
    // Decoding goes first, so a line break that appears only through decoding is replaced as well.
    return SortoresekCsereje(XMLSzovegDekodolas(Elem(szoveg, nev))).trimmed();
}

Decimal Szam(const QString& szoveg, const QString& nev)
{
    return NAVSzamErtelmezes(Elem(szoveg, nev).trimmed());
}

// A valid date is bound as the start of that day, an invalid one as a typed null, so the column
// gets NULL rather than a made-up date.
QVariant Datum(const QDate& d)
{
    return d.isValid() ? QVariant(d.startOfDay()) : QVariant(QMetaType(QMetaType::QDateTime));
}

// Texts cut to their columns, each noted with its label and the text as it came.
struct Levagasok {
    QStringList sorok;
    // A text that fits is returned untouched. A longer one is noted in full and cut, and the trim
    // can make it shorter than hossz: with 5, "nagy doboz" is stored as "nagy" because the fifth
    // character is a blank.
    QString Vag(const QString& szoveg, int hossz, const QString& cimke)
    {
        if (szoveg.size() <= hossz)
            return szoveg;
        sorok << cimke + u": "_s + szoveg;
        return szoveg.left(hossz).trimmed();
    }
};

// The select only supplies column names and types: id 0 stands for no record here, so the table
// starts without rows. A false result makes the import stop with a warning.
bool FejTablaLetrehozas(QSqlDatabase db)
{
    try {
        // A table left by an earlier import in the same session would make the create fail.
        TempTablaTorles(db, kBejovoFejTabla);
        // The columns take the types of their source columns; NAVZODODOSZAM keeps the number
        // whole for the fetch when ZODODOSZAM had to be cut.
        LekerdezesFuttatas(db,
                           u"create temp table "_s + FejTabla()
                               + u" as select b.id, b.id as matchid, b.ugyfelid, u.adoszam, u.szlanev as ugyfelnev, "
                                 "b.zododoszam, b.fizmodkod, f.megnevezes as fizetesimod, b.kelt, b.teljesites, "
                                 "b.esedekesseg, b.devizanem, b.arfolyam, b.netto, b.afa, b.netto as nettobase, "
                                 "b.afa as afabase, cast(null as text) as navzododoszam "
                                 "from bejovozododo b, ugyfel u, fizmod f "
                                 "where b.id = 0 and b.ugyfelid = u.id and b.fizmodkod = f.id"_s);
        return true;
    } catch (const AdatbazisHiba&) {
        return false;
    }
}

// One invoiceDigest as the next header row. A digest that the download holds already (a page
// boundary moved between two pages) is passed over.
bool KivonatFelvetel(QSqlDatabase db, const QString& kivonat, int& sorszam, Levagasok& levagasok)
{
    try {
        // Decoded but neither trimmed nor cut, since this form is stored in navzododoszam and used
        // later to ask NAV for the invoice.
        const QString szam = XMLSzovegDekodolas(Elem(kivonat, u"invoiceNumber"_s));
        const QString adoszam = SortoresekCsereje(Elem(kivonat, u"supplierTaxNumber"_s)).trimmed();
        // Suppliers number their invoices independently, so the number counts as a duplicate only
        // together with the tax number. The comparison uses navzododoszam because zododoszam may
        // be cut. A duplicate returns true without raising sorszam, and the download goes on.
        if (RekordokSzama(db, u"id"_s, FejTabla(), u"coalesce(adoszam, '') = ? and navzododoszam = ?"_s,
                          {adoszam, szam})
            > 0)
            return true;
        const QString nev = Szoveg(kivonat, u"supplierName"_s);
        const QString fizmod = SortoresekCsereje(Elem(kivonat, u"paymentMethod"_s).toUpper()).trimmed();
        const QString deviza = SortoresekCsereje(Elem(kivonat, u"currency"_s).toUpper()).trimmed();
        const QDate kelt = ISODatumErtelmezes(Elem(kivonat, u"invoiceIssueDate"_s).trimmed());
        QDate teljesites = ISODatumErtelmezes(Elem(kivonat, u"invoiceDeliveryDate"_s).trimmed());
        // The dates fall back one after the other: delivery to issue, then payment to delivery. An
        // invoice with only an issue date gets that date in all three columns, so this has to stay
        // before the payment date.
        if (!teljesites.isValid())
            teljesites = kelt;
        QDate esedekesseg = ISODatumErtelmezes(Elem(kivonat, u"paymentDate"_s).trimmed());
        if (!esedekesseg.isValid())
            esedekesseg = teljesites;
        const Decimal netto = Szam(kivonat, u"invoiceNetAmount"_s);
        const Decimal nettoBase = Szam(kivonat, u"invoiceNetAmountHUF"_s);
        // The rate is 1 for HUF and FT. For other currencies it is worked out from the two net
        // amounts: 100 EUR and 39512.5 HUF give 395.125. A net amount of zero gives no quotient,
        // so 0 is stored, and BejovoszamlaFeldolgozas later reads the rate from the invoice
        // itself.
        Decimal arfolyam(1);
        if (deviza != u"HUF"_s && deviza != u"FT"_s)
            arfolyam = netto.IsZero() ? Decimal(0) : Kerekites(8, nettoBase / netto);

        const QString cimke = u"Bizonylatszám "_s + szam + u", "_s;
        // matchid and ugyfelid start at 0, meaning no match, until PartnerParositas sets them. The
        // braced list is evaluated from left to right, so cut texts are noted in the order of the
        // columns. The last value is the uncut number.
        LekerdezesFuttatas(db,
                           u"insert into "_s + FejTabla()
                               + u" (id, matchid, ugyfelid, adoszam, ugyfelnev, zododoszam, fizmodkod, fizetesimod, "
                                 "kelt, teljesites, esedekesseg, devizanem, arfolyam, netto, afa, nettobase, afabase, "
                                 "navzododoszam) values (?, 0, 0, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                           {sorszam + 1, SzovegErtek(levagasok.Vag(adoszam, kAdoszamHossz, cimke + u"adószám"_s)),
                            SzovegErtek(levagasok.Vag(nev, kNevHossz, cimke + u"partner neve"_s)),
                            SzovegErtek(levagasok.Vag(szam, kSzamHossz, cimke + u"bizonylatszám"_s)),
                            SzovegErtek(levagasok.Vag(fizmod, kFizmodHossz, cimke + u"fizetési mód"_s)), Datum(kelt),
                            Datum(teljesites), Datum(esedekesseg),
                            SzovegErtek(levagasok.Vag(deviza, kDevizaHossz, cimke + u"pénznem"_s)),
                            arfolyam.ToVariant(), netto.ToVariant(), Szam(kivonat, u"invoiceVatAmount"_s).ToVariant(),
                            nettoBase.ToVariant(), Szam(kivonat, u"invoiceVatAmountHUF"_s).ToVariant(),
                            SzovegErtek(szam)});
        // Raised only after a successful insert, so it is both the last id given and the number of
        // rows stored.
        ++sorszam;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The order of the three statements matters: the partner is found first, the recorded invoice is
// looked up by that partner, and the matched rows are deleted last. Partners are compared by the
// first eight characters of the tax number, so 12345676 finds 12345676-2-41. Rows without a tax
// number keep ugyfelid 0.
void PartnerParositas(QSqlDatabase db)
{
    try {
        // A partner that is not deleted first, as with products.
        LekerdezesFuttatas(db, u"update "_s + FejTabla()
                                   + u" h set ugyfelid = coalesce((select u.id from ugyfel u "
                                     "where left(btrim(u.adoszam), 8) = left(btrim(h.adoszam), 8) and "_s
                                   + MagyarorszagSQLFeltetel(u"u"_s)
                                   + u" order by u.torolt nulls first, u.id limit 1), 0) "
                                     "where length(btrim(coalesce(h.adoszam, ''))) > 0"_s);
        // Compares the number as cut to the column length, without regard to case. Rows without a
        // partner are left out, since a number alone does not identify an invoice.
        LekerdezesFuttatas(db, u"update "_s + FejTabla()
                                   + u" h set matchid = coalesce((select b.id from bejovozododo b "
                                     "where b.ugyfelid = h.ugyfelid and lower(b.zododoszam) = lower(h.zododoszam) "
                                     "order by b.id limit 1), 0) where h.ugyfelid > 0"_s);
        // What remains is not recorded yet as far as the match can tell. The ids of the other rows
        // do not change, so gaps are normal.
        LekerdezesFuttatas(db, u"delete from "_s + FejTabla() + u" where matchid > 0"_s);
    } catch (const AdatbazisHiba&) {
        // The rows stay unmatched.
    }
}

// Takes "3" out of "availablePage:3". Any other result gives a null string, whose conversion to a
// number fails, and the import treats that as an error.
QString ElsoOldalSzam(const QString& eredmeny)
{
    const QString elotag = u"availablePage:"_s;
    return eredmeny.startsWith(elotag, Qt::CaseInsensitive) ? eredmeny.mid(elotag.size()).trimmed() : QString();
}

// Returns a reference, so the "not found" value has to be static too; a temporary would be gone by
// the time the caller reads it. The keys are upper case, and Mee converts the code before asking.
const QString& EgysegMee(const QString& kod)
{
    static const QHash<QString, QString> t{
        {u"PIECE"_s, u"db"_s},        {u"KILOGRAM"_s, u"kg"_s},  {u"TON"_s, u"tonna"_s},      {u"KWH"_s, u"kWh"_s},
        {u"DAY"_s, u"nap"_s},         {u"HOUR"_s, u"óra"_s},     {u"MINUTE"_s, u"perc"_s},    {u"MONTH"_s, u"hónap"_s},
        {u"LITER"_s, u"liter"_s},     {u"KILOMETER"_s, u"km"_s}, {u"CUBIC_METER"_s, u"m3"_s}, {u"METER"_s, u"m"_s},
        {u"LINEAR_METER"_s, u"fm"_s}, {u"CARTON"_s, u"kart."_s}, {u"PACK"_s, u"csom."_s}};
    static const QString nincs;
    const auto it = t.find(kod);
    return it == t.end() ? nincs : it.value();
}

QString Mee(const QString& sor)
{
    const QString kod = Elem(sor, u"unitOfMeasure"_s).toUpper().trimmed();
    QString mee = EgysegMee(kod);
    if (mee.isEmpty()) {
        if (kod == u"OWN"_s) {
            mee = Szoveg(sor, u"unitOfMeasureOwn"_s);
            // Only the part before the first slash is kept: "db/csomag" gives "db".
            if (mee.contains(u'/'))
                mee = mee.section(u'/', 0, 0).trimmed();
        } else {
            // A code without a translation is used as it came; the caller cuts it to the column
            // length.
            mee = kod;
        }
    }
    // Covers an absent unit, an empty own unit and one that begins with a slash.
    return mee.isEmpty() ? u"-"_s : mee;
}

// Accepts both XML spellings of true, in any case. An empty text is false, so an element that is
// not given counts as not set.
bool Igaz(const QString& s)
{
    const QString t = s.trimmed().toUpper();
    return t == u"1"_s || t == u"TRUE"_s;
}

// The exemption case of a line without a VAT rate; 0 when none is known.
int MentessegEset(const QString& sor)
{
    // Candidates are collected in a fixed order, and the first one that GetAfaCaseReasonID knows
    // decides. An unrecognised code therefore does not stop a later element from giving the case.
    QStringList jeloltek;
    if (VanElem(sor, u"vatExemption"_s)) {
        // Read inside its own parent, because vatOutOfScope has a case element too.
        const QString eset = Elem(Elem(sor, u"vatExemption"_s), u"case"_s).trimmed().toUpper();
        // An exemption without a usable code is taken as AAM, which is case 1.
        jeloltek << (eset.isEmpty() || eset == u"UNKNOWN"_s ? u"AAM"_s : eset);
    }
    if (VanElem(sor, u"vatOutOfScope"_s)) {
        // The element can hold a plain true or a case element. True and UNKNOWN both become ATK,
        // case 7; an empty case stays empty and is passed over in the loop below.
        const QString ertek = Elem(sor, u"vatOutOfScope"_s);
        const QString eset = Elem(ertek, u"case"_s).trimmed().toUpper();
        jeloltek << (Igaz(ertek) || eset == u"UNKNOWN"_s ? u"ATK"_s : eset);
    }
    if (Igaz(Elem(sor, u"vatDomesticReverseCharge"_s)))
        jeloltek << u"FAD"_s;
    // The content is itself the code, for example TRAVEL_AGENCY for case 14. The lookup ignores
    // case, so it is not converted here.
    if (VanElem(sor, u"marginSchemeIndicator"_s))
        jeloltek << Elem(sor, u"marginSchemeIndicator"_s).trimmed();
    if (Igaz(Elem(sor, u"noVatCharge"_s)))
        jeloltek << u"NFA"_s;
    // The presence of the element is enough, and it leads to the same case 18 as noVatCharge.
    if (VanElem(sor, u"vatAmountMismatch"_s))
        jeloltek << u"NFA"_s;
    for (const QString& kod : jeloltek)
        if (const int eset = GetAfaCaseReasonID(QString(), kod))
            return eset;
    return 0;
}

// The rate is looked up as a whole percentage, so small differences from the calculation in
// TetelOlvasas disappear: 27.03 is searched as 27. When nothing is found, a 0 % rate is searched
// instead.
int AfakodKulcshoz(QSqlDatabase db, const Decimal& kulcs)
{
    TAfakulcsAdat a = AfakulcsKeresese(db, EgeszreKerekites(kulcs).ToString(0), false);
    if (a.Id == 0)
        a = AfakulcsKeresese(db, u"0"_s, true);
    return a.Id;
}

// An id of 0 means that no product or VAT rate was found.
struct TetelSor {
    QString termeknev, mee;
    int termekId = 0, afakod = 0;
    Decimal mennyiseg, egysegarNetto, egysegarBrutto, netto, afa, brutto;
};

// Reads one line element into a row. The invoice category decides whether net and tax are read or
// worked out from the gross amount, and the currency and version decide which elements are used.
// Product and VAT rate are looked up in the database on the way, so a database error ends the
// processing of the whole invoice.
TetelSor TetelOlvasas(QSqlDatabase db, const QString& sor, bool forint, bool egyszerusitett, const QString& verzio,
                      int mennyisegTizedes, Levagasok& levagasok)
{
    TetelSor t;
    QString nev = Szoveg(sor, u"lineDescription"_s);
    if (nev.isEmpty())
        nev = u"Általános termék/szolgáltatás"_s;
    // Cut before the search, so the product is looked up by the same text that the line stores.
    t.termeknev = levagasok.Vag(nev, kTermeknevHossz, u"Megnevezés"_s);
    QSqlQuery q = LekerdezesFuttatas(db,
                                     u"select id from termek where lower(megnevezes) = lower(?) "
                                     "order by torolt nulls first, id limit 1"_s,
                                     {t.termeknev});
    if (q.next())
        t.termekId = q.value(0).toInt();
    t.mee = levagasok.Vag(Mee(sor), kMeeHossz, u"Mennyiségi egység"_s);

    const QString mennyiseg = Elem(sor, u"quantity"_s).trimmed();
    // Without a quantity the line counts as one unit, so the unit price equals the amount.
    if (mennyiseg.isEmpty()) {
        t.mennyiseg = Decimal(1);
    } else {
        const Decimal m = NAVSzamErtelmezes(mennyiseg);
        t.mennyiseg = Kerekites(mennyisegTizedes, m);
        // A small quantity (0.004 kg) keeps its own value rather than becoming 0 and losing its amounts.
        if (t.mennyiseg.IsZero())
            t.mennyiseg = Kerekites(6, m);
    }

    // For these versions the line amounts are read from the elements without the HUF suffix even
    // on a forint invoice.
    const bool regiVerzio = verzio == u"1.0"_s || verzio == u"1.1"_s;
    bool mentes = false;
    Decimal kulcs;
    if (egyszerusitett) {
        const QString tartalom
            = Elem(sor, regiVerzio || verzio == u"2.0"_s ? u"lineVatContent"_s : u"vatContent"_s).trimmed();
        Decimal c;
        // An absent rate and a rate of zero are different things: the first makes the line exempt,
        // with its case read from other elements, while the second ends up as case 19 below.
        if (tartalom.isEmpty()) {
            mentes = true;
        } else {
            c = NAVSzamErtelmezes(tartalom);
            // The content is the share of tax within the gross amount, so it has to be converted
            // to a rate on the net amount. For 0.2126 this is 21.26 / 78.74 * 100, which rounds to
            // 27.00.
            if (!c.IsZero())
                kulcs = Kerekites(2, c * Decimal(100) / (Decimal(100) - c * Decimal(100)) * Decimal(100));
        }
        t.brutto = Kerekites(
            2, Szam(sor, forint && !regiVerzio ? u"lineGrossAmountSimplifiedHUF"_s : u"lineGrossAmountSimplified"_s));
        // The net amount is the remainder after the rounded tax, so the two add up to the gross:
        // 127.00 with 0.2126 gives a tax of 27.00 and a net of 100.00.
        t.afa = Kerekites(2, t.brutto * c);
        t.netto = Kerekites(2, t.brutto - t.afa);
    } else {
        const QString szazalek = Elem(sor, u"vatPercentage"_s).trimmed();
        if (szazalek.isEmpty())
            mentes = true;
        else
            kulcs = Kerekites(2, NAVSzamErtelmezes(szazalek) * Decimal(100));
        t.netto = Szam(sor, forint && !regiVerzio ? u"lineNetAmountHUF"_s : u"lineNetAmount"_s);
        const QString afa = Elem(sor, forint ? u"lineVatAmountHUF"_s : u"lineVatAmount"_s).trimmed();
        // An exempt line gets no tax even if the element holds an amount. Without an amount the
        // tax is calculated from the net, which is why the net is rounded only afterwards.
        if (mentes)
            t.afa = Decimal(0);
        else if (afa.isEmpty())
            t.afa = t.netto * kulcs / Decimal(100);
        else
            t.afa = NAVSzamErtelmezes(afa);
        t.netto = Kerekites(2, t.netto);
        t.afa = Kerekites(2, t.afa);
        // Added from the rounded parts, so net and tax match the gross to the last digit.
        t.brutto = Kerekites(2, t.afa + t.netto);
    }

    // An exempt line looks for a rate by its case, a rate above zero by its percentage, and an
    // explicit 0 % by case 19. When nothing suitable exists afakod stays 0.
    if (mentes) {
        const int eset = MentessegEset(sor);
        t.afakod = eset ? AfaKodNavCasehez(db, eset) : 0;
    } else if (!kulcs.IsZero()) {
        t.afakod = AfakodKulcshoz(db, kulcs);
    } else {
        t.afakod = AfaKodNavCasehez(db, 19);
    }
    // Guards the division; with a zero quantity both unit prices stay 0. Otherwise 100 for 3 units
    // gives 33.3333.
    if (!t.mennyiseg.IsZero()) {
        t.egysegarNetto = Kerekites(4, t.netto / t.mennyiseg);
        t.egysegarBrutto = Kerekites(4, t.brutto / t.mennyiseg);
    }
    return t;
}

// Shows a single message for all the cuts and nothing when there were none. A non-empty elotte has
// to end with its own line break, because the first note follows it directly.
void LevagasJelentes(const QString& elotte, const Levagasok& l)
{
    if (!l.sorok.isEmpty())
        FigyelmeztetoUzenet(kLevagasCim + u'\r' + elotte + l.sorok.join(u'\r'));
}

} // namespace

// Works only once BejovoZododoImport has created the table in the same session. The ids follow the
// order of the download.
QString NAVZododoFejImportSql()
{
    return u"select * from "_s + FejTabla() + u" order by id"_s;
}

// The table is created by BejovoszamlaFeldolgozas and holds the lines of the invoice processed
// last.
QString NAVZododoTetelImportSql()
{
    return u"select * from "_s + TetelTabla() + u" order by fejid, id"_s;
}

// Unpacks in blocks of 64 KB and succeeds only when zlib reports the end of the stream, which for
// gzip includes its checksum and length. On failure ki is empty. The two arrays have to be
// separate objects, since ki is cleared before be is read.
bool GzipKitomorites(const QByteArray& be, QByteArray& ki, qsizetype korlat)
{
    ki.clear();
    z_stream z{};
    // 16 + the window bits: a gzip header is expected.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        return false;
    // zlib declares the input pointer without const by default, but inflate only reads from it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(be.constData()));
    z.avail_in = static_cast<uInt>(be.size());
    char puffer[65536];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(puffer);
        z.avail_out = sizeof puffer;
        r = inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END)
            break;
        // avail_out is what inflate left free in the buffer, so the difference is what this round
        // produced.
        const qsizetype kapott = qsizetype(sizeof puffer - z.avail_out);
        // Checked before appending, so ki never grows past korlat; a result of exactly that size
        // is still accepted. The error code only serves to miss Z_STREAM_END below.
        if (ki.size() + kapott > korlat) {
            r = Z_MEM_ERROR;
            break;
        }
        ki.append(puffer, kapott);
        if (r == Z_OK && kapott == 0 && z.avail_in == 0) {
            r = Z_DATA_ERROR; // cut short
            break;
        }
    }
    // The ways out of the loop all meet here, so the zlib state is released on errors too.
    inflateEnd(&z);
    if (r != Z_STREAM_END)
        ki.clear();
    return r == Z_STREAM_END;
}

// Returns true only when the header table holds at least one invoice that is not recorded yet;
// every other way out shows a warning. After a failed page the rows of the earlier pages stay in
// the table, so callers have to go by the result and not by the content.
bool BejovoZododoImport(NavKliens& kliens, const QDate& keltTol, const QDate& keltIg, const QDate& teljesitesTol,
                        const QDate& teljesitesIg)
{
    if (!FuncXMLKULDOInit(kliens, true)) {
        FigyelmeztetoUzenet(u"Ez a funkció csak NAV bekötés esetén használható!"_s);
        return false;
    }
    // Has to come before the first query, because the digests are inserted while a page is being
    // processed.
    if (!FejTablaLetrehozas(kliens.db)) {
        FigyelmeztetoUzenet(u"A bejövő számlák lekérdezésének előkészítése nem sikerült, próbálja újra!"_s);
        return false;
    }
    QString feltetel = u"<dateFrom>"_s + ISODatum(keltTol) + u"</dateFrom><dateTo>"_s + ISODatum(keltIg)
                       + u"</dateTo>"_s;
    // Remembered only for the error message, which then advises against filtering by delivery
    // date.
    const bool szallitasSzerint = teljesitesTol.isValid() || teljesitesIg.isValid();
    if (teljesitesTol.isValid())
        feltetel += u"<deliveryFrom>"_s + ISODatum(teljesitesTol) + u"</deliveryFrom>"_s;
    if (teljesitesIg.isValid())
        feltetel += u"<deliveryTo>"_s + ISODatum(teljesitesIg) + u"</deliveryTo>"_s;

    int sorszam = 0;
    Levagasok levagasok;
    // The counter and the notes are captured by reference, so ids and cut texts run on from page
    // to page.
    const auto felvetel = [&](const QString& kivonat) {
        return KivonatFelvetel(kliens.db, kivonat, sorszam, levagasok);
    };
    // The number of pages is taken from each answer again, so the loop follows a total that
    // changes during the download. With three pages it asks for 1, 2 and 3; with none it stops
    // after the first answer.
    for (int oldal = 1;; ++oldal) {
        const QString eredmeny = FuncXMLKULDO(kliens, QueryInvoiceDigestHivas(feltetel, oldal, felvetel)).eredmeny;
        if (eredmeny == u"POSTERROR"_s) {
            FigyelmeztetoUzenet(u"A bejövő számlák lementése nem sikerült!"_s);
            return false;
        }
        bool szam = false;
        const int oldalak = ElsoOldalSzam(eredmeny).toInt(&szam);
        // Whatever is not a page count is a failed query. Sending errors have already been handled
        // above with their own message.
        if (!szam) {
            QString uzenet = u"A bejövő számlák letöltése nem sikerült!"_s;
            if (szallitasSzerint)
                uzenet += u"\r\nKözponti NAV adatbázis karbantartása miatt a bejövő számlák online letöltésénél "
                          "lassulás tapasztalható! A lassulás elkerülése érdekében csak a kelte dátumra szűrjön és "
                          "ideiglenesen ne használja a teljesítés dátumra való szűrést!"_s;
            FigyelmeztetoUzenet(uzenet);
            return false;
        }
        if (oldal >= oldalak)
            break;
    }
    LevagasJelentes(QString(), levagasok);
    // Separates an empty period from one whose invoices are all recorded, which is only known
    // after the matching below.
    if (sorszam == 0) {
        FigyelmeztetoUzenet(u"A megadott időszakban nincs letölthető bejövő számla!"_s);
        return false;
    }
    PartnerParositas(kliens.db);
    int maradt = 0;
    try {
        maradt = RekordokSzama(kliens.db, u"id"_s, FejTabla(), QString());
    } catch (const AdatbazisHiba&) {}
    if (maradt == 0) {
        FigyelmeztetoUzenet(u"A megadott időszakban nincs olyan letölthető bejövő számla, ami ne lenne rögzítve!"_s);
        return false;
    }
    return true;
}

// Turns the invoice XML into rows of the line table and completes the header row. A header row
// that cannot be found or read gives false without a message; the later failures warn the user
// first.
bool BejovoszamlaFeldolgozas(QSqlDatabase db, int fejId, const QByteArray& invoiceData, const QString& verzio,
                             const QString& tomoritett, int mennyisegTizedes)
{
    QString partner, szam, deviza;
    Decimal arfolyam;
    try {
        QSqlQuery fej = PontosLekerdezes(db);
        LekerdezesFuttatas(
            fej, u"select ugyfelnev, zododoszam, devizanem, arfolyam from "_s + FejTabla() + u" where id = ?"_s,
            {fejId});
        if (!fej.next())
            return false;
        partner = fej.value(0).toString();
        szam = fej.value(1).toString();
        deviza = fej.value(2).toString();
        arfolyam = Decimal::FromVariant(fej.value(3));
    } catch (const AdatbazisHiba&) {
        return false;
    }
    // Put together in advance, as both failure branches below need it.
    const QString kihagyas = u"A bejövő számla feldolgozása nem sikerült, így kihagyásra került:\rPartner neve: "_s
                             + partner + u"\rBizonylatszám: "_s + szam;
    const bool forint = deviza.toUpper() == u"HUF"_s;

    // The line table first, so a skipped invoice never shows the lines of the one before.
    try {
        TempTablaTorles(db, kBejovoTetelTabla);
        // The identity comes along, so the rows get their ids without the insert naming them.
        // Foreign keys are not copied by LIKE, so fejid can hold an id of the temporary header
        // table.
        LekerdezesFuttatas(db, u"create temp table "_s + TetelTabla()
                                   + u" (like bejovozododotetel including defaults including identity)"_s);
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(kihagyas);
        return false;
    }
    // The copy is implicitly shared, and clearing it during unpacking does not touch invoiceData.
    QByteArray adat = invoiceData;
    const QString t = tomoritett.trimmed().toUpper();
    if (t == u"TRUE"_s || t == u"1"_s) {
        if (!GzipKitomorites(invoiceData, adat)) {
            FigyelmeztetoUzenet(u"A számla adatszolgáltást annak kiállítója betömörítette, de a kitömörítés nem "
                                "sikerült!"_s);
            return false;
        }
    }
    const QString xml = QString::fromUtf8(adat);

    Levagasok levagasok;
    try {
        // Lines and header change together: a failure leaves the line table empty.
        AdatbazisTranzakcio tr(db);
        // Only the number to be stored loses its line breaks; navzododoszam stays as NAV sent it.
        const QString ujSzam = SortoresekCsereje(szam).trimmed();
        // Zero comes from a digest in a foreign currency whose net amount was zero.
        if (arfolyam.IsZero())
            arfolyam = Szam(xml, u"exchangeRate"_s);
        LekerdezesFuttatas(db, u"update "_s + FejTabla() + u" set zododoszam = ?, arfolyam = ? where id = ?"_s,
                           {SzovegErtek(ujSzam), arfolyam.ToVariant(), fejId});
        const bool egyszerusitett = Elem(xml, u"invoiceCategory"_s).trimmed().toUpper() == u"SIMPLIFIED"_s;
        Decimal nettoOssz, afaOssz;
        // The loop depends on each call taking the line it returns out of sorok; an empty result
        // ends it.
        QString sorok = Elem(xml, u"invoiceLines"_s);
        while (true) {
            const QString sor = ReadTagFromStrExtended(sorok, u"<line>"_s, true);
            if (sor.trimmed().isEmpty())
                break;
            const TetelSor s = TetelOlvasas(db, sor, forint, egyszerusitett, verzio, mennyisegTizedes, levagasok);
            // Only a line with neither quantity nor amounts is left out: discounts and
            // corrections without quantity keep the lines adding up to the invoice.
            if (s.mennyiseg.IsZero() && s.netto.IsZero() && s.afa.IsZero())
                continue;
            LekerdezesFuttatas(db,
                               u"insert into "_s + TetelTabla()
                                   + u" (fejid, termekid, termeknev, mee, mennyiseg, egysegarnetto, egysegarbrutto, "
                                     "netto, afa, brutto, afakod, szazalekbanlevonhato) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 100)"_s,
                               {fejId, s.termekId, SzovegErtek(s.termeknev), SzovegErtek(s.mee),
                                s.mennyiseg.ToVariant(), s.egysegarNetto.ToVariant(), s.egysegarBrutto.ToVariant(),
                                s.netto.ToVariant(), s.afa.ToVariant(), s.brutto.ToVariant(), s.afakod});
            // The lines left out above have no net or tax, so the sums lose nothing through them.
            nettoOssz += s.netto;
            afaOssz += s.afa;
        }
        // Net and tax of a simplified invoice are worked out line by line, so the header amounts
        // from the digest are replaced by the sums of the lines. The base amounts are the sums
        // times the rate: 100.00 at 390.5 gives 39050.00.
        if (egyszerusitett)
            LekerdezesFuttatas(
                db, u"update "_s + FejTabla() + u" set netto = ?, nettobase = ?, afa = ?, afabase = ? where id = ?"_s,
                {Kerekites(2, nettoOssz).ToVariant(), Kerekites(2, arfolyam * nettoOssz).ToVariant(),
                 Kerekites(2, afaOssz).ToVariant(), Kerekites(2, arfolyam * afaOssz).ToVariant(), fejId});
        tr.commit();
    } catch (const std::exception&) {
        // The transaction object has already been destroyed when the handler runs, so no
        // transaction is held open while the user reads the message.
        FigyelmeztetoUzenet(kihagyas);
        return false;
    }
    // Shown only after the commit; for a skipped invoice the cut texts are of no interest.
    LevagasJelentes(u"Partner neve: "_s + partner + u"\rBizonylatszám: "_s + szam + u'\r', levagasok);
    return true;
}

// Builds the query for one header row. If the row cannot be read, number and tax number stay empty
// and the query is built with those. The callback captures by value because it runs after this
// function has returned; the copied QSqlDatabase still refers to the same connection.
NavHivas BejovoQueryInvoiceDataHivas(QSqlDatabase db, int fejId, int mennyisegTizedes)
{
    QString szam, adoszam;
    try {
        // Prefers the uncut number, since NAV would not find an invoice by a shortened one.
        QSqlQuery q = LekerdezesFuttatas(
            db, u"select coalesce(navzododoszam, zododoszam), adoszam from "_s + FejTabla() + u" where id = ?"_s,
            {fejId});
        if (q.next()) {
            szam = q.value(0).toString();
            adoszam = q.value(1).toString();
        }
    } catch (const AdatbazisHiba&) {}
    return QueryInvoiceDataBejovoHivas(
        szam, adoszam, [db, fejId, mennyisegTizedes](const QByteArray& adat, bool tomoritett, const QString& verzio) {
            return BejovoszamlaFeldolgozas(db, fejId, adat, verzio, tomoritett ? u"true"_s : u"false"_s,
                                           mennyisegTizedes);
        });
}

// Needs a header row made by BejovoZododoImport on the same connection. Only the result "1" counts
// as success, so sending errors and failed processing look the same to the caller.
bool BejovoZododoLetoltes(NavKliens& kliens, int fejId, int mennyisegTizedes)
{
    return FuncXMLKULDO(kliens, BejovoQueryInvoiceDataHivas(kliens.db, fejId, mennyisegTizedes)).eredmeny == u"1"_s;
}
