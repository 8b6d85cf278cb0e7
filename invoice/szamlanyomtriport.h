#pragma once
// The printed invoice as a report definition: A4 portrait, a header band prepared per page
// (title, parties, dates, upper note, column header), a detail band prepared per line (one to
// three rows by the price display and the discount), the footer and the summary (VAT
// breakdown, totals, payable block, notes, signatures). Data and texts come from the print
// data (invoice/szamlanyomtadat.h); positions are decided here.
#include <QString>
#include <functional>

#include "core/report/riport.h"
#include "invoice/szamlanyomtadat.h"

// The gap used throughout the layout, mm.
inline constexpr double SzamlaNyomtRes = 0.264;
// The logo frame, mm.
inline constexpr double LogoKeretSzelesseg = 50.0;
inline constexpr double LogoKeretMagassag = 23.3;

// What the report depends on beyond the invoice: the device and the program's switches.
struct SzamlaNyomtKornyezet {
    QString EszkozTipus = QStringLiteral("Screen"); // "Screen", "Printer", "PDFFile"
    QString Betutipus = QStringLiteral("Trebuchet MS");
    bool KepPdf = false;           // the "-KEPPDF" start-up switch: rich-text copies of the memos
    bool BetukozKorrekcio = false; // the print font cut correction
    QString ProgramVerzio;
};

// The texts that the print data computes, as the report asks for them. The defaults are the
// print data's routines; tests hand in fixed texts to see the layout alone.
struct SzamlaNyomtSzovegek {
    // The caption of the tag: nyelvOszlop "NYELVELSO", "NYELVMASOD", or empty for the joined one.
    std::function<QString(int tag, const QString& nyelvOszlop)> Felirat;
    std::function<QString(const Decimal& kedvezmeny)> KedvezmenyCella;
    std::function<QString(const Decimal& kedvezmeny, bool magyarEgynyelvu)> KedvezmenyFelirat;
    std::function<QString(const TAfaBontasSor& sor)> AfaSor;
    QString Kerekites, Fizetendo, AfaTartalom, Arfolyam, Betuvel;
};
// The texts by the print data's routines for that invoice (the data must outlive the result).
SzamlaNyomtSzovegek SzamlaNyomtSzovegekAdatbol(const TSzamlaNyomtAdatok& a);

// The logo's drawing: stretched into the frame when it is wider or higher in pixels than the
// frame's mm times 3.78, else unscaled from the frame's top-left corner.
KepIgazitas LogoIgazitas(const QImage& kep);

// The report of the invoice. The data must outlive the report (its bands read it).
Riport SzamlaNyomtRiport(const TSzamlaNyomtAdatok& a, const SzamlaNyomtSzovegek& sz, const SzamlaNyomtKornyezet& k);
