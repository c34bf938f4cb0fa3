// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print with a "Sans Serif" that fontconfig resolves to a font with CFF
// outlines (STIX, from Debian's fonts-stix): our PDF writer draws it as Qt's own
// document layout and print engine do, page for page, embeds the font's own CFF
// program cut down to the glyphs used, and the text read back gives the letters
// printed, a ligature's too ("Office", not "O" and the ffi ligature). Letters the
// font lacks still go to Qt's engine, whose ligatures copy back as letters too.
// A CJK font, whose CFF glyphs are numbered by character ids, is drawn by our
// writer as well.
#include "guisupport/printcomparison.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>
#include <QRegularExpression>

namespace {

// Set before the application starts, which reads the fonts set up once.
const bool cffSansSerif = qputenv("FONTCONFIG_FILE", ZELLOMIR_TEST_DATA "/fonts/cff-sans-serif.conf");

struct TextCase {
    const char* name;
    QString text;
    bool ours;                     // whether our writer, not Qt's engine, prints it
    const char* family = nullptr;  // the text's font, if not "Sans Serif"
};

QString Repeated(const QString& line, int times)
{
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

std::vector<TextCase> Cases()
{
    return {
        {"office", Repeated(QStringLiteral("Office of the Officer, officially"), 80), true},
        {"fi", Repeated(QStringLiteral("fifth finds a fig: Fireball, fiery"), 80), true},
        {"ffl", Repeated(QStringLiteral("affluent waffles baffled the scuffling"), 80), true},
        {"kerning", Repeated(QStringLiteral("AVATAR Tea Wave, Yoke of Vows"), 80), true},
        {"accents", Repeated(QString::fromUtf8("Naïve café, déjà vu: Ångström Øre Œuvre ÿ"), 80), true},
        {"greek", Repeated(QString::fromUtf8("Ωμέγα Θάλασσα, τέλος και ύδωρ"), 80), true},
        {"cyrillic", Repeated(QString::fromUtf8("Привет мир, Ёлка и щука — Їжак"), 80), true},
        {"all_at_once", Repeated(QString::fromUtf8("Office ffl fi: Ωμέγα Привет déjà"), 200), true},
        // Breathing marks STIX lacks come from another font.
        {"letters_the_font_lacks", Repeated(QString::fromUtf8("ἀρχή and Office"), 60), false},
        // CJK fonts number their CFF glyphs by character ids of their own.
        {"cid_keyed_cjk_font", Repeated(QString::fromUtf8("Office 火球术 中文: page 3, fifth affluent"), 80), true,
         "Noto Sans CJK JP"},
    };
}

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// A small CID-keyed font of the tests' own, added to the application's once it runs.
bool CidKeyedFontAdded()
{
    static const bool added =
        QFontDatabase::addApplicationFont(QStringLiteral(ZELLOMIR_TEST_DATA "/fonts/NotoSansCJKjp-Subset.otf")) >= 0;
    return added;
}

TEST(CffSansSerif, IsACffFont)
{
    ASSERT_TRUE(cffSansSerif);
    const QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("Sans Serif"), 10));
    EXPECT_EQ(font.familyName(), QStringLiteral("STIX"));
    EXPECT_FALSE(font.fontTable("CFF ").isEmpty());
    EXPECT_TRUE(font.fontTable("glyf").isEmpty());
}

class CffPrintTest : public testing::TestWithParam<TextCase> { };

TEST_P(CffPrintTest, FilePrintGivesQtsPagesAndTheLettersBack)
{
    const TextCase& c = GetParam();
    CShownMainFrame shown;
    ASSERT_TRUE(shown.Show());
    if (c.family) {
        ASSERT_TRUE(CidKeyedFontAdded());
        shown.frame.View()->document()->setDefaultFont(QFont(QString::fromUtf8(c.family), 10));
    }
    const PrintedBesideQt printed = PrintBesideQt(shown, c.text);

    const QString fonts = RunTool({"pdffonts", printed.ours});
    EXPECT_EQ(DrawnByOurWriter(printed.ours), c.ours) << fonts.toStdString();
    if (c.ours) {
        EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("ZLMRAA\\+\\S+\\s+CID Type 0C"))))
            << fonts.toStdString();
    }
    ExpectSamePages(printed);
    EXPECT_EQ(ToolComplaints({"pdftotext", printed.ours, "/dev/null"}), QString());
    // The letters themselves, not a ligature's compatibility character, whichever engine drew them.
    EXPECT_EQ(Letters(RunTool({"pdftotext", printed.ours, "-"})).toStdString(), Letters(c.text).toStdString());
}

INSTANTIATE_TEST_SUITE_P(CffFont, CffPrintTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
