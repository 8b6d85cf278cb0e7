#include "core/tarsvalasz.h"

#include <algorithm>

QString TarsValaszFajlNev(const QString& keresFajl, const QString& keresVeg, const QString& valaszVeg)
{
    // Either separator ends a folder: the caller may hand over a path of either style.
    const qsizetype perjel = std::max(keresFajl.lastIndexOf(u'/'), keresFajl.lastIndexOf(u'\\'));
    const QString mappa = keresFajl.left(perjel + 1);
    QString nev = keresFajl.mid(perjel + 1);
    const qsizetype p = keresVeg.isEmpty() ? -1 : nev.indexOf(keresVeg, 0, Qt::CaseSensitive);
    if (p < 0)
        nev += valaszVeg;
    else
        nev.replace(p, keresVeg.size(), valaszVeg);
    return mappa + nev;
}

QString PdfKuldoValaszFajl(const QString& pdfFajl)
{
    return TarsValaszFajlNev(pdfFajl, QStringLiteral(".pdf"), QStringLiteral("-ok.dat"));
}
