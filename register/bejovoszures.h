#pragma once
// The incoming-invoice filter: the criteria that the incoming-invoice filter dialog keeps (one
// field per control), its six check-lists, and the builders that turn them into SQL
// conditions and readable lines, in the same form as the outgoing invoice filter.
//
// Aliases the conditions assume: b for BEJOVOZODODO and u for UGYFEL (u.id = b.ugyfelid)
// always; bt for BEJOVOZODODOTETEL always, t for TERMEK (t.id = bt.termekid) when the
// product-group list has a ticked entry.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>

#include "core/decimal.h"
#include "core/szuresfeltetel.h"
#include "register/szureskozos.h"

// The criteria of the incoming-invoice filter dialog. The member initialisers are its cleared
// state; only the unit-price basis depends on a company setting
// (BejovoZododoSzuroAdatokAlaphelyzet). A range end that is 0 (a serial, an amount) or a null
// date is open, as the dialog's empty and zero fields are.
struct TBejovoZododoSzuroAdatok {
    // Invoice tab.
    qint64 Sorszamtol = 0, Sorszamig = 0; // the record id serves as the serial
    QString Zododoszam;
    int ZododoszamSzurmod = ZododoSzurmod::Kezdodik;
    QString Ugyfelnev;
    int UgyfelnevSzurmod = ZododoSzurmod::Kezdodik;
    int SzuroPartnerId = 0; // the partner picked in mode "törzsből:"
    QDate Kelttol, Keltig;
    QDate Teljesitestol, Teljesitesig;
    QDate Esedekessegtol, Esedekessegig;
    QDate Kiegyenlitestol, Kiegyenlitesig;
    Decimal Nettoartol, Nettoarig;
    Decimal Afatol, Afaig;
    Decimal Bruttoartol, Bruttoarig;
    Decimal Tartozastol, Tartozasig; // payable minus paid
    QString Megjegyzes;
    int MegjegyzesSzurmod = ZododoSzurmod::MegjTartalmazza;
    QString Filepath; // a file reference among the invoice's attachments
    int FilepathSzurmod = ZododoSzurmod::MegjKezdodik;
    bool Kiegyenlitett = true;    // settled by the due date
    bool Keskiegyenlitett = true; // settled after the due date
    bool Kintlevoseg = true;      // unsettled, not yet due
    bool LejartKintlevoseg = true;
    bool Tulfizetes = true; // unsettled, overpaid
    // Line tab.
    QString Termeknev;
    int TermeknevSzurmod = ZododoSzurmod::Kezdodik;
    int SzuroTermekId = 0; // the product picked in mode "törzsből:"
    // Filter by SzuroTermekId whatever the name mode; set only by an opener (the item turnover list).
    bool TermekIdSzerint = false;
    QString Termekkod;
    int TermekkodSzurmod = ZododoSzurmod::Pontosan;
    QString Vtsz;
    int VtszSzurmod = ZododoSzurmod::Kezdodik;
    QString Mee;
    int MeeSzurmod = ZododoSzurmod::Pontosan;
    QString Tetelmegjegyzes;
    int TetelmegjegyzesSzurmod = ZododoSzurmod::MegjTartalmazza;
    Decimal Mennyisegtol, Mennyisegig;
    QString Egysegarfelirat = EgysegarFeliratNetto; // the caption of the unit-price range
    Decimal Egysegartol, Egysegarig;
    Decimal Tetelnettotol, Tetelnettoig;
    Decimal Tetelafatol, Tetelafaig;
    Decimal Tetelbruttotol, Tetelbruttoig;
};

// The six check-lists of the dialog. Their values: currency name, payment method id,
// incoming-invoice group id, partner group id, VAT rate id, product group id; "NULL" stands
// for an empty column, "0" for no group.
struct TBejovoZododoSzuroListak {
    TSzuresCsopArray DevizanemSzures;
    TSzuresCsopArray FizmodSzures;
    TSzuresCsopArray Bejszamlacsop1Szures;
    TSzuresCsopArray Partnercsop1Szures;
    TSzuresCsopArray AfakulcsSzures;
    TSzuresCsopArray Termekcsop1Szures;
};

// The dialog's cleared state: every field its initial value, the unit-price caption from the
// company setting "Bruttóár használat" (default "0": net), every entry of the six lists
// unticked (the entries stay).
void BejovoZododoSzuroAdatokAlaphelyzet(QSqlDatabase cegDb, TBejovoZododoSzuroAdatok& adatok,
                                        TBejovoZododoSzuroListak& listak);

// Fills each list that is still empty from its source, every entry unticked: currencies, live
// payment methods, live incoming-invoice, partner and product groups (each with "(Üres)"),
// live VAT rates. A filled list keeps its entries and ticks. A list whose query fails stays
// empty and restricts nothing.
void BejovoZododoSzuroListakFeltoltese(QSqlDatabase cegDb, TBejovoZododoSzuroListak& listak);
// The six lists in the order above, to walk them together.
std::array<TSzuresCsopArray*, 6> BejovoZododoSzuroListaSor(TBejovoZododoSzuroListak& listak);

// Appends the header conditions (aliases b and u) and their readable lines; true when any
// was added. ma is the date the overdue test compares the due date with.
bool BejovoZododoSzuresFeltetelek(QStringList& feltetelek, QStringList& leiras, const TBejovoZododoSzuroAdatok& adatok,
                                  const TBejovoZododoSzuroListak& listak, const QDate& ma = QDate::currentDate());

// Appends the line conditions (alias bt, and t for the product groups) and their readable
// lines; true when any was added.
bool BejovoZododoTetelSzuresFeltetelek(QStringList& feltetelek, QStringList& leiras,
                                       const TBejovoZododoSzuroAdatok& adatok, const TBejovoZododoSzuroListak& listak);
