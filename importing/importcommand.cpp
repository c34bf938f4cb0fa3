// SPDX-License-Identifier: GPL-3.0-or-later
// The Import Spell List command. A file that cannot be read, or read as spell
// data, leaves the list as it was and says why in a box.
#include "importing/importcommand.h"

#include "core/services.h"
#include "importing/spellimport.h"
#include "spells/sourcefilecommands.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

#include <vector>

namespace {

// More would not fit on a screen; the tool lists every row.
constexpr size_t shownRows = 25;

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

// The rows themselves read as the tool prints them.
std::string LeftOutText(IServices& services, const std::string& fileName, const ImportResult& result)
{
    const size_t count = result.leftOut.size();
    std::string text = Said(services,
                            {QT_TRANSLATE_NOOP("Importing",
                                               "%1 of %2 rows were left out, because a spell "
                                               "source file cannot hold them:"),
                             std::to_string(count), std::to_string(result.rows)}) +
        "\n";
    for (size_t i = 0; i < count && i < shownRows; ++i)
        text += "\n" + DescribeLeftOut(fileName, result.leftOut[i], [&services](const LocalText& words) {
                    return Said(services, words);
                });
    if (count > shownRows)
        text += "\n" +
            Said(services, {QT_TRANSLATE_NOOP("Importing", "... and %1 more."), std::to_string(count - shownRows)});
    return text;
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

    std::vector<std::string> lines;
    if (services.ReadTextFile(chosen.fileName, lines) != FileResult::Ok) {
        services.ShowMessage(services.Translate("SourceFiles", "There was an error opening file: ") + chosen.fileName,
                             services.Translate("SourceFiles", "Error"), MessageButtons::Ok, MessageIcon::Exclamation);
        return outcome;
    }
    // Line ends are all one to both formats: a line break inside a quoted CSV
    // field becomes LF, and such a row is left out in any case.
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    const ImportResult result = ImportSpellData(bytes, ImportFormatOfName(chosen.fileName));
    if (!result.readable) {
        services.ShowMessage(services.Translate("Importing", "There was an error importing file: ") + chosen.fileName +
                                 "\n\n" + Said(services, result.errorText),
                             services.Translate("SourceFiles", "Error"), MessageButtons::Ok, MessageIcon::Exclamation);
        return outcome;
    }

    // Every row left out: an empty list in place of the old one would lose it for nothing.
    if (result.lines.empty()) {
        services.ShowMessage(LeftOutText(services, BaseName(chosen.fileName), result) + "\n\n" +
                                 services.Translate("Importing", "Nothing was imported; the list is as it was."),
                             services.Translate("SourceFiles", "Error"), MessageButtons::Ok, MessageIcon::Exclamation);
        return outcome;
    }
    list.Reset();
    LoadSpellLines(list, result.lines);
    list.modified = 1;
    outcome.imported = true;
    outcome.validUtf8 = AllLinesValidUtf8(result.lines);
    if (!result.leftOut.empty())
        services.ShowMessage(LeftOutText(services, BaseName(chosen.fileName), result),
                             services.Translate("SourceFiles", "Warning"), MessageButtons::Ok,
                             MessageIcon::Exclamation);
    return outcome;
}
