/*
 * Records what an agent is asked to do and leaves the walking to Navigation. OnEnable gets the
 * agent tracked, which fills in slot_ and navigation_. SetDestination and OnDisable only change
 * the goal and its version, which the next step reads.
 */
#include "platform/NavMeshAgent.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Navigation.h"

namespace hexfront {

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!isOnNavMesh()) return false;
    destination_ = target;
    hasDestination_ = true;
    ++destinationVersion_;
    return true;
}

Vec3 NavMeshAgent::destination() const {
    return hasDestination_ ? destination_ : gameObject().WorldPosition();
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!enabled || !gameObject().ActiveInHierarchy()) return false;
    // A tracked agent knows its system: no search through the engine's systems.
    Navigation& navigation = navigation_ ? *navigation_ : engine().System<Navigation>();
    return navigation.IsOnSurface(gameObject().WorldPosition());
}

void NavMeshAgent::SetOn(bool on) {
    if (enabled == on) return;
    enabled = on;
    if (!on) OnDisable();
    if (on && gameObject().ActiveInHierarchy()) OnEnable();
}

void NavMeshAgent::OnEnable() {
    if (slot_ < 0) engine().System<Navigation>().Track(this);
}

void NavMeshAgent::OnObjectActiveChanged(bool active) {
    // Deactivation needs no call: the next gathering drops the agent itself.
    if (active && navigation_) navigation_->Wake(*this);
}

void NavMeshAgent::OnDisable() {
    // Switching off forgets the path, as a fresh agent has none.
    hasDestination_ = false;
    // Without this, an agent switched off and on between two steps would keep its old waypoints,
    // as the planner compares versions.
    ++destinationVersion_;
    if (navigation_) navigation_->Halt(*this);
}

Vec3 NavMeshAgent::velocity() const { return navigation_ ? navigation_->VelocityOf(*this) : Vec3{}; }

}  // namespace hexfront
