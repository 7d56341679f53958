// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/InventoryReport.h"

#include "core/db/Database.h"
#include "core/print/RecordExtras.h"
#include "core/text/Money.h"

#include <QCollator>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// The columns the report reads, in this order.
const QStringList ReportColumns{u"itemname"_s, u"manufacturer"_s, u"modelno"_s, u"serialno"_s,
    u"category"_s, u"location"_s, u"boughton"_s, u"supplier"_s, u"cost"_s, u"resale"_s,
    u"warranty"_s, u"picture"_s, u"doclink"_s};
// The values are positions in ReportColumns, and entryOf uses them as result column numbers, from
// ItemName at 0 to DocLink at 12. A column added, removed or moved in one list must change the
// same way in the other, or values are printed under the wrong label.
enum Column
{
    ItemName,
    Manufacturer,
    ModelNo,
    SerialNo,
    Category,
    Location,
    BoughtOn,
    Supplier,
    Cost,
    Resale,
    Warranty,
    Picture,
    DocLink
};

// Summary and walk both build their query here, so they choose rows by the same rule. The numbered
// placeholders let each filter value be bound once though it is used twice: the category first,
// the room second. The column names go into the SQL as they are, so they must be names fixed in
// the code.
QString selectItems(const QStringList& columns)
{
    return u"SELECT "_s + columns.join(u", "_s)
        + u" FROM inventory WHERE (?1 = '' OR category = ?1 COLLATE NOCASE)"
          " AND (?2 = '' OR location = ?2 COLLATE NOCASE)"_s;
}

// A location of spaces alone counts as none, and " Attic " is listed with "Attic".
QString roomOf(const QString& location)
{
    return location.trimmed().isEmpty() ? unplacedRoom() : location.trimmed();
}

// An amount that cannot be read adds 0 to a total, while entryOf still prints its stored text.
double amount(const QString& text)
{
    return parseMoney(text).value_or(0);
}

// Rooms by name as people read them, the unplaced last.
bool roomBefore(const QString& a, const QString& b, const QCollator& order)
{
    // When exactly one of the two is the unplaced room, the other comes first. Two unplaced rooms
    // go on to the collator, which finds them equal and so gives false both ways, as a sort needs.
    if ((a == unplacedRoom()) != (b == unplacedRoom()))
        return b == unplacedRoom();
    return order.compare(a, b) < 0;
}

QCollator readingOrder()
{
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as numbers, so "Room 2" comes before "Room 10".
    order.setNumericMode(true);
    return order;
}

// Expects a statement already stepped to a row of the ReportColumns query. The room is not among
// the printed fields, since walkInventory hands it over beside the record.
PrintedRecord entryOf(Database& db, const AppPaths& paths, const Statement& item)
{
    PrintedRecord record;
    record.title
        = item.text(ItemName).trimmed().isEmpty() ? u"(no description)"_s : item.text(ItemName);
    record.pictureName = item.text(Picture);
    record.picturePath = recordPicturePath(paths.inventoryPictures, record.pictureName);
    const auto money = [](const QString& stored) {
        const auto value = parseMoney(stored);
        return value ? formatMoney(*value) : stored;
    };
    const std::pair<const char*, QString> fields[] = {
        {"Brand", item.text(Manufacturer)},
        {"Model", item.text(ModelNo)},
        {"Serial number", item.text(SerialNo)},
        {"Category", item.text(Category)},
        {"Bought on", item.text(BoughtOn)},
        {"Bought at", item.text(Supplier)},
        {"Price", money(item.text(Cost))},
        {"Value", money(item.text(Resale))},
        {"Warranty", item.text(Warranty)},
    };
    PrintedSection section;
    for (const auto& [label, value] : fields)
        if (!value.trimmed().isEmpty())
            section.fields.push_back({QString::fromUtf8(label), value});
    // Added even when no field had a value, so an entry has its one section in any case.
    record.sections.push_back(std::move(section));
    const QStringList documents = linkedDocumentLines(db, item.text(DocLink));
    if (!documents.isEmpty()) {
        record.listHeading = u"Linked documents"_s;
        record.listLines = documents;
    }
    return record;
}

} // namespace

QString unplacedRoom()
{
    return u"No room given"_s;
}

InventorySummary summariseInventory(Database& db, const InventoryFilter& filter)
{
    InventorySummary summary;
    Statement items = db.prepare(
        selectItems({u"location"_s, u"cost"_s, u"resale"_s}), {filter.category, filter.room});
    while (items.next()) {
        // Rooms are told apart as the filter tells them: in any letter case.
        const QString room = roomOf(items.text(0));
        // The first spelling met names the room: "attic" followed by "Attic" gives one total of
        // two items called "attic".
        auto at = std::ranges::find_if(summary.rooms, [&room](const InventoryTotal& total) {
            return total.room.compare(room, Qt::CaseInsensitive) == 0;
        });
        // insert returns the place of the new total, which is needed because growing the vector
        // can invalidate the old iterator.
        if (at == summary.rooms.end())
            at = summary.rooms.insert(at, InventoryTotal{room});
        for (InventoryTotal* total : {&*at, &summary.overall}) {
            ++total->items;
            total->price += amount(items.text(1));
            total->value += amount(items.text(2));
        }
    }
    // The loop ends in the same way after the last row and after a failure, so the statement has
    // to be asked afterwards which it was.
    if (items.failed() || !items.isValid())
        summary.error = items.errorText();
    const QCollator order = readingOrder();
    std::ranges::sort(summary.rooms, [&order](const InventoryTotal& a, const InventoryTotal& b) {
        return roomBefore(a.room, b.room, order);
    });
    return summary;
}

// Works in three passes: the summary settles how rooms are spelled, a second query collects what
// the order depends on, and then each item is read by its record number and given to `visit`. An
// empty result means either that all items were walked or that `visit` stopped early.
QString walkInventory(Database& db, const AppPaths& paths, const InventoryFilter& filter,
    const std::function<bool(const InventoryEntry&)>& visit)
{
    // The order is found from the rooms, names and record numbers alone; each item's row is
    // read when its entry is printed, so that the rows are never all held.
    struct Place
    {
        QString room;
        QString name;
        qint64 record;
    };
    std::vector<Place> places;
    const InventorySummary summary = summariseInventory(db, filter);
    if (!summary.error.isEmpty())
        return summary.error;
    // Gives items the summary's spelling of their room. The sort below compares rooms exactly, so
    // without this "attic" and "Attic" would be taken for two rooms. A room that the summary does
    // not hold keeps its own spelling.
    const auto roomNamed = [&summary](const QString& location) {
        const QString room = roomOf(location);
        for (const InventoryTotal& total : summary.rooms)
            if (total.room.compare(room, Qt::CaseInsensitive) == 0)
                return total.room;
        return room;
    };
    {
        Statement items = db.prepare(selectItems({u"location"_s, u"itemname"_s, u"record"_s}),
            {filter.category, filter.room});
        while (items.next())
            places.push_back({roomNamed(items.text(0)), items.text(1), items.text(2).toLongLong()});
        if (items.failed() || !items.isValid())
            return items.errorText();
    }
    const QCollator order = readingOrder();
    std::ranges::sort(places, [&order](const Place& a, const Place& b) {
        if (a.room != b.room)
            return roomBefore(a.room, b.room, order);
        const int byName = order.compare(a.name, b.name);
        // The record number decides between equal names, so that the order does not depend on how
        // the sort treats ties.
        return byName != 0 ? byName < 0 : a.record < b.record;
    });
    const QString select
        = u"SELECT "_s + ReportColumns.join(u", "_s) + u" FROM inventory WHERE record = ?"_s;
    for (const Place& place : places) {
        Statement item = db.prepare(select, {QString::number(place.record)});
        if (!item.next())
            continue; // gone since the items were counted
        if (!visit({place.room, entryOf(db, paths, item)}))
            return {};
    }
    return {};
}

} // namespace quorvex
