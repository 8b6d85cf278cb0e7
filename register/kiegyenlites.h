#pragma once
// The settlements of one invoice (outgoing "K" in ZODODO, incoming "B" in BEJOVOZODODO): the
// header and list the settlements window shows, the delete, and the load, checks and save of
// the settlement editor. A settlement is a PENZMOZGASOK row with ZODODOTIPUS and ZODODOID; its
// signed amount is receipts minus payments for "K" and payments minus receipts for "B".
//
// Every change is one transaction: the invoice row is locked first, then the currency's petty
// cash, so the row, the voucher serials of the currency and the invoice's settled sum change
// together or not at all.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/decimal.h"

// The invoice as the settlements window heads it.
struct KiegyenlitesFej {
    int Id = 0;
    QString ZododoSzam;
    QString UgyfelNev;
    Decimal Fizetendo;
    Decimal Kiegyenlitve;
    QString Devizanem;
    int Tizedes = 0; // the invoice's total decimals; the forint decimals for forint
};

// Reads the invoice; nullopt when it is not found. Throws AdatbazisHiba.
std::optional<KiegyenlitesFej> KiegyenlitesFejBetoltes(QSqlDatabase db, const QString& tipus, int zododoId,
                                                       int forintTizedes);

// The third figure of the window: what is still open, overpaid, or nothing.
enum class EgyenlegSzin { Kek, Piros, Zold };
struct KiegyenlitesEgyenleg {
    QString Felirat;
    EgyenlegSzin Szin = EgyenlegSzin::Zold;
    Decimal Ertek; // |FIZETENDO - KIEGYENLITVE|
    bool ErtekLathato = false;
};
KiegyenlitesEgyenleg KiegyenlitesEgyenlegAllapot(const QString& tipus, const Decimal& fizetendo,
                                                 const Decimal& kiegyenlitve);

// The amount with the decimals, a blank and the currency ("1 234,50 EUR").
QString KiegyenlitesOsszegSzoveg(int tizedes, const Decimal& osszeg, const QString& deviza);

struct KiegyenlitesSor {
    int Id = 0;
    QDate Datum;
    Decimal Osszeg; // signed by the kind's convention
    QString Szoveg;
};
// The invoice's settlements by date, serial and id. Throws AdatbazisHiba.
QList<KiegyenlitesSor> KiegyenlitesLista(QSqlDatabase db, const QString& tipus, int zododoId);

// Deletes one settlement after the user's yes, with the voucher renumbering and the invoice's
// recomputed settled sum in one transaction. Tells the refusals and the failure itself; true
// when the row was deleted.
bool KiegyenlitesTorles(QSqlDatabase db, const QString& tipus, int zododoId, int mozgasId);

// One settlement in the editor.
struct KiegyenlitesSzerkAdat {
    int ModositandoId = 0; // 0: new
    QString ZododoTipus;
    int ZododoId = 0;
    int Tizedes = 0;
    QString Devizanem;
    QString Cim; // "Új kiegyenlítés rögzítése" / "Kiegyenlítés módosítása"

    QDate Datum;
    Decimal Osszeg; // signed by the kind's convention
    QString Szoveg;
    bool Hazipenztar = false;

    // As read for a change.
    QDate RegiDatum;
    int RegiSorszam = 0;
    QString RegiPVagyB;
    int BuildNo = 0;
};

// Loads the settlement (ModositandoId, ZododoTipus, ZododoId, Tizedes, Devizanem of the given
// record) or prepares a new one dated ma. nullopt after the message when the settlement to
// change is gone. Throws AdatbazisHiba.
std::optional<KiegyenlitesSzerkAdat> KiegyenlitesSzerkBetoltes(QSqlDatabase db, KiegyenlitesSzerkAdat alap,
                                                               const QDate& ma);

// The check-box caption for the kind.
QString KiegyenlitesHazipenztarFelirat(const QString& tipus);

// "(Kerekítés: 2 Ft)" for a forint petty-cash amount that the cash rounding changes; empty
// otherwise.
QString KiegyenlitesKerekitesFelirat(const QString& deviza, bool hazipenztar, const Decimal& osszeg);

// The field a failed check puts the focus on.
enum class KiegyenlitesMezo { Nincs, Datum, Osszeg, Egyeb }; // Nincs: every check passed; Egyeb: no field

// The checks before a save; the first failure is told and names its field. Throws AdatbazisHiba.
KiegyenlitesMezo KiegyenlitesEllenorzes(QSqlDatabase db, const KiegyenlitesSzerkAdat& a, const QDate& ma);

// Checks and saves; the id of the row written, 0 after a refusal or failure (told, nothing
// changed).
int KiegyenlitesMentes(QSqlDatabase db, const KiegyenlitesSzerkAdat& a, const QDate& ma);
