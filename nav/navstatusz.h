#pragma once
// The status poll of the submitted transactions, the outage detection from the journal and the
// mark of a due poll of the tax authority's online invoice service.
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "core/mainallapot.h"
#include "nav/navkuldes.h"

// A poll is due for a company with an online-invoice account (a non-empty "NAVONLINE-USER"),
// never on a support machine or in a training company.
bool NavStatuszLekerdezesEsedekes(const MainAllapot& a, bool navFiokVan);

// What one answer of queryTransactionStatus does: the journal row (empty: nothing is written),
// the new NAVSTATUS (0: unchanged) and whether the transaction is still unfinished.
struct NavStatuszLepes {
    QString naploStatusz;
    int ujKod = 0;
    bool fuggo = true;
};

// The answer word (case ignored) of an invoice or an annulment transaction with its text.
// DONE becomes 1005 when the text holds a warning ("Üzenet: "), else 1000; the received and
// processing states of an annulment keep its code.
NavStatuszLepes NavStatuszValaszLepes(const QString& szo, const QString& szoveg, bool ervenytelenites);

struct NavStatuszLekerdezesEredmeny {
    // Something is still unfinished or was left for later: the poll timer is to be restarted.
    bool fuggo = false;
    int lekerdezesek = 0;
    int kommunikaciosHibak = 0;
};

// NAVSTATUSLekerdezesFrissites: asks the service about the transactions of the invoices in 200,
// 210, 300, 350 and 360 (zododoId > 0: that invoice only) and records each answer in NAVLOG and
// ZODODO. utemezett: the timer's poll, which leaves a transaction alone for three minutes after
// its submission and skips everything while any poll of the last minute is under way.
// kenyszeritettKuldes: also during an outage. Stops after 4 communication failures. Never shows
// a message; an invoice claimed by another workstation within the minute is skipped, so two
// workstations record one answer once.
NavStatuszLekerdezesEredmeny NAVSTATUSLekerdezesFrissites(NavKliens& kliens, int zododoId, bool utemezett,
                                                          bool kenyszeritettKuldes);

// Shows or hides the main window's outage panel; the window installs it, tests a recorder.
using NavUzemszunetMegjelenito = std::function<void(bool uzemszunet)>;
// Installs the displayer; returns the previous one.
NavUzemszunetMegjelenito SetNavUzemszunetMegjelenito(NavUzemszunetMegjelenito m);

// NavlogSzerintUzemszunet: true when more than 2 'ERROR' rows of service or transport failures
// of the watched operations ("MANAGEINVOICE": the token exchange and manageInvoice;
// "QUERYTRANSACTIONSTATUS": the token exchange and the status query; empty: all three) were
// logged in the last 0.03 day (43.2 minutes) on the server's clock, after the service's last
// answer. A failed query is no outage. With the empty name, or on an outage, the panel is set.
bool NavlogSzerintUzemszunet(QSqlDatabase db, const QString& muvelet);

// Asked before leaving a company during an outage (title "Figyelem"): Yes polls and reports
// despite the outage.
inline const QString NavUzemszunetKilepesKerdes = QStringLiteral(
    "A program az elmúlt 1 órában kapcsolódási problémákat észlelt, melynek oka lehet a NAV Online Számla "
    "rendszer lassulása vagy NAV üzemszünet.\nAmennyiben a lassulás / üzemszünet továbbra is fennáll, úgy az "
    "újrakapcsolódási próbálkozások több percet is igénybe vehetnek!\n\nBiztosan szeretné most megkísérelni a "
    "NAV kapcsolat helyreállítását?");

// LetezoZododo: "1" when the service holds an issued invoice of this number, "0" when it does
// not, empty when no answer came (then, unless csendes, a warning).
QString LetezoZododo(NavKliens& kliens, int zododoId, const QString& szamlaszam, bool csendes);

// OnlineKovSorszamEllenorzesMehet: false when the next number of an invoice pad in the year
// already exists at the service, after the warning that names it. Runs only while the company
// reports, "NAVONLINE-KOVSORSZAMCHECK" (default "1") is "1" and no outage is seen; when every
// pad got an answer and none conflicts the setting becomes "0". Throws AdatbazisHiba.
bool OnlineKovSorszamEllenorzesMehet(NavKliens& kliens, int ev);
