/*
 * Turns each agent's waypoints into one step of movement. For an agent that may walk, Steer first
 * skips corners already dealt with, then spends speed times dt along the remaining waypoints to
 * find a wanted point, and lets the grid decide how much of that move happens. Step arrays are
 * indexed by k, routes and hints by the agent's slot, and the two must not be mixed. The y of a
 * waypoint is the world's z.
 */
#include "platform/Steering.h"

#include <cmath>

#include "platform/WalkableGrid.h"

namespace hexfront {

// Stops before the last waypoint, which has no point beyond it to look at and has to be reached by
// walking.
void Steering::PassCorners(AgentRoute& route, const Vec2* waypoints, SightHints& hints, float x, float z) const {
    while (route.waypointIndex + 1 < route.waypointCount) {
        const Vec2& wp = waypoints[static_cast<std::size_t>(route.waypointIndex)];
        const Vec2& beyond = waypoints[static_cast<std::size_t>(route.waypointIndex) + 1];
        float ex = wp.x - x, ez = wp.y - z;
        // Compares squares, so no root is needed: an agent 0.3 off on both axes has 0.18 against
        // 0.25 and passes. The sight line is tested only for corners farther away than that.
        if (ex * ex + ez * ez > kCornerReach * kCornerReach &&
            !grid_.SegmentClear(x, z, beyond.x, beyond.y, &hints.towardBeyond))
            break;
        ++route.waypointIndex;
    }
}

void Steering::Steer(StepAgents& step, AgentRoutes& routes, float dt) const {
    for (std::size_t k = 0; k < step.size(); ++k) {
        const std::size_t i = static_cast<std::size_t>(step.slot[k]);
        AgentRoute& route = routes.route[i];
        if (step.held[k] != 0 || route.settled || route.waypointIndex >= route.waypointCount) continue;
        const Vec2* waypoints = routes.WaypointsOf(i);
        float x = step.px[k], z = step.pz[k];
        PassCorners(route, waypoints, routes.hints[i], x, z);
        float budget = step.speed[k] * dt;
        // With a budget of 1.0 and waypoints 0.4 and then 2.0 away, the agent takes the first,
        // keeps 0.6 and ends 0.6 towards the second. The divisions below run only when dist
        // exceeds a positive budget, so dist is never zero there.
        while (budget > 0.0f && route.waypointIndex < route.waypointCount) {
            const Vec2& wp = waypoints[static_cast<std::size_t>(route.waypointIndex)];
            float ex = wp.x - x, ez = wp.y - z;
            float dist = std::sqrt(ex * ex + ez * ez);
            if (dist <= budget) {
                x = wp.x;
                z = wp.y;
                budget -= dist;
                ++route.waypointIndex;
                continue;
            }
            x += ex / dist * budget;
            z += ez / dist * budget;
            budget = 0.0f;
        }
        // A long path cut short is planned on from here at the next step; any other has arrived.
        // Either way its waypoints are done with.
        if (route.waypointIndex >= route.waypointCount) {
            routes.FreeBlock(i);
            if (!route.replan) route.settled = true;
        }
        // The wanted move is stored before clamping, because MoveClamped changes px and pz, from
        // which it is measured.
        step.steerX[k] = x - step.px[k];
        step.steerZ[k] = z - step.pz[k];
        const float wasX = step.px[k], wasZ = step.pz[k];
        grid_.MoveClamped(step.px[k], step.pz[k], x, z);
        // The agent wanted to move but stayed exactly where it was, so it asks for a new path,
        // even if it was marked settled just above.
        if (step.px[k] == wasX && step.pz[k] == wasZ && (step.steerX[k] != 0.0f || step.steerZ[k] != 0.0f)) {
            route.replan = true;
            route.settled = false;
        }
    }
}

}  // namespace hexfront
