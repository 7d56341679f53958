// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lookups/DocumentRows.h"

#include "gui/widgets/ThemeColours.h"

#include <QColor>
#include <QFileInfo>
#include <QIcon>
#include <QTreeWidget>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Makes document rows and marks those whose file is missing with this colour, which is also how
// isMissingDocumentRow() recognises them later.
const QColor MissingFileRed(248, 13, 7);

} // namespace

QTreeWidgetItem* addDocumentRow(
    QTreeWidget* list, const QString& title, const QString& record, const QString& file)
{
    auto* row = new QTreeWidgetItem(list, {title, record});
    // A folder at that path counts as missing too. The disk is asked once, when the row is made.
    const bool missing = !QFileInfo(file).isFile();
    row->setIcon(0,
        QIcon(missing ? u":/icons/rows/document-missing.svg"_s
                      : u":/icons/rows/document-present.svg"_s));
    if (missing)
        for (int column = 0; column < list->columnCount(); ++column)
            row->setForeground(column, themedListText(MissingFileRed, list));
    return row;
}

bool isMissingDocumentRow(const QTreeWidgetItem* row)
{
    // A row outside a tree gives false, as the colour to compare with depends on the list.
    return row->treeWidget()
        && row->foreground(0).color() == themedListText(MissingFileRed, row->treeWidget());
}

} // namespace quorvex
