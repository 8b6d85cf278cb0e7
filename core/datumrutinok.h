#pragma once
// Date literals for SQL texts, the named periods of the filter dialogs, Hungarian month and
// weekday names and the digit stamp of backup file names.
#include <QDate>
#include <QString>

// The date as an SQL literal with its apostrophes, in ISO form ('2024-03-05'), so the server
// reads it the same way whatever its settings. A null date gives NULL.
QString SQLDatum(const QDate& datum);
// The year of the date.
int GetEv(const QDate& datum);

// Turns a period code into its first and last day around a reference date: the incoming tol,
// or ma when tol is null. Codes: EV, F1, F2, N1..N4, HOmm (month mm), HO... (the reference
// month), HET (Monday to Sunday), NAP; any prefix up to the first "_" is ignored. An unknown
// code leaves both dates as they were.
void IdoszakDatumok(QDate& tol, QDate& ig, const QString& kod, const QDate& ma);
void IdoszakDatumok(QDate& tol, QDate& ig, const QString& kod);

// Applies a period code to a from/to pair of date pickers (anything with date() and
// setDate()), the from picker's date being the reference.
template <class DatumValaszto>
void IdoszakBeallitas(DatumValaszto& tolValaszto, DatumValaszto& igValaszto, const QString& kod)
{
    QDate tol = tolValaszto.date();
    QDate ig = igValaszto.date();
    IdoszakDatumok(tol, ig, kod);
    tolValaszto.setDate(tol);
    igValaszto.setDate(ig);
}

// The Hungarian name of the month 1..12 ("január", or abbreviated "jan."); empty otherwise.
QString HonapNev(int honap, bool rovid);
// The Hungarian name of the weekday counted from Sunday as 1 (8 is Sunday again); empty
// otherwise.
QString NapNev(int hetNapja);

// The digits of the date in year, month, day order ("20240305"); empty for a null date.
QString DatumStamp(const QDate& datum);
