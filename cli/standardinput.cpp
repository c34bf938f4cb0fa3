// SPDX-License-Identifier: GPL-3.0-or-later
// Reading standard input in chunks until it ends.
#include "cli/standardinput.h"

#include <istream>

// Gathers the stream in a local string, checking the bound before each append, and swaps it into
// bytes only on success, so a failure leaves the caller's bytes as they were.
bool ReadStandardInput(std::istream& in, std::string& bytes, std::string& error)
{
    std::string content;
    char chunk[65536];
    while (in) {
        in.read(chunk, sizeof chunk);
        const std::streamsize got = in.gcount();
        if (content.size() + static_cast<size_t>(got) > maxStandardInput) {
            error = "standard input holds more than " + std::to_string(maxStandardInput >> 20) + " MiB";
            return false;
        }
        content.append(chunk, static_cast<size_t>(got));
    }
    // A short last read sets the fail bit at the normal end of input, so only the bad bit tells of
    // an error.
    if (in.bad()) {
        error = "cannot read standard input";
        return false;
    }
    bytes.swap(content);
    return true;
}
