// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quorvex {

// Turns the bytes of a stored value into text: UTF-8 as the program writes it, and values
// from older files that are not valid UTF-8 as Windows-1252, so their accented letters
// survive instead of becoming replacement characters.
QString decodeStoredText(const char* bytes, int size);

} // namespace quorvex
