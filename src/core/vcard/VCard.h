// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace quorvex {

// One parameter of a vCard property. A bare 2.1 parameter ("HOME", "QUOTED-PRINTABLE") is
// kept under the name it stands for (TYPE, ENCODING).
struct VCardParameter
{
    QString name; // upper case
    QStringList values;
};

// One content line of a vCard, unfolded and decoded.
struct VCardProperty
{
    QString group; // "item1" of "item1.EMAIL", or empty
    QString name; // upper case; empty for a line that is no property
    std::vector<VCardParameter> parameters;
    // The text after the colon, transfer encoding and charset undone, the vCard escapes
    // (\n \, \; \\) still in place; the whole line when it is no property.
    QString value;
    QByteArray data; // the bytes of a base64 value (a photo), empty otherwise

    // The values of a parameter, by name in any case.
    QStringList parameter(const QString& parameterName) const;
    // Whether TYPE names the type, in any case ("HOME" in TYPE=home,voice).
    bool hasType(const QString& type) const;
    // The property as one readable line, as a note keeps what has no field.
    QString line() const;
};

struct VCard
{
    QString version; // "2.1", "3.0", "4.0", or what the card says
    std::vector<VCardProperty> properties;
};

} // namespace quorvex
