#pragma once
// What the printed invoice needs before anything is laid out: the stored (or edited) invoice
// read once, the print settings, the captions of its two languages, the VAT breakdown, and
// the texts that the bands print. No positions here; the report definition places them.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "core/decimal.h"
#include "core/report/riportadat.h"
#include "core/szamrutinok.h"

// The invoice's tables: the stored ones or the edit session's temporary copies.
enum class SzamlaNyomtTabla { Tarolt, Munkamenet };
// "zododo" or "#tempszamla"; anything else is refused by SzamlaNyomtTablaErtelmezes.
QString SzamlaNyomtTablaNev(SzamlaNyomtTabla t);
// false for any name but the two fixed ones.
bool SzamlaNyomtTablaErtelmezes(const QString& nev, SzamlaNyomtTabla& t);

// The print settings of the company, read anew for every print (defaults as in the settings
// window).
struct TSzamlaNyomtBeallitasok {
    bool FejlecMindenOldalon = false;             // "Fejléc minden oldalon"
    bool TetelnevVastag = true;                   // "Tételnév vastag kiemelés"
    bool MegjegyzesDolt = true;                   // "Tétel megjegyzés italic"
    bool Racsozas = true;                         // "Bizonylat rácsozás"
    int Keret = 0;                                // "Keret megjelenitese"
    QString ArMegjelenites = QStringLiteral("1"); // "Számlán eredeti egységár feltüntetése": "0", "1", "2"
    QString HufVegosszeg = QStringLiteral("0");   // "Devizás számlán végösszeg forintban is"
    bool Sorszamozas = true;                      // "Bizonylat sorok sorszamozasa"
    bool Termekkod = false;                       // "Termékkód nyomtatása a számlán"
    bool Vtsz = false;                            // "VTSZ nyomtatása a számlán"
    bool Keszito = false;                         // "Keszito nyomtatása a bizonylaton"
    QColor FizetvePecsetSzin;                     // "Fizetve pecsét color" (a Windows colour number, 0x00BBGGRR)
    bool FooterJogszabaly = true;                 // "Számla footer jogszabály megjelenítése"
    QColor Ecset;                                 // "Bizonylat nyomtatás brush"
    QString Alairas1, Alairas2;                   // "Számla aláírás1", "Számla aláírás2"
    bool MennyisegOsszegzes = false;              // "Mennyisegek osszegzese"
    QString Weboldal;                             // the maker's web address of the first footer line (a setting)
};
// Throws AdatbazisHiba when a setting cannot be read.
TSzamlaNyomtBeallitasok SzamlaNyomtBeallitasokBetoltese(QSqlDatabase db);
// A Windows colour number (0x00BBGGRR as decimal text) as a colour; fallback when unreadable.
QColor WindowsSzin(const QString& szam, QColor alap);

// One row of the VAT breakdown: one VAT rate and exemption case, ordered by the rate's short
// name (then the case). The print and the tax authority's invoice data both take their
// figures from here.
struct TAfaBontasSor {
    int AfaKod = 0;
    int NavCaseId = 0; // 0: none
    QString RovidNev;
    QString HosszuNev;
    Decimal Kulcs; // the rate in percent
    Decimal Netto, Afa, Brutto;
};
// The breakdown of the invoice's lines (tabla: "zododo" or "#tempszamla"; the session's tables
// hold one invoice, so there every line counts whatever its FEJID). Throws AdatbazisHiba.
std::vector<TAfaBontasSor> AfaBontas(QSqlDatabase db, SzamlaNyomtTabla tabla, int id);

// Everything one print reads; filled once by SzamlaNyomtAdatokBetoltese.
struct TSzamlaNyomtAdatok {
    int Id = 0;
    SzamlaNyomtTabla Tabla = SzamlaNyomtTabla::Tarolt;
    bool Talalt = false; // the header row exists

    // The header row (every column, lower-case names) and the lines in entry order, each with
    // its VAT rate's short name as "afabetukod".
    std::shared_ptr<TablaAdatforras> Fej;
    std::shared_ptr<TablaAdatforras> Tetelek;
    std::vector<TAfaBontasSor> Bontas;

    TSzamlaNyomtBeallitasok Beallitas;
    TizedesBeallitasok Tizedes; // from TIZEDESBEALLITASOK

    int NyelvElso = 1, NyelvMasod = 1;
    bool Ketnyelvu = false;   // NYELVMASOD is a language (above 0) and differs from NYELVELSO
    bool Eszamla = false;     // trimmed EZODODOFILE not empty
    bool Minta = false;       // sample print of a parked draft
    bool NincsHufAfa = false; // not a training company and "NAVONLINE-USER" empty
    bool ForditottAdozas = false;
    QString DevizaSzoveg;  // the invoice-currency text
    QString HazaiSzoveg;   // the home-currency text ("Ft" or "HUF" by the split address)
    QString DokumentumNev; // "Számla (<number>) - <partner>", or "Minta - <partner>"
    QString KeszitoSzoveg; // "Készítette: <full name>" (joined caption) or empty
    QImage Logo;           // empty when the invoice has none
    // The quantity sum above the first VAT row (only when every line has the same unit).
    bool VanMennyisegOsszeg = false;
    QString MennyisegOsszeg, MennyisegOsszegMee;
    int Peldanyszam = 1;       // copies of this print
    int TaroltPeldanyszam = 0; // PELDANYSZAM as read

    // Captions of FORDITAS for the two languages: language id -> tag -> text.
    QHash<int, QHash<int, QString>> Feliratok;
};

// Reads the invoice, the settings and the captions. minta: a sample print (mode 100).
// Throws AdatbazisHiba when a read fails; Talalt false when the header row is gone.
TSzamlaNyomtAdatok SzamlaNyomtAdatokBetoltese(QSqlDatabase db, SzamlaNyomtTabla tabla, int id, bool minta);

// The header's value of the column (case-insensitive); invalid when there is none.
QVariant FejErtek(const TSzamlaNyomtAdatok& a, const QString& mezo);

// The caption of the tag: nyelvOszlop "NYELVELSO" or "NYELVMASOD" gives that language's
// caption; empty gives the first language's, joined with " / " and the second's on a
// bilingual invoice when that row exists. Empty when there is none.
QString GetSpecForditas(const TSzamlaNyomtAdatok& a, int tag, const QString& nyelvOszlop = {});
// The caption with ":" appended unless it holds one already.
QString KettospontosFelirat(const QString& felirat);

// The copies of a first print: 1 for an e-invoice, else the payment method's SZLAPELDANY when
// above 0, else "Számla példányszáma" (default "2"). Throws AdatbazisHiba.
int ZododoPeldanyszam(QSqlDatabase db, const QString& fizmodKod, bool eszamla);

// The display format of an amount: thousands grouped, n decimals ("1 234,50").
QString NyomtSzam(const Decimal& x, int tizedes);

// Band texts of one line. kedvezmeny: the line's discount percent (negative: surcharge).
// The discount column's cell: "12,50%" above 0, empty for a surcharge.
QString KedvezmenyCellaSzoveg(const Decimal& kedvezmeny);
// The discount label under the price: "12,50% kedv." / "10,00% felár" on a one-language
// Hungarian invoice, else "-12,50%" / "+10,00%".
QString KedvezmenyFeliratSzoveg(const Decimal& kedvezmeny, bool magyarEgynyelvu);

// Not bilingual and the first language Hungarian: the discount label's words depend on it.
bool MagyarEgynyelvu(const TSzamlaNyomtAdatok& a);

// The caption of a VAT breakdown row, "(...)", or empty.
QString AfaSorFelirat(const TSzamlaNyomtAdatok& a, const TAfaBontasSor& sor);

// The subtitle of a modifying ("H") or cancelling ("S") invoice and its reference line
// ("Módosított számla: <number>"), both joined; empty for any other invoice.
QString AlcimSzoveg(const TSzamlaNyomtAdatok& a);
QString HivatkozasSzoveg(const TSzamlaNyomtAdatok& a);

// The decimals of the payable amount: the total decimals, the forint decimals of the login
// state for a forint currency text.
int FizetendoTizedes(const TSzamlaNyomtAdatok& a);

// The totals and payable block texts, without the font correction (the layout appends it);
// empty when the text is not printed.
QString KerekitesSzoveg(const TSzamlaNyomtAdatok& a);   // FIZETENDO - BRUTTO, when they differ
QString FizetendoSzoveg(const TSzamlaNyomtAdatok& a);   // "Fizetendő végösszeg: 127 000 Ft"
QString AfaTartalomSzoveg(const TSzamlaNyomtAdatok& a); // "ÁFA tartalom 27 000 Ft[, Összesen 127 000 Ft]."
QString ArfolyamSzoveg(const TSzamlaNyomtAdatok& a);    // "( 1 EUR=392,5000 Ft )"
QString BetuvelSzoveg(const TSzamlaNyomtAdatok& a);     // "(... forint)"

// Stores the copies of the first print in PELDANYSZAM (the only column the print writes).
// Throws AdatbazisHiba.
void PeldanyszamMentes(QSqlDatabase db, SzamlaNyomtTabla tabla, int id, int peldanyszam);
