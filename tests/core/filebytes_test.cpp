// SPDX-License-Identifier: GPL-3.0-or-later
// CFileBytes: the bytes of a file of any size, as ReadFileBytes gives them, and
// the same refusals.
#include "core/filebytes.h"

#include "core/textfile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes files into a fresh temporary folder and reads them back through CFileBytes, comparing the
// bytes, the result code and errno. Sizes run from nothing to more than 10 MiB, to cover small
// reads as well as those done in parts. For paths that cannot be read, ReadFileBytes supplies the
// expected answer, so the two readers are held to the same behaviour. The object is also reused
// after holding other bytes, which must not survive a failed Read or a Take.
class FileBytesTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "filebytes-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = (dir / name).string();
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before the path is returned.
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
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang here; the
    // refusal has to come without waiting.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string paths[] = {dir.string(), (dir / "missing.qvl").string(), fifo};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string expected;
        errno = 0;
        const FileResult refusal = ReadFileBytes(path, expected);
        // Saved at once, since later calls may change errno.
        const int reason = errno;
        ASSERT_NE(refusal, FileResult::Ok);
        CFileBytes file;
        // Earlier content shows that a refused Read leaves the object empty rather than with its
        // old bytes.
        file.Take("old bytes");
        errno = 0;
        EXPECT_EQ(file.Read(path), refusal);
        EXPECT_EQ(errno, reason);
        EXPECT_EQ(file.Bytes(), "");
    }
}

// A writer appends to the file from the reader's first read until after the read, by then
// faster than a reader could follow: all three readers stop at the size the file had when
// they opened it, small files read the ordinary way and large ones in parts. The writer
// starts on the first read the kernel reports, which comes after the reader took the size,
// so that the file has its first size at opening however the threads are scheduled.
TEST_F(FileBytesTest, AFileThatGrowsWhileReadIsReadUpToItsSizeAtOpening)
{
    constexpr size_t chunk = 4 * 1024 * 1024;
    constexpr size_t most = 256 * 1024 * 1024;
    for (const size_t initial : {size_t{1024 * 1024}, size_t{8 * 1024 * 1024}}) {
        for (const char* reader : {"ReadFileBytes", "CFileBytes", "ReadTextPieces"}) {
            SCOPED_TRACE(testing::Message() << initial << " " << reader);
            const bool mapped = std::string_view(reader) == "CFileBytes";
            const bool pieces = std::string_view(reader) == "ReadTextPieces";
            const std::string first(initial, 'a');
            const std::string path = Write("growing.qvl", first);
            const int reads = inotify_init1(IN_CLOEXEC);
            ASSERT_GE(reads, 0) << "inotify: " << std::strerror(errno);
            ASSERT_GE(inotify_add_watch(reads, path.c_str(), IN_ACCESS), 0) << "inotify: " << std::strerror(errno);
            std::atomic<bool> done{false};
            std::thread writer([&] {
                std::ofstream out(path, std::ios::binary | std::ios::app);
                const std::string more(chunk, 'b');
                pollfd firstRead{reads, POLLIN, 0};
                while (!done && poll(&firstRead, 1, 10) == 0) { }
                for (size_t appended = 0; !done && appended < most; appended += chunk)
                    out.write(more.data(), static_cast<std::streamsize>(more.size())).flush();
            });
            std::string bytes;
            CFileBytes file;
            std::vector<std::string> parts;
            const FileResult result = mapped ? file.Read(path)
                : pieces                     ? ReadTextPieces(path, parts)
                                             : ReadFileBytes(path, bytes);
            done = true;
            writer.join();
            close(reads);
            ASSERT_EQ(result, FileResult::Ok);
            for (const std::string& part : parts)
                bytes += part;
            const std::string_view read = mapped ? file.Bytes() : std::string_view(bytes);
            EXPECT_EQ(read.size(), initial);
            EXPECT_TRUE(read == first) << "not the bytes the file had at opening";
        }
    }
}

TEST_F(FileBytesTest, TakesBytesReadElsewhere)
{
    CFileBytes file;
    // The file is large so that Take has to replace bytes that came from a big read, not just a
    // short string.
    ASSERT_EQ(file.Read(Write("a.qvl", std::string(3 * 1024 * 1024, 'a'))), FileResult::Ok);
    file.Take("from standard input");
    EXPECT_EQ(file.Bytes(), "from standard input");
}

}  // namespace
