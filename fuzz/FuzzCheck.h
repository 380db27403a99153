// FuzzCheck: what the fuzz targets hold the code to beyond not crashing. A broken promise stops
// the run with a message, which libFuzzer reports as a finding with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Utf8.h"

namespace hexfront::fuzz {

inline void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

// Every message the game writes must be valid UTF-8, whatever the input held.
inline void RequireUtf8(std::string_view message, const char* what) { Require(IsValidUtf8(message), what); }

}  // namespace hexfront::fuzz
