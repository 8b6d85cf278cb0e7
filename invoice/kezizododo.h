#pragma once
// Invoices written by hand on a numbered paper pad, recorded afterwards (TIPUSINFO 'K'): the
// opening and loading of the window's edit session ("#tempkeziszamla" and its two companions),
// the checks of the typed number, the two validation passes, the save preparation and the final
// save in one unit of work, and the automatic settlement of a new one. Such an invoice is never
// reported, printed or parked: its NAVSTATUS stays empty.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "core/bizonylatrutinok.h"
#include "invoice/szamlaallapot.h"
#include "invoice/szamlabetoltes.h"
#include "invoice/szamlafej.h"

inline const QString JogKeziZododo = QStringLiteral("KEZIZODODO_KEZELESE");
inline const QString KeziUjFelirat = QStringLiteral("Új kézi (számlatömbös) számla rögzítése");
inline const QString KeziModositasFelirat = QStringLiteral("Kézi (számlatömbös) számla módosítása");
// Where the line grid keeps its column layout.
inline const QString KeziTetelRacsKulcs = QStringLiteral("Keziszamla_tetelek");
// The widest number the column holds.
inline constexpr int KeziSzamlaszamHossz = 13;

// The window's edit session: the shared header state on the hand-written tables, and what this
// window adds to it.
struct TKeziSzamla {
    TKeziSzamla() { a.Tablak = KeziSzamlaTablak; }
    TSzamlaAllapot a;         // a.Nyitas.ForrasId: the invoice whose data are loaded
    int ModositandoId = 0;    // the stored hand-written invoice being modified; 0: a new one
    QString EredetiDevizanem; // the currency of the modified invoice as it was opened
};

// What the window shows after the opening.
struct TKeziNyitasEredmeny {
    bool Bezaras = false; // close at once (Cancel, without the discard question)
    QString Felirat;
    TSzamlaListak Listak;
    TSzallitoiProfilMenu ProfilMenu;
    bool UgyfelnevCsakOlvashato = true;
    bool EnterNavigacio = false;
    QString TetelModositasBillentyu; // "[ Enter ]" or "[ Alt+D ]"
};

// Whether the opener may open the window: the right KEZIZODODO_KEZELESE and, for the modifying
// of another user's invoice, the own-document edit right. Tells why not. Throws AdatbazisHiba.
bool KeziZododoNyithato(QSqlDatabase db, int modositandoId);

// The opening and the loading: rules, supplier profiles and the company's address (a missing one
// closes the window), the session's three tables from k.a.Nyitas.ForrasId (emptied when the row
// is missing), the header by case, the currency, the totals and the issuer data. Throws
// AdatbazisHiba.
TKeziNyitasEredmeny KeziZododoMegnyitasa(QSqlDatabase db, TKeziSzamla& k, const TSzamlaFejAblakok& ablakok,
                                         const QDate& ma = QDate::currentDate());

// The typed number as it is stored: line breaks as blanks, trimmed.
QString KeziSzamlaszamNormalizalas(const QString& szam);
// Why the normalised number may not be a hand-written invoice's number; empty when it may.
QString KeziSzamlaszamHiba(const QString& szam);
// The serial of a typed number: the longest ending that reads as a whole number ("BX/0123" 123,
// "12/A" 0, "AB-12" -12).
int KeziSorszam(const QString& szam);
// ZODODOEV from the issue date and ZODODOSORSZAM from the number.
void ZododoEvEsSorszamBeallitas(TSzamlaFej& fej);

// The box a refused check sends the focus to.
enum class KeziMezo {
    Nincs,
    Kiallitonev,
    Zododoszam,
    Arfolyam,
    Ugyfelnev,
    Ugyfeladatok,
    Tetelek,
    Fizmod,
    Devizanem,
};
struct TKeziEllenorzes {
    bool Rendben = true;
    KeziMezo Fokusz = KeziMezo::Nincs;
    int TetelId = 0; // the line the grid goes to
};

// The validation passes: 0 before the save preparation, 1 in the final save. Shows the first
// refusal of each block. Throws AdatbazisHiba.
inline constexpr int KeziEllenorzesElokeszites = 0;
inline constexpr int KeziEllenorzesMentes = 1;
TKeziEllenorzes KeziEllenorzesok(QSqlDatabase db, TKeziSzamla& k, int menet);

// Pass 0, the header's rate, totals, payable, creator and serial, and the header written into the
// session with its lines linked to it. False (after its message) when nothing may follow.
bool KeziAdatmentesElokeszitese(QSqlDatabase db, TKeziSzamla& k, TKeziEllenorzes& e);

// Pass 1 and the one saving unit of work (a modification only while the stored row still has the
// version it was checked with), then the automatic settlement of a new invoice. The stored id,
// 0 when nothing was stored (after its message).
int KeziVeglegesMentes(QSqlDatabase db, TKeziSzamla& k, TKeziEllenorzes& e);

// The texts of the window.
inline const QString KeziTorolveUzenet = QStringLiteral("Ezt a számlát egy másik felhasználó törölte a rendszerből!");
inline const QString KeziMentesTorolveUzenet = QStringLiteral(
    "Ezt a számlát egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
inline const QString KeziMentesModositvaUzenet = QStringLiteral(
    "Ezt a számlát egy másik felhasználó módosította, így a mentés nem lehetséges!");
