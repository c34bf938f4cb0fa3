// Reading text files into lines and replacing files atomically.
#include "core/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class SplitTextLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextLinesTest, GivesTheLinesWithoutTheirBreaks)
{
    EXPECT_EQ(SplitTextLines(GetParam().bytes), GetParam().lines);
}

const std::string bom = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    LineEndsAndByteOrderMarks, SplitTextLinesTest,
    testing::Values(
        SplitCase{"empty", "", {}},
        SplitCase{"bom_only", bom, {}},
        SplitCase{"lf", "a\nb\n", {"a", "b"}},
        SplitCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
        SplitCase{"mixed", "a\r\nb\nc\r\n", {"a", "b", "c"}},
        SplitCase{"last_line_without_break", "a\nb", {"a", "b"}},
        SplitCase{"last_line_crlf_missing", "a\r\nb", {"a", "b"}},
        SplitCase{"single_break", "\n", {""}},
        SplitCase{"empty_lines_kept", "a\n\n\r\nb\n", {"a", "", "", "b"}},
        SplitCase{"lone_cr_inside_kept", "a\rb\n", {"a\rb"}},
        SplitCase{"only_the_cr_before_lf_dropped", "a\r\r\n", {"a\r"}},
        SplitCase{"cr_at_end_without_lf_kept", "a\r", {"a\r"}},
        SplitCase{"bom_before_first_spell", bom + "Tome|Spark|Fire|1\r\nTome|Glow|Light|1\r\n",
                  {"Tome|Spark|Fire|1", "Tome|Glow|Light|1"}},
        SplitCase{"bom_then_empty_line", bom + "\nx", {"", "x"}},
        SplitCase{"bom_later_in_file_is_text", "a\n" + bom + "b", {"a", bom + "b"}},
        SplitCase{"second_bom_is_text", bom + bom + "a", {bom + "a"}},
        SplitCase{"partial_bom_is_text", "\xEF\xBBx\n", {"\xEF\xBBx"}},
        SplitCase{"nul_stays_in_line", std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// A folder of its own per test, removed afterwards.
class TempDirTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zellomir-textfile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static mode_t Mode(const std::string& path)
    {
        struct stat info;
        stat(path.c_str(), &info);
        return info.st_mode & 07777;
    }

    fs::path dir;
};

using ReadFileTest = TempDirTest;

TEST_F(ReadFileTest, ReadsEveryByteAsItIs)
{
    const std::string bytes = std::string("\xEF\xBB\xBF" "a\r\r\nb\0c\xFF", 10);
    Write(Path("f.qvl"), bytes);
    std::string read;
    ASSERT_EQ(ReadFileBytes(Path("f.qvl"), read), FileResult::Ok);
    EXPECT_EQ(read, bytes);
}

TEST_F(ReadFileTest, ReadsTheLinesOfAFile)
{
    Write(Path("f.qvl"), bom + "* list\r\nTome|Spark|Fire|2\r\n\r\nTome|Glow|Light|1|7");
    std::vector<std::string> lines;
    ASSERT_EQ(ReadTextLines(Path("f.qvl"), lines), FileResult::Ok);
    EXPECT_EQ(lines, (std::vector<std::string>{"* list", "Tome|Spark|Fire|2", "", "Tome|Glow|Light|1|7"}));
}

TEST_F(ReadFileTest, ALargeFileIsReadWhole)
{
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "Source|Spell " + std::to_string(i) + "|Type|" + std::to_string(i % 10 + 1) + "\n";
    Write(Path("big.qvl"), bytes);
    std::vector<std::string> lines;
    ASSERT_EQ(ReadTextLines(Path("big.qvl"), lines), FileResult::Ok);
    ASSERT_EQ(lines.size(), 20000u);
    EXPECT_EQ(lines.back(), "Source|Spell 19999|Type|10");
}

TEST_F(ReadFileTest, AFileThatCannotBeOpenedLeavesTheLinesAlone)
{
    const std::vector<std::string> before = {"kept"};
    for (const std::string& path : {Path("missing.qvl"), dir.string()}) {
        SCOPED_TRACE(path);
        std::vector<std::string> lines = before;
        EXPECT_EQ(ReadTextLines(path, lines), FileResult::CannotOpen);
        EXPECT_EQ(lines, before);
    }
}

using ReplaceFileTest = TempDirTest;

TEST_F(ReplaceFileTest, CreatesANewFileWithTheUmaskModeAndNoLeftovers)
{
    const mode_t old = umask(027);
    const FileResult result = ReplaceFileAtomically(Path("new.qvl"), "a\r\nb\r\n");
    umask(old);
    ASSERT_EQ(result, FileResult::Ok);
    EXPECT_EQ(Read(Path("new.qvl")), "a\r\nb\r\n");
    EXPECT_EQ(Mode(Path("new.qvl")), 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"new.qvl"});
}

TEST_F(ReplaceFileTest, ReplacesAnExistingFileAndKeepsItsPermissions)
{
    Write(Path("list.qvl"), "a much longer old content than the new one\n");
    chmod(Path("list.qvl").c_str(), 0604);
    ASSERT_EQ(ReplaceFileAtomically(Path("list.qvl"), "new"), FileResult::Ok);
    EXPECT_EQ(Read(Path("list.qvl")), "new");
    EXPECT_EQ(Mode(Path("list.qvl")), 0604u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.qvl"});
}

TEST_F(ReplaceFileTest, EmptyBytesGiveAnEmptyFile)
{
    Write(Path("list.qvl"), "old");
    ASSERT_EQ(ReplaceFileAtomically(Path("list.qvl"), ""), FileResult::Ok);
    EXPECT_EQ(fs::file_size(Path("list.qvl")), 0u);
}

TEST_F(ReplaceFileTest, AFileNameWithoutFolderIsReplacedInTheWorkingFolder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    const FileResult result = ReplaceFileAtomically("here.qvl", "x");
    fs::current_path(previous);
    ASSERT_EQ(result, FileResult::Ok);
    EXPECT_EQ(Read(Path("here.qvl")), "x");
    EXPECT_EQ(Entries(), std::vector<std::string>{"here.qvl"});
}

TEST_F(ReplaceFileTest, FollowsSymbolicLinksAndKeepsThem)
{
    fs::create_directory(dir / "real");
    Write(Path("real/list.qvl"), "old");
    chmod(Path("real/list.qvl").c_str(), 0600);
    // A relative link to an absolute link to the file.
    fs::create_symlink(dir / "real/list.qvl", dir / "absolute.qvl");
    fs::create_symlink("absolute.qvl", dir / "relative.qvl");

    ASSERT_EQ(ReplaceFileAtomically(Path("relative.qvl"), "new"), FileResult::Ok);
    EXPECT_TRUE(fs::is_symlink(dir / "relative.qvl"));
    EXPECT_TRUE(fs::is_symlink(dir / "absolute.qvl"));
    EXPECT_EQ(Read(Path("real/list.qvl")), "new");
    EXPECT_EQ(Mode(Path("real/list.qvl")), 0600u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"absolute.qvl", "real", "relative.qvl"}));
}

TEST_F(ReplaceFileTest, ALinkToAMissingFileCreatesThatFile)
{
    fs::create_symlink("target.qvl", dir / "link.qvl");
    ASSERT_EQ(ReplaceFileAtomically(Path("link.qvl"), "new"), FileResult::Ok);
    EXPECT_TRUE(fs::is_symlink(dir / "link.qvl"));
    EXPECT_EQ(Read(Path("target.qvl")), "new");
}

TEST_F(ReplaceFileTest, ALinkLoopIsRefused)
{
    fs::create_symlink("b.qvl", dir / "a.qvl");
    fs::create_symlink("a.qvl", dir / "b.qvl");
    EXPECT_EQ(ReplaceFileAtomically(Path("a.qvl"), "new"), FileResult::CannotOpen);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.qvl", "b.qvl"}));
}

TEST_F(ReplaceFileTest, AMissingFolderCannotBeOpened)
{
    EXPECT_EQ(ReplaceFileAtomically(Path("no/such/list.qvl"), "x"), FileResult::CannotOpen);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(ReplaceFileTest, AFolderIsNeverReplaced)
{
    fs::create_directory(dir / "list.qvl");
    Write(Path("list.qvl/inside"), "keep");
    EXPECT_EQ(ReplaceFileAtomically(Path("list.qvl"), "x"), FileResult::CannotOpen);
    EXPECT_TRUE(fs::is_directory(dir / "list.qvl"));
    EXPECT_EQ(Read(Path("list.qvl/inside")), "keep");
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.qvl"});
}

// The temporary file sits beside the target under a longer name; a target whose
// name or path is as long as the system allows must still be saved, and one a
// byte longer refused before anything is written.
TEST_F(ReplaceFileTest, NamesAndPathsUpToTheSystemLimitsAreSaved)
{
    // Folders of long names, nested until a file in the last one has a path of
    // exactly PATH_MAX - 1 bytes, the longest a system call takes.
    const size_t pathMax = PATH_MAX - 1;
    const std::string folder(200, 'd');
    fs::path deep = dir;
    while (pathMax - deep.string().size() - 1 > NAME_MAX) {
        deep /= folder;
        ASSERT_TRUE(fs::create_directory(deep)) << deep.string().size();
    }
    const std::string longestPath = deep.string() + "/" + std::string(pathMax - deep.string().size() - 1, 'p');
    ASSERT_EQ(longestPath.size(), pathMax);

    struct Case {
        const char* name;
        std::string path;
        FileResult result;
    };
    const Case cases[] = {
        {"name_of_name_max_bytes", Path(std::string(NAME_MAX, 'n')), FileResult::Ok},
        {"name_of_name_max_bytes_with_an_extension", Path(std::string(NAME_MAX - 4, 'n') + ".qvl"), FileResult::Ok},
        {"path_of_path_max_bytes_less_the_terminator", longestPath, FileResult::Ok},
        {"name_a_byte_too_long", Path(std::string(NAME_MAX + 1, 'n')), FileResult::CannotOpen},
        {"path_a_byte_too_long", longestPath + "x", FileResult::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.path, "old");
        EXPECT_EQ(ReplaceFileAtomically(c.path, "new"), c.result);
        if (c.result == FileResult::Ok) {
            EXPECT_EQ(Read(c.path), "new");
            EXPECT_EQ(ReplaceFileAtomically(c.path, "newer"), FileResult::Ok) << "over an existing file";
            EXPECT_EQ(Read(c.path), "newer");
            fs::remove(c.path);
        }
        // Nothing of the attempt stays behind, in the top folder nor in the deep one.
        EXPECT_EQ(Entries(), std::vector<std::string>{folder});
        EXPECT_TRUE(fs::is_empty(deep));
    }
}

TEST_F(ReplaceFileTest, AReadOnlyFolderLeavesTheOldFileWhole)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root";
    Write(Path("list.qvl"), "old");
    chmod(dir.c_str(), 0500);
    const FileResult result = ReplaceFileAtomically(Path("list.qvl"), "new");
    chmod(dir.c_str(), 0700);
    EXPECT_EQ(result, FileResult::CannotOpen);
    EXPECT_EQ(Read(Path("list.qvl")), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.qvl"});
}

// A full disk is the failure that strikes after the temporary file exists; a
// tiny tmpfs gives one, when the test may mount.
class FullDiskTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            umount(dir.c_str());
        TempDirTest::TearDown();
    }
    bool mounted = false;
};

TEST_F(FullDiskTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile)
{
    const std::string old = "* my list\r\nTome|Spark|Fire|2\r\n";
    Write(Path("list.qvl"), old);
    chmod(Path("list.qvl").c_str(), 0640);
    const std::string tooBig(256 * 1024, 'x');

    EXPECT_EQ(ReplaceFileAtomically(Path("list.qvl"), tooBig), FileResult::WriteFailed);
    EXPECT_EQ(Read(Path("list.qvl")), old);
    EXPECT_EQ(Mode(Path("list.qvl")), 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.qvl"});

    // The space of the failed attempt came back, so a save that fits still works.
    EXPECT_EQ(ReplaceFileAtomically(Path("list.qvl"), "new"), FileResult::Ok);
    EXPECT_EQ(Read(Path("list.qvl")), "new");
}

}  // namespace
