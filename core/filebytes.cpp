// SPDX-License-Identifier: GPL-3.0-or-later
// A regular file is read straight into its mapping with as few read calls as it
// takes; sanitizer builds read everything through ReadFileBytes, so that they
// see every byte's allocation.
#include "core/filebytes.h"

#include "core/textfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZELLOMIR_PLAIN_FILE_READ 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELLOMIR_PLAIN_FILE_READ 1
#endif
#endif

CFileBytes::~CFileBytes()
{
    Unmap();
}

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

std::string_view CFileBytes::Bytes() const
{
    return mapped ? std::string_view(mapped, size) : std::string_view(read);
}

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
        const bool large = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) >= largeFile;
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

// One byte more than the file holds shows whether it grew meanwhile; then it is
// read again the ordinary way (CannotOpen here means only "not this way").
FileResult CFileBytes::ReadMapped(int fd, size_t expected)
{
    const size_t span = expected + 1;
    void* memory = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return FileResult::CannotOpen;
    madvise(memory, span, MADV_HUGEPAGE);
    mapped = static_cast<char*>(memory);
    mappedSize = span;
    while (size < span) {
        const ssize_t got = ::read(fd, mapped + size, span - size);
        if (got == 0)
            return FileResult::Ok;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int saved = errno;
            Unmap();
            errno = saved;
            return FileResult::ReadFailed;
        }
        size += static_cast<size_t>(got);
    }
    Unmap();
    return FileResult::CannotOpen;
}
