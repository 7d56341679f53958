// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

namespace quorvex {

// The pictures a master-list cell can carry. The shell maps each role to an icon file.
enum class RowIcon : std::uint8_t
{
    None,
    AddressComposed, // a group of people: the name is composed from its parts
    AddressCustom, // a note pad: the name was typed freely
    AddressNoName, // a green round calculator: no first and no last name
    Inventory, // a stack of papers
    InventoryInactive, // papers with a red mark
    DocumentPresent, // a document with a green mark
    DocumentMissing, // a document with a red mark
    Battery,
    Book,
    Gadget, // a hand-held game console
    Lending,
    ClockNotDue, // yellow
    ClockDueToday, // green
    ClockReturned, // blue
    ClockOverdue, // red
    ClockNoDate, // white
    Recipe, // a card
    Shopping, // a shopping cart
    Email,
};
inline constexpr int RowIconCount = int(RowIcon::Email) + 1;

// The most cells a master-list row has (batteries: seven visible cells and the record).
inline constexpr int MaxListCells = 8;

// One master-list row as a row builder composes it: the cell texts in list order (the record
// number last), one icon and a text and background colour per cell (invalid = the list's
// own), and the amount the row adds to the running total of priced tables.
struct ListRow
{
    // All cell texts one after another; cellEnd[c] is where cell c ends. Kept in one string
    // so that a builder reused across a load allocates nothing per row.
    QString text;
    std::array<qsizetype, MaxListCells> cellEnd{};
    int cellCount = 0;

    std::array<RowIcon, MaxListCells> icons{};
    std::array<QColor, MaxListCells> foreground{};
    std::array<QColor, MaxListCells> background{};
    double amount = 0; // added to RunningTotal when the row is appended

    // Empties the row, keeping the text's capacity.
    void clear();
    // Starts the next cell; texts are then appended to `text`. A builder that writes more
    // than MaxListCells cells is a programming error and ends the program in every build.
    void endCell()
    {
        if (cellCount >= MaxListCells)
            tooManyCells();
        cellEnd[std::size_t(cellCount++)] = text.size();
    }
    void addCell(QStringView cell)
    {
        text.append(cell);
        endCell();
    }

    QStringView cell(int index) const;
    QString cellText(int index) const { return cell(index).toString(); }
    // The hidden last cell.
    QString record() const { return cellCount > 0 ? cellText(cellCount - 1) : QString(); }

private:
    [[noreturn]] static void tooManyCells();
};

} // namespace quorvex
