// SPDX-License-Identifier: GPL-3.0-or-later
// An imported spell into spell source lines. Only what the line format cannot
// hold is refused; everything else is taken as it stands.
#include "importing/importedspell.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int highestLevel = 10;

std::string_view Trimmed(std::string_view text)
{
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
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Why a field cannot stand in a spell line, or nothing.
std::string FieldFault(std::string_view field, const char* what)
{
    if (field.find('|') != std::string_view::npos)
        return std::string("a \"|\" in the ") + what;
    if (field.find_first_of("\r\n") != std::string_view::npos)
        return std::string("a line break in the ") + what;
    if (field.find('\0') != std::string_view::npos)
        return std::string("a NUL byte in the ") + what;
    return std::string();
}

std::string LevelFault(const ImportedSpell& spell)
{
    if (!spell.level) {
        if (spell.levelText)
            return "level \"" + *spell.levelText + "\" is not a number";
        return "no level";
    }
    const long long level = *spell.level;
    if (level == 0)
        return "level 0 (a cantrip) is outside 1 to 10; cantrips are not renumbered";
    if (level < 1 || level > highestLevel)
        return "level " + std::to_string(level) + " is outside 1 to 10";
    return std::string();
}

}  // namespace

void AddClass(std::vector<std::string>& classes, std::string_view name)
{
    const std::string_view trimmed = Trimmed(name);
    if (!trimmed.empty() && std::find(classes.begin(), classes.end(), trimmed) == classes.end())
        classes.emplace_back(trimmed);
}

std::vector<std::string> SplitClasses(std::string_view text)
{
    std::vector<std::string> classes;
    for (;;) {
        const size_t comma = text.find(',');
        AddClass(classes, text.substr(0, comma));
        if (comma == std::string_view::npos)
            return classes;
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
    if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    long long value = 0;
    // Far past any level and far from overflowing.
    constexpr long long bound = 1'000'000'000'000LL;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(bound, value * 10 + (text[i] - '0'));
    return negative ? -value : value;
}

bool AppendSpellLines(const ImportedSpell& spell, std::vector<std::string>& lines, std::string& reason)
{
    if (spell.name.empty()) {
        reason = "no name";
        return false;
    }
    reason = LevelFault(spell);
    if (reason.empty()) {
        const std::pair<std::string_view, const char*> fields[] = {
            {spell.name, "name"}, {spell.source, "source"}, {spell.page, "page"}};
        for (const auto& [field, what] : fields) {
            reason = FieldFault(field, what);
            if (!reason.empty())
                break;
        }
    }
    for (size_t i = 0; reason.empty() && i < spell.classes.size(); ++i)
        reason = FieldFault(spell.classes[i], "class");
    if (reason.empty() && !spell.source.empty()) {
        const char first = spell.source.front();
        if (first == '*')
            reason = "the source begins with \"*\", which would make the line a comment";
        else if (first == '!' || first == '#')
            reason = std::string("the source begins with \"") + first + "\", which would read as a mark";
    }
    if (!reason.empty())
        return false;

    const std::string tail = "|" + std::to_string(*spell.level) + (spell.page.empty() ? "" : "|" + spell.page);
    const std::string head = spell.source + "|" + spell.name + "|";
    if (spell.classes.empty())
        lines.push_back(head + tail);
    for (const std::string& type : spell.classes)
        lines.push_back(head + type + tail);
    return true;
}
