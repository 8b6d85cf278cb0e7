#pragma once
// The hourglass cursor while a task runs, restored also when it throws.
#include <QApplication>

struct Homokora {
    Homokora() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Homokora() { QApplication::restoreOverrideCursor(); }
    Homokora(const Homokora&) = delete;
    Homokora& operator=(const Homokora&) = delete;
};
