// SPDX-License-Identifier: GPL-3.0-or-later
// CFileBytes: the whole of a regular file in memory, for a reader that only looks
// at the bytes. A large file goes into a mapping of its own that the kernel may
// back with huge pages, so that reading it costs a few page faults instead of one
// per 4 KiB; a small one, and anything that is not a regular file, goes through
// ReadFileBytes with its rules for what it refuses.
#pragma once

#include "core/services.h"

#include <string>
#include <string_view>

class CFileBytes {
public:
    CFileBytes() = default;
    ~CFileBytes();
    CFileBytes(const CFileBytes&) = delete;
    CFileBytes& operator=(const CFileBytes&) = delete;

    // As ReadFileBytes: on failure errno tells why, and the bytes are empty.
    FileResult Read(const std::string& path);
    // Bytes read elsewhere, such as standard input.
    void Take(std::string bytes);
    std::string_view Bytes() const;

private:
    FileResult ReadMapped(int fd, size_t expected);
    void Unmap();

    char* mapped = nullptr;
    size_t mappedSize = 0;
    size_t size = 0;
    std::string read;
};
