#include "platform/Navigation.h"

#include <algorithm>

#include "platform/AgentPlacer.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshObstacle.h"
#include "platform/NavMeshSurface.h"
#include "platform/Prefetch.h"
#include "platform/SceneOrder.h"
#include "platform/ScratchVector.h"

namespace hexfront {

Navigation::Navigation(Engine& engine) : EngineSystem(engine) {
    looks_.Reserve(kFacingBatch);
    step_.goals = &goals_;
}

AgentGoal Navigation::AgentGoals::GoalOf(std::size_t k) const {
    const NavMeshAgent& agent = *navigation.agents_[static_cast<std::size_t>(navigation.step_.slot[k])];
    return {agent.hasDestination_, {agent.destination_.x, agent.destination_.z}};
}

// ---------------------------------------------------------------------------------------------
// Tracked agents: only those whose object is active are listed for the steps, so a pool of
// thousands of idle soldiers costs a step nothing; released ones leave the arrays.

void Navigation::Track(NavMeshAgent* agent) {
    agent->slot_ = static_cast<int>(routes_.size());
    agent->navigation_ = this;
    routes_.Add();
    ReserveRoom(agents_, agents_.size() + 1, routes_.room());
    ReserveRoom(agentObjects_, agentObjects_.size() + 1, routes_.room());
    agents_.push_back(agent);
    agentObjects_.push_back(&agent->gameObject());
    if (agent->gameObject().ActiveInHierarchy()) Wake(*agent);
}

void Navigation::Wake(NavMeshAgent& agent) {
    if (agent.listed_ || agent.slot_ < 0) return;
    agent.listed_ = true;
    woken_.push_back(static_cast<std::uint32_t>(agent.slot_));
}

bool Navigation::Tracks(const NavMeshAgent& agent) const {
    const std::size_t slot = static_cast<std::size_t>(agent.slot_);
    return agent.slot_ >= 0 && slot < agents_.size() && agents_[slot] == &agent;
}

Vec3 Navigation::VelocityOf(const NavMeshAgent& agent) const {
    if (!Tracks(agent)) return {};
    const Vec2 v = routes_.velocity[static_cast<std::size_t>(agent.slot_)];
    return {v.x, 0.0f, v.y};
}

void Navigation::Halt(const NavMeshAgent& agent) {
    if (Tracks(agent)) routes_.velocity[static_cast<std::size_t>(agent.slot_)] = {};
}

void Navigation::MergeWoken() {
    if (woken_.empty()) return;
    ReserveRoom(awake_, awake_.size() + woken_.size(), routes_.room());
    MergeComersInPlace(awake_, woken_);
    // A crowd switched on at once leaves no room of its size behind.
    if (woken_.capacity() > kKeptWakeRoom) ShrinkAll(woken_);
}

void Navigation::OnComponentsReleased() {
    std::erase_if(newAgents_, [](const NavMeshAgent* a) { return a->released(); });
    if (pieces_.ForgetReleased()) grid_.Clear();
    // Each array moves down over the released agents in one pass.
    std::vector<int> moved(agents_.size(), -1);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        if (agents_[i]->released()) continue;
        moved[i] = static_cast<int>(kept);
        agents_[kept] = agents_[i];
        agents_[kept]->slot_ = static_cast<int>(kept);
        agentObjects_[kept] = agentObjects_[i];
        routes_.Move(i, kept);
        ++kept;
    }
    if (kept == agents_.size()) return;
    agents_.resize(kept);
    agentObjects_.resize(kept);
    routes_.Resize(kept);
    for (auto* list : {&awake_, &woken_}) {
        std::erase_if(*list, [&moved](std::uint32_t slot) { return moved[slot] < 0; });
        for (std::uint32_t& slot : *list) slot = static_cast<std::uint32_t>(moved[slot]);
    }
    ShrinkAll(agents_, agentObjects_, awake_, woken_);
    step_.ShrinkToFit();
    separation_.ShrinkToFit();
    stepRoom_ = 0;
}

void Navigation::OnComponentAdded(Component& component) {
    if (auto* s = dynamic_cast<NavMeshSurface*>(&component)) pieces_.Announce(s);
    if (auto* b = dynamic_cast<NavMeshObstacle*>(&component)) pieces_.Announce(b);
    if (auto* a = dynamic_cast<NavMeshAgent*>(&component)) newAgents_.push_back(a);
}

void Navigation::FixedStep(float dt) {
    TakeInArrivals();
    UpdateGround();
    GatherAgents();
    if (step_.empty() || grid_.Empty()) return;
    planner_.PlanPaths(step_, routes_);
    steering_.Steer(step_, routes_, dt);
    separation_.Separate(step_, routes_, grid_);
    WriteBack(dt);
}

void Navigation::TakeInArrivals() {
    if (engine().objectsMade() == scannedObjects_) return;
    scannedObjects_ = engine().objectsMade();
    if (!newAgents_.empty()) {
        // Agents switched on by a plain write of `enabled` never announced themselves.
        std::stable_sort(newAgents_.begin(), newAgents_.end(), InSceneOrder);
        for (NavMeshAgent* a : newAgents_)
            if (a->slot_ < 0) Track(a);
        newAgents_.clear();
    }
    if (!pieces_.HasArrivals()) {
        // The same ground pieces: their last look stays, and the next look lays out or marks
        // only what really moved.
        forgetRecentGoals_ = true;
        return;
    }
    pieces_.TakeIn();
    grid_.Clear();
}

void Navigation::UpdateGround() {
    const bool layOut = grid_.Empty() && pieces_.HasSurfaces();
    const GroundPieces::Changes changed = pieces_.Look();
    const bool surfacesChanged = layOut || changed.surfaces;
    if (surfacesChanged) grid_.LayOut(pieces_.surfaceBoxes());
    if (surfacesChanged || changed.obstacles) grid_.MarkWalkable(pieces_.obstacleBoxes(), surfacesChanged);
    if (surfacesChanged || changed.obstacles || forgetRecentGoals_) fields_.ForgetRecentGoals();
    forgetRecentGoals_ = false;
}

void Navigation::EnsureGround() {
    if (engine().objectsMade() != scannedObjects_ || (grid_.Empty() && pieces_.HasSurfaces())) {
        TakeInArrivals();
        UpdateGround();
    }
}

void Navigation::ReserveStepRoom() {
    const std::size_t room = routes_.room();
    if (room == stepRoom_) return;
    stepRoom_ = room;
    step_.Reserve(room);
    separation_.Reserve(room);
}

void Navigation::GatherAgents() {
    MergeWoken();
    ReserveStepRoom();
    const std::size_t listed = awake_.size();
    // Room for every listed agent, written by place and cut to the active ones after: cheaper
    // than a dozen appends each.
    auto room = [listed](auto& v) {
        v.resize(listed);
        return v.data();
    };
    StepAgents& s = step_;
    int* active = room(s.slot);
    std::uint8_t* held = room(s.held);
    float* px = room(s.px);
    float* py = room(s.py);
    float* pz = room(s.pz);
    float* radius = room(s.radius);
    float* speed = room(s.speed);
    std::uint32_t* destVersion = room(s.destVersion);
    std::uint8_t* turns = room(s.turns);
    std::size_t n = 0;
    std::size_t stillListed = 0;
    AgentPlacer placer;
    for (std::size_t a = 0; a < listed; ++a) {
        // Objects are asked for a round ahead of their agents.
        if (a + 2 * kFetchAhead < listed) FetchLine(agentObjects_[awake_[a + 2 * kFetchAhead]]);
        if (a + kFetchAhead < listed) FetchWhole(agents_[awake_[a + kFetchAhead]]);
        const std::size_t i = awake_[a];
        const GameObject& object = *agentObjects_[i];
        NavMeshAgent& agent = *agents_[i];
        const bool objectActive = object.ActiveInHierarchy();
        if (!objectActive || !agent.enabled) {
            AgentRoute& route = routes_.route[i];
            if (route.planned) {
                agent.hasDestination_ = false;  // off forgets the path
                route.planned = false;
            }
            route.waypointCount = 0;
            routes_.FreeBlock(i);
            route.settled = false;
            // An inactive object's agent leaves the list until the object is active again.
            if (objectActive)
                awake_[stillListed++] = static_cast<std::uint32_t>(i);
            else
                agent.listed_ = false;
            continue;
        }
        awake_[stillListed++] = static_cast<std::uint32_t>(i);
        Vec3 p = placer.PlaceOf(object);
        active[n] = static_cast<int>(i);
        held[n] = agent.isStopped ? 1 : 0;
        px[n] = p.x;
        py[n] = p.y;
        pz[n] = p.z;
        radius[n] = agent.radius;
        speed[n] = agent.speed;
        destVersion[n] = agent.destinationVersion_;
        turns[n] = agent.updateRotation ? 1 : 0;
        ++n;
    }
    awake_.resize(stillListed);
    for (auto* v : {&s.px, &s.py, &s.pz, &s.radius, &s.speed}) v->resize(n);
    for (auto* v : {&s.held, &s.turns}) v->resize(n);
    s.slot.resize(n);
    s.destVersion.resize(n);
    AssignGrowing(s.startX, s.px.begin(), s.px.end());
    AssignGrowing(s.startZ, s.pz.begin(), s.pz.end());
    AssignGrowing(s.dx, n, 0.0f);
    AssignGrowing(s.dz, n, 0.0f);
    AssignGrowing(s.steerX, n, 0.0f);
    AssignGrowing(s.steerZ, n, 0.0f);
}

void Navigation::WriteBack(float dt) {
    const StepAgents& s = step_;
    const std::size_t n = s.size();
    // Agents mostly hang under one root holder (the first one's): their facings are turned into
    // it in the same lanes, while the holder's transform stays as it was read.
    const GameObject* holder = n > 0 ? agentObjects_[static_cast<std::size_t>(s.slot[0])]->parent() : nullptr;
    if (holder && holder->parent()) holder = nullptr;
    const std::uint32_t holderVersion = holder ? holder->TransformVersion() : 0;
    const Quat holderTurn = holder ? holder->localRotation() : Quat{};
    AgentPlacer placer;
    // A batch of agents at a time: the speeds, and the directions of those that turn side by
    // side; their facings several at a time; then the writes one by one, in step order.
    for (std::size_t from = 0; from < n; from += kFacingBatch) {
        const std::size_t to = std::min(n, from + kFacingBatch);
        std::size_t turning = 0;
        for (std::size_t k = from; k < to; ++k) {
            const std::size_t i = static_cast<std::size_t>(s.slot[k]);
            const float mx = s.px[k] - s.startX[k], mz = s.pz[k] - s.startZ[k];
            routes_.velocity[i] = {mx / dt, mz / dt};
            const float sx = s.steerX[k], sz = s.steerZ[k];
            const bool moved = !(mx == 0.0f && mz == 0.0f);
            const bool turns = moved && s.turns[k] != 0 && sx * sx + sz * sz > 1e-8f;
            facingX_[turning] = sx;
            facingZ_[turning] = sz;
            turning += turns ? 1 : 0;
            writes_[k - from] = static_cast<std::uint8_t>((moved ? kPlaces : 0) | (turns ? kFaces : 0));
        }
        if (holder)
            looks_.ComputeUnderHolder(facingX_.data(), facingZ_.data(), turning, holderTurn);
        else
            looks_.Compute(facingX_.data(), facingZ_.data(), turning);
        std::size_t look = 0;
        for (std::size_t k = from; k < to; ++k) {
            if (k + kFetchAhead < n)
                FetchLineForWrite(agentObjects_[static_cast<std::size_t>(s.slot[k + kFetchAhead])]);
            const std::uint8_t writes = writes_[k - from];
            if ((writes & kPlaces) == 0) continue;
            // No stage moved the object itself since it was read: its height is the one read then.
            GameObject& o = *agentObjects_[static_cast<std::size_t>(s.slot[k])];
            placer.PlaceAt(o, {s.px[k], s.py[k], s.pz[k]});
            if ((writes & kFaces) == 0) continue;
            const std::size_t j = look++;
            if (holder && o.parent() == holder && !looks_.Odd(j) && holder->TransformVersion() == holderVersion)
                o.SetLocalRotation(looks_.UnderHolderAt(j));
            else
                placer.FaceTo(o, looks_.At(j, facingX_[j], facingZ_[j]));
        }
    }
}

bool Navigation::IsWalkable(const Vec3& world) {
    EnsureGround();
    return grid_.PointWalkable(world.x, world.z);
}

bool Navigation::IsOnSurface(const Vec3& world) {
    EnsureGround();
    return grid_.PointOnSurface(world.x, world.z);
}

bool Navigation::LineOfSight(const Vec3& a, const Vec3& b) {
    EnsureGround();
    return grid_.SegmentClear(a.x, a.z, b.x, b.z);
}

}  // namespace hexfront
