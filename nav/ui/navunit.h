#pragma once
// The hidden window of the tax authority's online invoice service. One instance, created by
// the program block last. Its status timer only marks a status poll as due.
#include <QTimer>
#include <QWidget>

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

    static constexpr int kStatusIntervallumMs = 180000;
};

// The program's one NAV window; null until the program block created it.
TNavUnit* NavUnit();
void SetNavUnit(TNavUnit* n);
