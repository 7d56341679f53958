// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/prefs/Preferences.h"

#include <QString>

namespace quorvex {

// Writes a new preferences file with the default values, replacing any file of that name.
bool CreatePreferencesFile(const QString& path);
// Reads all values, first writing the default file when there is none. A file that cannot
// be read gives empty texts and zeros.
Preferences ReadPreferencesFile(const QString& path);
// Writes all values into the file, keeping its other lines. False when nothing was written.
bool SavePreferencesFile(const QString& path, const Preferences& prefs);

// The number value of a preference text: its leading decimal integer, 0 when there is none.
int preferenceNumber(const QString& text);

} // namespace quorvex
