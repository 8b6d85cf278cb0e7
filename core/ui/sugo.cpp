/*
 * Turns a help topic into the address of a local page and passes it to a replaceable opener, but
 * only if the page exists. All callers share one opener.
 */
#include "core/ui/sugo.h"

#include <QDesktopServices>
#include <QFileInfo>

#include "core/fajlrutinok.h"
#include "core/mainallapot.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"

namespace {

bool AlapMegnyito(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

// A static inside the function is built at first use, so it is ready whenever it is asked for.
SugoMegnyito& Megnyito()
{
    static SugoMegnyito m = AlapMegnyito;
    return m;
}

} // namespace

SugoMegnyito SetSugoMegnyito(SugoMegnyito m)
{
    SugoMegnyito regi = Megnyito();
    Megnyito() = m ? std::move(m) : SugoMegnyito(AlapMegnyito);
    return regi;
}

void SugoTemaMegnyitasa(const QString& tema)
{
    const QUrl url = SugoOldalUrl(Main().ProgramUtvonal, tema);
    // The browser would only show its own error page for a missing file.
    if (!QFileInfo(url.toLocalFile()).isFile() || !Megnyito()(url))
        FigyelmeztetoUzenet(MegnyitasHibaSzoveg(url), QStringLiteral("Figyelmeztetés"));
}
