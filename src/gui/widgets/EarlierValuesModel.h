// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/search/DistinctValueList.h"

#include <QAbstractListModel>
#include <QStringList>

class QComboBox;

namespace quorvex {

class Database;

// The earlier values of a column as the rows of a drop-down list, fetched a page at a time as
// the list is opened and scrolled, so that a form opens at once whatever the size of its
// table.
class EarlierValuesModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EarlierValuesModel)

public:
    static constexpr int PageSize = 200;
    // How many values the pop-up of typed beginnings offers.
    static constexpr int Completions = 20;

    EarlierValuesModel(
        Database& db, const TableInfo& table, const QString& column, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    bool readsSideFile() const { return m_values.readsSideFile(); }
    const TableInfo& table() const { return m_table; }
    QString column() const { return m_column; }

private:
    const TableInfo& m_table;
    QString m_column;
    DistinctValueList m_values;
    QStringList m_rows;
};

// Gives an editable combo the earlier values of a column as its list, in place of any it
// had, and offers those that begin with what the user types in a pop-up under the field.
// What its edit part shows stays as it is while the list fills.
void offerEarlierValues(
    QComboBox* combo, Database& db, const TableInfo& table, const QString& column);

} // namespace quorvex
