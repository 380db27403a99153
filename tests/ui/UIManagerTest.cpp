/*
 * Runs the game's screens on a real engine and checks screen changes, coin payouts, the progress
 * bar, the switches, the settings screen and the camera glide. Tests either call the UI manager
 * directly, which takes effect within the call, or queue pointer events, which wait for the next
 * stepped frame. Delayed effects are checked by running engine time past their end, and sometimes
 * also just before it. The table tests that depend on what the first frame finds build a new
 * engine per row; the other tests use the fixture's engine and must set back by hand whatever an
 * earlier step changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "crowd/Character.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "scene/GameScreens.h"
#include "ui/CameraController.h"
#include "ui/FrameController.h"
#include "ui/ProgressBarCheckPoint.h"
#include "ui/ProgressBarController.h"
#include "ui/UIManager.h"

namespace hexfront {
namespace {

// The game's real screens on an engine of their own, started by one frame.
struct Screens : ::testing::Test {
    // The order of these members matters: the screens are built on the engine, and both references
    // reach into members above them, so each must be declared after what it uses.
    Engine engine{7};
    GameScreens screens = BuildGameScreens(engine);
    UIManager& ui = *screens.uiManager;
    IntStore& store = engine.services().store();

    // Building the fixture runs no frame, so a test can still put things in place before the first
    // one, as CoinsFlying does with its camera.
    void StartUp() { engine.StepFrame(); }
    // Only queues a press and its release at one point; nothing reacts until the caller steps a
    // frame or runs some time.
    void Press() {
        engine.System<Input>().QueuePointerDown({540.0f, 1500.0f});
        engine.System<Input>().QueuePointerUp({540.0f, 1500.0f});
    }
    void Seconds(double s) { engine.RunSeconds(s); }
    // Reads the screen shown at the moment of the call, so a screen must have been shown before;
    // until then CurrentFrame() is null.
    const std::string& CoinText() const { return ui.CurrentFrame()->CointText->text; }
};

TEST_F(Screens, TheStartScreenGivesWayToTheFirstPressOnly) {
    struct Case {
        const char* what;
        int shownBefore;  // -1: no screen yet
        bool oneClickable;
        int presses;
        int shownAfter;
        bool oneClickableAfter;
    };
    // The flag separates rows that end on the same screen. With no screen shown a press leaves it
    // set, while on the play screen the press clears it although the screen stays.
    const std::vector<Case> cases{
        {"no screen shown", -1, true, 1, -1, true},
        {"not clickable", UIManager::kStartFrame, false, 1, UIManager::kStartFrame, false},
        {"start screen", UIManager::kStartFrame, true, 1, UIManager::kPlayFrame, false},
        {"play screen after a new level", UIManager::kPlayFrame, true, 1, UIManager::kPlayFrame, false},
        {"two presses in a tenth", UIManager::kStartFrame, true, 2, UIManager::kPlayFrame, false},
    };
    for (const Case& c : cases) {
        // A new engine per row, because a row may need the state in which no screen has been shown
        // yet.
        Engine fresh;
        GameScreens s = BuildGameScreens(fresh);
        UIManager& u = *s.uiManager;
        fresh.StepFrame();
        if (c.shownBefore >= 0) u.ChangeFrame(c.shownBefore);
        u.OneClickable = c.oneClickable;
        // Each press gets a frame of its own, so in the last row the second one arrives while the
        // change started by the first is still waiting.
        for (int i = 0; i < c.presses; ++i) {
            fresh.System<Input>().QueuePointerDown({540.0f, 1500.0f});
            fresh.System<Input>().QueuePointerUp({540.0f, 1500.0f});
            fresh.StepFrame();
        }
        // Read before any more time runs, to catch a change that happens at once; the 0.2 s that
        // follow are twice the wait.
        const int shownAtOnce = u.CurrentFrame() ? u.CurrentFrameIndex() : -1;
        fresh.RunSeconds(0.2);
        EXPECT_EQ(u.CurrentFrame() ? u.CurrentFrameIndex() : -1, c.shownAfter) << c.what;
        EXPECT_EQ(u.OneClickable, c.oneClickableAfter) << c.what;
        if (c.shownBefore == UIManager::kStartFrame && c.oneClickable) {
            EXPECT_EQ(shownAtOnce, UIManager::kStartFrame) << c.what << ": the change waits 0.1 s";
        }
    }
}

TEST_F(Screens, ChangingScreensShowsOneAndWritesTheCoinTotalIntoIt) {
    StartUp();
    ui.ChangeCoinCount(12);
    // The list starts from no screen at all and holds 1 twice in a row, since showing the screen
    // already shown must not hide it.
    for (int index : {3, 0, 1, 1, 2, 4}) {
        ui.ChangeFrame(index);
        int shown = 0;
        // Counting the active screens catches an old one left on beside the new one, which a look
        // at the requested screen alone would miss.
        for (FrameController* f : ui.FrameControllers) shown += f->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << index;
        EXPECT_TRUE(ui.FrameControllers[static_cast<std::size_t>(index)]->gameObject().activeSelf());
        EXPECT_EQ(CoinText(), "12") << index;
    }
    // The screen for a win has a second coin label, which must get the same total as the first.
    ui.ChangeFrame(UIManager::kWonFrame);
    EXPECT_EQ(ui.CurrentFrame()->SecondCointText->text, "12");
}

struct CoinsFlying : Screens {
    Camera* camera = nullptr;
    std::vector<std::unique_ptr<std::vector<Character*>>> keep;

    void SetUp() override {
        GameObject* c = engine.CreateObject("camera");
        // The camera stands behind and above the soldiers and looks past them: they are at z 3,
        // between its own z of -6 and the 8.5 it looks at, so their positions project to points in
        // front of it.
        c->SetWorldPosition({0.0f, 13.6f, -6.0f});
        camera = c->AddComponent<Camera>();
        camera->LookAt({0.0f, 0.0f, 8.5f});
        // Set before the first frame and before any payout, because a coin's take-off point is a
        // soldier's position projected through this camera.
        ui.MainCamera = camera;
        StartUp();
        // The coin tests read the total from the current screen, so one has to be shown before
        // they begin.
        ui.ChangeFrame(UIManager::kPlayFrame);
    }
    // Soldiers that only stand somewhere: their objects stay inactive, so they never act.
    std::vector<Character*> Soldiers(int n) {
        std::vector<Character*> list;
        for (int i = 0; i < n; ++i) {
            GameObject* o = engine.CreateObject("soldier");
            // Switched off before the Character is attached, so the component never sits on an
            // active object.
            o->SetActive(false);
            // A row along x with 0.3 between neighbours, which gives each soldier of a crowd its
            // own take-off point; twenty of them reach x 5.7.
            o->SetWorldPosition({0.3f * static_cast<float>(i), 0.0f, 3.0f});
            list.push_back(o->AddComponent<Character>());
        }
        return list;
    }
};

TEST_F(CoinsFlying, EverySoldierPaysOneCoinWhenItsCoinLandsAndCoinsAreReused) {
    ui.ChangeCoinCount(5);
    // Collects the total each time it changes, starting with the value after the first frame.
    std::vector<int> totals;
    const std::vector<Character*> crowd = Soldiers(20);
    ui.PlayTheFinishCoinAnimation(crowd);
    EXPECT_EQ(ui.NumberOfCoin, 5) << "nothing lands in the frame of the win";
    for (int frame = 0; frame < 60 * 3; ++frame) {
        engine.StepFrame();
        if (totals.empty() || totals.back() != ui.NumberOfCoin) totals.push_back(ui.NumberOfCoin);
        // Compared in each frame, so the label may not lag behind the number even by one frame.
        EXPECT_EQ(CoinText(), std::to_string(ui.NumberOfCoin));
    }
    // The 5 coins from before plus one for each of the 20 soldiers.
    EXPECT_EQ(ui.NumberOfCoin, 25);
    // Neighbouring entries already differ, so this shows that the total never dropped on its way
    // up.
    for (std::size_t i = 1; i < totals.size(); ++i) EXPECT_GT(totals[i], totals[i - 1]);
    // Landed coins are switched off but stay in the list, which is what lets the next payout take
    // them again.
    for (GameObject* coin : ui.InstantiatedCoins()) EXPECT_FALSE(coin->activeSelf());

    // A second payout flies the landed coins again instead of making new ones.
    ui.PlayTheFinishCoinAnimation(Soldiers(8));
    engine.RunSeconds(3.0);
    // 25 and 8 more make 33, while the list keeps its 20 coins because the second crowd is smaller
    // than the first.
    EXPECT_EQ(ui.NumberOfCoin, 33);
    EXPECT_EQ(ui.InstantiatedCoins().size(), 20u);

    // An empty crowd is a valid call that pays nothing.
    ui.PlayTheFinishCoinAnimation({});
    engine.RunSeconds(3.0);
    EXPECT_EQ(ui.NumberOfCoin, 33);
}

TEST_F(CoinsFlying, CoinsTakeOffAtTheSoldierAndLandOnTheIconOfTheScreenShownThen) {
    const std::vector<Character*> one = Soldiers(1);
    ui.PlayTheFinishCoinAnimation(one);
    // With a single soldier only one coin is launched, so the coin in use now is the one to follow
    // to the end.
    GameObject* coin = ui.CurrentUsingCoin();
    ASSERT_NE(coin, nullptr);
    // Coins move in screen coordinates, so the expected start is the soldier's projected position,
    // not its place in the world.
    const Vec3 start = camera->WorldToScreenPoint(one[0]->gameObject().WorldPosition());
    EXPECT_EQ(coin->WorldPosition(), start);
    engine.RunSeconds(0.4);  // the shrink is over; the flight has begun towards the play screen
    ui.ChangeFrame(UIManager::kWonFrame);
    engine.RunSeconds(2.0);
    // The target is the icon of the screen shown at the landing. The change came 0.4 s after
    // take-off, so a target fixed at the start would leave the coin on the play screen's icon.
    EXPECT_EQ(coin->WorldPosition(), ui.FrameControllers[0]->CoinImagePos->WorldPosition());
    EXPECT_EQ(coin->localScale(), (Vec3{0.5f, 0.6f, 1.0f}));
}

TEST_F(Screens, TheProgressBarShowsLevelNumbersAndMarksStages) {
    StartUp();
    // The second argument picks the bar by index and the first is the level number: the bar's
    // start shows 7 and its end the level after it, 8.
    ui.ChangeLevlelIndex(7, 2);
    ProgressBarController& bar = *ui.CurrentActivateProgressBar();
    EXPECT_EQ(&bar, ui.ProgressBarControllers[2]);
    EXPECT_EQ(bar.InitalCheckPoint->LevelIndexText->text, "7");
    EXPECT_EQ(bar.EndCheckPoint->LevelIndexText->text, "8");
    // Joins a mark's sprite and its width into one string, so a single comparison covers both, and
    // a failure prints both.
    auto look = [&](int stage) {
        const ProgressBarCheckPoint& m = *bar.ProgressBarCheckPoints[static_cast<std::size_t>(stage)];
        return m.Image->sprite + " " + std::to_string(static_cast<int>(m.markRect->size.x));
    };
    // Empty and passed marks have the same width and differ by sprite; the current mark is also
    // twice as wide.
    const std::string empty = bar.EmptyCheckPointSprite + " 50";
    const std::string passed = bar.PassedCheckPointSprite + " 50";
    const std::string current = bar.CurrentCheckPointSprite + " 100";

    ui.ChangeStage(0);
    EXPECT_EQ(look(0), current);
    // Moving to a stage does two things: it turns the previous current mark into a passed one and
    // then marks the new stage.
    ui.ChangeStage(1);
    EXPECT_EQ(look(0), passed);
    EXPECT_EQ(look(1), current);
    ui.ChangeStage(1);  // the same stage again: passed, as at a level's last win
    EXPECT_EQ(look(1), passed);
    EXPECT_EQ(look(2), empty);

    ui.ResetProgressBar();
    for (int s = 0; s < 3; ++s) EXPECT_EQ(look(s), empty) << s;
    // The bar still remembers its last current mark and passes it at the next change.
    ui.ChangeStage(0);
    EXPECT_EQ(look(1), passed);
    EXPECT_EQ(look(0), current);

    // Index 0 selects another bar and hides this one. The reference and the lambda still point at
    // the old bar, so the last check reads the hidden bar's marks.
    ui.ChangeLevlelIndex(8, 0);
    EXPECT_FALSE(bar.gameObject().activeSelf());
    EXPECT_TRUE(ui.ProgressBarControllers[0]->gameObject().activeSelf());
    EXPECT_EQ(look(0), current) << "a hidden bar keeps its looks until the next reset";
}

TEST_F(Screens, SwitchesStartFromTheStoreAndShowTheirState) {
    struct Case {
        const char* what;
        // Without a value nothing is written to the store, which is how the first run is set up.
        std::optional<int> stored;
        bool on;
        std::string picture;  // "" keeps the scene's picture
        int storedAfter;
    };
    // The first run turns the switches on and stores 1 but leaves the pictures alone. The last row
    // shows that a value other than 0 and 1 counts as on and is kept as 5, not rewritten to 1.
    const std::vector<Case> cases{
        {"first run", std::nullopt, true, "", 1},
        {"stored off", 0, false, "switch_off", 0},
        {"stored on", 1, true, "switch_on", 1},
        {"any other value is on", 5, true, "switch_on", 5},
    };
    for (const Case& c : cases) {
        Engine fresh;
        GameScreens s = BuildGameScreens(fresh);
        UIManager& u = *s.uiManager;
        // A marker that neither switch sprite equals, so a picture left untouched can be told from
        // one set at the start.
        u.SFXButtonImage->sprite = "scene picture";
        u.HapticButtonImage->sprite = "scene picture";
        if (c.stored) {
            // Must be stored before the first frame, since that frame is when the switches take
            // their state from the store.
            fresh.services().store().SetInt("IsSoundEnabled", *c.stored);
            fresh.services().store().SetInt("IsHapticEnabled", *c.stored);
        }
        fresh.StepFrame();
        const std::string picture = c.picture.empty() ? "scene picture" : c.picture;
        EXPECT_EQ(u.SoundEnabled, c.on) << c.what;
        EXPECT_EQ(u.HapticEnabled, c.on) << c.what;
        EXPECT_EQ(u.SFXButtonImage->sprite, picture) << c.what;
        EXPECT_EQ(u.HapticButtonImage->sprite, picture) << c.what;
        EXPECT_EQ(fresh.services().store().GetInt("IsSoundEnabled"), c.storedAfter) << c.what;
        EXPECT_EQ(fresh.services().store().GetInt("IsHapticEnabled"), c.storedAfter) << c.what;
    }
}

TEST_F(Screens, EverySwitchPressIsReportedBeforeItFlipsAndIsStoredAtOnce) {
    StartUp();
    std::vector<std::string> seen;
    // Records both switches as they are when the action fires, which is what proves that it fires
    // before the flip.
    ui.ButtonSettingsChangedAction.Add(this, "seen", [&] {
        seen.push_back(std::string(ui.SoundEnabled ? "sound on" : "sound off") + "," +
                       (ui.HapticEnabled ? "haptic on" : "haptic off"));
    });
    ui.SoundButtonCliced(ui.SFXButtonImage);
    EXPECT_FALSE(ui.SoundEnabled);
    // No frame has run since the press, so the store must have been written within the call
    // itself.
    EXPECT_EQ(store.GetInt("IsSoundEnabled"), 0);
    EXPECT_EQ(ui.SFXButtonImage->sprite, ui.ButtonOffSprite);
    ui.HapticButtonCliced(ui.HapticButtonImage);
    ui.HapticButtonCliced(ui.HapticButtonImage);
    ui.SoundButtonCliced(ui.SFXButtonImage);
    EXPECT_TRUE(ui.SoundEnabled);
    EXPECT_TRUE(ui.HapticEnabled);
    EXPECT_EQ(store.GetInt("IsSoundEnabled"), 1);
    EXPECT_EQ(store.GetInt("IsHapticEnabled"), 1);
    EXPECT_EQ(ui.SFXButtonImage->sprite, ui.ButtonOnSprite);
    // The presses are sound, haptic, haptic, sound, and each entry shows the state before its
    // press. The first still reads all on although it turns the sound off, and the last reads
    // sound off although the sound ends up on.
    EXPECT_EQ(seen, (std::vector<std::string>{"sound on,haptic on", "sound off,haptic on",
                                              "sound off,haptic off", "sound off,haptic on"}));
}

TEST_F(Screens, TheSettingsScreenReturnsToTheScreenItWasOpenedFrom) {
    StartUp();
    ui.ChangeCoinCount(3);
    for (int from : {0, 1, 2, 3}) {
        ui.ChangeFrame(from);
        // Overwrites the label so that the later check fails unless coming back writes the total
        // again.
        ui.CurrentFrame()->CointText->text = "stale";
        ui.SettingsButtonClicked();
        EXPECT_EQ(ui.CurrentFrameIndex(), UIManager::kSettingsFrame);
        ui.ExitSettingsButtonCliced();
        EXPECT_EQ(ui.CurrentFrameIndex(), from);
        EXPECT_EQ(CoinText(), "3");
    }
    // The settings were closed in the last round of the loop, so this close has no screen to
    // return to and must leave the play screen up.
    ui.ChangeFrame(UIManager::kPlayFrame);
    ui.ExitSettingsButtonCliced();
    EXPECT_EQ(ui.CurrentFrameIndex(), UIManager::kPlayFrame) << "closing elsewhere does nothing";
}

TEST_F(Screens, TheSettingsButtonOnTheStartScreenKeepsTheStartScreenWaiting) {
    StartUp();
    ui.ChangeFrame(UIManager::kStartFrame);
    ui.OneClickable = true;
    // A quick tap on the settings button: its press starts the start-screen routine too.
    const Vec2 button = screens.startSettingsButton->Rect()->Center();
    // Press and release are taken in the same frame: the press starts the delayed change to the
    // play screen, and the click opens the settings.
    engine.System<Input>().QueuePointerDown(button);
    engine.System<Input>().QueuePointerUp(button);
    engine.StepFrame();
    EXPECT_EQ(ui.CurrentFrameIndex(), UIManager::kSettingsFrame);
    // Runs past the 0.1 s wait of that press. The delayed change must neither replace the settings
    // screen nor use up OneClickable, or the start screen would ignore the next press after
    // closing.
    Seconds(0.2);
    EXPECT_FALSE(ui.AdjustingSettings());
    EXPECT_TRUE(ui.OneClickable);
    ui.ExitSettingsButtonCliced();
    EXPECT_EQ(ui.CurrentFrameIndex(), UIManager::kStartFrame);
    Press();
    Seconds(0.2);
    EXPECT_EQ(ui.CurrentFrameIndex(), UIManager::kPlayFrame);
}

// Whatever is pressed on the settings screen opened from the start screen, closing it shows the
// start screen still waiting, and the next press on it starts the game.
TEST_F(Screens, ClosingTheSettingsOpenedFromTheStartScreenLeavesItWaitingForTheNextPress) {
    struct Case {
        const char* what;
        std::vector<UIButton*> pressed;  // on the settings screen, before the close button
        bool sound, haptic;              // the switches afterwards
    };
    const std::vector<Case> cases{
        {"nothing flipped", {}, true, true},
        {"sound flipped", {screens.soundSwitch}, false, true},
        {"both flipped", {screens.soundSwitch, screens.hapticSwitch}, false, false},
        {"sound flipped twice", {screens.soundSwitch, screens.soundSwitch}, true, true},
    };
    StartUp();
    // Goes through pointer input, unlike the tests that call the handlers, so a tap also sets off
    // whatever a press anywhere on the screen does. The 0.3 s afterwards let a 0.1 s wait run out
    // before the next tap.
    auto tap = [this](const UIButton* b) {
        const Vec2 at = b->Rect()->Center();
        engine.System<Input>().QueuePointerDown(at);
        engine.System<Input>().QueuePointerUp(at);
        engine.StepFrame();
        Seconds(0.3);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one engine, so the switches, the screen and the flag are put back here;
        // the expected switch values assume that both start on.
        ui.SoundEnabled = ui.HapticEnabled = true;
        ui.ChangeFrame(UIManager::kStartFrame);
        ui.OneClickable = true;
        tap(screens.startSettingsButton);
        // Stops the test at once, because the next taps aim at buttons of the settings screen and
        // would mean nothing on another one.
        ASSERT_EQ(ui.CurrentFrameIndex(), UIManager::kSettingsFrame);
        for (const UIButton* b : c.pressed) tap(b);
        EXPECT_EQ(ui.SoundEnabled, c.sound);
        EXPECT_EQ(ui.HapticEnabled, c.haptic);
        tap(screens.closeSettingsButton);
        EXPECT_EQ(ui.CurrentFrameIndex(), UIManager::kStartFrame) << "the close press does not start the game";
        EXPECT_TRUE(ui.OneClickable) << "the start screen still waits";
        Press();
        engine.StepFrame();
        Seconds(0.2);
        EXPECT_EQ(ui.CurrentFrameIndex(), UIManager::kPlayFrame) << "the next press starts the game";
        EXPECT_FALSE(ui.OneClickable);
    }
}

TEST(CameraGlide, GlidesOneStageDepthPerCallFromWhereItIs) {
    Engine engine;
    GameObject* o = engine.CreateObject("camera");
    auto* controller = o->AddComponent<CameraController>();
    // Camera and controller sit on the same object, so the position of that object shows every
    // move.
    controller->MainCamera = o->AddComponent<Camera>();
    o->SetWorldPosition({1.0f, 2.0f, 3.0f});
    // This is a jump, not a glide: the position is checked without running a frame.
    controller->LevelChanged();
    EXPECT_EQ(o->WorldPosition(), (Vec3{0.0f, 13.6f, -6.0f}));
    // Each target lies 24 beyond the last: -6 + 24 = 18, then 42, then 66.
    for (float z : {18.0f, 42.0f, 66.0f}) {
        controller->MoveCameraNextCheckpoint();
        // Checked after 2.5 s, when the glide must still be short of its target, and after 5.1 s
        // in total, when it must have arrived exactly.
        engine.RunSeconds(2.5);
        EXPECT_LT(o->WorldPosition().z, z);
        engine.RunSeconds(2.6);
        EXPECT_EQ(o->WorldPosition(), (Vec3{0.0f, 13.6f, z}));
    }
    // A call during a glide aims a stage beyond the point reached so far.
    controller->LevelChanged();
    controller->MoveCameraNextCheckpoint();
    engine.RunSeconds(1.0);
    // Somewhere between -6 and 18. The second call adds its 24 to this point, not to the 18 the
    // first glide was heading for.
    const float reached = o->WorldPosition().z;
    controller->MoveCameraNextCheckpoint();
    engine.RunSeconds(5.1);
    EXPECT_FLOAT_EQ(o->WorldPosition().z, reached + 24.0f);
    // A jump back to the start does not stop a glide under way.
    controller->MoveCameraNextCheckpoint();
    engine.RunSeconds(1.0);
    // Puts the camera back to z -6 while the glide is running; the next frame of the glide moves
    // it away again, so the jump does not last.
    controller->LevelChanged();
    engine.StepFrame();
    EXPECT_GT(o->WorldPosition().z, -6.0f);
}

}  // namespace
}  // namespace hexfront
