#pragma once
// Printed captions in one or two languages (FORDITAS) and the foreign names of master-data
// items (FORDITASTORZS). Language 1 is Hungarian; a document's second language counts only
// when it is positive and differs from the first.
#include <QChar>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>

inline constexpr int MagyarNyelvId = 1;
inline constexpr int NyelvekMaxId = 10;

// The foreign names of one item by language id 1 to 10 (entry 0 and entry 1 are not used).
using TTorzsForditasok = std::array<QString, NyelvekMaxId + 1>;

// The kind letter of payment methods in FORDITASTORZS.TIPUS.
inline constexpr QChar ForditasTipusFizmod = u'F';

// The caption of the number: the first language's text, then " / " and the second's when
// that one is another language and has a row; empty when neither has a row. Throws
// AdatbazisHiba when the read fails.
QString ForditasLekerdezes(QSqlDatabase db, int tag, int elsoNyelv, int masodikNyelv);

// Sets the entries of languages 2 to 10 that have a row; the other entries keep what the
// caller put in them. Throws AdatbazisHiba when the read fails.
void TorzsForditasokBetoltese(QSqlDatabase db, TTorzsForditasok& forditasok, QChar tipus, int forrasId);

// Replaces the item's names by the non-blank entries 2 to 10, in one transaction: all of
// them or none. A failure shows its message (title "Figyelmeztetés") and answers false.
bool TorzsForditasokMentese(QSqlDatabase db, const TTorzsForditasok& forditasok, QChar tipus, int forrasId);
// The same writes inside the caller's own transaction (the save of the item itself), which
// the caller rolls back when this answers false.
bool TorzsForditasokIrasa(QSqlDatabase db, const TTorzsForditasok& forditasok, QChar tipus, int forrasId);

// The item's name to print in the document's languages, the Hungarian name standing for
// language 1 and for an empty result. Throws AdatbazisHiba when the read fails.
QString TorzsForditasLekerdezes(QSqlDatabase db, QChar tipus, const QString& magyarNev, int forrasId, int elsoNyelv,
                                int masodikNyelv);

struct TNyelv {
    int Id = 0;
    QString Megnevezes;
};

// The foreign languages (ids 2 to 10) in display order, then by name. Throws AdatbazisHiba.
QList<TNyelv> IdegenNyelvek(QSqlDatabase db);
