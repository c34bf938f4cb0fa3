// SPDX-License-Identifier: GPL-3.0-or-later
// Export Results: the results view's text in the formats that word processors,
// wikis and other tools read, written by Qt's own writers. Results documents
// (.qvn) stay the business of Save and Save As.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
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

// OpenDocument in two halves, so that the long one can leave the window's thread. The first, on
// the document's own thread, copies it with its pictures; the copy belongs to no thread.
std::unique_ptr<QTextDocument> OpenDocumentCopy(const QTextDocument& document);
// The second, on any one thread, takes the copy over, gives each paragraph a block of its own and
// writes it, telling goOn now and then how far it came (0 to 1); nothing once goOn answers false.
// The copy is freed on that thread.
std::optional<QByteArray> WriteOpenDocument(std::unique_ptr<QTextDocument> copy,
                                            const std::function<bool(double done)>& goOn);
