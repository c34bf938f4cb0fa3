// SPDX-License-Identifier: GPL-3.0-or-later
// Memory of loading a large spell list into the shown window: the resident memory the
// window keeps once File > Load Source File has read a 1,000,000-line list, and the
// peak on the way there. The goal is a load that needs no more at its peak than it
// keeps; both figures are printed beside it. Run in a process of its own, so that
// nothing earlier has left the heap with room to spare.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/qtservices.h"
#include "app/zellomirdoc.h"
#include "bench/guibenchmarks.h"
#include "bench/peakresident.h"
#include "bench/typicalline.h"
#include "core/textfile.h"
#include "resources/commandids.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr double kMiB = 1048576.0;

// The window's own services, on Qt's worker as the program loads, except that no box
// waits, saves are refused, and the list is there only once the window is up: the
// start-up dialog finds none, and File > Load Source File gets it.
class CLaterListServices : public CQtServices {
public:
    MessageAnswer ShowMessage(const std::string&, const std::string&, MessageButtons, MessageIcon,
                              MessageOwner) override
    {
        return MessageAnswer::Ok;
    }
    FileDialogResult ShowOpenDialog(const FileDialogRequest& request) override
    {
        return listFile.empty() ? FileDialogResult{false, request.initialName} : FileDialogResult{true, listFile};
    }
    FileDialogResult ShowSaveDialog(const FileDialogRequest& request) override { return {false, request.initialName}; }
    FileResult ReadTextFile(const std::string& path, std::vector<std::string>& pieces) override
    {
        return listFile.empty() ? FileResult::CannotOpen : ReadTextPieces(path, pieces);
    }
    FileResult ReplaceFile(const std::string&, const std::string&) override { return FileResult::WriteFailed; }

    std::string listFile;
};

size_t Resident()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return static_cast<size_t>(std::stoull(line.substr(6))) * 1024;
    }
    return 0;
}

void BM_LoadListShown(benchmark::State& state)
{
    const int lines = int(state.range(0));
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("big.qvl")).toStdString();
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < lines; ++i)
            out << TypicalLine(i) << "\n";
    }
    struct stat info { };
    stat(path.c_str(), &info);

    CLaterListServices services;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    CZellomirDoc doc(services);
    CMainFrame frame(doc, services, settings);
    frame.Create();
    frame.resize(900, 700);
    frame.show();
    QApplication::processEvents();
    services.listFile = path;

    for (auto _ : state) {
        const size_t before = Resident();
        PeakResident(true);
        frame.Actions()->Action(ID_FILE_LOADSOURCE)->trigger();
        QApplication::processEvents();
        const size_t peak = PeakResident(false);
        const size_t kept = Resident();
        if (doc.SpellList().GetSpellCount(0) != lines / CSpellList::levelCount) {
            state.SkipWithError("the list was not loaded");
            return;
        }
        state.counters["file_MiB"] = double(info.st_size) / kMiB;
        state.counters["before_MiB"] = double(before) / kMiB;
        state.counters["kept_MiB"] = double(kept) / kMiB;
        state.counters["peak_MiB"] = double(peak) / kMiB;
        state.counters["peak_over_kept_MiB"] = (double(peak) - double(kept)) / kMiB;
        std::printf("%d lines (%.1f MiB): kept %.1f MiB, peak %.1f MiB, peak over kept %.0f KiB (goal at most 0)\n",
                    lines, double(info.st_size) / kMiB, double(kept) / kMiB, double(peak) / kMiB,
                    (double(peak) - double(kept)) / 1024);
    }
    state.counters["goal_peak_over_kept_MiB"] = 0;
}
BENCHMARK(BM_LoadListShown)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
