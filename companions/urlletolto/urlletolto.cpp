/*
 * Turns the arguments into settings for one HTTPS GET straight into a file and maps the outcome to
 * an exit code. Credentials are settled before the client is created, so a refused run sends
 * nothing. Afterwards the result is asked in order: file written, file could not be written, and
 * last the failures of the transfer or the answer.
 */
#include "companions/urlletolto/urlletolto.h"

#include "companions/common/httpskliens.h"
#include "companions/common/tarsparameterek.h"

namespace urlletolto {

namespace {

// The credentials from the standard input: one line, its line end dropped. Nothing when they
// cannot be read or would break the header.
std::optional<QByteArray> AuthBeolvasas(const Kornyezet& k)
{
    // An environment without a reader is treated like a failed read, and FormCreate then refuses
    // AUTH:-.
    if (!k.bemenet)
        return std::nullopt;
    auto adat = k.bemenet(kAuthLegfeljebb);
    if (!adat)
        return std::nullopt;
    // Takes off line ends but no blanks: " abc \r\n" becomes " abc ".
    while (adat->endsWith('\n') || adat->endsWith('\r'))
        adat->chop(1);
    // A line end left inside the value would start a new header line.
    if (adat->contains('\n') || adat->contains('\r'))
        return std::nullopt;
    return adat;
}

} // namespace

int FormCreate(const QStringList& argumentumok, const Kornyezet& kornyezet, QTextStream& hibaKimenet)
{
    const auto p = tars::ParameterekBeolvasasa(argumentumok, {QStringLiteral("URL"), QStringLiteral("FILE")},
                                               hibaKimenet);
    if (!p)
        return tars::HibasInditas;
    const QString url = p->Szoveg(QStringLiteral("URL"));
    const QString fajl = p->Szoveg(QStringLiteral("FILE"));
    const QString auth = p->Szoveg(QStringLiteral("AUTH"));

    tars::HttpsBeallitasok b;
    b.caFajl = kornyezet.caFajl;
    b.kapcsolodasIdokorlatMs = kornyezet.kapcsolodasIdokorlatMs;
    b.olvasasIdokorlatMs = kornyezet.olvasasIdokorlatMs;
    b.accept = kAccept;
    const int maxMeret = p->Egesz(QStringLiteral("MAXSIZE"), 0);
    // Zero or a negative MAXSIZE does not mean unlimited; the limit of the environment applies.
    b.legnagyobbTorzs = maxMeret > 0 ? qint64(maxMeret) : kornyezet.legnagyobbMeret;
    if (!auth.trimmed().isEmpty()) {
        std::optional<QByteArray> ertek;
        if (auth == QStringLiteral("-"))
            ertek = AuthBeolvasas(kornyezet);
        // Empty both when the read failed and when AUTH held anything but "-". Only the second
        // case gets the extra hint.
        if (!ertek) {
            tars::Figyelem(hibaKimenet, tars::kHibasParameterezes);
            if (auth != QStringLiteral("-"))
                hibaKimenet << QStringLiteral("Az AUTH értéke csak a szabványos bemeneten adható át (AUTH:-).\n");
            hibaKimenet.flush();
            return tars::HibasInditas;
        }
        // Only the test for emptiness trims; the header carries the value unchanged.
        if (!ertek->trimmed().isEmpty())
            b.basicAuthKodolt = *ertek;
    }

    const tars::HttpsValasz v = tars::HttpsKliens(b).GetFajlba(url, fajl);
    if (v.fajlIrva)
        return tars::Rendben;
    if (v.fajlHiba) {
        tars::Figyelem(hibaKimenet,
                       tars::kFajlLetrehozasaNemSikerult + fajl + QStringLiteral(" (") + v.hiba + QStringLiteral(")"));
        return tars::FajlIrasSikertelen;
    }
    // No file was written and the disk was not the cause. A completed transfer with a success
    // status can then only have had an empty body.
    QString ok;
    if (!v.atvitelRendben)
        ok = v.hiba;
    else if (!v.Sikeres())
        ok = QStringLiteral("a kiszolgáló válasza: %1").arg(QString::fromUtf8(v.statuszSor));
    else
        ok = QStringLiteral("a kiszolgáló üres választ adott.");
    hibaKimenet << QStringLiteral("A letöltés nem sikerült: ") << ok << u'\n';
    hibaKimenet.flush();
    return tars::AtvitelSikertelen;
}

} // namespace urlletolto
