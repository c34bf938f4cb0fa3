// SPDX-License-Identifier: GPL-3.0-or-later
// The byte sources.
#include "importing/bytesource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <sys/stat.h>

size_t CTextSource::Read(char* buffer, size_t most)
{
    const size_t n = std::min(most, text.size());
    std::memcpy(buffer, text.data(), n);
    text.remove_prefix(n);
    return n;
}

FileResult CFileSource::Open(const std::string& path)
{
    // Without blocking, so that a FIFO with no writer is refused instead of waited on.
    CFileDescriptor opened(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!opened.IsOpen())
        return FileResult::CannotOpen;
    struct stat info;
    if (fstat(opened.Get(), &info) != 0)
        return FileResult::CannotOpen;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return FileResult::CannotOpen;
    }
    file = std::move(opened);
    size = left = static_cast<size_t>(info.st_size);
    return FileResult::Ok;
}

size_t CFileSource::Read(char* buffer, size_t most)
{
    while (left > 0) {
        const ssize_t got = read(file.Get(), buffer, std::min(most, left));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = std::string("cannot read: ") + std::strerror(errno);
        // A file that shrank ends where it ends now.
        left = got > 0 ? left - static_cast<size_t>(got) : 0;
        return got > 0 ? static_cast<size_t>(got) : 0;
    }
    return 0;
}

size_t CStreamSource::Read(char* buffer, size_t most)
{
    if (!error.empty() || !in)
        return 0;
    // One byte past the limit tells a stream that ends there from a longer one.
    in.read(buffer, static_cast<std::streamsize>(std::min(most, left + 1)));
    const size_t got = static_cast<size_t>(in.gcount());
    if (in.bad())
        error = "cannot read standard input";
    else if (got > left)
        error = limitError;
    if (!error.empty())
        return 0;
    left -= got;
    return got;
}

size_t CWatchedSource::Read(char* buffer, size_t most)
{
    if (cancelled)
        return 0;
    if (!report(size > 0 ? static_cast<double>(done) / static_cast<double>(size) : 0.0)) {
        cancelled = true;
        return 0;
    }
    const size_t got = source.Read(buffer, most);
    done += got;
    return got;
}
