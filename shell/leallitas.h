#pragma once
// Leaving a company (at exit or at a company switch): the automatic backup with its daily
// files and their rotation, the reminder of an overdue backup, and the question about invoices
// whose reporting to the tax authority is not finished. No window: the main window asks and
// shows what these answer.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "core/cegmentes.h"

// The user's settings of the shut-down (HKCU "Beállítások").
struct LeallitasBeallitasok {
    bool KilepeskorUzenet = true; // "Program kilépéskor üzenet"
    int AutomataMentesMod = 1;    // "Automatamentés programból": 0 off, 1 daily, 2 at every exit
    QString AutomataMentesMappa;  // "Automatamentés útvonal"
    int MaxFajlok = 5;            // "Automatamentés max fájlok": 0 or less keeps all
    int FigyelmeztetesNap = 7;    // "Mentés figyelmeztetés nap": 0 or less, no reminder
};

// Reads the settings with their defaults; the backup folder defaults to "Automatikus mentés"
// in the program folder.
LeallitasBeallitasok LeallitasBeallitasokBetoltese(const QString& programUtvonal);

// "automata_mentés_zm_gralvinto_<file-safe name>": the start of a company's automatic backup
// files; "_" and the date digits follow.
QString AutomataMentesAlapNev(const QString& cegnev);

// The automatic backup of a company, silent in every failure: only on the server machine and
// when the mode is not 0; the folder is created (one level) when missing; the day's backup is
// made when it is missing or the mode is 2; after a successful backup the daily files beyond
// the kept number are deleted. True when a backup was made.
bool Automatamentes(const MentesKornyezet& k, int cegId, const LeallitasBeallitasok& b, bool szerverGepen,
                    const QDate& ma);

// Rotation: today's file counts first, then day by day back to 365 days ago each day whose
// ".grm" exists; the files of the days beyond the kept number are deleted (".grm" and ".gri").
// Older files are never touched.
void AutomataMentesRotacio(const QString& mappa, const QString& alapNev, const QDate& ma, int megtartott);

// Whether the backup reminder is due: the day of the last backup (day 0 when never) at least
// the given number of days before today.
bool MentesEmlekeztetoEsedekes(const QDateTime& utolsoMentes, const QDate& ma, int napok);

// Who is reminded and how.
enum class MentesEmlekeztetoFajta {
    RendszergazdaMasGepen,  // a warning to back up on the server machine
    RendszergazdaSzerveren, // the question whether to open the maintenance window
    Felhasznalo,            // a warning to tell the administrator
};
// The reminder's text; a null time leaves out the line of the last backup.
QString MentesEmlekeztetoSzoveg(MentesEmlekeztetoFajta fajta, const QString& szerverGepNev,
                                const QDateTime& utolsoMentes);

// The company's last backup: a null time when never; nothing when the row cannot be read.
std::optional<QDateTime> UtolsoMentes(QSqlDatabase rendszer, int cegId);

// The question about n invoices whose reporting is unfinished (n > 0); navJog: the user may
// open them.
QString NavKilepesKerdes(int n, bool navJog);

// The backup environment of the running program: the server connection (connected silently to
// the maintenance database), the system connection and database, the program's version.
// Nothing when the server cannot be reached.
std::optional<MentesKornyezet> ProgramMentesKornyezete();
