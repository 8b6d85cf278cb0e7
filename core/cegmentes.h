#pragma once
// Backup and restore of the program's databases as a backup file set: a company backup
// ".grm" (also "._grm"), the system backup ".grs" and the information file ".gri" beside each.
// The server's own dump tools do the work (pg_dump -Fc, pg_restore), started without a shell
// and given the password through their environment. No window: the maintenance window, the
// automatic backup at exit and the unattended backup program all call these routines and show
// what they answer.
//
// A restore never destroys before it is safe: the backup goes into a new database, is checked,
// and only then takes the old one's place by renaming; a full restore checks every listed file
// before it touches any database.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// Where a backup or restore runs.
struct MentesKornyezet {
    // The cluster's maintenance database, as a login that may create, rename and drop databases.
    QSqlDatabase szerver;
    // The system database (CEGEK).
    QSqlDatabase rendszer;
    // The name of the system database.
    QString rendszerAdatbazis;
    // This program's version (four numbers, the last the build).
    QString programVerzio;
    // Folder of pg_dump and pg_restore; empty: the installation's server programs.
    QString binMappa;
};

// The content of an information file.
struct MentesInformacio {
    QString ProgramTipus;
    QString ProgramNeve;
    QString ProgramVerzio;
    bool Rendszeradatbazis = false;
    QString MentettCegNeve;
    QString AdatbazisEredetiNeve;
    QString MentesDatuma;
    // The lines of [Cégek] as written ("Fajl1=..."), in order.
    QStringList CegSorok;
    QString MasterDbVersion;
    QString DbVersion;
};

// The information file beside a backup file: "._gri" for a "._grm", else ".gri" in place of
// the last four characters.
QString GriFajlNev(const QString& mentesFajl);

// The information file as written to disk: INI text in code page 1250, CR LF line ends, the
// keys of a company or a system backup in their order.
QByteArray GriTartalom(const MentesInformacio& info);
// Reads the information file's text; keys are found in any letter case.
MentesInformacio GriErtelmezes(const QByteArray& tartalom);

// The file-safe form of a company name in backup file names: its first 50 characters with
// the characters no file name may hold replaced; never "..".
QString MentesCegnevResz(const QString& cegnev);
// The names that the save dialogs propose.
QString CegMentesJavasoltNev(const QString& cegnev);
inline const QString RendszerMentesJavasoltNev = QStringLiteral("ZELMORAVIT Lendvor rendszerállomány mentés.grs");

// Whether a database name is one that this program gives a company: the program's prefix and
// ASCII letters and digits only, not the system database.
bool CegAdatbazisNevSzabalyos(const QString& nev, const QString& rendszerAdatbazis);

// What a routine answers: success, and the messages to show in order (a success may carry a
// warning, too).
struct MentesEredmeny {
    bool siker = false;
    QStringList uzenetek;
};

// Progress of a long run: the text of the step, the position and the number of steps (0: no
// bar).
using MentesJelzo = std::function<void(const QString& uzenet, int pozicio, int lepesek)>;

// The companies in the order of the maintenance window's list. Throws AdatbazisHiba.
struct MentettCeg {
    int Id = 0;
    QString Cegnev;
    QString Adatbazis;
};
std::vector<MentettCeg> MentendoCegek(QSqlDatabase rendszer);
// The file names of the companies of a full backup, in the order given: the name part, the
// suffix and ".grm"; a name that two companies would share gets the company's ID too, so no
// company's file overwrites another's.
QStringList TeljesMentesCegFajlNevek(const std::vector<MentettCeg>& cegek, const QString& utotag);

// Backs one database up into fajlNev and writes its information file. rendszer: the system
// database with the company list, fajlUtotag following each company's name in the list (a
// full backup passes "_" and the date digits); otherwise the company cegId, whose last backup
// time and row version are updated after success. Both files are written in a folder readable
// only by this user and moved into place at the end, so a failure leaves no file under the
// chosen names. The messages are those of the failure (or the warning of a success).
MentesEredmeny AdatbazisMentes(const MentesKornyezet& k, const QString& fajlNev, bool rendszer,
                               const QString& fajlUtotag, int cegId);

// Full backup: the system database into grsFajl, then every company into the same folder under
// TeljesMentesCegFajlNevek; stops at the first failure.
MentesEredmeny TeljesMentes(const MentesKornyezet& k, const QString& grsFajl, const QDate& datum,
                            const MentesJelzo& jelzo = {});

// What checking a backup found.
struct VisszatoltesEllenorzes {
    bool rendben = false;
    QString hiba; // the warning when not rendben (empty: the user said no)
    MentesInformacio info;
};

// Checks a backup's information file: present and of this program, not made by a newer
// build, and for a system backup a name and a list of company files that stay inside the
// backup's folder.
VisszatoltesEllenorzes MentesInformacioEllenorzese(const MentesKornyezet& k, const QString& fajlNev, bool rendszer);

// The question to ask before a company's backup is restored onto another company; empty when
// the names agree.
QString MasCegMenteseKerdes(const MentesInformacio& info, const QString& kivalasztottCegnev);

// Restores a company backup onto the company cegId (its own database name, whatever database
// the backup came from). The caller has closed its own connection to that database.
MentesEredmeny CegVisszatoltes(const MentesKornyezet& k, const QString& fajlNev, int cegId);

// A checked full-system backup: the files, the current databases that it replaces.
struct TeljesVisszatoltesTerv {
    QString grsFajl;
    MentesInformacio info;
    struct CegFajl {
        QString fajl;      // full path inside the backup's folder
        QString adatbazis; // database named by its information file (a key, checked later)
    };
    std::vector<CegFajl> cegFajlok;
    QStringList jelenlegiAdatbazisok; // company databases of the current system
};

// Checks a full-system backup before anything changes: its information file, every listed
// company file (present, its information file, readable to its end). Reads the current
// company list. On failure tervKi is left unset and the answer names the file.
MentesEredmeny TeljesVisszatoltesEllenorzese(const MentesKornyezet& k, const QString& grsFajl,
                                             TeljesVisszatoltesTerv& tervKi);

// Restores the checked full-system backup: each database into a new one, checked, then all of
// them take the places of the current system and companies in one step; the current ones are
// dropped afterwards. Any failure before that step leaves the current databases as they were.
// The caller has closed its own connections to the system and company databases.
MentesEredmeny TeljesVisszatoltes(const MentesKornyezet& k, const TeljesVisszatoltesTerv& terv,
                                  const MentesJelzo& jelzo = {});

// Reads the whole dump to its end (pg_restore --list, then a full read): false when the file
// is missing, damaged or cut short.
bool MentesFajlEllenorzes(const MentesKornyezet& k, const QString& fajl);
