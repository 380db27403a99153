// The facings worked out for a whole step at once must be the one-at-a-time look rotation's
// very bits, for every direction a step can hand it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/FlatLooks.h"
#include "platform/SameBits.h"

namespace hexfront {
namespace {

TEST(FlatLooks, GiveTheOneAtATimeLookRotationsBitsForEveryKindOfDirection) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> xs, zs;
    auto add = [&](float x, float z) {
        xs.push_back(x);
        zs.push_back(z);
    };
    // Every pair of special values: zeros of either sign, the tiniest, the smallest normal, the
    // largest and beyond, NaN, and plain steps of a walk.
    const float specials[] = {0.0f, -0.0f, kTiny, -kTiny, std::numeric_limits<float>::min(), 1e-4f, -1e-4f,
                              0.06f, -0.06f, 1.0f, -1.0f, 3e19f, -3e19f, kMax, -kMax, kInf, -kInf, kNaN};
    for (float x : specials)
        for (float z : specials) add(x, z);
    // Round the compass finely, each way at a walk's step lengths, so every formula is taken
    // and the borders between them are crossed.
    for (int a = 0; a < 7200; ++a) {
        const float angle = static_cast<float>(a) * 0.000872664626f;
        for (float length : {0.06f, 0.0375f, 1e-3f, 250.0f}) add(length * std::sin(angle), length * std::cos(angle));
    }
    // Arbitrary bit patterns, of every sign and size.
    std::uint32_t seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bx = next(), bz = next();
        float x, z;
        std::memcpy(&x, &bx, sizeof x);
        std::memcpy(&z, &bz, sizeof z);
        add(x, z);
    }
    // Alone, and under holders that do not turn (one by a negative zero) and one that does.
    FlatLooks alone;
    alone.Compute(xs.data(), zs.data(), xs.size());
    int wrong = 0;
    for (std::size_t k = 0; k < xs.size(); ++k)
        if (!SameBits(alone.At(k, xs[k], zs[k]), Quat::LookRotationFlat(xs[k], zs[k])) && ++wrong <= 10)
            ADD_FAILURE() << "along (" << xs[k] << ", " << zs[k] << ")";
    EXPECT_EQ(wrong, 0);
    const Quat holders[] = {{}, {-0.0f, 0.0f, -0.0f, 1.0f}, {0.0f, 0.38268343f, 0.0f, 0.92387953f}};
    for (const Quat& holder : holders) {
        FlatLooks looks;
        looks.ComputeUnderHolder(xs.data(), zs.data(), xs.size(), holder);
        wrong = 0;
        for (std::size_t k = 0; k < xs.size(); ++k) {
            const Quat expected = Quat::LookRotationFlat(xs[k], zs[k]);
            const bool right = looks.Odd(k) == alone.Odd(k) && SameBits(looks.At(k, xs[k], zs[k]), expected) &&
                               (looks.Odd(k) || SameBits(looks.UnderHolderAt(k), holder.Inverse() * expected));
            if (!right && ++wrong <= 10)
                ADD_FAILURE() << "along (" << xs[k] << ", " << zs[k] << ") under " << holder.y;
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace hexfront
