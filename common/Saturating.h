// Saturating: sums of the stored counts (coins, the level number) that stop at the ends of int
// instead of wrapping round, since the store may hold any int at all.
#pragma once

#include <limits>

namespace hexfront {

constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return sum;
}

static_assert(SaturatingAdd(std::numeric_limits<int>::max(), 1) == std::numeric_limits<int>::max());
static_assert(SaturatingAdd(std::numeric_limits<int>::min(), -1) == std::numeric_limits<int>::min());
static_assert(SaturatingAdd(2, 3) == 5);

}  // namespace hexfront
