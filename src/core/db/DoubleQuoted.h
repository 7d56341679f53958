// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quorvex {

// The text in double quotes, each double quote inside doubled: how SQL writes an identifier
// and FTS5 a string, so that neither can end early.
QString doubleQuoted(const QString& text);

} // namespace quorvex
