// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/WriteAll.h"

#include <QIODevice>

namespace quorvex {

// Loops until the device has taken every byte: a short write moves the offset on, a count of 0 or
// less returns false.
bool writeAll(QIODevice& out, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const qint64 n = out.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return false;
        written += qsizetype(n);
    }
    return true;
}

} // namespace quorvex
