#pragma once
// One line of a document being edited: the columns every line table shares (invoice, hand-
// written invoice, quote, pro forma, delivery note, certificate), read from and written to the
// editing window's temporary line table.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/decimal.h"

struct TBizonylatTetel {
    int Id = 0;
    int FejId = 0;
    int TermekId = 0; // 0: a freely typed line
    QString TermekNev;
    QString TermekKod; // NULL when empty
    QString Vtsz;      // NULL when empty
    QString Mee;
    Decimal Mennyiseg;
    Decimal Kedvezmeny; // percent; negative: surcharge
    Decimal OrigEgysegarNetto;
    Decimal OrigEgysegarBrutto;
    Decimal EgysegarNetto;
    Decimal EgysegarBrutto;
    Decimal Netto;
    Decimal Afa;
    Decimal Brutto;
    int AfaKod = 0;
    QString Megjegyzes; // NULL when empty
    int ArkategId = 0;
    std::optional<int> NavCaseId; // invoice lines only; NULL otherwise
    bool operator==(const TBizonylatTetel&) const = default;
};

// The temporary line tables of the six document windows, by their names in the program
// ("#tempszamlatetel" ...). Only these may be passed as tempTabla below.
inline const QString TempSzamlaTetel = QStringLiteral("#tempszamlatetel");
inline const QString TempKeziSzamlaTetel = QStringLiteral("#tempkeziszamlatetel");
inline const QString TempArajanlatTetel = QStringLiteral("#temparajanlattetel");
inline const QString TempDijbekeroTetel = QStringLiteral("#tempdijbekerotetel");
inline const QString TempSzallitolevelTetel = QStringLiteral("#tempszallitoleveltetel");
inline const QString TempTeljigazolasTetel = QStringLiteral("#tempteljigazolastetel");

// The table's name in SQL ("tempszamlatetel"); throws AdatbazisHiba for a name not in the list.
QString TetelTablaSqlNev(const QString& tempTabla);

// The columns above, comma-separated, for statements that copy lines set-wise; with NAVCASEID
// only for the invoice line tables.
QString BizonylatTetelOszlopok(bool navCaseId);

// Every line in ID order (the line order of the document). Throws AdatbazisHiba.
QList<TBizonylatTetel> TetelekBetoltese(QSqlDatabase db, const QString& tempTabla);
// One line; none when it is gone. Throws AdatbazisHiba.
std::optional<TBizonylatTetel> TetelBetoltese(QSqlDatabase db, const QString& tempTabla, int id);
// Appends the line under a new ID (the table's identity; Id of the argument is ignored) and
// answers that ID. Throws AdatbazisHiba.
int TetelBeszurasa(QSqlDatabase db, const QString& tempTabla, const TBizonylatTetel& tetel);
// Writes every column of the line with that Id; false when the line is gone. Throws AdatbazisHiba.
bool TetelModositasa(QSqlDatabase db, const QString& tempTabla, const TBizonylatTetel& tetel);
// Deletes the line; false when it was gone. Throws AdatbazisHiba.
bool TetelTorlese(QSqlDatabase db, const QString& tempTabla, int id);
