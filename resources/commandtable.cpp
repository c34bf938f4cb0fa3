// SPDX-License-Identifier: GPL-3.0-or-later
// Labels and prompt strings of every command and status pane, with the framework's
// standard prompts for the commands that the program takes over from it. The texts are
// English; the shell shows them translated (context "Commands").
#include "resources/commandtable.h"

#include <QtGlobal>

#include <algorithm>

#include "resources/commandids.h"

namespace {

// Holds one constant row per command or status pane and answers lookups by id from it. FindCommand
// scans the rows; PromptOf builds on it and turns a missing row or a missing prompt into an empty
// view, which StatusPrompt and ToolTipText then cut at the first newline. LabelText and
// LabelKeyText cut at the first tab instead and take the text itself, not an id, so they also work
// on labels from outside this table. The rows are constants, so no call has to come before
// another. Each id should have one row, since the scan stops at the first match.
constexpr CommandInfo commands[] = {
    // The program's own commands.
    {ID_CANCEL_EDIT_CNTR, nullptr, nullptr, nullptr},
    {ID_GENERATOR_LEVELS, QT_TRANSLATE_NOOP("Commands", "Select # of Spells/&Level to Generate"),
     QT_TRANSLATE_NOOP("Commands", "Select the number of spells per level to generate.\nLevels"), "levels"},
    {ID_HELP_HOWTOUSE, QT_TRANSLATE_NOOP("Commands", "&How to Use the Quorvane"),
     QT_TRANSLATE_NOOP("Commands", "How to use the Quorvane"), nullptr},
    {ID_HELP_USERGUIDE, QT_TRANSLATE_NOOP("Commands", "&User Guide"),
     QT_TRANSLATE_NOOP("Commands", "Shows the user guide, with its pictures, in a window of its own\nUser Guide"),
     nullptr},
    {ID_GENERATOR_SOURCESTYPES, QT_TRANSLATE_NOOP("Commands", "Select Spell &Sources and Types"),
     QT_TRANSLATE_NOOP("Commands",
                       "Select the spell sources (books) and spell types that you wish to generate\nSources"),
     "sources"},
    {ID_SPELL_EDITOR, QT_TRANSLATE_NOOP("Commands", "Spell List &Editor..."),
     QT_TRANSLATE_NOOP("Commands", "Open the Spell List Editor to add, change and remove spells\nEdit Spells"),
     "editspells"},
    {ID_FILE_NEWSOURCE, QT_TRANSLATE_NOOP("Commands", "New So&urce File\tCtrl+K"),
     QT_TRANSLATE_NOOP("Commands", "Creates a New Quorvane Spell Source file\nNew Source"), "newsource"},
    {ID_GENERATOR_GENERATE, QT_TRANSLATE_NOOP("Commands", "&Generate!"),
     QT_TRANSLATE_NOOP("Commands", "Generate!\nGenerate!"), "generate"},
    {ID_FILE_SAVESOURCE, QT_TRANSLATE_NOOP("Commands", "Save Source &File\tCtrl+M"),
     QT_TRANSLATE_NOOP("Commands", "Saves a Quorvane Source File\nSave Source"), "savesource"},
    {ID_FILE_LOADSOURCE, QT_TRANSLATE_NOOP("Commands", "&Load Source File\tCtrl+L"),
     QT_TRANSLATE_NOOP("Commands", "Loads a Quorvane Spell Source file\nLoad Source"), "loadsource"},
    // The level's number follows the label of Re-roll Level on a level's block.
    {ID_EDIT_REROLL_SPELL, QT_TRANSLATE_NOOP("Commands", "Re-roll T&his Spell"),
     QT_TRANSLATE_NOOP("Commands", "Draw another spell of the same level in place of this one\nRe-roll This Spell"),
     nullptr},
    {ID_EDIT_REROLL_LEVEL, QT_TRANSLATE_NOOP("Commands", "Re-roll Le&vel"),
     QT_TRANSLATE_NOOP("Commands", "Draw the spells of this level again\nRe-roll Level"), nullptr},
    {ID_GENERATOR_GENERATE_SEED, QT_TRANSLATE_NOOP("Commands", "Generate with See&d..."),
     QT_TRANSLATE_NOOP(
         "Commands",
         "Generate from a seed of your choice, so that the same seed gives the same draw again\nGenerate with Seed"),
     nullptr},
    {ID_GENERATOR_ONE_PER_NAME, QT_TRANSLATE_NOOP("Commands", "One Spell per &Name"),
     QT_TRANSLATE_NOOP("Commands",
                       "Never draw two spells of the same name for one level, as lists with a line per class "
                       "would\nOne Spell per Name"),
     nullptr},
    {ID_GENERATOR_SAVE_SETUP, QT_TRANSLATE_NOOP("Commands", "Save Setup &As..."),
     QT_TRANSLATE_NOOP("Commands",
                       "Save the levels, counts, sources, types and One Spell per Name under a name\nSave Setup"),
     nullptr},
    {ID_GENERATOR_SETUPS, QT_TRANSLATE_NOOP("Commands", "Set&ups"),
     QT_TRANSLATE_NOOP("Commands", "Apply a saved setup to the current list"), nullptr},
    {ID_GENERATOR_MANAGE_SETUPS, QT_TRANSLATE_NOOP("Commands", "&Manage Setups..."),
     QT_TRANSLATE_NOOP("Commands", "Rename or delete saved setups, or open their folder\nManage Setups"), nullptr},
    {ID_GENERATOR_LAST_SETUP, QT_TRANSLATE_NOOP("Commands", "Use the last setup &with this list"),
     QT_TRANSLATE_NOOP("Commands", "Loading a list applies the setup last applied or saved with it"), nullptr},
    {ID_FILE_IMPORTSOURCE, QT_TRANSLATE_NOOP("Commands", "&Import Spell List..."),
     QT_TRANSLATE_NOOP("Commands", "Makes a spell list of CSV or JSON spell data\nImport Spell List"), nullptr},
    {ID_FILE_EXPORTRESULTS, QT_TRANSLATE_NOOP("Commands", "&Export Results..."),
     QT_TRANSLATE_NOOP("Commands",
                       "Writes the results as OpenDocument text, HTML, Markdown or plain text\nExport Results"),
     nullptr},
    {ID_FILE_MRU_SOURCES, QT_TRANSLATE_NOOP("Commands", "Recen&t Spell Lists"),
     QT_TRANSLATE_NOOP("Commands", "Loads a recently used spell list"), nullptr},
    {ID_FILE_MRU_SOURCE1, nullptr, QT_TRANSLATE_NOOP("Commands", "Load this spell list"), nullptr},
    {ID_FILE_MRU_SOURCE1 + 1, nullptr, QT_TRANSLATE_NOOP("Commands", "Load this spell list"), nullptr},
    {ID_FILE_MRU_SOURCE1 + 2, nullptr, QT_TRANSLATE_NOOP("Commands", "Load this spell list"), nullptr},
    {ID_FILE_MRU_SOURCE1 + 3, nullptr, QT_TRANSLATE_NOOP("Commands", "Load this spell list"), nullptr},

    // File.
    {ID_FILE_NEW, QT_TRANSLATE_NOOP("Commands", "&New Document\tCtrl+N"),
     QT_TRANSLATE_NOOP("Commands", "Create a new document\nNew"), "new"},
    {ID_FILE_OPEN, QT_TRANSLATE_NOOP("Commands", "&Open Document...\tCtrl+O"),
     QT_TRANSLATE_NOOP("Commands", "Open an existing document\nOpen"), "open"},
    {ID_FILE_CLOSE, nullptr, QT_TRANSLATE_NOOP("Commands", "Close the active document\nClose"), nullptr},
    {ID_FILE_SAVE, QT_TRANSLATE_NOOP("Commands", "&Save Document\tCtrl+S"),
     QT_TRANSLATE_NOOP("Commands", "Save the active document\nSave"), "save"},
    {ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("Commands", "Save Document &As..."),
     QT_TRANSLATE_NOOP("Commands", "Save the active document with a new name\nSave As"), nullptr},
    {ID_FILE_PAGE_SETUP, nullptr, QT_TRANSLATE_NOOP("Commands", "Change the printing options\nPage Setup"), nullptr},
    {ID_FILE_PRINT_SETUP, QT_TRANSLATE_NOOP("Commands", "P&rint Setup..."),
     QT_TRANSLATE_NOOP("Commands", "Change the printer and printing options\nPrint Setup"), nullptr},
    {ID_FILE_PRINT, QT_TRANSLATE_NOOP("Commands", "&Print...\tCtrl+P"),
     QT_TRANSLATE_NOOP("Commands", "Print the active document\nPrint"), "print"},
    {ID_FILE_PRINT_DIRECT, nullptr, nullptr, nullptr},
    {ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("Commands", "Print Pre&view"),
     QT_TRANSLATE_NOOP("Commands", "Display full pages\nPrint Preview"), nullptr},
    {ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Commands", "Recent File"),
     QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 1, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 2, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 3, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 4, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 5, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 6, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 7, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 8, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 9, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 10, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 11, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 12, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 13, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 14, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},
    {ID_FILE_MRU_FILE1 + 15, nullptr, QT_TRANSLATE_NOOP("Commands", "Open this document"), nullptr},

    // Edit.
    {ID_EDIT_CLEAR, nullptr, QT_TRANSLATE_NOOP("Commands", "Erase the selection\nErase"), nullptr},
    {ID_EDIT_CLEAR_ALL, nullptr, QT_TRANSLATE_NOOP("Commands", "Erase everything\nErase All"), nullptr},
    {ID_EDIT_COPY, QT_TRANSLATE_NOOP("Commands", "&Copy\tCtrl+C"),
     QT_TRANSLATE_NOOP("Commands", "Copy the selection and put it on the Clipboard\nCopy"), "copy"},
    {ID_EDIT_CUT, QT_TRANSLATE_NOOP("Commands", "Cu&t\tCtrl+X"),
     QT_TRANSLATE_NOOP("Commands", "Cut the selection and put it on the Clipboard\nCut"), "cut"},
    {ID_EDIT_FIND, QT_TRANSLATE_NOOP("Commands", "&Find...\tCtrl+F"),
     QT_TRANSLATE_NOOP("Commands", "Find the specified text\nFind"), nullptr},
    {ID_EDIT_PASTE, QT_TRANSLATE_NOOP("Commands", "&Paste\tCtrl+V"),
     QT_TRANSLATE_NOOP("Commands", "Insert Clipboard contents\nPaste"), "paste"},
    {ID_EDIT_PASTE_LINK, nullptr,
     QT_TRANSLATE_NOOP("Commands", "Insert Clipboard contents and a link to its source\nPaste Link"), nullptr},
    {ID_EDIT_PASTE_SPECIAL, QT_TRANSLATE_NOOP("Commands", "Paste &Special..."),
     QT_TRANSLATE_NOOP("Commands", "Insert Clipboard contents with options\nPaste Special"), nullptr},
    {ID_EDIT_REPEAT, QT_TRANSLATE_NOOP("Commands", "F&ind Next\tF3"),
     QT_TRANSLATE_NOOP("Commands", "Repeat the last action\nRepeat"), nullptr},
    {ID_EDIT_REPLACE, QT_TRANSLATE_NOOP("Commands", "R&eplace\tCtrl+H"),
     QT_TRANSLATE_NOOP("Commands", "Replace specific text with different text\nReplace"), nullptr},
    {ID_EDIT_SELECT_ALL, QT_TRANSLATE_NOOP("Commands", "Select A&ll\tCtrl+A"),
     QT_TRANSLATE_NOOP("Commands", "Select the entire document\nSelect All"), nullptr},
    {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Commands", "&Undo\tCtrl+Z"),
     QT_TRANSLATE_NOOP("Commands", "Undo the last action\nUndo"), nullptr},
    {ID_EDIT_REDO, nullptr, QT_TRANSLATE_NOOP("Commands", "Redo the previously undone action\nRedo"), nullptr},
    {ID_WINDOW_SPLIT, nullptr, QT_TRANSLATE_NOOP("Commands", "Split the active window into panes\nSplit"), nullptr},

    // Application and panes.
    {ID_APP_ABOUT, QT_TRANSLATE_NOOP("Commands", "&About Zellomir..."),
     QT_TRANSLATE_NOOP("Commands", "Display program information, version number and copyright\nAbout"), "about"},
    {ID_APP_EXIT, QT_TRANSLATE_NOOP("Commands", "E&xit"),
     QT_TRANSLATE_NOOP("Commands", "Quit the application; prompts to save documents\nExit"), nullptr},
    {ID_NEXT_PANE, nullptr, QT_TRANSLATE_NOOP("Commands", "Switch to the next window pane\nNext Pane"), nullptr},
    {ID_PREV_PANE, nullptr, QT_TRANSLATE_NOOP("Commands", "Switch back to the previous window pane\nPrevious Pane"),
     nullptr},

    // Embedded objects.
    {ID_OLE_INSERT_NEW, nullptr, QT_TRANSLATE_NOOP("Commands", "Insert new embedded object\nNew Object"), nullptr},
    {ID_OLE_EDIT_LINKS, nullptr, QT_TRANSLATE_NOOP("Commands", "Edit linked objects\nEdit Links"), nullptr},
    {ID_OLE_EDIT_CONVERT, nullptr, QT_TRANSLATE_NOOP("Commands", "Convert object to different type\nConvert Object"),
     nullptr},
    {ID_OLE_EDIT_PROPERTIES, nullptr, nullptr, nullptr},
    {ID_OLE_VERB_FIRST, nullptr, QT_TRANSLATE_NOOP("Commands", "Activate embedded or linked object"), nullptr},
    {ID_OLE_VERB_FIRST + 1, nullptr, QT_TRANSLATE_NOOP("Commands", "Activate embedded or linked object"), nullptr},
    {ID_OLE_VERB_FIRST + 2, nullptr, QT_TRANSLATE_NOOP("Commands", "Activate embedded or linked object"), nullptr},
    {ID_OLE_VERB_FIRST + 3, nullptr, QT_TRANSLATE_NOOP("Commands", "Activate embedded or linked object"), nullptr},

    // Status bar panes: their strings are the texts the panes show when lit.
    {ID_INDICATOR_CAPS, nullptr, QT_TRANSLATE_NOOP("Commands", "CAP"), nullptr},
    {ID_INDICATOR_NUM, nullptr, QT_TRANSLATE_NOOP("Commands", "NUM"), nullptr},
    {ID_INDICATOR_SCRL, nullptr, QT_TRANSLATE_NOOP("Commands", "SCRL"), nullptr},

    // View.
    {ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Commands", "&Toolbar"),
     QT_TRANSLATE_NOOP("Commands", "Show or hide the toolbar\nToggle ToolBar"), nullptr},
    {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Commands", "&Status Bar"),
     QT_TRANSLATE_NOOP("Commands", "Show or hide the status bar\nToggle StatusBar"), nullptr},

    // Window-system prompts.
    {ID_SC_SIZE, nullptr, QT_TRANSLATE_NOOP("Commands", "Change the window size"), nullptr},
    {ID_SC_MOVE, nullptr, QT_TRANSLATE_NOOP("Commands", "Change the window position"), nullptr},
    {ID_SC_MINIMIZE, nullptr, QT_TRANSLATE_NOOP("Commands", "Reduce the window to an icon"), nullptr},
    {ID_SC_MAXIMIZE, nullptr, QT_TRANSLATE_NOOP("Commands", "Enlarge the window to full size"), nullptr},
    {ID_SC_NEXTWINDOW, nullptr, QT_TRANSLATE_NOOP("Commands", "Switch to the next document window"), nullptr},
    {ID_SC_PREVWINDOW, nullptr, QT_TRANSLATE_NOOP("Commands", "Switch to the previous document window"), nullptr},
    {ID_SC_CLOSE, nullptr, QT_TRANSLATE_NOOP("Commands", "Close the active window and prompts to save the documents"),
     nullptr},
    {ID_SC_RESTORE, nullptr, QT_TRANSLATE_NOOP("Commands", "Restore the window to normal size"), nullptr},
    {ID_SC_TASKLIST, nullptr, QT_TRANSLATE_NOOP("Commands", "Activate Task List"), nullptr},
    {ID_PREVIEW_CLOSE, nullptr, QT_TRANSLATE_NOOP("Commands", "Close print preview mode\nCancel Preview"), nullptr},
};

// Shared first step of StatusPrompt and ToolTipText. It folds two cases into an empty view: an id
// with no row, and a row whose prompt is nullptr, such as ID_FILE_PRINT_DIRECT. Callers can
// therefore cut the result without a check, but cannot tell the two cases apart.
std::string_view PromptOf(int id)
{
    const CommandInfo* info = FindCommand(id);
    // Both tests are needed, in this order: info may be nullptr, and building a std::string_view
    // from a null char pointer is undefined, because it reads up to the terminating zero to
    // measure the length. The view copies nothing; it points into the string literal, which lives
    // as long as the program.
    return info && info->prompt ? std::string_view(info->prompt) : std::string_view();
}

}  // namespace

// The array converts to a span that carries its length, so adding or removing a row needs no count
// kept in step. The array has internal linkage, so other sources reach the rows through this span
// or FindCommand.
std::span<const CommandInfo> CommandTable() { return commands; }

// Linear search from the top, so with two rows of the same id the later one would never be found.
// The pointer refers to the row inside the static table: the caller must not delete it and may
// keep it for the whole run. Its label, prompt and image can each still be nullptr, as all three
// are for ID_CANCEL_EDIT_CNTR, so check a field before use.
const CommandInfo* FindCommand(int id)
{
    // A binary search would not do here, because the rows are not in id order: ID_HELP_USERGUIDE
    // (32790) stands before ID_GENERATOR_SOURCESTYPES (32774). The lambda compares ids only, so
    // rows without texts are found as well.
    const auto found =
        std::find_if(std::begin(commands), std::end(commands), [id](const CommandInfo& info) { return info.id == id; });
    // The end test has to come first, since the position past the last row must not be
    // dereferenced. &*found turns the iterator into a plain pointer to the row.
    return found == std::end(commands) ? nullptr : &*found;
}

// Returns the English source text, not a translation. QT_TRANSLATE_NOOP marks the whole prompt,
// newline and tooltip included, so the translation is keyed by the whole string, and a piece cut
// from it is not that key. To show translated text, translate the prompt first and cut afterwards.
std::string_view StatusPrompt(int id)
{
    const std::string_view prompt = PromptOf(id);
    // Without a newline, find gives npos and substr stops at the end of the text, so the prompt
    // comes back whole: ID_INDICATOR_CAPS gives "CAP". For ID_FILE_NEW the newline is at index 21,
    // and the first 21 characters are "Create a new document". The view is not zero-terminated at
    // the cut, so pass its length along and do not use data() as a C string.
    return prompt.substr(0, prompt.find('\n'));
}

// Gives the other half of the prompt that StatusPrompt cuts, again as English source text. An
// empty result can mean an unknown id, a row without a prompt or a prompt without a newline, such
// as "Open this document" of the recent documents.
std::string_view ToolTipText(int id)
{
    const std::string_view prompt = PromptOf(id);
    const size_t newline = prompt.find('\n');
    // npos needs its own case: npos + 1 wraps round to 0, and substr(0) would return the whole
    // status prompt as a tooltip. For ID_FILE_NEW newline is 21, so the text from index 22 on,
    // "New", is returned. A newline at the very end would do no harm: substr accepts a start equal
    // to the size and gives an empty view.
    return newline == std::string_view::npos ? std::string_view() : prompt.substr(newline + 1);
}

// Keeps the "&" of the mnemonic: "&New Document\tCtrl+N" has its tab at index 13 and gives "&New
// Document". Without a tab, as in "E&xit", the whole label comes back. The result points into the
// caller's text, so that text must outlive it. A label of nullptr must be caught before the call,
// because std::string_view cannot be built from one.
std::string_view LabelText(std::string_view label) { return label.substr(0, label.find('\t')); }

// Takes the same split as LabelText from the other side: "&New Document\tCtrl+N" gives "Ctrl+N".
// The same rules on lifetime and nullptr hold.
std::string_view LabelKeyText(std::string_view label)
{
    const size_t tab = label.find('\t');
    // The test for npos keeps a label without key text from being returned whole, since npos + 1
    // is 0.
    return tab == std::string_view::npos ? std::string_view() : label.substr(tab + 1);
}
