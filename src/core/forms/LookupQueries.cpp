#include "forms/LookupQueries.h"

namespace quorvex {

using namespace Qt::StringLiterals;

const QStringList& batteryLookupColumns()
{
    static const QStringList columns{u"brand"_s, u"size"_s, u"type"_s, u"voltage"_s,
        u"rechargeable"_s, u"lifetime"_s, u"note"_s, u"record"_s};
    return columns;
}

SqlCommand batteryLookupQuery()
{
    return {u"SELECT %1 FROM batteries"_s.arg(batteryLookupColumns().join(u',')), {}};
}

SqlCommand batteryLookupQuery(const QString& text)
{
    static const QStringList searched{u"size"_s, u"type"_s, u"brand"_s, u"voltage"_s,
        u"manufacturer"_s, u"manuweb"_s, u"rechargeable"_s, u"lifetime"_s, u"note"_s};
    SqlCommand command;
    QStringList conditions;
    for (const QString& column : searched) {
        conditions << column + u" LIKE '%' || ? || '%'"_s;
        command.values << text;
    }
    command.sql = u"SELECT %1 FROM batteries WHERE %2 ORDER BY brand"_s.arg(
        batteryLookupColumns().join(u','), conditions.join(u" OR "_s));
    return command;
}

SqlCommand loanHistoryQuery(const QString& itemName)
{
    return {u"SELECT borrower,duedate,note FROM lending WHERE itemname=?"_s, {itemName}};
}

SqlCommand inventoryLookupQuery(const QString& text, InventorySearchField field)
{
    const QString select = u"SELECT itemname,supplier,record FROM inventory WHERE "_s;
    const QString like = u" LIKE '%' || ? || '%'"_s;
    const QString order = u" ORDER BY itemname"_s;
    switch (field) {
    case InventorySearchField::ItemName:
        return {select + u"itemname"_s + like + order, {text}};
    case InventorySearchField::Supplier:
        return {select + u"supplier"_s + like + order, {text}};
    case InventorySearchField::All:
        break;
    }
    return {select + u"itemname"_s + like + u" OR supplier"_s + like + order, {text, text}};
}

SqlCommand documentLookupQuery(const QString& text)
{
    return {u"SELECT title,filename,directory,record FROM documents WHERE title LIKE '%' || ? || "
            u"'%'"_s,
        {text}};
}

SqlCommand documentByRecordQuery(const QString& record)
{
    return {u"SELECT title,filename,directory,record FROM documents WHERE record=?"_s, {record}};
}

} // namespace quorvex
