#pragma once
// The settings of one test: a folder of their own while the object lives, so the values a test
// writes (or an earlier test left) never reach another test of the same process.
#include <QTemporaryDir>

#include "core/regbeallitas.h"

namespace teszt {

class TesztBeallitasok {
public:
    TesztBeallitasok() { BeallitasHelyekMappaban(m_mappa.path()); }
    // Back to the process's own settings folder.
    ~TesztBeallitasok() { BeallitasHelyekBeallitasa(); }
    TesztBeallitasok(const TesztBeallitasok&) = delete;
    TesztBeallitasok& operator=(const TesztBeallitasok&) = delete;

private:
    QTemporaryDir m_mappa;
};

} // namespace teszt
