// SPDX-License-Identifier: GPL-3.0-or-later
// Import Spell List in the shown main window (offscreen) on 200,000 spells as JSON
// and as CSV: the time until the list is in place, and the longest the window went
// without turning its event loop, measured by a 10 ms probe timer, beside the goal
// of never standing still for more than 100 ms; and whether the progress dialog
// came up for an import that takes longer than half a second.
#include "app/commandactions.h"
#include "app/mainframe.h"
#include "app/qtservices.h"
#include "app/zellomirdoc.h"
#include "bench/freezeprobe.h"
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

constexpr int spellCount = 200000;

// Qt's own progress and repainting; the file dialog answers with the file to import.
class CImportServices : public CQtServices {
public:
    explicit CImportServices(std::string file) : file(std::move(file)) { }
    MessageAnswer ShowMessage(const std::string&, const std::string&, MessageButtons, MessageIcon,
                              MessageOwner) override
    {
        return MessageAnswer::No;
    }
    FileDialogResult ShowOpenDialog(const FileDialogRequest&) override { return {true, file}; }
    FileDialogResult ShowSaveDialog(const FileDialogRequest& request) override { return {false, request.initialName}; }
    FileResult ReplaceFile(const std::string&, const std::string&) override { return FileResult::WriteFailed; }

private:
    std::string file;
};

std::string Description(int i)
{
    std::string text = "Spell " + std::to_string(i) + ": ";
    while (text.size() < 600)
        text += "A ward of light rises around the caster and holds for an hour. ";
    return text;
}

void WriteJson(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "{\"results\": [\n";
    for (int i = 0; i < spellCount; ++i)
        out << (i ? ",\n" : "") << "{\"name\": \"Spell Number " << i << "\", \"desc\": \"" << Description(i)
            << "\", \"level_int\": " << 1 + i % 9 << ", \"dnd_class\": \"Bard, Wizard\", \"page\": \"phb "
            << 100 + i % 300 << "\", \"document__title\": \"Systems Reference Document\"}";
    out << "\n]}\n";
}

void WriteCsv(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "name,level,classes,source,page\r\n";
    for (int i = 0; i < spellCount; ++i)
        out << "Spell Number " << i << "," << 1 + i % 9 << ",\"Bard, Wizard\",Tome of Wards," << 100 + i % 300
            << "\r\n";
}

void Measure(const char* what, const std::string& file)
{
    CImportServices services(file);
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    CZellomirDoc doc(services);
    CMainFrame frame(doc, services, settings);
    if (!frame.Create())
        std::exit(1);
    frame.resize(1000, 800);
    frame.show();
    QApplication::processEvents();

    QElapsedTimer clock;
    CFreezeProbe probe;
    clock.start();
    QTimer::singleShot(0, [&] { frame.Actions()->Action(ID_FILE_IMPORTSOURCE)->trigger(); });
    while (doc.SpellList().GetSpellCount(0) == 0 && clock.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const double seconds = clock.elapsed() / 1000.0;
    // The probe's gap over the end of the import, once the window is idle again.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    std::printf(
        "Import Spell List, %s: %.2f s until the list is in place, longest stall %lld ms (goal at most "
        "100), progress dialog %s\n",
        what, seconds, static_cast<long long>(probe.longest), probe.progressShown ? "shown" : "not shown");
    std::fflush(stdout);
    doc.SpellList().modified = 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const std::string json = folder.filePath(QStringLiteral("spells.json")).toStdString();
    const std::string csv = folder.filePath(QStringLiteral("spells.csv")).toStdString();
    WriteJson(json);
    WriteCsv(csv);
    Measure("200,000 spells as JSON", json);
    Measure("200,000 spells as CSV", csv);
    return 0;
}
