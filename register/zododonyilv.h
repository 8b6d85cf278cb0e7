#pragma once
// The invoice register's list: the invoices of the filter in the temporary table #tempszamlak
// of the company connection (the list print, the labels and the settlement export read it
// while the register is open), its totals per currency, the texts of a row and the .xls sheet.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/bizonylatrutinok.h"
#include "core/decimal.h"
#include "core/xlsiro.h"
#include "register/zododoszures.h"

inline const QString ZododonyilvTempTabla = QStringLiteral("#tempszamlak");

// The select of the list: the invoices of the filter with the fields of #tempszamlak. Adds the
// readable conditions. It reads the cancelled and modified number tables that
// ZododonyilvSegedtablak builds when the criteria need them. Throws AdatbazisHiba.
struct TZododonyilvLekerdezes {
    QString Sql;
    bool Szurt = false;
};
TZododonyilvLekerdezes ZododonyilvListaLekerdezes(QSqlDatabase db, const TZododoSzuroAdatok& adatok,
                                                  const TZododoSzuroListak& listak, int foTizedes, QStringList& leiras,
                                                  const QDate& ma = QDate::currentDate());
// Builds the cancelled and modified number tables the criteria need. Throws AdatbazisHiba.
void ZododonyilvSegedtablak(QSqlDatabase db, const TZododoSzuroAdatok& adatok);

// Drops and builds #tempszamlak on the connection from the filter (with the cancelled and
// modified number tables the criteria need); the base amounts are rounded in SQL to foTizedes
// places. Adds the readable conditions; true when the list is filtered. It begins no
// transaction. Throws AdatbazisHiba.
bool ZododonyilvTempTablaKeszites(QSqlDatabase db, const TZododoSzuroAdatok& adatok, const TZododoSzuroListak& listak,
                                  int foTizedes, QStringList& leiras, const QDate& ma = QDate::currentDate());

// The totals of the list: the base totals over every currency; the own-currency totals and
// the currency only when the list holds exactly one currency.
struct TZododonyilvOsszesen {
    Decimal NettoBase, AfaBase, BruttoBase, KintlevosegBase;
    Decimal Netto, Afa, Brutto, Kintlevoseg;
    QString Devizanem;
};
// Reads them from #tempszamlak. Throws AdatbazisHiba.
TZododonyilvOsszesen ZododonyilvOsszesites(QSqlDatabase db);

// The footer of a grid column ("NETTO", "ARFOLYAM", "NETTOBASE", ...); empty for the others
// and for own-currency amounts of a list of several currencies.
QString ZododonyilvLablec(const TZododonyilvOsszesen& o, const QString& mezo, int osszTizedes, int foTizedes,
                          const QString& foDeviza);
// The average rate of a one-currency list to four places; empty without one currency or net.
QString ZododonyilvAtlagArfolyam(const TZododonyilvOsszesen& o);

// A row's field by its upper-case name, as the list holds it.
using TZododoMezoOlvaso = std::function<QVariant(const QString& mezo)>;
// The state of a row of the list for its text and colour.
TZododoAllapot ZododonyilvSorAllapot(const TZododoMezoOlvaso& mezo);
// "Kézi számla", "Papír" or "E-számla".
QString ZododonyilvTipusSzoveg(const TZododoMezoOlvaso& mezo);

// The display format of the amount columns: "#,###0" with a point and tizedes zeros.
QString ZododonyilvSzamFormatum(int tizedes);
bool ZododonyilvOsszegMezo(const QString& mezo);
bool ZododonyilvBaseMezo(const QString& mezo);

// A column of the sheet, in the grid's order: field, title and the field's alignment.
struct TZododoXlsOszlop {
    QString Mezo;
    QString Cim;
    XlsIgazitas Igazitas = XlsIgazitas::Altalanos;
};
struct TZododoXlsAdatok {
    QList<TZododoXlsOszlop> Oszlopok;
    int Sorok = 0;
    // (row, field) → value; numbers as exact text or numbers, dates as QDate.
    std::function<QVariant(int sor, const QString& mezo)> Ertek;
    TZododonyilvOsszesen Osszesen;
    int OsszTizedes = 2;
    int FoTizedes = 2;
};
// The sheet "Munka1": titles bold in row 1, one row per invoice, then the bold total row with
// a SUM under every amount column (own-currency ones only for a one-currency list) and the
// average rate under ARFOLYAM.
TXlsMunkafuzet ZododonyilvXls(const TZododoXlsAdatok& a);

// Whether more than one currency is defined (the rate and base columns are shown). Throws
// AdatbazisHiba.
bool ZododonyilvTobbDevizanem(QSqlDatabase db);
