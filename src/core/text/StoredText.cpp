// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/StoredText.h"

#include "core/rtf/RtfCodePage.h"

#include <QStringDecoder>

namespace quorvex {

QString decodeStoredText(const char* bytes, int size)
{
    QString text = QString::fromUtf8(bytes, size);
    // The common case costs one scan: a value without replacement characters was valid.
    if (!text.contains(QChar::ReplacementCharacter))
        return text;
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString checked = strict.decode(QByteArrayView(bytes, size));
    if (!strict.hasError())
        return checked;
    text.clear();
    text.reserve(size);
    for (int i = 0; i < size; ++i)
        text += RtfCodePage::fromCp1252(static_cast<unsigned char>(bytes[i]));
    return text;
}

} // namespace quorvex
