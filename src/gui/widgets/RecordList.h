// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>

class QTreeView;
class QTreeWidget;
class QWidget;

namespace quorvex {

// A column of a record list: its title and width (0: as the list sizes it).
struct RecordListColumn
{
    const char* title;
    int width = 0;
};

// Makes a view a flat list of rows, one chosen at a time, all of one height.
void setUpRecordList(QTreeView* list);

// A flat list of records, one row each, chosen one at a time, with the given columns and,
// unless `recordTitle` is null, a last, hidden column under that title holding each row's
// record number.
QTreeWidget* makeRecordList(
    QWidget* parent, std::span<const RecordListColumn> columns, const char* recordTitle);

template <std::size_t N>
QTreeWidget* makeRecordList(
    QWidget* parent, const RecordListColumn (&columns)[N], const char* recordTitle)
{
    return makeRecordList(parent, std::span<const RecordListColumn>(columns), recordTitle);
}

} // namespace quorvex
