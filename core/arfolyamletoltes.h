#pragma once
// The central bank's exchange rates of a whole year: the table page is downloaded by
// urlletolto, read line by line, and every rate missing from ARFOLYAM is inserted. Also the
// daily automatic download of the main window.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

#include "core/decimal.h"

// ---------------------------------------------------------------------------------------------
// Settings

// Installation value with the address of the bank's rate table page.
inline const QString kArfolyamOldalBeallitas = QStringLiteral("MNB árfolyamtáblázat");
inline const QString kArfolyamOldalAlapertek = QStringLiteral("https://www.mnb.hu/arfolyam-tablazat");

// The page address (installation value above).
QString ArfolyamOldalCim();
// The folder of the answer file: HKCU ArfolyamImport "Mentés helye", the program folder by
// default.
QString ArfolyamMentesHelye();
// HKCU ArfolyamImport "Automatikus arfolyam frissites CEG<id>" is "1".
bool AutomatikusArfolyamFrissitesBekapcsolva(int cegId);

// ---------------------------------------------------------------------------------------------
// The request

// The request for the year's table of the currencies: the page address followed by the
// query, one "customdeviza[]" item per currency upper-cased, in the order given, without the
// forint and without repeats. Names are percent-encoded. Empty when no foreign currency is
// left.
QString ArfolyamKeresCim(const QString& oldalCim, int ev, const QStringList& devizak);

// ---------------------------------------------------------------------------------------------
// Reading the table (pure text work)

// A line upper-cased, trimmed, without tab characters.
QString HTMLSorTisztitas(const QString& sor);
// The text without its tags (everything from "<" to the next ">"), trimmed.
QString HTMLCimkekTorlese(const QString& sor);
// "2024. MÁRCIUS 15." → 15 March 2024; a null date when the text is no such date.
QDate ArfolyamDatumSzovegbol(const QString& szoveg);
// "1 234,56" → 1234.56 (blanks dropped, "," or "." as decimal separator); no value when the
// text is not a number.
std::optional<Decimal> ArfolyamErtekSzovegbol(const QString& szoveg);

struct ArfolyamOszlop {
    QString nev;
    // The unit cell as it stood (stripped), when the unit row was read; else the unit is 1.
    QString egysegSzoveg;
    bool egysegMegvan = false;
};

struct ArfolyamNap {
    QString datumSzoveg;
    // One stripped cell per column; a short row has fewer.
    QStringList ertekek;
};

struct ArfolyamTablazat {
    QList<ArfolyamOszlop> oszlopok;
    QList<ArfolyamNap> napok;
    // The marked rate table and its head were found.
    bool fejlecMegvan = false;
};

// Reads the rate table out of the lines of the page.
ArfolyamTablazat ArfolyamTablazatBeolvasas(const QStringList& sorok);

struct ArfolyamAdat {
    QString deviza; // as the table head writes it
    QDate datum;
    Decimal ertek; // forints for one unit
};

struct ArfolyamKinyeres {
    QList<ArfolyamAdat> arfolyamok;
    // One line per cell left out for being unreadable (unit, day or value).
    QStringList hibak;
};

// The rates of the currencies in `devizak` (upper-cased names; other columns are ignored):
// value ÷ unit for each day. A unit that is not a positive whole number drops its column, an
// unreadable day its row, an unreadable value its cell, each with a line in `hibak`; days and
// values that are numbers but not above 0 are dropped silently.
ArfolyamKinyeres ArfolyamokKinyerese(const ArfolyamTablazat& tablazat, const QSet<QString>& devizak);

// ---------------------------------------------------------------------------------------------
// The download

// The progress window and the hourglass, from the window side: kezdet at the start with the
// message, veg at the end (always, also when the download throws).
struct ArfolyamFolyamat {
    std::function<void(const QString& uzenet)> kezdet;
    std::function<void()> veg;
};

// Downloads the year's table for the currencies of DEVIZANEM and inserts the rates that the
// company has not stored yet (one per currency and day). True when at least one was inserted.
// Unless csendes, failures and unreadable cells are shown (title "Figyelmeztetés"). A failed
// query of the currencies or of the stored rates throws AdatbazisHiba.
bool MNBArfolyamLetoltes(QSqlDatabase db, int ev, bool csendes, const ArfolyamFolyamat& folyamat = {});
// The same on the company connection.
bool MNBArfolyamLetoltes(int ev, bool csendes, const ArfolyamFolyamat& folyamat = {});

// ---------------------------------------------------------------------------------------------
// The daily automatic download

// Whether a call may run now: a forced call always; an unforced one with state 1 from 11:45,
// with any other non-zero state from 12:00, never with state 0.
bool AutomatikusArfolyamLetoltesEsedekes(bool kenyszeritett, int allapot, const QTime& most);
// The state after a download at `most`: 0 when the state was non-zero and it is 12:00 or
// later, on Sundays, and when today's rate is there; otherwise one more.
int ArfolyamLetoltesKovetkezoAllapot(int allapot, const QDateTime& most, bool maiArfolyamVan);

// The main window's daily download: when due, switched on for the company Main().AktualisCegId
// and `jogosult` says the user may add rates, downloads the current year silently and moves
// Main().ArfolyamLetoltesAllapot on. Every failure is swallowed and leaves the state as it was.
void AutomatikusArfolyamLetoltes(bool kenyszeritett, QSqlDatabase db, const QDateTime& most,
                                 const std::function<bool()>& jogosult, const ArfolyamFolyamat& folyamat = {});
