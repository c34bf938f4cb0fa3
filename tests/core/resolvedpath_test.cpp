// SPDX-License-Identifier: GPL-3.0-or-later
// Walking a path name by name: where a write would land, and what stops it.
#include "core/resolvedpath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds a small tree of folders, files and links in a fresh temporary folder and checks where a
// CResolvedPath walk ends in it. The table tests hand Resolve one path at a time, then compare the
// folder it holds, the final name and the last link followed, or the errno of a failed walk.
// Folders are compared by identity through SameFolder, since links and dots give one folder
// several spellings.
class ResolvedPathTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string and
        // dir is taken from it after the call.
        std::string pattern = (fs::temp_directory_path() / "zellomir-resolve-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "a/b");
        std::ofstream(dir / "a/list.qvl") << "x";
        // A relative target counts from the folder the link sits in, here dir, whatever the
        // working folder is.
        fs::create_symlink("a/list.qvl", dir / "relative.qvl");
        // This makes a chain of two links: absolute.qvl, then relative.qvl, then a/list.qvl.
        fs::create_symlink(dir / "relative.qvl", dir / "absolute.qvl");
        fs::create_directory_symlink("a/b", dir / "folder-link");
        fs::create_symlink("a/missing.qvl", dir / "dangling.qvl");
        fs::create_symlink("loop-b", dir / "loop-a");
        fs::create_symlink("loop-a", dir / "loop-b");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The folder a descriptor holds is the one the path names.
    static bool SameFolder(int fd, const fs::path& folder)
    {
        struct stat held;
        struct stat named;
        // Device and inode number together identify a folder, however its path is spelled.
        return fstat(fd, &held) == 0 && stat(folder.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino;
    }

    fs::path dir;
};

TEST_F(ResolvedPathTest, FindsTheFolderAndTheNameAWriteWouldReach)
{
    struct Case {
        const char* name;
        std::string path;
        fs::path folder;
        const char* finalName;
        const char* linkName;  // the link the final name came from, if any
    };
    // Dots are taken during the walk, not folded in the text: folder-link leads to a/b, so
    // folder-link/.. is a, while folding the text would give dir, which has no list.qvl.
    const Case cases[] = {
        {"plain", (dir / "a/list.qvl").string(), dir / "a", "list.qvl", ""},
        {"dot_dot_and_dot", (dir / "a/b/.././/list.qvl").string(), dir / "a", "list.qvl", ""},
        {"missing_name", (dir / "a/new.qvl").string(), dir / "a", "new.qvl", ""},
        {"relative_link", (dir / "relative.qvl").string(), dir / "a", "list.qvl", "relative.qvl"},
        {"link_to_a_link", (dir / "absolute.qvl").string(), dir / "a", "list.qvl", "relative.qvl"},
        {"folder_link_on_the_way", (dir / "folder-link/new.qvl").string(), dir / "a/b", "new.qvl", ""},
        {"dot_dot_after_a_folder_link_is_its_real_parent", (dir / "folder-link/../list.qvl").string(), dir / "a",
         "list.qvl", ""},
        {"dangling_link", (dir / "dangling.qvl").string(), dir / "a", "missing.qvl", "dangling.qvl"},
        {"trailing_slash_names_a_folder", (dir / "a/").string(), dir / "a", ".", ""},
        {"root", "/", "/", ".", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CResolvedPath where;
        ASSERT_TRUE(where.Resolve(c.path)) << std::strerror(errno);
        EXPECT_TRUE(SameFolder(where.Folder(), c.folder));
        EXPECT_EQ(where.Name(), c.finalName);
        EXPECT_EQ(where.LinkName(), c.linkName);
        // A link that was merely a folder on the way does not count, so folder-link/new.qvl
        // expects no link folder.
        EXPECT_EQ(where.LinkFolder() >= 0, *c.linkName != '\0');
    }
}

TEST_F(ResolvedPathTest, ARelativePathStartsInTheWorkingFolder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(dir / "a");
    CResolvedPath where;
    const bool resolved = where.Resolve("b/../list.qvl");
    // The working folder belongs to the whole process, so it is put back before a failed assertion
    // can leave the test.
    fs::current_path(previous);
    ASSERT_TRUE(resolved);
    EXPECT_TRUE(SameFolder(where.Folder(), dir / "a"));
    EXPECT_EQ(where.Name(), "list.qvl");
}

TEST_F(ResolvedPathTest, SaysWhyAPathLeadsNowhere)
{
    // PATH_MAX counts the terminating NUL, so a path of PATH_MAX letters is one byte too long.
    const struct {
        const char* name;
        std::string path;
        int error;
    } cases[] = {
        {"missing_folder", (dir / "no/list.qvl").string(), ENOENT},
        {"file_as_a_folder", (dir / "a/list.qvl/x").string(), ENOTDIR},
        {"link_loop", (dir / "loop-a").string(), ELOOP},
        {"empty", "", ENOENT},
        {"too_long", std::string(PATH_MAX, 'p'), ENAMETOOLONG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CResolvedPath where;
        // Cleared so that an error left by an earlier case cannot pass for this one's.
        errno = 0;
        EXPECT_FALSE(where.Resolve(c.path));
        EXPECT_EQ(errno, c.error);
    }
}

// A process's open pipe shows under /proc as a link to no path; the walk ends at
// a missing name and keeps the link that leads there.
TEST_F(ResolvedPathTest, AnOpenPipeLeavesItsLinkToOpen)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    CResolvedPath where;
    const bool resolved = where.Resolve("/proc/self/fd/" + std::to_string(ends[1]));
    close(ends[0]);
    close(ends[1]);
    if (!resolved)
        GTEST_SKIP() << "no /proc here";
    EXPECT_EQ(where.Name().rfind("pipe:[", 0), 0u) << where.Name();
    // The link is named after the descriptor number, and opening it in its folder reaches the pipe
    // that the final name cannot.
    EXPECT_EQ(where.LinkName(), std::to_string(ends[1]));
    EXPECT_GE(where.LinkFolder(), 0);
}

}  // namespace
