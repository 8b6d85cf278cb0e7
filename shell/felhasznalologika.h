#pragma once
// The rules of the users window and the user dialog apart from their windows: the list of the
// accounts, one account's load, checks and save (with the own-password right), the delete, and
// the own password change. The administrator is user 1: the account that cannot be deleted or
// restricted and whose names stay. Every value reaches SQL as a bound parameter.
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/nyilvforras.h"
#include "core/rekordlekerdezes.h" // VerzioEredmeny

inline constexpr int RendszergazdaFelhasznaloId = 1;
inline constexpr int LoginNevHossz = 30;
inline constexpr int TeljesNevHossz = 50;
inline constexpr int JelszoHossz = 30;

inline const QString FelhasznalokCim = QStringLiteral("Felhasználói fiókok karbantartása");
inline const QString FelhasznaloModositasCim = QStringLiteral("Felhasználói fiók módosítása");
inline const QString UjFelhasznaloCim = QStringLiteral("Új felhasználói fiók rögzítése");

inline const QString RendszergazdaNemTorolhetoUzenet = QStringLiteral(
    "A Rendszergazda felhasználói fiók nem törölhető!");
inline const QString FelhasznaloTorlesKerdes = QStringLiteral(
    "Biztos benne, hogy törölni szeretné ezt a felhasználói fiókot?");
inline const QString FelhasznaloTorlesHibaUzenet = QStringLiteral(
    "Hiba történt a felhasználói fiók eltávolítása közben! A felhasználói fiók törlése nem sikerült!");
inline const QString RendszergazdaNemKorlatozhatoUzenet = QStringLiteral(
    "A Rendszergazda jogosultságai nem korlátozhatóak!");
inline const QString FelhasznaloToroltUzenet = QStringLiteral(
    "Ezt a felhasználói fiókot egy másik felhasználó törölte a rendszerből!");
inline const QString FelhasznaloMentesToroltUzenet = QStringLiteral(
    "Ezt a felhasználói fiókot egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
inline const QString FelhasznaloMentesModositottUzenet = QStringLiteral(
    "A felhasználói fiók adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
inline const QString FelhasznaloMentesHibaUzenet = QStringLiteral(
    "Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!");
inline const QString JelszoModJogMentesHibaUzenet = QStringLiteral(
    "A jelszó módosításra vonatkozó jogosultság elmentése nem sikerült!");
inline const QString HibasJelenlegiJelszoUzenet = QStringLiteral("A jelenlegi jelszó nem megfelelő!");

// The register list of the accounts that are not retired; fields ID, LOGINNAME, FULLNAME (never
// the stored password).
TNyilvForras FelhasznaloListaForras();

// One account as the dialog edits it.
struct TFelhasznaloAdat {
    int Id = 0; // 0: a new account
    QString LoginNev;
    QString TeljesNev;
    int BuildNo = 0;
    // The account may change its own password (no JELSZO_MODOSITAS row in company 0).
    bool JelszoModosithat = true;
};

// The account; none when it is gone (or for id 0). Throws AdatbazisHiba.
std::optional<TFelhasznaloAdat> FelhasznaloBetoltese(QSqlDatabase rendszer, int id);

// Who may edit what in the dialog: the names and the own-password right only the
// administrator, and not on his own account; anybody else only his own password.
struct TFelhasznaloSzerkesztes {
    bool NevekEsJog = false;      // login name, full name and the check box
    bool JelenlegiJelszo = false; // the user edits his own account: the current password first
    bool Szabad = false;          // the logged-in user may open the account at all
};
TFelhasznaloSzerkesztes FelhasznaloSzerkesztes(int bejelentkezettId, int szerkesztettId);

// The field a finding points to.
enum class FelhasznaloMezo { LoginNev, TeljesNev, JelenlegiJelszo, Jelszo };

struct TFelhasznaloHiba {
    FelhasznaloMezo Mezo = FelhasznaloMezo::LoginNev;
    QString Uzenet;
};

// What the dialog typed.
struct TFelhasznaloBevitel {
    QString LoginNev;
    QString TeljesNev;
    QString JelenlegiJelszo;
    QString Jelszo;
    QString JelszoIsmet;
    bool JelszoModosithat = true;
};

// The save's checks in order, stopping at the first; none when the input will do. Names are
// taken trimmed; the names are checked only where the logged-in user may edit them. Throws
// AdatbazisHiba.
std::optional<TFelhasznaloHiba> FelhasznaloEllenorzes(QSqlDatabase rendszer, int bejelentkezettId,
                                                      const TFelhasznaloAdat& betoltott,
                                                      const TFelhasznaloBevitel& bevitel);

struct TFelhasznaloMentesEredmeny {
    VerzioEredmeny Eredmeny = VerzioEredmeny::Mentve;
    int Id = 0;
    // False when the account was saved but its own-password right could not be.
    bool JogMentve = true;
};

// Checks (as above) are the caller's; this writes. A new account is inserted; an existing one is
// written back under its BUILDNO. The password goes in the stored form when typed (a new account
// without one gets an empty value); left empty on an existing account it stays. Names and the
// own-password right change only where FelhasznaloSzerkesztes allows. Throws AdatbazisHiba when
// the account cannot be saved (nothing written); the right is written in a transaction of its
// own afterwards, and its failure only clears JogMentve.
TFelhasznaloMentesEredmeny FelhasznaloMentese(QSqlDatabase rendszer, int bejelentkezettId,
                                              const TFelhasznaloAdat& betoltott, const TFelhasznaloBevitel& bevitel);

// Deletes the account with its rights in every company, in one transaction. The administrator
// is never deleted (false). Throws AdatbazisHiba (nothing deleted).
bool FelhasznaloTorlese(QSqlDatabase rendszer, int id);
