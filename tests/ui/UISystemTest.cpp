/*
 * Checks how presses are shared out between the buttons of a screen and the world behind it. One
 * fixture puts two buttons under a shared panel and records the names of those that fire; the
 * other sets a screen in front of a box in the world and counts the clicks each side gets. Some
 * tests ask the UI system directly through Tap and HitTest, while others queue pointer events on
 * the input, which take effect only when StepFrame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace hexfront {
namespace {

// Members are built in declaration order: the engine must come before the panel and both before
// the buttons, because MakeButton uses them. The click list may come last, since the handlers
// touch it only when a button fires.
struct TwoButtons : ::testing::Test {
    Engine engine;
    GameObject* panel = engine.CreateObject("panel");
    UIButton* left = MakeButton("left", {200.0f, 300.0f}, {100.0f, 60.0f});
    UIButton* right = MakeButton("right", {500.0f, 300.0f}, {100.0f, 60.0f});
    std::vector<std::string> clicks;

    // The position is the middle of the hit area: the left button at x 200 with width 100 covers
    // 150 to 250, and at y 300 with height 60 covers 270 to 330.
    UIButton* MakeButton(const std::string& name, Vec2 at, Vec2 size) {
        GameObject* o = engine.CreateObject(name, panel);
        o->SetLocalPosition({at.x, at.y, 0.0f});
        o->AddComponent<UIRect>(size);
        auto* b = o->AddComponent<UIButton>();
        // The name is captured by value because the handler outlives the parameter it refers to.
        b->onClick.Add(this, "click", [this, name] { clicks.push_back(name); });
        return b;
    }
    UISystem& ui() { return engine.System<UISystem>(); }
};

struct PressCase {
    const char* what;
    Vec2 down;
    Vec2 up;
    // What Tap returns: true once the press lands on a button, even if the release then fires
    // nothing.
    bool taken;
    std::vector<std::string> clicks;
};

TEST_F(TwoButtons, PressesAndReleasesFireOnlyTheButtonHeldAndReleasedOn) {
    const std::vector<PressCase> cases{
        {"press and release inside", {200, 300}, {210, 310}, true, {"left"}},
        {"edge of the rectangle counts", {250, 330}, {250, 330}, true, {"left"}},
        {"dragged off before release", {200, 300}, {400, 300}, true, {}},
        {"released on the other button", {200, 300}, {500, 300}, true, {}},
        {"press on empty screen", {350, 300}, {200, 300}, false, {}},
    };
    for (const auto& c : cases) {
        clicks.clear();
        EXPECT_EQ(ui().Tap(c.down, c.up), c.taken) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(TwoButtons, HiddenOrNonInteractableButtonsLetPressesThrough) {
    right->interactable = false;
    EXPECT_FALSE(ui().Tap({500, 300}, {500, 300}));
    // Hiding the parent is enough to take its buttons out of reach; the left one is itself never
    // switched off.
    panel->SetActive(false);
    EXPECT_FALSE(ui().Tap({200, 300}, {200, 300}));
    panel->SetActive(true);
    EXPECT_EQ(ui().HitTest({200, 300}), left);
}

TEST_F(TwoButtons, PressesThroughInputReachButtonsFirstAndNeverTheWorld) {
    Input& input = engine.System<Input>();
    ui();
    bool worldAsked = false;
    // The assignment is also the return value, so the callback records that it was asked and
    // claims the press in one step.
    input.AddInterceptor(this, {{}, [&](Vec2, Vec2) { return worldAsked = true; }});
    input.QueuePointerDown({200, 300});
    input.QueuePointerUp({200, 300});
    engine.StepFrame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));
    EXPECT_FALSE(worldAsked);
    // The press is still reported for this frame although a button took it and the release came in
    // the same frame.
    EXPECT_TRUE(input.PointerWentDown());
}

TEST_F(TwoButtons, ATapIsHeardAsWhatItDidAndAQueuedCopyWithoutPositionsDoesTheSame) {
    Input& input = engine.System<Input>();
    std::vector<std::string> heard;
    input.PointerPressed.Add(this, "heard", [&] { heard.push_back("press"); });
    ui().ButtonFired.Add(this, "heard", [&](UIButton* b) { heard.push_back(UISystem::PathOf(*b)); });

    input.QueuePointerDown({200, 300});
    input.QueuePointerUp({200, 300});
    engine.StepFrame();
    // Kept as the reference for the queued copy below, which must give the same events in the same
    // order.
    const std::vector<std::string> tapped = heard;
    EXPECT_EQ(tapped, (std::vector<std::string>{"press", "panel/left"}));

    // The copy fires the button even while its screen is hidden, in the next frame's input.
    heard.clear();
    clicks.clear();
    panel->SetActive(false);
    input.QueuePress();
    ui().QueueFire(*left);
    EXPECT_TRUE(heard.empty());
    engine.StepFrame();
    EXPECT_EQ(heard, tapped);
    EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));
    EXPECT_TRUE(input.PointerWentDown());
    // A further frame with nothing queued shows that the press lasts for one frame only.
    engine.StepFrame();
    EXPECT_FALSE(input.PointerWentDown());
}

// The left button covers x 150 to 250 and the new one 170 to 270, so 210 lies in both and 160 only
// in the left one.
TEST_F(TwoButtons, OverlappingButtonsGiveThePressToTheLaterOne) {
    UIButton* over = MakeButton("over", {220.0f, 300.0f}, {100.0f, 60.0f});
    EXPECT_EQ(ui().HitTest({210, 300}), over);
    EXPECT_EQ(ui().HitTest({160, 300}), left);
}

TEST_F(TwoButtons, TheHitAreaFollowsTheObjectsScaleAndParent) {
    panel->SetLocalPosition({100.0f, 0.0f, 0.0f});
    // The parent's offset moves the middle from x 200 to 300, and the scale cuts the half width
    // from 50 to 25. The area is now 275 to 325, so 330 misses though it would hit at full size.
    left->gameObject().SetLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_EQ(ui().HitTest({300, 300}), left);
    EXPECT_EQ(ui().HitTest({330, 300}), nullptr);  // beyond the halved width
}

// A box in the world right under the middle of the screen, and a covering screen with one button.
struct WorldBehindAScreen : ::testing::Test {
    struct Counter : Component {
        int clicks = 0;
        void OnClick() override { ++clicks; }
    };
    Engine engine;
    GameObject* screen = engine.CreateObject("screen");
    UIPanel* panel = screen->AddComponent<UIPanel>();
    Counter* world = nullptr;
    int buttonClicks = 0;
    static constexpr Vec2 kMiddle{540.0f, 960.0f};

    void SetUp() override {
        panel->takesEveryTap = true;
        GameObject* b = engine.CreateObject("button", screen);
        // Far below or above the middle in y: the button covers 1650 to 1750, so taps at 960 never
        // touch it.
        b->SetLocalPosition({540.0f, 1700.0f, 0.0f});
        b->AddComponent<UIRect>(Vec2{200.0f, 100.0f});
        b->AddComponent<UIButton>()->onClick.Add(this, "click", [this] { ++buttonClicks; });
        GameObject* eye = engine.CreateObject("camera");
        engine.System<Input>().SetMainCamera(eye->AddComponent<Camera>());
        GameObject* box = engine.CreateObject("box");
        box->SetLocalPosition({0.0f, 0.0f, 5.0f});
        box->AddComponent<BoxCollider>();
        world = box->AddComponent<Counter>();
    }
    // Press and release go into separate frames so that the screen can be shown or hidden between
    // them.
    void Tap(Vec2 at, bool shownAtPress, bool shownAtRelease) {
        screen->SetActive(shownAtPress);
        engine.System<Input>().QueuePointerDown(at);
        engine.StepFrame();
        screen->SetActive(shownAtRelease);
        engine.System<Input>().QueuePointerUp(at);
        engine.StepFrame();
    }
};

// A tap reaches the world only when the covering screen was hidden both when the finger went down
// and when it came up; the screen's own button still fires.
TEST_F(WorldBehindAScreen, ACoveringScreenKeepsTheWholeTapFromTheWorld) {
    struct Case {
        const char* what;
        bool shownAtPress, shownAtRelease;
        int worldClicks;
    };
    const std::vector<Case> cases{
        {"screen hidden", false, false, 1},
        {"screen shown", true, true, 0},
        {"screen hidden while the finger is down", true, false, 0},
        {"screen shown while the finger is down", false, true, 0},
    };
    for (const Case& c : cases) {
        world->clicks = 0;
        Tap(kMiddle, c.shownAtPress, c.shownAtRelease);
        EXPECT_EQ(world->clicks, c.worldClicks) << c.what;
    }
    // The last case left the world's count at 0, so the 1 expected here comes from this tap alone.
    // The screen is shown throughout, which leaves the flag as the only difference from the
    // "screen shown" case.
    panel->takesEveryTap = false;
    Tap(kMiddle, true, true);
    EXPECT_EQ(world->clicks, 1) << "a screen that lets taps through";
    panel->takesEveryTap = true;
    Tap({540.0f, 1700.0f}, true, true);
    EXPECT_EQ(buttonClicks, 1);
}

}  // namespace
}  // namespace hexfront
