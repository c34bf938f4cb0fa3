// SPDX-License-Identifier: GPL-3.0-or-later
// The order of toolbar 128.
#include "resources/toolbar.h"

#include "resources/commandids.h"

namespace {

// Lays out the toolbar as a flat list of command ids, with TOOLBAR_GAP between groups; its value 0
// is no command's id.
constexpr int buttons[] = {
    ID_FILE_NEW,         ID_FILE_OPEN,          ID_FILE_SAVE,
    TOOLBAR_GAP,         ID_EDIT_CUT,           ID_EDIT_COPY,
    ID_EDIT_PASTE,       TOOLBAR_GAP,           ID_FILE_PRINT,
    ID_APP_ABOUT,        TOOLBAR_GAP,           ID_FILE_NEWSOURCE,
    ID_FILE_LOADSOURCE,  ID_FILE_SAVESOURCE,    ID_SPELL_EDITOR,
    TOOLBAR_GAP,         ID_GENERATOR_GENERATE, ID_GENERATOR_SOURCESTYPES,
    ID_GENERATOR_LEVELS,
};

}  // namespace

// The span views the static array, so it stays valid throughout.
std::span<const int> ToolbarButtons() { return buttons; }
