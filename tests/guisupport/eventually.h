// SPDX-License-Identifier: GPL-3.0-or-later
// Eventually: runs the event loop until a condition holds. Its deadline only ends a wait that
// would never end: a sanitizer build beside other builds takes many times what a quiet machine
// takes, and a wait that gave up sooner would fail a test that is right.
#pragma once

#include <QTest>

#include <chrono>

inline constexpr std::chrono::seconds kLongestWait{120};

template <typename Condition> [[nodiscard]] bool Eventually(Condition condition)
{
    return QTest::qWaitFor(condition, int(std::chrono::milliseconds(kLongestWait).count()));
}
