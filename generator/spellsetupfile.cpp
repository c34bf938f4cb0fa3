// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing setup files with the JSON reader the import uses, without
// exceptions: a parse that fails gives a discarded value.
#include "generator/spellsetupfile.h"

#include "core/textfile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <set>
#include <sys/stat.h>

namespace {

using nlohmann::json;

// Turns JSON text into a SpellSetup and back. ReadSetupFile checks and loads the file, ReadSetup
// parses the bytes, and CSetupReader walks the parsed value from the top object down to each level
// and name, stopping at the first problem. The texts here are message templates that Fail fills
// with the file name as %1 and the offending field as %2. WriteSetup goes the other way and leaves
// out what the reader takes as default.
const char* const notJson = QT_TRANSLATE_NOOP("Setups", "Setup file %1 is not JSON text: %2");
const char* const notObject = QT_TRANSLATE_NOOP("Setups", "Setup file %1 must hold one JSON object with %2.");
const char* const unknownField = QT_TRANSLATE_NOOP("Setups", "Setup file %1: %2 is not a field of a setup.");
const char* const levelsArray = QT_TRANSLATE_NOOP("Setups", "Setup file %1: %2 must be a list of levels.");
const char* const levelObject =
    QT_TRANSLATE_NOOP("Setups", "Setup file %1: %2 must be an object with \"level\" and \"count\".");
const char* const levelNumber = QT_TRANSLATE_NOOP("Setups", "Setup file %1: %2 must be a level from 1 to 10.");
const char* const levelTwice = QT_TRANSLATE_NOOP("Setups", "Setup file %1: %2 names a level that is listed before.");
const char* const countValue = QT_TRANSLATE_NOOP(
    "Setups",
    "Setup file %1: %2 must be a whole number or dice such as 1d4+1 (N from 1 to 100, M from 2 to 1000, K "
    "from 0 to 1000).");
const char* const namesArray = QT_TRANSLATE_NOOP("Setups", "Setup file %1: %2 must be a list of names.");
const char* const flagValue = QT_TRANSLATE_NOOP("Setups", "Setup file %1: %2 must be true or false.");
const char* const missingField = QT_TRANSLATE_NOOP("Setups", "Setup file %1: %2 is missing.");
const char* const unreadable = QT_TRANSLATE_NOOP("Setups", "Setup file %1 cannot be read: %2");
const char* const tooLarge = QT_TRANSLATE_NOOP("Setups", "Setup file %1 is larger than %2 bytes.");

// Checks one parsed value against the setup format. It keeps references to the file name and the
// error, so both must outlive it; ReadSetup uses it as a temporary within one statement.
class CSetupReader {
public:
    CSetupReader(const std::string& fileName, LocalText& error) : fileName(fileName), error(error) { }

    bool Read(const json& top, SpellSetup& setup);

private:
    // Returns false so that a check can report and leave in one return statement. Callers pass
    // that false straight up, which keeps the first message from being overwritten.
    bool Fail(const char* text, const std::string& field)
    {
        error = LocalText(text, fileName, field);
        return false;
    }
    bool ReadLevels(const json& levels, SpellSetup& setup);
    bool ReadLevel(const json& entry, const std::string& field, SpellSetup& setup, std::set<int>& seen);
    bool ReadNames(const json& names, const std::string& field, std::vector<std::string>& out);

    const std::string& fileName;
    LocalText& error;
};

bool CSetupReader::Read(const json& top, SpellSetup& setup)
{
    if (!top.is_object())
        return Fail(notObject, "\"levels\"");
    // Everything is read into this local setup and copied out only at the end, so a failure
    // halfway leaves the caller's setup unchanged.
    SpellSetup read;
    for (const auto& [key, value] : top.items()) {
        if (key != "levels" && key != "sources" && key != "types" && key != "one_spell_per_name")
            return Fail(unknownField, "\"" + key + "\"");
    }
    const auto levels = top.find("levels");
    if (levels == top.end())
        return Fail(missingField, "\"levels\"");
    if (!ReadLevels(*levels, read))
        return false;
    if (const auto sources = top.find("sources"); sources != top.end()) {
        // The presence of the field decides, not its content: an empty list of sources selects
        // none, while leaving the field out selects all.
        read.allSources = false;
        if (!ReadNames(*sources, "\"sources\"", read.sources))
            return false;
    }
    if (const auto types = top.find("types"); types != top.end()) {
        read.allTypes = false;
        if (!ReadNames(*types, "\"types\"", read.types))
            return false;
    }
    if (const auto flag = top.find("one_spell_per_name"); flag != top.end()) {
        if (!flag->is_boolean())
            return Fail(flagValue, "\"one_spell_per_name\"");
        read.onePerName = flag->get<bool>();
    }
    setup = read;
    return true;
}

bool CSetupReader::ReadLevels(const json& levels, SpellSetup& setup)
{
    if (!levels.is_array())
        return Fail(levelsArray, "\"levels\"");
    // Level indices met so far, shared by all entries so that a level listed twice is refused
    // instead of the later entry winning.
    std::set<int> seen;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!ReadLevel(levels[i], "\"levels\"[" + std::to_string(i) + "]", setup, seen))
            return false;
    }
    return true;
}

// Reads one entry of the levels list into the setup. The field text, such as "levels"[0], is the
// path that messages extend with the name of the member at fault.
bool CSetupReader::ReadLevel(const json& entry, const std::string& field, SpellSetup& setup, std::set<int>& seen)
{
    if (!entry.is_object())
        return Fail(levelObject, field);
    for (const auto& [key, value] : entry.items()) {
        if (key != "level" && key != "count")
            return Fail(unknownField, field + ".\"" + key + "\"");
    }
    const auto level = entry.find("level");
    const auto count = entry.find("count");
    if (level == entry.end())
        return Fail(missingField, field + ".\"level\"");
    if (count == entry.end())
        return Fail(missingField, field + ".\"count\"");
    // The parser stores whole numbers without a minus sign as unsigned, so this test turns away
    // negatives, fractions and text before get is called. Comparing in the wide type keeps a huge
    // number from wrapping into the range during the cast.
    if (!level->is_number_unsigned() || level->get<unsigned long long>() < 1 ||
        level->get<unsigned long long>() > SpellSetup::levelCount)
        return Fail(levelNumber, field + ".\"level\"");
    // Files count levels from 1 and the array from 0: level 3 goes to index 2.
    const int index = static_cast<int>(level->get<unsigned long long>()) - 1;
    if (!seen.insert(index).second)
        return Fail(levelTwice, field + ".\"level\"");
    LevelSetup& wanted = setup.levels[static_cast<size_t>(index)];
    wanted.on = true;
    if (count->is_number_unsigned()) {
        // The largest int. The check comes before the cast, so the stored count is exactly the
        // number in the file.
        if (count->get<unsigned long long>() > 2147483647ULL)
            return Fail(countValue, field + ".\"count\"");
        wanted.count = static_cast<int>(count->get<unsigned long long>());
        return true;
    }
    // Unsigned values have returned above, so only negative numbers arrive here and just the lower
    // bound needs checking. A negative count is accepted and stored as it stands.
    if (count->is_number_integer()) {
        const long long value = count->get<long long>();
        if (value < -2147483647LL - 1)
            return Fail(countValue, field + ".\"count\"");
        wanted.count = static_cast<int>(value);
        return true;
    }
    // Text counts only as dice: "1d4+1" is parsed into wanted.dice and count keeps its 0.
    // Fractions, other types and text that ParseDice refuses fall through to the failure below.
    if (count->is_string() && ParseDice(count->get_ref<const std::string&>(), wanted.dice))
        return true;
    return Fail(countValue, field + ".\"count\"");
}

bool CSetupReader::ReadNames(const json& names, const std::string& field, std::vector<std::string>& out)
{
    if (!names.is_array())
        return Fail(namesArray, field);
    for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].is_string())
            return Fail(namesArray, field + "[" + std::to_string(i) + "]");
        // Names are kept in file order with repeats; whether a spell list has them is only found
        // out when the setup is applied.
        out.push_back(names[i].get<std::string>());
    }
    return true;
}

// "[json.exception.parse_error.101] parse error at line 1, ..." without its code.
std::string ParseErrorText(std::string_view bytes)
{
    // A handler that accepts every event, so parsing runs on until the first syntax error, whose
    // message it keeps.
    struct Recorder : nlohmann::json_sax<json> {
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
            const size_t bracket = message.find("] ");
            // Cuts through the first "] ", and only when the known prefix is there, so a message
            // of another shape is kept whole.
            if (message.rfind("[json.exception", 0) == 0 && bracket != std::string::npos)
                message = message.substr(bracket + 2);
            return false;
        }
        std::string message;
    } recorder;
    // A second parse, made only after the first has failed, because parsing without exceptions
    // yields a discarded value and no reason.
    json::sax_parse(bytes.begin(), bytes.end(), &recorder);
    return recorder.message;
}

}  // namespace

bool ReadSetup(std::string_view bytes, const std::string& fileName, SpellSetup& setup, LocalText& error)
{
    // Exactly setupFileLimit bytes still pass. ReadSetupFile relies on this check too, for a file
    // that grew after its size was looked up.
    if (bytes.size() > setupFileLimit) {
        error = LocalText(tooLarge, fileName, std::to_string(setupFileLimit));
        return false;
    }
    // The null pointer means no callback, and false turns parse exceptions off, so bad text gives
    // a discarded value to test for.
    const json top = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (top.is_discarded()) {
        error = LocalText(notJson, fileName, ParseErrorText(bytes));
        return false;
    }
    return CSetupReader(fileName, error).Read(top, setup);
}

bool ReadSetupFile(const std::string& path, SpellSetup& setup, LocalText& error)
{
    struct stat info;
    errno = 0;
    if (stat(path.c_str(), &info) != 0) {
        error = LocalText(unreadable, path, std::strerror(errno));
        return false;
    }
    // Refused before reading, so a huge file costs no memory.
    if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > setupFileLimit) {
        error = LocalText(tooLarge, path, std::to_string(setupFileLimit));
        return false;
    }
    std::string bytes;
    // Cleared so that a failure that sets no errno gives an empty reason below instead of one left
    // over from an earlier call.
    errno = 0;
    if (ReadFileBytes(path, bytes) != FileResult::Ok) {
        error = LocalText(unreadable, path, errno != 0 ? std::strerror(errno) : "");
        return false;
    }
    return ReadSetup(bytes, path, setup, error);
}

// Builds the text with ordered_json, which keeps members in the order they are added, so levels
// come first. Levels that are off are left out, as the reader takes unlisted ones as off.
std::string WriteSetup(const SpellSetup& setup)
{
    using ordered = nlohmann::ordered_json;
    ordered top = ordered::object();
    ordered levels = ordered::array();
    for (int level = 0; level < SpellSetup::levelCount; ++level) {
        const LevelSetup& wanted = setup.levels[static_cast<size_t>(level)];
        if (!wanted.on)
            continue;
        ordered entry = ordered::object();
        entry["level"] = level + 1;
        // Dice win over the plain count, which is not written when they are set.
        if (wanted.dice.IsSet())
            entry["count"] = DiceText(wanted.dice);
        else
            entry["count"] = wanted.count;
        levels.push_back(entry);
    }
    top["levels"] = levels;
    // Left out when all are selected, since a list, even an empty one, would make the reader
    // select only the names in it.
    if (!setup.allSources)
        top["sources"] = setup.sources;
    if (!setup.allTypes)
        top["types"] = setup.types;
    top["one_spell_per_name"] = setup.onePerName;
    // Indents by two and writes non-ASCII characters as they are. The replace handler puts U+FFFD
    // for bytes that are not valid UTF-8, where the default one would throw.
    return top.dump(2, ' ', false, ordered::error_handler_t::replace) + "\n";
}
