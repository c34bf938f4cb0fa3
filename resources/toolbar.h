// SPDX-License-Identifier: GPL-3.0-or-later
// Toolbar 128: its buttons from left to right, with the gaps between groups.
// Each button's image and tooltip come from the command table.
#pragma once

#include <span>

inline constexpr int TOOLBAR_GAP = 0;

// Command ids in order; TOOLBAR_GAP marks a separator.
std::span<const int> ToolbarButtons();
