// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/window/ScreenCentre.h"

#include <gtest/gtest.h>

using namespace quorvex;

// Centring adds half the spare room to the area's origin: on the second screen x is 1920 + (1280 -
// 800) / 2 = 2160. Where the window is larger than the area the result stops at the area's edge:
// 630 in a height of 600 would give -15, and 0 is expected.
TEST(ScreenCentre, CentresOnTheWorkAreaAndKeepsTheTitleBarOnScreen)
{
    struct Case
    {
        const char* name;
        QSize size;
        QRect area;
        QPoint topLeft;
    } cases[] = {
        {"smaller window", {800, 630}, {0, 0, 1920, 1080}, {560, 225}},
        {"panel above the work area", {800, 630}, {0, 30, 1920, 1050}, {560, 240}},
        {"second screen to the right", {800, 630}, {1920, 0, 1280, 1024}, {2160, 197}},
        {"exactly the area", {800, 600}, {0, 0, 800, 600}, {0, 0}},
        {"taller than the area", {800, 630}, {0, 0, 1024, 600}, {112, 0}},
        {"larger both ways, area not at the origin", {1400, 900}, {100, 50, 1280, 800}, {100, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centredTopLeft(c.size, c.area), c.topLeft) << c.name;
}

TEST(ScreenCentre, FitsTheFrameIntoTheWorkArea)
{
    // Left, top, right, bottom: the frame takes 8 from the width and 34 from the height, so 683 x
    // 512 leaves 675 x 478.
    const QMargins frame(4, 30, 4, 4);
    struct Case
    {
        const char* name;
        QSize wanted;
        QRect area;
        // Width and height are limited separately, so the "taller only" window keeps its 500.
        QSize client;
    } cases[] = {
        {"fits as it is", {800, 605}, {0, 0, 1920, 1080}, {800, 605}},
        {"title bar and borders count", {800, 605}, {0, 0, 808, 639}, {800, 605}},
        {"scaled screen smaller both ways", {800, 630}, {0, 0, 683, 512}, {675, 478}},
        {"taller only", {500, 900}, {0, 24, 1024, 744}, {500, 710}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedClientSize(c.wanted, frame, c.area), c.client) << c.name;
}
