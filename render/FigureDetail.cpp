/*
 * Raises the heights for fuller drawing with the crowd, so 1000 figures need 16 * 5 = 80 pixels,
 * and lowers resolution with a margin: 0.8 from 400 figures, back to 1 below 320.
 */
#include "render/FigureDetail.h"

#include <cmath>
#include <iterator>

namespace hexfront {

FigureDetail::Heights FigureDetail::For(int figures) const {
    if (figures <= smallCrowd) return {fullFrom, meshFrom};
    const float rise = static_cast<float>(figures) / static_cast<float>(smallCrowd);
    return {fullFrom * rise, meshFrom * rise};
}

float CrowdResolution::Update(int figures) {
    constexpr int count = static_cast<int>(std::size(kSteps));
    while (step_ + 1 < count && figures > kSteps[step_ + 1].crowd) ++step_;
    while (step_ >= 0 && figures * 5 < kSteps[step_].crowd * 4) --step_;
    return share();
}

}  // namespace hexfront
