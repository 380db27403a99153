// PathPlanner: turns an agent's destination into a few corner waypoints over the walkable grid.
//
// The goal is the destination's cell, or the nearest walkable cell when that one is blocked. A
// path is a straight line when the way there is clear; otherwise it walks down the flood field
// spread from the goal cell, cell by cell to the lowest neighbour, and is pulled taut into corner
// waypoints by line of sight. A path with more corners than an agent keeps is cut short and
// planned on from where the agent stands once it gets there. An agent whose field may not be
// started this step (the cache's budget) stands still and is planned at the next step.
//
// A crowd sent one way walks down the same field, and its paths soon run together: the walk down
// from a cell is the same whichever path came to it, and so is the next corner pulled from that
// cell's centre. Each stored field keeps those corners once found, so only a path's first corner
// (pulled from where the agent stands) and the last leg (to its own destination) cost sight lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/FloodFieldCache.h"
#include "platform/NavAgents.h"

namespace hexfront {

class WalkableGrid;

class PathPlanner {
public:
    // Rings of cells searched around a point that is not walkable.
    static constexpr int kMaxRing = 8;

    PathPlanner(const WalkableGrid& grid, FloodFieldCache& fields) : grid_(grid), fields_(fields) {}

    // Plans, in step order, every agent given a new destination and every route to carry on.
    void PlanPaths(const StepAgents& step, AgentRoutes& routes);

    // Plans one route from (x, z); false when its field must wait for the next step.
    bool Plan(AgentRoute& route, Waypoints& waypoints, SightHints& hints, float x, float z,
              bool hasDestination, Vec2 destination);

private:
    // The corners found over one stored field: by cell, the cell of the next corner seen from
    // that cell's centre, kUnknown, or ToTheGoal(last cell) when every cell down to the last is in
    // sight, so only the leg to the agent's own destination is left to look at.
    struct CornerMemo {
        static constexpr std::int32_t kUnknown = -1;
        static constexpr std::int32_t ToTheGoal(int lastCell) { return -2 - lastCell; }
        std::uint64_t fieldMade = 0;  // the field's spread these belong to
        std::vector<std::int32_t> next;
        std::vector<int> known;  // cells with a corner, so a new spread wipes only those
    };
    static constexpr int kGoalPoint = -1;  // the agent's own destination, past the goal cell

    // The memo of the field, wiped when the cache started the field afresh.
    CornerMemo& MemoOf(const FloodFieldCache::Field& field);
    // Pulls the walk down the field from the start cell taut into waypoints.
    void StringPull(AgentRoute& route, Waypoints& waypoints, const FloodFieldCache::Field& field, int startCell,
                    float x, float z, Vec2 goal);
    // The next waypoint's cell, or kGoalPoint: the farthest point down the walk from `from` that
    // is in sight from (cx, cz) with every point before it but the next; (cx, cz) is the centre
    // of `from` unless `from` is the start cell.
    int NextCorner(const FloodFieldCache::Field& field, CornerMemo& memo, int from, bool fromCentre, float cx,
                   float cz, Vec2 goal);

    const WalkableGrid& grid_;
    FloodFieldCache& fields_;
    std::vector<CornerMemo> memos_;  // by the cache's field slot
    Waypoints path_{};  // scratch: the path being planned, before the route keeps it
};

}  // namespace hexfront
