#pragma once
// The print windows' shared routines: the user's printer, tray, duplex and margin choices,
// copies, PDF export (interactive and silent), the fonts and frame lines of the layouts.
#include <QSqlDatabase>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

#include "core/report/riport.h"
#include "core/report/riportfestes.h"

// The font of printed documents when the company setting "Bizonylat font name" is missing.
inline const QString BizonylatFontAlapertelmezes = QStringLiteral("Trebuchet MS");
// The font that stands in for a font that is not installed.
inline const QString HelyettesitoBetutipus = QStringLiteral("Palatino Linotype");

// Copies 1; printer, tray, duplex (horizontal unless "Duplex" is "0") and collation from the
// user's settings; top and bottom margins of documents or of lists; left and right margins
// of landscape or portrait reports.
void NyomtatoBeallitas(Riport& riport, bool bizonylat);

// "Default" <-> "Alapértelmezett"; any other printer name unchanged.
QString NyomtatoNevForditas(const QString& nev);

// Prints the report to the sink. With more than one copy, duplex on and the duplex setting
// "2", each copy is a job of its own with one copy. The report's copy count is the same
// afterwards, also when printing fails. A failure is shown to the user; false then.
bool ReportPeldanyszam(Riport& riport, NyomtatasiCel& cel, const QString& duplexBeallitas);
// The same with the user's "Duplex" setting.
bool ReportPeldanyszam(Riport& riport, NyomtatasiCel& cel);
// The same with the report's device set to "Printer" for the length of the job (the printer
// sink of the report windows' library).
bool NyomtatasNyomtatora(Riport& riport, NyomtatasiCel& cel);

// The PDF options from the user's settings ("PDF AutoEmbedFonts", "PDF quality"); they are
// kept for the exports that follow (loaded at company login and after the settings window).
PdfBeallitasok PDFBeallitasokBetoltese();
// The PDF options in force.
PdfBeallitasok& ExtraOptions1();

// The file name of a document's PDF: every "." removed, characters that a file name cannot
// hold replaced, ".pdf" appended.
QString PDFFajlNev(const QString& dokumentumNev);

// The save dialog: gets the folder and the proposed file name, returns the chosen full path
// (empty when the user cancelled).
using PdfMentesValaszto = std::function<QString(const QString& mappa, const QString& fajlNev)>;
// Opens a file with its associated program; false when it could not.
using FajlMegnyito = std::function<bool(const QUrl& cim)>;
// The system's opener (QDesktopServices).
FajlMegnyito RendszerFajlMegnyito();

// The interactive PDF export: the chooser proposes the folder "PDF path" and the document's
// PDF name; the chosen folder is remembered. On success the user is asked whether to open
// the file now. False when cancelled or when the file could not be written (with a warning).
bool ReportPDFMentes(Riport& riport, const QString& dokumentumNev, const PdfMentesValaszto& valaszto,
                     const FajlMegnyito& megnyito = {});

// The silent export for e-mail attachments and uploads: into the folder (else "Force temp
// path", else the temporary folder), named after the report's document name; the path goes
// to Main().UtolsoPDFFajl. An existing file of that name is replaced. On failure
// UtolsoPDFFajl is emptied, a warning shown unless csendes, and false returned.
bool ReportPDFKeszites(Riport& riport, bool csendes, const QString& mappa);

// With the picture-PDF switch the rich-text copy takes the text element's place (the text
// is hidden); without it the copy is hidden and the text shown.
void ReportKomponensCsere(Elem& szoveg, Elem& richMasolat, bool kepPdfKapcsolo);
void ReportKomponensCsere(Elem& szoveg, Elem& richMasolat);

// The print font of the reports of a print window: the company's document font or the
// user's list font; a font that is not installed is replaced by Palatino Linotype with a
// warning. Every text element gets the font, every report the one parameter "FontName".
// Returns the font.
QString NyomtatasiBetutipusEllenorzes(const std::vector<Riport*>& riportok, bool bizonylat,
                                      const QString& bizonylatFontNev);
// The same with the document font of the company connection (BizonylatBetutipus). Throws
// AdatbazisHiba when a document's setting cannot be read.
QString NyomtatasiBetutipusEllenorzes(const std::vector<Riport*>& riportok, bool bizonylat);

// The company's document font: the company setting "Bizonylat font name", "Trebuchet MS" when
// it is not set. Throws AdatbazisHiba.
QString BizonylatBetutipus(QSqlDatabase ceg);

// The frame lines of a document by the company setting "Keret megjelenitese" (0 no frame,
// 1 frame). Only solid and clear lines are touched.
void ReportVonalStilus(Riport& riport, int keret);

// " " when the correction is on, the device is not the PDF file and the font is Calibri or
// Times New Roman: printers and the screen then do not cut the last letter off. Else empty.
QString PDFBetukozKorrekcio(const QString& fontNev, const QString& eszkozTipus, bool korrekcioBe);
QString PDFBetukozKorrekcio(const QString& fontNev, const QString& eszkozTipus);
