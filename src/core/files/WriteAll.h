// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QIODevice;

namespace quorvex {

// Writes all of `bytes`. A write the disk cut short (a full disk, a size limit) is continued,
// so that the write that fails sets the device's error with the system's reason ("No space
// left on device") instead of leaving it unset. A file's own buffer would hide that reason
// until a flush that cannot give it: files written this way are opened Unbuffered.
bool writeAll(QIODevice& out, const QByteArray& bytes);

} // namespace quorvex
