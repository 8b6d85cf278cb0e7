#pragma once
// The product register's filter criteria apart from the dialog: the kept filter state of the
// line editors (TTermekSzuroAdatok), the presets of the main window, and the SQL conditions
// and readable lines of the register.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/szuresfeltetel.h"

// The kept state of the product filter dialog, as the line editors store it between two
// openings of the picker. Texts as shown in the edits; the modes and choices are combo indexes.
struct TTermekSzuroAdatok {
    QString Megnevezes, Termekkod, Vtsz, Mee, Megjegyzes, Megjegyzesszla;
    QString Kodtol, Kodig;
    QString Eartol, Eartol2, Eartol3, Earig, Earig2, Earig3;
    quint8 MegnevezesSzurmod = 0, TermekkodSzurmod = 0, VtszSzurmod = 0, MeeSzurmod = 0;
    quint8 MegjegyzesSzurmod = 1, MegjegyzesszlaSzurmod = 1;
    quint8 NincsKedvezmeny = 2, Statusz = 2, Fenykep = 2;
    bool Kitoltve = false;
};

// Choices of the three combos; the last one of each filters nothing.
inline constexpr int TermekValasztasMind = 2;
QStringList TermekStatuszValasztasok();
QStringList TermekFenykepValasztasok();
QStringList TermekNincsKedvezmenyValasztasok();

// The main window's special lists.
struct TTermekElore {
    // "<id,id,...>|<label>": only these products. Ids that are not whole numbers are dropped.
    QString TermekIdLista;
    bool DuplaMegnevezes = false;
    bool DuplaTermekkod = false;
};

// What the register needs besides the criteria.
struct TTermekSzuresKornyezet {
    bool Brutto = false; // the price ranges compare gross prices
    QStringList ArNevek; // the three price names, without the colon
};

// The cleared state of the dialog's criteria (texts empty, four text modes "kezdődik:", the two
// note modes "tartalmazza:", the combos on their last choice, Kitoltve untouched).
void TermekSzuresTorlese(TTermekSzuroAdatok& a);

// The whole-number ids of an id list text "1,2,3|label" joined by ","; empty when none.
QString TermekIdListaAzonositok(const QString& termekIdLista);

// Appends the register's conditions and readable lines: the special lists first, then the
// criteria in the register's order, the two check-lists and the status; true when anything
// filters.
bool TermekSzuresFeltetelek(const TTermekSzuroAdatok& a, const TSzuresCsopArray& csoportok,
                            const TSzuresCsopArray& afakulcsok, const TTermekElore& elore,
                            const TTermekSzuresKornyezet& k, QStringList& feltetelek, QStringList& leiras);
