/*
 * Each draw steps a 64-bit state by a multiply and an add, then scrambles the old state into 32
 * bits. Both ranges spend these draws, so results depend on the order of calls.
 */
#include "platform/Random.h"

namespace hexfront {

void Random::Seed(std::int64_t seed) {
    state_ = 0;
    increment_ = (static_cast<std::uint64_t>(seed) << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL ^ static_cast<std::uint64_t>(seed);
    NextU32();
}

std::uint32_t Random::NextU32() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low);
    // Rejection keeps every value equally likely.
    std::uint32_t limit = (0u - span) % span;
    // limit is 2^32 mod span: for span 6 it is 4, so draws 0 to 3 are redrawn.
    std::uint32_t r;
    do {
        r = NextU32();
    } while (r < limit);
    return static_cast<int>(static_cast<std::int64_t>(low) + r % span);
}

float Random::Range(float low, float high) {
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    float u = static_cast<float>(NextU32() >> 8u) / 16777215.0f;
    return low + (high - low) * u;
}

}  // namespace hexfront
