// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: one spell line into a list that already holds a few lines. The
// input is split at NUL bytes, as a file reader's texts end there: every piece but
// the last is added first, to give the list a state; the last one is checked.
// What the list gains is compared with a plain reading of the line rules, and the
// spell it gains must come back unchanged from its own formatted line.
#include "core/dynstring.h"
#include "fuzzcheck.h"
#include "spells/spelllist.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Keeps each input quick: the state only needs a few lines to matter.
constexpr size_t maxStateLines = 16;

void Check(bool condition, const char* what) { FuzzCheck(condition, "fuzz_spellline", what); }

struct ParsedLine {
    enum class Kind { Ignored, Comment, Spell } kind = Kind::Ignored;
    int level = -1;
    std::string mark, source, name, type, page;
};

// The line rules written plainly with std::string, independent of the parser.
ParsedLine ReadLine(std::string line)
{
    ParsedLine parsed;
    std::string withoutFeeds;
    for (const char c : line) {
        if (c != '\n')
            withoutFeeds += c;
    }
    line = withoutFeeds;
    if (!line.empty() && line[0] == '*') {
        parsed.kind = ParsedLine::Kind::Comment;
        return parsed;
    }
    std::vector<size_t> bars;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '|')
            bars.push_back(i);
    }
    if (bars.size() < 3)
        return parsed;
    size_t start = 0;
    if (line[0] == '!' || line[0] == '#') {
        parsed.mark = line.substr(0, 1);
        start = 1;
    }
    parsed.source = line.substr(start, bars[0] - start);
    parsed.name = line.substr(bars[0] + 1, bars[1] - bars[0] - 1);
    parsed.type = line.substr(bars[1] + 1, bars[2] - bars[1] - 1);
    std::string levelText;
    if (bars.size() == 4) {
        levelText = line.substr(bars[2] + 1, bars[3] - bars[2] - 1);
        parsed.page = line.substr(bars[3] + 1);
    } else {
        levelText = line.substr(bars[2] + 1);
    }
    // atoi where long has 32 bits: a value beyond int saturates, so it is out of range.
    const long number = std::clamp(std::strtol(levelText.c_str(), nullptr, 10), long{INT_MIN}, long{INT_MAX});
    if (number < 1 || number > CSpellList::levelCount)
        return parsed;
    const int level = static_cast<int>(number) - 1;
    parsed.kind = ParsedLine::Kind::Spell;
    parsed.level = level;
    return parsed;
}

struct Snapshot {
    int spells[CSpellList::levelCount];
    int comments;
    std::vector<std::string> sources, types;
    std::vector<int> sourceSelected, typeSelected;
};

Snapshot Take(CSpellList& list)
{
    Snapshot s;
    for (int level = 0; level < CSpellList::levelCount; ++level)
        s.spells[level] = list.GetSpellCount(level);
    s.comments = list.GetCommentCount();
    for (int i = 0; i < list.GetSourceCount(); ++i) {
        s.sources.push_back(list.GetSourceName(i).CStr());
        s.sourceSelected.push_back(list.GetSourceSelected(i));
    }
    for (int i = 0; i < list.GetTypeCount(); ++i) {
        s.types.push_back(list.GetTypeName(i).CStr());
        s.typeSelected.push_back(list.GetTypeSelected(i));
    }
    return s;
}

// A source or type list after a spell line: the names before, and the new name at
// the end, selected, unless it was there already.
void CheckNames(const std::vector<std::string>& before, const std::vector<int>& selectedBefore,
                const std::vector<std::string>& after, const std::vector<int>& selectedAfter, const std::string& name,
                const char* what)
{
    bool known = false;
    for (const std::string& existing : before)
        known = known || existing == name;
    Check(after.size() == before.size() + (known ? 0 : 1), what);
    for (size_t i = 0; i < before.size(); ++i)
        Check(after[i] == before[i] && selectedAfter[i] == selectedBefore[i], what);
    if (!known)
        Check(after.back() == name && selectedAfter.back() == 1, what);
}

bool SameSpell(CSpellList& list, int level, int index, const ParsedLine& expected)
{
    return list.GetName(level, index) == expected.name.c_str() &&
        list.GetSource(level, index) == expected.source.c_str() &&
        list.GetType(level, index) == expected.type.c_str() && list.GetSpecial(level, index) == expected.mark.c_str() &&
        list.GetPage(level, index) == expected.page.c_str();
}

// The texts of a spell reach the list through zero-terminated text; so does the reference.
std::string UpToNul(const std::string& text) { return std::string(text.c_str()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0')
            pieces.emplace_back();
        else
            pieces.back() += char(data[i]);
    }
    const std::string line = pieces.back();
    pieces.pop_back();
    if (pieces.size() > maxStateLines)
        pieces.resize(maxStateLines);

    CSpellList list;
    for (const std::string& piece : pieces)
        list.AddSpellLine(CDynString(piece.c_str()));
    const Snapshot before = Take(list);

    list.AddSpellLine(CDynString(line.c_str()));
    const Snapshot after = Take(list);
    const ParsedLine expected = ReadLine(UpToNul(line));
    Check(list.modified == 0, "adding a line must not mark the list changed");

    switch (expected.kind) {
    case ParsedLine::Kind::Ignored:
        Check(after.comments == before.comments && after.sources == before.sources && after.types == before.types,
              "an ignored line changed the list");
        for (int level = 0; level < CSpellList::levelCount; ++level)
            Check(after.spells[level] == before.spells[level], "an ignored line added a spell");
        return 0;
    case ParsedLine::Kind::Comment: {
        Check(after.comments == before.comments + 1, "a comment line was not stored");
        std::string stored;
        for (const char c : line) {
            if (c != '\n')
                stored += c;
        }
        Check(list.GetCommentLine(before.comments) == stored + "\n", "a comment line was not kept as it was");
        Check(after.sources == before.sources && after.types == before.types, "a comment line added a name");
        for (int level = 0; level < CSpellList::levelCount; ++level)
            Check(after.spells[level] == before.spells[level], "a comment line added a spell");
        return 0;
    }
    case ParsedLine::Kind::Spell: break;
    }

    Check(after.comments == before.comments, "a spell line added a comment");
    for (int level = 0; level < CSpellList::levelCount; ++level)
        Check(after.spells[level] == before.spells[level] + (level == expected.level ? 1 : 0),
              "a spell line went to the wrong level");
    const int index = before.spells[expected.level];
    Check(SameSpell(list, expected.level, index, expected), "a spell's fields differ from the line");
    CheckNames(before.sources, before.sourceSelected, after.sources, after.sourceSelected, expected.source,
               "the sources after a spell line");
    CheckNames(before.types, before.typeSelected, after.types, after.typeSelected, expected.type,
               "the types after a spell line");

    // Its own line, without the line feed, must give the same spell again.
    std::string formatted = list.FormatSpellLine(expected.level, index);
    Check(!formatted.empty() && formatted.back() == '\n', "a formatted spell line lacks its line feed");
    formatted.pop_back();
    CSpellList again;
    again.AddSpellLine(CDynString(formatted.c_str()));
    Check(again.GetSpellCount(expected.level) == 1 && SameSpell(again, expected.level, 0, expected),
          "a spell does not read back from its own line");
    return 0;
}
