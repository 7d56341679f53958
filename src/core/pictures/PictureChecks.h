// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace quorvex {

// Structural checks Qt's BMP and ICO decoders leave out: a bitmap whose pixel rows reach
// past the end of the file, or an icon entry whose picture is longer than the data the
// directory gives it, is broken and must not be shown as if it were whole. Other formats
// (and data that is neither) pass; their decoders check for themselves.
bool hasPlausibleLayout(QByteArrayView data);

} // namespace quorvex
