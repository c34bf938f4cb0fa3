// SPDX-License-Identifier: GPL-3.0-or-later
// JSON spell data into spell source lines. The parser hands over each element
// of the spell array as soon as it is complete and forgets it once taken, so a
// large file never stands in memory as a whole tree; nothing here throws.
#include "importing/jsonimport.h"

#include "importing/importedspell.h"
#include "importing/shorttext.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

using nlohmann::json;

namespace {

const json* Field(const json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// A text, or a number written as JSON writes it; nothing for anything else.
std::optional<std::string> TextOf(const json& value)
{
    if (value.is_string())
        return value.get_ref<const std::string&>();
    if (value.is_number())
        return value.dump();
    return std::nullopt;
}

std::optional<std::string> FirstText(const json& object, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (const json* value = Field(object, key)) {
            if (std::optional<std::string> text = TextOf(*value))
                return text;
        }
    }
    return std::nullopt;
}

std::optional<long long> WholeNumber(const json& value)
{
    constexpr double bound = 1e12;
    if (value.is_number_integer() || value.is_number_unsigned() || value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) <= bound)
            return static_cast<long long>(number);
    }
    return std::nullopt;
}

// The first key that holds a number or a text with one; a text without one is
// kept for the reason when no later key has a number either.
void ReadLevel(const json& object, ImportedSpell& spell)
{
    for (const char* key : {"level", "level_int", "spell_level"}) {
        const json* value = Field(object, key);
        if (!value)
            continue;
        std::optional<long long> level =
            value->is_string() ? LevelInText(value->get_ref<const std::string&>()) : WholeNumber(*value);
        if (level) {
            spell.level = level;
            return;
        }
        if (!spell.levelText)
            spell.levelText = TextOf(*value).value_or(value->dump());
    }
}

void ReadClasses(const json& object, ImportedSpell& spell)
{
    for (const char* key : {"classes", "dnd_class", "class", "type"}) {
        const json* value = Field(object, key);
        if (!value)
            continue;
        if (value->is_string())
            spell.classes = SplitClasses(value->get_ref<const std::string&>());
        if (value->is_array()) {
            for (const json& item : *value) {
                const json* name = item.is_object() ? Field(item, "name") : &item;
                if (name && name->is_string())
                    AddClass(spell.classes, name->get_ref<const std::string&>());
            }
        }
        return;
    }
}

// A page number, or the first run of digits in a text ("phb 211" gives 211).
std::string ReadPage(const json& object)
{
    const json* value = Field(object, "page");
    if (!value)
        return std::string();
    if (const std::optional<long long> number = WholeNumber(*value))
        return std::to_string(*number);
    if (!value->is_string())
        return std::string();
    const std::string& text = value->get_ref<const std::string&>();
    const size_t first = text.find_first_of("0123456789");
    if (first == std::string::npos)
        return std::string();
    const size_t end = text.find_first_not_of("0123456789", first);
    return text.substr(first, end == std::string::npos ? std::string::npos : end - first);
}

class CSpellArrayReader {
public:
    explicit CSpellArrayReader(ImportResult& result) : result(result) { }

    bool Take(int depth, json::parse_event_t event, json& parsed);
    bool FoundArray() const { return foundArray; }

private:
    void TakeElement(const json& element);

    ImportResult& result;
    bool topIsObject = false;
    bool inArray = false;
    bool foundArray = false;
    int elementDepth = 0;
    std::string topKey;
};

// Depths as the parser counts them: the top value is 0, its members 1.
bool CSpellArrayReader::Take(int depth, json::parse_event_t event, json& parsed)
{
    using Event = json::parse_event_t;
    if (depth == 0) {
        if (event == Event::object_start)
            topIsObject = true;
        if (event == Event::array_start && !foundArray) {
            inArray = foundArray = true;
            elementDepth = 1;
        }
        if (event == Event::array_end)
            inArray = false;
        return true;
    }
    if (topIsObject && depth == 1 && !inArray) {
        if (event == Event::key) {
            topKey = parsed.get<std::string>();
            return true;
        }
        // Only the spell array under "results" is read; other members are passed over.
        if (event == Event::array_start && topKey == "results" && !foundArray) {
            inArray = foundArray = true;
            elementDepth = 2;
            return true;
        }
        return false;
    }
    if (inArray && depth == elementDepth - 1 && event == Event::array_end) {
        inArray = false;
        return true;
    }
    if (!inArray || depth != elementDepth)
        return true;
    if (event == Event::object_end || event == Event::array_end || event == Event::value) {
        TakeElement(parsed);
        return false;
    }
    return true;
}

void CSpellArrayReader::TakeElement(const json& element)
{
    const LocalText where{QT_TRANSLATE_NOOP("Importing", "index %1"), std::to_string(result.rows++)};
    if (!element.is_object()) {
        result.leftOut.push_back(LeftOut(where, std::string(), {QT_TRANSLATE_NOOP("Importing", "not an object")}));
        return;
    }
    ImportedSpell spell;
    spell.name = FirstText(element, {"name"}).value_or(std::string());
    spell.source = FirstText(element, {"document__title", "source", "book"}).value_or(std::string());
    ReadLevel(element, spell);
    ReadClasses(element, spell);
    spell.page = ReadPage(element);
    LocalText reason;
    if (!AppendSpellLines(spell, result.lines, reason))
        result.leftOut.push_back(LeftOut(where, spell.name, reason));
}

// Only asked for after a failed parse: the parser's own words on where and why.
class CParseErrorRecorder : public nlohmann::json_sax<json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override
    {
        message = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." without its code.
        const size_t bracket = message.find("] ");
        if (message.rfind("[json.exception", 0) == 0 && bracket != std::string::npos)
            message.erase(0, bracket + 2);
        // The token it quotes may be a number or a text of any length.
        for (const std::string_view opening : {"last read: '", "parsing '"}) {
            const size_t quoted = message.find(opening);
            if (quoted == std::string::npos)
                continue;
            const size_t from = quoted + opening.size();
            const size_t expected = message.rfind("'; expected ");
            const size_t to = expected != std::string::npos && expected >= from ? expected : message.size() - 1;
            if (to > from && message[to] == '\'')
                message = message.substr(0, from) + ShortText(std::string_view(message).substr(from, to - from)) +
                    message.substr(to);
            break;
        }
        return false;
    }

    std::string message;
};

}  // namespace

void ImportJson(std::string_view text, ImportResult& result)
{
    ImportResult read;
    CSpellArrayReader reader(read);
    const json top = json::parse(
        text.begin(), text.end(),
        [&reader](int depth, json::parse_event_t event, json& parsed) { return reader.Take(depth, event, parsed); },
        false);
    if (top.is_discarded()) {
        CParseErrorRecorder recorder;
        json::sax_parse(text.begin(), text.end(), &recorder);
        // The parser's words stay as it gives them.
        SetError(result, {"%1", recorder.message});
        return;
    }
    if (!reader.FoundArray()) {
        SetError(result,
                 {QT_TRANSLATE_NOOP("Importing",
                                    "no array of spells: expected an array, or an object with one under \"results\"")});
        return;
    }
    if (read.rows == 0) {
        SetError(result, {QT_TRANSLATE_NOOP("Importing", "the array of spells is empty")});
        return;
    }
    read.readable = true;
    result = std::move(read);
}
