// SPDX-License-Identifier: GPL-3.0-or-later
// LigatureLetters: Qt's PDF engine maps each glyph back to the first character
// that the font's own character map gives it, so a ligature copies back as its
// compatibility character ("ﬃ" for ffi), which search and copy take as one
// character, not as the letters. This rewrites those maps in a PDF file that
// Qt's engine wrote, so that such a glyph gives its letters; nothing drawn changes.
#pragma once

#include <string>

// The file with every character-map entry for a ligature or presentation form
// spelled out as the letters it stands for. A file that is not laid out as Qt's
// engine writes it (its cross-reference table, its maps) comes back unchanged.
std::string WithLigatureLetters(std::string pdf);
