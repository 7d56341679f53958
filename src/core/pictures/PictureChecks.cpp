// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/PictureChecks.h"

#include <cstdint>
#include <cstdlib>

namespace quorvex {

namespace {

uint32_t le16(QByteArrayView d, qsizetype at)
{
    return uint32_t(uint8_t(d[at])) | uint32_t(uint8_t(d[at + 1])) << 8;
}

uint32_t le32(QByteArrayView d, qsizetype at)
{
    return le16(d, at) | le16(d, at + 2) << 16;
}

struct DibLayout
{
    qint64 headerAndPalette = 0;
    qint64 pixels = 0;
};

// What a device-independent bitmap's header says it holds; false when the header cannot be
// judged (compressed rows, odd headers), which leaves the question to the decoder.
bool dibLayout(QByteArrayView d, qsizetype at, bool inIcon, DibLayout& layout)
{
    if (at < 0 || d.size() < at + 16)
        return false;
    const uint32_t headerSize = le32(d, at);
    qint64 width = 0;
    qint64 height = 0;
    uint32_t bpp = 0;
    uint32_t compression = 0;
    uint32_t colours = 0;
    if (headerSize == 12) {
        width = le16(d, at + 4);
        height = le16(d, at + 6);
        bpp = le16(d, at + 10);
    } else if (headerSize >= 40 && d.size() >= at + 40) {
        width = int32_t(le32(d, at + 4));
        height = std::llabs(qint64(int32_t(le32(d, at + 8))));
        bpp = le16(d, at + 14);
        compression = le32(d, at + 16);
        colours = le32(d, at + 32);
    } else {
        return false;
    }
    if (compression != 0 && compression != 3)
        return false;
    if (inIcon)
        height /= 2; // the colour rows; the mask rows follow
    if (width <= 0 || height <= 0 || bpp == 0 || bpp > 32 || colours > 65536)
        return false;
    // Saturated far beyond any file, so that neither this product nor the sums it goes
    // into can overflow when a header claims billions of rows of billions of pixels.
    constexpr qint64 beyondAnyFile = qint64(1) << 62;
    const qint64 rowBytes = ((width * bpp + 31) / 32) * 4;
    layout.pixels = rowBytes > beyondAnyFile / height ? beyondAnyFile : rowBytes * height;
    layout.headerAndPalette = headerSize;
    if (bpp <= 8)
        layout.headerAndPalette
            += qint64(colours ? colours : (1u << bpp)) * (headerSize == 12 ? 3 : 4);
    return true;
}

} // namespace

bool hasPlausibleLayout(QByteArrayView d)
{
    const qint64 size = d.size();
    if (size >= 26 && d.startsWith("BM")) {
        DibLayout layout;
        if (!dibLayout(d, 14, false, layout))
            return true;
        // The rows start at the file's own pixel offset; a few bytes of padding after the
        // last row are often left out by writers.
        const qint64 offset = le32(d, 10);
        return offset + layout.pixels <= size + 3;
    }
    if (size >= 6 && le16(d, 0) == 0 && (le16(d, 2) == 1 || le16(d, 2) == 2)) {
        const qint64 count = le16(d, 4);
        if (count == 0 || 6 + count * 16 > size)
            return false;
        for (qint64 i = 0; i < count; ++i) {
            const qsizetype entry = qsizetype(6 + i * 16);
            const qint64 length = le32(d, entry + 8);
            const qint64 offset = le32(d, entry + 12);
            if (offset + length > size)
                return false;
            if (QByteArrayView(d).sliced(qsizetype(offset)).startsWith("\x89PNG"))
                continue;
            DibLayout layout;
            if (dibLayout(d, qsizetype(offset), true, layout)
                && layout.headerAndPalette + layout.pixels > length)
                return false;
        }
    }
    return true;
}

} // namespace quorvex
