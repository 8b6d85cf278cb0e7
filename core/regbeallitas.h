#pragma once
// Settings outside the databases: per-user values (user scope) and installation values
// (system scope), INI files under the vendor and program names, a group per section.
#include <QString>

// Points QSettings at the folders in ZODODO_SETTINGS_DIR when it is set (tests, portable
// installs): "<dir>/user" for the per-user values, "<dir>/system" for the installation values.
void BeallitasHelyekBeallitasa();
// The user and installation settings in <dir>/user and <dir>/system.
void BeallitasHelyekMappaban(const QString& dir);

// perUser true: the user's own settings; false: the installation's. An empty section
// addresses the program key itself, where the installation values stand.
QString GetRegFuggo(bool perUser, const QString& section, const QString& name, const QString& defaultValue);
// Writes a text value, creating the section; a failure (no right to write) is silent.
void SetRegFuggo(bool perUser, const QString& section, const QString& name, const QString& value);

// The file that holds the user's (perUser) or the installation's values.
QString RegFajlNev(bool perUser);

// The same in the settings of another program of the maker (organisation and application as
// QSettings names them; the companions keep theirs under their own organisation).
QString GetRegFuggoProgramban(const QString& szervezet, const QString& program, bool perUser, const QString& section,
                              const QString& name, const QString& defaultValue);
void SetRegFuggoProgramban(const QString& szervezet, const QString& program, bool perUser, const QString& section,
                           const QString& name, const QString& value);

// The build number of a version text: what follows the last "." as a decimal integer; 0
// when that part is not a number.
int GetBuildSzam(const QString& version);
// This computer's name as the system reports it (callers upper-case it to compare).
QString GetAktualisGepNev();
// The temporary folder with a trailing separator.
QString GetTempUtvonal();
// The folder of the per-user settings files (created when missing).
QString FelhasznaloiBeallitasMappa();

// Desktop mouse-wheel routing switch: true when the stored value is 2.
bool GetEgergorgoIranyitas();
void SetEgergorgoIranyitas();
