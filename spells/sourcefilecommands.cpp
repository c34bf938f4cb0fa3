// SPDX-License-Identifier: GPL-3.0-or-later
// The spell source file commands. A load reads the whole file before the list is
// replaced, and a save replaces its file atomically, so neither a failed read
// nor a failed write costs the user anything; both say so in a box.
#include "spells/sourcefilecommands.h"

#include "core/services.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

#include <string>
#include <vector>

namespace {

FileDialogRequest SourceFileRequest(IServices& services, const std::string& title, const std::string& initialName,
                                    bool save)
{
    FileDialogRequest request;
    request.title = title;
    request.initialName = initialName;
    request.defaultExtension = "*.qvl";
    request.filter = services.Translate("SourceFiles", "Spell Source Files (*.qvl) | *.qvl; ||");
    request.hideReadOnly = true;
    request.overwritePrompt = save;
    request.longNames = true;
    return request;
}

void ShowError(IServices& services, const std::string& what, const std::string& fileName)
{
    services.ShowMessage(what + fileName, services.Translate("SourceFiles", "Error"), MessageButtons::Ok,
                         MessageIcon::Exclamation);
}

enum class SaveOffer { Unchanged, Cancelled, Declined, Saved, NotSaved };

SaveOffer OfferToSave(CSpellList& list, IServices& services, std::string* savedTo)
{
    if (list.modified == 0)
        return SaveOffer::Unchanged;
    const MessageAnswer answer = services.ShowMessage(
        services.Translate("SourceFiles", "Your Source file has changed.  Save the changes?"),
        services.Translate("SourceFiles", "Warning"), MessageButtons::YesNoCancel, MessageIcon::None);
    if (answer == MessageAnswer::Cancel)
        return SaveOffer::Cancelled;
    if (answer != MessageAnswer::Yes)
        return SaveOffer::Declined;
    return SaveSourceFile(list, services, savedTo) ? SaveOffer::Saved : SaveOffer::NotSaved;
}

// Replaces the list with the file's lines, or says that it cannot be opened.
void ReadInto(CSpellList& list, IServices& services, const std::string& fileName, SourceLoadOutcome& outcome)
{
    std::vector<std::string> pieces;
    if (services.ReadTextFile(fileName, pieces) != FileResult::Ok || !EveryLineFits(pieces)) {
        ShowError(services, services.Translate("SourceFiles", "There was an error opening file: "), fileName);
        return;
    }
    // Before the load frees the pieces.
    outcome.validUtf8 = AllPieceLinesValidUtf8(pieces);
    list.Reset();
    const int lines = LoadSpellPieces(list, pieces);
    int spells = 0;
    for (int level = 0; level < CSpellList::levelCount; ++level)
        spells += list.GetSpellCount(level);
    outcome.ignoredLines = lines - spells - list.GetCommentCount();
    outcome.loaded = true;
    outcome.fileName = fileName;
}

}  // namespace

bool OfferToSaveSourceFile(CSpellList& list, IServices& services, std::string* savedTo)
{
    return OfferToSave(list, services, savedTo) != SaveOffer::Cancelled;
}

bool OfferToSaveSourceFileBeforeClosing(CSpellList& list, IServices& services, std::string* savedTo)
{
    const SaveOffer offer = OfferToSave(list, services, savedTo);
    return offer != SaveOffer::Cancelled && offer != SaveOffer::NotSaved;
}

bool NewSourceFile(CSpellList& list, IServices& services, std::string* savedTo)
{
    if (!OfferToSaveSourceFile(list, services, savedTo))
        return false;
    list.Reset();
    services.ShowMessage(services.Translate("SourceFiles", "You now have a clear spell list, ready to make your own."),
                         services.Translate("SourceFiles", "Spell List Created"), MessageButtons::Ok,
                         MessageIcon::None);
    return true;
}

SourceLoadOutcome LoadSourceFile(CSpellList& list, IServices& services, const std::string& folder,
                                 const std::string& initialName)
{
    SourceLoadOutcome outcome;
    if (!OfferToSaveSourceFile(list, services, &outcome.savedTo)) {
        outcome.cancelled = true;
        return outcome;
    }

    FileDialogRequest request =
        SourceFileRequest(services, services.Translate("SourceFiles", "Choose a Quorvane Data Source File"),
                          initialName.empty() ? std::string("spellist.qvl") : initialName, false);
    request.initialFolder = folder;
    // Cancel is not an answer here: the dialog then holds its initial name, and
    // that file is loaded (a bare name from the current folder).
    ReadInto(list, services, services.ShowOpenDialog(request).fileName, outcome);
    return outcome;
}

SourceLoadOutcome LoadNamedSourceFile(CSpellList& list, IServices& services, const std::string& fileName)
{
    SourceLoadOutcome outcome;
    if (!OfferToSaveSourceFile(list, services, &outcome.savedTo)) {
        outcome.cancelled = true;
        return outcome;
    }
    ReadInto(list, services, fileName, outcome);
    return outcome;
}

bool SaveSourceFile(CSpellList& list, IServices& services, std::string* savedTo)
{
    const FileDialogRequest request =
        SourceFileRequest(services, services.Translate("SourceFiles", "Choose a Quorvane Data Source File to Save to"),
                          "custom.qvl", true);
    const FileDialogResult chosen = services.ShowSaveDialog(request);
    if (!chosen.accepted)
        return false;
    if (services.ReplaceFile(chosen.fileName, FormatSpellSourceFile(list)) != FileResult::Ok) {
        ShowError(services, services.Translate("SourceFiles", "There was an error saving file: "), chosen.fileName);
        return false;
    }
    list.modified = 0;
    if (savedTo)
        *savedTo = chosen.fileName;
    return true;
}
