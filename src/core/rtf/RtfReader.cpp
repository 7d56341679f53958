// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf/RtfReader.h"

#include "core/rtf/RtfParser.h"

#include <QCoreApplication>
#include <QTextDocument>

namespace quorvex {

bool RtfReader::isRtf(QByteArrayView data)
{
    qsizetype i = 0;
    while (i < data.size()
        && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.sliced(i).startsWith("{\\rtf");
}

bool RtfReader::isRtfText(const QString& text)
{
    // The first 64 characters are enough for the signature and up to 59 white space characters
    // before it. Characters outside Latin-1 cannot turn into part of the signature.
    return isRtf(QByteArrayView(text.left(64).toLatin1()));
}

namespace {

bool readInto(QByteArrayView rtf, QTextDocument& document, QString* error, bool utf8)
{
    if (!RtfReader::isRtf(rtf)) {
        if (error)
            *error = QCoreApplication::translate("RtfReader", "The text is not an RTF document");
        return false;
    }
    // Undo is off while the document is rebuilt and then set back to what it was, so the load does
    // not become an undo step.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    rtf::RtfParser parser(rtf, document, utf8);
    parser.run();
    document.setUndoRedoEnabled(undo);
    if (error)
        error->clear();
    return true;
}

} // namespace

bool RtfReader::read(QByteArrayView rtf, QTextDocument& document, QString* error)
{
    return readInto(rtf, document, error, false);
}

bool RtfReader::readText(const QString& rtf, QTextDocument& document, QString* error)
{
    // The parser's tokens are views into these bytes, so the array has to live until readInto()
    // returns.
    const QByteArray utf8 = rtf.toUtf8();
    return readInto(utf8, document, error, true);
}

} // namespace quorvex
