/*
 * Runs special-tile effects in a real scene without a display and checks what they leave behind:
 * the feedback fired, the size of the blue crowd and the state of the tiles. Effects are started
 * directly through GameManager, then the engine's clock is run by hand, because much of what is
 * checked comes up to about a second later. Two recorders write sounds and haptics into one list,
 * so their order relative to each other is kept. The last tests cover the feedback switches and
 * the scripted player, whose games must repeat exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/player/HeadlessGame.h"
#include "app/player/Player.h"
#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "board/WrapperHexagonController.h"
#include "crowd/CharacterController.h"
#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/ParticleEffect.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace hexfront {
namespace {

// Sounds and haptics, in the order they fire, as "sound X" and "haptic Y".
struct Feedback : AudioOutput, HapticOutput {
    // Must be set before the first Play, which writes through it unchecked; the list belongs to
    // Outputs.
    std::vector<std::string>* out = nullptr;
    void Play(const Sound& s) override { out->push_back("sound " + s.name); }
    void Play(HapticKind k) override { out->push_back(std::string("haptic ") + ToString(k)); }
};

struct Outputs {
    std::vector<std::string> fired;
    // The engine takes ownership of each recorder, so two are made, and both append to the same
    // list. Clearing that list between steps is fine, since the recorders point at the vector
    // itself and not at its elements.
    void Attach(Engine& engine) {
        auto audio = std::make_unique<Feedback>();
        audio->out = &fired;
        auto haptics = std::make_unique<Feedback>();
        haptics->out = &fired;
        engine.services().SetAudio(std::move(audio));
        engine.services().SetHaptics(std::move(haptics));
    }
};

// Six mystery boxes on stage 0, each able to become any kind, and one tnt tile with its dynamite.
const char* kBoxes = R"({"ListWrapperHexagon":[{"NumbersOfEnemies":6,"NumbersOfEnemiesAtCheckpoints":2,
  "typesOfHexagon":[
   {"Row":2,"Column":0,"HexagonStatusArrayNumber":4,"SpecialHexagonStatusInfo":2,"SecondSpecialHexagonRow":4,"SecondSpecialHexagonColumn":0},
   {"Row":2,"Column":1,"HexagonStatusArrayNumber":4,"SpecialHexagonStatusInfo":2,"SecondSpecialHexagonRow":4,"SecondSpecialHexagonColumn":1},
   {"Row":2,"Column":2,"HexagonStatusArrayNumber":4,"SpecialHexagonStatusInfo":2,"SecondSpecialHexagonRow":4,"SecondSpecialHexagonColumn":2},
   {"Row":2,"Column":3,"HexagonStatusArrayNumber":4,"SpecialHexagonStatusInfo":2,"SecondSpecialHexagonRow":4,"SecondSpecialHexagonColumn":3},
   {"Row":2,"Column":4,"HexagonStatusArrayNumber":4,"SpecialHexagonStatusInfo":2,"SecondSpecialHexagonRow":4,"SecondSpecialHexagonColumn":4},
   {"Row":3,"Column":0,"HexagonStatusArrayNumber":4,"SpecialHexagonStatusInfo":2,"SecondSpecialHexagonRow":5,"SecondSpecialHexagonColumn":0},
   {"Row":5,"Column":2,"HexagonStatusArrayNumber":6,"SecondSpecialHexagonRow":6,"SecondSpecialHexagonColumn":2},
   {"Row":6,"Column":4,"HexagonStatusArrayNumber":5,"SpecialHexagonStatusInfo":4},
   {"Row":6,"Column":0,"HexagonStatusArrayNumber":7,"SpecialHexagonStatusInfo":3}]}]})";

// Builds a game on the boxes layout for each test. The references reach into the scene that game
// owns, so game has to stay declared above them.
struct Effects : ::testing::Test {
    static GameSetup BoxesSetup() {
        GameSetup s;
        s.layoutText = kBoxes;
        return s;
    }
    HeadlessGame game{BoxesSetup()};
    GameManager& gm = *game.scene().gameManager;
    HexagonController& board = *game.scene().hexagonController;
    UIManager& ui = *game.scene().uiManager;
    Outputs outputs;
    void SetUp() override { outputs.Attach(game.engine()); }
    // Looks the tile up afresh on each call, so it also finds the right one after a level is
    // rebuilt. In the rows used here the index is 5 * Row - 2 + Column: the box at row 2, column 0
    // is tile 8, and the tnt tile at row 5, column 2 is tile 25.
    Hexagon* Tile(int i) { return board.CurrentStage()->hexagons[static_cast<std::size_t>(i)]; }
    int Blue() { return static_cast<int>(game.scene().characterController->CurrentBlueCharacters().size()); }
};

TEST_F(Effects, EachKindActsOnTheClaimingSideWithItsSoundAndHaptics) {
    struct Case {
        const char* what;
        SpecialHexagonStatusEnum kind;
        int tile;
        bool sound;
        bool haptic;
        std::vector<std::string> fired;  // after 1.1 s
    };
    using K = SpecialHexagonStatusEnum;
    // The cases share one game and run in this order, so a new row starts from whatever the
    // earlier ones left. The lists are compared whole: an extra, missing or reordered entry fails.
    // With one switch off, the other channel's entries must still come, as x2 without sound still
    // gives its haptic warning.
    const std::vector<Case> cases{
        {"x2", K::x2, 3, true, true, {"sound X2SFX", "haptic warning"}},
        {"x3", K::x3, 3, true, true, {"sound X3SFX", "haptic failure"}},
        {"lejyoner", K::lejyoner, 32, true, true, {"sound X1SFX", "haptic heavy impact", "haptic success"}},
        {"subtract", K::subtract, 28, true, true, {"sound SubstackSFX", "haptic soft impact"}},
        {"tnt", K::tnt, 25, true, true, {"sound BoomSFX", "haptic failure"}},
        {"x2 with sound off", K::x2, 3, false, true, {"haptic warning"}},
        {"lejyoner with haptics off", K::lejyoner, 32, true, false, {"sound X1SFX"}},
        {"plain tile", K::none, 3, true, true, {}},
    };
    for (const Case& c : cases) {
        ui.SoundEnabled = c.sound;
        ui.HapticEnabled = c.haptic;
        outputs.fired.clear();
        gm.RunQueueEditor(c.kind, WhoEnum::bluePlayer, Tile(c.tile));
        game.engine().RunSeconds(1.1);
        EXPECT_EQ(outputs.fired, c.fired) << c.what;
    }
    ui.SoundEnabled = ui.HapticEnabled = true;
    EXPECT_GT(game.scene().gameManager->TNTFX->plays, 0);
    // Row 6, column 2 by the index rule, which is tile 30: the second position that the layout
    // gives the tnt tile.
    EXPECT_EQ(gm.CurrentHavingDynamiteHexagon(), Tile(5 * 6 - 2 + 2));
}

TEST_F(Effects, MultipliersGrowTheCrowdASecondLaterAndAFightDropsOnlyTheDoubleSound) {
    const int before = Blue();
    gm.RunQueueEditor(SpecialHexagonStatusEnum::x2, WhoEnum::bluePlayer, Tile(3));
    game.engine().RunSeconds(0.5);
    EXPECT_EQ(Blue(), before);
    // Called at 0.5 s, while the doubling is still pending. The next 0.6 s brings the total to 1.1
    // s, by which time the crowd must have doubled although the sound was dropped.
    gm.FightHasBegunOnTheHexagonController();  // stops the game controller's routines
    outputs.fired.clear();
    game.engine().RunSeconds(0.6);
    EXPECT_EQ(Blue(), 2 * before);
    EXPECT_EQ(std::count(outputs.fired.begin(), outputs.fired.end(), "sound X2SFX"), 0);

    gm.RunQueueEditor(SpecialHexagonStatusEnum::x3, WhoEnum::bluePlayer, Tile(3));
    // No time passes between the effect and the fight, so the sound counted below can only have
    // come after the fight began.
    gm.FightHasBegunOnTheHexagonController();
    outputs.fired.clear();
    game.engine().RunSeconds(1.1);
    EXPECT_EQ(std::count(outputs.fired.begin(), outputs.fired.end(), "sound X3SFX"), 1)
        << "the triple's sound is a delayed call that a fight does not cancel";
}

// Reveals the six boxes, tiles 8 to 13, one after another. Five kinds are dealt from a shuffled
// list, so the sixth box needs a new list.
TEST_F(Effects, MysteryBoxesDrawEveryKindOnceAndASixthRevealDrawsFromAFreshShuffle) {
    const std::vector<int> firstPlace{1, 2, 5, 6, 7};  // the order before the shuffle
    std::vector<int> drawn;
    for (int tile : {8, 9, 10, 11, 12, 13}) {
        gm.RunQueueEditor(SpecialHexagonStatusEnum::cucumber, WhoEnum::bluePlayer, Tile(tile));
        // Read right after the reveal, before the next one replaces the number.
        drawn.push_back(gm.RandomHexagonStatusArrayNumber());
        EXPECT_EQ(Tile(tile)->SpecialHexagonStatus(),
                  static_cast<SpecialHexagonStatusEnum>(gm.RandomHexagonStatusArrayNumber()));
        EXPECT_FALSE(Tile(tile)->MysteryBox() && Tile(tile)->MysteryBox()->activeSelf());
        game.engine().RunSeconds(0.6);
    }
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.begin() + 5), std::set<int>(firstPlace.begin(), firstPlace.end()));
    // The shuffle moves each element off its starting place, so the first kind drawn is never 1,
    // the second never 2, and so on.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NE(drawn[i], firstPlace[i]) << i;
    EXPECT_TRUE(std::count(firstPlace.begin(), firstPlace.end(), drawn[5]) == 1) << drawn[5];
    // The sixth reveal took one kind from a fresh list of five, which leaves four.
    EXPECT_EQ(board.CurrentStageRandomBoxesList().size(), 4u);
}

TEST_F(Effects, ARevealFollowUpFromALevelRestartedMeanwhileDoesNothing) {
    gm.RunQueueEditor(SpecialHexagonStatusEnum::cucumber, WhoEnum::bluePlayer, Tile(8));
    // Kept from before the restart just for the failure message, to show which kind's follow-up
    // would have run.
    const SpecialHexagonStatusEnum revealed = Tile(8)->SpecialHexagonStatus();
    gm.RestartLevel();
    ui.RestartLevelButtonCliced();  // the level is built anew before the follow-up is due
    // Cleared after the rebuild, so feedback from the restart itself does not count; the blue
    // crowd is likewise counted on the new level. Tile 8 below is therefore the rebuilt tile,
    // which must still be an unopened box.
    outputs.fired.clear();
    const int blue = Blue();
    game.engine().RunSeconds(1.2);
    EXPECT_EQ(Tile(8)->SpecialHexagonStatus(), SpecialHexagonStatusEnum::cucumber) << ToString(revealed);
    EXPECT_EQ(Blue(), blue);
    EXPECT_TRUE(outputs.fired.empty());
}

TEST(Settings, SwitchedOffFeedbackIsSkippedButTheSwitchClickAlwaysSounds) {
    Engine engine;
    GameScene scene = BuildGameScene(engine);
    // Runs a frame before the recorders are attached, so start-up feedback stays out of the list.
    engine.StepFrame();
    Outputs outputs;
    outputs.Attach(engine);
    UIManager& ui = *scene.uiManager;
    ui.SoundButtonCliced(ui.SFXButtonImage);   // sound off, with its click
    ui.HapticButtonCliced(ui.HapticButtonImage);  // haptics off, with its click
    scene.gameManager->HexagonRaisedSFXPlay();
    scene.gameManager->CheckPointFightStarted();
    ui.SoundButtonCliced(ui.SFXButtonImage);   // sound on again
    scene.gameManager->HexagonRaisedSFXPlay();
    // Three clicks for three switch presses, including the one that turns sound off. The raise and
    // the checkpoint fight between them leave nothing, and the last raise sounds again.
    EXPECT_EQ(outputs.fired, (std::vector<std::string>{"sound ClickUISFX", "sound ClickUISFX",
                                                       "sound ClickUISFX", "sound StoneSideSFX"}));
}

// The first two moves are fixed as tiles 1 and 4, and the random policy picks the rest from the
// seed. The hash is 64 characters because SHA-256 is 32 bytes written in hex.
TEST(HeadlessPlayer, TheSameSeedAndChoicesGiveTheSameTraceTwice) {
    GameSetup setup;
    setup.level = 3;
    setup.seed = 11;
    std::string problem;
    const GameOutcome a = PlayGame(setup, {1, 4}, PlayerPolicy::Random, problem);
    const GameOutcome b = PlayGame(setup, {1, 4}, PlayerPolicy::Random, problem);
    EXPECT_TRUE(problem.empty()) << problem;
    EXPECT_EQ(a.traceSha256.size(), 64u);
    EXPECT_EQ(a.traceSha256, b.traceSha256);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(OutcomeJson(a).dump(), OutcomeJson(b).dump());
    ASSERT_GE(a.decisions.size(), 2u);
    EXPECT_EQ(a.decisions[0].chosen, 1);
    EXPECT_EQ(a.decisions[1].chosen, 4);
}

TEST(HeadlessPlayer, AChoiceTheGameCannotTakeIsReportedWithTheTilesItCould) {
    std::string problem;
    // The outcome is ignored, since the message is what matters: it must name the refused tile,
    // the move number and the tiles open at that point.
    PlayGame(GameSetup{}, {30}, PlayerPolicy::First, problem);
    EXPECT_NE(problem.find("tile 30 cannot be tapped at move 1"), std::string::npos) << problem;
    EXPECT_NE(problem.find("0, 1, 2"), std::string::npos) << problem;
}

}  // namespace
}  // namespace hexfront
