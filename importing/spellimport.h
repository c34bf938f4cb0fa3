// SPDX-License-Identifier: GPL-3.0-or-later
// Importing spell data: CSV or JSON bytes into the lines of a spell source file,
// with a report of the rows that the format cannot hold. Shared by the program's
// Import Spell List and by zellomir-cli import.
#pragma once

#include "importing/bytesource.h"
#include "importing/importresult.h"

#include <functional>
#include <string>
#include <string_view>

enum class ImportFormat { Detect, Csv, Json };

// By the file name's extension (.csv, .tsv, .json in any case); Detect otherwise.
ImportFormat ImportFormatOfName(const std::string& fileName);

// Reads the source a chunk at a time and hands each line and each left-out row
// to the sink as it is made. Detect reads text that starts with "[" or "{"
// (after a byte-order mark and white space) as JSON, anything else as CSV.
ImportSummary ImportSpellData(CByteSource& source, ImportFormat format, IImportSink& sink);

// The same over text in memory, every line and row kept in the result.
ImportResult ImportSpellData(std::string_view bytes, ImportFormat format);

// One line of the report, without a line break:
// FILE: row 4: "Light": level 0 (a cantrip) is outside 1 to 10; ...
std::string DescribeLeftOut(const std::string& fileName, const LeftOutRow& row);
// The same with the place and reason in words that say(text) gives.
std::string DescribeLeftOut(const std::string& fileName, const LeftOutRow& row,
                            const std::function<std::string(const LocalText&)>& say);
