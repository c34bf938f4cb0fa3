// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of accelerators 128 and 6, in their resource order.
#include "resources/accelerators.h"

#include "resources/commandids.h"

namespace {

// Three fixed tables tie key combinations to command ids, and the functions at the end hand them
// out as spans without copying. A command may have several keys: copy answers to Ctrl+C and
// Ctrl+Insert, so an id does not identify a single row. The key text and the Qt key are written
// separately and must be changed together.
const AcceleratorEntry mainAccelerators[] = {
    {"Ctrl+A", Qt::CTRL | Qt::Key_A, ID_EDIT_SELECT_ALL},
    {"Ctrl+C", Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
    {"Ctrl+F", Qt::CTRL | Qt::Key_F, ID_EDIT_FIND},
    {"Ctrl+H", Qt::CTRL | Qt::Key_H, ID_EDIT_REPLACE},
    {"Ctrl+K", Qt::CTRL | Qt::Key_K, ID_FILE_NEWSOURCE},
    {"Ctrl+L", Qt::CTRL | Qt::Key_L, ID_FILE_LOADSOURCE},
    {"Ctrl+M", Qt::CTRL | Qt::Key_M, ID_FILE_SAVESOURCE},
    {"Ctrl+N", Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
    {"Ctrl+O", Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
    {"Ctrl+P", Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
    {"Ctrl+S", Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
    {"Ctrl+V", Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
    {"Alt+Backspace", Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},
    {"Shift+Delete", Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
    {"Esc", QKeyCombination(Qt::Key_Escape), ID_CANCEL_EDIT_CNTR},
    {"F3", QKeyCombination(Qt::Key_F3), ID_EDIT_REPEAT},
    {"F6", QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
    {"Shift+F6", Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
    {"Ctrl+Insert", Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
    {"Shift+Insert", Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
    {"Alt+Enter", Qt::ALT | Qt::Key_Return, ID_OLE_EDIT_PROPERTIES},
    {"Ctrl+X", Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
    {"Ctrl+Z", Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
};

// Each of these keys is also in the main table with the same id. The editing keys are absent, so
// Ctrl+C or Ctrl+Z has no entry here.
const AcceleratorEntry inPlaceAccelerators[] = {
    {"Ctrl+N", Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
    {"Ctrl+O", Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
    {"Ctrl+S", Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
    {"Ctrl+P", Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
    {"F6", QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
    {"Shift+F6", Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
    {"Esc", QKeyCombination(Qt::Key_Escape), ID_CANCEL_EDIT_CNTR},
};

// None of these combinations occurs in the main table, so both sets can be active together without
// a clash.
const AcceleratorEntry standardKeys[] = {
    {"F1", QKeyCombination(Qt::Key_F1), ID_HELP_HOWTOUSE},
    {"F5", QKeyCombination(Qt::Key_F5), ID_GENERATOR_GENERATE},
    {"Ctrl+Shift+S", Qt::CTRL | Qt::SHIFT | Qt::Key_S, ID_FILE_SAVE_AS},
    {"Ctrl+Q", Qt::CTRL | Qt::Key_Q, ID_APP_EXIT},
};

}  // namespace

// The arrays have static storage, so the spans stay valid for the whole run.
std::span<const AcceleratorEntry> MainAccelerators() { return mainAccelerators; }
std::span<const AcceleratorEntry> InPlaceAccelerators() { return inPlaceAccelerators; }
std::span<const AcceleratorEntry> StandardKeys() { return standardKeys; }
