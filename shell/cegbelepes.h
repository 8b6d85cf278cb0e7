#pragma once
// Entering a company: its database becomes the company connection, the schema is brought to
// this program's build and the company's basics go into the login state. The same routine
// serves the start-up and the company switch; it returns what the main window shows for the
// company, and the window applies it in one place.
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/adatbazisletrehozas.h" // StatuszKiiro

// The company caption: the company name, followed by " (" + full name + ")" for every user but
// the administrator (user 1).
QString CegnevFeliratSzoveg(const QString& cegnev, int felhasznaloId, const QString& teljesNev);

// A training company: the caption's text holds "OKTATÁSI VERZIÓ" in any letter case.
bool OktatasiCegFelirat(const QString& felirat);

// The header links the user sees: the administrator (user 1) the company and account
// maintenance, every other user the password change when not barred from JELSZO_MODOSITAS
// (company 0). Throws AdatbazisHiba.
struct FejlecLinkek {
    bool CegekKarbantartasa = false;
    bool FelhasznaloiFiokok = false;
    bool JelszoMegvaltoztatasa = false;
};
FejlecLinkek FejlecLinkekLathatosaga(QSqlDatabase rendszer, int felhasznaloId);

// The company basics the main window shows.
struct CegAlapbeallitasok {
    // False when the home currency is missing: the program must end.
    bool Sikeres = false;
    // The hand-written invoice menu item ("Kézi számlák rögzítése" is "1").
    bool KeziZododoMenu = false;
    // The petty-cash button ("Házipénztár kell", default "1").
    bool Hazipenztar = false;
    // The information panel: the user's choice and the right INFOPULT_MEGTEKINTES.
    bool InfoPanel = false;
};

// The petty-cash button by the company setting "Házipénztár kell". Throws AdatbazisHiba.
bool HazipenztarLathato(QSqlDatabase ceg);

// Loads the company basics from the company connection into the login state: quantity decimals,
// home currency name and decimals (DEVIZANEM 1), the PDF export options, the print setting;
// returns the menu, button and panel visibility. Not Sikeres when the home currency is missing
// ("A fő devizanem nem található!"). An unreadable currency row is told and work goes on with
// "HUF" and no decimals.
CegAlapbeallitasok AlabeallitasokEGYSZERIBetoltese();

// The progress window around the two long steps (connecting, schema check); every member may
// be left empty.
struct CegbelepesFolyamat {
    std::function<void()> kezdet;
    StatuszKiiro uzenet;
    std::function<void()> veg;
};

// What company entry leaves for the main window.
struct CegbelepesEredmeny {
    // False (after its message) when the company row is missing, its database cannot be reached
    // or created, its schema check fails or the home currency is missing; the callers end the
    // program then.
    bool Sikeres = false;
    // The caption's full text (also its hint) and the training flag it carries.
    QString Felirat;
    bool OktatasiCeg = false;
    // The settings warning, shown and marked for the settings button to hide it when the company
    // has no address yet.
    bool BeallitasFigyelmeztetes = false;
    CegAlapbeallitasok Alap;
    // The company reports to the tax authority ("NAVONLINE-USER" is set): the status poll mark.
    bool NavFiokVan = false;
    // The daily rate download, forced at entry.
    bool ArfolyamLetoltes = false;
    // The company database is newer than the program: the update check is wanted.
    bool FrissitesKereses = false;
};

// Enters the company Main().AktualisCegId.
CegbelepesEredmeny Cegbelepes(const CegbelepesFolyamat& folyamat = {});
