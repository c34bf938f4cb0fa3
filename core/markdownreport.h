// SPDX-License-Identifier: GPL-3.0-or-later
// A results report as Markdown, one line at a time: a "## Level N" heading for
// each "Level N:" line and a "- " list item for each pick line, its text with
// Markdown's special characters escaped so that a reader gives it back as it
// stands. The tool's --format markdown and the window's Export Results write
// a report's lines through this one writer.
#pragma once

#include <string>
#include <string_view>

// Each of \ ` * _ [ ] < > # ~ | & behind a backslash; an & left bare would start an entity
// such as &amp; or &copy;, which a reader shows as the character it names.
std::string MarkdownEscaped(std::string_view text);

// Whether a report line (without its line end) is one this writer takes: a
// "Level N:" header (N of one or more digits), or a pick line, which starts
// with two spaces.
bool IsReportHeader(std::string_view line);
bool IsPickLine(std::string_view line);

// Appends the Markdown of one report line: a header as its heading (after an
// empty line unless it comes first), a pick line as a list item. Other lines,
// such as the empty line that ends a level's block, add nothing.
void AppendMarkdownReportLine(std::string& markdown, std::string_view line);
