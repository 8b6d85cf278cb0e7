#pragma once
// Document numbers. Invoices (ZODODO) and delivery notes (SZALLITOLEVEL) are numbered from
// document pads (BIZONYLATTOMB): prefix + year + "/" + a serial of at least five digits,
// counted per pad and year. Quotes, pro forma requests and performance certificates take
// their row id as their number.
//
// A number is taken inside the document's own saving transaction (BizonylatszamKiadas,
// KovetkezoSorszam): the lock it takes holds until that transaction ends, so a second
// workstation waits and then sees the first one's document, and a failed save gives its
// number back with the rollback.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// Pad types.
inline const QString SzamlaTombTipus = QStringLiteral("S");
inline const QString SzallitoTombTipus = QStringLiteral("Z");
// What a pad is offered for.
inline const QString FelajanlasProfil = QStringLiteral("P");
inline const QString FelajanlasDeviza = QStringLiteral("D");
inline const QString FelajanlasFizmod = QStringLiteral("F");

// The next serial of the pad's prefix in the year: the highest serial + 1 of the table's
// documents whose number begins with prefix + year + "/" ("SZALLITOLEVEL" reads delivery
// notes, any other name invoices, of which only those issued by the program count), else the
// opening serial. Throws AdatbazisHiba.
int UtolsoBizonylatszam(QSqlDatabase db, const QString& tabla, int ev, const QString& elotag, int nyitoSorszam);

// prefix + year + "/" + the serial padded to five digits with "0" (a longer one in full).
QString SorszamFormazas(int ev, int sorszam, const QString& elotag);

// The next number of an id-numbered kind (table "ARAJANLAT", "DIJBEKERO", "TELJIGAZOLAS" and
// its column "ID"): the highest + 1, or the company setting "Kezdő sorszám (<table>)" (default
// "1") for the first. Takes the table's numbering lock for the running transaction. Throws
// AdatbazisHiba, also for a start setting that is no number.
int KovetkezoSorszam(QSqlDatabase db, const QString& tabla, const QString& mezo);

// Id of the first pad (in prefix order) that offers the master row (offer type "P", "D" or
// "F"); an empty pad type looks at both kinds. 0 when none. Throws AdatbazisHiba.
int AlapertelmezettBizonylattomb(QSqlDatabase db, const QString& tombTipus, const QString& felajanlasTipus, int id);

// The pad choice of a document editor: its pads and the one it starts with.
struct TBizonylattombMenu {
    struct Tetel {
        int Id = 0;
        QString Felirat;
    };
    QString Fejlec;       // the bold heading item
    QList<Tetel> Tetelek; // in prefix order, at most 255
    int AlapId = 0;       // the default pad, else the first; 0 without pads
};
TBizonylattombMenu BizonylattombMenu(QSqlDatabase db, const QString& tombTipus);

// The caption of a pad in the menu: "A előtag" or "Előtag nélkül", then " (" + note + ")".
QString BizonylattombFelirat(const QString& elotag, const QString& megjegyzes);

// The pad an invoice starts with: the first pad of the menu offered for the issuer's supplier
// profile, then the currency, then the payment method (0: not asked); else the menu's own.
int BizonylattombValasztas(QSqlDatabase db, const TBizonylattombMenu& menu, const QString& tombTipus, int profilId,
                           int devizaId, int fizmodId);

// A number taken for a document.
struct TBizonylatszam {
    int Ev = 0;
    int Sorszam = 0;
    QString Szam; // the formatted number
    QString Hiba; // why no number could be taken; empty when Szam holds one
    bool Rendben() const { return Hiba.isEmpty(); }
};

// The one routine the invoice and delivery-note windows call inside their save transaction
// (AdatbazisTranzakcio on db) for the number of a new document of the pad dated kelt: locks
// the pad's row until the transaction ends, then takes the next serial of its prefix and the
// year of kelt. A pad that is gone or a number that no longer fits the table's number column
// answers Hiba (show it, save nothing). Throws AdatbazisHiba, also when called outside a
// transaction.
TBizonylatszam BizonylatszamKiadas(QSqlDatabase db, const QString& tabla, int tombId, const QDate& kelt);

inline const QString BizonylattombToroltUzenet = QStringLiteral(
    "A bizonylattömböt egy másik felhasználó törölte a rendszerből, így a mentés nem lehetséges!");
// The message when prefix + year + "/" + serial outgrew the number column.
QString BizonylatszamTulHosszuUzenet(const QString& szam, int hossz);
