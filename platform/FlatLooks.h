// FlatLooks: Quat::LookRotationFlat for every walker of a step at once, with its very bits.
//
// A step turns thousands of soldiers towards where they walk. The one-at-a-time function picks
// one of four formulas by branches the processor cannot guess; here every agent takes the same
// straight steps (the formula picked by selects, with its one square root and its one division),
// so the compiler does several agents at once. The agents that function would hand on to the
// general look rotation (a direction not finite, none at all, or one it cannot split) are marked
// odd, and At() asks the function itself for them. Soldiers hang under one root holder, so each
// facing is also turned into that holder in the same lanes, as SetWorldRotation would turn it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Vec3.h"

namespace hexfront {

class FlatLooks {
public:
    // The facings along (x[k], 0, z[k]) for k below n, and each under a root holder turned by
    // `holder`: holder.Inverse() * facing.
    void Compute(const float* x, const float* z, std::size_t n, const Quat& holder);
    // The facing along agent k's direction, as Quat::LookRotationFlat(x[k], z[k]) gives it.
    Quat At(std::size_t k, float x, float z) const {
        if (odd_[k] != 0) return Quat::LookRotationFlat(x, z);
        return {qx_[k], qy_[k], qz_[k], qw_[k]};
    }
    // The same under the holder; only for an agent that is not odd.
    bool Odd(std::size_t k) const { return odd_[k] != 0; }
    Quat UnderHolderAt(std::size_t k) const { return {lx_[k], ly_[k], lz_[k], lw_[k]}; }
    // Room for n agents, so a step of up to n allocates nothing.
    void Reserve(std::size_t n);
    void ShrinkToFit();

private:
    // By agent, refilled each step.
    std::vector<float> qx_, qy_, qz_, qw_;
    std::vector<float> lx_, ly_, lz_, lw_;  // under the holder
    std::vector<std::uint32_t> odd_;  // as wide as a float, so the lanes line up
};

}  // namespace hexfront
