// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/colours/Contrast.h"

#include <algorithm>
#include <cmath>

namespace quorvex {

namespace {

// Measures how well two colours contrast and shifts a colour's lightness until text reads. A
// colour is converted to RGB, its channels are made linear and weighed into one luminance, and two
// luminances give the ratio. Both functions that change a colour hand walkLightness a start, an
// end to walk to and a test against ReadableContrast.
double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF())
        + 0.0722 * channel(rgb.blueF());
}

// The same hue and saturation at another lightness, stepped toward `target` (0 or 1) until
// `good` holds; the end of the walk (black or white) when it never does.
template <typename Good> QColor walkLightness(const QColor& start, double target, Good good)
{
    const QColor hsl = start.toHsl();
    const double hue = hsl.hslHueF();
    const double saturation = hsl.hslSaturationF();
    double lightness = hsl.lightnessF();
    const double step = target > lightness ? 0.01 : -0.01;
    while (true) {
        const QColor candidate = QColor::fromHslF(hue, saturation, std::clamp(lightness, 0.0, 1.0));
        // The candidate is tested before the end is, so black or white is tried too, and returned
        // even when it fails.
        if (good(candidate) || (step > 0 ? lightness >= 1.0 : lightness <= 0.0))
            return candidate.toRgb();
        lightness += step;
    }
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter one goes on top, so argument order does not matter: black and white give 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& colour, const QColor& background)
{
    if (contrastRatio(colour, background) >= ReadableContrast)
        return colour;
    // At luminance 0.18 both ends still pass 4.5: white gives 1.05 / 0.23 = 4.57, black 0.23 /
    // 0.05 = 4.6.
    const double target = luminance(background) < 0.18 ? 1.0 : 0.0;
    return walkLightness(colour, target, [&](const QColor& candidate) {
        return contrastRatio(candidate, background) >= ReadableContrast;
    });
}

QColor darkCounterpart(const QColor& background, const QColor& text)
{
    const QColor hsl = background.toHsl();
    const QColor mirrored
        = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), 1.0 - hsl.lightnessF());
    // Lightness 0.9 starts here at 0.1 and only goes down; a text too dark even for black gets
    // black.
    return walkLightness(mirrored, 0.0, [&](const QColor& candidate) {
        return contrastRatio(candidate, text) >= ReadableContrast;
    });
}

} // namespace quorvex
