// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rows/ListRow.h"

#include <QString>

namespace quorvex {

// The resource file of a row icon; empty for RowIcon::None.
QString rowIconFile(RowIcon icon);

} // namespace quorvex
