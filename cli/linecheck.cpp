// The reasons follow the parser's own order: a NUL cuts the line short, an empty
// line has nothing, then the separators, then the level field as atoi reads it.
#include "cli/linecheck.h"

#include <cstring>

std::string IgnoredLineReason(const std::string& line)
{
    if (std::memchr(line.data(), '\0', line.size()) != nullptr)
        return "NUL byte in the line, which ends it early (is the file UTF-16?)";
    if (line.empty())
        return "empty line";

    size_t positions[4] = {0, 0, 0, 0};
    int separators = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '|') {
            if (separators < 4)
                positions[separators] = i;
            ++separators;
        }
    }
    if (separators < 3)
        return "fewer than three separators";

    const size_t start = positions[2] + 1;
    const std::string level = separators == 4 ? line.substr(start, positions[3] - start) : line.substr(start);
    size_t i = 0;
    while (i < level.size() && std::strchr(" \t\n\v\f\r", level[i]) != nullptr)
        ++i;
    if (i < level.size() && (level[i] == '+' || level[i] == '-'))
        ++i;
    if (i == level.size() || level[i] < '0' || level[i] > '9')
        return "no level";
    return "level '" + level + "' outside 1..10";
}
