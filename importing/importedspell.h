// SPDX-License-Identifier: GPL-3.0-or-later
// ImportedSpell: one spell as CSV or JSON data gives it, and the lines of a
// spell source file that it becomes, one per class, or why it cannot be one.
#pragma once

#include "core/localtext.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct ImportedSpell {
    std::string name;
    std::string source;
    std::vector<std::string> classes;  // as AddClasses gives them; none makes one line with no type
    std::string page;
    // The level as a number, or the text that held no number; neither when absent.
    std::optional<long long> level;
    std::optional<std::string> levelText;
    // The first field that was longer than a reader keeps (its column or key);
    // such a spell is left out, since its text is not whole.
    std::optional<std::string> longField;
    size_t fieldBound = 0;

    // The classes already listed, so that a long list of them is not searched
    // for every new one.
    std::set<std::string, std::less<>> listedClasses;
};

// "Bard, Cleric" as {"Bard", "Cleric"}: split at commas, each part without the
// spaces around it; empty parts and repeats are dropped.
void AddClasses(ImportedSpell& spell, std::string_view text);
// Adds one class as AddClasses would keep it (trimmed, no repeats).
void AddClass(ImportedSpell& spell, std::string_view name);

// A level in text: the whole number it starts with, after spaces, as the spell
// source format reads levels ("3", "3rd", "1st-level"); "cantrip" in any case
// is level 0. Nothing when the text starts with no number.
std::optional<long long> LevelInText(std::string_view text);

// The spell's lines ("source|name|type|level[|page]"), appended to lines; false
// with the reason, and nothing appended, when the format cannot hold the spell
// (or its lines would come to more than 16 MiB: a long text times many classes).
bool AppendSpellLines(const ImportedSpell& spell, std::vector<std::string>& lines, LocalText& reason);
