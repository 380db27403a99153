// SweepCommand: `hexfront sweep` plays every level of a range with every policy asked for (the
// random one over many seeds), headless and several games at once, and prints one JSON line per
// game in a fixed order, so two sweeps can be compared line by line.
//
// A line is the `hexfront sim` line with the policy and the seed, and with the battles and base
// wins of every stage reached. Games that never end are named on stderr and make the exit code 1:
// a designer runs a sweep first of all to learn that every game ends.
#include <chrono>
#include <ostream>
#include <string_view>

#include "app/cli/Command.h"
#include "app/cli/CommandOptions.h"
#include "app/cli/ShippedLevels.h"
#include "app/player/GameSweep.h"
#include "app/player/Player.h"
#include "platform/Utf8.h"

namespace hexfront::cli {
namespace {

constexpr const char* kUsage =
    "usage: hexfront sweep [--levels A-B] [--policies P1,P2,...] [--seeds N] [--jobs N]";
constexpr long long kMaxGames = 1'000'000;
constexpr int kMaxJobs = 256;

struct SweepOptions {
    int firstLevel = 1;
    int lastLevel = 30;
    std::vector<PlayerPolicy> policies{PlayerPolicy::First, PlayerPolicy::Last, PlayerPolicy::Greedy,
                                       PlayerPolicy::Random};
    int seeds = 20;
    int jobs = 0;  // one per hardware thread
};

std::optional<SweepOptions> ParseSweepOptions(std::span<const std::string> args, std::string& problem) {
    SweepOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        problem.clear();
        if (auto v = TakeValue(args, i, "--levels", problem)) {
            if (!problem.empty() ||
                !ParseLevelRange(*v, "--levels", options.firstLevel, options.lastLevel, problem))
                return std::nullopt;
        } else if (auto v = TakeValue(args, i, "--policies", problem)) {
            if (!problem.empty() || !ParsePolicyList(*v, "--policies", options.policies, problem))
                return std::nullopt;
        } else if (auto v = TakeValue(args, i, "--seeds", problem)) {
            if (!problem.empty() || !ParseCount(*v, "--seeds", 1, 1'000'000, options.seeds, problem))
                return std::nullopt;
        } else if (auto v = TakeValue(args, i, "--jobs", problem)) {
            if (!problem.empty() || !ParseCount(*v, "--jobs", 1, kMaxJobs, options.jobs, problem))
                return std::nullopt;
        } else {
            problem = "unexpected argument '" + PrintableUtf8(args[i]) + "'";
            return std::nullopt;
        }
    }
    return options;
}

long long GameCount(const SweepOptions& options) {
    long long perLevel = 0;
    for (PlayerPolicy p : options.policies) perLevel += p == PlayerPolicy::Random ? options.seeds : 1;
    return perLevel * (static_cast<long long>(options.lastLevel) - options.firstLevel + 1);
}

// Level by level, each policy in the order asked for, the random one over its seeds.
std::vector<GamePlan> Plans(const SweepOptions& options, const CommandContext& context) {
    std::vector<GamePlan> plans;
    plans.reserve(static_cast<std::size_t>(GameCount(options)));
    auto add = [&](int level, PlayerPolicy policy, std::int64_t seed) {
        GamePlan plan;
        plan.setup.level = level;
        plan.setup.seed = seed;
        if (context.assetsDir) plan.setup.assetsDir = AssetsFolder(context);
        plan.policy = policy;
        plans.push_back(std::move(plan));
    };
    for (int level = options.firstLevel;; ++level) {
        for (PlayerPolicy policy : options.policies) {
            if (policy != PlayerPolicy::Random) {
                add(level, policy, 0);
                continue;
            }
            for (int seed = 1; seed <= options.seeds; ++seed) add(level, policy, seed);
        }
        if (level == options.lastLevel) break;
    }
    return plans;
}

// The sim line with the policy and the seed after the layout, and each stage's tallies.
nlohmann::ordered_json SweepLine(const SweptGame& game) {
    nlohmann::ordered_json sim = OutcomeJson(game.outcome);
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    for (auto& [key, value] : sim.items()) {
        line[key] = value;
        if (key == "layout") {
            line["policy"] = ToString(game.plan.policy);
            line["seed"] = game.plan.setup.seed;
        }
    }
    auto& stages = line["stages"];
    for (std::size_t i = 0; i < stages.size() && i < game.outcome.stages.size(); ++i) {
        stages[i]["battles"] = game.outcome.stages[i].battles;
        stages[i]["base_wins"] = game.outcome.stages[i].baseWins;
    }
    if (!game.problem.empty()) {
        line["result"] = "broken";
        line["problem"] = game.problem;
    }
    return line;
}

}  // namespace

int RunSweepCommand(CommandContext& context, std::span<const std::string> args) {
    std::string problem;
    const std::optional<SweepOptions> options = ParseSweepOptions(args, problem);
    if (!options) {
        context.err << "hexfront sweep: " << problem << '\n' << kUsage << '\n';
        return kExitUsage;
    }
    if (GameCount(*options) > kMaxGames) {
        context.err << "hexfront sweep: " << GameCount(*options) << " games asked for; at most "
                    << kMaxGames << " in one sweep\n";
        return kExitUsage;
    }

    const auto started = std::chrono::steady_clock::now();
    int won = 0, lost = 0;
    std::vector<std::string> failures;
    PlayGames(Plans(*options, context), options->jobs, [&](const SweptGame& game) {
        const nlohmann::ordered_json line = SweepLine(game);
        context.out << line.dump() << '\n';
        const std::string result = line["result"];
        if (result == "won")
            ++won;
        else if (result == "lost")
            ++lost;
        else if (result == "unfinished")
            failures.push_back("unfinished: " + GameName(game.plan));
        else if (result == "unbuilt")
            failures.push_back("cannot be built: " + GameName(game.plan) + ": " + game.outcome.problem);
        else
            failures.push_back("broken: " + GameName(game.plan) + ": " + game.problem);
    });
    context.out.flush();

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const std::string& failure : failures) context.err << "hexfront sweep: " << failure << '\n';
    context.err << "hexfront sweep: " << GameCount(*options) << " games, " << won << " won, " << lost
                << " lost, " << failures.size() << " did not end, in " << static_cast<int>(seconds + 0.5)
                << " s\n";
    return failures.empty() ? kExitOk : kExitFailed;
}

}  // namespace hexfront::cli
