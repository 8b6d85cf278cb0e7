// pdfkuldo: started hidden by zododo for an electronic invoice; uploads its PDF to the
// e-invoice PDF service and writes the service's answer beside it.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>

#include "companions/common/proxybeallitas.h"
#include "companions/common/tarskeret.h"
#include "companions/pdfkuldo/pdfkuldo.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pdfkuldo"));
    QTextStream hiba(stderr);
    try {
        tars::Indulas();
        pdfkuldo::Kornyezet k;
        k.caFajl = tars::CaFajl();
        k.proxy = tars::ProxySettings;
        return pdfkuldo::FormCreate(QCoreApplication::arguments().mid(1), k, hiba);
    } catch (const std::exception& e) {
        tars::Figyelem(hiba, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        tars::Figyelem(hiba, QStringLiteral("Váratlan hiba."));
    }
    return tars::AtvitelSikertelen;
}
