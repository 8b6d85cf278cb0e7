#pragma once
// A unit of work on one connection: commits only when told, rolls back in its destructor,
// so an early return or an exception never leaves half a save behind.
#include <QSqlDatabase>
#include <QSqlError>
#include <utility>

class Tranzakcio {
public:
    explicit Tranzakcio(QSqlDatabase db) : m_db(std::move(db)) { m_aktiv = m_db.transaction(); }
    ~Tranzakcio()
    {
        if (m_aktiv)
            m_db.rollback();
    }
    Tranzakcio(const Tranzakcio&) = delete;
    Tranzakcio& operator=(const Tranzakcio&) = delete;

    // False when the transaction could not be begun.
    bool aktiv() const { return m_aktiv; }
    // False when it was not active or the commit failed (then it is rolled back).
    bool commit()
    {
        if (!m_aktiv)
            return false;
        m_aktiv = false;
        if (m_db.commit())
            return true;
        m_hiba = m_db.lastError();
        m_db.rollback();
        return false;
    }
    // Why the last commit failed (before the rollback could overwrite it).
    QSqlError hiba() const { return m_hiba; }

private:
    QSqlDatabase m_db;
    bool m_aktiv = false;
    QSqlError m_hiba;
};
