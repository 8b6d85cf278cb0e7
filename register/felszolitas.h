#pragma once
// The payment letters: a payment demand ("F"), a payment reminder ("1") or a balance statement
// ("E") to a partner about its invoices or pro forma requests. The list of the documents owed
// on, its decimals and totals, the checks, the note templates of the letter's kind, the
// captions in the letter's languages, and the letter as a report.
#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <utility>

#include "core/decimal.h"
#include "core/report/riport.h"

// What the opener asks for.
struct TFelszolitasKeres {
    QString BizonylatTipus = QStringLiteral("ZODODO"); // or "DIJBEKERO"
    QString LevelTipus = QStringLiteral("F");          // "F", "1" or "E"
    int BizonylatId = 0;
    int UgyfelId = 0;
    bool EmailKuldes = false;
};
bool FelszolitasEgyenlegkozlo(const TFelszolitasKeres& k);
bool FelszolitasDijbekero(const TFelszolitasKeres& k);

// The filter menu's items in order.
enum class FelszolitasSzures { Kivalasztott, Lejart, NemLejart, Osszes };

struct TFelszolitasLekerdezes {
    TFelszolitasKeres Keres;
    FelszolitasSzures Szures = FelszolitasSzures::Kivalasztott;
    QList<int> Torolt;              // documents the user left out
    QDate Fordulonap;               // balance statement: the cut-off date (invalid: none)
    bool TeljesitesSzerint = false; // balance statement: by performance date
    QDate Ma = QDate::currentDate();
};

struct TFelszolitasSor {
    int Id = 0;
    QString Hivszam;
    QString Kiallitonev, Kiallitoadatok;
    int UgyfelId = 0;
    QString Ugyfelnev, Ugyfeladatok, Fizmodnyomt;
    QDate Datum, Esedekesseg;
    QString Devizanem;
    Decimal Fizetendo, Kiegyenlitve;
    QString Tizedesbeallitasok;
    int Nyelvelso = 1, Nyelvmasod = 1;
    Decimal Tartozas() const { return Fizetendo - Kiegyenlitve; }
};
// The documents of the letter in date and id order. Throws AdatbazisHiba.
QList<TFelszolitasSor> FelszolitasLista(QSqlDatabase db, const TFelszolitasLekerdezes& l);

// The amount decimals: the largest total decimals of the rows, through their currency.
int FelszolitasTizedes(const QList<TFelszolitasSor>& sorok);
// The totals while every row is of one currency; otherwise no currency and zero totals.
struct TFelszolitasOsszesen {
    QString Devizanem;
    Decimal Fizetendo, Kiegyenlitve, Tartozas;
};
TFelszolitasOsszesen FelszolitasOsszesites(const QList<TFelszolitasSor>& sorok);

// The window's texts.
QString FelszolitasCim(const TFelszolitasKeres& k);
QString FelszolitasSablonFelirat(const TFelszolitasKeres& k);
QString FelszolitasFelsoFelirat(const TFelszolitasKeres& k);
QString FelszolitasAlsoFelirat(const TFelszolitasKeres& k);
QStringList FelszolitasSzuresFeliratok(const TFelszolitasKeres& k);
QString FelszolitasTorlesKerdes(const TFelszolitasKeres& k);
// The document name of the print: "Fizetési felszólítás - " + partner, ...
QString FelszolitasDokumentumNev(const TFelszolitasKeres& k, const QString& ugyfelnev);
// The composer's function name and subject of the letter.
QString FelszolitasEmailFunkcio(const TFelszolitasKeres& k);
QString FelszolitasEmailTargy(const TFelszolitasKeres& k);
QString FelszolitasNincsSablonUzenet();
QString FelszolitasTorolveUzenet();

// The checks before the print, in order; the message shown and the field to focus.
enum class FelszolitasMezo { Nincs, Szures, Lista, Kelt, Fordulonap };
struct TFelszolitasHiba {
    FelszolitasMezo Mezo = FelszolitasMezo::Nincs;
    QString Uzenet;
};
TFelszolitasHiba FelszolitasEllenorzes(const TFelszolitasKeres& k, int sorok, bool szuresLathato, const QDate& kelt,
                                       const QDate& fordulonap);

// The note templates of the letter's kind by name. Throws AdatbazisHiba.
struct TMegjegySablon {
    int Id = 0;
    QString Megnevezes, Felso, Also;
    bool Alapertelmezett = false;
};
QList<TMegjegySablon> FelszolitasSablonok(QSqlDatabase db, const QString& levelTipus);

// The remembered cut-off date (a day number from 1899-12-30) and its mode ("KELT" or
// "TELJESITES").
QDate FelszolitasFordulonap(const QDate& ma);
bool FelszolitasTeljesitesSzerint();
void FelszolitasFordulonapMentes(const QDate& fordulonap, bool teljesites);

// Captions of FORDITAS for the two languages.
using TFeliratok = QHash<int, QHash<int, QString>>;
TFeliratok FelszolitasFeliratok(QSqlDatabase db, int nyelv1, int nyelv2);
// nyelv "NYELVELSO", "NYELVMASOD", or empty: the first, and " / " the second when bilingual.
QString FelszolitasForditas(const TFeliratok& f, int nyelv1, int nyelv2, int tag, const QString& nyelv = {});

// Every language (id, name) in display order. Throws AdatbazisHiba.
QList<std::pair<int, QString>> FelszolitasNyelvek(QSqlDatabase db);
// The issuer choices after "Eredeti bizonylat alapján" and "Alapbeállítás (Céges címadatok)
// szerint": the supplier profiles (id, name) by name; a failed read leaves them out.
QList<std::pair<int, QString>> FelszolitasProfilok(QSqlDatabase db);
// The issuer text: 0 the document's own, -1 the company's with the bank data of the currency,
// else the supplier profile (the document's own when the profile is gone). Throws AdatbazisHiba.
QString FelszolitasKiallitoAdatok(QSqlDatabase db, int valasztas, const TFelszolitasSor& sor, int nyelv1, int nyelv2);

// Everything the letter prints.
struct TFelszolitasLevel {
    TFelszolitasKeres Keres;
    QList<TFelszolitasSor> Sorok;
    int Tizedes = 0;
    TFelszolitasOsszesen Osszesen;
    int Nyelv1 = 1, Nyelv2 = 1;
    TFeliratok Feliratok;
    QDate Kelt, Fordulonap;
    bool TeljesitesSzerint = false;
    QString KiallitoNev, KiallitoAdatok;
    QString FelsoSzoveg, AlsoSzoveg; // RTF or plain text
    QString Betutipus = QStringLiteral("Trebuchet MS");
    QColor Ecset;
};
Riport FelszolitasRiport(const TFelszolitasLevel& l);
