// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool's results documents: a report of 100,000 lines written as RTF
// (about 5 MB) and its text read back, each well under a second.
#include "rtf/rtfplaintext.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLines = 100000;

// A report as Generate! builds it: a header per level, spell lines, an empty line after each level.
const std::string& Report()
{
    static const std::string report = [] {
        std::string text;
        text.reserve(kLines * 56);
        int level = 0;
        for (int line = 0; line < kLines; ++line) {
            if (line % 1000 == 0) {
                text += "Level " + std::to_string(++level % 10 + 1) + ":\r\n";
            } else if (line % 1000 == 999) {
                text += "\r\n";
            } else {
                text += "  Spell of Art number " + std::to_string(line) +
                    " (Type: Evocation; Source: Player's Handbook, pg. " + std::to_string(line % 300) + ")\r\n";
                if (line % 50 == 0)
                    text += "  Bigby\xE2\x80\x99s Crushing Hand \xE2\x80\x94 \xC3\x89vard\xE2\x80\x99s Tentacles\r\n";
            }
        }
        return text;
    }();
    return report;
}

void BM_PlainTextToRtf(benchmark::State& state)
{
    std::string rtf;
    for (auto _ : state) {
        rtf = PlainTextToRtf(Report());
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rtf.size()));
    state.counters["rtf_bytes"] = double(rtf.size());
}
BENCHMARK(BM_PlainTextToRtf)->Unit(benchmark::kMillisecond);

void BM_RtfToPlainText(benchmark::State& state)
{
    const std::string rtf = PlainTextToRtf(Report());
    std::string text;
    std::string error;
    for (auto _ : state) {
        const bool read = RtfToPlainText(rtf, text, error);
        benchmark::DoNotOptimize(text.data());
        if (!read || text.size() >= Report().size())
            state.SkipWithError("the text did not read back");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rtf.size()));
    state.counters["rtf_bytes"] = double(rtf.size());
}
BENCHMARK(BM_RtfToPlainText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
