// SPDX-License-Identifier: GPL-3.0-or-later
// generate --keep REPORT: the pick lines of a report or results document made
// earlier from the same list, which the new draw keeps instead of drawing them.
#pragma once

#include "spells/spelltable.h"

#include <string_view>

// The spells that report (a text report, or RTF) names as picks in its level
// blocks, per level: any spell of the list but "!" ones, which every draw lists
// anyway, and "#" ones, which none does. utf8List tells how the list's text
// reads, as a results document holds it in Unicode.
CSpellTable::LevelSpells KeptSpells(std::string_view report, const CSpellTable& table, bool utf8List);
