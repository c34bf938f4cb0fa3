// SPDX-License-Identifier: GPL-3.0-or-later
// Generate! into the results view: a report of 100,000 lines, from the draw to the
// text on screen (offscreen).
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "bench/benchservices.h"
#include "bench/guibenchmarks.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_GenerateIntoView(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    CBenchServices services;
    CZellomirDoc doc(services);
    CZellomirView view(doc.Services(), doc);
    doc.AttachView(&view);
    for (int i = 0; i < lines; ++i) {
        // The fourth field runs from 1 to 10 and so spreads the spells evenly: i = 1234 gives
        // "Book 34|Spell number 1234|Arcane|5|34".
        std::string line = "Book " + std::to_string(i % 40) + "|Spell number " + std::to_string(i) + "|Arcane|" +
            std::to_string(i % 10 + 1) + "|" + std::to_string(i % 400);
        doc.SpellList().AddSpellLine(CDynString(line.c_str()));
    }
    for (int level = 0; level < 10; ++level) {
        doc.SpellList().SetLevelEnabled(level, 1);
        // Levels count from 0 here but from 1 in the spell lines. With 100,000 lines each level
        // holds 10,000 spells and is asked for all of them; a line count that is no multiple of
        // ten would round down.
        doc.SpellList().SetRequestedCount(level, lines / 10);
    }
    // Filling the list stays outside the timing. The second and third passes generate over the
    // report already in the view.
    for (auto _ : state) {
        doc.OnGenerate();
        benchmark::DoNotOptimize(view.document()->blockCount());
    }
    state.counters["blocks"] = view.document()->blockCount();
}
BENCHMARK(BM_GenerateIntoView)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
