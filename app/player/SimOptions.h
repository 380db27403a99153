// SimOptions: what one headless run is asked to do, read from the sim command's arguments.
//
// Parsing never exits or prints: a bad argument comes back as a message that names the argument
// and what is wrong with it, and the command turns it into exit code 2.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hexfront {

enum class PlayerPolicy { First, Last, Random, Best, Greedy };

const char* ToString(PlayerPolicy policy);
std::optional<PlayerPolicy> ParsePolicy(const std::string& text);

struct SimOptions {
    int level = 1;                          // the level number the game starts at
    std::optional<std::string> layoutFile;  // replaces that level's text
    PlayerPolicy policy = PlayerPolicy::First;
    std::vector<int> choose;                // tile positions tapped first, in order
    std::int64_t seed = 0;
    std::optional<std::string> traceFile;
    std::optional<std::string> replayFile;  // plays a recorded game instead ("-": standard input)
};

// The value of option name at args[i] (moving i past it), as "--name VALUE" or "--name=VALUE";
// nothing when args[i] is another argument. A missing value sets problem and gives an empty
// value. The sim, sweep and balance commands read their options so (see cli/CommandOptions).
std::optional<std::string> TakeValue(std::span<const std::string> args, std::size_t& i,
                                     std::string_view name, std::string& problem);

// Reads "--level N", "--layout FILE", "--policy P", "--choose P1,P2", "--seed S", "--trace FILE",
// "--replay FILE" (each also as "--name=VALUE"); a replay takes none of the options that choose
// the game. On a bad argument returns nothing and sets problem.
std::optional<SimOptions> ParseSimOptions(std::span<const std::string> args, std::string& problem);

inline constexpr const char* kSimUsage =
    "usage: hexfront sim [--level N | --layout FILE] [--policy first|last|random|greedy|best] "
    "[--choose P1,P2,...] [--seed S] [--trace FILE]\n"
    "       hexfront sim --replay FILE|- [--trace FILE]";

}  // namespace hexfront
