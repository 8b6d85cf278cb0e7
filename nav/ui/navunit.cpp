/*
 * Turns timer ticks into status polls and reporting runs, one at a time. A tick sets the due mark;
 * EsedekesFeladas clears it, polls, then starts the run through the installed callbacks. Both
 * steps hold m_fut, which turns away calls arriving through events processed meanwhile.
 */
#include "nav/ui/navunit.h"

#include <QApplication>

#include "core/mainallapot.h"
#include "nav/navstatusz.h"

namespace {
// Not owned: SetNavUnit only stores the pointer and deletes nothing.
TNavUnit* g_nav = nullptr;

// Marks the run for its length, also when it throws.
class FutasJelzo {
public:
    // Must not be nested on one flag, since the destructor writes false, not the earlier value.
    explicit FutasJelzo(bool& fut) : m_fut(fut) { m_fut = true; }
    ~FutasJelzo() { m_fut = false; }
    FutasJelzo(const FutasJelzo&) = delete;
    FutasJelzo& operator=(const FutasJelzo&) = delete;

private:
    bool& m_fut;
};
} // namespace

TNavUnit* NavUnit()
{
    return g_nav;
}
void SetNavUnit(TNavUnit* n)
{
    g_nav = n;
}

TNavUnit::TNavUnit(bool navFiokVan, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NavUnit"));
    setAttribute(Qt::WA_DontShowOnScreen);
    NavStatusTimer = new QTimer(this);
    NavStatusTimer->setInterval(kStatusIntervallumMs);
    connect(NavStatusTimer, &QTimer::timeout, this, &TNavUnit::Jelzes);
    StatuszJelzesBeallitasa(navFiokVan);
}

void TNavUnit::StatuszJelzesBeallitasa(bool navFiokVan)
{
    NavStatusTimer->stop();
    NavStatusTimerTag = NavStatuszLekerdezesEsedekes(Main(), navFiokVan) ? 1 : 0;
}

void TNavUnit::Jelzes()
{
    NavStatusTimerTag = 1;
    // Not in the middle of a window's work: the next tick tries again.
    if (Feladas && !m_fut && !QApplication::activeModalWidget())
        EsedekesFeladas();
}

void TNavUnit::ZododoFeladas(int zododoId, bool kenyszeritettKuldes)
{
    if (!Feladas || m_fut)
        return;
    FutasJelzo jelzo(m_fut);
    Feladas(zododoId, kenyszeritettKuldes, [this] { NavStatusTimerInditas(); });
}

void TNavUnit::NavStatuszFrissites(int zododoId, bool utemezett, bool kenyszeritettKuldes)
{
    if (StatuszLekerdezes && StatuszLekerdezes(zododoId, utemezett, kenyszeritettKuldes)) {
        NavStatusTimer->stop();
        NavStatusTimer->start();
    }
}

void TNavUnit::NavStatusTimerInditas()
{
    if (!NavStatusTimer->isActive())
        NavStatusTimer->start();
}

bool TNavUnit::EsedekesFeladas()
{
    if (NavStatusTimerTag != 1 || m_fut)
        return false;
    // Cleared before the work, so that a mark set during it is kept for the next round.
    NavStatusTimerTag = 0;
    NavStatusTimer->stop();
    {
        // The block ends the guard before ZododoFeladas, which would otherwise find m_fut true and
        // return without a run.
        FutasJelzo jelzo(m_fut);
        NavStatuszFrissites(0, true, false);
    }
    ZododoFeladas(0, false);
    return true;
}
