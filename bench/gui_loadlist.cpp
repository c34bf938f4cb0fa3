// SPDX-License-Identifier: GPL-3.0-or-later
// File > Load Source File of a 5,000,000-spell list in the shown main window
// (offscreen), first into a window without a list and then over that same list: the
// time until the list is in place, and the longest the window went without turning
// its event loop, measured by a 10 ms probe timer, beside the goal of never standing
// still for more than 100 ms; and whether the progress dialog came up.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/qtservices.h"
#include "app/zellomirdoc.h"
#include "bench/freezeprobe.h"
#include "bench/typicalline.h"
#include "resources/commandids.h"
#include "spells/spelllist.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int lineCount = 5000000;

// Qt's own progress and repainting; the file dialog answers with the list once the
// window is up, and with nothing before.
class CLoadServices : public CQtServices {
public:
    MessageAnswer ShowMessage(const std::string&, const std::string&, MessageButtons, MessageIcon,
                              MessageOwner) override
    {
        return MessageAnswer::No;
    }
    FileDialogResult ShowOpenDialog(const FileDialogRequest& request) override
    {
        return file.empty() ? FileDialogResult{false, "/nonexistent/" + request.initialName}
                            : FileDialogResult{true, file};
    }
    FileDialogResult ShowSaveDialog(const FileDialogRequest& request) override { return {false, request.initialName}; }
    FileResult ReplaceFile(const std::string&, const std::string&) override { return FileResult::WriteFailed; }

    std::string file;
};

void Measure(const char* what, CZellomirDoc& doc, CMainFrame& frame)
{
    QElapsedTimer clock;
    CFreezeProbe probe;
    bool done = false;
    double seconds = 0;
    clock.start();
    QTimer::singleShot(0, [&] {
        frame.Actions()->Action(ID_FILE_LOADSOURCE)->trigger();
        seconds = clock.elapsed() / 1000.0;
        done = true;
    });
    while (!done && clock.elapsed() < 300000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // The probe's gap over the end of the load, once the window is idle again.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    if (doc.SpellList().GetSpellCount(0) != lineCount / CSpellList::levelCount) {
        std::printf("%s: the list was not loaded\n", what);
        std::exit(1);
    }
    std::printf(
        "Load Source File, %s: %.2f s until the list is in place, longest stall %lld ms (goal at most 100), "
        "progress dialog %s\n",
        what, seconds, static_cast<long long>(probe.longest), probe.progressShown ? "shown" : "not shown");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const std::string list = folder.filePath(QStringLiteral("big.qvl")).toStdString();
    {
        std::ofstream out(list, std::ios::binary);
        for (int i = 0; i < lineCount; ++i)
            out << TypicalLine(i) << "\n";
    }

    CLoadServices services;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    CZellomirDoc doc(services);
    CMainFrame frame(doc, services, settings);
    if (!frame.Create())
        return 1;
    frame.resize(1000, 800);
    frame.show();
    QApplication::processEvents();
    services.file = list;
    Measure("5,000,000 spells into an empty window", doc, frame);
    Measure("5,000,000 spells over the same list", doc, frame);
    return 0;
}
