// Destinations for a test's step of agents, listed by the agents' place in the step.
#pragma once

#include <vector>

#include "platform/NavAgents.h"

namespace hexfront {

struct ListedGoals final : StepGoals {
    AgentGoal GoalOf(std::size_t k) const override { return list[k]; }
    std::vector<AgentGoal> list;
};

}  // namespace hexfront
