// SPDX-License-Identifier: GPL-3.0-or-later
// Plain byte files: reading a text file into lines, and replacing a file so that
// a failure at any point leaves the old file whole. No framework, only POSIX.
#pragma once

#include "core/services.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reads the whole of a regular file. Anything else is refused with CannotOpen
// before a byte is read, without waiting on it: a folder gives EISDIR, a device,
// FIFO or socket EINVAL. On any failure errno tells why.
FileResult ReadFileBytes(const std::string& path, std::string& bytes);

// Lines without their breaks: LF ends a line and a CR just before it is dropped;
// a last line without a break counts; a UTF-8 byte-order mark at the very start
// is not part of the first line. Empty input gives no lines. NUL bytes are kept.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// ReadFileBytes, then SplitTextLines; lines is left alone on failure.
FileResult ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// As ReadFileBytes, with the bytes in pieces of about a mebibyte, smaller ones down
// to 16 KiB in the file's last mebibyte, each ending just after a line feed except
// the last, so that a reader can take the lines piece by piece and free each piece
// behind it: a large file then never stands in memory twice, once as bytes and once
// as what was made of them. No file gives no pieces; pieces is left alone on failure.
FileResult ReadTextPieces(const std::string& path, std::vector<std::string>& pieces);

// Writes bytes to a new file beside the target, flushes it to disk and renames
// it over the target; the new file has no name until it is complete wherever
// the file system allows, so a save that is killed leaves nothing behind.
// Symbolic links are followed as CResolvedPath does, so the final target is
// replaced and the links stay. The old file keeps its owner, group and mode (a
// new file gets 0666 less the umask); where a new file could not keep them, or
// the old one has other names, the old file is written in place behind a copy
// of its old text (left beside it only when a failed write could not put the
// old text back, or the save was killed while writing). A file that an ordinary
// open for writing would refuse is refused. Returns CannotOpen when nothing was
// begun and WriteFailed for any later failure; either way the old file holds
// its old text, nothing is left beside it, and errno tells why.
FileResult ReplaceFileAtomically(const std::string& path, const std::string& bytes);

// As ReplaceFileAtomically, except that a device, FIFO or socket that path names
// is written, as a shell's redirection would write it, not replaced.
FileResult WriteFileOrDevice(const std::string& path, const std::string& bytes);

// The text of a file handed over piece by piece, so that a large one need not
// stand in memory whole: the writer calls put with each piece in order, and
// returns false (put's false, or its own failure) when it cannot give them all.
using ContentWriter = std::function<bool(const std::function<bool(std::string_view)>& put)>;

// ReplaceFileAtomically and WriteFileOrDevice with the text from a writer; a
// writer that fails is a failed write, and the old file keeps its text.
FileResult ReplaceFileAtomically(const std::string& path, const ContentWriter& content);
FileResult WriteFileOrDevice(const std::string& path, const ContentWriter& content);
