// SPDX-License-Identifier: GPL-3.0-or-later
// CShapingFont: the font Qt prints with, as HarfBuzz reads it from the font's own
// tables, so that text can be shaped (ligatures, kerning) as Qt shapes it, many
// lines at once on several threads, and the glyphs a job used cut out of it to
// embed. Fonts with TrueType outlines are taken, and those with CFF outlines
// (not variable ones).
#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QRawFont;
struct hb_face_t;
struct hb_font_t;

class CShapingFont {
public:
    struct Glyph {
        uint32_t id;
        uint32_t cluster;  // index of the glyph's first character in the text
        int32_t advance;   // in font units
        int32_t xOffset;
        int32_t yOffset;
    };

    enum class Outlines { TrueType, Cff };

    // Nothing when the font has neither kind of outlines taken, lacks a table to
    // read them, or may not be embedded.
    static std::unique_ptr<CShapingFont> Create(const QRawFont& font);
    ~CShapingFont();
    CShapingFont(const CShapingFont&) = delete;
    CShapingFont& operator=(const CShapingFont&) = delete;

    // Shapes one line of left-to-right text into glyphs; safe on several threads at once.
    void Shape(QStringView text, std::vector<Glyph>& glyphs) const;

    Outlines OutlineKind() const { return outlines; }
    int UnitsPerEm() const { return unitsPerEm; }
    int GlyphCount() const { return glyphCount; }
    // The glyph's advance in font units, as the font itself gives it.
    int Advance(uint32_t glyph) const;
    // The number by which a PDF file finds the glyph: its character id in a
    // CID-keyed CFF font, else the glyph's id itself.
    uint32_t Code(uint32_t glyph) const { return characterIds.empty() ? glyph : characterIds[glyph]; }
    // Whether the font's own character map has the character. Qt takes one it
    // lacks from another font, even where shaping could make it of others (a
    // letter and its accent, each of which the font has).
    bool Maps(char32_t c) const { return c < 0x80 ? mapsAscii[c] : MapsBeyondAscii(c); }

    // What a font descriptor states, in font units (the angle in degrees).
    struct Metrics {
        int xMin, yMin, xMax, yMax;
        int ascent, descent, capHeight;
        double italicAngle;
        bool bold;    // the face is bold, not made so
        bool italic;  // the face slants, not made to
    };
    const Metrics& FontMetrics() const { return metrics; }
    // The PostScript name, or the family's without spaces.
    const std::string& PostScriptName() const { return postScriptName; }

    // The font program to embed, holding just these glyphs, each under its Code:
    // a TrueType font, or for CFF outlines a bare CFF font; empty on failure.
    QByteArray Subset(const std::vector<uint32_t>& glyphIds) const;

private:
    CShapingFont() = default;
    // The table of the font file held here, or nothing.
    QByteArray Table(const char* tag) const;
    bool ReadMetrics(const QRawFont& font);
    bool MapsBeyondAscii(char32_t c) const;

    QByteArray data;  // the tables, laid out as a font file
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    Outlines outlines = Outlines::TrueType;
    bool mapsAscii[0x80] = {};
    std::vector<uint16_t> characterIds;  // per glyph, for a CID-keyed CFF font
    int unitsPerEm = 0;
    int glyphCount = 0;
    Metrics metrics{};
    std::string postScriptName;
};
