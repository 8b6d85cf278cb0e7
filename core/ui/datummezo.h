#pragma once
// The program's date pickers: a calendar to drop down, dates shown as "2024.03.05.", up to the
// last day of 2099. A picker that may stay empty keeps the day before its earliest date for
// "not given" and shows it blank. The menu of the named periods that fills a pair of them.
#include <QDate>
#include <QString>
#include <functional>

class QDateEdit;
class QMenu;
class QWidget;

QDateEdit* DatumMezo(QWidget* szulo, const QString& nev, const QDate& legkorabbi = QDate(1980, 1, 1));
// Starts empty.
QDateEdit* UresithetoDatumMezo(QWidget* szulo, const QString& nev, const QDate& legkorabbi);

// The date of an emptiable picker, null when it is empty; a null date empties it.
QDate DatumMezoErtek(const QDateEdit* d);
void SetDatumMezoErtek(QDateEdit* d, const QDate& datum);
// A period code (IdoszakDatumok) on a pair of emptiable pickers, the from picker's date the
// reference (today when it is empty).
void DatumMezoIdoszak(QDateEdit* tol, QDateEdit* ig, const QString& kod);

// The months, quarters, half years and the whole year as items named "DatumPopup_<code>"; a
// click hands the code over. Grouped: a separator between the kinds.
void IdoszakMenuFeltoltes(QMenu* menu, bool tagolt, const std::function<void(const QString& kod)>& valasztas);
