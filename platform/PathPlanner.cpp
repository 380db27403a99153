/*
 * Turns destinations into waypoints, agent by agent in step order. PlanPaths has Plan fill the
 * shared path_ buffer, then stores the result under the agent's slot. Plan tries a straight line
 * first and otherwise lets StringPull follow the goal cell's flood field, one NextCorner call per
 * waypoint. Corners pulled from cell centres are remembered per stored field, so later agents
 * bound for the same goal cell reuse them.
 */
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
        const AgentGoal goal = step.goals->GoalOf(k);
        const bool planned = Plan(route, path_, routes.hints[i], step.px[k], step.pz[k], goal.has, goal.point);
        routes.KeepWaypoints(i, path_);
        // When Plan fails, planned and plannedVersion stay as they were, so a fresh destination
        // still counts as fresh at the next step.
        if (planned) {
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
    // A destination on a blocked cell has been swapped for a cell centre by now, so agents aiming
    // at different blocked points may share one goal cell and its field.
    route.goalCell = goalCell;
    if (grid_.SegmentClear(x, z, goal.x, goal.y, &hints.towardGoal)) {
        waypoints[0] = goal;
        route.waypointCount = 1;
        return true;
    }
    int startCell = grid_.CellOf(x, z);
    // The agent may itself stand on a blocked cell; the walk down the field then begins at the
    // nearest walkable one, while sight lines still start from its real position.
    if (!grid_.CellWalkable(startCell)) startCell = grid_.NearestWalkableCell(x, z, kMaxRing);
    if (startCell < 0) return true;
    FloodFieldCache::Field* field = fields_.Find(goalCell);
    if (!field) return false;  // over this step's budget; planned next step
    // Cells nearer the goal than the start are final, and the walk down only visits those.
    if (fields_.Reach(*field, startCell) == FloodFieldCache::kFar) return true;  // unreachable
    StringPull(route, waypoints, *field, startCell, x, z, goal);
    return true;
}

PathPlanner::CornerMemo& PathPlanner::MemoOf(const FloodFieldCache::Field& field) {
    // Sized once for every stored field, so references to a memo stay valid afterwards.
    if (memos_.empty()) memos_.resize(FloodFieldCache::kStoredFields);
    CornerMemo& memo = memos_[fields_.SlotOf(field)];
    if (memo.fieldMade == field.made()) return memo;
    memo.fieldMade = field.made();
    const std::size_t cells = field.CellCount();
    if (memo.next.size() != cells) {
        memo.next.assign(cells, CornerMemo::kUnknown);
    } else {
        // Wiping only the cells noted in known costs as much as was learned, not a pass over the
        // whole grid.
        for (int cell : memo.known) memo.next[static_cast<std::size_t>(cell)] = CornerMemo::kUnknown;
    }
    memo.known.clear();
    return memo;
}

void PathPlanner::StringPull(AgentRoute& route, Waypoints& waypoints, const FloodFieldCache::Field& field,
                             int startCell, float x, float z, Vec2 goal) {
    // Points of the path: the start, the centres of the cells down the field after it, then the
    // goal itself.
    CornerMemo& memo = MemoOf(field);
    int at = startCell;
    float cx = x, cz = z;
    route.waypointCount = 0;
    while (at != kGoalPoint && route.waypointCount < kMaxWaypoints) {
        // Only the first leg starts at the agent's own position; after one waypoint the path
        // stands on a cell centre, where remembered corners apply.
        at = NextCorner(field, memo, at, route.waypointCount > 0, cx, cz, goal);
        const Vec2 p = at == kGoalPoint ? goal : grid_.CellCentre(at);
        waypoints[static_cast<std::size_t>(route.waypointCount++)] = p;
        cx = p.x;
        cz = p.y;
    }
    route.replan = at != kGoalPoint;
}

int PathPlanner::NextCorner(const FloodFieldCache::Field& field, CornerMemo& memo, int from, bool fromCentre,
                            float cx, float cz, Vec2 goal) {
    std::int32_t* known = fromCentre ? &memo.next[static_cast<std::size_t>(from)] : nullptr;
    if (known && *known >= 0) return *known;
    int corner = -1;
    if (known && *known != CornerMemo::kUnknown) {
        // Last cell 5 is stored as -2 - 5 = -7, and -2 - (-7) gives 5 back; cell 0 becomes -2,
        // clear of kUnknown.
        corner = CornerMemo::ToTheGoal(*known);  // its own inverse
    } else {
        // The first cell down is taken without a sight test, so each call advances even when
        // nothing farther is visible.
        corner = fields_.StepDown(field, from);
        if (corner < 0) return kGoalPoint;  // from the goal cell on, only the goal is left
        int beyond = -1;
        while ((beyond = fields_.StepDown(field, corner)) >= 0) {
            const Vec2 p = grid_.CellCentre(beyond);
            if (!grid_.SegmentClear(cx, cz, p.x, p.y)) break;
            corner = beyond;
        }
        if (known) {
            *known = beyond < 0 ? CornerMemo::ToTheGoal(corner) : corner;
            memo.known.push_back(from);
        }
        // Sight broke before the walk's end, so this corner stands whatever the exact destination
        // within the goal cell.
        if (beyond >= 0) return corner;
    }
    // The last leg, to this agent's own destination.
    return grid_.SegmentClear(cx, cz, goal.x, goal.y) ? kGoalPoint : corner;
}

}  // namespace hexfront
