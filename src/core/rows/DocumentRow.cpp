// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rows/RowBuilders.h"
#include "core/rows/RowParts.h"

#include <QFileInfo>

namespace quorvex {

using namespace rowparts;

void DisplayDocumentString(const RecordView& record, const RowContext& context, ListRow& row)
{
    static const TableId t = TableId::Documents;
    static const int title = column(t, "title"), added = column(t, "added"),
                     owner = column(t, "owner"), filename = column(t, "filename"),
                     directory = column(t, "directory"), recordNo = column(t, "record");
    row.clear();
    // The "Author" column shows the document's owner.
    for (int c : {title, added, owner, recordNo})
        addColumn(row, record, c);
    // A missing file is no error: the row just says so with its icon.
    const QString path = record.text(directory) + record.text(filename);
    const bool present = context.pathExists ? context.pathExists(path) : QFileInfo::exists(path);
    row.icons[0] = present ? RowIcon::DocumentPresent : RowIcon::DocumentMissing;
    applyListColours(row);
}

} // namespace quorvex
