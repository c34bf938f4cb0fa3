// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print in the shown window prints every kind of text as Qt's own document
// layout and print engine print it: page for page the same pixels, and the text
// read back gives the letters that were printed. Texts that our PDF writer cannot
// draw as Qt would (other directions, tabs, other fonts, hyphens at a break, long
// clusters) go to Qt's engine; the rest stay with the writer, which is far faster.
// In a long text, the pages the writer can draw stay with it even when another
// page goes to Qt's engine.
#include "guisupport/printcomparison.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct TextCase {
    const char* name;
    QString text;
    bool ours;  // whether our writer, not Qt's engine, prints it
    // Read back in another order than printed (text set in columns by tabs,
    // marks stacked high above their letter), so only which letters came back
    // can be compared.
    bool otherOrder = false;
    void (*format)(QTextDocument&) = nullptr;  // formatting after the text is typed
    bool qts = !ours;                          // whether Qt's engine prints some of it
};

// The first word in bold.
void BoldFirstWord(QTextDocument& text)
{
    QTextCursor first(&text);
    first.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    first.mergeCharFormat(bold);
}

QString Repeated(const QString& line, int times)
{
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

std::vector<TextCase> Cases()
{
    // Each mark of its own: a reader drops a mark drawn twice in one place.
    QString marks;
    for (char16_t mark = 0x300; mark < 0x300 + 63; ++mark)
        marks += QChar(mark);
    return {
        {"accents", Repeated(QString::fromUtf8("Naïve café, déjà vu: Ångström Øre Œuvre ÿ"), 80), true},
        {"greek", Repeated(QString::fromUtf8("Ωμέγα Θάλασσα, ἀρχή καὶ τέλος"), 80), true},
        {"cyrillic", Repeated(QString::fromUtf8("Привет мир, Ёлка и щука — Їжак"), 80), true},
        {"ligatures_and_kerning", Repeated(QStringLiteral("Office affluent fifth: AVATAR Tea Wave"), 80), true},
        {"no_break_spaces", Repeated(QString::fromUtf8("Level\u00A01: Magic\u00A0Missile\u00A0(PHB)"), 80), true},
        {"long_words", Repeated(QString(300, QLatin1Char('w')) + QStringLiteral(" end"), 12), true},
        {"empty_lines", QStringLiteral("First\n\n\nAfter three\n\n") + Repeated(QStringLiteral("Line"), 60), true},
        {"right_to_left_inside_a_line",
         Repeated(QString::fromUtf8("Wall of fire (Hebrew אש בוערת, Arabic نار) pg. 3"), 40), false},
        {"tabs", Repeated(QStringLiteral("Fireball\t3\t241\tPHB"), 60), false, true},
        // Qt's engine draws these ligatures, which still copy back as their letters.
        {"ligatures_beside_a_tab", Repeated(QStringLiteral("Office affluent fifth\tpage 3"), 60), false, true},
        {"chinese", Repeated(QString::fromUtf8("Fireball 火球术 中文 page 3"), 60), false},
        {"letters_the_font_lacks", Repeated(QString::fromUtf8("Serif only \u1D25\u1D6B letters"), 60), false},
        {"emoji", Repeated(QString::fromUtf8("Smile \U0001F600 and \u263A done"), 60), true},
        {"soft_hyphens_at_a_break",
         Repeated(QString::fromUtf8("Anti\u00ADdis\u00ADestab\u00ADlish\u00ADment\u00ADarian\u00ADism ").repeated(6),
                  10),
         false},
        {"a_letter_with_many_marks", Repeated(QStringLiteral("Mark a") + marks + QStringLiteral(" done"), 10), false,
         true},
        // Their first pages go to Qt's engine, the other twelve to our writer.
        {"a_bold_word_on_top_of_long_plain_text",
         Repeated(QStringLiteral("Level 1: Magic Missile (Type: Arcane; Source: PHB, pg. 12)"), 700), true, false,
         BoldFirstWord, true},
        {"a_tab_on_top_of_long_plain_text",
         QStringLiteral("Fireball\t3\t241\tPHB\n") +
             Repeated(QStringLiteral("Level 1: Magic Missile (Type: Arcane; Source: PHB, pg. 12)"), 700),
         true, true, nullptr, true},
    };
}

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class PrintExactnessTest : public testing::TestWithParam<TextCase> { };

TEST_P(PrintExactnessTest, FilePrintGivesQtsPagesAndTheLettersBack)
{
    const TextCase& c = GetParam();
    CShownMainFrame shown;
    ASSERT_TRUE(shown.Show());
    const PrintedBesideQt printed = PrintBesideQt(shown, c.text, c.format);

    EXPECT_EQ(DrawnByOurWriter(printed.ours), c.ours) << RunTool({"pdffonts", printed.ours}).toStdString();
    EXPECT_EQ(DrawnByQtsEngine(printed.ours), c.qts) << RunTool({"pdffonts", printed.ours}).toStdString();
    EXPECT_EQ(ToolComplaints({"pdfinfo", printed.ours}), QString());
    ExpectSamePages(printed);
    EXPECT_EQ(ToolComplaints({"pdftotext", printed.ours, "/dev/null"}), QString());
    // The letters themselves, not a ligature's compatibility character.
    QString readBack = Letters(RunTool({"pdftotext", printed.ours, "-"}));
    QString letters = Letters(c.text);
    if (c.otherOrder) {
        std::sort(readBack.begin(), readBack.end());
        std::sort(letters.begin(), letters.end());
    }
    EXPECT_EQ(readBack.toStdString(), letters.toStdString());
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfText, PrintExactnessTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
