#pragma once
// The rules of the rights window apart from the window: the company and source-user lists, the
// barred codes of a user in a company, and their save. A box of the window is ticked unless its
// code is barred; only the barred codes are stored. Values reach SQL as bound parameters.
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

inline const QString JogosultsagMentesHibaUzenet = QStringLiteral(
    "Hiba történt a jogosultságok elmentése közben! A beállítások nem lettek elmentve!");
inline const QString JogosultsagValtozasCim = QStringLiteral("Figyelem, az adatok megváltoztak!");
inline const QString JogosultsagValtozasKerdes = QStringLiteral("Szeretné elmenteni az eddig megadott beállításokat?");
inline const QString ForrasFelhasznaloHianyzikUzenet = QStringLiteral(
    "Kérem, adja meg annak a felhasználónak a nevét, akinek a jogosultságait át szeretné venni!");
inline const QString ForrasCegHianyzikUzenet = QStringLiteral(
    "Kérem, válassza ki azt a céget, melyből a jogosultságokat át szeretné venni!");

// An entry of a list: id and name.
struct TJogListaElem {
    int Id = 0;
    QString Nev;
};

// Every company by name. Throws AdatbazisHiba.
QList<TJogListaElem> JogosultsagCegek(QSqlDatabase rendszer);
// The users whose rights may be copied: every account but the administrator's and the retired,
// by full name. Throws AdatbazisHiba.
QList<TJogListaElem> JogosultsagForrasFelhasznalok(QSqlDatabase rendszer);

// The codes barred for the user in the company, upper-case. Throws AdatbazisHiba.
QSet<QString> LetiltottKodok(QSqlDatabase rendszer, int cegId, int felhasznaloId);

// Stores exactly these barred codes for the user in the company, in one transaction (the
// company's earlier rows of the user go). Codes outside the rights window's table are not
// stored. The administrator is never barred: nothing is stored for him. Throws AdatbazisHiba
// (nothing changed), also without a company (0).
void JogosultsagokMentese(QSqlDatabase rendszer, int cegId, int felhasznaloId, const QStringList& letiltottKodok);
