// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace quorvex {

// A command's icon by its icon-theme name ("document-save"): a scalable picture, sharp at
// any size and scale, from resources/icons/scalable.
QIcon commandIcon(const QString& name);

} // namespace quorvex
