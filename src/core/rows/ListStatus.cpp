#include "rows/ListStatus.h"

#include "rows/RecordView.h"
#include "text/TextUtils.h"

#include <QLocale>
#include <cmath>
#include <utility>

namespace quorvex {

int statusField(StatusKind kind)
{
    switch (kind) {
    case StatusKind::Info:
    case StatusKind::Error:
        return 0;
    case StatusKind::Total:
    case StatusKind::ClearTotal:
        return 1;
    case StatusKind::Count:
        return 2;
    }
    return -1;
}

QString statusFieldText(StatusKind kind, const QString& message)
{
    switch (kind) {
    case StatusKind::Info:
        return QStringLiteral("Information: ") + message;
    case StatusKind::Error:
        return QStringLiteral("Error: ") + message;
    case StatusKind::Count: {
        // The message read as a number: its leading digits, 0 when it has none.
        const double n = leadingNumber(QStringView(message));
        return message + (n > 1 ? QStringLiteral(" Items") : QStringLiteral(" Item"));
    }
    case StatusKind::Total:
        return QStringLiteral("Total ") + message;
    case StatusKind::ClearTotal:
        return {};
    }
    return {};
}

QString GetStatusBarString(const QString& currentTable, const QStringList& cells)
{
    using Part = std::pair<const char*, int>; // label, cell
    static const std::pair<TableId, std::vector<Part>> summaries[] = {
        {TableId::Addresses, {{"Name: ", 0}, {"Company: ", 1}, {"Phone: ", 2}}},
        {TableId::Batteries, {{"Type: ", 1}, {"Brand: ", 2}, {"Volts: ", 3}}},
        {TableId::Books, {{"Title: ", 0}, {"Author: ", 1}, {"Publisher: ", 2}}},
        {TableId::Documents, {{"Title: ", 0}, {"Added: ", 1}, {"Author: ", 2}}},
        {TableId::Gadgets, {{"Item: ", 0}}},
        {TableId::Inventory, {{"Item: ", 0}, {"Bought on: ", 1}, {"From: ", 2}}},
        {TableId::Lending, {{"Item: ", 0}, {"Borrower: ", 1}, {"Due on: ", 2}}},
        {TableId::Recipes, {{"Item: ", 0}, {"Author: ", 1}, {"Category: ", 2}}},
        {TableId::Shopping, {{"Item: ", 0}, {"Category: ", 1}, {"Brand: ", 2}}},
    };
    const TableInfo* table = findTableByTitle(currentTable);
    if (!table)
        return {};
    QString text;
    for (const auto& [id, parts] : summaries) {
        if (id != table->id)
            continue;
        // Parts with an empty cell are left out; every part ends with ", " but the text
        // does not.
        for (const auto& [label, cell] : parts) {
            const QString value = cells.value(cell);
            if (!value.isEmpty())
                text += QString::fromLatin1(label) + value + QStringLiteral(", ");
        }
    }
    if (text.endsWith(QStringLiteral(", ")))
        text.chop(2);
    return text;
}

bool hasRunningTotal(TableId table)
{
    return table == TableId::Inventory || table == TableId::Shopping;
}

StatusMessage countMessage(int count)
{
    return {StatusKind::Count, QString::number(count)};
}

StatusMessage totalMessage(double runningTotal, const QLocale& locale)
{
    const double whole = std::round(runningTotal);
    return {StatusKind::Total, GetCurrency(QString::number(whole, 'f', 0), locale)};
}

ListUpdate DisplayDataCommon(const TableInfo& table, int count, const QStringList& lastRowCells,
    double runningTotal, const QLocale& locale)
{
    ListUpdate update;
    if (count > 0) {
        update.highlightRow = count - 1;
        update.scrollToRow = count - 1;
        update.messages.push_back(
            StatusMessage::info(GetStatusBarString(table.title, lastRowCells)));
    }
    update.messages.push_back(countMessage(count));
    if (hasRunningTotal(table.id))
        update.messages.push_back(totalMessage(runningTotal, locale));
    return update;
}

} // namespace quorvex
