// SPDX-License-Identifier: GPL-3.0-or-later
// RunGuiBenchmarks: the main of a benchmark of the window. Widgets, fonts and printers
// need a GUI application; it runs offscreen unless QT_QPA_PLATFORM names a platform.
#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

inline int RunGuiBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
