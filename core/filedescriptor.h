// SPDX-License-Identifier: GPL-3.0-or-later
// CFileDescriptor: an open file descriptor that closes itself, so that every way
// out of a file operation lets go of what it opened and keeps errno as it was.
#pragma once

#include <cerrno>
#include <unistd.h>

class CFileDescriptor {
public:
    CFileDescriptor() = default;
    explicit CFileDescriptor(int fd) : fd(fd) { }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    CFileDescriptor(CFileDescriptor&& other) noexcept : fd(other.fd) { other.fd = -1; }
    CFileDescriptor& operator=(CFileDescriptor&& other) noexcept
    {
        if (this != &other) {
            Discard();
            fd = other.fd;
            other.fd = -1;
        }
        return *this;
    }
    ~CFileDescriptor() { Discard(); }

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }

    // For a file just written: close reports a write the disk could not take.
    bool Close()
    {
        const int was = fd;
        fd = -1;
        return was < 0 || ::close(was) == 0;
    }

private:
    void Discard()
    {
        if (fd < 0)
            return;
        const int saved = errno;
        ::close(fd);
        errno = saved;
        fd = -1;
    }

    int fd = -1;
};
