// SPDX-License-Identifier: GPL-3.0-or-later
// The spell source file commands. A load reads the whole file before the list is
// replaced, and a save replaces its file atomically, so neither a failed read
// nor a failed write costs the user anything; both say so in a box.
#include "spells/sourcefilecommands.h"

#include "core/services.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

#include <memory>
#include <new>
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

// Declined and NotSaved stay apart because the two public prompts treat them differently: closing
// goes on after a No, but not after a Yes that wrote nothing.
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

// Replaces the list with the file's lines, or says why it cannot. The work runs on
// the worker of the services, and the new list is built beside the old one, which
// stays whole until the new one is: a cancelled load, or one that fails in any way,
// puts the old one back as it was. Meanwhile the list is empty; nothing that the
// window can do during the load reads it.
void ReadInto(CSpellList& list, IServices& services, const std::string& fileName, SourceLoadOutcome& outcome)
{
    CSpellList loaded(CSpellList::Unseeded{});
    auto old = std::make_unique<CSpellList>(CSpellList::Unseeded{});
    old->SwapContents(list);
    bool readable = false;
    bool validUtf8 = false;
    int lines = -1;
    try {
        services.RunWithProgress(services.Translate("SourceFiles", "Loading the spell list..."),
                                 [&](const IServices::ProgressReport& report) {
                                     std::vector<std::string> pieces;
                                     readable = services.ReadTextFile(fileName, pieces) == FileResult::Ok &&
                                         EveryLineFits(pieces);
                                     if (!readable)
                                         return;
                                     // Before the load frees the pieces.
                                     validUtf8 = AllPieceLinesValidUtf8(pieces);
                                     lines = LoadSpellPieces(loaded, pieces, report);
                                     // Freeing a large list takes a while too: here, not in the window.
                                     if (lines >= 0)
                                         old.reset();
                                 });
    } catch (const std::bad_alloc&) {
        list.SwapContents(*old);
        outcome.outOfMemory = true;
        services.ShowMessage(services.Translate("SourceFiles", "There was not enough memory to load file: ") +
                                 fileName + "\n\n" + services.Translate("SourceFiles", "The spell list is as it was."),
                             services.Translate("SourceFiles", "Error"), MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    if (old) {
        list.SwapContents(*old);
        if (!readable)
            ShowError(services, services.Translate("SourceFiles", "There was an error opening file: "), fileName);
        else
            outcome.cancelled = true;
        return;
    }
    list.SwapContents(loaded);
    int spells = 0;
    for (int level = 0; level < CSpellList::levelCount; ++level)
        spells += list.GetSpellCount(level);
    outcome.ignoredLines = lines - spells - list.GetCommentCount();
    outcome.validUtf8 = validUtf8;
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
    // Unchanged, Declined and Saved let the program close. With a Yes and then a cancelled file
    // dialog the offer is NotSaved: this returns false where OfferToSaveSourceFile returns true.
    return offer != SaveOffer::Cancelled && offer != SaveOffer::NotSaved;
}

bool NewSourceFile(CSpellList& list, IServices& services, std::string* savedTo)
{
    // The prompt has to come before Reset, since a Yes writes out the old list.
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
    // After a failed read the outcome has both loaded and cancelled false.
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
