// BalanceCommand: `hexfront balance` plays every level of a range with the first, last, greedy
// and random policies over seeds 1 to N, searches each level's best line (at seed 0, as the game
// starts), and prints per level the win rates, the best line's end, the battles and red-base wins
// of every stage, the peak crowd, the coins and the seconds of play: as text, or as one JSON
// object per level. --chart draws the run as an SVG picture; --check holds it against the curve
// the shipped layouts are designed to (BalanceCurve) and fails when a level leaves it.
//
// The policies' games run on every core (threads, GameSweep); the searches run one level after
// the other, each on every core (forked copies of the game). On a terminal, stderr shows how far
// the run has come.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <ostream>

#include "app/cli/Command.h"
#include "app/cli/CommandOptions.h"
#include "app/cli/ShippedLevels.h"
#include "app/player/BalanceChart.h"
#include "app/player/BalanceReport.h"
#include "app/player/GameSweep.h"
#include "app/player/Player.h"
#include "level/LayoutChoice.h"
#include "platform/Utf8.h"

namespace hexfront::cli {
namespace {

constexpr const char* kUsage =
    "usage: hexfront balance [--levels A-B] [--policies P1,P2,...] [--seeds N] [--json] "
    "[--chart FILE.svg] [--check] [--tolerance P] [--jobs N]";
constexpr int kMaxLevels = 1000;
constexpr int kMaxSeeds = 10'000;
constexpr int kMaxJobs = 256;

struct BalanceOptions {
    int firstLevel = 1;
    int lastLevel = kLastCountedLevel;
    std::vector<PlayerPolicy> policies{PlayerPolicy::First, PlayerPolicy::Last, PlayerPolicy::Greedy,
                                       PlayerPolicy::Random};
    int seeds = 20;
    bool json = false;
    std::optional<std::string> chart;
    bool check = false;
    int tolerance = 10;  // points around random's target that --check allows
    int jobs = 0;        // one per hardware thread
};

std::optional<BalanceOptions> ParseBalanceOptions(std::span<const std::string> args, std::string& problem) {
    BalanceOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        problem.clear();
        if (args[i] == "--json") {
            options.json = true;
        } else if (args[i] == "--check") {
            options.check = true;
        } else if (auto v = TakeValue(args, i, "--levels", problem)) {
            if (!problem.empty() ||
                !ParseLevelRange(*v, "--levels", options.firstLevel, options.lastLevel, problem))
                return std::nullopt;
            if (options.lastLevel - options.firstLevel >= kMaxLevels) {
                problem = "--levels: at most " + std::to_string(kMaxLevels) + " levels in one run";
                return std::nullopt;
            }
        } else if (auto v = TakeValue(args, i, "--policies", problem)) {
            if (!problem.empty() || !ParsePolicyList(*v, "--policies", options.policies, problem))
                return std::nullopt;
            for (PlayerPolicy policy : options.policies)
                if (policy == PlayerPolicy::Best) {
                    problem = "--policies: the best line is searched on every level anyway";
                    return std::nullopt;
                }
        } else if (auto v = TakeValue(args, i, "--seeds", problem)) {
            if (!problem.empty() || !ParseCount(*v, "--seeds", 1, kMaxSeeds, options.seeds, problem))
                return std::nullopt;
        } else if (auto v = TakeValue(args, i, "--chart", problem)) {
            if (!problem.empty()) return std::nullopt;
            if (v->empty()) {
                problem = "--chart needs a file";
                return std::nullopt;
            }
            options.chart = *v;
        } else if (auto v = TakeValue(args, i, "--tolerance", problem)) {
            if (!problem.empty() || !ParseCount(*v, "--tolerance", 0, 100, options.tolerance, problem))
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

// How far the run has come, on one line of a terminal; nothing elsewhere.
class Progress {
public:
    explicit Progress(std::ostream& err) : err_(err), shown_(&err == &std::cerr && ::isatty(STDERR_FILENO)) {}
    ~Progress() { Clear(); }

    void Say(const std::string& text) {
        if (!shown_) return;
        err_ << "\r\x1b[K" << text << std::flush;
        dirty_ = true;
    }
    void Clear() {
        if (!shown_ || !dirty_) return;
        err_ << "\r\x1b[K" << std::flush;
        dirty_ = false;
    }

private:
    std::ostream& err_;
    bool shown_;
    bool dirty_ = false;
};

GameSetup LevelSetup(const CommandContext& context, int level, std::int64_t seed) {
    GameSetup setup;
    setup.level = level;
    setup.seed = seed;
    if (context.assetsDir) setup.assetsDir = AssetsFolder(context);
    return setup;
}

// The policies' games of every level, summed up into levels (one entry per level, in order).
void PlayPolicies(const BalanceOptions& options, const CommandContext& context,
                  std::vector<LevelBalance>& levels, Progress& progress, std::vector<std::string>& failures) {
    std::vector<GamePlan> plans;
    for (int level = options.firstLevel; level <= options.lastLevel; ++level)
        for (PlayerPolicy policy : options.policies)
            for (int seed = 1; seed <= options.seeds; ++seed) {
                GamePlan plan;
                plan.setup = LevelSetup(context, level, seed);
                plan.policy = policy;
                plans.push_back(std::move(plan));
            }
    std::size_t done = 0;
    PlayGames(plans, options.jobs, [&](const SweptGame& game) {
        LevelBalance& level = levels[static_cast<std::size_t>(game.plan.setup.level - options.firstLevel)];
        const std::string policy = ToString(game.plan.policy);
        PolicyPlay* play = nullptr;
        for (PolicyPlay& p : level.policies)
            if (p.policy == policy) play = &p;
        if (!play) {
            play = &level.policies.emplace_back();
            play->policy = policy;
        }
        level.layout = game.outcome.layout;
        play->Add(game.outcome);
        if (!game.problem.empty())
            failures.push_back(GameName(game.plan) + ": " + game.problem);
        else if (game.outcome.result == "unbuilt")
            failures.push_back(GameName(game.plan) + " cannot be built: " + game.outcome.problem);
        else if (game.outcome.result != "won" && game.outcome.result != "lost")
            failures.push_back(GameName(game.plan) + " never ends");
        progress.Say("balance: " + std::to_string(++done) + " of " + std::to_string(plans.size()) +
                     " games played");
    });
}

void SearchBest(const CommandContext& context, int jobs, LevelBalance& level) {
    BestPlay found = PlayBestLine(LevelSetup(context, level.level, 0), {}, jobs);
    level.best.branches = found.branches;
    level.best.searchSeconds = found.searchSeconds;
    level.best.problem = found.problem;
    if (!found.problem.empty()) return;
    level.best.play = PolicyPlay{};
    level.best.play.policy = "best";
    level.best.play.Add(found.outcome);
    level.best.outcome = std::move(found.outcome);
}

}  // namespace

int RunBalanceCommand(CommandContext& context, std::span<const std::string> args) {
    std::string problem;
    const std::optional<BalanceOptions> options = ParseBalanceOptions(args, problem);
    if (!options) {
        context.err << "hexfront balance: " << problem << '\n' << kUsage << '\n';
        return kExitUsage;
    }

    Progress progress(context.err);
    std::vector<LevelBalance> levels;
    for (int level = options->firstLevel; level <= options->lastLevel; ++level)
        levels.push_back(LevelBalance{level, 0, {}, {}});
    std::vector<std::string> failures;
    PlayPolicies(*options, context, levels, progress, failures);

    for (std::size_t i = 0; i < levels.size(); ++i) {
        progress.Say("balance: searching the best line of level " + std::to_string(levels[i].level) +
                     " (" + std::to_string(i + 1) + " of " + std::to_string(levels.size()) + ")");
        SearchBest(context, options->jobs, levels[i]);
        progress.Clear();
        if (options->json)
            context.out << BalanceJson(levels[i]).dump() << '\n';
        else
            context.out << BalanceText(levels[i]);
        context.out.flush();
    }

    int exit = kExitOk;
    if (options->chart) {
        std::ofstream chart(*options->chart, std::ios::binary | std::ios::trunc);
        chart << BalanceChartSvg(levels, options->seeds);
        if (!chart.flush()) {
            context.err << "hexfront balance: --chart: cannot write '" << PrintableUtf8(*options->chart)
                        << "'\n";
            exit = kExitFailed;
        }
    }
    for (const std::string& failure : failures) {
        context.err << "hexfront balance: " << failure << '\n';
        exit = kExitFailed;
    }
    if (options->check) {
        const std::vector<std::string> problems = CheckBalance(levels, options->tolerance);
        for (const std::string& p : problems) context.err << "hexfront balance: off the curve: " << p << '\n';
        if (!problems.empty()) exit = kExitFailed;
    }
    return exit;
}

}  // namespace hexfront::cli
