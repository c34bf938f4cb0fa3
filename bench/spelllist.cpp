// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, memory and destruction of large spell lists through AddSpellLine.
// One iteration each: the first load in a fresh process is what a user meets.
// bytes_per_spell is the growth of the process's peak memory, so it is true only
// for the first benchmark of a run (texts freed by one load are reused by the
// next); run one benchmark alone (--benchmark_filter) to see its own figure.
#include "spells/spelllist.h"
#include "bench/peakresident.h"
#include "bench/typicalline.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> TypicalLines(int count)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(TypicalLine(i));
    return lines;
}

// Every line brings a new source and a new type.
std::vector<std::string> NewNameLines(int count)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string line = "Src";
        line += std::to_string(i);
        line += "|Spell ";
        line += std::to_string(i);
        line += "|Typ";
        line += std::to_string(i);
        line += '|';
        line += std::to_string(i % 10 + 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

void Load(benchmark::State& state, const std::vector<std::string>& lines)
{
    for (auto _ : state) {
        const size_t before = PeakResident(true);
        auto list = std::make_unique<CSpellList>();
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& line : lines)
            list->AddSpellLine(CDynString(line.c_str()));
        const auto loaded = std::chrono::steady_clock::now();
        const size_t after = PeakResident(false);
        list.reset();
        const auto destroyed = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(loaded - start).count());
        state.counters["ns_per_line"] =
            std::chrono::duration<double, std::nano>(loaded - start).count() / static_cast<double>(lines.size());
        state.counters["bytes_per_spell"] = static_cast<double>(after - before) / static_cast<double>(lines.size());
        state.counters["destroy_s"] = std::chrono::duration<double>(destroyed - loaded).count();
    }
}

void BM_LoadTypical(benchmark::State& state)
{
    const std::vector<std::string> lines = TypicalLines(static_cast<int>(state.range(0)));
    Load(state, lines);
}
BENCHMARK(BM_LoadTypical)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadNewSourcesAndTypes(benchmark::State& state)
{
    const std::vector<std::string> lines = NewNameLines(static_cast<int>(state.range(0)));
    Load(state, lines);
}
BENCHMARK(BM_LoadNewSourcesAndTypes)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
