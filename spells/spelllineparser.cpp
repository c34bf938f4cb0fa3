// AddSpellLine: one line of a spell source file into the list. A line beginning
// with "*" is a comment; otherwise "[mark]source|name|type|level[|page]".
#include "spells/spelllist.h"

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

    CDynString mark;
    CDynString source;
    if (line.First() == '!' || line.First() == '#') {
        mark = line.Substring(0, 0);
        source = line.Substring(1, p[0] - 1);
    } else {
        mark = CDynString(1);
        source = line.Substring(0, p[0] - 1);
    }
    const CDynString name = line.Substring(p[0] + 1, p[1] - 1);
    const CDynString type = line.Substring(p[1] + 1, p[2] - 1);
    CDynString levelText;
    CDynString page;
    if (separators == 4) {
        levelText = line.Substring(p[2] + 1, p[3] - 1);
        page = line.Substring(p[3] + 1, length);
    } else {
        levelText = line.Substring(p[2] + 1, length);
        page = CDynString(1);
    }

    const int level = levelText.ToInt() - 1;
    if (level < 0 || level > levelCount - 1)
        return;

    const int sourceAt = AddName(sourceNames, sourceSelected, sourceCount, sourceIndex, source);
    const int typeAt = AddName(typeNames, typeSelected, typeCount, typeIndex, type);

    const int k = spellCount[level];
    *names[level]->At(k) = new CDynString(name);
    *sources[level]->At(k) = new CDynString(source);
    *types[level]->At(k) = new CDynString(type);
    *specials[level]->At(k) = new CDynString(mark);
    *pages[level]->At(k) = new CDynString(page);
    keys[level].push_back(SpellKey{sourceAt, typeAt, mark.First()});
    ++spellCount[level];
}
