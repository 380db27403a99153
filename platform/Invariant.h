// Invariant: a rule of the game's state that no code path may break, checked in the debug build.
//
// Classes that keep such rules offer a fault finder (it names the first broken rule, or returns
// nothing) that tests may call in any build, and run it through HEXFRONT_INVARIANT at the end of
// the operations that could break the rule. The debug build (the sanitizer preset) stops there
// with the fault and the place, so a broken rule shows where it was broken rather than frames
// later as a wrong picture or a stuck battle. An optimised build (NDEBUG) compiles the checks
// out entirely: the condition is never evaluated, so play costs nothing more.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace hexfront {

#ifdef NDEBUG
inline constexpr bool kCheckInvariants = false;
#else
inline constexpr bool kCheckInvariants = true;
#endif

// Stops the program with the broken rule and where it was seen.
[[noreturn]] inline void InvariantBroken(const std::string& fault, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, fault.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace hexfront

// HEXFRONT_INVARIANT(finder): stops when `finder` (an expression giving a std::string) names a
// fault. In an optimised build the expression is only type-checked, never run.
#define HEXFRONT_INVARIANT(finder)                                                              \
    do {                                                                                        \
        if constexpr (::hexfront::kCheckInvariants) {                                           \
            if (const std::string hexfrontFault = (finder); !hexfrontFault.empty())             \
                ::hexfront::InvariantBroken(hexfrontFault, __FILE__, __LINE__);                 \
        }                                                                                       \
    } while (false)
