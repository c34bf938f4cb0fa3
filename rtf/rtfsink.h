// SPDX-License-Identifier: GPL-3.0-or-later
// IRtfSink: what the RTF parser finds, in the order it finds it: runs of text, paragraph and
// row ends, page breaks and pictures, each with the number of its character format.
#pragma once

#include "rtf/rtfkeywords.h"

#include <string>
#include <string_view>

// A run's character properties, resolved against the font and colour tables.
struct RtfCharFormat {
    std::u16string_view family;  // empty: no font table entry, or one without a name
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hasColor = false;  // false: automatic
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct RtfPicture {
    RtfBlip blip = RtfBlip::Png;
    bool blipKnown = false;  // false: the data has to say what it is
    int width = 0;           // \picw: pixels, or 0.01 mm for a metafile; 0: not given
    int height = 0;
    int goalWidth = 0;  // twips; 0: the picture's own size
    int goalHeight = 0;
    int scaleX = 100;  // per cent
    int scaleY = 100;
    std::string data;
    // The picture's whole group as it stands in the input, braces included, for a writer to
    // give back unchanged; empty when the input ends inside it.
    std::string_view group;
};

class IRtfSink {
public:
    // A format seen for the first time since the tables last changed; runs and marks refer to
    // it by the number returned. The family's characters last only as long as the call.
    virtual int AddFormat(const RtfCharFormat& format) = 0;
    // Visible text of one format; hidden text never arrives.
    virtual void Text(std::u16string_view text, int format) = 0;
    // The format of a paragraph's mark sets the height of an empty paragraph.
    virtual void EndParagraph(int markFormat) = 0;
    // A table row ends with a cell mark that has nothing after it, then the paragraph.
    virtual void EndRow(int markFormat) = 0;
    // A page break inside a paragraph splits it; one between paragraphs adds nothing.
    virtual void PageBreak(int markFormat) = 0;
    // A picture of any kind; whether its data can be shown is the sink's question.
    virtual void Picture(const RtfPicture& picture, int format) = 0;

protected:
    ~IRtfSink() = default;
};
