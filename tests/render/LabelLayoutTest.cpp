/*
 * Checks how labels are moved apart, by placing small sets of them one after another and comparing
 * where each ends up. Every case starts from a cleared layout, and the order of its labels
 * matters: a label is placed knowing only those before it. The returned centres are turned back
 * into boxes, which are then compared pair by pair.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/LabelLayout.h"

namespace hexfront {
namespace {

LabelBox BoxAt(Vec2 centre, Vec2 size) {
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, centre.x + size.x * 0.5f, centre.y + size.y * 0.5f};
}

// A tile's label stays where its tile is; a head count that would cover it (or another head
// count) is lifted clear, one past the screen's edge comes back on it, and one that covers
// nothing stays put.
TEST(LabelLayout, HeadCountsGiveWayAndNoTwoLabelsCoverEachOther) {
    struct Label {
        Vec2 at, size;
        bool givesWay;
    };
    struct Case {
        const char* what;
        std::vector<Label> labels;
        // One flag per label, in the order they are placed.
        std::vector<bool> moved;
    };
    const Vec2 kCount{40.0f, 20.0f};
    const std::vector<Case> cases{
        {"a count beside the x2", {{{100, 100}, kCount, false}, {{160, 100}, kCount, true}}, {false, false}},
        {"a count over the x2", {{{100, 100}, kCount, false}, {{110, 105}, kCount, true}}, {false, true}},
        {"two counts over the x2 stack", {{{100, 100}, kCount, false}, {{105, 100}, kCount, true}, {{95, 98}, kCount, true}},
         {false, true, true}},
        {"tile labels never move", {{{100, 100}, kCount, false}, {{110, 100}, kCount, false}}, {false, false}},
        {"a count over a count below a tile label",
         {{{100, 60}, kCount, false}, {{100, 100}, kCount, true}, {{100, 95}, kCount, true}}, {false, false, true}},
        {"a count past the screen's edge comes back on it", {{{-5, 100}, kCount, true}}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelLayout layout;
        layout.Clear(400.0f);
        std::vector<LabelBox> placed;
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            const Label& l = c.labels[i];
            const Vec2 at = layout.Place(l.at, l.size, l.givesWay);
            // Compared exactly: a label that need not move must come back with the very position
            // it was given.
            EXPECT_EQ(at.x != l.at.x || at.y != l.at.y, c.moved[i]) << i;
            EXPECT_LE(at.y, l.at.y) << i << ": labels only move up";
            // The count at x = -5 is 40 wide and spans -25 to 15, so its centre must come back to
            // at least 20.
            EXPECT_GE(at.x - l.size.x * 0.5f, 0.0f) << i << ": and stay on the screen";
            placed.push_back(BoxAt(at, l.size));
        }
        for (std::size_t i = 0; i < placed.size(); ++i) {
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                // Two tile labels may overlap, since neither moves: in their case one spans 80 to
                // 120 across and the other 90 to 130.
                if (c.labels[i].givesWay || c.labels[j].givesWay) {
                    EXPECT_FALSE(placed[i].Overlaps(placed[j])) << i << " and " << j;
                }
            }
        }
    }
}

}  // namespace
}  // namespace hexfront
