// SPDX-License-Identifier: GPL-3.0-or-later
// The sources and types dialog on a list with as many sources as types: opening
// it until it is shown and painted (offscreen), and OK writing every selection
// back until its window is gone, as a modal run ends. The goal for each: under
// 100 ms at 10,000 sources and 10,000 types, growing no faster than n log n.
#include "bench/benchservices.h"
#include "bench/guibenchmarks.h"
#include "dialogs/sourcestypesdlg.h"
#include "spells/spelllist.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr double goalMs = 100.0;

// Names in no sorted order; every third source and every fourth type left out,
// so that both the selected and the unselected items come in many runs.
std::unique_ptr<CSpellList> MakeList(int names)
{
    auto list = std::make_unique<CSpellList>();
    for (int i = 0; i < names; ++i) {
        const int scrambled = static_cast<int>((static_cast<long long>(i) * 7919) % names);
        const std::string line = "Book of Lore " + std::to_string(scrambled) + "|Spell " + std::to_string(i) +
            "|Tradition " + std::to_string(scrambled) + "|" + std::to_string(i % 10 + 1);
        list->AddSpellLine(CDynString(line.c_str()));
    }
    for (int i = 0; i < names; i += 3)
        list->SetSourceSelected(list->GetSourceName(i), 0);
    for (int i = 0; i < names; i += 4)
        list->SetTypeSelected(list->GetTypeName(i), 0);
    return list;
}

void SetCounters(benchmark::State& state, const CSpellList& list)
{
    state.counters["sources"] = list.GetSourceCount();
    state.counters["types"] = list.GetTypeCount();
    state.counters["goal_ms"] = goalMs;
}

void BM_OpenSourcesTypesDialog(benchmark::State& state)
{
    const std::unique_ptr<CSpellList> list = MakeList(static_cast<int>(state.range(0)));
    CBenchServices services;
    CSourcesTypesDlg dlg(services);
    for (auto _ : state) {
        QDialog* w = dlg.Open(*list, TextEncoding::Utf8);
        QApplication::processEvents();
        w->repaint();
        benchmark::DoNotOptimize(w->isVisible());
        state.PauseTiming();
        w->reject();
        delete w;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    SetCounters(state, *list);
}
BENCHMARK(BM_OpenSourcesTypesDialog)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_OkSourcesTypesDialog(benchmark::State& state)
{
    const std::unique_ptr<CSpellList> list = MakeList(static_cast<int>(state.range(0)));
    CBenchServices services;
    CSourcesTypesDlg dlg(services);
    for (auto _ : state) {
        state.PauseTiming();
        QDialog* w = dlg.Open(*list, TextEncoding::Utf8);
        QApplication::processEvents();
        state.ResumeTiming();
        w->findChild<QPushButton*>(QStringLiteral("1"))->click();
        if (w->isVisible())
            state.SkipWithError("OK did not close the dialog");
        delete w;
        QApplication::processEvents();
    }
    SetCounters(state, *list);
}
BENCHMARK(BM_OkSourcesTypesDialog)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
