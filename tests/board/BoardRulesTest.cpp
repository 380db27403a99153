/*
 * Tests StageFault, the board's check of its own rules, which returns an empty text when they
 * hold. One test plays a few moves and expects no fault, one breaks a single rule at a time and
 * expects the matching words, and the last expects a build with invariants on to stop the process.
 * The probe gives access to the candidate list and listener name that some of the breaks need.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BoardHarness.h"
#include "BoardProbe.h"
#include "LevelText.h"
#include "platform/Invariant.h"
#include "platform/MeshRenderer.h"

namespace hexfront {
namespace {

using LevelText::OneStage;
using LevelText::Tile;

// A stage with a black tile and a lejyoner tile, played a few moves: the board's rules hold
// through it.
void PlayAFewMoves(BoardHarness& h) {
    h.Build(OneStage(Tile(7, 1, 3) + "," + Tile(2, 2, 5, 3)));
    for (int move = 0; move < 3; ++move) {
        h.RunSeconds(2.0);
        // Taps the first tile on offer and leaves the loop at once, because the tap may change
        // which tiles can be tapped. If none is on offer, the move passes without a tap.
        for (Hexagon* tile : h.board->TappableTiles()) {
            h.Tap(*tile);
            break;
        }
    }
    h.RunSeconds(2.0);
}

TEST(BoardRules, HoldThroughAStageInPlay) {
    BoardHarness h;
    PlayAFewMoves(h);
    EXPECT_EQ(h.board->StageFault(), "");
}

// Each case changes tile or board state directly, past the controller's own moves, and names a
// part of the fault text it must cause.
TEST(BoardRules, EachBrokenRuleIsNamed) {
    struct Case {
        const char* rule;
        std::function<void(BoardHarness&, Hexagon& plain, Hexagon& black)> breakIt;
        const char* fault;
    };
    const Case cases[] = {
        {"claimed without its look", [](BoardHarness&, Hexagon& t, Hexagon&) { t.SetHexagonStatus(HexagonStatusEnum::blue); },
         "is blue's but does not show it"},
        {"claimed in the other side's look",
         [](BoardHarness& h, Hexagon& t, Hexagon&) {
             // The tile does wear a claimed look here, but blue's, so checking merely that some
             // claimed look is shown would miss it.
             t.SetHexagonStatus(HexagonStatusEnum::red);
             t.meshRenderer->SetMaterial(h.board->HexagonLightBlueMat);
         },
         "is red's but does not show it"},
        {"unclaimed in a claimed look",
         [](BoardHarness& h, Hexagon& t, Hexagon&) { t.meshRenderer->SetMaterial(h.board->HexagonLightRedMat); },
         "is unclaimed but shown as claimed"},
        {"black but claimed", [](BoardHarness&, Hexagon&, Hexagon& b) { b.SetHexagonStatus(HexagonStatusEnum::red); },
         "is black but claimed"},
        {"black but not shown black",
         [](BoardHarness& h, Hexagon&, Hexagon& b) { b.meshRenderer->SetMaterial(h.board->DefaultMat); },
         "is black but not shown black"},
        {"soldiers waiting on a plain tile",
         [](BoardHarness& h, Hexagon& t, Hexagon&) { t.AddLejyoner(nullptr, *h.engine.CreateObject("Waiting")); },
         "has soldiers waiting but is no lejyoner tile"},
        {"claim end heard twice",
         [](BoardHarness& h, Hexagon& t, Hexagon&) {
             // Both listeners share owner and name, as if the board had subscribed again without
             // removing its first one.
             for (int i = 0; i < 2; ++i) t.TweenOnComplateAction.Add(h.board, HexagonControllerProbe::kClaimEndName, [](Hexagon*) {});
         },
         "has its claim end heard more than once"},
        {"a candidate listed twice",
         [](BoardHarness& h, Hexagon& t, Hexagon&) {
             // The tile itself is a proper one of this stage; the repeat is what breaks the rule.
             HexagonControllerProbe(*h.board).tempBlueList().push_back(&t);
             HexagonControllerProbe(*h.board).tempBlueList().push_back(&t);
         },
         "the player's candidates name tile"},
        {"a candidate of no stage in play",
         [](BoardHarness& h, Hexagon&, Hexagon&) {
             // This tile is created straight in the engine, so it is in no stage's list.
             HexagonControllerProbe(*h.board).tempBlueList().push_back(
                 h.engine.CreateObject("Loose")->AddComponent<Hexagon>());
         },
         "the player's candidates name a tile of another stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // A new board for each case keeps one break from showing up in the next.
        BoardHarness h;
        h.Build(OneStage(Tile(7, 1, 3)));
        // The board must start without a fault, or the text found below might not come from the
        // break.
        ASSERT_EQ(h.board->StageFault(), "");
        Hexagon& plain = h.Tile(4, 2);
        c.breakIt(h, plain, h.Tile(7, 1));
        // The message also carries details such as the tile, so a part of it is searched for.
        EXPECT_NE(h.board->StageFault().find(c.fault), std::string::npos) << h.board->StageFault();
    }
}

TEST(BoardRulesDeathTest, TheDebugBuildStopsAtTheMoveThatFindsABrokenRule) {
    if constexpr (!kCheckInvariants) GTEST_SKIP() << "rules are checked in the debug build only";
    // The threadsafe style runs the test binary anew for the child process instead of carrying on
    // from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The board is built inside the statement, so all of it happens in the child that is expected
    // to die.
    EXPECT_DEATH(
        {
            BoardHarness h;
            h.Build(OneStage(Tile(7, 1, 3)));
            h.Tile(7, 1).SetHexagonStatus(HexagonStatusEnum::blue);
            h.board->SetWhoIsNext(WhoEnum::redPlayer);
            h.board->QueueEditor();
        },
        "invariant broken: tile .* is black but claimed");
}

}  // namespace
}  // namespace hexfront
