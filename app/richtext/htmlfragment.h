// SPDX-License-Identifier: GPL-3.0-or-later
// HtmlFragmentOf: the HTML that QTextDocumentFragment::toHtml gives for a copied text once each
// of its paragraphs has a block of its own, as UTF-8, written straight from the copy: Qt's
// exporter takes seconds for a million blocks, and splitting the groups into them as long again.
//
// All markup a format brings is Qt's: Qt writes a tiny document of that format once, and its
// markup goes around every paragraph or run of the format. What is ours is the order of the
// pieces, which paragraph is right-to-left and the escaping of the text, each as Qt's exporter
// does them. Nothing when the text holds what this writer does not take (a horizontal rule), or
// Qt's markup of a tiny document is not in the shape this writer takes apart; Qt's own path then
// does the work.
#pragma once

#include <QByteArray>

#include <optional>

class CCopiedText;

std::optional<QByteArray> HtmlFragmentOf(const CCopiedText& copy);
// In the same way, what QTextDocument::toHtml gives for a whole copy of the document
// (QTextDocument::clone) once split, for a copy of a whole document.
std::optional<QByteArray> HtmlDocumentOf(const CCopiedText& copy);
