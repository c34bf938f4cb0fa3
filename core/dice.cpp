// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing dice counts.
#include "core/dice.h"

namespace {

// Reads a dice count with one index that moves through the text: each helper starts where the one
// before stopped and leaves the index behind what it read. ParseDice sets the order of the parts
// and their bounds, and DiceText writes the shortest form of the same value.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

void SkipSpaces(std::string_view text, size_t& i)
{
    while (i < text.size() && IsSpace(text[i]))
        ++i;
}

// Decimal digits within [low, high]; a number longer than four digits is beyond
// every bound here, so it stops before it could overflow.
bool ReadNumber(std::string_view text, size_t& i, int low, int high, int& value)
{
    const size_t start = i;
    int number = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Leading zeros count as digits too: "0100" reads as 100, but "00100" is refused.
        if (i - start >= 4)
            return false;
        number = number * 10 + (text[i] - '0');
        ++i;
    }
    if (i == start || number < low || number > high)
        return false;
    value = number;
    return true;
}

}  // namespace

bool ParseDice(std::string_view text, Dice& dice)
{
    // Filled apart from dice, so that a text that fails halfway changes nothing for the caller.
    Dice read;
    size_t i = 0;
    SkipSpaces(text, i);
    if (!ReadNumber(text, i, 1, 100, read.count))
        return false;
    SkipSpaces(text, i);
    if (i == text.size() || (text[i] != 'd' && text[i] != 'D'))
        return false;
    ++i;
    SkipSpaces(text, i);
    if (!ReadNumber(text, i, 2, 1000, read.sides))
        return false;
    SkipSpaces(text, i);
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        const bool negative = text[i] == '-';
        ++i;
        SkipSpaces(text, i);
        // The bounds hold for the number without its sign, which is applied afterwards: " 2 D 6 -
        // 1 " gives count 2, sides 6 and offset -1.
        if (!ReadNumber(text, i, 0, 1000, read.offset))
            return false;
        if (negative)
            read.offset = -read.offset;
        SkipSpaces(text, i);
    }
    // Anything left over refuses the whole text, as in "2d6x".
    if (i != text.size())
        return false;
    dice = read;
    return true;
}

std::string DiceText(const Dice& dice)
{
    std::string text = std::to_string(dice.count) + "d" + std::to_string(dice.sides);
    // A negative offset brings its own minus sign, and a zero offset is not written, so "2d6+0"
    // comes back as "2d6".
    if (dice.offset > 0)
        text += "+" + std::to_string(dice.offset);
    else if (dice.offset < 0)
        text += std::to_string(dice.offset);
    return text;
}
