/*
 * Returns an invoice's PDF as Base64 text. The chosen routine passes its file through the shared
 * Main().UtolsoPDFFajl, so that path is emptied before the call and read only after it; on success
 * it stays set.
 */
#include "shell/cashbookexport.h"

#include <QFile>
#include <exception>

#include "core/base64.h"
#include "core/ekszamlaletoltes.h"
#include "core/mainallapot.h"

QString CashBookZododoPDFExport(int zododoId, const QString& tipusInfo, const QString& eszamlaFajl,
                                const ZododoPDFLetolto& letolto, const ZododoPDFNyomtato& nyomtato)
{
    Q_UNUSED(tipusInfo);
    Main().UtolsoPDFFajl.clear();
    const std::function<bool(int)>& keszito = EszamlaFeltoltve(eszamlaFajl) ? letolto : nyomtato;
    // The relay goes on without the PDF: a failure only leaves the result empty.
    try {
        // The null test comes first, because calling an empty std::function throws.
        if (!keszito || !keszito(zododoId))
            Main().UtolsoPDFFajl.clear();
    } catch (const std::exception&) {
        Main().UtolsoPDFFajl.clear();
    }
    const QString fajl = Main().UtolsoPDFFajl;
    if (fajl.trimmed().isEmpty())
        return QString();
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bajtok = f.readAll();
    // readAll has no error result of its own, so a broken read shows only here.
    if (f.error() != QFileDevice::NoError)
        return QString();
    return Base64Kodol(bajtok);
}
