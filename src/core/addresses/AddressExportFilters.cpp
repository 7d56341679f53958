// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/addresses/AddressExport.h"

namespace quorvex {

// The order of the keys is the order of the output columns, so a key with -1 must stay: without
// "Nickname = -1" every later Thunderbird column would move one place to the left. The values are
// the numbers internalFieldName() names, for example 29 for the email address and 55 for "Shown
// As". Changing the order of the address table's columns would make these numbers point at other
// fields.
QByteArray defaultExportFilters()
{
    // The column layouts of common address books' CSV import, one filter each.
    static const char Filters[]
        = R"(; Address export filters: one section per target, one key per output column.
; key = the target's field name, value = the address field number (-1: an empty column).

[Thunderbird]
First Name = 1
Last Name = 3
Display Name = 55
Nickname = -1
Primary Email = 29
Secondary Email = -1
Work Phone = 19
Home Phone = 16
Fax Number = 22
Pager Number = 28
Mobile Number = 27
Home Address = 8
Home Address 2 = 7
Home City = 9
Home State = 11
Home ZipCode = 12
Home Country = 13
Work Address = -1
Work Address 2 = -1
Work City = -1
Work State = -1
Work ZipCode = -1
Work Country = -1
Job Title = -1
Department = -1
Organization = 4
Web Page 1 = 35
Web Page 2 = 36
Birth Year = -1
Birth Month = -1
Birth Day = -1
Custom 1 = 45
Custom 2 = 46
Custom 3 = 47
Custom 4 = 48
Notes = -1
Screen Name = -1

[Outlook]
Title = 0
First Name = 1
Middle Name = 2
Last Name = 3
Company = 4
E-mail Address = 29
Home Phone = 16
Business Phone = 19
Business Fax = 22
Mobile Phone = 27
Pager = 28
Home Street = 8
Home City = 9
Home State = 11
Home Postal Code = 12
Home Country/Region = 13
Web Page = 35
Spouse = 37
Categories = 5

[Phone]
Name = 55
Home Area Code = 15
Home = 16
Work Area Code = 18
Work = 19
Mobile = 27

[Email]
Name = 55
Email = 29
)";
    // Copies the text up to its terminating zero, so the caller owns its own bytes.
    return QByteArray(Filters);
}

} // namespace quorvex
