// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace quorvex {

// Draws the master list's cells as usual and tells which cells the list shows cut off at
// their column's width, so that their whole text can be shown as a tool tip.
class ListCellDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListCellDelegate)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The whole text of a cell of `view` that does not fit its column; empty when it fits.
    QString cutText(const QAbstractItemView* view, const QModelIndex& index) const;
};

} // namespace quorvex
