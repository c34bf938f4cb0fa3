// SPDX-License-Identifier: GPL-3.0-or-later
// JSON spell data into spell source lines. The parser reports what it reads
// event by event; only the members that a spell is read from are kept, each to
// a bound, and an element is handed on as soon as it is complete and then
// forgotten, so a large file never stands in memory; nothing here throws.
#include "importing/jsonimport.h"

#include "importing/importedspell.h"
#include "importing/jsoninput.h"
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
            AddClasses(spell, value->get_ref<const std::string&>());
        if (value->is_array()) {
            for (const json& item : *value) {
                const json* name = item.is_object() ? Field(item, "name") : &item;
                if (name && name->is_string())
                    AddClass(spell, name->get_ref<const std::string&>());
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

using Sax = nlohmann::json_sax<json>;

// The most of a text that a spell's field, or any token, may hold.
constexpr size_t fieldBound = size_t(1) << 20;

std::string ParserMessage(const nlohmann::detail::exception& ex);

// Builds what a spell element gives: only the members that name, level, class,
// source or page are read from are kept, each up to a bound, and everything
// else is passed over as the parser reports it. Each element is handed on as
// soon as it is complete and forgotten.
class CSpellArrayHandler : public Sax {
public:
    CSpellArrayHandler(const CJsonInput& input, size_t fieldBound, IImportSink& sink, ImportSummary& summary)
        : input(input), fieldBound(fieldBound), sink(sink), summary(summary)
    {
    }

    bool null() override { return Value(json()); }
    bool boolean(bool value) override { return Value(json(value)); }
    bool number_integer(number_integer_t value) override { return Value(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Value(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Value(json(value)); }
    bool string(string_t& value) override
    {
        if (Building() && input.LastTextCut())
            TooLong();
        return Value(json(std::move(value)));
    }
    bool binary(binary_t&) override { return Value(json()); }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override;
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override
    {
        parseError = ParserMessage(ex);
        return false;
    }

    bool FoundArray() const { return foundArray; }
    const std::string& ParseError() const { return parseError; }
    bool SinkFailed() const { return sinkFailed; }

private:
    // Inside a member that is read, below the element: its value is being built.
    bool Building() const { return inElement && memberRead && depth > arrayDepth; }
    bool Value(json value);
    bool Open(bool object);
    bool Close();
    void Store(json value);
    void TooLong();
    bool TakeElement(const json& element);

    const CJsonInput& input;
    size_t fieldBound;
    IImportSink& sink;
    ImportSummary& summary;

    int depth = 0;  // containers open
    bool topIsObject = false;
    bool inArray = false;
    bool foundArray = false;
    int arrayDepth = 0;  // depth inside the spell array
    std::string topKey;

    bool inElement = false;  // an object element is open
    json element;
    std::string memberKey;
    bool memberRead = false;      // the member is one a spell is read from
    std::vector<json*> building;  // the containers of the member's value, open ones last
    std::string pendingKey;       // the key of the next value in the innermost object
    size_t budget = 0;            // bytes the member's value may still take
    std::optional<std::string> longMember;
    bool sinkFailed = false;
    std::vector<std::string> lines;
    std::string parseError;
};

bool IsMemberRead(std::string_view key)
{
    for (const char* name : {"name", "level", "level_int", "spell_level", "classes", "dnd_class", "class", "type",
                             "document__title", "source", "book", "page"}) {
        if (key == name)
            return true;
    }
    return false;
}

bool CSpellArrayHandler::key(string_t& key)
{
    if (topIsObject && depth == 1 && !inArray) {
        topKey = key;
        return true;
    }
    if (inElement && depth == arrayDepth + 1) {
        memberKey = key;
        memberRead = IsMemberRead(key);
        budget = fieldBound;
        building.clear();
        return true;
    }
    if (Building() && !building.empty())
        pendingKey = std::move(key);
    return true;
}

void CSpellArrayHandler::TooLong()
{
    if (!longMember)
        longMember = memberKey;
}

// A value of the member being built goes where its containers say.
void CSpellArrayHandler::Store(json value)
{
    const size_t cost = 16 + (value.is_string() ? value.get_ref<const std::string&>().size() : 0);
    if (longMember == memberKey || cost > budget) {
        TooLong();
        return;
    }
    budget -= cost;
    if (building.empty()) {
        element[memberKey] = std::move(value);
        return;
    }
    json& container = *building.back();
    if (container.is_array())
        container.push_back(std::move(value));
    else
        container[pendingKey] = std::move(value);
}

bool CSpellArrayHandler::Value(json value)
{
    if (inArray && !inElement && depth == arrayDepth)
        return TakeElement(value);  // an element that is no object
    if (Building()) {
        Store(std::move(value));
        return true;
    }
    return true;
}

bool CSpellArrayHandler::Open(bool object)
{
    if (depth == 0) {
        topIsObject = object;
        if (!object) {
            inArray = foundArray = true;
            arrayDepth = 1;
        }
        ++depth;
        return true;
    }
    if (!object && topIsObject && depth == 1 && !inArray && topKey == "results" && !foundArray) {
        inArray = foundArray = true;
        arrayDepth = 2;
        ++depth;
        return true;
    }
    if (inArray && !inElement && depth == arrayDepth) {
        if (!object) {
            // An array element: passed over, and left out once it ends.
            ++depth;
            return true;
        }
        inElement = true;
        element = json::object();
        longMember.reset();
        ++depth;
        return true;
    }
    if (Building()) {
        const size_t before = building.size();
        Store(object ? json::object() : json::array());
        if (longMember != memberKey) {
            json& stored = before == 0        ? element[memberKey]
                : building.back()->is_array() ? building.back()->back()
                                              : (*building.back())[pendingKey];
            building.push_back(&stored);
        }
    }
    ++depth;
    return true;
}

bool CSpellArrayHandler::Close()
{
    --depth;
    if (inArray && depth == arrayDepth - 1) {
        inArray = false;
        return true;
    }
    if (inArray && !inElement && depth == arrayDepth)
        return TakeElement(json::array());
    if (inElement && depth == arrayDepth) {
        inElement = false;
        return TakeElement(element);
    }
    if (Building() && !building.empty())
        building.pop_back();
    return true;
}

// The parser's own words on where and why, without its code, and the token
// it quotes cut short.
std::string ParserMessage(const nlohmann::detail::exception& ex)
{
    std::string message = ex.what();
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
    return message;
}

bool CSpellArrayHandler::TakeElement(const json& element)
{
    const LocalText where{QT_TRANSLATE_NOOP("Importing", "index %1"), std::to_string(summary.rows++)};
    LocalText reason;
    ImportedSpell spell;
    lines.clear();
    if (!element.is_object())
        reason = {QT_TRANSLATE_NOOP("Importing", "not an object")};
    else {
        spell.name = FirstText(element, {"name"}).value_or(std::string());
        spell.source = FirstText(element, {"document__title", "source", "book"}).value_or(std::string());
        ReadLevel(element, spell);
        ReadClasses(element, spell);
        spell.page = ReadPage(element);
        spell.longField = longMember;
        spell.fieldBound = fieldBound;
        AppendSpellLines(spell, lines, reason);
    }
    if (*reason.text) {
        ++summary.leftOutCount;
        sinkFailed = !sink.TakeLeftOut(LeftOut(where, spell.name, reason));
        return !sinkFailed;
    }
    for (const std::string& line : lines) {
        ++summary.lineCount;
        if (!sink.TakeLine(static_cast<int>(*spell.level), line)) {
            sinkFailed = true;
            return false;
        }
    }
    return true;
}

}  // namespace

void ImportJson(CByteSource& source, IImportSink& sink, ImportSummary& summary)
{
    CJsonInput input(source, fieldBound);
    CSpellArrayHandler handler(input, fieldBound, sink, summary);
    const bool parsed = json::sax_parse(CJsonInput::Iterator(&input), CJsonInput::Iterator(), &handler);
    if (handler.SinkFailed())
        return SetError(summary, {"%1", sink.Error()});
    if (!input.SourceError().empty())
        return SetError(summary, {"%1", input.SourceError()});
    if (input.TokenTooLong())
        return SetError(
            summary,
            {QT_TRANSLATE_NOOP("Importing", "a number or word longer than %1 bytes"), std::to_string(fieldBound)});
    if (!parsed)
        return SetError(summary, {"%1", handler.ParseError()});
    if (!handler.FoundArray())
        return SetError(summary,
                        {QT_TRANSLATE_NOOP("Importing",
                                           "no array of spells: expected an array, or an "
                                           "object with one under \"results\"")});
    if (summary.rows == 0)
        return SetError(summary, {QT_TRANSLATE_NOOP("Importing", "the array of spells is empty")});
    summary.readable = true;
}
