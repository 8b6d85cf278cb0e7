/*
 * Turns the rows a register model lists into an .xls workbook and saves it. The chosen columns are
 * first reduced to a style and a number flag each; the rows are then loaded one by one and every
 * cell is written as text, number, date or blank. The same file keeps the last export folder in
 * the settings and holds the user messages. Failures while building or saving are turned into a
 * warning and a false result in one place, so the building code itself does not handle them.
 */
#include "masterdata/nyilvexcel.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlField>
#include <exception>

#include "core/ablakmemoriaszoveg.h"
#include "core/decimal.h"
#include "core/regbeallitas.h"
#include "core/szamrutinok.h"
#include "core/uzenet.h"

namespace {

// Field names are compared through Egyezik or a prefix test that ignores case, so the model may
// spell them in either case.
const QString kTorolt = QStringLiteral("TOROLT");
const QString kMegjegyzes = QStringLiteral("MEGJEGYZES");
const QString kMegjegyzesSzla = QStringLiteral("MEGJEGYZESSZLA");
const QString kKedvezmeny = QStringLiteral("KEDVEZMENY");
// Section and name of the stored folder. Reading and writing share them; with a changed text the
// folder kept earlier would no longer be found.
const QString kSzakasz = QStringLiteral("Beállítások");
const QString kXlsPath = QStringLiteral("XLS path");

bool Egyezik(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The declared kind decides first: number, money and percent are numeric, a computed column is
// not. Other kinds go by the SQL type of the field in the record, and a field the record lacks
// counts as text.
bool Szamszeru(const TNyilvOszlop& o, const QSqlRecord& rekord)
{
    using F = TNyilvOszlop::Fajta;
    if (o.Tipus == F::Szam || o.Tipus == F::Penz || o.Tipus == F::Szazalek)
        return true;
    if (o.Tipus == F::Szamitott)
        return false;
    const int i = rekord.indexOf(o.Mezo.toLower());
    if (i < 0)
        return false;
    switch (rekord.field(i).metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: return true;
    default: return false;
    }
}

// The field's alignment in the grid: centred, numbers right, the rest left.
XlsIgazitas Igazitas(const TNyilvOszlop& o, bool szam)
{
    // Centring wins over the number rule: a centred numeric column passes 2, not 1.
    switch (ExcelIgazitas(o.Kozepre ? 2 : szam ? 1 : 0)) {
    case -4108: return XlsIgazitas::Kozepre;
    case -4152: return XlsIgazitas::Jobbra;
    default: return XlsIgazitas::Balra;
    }
}

// Swaps the lowest and third bytes and leaves green in place: 0x00BBGGRR becomes 0x00RRGGBB, so
// pure red 0x0000FF turns into 0xFF0000.
int RgbTColorbol(quint32 c)
{
    return static_cast<int>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

// A number of the exact text; the decimal point moved by -eltolas places first, so the
// double is the nearest one to the exact quotient.
std::optional<double> Szam(const QVariant& v, int eltolas = 0)
{
    const std::optional<Decimal> d = Decimal::Parse(v.toString());
    if (!d)
        return std::nullopt;
    bool ok = false;
    // The shift is made in the text, not by dividing a double: 12.5 with eltolas 2 is read as
    // 12.5e-2, giving 0.125.
    const double x = (d->ToString() + (eltolas ? QStringLiteral("e-%1").arg(eltolas) : QString())).toDouble(&ok);
    return ok ? std::optional<double>(x) : std::nullopt;
}

} // namespace

QList<int> ExcelExportOszlopok(const TNyilvModell& m, const TExcelExportAdatok& a)
{
    QList<TExcelRacsOszlop> racs = a.Oszlopok;
    // Without a grid layout the model's own order is used, and a column of zero width counts as
    // hidden.
    if (racs.isEmpty()) {
        for (int c = 0; c < m.Oszlopok().size(); ++c)
            racs << TExcelRacsOszlop{c, m.Oszlopok().at(c).Szelesseg > 0};
    }
    QList<int> t;
    for (const TExcelRacsOszlop& r : std::as_const(racs)) {
        // An index the model does not have is dropped, since at() below requires a valid one.
        if (r.Oszlop < 0 || r.Oszlop >= m.Oszlopok().size())
            continue;
        const QString& mezo = m.Oszlopok().at(r.Oszlop).Mezo;
        const bool megjegyzes = Egyezik(mezo, kMegjegyzes) || Egyezik(mezo, kMegjegyzesSzla);
        // Notes depend on MegjegyzesekIs alone, even when the grid shows them. TOROLT and the
        // partners' POS fields go in even when hidden.
        if ((r.Lathato && !megjegyzes) || Egyezik(mezo, kTorolt) || (megjegyzes && a.MegjegyzesekIs)
            || (a.Nyilvantartas == TExcelNyilvantartas::Partner && mezo.startsWith(u"POS", Qt::CaseInsensitive)))
            t << r.Oszlop;
    }
    return t;
}

QString ExcelPenzFormatum(int tizedes, const QString& penzNev)
{
    const QString szam = tizedes > 0 ? QStringLiteral("#,##0.") + QString(tizedes, u'0') : QStringLiteral("#,##0");
    if (penzNev.isEmpty())
        return szam;
    QString formatum = szam + u' ' + penzNev;
    // Only the first occurrence is replaced. For 2 decimals and "Ft", "#,##0.00 Ft" becomes
    // "#,##0.00 [$Ft]".
    return formatum.replace(formatum.indexOf(penzNev), penzNev.size(), QStringLiteral("[$") + penzNev + u']');
}

TXlsMunkafuzet ExcelMunkafuzet(const TNyilvModell& m, const TExcelExportAdatok& a)
{
    TXlsMunkafuzet fuzet(QStringLiteral("Munka1"));
    const QList<int> oszlopok = ExcelExportOszlopok(m, a);
    const int kitoltes = RgbTColorbol(a.ToroltSzin);
    const bool partner = a.Nyilvantartas == TExcelNyilvantartas::Partner;

    struct Oszlop {
        QString Mezo;
        TXlsStilus Stilus;
        bool Szam = false;
        int Eltolas = 0; // the discount is written in hundredths
    };
    // Runs parallel to oszlopok: entry k describes sheet column k and model column oszlopok[k].
    // The title lookup below relies on this.
    QList<Oszlop> t;
    for (const int c : oszlopok) {
        const TNyilvOszlop& o = m.Oszlopok().at(c);
        Oszlop x;
        x.Mezo = o.Mezo;
        x.Szam = Szamszeru(o, m.record());
        x.Stilus.Igazitas = Igazitas(o, x.Szam);
        if (partner && Egyezik(o.Mezo, kKedvezmeny)) {
            x.Stilus.Formatum = QStringLiteral("0.00%");
            x.Eltolas = 2;
        } else if (!partner && o.Tipus == TNyilvOszlop::Fajta::Penz) {
            x.Stilus.Formatum = ExcelPenzFormatum(m.PenzTizedes, m.PenzNev);
        }
        t << x;
    }

    for (int sor = 0; sor < m.rowCount(); ++sor) {
        // Titles and column styles are written along with the first data row, so a list without
        // rows gives a sheet with neither.
        if (sor == 0) {
            for (qsizetype k = 0; k < t.size(); ++k) {
                const int c = static_cast<int>(k);
                fuzet.OszlopStilus(c, {.Igazitas = t.at(k).Stilus.Igazitas});
                fuzet.Szoveg(0, c, m.Oszlopok().at(oszlopok.at(k)).Cim,
                             {.Felkover = true, .Igazitas = t.at(k).Stilus.Igazitas});
            }
        }
        m.SorBetoltese(sor);
        const bool rejtett = m.Ertek(sor, kTorolt).toString().trimmed() == u"T";
        // Sheet row 0 holds the titles, so model row 0 goes to sheet row 1.
        const int r = sor + 1;
        for (qsizetype k = 0; k < t.size(); ++k) {
            const Oszlop& x = t.at(k);
            const int c = static_cast<int>(k);
            // A copy for each cell: the fill and the date format set below must not carry over to
            // the next row.
            TXlsStilus stilus = x.Stilus;
            if (rejtett)
                stilus.Kitoltes = kitoltes;
            const QVariant v = m.Ertek(sor, x.Mezo);
            if (Egyezik(x.Mezo, kTorolt)) {
                const QString s = v.toString();
                if (s.trimmed() == u"T")
                    fuzet.Szoveg(r, c, QStringLiteral("Igen"), stilus);
                else if (v.isNull())
                    fuzet.Ures(r, c, stilus);
                else
                    fuzet.Szoveg(r, c, s, stilus);
                continue;
            }
            // Blank cells still get the style, so the hidden-row fill runs unbroken across the
            // exported columns.
            if (v.isNull() || (x.Szam && v.toString().isEmpty())) {
                fuzet.Ures(r, c, stilus);
                continue;
            }
            if (x.Szam) {
                // A value that cannot be read as a number falls through and is written as text
                // instead of being lost.
                if (const std::optional<double> d = Szam(v, x.Eltolas)) {
                    fuzet.Szam(r, c, *d, stilus);
                    continue;
                }
            }
            if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime) {
                stilus.Formatum = v.metaType().id() == QMetaType::QDate ? QStringLiteral("yyyy.mm.dd")
                                                                        : QStringLiteral("yyyy.mm.dd hh:mm");
                const QDateTime dt = v.toDateTime();
                // Whole days plus the fraction of the day: 18:00 is 64800000 / 86400000 = 0.75. It
                // is stored as a number, and the format set above makes it show as a date.
                fuzet.Szam(r, c,
                           TXlsMunkafuzet::DatumSorszam(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0,
                           stilus);
                continue;
            }
            QString s = v.toString();
            // Line ends are changed in the two note fields only; other text goes out as it is.
            if (Egyezik(x.Mezo, kMegjegyzes) || Egyezik(x.Mezo, kMegjegyzesSzla))
                s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            fuzet.Szoveg(r, c, s, stilus);
        }
    }
    // Comes last, when the titles and values are all in the sheet.
    fuzet.SzelessegIllesztes();
    return fuzet;
}

bool XLSKeszit(const TNyilvModell& m, const TExcelExportAdatok& a, const QString& fajlNev)
{
    // A false from Mentes and a thrown std::exception get different messages. An exception of
    // another type would pass on to the caller.
    try {
        if (!ExcelMunkafuzet(m, a).Mentes(fajlNev)) {
            FigyelmeztetoUzenet(XlsMentesHibaUzenet());
            return false;
        }
    } catch (const std::exception&) {
        FigyelmeztetoUzenet(XlsKeszitesHibaUzenet());
        return false;
    }
    return true;
}

QString XlsMappa(const QString& fajlNev)
{
    QString mappa = QDir::toNativeSeparators(QFileInfo(fajlNev).absolutePath());
    // A file directly in a root folder already gives a path ending in a separator, which must not
    // be doubled.
    if (!mappa.endsWith(QDir::separator()))
        mappa += QDir::separator();
    return mappa;
}

QString XlsMappaBeallitas()
{
#ifdef Q_OS_WIN
    const QString alap = QStringLiteral("C:\\");
#else
    const QString alap = QDir::homePath() + u'/';
#endif
    return GetRegFuggo(true, kSzakasz, kXlsPath, alap);
}

void SetXlsMappaBeallitas(const QString& mappa)
{
    SetRegFuggo(true, kSzakasz, kXlsPath, mappa);
}

QString XlsMentesHibaUzenet()
{
    return QStringLiteral("Az Excel fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is kapcsolódik a "
                          "fájlhoz, vagy nincs jogosultsága a mentéshez!");
}

QString XlsKeszitesHibaUzenet()
{
    return QStringLiteral("Hiba történt az Excel fájl elkészítése közben!");
}

QString XlsMegnyitasKerdes()
{
    return QStringLiteral("Szeretné most megnyitni az XLS táblázatot?");
}
