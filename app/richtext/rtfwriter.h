// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a whole QTextDocument as Rich Text Format, the content of a results document (.qvn):
// text, paragraphs, tabs, line breaks, Unicode, character formatting and pictures as PNG.
#pragma once

#include <QByteArray>

class QTextDocument;

QByteArray WriteRtf(const QTextDocument& document);
