// Labels and prompt strings of every command and status pane, with the framework's
// standard prompts for the commands that the program takes over from it.
#include "resources/commandtable.h"

#include <algorithm>

#include "resources/commandids.h"

namespace {

constexpr CommandInfo commands[] = {
    // The program's own commands.
    {ID_CANCEL_EDIT_CNTR, nullptr, nullptr, nullptr},
    {ID_GENERATOR_LEVELS, "Select # of Spells/&Level to Generate",
     "Select the number of spells per level to generate.\nLevels", "levels"},
    {ID_HELP_HOWTOUSE, "&How to Use the Quorvane", "How to use the Quorvane", nullptr},
    {ID_GENERATOR_SOURCESTYPES, "Select Spell &Sources and Types",
     "Select the spell sources (books) and spell types that you wish to generate\nSources", "sources"},
    {ID_SPELL_EDITOR, "Spell List &Editor...",
     "Open the Spell List Editor to add, change and remove spells\nEdit Spells", "editspells"},
    {ID_FILE_NEWSOURCE, "New So&urce File\tCtrl+K", "Creates a New Quorvane Spell Source file\nNew Source",
     "newsource"},
    {ID_GENERATOR_GENERATE, "&Generate!", "Generate!\nGenerate!", "generate"},
    {ID_FILE_SAVESOURCE, "Save Source &File\tCtrl+M", "Saves a Quorvane Source File\nSave Source", "savesource"},
    {ID_FILE_LOADSOURCE, "&Load Source File\tCtrl+L", "Loads a Quorvane Spell Source file\nLoad Source",
     "loadsource"},
    // The level's number follows the label of Re-roll Level on a level's block.
    {ID_EDIT_REROLL_SPELL, "&Re-roll This Spell",
     "Draw another spell of the same level in place of this one\nRe-roll This Spell", nullptr},
    {ID_EDIT_REROLL_LEVEL, "Re-roll Le&vel", "Draw the spells of this level again\nRe-roll Level", nullptr},
    {ID_GENERATOR_GENERATE_SEED, "Generate with See&d...",
     "Generate from a seed of your choice, so that the same seed gives the same draw again\nGenerate with Seed",
     nullptr},

    // File.
    {ID_FILE_NEW, "&New Document\tCtrl+N", "Create a new document\nNew", "new"},
    {ID_FILE_OPEN, "&Open Document...\tCtrl+O", "Open an existing document\nOpen", "open"},
    {ID_FILE_CLOSE, nullptr, "Close the active document\nClose", nullptr},
    {ID_FILE_SAVE, "&Save Document\tCtrl+S", "Save the active document\nSave", "save"},
    {ID_FILE_SAVE_AS, "Save Document &As...", "Save the active document with a new name\nSave As", nullptr},
    {ID_FILE_PAGE_SETUP, nullptr, "Change the printing options\nPage Setup", nullptr},
    {ID_FILE_PRINT_SETUP, "P&rint Setup...", "Change the printer and printing options\nPrint Setup", nullptr},
    {ID_FILE_PRINT, "&Print...\tCtrl+P", "Print the active document\nPrint", "print"},
    {ID_FILE_PRINT_DIRECT, nullptr, nullptr, nullptr},
    {ID_FILE_PRINT_PREVIEW, "Print Pre&view", "Display full pages\nPrint Preview", nullptr},
    {ID_FILE_MRU_FILE1, "Recent File", "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 1, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 2, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 3, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 4, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 5, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 6, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 7, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 8, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 9, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 10, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 11, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 12, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 13, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 14, nullptr, "Open this document", nullptr},
    {ID_FILE_MRU_FILE1 + 15, nullptr, "Open this document", nullptr},

    // Edit.
    {ID_EDIT_CLEAR, nullptr, "Erase the selection\nErase", nullptr},
    {ID_EDIT_CLEAR_ALL, nullptr, "Erase everything\nErase All", nullptr},
    {ID_EDIT_COPY, "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard\nCopy", "copy"},
    {ID_EDIT_CUT, "Cu&t\tCtrl+X", "Cut the selection and put it on the Clipboard\nCut", "cut"},
    {ID_EDIT_FIND, "&Find...\tCtrl+F", "Find the specified text\nFind", nullptr},
    {ID_EDIT_PASTE, "&Paste\tCtrl+V", "Insert Clipboard contents\nPaste", "paste"},
    {ID_EDIT_PASTE_LINK, nullptr, "Insert Clipboard contents and a link to its source\nPaste Link", nullptr},
    {ID_EDIT_PASTE_SPECIAL, "Paste &Special...", "Insert Clipboard contents with options\nPaste Special", nullptr},
    {ID_EDIT_REPEAT, "F&ind Next\tF3", "Repeat the last action\nRepeat", nullptr},
    {ID_EDIT_REPLACE, "R&eplace\tCtrl+H", "Replace specific text with different text\nReplace", nullptr},
    {ID_EDIT_SELECT_ALL, "Select A&ll\tCtrl+A", "Select the entire document\nSelect All", nullptr},
    {ID_EDIT_UNDO, "&Undo\tCtrl+Z", "Undo the last action\nUndo", nullptr},
    {ID_EDIT_REDO, nullptr, "Redo the previously undone action\nRedo", nullptr},
    {ID_WINDOW_SPLIT, nullptr, "Split the active window into panes\nSplit", nullptr},

    // Application and panes.
    {ID_APP_ABOUT, "&About Zellomir...", "Display program information, version number and copyright\nAbout",
     "about"},
    {ID_APP_EXIT, "E&xit", "Quit the application; prompts to save documents\nExit", nullptr},
    {ID_NEXT_PANE, nullptr, "Switch to the next window pane\nNext Pane", nullptr},
    {ID_PREV_PANE, nullptr, "Switch back to the previous window pane\nPrevious Pane", nullptr},

    // Embedded objects.
    {ID_OLE_INSERT_NEW, nullptr, "Insert new embedded object\nNew Object", nullptr},
    {ID_OLE_EDIT_LINKS, nullptr, "Edit linked objects\nEdit Links", nullptr},
    {ID_OLE_EDIT_CONVERT, nullptr, "Convert object to different type\nConvert Object", nullptr},
    {ID_OLE_EDIT_PROPERTIES, nullptr, nullptr, nullptr},
    {ID_OLE_VERB_FIRST, nullptr, "Activate embedded or linked object", nullptr},
    {ID_OLE_VERB_FIRST + 1, nullptr, "Activate embedded or linked object", nullptr},
    {ID_OLE_VERB_FIRST + 2, nullptr, "Activate embedded or linked object", nullptr},
    {ID_OLE_VERB_FIRST + 3, nullptr, "Activate embedded or linked object", nullptr},

    // Status bar panes: their strings are the texts the panes show when lit.
    {ID_INDICATOR_CAPS, nullptr, "CAP", nullptr},
    {ID_INDICATOR_NUM, nullptr, "NUM", nullptr},
    {ID_INDICATOR_SCRL, nullptr, "SCRL", nullptr},

    // View.
    {ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar", nullptr},
    {ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar\nToggle StatusBar", nullptr},

    // Window-system prompts.
    {ID_SC_SIZE, nullptr, "Change the window size", nullptr},
    {ID_SC_MOVE, nullptr, "Change the window position", nullptr},
    {ID_SC_MINIMIZE, nullptr, "Reduce the window to an icon", nullptr},
    {ID_SC_MAXIMIZE, nullptr, "Enlarge the window to full size", nullptr},
    {ID_SC_NEXTWINDOW, nullptr, "Switch to the next document window", nullptr},
    {ID_SC_PREVWINDOW, nullptr, "Switch to the previous document window", nullptr},
    {ID_SC_CLOSE, nullptr, "Close the active window and prompts to save the documents", nullptr},
    {ID_SC_RESTORE, nullptr, "Restore the window to normal size", nullptr},
    {ID_SC_TASKLIST, nullptr, "Activate Task List", nullptr},
    {ID_PREVIEW_CLOSE, nullptr, "Close print preview mode\nCancel Preview", nullptr},
};

std::string_view PromptOf(int id)
{
    const CommandInfo* info = FindCommand(id);
    return info && info->prompt ? std::string_view(info->prompt) : std::string_view();
}

}  // namespace

std::span<const CommandInfo> CommandTable() { return commands; }

const CommandInfo* FindCommand(int id)
{
    const auto found = std::find_if(std::begin(commands), std::end(commands),
                                    [id](const CommandInfo& info) { return info.id == id; });
    return found == std::end(commands) ? nullptr : &*found;
}

std::string_view StatusPrompt(int id)
{
    const std::string_view prompt = PromptOf(id);
    return prompt.substr(0, prompt.find('\n'));
}

std::string_view ToolTipText(int id)
{
    const std::string_view prompt = PromptOf(id);
    const size_t newline = prompt.find('\n');
    return newline == std::string_view::npos ? std::string_view() : prompt.substr(newline + 1);
}

std::string_view LabelText(std::string_view label) { return label.substr(0, label.find('\t')); }

std::string_view LabelKeyText(std::string_view label)
{
    const size_t tab = label.find('\t');
    return tab == std::string_view::npos ? std::string_view() : label.substr(tab + 1);
}
