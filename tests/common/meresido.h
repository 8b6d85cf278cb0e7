#pragma once
// Timing of the measurement tests that scripts/benchmark.sh runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace teszt {

// Milliseconds of the work, the events it leaves behind (the painting of a window) included.
inline double MeresIdo(const std::function<void()>& munka)
{
    QElapsedTimer t;
    t.start();
    munka();
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

// The median of n runs; elokeszites runs untimed before each.
inline double MeresMedian(int n, const std::function<void()>& munka, const std::function<void()>& elokeszites = {})
{
    std::vector<double> idok;
    for (int i = 0; i < n; ++i) {
        if (elokeszites)
            elokeszites();
        idok.push_back(MeresIdo(munka));
    }
    std::sort(idok.begin(), idok.end());
    return idok[idok.size() / 2];
}

} // namespace teszt
