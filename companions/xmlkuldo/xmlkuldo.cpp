/*
 * Carries one request from file to answer file, in a fixed order driven by FormCreate. Parameters
 * and the opening of the file are checked before any network use. KeresTorzs then builds the body,
 * and OlvasasIdokorlatMs searches that same body to choose the read time-out. The CA file, proxy
 * and limits come in through Kornyezet, so a test can replace them.
 */
#include "companions/xmlkuldo/xmlkuldo.h"

#include <QFile>

#include "companions/common/tarskeret.h"
#include "companions/common/valaszfajl.h"

namespace xmlkuldo {

namespace {

// Failures below HTTP: the caller finds no answer file and shows what we wrote here.
int Sikertelen(QTextStream& ki, const QString& ok)
{
    ki << QStringLiteral("Az adatküldés nem sikerült: ") << ok << u'\n';
    ki.flush();
    return tars::AtvitelSikertelen;
}

} // namespace

QByteArray KeresTorzs(const QByteArray& fajlTartalom)
{
    QByteArray ki;
    // The two spare bytes cover a file that lacks only its last line end. With lone LF or CR each
    // line grows by one byte, and append enlarges the buffer when needed.
    ki.reserve(fajlTartalom.size() + 2);
    const qsizetype n = fajlTartalom.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        while (j < n && fajlTartalom[j] != '\r' && fajlTartalom[j] != '\n')
            ++j;
        ki.append(fajlTartalom.constData() + i, j - i);
        ki.append("\r\n", 2);
        // CR is tested before LF, so CR LF is swallowed as one end. For LF CR only the LF goes
        // here, and the next pass starts at the CR and yields an empty line.
        if (j < n && fajlTartalom[j] == '\r')
            ++j;
        if (j < n && fajlTartalom[j] == '\n')
            ++j;
        i = j;
    }
    return ki;
}

int OlvasasIdokorlatMs(const QByteArray& torzs, const Kornyezet& kornyezet)
{
    const bool nagyValasz = torzs.contains("</QueryInvoiceDataRequest>")
                            || torzs.contains("</QueryInvoiceDigestRequest>");
    return nagyValasz ? kornyezet.hosszuIdokorlatMs : kornyezet.rovidIdokorlatMs;
}

int FormCreate(const QStringList& argumentumok, const Kornyezet& kornyezet, QTextStream& hibaKimenet)
{
    const auto p = tars::ParameterekBeolvasasa(argumentumok, {QStringLiteral("URL"), QStringLiteral("FILE")},
                                               hibaKimenet);
    if (!p)
        return tars::HibasInditas;
    const QString url = p->Szoveg(QStringLiteral("URL"));
    const QString fajl = p->Szoveg(QStringLiteral("FILE"));
    const QString charset = p->Szoveg(QStringLiteral("CHARSET"));

    QFile keres(fajl);
    if (!keres.open(QIODevice::ReadOnly)) {
        tars::Figyelem(hibaKimenet, tars::kFajlMegnyitasaNemSikerult + fajl);
        return tars::HibasInditas;
    }
    const QByteArray tartalom = keres.readAll();
    // readAll returns no failure sign of its own. Without this check a broken read would be posted
    // as a short or empty request.
    if (keres.error() != QFileDevice::NoError)
        return Sikertelen(hibaKimenet, QStringLiteral("a kérés nem olvasható (%1).").arg(keres.errorString()));
    keres.close();
    const QByteArray torzs = KeresTorzs(tartalom);

    tars::HttpsBeallitasok b;
    b.caFajl = kornyezet.caFajl;
    // An empty std::function throws when called, so a Kornyezet without a proxy source must skip
    // this.
    if (kornyezet.proxy)
        b.proxy = kornyezet.proxy();
    b.kapcsolodasIdokorlatMs = kornyezet.kapcsolodasIdokorlatMs;
    b.olvasasIdokorlatMs = OlvasasIdokorlatMs(torzs, kornyezet);
    b.accept = kAccept;
    QByteArray tipus = kTartalomTipus;
    if (!charset.isEmpty())
        tipus += "; charset=" + charset.toUtf8();

    const tars::HttpsValasz v = tars::HttpsKliens(b).Post(url.trimmed(), torzs, tipus);
    if (!v.atvitelRendben)
        return Sikertelen(hibaKimenet, v.hiba);

    const QString valaszFajl = tars::ValaszFajlNev(fajl, QStringLiteral(".xml"), QStringLiteral("-ok.xml"));
    return tars::ValaszFajlKiirasa(valaszFajl, tars::ValaszSorok(v), hibaKimenet);
}

} // namespace xmlkuldo
