// SPDX-License-Identifier: GPL-3.0-or-later
// CSpellList: construction, reset, destruction and the read side of the list.
#include "spells/spelllist.h"

#include "spells/spelllineparser.h"

#include <cstdlib>
#include <ctime>

CSpellList::CSpellList()
    : modified(0), sourceNames(1), typeNames(1), sourceCount(0), typeCount(0), sourceSelected(1), typeSelected(1),
      commentLines(1), commentCount(0), unlistedSpells(0), randomNext(&std::rand), randomMax(RAND_MAX)
{
    for (int level = 0; level < levelCount; ++level) {
        names[level] = new CGrowArray<CDynString>(1);
        sources[level] = new CGrowArray<CDynString>(1);
        types[level] = new CGrowArray<CDynString>(1);
        specials[level] = new CGrowArray<CDynString>(1);
        pages[level] = new CGrowArray<CDynString>(1);
        picks[level] = new CGrowArray<int>(1);
        spellCount[level] = 0;
        eligibleCount[level] = 0;
        requestedCount[level] = 0;
        levelEnabled[level] = 0;
        pickCount[level] = 0;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

CSpellList::~CSpellList()
{
    for (int level = 0; level < levelCount; ++level) {
        DeleteSpellTexts(level);
        for (int p = 0; p < pickCount[level]; ++p)
            delete *picks[level]->At(p);
    }
    for (int i = 0; i < sourceCount; ++i) {
        delete *sourceNames.At(i);
        delete *sourceSelected.At(i);
    }
    for (int i = 0; i < typeCount; ++i) {
        delete *typeNames.At(i);
        delete *typeSelected.At(i);
    }
    for (int i = 0; i < commentCount; ++i)
        delete *commentLines.At(i);
    for (int level = 0; level < levelCount; ++level) {
        delete names[level];
        delete sources[level];
        delete types[level];
        delete specials[level];
        delete pages[level];
        delete picks[level];
    }
}

void CSpellList::Reset()
{
    for (int level = 0; level < levelCount; ++level) {
        DeleteSpellTexts(level);
        spellCount[level] = 0;
        eligibleCount[level] = 0;
        requestedCount[level] = 0;
        levelEnabled[level] = 0;
        keys[level].clear();
        keys[level].shrink_to_fit();
    }
    for (int i = 0; i < sourceCount; ++i) {
        delete *sourceNames.At(i);
        delete *sourceSelected.At(i);
    }
    sourceCount = 0;
    sourceIndex.Clear();
    for (int i = 0; i < typeCount; ++i) {
        delete *typeNames.At(i);
        delete *typeSelected.At(i);
    }
    typeCount = 0;
    typeIndex.Clear();
    for (int i = 0; i < commentCount; ++i)
        delete *commentLines.At(i);
    modified = 0;
    commentCount = 0;
    unlistedSpells = 0;
}

void CSpellList::DeleteSpellTexts(int level)
{
    for (int k = 0; k < spellCount[level]; ++k) {
        delete *names[level]->At(k);
        delete *sources[level]->At(k);
        delete *types[level]->At(k);
        delete *specials[level]->At(k);
        delete *pages[level]->At(k);
    }
}

CDynString CSpellList::Text(CGrowArray<CDynString>& column, int index)
{
    const CDynString* text = *column.At(index);
    return text ? *text : CDynString();
}

CDynString CSpellList::GetName(int level, int index) { return Text(*names[level], index); }
CDynString CSpellList::GetSource(int level, int index) { return Text(*sources[level], index); }
CDynString CSpellList::GetType(int level, int index) { return Text(*types[level], index); }
CDynString CSpellList::GetSpecial(int level, int index) { return Text(*specials[level], index); }
CDynString CSpellList::GetPage(int level, int index) { return Text(*pages[level], index); }
CDynString CSpellList::GetSourceName(int i) { return Text(sourceNames, i); }
CDynString CSpellList::GetTypeName(int i) { return Text(typeNames, i); }

int CSpellList::GetSourceSelected(int i)
{
    const int* flag = *sourceSelected.At(i);
    return flag ? *flag : 0;
}

int CSpellList::GetTypeSelected(int i)
{
    const int* flag = *typeSelected.At(i);
    return flag ? *flag : 0;
}

void CSpellList::SetSourceSelected(CDynString name, int value)
{
    const int i = FindName(sourceIndex, name);
    if (i >= 0)
        **sourceSelected.At(i) = value;
}

void CSpellList::SetTypeSelected(CDynString name, int value)
{
    const int i = FindName(typeIndex, name);
    if (i >= 0)
        **typeSelected.At(i) = value;
}

int CSpellList::GetPick(int level, int p)
{
    const int* pick = *picks[level]->At(p);
    return pick ? *pick : -1;
}

std::string CSpellList::FormatSpellLine(int level, int index)
{
    std::string line;
    AppendSpellLine(line, Key(**specials[level]->At(index)), Key(**sources[level]->At(index)),
                    Key(**names[level]->At(index)), Key(**types[level]->At(index)), level,
                    Key(**pages[level]->At(index)));
    line += '\n';
    return line;
}

std::string CSpellList::GetCommentLine(int i)
{
    std::string line((*commentLines.At(i))->CStr());
    line += '\n';
    return line;
}

int CSpellList::FindName(const CNameIndex& index, const CDynString& name) const { return index.Find(Key(name)); }

int CSpellList::AddName(CGrowArray<CDynString>& list, CGrowArray<int>& selected, int& count, CNameIndex& index,
                        const CDynString& name)
{
    const int existing = index.Find(Key(name));
    if (existing >= 0)
        return existing;
    const int i = count;
    CDynString* listed = new CDynString(name);
    *list.At(i) = listed;
    *selected.At(i) = new int(1);
    ++count;
    index.Add(Key(*listed));
    if (unlistedSpells > 0)
        ResolveUnlistedSpells();
    return i;
}

SpellKey CSpellList::KeyOf(const CDynString& source, const CDynString& type, const CDynString& special) const
{
    return SpellKey{FindName(sourceIndex, source), FindName(typeIndex, type), special.First()};
}

void CSpellList::ResolveUnlistedSpells()
{
    unlistedSpells = 0;
    for (int level = 0; level < levelCount; ++level) {
        for (int k = 0; k < spellCount[level]; ++k) {
            SpellKey& key = keys[level][static_cast<size_t>(k)];
            if (key.source >= 0 && key.type >= 0)
                continue;
            key = KeyOf(**sources[level]->At(k), **types[level]->At(k), **specials[level]->At(k));
            if (key.source < 0 || key.type < 0)
                ++unlistedSpells;
        }
    }
}
