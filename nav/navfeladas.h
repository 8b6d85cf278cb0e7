#pragma once
// The reporting run: every invoice waiting for the tax authority (or one of them) is built,
// sent with manageInvoice or manageAnnulment and its transaction recorded for the status poll.
// Two workstations may run it at once: each invoice is worked on under a row lock of its
// ZODODO row, held on a connection of the run's own, so the other one passes it over.
#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/decimal.h"
#include "nav/navkuldes.h"

// The columns of an invoice that the run reads.
struct TNavFeladasSzamla {
    int Id = 0;
    QString ZododoSzam;
    QDate Kelt;
    QDate Teljesites;
    Decimal Brutto;
    int NavStatus = 0;
    QString HivatkozasiSzam;
    QString HivatkozasJelzo;
    QString EzododoFile;
};

// The invoice data document the invoice side builds for one invoice.
struct TNavFeladasXml {
    // "CREATE", "MODIFY", "STORNO", "ANNUL", or "HIBA|" and the message.
    QString Eredmeny;
    QString Dokumentum;
    QString EszamlaHash;
};

// What the run needs from other parts of the program. The invoice side fills the first two
// (nav/ does not link invoice/); the journal row, the outage check and the poll timer come in
// through the others. Empty ones are left out.
struct TNavFeladasHorgok {
    // The document of the invoice, read on db (the run's locked connection).
    std::function<TNavFeladasXml(QSqlDatabase db, int zododoId, const QString& zododoSzam)> NavOnlineZododoXMLGenerate;
    // The number of the invoice a correction or cancellation refers to in the end.
    std::function<QString(QSqlDatabase db, const QString& hivatkozasiSzam, const QString& jelzo)>
        GetOrigBizonylatHivszam;
    // One journal row on db, in the caller's transaction; throws AdatbazisHiba.
    std::function<void(QSqlDatabase db, int trIndex, const QString& transactionId, int zododoId, const QString& status,
                       const QString& megjegyzes)>
        NAVLOGBejegyzes;
    // True during an outage of the named operation; empty: no outage check.
    std::function<bool(const QString& muvelet)> NavlogSzerintUzemszunet;
    // Called when the run found work: the status poll timer is to run.
    std::function<void()> NavStatusTimerInditas;
};

// The run. zododoId > 0 limits it to that invoice; kenyszeritettKuldes skips the outage check.
// Database errors other than those of the attempt rows reach the caller as AdatbazisHiba.
void ZododoFeladas(NavKliens& kliens, int zododoId, bool kenyszeritettKuldes, const TNavFeladasHorgok& h);

// True when the annulment document withdraws the invoice of that number (letter case aside).
bool BekuldottAnnulalasEgyezik(const QByteArray& annulalasXml, const QString& zododoSzam);

// The run's queryInvoiceData ("GETTRANSID") of the invoice: the transactionId when the service
// holds this invoice as sent here; for an e-invoice uploaded from here only with eszamlaHash,
// the hash of its PDF.
NavHivas NavTaroltKereses(const TNavFeladasSzamla& sz, const QString& eszamlaHash);

// Texts of the run.
inline const QString NavAlapraVarUzenet = QStringLiteral(
    "Várakozik, mert az érvénytelenítés/helyesbítés alapbizonylatának (%1) NAV adatszolgáltatása még nincs "
    "feldolgozva!");
inline const QString NavTarolasKerdes = QStringLiteral(
    "A számla feladása a NAV-nak megtörtént, de a tranzakció azonosító letárolása nem sikerült!\rKívánja újra "
    "megismételni az azonosító letárolását? (javasolt)");
inline const QString NavTarolasUzenet = QStringLiteral(
    "A számla feladása a NAV-nak megtörtént, de a tranzakció azonosító letárolása nem sikerült!\rJegyezze fel a "
    "következő adatokat és hívja fel ügyfélszolgálatunkat: \r\rAzonosító: %1\rSzámla bizonylatszáma: %2");
// A technical annulment whose document came out as an invoice is never sent as one.
inline const QString NavAnnulalasNemSzamlaUzenet = QStringLiteral(
    "Technikai érvénytelenítésre jelölt számla nem küldhető be számlaként!");
