// NavAgents: the per-agent data that navigation's stages hand on to one another.
//
// AgentRoutes is what navigation keeps of every tracked agent from step to step, by slot (the
// order agents were first switched on): where it is heading, how far along its waypoints it
// got, and how fast it moved in its last step. StepAgents holds the agents that take part in one step, in slot order, as plain arrays
// read from the agents and their objects at the start of the step and written back at its end;
// every stage works on these arrays only, so the stages never touch the scene in between.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Vec3.h"
#include "platform/WalkableGrid.h"

namespace hexfront {

inline constexpr int kMaxWaypoints = 16;
using Waypoints = std::array<Vec2, kMaxWaypoints>;

// An agent's route between steps; the waypoints and sight hints live apart (AgentRoutes), so a
// pass over every agent reads a few bytes each.
struct AgentRoute {
    std::uint32_t plannedVersion = 0;  // the agent's destination version the path was planned for
    int goalCell = -1;
    int waypointCount = 0;
    int waypointIndex = 0;
    bool planned = false;
    bool settled = false;  // arrived, or stopped beside a settled agent of the same destination
    bool replan = false;   // the path was cut short or blocked: planned again from where it stands
};

struct SightHints {
    BlockHint towardGoal;    // the straight way to the destination
    BlockHint towardBeyond;  // the way past the next corner
};

// The routes of every tracked agent, one entry of each array per slot.
struct AgentRoutes {
    std::vector<AgentRoute> route;
    std::vector<Waypoints> waypoints;
    std::vector<SightHints> hints;
    std::vector<Vec3> velocity;  // horizontal, world units per second

    std::size_t size() const { return route.size(); }
    void Add() {
        route.push_back(AgentRoute{});
        waypoints.push_back(Waypoints{});
        hints.push_back(SightHints{});
        velocity.push_back(Vec3{});
    }
    // Slot `from` moves to `to` (to <= from), as released agents leave.
    void Move(std::size_t from, std::size_t to) {
        route[to] = route[from];
        waypoints[to] = waypoints[from];
        hints[to] = hints[from];
        velocity[to] = velocity[from];
    }
    void Resize(std::size_t n) {
        route.resize(n);
        waypoints.resize(n);
        hints.resize(n);
        velocity.resize(n);
        route.shrink_to_fit();
        waypoints.shrink_to_fit();
        hints.shrink_to_fit();
        velocity.shrink_to_fit();
    }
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
    std::vector<float> destX, destZ;
    std::vector<std::uint32_t> destVersion;
    std::vector<std::uint8_t> hasDest, turns;

    std::size_t size() const { return slot.size(); }
    bool empty() const { return slot.empty(); }
    // The room a huge crowd's step grew the arrays to goes back (they are refilled each step).
    void ShrinkToFit() {
        for (auto* v : {&px, &py, &pz, &dx, &dz, &radius, &speed, &startX, &startZ, &steerX, &steerZ, &destX, &destZ}) {
            v->clear();
            v->shrink_to_fit();
        }
        for (auto* v : {&held, &hasDest, &turns}) {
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
