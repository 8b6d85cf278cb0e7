#pragma once
// The start-up before the main window first shows: runs the start-up steps, shows their texts on
// the splash window and the windows they ask for (login window, first company's dialog), and
// sets the main window up for the company entered.
#include <QStringList>

class QCoreApplication;
class QTranslator;
class TMainForm;
class TSplashForm;

// False when a step failed and the program must end (the user has been told why).
bool InditasFuttatasa(TMainForm& foAblak, TSplashForm* splash, const QStringList& argumentumok);

// Qt's own Hungarian texts (standard dialogs, context menus) from Qt's translations folder: the
// translator installed (owned by the application), null when the translations are missing.
QTranslator* QtForditasokTelepitese(QCoreApplication& app);
