// SPDX-License-Identifier: GPL-3.0-or-later
// CCapturedPrintFile: Qt's print engine opens the file it prints to by its name
// and writes it a piece at a time, so a failed or killed job would leave half a
// file, and a planted link would be followed. While this lives, a printer that
// prints to a file writes into an unnamed file in memory instead; Save() then
// hands the bytes to the same save path as every other file the program writes.
#pragma once

#include "core/filedescriptor.h"

#include <QString>

#include <string>

class QPrinter;

class CCapturedPrintFile {
public:
    // Points the printer at the memory file; a printer that prints to no file is
    // left alone and Active() is false.
    explicit CCapturedPrintFile(QPrinter& printer);
    // Gives the printer back its own file name.
    ~CCapturedPrintFile();
    CCapturedPrintFile(const CCapturedPrintFile&) = delete;
    CCapturedPrintFile& operator=(const CCapturedPrintFile&) = delete;

    bool Active() const { return memory.IsOpen(); }
    // False when the printer was to write a file but no memory file could be made.
    bool Ready() const { return Active() || fileName.isEmpty(); }
    // Writes what the engine printed to the printer's own file, a PDF file with its
    // ligatures copying back as their letters; false on failure, the old file
    // then being left as it was.
    bool Save() const;
    // What the engine printed, a PDF file's ligatures mapped back to their letters;
    // empty when nothing could be read.
    std::string Bytes() const;

private:
    QPrinter& printer;
    QString fileName;
    CFileDescriptor memory;
};
