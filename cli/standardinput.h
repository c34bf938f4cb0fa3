// SPDX-License-Identifier: GPL-3.0-or-later
// Standard input as the FILE "-": read whole, up to a bound, so that a stream
// that never ends cannot take all memory.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

inline constexpr std::size_t maxStandardInput = std::size_t(256) << 20;

// False with a reason in error ("more than 256 MiB", or a read failure).
bool ReadStandardInput(std::istream& in, std::string& bytes, std::string& error);
