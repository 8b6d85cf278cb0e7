#pragma once
// The hidden window of the tax authority's online invoice service. One instance, created by
// the program block last. Its status timer marks a status poll as due; with the reporting
// wired in, the mark is acted on when no modal window is open.
#include <QTimer>
#include <QWidget>
#include <functional>

class TNavUnit : public QWidget {
    Q_OBJECT
public:
    // navFiokVan: the company has an online-invoice account (a non-empty "NAVONLINE-USER").
    explicit TNavUnit(bool navFiokVan, QWidget* parent = nullptr);

    QTimer* NavStatusTimer = nullptr;
    // 1: a status poll is due. The invoice register reads and clears it.
    int NavStatusTimerTag = 0;

    // Company entry: stop the timer and set the mark by the same rule as at creation.
    void StatuszJelzesBeallitasa(bool navFiokVan);

    // The reporting run on the company connection, installed by the program block (the
    // window library does not reach the invoices); it gets this window's timer start.
    std::function<void(int zododoId, bool kenyszeritettKuldes, const std::function<void()>& idozitoInditas)> Feladas;
    // The status poll (zododoId, scheduled, skip the outage check), true while something is
    // pending; empty: no poll.
    std::function<bool(int zododoId, bool utemezett, bool kenyszeritettKuldes)> StatuszLekerdezes;

    // The reporting run; a run already under way (its wait lets events through) is not
    // started again. Errors of the run reach the caller.
    void ZododoFeladas(int zododoId, bool kenyszeritettKuldes);
    // The status poll; while it says something is pending the timer restarts its interval.
    // Without a poll installed, nothing.
    void NavStatuszFrissites(int zododoId, bool utemezett, bool kenyszeritettKuldes);
    // The run found work: the timer runs unless it does (its mark is left as it is).
    void NavStatusTimerInditas();
    // The due mark acted on: cleared, the timer stopped, the scheduled poll (which restarts the
    // timer while something is pending), then the run of every queued invoice. False when
    // nothing was due or a run is under way.
    bool EsedekesFeladas();
    bool Fut() const { return m_fut; }

    static constexpr int kStatusIntervallumMs = 180000;

private:
    void Jelzes();
    bool m_fut = false;
};

// The program's one NAV window; null until the program block created it.
TNavUnit* NavUnit();
void SetNavUnit(TNavUnit* n);
