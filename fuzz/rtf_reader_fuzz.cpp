// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the RTF reader: any bytes must be read without a crash, a hang or
// unbounded memory, and whatever was read must write back to RTF that reads again.
#include "core/rtf/RtfReader.h"
#include "core/rtf/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rtf_reader_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument document;
    if (!quorvex::RtfReader::read(QByteArrayView(data, qsizetype(size)), document))
        return 0;
    const QByteArray written = quorvex::RtfWriter::write(document);
    QTextDocument again;
    if (!quorvex::RtfReader::read(written, again))
        std::abort(); // the writer produced something its own reader refuses
    return 0;
}
