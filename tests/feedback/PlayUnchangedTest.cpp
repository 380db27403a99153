// The feedback answers play and never changes it: a game played with it gives the same trace,
// line for line, as without it, over games that show every kind of effect (multipliers, a
// lejyoner, subtract and tnt tiles, a mystery box, several stages, wins and losses).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/player/Player.h"
#include "board/HexagonController.h"
#include "crowd/CharacterController.h"
#include "feedback/Feedback.h"

namespace hexfront {
namespace {

struct Line {
    int level;
    PlayerPolicy policy;
    std::int64_t seed;
};

GameOutcome Play(const Line& line, bool withFeedback, int& effectsSeen) {
    GameSetup setup;
    setup.level = line.level;
    setup.seed = line.seed;
    if (withFeedback)
        setup.attach = [&effectsSeen](Engine& engine, GameScene& scene) {
            // The hint is left out: it keeps a store key of its own, which a trace writes down.
            Feedback& feedback = AttachFeedback(engine, scene, {.hint = false});
            scene.hexagonController->QueueEditorAction.Add(&feedback, "count",
                [&effectsSeen, &feedback](SpecialHexagonStatusEnum, WhoEnum, Hexagon*) {
                    effectsSeen = std::max(effectsSeen, feedback.Playing());
                });
            scene.characterController->SoldierFellAction.Add(&feedback, "count", [&effectsSeen, &feedback](Vec3, WhoEnum, bool) {
                effectsSeen = std::max(effectsSeen, feedback.Playing());
            });
        };
    std::string problem;
    GameOutcome outcome = PlayGame(setup, {}, line.policy, problem);
    EXPECT_EQ(problem, "");
    return outcome;
}

TEST(PlayUnchanged, EveryTraceIsTheSameWithTheFeedbackOn) {
    const Line lines[] = {
        {1, PlayerPolicy::Greedy, 0},   // a multiplier, a battle, a win
        {5, PlayerPolicy::Greedy, 0},   // a lejyoner, the computer's tnt, two stages won
        {8, PlayerPolicy::Random, 0},   // a subtract tile, the first stage lost
        {11, PlayerPolicy::Greedy, 0},  // a mystery box, a loss
    };
    for (const Line& line : lines) {
        SCOPED_TRACE("level " + std::to_string(line.level) + " " + ToString(line.policy));
        int unused = 0, effects = 0;
        const GameOutcome plain = Play(line, false, unused);
        const GameOutcome fed = Play(line, true, effects);
        EXPECT_EQ(fed.traceSha256, plain.traceSha256);
        EXPECT_EQ(fed.result, plain.result);
        EXPECT_EQ(fed.frames, plain.frames);
        EXPECT_GT(effects, 0) << "the feedback played nothing, so the comparison shows nothing";
    }
}

}  // namespace
}  // namespace hexfront
