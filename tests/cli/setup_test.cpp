// SPDX-License-Identifier: GPL-3.0-or-later
// generate --setup and dice counts: a setup file sets levels, counts, sources,
// types and One Spell per Name; options on the line add to it or override it;
// dice are rolled first from the seeded numbers, as the program rolls them.
#include "cli/clirunner.h"
#include "generator/dicerolls.h"
#include "generator/generation.h"
#include "generator/report.h"
#include "generator/spellsetup.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const char* const testList =
    "!Tome|Beacon|Light|1|4\n"
    "Tome|Spark|Fire|1|12\n"
    "Tome|Glow|Light|1\n"
    "Grimoire|Frost|Ice|1|7\n"
    "Tome|Ember|Fire|1\n"
    "Grimoire|Hail|Ice|1\n"
    "Tome|Quake|Earth|2|30\n"
    "Grimoire|Blizzard|Ice|2\n"
    "Tome|Tremor|Earth|2\n";

const char* const setupFile = R"({
  "levels": [ { "level": 1, "count": "1d3+1" }, { "level": 2, "count": 1 } ],
  "sources": [ "Tome", "Codex" ],
  "types": [ "Fire", "Light", "Earth", "Wind" ]
})";

// What the program draws for the same lines after the same seed: dice first.
std::string ProgramReport(const SpellSetup& setup, unsigned seed)
{
    CSpellList list;
    list.Reset();
    LoadSpellLines(list, SplitTextLines(testList));
    ApplySetup(setup, list);
    list.SetOneSpellPerName(setup.onePerName);
    std::srand(seed);
    RollLevelDice(list);
    GenerateSpells(list);
    return BuildReport(list);
}

class CliSetupTest : public CliFolderTest {
protected:
    void SetUp() override
    {
        CliFolderTest::SetUp();
        Write(Path("list.qvl"), testList);
        Write(Path("wizard.json"), setupFile);
    }
};

struct OverrideCase {
    const char* name;
    std::vector<std::string> extra;
    SpellSetup expected;  // the settings the draw must have used
    const char* warnings;
};

SpellSetup Expected(std::vector<std::pair<int, LevelSetup>> levels, std::vector<std::string> sources,
                    std::vector<std::string> types)
{
    SpellSetup setup;
    for (const auto& [level, wanted] : levels)
        setup.levels[static_cast<size_t>(level)] = wanted;
    setup.allSources = false;
    setup.sources = std::move(sources);
    setup.allTypes = false;
    setup.types = std::move(types);
    return setup;
}

class CliSetupOverrideTest : public CliSetupTest, public testing::WithParamInterface<OverrideCase> { };

TEST_P(CliSetupOverrideTest, DrawsAsTheProgramWithTheSetupAndTheOptions)
{
    for (const unsigned seed : {0u, 42u, 4294967295u}) {
        SCOPED_TRACE(seed);
        std::vector<std::string> args = {"generate",          Path("list.qvl"), "--setup",
                                         Path("wizard.json"), "--seed",         std::to_string(seed)};
        args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
        const CliRun run = Run(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, ProgramReport(GetParam().expected, seed));
        std::string warnings = GetParam().warnings;
        for (size_t at = warnings.find("{SETUP}"); at != std::string::npos; at = warnings.find("{SETUP}"))
            warnings.replace(at, 7, Path("wizard.json"));
        EXPECT_EQ(run.err.substr(0, warnings.size()), warnings);
    }
}

const LevelSetup levelOneDice{true, 0, {1, 3, 1}};
const LevelSetup levelTwoOne{true, 1, {}};

INSTANTIATE_TEST_SUITE_P(
    Options, CliSetupOverrideTest,
    testing::Values(
        OverrideCase{"setup_alone",
                     {},
                     Expected({{0, levelOneDice}, {1, levelTwoOne}}, {"Tome"}, {"Fire", "Light", "Earth"}),
                     "zellomir-cli: setup '{SETUP}': 1 source not in this list: Codex\n"
                     "zellomir-cli: setup '{SETUP}': 1 type not in this list: Wind\n"
                     "zellomir-cli: rolled: level 1 1d3+1 = "},
        OverrideCase{"level_added_and_overridden",
                     {"--level", "2=1d2", "--level", "1=2"},
                     Expected({{0, {true, 2, {}}}, {1, {true, 0, {1, 2, 0}}}}, {"Tome"}, {"Fire", "Light", "Earth"}),
                     "zellomir-cli: setup '{SETUP}': 1 source not in this list: Codex\n"
                     "zellomir-cli: setup '{SETUP}': 1 type not in this list: Wind\n"
                     "zellomir-cli: rolled: level 2 1d2 = "},
        OverrideCase{"sources_and_types_replaced",
                     {"--source", "Grimoire", "--type", "Ice", "--one-per-name"},
                     [] {
                         SpellSetup setup = Expected({{0, levelOneDice}, {1, levelTwoOne}}, {"Grimoire"}, {"Ice"});
                         setup.onePerName = true;
                         return setup;
                     }(),
                     "zellomir-cli: rolled: level 1 1d3+1 = "}),
    [](const testing::TestParamInfo<OverrideCase>& info) { return info.param.name; });

// A count of dice on the line alone: the roll comes from the seed, so the same
// seed gives the same report, and the count the dice gave bounds the level.
TEST_F(CliSetupTest, DiceOnTheLineRollFromTheSeed)
{
    const std::vector<std::string> args = {"generate", Path("list.qvl"), "--level", "1=1D3 + 1", "--seed", "7"};
    const CliRun first = Run(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(Run(args).out, first.out);
    const size_t at = first.err.find(" = ");
    ASSERT_NE(at, std::string::npos) << first.err;
    const int rolled = std::atoi(first.err.c_str() + at + 3);
    EXPECT_GE(rolled, 2);
    EXPECT_LE(rolled, 4);
    // The header, Beacon and the rolled number of drawn spells, then the empty line.
    size_t lines = 0;
    for (const char c : first.out)
        lines += c == '\n' ? 1 : 0;
    EXPECT_EQ(lines, static_cast<size_t>(rolled) + 3);
}

}  // namespace
