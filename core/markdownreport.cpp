// SPDX-License-Identifier: GPL-3.0-or-later
// Report lines into Markdown.
#include "core/markdownreport.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view headerStart = "Level ";

}  // namespace

std::string MarkdownEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (std::string_view("\\`*_[]<>#~|&").find(c) != std::string_view::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool IsReportHeader(std::string_view line)
{
    if (!line.starts_with(headerStart) || !line.ends_with(':'))
        return false;
    // A line that passes both tests has at least the seven characters of "Level :", so the
    // subtraction cannot wrap; "Level 12:" gives 9 - 6 - 1 = 2 characters, "12".
    const std::string_view number = line.substr(headerStart.size(), line.size() - headerStart.size() - 1);
    // all_of holds for an empty range, so "Level :" needs the separate test.
    return !number.empty() &&
        std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool IsPickLine(std::string_view line) { return line.starts_with("  "); }

void AppendMarkdownReportLine(std::string& markdown, std::string_view line)
{
    if (IsReportHeader(line)) {
        if (!markdown.empty())
            markdown += '\n';
        markdown += "## ";
        // Only the colon is dropped; what remains is "Level " and digits, which need no escaping.
        markdown += line.substr(0, line.size() - 1);
        markdown += "\n\n";
    } else if (IsPickLine(line)) {
        markdown += "- ";
        // IsPickLine has matched two leading spaces, so substr(2) cannot throw.
        markdown += MarkdownEscaped(line.substr(2));
        markdown += '\n';
    }
}
