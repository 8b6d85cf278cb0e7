#pragma once
// The invoice filter: the criteria record that the invoice register, its filter dialog and the
// invoice picker share, and the builders that turn it into SQL conditions and readable lines.
// Every condition line begins with " AND " (or "AND "); the caller places them after its own
// where part and closes the description with SzuresLeirasLezarasa.
//
// Aliases the conditions assume: sz for ZODODO always, u for UGYFEL (u.id = sz.ugyfelid) when
// the partner-group list has a ticked entry; szt for ZODODOTETEL always, t for TERMEK
// (t.id = szt.termekid) when the product-group list has a ticked entry.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>

#include "core/szuresfeltetel.h"
#include "register/szureskozos.h"
#include "invoice/beszamitas.h"
#include "invoice/szamlatalloz.h"

// The invoice filter criteria. The member initialisers are the unfiltered state; only the
// unit-price basis depends on a company setting (ZododoSzuroAdatokAlaphelyzet). Null dates and
// blank range bounds are open; range bounds are kept as typed and parsed as exact decimals.
struct TZododoSzuroAdatok {
    int UgyfelId = 0;
    int TermekId = 0;
    // Filter by the id whatever the name mode; set only by an opener (the turnover lists).
    bool UgyfelIdSzerint = false;
    bool TermekIdSzerint = false;
    QString Zododoszam;
    QString Ugyfelnev;
    QString Felsomegjegyzes;
    QString Alsomegjegyzes;
    QString Termeknev;
    QString Termekkod;
    QString Vtsz;
    QString Mee;
    QString Tetelmegjegyzes;
    QDate Kelttol, Keltig;
    QDate Teljesitestol, Teljesitesig;
    QDate Esedekessegtol, Esedekessegig;
    QDate Kiegyenlitestol, Kiegyenlitesig;
    QString Zododosorszamtol, Zododosorszamig;
    QString Nettoartol, Nettoarig;
    QString Afatol, Afaig;
    QString Bruttoartol, Bruttoarig;
    QString Kintlevosegtol, Kintlevosegig; // payable minus paid
    QString Tetelnettotol, Tetelnettoig;
    QString Tetelafatol, Tetelafaig;
    QString Tetelbruttotol, Tetelbruttoig;
    QString Mennyisegtol, Mennyisegig;
    QString Kedvezmenytol, Kedvezmenyig;
    QString Egysegartol, Egysegarig;
    int ZododoszamSzurmod = ZododoSzurmod::Pontosan;
    int UgyfelnevSzurmod = ZododoSzurmod::Kezdodik;
    int FelsomegjegyzesSzurmod = ZododoSzurmod::MegjTartalmazza;
    int AlsomegjegyzesSzurmod = ZododoSzurmod::MegjTartalmazza;
    int TermeknevSzurmod = ZododoSzurmod::Kezdodik;
    int TermekkodSzurmod = ZododoSzurmod::Pontosan;
    int VtszSzurmod = ZododoSzurmod::Kezdodik;
    int MeeSzurmod = ZododoSzurmod::Pontosan;
    int TetelmegjegyzesSzurmod = ZododoSzurmod::MegjTartalmazza;
    // Invoice character.
    bool Normal = true;
    bool Storno = true;
    bool Stornozott = true;
    bool Helyesbito = true;
    bool Helyesbitett = true;
    // Payment state.
    bool Kiegyenlitett = true;    // settled by the due date
    bool Keskiegyenlitett = true; // settled after the due date
    bool Kintlevoseg = true;      // unsettled, not yet due
    bool LejartKintlevoseg = true;
    bool Tulfizetes = true; // unsettled, overpaid
    QString Egysegarfelirat = EgysegarFeliratNetto;
    QString Celbizonylatszam;    // delivery note made from the invoice (its beginning)
    QString Forrasbizonylatszam; // delivery note the invoice was made from (its beginning)
    int Statusz = 2;             // 0 printed only, 1 never printed only, 2 all
    int Kikuldve = 2;            // 0 sent by e-mail only, 1 not sent only, 2 all
    int ZododoTipus = 4;         // 0 paper, 1 electronic, 2 all machine-made, 3 hand-written pads, 4 all
    int ZododobolSzallito = 2;   // a delivery note was made from it: 0 yes, 1 no, 2 either
    int SzallitobolZododo = 2;   // it was made from a delivery note: 0 yes, 1 no, 2 either
};

// The eight check-lists a holder keeps beside the record, in the holder order. Their values:
// currency name, payment method id, NAV status code, invoice group id, partner group id, VAT
// rate id, product group id, user login name; "NULL" stands for an empty column.
struct TZododoSzuroListak {
    TSzuresCsopArray DevizanemSzures;
    TSzuresCsopArray FizmodSzures;
    TSzuresCsopArray NavStatusSzures;
    TSzuresCsopArray Zododocsop1Szures;
    TSzuresCsopArray Partnercsop1Szures;
    TSzuresCsopArray AfakulcsSzures;
    TSzuresCsopArray Termekcsop1Szures;
    TSzuresCsopArray FelhasznaloSzures;
};

// The unfiltered state: every field its initial value, the unit-price basis from the company
// setting "Bruttóár használat" (default "0": net), every entry of the eight lists unticked
// (the entries stay).
void ZododoSzuroAdatokAlaphelyzet(QSqlDatabase cegDb, TZododoSzuroAdatok& adatok, TZododoSzuroListak& listak);

// The names of the two temporary tables that the character conditions refer to.
inline const QString TempStornozottTabla = QStringLiteral("tempstornozottszamlak");
inline const QString TempHelyesbitettTabla = QStringLiteral("temphelyesbitettszamlak");

// Appends the header conditions (alias sz, and u for the partner groups) and their readable
// lines. The first line "AND (sz.tipusinfo<>'F') " is always there (drafts are never listed)
// and does not count: the result is true when anything beyond it was added. ma is the date the
// overdue test compares the due date with. The rich-text notes are searched on db; a failed
// search adds no condition for its note.
bool ZododoSzuresFeltetelek(QSqlDatabase db, QStringList& feltetelek, QStringList& leiras, TZododoSzuroAdatok adatok,
                            const TZododoSzuroListak& listak, const QDate& ma = QDate::currentDate());

// Appends the line conditions (alias szt, and t for the product groups) and their readable
// lines; true when any was added.
bool ZododoTetelSzuresFeltetelek(QStringList& feltetelek, QStringList& leiras, TZododoSzuroAdatok adatok,
                                 const TSzuresCsopArray& afakulcsok, const TSzuresCsopArray& termekcsoportok);

// Rebuild the temporary tables of the numbers of the cancelled (modified) invoices on the
// connection; the conditions need them when Stornozott (Helyesbitett) is false. Invoices
// without a reference number leave no NULL there, so "not in" keeps its meaning. Throw
// AdatbazisHiba.
void ZododoSzuresTempTablaStorno(QSqlDatabase db);
void ZododoSzuresTempTablaHelyesbites(QSqlDatabase db);

// Refills the eight lists from their sources, every entry unticked: currencies, live payment
// methods, the NAV states, the live invoice, partner and product groups (each with "(Üres)"),
// the live VAT rates and the users of the system database. A list whose query fails stays
// empty and restricts nothing.
void ZododoSzuroListakFeltoltese(QSqlDatabase cegDb, QSqlDatabase rendszerDb, int felhasznaloId,
                                 TZododoSzuroListak& listak);
// Ticks each entry of cel whose value is ticked in the same list of forras: by value, so an
// entry gone from the database drops its tick and a new one arrives unticked.
void ZododoSzuroListakAtvetele(const TZododoSzuroListak& forras, TZododoSzuroListak& cel);
// The eight lists in the holder order, to walk them together.
std::array<TSzuresCsopArray*, 8> ZododoSzuroListaSor(TZododoSzuroListak& listak);

// The name that a pick from the partner register (SZLANEV) or the product register
// (MEGNEVEZES) writes into the name criterion; empty when the record is gone. Throws
// AdatbazisHiba.
QString ZododoSzuroTorzsNev(QSqlDatabase db, bool termek, int id);

// The invoice picker's conditions from a filter record and its lists: both builders on db,
// the partner and product joins when their group lists filter, and the preparation of the
// cancelled and modified number tables when the character criteria need them.
TZododoSzuresFeltetelek ZododoTallozFeltetelek(QSqlDatabase db, const TZododoSzuroAdatok& adatok,
                                               const TZododoSzuroListak& listak,
                                               const QDate& ma = QDate::currentDate());

// The offset's filter: the reset record with the preset's partner, issue date and gross
// bound, and the currency list ticked on the invoice's currency.
void ZododoBeszamitasSzuro(QSqlDatabase db, const TBeszamitasElobeallitas& e, TZododoSzuroAdatok& adatok,
                           TZododoSzuroListak& listak);
