// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/addresses/AddressExport.h"

#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/files/WriteAll.h"
#include "core/prefs/IniFile.h"

#include <QFileInfo>
#include <QIODevice>
#include <array>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// The names the export window shows for the field numbers 0 to 58, typing errors included.
constexpr std::array<const char*, LastExportField + 1> InternalNames = {"Title", "First Name",
    "Middle Name", "Last Name", "Company", "Category", "Record Owner", "P.O Box", "Street",
    "Suburb", "City", "State", "Postcode", "Country", "Pivate Flag", "Home Area Code",
    "Home Number", "Private Flag", "Work Area Code", "Work Number", "Private Flag", "Fax Area Code",
    "Fax Number", "Private Flag", "Other Area Code", "Other Phone", "Private Flag", "Mobile Number",
    "Pager Number", "Email Address", "A.O.L Identity", "I.C.Q Number", "Yahoo Identity",
    "M.S.N Identity", "Jabber Identity", "Home Page", "Other Web Details", "Spouse's Name",
    "Spouse's Birthday", "Child 1's Name", "Child 2's Name", "Child 3's Name", "Child 4's Name",
    "Child 5's Name", "Child 6's Name", "Miscellaneous 1", "Miscellaneous 2", "Miscellaneous 3",
    "Miscellaneous 4", "Miscellaneous 5", "Miscellaneous 6", "Miscellaneous 7", "Record Notes",
    "Photo Link", "Display As", "Shown As", "Show Custom", "Deleted Record", "Record Number"};

// The guard for every use of a field number as an index: -1 and 59 both fail, so neither reaches
// InternalNames or the address row.
bool isAddressField(int field)
{
    return field >= 0 && field <= LastExportField;
}

// "12" gives 12, while "59", "abc" and the empty text give -1. The ok flag matters because toInt
// returns 0 on failure, which would otherwise select the Title column.
int fieldNumber(const QString& value)
{
    bool ok = false;
    const int field = value.toInt(&ok);
    return ok && field >= FirstExportField && field <= LastExportField ? field : FirstExportField;
}

QByteArray quoted(const QString& value)
{
    QString text = value;
    text.replace(u'"', u"\"\""_s);
    return '"' + text.toUtf8() + '"';
}

} // namespace

QStringList exportFilterNames(const IniDocument& filters)
{
    return filters.groups();
}

// No value means that the section is missing or the name is empty; a section without keys still
// gives a filter, with no columns.
std::optional<ExportFilter> readExportFilter(const IniDocument& filters, const QString& name)
{
    if (name.isEmpty() || !filters.hasGroup(name))
        return std::nullopt;
    ExportFilter filter{name, {}};
    // The text is kept beside its number, so a value that became -1 can still be shown as it was
    // written.
    for (const auto& [key, value] : filters.entries(name))
        filter.columns.append({key, value, fieldNumber(value)});
    return filter;
}

QString internalFieldName(int field)
{
    return isAddressField(field) ? QString::fromLatin1(InternalNames[std::size_t(field)])
                                 : QString();
}

// With the fields 1, -1, 3 the line is "John",,"Smith" and CRLF. A last field of -1 is written as
// a pair of quotes, not left bare. An empty field list gives an empty line without CRLF.
QByteArray exportLine(const QStringList& address, const QList<int>& fields)
{
    QByteArray line;
    for (qsizetype j = 0; j < fields.size(); ++j) {
        const int field = fields[j];
        // value() gives the empty text when the row is shorter than the field number, where an
        // index would be out of range.
        const QString value = isAddressField(field) ? address.value(field) : QString();
        if (j + 1 < fields.size())
            line += isAddressField(field) ? quoted(value) + ',' : QByteArray(",");
        else
            line += quoted(value) + "\r\n";
    }
    return line;
}

// Separators and control characters become underscores before the trim, so "Home/Work" gives
// "Home_Work.Csv" and a leading tab stays as an underscore. A caller must check for the empty
// result.
QString exportFileName(const QString& filterName)
{
    QString name;
    for (const QChar c : filterName)
        name += c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F ? u'_' : c;
    name = name.trimmed();
    // Only dots (".", "..") or nothing would name no file of its own.
    if (QString(name).remove(u'.').isEmpty())
        return {};
    return name + u".Csv"_s;
}

// ok is set only after the last row. On an error the count tells how many lines were written
// completely, and those stay in the output.
ExportResult exportAddresses(Database& db, const QList<int>& fields, QIODevice& out)
{
    ExportResult result;
    // The columns by name in declared order: the field numbers count them so.
    QStringList columns;
    for (const QString& column : tableInfo(TableId::Addresses).columns)
        columns << u'"' + column + u'"';
    Statement query = db.prepare(u"SELECT "_s + columns.join(u", "_s) + u" FROM addresses"_s);
    while (query.next()) {
        const QByteArray line = exportLine(query.row(), fields);
        if (!writeAll(out, line)) {
            result.error = out.errorString();
            return result;
        }
        ++result.addresses;
    }
    // next() returns false at the end of the rows and on a failure alike, so the two are told
    // apart here; without this a broken read would pass for a complete export.
    if (query.failed() || !query.isValid()) {
        result.error = query.errorText();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace quorvex
