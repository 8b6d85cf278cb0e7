#pragma once
// Clause pieces that the outgoing and the incoming invoice filters share: the match modes,
// the id conditions of a partner or product picked from its register, the payment-state
// condition and the check-lists both filter dialogs fill from the same tables.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "core/szuresfeltetel.h"

// Match modes of the text criteria (the item indexes of the dialog's mode combos).
namespace ZododoSzurmod {
inline constexpr int Kezdodik = 0;
inline constexpr int Pontosan = 1;
inline constexpr int Tartalmazza = 2;
inline constexpr int Torzsbol = 3; // the id picked from the partner or product register
// The two modes of the note criteria.
inline constexpr int MegjKezdodik = 0;
inline constexpr int MegjTartalmazza = 1;
} // namespace ZododoSzurmod

// The two bases of the unit-price range.
inline const QString EgysegarFeliratNetto = QStringLiteral("Nettó egységár:");
inline const QString EgysegarFeliratBrutto = QStringLiteral("Bruttó egységár:");

// The caption of the unit-price range in a cleared filter: gross when the company setting
// "Bruttóár használat" (default "0") is not "0".
QString SzuroEgysegarFelirat(QSqlDatabase cegDb);

// The mode a name criterion is compared in: "törzsből:" without a picked id compares the
// name for equality.
int SzuresNevSzurmod(int mod);

// "AND (<oszlop>=<id>) " and the readable line felirat + id + ",".
void SzuresAzonositoFeltetel(QStringList& feltetelek, QStringList& leiras, const QString& oszlop,
                             const QString& felirat, int id);

// A name criterion that a pick from the master register can stand for: the id condition
// (SzuresAzonositoFeltetel) when the opener asks for the id (idSzerint) or the mode is
// "törzsből:" with an id; the name condition when the opener asks for the id or none is
// picked (so idSzerint gives both).
void SzuresTorzsFeltetel(QStringList& feltetelek, QStringList& leiras, bool idSzerint, int id, const QString& idOszlop,
                         const QString& idFelirat, const QString& nev, int mod, const QString& nevOszlop,
                         const QString& nevFelirat);

// The payment states a list admits.
struct TKiegyenlitesAllapotok {
    bool Kiegyenlitett = true;    // settled by the due date
    bool Keskiegyenlitett = true; // settled after the due date
    bool Kintlevoseg = true;      // unsettled, not yet due
    bool LejartKintlevoseg = true;
    bool Tulfizetes = true; // unsettled, overpaid
};

// The payment-state condition on the table of alias (its kiegyenlites, esedekesseg,
// kiegyenlitve and fizetendo columns) at the date ma, nothing when every state is admitted.
// tartozasSzo names the unsettled states in the readable line ("kintlévőség", "tartozás").
void SzuresKiegyenlitesFeltetel(QStringList& feltetelek, QStringList& leiras, const QString& alias,
                                const TKiegyenlitesAllapotok& k, const QDate& ma, const QString& tartozasSzo);

// The check-lists of the invoice filter dialogs: every currency (value and caption the name),
// the live payment methods (value the id), the live document groups of the kind letter with
// "(Üres)". As CsoportListaFeltoltes: on a read error the list stays empty, the error is shown
// and the answer is false.
bool DevizanemSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb);
bool BizonylatFizmodSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb);
bool BizonylatCsoportSzuroLista(QSqlDatabase db, QChar tipus, TSzuresCsopArray& tomb);
