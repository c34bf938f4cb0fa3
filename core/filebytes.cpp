// SPDX-License-Identifier: GPL-3.0-or-later
// A regular file is read straight into its mapping with as few read calls as it
// takes; sanitizer builds read everything through ReadFileBytes, so that they
// see every byte's allocation.
#include "core/filebytes.h"

#include "core/parallelparts.h"
#include "core/textfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZELLOMIR_PLAIN_FILE_READ 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELLOMIR_PLAIN_FILE_READ 1
#endif
#endif

namespace {

// The least that a part of a read holds: below it, the part's start and end
// cost more than they save.
constexpr size_t bytesPerReadPart = 4 * 1024 * 1024;

}  // namespace

CFileBytes::~CFileBytes() { Unmap(); }

void CFileBytes::Unmap()
{
    if (mapped)
        munmap(mapped, mappedSize);
    mapped = nullptr;
    mappedSize = 0;
    size = 0;
}

void CFileBytes::Take(std::string bytes)
{
    Unmap();
    read = std::move(bytes);
}

std::string_view CFileBytes::Bytes() const { return mapped ? std::string_view(mapped, size) : std::string_view(read); }

FileResult CFileBytes::Read(const std::string& path)
{
    Unmap();
    read.clear();
#ifndef ZELLOMIR_PLAIN_FILE_READ
    // Below this a file is read the ordinary way: its pages are few anyway.
    constexpr size_t largeFile = 2 * 1024 * 1024;
    // Opened as ReadFileBytes opens, without blocking on a FIFO.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info;
        const bool large =
            fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) >= largeFile;
        const FileResult result = large ? ReadMapped(fd, static_cast<size_t>(info.st_size)) : FileResult::CannotOpen;
        const int saved = errno;
        close(fd);
        errno = saved;
        if (result == FileResult::Ok || result == FileResult::ReadFailed)
            return result;
    }
#endif
    return ReadFileBytes(path, read);
}

// The parts of the file are read at once by threads of their own, so that the
// kernel fills (and first zeroes) the pages on several cores, up to the size the
// file had when it was opened, as ReadFileBytes reads. A part that ends early
// means that the file shrank meanwhile: then it is read again the ordinary way
// (CannotOpen here means only "not this way").
FileResult CFileBytes::ReadMapped(int fd, size_t expected)
{
    void* memory = mmap(nullptr, expected, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return FileResult::CannotOpen;
    madvise(memory, expected, MADV_HUGEPAGE);
    mapped = static_cast<char*>(memory);
    mappedSize = expected;

    struct PartRead {
        bool whole = false;
        int error = 0;
    };
    const int parts = PartsFor(expected, bytesPerReadPart);
    std::vector<PartRead> reads(static_cast<size_t>(parts));
    RunParts(parts, [&](int part) {
        size_t at = expected / static_cast<size_t>(parts) * static_cast<size_t>(part);
        const size_t end = part + 1 == parts ? expected : at + expected / static_cast<size_t>(parts);
        PartRead& read = reads[static_cast<size_t>(part)];
        while (at < end) {
            const ssize_t got = pread(fd, mapped + at, end - at, static_cast<off_t>(at));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                read.error = errno;
            if (got <= 0)
                return;
            at += static_cast<size_t>(got);
        }
        read.whole = true;
    });

    bool whole = true;
    for (const PartRead& read : reads) {
        if (read.error != 0) {
            Unmap();
            errno = read.error;
            return FileResult::ReadFailed;
        }
        whole = whole && read.whole;
    }
    if (!whole) {
        Unmap();
        return FileResult::CannotOpen;
    }
    size = expected;
    return FileResult::Ok;
}
