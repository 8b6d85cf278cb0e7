#pragma once
// The rules of the company record dialog, without widgets: the name checks, saving a new company
// or a new name, and creating a new company's database with its schema.
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/adatbazisletrehozas.h" // StatuszKiiro
#include "core/datamodule.h"          // CegRekord
#include "core/rekordlekerdezes.h"    // VerzioEredmeny

inline const QString CegnevHianyzikUzenet = QStringLiteral("Kérem, adja meg a cég nevét!");
inline const QString CegnevFoglaltUzenet = QStringLiteral("Ilyen cégnév már szerepel a nyilvántartásban!");
inline const QString CegTorolveUzenet = QStringLiteral("Ezt a céget egy másik felhasználó törölte a rendszerből!");
inline const QString CegMentesTorolveUzenet = QStringLiteral(
    "Ezt a céget egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
inline const QString CegMentesModositvaUzenet = QStringLiteral(
    "A cég adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
inline const QString CegMentesHibaUzenet = QStringLiteral(
    "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!");

// The connection on which a new company's database is built.
inline const QString CegLetrehozConnectionNev = QStringLiteral("CegLetrehozConnection");

// The message of a name that cannot be saved (empty, or another company's name in any letter
// case); empty when the name will do. The name is taken trimmed. Throws AdatbazisHiba.
QString CegnevHiba(QSqlDatabase rendszer, int modositandoId, const QString& cegnev);

// Stores a new company with a database name of its own; its ID. Throws AdatbazisHiba (also when
// another workstation took the name or the database name at the same moment).
CegRekord UjCegRogzitese(QSqlDatabase rendszer, const QString& cegnev);

// Renames the company when nobody changed or deleted it since it was read (buildNo). Throws
// AdatbazisHiba.
VerzioEredmeny CegAtnevezese(QSqlDatabase rendszer, int id, int buildNo, const QString& cegnev);

// Creates (or reaches) the company's database on the named connection and brings its schema to
// this program's build; feltoltes gives the empty code tables their seed rows. Shows its own
// messages; false on failure, the company row staying saved.
bool CegAdatbazisLetrehozasa(const QString& kapcsolatNev, const QString& adatbazis, bool feltoltes,
                             const StatuszKiiro& kiiro);
