// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/EditableGrid.h"

#include "core/recipes/RecipeText.h"
#include "gui/widgets/ThemeColours.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <limits>

namespace quorvex {

// Lets the user type into table cells in place, with separators taken out as they are typed. A
// double click or F2 goes through editCell(), which opens the delegate's line editor; when the
// edit ends, the text passes through the column's finisher into the model, and cellEdited()
// follows. Rows are filled and read back as plain lists of texts, and makeItem() gives new cells
// their column's look.
void refuseSeparators(QLineEdit* field)
{
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        if (!holdsSeparator(text))
            return;
        const int caret = field->cursorPosition();
        const QString kept = withoutSeparators(text);
        field->setText(kept);
        field->setCursorPosition(caret - int(text.size() - kept.size()));
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
            QStringLiteral("\"|\" and \"~\" keep the values apart when stored, so they cannot "
                           "be typed here."),
            field);
    });
}

namespace {

// The one-line editor of a cell: no length limit, and the separators refused with a tip.
class GridCellDelegate final : public QStyledItemDelegate
{
public:
    explicit GridCellDelegate(EditableGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    { }

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        // A QLineEdit otherwise cuts its text at 32767 characters, which would shorten a longer
        // cell just by opening it.
        editor->setMaxLength(std::numeric_limits<int>::max());
        editor->setFrame(false);
        editor->setTextMargins(4, 0, 0, 0);
        refuseSeparators(editor);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(
        QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The finisher runs before the text is stored, so the cell never holds the raw typed text,
        // and receivers of cellEdited() already read the finished one.
        const QString text
            = m_grid->finish(index.column(), static_cast<QLineEdit*>(editor)->text());
        model->setData(index, text, Qt::EditRole);
        emit m_grid->cellEdited(index.row(), index.column());
    }

private:
    EditableGrid* m_grid;
};

} // namespace

EditableGrid::EditableGrid(const QStringList& headers, QWidget* parent)
    : QTableWidget(0, int(headers.size()), parent)
{
    setHorizontalHeaderLabels(headers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view opens no editor by itself; double click and F2 call editCell(), so its column
    // checks and caret placement apply to both.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setItemDelegate(new GridCellDelegate(this));
    connect(this, &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex& index) { editCell(index.row(), index.column()); });
}

// Applies to cells made from now on; existing items keep their background, so set the colours
// before filling the rows.
void EditableGrid::setColumnBackground(int column, const QColor& colour)
{
    m_backgrounds[column] = colour;
}

void EditableGrid::setColumnFinisher(int column, CellFinisher finisher)
{
    m_finishers[column] = std::move(finisher);
}

QString EditableGrid::finish(int column, const QString& text) const
{
    // A column without a finisher keeps the text as typed.
    const auto found = m_finishers.find(column);
    return found == m_finishers.end() ? text : found->second(text);
}

bool EditableGrid::editCell(int row, int column)
{
    // Also catches F2 in a grid without a current cell, where row and column are -1.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()
        || isColumnHidden(column) || columnWidth(column) == 0)
        return false;
    QTableWidgetItem* cell = item(row, column);
    // A cell may have no item yet; one is made so that there is something to scroll to and edit.
    if (!cell) {
        cell = makeItem(column, QString());
        setItem(row, column, cell);
    }
    setCurrentCell(row, column);
    scrollToItem(cell, QAbstractItemView::EnsureVisible);
    const QModelIndex index = indexFromItem(cell);
    edit(index);
    // The view selects a line editor's whole text once it opened it; the editor starts with
    // the caret after the text instead, so a key typed at once does not replace the cell.
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(index))) {
        editor->deselect();
        editor->end(false);
    }
    // Stays false when the view did not open an editor, for example because the item is not
    // editable.
    return isEditing();
}

void EditableGrid::keyPressEvent(QKeyEvent* event)
{
    // F2 with a modifier is left to the base class.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        editCell(currentRow(), currentColumn());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void EditableGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in a cell editor keeps the text and leaves the grid, as Tab does outside an editor.
    const bool tabbed = hint == QAbstractItemDelegate::EditNextItem
        || hint == QAbstractItemDelegate::EditPreviousItem;
    // Given either Tab hint, the base class would go on to edit a neighbouring cell. The delegate
    // has already committed the text by now, so NoHint loses nothing.
    QTableWidget::closeEditor(editor, tabbed ? QAbstractItemDelegate::NoHint : hint);
    if (tabbed)
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

QTableWidgetItem* EditableGrid::makeItem(int column, const QString& text) const
{
    auto* cell = new QTableWidgetItem(text);
    if (const auto found = m_backgrounds.find(column); found != m_backgrounds.end())
        cell->setBackground(themedBackground(found->second, palette()));
    // The row icon belongs to the first column only and, like the background, is fixed when the
    // item is made.
    if (column == 0 && !m_rowIcon.isNull())
        cell->setIcon(m_rowIcon);
    return cell;
}

std::vector<QStringList> EditableGrid::rowTexts() const
{
    std::vector<QStringList> rows;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        // A cell without an item reads as an empty text, so each row has exactly columnCount()
        // entries.
        for (int c = 0; c < columnCount(); ++c)
            cells << (item(r, c) ? item(r, c)->text() : QString());
        rows.push_back(cells);
    }
    return rows;
}

QStringList EditableGrid::columnTexts(int column) const
{
    QStringList texts;
    for (int r = 0; r < rowCount(); ++r)
        texts << (item(r, column) ? item(r, column)->text() : QString());
    return texts;
}

void EditableGrid::setRowTexts(const std::vector<QStringList>& rows, int minimumRows)
{
    // Drops the old rows with their items but keeps the headers.
    setRowCount(0);
    for (const QStringList& cells : rows)
        appendRow(cells);
    // Three rows with a minimum of 5 get two empty ones; seven rows get none.
    while (rowCount() < minimumRows)
        appendRow({});
}

void EditableGrid::appendRow(const QStringList& cells)
{
    const int row = rowCount();
    insertRow(row);
    // value() gives an empty text past the end of a short list; texts beyond the last column are
    // ignored.
    for (int c = 0; c < columnCount(); ++c)
        setItem(row, c, makeItem(c, cells.value(c)));
}

void EditableGrid::removeSelectedRow()
{
    const QList<QTableWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    // Selection is by single whole row, so any selected item tells the row.
    removeRow(selected.first()->row());
}

} // namespace quorvex
