/*
 * Runs SQL text on a connection, turns failures into AdatbazisHiba and wraps statements in a
 * transaction. The throwing LekerdezesFuttatas overloads go through LekerdezesProbalas, which runs
 * the statement and hands a failure to KapcsolatVizsgalata before it returns false.
 * AdatbazisTranzakcio does the same with a refused begin or commit. Names meant for splicing must
 * be given to SqlNevEllenorzes by the caller, since the routines that run SQL do not check them.
 */
#include "core/lekerdezes.h"

#include <utility>

#include "core/kapcsolatfigyelo.h"

namespace {

AdatbazisHiba NevHiba(const QString& nev)
{
    return AdatbazisHiba(QStringLiteral("Érvénytelen SQL név: \"%1\"").arg(nev));
}

QString MegjelenitettSzoveg(const QSqlError& hiba)
{
    // Trimmed, so an error that holds only spaces counts as having no detail and adds no blank
    // lines.
    const QString reszlet = hiba.text().trimmed();
    return reszlet.isEmpty() ? AdatbazisHibaSzoveg : AdatbazisHibaSzoveg + QStringLiteral("\n\n") + reszlet;
}

} // namespace

AdatbazisHiba::AdatbazisHiba(const QSqlError& hiba) : AdatbazisHiba(hiba, MegjelenitettSzoveg(hiba))
{}

AdatbazisHiba::AdatbazisHiba(const QString& szoveg)
    : AdatbazisHiba(QSqlError(szoveg, QString(), QSqlError::StatementError),
                    szoveg.trimmed().isEmpty() ? AdatbazisHibaSzoveg : szoveg)
{}

AdatbazisHiba::AdatbazisHiba(const QSqlError& hiba, const QString& szoveg)
    : std::runtime_error(szoveg.toStdString()), m_hiba(hiba), m_szoveg(szoveg)
{}

QSqlQuery PontosLekerdezes(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    // Set before any statement runs, so numeric values arrive as strings and are not rounded
    // through double.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    return q;
}

namespace {

bool Futtatas(QSqlQuery& q, const QString& sql, const QVariantList& ertekek)
{
    // The server prepares no DDL: a text without values runs as it stands.
    if (ertekek.isEmpty())
        return q.exec(sql);
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : ertekek)
        q.addBindValue(v);
    return q.exec();
}

} // namespace

bool LekerdezesProbalas(QSqlQuery& q, const QString& sql, const QVariantList& ertekek)
{
    if (Futtatas(q, sql, ertekek))
        return true;
    // Whoever reports the failure, a lost connection is recovered.
    KapcsolatVizsgalata(q.lastError(), q.driver());
    return false;
}

void LekerdezesFuttatas(QSqlQuery& q, const QString& sql, const QVariantList& ertekek)
{
    if (!LekerdezesProbalas(q, sql, ertekek))
        throw AdatbazisHiba(q.lastError());
}

QSqlQuery LekerdezesFuttatas(const QSqlDatabase& db, const QString& sql, const QVariantList& ertekek)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, sql, ertekek);
    return q;
}

QVariant SzovegErtek(const QString& szoveg)
{
    // A null QString would be bound as NULL, so it is replaced by an empty string that is not
    // null.
    return szoveg.isNull() ? QVariant(QStringLiteral("")) : QVariant(szoveg);
}

QVariant SzovegVagyNull(const QString& szoveg)
{
    // Null and empty both become a NULL of string type; a text of spaces is kept as it is.
    return szoveg.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(szoveg);
}

void SqlNevEllenorzes(const QString& nev)
{
    if (nev.isEmpty())
        throw NevHiba(nev);
    for (qsizetype i = 0; i < nev.size(); ++i) {
        const char16_t c = nev[i].unicode();
        // Only ASCII letters count: "t_1" passes, "1t" fails at i = 0 and "ár" fails on its first
        // letter.
        const bool betu = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool szamjegy = c >= u'0' && c <= u'9';
        if (!betu && !(szamjegy && i > 0))
            throw NevHiba(nev);
    }
}

AdatbazisTranzakcio::AdatbazisTranzakcio(QSqlDatabase db, TranzakcioHibakezeles mod) : m_db(std::move(db)), m_mod(mod)
{
    m_aktiv = m_db.transaction();
    if (!m_aktiv) {
        m_hiba = m_db.lastError();
        KapcsolatVizsgalata(m_hiba, m_db.driver());
        // A closed connection refuses without saying why.
        if (!m_hiba.isValid())
            m_hiba = QSqlError(QStringLiteral("A tranzakció nem kezdhető el: nincs élő kapcsolat az adatbázissal."),
                               QString(), QSqlError::TransactionError);
        // The destructor does not run after a throw from here, and nothing was begun that it would
        // have to roll back.
        if (m_mod == TranzakcioHibakezeles::Kivetel)
            throw AdatbazisHiba(m_hiba);
    }
}

AdatbazisTranzakcio::~AdatbazisTranzakcio()
{
    if (m_aktiv)
        m_db.rollback();
}

bool AdatbazisTranzakcio::commit()
{
    if (!m_aktiv)
        return false;
    // Cleared before the attempt, so the destructor does not roll back a second time when this
    // method throws.
    m_aktiv = false;
    if (m_db.commit())
        return true;
    m_hiba = m_db.lastError();
    KapcsolatVizsgalata(m_hiba, m_db.driver());
    m_db.rollback();
    if (m_mod == TranzakcioHibakezeles::Kivetel)
        throw AdatbazisHiba(m_hiba);
    return false;
}
