#pragma once
// Message boxes. The logic libraries report through these routines; the window library
// installs the real boxes at start-up, tests install a recorder.
#include <QString>
#include <functional>

enum class UzenetTipus { Figyelmeztetes, Informacio, Hiba, Kerdes };

// The button of a question that Enter presses. A question whose Yes loses data defaults to No.
enum class AlapValasz { Igen, Nem };

// Shows a box and, for a question, answers whether the user said yes.
using UzenetMegjelenito
    = std::function<bool(UzenetTipus tipus, const QString& cim, const QString& szoveg, AlapValasz alap)>;

// Installs the displayer; returns the previous one.
UzenetMegjelenito SetUzenetMegjelenito(UzenetMegjelenito m);

// What a warning or error box says when it is given an empty text.
inline const QString UresUzenetHelyett = QStringLiteral("Ismeretlen hiba történt!");

// Warning box (callers pass the title "Figyelmeztetés", the default).
void FigyelmeztetoUzenet(const QString& szoveg, const QString& cim = QStringLiteral("Figyelmeztetés"));
// Information box (title "Információ" by default).
void InformacioUzenet(const QString& szoveg, const QString& cim = QStringLiteral("Információ"));
// Error box titled "Hibaüzenet" (the global error handler's title). Neither box is ever
// empty: a blank text shows UresUzenetHelyett.
void HibaUzenet(const QString& szoveg);
// Yes/No question with its own title; true for Yes.
bool IgenNemKerdes(const QString& cim, const QString& szoveg, AlapValasz alap = AlapValasz::Igen);
