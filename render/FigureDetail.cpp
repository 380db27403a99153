#include "render/FigureDetail.h"

#include <cmath>
#include <iterator>

namespace hexfront {

FigureDetail::Heights FigureDetail::For(int figures) const {
    if (figures <= smallCrowd) return {fullFrom, meshFrom};
    const float rise = static_cast<float>(figures) / static_cast<float>(smallCrowd);
    return {fullFrom * rise, meshFrom * rise};
}

float FigurePixels(const Mat4& vp, const Vec3& feet, float height, float framebufferHeight) {
    // Feet and head in clip space; the head is height above the feet.
    const float w =
        vp.at(3, 0) * feet.x + vp.at(3, 1) * feet.y + vp.at(3, 2) * feet.z + vp.at(3, 3);
    const float headW = w + vp.at(3, 1) * height;
    if (w <= 1e-4f || headW <= 1e-4f) return 0.0f;
    const float y =
        vp.at(1, 0) * feet.x + vp.at(1, 1) * feet.y + vp.at(1, 2) * feet.z + vp.at(1, 3);
    const float headY = y + vp.at(1, 1) * height;
    // Normalised device coordinates span two units of the framebuffer.
    return std::fabs(headY / headW - y / w) * 0.5f * framebufferHeight;
}

float CrowdResolution::Update(int figures) {
    constexpr int count = static_cast<int>(std::size(kSteps));
    while (step_ + 1 < count && figures > kSteps[step_ + 1].crowd) ++step_;
    while (step_ >= 0 && figures * 5 < kSteps[step_].crowd * 4) --step_;
    return share();
}

}  // namespace hexfront
