// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/addresses/SameCategory.h"

#include <QAbstractTableModel>
#include <memory>
#include <vector>

namespace quorvex {

// The address form's list of the records in its category ("Name", "Home", "Mobile"), read a
// page at a time as the list is scrolled, so that a category of most of a large address book
// costs no more to show than a small one.
class SameCategoryModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SameCategoryModel)

public:
    static constexpr int PageSize = 200;

    explicit SameCategoryModel(QObject* parent = nullptr);
    ~SameCategoryModel() override;

    // Lists the records of `category` in place of those listed, from the first page.
    void show(const Database& db, const QString& category);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // How the rows are being read; Undecided when nothing is listed.
    SameCategoryRows::Source source() const;

signals:
    // A page could not be read: the database's message.
    void readFailed(const QString& error);

private:
    std::unique_ptr<SameCategoryRows> m_source;
    std::vector<SameCategoryEntry> m_rows;
};

} // namespace quorvex
