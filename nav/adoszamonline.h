#pragma once
// The online taxpayer query: queryTaxpayer of the company's online-invoice account through
// xmlkuldo, read into the record of the validity check.
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "nav/adoszamellenorzes.h"
#include "nav/navkuldes.h"
#include "nav/navstatusz.h"

// What the query needs from outside; the defaults are the program's own.
struct TAdoszamOnlineKornyezet {
    // The outage check of the status poll (operation name, empty here): true during an outage.
    // Empty: no outage is known.
    std::function<bool(QSqlDatabase db, const QString& muvelet)> NavlogSzerintUzemszunet = ::NavlogSzerintUzemszunet;
    // The client on the connection; tests point it elsewhere.
    std::function<NavKliens(QSqlDatabase db)> Kliens = NavKliensLetrehozas;
};

// One query of the 8-digit base number on the company connection db. Nothing when it was not
// asked: no "NAVONLINE-USER", an outage, or connection data that cannot be loaded (warned
// unless csendes). Else the service's code: "1" valid (cim gets the taxpayer's codes, name
// and registered address), "0" not valid, "-1" unknown, empty when no answer came.
std::optional<QString> NavAdoszamLekerdezes(QSqlDatabase db, const QString& alapszam, bool csendes,
                                            TNAVAdoszambolCim& cim, const TAdoszamOnlineKornyezet& k = {});

// The query above as the hook of the validity check.
AdoszamOnlineLekerdezes NavAdoszamOnline(QSqlDatabase db, TAdoszamOnlineKornyezet k = {});
