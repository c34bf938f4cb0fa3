// SPDX-License-Identifier: GPL-3.0-or-later
// Which fonts our PDF writer takes from Qt: TrueType and named CFF outlines, and
// only where the font's licence lets a document embed it, as Qt's own engine
// decides; the rest stays with that engine.
#include "app/printing/shapingfont.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRawFont>

namespace {

QByteArray FontFile(const char* path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The font file with the embedding permissions of its OS/2 table set.
QByteArray WithEmbedding(QByteArray font, uint16_t permissions)
{
    const auto read = [&font](int at, int bytes) {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | uint8_t(font[at + i]);
        return value;
    };
    const int tables = int(read(4, 2));
    for (int i = 0; i < tables; ++i) {
        const int entry = 12 + 16 * i;
        if (font.mid(entry, 4) == "OS/2") {
            const int at = int(read(entry + 8, 4)) + 8;
            font[at] = char(permissions >> 8);
            font[at + 1] = char(permissions & 0xFF);
        }
    }
    return font;
}

struct FontCase {
    const char* name;
    const char* path;
    uint16_t embedding;  // the OS/2 table's permissions
    bool taken;
    CShapingFont::Outlines outlines;
};

const FontCase fontCases[] = {
    {"truetype_installable", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, true,
     CShapingFont::Outlines::TrueType},
    {"truetype_editable", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 8, true, CShapingFont::Outlines::TrueType},
    {"truetype_print_and_preview", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 4, true,
     CShapingFont::Outlines::TrueType},
    {"truetype_restricted", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 2, false,
     CShapingFont::Outlines::TrueType},
    {"truetype_bitmaps_only", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0x200, false,
     CShapingFont::Outlines::TrueType},
    {"cff_installable", "/usr/share/fonts/opentype/stix-word/STIX-Regular.otf", 0, true, CShapingFont::Outlines::Cff},
    {"cff_restricted", "/usr/share/fonts/opentype/stix-word/STIX-Regular.otf", 2, false, CShapingFont::Outlines::Cff},
    {"cff_bitmaps_only", "/usr/share/fonts/opentype/stix-word/STIX-Regular.otf", 0x208, false,
     CShapingFont::Outlines::Cff},
    {"cff_cid_keyed", ZELLOMIR_TEST_DATA "/fonts/NotoSansCJKjp-Subset.otf", 0, true, CShapingFont::Outlines::Cff},
    {"cff_cid_keyed_restricted", ZELLOMIR_TEST_DATA "/fonts/NotoSansCJKjp-Subset.otf", 2, false,
     CShapingFont::Outlines::Cff},
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

class ShapingFontTest : public testing::TestWithParam<FontCase> { };

TEST_P(ShapingFontTest, TakesTheOutlinesItCanEmbedAsTheLicenceAllows)
{
    const FontCase& c = GetParam();
    const QByteArray file = FontFile(c.path);
    ASSERT_FALSE(file.isEmpty()) << c.path;
    const QRawFont raw(WithEmbedding(file, c.embedding), 10);
    ASSERT_TRUE(raw.isValid());
    const std::unique_ptr<CShapingFont> font = CShapingFont::Create(raw);
    ASSERT_EQ(font != nullptr, c.taken);
    if (!font)
        return;
    EXPECT_EQ(font->OutlineKind(), c.outlines);
    // What is embedded holds the glyphs of the text, under their own ids.
    std::vector<CShapingFont::Glyph> glyphs;
    font->Shape(u"Office", glyphs);
    ASSERT_EQ(glyphs.size(), 4u);  // O, the ffi ligature, c, e
    std::vector<uint32_t> ids;
    for (const CShapingFont::Glyph& glyph : glyphs)
        ids.push_back(glyph.id);
    const QByteArray subset = font->Subset(ids);
    EXPECT_GT(subset.size(), 0);
    EXPECT_LT(subset.size(), file.size() / 3);
    if (c.outlines == CShapingFont::Outlines::Cff)
        EXPECT_EQ(subset.left(1), QByteArray(1, '\1'));  // a bare CFF font, version 1
    else
        EXPECT_EQ(subset.left(4), QByteArray("\0\1\0\0", 4));  // a TrueType font
}

INSTANTIATE_TEST_SUITE_P(Fonts, ShapingFontTest, testing::ValuesIn(fontCases),
                         [](const testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

}  // namespace
