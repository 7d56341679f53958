// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/ImageList.h"

#include "gui/shell/MasterListModel.h"
#include "gui/widgets/RowIcons.h"

namespace quorvex {

// Fills the icon array on the first call only, then gives the model a callback that captures this
// object, so it must outlive the model's use of the callback.
void ImageList::BuildImageList(MasterListModel& model)
{
    if (!m_built) {
        for (int i = 0; i < RowIconCount; ++i) {
            const QString file = rowIconFile(RowIcon(i));
            m_icons[std::size_t(i)] = file.isEmpty() ? QIcon() : QIcon(file);
        }
        m_built = true;
        ++m_loads;
    }
    model.setIconProvider([this](RowIcon role) { return icon(role); });
}

QIcon ImageList::icon(RowIcon role) const
{
    // A negative role wraps to a huge index, so one comparison covers both ends.
    const auto index = std::size_t(role);
    return index < m_icons.size() ? m_icons[index] : QIcon();
}

} // namespace quorvex
