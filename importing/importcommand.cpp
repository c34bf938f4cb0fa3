// SPDX-License-Identifier: GPL-3.0-or-later
// The Import Spell List command. A file that cannot be read, or read as spell
// data, or that does not fit into memory, leaves the list as it was and says why
// in a box.
#include "importing/importcommand.h"

#include "core/services.h"
#include "importing/bytesource.h"
#include "importing/spellimport.h"
#include "spells/sourcefilecommands.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {

// More would not fit on a screen; the tool lists every row.
constexpr size_t shownRows = 25;
// Lines the list takes between two turns of the window's event loop: some 20 ms of work.
constexpr size_t linesPerPart = 20000;

std::string BaseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// text in the user's language, its values filled in.
std::string Said(IServices& services, const LocalText& text)
{
    return text.Filled(services.Translate("Importing", text.text));
}

// What the import hands over: every line, for the list, and the first rows
// left out, for the box, with the count of all of them.
class CImportedLines : public IImportSink {
public:
    bool TakeLine(int, std::string_view line) override
    {
        lines.emplace_back(line);
        return true;
    }
    bool TakeLeftOut(const LeftOutRow& row) override
    {
        if (shownLeftOut.size() < shownRows)
            shownLeftOut.push_back(row);
        return true;
    }

    std::vector<std::string> lines;
    std::vector<LeftOutRow> shownLeftOut;
};

// The rows themselves read as the tool prints them.
std::string LeftOutText(IServices& services, const std::string& fileName, const ImportSummary& summary,
                        const std::vector<LeftOutRow>& shown)
{
    const size_t count = summary.leftOutCount;
    const int counted = static_cast<int>(std::min<size_t>(count, std::numeric_limits<int>::max()));
    const std::string heading = services.Translate(
        "Importing", "%n of %1 rows were left out, because a spell source file cannot hold them:", nullptr, counted);
    std::string text = LocalText("", std::to_string(summary.rows)).Filled(heading) + "\n";
    for (const LeftOutRow& row : shown)
        text += "\n" +
            DescribeLeftOut(fileName, row, [&services](const LocalText& words) { return Said(services, words); });
    if (count > shown.size())
        text += "\n" +
            Said(services, {QT_TRANSLATE_NOOP("Importing", "... and %1 more."), std::to_string(count - shown.size())});
    return text;
}

// Reads the chosen file into built, a list beside the one shown, or says in a box why
// it cannot; false when nothing is to replace the list.
bool ImportBeside(CSpellList& built, IServices& services, const std::string& chosenName, ImportSummary& summary,
                  CImportedLines& imported, bool& validUtf8)
{
    FileResult opened = FileResult::CannotOpen;
    bool cancelled = false;
    services.RunWithProgress(services.Translate("Importing", "Importing spell data..."),
                             [&](const IServices::ProgressReport& report) {
                                 CFileSource file;
                                 opened = file.Open(chosenName);
                                 if (opened != FileResult::Ok)
                                     return;
                                 CWatchedSource watched(file, file.Size(), report);
                                 summary = ImportSpellData(watched, ImportFormatOfName(chosenName), imported);
                                 cancelled = watched.Cancelled();
                                 validUtf8 = summary.readable && AllLinesValidUtf8(imported.lines);
                             });
    if (cancelled)
        return false;
    if (opened != FileResult::Ok) {
        services.ShowMessage(services.Translate("SourceFiles", "There was an error opening file: ") + chosenName,
                             services.Translate("SourceFiles", "Error"), MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    if (!summary.readable) {
        services.ShowMessage(services.Translate("Importing", "There was an error importing file: ") + chosenName +
                                 "\n\n" + Said(services, summary.errorText),
                             services.Translate("SourceFiles", "Error"), MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    const std::string fileName = BaseName(chosenName);
    // Every row left out: an empty list in place of the old one would lose it for nothing.
    if (imported.lines.empty()) {
        services.ShowMessage(LeftOutText(services, fileName, summary, imported.shownLeftOut) + "\n\n" +
                                 services.Translate("Importing", "Nothing was imported; the list is as it was."),
                             services.Translate("SourceFiles", "Error"), MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    // The new list takes the lines a part at a time beside the old one, the window
    // painting between the parts; each line goes as soon as the new list holds it.
    for (size_t from = 0; from < imported.lines.size(); from += linesPerPart) {
        const size_t to = std::min(imported.lines.size(), from + linesPerPart);
        for (size_t i = from; i < to; ++i) {
            built.AddSpellLine(CDynString(imported.lines[i].c_str()));
            std::string().swap(imported.lines[i]);
        }
        services.LetWindowPaint();
    }
    return true;
}

}  // namespace

ImportOutcome ImportSpellList(CSpellList& list, IServices& services)
{
    ImportOutcome outcome;
    if (!OfferToSaveSourceFile(list, services, &outcome.savedTo))
        return outcome;

    FileDialogRequest request;
    request.title = services.Translate("Importing", "Import a Spell List");
    request.defaultExtension = "*.csv";
    request.filter = services.Translate(
        "Importing", "Spell Data (*.csv *.tsv *.json) | *.csv; *.tsv; *.json; | All Files (*) | *; ||");
    request.hideReadOnly = true;
    request.longNames = true;
    const FileDialogResult chosen = services.ShowOpenDialog(request);
    if (!chosen.accepted)
        return outcome;

    // The file is read and converted on the worker that the services give, a chunk at
    // a time, and the spells go into a list of their own, which takes the place of the
    // old one only once it is whole: running out of memory on the way leaves the old one.
    auto built = std::make_unique<CSpellList>(CSpellList::Unseeded{});
    CImportedLines imported;
    ImportSummary summary;
    bool validUtf8 = false;
    try {
        if (!ImportBeside(*built, services, chosen.fileName, summary, imported, validUtf8))
            return outcome;
    } catch (const std::bad_alloc&) {
        built.reset();
        std::vector<std::string>().swap(imported.lines);
        services.ShowMessage(services.Translate("Importing", "There was not enough memory to import file: ") +
                                 chosen.fileName + "\n\n" +
                                 services.Translate("SourceFiles", "The spell list is as it was."),
                             services.Translate("SourceFiles", "Error"), MessageButtons::Ok, MessageIcon::Exclamation);
        return outcome;
    }
    list.SwapContents(*built);
    const std::string fileName = BaseName(chosen.fileName);
    list.modified = 1;
    outcome.imported = true;
    outcome.validUtf8 = validUtf8;
    if (summary.leftOutCount > 0)
        services.ShowMessage(LeftOutText(services, fileName, summary, imported.shownLeftOut),
                             services.Translate("SourceFiles", "Warning"), MessageButtons::Ok,
                             MessageIcon::Exclamation);
    return outcome;
}
