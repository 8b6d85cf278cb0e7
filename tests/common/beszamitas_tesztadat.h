/*
 * Writes invoice heads and lines straight into the tables with SQL, so a test can start from
 * stored data without going through the invoice window. A case fills a TaroltSzamla,
 * SzamlaBeszuras stores it and returns the new id, and TetelBeszuras takes that id as fejId to
 * attach lines. Head and line amounts are not compared, so a case that needs matching totals must
 * give them itself.
 */
#pragma once
// Stored invoices and drafts for the tests of offsets, the invoice picker and the parked drafts:
// one row of ZODODO by the fields a case cares about, and its lines.
#include <QDate>
#include <QString>
#include <QVariant>

#include "tests/common/torzs_tesztseged.h"

namespace teszt {

// Amounts are text that PostgreSQL casts to numeric, so they need a decimal point and never pass
// through a double. The defaults fit together: 270 is 27% of 1000.
struct TaroltSzamla {
    QString Szam;
    QString Tipus = QStringLiteral("G");
    int UgyfelId = 0;
    QString UgyfelNev = QStringLiteral("Vevő Bt.");
    QString Deviza = QStringLiteral("Ft");
    QString Tizedes = QStringLiteral("2200");
    QString Netto = QStringLiteral("1000");
    QString Afa = QStringLiteral("270");
    QString Arfolyam = QStringLiteral("1");
    QString Felhasznalo; // empty: NULL
    QString EgyebInfo;   // empty: NULL
    QString HivSzam;     // empty: NULL
    QString HivJelzo;    // empty: NULL
    QDate Kelt = QDate(2024, 6, 1);
    QString Ezododo; // empty: NULL
};

inline QVariant Nullal(const QString& s)
{
    // The null keeps the QString type, so the parameter is still bound as text.
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

inline int SzamlaBeszuras(TorzsKornyezet& k, const TaroltSzamla& s)
{
    // Values bind by position, so the list must follow the placeholders. Netto and Afa recur
    // because gross, payable and settled amounts are each summed in SQL: 1000 and 270 store 1270
    // three times, which makes the invoice fully settled on Kelt. The serial number is 1 for each
    // invoice.
    return k
        .Sql(QStringLiteral(
                 "insert into zododo (zododoszam, zododoev, zododosorszam, kiallitonev, kiallitoadatok, ugyfelid, "
                 "ugyfelnev, ugyfeladatok, fizmodkod, fizmodnyomt, kelt, teljesites, esedekesseg, tizedesbeallitasok, "
                 "nyelvelso, nyelvmasod, devizanem, arfolyam, tipusinfo, netto, afa, brutto, fizetendo, kiegyenlitve, "
                 "kiegyenlites, felhasznalonev, egyebinfo, hivatkozasiszam, hivatkozasjelzo, ezododofile) "
                 "values (?, ?, 1, 'Teszt Kft.', '', ?, ?, '', 2, 'átutalás', ?, ?, ?, ?, 1, 1, ?, ?, ?, ?, ?, "
                 "?::numeric + ?::numeric, ?::numeric + ?::numeric, ?::numeric + ?::numeric, ?, ?, ?, ?, ?, ?) "
                 "returning id"),
             {s.Szam,
              s.Kelt.year(),
              s.UgyfelId,
              s.UgyfelNev,
              s.Kelt,
              s.Kelt,
              s.Kelt,
              s.Tizedes,
              s.Deviza,
              s.Arfolyam,
              s.Tipus,
              s.Netto,
              s.Afa,
              s.Netto,
              s.Afa,
              s.Netto,
              s.Afa,
              s.Netto,
              s.Afa,
              s.Kelt,
              Nullal(s.Felhasznalo),
              Nullal(s.EgyebInfo),
              Nullal(s.HivSzam),
              Nullal(s.HivJelzo),
              Nullal(s.Ezododo)})
        .toInt();
}

// A line of the stored invoice: quantity, net and VAT; gross their sum.
inline int TetelBeszuras(TorzsKornyezet& k, int fejId, const QString& nev, const QString& menny, const QString& netto,
                         const QString& afa)
{
    // Unit prices (100 net, 127 gross) and the discount of 5 are fixed and do not follow the
    // arguments; "500" and "135" store a gross of 635 whatever the quantity.
    return k
        .Sql(QStringLiteral("insert into zododotetel (fejid, termekid, termeknev, mee, mennyiseg, kedvezmeny, "
                            "origegysegarnetto, egysegarnetto, egysegarbrutto, netto, afa, brutto, afakod, navcaseid) "
                            "values (?, 0, ?, 'db', ?, 5, 100, 100, 127, ?, ?, ?::numeric + ?::numeric, 1, 4) "
                            "returning id"),
             {fejId, nev, menny, netto, afa, netto, afa})
        .toInt();
}

} // namespace teszt
