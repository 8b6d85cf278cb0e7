/*
 * Prints a page model on a system printer through QPrinter and QPainter, and lists the printers
 * and trays a user can choose from. Nyomtatas first settles the printer's name, then sets up the
 * job and paints the pages, throwing RiportHiba when a step is refused. The tray table serves both
 * directions, so a name offered by RendszerTalcak is one that Nyomtatas can turn back into a paper
 * source.
 */
#include "core/report/ui/nyomtatocel.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace {

QPrinter::DuplexMode QtDuplex(DuplexMod d)
{
    switch (d) {
    case DuplexMod::Nincs: return QPrinter::DuplexNone;
    // Horizontal binding turns the sheet on its short edge.
    case DuplexMod::Vizszintes: return QPrinter::DuplexShortSide;
    case DuplexMod::Fuggoleges: return QPrinter::DuplexLongSide;
    }
    // Reached only by a value outside the enum, which prints single-sided.
    return QPrinter::DuplexNone;
}

struct TalcaNev {
    const char* nev;
    QPrinter::PaperSource forras;
};
// Tray names that Qt can pass on; any other name leaves the printer's own choice.
const TalcaNev kTalcaNevek[] = {
    {"Upper", QPrinter::Upper},
    {"OnlyOne", QPrinter::OnlyOne},
    {"Lower", QPrinter::Lower},
    {"Middle", QPrinter::Middle},
    {"Manual", QPrinter::Manual},
    {"Envelope", QPrinter::Envelope},
    {"EnvelopeManual", QPrinter::EnvelopeManual},
    {"Tractor", QPrinter::Tractor},
    {"SmallFormat", QPrinter::SmallFormat},
    {"LargeFormat", QPrinter::LargeFormat},
    {"LargeCapacity", QPrinter::LargeCapacity},
    {"Cassette", QPrinter::Cassette},
    {"FormSource", QPrinter::FormSource},
};

// Letter case does not matter: "lower" finds Lower. A name missing from the table gives Auto.
QPrinter::PaperSource PapirForras(const QString& talca)
{
    for (const TalcaNev& n : kTalcaNevek) {
        if (talca.compare(QLatin1String(n.nev), Qt::CaseInsensitive) == 0)
            return n.forras;
    }
    return QPrinter::Auto;
}

} // namespace

void PrinterNyomtatasiCel::Nyomtatas(const OldalModell& modell, const NyomtatoBeallitasok& b)
{
    // The name is checked before a QPrinter is built, so a missing printer gets its own message
    // instead of failing at the start of painting.
    QString nev = b.NyomtatoNev;
    if (nev.isEmpty() || nev == QStringLiteral("Default")) {
        const QPrinterInfo alap = QPrinterInfo::defaultPrinter();
        if (alap.isNull())
            throw RiportHiba(QStringLiteral("A nyomtatás nem sikerült: ezen a gépen nincs telepített nyomtató!"));
        nev = alap.printerName();
    } else if (QPrinterInfo::printerInfo(nev).isNull()) {
        throw RiportHiba(QStringLiteral("A nyomtatás nem sikerült: a(z) \"%1\" nyomtató nem érhető el!").arg(nev));
    }
    QPrinter nyomtato(QPrinter::HighResolution);
    nyomtato.setPrinterName(nev);
    if (!nyomtato.isValid())
        throw RiportHiba(QStringLiteral("A nyomtatás nem sikerült: a(z) \"%1\" nyomtató nem érhető el!").arg(nev));
    nyomtato.setDocName(modell.DokumentumNev);
    nyomtato.setFullPage(true);
    nyomtato.setPageLayout(RiportPapir(modell.Oldal));
    // A count of zero or below still prints one copy.
    nyomtato.setCopyCount(std::max(1, b.Peldanyszam));
    nyomtato.setCollateCopies(b.Szetvalogatas);
    nyomtato.setDuplex(QtDuplex(b.Duplex));
    if (b.Talca != QStringLiteral("Default"))
        nyomtato.setPaperSource(PapirForras(b.Talca));
    // Declared after the printer, so it is destroyed first even if the painting throws.
    QPainter p;
    if (!p.begin(&nyomtato))
        throw RiportHiba(
            QStringLiteral("A nyomtatás nem sikerült: a(z) \"%1\" nyomtató nem fogadta a nyomtatást!").arg(nev));
    OldalakFestese(p, nyomtato, modell, FestesiBeallitas{});
    // Ended by hand because the destructor could not report that the printer refused the job.
    if (!p.end())
        throw RiportHiba(
            QStringLiteral("A nyomtatás nem sikerült: a(z) \"%1\" nyomtató nem fogadta a nyomtatást!").arg(nev));
}

QStringList RendszerNyomtatok()
{
    return QPrinterInfo::availablePrinterNames();
}

QStringList RendszerTalcak(const QString& nyomtato)
{
    QStringList talcak{QStringLiteral("Default")};
#if defined(Q_OS_WIN)
    const QPrinterInfo info = nyomtato.isEmpty() || nyomtato == QStringLiteral("Default")
                                  ? QPrinterInfo::defaultPrinter()
                                  : QPrinterInfo::printerInfo(nyomtato);
    if (info.isNull())
        return talcak;
    QPrinter p(info);
    for (const QPrinter::PaperSource forras : p.supportedPaperSources()) {
        // No break here: Upper and OnlyOne are the same value in Qt, so such a tray is listed
        // under both names. A source without a name in the table is left out.
        for (const TalcaNev& n : kTalcaNevek) {
            if (n.forras == forras)
                talcak << QLatin1String(n.nev);
        }
    }
#else
    // Qt does not tell a CUPS printer's trays: the printer's own choice is the one offered.
    Q_UNUSED(nyomtato);
#endif
    return talcak;
}

// A RiportHiba thrown by the sink does not reach the caller: the user gets an error message and
// the result is false.
bool ReportPeldanyszam(Riport& riport)
{
    PrinterNyomtatasiCel cel;
    return NyomtatasNyomtatora(riport, cel);
}
