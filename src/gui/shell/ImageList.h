// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rows/ListRow.h"

#include <QIcon>
#include <QString>
#include <array>

namespace quorvex {

class MasterListModel;

// The master list's small icons (16 x 16), one per row-icon role, loaded on first use.
class ImageList final
{
public:
    // BuildImageList: loads the icons the first time only, then makes them the model's
    // icons (every cell may show one).
    void BuildImageList(MasterListModel& model);

    QIcon icon(RowIcon role) const;
    bool isBuilt() const { return m_built; }
    // How often the icons were loaded; stays 1 however often the list is rebuilt.
    int loadCount() const { return m_loads; }

private:
    std::array<QIcon, RowIconCount> m_icons;
    bool m_built = false;
    int m_loads = 0;
};

} // namespace quorvex
