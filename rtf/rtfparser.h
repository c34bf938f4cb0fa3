// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF parser: reads RTF from its opening brace and tells a sink what a reader shows of it.
// Neither deep nesting nor damaged input can exhaust the C++ stack, and nothing outside the
// bytes is loaded: field instructions and object data are dropped, their shown results kept.
#pragma once

#include <cstddef>
#include <string_view>

class IRtfSink;

// What a reader says of input that FindRtfStart does not accept.
inline constexpr char kNotRtfMessage[] = "The file is not a Rich Text Format document.";

// Where "{\rtf" starts, after blanks and perhaps a UTF-8 byte order mark; npos when it does not.
std::size_t FindRtfStart(std::string_view input);

// Reads input from FindRtfStart's position to the end of the outermost group, or of the
// input when it is cut short, keeping what came before the cut.
void ParseRtf(std::string_view rtf, IRtfSink& sink);
