// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the spell list's bytes meet QString: a list converts as
// UTF-8 when its file was valid UTF-8 and as Windows-1252 otherwise, so that
// every byte the user did not touch is saved back unchanged.
#pragma once

#include "core/dynstring.h"

#include <QString>

#include <optional>
#include <string>

enum class TextEncoding { Utf8, Windows1252 };

QString ToQString(const std::string& bytes, TextEncoding encoding);
// An absent string gives the empty text.
QString ToQString(const CDynString& text, TextEncoding encoding);
// In Windows-1252 a character the code page cannot hold becomes '?'.
std::string FromQString(const QString& text, TextEncoding encoding);
// The first character of text that the encoding cannot hold; none in UTF-8.
std::optional<char32_t> FirstUnencodable(const QString& text, TextEncoding encoding);
