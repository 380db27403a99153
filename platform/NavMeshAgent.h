// NavMeshAgent: a figure that walks the walkable ground to a destination.
//
// The agent only holds what the game sets (destination, stopped flag, speed, radius) and what it
// may ask (is it on the ground, where is it heading). The Navigation system plans its path, moves
// it a fixed step at a time and keeps it apart from the other agents; switching the component off
// (enabled = false) takes the agent out of navigation and forgets its path.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace hexfront {

class Navigation;

class NavMeshAgent : public Component {
public:
    float speed = 3.0f;    // world units per second
    float radius = 0.25f;  // kept apart from other agents by the sum of both radii
    bool isStopped = false;
    bool updateRotation = true;  // turn the object towards where it walks

    // Plans a new path to the point; false when the agent is off or not on the ground.
    bool SetDestination(const Vec3& target);
    // The point walked to; the agent's own position while it has none.
    Vec3 destination() const;
    bool hasPath() const { return hasDestination_; }
    // The agent is switched on, its object active, and it stands on the walkable ground.
    bool isOnNavMesh() const;
    // Switches the agent on or off; off forgets the path, as a fresh agent has none.
    void SetOn(bool on);
    // Horizontal speed of the last step, world units per second (kept by the navigation).
    Vec3 velocity() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnObjectActiveChanged(bool active) override;

private:
    // The flags sit beside the public ones and the words after them, so an agent is 64 bytes.
    friend class Navigation;
    bool hasDestination_ = false;
    bool listed_ = false;  // on the navigation's list of agents that take part in its steps
    Vec3 destination_{};
    std::uint32_t destinationVersion_ = 0;  // bumped by each new destination; the planner follows
    int slot_ = -1;  // index in Navigation's agent list, once tracked
    Navigation* navigation_ = nullptr;  // the system tracking it; not owned
};

static_assert(sizeof(NavMeshAgent) <= 64, "an agent takes one cache line");

}  // namespace hexfront
