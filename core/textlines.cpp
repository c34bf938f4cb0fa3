// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting at line feeds with memchr, which reads a long file at memory speed.
#include "core/textlines.h"

#include <cstring>

namespace {

// Cuts lines one at a time off the front of the unread rest without copying, so the caller's bytes
// must stay in place while the object or its lines are in use.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CTextLines::CTextLines(std::string_view bytes) : rest(bytes)
{
    if (rest.substr(0, byteOrderMark.size()) == byteOrderMark)
        rest.remove_prefix(byteOrderMark.size());
}

CTextLines CTextLines::Continuing(std::string_view bytes)
{
    CTextLines lines;
    lines.rest = bytes;
    return lines;
}

CTextLines CTextLines::OfPiece(std::string_view piece, size_t index)
{
    return index == 0 ? CTextLines(piece) : Continuing(piece);
}

bool CTextLines::Next(std::string_view& line)
{
    if (rest.empty())
        return false;
    const void* feed = std::memchr(rest.data(), '\n', rest.size());
    if (!feed) {
        line = rest;
        rest = std::string_view();
        return true;
    }
    const size_t end = static_cast<size_t>(static_cast<const char*>(feed) - rest.data());
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    // Only a line ended by a feed gets here, so a CR that ends an unbroken last line stays in it.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return true;
}
