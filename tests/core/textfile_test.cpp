// SPDX-License-Identifier: GPL-3.0-or-later
// Reading text files into lines and replacing files atomically.
#include "core/textfile.h"

#include "core/textlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Checks how text splits into lines, how files are read and how they are replaced, mostly on real
// files in a temporary folder made for each test. The split cases are plain data; the file tests
// build on TempDirTest, whose helpers write, read and list files independently of the code under
// test. Failure tests look at the result and at what is left behind: output arguments, old text,
// modes, links and stray files. Cases that need other owners or a full disk skip themselves
// without root, and saves that change user or get killed run in a forked child.
struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class SplitTextLinesTest : public testing::TestWithParam<SplitCase> { };

TEST_P(SplitTextLinesTest, GivesTheLinesWithoutTheirBreaks)
{
    EXPECT_EQ(SplitTextLines(GetParam().bytes), GetParam().lines);
}

// The UTF-8 byte-order mark. One mark at the very start of a text is dropped; bom + bom + "a"
// therefore gives a line that still begins with a mark.
const std::string bom = "\xEF\xBB\xBF";

// A line feed ends a line and takes one CR directly before it along, so "a\r\r\n" leaves "a\r".
// The end of the text adds no empty line after a final break: "\n" is one empty line and "" is
// none. The NUL case passes its length because a plain literal would stop at the NUL. Case names
// become test names, which may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    LineEndsAndByteOrderMarks, SplitTextLinesTest,
    testing::Values(SplitCase{"empty", "", {}}, SplitCase{"bom_only", bom, {}}, SplitCase{"lf", "a\nb\n", {"a", "b"}},
                    SplitCase{"crlf", "a\r\nb\r\n", {"a", "b"}}, SplitCase{"mixed", "a\r\nb\nc\r\n", {"a", "b", "c"}},
                    SplitCase{"last_line_without_break", "a\nb", {"a", "b"}},
                    SplitCase{"last_line_crlf_missing", "a\r\nb", {"a", "b"}}, SplitCase{"single_break", "\n", {""}},
                    SplitCase{"empty_lines_kept", "a\n\n\r\nb\n", {"a", "", "", "b"}},
                    SplitCase{"lone_cr_inside_kept", "a\rb\n", {"a\rb"}},
                    SplitCase{"only_the_cr_before_lf_dropped", "a\r\r\n", {"a\r"}},
                    SplitCase{"cr_at_end_without_lf_kept", "a\r", {"a\r"}},
                    SplitCase{"bom_before_first_spell",
                              bom + "Tome|Spark|Fire|1\r\nTome|Glow|Light|1\r\n",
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
        // mkdtemp fills in the six X's in place, so the string must be writable and dir is set
        // from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "zellomir-textfile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Overwrites an existing file in place, keeping its mode and its other names. A path that
    // cannot be opened is skipped silently, which the cases with over-long names depend on.
    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A file that cannot be opened reads as empty text, so a check against non-empty text also
    // proves that the file is there.
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // Sorted because a directory is listed in no fixed order. Names starting with a dot are
    // included, so a leftover temporary file shows up here.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Keeps the permission bits together with setuid, setgid and sticky, and drops the file type.
    // Links are followed, so the mode is that of the target.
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
    // The literal is broken after \xBF because the letter a that follows would be read as one more
    // hex digit. The length is given so that the NUL does not end the string.
    const std::string bytes = std::string(
        "\xEF\xBB\xBF"
        "a\r\r\nb\0c\xFF",
        10);
    Write(Path("f.qvl"), bytes);
    std::string read;
    ASSERT_EQ(ReadFileBytes(Path("f.qvl"), read), FileResult::Ok);
    EXPECT_EQ(read, bytes);
}

TEST_F(ReadFileTest, ReadsTheLinesOfAFile)
{
    // The first line must come back without the mark, the blank line must survive, and the last
    // line has no break.
    Write(Path("f.qvl"), bom + "* list\r\nTome|Spark|Fire|2\r\n\r\nTome|Glow|Light|1|7");
    std::vector<std::string> lines;
    ASSERT_EQ(ReadTextLines(Path("f.qvl"), lines), FileResult::Ok);
    EXPECT_EQ(lines, (std::vector<std::string>{"* list", "Tome|Spark|Fire|2", "", "Tome|Glow|Light|1|7"}));
}

TEST_F(ReadFileTest, ALargeFileIsReadWhole)
{
    // About half a megabyte. The last row is number 19999, whose level is 19999 % 10 + 1 = 10, so
    // a read that stops early shows in the last line.
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "Source|Spell " + std::to_string(i) + "|Type|" + std::to_string(i % 10 + 1) + "\n";
    Write(Path("big.qvl"), bytes);
    std::vector<std::string> lines;
    ASSERT_EQ(ReadTextLines(Path("big.qvl"), lines), FileResult::Ok);
    ASSERT_EQ(lines.size(), 20000u);
    EXPECT_EQ(lines.back(), "Source|Spell 19999|Type|10");
}

// Pieces hold the file byte for byte, each but the last ending just after a line
// feed, and their lines are those of the whole text: around the size of a piece,
// with a CR LF across its edge, a line longer than two pieces, a byte-order mark.
TEST_F(ReadFileTest, PiecesHoldTheFileAndTheLinesOfItsWholeText)
{
    // Nothing below checks how many pieces come back, so the cases meet the edge only as long as
    // this equals the reader's piece size. With piece - 1 letters before a CR LF, the CR is the
    // last byte of the first 1024 * 1024 and the LF the first byte after it.
    constexpr size_t piece = 1024 * 1024;
    std::string lines;
    for (int i = 0; lines.size() < 3 * piece; ++i)
        lines += "Source|Spell " + std::to_string(i) + "|Type|" + std::to_string(i % 10 + 1) + "\r\n";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one line without a break", "a"},
        {"small, mixed ends", bom + "* list\r\nx\n\n\ry\r"},
        {"many lines", bom + lines + "last"},
        {"exactly a piece", std::string(piece - 1, 'a') + "\n"},
        {"a piece and a break", std::string(piece, 'a') + "\n"},
        {"a mark's bytes starting a later piece", std::string(piece - 1, 'a') + "\n" + bom + "b"},
        {"CR LF across the edge", std::string(piece - 1, 'a') + "\r\nb\r\n"},
        {"a line longer than two pieces", "a\n" + std::string(2 * piece + 7, 'x') + "\r\nb"},
        {"no break at all", std::string(piece + 3, 'x')},
        {"NUL bytes", std::string("a\0b\n\0", 6)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Write(Path("f.qvl"), row.bytes);
        // The old entry must be gone after a successful read, or joined would start with "kept".
        std::vector<std::string> pieces = {"kept"};
        ASSERT_EQ(ReadTextPieces(Path("f.qvl"), pieces), FileResult::Ok);
        std::string joined;
        std::vector<std::string> viewed;
        for (size_t i = 0; i < pieces.size(); ++i) {
            // Together with the comparison of joined, this means an empty file gives no pieces at
            // all, not one empty piece.
            EXPECT_FALSE(pieces[i].empty()) << i;
            if (i + 1 < pieces.size()) {
                // An edge just after a line feed keeps a CR LF pair and any whole line within one
                // piece, so pieces can be split independently.
                EXPECT_EQ(pieces[i].back(), '\n') << i;
            }
            joined += pieces[i];
            // The index goes along because a mark counts as one just at the start of the file; the
            // same bytes opening a later piece have to stay text.
            CTextLines split = CTextLines::OfPiece(pieces[i], i);
            for (std::string_view line; split.Next(line);)
                viewed.emplace_back(line);
        }
        EXPECT_EQ(joined, row.bytes);
        EXPECT_EQ(viewed, SplitTextLines(row.bytes));
    }
}

TEST_F(ReadFileTest, AFileThatCannotBeOpenedLeavesTheLinesAlone)
{
    const std::vector<std::string> before = {"kept"};
    // A folder is refused like a missing file, and both readers must leave the caller's lines as
    // they were.
    for (const std::string& path : {Path("missing.qvl"), dir.string()}) {
        SCOPED_TRACE(path);
        std::vector<std::string> lines = before;
        EXPECT_EQ(ReadTextLines(path, lines), FileResult::CannotOpen);
        EXPECT_EQ(lines, before);
        EXPECT_EQ(ReadTextPieces(path, lines), FileResult::CannotOpen);
        EXPECT_EQ(lines, before);
    }
}

using ReplaceFileTest = TempDirTest;

TEST_F(ReplaceFileTest, CreatesANewFileWithTheUmaskModeAndNoLeftovers)
{
    // The umask belongs to the whole process, so it is restored before the first assertion. A new
    // file asks for 0666, and 0666 without the bits of 027 is 0640.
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
    // The old text is longer than the new, so any tail of it left behind would show.
    Write(Path("list.qvl"), "a much longer old content than the new one\n");
    // An unusual mode on purpose: the common umask of 022 would give a new file 0644, so 0604 can
    // be there just because it was carried over.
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
    // Restored before the assertions, since a test that returned early would leave the process in
    // a folder about to be removed.
    fs::current_path(previous);
    ASSERT_EQ(result, FileResult::Ok);
    EXPECT_EQ(Read(Path("here.qvl")), "x");
    EXPECT_EQ(Entries(), std::vector<std::string>{"here.qvl"});
}

TEST_F(ReplaceFileTest, FollowsSymbolicLinksAndKeepsThem)
{
    fs::create_directory(dir / "real");
    Write(Path("real/list.qvl"), "old");
    // The mode has to come from the file at the end of the chain, not from either link.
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
    // The target is relative to the link's folder, so the new file appears beside the link.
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
    // Missing parent folders are not created on the way, hence the empty listing.
    EXPECT_EQ(ReplaceFileAtomically(Path("no/such/list.qvl"), "x"), FileResult::CannotOpen);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(ReplaceFileTest, AFolderIsNeverReplaced)
{
    fs::create_directory(dir / "list.qvl");
    // Something inside the folder makes its loss visible even if an empty folder of the same name
    // were put back.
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
    // Each level adds 201 bytes, a slash and 200 letters. The loop runs while more than NAME_MAX
    // (255) bytes remain, so at least 55 are left when it ends and the subtraction cannot wrap.
    // With a dir of 29 bytes, 4065 remain at first; 19 levels bring that down to 246, which is the
    // length of the final name.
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
    // The extension is part of the name, so NAME_MAX - 4 letters plus ".qvl" make exactly NAME_MAX
    // bytes.
    const Case cases[] = {
        {"name_of_name_max_bytes", Path(std::string(NAME_MAX, 'n')), FileResult::Ok},
        {"name_of_name_max_bytes_with_an_extension", Path(std::string(NAME_MAX - 4, 'n') + ".qvl"), FileResult::Ok},
        {"path_of_path_max_bytes_less_the_terminator", longestPath, FileResult::Ok},
        {"name_a_byte_too_long", Path(std::string(NAME_MAX + 1, 'n')), FileResult::CannotOpen},
        {"path_a_byte_too_long", longestPath + "x", FileResult::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the two paths that are too long this creates nothing, so a refused save has no old
        // file to keep.
        Write(c.path, "old");
        EXPECT_EQ(ReplaceFileAtomically(c.path, "new"), c.result);
        if (c.result == FileResult::Ok) {
            EXPECT_EQ(Read(c.path), "new");
            EXPECT_EQ(ReplaceFileAtomically(c.path, "newer"), FileResult::Ok) << "over an existing file";
            EXPECT_EQ(Read(c.path), "newer");
            // The file goes before the listing below, which expects nothing but the nested
            // folders.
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
    // 0500 still lets the folder be listed and entered but allows no new name in it, so no
    // temporary file can be made beside the target.
    chmod(dir.c_str(), 0500);
    const FileResult result = ReplaceFileAtomically(Path("list.qvl"), "new");
    // Given back before the checks because TearDown needs write permission to empty the folder.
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
        // The base class comes first, as the mount needs the folder it creates. A skip in SetUp
        // leaves out the test body but not TearDown.
        TempDirTest::SetUp();
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        mounted = true;
    }
    void TearDown() override
    {
        // A mount point cannot be removed while it is in use, so the tmpfs goes first and takes
        // its files with it.
        if (mounted)
            umount(dir.c_str());
        TempDirTest::TearDown();
    }
    // Tells TearDown whether SetUp got as far as the mount; it stays false after either skip.
    bool mounted = false;
};

TEST_F(FullDiskTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile)
{
    const std::string old = "* my list\r\nTome|Spark|Fire|2\r\n";
    Write(Path("list.qvl"), old);
    chmod(Path("list.qvl").c_str(), 0640);
    // Four times the size of the whole tmpfs, so the write is bound to run out of space after the
    // file was opened.
    const std::string tooBig(256 * 1024, 'x');

    EXPECT_EQ(ReplaceFileAtomically(Path("list.qvl"), tooBig), FileResult::WriteFailed);
    EXPECT_EQ(Read(Path("list.qvl")), old);
    EXPECT_EQ(Mode(Path("list.qvl")), 0640u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.qvl"});

    // The space of the failed attempt came back, so a save that fits still works.
    EXPECT_EQ(ReplaceFileAtomically(Path("list.qvl"), "new"), FileResult::Ok);
    EXPECT_EQ(Read(Path("list.qvl")), "new");
}

// Another user, for the cases that need one; the saves run in a child process
// that has become that user, root's saves too, so every case runs alike.
struct User {
    uid_t uid;
    gid_t gid;
    // Supplementary groups. They replace those of the test process, so an empty list really means
    // membership in none but gid.
    std::vector<gid_t> groups;
};

// Bare numbers are enough: the kernel checks ids, not names, so these users need no account on the
// machine.
const User root{0, 0, {}};
const User alice{1001, 1001, {}};
const User aliceInTheGroup{1001, 1001, {2000}};

// What the child's save returned, or -1 when it did not end by itself.
int ReplaceAs(const User& user, const std::string& path, const std::string& bytes)
{
    // A process that gives up root for good cannot take it back, so the change happens in a child
    // and the test itself stays root.
    const pid_t child = fork();
    if (child == 0) {
        // Groups first and user last, because once the user id is no longer 0 the process may not
        // change its groups. Setting the real, effective and saved ids together leaves no id to
        // switch back to.
        if (setgroups(user.groups.size(), user.groups.data()) != 0 || setresgid(user.gid, user.gid, user.gid) != 0 ||
            setresuid(user.uid, user.uid, user.uid) != 0)
            _exit(99);
        // The result travels as the exit status. _exit ends the child without running the parent's
        // exit handlers or flushing its copied output buffers a second time.
        _exit(static_cast<int>(ReplaceFileAtomically(path, bytes)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Links planted in a sticky folder that everyone may write are followed only
// where the kernel's own guard would follow them, whether or not it is on.
struct LinkGuardCase {
    const char* name;
    // Includes the sticky bit, 01000; the guard looks at this bit together with write permission
    // for others, 0002.
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool linkToFolder;  // the link stands for a folder on the way, not for the file
    // The expected outcome, with root as the saver in all the cases.
    bool followed;
};

// GoogleTest finds this by the argument's type and prints the case name in a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const LinkGuardCase& c, std::ostream* out) { *out << c.name; }

class LinkGuardTest : public TempDirTest, public testing::WithParamInterface<LinkGuardCase> { };

TEST_P(LinkGuardTest, FollowsALinkOnlyWhereTheKernelWould)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a link another owner needs root";
    const LinkGuardCase& c = GetParam();
    fs::create_directory(dir / "victim");
    Write(Path("victim/precious.txt"), "precious");
    fs::create_directory(dir / "shared");
    ASSERT_EQ(chown(Path("shared").c_str(), c.folderOwner, c.folderOwner), 0);
    // Set explicitly because the mode of a newly created folder is cut down by the umask.
    ASSERT_EQ(chmod(Path("shared").c_str(), c.folderMode), 0);

    // One link to a file that exists, one to a file that does not.
    const std::pair<std::string, std::string> targets[] = {{"existing", "precious.txt"}, {"dangling", "created.txt"}};
    for (const auto& [kind, target] : targets) {
        SCOPED_TRACE(kind);
        const std::string link = Path("shared/" + kind);
        if (c.linkToFolder)
            fs::create_directory_symlink(dir / "victim", link);
        else
            fs::create_symlink(dir / "victim" / target, link);
        // lchown changes the link itself; chown would follow it and change the target, or fail on
        // the dangling one.
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        // A link standing for a folder is passed on the way, as in shared/existing/precious.txt;
        // otherwise the link itself, shared/existing, is the path saved to.
        const std::string saved = c.linkToFolder ? link + "/" + target : link;

        // Cleared so that the EACCES expected below has to come from this save.
        errno = 0;
        const FileResult result = ReplaceFileAtomically(saved, "new");
        if (c.followed) {
            EXPECT_EQ(result, FileResult::Ok);
            EXPECT_EQ(Read(Path("victim/" + target)), "new");
        } else {
            EXPECT_EQ(result, FileResult::CannotOpen);
            EXPECT_EQ(errno, EACCES);
            // After a refusal precious.txt must still be there and created.txt must not have come
            // into being.
            EXPECT_EQ(fs::exists(dir / "victim" / target), target == "precious.txt");
        }
        EXPECT_TRUE(fs::is_symlink(link));
    }
    if (!c.followed) {
        EXPECT_EQ(Read(Path("victim/precious.txt")), "precious");
        // The one entry is precious.txt; a second would be a temporary file left in the folder the
        // link points to.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "victim"), fs::directory_iterator()), 1);
    }
}

// A link is refused when its folder is both sticky and writable by everyone and the link's owner
// is neither the saver nor the folder's owner, the rule of Linux's protected_symlinks. With root
// saving, a link of user 1001 in root's 01777 folder is refused. The same link is followed if 1001
// owns the folder, if the mode is 0777 (not sticky) or if it is 01775 (others may not write).
INSTANTIATE_TEST_SUITE_P(
    StickyFolders, LinkGuardTest,
    testing::Values(LinkGuardCase{"planted_by_another_user", 01777, 0, 1001, false, false},
                    LinkGuardCase{"a_folder_planted_by_another_user", 01777, 0, 1001, true, false},
                    LinkGuardCase{"the_users_own_link", 01777, 1001, 0, false, true},
                    LinkGuardCase{"the_folder_owners_link", 01777, 1001, 1001, false, true},
                    LinkGuardCase{"the_folder_owners_folder_link", 01777, 1001, 1001, true, true},
                    LinkGuardCase{"world_writable_without_the_sticky_bit", 0777, 0, 1001, false, true},
                    LinkGuardCase{"sticky_but_not_world_writable", 01775, 0, 1001, false, true}),
    [](const testing::TestParamInfo<LinkGuardCase>& info) { return std::string(info.param.name); });

// Saving over a file keeps who owns it and what it is: owner, group, mode and
// its other names. Where a new file renamed over it cannot keep them, the file
// is written in place; a file the saver may not write is refused.
struct OwnershipCase {
    const char* name;
    uid_t uid;
    gid_t gid;
    // The mode before the save, set exactly and not through the umask.
    mode_t mode;
    bool secondName;  // a hard link beside it
    mode_t folderMode;
    User saver;
    FileResult result;
    // Equals mode except where a setuid bit is expected to go: 04775 becomes 0775 when a group
    // member saves.
    mode_t modeAfter;
};

void PrintTo(const OwnershipCase& c, std::ostream* out) { *out << c.name; }

class OwnershipTest : public TempDirTest, public testing::WithParamInterface<OwnershipCase> { };

TEST_P(OwnershipTest, SavingOverAFileKeepsItsOwnerGroupModeAndLinks)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "files of other owners need root";
    const OwnershipCase& c = GetParam();
    // mkdtemp makes the folder 0700, which would stop the other user before the file is even
    // reached.
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    fs::create_directory(dir / "folder");
    ASSERT_EQ(chmod(Path("folder").c_str(), c.folderMode), 0);
    const std::string file = Path("folder/list.qvl");
    const std::string old = "* the old list\r\n";
    Write(file, old);
    ASSERT_EQ(chown(file.c_str(), c.uid, c.gid), 0);
    // This comes after chown because a change of owner can clear the setuid bit, and the 04755
    // case needs it set.
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    std::vector<std::string> names = {"list.qvl"};
    if (c.secondName) {
        fs::create_hard_link(file, dir / "folder/other-name.qvl");
        names.push_back("other-name.qvl");
    }

    // The child has become the saver, while all the checks below run as root and can look at any
    // file.
    EXPECT_EQ(ReplaceAs(c.saver, file, "new\r\n"), static_cast<int>(c.result));

    struct stat after;
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, c.uid);
    EXPECT_EQ(after.st_gid, c.gid);
    EXPECT_EQ(after.st_mode & 07777, c.modeAfter);
    // A refused save has to leave the old text; the owner, group and mode checks above hold for
    // both outcomes.
    EXPECT_EQ(Read(file), c.result == FileResult::Ok ? "new\r\n" : old);
    if (c.secondName) {
        // A file renamed over the target would take just one of the names, leaving a link count of
        // 1 and the old text under the other.
        EXPECT_EQ(after.st_nlink, 2u);
        EXPECT_TRUE(fs::equivalent(file, dir / "folder/other-name.qvl"));
        EXPECT_EQ(Read(Path("folder/other-name.qvl")), Read(file));
    }
    // Entries() lists dir itself, and the file is one level down. names is already in sorted
    // order.
    std::vector<std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "folder"))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, names);
}

// Alice can write a 0660 list of 1000:2000 through group 2000 but cannot give a new file to user
// 1000, so it has to be written in place. In a sticky folder she may not rename over another
// user's file either, though 0666 lets her write it. A 0444 file is refused to its owner even
// though the 0777 folder would permit a rename; root is not stopped by those bits. A write by a
// user without privileges clears setuid, hence 0775.
INSTANTIATE_TEST_SUITE_P(
    OwnersGroupsModesAndLinks, OwnershipTest,
    testing::Values(
        OwnershipCase{"group_member_saves_a_shared_list", 1000, 2000, 0660, false, 0777, aliceInTheGroup,
                      FileResult::Ok, 0660},
        OwnershipCase{"root_saves_another_users_list", 1000, 2000, 0640, false, 0777, root, FileResult::Ok, 0640},
        OwnershipCase{"root_keeps_setuid_with_the_owner", 1000, 2000, 04755, false, 0777, root, FileResult::Ok, 04755},
        OwnershipCase{"group_member_never_gets_a_setuid_file", 1000, 2000, 04775, false, 0777, aliceInTheGroup,
                      FileResult::Ok, 0775},
        OwnershipCase{"owner_of_a_group_it_is_not_in", 1001, 2000, 0664, false, 0777, alice, FileResult::Ok, 0664},
        OwnershipCase{"another_users_file_in_a_sticky_folder", 1000, 1000, 0666, false, 01777, alice, FileResult::Ok,
                      0666},
        OwnershipCase{"hard_link_saved_by_root", 1000, 2000, 0644, true, 0777, root, FileResult::Ok, 0644},
        OwnershipCase{"hard_link_saved_by_its_owner", 1001, 1001, 0644, true, 0777, alice, FileResult::Ok, 0644},
        OwnershipCase{"read_only_to_its_owner", 1001, 1001, 0444, false, 0777, alice, FileResult::CannotOpen, 0444},
        OwnershipCase{"read_only_saved_by_root", 1000, 2000, 0444, false, 0777, root, FileResult::Ok, 0444},
        OwnershipCase{"another_users_file_the_saver_may_not_write", 1000, 1000, 0644, false, 0777, alice,
                      FileResult::CannotOpen, 0644}),
    [](const testing::TestParamInfo<OwnershipCase>& info) { return std::string(info.param.name); });

// Written in place, a file whose new text does not fit, or whose old text does
// not fit aside, keeps its old text under every name.
TEST_F(FullDiskTest, AFileWrittenInPlaceKeepsItsOldTextWhenTheDiskIsFull)
{
    // The tmpfs holds 64 KiB. An old text of 40 KiB cannot have a second copy there, as that would
    // take 80. One of 8 KiB can, but then the new 256 KiB do not fit.
    struct Case {
        const char* name;
        size_t oldSize;
        size_t newSize;
        bool roomForACopy;
    } cases[] = {{"no_room_for_the_copy_of_the_old_text", 40 * 1024, 3, false},
                 {"no_room_for_the_new_text", 8 * 1024, 256 * 1024, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string old(c.oldSize, 'o');
        Write(Path("list.qvl"), old);
        // The second name is what makes the save write in place, since a rename would separate the
        // two.
        fs::create_hard_link(Path("list.qvl"), Path("other.qvl"));

        // Which failure is reported is left open; what matters is that the save does not claim
        // success.
        EXPECT_NE(ReplaceFileAtomically(Path("list.qvl"), std::string(c.newSize, 'n')), FileResult::Ok);
        // Compared as a plain condition so that a failure prints the message and not kilobytes of
        // letters.
        EXPECT_TRUE(Read(Path("list.qvl")) == old) << "the old text is lost";
        EXPECT_TRUE(fs::equivalent(Path("list.qvl"), Path("other.qvl")));
        EXPECT_EQ(Entries(), (std::vector<std::string>{"list.qvl", "other.qvl"}));

        // Once the old text fits aside, a save that fits works, and keeps the link.
        if (c.roomForACopy) {
            EXPECT_EQ(ReplaceFileAtomically(Path("list.qvl"), "new"), FileResult::Ok);
            EXPECT_EQ(Read(Path("other.qvl")), "new");
        }
        // The space comes back when the last name is gone, so both are removed before the next
        // case fills the disk.
        fs::remove(Path("list.qvl"));
        fs::remove(Path("other.qvl"));
    }
}

// A save killed at its worst moment: while the new text is being written. The
// file-size limit kills the child then, as surely as a kill -9 would.
class KilledSaveTest : public TempDirTest {
protected:
    // True when the child died of the signal while saving.
    bool SaveKilledWhileWriting(const std::string& path)
    {
        const pid_t child = fork();
        if (child == 0) {
            // The signal's default action writes a core file, which could turn up as a stray file;
            // a limit of zero prevents it.
            const rlimit noCore{0, 0};
            // The limit of 64 KiB lies well below the 1 MiB to be saved, so the signal strikes
            // with part of the text written. It is set in the child and does not touch the test
            // process.
            const rlimit small{64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &small);
            ReplaceFileAtomically(path, std::string(1024 * 1024, 'n'));
            // Reached if the save returned after all; the parent then sees a normal exit and
            // reports false.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
    }
};

TEST_F(KilledSaveTest, LeavesNothingButTheOldFile)
{
    Write(Path("list.qvl"), "old");
    ASSERT_TRUE(SaveKilledWhileWriting(Path("list.qvl")));
    // A killed process cannot clean up after itself, so the half-written text must not have had a
    // name in the folder at that moment.
    EXPECT_EQ(Entries(), std::vector<std::string>{"list.qvl"});
    EXPECT_EQ(Read(Path("list.qvl")), "old");
}

TEST_F(KilledSaveTest, InPlaceLeavesTheCopyOfTheOldTextBesideTheFile)
{
    Write(Path("list.qvl"), "old");
    // A second name forces the save to write in place, where the old text is overwritten and a
    // copy is the way back to it.
    fs::create_hard_link(Path("list.qvl"), Path("other.qvl"));
    ASSERT_TRUE(SaveKilledWhileWriting(Path("list.qvl")));
    const std::vector<std::string> entries = Entries();
    // Three entries: the two names of the file and the copy.
    ASSERT_EQ(entries.size(), 3u);
    // A dot sorts before letters, so the copy comes first. rfind from position 0 tests for the
    // prefix; whatever follows it is left open.
    EXPECT_EQ(entries[0].rfind(".list.qvl.", 0), 0u) << entries[0];
    // The copy must be complete before the file itself is touched. The text of list.qvl is not
    // checked, as the kill can leave part of the new text in it.
    EXPECT_EQ(Read(Path(entries[0])), "old");
    EXPECT_TRUE(fs::equivalent(Path("list.qvl"), Path("other.qvl")));
}

// Readers take regular files only: the rest is refused at once, without waiting
// on a FIFO and without reading a device that never ends.
TEST_F(ReadFileTest, OnlyARegularFileIsRead)
{
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a reader
    // that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(Path("fifo.qvl").c_str(), 0600), 0);
    // The link shows that the kind of file is judged after following links.
    fs::create_symlink("/dev/zero", dir / "zero.qvl");
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = Path("socket.qvl");
    // sun_path is a small fixed array. A long temporary folder fails here before the copy could
    // overrun it, and the strict comparison leaves room for the terminating zero.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // bind creates the socket's file, which outlives the close below and is removed with the
    // folder.
    ASSERT_EQ(bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    for (const std::string& path :
         {std::string("/dev/zero"), std::string("/dev/null"), Path("zero.qvl"), Path("fifo.qvl"), socketPath}) {
        SCOPED_TRACE(path);
        // A refused read must leave the caller's old contents in place, for all three readers.
        std::string bytes = "kept";
        EXPECT_EQ(ReadFileBytes(path, bytes), FileResult::CannotOpen);
        EXPECT_EQ(bytes, "kept");
        std::vector<std::string> lines = {"kept"};
        EXPECT_EQ(ReadTextLines(path, lines), FileResult::CannotOpen);
        EXPECT_EQ(lines, std::vector<std::string>{"kept"});
        EXPECT_EQ(ReadTextPieces(path, lines), FileResult::CannotOpen);
        EXPECT_EQ(lines, std::vector<std::string>{"kept"});
    }
    close(socketFd);
}

// What the tool's OUT may be besides a file: a device or a pipe is written, and
// a link to one passes the same guard as a save.
using WriteFileOrDeviceTest = TempDirTest;

TEST_F(WriteFileOrDeviceTest, WritesADeviceOrAPipeAndReplacesAFile)
{
    EXPECT_EQ(WriteFileOrDevice("/dev/null", "nothing"), FileResult::Ok);
    // Still a device, not a regular file renamed over it, which root would be able to do.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Linux's /dev/full can be opened but fails writes as a full disk does, hence WriteFailed and
    // not CannotOpen.
    EXPECT_EQ(WriteFileOrDevice("/dev/full", "too much"), FileResult::WriteFailed);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Nobody is reading yet, so the write finishes because these 16 bytes fit in the pipe's
    // buffer; a text larger than the buffer would block here.
    EXPECT_EQ(WriteFileOrDevice("/proc/self/fd/" + std::to_string(ends[1]), "through the pipe"), FileResult::Ok);
    close(ends[1]);
    // Zeroed and larger than the 16 bytes expected, so the text is already terminated for the
    // comparison as a C string.
    char received[64] = {};
    EXPECT_EQ(read(ends[0], received, sizeof received), 16);
    close(ends[0]);
    EXPECT_STREQ(received, "through the pipe");

    Write(Path("list.qvl"), "old");
    fs::create_hard_link(Path("list.qvl"), Path("other.qvl"));
    EXPECT_EQ(WriteFileOrDevice(Path("list.qvl"), "new"), FileResult::Ok);
    // The new text shows under the second name too, so a regular file gets the same care for its
    // links here as in a save.
    EXPECT_EQ(Read(Path("other.qvl")), "new");
    EXPECT_EQ(WriteFileOrDevice(dir.string(), "x"), FileResult::CannotOpen);
}

TEST_F(WriteFileOrDeviceTest, ALinkPlantedInAStickyFolderLeadsToNoDevice)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a link another owner needs root";
    // The test's own folder becomes the sticky shared one. It belongs to root, as does the
    // process, so a link owned by 1001 belongs to neither the saver nor the folder's owner.
    ASSERT_EQ(chmod(dir.c_str(), 01777), 0);
    fs::create_symlink("/dev/null", dir / "out");
    ASSERT_EQ(lchown(Path("out").c_str(), 1001, 1001), 0);
    errno = 0;
    EXPECT_EQ(WriteFileOrDevice(Path("out"), "x"), FileResult::CannotOpen);
    // The same error as for a refused save, so a caller can tell the guard from a missing path.
    EXPECT_EQ(errno, EACCES);
}

}  // namespace
