/*
 * Formats dates as SQL literals and digit stamps, looks up Hungarian names and works out the
 * bounds of named periods. The period functions return their result through tol and ig: the
 * three-argument overload supplies the current date and passes on to the four-argument one, which
 * cuts the prefix, fixes a reference day and then sets both ends or neither.
 */
#include "core/datumrutinok.h"

#include <array>

namespace {

// The day count comes from the first of the month, so leap years need no case here: (2024, 2)
// gives 29 February.
QDate HonapVege(int ev, int honap)
{
    const QDate elso(ev, honap, 1);
    return QDate(ev, honap, elso.daysInMonth());
}

} // namespace

QString SQLDatum(const QDate& datum)
{
    // Without this branch a null date would become '' because toString gives an empty text for it.
    if (!datum.isValid())
        return QStringLiteral("NULL");
    return u'\'' + datum.toString(Qt::ISODate) + u'\'';
}

int GetEv(const QDate& datum)
{
    return datum.year();
}

void IdoszakDatumok(QDate& tol, QDate& ig, const QString& kod, const QDate& ma)
{
    const qsizetype alahuzas = kod.indexOf(u'_');
    // Only the first "_" cuts, so "A_B_EV" becomes "B_EV" and matches no code.
    const QString k = alahuzas < 0 ? kod : kod.mid(alahuzas + 1);
    // A copy, because the branches below overwrite tol while still counting from the reference.
    const QDate ref = tol.isValid() ? tol : ma;
    const int ev = ref.year();

    const auto beallit = [&](int tolHo, int igHo) {
        tol = QDate(ev, tolHo, 1);
        ig = HonapVege(ev, igHo);
    };

    if (k == u"EV")
        beallit(1, 12);
    else if (k == u"F1")
        beallit(1, 6);
    else if (k == u"F2")
        beallit(7, 12);
    else if (k == u"N1")
        beallit(1, 3);
    else if (k == u"N2")
        beallit(4, 6);
    else if (k == u"N3")
        beallit(7, 9);
    else if (k == u"N4")
        beallit(10, 12);
    else if (k.startsWith(u"HO")) {
        int honap = ref.month();
        // The length is tested first, which keeps k[2] and k[3] in range. HO5, HONAP and HO13 keep
        // the reference month.
        if (k.size() == 4 && k[2].isDigit() && k[3].isDigit()) {
            const int mm = k.mid(2).toInt();
            if (mm >= 1 && mm <= 12)
                honap = mm;
        }
        beallit(honap, honap);
    } else if (k == u"HET") {
        // QDate counts Monday as 1, so a Sunday (7) goes back to the Monday before it.
        tol = ref.addDays(1 - ref.dayOfWeek());
        ig = tol.addDays(6);
    } else if (k == u"NAP") {
        tol = ref;
        ig = ref;
    }
}

void IdoszakDatumok(QDate& tol, QDate& ig, const QString& kod)
{
    IdoszakDatumok(tol, ig, kod, QDate::currentDate());
}

QString HonapNev(int honap, bool rovid)
{
    static const std::array<QString, 12> nevek = {
        QStringLiteral("január"),  QStringLiteral("február"),   QStringLiteral("március"),
        QStringLiteral("április"), QStringLiteral("május"),     QStringLiteral("június"),
        QStringLiteral("július"),  QStringLiteral("augusztus"), QStringLiteral("szeptember"),
        QStringLiteral("október"), QStringLiteral("november"),  QStringLiteral("december"),
    };
    if (honap < 1 || honap > 12)
        return QString();
    const QString& nev = nevek[honap - 1];
    if (!rovid)
        return nev;
    if (honap == 9)
        return QStringLiteral("szept.");
    // "február" and "március" keep four letters (febr., márc.), the others three.
    return nev.left(honap == 2 || honap == 3 ? 4 : 3) + u'.';
}

QString NapNev(int hetNapja)
{
    // Sunday stands at both ends, so QDate's dayOfWeek() plus 1, which runs from 2 to 8, also
    // finds its name.
    static const std::array<QString, 8> nevek = {
        QStringLiteral("vasárnap"),  QStringLiteral("hétfő"),  QStringLiteral("kedd"),    QStringLiteral("szerda"),
        QStringLiteral("csütörtök"), QStringLiteral("péntek"), QStringLiteral("szombat"), QStringLiteral("vasárnap"),
    };
    if (hetNapja < 1 || hetNapja > 8)
        return QString();
    return nevek[hetNapja - 1];
}

QString DatumStamp(const QDate& datum)
{
    if (!datum.isValid())
        return QString();
    return datum.toString(QStringLiteral("yyyyMMdd"));
}
