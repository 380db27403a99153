// NavAgents: the per-agent data that navigation's stages hand on to one another.
//
// AgentRoutes is what navigation keeps of every tracked agent from step to step, by slot (the
// order agents were first switched on): where it is heading, how far along its waypoints it
// got, and how fast it moved in its last step. A straight path keeps its one waypoint in the
// route itself; only a path round corners takes a block of waypoints from a store shared by
// every route, and gives it back once walked, so a battle of soldiers walking straight at one
// another holds no waypoint blocks at all. The arrays by slot grow by an eighth at a time, not
// by doubling, and the step's arrays are given room for every tracked agent at once.
// StepAgents holds the agents that take part in one step, in slot order, as plain arrays read
// from the agents and their objects at the start of the step and written back at its end; every
// stage works on these arrays only, so the stages never touch the scene in between.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ScratchVector.h"
#include "platform/Vec3.h"
#include "platform/WalkableGrid.h"

namespace hexfront {

inline constexpr int kMaxWaypoints = 16;
using Waypoints = std::array<Vec2, kMaxWaypoints>;

// An agent's route between steps; the waypoints and sight hints live apart (AgentRoutes), so a
// pass over every agent reads a few bytes each.
// Waypoint counts fit a byte (at most kMaxWaypoints) and the flags share one: 24 bytes a route.
struct AgentRoute {
    std::uint32_t plannedVersion = 0;  // the agent's destination version the path was planned for
    int goalCell = -1;
    int block = -1;      // the path's block in AgentRoutes' store, while it has more than one waypoint
    Vec2 onlyWaypoint{};  // the waypoint of a path of one
    std::uint8_t waypointCount = 0;
    std::uint8_t waypointIndex = 0;
    bool planned : 1 = false;
    bool settled : 1 = false;  // arrived, or stopped beside a settled agent of the same destination
    bool replan : 1 = false;   // the path was cut short or blocked: planned again from where it stands
};
static_assert(kMaxWaypoints <= 255 && sizeof(AgentRoute) <= 24, "a route's counts fit a byte");

struct SightHints {
    BlockHint towardGoal;    // the straight way to the destination
    BlockHint towardBeyond;  // the way past the next corner
};

// The routes of every tracked agent, one entry of each array per slot.
struct AgentRoutes {
    std::vector<AgentRoute> route;
    std::vector<SightHints> hints;
    std::vector<Vec2> velocity;  // horizontal (x, z), world units per second
    // The store of waypoint blocks; a block is held by at most one route.
    std::vector<Waypoints> blocks;
    std::vector<int> freeBlocks;

    std::size_t size() const { return route.size(); }
    // The slots the arrays have room for.
    std::size_t room() const { return route.capacity(); }
    void Add() {
        if (route.size() == route.capacity()) Reserve(route.size() + route.size() / 8 + 16);
        route.push_back(AgentRoute{});
        hints.push_back(SightHints{});
        velocity.push_back(Vec2{});
    }
    void Reserve(std::size_t slots) {
        route.reserve(slots);
        hints.reserve(slots);
        velocity.reserve(slots);
    }

    // The route's waypoints, waypointCount of them (none once it has walked a path of several).
    const Vec2* WaypointsOf(std::size_t slot) const {
        const AgentRoute& r = route[slot];
        return r.block >= 0 ? blocks[static_cast<std::size_t>(r.block)].data() : &r.onlyWaypoint;
    }
    // The route's waypoints become the first route[slot].waypointCount of `points`.
    void KeepWaypoints(std::size_t slot, const Waypoints& points) {
        AgentRoute& r = route[slot];
        if (r.waypointCount <= 1) {
            FreeBlock(slot);
            r.onlyWaypoint = points[0];
            return;
        }
        if (r.block < 0) {
            if (freeBlocks.empty()) {
                blocks.emplace_back();
                freeBlocks.push_back(static_cast<int>(blocks.size()) - 1);
            }
            r.block = freeBlocks.back();
            freeBlocks.pop_back();
        }
        std::copy_n(points.begin(), r.waypointCount, blocks[static_cast<std::size_t>(r.block)].begin());
    }
    // The route will not read its waypoints again until it is planned anew.
    void FreeBlock(std::size_t slot) {
        int& block = route[slot].block;
        if (block < 0) return;
        freeBlocks.push_back(block);
        block = -1;
    }

    // Slot `from` moves to `to` (to <= from), as released agents leave; slot `to` held no block.
    void Move(std::size_t from, std::size_t to) {
        route[to] = route[from];
        hints[to] = hints[from];
        velocity[to] = velocity[from];
    }
    // Keeps the first n slots (their blocks renumbered in slot order) and gives back the room.
    void Resize(std::size_t n) {
        route.resize(n);
        hints.resize(n);
        velocity.resize(n);
        route.shrink_to_fit();
        hints.shrink_to_fit();
        velocity.shrink_to_fit();
        std::vector<Waypoints> kept;
        for (AgentRoute& r : route)
            if (r.block >= 0) {
                kept.push_back(blocks[static_cast<std::size_t>(r.block)]);
                r.block = static_cast<int>(kept.size()) - 1;
            }
        kept.shrink_to_fit();
        blocks.swap(kept);
        freeBlocks.clear();
        freeBlocks.shrink_to_fit();
    }
};

// Where an agent of the step is heading. The stages that need it (the planner for a route it
// plans, push-apart for a walker that may settle) ask the agent itself, so a step copies no
// destinations.
struct AgentGoal {
    bool has = false;
    Vec2 point{};  // horizontal (x, z)
};
class StepGoals {
public:
    virtual AgentGoal GoalOf(std::size_t k) const = 0;  // of the step's agent k

protected:
    ~StepGoals() = default;
};

// The active agents of one step, in slot order; entry k of every array is the same agent.
struct StepAgents {
    std::vector<int> slot;
    std::vector<std::uint8_t> held;  // stopped agents are not pushed aside
    std::vector<float> px, pz;       // where it stands, moved by the stages
    std::vector<float> py;           // its height, which the stages leave as it is
    std::vector<float> dx, dz;       // this step's push apart
    std::vector<float> radius, speed;
    std::vector<float> startX, startZ;  // where it stood at the start of the step
    std::vector<float> steerX, steerZ;  // the walked part of this step's move
    std::vector<std::uint32_t> destVersion;
    std::vector<std::uint8_t> turns;
    const StepGoals* goals = nullptr;  // not owned; where each agent is heading

    std::size_t size() const { return slot.size(); }
    bool empty() const { return slot.empty(); }
    void Reserve(std::size_t room) {
        for (auto* v : {&px, &py, &pz, &dx, &dz, &radius, &speed, &startX, &startZ, &steerX, &steerZ}) v->reserve(room);
        for (auto* v : {&held, &turns}) v->reserve(room);
        slot.reserve(room);
        destVersion.reserve(room);
    }
    // The room a huge crowd's step grew the arrays to goes back (they are refilled each step).
    void ShrinkToFit() {
        for (auto* v : {&px, &py, &pz, &dx, &dz, &radius, &speed, &startX, &startZ, &steerX, &steerZ}) {
            v->clear();
            v->shrink_to_fit();
        }
        for (auto* v : {&held, &turns}) {
            v->clear();
            v->shrink_to_fit();
        }
        slot.clear();
        slot.shrink_to_fit();
        destVersion.clear();
        destVersion.shrink_to_fit();
    }
};

}  // namespace hexfront
