// SPDX-License-Identifier: GPL-3.0-or-later
// Spells from JSON: an array of spell objects, or an object that holds one
// under "results", in the shapes that open spell data commonly uses. Each
// object gives a name ("name"), a level ("level", "level_int" or "spell_level",
// a number or a text with one), classes ("classes", "dnd_class", "class" or
// "type": a text such as "Bard, Cleric", a list of texts, or a list of objects
// with a "name"), a source ("document__title", "source" or "book") and a page
// ("page": a number, or the first number in a text such as "phb 211").
#pragma once

#include "importing/bytesource.h"
#include "importing/importresult.h"

void ImportJson(CByteSource& source, IImportSink& sink, ImportSummary& summary);
