#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "render/ViewFit.h"
#include "scene/GameScreens.h"

namespace hexfront {
namespace {

constexpr Vec2 kDesign{kScreenWidth, kScreenHeight};

struct Window {
    const char* name;
    float width, height;  // CSS pixels
};

// The game's screens placed on a window the way the front ends do it.
struct FittedScreens {
    Engine engine{3};
    GameScreens screens = BuildGameScreens(engine);
    ViewFit fit;

    explicit FittedScreens(Window w) {
        fit = FitView(w.width, w.height, kDesign, 60.0f);
        screens.canvas->localPosition = {fit.canvasOffset.x, fit.canvasOffset.y, 0.0f};
        ApplyAnchors(*screens.canvas, fit.screenSize.y - kDesign.y);
    }
    std::vector<std::pair<std::string, UIButton*>> Buttons() const {
        return {{"start settings", screens.startSettingsButton}, {"play settings", screens.playSettingsButton},
                {"next level", screens.nextLevelButton},         {"restart", screens.restartButton},
                {"sound switch", screens.soundSwitch},           {"haptic switch", screens.hapticSwitch},
                {"close settings", screens.closeSettingsButton}};
    }
};

class ScreensOnWindow : public testing::TestWithParam<Window> {};

TEST_P(ScreensOnWindow, EveryButtonIsAFingerWideAndOnScreen) {
    FittedScreens f(GetParam());
    for (const auto& [name, button] : f.Buttons()) {
        auto* rect = button->gameObject().GetComponent<UIRect>();
        ASSERT_NE(rect, nullptr) << name;
        Vec2 size = rect->ScaledSize();
        Vec2 c = rect->Center();
        EXPECT_GE(size.x * f.fit.scale, kMinButtonPixels) << name;
        EXPECT_GE(size.y * f.fit.scale, kMinButtonPixels) << name;
        EXPECT_GE(c.x - size.x * 0.5f, 0.0f) << name;
        EXPECT_GE(c.y - size.y * 0.5f, 0.0f) << name;
        EXPECT_LE(c.x + size.x * 0.5f, f.fit.screenSize.x) << name;
        EXPECT_LE(c.y + size.y * 0.5f, f.fit.screenSize.y) << name;
    }
}

// On a tall window the top bar hugs the top edge and the bottom buttons the bottom edge, at the
// same distances as in the layout, however often the window changes.
TEST_P(ScreensOnWindow, TopBarAndBottomButtonsKeepToTheirEdges) {
    FittedScreens f(GetParam());
    ApplyAnchors(*f.screens.canvas, 300.0f);  // an earlier window shape must leave no trace
    ApplyAnchors(*f.screens.canvas, f.fit.screenSize.y - kDesign.y);
    EXPECT_NEAR(f.screens.playSettingsButton->gameObject().WorldPosition().y, 120.0f, 0.5f);
    EXPECT_NEAR(f.fit.screenSize.y - f.screens.nextLevelButton->gameObject().WorldPosition().y,
                kDesign.y - 1400.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensOnWindow,
                         testing::Values(Window{"Phone", 390, 844}, Window{"Narrowest9By32", 360, 1280},
                                         Window{"SmallPhone", 320, 568}, Window{"Widest32By9", 2560, 720},
                                         Window{"Landscape", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextRoom, KeepsATextInsideTheScreenWidthWithAMargin) {
    struct Case {
        const char* what;
        float x;
        TextAlign align;
        float room;
    };
    const std::vector<Case> cases{
        {"centred in the middle", 540.0f, TextAlign::Center, 1080.0f - 2 * 43.2f},
        {"centred off the middle", 340.0f, TextAlign::Center, 2 * (340.0f - 43.2f)},
        {"left aligned", 920.0f, TextAlign::Left, 1080.0f - 43.2f - 920.0f},
        {"right aligned", 300.0f, TextAlign::Right, 300.0f - 43.2f},
        {"past the edge", 1200.0f, TextAlign::Left, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(TextRoom(1080.0f, c.x, c.align), c.room, 0.01f) << c.what;
}

}  // namespace
}  // namespace hexfront
