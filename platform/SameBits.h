// SameBits: true when two plain values hold the very same bits. Unlike ==, it tells 0 from -0
// (and a NaN equals itself), which matters wherever a kept value must be exactly what a fresh
// one would be, as play may depend on the sign of a zero.
#pragma once

#include <cstring>
#include <type_traits>

namespace hexfront {

template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace hexfront
