// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's rows of a level: which spells get their type and source beside the
// name, the order of the rows, and what the filter lets through; rows kept up to
// date edit by edit equal the rows of a fresh fill.
#include "dialogs/spellrows.h"

#include "spells/spelllist.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// A std::string, so that + can join it with the plain literals on either side.
const std::string dash = " \xE2\x80\x94 ";

struct RowsCase {
    const char* name;
    // Added in this order, which gives each line its spell index, starting from 0.
    Texts lines;
    const char* filter;
    Texts rows;
    std::vector<int> spells;  // the spell of each row
};

class SpellRowsFill : public testing::TestWithParam<RowsCase> { };

TEST_P(SpellRowsFill, OneRowPerSpellInTheOrderAPersonReads)
{
    const RowsCase& row = GetParam();
    CSpellList list;
    for (const std::string& line : row.lines)
        list.AddSpellLine(CDynString(line.c_str()));
    CSpellRows rows;
    rows.SetFilter(QString::fromUtf8(row.filter));
    rows.Fill(list, 2, TextEncoding::Utf8);
    Texts texts;
    for (const QString& text : rows.ShownTexts())
        texts.push_back(text.toStdString());
    EXPECT_EQ(texts, row.rows);
    EXPECT_EQ(rows.TotalCount(), list.GetSpellCount(2));
    ASSERT_EQ(rows.ShownCount(), static_cast<int>(row.spells.size()));
    for (int shown = 0; shown < rows.ShownCount(); ++shown) {
        EXPECT_EQ(rows.SpellOfShownRow(shown), row.spells[static_cast<size_t>(shown)]);
        EXPECT_EQ(rows.ShownRowOfSpell(row.spells[static_cast<size_t>(shown)]), shown);
    }
}

const Texts mixed = {"Tome|Sleep|Arcane|3", "Codex|Sleep|Divine|3",  "Tome|Cure|Divine|3",
                     "Tome|cure|Arcane|3",  "Scroll|Haste|Arcane|3", "Codex|Blink|Arcane|3"};

INSTANTIATE_TEST_SUITE_P(
    , SpellRowsFill,
    testing::Values(
        RowsCase{"unique_names_bare", {"Tome|zeta|Arcane|3", "Tome|Alpha|Arcane|3"}, "", {"Alpha", "zeta"}, {1, 0}},
        // Names that differ in case are two names, each its own, in spell order.
        RowsCase{"shared_and_case_twins",
                 mixed,
                 "",
                 {"Blink", "Cure", "cure", "Haste", "Sleep" + dash + "Arcane, Tome", "Sleep" + dash + "Divine, Codex"},
                 {5, 2, 3, 4, 0, 1}},
        RowsCase{"shared_by_type_then_source",
                 {"Tome|Aid|Wizard|3", "Codex|Aid|Wizard|3", "Tome|Aid|Cleric|3"},
                 "",
                 {"Aid" + dash + "Cleric, Tome", "Aid" + dash + "Wizard, Codex", "Aid" + dash + "Wizard, Tome"},
                 {2, 1, 0}},
        // Texts that compare equal but for case leave the spells in their order.
        RowsCase{"equal_but_for_case_in_type_and_source",
                 {"tome|Aid|wizard|3", "Tome|Aid|Wizard|3"},
                 "",
                 {"Aid" + dash + "wizard, tome", "Aid" + dash + "Wizard, Tome"},
                 {0, 1}},
        RowsCase{"every_spell_even_the_same_line_twice",
                 {"Tome|Aid|Wizard|3", "Tome|Aid|Wizard|3"},
                 "",
                 {"Aid" + dash + "Wizard, Tome", "Aid" + dash + "Wizard, Tome"},
                 {0, 1}},
        RowsCase{"filter_by_name_type_or_source_any_case",
                 mixed,
                 "CoDeX",
                 {"Blink", "Sleep" + dash + "Divine, Codex"},
                 {5, 1}},
        RowsCase{"filter_by_type", mixed, "divine", {"Cure", "Sleep" + dash + "Divine, Codex"}, {2, 1}},
        RowsCase{"filter_matching_nothing", mixed, "zz", {}, {}}, RowsCase{"empty_level", {}, "", {}, {}}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

TEST(SpellRows, AChangedListFilledAgainShowsTheChangeAndKeepsTheFilter)
{
    CSpellList list;
    for (const std::string& line : mixed)
        list.AddSpellLine(CDynString(line.c_str()));
    CSpellRows rows;
    rows.SetFilter(QStringLiteral("a"));
    rows.Fill(list, 2, TextEncoding::Utf8);
    EXPECT_EQ(rows.ShownCount(), 4);
    list.ChangeSpell(2, 1, "Doze", "Codex", "Divine", "", "");
    list.RemoveSpell(2, 4);
    rows.Fill(list, 2, TextEncoding::Utf8);
    QStringList expected = {QStringLiteral("Blink"), QStringLiteral("cure"), QStringLiteral("Sleep")};
    EXPECT_EQ(rows.ShownTexts(), expected);
    EXPECT_EQ(rows.TotalCount(), 5);
    EXPECT_EQ(rows.ShownRowOfSpell(1), -1);  // "Doze", Codex, Divine: no "a" anywhere
}

// Each step of an edit script: the list is changed as the editor changes it and
// the kept rows are told, or the rows are filled for another level, or filtered.
struct AddSpell {
    std::string name, source, type;
};
struct RemoveSpell {
    int spell;
};
struct ChangeSpell {
    int spell;
    std::string name, source, type;
};
struct FillLevel {
    int level;
};
struct Filter {
    const char* text;
};
// The same list object emptied and loaded with other lines, as Load Source File does.
struct Reload {
    Texts lines;
};
// A spell added without the rows being told: the next edit they are told of finds
// the level other than it expects.
struct AddUntold {
    std::string name;
};
using Edit = std::variant<AddSpell, RemoveSpell, ChangeSpell, FillLevel, Filter, Reload, AddUntold>;

struct EditsCase {
    const char* name;
    Texts lines;
    std::vector<Edit> edits;
};

// What a person sees and reaches: every shown row's text and spell.
std::vector<std::pair<std::string, int>> Shown(const CSpellRows& rows)
{
    std::vector<std::pair<std::string, int>> shown;
    for (int row = 0; row < rows.ShownCount(); ++row)
        shown.emplace_back(rows.ShownText(row).toStdString(), rows.SpellOfShownRow(row));
    return shown;
}

// Applies the edits one by one and compares the kept rows with a fresh fill after each.
void ExpectEveryEditAsAFreshFill(CSpellList& list, int level, const std::vector<Edit>& edits)
{
    CSpellRows kept;
    QString filter;
    kept.Fill(list, level, TextEncoding::Utf8);
    for (size_t step = 0; step < edits.size(); ++step) {
        const Edit& edit = edits[step];
        if (const auto* add = std::get_if<AddSpell>(&edit)) {
            list.AddSpell(level, add->name.c_str(), add->source.c_str(), add->type.c_str(), "", "");
            kept.SpellAdded(list);
        } else if (const auto* remove = std::get_if<RemoveSpell>(&edit)) {
            list.RemoveSpell(level, remove->spell);
            kept.SpellRemoved(list, remove->spell);
        } else if (const auto* change = std::get_if<ChangeSpell>(&edit)) {
            list.ChangeSpell(level, change->spell, change->name.c_str(), change->source.c_str(), change->type.c_str(),
                             "", "");
            kept.SpellChanged(list, change->spell);
        } else if (const auto* fill = std::get_if<FillLevel>(&edit)) {
            level = fill->level;
            kept.Fill(list, level, TextEncoding::Utf8);
        } else if (const auto* narrow = std::get_if<Filter>(&edit)) {
            filter = QString::fromUtf8(narrow->text);
            kept.SetFilter(filter);
        } else if (const auto* reload = std::get_if<Reload>(&edit)) {
            list.Reset();
            for (const std::string& line : reload->lines)
                list.AddSpellLine(CDynString(line.c_str()));
            kept.Fill(list, level, TextEncoding::Utf8);
        } else if (const auto* untold = std::get_if<AddUntold>(&edit)) {
            list.AddSpell(level, untold->name.c_str(), "Tome", "Arcane", "", "");
            continue;
        }
        CSpellRows fresh;
        fresh.SetFilter(filter);
        fresh.Fill(list, level, TextEncoding::Utf8);
        ASSERT_EQ(Shown(kept), Shown(fresh)) << "after edit " << step;
        ASSERT_EQ(kept.TotalCount(), fresh.TotalCount()) << "after edit " << step;
        for (int spell = 0; spell < list.GetSpellCount(level); ++spell)
            ASSERT_EQ(kept.TextOfSpell(spell), fresh.TextOfSpell(spell)) << "spell " << spell << ", edit " << step;
    }
}

class SpellRowsEdits : public testing::TestWithParam<EditsCase> { };

TEST_P(SpellRowsEdits, EachEditGivesTheRowsOfAFreshFill)
{
    CSpellList list;
    for (const std::string& line : GetParam().lines)
        list.AddSpellLine(CDynString(line.c_str()));
    ExpectEveryEditAsAFreshFill(list, 2, GetParam().edits);
}

INSTANTIATE_TEST_SUITE_P(
    , SpellRowsEdits,
    testing::Values(
        // A second spell of a name gives both their type and source; removing one takes them away again.
        EditsCase{"a_name_becomes_shared_and_unique_again",
                  mixed,
                  {AddSpell{"Haste", "Codex", "Divine"}, AddSpell{"Haste", "Tome", "Divine"}, RemoveSpell{4},
                   RemoveSpell{6}, RemoveSpell{0}}},
        EditsCase{"new_names_sort_in_among_the_known",
                  mixed,
                  {AddSpell{"Aardvark", "Tome", "Arcane"}, AddSpell{"zz top", "Tome", "Arcane"},
                   AddSpell{"AP 102", "Tome", "Arcane"}, AddSpell{"AP 29", "Tome", "Arcane"},
                   AddSpell{"\xC3\x89"
                            "clair",
                            "Tome", "Arcane"},
                   AddSpell{"eclair", "Tome", "Arcane"}}},
        // Names equal but for case share a place in the order without sharing a row text.
        EditsCase{"case_twins_keep_their_spell_order",
                  mixed,
                  {AddSpell{"CURE", "Tome", "Arcane"}, ChangeSpell{2, "cUrE", "Tome", "Divine"}, RemoveSpell{3},
                   AddSpell{"cure", "Scroll", "Divine"}}},
        EditsCase{"changes_rename_and_move_between_shared_and_unique",
                  mixed,
                  {ChangeSpell{0, "Blink", "Tome", "Arcane"}, ChangeSpell{1, "Blink", "Codex", "Divine"},
                   ChangeSpell{5, "Sleep", "Codex", "Arcane"}, ChangeSpell{0, "Sleep", "Tome", "Arcane"},
                   ChangeSpell{3, "cure", "Tome", "Arcane"}}},
        // A source or type the list does not hold yet, and one the list lists only after the change.
        EditsCase{"texts_new_to_the_list",
                  mixed,
                  {ChangeSpell{0, "Sleep", "Grimoire", "Psionic"}, AddSpell{"Sleep", "Grimoire", "Psionic"},
                   ChangeSpell{1, "Sleep", "Grimoire", "Arcane"}, RemoveSpell{0}}},
        EditsCase{"edits_under_a_filter",
                  mixed,
                  {Filter{"codex"}, AddSpell{"Sleep", "Scroll", "Arcane"}, ChangeSpell{5, "Blink", "Scroll", "Arcane"},
                   RemoveSpell{1}, Filter{""}, Filter{"ARC"}, AddSpell{"Doze", "Tome", "Divine"}}},
        // Texts of other levels stay known while the rows are those of the level filled.
        EditsCase{"other_levels_and_back",
                  {"Tome|Sleep|Arcane|3", "Codex|Sleep|Divine|3", "Tome|Cure|Divine|3", "Tome|Sleep|Arcane|4",
                   "Tome|Aid|Arcane|4", "Scroll|Blink|Divine|4"},
                  {FillLevel{3}, AddSpell{"Sleep", "Scroll", "Arcane"}, RemoveSpell{0}, FillLevel{2},
                   AddSpell{"Aid", "Codex", "Divine"}, FillLevel{3}, ChangeSpell{0, "Cure", "Tome", "Divine"}}},
        // The same list object with other lines: listed sources and types have new numbers.
        EditsCase{"the_same_list_loaded_again",
                  mixed,
                  {Reload{{"Scroll|Sleep|Divine|3", "Alpha|Sleep|Zeta|3", "Tome|Cure|Arcane|3"}},
                   AddSpell{"Cure", "Codex", "Divine"}, Reload{{}}, AddSpell{"Wish", "Tome", "Arcane"}}},
        EditsCase{"an_edit_the_rows_were_not_told_of",
                  mixed,
                  {AddUntold{"Aid"}, AddSpell{"Aid", "Codex", "Divine"}, AddUntold{"Zap"}, RemoveSpell{0},
                   AddUntold{"Bless"}, ChangeSpell{1, "Bless", "Tome", "Arcane"}}},
        EditsCase{"the_level_emptied_and_filled_again",
                  {"Tome|Sleep|Arcane|3", "Codex|Sleep|Divine|3"},
                  {RemoveSpell{1}, RemoveSpell{0}, AddSpell{"Sleep", "Tome", "Arcane"},
                   AddSpell{"Sleep", "Tome", "Arcane"}, RemoveSpell{0}}}),
    [](const testing::TestParamInfo<EditsCase>& info) { return std::string(info.param.name); });

// Many edits of a level whose few names, types and sources keep meeting each other.
TEST(SpellRowsEditsAtRandom, EachOfAThousandEditsGivesTheRowsOfAFreshFill)
{
    const char* const names[] = {"Aid",
                                 "aid",
                                 "Bless",
                                 "Cure",
                                 "cure",
                                 "AP 29",
                                 "AP 102",
                                 "\xC3\x89"
                                 "clair",
                                 "Eclair"};
    const char* const sources[] = {"Tome", "Codex", "tome", "Scroll"};
    const char* const types[] = {"Arcane", "Divine", "arcane"};
    std::mt19937 random(7);
    const auto pick = [&random](const auto& texts) { return std::string(texts[random() % std::size(texts)]); };
    CSpellList list;
    std::vector<Edit> edits;
    int count = 0;
    for (int i = 0; i < 1000; ++i) {
        const unsigned kind = random() % 10;
        if (kind < 4 || count == 0) {
            edits.push_back(AddSpell{pick(names), pick(sources), pick(types)});
            ++count;
        } else if (kind < 7) {
            edits.push_back(RemoveSpell{static_cast<int>(random() % static_cast<unsigned>(count))});
            --count;
        } else if (kind < 9) {
            edits.push_back(ChangeSpell{static_cast<int>(random() % static_cast<unsigned>(count)), pick(names),
                                        pick(sources), pick(types)});
        } else {
            const char* const filters[] = {"", "a", "CURE", "tome", "2"};
            edits.push_back(Filter{filters[random() % std::size(filters)]});
        }
    }
    ExpectEveryEditAsAFreshFill(list, 2, edits);
}

}  // namespace
