// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/ListCellDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QStyle>

namespace quorvex {

// Finds out whether a cell's text is cut off by measuring it against the rectangle and margins the
// view's style gives it, using an option filled from the view.
QString ListCellDelegate::cutText(const QAbstractItemView* view, const QModelIndex& index) const
{
    if (!view || !index.isValid())
        return {};
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    option.font = view->font();
    option.fontMetrics = QFontMetrics(view->font());
    option.decorationSize = view->iconSize();
    option.textElideMode = view->textElideMode();
    option.widget = view;
    // Comes after the view's settings because the cell's own data, such as its font, may override
    // them.
    initStyleOption(&option, index);
    if (option.text.isEmpty())
        return {};
    // The same text rectangle and margins the style paints the text in.
    QStyle* style = view->style() ? view->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    // Both sides count: a frame margin of 2 gives 2 * (2 + 1) = 6 pixels.
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const bool fits
        = option.fontMetrics.horizontalAdvance(option.text) <= textRect.width() - margins;
    return fits ? QString() : option.text;
}

} // namespace quorvex
