// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's rows of a level: which spells get their type and source beside the
// name, the order of the rows, and what the filter lets through.
#include "dialogs/spellrows.h"

#include "spells/spelllist.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

const std::string dash = " \xE2\x80\x94 ";

struct RowsCase {
    const char* name;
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

}  // namespace
