/*
 * Uploads an invoice PDF through the companion program pdfkuldo and records the name under which
 * it was stored. EszamlaElokeszites leads the process: it reads the invoice row, has a callback
 * make the PDF, hashes the file, passes it to ZododoPDFFeltoltese and updates the row after a
 * successful upload. The upload step computes a keyed checksum, runs the companion and reads the
 * outcome from an answer file. Its result travels back as one text, "OK|" with the stored name or
 * "HIBA|" with the reason. Address, key, time limit and program runner come in a
 * PdfFeltoltesKornyezet.
 */
#include "nav/eszamlafeltoltes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QSqlQuery>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/tarsvalasz.h"

namespace {

// A PDF this small was not really written.
constexpr qint64 kLegkisebbPdf = 4096;

// The text after the label up to the line end; the error body (ErrorMessage) may span lines
// up to the status lines that follow it.
QString ValaszSor(const QString& valasz, const QString& cimke, bool tobbSoros)
{
    const qsizetype p = valasz.indexOf(cimke);
    if (p < 0)
        return QString();
    const qsizetype kezdet = p + cimke.size();
    qsizetype vege = -1;
    // The status line is preferred as the end, then the body separator; if neither follows, the
    // message ends at its first line break like any other value.
    if (tobbSoros) {
        vege = valasz.indexOf(QStringLiteral("\r\nResponse Code: "), kezdet);
        if (vege < 0)
            vege = valasz.indexOf(QStringLiteral("\r\n<<<<<<<<<<RESPONSE BODY>>>>>>>>>>"), kezdet);
    }
    if (vege < 0)
        vege = valasz.indexOf(QStringLiteral("\r\n"), kezdet);
    // A length of -1 takes everything to the end of the answer when no line break follows.
    return valasz.mid(kezdet, vege < 0 ? -1 : vege - kezdet).trimmed();
}

// Why the service did not store the file, when the answer tells it.
QString ValaszOka(const QString& valasz)
{
    // Code "500" without a message gives "HTTP 500"; without a code the message stands alone, and
    // an empty result means the answer told nothing. The message is cut at 500 characters.
    const QString kod = ValaszSor(valasz, QStringLiteral("Errorcode: "), false);
    const QString uzenet = ValaszSor(valasz, QStringLiteral("ErrorMessage: "), true).left(500);
    if (!kod.isEmpty())
        return QStringLiteral("HTTP ") + kod + (uzenet.isEmpty() ? QString() : QStringLiteral(" - ") + uzenet);
    return uzenet;
}

} // namespace

// The key is not trimmed, because each of its characters counts in the checksum. An empty address
// or key passes here and is reported by ZododoPDFFeltoltese. The runner and the time limit keep
// their defaults.
PdfFeltoltesKornyezet PdfFeltoltesKornyezetBetoltes()
{
    PdfFeltoltesKornyezet k;
    k.programUtvonal = Main().ProgramUtvonal;
    k.feltoltesCim = GetRegFuggo(false, QString(), kEszamlaFeltoltoOldalBeallitas, QString()).trimmed();
    k.checksumKulcs = GetRegFuggo(false, QString(), kEszamlaFeltoltesKulcsBeallitas, QString());
    return k;
}

// Returns 64 upper-case hex digits, or an empty text when the name is blank, the file cannot be
// read, or it holds nothing but bytes up to 0x20.
QString GetSHA256FromFile(const QString& fajlNev)
{
    if (fajlNev.trimmed().isEmpty())
        return QString();
    QFile f(fajlNev);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray adat = f.readAll();
    // readAll returns what it got even after a read error, so without this check a partial file
    // would receive a valid-looking hash.
    if (f.error() != QFileDevice::NoError)
        return QString();
    bool ures = true;
    for (const char c : adat) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // count as blank.
        if (static_cast<unsigned char>(c) > 0x20) {
            ures = false;
            break;
        }
    }
    if (ures)
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(adat, QCryptographicHash::Sha256).toHex().toUpper());
}

// Takes what stands between the first "HASH", in any case, and the next dot: "x_HASHab12.pdf"
// gives "AB12". Without the word or the dot the result is empty.
QString GetHashFromEszamlafilename(const QString& nev)
{
    if (nev.trimmed().isEmpty())
        return QString();
    const qsizetype p = nev.toUpper().indexOf(QStringLiteral("HASH"));
    if (p < 0)
        return QString();
    const QString maradek = nev.mid(p + 4);
    const qsizetype pont = maradek.indexOf(u'.');
    if (pont < 0)
        return QString();
    return maradek.left(pont).toUpper();
}

// The first four bytes of an HMAC-SHA256, highest byte first, read as a signed number: FF FF FF FE
// gives -2. The bars keep neighbouring fields apart, and any change in their order or in letter
// case gives another number.
qint32 EszamlaFeltoltesChecksum(const QString& hash, const QString& bizonylatszam, const QString& adoszam,
                                const QString& kulcs)
{
    const QByteArray uzenet = (hash + u'|' + bizonylatszam + u'|' + adoszam).toUtf8();
    const QByteArray mac = QMessageAuthenticationCode::hash(uzenet, kulcs.toUtf8(), QCryptographicHash::Sha256);
    // Going through quint8 stops a byte such as 0xFF from being sign-extended and overwriting the
    // higher bytes.
    const quint32 n = (quint32(quint8(mac[0])) << 24) | (quint32(quint8(mac[1])) << 16) | (quint32(quint8(mac[2])) << 8)
                      | quint32(quint8(mac[3]));
    const qint32 ertek = static_cast<qint32>(n);
    // Zero is never returned; 1 takes its place.
    return ertek == 0 ? 1 : ertek;
}

// Every return begins with "OK|" or "HIBA|", and the caller splits at that first bar. File,
// address and key are checked before the old answer is removed or the companion started.
QString ZododoPDFFeltoltese(const PdfFeltoltesKornyezet& k, const QString& fajlNev, const QString& adoszam,
                            const QDate& kelt, const QString& bizonylatszam, const QString& hash, int fajlFormatum)
{
    const QString hiba = QStringLiteral("HIBA|Az elektronikus számla PDF (") + fajlNev
                         + QStringLiteral(") feltöltése nem sikerült!");
    const QString oka = QStringLiteral(" OKA: ");
    if (!QFileInfo(fajlNev).isFile())
        return hiba + oka + QStringLiteral("Az elektronikus számla PDF (") + fajlNev
               + QStringLiteral(") megnyitása nem sikerült!");
    if (k.feltoltesCim.trimmed().isEmpty())
        return hiba + oka
               + QStringLiteral("Az e-számla feltöltő oldal címe (\"%1\") nincs beállítva!")
                     .arg(kEszamlaFeltoltoOldalBeallitas);
    if (k.checksumKulcs.isEmpty())
        return hiba + oka
               + QStringLiteral("Az e-számla feltöltés kulcsa (\"%1\") nincs beállítva!")
                     .arg(kEszamlaFeltoltesKulcsBeallitas);

    // Computed from the same hash, document number and tax number that go out as parameters below;
    // changing one of them in one place only would make the two disagree.
    const qint32 checksum = EszamlaFeltoltesChecksum(hash, bizonylatszam, adoszam, k.checksumKulcs);
    // An answer left from an earlier run must not pass for this one's.
    const QString valaszFajl = PdfKuldoValaszFajl(fajlNev);
    QFile::remove(valaszFajl);

    // Year and month are sent without padding, so March is "3"; an invalid date gives "0" for
    // both.
    const QList<TarsParameter> parameterek{
        {QStringLiteral("file"), fajlNev},
        {QStringLiteral("url"), k.feltoltesCim.trimmed()},
        {QStringLiteral("adoszam"), adoszam},
        {QStringLiteral("bizonylatszam"), bizonylatszam},
        {QStringLiteral("hash"), hash},
        {QStringLiteral("ev"), QString::number(kelt.year())},
        {QStringLiteral("ho"), QString::number(kelt.month())},
        {QStringLiteral("fileformat"), QString::number(fajlFormatum)},
        {QStringLiteral("checksum"), QString::number(checksum)},
    };
    // A runner set in the environment replaces the real program start.
    const NavProgramFuttato futtato = k.futtato ? k.futtato : NavProgramFuttato(TarsProgramFuttatas);
    const TarsProgramEredmeny e = futtato(k.programUtvonal, QStringLiteral("pdfkuldo"), parameterek, {}, k.idokorlatMs);
    // Covers only a program that did not start; other trouble shows in the answer file or in its
    // absence.
    if (!e.elindult)
        return hiba + oka + QStringLiteral("A pdfkuldo alkalmazás indítása nem sikerült");

    QFile f(valaszFajl);
    if (!f.open(QIODevice::ReadOnly)) {
        QString s = hiba + oka + QStringLiteral("A válaszfájl megnyitása nem sikerült: ") + valaszFajl
                    + QStringLiteral("\r\rEllenőrizze az internetkapcsolatot, valamint, hogy a program SSL mappájában "
                                     "lévő pdfkuldo.exe alkalmazás át van-e engedve a tűzfalon!");
        // What the companion itself said (a refused connection, a certificate) helps most.
        const QString sajat = e.hibaKimenet.isEmpty() ? e.hiba : e.hibaKimenet;
        if (!sajat.isEmpty())
            s += u'\r' + sajat;
        return s;
    }
    const QString valasz = QString::fromUtf8(f.readAll());
    // Closed before the removal, since Windows does not normally delete a file that is still open.
    f.close();
    QFile::remove(valaszFajl);

    // Success is judged by the answer's text, in any letter case.
    if (!valasz.toUpper().contains(QStringLiteral("UPLOADRESULTCODE 300"))) {
        const QString ok = ValaszOka(valasz);
        return ok.isEmpty() ? hiba : hiba + oka + ok;
    }
    // A success code without a file name still counts as a failure, because the caller has to
    // store that name.
    const QString nev = ReadTagFromStr(valasz, QStringLiteral("<targetfile>")).trimmed();
    if (nev.isEmpty())
        return hiba + oka + QStringLiteral("A feltöltött fájl neve nem elérhető!");
    return QStringLiteral("OK|") + nev;
}

// True means that the upload succeeded and exactly one row was updated; hash is filled in that
// case alone.
bool EszamlaElokeszites(QSqlDatabase db, int zododoId, const EszamlaPdfKeszito& pdfKeszito,
                        const PdfFeltoltesKornyezet& k, QString& hash, QString& uzenet)
{
    hash.clear();
    uzenet.clear();
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select zododoszam, kelt from zododo where id = ?"),
                                     {zododoId});
    if (!q.next()) {
        uzenet = QStringLiteral("A számla nem található: %1").arg(zododoId);
        return false;
    }
    const QString zododoszam = q.value(0).toString();
    const QDate kelt = q.value(1).toDateTime().date();
    // The first eight characters: "12345678-1-42" becomes "12345678".
    const QString adoszam = GetBeallitasKapcsolattal(db, QStringLiteral("CEG_ADOSZAM"), QString()).left(8);

    const QString pdf = pdfKeszito ? pdfKeszito(zododoId) : QString();
    // Deletes the PDF on every way out of the function, after hashing and upload are done with it.
    // An empty path is left alone.
    struct PdfTorles {
        QString fajl;
        ~PdfTorles()
        {
            if (!fajl.isEmpty())
                QFile::remove(fajl);
        }
    } torles{pdf};

    // A file of exactly 4096 bytes is still refused. A missing callback ends here too, through the
    // empty path.
    if (pdf.isEmpty() || FajlMeret(pdf) <= kLegkisebbPdf) {
        uzenet = kEszamlaPdfLetrehozasUzenet;
        return false;
    }
    const QString h = GetSHA256FromFile(pdf);
    if (h.trimmed().isEmpty()) {
        uzenet = kEszamlaHitelesitesUzenet + pdf;
        return false;
    }
    // The slash is replaced before the call, so the checksum and the parameter both carry the
    // changed form: "A/15" goes out as "A_15".
    const QString eredmeny = ZododoPDFFeltoltese(k, pdf, adoszam, kelt, QString(zododoszam).replace(u'/', u'_'), h, 1);
    // Only the first bar separates; further ones remain part of the message.
    const qsizetype elvalaszto = eredmeny.indexOf(u'|');
    if (eredmeny.left(elvalaszto) == u"HIBA") {
        uzenet = eredmeny.mid(elvalaszto + 1);
        return false;
    }
    const QString taroltNev = eredmeny.mid(elvalaszto + 1);
    // The stored name and the raised buildno go in one statement, so neither is written without
    // the other. The upload is already complete at this point.
    QSqlQuery u = PontosLekerdezes(db);
    if (!LekerdezesProbalas(u, QStringLiteral("update zododo set ezododofile = ?, buildno = buildno + 1 where id = ?"),
                            {taroltNev, zododoId})
        || u.numRowsAffected() != 1) {
        // The empty message sets a failed update apart from the earlier failures, which each
        // assign a text.
        uzenet = QString();
        return false;
    }
    hash = h;
    return true;
}
