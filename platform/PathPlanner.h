// PathPlanner: turns an agent's destination into a few corner waypoints over the walkable grid.
//
// The goal is the destination's cell, or the nearest walkable cell when that one is blocked. A
// path is a straight line when the way there is clear; otherwise it walks down the flood field
// spread from the goal cell, cell by cell to the lowest neighbour, and is pulled taut into corner
// waypoints by line of sight. A path with more corners than an agent keeps is cut short and
// planned on from where the agent stands once it gets there. An agent whose field may not be
// started this step (the cache's budget) stands still and is planned at the next step.
#pragma once

#include <cstddef>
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
    // The cells from the start down the field to the goal, into pathCells_.
    void WalkDown(const FloodFieldCache::Field& field, int startCell, int goalCell);
    void StringPull(AgentRoute& route, Waypoints& waypoints, float x, float z, Vec2 goal);

    const WalkableGrid& grid_;
    FloodFieldCache& fields_;
    std::vector<int> pathCells_;  // scratch
};

}  // namespace hexfront
