// SPDX-License-Identifier: GPL-3.0-or-later
// Spells from CSV: a header row names the columns (name; source or book; type,
// class or classes; level; page; matched without regard to case or surrounding
// spaces, others ignored), and every later row is one spell.
#pragma once

#include "importing/bytesource.h"
#include "importing/importresult.h"

void ImportCsv(CByteSource& source, IImportSink& sink, ImportSummary& summary);
