/*
 * Builds requests for NAV's online invoice service and reads the replies. A builder fills a
 * NavHivas with the operation, its identifiers and the XML lines of the body, and attaches in
 * ertelmezes the function that later turns the reply text into a short result string. Nothing is
 * sent here, so that function runs after the builder has returned and captures what it needs by
 * value. In most results an empty string means that the reply gave no usable answer. The log
 * queries near the end decide whether earlier sends of an invoice exist and which time window to
 * search for their transactions.
 */
#include "nav/navmuveletek.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "core/lekerdezes.h"
#include "core/xmlszoveg.h"
#include "nav/adozovalasz.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSorveg = u"\r\n"_s;

// The value goes in exactly as given, which base64 data needs. Escaping is up to the caller: the
// queries by invoice number pass it through NAVSzovegTisztitas first.
QString Tag(const QString& nev, const QString& ertek)
{
    return u'<' + nev + u'>' + ertek + u"</"_s + nev + u'>';
}

// Looks for the opening tag written without attributes. The text comes back still XML-encoded, so
// callers that show or compare free text run it through XMLSzovegDekodolas.
QString Elem(const QString& szoveg, const QString& nev)
{
    return ReadTagFromStr(szoveg, u'<' + nev + u'>');
}

// Forces the token onto one line of at most 50 characters. Trimming comes before the cut, so
// blanks at the front do not use up the 50 places.
QString TokenSor(const QString& token)
{
    QString t = token;
    // The pair is replaced before the single characters; in the other order one "\r\n" would turn
    // into two spaces.
    t.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    return Tag(u"exchangeToken"_s, t.trimmed().left(50));
}

// Each line gets a line end, the last one too, and the whole is encoded as UTF-8 before base64.
// The lines "a" and "b" make the six bytes of "a\r\nb\r\n", hence eight base64 characters. An
// empty list gives an empty string.
QString SorokBase64(const QStringList& sorok)
{
    QString egesz;
    for (const QString& s : sorok)
        egesz += s + kSorveg;
    return QString::fromLatin1(egesz.toUtf8().toBase64());
}

// Every element of that name in reply order.
QStringList MindenElem(QString szoveg, const QString& nev)
{
    // The text is taken by value because the reader cuts the found element out of it on each
    // round; the caller's reply stays whole.
    QStringList ki;
    const QString tag = u'<' + nev + u'>';
    while (!NameSpaceDetektalas(szoveg, tag).isEmpty()) {
        // Keeps the state before the read. If the read removed nothing, the same tag would be
        // found again without end, so an unchanged text ends the loop.
        const QString elotte = szoveg;
        const QString e = ReadTagFromStrExtended(szoveg, tag, true);
        if (szoveg == elotte)
            break; // an element never closed
        ki << e;
    }
    return ki;
}

// Sets the fields that the builders share. The body lines and the reply function are left for the
// builder to add; a call without them would be incomplete.
NavHivas Alap(const QString& muvelet, const QString& data, const QString& azonosito, int zododoId, bool csendes,
              bool statuszIras)
{
    NavHivas h;
    h.muvelet = muvelet;
    h.data = data;
    h.azonosito = azonosito;
    h.zododoId = zododoId;
    h.csendes = csendes;
    h.statuszIras = statuszIras;
    return h;
}

// Common part of sending an invoice and sending an annulment. The two differ in the element names
// and in the compressedContent line, and both send a single item with index 1.
NavHivas Bekuldes(const QString& muvelet, const QString& csoport, const QString& adatElem, const NavBekuldes& b,
                  const QString& szamlaszam, int zododoId, bool statuszIras)
{
    NavHivas h = Alap(muvelet, b.muvelet, szamlaszam, zododoId, false, statuszIras);
    // Encoded once and used twice, in the body and in indexek. The two places must hold the same
    // text, so do not encode again or reformat one of them.
    const QString adat = SorokBase64(b.xmlSorok);
    const QString egy = csoport.chopped(1); // invoiceOperations -> invoiceOperation
    h.torzs << TokenSor(b.exchangeToken) << u'<' + csoport + u'>';
    // The annulment request has no such element, so the line is written for manageInvoice alone.
    // The data really is uncompressed base64, as "false" says.
    if (muvelet == u"manageInvoice"_s)
        h.torzs << Tag(u"compressedContent"_s, u"false"_s);
    h.torzs << u'<' + egy + u'>' << Tag(u"index"_s, u"1"_s) << Tag(egy, b.muvelet) << Tag(adatElem, adat);
    // Left out altogether when there is no hash, rather than sent as an empty element.
    if (!b.eszamlaHash.isEmpty())
        h.torzs << uR"(<electronicInvoiceHash cryptoType="SHA-256">)"_s + b.eszamlaHash + u"</electronicInvoiceHash>"_s;
    // The item is closed before its group, in reverse order of opening.
    h.torzs << u"</"_s + egy + u'>' << u"</"_s + csoport + u'>';
    h.indexek = {{b.muvelet, adat}};
    // The result is the transaction id of the accepted send, and empty when the reply has none.
    h.ertelmezes = [](const QString& torzs) { return Elem(torzs, u"transactionId"_s).trimmed(); };
    return h;
}

// Gives the user advice for a known validation code. The keys are upper case and the code is
// raised to match; an unknown code gives an empty string, so the caller can append the result
// without a check.
QString UzleitiTanacs(const QString& kod)
{
    static const QHash<QString, QString> tabla{
        {u"SUPPLIER_TAX_NUMBER_MISMATCH"_s,
         u"A számlakiállító adószáma eltér a Beállítások\\Céges címadatoknál megadott adószámtól!"_s},
        {u"INVOICE_NUMBER_NOT_UNIQUE"_s,
         u"Ezen a bizonylatszámon már szerepel feladott számla a NAV nyilvántartásban!"_s},
        {u"INVALID_INVOICE_REFERENCE"_s, u"Hibás a számla hivatkozás módosítás vagy érvénytelenítés esetén!"_s},
        {u"INVALID_ANNULMENT_REFERENCE"_s, u"Hibás a számla hivatkozás technikai érvénytelenítés esetén!"_s},
        {u"CUSTOMER_NOT_ASSIGNED"_s,
         u"Az adatszolgáltatást teljesítő technikai felhasználót a bejelentő elsődleges felhasználója egy bizonyos "
         u"vevői körre korlátozta, így a technikai felhasználó csak a korlátozásban szereplő vevők nevére "
         u"(adószámára) állíthat ki számlát. A korlátozás feloldásához lépjen be a NAV Online számla felületre, "
         u"majd ezt követően a ZELMORAVIT program Egyéb gomján keresztül kísérelje meg újra beküldeni a számlát!"_s},
        {u"REQUEST_VERSION_REFERENCE_ERROR"_s,
         u"Régi - már nem támogatott - programverzióval próbál csatlakozni a NAV szerveréhez! Frissítse a programot!"_s},
        {u"INVALID_VAT_DATA"_s, u"Nem megfelelő ÁFA kulccsal állította ki a számlát!"_s},
        {u"SUPPLIER_CUSTOMER_MATCH_NAME"_s, u"Az eladó és a vevő neve azonos!"_s},
        {u"INCORRECT_CITY_ZIP_CODE_SUPPLIER"_s, u"Elgépelés lehet az eladó irányítószámában, helységnevében!"_s},
        {u"INCORRECT_CITY_ZIP_CODE_CUSTOMER"_s, u"Elgépelés lehet a vevő irányítószámában, helységnevében!"_s},
        {u"INCORRECT_HEAD_DATA_CUSTOMER_TAX_NUMBER"_s, u"Ellenőrizze a számlán a vevő adószámát!"_s},
    };
    return tabla.value(kod.toUpper());
}

// Makes one readable text from the validation messages, the technical ones first and then the
// business ones. A technical ERROR with message "x" and code "Y" becomes three lines: "XML hiba:
// ", "x" and "Hibakód: Y".
QString ValidaciosUzenetek(const QString& torzs)
{
    QString ki;
    for (const QString& e : MindenElem(torzs, u"technicalValidationMessages"_s)) {
        const QString kod = Elem(e, u"validationResultCode"_s).trimmed().toUpper();
        // ERROR and WARN get a fixed heading; another code is shown as it is, so an unexpected
        // value does not get lost.
        ki += kod == u"ERROR"_s ? u"XML hiba: "_s : kod == u"WARN"_s ? u"Üzenet: "_s : kod + u": "_s;
        ki += kSorveg;
        const QString uzenet = Elem(e, u"message"_s);
        if (!uzenet.isEmpty())
            ki += XMLSzovegDekodolas(uzenet) + kSorveg;
        const QString hibakod = Elem(e, u"validationErrorCode"_s).trimmed();
        if (!hibakod.isEmpty())
            ki += u"Hibakód: "_s + hibakod + kSorveg;
    }
    for (const QString& e : MindenElem(torzs, u"businessValidationMessages"_s)) {
        const QString kod = Elem(e, u"validationResultCode"_s).trimmed().toUpper();
        const QString hibakod = Elem(e, u"validationErrorCode"_s).trimmed();
        // INFO gets no heading at this point. Its label is written further down together with the
        // message text.
        if (kod == u"ERROR"_s)
            ki += u"Hiba: "_s + kSorveg;
        else if (kod == u"WARN"_s)
            ki += u"Üzenet: "_s + kSorveg;
        // Most invoices carry no supplier bank account: the note would only be noise.
        if (kod == u"INFO"_s && hibakod.toUpper() == u"INCORRECT_HEAD_DATA_SUPPLIER_BANKACCOUNT_MISSING"_s)
            continue;
        // The advice, if there is one for the code, stands before the original message, so the
        // user reads the plain explanation first.
        ki += UzleitiTanacs(hibakod);
        const QString uzenet = Elem(e, u"message"_s);
        if (!uzenet.isEmpty()) {
            // For errors and warnings NAV's own text is set apart and labelled as original,
            // because it may follow the advice. An INFO message is labelled simply as INFO.
            if (kod != u"INFO"_s)
                ki += kSorveg + kSorveg + u"Eredeti NAV üzenet: "_s + XMLSzovegDekodolas(uzenet);
            else
                ki += u"INFO: "_s + kSorveg + XMLSzovegDekodolas(uzenet);
        }
        // The pointer tells which part of the invoice the message is about. Its tag, value and
        // line are each optional, and the missing ones leave no empty label behind.
        const QString mutato = Elem(e, u"pointer"_s);
        if (!mutato.isEmpty()) {
            ki += kSorveg + kSorveg + u"Hivatkozás: "_s;
            const QString tag = Elem(mutato, u"tag"_s);
            const QString ertek = Elem(mutato, u"value"_s);
            const QString sor = Elem(mutato, u"line"_s);
            if (!tag.isEmpty())
                ki += XMLSzovegDekodolas(tag);
            if (!ertek.isEmpty())
                ki += u", érték: "_s + XMLSzovegDekodolas(ertek);
            if (!sor.isEmpty())
                ki += u", sor: "_s + sor;
        }
        ki += kSorveg;
        if (!hibakod.isEmpty())
            ki += kSorveg + u"Üzenetkód:"_s + kSorveg + hibakod + kSorveg;
    }
    return ki;
}

} // namespace

// The tax number is both the data and the identifier of the call. No invoice belongs to this
// lookup, so the invoice id is 0.
NavHivas QueryTaxpayerHivas(const QString& adoszam, bool csendes)
{
    NavHivas h = Alap(u"queryTaxpayer"_s, adoszam, adoszam, 0, csendes, true);
    h.torzs << Tag(u"taxNumber"_s, adoszam);
    h.ertelmezes = QueryTaxpayerEredmeny;
    return h;
}

// Code "1" gives "1|" followed by the name and address as tags; another code gives just the code
// and "|", for example "0|". A reply with no code gives an empty string.
QString QueryTaxpayerEredmeny(const QString& torzs)
{
    const TAdozoValasz v = QueryTaxpayerValaszOlvasas(torzs.toUtf8());
    QString ki;
    if (v.Kod == u"1"_s) {
        const TNAVAdoszambolCim& c = v.Cim;
        ki = u"1|"_s + Tag(u"vatcode"_s, c.AfaKod) + Tag(u"countycode"_s, c.MegyeKod) + Tag(u"nev"_s, c.Nev)
             + Tag(u"orszag"_s, c.Orszag) + Tag(u"irsz"_s, c.Irsz) + Tag(u"varos"_s, c.Varos) + Tag(u"cim"_s, c.Cim);
    } else if (!v.Kod.isEmpty()) {
        ki = v.Kod + u'|';
    }
    // When the service reports that its endpoint is down, a "-1|" is turned into an empty result.
    // The caller then sees "no answer" instead of a statement about the tax number.
    if ((ki.isEmpty() || ki == u"-1|"_s) && !Elem(torzs, u"message"_s).isEmpty()
        && torzs.contains(u"the endpoint is currently down"_s, Qt::CaseInsensitive))
        return QString();
    return ki;
}

// Differs from the annulment call below in the last argument as well: statuszIras is true here and
// false there.
NavHivas ManageInvoiceHivas(const NavBekuldes& b, const QString& szamlaszam, int zododoId)
{
    return Bekuldes(u"manageInvoice"_s, u"invoiceOperations"_s, u"invoiceData"_s, b, szamlaszam, zododoId, true);
}

NavHivas ManageAnnulmentHivas(const NavBekuldes& b, const QString& szamlaszam, int zododoId)
{
    return Bekuldes(u"manageAnnulment"_s, u"annulmentOperations"_s, u"invoiceAnnulment"_s, b, szamlaszam, zododoId,
                    false);
}

// Serves two requests. With a plain transaction id it asks for the processing state; with
// "RETURNORIGINALREQUEST:" in front it also asks for the data once sent and lets elfogad judge it.
// From "RETURNORIGINALREQUEST:AB12" the id used is "AB12".
NavHivas QueryTransactionStatusHivas(const QString& data, const QString& szamlaszam, int zododoId, bool statuszIras,
                                     std::function<bool(const QByteArray& szamlaXml)> elfogad)
{
    NavHivas h = Alap(u"queryTransactionStatus"_s, data, szamlaszam, zododoId, true, statuszIras);
    const qsizetype kettospont = data.indexOf(u':');
    // Without a colon indexOf gives -1 and the test stops there, so left() is not reached with a
    // negative length. The prefix is compared without regard to case.
    h.eredetiKeres = kettospont >= 0
                     && data.left(kettospont).compare(u"RETURNORIGINALREQUEST"_s, Qt::CaseInsensitive) == 0;
    if (h.eredetiKeres) {
        h.torzs << Tag(u"transactionId"_s, data.mid(kettospont + 1)) << Tag(u"returnOriginalRequest"_s, u"true"_s);
        // The answer is "1" when elfogad accepts the decoded invoice. No original data, no elfogad
        // and a refusal all end in the same empty string.
        h.ertelmezes = [elfogad](const QString& torzs) {
            const QString eredeti = Elem(torzs, u"originalRequest"_s).trimmed();
            if (eredeti.isEmpty() || !elfogad)
                return QString();
            return elfogad(QByteArray::fromBase64(eredeti.toLatin1())) ? u"1"_s : QString();
        };
    } else {
        h.torzs << Tag(u"transactionId"_s, data);
        h.ertelmezes = TranzakcioStatuszEredmeny;
    }
    return h;
}

// Returns "STATE|text". An annulment reply is recognised by its verification status, and that is
// looked at first: if present, the invoice status is not read at all.
QString TranzakcioStatuszEredmeny(const QString& torzs)
{
    const QString ellenorzes = Elem(torzs, u"annulmentVerificationStatus"_s).trimmed().toUpper();
    if (!ellenorzes.isEmpty()) {
        if (ellenorzes == u"VERIFICATION_PENDING"_s)
            return ellenorzes + u"|A technikai érvénytelenítés elfogadásra vár!"_s;
        if (ellenorzes == u"VERIFICATION_REJECTED"_s)
            return ellenorzes + u"|A technikai érvénytelenítést a felhasználó elutasította!"_s;
        if (ellenorzes == u"VERIFICATION_DONE"_s)
            return ellenorzes + u"|A technikai érvénytelenítés elfogadásra került!"_s;
        // A state outside the three known ones is passed on with a general text, so the caller
        // still receives the code before the "|".
        return ellenorzes + u"|A technikai érvénytelenítés nem ellenőrizhető!"_s;
    }
    const QString statusz = Elem(torzs, u"invoiceStatus"_s).trimmed().toUpper();
    if (statusz.isEmpty())
        return QString();
    QString ki = statusz + u'|';
    // The messages are added for the two final states. For another state, such as PROCESSING, the
    // result is just "PROCESSING|".
    if (statusz == u"ABORTED"_s || statusz == u"DONE"_s)
        ki += ValidaciosUzenetek(torzs);
    return ki;
}

namespace {
// The reply's electronicInvoiceHash, which carries its cryptoType as an attribute.
QString ElektronikusHash(const QString& torzs)
{
    // Elem looks for a tag without attributes and would not find this one. The pattern allows a
    // namespace prefix and attributes and takes the text up to the next "<"; with no match
    // captured(1) is empty.
    static const QRegularExpression minta(uR"(<(?:\w+:)?electronicInvoiceHash(?:\s[^>]*)?>([^<]*)<)"_s);
    return minta.match(torzs).captured(1).trimmed();
}

// compressedContentIndicator is an xs:boolean: "true" or "1".
bool Tomoritett(const QString& torzs)
{
    // A missing or unreadable indicator counts as uncompressed.
    const QString t = Elem(torzs, u"compressedContentIndicator"_s).trimmed();
    return t.compare(u"true"_s, Qt::CaseInsensitive) == 0 || t == u"1"_s;
}
} // namespace

// Asks whether NAV holds an invoice of that number issued by this company: "1" if the reply
// carries a transaction id, "0" if not. Unlike most other readers here, it answers "no" with "0",
// not with an empty string.
NavHivas QueryInvoiceDataHivas(const QString& szamlaszam, int zododoId)
{
    NavHivas h = Alap(u"queryInvoiceData"_s, szamlaszam, u"GETTRANSID"_s, zododoId, true, false);
    h.torzs << u"<invoiceNumberQuery>"_s << Tag(u"invoiceNumber"_s, NAVSzovegTisztitas(szamlaszam))
            << Tag(u"invoiceDirection"_s, u"OUTBOUND"_s) << u"</invoiceNumberQuery>"_s;
    h.ertelmezes = [](const QString& torzs) {
        return Elem(torzs, u"transactionId"_s).trimmed().isEmpty() ? u"0"_s : u"1"_s;
    };
    return h;
}

// Sends the same request as the overload above but replaces the reader: the result is now the
// transaction id, and it is given when the data stored at NAV is accepted as the invoice sent from
// here.
NavHivas QueryInvoiceDataHivas(const QString& szamlaszam, int zododoId,
                               std::function<bool(const QByteArray& szamlaXml)> elfogad,
                               std::function<bool(const QString& eszamlaHash)> hashElfogad)
{
    NavHivas h = QueryInvoiceDataHivas(szamlaszam, zododoId);
    h.ertelmezes = [elfogad, hashElfogad](const QString& torzs) {
        const QString tranzakcio = Elem(torzs, u"transactionId"_s).trimmed();
        // Without elfogad nothing could confirm the match, so the id is withheld instead of being
        // returned unchecked.
        if (tranzakcio.isEmpty() || !elfogad)
            return QString();
        // This program sends uncompressed data: a compressed one is not the invoice sent here.
        if (Tomoritett(torzs))
            return QString();
        const QString hash = ElektronikusHash(torzs);
        // The hash can refuse a match but its absence cannot: the test runs when both a checker
        // and a hash in the reply exist.
        if (hashElfogad && !hash.isEmpty() && !hashElfogad(hash))
            return QString();
        const QByteArray adat = QByteArray::fromBase64(Elem(torzs, u"invoiceData"_s).trimmed().toLatin1());
        return elfogad(adat) ? tranzakcio : QString();
    };
    return h;
}

// Fetches an invoice received from a supplier. The supplier's tax number is part of the query
// because different suppliers may use the same invoice number.
NavHivas QueryInvoiceDataBejovoHivas(
    const QString& szamlaszam, const QString& szallitoAdoszam,
    std::function<bool(const QByteArray& szamlaXml, bool tomoritett, const QString& verzio)> feldolgozas)
{
    NavHivas h = Alap(u"queryInvoiceData"_s, szamlaszam, u"BEJSZLAIMP"_s, 0, true, false);
    h.torzs << u"<invoiceNumberQuery>"_s << Tag(u"invoiceNumber"_s, NAVSzovegTisztitas(szamlaszam))
            << Tag(u"invoiceDirection"_s, u"INBOUND"_s)
            << Tag(u"supplierTaxNumber"_s, NAVSzovegTisztitas(szallitoAdoszam)) << u"</invoiceNumberQuery>"_s;
    h.ertelmezes = [feldolgozas](const QString& torzs) {
        const QString verzio = Elem(torzs, u"originalRequestVersion"_s).trimmed();
        if (verzio.isEmpty() || !feldolgozas)
            return QString();
        const QByteArray adat = QByteArray::fromBase64(Elem(torzs, u"invoiceData"_s).trimmed().toLatin1());
        // Compressed data is not refused here, unlike for the company's own invoices, since
        // another program may have sent it. The decoded bytes and the flag go to feldolgozas,
        // which has to unpack them if needed.
        const bool tomoritett = Tomoritett(torzs);
        return feldolgozas(adat, tomoritett, verzio) ? u"1"_s : QString();
    };
    return h;
}

// Decides whether the XML held by NAV is the invoice in the given row. Number, issue date,
// delivery date and gross amount must agree; the hash of the electronic file is compared as well
// when both sides have one. Empty XML is no match.
bool BekuldottZododoEllenorzesOk(const QByteArray& szamlaXml, const NavBekuldottSzamla& sor,
                                 const NavEszamlaFajlHash& fajlHash)
{
    const QString xml = QString::fromUtf8(szamlaXml);
    if (xml.trimmed().isEmpty())
        return false;
    const QString fajl = sor.eszamlaFile.trimmed();
    const QString hash = Elem(xml, u"electronicInvoiceHash"_s).trimmed();
    // "ELECTRONIC" and "EDI-INVOICE" are marks rather than file names, so there is no file to hash
    // for them. A missing hash in the XML or a missing fajlHash also skips this test.
    if (fajlHash && !fajl.isEmpty() && fajl != u"ELECTRONIC"_s && fajl != u"EDI-INVOICE"_s && !hash.isEmpty()
        && hash.compare(fajlHash(fajl).trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    // The number is decoded first, since characters such as "&" are stored encoded in the XML;
    // letter case and outer blanks are ignored.
    if (XMLSzovegDekodolas(Elem(xml, u"invoiceNumber"_s))
            .trimmed()
            .compare(sor.zododoSzam.trimmed(), Qt::CaseInsensitive)
        != 0)
        return false;
    if (Elem(xml, u"invoiceIssueDate"_s).trimmed() != ISODatum(sor.kelt)
        || Elem(xml, u"invoiceDeliveryDate"_s).trimmed() != ISODatum(sor.teljesites))
        return false;
    const std::optional<Decimal> brutto = Decimal::Parse(Elem(xml, u"invoiceGrossAmount"_s).trimmed());
    // An amount that cannot be parsed means no match. Both sides are rounded to 2 decimals, so
    // differences in the third decimal or in trailing zeros do not count.
    return brutto && brutto->Kerekit(2) == sor.brutto.Kerekit(2);
}

// Three answers are possible: "1" for true, "0" for false, and empty when the reply holds neither.
// The last one must not be read as "the invoice does not exist".
NavHivas QueryInvoiceCheckHivas(const QString& szamlaszam, int zododoId)
{
    NavHivas h = Alap(u"queryInvoiceCheck"_s, szamlaszam, u"CHECK"_s, zododoId, true, false);
    h.torzs << u"<invoiceNumberQuery>"_s << Tag(u"invoiceNumber"_s, NAVSzovegTisztitas(szamlaszam))
            << Tag(u"invoiceDirection"_s, u"OUTBOUND"_s) << u"</invoiceNumberQuery>"_s;
    h.ertelmezes = [](const QString& torzs) {
        const QString v = Elem(torzs, u"invoiceCheckResult"_s).trimmed().toLower();
        return v == u"true"_s ? u"1"_s : v == u"false"_s ? u"0"_s : QString();
    };
    return h;
}

// Lists the documents that belong to the chain of an invoice, one page per call. A reply can give
// "availablePage:1;A-2|STORNO"; the caller compares the page count with oldal to see whether to
// ask again.
NavHivas QueryInvoiceChainDigestHivas(const QString& szamlaszam, int zododoId, int oldal)
{
    NavHivas h = Alap(u"queryInvoiceChainDigest"_s, szamlaszam, u"CHAIN"_s, zododoId, true, false);
    h.torzs << Tag(u"page"_s, QString::number(oldal)) << u"<invoiceChainQuery>"_s
            << Tag(u"invoiceNumber"_s, NAVSzovegTisztitas(szamlaszam)) << Tag(u"invoiceDirection"_s, u"OUTBOUND"_s)
            << u"</invoiceChainQuery>"_s;
    h.ertelmezes = [](const QString& torzs) {
        const QString oldalak = Elem(torzs, u"availablePage"_s).trimmed();
        // No page count means that the reply is not a digest. A valid reply with no documents
        // still gives "availablePage:" and the count, so the two can be told apart.
        if (oldalak.isEmpty())
            return QString();
        QString ki = u"availablePage:"_s + oldalak;
        for (const QString& e : MindenElem(torzs, u"invoiceChainDigest"_s))
            ki += u';' + XMLSzovegDekodolas(Elem(e, u"invoiceNumber"_s)).trimmed() + u'|'
                  + Elem(e, u"invoiceOperation"_s).trimmed().toUpper();
        return ki;
    };
    return h;
}

// Asks for the first page of the transactions sent between two moments. Both are converted to UTC
// before the "Z" is added, so times in local form may be passed too.
NavHivas QueryTransactionListHivas(const QString& szamlaszam, int zododoId, const QDateTime& tol, const QDateTime& ig)
{
    NavHivas h = Alap(u"queryTransactionList"_s, szamlaszam, QString(), zododoId, true, false);
    h.torzs << Tag(u"page"_s, u"1"_s) << u"<insDate>"_s << Tag(u"dateTimeFrom"_s, ISODatumIdo(tol.toUTC()) + u'Z')
            << Tag(u"dateTimeTo"_s, ISODatumIdo(ig.toUTC()) + u'Z') << u"</insDate>"_s;
    h.ertelmezes = TranzakcioListaEredmeny;
    return h;
}

// Ends each id with ";", giving "AB1;AB2;" for two transactions and an empty string for none.
QString TranzakcioListaEredmeny(const QString& torzs)
{
    QString ki;
    for (const QString& id : MindenElem(torzs, u"transactionId"_s))
        ki += id.trimmed() + u';';
    return ki;
}

// Works out the search window for earlier sends, or reports in korai that it is too soon to ask.
// With sends at 10:00 and 10:02, a call at 10:06 is too early; from 10:07 on the window runs from
// 09:59 to 10:08. An invalid start or end is replaced by the current time.
NavListaAblak TranzakcioListaAblak(const QDateTime& elso, const QDateTime& utolsoHelyi, const QDateTime& utolsoUtc,
                                   const QDateTime& most)
{
    NavListaAblak a;
    // Exactly five minutes after the last send is late enough, because the comparison is strict.
    // An invalid utolsoHelyi means no wait.
    if (utolsoHelyi.isValid() && most < utolsoHelyi.addSecs(5 * 60)) {
        a.korai = true;
        return a;
    }
    const QDateTime utcMost = most.toUTC();
    a.tol = (elso.isValid() ? elso : utcMost).addSecs(-60);
    a.ig = (utolsoUtc.isValid() ? utolsoUtc : utcMost).addSecs(6 * 60);
    return a;
}

namespace {
// The rows of the earlier sends of an invoice (bound twice to its id) since its last recorded
// transaction.
const QString kKorabbiKuldesFeltetel
    = u"zododoid = ? and ((status = 'ERROR' and transactionid = 'MANAGEINVOICE') "
      "or (status = 'TRYSEND' and megjegyzes is null)) and id > coalesce((select "
      "max(id) from navlog where zododoid = ? and status in ('SENT', 'ANNULSENT')), 0)"_s;
} // namespace

// Tells whether the invoice has sends with no recorded transaction, and gives its highest log id.
// That id covers rows of any status and is 0 for an invoice with no log.
NavKorabbiKuldesek KorabbiKuldesek(QSqlDatabase db, int zododoId)
{
    // The id is bound three times: twice inside the shared condition and once for the max() at the
    // end.
    QSqlQuery q = LekerdezesFuttatas(db,
                                     u"select (select count(*) from navlog where "_s + kKorabbiKuldesFeltetel
                                         + u"), (select coalesce(max(id), 0) from navlog where zododoid = ?)"_s,
                                     {zododoId, zododoId, zododoId});
    if (!q.next())
        throw AdatbazisHiba(u"A NAV napló nem olvasható."_s);
    return {q.value(0).toLongLong() > 0, q.value(1).toLongLong()};
}

// Prepares the transaction list call from the log rows of the unconfirmed sends. An empty optional
// means that the wait is not over yet; it is not an error, and the call can be made later.
// naploIdIg leaves out the rows written after the given one.
std::optional<NavHivas> QueryTransactionListNaplobol(QSqlDatabase db, const QString& szamlaszam, int zododoId,
                                                     std::optional<qint64> naploIdIg)
{
    // Every time is the server's, in UTC: the 5-minute spacing and the window compare like with
    // like whatever the workstation's clock says.
    QVariantList ertekek{zododoId, zododoId};
    QString hatar;
    // The limit comes after the shared condition, so its value must be last in ertekek. Appending
    // works because the "or" in that condition stands in brackets.
    if (naploIdIg) {
        hatar = u" and id <= ?"_s;
        ertekek << *naploIdIg;
    }
    // A failed send is a send; of the bare attempts only the first counts for the wait, since a
    // run that the wait stopped leaves an attempt row of its own and must not put the list off
    // for ever.
    QSqlQuery q = LekerdezesFuttatas(
        db,
        u"select min(logdatumutc), max(logdatumutc), greatest(max(logdatumutc) filter (where status = 'ERROR'), "
        "min(logdatumutc) filter (where status = 'TRYSEND')), now() at time zone 'utc' from navlog where "_s
            + kKorabbiKuldesFeltetel + hatar,
        ertekek);
    if (!q.next())
        throw AdatbazisHiba(u"A NAV napló nem olvasható."_s);
    // A null column becomes an invalid time, which TranzakcioListaAblak replaces or skips. The
    // column has no zone, so setTimeSpec labels the value as UTC without shifting the hour.
    const auto utc = [&q](int i) {
        if (q.value(i).isNull())
            return QDateTime();
        QDateTime d = q.value(i).toDateTime();
        d.setTimeSpec(Qt::UTC);
        return d;
    };
    // The columns are not in argument order: column 2 holds the moment the wait is counted from,
    // column 1 the last row for the end of the window. With attempts at 10:00 and 10:03 and no
    // error, the wait ends at 10:05, yet the window reaches to 10:09.
    const NavListaAblak a = TranzakcioListaAblak(utc(0), utc(2), utc(1), utc(3));
    if (a.korai)
        return std::nullopt;
    return QueryTransactionListHivas(szamlaszam, zododoId, a.tol, a.ig);
}

// Lists incoming invoices by issue date, one page per call, and hands each found digest to
// sorFelvetel. The dates arrive in data as tags. No single invoice is concerned, so the zododoId
// field carries the page number.
NavHivas QueryInvoiceDigestHivas(const QString& data, int oldal,
                                 std::function<bool(const QString& invoiceDigest)> sorFelvetel)
{
    NavHivas h = Alap(u"queryInvoiceDigest"_s, data, u"B"_s, oldal, false, false);
    h.torzs << Tag(u"page"_s, QString::number(oldal)) << Tag(u"invoiceDirection"_s, u"INBOUND"_s)
            << u"<invoiceQueryParams>"_s << u"<mandatoryQueryParams>"_s << u"<invoiceIssueDate>"_s
            << Tag(u"dateFrom"_s, Elem(data, u"dateFrom"_s).trimmed())
            << Tag(u"dateTo"_s, Elem(data, u"dateTo"_s).trimmed()) << u"</invoiceIssueDate>"_s
            << u"</mandatoryQueryParams>"_s;
    const QString szallTol = Elem(data, u"deliveryFrom"_s).trimmed();
    const QString szallIg = Elem(data, u"deliveryTo"_s).trimmed();
    // The wrapper is written when at least one delivery limit is given; with neither, the whole
    // block is left out instead of being sent empty.
    if (!szallTol.isEmpty() || !szallIg.isEmpty()) {
        h.torzs << u"<relationalQueryParams>"_s;
        const auto feltetel = [&h](const QString& op, const QString& ertek) {
            h.torzs << u"<invoiceDelivery>"_s << Tag(u"queryOperator"_s, op) << Tag(u"queryValue"_s, ertek)
                    << u"</invoiceDelivery>"_s;
        };
        if (!szallTol.isEmpty())
            feltetel(u"GTE"_s, szallTol);
        if (!szallIg.isEmpty())
            feltetel(u"LTE"_s, szallIg);
        h.torzs << u"</relationalQueryParams>"_s;
    }
    h.torzs << u"</invoiceQueryParams>"_s;
    h.ertelmezes = [sorFelvetel](const QString& torzs) {
        const QString oldalak = Elem(torzs, u"availablePage"_s).trimmed();
        // "0" pages means no hits, so there is nothing to walk through. A false from sorFelvetel
        // stops at that row and gives "POSTERROR"; rows already handed over are not taken back
        // here.
        if (oldalak != u"0"_s && sorFelvetel) {
            for (const QString& e : MindenElem(torzs, u"invoiceDigest"_s))
                if (!sorFelvetel(e))
                    return u"POSTERROR"_s;
        }
        return u"availablePage:"_s + oldalak;
    };
    return h;
}
