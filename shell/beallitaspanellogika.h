#pragma once
// The common ground of the settings panels: a panel is a table of keys, each a company setting
// (BEALLITASOK) or a value of this computer and user (section "Beállítások" of the user scope),
// with its default. Values travel between the logic and the window as texts by key; combo
// boxes map their items to stored texts by a list with the item an unknown text shows.
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

// The section of the user scope that holds the machine values.
inline const QString GepiBeallitasSzakasz = QStringLiteral("Beállítások");

struct TBeallitasKulcs {
    QString kulcs;
    QString alap;
    // A value of this computer and user instead of a company setting.
    bool gepi = false;
    // The user-scope section of a machine value kept elsewhere than GepiBeallitasSzakasz.
    QString szakasz = {};
    // Where the value is kept: empty for a company setting.
    QString Szakasz() const
    {
        if (!gepi)
            return {};
        return szakasz.isEmpty() ? GepiBeallitasSzakasz : szakasz;
    }
};

using TBeallitasErtekek = QMap<QString, QString>;

// Every key's stored value, a missing one giving its default. Throws AdatbazisHiba when a
// read fails.
TBeallitasErtekek BeallitasErtekekBetoltese(QSqlDatabase ceg, const QList<TBeallitasKulcs>& kulcsok);

// The company keys of the table in its order, in one transaction: a failed write shows "A
// beállítást (<key>) nem sikerült elmenteni!" and leaves every key as it was. True when all
// were written. A key missing from the values is written with its default.
bool CegesErtekekMentese(QSqlDatabase ceg, const QList<TBeallitasKulcs>& kulcsok, const TBeallitasErtekek& ertekek);
// The same writes inside the caller's unit of work; false at the first failed key (told).
bool CegesErtekekIrasa(QSqlDatabase ceg, const QList<TBeallitasKulcs>& kulcsok, const TBeallitasErtekek& ertekek);
// The machine keys of the table.
void GepiErtekekMentese(const QList<TBeallitasKulcs>& kulcsok, const TBeallitasErtekek& ertekek);

// A check box's stored text.
inline QString Jelzo(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// The items of a combo box: caption and stored text; an unknown stored text shows the item
// at alapIndex.
struct TValasztek {
    QString felirat;
    QString ertek;
};
struct TValasztoLista {
    static TValasztoLista Keszites(std::initializer_list<std::pair<const char16_t*, const char16_t*>> elemek,
                                   int alapIndex);
    QList<TValasztek> elemek;
    int alapIndex = 0;
    QStringList Feliratok() const;
    int Index(const QString& ertek) const;
    // The stored text of the item; an index out of range gives the item at alapIndex.
    QString Ertek(int index) const;
};
