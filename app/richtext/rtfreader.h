// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a results document (.qvn, Rich Text Format) into a QTextDocument: text, paragraphs,
// tabs, Unicode, character formatting and pictures (PNG and JPEG shown, others kept as they
// came); everything else is skipped.
#pragma once

#include "app/richtext/rtfcontent.h"

#include <QString>

#include <memory>

class QByteArray;
class QTextDocument;

struct RtfReadResult {
    bool ok = false;
    QString error;  // one clear line for the user when !ok
};

// Replaces the document's content (and its undo history) only when ok; the modified flag is
// left to the caller. Damaged RTF is read as far as it makes sense; only input that is not
// RTF at all is refused.
RtfReadResult ReadRtf(const QByteArray& bytes, QTextDocument& document);

// As ReadRtf, for a document the user waits for: a text of many runs goes in only as far as a
// first screen needs, and the fill returned (null when all is in) puts in the rest.
RtfReadResult ReadRtfStart(const QByteArray& bytes, QTextDocument& document, std::unique_ptr<CRtfFill>& rest);
