#pragma once
// The save road of the invoice window: the preparation of the edit session, the final save
// in one unit of work (number under lock, header, lines, split address, back-links on the
// source documents, the reporting queue row, the removal of a reopened draft), and the steps
// after the commit (print, reporting, Cashbook relay, change calculator, settlement offer,
// e-mail), each of which may fail without undoing the invoice.
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "core/decimal.h"
#include "invoice/szamlaallapot.h"

// The passes of the validation.
inline constexpr int EllenorzesTeljes = 0;   // before the save preparation; may set NAVSTATUS
inline constexpr int EllenorzesMentes = 1;   // in every attempt of the final save
inline constexpr int EllenorzesElonezet = 2; // before the preview: must change no stored row

// What the closing panel answered on OK.
struct TZaroPanelValasz {
    bool Nyomtatas = false;
    bool Email = false;
};

// The windows and the later subsystems fill these; an empty hook is a step left out (an empty
// validation passes, an empty wait waits one second).
struct TSzamlaMentesHorgok {
    std::function<bool(int menet, bool felretett)> Ellenorzes;
    std::function<void()> Varakozas;
    // The closing panel for an invoice (eszamla: electronic); none when cancelled.
    std::function<std::optional<TZaroPanelValasz>(bool eszamla)> ZaroPanel;
    // The invoice print (id, device "Screen"/"Printer", mode, table "#tempszamla"/"zododo");
    // the confirming preview answers whether the user confirmed, the printer whether it printed.
    std::function<bool(int id, const QString& eszkoz, int mod, const QString& tabla)> Nyomtatas;
    // The reporting run for the invoice (may throw) and the main window's count afterwards.
    std::function<void(int zododoId)> NavFeladas;
    std::function<void()> NavInfopanelFrissites;
    // The Cashbook relay of subsystem 12: true when the service accepted the invoice.
    std::function<bool(int zododoId, const QString& zododoSzam)> CashBookTovabbitas;
    // The change calculator (currency, payable, the currency's total decimals).
    std::function<void(const QString& deviza, const Decimal& fizetendo, int tizedesVeg)> Visszajaro;
    // The e-mail of the stored invoice; it reports its own failure.
    std::function<bool(int zododoId)> EmailKuldes;
};

// The texts of the road.
inline const QString ElokeszitesHibaUzenet = QStringLiteral(
    "Az adatok mentésének előkészítése során hiba lépett fel! A művelet visszavonva!");
inline const QString MentesHibaUzenet = QStringLiteral(
    "A számla mentése során hiba lépett fel! A művelet visszavonva!");
inline const QString NyomtatasHibaUzenet = QStringLiteral(
    "A számla sikeresen el lett mentve, de a nyomtatás nem sikerült!\rAmennyiben elhárította a "
    "nyomtatást akadályozó problémát, úgy a számlát bármikor utólag kinyomtathatja!");
inline const QString NavFeladasHibaUzenet = QStringLiteral("Hiba történt a számla NAV-nak történő feladása kapcsán!");
inline const QString CashBookHibaUzenet = QStringLiteral(
    "A számla Cashbooknak történő feladása nem sikerült!\r\nA számla bármikor utólag feladható a "
    "Főképernyő\\Kimutatások\\Általános feladás könyvelő programoknak menüpontban!");
inline const QString StornoKiegyenlitesKerdes = QStringLiteral(
    "Szeretné, hogy a program automatikusan kiegyenlítettnek tekintse az érvénytelenített számlát, "
    "valamint ezt a számlát?");
inline const QString StornoKiegyenlitesHibaUzenet = QStringLiteral(
    "A számlák automatikus kiegyenlítése nem sikerült, mindkét számla kiegyenlítetlen maradt!");


// What the save reads of a payment method.
struct TFizmod {
    QString Nev;
    bool Keszpenz = false;
    bool AutoKiegy = false;
    bool FizetvePecset = false;
};
// Empty for a payment method that is gone. Throws AdatbazisHiba.
TFizmod FizmodAdatai(QSqlDatabase db, int fizmodId);

// Settles a freshly stored invoice whose payment method (as the preparation read it into
// a.MentesKeszpenz and a.MentesAutoKiegy) settles at once, in a transaction of its own; a
// failure leaves the invoice stored and unpaid.
void AutomatikusKiegyenlites(QSqlDatabase db, const TSzamlaAllapot& a, int zododoId);

// The source marker a parked draft keeps in EGYEBINFO; empty for none.
QString FelretettForrasJelolo(const TSzamlaAllapot& a);

// Validates (pass 0), fills the header columns of the save (rate, totals, payable, paid stamp,
// logo, printed payment method, creator, TIPUSINFO, EGYEBINFO) and writes the header into the
// session with its lines linked to it. False when the validation refused or the write failed
// (after its message).
bool AdatmentesElokeszitese(QSqlDatabase db, TSzamlaAllapot& a, bool felretett, const TSzamlaMentesHorgok& h);

// Stores the prepared session: up to three attempts, one second apart, each renumbering; only
// a clash on the unique number is retried. Issuing settles an automatically settled invoice
// afterwards in a transaction of its own. The new invoice's ID, 0 when nothing was stored.
int VeglegesMentes(QSqlDatabase db, TSzamlaAllapot& a, bool felretett, const TSzamlaMentesHorgok& h);

// The save action: rights, preparation, the closing panel (tovabb false) or the confirming
// preview (tovabb true), the final save and the steps after it. The new ID (also in
// a.MentettId), 0 when nothing was stored.
int SzamlaMentes(QSqlDatabase db, TSzamlaAllapot& a, bool tovabb, const TSzamlaMentesHorgok& h);

// The preview button: prepares the session without storing anything and shows it.
bool SzamlaElonezet(QSqlDatabase db, TSzamlaAllapot& a, const TSzamlaMentesHorgok& h);

// Parks the session as a draft (TIPUSINFO 'F', a draft number, no serial). The draft's ID, 0
// when nothing was stored.
int SzamlaFelretetel(QSqlDatabase db, TSzamlaAllapot& a, const TSzamlaMentesHorgok& h);

// The single send to the Cashbook service: false at once without a message when the company
// has no "Cashbook kulcs"; otherwise the relay runs and a failure shows its message.
bool CashBookfeladasSingleOK(QSqlDatabase db, int zododoId, const QString& zododoSzam, bool folyamatAblak,
                             bool homokora, const std::function<bool(int, const QString&)>& tovabbitas);

// Books the settlement of a cancelling invoice and, only when that succeeded and the base
// invoice is unpaid, of the base invoice too: one transaction, both or neither. False after
// its message when nothing was booked.
bool StornoKiegyenlites(QSqlDatabase db, const TSzamlaAllapot& a, int zododoId);

// One row of the tax authority's exchange log of the invoice (trIndex 0 and empty texts are
// NULL), in the caller's transaction. Throws AdatbazisHiba.
void NAVLOGBejegyzes(QSqlDatabase db, int trIndex, const QString& transactionId, int zododoId, const QString& status,
                     const QString& megjegyzes);
