#include "core/kapcsolatfigyelo.h"

#include <QSqlDriver>
#include <QVariant>
#include <libpq-fe.h>

namespace {

PGconn* PgKapcsolat(const QSqlDriver* driver)
{
    if (!driver)
        return nullptr;
    const QVariant v = driver->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "PGconn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(v.constData());
}

} // namespace

bool KapcsolatElveszett(const QSqlDriver* driver)
{
    if (!driver || !driver->isOpen())
        return false;
    PGconn* c = PgKapcsolat(driver);
    return c && PQstatus(c) == CONNECTION_BAD;
}

bool KapcsolatMegszakadasHiba(const QSqlError& hiba, const QSqlDriver* driver)
{
    const QString kod = hiba.nativeErrorCode();
    if (kod.size() == 5
        && (kod.startsWith(QStringLiteral("08")) || kod == u"57P01" || kod == u"57P02" || kod == u"57P03"))
        return true;
    return KapcsolatElveszett(driver);
}

void TKapcsolatFigyelo::MegszakadasJelzese()
{
    if (m_esedekes)
        return;
    m_esedekes = true;
    emit Megszakadt();
}

bool TKapcsolatFigyelo::HelyreallitasEsedekes()
{
    const bool r = m_esedekes;
    m_esedekes = false;
    return r;
}

void TKapcsolatFigyelo::HelyreallasJelzese()
{
    m_esedekes = false;
    emit Helyreallt();
}

TKapcsolatFigyelo& KapcsolatFigyelo()
{
    static TKapcsolatFigyelo f;
    return f;
}

void KapcsolatVizsgalata(const QSqlError& hiba, const QSqlDriver* driver)
{
    if (KapcsolatMegszakadasHiba(hiba, driver))
        KapcsolatFigyelo().MegszakadasJelzese();
}
