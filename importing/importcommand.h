// SPDX-License-Identifier: GPL-3.0-or-later
// Import Spell List: the save prompt of a changed list, a file dialog for CSV or
// JSON spell data, and the imported spells in place of the list, marked changed
// and belonging to no file, so that Save Source File asks where to keep them.
// The rows left out are shown in one box. All of it over the services.
#pragma once

#include <string>

class CSpellList;
class IServices;

struct ImportOutcome {
    bool imported = false;   // the list now holds the imported spells
    bool validUtf8 = false;  // their texts are valid UTF-8
    std::string savedTo;     // where the save prompt wrote the old list; empty when nowhere
};

ImportOutcome ImportSpellList(CSpellList& list, IServices& services);
