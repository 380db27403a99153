// The first-time hint: on the first level of a fresh install the hand points at the raised tiles
// until the first tap the game takes, the first time the red base is the only tile to take it
// points there, each showing is stored once seen, and a stored showing never comes again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/feedback/FedGame.h"

namespace hexfront {
namespace {

// The headless player's first decision presses the start screen away; the play screen follows.
std::vector<int> FirstMove(FedGame& g) {
    std::vector<int> raised = g.game.NextDecision();
    EXPECT_TRUE(g.Until([&] { return g.ui().CurrentFrameIndex() == UIManager::kPlayFrame; }, 1.0));
    g.Frames(1);
    return raised;
}

// A fresh install keeping its store in a folder of its own, so a second start reads what the
// first one stored.
struct Device {
    Device() : folder(std::filesystem::temp_directory_path() /
                      ("hexfront-hint-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(folder);
    }
    ~Device() { std::filesystem::remove_all(folder); }
    GameSetup Start() const {
        GameSetup setup;
        setup.firstRun = true;
        setup.dataDir = folder;
        return setup;
    }
    std::filesystem::path folder;
};

bool HintStored(FedGame& g) { return g.store().HasKey(FirstTimeHint::kStoreKey); }

TEST(FirstTimeHint, PointsAtTheRaisedTilesOfTheFirstLevelUntilTheFirstTakenTapAndNeverAgain) {
    Device device;
    std::vector<int> raised;
    {
        FedGame g(device.Start());
        g.Frames(60);  // the tiles have risen while the start screen waits for its press
        ASSERT_EQ(g.ui().CurrentFrameIndex(), UIManager::kStartFrame);
        EXPECT_FALSE(g.feedback->HintShowing()) << "over the start screen";
        raised = FirstMove(g);
        ASSERT_FALSE(raised.empty());
        ASSERT_TRUE(g.feedback->HintShowing());
        // It moves from one raised tile to the next.
        std::vector<const Hexagon*> pointed;
        for (int f = 0; f < 60 * 6; ++f) {
            const Hexagon* at = g.feedback->Hint()->Target();
            ASSERT_NE(at, nullptr);
            if (std::find(pointed.begin(), pointed.end(), at) == pointed.end()) pointed.push_back(at);
            g.Frames(1);
        }
        EXPECT_EQ(pointed.size(), raised.size());
        for (int p : raised) EXPECT_NE(std::find(pointed.begin(), pointed.end(), &g.tile(p)), pointed.end());
        EXPECT_FALSE(HintStored(g)) << "stored before the tap that ends it";

        g.game.Tap(raised.front());
        EXPECT_FALSE(g.feedback->HintShowing());
        ASSERT_TRUE(HintStored(g));
        EXPECT_EQ(g.store().GetInt(FirstTimeHint::kStoreKey), FirstTimeHint::kFirstTap);
        // Not again in this level.
        for (int move = 0; move < 3; ++move) {
            std::vector<int> next = g.game.NextDecision();
            if (next.empty()) break;
            g.Frames(2);
            EXPECT_FALSE(g.feedback->HintShowing());
            g.game.Tap(next.front());
        }
    }
    // Nor on the next start of the game, still on its first level.
    FedGame again(device.Start());
    ASSERT_EQ(again.scene().gameManager->LevelTextOfNumber(), 1);
    ASSERT_FALSE(FirstMove(again).empty());
    again.Frames(60);
    EXPECT_FALSE(again.feedback->HintShowing());
}

// A line of an open first level (an x2 in the middle of the first row, no walls) that walks up
// the middle to the red base while the computer goes its own way, so the base is at last the only
// tile the player may take (the first tap's showing is stored already).
TEST(FirstTimeHint, PointsAtTheRedBaseTheFirstTimeItIsTheOnlyTileToTake) {
    GameSetup setup;
    setup.seed = 3;
    setup.layoutText = R"({"ListWrapperHexagon": [{"NumbersOfEnemies": 11, "NumbersOfEnemiesAtCheckpoints": 3,
        "typesOfHexagon": [{"Row": 0, "Column": 1, "HexagonStatusArrayNumber": 1}]}]})";
    setup.attach = [](Engine& engine, GameScene&) {
        engine.services().store().SetInt(FirstTimeHint::kStoreKey, FirstTimeHint::kFirstTap);
    };
    FedGame g(setup);
    const int redBase = static_cast<int>(g.stage().hexagons.size());
    for (int position : {2, 6, 11, 16, 21, 26, 32, 36}) {
        std::vector<int> raised = g.game.NextDecision();
        g.Frames(1);
        EXPECT_FALSE(g.feedback->HintShowing());
        ASSERT_NE(std::find(raised.begin(), raised.end(), position), raised.end()) << position;
        ASSERT_TRUE(g.game.Tap(position));
    }
    ASSERT_EQ(g.game.NextDecision(), std::vector<int>{redBase});
    g.Frames(1);
    ASSERT_TRUE(g.feedback->HintShowing());
    EXPECT_EQ(g.feedback->Hint()->Target(), &g.tile(redBase));
    EXPECT_EQ(g.store().GetInt(FirstTimeHint::kStoreKey), FirstTimeHint::kFirstTap) << "stored before the tap";
    g.game.Tap(redBase);
    EXPECT_FALSE(g.feedback->HintShowing());
    EXPECT_EQ(g.store().GetInt(FirstTimeHint::kStoreKey), FirstTimeHint::kFirstTap | FirstTimeHint::kRedBase);
}

}  // namespace
}  // namespace hexfront
