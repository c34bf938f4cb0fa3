// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a large spell list to the bytes of a file and splitting such bytes back
// into lines, as saving and loading a million-spell source file do.
#include "spells/spellsourcefile.h"
#include "bench/typicalline.h"
#include "core/textfile.h"
#include "spells/spelllist.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each benchmark builds its million-spell list with MakeList before the clock starts, then times
// one stage: formatting the list, splitting its bytes into lines, checking them as UTF-8, or
// splitting and parsing together. The three that start from bytes take them from
// FormatSpellSourceFile, so they measure the form the writer produces. Throughput is the size of
// those bytes times the iterations.
constexpr int million = 1000000;

std::unique_ptr<CSpellList> MakeList(int spells)
{
    auto list = std::make_unique<CSpellList>();
    list->Reset();
    for (int i = 0; i < 20; ++i)
        list->AddSpellLine(CDynString(("* comment line " + std::to_string(i)).c_str()));
    for (int i = 0; i < spells; ++i)
        list->AddSpellLine(CDynString(TypicalLine(i).c_str()));
    return list;
}

void BM_FormatSpellSourceFile(benchmark::State& state)
{
    const std::unique_ptr<CSpellList> list = MakeList(million);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = FormatSpellSourceFile(*list);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    // The 20 stands for MakeList's comment lines, giving 1,000,020; change both together.
    state.counters["lines"] = million + 20;
}
BENCHMARK(BM_FormatSpellSourceFile)->Unit(benchmark::kMillisecond);

void BM_SplitTextLines(benchmark::State& state)
{
    std::string bytes;
    {
        // The list lives in this block alone, so it is freed before timing and just the bytes
        // remain.
        const std::unique_ptr<CSpellList> list = MakeList(million);
        // The prefix is the UTF-8 byte order mark, so the splitter meets text that starts with
        // one.
        bytes = "\xEF\xBB\xBF" + FormatSpellSourceFile(*list);
    }
    for (auto _ : state) {
        // Built and destroyed inside the loop, so freeing the strings is timed too.
        const std::vector<std::string> lines = SplitTextLines(bytes);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SplitTextLines)->Unit(benchmark::kMillisecond);

void BM_IsValidUtf8(benchmark::State& state)
{
    std::string bytes;
    {
        const std::unique_ptr<CSpellList> list = MakeList(million);
        bytes = FormatSpellSourceFile(*list);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(IsValidUtf8(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_IsValidUtf8)->Unit(benchmark::kMillisecond);

// Split and parse: what loading a million-line file costs once it is read.
void BM_SplitAndLoad(benchmark::State& state)
{
    std::string bytes;
    {
        const std::unique_ptr<CSpellList> list = MakeList(million);
        bytes = FormatSpellSourceFile(*list);
    }
    CSpellList list;
    for (auto _ : state) {
        // One list serves all three iterations, so from the second on the time includes clearing
        // the spells loaded before.
        list.Reset();
        LoadSpellLines(list, SplitTextLines(bytes));
        benchmark::DoNotOptimize(list.GetSpellCount(0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SplitAndLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
