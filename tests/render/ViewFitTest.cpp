#include <gtest/gtest.h>

#include <cmath>

#include "render/ViewFit.h"

namespace hexfront {
namespace {

ViewDesign Design() {
    ViewDesign d;
    d.portrait = {1080.0f, 1920.0f};
    d.landscape = {1920.0f, 1080.0f};
    d.portraitMinimum = {1080.0f, 1600.0f};
    d.landscapeMinimum = {1500.0f, 1080.0f};
    d.minScale = 48.0f / 165.0f;
    d.portraitTopBar = 300.0f;
    d.landscapeTopBar = 210.0f;
    d.fovDegrees = 60.0f;
    return d;
}

float TanHalf(float degrees) { return std::tan(degrees * 3.14159265f / 360.0f); }

struct Window {
    const char* name;
    float width, height;
};

class ViewFitOnWindow : public testing::TestWithParam<Window> {};

// Any window from 9:32 to 32:9 gets the arrangement of its shape, at a scale that fits it (never
// under the smallest where the least room allows), and a view that shows the design's width and what the design shows below
// its top bar, below the window's own top bar.
TEST_P(ViewFitOnWindow, ShowsTheDesignsBoardBelowTheTopBar) {
    const Window w = GetParam();
    const ViewDesign d = Design();
    ViewFit fit = FitView(w.width, w.height, d);
    const bool landscape = fit.arrangement == UIArrangement::Landscape;
    if (w.width != w.height) {
        EXPECT_EQ(landscape, w.width > w.height) << "the arrangement follows the shape";
    }
    EXPECT_NEAR(fit.screenSize.x * fit.scale, w.width, 0.01f);
    EXPECT_NEAR(fit.screenSize.y * fit.scale, w.height, 0.01f);
    const Vec2 size = landscape ? d.landscape : d.portrait;
    const Vec2 minimum = landscape ? d.landscapeMinimum : d.portraitMinimum;
    // Never under the smallest scale, unless the least room would not fit at it.
    if (w.width >= minimum.x * d.minScale && w.height >= minimum.y * d.minScale) {
        EXPECT_GE(fit.scale, d.minScale);
    }
    EXPECT_GE(fit.screenSize.x + 0.01f, minimum.x);
    EXPECT_GE(fit.screenSize.y + 0.01f, minimum.y);
    if (fit.scale > d.minScale) {
        // The arrangement's whole design fits, touching two edges.
        EXPECT_GE(fit.screenSize.x + 0.01f, size.x);
        EXPECT_GE(fit.screenSize.y + 0.01f, size.y);
        EXPECT_TRUE(std::fabs(fit.screenSize.x - size.x) < 0.5f || std::fabs(fit.screenSize.y - size.y) < 0.5f);
    }

    const float t0 = TanHalf(d.fovDegrees);
    const float t = TanHalf(fit.verticalFovDegrees);
    EXPECT_LT(fit.verticalFovDegrees, 180.0f);
    EXPECT_GE(t * (w.width / w.height) + 1e-4f, t0 * (d.portrait.x / d.portrait.y)) << "the design's width shows";
    // Where the design's rows land on the window, in normalised heights (1 the top, -1 the bottom).
    auto land = [&](float designRow) { return (1.0f - 2.0f * designRow / d.portrait.y) * t0 / t + fit.lensShiftY; };
    const float bandTop = 1.0f - 2.0f * fit.topBar / fit.screenSize.y;
    EXPECT_LE(land(d.portraitTopBar), bandTop + 1e-4f) << "the board's room starts below the top bar";
    EXPECT_NEAR(land(d.portrait.y), -1.0f, 1e-4f) << "and reaches down to the bottom edge";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ViewFitOnWindow,
                         testing::Values(Window{"Narrowest9By32", 360, 1280}, Window{"Phone", 390, 844},
                                         Window{"Design", 540, 960}, Window{"OldPhone", 320, 480},
                                         Window{"Square", 800, 800}, Window{"LandscapePhone", 844, 390},
                                         Window{"Landscape", 1920, 1080}, Window{"Short", 480, 320},
                                         Window{"Widest32By9", 3200, 900}, Window{"SmallSquare", 320, 320},
                                         Window{"Tiny", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Upright phones see the board exactly as they always have: the design's view on windows at least
// as wide as it, a view widened to the design's width and resting on the bottom edge on taller ones.
TEST(ViewFit, UprightWindowsKeepTheDesignsView) {
    struct Case {
        const char* name;
        float width, height;
        float fov, shift;
    };
    const float tallTan = TanHalf(60.0f) * (1080.0f / 1920.0f) / (390.0f / 844.0f);
    const Case cases[] = {
        {"design", 540, 960, 60.0f, 0.0f},
        {"wide", 768, 1024, 60.0f, 0.0f},
        {"tall", 390, 844, 2.0f * std::atan(tallTan) * 180.0f / 3.14159265f, TanHalf(60.0f) / tallTan - 1.0f},
    };
    for (const Case& c : cases) {
        ViewFit fit = FitView(c.width, c.height, Design());
        EXPECT_NEAR(fit.verticalFovDegrees, c.fov, 1e-3f) << c.name;
        EXPECT_NEAR(fit.lensShiftY, c.shift, 1e-4f) << c.name;
        EXPECT_NEAR(fit.scale, std::min(c.width / 1080.0f, c.height / 1920.0f), 1e-5f) << c.name;
    }
}

}  // namespace
}  // namespace hexfront
