// SPDX-License-Identifier: GPL-3.0-or-later
// JoinPdfSheets: one PDF file from the pages of others, each page carried over
// byte for byte (its content, fonts and pictures), so that a job can have most of
// its pages drawn by our PDF writer and the few it cannot draw by Qt's engine.
// It reads files as both of them write them: a classic cross-reference table, no
// incremental updates, a page tree whose nodes hold nothing for the pages to
// inherit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PdfSheet {
    size_t file;  // which of the files
    size_t page;  // its page, counted from 0 in the order of its page tree
};

// The sheets in this order, the document information taken from the first file.
// Empty when a file is not as expected, or a sheet names no page of it.
std::string JoinPdfSheets(const std::vector<std::string_view>& files, const std::vector<PdfSheet>& sheets);
