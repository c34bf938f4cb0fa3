// SPDX-License-Identifier: GPL-3.0-or-later
// CRtfOutput: the bytes of RTF as this program writes a results document. Text goes in as
// UTF-16 runs, each after the character properties it has, and the header with the font and
// colour tables goes in front at the end, once every run has named its font and colour.
#pragma once

#include "rtf/rtfkeywords.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A run's formatting as RTF sees it: numbers into the font and colour tables.
struct RtfRunProps {
    int font = 0;
    int halfPoints = 24;  // what RTF assumes without \fs
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;  // 0: automatic, else an entry of the colour table counted from 1
};

struct RtfColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const RtfColor&) const = default;
};

class CRtfOutput {
public:
    void Reserve(std::size_t bytes) { body.reserve(bytes); }

    // Control words for each property that differs from the run before; nothing when none does.
    void SwitchTo(const RtfRunProps& props);
    // Printable ASCII as it is, tabs and line separators as control words, anything else as
    // \uN with its Windows-1252 byte, or '?', for readers without Unicode.
    void Text(std::u16string_view text);
    // A PNG or JPEG picture (blip) of width x height pixels, shown at goalWidth x goalHeight twips.
    void Picture(RtfBlip blip, int width, int height, int goalWidth, int goalHeight, std::string_view data);
    // A group as another program wrote it, such as a picture of a kind this one does not write.
    void Group(std::string_view group);
    // Every paragraph ends with \par, the last one too, as word processors write it.
    void EndParagraph();

    // The whole document: the header with these tables, everything written, the closing brace.
    std::string Document(const std::vector<std::u16string>& fonts, const std::vector<RtfColor>& colors) const;

private:
    void Word(std::string_view word);
    void Word(std::string_view word, int parameter);
    void Unicode(char16_t unit, int fallback);

    std::string body;
    RtfRunProps state;
    bool needsDelimiter = false;  // a control word was written last, so a letter or digit needs a space
};
