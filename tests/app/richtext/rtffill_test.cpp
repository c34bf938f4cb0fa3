// SPDX-License-Identifier: GPL-3.0-or-later
// Collected RTF content put into a document by many small parts makes exactly the document
// that putting it in at once makes: the same blocks with the same formats, the same runs.
#include "app/richtext/rtfcontent.h"
#include "app/richtext/rtfwriter.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

QTextCharFormat Weight(int weight)
{
    QTextCharFormat format;
    format.setFontWeight(weight);
    return format;
}

QByteArray Png()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Bold switched on and off: in one paragraph too long for a block, in thousands of short
// paragraphs that go into groups, and around a picture and a line break.
CRtfContent BoldToggles(int paragraphs, int togglesEach, bool withPicture)
{
    CRtfContent content;
    const int normal = content.AddFormat(Weight(QFont::Normal));
    const int bold = content.AddFormat(Weight(QFont::Bold));
    for (int p = 0; p < paragraphs; ++p) {
        for (int t = 0; t < togglesEach; ++t) {
            content.AppendText(QStringLiteral("x"), normal);
            content.AppendText(QStringLiteral("y "), bold);
        }
        if (withPicture && p == paragraphs / 2) {
            content.AppendPicture(Png(), QStringLiteral("rtfpict:a"), QSizeF(30, 20), bold);
            content.AppendText(QStringLiteral("a") + QChar::LineSeparator + QStringLiteral("b"), normal);
        }
        content.EndParagraph(p % 2 ? bold : normal);
    }
    return content;
}

// Every block's format and every run's text and format, in order.
void ExpectSameDocument(const QTextDocument& expected, const QTextDocument& actual)
{
    ASSERT_EQ(expected.blockCount(), actual.blockCount());
    ASSERT_EQ(expected.toRawText(), actual.toRawText());
    for (QTextBlock want = expected.begin(), got = actual.begin(); want.isValid();
         want = want.next(), got = got.next()) {
        ASSERT_EQ(want.blockFormat(), got.blockFormat()) << "block " << want.blockNumber();
        ASSERT_EQ(want.charFormat(), got.charFormat()) << "block " << want.blockNumber();
        auto wantRun = want.begin();
        auto gotRun = got.begin();
        for (; !wantRun.atEnd() && !gotRun.atEnd(); ++wantRun, ++gotRun) {
            ASSERT_EQ(wantRun.fragment().text(), gotRun.fragment().text()) << "block " << want.blockNumber();
            ASSERT_EQ(wantRun.fragment().charFormat(), gotRun.fragment().charFormat())
                << "block " << want.blockNumber();
        }
        ASSERT_TRUE(wantRun.atEnd() && gotRun.atEnd()) << "block " << want.blockNumber();
    }
}

TEST(RtfFill, ByPartsMakesWhatAllAtOnceMakes)
{
    struct Case {
        const char* name;
        std::function<CRtfContent()> make;
    };
    const Case cases[] = {
        {"one paragraph of soft-broken blocks", [] { return BoldToggles(1, 3000, false); }},
        {"paragraph groups", [] { return BoldToggles(5000, 2, true); }},
        {"a few paragraphs and a picture", [] { return BoldToggles(3, 5, true); }},
        {"nothing", [] { return CRtfContent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument atOnce;
        CRtfFill(c.make(), atOnce).FillAll();

        QTextDocument byParts;
        CRtfFill fill(c.make(), byParts);
        int parts = 1;
        while (!fill.FillFor(std::chrono::nanoseconds(0)))
            ++parts;
        EXPECT_TRUE(fill.IsDone());
        if (c.make().RunCount() > 1000) {
            EXPECT_GT(parts, 2);
        }
        ExpectSameDocument(atOnce, byParts);
        EXPECT_EQ(WriteRtf(atOnce), WriteRtf(byParts));
        EXPECT_FALSE(byParts.isUndoAvailable());
    }
}

}  // namespace
