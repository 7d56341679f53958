// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/forms/RecordSql.h"
#include "core/vcard/VCard.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace quorvex {

enum class VCardVersion
{
    V30, // RFC 2426, for older address books
    V40, // RFC 6350
};

// A picture carried by a card, with the file name it should be stored under.
struct CardPhoto
{
    QByteArray data;
    QString fileName;
};

// An address made from a card.
struct AddressFromCard
{
    RecordValues record; // every column of `addresses` in catalogue order; `photo` empty
    std::optional<CardPhoto> photo; // to be placed in the address picture folder
    QStringList problems; // what was left out and why
    QString uid; // the card's UID, empty when it has none
    QStringList heldColumns; // the columns the card gives values to: what an update replaces
};

// Whether a UID is one the database already knows as its own (its own exports' UIDs, the
// UIDs its imported cards kept).
using OwnUidTest = std::function<bool(const QString& uid)>;

// Maps a card onto the address columns. Name parts, company, the first address, telephone
// numbers by type, e-mail, home page, messenger identities, spouse and children, note and
// category go to their columns; every property that has no column (or whose column is
// taken) is kept as a line of the note, so nothing of the card is lost. The X-QUORVEX-
// properties this program writes restore columns exactly. The UID is kept as a line of the
// note too, unless the database knows it as its own or the note holds it already.
AddressFromCard addressFromCard(const VCard& card, const OwnUidTest& isOwnUid = {});

// The card of an address: N, FN (the name the list shows), ORG, ADR, TEL, EMAIL, URL, IMPP,
// RELATED (4.0), NOTE as plain text, CATEGORIES and PHOTO (from `photo`, the picture file's
// bytes, when not empty); every column those cannot give back exactly is added as an
// X-QUORVEX- property, so that reading the card gives the same values again. `uid` is the
// card's UID.
VCard cardFromAddress(
    const RecordValues& record, const QByteArray& photo, VCardVersion version, const QString& uid);

// The UID an imported card left among the lines of an address's note, or nothing.
QString keptCardUid(const QString& notes);

// The name an address is listed under: the custom name, or the name its display format
// composes.
QString listedAddressName(const RecordValues& record);

} // namespace quorvex
