// SPDX-License-Identifier: GPL-3.0-or-later
// The prompt strings of every command against the strings the program has always
// shown, split into status prompt and tooltip the way the bars use them.
#include "resources/commandtable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resources/commandids.h"

namespace {

// Looks commands up by id and checks their prompts, tooltips and labels. FindCommand gives the
// table entry, or null for an unknown id. StatusPrompt and ToolTipText take the id and return the
// parts of its prompt before and after the first newline, while LabelText and LabelKeyText split a
// label they are given at its tab. A missing part comes back as empty text. The long list holds
// whole prompts, newline included, so it pins the stored string, and the split is tested
// separately.
struct PromptRow {
    int id;
    const char* prompt;
};

// Every prompt string, as the resources hold it.
const PromptRow expectedPrompts[] = {
    {32771, "Select the number of spells per level to generate.\nLevels"},
    {32773, "How to use the Quorvane"},
    {32774, "Select the spell sources (books) and spell types that you wish to generate\nSources"},
    {32777, "Creates a New Quorvane Spell Source file\nNew Source"},
    {32778, "Generate!\nGenerate!"},
    {32779, "Saves a Quorvane Source File\nSave Source"},
    {32780, "Loads a Quorvane Spell Source file\nLoad Source"},
    {57600, "Create a new document\nNew"},
    {57601, "Open an existing document\nOpen"},
    {57602, "Close the active document\nClose"},
    {57603, "Save the active document\nSave"},
    {57604, "Save the active document with a new name\nSave As"},
    {57605, "Change the printing options\nPage Setup"},
    {57606, "Change the printer and printing options\nPrint Setup"},
    {57607, "Print the active document\nPrint"},
    {57609, "Display full pages\nPrint Preview"},
    {57616, "Open this document"},
    {57617, "Open this document"},
    {57618, "Open this document"},
    {57619, "Open this document"},
    {57620, "Open this document"},
    {57621, "Open this document"},
    {57622, "Open this document"},
    {57623, "Open this document"},
    {57624, "Open this document"},
    {57625, "Open this document"},
    {57626, "Open this document"},
    {57627, "Open this document"},
    {57628, "Open this document"},
    {57629, "Open this document"},
    {57630, "Open this document"},
    {57631, "Open this document"},
    {57632, "Erase the selection\nErase"},
    {57633, "Erase everything\nErase All"},
    {57634, "Copy the selection and put it on the Clipboard\nCopy"},
    {57635, "Cut the selection and put it on the Clipboard\nCut"},
    {57636, "Find the specified text\nFind"},
    {57637, "Insert Clipboard contents\nPaste"},
    {57638, "Insert Clipboard contents and a link to its source\nPaste Link"},
    {57639, "Insert Clipboard contents with options\nPaste Special"},
    {57640, "Repeat the last action\nRepeat"},
    {57641, "Replace specific text with different text\nReplace"},
    {57642, "Select the entire document\nSelect All"},
    {57643, "Undo the last action\nUndo"},
    {57644, "Redo the previously undone action\nRedo"},
    {57653, "Split the active window into panes\nSplit"},
    {57664, "Display program information, version number and copyright\nAbout"},
    {57665, "Quit the application; prompts to save documents\nExit"},
    {57680, "Switch to the next window pane\nNext Pane"},
    {57681, "Switch back to the previous window pane\nPrevious Pane"},
    {57856, "Insert new embedded object\nNew Object"},
    {57857, "Edit linked objects\nEdit Links"},
    {57858, "Convert object to different type\nConvert Object"},
    {57872, "Activate embedded or linked object"},
    {57873, "Activate embedded or linked object"},
    {57874, "Activate embedded or linked object"},
    {57875, "Activate embedded or linked object"},
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
    {59392, "Show or hide the toolbar\nToggle ToolBar"},
    {59393, "Show or hide the status bar\nToggle StatusBar"},
    {61184, "Change the window size"},
    {61185, "Change the window position"},
    {61186, "Reduce the window to an icon"},
    {61187, "Enlarge the window to full size"},
    {61188, "Switch to the next document window"},
    {61189, "Switch to the previous document window"},
    {61190, "Close the active window and prompts to save the documents"},
    {61202, "Restore the window to normal size"},
    {61203, "Activate Task List"},
    {61445, "Close print preview mode\nCancel Preview"},
};

TEST(CommandTable, EveryPromptStringIsExact)
{
    // Runs over the expected rows and not over the table, so a prompt is compared here only if its
    // id has a row above.
    for (const PromptRow& row : expectedPrompts) {
        SCOPED_TRACE(row.id);
        const CommandInfo* info = FindCommand(row.id);
        // Both checks end the test at once, because the lines after them go through the pointer.
        // Rows after the first missing id are then not tried.
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->prompt, nullptr);
        EXPECT_STREQ(info->prompt, row.prompt);
    }
}

TEST(CommandTable, CommandsWithoutAPromptStringHaveNone)
{
    // Esc, print without the dialog and the object-properties key carry no prompt.
    for (int id : {32768, 57608, 57860}) {
        SCOPED_TRACE(id);
        const CommandInfo* info = FindCommand(id);
        ASSERT_NE(info, nullptr);
        // The entry exists but its prompt is a null pointer, not an empty string. The two
        // functions below must turn that into empty text.
        EXPECT_EQ(info->prompt, nullptr);
        EXPECT_EQ(StatusPrompt(id), "");
        EXPECT_EQ(ToolTipText(id), "");
    }
}

TEST(CommandTable, SpellEditorHasAPromptOfItsOwnAndTheEditSpellsTooltip)
{
    EXPECT_EQ(ToolTipText(ID_SPELL_EDITOR), "Edit Spells");
    // Only a piece of the status prompt is fixed, so the rest of its wording may change; the
    // tooltip has to match in full.
    EXPECT_NE(StatusPrompt(ID_SPELL_EDITOR).find("Spell List Editor"), std::string_view::npos);
    ASSERT_NE(FindCommand(ID_SPELL_EDITOR)->label, nullptr);
}

TEST(CommandTable, IdsAreUniqueAndUnknownIdsAreNotFound)
{
    // insert() reports false in its second member when the id is already there, so each repeated
    // id is named and the loop carries on to find others.
    std::set<int> seen;
    for (const CommandInfo& info : CommandTable())
        EXPECT_TRUE(seen.insert(info.id).second) << info.id;
    // An id that is not in the table gives null from the lookup and empty text from StatusPrompt,
    // so callers can ask for a prompt without looking the command up first.
    EXPECT_EQ(FindCommand(1), nullptr);
    EXPECT_EQ(StatusPrompt(1), "");
}

// The expected halves are written apart here, with an empty tooltip standing for a prompt that has
// no newline.
struct SplitRow {
    const char* name;
    int id;
    const char* status;
    const char* tooltip;
};

TEST(CommandTable, PromptSplitsAtTheFirstNewline)
{
    // 32780 is the ordinary case: the text before the newline goes to the status bar, the rest to
    // the tooltip. 32773 has no newline, so the whole prompt is status text and nothing is left
    // for the tooltip. In 57665 the semicolon is ordinary text and does not split.
    const SplitRow rows[] = {
        {"prompt-and-tip", 32780, "Loads a Quorvane Spell Source file", "Load Source"},
        {"same-both-sides", 32778, "Generate!", "Generate!"},
        {"prompt-only", 32773, "How to use the Quorvane", ""},
        {"framework", 57665, "Quit the application; prompts to save documents", "Exit"},
    };
    for (const SplitRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StatusPrompt(row.id), row.status);
        EXPECT_EQ(ToolTipText(row.id), row.tooltip);
    }
}

TEST(CommandTable, LabelSplitsAtTheTab)
{
    // The ampersand that marks the access key stays in the label, also in the middle of a word as
    // in "Pre&view"; only the tab and what follows are taken off.
    EXPECT_EQ(LabelText("&Print...\tCtrl+P"), "&Print...");
    EXPECT_EQ(LabelKeyText("&Print...\tCtrl+P"), "Ctrl+P");
    EXPECT_EQ(LabelText("Print Pre&view"), "Print Pre&view");
    // Without a tab the key text is empty, and the label above comes back whole.
    EXPECT_EQ(LabelKeyText("Print Pre&view"), "");
}

}  // namespace
