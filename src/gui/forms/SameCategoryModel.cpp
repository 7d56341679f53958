// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/SameCategoryModel.h"

namespace quorvex {

namespace {

// Supplies a view with one category's records, a page at a time. Showing a category replaces the
// row source and reads the first page; later pages come when the view asks for more, until the
// source is at its end. Rows read stay in memory, and cells are answered from there alone. The
// order of these titles must match the column cases in data().
constexpr const char* Titles[] = {"Name", "Home", "Mobile"};

} // namespace

SameCategoryModel::SameCategoryModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

SameCategoryModel::~SameCategoryModel() = default;

void SameCategoryModel::show(const Database& db, const QString& category)
{
    beginResetModel();
    m_rows.clear();
    m_source = std::make_unique<SameCategoryRows>(db, category);
    endResetModel();
    // The first page is an ordinary insertion, so it has to wait until the reset has ended.
    fetchMore({});
}

void SameCategoryModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_source.reset();
    endResetModel();
}

int SameCategoryModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, which has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SameCategoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(std::size(Titles));
}

QVariant SameCategoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= m_rows.size() || role != Qt::DisplayRole)
        return {};
    const SameCategoryEntry& entry = m_rows[std::size_t(index.row())];
    switch (index.column()) {
    case 0:
        return entry.name;
    case 1:
        return entry.home;
    case 2:
        return entry.mobile;
    }
    return {};
}

QVariant SameCategoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= int(std::size(Titles)))
        return {};
    return QString::fromLatin1(Titles[section]);
}

bool SameCategoryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_source && !m_source->atEnd();
}

void SameCategoryModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<SameCategoryEntry> page = m_source->next(PageSize);
    // Reported before the check for an empty page, so a failure that brings no rows is still
    // announced.
    if (!m_source->error().isEmpty())
        emit readFailed(m_source->error());
    if (page.empty())
        return;
    const int first = int(m_rows.size());
    // The last row is inclusive: with 200 rows held, a page of 50 is announced as 200 to 249.
    beginInsertRows({}, first, first + int(page.size()) - 1);
    m_rows.insert(
        m_rows.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    endInsertRows();
}

SameCategoryRows::Source SameCategoryModel::source() const
{
    return m_source ? m_source->source() : SameCategoryRows::Source::Undecided;
}

} // namespace quorvex
