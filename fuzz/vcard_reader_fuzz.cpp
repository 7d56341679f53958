// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the vCard reader and the mapping of a card onto an address: any bytes
// must be read without a crash, a hang or unbounded memory; every card read maps onto an
// address, and that address written as a card (both versions) reads back as one whole card
// giving the same address.
#include "FuzzSupport.h"
#include "core/vcard/AddressCard.h"
#include "core/vcard/VCardParser.h"
#include "core/vcard/VCardWriter.h"

#include <QGuiApplication>
#include <cstdint>

using namespace quorvex;
using namespace quorvex::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication<QGuiApplication>("vcard_reader_fuzz");

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const VCardFile file
        = parseVCards(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    require(file.error.isEmpty() || file.cards.empty(), "a refused file has no cards");
    for (const VCard& card : file.cards) {
        const AddressFromCard address = addressFromCard(card);
        for (const VCardProperty& property : card.properties)
            property.line();
        const QByteArray photo = address.photo ? address.photo->data : QByteArray();
        for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
            const VCardFile again = parseVCards(
                writeVCard(cardFromAddress(address.record, photo, version, address.uid)));
            require(again.error.isEmpty() && again.skipped.isEmpty(), "a written card reads whole");
            require(again.cards.size() == 1, "a written card reads as one card");
            const AddressFromCard back = addressFromCard(again.cards.front());
            require(back.record == address.record, "a written card gives the same address");
            require(back.photo.has_value() == address.photo.has_value(), "the photo comes back");
        }
    }
    return 0;
}
