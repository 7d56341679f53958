// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rows/ListStatus.h"

#include "core/rows/RecordView.h"
#include "core/text/Money.h"

#include <QLocale>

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

QString GetStatusBarString(TableId table, const QStringList& cells)
{
    // Parts with an empty cell are left out; every part ends with ", " but the text does not.
    QString text;
    for (const SummaryPart& part : tableInfo(table).summary) {
        const QString value = cells.value(part.cell);
        if (!value.isEmpty())
            text += part.label + value + QStringLiteral(", ");
    }
    if (text.endsWith(QStringLiteral(", ")))
        text.chop(2);
    return text;
}

StatusMessage countMessage(int count)
{
    return {StatusKind::Count, QString::number(count)};
}

StatusMessage totalMessage(double runningTotal, const QLocale& locale)
{
    // To the cent: a figure rounded to whole units would still be printed with cents.
    return {StatusKind::Total, formatMoney(runningTotal, locale)};
}

ListUpdate DisplayDataCommon(const TableInfo& table, int count, const QStringList& lastRowCells,
    double runningTotal, const QLocale& locale)
{
    ListUpdate update;
    if (count > 0) {
        update.highlightRow = count - 1;
        update.scrollToRow = count - 1;
        update.messages.push_back(StatusMessage::info(GetStatusBarString(table.id, lastRowCells)));
    }
    update.messages.push_back(countMessage(count));
    if (table.keepsRunningTotal)
        update.messages.push_back(totalMessage(runningTotal, locale));
    return update;
}

} // namespace quorvex
