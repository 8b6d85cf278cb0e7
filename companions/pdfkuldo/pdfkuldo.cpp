/*
 * Carries one upload from the argument list to the exit code. The arguments become a Feltoltes,
 * ParameterHiba and a look at the file decide whether it may go, Urlap turns it into form parts,
 * and the lines of the service's answer are written beside the document. Nothing is sent before
 * both checks have passed. A refusal leaves its reason in the answer file, while a failed transfer
 * is reported on the error stream alone.
 */
#include "companions/pdfkuldo/pdfkuldo.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include "companions/common/tarskeret.h"
#include "companions/common/valaszfajl.h"
#include "core/tarsvalasz.h"

namespace pdfkuldo {

namespace {

// Reports and returns the exit code in one step, so FormCreate can end with a single return.
int Sikertelen(QTextStream& ki, const QString& ok)
{
    ki << QStringLiteral("A feltöltés nem sikerült: ") << ok << u'\n';
    ki.flush();
    return tars::AtvitelSikertelen;
}

// The answer of a refused run: no status, the reason in the error line, an empty body.
void ElutasitasValasz(const QString& fajl, const QString& ok, QTextStream& ki)
{
    // Without FILE there is no name to derive the answer's name from, so the message on the stream
    // is all the caller gets.
    if (fajl.trimmed().isEmpty())
        return;
    // The layout is that of a real answer: reason, marker, empty body. FormCreate returns
    // HibasInditas whatever comes of this write.
    tars::ValaszFajlKiirasa(PdfKuldoValaszFajl(fajl),
                            {"ErrorMessage: " + ok.toUtf8(), QByteArray(tars::kValaszTorzsJelzo), QByteArray()}, ki);
}

// The value is stored as plain UTF-8 and the encoding is only named here; no escaping is done at
// this point.
tars::MultipartResz Mezo(const char* nev, const QString& ertek)
{
    tars::MultipartResz r;
    r.nev = nev;
    r.adat = ertek.toUtf8();
    r.tipus = "text/plain";
    r.kodolas = "quoted-printable";
    return r;
}

} // namespace

// Nothing is judged here. A number that cannot be read arrives as 0, so EV:20x4 becomes year 0 and
// is left for ParameterHiba to refuse.
Feltoltes ParameterekbolFeltoltes(const QStringList& argumentumok)
{
    const tars::Parameterek p = tars::Parameterek::Beolvasas(argumentumok);
    Feltoltes f;
    f.url = p.Szoveg(QStringLiteral("URL"));
    // DIR has a default text, and ParameterHiba does not check it.
    f.dir = p.Szoveg(QStringLiteral("DIR"), QStringLiteral("pdf"));
    f.adoszam = p.Szoveg(QStringLiteral("ADOSZAM"));
    f.bizonylatszam = p.Szoveg(QStringLiteral("BIZONYLATSZAM"));
    f.hash = p.Szoveg(QStringLiteral("HASH"));
    f.ev = p.Egesz(QStringLiteral("EV"));
    f.ho = p.Egesz(QStringLiteral("HO"));
    f.fajl = p.Szoveg(QStringLiteral("FILE"));
    f.checksum = p.Egesz(QStringLiteral("CHECKSUM"));
    f.fajlFormatum = p.Egesz(QStringLiteral("FILEFORMAT"));
    return f;
}

QString ParameterHiba(const Feltoltes& f)
{
    const QString elo = tars::kHibasParameterezes + u' ';
    if (f.url.trimmed().isEmpty())
        return elo + QStringLiteral("A feltöltés címe (URL) üres.");
    // The tax number, document number and hash are taken as given, blanks and all.
    if (f.adoszam.size() != 8)
        return elo + QStringLiteral("Az adószám (ADOSZAM) nem 8 karakteres: \"%1\".").arg(f.adoszam);
    if (f.bizonylatszam.isEmpty())
        return elo + QStringLiteral("A bizonylatszám (BIZONYLATSZAM) üres.");
    if (f.hash.isEmpty())
        return elo + QStringLiteral("A lenyomat (HASH) üres.");
    // Both ends are allowed: 2020 and 2099 pass, 2019 and 2100 do not.
    if (f.ev < 2020 || f.ev > 2099)
        return elo + QStringLiteral("Az év (EV) nem 2020 és 2099 közötti: %1.").arg(f.ev);
    if (f.ho < 1 || f.ho > 12)
        return elo + QStringLiteral("A hónap (HO) nem 1 és 12 közötti: %1.").arg(f.ho);
    if (f.fajl.trimmed().isEmpty())
        return elo + QStringLiteral("A fájl (FILE) üres.");
    // Only 0 counts as missing. A checksum may be negative, so -1234567 passes.
    if (f.checksum == 0)
        return elo + QStringLiteral("Az ellenőrzőösszeg (CHECKSUM) hiányzik.");
    if (f.fajlFormatum == 0)
        return elo + QStringLiteral("A fájlformátum (FILEFORMAT) hiányzik.");
    return QString();
}

QByteArray TartalomTipus(const QString& fajl)
{
    // Matching by extension looks at the name and not at the content, so it also works for a path
    // that does not exist.
    const QMimeType t = QMimeDatabase().mimeTypeForFile(fajl, QMimeDatabase::MatchExtension);
    if (!t.isValid() || t.isDefault())
        return "application/octet-stream";
    return t.name().toLatin1();
}

QList<tars::MultipartResz> Urlap(const Feltoltes& f)
{
    QList<tars::MultipartResz> r{
        Mezo("fileformat", QString::number(f.fajlFormatum)),
        Mezo("adoszam", f.adoszam),
        Mezo("dir", f.dir),
        Mezo("bizonylatszam", f.bizonylatszam),
        Mezo("hash", f.hash),
        Mezo("ev", QString::number(f.ev)),
        Mezo("ho", QString::number(f.ho)),
        Mezo("checksum", QString::number(f.checksum)),
    };
    tars::MultipartResz fajl;
    fajl.nev = "fileToUpload";
    // Only the path is stored, the content is not read here. The name sent along is cut to its
    // last part, so local folders do not reach the service.
    fajl.fajlUtvonal = f.fajl;
    fajl.fajlNev = QFileInfo(f.fajl).fileName();
    fajl.tipus = TartalomTipus(f.fajl);
    fajl.kodolas = "binary";
    r << fajl;
    return r;
}

int FormCreate(const QStringList& argumentumok, const Kornyezet& kornyezet, QTextStream& hibaKimenet)
{
    if (argumentumok.isEmpty()) {
        tars::Figyelem(hibaKimenet, tars::kOnalloanNemFuttathato);
        return tars::HibasInditas;
    }
    const Feltoltes f = ParameterekbolFeltoltes(argumentumok);
    const QString ok = ParameterHiba(f);
    if (!ok.isEmpty()) {
        // The stream gets the short message, the answer file the full reason from ParameterHiba.
        tars::Figyelem(hibaKimenet, tars::kHibasParameterezes);
        ElutasitasValasz(f.fajl, ok, hibaKimenet);
        return tars::HibasInditas;
    }
    // A folder of that name exists too, hence the second test.
    const QFileInfo info(f.fajl);
    if (!info.exists() || !info.isFile()) {
        tars::Figyelem(hibaKimenet, tars::kFajlMegnyitasaNemSikerult + f.fajl);
        ElutasitasValasz(f.fajl, tars::kFajlMegnyitasaNemSikerult + f.fajl, hibaKimenet);
        return tars::HibasInditas;
    }

    tars::HttpsBeallitasok b;
    b.caFajl = kornyezet.caFajl;
    // Calling an empty std::function throws, so an environment without a proxy source keeps the
    // default of the settings.
    if (kornyezet.proxy)
        b.proxy = kornyezet.proxy();
    b.kapcsolodasIdokorlatMs = kornyezet.kapcsolodasIdokorlatMs;
    b.olvasasIdokorlatMs = kornyezet.olvasasIdokorlatMs;
    b.accept = kAccept;

    // ParameterHiba tests the address trimmed, so blanks around it pass there and have to be
    // dropped here.
    const tars::HttpsValasz v = tars::HttpsKliens(b).MultipartPost(f.url.trimmed(), Urlap(f));
    if (!v.atvitelRendben)
        return Sikertelen(hibaKimenet, v.hiba);

    const QString valaszFajl = PdfKuldoValaszFajl(f.fajl);
    // The exit code now depends on the writing alone: a 500 from the service still ends as Rendben
    // once its lines are in the file.
    return tars::ValaszFajlKiirasa(valaszFajl, tars::ValaszSorok(v), hibaKimenet);
}

} // namespace pdfkuldo
