// SPDX-License-Identifier: GPL-3.0-or-later
// CTextLines: the views of a file's lines are exactly the lines that
// SplitTextLines copies out, by the same rules for breaks and the byte-order mark.
#include "core/textlines.h"

#include "core/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextLines, ViewsTheLinesThatSplitTextLinesGives)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string cases[] = {
        "",           bom,          "a\nb\n",     "a\r\nb\r\n",          "a\r\nb\nc\r\n", "a\nb",
        "\n",         "\n\n\r\n",   "a\rb\n",     "a\r\r\n",             "a\r",           bom + "\nx",
        bom + bom + "a", "a\n" + bom + "b", "\xEF\xBBx\n", std::string("a\0b\n\0\nc", 8), "\r",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        std::vector<std::string> viewed;
        CTextLines lines(bytes);
        for (std::string_view line; lines.Next(line);) {
            EXPECT_GE(line.data(), bytes.data());
            EXPECT_LE(line.data() + line.size(), bytes.data() + bytes.size());
            viewed.emplace_back(line);
        }
        EXPECT_EQ(viewed, SplitTextLines(bytes));
    }
}

}  // namespace
