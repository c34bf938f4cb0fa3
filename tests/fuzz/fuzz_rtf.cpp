// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the RTF reader on arbitrary bytes. Whatever it accepts is written
// and read again: the text must survive unchanged, and writing the second reading
// must give the same bytes as writing the first, so saving is stable.
#include "app/richtext/rtfreader.h"
#include "app/richtext/rtfwriter.h"
#include "fuzzcheck.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition, const char* what) { FuzzCheck(condition, "fuzz_rtf", what); }

// Broken pictures make the image decoders complain on every other input.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // QTextDocument and QImage need a GUI application; it lives as long as the process.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    qInstallMessageHandler(Quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument first;
    if (!ReadRtf(input, first).ok)
        return 0;
    const QByteArray written = WriteRtf(first);

    QTextDocument second;
    Check(ReadRtf(written, second).ok, "the reader refuses what the writer wrote");
    Check(second.toPlainText() == first.toPlainText(), "the text changed on its way through the writer");
    Check(WriteRtf(second) == written, "writing what was read back gives other bytes");
    return 0;
}
