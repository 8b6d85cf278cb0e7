/*
 * Builds the proxy set-up from the companions' per-user settings. ProxySettings reads server,
 * port, user name, password and the Basic flag in that order and returns at the first value it
 * cannot use, so the order decides what a partial result holds. Reading a plain password also
 * writes to the settings.
 */
#include "companions/common/proxybeallitas.h"

#include "core/regbeallitas.h"
#include "core/titok.h"

namespace tars {

namespace {

const QString kSzervezet = QStringLiteral("XMLKULDO");
const QString kSzakasz = QStringLiteral("Proxy");

// An empty string means that no password is stored, and the set-up goes on; nullopt means that
// decryption failed, and ProxySettings stops there.
std::optional<QString> ProxyJelszo()
{
    const QString tarolt = tars::GetRegFuggo(true, kSzakasz, QStringLiteral("Proxy Password"), QString());
    if (tarolt.isEmpty())
        return tarolt;
    if (IsTitkositottForma(tarolt))
        return TitokVisszafejtes(tarolt);
    // An older plain value: used once more, and kept from now on only in encrypted form.
    if (const auto titkos = TitokTitkositas(tarolt))
        tars::SetRegFuggo(true, kSzakasz, QStringLiteral("Proxy Password"), *titkos);
    // Reached also when encryption gave nothing: the stored value then stays as it was, and the
    // next call tries again.
    return tarolt;
}

} // namespace

QString GetRegFuggo(bool perUser, const QString& section, const QString& name, const QString& defaultValue)
{
    return GetRegFuggoProgramban(kSzervezet, QString(), perUser, section, name, defaultValue);
}

void SetRegFuggo(bool perUser, const QString& section, const QString& name, const QString& value)
{
    SetRegFuggoProgramban(kSzervezet, QString(), perUser, section, name, value);
}

std::optional<ProxyAdatok> ProxySettings()
{
    const QString kiszolgalo = tars::GetRegFuggo(true, kSzakasz, QStringLiteral("Proxy Server"), QString()).trimmed();
    if (kiszolgalo.isEmpty())
        return std::nullopt;
    ProxyAdatok p;
    p.kiszolgalo = kiszolgalo;

    bool ok = false;
    const int port
        = tars::GetRegFuggo(true, kSzakasz, QStringLiteral("Proxy Port"), QStringLiteral("0")).trimmed().toInt(&ok);
    // A missing port reads as "0" and passes; "70000" does not.
    if (!ok || port < 0 || port > 65535)
        return p;
    p.port = port;

    p.felhasznalo = tars::GetRegFuggo(true, kSzakasz, QStringLiteral("Proxy Username"), QString());
    const auto jelszo = ProxyJelszo();
    if (!jelszo)
        return p;
    p.jelszo = *jelszo;
    p.basicAuth = tars::GetRegFuggo(true, kSzakasz, QStringLiteral("Basic Auth"), QStringLiteral("0"))
                  == QStringLiteral("1");
    return p;
}

} // namespace tars
