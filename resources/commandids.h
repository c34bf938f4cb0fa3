// SPDX-License-Identifier: GPL-3.0-or-later
// Numeric ids of every command, prompt string and status pane. The framework's
// standard ids keep their usual values so that the tables read like the originals.
#pragma once

// The program's own commands.
inline constexpr int ID_CANCEL_EDIT_CNTR = 32768;  // Esc: a command that nothing answers
inline constexpr int ID_GENERATOR_LEVELS = 32771;
inline constexpr int ID_HELP_HOWTOUSE = 32773;
inline constexpr int ID_HELP_USERGUIDE = 32790;
inline constexpr int ID_GENERATOR_SOURCESTYPES = 32774;
inline constexpr int ID_SPELL_EDITOR = 32776;
inline constexpr int ID_FILE_NEWSOURCE = 32777;
inline constexpr int ID_GENERATOR_GENERATE = 32778;
inline constexpr int ID_FILE_SAVESOURCE = 32779;
inline constexpr int ID_FILE_LOADSOURCE = 32780;
// Re-rolls and the seeded draw.
inline constexpr int ID_EDIT_REROLL_SPELL = 32781;
inline constexpr int ID_EDIT_REROLL_LEVEL = 32782;
inline constexpr int ID_GENERATOR_GENERATE_SEED = 32783;
// One Spell per Name and the saved setups of the generator.
inline constexpr int ID_GENERATOR_ONE_PER_NAME = 32784;
inline constexpr int ID_GENERATOR_SAVE_SETUP = 32785;
inline constexpr int ID_GENERATOR_SETUPS = 32786;  // the Setups submenu
inline constexpr int ID_GENERATOR_MANAGE_SETUPS = 32787;
inline constexpr int ID_GENERATOR_LAST_SETUP = 32788;
// Spell lists in and results out.
inline constexpr int ID_FILE_IMPORTSOURCE = 32800;
inline constexpr int ID_FILE_EXPORTRESULTS = 32801;
inline constexpr int ID_FILE_MRU_SOURCES = 32802;  // the Recent Spell Lists submenu
inline constexpr int ID_FILE_MRU_SOURCE1 = 32803;  // 32803 .. 32806: recently used spell lists
inline constexpr int RECENT_SOURCE_COUNT = 4;

// File commands.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PAGE_SETUP = 57605;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_FILE_MRU_FILE1 = 57616;  // 57616 .. 57631: recently used documents
inline constexpr int ID_FILE_MRU_LAST = 57631;
inline constexpr int RECENT_FILE_COUNT = 4;  // how many of those slots the menu uses

// Edit commands.
inline constexpr int ID_EDIT_CLEAR = 57632;
inline constexpr int ID_EDIT_CLEAR_ALL = 57633;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_FIND = 57636;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_PASTE_LINK = 57638;
inline constexpr int ID_EDIT_PASTE_SPECIAL = 57639;
inline constexpr int ID_EDIT_REPEAT = 57640;
inline constexpr int ID_EDIT_REPLACE = 57641;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_REDO = 57644;
inline constexpr int ID_WINDOW_SPLIT = 57653;

// Application and panes.
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;

// Embedded objects.
inline constexpr int ID_OLE_INSERT_NEW = 57856;
inline constexpr int ID_OLE_EDIT_LINKS = 57857;
inline constexpr int ID_OLE_EDIT_CONVERT = 57858;
inline constexpr int ID_OLE_EDIT_PROPERTIES = 57860;
inline constexpr int ID_OLE_VERB_FIRST = 57872;  // 57872 .. 57875
inline constexpr int ID_OLE_VERB_LAST = 57875;

// Status bar panes and bar toggles.
inline constexpr int ID_INDICATOR_CAPS = 59137;
inline constexpr int ID_INDICATOR_NUM = 59138;
inline constexpr int ID_INDICATOR_SCRL = 59139;
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

// Window-system prompts (system menu and task list), kept with their standard texts.
inline constexpr int ID_SC_SIZE = 61184;
inline constexpr int ID_SC_MOVE = 61185;
inline constexpr int ID_SC_MINIMIZE = 61186;
inline constexpr int ID_SC_MAXIMIZE = 61187;
inline constexpr int ID_SC_NEXTWINDOW = 61188;
inline constexpr int ID_SC_PREVWINDOW = 61189;
inline constexpr int ID_SC_CLOSE = 61190;
inline constexpr int ID_SC_RESTORE = 61202;
inline constexpr int ID_SC_TASKLIST = 61203;
inline constexpr int ID_PREVIEW_CLOSE = 61445;
