// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a whole spell source file is read, written and read again. The two
// lists must agree spell by spell, and writing the second must give the first
// file's bytes again: what the program saves is what it loads.
//
// One difference is inherent: the sources and types are listed in the order of the
// first line that uses each, and the written file groups its spells by level, so
// the order of those two lists may change on the first round. The names and their
// selections must not; and a written file is canonical: writing what it loads
// gives its bytes again, so from then on nothing moves.
#include "core/dynstring.h"
#include "core/textfile.h"
#include "fuzzcheck.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

void Check(bool condition, const char* what) { FuzzCheck(condition, "fuzz_spellsourcefile", what); }

bool SameText(const CDynString& a, const CDynString& b) { return a.Length() == b.Length() && a == b; }

// A source or type list as the set of its names with their selection flags.
using NameSet = std::set<std::pair<std::string, int>>;

NameSet Sources(CSpellList& list)
{
    NameSet names;
    for (int i = 0; i < list.GetSourceCount(); ++i)
        names.emplace(std::string(list.GetSourceName(i).CStr()), list.GetSourceSelected(i));
    return names;
}

NameSet Types(CSpellList& list)
{
    NameSet names;
    for (int i = 0; i < list.GetTypeCount(); ++i)
        names.emplace(std::string(list.GetTypeName(i).CStr()), list.GetTypeSelected(i));
    return names;
}

void CheckSameList(CSpellList& first, CSpellList& second)
{
    Check(first.GetCommentCount() == second.GetCommentCount(), "comment counts differ");
    for (int i = 0; i < first.GetCommentCount(); ++i)
        Check(first.GetCommentLine(i) == second.GetCommentLine(i), "a comment line differs");
    Check(first.GetSourceCount() == second.GetSourceCount(), "source counts differ");
    Check(first.GetTypeCount() == second.GetTypeCount(), "type counts differ");
    Check(Sources(first) == Sources(second), "the sources or their selections differ");
    Check(Types(first) == Types(second), "the types or their selections differ");
    for (int level = 0; level < CSpellList::levelCount; ++level) {
        Check(first.GetSpellCount(level) == second.GetSpellCount(level), "spell counts of a level differ");
        for (int k = 0; k < first.GetSpellCount(level); ++k) {
            Check(SameText(first.GetName(level, k), second.GetName(level, k)), "a spell name differs");
            Check(SameText(first.GetSource(level, k), second.GetSource(level, k)), "a spell source differs");
            Check(SameText(first.GetType(level, k), second.GetType(level, k)), "a spell type differs");
            Check(SameText(first.GetSpecial(level, k), second.GetSpecial(level, k)), "a spell mark differs");
            Check(SameText(first.GetPage(level, k), second.GetPage(level, k)), "a spell page differs");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);

    CSpellList first;
    LoadSpellLines(first, SplitTextLines(file));
    const std::string written = FormatSpellSourceFile(first);

    CSpellList second;
    LoadSpellLines(second, SplitTextLines(written));
    CheckSameList(first, second);
    Check(FormatSpellSourceFile(second) == written, "writing the list read back gives other bytes");
    return 0;
}
