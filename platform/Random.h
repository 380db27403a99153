// Random: the game's seeded random generator (PCG32, our own implementation).
//
// The standard library's distributions differ between implementations, so the draws are computed
// here: the same seed gives the same sequence on every build. Integer draws are uniform in
// [low, high), float draws uniform in [low, high].
#pragma once

#include <cstdint>

namespace hexfront {

class Random {
public:
    explicit Random(std::int64_t seed = 0) { Seed(seed); }

    void Seed(std::int64_t seed);
    std::uint32_t NextU32();

    // Uniform in [low, high); returns low when the range is empty.
    int Range(int low, int high);
    // Uniform in [low, high], both ends included.
    float Range(float low, float high);

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace hexfront
