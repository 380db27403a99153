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

    // The whole state, so a replay can note where the sequence stood and take it up there.
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 1;  // always odd
        friend bool operator==(const State&, const State&) = default;
    };
    State GetState() const { return {state_, increment_}; }
    void SetState(State s) {
        state_ = s.state;
        increment_ = s.increment | 1u;
    }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace hexfront
