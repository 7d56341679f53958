#include "shell/MasterListModel.h"

#include <algorithm>
#include <utility>

namespace quorvex {

MasterListModel::MasterListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    m_titles << QString();
}

MasterListModel::~MasterListModel() = default;

void MasterListModel::setIconProvider(IconProvider provider)
{
    m_iconProvider = std::move(provider);
    m_iconCache.fill(QIcon());
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(int(m_rows) - 1, m_columns - 1), {Qt::DecorationRole});
}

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

void MasterListModel::resetRows()
{
    m_text.clear();
    m_cellStart.clear();
    m_cellSize.clear();
    m_icons.clear();
    m_style.clear();
    m_styles.clear();
    m_lastStyle = 0;
    m_rows = 0;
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

MasterListModel::Load::Load(Load&& other) noexcept
    : m_model(std::exchange(other.m_model, nullptr))
{ }

void MasterListModel::Load::append(const ListRow& row)
{
    m_model->storeRow(row, m_model->m_rows, false);
    m_model->m_runningTotal += row.amount;
}

int MasterListModel::Load::count() const
{
    return int(m_model->m_rows);
}

void MasterListModel::Load::discard()
{
    m_model->resetRows();
}

void MasterListModel::Load::finish()
{
    if (m_model)
        std::exchange(m_model, nullptr)->endResetModel();
}

MasterListModel::Load MasterListModel::beginLoad(const TableInfo& table)
{
    beginResetModel();
    resetRows();
    layOut(&table);
    return Load(this);
}

bool MasterListModel::sameStyle(const Style& style, const ListRow& row) const
{
    for (std::size_t c = 0; c < std::size_t(std::min(m_columns, MaxListCells)); ++c)
        if (style.foreground[c] != row.foreground[c] || style.background[c] != row.background[c])
            return false;
    return true;
}

std::uint16_t MasterListModel::styleOf(const ListRow& row)
{
    // Rows of a table share a handful of colour sets; the last one used is the likely one.
    if (m_lastStyle < m_styles.size() && sameStyle(m_styles[m_lastStyle], row))
        return std::uint16_t(m_lastStyle);
    m_lastStyle = 0;
    while (m_lastStyle < m_styles.size() && !sameStyle(m_styles[m_lastStyle], row))
        ++m_lastStyle;
    if (m_lastStyle == m_styles.size()) {
        Style style;
        for (std::size_t c = 0; c < std::size_t(std::min(m_columns, MaxListCells)); ++c) {
            style.foreground[c] = row.foreground[c];
            style.background[c] = row.background[c];
        }
        m_styles.push_back(style);
    }
    return std::uint16_t(m_lastStyle);
}

void MasterListModel::storeRow(const ListRow& row, std::size_t at, bool keepRecord)
{
    const std::size_t columns = std::size_t(m_columns);
    if (at == m_rows) {
        m_cellStart.resize(m_cellStart.size() + columns, 0);
        m_cellSize.resize(m_cellSize.size() + columns, 0);
        m_icons.resize(m_icons.size() + columns, RowIcon::None);
        m_style.push_back(0);
        ++m_rows;
    }
    // The row's texts are contiguous already: one copy, then each cell points into it.
    const std::size_t textStart = m_text.size();
    const qsizetype used = row.cellCount > 0 ? row.cellEnd[std::size_t(row.cellCount - 1)] : 0;
    const auto* from = reinterpret_cast<const char16_t*>(row.text.constData());
    m_text.insert(m_text.end(), from, from + used);
    const std::size_t base = at * columns;
    for (std::size_t c = 0; c < columns; ++c) {
        // The record number of a row never changes once the row is there.
        if (keepRecord && c == columns - 1)
            continue;
        const bool present = int(c) < row.cellCount;
        const qsizetype start = c == 0 || !present ? 0 : row.cellEnd[c - 1];
        const qsizetype end = present ? row.cellEnd[c] : 0;
        m_cellStart[base + c] = std::uint32_t(textStart + std::size_t(start));
        m_cellSize[base + c] = std::uint32_t(end - start);
        m_icons[base + c] = c < std::size_t(MaxListCells) ? row.icons[c] : RowIcon::None;
    }
    m_style[at] = styleOf(row);
}

int MasterListModel::appendRow(const ListRow& row)
{
    const int at = int(m_rows);
    beginInsertRows(QModelIndex(), at, at);
    storeRow(row, m_rows, false);
    m_runningTotal += row.amount;
    endInsertRows();
    return at;
}

bool MasterListModel::rewriteRow(int row, const ListRow& newRow)
{
    if (row < 0 || std::size_t(row) >= m_rows)
        return false;
    // The old texts stay in the buffer unused: rewrites are rare and a reload drops them.
    storeRow(newRow, std::size_t(row), true);
    emit dataChanged(index(row, 0), index(row, m_columns - 1));
    return true;
}

bool MasterListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || std::size_t(row + count) > m_rows)
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    const auto columns = std::ptrdiff_t(m_columns);
    const auto from = std::ptrdiff_t(row) * columns;
    const auto to = std::ptrdiff_t(row + count) * columns;
    m_cellStart.erase(m_cellStart.begin() + from, m_cellStart.begin() + to);
    m_cellSize.erase(m_cellSize.begin() + from, m_cellSize.begin() + to);
    m_icons.erase(m_icons.begin() + from, m_icons.begin() + to);
    m_style.erase(m_style.begin() + row, m_style.begin() + row + count);
    m_rows -= std::size_t(count);
    endRemoveRows();
    return true;
}

QString MasterListModel::cellText(int row, int column) const
{
    if (row < 0 || std::size_t(row) >= m_rows || column < 0 || column >= m_columns)
        return {};
    const std::size_t at = std::size_t(row) * std::size_t(m_columns) + std::size_t(column);
    return QString(
        reinterpret_cast<const QChar*>(m_text.data() + m_cellStart[at]), qsizetype(m_cellSize[at]));
}

QString MasterListModel::recordAt(int row) const
{
    return cellText(row, m_columns - 1);
}

QStringList MasterListModel::cellTexts(int row) const
{
    QStringList cells;
    if (row < 0 || std::size_t(row) >= m_rows)
        return cells;
    for (int c = 0; c < m_columns; ++c)
        cells << cellText(row, c);
    return cells;
}

RowIcon MasterListModel::iconAt(int row, int column) const
{
    if (row < 0 || std::size_t(row) >= m_rows || column < 0 || column >= m_columns)
        return RowIcon::None;
    return m_icons[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
}

int MasterListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows);
}

int MasterListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant MasterListModel::data(const QModelIndex& index, int role) const
{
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
        const Style& style = m_styles[m_style[std::size_t(row)]];
        const QColor& colour = role == Qt::ForegroundRole ? style.foreground[std::size_t(column)]
                                                          : style.background[std::size_t(column)];
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        return {};
    }
}

QVariant MasterListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_titles.value(section);
    return {};
}

} // namespace quorvex
