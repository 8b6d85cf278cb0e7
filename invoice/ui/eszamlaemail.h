#pragma once
// An issued invoice sent by e-mail: its PDF made (a paper invoice printed into a file, an
// e-invoice's PDF downloaded from the service), the composer opened through the main window's
// e-mail service, and the invoice marked sent after the mail went out.
#include <QSqlDatabase>
#include <QString>
#include <functional>

class QWidget;

// How the attachment is made: the paper invoice's print into a PDF, the e-invoice's download;
// each leaves the file in Main().UtolsoPDFFajl. Empty: the invoice print and the download.
struct TEszamlaEmailCsatolas {
    std::function<bool(int zododoId)> PapirPdf;
    std::function<bool(int zododoId)> EszamlaPdf;
};

// True when the mail was sent. The refusals are told here: the invoice is gone, an e-invoice
// still waits for its upload, the PDF could not be made.
bool EszamlaEmailKuldes(QWidget* hivo, QSqlDatabase db, int zododoId, const TEszamlaEmailCsatolas& csatolas = {});

QString EszamlaNemTalalhatoUzenet();
QString EszamlaFeltoltesAlattUzenet();
QString EszamlaCsatolasHibaUzenet();
QString EszamlaKikuldveHibaUzenet();
