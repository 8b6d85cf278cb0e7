#pragma once
// Opening the invoice window and loading its edit session: the company settings and rights
// that shape the window, the checks that close it at once, and the copy of the invoice, the
// parked draft or the source documents into the session, by the opening mode.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/bizonylatrutinok.h"
#include "core/bizonylatszam.h"
#include "invoice/szamlaallapot.h"
#include "invoice/szamlafej.h"
#include "invoice/szamlamegjegyzes.h"

inline const QString UjSzamlaFelirat = QStringLiteral("Új számla kiállítása");
inline const QString StornoSzamlaFelirat = QStringLiteral("Érvénytelenítő (storno) számla kiállítása");
inline const QString ModositoSzamlaFelirat = QStringLiteral("Módosító (helyesbítő) számla kiállítása");

// Where the focus goes when the window is ready.
enum class SzamlaFokusz {
    Arfolyam,  // the rate box (its value is 0)
    Ugyfelnev, // a new invoice
    Mentes,    // a cancelling invoice
    Fizmod,    // a conversion
    Tetelek,   // the line grid
    UjTetel,   // the new-line button
};

// An item of a lookup box of the window.
struct TListaElem {
    int Id = 0;
    QString Megnevezes;
};

// The lookup boxes, with the deleted rows hidden except the ones the opened document uses.
struct TSzamlaListak {
    QList<TListaElem> Fizmodok;
    QList<TListaElem> Csoportok; // invoice groups
    QList<TListaElem> Devizanemek;
    QList<TListaElem> Nyelvek;
    QList<TMegjegyzesSablon> Sablonok;
};

// What the window shows after the opening, apart from the state.
struct TSzamlaNyitasEredmeny {
    bool Bezaras = false; // close at once (mrCancel, without the discard question)
    QString Felirat;      // caption and header label
    SzamlaFokusz Fokusz = SzamlaFokusz::UjTetel;
    // Shown once the window is up (modifying invoice); empty: none.
    QString Figyelmeztetes;

    // Fixed by the company settings and the login state
    QString MentesFelirat;        // "&Mentés" (confirmation panel) or "&Tovább" (preview)
    bool ElonezetLathato = false; // preview button, "[ F9 ]"
    bool FelreteszLathato = false;
    bool EnterNavigacio = false;        // modify-line action without shortcut; notes, template box and
                                        // buyer buttons out of the tab order; save not the default button
    QString TetelModositasBillentyu;    // "[ Enter ]" or "[ Alt+D ]"
    bool UgyfelnevCsakOlvashato = true; // the buyer comes from the partner register
    bool SablonValasztasLathato = false;
    TBizonylattombMenu TombMenu;
    TSzallitoiProfilMenu ProfilMenu;
    TSzamlaListak Listak;

    // By mode
    bool TetelMuveletek = true;   // new, modify, copy, delete line (hidden for a cancelling invoice)
    bool UgyfelMuveletek = true;  // new buyer, search, data sheet
    bool FejSzerkesztheto = true; // buyer name and data, payment method, performance and due date
    bool EgyebLathato = true;     // "Egyéb" with "[ F12 ]": offset, discount on all lines, line moves
};

// The seams of the opening to other parts of the program.
struct TSzamlaNyitasHorgok {
    // The next-number check at the tax authority; false closes the window. Empty: passes.
    std::function<bool(QSqlDatabase db)> OnlineKovSorszamEllenorzes;
    // The dialogs of the header rules (the rate prompt of the currency step).
    TSzamlaFejAblakok FejAblakok;
};

// The opening of the window for a.Nyitas: settings, rights and checks, then the loading. On
// Bezaras nothing more is to be done than closing (the session is dropped by the close). Throws
// AdatbazisHiba for a failed read.
TSzamlaNyitasEredmeny SzamlaAblakMegnyitasa(QSqlDatabase db, TSzamlaAllapot& a, const TSzamlaNyitasHorgok& horgok,
                                            const QDate& ma = QDate::currentDate());

// The loading of the edit session alone (the opening calls it after its own steps): the
// session's tables, the header buffer a.Fej (written as the session's header row), the lines by
// mode and the window's fields, the mode's part of e. A modifying or cancelling opening whose
// base invoice is gone, or whose base lines cannot be copied whole, warns and sets e.Bezaras.
// Throws AdatbazisHiba, also for a source kind or id list the window cannot have been given.
void ZododoAdatokBetoltese(QSqlDatabase db, TSzamlaAllapot& a, TSzamlaNyitasEredmeny& e,
                           const TSzamlaNyitasHorgok& horgok, const QDate& ma = QDate::currentDate());

// The base lines of a modifying invoice appended once more, unchanged, after the negated ones:
// all of them in one statement, and true only when exactly vartDarab lines were copied.
bool ModositoTetelekMasolasa(QSqlDatabase db, int zododoId, int vartDarab);

// The supplier-profile menu of an issuing window into menu; false (after the warning) when a
// profile lacks its postcode or the company's billing address or tax number is missing: the
// window then closes at once. Throws AdatbazisHiba.
bool KiallitoAdatokRendben(QSqlDatabase db, TSzallitoiProfilMenu& menu);

// The supplier profile a new document takes: the one remembered for the company when it still
// exists, else the one marked default, else 0 (the company data). Throws AdatbazisHiba.
int AlapertelmezettSzallitoiProfil(QSqlDatabase db);

// The lookup boxes for the opened document (the opening fills them). Throws AdatbazisHiba.
TSzamlaListak SzamlaListakBetoltese(QSqlDatabase db, const TSzamlaNyitas& nyitas);

inline const QString SzamlaElvetesKerdes = QStringLiteral("Biztos benne, hogy nem menti el az adatokat?");
// Whether the window may close: at once when it was not cancelled or is closed by the
// immediate-close timer, else after the discard question (title "Kérdés").
bool SzamlaAblakBezarhato(const TSzamlaAllapot& a, bool megse);
