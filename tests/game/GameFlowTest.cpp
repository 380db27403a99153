/*
 * Runs whole games without a display and checks what comes out of them: the screen shown, the
 * calls in the event log, the stored numbers, the sounds and the state of board and crowd. `Game`
 * wraps a HeadlessGame and writes these outputs into lists, which a test clears just before the
 * step it wants to look at. Time moves only when a test steps the engine or lets HeadlessGame play
 * on, so waits are exact. Wins and losses come either from real taps or from raising the
 * controllers' WinAction and FailAction by hand, which makes double and late reports possible. Two
 * tests build an Engine themselves, because they must act before the scene exists.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/player/HeadlessGame.h"
#include "board/Hexagon.h"
#include "board/HexagonController.h"
#include "board/WrapperHexagonController.h"
#include "crowd/Character.h"
#include "crowd/CharacterController.h"
#include "game/GameManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/NavMeshAgent.h"
#include "platform/ParticleEffect.h"
#include "platform/Utf8.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "ui/FrameController.h"
#include "scene/GameScene.h"
#include "ui/ProgressBarCheckPoint.h"
#include "ui/ProgressBarController.h"
#include "ui/SaveNotice.h"
#include "ui/UIManager.h"

namespace hexfront {
namespace {

using nlohmann::json;

// A real game, headless, with everything it sends and shows written down.
struct Game {
    // The recorders are hooked on after HeadlessGame has built its scene, so whatever is sent or
    // shown during that build is not in the lists. The callbacks hold `this` and a reference to
    // `sounds`, so a Game has to stay where it was made.
    explicit Game(GameSetup setup = {}) : game(setup) {
        engine().services().eventLog().listeners.push_back([this](const json& line) {
            std::string call = line.value("call", "");
            if (line.contains("name")) call += " " + line["name"].get<std::string>();
            if (line.contains("level")) call += " " + std::to_string(line["level"].get<int>());
            if (line.contains("status")) call += " " + line["status"].get<std::string>();
            // Only the fields a line carries are joined, in the fixed order call, name, level,
            // status: call "ProgressionEvent", name "Level00001" and status "complete" become
            // "ProgressionEvent Level00001 complete", while a line with only call and level
            // becomes "LevelCompleted 1". The number in `value` goes to its own list, so the text
            // can be compared exactly.
            calls.push_back(call);
            if (line.contains("value")) values.push_back(line["value"].get<float>());
        });
        scene().uiManager->FrameShownAction.Add(this, "screens", [this](int index) { screens.push_back(index); });
        sounds.clear();
        engine().services().SetAudio(std::make_unique<Recorder>(sounds));
    }

    // Takes the place of the real audio output and keeps just the name of each sound, in the order
    // played. It writes into a list owned by Game, because the engine's services own the recorder
    // itself.
    struct Recorder : AudioOutput {
        explicit Recorder(std::vector<std::string>& to) : to_(to) {}
        void Play(const Sound& s) override { to_.push_back(s.name); }
        std::vector<std::string>& to_;
    };

    Engine& engine() { return game.engine(); }
    GameScene& scene() { return game.scene(); }
    GameManager& gm() { return *scene().gameManager; }
    UIManager& ui() { return *scene().uiManager; }
    HexagonController& board() { return *scene().hexagonController; }
    CharacterController& crowd() { return *scene().characterController; }
    IntStore& store() { return engine().services().store(); }
    int Blue() { return static_cast<int>(crowd().CurrentBlueCharacters().size()); }

    // Taps the first raised tile at every move until the game is over.
    void PlayFirstLine() {
        while (true) {
            std::vector<int> tiles = game.NextDecision();
            // An empty list is the only way out of the loop: it means no further tap will be
            // taken, whether the level was won or lost.
            if (tiles.empty()) return;
            game.Tap(tiles.front());
        }
    }
    int Count(const std::vector<std::string>& list, const std::string& what) {
        return static_cast<int>(std::count(list.begin(), list.end(), what));
    }

    HeadlessGame game;
    std::vector<std::string> calls;
    std::vector<float> values;
    std::vector<int> screens;
    std::vector<std::string> sounds;
};

// One stage, an x2 right in front of the blue base, and a small red crowd.
const char* kOneStage = R"({"ListWrapperHexagon":[{"NumbersOfEnemies":6,"NumbersOfEnemiesAtCheckpoints":2,
  "typesOfHexagon":[{"Row":0,"Column":1,"HexagonStatusArrayNumber":1}]}]})";

// Neither stage has special tiles and both have the same numbers, so a test of the stage change
// depends on nothing but the change.
const char* kTwoStages = R"({"ListWrapperHexagon":[
  {"NumbersOfEnemies":6,"NumbersOfEnemiesAtCheckpoints":2,"typesOfHexagon":[]},
  {"NumbersOfEnemies":6,"NumbersOfEnemiesAtCheckpoints":2,"typesOfHexagon":[]}]})";

// The text is used whatever the level number is, so a small layout can be played as level 1 or as
// level 2147483647.
GameSetup WithText(const char* text, int level = 1) {
    GameSetup setup;
    setup.level = level;
    setup.layoutText = text;
    return setup;
}

// Levels count from 1 and layouts from 0, so level 1 goes with layout 0. The missing keys show
// that starting a game stores neither coins nor level; they are written when the player moves on.
TEST(GameStart, AFirstRunStartsLevelOneOnTheStartScreenWithThirtyBlueSoldiers) {
    GameSetup setup;
    setup.firstRun = true;
    Game g(setup);
    EXPECT_EQ(g.gm().LevelTextOfNumber(), 1);
    EXPECT_EQ(g.gm().LevelDataCount(), 0);
    EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kStartFrame);
    EXPECT_TRUE(g.ui().OneClickable);
    EXPECT_EQ(g.Blue(), 30);
    EXPECT_FALSE(g.store().HasKey("CoinCount"));
    EXPECT_FALSE(g.store().HasKey("levelTextOfNumber"));
    EXPECT_EQ(g.ui().CurrentActivateProgressBar(), g.ui().ProgressBarControllers[0]);
    EXPECT_EQ(g.ui().CurrentActivateProgressBar()->InitalCheckPoint->LevelIndexText->text, "1");
    EXPECT_EQ(g.scene().characterController->MainCamera, g.scene().camera);
    EXPECT_EQ(g.ui().MainCamera, g.scene().camera);
}

// The "Tap to play" tap starts the game and nothing else, even when it lands on a raised tile.
TEST(ScreenTaps, TheTapThatLeavesTheStartScreenClaimsNoTile) {
    Game g(WithText(kOneStage));
    g.engine().RunSeconds(0.6);  // the first tiles have risen under the start screen
    ASSERT_EQ(g.ui().CurrentFrameIndex(), UIManager::kStartFrame);
    // Tap returns whether the tile was claimed. The tile has already risen, so the refusal comes
    // from the start screen and not from a tile that is still down.
    EXPECT_FALSE(g.game.Tap(1));
    EXPECT_EQ(g.board().CurrentStage()->hexagons[1]->HexagonStatus(), HexagonStatusEnum::none);
    // The screen change needs a moment of game time; after it the very same tile can be claimed,
    // which shows that the first tap left nothing behind.
    g.engine().RunSeconds(0.2);
    EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kPlayFrame);
    EXPECT_TRUE(g.game.Tap(1)) << "the next tap plays";
}

// Screens over the board keep their taps from it; the play screen lets a tap on a raised tile
// through, except where one of its buttons lies over the tile.
TEST(ScreenTaps, OnlyThePlayScreenLetsATapOnARaisedTileClaimIt) {
    for (int screen : {UIManager::kStartFrame, UIManager::kSettingsFrame, UIManager::kWonFrame,
                       UIManager::kLostFrame, UIManager::kPlayFrame}) {
        SCOPED_TRACE(screen);
        Game g(WithText(kOneStage));
        // The tile is asked for before the screen is forced, so a raised tile is waiting under
        // every screen and only the screen decides about the tap. Each screen gets a fresh game,
        // since a claimed tile would spoil the next round.
        const int tile = g.game.NextDecision().front();
        g.ui().ChangeFrame(screen);
        const bool claimed = g.game.Tap(tile);
        EXPECT_EQ(claimed, screen == UIManager::kPlayFrame);
        EXPECT_EQ(g.board().CurrentStage()->hexagons[static_cast<std::size_t>(tile)]->HexagonStatus(),
                  claimed ? HexagonStatusEnum::blue : HexagonStatusEnum::none);
    }

    Game g(WithText(kOneStage));
    const int tile = g.game.NextDecision().front();
    const Hexagon& hexagon = *g.board().CurrentStage()->hexagons[static_cast<std::size_t>(tile)];
    // The middle of the collider's upper face: centre plus half the height, scaled by the tile's
    // own y scale, added to the tile's position. Its place on the screen is where the button is
    // put, so it has to match the point that Tap aims at; if that point moves, the button no
    // longer covers it and the test fails.
    const Vec3 top = hexagon.gameObject().WorldPosition() +
                     Vec3{0.0f, (Hexagon::kColliderCenter.y + Hexagon::kColliderSize.y * 0.5f) *
                                    hexagon.gameObject().localScale().y, 0.0f};
    const Vec3 pixel = g.scene().camera->WorldToScreenPoint(top);
    g.scene().screens.playSettingsButton->gameObject().SetLocalPosition({pixel.x, pixel.y, 0.0f});
    EXPECT_FALSE(g.game.Tap(tile)) << "the button over the tile takes the tap";
    EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kSettingsFrame);
    EXPECT_EQ(hexagon.HexagonStatus(), HexagonStatusEnum::none);
}

TEST(GameFlow, LevelOneIsWonAndPaidAndTheNextLevelButtonStoresEverything) {
    GameSetup setup;
    setup.firstRun = true;
    Game g(setup);
    // Drops what the start of the level sent, so the list compared below holds only the calls of
    // the win.
    g.calls.clear();
    g.PlayFirstLine();
    ASSERT_TRUE(g.gm().LevelEnded());
    // Counted before the coins fly, because every survivor is worth one coin. The check for more
    // than zero keeps the coin comparisons below from passing on an empty crowd.
    const int survivors = g.Blue();
    ASSERT_GT(survivors, 0);
    // Coins land one by one; the won screen follows 2 s after the win.
    g.game.Finish({});
    EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kWonFrame);
    EXPECT_EQ(std::count(g.screens.begin(), g.screens.end(), UIManager::kWonFrame), 1);
    EXPECT_EQ(g.ui().NumberOfCoin, survivors);
    EXPECT_EQ(g.ui().CurrentFrame()->SecondCointText->text, std::to_string(survivors));
    // The two numbers differ on purpose: the progression event carries the level, 00001, and the
    // design event the layout, 00000.
    EXPECT_EQ(g.calls, (std::vector<std::string>{"ProgressionEvent Level00001 complete",
                                                 "LevelCompleted 1",
                                                 "DesignEvent Json Level:00000:CharacterCount"}));
    // Only the CharacterCount event carries a value, the number of survivors. A float holds such
    // small whole numbers exactly, so plain equality is enough.
    ASSERT_EQ(g.values.size(), 1u);
    EXPECT_EQ(g.values[0], static_cast<float>(survivors));
    EXPECT_FALSE(g.store().HasKey("CoinCount")) << "coins are stored only when the player moves on";

    g.calls.clear();
    // The write counter is read just before the button, so the difference counts this one click. A
    // second write would mean that an interruption between the two could store the new level
    // without its coins.
    const std::size_t writesBefore = g.store().writes();
    g.ui().NextLevelButtonClicked();
    EXPECT_EQ(g.store().writes(), writesBefore + 1) << "level, layout and coins land in one write";
    EXPECT_EQ(g.store().GetInt("levelTextOfNumber"), 2);
    EXPECT_EQ(g.store().GetInt("LevelDataCount"), 1);
    EXPECT_EQ(g.store().GetInt("CoinCount"), survivors);
    EXPECT_EQ(g.store().GetInt("IsSoundEnabled"), 1);
    EXPECT_EQ(g.store().GetInt("IsHapticEnabled"), 1);
    EXPECT_EQ(g.calls, (std::vector<std::string>{"ProgressionEvent Level00002 start",
                                                 "LevelStarted 2", "DesignEvent Json Level:00001"}));
    EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kPlayFrame);
    EXPECT_EQ(g.ui().NumberOfCoin, survivors);
    // The next level starts from the opening view and with a full crowd of 30, however many
    // soldiers survived the last one.
    EXPECT_EQ(g.scene().camera->gameObject().WorldPosition(), (Vec3{0.0f, 13.6f, -6.0f}));
    EXPECT_EQ(g.Blue(), 30);
}

TEST(GameFlow, LevelCreationSendsItsCallsFirstAndInOrder) {
    // `Game` would listen too late here, as the calls of interest are sent while the scene is
    // built. The listener therefore goes on a bare engine before BuildGameScene.
    Engine engine;
    std::vector<std::string> calls;
    engine.services().eventLog().listeners.push_back(
        [&](const json& l) { calls.push_back(l.value("call", "") + " " + l.value("name", "")); });
    BuildGameScene(engine);
    engine.StepFrame();
    // This listener joins call and name with a space even when there is no name, hence the
    // trailing space in "Initialize " and "LevelStarted ".
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize ", "ProgressionEvent Level00001",
                                               "LevelStarted ", "DesignEvent Json Level:00000"}));
}

// Each level is reached in two ways: by the next level button from the level before (14 to 15, for
// example) and by starting on it directly. Both must give the same layout, or a player who closes
// the game would come back to a different board.
TEST(GameFlow, LevelsFromFifteenOnDrawTheirLayoutTheSameWayOnEveryStart) {
    for (int level : {15, 16, 27}) {
        GameSetup setup;
        setup.level = level - 1;
        Game advanced(setup);
        advanced.ui().NextLevelButtonClicked();
        const int layout = advanced.gm().LevelDataCount();
        EXPECT_GE(layout, 1) << level;
        EXPECT_LE(layout, 12) << level;
        EXPECT_EQ(advanced.store().GetInt("LevelDataCount"), layout) << level;
        EXPECT_EQ(advanced.gm().LevelTextOfNumber(), level);
        // Two different seeds must agree with the layout found above, so the draw may not depend
        // on the seed of the game.
        for (int seed : {0, 99}) {
            GameSetup again;
            again.level = level;
            again.seed = seed;
            Game restarted(again);
            EXPECT_EQ(restarted.gm().LevelDataCount(), layout) << level << " seed " << seed;
        }
    }
}

TEST(GameFlow, ALostLevelShowsTheLostScreenOnceAndTheRestartButtonBuildsItAgain) {
    Game g(WithText(kOneStage));
    g.game.Tap(g.game.NextDecision().front());
    g.calls.clear();
    // Cleared after the first tap, so the start screen and the play screen do not count and the
    // list can be compared with a single lost screen.
    g.screens.clear();
    // Both controllers report the loss, one of them twice.
    g.crowd().FailAction.Raise();
    g.board().FailAction.Raise();
    g.crowd().FailAction.Raise();
    EXPECT_EQ(g.screens, (std::vector<int>{UIManager::kLostFrame}));
    EXPECT_EQ(g.calls, (std::vector<std::string>{"ProgressionEvent Level00001 fail", "LevelFailed 1",
                                                 "DesignEvent Json Level:00000"}));
    EXPECT_EQ(g.Count(g.sounds, "DefeatSFX"), 1);
    EXPECT_TRUE(g.board().IsFail);
    // A win reported after the loss changes nothing.
    g.crowd().WinAction.Raise();
    // Longer than the 2 s between a win and the won screen, so a win that was wrongly accepted
    // would show by now.
    g.engine().RunSeconds(3.0);
    EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kLostFrame);

    g.calls.clear();
    // Moves the camera well away from its start, so the check after the restart proves that the
    // restart puts it back at z = -6.
    g.scene().camera->gameObject().SetWorldPosition({0.0f, 13.6f, 30.0f});
    g.ui().RestartLevelButtonCliced();
    EXPECT_EQ(g.calls, (std::vector<std::string>{"ProgressionEvent Level00001 start",
                                                 "LevelStarted 1", "DesignEvent Json Level:00000"}));
    EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kPlayFrame);
    EXPECT_FALSE(g.board().IsFail);
    EXPECT_EQ(g.Blue(), 30);
    EXPECT_EQ(g.scene().camera->gameObject().WorldPosition(), (Vec3{0.0f, 13.6f, -6.0f}));
    const ProgressBarController& bar = *g.ui().CurrentActivateProgressBar();
    EXPECT_EQ(bar.ProgressBarCheckPoints[0]->Image->sprite, bar.EmptyCheckPointSprite)
        << "after a restart no stage is marked until the first stage change";
    EXPECT_FALSE(g.store().HasKey("CoinCount"));
    // The level plays again and can be lost again.
    g.screens.clear();
    // The guard that ignores repeated reports has to be lifted by the restart; if it stayed, this
    // second loss would show no screen.
    g.crowd().FailAction.Raise();
    EXPECT_EQ(g.screens, (std::vector<int>{UIManager::kLostFrame}));
}

TEST(GameFlow, AStageIsWonOnceWhicheverControllerReportsIt) {
    Game g(WithText(kOneStage));
    g.game.Tap(g.game.NextDecision().front());
    g.calls.clear();
    // The first report decides the stage. The two further wins and the loss after them must add no
    // call, coin, sound or screen.
    g.board().WinAction.Raise();
    g.crowd().WinAction.Raise();
    g.board().WinAction.Raise();
    g.crowd().FailAction.Raise();
    // Leaves time for the coins to land and for the won screen, which comes 2 s after the win.
    g.engine().RunSeconds(4.0);
    const int blue = g.Blue();
    EXPECT_EQ(g.calls, (std::vector<std::string>{"ProgressionEvent Level00001 complete",
                                                 "LevelCompleted 1",
                                                 "DesignEvent Json Level:00000:CharacterCount"}));
    EXPECT_EQ(g.ui().NumberOfCoin, blue);
    // One coin object for each soldier still standing, but a single CoinAddSFX for all of them
    // together.
    EXPECT_EQ(static_cast<int>(g.ui().InstantiatedCoins().size()), blue);
    EXPECT_EQ(g.Count(g.sounds, "CoinAddSFX"), 1);
    EXPECT_EQ(g.Count(g.sounds, "VictorySFX"), 1);
    EXPECT_EQ(std::count(g.screens.begin(), g.screens.end(), UIManager::kWonFrame), 1);
    EXPECT_EQ(std::count(g.screens.begin(), g.screens.end(), UIManager::kLostFrame), 0);
}

// The win is raised by hand 1 s into the stage, and every later time is counted from it: the door
// is checked at 0.6 s, the old stage at 4.6 s and the new one at 5.1 s, which puts the change at 5
// s from both sides.
TEST(StageProgression, WinningAStageOpensTheDoorGlidesOnceAndMakesTheNextStageCurrentAfterFiveSeconds) {
    Game g(WithText(kTwoStages));
    g.game.Tap(g.game.NextDecision().front());
    GameObject& camera = g.scene().camera->gameObject();
    GameObject* door = g.board().IronDoor();
    ASSERT_NE(door, nullptr);
    const float doorHeight = door->localScale().y;
    g.engine().RunSeconds(1.0);
    g.crowd().WinAction.Raise();
    g.board().WinAction.Raise();  // a second report of the same stage
    EXPECT_EQ(g.Count(g.sounds, "CastleDoorSFX"), 1);
    g.engine().RunSeconds(0.6);
    // By 0.6 s the door has reached its open height, and the exact comparison requires it to stop
    // on 0.5 itself. The height it started from is only there for the failure message.
    EXPECT_EQ(door->localScale().y, 0.5f) << "from " << doorHeight;
    g.engine().RunSeconds(4.0);
    EXPECT_EQ(g.board().CurrentWrapperHexagon(), 0) << "the old stage stays current for 5 s";
    g.engine().RunSeconds(0.5);
    EXPECT_EQ(g.board().CurrentWrapperHexagon(), 1);
    // The camera starts at z = -6, and -6 + 24 = 18. Had the second report started another glide,
    // it would end at 42.
    EXPECT_FLOAT_EQ(camera.WorldPosition().z, 18.0f) << "one glide of 24 units";
    for (Character* soldier : g.crowd().CurrentBlueCharacters()) EXPECT_EQ(soldier->agent->speed, 3.0f);
    const ProgressBarController& bar = *g.ui().CurrentActivateProgressBar();
    EXPECT_EQ(bar.ProgressBarCheckPoints[0]->Image->sprite, bar.PassedCheckPointSprite);
    EXPECT_EQ(bar.ProgressBarCheckPoints[1]->Image->sprite, bar.CurrentCheckPointSprite);
    EXPECT_EQ(bar.ProgressBarCheckPoints[1]->markRect->size.x, 100.0f);

    // The last stage: the camera stays, the bar shows every stage passed.
    g.crowd().WinAction.Raise();
    // Past the 5 s of a stage change, so a glide or change wrongly begun after the last stage
    // would be over and visible: z would be 42 instead of 18.
    g.engine().RunSeconds(5.5);
    EXPECT_FLOAT_EQ(camera.WorldPosition().z, 18.0f);
    EXPECT_EQ(bar.ProgressBarCheckPoints[1]->Image->sprite, bar.PassedCheckPointSprite);
    EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kWonFrame);
}

TEST(StageProgression, ACrowdWipedOutOnItsWayToTheNextStageLosesAtOnce) {
    Game g(WithText(kTwoStages));
    g.game.Tap(g.game.NextDecision().front());
    g.engine().RunSeconds(1.0);
    g.crowd().WinAction.Raise();
    // One second into the 5 s walk: the first stage is won but still the current one, which is the
    // state this test is about.
    g.engine().RunSeconds(1.0);
    // A late report that the won stage's blue base was taken changes nothing.
    g.board().FailAction.Raise();
    EXPECT_EQ(g.Count(g.sounds, "DefeatSFX"), 0);
    // Caught by a blast while walking on, the last soldier king included.
    g.screens.clear();
    // A copy, not a reference: each blast takes a soldier out of the crowd's own list, which must
    // not change under the loop.
    const std::vector<Character*> blue = g.crowd().CurrentBlueCharacters();
    for (Character* soldier : blue) {
        // With the king's mark taken off, he is an ordinary soldier to the blast, so the crowd can
        // really go down to zero.
        soldier->ThisIsKing = false;
        g.crowd().BoomCollisionDetected(soldier);
    }
    ASSERT_EQ(g.Blue(), 0);
    // No frame is run between the last blast and this check, so the loss has to be reported within
    // the blast call itself.
    EXPECT_EQ(g.screens, (std::vector<int>{UIManager::kLostFrame}));
    EXPECT_TRUE(g.board().IsFail);
    EXPECT_EQ(g.Count(g.sounds, "DefeatSFX"), 1);
    // The next stage never becomes current and no tap is taken: the player restarts.
    g.engine().RunSeconds(6.0);
    EXPECT_EQ(g.board().CurrentWrapperHexagon(), 0);
    EXPECT_TRUE(g.game.NextDecision().empty());
    EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kLostFrame);
}

TEST(LevelText, ALevelThatCannotBeBuiltIsExplainedOnScreenAndInTheLogAndNothingIsBuilt) {
    Game g(WithText(R"({"ListWrapperHexagon":[{"NumbersOfEnemies":6,
        "typesOfHexagon":[{"Row":2,"Column":40,"HexagonStatusArrayNumber":1}]}]})"));
    const std::string& problem = g.gm().LevelProblem();
    // The message names the text by its layout number, 0 for level 1, and then the path to the bad
    // entry, so whoever edits the level can find it. The entry is refused for its column, 40.
    EXPECT_NE(problem.find("JsonTexts/LevelData_0"), std::string::npos) << problem;
    EXPECT_NE(problem.find("ListWrapperHexagon[0].typesOfHexagon[0]"), std::string::npos) << problem;
    EXPECT_EQ(g.scene().screens.problemMessage->text, "Level 1 cannot be built");
    EXPECT_TRUE(g.board().ListWrapperHexagons().empty());
    EXPECT_EQ(g.Blue(), 0);
    // Asked again, it refuses again and says so in the log.
    g.ui().RestartLevelButtonCliced();
    EXPECT_NE(std::find(g.calls.begin(), g.calls.end(), "LevelCreateFailed 1"), g.calls.end());
    EXPECT_TRUE(g.board().ListWrapperHexagons().empty());
    // The game still answers: the settings screen opens and closes.
    g.ui().SettingsButtonClicked();
    EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kSettingsFrame);
    g.ui().ExitSettingsButtonCliced();
    // Closing the settings leads back to the screen they were opened from, here the start screen,
    // even though there is no board.
    EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kStartFrame);
}

TEST(LevelText, ABrokenNextLevelLeavesTheWonLevelInPlaceSoThePlayerCanMoveOn) {
    // Level 1 plays the shipped layout; level 2's text is broken.
    GameSetup setup;
    setup.level = 2;
    setup.layoutText = R"({"ListWrapperHexagon":[]})";
    // A list without stages is valid JSON but no level, so it has to be refused like any other
    // broken text.
    Game broken(setup);
    EXPECT_FALSE(broken.gm().LevelProblem().empty());

    Game g;
    g.PlayFirstLine();
    g.game.Finish({});
    ASSERT_EQ(g.ui().CurrentFrameIndex(), UIManager::kWonFrame);
    // The shipped texts minus layout 1.
    g.engine().services().SetResources(std::make_unique<MemoryTextResources>());
    g.ui().NextLevelButtonClicked();
    EXPECT_FALSE(g.gm().LevelProblem().empty());
    EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kWonFrame);
    EXPECT_FALSE(g.board().ListWrapperHexagons().empty());
    // The step to level 2 is stored although its board could not be built, so the win is not lost.
    // The old board and the won screen stay, because a new level may replace them only once its
    // text is accepted.
    EXPECT_EQ(g.store().GetInt("levelTextOfNumber"), 2);
}

TEST(LevelText, ALevelTextThatIsNotUtf8IsRefusedOnOneShortLineAndEveryMessageStaysUtf8) {
    // An ordinary string literal, since a raw one would keep the backslash and letters instead of
    // making the single byte 0xFF. The escape ends at the bracket, which is not a hex digit.
    Game g(WithText("{\"ListWrapperHexagon\": [\xFF]}"));
    std::vector<std::string> lines;
    g.engine().services().eventLog().listeners.push_back([&lines](const json& line) {
        lines.push_back(line.dump());  // the strict dump: throws on bytes that are not UTF-8
    });
    // Makes the refusal happen a second time, now with the strict listener in place; a stray byte
    // in the message would make its dump throw.
    g.ui().RestartLevelButtonCliced();
    EXPECT_EQ(g.scene().screens.problemMessage->text, "Level 1 cannot be built");
    const std::string& problem = g.gm().LevelProblem();
    EXPECT_TRUE(IsValidUtf8(problem)) << problem;
    // The searched text is four plain characters, backslash, x, F, F: the byte is spelled out in
    // the message and never copied into it.
    EXPECT_NE(problem.find("\\xFF"), std::string::npos) << "the bad byte is named: " << problem;
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("LevelCreateFailed"), std::string::npos) << lines.back();
    EXPECT_TRUE(g.board().ListWrapperHexagons().empty());
}

// Adding one to the largest int is undefined in C++ and in practice tends to give a negative
// number, so level and coins must stop at 2147483647. Both start there, and the test then wins a
// stage and moves on, the two steps that would add to them.
TEST(StoredNumbers, ALevelNumberAndCoinsAtTheLargestIntStayThereInsteadOfWrappingRound) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // The process number in the name keeps test runs going on at the same time out of each other's
    // store.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("hexfront-edges-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the game opens it.
    std::ofstream(data / "store.json") << "{\"CoinCount\":" << kMost << "}";
    GameSetup setup = WithText(kOneStage, kMost);
    setup.dataDir = data;
    {
        // Lives in an inner block so that the game and its store are gone before the directory is
        // deleted.
        Game g(setup);
        ASSERT_EQ(g.gm().LevelTextOfNumber(), kMost);
        const ProgressBarController& bar = *g.ui().CurrentActivateProgressBar();
        EXPECT_EQ(bar.InitalCheckPoint->LevelIndexText->text, "2147483647");
        // The end of the bar shows the same number as its beginning, as there is no higher int to
        // show.
        EXPECT_EQ(bar.EndCheckPoint->LevelIndexText->text, "2147483647");
        EXPECT_EQ(g.ui().NumberOfCoin, kMost);

        g.game.Tap(g.game.NextDecision().front());
        g.board().WinAction.Raise();
        g.engine().RunSeconds(4.0);
        // Without this check the unchanged coin count below would prove nothing, since no coin
        // might have been added at all.
        ASSERT_GT(g.ui().InstantiatedCoins().size(), 0u) << "coins flew and landed";
        EXPECT_EQ(g.ui().NumberOfCoin, kMost);
        EXPECT_EQ(g.ui().CurrentFrame()->CointText->text, "2147483647");

        g.ui().NextLevelButtonClicked();
        EXPECT_EQ(g.gm().LevelTextOfNumber(), kMost);
        EXPECT_EQ(g.store().GetInt("levelTextOfNumber"), kMost);
        EXPECT_EQ(g.store().GetInt("CoinCount"), kMost);
        EXPECT_EQ(g.ui().CurrentFrameIndex(), UIManager::kPlayFrame) << "the next level was built";
    }
    std::filesystem::remove_all(data);
}

// A store whose writes the device refuses while `refuse` is set.
class RefusingStore : public MemoryIntStore {
public:
    // Set in the body because the field belongs to the base class and cannot be named in this
    // initialiser list. An empty text means that loading went well.
    explicit RefusingStore(std::string loadProblem = "") { loadProblem_ = std::move(loadProblem); }
    bool refuse = true;

protected:
    // The returned text is the result: empty for a write that worked, anything else for the reason
    // it failed.
    std::string Persist(const std::map<std::string, int>&, const std::vector<StoreWrite>&) override {
        return refuse ? "the disk is full" : "";
    }
};

TEST(SaveNotice, ARefusedSaveIsShownWhilePlayGoesOnAndGoesOnceASaveWorksAgain) {
    Game g;
    auto owned = std::make_unique<RefusingStore>();
    // The reference is taken before ownership moves to the services, so the test can still switch
    // `refuse` later. It is good as long as the engine keeps this store.
    RefusingStore& store = *owned;
    g.engine().services().SetStore(std::move(owned));
    const UIText& line = *g.scene().saveNotice->Label;
    g.engine().StepFrame();
    EXPECT_EQ(line.text, "");

    // Switching the sound saves the setting, which makes it a simple way to cause one write. The
    // notice is brought up to date in a frame, so each check comes after a StepFrame.
    g.ui().SoundButtonCliced(nullptr);
    g.engine().StepFrame();
    EXPECT_EQ(line.text, SaveNotice::kCannotSave);
    EXPECT_FALSE(g.ui().SoundEnabled) << "the switch still works";
    EXPECT_FALSE(g.game.NextDecision().empty()) << "the level still plays";

    store.refuse = false;
    // The second press turns the sound back on and saves again; this write succeeds, and that
    // alone takes the notice away.
    g.ui().SoundButtonCliced(nullptr);
    g.engine().StepFrame();
    EXPECT_EQ(line.text, "");
}

// The store must be in place before the scene is built, because the level number is read then;
// hence the bare engine.
TEST(SaveNotice, ProgressFoundUnreadableIsSaidOnTheFirstStartScreenOnly) {
    Engine engine;
    engine.services().SetStore(std::make_unique<RefusingStore>("store is not a JSON object"));
    // Writes are allowed, so the notice can only be about the failed load and not about a failed
    // save.
    static_cast<RefusingStore&>(engine.services().store()).refuse = false;
    GameScene scene = BuildGameScene(engine);
    engine.StepFrame();
    EXPECT_EQ(scene.gameManager->LevelTextOfNumber(), 1) << "a new game";
    EXPECT_EQ(scene.saveNotice->Label->text, SaveNotice::kCouldNotRead);
    scene.uiManager->ChangeFrame(UIManager::kPlayFrame);
    engine.StepFrame();
    // Coming back to the start screen must not bring the message back: it was said once, and
    // leaving the screen ended it.
    scene.uiManager->ChangeFrame(UIManager::kStartFrame);
    engine.StepFrame();
    EXPECT_EQ(scene.saveNotice->Label->text, "");
}

}  // namespace
}  // namespace hexfront
