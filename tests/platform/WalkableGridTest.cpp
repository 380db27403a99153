#include <gtest/gtest.h>

#include <vector>

#include "platform/WalkableGrid.h"
#include "SmallGround.h"

namespace hexfront {
namespace {

// One block in the middle of the small ground; grown by the agents' radius it blocks the cells
// whose centres lie inside 0.75 to 2.25 on both axes.
PieceBox Block() { return PlanBox(1.0f, 1.0f, 2.0f, 2.0f); }

TEST(WalkableGrid, ACellIsWalkableOnTheSurfaceAndOutsideTheGrownObstacles) {
    SmallGround g({Block()});
    struct Case {
        const char* where;
        float x, z;
        bool onSurface, walkable;
    };
    const Case cases[] = {
        {"open ground", 0.3f, 3.6f, true, true},
        {"inside the obstacle", 1.5f, 1.5f, true, false},
        {"within the margin grown around it", 0.8f, 1.5f, true, false},
        {"just beyond the margin", 0.7f, 1.5f, true, true},
        {"the spare cell beside the surface", -0.4f, 2.0f, false, false},
        {"on the surface, nearer its edge than a body's radius", -0.1f, 2.0f, true, false},
        {"off the grid", 9.0f, 2.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(g.grid.PointOnSurface(c.x, c.z), c.onSurface);
        EXPECT_EQ(g.grid.PointWalkable(c.x, c.z), c.walkable);
    }
    EXPECT_EQ(g.grid.CellOf(9.0f, 2.0f), -1);
}

// A body keeps to the ground: a cell walks only a body's radius inside the ground's edge, and two
// surfaces that meet are one ground, with no seam between them.
TEST(WalkableGrid, BodiesKeepTheirRadiusInsideTheGroundsEdgeAndSurfacesThatMeetAreOneGround) {
    const PieceBox lane = PlanBox(0.0f, 0.0f, 2.0f, 4.0f);
    const PieceBox door = PlanBox(0.5f, 4.0f, 1.5f, 5.0f);  // meets the lane's far end
    const PieceBox pieces[] = {lane, door};
    WalkableGrid grid;
    grid.LayOut(pieces);
    grid.MarkWalkable({}, true);
    struct Case {
        const char* where;
        float x, z;
        bool walkable;
    };
    const Case cases[] = {
        {"the lane's middle", 1.0f, 2.0f, true},
        {"a radius in from the side", 0.3f, 2.0f, true},
        {"nearer the side than a radius", 0.1f, 2.0f, false},
        {"nearer the far end than a radius, beside the door", 0.3f, 3.9f, false},
        {"where the lane meets the door", 1.0f, 4.0f, true},
        {"in the door way", 1.0f, 4.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_TRUE(grid.PointOnSurface(c.x, c.z));
        EXPECT_EQ(grid.PointWalkable(c.x, c.z), c.walkable);
    }
    EXPECT_TRUE(grid.SegmentClear(1.0f, 1.0f, 1.0f, 4.6f)) << "the way through the door";
}

TEST(WalkableGrid, ASightLinePassesAnObstacleCornerButNotThroughIt) {
    SmallGround g({Block()});
    struct Case {
        const char* what;
        float ax, az, bx, bz;
        bool clear;
    };
    const Case cases[] = {
        {"open ground below the block", 0.2f, 0.3f, 3.8f, 0.3f, true},
        {"along the edge of the margin", 0.2f, 0.7f, 3.8f, 0.7f, true},
        {"past the corner", 1.0f, 3.6f, 3.6f, 1.0f, true},
        {"cutting the corner", 0.5f, 3.5f, 3.5f, 0.5f, false},
        {"straight through", 0.2f, 1.5f, 3.8f, 1.5f, false},
        {"ending inside it", 0.2f, 0.2f, 1.5f, 1.5f, false},
        {"leaving the ground", 3.0f, 3.0f, 5.0f, 3.0f, false},
        {"a point", 3.0f, 3.0f, 3.0f, 3.0f, true},
    };
    // A hint only changes which samples are looked at first, never the answer, whatever line it
    // was left by.
    BlockHint staleHint;
    ASSERT_FALSE(g.grid.SegmentClear(0.2f, 1.6f, 3.8f, 1.4f, &staleHint));
    ASSERT_TRUE(staleHint.known());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(g.grid.SegmentClear(c.ax, c.az, c.bx, c.bz), c.clear);
        BlockHint fresh;
        EXPECT_EQ(g.grid.SegmentClear(c.ax, c.az, c.bx, c.bz, &fresh), c.clear);
        EXPECT_EQ(fresh.known(), !c.clear);
        EXPECT_EQ(g.grid.SegmentClear(c.ax, c.az, c.bx, c.bz, &fresh), c.clear);
        BlockHint stale = staleHint;
        EXPECT_EQ(g.grid.SegmentClear(c.ax, c.az, c.bx, c.bz, &stale), c.clear);
    }
}

// The blocked cells are summed in 16 bits: a rectangle of more cells than that holds is looked at
// in parts, so 65,536 blocked cells under a long sight line do not read as none.
TEST(WalkableGrid, ALongSightLineOverExactly65536BlockedCellsIsBlocked) {
    constexpr float m = WalkableGrid::kObstacleMargin;
    const PieceBox surface = PlanBox(-m, -m, 80.0f + m, 80.0f + m);
    // Grown by the margin, the block covers 8 to 72 on both axes: 256 by 256 cells.
    const std::vector<PieceBox> block{PlanBox(8.0f + m, 8.0f + m, 72.0f - m, 72.0f - m)};
    WalkableGrid grid;
    grid.LayOut({&surface, 1});
    grid.MarkWalkable(block, true);
    int blocked = 0;
    for (float z = 1.125f; z < 79.0f; z += 0.25f)
        for (float x = 1.125f; x < 79.0f; x += 0.25f) blocked += grid.PointWalkable(x, z) ? 0 : 1;
    ASSERT_EQ(blocked, 65536);
    EXPECT_FALSE(grid.SegmentClear(1.0f, 1.0f, 79.0f, 79.0f));
    EXPECT_FALSE(grid.SegmentClear(79.0f, 1.0f, 1.0f, 79.0f));
    EXPECT_TRUE(grid.SegmentClear(1.0f, 1.0f, 79.0f, 7.0f));
}

TEST(WalkableGrid, AMoveIntoAnObstacleSlidesAlongIt) {
    SmallGround g({Block()});
    struct Case {
        const char* what;
        float x, z, nx, nz;
        float wantX, wantZ;
    };
    const Case cases[] = {
        {"open ground", 0.3f, 0.3f, 0.5f, 0.4f, 0.5f, 0.4f},
        {"slides along z beside the block", 0.5f, 1.5f, 0.9f, 1.6f, 0.5f, 1.6f},
        {"slides along x below the block", 1.5f, 0.5f, 1.6f, 0.9f, 1.6f, 0.5f},
        {"stops in a corner of the ground", 3.8f, 3.8f, 4.3f, 4.3f, 3.8f, 3.8f},
        {"walks out of an obstacle any way", 1.5f, 1.5f, 1.6f, 1.4f, 1.6f, 1.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float x = c.x, z = c.z;
        g.grid.MoveClamped(x, z, c.nx, c.nz);
        EXPECT_EQ(x, c.wantX);
        EXPECT_EQ(z, c.wantZ);
    }
}

TEST(WalkableGrid, TheNearestWalkableCellOfABlockedPointLiesJustOutsideTheMargin) {
    SmallGround g({Block()});
    const int cell = g.grid.NearestWalkableCell(0.9f, 1.55f, 8);
    ASSERT_GE(cell, 0);
    const Vec2 c = g.grid.CellCentre(cell);
    EXPECT_FLOAT_EQ(c.x, 0.625f);
    EXPECT_FLOAT_EQ(c.y, 1.625f);
    EXPECT_EQ(g.grid.NearestWalkableCell(1.5f, 1.5f, 2), -1);  // too deep inside for two rings
}

TEST(WalkableGrid, TheWalkableVersionChangesOnlyWhenCellsDo) {
    SmallGround g({Block()});
    const auto first = g.grid.walkableVersion();
    g.Mark({Block()});
    EXPECT_EQ(g.grid.walkableVersion(), first) << "the same obstacles";
    g.Mark({PieceBox{Block().on, Block().min, {2.0f, 5.0f, 2.0f}}});
    EXPECT_EQ(g.grid.walkableVersion(), first) << "only higher";
    g.Mark({});
    EXPECT_NE(g.grid.walkableVersion(), first) << "the block gone";
    EXPECT_TRUE(g.grid.PointWalkable(1.5f, 1.5f));
    const auto open = g.grid.walkableVersion();
    g.Mark({PieceBox{false, Block().min, Block().max}});
    EXPECT_EQ(g.grid.walkableVersion(), open) << "an obstacle that is off";
}

TEST(WalkableGrid, WithoutSurfacesThereIsNoGround) {
    WalkableGrid grid;
    const PieceBox off{false, {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 4.0f}};
    grid.LayOut({&off, 1});
    grid.MarkWalkable({}, true);
    EXPECT_TRUE(grid.Empty());
    EXPECT_FALSE(grid.PointWalkable(1.0f, 1.0f));
    EXPECT_FALSE(grid.SegmentClear(1.0f, 1.0f, 2.0f, 2.0f));
    EXPECT_EQ(grid.NearestWalkableCell(1.0f, 1.0f, 8), -1);
}

}  // namespace
}  // namespace hexfront
