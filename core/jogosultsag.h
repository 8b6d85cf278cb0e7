#pragma once
// Rights are prohibitions: a user may do everything in a company except the functions listed
// for that user and company in JOGOSULTSAGOK (company 0 for functions of no company). The
// administrator, user 1, is never barred. Each test reads the table at the moment of the call.
// A failing read throws AdatbazisHiba to the caller.
#include <QSqlDatabase>
#include <QString>

// Codes that this part of the program decides by; each is an entry of the right-code table
// (core/jogosultsagkodok.h).
inline const QString JogUjZododo = QStringLiteral("ZODODO_UJ");
inline const QString JogZododoFelretesz = QStringLiteral("ZODODO_FELRETESZ");
inline const QString JogSajatMegtekintes = QStringLiteral("USER_OWNVIEW");
inline const QString JogSajatSzerkesztes = QStringLiteral("USER_OWNEDIT");
inline const QString JogSajatTorles = QStringLiteral("USER_OWNDELETE");
inline const QString JogCegBelepes = QStringLiteral("CEG_BELEPES");
inline const QString JogJelszoModositas = QStringLiteral("JELSZO_MODOSITAS");

inline const QString NincsJogosultsagUzenet = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");

// Whether the user may use the function in the company (codes compared upper-case). Unless
// silent, a barred function is told with "Nincs jogosultsága ehhez a funkcióhoz!".
bool JogosultsagEllenorzesCegFelhasznalo(QSqlDatabase rendszer, const QString& kod, int cegId, int felhasznaloId,
                                         bool csendes);
// The same on the system connection.
bool JogosultsagEllenorzesCegFelhasznalo(const QString& kod, int cegId, int felhasznaloId, bool csendes);

// The current user in the current company, never silent.
bool JogosultsagEllenorzes(const QString& kod);

// The own-document rights (USER_OWNVIEW, USER_OWNEDIT, USER_OWNDELETE): a user barred from the
// code may still act on the documents whose creator (FELHASZNALONEV) is the user's own login
// name, compared trimmed and upper-cased. An empty creator is foreign to every restricted user.
bool SajatBizonylatJogosultsag(QSqlDatabase rendszer, const QString& kod, const QString& keszito, bool csendes);
bool SajatBizonylatJogosultsag(const QString& kod, const QString& keszito, bool csendes);

// Whether the current user may start a new invoice or park one: not barred from ZODODO_UJ, or
// not barred from ZODODO_FELRETESZ.
bool UjZododoJogosultsag(QSqlDatabase rendszer, bool csendes);
bool UjZododoJogosultsag(bool csendes);

// The message of a refused own-document right, chosen by the code.
QString SajatBizonylatUzenet(const QString& kod);
