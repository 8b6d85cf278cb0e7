#pragma once
// The pieces of a request to the tax authority's online invoice API 3.0 and the readers of
// its replies: operation table, request id, time stamps, hashes and signature, the envelope,
// the error advice, the exchange token. Pure text work, no database and no files.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Values of the installation that identify the software and where the service is.
struct NavTelepitesiAdatok {
    QString apiHost;
    QString softwareName;
    QString devName;
    QString devContact;
    QString devCountryCode;
    QString devTaxNumber;
    // The web addresses of the service's production and test portals, named in the advice
    // for a refused login.
    QString elesPortal;
    QString tesztPortal;
};

// Read from the installation settings, section "NAVONLINE"; each value has its default.
NavTelepitesiAdatok NavTelepitesiAdatokOlvasasa();

// What the request of one call is signed and sent with.
struct NavKapcsolatAdatok {
    QString techUser;
    // SHA-512 of the password, 128 upper-case hexadecimal digits: the password itself is not kept.
    QString jelszoHash;
    QString alairoKulcs;
    QString csereKulcs;
    // The company's tax number as typed.
    QString cegAdoszam;
    QString xmlHelye;
    bool xmlDelete = true;
};

struct NavMuveletAdatok {
    QString gyokerElem;
    QString elotag;
};

// The root element and request-id prefix of the operation (compared in upper case); any name
// not in the table is the token exchange.
NavMuveletAdatok NavMuvelet(const QString& muvelet);

// The day number of the local date (1 January of year 1 is day 1) followed by the
// milliseconds since local midnight, both without leading zeros.
QString GetTimeStampStr(const QDateTime& helyi);

// Prefix + time digits + the letters and digits of the identifier (accents folded), upper
// case, cut to 30 characters. For "BEJSZLAIMP" the identifier is the data.
QString NavRequestId(const QString& muvelet, const QString& azonosito, const QString& data, const QDateTime& helyi);

// "yyyy-MM-ddTHH:mm:ss.zzzZ" of the instant in UTC.
QString NavTimestamp(const QDateTime& idopont);

// A time stamp of a reply: up to 9 fractional digits, "Z", an offset or no zone (then UTC).
// Invalid when it cannot be read.
QDateTime NavIdopontErtelmezes(const QString& szoveg);

// SHA3-512 of the bytes, 128 upper-case hexadecimal digits.
QString CalcSHA3_512(const QByteArray& adat);

// One signed operation of a manageInvoice or manageAnnulment request: its literal (CREATE,
// MODIFY, STORNO, ANNUL) and the Base64 text of its data exactly as it stands in the body.
struct NavIndexAdat {
    QString muvelet;
    QString base64;
};

// The index hash of one operation: SHA3-512 of the literal followed by the Base64 text.
QString NavIndexHash(const NavIndexAdat& index);

// requestId + the 14 digits yyyyMMddHHmmss of the time stamp + the signing key + the index
// hash of each operation in index order (none outside manageInvoice and manageAnnulment).
QString CalcrequestSignature(const QString& requestId, const QString& timestamp, const QString& alairoKulcs,
                             const QList<NavIndexAdat>& indexek = {});

// "HU" + the developer's tax number + "S3" + the build number of the version, six digits.
QString GenerateSoftwareId(const QString& devTaxNumber, const QString& programVerzio);

struct NavKeres {
    QString muvelet;
    QString requestId;
    QString timestamp;
    QString programVerzio;
    // The lines of the operation's body between the software block and the closing tag.
    QStringList torzs;
    QList<NavIndexAdat> indexek;
};

// The request's lines: declaration, root, header, user, software, body, closing tag.
QStringList NavKeresSorok(const NavKeres& k, const NavKapcsolatAdatok& kapcsolat, const NavTelepitesiAdatok& telepites);

// The advice for an errorCode of a refused request (compared in upper case).
QString NavHibaUzenet(const QString& errorCode, const NavTelepitesiAdatok& telepites);

inline const QString kNavAltalanosHiba = QStringLiteral("Általános kommunikációs hiba");

// The exchange token in clear: Base64, then AES-128-ECB with the 16 characters of the
// exchange key, padding removed, trimmed. Empty for an empty token or key or a key that is
// not 16 bytes; a decryption failure gives what was decoded before it.
QString DecodeToken(const QString& encoded, const QString& kulcs);

// The tag as the reply writes it, possibly with a namespace prefix; empty when not found.
QString NameSpaceDetektalas(const QString& szoveg, const QString& tag);
// The raw text of the first element of that name (letter case ignored); empty when missing.
QString ReadTagFromStr(const QString& szoveg, const QString& tag);
// The same; with torles the element found is blotted out of the text, so the next call
// returns the next element of the same name.
QString ReadTagFromStrExtended(QString& szoveg, const QString& tag, bool torles);

// What the answer file of xmlkuldo says.
struct NavValasz {
    // The answer file holds the response body marker: the companion wrote it whole.
    bool teljes = false;
    bool http200 = false;
    QString funcCode;
    QString errorCode;
    // The body after the marker (empty when incomplete).
    QString torzs;
};

NavValasz NavValaszOlvasas(const QByteArray& valaszFajl);

// A 200 body is whole when it closes the element it opened first.
bool NavTorzsLezart(const QString& torzs);
