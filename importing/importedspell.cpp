// SPDX-License-Identifier: GPL-3.0-or-later
// An imported spell into spell source lines. Only what the line format cannot
// hold is refused; everything else is taken as it stands.
#include "importing/importedspell.h"

#include "importing/shorttext.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int highestLevel = 10;
// Bounds the lines of one spell taken together, 16 << 20 = 16,777,216 bytes, their line ends not
// counted.
constexpr size_t maxRowLines = size_t(16) << 20;

std::string_view Trimmed(std::string_view text)
{
    // Only spaces and tabs go. A line break at the edge of a class name stays, so FieldFault still
    // refuses the spell for it.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: std::tolower is undefined for a negative char, which a byte of
               // UTF-8 text can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The faults a field can have, each field's reasons in full so that each is one text to translate.
struct FieldFaults {
    const char* bar;
    const char* lineBreak;
    const char* nul;
};
constexpr FieldFaults nameFaults{QT_TRANSLATE_NOOP("Importing", "a \"|\" in the name"),
                                 QT_TRANSLATE_NOOP("Importing", "a line break in the name"),
                                 QT_TRANSLATE_NOOP("Importing", "a NUL byte in the name")};
constexpr FieldFaults sourceFaults{QT_TRANSLATE_NOOP("Importing", "a \"|\" in the source"),
                                   QT_TRANSLATE_NOOP("Importing", "a line break in the source"),
                                   QT_TRANSLATE_NOOP("Importing", "a NUL byte in the source")};
constexpr FieldFaults pageFaults{QT_TRANSLATE_NOOP("Importing", "a \"|\" in the page"),
                                 QT_TRANSLATE_NOOP("Importing", "a line break in the page"),
                                 QT_TRANSLATE_NOOP("Importing", "a NUL byte in the page")};
constexpr FieldFaults classFaults{QT_TRANSLATE_NOOP("Importing", "a \"|\" in the class"),
                                  QT_TRANSLATE_NOOP("Importing", "a line break in the class"),
                                  QT_TRANSLATE_NOOP("Importing", "a NUL byte in the class")};

// Why a field cannot stand in a spell line, or nothing (an empty text).
LocalText FieldFault(std::string_view field, const FieldFaults& faults)
{
    // Only the first fault found is told, a bar before a line break before a NUL. Bars separate
    // the line's fields, so one inside a field would shift those after it.
    if (field.find('|') != std::string_view::npos)
        return {faults.bar};
    if (field.find_first_of("\r\n") != std::string_view::npos)
        return {faults.lineBreak};
    if (field.find('\0') != std::string_view::npos)
        return {faults.nul};
    return {};
}

LocalText LevelFault(const ImportedSpell& spell)
{
    // A number wins even when levelText is set too: the JSON reader may meet a text without a
    // number under one key and a number under a later one.
    if (!spell.level) {
        if (spell.levelText)
            return {QT_TRANSLATE_NOOP("Importing", "level \"%1\" is not a number"), ShortText(*spell.levelText)};
        return {QT_TRANSLATE_NOOP("Importing", "no level")};
    }
    const long long level = *spell.level;
    // Tested before the range so that a cantrip, which LevelInText gives as 0, gets words of its
    // own.
    if (level == 0)
        return {QT_TRANSLATE_NOOP("Importing", "level 0 (a cantrip) is outside 1 to 10; cantrips are not renumbered")};
    if (level < 1 || level > highestLevel)
        return {QT_TRANSLATE_NOOP("Importing", "level %1 is outside 1 to 10"), std::to_string(level)};
    return {};
}

}  // namespace

void AddClass(ImportedSpell& spell, std::string_view name)
{
    const std::string_view trimmed = Trimmed(name);
    // The set tells whether the name is new, while the vector keeps the order of first appearance.
    // Case counts: "Bard" and "bard" stay two classes.
    if (!trimmed.empty() && spell.listedClasses.emplace(trimmed).second)
        spell.classes.emplace_back(trimmed);
}

void AddClasses(ImportedSpell& spell, std::string_view text)
{
    for (;;) {
        const size_t comma = text.find(',');
        // At the last part comma is npos, and substr then takes all the rest. "Bard,,Cleric"
        // passes an empty middle part, which AddClass drops.
        AddClass(spell, text.substr(0, comma));
        if (comma == std::string_view::npos)
            return;
        text.remove_prefix(comma + 1);
    }
}

std::optional<long long> LevelInText(std::string_view text)
{
    text = Trimmed(text);
    if (EqualsIgnoringCase(text, "cantrip"))
        return 0;
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // Catches an empty text and a sign with no digit after it, such as "-" or "+x".
    if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    long long value = 0;
    // Far past any level and far from overflowing.
    constexpr long long bound = 1'000'000'000'000LL;
    // Clamping at each digit keeps the product near 10^13 at most, so a digit run of any length
    // cannot overflow. "1st-level" stops at the "s" and gives 1.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(bound, value * 10 + (text[i] - '0'));
    return negative ? -value : value;
}

bool AppendSpellLines(const ImportedSpell& spell, std::vector<std::string>& lines, LocalText& reason)
{
    // An empty reason means no fault, here and for the JSON reader, which looks at the reason and
    // not at the result.
    const auto faulty = [&reason] { return *reason.text != '\0'; };
    // Comes before the name check because the JSON reader does not store a member that is too
    // long: an overlong name would otherwise be reported as missing.
    if (spell.longField) {
        reason = {QT_TRANSLATE_NOOP("Importing", "the field \"%1\" is longer than %2 bytes"),
                  ShortText(*spell.longField), std::to_string(spell.fieldBound)};
        return false;
    }
    if (spell.name.empty()) {
        reason = {QT_TRANSLATE_NOOP("Importing", "no name")};
        return false;
    }
    // Overwrites whatever the caller left in reason. Each later check runs only while it is empty,
    // so the first fault is the one reported.
    reason = LevelFault(spell);
    if (!faulty()) {
        const std::pair<std::string_view, const FieldFaults&> fields[] = {
            {spell.name, nameFaults}, {spell.source, sourceFaults}, {spell.page, pageFaults}};
        for (const auto& [field, faults] : fields) {
            reason = FieldFault(field, faults);
            if (faulty())
                break;
        }
    }
    for (size_t i = 0; !faulty() && i < spell.classes.size(); ++i)
        reason = FieldFault(spell.classes[i], classFaults);
    // The source opens the line, so its first character is the line's own. The test for empty must
    // come first, since front() needs a character.
    if (!faulty() && !spell.source.empty()) {
        const char first = spell.source.front();
        if (first == '*')
            reason = {
                QT_TRANSLATE_NOOP("Importing", "the source begins with \"*\", which would make the line a comment")};
        else if (first == '!' || first == '#')
            reason = {QT_TRANSLATE_NOOP("Importing", "the source begins with \"%1\", which would read as a mark"),
                      std::string(1, first)};
    }
    if (faulty())
        return false;

    // The level holds a value here, as LevelFault refuses a spell without one. Source "Tome", name
    // "Light", class "Bard", level 1 and page "211" give the head "Tome|Light|" and the tail
    // "|1|211", together "Tome|Light|Bard|1|211".
    const std::string tail = "|" + std::to_string(*spell.level) + (spell.page.empty() ? "" : "|" + spell.page);
    const std::string head = spell.source + "|" + spell.name + "|";
    // The size is summed before any line is built, so a refused spell appends nothing and takes no
    // memory for its lines. A source of 1 MiB with 16 classes is already over, by its bars, name
    // and level.
    size_t total = spell.classes.empty() ? head.size() + tail.size() : 0;
    for (const std::string& type : spell.classes)
        total += head.size() + type.size() + tail.size();
    if (total > maxRowLines) {
        reason = {QT_TRANSLATE_NOOP("Importing", "its lines would come to more than %1 bytes"),
                  std::to_string(maxRowLines)};
        return false;
    }
    // Without classes the type stays empty, as in "Tome|Light||1|211", and the loop below adds
    // nothing.
    if (spell.classes.empty())
        lines.push_back(head + tail);
    for (const std::string& type : spell.classes)
        lines.push_back(head + type + tail);
    return true;
}
