// SPDX-License-Identifier: GPL-3.0-or-later
// Export Results: the results view's text in the formats that word processors,
// wikis and other tools read, written by Qt's own writers. Results documents
// (.qvn) stay the business of Save and Save As.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QTextDocument;

enum class ExportFormat { OpenDocument, Html, Markdown, PlainText };

// By the name's extension, in any case: .odt; .html or .htm; .md or .markdown;
// .txt. Nothing for any other name.
std::optional<ExportFormat> ExportFormatOfName(const QString& path);

// The document in that format, in UTF-8 where it is text. Pictures go inside
// the OpenDocument file and into HTML and Markdown as data: URLs; plain text
// leaves them out.
QByteArray ExportDocument(const QTextDocument& document, ExportFormat format);
