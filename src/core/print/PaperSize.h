// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QPageSize>

namespace quorvex {

// The paper people of a locale's country buy: Letter in North and Central America and a few
// countries that follow it, A4 everywhere else.
QPageSize paperSizeFor(const QLocale& locale = QLocale());

} // namespace quorvex
