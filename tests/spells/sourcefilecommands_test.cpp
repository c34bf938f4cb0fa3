// SPDX-License-Identifier: GPL-3.0-or-later
// New, Load and Save Source File: what the user sees, what the user answers, and
// what becomes of the list and of the files.
#include "spells/sourcefilecommands.h"

#include "core/textfile.h"
#include "spells/spelllist.h"
#include "spells/spellsourcefile.h"
#include "support/scriptedservices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the New, Load and Save commands on a CSpellList with a CScriptedServices in the user's
// place. A test queues the answers in the order the command will ask for them, runs the command,
// and then compares the recorded calls, the list and the bytes on disk. The files are real and lie
// in a temporary folder, which is also the current folder during a test, so a bare file name leads
// there. Failures are either injected through the script or brought about with a small disk and
// file permissions.
std::string ReadAll(const fs::path& path)
{
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(path.string(), bytes), FileResult::Ok) << path;
    return bytes;
}

// Binary mode keeps LF and CR LF as the test spells them. The stream closes on return, so a
// command run next finds the whole file.
void WriteAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class SourceFileCommands : public testing::Test {
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because mkdtemp writes the folder's real name
        // over the X's.
        char pattern[] = "/tmp/zellomir-commands-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // Taken before the switch, since TearDown needs it to go back.
        previous = fs::current_path();
        fs::current_path(folder);
    }
    void TearDown() override
    {
        // Leaves the folder first, so that the process isn't left with a current folder that has
        // been removed.
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    // Sets the change mark by hand because AddSpellLine leaves it at 0; the next test relies on
    // that to get no save prompt. The line's fields are source, name, type and level, and level 1
    // is counted at index 0.
    void FillEdited()
    {
        list.AddSpellLine(CDynString("Tome|Spark|Fire|1"));
        list.modified = 1;
    }
    fs::path folder;
    fs::path previous;
    CSpellList list;
    CScriptedServices services;
};

TEST_F(SourceFileCommands, NewOnAnUnchangedListOnlySaysItIsClear)
{
    list.AddSpellLine(CDynString("Tome|Spark|Fire|1"));
    services.AnswerMessage(MessageAnswer::Ok);
    EXPECT_TRUE(NewSourceFile(list, services));
    // Fatal, since the next line takes the first call. A size of 1 also shows that no save prompt
    // came up.
    ASSERT_EQ(services.calls.size(), 1u);
    const ServiceCall& box = services.calls[0];
    EXPECT_EQ(box.text, "You now have a clear spell list, ready to make your own.");
    EXPECT_EQ(box.caption, "Spell List Created");
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.icon, MessageIcon::None);
    EXPECT_EQ(list.GetSpellCount(0), 0);
    EXPECT_EQ(list.GetSourceCount(), 0);
}

TEST_F(SourceFileCommands, SavePromptOutcomes)
{
    // The call counts add up from what the user sees: the prompt alone for Cancel, the prompt and
    // the closing message for No, and the save dialog between them for Yes. Cancelling that dialog
    // doesn't stop the command: the list is emptied although nothing was saved.
    struct Case {
        const char* name;
        MessageAnswer answer;
        bool emptied;
        size_t calls;
    } cases[] = {
        {"cancel_keeps_everything", MessageAnswer::Cancel, false, 1},
        {"no_goes_on", MessageAnswer::No, true, 2},
        {"yes_then_cancelled_save_goes_on", MessageAnswer::Yes, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSpellList edited;
        edited.AddSpellLine(CDynString("Tome|Spark|Fire|1"));
        edited.modified = 1;
        CScriptedServices script;
        script.AnswerMessage(c.answer);
        // Answers are queued only for questions the case should reach, and the ScriptUsedUp check
        // at the end of the round shows that each of them was asked for.
        if (c.answer == MessageAnswer::Yes)
            script.AnswerFileDialog(false, "");
        if (c.emptied)
            script.AnswerMessage(MessageAnswer::Ok);
        EXPECT_EQ(NewSourceFile(edited, script), c.emptied);
        ASSERT_EQ(script.calls.size(), c.calls);
        EXPECT_EQ(script.calls[0].text, "Your Source file has changed.  Save the changes?");
        EXPECT_EQ(script.calls[0].caption, "Warning");
        EXPECT_EQ(script.calls[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(script.calls[0].icon, MessageIcon::None);
        EXPECT_EQ(edited.GetSpellCount(0), c.emptied ? 0 : 1);
        EXPECT_EQ(edited.modified, c.emptied ? 0 : 1);
        EXPECT_TRUE(script.ScriptUsedUp());
    }
}

TEST_F(SourceFileCommands, YesSavesBeforeLoadingTheNextFile)
{
    FillEdited();
    WriteAll(folder / "next.qvl", "Codex|Glow|Light|2\n");
    // The order matters, because the save dialog and the open dialog take their answers from the
    // same kind of call: the first file name goes to the save, the second to the load.
    services.AnswerMessage(MessageAnswer::Yes);
    services.AnswerFileDialog(true, (folder / "mine.qvl").string());
    services.AnswerFileDialog(true, (folder / "next.qvl").string());
    const SourceLoadOutcome outcome = LoadSourceFile(list, services);
    EXPECT_TRUE(outcome.loaded);
    EXPECT_EQ(ReadAll(folder / "mine.qvl"), "Tome|Spark|Fire|1\r\n");
    // The old spell was on level 1 and the new one is on level 2, so a zero here shows that
    // loading replaces the list instead of adding to it.
    EXPECT_EQ(list.GetSpellCount(0), 0);
    ASSERT_EQ(list.GetSpellCount(1), 1);
    EXPECT_EQ(list.modified, 0);
}

TEST_F(SourceFileCommands, LoadThenSaveGivesTheCanonicalFile)
{
    // Everything the save is to normalize is in this text: LF line ends, a blank line, and level 2
    // ahead of level 1. Written back, the comment comes first, the spells follow by level with CR
    // LF, the blank line is gone and the fifth field, 7, is kept.
    WriteAll(folder / "mine.qvl", "* my list\nTome|Spark|Fire|2\n\nTome|Glow|Light|1|7\n");
    services.AnswerFileDialog(true, (folder / "mine.qvl").string());
    EXPECT_TRUE(LoadSourceFile(list, services).loaded);
    EXPECT_EQ(list.modified, 0);

    services.AnswerFileDialog(true, (folder / "out.qvl").string());
    EXPECT_TRUE(SaveSourceFile(list, services));
    EXPECT_EQ(ReadAll(folder / "out.qvl"), "* my list\r\nTome|Glow|Light|1|7\r\nTome|Spark|Fire|2\r\n");

    const std::vector<ServiceCall> dialogs = services.CallsOf(ServiceCall::Kind::OpenDialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].request.title, "Choose a Quorvane Data Source File");
    EXPECT_EQ(dialogs[0].request.initialName, "spellist.qvl");
    EXPECT_EQ(dialogs[0].request.defaultExtension, "*.qvl");
    EXPECT_EQ(dialogs[0].request.filter, "Spell Source Files (*.qvl) | *.qvl; ||");
    EXPECT_TRUE(dialogs[0].request.hideReadOnly);
    EXPECT_TRUE(dialogs[0].request.longNames);
    // Only the save dialog asks before overwriting; the matching check below expects true.
    EXPECT_FALSE(dialogs[0].request.overwritePrompt);
    const std::vector<ServiceCall> saves = services.CallsOf(ServiceCall::Kind::SaveDialog);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].request.title, "Choose a Quorvane Data Source File to Save to");
    EXPECT_EQ(saves[0].request.initialName, "custom.qvl");
    EXPECT_EQ(saves[0].request.defaultExtension, "*.qvl");
    EXPECT_EQ(saves[0].request.filter, "Spell Source Files (*.qvl) | *.qvl; ||");
    EXPECT_TRUE(saves[0].request.hideReadOnly && saves[0].request.longNames && saves[0].request.overwritePrompt);
}

TEST_F(SourceFileCommands, CancelledOpenLoadsTheInitialNameFromTheCurrentFolder)
{
    WriteAll(folder / "spellist.qvl", "Tome|Spark|Fire|3\n");
    // Cancelling the open dialog doesn't cancel the load. The command goes on with the dialog's
    // initial name as a relative path, which is why the fixture changes the current folder.
    services.AnswerFileDialog(false, "");
    EXPECT_TRUE(LoadSourceFile(list, services).loaded);
    EXPECT_EQ(list.GetSpellCount(2), 1);
    ASSERT_EQ(services.CallsOf(ServiceCall::Kind::ReadFile).size(), 1u);
    EXPECT_EQ(services.CallsOf(ServiceCall::Kind::ReadFile)[0].path, "spellist.qvl");
}

TEST_F(SourceFileCommands, AFileThatCannotBeReadLeavesTheListAsItWas)
{
    struct Case {
        const char* name;
        bool injectReadError;
    } cases[] = {{"missing_file", false}, {"read_error_after_open", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSpellList edited;
        edited.AddSpellLine(CDynString("Tome|Spark|Fire|1"));
        edited.modified = 1;
        CScriptedServices script;
        const std::string name = c.injectReadError ? (folder / "there.qvl").string() : (folder / "gone.qvl").string();
        if (c.injectReadError) {
            // The file exists and holds a valid spell, so only the injected error can make this
            // load fail.
            WriteAll(name, "Codex|Glow|Light|2\n");
            script.FailNextRead(FileResult::ReadFailed);
        }
        // With No the user has given up the changes, yet a failed read must still leave the spell
        // and the change mark in place.
        script.AnswerMessage(MessageAnswer::No);
        script.AnswerFileDialog(true, name);
        script.AnswerMessage(MessageAnswer::Ok);
        EXPECT_FALSE(LoadSourceFile(edited, script).loaded);
        const std::vector<ServiceCall> boxes = script.Messages();
        // The first box is the save prompt and the second the error, which the lines below index.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].text, "There was an error opening file: " + name);
        EXPECT_EQ(boxes[1].caption, "Error");
        EXPECT_EQ(boxes[1].icon, MessageIcon::Exclamation);
        EXPECT_EQ(edited.GetSpellCount(0), 1);
        EXPECT_EQ(edited.modified, 1);
    }
}

TEST_F(SourceFileCommands, AFailedSaveSaysSoAndKeepsTheChangeMark)
{
    FillEdited();
    const fs::path target = folder / "kept.qvl";
    WriteAll(target, "old bytes\r\n");
    const FileResult failures[] = {FileResult::CannotOpen, FileResult::WriteFailed};
    // Both rounds save the same list, so the second also depends on the first having left the
    // change mark at 1.
    for (const FileResult failure : failures) {
        CScriptedServices script;
        script.FailNextReplace(failure);
        script.AnswerFileDialog(true, target.string());
        script.AnswerMessage(MessageAnswer::Ok);
        EXPECT_FALSE(SaveSourceFile(list, script));
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, "There was an error saving file: " + target.string());
        EXPECT_EQ(script.Messages()[0].caption, "Error");
        EXPECT_EQ(script.Messages()[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(list.modified, 1);
        EXPECT_EQ(ReadAll(target), "old bytes\r\n");
    }
}

TEST_F(SourceFileCommands, CancelledSaveWritesNothing)
{
    FillEdited();
    services.AnswerFileDialog(false, "");
    EXPECT_FALSE(SaveSourceFile(list, services));
    EXPECT_EQ(list.modified, 1);
    EXPECT_TRUE(services.CallsOf(ServiceCall::Kind::ReplaceFile).empty());
    // The name is the save dialog's initial one. Unlike a cancelled open, a cancelled save must
    // not fall back on it.
    EXPECT_FALSE(fs::exists(folder / "custom.qvl"));
}

TEST_F(SourceFileCommands, AnEmptyListSavesAnEmptyFile)
{
    services.AnswerFileDialog(true, (folder / "empty.qvl").string());
    EXPECT_TRUE(SaveSourceFile(list, services));
    // No line means no line end either: the file is there with zero bytes.
    EXPECT_EQ(fs::file_size(folder / "empty.qvl"), 0u);
}

TEST_F(SourceFileCommands, SaveOntoAFullDiskLeavesTheOldFileByteForByte)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small disk needs root";
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    // The disk holds 16 KiB. The old list of one short line fits, while the new one has a name of
    // 64 KiB and can't.
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "tmpfs mount refused here";
    const fs::path target = disk / "list.qvl";
    const std::string old = "Tome|Spark|Fire|1\r\n";
    WriteAll(target, old);
    std::string big = "Tome|";
    big += std::string(64 * 1024, 'x');
    big += "|Fire|1";
    list.AddSpellLine(CDynString(big.c_str()));
    list.modified = 1;
    services.AnswerFileDialog(true, target.string());
    services.AnswerMessage(MessageAnswer::Ok);
    EXPECT_FALSE(SaveSourceFile(list, services));
    EXPECT_EQ(ReadAll(target), old);
    EXPECT_EQ(list.modified, 1);
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(services.Messages()[0].text, "There was an error saving file: " + target.string());
    // Counts what is left on the small disk; the old list should be the only entry.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(disk))
        ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
    // Has to happen before TearDown, because a folder with a file system mounted on it can't be
    // removed.
    umount(disk.c_str());
}

// A read-only list is refused as a file that cannot be opened for writing
// would be, though its folder would let a new file be renamed over it. Root
// may write it, so as root the save runs as another user.
TEST_F(SourceFileCommands, AReadOnlyListIsRefusedWithTheSavingError)
{
    const fs::path target = folder / "read-only.qvl";
    const std::string old = "Tome|Spark|Fire|1\r\n";
    WriteAll(target, old);
    // Permission bits don't stop root, so a run as root needs another user id for the save; any
    // other run keeps its own.
    const uid_t saver = geteuid() == 0 ? 1001 : geteuid();
    // mkdtemp creates the folder for its owner only. Opened to everyone, it lets the saver create
    // and rename files in it, so a refusal can come only from the mode of the list itself.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    ASSERT_EQ(chown(target.c_str(), saver, saver), 0);
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    FillEdited();

    // Giving up root with setresuid can't be undone within a process, so a child does it and the
    // test itself stays as it was. The child gets its own copy of the objects set up so far.
    const pid_t child = fork();
    if (child == 0) {
        // The user id goes last: once it has changed, the process may no longer change its groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setresgid(saver, saver, saver) != 0 || setresuid(saver, saver, saver) != 0))
            _exit(3);
        CScriptedServices script;
        script.AnswerFileDialog(true, target.string());
        script.AnswerMessage(MessageAnswer::Ok);
        const bool saved = SaveSourceFile(list, script);
        const std::vector<ServiceCall> boxes = script.Messages();
        const bool said = boxes.size() == 1 && boxes[0].text == "There was an error saving file: " + target.string() &&
            boxes[0].caption == "Error";
        // Expectations that fail in the child wouldn't reach the parent's test result, so the
        // outcome travels as the exit code. _exit also keeps the child from running TearDown,
        // which would delete the folder under the parent.
        _exit(saved ? 1 : said ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // False if a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved, 2: not the saving error, 3: could not become the saver";
    EXPECT_EQ(ReadAll(target), old);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(SourceFileCommands, LoadTellsWhetherTheFileWasUtf8)
{
    // The same name in two encodings: the accented letter is C3 89 in UTF-8 and C9 in
    // Windows-1252, the apostrophe E2 80 99 and 92. A lone C9 before a plain letter isn't valid
    // UTF-8.
    WriteAll(folder / "utf8.qvl", "Tome|\xC3\x89vard\xE2\x80\x99s Tentacles|Wizard|4\n");
    WriteAll(folder / "ansi.qvl", "Tome|\xC9vard\x92s Tentacles|Wizard|4\n");
    services.AnswerFileDialog(true, (folder / "utf8.qvl").string());
    services.AnswerFileDialog(true, (folder / "ansi.qvl").string());
    EXPECT_TRUE(LoadSourceFile(list, services).validUtf8);
    EXPECT_FALSE(LoadSourceFile(list, services).validUtf8);
    // Level 4 is index 3. The second load has replaced the first, and the name keeps its
    // Windows-1252 bytes.
    EXPECT_TRUE(list.GetName(3, 0) == "\xC9vard\x92s Tentacles");
}

// A list of several mebibytes is read in pieces; it loads as its whole text's lines
// would, with a byte-order mark, mixed line ends, NUL bytes, comments, lines the
// parser leaves out and a last line without a break, and tells the same encoding.
TEST_F(SourceFileCommands, ALargeFileLoadsAsItsWholeTextsLines)
{
    struct Case {
        const char* name;
        std::string tail;  // what follows the bulk of spell lines
        bool utf8;
    };
    // The last case passes a length because a string built from the pointer alone would end at the
    // NUL after "Cut".
    const Case cases[] = {
        {"utf-8, no last break", "Tome|\xC3\x89vard|Wizard|4\r\nnot a spell\n* late comment\nTome|Last|Fire|3", true},
        {"windows-1252 at the very end", "\n\nTome|\xC9vard|Wizard|4\n", false},
        {"NUL inside a line", std::string("\nTome|Cut\0Here|Fire|2\r\n", 24), true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::string bytes = "\xEF\xBB\xBF* big list\r\n";
        // Fills at least 3 MiB. The source cycles through 13 books and the level runs from 1 to
        // 10; every third line, starting with the first, ends in CR LF and the others in LF.
        for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i)
            bytes += "Book " + std::to_string(i % 13) + "|Spell " + std::to_string(i) + "|Type|" +
                std::to_string(i % 10 + 1) + (i % 3 ? "\n" : "\r\n");
        bytes += row.tail;
        WriteAll(folder / "big.qvl", bytes);

        // The reference is built by splitting the complete text in memory and parsing those lines,
        // without going through the load command.
        CSpellList expected;
        const std::vector<std::string> lines = SplitTextLines(bytes);
        LoadSpellLines(expected, lines);
        int spells = 0;
        for (int level = 0; level < CSpellList::levelCount; ++level)
            spells += expected.GetSpellCount(level);

        CSpellList loaded;
        const SourceLoadOutcome outcome = LoadNamedSourceFile(loaded, services, (folder / "big.qvl").string());
        ASSERT_TRUE(outcome.loaded);
        EXPECT_EQ(outcome.validUtf8, row.utf8);
        EXPECT_EQ(outcome.validUtf8, AllLinesValidUtf8(lines));
        // A line is a spell, a comment or ignored, so the ignored ones are what remains: "not a
        // spell" in the first case is such a line.
        EXPECT_EQ(outcome.ignoredLines, int(lines.size()) - spells - expected.GetCommentCount());
        // Comparing both lists as saved files covers their spells and comments in one step.
        EXPECT_EQ(FormatSpellSourceFile(loaded), FormatSpellSourceFile(expected));
    }
}

TEST_F(SourceFileCommands, LoadNamesTheFileItLoadedAndOpensItsDialogInTheFolderItIsGiven)
{
    WriteAll(folder / "mine.qvl", "Tome|Spark|Fire|1\n");
    services.AnswerFileDialog(true, (folder / "mine.qvl").string());
    // The folder is only passed on to the dialog's request and needn't exist.
    const SourceLoadOutcome loaded = LoadSourceFile(list, services, "/srv/lists");
    EXPECT_TRUE(loaded.loaded);
    EXPECT_EQ(loaded.fileName, (folder / "mine.qvl").string());
    const std::vector<ServiceCall> dialogs = services.CallsOf(ServiceCall::Kind::OpenDialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].request.initialFolder, "/srv/lists");
    EXPECT_EQ(dialogs[0].request.initialName, "spellist.qvl");

    // Without a folder the platform chooses; a failed load names no file.
    services.AnswerFileDialog(true, (folder / "missing.qvl").string());
    services.AnswerMessage(MessageAnswer::Ok);
    const SourceLoadOutcome failed = LoadSourceFile(list, services);
    EXPECT_FALSE(failed.loaded);
    EXPECT_EQ(failed.fileName, "");
    // The recorded calls add up over both loads, so the second dialog is at index 1.
    EXPECT_EQ(services.CallsOf(ServiceCall::Kind::OpenDialog)[1].request.initialFolder, "");
}

TEST_F(SourceFileCommands, LoadingANamedFileAsksOnlyTheSavePrompt)
{
    WriteAll(folder / "other.qvl", "Tome|Glow|Light|2\n");
    FillEdited();
    services.AnswerMessage(MessageAnswer::No);
    const SourceLoadOutcome outcome = LoadNamedSourceFile(list, services, (folder / "other.qvl").string());
    EXPECT_TRUE(outcome.loaded);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.fileName, (folder / "other.qvl").string());
    EXPECT_EQ(list.modified, 0);
    EXPECT_EQ(list.GetSpellCount(1), 1);
    // Prompt, progress and read, in that order: no open dialog comes up, and the progress text is
    // set before the read begins.
    ASSERT_EQ(services.calls.size(), 3u);
    EXPECT_EQ(services.calls[0].text, "Your Source file has changed.  Save the changes?");
    EXPECT_EQ(services.calls[1].kind, ServiceCall::Kind::Progress);
    EXPECT_EQ(services.calls[1].text, "Loading the spell list...");
    EXPECT_EQ(services.calls[2].kind, ServiceCall::Kind::ReadFile);

    // Adds a level 1 spell beside the level 2 spell just loaded and marks the list again, so the
    // prompt returns. The two counts at the end rest on this pair.
    FillEdited();
    services.AnswerMessage(MessageAnswer::Cancel);
    const SourceLoadOutcome cancelled = LoadNamedSourceFile(list, services, (folder / "other.qvl").string());
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.loaded);
    EXPECT_EQ(list.modified, 1);

    // The cancelled load left the change mark set, so the prompt comes first once more and the
    // error box takes the second answer.
    services.AnswerMessage(MessageAnswer::No);
    services.AnswerMessage(MessageAnswer::Ok);
    const SourceLoadOutcome missing = LoadNamedSourceFile(list, services, (folder / "gone.qvl").string());
    EXPECT_FALSE(missing.loaded);
    EXPECT_FALSE(missing.cancelled);
    EXPECT_EQ(services.Messages().back().text, "There was an error opening file: " + (folder / "gone.qvl").string());
    EXPECT_EQ(list.GetSpellCount(0), 1) << "the list stays as it was";
    EXPECT_EQ(list.GetSpellCount(1), 1);
}

// What the recently used lists learn: every file written, the prompt's saves included.
TEST_F(SourceFileCommands, EveryCommandThatSavesNamesTheFileItWrote)
{
    const std::string saved = (folder / "saved.qvl").string();
    std::string savedTo;
    services.AnswerFileDialog(true, saved);
    EXPECT_TRUE(SaveSourceFile(list, services, &savedTo));
    EXPECT_EQ(savedTo, saved);

    // Cleared so that the name from the first save can't pass for one set by this call. The
    // dialog's answer carries a name although it was cancelled, and that name must not be
    // reported.
    savedTo.clear();
    services.AnswerFileDialog(false, "custom.qvl");
    EXPECT_FALSE(SaveSourceFile(list, services, &savedTo));
    EXPECT_EQ(savedTo, "");

    FillEdited();
    services.AnswerMessage(MessageAnswer::Yes);
    services.AnswerFileDialog(true, saved);
    services.AnswerMessage(MessageAnswer::Ok);
    EXPECT_TRUE(NewSourceFile(list, services, &savedTo));
    EXPECT_EQ(savedTo, saved);

    FillEdited();
    services.AnswerMessage(MessageAnswer::Yes);
    // The first name answers the save that the prompt leads to, the second the open dialog, and
    // the outcome has to keep the two apart. The file opened is the one written by the saves
    // above.
    services.AnswerFileDialog(true, (folder / "second.qvl").string());
    services.AnswerFileDialog(true, saved);
    const SourceLoadOutcome loaded = LoadSourceFile(list, services);
    EXPECT_EQ(loaded.savedTo, (folder / "second.qvl").string());
    EXPECT_EQ(loaded.fileName, saved);
    EXPECT_TRUE(services.ScriptUsedUp());
}

}  // namespace
