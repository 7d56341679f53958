// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/EditableCombo.h"

#include <QKeyEvent>

namespace quorvex {

// Tops up a lazily filled list before the base class shows or steps through it, as the base class
// sees only the rows already fetched.
void EditableCombo::fetchAhead(int ahead)
{
    QAbstractItemModel* list = model();
    // With 200 rows, current row 195 and `ahead` 20, 5 <= 20 fetches another page.
    while (count() - currentIndex() <= ahead && list->canFetchMore(rootModelIndex())) {
        const int before = count();
        list->fetchMore(rootModelIndex());
        // A fetch that adds nothing would otherwise loop for ever.
        if (count() == before)
            return;
    }
}

void EditableCombo::showPopup()
{
    // The list opens at the current entry with a screenful after it.
    fetchAhead(maxVisibleItems());
    QComboBox::showPopup();
}

void EditableCombo::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        fetchAhead(maxVisibleItems());
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

void EditableCombo::wheelEvent(QWheelEvent* event)
{
    fetchAhead(1);
    QComboBox::wheelEvent(event);
}

} // namespace quorvex
