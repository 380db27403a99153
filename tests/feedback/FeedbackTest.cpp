// What the player sees and hears answer each action, headless: a tap's press or shake, the words
// over a crowd and its counting head count, the lejyoner label's flight, sparks in a battle, a
// blast, a stage won, the result screens, and the sound cues behind the sound switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/Hexagon.h"
#include "crowd/Character.h"
#include "platform/Camera.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/TextLabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "tests/feedback/FedGame.h"
#include "ui/FrameController.h"

namespace hexfront {
namespace {

GameSetup Level(int level) {
    GameSetup setup;
    setup.level = level;
    return setup;
}

bool Plain(const MeshRenderer& look) {
    return look.drawOffset == Vec3{} && look.drawScale == Vec3{1.0f, 1.0f, 1.0f} && look.drawGlow == 0.0f;
}

// The tiles the game takes at this move: the first move of level 1 offers row 0.
TEST(Feedback, ATakenTapPressesItsTileInTheSameFrameAndARefusedOneShakesIt) {
    FedGame g(Level(1));
    std::vector<int> raised = g.game.NextDecision();
    ASSERT_FALSE(raised.empty());
    Hexagon& pressed = g.tile(raised.front());
    const Vec3 before = pressed.gameObject().WorldPosition();
    ASSERT_TRUE(g.game.Tap(raised.front()));
    // Answered in the frame the tap landed in.
    EXPECT_EQ(g.feedback->Touches().Playing(), 1);
    EXPECT_GT(pressed.meshRenderer->drawGlow, 0.0f);
    EXPECT_EQ(g.Cues("TapSFX"), 1);

    // While the computer moves, a tap on a free tile is not taken: it shakes, a little to the side.
    g.Frames(12);  // the first press also dismissed the start screen
    Hexagon& other = g.tile(raised.back() == raised.front() ? 4 : raised.back());
    ASSERT_TRUE(g.board().OneRun);
    g.game.Tap(static_cast<int>(std::find(g.stage().hexagons.begin(), g.stage().hexagons.end(), &other) -
                                g.stage().hexagons.begin()));
    EXPECT_EQ(g.Cues("NotNowSFX"), 1);
    float widest = 0.0f;
    for (int f = 0; f < 12; ++f) {
        widest = std::max(widest, std::fabs(other.meshRenderer->drawOffset.x));
        g.Frames(1);
    }
    EXPECT_GT(widest, 0.05f);
    EXPECT_LT(widest, 0.3f);

    // Only the drawing moved: the tiles stand where play put them, and look plain again soon.
    g.Frames(40);
    EXPECT_TRUE(Plain(*pressed.meshRenderer));
    EXPECT_TRUE(Plain(*other.meshRenderer));
    EXPECT_EQ(other.SpecialHexagonStatusText->drawOffset, Vec3{});
    EXPECT_EQ(pressed.gameObject().WorldPosition().x, before.x);
    EXPECT_EQ(pressed.gameObject().WorldPosition().z, before.z);
    EXPECT_EQ(g.feedback->Touches().Playing(), 0);
}

TEST(Feedback, AMultiplierRisesOverTheCrowdAndTheHeadCountCountsUpWithAPop) {
    FedGame g(Level(1));
    std::vector<int> raised = g.game.NextDecision();
    ASSERT_EQ(g.tile(1).SpecialHexagonStatus(), SpecialHexagonStatusEnum::x2);
    ASSERT_NE(std::find(raised.begin(), raised.end(), 1), raised.end());
    g.Frames(2);  // the king is crowned at the first head-count refresh
    ASSERT_EQ(g.feedback->Counts().Shown(WhoEnum::bluePlayer), 30);
    // The king's own label is covered while ours shows its number.
    const TextLabel* theirs = g.crowd().CurrentBlueKingCharacter()->CurrentCharactersOfNumberShowText();
    EXPECT_FALSE(theirs->enabled);
    g.game.Tap(1);

    // The crowd doubles a second after the claim; the word rises with it, and the number goes
    // through the values between instead of jumping.
    ASSERT_TRUE(g.Until([&] { return g.crowd().CurrentBlueCharacters().size() == 60; }, 1.5));
    EXPECT_GE(g.feedback->Floats().Playing(), 1);
    std::vector<int> shown;
    for (int f = 0; f < 40; ++f) {
        shown.push_back(g.feedback->Counts().Shown(WhoEnum::bluePlayer));
        g.Frames(1);
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 60);
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int n) { return n > 30 && n < 60; }), 5);
    EXPECT_EQ(g.feedback->Counts().Playing(), 0);
}

TEST(Feedback, ALejyonerLabelShowsTheWaitingSoldiersAndFliesIntoTheCrowdsCount) {
    // Twelve soldiers wait on the middle tile of the first row.
    GameSetup setup = Level(2);
    setup.layoutText = R"({"ListWrapperHexagon": [{"NumbersOfEnemies": 11, "NumbersOfEnemiesAtCheckpoints": 3,
        "typesOfHexagon": [{"Row": 0, "Column": 1, "HexagonStatusArrayNumber": 5, "SpecialHexagonStatusInfo": 12}]}]})";
    FedGame g(setup);
    std::vector<int> raised = g.game.NextDecision();
    ASSERT_EQ(g.tile(1).SpecialHexagonStatus(), SpecialHexagonStatusEnum::lejyoner);
    EXPECT_EQ(g.feedback->Waiting().Waiting(), 1);
    g.Frames(2);  // the king is crowned at the first head-count refresh
    const int before = g.feedback->Counts().Shown(WhoEnum::bluePlayer);
    ASSERT_EQ(before, 30);
    g.game.Tap(1);
    EXPECT_EQ(g.feedback->Waiting().Playing(), 1);
    // The number waits for the label to land, then counts up.
    g.Frames(10);
    EXPECT_EQ(g.feedback->Counts().Shown(WhoEnum::bluePlayer), before);
    ASSERT_TRUE(g.Until([&] { return g.feedback->Waiting().Playing() == 0; }, 1.0));
    EXPECT_EQ(g.feedback->Waiting().Waiting(), 0);
    ASSERT_TRUE(g.Until([&] { return g.feedback->Counts().Shown(WhoEnum::bluePlayer) == before + 12; }, 1.0));
}

// Sparks of the side that fell, a few a frame; the hit cue at most every 70 ms.
TEST(Feedback, ABattleShowsSparksOfBothSidesAndItsHitsAreHeardSparingly) {
    FedGame g(Level(1));
    int falls = 0, blueSparks = 0, redSparks = 0;
    double firstFall = -1.0, lastFall = -1.0;
    // Heard after the feedback's own handler: the sparks it has just started are there to see.
    g.crowd().SoldierFellAction.Add(&g, "falls", [&](Vec3, WhoEnum side, bool) {
        ++falls;
        if (firstFall < 0.0) firstFall = g.engine().time();
        lastFall = g.engine().time();
        for (const auto& o : g.engine().objects()) {
            auto* fx = o->GetComponent<ParticleEffect>();
            if (!fx || fx->lastPlayFrame != g.engine().frame() || o->name().rfind("Spark", 0) != 0) continue;
            if (side == WhoEnum::bluePlayer && fx->color.b > fx->color.r) ++blueSparks;
            if (side == WhoEnum::redPlayer && fx->color.r > fx->color.b) ++redSparks;
        }
    });
    g.PlayOut();
    ASSERT_GT(falls, 10) << "no battle";
    EXPECT_GT(blueSparks, 0);
    EXPECT_GT(redSparks, 0);
    const int hits = g.Cues("HitSFX");
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, falls);
    EXPECT_LE(hits, static_cast<int>((lastFall - firstFall) / Feedback::kHitCueGapSeconds) + 1);
}

TEST(Feedback, ABlastFlashesAndShakesThePictureButNeverTheCamera) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // A tnt tile in the first row, its dynamite three rows on.
        GameSetup setup = Level(2);
        setup.layoutText = R"({"ListWrapperHexagon": [{"NumbersOfEnemies": 11, "NumbersOfEnemiesAtCheckpoints": 3,
            "typesOfHexagon": [{"Row": 0, "Column": 1, "HexagonStatusArrayNumber": 6,
                                "SecondSpecialHexagonRow": 3, "SecondSpecialHexagonColumn": 2}]}]})";
        FedGame g(setup, {}, reduced);
        ASSERT_EQ(g.game.NextDecision().size(), 3u);
        ASSERT_EQ(g.tile(1).SpecialHexagonStatus(), SpecialHexagonStatusEnum::tnt);
        auto& camera = *g.scene().camera;
        const Vec3 cameraBefore = camera.gameObject().WorldPosition();
        g.game.Tap(1);
        EXPECT_GE(g.feedback->Playing(), 2);  // the flash and the debris at least
        float shaken = 0.0f;
        for (int f = 0; f < 20; ++f) {
            shaken = std::max(shaken, Length(camera.drawOffset));
            EXPECT_EQ(camera.gameObject().WorldPosition(), cameraBefore);
            g.Frames(1);
        }
        if (reduced)
            EXPECT_EQ(shaken, 0.0f);
        else
            EXPECT_GT(shaken, 0.05f);
        g.Frames(30);
        EXPECT_EQ(camera.drawOffset, Vec3{});
    }
}

TEST(Feedback, AWonStageSinksItsDoorAndShowsABannerUntilTheDoorIsUpAgain) {
    // Level 4 has two stages; this line (the greedy one) wins the first.
    FedGame g(Level(4));
    bool won = false;
    g.scene().gameManager->StageWonAction.Add(&g, "won", [&](int stage, bool) { won = won || stage == 0; });
    GameObject* door = g.board().IronDoor();
    for (int position : {2, 6, 11, 15}) {
        std::vector<int> raised = g.game.NextDecision();
        ASSERT_NE(std::find(raised.begin(), raised.end(), position), raised.end()) << position;
        g.game.Tap(position);
    }
    ASSERT_TRUE(g.Until([&] { return won; }, 30.0));
    EXPECT_EQ(g.feedback->StageBanner().Text(), "Stage clear!");
    EXPECT_GE(g.Cues("StageClearSFX"), 1);
    auto* gate = door->GetComponentInChildren<MeshRenderer>();
    g.Frames(40);  // the game's door animation has ended
    EXPECT_LT(gate->drawScale.y, 0.1f);
    g.Frames(120);
    EXPECT_EQ(g.feedback->StageBanner().Text(), "");
    // A restart puts every door back up; it is drawn whole again.
    g.ui().RestartLevelButtonCliced();
    g.Frames(1);
    EXPECT_EQ(gate->drawScale.y, 1.0f);
    EXPECT_EQ(gate->drawOffset, Vec3{});
}

TEST(Feedback, TheWonScreenSlidesInWithConfettiAndTheLevelsEarnings) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        FedGame g(Level(1), {}, reduced);
        const int coinsBefore = g.ui().NumberOfCoin;
        g.PlayOut();
        ASSERT_TRUE(g.Until([&] { return g.ui().CurrentFrameIndex() == UIManager::kWonFrame; }, 5.0));
        GameObject& screen = g.ui().FrameControllers[UIManager::kWonFrame]->gameObject();
        const UIPanel& panel = *screen.GetComponent<UIPanel>();
        g.Frames(2);
        const float early = panel.background.a;
        // The screen slides in drawn from above its place; it never leaves it, so its button
        // takes taps where it will rest.
        EXPECT_EQ(screen.localPosition(), Vec3{});
        if (reduced) {
            EXPECT_EQ(panel.drawOffset, Vec2{});
            EXPECT_EQ(g.feedback->ConfettiShower().BitsShown(), 0);
        } else {
            EXPECT_LT(panel.drawOffset.y, 0.0f);
            EXPECT_GT(g.feedback->ConfettiShower().BitsShown(), 20);
        }
        g.Frames(60);
        EXPECT_EQ(panel.drawOffset, Vec2{});
        EXPECT_GT(panel.background.a, early);
        // Every surviving soldier's coin is this level's earnings.
        g.Until([&] { return g.ui().NumberOfCoin - coinsBefore == g.feedback->Counts().Shown(WhoEnum::bluePlayer) ||
                             g.engine().time() > 60.0; }, 3.0);
        const int earned = g.ui().NumberOfCoin - coinsBefore;
        ASSERT_NE(g.feedback->Earnings(), nullptr);
        EXPECT_TRUE(g.feedback->Earnings()->gameObject().ActiveInHierarchy());
        EXPECT_EQ(g.feedback->Earnings()->text, "+" + std::to_string(earned));
        EXPECT_EQ(g.Cues("ConfettiSFX"), 1);
        // The next level ends it all.
        g.ui().NextLevelButtonClicked();
        g.Frames(1);
        EXPECT_FALSE(g.feedback->Earnings()->gameObject().ActiveInHierarchy());
        EXPECT_EQ(g.feedback->ConfettiShower().BitsShown(), 0);
    }
}

TEST(Feedback, TheLostScreenDimsAndSlidesIn) {
    // Taking the subtract tile first, then the first raised tile, loses the stage.
    GameSetup setup = Level(2);
    setup.layoutText = R"({"ListWrapperHexagon": [{"NumbersOfEnemies": 21, "NumbersOfEnemiesAtCheckpoints": 5,
        "typesOfHexagon": [{"Row": 0, "Column": 1, "HexagonStatusArrayNumber": 7, "SpecialHexagonStatusInfo": 25}]}]})";
    FedGame g(setup);
    bool first = true;
    g.PlayOut([&first](const std::vector<int>& raised) {
        const int pick = first ? 1 : raised.front();
        first = false;
        return pick;
    });
    ASSERT_EQ(g.ui().CurrentFrameIndex(), UIManager::kLostFrame);
    GameObject& screen = g.ui().FrameControllers[UIManager::kLostFrame]->gameObject();
    const UIPanel& panel = *screen.GetComponent<UIPanel>();
    // NextDecision returns in the frame the screen came: it is still drawn above its place, undimmed.
    EXPECT_LT(panel.drawOffset.y, 0.0f);
    const float early = panel.background.a;
    g.Frames(60);
    EXPECT_EQ(panel.drawOffset, Vec2{});
    EXPECT_GT(panel.background.a, early);
}

TEST(Feedback, WithTheSoundSwitchOffNoCueIsHeard) {
    FedGame g(Level(1));
    g.ui().SoundEnabled = false;
    g.PlayOut();
    g.Frames(200);
    EXPECT_TRUE(g.sounds->cues.empty());
}

// A huge crowd's surplus is freed at the next level's creation; nothing the feedback holds (the
// king's covered label, the words, the sparks) may point at a freed soldier afterwards.
TEST(Feedback, APoolCutBackAtTheNextLevelLeavesTheFeedbackNothingOfItsSoldiers) {
    FedGame g(Level(1));
    g.game.NextDecision();
    for (int i = 0; i < 5; ++i) g.crowd().MultiplyResultCharacterActivitation(3, WhoEnum::bluePlayer);
    ASSERT_GT(g.crowd().CurrentBlueCharacters().size(), CharacterController::kPoolHighWater);
    g.Frames(40);  // crowned and counted
    ASSERT_GT(g.feedback->Counts().Shown(WhoEnum::bluePlayer), 0);
    g.ui().RestartLevelButtonCliced();
    g.Frames(2);
    EXPECT_GT(g.crowd().ReleasedCharacters(), 0u);
    ASSERT_EQ(g.tile(1).SpecialHexagonStatus(), SpecialHexagonStatusEnum::x2);
    g.game.NextDecision();
    ASSERT_TRUE(g.game.Tap(1));
    g.Frames(120);
    EXPECT_EQ(g.feedback->Counts().Shown(WhoEnum::bluePlayer), 60) << "the new crowd is counted";
}

}  // namespace
}  // namespace hexfront
