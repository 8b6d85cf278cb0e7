#pragma once
// The rules of the exchange-rate prompt: the stored rates it proposes for the document's rate
// date, its captions, and the factor that converts amounts of the old currency into the new.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/decimal.h"

// The rate rule of a document asks for the last rate on or before the date ("ELOTTI").
bool ElottiArfolyamSzabaly(const QString& szabaly);

// The stored rate of the currency for the day: recorded on that day, or with `elotti` the last
// one recorded on or before it; 0 when there is none.
Decimal TaroltArfolyam(QSqlDatabase db, const QString& deviza, const QDate& datum, bool elotti);

// What the prompt asks: one rate when either currency is the forint, otherwise the rates of
// both currencies in the home currency.
struct ArfolyamKerdes {
    enum class Irany { ForintbolDevizaba, DevizabolForintba, Kereszt };
    Irany irany = Irany::Kereszt;
    QString Felirat1; // "1 EUR mennyi Ft?"
    QString Felirat2; // only for a cross rate
    QString Deviza1;
    QString Deviza2;
    Decimal Ertek1;
    Decimal Ertek2;
    bool KetArfolyam() const { return irany == Irany::Kereszt; }
};

ArfolyamKerdes ArfolyamKerdesOsszeallitasa(QSqlDatabase db, const QString& regiDeviza, const QString& ujDeviza,
                                           const QString& szabaly, const QDate& datum, const QString& foDeviza);

// The answer of the prompt: the factor old -> new and the rate of the foreign currency that
// the document keeps.
struct ArfolyamEredmeny {
    Decimal Szorzo;
    Decimal DevizaArfolyam;
};

// The factor from the rates typed in. A rate that the factor needs must be above 0: without it
// there is no answer (the prompt stays open), so no amount is ever multiplied by 0.
std::optional<ArfolyamEredmeny> ArfolyamSzorzo(const ArfolyamKerdes& k, const Decimal& ertek1, const Decimal& ertek2);

// A rate as the user types it: blanks between the thousands, "," or "." before at most four
// decimals, from 0 to 999999; no sign. Nothing for anything else.
std::optional<Decimal> ArfolyamSzovegbol(const QString& szoveg);

// A new rate may not be recorded for a day after today.
inline const QString JovobeliArfolyamUzenet = QStringLiteral(
    "Az árfolyamtörzsben jővőbeli dátumra nem rögzíthető árfolyam!");
bool UjArfolyamRogzitheto(const QDate& datum, const QDate& ma);
