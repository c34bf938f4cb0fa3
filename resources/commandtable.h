// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of commands: for each id its main-menu label, its prompt string
// ("status prompt\ntooltip") and the name of its toolbar image, if it has them.
#pragma once

#include <span>
#include <string_view>

struct CommandInfo {
    int id;
    const char* label;   // menu 128 label with "&" mnemonic and "\t" key text; nullptr if none
    const char* prompt;  // status prompt, then "\n" and the tooltip when there is one; nullptr if none
    const char* image;   // toolbar image name under :/icons/; nullptr if none
};

std::span<const CommandInfo> CommandTable();
// nullptr for an id the table does not know.
const CommandInfo* FindCommand(int id);

// The prompt's text before its first "\n": what the status bar shows.
std::string_view StatusPrompt(int id);
// The prompt's text after its first "\n": the tooltip; empty when there is none.
std::string_view ToolTipText(int id);
// A label's text before "\t", and the key text after it (empty when there is none).
std::string_view LabelText(std::string_view label);
std::string_view LabelKeyText(std::string_view label);
