/*
 * Counts the columns of an item view and dresses a table view in blue text over a tiled picture,
 * both accepting a null list.
 */
#include "widgets/ListGadgets.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QHeaderView>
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
    palette.setColor(QPalette::Text, QColor(0, 0, 255));
    const QPixmap watermark(QStringLiteral(":/pictures/list-watermark.png"));
    // If the picture cannot be loaded, the list keeps its former base brush.
    if (!watermark.isNull())
        palette.setBrush(QPalette::Base, QBrush(watermark));
    palette.setColor(QPalette::AlternateBase, Qt::transparent);
    list->setPalette(palette);
    // The picture is the Base brush, so it appears only where the viewport fills its own
    // background.
    list->viewport()->setAutoFillBackground(true);
    list->setAlternatingRowColors(false);
}

} // namespace quorvex
