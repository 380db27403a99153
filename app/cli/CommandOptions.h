// CommandOptions: the argument forms several subcommands share: a range of level numbers, a list
// of policies, a bounded count (an option's value itself is taken by TakeValue, which the sim
// command's options share). Each reports a bad value as a sentence that names the option.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/player/SimOptions.h"

namespace hexfront::cli {

// "A-B" with 1 <= A <= B, or "A" alone.
bool ParseLevelRange(const std::string& text, std::string_view name, int& first, int& last,
                     std::string& problem);

// "P1,P2,...": policy names, in the order given.
bool ParsePolicyList(const std::string& text, std::string_view name, std::vector<PlayerPolicy>& out,
                     std::string& problem);

// A whole number from low to high.
bool ParseCount(const std::string& text, std::string_view name, int low, int high, int& out,
                std::string& problem);

}  // namespace hexfront::cli
