// FlatLooks: Quat::LookRotationFlat for every walker of a step at once, with its very bits.
//
// A step turns thousands of soldiers towards where they walk. The one-at-a-time function picks
// one of four formulas by branches the processor cannot guess; here every agent takes the same
// straight steps (the formula picked by selects, with its one square root and its one division),
// so the compiler does several agents at once. The agents that function would hand on to the
// general look rotation (a direction not finite, none at all, or one it cannot split) are marked
// odd, and At() asks the function itself for them. Soldiers hang under one root holder, so each
// facing can be turned into that holder in the same lanes, as SetWorldRotation would turn it;
// then only the turned facings are kept, and At() asks the function for any agent's own.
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
    // The same facings, each under a root holder turned by `holder`: holder.Inverse() * facing.
    void ComputeUnderHolder(const float* x, const float* z, std::size_t n, const Quat& holder);
    // The facing along agent k's direction, as Quat::LookRotationFlat(x[k], z[k]) gives it.
    Quat At(std::size_t k, float x, float z) const {
        if (underHolder_ || odd_[k] != 0) return Quat::LookRotationFlat(x, z);
        return {x_[k], y_[k], z_[k], w_[k]};
    }
    bool Odd(std::size_t k) const { return odd_[k] != 0; }
    // The facing under the holder; only after ComputeUnderHolder, for an agent that is not odd.
    Quat UnderHolderAt(std::size_t k) const { return {x_[k], y_[k], z_[k], w_[k]}; }
    // Room for n agents, so a step of up to n allocates nothing.
    void Reserve(std::size_t n);
    void ShrinkToFit();

private:
    void Fill(const float* x, const float* z, std::size_t n, const Quat* holder);

    // By agent, refilled each step: the facings, or the facings under the holder.
    std::vector<float> x_, y_, z_, w_;
    std::vector<std::uint32_t> odd_;  // as wide as a float, so the lanes line up
    bool underHolder_ = false;
};

}  // namespace hexfront
