#pragma once
// Parking the invoice being edited as a draft, and offsetting earlier invoices on it: the
// picker's preset for the buyer, the refusals of an invoice offset already, and the negated
// lines and the note that an accepted pick brings into the edit session.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <utility>

#include "core/szamrutinok.h"
#include "invoice/szamlaallapot.h"
#include "invoice/szamlamentes.h"

inline const QString JogZododoBeszamitas = QStringLiteral("ZODODO_BESZAMIT");
inline const QString JogZododoNyilvBelepes = QStringLiteral("ZODODONYILV_BELEP");

inline const QString FelretetelUzenet = QStringLiteral(
    "A számla piszkozatként félretéve, így annak tartalma a számla lementéséig, nyomtatásáig még módosítható!\r"
    "A félretett számlákat a Számlák áttekintése ablak Egyéb gombján keresztül tudja elérni!");
inline const QString BeszamitasVevoNelkulUzenet = QStringLiteral("A funkció használata előtt válasszon ki egy vevőt!");

// The parking action: the right ZODODO_FELRETESZ, the draft save and its information box. The
// draft's id (also in a.MentettId), 0 when nothing was stored.
int ZododoFelretetel(QSqlDatabase db, TSzamlaAllapot& a, const TSzamlaMentesHorgok& h);

// What the offset presets in the picker for the invoice being edited: the buyer (by id, mode
// 3 "törzsből", or by the exact name, mode 1), only ordinary settled invoices, issued from 1
// January of the year before the invoice's date, with a positive gross total, in its currency,
// and the four decimal settings of the invoice.
struct TBeszamitasElobeallitas {
    int UgyfelId = 0;
    int UgyfelnevSzurmod = 1;
    QString Ugyfelnev; // trimmed
    QDate Kelttol;     // null: open
    QString Bruttoartol = QStringLiteral("1");
    QString Devizanem;
    TizedesBeallitasok Tizedes;
};
TBeszamitasElobeallitas BeszamitasElobeallitas(const TSzamlaFej& f);

// Whether the offset action may open the picker: both rights (with their message) and a buyer
// name (else its warning).
bool BeszamitasInditas(const TSzamlaAllapot& a);

// The marker of the offset invoices that the stored invoice keeps in EGYEBINFO after the source
// marker of a draft, on a line of its own: "BESZAMITOTT|AB2024/00003|AB2024/00007|".
inline const QString BeszamitottJelolo = QStringLiteral("BESZAMITOTT");
// The stored EGYEBINFO of a source marker and the offset list ("|N1|N2|"; empty: none).
QString EgyebInfoOsszeallitas(const QString& forrasJelolo, const QString& beszamitottZododok);
// The stored EGYEBINFO as its source marker and its offset list.
std::pair<QString, QString> EgyebInfoBontas(const QString& egyebInfo);

// The number of the issued invoice that offsets the invoice numbered zododoSzam already (an
// issued invoice that names it in its offset marker and has not been cancelled); empty when
// none. Throws AdatbazisHiba.
QString BeszamitoSzamla(QSqlDatabase db, const QString& zododoSzam);

QString BeszamitasMarSzerepelUzenet(const QString& zododoSzam);
QString BeszamitasMarBeszamitottUzenet(const QString& zododoSzam, const QString& beszamitoSzam);

// The picked invoice taken over: refused with a warning when it is offset on this invoice
// already or by another issued invoice; otherwise its number joins a.BeszamitottZododok, the
// upper note is generated anew unless the user has edited it, and its lines are appended to
// the session negated, in their order. True when the session changed. Throws AdatbazisHiba.
bool BeszamitasAtvetel(QSqlDatabase db, TSzamlaAllapot& a, int zododoId, const QString& zododoSzam);
