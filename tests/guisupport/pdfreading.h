// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a printed PDF back with Poppler's tools: its pages, its words and where
// each word lies.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What the command printed; on failure a text in angle brackets saying so.
QString RunTool(const QStringList& command);
// What the command wrote to its error output, whether or not it succeeded.
QString ToolComplaints(const QStringList& command);

int PdfPageCount(const QString& pdf);

// The text's words, split at any white space, soft breaks and page breaks.
QStringList Words(const QString& text);
QStringList PdfPageWords(const QString& pdf, int page);

struct WordBox {
    double xMin, yMin, xMax, yMax;
};

// Every word's box on the page, in points from the sheet's top-left corner.
std::vector<WordBox> PdfWordBoxes(const QString& pdf, int page);
