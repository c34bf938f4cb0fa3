// SPDX-License-Identifier: GPL-3.0-or-later
// The file has a fixed head of objects (catalogue, page tree, information, the
// font's five objects, the shared resources), then one content stream per
// distinct page and one page object per sheet. Glyphs are written by their
// codes (Identity-H): their ids, or in a CID-keyed font their character ids. A
// glyph is moved only where shaping put it elsewhere than its advance would
// (kerning), so a line is mostly one run of hex digits.
#include "app/printing/pdftextwriter.h"

#include "app/printing/shapingfont.h"
#include "core/parallelparts.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

enum FixedObject {
    catalogObject = 1,
    pagesObject,
    infoObject,
    fontObject,
    cidFontObject,
    descriptorObject,
    fontFileObject,
    toUnicodeObject,
    resourcesObject,
    firstContentObject
};

constexpr int pagesPerPart = 16;
constexpr size_t pagesPerBatch = 128;  // well under 100 ms of shaping on a busy machine, between two repaints
constexpr int bfcharPerBlock = 100;    // the most a CMap block may hold
// The longest text one glyph maps back to; readers refuse far longer entries
// (Poppler one of 64 UTF-16 units), and no real cluster comes near it.
constexpr qsizetype longestGlyphText = 32;

// Characters whose drawing needs more than shaping a left-to-right run: a
// right-to-left letter or number, or a direction mark that reorders the text;
// a tab, which goes to a tab stop; a soft hyphen, which shows at a break.
bool NeedsMoreThanShaping(char32_t c)
{
    if (c == u'\t' || c == 0xAD)
        return true;
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI: return true;
    default: return false;
    }
}

// Or a character the font lacks, which Qt takes from another font.
bool NeedsMoreThanShaping(const QString& text, const CShapingFont& font)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            if (c == u'\t' || !font.Maps(c.unicode()))
                return true;
            continue;  // the common case, quickly
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i]);
        if (NeedsMoreThanShaping(code) || !font.Maps(code))
            return true;
    }
    return false;
}

std::string Ref(int object) { return std::to_string(object) + " 0 R"; }

void AppendNumber(std::string& out, double value)
{
    // Three decimals are a thousandth of a point: finer than any printer.
    const double rounded = std::round(value * 1000) / 1000;
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, 3);
    if (error != std::errc()) {
        out += '0';
        return;
    }
    const char* last = end;
    while (last[-1] == '0')
        --last;
    if (last[-1] == '.')
        --last;
    out.append(buffer, size_t(last - buffer));
}

void AppendInteger(std::string& out, long long value) { out += std::to_string(value); }

void AppendHex4(std::string& out, uint32_t value)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xF];
}

// A text string as UTF-16 in hex, which needs no escapes.
std::string TextString(const QString& text)
{
    std::string out = "<FEFF";
    for (const QChar c : text)
        AppendHex4(out, c.unicode());
    return out + ">";
}

std::string Deflated(const std::string& bytes)
{
    const QByteArray packed = qCompress(reinterpret_cast<const uchar*>(bytes.data()), qsizetype(bytes.size()));
    // qCompress puts the length in front of the zlib stream.
    return packed.size() > 4 ? std::string(packed.constData() + 4, size_t(packed.size() - 4)) : std::string();
}

std::string Stream(const std::string& dictionary, const std::string& bytes)
{
    const std::string packed = Deflated(bytes);
    return "<< " + dictionary + " /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode >>\nstream\n" +
        packed + "\nendstream";
}

// The map from glyphs, by their codes, back to the characters they show, for search and copy.
std::string ToUnicodeMap(const std::map<uint32_t, QString>& glyphText, const CShapingFont& font)
{
    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (auto it = glyphText.begin(); it != glyphText.end();) {
        std::string block;
        int count = 0;
        for (; it != glyphText.end() && count < bfcharPerBlock; ++it) {
            if (it->second.isEmpty())
                continue;
            block += '<';
            AppendHex4(block, font.Code(it->first));
            block += "> <";
            for (const QChar c : it->second)
                AppendHex4(block, c.unicode());
            block += ">\n";
            ++count;
        }
        if (count > 0)
            cmap += std::to_string(count) + " beginbfchar\n" + block + "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

}  // namespace

CPdfTextWriter::CPdfTextWriter(const CShapingFont& font, double fontSize, QColor color, QSizeF sheet)
    : font(font), fontSize(fontSize), color(color), sheet(sheet), widths(size_t(font.GlyphCount())),
      used(widths.size(), false), silent(widths.size(), false)
{
    for (size_t glyph = 0; glyph < widths.size(); ++glyph)
        widths[glyph] = std::round(font.Advance(uint32_t(glyph)) * 1000000.0 / font.UnitsPerEm()) / 1000;
}

bool CPdfTextWriter::Draws(const Page& page) const
{
    return std::none_of(page.lines.begin(), page.lines.end(),
                        [this](const Line& line) { return NeedsMoreThanShaping(line.text, font); });
}

int CPdfTextWriter::AddPage(Page page)
{
    pending.push_back(std::move(page));
    const int index = int(contents.size() + pending.size() - 1);
    if (pending.size() >= pagesPerBatch)
        MakePending();
    return drawable ? index : -1;
}

void CPdfTextWriter::MakePending()
{
    struct Part {
        std::vector<bool> used;
        std::vector<bool> silent;
        std::map<uint32_t, QString> text;
        bool drawable = true;
    };
    const size_t first = contents.size();
    contents.resize(first + pending.size());
    const int partCount = int((pending.size() + pagesPerPart - 1) / pagesPerPart);
    std::vector<Part> parts(static_cast<size_t>(partCount));
    RunParts(partCount, [&](int index) {
        Part& part = parts[size_t(index)];
        part.used.assign(widths.size(), false);
        part.silent.assign(widths.size(), false);
        const size_t end = std::min(pending.size(), size_t(index + 1) * pagesPerPart);
        for (size_t i = size_t(index) * pagesPerPart; part.drawable && i < end; ++i)
            part.drawable = Content(pending[i], part.used, part.silent, part.text, contents[first + i]);
    });
    for (Part& part : parts) {
        drawable = drawable && part.drawable;
        for (size_t glyph = 0; glyph < used.size(); ++glyph) {
            if (part.used[glyph])
                used[glyph] = true;
            if (part.silent[glyph])
                silent[glyph] = true;
        }
        glyphText.merge(part.text);
        // What merge left behind, the other parts' glyphs already had.
        for (const auto& [glyph, text] : part.text)
            drawable = drawable && glyphText[glyph] == text;
    }
    pending.clear();
}

bool CPdfTextWriter::Content(const Page& page, std::vector<bool>& usedGlyphs, std::vector<bool>& silentGlyphs,
                             std::map<uint32_t, QString>& text, std::string& stream) const
{
    std::string out;
    const double height = sheet.height();
    out += "q\n";
    AppendNumber(out, page.clip.left());
    out += ' ';
    AppendNumber(out, height - page.clip.bottom());
    out += ' ';
    AppendNumber(out, page.clip.width());
    out += ' ';
    AppendNumber(out, page.clip.height());
    out += " re W n\nBT\n/F1 ";
    AppendNumber(out, fontSize);
    out += " Tf\n";
    for (const float part : {color.redF(), color.greenF(), color.blueF()}) {
        AppendNumber(out, part);
        out += ' ';
    }
    out += "rg\n";

    const double unitsToThousandths = 1000.0 / font.UnitsPerEm();
    std::vector<CShapingFont::Glyph> glyphs;
    for (const Line& line : page.lines) {
        if (NeedsMoreThanShaping(line.text, font))
            return false;
        font.Shape(line.text, glyphs);
        if (glyphs.empty())
            continue;
        out += "1 0 0 1 ";
        AppendNumber(out, line.x);
        out += ' ';
        AppendNumber(out, height - line.baseline);
        out += " Tm\n[<";
        double pen = 0;     // where the next glyph goes by the advances so far, in thousandths
        double shaped = 0;  // where shaping puts the next glyph's origin
        int32_t rise = 0;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const CShapingFont::Glyph& glyph = glyphs[i];
            const double origin = shaped;
            shaped += glyph.advance * unitsToThousandths;
            if (glyph.id == 0 || glyph.id >= widths.size())
                return false;  // a character the font lacks, which Qt takes from another font
            if (glyph.yOffset != rise) {
                // A raised or lowered glyph (a mark) ends the run; the rise applies to what follows.
                rise = glyph.yOffset;
                out += ">] TJ ";
                AppendNumber(out, rise * fontSize / font.UnitsPerEm());
                out += " Ts [<";
            }
            const double target = origin + glyph.xOffset * unitsToThousandths;
            if (std::abs(target - pen) >= 0.5) {
                out += "> ";
                AppendNumber(out, pen - target);
                out += " <";
                pen = target;
            }
            AppendHex4(out, font.Code(glyph.id));
            pen += widths[glyph.id];

            usedGlyphs[glyph.id] = true;
            // A cluster's characters go with its first glyph; every glyph must stand
            // for the same characters wherever it is, or copying would change them.
            if (i > 0 && glyphs[i - 1].cluster == glyph.cluster) {
                silentGlyphs[glyph.id] = true;
                continue;
            }
            uint32_t next = uint32_t(line.text.size());
            for (size_t k = i + 1; k < glyphs.size(); ++k)
                if (glyphs[k].cluster != glyph.cluster) {
                    next = std::max(glyphs[k].cluster, glyph.cluster);
                    break;
                }
            const QStringView characters = QStringView(line.text).mid(glyph.cluster, next - glyph.cluster);
            if (characters.size() > longestGlyphText)
                return false;
            const auto known = text.find(glyph.id);
            if (known == text.end())
                text.emplace(glyph.id, characters.toString());
            else if (known->second != characters)
                return false;
        }
        out += ">] TJ\n";
        if (rise != 0)
            out += "0 Ts\n";
    }
    out += "ET\nQ\n";
    stream = Stream("", out);
    return true;
}

std::string CPdfTextWriter::Document(const std::vector<int>& order, const QString& title, const QString& creator)
{
    MakePending();
    for (const auto& [glyph, characters] : glyphText)
        drawable = drawable && !silent[glyph];
    if (!drawable || order.empty() || std::any_of(order.begin(), order.end(), [this](int page) {
            return page < 0 || size_t(page) >= contents.size();
        }))
        return {};
    std::vector<uint32_t> usedIds;
    for (size_t glyph = 0; glyph < used.size(); ++glyph)
        if (used[glyph])
            usedIds.push_back(uint32_t(glyph));
    const QByteArray fontFile = font.Subset(usedIds);
    if (fontFile.isEmpty())
        return {};

    const int contentCount = int(contents.size());
    const int firstPageObject = firstContentObject + contentCount;
    const int objectCount = firstPageObject + int(order.size()) - 1;
    std::vector<size_t> offsets(size_t(objectCount) + 1, 0);
    std::string file = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    const auto object = [&](int number, const std::string& body) {
        offsets[size_t(number)] = file.size();
        file += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };

    object(catalogObject, "<< /Type /Catalog /Pages " + Ref(pagesObject) + " >>");
    std::string kids;
    for (size_t i = 0; i < order.size(); ++i)
        kids += Ref(firstPageObject + int(i)) + ' ';
    object(pagesObject, "<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(order.size()) + " >>");
    object(infoObject,
           "<< /Title " + TextString(title) + " /Creator " + TextString(creator) + " /Producer " +
               TextString(QCoreApplication::applicationName() + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion()) +
               " /CreationDate (D:" +
               QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + "Z) >>");

    const std::string baseFont = "/ZLMRAA+" + font.PostScriptName();
    object(fontObject,
           "<< /Type /Font /Subtype /Type0 /BaseFont " + baseFont + " /Encoding /Identity-H /DescendantFonts [" +
               Ref(cidFontObject) + "] /ToUnicode " + Ref(toUnicodeObject) + " >>");
    // A glyph's code is its id, which a CFF font that names its glyphs and a
    // TrueType one (through the identity map) take as the glyph's number; a
    // CID-keyed CFF font's code is the glyph's character id.
    const bool cff = font.OutlineKind() == CShapingFont::Outlines::Cff;
    object(cidFontObject,
           std::string("<< /Type /Font /Subtype ") + (cff ? "/CIDFontType0" : "/CIDFontType2") + " /BaseFont " +
               baseFont +
               " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
               " /FontDescriptor " +
               Ref(descriptorObject) + " /DW 0 /W [ " + WidthArray(usedIds) + "]" +
               (cff ? "" : " /CIDToGIDMap /Identity") + " >>");
    object(descriptorObject, FontDescriptor(baseFont));
    object(fontFileObject,
           Stream(cff ? "/Subtype /CIDFontType0C" : "/Length1 " + std::to_string(fontFile.size()),
                  std::string(fontFile.constData(), size_t(fontFile.size()))));

    object(toUnicodeObject, Stream("", ToUnicodeMap(glyphText, font)));
    object(resourcesObject, "<< /Font << /F1 " + Ref(fontObject) + " >> /ProcSet [/PDF /Text] >>");

    for (int i = 0; i < contentCount; ++i) {
        object(firstContentObject + i, contents[size_t(i)]);
        std::string().swap(contents[size_t(i)]);  // the file holds it now
    }
    std::string mediaBox = "[0 0 ";
    AppendNumber(mediaBox, sheet.width());
    mediaBox += ' ';
    AppendNumber(mediaBox, sheet.height());
    mediaBox += ']';
    for (size_t i = 0; i < order.size(); ++i) {
        object(firstPageObject + int(i),
               "<< /Type /Page /Parent " + Ref(pagesObject) + " /MediaBox " + mediaBox + " /Resources " +
                   Ref(resourcesObject) + " /Contents " + Ref(firstContentObject + order[i]) + " >>");
    }

    const size_t xref = file.size();
    file += "xref\n0 " + std::to_string(objectCount + 1) + "\n0000000000 65535 f \n";
    for (int number = 1; number <= objectCount; ++number) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[size_t(number)]);
        file += entry;
    }
    file += "trailer\n<< /Size " + std::to_string(objectCount + 1) + " /Root " + Ref(catalogObject) + " /Info " +
        Ref(infoObject) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return file;
}

std::string CPdfTextWriter::WidthArray(const std::vector<uint32_t>& glyphs) const
{
    std::string array;
    for (const uint32_t glyph : glyphs) {
        AppendInteger(array, font.Code(glyph));
        array += " [";
        AppendNumber(array, widths[glyph]);
        array += "] ";
    }
    return array;
}

std::string CPdfTextWriter::FontDescriptor(const std::string& baseFont) const
{
    const CShapingFont::Metrics& metrics = font.FontMetrics();
    const double scale = 1000.0 / font.UnitsPerEm();
    std::string descriptor = "<< /Type /FontDescriptor /FontName " + baseFont + " /Flags " +
        std::to_string(4 | (metrics.italic ? 64 : 0)) + " /FontBBox [";
    for (const int value : {metrics.xMin, metrics.yMin, metrics.xMax, metrics.yMax}) {
        descriptor += ' ';
        AppendNumber(descriptor, value * scale);
    }
    descriptor += " ] /ItalicAngle ";
    AppendNumber(descriptor, metrics.italicAngle);
    descriptor += " /Ascent ";
    AppendNumber(descriptor, metrics.ascent * scale);
    descriptor += " /Descent ";
    AppendNumber(descriptor, metrics.descent * scale);
    descriptor += " /CapHeight ";
    AppendNumber(descriptor, metrics.capHeight * scale);
    const bool cff = font.OutlineKind() == CShapingFont::Outlines::Cff;
    descriptor += std::string(" /StemV ") + (metrics.bold ? "120" : "80") + (cff ? " /FontFile3 " : " /FontFile2 ") +
        Ref(fontFileObject) + " >>";
    return descriptor;
}
