// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/rows/ListRow.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

namespace quorvex {

// The master list's rows: the cells of the current table's list columns (the hidden
// "Record" column last), an icon per cell and per-cell colours. The model keeps only the
// record numbers of its rows, in list order; the rows themselves are built a page at a time
// when the view asks for them and only a few pages are kept, so a list of a million rows
// costs a few megabytes. Rows given whole (appended or rewritten after a save) are kept.
class MasterListModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MasterListModel)

public:
    using IconProvider = std::function<QIcon(RowIcon)>;
    // Builds the rows of some records: `rows` gets one row per record number, in the same
    // order, an empty row for a record that is no longer there.
    using PageSource
        = std::function<void(std::span<const qint64> records, std::vector<ListRow>& rows)>;

    static constexpr int PageSize = 256;
    static constexpr int CachedPages = 16;

    explicit MasterListModel(QObject* parent = nullptr);
    ~MasterListModel() override;

    // Icons of the DecorationRole; without a provider no icons are shown.
    void setIconProvider(IconProvider provider);

    // Lays the list out for a table with no rows; nullptr keeps only the first column.
    void setTable(const TableInfo* table);
    const TableInfo* table() const { return m_table; }

    // Fills the list in one reset: the table's columns, the records in list order, read
    // through `source` as they are shown, and RunningTotal, the sum over all of them.
    void setRecords(
        const TableInfo& table, std::vector<qint64> records, double total, PageSource source);

    // Row mode 1: the row goes at the end, whatever the list's order; its amount is added to
    // the running total. Returns the new row's index.
    int appendRow(const ListRow& row);
    // Row mode 2: every cell but the record number is replaced; the position stays.
    bool rewriteRow(int row, const ListRow& newRow);
    // Removes rows (removeRow(row) removes one); the running total is not changed.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // No rows; the columns stay.
    void clear();

    // The hidden "Record" column's text of a row; empty when there is no such row.
    QString recordAt(int row) const;
    // The row that lists a record, -1 when none does.
    int rowOfRecord(const QString& record) const;
    QString cellText(int row, int column) const;
    QStringList cellTexts(int row) const;
    RowIcon iconAt(int row, int column) const;
    // RunningTotal: the sum of the amounts of the rows listed since the last load.
    double runningTotal() const { return m_runningTotal; }
    int recordColumn() const { return columnCount() - 1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The column titles; the widths are the catalogue's (TableInfo::listColumns).
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Page
    {
        int first = 0; // the row index of the page's first row
        std::vector<ListRow> rows;
        std::uint64_t lastUse = 0;
    };

    void layOut(const TableInfo* table);
    void resetRows();
    bool hasRow(int row) const;
    // The row's cells, built when its page is not at hand; nullptr for no such row.
    const ListRow* rowAt(int row) const;
    const Page& pageOf(int row) const;

    const TableInfo* m_table = nullptr;
    QStringList m_titles;
    int m_columns = 1;

    std::vector<qint64> m_records; // per row, in list order
    std::unordered_map<qint64, ListRow> m_givenRows; // appended or rewritten, by record
    PageSource m_source;
    mutable std::vector<Page> m_pages; // at most CachedPages, the least recently used goes
    mutable std::uint64_t m_uses = 0;
    double m_runningTotal = 0;
    IconProvider m_iconProvider;
    mutable std::array<QIcon, RowIconCount> m_iconCache;
};

} // namespace quorvex
