#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace hexfront {
namespace {

struct TwoButtons : ::testing::Test {
    Engine engine;
    GameObject* panel = engine.CreateObject("panel");
    UIButton* left = MakeButton("left", {200.0f, 300.0f}, {100.0f, 60.0f});
    UIButton* right = MakeButton("right", {500.0f, 300.0f}, {100.0f, 60.0f});
    std::vector<std::string> clicks;

    UIButton* MakeButton(const std::string& name, Vec2 at, Vec2 size) {
        GameObject* o = engine.CreateObject(name, panel);
        o->localPosition = {at.x, at.y, 0.0f};
        o->AddComponent<UIRect>(size);
        auto* b = o->AddComponent<UIButton>();
        b->onClick.Add(this, "click", [this, name] { clicks.push_back(name); });
        return b;
    }
    UISystem& ui() { return engine.System<UISystem>(); }
};

struct PressCase {
    const char* what;
    Vec2 down;
    Vec2 up;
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
    panel->SetActive(false);
    EXPECT_FALSE(ui().Tap({200, 300}, {200, 300}));
    panel->SetActive(true);
    EXPECT_EQ(ui().HitTest({200, 300}), left);
}

TEST_F(TwoButtons, PressesThroughInputReachButtonsFirstAndNeverTheWorld) {
    Input& input = engine.System<Input>();
    ui();
    bool worldAsked = false;
    input.AddInterceptor(this, [&](Vec2, Vec2) { return worldAsked = true; });
    input.QueuePointerDown({200, 300});
    input.QueuePointerUp({200, 300});
    engine.StepFrame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));
    EXPECT_FALSE(worldAsked);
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
    engine.StepFrame();
    EXPECT_FALSE(input.PointerWentDown());
}

TEST_F(TwoButtons, OverlappingButtonsGiveThePressToTheLaterOne) {
    UIButton* over = MakeButton("over", {220.0f, 300.0f}, {100.0f, 60.0f});
    EXPECT_EQ(ui().HitTest({210, 300}), over);
    EXPECT_EQ(ui().HitTest({160, 300}), left);
}

TEST_F(TwoButtons, TheHitAreaFollowsTheObjectsScaleAndParent) {
    panel->localPosition = {100.0f, 0.0f, 0.0f};
    left->gameObject().localScale = {0.5f, 0.5f, 1.0f};
    EXPECT_EQ(ui().HitTest({300, 300}), left);
    EXPECT_EQ(ui().HitTest({330, 300}), nullptr);  // beyond the halved width
}

}  // namespace
}  // namespace hexfront
