#pragma once

#include "catalog/TableCatalog.h"
#include "rows/ListRow.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace quorvex {

// The master list's rows: the cells of the current table's list columns (the hidden
// "Record" column last), an icon per cell and per-cell colours. Texts are kept in one
// buffer and colours as a few shared styles, so a table of 100 000 rows stays small.
class MasterListModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MasterListModel)

public:
    using IconProvider = std::function<QIcon(RowIcon)>;

    explicit MasterListModel(QObject* parent = nullptr);
    ~MasterListModel() override;

    // Icons of the DecorationRole; without a provider no icons are shown.
    void setIconProvider(IconProvider provider);

    // Lays the list out for a table with no rows; nullptr keeps only the first column.
    void setTable(const TableInfo* table);
    const TableInfo* table() const { return m_table; }

    // Fills the list in one reset: the rows go, the table's columns are set, and the rows
    // appended before the Load ends are shown when it is destroyed (or finish() is called).
    class Load final
    {
    public:
        ~Load() { finish(); }
        Load(Load&& other) noexcept;
        Load(const Load&) = delete;
        Load& operator=(const Load&) = delete;
        Load& operator=(Load&&) = delete;

        void append(const ListRow& row);
        int count() const;
        // Drops the rows appended so far (a query that failed half-way shows none).
        void discard();
        void finish();

    private:
        friend class MasterListModel;
        explicit Load(MasterListModel* model)
            : m_model(model)
        { }
        MasterListModel* m_model;
    };
    Load beginLoad(const TableInfo& table);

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
    QString cellText(int row, int column) const;
    QStringList cellTexts(int row) const;
    RowIcon iconAt(int row, int column) const;
    // RunningTotal: the sum of the amounts of the rows appended since the last load.
    double runningTotal() const { return m_runningTotal; }
    int recordColumn() const { return columnCount() - 1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The column titles; the widths are the catalogue's (TableInfo::listColumns).
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Style
    {
        std::array<QColor, MaxListCells> foreground;
        std::array<QColor, MaxListCells> background;
    };

    void layOut(const TableInfo* table);
    void storeRow(const ListRow& row, std::size_t at, bool keepRecord);
    bool sameStyle(const Style& style, const ListRow& row) const;
    std::uint16_t styleOf(const ListRow& row);
    void resetRows();

    const TableInfo* m_table = nullptr;
    QStringList m_titles;
    int m_columns = 1;

    // Texts of every cell, one after another; a rewritten row's new texts go to the end.
    std::vector<char16_t> m_text;
    // Per row and column: where the cell's text starts and how long it is.
    std::vector<std::uint32_t> m_cellStart;
    std::vector<std::uint32_t> m_cellSize;
    std::vector<RowIcon> m_icons; // per row and column
    std::vector<std::uint16_t> m_style; // per row, into m_styles
    std::vector<Style> m_styles;
    std::size_t m_lastStyle = 0;
    std::size_t m_rows = 0;
    double m_runningTotal = 0;
    IconProvider m_iconProvider;
    mutable std::array<QIcon, RowIconCount> m_iconCache;
};

} // namespace quorvex
