// SPDX-License-Identifier: GPL-3.0-or-later
// Menus 128 (the main menu) and 6 (the menu for an object active in place) as
// ordered data, from which the shell builds its menu bars.
#pragma once

#include <span>

enum class MenuEntryKind {
    Item,          // a command in the popup
    Separator,     // a separator line in the popup
    BarSeparator,  // a separator on the menu bar itself, between popups
};

struct MenuEntry {
    const char* popup;  // title of the popup that holds the entry; nullptr for a bar separator
    MenuEntryKind kind;
    int id;             // command id of an item; 0 otherwise
    const char* label;  // the item's label; nullptr means the command table's label
    bool grayed;
};

std::span<const MenuEntry> MainMenu();
std::span<const MenuEntry> InPlaceMenu();
// The program's own items beyond menu 128: each goes at the end of the popup
// of menu 128 that bears its popup title.
std::span<const MenuEntry> MainMenuAdditions();
// What the results view's context menu shows above its editing commands.
std::span<const MenuEntry> ResultsContextMenu();

// The label an item shows: its own, or else the command table's.
const char* MenuLabel(const MenuEntry& entry);
