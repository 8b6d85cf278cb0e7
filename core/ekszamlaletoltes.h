#pragma once
// The PDF of an electronic invoice fetched back from the e-invoice file service through
// urlletolto: into a file the user chooses (and opened on request), or without asking into a
// given or temporary folder for printing, e-mailing or relaying. ZODODO.EZODODOFILE holds the
// name under which the service stored the file ("ELECTRONIC" until it is uploaded).
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

// Installation value with the address of the service's download page ("eszamladownload.php").
// It has no default: without it nothing is downloaded.
inline const QString kEszamlaOldalBeallitas = QStringLiteral("E-számla letöltő oldal");

inline const QString kEszamlaNemElerheto = QStringLiteral(
    "A kiválasztott elektronikus számla PDF letöltése még nem elérhető (feltöltés alatt)!");
inline const QString kEszamlaLetoltesSikertelen = QStringLiteral(
    "A kiválasztott elektronikus számla PDF letöltése nem sikerült!");
inline const QString kEszamlaMegtekintesKerdes = QStringLiteral("Szeretné most megtekinteni az elektronikus számlát?");

// The page address (installation value above), trimmed.
QString EszamlaOldalCim();

// True when the stored name says that the PDF is on the service: not blank and not
// "ELECTRONIC" in any letter case.
bool EszamlaFeltoltve(const QString& taroltNev);

// The name that came back from the service reduced to a plain file name before it reaches a
// path or an address: the part after the last "/" or "\", characters that a file name cannot
// hold replaced (CorrectFileNevdata), control characters dropped. Empty when nothing usable is
// left (blank, "." or "..").
QString EszamlaFajlNev(const QString& taroltNev);

// The request: the page address, "?celfilename=" + the plain name (percent-encoded), "&ev=" +
// the year, "&ho=" + the month without a leading zero, "&dir=pdf". An address that has a query
// of its own is continued with "&".
QString EszamlaLetoltesCim(const QString& oldalCim, const QString& fajlNev, const QDate& kelt);

struct EszamlaForras {
    int id = 0;
    QDate kelt;
    // EZODODOFILE as stored (empty for NULL).
    QString taroltNev;
};

// The invoice's row; nothing when there is none. Throws AdatbazisHiba when the read fails.
std::optional<EszamlaForras> EszamlaForrasOlvasas(QSqlDatabase db, int id);

// Downloads the invoice's PDF into the file, which is deleted first; true when it exists
// afterwards. False without a request when the PDF is not uploaded, the name leaves no plain
// file name or the page address is not set. `hiba` (when given) tells why.
bool EszamlaLetoltesFajlba(const EszamlaForras& forras, const QString& celFajl, QString* hiba = nullptr);

// HKCU Beállítások "E-szamla path": the folder the save dialog opens in (the program folder by
// default).
QString EszamlaMentesMappa();

// The save dialog: gets the folder and the proposed file name, answers the chosen path (empty:
// cancelled).
using EszamlaMentesValaszto = std::function<QString(const QString& mappa, const QString& fajlNev)>;
// Opens the downloaded file with its program; false when it could not.
using EszamlaMegnyito = std::function<bool(const QString& fajl)>;

// EszamlaPDFLetoltes: true when the target file exists after the download.
// Automatic: no dialog and no message; the file is "<folder>/<plain name>", the folder being
// `mappa`, else HKCU E-mail "Force temp path", else the temporary folder; Main().UtolsoPDFFajl
// names it before the download. Interactive: the chooser proposes the plain name in
// EszamlaMentesValaszto's folder, whose folder is remembered; a failure is reported, a success
// asks whether to open the file. Throws AdatbazisHiba when the invoice cannot be read.
bool EszamlaPDFLetoltes(QSqlDatabase db, int id, bool automatikus, const QString& mappa,
                        const EszamlaMentesValaszto& valaszto = {}, const EszamlaMegnyito& megnyito = {});
