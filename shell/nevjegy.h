#pragma once
// The about box's rules: the server it names and the administrator's change of the data
// source, stored as the installation value "Adatforrás" for the next start.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/mainallapot.h"

// The maker's data shown in the about box (values of the program's own choosing).
struct KeszitoAdatok {
    QString nev;
    QString email;
    QString weboldal;
    QString postacim;
};
KeszitoAdatok NevjegyKeszitoAdatok();

// "Verziószám: " + the program's version.
QString NevjegyVerzioSor(const MainAllapot& a);
// The server machine, followed by "\" and the instance when that is not blank.
QString NevjegyKiszolgalo(const MainAllapot& a);

// Whether the change may begin: only the administrator (user id 1), and not when the command
// line names the data source ("-S..."); then the question. Warnings and the question are shown
// here; true when the edit is to open.
bool KiszolgaloModositasKezdese(int felhasznaloId, const QStringList& argumentumok);

// The data source from the edited text: the first "\\" removed; "\ZELMORAVIT" appended when no
// "\" is left. Empty when the text is blank.
QString AdatforrasSzerkesztettbol(const QString& szoveg);

enum class AdatforrasMentes {
    // The text is the shown one (in any letter case): nothing to store.
    Valtozatlan,
    // Blank: the user is asked for a name.
    Ures,
    // The value could not be stored: the edit stays open.
    Sikertelen,
    // Stored: the program must restart.
    Mentve,
};
struct AdatforrasMentesEredmeny {
    AdatforrasMentes allapot = AdatforrasMentes::Valtozatlan;
    QString adatforras;
};

// Stores the installation value; false when it did not take (no right to write).
bool AdatforrasTarolasa(const QString& adatforras);

// "Mentés" of the edit: checks and stores the text through `tarolo` with the messages of each
// outcome.
AdatforrasMentesEredmeny AdatforrasMentese(const QString& szerkesztett, const QString& mutatott,
                                           const std::function<bool(const QString&)>& tarolo = AdatforrasTarolasa);
