/*
 * Checks cached walking distances against a second, independent search over the same small grid.
 * Each test builds a SmallGround, hands its grid to a FloodFieldCache, asks Find for the field of
 * a goal cell and then Reach for the distance of a start cell. NewStep renews the number of new
 * goals Find will take up, and ForgetRecentGoals makes known goals count as new, so the tests call
 * them where a step passes or the grid is marked again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "platform/FloodFieldCache.h"
#include "platform/WalkableGrid.h"
#include "SmallGround.h"

namespace hexfront {
namespace {

// Distances from the goal by a plain Dijkstra search: straight steps 10, diagonal 14, a diagonal
// only where both cells beside it are walkable.
std::vector<std::uint32_t> Reference(const WalkableGrid& grid, int goal) {
    // Searching outward from the goal also gives the walk to it, since the step costs and the
    // corner rule are the same in both directions.
    const int cols = grid.cols(), rows = grid.rows();
    // Cells the search does not get to keep kFar, the value Reach is expected to give for them
    // too.
    std::vector<std::uint32_t> dist(static_cast<std::size_t>(cols * rows), FloodFieldCache::kFar);
    using Entry = std::pair<std::uint32_t, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    dist[static_cast<std::size_t>(goal)] = 0;
    open.push({0, goal});
    while (!open.empty()) {
        auto [d, cell] = open.top();
        open.pop();
        // A cell is pushed again when a shorter way is found, and its older entry stays queued. An
        // entry of 34 for a cell since lowered to 30 no longer matches dist and is dropped here.
        if (d != dist[static_cast<std::size_t>(cell)]) continue;
        const int cx = cell % cols, cz = cell / cols;
        for (int ox = -1; ox <= 1; ++ox)
            for (int oz = -1; oz <= 1; ++oz) {
                const int nx = cx + ox, nz = cz + oz;
                if ((ox == 0 && oz == 0) || nx < 0 || nz < 0 || nx >= cols || nz >= rows) continue;
                if (!grid.CellWalkable(nz * cols + nx)) continue;
                const bool diagonal = ox != 0 && oz != 0;
                // From (2, 2) to (3, 3) this looks at (3, 2) and (2, 3); one blocked cell of the
                // two is enough to forbid the step.
                if (diagonal && (!grid.CellWalkable(cz * cols + nx) || !grid.CellWalkable(nz * cols + cx))) continue;
                const std::uint32_t nd = d + (diagonal ? 14u : 10u);
                if (nd < dist[static_cast<std::size_t>(nz * cols + nx)]) {
                    dist[static_cast<std::size_t>(nz * cols + nx)] = nd;
                    open.push({nd, nz * cols + nx});
                }
            }
    }
    return dist;
}

TEST(FloodFieldCache, AFieldHoldsTheShortestWalkFromEveryCellAroundAWall) {
    SmallGround g({MiddleWall()});
    FloodFieldCache cache(g.grid);
    const int goal = g.grid.CellOf(0.4f, 3.6f);  // beyond the wall, far from the lane
    const std::vector<std::uint32_t> want = Reference(g.grid, goal);
    // Asked from near to far and back, so the spread both resumes and answers from what it has.
    std::vector<int> asks;
    // Strides of 7 upward and 5 downward sample the cells in opposite orders, as the answers must
    // not depend on the order of asking.
    for (int cell = 0; cell < static_cast<int>(want.size()); cell += 7) asks.push_back(cell);
    for (int cell = static_cast<int>(want.size()) - 1; cell >= 0; cell -= 5) asks.push_back(cell);
    FloodFieldCache::Field* field = cache.Find(goal);
    ASSERT_NE(field, nullptr);
    for (int cell : asks) EXPECT_EQ(cache.Reach(*field, cell), want[static_cast<std::size_t>(cell)]) << "cell " << cell;
    // Behind the wall the walk goes round by the lane, far longer than the straight line.
    const int start = g.grid.CellOf(0.4f, 0.4f);
    // Thirteen straight steps at 10 each make 130, so the way round has to cost more than 260.
    EXPECT_GT(cache.Reach(*field, start), 2u * 130u) << "more than twice the straight 13 cells";
    EXPECT_EQ(cache.Reach(*field, g.grid.CellOf(-0.1f, 0.4f)), FloodFieldCache::kFar) << "off the surface";
}

TEST(FloodFieldCache, AStepStartsOnlyAFewNewFieldsAndRecentGoalsCostNothing) {
    SmallGround g;
    FloodFieldCache cache(g.grid);
    std::vector<int> goals;
    // The loop includes its upper bound, which makes one goal more than a step may start.
    for (int i = 0; i <= FloodFieldCache::kFieldBuildsPerStep; ++i) goals.push_back(g.grid.CellOf(0.4f + 0.5f * i, 2.0f));
    cache.NewStep();
    for (int i = 0; i < FloodFieldCache::kFieldBuildsPerStep; ++i) EXPECT_NE(cache.Find(goals[i]), nullptr);
    EXPECT_EQ(cache.Find(goals.back()), nullptr) << "over the step's budget";
    EXPECT_NE(cache.Find(goals[0]), nullptr) << "asked for already";
    cache.NewStep();
    EXPECT_NE(cache.Find(goals.back()), nullptr) << "the next step";

    // Fields built in earlier steps earn no exemption once the goals are forgotten: the same goals
    // use up the budget again.
    cache.NewStep();
    cache.ForgetRecentGoals();
    for (int i = 0; i < FloodFieldCache::kFieldBuildsPerStep; ++i) EXPECT_NE(cache.Find(goals[i]), nullptr);
    EXPECT_EQ(cache.Find(goals.back()), nullptr) << "the ground changed: every goal is new again";
}

TEST(FloodFieldCache, AFieldIsSpreadAgainOnlyWhenTheWalkableCellsChange) {
    SmallGround g({MiddleWall()});
    FloodFieldCache cache(g.grid);
    const int goal = g.grid.CellOf(0.4f, 3.6f);
    const int start = g.grid.CellOf(0.4f, 0.4f);
    const std::uint32_t roundTheWall = cache.Reach(*cache.Find(goal), start);

    g.Mark({MiddleWall()});  // the same cells
    cache.ForgetRecentGoals();
    cache.NewStep();
    EXPECT_EQ(cache.Reach(*cache.Find(goal), start), roundTheWall);

    // The same cache has to take up the change through the grid it was given while the wall stood.
    g.Mark({});  // the wall is gone
    cache.ForgetRecentGoals();
    cache.NewStep();
    const std::uint32_t straight = cache.Reach(*cache.Find(goal), start);
    EXPECT_EQ(straight, Reference(g.grid, goal)[static_cast<std::size_t>(start)]);
    EXPECT_LT(straight, roundTheWall);
}

}  // namespace
}  // namespace hexfront
