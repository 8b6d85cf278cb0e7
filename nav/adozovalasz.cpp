/*
 * Turns the XML text of a taxpayer reply into a status code and a ready-to-print name and address.
 * The reader walks the XML once, front to back, and only stores raw texts on the way. Nothing is
 * interpreted until the whole text has proved well-formed, so a broken reply leaves no half-filled
 * result. After that the name goes through the company form rewriting and the parts of the first
 * address are joined into one street line. Both text builders depend on the order of their
 * replacements, since later steps work on what earlier ones left behind.
 */
#include "nav/adozovalasz.h"

#include <QXmlStreamReader>

#include "nav/navnormalizalo.h"

namespace {

// The replacements of the name are case-sensitive and touch the first occurrence only.
void ElsoCsere(QString& s, const QString& mit, const QString& mire)
{
    const qsizetype p = s.indexOf(mit);
    if (p >= 0)
        s.replace(p, mit.size(), mire);
}

// Ignores case because the street category comes in any spelling, while the replacement text goes
// in exactly as given.
void ElsoCsereKisNagy(QString& s, const QString& mit, const QString& mire)
{
    const qsizetype p = s.indexOf(mit, 0, Qt::CaseInsensitive);
    if (p >= 0)
        s.replace(p, mit.size(), mire);
}

// Counts only the ASCII digits; an empty text has none. The street line uses it to tell a numbered
// floor ("2") from a named one ("fsz").
bool VanSzamjegy(const QString& s)
{
    for (QChar c : s) {
        if (c >= u'0' && c <= u'9')
            return true;
    }
    return false;
}

} // namespace

QString CegformaReplace(const QString& nev, const QString& cegforma)
{
    // The space before the form is part of the match, so a name that merely ends in the same
    // letters ("ALFAKFT") is left alone.
    if (!nev.endsWith(u' ' + cegforma.toUpper()))
        return nev;
    // Only the letters of the form are cut and the space stays: "ALFA KFT" has 8 characters, 8 - 3
    // keeps "ALFA ", and "Kft" and the dot follow.
    return nev.left(nev.size() - cegforma.size()) + cegforma + u'.';
}

QString AdozoNevNormalizalas(const QString& rovidNev, const QString& teljesNev, const QString& incorporation)
{
    QString n = rovidNev.trimmed().isEmpty() ? teljesNev : rovidNev;
    // Must come before the replacements below: their long forms hold single spaces, so a doubled
    // space inside one would keep it from matching.
    n.replace(QStringLiteral("  "), QStringLiteral(" "));

    // Each form is handled in the same way: first the bare abbreviation at the end of the name,
    // then the dotted one anywhere, then the written-out form. A name changed by the first step no
    // longer holds the upper-case text that the second one seeks, so no second dot is added.
    n = CegformaReplace(n, QStringLiteral("Kft"));
    ElsoCsere(n, QStringLiteral(" KFT."), QStringLiteral(" Kft."));
    // The spellings differ in Ő/Ö, Ű/Ü and in the spacing of the abbreviation. The match is exact,
    // so each needs its own entry.
    for (const QString& f :
         {QStringLiteral("KORLÁTOLT FELELŐSSÉGŰ TÁRSASÁG"), QStringLiteral("KORLÁTOLT FELELŐSSÉGÜ TÁRSASÁG"),
          QStringLiteral("KORLÁTOLT FELELÖSSÉGÜ TÁRSASÁG"), QStringLiteral("KORL. FEL. TÁRS."),
          QStringLiteral("KORL.FEL.TÁRS.")})
        ElsoCsere(n, f, QStringLiteral("Kft."));

    n = CegformaReplace(n, QStringLiteral("Bt"));
    ElsoCsere(n, QStringLiteral(" BT."), QStringLiteral(" Bt."));
    ElsoCsere(n, QStringLiteral("BETÉTI TÁRSASÁG"), QStringLiteral("Bt."));
    ElsoCsere(n, QStringLiteral("BETÉTI TÁRSASÉG"), QStringLiteral("Bt."));

    n = CegformaReplace(n, QStringLiteral("Nyrt"));
    ElsoCsere(n, QStringLiteral(" NYRT."), QStringLiteral(" Nyrt."));
    ElsoCsere(n, QStringLiteral("NYILVÁNOSAN MŰKÖDŐ RÉSZVÉNYTÁRSASÁG"), QStringLiteral("Nyrt."));

    n = CegformaReplace(n, QStringLiteral("Zrt"));
    ElsoCsere(n, QStringLiteral(" ZRT."), QStringLiteral(" Zrt."));
    ElsoCsere(n, QStringLiteral("ZÁRTKÖRŰEN MŰKÖDŐ RÉSZVÉNYTÁRSASÁG"), QStringLiteral("Zrt."));

    n = CegformaReplace(n, QStringLiteral("Kkt"));
    ElsoCsere(n, QStringLiteral(" KKT."), QStringLiteral(" Kkt."));
    ElsoCsere(n, QStringLiteral("KÖZKERESETI TÁRSASÁG"), QStringLiteral("KKt."));
    ElsoCsere(n, QStringLiteral("EGYÉNI CÉG"), QStringLiteral("e.c."));
    // Removing this phrase from "ALFA Kft. ÁLTAL KÉPVISELT CSOPORTOS ÁFA" leaves a space at the
    // end, which the trimming below takes away.
    ElsoCsere(n, QStringLiteral("ÁLTAL KÉPVISELT CSOPORTOS ÁFA"), QString());

    // Trimming has to precede the suffix, or "KISS PÉTER " would get two spaces before "e.v.".
    n = n.trimmed();
    if (incorporation == u"SELF_EMPLOYED")
        n += QStringLiteral(" e.v.");
    return n;
}

QString AdozoUtcaCim(const TAdozoCimResz& r)
{
    const QString jelleg = r.Jelleg.trimmed();
    const QString szam = r.Hazszam.trimmed();
    const QString epulet = r.Epulet.trimmed();
    const QString lepcso = r.Lepcsohaz.trimmed();
    const QString emelet = r.Emelet.trimmed();
    const QString ajto = r.Ajto.trimmed();
    const QString hrsz = r.Helyrajziszam.trimmed();

    QString s = r.Utca.trimmed();
    // With the category "N/A" the street text stands for the whole address: number, building,
    // staircase, floor and door are ignored, and only the lot number can still follow.
    if (jelleg.compare(QStringLiteral("N/A"), Qt::CaseInsensitive) != 0) {
        // A lone dot is a filler and is left out. An empty category adds just a space, which the
        // clean-up below merges with the next one.
        if (jelleg != u".")
            s += u' ' + jelleg;
        if (!szam.isEmpty()) {
            s += u' ' + szam;
            // The building joins the number with a slash and the closing dot moves behind it: "12"
            // and "B" give "12/B.". Without a building the number gets the dot, unless it already
            // has one.
            if (!epulet.isEmpty()) {
                s += u'/' + epulet;
                if (!epulet.endsWith(u'.'))
                    s += u'.';
            } else if (!szam.endsWith(u'.')) {
                s += u'.';
            }
        } else if (!epulet.isEmpty()) {
            s += u' ' + epulet + QStringLiteral(" ép.");
        }
        if (!lepcso.isEmpty()) {
            s += u' ' + lepcso;
            // A staircase that already names itself in one of these ways, in any case, gets no
            // suffix: "B LPH" stays, while "A" becomes "A lh.".
            const QString l = lepcso.toUpper();
            bool jelolt = false;
            for (const QString& j : {QStringLiteral("LÉPCSŐHÁZ"), QStringLiteral("LHÁZ"), QStringLiteral("LPH"),
                                     QStringLiteral("LCSH"), QStringLiteral("LH"), QStringLiteral("LP")})
                jelolt = jelolt || l.contains(j);
            if (!jelolt)
                s += QStringLiteral(" lh.");
        }
        if (!emelet.isEmpty()) {
            s += u' ' + emelet;
            // Only a floor with a digit is marked: "2" becomes "2. em.", while "fsz" stays as it
            // is.
            if (VanSzamjegy(emelet)) {
                if (!emelet.endsWith(u'.'))
                    s += u'.';
                s += QStringLiteral(" em.");
            }
        }
        // The door follows a floor that ends in a dot without a space, because the dot spacing
        // below inserts one: "2. em.5." becomes "2. em. 5.". After a floor without a dot a slash
        // separates them, as in "fsz/2.".
        if (!ajto.isEmpty()) {
            if (emelet.isEmpty())
                s += u' ' + ajto;
            else if (s.endsWith(u'.'))
                s += ajto;
            else
                s += u'/' + ajto;
            if (!ajto.endsWith(u'.'))
                s += u'.';
        }
    } else if (!s.isEmpty() && s.back().isDigit()) {
        s += u'.';
    }
    if (!hrsz.isEmpty())
        s += u' ' + hrsz + QStringLiteral(" HRSZ.");

    // Every dot gets a space after it, and the next line merges the doubles this makes where a
    // space was already there: "1. 2" passes through "1.  2" back to "1. 2". The space left after
    // a final dot is trimmed at the end.
    s.replace(u'.', QStringLiteral(". "));
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    // Both patterns need a space on each side, so a category that closes the line ("Petőfi utca")
    // is not shortened.
    ElsoCsereKisNagy(s, QStringLiteral(" U "), QStringLiteral(" U. "));
    ElsoCsereKisNagy(s, QStringLiteral(" UTCA "), QStringLiteral(" U. "));
    return s.trimmed();
}

TAdozoValasz QueryTaxpayerValaszOlvasas(const QByteArray& xml)
{
    TAdozoValasz v;
    QXmlStreamReader r(xml);
    QString ervenyesseg;
    bool volt = false;
    QString rovidNev, teljesNev, incorporation, cimTipus, orszagKod;
    TAdozoCimResz resz;
    int cimElem = 0;      // taxpayerAddressItem elements seen
    bool elsoCim = false; // inside the first one
    while (!r.atEnd()) {
        r.readNext();
        // Closes the address window, so that elements after the first item are not taken for its
        // parts.
        if (r.isEndElement() && r.name() == u"taxpayerAddressItem") {
            elsoCim = false;
            continue;
        }
        if (!r.isStartElement())
            continue;
        // This is the local name, so "base:vatCode" matches "vatCode" whatever the prefix. It is a
        // view of the reader's data and readElementText moves the reader on, so n must not be used
        // after a text has been read.
        const QStringView n = r.name();
        if (n == u"QueryTaxpayerResponse") {
            volt = true;
        } else if (n == u"taxpayerValidity") {
            ervenyesseg = r.readElementText().trimmed();
        } else if (n == u"taxpayerName") {
            teljesNev = r.readElementText();
        } else if (n == u"taxpayerShortName") {
            rovidNev = r.readElementText();
        } else if (n == u"vatCode") {
            v.Cim.AfaKod = r.readElementText().trimmed();
        } else if (n == u"countyCode") {
            v.Cim.MegyeKod = r.readElementText().trimmed();
        } else if (n == u"incorporation") {
            incorporation = r.readElementText().trimmed();
        } else if (n == u"taxpayerAddressItem") {
            // True for the first item only. Later items are skipped even when the first one is not
            // the headquarters.
            elsoCim = ++cimElem == 1;
        } else if (elsoCim) {
            const auto szoveg = [&] { return r.readElementText(); };
            if (n == u"taxpayerAddressType")
                cimTipus = szoveg().trimmed();
            else if (n == u"countryCode")
                orszagKod = szoveg().trimmed();
            else if (n == u"postalCode")
                v.Cim.Irsz = szoveg();
            else if (n == u"city")
                v.Cim.Varos = szoveg();
            else if (n == u"streetName")
                resz.Utca = szoveg();
            else if (n == u"publicPlaceCategory")
                resz.Jelleg = szoveg();
            else if (n == u"number")
                resz.Hazszam = szoveg();
            else if (n == u"building")
                resz.Epulet = szoveg();
            else if (n == u"staircase")
                resz.Lepcsohaz = szoveg();
            else if (n == u"floor")
                resz.Emelet = szoveg();
            else if (n == u"door")
                resz.Ajto = szoveg();
            else if (n == u"lotNumber")
                resz.Helyrajziszam = szoveg();
        }
    }
    // A truncated text ends the loop with an error, and well-formed XML of another kind never sets
    // volt; both give an empty Kod.
    if (r.hasError() || !volt)
        return {};

    // An XML boolean may be written as a word or as a digit, so both spellings are accepted.
    if (ervenyesseg == u"true" || ervenyesseg == u"1")
        v.Kod = QStringLiteral("1");
    else if (ervenyesseg == u"false" || ervenyesseg == u"0")
        v.Kod = QStringLiteral("0");
    else
        v.Kod = QStringLiteral("-1");
    // A fresh address is returned, so the VAT and county codes stored during the reading do not
    // get out with a taxpayer that is not valid.
    if (v.Kod != u"1")
        return {v.Kod, TNAVAdoszambolCim{}};

    v.Cim.Nev = AdozoNevNormalizalas(rovidNev, teljesNev, incorporation);
    // Postal code and city were written straight into the result and must be cleared here; the
    // street parts are simply not used. A reply without an address has an empty type and takes
    // this path too, keeping its name and codes.
    if (cimTipus != u"HQ") {
        v.Cim.Irsz.clear();
        v.Cim.Varos.clear();
        return v;
    }
    v.Cim.Orszag = orszagKod == u"HU" ? QStringLiteral("Magyarország") : GetCountryFromISO(orszagKod);
    // Compares the first eight letters only, so "Budapest XI. kerület" loses its district and
    // becomes "BUDAPEST".
    if (v.Cim.Varos.left(8).compare(QStringLiteral("BUDAPEST"), Qt::CaseInsensitive) == 0)
        v.Cim.Varos = QStringLiteral("BUDAPEST");
    v.Cim.Cim = AdozoUtcaCim(resz);
    return v;
}
