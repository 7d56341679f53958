// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace quorvex {

// Decodes Truevision Targa pictures: colour-mapped, true-colour and greyscale, plain or
// run-length encoded, 8 to 32 bits, either origin. Qt's own plugin reads only plain true
// colour. Truncated or inconsistent data gives a null image.
QImage decodeTga(QByteArrayView data);

} // namespace quorvex
