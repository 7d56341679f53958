// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/window/SnapRule.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using namespace quorvex;

namespace {

// Checks applySnapRule, which takes a proposed window rectangle and four latches, returns the
// rectangle to use and updates the latches in place. A table of single moves runs through one
// parameterised test that compares both results, while a separate test carries one set of latches
// through a whole drag. Both use this area, 1280 wide and 870 high with a snap distance of 50, so
// a 400 by 300 window rests on the right edge at left 880 and on the bottom at top 570.
const SnapArea Area{1280, 870, 50};

// SnapRect holds edges, not a size: at(300, 200) is {300, 200, 700, 500}.
SnapRect at(int left, int top, int w = 400, int h = 300)
{
    return {left, top, left + w, top + h};
}

// Latches are listed as left, top, right, bottom; an empty {} means none is set.
struct SnapCase
{
    const char* name;
    SnapRect proposed;
    SnapLatches before;
    SnapRect expected;
    SnapLatches after;
};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const SnapCase& c, std::ostream* out)
{
    *out << c.name;
}

class SnapRuleCases : public ::testing::TestWithParam<SnapCase>
{
};

TEST_P(SnapRuleCases, MovesAndLatches)
{
    const SnapCase& c = GetParam();
    // The rule writes to the latches it is given, so it gets a copy and the case stays as it was.
    SnapLatches latches = c.before;
    const SnapRect got = applySnapRule(c.proposed, Area, latches);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << got.left << "," << got.top;
    EXPECT_EQ(latches, c.after) << c.name;
}

INSTANTIATE_TEST_SUITE_P(SnapRule, SnapRuleCases,
    ::testing::Values(SnapCase{"free in the middle", at(300, 200), {}, at(300, 200), {}},
        SnapCase{"enters left zone", at(49, 200), {}, at(0, 200), {true, false, false, false}},
        SnapCase{"exactly at the distance is outside", at(50, 200), {}, at(50, 200), {}},
        SnapCase{"inside left zone while latched moves freely", at(30, 200),
            {true, false, false, false}, at(30, 200), {true, false, false, false}},
        SnapCase{"leaving the left zone clears the latch", at(120, 200), {true, true, true, true},
            at(120, 200), {}},
        SnapCase{"enters top zone", at(300, 10), {}, at(300, 0), {false, true, false, false}},
        SnapCase{"enters right zone", at(1280 - 400 - 20, 200), {}, at(880, 200),
            {false, false, true, false}},
        SnapCase{"enters bottom zone", at(300, 870 - 300 - 10), {}, at(300, 570),
            {false, false, false, true}},
        SnapCase{"corner snaps both edges", at(20, 30), {}, at(0, 0), {true, true, false, false}},
        SnapCase{"latched but beyond left edge is kept inside", at(-40, 200),
            {true, false, false, false}, at(0, 200), {true, false, false, false}},
        SnapCase{"latched but beyond right edge is kept inside", at(1000, 200),
            {false, false, true, false}, at(880, 200), {false, false, true, false}},
        SnapCase{"latched but beyond bottom edge is kept inside", at(300, 700),
            {false, false, false, true}, at(300, 570), {false, false, false, true}},
        SnapCase{"latched but above the top is kept inside", at(300, -25),
            {false, true, false, false}, at(300, 0), {false, true, false, false}}),
    [](const auto& info) {
        // gtest takes only letters, digits and underscores here, and names must stay unique after
        // the replacement, so two cases must not differ in punctuation alone.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// A drag towards the left edge, along it, away and back again snaps twice.
TEST(SnapRule, DragSequenceSnapsOncePerEntry)
{
    SnapLatches latches;
    // 45 enters the zone and snaps to 0, 30 and 10 move freely under the latch, 80 clears it, and
    // so 40 snaps again.
    const std::vector<std::pair<int, int>> drag{
        {200, 0}, {45, 0}, {30, 0}, {10, 0}, {80, 0}, {40, 0}};
    const std::vector<int> expectedLeft{200, 0, 30, 10, 80, 0};
    for (std::size_t i = 0; i < drag.size(); ++i) {
        const SnapRect got = applySnapRule(at(drag[i].first, 300), Area, latches);
        EXPECT_EQ(got.left, expectedLeft[i]) << "step " << i;
        EXPECT_EQ(got.width(), 400);
        EXPECT_EQ(got.height(), 300);
    }
}

} // namespace
