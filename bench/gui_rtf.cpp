// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading a large results document (100,000 report lines, about 5 MB of RTF).
// Each must take well under a second.
#include "app/richtext/rtfreader.h"
#include "app/richtext/rtfwriter.h"
#include "bench/guibenchmarks.h"

#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kLines = 100000;

// A report as Generate! builds it: a header per level, spell lines, an empty line after each level.
QString ReportText()
{
    QString text;
    text.reserve(kLines * 52);
    int level = 0;
    for (int line = 0; line < kLines; ++line) {
        if (line % 1000 == 0) {
            text += QStringLiteral("Level %1:\r\n").arg(++level % 10 + 1);
            continue;
        }
        if (line % 1000 == 999) {
            text += QStringLiteral("\r\n");
            continue;
        }
        text += QStringLiteral("Spell of Art number %1 (Player's Handbook 1e)\tp. %2\r\n").arg(line).arg(line % 300);
        if (line % 50 == 0)
            text += QString::fromUtf8("Bigby’s Crushing Hand — Évard’s Tentacles\r\n");
    }
    return text;
}

const QTextDocument& ReportDocument()
{
    static const std::unique_ptr<QTextDocument> document = [] {
        auto made = std::make_unique<QTextDocument>();
        QTextCursor(made.get()).insertText(ReportText());
        return made;
    }();
    return *document;
}

void BM_WriteRtf(benchmark::State& state)
{
    const QTextDocument& document = ReportDocument();
    QByteArray rtf;
    for (auto _ : state) {
        rtf = WriteRtf(document);
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
    state.counters["rtf_bytes"] = double(rtf.size());
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

void BM_ReadRtf(benchmark::State& state)
{
    const QByteArray rtf = WriteRtf(ReportDocument());
    // Long texts come back with their lines grouped into fewer blocks, so the
    // characters, not the blocks, tell whether all of it came back.
    const int characters = ReportDocument().characterCount();
    for (auto _ : state) {
        auto document = std::make_unique<QTextDocument>();
        const RtfReadResult result = ReadRtf(rtf, *document);
        benchmark::DoNotOptimize(result.ok);
        state.PauseTiming();
        const bool whole = result.ok && document->characterCount() == characters;
        document.reset();
        if (!whole) {
            state.SkipWithError("the document did not read back");
            break;
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
    state.counters["rtf_bytes"] = double(rtf.size());
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
