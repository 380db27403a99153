#include "platform/PathPlanner.h"

#include "platform/WalkableGrid.h"

namespace hexfront {

void PathPlanner::PlanPaths(const StepAgents& step, AgentRoutes& routes) {
    fields_.NewStep();
    for (std::size_t k = 0; k < step.size(); ++k) {
        const std::size_t i = static_cast<std::size_t>(step.slot[k]);
        AgentRoute& route = routes.route[i];
        bool fresh = !route.planned || route.plannedVersion != step.destVersion[k];
        if (!fresh && !route.replan) continue;
        if (Plan(route, routes.waypoints[i], routes.hints[i], step.px[k], step.pz[k], step.hasDest[k] != 0,
                 {step.destX[k], step.destZ[k]})) {
            route.planned = true;
            route.plannedVersion = step.destVersion[k];
            route.replan = false;
            if (fresh) route.settled = false;
        }
    }
}

bool PathPlanner::Plan(AgentRoute& route, Waypoints& waypoints, SightHints& hints, float x, float z,
                       bool hasDestination, Vec2 destination) {
    route.waypointCount = 0;
    route.waypointIndex = 0;
    route.goalCell = -1;
    if (!hasDestination) return true;
    int goalCell = grid_.CellOf(destination.x, destination.y);
    Vec2 goal = destination;
    if (!grid_.CellWalkable(goalCell)) {
        goalCell = grid_.NearestWalkableCell(destination.x, destination.y, kMaxRing);
        if (goalCell < 0) return true;  // nowhere to go: stand still
        goal = grid_.CellCentre(goalCell);
    }
    route.goalCell = goalCell;
    if (grid_.SegmentClear(x, z, goal.x, goal.y, &hints.towardGoal)) {
        waypoints[0] = goal;
        route.waypointCount = 1;
        return true;
    }
    int startCell = grid_.CellOf(x, z);
    if (!grid_.CellWalkable(startCell)) startCell = grid_.NearestWalkableCell(x, z, kMaxRing);
    if (startCell < 0) return true;
    FloodFieldCache::Field* field = fields_.Find(goalCell);
    if (!field) return false;  // over this step's budget; planned next step
    // Cells nearer the goal than the start are final, and the walk down only visits those.
    if (fields_.Reach(*field, startCell) == FloodFieldCache::kFar) return true;  // unreachable
    WalkDown(*field, startCell, goalCell);
    StringPull(route, waypoints, x, z, goal);
    return true;
}

void PathPlanner::WalkDown(const FloodFieldCache::Field& field, int startCell, int goalCell) {
    const int cols = grid_.cols(), rows = grid_.rows();
    pathCells_.clear();
    int cell = startCell;
    pathCells_.push_back(cell);
    const std::size_t limit = field.CellCount();
    while (cell != goalCell && pathCells_.size() < limit) {
        int cx = cell % cols, cz = cell / cols;
        int best = -1;
        std::uint32_t bestD = field.Distance(cell);
        for (int d = 0; d < 8; ++d) {
            int nx = cx + FloodFieldCache::kStepX[d], nz = cz + FloodFieldCache::kStepZ[d];
            if (nx < 0 || nz < 0 || nx >= cols || nz >= rows) continue;
            int next = nz * cols + nx;
            if (d >= 4 && (!grid_.CellWalkable(cz * cols + nx) || !grid_.CellWalkable(nz * cols + cx))) continue;
            std::uint32_t nd = field.Distance(next);
            if (nd < bestD) best = next, bestD = nd;
        }
        if (best < 0) break;
        cell = best;
        pathCells_.push_back(cell);
    }
}

void PathPlanner::StringPull(AgentRoute& route, Waypoints& waypoints, float x, float z, Vec2 goal) {
    // Points of the path: cell centres after the start, then the goal itself.
    const std::size_t last = pathCells_.size();  // index of the goal point
    auto point = [&](std::size_t i) { return i >= last ? goal : grid_.CellCentre(pathCells_[i]); };
    float cx = x, cz = z;
    std::size_t i = 0;
    route.waypointCount = 0;
    while (i < last && route.waypointCount < kMaxWaypoints) {
        std::size_t k = i + 1;
        while (k < last) {
            Vec2 p = point(k + 1);
            if (!grid_.SegmentClear(cx, cz, p.x, p.y)) break;
            ++k;
        }
        Vec2 p = point(k);
        waypoints[static_cast<std::size_t>(route.waypointCount++)] = p;
        cx = p.x;
        cz = p.y;
        i = k;
    }
    route.replan = i < last;
}

}  // namespace hexfront
