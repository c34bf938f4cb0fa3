// SPDX-License-Identifier: GPL-3.0-or-later
// Control ids of the Spell List Editor's template. Each control's object name is
// its id as a number, so the window keeps the names its template gave it.
#pragma once

#include <QString>

enum class SpellEditorControl : int {
    DoneButton = 1,
    SpellRows = 1003,
    LevelUpDown = 1004,
    LevelBox = 1005,
    NameBox = 1006,
    SourceBox = 1007,
    TypeBox = 1008,
    RemoveButton = 1009,
    SpecialBox = 1010,
    CommitButton = 1011,
    ClearButton = 1012,
    PageBox = 1013,
    ModeButton = 1014,
    ModeBox = 1015,
    HelpButton = 1016,
};

// The object name a control of the editor carries.
inline QString ControlName(SpellEditorControl id) { return QString::number(static_cast<int>(id)); }
