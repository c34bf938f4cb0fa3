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
        "",
        bom,
        "a\nb\n",
        "a\r\nb\r\n",
        "a\r\nb\nc\r\n",
        "a\nb",
        "\n",
        "\n\n\r\n",
        "a\rb\n",
        "a\r\r\n",
        "a\r",
        bom + "\nx",
        bom + bom + "a",
        "a\n" + bom + "b",
        "\xEF\xBBx\n",
        std::string("a\0b\n\0\nc", 8),
        "\r",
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

// Split after any of its line breaks, a text reads as the same lines: the part
// after the break keeps a byte-order mark that begins it as text.
TEST(TextLines, ContinuingAfterALineBreakGivesTheRestOfTheLines)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string texts[] = {
        bom + "a\r\n" + bom + "b\n" + bom + "\r\nc",
        "a\n\n\r\n" + bom,
        "a\r\nb\r\n",
        "\n" + bom + bom + "x\r",
    };
    for (const std::string& text : texts) {
        for (size_t cut = 0; cut < text.size(); ++cut) {
            if (text[cut] != '\n')
                continue;
            SCOPED_TRACE(testing::PrintToString(text) + " cut after " + std::to_string(cut));
            const std::string_view bytes(text);
            std::vector<std::string> viewed;
            CTextLines head(bytes.substr(0, cut + 1));
            for (std::string_view line; head.Next(line);)
                viewed.emplace_back(line);
            CTextLines tail = CTextLines::Continuing(bytes.substr(cut + 1));
            for (std::string_view line; tail.Next(line);)
                viewed.emplace_back(line);
            EXPECT_EQ(viewed, SplitTextLines(text));
        }
    }
}

}  // namespace
