#pragma once
// Entering a company: its database becomes the company connection, the schema is brought to
// this program's build, the company's basics go into the login state and the main window is set
// up for the company. The same routine serves the start-up and the company switch.
#include <QSqlDatabase>
#include <QString>
#include <functional>

class QWidget;

// What company entry asks of the main window. Every member may be left empty.
struct CegbelepesAblak {
    QWidget* Ablak = nullptr; // disabled while the progress window shows
    // The company caption's full text (also its hint); the window fits it beside its title.
    std::function<void(const QString& felirat)> CegnevFelirat;
    // The settings warning box: shown when the company has no address yet.
    std::function<void(bool lathato)> BeallitasFigyelmeztetes;
    // Visibility and layout of the header links (see FejlecLinkekLathatosaga).
    std::function<void()> ModulFuggoEljaras;
    // The hand-written invoice menu item.
    std::function<void(bool lathato)> KeziZododoMenu;
    // The petty-cash button by the company setting.
    std::function<void()> HazipenztarOnOff;
    // The information panel; recomputed by the window when shown.
    std::function<void(bool lathato)> InfoPanel;
    // The company's PDF export settings.
    std::function<void()> PdfExportBeallitasok;
    // The daily rate download, forced at entry.
    std::function<void(bool kenyszeritett)> AutomatikusArfolyamLetoltes;
    // The update check, run when the company database is newer than the program.
    std::function<void()> FrissitesKereses;
};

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

// Loads the company basics from the company connection into the login state: quantity decimals,
// home currency name and decimals (DEVIZANEM 1), menu and button visibility, the print setting.
// False when the home currency is missing ("A fő devizanem nem található!"): the program must
// end. An unreadable currency row is told and work goes on with "HUF" and no decimals.
bool AlabeallitasokEGYSZERIBetoltese(const CegbelepesAblak& ablak);

// Enters the company Main().AktualisCegId. False (after its message) when the company row is
// missing, its database cannot be reached or created, or its schema check fails; the callers end
// the program then.
bool Cegbelepes(const CegbelepesAblak& ablak);
