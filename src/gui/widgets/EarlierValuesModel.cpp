// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/EarlierValuesModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>
#include <memory>

namespace quorvex {

EarlierValuesModel::EarlierValuesModel(
    Database& db, const TableInfo& table, const QString& column, QObject* parent)
    : QAbstractListModel(parent)
    , m_table(table)
    , m_column(column)
    , m_values(db, table, column)
{ }

int EarlierValuesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant EarlierValuesModel::data(const QModelIndex& index, int role) const
{
    // A combo asks for the text of its current row, also when it has none.
    if (!index.isValid() || index.row() >= m_rows.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows.at(index.row());
}

bool EarlierValuesModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_values.atEnd();
}

void EarlierValuesModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const QStringList page = m_values.next(PageSize);
    if (page.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(page.size()) - 1);
    m_rows << page;
    endInsertRows();
}

namespace {

// Offers the values that begin with what is typed, looked up as the user types; nothing in
// the field changes unless the user picks one.
void completeAsTyped(QComboBox* combo, Database& db, const TableInfo& table, const QString& column)
{
    QLineEdit* edit = combo->lineEdit();
    if (!edit)
        return;
    auto* completer = new QCompleter(edit);
    auto* offered = new QStringListModel(completer);
    completer->setModel(offered);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setMaxVisibleItems(EarlierValuesModel::Completions);
    edit->setCompleter(completer);
    auto prefixes = std::make_shared<DistinctValuePrefixes>(db, table, column);
    QObject::connect(edit, &QLineEdit::textEdited, completer,
        [prefixes, offered, completer](const QString& text) {
            QStringList found = prefixes->startingWith(text, EarlierValuesModel::Completions);
            // What is typed in full has nothing left to complete.
            found.removeAll(text);
            offered->setStringList(found);
            if (offered->rowCount() > 0)
                completer->complete();
            else
                completer->popup()->hide();
        });
}

} // namespace

void offerEarlierValues(
    QComboBox* combo, Database& db, const TableInfo& table, const QString& column)
{
    const QString shown = combo->currentText();
    auto* model = new EarlierValuesModel(db, table, column, combo);
    combo->setModel(model);
    combo->setCurrentIndex(-1);
    combo->setEditText(shown);
    completeAsTyped(combo, db, table, column);
    // A combo whose list was empty picks the first row that arrives; the edit part keeps
    // what it showed (the stored or typed value) instead.
    auto before = std::make_shared<QString>();
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, combo,
        [combo, before] { *before = combo->currentText(); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, combo,
        [combo, before](const QModelIndex&, int first) {
            if (first == 0 && combo->currentText() != *before) {
                combo->setCurrentIndex(-1);
                combo->setEditText(*before);
            }
        });
}

} // namespace quorvex
