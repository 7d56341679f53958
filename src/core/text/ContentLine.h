// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace quorvex {

// Folds a content line of the vCard and iCalendar formats into lines of at most 75 octets,
// each continuation starting with a space, never inside a UTF-8 character; every line ends
// with CRLF.
QByteArray foldContentLine(const QByteArray& utf8Line);

} // namespace quorvex
