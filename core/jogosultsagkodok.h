#pragma once
// The vocabulary of rights: every code a window may be barred from, with its caption and its
// place in the rights window (page, group, and for the two grid groups the column). The rights
// window lists exactly these; the checks of core/jogosultsag.h take their codes from here.
#include <QString>
#include <QStringList>
#include <span>

struct TJogosultsagKod {
    // Where the code sits: a page of the rights window (0..4), the company group above the
    // pages, or nowhere on the window (the own password, kept in the user dialog).
    enum class Hely { Lap, CegCsoport, AblakonKivul };
    Hely Helye = Hely::Lap;
    int Lap = 0;
    const char16_t* Csoport = u"";
    const char* Kod = "";
    // The box's caption; in a grid group the row's caption.
    const char16_t* Felirat = u"";
    // In a grid group the column's caption; empty in a plain group.
    const char16_t* Oszlop = u"";

    QString KodSzoveg() const { return QString::fromLatin1(Kod); }
    QString FeliratSzoveg() const { return QString::fromUtf16(Felirat); }
    QString CsoportSzoveg() const { return QString::fromUtf16(Csoport); }
    QString OszlopSzoveg() const { return QString::fromUtf16(Oszlop); }
};

// Every code in the order of the window (pages and groups in their order, then the company
// group's code, then the codes off the window).
std::span<const TJogosultsagKod> JogosultsagKodok();

// The captions of the rights window's pages, in order.
QStringList JogosultsagLapok();

// The entry of the code (compared upper-case); nullptr for a code the table does not hold.
const TJogosultsagKod* JogosultsagKodKeresese(const QString& kod);

// The codes of the rights window's boxes, in the table's order.
QStringList AblakJogosultsagKodok();
