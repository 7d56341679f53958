// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the picture checks of our own: the layout check of bitmaps and icons
// and the Targa decoder. Any bytes must be judged or decoded without a crash, a hang or
// unbounded memory, and a decoded Targa picture has the size its header gives.
#include "core/pictures/PictureChecks.h"
#include "core/pictures/TgaDecoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    quorvex::hasPlausibleLayout(bytes);
    const QImage tga = quorvex::decodeTga(bytes);
    if (!tga.isNull()) {
        const int width = data[12] | data[13] << 8;
        const int height = data[14] | data[15] << 8;
        if (tga.width() != width || tga.height() != height)
            std::abort(); // the picture is not the one the header describes
    }
    return 0;
}
