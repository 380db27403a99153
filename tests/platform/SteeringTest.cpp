/*
 * Moves single agents along given waypoints and checks their positions, the part they walked and
 * the state of their routes. The fixture builds a step of one agent with a ready route, so no
 * planner is needed. Each call to Steer reads the waypoint being walked to, moves the agent by at
 * most its speed times the time step, and updates the waypoint index and the settled and replan
 * flags. Longer paths also borrow a block for their waypoints, which returns once the path is
 * walked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Steering.h"
#include "platform/WalkableGrid.h"
#include "SmallGround.h"

namespace hexfront {
namespace {

// One agent at (x, z) on a route through the given waypoints.
struct Walker {
    Walker(float x, float z, std::vector<Vec2> points, float speed = 1.0f) {
        routes.Add();
        Waypoints path{};
        std::copy(points.begin(), points.end(), path.begin());
        // Set before KeepWaypoints, which is given only the agent and the array, yet stores a path
        // of one differently from a longer one.
        routes.route[0].waypointCount = static_cast<int>(points.size());
        routes.KeepWaypoints(0, path);
        step.slot = {0};
        step.held = {0};
        step.px = {x};
        step.pz = {z};
        step.speed = {speed};
        step.steerX = {0.0f};
        step.steerZ = {0.0f};
    }
    const AgentRoute& route() const { return routes.route[0]; }
    StepAgents step;
    AgentRoutes routes;
};

constexpr float kDt = 0.02f;

TEST(Steering, AnAgentWalksItsSpeedTowardsItsWaypointAndSettlesOnArrival) {
    SmallGround g;
    Steering steering(g.grid);
    Walker w(0.5f, 0.5f, {{0.5f, 1.5f}}, 10.0f);
    steering.Steer(w.step, w.routes, kDt);
    // One step covers 10 * 0.02 = 0.2, from 0.5 to 0.7.
    EXPECT_FLOAT_EQ(w.step.pz[0], 0.7f);
    EXPECT_FLOAT_EQ(w.step.steerZ[0], 0.2f);
    EXPECT_EQ(w.step.px[0], 0.5f);
    EXPECT_FALSE(w.route().settled);
    // Four more steps cover the remaining 0.8; the fifth is spare. The agent must end exactly on
    // the waypoint, not beyond it.
    for (int i = 0; i < 5; ++i) steering.Steer(w.step, w.routes, kDt);
    EXPECT_EQ(w.step.pz[0], 1.5f);
    EXPECT_TRUE(w.route().settled);
    // Settled, it stays put.
    w.step.steerZ[0] = 0.0f;
    // The walked part was zeroed by hand, so any movement written by this call would show.
    steering.Steer(w.step, w.routes, kDt);
    EXPECT_EQ(w.step.steerZ[0], 0.0f);
}

TEST(Steering, ACornerIsPassedOnceThePointBeyondItIsInSight) {
    // From (0.5, 1.5) the line to (2.5, 3.5) runs through the block's corner at (1, 2), so it is
    // not clear. From (3.0, 0.2) it stays at x = 2.5 or more, well past the block's side at x = 2.
    SmallGround g({PlanBox(1.0f, 1.0f, 2.0f, 2.0f)});
    Steering steering(g.grid);
    struct Case {
        const char* what;
        float x, z;
        int indexAfter;
    };
    // Corner (2.5, 0.5), then (2.5, 3.5) beyond it, round the block's right side.
    const Case cases[] = {
        {"the point beyond is hidden by the block", 0.5f, 1.5f, 0},
        {"the point beyond is in sight", 3.0f, 0.2f, 1},
        {"near the corner", 2.2f, 0.3f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walker w(c.x, c.z, {{2.5f, 0.5f}, {2.5f, 3.5f}}, 0.5f);
        steering.Steer(w.step, w.routes, kDt);
        EXPECT_EQ(w.route().waypointIndex, c.indexAfter);
        const Vec2 heading = w.routes.WaypointsOf(0)[static_cast<std::size_t>(c.indexAfter)];
        // The walked part points at the waypoint being walked to.
        const float ex = heading.x - c.x, ez = heading.y - c.z;
        // The cross product is zero when the walked part and the way to the waypoint lie on one
        // line. A step is only 0.01 long, so the tolerance must be small to notice a wrong
        // heading.
        const float cross = w.step.steerX[0] * ez - w.step.steerZ[0] * ex;
        EXPECT_NEAR(cross, 0.0f, 1e-6f);
    }
}

TEST(Steering, AnAgentThatCannotSlideOnPlansAgainAndOnlyWalkersMove) {
    SmallGround g;
    Steering steering(g.grid);
    // A step of 0.02 along the diagonal adds about 0.014 to each coordinate, giving 4.004. Both
    // axes leave the 4 by 4 ground, so there is no side to slide along.
    Walker stuck(3.99f, 3.99f, {{4.6f, 4.6f}});  // into the ground's corner
    steering.Steer(stuck.step, stuck.routes, kDt);
    EXPECT_EQ(stuck.step.px[0], 3.99f);
    EXPECT_EQ(stuck.step.pz[0], 3.99f);
    // Being stuck is not arriving: the route asks for a new plan and stays unsettled.
    EXPECT_TRUE(stuck.route().replan);
    EXPECT_FALSE(stuck.route().settled);

    Walker held(0.5f, 0.5f, {{0.5f, 1.5f}});
    held.step.held[0] = 1;
    steering.Steer(held.step, held.routes, kDt);
    EXPECT_EQ(held.step.pz[0], 0.5f) << "a stopped agent";
    Walker settled(0.5f, 0.5f, {{0.5f, 1.5f}});
    settled.routes.route[0].settled = true;
    steering.Steer(settled.step, settled.routes, kDt);
    EXPECT_EQ(settled.step.pz[0], 0.5f) << "a settled agent";
}

TEST(Steering, OnlyAPathRoundCornersHoldsWaypointsAndOnlyUntilItIsWalked) {
    SmallGround g;
    Steering steering(g.grid);
    Walker straight(0.5f, 0.5f, {{0.5f, 1.5f}});
    EXPECT_TRUE(straight.routes.blocks.empty()) << "a path of one keeps it in the route";

    const std::vector<Vec2> corners{{0.5f, 1.0f}, {1.0f, 1.0f}, {1.5f, 1.5f}};
    Walker w(0.5f, 0.5f, corners, 10.0f);
    ASSERT_EQ(w.routes.blocks.size(), 1u);
    for (std::size_t i = 0; i < corners.size(); ++i) EXPECT_EQ(w.routes.WaypointsOf(0)[i], corners[i]);
    // The path is about 1.7 long, some nine steps of 0.2; the limit of 20 ends the loop should the
    // agent never settle.
    for (int step = 0; step < 20 && !w.route().settled; ++step) steering.Steer(w.step, w.routes, kDt);
    ASSERT_TRUE(w.route().settled);
    EXPECT_EQ(w.step.px[0], 1.5f);
    EXPECT_EQ(w.step.pz[0], 1.5f);
    EXPECT_EQ(w.routes.freeBlocks.size(), 1u) << "the walked path gives its block back";

    // The next path round corners takes the same block again.
    Waypoints next{};
    // Reversed, so that the block's old contents could not pass for the new path.
    std::copy(corners.rbegin(), corners.rend(), next.begin());
    // A fresh route drops the settled flag and the progress of the path just walked.
    w.routes.route[0] = AgentRoute{};
    w.routes.route[0].waypointCount = static_cast<int>(corners.size());
    w.routes.KeepWaypoints(0, next);
    // Still one block in all, and none free: the returned block was used again instead of a second
    // being added.
    EXPECT_EQ(w.routes.blocks.size(), 1u);
    EXPECT_TRUE(w.routes.freeBlocks.empty());
    EXPECT_EQ(w.routes.WaypointsOf(0)[0], corners.back());
}

}  // namespace
}  // namespace hexfront
