#pragma once
// The rules of the print preview and of its printer settings dialog without their widgets:
// the page selection and its text, the zoom steps and their memory, the edits of the dialog's
// fields, its confirm checks and how its choices land on the report.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/report/riport.h"
#include "core/report/riportfestes.h"
#include "core/report/riportoldal.h"

// --- page selection -------------------------------------------------------------------------

enum class OldalValasztas { Osszes, Aktualis, Resz };

struct OldalValasztasMezok {
    OldalValasztas Valasztas = OldalValasztas::Osszes;
    QString Tol; // "Rész:" first page
    QString Ig;  // "Rész:" last page
};

// The dialog's choice for the preview's selection text: empty all pages, a text with "-" a
// range (the trimmed texts before and after the first "-"), any other text the current page.
OldalValasztasMezok OldalValasztasBontasa(const QString& nyomtatandoOldalak);
// The selection text of the choice: empty, the current page's number or "from-to".
QString NyomtatandoOldalakSzovege(const OldalValasztasMezok& mezok, int aktualisOldal);
// The 1-based pages of the selection among the report's pages, in order; every page for an
// empty text. Pages past the end are left out; a range with an empty end runs to that end.
std::vector<int> NyomtatandoOldalSzamok(const QString& nyomtatandoOldalak, int oldalakSzama);
// The model with only the selected pages. Throws RiportHiba when none of them exists.
OldalModell KivalasztottOldalak(const OldalModell& modell, const QString& nyomtatandoOldalak);

// Passes every job on with only the selected pages, for as long as the selection is set.
class OldalValasztoCel : public NyomtatasiCel {
public:
    OldalValasztoCel(NyomtatasiCel& cel, QString nyomtatandoOldalak);
    void Nyomtatas(const OldalModell& modell, const NyomtatoBeallitasok& beallitasok) override;

private:
    NyomtatasiCel& m_cel;
    QString m_oldalak;
};

// --- zoom -----------------------------------------------------------------------------------

enum class ZoomMod { EgeszOldal, OldalSzelesseg, Szazalek100, Szazalek };

// Zooming in adds 10 points unless the zoom is 500 or more; zooming out takes 10 unless it is
// 10 or less. The result when the step is not taken is the zoom itself.
int ZoomNagyitas(int szazalek);
int ZoomKicsinyites(int szazalek);

// "zsWholePage", "zsPageWidth", "zs100Percent", "zsPercentage".
QString ZoomModSzoveg(ZoomMod mod);
std::optional<ZoomMod> ZoomModErtelmezes(const QString& szoveg);

// " (ALLO)" for portrait and " (FEKVO)" for landscape reports, as the value names end.
QString ZoomUtotag(bool fekvo);

struct ZoomBeallitas {
    std::optional<ZoomMod> Mod; // none: the stored text is no zoom mode, the viewer keeps its own
    int Szazalek = 100;
};
// The user's zoom of the orientation ("Beállítások", "PreviewForm Zoomsetting (ALLO)" and
// "PreviewForm ZoomPercentage (ALLO)"; defaults "zs100Percent" and "100"). Only a percentage
// zoom takes the stored percentage; the others zoom 100.
ZoomBeallitas ZoomBeallitasBetoltese(bool fekvo);
// Stores the zoom mode, and for a percentage zoom the percentage.
void ZoomBeallitasMentese(bool fekvo, ZoomMod mod, int szazalek);

// --- the printer settings dialog ------------------------------------------------------------

// What the dialog shows and returns. Printer and tray names as the dialog lists them
// ("Alapértelmezett" for "Default").
struct NyomtBeallMezok {
    QString Nyomtato;
    QString Talca;
    bool Duplex = false;
    QString Peldanyszam;
    QString FelsoMargo; // mm
    QString AlsoMargo;  // mm
    OldalValasztasMezok Oldalak;
};

// The dialog's fields from the report's printer choices and the preview's page selection.
NyomtBeallMezok NyomtBeallMezokRiportbol(const Riport& riport, const QString& nyomtatandoOldalak);

// The printers and trays the dialog offers: "Alapértelmezett" first, then the installed
// printers (the "Screen" device is no printer), each "Default" shown as "Alapértelmezett".
QStringList NyomtatoLista(const QStringList& telepitettNyomtatok);
QStringList TalcaLista(const QStringList& talcak);

// Leaving the copies field: below 1, empty or unreadable becomes "1".
QString PeldanyszamJavitas(const QString& szoveg);
// Leaving a margin field: negative or empty becomes "0".
QString MargoJavitas(const QString& szoveg);
// Leaving a page-number field: 0 or less becomes "1"; empty stays empty.
QString OldalszamJavitas(const QString& szoveg);

// The answer of the confirm step: a refusal (its text and the field to go to), a question to
// ask before closing, or nothing to say; the fields as they are to be returned.
struct NyomtBeallJovahagyas {
    enum class Mezo { Nincs, Oldaltol, Oldalig };
    QString Hiba;
    Mezo HibasMezo = Mezo::Nincs;
    QString Kerdes;
    NyomtBeallMezok Mezok;
};

inline const QString SzelsosegesMargoKerdes = QStringLiteral(
    "A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy elfogadja a beállításokat?");
inline const QString OldalResz1Hiany = QStringLiteral(
    "Kérem, adja meg a nyomtatandó oldalak kezdő és záró oldalszámát is!");
inline const QString OldalReszForditott = QStringLiteral("A kezdő oldalszám nem lehet nagyobb a záró oldalszámnál!");

// "0" page numbers emptied, "Rész:" with both ends empty turned into all pages, a range with
// one end empty or with from > to refused; top and bottom margins over 100 mm together ask.
NyomtBeallJovahagyas NyomtBeallJovahagyasa(NyomtBeallMezok mezok);

// Puts the dialog's choices on the report for this one print: copies, printer and tray
// ("Alapértelmezett" back to "Default"), duplex, collation on; the page selection text of the
// choice goes to nyomtatandoOldalak. The margins are set (both) only when one of them differs
// from the report's; true then, and the report must be laid out again.
bool NyomtBeallAlkalmazasa(Riport& riport, const NyomtBeallMezok& mezok, int aktualisOldal,
                           QString& nyomtatandoOldalak);
