// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/RecordList.h"

#include <QStringList>
#include <QTreeWidget>

namespace quorvex {

// Sets up flat, single-selection lists and builds tree widgets from a column table, with an
// optional hidden column after the visible ones.
void setUpRecordList(QTreeView* list)
{
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
}

QTreeWidget* makeRecordList(
    QWidget* parent, std::span<const RecordListColumn> columns, const char* recordTitle)
{
    auto* list = new QTreeWidget(parent);
    setUpRecordList(list);
    QStringList titles;
    for (const RecordListColumn& column : columns)
        titles << QString::fromUtf8(column.title);
    if (recordTitle)
        titles << QString::fromUtf8(recordTitle);
    // The labels also set the number of columns, so they come before the widths and the hiding.
    list->setHeaderLabels(titles);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0)
            list->setColumnWidth(int(i), columns[i].width);
    // With three given columns, the hidden one has index 3.
    if (recordTitle)
        list->setColumnHidden(int(columns.size()), true);
    return list;
}

} // namespace quorvex
