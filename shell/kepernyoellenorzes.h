#pragma once
// The display checks of the main window's first showing.
#include <QString>

struct KepernyoFigyelmeztetesek {
    bool felbontas = false; // the screen is smaller than 1024x600
    bool dpi = false;       // the font scaling leaves too little room
};

// felbontasEllenorzes / dpiEllenorzes: the user's switches for the two warnings.
KepernyoFigyelmeztetesek KepernyoEllenorzes(int szelesseg, int magassag, int dpi, bool felbontasEllenorzes,
                                            bool dpiEllenorzes);

// True when the short date format does not start with the year ("YY" after upper-casing).
bool DatumFormatumEltero(const QString& rovidDatumFormatum);
// The short date format with every blank removed, as the program shows dates.
QString DatumFormatumTisztitasa(const QString& rovidDatumFormatum);

QString FelbontasFigyelmeztetoSzoveg();
QString DpiFigyelmeztetoSzoveg();
QString DatumFormatumKerdes(const QString& rovidDatumFormatum);
