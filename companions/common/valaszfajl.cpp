/*
 * Turns an HTTP answer into a file beside the request. ValaszFajlNev derives the name and
 * ValaszSorok the lines; ValaszFajlKiirasa has ValaszFajlIras write them and turns the outcome
 * into an exit code, with a warning on failure.
 */
#include "companions/common/valaszfajl.h"

#include <QSaveFile>

#include "companions/common/tarskeret.h"

namespace tars {

QString ValaszFajlNev(const QString& keresFajl, const QString& keresVeg, const QString& valaszVeg)
{
    const qsizetype p = keresFajl.indexOf(keresVeg, 0, Qt::CaseSensitive);
    // indexOf finds an empty ending at position 0, which would put the answer's ending in front of
    // the name. For "level.xml" and ".xml", p is 5 and "-ok.xml" gives "level-ok.xml".
    if (keresVeg.isEmpty() || p < 0)
        return keresFajl + valaszVeg;
    QString ki = keresFajl;
    ki.replace(p, keresVeg.size(), valaszVeg);
    return ki;
}

QList<QByteArray> ValaszSorok(const HttpsValasz& v)
{
    QList<QByteArray> sorok;
    if (v.HibaStatusz()) {
        sorok << "Errorcode: " + QByteArray::number(v.statusz);
        sorok << "Message: " + v.statuszSor;
        sorok << "ErrorMessage: " + v.torzs;
    }
    if (v.statusz > 0) {
        sorok << "Response Code: " + QByteArray::number(v.statusz);
        sorok << "Response Text: " + v.statuszSor;
    }
    sorok << QByteArray(kValaszTorzsJelzo);
    // After an error status the body stands in the ErrorMessage line only.
    sorok << (v.HibaStatusz() ? QByteArray() : v.torzs);
    return sorok;
}

bool ValaszFajlIras(const QString& fajlNev, const QList<QByteArray>& sorok, QString* hiba)
{
    // QSaveFile collects the data apart and puts it in place at commit(), so a failed write leaves
    // an existing file untouched.
    QSaveFile f(fajlNev);
    bool ok = f.open(QIODevice::WriteOnly);
    for (const QByteArray& s : sorok) {
        if (!ok)
            break;
        ok = f.write(s) == s.size() && f.write("\r\n", 2) == 2;
    }
    if (ok)
        ok = f.commit();
    if (!ok && hiba)
        *hiba = f.errorString();
    return ok;
}

int ValaszFajlKiirasa(const QString& fajlNev, const QList<QByteArray>& sorok, QTextStream& ki)
{
    QString hiba;
    if (ValaszFajlIras(fajlNev, sorok, &hiba))
        return Rendben;
    Figyelem(ki, kFajlLetrehozasaNemSikerult + fajlNev);
    ki << hiba << u'\n';
    ki.flush();
    return FajlIrasSikertelen;
}

} // namespace tars
