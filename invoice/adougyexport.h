#pragma once
// The tax-audit data file: the issued invoices of a period (and pad) written after the tax
// authority's 2013 invoice export schema. It only reads the stored invoices; the file is
// written aside and renamed, so a failure never leaves a cut file at the user's path.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

// Which invoice numbers a pad choice takes.
enum class AdougyTomb { Minden, ElotagNelkul, Elotag };

struct AdougySzures {
    // The issue-date range, both ends inclusive; a null end sets no bound, and the file's
    // header then names the first or last invoice's issue date.
    QDate Tol;
    QDate Ig;
    AdougyTomb Tomb = AdougyTomb::Minden;
    // With Elotag: the pad's letters; "A" takes "A2024/00001" but not "AB2024/00001".
    QString Elotag;
    // The performance-date range; null ends set no bound.
    QDate TeljesitesTol;
    QDate TeljesitesIg;
    // The range of the serial ZODODOSORSZAM; 0 sets no bound.
    int SorszamTol = 0;
    int SorszamIg = 0;
    // Not empty: only this invoice, whatever the rest says; the header names its issue date twice.
    QString ZododoSzam;
};

struct AdougyEredmeny {
    bool Ok = false;
    int SzamlakSzama = 0;
    // No invoice matched: nothing was written and nothing told.
    bool NincsSzamla = false;
};

inline const QString AdougyLetrehozasHiba = QStringLiteral(
    "Az XML fájl létrehozása során hiba lépett fel!\rA fájl használatban van vagy a programnak nincs írási "
    "jogosultsága!");
inline const QString AdougyIrasHiba = QStringLiteral("Az XML fájl létrehozása során hiba lépett fel!");

// Writes the file of the selected invoices to utvonal; exportDatum stands in its header. A
// failure is shown as a warning and answered with Ok false. No invoice selected: Ok false,
// no file, no message (the caller tells the user).
AdougyEredmeny AdougyXmlKeszites(const QSqlDatabase& db, const AdougySzures& szures, const QString& utvonal,
                                 const QDate& exportDatum = QDate::currentDate());
