#pragma once
// The logic of the NAV log window: one invoice's reporting state, its journal rows with their
// event texts, the to-do text, which actions the state allows, and the actions themselves
// (resend, status query out of turn, mark as reported, annulment by reason, e-invoice to paper
// invoice), each checking the state and version it was shown with in the UPDATE itself.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

// Routines of the reporting machinery that this window calls; the program connects them.
struct TNavLogHorgok {
    // TNavUnit.GetNAVStatusAllapot: the label of a NAVSTATUS code, empty for an unknown one.
    std::function<QString(int kod)> GetNAVStatusAllapot;
    // TNavUnit.NAVLOGBejegyzes: one journal row in the caller's transaction (trIndex 0 and
    // empty texts are NULL). Throws AdatbazisHiba.
    std::function<void(QSqlDatabase db, int trIndex, const QString& transactionId, int zododoId, const QString& status,
                       const QString& megjegyzes)>
        NAVLOGBejegyzes;
    // TNavUnit.ZododoFeladas: the reporting run of this one invoice with the outage check
    // skipped; it keeps its own never-twice rule and shows its own messages. Throws on failure.
    std::function<void(int zododoId)> ZododoFeladas;
    // TNavUnit.NAVSTATUSLekerdezesFrissites: the status poll of this one invoice, not
    // scheduled, the outage check skipped.
    std::function<void(int zododoId)> NAVSTATUSLekerdezesFrissites;
};
// The routines every new NAV log window starts with; the program fills them once.
TNavLogHorgok& NavLogAlapHorgok();

// One journal row as the window lists it.
struct TNavLogSor {
    int Id = 0;
    QDateTime LogDatum;
    QString Status;
    QString TransactionId;
    QString Megjegyzes;
    QString CalcStatus; // the event text
};

// The invoice shown and its journal, as read.
struct TNavLogAdatok {
    bool Letezik = false;
    int ZododoId = 0;
    QString Zododoszam;
    QString Ugyfelnev;
    std::optional<int> NavStatus;
    QString EzododoFile;
    int BuildNo = 0;
    QString AllapotFelirat; // the label of the code
    QString Teendo;
    QVector<TNavLogSor> Sorok; // in id order
};

// The event text of a journal STATUS; empty for an unknown one.
QString NavLogEsemenySzoveg(const QString& status, const std::function<QString(int)>& felirat);

// The to-do text of a code; portal is the web address of the service's portal.
QString NavLogTeendo(std::optional<int> kod, const QString& portal);

// How a journal row is painted apart from the current one.
enum class NavLogSorSzin { Alap, Sikertelen, Sikeres };
NavLogSorSzin NavLogSorSzine(const QString& status);

// Reads the invoice and its journal. Throws AdatbazisHiba.
TNavLogAdatok GenerateQuery(QSqlDatabase db, int zododoId, const TNavLogHorgok& horgok, const QString& portal);

// The items of the "Egyéb" menu the code allows.
struct TNavLogMenuk {
    bool Ujrakuldes = false;
    QString UjrakuldesFelirat;
    bool NAVAllapotLeker = false;
    bool KeziAdatszolg = false;
    bool ErvKelte = false;
    bool ErvZododoszam = false;
    bool ErvAdattartalom = false;
    bool ErvHash = false;
    bool EszamlaAtminosites = false;
    // The "Egyéb" button is there only while some item is.
    bool Egyeb() const;
};
TNavLogMenuk ElerhetoMenukBeallitasa(const TNavLogAdatok& adatok);

// Captions of the menu items.
namespace NavLogMenuFelirat {
inline const QString Ujrakuldes = QStringLiteral("Számla újraküldése a NAV-nak");
inline const QString ErvUjrakuldes = QStringLiteral("Érvénytelenítés újraküldése a NAV-nak");
inline const QString NAVAllapotLeker = QStringLiteral("Adatszolgáltatás NAV állapotának soron kívüli lekérdezése");
inline const QString KeziAdatszolg = QStringLiteral("Az adatszolgáltatás már megtörtént (pl. kézi adatszolgáltatás)");
inline const QString ErvKelte = QStringLiteral("Adatszolgáltatás érvénytelenítése téves kiállítási dátum miatt");
inline const QString ErvZododoszam = QStringLiteral("Adatszolgáltatás érvénytelenítése téves számlaszám miatt");
inline const QString ErvAdattartalom = QStringLiteral("Adatszolgáltatás érvénytelenítése téves adattartalom miatt");
inline const QString ErvHash = QStringLiteral("Adatszolgáltatás érvénytelenítése téves e-számla hash érték miatt");
inline const QString EszamlaAtminosites = QStringLiteral("Elektronikus számla átminősítése papír számlává");
} // namespace NavLogMenuFelirat

// What an action needs beside the invoice shown: the company connection, the reporting
// routines, and where to tell that the long part begins (the window shows its progress
// window with the text until the action returns).
struct TNavLogKornyezet {
    QSqlDatabase db;
    TNavLogHorgok horgok;
    std::function<void(const QString& uzenet)> folyamat;
};

// The actions answer whether the invoice changed or may have changed (Valtozott). Each asks
// its question, refuses on a support machine where the rule says so, and reports its own
// failure; none throws.
bool NavLogUjrakuldes(const TNavLogKornyezet& k, const TNavLogAdatok& adatok);
bool NavLogAllapotLekerdezes(const TNavLogKornyezet& k, const TNavLogAdatok& adatok);
bool CsakNAVStatusAllitas(const TNavLogKornyezet& k, const TNavLogAdatok& adatok);
// ok: "INVOICE_ISSUE_DATE", "INVOICE_NUMBER", "DATA" or "ELECTRONIC_HASH_VALUE"; felirat: the
// menu caption (its "&" are dropped for the journal).
bool Adatszolgaltataservenytelenitese(const TNavLogKornyezet& k, const TNavLogAdatok& adatok, const QString& ok,
                                      const QString& felirat);
bool NavLogEszamlaAtminosites(const TNavLogKornyezet& k, const TNavLogAdatok& adatok);

// One row of the invoice register's result set.
struct TNavLogNyilvSor {
    int Id = 0;
    std::optional<int> NavStatus;
};

// Previous (elore false) or next invoice with a reporting (NAVSTATUS above 0) other than
// zododoId, from the register's current row. aktualis is the register's current row, moved
// onto the invoice found or left where it was; answers the invoice to show (zododoId when
// none was found).
int PrevNextCommon(const QVector<TNavLogNyilvSor>& sorok, int& aktualis, int zododoId, bool elore);
