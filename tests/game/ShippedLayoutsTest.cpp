#include <gtest/gtest.h>

#include <string>

#include "app/player/GameSweep.h"
#include "app/player/Player.h"

namespace hexfront {
namespace {

// One line of play on a shipped layout and how it ends: the teaching layouts are won, and from
// layout 2 on the greedy player wins where random lines can lose. The whole curve (every policy
// over many seeds, every layout's best line) is held by `hexfront balance --check` on the release
// build; these few short lines keep a sanitizer run quick.
struct Line {
    int layout;
    PlayerPolicy policy;
    int seed;
    const char* result;
};

class ShippedLayout : public ::testing::TestWithParam<Line> {};

TEST_P(ShippedLayout, ALineOfPlayEndsTheWayTheLayoutIsMeantTo) {
    const Line& line = GetParam();
    GameSetup setup;
    setup.level = line.layout + 1;
    setup.seed = line.seed;
    std::string problem;
    const GameOutcome outcome = PlayGame(setup, {}, line.policy, problem);
    EXPECT_TRUE(problem.empty()) << problem;
    EXPECT_TRUE(outcome.problem.empty()) << outcome.problem;
    EXPECT_EQ(outcome.layout, line.layout);
    EXPECT_EQ(outcome.result, line.result) << OutcomeJson(outcome).dump();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShippedLayout,
    ::testing::Values(Line{0, PlayerPolicy::First, 0, "won"}, Line{1, PlayerPolicy::Random, 3, "won"},
                      Line{3, PlayerPolicy::Greedy, 0, "won"}, Line{3, PlayerPolicy::Random, 5, "lost"},
                      Line{10, PlayerPolicy::Random, 3, "lost"}, Line{13, PlayerPolicy::Random, 3, "lost"}),
    [](const ::testing::TestParamInfo<Line>& info) {
        return "Layout" + std::to_string(info.param.layout) + "_" + ToString(info.param.policy) +
               std::to_string(info.param.seed) + "_" + info.param.result;
    });

// Lines of play that once stood still until the player could only reload the page: battles at a
// king and one soldier a side, and (level 4, random 175) a player in a dead end facing a computer
// that had walked into one.
TEST(ShippedLevels, TheLinesThatOnceStoodStillEnd) {
    struct Stalled {
        int level;
        PlayerPolicy policy;
        int seed;
    };
    const Stalled lines[] = {{18, PlayerPolicy::Greedy, 0}, {2, PlayerPolicy::Random, 16},
                             {2, PlayerPolicy::Random, 38}, {8, PlayerPolicy::Random, 14},
                             {21, PlayerPolicy::Random, 2},  {21, PlayerPolicy::Random, 40},
                             {4, PlayerPolicy::Random, 175}};
    std::vector<GamePlan> plans;
    for (const Stalled& line : lines) {
        GamePlan plan;
        plan.setup.level = line.level;
        plan.setup.seed = line.seed;
        plan.policy = line.policy;
        plans.push_back(plan);
    }
    for (const SweptGame& game : PlayGames(plans)) {
        SCOPED_TRACE(testing::Message() << "level " << game.plan.setup.level << " "
                                        << ToString(game.plan.policy) << " seed " << game.plan.setup.seed);
        EXPECT_TRUE(game.problem.empty()) << game.problem;
        EXPECT_TRUE(game.outcome.result == "won" || game.outcome.result == "lost")
            << OutcomeJson(game.outcome).dump();
    }
}

}  // namespace
}  // namespace hexfront
