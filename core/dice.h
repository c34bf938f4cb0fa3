// SPDX-License-Identifier: GPL-3.0-or-later
// Dice: a count given as dice, "NdM", "NdM+K" or "NdM-K" (N from 1 to 100, M from
// 2 to 1000, K from 0 to 1000), read in any case and with spaces between its parts.
#pragma once

#include <string>
#include <string_view>

struct Dice {
    int count = 0;   // N; 0 means no dice at all
    int sides = 0;   // M
    int offset = 0;  // K, negative for "-K"

    bool IsSet() const { return count > 0; }
    bool operator==(const Dice&) const = default;
};

// The dice of the whole text; false, with dice unchanged, for any other text.
bool ParseDice(std::string_view text, Dice& dice);
// The dice as "NdM", "NdM+K" or "NdM-K", which ParseDice reads back.
std::string DiceText(const Dice& dice);
