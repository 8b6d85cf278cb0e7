#pragma once
// The invoicing settings: how invoices are issued and printed (company settings), the company
// logo (rows of LOGO, only ever added) and six checks of the invoice editor that belong to
// this computer and user.
#include <QImage>
#include <QList>
#include <QSqlDatabase>
#include <utility>

#include "shell/beallitaspanellogika.h"

// "LOGO megadva", then the company keys in the order they are written, then the six machine
// values.
const QList<TBeallitasKulcs>& ZododozasKulcsok();

inline const QString LogoMegadvaKulcs = QStringLiteral("LOGO megadva");
inline const QString ZododoKelteKulcs = QStringLiteral("Számla kelte állítható");
inline const QString ZododozasiModKulcs = QStringLiteral("Zododozasi mod");
inline const QString ElsoNyelvKulcs = QStringLiteral("Elsődleges nyelv");
inline const QString MasodikNyelvKulcs = QStringLiteral("Másodlagos nyelv");
inline const QString ZododoPeldanyKulcs = QStringLiteral("Számla példányszáma");
inline const QString KeziZododoKulcs = QStringLiteral("Kézi számlák rögzítése");

// The combo boxes of the panel.
const TValasztoLista& TeljesitesAlapLista();
const TValasztoLista& ZododozasiModLista();
const TValasztoLista& EmailFormatumLista();
const TValasztoLista& ArfolyamAlapLista();
const TValasztoLista& DevizasVegosszegLista();
const TValasztoLista& EgysegarLista();

// The languages of the invoice (NYELVEK): id and name, by SORREND then name. Throws
// AdatbazisHiba when the read fails.
QList<std::pair<int, QString>> ZododoNyelvek(QSqlDatabase ceg);

// True when the company has an online-invoice account ("NAVONLINE-USER" not empty).
bool NavFiokVan(QSqlDatabase ceg);

// The logo in force: the picture of the newest LOGO row while "LOGO megadva" is "1"; a null
// image otherwise. Throws AdatbazisHiba when the read fails.
QImage AktualisLogo(QSqlDatabase ceg);
// A picture the logo may be: at most 640 x 480 pixels.
bool LogoMeretRendben(const QImage& kep);

// The end of a save; when it failed, the key of the field to focus (empty: none).
struct TZododozasMentesEredmeny {
    bool Sikeres = false;
    QString HibasKulcs;
};

// The save: copies at least 1, a mode other than paper only with an online-invoice account
// (the messages shown, nothing written); then in one transaction the new logo as a LOGO row
// (Windows BMP) when ujLogo is not null, "LOGO megadva" ("1" while vanLogo) and every company
// key, an empty language written as "1"; then the machine values. A failed logo row shows "A
// LOGO elmentése nem sikerült!" and writes no key.
TZododozasMentesEredmeny ZododozasMentese(QSqlDatabase ceg, TBeallitasErtekek ertekek, bool vanLogo,
                                          const QImage& ujLogo);

inline const QString ZododoPeldanyUzenet = QStringLiteral("A számlát legalább 1 példányban szükséges kiállítani!");
inline const QString EszamlaNavNelkulUzenet = QStringLiteral(
    "Az elektronikus számlázási mód (e-számla) csak a NAV bekötést követően érhető el!");
inline const QString LogoMentesHibaUzenet = QStringLiteral("A LOGO elmentése nem sikerült!");
inline const QString LogoMeretUzenet = QStringLiteral(
    "A LOGO mérete nem haladhatja meg a 640x480 pixel méretet!\nKérem, adjon meg egy másik képet!");
inline const QString LogoReszletUzenet = QStringLiteral(
    "Az előkép ablakban csak a LOGO egy részlete látható, de természetesen a számlán majd a teljes kép látható "
    "lesz!");
inline const QString LogoBetoltesHibaUzenet = QStringLiteral("A kép betöltése nem sikerült!");
