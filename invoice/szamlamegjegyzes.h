#pragma once
// Merging identical lines, the upper note that names the source documents or the offset
// invoices, and the note templates of the invoice window.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "invoice/szamlaallapot.h"

inline const QString TetelOsszevonasHibaUzenet = QStringLiteral(
    "A bizonylaton lévő tételek összevonása nem sikerült! Ellenőrizze a tételeket!");

// Merges identical lines of the session (product, name, unit, code, customs number, prices,
// VAT rate, discount and note) into the first of them, recomputing its amounts; then the lines
// are rebuilt by name without zero quantities. All or nothing: a failure warns and leaves the
// lines as they were. True when lines were merged. The header buffer's currency gives the
// decimals.
bool TobbtetelGongyolese(QSqlDatabase db, TSzamlaAllapot& a);

// The note naming the source documents (or, without them, the offset invoices) replaces the
// upper note in the font of the chosen template. Also after a language change. Throws
// AdatbazisHiba when a caption cannot be read.
void SzarmaztatasMegjelenitese(QSqlDatabase db, TSzamlaAllapot& a);

// The previous-invoice note of the offset invoices in a.BeszamitottZododok: "Előzmény számla"
// and the numbers, the caption in the invoice's languages; empty without offset invoices.
// Throws AdatbazisHiba when the caption cannot be read.
QString GenerateElolegszamlaMegjegyzes(QSqlDatabase db, const TSzamlaAllapot& a);

// The note templates of invoices (MEGJEGYSABLON type 'S') in name order.
struct TMegjegyzesSablon {
    int Id = 0;
    QString Megnevezes;
    QString FelsoSablon; // RTF
    QString AlsoSablon;  // RTF
    bool Alapertelmezett = false;
};
QList<TMegjegyzesSablon> MegjegyzesSablonok(QSqlDatabase db);
// The default template's id; 0 when there is none.
int AlapertelmezettMegjegyzesSablon(QSqlDatabase db);

// Whether the template box is shown: more than one template, or a single one that is not the
// default. The box starts on none (a.SablonId 0).
bool SablonValasztasKell(QSqlDatabase db, TSzamlaAllapot& a);

// The template box changed to sablonId: 0 empties both notes; otherwise the upper note takes
// the template's upper text unless it still holds the note the window generated (then only the
// template's font is applied to it), and the lower note the template's lower text.
void SablonValasztas(QSqlDatabase db, TSzamlaAllapot& a, int sablonId);

// The clear button of the template box: when a template is chosen, the source note is no
// longer kept, the box goes to none and both notes are emptied.
void SablonValasztasTorles(QSqlDatabase db, TSzamlaAllapot& a);

// A key typed into the upper note outside the loading: the source note is no longer kept up.
void FelsoMegjegyzesGepeles(TSzamlaAllapot& a);

// A plain note as the stored rich text, in the first font of the template's upper text (the
// window's note font when the template names none).
QString MegjegyzesRtf(const QString& szoveg, const QString& sablonFelsoSzoveg, const QString& betutipus);
