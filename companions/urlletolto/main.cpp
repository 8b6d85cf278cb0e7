// urlletolto: started hidden by zododo, downloads one address into one file and ends.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>

#include "companions/common/tarskeret.h"
#include "companions/urlletolto/urlletolto.h"

// Standard input is handed over as a function, so it is read only when AUTH:- asks for it. The
// error stream is created before the try block because both handlers write to it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("urlletolto"));
    QTextStream hiba(stderr);
    try {
        tars::Indulas();
        urlletolto::Kornyezet k;
        k.bemenet = tars::SzabvanyosBemenet;
        k.caFajl = tars::CaFajl();
        return urlletolto::FormCreate(QCoreApplication::arguments().mid(1), k, hiba);
    } catch (const std::exception& e) {
        tars::Figyelem(hiba, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        tars::Figyelem(hiba, QStringLiteral("Váratlan hiba."));
    }
    // Reached after a caught exception alone, which therefore counts as a failed transfer.
    return tars::AtvitelSikertelen;
}
