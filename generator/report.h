// SPDX-License-Identifier: GPL-3.0-or-later
// The results report: one "Level N:" block per level with picks, as plain text
// with CR LF line ends, built from a spell list or table right after its draw.
#pragma once

#include <string>

class CSpellList;
class CSpellTable;

std::string BuildReport(CSpellList& list);
std::string BuildReport(const CSpellTable& table);
