#pragma once
// A small domestic invoice for the invoice data documents that tests send to the stand-in
// service: one line of 2 x 500 HUF at 27 %, 1270 HUF gross, issued on 10 June 2024.
#include <QDate>
#include <QString>

#include "core/decimal.h"
#include "nav/szamlaxml.h"

namespace teszt {

inline TNavSzamlaAdat NavMintaSzamla(const QString& szam)
{
    TNavXmlTetel t;
    t.Nev = QStringLiteral("Áru");
    t.Mee = QStringLiteral("db");
    t.Mennyiseg = Decimal(2);
    t.EgysegarNetto = Decimal(500);
    t.Netto = Decimal(1000);
    t.Afa = Decimal(270);
    t.Brutto = Decimal(1270);
    t.Kulcs = Decimal(27);
    t.AfaRovidNev = QStringLiteral("27%");
    TNavSzamlaAdat a;
    a.Szamlaszam = szam;
    a.Kelt = a.Teljesites = a.Esedekesseg = QDate(2024, 6, 10);
    a.Deviza = QStringLiteral("HUF");
    a.Arfolyam = Decimal(1);
    a.FizmodNev = QStringLiteral("készpénz");
    a.Szallito.Adoszam = QStringLiteral("12345676241");
    a.Szallito.Nev = QStringLiteral("Teszt Kft.");
    a.Vevo.Adoszam = QStringLiteral("-");
    a.Tetelek = {t};
    a.AfaBontas = {{t.Kulcs, 0, t.AfaRovidNev, t.Netto, t.Afa}};
    return a;
}

} // namespace teszt
