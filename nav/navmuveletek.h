#pragma once
// The operations of the online invoice API: the body each request carries after its software
// block and the reading of a successful reply, as NavHivas values ready for FuncXMLKULDO.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QSqlDatabase>
#include <functional>
#include <optional>

#include "core/decimal.h"
#include "nav/navkuldes.h"

// queryTaxpayer for the 8-digit tax number.
NavHivas QueryTaxpayerHivas(const QString& adoszam, bool csendes);
// "1|" + the tagged taxpayer values, "0|" for an invalid number, "-1|" without a validity;
// empty when the reply is unreadable or says the service is down.
QString QueryTaxpayerEredmeny(const QString& torzs);

// The body of manageInvoice (muvelet CREATE, MODIFY or STORNO) or manageAnnulment (ANNUL):
// the exchange token and one operation with the invoice XML in Base64. eszamlaHash is the
// SHA-256 of an electronic invoice, empty for paper.
struct NavBekuldes {
    QString exchangeToken;
    QString muvelet;
    QStringList xmlSorok;
    QString eszamlaHash;
};
NavHivas ManageInvoiceHivas(const NavBekuldes& b, const QString& szamlaszam, int zododoId);
NavHivas ManageAnnulmentHivas(const NavBekuldes& b, const QString& szamlaszam, int zododoId);

// queryTransactionStatus; a data of "RETURNORIGINALREQUEST:" + id asks for the request as
// submitted, which gives "1" when elfogad accepts the decoded invoice XML.
NavHivas QueryTransactionStatusHivas(const QString& data, const QString& szamlaszam, int zododoId, bool statuszIras,
                                     std::function<bool(const QByteArray& szamlaXml)> elfogad = {});
// The annulment verification or the invoice status with the texts of its messages.
QString TranzakcioStatuszEredmeny(const QString& torzs);

// queryInvoiceData of an issued invoice by number; the reply gives "1" when it holds a
// transactionId, else "0".
NavHivas QueryInvoiceDataHivas(const QString& szamlaszam, int zododoId);
// The same for a reporting run ("GETTRANSID"): the reply gives the transactionId when elfogad
// accepts its decoded invoiceData as the invoice being reported, else nothing. A compressed
// invoiceData is never one sent here; the reply's electronicInvoiceHash, when it holds one,
// must satisfy hashElfogad (when given).
NavHivas QueryInvoiceDataHivas(const QString& szamlaszam, int zododoId,
                               std::function<bool(const QByteArray& szamlaXml)> elfogad,
                               std::function<bool(const QString& eszamlaHash)> hashElfogad = {});

// queryInvoiceData of one incoming invoice ("BEJSZLAIMP") by its number and supplier's tax
// number. A reply with originalRequestVersion gives "1" when feldolgozas takes its decoded
// invoiceData (with the compressedContentIndicator) into the import rows, else nothing.
NavHivas QueryInvoiceDataBejovoHivas(
    const QString& szamlaszam, const QString& szallitoAdoszam,
    std::function<bool(const QByteArray& szamlaXml, bool tomoritett, const QString& verzio)> feldolgozas);

// The row of the reporting run that a submission found at the service is compared with.
struct NavBekuldottSzamla {
    QString zododoSzam;
    QDate kelt;
    QDate teljesites;
    Decimal brutto;
    // EZODODOFILE: "ELECTRONIC", "EDI-INVOICE" or the stored e-invoice file's name.
    QString eszamlaFile;
};
// The hash held in a stored e-invoice file name (GetHashFromEszamlafilename of the e-invoice
// upload).
using NavEszamlaFajlHash = std::function<QString(const QString& fajlNev)>;

// BekuldottZododoEllenorzesOk: the submitted invoice XML is this invoice: its number (case
// ignored), issue and delivery dates and gross total to the cent are the row's, and for an
// e-invoice stored under a file name its electronicInvoiceHash is the file's (case ignored).
// Without fajlHash the hash is not compared.
bool BekuldottZododoEllenorzesOk(const QByteArray& szamlaXml, const NavBekuldottSzamla& sor,
                                 const NavEszamlaFajlHash& fajlHash = {});

// queryInvoiceCheck of an issued invoice by number: "1" when the service holds it as a valid
// invoice, "0" when not, empty when the reply does not say.
NavHivas QueryInvoiceCheckHivas(const QString& szamlaszam, int zododoId);

// queryInvoiceChainDigest of an issued invoice and page: the reply gives "availablePage:" + the
// page count, then for each chain element in reply order ";" + its invoiceNumber + "|" + its
// invoiceOperation (CREATE, MODIFY, STORNO).
NavHivas QueryInvoiceChainDigestHivas(const QString& szamlaszam, int zododoId, int oldal = 1);

// queryTransactionList over the time window in UTC; the reply gives the transaction ids,
// each followed by ";".
NavHivas QueryTransactionListHivas(const QString& szamlaszam, int zododoId, const QDateTime& tol, const QDateTime& ig);
QString TranzakcioListaEredmeny(const QString& torzs);

// The window of a transaction list around the failed sends of an invoice: elso the UTC time
// of the first, utolsoHelyi and utolsoUtc the server local and UTC times of the last (all
// invalid without failures).
struct NavListaAblak {
    // Less than 5 minutes since the last failure: nothing is to be sent.
    bool korai = false;
    QDateTime tol;
    QDateTime ig;
};
NavListaAblak TranzakcioListaAblak(const QDateTime& elso, const QDateTime& utolsoHelyi, const QDateTime& utolsoUtc,
                                   const QDateTime& most);

// The earlier sends of an invoice that may have reached the service whatever became of their
// answer: the 'ERROR' rows of 'MANAGEINVOICE' and the send attempts ('TRYSEND' without remark;
// a crash may leave nothing else) since its last recorded transaction. naploHatar is the id of
// the invoice's newest journal row of any kind (0 without), the bound of a later list window.
struct NavKorabbiKuldesek {
    bool van = false;
    qint64 naploHatar = 0;
};
NavKorabbiKuldesek KorabbiKuldesek(QSqlDatabase db, int zododoId);

// The queryTransactionList of a reporting run for the invoice, its window taken from the
// earlier sends above (journal rows up to naploIdIg when given) on the server's clock. Nothing
// ("TOOSOON") while the last failed send, or the first bare attempt, is less than 5 minutes
// old. Throws AdatbazisHiba.
std::optional<NavHivas> QueryTransactionListNaplobol(QSqlDatabase db, const QString& szamlaszam, int zododoId,
                                                     std::optional<qint64> naploIdIg = std::nullopt);
inline const QString kNavTulKorai = QStringLiteral("TOOSOON");

// queryInvoiceDigest of incoming invoices: the page and the date conditions of data (its
// dateFrom, dateTo and optional deliveryFrom, deliveryTo elements). The reply gives
// "availablePage:" + the page count; on a page with invoices each invoiceDigest element goes to
// sorFelvetel in reply order, and its first refusal makes the result "POSTERROR".
NavHivas QueryInvoiceDigestHivas(const QString& data, int oldal,
                                 std::function<bool(const QString& invoiceDigest)> sorFelvetel = {});
