// SPDX-License-Identifier: GPL-3.0-or-later
// Holding text in memory, then in an unnamed temporary file.
#include "importing/spilledtext.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A file that has no name from the start where the file system allows, else one
// whose name goes at once; either way it vanishes with the process.
CFileDescriptor TemporaryFile()
{
    const char* folder = std::getenv("TMPDIR");
    const std::string where = folder && *folder ? folder : "/tmp";
    // O_TMPFILE takes a folder, not a file name, and fails where the file system doesn't support
    // it; the named file below is then tried.
    CFileDescriptor file(open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (file.IsOpen())
        return file;
    std::string name = where + "/zellomir-import-XXXXXX";
    // mkostemp writes the chosen name over the X's in place, so unlink gets the real one; the open
    // descriptor keeps the data reachable.
    file = CFileDescriptor(mkostemp(name.data(), O_CLOEXEC));
    if (file.IsOpen())
        unlink(name.c_str());
    return file;
}

}  // namespace

// Once error is set, each later call is refused, so no text can follow a gap.
bool CSpilledText::Append(std::string_view text)
{
    if (!error.empty())
        return false;
    held.append(text);
    size += text.size();
    // Reaching the bound is enough to spill: with a bound of 10, 9 held bytes stay and a tenth
    // sends all 10 to the file.
    return held.size() < bound || Spill();
}

bool CSpilledText::Spill()
{
    if (!file.IsOpen()) {
        file = TemporaryFile();
        if (!file.IsOpen()) {
            error = std::string("cannot make a temporary file: ") + std::strerror(errno);
            return false;
        }
    }
    const char* data = held.data();
    size_t left = held.size();
    while (left > 0) {
        // A write may be partial: if 10 of 30 bytes go out, the next pass writes the other 20 at
        // an offset 10 further on.
        const ssize_t written = pwrite(file.Get(), data, left, static_cast<off_t>(inFile));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0) {
            error = std::string("cannot write a temporary file: ") + std::strerror(errno);
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
        inFile += static_cast<size_t>(written);
    }
    held.clear();
    return true;
}

bool CSpilledText::ForEachPiece(const std::function<bool(std::string_view)>& put)
{
    if (!error.empty())
        return false;
    char chunk[65536];
    for (size_t at = 0; at < inFile;) {
        const ssize_t got = pread(file.Get(), chunk, std::min(sizeof chunk, inFile - at), static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = std::string("cannot read a temporary file: ") + (got < 0 ? std::strerror(errno) : "it ended early");
            return false;
        }
        // A refusal by put leaves error empty, which tells it from a failed read.
        if (!put(std::string_view(chunk, static_cast<size_t>(got))))
            return false;
        at += static_cast<size_t>(got);
    }
    // Spill empties held completely, so what is in it now was appended after everything in the
    // file and goes last.
    return held.empty() || put(held);
}
