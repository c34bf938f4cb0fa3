// SPDX-License-Identifier: GPL-3.0-or-later
// The spell source file commands New, Load and Save: their prompts, file dialogs
// and messages, over the services interface. Each returns what it did, so that
// the caller can follow (the shell decodes a loaded list by its validUtf8).
#pragma once

#include <string>

class CSpellList;
class IServices;

struct SourceLoadOutcome {
    bool loaded = false;       // the list now holds the file's contents
    bool validUtf8 = false;    // the loaded file was valid UTF-8
    bool cancelled = false;    // the user cancelled the save prompt or the load
    bool outOfMemory = false;  // the file did not fit into memory; the list is as it was
    std::string fileName;      // the file loaded, when loaded
    int ignoredLines = 0;      // lines of the loaded file that are neither spells nor comments
    std::string savedTo;       // where the save prompt wrote the old list; empty when nowhere
};

// The commands that may save name the file they wrote in savedTo (when given),
// for the recently used lists; it stays empty when nothing was written.

// The question asked before a changed list is replaced: Yes saves (and goes on
// whatever the save did), No goes on; false when the user cancelled.
bool OfferToSaveSourceFile(CSpellList& list, IServices& services, std::string* savedTo = nullptr);
// The same question before the program closes, where nothing comes after to
// hold the list: a Yes goes on only when the list was saved.
bool OfferToSaveSourceFileBeforeClosing(CSpellList& list, IServices& services, std::string* savedTo = nullptr);
// Asks to save a changed list, then empties it. False when the user cancelled.
bool NewSourceFile(CSpellList& list, IServices& services, std::string* savedTo = nullptr);
// Asks to save a changed list, asks for a file and replaces the list with it.
// The dialog opens in folder, when one is given, and suggests initialName
// (spellist.qvl when none is given); Cancel takes the suggested name.
SourceLoadOutcome LoadSourceFile(CSpellList& list, IServices& services, const std::string& folder = std::string(),
                                 const std::string& initialName = std::string());
// Load Source File on a named file: the save prompt, then the file without a dialog.
SourceLoadOutcome LoadNamedSourceFile(CSpellList& list, IServices& services, const std::string& fileName);
// Asks for a file name and writes the list to it. True when the file was written.
bool SaveSourceFile(CSpellList& list, IServices& services, std::string* savedTo = nullptr);
