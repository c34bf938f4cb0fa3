// Plain byte files: reading a text file into lines, and replacing a file so that
// a failure at any point leaves the old file whole. No framework, only POSIX.
#pragma once

#include "core/services.h"

#include <string>
#include <string_view>
#include <vector>

// Reads the whole file. On failure errno tells why (a folder gives EISDIR).
FileResult ReadFileBytes(const std::string& path, std::string& bytes);

// Lines without their breaks: LF ends a line and a CR just before it is dropped;
// a last line without a break counts; a UTF-8 byte-order mark at the very start
// is not part of the first line. Empty input gives no lines. NUL bytes are kept.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// ReadFileBytes, then SplitTextLines; lines is left alone on failure.
FileResult ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// Writes bytes to a temporary file beside the target, flushes it to disk and
// renames it over the target. A symbolic link is followed, so its final target
// is replaced and the link stays; the old file's permission bits are kept (a new
// file gets 0666 less the umask). Returns CannotOpen when the temporary file
// cannot be created and WriteFailed for any later failure; either way the old
// file is untouched, no temporary file is left, and errno tells why.
FileResult ReplaceFileAtomically(const std::string& path, const std::string& bytes);
