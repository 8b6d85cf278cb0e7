#include "nav/ui/navunit.h"

#include "core/mainallapot.h"
#include "nav/navstatusz.h"

namespace {
TNavUnit* g_nav = nullptr;
}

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
    connect(NavStatusTimer, &QTimer::timeout, this, [this] { NavStatusTimerTag = 1; });
    StatuszJelzesBeallitasa(navFiokVan);
}

void TNavUnit::StatuszJelzesBeallitasa(bool navFiokVan)
{
    NavStatusTimer->stop();
    NavStatusTimerTag = NavStatuszLekerdezesEsedekes(Main(), navFiokVan) ? 1 : 0;
}
