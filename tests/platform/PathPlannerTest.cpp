/*
 * Plans routes over a 4 by 4 ground and checks their corners, their goal cell and what happens
 * when there is no way or no budget left. Most tests use a fixture that joins a grid, a cache of
 * flood fields and a planner, and ask for one route at a time; the last hands the planner a whole
 * step of agents. Field builds are limited per step, so a new step is opened before each single
 * plan. The route holds the count and flags, a separate array the waypoints.
 */
#include <gtest/gtest.h>

#include "platform/FloodFieldCache.h"
#include "platform/PathPlanner.h"
#include "platform/WalkableGrid.h"
#include "ListedGoals.h"
#include "SmallGround.h"

namespace hexfront {
namespace {

struct Planning {
    explicit Planning(std::vector<PieceBox> walls = {}) : ground(std::move(walls)) { fields.NewStep(); }
    // Plans one agent from `from` to `to`; the route, its waypoints and whether it was planned.
    bool Plan(Vec2 from, Vec2 to, bool hasDestination = true) {
        // True means the request was dealt with, not that there is a way: an agent with nowhere to
        // go also gets true, with no waypoints. The y of a Vec2 carries the ground's z.
        return planner.Plan(route, waypoints, hints, from.x, from.y, hasDestination, to);
    }
    // Built before the cache and the planner, whose initialisers take its grid; the planner also
    // takes the cache, so this order of members must stay.
    SmallGround ground;
    FloodFieldCache fields{ground.grid};
    PathPlanner planner{ground.grid, fields};
    AgentRoute route;
    Waypoints waypoints{};
    SightHints hints;
};

TEST(PathPlanner, AClearWayIsOneStraightLegToTheDestination) {
    Planning p;
    ASSERT_TRUE(p.Plan({0.4f, 0.4f}, {3.6f, 0.7f}));
    ASSERT_EQ(p.route.waypointCount, 1);
    // The route ends at the very point asked for, not at the centre of its cell.
    EXPECT_EQ(p.waypoints[0], (Vec2{3.6f, 0.7f}));
    EXPECT_EQ(p.route.goalCell, p.ground.grid.CellOf(3.6f, 0.7f));
}

TEST(PathPlanner, APathRoundAWallHasCornersInSightOfOneAnotherThroughTheLane) {
    Planning p({MiddleWall()});
    const Vec2 start{0.4f, 0.4f}, goal{0.4f, 3.6f};
    ASSERT_TRUE(p.Plan(start, goal));
    ASSERT_GE(p.route.waypointCount, 2);
    EXPECT_LE(p.route.waypointCount, 4) << "pulled taut, not a cell walk";
    EXPECT_EQ(p.waypoints[static_cast<std::size_t>(p.route.waypointCount - 1)], goal);
    // The waypoints leave out the start, so the first leg is checked from here.
    Vec2 from = start;
    bool throughLane = false;
    for (int i = 0; i < p.route.waypointCount; ++i) {
        const Vec2 to = p.waypoints[static_cast<std::size_t>(i)];
        EXPECT_TRUE(p.ground.grid.SegmentClear(from.x, from.y, to.x, to.y)) << "leg " << i;
        // The wall ends at x = 3, so a corner beyond 3.25 shows the route passing its open end.
        throughLane = throughLane || to.x > 3.25f;
        from = to;
    }
    EXPECT_TRUE(throughLane);
}

TEST(PathPlanner, ABlockedDestinationIsReplacedByTheNearestWalkableCell) {
    Planning p({MiddleWall()});
    ASSERT_TRUE(p.Plan({0.4f, 0.4f}, {1.0f, 1.6f}));  // inside the wall's margin
    ASSERT_EQ(p.route.waypointCount, 1);
    const int cell = p.ground.grid.NearestWalkableCell(1.0f, 1.6f, PathPlanner::kMaxRing);
    EXPECT_EQ(p.route.goalCell, cell);
    EXPECT_EQ(p.waypoints[0], p.ground.grid.CellCentre(cell));
}

TEST(PathPlanner, WithNowhereToGoAnAgentStandsStill) {
    struct Case {
        const char* what;
        std::vector<PieceBox> walls;
        Vec2 to;
        bool hasDestination;
    };
    const Case cases[] = {
        {"no destination", {}, {3.0f, 3.0f}, false},
        {"no walkable cell near it", {PlanBox(-1.0f, -1.0f, 5.0f, 5.0f)}, {2.0f, 2.0f}, true},
        {"cut off by a wall across the ground", {PlanBox(-1.0f, 1.75f, 5.0f, 2.25f)}, {0.4f, 3.6f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Planning p(c.walls);
        p.route.waypointCount = 3;  // an old route
        // Standing still counts as planned, and the old count must drop to 0 or the agent would go
        // on along stale waypoints.
        EXPECT_TRUE(p.Plan({0.4f, 0.4f}, c.to, c.hasDestination));
        EXPECT_EQ(p.route.waypointCount, 0);
    }
}

// A crowd's paths run together down one field, and the planner keeps the corners it found on the
// way: a path planned after others is the path a planner that never planned before finds, also
// once the ground changed under the kept corners.
TEST(PathPlanner, APathPlannedAfterOthersDownTheSameFieldIsThePathPlannedAfresh) {
    const std::vector<PieceBox> grounds[] = {
        {MiddleWall(), PlanBox(1.0f, 0.6f, 1.4f, 1.0f), PlanBox(2.2f, 0.2f, 2.6f, 1.0f),
         PlanBox(2.0f, 2.7f, 2.6f, 3.1f)},
        {MiddleWall(), PlanBox(1.6f, 0.4f, 2.0f, 1.2f), PlanBox(1.8f, 2.8f, 2.6f, 3.2f)},
    };
    const Vec2 goal{0.6f, 3.7f};
    Planning shared(grounds[0]);
    for (const std::vector<PieceBox>& walls : grounds) {
        // The second pass changes the walls under a planner that has already worked on the first
        // ground.
        shared.ground.Mark(walls);
        // Fields for other goals first, so the goal's field takes over one of theirs.
        for (int other = 0; other <= FloodFieldCache::kStoredFields; ++other) {
            shared.fields.NewStep();
            // Goals run in rows of 14, 0.25 apart: number 13 is at (3.375, 3.3), number 14 starts
            // the next row at (0.125, 3.55).
            const Vec2 elsewhere{0.125f + 0.25f * static_cast<float>(other % 14),
                                 3.3f + 0.25f * static_cast<float>(other / 14)};
            ASSERT_TRUE(shared.Plan({0.4f, 0.4f}, elsewhere));
        }
        for (float x = 0.1f; x < 3.9f; x += 0.45f)
            for (float z = 0.1f; z < 1.5f; z += 0.35f) {
                SCOPED_TRACE(testing::Message() << "from " << x << ", " << z << ", ground " << (&walls - grounds));
                // Starts on an obstacle or in its margin are left out, such as the one near (1.0,
                // 0.8) on the first ground.
                if (!shared.ground.grid.PointWalkable(x, z)) continue;
                Planning fresh(walls);
                ASSERT_TRUE(fresh.Plan({x, z}, goal));
                shared.fields.NewStep();
                ASSERT_TRUE(shared.Plan({x, z}, goal));
                // Must hold before the loop below, which reads both arrays up to the fresh route's
                // count.
                ASSERT_EQ(shared.route.waypointCount, fresh.route.waypointCount);
                EXPECT_GE(fresh.route.waypointCount, 2) << "round the wall, not straight";
                for (std::size_t i = 0; i < static_cast<std::size_t>(fresh.route.waypointCount); ++i)
                    EXPECT_EQ(shared.waypoints[i], fresh.waypoints[i]) << "waypoint " << i;
                EXPECT_EQ(shared.route.replan, fresh.route.replan);
            }
    }
}

TEST(PathPlanner, AgentsBeyondTheStepsFieldBudgetArePlannedAtTheNextStep) {
    Planning p({MiddleWall()});
    StepAgents step;
    ListedGoals goals;
    step.goals = &goals;
    AgentRoutes routes;
    const int agents = FloodFieldCache::kFieldBuildsPerStep + 1;
    for (int k = 0; k < agents; ++k) {
        // Each behind the wall, heading for a goal of its own beyond it.
        routes.Add();
        step.slot.push_back(k);
        step.px.push_back(0.4f);
        step.pz.push_back(0.4f);
        goals.list.push_back({true, {0.4f + 0.5f * static_cast<float>(k), 3.6f}});
        step.destVersion.push_back(1);
    }
    routes.route[0].settled = true;
    // No NewStep comes between this call and the second one, yet the second has builds to spend
    // again: each PlanPaths call counts as a step of its own.
    p.planner.PlanPaths(step, routes);
    for (int k = 0; k < agents; ++k) {
        SCOPED_TRACE(k);
        const AgentRoute& r = routes.route[static_cast<std::size_t>(k)];
        EXPECT_EQ(r.planned, k < FloodFieldCache::kFieldBuildsPerStep);
        // The two go together here because each goal can be reached through the lane; an agent
        // that waits gets no waypoints.
        EXPECT_EQ(r.waypointCount > 0, r.planned);
        EXPECT_FALSE(r.settled) << "a new destination unsettles";
    }
    // The next step plans only the one that waited.
    routes.route[0].waypointIndex = 1;
    // The index set by hand is a marker: planning the first agent again would start its route
    // afresh and lose the 1.
    p.planner.PlanPaths(step, routes);
    EXPECT_TRUE(routes.route.back().planned);
    EXPECT_EQ(routes.route[0].waypointIndex, 1) << "planned already: left alone";
}

}  // namespace
}  // namespace hexfront
