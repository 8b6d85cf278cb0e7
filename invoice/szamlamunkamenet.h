#pragma once
// The invoice window's working copy: the header row, the lines and the split address in three
// temporary tables of the company connection. Nothing here touches the stored invoice tables
// except to read them; only the final save and parking write ZODODO, ZODODOTETEL and CIMBONTAS.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/decimal.h"
#include "invoice/bizonylattetel.h"

inline const QString TempSzamla = QStringLiteral("#tempszamla");
inline const QString TempSzamlaCimbontas = QStringLiteral("#tempszamlacimbontas");
inline const QString TempKeziSzamla = QStringLiteral("#tempkeziszamla");
inline const QString TempKeziSzamlaCimbontas = QStringLiteral("#tempkeziszamlacimbontas");

// The three tables of a session: the invoice window's, or the hand-written invoice window's own.
struct TMunkamenetTablak {
    QString Fej;
    QString Tetel;
    QString Cimbontas;
};
inline const TMunkamenetTablak SzamlaTablak{TempSzamla, TempSzamlaTetel, TempSzamlaCimbontas};
inline const TMunkamenetTablak KeziSzamlaTablak{TempKeziSzamla, TempKeziSzamlaTetel, TempKeziSzamlaCimbontas};

// The source documents an invoice can be made from; each is also its header table's name, its
// line table being the name followed by "tetel".
inline const QString ForrasSzallitolevel = QStringLiteral("SZALLITOLEVEL");
inline const QString ForrasDijbekero = QStringLiteral("DIJBEKERO");
inline const QString ForrasArajanlat = QStringLiteral("ARAJANLAT");
inline const QString ForrasTeljigazolas = QStringLiteral("TELJIGAZOLAS");
// True for an empty kind (an invoice or nothing) and for the four names above, in any case.
bool ForrasTipusErvenyes(const QString& forrasTipus);

// "(12,15)" or "12, 15" as ids; none when any part is not a positive whole number (so a list
// read back from a stored text never reaches SQL unchecked). The empty text is the empty list.
std::optional<QList<int>> IdListaErtelmezes(const QString& lista);
// "(12,15)".
QString IdListaSzoveg(const QList<int>& idk);

// Every column of ZODODO. Empty texts of nullable columns are stored as NULL; a null date is
// NULL (only KIEGYENLITES may be).
struct TSzamlaFej {
    int Id = 0;
    QString ZododoSzam;
    int ZododoEv = 0;
    int ZododoSorszam = 0;
    QString KiallitoNev;
    QString KiallitoAdatok;
    int UgyfelId = 0;
    QString UgyfelNev;
    QString UgyfelAdatok;
    int FizmodKod = 0;
    QString FizmodNyomt;
    QDate Kelt;
    QDate Teljesites;
    QDate Esedekesseg;
    QDate Kiegyenlites;
    Decimal Netto;
    Decimal Afa;
    Decimal Brutto;
    Decimal Fizetendo;
    Decimal Kiegyenlitve;
    QString FelsoMegjegyzes; // rich text
    QString AlsoMegjegyzes;  // rich text
    int PeldanySzam = 0;
    QString HivatkozasiSzam;
    QString HivatkozasJelzo; // 'S' cancelling, 'H' modifying, empty
    int BuildNo = 0;
    QString TizedesBeallitasok;
    int LogoId = 0;
    int NyelvElso = 1;
    int NyelvMasod = 1;
    QString Devizanem;
    Decimal Arfolyam = Decimal::FromUnits(1, 0);
    int Csoport1 = 0;
    QString TipusInfo = QStringLiteral("G"); // 'G' issued, 'F' parked draft, 'K' hand-written
    QString FelhasznaloNev;
    QString SzallitoKeszult;
    QString EgyebInfo;
    QString FizetvePecset;
    std::optional<int> NavStatus;
    QString EzododoFile;
    QString Kikuldve;
    bool operator==(const TSzamlaFej&) const = default;
};

// Drops the three tables when they exist (on closing the window, and before a new session).
void SzamlaMunkamenetTorlese(QSqlDatabase db, const TMunkamenetTablak& t = SzamlaTablak);

// A fresh session: the three tables are dropped and made again with the columns of ZODODO,
// ZODODOTETEL and CIMBONTAS, each ID an identity of its own that continues above the copied
// rows. zododoId > 0 copies that stored invoice, its lines and its split address (FEJTIPUS 'S');
// 0 makes them empty. Answers whether the header was found. Throws AdatbazisHiba.
bool SzamlaMunkamenetLetrehozasa(QSqlDatabase db, int zododoId, const TMunkamenetTablak& t = SzamlaTablak);

// A fresh session for a conversion: the header and the split address empty, the lines those of
// the source documents (kind forrasTipus, ids forrasIdk), with their own ids, NAVCASEID empty.
// Throws AdatbazisHiba, also for a kind not in the list.
void ForrasMunkamenetLetrehozasa(QSqlDatabase db, const QString& forrasTipus, const QList<int>& forrasIdk);

// The header row of the session; none while it is not written yet. Throws AdatbazisHiba.
std::optional<TSzamlaFej> SzamlaFejBetoltese(QSqlDatabase db, const TMunkamenetTablak& t = SzamlaTablak);
// Writes the header as the session's one row: the row with its Id is replaced; with Id 0 a new
// row is added and Id set to the identity it got. Throws AdatbazisHiba.
void SzamlaFejMentese(QSqlDatabase db, TSzamlaFej& fej, const TMunkamenetTablak& t = SzamlaTablak);
