// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/AppPaths.h"
#include "core/catalog/TableCatalog.h"

#include <QSize>
#include <QString>
#include <optional>

namespace quorvex {

// The picture box of each record form, in pixels. Every picture is stretched to exactly this.
struct PictureBoxSizes
{
    static constexpr QSize address{414, 387};
    static constexpr QSize battery{100, 95};
    static constexpr QSize book{335, 271};
    static constexpr QSize gadget{170, 105};
    static constexpr QSize document{100, 95};
    static constexpr QSize inventory{112, 112};
    static constexpr QSize recipe{635, 400};
    static constexpr QSize shopping{170, 123};
};

// Where a table keeps its pictures and how big its form shows them.
struct PictureSlot
{
    QString folder; // ends with "/"
    QSize boxSize;
    bool setsPictureFile; // false for the installed battery on the gadget form
};

// The slot of a table's record pictures; documents and loans have none.
std::optional<PictureSlot> pictureSlotFor(const AppPaths& paths, TableId table);
// The picture of the battery installed in a gadget, shown on the gadget form: the battery
// folder, never the gadget's own PictureFile.
PictureSlot installedBatterySlot(const AppPaths& paths);

} // namespace quorvex
