#pragma once
// Steps on the product register while a window's picker has it open.
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "masterdata/ui/termeknyilv.h"

namespace teszt {

// Runs the step on the product register once the opener's modal loop runs.
inline void TermeknyilvLepes(std::function<void(TTermeknyilvForm*)> lepes)
{
    QTimer::singleShot(0, [lepes] {
        TTermeknyilvForm* w = TermeknyilvForm();
        if (!w) {
            ADD_FAILURE() << "no register";
            return;
        }
        lepes(w);
    });
}

} // namespace teszt
