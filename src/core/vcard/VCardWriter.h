// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/vcard/VCard.h"

#include <QByteArray>

namespace quorvex {

// The text of a card: BEGIN, VERSION, every property with its parameters and its value as
// held (already escaped), END; UTF-8, CRLF line ends, lines folded at 75 octets.
QByteArray writeVCard(const VCard& card);

} // namespace quorvex
