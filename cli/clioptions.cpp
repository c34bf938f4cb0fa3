// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing the command line of zellomir-cli. Long options take their value as the
// next argument or after "="; "--" ends the options.
#include "cli/clioptions.h"

#include <climits>

namespace {

// Whole-text decimal integer within [low, high]; no spaces, no other characters.
bool ParseInteger(const std::string& text, long long low, long long high, long long& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Empty text and a lone sign stop here; without this they would pass as 0, since the loop
    // below would find no wrong character.
    if (i == text.size())
        return false;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        // Past every bound in use here, and far from overflowing.
        if (magnitude > 1LL << 40)
            return false;
    }
    // Reached only once all characters are digits, so "-5" gives -5 and "007" gives 7. The value
    // is stored even when the range test then fails, so callers must go by the result.
    value = negative ? -magnitude : magnitude;
    return value >= low && value <= high;
}

// Doubles as the list of known option names: Parse calls a name missing here unknown. A new option
// with a value needs an entry here and a branch in TakeOption. Flags are matched before this is
// asked, so "--lf=x" is refused as unknown.
bool TakesValue(const std::string& name)
{
    return name == "--level" || name == "--source" || name == "--type" || name == "--seed" || name == "-o" ||
        name == "--output" || name == "--keep" || name == "--format" || name == "--setup";
}

// Which options each command accepts.
bool Allows(CCliOptions::Command command, const std::string& name)
{
    switch (command) {
    // Generate takes each option that TakesValue lists, so a name added there is accepted here at
    // once.
    case CCliOptions::Command::Generate: return TakesValue(name);
    case CCliOptions::Command::Format:
    case CCliOptions::Command::Import: return name == "-o" || name == "--output";
    default: return false;
    }
}

const char* CommandName(CCliOptions::Command command)
{
    switch (command) {
    case CCliOptions::Command::Generate: return "generate";
    case CCliOptions::Command::Check: return "check";
    case CCliOptions::Command::Text: return "text";
    case CCliOptions::Command::Import: return "import";
    // Help and Version would land here too, but Parse returns before it names either. A new
    // command needs its own case, or messages would call it "format".
    default: return "format";
    }
}

}  // namespace

// One pass from left to right that fills the fields as it goes, so after false some may already be
// set and the object should not be used. The first error met is the one reported.
bool CCliOptions::Parse(int argc, char** argv, std::string& error)
{
    if (argc < 2) {
        error = "no command given (try --help)";
        return false;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        command = Command::Help;
        return true;
    }
    if (first == "--version") {
        command = Command::Version;
        return true;
    }
    if (first == "generate")
        command = Command::Generate;
    else if (first == "check")
        command = Command::Check;
    else if (first == "format")
        command = Command::Format;
    else if (first == "text")
        command = Command::Text;
    else if (first == "import")
        command = Command::Import;
    else {
        error = "unknown command '" + first + "' (try --help)";
        return false;
    }

    // Kept apart from the file name so that an empty FILE argument still counts as given.
    bool hasFile = false;
    bool optionsEnded = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Only the first "--" is dropped; after it "-o", or a second "--", is a FILE name.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help wins over whatever follows it, but an error further left is reported first, and
        // "--source --help" takes it as a source name.
        if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            command = Command::Help;
            return true;
        }
        if (!optionsEnded && arg == "--lf") {
            if (command != Command::Generate && command != Command::Format && command != Command::Import) {
                error = std::string("option '--lf' does not apply to '") + CommandName(command) + "'";
                return false;
            }
            lineFeeds = true;
            continue;
        }
        if (!optionsEnded && arg == "--one-per-name") {
            if (command != Command::Generate) {
                error = std::string("option '--one-per-name' does not apply to '") + CommandName(command) + "'";
                return false;
            }
            onePerName = true;
            continue;
        }
        // A lone "-" is standard input, given as FILE.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (hasFile) {
                error = "more than one FILE given ('" + file + "' and '" + arg + "')";
                return false;
            }
            file = arg;
            hasFile = true;
            continue;
        }
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        const size_t equals = arg.find('=');
        // Splitting at the first "=" turns "--level=3=5" into "--level" and "3=5". Short options
        // are not split, so "-o=x" is an unknown option.
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            hasValue = true;
        }
        if (!TakesValue(name)) {
            error = "unknown option '" + name + "'";
            return false;
        }
        if (!Allows(command, name)) {
            error = "option '" + name + "' does not apply to '" + CommandName(command) + "'";
            return false;
        }
        // "--seed=" has a value, an empty one, and so does not swallow the next argument.
        if (!hasValue) {
            if (i + 1 >= argc) {
                error = "option '" + name + "' needs a value";
                return false;
            }
            // Taken as it stands, even with a leading dash, which lets "-o -" work; the increment
            // keeps the loop from reading it again as FILE.
            value = argv[++i];
        }
        if (!TakeOption(name, value, error))
            return false;
    }
    if (!hasFile) {
        error = std::string("no FILE given to '") + CommandName(command) + "'";
        return false;
    }
    return true;
}

// Expects a name that TakesValue and Allows have passed. Levels, sources and types add up over
// repeats; the other options may be given once.
bool CCliOptions::TakeOption(const std::string& name, const std::string& value, std::string& error)
{
    if (name == "--level") {
        const size_t equals = value.find('=');
        long long level = 0;
        long long count = 0;
        Dice dice;
        // The "=" test must come first, as the substr calls rely on it. Dice are tried only when
        // COUNT is no integer: "3=1d4+1" fails as one at the "d".
        if (equals == std::string::npos || !ParseInteger(value.substr(0, equals), 1, 10, level) ||
            (!ParseInteger(value.substr(equals + 1), INT_MIN, INT_MAX, count) &&
             !ParseDice(value.substr(equals + 1), dice))) {
            error = "malformed --level '" + value +
                "' (expected N=COUNT, N from 1 to 10, COUNT an integer or dice such as 1d4+1)";
            return false;
        }
        // "3=5" is stored as level 2, count 5. The ranges checked above make both casts lossless.
        levels.push_back(LevelRequest{static_cast<int>(level - 1), static_cast<int>(count), dice});
    } else if (name == "--source") {
        sources.push_back(value);
    } else if (name == "--type") {
        types.push_back(value);
    } else if (name == "--format") {
        if (hasFormat || !PickFormatOfWord(value, format)) {
            error = hasFormat ? "--format given more than once"
                              : "unknown --format '" + value + "' (expected text, markdown, json or csv)";
            return false;
        }
        hasFormat = true;
    } else if (name == "--seed") {
        long long parsed = 0;
        // UINT_MAX lies below ParseInteger's cut-off of 2 to the 40th, so the whole range can be
        // given.
        if (hasSeed || !ParseInteger(value, 0, UINT_MAX, parsed)) {
            error = hasSeed ? "--seed given more than once"
                            : "malformed --seed '" + value + "' (expected a number from 0 to 4294967295)";
            return false;
        }
        hasSeed = true;
        seed = static_cast<unsigned>(parsed);
    } else if (name == "--setup") {
        if (hasSetup || value.empty()) {
            error = hasSetup ? "--setup given more than once" : "--setup needs a file name";
            return false;
        }
        hasSetup = true;
        setup = value;
    } else if (name == "--keep") {
        if (hasKeep || value.empty()) {
            error = hasKeep ? "--keep given more than once" : "--keep needs a file name";
            return false;
        }
        hasKeep = true;
        keep = value;
    } else {
        // Both "-o" and "--output" end here and share one flag, so giving one of each is also an
        // error.
        if (hasOutput) {
            error = "-o given more than once";
            return false;
        }
        if (value.empty()) {
            error = "-o needs a file name";
            return false;
        }
        hasOutput = true;
        output = value;
    }
    return true;
}
