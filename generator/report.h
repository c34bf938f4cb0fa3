// SPDX-License-Identifier: GPL-3.0-or-later
// The results report: one "Level N:" block per level with picks, as plain text
// with CR LF line ends, built from a spell list or table right after its draw;
// and its pick lines.
#pragma once

#include <string>

class CSpellList;
class CSpellTable;

std::string BuildReport(CSpellList& list);
std::string BuildReport(const CSpellTable& table);
// The report of one level's picks from..to-1, for a report made in parts while the level's
// picks come, total of them in the end: its "Level N:" line with the first pick, its blank line
// with the last. All parts of every level in order, from 0 to the pick count, make BuildReport.
void AppendReportPart(std::string& report, CSpellList& list, int level, int from, int to, int total);

// The report line of pick p of a level, ending in CR LF.
std::string FormatPickLine(CSpellList& list, int level, int pick);
// The same line for spell index of a level, as it reads once picked.
std::string FormatPickLineFor(CSpellList& list, int level, int index);
std::string FormatPickLineFor(const CSpellTable& table, int level, int index);
// The same line put at the end of text, without a string of its own.
void AppendPickLine(std::string& text, CSpellList& list, int level, int index);
void AppendPickLine(std::string& text, const CSpellTable& table, int level, int index);
