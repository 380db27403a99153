#include "render/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace hexfront {

namespace {
constexpr float kPi = 3.14159265358979f;
float ToRadians(float d) { return d * kPi / 180.0f; }
float ToDegrees(float r) { return r * 180.0f / kPi; }
}  // namespace

ViewFit FitView(float windowWidth, float windowHeight, Vec2 designSize, float designFovDegrees) {
    ViewFit fit;
    float w = std::max(windowWidth, 1.0f);
    float h = std::max(windowHeight, 1.0f);
    fit.scale = std::min(w / designSize.x, h / designSize.y);
    fit.screenSize = {w / fit.scale, h / fit.scale};
    fit.canvasOffset = {(fit.screenSize.x - designSize.x) * 0.5f,
                        (fit.screenSize.y - designSize.y) * 0.5f};

    float designAspect = designSize.x / designSize.y;
    float aspect = w / h;
    fit.verticalFovDegrees = designFovDegrees;
    if (aspect < designAspect) {
        // Keep the design's horizontal view: tan(h/2) = tan(v/2) * aspect.
        float tanHalfH = std::tan(ToRadians(designFovDegrees) * 0.5f) * designAspect;
        fit.verticalFovDegrees = std::min(ToDegrees(2.0f * std::atan(tanHalfH / aspect)), 150.0f);
        // The design's view covers this much of the screen's normalised height.
        float designShare = std::tan(ToRadians(designFovDegrees) * 0.5f) /
                            std::tan(ToRadians(fit.verticalFovDegrees) * 0.5f);
        fit.lensShiftY = designShare - 1.0f;
    }
    return fit;
}

float TextRoom(float screenWidth, float x, TextAlign align) {
    const float margin = screenWidth * 0.04f;
    const float left = x - margin;
    const float right = screenWidth - margin - x;
    float room = align == TextAlign::Left ? right : align == TextAlign::Right ? left : 2.0f * std::min(left, right);
    return std::max(room, 1.0f);
}

}  // namespace hexfront
