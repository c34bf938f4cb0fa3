// SPDX-License-Identifier: GPL-3.0-or-later
// "-" as FILE reads standard input and "-o -" writes standard output, for every
// command: the same bytes as with files.
#include "clirunner.h"

#include <sys/wait.h>

namespace {

// Checks that a dash given for a file stands for standard input or standard output and changes
// nothing else. The fixture writes this list to list.qvl before each test, and the tests compare
// the status, output and error text that Run returns for a path and for a dash. The last test
// starts the built program through the shell instead, so that real redirections are covered too.
const char* const list = "* mine\nTome|Spark|Fire|1|12\nTome|Quake|Earth|2\n\nTome|Spark\n";

class StandardStreamsTest : public CliFolderTest {
protected:
    void SetUp() override
    {
        // An override replaces the base set-up, and gtest does not call that one by itself.
        CliFolderTest::SetUp();
        Write(Path("list.qvl"), list);
    }
};

TEST_F(StandardStreamsTest, EveryCommandReadsDashAsItReadsAFile)
{
    // The text command reads a finished draw, not a list, so one is made here for its case in the
    // table.
    const CliRun document = Run({"generate", Path("list.qvl"), "--level", "1=1", "-o", Path("draw.qvn")});
    ASSERT_EQ(document.status, 0) << document.err;
    const struct {
        std::vector<std::string> args;  // "FILE" stands for the file or "-"
        std::string input;
    } cases[] = {
        {{"generate", "FILE", "--level", "1=1", "--level", "2=1"}, list},
        {{"generate", "FILE", "--level", "1=1", "--format", "json"}, list},
        {{"check", "FILE"}, list},
        {{"format", "FILE"}, list},
        {{"text", "FILE"}, Read(Path("draw.qvn"))},
        {{"import", "FILE"}, "name,level\nGlow,1\nDim,0\n"},
        {{"import", "FILE"}, R"([{"name":"Glow","level":1}])"},
    };
    for (const auto& c : cases) {
        // Twelve characters of input are enough to tell the two import cases apart, which share
        // their command.
        SCOPED_TRACE(c.args[0] + " " + c.input.substr(0, 12));
        Write(Path("input"), c.input);
        std::vector<std::string> fromFile = c.args;
        std::vector<std::string> fromInput = c.args;
        // Each case has FILE at index 1, and only that element is exchanged; a new row has to keep
        // it there.
        fromFile[1] = Path("input");
        fromInput[1] = "-";
        const CliRun byFile = Run(fromFile);
        const CliRun byInput = Run(fromInput, c.input);
        // Reports name the file as it was given.
        const auto asDash = [this](std::string text) {
            // The search starts afresh after each replacement and ends because every pass takes
            // one path out of the text.
            for (size_t at = text.find(Path("input")); at != std::string::npos; at = text.find(Path("input")))
                text.replace(at, Path("input").size(), "-");
            return text;
        };
        EXPECT_EQ(byInput.status, byFile.status) << byInput.err;
        EXPECT_EQ(byInput.out, asDash(byFile.out));
        // Two empty outputs would also be equal, so equality alone would not show that the command
        // did anything.
        EXPECT_NE(byInput.out, "");
        EXPECT_EQ(byInput.err, asDash(byFile.err));
    }
}

TEST_F(StandardStreamsTest, DashAsOutWritesStandardOutput)
{
    const std::vector<std::vector<std::string>> commands = {
        {"format", Path("list.qvl")},
        {"generate", Path("list.qvl"), "--level", "1=1", "--format", "csv"},
        {"import", "-"},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0]);
        const std::string input = "name,level\nGlow,1\n";
        // The input goes to both runs, but only import names standard input as its source; its
        // plain run already reads a dash.
        const CliRun plain = Run(command, input);
        std::vector<std::string> withDash = command;
        withDash.insert(withDash.end(), {"-o", "-"});
        const CliRun dashed = Run(withDash, input);
        EXPECT_EQ(dashed.status, 0) << dashed.err;
        EXPECT_EQ(dashed.out, plain.out);
        EXPECT_NE(dashed.out, "");
        // A dash taken for a file name would leave a file in the test folder or in the working
        // directory.
        EXPECT_FALSE(std::filesystem::exists(Path("-")));
        EXPECT_FALSE(std::filesystem::exists("-"));
    }
}

// "-" is standard input even after "--"; a file of that name is reached by its path.
TEST_F(StandardStreamsTest, AFileNamedDashIsReachedThroughItsPath)
{
    Write(Path("-"), "Tome|Glow|Light|3\n");
    // File and standard input hold different spells, so the output shows which of them was read.
    EXPECT_EQ(Run({"format", Path("-")}, "Tome|Spark|Fire|1\n").out, "Tome|Glow|Light|3\r\n");
    EXPECT_EQ(Run({"format", "--", "-"}, "Tome|Spark|Fire|1\n").out, "Tome|Spark|Fire|1\r\n");
}

TEST_F(StandardStreamsTest, TheReportToKeepMayComeFromStandardInputButNotTogetherWithFile)
{
    Write(Path("two.qvl"), "Tome|Spark|Fire|1|12\nTome|Glow|Light|1\n");
    const std::string report = "Level 1:\r\n  Glow (Type: Light; Source: Tome)\r\n\r\n";
    // Both spells have level 1, so a draw that ignored the report would have to hit Glow with all
    // six seeds to pass.
    for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
        const CliRun kept = Run({"generate", Path("two.qvl"), "--level", "1=1", "--seed", seed, "--keep", "-"}, report);
        EXPECT_EQ(kept.status, 0) << kept.err;
        EXPECT_EQ(kept.out, report) << "seed " << seed;
    }

    const CliRun both = Run({"generate", "-", "--level", "1=1", "--keep", "-"}, list);
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "zellomir-cli: FILE and --keep cannot both be standard input\n");
}

TEST_F(StandardStreamsTest, TheProgramReadsItsRealStandardInput)
{
    const char* cli = std::getenv("ZELLOMIR_CLI");
    if (cli == nullptr || !std::filesystem::exists(cli))
        GTEST_SKIP() << "ZELLOMIR_CLI does not name the built program";
    const std::string command =
        "'" + std::string(cli) + "' format - -o - <'" + Path("list.qvl") + "' >'" + Path("out") + "'";
    // The result of system is a wait status, so the exit code can be taken from it only after
    // WIFEXITED holds.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The blank line and the bare second Spark are gone, and the line ends have become CR LF.
    EXPECT_EQ(Read(Path("out")), "* mine\r\nTome|Spark|Fire|1|12\r\nTome|Quake|Earth|2\r\n");
}

}  // namespace
