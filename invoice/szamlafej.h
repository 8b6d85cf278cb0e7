#pragma once
// The header rules of the invoice window: the buyer from the partner register and its data
// text, the issuer data and supplier profiles, the dates and due-date rules, the payment
// method, the currency with the conversion of the lines and the rate offer.
//
// The window writes its boxes into TSzamlaAllapot before it calls a rule and shows the state
// again afterwards; the split address is the session's row of "#tempszamlacimbontas".
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "core/arfolyammegad.h"
#include "core/cimbontas.h"
#include "invoice/szamlaallapot.h"

// The dialogs the header rules open; the window library provides them.
struct TSzamlaFejAblakok {
    // The exchange-rate prompt; none when the user cancelled it.
    std::function<std::optional<ArfolyamEredmeny>(const ArfolyamKerdes&)> ArfolyamMegadas;
};

// The rules of the rate date and of the performance and due dates, as the settings store them.
inline const QString ArfolyamSzabalyKelt = QStringLiteral("KELT");
inline const QString ArfolyamSzabalyTeljesites = QStringLiteral("TELJESITES");
inline const QString ArfolyamSzabalyKeltElotti = QStringLiteral("KELT-ELOTTI");
inline const QString ArfolyamSzabalyTeljesitesElotti = QStringLiteral("TELJESITES-ELOTTI");
inline const QString TeljesitesSzabalyEsedekesseg = QStringLiteral("ESEDEKESSEG");
inline const QString TeljesitesSzabalyKelt = QStringLiteral("KELT");
inline const QString TeljesitesSzabalyTeljbolFizhat = QStringLiteral("TELJBOLFIZHAT");

// The session's split-address row: the one row of "#tempszamlacimbontas" (FEJTIPUS 'S' first),
// or, while the table is empty, the key FEJTIPUS 'S' of the header being edited. Throws
// AdatbazisHiba.
TCimbontasSor SzamlaCimbontasSor(QSqlDatabase db, const TSzamlaAllapot& a);
// The same with the id of the header being edited (and the session's split-address table).
TCimbontasSor SzamlaCimbontasSor(QSqlDatabase db, int fejId, const QString& tabla = TempSzamlaCimbontas);

// --- Buyer

// Takes the partner's data into the header (and the split address): name, data text, and
// with the flags its payment method and invoicing mode. A missing partner changes nothing.
// Throws AdatbazisHiba.
void UgyfelAdatokBeallitasa(QSqlDatabase db, TSzamlaAllapot& a, int ugyfelId, bool fizmodBeallitas, bool modBeallitas);

// Rebuilds the buyer data text (UGYFELADATOK) from the split address and remembers the
// tax-number captions written into it. Throws AdatbazisHiba.
void Ugyfelcimkijelzes(QSqlDatabase db, TSzamlaAllapot& a);

// After the partner picker confirmed a partner: its data, the offers from its earlier
// documents and its outstanding debts. True when the rate box should take the focus.
bool UgyfelValasztas(QSqlDatabase db, TSzamlaAllapot& a, int ugyfelId, const TSzamlaFejAblakok& ablakok);

// Offers the languages and the currency of the partner's last document (setting "EU adomentes
// eszleles" = "1", an invoice not made from another record). True when the rate box should
// take the focus (the offered currency has no rate).
bool IntelligensFelajanlasFunkcio(QSqlDatabase db, TSzamlaAllapot& a, int ugyfelId, const TSzamlaFejAblakok& ablakok);

// The buyer data box opened: the address editor on the split address (after a warning when no
// buyer name is given), and the data text rebuilt when it confirmed. True when rebuilt.
bool UgyfelCimSzerkesztes(QSqlDatabase db, TSzamlaAllapot& a, const CimSzerkesztoAblak& ablak);

// "Adatlap [F6]": true when the partner card may be opened for UgyfelId; otherwise tells why.
bool PartnerAdatlapNyithato(const TSzamlaAllapot& a);

// --- Issuer

// Puts the issuer data of the supplier profile (0: the company's own data) into the header.
// An unknown profile only is remembered.
void SzallitoiprofilBeallitasa(QSqlDatabase db, TSzamlaAllapot& a, int profilId);

// The issuer data from the company settings, with the bank data of the invoice currency.
void KiallitoAdatokErtekadasa(QSqlDatabase db, TSzamlaAllapot& a);

// A supplier profile chosen from the menu; false (with a warning) for a cancelling invoice.
bool SzallitoiProfilValasztas(QSqlDatabase db, TSzamlaAllapot& a, int profilId);

// --- Dates and payment method

// The days of the payment method (0 when it is gone).
int FizmodNapok(QSqlDatabase db, int fizmodKod);

// The due date (and the performance date) from the issue date by the date rule.
void ZododoEsedekessegBeallitas(QSqlDatabase db, TSzamlaAllapot& a);

// The issue, performance and due date boxes left; belepesiDatum is the box's value when the
// focus entered it.
void KeltKilepes(QSqlDatabase db, TSzamlaAllapot& a, const QDate& belepesiDatum);
void TeljesitesKilepes(QSqlDatabase db, TSzamlaAllapot& a, const QDate& belepesiDatum);
void EsedekessegKilepes(QSqlDatabase db, TSzamlaAllapot& a);

// The read-only issue date clicked: tells why it cannot be changed.
void KeltModositasTiltva(QSqlDatabase db);

// The payment method box changed (the window wrote the new FizmodKod).
void FizmodValtozas(QSqlDatabase db, TSzamlaAllapot& a);

// --- Currency and rate

// The day whose rate the rule asks for: the performance date for the TELJESITES rules, else
// the issue date.
QDate ArfolyamDatum(const TSzamlaAllapot& a);

// The rate box may be edited: a foreign currency while the currency group is enabled.
bool ArfolyamSzerkesztheto(const TSzamlaAllapot& a);

// Offers the stored rate of the invoice currency for the rule into the rate box (1 in the
// home currency, 0 when none is stored); nothing while the currency group is disabled.
void ArfolyamErtekadasa(QSqlDatabase db, TSzamlaAllapot& a, const QString& szabaly);

// The items of the rate menu: (caption, rule) in menu order.
QList<std::pair<QString, QString>> ArfolyamSzabalyMenuElemek();

// A rule chosen from the rate menu: kept for this window and the rate offered at once.
void ArfolyamSzabalyValasztas(QSqlDatabase db, TSzamlaAllapot& a, const QString& szabaly);

// The currency box changed to ujDevizanem (also at loading, with the header's own currency):
// decimals, rate offer, conversion of the lines, pad offer. False when the user cancelled the
// rate prompt: then nothing changed.
bool DevizanemValtozas(QSqlDatabase db, TSzamlaAllapot& a, const QString& ujDevizanem,
                       const TSzamlaFejAblakok& ablakok);

// Converts every line by the factor into the decimals, all of them or none (the undiscounted
// unit prices too), then the totals. False (with the message) when the lines stayed as they were.
bool DevizaValtas(QSqlDatabase db, TSzamlaAllapot& a, int egysegarTizedes, int osszegTizedes, const Decimal& szorzo);

// The display format of a line's price or amount column: "#,###0.00 EUR".
QString TetelOszlopFormatum(int tizedes, const QString& deviza);

// "Árfolyam rögzítése": true when a rate may be recorded for ArfolyamDatum (the right
// ARFOLYAM_UJ, and not for a day after ma); otherwise tells why.
bool ArfolyamRogzitesEllenorzes(const TSzamlaAllapot& a, const QDate& ma);

// The rate box left: true when the typed rate should be recorded (the box held 0 on entry,
// the user may record rates, the rate's day is not after ma).
bool GepeltArfolyamRogzitendo(const TSzamlaAllapot& a, const Decimal& belepesiArfolyam, const QDate& ma);

// --- Languages

// A language box changed (the window wrote NyelvElso / NyelvMasod): the issuer data and the
// captions of the buyer data in the new languages, and the source note.
void NyelvValtozas(QSqlDatabase db, TSzamlaAllapot& a);

// Replaces the first occurrence of the remembered caption in the text by the new one and
// remembers the new one; a blank caption is skipped. Exact and case-sensitive.
void NyelviFeliratCsere(QString& szoveg, QString& felirat, const QString& ujFelirat);
