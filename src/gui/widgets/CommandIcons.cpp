// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/CommandIcons.h"

namespace quorvex {

// Loads the named picture from the embedded SVG resources as an icon.
QIcon commandIcon(const QString& name)
{
    return QIcon(QStringLiteral(":/icons/scalable/%1.svg").arg(name));
}

} // namespace quorvex
