/*
 * Turns the sim command's argument list into a SimOptions, or into a message about the argument
 * that stopped it. ParseSimOptions walks the list once and offers an argument to TakeValue under
 * one option name after another; numbers, policies and tile lists then go through strict parsers.
 * The index i is shared: TakeValue moves it on when the value is a separate argument. Conflicts
 * with a replay are judged after the loop, so the order of the options does not matter.
 */
#include "app/player/SimOptions.h"

#include <charconv>
#include <limits>
#include <string_view>

#include "level/StageLimits.h"
#include "platform/Utf8.h"

namespace hexfront {

namespace {

// Accepts text that is a number from end to end: "12x" leaves ptr short of end, "99999999999" is
// out of range for an int, and empty text, a leading space or a plus sign fails too.
template <class T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// Appends to out as it goes, so a second --choose adds to the first, and an error leaves the
// earlier parts in place. "4,38" gives 4 and 38; "4," fails, because the empty part after the
// comma is not a number.
bool ParseChoices(const std::string& text, std::vector<int>& out, std::string& problem) {
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        const auto position = WholeNumber<int>(part);
        // kTileCount itself passes, one past the last tile, since it stands for the red base.
        if (!position || *position < 0 || *position > StageLimits::kTileCount) {
            problem = "--choose: '" + PrintableUtf8(part) + "' is not a tile position (0 to " +
                      std::to_string(StageLimits::kTileCount - 1) + ", or " +
                      std::to_string(StageLimits::kTileCount) + " for the red base)";
            return false;
        }
        out.push_back(*position);
        if (comma == std::string_view::npos) return true;
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace

const char* ToString(PlayerPolicy policy) {
    switch (policy) {
        case PlayerPolicy::First:
            return "first";
        case PlayerPolicy::Last:
            return "last";
        case PlayerPolicy::Random:
            return "random";
        case PlayerPolicy::Best:
            return "best";
        case PlayerPolicy::Greedy:
            return "greedy";
    }
    return "?";
}

std::optional<PlayerPolicy> ParsePolicy(const std::string& text) {
    // The names come from ToString, so the two directions agree; a policy missing from this list
    // could not be parsed.
    for (PlayerPolicy p : {PlayerPolicy::First, PlayerPolicy::Last, PlayerPolicy::Random,
                           PlayerPolicy::Best, PlayerPolicy::Greedy})
        if (text == ToString(p)) return p;
    return std::nullopt;
}

// Has three results: nothing when the argument is another one, a value, or an empty value with
// problem set. Since "--seed=" also gives an empty value, but without a problem, callers check
// problem first and then the value.
std::optional<std::string> TakeValue(std::span<const std::string> args, std::size_t& i,
                                     std::string_view name, std::string& problem) {
    const std::string& a = args[i];
    if (a == name) {
        if (i + 1 >= args.size()) {
            problem = std::string(name) + " needs a value after it";
            return std::string{};
        }
        return args[++i];
    }
    // The '=' right after the name keeps "--levels=3" from being read as --level.
    if (a.size() > name.size() && a.compare(0, name.size(), name) == 0 && a[name.size()] == '=')
        return a.substr(name.size() + 1);
    return std::nullopt;
}

std::optional<SimOptions> ParseSimOptions(std::span<const std::string> args, std::string& problem) {
    SimOptions options;
    std::string choosing;  // an option that chooses the game, which a replay does itself
    for (std::size_t i = 0; i < args.size(); ++i) {
        problem.clear();
        const std::string& arg = args[i];
        // Noted before the value is read; with several such options the last one is named in the
        // message.
        for (const char* name : {"--level", "--layout", "--policy", "--choose", "--seed"})
            if (arg == name || arg.rfind(std::string(name) + "=", 0) == 0) choosing = name;
        if (auto v = TakeValue(args, i, "--replay", problem)) {
            if (!problem.empty()) return std::nullopt;
            if (v->empty()) {
                problem = "--replay needs a replay file, or - for standard input";
                return std::nullopt;
            }
            options.replayFile = *v;
        } else if (auto v = TakeValue(args, i, "--level", problem)) {
            if (!problem.empty()) return std::nullopt;
            const auto level = WholeNumber<int>(*v);
            if (!level || *level < 1) {
                problem = "--level needs a level number of 1 or more, got '" + PrintableUtf8(*v) + "'";
                return std::nullopt;
            }
            options.level = *level;
        } else if (auto v = TakeValue(args, i, "--layout", problem)) {
            if (!problem.empty()) return std::nullopt;
            if (v->empty()) {
                problem = "--layout needs a level file";
                return std::nullopt;
            }
            options.layoutFile = *v;
        } else if (auto v = TakeValue(args, i, "--policy", problem)) {
            if (!problem.empty()) return std::nullopt;
            const auto policy = ParsePolicy(*v);
            if (!policy) {
                problem = "--policy must be first, last, random, greedy or best, got '" +
                          PrintableUtf8(*v) + "'";
                return std::nullopt;
            }
            options.policy = *policy;
        } else if (auto v = TakeValue(args, i, "--choose", problem)) {
            if (!problem.empty()) return std::nullopt;
            if (!ParseChoices(*v, options.choose, problem)) return std::nullopt;
        } else if (auto v = TakeValue(args, i, "--seed", problem)) {
            if (!problem.empty()) return std::nullopt;
            // Negative seeds are valid here, over the whole 64-bit range.
            const auto seed = WholeNumber<std::int64_t>(*v);
            if (!seed) {
                problem = "--seed needs a whole number, got '" + PrintableUtf8(*v) + "'";
                return std::nullopt;
            }
            options.seed = *seed;
        } else if (auto v = TakeValue(args, i, "--trace", problem)) {
            if (!problem.empty()) return std::nullopt;
            if (v->empty()) {
                problem = "--trace needs a file";
                return std::nullopt;
            }
            options.traceFile = *v;
        } else {
            problem = "unexpected argument '" + PrintableUtf8(args[i]) + "'";
            return std::nullopt;
        }
    }
    if (options.replayFile && !choosing.empty()) {
        problem = "--replay plays the recorded game, which " + choosing + " cannot change";
        return std::nullopt;
    }
    return options;
}

}  // namespace hexfront
