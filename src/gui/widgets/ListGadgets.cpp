// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/ListGadgets.h"

#include "gui/widgets/ThemeColours.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QHeaderView>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QTableView>

namespace quorvex {

int GetGadgetColumnCount(const QAbstractItemView* list)
{
    if (!list)
        return 0;
    // The header's count includes hidden columns.
    if (const auto* table = qobject_cast<const QTableView*>(list))
        return table->horizontalHeader()->count();
    return list->model() ? list->model()->columnCount() : 0;
}

void LoadListIconImage(QTableView* list)
{
    if (!list)
        return;
    QPalette palette = list->palette();
    // The light watermark stays off a dark palette's list, whose text keeps its hue.
    palette.setColor(
        QPalette::Text, themedText(QColor(0, 0, 255), palette.color(QPalette::Base), palette));
    // Painted from its drawing at the screen's pixel ratio, so it stays sharp at any scale.
    const QPixmap watermark = QIcon(QStringLiteral(":/pictures/list-watermark.svg"))
                                  .pixmap(QSize(800, 515), list->devicePixelRatioF());
    if (!watermark.isNull() && !isDarkPalette(palette))
        palette.setBrush(QPalette::Base, QBrush(watermark));
    palette.setColor(QPalette::AlternateBase, Qt::transparent);
    list->setPalette(palette);
    list->viewport()->setAutoFillBackground(true);
    list->setAlternatingRowColors(false);
}

} // namespace quorvex
