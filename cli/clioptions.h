// SPDX-License-Identifier: GPL-3.0-or-later
// CCliOptions: the command line of zellomir-cli, parsed and checked before any
// file is touched, so that a bad argument never leaves anything half done.
#pragma once

#include "cli/pickformats.h"
#include "core/dice.h"

#include <string>
#include <vector>

class CCliOptions {
public:
    enum class Command { Help, Version, Generate, Check, Format, Text, Import };

    struct LevelRequest {
        int level;  // index 0..9
        int count;
        Dice dice;  // set when COUNT was dice
    };

    // False with a one-line message in error when the arguments cannot be used.
    bool Parse(int argc, char** argv, std::string& error);

    Command command = Command::Help;
    std::string file;  // "-" is standard input
    std::vector<LevelRequest> levels;
    std::vector<std::string> sources;
    std::vector<std::string> types;
    bool hasSeed = false;
    unsigned seed = 0;
    bool hasOutput = false;
    // --lf: text lines end in LF alone instead of the files' CR LF, for shell pipelines.
    bool lineFeeds = false;
    std::string output;  // "-" is standard output
    // generate --keep: the report whose pick lines the draw keeps.
    bool hasKeep = false;
    std::string keep;
    // generate --setup: a setup file applied before the other options.
    bool hasSetup = false;
    std::string setup;
    // generate --one-per-name: no two spells of one name in a level's picks.
    bool onePerName = false;
    bool hasFormat = false;
    PickFormat format = PickFormat::Text;

private:
    bool TakeOption(const std::string& name, const std::string& value, std::string& error);
};
