#pragma once
// The general settings of the company: quantity decimals, the defaults of partners and
// products, gross-based pricing (switching it recomputes every product price), the code and
// classification columns, duplicate bans and the names and multipliers of the unit prices.
#include <QSqlDatabase>

#include "shell/beallitaspanellogika.h"

// The keys in the order they are written ("Bruttóár használat" is written last, after the
// recomputation it may need).
const QList<TBeallitasKulcs>& AltBeallKulcsok();

inline const QString MennyisegTizedesKulcs = QStringLiteral("Mennyiség tizedes");
inline const QString BruttoArKulcs = QStringLiteral("Bruttóár használat");
inline const QString AzonosTermekkodKulcs = QStringLiteral("Azonos termékkód tiltás");
inline const QString AzonosTermeknevKulcs = QStringLiteral("Azonos terméknév tiltás");
inline const QString Arszorzo2Kulcs = QStringLiteral("Árszorzó2");
inline const QString Arszorzo3Kulcs = QStringLiteral("Árszorzó3");

// A multiplier as stored: the percentage times 100, rounded (ArszorzoSzazalek reads it back).
QString ArszorzoTarolva(double szazalek);

// The end of a save: the key of the field to focus when it failed (empty: none) and the preset
// of the product register to open on the duplicates ("DUPLA_MEGNEVEZES", "DUPLA_TERMEKKOD").
struct TAltBeallEredmeny {
    bool Sikeres = false;
    QString HibasKulcs;
    QString TermekSzuro;
};

// The save with its checks in order (an empty unit-price name refilled with its default in
// ertekek; a negative multiplier; more than 6 quantity decimals; the gross-pricing question
// while the home currency has fewer than 2 decimals; the duplicate bans), then every key but
// "Bruttóár használat" in one transaction, the accepted suggestion on the home currency, the
// price recomputation when it is needed, and "Bruttóár használat" only when that did not
// fail. The login state's decimals follow what was written.
TAltBeallEredmeny AltBeallMentese(QSqlDatabase ceg, TBeallitasErtekek& ertekek);

inline const QString ArszorzoNegativUzenet = QStringLiteral("Az árszorzó százaléka nem lehet negatív szám!");
inline const QString MennyisegTizedesUzenet = QStringLiteral("A mennyiség tizedesek száma nem haladhatja meg a 6-ot!");
inline const QString AzonosNevUzenet = QStringLiteral(
    "Az azonos szolgáltatás/cikk megnevezés tiltásának bekapcsolása előtt, távolítsa el az azonos megnevezéseket a "
    "nyilvántartásból!");
inline const QString AzonosKodUzenet = QStringLiteral(
    "Az azonos termékkódok tiltásának bekapcsolása előtt, távolítsa el az azonos termékkódokat a nyilvántartásból!");
// The gross-pricing question for the home currency of the name.
QString BruttoArKerdes(const QString& devizaNev);
