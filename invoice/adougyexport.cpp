/*
 * Exports the invoices chosen by a filter from the database into one XML file for the tax audit.
 * AdougyXmlKeszites builds the query, runs through the rows once for the count, the dates and the
 * first and last number, then rewinds and has Szamla write each invoice. Szamla hands the current
 * row and a shared XmlIro to one function per section, so the order of calls is the order of
 * elements. Tetelek must run before Zaradekok and the VAT summary, because it collects in
 * SzamlaJelzok what they print. The document grows in memory and reaches the disk only after the
 * database work has succeeded.
 */
#include "invoice/adougyexport.h"

#include <QLocale>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/beallitasok.h"
#include "core/decimal.h"
#include "core/lekerdezes.h"
#include "core/szamrutinok.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"
#include "core/xmlszoveg.h"
#include "nav/adoszamellenorzes.h"
#include "nav/cimszetbontas.h"

using namespace Qt::StringLiterals;

namespace {

const QString SemaNevter = u"http://schemas.nav.gov.hu/2013/szamla"_s;
const QString XsNevter = u"http://www.w3.org/2001/XMLSchema"_s;

// An append-only buffer of UTF-8 lines ending in CRLF. It does not check nesting: callers must
// pair Nyit with Zar and pass the indentation themselves.
class XmlIro {
public:
    void Sor(int behuzas, const QString& szoveg)
    {
        m_xml += QString(behuzas, u' ').toUtf8() + szoveg.toUtf8() + "\r\n";
    }
    void Nyit(int behuzas, const QString& elem) { Sor(behuzas, u"<"_s + elem + u">"_s); }
    void Zar(int behuzas, const QString& elem) { Sor(behuzas, u"</"_s + elem + u">"_s); }
    // The value must already be fit for element content.
    void Elem(int behuzas, const QString& elem, const QString& ertek)
    {
        Sor(behuzas, u"<"_s + elem + u">"_s + ertek + u"</"_s + elem + u">"_s);
    }
    // Text from the database or typed by users belongs here and not in Elem, which writes its
    // value as it stands.
    void Szoveg(int behuzas, const QString& elem, const QString& ertek)
    {
        Elem(behuzas, elem, NAVSzovegTisztitas(ertek));
    }
    // Amounts, quantities and rates all share the digit setting of 2.
    void Szam(int behuzas, const QString& elem, const Decimal& ertek)
    {
        Elem(behuzas, elem, VesszoPontra(SzamFormazasEgyszeru(2, ertek)));
    }
    void Datum(int behuzas, const QString& elem, const QVariant& ertek)
    {
        Elem(behuzas, elem, ISODatum(ertek.toDate()));
    }
    const QByteArray& Xml() const { return m_xml; }

private:
    QByteArray m_xml;
};

// Dropping the carriage returns makes both line-end styles split alike. Blank lines are kept, so
// line indexes stay true to the text, and an empty text gives one empty line.
QStringList Sorok(const QString& szoveg)
{
    QStringList sorok = QString(szoveg).remove(u'\r').split(u'\n');
    return sorok;
}

Decimal D(const QSqlQuery& q, const char* mezo)
{
    return Decimal::FromVariant(q.value(QString::fromLatin1(mezo)));
}

// A NULL column reads as an empty string, which is why callers test for emptiness only.
QString S(const QSqlQuery& q, const char* mezo)
{
    return q.value(QString::fromLatin1(mezo)).toString();
}

// One party of the invoice while its data is gathered. cim is derived from irsz, varos and utca,
// so it must be filled after their fallbacks have been applied.
struct Fel {
    QString adoszam, euAdoszam, irsz, varos, utca, nyilvSzam;
    CimReszek cim;
};

const QStringList& NyilvCimkek()
{
    static const QStringList c{u"Nyilvántartásiszám"_s,
                               u"Nyilvántartási szám"_s,
                               u"Nyilván. szám"_s,
                               u"Nyilvánt. szám"_s,
                               u"Nyilv. szám"_s,
                               u"Ny.sz."_s,
                               u"Nysz."_s,
                               u"EV szám"_s,
                               u"EV-szám"_s};
    return c;
}

// Differs from AdoszamCimkek(): the tax-audit file knows no "NIF" or "NIP" label.
const QStringList& AdoCimkek()
{
    static const QStringList c{u"Adószám"_s,     u"Tax number"_s, u"Steuernummer"_s, u"Numéro de taxation"_s,
                               u"Partita IVA"_s, u"Cod fiscal"_s, u"Daňové ID"_s,    u"Porezni broj"_s};
    return c;
}

// The first label of the list that yields a value on the line.
QString CimkeKeresese(const QString& sor, const QStringList& cimkek, bool tomor, QString* talalt = nullptr)
{
    // The order of the labels decides, not their place on the line. talalt is written only on a
    // hit.
    for (const QString& c : cimkek) {
        const QString ertek = GetAdoszamFromString(sor, c, tomor).trimmed();
        if (!ertek.isEmpty()) {
            if (talalt)
                *talalt = c;
            return ertek;
        }
    }
    return {};
}

// Label searches on one line of a party's text; a value found on an earlier line stays.
void CimkekSoron(QString sor, Fel& f, bool nyilv)
{
    if (nyilv && f.nyilvSzam.isEmpty())
        f.nyilvSzam = CimkeKeresese(sor, NyilvCimkek(), false);
    if (f.euAdoszam.isEmpty()) {
        QString cimke;
        f.euAdoszam = CimkeKeresese(sor, EUAdoszamCimkek(), true, &cimke);
        // So that "Adószám" does not match inside "Eu adószám".
        if (!f.euAdoszam.isEmpty()) {
            // sor is a copy, so cutting the label leaves the caller's line intact. Only the label
            // goes; the number stays on the line.
            const qsizetype i = sor.indexOf(cimke, 0, Qt::CaseInsensitive);
            if (i >= 0)
                sor.remove(i, cimke.size());
        }
    }
    if (f.adoszam.isEmpty())
        f.adoszam = CimkeKeresese(sor, AdoCimkek(), false);
}

// cimSor is the zero-based index of the line with postal code and town, and the line after it is
// the street. The label search runs on these two lines as well as on the rest.
void CimSorok(const QStringList& sorok, int cimSor, Fel& f, bool nyilv)
{
    for (int i = 0; i < sorok.size(); ++i) {
        const QString& sor = sorok[i];
        if (i == cimSor) {
            // "1051 Budapest, Magyarország" gives irsz "1051" and varos "Budapest". A line without
            // a blank is taken as the town alone, and irsz stays empty for the caller to fill.
            const qsizetype b = sor.indexOf(u' ');
            const QString varos = b < 0 ? sor : sor.mid(b + 1);
            if (b >= 0)
                f.irsz = sor.left(b).trimmed();
            f.varos = varos.section(u',', 0, 0).trimmed();
        } else if (i == cimSor + 1) {
            f.utca = sor.trimmed();
        }
        CimkekSoron(sor, f, nyilv);
    }
}

// Trimmed after the cut, so a blank left at the edge by cutting goes too.
QString Vag20(const QString& s)
{
    return s.left(20).trimmed();
}

// Fewer than four characters cannot be a usable code here: "123" becomes "0000", while "1051"
// stays.
QString IrszIgazitas(const QString& irsz)
{
    return irsz.size() > 3 ? irsz.left(10).trimmed() : u"0000"_s;
}

// The three indents are separate because the callers use different ones. Postal code, town and
// street name are written in every case, with "-" for a missing street name; the remaining parts
// are left out when empty.
void CimBlokk(XmlIro& x, int nyitas, int gyerek, int zaras, const Fel& f)
{
    x.Nyit(nyitas, u"cim"_s);
    x.Szoveg(gyerek, u"iranyitoszam"_s, f.irsz);
    x.Szoveg(gyerek, u"telepules"_s, f.varos);
    const auto hanemUres = [&](const char* elem, const QString& ertek) {
        if (!ertek.isEmpty())
            x.Szoveg(gyerek, QString::fromLatin1(elem), ertek);
    };
    hanemUres("kerulet", f.cim.kerulet);
    x.Szoveg(gyerek, u"kozterulet_neve"_s, f.cim.kozteruletNeve.isEmpty() ? u"-"_s : f.cim.kozteruletNeve);
    hanemUres("kozterulet_jellege", f.cim.kozteruletJellege);
    hanemUres("hazszam", f.cim.hazszam);
    hanemUres("epulet", f.cim.epulet);
    hanemUres("lepcsohaz", f.cim.lepcsohaz);
    hanemUres("szint", f.cim.emelet);
    hanemUres("ajto", f.cim.ajto);
    x.Zar(zaras, u"cim"_s);
}

// Expects the name in upper case. The leading blank keeps the marks from matching inside a word,
// and " EV" counts only at the end, so "PÉLDA EV" matches but "PÉLDA EVELIN" does not.
bool EgyeniVallalkozo(const QString& nevNagy)
{
    return nevNagy.contains(u" E.V."_s) || nevNagy.contains(u" EGYÉNI VÁLLALKOZÓ"_s) || nevNagy.endsWith(u" EV."_s)
           || nevNagy.endsWith(u" EV"_s);
}

// One side's split address from its CIMBONTAS columns ("kiall_..." or "vevo_...").
void BontottCim(const QSqlQuery& q, const QString& elotag, Fel& f)
{
    // Joins prefix and field, so "kiall_" and "irsz" read the column kiall_irsz. The registration
    // number has no such column; Kibocsato searches the text for it.
    const auto m = [&](const char* mezo) { return q.value(elotag + QString::fromLatin1(mezo)).toString(); };
    f.irsz = m("irsz");
    f.varos = m("varos");
    f.utca = m("utca");
    f.adoszam = m("adoszam");
    f.euAdoszam = m("euadoszam");
}

void Kibocsato(XmlIro& x, const QSqlDatabase& db, const QSqlQuery& q)
{
    Fel f;
    const QStringList sorok = Sorok(S(q, "kiallitoadatok"));
    // "T" selects the split columns. An invoice with no cimbontas row reads as empty here and
    // takes the text route.
    if (S(q, "kialladatok") == u"T"_s) {
        BontottCim(q, u"kiall_"_s, f);
        for (const QString& sor : sorok) {
            if (!f.nyilvSzam.isEmpty())
                break;
            f.nyilvSzam = CimkeKeresese(sor, NyilvCimkek(), false);
        }
    } else {
        // With a non-empty CEGNEV_MASODIK_SOR setting the address is expected one line lower, at
        // index 1.
        const int cimSor = GetBeallitasKapcsolattal(db, u"CEGNEV_MASODIK_SOR"_s, {}).isEmpty() ? 0 : 1;
        CimSorok(sorok, cimSor, f, true);
    }
    // A number too short to be real is cleared so that the setting further down can replace it.
    if (f.adoszam.size() < 8)
        f.adoszam.clear();
    f.adoszam = Vag20(f.adoszam);
    f.euAdoszam = Vag20(f.euAdoszam);
    // The setting must be tried before IrszIgazitas, which turns an empty code into "0000" and
    // would hide that it was missing.
    if (f.irsz.isEmpty())
        f.irsz = GetBeallitasKapcsolattal(db, u"CEG_IRSZ"_s, {}).trimmed();
    f.irsz = IrszIgazitas(f.irsz);
    if (f.varos.isEmpty())
        f.varos = GetBeallitasKapcsolattal(db, u"CEG_VAROS"_s, {}).trimmed();
    if (f.varos.isEmpty())
        f.varos = u"-"_s;
    if (f.utca.isEmpty())
        f.utca = GetBeallitasKapcsolattal(db, u"CEG_CIM"_s, {});
    // Split only now, when the town and street from the settings are in place.
    f.cim = CimSzetBontasa(f.irsz, f.varos, f.utca);
    if (f.adoszam.isEmpty()) {
        f.adoszam = GetBeallitasKapcsolattal(db, u"CEG_ADOSZAM"_s, {}).trimmed();
        // The issuer's adoszam element is written unconditionally, so eight zeros stand in when
        // the setting gives no usable number either.
        if (f.adoszam.size() < 8)
            f.adoszam = u"00000000"_s;
    }

    const QString nev = S(q, "kiallitonev");
    // The upper-case copy serves the searches only; the file gets the name as it was stored.
    const QString nevNagy = nev.toUpper();
    x.Nyit(4, u"szamlakibocsato"_s);
    x.Szoveg(6, u"adoszam"_s, f.adoszam);
    if (!f.euAdoszam.isEmpty())
        x.Szoveg(6, u"kozadoszam"_s, f.euAdoszam);
    if (nevNagy.contains(u" (KISADÓZÓ)"_s))
        x.Elem(6, u"kisadozo"_s, u"true"_s);
    x.Szoveg(6, u"nev"_s, nev);
    CimBlokk(x, 6, 8, 6, f);
    if (EgyeniVallalkozo(nevNagy)) {
        x.Elem(6, u"egyeni_vallalkozo"_s, u"true"_s);
        x.Szoveg(6, u"ev_nyilv_tart_szam"_s, f.nyilvSzam.isEmpty() ? u"-"_s : f.nyilvSzam);
        x.Szoveg(6, u"ev_neve"_s, nev);
    }
    x.Zar(4, u"szamlakibocsato"_s);
}

// Unlike the issuer, the buyer has no settings to fall back on: a missing town or street becomes
// "-", and a missing tax number leaves its element out.
void Vevo(XmlIro& x, const QSqlQuery& q)
{
    Fel f;
    if (S(q, "vevoadatok") == u"T"_s) {
        BontottCim(q, u"vevo_"_s, f);
    } else {
        CimSorok(Sorok(S(q, "ugyfeladatok")), 0, f, false);
    }
    f.irsz = IrszIgazitas(f.irsz);
    if (f.varos.isEmpty())
        f.varos = u"-"_s;
    if (f.utca.isEmpty())
        f.utca = u"-"_s;
    f.cim = CimSzetBontasa(f.irsz, f.varos, f.utca);
    // Also guarantees at least eight characters in a non-empty number, which the indexing of the
    // first two below relies on.
    if (f.adoszam.size() < 8)
        f.adoszam.clear();
    // A foreign VAT number written where the tax number stands ("ATU12345678").
    if (!f.adoszam.isEmpty() && f.euAdoszam.isEmpty() && (!f.adoszam[0].isDigit() || !f.adoszam[1].isDigit())) {
        // With "ATU12345678" the first character is no digit, so the value moves over and only
        // kozadoszam is written.
        f.euAdoszam = f.adoszam;
        f.adoszam.clear();
    }
    f.adoszam = Vag20(f.adoszam);
    f.euAdoszam = Vag20(f.euAdoszam);

    x.Nyit(4, u"vevo"_s);
    // Measured again because Vag20 may have shortened the value by trimming. The EU number is
    // measured here for the first time.
    if (f.adoszam.size() > 7)
        x.Szoveg(6, u"adoszam"_s, f.adoszam);
    if (f.euAdoszam.size() > 7)
        x.Szoveg(6, u"kozadoszam"_s, f.euAdoszam);
    x.Szoveg(6, u"nev"_s, S(q, "ugyfelnev"));
    CimBlokk(x, 8, 10, 8, f);
    x.Zar(4, u"vevo"_s);
}

// The fiscal representative named in the issuer's text: "Pénzügyi képviselő:" with the name
// after it (or on the next line), then its tax number and address lines.
void Kepviselo(XmlIro& x, const QSqlQuery& q)
{
    const QString adatok = S(q, "kiallitoadatok");
    const QString cimke = u"PÉNZÜGYI KÉPVISELŐ"_s;
    // A quick way out for issuer texts that do not mention a representative.
    if (!adatok.toUpper().contains(cimke))
        return;
    const QString ismeretlen = u"<ISMERETLEN>"_s;
    Fel f;
    QString nev;
    // nev holds the state of the walk: empty while the label is sought, the ismeretlen marker when
    // the label had no name after it, and the name once known. Lines after the name fill the tax
    // number and the address, in either order. "Pénzügyi képviselő:", "Minta Kft.", "Adószám:
    // 12345678-2-42" thus sets the marker, then the name, then the number.
    for (const QString& sor : Sorok(adatok)) {
        const QString nagy = sor.toUpper();
        if (nev.isEmpty()) {
            if (sor.contains(u':') && Cimresz(nagy, u':').trimmed() == cimke) {
                nev = Ertekresz(sor, u':').trimmed();
                if (nev.isEmpty())
                    nev = ismeretlen;
            }
        } else if (nev == ismeretlen) {
            nev = sor.trimmed();
        } else if (f.adoszam.isEmpty() && nagy.contains(u"ADÓSZÁM"_s)) {
            f.adoszam = Ertekresz(sor, u':').trimmed();
        } else if (f.utca.isEmpty()) {
            f.utca = nagy.contains(u"CÍM"_s) ? Ertekresz(sor, u':').trimmed() : sor.trimmed();
            // "1051 Budapest, Fő utca 1" is taken apart into postal code, town and street. With no
            // blank before the comma that part counts as the postal code, and the town stays
            // empty.
            if (f.utca.contains(u',')) {
                const QString hely = Cimresz(f.utca, u',');
                f.utca = Ertekresz(f.utca, u',');
                f.irsz = hely.contains(u' ') ? Cimresz(hely, u' ') : hely;
                f.varos = hely.contains(u' ') ? Ertekresz(hely, u' ') : QString();
            }
        }
    }
    // Without a tax number, a name and a street the whole block is left out. The marker still
    // standing here means the text ended right after the label.
    if (f.adoszam.isEmpty() || nev.isEmpty() || nev == ismeretlen || f.utca.isEmpty())
        return;
    // Unlike the issuer's and the buyer's, a short postal code stays as it was given.
    f.irsz = f.irsz.isEmpty() ? u"0000"_s : f.irsz.left(10).trimmed();
    if (f.varos.isEmpty())
        f.varos = u"-"_s;
    // The text after the comma keeps its leading blank: the splitter takes it trimmed.
    f.cim = CimSzetBontasa(f.irsz, f.varos, f.utca.trimmed());
    f.adoszam = Vag20(f.adoszam);
    x.Nyit(4, u"kepviselo"_s);
    if (f.adoszam.size() > 7)
        x.Szoveg(6, u"adoszam"_s, f.adoszam);
    x.Szoveg(6, u"nev"_s, nev);
    CimBlokk(x, 6, 10, 6, f);
    x.Zar(4, u"kepviselo"_s);
}

// A first-use date as the workstation writes dates, or as Hungarian users do.
QDate RovidDatum(const QString& szoveg)
{
    const QString s = szoveg.trimmed();
    // The first format that fits wins, so a text that could be read in two ways follows the
    // workstation's setting. An invalid date is returned when none fits.
    for (const QString& formatum : {QLocale::system().dateFormat(QLocale::ShortFormat), u"yyyy.MM.dd."_s,
                                    u"yyyy.MM.dd"_s, u"yyyy. MM. dd."_s, u"yyyy-MM-dd"_s}) {
        const QDate d = QDate::fromString(s, formatum);
        if (d.isValid())
            return d;
    }
    return {};
}

// The new means of transport that a line's note describes.
void KozlekedesiEszkoz(XmlIro& x, const QString& megjegyzes)
{
    QDate forgalomba;
    Decimal henger, teljesitmeny, tavolsag, tomeg, repult, hossz, hajozott;
    bool legiKereskedelmi = false;
    QString tevekenyseg;
    // The tests are independent, so one line may fill several values, and a later matching line
    // overwrites an earlier one.
    for (const QString& sor : Sorok(megjegyzes)) {
        const QString n = sor.toUpper();
        const auto van = [&n](std::initializer_list<const char16_t*> mintak) {
            for (const char16_t* m : mintak)
                if (n.contains(QStringView(m)))
                    return true;
            return false;
        };
        // Parsed for every line in advance, but used only where a label on that line matches.
        const Decimal szam = SzamErtelmezes(Ertekresz(sor, u':'));
        if (n.contains(u"ELSŐ FORG"_s)) {
            const QDate d = RovidDatum(Ertekresz(sor, u':'));
            // An unreadable date does not wipe out a valid one from an earlier line.
            if (d.isValid())
                forgalomba = d;
        }
        if (van({u"HENGER ŰRTARALOM", u"CCM", u"CM3", u"KÖBCENTI"}))
            henger = szam;
        if (n.contains(u"TELJESÍTMÉNY"_s) && n.contains(u"KW"_s))
            teljesitmeny = szam;
        if (van({u"MEGTETT TÁVOLSÁG", u"FUTOTT", u"KILOMÉTER", u"KM."}))
            tavolsag = szam;
        if (n.contains(u"TELJES FELSZÁLLÁSI TÖMEG"_s))
            tomeg = szam;
        if (van({u"LÉGI KERESKEDELEM", u"LÉGI KERESKEDELMI"}))
            legiKereskedelmi = true;
        if (n.contains(u"REPÜLT ÓRÁK"_s))
            repult = szam;
        if (n.contains(u"HOSSZ"_s))
            hossz = szam;
        if (n.contains(u"TEVÉKENYSÉG"_s))
            tevekenyseg = Ertekresz(sor, u':').trimmed();
        if (n.contains(u"HAJÓZOTT ÓRÁK"_s))
            hajozott = szam;
    }
    // Each kind of vehicle prints this date, so without it there is nothing to write.
    if (!forgalomba.isValid())
        return;
    const Decimal nulla(0);
    const auto blokk = [&](const QString& fajta, const std::function<void()>& ertekek) {
        x.Nyit(6, u"kozl_eszk_inf"_s);
        x.Nyit(8, fajta);
        ertekek();
        x.Zar(8, fajta);
        x.Zar(6, u"kozl_eszk_inf"_s);
    };
    // The first complete set of values decides, in the order land, air, water, and at most one
    // block is written. A zero or negative value counts as missing.
    if (henger > nulla && teljesitmeny > nulla && tavolsag > nulla) {
        blokk(u"foldikozl"_s, [&] {
            x.Szam(10, u"hengerur"_s, henger);
            x.Szam(10, u"teljesitmeny"_s, teljesitmeny);
            x.Elem(10, u"forgba_datum"_s, ISODatum(forgalomba));
            x.Szam(10, u"futottkm"_s, tavolsag);
        });
    } else if (tomeg > nulla && repult > nulla) {
        blokk(u"legikozl"_s, [&] {
            x.Szam(10, u"felsztomeg"_s, tomeg);
            if (legiKereskedelmi)
                x.Elem(10, u"legiker"_s, u"true"_s);
            x.Elem(10, u"forgba_datum"_s, ISODatum(forgalomba));
            x.Szam(10, u"repultora"_s, repult);
        });
    } else if (hossz > nulla && hajozott > nulla && !tevekenyseg.isEmpty()) {
        blokk(u"vizikozl"_s, [&] {
            x.Szam(10, u"hajo_hossz"_s, hossz);
            x.Szoveg(10, u"vizitev"_s, tevekenyseg);
            x.Elem(10, u"forgba_datum"_s, ISODatum(forgalomba));
            x.Szam(10, u"hajozott_ora"_s, hajozott);
        });
    }
}

// Running totals of one VAT code within an invoice. They are kept unrounded; rounding waits until
// Szamla prints them.
struct AfaSor {
    int kod = 0;
    Decimal netto, afa, kulcs;
};

// Kept in upper case because it is compared with upper-cased notes.
const QString NetaMondat = u"A NÉPEGÉSZSÉGÜGYI TERMÉKADÓ KÖTELEZETTSÉG AZ ELADÓT TERHELI"_s;

// Collected by Tetelek over the lines of one invoice, so each invoice needs a fresh one.
struct SzamlaJelzok {
    bool fordAdo = false, adomentes = false, neta = false;
    Decimal betetDij;
    std::vector<AfaSor> afa;
};

// The schema's texts hold 1 to 100 characters: an empty one takes its stand-in, a long one is cut.
QString SemaSzoveg(const QString& szoveg, const QString& uresHelyett)
{
    // Blanks alone count as empty. The cut comes before Szoveg processes the text, so it cannot
    // split what that step produces.
    return szoveg.trimmed().isEmpty() ? uresHelyett : szoveg.left(100);
}

bool ElolegSor(const QString& termeknev)
{
    // Replacing Ő lets the accented and the plain spelling match alike. The word must open the
    // name or follow a blank, so "Fizetett előleg" counts and "Részelőleg" does not.
    const QString n = termeknev.toUpper().replace(u'Ő', u'O');
    return n.startsWith(u"ELOLEG"_s) || n.contains(u" ELOLEG"_s);
}

void Tetelek(XmlIro& x, const QSqlDatabase& db, const QSqlQuery& fej, SzamlaJelzok& j)
{
    const bool egyszerusitett = S(fej, "tipusinfo") == u"E"_s;
    QSqlQuery t = LekerdezesFuttatas(db,
                                     u"select t.*, a.kulcs, a.rovidnev as afakulcsrovidnev from zododotetel t "
                                     "join afakulcs a on a.id = t.afakod where t.fejid = ? order by t.id"_s,
                                     {fej.value(u"id"_s)});
    while (t.next()) {
        const Decimal kulcs = D(t, "kulcs");
        if (!egyszerusitett) {
            // Grouped by code and not by rate, so two codes with the same rate stay separate rows.
            // Two lines of one code with net 100 and 50 add up to 150.
            const int kod = t.value(u"afakod"_s).toInt();
            auto it = std::find_if(j.afa.begin(), j.afa.end(), [&](const AfaSor& s) { return s.kod == kod; });
            // At most 100 groups are kept. Lines of a further code are still written as items but
            // enter no group.
            if (it == j.afa.end() && j.afa.size() < 100)
                it = j.afa.insert(j.afa.end(), AfaSor{kod, {}, {}, {}});
            if (it != j.afa.end()) {
                it->netto += D(t, "netto");
                it->afa += D(t, "afa");
                it->kulcs = kulcs;
            }
        }
        const QString megj = S(t, "megjegyzes").toUpper();
        if (megj.contains(NetaMondat))
            j.neta = true;
        const QString nev = S(t, "termeknev");
        if (nev.toUpper().contains(u"BETÉTDÍJ"_s))
            j.betetDij += D(t, "brutto");
        // The FAD test comes first, so a FAD line with a zero rate does not also set adomentes.
        if (S(t, "afakulcsrovidnev").toUpper() == u"FAD"_s)
            j.fordAdo = true;
        else if (kulcs.IsZero())
            j.adomentes = true;

        x.Nyit(4, u"termek_szolgaltatas_tetelek"_s);
        x.Szoveg(6, u"termeknev"_s, SemaSzoveg(nev, u"Általános termék/szolgáltatás"_s));
        // The value tells whether VAT was charged on the advance: "1" for a positive VAT amount,
        // otherwise "2".
        if (ElolegSor(nev))
            x.Elem(6, u"eloleg"_s, D(t, "afa") > Decimal(0) ? u"1"_s : u"2"_s);
        const QString vtsz = S(t, "vtsz").trimmed();
        if (!vtsz.isEmpty())
            x.Szoveg(6, u"besorszam"_s, vtsz);
        x.Szam(6, u"menny"_s, D(t, "mennyiseg"));
        x.Szoveg(6, u"mertekegys"_s, SemaSzoveg(S(t, "mee"), u"-"_s));
        // The second test keeps out notes that name the service only to say that it is not
        // included.
        if (megj.contains(u"KÖZVETÍTETT SZOLGÁLTATÁS"_s) && !megj.contains(u"NEM TARTALMAZ"_s))
            x.Elem(6, u"kozv_szolgaltatas"_s, u"true"_s);
        x.Szam(6, u"nettoar"_s, D(t, "netto"));
        x.Szam(6, u"nettoegysar"_s, D(t, "egysegarnetto"));
        if (!egyszerusitett)
            x.Szam(6, u"adokulcs"_s, kulcs);
        x.Szam(6, u"adoertek"_s, D(t, "afa"));
        // The rate as a share of the gross price: 27 gives 27 / 127 * 100, printed as 21.26.
        if (egyszerusitett)
            x.Szam(6, u"szazalekertek"_s, kulcs / (kulcs + Decimal(100)) * Decimal(100));
        x.Szam(6, u"bruttoar"_s, D(t, "brutto"));
        // The note is passed in its stored case, because the vessel's activity is copied from it
        // into the file.
        if (megj.contains(u"ELSŐ FORG"_s))
            KozlekedesiEszkoz(x, S(t, "megjegyzes"));
        x.Zar(4, u"termek_szolgaltatas_tetelek"_s);
    }
}

// Returns the one-based place of the phrase found, or 0 for none. That number goes into the file,
// so the order of the list must not change; with several phrases the earliest in the list wins.
// Both notes must arrive in upper case.
int KulonbozetSzerinti(const QString& felso, const QString& also)
{
    const QStringList szovegek{u"KÜLÖNBÖZET SZERINTI SZABÁLYOZÁS - UTAZÁSI IRODÁK"_s,
                               u"KÜLÖNBÖZET SZERINTI SZABÁLYOZÁS - HASZNÁLT CIKKEK"_s,
                               u"KÜLÖNBÖZET SZERINTI SZABÁLYOZÁS - MŰALKOTÁSOK"_s,
                               u"KÜLÖNBÖZET SZERINTI SZABÁLYOZÁS - GYŰJTEMÉNYDARABOK ÉS RÉGISÉGEK"_s};
    for (int i = 0; i < szovegek.size(); ++i)
        if (felso.contains(szovegek[i]) || also.contains(szovegek[i]))
            return i + 1;
    return 0;
}

void Zaradekok(XmlIro& x, const QSqlQuery& q, const SzamlaJelzok& j)
{
    const QString kiall = S(q, "kiallitoadatok").toUpper();
    const QString ugyfel = S(q, "ugyfeladatok").toUpper();
    const QString felso = S(q, "felsomegjegyzes").toUpper();
    const QString also = S(q, "alsomegjegyzes").toUpper();
    // Collected in a buffer of its own, so that the enclosing element appears only when it has
    // content.
    XmlIro z;
    const QString penzforg = u"PÉNZFORGALMI ELSZÁMOLÁS"_s;
    if (kiall.contains(penzforg) || felso.contains(penzforg) || also.contains(penzforg))
        z.Elem(6, u"penzforgelsz"_s, u"true"_s);
    const QString onszamla = u"ÖNSZÁMLÁZÁS"_s;
    // The buyer's text is searched for this phrase only, not for the other ones.
    if (kiall.contains(onszamla) || ugyfel.contains(onszamla) || felso.contains(onszamla) || also.contains(onszamla))
        z.Elem(6, u"onszamla"_s, u"true"_s);
    if (j.fordAdo)
        z.Elem(6, u"ford_ado"_s, u"true"_s);
    if (j.adomentes)
        z.Elem(6, u"adoment_hiv"_s, u"true"_s);
    if (const int k = KulonbozetSzerinti(felso, also))
        z.Elem(6, u"kulonb_szer_szab"_s, QString::number(k));
    if (j.neta || felso.contains(NetaMondat) || also.contains(NetaMondat))
        z.Elem(6, u"neta"_s, u"true"_s);
    // Tested for non-zero rather than positive, so a negative deposit total is written as well.
    if (!j.betetDij.IsZero())
        z.Szam(6, u"betet_dij"_s, j.betetDij);
    if (z.Xml().isEmpty())
        return;
    x.Nyit(4, u"zaradekok"_s);
    // The collected lines already carry their indents, hence 0 here. The last CRLF is cut off
    // because Sor adds one.
    x.Sor(0, QString::fromUtf8(z.Xml().chopped(2)));
    x.Zar(4, u"zaradekok"_s);
}

void Szamla(XmlIro& x, const QSqlDatabase& db, const QSqlQuery& q)
{
    const QString jelzo = S(q, "hivatkozasjelzo");
    const bool egyszerusitett = S(q, "tipusinfo") == u"E"_s;
    x.Nyit(2, u"szamla"_s);
    x.Nyit(4, u"fejlec"_s);
    x.Szoveg(6, u"szlasorszam"_s, S(q, "zododoszam"));
    // The reference mark outranks the simplified type: an invoice of type "E" marked "H" is
    // written as 3, not 2.
    x.Elem(6, u"szlatipus"_s, jelzo == u"S"_s ? u"4"_s : jelzo == u"H"_s ? u"3"_s : egyszerusitett ? u"2"_s : u"1"_s);
    x.Datum(6, u"szladatum"_s, q.value(u"kelt"_s));
    x.Datum(6, u"teljdatum"_s, q.value(u"teljesites"_s));
    x.Zar(4, u"fejlec"_s);
    Kibocsato(x, db, q);
    Vevo(x, q);
    Kepviselo(x, q);
    // Created per invoice, so that flags and totals do not carry over from the previous one.
    SzamlaJelzok j;
    Tetelek(x, db, q, j);
    if (jelzo == u"H"_s || jelzo == u"S"_s) {
        x.Nyit(4, u"modosito_szla"_s);
        x.Szoveg(6, u"eredeti_sorszam"_s, S(q, "hivatkozasiszam"));
        x.Zar(4, u"modosito_szla"_s);
    }
    Zaradekok(x, q, j);
    x.Nyit(4, u"nem_kotelezo"_s);
    x.Datum(6, u"fiz_hatarido"_s, q.value(u"esedekesseg"_s));
    x.Szoveg(6, u"fiz_mod"_s, S(q, "fizmodmegnevezes"));
    x.Szoveg(6, u"penznem"_s, S(q, "devizanem"));
    x.Zar(4, u"nem_kotelezo"_s);
    x.Nyit(4, u"osszesites"_s);
    if (!egyszerusitett)
        for (const AfaSor& s : j.afa) {
            x.Nyit(6, u"afarovat"_s);
            x.Szam(8, u"nettoar"_s, s.netto);
            x.Szam(8, u"adokulcs"_s, s.kulcs);
            x.Szam(8, u"adoertek"_s, s.afa);
            // Net and VAT are rounded before they are added, so the printed figures add up: 10.004
            // and 2.704 give 10.00 + 2.70 = 12.70, while rounding their sum would print 12.71.
            x.Szam(8, u"bruttoar"_s, Kerekites(2, s.netto) + Kerekites(2, s.afa));
            x.Zar(6, u"afarovat"_s);
        }
    x.Nyit(6, u"vegosszeg"_s);
    // The final totals come from the invoice row, not from the groups summed above.
    if (!egyszerusitett) {
        x.Szam(8, u"nettoarossz"_s, D(q, "netto"));
        x.Szam(8, u"afaertekossz"_s, D(q, "afa"));
    }
    x.Szam(8, u"bruttoarossz"_s, D(q, "brutto"));
    x.Zar(6, u"vegosszeg"_s);
    x.Zar(4, u"osszesites"_s);
    x.Zar(2, u"szamla"_s);
}

} // namespace

// Ok is true only when the file is in place. An empty result sets NincsSzamla without a message;
// the failures handled here warn the user and leave both flags alone.
AdougyEredmeny AdougyXmlKeszites(const QSqlDatabase& db, const AdougySzures& szures, const QString& utvonal,
                                 const QDate& exportDatum)
{
    AdougyEredmeny e;
    // The left join keeps invoices without split address data, while the plain join requires a
    // matching payment method row.
    QString sql = u"select sz.*, f.megnevezes as fizmodmegnevezes, c.kialladatok, c.kiall_irsz, c.kiall_varos, "
                  "c.kiall_utca, c.kiall_adoszam, c.kiall_euadoszam, c.vevoadatok, c.vevo_irsz, c.vevo_varos, "
                  "c.vevo_utca, c.vevo_adoszam, c.vevo_euadoszam from zododo sz "
                  "left join cimbontas c on sz.id = c.fejid and c.fejtipus = 'S' "
                  "join fizmod f on sz.fizmodkod = f.id "
                  "where sz.tipusinfo in ('G', 'E')"_s;
    QVariantList ertekek;
    // Appends condition and value together, because the placeholders are bound by position.
    const auto feltetel = [&](const QString& f, const QVariant& ertek) {
        sql += f;
        ertekek << ertek;
    };
    // A given invoice number sets aside the date, serial number and pad filters.
    const bool egy = !szures.ZododoSzam.isEmpty();
    if (egy) {
        feltetel(u" and sz.zododoszam = ?"_s, szures.ZododoSzam);
    } else {
        if (szures.Tol.isValid())
            feltetel(u" and sz.kelt >= ?"_s, szures.Tol.startOfDay());
        // The upper limit is the start of the next day, exclusive: with 31 March the test is
        // before 1 April 0:00, so times during the last day are included.
        if (szures.Ig.isValid())
            feltetel(u" and sz.kelt < ?"_s, szures.Ig.addDays(1).startOfDay());
        if (szures.TeljesitesTol.isValid())
            feltetel(u" and sz.teljesites >= ?"_s, szures.TeljesitesTol.startOfDay());
        if (szures.TeljesitesIg.isValid())
            feltetel(u" and sz.teljesites < ?"_s, szures.TeljesitesIg.addDays(1).startOfDay());
        // Zero or less means no limit.
        if (szures.SorszamTol > 0)
            feltetel(u" and sz.zododosorszam >= ?"_s, szures.SorszamTol);
        if (szures.SorszamIg > 0)
            feltetel(u" and sz.zododosorszam <= ?"_s, szures.SorszamIg);
        if (szures.Tomb == AdougyTomb::ElotagNelkul) {
            sql += u" and length(sz.zododoszam) = 10"_s;
        } else if (szures.Tomb == AdougyTomb::Elotag) {
            // The pad's letters followed by the year's first digit, so "A" leaves "AB" alone.
            sql += u" and length(sz.zododoszam) > 10 and left(sz.zododoszam, length(?)) = ? "
                   "and substr(sz.zododoszam, length(?) + 1, 1) between '0' and '9'"_s;
            // The prefix is bound three times, once for each placeholder in the condition.
            ertekek << szures.Elotag << szures.Elotag << szures.Elotag;
        }
    }
    // The first and last dates and numbers in the file's head rely on this order.
    sql += u" order by sz.kelt, sz.zododoszam"_s;

    XmlIro x;
    try {
        // The rows are read twice, so the query must be able to step back and must not be
        // forward-only.
        QSqlQuery q = LekerdezesFuttatas(db, sql, ertekek);
        QStringList szamok;
        QDate elsoKelt, utolsoKelt;
        while (q.next()) {
            szamok << S(q, "zododoszam");
            utolsoKelt = q.value(u"kelt"_s).toDate();
            if (!elsoKelt.isValid())
                elsoKelt = utolsoKelt;
        }
        if (szamok.isEmpty()) {
            e.NincsSzamla = true;
            return e;
        }
        // The head shows the requested period where limits were given, otherwise the dates of the
        // invoices found. For a single invoice both ends are its own date.
        const QDate kezdo = egy || !szures.Tol.isValid() ? elsoKelt : szures.Tol;
        const QDate zaro = egy || !szures.Ig.isValid() ? utolsoKelt : szures.Ig;
        x.Sor(0, u"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"_s);
        x.Sor(0, u"<szamlak xmlns=\""_s + SemaNevter + u"\" xmlns:xs=\""_s + XsNevter + u"\">"_s);
        x.Elem(2, u"export_datuma"_s, ISODatum(exportDatum));
        x.Elem(2, u"export_szla_db"_s, QString::number(szamok.size()));
        x.Elem(2, u"kezdo_ido"_s, ISODatum(kezdo));
        x.Elem(2, u"zaro_ido"_s, ISODatum(zaro));
        x.Szoveg(2, u"kezdo_szla_szam"_s, szamok.first());
        x.Szoveg(2, u"zaro_szla_szam"_s, szamok.last());
        q.first();
        // first() already stands on the first row, so next() may come only after that row is
        // written.
        do
            Szamla(x, db, q);
        while (q.next());
        x.Zar(0, u"szamlak"_s);
        // Set before the file is written, so the count can be filled even when Ok stays false.
        e.SzamlakSzama = int(szamok.size());
    } catch (const AdatbazisHiba&) {
        // The target file has not been opened yet, so an earlier export there is untouched.
        FigyelmeztetoUzenet(AdougyIrasHiba);
        return e;
    }

    // Written aside and renamed on commit: a failure leaves the user's earlier file, never a cut one.
    QSaveFile f(utvonal);
    if (!f.open(QIODevice::WriteOnly)) {
        FigyelmeztetoUzenet(AdougyLetrehozasHiba);
        return e;
    }
    // commit is tried only when every byte was accepted, so a partial write cannot replace the
    // earlier file.
    if (f.write(x.Xml()) != x.Xml().size() || !f.commit()) {
        f.cancelWriting();
        FigyelmeztetoUzenet(AdougyIrasHiba);
        return e;
    }
    e.Ok = true;
    return e;
}
