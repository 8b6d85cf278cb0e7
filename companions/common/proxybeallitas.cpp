#include "companions/common/proxybeallitas.h"

#include <QSettings>

#include "core/titok.h"

namespace tars {

namespace {

const QString kSzervezet = QStringLiteral("XMLKULDO");
const QString kSzakasz = QStringLiteral("Proxy");

QString Kulcs(const QString& section, const QString& name)
{
    QString s = section;
    if (s.endsWith(u'\\'))
        s.chop(1);
    // One group per section, as in zododo's own settings.
    s.replace(u'\\', u'|').replace(u'/', u'|');
    QString n = name;
    n.replace(u'\\', u'|').replace(u'/', u'|');
    return s.isEmpty() ? n : s + u'/' + n;
}

QSettings::Scope Hatokor(bool perUser) { return perUser ? QSettings::UserScope : QSettings::SystemScope; }

std::optional<QString> ProxyJelszo()
{
    const QString tarolt = GetRegFuggo(true, kSzakasz, QStringLiteral("Proxy Password"), QString());
    if (tarolt.isEmpty())
        return tarolt;
    if (IsTitkositottForma(tarolt))
        return TitokVisszafejtes(tarolt);
    // An older plain value: used once more, and kept from now on only in encrypted form.
    if (const auto titkos = TitokTitkositas(tarolt))
        SetRegFuggo(true, kSzakasz, QStringLiteral("Proxy Password"), *titkos);
    return tarolt;
}

} // namespace

QString GetRegFuggo(bool perUser, const QString& section, const QString& name, const QString& defaultValue)
{
    QSettings s(QSettings::IniFormat, Hatokor(perUser), kSzervezet);
    s.setFallbacksEnabled(false);
    const QString k = Kulcs(section, name);
    if (!s.contains(k))
        return defaultValue;
    return s.value(k).toString();
}

void SetRegFuggo(bool perUser, const QString& section, const QString& name, const QString& value)
{
    QSettings s(QSettings::IniFormat, Hatokor(perUser), kSzervezet);
    s.setFallbacksEnabled(false);
    if (!s.isWritable())
        return;
    s.setValue(Kulcs(section, name), value);
    s.sync();
}

std::optional<ProxyAdatok> ProxySettings()
{
    const QString kiszolgalo = GetRegFuggo(true, kSzakasz, QStringLiteral("Proxy Server"), QString()).trimmed();
    if (kiszolgalo.isEmpty())
        return std::nullopt;
    ProxyAdatok p;
    p.kiszolgalo = kiszolgalo;

    bool ok = false;
    const int port = GetRegFuggo(true, kSzakasz, QStringLiteral("Proxy Port"), QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok || port < 0 || port > 65535)
        return p;
    p.port = port;

    p.felhasznalo = GetRegFuggo(true, kSzakasz, QStringLiteral("Proxy Username"), QString());
    const auto jelszo = ProxyJelszo();
    if (!jelszo)
        return p;
    p.jelszo = *jelszo;
    p.basicAuth = GetRegFuggo(true, kSzakasz, QStringLiteral("Basic Auth"), QStringLiteral("0")) == QStringLiteral("1");
    return p;
}

} // namespace tars
