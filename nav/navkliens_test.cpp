/*
 * Pins the text produced for the invoice API, and the readers of its replies, to fixed expected
 * values, without a network or a database. Most tests walk a table of input and expected output,
 * and name the failing row in the message. Telepites() and Kapcsolat() supply the installation and
 * connection values, and the request tests feed them to NavKeresSorok. The full token exchange
 * request is compared line by line and then put to the schema, so a wrong expectation and an
 * invalid envelope show up separately. The tests share no changing state, so they run in any
 * order.
 */
#include <QTimeZone>
#include <gtest/gtest.h>

#include "core/navtitok.h"
#include "nav/navkliens.h"
#include "tests/common/xsdervenyesites.h"

using namespace Qt::StringLiterals;

namespace {

// Signing key behind the precomputed signatures. The direct calls of CalcrequestSignature and the
// requests built from Kapcsolat() both use it, which lets the two be compared. Another key would
// invalidate the two signature vectors and the requestSignature line of the token exchange, but
// not the index hashes, which contain no key.
const QString kVektorKulcs = u"ce-8f5e-215119fa7dd621DLMRHRLH2S"_s;

// Values chosen to strain the software block: the name is longer than 50 characters and has an
// ampersand and accents, and the developer name has angle brackets. The expected lines of the
// token exchange depend on these exact texts.
NavTelepitesiAdatok Telepites()
{
    // Filled by position, in the order the fields of NavTelepitesiAdatok are declared. All but the
    // first are plain strings of the same type too, so a field inserted or moved there would shift
    // the values without a compile error.
    return {u"127.0.0.1"_s,
            u"Zododo & társai számlázó program, hosszú névvel, ötven fölött"_s,
            u"Fejlesztő <Kft>"_s,
            u"info@example.hu"_s,
            u"HU"_s,
            u"12345678"_s,
            u"https://eles.example"_s,
            u"https://teszt.example"_s};
}

// A fresh copy for each call, so a test can change one field, as the tax number test does, without
// touching the others.
NavKapcsolatAdatok Kapcsolat()
{
    NavKapcsolatAdatok k;
    k.techUser = u"tesztuser01"_s;
    // The password holds an ampersand, an angle bracket and an accented letter. Hashing it after
    // XML escaping, or in another character encoding, would give different digits from those
    // expected in the passwordHash line.
    k.jelszoHash = NavJelszoHash(u"Jel&szó<1"_s);
    k.alairoKulcs = kVektorKulcs;
    k.csereKulcs = u"1234567890ABCDEF"_s;
    // Given as typed, with hyphens; the request is expected to carry just the leading 12345678.
    k.cegAdoszam = u"12345678-2-41"_s;
    return k;
}

TEST(NavAlairas, DokumentacioPeldaja)
{
    const QList<NavIndexAdat> indexek{{u"CREATE"_s, u"QWJjZDEyMzQ="_s}, {u"MODIFY"_s, u"RGNiYTQzMjE="_s}};
    // The first 20 digits are enough here, because both full hashes are part of the signed text
    // below and a difference further on would change that signature.
    EXPECT_TRUE(NavIndexHash(indexek[0]).startsWith(u"4317798460962869BC67"_s));
    EXPECT_TRUE(NavIndexHash(indexek[1]).startsWith(u"A881218238933F6FFB9E"_s));
    // The time stamp enters the signed text as 20171230182545: separators, milliseconds and the
    // zone letter are dropped. The hash of CREATE comes before that of MODIFY, and swapping the
    // list would give another signature.
    EXPECT_EQ(CalcrequestSignature(u"TSTKFT1222564"_s, u"2017-12-30T18:25:45.000Z"_s, kVektorKulcs, indexek),
              u"60BC80609EE3B8F42FE904200A49A1921A1DADA08D55319ACD40C59F626514B74EEA49011D372600A10DBCF8199D590DA9C"
              "2841D987308F2D83DAE17C2470C42"_s);
    // Without index hashes (every operation but manageInvoice and manageAnnulment): requestId,
    // the 14 digits and the key only.
    EXPECT_EQ(CalcrequestSignature(u"TSTKFT1222564"_s, u"2017-12-30T18:25:45.000Z"_s, kVektorKulcs),
              u"0493F2F0247A2DF076775631FFDFA8B6D39D051F4928D26426CD29895EEDB24960A23E4C6443A54806EA8B0E126A7B97940"
              "169FEADE6EE42FC99E3BE6F74AB04"_s);
}

TEST(NavKeresAzonosito, MuveletTablaEsAzonosito)
{
    // 1 January 2024 is day 738886, and one second and 234 milliseconds after midnight is 1234,
    // hence 7388861234 in all the ids below.
    const QDateTime helyi(QDate(2024, 1, 1), QTime(0, 0, 1, 234));
    EXPECT_EQ(GetTimeStampStr(helyi), u"7388861234"_s);
    // Midnight still contributes one digit: day 738887 followed by 0.
    EXPECT_EQ(GetTimeStampStr(QDateTime(QDate(2024, 1, 2), QTime(0, 0))), u"7388870"_s);
    struct Eset {
        QString muvelet;
        QString azonosito;
        QString data;
        QString gyoker;
        QString id;
    };
    // The data column matters in the BEJSZLAIMP row alone; CREATE and ANNUL leave no trace in
    // their ids. The prefix and time digits take 3 + 10 characters here, which leaves 17 for the
    // identifier: the accented one ends at ARVIZTUROTUKORFUR, counted after spaces are dropped and
    // accents folded. The name in capitals still finds its row, and the unknown one falls back to
    // the token exchange, where an empty identifier adds nothing.
    const Eset esetek[] = {
        {u"manageInvoice"_s, u"ABC 2024/00012"_s, u"CREATE"_s, u"ManageInvoiceRequest"_s,
         u"MNI7388861234ABC202400012"_s},
        {u"manageAnnulment"_s, u"abc-1"_s, u"ANNUL"_s, u"ManageAnnulmentRequest"_s, u"MNA7388861234ABC1"_s},
        {u"queryTaxpayer"_s, u"12345678"_s, {}, u"QueryTaxpayerRequest"_s, u"TAX738886123412345678"_s},
        {u"QUERYTRANSACTIONSTATUS"_s,
         u"Árvíztűrő tükörfúrógép"_s,
         {},
         u"QueryTransactionStatusRequest"_s,
         u"QIS7388861234ARVIZTUROTUKORFUR"_s},
        {u"queryInvoiceDigest"_s, u"B"_s, {}, u"QueryInvoiceDigestRequest"_s, u"QIG7388861234B"_s},
        {u"queryInvoiceData"_s, u"GETTRANSID"_s, {}, u"QueryInvoiceDataRequest"_s, u"QID7388861234GETTRANSID"_s},
        {u"queryTransactionList"_s, u"x"_s, {}, u"QueryTransactionListRequest"_s, u"QTL7388861234X"_s},
        {u"tokenExchange"_s, u"TESZTBEALL"_s, {}, u"TokenExchangeRequest"_s, u"TOK7388861234TESZTBEALL"_s},
        {u"valami"_s, u""_s, {}, u"TokenExchangeRequest"_s, u"TOK7388861234"_s},
        // The marker takes the identifier from the data.
        {u"queryInvoiceData"_s, u"BEJSZLAIMP"_s, u"sz-2024/7"_s, u"QueryInvoiceDataRequest"_s,
         u"QID7388861234SZ20247"_s},
        // Cut to 30 characters.
        {u"manageInvoice"_s,
         u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s,
         {},
         u"ManageInvoiceRequest"_s,
         u"MNI7388861234ABCDEFGHIJKLMNOPQ"_s},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.azonosito.toStdString());
        EXPECT_EQ(NavMuvelet(e.muvelet).gyokerElem, e.gyoker);
        const QString id = NavRequestId(e.muvelet, e.azonosito, e.data, helyi);
        EXPECT_EQ(id, e.id);
        EXPECT_LE(id.size(), 30);
    }
}

TEST(NavIdopont, KeresIdobelyegeUtcben)
{
    // Summer time is two hours ahead of UTC, so noon becomes 10:00. The 45 milliseconds must come
    // out as 045, padded to three digits.
    const QDateTime nyar(QDate(2024, 7, 1), QTime(12, 0, 0, 45), QTimeZone("Europe/Budapest"));
    EXPECT_EQ(NavTimestamp(nyar), u"2024-07-01T10:00:00.045Z"_s);
    // Winter time is one hour ahead, so half past midnight on New Year's Day falls in the previous
    // year. The date has to be converted together with the time.
    const QDateTime tel(QDate(2024, 1, 1), QTime(0, 30), QTimeZone("Europe/Budapest"));
    EXPECT_EQ(NavTimestamp(tel), u"2023-12-31T23:30:00.000Z"_s);
}

TEST(NavIdopont, ValaszIdobelyegeEngedekenyen)
{
    // The instant most rows must hit, 09:07:02 UTC, whatever zone the text is written in.
    const QDateTime alap(QDate(2024, 3, 5), QTime(9, 7, 2), QTimeZone::utc());
    struct Eset {
        QString szoveg;
        QDateTime vart; // invalid: not readable
    };
    // Fractions beyond milliseconds are cut, not rounded: .999999999 stays at 999 and does not
    // reach the next second. Offsets are taken off, so 10:07:02 at +01:00 and 04:07:02 at -0500
    // are both 09:07:02 UTC. Surrounding blanks are accepted, while a tenth fractional digit, 30
    // February and a blank in place of the T make the text unreadable.
    const Eset esetek[] = {
        {u"2024-03-05T09:07:02Z"_s, alap},
        {u"2024-03-05T09:07:02"_s, alap},
        {u"2024-03-05T09:07:02.1Z"_s, alap.addMSecs(100)},
        {u"2024-03-05T09:07:02.045Z"_s, alap.addMSecs(45)},
        {u"2024-03-05T09:07:02.123456789Z"_s, alap.addMSecs(123)},
        {u"2024-03-05T09:07:02.999999999"_s, alap.addMSecs(999)},
        {u"2024-03-05T10:07:02.000+01:00"_s, alap},
        {u"2024-03-05T04:07:02-0500"_s, alap},
        {u" 2024-03-05T09:07:02Z "_s, alap},
        {u"2024-03-05T09:07:02.1234567890Z"_s, {}},
        {u"2024-02-30T09:07:02Z"_s, {}},
        {u"2024-03-05 09:07:02"_s, {}},
        {u""_s, {}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.szoveg.toStdString());
        const QDateTime d = NavIdopontErtelmezes(e.szoveg);
        EXPECT_EQ(d.isValid(), e.vart.isValid());
        if (e.vart.isValid()) {
            // Compared as instants, so the zone in which the reader returns its result does not
            // matter.
            EXPECT_EQ(d.toMSecsSinceEpoch(), e.vart.toMSecsSinceEpoch());
        }
    }
}

TEST(NavSzoftver, AzonositoEsBlokk)
{
    // The build number is the fourth part of the version, 124, filled with zeros to 000124.
    EXPECT_EQ(GenerateSoftwareId(u"12345678"_s, u"3.8.8.124"_s), u"HU12345678S3000124"_s);
    EXPECT_EQ(GenerateSoftwareId(u"12345678"_s, u"1.0.0.1234567"_s).size(), 19);
    // A version with no fourth part counts as build 0.
    EXPECT_EQ(GenerateSoftwareId(u"00000000"_s, u"1.0"_s), u"HU00000000S3000000"_s);
}

// The request of a token exchange line by line, and the schema accepts it.
TEST(NavKeresSorok, TokenCsereBoritekSemaSzerint)
{
    // The fields go by position: operation, request id, time stamp, program version, then an empty
    // body and no index data. A token exchange has nothing between the software block and the
    // closing tag.
    NavKeres k{u"tokenExchange"_s, u"TOK7388861234TESZTBEALL"_s, u"2024-01-01T00:00:01.234Z"_s, u"3.8.8.124"_s, {}, {}};
    const QStringList s = NavKeresSorok(k, Kapcsolat(), Telepites());
    // The order is part of the expectation. The software name is cut to 50 characters before
    // escaping: the cut falls right after the "ö", and the ampersand counts as one character
    // although it is written as five. Cutting after escaping would lose more of the name and could
    // split an entity.
    const QStringList vart{
        uR"(<?xml version="1.0" encoding="UTF-8"?>)"_s,
        uR"(<TokenExchangeRequest xmlns="http://schemas.nav.gov.hu/OSA/3.0/api" xmlns:common="http://schemas.nav.gov.hu/NTCA/1.0/common">)"_s,
        u"<common:header>"_s,
        u"<common:requestId>TOK7388861234TESZTBEALL</common:requestId>"_s,
        u"<common:timestamp>2024-01-01T00:00:01.234Z</common:timestamp>"_s,
        u"<common:requestVersion>3.0</common:requestVersion>"_s,
        u"<common:headerVersion>1.0</common:headerVersion>"_s,
        u"</common:header>"_s,
        u"<common:user>"_s,
        u"<common:login>tesztuser01</common:login>"_s,
        // SHA-512 of the password as typed, "&" and "<" and "ó" included.
        uR"(<common:passwordHash cryptoType="SHA-512">F55A34AF46D9DF5FEF3596B885D4FDEA47156DE7754EE5B25500A7342852FF655764BE8A2871BC8EB26A0F6FBDD2C82FAE10F2A5EEEDDA2D9722126FE50D1965</common:passwordHash>)"_s,
        u"<common:taxNumber>12345678</common:taxNumber>"_s,
        uR"(<common:requestSignature cryptoType="SHA3-512">8695F75983F29AB7E0186A6287B58D095F2AEDB639755AC345E3A67A3D79CD2EEFF7FDE40CF1F2EB3B54CD66F62BF00AA49D3BE0225D257AE2934A4B1EC440FF</common:requestSignature>)"_s,
        u"</common:user>"_s,
        u"<software>"_s,
        u"<softwareId>HU12345678S3000124</softwareId>"_s,
        u"<softwareName>Zododo &amp; társai számlázó program, hosszú névvel, ö</softwareName>"_s,
        u"<softwareOperation>LOCAL_SOFTWARE</softwareOperation>"_s,
        u"<softwareMainVersion>3.8.8.124</softwareMainVersion>"_s,
        u"<softwareDevName>Fejlesztő &lt;Kft&gt;</softwareDevName>"_s,
        u"<softwareDevContact>info@example.hu</softwareDevContact>"_s,
        u"<softwareDevCountryCode>HU</softwareDevCountryCode>"_s,
        u"<softwareDevTaxNumber>12345678</softwareDevTaxNumber>"_s,
        u"</software>"_s,
        u"</TokenExchangeRequest>"_s,
    };
    // Stops the test on a different count, since the loop below would otherwise index past the end
    // of the shorter list.
    ASSERT_EQ(s.size(), vart.size());
    for (qsizetype i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i].toStdString(), vart[i].toStdString());
    // An empty error text means the schema accepted the request.
    EXPECT_EQ(teszt::XsdHibak(s.join(u"\r\n"_s).toUtf8(), teszt::NavXsd(u"invoiceApi.xsd"_s)), QString());
    // The check does refuse a request without its software identifier.
    QStringList hianyos = s;
    // Index 15 is the softwareId line, counted from the XML declaration as 0. A line added before
    // it in the envelope moves this index.
    hianyos.removeAt(15);
    EXPECT_FALSE(teszt::XsdHibak(hianyos.join(u"\r\n"_s).toUtf8(), teszt::NavXsd(u"invoiceApi.xsd"_s)).isEmpty());
}

TEST(NavKeresSorok, AdoszamEsIndexHash)
{
    struct Eset {
        QString adoszam;
        QString vart;
    };
    // The first eight characters must all be digits, otherwise eight zeros are sent. In the
    // seven-digit row the eighth character is a hyphen; the digits are not gathered across it,
    // which would have given 12345672.
    const Eset esetek[] = {
        {u"12345678-2-41"_s, u"12345678"_s},
        {u"12345678"_s, u"12345678"_s},
        {u"1234567-2-41"_s, u"00000000"_s},
        {u""_s, u"00000000"_s},
    };
    for (const Eset& e : esetek) {
        NavKapcsolatAdatok k = Kapcsolat();
        k.cegAdoszam = e.adoszam;
        const QStringList s = NavKeresSorok(
            {u"tokenExchange"_s, u"TOK1"_s, u"2024-01-01T00:00:00.000Z"_s, u"1.0.0.1"_s, {}, {}}, k, Telepites());
        EXPECT_TRUE(s.contains(u"<common:taxNumber>"_s + e.vart + u"</common:taxNumber>"_s)) << e.adoszam.toStdString();
    }
    // The index hashes are signed for manageInvoice only, never for a query.
    const QList<NavIndexAdat> indexek{{u"CREATE"_s, u"QWJjZDEyMzQ="_s}};
    const QString ts = u"2024-01-01T00:00:00.000Z"_s;
    // Builds a request that differs in the operation alone and cuts the 128 digits of the
    // signature out of its line. Without such a line it returns an empty string, which cannot
    // equal a real signature, so the comparisons below would fail.
    auto alairas = [&](const QString& muvelet) {
        const QStringList s = NavKeresSorok({muvelet, u"R1"_s, ts, u"1.0.0.1"_s, {}, indexek}, Kapcsolat(),
                                            Telepites());
        const QString nyito = u"<common:requestSignature cryptoType=\"SHA3-512\">"_s;
        for (const QString& sor : s)
            if (sor.startsWith(nyito))
                return sor.mid(nyito.size(), 128);
        return QString();
    };
    EXPECT_EQ(alairas(u"manageInvoice"_s), CalcrequestSignature(u"R1"_s, ts, kVektorKulcs, indexek));
    // The index data is passed in here as well; the expected signature, computed without it, shows
    // that it was left out.
    EXPECT_EQ(alairas(u"queryTaxpayer"_s), CalcrequestSignature(u"R1"_s, ts, kVektorKulcs));
}

TEST(NavHibaUzenet, HibakodTabla)
{
    struct Eset {
        const char* kod;
        QString uzenet;
    };
    const QString regi = u"Régi - már nem támogatott - programverzióval próbál csatlakozni a NAV szerveréhez! "
                         "Frissítse a programot!"_s;
    const QString nemElerheto = u"A NAV Online számla rendszer jelenleg nem elérhető, próbálja később!"_s;
    // The lower-case code shows that letter case does not matter. The last row has no advice of
    // its own and gets the general form, "Hibakód: " followed by the code.
    const Eset esetek[] = {
        {"INVALID_TIMESTAMP", u"A kommunikáció nem sikerült, mert a számítógép rendszerideje el van állítva! Állítsa "
                              "be a számítógépen a valóságnak megfelelő napot és időt!"_s},
        {"invalid_request",
         u"A kommunikáció nem sikerült, feltehetően a vírusírtó tűzfala blokkolja a kapcsolódást!"_s},
        {"INVALID_CUSTOMER", u"A számla kiállító adószáma nem létezik vagy a státusza nem engedi a számlaműveletek "
                             "végzését (pl. felfüggesztett adószám)!"_s},
        {"INVALID_USER_RELATION",
         u"A számla kiállító adószámához nem tartozik a megadott login névvel technikai "
         "felhasználó vagy a felhasználó státusza már nem engedélyezi a művelet elvégzését."_s},
        {"FORBIDDEN", u"A megadott technikai felhasználói fiók nem jogosult erre a műveletre!\nLépje be a NAV Online "
                      "Számla felületre és a technikai felhasználó jogosultságainál engedélyezze a számlák kezelését "
                      "és lekérdezését!"_s},
        {"REQUEST_ID_NOT_UNIQUE", u"A kérésben szereplő adószámra a megadott requestId-t már felhasználták. Az "
                                  "egyediség miatt új id megadása szükséges. Ismételje meg a számla feladását!"_s},
        {"INVALID_EXCHANGE_TOKEN", u"A kérésben szereplő adatszolgáltatási token érvénytelen vagy lejárt!"_s},
        {"INVALID_REQUEST_SIGNATURE", u"A beállításoknál megadott XML aláírókulcs érvénytelen!"_s},
        {"REQUEST_VERSION_NOT_ALLOWED", regi},
        {"STATUS_QUERY_NOT_ALLOWED", regi},
        {"MAINTANCE_MODE", nemElerheto},
        {"OPERATION_FAILED", nemElerheto},
        {"SCHEMA_VIOLATION", u"Hibakód: SCHEMA_VIOLATION"_s},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(NavHibaUzenet(QString::fromLatin1(e.kod), Telepites()), e.uzenet) << e.kod;
    // Checked by its parts rather than as a whole: the opening sentence, the two words for the
    // live and test systems, and the portal addresses, which come from the installation values and
    // stand in parentheses.
    const QString felhasznalo = NavHibaUzenet(u"INVALID_SECURITY_USER"_s, Telepites());
    EXPECT_TRUE(felhasznalo.startsWith(
        u"A NAV Online számla rendszerben megadott technikai felhasználó neve és/vagy jelszava nem egyezik a "
        "ZELMORAVIT programban megadott felhasználónévvel és/vagy jelszóval!\n\n"_s))
        << felhasznalo.toStdString();
    EXPECT_TRUE(felhasznalo.contains(u"ÉLES"_s) && felhasznalo.contains(u"TESZT"_s));
    EXPECT_TRUE(felhasznalo.contains(u"(https://eles.example)"_s)
                && felhasznalo.contains(u"(https://teszt.example)"_s));
}

TEST(NavToken, DekodolasBlokkokbol)
{
    const QString kulcs = u"1234567890ABCDEF"_s;
    struct Eset {
        QString kodolt;
        QString token;
    };
    // Padding fills the last 16-byte block: 40 characters take 8 more to make 48 bytes, and 59
    // take 5 more to make 64. Leftover padding would show as extra characters at the end of the
    // token.
    const Eset esetek[] = {
        // 40 characters: 48 bytes with the padding.
        {u"Jc4YRsbbnfrLUqcfzkrEB5tGR4qKzzrkdjz4Iow9iXu//R3k8VPR6/VdX3p0nxKE"_s,
         u"a1b2c3d4-e5f6-4711-8899-aabbccddeeff0123"_s},
        // 59 characters: 64 bytes.
        {u"Q0AAm4G/J+adGCbE3jlTwqbCLtI2Z5SajlEFhAQHrLqDp6et/SmBc5j38F4m6kT1f1zR0jrXZr/7W/Kfkiya8A=="_s,
         u"0123456789-abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUV"_s},
        {u""_s, u""_s},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(DecodeToken(e.kodolt, kulcs), e.token) << e.kodolt.toStdString();
    // A missing key and one of five bytes both give an empty result instead of an attempt to
    // decrypt.
    EXPECT_EQ(DecodeToken(esetek[0].kodolt, QString()), QString());
    EXPECT_EQ(DecodeToken(esetek[0].kodolt, u"rovid"_s), QString());
    // A wrong key of the right length is not refused up front, and what a failed decryption leaves
    // behind need not be empty. The test therefore asks just that it is not the token.
    EXPECT_NE(DecodeToken(esetek[0].kodolt, u"FEDCBA0987654321"_s), esetek[0].token);
}

TEST(NavCimkeOlvaso, NevterElotagEsIsmetlodoElemek)
{
    const QString v
        = u"<ns2:ManageInvoiceResponse xmlns:ns2=\"x\"><ns3:funcCode>OK</ns3:funcCode>"
          "<ns2:transactionId>4ABC</ns2:transactionId><Message>&amp;x</Message></ns2:ManageInvoiceResponse>"_s;
    // The prefix comes from the text itself, so callers can name the tag without knowing which one
    // the reply uses.
    EXPECT_EQ(NameSpaceDetektalas(v, u"<transactionId>"_s), u"<ns2:transactionId>"_s);
    // A tag that already has a prefix comes back unchanged, even though this text has no such
    // element.
    EXPECT_EQ(NameSpaceDetektalas(v, u"<a:b>"_s), u"<a:b>"_s);
    EXPECT_EQ(NameSpaceDetektalas(v, u"<nincs>"_s), QString());
    struct Eset {
        QString szoveg;
        QString tag;
        QString vart;
    };
    // The last three rows give the same empty result for different reasons: a closing tag that
    // stands before the opening one, an element never closed, and an element with no content. A
    // caller cannot tell a missing element from an empty one.
    const Eset esetek[] = {
        {v, u"<transactionId>"_s, u"4ABC"_s},
        {v, u"<funcCode>"_s, u"OK"_s},
        {v, u"<TRANSACTIONID>"_s, u"4ABC"_s},
        // Raw, without entity decoding.
        {v, u"<message>"_s, u"&amp;x"_s},
        {u"</a>x<a>"_s, u"<a>"_s, QString()},
        {u"<a>x"_s, u"<a>"_s, QString()},
        {u"<a></a>"_s, u"<a>"_s, QString()},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(ReadTagFromStr(e.szoveg, e.tag), e.vart) << e.szoveg.toStdString() << " " << e.tag.toStdString();

    // The first two elements hold nested tags, which must come back as part of the raw content.
    // The string is not const because the reader changes it.
    QString sorok = u"<r><ns2:line><n>1</n></ns2:line><ns2:line><n>2</n></ns2:line><ns2:line>3</ns2:line></r>"_s;
    QStringList talalt;
    // Ends at the first empty result. Blotting out the element just read is what moves the loop
    // on; with false it would find the first one again and never end. An element without content
    // would also stop it early.
    for (QString s; !(s = ReadTagFromStrExtended(sorok, u"<line>"_s, true)).isEmpty();)
        talalt << s;
    EXPECT_EQ(talalt, (QStringList{u"<n>1</n>"_s, u"<n>2</n>"_s, u"3"_s}));
    QString egy = u"<a>1</a><a>2</a>"_s;
    // Without blotting out, the text stays as it was, so the repeated call gives 1 again and not
    // 2.
    EXPECT_EQ(ReadTagFromStrExtended(egy, u"<a>"_s, false), u"1"_s);
    EXPECT_EQ(ReadTagFromStrExtended(egy, u"<a>"_s, false), u"1"_s);
}

TEST(NavValasz, ValaszfajlOlvasasa)
{
    // An answer file as the reader gets it: status lines, the marker line, then the body. The
    // codes carry a namespace prefix, and so can be found only if it is allowed for.
    const QByteArray hiba500
        = "Errorcode: 1\r\nMessage: x\r\nErrorMessage: HTTP/1.1 500\r\nResponse Code: 500\r\n"
          "Response Text: HTTP/1.1 500 Internal Server Error\r\n<<<<<<<<<<RESPONSE BODY>>>>>>>>>>\r\n"
          "<GeneralErrorResponse><ns2:funcCode>ERROR</ns2:funcCode><ns2:errorCode>"
          "INVALID_EXCHANGE_TOKEN</ns2:errorCode></GeneralErrorResponse>";
    const NavValasz v = NavValaszOlvasas(hiba500);
    // Whole and successful are separate facts: this file is complete although the service answered
    // with status 500.
    EXPECT_TRUE(v.teljes);
    EXPECT_FALSE(v.http200);
    EXPECT_EQ(v.funcCode, u"ERROR"_s);
    EXPECT_EQ(v.errorCode, u"INVALID_EXCHANGE_TOKEN"_s);
    // The line break after the marker does not belong to the body.
    EXPECT_TRUE(v.torzs.startsWith(u"<GeneralErrorResponse>"_s));
    // Status 200 alone is not enough; without the marker the file counts as incomplete.
    EXPECT_FALSE(NavValaszOlvasas("Response Code: 200\r\nResponse Text: OK\r\n").teljes);

    struct Eset {
        QString torzs;
        bool lezart;
    };
    // A declaration or comment before the root and line breaks after it are allowed, and a root
    // that closes itself counts as closed. Anything else following the root makes the body not
    // whole, be it a second element or a cut-off tag. In the row with the unclosed root, the inner
    // element that closes itself must not be taken for its end.
    const Eset esetek[] = {
        {u"<?xml version=\"1.0\"?>\r\n<ns2:R xmlns:ns2=\"x\"><a/></ns2:R>\r\n"_s, true},
        {u"<R><a/></R>"_s, true},
        {u"<!-- c --><R/>"_s, true},
        {u"<R/><x/>"_s, false},
        {u"<R><a/>"_s, false},
        {u"<R><a/></R><x"_s, false},
        {u""_s, false},
    };
    for (const Eset& e : esetek)
        EXPECT_EQ(NavTorzsLezart(e.torzs), e.lezart) << e.torzs.toStdString();
}

} // namespace
