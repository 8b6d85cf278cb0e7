/*
 * Turns invoice data, or an annulment request, into the XML text that the NAV Online Számla 3.0
 * schemas describe. InvoiceDataXml fixes the exchange rate once, then passes a single XmlIras
 * through helpers that append the supplier, customer, details, lines and summary in that order.
 * The writer collects lines and tracks depth but does not check nesting, so the call order of the
 * helpers is the element order of the document, and each opened block must be closed by the code
 * that opened it. VAT rows are merged by rate and exemption case before the summary, and amounts
 * are rounded before they are added or converted to HUF. The small mapping functions outside the
 * unnamed namespace translate currencies, payment methods, units and VAT cases, and hold no state
 * between calls.
 */
#include "nav/szamlaxml.h"


#include "core/szovegrutinok.h"
#include "core/xmlszoveg.h"
#include "nav/adoszamellenorzes.h"
#include "nav/afaesetek.h"
#include "nav/navnormalizalo.h"

using namespace Qt::StringLiterals;

namespace {

// The data namespace is the default one of the invoice document and base is bound to the "base:"
// prefix, so tags written with that prefix depend on the declaration in InvoiceDataXml. The
// annulment is a separate document with its own namespace.
const QString kDataNs = u"http://schemas.nav.gov.hu/OSA/3.0/data"_s;
const QString kBaseNs = u"http://schemas.nav.gov.hu/OSA/3.0/base"_s;
const QString kAnnulNs = u"http://schemas.nav.gov.hu/OSA/3.0/annul"_s;

// XmlIras::Elem writes values unchanged, so free text goes through here first. Numbers, dates and
// fixed codes are written without it.
QString E(const QString& s)
{
    return NAVSzovegTisztitas(s);
}

// One element a line; blocks open and close on lines of their own.
class XmlIras {
public:
    // The tag is written before the level grows, so it stands at the depth of its parent and its
    // content two spaces deeper. Zar lowers the level first for the same reason.
    void Nyit(const QString& tag) { Sor(u'<' + tag + u'>'), ++m_szint; }
    void Zar(const QString& tag) { --m_szint, Sor(u"</"_s + tag + u'>'); }
    // The value is written as given: escape free text before.
    void Elem(const QString& tag, const QString& ertek) { Sor(u'<' + tag + u'>' + ertek + u"</"_s + tag + u'>'); }
    // Writes a ready-made line at the current depth. The root tags use it instead of Nyit and Zar
    // because the opening tag carries attributes, so the children of the root are not indented.
    void Sor(const QString& s) { m_sorok << QString(m_szint * 2, u' ') + s; }
    // The text also ends with a line break, so a caller that splits it on CRLF gets an empty last
    // part to skip.
    QString Szoveg() const { return m_sorok.join(u"\r\n"_s) + u"\r\n"_s; }

private:
    QStringList m_sorok;
    int m_szint = 0;
};

// An indicator that is true. Several optional indicators are written just when they hold and are
// otherwise left out.
QString Igaz()
{
    return u"true"_s;
}

bool Tartalmaz(const QString& miben, const QString& mit)
{
    return miben.contains(mit, Qt::CaseInsensitive);
}

// Multiplies first and formats last, so the product is not built from already formatted text. For
// a HUF invoice the rate is 1 and both figures agree.
QString Huf(const Decimal& osszeg, const Decimal& arfolyam)
{
    return NavOsszeg(osszeg * arfolyam);
}

// The three parts of a Hungarian tax number. ErvenyesVeg tells that both the VAT code and the
// county code were accepted; it says nothing about TaxpayerId.
struct AdoszamReszek {
    QString TaxpayerId, VatCode, CountyCode;
    bool ErvenyesVeg = false;
};

// Expects the digits without separators: 12345678242 gives 12345678, 2 and 42. With any other
// length, such as 12345678-2-42, just the first eight characters are used and ErvenyesVeg stays
// false.
AdoszamReszek Reszek(const QString& t)
{
    AdoszamReszek r;
    r.TaxpayerId = TaxpayerIdType(t.left(8));
    if (t.size() == 11) {
        r.VatCode = VatCodeType(t.mid(8, 1));
        r.CountyCode = CountyCodeType(t.mid(9, 2));
        r.ErvenyesVeg = !r.VatCode.isEmpty() && !r.CountyCode.isEmpty();
    }
    return r;
}

// Writes the VAT code and county code together or not at all, so half of a tail is never sent. The
// caller opens and closes the enclosing tax number block.
void AdoszamElemek(XmlIras& x, const QString& t)
{
    const AdoszamReszek r = Reszek(t);
    x.Elem(u"base:taxpayerId"_s, r.TaxpayerId);
    if (r.ErvenyesVeg) {
        x.Elem(u"base:vatCode"_s, r.VatCode);
        x.Elem(u"base:countyCode"_s, r.CountyCode);
    }
}

// Shared by supplier and customer; the caller names the outer tag. City and street pass through a
// not-blank type, so a caller whose street may be empty has to supply a substitute first, as Vevo
// does.
void Cim(XmlIras& x, const QString& tag, const TNavXmlFel& f, const QString& cegOrszag)
{
    x.Nyit(tag);
    x.Nyit(u"base:simpleAddress"_s);
    x.Elem(u"base:countryCode"_s, CountryCodeType(f.OrszagNev, f.Iso, cegOrszag));
    x.Elem(u"base:postalCode"_s, E(PostalCodeType(f.Irsz)));
    x.Elem(u"base:city"_s, E(SimpleText255NotBlankType(CorrectVarosresz(f.Varos))));
    x.Elem(u"base:additionalAddressDetail"_s, E(SimpleText255NotBlankType(f.Utca)));
    x.Zar(u"base:simpleAddress"_s);
    x.Zar(tag);
}

void Szallito(XmlIras& x, const TNavSzamlaAdat& a)
{
    const TNavXmlFel& f = a.Szallito;
    x.Nyit(u"supplierInfo"_s);
    x.Nyit(u"supplierTaxNumber"_s);
    AdoszamElemek(x, f.Adoszam);
    x.Zar(u"supplierTaxNumber"_s);
    const AdoszamReszek r = Reszek(f.Adoszam);
    // The member number goes out just when the main number has VAT code 5 and the member number
    // itself has a valid tail. Here the block is a sibling after supplierTaxNumber, while for the
    // customer it is nested inside customerTaxNumber.
    if (r.ErvenyesVeg && r.VatCode == u"5" && Reszek(f.CsopAdoszam).ErvenyesVeg) {
        x.Nyit(u"groupMemberTaxNumber"_s);
        AdoszamElemek(x, f.CsopAdoszam);
        x.Zar(u"groupMemberTaxNumber"_s);
    }
    const QString eu = CommunityVatNumberType(f.EuAdoszam);
    if (!eu.isEmpty())
        x.Elem(u"communityVatNumber"_s, eu);
    x.Elem(u"supplierName"_s, E(f.Nev));
    Cim(x, u"supplierAddress"_s, f, a.CegOrszag);
    x.Zar(u"supplierInfo"_s);
}

// The VAT status decides what follows: a private person gets the status alone, others get at most
// one kind of tax identifier, then name and address.
void Vevo(XmlIras& x, const TNavSzamlaAdat& a)
{
    const TNavXmlFel& f = a.Vevo;
    const QString statusz = GetCustomerVatStatus(f.Adoszam, f.EuAdoszam, f.OrszagNev);
    const QString eu = CommunityVatNumberType(f.EuAdoszam);
    x.Nyit(u"customerInfo"_s);
    x.Elem(u"customerVatStatus"_s, statusz);
    // A private person carries no tax number, name or address.
    const bool maganszemely = statusz == u"PRIVATE_PERSON";
    // The block is left out when there is neither a tax number nor a usable community number,
    // since it would have nothing to hold.
    if (!maganszemely && !(f.Adoszam.isEmpty() && eu.isEmpty())) {
        x.Nyit(u"customerVatData"_s);
        // Domestic status comes first, so a Hungarian customer with a community number as well is
        // still reported by the Hungarian one. Of the rest, the community number is preferred and
        // the plain tax number is the fallback for third states.
        if (statusz == u"DOMESTIC") {
            x.Nyit(u"customerTaxNumber"_s);
            AdoszamElemek(x, f.Adoszam);
            const AdoszamReszek r = Reszek(f.Adoszam);
            const QString& tag = f.CsopAdoszam;
            // Stricter than for the supplier: a member number that begins with 177 is also left
            // out.
            if (r.ErvenyesVeg && r.VatCode == u"5" && tag.size() == 11 && !tag.startsWith(u"177"_s)
                && Reszek(tag).ErvenyesVeg) {
                x.Nyit(u"groupMemberTaxNumber"_s);
                AdoszamElemek(x, tag);
                x.Zar(u"groupMemberTaxNumber"_s);
            }
            x.Zar(u"customerTaxNumber"_s);
        } else if (!eu.isEmpty()) {
            x.Elem(u"communityVatNumber"_s, eu);
        } else {
            x.Elem(u"thirdStateTaxId"_s, E(f.Adoszam));
        }
        x.Zar(u"customerVatData"_s);
    }
    // A tax number that is a single dash suppresses name and address as well. Reszletek leaves out
    // the X00002_VEVOADATOK entry on the same mark, so the two tests have to stay in step.
    if (!maganszemely && f.Adoszam != u"-") {
        x.Elem(u"customerName"_s, E(SortoresekCsereje(f.Nev)));
        // Works on a copy because the invoice is const and the substitute street must not reach
        // other users of the data.
        TNavXmlFel cim = f;
        if (cim.Utca.trimmed().isEmpty())
            cim.Utca = u"Ismeretlen"_s;
        Cim(x, u"customerAddress"_s, cim, a.CegOrszag);
    }
    x.Zar(u"customerInfo"_s);
}

// An additionalInvoiceData or additionalLineData entry.
void TovabbiAdat(XmlIras& x, const QString& tag, const QString& nev, const QString& leiras, const QString& ertek)
{
    x.Nyit(tag);
    x.Elem(u"dataName"_s, nev);
    x.Elem(u"dataDescription"_s, E(leiras));
    x.Elem(u"dataValue"_s, E(ertek));
    x.Zar(tag);
}

// An amount and its HUF twin ("lineNetAmount", "lineNetAmountHUF"), in a block when one is named.
void Osszeg(XmlIras& x, const QString& blokk, const QString& elem, const Decimal& osszeg, const Decimal& arfolyam)
{
    if (!blokk.isEmpty())
        x.Nyit(blokk);
    x.Elem(elem, NavOsszeg(osszeg));
    x.Elem(elem + u"HUF"_s, Huf(osszeg, arfolyam));
    if (!blokk.isEmpty())
        x.Zar(blokk);
}

// Several flags have no field of their own and are found by searching the printed texts, without
// regard to case. Changing the wording of those texts therefore changes what is reported.
void Reszletek(XmlIras& x, const TNavSzamlaAdat& a)
{
    const QString penznem = NavPenznem(a.Deviza);
    x.Nyit(u"invoiceDetail"_s);
    x.Elem(u"invoiceCategory"_s, a.Egyszerusitett ? u"SIMPLIFIED"_s : u"NORMAL"_s);
    x.Elem(u"invoiceDeliveryDate"_s, ISODatum(a.Teljesites));
    // The small business mark is read from the issuer's name, including the leading space and the
    // brackets. Unlike the optional indicators below, this one is written as false too.
    x.Elem(u"smallBusinessIndicator"_s, Tartalmaz(a.KiallitoNev, u" (Kisadózó)"_s) ? Igaz() : u"false"_s);
    x.Elem(u"currencyCode"_s, E(penznem));
    // HUF gets a literal 1 whatever Arfolyam holds, matching NavArfolyam, which supplies the
    // factor for the HUF amounts.
    x.Elem(u"exchangeRate"_s, penznem == u"HUF" ? u"1"_s : NavEgysegar(a.Arfolyam));
    // The texts are joined with a line break so that the end of one and the start of the next
    // cannot form a search phrase together.
    const QString jegyzetek = a.FelsoMegjegyzes + u'\n' + a.AlsoMegjegyzes;
    if (Tartalmaz(a.KiallitoAdatok + u'\n' + a.UgyfelAdatok + u'\n' + jegyzetek, u"ÖNSZÁMLÁZÁS"_s))
        x.Elem(u"selfBillingIndicator"_s, Igaz());
    x.Elem(u"paymentMethod"_s, NavFizetesiMod(a.FizmodNev));
    x.Elem(u"paymentDate"_s, ISODatum(a.Esedekesseg));
    // The customer's data is not searched here, although it is for self-billing above.
    if (Tartalmaz(a.KiallitoAdatok + u'\n' + jegyzetek, u"PÉNZFORGALMI ELSZÁMOLÁS"_s))
        x.Elem(u"cashAccountingIndicator"_s, Igaz());
    // Just E and D count as electronic; any other value, an empty one included, is reported as
    // paper.
    x.Elem(u"invoiceAppearance"_s, a.Megjelenes == u"E" || a.Megjelenes == u"D" ? u"ELECTRONIC"_s : u"PAPER"_s);
    // A blank value is not allowed, so an empty text leaves its entry out.
    const struct {
        QString nev, leiras, ertek;
        bool kell;
    } bejegyzesek[] = {
        {u"X00001_KIALLITOADATOK"_s, u"Számla kiállító adatai"_s, SimpleText512NotBlankType(a.KiallitoAdatok), true},
        {u"X00002_VEVOADATOK"_s, u"Vevő adatai"_s, SimpleText512NotBlankType(a.UgyfelAdatok), a.Vevo.Adoszam != u"-"},
        {u"X00003_FELSOMEGJEGYZES"_s, u"Számla megjegyzés fent"_s, SimpleText512NotBlankType(a.FelsoMegjegyzes), true},
        {u"X00004_ALSOMEGJEGYZES"_s, u"Számla megjegyzés lent"_s, SimpleText512NotBlankType(a.AlsoMegjegyzes), true},
    };
    for (const auto& b : bejegyzesek) {
        if (b.kell && !b.ertek.isEmpty())
            TovabbiAdat(x, u"additionalInvoiceData"_s, b.nev, b.leiras, b.ertek);
    }
    x.Zar(u"invoiceDetail"_s);
}

// The rate of a line or group: a fraction for a non-zero rate (and case 19), else the element
// of the exemption case.
void AfaTartalom(XmlIras& x, const Decimal& p, int eset, bool tartalomForma)
{
    // The rate is tested in hundredths of a percent. A rate of 27 is written as the fraction 0.27,
    // and on a simplified invoice the caller passes 21.26, which becomes 0.2126. Case 19 is
    // written as a numeric rate even though its rate is zero.
    if ((p * Decimal(100)).ToInt64() != 0 || eset == 19) {
        x.Elem(tartalomForma ? u"vatContent"_s : u"vatPercentage"_s, NavEgysegar(p / Decimal(100)));
        return;
    }
    // The flags select which text of the case is returned: the first gives the element name, the
    // second the value for the case element, and none of them the reason.
    const QString elem = GetAfaCaseReason(eset, true, false, false);
    if (elem == u"vatDomesticReverseCharge" || elem == u"noVatCharge")
        x.Elem(elem, Igaz());
    else if (elem == u"vatExemption" || elem == u"vatOutOfScope")
        x.Sor(u'<' + elem + u"><case>"_s + E(GetAfaCaseReason(eset, false, true, false)) + u"</case><reason>"_s
              + E(GetAfaCaseReason(eset, false, false, false)) + u"</reason></"_s + elem + u'>');
    else if (elem == u"marginSchemeIndicator")
        x.Elem(elem, E(GetAfaCaseReason(eset, false, true, false)));
}

// The content percentage of a gross price: P / (P + 100) x 100.
Decimal TartalomSzazalek(const Decimal& p)
{
    // For 27 this is 27 / 127 x 100 = 21.26, and for 5 it is 4.76. Zero stays zero, so an exempt
    // line still reaches the exemption branch of AfaTartalom.
    return (p / (p + Decimal(100)) * Decimal(100)).Kerekit(2);
}

// Upper-casing comes first, so the table needs capital letters alone. Each character of a
// left-hand string is replaced by the one letter on its right.
QString EkezetNelkulNagy(QString s)
{
    s = s.toUpper();
    static const struct {
        const char16_t* mit;
        QChar mire;
    } cserek[] = {{u"É", u'E'}, {u"Á", u'A'}, {u"Í", u'I'}, {u"ÓÖŐ", u'O'}, {u"ÚÜŰ", u'U'}};
    for (const auto& c : cserek) {
        for (QChar ch : QStringView(c.mit))
            s.replace(ch, c.mire);
    }
    return s;
}

// The data-deletion codes of a line note, at most |quantity| of them.
QStringList TorloKodok(const QString& megjegyzes, const Decimal& mennyiseg)
{
    // The sign is dropped so that a line with a negative quantity keeps its codes: -2 allows two.
    // A quantity that rounds to zero allows none.
    const long long n = mennyiseg.Abs().Kerekit(0).ToInt64();
    if (n == 0)
        return {};
    // Accents on O, line breaks and spaces are evened out so that "Törlőkód:" and "TORLO KOD:" are
    // both recognised. The codes come from this same text and are therefore in upper case.
    QString s = megjegyzes.toUpper();
    for (QChar ch : QStringView(u"ÖŐÓ"))
        s.replace(ch, u'O');
    // The two-character breaks are replaced before the single ones, so a CRLF turns into one comma
    // and not two.
    for (const QString& tores : {u"\r\n"_s, u"\n\r"_s, u"\n"_s, u"\r"_s})
        s.replace(tores, u","_s);
    s.remove(u' ');
    if (!s.contains(u"TORLOKOD:"_s) && !s.contains(u"TORLOKODOK:"_s))
        return {};
    // The comma added here guarantees that the split ends with an empty field, which removeLast
    // drops: "A,B," gives A, B and an empty part.
    s = s.mid(s.indexOf(u':') + 1) + u',';
    QStringList mezok = s.split(u',');
    mezok.removeLast();
    QStringList kodok;
    for (const QString& m : mezok) {
        if (kodok.size() >= n)
            break;
        // Accepts four groups of four characters joined by dashes, as in ABCD-1234-EFGH-5678.
        // Fields of another shape are skipped and do not use up the allowed count.
        if (m.size() == 19 && m[4] == u'-' && m[9] == u'-' && m[14] == u'-')
            kodok << m;
    }
    return kodok;
}

// Writes one invoice line. The number counts from 1, and arfolyam must be the value from
// NavArfolyam so that the HUF figures agree with those of the summary.
void Sor(XmlIras& x, const TNavSzamlaAdat& a, const TNavXmlTetel& t, int sorszam, const Decimal& arfolyam)
{
    x.Nyit(u"line"_s);
    x.Elem(u"lineNumber"_s, QString::number(sorszam));
    if (a.HivatkozasJelzo == u"S" || a.HivatkozasJelzo == u"H") {
        x.Nyit(u"lineModificationReference"_s);
        x.Elem(u"lineNumberReference"_s, QString::number(a.SorEltolas + sorszam));
        x.Elem(u"lineOperation"_s, u"CREATE"_s);
        x.Zar(u"lineModificationReference"_s);
    }
    // Just Ő is replaced, which is enough for "előleg" to match. The word must start the name or
    // follow a space, so "Bérleti előleg" is an advance and "megelőlegezés" is not.
    const QString nevNagy = t.Nev.toUpper().replace(u'Ő', u'O');
    if (nevNagy.startsWith(u"ELOLEG"_s) || nevNagy.contains(u" ELOLEG"_s)) {
        x.Nyit(u"advanceData"_s);
        x.Elem(u"advanceIndicator"_s, Igaz());
        x.Zar(u"advanceData"_s);
    }
    // Both codes are sent in the OWN category, Vtsz included. Blank ones are dropped beforehand so
    // that no empty productCodes block is opened.
    QStringList kodok;
    for (const QString& k : {t.Termekkod, t.Vtsz}) {
        const QString v = SimpleText50NotBlankType(k);
        if (!v.isEmpty())
            kodok << v;
    }
    if (!kodok.isEmpty()) {
        x.Nyit(u"productCodes"_s);
        for (const QString& k : kodok) {
            x.Nyit(u"productCode"_s);
            x.Elem(u"productCodeCategory"_s, u"OWN"_s);
            x.Elem(u"productCodeOwnValue"_s, E(k));
            x.Zar(u"productCode"_s);
        }
        x.Zar(u"productCodes"_s);
    }
    x.Elem(u"lineExpressionIndicator"_s, Igaz());
    x.Elem(u"lineDescription"_s, E(SortoresekCsereje(t.Nev)));
    x.Elem(u"quantity"_s, NavMennyiseg(t.Mennyiseg));
    x.Elem(u"unitOfMeasure"_s, NavMertekegyseg(t.Mee));
    // The issuer's own unit is sent beside the mapped one, so a unit that NavMertekegyseg reports
    // as OWN is still readable. A dash stands in for a blank unit.
    const QString sajat = SortoresekCsereje(t.Mee.trimmed());
    x.Elem(u"unitOfMeasureOwn"_s, sajat.isEmpty() ? u"-"_s : E(sajat));
    // Rounded before conversion, so the HUF price derives from the same four-decimal price that is
    // written above it. Simplified invoices state the gross unit price.
    const Decimal egysegar = (a.Egyszerusitett ? t.EgysegarBrutto : t.EgysegarNetto).Kerekit(4);
    x.Elem(u"unitPrice"_s, NavEgysegar(egysegar));
    x.Elem(u"unitPriceHUF"_s, NavEgysegar(egysegar * arfolyam));
    const Decimal kulcs = t.Kulcs.Kerekit(2);
    const int eset = NavAfaEset(t.Kulcs, t.NavCaseId, t.AfaRovidNev);
    if (!a.Egyszerusitett) {
        // Net and VAT are rounded separately and the gross is their sum, so the three figures of
        // the line add up. The HUF gross is converted from that sum and may differ by a rounding
        // step from the two HUF parts added together.
        const Decimal netto = t.Netto.Kerekit(2);
        const Decimal afa = t.Afa.Kerekit(2);
        x.Nyit(u"lineAmountsNormal"_s);
        Osszeg(x, u"lineNetAmountData"_s, u"lineNetAmount"_s, netto, arfolyam);
        x.Nyit(u"lineVatRate"_s);
        AfaTartalom(x, kulcs, eset, false);
        x.Zar(u"lineVatRate"_s);
        Osszeg(x, u"lineVatData"_s, u"lineVatAmount"_s, afa, arfolyam);
        Osszeg(x, u"lineGrossAmountData"_s, u"lineGrossAmountNormal"_s, netto + afa, arfolyam);
        x.Zar(u"lineAmountsNormal"_s);
    } else {
        const Decimal brutto = t.Brutto.Kerekit(2);
        x.Nyit(u"lineAmountsSimplified"_s);
        x.Nyit(u"lineVatRate"_s);
        // A simplified line states its gross amount with the share of VAT in it, so the rate is
        // converted before it is written.
        AfaTartalom(x, TartalomSzazalek(t.Kulcs), eset, true);
        x.Zar(u"lineVatRate"_s);
        Osszeg(x, QString(), u"lineGrossAmountSimplified"_s, brutto, arfolyam);
        x.Zar(u"lineAmountsSimplified"_s);
    }
    // The note may also state that the invoice contains no such service, so the phrase counts just
    // when "NEM TARTALMAZ" is absent from the whole line note.
    const QString megjNagy = t.Megjegyzes.toUpper();
    if (megjNagy.contains(u"KÖZVETÍTETT SZOLGÁLTATÁS"_s) && !megjNagy.contains(u"NEM TARTALMAZ"_s))
        x.Elem(u"intermediatedService"_s, Igaz());
    if (t.Nev.toUpper().contains(u"BETÉTDÍJ"_s))
        x.Elem(u"depositIndicator"_s, Igaz());
    // The invoice-level notes are searched along with the line's own, so the sentence placed once
    // in the header or footer note marks every line.
    if (Tartalmaz(t.Megjegyzes + u'\n' + a.FelsoMegjegyzes + u'\n' + a.AlsoMegjegyzes,
                  u"A NÉPEGÉSZSÉGÜGYI TERMÉKADÓ KÖTELEZETTSÉG AZ ELADÓT TERHELI"_s))
        x.Elem(u"netaDeclaration"_s, Igaz());
    const QString megj = SimpleText512NotBlankType(t.Megjegyzes);
    if (!megj.isEmpty()) {
        const QString tag = u"additionalLineData"_s;
        TovabbiAdat(x, tag, u"X00005_MEGJEGYZES"_s, u"Számlatételhez tartozó megjegyzés"_s, megj);
        // The codes are read from the original note, not from the text prepared for the
        // X00005_MEGJEGYZES entry, and each code gets an entry of its own.
        for (const QString& kod : TorloKodok(t.Megjegyzes, t.Mennyiseg))
            TovabbiAdat(x, tag, u"A10000_VEGLEGES_ADATTORLO_KOD"_s, u"Adattörlő kód"_s, kod);
    }
    x.Zar(u"line"_s);
}

// Rows are merged first and rounded afterwards. Two rows of 10.004 in one group give 20.008 and so
// 20.01, where rounding each row first would give 20.00.
void Osszesites(XmlIras& x, const TNavSzamlaAdat& a, const Decimal& arfolyam)
{
    const std::vector<TNavXmlAfaSor> csoportok = NavAfaCsoportok(a.AfaBontas);
    // The totals are the summed groups: the same figures as the printed breakdown.
    Decimal netto, afa;
    for (const TNavXmlAfaSor& cs : csoportok) {
        netto += cs.Netto.Kerekit(2);
        afa += cs.Afa.Kerekit(2);
    }
    x.Nyit(u"invoiceSummary"_s);
    // A simplified invoice gets one summarySimplified block per group with the gross alone. A
    // normal one gets a single summaryNormal block that holds all groups and then the net and VAT
    // totals. The gross total after the branch is common to both.
    if (a.Egyszerusitett) {
        for (const TNavXmlAfaSor& cs : csoportok) {
            const Decimal brutto = cs.Netto.Kerekit(2) + cs.Afa.Kerekit(2);
            x.Nyit(u"summarySimplified"_s);
            x.Nyit(u"vatRate"_s);
            AfaTartalom(x, TartalomSzazalek(cs.Kulcs.Kerekit(2)), cs.NavCaseId, true);
            x.Zar(u"vatRate"_s);
            Osszeg(x, QString(), u"vatContentGrossAmount"_s, brutto, arfolyam);
            x.Zar(u"summarySimplified"_s);
        }
    } else {
        x.Nyit(u"summaryNormal"_s);
        for (const TNavXmlAfaSor& cs : csoportok) {
            const Decimal n = cs.Netto.Kerekit(2), v = cs.Afa.Kerekit(2);
            x.Nyit(u"summaryByVatRate"_s);
            x.Nyit(u"vatRate"_s);
            AfaTartalom(x, cs.Kulcs.Kerekit(2), cs.NavCaseId, false);
            x.Zar(u"vatRate"_s);
            Osszeg(x, u"vatRateNetData"_s, u"vatRateNetAmount"_s, n, arfolyam);
            Osszeg(x, u"vatRateVatData"_s, u"vatRateVatAmount"_s, v, arfolyam);
            Osszeg(x, u"vatRateGrossData"_s, u"vatRateGrossAmount"_s, n + v, arfolyam);
            x.Zar(u"summaryByVatRate"_s);
        }
        Osszeg(x, QString(), u"invoiceNetAmount"_s, netto, arfolyam);
        Osszeg(x, QString(), u"invoiceVatAmount"_s, afa, arfolyam);
        x.Zar(u"summaryNormal"_s);
    }
    Osszeg(x, u"summaryGrossData"_s, u"invoiceGrossAmount"_s, netto + afa, arfolyam);
    x.Zar(u"invoiceSummary"_s);
}

QString Deklaracio()
{
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"_s;
}

} // namespace

QString NavOsszeg(const Decimal& d)
{
    return d.ToString(2);
}

// Also used for VAT fractions and the exchange rate, so a change of the scale affects those as
// well as the unit prices.
QString NavEgysegar(const Decimal& d)
{
    return d.ToString(4);
}

QString NavMennyiseg(const Decimal& d)
{
    return d.ToString(6);
}

// "Ft" in any letter case becomes HUF; other codes are upper-cased and passed through
// CurrencyType.
QString NavPenznem(const QString& deviza)
{
    const QString d = deviza.toUpper();
    return CurrencyType(d == u"FT" ? u"HUF"_s : d);
}

// The factor for every HUF amount. A forint invoice gives 1 even when its Arfolyam field is zero
// or holds something else.
Decimal NavArfolyam(const TNavSzamlaAdat& a)
{
    return NavPenznem(a.Deviza) == u"HUF" ? Decimal(1) : a.Arfolyam;
}

// Searches for parts of words, so "Átutalás" is found by UTALÁS. The first match wins: a name with
// both a transfer and cash is a transfer, and "Ajándékkártya utalvány" is a card.
QString NavFizetesiMod(const QString& fizmodNev)
{
    const QString n = fizmodNev.toUpper();
    if (n.contains(u"UTALÁS"_s))
        return u"TRANSFER"_s;
    if (n.contains(u"KÉSZPÉNZ"_s))
        return u"CASH"_s;
    if (n.contains(u"KÁRTYA"_s))
        return u"CARD"_s;
    if (n.contains(u"UTALVÁNY"_s) || n.contains(u"VÁLTÓ"_s) || n.contains(u"VOUCHER"_s))
        return u"VOUCHER"_s;
    return u"OTHER"_s;
}

QString NavMertekegyseg(const QString& mee)
{
    // Normalises the unit to unaccented capitals without dots, so "db." becomes DB and "óra"
    // becomes ORA.
    const QString m = EkezetNelkulNagy(SortoresekCsereje(mee.trimmed())).remove(u'.');
    // Names are compared as a whole, which keeps M, M3 and KM apart. A new name must be entered in
    // capitals, without accents or dots, or it can never match.
    static const struct {
        QStringList nevek;
        const char16_t* kod;
    } tabla[] = {
        {{u"DARAB"_s, u"DAR"_s, u"DB"_s, u"PIECE"_s, u"PC"_s, u"PCS"_s}, u"PIECE"},
        {{u"KG"_s, u"KILO"_s}, u"KILOGRAM"},
        {{u"TONNA"_s, u"TON"_s, u"T"_s}, u"TON"},
        {{u"KWH"_s, u"KW/H"_s}, u"KWH"},
        {{u"NAP"_s, u"DAY"_s}, u"DAY"},
        {{u"ORA"_s, u"O"_s, u"HOUR"_s}, u"HOUR"},
        {{u"PERC"_s, u"P"_s}, u"MINUTE"},
        {{u"HONAP"_s, u"HO"_s, u"MONTH"_s}, u"MONTH"},
        {{u"LITER"_s, u"L"_s, u"LITRE"_s}, u"LITER"},
        {{u"KM"_s}, u"KILOMETER"},
        {{u"M3"_s, u"KOBM"_s}, u"CUBIC_METER"},
        {{u"METER"_s, u"M"_s}, u"METER"},
        {{u"FM"_s}, u"LINEAR_METER"},
        {{u"KART"_s}, u"CARTON"},
        {{u"DOBOZ"_s, u"DOB"_s, u"CSOM"_s}, u"PACK"},
    };
    for (const auto& t : tabla) {
        if (t.nevek.contains(m))
            return QString::fromUtf16(t.kod);
    }
    return u"OWN"_s;
}

// A non-zero rate has no exemption case and gives 0. For a zero rate a stored case takes
// precedence, and the short name of the rate is looked up just when none is stored.
int NavAfaEset(const Decimal& kulcs, int navCaseId, const QString& rovidNev)
{
    if ((kulcs * Decimal(100)).ToInt64() != 0)
        return 0;
    return navCaseId != 0 ? navCaseId : GetAfaCaseReasonID(QString(), rovidNev.toUpper());
}

// Merges rows with the same rate and exemption case, in the order of their first appearance.
// Amounts are added unrounded; Osszesites rounds the finished groups.
std::vector<TNavXmlAfaSor> NavAfaCsoportok(const std::vector<TNavXmlAfaSor>& bontas)
{
    std::vector<TNavXmlAfaSor> csoportok;
    // Runs parallel to csoportok: the key at an index belongs to the group at that index, so the
    // two vectors must grow together.
    std::vector<QString> kulcsok;
    for (const TNavXmlAfaSor& s : bontas) {
        TNavXmlAfaSor cs = s;
        cs.NavCaseId = NavAfaEset(s.Kulcs, s.NavCaseId, s.RovidNev);
        // A rate of 27 gives the key "2700_", while a zero rate has the text of its case after the
        // underscore. Exempt groups thus stay apart by case, and two case numbers with the same
        // text fall into one group that keeps the first number.
        const QString kulcs = QString::number((s.Kulcs * Decimal(100)).ToInt64()) + u'_'
                              + (cs.NavCaseId != 0 ? GetAfaCaseReason(cs.NavCaseId, false, true, false) : QString());
        const auto it = std::find(kulcsok.begin(), kulcsok.end(), kulcs);
        if (it == kulcsok.end()) {
            kulcsok.push_back(kulcs);
            csoportok.push_back(cs);
            continue;
        }
        TNavXmlAfaSor& m = csoportok[std::size_t(it - kulcsok.begin())];
        m.Netto += s.Netto;
        m.Afa += s.Afa;
    }
    return csoportok;
}

QString InvoiceDataXml(const TNavSzamlaAdat& a)
{
    const Decimal arfolyam = NavArfolyam(a);
    XmlIras x;
    x.Sor(Deklaracio());
    // The first namespace is used twice, as the default namespace and in the schema location; this
    // form of arg fills both places.
    x.Sor(u"<InvoiceData xmlns=\"%1\" xmlns:base=\"%2\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
          "xsi:schemaLocation=\"%1 invoiceData.xsd\">"_s.arg(kDataNs, kBaseNs));
    x.Elem(u"invoiceNumber"_s, E(a.Szamlaszam));
    x.Elem(u"invoiceIssueDate"_s, ISODatum(a.Kelt));
    x.Elem(u"completenessIndicator"_s, u"false"_s);
    x.Nyit(u"invoiceMain"_s);
    x.Nyit(u"invoice"_s);
    // The reference to the original invoice is written under the same condition as the line
    // references in Sor, so a new mark has to be added in both places.
    if (a.HivatkozasJelzo == u"S" || a.HivatkozasJelzo == u"H") {
        x.Nyit(u"invoiceReference"_s);
        x.Elem(u"originalInvoiceNumber"_s, E(a.EredetiSzamlaszam));
        x.Elem(u"modifyWithoutMaster"_s, a.ModositasAlapNelkul ? Igaz() : u"false"_s);
        // The index starts at 1, so an unset 0 is sent as 1.
        x.Elem(u"modificationIndex"_s, QString::number(std::max(1, a.ModositasiIndex)));
        x.Zar(u"invoiceReference"_s);
    }
    x.Nyit(u"invoiceHead"_s);
    Szallito(x, a);
    Vevo(x, a);
    Reszletek(x, a);
    x.Zar(u"invoiceHead"_s);
    x.Nyit(u"invoiceLines"_s);
    x.Elem(u"mergedItemIndicator"_s, u"false"_s);
    int sorszam = 0;
    for (const TNavXmlTetel& t : a.Tetelek)
        Sor(x, a, t, ++sorszam, arfolyam);
    x.Zar(u"invoiceLines"_s);
    // Gets the same rate as the lines, but its figures come from AfaBontas and not from adding up
    // Tetelek.
    Osszesites(x, a, arfolyam);
    x.Zar(u"invoice"_s);
    x.Zar(u"invoiceMain"_s);
    x.Sor(u"</InvoiceData>"_s);
    return x.Szoveg();
}

// A technical annulment is a flat document that names the invoice, the moment, a code and a
// reason.
QString InvoiceAnnulmentXml(const TNavMegsemmisites& m)
{
    XmlIras x;
    x.Sor(Deklaracio());
    x.Sor(u"<InvoiceAnnulment xmlns=\"%1\">"_s.arg(kAnnulNs));
    x.Elem(u"annulmentReference"_s, E(m.Szamlaszam));
    // The suffix Z declares UTC without converting anything, so IdopontUtc must already be in UTC.
    x.Elem(u"annulmentTimestamp"_s, ISODatumIdo(m.IdopontUtc) + u'Z');
    // Kod holds the part after the prefix: DATA is sent as ERRATIC_DATA.
    x.Elem(u"annulmentCode"_s, u"ERRATIC_"_s + E(m.Kod));
    x.Elem(u"annulmentReason"_s, E(m.Indok));
    x.Sor(u"</InvoiceAnnulment>"_s);
    return x.Szoveg();
}
