#pragma once
// The invoice data document of one stored invoice for the tax authority: the invoice, its
// split address, lines and VAT breakdown read here and handed to the writer of nav/szamlaxml.h.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "nav/szamlaxml.h"

// What the tax-number and e-invoice routines of other parts of the program add; each may be
// left empty.
struct TNavSzamlaXmlHorgok {
    // The tax numbers of a party ('K' supplier, 'V' customer): with a split address the two
    // column values are given to be normalised, else they are found in the memo lines. Without
    // the hook a split number loses its separators and a memo gives none.
    std::function<void(QChar tipus, const QStringList& memo, const QString& orszag, bool mezokbol, QString& euAdoszam,
                       QString& adoszam)>
        AdoszamDetekt;
    // The group member's own tax number found in the memo (empty when none).
    std::function<QString(const QStringList& memo)> CsopAdoszamDetekt;
    // The hash carried in the stored file name of an uploaded e-invoice PDF.
    std::function<QString(const QString& ezododoFile)> EszamlaHashFajlnevbol;
    // Makes, hashes, uploads and records the PDF of an e-invoice not uploaded yet; false with a
    // message when it fails.
    std::function<bool(int zododoId, QString& hash, QString& uzenet)> EszamlaElokeszites;
};

struct TNavSzamlaXml {
    // "CREATE", "MODIFY", "STORNO", "ANNUL", or "HIBA|" and the message.
    QString Eredmeny;
    QString Dokumentum; // the XML text (UTF-8 when sent)
    QString Megjelenes; // "P", "E" or "D"
    QString EszamlaHash;
    bool Rendben() const { return !Eredmeny.startsWith(QStringLiteral("HIBA|")); }
    // The document as the request carries it.
    QString Base64() const;
};

// The document of the invoice (issued 'G' or simplified 'E'); an invoice marked for technical
// annulment (NAVSTATUS 90) gives the annulment document. Never throws: failures are results.
TNavSzamlaXml NavOnlineZododoXMLGenerate(QSqlDatabase db, int zododoId, const QString& zododoszam,
                                         const TNavSzamlaXmlHorgok& horgok = {});

// The base invoice that a cancellation ("S") of the given number refers to: the base of a
// modifying invoice, else the number itself. Throws AdatbazisHiba.
QString GetOrigBizonylatHivszam(QSqlDatabase db, const QString& zododoszam, const QString& jelzo);

// The modification index and the line offset of a cancelling or modifying invoice against its
// base. Throws AdatbazisHiba.
struct TNavModositasSzamlalo {
    int Index = 1;
    int Eltolas = 0;
};
TNavModositasSzamlalo NavModositasSzamlalo(QSqlDatabase db, int zododoId, const QDate& kelt,
                                           const QString& alapSzamlaszam);

// modifyWithoutMaster: false only when the base invoice is in the register, concerned by
// reporting and not refused by the service. Throws AdatbazisHiba.
bool NavModositasAlapNelkul(QSqlDatabase db, const QString& alapSzamlaszam);

// Message texts.
inline const QString NavSzamlaNemTalalhatoUzenet = QStringLiteral("A számla nem található: ");
inline const QString NavTetelekNemTalalhatokUzenet = QStringLiteral("A számla tételei nem találhatók: ");
inline const QString NavHianyzoLogUzenet = QStringLiteral(
    "Technikai érvénytelenítés XML összeállítás, hiányzó LOG bejegyzés!");
inline const QString NavXmlHibaUzenet = QStringLiteral(
    "Az XML fájl összeállítása során hiba lépett fel! Bizonylatszám: ");
inline const QString NavEszamlaTarolasUzenet = QStringLiteral(
    "Az elektronikus számla digitális aláírásának eltárolása nem sikerült!");
