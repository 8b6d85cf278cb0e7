/*
 * Turns a password into a text that carries its iteration count, salt and digest, and checks a
 * typed password by deriving the digest again from those parts. Both directions use the same
 * derivation, which returns an empty array on failure. Comparing only classifies the stored value;
 * the login check builds on it and is the one step that writes to the database.
 */
#include "core/jelszo.h"

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "core/datamodule.h"

namespace {

// With base64 the 16 bytes take 24 characters and the digest's 32 take 44; the marker (14), a
// six-digit count and two separators bring the text to 90.
constexpr int kSoHossz = 16;
constexpr int kKivonatHossz = 32;
// A stored count beyond this is damage, not a cost anybody chose: it would stall the login.
constexpr int kMaxIteraciok = 10000000;

QByteArray Kivonat(const QString& jelszo, const QByteArray& so, int iteraciok)
{
    const QByteArray j = jelszo.toUtf8();
    QByteArray ki(kKivonatHossz, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(j.constData(), static_cast<int>(j.size()),
                          reinterpret_cast<const unsigned char*>(so.constData()), static_cast<int>(so.size()),
                          iteraciok, EVP_sha256(), kKivonatHossz, reinterpret_cast<unsigned char*>(ki.data()))
        != 1)
        return {};
    return ki;
}

bool HashEgyezes(const QString& tarolt, const QString& beirt)
{
    // The marker ends in a $ itself, so it is cut off before splitting; base64 contains no $,
    // which leaves exactly count, salt and digest.
    const QStringList r = tarolt.mid(JelszoHashElotag.size()).split(u'$');
    if (r.size() != 3)
        return false;
    bool ok = false;
    const int iteraciok = r[0].toInt(&ok);
    if (!ok || iteraciok < 1 || iteraciok > kMaxIteraciok)
        return false;
    // Strict decoding: by default Qt skips invalid characters, and a damaged salt would pass as a
    // different one.
    const auto so = QByteArray::fromBase64Encoding(r[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto kivonat = QByteArray::fromBase64Encoding(r[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!so || !kivonat || so.decoded.isEmpty() || kivonat.decoded.size() != kKivonatHossz)
        return false;
    const QByteArray szamitott = Kivonat(beirt, so.decoded, iteraciok);
    // The size is checked first because a failed derivation is empty and the comparison reads all
    // 32 bytes. CRYPTO_memcmp takes the same time wherever the difference lies.
    return szamitott.size() == kKivonatHossz
           && CRYPTO_memcmp(szamitott.constData(), kivonat.decoded.constData(), kKivonatHossz) == 0;
}

} // namespace

QString JelszoTaroltFormaja(const QString& jelszo, int iteraciok)
{
    if (jelszo.isEmpty())
        return {};
    QByteArray so(kSoHossz, Qt::Uninitialized);
    // The buffer starts uninitialized, so it may serve as salt only after RAND_bytes reports 1.
    if (iteraciok < 1 || RAND_bytes(reinterpret_cast<unsigned char*>(so.data()), kSoHossz) != 1)
        return {};
    const QByteArray kivonat = Kivonat(jelszo, so, iteraciok);
    if (kivonat.isEmpty())
        return {};
    return JelszoHashElotag + QString::number(iteraciok) + u'$' + QString::fromLatin1(so.toBase64()) + u'$'
           + QString::fromLatin1(kivonat.toBase64());
}

QString JelszoTaroltFormaja(const QString& jelszo)
{
    return JelszoTaroltFormaja(jelszo, JelszoIteraciok);
}

bool IsJelszoHash(const QString& tarolt)
{
    return tarolt.startsWith(JelszoHashElotag);
}

JelszoEgyezes JelszoOsszevetes(const QString& tarolt, const QString& beirt)
{
    if (tarolt.isEmpty())
        return beirt.isEmpty() ? JelszoEgyezes::Igen : JelszoEgyezes::Nem;
    if (IsJelszoHash(tarolt))
        return HashEgyezes(tarolt, beirt) ? JelszoEgyezes::Igen : JelszoEgyezes::Nem;
    // Older versions compared under the case-insensitive collation of the database.
    return tarolt.compare(beirt, Qt::CaseInsensitive) == 0 ? JelszoEgyezes::RegiForma : JelszoEgyezes::Nem;
}

bool JelszoEllenorzes(QSqlDatabase rendszer, int felhasznaloId, const QString& tarolt, const QString& beirt)
{
    const JelszoEgyezes e = JelszoOsszevetes(tarolt, beirt);
    if (e == JelszoEgyezes::Nem)
        return false;
    if (e == JelszoEgyezes::RegiForma) {
        // Made from the typed text: if Alma is stored and alma is typed, only alma is accepted
        // from then on.
        const QString uj = JelszoTaroltFormaja(beirt);
        // The typed text cannot be empty here, so an empty result means failure; storing it would
        // leave the user without a password.
        if (uj.isEmpty())
            throw AdatbazisHiba(QStringLiteral("A jelszó titkosítása nem sikerült."));
        LekerdezesFuttatas(
            rendszer,
            QStringLiteral("UPDATE FELHASZNALOK SET PASSWORD = ?, BUILDNO = BUILDNO + 1 WHERE ID = ? AND PASSWORD = ?"),
            {uj, felhasznaloId, tarolt});
    }
    return true;
}
