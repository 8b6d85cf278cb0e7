#include "core/navtitok.h"

#include <QCryptographicHash>
#include <functional>

#include "core/base64.h"
#include "core/beallitasok.h"
#include "core/cp1250.h"
#include "core/titok.h"

namespace {

// `regiErtek` turns the value of an older Base64 form into what is kept from now on.
std::optional<QString> Olvasas(QSqlDatabase db, const QString& kulcs,
                               const std::function<QString(const QString&)>& regiErtek)
{
    const QString tarolt = GetBeallitasKapcsolattal(db, kulcs, QString());
    if (tarolt.isEmpty())
        return QString();
    if (IsTitkositottForma(tarolt))
        return TitokVisszafejtes(tarolt);
    const QString ertek = regiErtek(Cp1250Dekodolas(Base64Dekodol(tarolt)));
    // A value that cannot be stored encrypted now is still read; the next read tries again.
    NavTitokMentes(db, kulcs, ertek);
    return ertek;
}

} // namespace

std::optional<QString> NavTitokOlvasas(QSqlDatabase db, const QString& kulcs)
{
    return Olvasas(db, kulcs, [](const QString& s) { return s; });
}

std::optional<QString> NavJelszoHashOlvasas(QSqlDatabase db)
{
    return Olvasas(db, kNavJelszoKulcs, NavJelszoHash);
}

QString NavJelszoHash(const QString& jelszo)
{
    return QString::fromLatin1(QCryptographicHash::hash(jelszo.toUtf8(), QCryptographicHash::Sha512).toHex().toUpper());
}

bool NavTitokMentes(QSqlDatabase db, const QString& kulcs, const QString& titok)
{
    if (titok.isEmpty())
        return SetBeallitas(db, kulcs, QString());
    const auto tarolt = TitokTitkositas(titok);
    return tarolt && SetBeallitas(db, kulcs, *tarolt);
}
