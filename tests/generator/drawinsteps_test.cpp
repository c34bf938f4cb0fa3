// SPDX-License-Identifier: GPL-3.0-or-later
// A level drawn in steps, as Generate! draws it while the window answers, gives the picks that
// the rules give when drawn at once from the same seed: levels large enough that their name
// groups, their attempts and the storing of their picks each take many steps.
#include "generator/generation.h"
#include "spells/spelllist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Draws four lists of 40000 spells three ways from the same seed and expects identical picks:
// level by level through CLevelDrawInSteps, through the text-based reference DrawnAtOnce, and
// through GenerateSpells. All three follow one rand() sequence, so a single value more or less
// shifts the picks after it. They also share the list's requested counts, which a draw may lower,
// so the test sets these again before each seed and runs the reference after the stepped draw.
constexpr int kSpells = 40000;

struct Shape {
    const char* name;
    // The spell line of spell i.
    std::function<std::string(int)> line;
    int requested[2];  // of levels 1 and 2
    bool secondOn;
    bool onePerName;
    const char* deselected;  // a source switched off, or none
};

std::string Line(const std::string& mark, int source, const std::string& name, int level)
{
    // The mark stands directly before the source, with no bar between: Line("!", 4, "Spell 13", 1)
    // gives "!Tome 4|Spell 13|Arcane|1|28".
    return mark + "Tome " + std::to_string(source) + "|" + name + "|Arcane|" + std::to_string(level) + "|" +
        std::to_string(source * 7);
}

const std::vector<Shape>& Shapes()
{
    // In the last shape spells i and i + 25000 share name and level but not source: "Spell 2" is
    // in the deselected Tome 2 as spell 2 and in Tome 0 as spell 25002, so the name can still be
    // drawn.
    static const std::vector<Shape> shapes = {
        {"every spell of one level",
         [](int i) { return Line("", i % 9, "Spell " + std::to_string(i), 1); },
         {kSpells, 0},
         false,
         false,
         nullptr},
        {"marks, a source off and a count above the eligible",
         [](int i) {
             // The "!" test comes first, so spell 0, divisible by both numbers, is always listed.
             // Even spells go to level 1 and odd ones to level 2, 20000 each.
             return Line(i % 97 == 0 ? "!" : i % 89 == 0 ? "#" : "", i % 9, "Spell " + std::to_string(i), 1 + i % 2);
         },
         {1000000, 5000},
         true,
         false,
         "Tome 4"},
        {"one spell per name, names repeated",
         [](int i) { return Line(i % 211 == 0 ? "!" : "", i % 9, "Spell " + std::to_string(i % 30000), 1); },
         {35000, 0},
         false,
         true,
         nullptr},
        {"one spell per name, a second level off",
         [](int i) { return Line("", i % 9, "Spell " + std::to_string(i % 25000), 1 + i % 2); },
         {15000, 100},
         false,
         true,
         "Tome 2"},
    };
    return shapes;
}

void Build(CSpellList& list, const Shape& shape)
{
    for (int i = 0; i < kSpells; ++i)
        list.AddSpellLine(CDynString(shape.line(i).c_str()));
    // Follows the lines, since a source is listed, and selected, by the first line that uses it.
    if (shape.deselected)
        list.SetSourceSelected(CDynString(shape.deselected), 0);
    list.SetOneSpellPerName(shape.onePerName);
    for (int level = 0; level < 2; ++level) {
        list.SetLevelEnabled(level, level == 0 || shape.secondOn);
        list.SetRequestedCount(level, shape.requested[level]);
    }
}

using Picks = std::vector<std::vector<int>>;

// The rules drawn at once, straight from the list's texts: one rand() per attempt for these
// levels (each smaller than the range of rand()), and names compared as texts.
Picks DrawnAtOnce(CSpellList& list, unsigned seed)
{
    std::map<std::string, int> sourceOn;
    for (int i = 0; i < list.GetSourceCount(); ++i)
        sourceOn[list.GetSourceName(i).CStr()] = list.GetSourceSelected(i);
    // Seeded once for all levels: where level 2 starts in the sequence depends on how many
    // attempts level 1 used.
    std::srand(seed);
    Picks picks(CSpellList::levelCount);
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        if (list.GetLevelEnabled(level) == 0)
            continue;
        const int count = list.GetSpellCount(level);
        const auto mark = [&](int k) { return list.GetSpecial(level, k).CStr()[0]; };
        // Only the source is tested, because the lines all share the type Arcane, which Build
        // leaves selected.
        const auto drawable = [&](int k) { return mark(k) != '#' && sourceOn[list.GetSource(level, k).CStr()] != 0; };
        const auto name = [&](int k) { return std::string(list.GetName(level, k).CStr()); };
        std::vector<bool> picked(size_t(count), false);
        std::set<std::string> names;
        std::vector<int>& levelPicks = picks[size_t(level)];
        for (int k = 0; k < count; ++k) {
            // Always-listed spells come before the drawn ones, in list order, without using a
            // random value and even if their source is off.
            if (mark(k) == '!') {
                levelPicks.push_back(k);
                picked[size_t(k)] = true;
                names.insert(name(k));
            }
        }
        // Must be read after a draw has lowered it: with 1000000 still requested of 20000 spells,
        // the loop below would never end.
        int wanted = list.GetRequestedCount(level);
        if (list.GetOneSpellPerName()) {
            std::set<std::string> open;
            for (int k = 0; k < count; ++k) {
                if (!picked[size_t(k)] && drawable(k) && !names.count(name(k)))
                    open.insert(name(k));
            }
            // With one spell per name the limit is the number of open names, not of spells: 35000
            // picks from 30000 different names could never be reached.
            wanted = std::min(wanted, int(open.size()));
        }
        for (int accepted = 0; accepted < wanted;) {
            const int c = std::rand() % count;
            // A rejected attempt has used up its random value but does not count towards the
            // wanted number.
            if (picked[size_t(c)] || !drawable(c) || (list.GetOneSpellPerName() && names.count(name(c))))
                continue;
            levelPicks.push_back(c);
            picked[size_t(c)] = true;
            names.insert(name(c));
            ++accepted;
        }
    }
    return picks;
}

Picks PicksOf(CSpellList& list)
{
    Picks picks(CSpellList::levelCount);
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        for (int p = 0; p < list.GetPickCount(level); ++p)
            picks[size_t(level)].push_back(list.GetPick(level, p));
    }
    return picks;
}

TEST(DrawInSteps, EachShapeDrawnInStepsIsTheDrawAtOnce)
{
    for (const Shape& shape : Shapes()) {
        CSpellList list;
        Build(list, shape);
        for (const unsigned seed : {1u, 29u, 4242u}) {
            SCOPED_TRACE(std::string(shape.name) + ", seed " + std::to_string(seed));
            for (int level = 0; level < 2; ++level)
                list.SetRequestedCount(level, shape.requested[level]);
            std::srand(seed);
            const DrawPlan plan = PrepareDraw(list);
            for (int level = 0; level < CSpellList::levelCount; ++level) {
                CLevelDrawInSteps draw(list, level, plan);
                int steps = 0;
                int before = 0;
                while (!draw.Step()) {
                    ++steps;
                    // What is stored so far stays: later steps only add picks.
                    ASSERT_GE(list.GetPickCount(level), before);
                    before = list.GetPickCount(level);
                    // A negative total means that the number of picks is not settled yet.
                    if (draw.Total() >= 0) {
                        ASSERT_LE(list.GetPickCount(level), draw.Total());
                    }
                }
                EXPECT_EQ(draw.Total(), list.GetPickCount(level));
                if (level == 0) {
                    EXPECT_GT(steps, 3) << "the level should be drawn in several steps";
                }
            }
            const Picks inSteps = PicksOf(list);
            EXPECT_EQ(inSteps, DrawnAtOnce(list, seed));
            // And the draw of the tool's and the window's whole-list commands.
            std::srand(seed);
            // The stepped draw's picks are still in the list, so equality also shows that a new
            // run replaces them.
            GenerateSpells(list);
            EXPECT_EQ(PicksOf(list), inSteps);
        }
    }
}

}  // namespace
