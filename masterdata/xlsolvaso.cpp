/*
 * Loads the active sheet of a workbook into a hash keyed by cell name, so later lookups need no
 * open file. Megnyitas takes the values from FreeXL and the number formats from a second pass over
 * the same file, and any failed FreeXL call there ends in XlsHiba. The accessors all go through
 * Cella and convert on demand: Szoveg builds on NyersSzoveg, and Egesz on Szam. Column letters
 * come from one generated list, which also caps the width at 256 columns.
 */
#include "masterdata/xlsolvaso.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <freexl.h>

#include "core/ablakmemoriaszoveg.h"
#include "core/szovegrutinok.h"
#include "masterdata/xlsformatum.h"

namespace {

constexpr int kMaxOszlop = 256;

// Both indexes are 0-based: row 11, column 0 gives "A12". The column must lie inside the letter
// list, which the cap in Megnyitas ensures.
QString CellaNev(int sor, int oszlop)
{
    static const QStringList betuk = XlsOszlopBetuk();
    return betuk.at(oszlop) + QString::number(sor + 1);
}

// A real as a person would write it: no exponent, no trailing zeros.
QString ValosSzoveg(double d)
{
    QString s = QString::number(d, 'f', 10);
    // Zeros go only while a point remains, so 12.5000000000 becomes "12.5" and 100.0000000000
    // becomes "100", not "1".
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    // A tiny negative such as -0.00000000001 rounds to "-0.0000000000" and would otherwise be left
    // with a sign.
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

// The Hungarian short date, as a date cell reads when taken as text.
QString DatumSzoveg(const QString& iso, TXlsCella::Fajta tipus)
{
    if (tipus == TXlsCella::Fajta::Datum) {
        const QDate d = QDate::fromString(iso, Qt::ISODate);
        // Text that does not parse is handed back as it came rather than lost.
        return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd.")) : iso;
    }
    if (tipus == TXlsCella::Fajta::DatumIdo) {
        const QDateTime d = QDateTime::fromString(iso, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss")) : iso;
    }
    return iso;
}

} // namespace

QStringList XlsOszlopBetuk()
{
    QStringList betuk;
    QString b = ExcelOszlopKovetkezo(QString());
    // Each name is derived from the one before; the loop ends at 256 names or when no successor is
    // given.
    while (betuk.size() < kMaxOszlop && !b.isEmpty()) {
        betuk << b;
        b = ExcelOszlopKovetkezo(b);
    }
    return betuk;
}

int XlsOszlopIndex(const QString& betuk)
{
    static const QStringList mind = XlsOszlopBetuk();
    // Blanks and case do not matter: " ab " gives 27, as "Z" is 25 and "AA" is 26.
    return mind.indexOf(betuk.trimmed().toUpper());
}

TXlsMunkalap TXlsMunkalap::Megnyitas(const QString& fajlnev)
{
    const QString hibaSzoveg = QStringLiteral("A táblázat nem olvasható: %1").arg(fajlnev);
    const void* kezelo = nullptr;
    const QByteArray ut = QFile::encodeName(fajlnev);
    if (freexl_open(ut.constData(), &kezelo) != FREEXL_OK) {
        // A failed open may still have set the handle, and the guard below does not exist yet.
        if (kezelo)
            freexl_close(kezelo);
        throw XlsHiba(hibaSzoveg);
    }
    // Closes the handle on every way out from here on, the throws included.
    struct Bezaro {
        const void* k;
        ~Bezaro() { freexl_close(k); }
    } bezaro{kezelo};

    unsigned int sorok = 0;
    unsigned short oszlopok = 0;
    if (freexl_select_active_worksheet(kezelo, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(kezelo, &sorok, &oszlopok) != FREEXL_OK)
        throw XlsHiba(hibaSzoveg);

    const TXlsFormatumok formatumok = TXlsFormatumok::Fajlbol(fajlnev);
    TXlsMunkalap lap;
    lap.m_sorok = static_cast<int>(sorok);
    // Wider sheets are cut here, since CellaNev has no letters beyond the list.
    lap.m_oszlopok = std::min<int>(oszlopok, kMaxOszlop);
    for (unsigned int r = 0; r < sorok; ++r) {
        for (int c = 0; c < lap.m_oszlopok; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(kezelo, r, static_cast<unsigned short>(c), &v) != FREEXL_OK)
                throw XlsHiba(hibaSzoveg);
            TXlsCella cella;
            switch (v.type) {
            case FREEXL_CELL_INT: cella = {TXlsCella::Fajta::Egesz, QString::number(v.value.int_value)}; break;
            case FREEXL_CELL_DOUBLE: cella = {TXlsCella::Fajta::Valos, ValosSzoveg(v.value.double_value)}; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: cella = {TXlsCella::Fajta::Szoveg, QString::fromUtf8(v.value.text_value)}; break;
            case FREEXL_CELL_DATE: cella = {TXlsCella::Fajta::Datum, QString::fromUtf8(v.value.text_value)}; break;
            case FREEXL_CELL_DATETIME:
                cella = {TXlsCella::Fajta::DatumIdo, QString::fromUtf8(v.value.text_value)};
                break;
            case FREEXL_CELL_TIME: cella = {TXlsCella::Fajta::Ido, QString::fromUtf8(v.value.text_value)}; break;
            // This continues the column loop: the cell is not stored, and Cella later reports it
            // as Ures.
            default: continue;
            }
            cella.Formatum = formatumok.Formatum(static_cast<int>(r), c);
            lap.m_cellak.insert(CellaNev(static_cast<int>(r), c), cella);
        }
    }
    return lap;
}

TXlsCella TXlsMunkalap::Cella(const QString& cim) const
{
    // A name that was never stored yields a default cell, whose type is Ures.
    return m_cellak.value(cim.toUpper());
}

bool TXlsMunkalap::SzazalekSzam(const QString& cim) const
{
    const TXlsCella c = Cella(cim);
    // Text such as "10%" does not count, only a numeric cell with a percentage format.
    return (c.Tipus == TXlsCella::Fajta::Egesz || c.Tipus == TXlsCella::Fajta::Valos)
           && XlsSzazalekFormatum(c.Formatum);
}

std::optional<QString> TXlsMunkalap::NyersSzoveg(const QString& cim) const
{
    const TXlsCella c = Cella(cim);
    switch (c.Tipus) {
    case TXlsCella::Fajta::Ures: return std::nullopt;
    // Stored reals use a point, while text shows the decimal comma: "12.5" becomes "12,5".
    case TXlsCella::Fajta::Valos: return QString(c.Ertek).replace(u'.', u',');
    case TXlsCella::Fajta::Datum:
    case TXlsCella::Fajta::DatumIdo: return DatumSzoveg(c.Ertek, c.Tipus);
    default: return c.Ertek;
    }
}

std::optional<QString> TXlsMunkalap::Szoveg(const QString& cim) const
{
    const std::optional<QString> s = NyersSzoveg(cim);
    if (!s)
        return std::nullopt;
    // A cell holding only blanks gives an empty string, which differs from the nullopt of an empty
    // cell.
    return SortoresekCsereje(*s).trimmed();
}

std::optional<Decimal> TXlsMunkalap::Szam(const QString& cim) const
{
    const TXlsCella c = Cella(cim);
    if (c.Tipus == TXlsCella::Fajta::Egesz || c.Tipus == TXlsCella::Fajta::Valos)
        return Decimal::Parse(c.Ertek);
    if (c.Tipus != TXlsCella::Fajta::Szoveg)
        return std::nullopt;
    QString s = c.Ertek.trimmed();
    // Thousands may be grouped with plain or no-break blanks; "1 000" is parsed as "1000".
    s.remove(u' ');
    s.remove(QChar(0x00A0));
    return Decimal::Parse(s);
}

std::optional<long long> TXlsMunkalap::Egesz(const QString& cim) const
{
    const std::optional<Decimal> d = Szam(cim);
    // A real 3.0 passes, because ValosSzoveg has already stored it as "3"; 12.5 gives none.
    if (!d || d->Tizedesjegyek() != 0)
        return std::nullopt;
    return d->ToInt64();
}

QString XlsFajlEllenorzes(const QString& fajlnev)
{
    if (fajlnev.trimmed().isEmpty())
        return XlsNincsFajlUzenet;
    if (!QFile::exists(fajlnev))
        return QStringLiteral("A megadott fájl nem található!");
    const QString nagy = fajlnev.toUpper();
    if (nagy.right(4) != QStringLiteral(".XLS")) {
        // Four characters leave no room for the dot, so "adat.xlsx" is compared as "XLSX".
        if (nagy.right(4) == QStringLiteral("XLSX"))
            return QStringLiteral("A megadott fájl nem XLS, hanem XLSX formátumú!\rNyissa meg az állományt egy "
                                  "táblázatkezelőben és a Mentés másként funkciót használva mentse le a táblázatot "
                                  "hagyományos XLS formátumban!");
        return QStringLiteral("A megadott fájl nem Excel (XLS) formátumú!");
    }
    return {};
}
