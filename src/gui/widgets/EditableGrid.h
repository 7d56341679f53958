// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <map>
#include <vector>

class QLineEdit;

namespace quorvex {

// Keeps "|" and "~" out of what is typed into a field, saying why with a tip.
void refuseSeparators(QLineEdit* field);

// A list used as a small grid whose cells are typed into in place: a double click opens a
// one-line editor over the cell (scrolled into view first), Escape restores what the cell
// held, leaving the editor keeps what was typed. The first column's divider cannot be
// dragged, hidden or zero-width columns never open an editor, and "|" and "~" (the stored
// separators of the grids' columns) cannot be typed into a cell. From the keyboard the arrows
// move between cells, F2 opens the editor, and Tab leaves the grid for the next control, from
// an open editor too (keeping what was typed).
class EditableGrid final : public QTableWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditableGrid)

public:
    // Turns the text that ends an edit of a column into what the cell keeps.
    using CellFinisher = std::function<QString(const QString&)>;

    EditableGrid(const QStringList& headers, QWidget* parent = nullptr);

    void setColumnBackground(int column, const QColor& colour);
    void setColumnFinisher(int column, CellFinisher finisher);
    void setRowIcon(const QIcon& icon) { m_rowIcon = icon; }

    // Opens the editor over a cell; false for no cell, a hidden or zero-width column.
    bool editCell(int row, int column);
    // Whether a cell editor is open.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

    // The rows as texts, every column.
    std::vector<QStringList> rowTexts() const;
    QStringList columnTexts(int column) const;
    // Replaces the rows, then pads with empty rows up to minimumRows.
    void setRowTexts(const std::vector<QStringList>& rows, int minimumRows = 0);
    void appendRow(const QStringList& cells);
    void removeSelectedRow();

    // What an edit of a column makes of a typed text (used by the cell editor).
    QString finish(int column, const QString& text) const;

signals:
    // An edit ended with a text written into the cell.
    void cellEdited(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QTableWidgetItem* makeItem(int column, const QString& text) const;

    std::map<int, QColor> m_backgrounds;
    std::map<int, CellFinisher> m_finishers;
    QIcon m_rowIcon;
};

} // namespace quorvex
