// ResidentMemory: how much of this process's memory is in RAM now, for the long-play soak and
// the benchmarks (Linux; 0 where the system does not say).
#pragma once

#include <cstddef>

namespace hexfront {

std::size_t ResidentBytes();

}  // namespace hexfront
