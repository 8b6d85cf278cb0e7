#pragma once
// The invoice window's state apart from its widgets: how it was opened, the header being
// edited (written to the session's header row before every step that reads the tables) and the
// window's own fields that the loading, the header rules, the line grid, the numbering and the
// save share. The window shows these values and writes the user's edits back into them.
#include <QDate>
#include <QString>

#include "core/decimal.h"
#include "invoice/szamlamunkamenet.h"

// How the invoice window was opened.
enum class KiallitasMod {
    Uj = 0,         // new invoice, copy, parked draft, conversion
    Beszamitas = 1, // offset of an earlier (advance) invoice
    Storno = 2,     // cancelling invoice
    Modosito = 3,   // modifying (correcting) invoice
};

struct TSzamlaNyitas {
    int ForrasId = 0;
    QString ForrasTipus; // empty, or one of the four source documents (szamlamunkamenet.h)
    KiallitasMod Mod = KiallitasMod::Uj;
    QString ForrasIdLista; // "(12,15)"; empty: ForrasId alone
};

struct TSzamlaAllapot {
    TSzamlaNyitas Nyitas; // the loading may empty the source when it is gone
    // The session's tables; the hand-written invoice window works on its own, without pads.
    TMunkamenetTablak Tablak = SzamlaTablak;
    bool KeziSzamla() const { return Tablak.Tetel == TempKeziSzamlaTetel; }
    TSzamlaFej Fej;       // the header row being edited
    int MentettId = 0;

    // Loading
    bool BetoltesFolyamatban = false;
    bool OsszesitesTiltva = false;
    bool KiallitoBetoltesFolyamatban = false;
    bool AzonnaliBezarasKert = false;
    bool FelretettZododoForras = false;
    bool ForrasElotagKell = false;
    QString ForrasElotag;
    bool EredetiNavErintett = false;
    QDate EredetiTeljesites;
    int UtolsoElozmenyTetelId = -1; // lines up to this id are locked history lines
    int ElozmenyTetelSzam = 0;
    QDate ForrasDatum; // performance date offered by the source documents; null when none

    // Notes and templates
    QString SzarmaztatasSzoveg;
    QString BeszamitottZododok; // "|AB2024/00017|"
    QString GeneraltMegjegyzes;
    QString SablonFelsoSzoveg;
    int SablonId = 0; // the chosen note template; 0 none
    // The notes' font, a company setting.
    QString MegjegyzesBetutipus = QStringLiteral("Trebuchet MS");
    QString ForrasEgyebInfo;

    // Header
    QString SzallitasiCimFelirat;
    QString AdoszamFelirat;
    QString EUAdoszamFelirat;
    QString ArfolyamSzabaly = QStringLiteral("KELT");
    QString TeljesitesSzabaly = QStringLiteral("ESEDEKESSEG");
    QString ElozoDevizanem;
    bool ArfolyamRogzitesTiltott = false;
    int SzallitoiProfilId = 0;      // 0 company data, > 0 a supplier profile, -1 issuer data left as loaded
    Decimal Arfolyam;               // the rate box; written into Fej.Arfolyam by the save preparation
    bool PenznemValaszthato = true; // the currency group
    bool EszamlaTipus = false;      // the invoice type box is on "E-számla"
    bool TipusValaszthato = false;  // the invoice type box is shown ("MIXED")
    QDate KeltMinimum = QDate(2009, 1, 1);
    bool KeltCsakOlvashato = false;

    // Line grid
    int AktualisSorId = 0; // the grid's current line, for its colour

    // Pads and numbering
    int BizonylattombId = 0;      // the chosen pad
    bool TombValaszthato = false; // more than one invoice pad: the pad link is shown
    TSzamlaFej IrtFej;            // the header as the save road last wrote it into the session
    bool MentesKeszpenz = false;  // the payment method as the save preparation read it:
    bool MentesAutoKiegy = false; // cash, and settled at once
};
