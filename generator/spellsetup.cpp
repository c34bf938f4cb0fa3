// SPDX-License-Identifier: GPL-3.0-or-later
// Applying a setup to the spell list or the tool's table, by the names they list.
#include "generator/spellsetup.h"

#include "spells/spelllist.h"
#include "spells/spelltable.h"

#include <set>
#include <string_view>

namespace {

// Applies a setup to a spell list or to the tool's table, and reads a list's selections back into
// a setup. Both ApplySetup overloads first push the levels through ApplyLevels, then run
// SelectNamed once for sources and once for types, with small lambdas hiding that the list selects
// by name and the table by index. The names a setup asks for but the target lacks come back to the
// caller rather than stopping the work.
std::string Bytes(const CDynString& text) { return std::string(text.CStr(), static_cast<size_t>(text.Length())); }

// Selects exactly the wanted names among listed ones (all of them with all set)
// through select(i, flag); returns the wanted names that are not listed, once each.
template <class NameAt, class Select>
std::vector<std::string> SelectNamed(int count, NameAt nameAt, Select select, bool all,
                                     const std::vector<std::string>& wanted)
{
    const std::set<std::string, std::less<>> named(wanted.begin(), wanted.end());
    std::set<std::string, std::less<>> listed;
    for (int i = 0; i < count; ++i) {
        const std::string name = nameAt(i);
        // Called for unwanted names too, with 0, so selections made earlier do not survive. With
        // Tome and Grimoire listed and only Tome wanted, Tome gets 1 and Grimoire 0.
        select(i, all || named.count(name) != 0 ? 1 : 0);
        listed.insert(name);
    }
    std::vector<std::string> missing;
    // With all set the wanted names play no part, so none can be missing.
    if (all)
        return missing;
    std::set<std::string, std::less<>> told;
    for (const std::string& name : wanted) {
        // The insert into told succeeds once per name, so a name wanted twice is reported once, in
        // the order of wanted.
        if (listed.count(name) == 0 && told.insert(name).second)
            missing.push_back(name);
    }
    return missing;
}

template <class List> void ApplyLevels(const SpellSetup& setup, List& list)
{
    for (int level = 0; level < SpellSetup::levelCount; ++level) {
        const LevelSetup& wanted = setup.levels[static_cast<size_t>(level)];
        list.SetLevelEnabled(level, wanted.on ? 1 : 0);
        // A level that is off gets count 0 and unset dice, so nothing from an earlier setup
        // lingers there.
        list.SetRequestedCount(level, wanted.on ? wanted.count : 0);
        list.SetRequestedDice(level, wanted.on ? wanted.dice : Dice());
    }
}

}  // namespace

SetupMissing ApplySetup(const SpellSetup& setup, CSpellList& list)
{
    ApplyLevels(setup, list);
    SetupMissing missing;
    missing.sources = SelectNamed(
        list.GetSourceCount(), [&](int i) { return Bytes(list.GetSourceName(i)); },
        [&](int i, int flag) { list.SetSourceSelected(list.GetSourceName(i), flag); }, setup.allSources, setup.sources);
    missing.types = SelectNamed(
        list.GetTypeCount(), [&](int i) { return Bytes(list.GetTypeName(i)); },
        [&](int i, int flag) { list.SetTypeSelected(list.GetTypeName(i), flag); }, setup.allTypes, setup.types);
    return missing;
}

SetupMissing ApplySetup(const SpellSetup& setup, CSpellTable& table)
{
    ApplyLevels(setup, table);
    SetupMissing missing;
    missing.sources = SelectNamed(
        table.GetSources().Count(), [&](int i) { return std::string(table.GetSources().Name(i)); },
        [&](int i, int flag) { table.SetSourceSelected(i, flag); }, setup.allSources, setup.sources);
    missing.types = SelectNamed(
        table.GetTypes().Count(), [&](int i) { return std::string(table.GetTypes().Name(i)); },
        [&](int i, int flag) { table.SetTypeSelected(i, flag); }, setup.allTypes, setup.types);
    return missing;
}

void TakeSelections(CSpellList& list, SpellSetup& setup)
{
    // Cleared even when everything is selected: the setup then holds names, so a source the list
    // gains later is not selected by it. The levels and onePerName stay untouched.
    setup.allSources = false;
    setup.sources.clear();
    for (int i = 0; i < list.GetSourceCount(); ++i) {
        if (list.GetSourceSelected(i) != 0)
            setup.sources.push_back(Bytes(list.GetSourceName(i)));
    }
    setup.allTypes = false;
    setup.types.clear();
    for (int i = 0; i < list.GetTypeCount(); ++i) {
        if (list.GetTypeSelected(i) != 0)
            setup.types.push_back(Bytes(list.GetTypeName(i)));
    }
}
