#pragma once
// "Kedvezmény az összes tételre": one discount (or, negative, a surcharge) for every line of the
// document being edited, the lines' prices and amounts recomputed from their undiscounted unit
// prices. Shared by the document windows, each on its own temporary line table; nothing stored
// is touched.
#include <QSqlDatabase>
#include <QString>

#include "core/decimal.h"
#include "invoice/bizonylattetel.h"

inline const QString BizonylatAtarazasJog = QStringLiteral("KEDVEZMENYMODOSITAS");
inline const QString BizonylatAtarazasNincsTetel = QStringLiteral(
    "Először rögzítsen tételeket a bizonylatra az Új tétel gombra kattintva!");
inline const QString BizonylatAtarazasTulNagy = QStringLiteral("100%-nál nagyobb kedvezmény nem adható meg!");
inline const QString BizonylatAtarazasNullaKerdes = QStringLiteral("Biztos benne, hogy nem ad meg kedvezményt?");
inline const QString BizonylatAtarazasHiba = QStringLiteral(
    "Nem sikerült a kedvezmény tömeges beállítása! Próbálja újra!");

// The box's bounds: a surcharge of at most 10000 %, a discount of at most 100 %.
inline constexpr Decimal BizonylatAtarazasMinimum = Decimal(-10000);
inline constexpr Decimal BizonylatAtarazasMaximum = Decimal(100);

// The opener's checks: the user's right (told with its message) and lines on the document
// (else the message above). True when the dialog may open. Throws AdatbazisHiba.
bool BizonylatAtarazasIndithato(QSqlDatabase db, const QString& tempTabla);

// The discount the dialog starts with: the one discount all lines share, else 0. Throws
// AdatbazisHiba.
Decimal BizonylatAtarazasKezdoKedvezmeny(QSqlDatabase db, const QString& tempTabla);

// The refusal of the entered discount; empty when it may run.
QString BizonylatAtarazasEllenorzes(const Decimal& kedvezmeny);

// The warning after a run that had to leave the discount off some lines.
QString BizonylatAtarazasTiltottUzenet(int sorok);

struct TBizonylatAtarazas {
    Decimal Kedvezmeny;
    int TizedesEar = 2;  // unit-price decimals of the document's currency
    int TizedesResz = 2; // line-amount decimals
    bool Brutto = false; // gross mode: the gross unit price is discounted
};

// One line re-priced from its undiscounted unit price with the discount it gets and its VAT
// percent. Throws std::domain_error for a line of quantity 0 (its unit price cannot follow).
TBizonylatTetel AtarazottTetel(const TBizonylatTetel& t, const Decimal& kedvezmeny, const Decimal& afaSzazalek,
                               int tizedesEar, int tizedesResz, bool brutto);

// True when the company works with gross prices ("Bruttóár használat"). Throws AdatbazisHiba.
bool BizonylatAtarazasBruttoMod(QSqlDatabase db);

struct TBizonylatAtarazasEredmeny {
    bool Sikeres = false;
    int TiltottSorok = 0; // lines of no-discount products left without the discount
};

// Re-prices every line of the table in one transaction: a product marked "no discount" gets
// none (only a surcharge); a failure on any line leaves every line as it was.
TBizonylatAtarazasEredmeny AtarazasFunc(QSqlDatabase db, const QString& tempTabla, const TBizonylatAtarazas& b);
