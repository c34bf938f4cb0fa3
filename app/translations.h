// SPDX-License-Identifier: GPL-3.0-or-later
// The program's texts in the user's language: Qt's own translations and ours, chosen by
// the languages the user prefers (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG).
#pragma once

#include <QStringList>

// Installs the translators for the first of the languages that has a translation;
// English, the language the texts are written in, needs none. Returns whether one of
// ours was found.
bool InstallTranslations(const QStringList& uiLanguages);
