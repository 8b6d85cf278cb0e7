#include "core/titok.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "core/regbeallitas.h"

namespace {

constexpr int kKulcsHossz = 32;
constexpr int kNonceHossz = 12;
constexpr int kTagHossz = 16;

struct CtxTorlo {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxTorlo>;

QString Elotag()
{
    return QString::fromLatin1(kTitokElotag);
}

constexpr QFileDevice::Permissions kCsakTulajdonos = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kMasoknak = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                               | QFileDevice::ReadOther | QFileDevice::WriteOther
                                               | QFileDevice::ExeOther;

// The installation settings hold the key, so no other user of the machine may read their
// file: a missing file is created for the owner alone (the settings keep the permissions of
// the file they rewrite), a looser one is tightened.
void KulcsFajlVedelme(bool letrehozas)
{
    const QString fajl = RegFajlNev(false);
    QFile f(fajl);
    if (!f.exists()) {
        if (letrehozas && QDir().mkpath(QFileInfo(fajl).absolutePath()))
            f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kCsakTulajdonos);
        return;
    }
    if (f.permissions() & kMasoknak)
        f.setPermissions(kCsakTulajdonos);
}

std::optional<QByteArray> KulcsOlvasasa()
{
    const QString tarolt = GetRegFuggo(false, QString(), TitokKulcsBeallitasNev(), QString()).trimmed();
    if (tarolt.isEmpty())
        return std::nullopt;
    KulcsFajlVedelme(false);
    const auto dekod = QByteArray::fromBase64Encoding(tarolt.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!dekod || dekod.decoded.size() != kKulcsHossz)
        return std::nullopt;
    return dekod.decoded;
}

// The key, created on first use. A damaged stored key is never overwritten: the secrets made
// under it would be lost for good.
std::optional<QByteArray> KulcsLetrehozassal()
{
    if (auto k = KulcsOlvasasa())
        return k;
    if (!GetRegFuggo(false, QString(), TitokKulcsBeallitasNev(), QString()).trimmed().isEmpty())
        return std::nullopt;
    QByteArray uj(kKulcsHossz, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(uj.data()), kKulcsHossz) != 1)
        return std::nullopt;
    KulcsFajlVedelme(true);
    SetRegFuggo(false, QString(), TitokKulcsBeallitasNev(), QString::fromLatin1(uj.toBase64()));
    KulcsFajlVedelme(false);
    // Read back: a key that did not reach the settings would make the secret unreadable later.
    // Another instance may have stored its own key at the same time; the stored one wins.
    return KulcsOlvasasa();
}

} // namespace

QString TitokKulcsBeallitasNev()
{
    return QStringLiteral("Titkosító kulcs");
}

bool IsTitkositottForma(const QString& tarolt)
{
    return tarolt.startsWith(Elotag());
}

std::optional<QString> TitokTitkositasKulccsal(const QString& titok, const QByteArray& kulcs)
{
    if (kulcs.size() != kKulcsHossz)
        return std::nullopt;
    const QByteArray nyilt = titok.toUtf8();
    QByteArray ki(kNonceHossz + nyilt.size() + kTagHossz, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(ki.data());
    auto* rejtett = nonce + kNonceHossz;
    if (RAND_bytes(nonce, kNonceHossz) != 1)
        return std::nullopt;

    CtxPtr ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int vege = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceHossz, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(kulcs.constData()),
                              nonce)
               != 1
        || EVP_EncryptUpdate(ctx.get(), rejtett, &n, reinterpret_cast<const unsigned char*>(nyilt.constData()),
                             static_cast<int>(nyilt.size()))
               != 1
        || EVP_EncryptFinal_ex(ctx.get(), rejtett + n, &vege) != 1 || n + vege != nyilt.size()
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagHossz, rejtett + nyilt.size()) != 1)
        return std::nullopt;
    return Elotag() + QString::fromLatin1(ki.toBase64());
}

std::optional<QString> TitokVisszafejtesKulccsal(const QString& tarolt, const QByteArray& kulcs)
{
    if (kulcs.size() != kKulcsHossz || !IsTitkositottForma(tarolt))
        return std::nullopt;
    const auto dekod = QByteArray::fromBase64Encoding(tarolt.mid(Elotag().size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    if (!dekod || dekod.decoded.size() < kNonceHossz + kTagHossz)
        return std::nullopt;
    const QByteArray& be = dekod.decoded;
    const int hossz = static_cast<int>(be.size()) - kNonceHossz - kTagHossz;
    const auto* nonce = reinterpret_cast<const unsigned char*>(be.constData());
    const auto* rejtett = nonce + kNonceHossz;
    // The tag is passed through a copy: OpenSSL takes it as a non-const pointer.
    QByteArray tag = be.right(kTagHossz);
    QByteArray nyilt(hossz, '\0');

    CtxPtr ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int vege = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceHossz, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(kulcs.constData()),
                              nonce)
               != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(nyilt.data()), &n, rejtett, hossz) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagHossz, tag.data()) != 1
        // Fails when the text or the tag was changed or the key is another one.
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(nyilt.data()) + n, &vege) != 1)
        return std::nullopt;
    nyilt.truncate(n + vege);
    return QString::fromUtf8(nyilt);
}

std::optional<QString> TitokTitkositas(const QString& titok)
{
    const auto kulcs = KulcsLetrehozassal();
    if (!kulcs)
        return std::nullopt;
    return TitokTitkositasKulccsal(titok, *kulcs);
}

std::optional<QString> TitokVisszafejtes(const QString& tarolt)
{
    if (!IsTitkositottForma(tarolt))
        return std::nullopt;
    const auto kulcs = KulcsOlvasasa();
    if (!kulcs)
        return std::nullopt;
    return TitokVisszafejtesKulccsal(tarolt, *kulcs);
}
