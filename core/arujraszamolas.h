#pragma once
// Recomputing prices with the program's rounding: every product's unit prices when the
// home currency's unit-price decimals or the gross-price mode change, and an open
// document's lines when its currency changes.
#include <QSqlDatabase>
#include <QString>
#include "core/decimal.h"

// Rounds every product's three price pairs to the decimals (gross mode: the gross price
// rounded, the net from it; otherwise the net rounded, the gross from it) and raises their
// BUILDNO; with tizedesekMentese the home currency's TIZEDESEAR is set too. All in one
// transaction: on any failure nothing changes, "Az egységárak újraszámítása nem sikerült!"
// is shown and the answer is false. Products without a VAT rate row keep their prices.
bool TermekArakUjraszamitasa(QSqlDatabase db, bool bruttoMod, int egysegarTizedes, bool tizedesekMentese);

// Converts the lines of a document's temporary line table by the factor (the ratio of the
// two exchange rates). tetelTipus "BEJOVOZODODOTETEL" converts incoming-invoice lines (no
// price before discount); any other kind the issued documents' lines. All lines or none: on
// any failure (a zero quantity included) every line keeps its values, "A tételek automatikus
// átváltása nem sikerült! Kézi átváltás szükséges!" is shown and the answer is false.
bool TetelAfaUjraszamitas(QSqlDatabase db, const QString& tetelTipus, const QString& tempTabla, int egysegarTizedes,
                          int osszegTizedes, const Decimal& szorzo);

// The price hint of a line editor: the newest invoice line of the product (by id, or by name
// for id 0) sold to the partner, with its discount or surcharge and the price before it.
// "Nincs megjeleníthető árinformáció!" when there is none; empty when the read fails.
void UtolsoArInformacio(QSqlDatabase db, int ugyfelId, int termekId, const QString& termekNev, QString& szoveg);
