/*
 * Makes the date pickers, translates between a null date and the picker's minimum, and fills pairs
 * of pickers from period codes. DatumMezoErtek reads the minimum as empty, so it suits emptiable
 * pickers only: on a plain one the earliest date itself would come back null.
 */
#include "core/ui/datummezo.h"

#include <QAction>
#include <QDateEdit>
#include <QMenu>

#include "core/datumrutinok.h"

using namespace Qt::StringLiterals;

QDateEdit* DatumMezo(QWidget* szulo, const QString& nev, const QDate& legkorabbi)
{
    auto* d = new QDateEdit(szulo);
    d->setObjectName(nev);
    d->setCalendarPopup(true);
    d->setDisplayFormat(u"yyyy.MM.dd."_s);
    d->setDateRange(legkorabbi, QDate(2099, 12, 31));
    return d;
}

QDateEdit* UresithetoDatumMezo(QWidget* szulo, const QString& nev, const QDate& legkorabbi)
{
    QDateEdit* d = DatumMezo(szulo, nev, legkorabbi.addDays(-1));
    // Qt takes an empty special text as none at all, hence the space.
    d->setSpecialValueText(u" "_s);
    d->setDate(d->minimumDate());
    return d;
}

QDate DatumMezoErtek(const QDateEdit* d)
{
    return d->date() == d->minimumDate() ? QDate() : d->date();
}

void SetDatumMezoErtek(QDateEdit* d, const QDate& datum)
{
    // QDateEdit ignores an invalid date, so without the swap a null would leave the old date
    // standing.
    d->setDate(datum.isValid() ? datum : d->minimumDate());
}

void DatumMezoIdoszak(QDateEdit* tol, QDateEdit* ig, const QString& kod)
{
    QDate t = DatumMezoErtek(tol);
    QDate i = DatumMezoErtek(ig);
    IdoszakDatumok(t, i, kod);
    SetDatumMezoErtek(tol, t);
    SetDatumMezoErtek(ig, i);
}

void IdoszakMenuFeltoltes(QMenu* menu, bool tagolt, const std::function<void(const QString& kod)>& valasztas)
{
    const auto elem = [&](const QString& felirat, const QString& kod) {
        QAction* a = menu->addAction(felirat);
        a->setObjectName(u"DatumPopup_"_s + kod);
        // The code and the callback are captured by value because the click comes long after this
        // function has returned.
        QObject::connect(a, &QAction::triggered, menu, [valasztas, kod] { valasztas(kod); });
    };
    const auto elvalaszto = [&] {
        if (tagolt)
            menu->addSeparator();
    };
    for (int h = 1; h <= 12; ++h) {
        QString nev = HonapNev(h, false);
        nev[0] = nev[0].toUpper();
        // Padded to two digits: February is HO02.
        elem(nev, u"HO"_s + QString::number(h).rightJustified(2, u'0'));
    }
    elvalaszto();
    for (int n = 1; n <= 4; ++n)
        elem(QString::number(n) + u". negyedév"_s, u"N"_s + QString::number(n));
    elvalaszto();
    elem(u"1. félév"_s, u"F1"_s);
    elem(u"2. félév"_s, u"F2"_s);
    elvalaszto();
    elem(u"Teljes év"_s, u"EV"_s);
}
