#pragma once
// Whether a failed statement lost its server connection, told from the connection itself
// (libpq's connection state and the SQLSTATE classes of a broken link), never from a code
// that ordinary errors share. The ground floor reports such a loss here; the application's
// handler recovers and announces the reopened connections, and open registers read their
// rows again on that announcement.
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>

class QSqlDriver;

// True when the connection of the driver is gone: an open PostgreSQL connection whose libpq
// state is bad. A closed or never-opened connection is not a lost one.
bool KapcsolatElveszett(const QSqlDriver* driver);

// True when the error says the link to the server broke: SQLSTATE class 08 (connection
// exception), 57P01 to 57P03 (the server shut down, crashed or cannot take connections yet),
// or the driver's connection state is bad.
bool KapcsolatMegszakadasHiba(const QSqlError& hiba, const QSqlDriver* driver);

// The announcements of lost and recovered connections.
class TKapcsolatFigyelo : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A statement failed on a lost connection: the recovery is due (once until it ran).
    void MegszakadasJelzese();
    // Takes the due recovery: true once after MegszakadasJelzese.
    bool HelyreallitasEsedekes();
    bool Esedekes() const { return m_esedekes; }
    // Both connections are open again.
    void HelyreallasJelzese();
    // The recovery failed and the program is ending: nothing is recovered any more.
    void LeallasJelzese() { m_leallas = true; }
    bool Leallas() const { return m_leallas; }
    // The state of a fresh start (tests start many programs in one process).
    void Alaphelyzet()
    {
        m_esedekes = false;
        m_leallas = false;
    }

signals:
    // Sent when a loss is first noticed after the last recovery.
    void Megszakadt();
    // The connections were reopened: temporary tables and sessions are new.
    void Helyreallt();

private:
    bool m_esedekes = false;
    bool m_leallas = false;
};

TKapcsolatFigyelo& KapcsolatFigyelo();

// Called by the ground floor after a failed statement on the driver's connection: reports a
// loss to the watcher.
void KapcsolatVizsgalata(const QSqlError& hiba, const QSqlDriver* driver);
