#include "render/ViewFit.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/CameraFraming.h"
#include "platform/GameObject.h"
#include "platform/ui/UICanvas.h"

namespace hexfront {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kMaxTanHalf = 3.7320508f;  // tan 75 degrees: no view wider than 150 degrees
float ToRadians(float d) { return d * kPi / 180.0f; }
float ToDegrees(float r) { return r * 180.0f / kPi; }
}  // namespace

ViewDesign DesignOf(const UICanvas& canvas, const Camera& camera) {
    ViewDesign d;
    d.portrait = {canvas.width, canvas.height};
    d.landscape = canvas.landscapeSize;
    d.portraitMinimum = canvas.portraitMinimum;
    d.landscapeMinimum = canvas.landscapeMinimum;
    d.minScale = canvas.minScale;
    d.portraitTopBar = canvas.portraitTopBar;
    d.landscapeTopBar = canvas.landscapeTopBar;
    d.fovDegrees = camera.verticalFovDegrees;
    if (const auto* framing = camera.gameObject().GetComponent<CameraFraming>()) {
        d.framePoints = framing->points;
        d.downPitchDegrees = framing->downPitchDegrees;
        d.acrossPitchDegrees = framing->acrossPitchDegrees;
        d.framedFovDegrees = framing->fovDegrees;
    }
    return d;
}

namespace {

// The eye's place along one of its own axes: the points' coordinates across it (x) and along the
// view (z); the eye stands at `along` on the view axis. The offsets across that keep every point
// within [lo, hi] tangent units, as an interval (empty when low > high).
struct Interval {
    float low, high;
};
Interval Across(const std::vector<float>& x, const std::vector<float>& z, float along, float lo, float hi) {
    Interval in{-1e30f, 1e30f};
    for (std::size_t i = 0; i < x.size(); ++i) {
        const float w = z[i] - along;
        in.low = std::max(in.low, x[i] - hi * w);
        in.high = std::min(in.high, x[i] - lo * w);
    }
    return in;
}

// The room the board may fill, in tangent units of the framed lens: across from low.x to high.x,
// up from low.y to high.y.
struct Band {
    Vec2 low, high;
};

// An eye that looks one way at the framed points, placed as near as lets them all show in the
// band: centred across it and, looking down the board, resting on its bottom. depth is how far
// in front of it the points' middle stands (smaller shows the board larger).
struct Eye {
    Quat rotation;
    Vec3 offset;
    float depth = 0.0f;
};

Eye FitEye(const ViewDesign& design, bool across, const Band& band) {
    const float pitch = ToRadians(across ? design.acrossPitchDegrees : design.downPitchDegrees);
    // Across the board the eye looks towards -x, so the window's right is +z (the way to red).
    const Vec3 look = across ? Vec3{-std::cos(pitch), -std::sin(pitch), 0.0f}
                             : Vec3{0.0f, -std::sin(pitch), std::cos(pitch)};
    Eye eye;
    eye.rotation = Quat::LookRotation(look);
    const Vec3 right = eye.rotation.Rotate({1.0f, 0.0f, 0.0f});
    const Vec3 up = eye.rotation.Rotate({0.0f, 1.0f, 0.0f});
    const Vec3 forward = eye.rotation.Rotate({0.0f, 0.0f, 1.0f});
    std::vector<float> xs, ys, zs;
    float nearest = 1e30f, middle = 0.0f;
    for (const Vec3& p : design.framePoints) {
        xs.push_back(Dot(p, right));
        ys.push_back(Dot(p, up));
        zs.push_back(Dot(p, forward));
        nearest = std::min(nearest, zs.back());
        middle += zs.back();
    }
    middle /= static_cast<float>(zs.size());
    auto fits = [&](float along) {
        Interval a = Across(xs, zs, along, band.low.x, band.high.x);
        Interval b = Across(ys, zs, along, band.low.y, band.high.y);
        return a.low <= a.high && b.low <= b.high;
    };
    // Along the view: back from the nearest point until everything fits, then halve the gap.
    float fitting = nearest - 1.0f;
    for (int i = 0; i < 30 && !fits(fitting); ++i) fitting = nearest - (nearest - fitting) * 2.0f;
    float tooNear = nearest - 0.5f;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (fitting + tooNear);
        if (fits(mid)) fitting = mid;
        else tooNear = mid;
    }
    const Interval a = Across(xs, zs, fitting, band.low.x, band.high.x);
    const Interval b = Across(ys, zs, fitting, band.low.y, band.high.y);
    // The upper end of the eye's heights is where the lowest point touches the band's bottom.
    const float upAt = across ? 0.5f * (b.low + b.high) : b.high;
    eye.offset = right * (0.5f * (a.low + a.high)) + up * upAt + forward * fitting;
    eye.depth = middle - fitting;
    return eye;
}

}  // namespace

ViewFit FitView(float windowWidth, float windowHeight, const ViewDesign& design, SafeInsets insets,
                UIBoardMargins margins) {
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

    if (!design.framePoints.empty()) {
        // The board's room: the safe area below the top bar, clear of the margins, with a small
        // margin at the sides; in tangent units of the framed lens.
        const float edge = std::min(fit.safeSize.x, fit.safeSize.y) * 0.02f;
        const float tanV = std::tan(ToRadians(design.framedFovDegrees) * 0.5f);
        const float tanH = tanV * fit.screenSize.x / fit.screenSize.y;
        auto band = [&](UIBoardMargins m) {
            const float top = std::max(fit.topBar, fit.safeOrigin.y + m.top);
            const float bottom = std::max(top + 1.0f, fit.safeOrigin.y + fit.safeSize.y - m.bottom);
            auto x = [&](float px) { return (2.0f * px / fit.screenSize.x - 1.0f) * tanH; };
            auto y = [&](float py) { return (1.0f - 2.0f * py / fit.screenSize.y) * tanV; };
            return Band{{x(fit.safeOrigin.x + edge), y(bottom)}, {x(fit.safeOrigin.x + fit.safeSize.x - edge), y(top)}};
        };
        const Band whole = band({});
        fit.acrossTheBoard = FitEye(design, true, whole).depth < FitEye(design, false, whole).depth;
        const Eye eye = FitEye(design, fit.acrossTheBoard, band(margins));
        fit.framed = true;
        fit.eyeRotation = eye.rotation;
        fit.eyeOffset = eye.offset;
        fit.verticalFovDegrees = design.framedFovDegrees;
        fit.lensShiftY = 0.0f;
        return fit;
    }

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
    camera.framed = fit.framed;
    camera.eyeOffset = fit.eyeOffset;
    camera.eyeRotation = fit.eyeRotation;
    if (canvas) ApplyAnchors(*canvas, fit.arrangement, fit.safeOrigin, fit.safeSize);
}

UIBoardMargins ShownBoardMargins(const GameObject& canvas, UIArrangement arrangement) {
    UIBoardMargins most;
    for (const GameObject* screen : canvas.children()) {
        if (!screen->ActiveInHierarchy()) continue;
        const UIPanel* panel = screen->GetComponent<UIPanel>();
        if (!panel || !panel->enabled) continue;
        const UIBoardMargins& m =
            arrangement == UIArrangement::Landscape ? panel->landscapeBoardMargins : panel->portraitBoardMargins;
        most.top = std::max(most.top, m.top);
        most.bottom = std::max(most.bottom, m.bottom);
    }
    return most;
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
