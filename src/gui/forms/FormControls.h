#pragma once

#include <QString>

namespace quorvex {

// A stored note as one line of plain text, for lists.
QString notePlainText(const QString& storedNote);

} // namespace quorvex
