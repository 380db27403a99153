/*
 * Tests how stages are built from level records, how play moves from one to the next, and how the
 * red side picks the tile it heads for. Levels come from LevelText and go through BoardHarness,
 * whose event log shows what the build asked for. Several tests build more than once on the same
 * harness, because stage objects are kept and used again, and what survives or is reset between
 * builds is the point. HexagonControllerProbe reads the fronts, candidates and target that the
 * controller keeps private.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardHarness.h"
#include "BoardProbe.h"
#include "LevelText.h"
#include "board/Tnt.h"

namespace hexfront {
namespace {

using LevelText::Level;
using LevelText::OneStage;
using LevelText::Stage;
using LevelText::Tile;
using Kind = SpecialHexagonStatusEnum;

// What the game does before a level with fewer stages than the board holds: every stage object
// reset, hidden and dropped, so that all are built anew.
void DropAllStages(BoardHarness& h) {
    // The stages are reset and hidden first, since clearing the list takes away the way to reach
    // them here. AllStageObjects still knows them, which is how a later build can take them up
    // again.
    for (WrapperHexagonController* stage : h.board->ListWrapperHexagons()) {
        stage->ResetHexagons();
        stage->gameObject().SetActive(false);
    }
    h.board->ListWrapperHexagons().clear();
}

// Gives each stage its own numbers, 10 and 2 for the first, 11 and 3 for the second, so that a
// mix-up between stages shows in the events.
std::string Stages(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + Stage("", 10 + i, 2 + i);
    return Level(out);
}

TEST(StageBuilding, LaysStagesOneBehindTheOtherAndAsksForTheirRedCrowds) {
    BoardHarness h;
    h.Build(Stages(3));
    ASSERT_EQ(h.board->ListWrapperHexagons().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(h.Stage(i).gameObject().WorldPosition(), (Vec3{0.0f, 0.0f, 24.0f * static_cast<float>(i)}));
    std::vector<std::string> asks;
    for (const BoardEvent& e : h.Named("StartCharacterActiviteAction")) asks.push_back(e.detail);
    // Each stage asks twice: first for its enemies less one on 64 points, then for its checkpoint
    // defenders on 40. Stage 1 has 11 and 3, so it asks for 10 and 3.
    EXPECT_EQ(asks, (std::vector<std::string>{"9 red 64", "2 red 40", "10 red 64", "3 red 40",
                                              "11 red 64", "4 red 40"}));
}

TEST(StageBuilding, ReusesStageObjectsWhateverTheNumberOfStages) {
    BoardHarness h;
    h.Build(Stages(3));
    const auto firstThree = h.board->ListWrapperHexagons();
    DropAllStages(h);
    h.Build(Stages(2));
    EXPECT_EQ(h.board->ListWrapperHexagons().size(), 2u);
    EXPECT_EQ(h.board->AllStageObjects().size(), 3u);  // no new copies of the template
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(h.Stage(i).gameObject().activeSelf());
        EXPECT_EQ(h.Stage(i).gameObject().WorldPosition().z, 24.0f * static_cast<float>(i));
    }
    // Copied before the next build, which grows the list from two to three without a drop; the two
    // stages in use must keep their places.
    const auto two = h.board->ListWrapperHexagons();
    h.Build(Stages(3));
    EXPECT_EQ(h.board->ListWrapperHexagons()[0], two[0]);
    EXPECT_EQ(h.board->ListWrapperHexagons()[1], two[1]);
    EXPECT_EQ(h.board->AllStageObjects().size(), 3u);
    // Each tile still hears taps once, however often its stage was used.
    for (WrapperHexagonController* stage : h.board->ListWrapperHexagons())
        for (Hexagon* tile : stage->hexagons)
            EXPECT_EQ(tile->OnClickAction.Count(h.board, "OnClickActionHandler"), 1);
}

// The first build leaves x3 as the stage's last kind. The second resets the tiles, so row 1 is
// plain again, but the remembered kind stays and its kind 0 record turns row 2 into an x3.
TEST(StageBuilding, KindZeroRepeatsTheStagesLastKindEvenFromAnEarlierLevel) {
    BoardHarness h;
    h.Build(OneStage(Tile(1, 0, 2)));
    EXPECT_EQ(h.Tile(1, 0).SpecialHexagonStatus(), Kind::x3);
    h.Build(OneStage(Tile(2, 0, 0)));  // same stage object, reset first
    EXPECT_EQ(h.Tile(1, 0).SpecialHexagonStatus(), Kind::none);
    EXPECT_EQ(h.Tile(2, 0).SpecialHexagonStatus(), Kind::x3);
    EXPECT_EQ(h.Stage().SpecialHexagonStatusEnum(), Kind::x3);
}

// Covers kinds 1, 2, 4, 5, 6 and 7 over two stages, the kind 6 record with a second tile at row 6,
// column 2. Dressing a tile must not lift or sink it, so the height is compared exactly.
TEST(StageBuilding, DressedTilesStandOnTheGround) {
    BoardHarness h;
    h.Build(Level(Stage(Tile(0, 1, 1) + "," + Tile(3, 2, 4) + "," + Tile(4, 1, 5, 2) + "," +
                        Tile(5, 3, 6, 0, 6, 2) + "," + Tile(6, 0, 7, 3)) +
                  "," + Stage(Tile(2, 2, 2))));
    for (int stage = 0; stage < 2; ++stage)
        for (Hexagon* tile : h.Stage(stage).hexagons)
            EXPECT_EQ(tile->gameObject().WorldPosition().y, 0.0f) << h.IndexOf(tile);
}

TEST(StageBuilding, RowMinusOneActsOnThePreviousTileAgain) {
    BoardHarness h;
    h.Build(OneStage(Tile(2, 1, 5, 3) + "," + Tile(-1, 0, 5, 2)));
    std::vector<std::string> lejyoners;
    for (const BoardEvent& e : h.Named("lejyonerActivateAction")) lejyoners.push_back(e.detail);
    // Tile 9 is row 2, column 1. It is activated once for each record, with 3 and then with 2.
    EXPECT_EQ(lejyoners, (std::vector<std::string>{"3 9", "2 9"}));
    // The later record replaces the count; it does not add up to 5.
    EXPECT_EQ(h.Tile(2, 1).SpecialHexagonStatusInfo(), 2);
    EXPECT_EQ(h.Stage().ToBeProcessedHexagon(), &h.Tile(2, 1));
}

TEST(StageBuilding, RecordsAddressTilesByRowAndColumn) {
    struct Case {
        int row, column, index;
    };
    BoardHarness h;
    h.Build(OneStage(""));
    // Row 0 has three tiles and the later rows five, so from row 1 on the index is 5 * row - 2 +
    // column: row 2, column 4 gives 10 - 2 + 4 = 12. The last tile, row 7, column 4, is 37.
    for (const Case& c : std::vector<Case>{{0, 2, 2}, {1, 0, 3}, {2, 4, 12}, {3, 1, 14}, {7, 4, 37}})
        EXPECT_EQ(h.IndexOf(h.Stage().TileAt(c.row, c.column)), c.index);
    // Out of the stage: no tile, rather than a stray one.
    for (const Case& c : std::vector<Case>{{0, 38, -1}, {8, 0, -1}, {0, -1, -1}, {7, 5, -1}})
        EXPECT_EQ(h.Stage().TileAt(c.row, c.column), nullptr);
}

TEST(StageSwitch, MovesToTheNextStageWithFreshCandidates) {
    BoardHarness h;
    h.Build(Stages(2));
    HexagonControllerProbe probe(*h.board);
    h.RunFrames(40);
    h.board->CheckpointChangeController();
    EXPECT_EQ(h.board->CurrentWrapperHexagon(), 1);
    EXPECT_EQ(probe.blueFront(), h.Stage(1).BaseBlueHexagon);
    // The candidates start over from the new stage's bases: the tiles in front of the blue one and
    // those behind the red one.
    EXPECT_EQ(probe.tempBlue(), h.Stage(1).BaseBlueHexagon->forwardNeighbors);
    EXPECT_EQ(probe.tempRed(), h.Stage(1).BaseRedHexagon->backNeighbors);
    const auto changes = h.Named("ChangedCheckpointAction");
    // One change comes from the build, which makes stage 0 current, and one from the call above.
    ASSERT_EQ(changes.size(), 2u);
    // Stage 1 begins at z 24, so the blue position lies 2 beyond its start.
    EXPECT_EQ(changes[1].detail.substr(0, 9), "26.000000");
    // The last stage stays current: there is none beyond it.
    h.board->CheckpointChangeController();
    EXPECT_EQ(h.board->CurrentWrapperHexagon(), 1);
}

TEST(PathChoice, AimsAtTheNearestFreeMultiplierByWholeDistances) {
    struct Case {
        const char* name;
        float x2;  // distance from the red front; 0: none
        float x3;
        const char* target;
    };
    // Distances are rounded to whole numbers, halves to the even one, before they are compared. A
    // multiplier must come out below 50, and x3 wins a tie: 12.5 and 12.6 become 12 and 13, so x2
    // is nearer, while 13.5 and 13.6 both become 14 and x3 is taken.
    const std::vector<Case> cases = {
        {"no multiplier", 0, 0, "base"},
        {"equal after rounding goes to x3", 30.0f, 30.4f, "x3"},
        {"12.6 and 13.4 are both 13", 12.6f, 13.4f, "x3"},
        {"12.4 and 13.4 are 12 and 13", 12.4f, 13.4f, "x2"},
        {"a half goes down to even", 12.5f, 12.6f, "x2"},
        {"a half goes up to even", 13.5f, 13.6f, "x3"},
        {"49.6 is 50, which does not beat 50", 49.6f, 0, "base"},
        {"49.4 is 49", 49.4f, 0, "x2"},
        {"x3 alone", 0, 20.0f, "x3"},
        {"too far", 51.0f, 55.0f, "base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Build(OneStage(Tile(2, 0, 1) + "," + Tile(3, 0, 2)));
        HexagonControllerProbe probe(*h.board);
        Hexagon& x2 = h.Tile(2, 0);
        Hexagon& x3 = h.Tile(3, 0);
        const Vec3 front = probe.redFront()->gameObject().WorldPosition();
        // Along x the distances are exact, so the halves stay halves.
        auto place = [&](Hexagon& tile, float distance, float side) {
            // The tile still gets moved, onto the front itself, so it must stop being a multiplier
            // or it would be the nearest of all.
            if (distance == 0) tile.SetSpecialHexagonStatus(Kind::none);
            tile.gameObject().SetWorldPosition(front + Vec3{side * distance, 0.0f, 0.0f});
        };
        // The two go to opposite sides of the front, which keeps them apart even at nearly equal
        // distances.
        place(x2, c.x2, 1.0f);
        place(x3, c.x3, -1.0f);
        const Hexagon* expected = std::string(c.target) == "x2"   ? &x2
                                  : std::string(c.target) == "x3" ? &x3
                                                                  : nullptr;
        // A null target stands for the blue base, which is why aim falls back to it below.
        EXPECT_EQ(probe.Target(), expected);
        // Every cost points at the chosen target: the target itself costs its distance alone.
        h.board->CalculateAIPathFinder(false);
        const Hexagon& aim = expected ? *expected : *h.Stage().BaseBlueHexagon;
        const float toFront = Distance(aim.gameObject().WorldPosition(), front);
        if (expected) {
            // The cost keeps the exact distance, 49.4 for instance; the rounding serves the choice
            // alone.
            EXPECT_FLOAT_EQ(const_cast<Hexagon&>(aim).PathFindingFCost(), toFront);
        }
    }
}

TEST(PathChoice, IgnoresTheFirstTileAndAClaimedNearestMultiplier) {
    BoardHarness h;
    h.Build(OneStage(Tile(0, 0, 1) + "," + Tile(6, 2, 1) + "," + Tile(2, 2, 1)));
    HexagonControllerProbe probe(*h.board);
    // All three tiles are x2, and row 6 lies nearest to the red front.
    EXPECT_EQ(probe.Target(), &h.Tile(6, 2));
    h.Tile(6, 2).SetHexagonStatus(HexagonStatusEnum::red);
    // So the nearest is picked first and its claim looked at afterwards; a claimed one ends the
    // search with no target.
    EXPECT_EQ(probe.Target(), nullptr);  // the farther free x2 is not taken instead
    h.Tile(6, 2).SetHexagonStatus(HexagonStatusEnum::none);
    h.Tile(6, 2).SetSpecialHexagonStatus(Kind::none);
    h.Tile(2, 2).SetSpecialHexagonStatus(Kind::none);
    EXPECT_EQ(probe.Target(), nullptr);  // only tile 0 is an x2 now
}

// Replays a two-stage level twelve times and drops the stages before rounds 2, 5, 8 and 11, so
// both ways of rebuilding are repeated.
TEST(Replay, LevelAfterLevelNothingPilesUp) {
    BoardHarness h;
    const std::string level = Level(Stage(Tile(2, 2, 6, 0, 5, 3) + "," + Tile(3, 1, 4) + "," +
                                          Tile(4, 2, 5, 3)) +
                                    "," + Stage(Tile(1, 1, 6, 0, 6, 1) + "," + Tile(6, 4, 4)));
    HexagonControllerProbe probe(*h.board);
    std::size_t objects = 0, pathFinders = 0;
    for (int round = 0; round < 12; ++round) {
        if (round % 3 == 2) DropAllStages(h);
        h.Build(level);
        h.RunFrames(40);
        // Picks tile 0, 1 or 2 of the current stage by its index, so the tap moves along from
        // round to round.
        h.Tap(h.Tile(round % 3));
        h.RunSeconds(2.5);
        // The baseline is taken after the second round, when stage objects have been used again
        // once; whatever a later round added for good would show as a larger count at the end.
        if (round == 1) {
            objects = h.engine.objects().size();
            pathFinders = probe.pathFinders();
        }
    }
    EXPECT_EQ(h.engine.objects().size(), objects);
    EXPECT_EQ(probe.pathFinders(), pathFinders);
    EXPECT_EQ(h.board->AllStageObjects().size(), 2u);
    for (WrapperHexagonController* stage : h.board->ListWrapperHexagons())
        for (Hexagon* tile : stage->hexagons) {
            EXPECT_LE(tile->TweenOnComplateAction.Count(), 1);  // the board listens at most once
            EXPECT_EQ(tile->OnClickAction.Count(), 2);  // the board and the harness
        }
}

}  // namespace
}  // namespace hexfront
