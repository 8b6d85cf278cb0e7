#pragma once
// The handling settings of this computer and user: what Enter does, the offers of searches and
// filters, window behaviours, the backup reminder and the automatic backup; beside them the
// company's permission of the Windows function that scrolls inactive windows.
#include <QSqlDatabase>

#include "core/mainallapot.h"
#include "shell/beallitaspanellogika.h"

// The keys in the order they are written; the defaults that depend on the machine (the
// picture preview is on at the server machine, the backup folder is under the program's
// folder) come from the login state.
QList<TBeallitasKulcs> KezelesKulcsok(const MainAllapot& m);

inline const QString NavigalasKulcs = QStringLiteral("Navigálás");
inline const QString TermekSzuresKulcs = QStringLiteral("Termék szűrés megtartása");
inline const QString AutMentesKulcs = QStringLiteral("Automatamentés programból");
inline const QString AutMentesHelyKulcs = QStringLiteral("Automatamentés útvonal");
inline const QString EgerGorgetesKulcs = QStringLiteral("MOUSEWHEELROUTINGCHECK");

// The check boxes of the group "Egyéb", key and caption, in their order.
const QList<TValasztek>& KezelesJelolok();

// The combo boxes of the group "Felajánlások".
const TValasztoLista& TermekFelajanlasLista();
const TValasztoLista& SzuresMezoLista();
const TValasztoLista& SzuresIdoszakLista();
// "Kikapcsolva", then "1 naponta" to "31 naponta", stored as the item's index.
const TValasztoLista& MentesFigyelmeztetesLista();
const TValasztoLista& AutMentesLista();
const TValasztoLista& AutMentesFajlokLista();

// The save: while the wheel-routing box is to be ticked now (enabled and ticked) the question
// comes first and No ends the save with nothing written (false). Then every machine value,
// the login state's Enter navigation and product filter memory, and the company key.
bool KezelesMentese(QSqlDatabase ceg, const TBeallitasErtekek& ertekek, bool egerGorgetesUj);

inline const QString EgerGorgetesKerdes = QStringLiteral(
    "FIGYELEM!\r\n\r\nAz \"Inaktív ablakok görgetése rámutatásakor\" Windows funkció engedélyezését nem javasoljuk, "
    "mivel ez lehetővé teszi olyan letiltott ablakokhoz történő hozzáférést bármely alkalmazásban, ami szándékosan "
    "van letiltva! Abban az esetben, ha engedélyezi ezt a funkciót, úgy részlegesen elveszíti a garanciát a "
    "programra vonatkozóan! A beállítás elmentését követően Ön elveszíti a jogát, hogy az ehhez köthető "
    "programrészek működése kapcsán bármikor is reklamációval éljen, mivel ez a beállítás a program abnormális "
    "működéséhez vezethet és akár veszélyezteti az Ön adatainak biztonságát, konzisztenciáját!\r\n\r\nBiztos "
    "benne, hogy engedélyezi ezt a funkciót? (Ez a beállítás nem visszavonható és nem ajánlott!)");
inline const QString AutMentesHelyInfo = QStringLiteral(
    "A hely megváltoztatásához a megnyíló ablakban jelölje ki az automatikus mentések új helyét, majd kattintson a "
    "Megnyitás gombra!");
