// Steering: walks each agent along its waypoints for one step, at its speed, on walkable cells.
//
// A corner counts as passed once the agent is near it or already sees the point beyond it:
// several agents after one corner point would otherwise shove each other off it for good. The
// walk spends the step's distance over as many waypoints as it reaches, and the move is clamped
// to walkable cells (sliding along a blocked axis). An agent that reaches its last waypoint has
// arrived and settles; one pushed off its line that faces a corner it cannot slide past plans
// again from where it stands.
#pragma once

#include "platform/NavAgents.h"

namespace hexfront {

class WalkableGrid;

class Steering {
public:
    static constexpr float kCornerReach = 0.5f;

    explicit Steering(const WalkableGrid& grid) : grid_(grid) {}

    // Moves every walking agent of the step (not stopped, not settled, waypoints left).
    void Steer(StepAgents& step, AgentRoutes& routes, float dt) const;

private:
    // Passes the corners already reached or seen past, from (x, z).
    void PassCorners(AgentRoute& route, const Vec2* waypoints, SightHints& hints, float x, float z) const;

    const WalkableGrid& grid_;
};

}  // namespace hexfront
