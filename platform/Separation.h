// Separation: pushes overlapping agents of a step apart, and lets a crowd settle as a group.
//
// Every touching pair (found through the proximity hash) is pushed apart along the line between
// them by a share of their overlap; a stopped agent holds its place and the one that walks gives
// way for both. Pushes are summed first and applied after, each clamped to walkable cells, so the
// result does not depend on which pair came first beyond the fixed order of the sums. A walker
// that touches a settled agent of its own destination settles too once it is within reach of
// that destination, about the radius of the packed group of every agent heading there, so a
// crowd settles packed around the point and a queue through a narrow way does not settle in line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/AgentProximityHash.h"
#include "platform/NavAgents.h"

namespace hexfront {

class WalkableGrid;

class Separation {
public:
    // Within this distance of its destination at most, touching a settled agent of the same
    // destination settles an agent too.
    static constexpr float kSettleRange = 6.0f;
    static constexpr float kSettleBase = 0.5f;
    static constexpr float kSettleSpread = 0.6f;  // times the square root of the group's size

    void Separate(StepAgents& step, AgentRoutes& routes, const WalkableGrid& grid);
    // Room for steps of up to n agents; and the room given back once a crowd is released.
    void Reserve(std::size_t n);
    void ShrinkToFit();

private:
    // Agents per destination cell this step.
    void CountGoals(std::size_t cells);
    // Back to zero for the next step's count: the cells counted are this step's goals.
    void ForgetGoalCounts();
    // Counts the step's goals first if they were not yet.
    float SettleRange(int goalCell);
    void PushApart(StepAgents& step);

    AgentProximityHash hash_;
    // Settled flags and destination cells of the step's agents while they are pushed apart.
    std::vector<std::uint8_t> settled_;
    std::vector<int> goal_;
    // Agents per destination cell, counted up to kCountedGoalsCap: a group of that many already
    // settles within the whole kSettleRange. By cell; all zero between steps.
    static constexpr std::uint8_t kCountedGoalsCap = 255;
    static_assert((kSettleRange - kSettleBase) / kSettleSpread * ((kSettleRange - kSettleBase) / kSettleSpread) <
                      0.5f * kCountedGoalsCap,
                  "a capped count reaches the whole settle range, with room to spare");
    std::vector<std::uint8_t> goalCount_;
    std::size_t goalCells_ = 0;      // this step's ground cells
    bool goalsCounted_ = false;      // goalCount_ holds this step's counts
    std::vector<std::uint8_t> sortedHeld_;  // stopped flags by place in the hash's cell lists
    std::vector<int> walkersBefore_;        // by place: the agents that walk at the places before it
    std::size_t room_ = 0;                  // the agents a step may have (Reserve)
    // Scratch: the places of the agents one agent touches (room for more later neighbours than a
    // packed crowd has, grown when an agent has more).
    static constexpr std::size_t kTouchingRoom = 256;
    std::vector<int> touching_;
};

}  // namespace hexfront
