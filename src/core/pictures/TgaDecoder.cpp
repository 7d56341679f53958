// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/TgaDecoder.h"

#include <vector>

namespace quorvex {

namespace {

// Decodes Targa bytes into an image, or gives a null image when the header or data does not add
// up. decodeTga checks the header, converts any colour map, then walks the pixel data, raw or in
// run-length packets. One position moves through all of it and is checked against the size before
// bytes are read. The pixel lambda turns file bytes into a colour and put places it according to
// the picture's orientation.
constexpr qint64 kMaxPixels = qint64(16384) * 16384;

unsigned le16(QByteArrayView d, qsizetype at)
{
    return unsigned(uint8_t(d[at])) | unsigned(uint8_t(d[at + 1])) << 8;
}

// One pixel of the given depth at p, as ARGB.
QRgb colourOf(const uint8_t* p, int bits, bool useAlpha)
{
    switch (bits) {
    case 8:
        return qRgb(p[0], p[0], p[0]);
    case 15:
    case 16: {
        const unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8;
        // Widens five bits to eight by repeating the top ones, so 31 becomes 255 rather than 248,
        // and 16 becomes 132.
        const auto expand = [](unsigned c) { return int((c << 3) | (c >> 2)); };
        const int alpha = (bits == 16 && useAlpha) ? ((v & 0x8000) ? 255 : 0) : 255;
        return qRgba(expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31), alpha);
    }
    case 24:
        // Targa stores blue first, then green and red.
        return qRgb(p[2], p[1], p[0]);
    case 32:
        return qRgba(p[2], p[1], p[0], useAlpha ? p[3] : 255);
    default:
        return 0;
    }
}

} // namespace

QImage decodeTga(QByteArrayView d)
{
    if (d.size() < 18)
        return {};
    const int idLength = uint8_t(d[0]);
    const int mapType = uint8_t(d[1]);
    const int type = uint8_t(d[2]);
    const unsigned mapFirst = le16(d, 3);
    const unsigned mapLength = le16(d, 5);
    const int mapBits = uint8_t(d[7]);
    const int width = int(le16(d, 12));
    const int height = int(le16(d, 14));
    const int bits = uint8_t(d[16]);
    const int descriptor = uint8_t(d[17]);
    // Types 9 to 11 are the run-length forms of 1 to 3, so 10 gives kind 2. Types 4 to 8 and 12
    // upwards end outside 1 to 3 and are refused below.
    const bool rle = type >= 9;
    const int kind = rle ? type - 8 : type; // 1 mapped, 2 true colour, 3 grey
    // The low four bits give the number of alpha bits. When they are 0 the extra bits mean
    // nothing, and using them could make the picture transparent.
    const bool useAlpha = (descriptor & 0x0F) != 0;

    // Sides can reach 65535 each, so the product is taken in 64 bits. The cap of 268435456 pixels
    // keeps the image within 1 GiB at four bytes a pixel.
    if (kind < 1 || kind > 3 || mapType > 1 || width <= 0 || height <= 0
        || qint64(width) * height > kMaxPixels)
        return {};
    if (kind == 1 && (mapType != 1 || (bits != 8 && bits != 16)))
        return {};
    if (kind == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32)
        return {};
    if (kind == 3 && bits != 8 && bits != 16)
        return {};

    // The optional image ID, up to 255 bytes, lies between the header and the colour map.
    qsizetype pos = 18 + idLength;
    std::vector<QRgb> map;
    // A map is read even when the pixels do not use it, because pos has to get past it.
    if (mapType == 1) {
        if (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)
            return {};
        // Rounds up to whole bytes: 15 bits take 2.
        const int entryBytes = (mapBits + 7) / 8;
        if (pos + qsizetype(mapLength) * entryBytes > d.size())
            return {};
        map.reserve(mapLength);
        for (unsigned i = 0; i < mapLength; ++i)
            map.push_back(colourOf(
                reinterpret_cast<const uint8_t*>(d.data()) + pos + qsizetype(i) * entryBytes,
                mapBits, useAlpha || mapBits == 32));
        pos += qsizetype(mapLength) * entryBytes;
    }

    const int pixelBytes = (bits + 7) / 8;
    const auto pixel = [&](const uint8_t* p, bool& ok) -> QRgb {
        if (kind == 1) {
            const unsigned index = pixelBytes == 1 ? p[0] : (unsigned(p[0]) | unsigned(p[1]) << 8);
            // Indexes count from mapFirst: with 16 there, index 20 picks entry 4. The lower bound
            // is tested first because the unsigned subtraction would wrap. A bad index clears ok,
            // which ends decoding with a null image.
            if (index < mapFirst || index - mapFirst >= map.size()) {
                ok = false;
                return 0;
            }
            return map[index - mapFirst];
        }
        if (kind == 3)
            return bits == 16 ? qRgba(p[0], p[0], p[0], useAlpha ? p[1] : 255)
                              : qRgb(p[0], p[0], p[0]);
        return colourOf(p, bits, useAlpha);
    };

    QImage image(width, height,
        useAlpha || (kind == 1 && mapBits == 32) ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const qint64 total = qint64(width) * height;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(d.data());
    const qsizetype size = d.size();
    const bool topDown = descriptor & 0x20;
    const bool rightToLeft = descriptor & 0x10;
    // With width 4 and height 3, pixel 6 is row 1, column 2. Stored from the bottom up, row 0
    // lands on the last line.
    const auto put = [&](qint64 n, QRgb colour) {
        const int row = int(n / width);
        const int column = int(n % width);
        const int y = topDown ? row : height - 1 - row;
        const int x = rightToLeft ? width - 1 - column : column;
        reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
    };

    bool ok = true;
    qint64 n = 0;
    while (n < total && ok) {
        if (!rle) {
            // Data that ends early rejects the whole picture; no half-filled image is returned.
            if (pos + pixelBytes > size)
                return {};
            put(n++, pixel(data + pos, ok));
            pos += pixelBytes;
            continue;
        }
        if (pos >= size)
            return {};
        const int header = data[pos++];
        // The low seven bits hold the count less one: 0x83 repeats one pixel four times, 0x03 is
        // followed by four separate pixels.
        const qint64 count = (header & 0x7F) + 1;
        // A packet may run on into the next row but not past the last pixel, which keeps put
        // inside the image.
        if (n + count > total)
            return {};
        if (header & 0x80) {
            if (pos + pixelBytes > size)
                return {};
            const QRgb colour = pixel(data + pos, ok);
            pos += pixelBytes;
            for (qint64 i = 0; i < count; ++i)
                put(n++, colour);
        } else {
            // The whole packet is checked at once, so the loop below can read without further
            // tests.
            if (pos + count * pixelBytes > size)
                return {};
            for (qint64 i = 0; i < count && ok; ++i) {
                put(n++, pixel(data + pos, ok));
                pos += pixelBytes;
            }
        }
    }
    return ok ? image : QImage();
}

} // namespace quorvex
