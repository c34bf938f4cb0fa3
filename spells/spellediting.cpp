// SPDX-License-Identifier: GPL-3.0-or-later
// The editing operations behind the Spell List Editor: find by name, change in
// place, remove, and add through a composed spell line. Each change marks the list.
#include "spells/spelllist.h"

// Compares names exactly and returns the first match in list order, so with two spells of one name
// in the level the later one is never found here; -1 when none matches.
int CSpellList::FindSpell(int level, CDynString name)
{
    for (int i = 0; i < spellCount[level]; ++i) {
        if (**names[level]->At(i) == name)
            return i;
    }
    return -1;
}

// A spell counts as the same only when name, source and type all agree; its mark and page play no
// part.
int CSpellList::FindSameSpell(int level, CDynString name, CDynString source, CDynString type)
{
    for (int i = 0; i < spellCount[level]; ++i) {
        if (**names[level]->At(i) == name && **sources[level]->At(i) == source && **types[level]->At(i) == type)
            return i;
    }
    return -1;
}

// Overwrites the texts where they stand, so the spell keeps its index. The new source and type are
// not added to the listed names: one that is not listed yet gives the key a -1 there until AddName
// lists it.
void CSpellList::ChangeSpell(int level, int index, CDynString name, CDynString source, CDynString type,
                             CDynString special, CDynString page)
{
    // Only an existing spell can change; anything else is ignored like RemoveSpell does.
    if (index < 0 || index >= spellCount[level])
        return;
    **names[level]->At(index) = name;
    **sources[level]->At(index) = source;
    **types[level]->At(index) = type;
    **specials[level]->At(index) = special;
    **pages[level]->At(index) = page;

    SpellKey& key = keys[level][static_cast<size_t>(index)];
    const bool wasUnlisted = key.source < 0 || key.type < 0;
    key = KeyOf(source, type, special);
    const bool isUnlisted = key.source < 0 || key.type < 0;
    // Adjusts the count by the difference: listed to unlisted adds 1 - 0 = 1, the way back adds 0
    // - 1 = -1, and no change adds 0.
    unlistedSpells += static_cast<int>(isUnlisted) - static_cast<int>(wasUnlisted);
    modified = 1;
}

void CSpellList::RemoveSpell(int level, int index)
{
    if (index < 0 || index >= spellCount[level])
        return;
    CGrowArray<CDynString>* columns[] = {names[level], sources[level], types[level], specials[level], pages[level]};
    // The list owns these texts, so each is deleted before its slot is taken out; the null leaves
    // no pointer to a deleted text behind.
    for (CGrowArray<CDynString>* column : columns) {
        delete *column->At(index);
        *column->At(index) = nullptr;
    }
    for (CGrowArray<CDynString>* column : columns)
        column->RemoveAt(static_cast<unsigned>(index));

    std::vector<SpellKey>& levelKeys = keys[level];
    // Copied before the erase, since afterwards this position holds the next spell's key or none.
    const SpellKey removed = levelKeys[static_cast<size_t>(index)];
    if (removed.source < 0 || removed.type < 0)
        --unlistedSpells;
    // The keys close up like the columns, so that key k still belongs to spell k.
    levelKeys.erase(levelKeys.begin() + index);
    --spellCount[level];
    modified = 1;
}

// Builds a line and hands it to AddSpellLine, so an added spell passes the same parsing and
// listing of names as any other line. Level index 2 with mark "!" becomes "!source|name|type|3".
void CSpellList::AddSpell(int level, CDynString name, CDynString source, CDynString type, CDynString special,
                          CDynString page)
{
    CDynString line;
    if (special.First() == '!' || special.First() == '#')
        line.AppendChars(special.First(), 1);
    line.Append(source);
    line.Append("|");
    line.Append(name);
    line.Append("|");
    line.Append(type);
    line.Append("|");
    line.Append(FromInt(level + 1));
    // The fourth separator is what makes the parser report a page, so an absent page must not
    // write one.
    if (!(page == CDynString::absent)) {
        line.Append("|");
        line.Append(page);
    }
    AddSpellLine(line);
    // AddSpellLine leaves modified alone, so the edit is marked here.
    modified = 1;
}
