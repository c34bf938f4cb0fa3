// SPDX-License-Identifier: GPL-3.0-or-later
// The order of names in the sources and types lists and in the editor's rows,
// run under whatever locale the environment sets (CTest runs it under C.UTF-8
// and de_DE.UTF-8 besides): case never decides, accents sort with their letter,
// digits by their value.
#include "dialogs/choicelist.h"
#include "dialogs/namecollator.h"
#include "dialogs/spellrows.h"
#include "spells/spelllist.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// One row of the table below. The name becomes part of the generated test's name, so it has to be
// unique and made of letters, digits and underscores.
struct OrderCase {
    const char* name;
    Names given;
    Names sorted;
};

class NameOrder : public testing::TestWithParam<OrderCase> { };

TEST(NameOrderLocale, RunsUnderTheLocaleItWasGiven)
{
    // Without the variable there is nothing to compare with, so a plain run skips instead of
    // failing.
    const QString expected = qEnvironmentVariable("ZELLOMIR_TEST_LOCALE");
    if (expected.isEmpty())
        GTEST_SKIP() << "no locale named by ZELLOMIR_TEST_LOCALE";
    // QLocale::name() carries no codeset: a run under de_DE.UTF-8 has to be given de_DE here.
    EXPECT_EQ(QLocale().name().toStdString(), expected.toStdString());
}

// Sends the same names down two paths, the choice list and the spell rows, and holds both to one
// expected order, so the two cannot drift apart.
TEST_P(NameOrder, SourcesTypesAndEditorRowsSortAlike)
{
    const OrderCase& row = GetParam();
    std::vector<CChoiceList::Choice> choices;
    CSpellList list;
    for (const std::string& name : row.given) {
        choices.push_back({QString::fromStdString(name), false});
        // The other fields are the same in each line, so only the name can decide where a row
        // goes.
        list.AddSpellLine(CDynString(("Tome|" + name + "|Arcane|3").c_str()));
    }
    CChoiceList choiceList;
    choiceList.SetChoices(choices);
    Names listed;
    for (const CChoiceList::Choice& choice : choiceList.Choices())
        listed.push_back(choice.name.toStdString());
    EXPECT_EQ(listed, row.sorted) << "sources and types";

    CSpellRows rows;
    rows.Fill(list, 2, TextEncoding::Utf8);
    Names shown;
    for (const QString& text : rows.ShownTexts())
        shown.push_back(text.toStdString());
    EXPECT_EQ(shown, row.sorted) << "editor rows";
}

// Plain byte order would fail these cases: it puts "AP 102" before "AP 29" because 1 is below 2,
// and the two-byte umlaut after "Axt". With the umlaut read as A, the second letters s, t, x give
// Ast, Äther, Axt. The accented E stands in a literal of its own because the c of "clair" is a hex
// digit and would be taken into the escape.
INSTANTIATE_TEST_SUITE_P(
    , NameOrder,
    testing::Values(OrderCase{"case_never_decides",
                              {"wizard", "Bard", "druid", "Cleric", "Wizard"},
                              {"Bard", "Cleric", "druid", "wizard", "Wizard"}},
                    OrderCase{"lower_case_first_letter", {"Zap", "apple"}, {"apple", "Zap"}},
                    OrderCase{"accents_sort_with_their_letter",
                              {"\xC3\x89"
                               "clair",
                               "Zap", "apple", "Banish"},
                              {"apple", "Banish",
                               "\xC3\x89"
                               "clair",
                               "Zap"}},
                    OrderCase{"umlaut_with_its_letter", {"Axt", "\xC3\x84ther", "Ast"}, {"Ast", "\xC3\x84ther", "Axt"}},
                    OrderCase{"digits_by_value", {"AP 102", "AP 29", "AP 3"}, {"AP 3", "AP 29", "AP 102"}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace
