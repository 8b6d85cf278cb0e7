#pragma once
// The real message boxes behind FigyelmeztetoUzenet, InformacioUzenet, HibaUzenet and
// IgenNemKerdes, and the component lookup of a window.
#include <QList>
#include <QString>

class QObject;

// Installs the modal boxes (warning, information, error, Yes/No question) as the program's
// message displayer. While a box is open the mouse shows the arrow; the cursor that was
// shown before comes back when it closes.
void UzenetAblakokTelepitese();

// Every object that the window owns, depth first in creation order: the list that
// GetKomponensIndex counts in.
QList<QObject*> FormKomponensei(const QObject* form);
// Index in FormKomponensei of the first object whose name equals nev regardless of case;
// -1 when none (and for an empty name).
int GetKomponensIndex(const QObject* form, const QString& nev);
