// SPDX-License-Identifier: GPL-3.0-or-later
// CFileBytes: the bytes of a file of any size, as ReadFileBytes gives them, and
// the same refusals.
#include "core/filebytes.h"

#include "core/textfile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class FileBytesTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "filebytes-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path dir;
};

TEST_F(FileBytesTest, ReadsFilesOfEverySizeWhole)
{
    std::string large;
    for (int i = 0; large.size() < 5 * 1024 * 1024 + 3; ++i)
        large += "Book " + std::to_string(i % 97) + "|Spell " + std::to_string(i) + "|Type|3\r\n";
    // Large files are read in parts at once; the last one has what does not divide evenly.
    const std::string cases[] = {
        "", "x", std::string("a\0b\n", 4), large, large.substr(0, 2 * 1024 * 1024), large + large + "z"};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        CFileBytes file;
        ASSERT_EQ(file.Read(Write("list.qvl", bytes)), FileResult::Ok);
        EXPECT_EQ(file.Bytes(), bytes);
    }
}

TEST_F(FileBytesTest, RefusesWhatReadFileBytesRefuses)
{
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string paths[] = {dir.string(), (dir / "missing.qvl").string(), fifo};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string expected;
        errno = 0;
        const FileResult refusal = ReadFileBytes(path, expected);
        const int reason = errno;
        ASSERT_NE(refusal, FileResult::Ok);
        CFileBytes file;
        file.Take("old bytes");
        errno = 0;
        EXPECT_EQ(file.Read(path), refusal);
        EXPECT_EQ(errno, reason);
        EXPECT_EQ(file.Bytes(), "");
    }
}

TEST_F(FileBytesTest, TakesBytesReadElsewhere)
{
    CFileBytes file;
    ASSERT_EQ(file.Read(Write("a.qvl", std::string(3 * 1024 * 1024, 'a'))), FileResult::Ok);
    file.Take("from standard input");
    EXPECT_EQ(file.Bytes(), "from standard input");
}

}  // namespace
