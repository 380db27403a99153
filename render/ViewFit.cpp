#include "render/ViewFit.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/UICanvas.h"

namespace hexfront {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kMaxTanHalf = 3.7320508f;  // tan 75 degrees: no view wider than 150 degrees
float ToRadians(float d) { return d * kPi / 180.0f; }
float ToDegrees(float r) { return r * 180.0f / kPi; }
}  // namespace

ViewDesign DesignOf(const UICanvas& canvas, float fovDegrees) {
    ViewDesign d;
    d.portrait = {canvas.width, canvas.height};
    d.landscape = canvas.landscapeSize;
    d.portraitMinimum = canvas.portraitMinimum;
    d.landscapeMinimum = canvas.landscapeMinimum;
    d.minScale = canvas.minScale;
    d.portraitTopBar = canvas.portraitTopBar;
    d.landscapeTopBar = canvas.landscapeTopBar;
    d.fovDegrees = fovDegrees;
    return d;
}

ViewFit FitView(float windowWidth, float windowHeight, const ViewDesign& design, SafeInsets insets) {
    ViewFit fit;
    const float w = std::max(windowWidth, 1.0f);
    const float h = std::max(windowHeight, 1.0f);
    // Insets that would leave less than half the window are not believed.
    if (insets.left + insets.right > w * 0.5f || insets.top + insets.bottom > h * 0.5f) insets = {};
    const float safeW = w - insets.left - insets.right;
    const float safeH = h - insets.top - insets.bottom;
    // The design fitted whole into the safe area, raised to the smallest scale as far as the
    // minimum room allows.
    auto scaleOf = [&](Vec2 size, Vec2 minimum) {
        float fits = std::min(safeW / size.x, safeH / size.y);
        float least = std::min(design.minScale, std::min(safeW / minimum.x, safeH / minimum.y));
        return std::max(fits, least);
    };
    const float portrait = scaleOf(design.portrait, design.portraitMinimum);
    const float landscape = scaleOf(design.landscape, design.landscapeMinimum);
    const bool sideways = landscape > portrait;
    fit.arrangement = sideways ? UIArrangement::Landscape : UIArrangement::Portrait;
    fit.scale = sideways ? landscape : portrait;
    fit.screenSize = {w / fit.scale, h / fit.scale};
    fit.safeOrigin = {insets.left / fit.scale, insets.top / fit.scale};
    fit.safeSize = {safeW / fit.scale, safeH / fit.scale};
    fit.topBar = fit.safeOrigin.y + std::clamp(sideways ? design.landscapeTopBar : design.portraitTopBar, 0.0f,
                                               fit.safeSize.y * 0.5f);

    // Vertical view in tangent units. The design's room below its top bar spans [lo, hi] of its
    // normalised height; the window's band between its top bar and its safe bottom spans
    // [bandBottom, bandTop].
    const float t0 = std::tan(ToRadians(design.fovDegrees) * 0.5f);
    const float hi = 1.0f - 2.0f * std::clamp(design.portraitTopBar / design.portrait.y, 0.0f, 0.5f);
    const float lo = -1.0f;
    const float bandTop = 1.0f - 2.0f * fit.topBar / fit.screenSize.y;
    const float bandBottom = -1.0f + 2.0f * insets.bottom / h;
    const float fitsBand = t0 * (hi - lo) / (bandTop - bandBottom);
    const float keepsWidth = t0 * (design.portrait.x / design.portrait.y) / (w / h);
    float t = std::min(std::max(fitsBand, keepsWidth), kMaxTanHalf);
    fit.verticalFovDegrees = ToDegrees(2.0f * std::atan(t));
    if (fitsBand >= keepsWidth) {
        // The design's room fills the band: its top row at the band's top.
        fit.lensShiftY = bandTop - hi * t0 / t;
    } else {
        // Narrower than the design: its whole view rests on the band's bottom, the road ahead above.
        fit.lensShiftY = bandBottom + t0 / t;
    }
    return fit;
}

void ApplyViewFit(const ViewFit& fit, Camera& camera, GameObject* canvas) {
    camera.SetScreenSize(fit.screenSize.x, fit.screenSize.y);
    camera.verticalFovDegrees = fit.verticalFovDegrees;
    camera.lensShiftY = fit.lensShiftY;
    if (canvas) ApplyAnchors(*canvas, fit.arrangement, fit.safeOrigin, fit.safeSize);
}

float TextRoom(Vec2 areaOrigin, Vec2 areaSize, float x, TextAlign align) {
    // The margin follows the shorter side, so it is the same in both arrangements.
    const float margin = std::min(areaSize.x, areaSize.y) * 0.04f;
    const float left = x - areaOrigin.x - margin;
    const float right = areaOrigin.x + areaSize.x - margin - x;
    float room = align == TextAlign::Left ? right : align == TextAlign::Right ? left : 2.0f * std::min(left, right);
    return std::max(room, 1.0f);
}

}  // namespace hexfront
