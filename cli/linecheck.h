// SPDX-License-Identifier: GPL-3.0-or-later
// Why the parser ignored a line of a spell source file, in words for the check command.
#pragma once

#include <string>
#include <string_view>

// For a line that loading ignored (as the file holds it, without its break).
std::string IgnoredLineReason(std::string_view line);
