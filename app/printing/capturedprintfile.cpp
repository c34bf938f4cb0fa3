// SPDX-License-Identifier: GPL-3.0-or-later
// The engine reaches the memory file through its entry under /proc/self/fd,
// which opens the same file again; nothing of it ever has a name on disk.
#include "app/printing/capturedprintfile.h"

#include "app/printing/ligatureletters.h"
#include "core/textfile.h"

#include <QFile>
#include <QPrinter>

#include <string>
#include <sys/mman.h>
#include <sys/stat.h>

CCapturedPrintFile::CCapturedPrintFile(QPrinter& printer) : printer(printer), fileName(printer.outputFileName())
{
    if (fileName.isEmpty())
        return;
    memory = CFileDescriptor(memfd_create("zellomir-print", MFD_CLOEXEC));
    if (!memory.IsOpen())
        return;
    // No ".pdf" at the end: the printer keeps the output format it has.
    printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(memory.Get()));
}

CCapturedPrintFile::~CCapturedPrintFile()
{
    if (Active())
        printer.setOutputFileName(fileName);
}

bool CCapturedPrintFile::Save() const
{
    const std::string bytes = Bytes();
    return !bytes.empty() && WriteFileOrDevice(QFile::encodeName(fileName).toStdString(), bytes) == FileResult::Ok;
}

std::string CCapturedPrintFile::Bytes() const
{
    if (!Active())
        return {};
    struct stat info;
    if (fstat(memory.Get(), &info) != 0 || info.st_size <= 0)
        return {};
    std::string bytes(size_t(info.st_size), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t part = pread(memory.Get(), bytes.data() + got, bytes.size() - got, off_t(got));
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            return {};
        got += size_t(part);
    }
    if (printer.outputFormat() == QPrinter::PdfFormat)
        bytes = WithLigatureLetters(std::move(bytes));
    return bytes;
}
