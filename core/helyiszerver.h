#pragma once
// The program's own local PostgreSQL cluster: created on first use, started when this
// machine is the server. It listens on the loopback address only, unless the installation
// opens it to the office network (TLS with the cluster's own certificate, scram-sha-256).
#include <QString>
#include <QStringList>
#include <functional>

// The office network's way in: the addresses of this machine the cluster listens on besides
// the loopback ("*": every address) and the network whose workstations may log in. Both
// empty: loopback only.
struct HalozatiHozzaferes {
    QStringList cimek;
    QString halozat; // address/prefix, "192.168.1.0/24"
    bool Nyitott() const { return !cimek.isEmpty() || !halozat.isEmpty(); }
};

struct HelyiSzerverBeallitasok {
    QString binMappa;  // initdb, pg_ctl, pg_isready
    QString adatMappa; // the cluster's data folder
    int port = 0;
    QString felhasznalo; // the cluster's superuser (the SQL login)
    QString jelszo;      // its password; empty: one is made at creation
    HalozatiHozzaferes halozat;
};

// The settings of the instance from the installation values, with their defaults; the
// network from "PG hálózati címek" (addresses separated by commas) and "PG engedélyezett
// hálózat".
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

// Empty when the network setting can be written into the cluster's configuration: every
// address a plain IPv4 or IPv6 address (or "*"), the network an address with its prefix
// length, both given together. Otherwise what is wrong.
QString HalozatiHozzaferesHiba(const HalozatiHozzaferes& h);

// Writes the network setting into the cluster's configuration (listen_addresses, TLS with the
// cluster's certificate, a "hostssl ... scram-sha-256" entry of pg_hba.conf for the network),
// or takes it back to loopback only when the setting is empty. It takes effect when the
// cluster starts next; SQLSzolgaltatasInditas writes it before every start. False (hiba says
// why) when the setting is refused or a file cannot be written.
bool HalozatiBeallitasIrasa(const HelyiSzerverBeallitasok& beallitasok, QString* hiba = nullptr);

// The cluster's own certificate and key (server.crt, server.key in the data folder), made with
// openssl when missing. False when they cannot be made.
bool TanusitvanyKeszites(const HelyiSzerverBeallitasok& beallitasok, QString* hiba = nullptr);
