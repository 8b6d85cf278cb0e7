#pragma once
// One call of the tax authority's online invoice API through the companion xmlkuldo: the
// connection data, the request file, the wait, the answer, the advice and the failure log.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/tarsprogram.h"
#include "nav/navkliens.h"

inline const QString kNavKommunikaciosHiba = QStringLiteral("COMMUNICATION_ERROR");

// The wait for xmlkuldo: its own read time-out is at most 60 s after the connection.
inline constexpr int kNavXmlKuldoIdokorlatMs = 120000;

// Starts a companion and waits for it; TarsProgramFuttatas unless a test puts another in.
using NavProgramFuttato = std::function<TarsProgramEredmeny(const QString& programUtvonal, const QString& programNev,
                                                            const QList<TarsParameter>& parameterek,
                                                            const QByteArray& bemenet, int idokorlatMs)>;

// What every call of a series shares.
struct NavKliens {
    QSqlDatabase db;
    NavKapcsolatAdatok kapcsolat;
    NavTelepitesiAdatok telepites;
    QString programUtvonal;
    QString programVerzio;
    NavProgramFuttato futtato;
    // The local time now; the system clock unless a test sets it.
    std::function<QDateTime()> most;
};

// The client on the company connection db with the program folder and version of the run.
NavKliens NavKliensLetrehozas(QSqlDatabase db);

// The folder and delete flag of the user's settings, section "NAVONLINEZODODO".
void NavXmlHelyOlvasas(NavKapcsolatAdatok& k, const QString& programUtvonal);

// Loads the connection data. False when no login is set (then, unless csendes, the warning
// that the settings lack the connection data) or a secret cannot be decrypted.
bool FuncXMLKULDOInit(NavKliens& kliens, bool csendes);

// One operation: what 6.119 gives for it.
struct NavHivas {
    // The operation name as the API spells it (the last part of the address).
    QString muvelet;
    QString data;
    // Its letters and digits end the request id.
    QString azonosito;
    int zododoId = 0;
    bool csendes = false;
    bool statuszIras = false;
    QStringList torzs;
    // manageInvoice and manageAnnulment: the signed operations.
    QList<NavIndexAdat> indexek;
    // queryTransactionStatus asking for the request as submitted.
    bool eredetiKeres = false;
    // Reads the result out of a reply whose funcCode is OK; empty when it holds nothing.
    // Without it: the decoded exchange token for tokenExchange, else nothing.
    std::function<QString(const QString& torzs)> ertelmezes;
};

struct NavHivasEredmeny {
    // Empty on failure; "COMMUNICATION_ERROR" when no answer came back.
    QString eredmeny;
    bool sikeres = false;
    // The advice on failure.
    QString uzenet;
    // The reply body (empty when none came).
    QString valasz;
    QString requestId;
};

// FuncXMLKULDO: builds and sends the request, evaluates the answer; on failure logs it and,
// unless csendes, warns "NAV ONLINE SZÁMLA KAPCSOLAT HIBA (<operation>):".
NavHivasEredmeny FuncXMLKULDO(NavKliens& kliens, const NavHivas& hivas);

// A credential test with a token exchange: 0 no answer or refusal, 1 the token is unreadable
// (wrong exchange key), 2 success. The password is given as typed.
int Tokentesztbeall(NavKliens& kliens, const QString& adoszam, const QString& login, const QString& jelszo,
                    const QString& alairoKulcs, const QString& csereKulcs);
// The same with the password's SHA-512 hash (a stored password that was not typed again).
int TokentesztbeallHash(NavKliens& kliens, const QString& adoszam, const QString& login, const QString& jelszoHash,
                        const QString& alairoKulcs, const QString& csereKulcs);
