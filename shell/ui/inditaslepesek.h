#pragma once
// The start-up's user login and company choice, called by the main window before it first shows.
#include <QString>
#include <functional>

class QWidget;

// What the two steps need from the main window. Empty members take the defaults.
struct InditasAblakok {
    QWidget* Szulo = nullptr;
    // The splash window's text.
    std::function<void(const QString&)> Statusz;
    // Shows the login window in the mode ("FELHASZNALOK" or "CEGEK"); true on OK. Default: the
    // modal TBejelentkezesForm.
    std::function<bool(const QString& belepesTipus)> Bejelentkezes;
    // The company record dialog for the first company; the saved company's id, 0 when cancelled.
    // Default: the modal TCegekModForm for a new company.
    std::function<int()> ElsoCegLetrehozasa;
    // The header links "Cégek karbantartása" and "Cég kiválasztása".
    std::function<void(bool lathato)> CegKarbantartasLink;
    std::function<void(bool lathato)> CegValasztasLink;
};

// Logs the user in: the only active user without a password silently, else through the login
// window. False (the program ends) when no user may log in ("A program futtatásához legalább 1
// felhasználó rögzítése szükséges!"), the window was cancelled, or the users cannot be read.
bool FelhasznaloBelepes(const InditasAblakok& ablakok);

// Chooses the company: the only allowed one directly, one of two or more through the window;
// without any, the administrator (user 1) creates the first company, anybody else is told
// "Nincs jogosultsága belépni a programba!". True when Main().AktualisCegId names the company.
bool CegValasztas(const InditasAblakok& ablakok);
