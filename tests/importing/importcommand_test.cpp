// SPDX-License-Identifier: GPL-3.0-or-later
// Import Spell List over the services: the prompt, the dialog, the list that
// results, and the one box that names the rows left out.
#include "importing/importcommand.h"

#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"
#include "support/scriptedservices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs ImportSpellList from end to end on files in a temporary folder or among the test data, with
// the user's part played by a script. A test queues the answers to message boxes and file dialogs,
// calls the import, then checks the outcome, the list written out as source-file text, and the
// calls the services recorded. Answers have to be queued before the import asks for them. The
// fixture's list starts with one Tome spell and counts as unchanged, so a save prompt comes first
// only where a test sets modified to 1.
class ImportCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X's, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/zellomir-import-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        list.AddSpellLine(CDynString("Tome|Old|Fire|1"));
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const fs::path path = folder / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the path is returned; binary mode keeps line ends as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    static std::string Fixture(const char* name) { return std::string(ZELLOMIR_TEST_DATA) + "/import/" + name; }

    fs::path folder;
    CSpellList list;
    CScriptedServices services;
};

TEST_F(ImportCommandTest, TheImportedSpellsReplaceTheListMarkedChangedAndTheLeftOutRowsShowInOneBox)
{
    services.AnswerFileDialog(true, Fixture("semicolon.csv"));
    services.AnswerMessage(MessageAnswer::Ok);
    const ImportOutcome outcome = ImportSpellList(list, services);
    EXPECT_TRUE(outcome.imported);
    EXPECT_TRUE(outcome.validUtf8);
    EXPECT_EQ(outcome.savedTo, "");
    EXPECT_EQ(list.modified, 1);
    // Two rows were taken but three lines result, because Hail Crown goes in once for Wizard and
    // once for Druid.
    EXPECT_EQ(FormatSpellSourceFile(list),
              "Winter Codex|Frost Mote|Wizard|1|7\r\nWinter Codex|Hail Crown|Wizard|4\r\nWinter Codex|Hail "
              "Crown|Druid|4\r\n");
    EXPECT_EQ(list.GetSourceCount(), 1);
    EXPECT_EQ(list.GetSourceSelected(0), 1);

    ASSERT_EQ(services.calls.size(), 3u);
    const FileDialogRequest& request = services.calls[0].request;
    EXPECT_EQ(services.calls[0].kind, ServiceCall::Kind::OpenDialog);
    EXPECT_EQ(request.title, "Import a Spell List");
    EXPECT_EQ(request.filter, "Spell Data (*.csv *.tsv *.json) | *.csv; *.tsv; *.json; | All Files (*) | *; ||");
    EXPECT_EQ(services.calls[1].kind, ServiceCall::Kind::Progress);
    EXPECT_EQ(services.calls[1].text, "Importing spell data...");
    const ServiceCall& box = services.calls[2];
    EXPECT_EQ(box.caption, "Warning");
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.icon, MessageIcon::Exclamation);
    EXPECT_EQ(box.text,
              "2 of 4 rows were left out, because a spell source file cannot hold them:\n"
              "\nsemicolon.csv: row 5: no name"
              "\nsemicolon.csv: row 6: \"Rime|Lance\": a \"|\" in the name");
}

// Services whose language brackets every text it is asked for, so a text shown
// without asking stands out.
class CBracketingServices : public CScriptedServices {
public:
    std::string Translate(const char* /*context*/, const char* text) override { return std::string("[") + text + "]"; }
    std::string Translate(const char* context, const char* text, const char* disambiguation, int n) override
    {
        // The qualified call reaches the base version, where an unqualified one would call this
        // override again without end. The brackets go round the finished text, so numbers already
        // filled in stand inside them.
        return "[" + IServices::Translate(context, text, disambiguation, n) + "]";
    }
};

TEST_F(ImportCommandTest, TheBoxSpeaksTheUsersLanguageWithItsValuesFilledIn)
{
    CBracketingServices speaking;
    speaking.AnswerFileDialog(true, Fixture("semicolon.csv"));
    speaking.AnswerMessage(MessageAnswer::Ok);
    EXPECT_TRUE(ImportSpellList(list, speaking).imported);
    ASSERT_EQ(speaking.Messages().size(), 1u);
    // Translated pieces stand in brackets, while the file name and the spell's name are data and
    // stay outside them.
    EXPECT_EQ(speaking.Messages()[0].text,
              "[2 of 4 rows were left out, because a spell source file cannot hold them:]\n"
              "\nsemicolon.csv: [row 5]: [no name]"
              "\nsemicolon.csv: [row 6]: \"Rime|Lance\": [a \"|\" in the name]");

    // Each import below starts from a saved list, so no prompt comes first.
    list.modified = 0;
    speaking.calls.clear();
    // Three ways for an item to be left out: a level that is text, one above 10, and an item that
    // is a bare number. JSON items are named by index from 0, where CSV rows count the header as
    // row 1.
    speaking.AnswerFileDialog(
        true, Write("levels.json", R"([{"name":"Glow","level":"high"},{"name":"Gleam","level":11},7])"));
    speaking.AnswerMessage(MessageAnswer::Ok);
    ImportSpellList(list, speaking);
    ASSERT_EQ(speaking.Messages().size(), 1u);
    EXPECT_EQ(speaking.Messages()[0].text,
              "[3 of 3 rows were left out, because a spell source file cannot hold them:]\n"
              "\nlevels.json: [index 0]: \"Glow\": [level \"high\" is not a number]"
              "\nlevels.json: [index 1]: \"Gleam\": [level 11 is outside 1 to 10]"
              "\nlevels.json: [index 2]: [not an object]"
              "\n\n[Nothing was imported; the list is as it was.]");
    // With no row taken the caption is Error; semicolon.csv, with two rows taken, gets Warning.
    EXPECT_EQ(speaking.Messages()[0].caption, "[Error]");
    EXPECT_EQ(list.modified, 0);

    list.modified = 0;
    speaking.calls.clear();
    speaking.AnswerFileDialog(true, Write("no-level.csv", "name,page\nGlow,3\n"));
    speaking.AnswerMessage(MessageAnswer::Ok);
    EXPECT_FALSE(ImportSpellList(list, speaking).imported);
    ASSERT_EQ(speaking.Messages().size(), 1u);
    EXPECT_EQ(speaking.Messages()[0].text,
              "[There was an error importing file: ]" + (folder / "no-level.csv").string() +
                  "\n\n[no \"level\" column in the header row]");
}

TEST_F(ImportCommandTest, EveryRowTakenShowsNoBox)
{
    // The file name has no extension, yet the content must be read as JSON. No source is given,
    // which leaves the first field empty, and the two classes make two lines.
    services.AnswerFileDialog(true, Write("spells", R"([{"name":"Glow","level":2,"classes":"Bard, Cleric"}])"));
    EXPECT_TRUE(ImportSpellList(list, services).imported);
    EXPECT_EQ(FormatSpellSourceFile(list), "|Glow|Bard|2\r\n|Glow|Cleric|2\r\n");
    EXPECT_TRUE(services.Messages().empty());
}

TEST_F(ImportCommandTest, AChangedListIsOfferedForSavingFirst)
{
    list.modified = 1;
    const std::string saved = (folder / "old.qvl").string();
    services.AnswerMessage(MessageAnswer::Yes);
    // The first dialog answer serves the save and the second the import, so their order matters.
    services.AnswerFileDialog(true, saved);
    services.AnswerFileDialog(true, Write("new.csv", "name,level\nGlow,2\n"));
    const ImportOutcome outcome = ImportSpellList(list, services);
    EXPECT_TRUE(outcome.imported);
    EXPECT_EQ(outcome.savedTo, saved);
    EXPECT_EQ(services.calls[0].text, "Your Source file has changed.  Save the changes?");
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_EQ(list.modified, 1) << "the imported list is not saved anywhere yet";
    EXPECT_TRUE(services.ScriptUsedUp());
}

TEST_F(ImportCommandTest, CancellingThePromptOrTheDialogChangesNothing)
{
    list.modified = 1;
    services.AnswerMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(ImportSpellList(list, services).imported);
    EXPECT_EQ(services.calls.size(), 1u) << "no dialog after Cancel";

    services.AnswerMessage(MessageAnswer::No);
    // No lets the import go on to its dialog without saving; it is the dialog that is cancelled
    // this time.
    services.AnswerFileDialog(false, "");
    EXPECT_FALSE(ImportSpellList(list, services).imported);
    EXPECT_EQ(services.CallsOf(ServiceCall::Kind::Progress).size(), 0u) << "nothing read after Cancel";
    EXPECT_EQ(list.GetSpellCount(0), 1);
    EXPECT_EQ(list.modified, 1);

    // Cancel while the file is read: no box, and the list as it was.
    services.calls.clear();
    services.AnswerMessage(MessageAnswer::No);
    services.AnswerFileDialog(true, Fixture("semicolon.csv"));
    // The progress call is still recorded, yet the import must end without touching the list or
    // showing a box of its own.
    services.CancelNextProgress();
    EXPECT_FALSE(ImportSpellList(list, services).imported);
    EXPECT_EQ(services.CallsOf(ServiceCall::Kind::Progress).size(), 1u);
    EXPECT_EQ(services.Messages().size(), 1u) << "only the save prompt";
    EXPECT_EQ(FormatSpellSourceFile(list), "Tome|Old|Fire|1\r\n");
    EXPECT_EQ(list.modified, 1);
    EXPECT_TRUE(services.ScriptUsedUp());
}

TEST_F(ImportCommandTest, AFileThatCannotBeImportedLeavesTheListAndSaysWhy)
{
    // Write runs while the table is built, so all the files but missing.csv exist before the loop.
    // The text of bad.json is 10 characters long, which puts its parse error at column 11, and the
    // line of empty fields in header-only.csv does not count as a row.
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {(folder / "missing.csv").string(), "There was an error opening file: " + (folder / "missing.csv").string()},
        {Write("bad.json", "[{\"name\": "),
         "There was an error importing file: " + (folder / "bad.json").string() +
             "\n\nparse error at line 1, column 11: syntax error while parsing value - unexpected end of input; "
             "expected '[', '{', or a literal"},
        {Write("no-level.csv", "name,page\nGlow,3\n"),
         "There was an error importing file: " + (folder / "no-level.csv").string() +
             "\n\nno \"level\" column in the header row"},
        {Write("header-only.csv", "name,level\r,\r"),
         "There was an error importing file: " + (folder / "header-only.csv").string() +
             "\n\nno rows below the header row"},
        {Write("all-left-out.csv", "name,level\rLight,0\r"),
         "1 of 1 rows were left out, because a spell source file cannot hold them:\n\nall-left-out.csv: row 2: "
         "\"Light\": level 0 (a cantrip) is outside 1 to 10; cantrips are not renumbered\n\nNothing was imported; "
         "the list is as it was."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The services are shared by all cases, so the calls of the last one have to go before the
        // messages are counted.
        services.calls.clear();
        services.AnswerFileDialog(true, c.file);
        services.AnswerMessage(MessageAnswer::Ok);
        EXPECT_FALSE(ImportSpellList(list, services).imported);
        ASSERT_EQ(services.Messages().size(), 1u);
        EXPECT_EQ(services.Messages()[0].text, c.message);
        EXPECT_EQ(services.Messages()[0].caption, "Error");
        EXPECT_EQ(FormatSpellSourceFile(list), "Tome|Old|Fire|1\r\n");
        // Staying at 0 also matters to the next case: a changed list would bring a save prompt
        // first, and two messages instead of one.
        EXPECT_EQ(list.modified, 0);
    }
}

TEST_F(ImportCommandTest, ALongReportShowsItsFirstRowsAndHowManyMore)
{
    std::string csv = "name,level\n";
    // Cantrip 0 stands in row 2, below the header, so Cantrip 24 is in row 26. With level 0 all 40
    // are left out; the box lists 25 of them, 0 to 24, and 40 - 25 leaves 15 more. Spark is the
    // one row taken.
    for (int i = 0; i < 40; ++i)
        csv += "Cantrip " + std::to_string(i) + ",0\n";
    csv += "Spark,1\n";
    services.AnswerFileDialog(true, Write("many.csv", csv));
    services.AnswerMessage(MessageAnswer::Ok);
    EXPECT_TRUE(ImportSpellList(list, services).imported);
    const std::string text = services.Messages().at(0).text;
    EXPECT_EQ(text.rfind("40 of 41 rows were left out", 0), 0u) << text;
    EXPECT_NE(text.find("many.csv: row 26: \"Cantrip 24\""), std::string::npos);
    EXPECT_EQ(text.find("Cantrip 25\""), std::string::npos);
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "... and 15 more.");
}

enum class OutOfMemoryAt { Read, Fill };

// Memory runs out where told: on the worker while the file is read, or once the
// first part of the lines is in the new list.
class CStarvingServices : public CScriptedServices {
public:
    explicit CStarvingServices(OutOfMemoryAt at) : at(at) { }
    void RunWithProgress(const std::string& label, const std::function<void(const ProgressReport&)>& work) override
    {
        // The scripted run comes first, so the exception leaves this call after the work has been
        // handed on, not in place of it.
        CScriptedServices::RunWithProgress(label, work);
        if (at == OutOfMemoryAt::Read)
            throw std::bad_alloc();
    }
    void LetWindowPaint() override
    {
        // Thrown from inside the filling, when part of the new list exists, so a list changed in
        // place would be left half done.
        if (at == OutOfMemoryAt::Fill)
            throw std::bad_alloc();
    }

    OutOfMemoryAt at;
};

TEST_F(ImportCommandTest, RunningOutOfMemoryLeavesTheOldListWholeAndSaysSo)
{
    // Gives the list state of several kinds, namely a comment, a second source, an enabled level,
    // a requested count and a source switched off, so that a list rebuilt or partly replaced would
    // show.
    list.AddSpellLine(CDynString("* my own list"));
    list.AddSpellLine(CDynString("Codex|Zap|Fire|2|17"));
    list.SetLevelEnabled(1, 1);
    list.SetRequestedCount(1, 3);
    list.SetSourceSelected(CDynString("Tome"), 0);
    list.modified = 1;
    const std::string kept = FormatSpellSourceFile(list);
    // Reads the list anew on each call, so the same lambda serves before and after the import.
    const auto selections = [this] {
        std::vector<int> selected;
        for (int i = 0; i < list.GetSourceCount(); ++i)
            selected.push_back(list.GetSourceSelected(i));
        return selected;
    };
    const std::vector<int> keptSelections = selections();
    ASSERT_EQ(keptSelections.size(), 2u);
    // More than one part of lines, so the first part is in the new list when memory runs out.
    std::string rows = "name,level\n";
    // i % 10 + 1 keeps the levels within 1 to 10 (i = 9 gives 10, i = 10 gives 1), so no row is
    // left out for its level and memory is the one reason to fail.
    for (int i = 0; i < 30000; ++i)
        rows += "Spell " + std::to_string(i) + "," + std::to_string(i % 10 + 1) + "\n";
    const std::string file = Write("many.csv", rows);
    for (const OutOfMemoryAt at : {OutOfMemoryAt::Read, OutOfMemoryAt::Fill}) {
        SCOPED_TRACE(at == OutOfMemoryAt::Read ? "read" : "fill");
        CStarvingServices starving(at);
        // modified is 1 in both rounds, as a failed import must leave it so, and each round
        // therefore starts with the save prompt.
        starving.AnswerMessage(MessageAnswer::No);
        starving.AnswerFileDialog(true, file);
        starving.AnswerMessage(MessageAnswer::Ok);
        const ImportOutcome outcome = ImportSpellList(list, starving);
        EXPECT_FALSE(outcome.imported);
        EXPECT_TRUE(starving.ScriptUsedUp());
        ASSERT_EQ(starving.Messages().size(), 2u) << "the save prompt, then the box";
        EXPECT_EQ(starving.Messages()[1].text,
                  "There was not enough memory to import file: " + file + "\n\nThe spell list is as it was.");
        EXPECT_EQ(starving.Messages()[1].caption, "Error");
        EXPECT_EQ(FormatSpellSourceFile(list), kept);
        EXPECT_EQ(list.GetCommentCount(), 1);
        EXPECT_EQ(list.GetLevelEnabled(1), 1);
        EXPECT_EQ(list.GetRequestedCount(1), 3);
        EXPECT_EQ(selections(), keptSelections);
        EXPECT_EQ(list.modified, 1);
    }
}

}  // namespace
