#pragma once
// The look of the company's printed documents: font, emphasis of line names and notes, grid,
// line numbers, quantity total, framed header, header on every page and two colours, all
// company settings read by the document layouts.
#include <QSqlDatabase>
#include <QStringList>

#include "shell/beallitaspanellogika.h"

// The keys in the order they are written; colours are the decimal text of $00BBGGRR.
const QList<TBeallitasKulcs>& StilusKulcsok();

inline const QString BizonylatFontKulcs = QStringLiteral("Bizonylat font name");
inline const QString TetelnevVastagKulcs = QStringLiteral("Tételnév vastag kiemelés");
inline const QString MegjegyzesDoltKulcs = QStringLiteral("Tétel megjegyzés italic");
inline const QString SatirSzinKulcs = QStringLiteral("Bizonylat nyomtatás brush");
inline const QString FizetveSzinKulcs = QStringLiteral("Fizetve pecsét color");

// The check boxes, key and caption, in their order.
const QList<TValasztek>& StilusJelolok();

// The font shown of the installed ones: the stored one, else "Palatino Linotype", else the
// first; empty when none is installed.
QString StilusBetutipus(const QStringList& telepitett, const QString& tarolt);

// The save: neither emphasis ticked is refused with its message (false, nothing written);
// otherwise every key in one transaction.
bool StilusMentese(QSqlDatabase ceg, const TBeallitasErtekek& ertekek);

inline const QString StilusKiemelesUzenet = QStringLiteral(
    "Esztétikai okok miatt a dőlt betűs megjegyzést csak akkor kapcsolhatja ki, ha a tétel elnevezés kiemelése "
    "vastag betűs!");
