#include <gtest/gtest.h>

#include <cmath>

#include "render/ViewFit.h"

namespace hexfront {
namespace {

constexpr Vec2 kDesign{1080.0f, 1920.0f};
constexpr float kDesignFov = 60.0f;

float TanHalf(float degrees) { return std::tan(degrees * 3.14159265f / 360.0f); }

struct Window {
    const char* name;
    float width, height;
};

class ViewFitOnWindow : public testing::TestWithParam<Window> {};

// Any window from 9:32 to 32:9 shows the whole interface design and at least the design's view
// of the board in both directions.
TEST_P(ViewFitOnWindow, ShowsTheWholeInterfaceAndAtLeastTheDesignsViewOfTheBoard) {
    const Window w = GetParam();
    ViewFit fit = FitView(w.width, w.height, kDesign, kDesignFov);
    EXPECT_NEAR(fit.screenSize.x * fit.scale, w.width, 0.01f);
    EXPECT_NEAR(fit.screenSize.y * fit.scale, w.height, 0.01f);
    EXPECT_GE(fit.canvasOffset.x, -0.01f);
    EXPECT_GE(fit.canvasOffset.y, -0.01f);
    EXPECT_LE(fit.canvasOffset.x + kDesign.x, fit.screenSize.x + 0.01f);
    EXPECT_LE(fit.canvasOffset.y + kDesign.y, fit.screenSize.y + 0.01f);

    const float aspect = w.width / w.height;
    const float designAspect = kDesign.x / kDesign.y;
    EXPECT_GE(TanHalf(fit.verticalFovDegrees) + 1e-4f, TanHalf(kDesignFov));
    EXPECT_GE(TanHalf(fit.verticalFovDegrees) * aspect + 1e-4f, TanHalf(kDesignFov) * designAspect);
    EXPECT_LT(fit.verticalFovDegrees, 180.0f);
    // The design's view of the board stays whole after the shift, and on tall windows it rests on
    // the bottom edge.
    const float designShare = TanHalf(kDesignFov) / TanHalf(fit.verticalFovDegrees);
    EXPECT_GE(-designShare + fit.lensShiftY, -1.0f - 1e-4f);
    EXPECT_LE(designShare + fit.lensShiftY, 1.0f + 1e-4f);
    if (aspect < designAspect) EXPECT_NEAR(-designShare + fit.lensShiftY, -1.0f, 1e-4f);
    else EXPECT_EQ(fit.lensShiftY, 0.0f);
    // A tap in the window's middle lands on the design's middle.
    Vec2 middle = fit.ToScreen({w.width * 0.5f, w.height * 0.5f});
    EXPECT_NEAR(middle.x - fit.canvasOffset.x, kDesign.x * 0.5f, 0.05f);
    EXPECT_NEAR(middle.y - fit.canvasOffset.y, kDesign.y * 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ViewFitOnWindow,
                         testing::Values(Window{"Narrowest9By32", 360, 1280}, Window{"Phone", 390, 844},
                                         Window{"Design", 540, 960}, Window{"Square", 800, 800},
                                         Window{"Landscape", 1920, 1080}, Window{"Widest32By9", 3200, 900},
                                         Window{"Tiny", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hexfront
