// SPDX-License-Identifier: GPL-3.0-or-later
// The font's tables are fetched one by one from Qt (which knows no file name for
// them) and laid out as a font file, so that HarfBuzz, which Qt itself shapes
// with, sees the same glyphs, substitutions and kerning.
#include "app/printing/shapingfont.h"

#include <QRawFont>

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cstring>

namespace {

// The tables that shaping and the embedded outlines read; a table directory
// must be sorted by tag, which this list is.
const char* const fontTables[] = {"CFF ", "GDEF", "GPOS", "GSUB", "OS/2", "cmap", "cvt ", "fpgm", "gasp", "glyf",
                                  "head", "hhea", "hmtx", "kern", "loca", "maxp", "name", "post", "prep"};
// What an embedded TrueType font for PDF keeps; the rest only shaping reads.
const char* const embeddedTables[] = {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"};
// What the subsetter needs to cut a CFF font, of which only the CFF table is embedded.
const char* const cffSubsetTables[] = {"CFF ", "head", "hhea", "hmtx", "maxp"};

hb_tag_t Tag(const char* name) { return HB_TAG(name[0], name[1], name[2], name[3]); }

// bytes is 2 or 4.
void PutBigEndian(QByteArray& out, uint32_t value, int bytes)
{
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

int ReadUnsigned16(const QByteArray& table, int offset)
{
    if (offset < 0 || offset + 2 > table.size())
        return 0;
    return (uint8_t(table[offset]) << 8) | uint8_t(table[offset + 1]);
}

int ReadSigned16(const QByteArray& table, int offset) { return int16_t(uint16_t(ReadUnsigned16(table, offset))); }

// Where the first item of the CFF INDEX at offset lies, and where the INDEX ends;
// false when it runs past the table.
bool ReadCffIndex(const QByteArray& cff, int offset, int& firstStart, int& firstEnd, int& end)
{
    if (offset < 0 || offset + 2 > cff.size())
        return false;
    const int count = ReadUnsigned16(cff, offset);
    if (count == 0) {
        firstStart = firstEnd = end = offset + 2;
        return true;
    }
    if (offset + 3 > cff.size())
        return false;
    const int offSize = uint8_t(cff[offset + 2]);
    if (offSize < 1 || offSize > 4 || offset + 3 + qsizetype(count + 1) * offSize > cff.size())
        return false;
    const auto at = [&](int index) {
        uint32_t value = 0;
        for (int i = 0; i < offSize; ++i)
            value = (value << 8) | uint8_t(cff[offset + 3 + index * offSize + i]);
        return value;
    };
    const qsizetype base = offset + 3 + qsizetype(count + 1) * offSize - 1;  // offsets count from 1
    const qsizetype start = base + at(0);
    const qsizetype second = base + at(1);
    const qsizetype last = base + at(count);
    if (start > second || second > last || last > cff.size())
        return false;
    firstStart = int(start);
    firstEnd = int(second);
    end = int(last);
    return true;
}

// The character ids of a CFF font's glyphs, by which a PDF reader finds them:
// a glyph's own id where the font names its glyphs, else the id its charset
// gives it (a CID-keyed font, whose top dictionary has the ROS operator).
// Empty for a named font; false when the table is not as CFF lays it out or
// two glyphs share an id.
bool ReadCffCharacterIds(const QByteArray& cff, int glyphCount, std::vector<uint16_t>& ids)
{
    ids.clear();
    if (cff.size() < 4 || cff[0] != 1)
        return false;
    int start = 0;
    int end = 0;
    int nameEnd = 0;
    if (!ReadCffIndex(cff, uint8_t(cff[2]), start, end, nameEnd) || !ReadCffIndex(cff, nameEnd, start, end, nameEnd))
        return false;
    bool keyedByIds = false;
    long long charset = 0;
    long long operand = 0;  // the last integer read, all the operators here need
    for (int at = start; at < end;) {
        const int byte = uint8_t(cff[at]);
        if (byte == 12) {
            if (at + 1 >= end)
                return false;
            keyedByIds = keyedByIds || uint8_t(cff[at + 1]) == 30;  // ROS
            at += 2;
        } else if (byte <= 21) {
            if (byte == 15)
                charset = operand;
            at += 1;
        } else if (byte == 28 || byte == 29) {
            const int size = byte == 28 ? 2 : 4;
            if (at + size >= end)
                return false;
            uint32_t value = 0;
            for (int i = 1; i <= size; ++i)
                value = (value << 8) | uint8_t(cff[at + i]);
            operand = size == 2 ? int16_t(value) : int32_t(value);
            at += 1 + size;
        } else if (byte == 30) {
            // A real number, in nibbles up to the one that ends it.
            for (++at; at < end && (uint8_t(cff[at]) & 0x0F) != 0x0F && (uint8_t(cff[at]) & 0xF0) != 0xF0; ++at) { }
            ++at;
            operand = 0;
        } else if (byte >= 32 && byte <= 246) {
            operand = byte - 139;
            at += 1;
        } else if (byte >= 247 && byte <= 254) {
            if (at + 1 >= end)
                return false;
            const int second = uint8_t(cff[at + 1]);
            operand = byte <= 250 ? (byte - 247) * 256 + second + 108 : -(byte - 251) * 256 - second - 108;
            at += 2;
        } else {
            return false;  // reserved
        }
    }
    if (!keyedByIds)
        return true;

    // The charset: glyph 0 is CID 0, then the ids of the others, listed or in ranges.
    if (charset <= 0 || charset >= cff.size() || glyphCount <= 0)
        return false;
    ids.assign(size_t(glyphCount), 0);
    const int format = uint8_t(cff[int(charset)]);
    int at = int(charset) + 1;
    for (int glyph = 1; glyph < glyphCount;) {
        if (format == 0) {
            if (at + 2 > cff.size())
                return false;
            ids[size_t(glyph++)] = uint16_t(ReadUnsigned16(cff, at));
            at += 2;
        } else if (format == 1 || format == 2) {
            const int rangeSize = format == 1 ? 3 : 4;
            if (at + rangeSize > cff.size())
                return false;
            const int first = ReadUnsigned16(cff, at);
            const int left = format == 1 ? uint8_t(cff[at + 2]) : ReadUnsigned16(cff, at + 2);
            at += rangeSize;
            for (int k = 0; k <= left && glyph < glyphCount; ++k)
                ids[size_t(glyph++)] = uint16_t(first + k);
        } else {
            return false;
        }
    }
    std::vector<bool> seen(0x10000, false);
    for (const uint16_t id : ids) {
        if (seen[id])
            return false;
        seen[id] = true;
    }
    return true;
}

// A buffer per thread, kept between lines.
struct ShapingBuffer {
    hb_buffer_t* buffer = hb_buffer_create();
    ~ShapingBuffer() { hb_buffer_destroy(buffer); }
};

}  // namespace

std::unique_ptr<CShapingFont> CShapingFont::Create(const QRawFont& raw)
{
    if (!raw.isValid())
        return nullptr;
    std::vector<std::pair<const char*, QByteArray>> tables;
    for (const char* tag : fontTables) {
        QByteArray table = raw.fontTable(tag);
        if (!table.isEmpty())
            tables.emplace_back(tag, std::move(table));
    }
    const auto has = [&tables](const char* tag) {
        return std::any_of(tables.begin(), tables.end(),
                           [tag](const auto& table) { return std::strcmp(table.first, tag) == 0; });
    };
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp"})
        if (!has(tag))
            return nullptr;
    Outlines outlines = Outlines::TrueType;
    if (!has("glyf") || !has("loca")) {
        if (!has("CFF "))
            return nullptr;
        outlines = Outlines::Cff;
    }

    std::unique_ptr<CShapingFont> shaping(new CShapingFont);
    shaping->outlines = outlines;
    QByteArray& data = shaping->data;
    PutBigEndian(data, outlines == Outlines::Cff ? 0x4F54544F : 0x00010000, 4);  // "OTTO" for CFF outlines
    PutBigEndian(data, uint32_t(tables.size()), 2);
    data.append(6, '\0');  // the binary-search hints, which readers recompute
    uint32_t offset = uint32_t(12 + 16 * tables.size());
    for (const auto& [tag, table] : tables) {
        data.append(tag, 4);
        PutBigEndian(data, 0, 4);  // checksum, unchecked by the readers here
        PutBigEndian(data, offset, 4);
        PutBigEndian(data, uint32_t(table.size()), 4);
        offset += (uint32_t(table.size()) + 3) & ~3u;
    }
    for (const auto& table : tables) {
        data.append(table.second);
        data.append((4 - table.second.size() % 4) % 4, '\0');
    }

    hb_blob_t* blob = hb_blob_create(shaping->data.constData(), unsigned(shaping->data.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    shaping->face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    shaping->unitsPerEm = int(hb_face_get_upem(shaping->face));
    shaping->glyphCount = int(hb_face_get_glyph_count(shaping->face));
    if (shaping->unitsPerEm <= 0 || shaping->glyphCount <= 0 || !shaping->ReadMetrics(raw))
        return nullptr;
    if (outlines == Outlines::Cff &&
        !ReadCffCharacterIds(shaping->Table("CFF "), shaping->glyphCount, shaping->characterIds))
        return nullptr;
    // A font whose licence allows no embedding, or bitmaps only, Qt's engine does
    // not embed either: it draws its glyphs as outlines.
    const int embedding = ReadUnsigned16(shaping->Table("OS/2"), 8);
    if (embedding == 2 || (embedding & 0x200))
        return nullptr;
    shaping->font = hb_font_create(shaping->face);
    hb_font_make_immutable(shaping->font);
    for (char32_t c = 0; c < 0x80; ++c)
        shaping->mapsAscii[c] = shaping->MapsBeyondAscii(c);
    return shaping;
}

CShapingFont::~CShapingFont()
{
    hb_font_destroy(font);
    hb_face_destroy(face);
}

QByteArray CShapingFont::Table(const char* tag) const
{
    // A view into the font file this object holds, not a copy.
    hb_blob_t* blob = hb_face_reference_table(face, Tag(tag));
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(blob, &length);
    const QByteArray table = QByteArray::fromRawData(bytes, qsizetype(length));
    hb_blob_destroy(blob);
    return table;
}

bool CShapingFont::ReadMetrics(const QRawFont& raw)
{
    const QByteArray head = Table("head");
    const QByteArray hhea = Table("hhea");
    const QByteArray os2 = Table("OS/2");
    const QByteArray post = Table("post");
    if (head.size() < 54 || hhea.size() < 36)
        return false;
    metrics.xMin = ReadSigned16(head, 36);
    metrics.yMin = ReadSigned16(head, 38);
    metrics.xMax = ReadSigned16(head, 40);
    metrics.yMax = ReadSigned16(head, 42);
    metrics.ascent = ReadSigned16(hhea, 4);
    metrics.descent = ReadSigned16(hhea, 6);
    // The capital height is only in newer OS/2 tables; the ascent stands in for it.
    metrics.capHeight = ReadUnsigned16(os2, 0) >= 2 && os2.size() >= 90 ? ReadSigned16(os2, 88) : metrics.ascent;
    const int macStyle = ReadUnsigned16(head, 44);
    const int selection = ReadUnsigned16(os2, 62);
    if (post.size() >= 8) {
        const int32_t fixed = int32_t((uint32_t(ReadUnsigned16(post, 4)) << 16) | uint32_t(ReadUnsigned16(post, 6)));
        metrics.italicAngle = fixed / 65536.0;
    }
    metrics.bold = (macStyle & 1) || (selection & 0x20) || ReadUnsigned16(os2, 4) >= 600;
    metrics.italic = (macStyle & 2) || (selection & 0x201) || metrics.italicAngle != 0;

    char name[128];
    unsigned size = sizeof name;
    if (hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name) > 0)
        postScriptName.assign(name, size);
    if (postScriptName.empty())
        postScriptName = raw.familyName().toStdString();
    // A PDF name is safest in letters, digits and hyphens.
    postScriptName.erase(std::remove_if(postScriptName.begin(), postScriptName.end(),
                                        [](char c) {
                                            return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                                     (c >= '0' && c <= '9') || c == '-');
                                        }),
                         postScriptName.end());
    if (postScriptName.empty())
        postScriptName = "Font";
    return true;
}

void CShapingFont::Shape(QStringView text, std::vector<Glyph>& glyphs) const
{
    thread_local ShapingBuffer shaping;
    hb_buffer_t* buffer = shaping.buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), 0, int(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    glyphs.resize(count);
    for (unsigned i = 0; i < count; ++i)
        glyphs[i] = {info[i].codepoint, info[i].cluster, position[i].x_advance, position[i].x_offset,
                     position[i].y_offset};
}

int CShapingFont::Advance(uint32_t glyph) const { return int(hb_font_get_glyph_h_advance(font, glyph)); }

bool CShapingFont::MapsBeyondAscii(char32_t c) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font, c, &glyph) && glyph != 0;
}

QByteArray CShapingFont::Subset(const std::vector<uint32_t>& glyphIds) const
{
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input)
        return {};
    hb_set_t* glyphs = hb_subset_input_glyph_set(input);
    hb_set_add(glyphs, 0);  // the missing-glyph box comes first in every font
    for (const uint32_t id : glyphIds)
        hb_set_add(glyphs, id);
    // A CID-keyed font keeps its glyphs' ids in its charset, so its glyphs may be
    // numbered anew; the others are found by their numbers, which must stay.
    const bool keyedByIds = !characterIds.empty();
    if (!keyedByIds)
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
    hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    const bool cff = outlines == Outlines::Cff;
    const auto keptBegin = cff ? std::begin(cffSubsetTables) : std::begin(embeddedTables);
    const auto keptEnd = cff ? std::end(cffSubsetTables) : std::end(embeddedTables);
    for (const char* tag : fontTables)
        if (std::none_of(keptBegin, keptEnd, [tag](const char* kept) { return std::strcmp(kept, tag) == 0; }))
            hb_set_add(dropped, Tag(tag));
    hb_face_t* subset = hb_subset_or_fail(face, input);
    hb_subset_input_destroy(input);
    if (!subset)
        return {};
    hb_blob_t* blob = cff ? hb_face_reference_table(subset, Tag("CFF ")) : hb_face_reference_blob(subset);
    unsigned length = 0;
    const char* bytes = hb_blob_get_data(blob, &length);
    QByteArray result(bytes, qsizetype(length));
    const int subsetGlyphs = int(hb_face_get_glyph_count(subset));
    hb_blob_destroy(blob);
    hb_face_destroy(subset);
    if (keyedByIds) {
        // Every glyph must still be found under its id.
        std::vector<uint16_t> kept;
        if (!ReadCffCharacterIds(result, subsetGlyphs, kept))
            return {};
        std::sort(kept.begin(), kept.end());
        for (const uint32_t id : glyphIds)
            if (!std::binary_search(kept.begin(), kept.end(), characterIds[id]))
                return {};
    }
    return result;
}
