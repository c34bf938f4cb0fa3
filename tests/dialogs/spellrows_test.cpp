// The editor's rows of a level: after every kind of edit they are what a fresh
// fill of the changed list gives, with and without a filter.
#include "dialogs/spellrows.h"

#include "spells/spelllist.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* const lines[] = {
    "Tome|Sleep|Arcane|3", "Codex|Sleep|Divine|3", "Tome|Cure|Divine|3",
    "Tome|cure|Arcane|3",  "Scroll|Haste|Arcane|3", "Codex|Blink|Arcane|3",
};

std::vector<std::string> Texts(const CSpellRows& rows)
{
    std::vector<std::string> texts;
    for (const QString& text : rows.ShownTexts())
        texts.push_back(text.toStdString());
    return texts;
}

// Each edit changes the list as the editor does and tells the rows.
struct EditCase {
    const char* name;
    std::function<void(CSpellList&, CSpellRows&)> edit;
    std::vector<std::string> rows;
};

void Rename(CSpellList& list, CSpellRows& rows, int spell, const char* name)
{
    const QString old = QString::fromUtf8(list.GetName(2, spell).CStr());
    list.ChangeSpell(2, spell, name, list.GetSource(2, spell), list.GetType(2, spell), "", "");
    rows.SpellChanged(spell, old);
}

class SpellRowsEdit : public testing::TestWithParam<EditCase> {};

TEST_P(SpellRowsEdit, RowsAfterAnEditAreThoseOfAFreshFill)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const EditCase& row = GetParam();
    for (const char* filter : {"", "a"}) {
        SCOPED_TRACE(filter);
        CSpellList list;
        for (const char* line : lines)
            list.AddSpellLine(line);
        CSpellRows rows;
        rows.SetFilter(QString::fromUtf8(filter));
        rows.Fill(list, 2, TextEncoding::Utf8);
        row.edit(list, rows);
        CSpellRows fresh;
        fresh.SetFilter(QString::fromUtf8(filter));
        fresh.Fill(list, 2, TextEncoding::Utf8);
        EXPECT_EQ(Texts(rows), Texts(fresh));
        EXPECT_EQ(rows.TotalCount(), list.GetSpellCount(2));
        for (int shown = 0; shown < rows.ShownCount(); ++shown)
            EXPECT_EQ(rows.SpellOfShownRow(shown), fresh.SpellOfShownRow(shown));
        if (*filter == '\0') {
            EXPECT_EQ(Texts(rows), row.rows);
        }
    }
}

const std::string dash = " \xE2\x80\x94 ";

INSTANTIATE_TEST_SUITE_P(
    , SpellRowsEdit,
    testing::Values(
        EditCase{"nothing", [](CSpellList&, CSpellRows&) {},
                 {"Blink", "Cure", "cure", "Haste", "Sleep" + dash + "Arcane, Tome", "Sleep" + dash + "Divine, Codex"}},
        EditCase{"rename_out_of_a_shared_name", [](CSpellList& l, CSpellRows& r) { Rename(l, r, 1, "Doze"); },
                 {"Blink", "Cure", "cure", "Doze", "Haste", "Sleep"}},
        EditCase{"rename_into_a_shared_name", [](CSpellList& l, CSpellRows& r) { Rename(l, r, 4, "Blink"); },
                 {"Blink" + dash + "Arcane, Codex", "Blink" + dash + "Arcane, Scroll", "Cure", "cure",
                  "Sleep" + dash + "Arcane, Tome", "Sleep" + dash + "Divine, Codex"}},
        // Names that differ in case are two names.
        EditCase{"rename_to_a_case_twin", [](CSpellList& l, CSpellRows& r) { Rename(l, r, 3, "Cure"); },
                 {"Blink", "Cure" + dash + "Arcane, Tome", "Cure" + dash + "Divine, Tome", "Haste",
                  "Sleep" + dash + "Arcane, Tome", "Sleep" + dash + "Divine, Codex"}},
        EditCase{"type_change_reorders_a_shared_name",
                 [](CSpellList& l, CSpellRows& r) {
                     l.ChangeSpell(2, 0, "Sleep", "Tome", "Primal", "", "");
                     r.SpellChanged(0, QStringLiteral("Sleep"));
                 },
                 {"Blink", "Cure", "cure", "Haste", "Sleep" + dash + "Divine, Codex", "Sleep" + dash + "Primal, Tome"}},
        EditCase{"remove_leaves_one_of_a_name",
                 [](CSpellList& l, CSpellRows& r) {
                     l.RemoveSpell(2, 0);
                     r.SpellRemoved(0);
                 },
                 {"Blink", "Cure", "cure", "Haste", "Sleep"}},
        EditCase{"remove_moves_the_later_spells_down",
                 [](CSpellList& l, CSpellRows& r) {
                     l.RemoveSpell(2, 2);
                     r.SpellRemoved(2);
                     Rename(l, r, 4, "Flicker");
                 },
                 {"cure", "Flicker", "Haste", "Sleep" + dash + "Arcane, Tome", "Sleep" + dash + "Divine, Codex"}},
        EditCase{"add_to_a_shared_name",
                 [](CSpellList& l, CSpellRows& r) {
                     l.AddSpell(2, "Haste", "Codex", "Divine", "", "");
                     r.SpellAdded(l.GetSpellCount(2) - 1);
                 },
                 {"Blink", "Cure", "cure", "Haste" + dash + "Arcane, Scroll", "Haste" + dash + "Divine, Codex",
                  "Sleep" + dash + "Arcane, Tome", "Sleep" + dash + "Divine, Codex"}}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(SpellRows, ShownRowOfASpellFollowsTheFilter)
{
    CSpellList list;
    for (const char* line : lines)
        list.AddSpellLine(line);
    CSpellRows rows;
    rows.Fill(list, 2, TextEncoding::Utf8);
    EXPECT_EQ(rows.ShownRowOfSpell(5), 0);  // Blink
    rows.SetFilter(QStringLiteral("CODEX"));
    EXPECT_EQ(rows.ShownCount(), 2);
    EXPECT_EQ(rows.ShownRowOfSpell(5), 0);
    EXPECT_EQ(rows.ShownRowOfSpell(1), 1);
    EXPECT_EQ(rows.ShownRowOfSpell(0), -1);
}

}  // namespace
