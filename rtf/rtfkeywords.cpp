// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's table of control words. Destinations that word processors write for their own
// bookkeeping (styles, lists, revision ids, document properties, themes, ...) are skipped whole.
#include "rtf/rtfkeywords.h"

#include <string>
#include <unordered_map>

namespace {

using Table = std::unordered_map<std::string_view, RtfKeyword>;

// Fills the table list by list. The keys are views of string literals, which last as long as the
// program, so the table can outlive the arrays here. emplace leaves an entry that is already there
// untouched: a word put into two of the lists would silently keep the meaning from the earlier
// one. Keys match exactly, upper and lower case included, so a word such as mmathPr has to be
// spelled here as it stands in the file.
Table BuildTable()
{
    Table table;
    // Some of these have a counterpart that is kept: fldinst is skipped while fldrslt is read,
    // nonshppict goes while shppict stays so that one picture is not read twice, and objdata goes
    // while result stays. Names such as falt, panose and fontemb stand in groups within the font
    // table, where their text would otherwise be added to the font's name. blipuid and picprop
    // stand within a picture, where hex digits in them would be taken for picture data.
    const char* const skipped[] = {"stylesheet",   "info",
                                   "header",       "headerl",
                                   "headerr",      "headerf",
                                   "footer",       "footerl",
                                   "footerr",      "footerf",
                                   "footnote",     "annotation",
                                   "atnid",        "atnauthor",
                                   "atndate",      "atnref",
                                   "listtable",    "listoverridetable",
                                   "rsidtbl",      "revtbl",
                                   "filetbl",      "generator",
                                   "themedata",    "colorschememapping",
                                   "latentstyles", "datastore",
                                   "xmlnstbl",     "pgdsctbl",
                                   "pgptbl",       "protusertbl",
                                   "fchars",       "lchars",
                                   "template",     "userprops",
                                   "docvar",       "ftnsep",
                                   "ftnsepc",      "ftncn",
                                   "aftnsep",      "aftnsepc",
                                   "aftncn",       "fldinst",
                                   "nonshppict",   "objdata",
                                   "objclass",     "objname",
                                   "objalias",     "objsect",
                                   "objitem",      "objtopic",
                                   "objtime",      "shpinst",
                                   "sp",           "sn",
                                   "sv",           "do",
                                   "background",   "xe",
                                   "tc",           "txe",
                                   "rxe",          "bkmkstart",
                                   "bkmkend",      "pn",
                                   "pnseclvl",     "nesttableprops",
                                   "nonesttables", "mmathPr",
                                   "passwordhash", "wgrffmtfilter",
                                   "listpicture",  "fontemb",
                                   "fontfile",     "falt",
                                   "panose",       "blipuid",
                                   "picprop",      "comment",
                                   "title",        "subject",
                                   "author",       "operator",
                                   "keywords",     "doccomm",
                                   "company",      "manager",
                                   "category",     "hlinkbase",
                                   "creatim",      "revtim",
                                   "printim",      "buptim",
                                   "private",      "defchp",
                                   "defpap",       "pntxta",
                                   "pntxtb",       "oldcprops",
                                   "oldpprops",    "oldsprops",
                                   "oldtprops",    "formfield",
                                   "datafield",    "mhtmltag",
                                   "htmltag",      "factoidname",
                                   "fname",        "listname"};
    // The parser marks the current group as skipped on such a word, and groups opened inside it
    // inherit the mark, so one entry covers a whole tree of groups. The value 0 is a filler here.
    for (const char* word : skipped)
        table.emplace(word, RtfKeyword{RtfAction::SkipGroup, 0});
    for (const char* word :
         {"shppict", "field", "fldrslt", "object", "result", "shp", "shprslt", "listtext", "pntext", "ud"})
        table.emplace(word, RtfKeyword{RtfAction::KeepGroup, 0});

    const std::pair<const char*, char16_t> characters[] = {
        {"tab", u'\t'},     {"cell", u'\t'},     {"nestcell", u'\t'},   {"line", 0x2028},      {"emdash", 0x2014},
        {"endash", 0x2013}, {"emspace", 0x2003}, {"enspace", 0x2002},   {"qmspace", 0x2005},   {"bullet", 0x2022},
        {"lquote", 0x2018}, {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D},
        {"zwnj", 0x200C},   {"ltrmark", 0x200E}, {"rtlmark", 0x200F}};
    for (const auto& [word, unit] : characters)
        table.emplace(word, RtfKeyword{RtfAction::Character, int(unit)});

    // For words that take a number, 0 here means that it comes from the control word itself: \fs28
    // brings its own 28. CodePage relies on the difference: \ansi carries 1252, while ansicpg has
    // 0 and so makes the parser take the parameter. \ansi\ansicpg1250 ends at 1250, because the
    // later word overwrites the earlier. For Blip the value is used in every case, so RtfBlip::Png
    // may be 0; the parser casts the number back to RtfBlip.
    const std::pair<const char*, RtfKeyword> others[] = {{"fonttbl", {RtfAction::FontTable, 0}},
                                                         {"upr", {RtfAction::UnicodePair, 0}},
                                                         {"colortbl", {RtfAction::ColorTable, 0}},
                                                         {"pict", {RtfAction::Picture, 0}},
                                                         {"par", {RtfAction::ParagraphEnd, 0}},
                                                         {"sect", {RtfAction::ParagraphEnd, 0}},
                                                         {"row", {RtfAction::RowEnd, 0}},
                                                         {"nestrow", {RtfAction::RowEnd, 0}},
                                                         {"page", {RtfAction::PageBreak, 0}},
                                                         {"b", {RtfAction::Bold, 0}},
                                                         {"i", {RtfAction::Italic, 0}},
                                                         {"ulnone", {RtfAction::UnderlineNone, 0}},
                                                         {"strike", {RtfAction::Strike, 0}},
                                                         {"striked", {RtfAction::Strike, 0}},
                                                         {"v", {RtfAction::Hidden, 0}},
                                                         {"fs", {RtfAction::FontSize, 0}},
                                                         {"f", {RtfAction::Font, 0}},
                                                         {"cf", {RtfAction::Color, 0}},
                                                         {"plain", {RtfAction::Plain, 0}},
                                                         {"ansicpg", {RtfAction::CodePage, 0}},
                                                         {"ansi", {RtfAction::CodePage, 1252}},
                                                         {"mac", {RtfAction::CodePage, 10000}},
                                                         {"pc", {RtfAction::CodePage, 437}},
                                                         {"pca", {RtfAction::CodePage, 850}},
                                                         {"deff", {RtfAction::DefaultFont, 0}},
                                                         {"uc", {RtfAction::UnicodeSkip, 0}},
                                                         {"u", {RtfAction::Unicode, 0}},
                                                         {"fcharset", {RtfAction::FontCharset, 0}},
                                                         {"red", {RtfAction::Red, 0}},
                                                         {"green", {RtfAction::Green, 0}},
                                                         {"blue", {RtfAction::Blue, 0}},
                                                         {"pngblip", {RtfAction::Blip, int(RtfBlip::Png)}},
                                                         {"jpegblip", {RtfAction::Blip, int(RtfBlip::Jpeg)}},
                                                         {"emfblip", {RtfAction::Blip, int(RtfBlip::Emf)}},
                                                         {"wmetafile", {RtfAction::Blip, int(RtfBlip::Wmf)}},
                                                         {"pmmetafile", {RtfAction::Blip, int(RtfBlip::OS2Metafile)}},
                                                         {"macpict", {RtfAction::Blip, int(RtfBlip::MacPict)}},
                                                         {"dibitmap", {RtfAction::Blip, int(RtfBlip::Dib)}},
                                                         {"wbitmap", {RtfAction::Blip, int(RtfBlip::Bitmap)}},
                                                         {"picw", {RtfAction::PictureWidth, 0}},
                                                         {"pich", {RtfAction::PictureHeight, 0}},
                                                         {"picwgoal", {RtfAction::PictureGoalWidth, 0}},
                                                         {"pichgoal", {RtfAction::PictureGoalHeight, 0}},
                                                         {"picscalex", {RtfAction::PictureScaleX, 0}},
                                                         {"picscaley", {RtfAction::PictureScaleY, 0}}};
    for (const auto& [word, keyword] : others)
        table.emplace(word, keyword);
    // Every underline style reads as underlined.
    for (const char* word :
         {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
          "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
        table.emplace(word, RtfKeyword{RtfAction::Underline, 0});
    return table;
}

}  // namespace

// Expects the bare word, without the backslash or the parameter: \fs28 is found as fs. The pointer
// leads into the table itself, which stays unchanged until the program ends, so callers may keep
// it and must not delete it.
const RtfKeyword* FindRtfKeyword(std::string_view word)
{
    // Built on the first call; C++ makes this initialisation happen once even when several threads
    // meet here. Afterwards the table is only read.
    static const Table table = BuildTable();
    // The view is hashed and compared by its characters, so it need not be null-terminated, and no
    // string is built for the lookup.
    const auto found = table.find(word);
    return found == table.end() ? nullptr : &found->second;
}
