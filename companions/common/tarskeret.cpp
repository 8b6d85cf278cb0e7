/*
 * Holds the steps a companion takes around its transfer: preparing settings and HTTPS client,
 * checking the command line, reading the request from standard input. Input that cannot be used
 * comes back as nullopt, which leaves the exit code to the caller.
 */
#include "companions/common/tarskeret.h"

#include <QFile>
#include <cstdio>

#include "companions/common/httpskliens.h"
#include "core/regbeallitas.h"

namespace tars {

void Figyelem(QTextStream& ki, const QString& szoveg)
{
    ki << QStringLiteral("Figyelem: ") << szoveg << u'\n';
    ki.flush();
}

std::optional<Parameterek> ParameterekBeolvasasa(const QStringList& argumentumok, const QStringList& kotelezok,
                                                 QTextStream& ki)
{
    if (argumentumok.isEmpty()) {
        Figyelem(ki, kOnalloanNemFuttathato);
        return std::nullopt;
    }
    Parameterek p = Parameterek::Beolvasas(argumentumok);
    for (const QString& nev : kotelezok) {
        if (p.Szoveg(nev).trimmed().isEmpty()) {
            Figyelem(ki, kHibasParameterezes);
            return std::nullopt;
        }
    }
    return p;
}

std::optional<QByteArray> SzabvanyosBemenet(qsizetype legfeljebb)
{
    QFile be;
    if (!be.open(stdin, QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray adat;
    while (adat.size() <= legfeljebb) {
        // Asks for up to one byte over the limit, as that byte proves the input too long. With a
        // limit of 10, ten bytes are returned whole, while an eleventh ends the loop and gives
        // nothing.
        const QByteArray resz = be.read(legfeljebb + 1 - adat.size());
        if (resz.isEmpty())
            break;
        adat += resz;
    }
    if (adat.size() > legfeljebb)
        return std::nullopt;
    return adat;
}

void Indulas()
{
    BeallitasHelyekBeallitasa();
    HttpsKliens::GlobalisInditas();
}

QString CaFajl()
{
    return qEnvironmentVariable("ZODODO_CA_BUNDLE");
}

} // namespace tars
