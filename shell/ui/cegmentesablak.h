#pragma once
// The user's side of backup and restore in the company maintenance window: the buttons
// "Mentés" and "Visszatöltés", their menus, the questions, the file dialogs and the progress
// window. The window passes plain values, so these flows need nothing of it but its widget.
#include <QPoint>
#include <QString>
#include <functional>

class QMenu;
class QWidget;

// What the maintenance window hands over.
struct CegMentesHivas {
    QWidget* szulo = nullptr;        // disabled while the work runs
    int cegId = 0;                   // the selected company
    QString cegnev;                  // its name
    int cegekSzama = 0;              // rows of the company list
    std::function<void()> frissites; // reloads the company list
    QPoint menuHelye;                // where the menus pop up (the mouse position)
};

// "Mentés" (Alt+M): only on the server machine; with one company the full backup starts at
// once, otherwise the backup menu pops up.
void MentesGombKezelo(const CegMentesHivas& h);
// "Visszatöltés" (Alt+V): only on the server machine; the restore menu always pops up.
void VisszatoltesGombKezelo(const CegMentesHivas& h);

// The menus, their first item the default; the caller owns them.
QMenu* MentesMenuKeszites(const CegMentesHivas& h);
QMenu* VisszatoltesMenuKeszites(const CegMentesHivas& h);

// The four actions of the menus; true when the work was done.
bool KivalasztottCegMentese(const CegMentesHivas& h);
bool TeljesRendszerMentese(const CegMentesHivas& h);
bool KivalasztottCegVisszatoltese(const CegMentesHivas& h);
bool TeljesRendszerVisszatoltese(const CegMentesHivas& h);

// The file dialogs (tests answer in their place): mentes for a save dialog; an empty answer is
// a cancel.
struct MentesFajlKerdes {
    bool mentes = true;
    QString cim;
    QString mappa;
    QString javasoltNev;
    QString szuro;
    QString kiterjesztes;
};
using MentesFajlValaszto = std::function<QString(QWidget* szulo, const MentesFajlKerdes& kerdes)>;
// Installs the chooser; returns the previous one.
MentesFajlValaszto SetMentesFajlValaszto(MentesFajlValaszto v);

// Ends the program after a restore that replaced the data it runs on (tests record it).
using ProgramLeallito = std::function<void()>;
ProgramLeallito SetProgramLeallito(ProgramLeallito l);
