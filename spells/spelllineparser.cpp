// AddSpellLine: one line of a spell source file into the list. A line beginning
// with "*" is a comment; otherwise "[mark]source|name|type|level[|page]".
#include "spells/spelllist.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// The number that ToInt reads from Substring(first, last), without building the
// substring for the usual short level field.
int NumberIn(const CDynString& line, int first, int last)
{
    if (static_cast<unsigned>(first) >= static_cast<unsigned>(line.Length()))
        return 0;
    if (last > line.Length() - 1)
        last = line.Length() - 1;
    const int size = last - first + 1;
    char field[64];
    if (size <= 0 || size >= static_cast<int>(sizeof field))
        return line.Substring(first, last).ToInt();
    std::memcpy(field, line.CStr() + first, static_cast<size_t>(size));
    field[size] = '\0';
    return std::atoi(field);
}

}  // namespace

void CSpellList::AddSpellLine(CDynString line)
{
    line.ReplaceAll("\n", "");

    int separators = 0;
    int p[4] = {0, 0, 0, 0};
    const int length = line.Length();
    const char* text = line.CStr();
    for (int i = 0; i < length; ++i) {
        if (text[i] == '|') {
            if (separators < 4)
                p[separators] = i;
            ++separators;
        }
    }

    if (line.First() == '*') {
        *commentLines.At(commentCount) = new CDynString(line);
        ++commentCount;
        return;
    }
    // Without three separators there is no level field: ignored, like a bad level.
    if (separators < 3)
        return;

    const bool marked = line.First() == '!' || line.First() == '#';
    const int sourceStart = marked ? 1 : 0;
    sourceIndex.Prefetch(std::string_view(text + sourceStart, static_cast<size_t>(p[0] > sourceStart ? p[0] - sourceStart : 0)));
    typeIndex.Prefetch(std::string_view(text + p[1] + 1, static_cast<size_t>(p[2] - p[1] - 1)));

    CDynString mark;
    CDynString source;
    if (marked) {
        mark = line.Substring(0, 0);
        source = line.Substring(1, p[0] - 1);
    } else {
        mark = CDynString(1);
        source = line.Substring(0, p[0] - 1);
    }
    CDynString name = line.Substring(p[0] + 1, p[1] - 1);
    CDynString type = line.Substring(p[1] + 1, p[2] - 1);
    CDynString page;
    int levelNumber;
    if (separators == 4) {
        levelNumber = NumberIn(line, p[2] + 1, p[3] - 1);
        page = line.Substring(p[3] + 1, length);
    } else {
        levelNumber = NumberIn(line, p[2] + 1, length);
        page = CDynString(1);
    }

    const int level = levelNumber - 1;
    if (level < 0 || level > levelCount - 1)
        return;

    const int sourceAt = AddName(sourceNames, sourceSelected, sourceCount, sourceIndex, source);
    const int typeAt = AddName(typeNames, typeSelected, typeCount, typeIndex, type);

    // The parsed pieces are moved into place: the same texts and capacities as copies.
    const int k = spellCount[level];
    keys[level].push_back(SpellKey{sourceAt, typeAt, mark.First()});
    *names[level]->At(k) = new CDynString(std::move(name));
    *sources[level]->At(k) = new CDynString(std::move(source));
    *types[level]->At(k) = new CDynString(std::move(type));
    *specials[level]->At(k) = new CDynString(std::move(mark));
    *pages[level]->At(k) = new CDynString(std::move(page));
    ++spellCount[level];
}
