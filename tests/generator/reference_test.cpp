// SPDX-License-Identifier: GPL-3.0-or-later
// Our generator against a plain rendering of the rules on real spell lists: the
// nested name loops of the count, and per attempt one rand() value with scans of
// the picks and of every source and type pair, working only through the getters.
// After srand(seed) both must give the same counts, picks and report bytes.
#include "core/textfile.h"
#include "generator/generation.h"
#include "generator/report.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr int levels = CSpellList::levelCount;

// What the rules read, taken through the public getters before generating.
struct Snapshot {
    // Spells keep the order of the list, so index k here is the same spell as k in the list and
    // the picks of both sides compare as plain numbers.
    struct Spell {
        CDynString name, source, type, special, page;
    };
    // Names and selection values are parallel: sourceSelected[i] belongs to sourceNames[i],
    // typeSelected[j] to typeNames[j].
    std::vector<CDynString> sourceNames, typeNames;
    std::vector<int> sourceSelected, typeSelected;
    std::vector<Spell> spells[levels];
    int requested[levels];
    int enabled[levels];

    explicit Snapshot(CSpellList& list)
    {
        for (int i = 0; i < list.GetSourceCount(); ++i) {
            sourceNames.push_back(list.GetSourceName(i));
            sourceSelected.push_back(list.GetSourceSelected(i));
        }
        for (int j = 0; j < list.GetTypeCount(); ++j) {
            typeNames.push_back(list.GetTypeName(j));
            typeSelected.push_back(list.GetTypeSelected(j));
        }
        for (int level = 0; level < levels; ++level) {
            for (int k = 0; k < list.GetSpellCount(level); ++k)
                spells[level].push_back({list.GetName(level, k), list.GetSource(level, k), list.GetType(level, k),
                                         list.GetSpecial(level, k), list.GetPage(level, k)});
            // The count as asked for, so the snapshot has to be taken before GenerateSpells lowers
            // it in the list; ReferenceDraw caps it afresh for each seed.
            requested[level] = list.GetRequestedCount(level);
            enabled[level] = list.GetLevelEnabled(level);
        }
    }
};

// Nothing is initialised here: ReferenceCounts must fill eligible before ReferenceDraw reads it to
// set requested and picks.
struct Outcome {
    int eligible[levels];
    int requested[levels];
    std::vector<int> picks[levels];
};

// Counts a spell once for each listed source and type pair that matches it, so a spell whose
// source or type is not in the lists adds nothing.
void ReferenceCounts(const Snapshot& s, Outcome& out)
{
    for (int level = 0; level < levels; ++level) {
        out.eligible[level] = 0;
        for (size_t i = 0; i < s.sourceNames.size(); ++i) {
            for (size_t j = 0; j < s.typeNames.size(); ++j) {
                for (const Snapshot::Spell& spell : s.spells[level]) {
                    // Selection must be exactly 1 to count, while RejectedBySelection refuses only
                    // 0. A spell under a value of 2 is therefore left out of the count and can
                    // still be drawn. Making the two tests agree would change the rule being
                    // checked.
                    if (spell.type == s.typeNames[j] && spell.source == s.sourceNames[i] && s.typeSelected[j] == 1 &&
                        s.sourceSelected[i] == 1 && spell.special.First() != '!' && spell.special.First() != '#')
                        ++out.eligible[level];
                }
            }
        }
    }
}

// Rejection needs a listed source and a listed type that both match, with at least one of them at
// 0. A spell with an unlisted source or type finds no such pair and stays drawable, even if its
// other half is deselected.
bool RejectedBySelection(const Snapshot& s, const Snapshot::Spell& spell)
{
    for (size_t i = 0; i < s.sourceNames.size(); ++i) {
        if (!(s.sourceNames[i] == spell.source))
            continue;
        for (size_t j = 0; j < s.typeNames.size(); ++j) {
            if (s.typeNames[j] == spell.type && (s.typeSelected[j] == 0 || s.sourceSelected[i] == 0))
                return true;
        }
    }
    return false;
}

// The counts do not depend on the seed, so they come in computed once.
void ReferenceDraw(const Snapshot& s, Outcome& out)
{
    for (int level = 0; level < levels; ++level) {
        // Caps for disabled levels too, since the test compares the requested count of every
        // level. A negative count passes through unchanged: -2 stays -2.
        out.requested[level] = s.requested[level] > out.eligible[level] ? out.eligible[level] : s.requested[level];
        out.picks[level].clear();
    }
    for (int level = 0; level < levels; ++level) {
        if (s.enabled[level] == 0)
            continue;
        const std::vector<Snapshot::Spell>& spells = s.spells[level];
        std::vector<int>& picks = out.picks[level];
        // Spells marked "!" come first, in list order, and need no rand() value. They are listed
        // even when the requested count is zero or negative.
        for (size_t k = 0; k < spells.size(); ++k) {
            if (spells[k].special.First() == '!')
                picks.push_back(static_cast<int>(k));
        }
        // Besides ending levels that draw nothing, this keeps the modulo below from dividing by
        // zero: a capped count above 0 means at least one eligible spell, so the level is not
        // empty.
        if (out.requested[level] <= 0)
            continue;
        int accepted = 0;
        while (out.requested[level] > accepted) {
            // Each attempt uses up one rand() value, rejected or not. With four spells a value of
            // 6 tries index 2. One call more or less would shift every later pick, in this level
            // and in those after it, as all levels share one sequence.
            const int c = std::rand() % static_cast<int>(spells.size());
            bool rejected = false;
            // The picks already hold the "!" spells, so drawing one of those is refused as a
            // repeat.
            for (const int p : picks)
                rejected = rejected || p == c;
            if (rejected || spells[static_cast<size_t>(c)].special.First() == '#' ||
                RejectedBySelection(s, spells[static_cast<size_t>(c)]))
                continue;
            picks.push_back(c);
            // Only drawn spells count towards the request; with 2 marked spells and a request of 5
            // the level ends with 7 picks.
            ++accepted;
        }
    }
}

// Levels without picks leave no trace, not even a header. Picks appear in pick order, the "!"
// spells first, and an empty line closes each level's block. Line ends are CR LF because the
// comparison is byte for byte.
std::string ReferenceReport(const Snapshot& s, const Outcome& out)
{
    std::string report;
    for (int level = 0; level < levels; ++level) {
        if (out.picks[level].empty())
            continue;
        // Indices start at 0 and the text at 1, so index 0 prints as "Level 1:".
        report += "Level " + std::to_string(level + 1) + ":\r\n";
        for (const int p : out.picks[level]) {
            const Snapshot::Spell& spell = s.spells[level][static_cast<size_t>(p)];
            report += std::string("  ") + spell.name.CStr() + " (Type: " + spell.type.CStr() +
                "; Source: " + spell.source.CStr();
            // A spell without a page gets no ", pg. " part at all.
            if (spell.page.Length() > 0)
                report += std::string(", pg. ") + spell.page.CStr();
            report += ")\r\n";
        }
        report += "\r\n";
    }
    return report;
}

// Marks, edits to unlisted texts, and selections that leave every rule at work,
// derived from the positions alone so that any list gets the same treatment.
void Prepare(CSpellList& list)
{
    for (int level = 0; level < levels; ++level) {
        for (int k = 0; k < list.GetSpellCount(level); ++k) {
            CDynString special = list.GetSpecial(level, k);
            CDynString source = list.GetSource(level, k);
            CDynString type = list.GetType(level, k);
            // "!" wins where both patterns meet: k = 31 gives 5 mod 13 and 3 mod 7 and becomes
            // "!". The count at the end of the reference test relies on every such position being
            // marked.
            if (k % 13 == 5)
                special = CDynString("!");
            else if (k % 7 == 3)
                special = CDynString("#");
            if (k % 29 == 11)
                type = CDynString("Unlisted Type");
            if (k % 31 == 17)
                source = CDynString("Unlisted Source");
            if (k % 7 == 3 || k % 13 == 5 || k % 29 == 11 || k % 31 == 17)
                list.ChangeSpell(level, k, list.GetName(level, k), source, type, special, list.GetPage(level, k));
        }
    }
    for (int i = 0; i < list.GetSourceCount(); ++i) {
        if (i % 3 == 2)
            list.SetSourceSelected(list.GetSourceName(i), 0);
    }
    for (int j = 0; j < list.GetTypeCount(); ++j) {
        if (j % 4 == 1)
            list.SetTypeSelected(list.GetTypeName(j), 0);
    }
    // Comes after the loops so that 2 is the last value set. It is neither the 1 that
    // ReferenceCounts wants nor the 0 that RejectedBySelection refuses.
    if (list.GetSourceCount() > 1)
        list.SetSourceSelected(list.GetSourceName(1), 2);
    if (list.GetTypeCount() > 2)
        list.SetTypeSelected(list.GetTypeName(2), 2);
}

// Requested counts, set anew before every run because the draw lowers them.
void SetLevels(CSpellList& list)
{
    // One value per level index: 1000000 forces the cap, 0 and -2 leave only the "!" spells, and
    // index 4 asks for 10 but is disabled, so it must lower its count without picking.
    const int requested[levels] = {5, 1000000, 0, -2, 10, 20, 20, 20, 20, 5};
    for (int level = 0; level < levels; ++level) {
        list.SetRequestedCount(level, requested[level]);
        list.SetLevelEnabled(level, level == 4 ? 0 : 1);
    }
}

struct ListCase {
    const char* name;
    std::string path;
    // When true, a missing file skips the case; when false, it fails at the read.
    bool mayBeAbsent;
};

std::string FullData(const char* file)
{
    // getenv gives null for an unset variable, which must not reach std::string; the fallback
    // directory covers that case.
    const char* dir = std::getenv("ZELLOMIR_FULL_DATA");
    return std::string(dir ? dir : "/work/shared/data") + "/" + file;
}

class ReferenceTest : public testing::TestWithParam<ListCase> { };

TEST_P(ReferenceTest, SameCountsPicksAndReportForEverySeed)
{
    std::vector<std::string> lines;
    if (GetParam().mayBeAbsent && !std::filesystem::exists(GetParam().path))
        GTEST_SKIP() << GetParam().path << " is not here";
    ASSERT_EQ(ReadTextLines(GetParam().path, lines), FileResult::Ok) << GetParam().path;
    CSpellList list;
    list.Reset();
    LoadSpellLines(list, lines);
    ASSERT_GT(list.GetSpellCount(0), 0);
    Prepare(list);
    SetLevels(list);

    // Taken after Prepare and SetLevels, so it holds the edited spells and the counts before
    // capping. It serves all seeds because SetLevels restores those same counts each round.
    const Snapshot snapshot(list);
    Outcome expected;
    ReferenceCounts(snapshot, expected);
    for (const unsigned seed : {1u, 2u, 42u, 20240601u, 4294967295u}) {
        SCOPED_TRACE(seed);
        SetLevels(list);
        std::srand(seed);
        ReferenceDraw(snapshot, expected);
        // Seeding again rewinds the sequence that ReferenceDraw has consumed, so the generator
        // starts from the same first value.
        std::srand(seed);
        GenerateSpells(list);
        for (int level = 0; level < levels; ++level) {
            EXPECT_EQ(list.GetEligibleCount(level), expected.eligible[level]) << "level index " << level;
            EXPECT_EQ(list.GetRequestedCount(level), expected.requested[level]) << "level index " << level;
            std::vector<int> picks;
            for (int p = 0; p < list.GetPickCount(level); ++p)
                picks.push_back(list.GetPick(level, p));
            EXPECT_EQ(picks, expected.picks[level]) << "level index " << level;
        }
        EXPECT_EQ(BuildReport(list), ReferenceReport(snapshot, expected));
    }
    // The settings draw something at most levels, every spell of level 2, and
    // give the always-listed, never-drawn and unlisted spells their say.
    EXPECT_EQ(static_cast<int>(expected.picks[1].size()), expected.eligible[1] + (list.GetSpellCount(1) + 7) / 13);
}

INSTANTIATE_TEST_SUITE_P(
    RealLists, ReferenceTest,
    testing::Values(ListCase{"open5e_excerpt", std::string(ZELLOMIR_TEST_DATA) + "/open5e-excerpt.qvl", false},
                    ListCase{"pf1e_excerpt", std::string(ZELLOMIR_TEST_DATA) + "/pf1e-excerpt.qvl", false},
                    ListCase{"open5e_full", FullData("open5e-5e-spells.qvl"), true},
                    ListCase{"open5e_full_bom", FullData("open5e-bom-first-spell.qvl"), true},
                    ListCase{"pf1e_full", FullData("pf1e-spells.qvl"), true},
                    ListCase{"pf1e_full_crlf_bom", FullData("pf1e-spells-crlf-bom.qvl"), true}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// A Windows-saved copy of a list must generate exactly what the original does.
TEST(WindowsSavedLists, GenerateTheSameReportAsTheOriginals)
{
    const std::pair<const char*, const char*> pairs[] = {{"open5e-5e-spells.qvl", "open5e-bom-first-spell.qvl"},
                                                         {"pf1e-spells.qvl", "pf1e-spells-crlf-bom.qvl"}};
    for (const auto& [plain, windows] : pairs) {
        // One missing file skips the rest of the test, including a later pair that may be present.
        if (!std::filesystem::exists(FullData(plain)) || !std::filesystem::exists(FullData(windows)))
            GTEST_SKIP() << "the full lists are not here";
        std::string reports[2];
        int slot = 0;
        for (const char* file : {plain, windows}) {
            std::vector<std::string> lines;
            ASSERT_EQ(ReadTextLines(FullData(file), lines), FileResult::Ok);
            CSpellList list;
            list.Reset();
            LoadSpellLines(list, lines);
            SetLevels(list);
            // Both copies draw from the same seed, so a difference in the reports comes from how
            // the lines were read.
            std::srand(99);
            GenerateSpells(list);
            reports[slot++] = BuildReport(list);
        }
        EXPECT_EQ(reports[1], reports[0]) << windows;
        // Two empty reports would also be equal, so the comparison alone could pass with nothing
        // drawn.
        EXPECT_FALSE(reports[0].empty());
    }
}

}  // namespace
