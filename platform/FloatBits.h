// FloatBits: a float's bits as a word and back, as std::bit_cast would (which the browser
// build's standard library lacks); the compilers make these plain register moves.
#pragma once

#include <cstdint>
#include <cstring>

namespace hexfront {

inline std::uint32_t BitsOf(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

inline float FloatOf(std::uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace hexfront
