#pragma once
// The PDF of an electronic invoice filed with the e-invoice PDF service through pdfkuldo, and
// the hash that goes with the invoice data: SHA-256 of the PDF in upper-case hex. The service
// answers with the name it stored the file under ("...HASH<hash>.pdf"), which then replaces
// "ELECTRONIC" in ZODODO.EZODODOFILE.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "nav/navkuldes.h"

// Installation values: the HTTPS address of the service's upload script ("eszamlaupload.php")
// and the key of the checksum that the service recomputes. Neither has a default.
inline const QString kEszamlaFeltoltoOldalBeallitas = QStringLiteral("E-számla feltöltő oldal");
inline const QString kEszamlaFeltoltesKulcsBeallitas = QStringLiteral("E-számla feltöltés kulcs");

// The wait for pdfkuldo: its own read time-out is 15 s after a connection of at most 30 s.
inline constexpr int kPdfKuldoIdokorlatMs = 120000;

inline const QString kEszamlaPdfLetrehozasUzenet = QStringLiteral(
    "Az elektronikus számla PDF létrehozása nem sikerült!");
inline const QString kEszamlaHitelesitesUzenet = QStringLiteral("Az elektronikus számla hitelesítése nem sikerült: ");

struct PdfFeltoltesKornyezet {
    QString programUtvonal;
    QString feltoltesCim;
    QString checksumKulcs;
    // TarsProgramFuttatas unless a test puts another in.
    NavProgramFuttato futtato;
    int idokorlatMs = kPdfKuldoIdokorlatMs;
};

// The program folder of the run and the two installation values.
PdfFeltoltesKornyezet PdfFeltoltesKornyezetBetoltes();

// GetSHA256FromFile: 64 upper-case hexadecimal digits; empty when the name is blank, the file
// cannot be read or holds nothing but blanks and control characters.
QString GetSHA256FromFile(const QString& fajlNev);

// GetHashFromEszamlafilename: what follows the first "HASH" (any letter case) of the stored
// name up to the next ".", upper-cased; empty without "HASH" or without a "." after it.
QString GetHashFromEszamlafilename(const QString& nev);

// The upload's checksum: the first four bytes (big-endian, signed) of HMAC-SHA256 under the
// key over hash + "|" + document number + "|" + tax number, in UTF-8. 0 means "none" to
// pdfkuldo, so a zero becomes 1.
qint32 EszamlaFeltoltesChecksum(const QString& hash, const QString& bizonylatszam, const QString& adoszam,
                                const QString& kulcs);

// ZododoPDFFeltoltese: "OK|" + the stored file name, or "HIBA|Az elektronikus számla PDF (<file>)
// feltöltése nem sikerült!" followed by " OKA: " and the reason when one is known.
// bizonylatszam is the invoice number with "/" already replaced by "_".
QString ZododoPDFFeltoltese(const PdfFeltoltesKornyezet& k, const QString& fajlNev, const QString& adoszam,
                            const QDate& kelt, const QString& bizonylatszam, const QString& hash, int fajlFormatum);

// Makes the invoice's PDF and returns its path (empty when it failed).
using EszamlaPdfKeszito = std::function<QString(int zododoId)>;

// EszamlaElokeszites: for an e-invoice whose PDF is not on the service yet: makes the PDF,
// hashes it, uploads it and stores the returned name in EZODODOFILE (BUILDNO raised). True
// with the hash; false with the message (hash cleared). The PDF is deleted in any case.
// Throws AdatbazisHiba when the invoice cannot be read.
bool EszamlaElokeszites(QSqlDatabase db, int zododoId, const EszamlaPdfKeszito& pdfKeszito,
                        const PdfFeltoltesKornyezet& k, QString& hash, QString& uzenet);
