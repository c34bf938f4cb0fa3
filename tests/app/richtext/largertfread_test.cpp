// SPDX-License-Identifier: GPL-3.0-or-later
// A file large enough to be read while it goes into the document, in parts: what goes in is the
// file's text and formats as a whole read gives them, however the parts fall, and a read given
// up half way leaves nothing running.
#include "app/richtext/rtfreader.h"
#include "app/richtext/rtfwriter.h"
#include "app/richtext/textproperties.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// This is 5,242,880. The fill functions use it as a count of characters, and the test then asserts
// that the RTF is longer than that in bytes.
constexpr int kBytes = 5 << 20;  // past what is read at once

struct LargeCase {
    const char* name;
    std::function<void(QTextCursor&)> fill;
    bool grouped;  // a text of this many paragraphs goes in groups
};

QTextCharFormat Bold()
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    return bold;
}

const std::vector<LargeCase>& Cases()
{
    static const std::vector<LargeCase> cases = {
        {"report_lines",
         [](QTextCursor& c) {
             for (int i = 0; c.position() < kBytes; ++i) {
                 if (i > 0)
                     c.insertBlock();
                 c.insertText(i % 300 == 0 ? QString() : QStringLiteral("  Spell %1 (Type: Arcane)").arg(i));
             }
         },
         true},
        {"formats_line_breaks_and_empty_paragraphs",
         [](QTextCursor& c) {
             QTextCharFormat large;
             large.setFontPointSize(22);
             for (int i = 0; c.position() < kBytes; ++i) {
                 if (i > 0)
                     c.insertBlock(QTextBlockFormat(), i % 97 == 5 ? large : QTextCharFormat());
                 if (i % 97 == 5)
                     continue;
                 c.insertText(QStringLiteral("Line %1 ").arg(i), QTextCharFormat());
                 if (i % 10 == 3)
                     c.insertText(QStringLiteral("bold"), Bold());
                 if (i % 500 == 7)
                     c.insertText(QStringLiteral("broken") + QChar(QChar::LineSeparator) + QStringLiteral("here"),
                                  QTextCharFormat());
             }
         },
         true},
        {"few_long_paragraphs",
         [](QTextCursor& c) {
             // Each paragraph has 10,000 characters, so 525 of them pass the limit, and so few are
             // expected to keep a block each.
             const QString words = QStringLiteral("word ").repeated(2000);
             for (int i = 0; c.position() < kBytes; ++i) {
                 if (i > 0)
                     c.insertBlock();
                 c.insertText(words, i % 2 ? Bold() : QTextCharFormat());
             }
         },
         false},
    };
    return cases;
}

// One entry for each block, false where the property is not set. Two equal results mean as many
// blocks in both documents and the same ones marked, so the groups were not cut differently where
// a part ended.
std::vector<bool> ParagraphEndsOfGroups(const QTextDocument& text)
{
    std::vector<bool> grouped;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        grouped.push_back(block.charFormat().boolProperty(TextProperties::kGrouped));
    return grouped;
}

TEST(LargeRtfRead, ReadInPartsTheTextIsTheWholeFile)
{
    for (const LargeCase& large : Cases()) {
        SCOPED_TRACE(large.name);
        QTextDocument original;
        QTextCursor cursor(&original);
        large.fill(cursor);
        const QByteArray written = WriteRtf(original);
        ASSERT_GT(written.size(), kBytes);

        QTextDocument whole;
        ASSERT_TRUE(ReadRtf(written, whole).ok);
        QTextDocument inParts;
        // Declared after the document it fills, so it is destroyed first. It may stay null when
        // nothing is left to read, which is why the loop tests it before each call; a true result
        // from FillFor ends the loop.
        std::unique_ptr<CRtfFill> rest;
        ASSERT_TRUE(ReadRtfStart(written, inParts, rest).ok);
        // What the first part leaves, a millisecond at a time.
        while (rest && !rest->FillFor(std::chrono::milliseconds(1))) { }
        for (const QTextDocument* read : {&whole, &inParts}) {
            EXPECT_EQ(read->toPlainText(), original.toPlainText());
            // Writing the text again must give the very bytes that were read, which also checks
            // the formats that plain text does not show.
            EXPECT_EQ(WriteRtf(*read), written);
            if (large.grouped)
                EXPECT_LT(read->blockCount(), original.blockCount() / 10) << "the paragraphs are read in groups";
            else
                EXPECT_EQ(read->blockCount(), original.blockCount());
        }
        EXPECT_EQ(ParagraphEndsOfGroups(inParts), ParagraphEndsOfGroups(whole));
    }
}

TEST(LargeRtfRead, AReadGivenUpHalfWayEndsAndLeavesWhatWentIn)
{
    // The expected text grows along with the file. RTF readers skip the bare line ends, so only
    // \par ends a paragraph, and each one is a newline in toPlainText().
    QByteArray written = "{\\rtf1 ";
    QString text;
    for (int i = 0; written.size() < 4 * kBytes; ++i) {
        const QByteArray line = "Line " + QByteArray::number(i);
        written += line + "\\par\r\n";
        text += QString::fromLatin1(line) + QLatin1Char('\n');
    }
    written += "}";
    // With 0 the read is given up straight after its first part, before any call to FillFor.
    for (const int partsBeforeGivingUp : {0, 1, 5}) {
        SCOPED_TRACE(partsBeforeGivingUp);
        QTextDocument read;
        std::unique_ptr<CRtfFill> rest;
        ASSERT_TRUE(ReadRtfStart(written, read, rest).ok);
        ASSERT_NE(rest, nullptr) << "a file this long goes in in parts";
        for (int i = 0; i < partsBeforeGivingUp; ++i)
            rest->FillFor(std::chrono::milliseconds(1));
        // Destroying the fill is what gives up the read; the document outlives it and keeps its
        // text.
        rest.reset();
        EXPECT_TRUE(text.startsWith(read.toPlainText()));
        // An empty text would pass the check above, being the start of any other. An empty
        // document counts 1 character, so more than 1 shows that something went in.
        EXPECT_GT(read.characterCount(), 1);
    }
}

}  // namespace
