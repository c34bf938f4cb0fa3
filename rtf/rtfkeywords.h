// SPDX-License-Identifier: GPL-3.0-or-later
// The control words the RTF reader acts on, and what each one does. Any word not listed is
// ignored, unless it follows `\*`, where an unknown word means "skip this group".
#pragma once

#include <string_view>

enum class RtfAction {
    SkipGroup,    // a destination whose content is never shown
    KeepGroup,    // a destination whose text is shown (field results, shape pictures, ...)
    UnicodePair,  // `\upr`: its first group is the ANSI copy of the `\ud` group after it
    FontTable,
    ColorTable,
    Picture,
    Character,  // value: the UTF-16 unit it stands for
    ParagraphEnd,
    RowEnd,
    PageBreak,
    Bold,
    Italic,
    Underline,  // the parameter 0 turns it off
    UnderlineNone,
    Strike,
    Hidden,
    FontSize,
    Font,
    Color,
    Plain,
    CodePage,  // value: the code page, or 0 for `\ansicpgN`
    DefaultFont,
    UnicodeSkip,
    Unicode,
    FontCharset,
    Red,
    Green,
    Blue,
    Blip,  // value: the picture format (RtfBlip)
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
    PictureWidth,
    PictureHeight,
};

// The kinds a picture's data can be in: the first two the view decodes, the others it keeps.
enum class RtfBlip { Png, Jpeg, Emf, Wmf, OS2Metafile, MacPict, Dib, Bitmap };

struct RtfKeyword {
    RtfAction action;
    int value;
};

// The entry for a control word, or nullptr.
const RtfKeyword* FindRtfKeyword(std::string_view word);
