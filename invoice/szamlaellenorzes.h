#pragma once
// The validation of the invoice window's edit session before a preview, a parked draft or a
// save: refusals and questions, the decision whether the invoice concerns the tax authority's
// reporting (NAVSTATUS 1), the exemption cases of the zero-rate lines, the buyer's data from
// the taxpayer query and, in the save pass, what other users may have deleted meanwhile.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "invoice/szamlaallapot.h"
#include "nav/adoszamellenorzes.h"

// The control that gets the focus after a refusal.
enum class EllenorzesFokusz { Nincs, Kelt, Teljesites, Esedekesseg, VevoNev, VevoAdatok, Tetelek, Fizmod };

// What only the window knows, and the outside services.
struct TSzamlaEllenorzesKornyezet {
    int VevoAdatSorok = 0;        // the buyer data box's lines as it shows them
    int FelsoMegjegyzesSorok = 0; // the upper note's lines as it shows them
    bool CsoportUres = false;     // the group box shows nothing
    bool FizmodUres = false;      // the payment-method box shows nothing
    bool OktatasiCeg = false;
    bool HelpdeskGep = false;
    QDate Ma = QDate::currentDate();
    // The taxpayer query (the outage check and the transport are behind it); empty: offline.
    AdoszamOnlineLekerdezes Online;
    // The number prefix's latest issue date; empty passes.
    std::function<bool()> ElotagKeltVizsgalat;
};

struct TSzamlaEllenorzesEredmeny {
    bool Tovabb = false;
    EllenorzesFokusz Fokusz = EllenorzesFokusz::Nincs;
};

// One pass (EllenorzesTeljes, EllenorzesMentes or EllenorzesElonezet of szamlamentes.h; the
// preview runs the main pass but never writes the partner register). felretett: a draft is
// parked. Throws AdatbazisHiba when a read fails.
TSzamlaEllenorzesEredmeny Ellenorzesok(QSqlDatabase db, TSzamlaAllapot& a, int menet, bool felretett,
                                       const TSzamlaEllenorzesKornyezet& k);
