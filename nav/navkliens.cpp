/*
 * Builds the request XML of the NAV Online Számla API and takes the answers apart; sending is left
 * to the caller. NavKeresSorok wraps the body of an operation in header, user and software blocks,
 * with the root from NavMuvelet and the signature from CalcrequestSignature. On the way back
 * NavValaszOlvasas splits the answer file and reads its codes, NavHibaUzenet words an error code
 * for the user and DecodeToken opens the exchange token. Answers are read by text search rather
 * than by an XML parser, so tags are passed with their angle brackets. The functions keep no
 * changing state between calls.
 */
#include "nav/navkliens.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <memory>
#include <utility>
#include <openssl/evp.h>

#include "core/base64.h"
#include "core/regbeallitas.h"
#include "core/xmlszoveg.h"
#include "nav/navnormalizalo.h"

using namespace Qt::StringLiterals;

namespace {

// The default namespace of the request, while the second one is bound to the "common" prefix. That
// is why header and user elements are written with "common:" and the software block without it.
const QString kApiNevter = QStringLiteral("http://schemas.nav.gov.hu/OSA/3.0/api");
const QString kCommonNevter = QStringLiteral("http://schemas.nav.gov.hu/NTCA/1.0/common");

// Two upper-case digits for each byte, so a SHA3-512 digest gives 128 characters. The case matters
// beyond looks: CalcrequestSignature hashes the text of the index hashes again, and lower-case
// digits would give another signature.
QString Hex(const unsigned char* d, unsigned int n)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(d), int(n)).toHex().toUpper());
}

// Tells the two operations whose signature also covers the submitted documents.
bool KezeliAzIndexet(const QString& muvelet)
{
    const QString m = muvelet.toUpper();
    return m == u"MANAGEINVOICE"_s || m == u"MANAGEANNULMENT"_s;
}

// The value goes in as it stands, so a text that may hold & or < has to be cleaned by the caller
// first.
QString Tag(const QString& nev, const QString& ertek)
{
    return u'<' + nev + u'>' + ertek + QStringLiteral("</") + nev + u'>';
}

} // namespace

NavTelepitesiAdatok NavTelepitesiAdatokOlvasasa()
{
    const QString sz = QStringLiteral("NAVONLINE");
    auto g = [&sz](const char* nev, const QString& alap) {
        return GetRegFuggo(false, sz, QString::fromLatin1(nev), alap);
    };
    // The values are matched to the fields by position. All of them have the same type, so a
    // swapped pair would still compile.
    return NavTelepitesiAdatok{
        g("API host", QStringLiteral("api.onlineszamla.nav.gov.hu")),
        g("Software name", QStringLiteral("Zododo")),
        g("Developer name", QStringLiteral("ZELMORAVIT")),
        g("Developer contact", QStringLiteral("info@zelmoravit.hu")),
        g("Developer country", QStringLiteral("HU")),
        g("Developer tax number", QStringLiteral("00000000")),
        g("Production portal", QStringLiteral("https://onlineszamla.nav.gov.hu")),
        g("Test portal", QStringLiteral("https://onlineszamla-test.nav.gov.hu")),
    };
}

// Finds the root element and the three-letter id prefix of an operation, whatever the case of its
// name. A name that is not in the table gets the token exchange values; tokenExchange itself is
// served this way, and a mistyped name raises no error.
NavMuveletAdatok NavMuvelet(const QString& muvelet)
{
    static const struct {
        const char* nev;
        const char* gyoker;
        const char* elotag;
    } tabla[] = {
        {"MANAGEANNULMENT", "ManageAnnulmentRequest", "MNA"},
        {"MANAGEINVOICE", "ManageInvoiceRequest", "MNI"},
        {"QUERYTAXPAYER", "QueryTaxpayerRequest", "TAX"},
        {"QUERYTRANSACTIONSTATUS", "QueryTransactionStatusRequest", "QIS"},
        {"QUERYINVOICEDIGEST", "QueryInvoiceDigestRequest", "QIG"},
        {"QUERYINVOICEDATA", "QueryInvoiceDataRequest", "QID"},
        {"QUERYTRANSACTIONLIST", "QueryTransactionListRequest", "QTL"},
        {"QUERYINVOICECHECK", "QueryInvoiceCheckRequest", "QIC"},
        {"QUERYINVOICECHAINDIGEST", "QueryInvoiceChainDigestRequest", "QCD"},
    };
    const QByteArray m = muvelet.toUpper().toLatin1();
    for (const auto& s : tabla)
        if (m == s.nev)
            return {QString::fromLatin1(s.gyoker), QString::fromLatin1(s.elotag)};
    return {QStringLiteral("TokenExchangeRequest"), QStringLiteral("TOK")};
}

// The day number followed by the milliseconds since midnight, without padding. 10 June 2024 at
// 10:00 is day 739047 and 36000000 ms, giving 73904736000000; just after midnight the text is
// shorter.
QString GetTimeStampStr(const QDateTime& helyi)
{
    // Julian day 1721426 is 1 January of year 1 (proleptic Gregorian).
    const qint64 nap = helyi.date().toJulianDay() - 1721425;
    return QString::number(nap) + QString::number(helyi.time().msecsSinceStartOfDay());
}

// Prefix, time stamp and filtered identifier, cut to 30 characters. With 3 + 6 + 8 characters
// before it, the identifier keeps 13 at most for much of the day and loses its end first.
// Uniqueness therefore rests on the time stamp: the same operation and identifier within one
// millisecond give the same id. For BEJSZLAIMP the identifier part is taken from data.
QString NavRequestId(const QString& muvelet, const QString& azonosito, const QString& data, const QDateTime& helyi)
{
    const QString forras = azonosito == u"BEJSZLAIMP"_s ? data : azonosito;
    const QString id = PatternSzamEsVagyBetu(forras, true, true, false, true, false, false);
    return (NavMuvelet(muvelet).elotag + GetTimeStampStr(helyi) + id).left(30);
}

// The Z is added as plain text, so the conversion to UTC is what makes it true: 12:00 at +02:00
// becomes 10:00:00.000Z.
QString NavTimestamp(const QDateTime& idopont)
{
    return idopont.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

// Returns the time in UTC, or an invalid QDateTime for text that does not fit. A time without a
// zone counts as UTC. A short fraction is filled up with zeros: ".5" becomes "5000", cut to "500",
// so 500 ms.
QDateTime NavIdopontErtelmezes(const QString& szoveg)
{
    static const QRegularExpression minta(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,9}))?(Z|[+-]\d{2}:?\d{2})?$)"));
    const auto m = minta.match(szoveg.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Digits beyond the milliseconds are dropped.
    const int ms = (m.captured(7) + QStringLiteral("000")).left(3).toInt();
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    // The pattern checks digits alone: 30 February gets through it and is stopped here.
    if (!d.isValid() || !t.isValid())
        return {};
    const QString zona = m.captured(8);
    int eltolasMp = 0;
    if (!zona.isEmpty() && zona != u"Z"_s) {
        // Without the colon both spellings of the offset are cut alike: "+02:00" becomes "+0200",
        // then (2 × 60 + 0) × 60 = 7200 seconds. The sign is applied afterwards to the whole, so
        // the minutes follow it too.
        const QString szamok = QString(zona).remove(u':');
        eltolasMp = (szamok.mid(1, 2).toInt() * 60 + szamok.mid(3, 2).toInt()) * 60;
        if (zona.startsWith(u'-'))
            eltolasMp = -eltolasMp;
    }
    return QDateTime(d, t, QTimeZone(eltolasMp)).toUTC();
}

// Upper-case hex of the digest, or an empty text if OpenSSL reports failure.
QString CalcSHA3_512(const QByteArray& adat)
{
    unsigned char kivonat[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(adat.constData(), size_t(adat.size()), kivonat, &n, EVP_sha3_512(), nullptr) != 1)
        return QString();
    return Hex(kivonat, n);
}

// Operation and base64 text are joined with nothing between them, as in 'CREATE' + 'QWJjZDEyMzQ='.
// The name is hashed in the case it was given, so it has to be spelled as in the request body.
QString NavIndexHash(const NavIndexAdat& index)
{
    return CalcSHA3_512((index.muvelet + index.base64).toUtf8());
}

// Hashes the request id, the time, the signing key and the hash of each index, in that order. From
// 2017-12-30T18:25:45.000Z the digits are collected and the first 14 kept, 20171230182545, so the
// milliseconds stay out. The indexes have to come in the order they have in the body, since
// another order gives another signature.
QString CalcrequestSignature(const QString& requestId, const QString& timestamp, const QString& alairoKulcs,
                             const QList<NavIndexAdat>& indexek)
{
    QString szamok;
    for (const QChar c : timestamp)
        if (c.isDigit())
            szamok += c;
    QString alairando = requestId + szamok.left(14) + alairoKulcs;
    for (const NavIndexAdat& i : indexek)
        alairando += NavIndexHash(i);
    return CalcSHA3_512(alairando.toUtf8());
}

// The build number is filled with zeros to six digits: 123 becomes 000123. With an eight-digit tax
// number the id is 18 characters long; six is a minimum width, so a longer build number would
// lengthen it.
QString GenerateSoftwareId(const QString& devTaxNumber, const QString& programVerzio)
{
    return QStringLiteral("HU") + devTaxNumber + QStringLiteral("S3")
           + QStringLiteral("%1").arg(GetBuildSzam(programVerzio), 6, 10, QLatin1Char('0'));
}

// Returns the request as separate lines for the caller to join. The request id and time stamp come
// ready-made in k, because the header and the signature must hold the same values; the body lines
// go in unchanged.
QStringList NavKeresSorok(const NavKeres& k, const NavKapcsolatAdatok& kapcsolat, const NavTelepitesiAdatok& telepites)
{
    const QString gyoker = NavMuvelet(k.muvelet).gyokerElem;
    // For the other operations an index list is ignored even if it was filled in, so it cannot get
    // into their signature.
    const QList<NavIndexAdat> indexek = KezeliAzIndexet(k.muvelet) ? k.indexek : QList<NavIndexAdat>{};
    QStringList s;
    s << QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    s << u'<' + gyoker + QStringLiteral(R"( xmlns="%1" xmlns:common="%2">)").arg(kApiNevter, kCommonNevter);
    s << QStringLiteral("<common:header>");
    s << Tag(QStringLiteral("common:requestId"), k.requestId);
    s << Tag(QStringLiteral("common:timestamp"), k.timestamp);
    s << Tag(QStringLiteral("common:requestVersion"), QStringLiteral("3.0"));
    s << Tag(QStringLiteral("common:headerVersion"), QStringLiteral("1.0"));
    s << QStringLiteral("</common:header>");
    s << QStringLiteral("<common:user>");
    s << Tag(QStringLiteral("common:login"), NAVSzovegTisztitas(kapcsolat.techUser));
    // Expects the finished hash, not the password itself; nothing is hashed here.
    s << QStringLiteral(R"(<common:passwordHash cryptoType="SHA-512">)") + kapcsolat.jelszoHash
             + QStringLiteral("</common:passwordHash>");
    // The first eight digits identify the taxpayer: 12345676241 is sent as 12345676.
    s << Tag(QStringLiteral("common:taxNumber"), TaxpayerIdType(kapcsolat.cegAdoszam.left(8)));
    s << QStringLiteral(R"(<common:requestSignature cryptoType="SHA3-512">)")
             + CalcrequestSignature(k.requestId, k.timestamp, kapcsolat.alairoKulcs, indexek)
             + QStringLiteral("</common:requestSignature>");
    s << QStringLiteral("</common:user>");
    s << QStringLiteral("<software>");
    s << Tag(QStringLiteral("softwareId"), GenerateSoftwareId(telepites.devTaxNumber, k.programVerzio));
    s << Tag(QStringLiteral("softwareName"), NAVSzovegTisztitas(SimpleText50NotBlankType(telepites.softwareName)));
    s << Tag(QStringLiteral("softwareOperation"), QStringLiteral("LOCAL_SOFTWARE"));
    s << Tag(QStringLiteral("softwareMainVersion"), k.programVerzio);
    s << Tag(QStringLiteral("softwareDevName"), NAVSzovegTisztitas(telepites.devName));
    s << Tag(QStringLiteral("softwareDevContact"), NAVSzovegTisztitas(telepites.devContact));
    s << Tag(QStringLiteral("softwareDevCountryCode"), telepites.devCountryCode);
    s << Tag(QStringLiteral("softwareDevTaxNumber"), telepites.devTaxNumber);
    s << QStringLiteral("</software>");
    s << k.torzs;
    s << QStringLiteral("</") + gyoker + u'>';
    return s;
}

// The code is compared in upper case. One that is not known is shown to the user as it was
// received, after "Hibakód: ".
QString NavHibaUzenet(const QString& errorCode, const NavTelepitesiAdatok& telepites)
{
    const QString k = errorCode.toUpper();
    // Stands apart from the table because its text takes the two portal addresses from the
    // settings, while the table is built once and kept.
    if (k == u"INVALID_SECURITY_USER"_s)
        return QStringLiteral("A NAV Online számla rendszerben megadott technikai felhasználó neve és/vagy jelszava "
                              "nem egyezik a ZELMORAVIT programban megadott felhasználónévvel és/vagy jelszóval!")
               + QStringLiteral("\n\n")
               + QStringLiteral("Győződjön meg róla, hogy a regisztrációt a NAV Online számla ÉLES rendszerében "
                                "(%1) végezte el, mert a TESZT rendszerben (%2) létrehozott felhasználóval az éles "
                                "rendszerbe nem lehet belépni!")
                     .arg(telepites.elesPortal, telepites.tesztPortal);
    static const QString regiVerzio = QStringLiteral(
        "Régi - már nem támogatott - programverzióval próbál csatlakozni a NAV szerveréhez! Frissítse a programot!");
    static const QString nemElerheto = QStringLiteral(
        "A NAV Online számla rendszer jelenleg nem elérhető, próbálja később!");
    static const std::pair<QString, QString> tabla[] = {
        {u"INVALID_TIMESTAMP"_s,
         u"A kommunikáció nem sikerült, mert a számítógép rendszerideje el van állítva! Állítsa be a számítógépen a "
         "valóságnak megfelelő napot és időt!"_s},
        {u"INVALID_REQUEST"_s,
         u"A kommunikáció nem sikerült, feltehetően a vírusírtó tűzfala blokkolja a kapcsolódást!"_s},
        {u"INVALID_CUSTOMER"_s, u"A számla kiállító adószáma nem létezik vagy a státusza nem engedi a "
                                "számlaműveletek végzését (pl. felfüggesztett adószám)!"_s},
        {u"INVALID_USER_RELATION"_s,
         u"A számla kiállító adószámához nem tartozik a megadott login névvel technikai felhasználó vagy a "
         "felhasználó státusza már nem engedélyezi a művelet elvégzését."_s},
        {u"FORBIDDEN"_s, u"A megadott technikai felhasználói fiók nem jogosult erre a műveletre!\nLépje be a NAV "
                         "Online Számla felületre és a technikai felhasználó jogosultságainál engedélyezze a számlák "
                         "kezelését és lekérdezését!"_s},
        {u"REQUEST_ID_NOT_UNIQUE"_s,
         u"A kérésben szereplő adószámra a megadott requestId-t már felhasználták. Az egyediség miatt új id megadása "
         "szükséges. Ismételje meg a számla feladását!"_s},
        {u"INVALID_EXCHANGE_TOKEN"_s, u"A kérésben szereplő adatszolgáltatási token érvénytelen vagy lejárt!"_s},
        {u"INVALID_REQUEST_SIGNATURE"_s, u"A beállításoknál megadott XML aláírókulcs érvénytelen!"_s},
        {u"REQUEST_VERSION_NOT_ALLOWED"_s, regiVerzio},
        {u"STATUS_QUERY_NOT_ALLOWED"_s, regiVerzio},
        {u"MAINTANCE_MODE"_s, nemElerheto},
        {u"OPERATION_FAILED"_s, nemElerheto},
    };
    for (const auto& [kod, uzenet] : tabla)
        if (k == kod)
            return uzenet;
    return QStringLiteral("Hibakód: ") + errorCode;
}


namespace {
// Lets unique_ptr free the cipher context on every way out of DecodeToken, the early returns
// included.
struct CtxTorlo {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
} // namespace

// Decrypts the base64 token with AES-128 in ECB mode. The result is empty if there is no token or
// the key cannot be used, but a wrong key of the right length is not noticed: it gives some other
// text or an empty one.
QString DecodeToken(const QString& encoded, const QString& kulcs)
{
    const QByteArray k = kulcs.toUtf8();
    // The length is counted in UTF-8 bytes, so an accented letter in the key counts as two.
    // OpenSSL reads 16 bytes from the pointer without asking for the length, so a shorter key must
    // not get past this point.
    if (encoded.isEmpty() || k.size() != 16)
        return QString();
    const QByteArray rejtett = Base64Dekodol(encoded);
    std::unique_ptr<EVP_CIPHER_CTX, CtxTorlo> ctx(EVP_CIPHER_CTX_new());
    if (!ctx
        || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr,
                              reinterpret_cast<const unsigned char*>(k.constData()), nullptr)
               != 1)
        return QString();
    // The padding is taken off below, so a damaged last block still gives the blocks before it.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    QByteArray nyilt;
    // Whole blocks only: of 40 bytes two blocks are decrypted and the last 8 are left out.
    const qsizetype blokkok = rejtett.size() / 16;
    for (qsizetype i = 0; i < blokkok; ++i) {
        // OpenSSL asks for room for the input plus one more block, hence 32 for an input of 16.
        unsigned char ki[32];
        int n = 0;
        if (EVP_DecryptUpdate(ctx.get(), ki, &n, reinterpret_cast<const unsigned char*>(rejtett.constData() + i * 16),
                              16)
            != 1)
            break;
        nyilt.append(reinterpret_cast<const char*>(ki), n);
    }
    if (!nyilt.isEmpty()) {
        // The last byte tells how many padding bytes there are. A 48-character token was encrypted
        // as 64 bytes ending in 16, and 16 are cut off. A value outside 1 to 16 is no padding, and
        // the text is kept as it is.
        const int pad = static_cast<unsigned char>(nyilt.back());
        if (pad >= 1 && pad <= 16 && pad <= nyilt.size())
            nyilt.chop(pad);
    }
    QString ki = QString::fromLatin1(nyilt);
    qsizetype eleje = 0;
    qsizetype vege = ki.size();
    // Strips control characters as well as spaces from both ends, which also removes padding-like
    // bytes that the step above left in place.
    while (eleje < vege && ki.at(eleje).unicode() <= 32)
        ++eleje;
    while (vege > eleje && ki.at(vege - 1).unicode() <= 32)
        --vege;
    return ki.mid(eleje, vege - eleje);
}

// Returns the tag in the form the text uses, or an empty text if it is not there. For "<funcCode>"
// in "<ns2:funcCode>OK" it finds ":funcCode>", steps back to the "<" and gives "<ns2:funcCode>". A
// tag that already has a prefix, or that occurs without one, comes back unchanged.
QString NameSpaceDetektalas(const QString& szoveg, const QString& tag)
{
    if (tag.contains(u':') || szoveg.contains(tag, Qt::CaseInsensitive))
        return tag;
    const QString kettospont = u':' + tag.mid(1);
    const qsizetype hol = szoveg.indexOf(kettospont, 0, Qt::CaseInsensitive);
    if (hol < 0)
        return QString();
    const qsizetype kacsa = szoveg.lastIndexOf(u'<', hol);
    if (kacsa < 0)
        return QString();
    return szoveg.mid(kacsa, hol - kacsa) + kettospont;
}


namespace {
// Where the element's opening and closing tags stand; false when not both, in order.
bool Elem(const QString& szoveg, const QString& tag, qsizetype* nyito, qsizetype* zaro, QString* nyitoTag,
          QString* zaroTag)
{
    const QString t = NameSpaceDetektalas(szoveg, tag);
    if (t.isEmpty())
        return false;
    *nyitoTag = t;
    *zaroTag = QStringLiteral("</") + t.mid(1);
    *nyito = szoveg.indexOf(t, 0, Qt::CaseInsensitive);
    *zaro = szoveg.indexOf(*zaroTag, 0, Qt::CaseInsensitive);
    // The closing tag may start right where the opening one ends: in "<a></a>" that is place 3,
    // and the element counts as found with empty content.
    return *nyito >= 0 && *zaro >= 0 && *zaro >= *nyito + t.size();
}
} // namespace

// A missing element and an empty one both give an empty text. As the search includes the ">", an
// opening tag with attributes is not found.
QString ReadTagFromStr(const QString& szoveg, const QString& tag)
{
    // Without blotting the text stays shared and untouched.
    QString masolat = szoveg;
    return ReadTagFromStrExtended(masolat, tag, false);
}

// Reads the first element of that name; the content is returned raw, with entities as they stand.
// With torles its tags are blotted out, so repeated calls walk through elements of the same name:
// "<a>1</a><a>2</a>" becomes "<>1</><a>2</a>" and the next call gives 2.
QString ReadTagFromStrExtended(QString& szoveg, const QString& tag, bool torles)
{
    qsizetype a = 0;
    qsizetype b = 0;
    QString nyito;
    QString zaro;
    if (!Elem(szoveg, tag, &a, &b, &nyito, &zaro))
        return QString();
    const QString ki = szoveg.mid(a + nyito.size(), b - a - nyito.size());
    if (torles) {
        // The closing tag first: it stands after the opening one, so its place does not move.
        szoveg.replace(b, zaro.size(), QStringLiteral("</>"));
        szoveg.replace(a, nyito.size(), QStringLiteral("<>"));
    }
    return ki;
}

// Splits the answer file at the marker line. Without the marker teljes is false and the body stays
// empty, but the status and the codes are still looked for.
NavValasz NavValaszOlvasas(const QByteArray& valaszFajl)
{
    static const QByteArray jelolo = "<<<<<<<<<<RESPONSE BODY>>>>>>>>>>";
    NavValasz v;
    const QString egesz = QString::fromUtf8(valaszFajl);
    // Searched in the bytes and not in the decoded text, because the cut below is made in the
    // bytes and an accented letter before the marker would shift the place.
    const qsizetype hol = valaszFajl.indexOf(jelolo);
    v.teljes = hol >= 0;
    v.http200 = egesz.contains(u"Response Code: 200"_s, Qt::CaseInsensitive);
    if (v.teljes) {
        QByteArray torzs = valaszFajl.mid(hol + jelolo.size());
        // One line break belongs to the marker; further ones are part of the body.
        if (torzs.startsWith("\r\n"))
            torzs.remove(0, 2);
        v.torzs = QString::fromUtf8(torzs);
    }
    // The whole file is searched, so the error lines before the body count as well.
    v.funcCode = ReadTagFromStr(egesz, QStringLiteral("<funcCode>")).trimmed();
    v.errorCode = ReadTagFromStr(egesz, QStringLiteral("<errorCode>")).trimmed();
    return v;
}

// Tells whether the body arrived to its end, by checking that it finishes with the closing tag of
// its root. "<A><b/></A>" passes and "<A><b/>" does not; what lies between is not checked.
bool NavTorzsLezart(const QString& torzs)
{
    static const QRegularExpression elso(QStringLiteral(R"(<([A-Za-z_][\w.:-]*))"));
    qsizetype hol = 0;
    // Skip the declaration and comments.
    while (true) {
        hol = torzs.indexOf(u'<', hol);
        if (hol < 0)
            return false;
        if (torzs.mid(hol, 2) != u"<?"_s && torzs.mid(hol, 2) != u"<!"_s)
            break;
        ++hol;
    }
    const auto m = elso.match(torzs, hol);
    // The pattern searches onward from hol, so a match further along would be some later element
    // and not the root.
    if (!m.hasMatch() || m.capturedStart() != hol)
        return false;
    const qsizetype tagVege = torzs.indexOf(u'>', hol);
    // A root closed in its own tag is complete if nothing but white space follows it.
    if (tagVege > 0 && torzs.at(tagVege - 1) == u'/')
        return torzs.mid(tagVege + 1).trimmed().isEmpty();
    // The name is compared with its prefix and in its exact case, as XML requires of a closing
    // tag.
    return torzs.trimmed().endsWith(QStringLiteral("</") + m.captured(1) + u'>');
}
