// SPDX-License-Identifier: GPL-3.0-or-later
// CByteSource: the bytes of spell data read a chunk at a time, so that an import
// never holds its input whole. From text in memory, from a regular file (read up
// to the size it had when opened, so that a file that grows while it is read is
// not followed), or from a stream such as standard input (up to a limit).
#pragma once

#include "core/filedescriptor.h"
#include "core/services.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

class CByteSource {
public:
    virtual ~CByteSource() = default;
    // Up to most bytes into buffer; 0 at the end, or on a failure that Error() then names.
    virtual size_t Read(char* buffer, size_t most) = 0;
    virtual std::string Error() const { return std::string(); }
};

class CTextSource : public CByteSource {
public:
    explicit CTextSource(std::string_view text) : text(text) { }
    size_t Read(char* buffer, size_t most) override;

private:
    std::string_view text;
};

class CFileSource : public CByteSource {
public:
    // Refuses anything but a regular file before a byte is read, as ReadFileBytes
    // does (a folder gives EISDIR, a device or FIFO EINVAL); errno tells why.
    FileResult Open(const std::string& path);
    size_t Read(char* buffer, size_t most) override;
    std::string Error() const override { return error; }
    // The size seen at Open.
    size_t Size() const { return size; }

private:
    CFileDescriptor file;
    size_t size = 0;
    size_t left = 0;  // of the size seen at Open
    std::string error;
};

class CStreamSource : public CByteSource {
public:
    CStreamSource(std::istream& in, size_t limit, std::string limitError)
        : in(in), left(limit), limitError(std::move(limitError))
    {
    }
    size_t Read(char* buffer, size_t most) override;
    std::string Error() const override { return error; }

private:
    std::istream& in;
    size_t left;
    std::string limitError;
    std::string error;
};

// Another source, telling how far it has been read before each chunk; a report
// that answers false (the user cancelled) ends the input.
class CWatchedSource : public CByteSource {
public:
    CWatchedSource(CByteSource& source, size_t size, std::function<bool(double)> report)
        : source(source), size(size), report(std::move(report))
    {
    }
    size_t Read(char* buffer, size_t most) override;
    std::string Error() const override { return cancelled ? "cancelled" : source.Error(); }
    bool Cancelled() const { return cancelled; }

private:
    CByteSource& source;
    size_t size;
    std::function<bool(double)> report;
    size_t done = 0;
    bool cancelled = false;
};
