// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/MasterListModel.h"

#include "gui/widgets/ThemeColours.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <utility>

namespace quorvex {

// Serves a table view from a list of record numbers, fetching cells only when they are asked for.
// A load replaces the numbers and the page source inside one model reset; data() then goes through
// rowAt(), which takes a row given whole first and otherwise a page from pageOf(), built by the
// source. Pages are tied to row positions and given rows to record numbers, so a change that
// shifts rows must drop the pages but may keep the given rows. The const readers fill the page and
// icon caches as they go.
MasterListModel::MasterListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    m_titles << QString();
}

MasterListModel::~MasterListModel() = default;

void MasterListModel::setIconProvider(IconProvider provider)
{
    m_iconProvider = std::move(provider);
    // Icons of the earlier provider are dropped; a null entry makes data() ask the new one.
    m_iconCache.fill(QIcon());
    if (!m_records.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_columns - 1), {Qt::DecorationRole});
}

// Changes the column count without telling the view, so callers run it inside a model reset.
void MasterListModel::layOut(const TableInfo* table)
{
    m_table = table;
    if (!table) {
        // An unknown table keeps only the first column, as it was.
        m_titles = QStringList{m_titles.value(0)};
        m_columns = 1;
        return;
    }
    m_titles.clear();
    for (const ListColumn& column : table->listColumns)
        m_titles << column.title;
    m_columns = int(m_titles.size());
}

// Leaves titles and columns alone, which is how clear() keeps them. Callers wrap it in a model
// reset.
void MasterListModel::resetRows()
{
    m_records.clear();
    m_records.shrink_to_fit();
    m_givenRows.clear();
    m_source = {};
    m_pages.clear();
    m_runningTotal = 0;
}

void MasterListModel::setTable(const TableInfo* table)
{
    beginResetModel();
    resetRows();
    layOut(table);
    endResetModel();
}

void MasterListModel::clear()
{
    beginResetModel();
    resetRows();
    endResetModel();
}

void MasterListModel::setRecords(
    const TableInfo& table, std::vector<qint64> records, double total, PageSource source)
{
    beginResetModel();
    resetRows();
    layOut(&table);
    m_records = std::move(records);
    m_runningTotal = total;
    m_source = std::move(source);
    endResetModel();
}

bool MasterListModel::hasRow(int row) const
{
    return row >= 0 && std::size_t(row) < m_records.size();
}

// Expects a row that exists. Row 600 belongs to the page starting at 600 - 88 = 512; with 700
// records that page holds the remaining 188 rows, not 256. The reference lasts only until the next
// call, which may erase or move pages.
const MasterListModel::Page& MasterListModel::pageOf(int row) const
{
    const int first = row - row % PageSize;
    const auto cached = std::find_if(
        m_pages.begin(), m_pages.end(), [first](const Page& page) { return page.first == first; });
    if (cached != m_pages.end()) {
        cached->lastUse = ++m_uses;
        return *cached;
    }
    if (int(m_pages.size()) >= CachedPages)
        m_pages.erase(std::min_element(m_pages.begin(), m_pages.end(),
            [](const Page& a, const Page& b) { return a.lastUse < b.lastUse; }));
    Page page;
    page.first = first;
    page.lastUse = ++m_uses;
    const std::size_t count
        = std::min(std::size_t(PageSize), m_records.size() - std::size_t(first));
    if (m_source)
        m_source(std::span<const qint64>(m_records.data() + first, count), page.rows);
    // rowAt() indexes the page unchecked, so it gets its full count of rows even when there is no
    // source or the source gave fewer.
    page.rows.resize(count);
    m_pages.push_back(std::move(page));
    return m_pages.back();
}

const ListRow* MasterListModel::rowAt(int row) const
{
    if (!hasRow(row))
        return nullptr;
    // Given rows come first: a cached page may still hold the cells from before a rewrite, and a
    // page cut short at the list's end does not reach a row appended later.
    const auto given = m_givenRows.find(m_records[std::size_t(row)]);
    if (given != m_givenRows.end())
        return &given->second;
    const Page& page = pageOf(row);
    return &page.rows[std::size_t(row - page.first)];
}

int MasterListModel::appendRow(const ListRow& row)
{
    const int at = rowCount();
    const qint64 record = row.record().toLongLong();
    beginInsertRows(QModelIndex(), at, at);
    m_records.push_back(record);
    m_givenRows[record] = row;
    m_runningTotal += row.amount;
    endInsertRows();
    return at;
}

bool MasterListModel::rewriteRow(int row, const ListRow& newRow)
{
    if (!hasRow(row))
        return false;
    // The record cell is read from the row's record number, which never changes.
    m_givenRows[m_records[std::size_t(row)]] = newRow;
    emit dataChanged(index(row, 0), index(row, m_columns - 1));
    return true;
}

bool MasterListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || std::size_t(row + count) > m_records.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    const auto from = m_records.begin() + row;
    // Given rows go first, while m_records still tells which records are leaving.
    for (auto it = from; it != from + count; ++it)
        m_givenRows.erase(*it);
    m_records.erase(from, from + count);
    // The rows behind moved up: the pages no longer start where they did.
    m_pages.clear();
    endRemoveRows();
    return true;
}

QString MasterListModel::cellText(int row, int column) const
{
    if (!hasRow(row) || column < 0 || column >= m_columns)
        return {};
    // The record number is at hand, so recordAt() builds no page.
    if (column == m_columns - 1)
        return QString::number(m_records[std::size_t(row)]);
    const ListRow* cells = rowAt(row);
    return column < cells->cellCount ? cells->cellText(column) : QString();
}

QString MasterListModel::recordAt(int row) const
{
    return hasRow(row) ? cellText(row, m_columns - 1) : QString();
}

// Compares numbers, not text, so "007" finds record 7; text that is no number gives -1. The search
// walks the whole list in the worst case.
int MasterListModel::rowOfRecord(const QString& record) const
{
    bool isNumber = false;
    const qint64 number = record.toLongLong(&isNumber);
    if (!isNumber)
        return -1;
    const auto found = std::find(m_records.begin(), m_records.end(), number);
    return found == m_records.end() ? -1 : int(found - m_records.begin());
}

QStringList MasterListModel::cellTexts(int row) const
{
    QStringList cells;
    if (!hasRow(row))
        return cells;
    for (int c = 0; c < m_columns; ++c)
        cells << cellText(row, c);
    return cells;
}

RowIcon MasterListModel::iconAt(int row, int column) const
{
    if (!hasRow(row) || column < 0 || column >= std::min(m_columns, MaxListCells))
        return RowIcon::None;
    return rowAt(row)->icons[std::size_t(column)];
}

int MasterListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_records.size());
}

int MasterListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant MasterListModel::data(const QModelIndex& index, int role) const
{
    // Past this check the row exists in this model, so rowAt() below cannot return nullptr.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, column);
    case Qt::DecorationRole: {
        const RowIcon icon = iconAt(row, column);
        if (icon == RowIcon::None || !m_iconProvider)
            return {};
        QIcon& cached = m_iconCache[std::size_t(icon)];
        if (cached.isNull())
            cached = m_iconProvider(icon);
        return cached;
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        if (column >= MaxListCells)
            return {};
        const ListRow& cells = *rowAt(row);
        const QPalette palette = QGuiApplication::palette();
        const QColor& background = cells.background[std::size_t(column)];
        // The text colour is fitted to the background really shown, so this is needed for both
        // roles; a cell without a background of its own sits on the palette's base.
        const QColor shownBackground = background.isValid() ? themedBackground(background, palette)
                                                            : palette.color(QPalette::Base);
        if (role == Qt::BackgroundRole)
            return background.isValid() ? QVariant(shownBackground) : QVariant();
        const QColor& colour = cells.foreground[std::size_t(column)];
        return colour.isValid() ? QVariant(themedText(colour, shownBackground, palette))
                                : QVariant();
    }
    default:
        return {};
    }
}

QVariant MasterListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers are left to Qt, which numbers them from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_titles.value(section);
    return {};
}

} // namespace quorvex
