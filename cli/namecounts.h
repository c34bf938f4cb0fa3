// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of check's report that give each listed source or type its number
// of spells, `WHAT "NAME": N spells`, in the index's order. A list may name a
// million sources, so threads make the lines of a block of names at once, a
// piece each, and the pieces go out in order, a block's at a time.
#pragma once

#include "spells/nameindex.h"

#include <functional>
#include <string_view>
#include <vector>

void WriteNameCounts(std::string_view what, const CNameIndex& names, const std::vector<int>& counts,
                     const std::function<void(std::string_view)>& write);
