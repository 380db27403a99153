/*
 * Puts agents too close together, runs one separation and checks where they end up and whether
 * they settle. A crowd keeps its agents in parallel arrays, with goals and routes beside them, so
 * one index means the same agent throughout. Separation reads and moves positions in those arrays,
 * asks the grid whether a push is possible, and marks routes as settled. The last test checks the
 * proximity hash by itself, comparing the pairs it offers with a plain search over all pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/AgentProximityHash.h"
#include "platform/Separation.h"
#include "platform/WalkableGrid.h"
#include "ListedGoals.h"
#include "SmallGround.h"

namespace hexfront {
namespace {

// Agents of one step, radius 0.25 each, heading for `dest` unless told otherwise.
struct Crowd {
    // Each call appends one entry to every array filled here, which keeps the indices in step. A
    // goal cell of -1 means the agent has no destination.
    void Add(float x, float z, bool stopped = false, int goalCell = -1, bool settled = false, Vec2 dest = {}) {
        step.slot.push_back(static_cast<int>(step.slot.size()));
        step.held.push_back(stopped ? 1 : 0);
        step.px.push_back(x);
        step.pz.push_back(z);
        step.dx.push_back(0.0f);
        step.dz.push_back(0.0f);
        step.radius.push_back(0.25f);
        goals.list.push_back({goalCell >= 0, dest});
        routes.Add();
        routes.route.back().goalCell = goalCell;
        routes.route.back().settled = settled;
    }
    Vec2 At(std::size_t k) const { return {step.px[k], step.pz[k]}; }
    Crowd() { step.goals = &goals; }
    // The step points at this crowd's own goals, so a copy would go on reading the goals of the
    // crowd it came from.
    Crowd(const Crowd&) = delete;
    StepAgents step;
    ListedGoals goals;
    AgentRoutes routes;
};

TEST(Separation, TwoOverlappingAgentsArePushedApartAlongTheLineBetweenThem) {
    struct Case {
        const char* what;
        bool firstStopped, secondStopped;
        Vec2 first, second;
        Vec2 firstAfter, secondAfter;
    };
    // 0.3 apart where they need 0.5: each walker gives 0.4 of the overlap, a walker beside a
    // stopped agent twice that; agents exactly on one another split along a fixed axis.
    const Case cases[] = {
        {"both walk", false, false, {1.0f, 0.5f}, {1.3f, 0.5f}, {0.92f, 0.5f}, {1.38f, 0.5f}},
        {"the second stands", false, true, {1.0f, 0.5f}, {1.3f, 0.5f}, {0.84f, 0.5f}, {1.3f, 0.5f}},
        {"both stand", true, true, {1.0f, 0.5f}, {1.3f, 0.5f}, {1.0f, 0.5f}, {1.3f, 0.5f}},
        {"on one another", false, false, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.3f}, {1.0f, 0.7f}},
        {"apart already", false, false, {1.0f, 0.5f}, {1.6f, 0.5f}, {1.0f, 0.5f}, {1.6f, 0.5f}},
    };
    SmallGround g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crowd crowd;
        crowd.Add(c.first.x, c.first.y, c.firstStopped);
        crowd.Add(c.second.x, c.second.y, c.secondStopped);
        Separation separation;
        // With both walking, the overlap is 0.5 - 0.3 = 0.2 and each moves 0.4 * 0.2 = 0.08, to
        // 0.92 and 1.38. They are then 0.46 apart: one call eases an overlap but need not end it.
        // Beside a stopped agent the walker moves 0.16, to 0.84. On the same spot the overlap is
        // the full 0.5, so each moves 0.2 along z.
        separation.Separate(crowd.step, crowd.routes, g.grid);
        EXPECT_NEAR(crowd.At(0).x, c.firstAfter.x, 1e-6f);
        EXPECT_NEAR(crowd.At(0).y, c.firstAfter.y, 1e-6f);
        EXPECT_NEAR(crowd.At(1).x, c.secondAfter.x, 1e-6f);
        EXPECT_NEAR(crowd.At(1).y, c.secondAfter.y, 1e-6f);
    }
}

TEST(Separation, APushIntoAnObstacleSlidesAlongIt) {
    SmallGround g({PlanBox(1.0f, 1.0f, 2.0f, 2.0f)});
    Crowd crowd;
    crowd.Add(0.7f, 1.4f);  // just beside the block's margin, pushed towards it
    // The centres are about 0.36 apart, an overlap of 0.14. The other agent is stopped, so the
    // walker takes 0.8 of that, a push of about 0.09 in x and 0.06 in z.
    crowd.Add(0.4f, 1.2f, true);
    Separation separation;
    separation.Separate(crowd.step, crowd.routes, g.grid);
    EXPECT_TRUE(g.grid.PointWalkable(crowd.At(0).x, crowd.At(0).y));
    // Compared exactly, because the part of the push towards the block is dropped whole rather
    // than shortened.
    EXPECT_EQ(crowd.At(0).x, 0.7f) << "held back at the margin";
    EXPECT_GT(crowd.At(0).y, 1.4f) << "but slid along it";
}

TEST(Separation, AWalkerTouchingASettledAgentOfItsDestinationSettlesNearIt) {
    SmallGround g;
    const Vec2 dest{2.0f, 2.0f};
    const int goal = g.grid.CellOf(dest.x, dest.y);
    const int otherGoal = g.grid.CellOf(3.0f, 3.0f);
    struct Case {
        const char* what;
        Vec2 walker;
        int walkerGoal;
        bool settles;
    };
    // Two agents heading there: the range is 0.5 + 0.6 * sqrt(2), about 1.35.
    const Case cases[] = {
        {"beside it, near the destination", {2.3f, 2.0f}, goal, true},
        {"heading elsewhere", {2.3f, 2.0f}, otherGoal, false},
        {"too far from the destination", {0.3f, 2.0f}, goal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At 0.3 apart the two always touch, so only the goal and the distance decide. The walkers
        // start 0.3, 0.3 and 1.7 from the destination, against a range of 1.35.
        const float settledX = c.walker.x - 0.3f;
        Crowd crowd;
        crowd.Add(settledX, c.walker.y, false, goal, true, dest);
        // The walker elsewhere is given the same point but another goal cell, so it is the cell
        // that must match.
        crowd.Add(c.walker.x, c.walker.y, false, c.walkerGoal, false, dest);
        Separation separation;
        separation.Separate(crowd.step, crowd.routes, g.grid);
        EXPECT_TRUE(crowd.routes.route[0].settled);
        EXPECT_EQ(crowd.routes.route[1].settled, c.settles);
    }
}

TEST(AgentProximityHash, EveryTouchingPairIsMetExactlyOnce) {
    // Agents scattered over a 6 by 6 ground and a little beyond it, some on the same spot.
    std::vector<float> px, pz, radius;
    // A fixed seed scatters the agents the same way in every run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 300; ++i) {
        px.push_back(-0.5f + 7.0f * next());
        pz.push_back(-0.5f + 7.0f * next());
        radius.push_back(i % 7 == 0 ? 0.4f : 0.25f);
    }
    px.push_back(px[10]);
    pz.push_back(pz[10]);
    radius.push_back(0.25f);
    AgentProximityHash hash;
    // The bounds cover 0 to 6 while agents lie from -0.5 to 6.5; those outside must be met too.
    hash.Build(px, pz, radius, 0.0f, 0.0f, 6.0f, 6.0f);
    std::set<std::pair<int, int>> met;
    for (std::size_t k = 0; k < px.size(); ++k)
        for (const AgentProximityHash::Run& run : hash.LaterNeighbours(k))
            for (int it = run[0]; it < run[1]; ++it) {
                // A run is a half-open range of positions in items(), which holds the agents'
                // indices.
                const int j = hash.items()[it];
                ASSERT_NE(j, static_cast<int>(k));
                const int i = static_cast<int>(k);
                const std::pair<int, int> pair{std::min(i, j), std::max(i, j)};
                // The smaller index comes first, so a pair met from either side counts as the same
                // one. Pairs that do not touch may be offered as well; only a repeat is an error.
                EXPECT_TRUE(met.insert(pair).second) << "met twice: " << pair.first << ", " << pair.second;
            }
    int touching = 0;
    for (std::size_t a = 0; a < px.size(); ++a)
        for (std::size_t b = a + 1; b < px.size(); ++b) {
            const float ex = px[b] - px[a], ez = pz[b] - pz[a], reach = radius[a] + radius[b];
            // Agents exactly at reach do not count as touching.
            if (ex * ex + ez * ez >= reach * reach) continue;
            ++touching;
            EXPECT_TRUE(met.count({static_cast<int>(a), static_cast<int>(b)})) << a << " and " << b;
        }
    // Guards against a scatter so thin that the check above would prove nothing.
    EXPECT_GT(touching, 50);
}

}  // namespace
}  // namespace hexfront
