#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BoardHarness.h"
#include "BoardProbe.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshObstacle.h"
#include "scene/RedBaseMarker.h"
#include <algorithm>

namespace hexfront {
namespace {

std::string Level(const std::string& tiles, int enemies = 10, int defenders = 4) {
    return R"({"ListWrapperHexagon":[{"NumbersOfEnemies":)" + std::to_string(enemies) +
           R"(,"NumbersOfEnemiesAtCheckpoints":)" + std::to_string(defenders) +
           R"(,"typesOfHexagon":[)" + tiles + "]}]}";
}
std::string Kind(int row, int column, int kind, int info = 0) {
    return R"({"Row":)" + std::to_string(row) + R"(,"Column":)" + std::to_string(column) +
           R"(,"HexagonStatusArrayNumber":)" + std::to_string(kind) +
           R"(,"SpecialHexagonStatusInfo":)" + std::to_string(info) + "}";
}
std::string Black(int row, int column) { return Kind(row, column, 3); }

// Runs frames until the player may tap the tile (the last move is over and the tile has risen),
// then taps it; the tap must start the player's move.
void PlayerTaps(BoardHarness& h, Hexagon& tile) {
    HexagonControllerProbe probe(*h.board);
    for (int i = 0; i < 600 && (h.board->OneRun || probe.whoIsNext() != WhoEnum::bluePlayer ||
                                !tile.CanBeCooked());
         ++i)
        h.RunFrames(1);
    const int before = h.Count("QueueEditorAction");
    ASSERT_TRUE(h.Tap(tile)) << "tap missed tile " << h.IndexOf(&tile);
    ASSERT_EQ(h.Count("QueueEditorAction"), before + 1) << "tap on " << h.IndexOf(&tile) << " not taken";
}

std::vector<std::string> Details(const BoardHarness& h, std::string_view name) {
    std::vector<std::string> out;
    for (const BoardEvent& e : h.Named(name)) out.push_back(e.detail);
    return out;
}

TEST(StageStart, RaisesThePlayersFirstTilesAndPrimesTheTurn) {
    BoardHarness h;
    h.Build(Level(Black(7, 1)));
    HexagonControllerProbe probe(*h.board);
    EXPECT_EQ(h.board->CurrentWrapperHexagon(), 0);
    EXPECT_EQ(probe.whoIsNext(), WhoEnum::bluePlayer);
    EXPECT_EQ(probe.blueFront(), h.Stage().BaseBlueHexagon);
    EXPECT_EQ(probe.redFront(), h.Stage().BaseRedHexagon);
    EXPECT_EQ(h.Count("HexagonRaisedAction"), 3);
    EXPECT_EQ(Details(h, "StartCharacterActiviteAction"),
              (std::vector<std::string>{"9 red 64", "4 red 40"}));
    EXPECT_EQ(h.Count("ChangedCheckpointAction"), 1);
    std::vector<int> red;
    for (Hexagon* t : probe.tempRed()) red.push_back(h.IndexOf(t));
    EXPECT_EQ(red, (std::vector<int>{35, 36}));  // 34 is black
    std::vector<int> boxes = h.board->CurrentStageRandomBoxesList();
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, (std::vector<int>{1, 2, 5, 6, 7}));
    h.RunFrames(30);
    for (int i : {0, 1, 2}) {
        EXPECT_FLOAT_EQ(h.Tile(i).gameObject().localScale().y, 1.55f);
        EXPECT_TRUE(h.Tile(i).CanBeCooked());
    }
}

TEST(PlayerMove, FollowsTheClaimAndTheComputersAnswerAtTheirTimes) {
    BoardHarness h;
    h.Build(Level(""));
    h.RunFrames(40);
    h.ClearEvents();
    PlayerTaps(h, h.Tile(1));
    const std::int64_t t = h.engine.frame();
    EXPECT_EQ(Details(h, "QueueEditorAction"), (std::vector<std::string>{"none blue 1"}));
    // The computer's three candidates rise with the claim.
    EXPECT_EQ(h.Count("HexagonRaisedAction"), 3);
    EXPECT_EQ(h.FirstFrame("HexagonRaisedAction"), t);
    h.RunSeconds(3.0);
    EXPECT_FLOAT_EQ(h.Tile(1).gameObject().localScale().y, 0.3f);
    EXPECT_EQ(h.Tile(1).HexagonStatus(), HexagonStatusEnum::blue);
    EXPECT_FALSE(h.Tile(1).NavmeshObstacle->enabled);
    // Claim ends 0.5 s after the tap, the computer claims 1.5 s after it, its claim ends 0.5 s on.
    const auto walks = h.Named("SetCharacterDestinationAction");
    ASSERT_EQ(walks.size(), 2u);
    EXPECT_EQ(walks[0].frame, t + 30);
    EXPECT_EQ(walks[0].detail.substr(0, 4), "blue");
    const auto moves = h.Named("QueueEditorAction");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].frame, t + 90);
    EXPECT_EQ(moves[1].detail, "none red 35");  // straight at the blue base
    EXPECT_EQ(walks[1].frame, t + 120);
    EXPECT_EQ(walks[1].detail.substr(0, 3), "red");
    // The player's next candidates (the claimed tile's forward neighbours) rise with the reply.
    EXPECT_EQ(h.Count("HexagonRaisedAction"), 5);
    EXPECT_EQ(h.FirstFrame("HexagonRaisedAction", t + 1), t + 90);
    EXPECT_FALSE(h.board->OneRun);
    EXPECT_EQ(h.Tile(35).HexagonStatus(), HexagonStatusEnum::red);
    for (int i : {0, 2}) EXPECT_FLOAT_EQ(h.Tile(i).gameObject().localScale().y, 1.0f);
    for (int i : {4, 5}) EXPECT_FLOAT_EQ(h.Tile(i).gameObject().localScale().y, 1.55f);
    for (int i : {34, 36}) EXPECT_FLOAT_EQ(h.Tile(i).gameObject().localScale().y, 1.0f);
}

TEST(PlayerMove, TheTappableTilesAreThePlayersCandidatesOnceRisenAndOnlyOnThePlayersMove) {
    BoardHarness h;
    h.Build(Level(Black(0, 2)));
    auto tappable = [&h] {
        std::vector<int> at;
        for (const Hexagon* tile : h.board->TappableTiles()) at.push_back(h.IndexOf(tile));
        return at;
    };
    EXPECT_EQ(tappable(), (std::vector<int>{})) << "still rising";
    h.RunFrames(30);
    EXPECT_EQ(tappable(), (std::vector<int>{0, 1})) << "risen; the black tile never is";
    PlayerTaps(h, h.Tile(1));
    EXPECT_EQ(tappable(), (std::vector<int>{})) << "the player's move under way";
    h.RunSeconds(0.8);
    EXPECT_EQ(tappable(), (std::vector<int>{})) << "the computer's move";
    h.RunSeconds(1.5);
    EXPECT_EQ(tappable(), (std::vector<int>{4, 5})) << "the claimed tile's forward neighbours";
}

TEST(PlayerMove, TapsOutsideTheRulesChangeNothing) {
    struct Case {
        const char* name;
        std::function<Hexagon&(BoardHarness&)> setUp;  // returns the tile to tap
    };
    const std::vector<Case> cases = {
        {"before its rise has ended", [](BoardHarness& h) -> Hexagon& { return h.Tile(1); }},
        {"on a tile that is no candidate",
         [](BoardHarness& h) -> Hexagon& {
             h.RunFrames(40);
             PlayerTaps(h, h.Tile(1));
             h.RunSeconds(2.5);
             return h.Tile(0);  // risen once, lowered since, no longer the player's
         }},
        {"while the computer is to move",
         [](BoardHarness& h) -> Hexagon& {
             h.RunFrames(40);
             PlayerTaps(h, h.Tile(1));
             h.RunSeconds(1.0);
             return h.Tile(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Build(Level(""));
        Hexagon& tile = c.setUp(h);
        const int moves = h.Count("QueueEditorAction");
        const HexagonStatusEnum owner = tile.HexagonStatus();
        h.Tap(tile);
        EXPECT_EQ(h.Count("QueueEditorAction"), moves);
        EXPECT_EQ(tile.HexagonStatus(), owner);
    }
}

TEST(PlayerMove, ATapWhileTheLevelIsLostIsTakenButStartsNoMove) {
    BoardHarness h;
    h.Build(Level(""));
    h.RunFrames(40);
    h.board->IsFail = true;
    EXPECT_TRUE(h.Tap(h.Tile(2)));
    EXPECT_EQ(h.board->SelectedBlueHexagon(), &h.Tile(2));
    EXPECT_TRUE(h.board->OneRun);
    EXPECT_EQ(h.Count("QueueEditorAction"), 0);
    h.RunSeconds(3.0);
    EXPECT_EQ(h.Tile(2).HexagonStatus(), HexagonStatusEnum::none);
}

TEST(ComputerMove, ABlackCandidateCountsButDoesNotRiseAndIsNeverChosen) {
    BoardHarness h;
    h.Build(Level(Black(7, 2)));  // tile 35, the computer's straight way
    h.RunFrames(40);
    h.ClearEvents();
    PlayerTaps(h, h.Tile(1));
    EXPECT_EQ(h.Count("HexagonRaisedAction"), 3);
    h.RunFrames(30);
    EXPECT_FLOAT_EQ(h.Tile(35).gameObject().localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(h.Tile(34).gameObject().localScale().y, 1.55f);
    EXPECT_FLOAT_EQ(h.Tile(36).gameObject().localScale().y, 1.55f);
    h.RunSeconds(1.5);
    EXPECT_EQ(Details(h, "QueueEditorAction").back(), "none red 34");
}

TEST(ComputerMove, OnEqualCostsTakesTheEarlierBackNeighbour) {
    // An x2 straight down the middle makes 34 and 36 cost exactly the same; 35 is black.
    BoardHarness h;
    h.Build(Level(Black(7, 2) + "," + Kind(3, 2, 1)));
    h.RunFrames(40);
    PlayerTaps(h, h.Tile(0));
    EXPECT_FLOAT_EQ(h.Tile(34).PathFindingFCost(), h.Tile(36).PathFindingFCost());
    h.RunSeconds(2.0);
    EXPECT_EQ(Details(h, "QueueEditorAction").back(), "none red 34");
}

TEST(ComputerMove, TakesTheCheapestTileEvenAtCostFiftyWhenNothingIsCheaper) {
    BoardHarness h;
    h.Build(Level(""));
    // The blue base far behind: every candidate costs more than 50.
    h.Stage().BaseBlueHexagon->gameObject().SetLocalPosition(WithZ(h.Stage().BaseBlueHexagon->gameObject().localPosition(), -60.0f));
    h.RunFrames(40);
    PlayerTaps(h, h.Tile(1));
    h.RunSeconds(2.0);
    EXPECT_GE(h.Tile(35).PathFindingFCost(), 50.0f);
    EXPECT_EQ(Details(h, "QueueEditorAction").back(), "none red 35");
    EXPECT_EQ(h.Tile(35).HexagonStatus(), HexagonStatusEnum::red);
}

TEST(StageEnd, ThePlayerWinsByClaimingTheRedBaseWhileTheComputerIsWalledIn) {
    // The computer leaves its base by tile 34 (35 is black) into a pocket whose way on is
    // black; the player runs up the right and turns in through 36, a middle tile of the last row.
    BoardHarness h;
    h.Build(Level(Black(7, 2) + "," + Black(6, 1) + "," + Black(6, 2)));
    HexagonControllerProbe probe(*h.board);
    for (int index : {2, 6, 11, 16, 21, 26, 31, 36}) {
        EXPECT_FALSE(h.board->RedBaseIsCandidate());
        PlayerTaps(h, h.Tile(index));
        h.RunSeconds(2.1);
        EXPECT_EQ(probe.whoIsNext(), WhoEnum::bluePlayer);
        EXPECT_FALSE(h.board->OneRun);
    }
    // Walled in, the computer passes: it never claims the tile it stands on again, which would
    // apply the tile's kind once more on every move.
    std::vector<std::string> redMoves;
    for (const std::string& move : Details(h, "QueueEditorAction"))
        if (move.find(" red ") != std::string::npos) redMoves.push_back(move);
    EXPECT_EQ(redMoves, (std::vector<std::string>{"none red 34"}));
    EXPECT_EQ(h.Count("WinAction"), 0);
    // The base is the one candidate left; it does not rise and raises no rise event, but the
    // board says it may be claimed, and the scene's marker shows it.
    ASSERT_EQ(probe.tempBlue().size(), 1u);
    EXPECT_EQ(probe.tempBlue()[0], h.Stage().BaseRedHexagon);
    EXPECT_TRUE(h.board->RedBaseIsCandidate());
    EXPECT_EQ(h.board->TappableTiles(), (std::vector<Hexagon*>{h.Stage().BaseRedHexagon}));
    EXPECT_FLOAT_EQ(h.Stage().BaseRedHexagon->gameObject().localScale().y, 1.0f);
    h.RunFrames(1);
    ASSERT_NE(h.refs.redBaseMarker, nullptr);
    EXPECT_TRUE(h.refs.redBaseMarker->Shown());
    const int raised = h.Count("HexagonRaisedAction");
    PlayerTaps(h, *h.Stage().BaseRedHexagon);
    EXPECT_EQ(h.Count("WinAction"), 1);
    EXPECT_EQ(h.Stage().BaseRedHexagon->HexagonStatus(), HexagonStatusEnum::blue);
    EXPECT_FALSE(h.board->RedBaseIsCandidate());
    h.RunFrames(1);
    EXPECT_FALSE(h.refs.redBaseMarker->Shown());
    // The won stage sees no more moves: no computer's candidates rise, nothing is claimed.
    const int moves = h.Count("QueueEditorAction");
    h.RunSeconds(3.0);
    EXPECT_EQ(h.Count("HexagonRaisedAction"), raised);
    EXPECT_EQ(h.Count("QueueEditorAction"), moves);
    // The next level finds the base as the stage template made it.
    h.Build(Level(""));
    Hexagon& base = *h.Stage().BaseRedHexagon;
    EXPECT_EQ(base.HexagonStatus(), HexagonStatusEnum::none);
    EXPECT_FLOAT_EQ(base.gameObject().localScale().y, 1.0f);
    EXPECT_EQ(base.meshRenderer->material(), base.DefaultMat);
    EXPECT_TRUE(base.CanBeCooked());
}

TEST(StageEnd, APlayerWithNoTileToTapFightsAtOnceWhileTheComputerCouldStillMove) {
    // A front with no way on never watches the computer walk alone to the blue base: when the
    // computer's claim ends and the player's move comes, the fronts meet where they stand.
    const std::string edgeStage =
        R"({"NumbersOfEnemies":10,"NumbersOfEnemiesAtCheckpoints":4,"typesOfHexagon":[)" +
        Black(7, 3) + "," + Black(7, 2) + "," + Black(1, 1) + "]}";
    struct Case {
        const char* name;
        std::string level;
        bool secondStage;
        std::vector<int> taps;
    };
    const Case cases[] = {
        // Up the left edge to tile 33, from which nothing leads on; black tiles keep the computer
        // in the middle (out by 34, down by 5), clear of the player's lane. The second stage, as
        // any stage.
        {"edge of the last row", R"({"ListWrapperHexagon":[)" + edgeStage + "," + edgeStage + "]}",
         true, {0, 3, 8, 13, 18, 23, 28, 33}},
        // Up the right edge into tile 22, whose two forward neighbours are black.
        {"walled by black tiles", Level(Black(5, 3) + "," + Black(5, 4)), false, {2, 6, 12, 17, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Build(c.level);
        if (c.secondStage) h.board->CheckpointChangeController();
        HexagonControllerProbe probe(*h.board);
        h.ClearEvents();
        for (int index : c.taps) PlayerTaps(h, h.Tile(index));
        EXPECT_EQ(h.Count("FightStartedAction"), 0) << "the fronts have not met on the way";
        const int moves = h.Count("QueueEditorAction");
        h.RunSeconds(2.5);
        // The computer answered the last tap once; as its claim ended, the battle began.
        EXPECT_EQ(h.Count("QueueEditorAction"), moves + 1);
        EXPECT_EQ(h.Count("FightStartedAction"), 1);
        EXPECT_EQ(h.FirstFrame("FightStartedAction"), h.Named("SetCharacterDestinationAction").back().frame);
        EXPECT_TRUE(probe.isFight());
        EXPECT_FALSE(h.board->IsPlayersMove());
        const auto& wayOn = probe.redFront()->backNeighbors;
        EXPECT_TRUE(std::any_of(wayOn.begin(), wayOn.end(), [](const Hexagon* t) {
            return t->SpecialHexagonStatus() != SpecialHexagonStatusEnum::black;
        })) << "the computer had a tile it could still claim";
        // Then nothing more moves or rises on the stage, and the blue base stays the player's.
        const int raised = h.Count("HexagonRaisedAction");
        h.RunSeconds(15.0);
        EXPECT_EQ(h.Count("QueueEditorAction"), moves + 1);
        EXPECT_EQ(h.Count("FightStartedAction"), 1);
        EXPECT_EQ(h.Count("FailAction"), 0);
        EXPECT_EQ(h.Count("HexagonRaisedAction"), raised);
        EXPECT_NE(h.Stage(c.secondStage ? 1 : 0).BaseBlueHexagon->HexagonStatus(), HexagonStatusEnum::red);
    }
}

TEST(StageEnd, TheLevelIsLostWhenTheComputerClaimsTheBlueBase) {
    // The player always has a tile ahead, so the computer is handed the move directly, nine times,
    // all the way down the board.
    BoardHarness h;
    h.Build(Level(""));
    for (int move = 0; move < 9 && h.Count("FailAction") == 0; ++move) {
        h.board->SetWhoIsNext(WhoEnum::redPlayer);
        h.board->QueueEditor();
        h.RunSeconds(0.6);
    }
    EXPECT_EQ(h.Count("FightStartedAction"), 0);
    ASSERT_EQ(h.Count("FailAction"), 1);
    EXPECT_EQ(h.Stage().BaseBlueHexagon->HexagonStatus(), HexagonStatusEnum::red);
    const auto moves = h.Named("QueueEditorAction");
    EXPECT_EQ(moves.size(), 9u);
    EXPECT_EQ(moves.back().detail, "none red blueBase");
    // Raised as the claim of the base starts; the player's candidates are still raised after it.
    EXPECT_EQ(h.FirstFrame("FailAction"), moves.back().frame);
    EXPECT_EQ(h.FirstFrame("HexagonRaisedAction", moves.back().frame), moves.back().frame);
    EXPECT_FALSE(h.Stage().BaseBlueHexagon->NavmeshObstacle->enabled);
}

TEST(StageEnd, WhenNeitherSideCanClaimATileTheCrowdsFightWhereTheyStand) {
    // The computer cannot leave its base (its three ways out are black); the player runs up the
    // left edge into tile 33, from which nothing leads on.
    BoardHarness h;
    h.Build(Level(Black(7, 1) + "," + Black(7, 2) + "," + Black(7, 3)));
    HexagonControllerProbe probe(*h.board);
    for (int index : {0, 3, 8, 13, 18, 23, 28, 33}) PlayerTaps(h, h.Tile(index));
    EXPECT_EQ(h.Count("FightStartedAction"), 0);
    h.RunSeconds(2.5);
    EXPECT_EQ(h.Count("FightStartedAction"), 1);
    EXPECT_TRUE(probe.isFight());
    EXPECT_FALSE(h.board->IsPlayersMove());
    // Then nothing more moves on the stage.
    const int moves = h.Count("QueueEditorAction");
    h.RunSeconds(5.0);
    EXPECT_EQ(h.Count("QueueEditorAction"), moves);
    EXPECT_EQ(h.Count("FightStartedAction"), 1);
    EXPECT_EQ(h.Count("FailAction"), 0);
}

// The player always steps towards the computer's front until the fronts meet.
void MarchIntoTheFight(BoardHarness& h) {
    HexagonControllerProbe probe(*h.board);
    for (int move = 0; move < 8 && !probe.isFight(); ++move) {
        Hexagon* next = nullptr;
        float best = 1e9f;
        const Vec3 red = probe.redFront()->gameObject().WorldPosition();
        for (Hexagon* t : probe.tempBlue()) {
            const float d = Distance(t->gameObject().WorldPosition(), red);
            if (t->SpecialHexagonStatus() != SpecialHexagonStatusEnum::black && d < best) {
                best = d;
                next = t;
            }
        }
        ASSERT_NE(next, nullptr);
        PlayerTaps(h, *next);
        h.RunSeconds(2.1);
    }
    ASSERT_TRUE(probe.isFight());
}

TEST(StageEnd, FrontsThatMeetStartTheFightAndStopTheTurns) {
    BoardHarness h;
    h.Build(Level(""));
    MarchIntoTheFight(h);
    EXPECT_EQ(h.Count("FightStartedAction"), 1);
    const int moves = h.Count("QueueEditorAction");
    const int walks = h.Count("SetCharacterDestinationAction");
    h.RunSeconds(5.0);
    EXPECT_EQ(h.Count("QueueEditorAction"), moves);
    EXPECT_EQ(h.Count("SetCharacterDestinationAction"), walks);
    EXPECT_EQ(h.Count("FightStartedAction"), 1);
}

TEST(StageEnd, OnLejyonerTilesNoCrowdWalksAndTheFightStartsAtOnceAndAgain) {
    std::string tiles;
    for (int i = 0; i < 38; ++i) {
        const int row = i < 3 ? 0 : 1 + (i - 3) / 5;
        const int column = i < 3 ? i : (i - 3) % 5;
        tiles += (i ? "," : "") + Kind(row, column, 5, 0);
    }
    BoardHarness h;
    h.Build(Level(tiles));
    MarchIntoTheFight(h);
    h.RunSeconds(1.0);
    EXPECT_EQ(h.Count("SetCharacterDestinationAction"), 0);
    const auto fights = h.Named("FightStartedAction");
    ASSERT_EQ(fights.size(), 2u);
    EXPECT_EQ(fights[1].frame - fights[0].frame, 1);  // the lejyoner claim ends 0.01 s later
}

TEST(FullBlue, ThePlayerMovesAloneOnceSwitchedOn) {
    BoardHarness h;
    h.Build(Level(""));
    h.RunFrames(40);
    h.board->SetWhoIsNextFullBlue();
    for (int index : {1, 4, 9}) {
        h.ClearEvents();
        PlayerTaps(h, h.Tile(index));
        EXPECT_EQ(h.Count("HexagonRaisedAction"),
                  static_cast<int>(h.Tile(index).forwardNeighbors.size()));
        h.RunFrames(30);
        EXPECT_FALSE(h.board->OneRun);
        EXPECT_EQ(h.Named("SetCharacterDestinationAction").size(), 1u);
    }
    h.RunSeconds(3.0);
    for (const std::string& move : Details(h, "QueueEditorAction"))
        EXPECT_EQ(move.find(" red "), std::string::npos) << move;
    EXPECT_EQ(h.Tile(9).HexagonStatus(), HexagonStatusEnum::blue);
}

}  // namespace
}  // namespace hexfront
