// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace quorvex {

// A row of four pictures of common battery kinds (a pen cell, a large cell, a 9 volt block and
// a button cell) that decorates the gadget form's installed-battery page. Drawn, not loaded:
// they are the same on every screen and take no files.
QWidget* makeBatteryPictures(QWidget* parent);

} // namespace quorvex
