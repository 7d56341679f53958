// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/RecordCard.h"

#include "core/app/AppContext.h"
#include "core/lending/LoanStatus.h"
#include "core/pictures/PictureSlots.h"
#include "core/print/RecordExtras.h"
#include "core/rows/RowBuilders.h"
#include "core/text/Money.h"
#include "gui/forms/FormDeclaration.h"

#include <algorithm>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// The label the form shows, or for a field shown by an icon the search bar's name for it.
QString labelOf(const FormField& field, const TableInfo& table)
{
    QString label = field.label.trimmed();
    if (label.endsWith(u':'))
        label.chop(1);
    if (!label.isEmpty())
        return label;
    // A field without a label takes the search label of its column, and failing that the column
    // name with a capital first letter, so "shop" becomes "Shop".
    for (const SearchField& search : table.searchFields)
        if (search.column == field.column)
            return search.label;
    QString column = field.column;
    if (!column.isEmpty())
        column[0] = column[0].toUpper();
    return column;
}

// Turns a stored value into the words the card prints. A check is Yes for exactly "1" and No for
// other text, and an amount that cannot be parsed is printed as stored rather than dropped.
QString shownValue(const FormField& field, const QString& stored)
{
    switch (field.kind) {
    case FieldKind::Check:
        return stored == "1"_L1 ? u"Yes"_s : u"No"_s;
    case FieldKind::Money:
        if (const auto amount = parseMoney(stored))
            return formatMoney(*amount);
        return stored;
    case FieldKind::Status:
        return loanStatusWord(stored);
    default:
        return stored;
    }
}

// A note's heading: its page's name when the page holds only the note, else its label.
QString noteHeading(const FormField& note, const FormDeclaration& declaration)
{
    // The count includes the note itself, so 1 means that no other field is declared on its page.
    const bool alone = std::ranges::count_if(declaration.fields, [&](const FormField& field) {
        return field.tab == note.tab;
    }) == 1;
    return alone && !note.tab.isEmpty() ? note.tab : u"Notes"_s;
}

// Finds the section by heading or appends an empty one, so sections stand in the order their pages
// first supply a value. Use the returned reference at once, since a later append may move the
// sections.
PrintedSection& sectionFor(PrintedRecord& card, const QString& tab)
{
    for (PrintedSection& section : card.sections)
        if (section.heading == tab)
            return section;
    return card.sections.emplace_back(PrintedSection{tab, {}});
}

} // namespace

PrintedRecord recordCard(
    const FormDeclaration& declaration, const RecordValues& record, AppContext& context)
{
    const TableInfo& table = tableInfo(declaration.table);
    PrintedRecord card;
    sectionFor(card, QString()); // the bottom bar's fields come first
    for (const FormField& field : declaration.fields) {
        const int column = table.columnIndex(field.column);
        // A column the table lacks reads as empty, so the field is skipped just like a blank one.
        const QString stored = column >= 0 ? record.value(column) : QString();
        if (stored.trimmed().isEmpty())
            continue;
        switch (field.kind) {
        case FieldKind::Note:
            card.notes.push_back({noteHeading(field, declaration), stored});
            break;
        case FieldKind::Picture:
            // The first picture field that holds a name wins; later ones are ignored. The name is
            // kept even when the table has no picture slot, and then the path stays unset.
            if (card.pictureName.isEmpty()) {
                card.pictureName = stored;
                if (const auto slot = pictureSlotFor(context.paths, table.id))
                    card.picturePath = recordPicturePath(slot->folder, stored);
            }
            break;
        default:
            sectionFor(card, field.tab)
                .fields.push_back({labelOf(field, table), shownValue(field, stored)});
        }
    }
    addRecordExtras(context.db, table.id, record, card);
    // The record is named as the list names it.
    RowContext rows;
    rows.today = context.today;
    // The first cell of the list row supplies the name. If it is blank, the title is the table's
    // title alone, without the colon.
    card.title = buildListRow(table.id, record, rows).cellText(0).trimmed();
    card.title = card.title.isEmpty() ? table.title : table.title + u": "_s + card.title;
    return card;
}

} // namespace quorvex
