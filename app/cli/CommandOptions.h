// CommandOptions: the argument forms several subcommands share: "--name VALUE" or "--name=VALUE",
// a range of level numbers, a bounded count. Each reports a bad value as a sentence that names
// the option.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/player/SimOptions.h"

namespace hexfront::cli {

// The value of option name at args[i] (moving i past it); nothing when args[i] is another
// argument. A missing value sets problem and gives an empty value.
std::optional<std::string> TakeValue(std::span<const std::string> args, std::size_t& i,
                                     std::string_view name, std::string& problem);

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
