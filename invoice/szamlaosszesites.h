#pragma once
// The invoice window's line grid apart from its widgets: the totals of the lines and the
// footer texts, the payable amount, the order of the lines (moving one, rebuilding all), the
// lock of the lines taken over from an earlier invoice, what the line actions may do in each
// opening mode, and the row colours.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "core/decimal.h"
#include "core/mainallapot.h"
#include "invoice/bizonylatkiallittetel.h"
#include "invoice/bizonylattetel.h"
#include "invoice/szamlaallapot.h"

struct TSzamlaOsszesen {
    Decimal Netto;
    Decimal Afa;
    Decimal Brutto;
    Decimal Fizetendo;
    Decimal Mennyiseg;    // only when every line has the same unit
    QString Mee;          // that unit; empty for mixed units
    bool Szamolt = false; // false while the loading holds the totals back: nothing below is set
    int TetelSzam = 0;
    // The footer of the grid, under the name, quantity, unit, net, VAT and gross columns.
    QString NevLablec;
    QString MennyisegLablec;
    QString MeeLablec;
    QString NettoLablec;
    QString AfaLablec;
    QString BruttoLablec;
};

// The payable amount of a gross total: forint paid in cash is cash-rounded, forint paid
// otherwise is rounded to the forint decimals, any other currency pays the gross itself.
Decimal FizetendoSzamitas(const QString& deviza, bool keszpenz, const Decimal& brutto, int forintTizedes);

// The totals of the session's lines, written into the header buffer (NETTO, AFA, BRUTTO,
// FIZETENDO); nothing (the header's totals as they are) while a.OsszesitesTiltva. The sums are
// rounded once, at the total decimals of the header's currency; the payment method's cash mark
// decides the payable. Throws AdatbazisHiba.
TSzamlaOsszesen CalcOsszesen(QSqlDatabase db, TSzamlaAllapot& a);

// The fixed orders the lines can be rebuilt in.
enum class TetelRendezes {
    FejIdId,  // source document, then its line order
    TermekNev // by name
};

// Rebuilds the session's line table in that order (new ids, FEJID 0); with nullasTorles lines of
// quantity 0 are dropped. All or nothing. Throws AdatbazisHiba.
void TablaTetelSorrendAllitas(QSqlDatabase db, TetelRendezes rendezes, bool nullasTorles);
// The same inside the caller's own unit of work (a merge that must succeed or fail whole).
void TablaTetelSorrendAllitasTranzakcioban(QSqlDatabase db, TetelRendezes rendezes, bool nullasTorles);

// ---------------------------------------------------------------------------------------------
// Line actions

// What the line actions may do in the window's opening mode: a cancelling invoice has no line
// actions at all; neither it nor a modifying invoice may reorder or re-price its lines, which
// would give the locked history lines new ids.
struct TTetelMuveletek {
    bool UjTetel = true;
    bool Modositas = true;
    bool Masolas = true;
    bool Torles = true;
    bool Egyeb = true; // the "Egyéb" button and its menu
    bool Sorrend = true;
    bool Kedvezmeny = true;
    bool operator==(const TTetelMuveletek&) const = default;
};
TTetelMuveletek TetelMuveletek(const TSzamlaAllapot& a);

// True for a line taken over from the base invoice: it may be neither modified nor deleted.
bool TetelZarolt(const TSzamlaAllapot& a, int tetelId);

inline const QString ZaroltModositasUzenet = QStringLiteral("Számla előzmények miatt ez a tétel nem módosítható!");
inline const QString ZaroltTorlesUzenet = QStringLiteral("Számla előzmények miatt ez a tétel nem törölhető!");
inline const QString TetelTorlesKerdes = QStringLiteral("Biztos benne, hogy törölni szeretné ezt a tételt?");

// How the line-item editor is to be opened: a new line (prefilled from MasolandoId when that
// is not 0) or the line ModositandoId.
struct TTetelHivas {
    bool Uj = true;
    int MasolandoId = 0;
    int ModositandoId = 0;
    bool operator==(const TTetelHivas&) const = default;
};

// The editor call of "Új tétel"; none when the mode offers no new lines.
std::optional<TTetelHivas> TetelHivasUj(const TSzamlaAllapot& a);
// "Másolás": a new line prefilled from the current one; none without a current line.
std::optional<TTetelHivas> TetelHivasMasolas(const TSzamlaAllapot& a, int aktualisId);
// "Módosítás" (also Enter and double click in the grid): a new line when there are no lines,
// the current line unless it is locked (then the refusal is shown and nothing is opened) or gone.
// Throws AdatbazisHiba.
std::optional<TTetelHivas> TetelHivasModositas(QSqlDatabase db, const TSzamlaAllapot& a, int aktualisId);

// What the line-item editor is opened with for the call: the header's currency and its decimals,
// the buyer, the rate box and the EU tax numbers of the session's split address. Throws
// AdatbazisHiba.
TTetelSzerkesztesAdatok SzamlaTetelSzerkesztesAdatok(QSqlDatabase db, const TSzamlaAllapot& a, const TTetelHivas& h);

// "Törlés": a locked line is refused; any other is deleted after the question (title
// "Törlés (" + its name + ")", No by default) and the totals follow. True when deleted.
// Throws AdatbazisHiba.
bool TetelTorlesMuvelet(QSqlDatabase db, TSzamlaAllapot& a, int aktualisId);

enum class TetelIrany { Fel, Le };

// Moves the line one place up or down; its new id, which also becomes the current line, and
// the totals follow. 0 when nothing moved: the first line up, the last line down, fewer than
// two lines, a failure (the table then as it was) or a mode that does not reorder.
int BizonylatTetelSorrendAllitas(QSqlDatabase db, TSzamlaAllapot& a, int tetelId, TetelIrany irany);

// ---------------------------------------------------------------------------------------------
// Grid

// Where the grid keeps its column layout.
inline const QString TetelRacsKulcs = QStringLiteral("Zododozas_tetelek");

struct TTetelOszlop {
    QString Mezo;
    int Szelesseg = 0; // characters
    QString Felirat;
    bool Lathato = true;
    QString Utan; // a column the stored layout does not name goes right after this one
};
// The grid's columns in their default order, shown by the company settings (net or gross unit
// price, VTSZ, product code). Throws AdatbazisHiba.
QList<TTetelOszlop> TetelRacsOszlopok(QSqlDatabase db);
// The column after which a shown column goes when a stored layout does not name it: the unit
// prices after the discount, VTSZ and product code after the name; empty for the others.
QString TetelOszlopHelye(const QString& mezo);

// A row of the grid: the line and the short name of its VAT rate (empty without a rate row).
struct TTetelRacsSor {
    TBizonylatTetel Tetel;
    QString AfaKulcs;
};
// The session's lines (tempTabla) in ID order, the order of the printed invoice. Throws AdatbazisHiba.
QList<TTetelRacsSor> TetelRacsSorok(QSqlDatabase db, const QString& tempTabla = TempSzamlaTetel);

enum class TetelSorSzinezes {
    Alap,        // the grid's own colours
    Kijelolt,    // a selected cell: the system's highlight colours
    AktualisSor, // black on the user's current-line colour
    Zarolt,      // a history line: black on silver
};
struct TTetelSorSzin {
    TetelSorSzinezes Mod = TetelSorSzinezes::Alap;
    TColor Hatter = 0;
    TColor Betu = 0;
    bool operator==(const TTetelSorSzin&) const = default;
};
// The colours of a row of the grid (the current line is a.AktualisSorId).
TTetelSorSzin TetelSorSzine(const TSzamlaAllapot& a, int sorId, bool kijeloltCella);
// The grid's row changed: the new current line is kept; true when the grid must be repainted
// (the current-line colour is not white).
bool TetelSorValtas(TSzamlaAllapot& a, int ujId);
