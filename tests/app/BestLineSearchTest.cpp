#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/player/BestLineSearch.h"
#include "app/player/ForkedGameTree.h"
#include "app/player/Player.h"
#include "app/player/ReplayedGameTree.h"

namespace hexfront {
namespace {

// Two stages walled by black tiles into two lanes of one tile each (columns 1 and 3), so that a
// whole search stays small: the only choice of a stage is the lane, at its second move. In the
// first stage the left lane holds a mystery box (a draw from the game's generator) and the right
// one an x2; in the second the left lane's x3 leads onto a subtract tile (the greedy player's
// trap) and the right one holds an x2, a lejyoner tile and a TNT charge whose dynamite lies in
// the left lane, where the computer walks.
std::string LanesLevel() {
    auto black = [](int row, int column) {
        return R"({"Row": )" + std::to_string(row) + R"(, "Column": )" + std::to_string(column) +
               R"(, "HexagonStatusArrayNumber": 3}, )";
    };
    std::string walls = black(0, 0) + black(0, 2) + black(1, 0) + black(1, 3) + black(1, 4);
    for (int row = 2; row < 8; ++row) walls += black(row, 0) + black(row, 2) + black(row, 4);
    return R"({"ListWrapperHexagon": [
      {"NumbersOfEnemies": 9, "NumbersOfEnemiesAtCheckpoints": 2, "typesOfHexagon": [)" + walls + R"(
        {"Row": 2, "Column": 1, "HexagonStatusArrayNumber": 4, "SpecialHexagonStatusInfo": 6,
         "SecondSpecialHexagonRow": 6, "SecondSpecialHexagonColumn": 3},
        {"Row": 3, "Column": 3, "HexagonStatusArrayNumber": 1}]},
      {"NumbersOfEnemies": 15, "NumbersOfEnemiesAtCheckpoints": 3, "typesOfHexagon": [)" + walls + R"(
        {"Row": 1, "Column": 1, "HexagonStatusArrayNumber": 2},
        {"Row": 2, "Column": 1, "HexagonStatusArrayNumber": 7, "SpecialHexagonStatusInfo": 60},
        {"Row": 2, "Column": 3, "HexagonStatusArrayNumber": 1},
        {"Row": 3, "Column": 3, "HexagonStatusArrayNumber": 5, "SpecialHexagonStatusInfo": 12},
        {"Row": 4, "Column": 3, "HexagonStatusArrayNumber": 6,
         "SecondSpecialHexagonRow": 5, "SecondSpecialHexagonColumn": 1}]}]})";
}

GameSetup Lanes() {
    GameSetup setup;
    setup.level = 2;
    setup.layoutText = LanesLevel();
    return setup;
}

GameOutcome Play(const GameSetup& setup, const std::vector<int>& line, PlayerPolicy then) {
    std::string problem;
    GameOutcome outcome = PlayGame(setup, line, then, problem);
    EXPECT_TRUE(problem.empty()) << problem;
    return outcome;
}

TEST(BestLineSearch, ForkedAndReplayedGamesFindTheSameLineAndItReplaysToItsEnd) {
    if (!ForkedGameTree::Available()) GTEST_SKIP() << "no fork in this build";
    const GameSetup setup = Lanes();
    ForkedGameTree forked(setup);
    ReplayedGameTree replayed(setup);
    const std::vector<int> start{1, 5};  // the first stage's right lane
    const SearchResult byFork = SearchBestLine(forked, start, {.beamWidth = 2, .jobs = 4});
    const SearchResult byReplay = SearchBestLine(replayed, start, {.beamWidth = 2, .jobs = 4});
    ASSERT_TRUE(byFork.problem.empty()) << byFork.problem;
    ASSERT_TRUE(byReplay.problem.empty()) << byReplay.problem;
    EXPECT_EQ(byFork.line, byReplay.line);
    EXPECT_EQ(byFork.end.score, byReplay.end.score);
    EXPECT_EQ(byFork.branches, byReplay.branches);
    EXPECT_EQ(byFork.end.result, "won");
    EXPECT_EQ(LineScore(Play(setup, byFork.line, PlayerPolicy::First)), byFork.end.score);
}

TEST(BestLineSearch, EndsBetterThanEveryPolicyWhereTheGreedyChoiceMisleads) {
    if (!ForkedGameTree::Available()) GTEST_SKIP() << "no fork in this build";
    const GameSetup setup = Lanes();
    ForkedGameTree tree(setup);
    const SearchResult found = SearchBestLine(tree, {}, {.beamWidth = 1, .jobs = 4});
    ASSERT_TRUE(found.problem.empty()) << found.problem;
    EXPECT_EQ(found.end.result, "won");
    for (PlayerPolicy policy : {PlayerPolicy::First, PlayerPolicy::Last})
        EXPECT_LE(LineScore(Play(setup, {}, policy)), found.end.score) << ToString(policy);
    EXPECT_EQ(Play(setup, {}, PlayerPolicy::Greedy).result, "lost");
}

TEST(BestLineSearch, SearchesOnFromTheGivenTapsAndRefusesOnesTheGameDoesNotOffer) {
    if (!ForkedGameTree::Available()) GTEST_SKIP() << "no fork in this build";
    const GameSetup setup = Lanes();
    ForkedGameTree tree(setup);
    const SearchResult found = SearchBestLine(tree, {1, 4}, {.beamWidth = 1, .jobs = 4});
    ASSERT_TRUE(found.problem.empty()) << found.problem;
    ASSERT_GE(found.line.size(), 2u);
    EXPECT_EQ(found.line[0], 1);
    EXPECT_EQ(found.line[1], 4);

    ForkedGameTree refusing(setup);
    const SearchResult refused = SearchBestLine(refusing, {1, 0}, {.beamWidth = 1, .jobs = 4});
    EXPECT_TRUE(refused.prefixRefused);
    EXPECT_EQ(refused.problem, "tile 0 cannot be tapped at move 2 (the raised tiles are 4, 5)");
    EXPECT_TRUE(refused.line.empty());
}

}  // namespace
}  // namespace hexfront
