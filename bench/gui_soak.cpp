// SPDX-License-Identifier: GPL-3.0-or-later
// Soak: 10,000 Generate! runs on a 100,000-spell list, with the document and a
// shown view (offscreen), painting after every run. Memory after the last run
// must stay within 5% of memory after the first, as resident pages and as heap
// in use; both are printed, and the program fails when either grew more.
#include "app/view/zellomirview.h"
#include "app/zellomirdoc.h"
#include "bench/benchservices.h"

#include <QApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int spellCount = 100000;
constexpr int runs = 10000;
constexpr double allowedGrowth = 0.05;

bool soakFailed = false;

// Ten books, four types, levels 1 to 10; a few spells always listed, a few never drawn.
std::string WriteSpellList()
{
    char folder[] = "/tmp/zellomir-soak-XXXXXX";
    if (!mkdtemp(folder))
        return std::string();
    const std::string path = std::string(folder) + "/soak.qvl";
    std::ofstream out(path, std::ios::binary);
    out << "* soak list\r\n";
    const char* const types[] = {"Arcane", "Divine", "Primal", "Occult"};
    for (int i = 0; i < spellCount; ++i) {
        const char* mark = i % 5000 == 0 ? "!" : i % 3001 == 1 ? "#" : "";
        out << mark << "Book " << i % 10 << "|Spell number " << i << "|" << types[i % 4] << "|" << i % 10 + 1 << "|"
            << i % 400 << "\r\n";
    }
    return path;
}

struct Memory {
    double residentKiB;
    double heapKiB;
};

Memory Measure()
{
    long size = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    const struct mallinfo2 heap = mallinfo2();
    return {double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024.0, double(heap.uordblks + heap.hblkhd) / 1024.0};
}

double Growth(double first, double last) { return first > 0 ? (last - first) / first : 0.0; }

void BM_GenerateSoak(benchmark::State& state)
{
    const std::string list = WriteSpellList();
    if (list.empty()) {
        state.SkipWithError("cannot write the spell list");
        soakFailed = true;
        return;
    }
    CBenchServices services(list);
    CZellomirDoc doc(services);
    CZellomirView view(doc.Services(), doc);
    doc.AttachView(&view);
    view.resize(900, 700);
    view.show();
    std::remove(list.c_str());
    rmdir(list.substr(0, list.rfind('/')).c_str());

    // A game master's evening: every level on, a handful each, one book left out.
    for (int level = 0; level < 10; ++level) {
        doc.SpellList().SetLevelEnabled(level, 1);
        doc.SpellList().SetRequestedCount(level, 5 + level);
    }
    doc.SpellList().SetSourceSelected(CDynString("Book 3"), 0);

    Memory first{};
    int run = 0;
    for (auto _ : state) {
        doc.OnGenerate();
        QApplication::processEvents();
        if (++run == 1)
            first = Measure();
    }
    const Memory last = Measure();

    const double residentGrowth = Growth(first.residentKiB, last.residentKiB);
    const double heapGrowth = Growth(first.heapKiB, last.heapKiB);
    int spells = 0;
    for (int level = 0; level < 10; ++level)
        spells += doc.SpellList().GetSpellCount(level);
    state.counters["spells"] = spells;
    state.counters["blocks"] = view.document()->blockCount();
    state.counters["rss_first_KiB"] = first.residentKiB;
    state.counters["rss_last_KiB"] = last.residentKiB;
    state.counters["heap_first_KiB"] = first.heapKiB;
    state.counters["heap_last_KiB"] = last.heapKiB;
    std::printf("after run 1: resident %.0f KiB, heap in use %.0f KiB\n", first.residentKiB, first.heapKiB);
    std::printf("after run %d: resident %.0f KiB (%+.2f%%), heap in use %.0f KiB (%+.2f%%)\n", run, last.residentKiB,
                residentGrowth * 100, last.heapKiB, heapGrowth * 100);
    if (residentGrowth > allowedGrowth || heapGrowth > allowedGrowth) {
        soakFailed = true;
        state.SkipWithError("memory grew by more than 5% over the runs");
    }
}
BENCHMARK(BM_GenerateSoak)->Iterations(runs)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return soakFailed ? EXIT_FAILURE : EXIT_SUCCESS;
}
