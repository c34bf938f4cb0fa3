// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of menus 128 and 6, in the order they appear; the shell shows their
// English texts translated (context "Menus").
#include "resources/menus.h"

#include <QtGlobal>

#include "resources/commandids.h"
#include "resources/commandtable.h"

namespace {

// Describes the menus as flat arrays of entries that the accessors hand out as spans. Entries name
// their popup by title, and array order is display order. Item leaves the label nullptr, which
// sends MenuLabel to the command table by id; Labelled gives an entry a label of its own. The
// helpers are constexpr, so the arrays are built at compile time and never change.
constexpr MenuEntry Item(const char* popup, int id, bool grayed = false)
{
    return {popup, MenuEntryKind::Item, id, nullptr, grayed};
}
constexpr MenuEntry Labelled(const char* popup, int id, const char* label, bool grayed = false)
{
    return {popup, MenuEntryKind::Item, id, label, grayed};
}
constexpr MenuEntry Separator(const char* popup) { return {popup, MenuEntryKind::Separator, 0, nullptr, false}; }
// Belongs to no popup, so its title is nullptr; check the kind before reading the title.
constexpr MenuEntry BarSeparator() { return {nullptr, MenuEntryKind::BarSeparator, 0, nullptr, false}; }

// The popup titles tie mainMenuAdditions to mainMenu, so both must use these same constants.
constexpr const char* file = QT_TRANSLATE_NOOP("Menus", "&File");
constexpr const char* edit = QT_TRANSLATE_NOOP("Menus", "&Edit");
constexpr const char* view = QT_TRANSLATE_NOOP("Menus", "&View");
constexpr const char* generator = QT_TRANSLATE_NOOP("Menus", "&Generator Options");
constexpr const char* spellEditor = QT_TRANSLATE_NOOP("Menus", "&Spell Editor");
constexpr const char* help = QT_TRANSLATE_NOOP("Menus", "&Help");

// An id used with Item needs a label in the command table. ID_FILE_CLOSE, for one, has none there,
// and MenuLabel would return nullptr for it.
constexpr MenuEntry mainMenu[] = {
    Item(file, ID_FILE_NEWSOURCE),
    Item(file, ID_FILE_LOADSOURCE),
    Item(file, ID_FILE_SAVESOURCE),
    Item(file, ID_FILE_IMPORTSOURCE),
    Item(file, ID_FILE_MRU_SOURCES, true),
    Separator(file),
    Item(file, ID_FILE_NEW),
    Item(file, ID_FILE_OPEN),
    Item(file, ID_FILE_SAVE),
    Item(file, ID_FILE_SAVE_AS),
    Item(file, ID_FILE_EXPORTRESULTS),
    Separator(file),
    Item(file, ID_FILE_PRINT),
    Item(file, ID_FILE_PRINT_PREVIEW),
    Item(file, ID_FILE_PRINT_SETUP),
    Separator(file),
    Item(file, ID_FILE_MRU_FILE1, true),
    Separator(file),
    Item(file, ID_APP_EXIT),
    Item(edit, ID_EDIT_UNDO),
    Separator(edit),
    Item(edit, ID_EDIT_CUT),
    Item(edit, ID_EDIT_COPY),
    Item(edit, ID_EDIT_PASTE),
    Item(edit, ID_EDIT_PASTE_SPECIAL),
    Item(edit, ID_EDIT_SELECT_ALL),
    Separator(edit),
    Item(edit, ID_EDIT_FIND),
    Item(edit, ID_EDIT_REPEAT),
    Item(edit, ID_EDIT_REPLACE),
    Item(view, ID_VIEW_TOOLBAR),
    Item(view, ID_VIEW_STATUS_BAR),
    Item(generator, ID_GENERATOR_LEVELS),
    Item(generator, ID_GENERATOR_SOURCESTYPES),
    Item(generator, ID_GENERATOR_GENERATE),
    Item(spellEditor, ID_SPELL_EDITOR),
    Item(help, ID_HELP_HOWTOUSE),
    Item(help, ID_HELP_USERGUIDE),
    Item(help, ID_APP_ABOUT),
};

// The separator comes first for Edit, so it divides the re-rolls from Replace; Generate with Seed
// has none before it and follows Generate! directly.
constexpr MenuEntry mainMenuAdditions[] = {
    Separator(edit),
    Item(edit, ID_EDIT_REROLL_SPELL),
    Item(edit, ID_EDIT_REROLL_LEVEL),
    Item(generator, ID_GENERATOR_GENERATE_SEED),
    Separator(generator),
    Item(generator, ID_GENERATOR_ONE_PER_NAME),
    Separator(generator),
    Item(generator, ID_GENERATOR_SAVE_SETUP),
    Item(generator, ID_GENERATOR_SETUPS),
    Item(generator, ID_GENERATOR_MANAGE_SETUPS),
    Item(generator, ID_GENERATOR_LAST_SETUP),
};

// Only fills the popup field; unlike the titles above, it is not marked for translation.
constexpr const char* context = "Results";

// The last separator divides these items from the editing commands below them.
constexpr MenuEntry resultsContextMenu[] = {
    Item(context, ID_EDIT_REROLL_SPELL),
    Item(context, ID_EDIT_REROLL_LEVEL),
    Separator(context),
};

// While an object is active in place, its own menus are merged into the groups
// that the two bar separators divide.
constexpr MenuEntry inPlaceMenu[] = {
    Labelled(file, ID_FILE_NEW, QT_TRANSLATE_NOOP("Menus", "&New\tCtrl+N")),
    Labelled(file, ID_FILE_OPEN, QT_TRANSLATE_NOOP("Menus", "&Open...\tCtrl+O")),
    Labelled(file, ID_FILE_SAVE, QT_TRANSLATE_NOOP("Menus", "&Save\tCtrl+S")),
    Labelled(file, ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("Menus", "Save &As...")),
    Separator(file),
    Labelled(file, ID_FILE_PRINT, QT_TRANSLATE_NOOP("Menus", "&Print...\tCtrl+P")),
    Labelled(file, ID_FILE_PRINT_PREVIEW, QT_TRANSLATE_NOOP("Menus", "Print Pre&view")),
    Labelled(file, ID_FILE_PRINT_SETUP, QT_TRANSLATE_NOOP("Menus", "P&rint Setup...")),
    Separator(file),
    Labelled(file, ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Menus", "Recent File"), true),
    Separator(file),
    Labelled(file, ID_APP_EXIT, QT_TRANSLATE_NOOP("Menus", "E&xit")),
    BarSeparator(),
    BarSeparator(),
};

}  // namespace

std::span<const MenuEntry> MainMenu() { return mainMenu; }
std::span<const MenuEntry> InPlaceMenu() { return inPlaceMenu; }
std::span<const MenuEntry> MainMenuAdditions() { return mainMenuAdditions; }
std::span<const MenuEntry> ResultsContextMenu() { return resultsContextMenu; }

// An entry's own label belongs to the "Menus" context and one from the table to "Commands", so a
// translation must use the matching context. ID_FILE_NEW reads "&New" in inPlaceMenu and "&New
// Document" in mainMenu, each with its key text.
const char* MenuLabel(const MenuEntry& entry)
{
    if (entry.label)
        return entry.label;
    const CommandInfo* info = FindCommand(entry.id);
    // Separators have id 0, which has no row in the table, so they get nullptr here.
    return info ? info->label : nullptr;
}
