#pragma once
// The change calculator after a cash invoice was saved: the payable, the amount received and
// the change due. Nothing of it is stored.
#include <QString>

#include "core/decimal.h"

inline const QString VisszajaroKevesUzenet = QStringLiteral(
    "Figyelem! Az átvett pénz összege kisebb, mint a fizetendő végösszeg!");

struct TVisszajaroSzamitas {
    QString Devizanem;
    int Tizedes = 0; // the forint decimals for forint, else the currency's total decimals
    Decimal Fizetendo;
    Decimal Atvett;

    TVisszajaroSzamitas(const QString& devizanem, int tizedesVeg, const Decimal& fizetendo);
    TVisszajaroSzamitas(const QString& devizanem, int tizedesVeg, const Decimal& fizetendo, int forintTizedes);

    Decimal Visszajaro() const { return Atvett - Fizetendo; }
    // An amount as the boxes show it: thousands separated, the decimals, the currency.
    QString Szoveg(const Decimal& osszeg) const;
    // The amount received as typed ("5 000", "12,5"); 0 when it is no number.
    void AtvettBeallitas(const QString& szoveg);
    // OK may close the dialog; otherwise the message is shown.
    bool Rendben() const;
};
