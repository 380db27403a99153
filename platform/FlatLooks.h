// FlatLooks: Quat::LookRotationFlat for every walker of a step at once, with its very bits.
//
// A step turns thousands of soldiers towards where they walk. The one-at-a-time function picks
// one of four formulas by branches the processor cannot guess; here every agent takes the same
// straight steps (the formula picked by selects, with its one square root and its one division),
// so the compiler does several agents at once. The agents that function would hand on to the
// general look rotation (a direction not finite, none at all, or one it cannot split) are marked
// odd, and At() asks the function itself for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Vec3.h"

namespace hexfront {

class FlatLooks {
public:
    // The facings along (x[k], 0, z[k]) for k below n.
    void Compute(const float* x, const float* z, std::size_t n);
    // The facing along agent k's direction, as Quat::LookRotationFlat(x[k], z[k]) gives it.
    Quat At(std::size_t k, float x, float z) const {
        if (odd_[k] != 0) return Quat::LookRotationFlat(x, z);
        return {qx_[k], qy_[k], qz_[k], qw_[k]};
    }
    void ShrinkToFit();

private:
    // By agent, refilled each step.
    std::vector<float> qx_, qy_, qz_, qw_;
    std::vector<std::uint32_t> odd_;  // as wide as a float, so the lanes line up
};

}  // namespace hexfront
