// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/vcard/VCard.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace quorvex {

// The cards of a vCard file, with what could not be read.
struct VCardFile
{
    std::vector<VCard> cards;
    QStringList skipped; // one line per card left out, saying why
    QString error; // the whole file is not vCard text; then there are no cards
};

// Reads vCard 2.1, 3.0 and 4.0 text: UTF-8 (with or without a byte order mark) or UTF-16
// (with or without one), CRLF, LF or CR line ends, folded lines, grouped properties,
// quoted-printable values with soft line breaks, per-property charsets of 2.1, and base64
// values. Each card is read between its own BEGIN:VCARD and END:VCARD: one that lost its END
// line (the next card begins, or the file ends) is skipped, the others are read as usual; a
// card inside a card (a 2.1 AGENT) is kept with the group AGENT.
VCardFile parseVCards(const QByteArray& bytes);

} // namespace quorvex
