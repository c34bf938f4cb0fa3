// SPDX-License-Identifier: GPL-3.0-or-later
// Eligible counts and the random draw on lists of a million spells: drawing every
// eligible spell of one huge level, and ten levels of 50 from a million lines.
#include "generator/generation.h"
#include "generator/report.h"
#include "spells/spelllist.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int million = 1000000;

// 40 sources and 12 types, pages on most lines; with marks, every markEvery-th
// spell is "!" and the one after it "#", so the draw meets every rejection.
std::unique_ptr<CSpellList> MakeList(int spells, bool oneLevel, int markEvery)
{
    auto list = std::make_unique<CSpellList>();
    list->Reset();
    for (int i = 0; i < spells; ++i) {
        std::string line;
        if (markEvery > 0 && i % markEvery == 0)
            line += '!';
        else if (markEvery > 0 && i % markEvery == 1)
            line += '#';
        line += "Book ";
        line += std::to_string(i % 40);
        line += "|Spell ";
        line += std::to_string(i);
        line += "|Type ";
        line += std::to_string(i % 12);
        line += '|';
        line += std::to_string(oneLevel ? 1 : i % 10 + 1);
        if (i % 4 != 0) {
            line += '|';
            line += std::to_string(i % 300 + 1);
        }
        list->AddSpellLine(CDynString(line.c_str()));
    }
    return list;
}

long randomCalls = 0;
int CountingRand()
{
    ++randomCalls;
    return std::rand();
}

// How many values a generation takes with this seed, found in a run of its own.
long AttemptsOf(CSpellList& list, unsigned seed)
{
    randomCalls = 0;
    list.SetRandomSource(&CountingRand, RAND_MAX);
    std::srand(seed);
    GenerateSpells(list);
    list.SetRandomSource(&std::rand, RAND_MAX);
    return randomCalls;
}

void BM_ComputeEligibleCounts(benchmark::State& state)
{
    const std::unique_ptr<CSpellList> list = MakeList(million, false, 101);
    list->SetSourceSelected(CDynString("Book 3"), 0);
    list->SetTypeSelected(CDynString("Type 5"), 0);
    for (auto _ : state) {
        ComputeEligibleCounts(*list);
        benchmark::DoNotOptimize(list->GetEligibleCount(0));
    }
    state.counters["spells"] = million;
    state.counters["eligible_level_1"] = list->GetEligibleCount(0);
}
BENCHMARK(BM_ComputeEligibleCounts)->Unit(benchmark::kMillisecond);

// The goal: under one second for every eligible spell of a million-spell level.
void BM_DrawEveryEligibleSpellOfAMillionSpellLevel(benchmark::State& state)
{
    const std::unique_ptr<CSpellList> list = MakeList(million, true, 0);
    list->SetLevelEnabled(0, 1);
    unsigned seed = 1;
    for (auto _ : state) {
        list->SetRequestedCount(0, million);
        std::srand(seed++);
        GenerateSpells(*list);
        benchmark::DoNotOptimize(list->GetPickCount(0));
    }
    list->SetRequestedCount(0, million);
    state.counters["attempts"] = static_cast<double>(AttemptsOf(*list, 1));
    state.counters["eligible"] = list->GetEligibleCount(0);
    state.counters["picks"] = list->GetPickCount(0);
}
BENCHMARK(BM_DrawEveryEligibleSpellOfAMillionSpellLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// The goal: under 5 ms for ten levels of 50, once the million lines are loaded.
void BM_TenLevelsOfFiftyFromAMillionLines(benchmark::State& state)
{
    const std::unique_ptr<CSpellList> list = MakeList(million, false, 10007);
    unsigned seed = 1;
    for (auto _ : state) {
        for (int level = 0; level < CSpellList::levelCount; ++level) {
            list->SetLevelEnabled(level, 1);
            list->SetRequestedCount(level, 50);
        }
        std::srand(seed++);
        GenerateSpells(*list);
        benchmark::DoNotOptimize(list->GetPickCount(9));
    }
    state.counters["attempts"] = static_cast<double>(AttemptsOf(*list, 1));
    state.counters["picks_level_1"] = list->GetPickCount(0);
}
BENCHMARK(BM_TenLevelsOfFiftyFromAMillionLines)->Unit(benchmark::kMillisecond);

// The same, with the report text built from the picks.
void BM_TenLevelsOfFiftyWithReport(benchmark::State& state)
{
    const std::unique_ptr<CSpellList> list = MakeList(million, false, 10007);
    std::string report;
    for (auto _ : state) {
        for (int level = 0; level < CSpellList::levelCount; ++level) {
            list->SetLevelEnabled(level, 1);
            list->SetRequestedCount(level, 50);
        }
        GenerateSpells(*list);
        report = BuildReport(*list);
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["report_bytes"] = static_cast<double>(report.size());
}
BENCHMARK(BM_TenLevelsOfFiftyWithReport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
