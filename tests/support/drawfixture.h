// SPDX-License-Identifier: GPL-3.0-or-later
// What the draw's tests share: a spell list loaded from lines, a level asked for,
// the picks read back, and a random source that plays back a script.
#pragma once

#include "spells/spelllist.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

inline void Load(CSpellList& list, std::initializer_list<const char*> lines)
{
    list.Reset();
    for (const char* line : lines)
        list.AddSpellLine(CDynString(line));
}

inline std::vector<int> Picks(CSpellList& list, int level)
{
    std::vector<int> picks;
    for (int p = 0; p < list.GetPickCount(level); ++p)
        picks.push_back(list.GetPick(level, p));
    return picks;
}

inline void Request(CSpellList& list, int level, int count)
{
    list.SetLevelEnabled(level, 1);
    list.SetRequestedCount(level, count);
}

// Plays back a script of random values, so that a test says which candidate each
// attempt draws. It aborts when asked for more: a draw that should have ended
// would otherwise spin for ever.
struct Script {
    static inline std::vector<int> values;
    static inline size_t next = 0;

    static void Play(CSpellList& list, std::vector<int> script, int maxValue = RAND_MAX)
    {
        values = std::move(script);
        next = 0;
        list.SetRandomSource(&Value, maxValue);
    }
    static int Value()
    {
        if (next >= values.size()) {
            std::fprintf(stderr, "asked for more random values than the script holds\n");
            std::abort();
        }
        return values[next++];
    }
};
