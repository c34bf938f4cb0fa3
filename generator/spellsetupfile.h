// SPDX-License-Identifier: GPL-3.0-or-later
// Setup files: one setup as a small JSON object that people can read, write by
// hand and share. Names are UTF-8 text. Reading is strict: an unknown field, a
// wrong type or a value out of range is refused with one message that names the
// file and the field, and the setup is left as it was.
//
//   {
//     "levels": [ { "level": 1, "count": 3 }, { "level": 3, "count": "1d4+1" } ],
//     "sources": [ "Tome", "Grimoire" ],
//     "types": [ "Fire" ],
//     "one_spell_per_name": true
//   }
//
// Levels not listed are off. Without "sources" (or "types") every one is selected.
#pragma once

#include "core/localtext.h"
#include "generator/spellsetup.h"

#include <string>
#include <string_view>

// A setup file is never larger than this; a larger one is refused unread.
inline constexpr size_t setupFileLimit = 1 << 20;

// False with the reason in error (its "%1" the file's name, "%2" the field).
bool ReadSetup(std::string_view bytes, const std::string& fileName, SpellSetup& setup, LocalText& error);
// ReadSetup on the file at path, which must be a regular file of at most
// setupFileLimit bytes; the messages name the file by path.
bool ReadSetupFile(const std::string& path, SpellSetup& setup, LocalText& error);
// The setup as a file's text, which ReadSetup reads back to the same setup.
std::string WriteSetup(const SpellSetup& setup);
