// xmlkuldo: started hidden by zododo for every call of the tax authority's service; posts one
// request file and writes the answer file beside it.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>

#include "companions/common/proxybeallitas.h"
#include "companions/common/tarskeret.h"
#include "companions/xmlkuldo/xmlkuldo.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("xmlkuldo"));
    QTextStream hiba(stderr);
    try {
        tars::Indulas();
        xmlkuldo::Kornyezet k;
        k.caFajl = tars::CaFajl();
        k.proxy = tars::ProxySettings;
        return xmlkuldo::FormCreate(QCoreApplication::arguments().mid(1), k, hiba);
    } catch (const std::exception& e) {
        tars::Figyelem(hiba, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        tars::Figyelem(hiba, QStringLiteral("Váratlan hiba."));
    }
    return tars::AtvitelSikertelen;
}
