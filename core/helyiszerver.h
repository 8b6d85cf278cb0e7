#pragma once
// The program's own local PostgreSQL cluster: created on first use, started when this
// machine is the server. It listens on the loopback address only.
#include <QString>
#include <functional>

struct HelyiSzerverBeallitasok {
    QString binMappa;  // initdb, pg_ctl, pg_isready
    QString adatMappa; // the cluster's data folder
    int port = 0;
    QString felhasznalo; // the cluster's superuser (the SQL login)
    QString jelszo;      // its password; empty: one is made at creation
};

// The settings of the instance from the installation values, with their defaults.
HelyiSzerverBeallitasok HelyiSzerverBeallitasokBetoltese(const QString& peldanyNev, int port,
                                                         const QString& felhasznalo, const QString& jelszo);

using AllapotKiiro = std::function<void(const QString&)>;

// Another server than the cluster of the data folder answers on the port.
inline constexpr int HelyiSzerverIdegen = -2;

// Starts the local cluster and waits until it accepts connections: 1 when it runs at the end
// (also when it already ran), 0 when starting failed, -1 when the server programs or the data
// folder cannot be used, HelyiSzerverIdegen when something else holds the port (the program
// must not log in there; hiba says which port and folder, and what to do). A cluster that does not exist yet is created first; when no password
// was given, a random one is made and left in beallitasok.jelszo for the caller to keep.
int SQLSzolgaltatasInditas(HelyiSzerverBeallitasok& beallitasok, const AllapotKiiro& kiiro, QString* hiba = nullptr);

// Stops the cluster (tests and maintenance); true when it is down at the end.
bool HelyiSzerverLeallitasa(const HelyiSzerverBeallitasok& beallitasok);

// True when something accepts connections on 127.0.0.1 at the port.
bool HelyiSzerverFut(const HelyiSzerverBeallitasok& beallitasok);

// True when the cluster of the data folder runs and listens on the port: its postmaster.pid
// names a live process and this port.
bool SajatKlaszterFut(const HelyiSzerverBeallitasok& beallitasok);
