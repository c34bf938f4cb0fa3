// SPDX-License-Identifier: GPL-3.0-or-later
// Reading RTF: the constructs that word processors write, files made by real ones, pictures,
// and input that is damaged, hostile or not RTF at all.
#include "app/richtext/rtfreader.h"
#include "app/richtext/rtftestsupport.h"
#include "app/richtext/rtfwriter.h"
#include "app/richtext/textproperties.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QImageWriter>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

#include <random>

namespace {

// ReadRtf must give this text word for word when it refuses its input, so a change to the message
// there has to be made here too.
const QString kNotRtf = QStringLiteral("The file is not a Rich Text Format document.");

// The paragraphs exactly as the document holds them (line separators and no-break spaces kept).
QStringList Paragraphs(const QTextDocument& document)
{
    QStringList paragraphs;
    // A block is taken for a paragraph here. That holds for the short texts read in these tests,
    // but not for long ones, whose paragraphs are kept several to a block.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    return paragraphs;
}

// The image is null when the document keeps a picture's data undecoded. The size shown is taken
// from the text's image format, so it can differ from the image's own size in pixels.
struct Picture {
    QImage image;
    QSizeF shown;
};

std::vector<Picture> Pictures(const QTextDocument& document)
{
    std::vector<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat())
                continue;
            const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
            // Equal images that follow each other directly are merged by Qt into one fragment,
            // with one object character for each. Counting the characters rather than the fragment
            // finds a picture that was read twice.
            for (int i = 0; i < it.fragment().length(); ++i) {
                pictures.push_back({PictureOf(document, format.name()), QSizeF(format.width(), format.height())});
            }
        }
    }
    return pictures;
}

// A failed read is reported with EXPECT, as googletest's ASSERT macros work only in functions that
// return void. The paragraphs are returned even then, so the caller's comparison fails as well.
QStringList Read(const QByteArray& rtf)
{
    QTextDocument document;
    const RtfReadResult result = ReadRtf(rtf, document);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return Paragraphs(document);
}

// PNG loses nothing, so a picture read back can be compared with its source pixel by pixel. The
// buffer writes into "bytes" and has to be opened before the image is saved.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// BMP data serves as a picture that can be decoded but is not in a form to be written back as it
// came, so the reader has to keep its bytes.
QByteArray Bmp(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// 4 x 3 pixels, each a different colour, the picture of the word processor fixtures too.
QImage FourByThree()
{
    const QRgb pixels[3][4] = {{0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00},
                               {0xff00ffff, 0xffff00ff, 0xff000000, 0xffffffff},
                               {0xff800000, 0xff008000, 0xff000080, 0xff808080}};
    QImage image(4, 3, QImage::Format_ARGB32);
    // The table is indexed row first, while setPixel takes x first. As the colours all differ and
    // the sides are unequal, a picture that came back mirrored, turned or with its channels
    // swapped would not compare equal.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, pixels[y][x]);
    }
    return image;
}

// One piece of RTF and the blocks it must give, in order. The name becomes part of the test's
// name, so it has to be unique in the list and use only letters, digits and underscores.
struct ConstructCase {
    const char* name;
    QByteArray rtf;
    QStringList paragraphs;
};

// googletest finds this overload by the argument's type and prints the case's name in its
// messages. Without it, it would print the bytes of the struct.
void PrintTo(const ConstructCase& c, std::ostream* out) { *out << c.name; }

class RtfReaderConstructs : public ::testing::TestWithParam<ConstructCase> { };

TEST_P(RtfReaderConstructs, GiveTheTextAWordProcessorShows) { EXPECT_EQ(Read(GetParam().rtf), GetParam().paragraphs); }

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

std::vector<ConstructCase> ConstructCases()
{
    // A last \par ends its paragraph and opens no other, so "a\par" is one paragraph and
    // "a\par\par" is two, the second empty. In the case with raw controls the string literal is
    // split after \x01, because C++ would otherwise read the c that follows as another hex digit.
    // The space after "\bin3" only ends the number; the three bytes dropped are "xyz".
    return {
        {"paragraph_and_line", R"({\rtf1 a\par b\line c})", {"a", U("b\u2028c")}},
        {"tab", R"({\rtf1 a\tab b})", {"a\tb"}},
        {"raw_line_breaks_mean_nothing", "{\\rtf1 a\r\nb\rc\nd}", {"abcd"}},
        {"backslash_newline_is_paragraph", "{\\rtf1 a\\\nb\\\r\nc}", {"a", "b", "c"}},
        {"raw_tab_and_controls",
         "{\\rtf1 a\tb\x01"
         "c}",
         {"a\tbc"}},
        {"delimiting_space_consumed", R"({\rtf1 \b bold\b0  two\tab  x})", {"bold two\t x"}},
        {"hex_windows_1252", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80\'9f\'81})", {U("café €Ÿ\u0081")}},
        {"raw_high_bytes_in_code_page", "{\\rtf1\\ansi caf\xe9}", {U("café")}},
        {"no_code_page_is_1252", R"({\rtf1 \'e9})", {U("é")}},
        {"code_page_1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", {U("При")}},
        {"code_page_1250", R"({\rtf1\ansi\ansicpg1250 \'8a\'e8})", {U("Šč")}},
        {"unknown_code_page_is_1252", R"({\rtf1\ansi\ansicpg99999 \'e9})", {U("é")}},
        {"double_byte_code_page_is_1252", R"({\rtf1\ansi\ansicpg932 \'e9})", {U("é")}},
        {"font_charset_chooses_code_page",
         R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1\'cf\f0\'cf})",
         {U("ПÏ")}},
        {"unicode_with_fallback", R"({\rtf1 \u233?x\u8364\'80y})", {U("éx€y")}},
        {"unicode_skip_zero", R"({\rtf1 \uc0\u233 x})", {U("éx")}},
        {"unicode_skip_two", R"({\rtf1 \uc2\u233\'e9\'e9x\u233 abx})", {U("éxéx")}},
        {"unicode_fallback_control_word", R"({\rtf1 \u8220\ldblquote x})", {U("“x")}},
        {"unicode_skip_is_per_group", R"({\rtf1 {\uc2 \u233 ab}\u233?c})", {U("ééc")}},
        {"unicode_skip_ends_at_brace", R"({\rtf1 \uc3\u233{x}})", {U("éx")}},
        {"negative_unicode", R"({\rtf1 \u-10179?\u-8704? \u-3?})", {U("😀 \uFFFD")}},
        {"surrogates_as_positive_numbers", R"({\rtf1 \uc0 \u55357\uc1 \u56832\'3f})", {U("😀")}},
        {"escaped_syntax", R"({\rtf1 \\ \{ \}})", {"\\ { }"}},
        {"control_symbols", R"({\rtf1 a\~b\-c\_d})", {U("a\u00A0b\u00ADc\u2011d")}},
        {"named_characters", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})", {U("—–•‘’“”")}},
        {"bad_hex_escape", R"({\rtf1 a\'zzb})", {"azzb"}},
        {"unknown_word_ignored", R"({\rtf1 a\unknownword b\unknown42 c})", {"abc"}},
        {"unknown_starred_destination_skipped", R"({\rtf1 a{\*\unknownthing secret {\b nested}}b})", {"ab"}},
        {"field_result_kept_instruction_dropped",
         R"({\rtf1 see {\field{\*\fldinst HYPERLINK "https://example.invalid/"}{\fldrslt shown}} here})",
         {"see shown here"}},
        {"unstarred_field_instruction_dropped",
         R"({\rtf1 {\field{\fldinst INCLUDEPICTURE "file:///etc/hostname" \\d}{\fldrslt pic}}})",
         {"pic"}},
        {"object_result_kept_data_dropped",
         R"({\rtf1 {\object\objemb{\*\objclass Paint.Picture}{\*\objdata 01050000}{\result kept}}})",
         {"kept"}},
        {"shape_result_kept", R"({\rtf1 {\shp{\*\shpinst{\sp{\sn name}{\sv value}}}{\shprslt result}}})", {"result"}},
        {"list_text_shown", R"({\rtf1 {\listtext 1.\tab}Item})", {"1.\tItem"}},
        {"unicode_pair_takes_unicode_copy", R"({\rtf1 {\upr{ansi copy}{\*\ud{unicode \u233?}}}})", {U("unicode é")}},
        {"hidden_text_dropped", R"({\rtf1 a{\v hidden}b\v c\v0 d})", {"abd"}},
        {"binary_in_skipped_group", "{\\rtf1 a{\\*\\foo \\bin4 {}\\{}b}", {"ab"}},
        {"binary_outside_picture_dropped", R"({\rtf1 a\bin3 xyzb})", {"ab"}},
        {"page_break_splits_paragraph", R"({\rtf1 a\page b\par\page c})", {"a", "b", "c"}},
        {"section_ends_paragraph", R"({\rtf1 a\sect b})", {"a", "b"}},
        {"table_cells_and_rows", R"({\rtf1 \trowd\cellx100\cellx200 a\cell b\cell\row c})", {"a\tb", "c"}},
        {"final_par_ends_last_paragraph", R"({\rtf1 a\par})", {"a"}},
        {"empty_last_paragraph", R"({\rtf1 a\par\par})", {"a", ""}},
        {"unterminated_last_paragraph", R"({\rtf1 a\par b})", {"a", "b"}},
        {"nothing", R"({\rtf1})", {""}},
        {"text_after_document_ignored", R"({\rtf1 a}b)", {"a"}},
        {"leading_blanks_and_byte_order_mark", "\xEF\xBB\xBF \r\n\t{\\rtf1 a}", {"a"}},
    };
}

INSTANTIATE_TEST_SUITE_P(Rtf, RtfReaderConstructs, ::testing::ValuesIn(ConstructCases()),
                         [](const ::testing::TestParamInfo<ConstructCase>& info) {
                             return std::string(info.param.name);
                         });

// An unknown destination is skipped because its \* says so. These words have to be known to the
// reader, as they may come without the star, and then nothing else marks their text as not for
// show.
TEST(RtfReader, SkipsTheDestinationsWordProcessorsKeepForThemselves)
{
    const char* const destinations[] = {"stylesheet",
                                        "info",
                                        "header",
                                        "footer",
                                        "headerl",
                                        "footerf",
                                        "listtable",
                                        "listoverridetable",
                                        "rsidtbl",
                                        "generator",
                                        "themedata",
                                        "colorschememapping",
                                        "latentstyles",
                                        "datastore",
                                        "xmlnstbl",
                                        "pgdsctbl",
                                        "fldinst",
                                        "nonshppict",
                                        "objdata",
                                        "footnote",
                                        "annotation",
                                        "bkmkstart",
                                        "userprops",
                                        "revtbl",
                                        "pn"};
    for (const char* destination : destinations) {
        SCOPED_TRACE(destination);
        const QByteArray name(destination);
        // The nested group and the \par check that skipping lasts until the destination's own
        // closing brace and makes no paragraph: "a" and "b" must end up side by side in one block.
        EXPECT_EQ(Read("{\\rtf1 a{\\" + name + " hidden {\\b text}\\par more}b}"), QStringList{"ab"});
        EXPECT_EQ(Read("{\\rtf1 a{\\*\\" + name + " hidden}b}"), QStringList{"ab"});
    }
}

// Runs of one paragraph, written as text and properties; unset properties are those after \plain.
struct FormatCase {
    const char* name;
    QByteArray body;
    std::vector<RunSummary> runs;
};

// Flags are letters in any order: b for bold, i for italic, u for underlined and s for struck, so
// "bi" is bold italic. The colour is "auto" where the text sets none, otherwise a name such as
// "#ff0000".
RunSummary MakeRun(const char* text, const char* family, double points, const char* flags = "",
                   const char* color = "auto")
{
    const std::string f(flags);
    return RunSummary{
        QString::fromUtf8(text),          QString::fromUtf8(family),        points,
        f.find('b') != std::string::npos, f.find('i') != std::string::npos, f.find('u') != std::string::npos,
        f.find('s') != std::string::npos, QString::fromUtf8(color)};
}

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class RtfReaderFormats : public ::testing::TestWithParam<FormatCase> { };

TEST_P(RtfReaderFormats, GiveTheRunsAWordProcessorShows)
{
    // The colour table starts with an empty entry, which is colour 0, the automatic one; red is
    // therefore 1 and green 2. The body is put before the closing brace, so it may set anything
    // except the fonts and colours themselves.
    const QByteArray rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Alpha;}{\f1\fswiss Beta;}})"
                           R"({\colortbl;\red255\green0\blue0;\red0\green128\blue0;})" +
        GetParam().body + "}";
    QTextDocument document;
    // A default font unlike anything in the RTF shows where a value came from. Runs have to be 12
    // points and in Alpha, the \deff0 font, not 9 points; only a font number missing from the
    // table falls back to this family.
    document.setDefaultFont(QFont(QStringLiteral("Default Family"), 9));
    ASSERT_TRUE(ReadRtf(rtf, document).ok);
    const auto paragraphs = Runs(document);
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(paragraphs[0], GetParam().runs);
}

std::vector<FormatCase> FormatCases()
{
    return {
        {"defaults", "a", {MakeRun("a", "Alpha", 12)}},
        {"bold_and_italic",
         R"(\b a\i b\b0 c\i0 d)",
         {MakeRun("a", "Alpha", 12, "b"), MakeRun("b", "Alpha", 12, "bi"), MakeRun("c", "Alpha", 12, "i"),
          MakeRun("d", "Alpha", 12)}},
        {"underline_styles",
         R"(\ul a\ulnone b\uldb c\ul0 d\ulwave e)",
         {MakeRun("a", "Alpha", 12, "u"), MakeRun("b", "Alpha", 12), MakeRun("c", "Alpha", 12, "u"),
          MakeRun("d", "Alpha", 12), MakeRun("e", "Alpha", 12, "u")}},
        {"strike",
         R"(\strike a\strike0 b\striked1 c)",
         {MakeRun("a", "Alpha", 12, "s"), MakeRun("b", "Alpha", 12), MakeRun("c", "Alpha", 12, "s")}},
        {"font_and_size",
         R"(\f1\fs40 a\f0\fs15 b\fs c)",
         {MakeRun("a", "Beta", 20), MakeRun("b", "Alpha", 7.5), MakeRun("c", "Alpha", 12)}},
        {"colours",
         R"(\cf1 a\cf2 b\cf0 c\cf9 d)",
         {MakeRun("a", "Alpha", 12, "", "#ff0000"), MakeRun("b", "Alpha", 12, "", "#008000"),
          MakeRun("cd", "Alpha", 12)}},
        {"groups_restore",
         R"(a{\b\cf1\f1 b}c)",
         {MakeRun("a", "Alpha", 12), MakeRun("b", "Beta", 12, "b", "#ff0000"), MakeRun("c", "Alpha", 12)}},
        {"plain_resets",
         R"(\f1\fs40\b\i\ul\strike\cf1 a\plain b)",
         {MakeRun("a", "Beta", 20, "bius", "#ff0000"), MakeRun("b", "Alpha", 12)}},
        {"pard_keeps_character_format", R"(\b a\pard b)", {MakeRun("ab", "Alpha", 12, "b")}},
        {"default_font_number", R"(\deff1\plain a)", {MakeRun("a", "Beta", 12)}},
        {"unknown_font_number", R"(\f7 a)", {MakeRun("a", "Default Family", 12)}},
        {"huge_size_clamped", R"(\fs99999999999999 a)", {MakeRun("a", "Alpha", 1638)}},
        {"formatting_in_unicode_fallback_ignored",
         R"(\u233{\b x}y)",
         {MakeRun("é", "Alpha", 12), MakeRun("x", "Alpha", 12, "b"), MakeRun("y", "Alpha", 12)}},
    };
}

INSTANTIATE_TEST_SUITE_P(Rtf, RtfReaderFormats, ::testing::ValuesIn(FormatCases()),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(RtfReader, FontsTheSystemLacksShowInTheViewsFontPastAFewAndKeepTheirNames)
{
    // Hundreds of fonts the system lacks, each used once, then one it has. Qt would ask the
    // font configuration about every missing name on the page it lays out.
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    constexpr int kMissing = 300;
    QByteArray table = "{\\rtf1{\\fonttbl";
    QByteArray text;
    QStringList expected;
    // The font table, the text and the expected names are built in step, so that font n is used by
    // exactly one run, the n-th. The installed font comes last, after 300 missing ones.
    for (int i = 0; i < kMissing; ++i) {
        const QByteArray number = QByteArray::number(i);
        table += "{\\f" + number + "\\fnil Missing Font " + number + ";}";
        text += "{\\f" + number + " x" + number + "}";
        expected << QStringLiteral("Missing Font %1").arg(i);
    }
    table += "{\\f" + QByteArray::number(kMissing) + "\\fswiss " + installed.toUtf8() + ";}}";
    text += "{\\f" + QByteArray::number(kMissing) + " last}";
    expected << installed;
    QTextDocument document;
    ASSERT_TRUE(ReadRtf(table + text + "}", document).ok);

    const auto fragments = [](const QTextDocument& read) {
        std::vector<QTextFragment> all;
        for (QTextBlock block = read.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                all.push_back(it.fragment());
        return all;
    };
    // Only the first family of a run is collected, the one asked for first when it is drawn. Fewer
    // than 100 different ones may be left of the 300 missing, yet the installed font must be among
    // them although it comes after the missing ones.
    QSet<QString> shown;
    for (const QTextFragment& fragment : fragments(document)) {
        if (fragment.charFormat().hasProperty(QTextFormat::FontFamilies))
            shown.insert(fragment.charFormat().fontFamilies().toStringList().value(0));
    }
    EXPECT_LT(shown.size(), kMissing / 3) << "the view is given every missing family";
    EXPECT_TRUE(shown.contains(installed));

    // Saved, every run keeps the family it came in.
    QTextDocument again;
    ASSERT_TRUE(ReadRtf(WriteRtf(document), again).ok);
    // The name is read from the property that holds the family as it came, not from the families
    // used for drawing, which many runs now share. Comparing whole lists also checks the order,
    // and that no two runs were merged.
    QStringList families;
    for (const QTextFragment& fragment : fragments(again))
        families << fragment.charFormat().stringProperty(TextProperties::kFamilyKey);
    EXPECT_EQ(families, expected);
}

TEST(RtfReader, FontTablesWithoutGroupsAndWithEscapedNames)
{
    // Entries without groups are told apart by their semicolons alone. The \panose group inside
    // the second name is left out, but the blanks on both sides of it stay, hence the two spaces
    // in the expected family.
    QTextDocument document;
    ASSERT_TRUE(
        ReadRtf(R"({\rtf1{\fonttbl\f0\fnil First;\f1\fnil Caf\'e9 {\*\panose 0000} Sans;}\f1 x})", document).ok);
    EXPECT_EQ(Runs(document)[0][0].family, U("Café  Sans"));
}

TEST(RtfReader, PicturesInEveryFormWordProcessorsWrite)
{
    const QImage image = FourByThree();
    const QByteArray png = Png(image);
    const QByteArray hex = png.toHex();
    // A case expects no picture, a picture decoded to the 4 x 3 image, or one whose data is kept
    // undecoded. A default-made size is empty, which stands for no picture.
    struct Case {
        const char* name;
        QByteArray rtf;
        QSizeF shown;       // empty: no picture expected
        bool kept = false;  // kept as it came, not decoded
    };
    // Goals are in twips, 15 to a pixel at 96 dots an inch: 600 by 450 is shown as 40 by 30.
    // Scaling is in percent, so a goal of 60 at 200 gives 4 * 2 = 8, and 45 at 50 gives 3 / 2 =
    // 1.5. Without a goal the picture's own size counts, and where neither that nor any other size
    // is known, 32 by 32.
    const Case cases[] = {
        {"hex_with_goal",
         "{\\rtf1 {\\pict\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450\r\n" + hex + "}}",
         {40, 30}},
        {"no_goal_is_own_size", "{\\rtf1 {\\pict\\pngblip " + hex + "}}", {4, 3}},
        {"scaled",
         "{\\rtf1 {\\pict\\picscalex200\\picscaley50\\picwgoal60\\pichgoal45\\pngblip " + hex + "}}",
         {8, 1.5}},
        {"binary",
         "{\\rtf1 {\\pict\\pngblip\\picwgoal150\\pichgoal150\\bin" + QByteArray::number(png.size()) + " " + png + "}}",
         {10, 10}},
        {"shape_picture_once",
         "{\\rtf1 {\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn wzName}{\\sv x}}}\\pngblip " + hex +
             "}}{\\nonshppict{\\pict\\wmetafile8 0100090000}}}",
         {4, 3}},
        {"metafile_kept", "{\\rtf1 {\\pict\\wmetafile8 010009000003}}", {32, 32}, true},
        {"png_that_names_no_kind", "{\\rtf1 {\\pict " + hex + "}}", {4, 3}},
        // Save would write a BMP as PNG, and lose one it cannot decode.
        {"bmp_that_names_no_kind_kept", "{\\rtf1 {\\pict\\picw4\\pich3 " + Bmp(image).toHex() + "}}", {4, 3}, true},
        {"damaged_data_kept", "{\\rtf1 {\\pict\\pngblip 89504e470d0a1a0a0000}}", {32, 32}, true},
        {"cut_off_by_the_end_dropped", "{\\rtf1 {\\pict\\wmetafile8 010009000003", {}},
        {"skipped_group_picture_dropped", "{\\rtf1 {\\*\\unknown{\\pict\\pngblip " + hex + "}}}", {}},
        {"hidden_picture_dropped", "{\\rtf1 {\\v{\\pict\\pngblip " + hex + "}}}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        ASSERT_TRUE(ReadRtf(c.rtf, document).ok);
        const std::vector<Picture> pictures = Pictures(document);
        // The loop goes on to the next case here, as the checks below read the first picture and
        // would have none.
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(pictures.empty());
            continue;
        }
        ASSERT_EQ(pictures.size(), 1u);
        // Data that is kept gives a null image but still has its place in the text and a size.
        // Decoded images are converted first, because QImage compares unequal when the pixel
        // formats differ in kind.
        if (c.kept)
            EXPECT_TRUE(pictures[0].image.isNull());
        else
            EXPECT_EQ(pictures[0].image.convertToFormat(QImage::Format_ARGB32), image);
        EXPECT_EQ(pictures[0].shown, c.shown);
    }
}

TEST(RtfReader, JpegPictures)
{
    // JPEG support comes to Qt as a plugin and may be absent, in which case the picture could be
    // neither made nor decoded here.
    if (!QImageWriter::supportedImageFormats().contains("jpeg"))
        GTEST_SKIP() << "no JPEG support in this Qt";
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPEG", 95));
    QTextDocument document;
    ASSERT_TRUE(ReadRtf("{\\rtf1 a{\\pict\\jpegblip\\picwgoal480\\pichgoal240 " + jpeg.toHex() + "}b}", document).ok);
    const std::vector<Picture> pictures = Pictures(document);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].image.size(), QSize(16, 8));
    EXPECT_EQ(pictures[0].shown, QSizeF(32, 16));
    // JPEG changes colours slightly, so one pixel in the middle is compared, within 8 of 200,
    // instead of the whole image. The goals of 480 and 240 twips make 32 by 16 pixels, twice the
    // image's own size.
    const QColor middle = pictures[0].image.pixelColor(8, 4);
    EXPECT_NEAR(middle.blue(), 200, 8);
    EXPECT_EQ(document.toPlainText(), U("a\uFFFCb"));
}

// Files written by real word processors; tests/data/rtf/README.md says how each was made.
QByteArray Fixture(const char* name)
{
    // ZELLOMIR_TEST_DATA must be a string literal given by the build, as it is joined to "/rtf/"
    // while compiling. If the file does not open, the result is empty, which ReadRtf refuses, so
    // the calling test fails as well.
    QFile file(QStringLiteral(ZELLOMIR_TEST_DATA "/rtf/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The first run whose whole text matches is returned, or nullptr. The pointer leads into the
// caller's vector, which therefore has to be kept in a variable for as long as the run is used.
const RunSummary* FindRun(const std::vector<std::vector<RunSummary>>& paragraphs, const QString& text)
{
    for (const auto& runs : paragraphs) {
        for (const RunSummary& run : runs) {
            if (run.text == text)
                return &run;
        }
    }
    return nullptr;
}

TEST(RtfReader, LibreOfficeFormattedDocument)
{
    QTextDocument document;
    ASSERT_TRUE(ReadRtf(Fixture("libreoffice_formatted.rtf"), document).ok);
    // Cells of a table row are joined by tabs into one paragraph, and a line break stays in its
    // paragraph as U+2028. The picture takes one object character, U+FFFC, in the text.
    EXPECT_EQ(Paragraphs(document),
              (QStringList{"Level 1:", "Bold italic underlined struck red", "Serif 18", U("Café € Ελληνικά 中文 😀"),
                           U("Picture: \uFFFC"), "Link: shown text", U("One\u2028Two"), "Cell A\tCell B",
                           "Cell C\tCell D", "End"}));
    const auto runs = Runs(document);
    const struct {
        const char* text;
        RunSummary expected;
    } checks[] = {
        {"Bold", MakeRun("Bold", "DejaVu Serif", 12, "b")},
        {"italic", MakeRun("italic", "DejaVu Serif", 12, "i")},
        {"underlined", MakeRun("underlined", "DejaVu Serif", 12, "u")},
        {"struck", MakeRun("struck", "DejaVu Serif", 12, "s")},
        {"red", MakeRun("red", "DejaVu Serif", 12, "", "#c00000")},
        {"Serif 18", MakeRun("Serif 18", "DejaVu Serif", 18)},
    };
    // The runs are looked up by their full text, so this also checks where formats begin and end:
    // a run cut in two or joined to its neighbour is not found, and the pointer check stops the
    // test before it is used.
    for (const auto& check : checks) {
        SCOPED_TRACE(check.text);
        const RunSummary* run = FindRun(runs, QString::fromUtf8(check.text));
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(*run, check.expected);
    }
    const std::vector<Picture> pictures = Pictures(document);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].image.convertToFormat(QImage::Format_ARGB32), FourByThree());
    EXPECT_EQ(pictures[0].shown, QSizeF(40, 30));
}

TEST(RtfReader, LibreOfficePlainText)
{
    EXPECT_EQ(Read(Fixture("libreoffice_plain.rtf")),
              (QStringList{"Level 1:", "Magic Missile\tPHB\t12", U("Café ½ € — “quoted”"), U("Кириллица"), "",
                           "Level 2:", "Web"}));
}

TEST(RtfReader, WordPadStyleDocument)
{
    QTextDocument document;
    ASSERT_TRUE(ReadRtf(Fixture("wordpad_style.rtf"), document).ok);
    EXPECT_EQ(Paragraphs(document),
              (QStringList{"Level 1:", U("Café crème brûlée € — 😀"), "Bold italic underlined struck red blue Arial 16",
                           U("Привет\ttab"), "", "Last line"}));
    const auto runs = Runs(document);
    // The first run fixes the base font and size. The blue run then has to differ from it in
    // family, size and colour at once, while for "Bold" only the weight is checked.
    EXPECT_EQ(runs[0][0], MakeRun("Level 1:", "Calibri", 11));
    const RunSummary* blue = FindRun(runs, QStringLiteral("blue Arial 16"));
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(*blue, MakeRun("blue Arial 16", "Arial", 16, "", "#0000ff"));
    const RunSummary* bold = FindRun(runs, QStringLiteral("Bold"));
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->bold);
}

TEST(RtfReader, RefusesWhatIsNotRtfAndLeavesTheDocumentAlone)
{
    // The start must be "{\rtf" in small letters, with nothing but blanks or a byte order mark
    // before it; a mark alone is not enough. The input with zero bytes is given its length, since
    // a plain literal would end at the first of them.
    const QByteArray inputs[] = {QByteArray(),
                                 "   \r\n\t ",
                                 "hello",
                                 "{\\rt",
                                 "{rtf1 a}",
                                 "{\\RTF1 a}",
                                 "\xEF\xBB\xBF",
                                 "%PDF-1.4\n",
                                 "<html><body>a</body></html>",
                                 QByteArray("{\0\\\0r\0t\0f\0", 10),
                                 "x{\\rtf1 a}"};
    for (const QByteArray& input : inputs) {
        SCOPED_TRACE(input.toStdString());
        QTextDocument document;
        // The document gets text, a picture with its resource and an undo history, so that a
        // refusal can be seen to leave all three. A reader that cleared the document before
        // checking the input would fail here.
        const QImage image = FourByThree();
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("kept.png")), image);
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("old text"));
        QTextImageFormat picture;
        picture.setName(QStringLiteral("kept.png"));
        cursor.insertImage(picture);
        const RtfReadResult result = ReadRtf(input, document);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, kNotRtf);
        EXPECT_EQ(document.toPlainText(), U("old text\uFFFC"));
        EXPECT_TRUE(document.isUndoAvailable());
        EXPECT_EQ(Pictures(document).size(), 1u);
    }
}

TEST(RtfReader, ReplacesContentPicturesAndUndoHistory)
{
    QTextDocument document;
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("old.png")), FourByThree());
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("old"));
    ASSERT_TRUE(document.isUndoAvailable());
    ASSERT_TRUE(ReadRtf(R"({\rtf1 new\par text})", document).ok);
    EXPECT_EQ(Paragraphs(document), (QStringList{"new", "text"}));
    // Reading empties the history, so undo cannot bring back the old text, but leaves undo
    // switched on for the edits that follow. The old picture's resource must go as well, not just
    // the character that showed it.
    EXPECT_FALSE(document.isUndoAvailable());
    EXPECT_TRUE(document.isUndoRedoEnabled());
    EXPECT_TRUE(document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("old.png"))).isNull());
}

struct DamageCase {
    const char* name;
    QByteArray rtf;
    const char* text;  // nullptr: any text will do, so long as reading ends
};

TEST(RtfReader, DamagedInputIsReadAsFarAsItGoes)
{
    // 100000 groups are opened and none is closed. A reader that called itself for each group
    // could run out of stack, so depth has to cost it memory elsewhere.
    std::string deepUnclosed = "{\\rtf1 ";
    deepUnclosed.append(100000, '{');
    deepUnclosed += "x";
    // Whatever is still open at the end counts as closed there. A \bin longer than the input takes
    // the rest and a negative one takes nothing, so "b" stays in "ab". The case with a zero byte
    // has its length of 11 spelled out, as the literal would otherwise stop after "a". Huge
    // picture goals must still give one picture, the U+FFFC expected.
    const DamageCase cases[] = {
        {"unclosed_groups", R"({\rtf1 {\b a {\i b)", "a b"},
        {"extra_closing_braces", R"({\rtf1 a}}}} b)", "a"},
        {"only_the_start", R"({\rtf1)", ""},
        {"backslash_at_end", R"({\rtf1 a\)", "a"},
        {"hex_escape_cut", R"({\rtf1 a\')", "a"},
        {"star_at_end", R"({\rtf1 a{\*)", "a"},
        {"picture_cut", R"({\rtf1 a{\pict\pngblip 89504e)", "a"},
        {"font_table_cut", R"({\rtf1{\fonttbl{\f0 Ari)", ""},
        {"huge_numbers",
         R"({\rtf1 \fs99999999999999999999 \u99999999999999 \uc99999999999 \cf-99999999999 )"
         R"(\f99999999999\deff-99999999999\picwgoal99999999999 x})",
         nullptr},
        {"huge_binary", R"({\rtf1 a\bin99999999999999 xyz)", "a"},
        {"negative_binary", R"({\rtf1 a\bin-5 b})", "ab"},
        {"huge_picture_goal",
         "{\\rtf1 {\\pict\\pngblip\\picwgoal2147483647\\pichgoal2147483647\\picscalex2147483647 " +
             Png(FourByThree()).toHex() + "}}",
         "\xEF\xBF\xBC"},
        {"nul_bytes", QByteArray("{\\rtf1 a\0b}", 11), "ab"},
        {"long_control_word", "{\\rtf1 \\" + QByteArray(100000, 'a') + " x}", "x"},
        {"long_number", "{\\rtf1 \\fs" + QByteArray(100000, '9') + " x}", "x"},
        {"deep_and_unclosed", QByteArray::fromStdString(deepUnclosed), "x"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        const RtfReadResult result = ReadRtf(c.rtf, document);
        EXPECT_TRUE(result.ok);
        if (c.text != nullptr) {
            EXPECT_EQ(document.toPlainText(), QString::fromUtf8(c.text));
        }
    }
}

TEST(RtfReader, GarbageNeverStopsIt)
{
    // Bytes drawn mostly from RTF's own syntax, so that the garbage reaches every state.
    const char alphabet[] = "{}\\\\\\*'09afbinupicwgoaltpngblipfonttblcolortbl;- \r\n\x80\xff";
    // The seeds are fixed, so a failure can be repeated, and the trace names the seed. The input
    // starts with a valid opening, so however bad the rest is, the result must be ok.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Both ends of the range can be drawn. The size of the array counts its closing zero, so
        // the last usable index is the size less 2.
        std::uniform_int_distribution<int> pick(0, int(sizeof alphabet) - 2);
        QByteArray rtf = "{\\rtf1 ";
        for (int i = 0; i < 20000; ++i)
            rtf += alphabet[pick(random)];
        QTextDocument document;
        EXPECT_TRUE(ReadRtf(rtf, document).ok);
    }
}

TEST(RtfReader, EveryTruncationOfADocumentKeepsWhatCameBeforeTheCut)
{
    QTextDocument original;
    original.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p.png")), FourByThree());
    QTextCursor cursor(&original);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(Qt::red);
    // The text mixes what takes different paths when written: letters beyond ASCII, a tab, an
    // emoji of two surrogates, RTF's own characters, a picture and empty paragraphs. The cuts
    // below thus fall inside many kinds of escapes.
    cursor.insertText(U("Level 1:\r\nCafé\tMagic 😀\r\n"));
    cursor.insertText(QStringLiteral("bold"), bold);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("p.png"));
    cursor.insertImage(picture);
    cursor.insertText(U("\r\n中文 \\{}\r\n\r\n"), QTextCharFormat());
    const QByteArray full = WriteRtf(original);
    const QString text = original.toPlainText();

    for (qsizetype length = 0; length <= full.size(); ++length) {
        QTextDocument document;
        const RtfReadResult result = ReadRtf(full.left(length), document);
        // Five bytes are exactly "{\rtf", the least that counts as RTF. Shorter pieces are
        // refused, and the loop runs up to the full length, so the uncut file is read as well.
        EXPECT_EQ(result.ok, length >= 5) << "cut at " << length;
        // A cut inside the number of a \uN can change the last character read, nothing before it.
        if (result.ok) {
            // The last character is taken off before comparing, unless there is none: cut short,
            // the number 20013 could be read as 200, another character. What remains must be the
            // beginning of the original text.
            EXPECT_TRUE(text.startsWith(document.toPlainText().chopped(document.toPlainText().isEmpty() ? 0 : 1)))
                << "cut at " << length << ": " << full.left(length).toStdString() << "\n=> "
                << document.toPlainText().toStdString();
        }
    }
}

TEST(RtfReader, HundredThousandNestedGroupsKeepTheirTextAndFormatting)
{
    constexpr int kDepth = 100000;
    QByteArray rtf = "{\\rtf1 ";
    // Each group opens inside the one before and holds one x, so the bold y lies 100000 groups
    // below the z, which comes after all of them are closed. The last brace closes the document
    // itself.
    for (int i = 0; i < kDepth; ++i)
        rtf += "{x";
    rtf += "\\b y";
    rtf += QByteArray(kDepth, '}');
    rtf += "z}";
    QTextDocument document;
    ASSERT_TRUE(ReadRtf(rtf, document).ok);
    const QString expected = QString(kDepth, u'x') + QStringLiteral("yz");
    EXPECT_EQ(document.toPlainText(), expected);
    const auto runs = Runs(document);
    ASSERT_FALSE(runs.empty());
    ASSERT_GE(runs[0].size(), 2u);
    // The bold set in the innermost group must reach y, the last run but one, and be gone for z,
    // as closing a group restores the format from before it.
    EXPECT_TRUE(runs[0][runs[0].size() - 2].bold);
    EXPECT_EQ(runs[0].back().text, QStringLiteral("z"));
    EXPECT_FALSE(runs[0].back().bold);
}

}  // namespace
