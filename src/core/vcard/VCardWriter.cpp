// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/vcard/VCardWriter.h"

#include "core/text/ContentLine.h"
#include "core/vcard/VCardText.h"

namespace quorvex {

namespace {

// A parameter value holding a separator goes in double quotes.
QByteArray parameterValue(const QString& value)
{
    // Unquoted, the comma in "a,b" would read as a break between two values.
    const QByteArray bytes = value.toUtf8();
    if (bytes.contains(',') || bytes.contains(';') || bytes.contains(':'))
        return '"' + bytes + '"';
    return bytes;
}

} // namespace

QByteArray writeVCard(const VCard& card)
{
    QByteArray out = "BEGIN:VCARD\r\nVERSION:" + card.version.toUtf8() + "\r\n";
    for (const VCardProperty& property : card.properties) {
        // A group "item1" gives a line starting with "item1.".
        QByteArray line = property.group.isEmpty() ? QByteArray() : property.group.toUtf8() + '.';
        line += property.name.toUtf8();
        for (const VCardParameter& parameter : property.parameters) {
            line += ';' + parameter.name.toUtf8() + '=';
            // Values of one parameter share its name: HOME and WORK under TYPE give
            // ";TYPE=HOME,WORK".
            for (qsizetype i = 0; i < parameter.values.size(); ++i)
                line += (i ? "," : "") + parameterValue(parameter.values[i]);
        }
        line += ':';
        // Binary data wins over the text value, which is then ignored.
        line += property.data.isEmpty() ? property.value.toUtf8() : property.data.toBase64();
        // Folded once complete, as the name and parameters count towards the line length.
        out += foldContentLine(line);
    }
    out += "END:VCARD\r\n";
    return out;
}

} // namespace quorvex
