#include "email/richedittohtml.h"

#include <QTextDocument>

TEmailLablecek InitCOStrings()
{
    return {};
}

QString RichEditToHtml(const QTextDocument&)
{
    return QStringLiteral("<html><body><head></head></body></html>");
}

bool LinkFelismerese(QTextDocument&)
{
    return false;
}
